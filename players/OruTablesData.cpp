// The values of the hand evaluation tables, made by the table generator (players/tablegen):
//   zen_tablegen --seed 1 --deals 30000 --row-samples 1500 --whole-deals 1500 --out players/OruTablesData.cpp
// Do not edit or reformat: run it again. Seed 1. Samples:
// - trump classes (k 0 to 2) and misère rows from whole deals: 1500 deals each asked, 604500
//   played.
// - all-pass: 30000 deals, 67854 more made for rows with fewer than 1500 samples.
// - "Гусарик" all-pass: 30000 deals, 108065 more made for rows with fewer than 1500 samples.
// - all-pass, widow face up: 30000 deals for the first trick and as many for the second, a player
//   void in the turned card's suit.
// - suit contracts: 30000 deals, 12519 more made for rows with fewer than 1500 samples (a row that
//   20000 tries cannot give one more is left); 16956 sixes of declarers worth five tricks, for the
//   level's correction.
// - no-trump contracts: 30000 deals, 8610 more made for rows with fewer than 1500 samples (a row
//   that 20000 tries cannot give one more is left).
//
// Where the numbers come from:
// - Misère, stoppers and the trump and no-trump classes are exact: every holding of the row and
//   every split of the defenders' cards (the twenty cards outside the declarer's twelve, ten
//   each), each suit played alone with every card seen. The cards known to be out (k of the
//   classes) lie below the holding's lowest card, as a standard discard takes a suit's lowest
//   cards; those of the misère rows (their column) above its highest card, as the misère discard
//   takes the highest. Misère: the defenders lead the suit while they hold it, the declarer ducks.
//   Stoppers: the tricks the declarer cashes from the top against the worst split, the tricks he
//   wins while the defenders attack the suit (10: they cannot lead it), and the tricks they win so.
//   Trump classes: the declarer leads the suit every round. No-trump classes: a suit with a sure
//   trick (its highest card above the defenders' cards) the declarer cashes from the top until it
//   first loses a round, its last cards counted once the defenders have none; any other suit wins
//   only the rounds that the defenders lead while they hold the suit.
//   Distributions keep the likeliest two or three trick counts, sharing the others between their
//   kept neighbours so that the mean stays.
// - Instead, the trump classes with none, one or two cards known out and the misère rows: whole
//   deals, the holding in a random suit of the declarer's ten cards kept, the cards known out and
//   the rest of the two-card discard from the other suits, every other card at random; a deal
//   counts when the hand is one that bids (five tricks or more by the single-suit values; for
//   misère, at most 0.25 expected tricks in its other suits), and is played out by the contract or
//   misère search from a random first lead, the declarer's longest kept suit trump. The value is
//   the declarer's tricks won with the suit's cards. A class or row that no such deal reaches keeps
//   its single-suit value; classes and rows out of order were pooled, as below.
// - All-pass and "Гусарик" all-pass: deals played out by the all-pass searches (the widow closed);
//   a suit's value is the tricks its holder took with it. Up to four cards all three columns are
//   that mean; longer suits fit their tricks to the value R of the hand's suits of one to four cards
//   (their column 0 added up): column 0 at R = 0, column 1 at the mean R, column 2 at R = 4.
// - All-pass play: deals with the widow face up and a player void in the turned card's suit, in the
//   first or the second trick; the player's tricks after throwing each suit's highest card, less the
//   average over his choices (column 0; columns 1 and 2 are 0).
// - Whisting: deals whose declarer holds a contract hand (his longest suit as trump, or no trump
//   with every suit held, and stopped unless the declarer leads, six tricks or more by the trump
//   classes after the engine's discard), played out by the contract search from any hand's lead in
//   no trump; a defender's tricks won with the suit's cards.
// - Ruffs: the same suit-contract deals, the defenders ruffing the declarer's side suits. The trump
//   suit's class: the most ruffs the defenders take in at least half of the deals that the
//   declarer leads, and the share that reach it; a side suit's class: how often they ruff it at
//   least once, twice, three times, and the declarer's tricks in the suit then.
// Played-out deals: every seat plays one of its best cards, at random among equal ones.
// Values the game fixes stand as "fixed", with what was measured. Where the game orders two holdings
// (more tricks for higher cards), values that broke the order because of sampling were pooled.
// Patterns in the comments: all-pass and misère rows give each card at most, lowest first; the
// others each card at least, highest first, x for any card.

// clang-format off

#include "players/OruTables.h"

namespace {

// [row][column]
constexpr float ValueRows[HoldingValueRowCount][3] = {
    {0.00f, 0.00f, 0.00f},  // 0 all-pass: 7; n 7294; fixed; measured 0.00
    {0.01f, 0.01f, 0.01f},  // 1 all-pass: 8; n 7381; fixed; measured 0.01
    {0.23f, 0.23f, 0.23f},  // 2 all-pass: 9; n 7243; fixed; measured 0.15
    {0.45f, 0.45f, 0.45f},  // 3 all-pass: 10; n 7316; fixed; measured 0.29
    {0.62f, 0.62f, 0.62f},  // 4 all-pass: J; n 7367; fixed; measured 0.45
    {0.74f, 0.74f, 0.74f},  // 5 all-pass: Q; n 7314; fixed; measured 0.60
    {0.85f, 0.85f, 0.85f},  // 6 all-pass: K; n 7330; fixed; measured 0.77
    {0.99f, 0.99f, 0.99f},  // 7 all-pass: A; n 7337; fixed; measured 0.98
    {0.00f, 0.00f, 0.00f},  // 8 all-pass: 7 8; n 4199; fixed; measured 0.00
    {0.02f, 0.02f, 0.02f},  // 9 all-pass: 7 9; n 4065
    {0.07f, 0.07f, 0.07f},  // 10 all-pass: 7 10; n 4195
    {0.16f, 0.16f, 0.16f},  // 11 all-pass: 7 J; n 4163
    {0.35f, 0.35f, 0.35f},  // 12 all-pass: 7 Q; n 4173
    {0.59f, 0.59f, 0.59f},  // 13 all-pass: 7 K; n 4135
    {0.91f, 0.91f, 0.91f},  // 14 all-pass: 7 A; n 4032
    {0.12f, 0.12f, 0.12f},  // 15 all-pass: 8 9; n 4152
    {0.16f, 0.16f, 0.16f},  // 16 all-pass: 8 10; n 4052
    {0.24f, 0.24f, 0.24f},  // 17 all-pass: 8 J; n 4106
    {0.43f, 0.43f, 0.43f},  // 18 all-pass: 8 Q; n 4143
    {0.65f, 0.65f, 0.65f},  // 19 all-pass: 8 K; n 4081
    {0.95f, 0.95f, 0.95f},  // 20 all-pass: 8 A; n 4068
    {0.42f, 0.42f, 0.42f},  // 21 all-pass: 9 10; n 4133
    {0.51f, 0.51f, 0.51f},  // 22 all-pass: 9 J; n 4186
    {0.67f, 0.67f, 0.67f},  // 23 all-pass: 9 Q; n 4140
    {0.86f, 0.86f, 0.86f},  // 24 all-pass: 9 K; n 4085
    {1.14f, 1.14f, 1.14f},  // 25 all-pass: 9 A; n 4174
    {0.70f, 0.70f, 0.70f},  // 26 all-pass: 10 J; n 4070
    {0.88f, 0.88f, 0.88f},  // 27 all-pass: 10 Q; n 4104
    {1.08f, 1.08f, 1.08f},  // 28 all-pass: 10 K; n 4038
    {1.33f, 1.33f, 1.33f},  // 29 all-pass: 10 A; n 4173
    {1.07f, 1.07f, 1.07f},  // 30 all-pass: J Q; n 4118
    {1.25f, 1.25f, 1.25f},  // 31 all-pass: J K; n 4045
    {1.49f, 1.49f, 1.49f},  // 32 all-pass: J A; n 4189
    {1.41f, 1.41f, 1.41f},  // 33 all-pass: Q K; n 4159
    {1.67f, 1.67f, 1.67f},  // 34 all-pass: Q A; n 4153
    {1.88f, 1.88f, 1.88f},  // 35 all-pass: K A; n 4057; fixed; measured 1.88
    {0.12f, 0.12f, 0.12f},  // 36 all-pass: 7 8 9; n 1866
    {0.13f, 0.13f, 0.13f},  // 37 all-pass: 7 8 10; n 2024
    {0.16f, 0.16f, 0.16f},  // 38 all-pass: 7 8 J; n 1868
    {0.26f, 0.26f, 0.26f},  // 39 all-pass: 7 8 Q; n 1957
    {0.44f, 0.44f, 0.44f},  // 40 all-pass: 7 8 K; n 1922
    {0.65f, 0.65f, 0.65f},  // 41 all-pass: 7 8 A; n 1830
    {0.18f, 0.18f, 0.18f},  // 42 all-pass: 7 9 10; n 1966
    {0.22f, 0.22f, 0.22f},  // 43 all-pass: 7 9 J; n 1907
    {0.30f, 0.30f, 0.30f},  // 44 all-pass: 7 9 Q; n 1922
    {0.45f, 0.45f, 0.45f},  // 45 all-pass: 7 9 K; n 1918
    {0.66f, 0.66f, 0.66f},  // 46 all-pass: 7 9 A; n 1852
    {0.31f, 0.31f, 0.31f},  // 47 all-pass: 7 10 J; n 1908
    {0.39f, 0.39f, 0.39f},  // 48 all-pass: 7 10 Q; n 1934
    {0.52f, 0.52f, 0.52f},  // 49 all-pass: 7 10 K; n 1975
    {0.70f, 0.70f, 0.70f},  // 50 all-pass: 7 10 A; n 1905
    {0.55f, 0.55f, 0.55f},  // 51 all-pass: 7 J Q; n 1941
    {0.69f, 0.69f, 0.69f},  // 52 all-pass: 7 J K; n 2018
    {0.81f, 0.81f, 0.81f},  // 53 all-pass: 7 J A; n 1799
    {0.92f, 0.92f, 0.92f},  // 54 all-pass: 7 Q K; n 1955
    {1.03f, 1.03f, 1.03f},  // 55 all-pass: 7 Q A; n 1936
    {1.36f, 1.36f, 1.36f},  // 56 all-pass: 7 K A; n 1894
    {0.44f, 0.44f, 0.44f},  // 57 all-pass: 8 9 10; n 1915
    {0.48f, 0.48f, 0.48f},  // 58 all-pass: 8 9 J; n 2011
    {0.54f, 0.54f, 0.54f},  // 59 all-pass: 8 9 Q; n 1917
    {0.69f, 0.69f, 0.69f},  // 60 all-pass: 8 9 K; n 1968
    {0.84f, 0.84f, 0.84f},  // 61 all-pass: 8 9 A; n 1841
    {0.56f, 0.56f, 0.56f},  // 62 all-pass: 8 10 J; n 1924
    {0.60f, 0.60f, 0.60f},  // 63 all-pass: 8 10 Q; n 1853
    {0.75f, 0.75f, 0.75f},  // 64 all-pass: 8 10 K; n 1868
    {0.90f, 0.90f, 0.90f},  // 65 all-pass: 8 10 A; n 2005
    {0.74f, 0.74f, 0.74f},  // 66 all-pass: 8 J Q; n 1891
    {0.85f, 0.85f, 0.85f},  // 67 all-pass: 8 J K; n 1888
    {1.01f, 1.01f, 1.01f},  // 68 all-pass: 8 J A; n 1934
    {1.04f, 1.04f, 1.04f},  // 69 all-pass: 8 Q K; n 1883
    {1.18f, 1.18f, 1.18f},  // 70 all-pass: 8 Q A; n 1892
    {1.47f, 1.47f, 1.47f},  // 71 all-pass: 8 K A; n 1959
    {0.83f, 0.83f, 0.83f},  // 72 all-pass: 9 10 J; n 1939
    {0.94f, 0.94f, 0.94f},  // 73 all-pass: 9 10 Q; n 1912
    {1.04f, 1.04f, 1.04f},  // 74 all-pass: 9 10 K; n 1915
    {1.18f, 1.18f, 1.18f},  // 75 all-pass: 9 10 A; n 1971
    {1.04f, 1.04f, 1.04f},  // 76 all-pass: 9 J Q; n 1880
    {1.17f, 1.17f, 1.17f},  // 77 all-pass: 9 J K; n 1897
    {1.31f, 1.31f, 1.31f},  // 78 all-pass: 9 J A; n 1976
    {1.35f, 1.35f, 1.35f},  // 79 all-pass: 9 Q K; n 1858
    {1.52f, 1.52f, 1.52f},  // 80 all-pass: 9 Q A; n 1910
    {1.79f, 1.79f, 1.79f},  // 81 all-pass: 9 K A; n 2008
    {1.26f, 1.26f, 1.26f},  // 82 all-pass: 10 J Q; n 1898
    {1.42f, 1.42f, 1.42f},  // 83 all-pass: 10 J K; n 1884
    {1.54f, 1.54f, 1.54f},  // 84 all-pass: 10 J A; n 1875
    {1.62f, 1.62f, 1.62f},  // 85 all-pass: 10 Q K; n 1932
    {1.80f, 1.80f, 1.80f},  // 86 all-pass: 10 Q A; n 1872
    {2.02f, 2.02f, 2.02f},  // 87 all-pass: 10 K A; n 1949
    {1.79f, 1.79f, 1.79f},  // 88 all-pass: J Q K; n 1905
    {2.01f, 2.01f, 2.01f},  // 89 all-pass: J Q A; n 1933
    {2.27f, 2.27f, 2.27f},  // 90 all-pass: J K A; n 1914
    {2.46f, 2.46f, 2.46f},  // 91 all-pass: Q K A; n 2021
    {0.57f, 0.57f, 0.57f},  // 92 all-pass: 7 8 9 10; n 1500
    {0.58f, 0.58f, 0.58f},  // 93 all-pass: 7 8 9 J; n 1500
    {0.58f, 0.58f, 0.58f},  // 94 all-pass: 7 8 9 Q; n 1500
    {0.59f, 0.59f, 0.59f},  // 95 all-pass: 7 8 9 K; n 1500
    {0.59f, 0.59f, 0.59f},  // 96 all-pass: 7 8 9 A; n 1500
    {0.59f, 0.59f, 0.59f},  // 97 all-pass: 7 8 10 J; n 1500
    {0.59f, 0.59f, 0.59f},  // 98 all-pass: 7 8 10 Q; n 1500
    {0.60f, 0.60f, 0.60f},  // 99 all-pass: 7 8 10 K; n 1500
    {0.60f, 0.60f, 0.60f},  // 100 all-pass: 7 8 10 A; n 1500
    {0.61f, 0.61f, 0.61f},  // 101 all-pass: 7 8 J Q; n 1500
    {0.62f, 0.62f, 0.62f},  // 102 all-pass: 7 8 J K; n 1500
    {0.62f, 0.62f, 0.62f},  // 103 all-pass: 7 8 J A; n 1500
    {0.67f, 0.67f, 0.67f},  // 104 all-pass: 7 8 Q K; n 1500
    {0.67f, 0.67f, 0.67f},  // 105 all-pass: 7 8 Q A; n 1500
    {0.80f, 0.80f, 0.80f},  // 106 all-pass: 7 8 K A; n 1500
    {0.61f, 0.61f, 0.61f},  // 107 all-pass: 7 9 10 J; n 1500
    {0.64f, 0.64f, 0.64f},  // 108 all-pass: 7 9 10 Q; n 1500
    {0.65f, 0.65f, 0.65f},  // 109 all-pass: 7 9 10 K; n 1500
    {0.65f, 0.65f, 0.65f},  // 110 all-pass: 7 9 10 A; n 1500
    {0.65f, 0.65f, 0.65f},  // 111 all-pass: 7 9 J Q; n 1500
    {0.65f, 0.65f, 0.65f},  // 112 all-pass: 7 9 J K; n 1500
    {0.65f, 0.65f, 0.65f},  // 113 all-pass: 7 9 J A; n 1500
    {0.73f, 0.73f, 0.73f},  // 114 all-pass: 7 9 Q K; n 1500
    {0.74f, 0.74f, 0.74f},  // 115 all-pass: 7 9 Q A; n 1500
    {0.85f, 0.85f, 0.85f},  // 116 all-pass: 7 9 K A; n 1500
    {0.75f, 0.75f, 0.75f},  // 117 all-pass: 7 10 J Q; n 1500
    {0.77f, 0.77f, 0.77f},  // 118 all-pass: 7 10 J K; n 1500
    {0.77f, 0.77f, 0.77f},  // 119 all-pass: 7 10 J A; n 1500
    {0.84f, 0.84f, 0.84f},  // 120 all-pass: 7 10 Q K; n 1500
    {0.86f, 0.86f, 0.86f},  // 121 all-pass: 7 10 Q A; n 1500
    {0.93f, 0.93f, 0.93f},  // 122 all-pass: 7 10 K A; n 1500
    {0.99f, 0.99f, 0.99f},  // 123 all-pass: 7 J Q K; n 1500
    {1.03f, 1.03f, 1.03f},  // 124 all-pass: 7 J Q A; n 1500
    {1.06f, 1.06f, 1.06f},  // 125 all-pass: 7 J K A; n 1500
    {1.40f, 1.40f, 1.40f},  // 126 all-pass: 7 Q K A; n 1500
    {1.09f, 1.09f, 1.09f},  // 127 all-pass: 8 9 10 J; n 1500
    {1.10f, 1.10f, 1.10f},  // 128 all-pass: 8 9 10 Q; n 1500
    {1.11f, 1.11f, 1.11f},  // 129 all-pass: 8 9 10 K; n 1500
    {1.11f, 1.11f, 1.11f},  // 130 all-pass: 8 9 10 A; n 1500
    {1.11f, 1.11f, 1.11f},  // 131 all-pass: 8 9 J Q; n 1500
    {1.13f, 1.13f, 1.13f},  // 132 all-pass: 8 9 J K; n 1500
    {1.15f, 1.15f, 1.15f},  // 133 all-pass: 8 9 J A; n 1500
    {1.13f, 1.13f, 1.13f},  // 134 all-pass: 8 9 Q K; n 1500
    {1.16f, 1.16f, 1.16f},  // 135 all-pass: 8 9 Q A; n 1500
    {1.29f, 1.29f, 1.29f},  // 136 all-pass: 8 9 K A; n 1500
    {1.18f, 1.18f, 1.18f},  // 137 all-pass: 8 10 J Q; n 1500
    {1.19f, 1.19f, 1.19f},  // 138 all-pass: 8 10 J K; n 1500
    {1.19f, 1.19f, 1.19f},  // 139 all-pass: 8 10 J A; n 1500
    {1.28f, 1.28f, 1.28f},  // 140 all-pass: 8 10 Q K; n 1500
    {1.29f, 1.29f, 1.29f},  // 141 all-pass: 8 10 Q A; n 1500
    {1.40f, 1.40f, 1.40f},  // 142 all-pass: 8 10 K A; n 1500
    {1.37f, 1.37f, 1.37f},  // 143 all-pass: 8 J Q K; n 1500
    {1.42f, 1.42f, 1.42f},  // 144 all-pass: 8 J Q A; n 1500
    {1.52f, 1.52f, 1.52f},  // 145 all-pass: 8 J K A; n 1500
    {1.75f, 1.75f, 1.75f},  // 146 all-pass: 8 Q K A; n 1500
    {1.64f, 1.64f, 1.64f},  // 147 all-pass: 9 10 J Q; n 1500
    {1.66f, 1.66f, 1.66f},  // 148 all-pass: 9 10 J K; n 1500
    {1.66f, 1.66f, 1.66f},  // 149 all-pass: 9 10 J A; n 1500
    {1.74f, 1.74f, 1.74f},  // 150 all-pass: 9 10 Q K; n 1500
    {1.74f, 1.74f, 1.74f},  // 151 all-pass: 9 10 Q A; n 1500
    {1.94f, 1.94f, 1.94f},  // 152 all-pass: 9 10 K A; n 1500
    {1.89f, 1.89f, 1.89f},  // 153 all-pass: 9 J Q K; n 1500
    {1.93f, 1.93f, 1.93f},  // 154 all-pass: 9 J Q A; n 1500
    {2.08f, 2.08f, 2.08f},  // 155 all-pass: 9 J K A; n 1500
    {2.25f, 2.25f, 2.25f},  // 156 all-pass: 9 Q K A; n 1500
    {2.18f, 2.18f, 2.18f},  // 157 all-pass: 10 J Q K; n 1500
    {2.29f, 2.29f, 2.29f},  // 158 all-pass: 10 J Q A; n 1500
    {2.34f, 2.34f, 2.34f},  // 159 all-pass: 10 J K A; n 1500
    {2.64f, 2.64f, 2.64f},  // 160 all-pass: 10 Q K A; n 1500
    {2.88f, 2.88f, 2.88f},  // 161 all-pass: J Q K A; n 1500
    {0.67f, 1.22f, 1.85f},  // 162 all-pass: 7 8 9 10 A; n 1500
    {0.72f, 1.15f, 1.63f},  // 163 all-pass: 7 8 9 J A; n 1500
    {0.56f, 1.09f, 1.69f},  // 164 all-pass: 7 8 9 A A; n 1500
    {0.74f, 1.19f, 1.71f},  // 165 all-pass: 7 8 10 J A; n 1500
    {0.72f, 1.11f, 1.55f},  // 166 all-pass: 7 8 10 A A; n 1500
    {0.68f, 1.16f, 1.70f},  // 167 all-pass: 7 8 A A A; n 1500
    {0.80f, 1.30f, 1.86f},  // 168 all-pass: 7 9 10 A A; n 1500
    {0.82f, 1.18f, 1.57f},  // 169 all-pass: 7 9 A A A; n 1500
    {0.88f, 1.36f, 1.91f},  // 170 all-pass: 7 A A A A; n 1500
    {1.50f, 1.97f, 2.52f},  // 171 all-pass: 8 9 10 A A; n 1500
    {1.58f, 2.10f, 2.69f},  // 172 all-pass: 8 A A A A; n 2168
    {2.27f, 2.96f, 3.74f},  // 173 all-pass: 10 J Q K A; n 1500
    {1.21f, 2.13f, 3.50f},  // 174 all-pass: 7 8 9 10 A A; n 1500
    {1.16f, 2.06f, 3.41f},  // 175 all-pass: 7 8 9 A A A; n 1500
    {1.05f, 2.03f, 3.42f},  // 176 all-pass: 7 8 A A A A; n 1500
    {1.05f, 2.10f, 3.74f},  // 177 all-pass: 7 A A A A A; n 1500
    {2.32f, 3.35f, 4.94f},  // 178 all-pass: 9 10 J Q K A; n 1500
    {1.60f, 3.22f, 6.69f},  // 179 all-pass: 7 8 A A A A A; n 1500
    {2.68f, 4.09f, 7.00f},  // 180 all-pass: 8 9 10 J Q K A; n 1500
    {0.00f, 4.90f, 8.00f},  // 181 all-pass: 7 8 9 10 J Q K A; n 1500; fixed; measured 0.86
    {0.01f, 0.01f, 0.01f},  // 182 "Гусарик" all-pass: 7; n 4921; fixed; measured 0.00
    {0.19f, 0.19f, 0.19f},  // 183 "Гусарик" all-pass: 8; n 4909; fixed; measured 0.41
    {0.29f, 0.29f, 0.29f},  // 184 "Гусарик" all-pass: 9; n 4849; fixed; measured 0.64
    {0.37f, 0.37f, 0.37f},  // 185 "Гусарик" all-pass: 10; n 4844; fixed; measured 0.78
    {0.47f, 0.47f, 0.47f},  // 186 "Гусарик" all-pass: J; n 4862; fixed; measured 0.87
    {0.59f, 0.59f, 0.59f},  // 187 "Гусарик" all-pass: Q; n 4784; fixed; measured 0.92
    {0.72f, 0.72f, 0.72f},  // 188 "Гусарик" all-pass: K; n 4820; fixed; measured 0.96
    {0.95f, 0.95f, 0.95f},  // 189 "Гусарик" all-pass: A; n 4861; fixed; measured 1.00
    {0.07f, 0.07f, 0.07f},  // 190 "Гусарик" all-pass: 7 8; n 2713
    {0.09f, 0.09f, 0.09f},  // 191 "Гусарик" all-pass: 7 9; n 2784
    {0.22f, 0.22f, 0.22f},  // 192 "Гусарик" all-pass: 7 10; n 2766
    {0.42f, 0.42f, 0.42f},  // 193 "Гусарик" all-pass: 7 J; n 2674
    {0.58f, 0.58f, 0.58f},  // 194 "Гусарик" all-pass: 7 Q; n 2825
    {0.77f, 0.77f, 0.77f},  // 195 "Гусарик" all-pass: 7 K; n 2743
    {0.95f, 0.95f, 0.95f},  // 196 "Гусарик" all-pass: 7 A; n 2724
    {0.52f, 0.52f, 0.52f},  // 197 "Гусарик" all-pass: 8 9; n 2706
    {0.66f, 0.66f, 0.66f},  // 198 "Гусарик" all-pass: 8 10; n 2751
    {0.83f, 0.83f, 0.83f},  // 199 "Гусарик" all-pass: 8 J; n 2768
    {1.00f, 1.00f, 1.00f},  // 200 "Гусарик" all-pass: 8 Q; n 2774
    {1.17f, 1.17f, 1.17f},  // 201 "Гусарик" all-pass: 8 K; n 2783
    {1.33f, 1.33f, 1.33f},  // 202 "Гусарик" all-pass: 8 A; n 2762
    {0.90f, 0.90f, 0.90f},  // 203 "Гусарик" all-pass: 9 10; n 2692
    {1.06f, 1.06f, 1.06f},  // 204 "Гусарик" all-pass: 9 J; n 2780
    {1.22f, 1.22f, 1.22f},  // 205 "Гусарик" all-pass: 9 Q; n 2762
    {1.40f, 1.40f, 1.40f},  // 206 "Гусарик" all-pass: 9 K; n 2737
    {1.55f, 1.55f, 1.55f},  // 207 "Гусарик" all-pass: 9 A; n 2803
    {1.23f, 1.23f, 1.23f},  // 208 "Гусарик" all-pass: 10 J; n 2740
    {1.38f, 1.38f, 1.38f},  // 209 "Гусарик" all-pass: 10 Q; n 2783
    {1.52f, 1.52f, 1.52f},  // 210 "Гусарик" all-pass: 10 K; n 2607
    {1.71f, 1.71f, 1.71f},  // 211 "Гусарик" all-pass: 10 A; n 2759
    {1.49f, 1.49f, 1.49f},  // 212 "Гусарик" all-pass: J Q; n 2739
    {1.63f, 1.63f, 1.63f},  // 213 "Гусарик" all-pass: J K; n 2687
    {1.82f, 1.82f, 1.82f},  // 214 "Гусарик" all-pass: J A; n 2723
    {1.74f, 1.74f, 1.74f},  // 215 "Гусарик" all-pass: Q K; n 2751
    {1.88f, 1.88f, 1.88f},  // 216 "Гусарик" all-pass: Q A; n 2741
    {1.94f, 1.94f, 1.94f},  // 217 "Гусарик" all-pass: K A; n 2756
    {0.45f, 0.45f, 0.45f},  // 218 "Гусарик" all-pass: 7 8 9; n 1500
    {0.47f, 0.47f, 0.47f},  // 219 "Гусарик" all-pass: 7 8 10; n 1500
    {0.48f, 0.48f, 0.48f},  // 220 "Гусарик" all-pass: 7 8 J; n 1500
    {0.59f, 0.59f, 0.59f},  // 221 "Гусарик" all-pass: 7 8 Q; n 1500
    {0.73f, 0.73f, 0.73f},  // 222 "Гусарик" all-pass: 7 8 K; n 1500
    {0.85f, 0.85f, 0.85f},  // 223 "Гусарик" all-pass: 7 8 A; n 1500
    {0.50f, 0.50f, 0.50f},  // 224 "Гусарик" all-pass: 7 9 10; n 1500
    {0.57f, 0.57f, 0.57f},  // 225 "Гусарик" all-pass: 7 9 J; n 1500
    {0.66f, 0.66f, 0.66f},  // 226 "Гусарик" all-pass: 7 9 Q; n 1500
    {0.83f, 0.83f, 0.83f},  // 227 "Гусарик" all-pass: 7 9 K; n 1500
    {0.97f, 0.97f, 0.97f},  // 228 "Гусарик" all-pass: 7 9 A; n 1500
    {0.73f, 0.73f, 0.73f},  // 229 "Гусарик" all-pass: 7 10 J; n 1500
    {0.83f, 0.83f, 0.83f},  // 230 "Гусарик" all-pass: 7 10 Q; n 1500
    {0.94f, 0.94f, 0.94f},  // 231 "Гусарик" all-pass: 7 10 K; n 1500
    {1.11f, 1.11f, 1.11f},  // 232 "Гусарик" all-pass: 7 10 A; n 1500
    {0.96f, 0.96f, 0.96f},  // 233 "Гусарик" all-pass: 7 J Q; n 1500
    {1.11f, 1.11f, 1.11f},  // 234 "Гусарик" all-pass: 7 J K; n 1500
    {1.28f, 1.28f, 1.28f},  // 235 "Гусарик" all-pass: 7 J A; n 1500
    {1.30f, 1.30f, 1.30f},  // 236 "Гусарик" all-pass: 7 Q K; n 1500
    {1.38f, 1.38f, 1.38f},  // 237 "Гусарик" all-pass: 7 Q A; n 1500
    {1.53f, 1.53f, 1.53f},  // 238 "Гусарик" all-pass: 7 K A; n 1500
    {0.91f, 0.91f, 0.91f},  // 239 "Гусарик" all-pass: 8 9 10; n 1500
    {0.97f, 0.97f, 0.97f},  // 240 "Гусарик" all-pass: 8 9 J; n 1500
    {1.04f, 1.04f, 1.04f},  // 241 "Гусарик" all-pass: 8 9 Q; n 1500
    {1.17f, 1.17f, 1.17f},  // 242 "Гусарик" all-pass: 8 9 K; n 1500
    {1.29f, 1.29f, 1.29f},  // 243 "Гусарик" all-pass: 8 9 A; n 1500
    {1.09f, 1.09f, 1.09f},  // 244 "Гусарик" all-pass: 8 10 J; n 1500
    {1.20f, 1.20f, 1.20f},  // 245 "Гусарик" all-pass: 8 10 Q; n 1500
    {1.32f, 1.32f, 1.32f},  // 246 "Гусарик" all-pass: 8 10 K; n 1500
    {1.49f, 1.49f, 1.49f},  // 247 "Гусарик" all-pass: 8 10 A; n 1500
    {1.39f, 1.39f, 1.39f},  // 248 "Гусарик" all-pass: 8 J Q; n 1500
    {1.48f, 1.48f, 1.48f},  // 249 "Гусарик" all-pass: 8 J K; n 1500
    {1.62f, 1.62f, 1.62f},  // 250 "Гусарик" all-pass: 8 J A; n 1500
    {1.68f, 1.68f, 1.68f},  // 251 "Гусарик" all-pass: 8 Q K; n 1500
    {1.79f, 1.79f, 1.79f},  // 252 "Гусарик" all-pass: 8 Q A; n 1500
    {1.98f, 1.98f, 1.98f},  // 253 "Гусарик" all-pass: 8 K A; n 1500
    {1.41f, 1.41f, 1.41f},  // 254 "Гусарик" all-pass: 9 10 J; n 1500
    {1.51f, 1.51f, 1.51f},  // 255 "Гусарик" all-pass: 9 10 Q; n 1500
    {1.59f, 1.59f, 1.59f},  // 256 "Гусарик" all-pass: 9 10 K; n 1500
    {1.66f, 1.66f, 1.66f},  // 257 "Гусарик" all-pass: 9 10 A; n 1500
    {1.66f, 1.66f, 1.66f},  // 258 "Гусарик" all-pass: 9 J Q; n 1500
    {1.78f, 1.78f, 1.78f},  // 259 "Гусарик" all-pass: 9 J K; n 1500
    {1.88f, 1.88f, 1.88f},  // 260 "Гусарик" all-pass: 9 J A; n 1500
    {1.98f, 1.98f, 1.98f},  // 261 "Гусарик" all-pass: 9 Q K; n 1500
    {2.05f, 2.05f, 2.05f},  // 262 "Гусарик" all-pass: 9 Q A; n 1500
    {2.26f, 2.26f, 2.26f},  // 263 "Гусарик" all-pass: 9 K A; n 1500
    {1.87f, 1.87f, 1.87f},  // 264 "Гусарик" all-pass: 10 J Q; n 1500
    {1.97f, 1.97f, 1.97f},  // 265 "Гусарик" all-pass: 10 J K; n 1500
    {2.08f, 2.08f, 2.08f},  // 266 "Гусарик" all-pass: 10 J A; n 1500
    {2.13f, 2.13f, 2.13f},  // 267 "Гусарик" all-pass: 10 Q K; n 1500
    {2.24f, 2.24f, 2.24f},  // 268 "Гусарик" all-pass: 10 Q A; n 1500
    {2.42f, 2.42f, 2.42f},  // 269 "Гусарик" all-pass: 10 K A; n 1500
    {2.25f, 2.25f, 2.25f},  // 270 "Гусарик" all-pass: J Q K; n 1500
    {2.41f, 2.41f, 2.41f},  // 271 "Гусарик" all-pass: J Q A; n 1500
    {2.57f, 2.57f, 2.57f},  // 272 "Гусарик" all-pass: J K A; n 1500
    {2.65f, 2.65f, 2.65f},  // 273 "Гусарик" all-pass: Q K A; n 1500
    {1.12f, 1.12f, 1.12f},  // 274 "Гусарик" all-pass: 7 8 9 10; n 1500
    {1.13f, 1.13f, 1.13f},  // 275 "Гусарик" all-pass: 7 8 9 J; n 1500
    {1.13f, 1.13f, 1.13f},  // 276 "Гусарик" all-pass: 7 8 9 Q; n 1500
    {1.14f, 1.14f, 1.14f},  // 277 "Гусарик" all-pass: 7 8 9 K; n 1500
    {1.15f, 1.15f, 1.15f},  // 278 "Гусарик" all-pass: 7 8 9 A; n 1500
    {1.15f, 1.15f, 1.15f},  // 279 "Гусарик" all-pass: 7 8 10 J; n 1500
    {1.15f, 1.15f, 1.15f},  // 280 "Гусарик" all-pass: 7 8 10 Q; n 1500
    {1.15f, 1.15f, 1.15f},  // 281 "Гусарик" all-pass: 7 8 10 K; n 1500
    {1.16f, 1.16f, 1.16f},  // 282 "Гусарик" all-pass: 7 8 10 A; n 1500
    {1.16f, 1.16f, 1.16f},  // 283 "Гусарик" all-pass: 7 8 J Q; n 1500
    {1.16f, 1.16f, 1.16f},  // 284 "Гусарик" all-pass: 7 8 J K; n 1500
    {1.17f, 1.17f, 1.17f},  // 285 "Гусарик" all-pass: 7 8 J A; n 1500
    {1.16f, 1.16f, 1.16f},  // 286 "Гусарик" all-pass: 7 8 Q K; n 1500
    {1.17f, 1.17f, 1.17f},  // 287 "Гусарик" all-pass: 7 8 Q A; n 1500
    {1.27f, 1.27f, 1.27f},  // 288 "Гусарик" all-pass: 7 8 K A; n 1500
    {1.16f, 1.16f, 1.16f},  // 289 "Гусарик" all-pass: 7 9 10 J; n 1500
    {1.18f, 1.18f, 1.18f},  // 290 "Гусарик" all-pass: 7 9 10 Q; n 1500
    {1.19f, 1.19f, 1.19f},  // 291 "Гусарик" all-pass: 7 9 10 K; n 1500
    {1.19f, 1.19f, 1.19f},  // 292 "Гусарик" all-pass: 7 9 10 A; n 1500
    {1.22f, 1.22f, 1.22f},  // 293 "Гусарик" all-pass: 7 9 J Q; n 1500
    {1.24f, 1.24f, 1.24f},  // 294 "Гусарик" all-pass: 7 9 J K; n 1500
    {1.24f, 1.24f, 1.24f},  // 295 "Гусарик" all-pass: 7 9 J A; n 1500
    {1.26f, 1.26f, 1.26f},  // 296 "Гусарик" all-pass: 7 9 Q K; n 1500
    {1.26f, 1.26f, 1.26f},  // 297 "Гусарик" all-pass: 7 9 Q A; n 1500
    {1.36f, 1.36f, 1.36f},  // 298 "Гусарик" all-pass: 7 9 K A; n 1500
    {1.30f, 1.30f, 1.30f},  // 299 "Гусарик" all-pass: 7 10 J Q; n 1500
    {1.31f, 1.31f, 1.31f},  // 300 "Гусарик" all-pass: 7 10 J K; n 1500
    {1.31f, 1.31f, 1.31f},  // 301 "Гусарик" all-pass: 7 10 J A; n 1500
    {1.45f, 1.45f, 1.45f},  // 302 "Гусарик" all-pass: 7 10 Q K; n 1500
    {1.45f, 1.45f, 1.45f},  // 303 "Гусарик" all-pass: 7 10 Q A; n 1500
    {1.46f, 1.46f, 1.46f},  // 304 "Гусарик" all-pass: 7 10 K A; n 1500
    {1.55f, 1.55f, 1.55f},  // 305 "Гусарик" all-pass: 7 J Q K; n 1500
    {1.55f, 1.55f, 1.55f},  // 306 "Гусарик" all-pass: 7 J Q A; n 1500
    {1.63f, 1.63f, 1.63f},  // 307 "Гусарик" all-pass: 7 J K A; n 1500
    {1.75f, 1.75f, 1.75f},  // 308 "Гусарик" all-pass: 7 Q K A; n 1500
    {1.77f, 1.77f, 1.77f},  // 309 "Гусарик" all-pass: 8 9 10 J; n 1500
    {1.80f, 1.80f, 1.80f},  // 310 "Гусарик" all-pass: 8 9 10 Q; n 1500
    {1.81f, 1.81f, 1.81f},  // 311 "Гусарик" all-pass: 8 9 10 K; n 1500
    {1.82f, 1.82f, 1.82f},  // 312 "Гусарик" all-pass: 8 9 10 A; n 1500
    {1.83f, 1.83f, 1.83f},  // 313 "Гусарик" all-pass: 8 9 J Q; n 1500
    {1.83f, 1.83f, 1.83f},  // 314 "Гусарик" all-pass: 8 9 J K; n 1500
    {1.84f, 1.84f, 1.84f},  // 315 "Гусарик" all-pass: 8 9 J A; n 1500
    {1.85f, 1.85f, 1.85f},  // 316 "Гусарик" all-pass: 8 9 Q K; n 1500
    {1.85f, 1.85f, 1.85f},  // 317 "Гусарик" all-pass: 8 9 Q A; n 1500
    {1.85f, 1.85f, 1.85f},  // 318 "Гусарик" all-pass: 8 9 K A; n 1500
    {1.96f, 1.96f, 1.96f},  // 319 "Гусарик" all-pass: 8 10 J Q; n 1500
    {1.96f, 1.96f, 1.96f},  // 320 "Гусарик" all-pass: 8 10 J K; n 1500
    {1.96f, 1.96f, 1.96f},  // 321 "Гусарик" all-pass: 8 10 J A; n 1500
    {2.03f, 2.03f, 2.03f},  // 322 "Гусарик" all-pass: 8 10 Q K; n 1500
    {2.04f, 2.04f, 2.04f},  // 323 "Гусарик" all-pass: 8 10 Q A; n 1500
    {2.11f, 2.11f, 2.11f},  // 324 "Гусарик" all-pass: 8 10 K A; n 1500
    {2.14f, 2.14f, 2.14f},  // 325 "Гусарик" all-pass: 8 J Q K; n 1500
    {2.14f, 2.14f, 2.14f},  // 326 "Гусарик" all-pass: 8 J Q A; n 1500
    {2.22f, 2.22f, 2.22f},  // 327 "Гусарик" all-pass: 8 J K A; n 1500
    {2.44f, 2.44f, 2.44f},  // 328 "Гусарик" all-pass: 8 Q K A; n 1500
    {2.34f, 2.34f, 2.34f},  // 329 "Гусарик" all-pass: 9 10 J Q; n 1500
    {2.35f, 2.35f, 2.35f},  // 330 "Гусарик" all-pass: 9 10 J K; n 1500
    {2.35f, 2.35f, 2.35f},  // 331 "Гусарик" all-pass: 9 10 J A; n 1500
    {2.43f, 2.43f, 2.43f},  // 332 "Гусарик" all-pass: 9 10 Q K; n 1500
    {2.43f, 2.43f, 2.43f},  // 333 "Гусарик" all-pass: 9 10 Q A; n 1500
    {2.48f, 2.48f, 2.48f},  // 334 "Гусарик" all-pass: 9 10 K A; n 1500
    {2.55f, 2.55f, 2.55f},  // 335 "Гусарик" all-pass: 9 J Q K; n 1500
    {2.55f, 2.55f, 2.55f},  // 336 "Гусарик" all-pass: 9 J Q A; n 1500
    {2.61f, 2.61f, 2.61f},  // 337 "Гусарик" all-pass: 9 J K A; n 1500
    {2.80f, 2.80f, 2.80f},  // 338 "Гусарик" all-pass: 9 Q K A; n 1500
    {2.81f, 2.81f, 2.81f},  // 339 "Гусарик" all-pass: 10 J Q K; n 1500
    {2.81f, 2.81f, 2.81f},  // 340 "Гусарик" all-pass: 10 J Q A; n 1500
    {2.82f, 2.82f, 2.82f},  // 341 "Гусарик" all-pass: 10 J K A; n 1500
    {3.03f, 3.03f, 3.03f},  // 342 "Гусарик" all-pass: 10 Q K A; n 1500
    {3.06f, 3.06f, 3.06f},  // 343 "Гусарик" all-pass: J Q K A; n 1500
    {0.60f, 1.85f, 2.54f},  // 344 "Гусарик" all-pass: 7 8 9 10 J; n 1500
    {0.62f, 2.01f, 2.82f},  // 345 "Гусарик" all-pass: 7 8 9 10 A; n 1500
    {0.94f, 1.97f, 2.68f},  // 346 "Гусарик" all-pass: 7 8 9 J A; n 1500
    {0.69f, 1.92f, 2.62f},  // 347 "Гусарик" all-pass: 7 8 9 A A; n 1500
    {0.74f, 1.97f, 2.68f},  // 348 "Гусарик" all-pass: 7 8 10 J A; n 1500
    {0.63f, 1.89f, 2.60f},  // 349 "Гусарик" all-pass: 7 8 10 A A; n 1500
    {0.73f, 1.85f, 2.54f},  // 350 "Гусарик" all-pass: 7 8 A A A; n 1500
    {0.99f, 2.02f, 2.60f},  // 351 "Гусарик" all-pass: 7 9 10 A A; n 1500
    {0.60f, 1.95f, 2.79f},  // 352 "Гусарик" all-pass: 7 9 A A A; n 1500
    {0.81f, 1.98f, 2.69f},  // 353 "Гусарик" all-pass: 7 10 A A A; n 1500
    {0.99f, 2.09f, 2.82f},  // 354 "Гусарик" all-pass: 7 A A A A; n 1500
    {1.31f, 2.77f, 3.62f},  // 355 "Гусарик" all-pass: 8 9 10 A A; n 1500
    {1.67f, 2.81f, 3.49f},  // 356 "Гусарик" all-pass: 8 A A A A; n 1500
    {2.13f, 3.38f, 4.13f},  // 357 "Гусарик" all-pass: 9 A A A A; n 1500
    {2.42f, 3.79f, 4.60f},  // 358 "Гусарик" all-pass: 10 J Q K A; n 1500
    {1.17f, 2.93f, 4.69f},  // 359 "Гусарик" all-pass: 7 8 9 10 A A; n 1500
    {1.35f, 2.88f, 4.39f},  // 360 "Гусарик" all-pass: 7 8 9 A A A; n 1500
    {1.81f, 2.88f, 3.94f},  // 361 "Гусарик" all-pass: 7 8 A A A A; n 1500
    {1.01f, 2.77f, 4.54f},  // 362 "Гусарик" all-pass: 7 A A A A A; n 1500
    {2.04f, 3.72f, 5.37f},  // 363 "Гусарик" all-pass: 8 A A A A A; n 1500
    {2.54f, 4.29f, 5.99f},  // 364 "Гусарик" all-pass: 9 10 J Q K A; n 1500
    {2.15f, 4.10f, 7.00f},  // 365 "Гусарик" all-pass: 7 8 A A A A A; n 1500
    {2.15f, 4.62f, 7.00f},  // 366 "Гусарик" all-pass: 8 9 10 J Q K A; n 1500
    {2.10f, 5.54f, 8.00f},  // 367 "Гусарик" all-pass: 7 8 9 10 J Q K A; n 1500
    {0.00f, 0.00f, 0.00f},  // 368 misère: 7; n 4500
    {0.02f, 0.05f, 0.11f},  // 369 misère: 8; n 4500
    {0.50f, 0.54f, 0.61f},  // 370 misère: 9; n 4500
    {0.78f, 0.80f, 0.81f},  // 371 misère: 10; n 4500
    {0.90f, 0.91f, 0.95f},  // 372 misère: J; n 4500
    {0.95f, 0.96f, 0.99f},  // 373 misère: Q; n 4500
    {0.98f, 1.00f, 1.00f},  // 374 misère: K; n 4500
    {1.00f, 1.00f, 1.00f},  // 375 misère: A; n 4500
    {0.00f, 0.00f, 0.01f},  // 376 misère: 7 8; n 4500
    {0.00f, 0.01f, 0.01f},  // 377 misère: 7 9; n 4500
    {0.16f, 0.25f, 0.39f},  // 378 misère: 7 10; n 4500
    {0.79f, 0.77f, 0.79f},  // 379 misère: 7 A; n 4500
    {0.32f, 0.51f, 0.67f},  // 380 misère: 8 9; n 4500
    {0.74f, 0.76f, 0.87f},  // 381 misère: 8 A; n 4500
    {0.97f, 0.99f, 1.13f},  // 382 misère: 9 A; n 4500
    {1.46f, 1.40f, 1.53f},  // 383 misère: K A; n 4500
    {0.01f, 0.03f, 0.07f},  // 384 misère: 7 8 9; n 4500
    {0.02f, 0.04f, 0.07f},  // 385 misère: 7 8 10; n 4500
    {0.02f, 0.05f, 0.09f},  // 386 misère: 7 8 J; n 4500
    {0.47f, 0.40f, 0.27f},  // 387 misère: 7 8 K; n 4500
    {0.95f, 0.60f, 0.27f},  // 388 misère: 7 8 A; n 4500
    {0.02f, 0.05f, 0.09f},  // 389 misère: 7 9 10; n 4500
    {0.03f, 0.05f, 0.11f},  // 390 misère: 7 9 J; n 4500
    {0.46f, 0.42f, 0.27f},  // 391 misère: 7 9 K; n 4500
    {0.97f, 0.60f, 0.27f},  // 392 misère: 7 9 A; n 4500
    {0.82f, 0.78f, 0.70f},  // 393 misère: 7 10 A; n 4500
    {1.49f, 1.26f, 1.19f},  // 394 misère: 7 A A; n 4500
    {0.87f, 1.04f, 1.38f},  // 395 misère: 8 9 10; n 4500
    {1.30f, 1.25f, 1.63f},  // 396 misère: 8 A A; n 4500
    {1.96f, 2.02f, 2.23f},  // 397 misère: Q K A; n 4500
    {0.11f, 0.11f, 0.12f},  // 398 misère: 7 8 9 A; n 4500
    {0.09f, 0.13f, 0.15f},  // 399 misère: 7 8 10 A; n 4500
    {0.11f, 0.12f, 0.11f},  // 400 misère: 7 8 J K; n 4500
    {0.40f, 0.29f, 0.11f},  // 401 misère: 7 8 A A; n 4500
    {0.11f, 0.13f, 0.12f},  // 402 misère: 7 9 10 A; n 4500
    {0.09f, 0.13f, 0.12f},  // 403 misère: 7 9 J K; n 4500
    {0.44f, 0.30f, 0.12f},  // 404 misère: 7 9 A A; n 4500
    {1.15f, 0.84f, 0.58f},  // 405 misère: 7 A A A; n 4500
    {1.80f, 2.26f, 2.09f},  // 406 misère: 8 A A A; n 4500
    {2.68f, 2.85f, 2.73f},  // 407 misère: J Q K A; n 4500
    {0.13f, 0.16f, 0.19f},  // 408 misère: 7 8 9 A A; n 4500
    {0.15f, 0.15f, 0.16f},  // 409 misère: 7 8 A A A; n 4500
    {0.16f, 0.16f, 0.18f},  // 410 misère: 7 9 A A A; n 4500
    {0.88f, 0.59f, 0.19f},  // 411 misère: 7 A A A A; n 4500
    {2.99f, 2.84f, 3.33f},  // 412 misère: 10 J Q K A; n 4500
    {0.16f, 0.23f, 0.16f},  // 413 misère: 7 8 A A A A; n 4500
    {0.26f, 0.22f, 0.12f},  // 414 misère: 7 A A A A A; n 4500
    {3.45f, 3.96f, 0.12f},  // 415 misère: 9 10 J Q K A; n 4500
    {0.28f, 0.20f, 0.00f},  // 416 misère: 7 A A A A A A; n 3000
    {4.52f, 0.20f, 0.00f},  // 417 misère: 8 9 10 J Q K A; n 3000
    {0.12f, 0.00f, 0.00f},  // 418 misère: 7 8 9 10 J Q K A; n 1500
    {0.83f, 0.00f, 0.00f},  // 419 whist, side suit: A; n 1972
    {0.10f, 0.00f, 0.00f},  // 420 whist, side suit: x; n 17873
    {0.97f, 0.00f, 0.00f},  // 421 whist, side suit: A K; n 1500
    {0.77f, 0.00f, 0.00f},  // 422 whist, side suit: A x; n 8902
    {0.53f, 0.00f, 0.00f},  // 423 whist, side suit: K x; n 10822
    {0.11f, 0.00f, 0.00f},  // 424 whist, side suit: x x; n 29607
    {0.77f, 0.00f, 0.00f},  // 425 whist, side suit: A K Q; n 1500
    {0.69f, 0.00f, 0.00f},  // 426 whist, side suit: A K x; n 3831
    {0.77f, 0.00f, 0.00f},  // 427 whist, side suit: A Q x; n 3977
    {0.65f, 0.00f, 0.00f},  // 428 whist, side suit: A x x; n 9430
    {0.53f, 0.00f, 0.00f},  // 429 whist, side suit: K Q x; n 5417
    {0.46f, 0.00f, 0.00f},  // 430 whist, side suit: K x x; n 11277
    {0.29f, 0.00f, 0.00f},  // 431 whist, side suit: Q J x; n 4758
    {0.14f, 0.00f, 0.00f},  // 432 whist, side suit: x x x; n 19696
    {0.38f, 0.00f, 0.00f},  // 433 whist, side suit: A K Q x; n 1963
    {0.45f, 0.00f, 0.00f},  // 434 whist, side suit: A K x x; n 4112
    {0.57f, 0.00f, 0.00f},  // 435 whist, side suit: A Q x x; n 4230
    {0.53f, 0.00f, 0.00f},  // 436 whist, side suit: A x x x; n 4721
    {0.31f, 0.00f, 0.00f},  // 437 whist, side suit: K Q J x; n 2084
    {0.31f, 0.00f, 0.00f},  // 438 whist, side suit: K Q x x; n 3239
    {0.32f, 0.00f, 0.00f},  // 439 whist, side suit: K x x x; n 5543
    {0.17f, 0.00f, 0.00f},  // 440 whist, side suit: Q J x x; n 3602
    {0.17f, 0.00f, 0.00f},  // 441 whist, side suit: Q x x x; n 2463
    {0.04f, 0.00f, 0.00f},  // 442 whist, side suit: x x x x; n 3257
    {0.27f, 0.00f, 0.00f},  // 443 whist, side suit: A K x x x; n 3506
    {0.37f, 0.00f, 0.00f},  // 444 whist, side suit: A x x x x; n 2679
    {0.15f, 0.00f, 0.00f},  // 445 whist, side suit: K x x x x; n 3315
    {0.05f, 0.00f, 0.00f},  // 446 whist, side suit: x x x x x; n 1500
    {0.13f, 0.00f, 0.00f},  // 447 whist, side suit: A x x x x x; n 1500
    {0.04f, 0.00f, 0.00f},  // 448 whist, side suit: x x x x x x; n 1500
    {0.04f, 0.00f, 0.00f},  // 449 whist, side suit: A x x x x x x; n 1500
    {0.00f, 0.00f, 0.00f},  // 450 whist, side suit: x x x x x x x; n 1500
    {0.00f, 0.00f, 0.00f},  // 451 whist, side suit: x x x x x x x x; n 1500
    {1.00f, 0.00f, 0.00f},  // 452 whist, trump: A; n 1500
    {0.11f, 0.00f, 0.00f},  // 453 whist, trump: x; n 20183
    {1.35f, 0.00f, 0.00f},  // 454 whist, trump: A x; n 2538
    {0.91f, 0.00f, 0.00f},  // 455 whist, trump: K x; n 3828
    {0.24f, 0.00f, 0.00f},  // 456 whist, trump: x x; n 16265
    {2.18f, 0.00f, 0.00f},  // 457 whist, trump: A x x; n 1500
    {1.77f, 0.00f, 0.00f},  // 458 whist, trump: K x x; n 1831
    {1.22f, 0.00f, 0.00f},  // 459 whist, trump: Q x x; n 2482
    {0.73f, 0.00f, 0.00f},  // 460 whist, trump: x x x; n 2968
    {3.63f, 0.00f, 0.00f},  // 461 whist, trump: A K x x; n 46
    {2.87f, 0.00f, 0.00f},  // 462 whist, trump: A x x x; n 1500
    {2.68f, 0.00f, 0.00f},  // 463 whist, trump: K x x x; n 1500
    {2.21f, 0.00f, 0.00f},  // 464 whist, trump: Q x x x; n 1500
    {1.72f, 0.00f, 0.00f},  // 465 whist, trump: x x x x; n 1500
    {2.44f, 0.00f, 0.00f},  // 466 whist, trump: x x x x x; n 9
    {2.44f, 0.00f, 0.00f},  // 467 whist, trump: x x x x x x; no sample: the value of the row before
    {2.44f, 0.00f, 0.00f},  // 468 whist, trump: x x x x x x x; no sample: the value of the row before
    {2.44f, 0.00f, 0.00f},  // 469 whist, trump: x x x x x x x x; no sample: the value of the row before
    {0.96f, 0.00f, 0.00f},  // 470 whist, no trump: A; n 1953
    {0.05f, 0.00f, 0.00f},  // 471 whist, no trump: x; n 36954
    {1.04f, 0.00f, 0.00f},  // 472 whist, no trump: A x; n 6479
    {0.61f, 0.00f, 0.00f},  // 473 whist, no trump: K x; n 18091
    {0.07f, 0.00f, 0.00f},  // 474 whist, no trump: x x; n 53373
    {1.65f, 0.00f, 0.00f},  // 475 whist, no trump: A K x; n 1500
    {1.18f, 0.00f, 0.00f},  // 476 whist, no trump: A x x; n 6372
    {0.76f, 0.00f, 0.00f},  // 477 whist, no trump: K x x; n 25732
    {0.29f, 0.00f, 0.00f},  // 478 whist, no trump: x x x; n 39555
    {1.89f, 0.00f, 0.00f},  // 479 whist, no trump: A K x x; n 1597
    {1.35f, 0.00f, 0.00f},  // 480 whist, no trump: A x x x; n 2717
    {1.00f, 0.00f, 0.00f},  // 481 whist, no trump: K Q x x; n 8023
    {0.84f, 0.00f, 0.00f},  // 482 whist, no trump: K x x x; n 8411
    {0.44f, 0.00f, 0.00f},  // 483 whist, no trump: x x x x; n 13938
    {2.12f, 0.00f, 0.00f},  // 484 whist, no trump: A K x x x; n 1500
    {1.51f, 0.00f, 0.00f},  // 485 whist, no trump: A x x x x; n 1500
    {1.00f, 0.00f, 0.00f},  // 486 whist, no trump: K x x x x; n 5135
    {0.59f, 0.00f, 0.00f},  // 487 whist, no trump: x x x x x; n 2157
    {2.26f, 0.00f, 0.00f},  // 488 whist, no trump: A K x x x x; n 1500
    {1.71f, 0.00f, 0.00f},  // 489 whist, no trump: A x x x x x; n 1500
    {0.49f, 0.00f, 0.00f},  // 490 whist, no trump: x x x x x x; n 1500
    {1.91f, 0.00f, 0.00f},  // 491 whist, no trump: A x x x x x x; n 1500
    {0.28f, 0.00f, 0.00f},  // 492 whist, no trump: x x x x x x x; n 1500
    {0.28f, 0.00f, 0.00f},  // 493 whist, no trump: x x x x x x x x; no sample: the value of the row before
    {-0.67f, 0.00f, 0.00f},  // 494 all-pass play: A; n 1010
    {-0.72f, 0.00f, 0.00f},  // 495 all-pass play: K; n 1013
    {-0.68f, 0.00f, 0.00f},  // 496 all-pass play: Q; n 1088
    {-0.58f, 0.00f, 0.00f},  // 497 all-pass play: J; n 1023
    {-0.44f, 0.00f, 0.00f},  // 498 all-pass play: 10; n 985
    {-0.26f, 0.00f, 0.00f},  // 499 all-pass play: 9; n 1008
    {0.16f, 0.00f, 0.00f},  // 500 all-pass play: x; n 1872
    {-0.42f, 0.00f, 0.00f},  // 501 all-pass play: A K; n 944
    {-0.40f, 0.00f, 0.00f},  // 502 all-pass play: A Q; n 1015
    {-0.28f, 0.00f, 0.00f},  // 503 all-pass play: A J; n 961
    {-0.21f, 0.00f, 0.00f},  // 504 all-pass play: A 10; n 939
    {-0.14f, 0.00f, 0.00f},  // 505 all-pass play: A 9; n 1032
    {0.01f, 0.00f, 0.00f},  // 506 all-pass play: A 8; n 1057
    {0.16f, 0.00f, 0.00f},  // 507 all-pass play: A x; n 1013
    {-0.50f, 0.00f, 0.00f},  // 508 all-pass play: K Q; n 949
    {-0.47f, 0.00f, 0.00f},  // 509 all-pass play: K J; n 1004
    {-0.42f, 0.00f, 0.00f},  // 510 all-pass play: K 10; n 1027
    {-0.20f, 0.00f, 0.00f},  // 511 all-pass play: K 9; n 1023
    {-0.07f, 0.00f, 0.00f},  // 512 all-pass play: K 8; n 1066
    {0.03f, 0.00f, 0.00f},  // 513 all-pass play: K x; n 1049
    {-0.42f, 0.00f, 0.00f},  // 514 all-pass play: Q J; n 966
    {-0.36f, 0.00f, 0.00f},  // 515 all-pass play: Q 10; n 1070
    {-0.25f, 0.00f, 0.00f},  // 516 all-pass play: Q 9; n 1044
    {-0.04f, 0.00f, 0.00f},  // 517 all-pass play: Q 8; n 970
    {0.06f, 0.00f, 0.00f},  // 518 all-pass play: Q x; n 1003
    {-0.29f, 0.00f, 0.00f},  // 519 all-pass play: J 10; n 988
    {-0.18f, 0.00f, 0.00f},  // 520 all-pass play: J 9; n 1030
    {0.02f, 0.00f, 0.00f},  // 521 all-pass play: J 8; n 1135
    {0.23f, 0.00f, 0.00f},  // 522 all-pass play: J x; n 1048
    {-0.11f, 0.00f, 0.00f},  // 523 all-pass play: 10 9; n 1076
    {0.12f, 0.00f, 0.00f},  // 524 all-pass play: 10 8; n 1049
    {0.26f, 0.00f, 0.00f},  // 525 all-pass play: 10 x; n 1019
    {0.15f, 0.00f, 0.00f},  // 526 all-pass play: 9 x; n 2032
    {0.23f, 0.00f, 0.00f},  // 527 all-pass play: x x; n 991
    {-0.28f, 0.00f, 0.00f},  // 528 all-pass play: A K Q; n 839
    {-0.26f, 0.00f, 0.00f},  // 529 all-pass play: A K J; n 855
    {-0.29f, 0.00f, 0.00f},  // 530 all-pass play: A K 10; n 839
    {-0.22f, 0.00f, 0.00f},  // 531 all-pass play: A K 9; n 881
    {-0.22f, 0.00f, 0.00f},  // 532 all-pass play: A K 8; n 853
    {-0.13f, 0.00f, 0.00f},  // 533 all-pass play: A K x; n 893
    {-0.13f, 0.00f, 0.00f},  // 534 all-pass play: A Q J; n 831
    {-0.14f, 0.00f, 0.00f},  // 535 all-pass play: A Q 10; n 925
    {-0.02f, 0.00f, 0.00f},  // 536 all-pass play: A Q 9; n 796
    {-0.05f, 0.00f, 0.00f},  // 537 all-pass play: A Q 8; n 891
    {0.06f, 0.00f, 0.00f},  // 538 all-pass play: A Q x; n 892
    {-0.03f, 0.00f, 0.00f},  // 539 all-pass play: A J 10; n 839
    {-0.01f, 0.00f, 0.00f},  // 540 all-pass play: A J 9; n 891
    {0.02f, 0.00f, 0.00f},  // 541 all-pass play: A J 8; n 939
    {0.14f, 0.00f, 0.00f},  // 542 all-pass play: A J x; n 963
    {0.06f, 0.00f, 0.00f},  // 543 all-pass play: A 10 9; n 927
    {0.08f, 0.00f, 0.00f},  // 544 all-pass play: A 10 8; n 914
    {0.24f, 0.00f, 0.00f},  // 545 all-pass play: A 10 x; n 935
    {0.12f, 0.00f, 0.00f},  // 546 all-pass play: A 9 8; n 892
    {0.20f, 0.00f, 0.00f},  // 547 all-pass play: A 9 x; n 882
    {0.21f, 0.00f, 0.00f},  // 548 all-pass play: A 8 x; n 936
    {-0.25f, 0.00f, 0.00f},  // 549 all-pass play: K Q J; n 884
    {-0.20f, 0.00f, 0.00f},  // 550 all-pass play: K Q 10; n 930
    {-0.16f, 0.00f, 0.00f},  // 551 all-pass play: K Q 9; n 861
    {-0.09f, 0.00f, 0.00f},  // 552 all-pass play: K Q 8; n 865
    {0.06f, 0.00f, 0.00f},  // 553 all-pass play: K Q x; n 891
    {-0.09f, 0.00f, 0.00f},  // 554 all-pass play: K J 10; n 909
    {-0.05f, 0.00f, 0.00f},  // 555 all-pass play: K J 9; n 874
    {-0.04f, 0.00f, 0.00f},  // 556 all-pass play: K J 8; n 938
    {0.20f, 0.00f, 0.00f},  // 557 all-pass play: K J x; n 837
    {-0.02f, 0.00f, 0.00f},  // 558 all-pass play: K 10 9; n 916
    {0.03f, 0.00f, 0.00f},  // 559 all-pass play: K 10 8; n 915
    {0.24f, 0.00f, 0.00f},  // 560 all-pass play: K 10 x; n 920
    {0.04f, 0.00f, 0.00f},  // 561 all-pass play: K 9 8; n 880
    {0.23f, 0.00f, 0.00f},  // 562 all-pass play: K 9 x; n 962
    {0.24f, 0.00f, 0.00f},  // 563 all-pass play: K 8 x; n 1001
    {-0.21f, 0.00f, 0.00f},  // 564 all-pass play: Q J 10; n 897
    {-0.15f, 0.00f, 0.00f},  // 565 all-pass play: Q J 9; n 872
    {-0.11f, 0.00f, 0.00f},  // 566 all-pass play: Q J 8; n 927
    {0.09f, 0.00f, 0.00f},  // 567 all-pass play: Q J x; n 917
    {-0.08f, 0.00f, 0.00f},  // 568 all-pass play: Q 10 9; n 889
    {-0.03f, 0.00f, 0.00f},  // 569 all-pass play: Q 10 8; n 891
    {0.20f, 0.00f, 0.00f},  // 570 all-pass play: Q 10 x; n 871
    {-0.06f, 0.00f, 0.00f},  // 571 all-pass play: Q 9 8; n 848
    {0.19f, 0.00f, 0.00f},  // 572 all-pass play: Q 9 x; n 901
    {0.22f, 0.00f, 0.00f},  // 573 all-pass play: Q 8 x; n 864
    {-0.02f, 0.00f, 0.00f},  // 574 all-pass play: J 10 x; n 2757
    {0.11f, 0.00f, 0.00f},  // 575 all-pass play: J 9 x; n 1800
    {0.16f, 0.00f, 0.00f},  // 576 all-pass play: J 8 x; n 898
    {0.13f, 0.00f, 0.00f},  // 577 all-pass play: x x x; n 3471
    {0.10f, 0.00f, 0.00f},  // 578 all-pass play: A x x x; n 22526
    {0.06f, 0.00f, 0.00f},  // 579 all-pass play: x x x x; n 22523
    {0.10f, 0.00f, 0.00f},  // 580 all-pass play: x x x x x; n 19889
    {0.26f, 0.00f, 0.00f},  // 581 all-pass play: x x x x x x; n 4099
    {0.67f, 0.00f, 0.00f},  // 582 all-pass play: x x x x x x x; n 358
    {2.50f, 0.00f, 0.00f},  // 583 all-pass play: x x x x x x x x; n 8
    {0.00f, 0.00f, 0.00f},  // 584 all-pass play, widow suit: Q; no sample: 0, the cost of the average choice
    {-0.28f, 0.00f, 0.00f},  // 585 all-pass play, widow suit: J; n 33
    {-0.54f, 0.00f, 0.00f},  // 586 all-pass play, widow suit: 10; n 1429
    {-0.40f, 0.00f, 0.00f},  // 587 all-pass play, widow suit: 9; n 1449
    {0.12f, 0.00f, 0.00f},  // 588 all-pass play, widow suit: x; n 2657
    {0.00f, 0.00f, 0.00f},  // 589 all-pass play, widow suit: Q J; no sample: 0, the cost of the average choice
    {0.00f, 0.00f, 0.00f},  // 590 all-pass play, widow suit: Q x; no sample: 0, the cost of the average choice
    {-0.31f, 0.00f, 0.00f},  // 591 all-pass play, widow suit: J 10; n 54
    {-0.05f, 0.00f, 0.00f},  // 592 all-pass play, widow suit: J x; n 227
    {-0.23f, 0.00f, 0.00f},  // 593 all-pass play, widow suit: 10 9; n 1274
    {0.06f, 0.00f, 0.00f},  // 594 all-pass play, widow suit: 10 x; n 2866
    {0.00f, 0.00f, 0.00f},  // 595 all-pass play, widow suit: 9 x; n 2626
    {0.13f, 0.00f, 0.00f},  // 596 all-pass play, widow suit: x x; n 1098
    {1.00f, 1.00f, 3.41f},  // 597 stoppers: A
    {0.00f, 0.00f, 4.41f},  // 598 stoppers: x
    {2.00f, 2.00f, 1.78f},  // 599 stoppers: A K
    {1.00f, 1.00f, 2.69f},  // 600 stoppers: A x
    {0.00f, 0.17f, 3.14f},  // 601 stoppers: K x
    {0.00f, 0.00f, 3.78f},  // 602 stoppers: x x
    {3.00f, 3.00f, 0.34f},  // 603 stoppers: A K Q
    {2.00f, 2.00f, 1.10f},  // 604 stoppers: A K x
    {1.00f, 2.00f, 0.79f},  // 605 stoppers: A Q J
    {1.00f, 1.00f, 1.43f},  // 606 stoppers: A Q x
    {1.00f, 1.00f, 2.10f},  // 607 stoppers: A x x
    {0.00f, 2.00f, 1.34f},  // 608 stoppers: K Q J
    {0.00f, 1.00f, 1.66f},  // 609 stoppers: K Q x
    {0.00f, 0.10f, 2.28f},  // 610 stoppers: K x x
    {0.00f, 0.25f, 2.39f},  // 611 stoppers: Q J x
    {0.00f, 0.00f, 3.14f},  // 612 stoppers: x x x
    {3.20f, 8.60f, 0.02f},  // 613 stoppers: A K Q x
    {2.00f, 4.50f, 0.24f},  // 614 stoppers: A K x x
    {1.00f, 1.00f, 0.54f},  // 615 stoppers: A Q x x
    {1.00f, 1.00f, 1.27f},  // 616 stoppers: A x x x
    {0.00f, 1.00f, 1.04f},  // 617 stoppers: K Q x x
    {0.00f, 0.00f, 1.46f},  // 618 stoppers: K x x x
    {0.00f, 0.00f, 2.00f},  // 619 stoppers: Q J x x
    {0.00f, 0.00f, 2.38f},  // 620 stoppers: x x x x
    {5.00f, 10.00f, 0.00f},  // 621 stoppers: A K Q x x
    {2.00f, 9.20f, 0.02f},  // 622 stoppers: A K x x x
    {1.00f, 1.00f, 0.28f},  // 623 stoppers: A Q x x x
    {1.00f, 1.00f, 1.04f},  // 624 stoppers: A x x x x
    {0.00f, 1.00f, 1.00f},  // 625 stoppers: K Q x x x
    {0.00f, 0.00f, 1.20f},  // 626 stoppers: K x x x x
    {0.00f, 0.00f, 2.04f},  // 627 stoppers: x x x x x
    {6.00f, 10.00f, 0.00f},  // 628 stoppers: A K x x x x
    {1.00f, 8.50f, 0.08f},  // 629 stoppers: A x x x x x
    {0.00f, 0.00f, 1.00f},  // 630 stoppers: K x x x x x
    {0.00f, 0.00f, 1.47f},  // 631 stoppers: x x x x x x
    {7.00f, 10.00f, 0.00f},  // 632 stoppers: A x x x x x x
    {0.00f, 0.00f, 1.00f},  // 633 stoppers: x x x x x x x
    {8.00f, 10.00f, 0.00f},  // 634 stoppers: x x x x x x x x
    {0.00f, 0.00f, 0.00f},  // 635 trump class: A
    {0.00f, 0.00f, 0.00f},  // 636 trump class: K
    {0.00f, 0.00f, 0.00f},  // 637 trump class: Q
    {0.00f, 0.00f, 0.00f},  // 638 trump class: x
    {0.00f, 0.00f, 0.00f},  // 639 trump class: A K
    {0.00f, 0.00f, 0.00f},  // 640 trump class: A Q
    {0.00f, 0.00f, 0.00f},  // 641 trump class: A J
    {0.00f, 0.00f, 0.00f},  // 642 trump class: A x
    {0.00f, 0.00f, 0.00f},  // 643 trump class: K Q
    {0.00f, 0.00f, 0.00f},  // 644 trump class: K x
    {0.00f, 0.00f, 0.00f},  // 645 trump class: x x
    {0.00f, 0.00f, 0.00f},  // 646 trump class: A K Q
    {0.00f, 0.00f, 0.00f},  // 647 trump class: A K J
    {0.00f, 0.00f, 0.00f},  // 648 trump class: A K 10
    {0.00f, 0.00f, 0.00f},  // 649 trump class: A K x
    {0.00f, 0.00f, 0.00f},  // 650 trump class: A Q J
};

// [class][k]: outcomes, most tricks first
constexpr tTrickOutcome TrumpClasses[TrumpClassCount][5][3] = {
    {  // 0: A
        {{1, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 0, mean 1.000
        {{1, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 1, mean 1.000
        {{1, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 2, mean 1.000
        {{1, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 3, mean 1.000
        {{1, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 4, mean 1.000
    },
    {  // 1: K
        {{0, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 0, mean 0.000
        {{0, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 1, mean 0.000
        {{0, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 2, mean 0.000
        {{0, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 3, mean 0.000
        {{0, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 4, mean 0.000
    },
    {  // 2: Q
        {{0, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 0, whole deals: mean 0.001 +- 0.001, n 1500; as a side suit 0.001 +- 0.001, n 1500; one suit alone 0.000; pooled with classes out of order, mean 0.000
        {{0, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 1, whole deals: mean 0.002 +- 0.001, n 1500; as a side suit 0.002 +- 0.001, n 1500; one suit alone 0.000; pooled with classes out of order, mean 0.000
        {{0, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 2, whole deals: mean 0.003 +- 0.001, n 1500; as a side suit 0.003 +- 0.001, n 1500; one suit alone 0.000; pooled with classes out of order, mean 0.000
        {{0, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 3, mean 0.000
        {{0, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 4, mean 0.000
    },
    {  // 3: x
        {{0, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 0, whole deals: mean 0.000 +- 0.000, n 1500; as a side suit 0.000 +- 0.000, n 1500; one suit alone 0.000
        {{0, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 1, whole deals: mean 0.000 +- 0.000, n 1500; as a side suit 0.000 +- 0.000, n 1500; one suit alone 0.000
        {{0, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 2, whole deals: mean 0.000 +- 0.000, n 1500; as a side suit 0.000 +- 0.000, n 1500; one suit alone 0.000
        {{0, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 3, mean 0.000
        {{0, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 4, mean 0.000
    },
    {  // 4: A K
        {{2, 0.939f}, {1, 0.055f}, {0, 0.006f}},  // k 0, whole deals: mean 1.933 +- 0.007, n 1500; as a side suit 1.933 +- 0.007, n 1500; one suit alone 2.000
        {{2, 0.886f}, {1, 0.102f}, {0, 0.012f}},  // k 1, whole deals: mean 1.874 +- 0.009, n 1500; as a side suit 1.874 +- 0.009, n 1500; one suit alone 2.000
        {{2, 0.766f}, {1, 0.194f}, {0, 0.040f}},  // k 2, whole deals: mean 1.726 +- 0.014, n 1500; as a side suit 1.726 +- 0.014, n 1500; one suit alone 2.000
        {{2, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 3, mean 2.000
        {{2, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 4, mean 2.000
    },
    {  // 5: A Q
        {{2, 0.150f}, {1, 0.847f}, {0, 0.003f}},  // k 0, whole deals: mean 1.147 +- 0.009, n 1500; as a side suit 1.147 +- 0.009, n 1500; one suit alone 1.022
        {{2, 0.138f}, {1, 0.847f}, {0, 0.015f}},  // k 1, whole deals: mean 1.123 +- 0.010, n 1500; as a side suit 1.123 +- 0.010, n 1500; one suit alone 1.054
        {{2, 0.198f}, {1, 0.771f}, {0, 0.031f}},  // k 2, whole deals: mean 1.167 +- 0.012, n 1500; as a side suit 1.167 +- 0.012, n 1500; one suit alone 1.124
        {{2, 0.263f}, {1, 0.737f}, {0, 0.000f}},  // k 3, mean 1.263
        {{2, 0.526f}, {1, 0.474f}, {0, 0.000f}},  // k 4, mean 1.526
    },
    {  // 6: A J
        {{2, 0.005f}, {1, 0.991f}, {0, 0.004f}},  // k 0, whole deals: mean 1.000 +- 0.002, n 1500; as a side suit 1.000 +- 0.002, n 1500; one suit alone 1.000
        {{2, 0.010f}, {1, 0.980f}, {0, 0.010f}},  // k 1, whole deals: mean 1.000 +- 0.004, n 1500; as a side suit 1.000 +- 0.004, n 1500; one suit alone 1.000
        {{2, 0.013f}, {1, 0.963f}, {0, 0.024f}},  // k 2, whole deals: mean 0.989 +- 0.005, n 1500; as a side suit 0.989 +- 0.005, n 1500; one suit alone 1.000
        {{1, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 3, mean 1.000
        {{2, 0.526f}, {1, 0.474f}, {0, 0.000f}},  // k 4, mean 1.526
    },
    {  // 7: A x
        {{1, 0.991f}, {0, 0.009f}, {0, 0.000f}},  // k 0, whole deals: mean 0.991 +- 0.002, n 1500; as a side suit 0.991 +- 0.002, n 1500; one suit alone 1.000
        {{2, 0.001f}, {1, 0.991f}, {0, 0.008f}},  // k 1, whole deals: mean 0.992 +- 0.002, n 1500; as a side suit 0.992 +- 0.002, n 1500; one suit alone 1.000
        {{2, 0.001f}, {1, 0.971f}, {0, 0.028f}},  // k 2, whole deals: mean 0.973 +- 0.004, n 1500; as a side suit 0.973 +- 0.004, n 1500; one suit alone 1.000
        {{1, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 3, mean 1.000
        {{2, 0.526f}, {1, 0.474f}, {0, 0.000f}},  // k 4, mean 1.526
    },
    {  // 8: K Q
        {{1, 0.897f}, {0, 0.103f}, {0, 0.000f}},  // k 0, whole deals: mean 0.897 +- 0.008, n 1500; as a side suit 0.897 +- 0.008, n 1500; one suit alone 1.000
        {{1, 0.802f}, {0, 0.198f}, {0, 0.000f}},  // k 1, whole deals: mean 0.802 +- 0.010, n 1500; as a side suit 0.802 +- 0.010, n 1500; one suit alone 1.000
        {{1, 0.586f}, {0, 0.414f}, {0, 0.000f}},  // k 2, whole deals: mean 0.586 +- 0.013, n 1500; as a side suit 0.586 +- 0.013, n 1500; one suit alone 1.000
        {{1, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 3, mean 1.000
        {{1, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 4, mean 1.000
    },
    {  // 9: K x
        {{1, 0.099f}, {0, 0.901f}, {0, 0.000f}},  // k 0, whole deals: mean 0.099 +- 0.008, n 1500; as a side suit 0.099 +- 0.008, n 1500; one suit alone 0.026
        {{1, 0.107f}, {0, 0.893f}, {0, 0.000f}},  // k 1, whole deals: mean 0.107 +- 0.008, n 1500; as a side suit 0.107 +- 0.008, n 1500; one suit alone 0.076
        {{1, 0.104f}, {0, 0.896f}, {0, 0.000f}},  // k 2, whole deals: mean 0.104 +- 0.008, n 1500; as a side suit 0.104 +- 0.008, n 1500; one suit alone 0.198
        {{1, 0.474f}, {0, 0.526f}, {0, 0.000f}},  // k 3, mean 0.474
        {{1, 0.526f}, {0, 0.474f}, {0, 0.000f}},  // k 4, mean 0.526
    },
    {  // 10: x x
        {{1, 0.001f}, {0, 0.999f}, {0, 0.000f}},  // k 0, whole deals: mean 0.001 +- 0.001, n 1500; as a side suit 0.001 +- 0.001, n 1500; one suit alone 0.000
        {{0, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 1, whole deals: mean 0.000 +- 0.000, n 1500; as a side suit 0.000 +- 0.000, n 1500; one suit alone 0.000
        {{1, 0.007f}, {0, 0.993f}, {0, 0.000f}},  // k 2, whole deals: mean 0.007 +- 0.002, n 1500; as a side suit 0.007 +- 0.002, n 1500; one suit alone 0.000
        {{0, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 3, mean 0.000
        {{1, 0.526f}, {0, 0.474f}, {0, 0.000f}},  // k 4, mean 0.526
    },
    {  // 11: A K Q
        {{3, 0.859f}, {2, 0.117f}, {1, 0.024f}},  // k 0, whole deals: mean 2.835 +- 0.011, n 1500; as a side suit 2.718 +- 0.018, n 876; one suit alone 3.000
        {{3, 0.787f}, {2, 0.138f}, {1, 0.075f}},  // k 1, whole deals: mean 2.713 +- 0.016, n 1500; as a side suit 2.524 +- 0.024, n 906; one suit alone 3.000
        {{3, 0.679f}, {2, 0.194f}, {1, 0.127f}},  // k 2, whole deals: mean 2.552 +- 0.019, n 1500; as a side suit 2.230 +- 0.028, n 873; one suit alone 3.000
        {{3, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 3, mean 3.000
        {{3, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 4, mean 3.000
    },
    {  // 12: A K J
        {{3, 0.491f}, {2, 0.477f}, {1, 0.032f}},  // k 0, whole deals: mean 2.459 +- 0.015, n 1500; as a side suit 2.298 +- 0.016, n 1116; one suit alone 2.333
        {{3, 0.572f}, {2, 0.346f}, {1, 0.082f}},  // k 1, whole deals: mean 2.490 +- 0.017, n 1500; as a side suit 2.322 +- 0.020, n 1098; one suit alone 2.542
        {{3, 0.567f}, {2, 0.275f}, {1, 0.158f}},  // k 2, whole deals: mean 2.409 +- 0.020, n 1500; as a side suit 2.201 +- 0.024, n 1101; one suit alone 2.789
        {{3, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 3, mean 3.000
        {{3, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 4, mean 3.000
    },
    {  // 13: A K 10
        {{3, 0.252f}, {2, 0.707f}, {1, 0.041f}},  // k 0, whole deals: mean 2.211 +- 0.013, n 1500; as a side suit 2.062 +- 0.012, n 1190; one suit alone 2.070
        {{3, 0.447f}, {2, 0.464f}, {1, 0.089f}},  // k 1, whole deals: mean 2.359 +- 0.017, n 1500; as a side suit 2.205 +- 0.019, n 1161; one suit alone 2.418
        {{3, 0.561f}, {2, 0.284f}, {1, 0.155f}},  // k 2, whole deals: mean 2.407 +- 0.020, n 1500; as a side suit 2.232 +- 0.023, n 1146; one suit alone 2.789
        {{3, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 3, mean 3.000
        {{3, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 4, mean 3.000
    },
    {  // 14: A K x
        {{3, 0.149f}, {2, 0.816f}, {1, 0.035f}},  // k 0, whole deals: mean 2.115 +- 0.011, n 1500; as a side suit 1.982 +- 0.008, n 1235; one suit alone 2.000
        {{3, 0.417f}, {2, 0.486f}, {1, 0.097f}},  // k 1, whole deals: mean 2.319 +- 0.017, n 1500; as a side suit 2.198 +- 0.019, n 1226; one suit alone 2.418
        {{3, 0.535f}, {2, 0.295f}, {1, 0.170f}},  // k 2, whole deals: mean 2.365 +- 0.020, n 1500; as a side suit 2.209 +- 0.023, n 1181; one suit alone 2.789
        {{3, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 3, mean 3.000
        {{3, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 4, mean 3.000
    },
    {  // 15: A Q J
        {{3, 0.099f}, {2, 0.673f}, {1, 0.228f}},  // k 0, whole deals: mean 1.871 +- 0.015, n 1500; as a side suit 1.779 +- 0.014, n 1306; one suit alone 2.054
        {{3, 0.144f}, {2, 0.529f}, {1, 0.327f}},  // k 1, whole deals: mean 1.817 +- 0.017, n 1500; as a side suit 1.724 +- 0.018, n 1328; one suit alone 2.124
        {{3, 0.208f}, {2, 0.439f}, {1, 0.353f}},  // k 2, whole deals: mean 1.855 +- 0.020, n 1500; as a side suit 1.751 +- 0.020, n 1334; one suit alone 2.263
        {{3, 0.526f}, {2, 0.474f}, {0, 0.000f}},  // k 3, mean 2.526
        {{3, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 4, mean 3.000
    },
    {  // 16: A Q 10
        {{3, 0.038f}, {2, 0.536f}, {1, 0.426f}},  // k 0, whole deals: mean 1.612 +- 0.015, n 1500; as a side suit 1.554 +- 0.014, n 1395; one suit alone 1.596
        {{3, 0.050f}, {2, 0.476f}, {1, 0.474f}},  // k 1, whole deals: mean 1.576 +- 0.016, n 1500; as a side suit 1.505 +- 0.015, n 1395; one suit alone 1.666
        {{3, 0.220f}, {2, 0.407f}, {1, 0.373f}},  // k 2, whole deals: mean 1.847 +- 0.021, n 1500; as a side suit 1.758 +- 0.021, n 1339; one suit alone 2.052; pooled with classes out of order, mean 1.848
        {{3, 0.526f}, {2, 0.474f}, {0, 0.000f}},  // k 3, mean 2.526
        {{3, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 4, mean 3.000
    },
    {  // 17: A Q x
        {{3, 0.015f}, {2, 0.339f}, {1, 0.646f}},  // k 0, whole deals: mean 1.369 +- 0.013, n 1500; as a side suit 1.330 +- 0.013, n 1441; one suit alone 1.356
        {{3, 0.023f}, {2, 0.408f}, {1, 0.569f}},  // k 1, whole deals: mean 1.455 +- 0.015, n 1500; as a side suit 1.414 +- 0.014, n 1442; one suit alone 1.542
        {{3, 0.220f}, {2, 0.407f}, {1, 0.373f}},  // k 2, whole deals: mean 1.849 +- 0.020, n 1500; as a side suit 1.764 +- 0.021, n 1360; one suit alone 2.052; pooled with classes out of order, mean 1.848
        {{3, 0.526f}, {2, 0.474f}, {0, 0.000f}},  // k 3, mean 2.526
        {{3, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 4, mean 3.000
    },
    {  // 18: A J 10
        {{2, 0.245f}, {1, 0.750f}, {0, 0.005f}},  // k 0, whole deals: mean 1.239 +- 0.012, n 1500; as a side suit 1.215 +- 0.011, n 1463; one suit alone 1.178
        {{2, 0.472f}, {1, 0.519f}, {0, 0.009f}},  // k 1, whole deals: mean 1.463 +- 0.013, n 1500; as a side suit 1.442 +- 0.014, n 1443; one suit alone 1.666
        {{2, 0.613f}, {1, 0.361f}, {0, 0.026f}},  // k 2, whole deals: mean 1.587 +- 0.015, n 1500; as a side suit 1.572 +- 0.015, n 1473; one suit alone 1.789
        {{3, 0.526f}, {2, 0.474f}, {0, 0.000f}},  // k 3, mean 2.526
        {{3, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 4, mean 3.000
    },
    {  // 19: A J x
        {{2, 0.113f}, {1, 0.884f}, {0, 0.003f}},  // k 0, whole deals: mean 1.109 +- 0.008, n 1500; as a side suit 1.095 +- 0.008, n 1472; one suit alone 1.070
        {{2, 0.311f}, {1, 0.680f}, {0, 0.009f}},  // k 1, whole deals: mean 1.301 +- 0.013, n 1500; as a side suit 1.281 +- 0.012, n 1459; one suit alone 1.418
        {{2, 0.602f}, {1, 0.373f}, {0, 0.025f}},  // k 2, whole deals: mean 1.578 +- 0.015, n 1500; as a side suit 1.558 +- 0.015, n 1465; one suit alone 1.789
        {{3, 0.526f}, {2, 0.474f}, {0, 0.000f}},  // k 3, mean 2.526
        {{3, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 4, mean 3.000
    },
    {  // 20: A 10 x
        {{2, 0.031f}, {1, 0.964f}, {0, 0.005f}},  // k 0, whole deals: mean 1.027 +- 0.005, n 1500; as a side suit 1.016 +- 0.004, n 1475; one suit alone 1.000
        {{2, 0.310f}, {1, 0.681f}, {0, 0.009f}},  // k 1, whole deals: mean 1.302 +- 0.012, n 1500; as a side suit 1.286 +- 0.012, n 1459; one suit alone 1.418
        {{2, 0.574f}, {1, 0.405f}, {0, 0.021f}},  // k 2, whole deals: mean 1.553 +- 0.015, n 1500; as a side suit 1.531 +- 0.014, n 1456; one suit alone 1.789
        {{3, 0.526f}, {2, 0.474f}, {0, 0.000f}},  // k 3, mean 2.526
        {{3, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 4, mean 3.000
    },
    {  // 21: A x x
        {{2, 0.017f}, {1, 0.977f}, {0, 0.006f}},  // k 0, whole deals: mean 1.011 +- 0.004, n 1500; as a side suit 1.001 +- 0.003, n 1486; one suit alone 1.000
        {{2, 0.281f}, {1, 0.706f}, {0, 0.013f}},  // k 1, whole deals: mean 1.268 +- 0.012, n 1500; as a side suit 1.256 +- 0.012, n 1480; one suit alone 1.418
        {{2, 0.565f}, {1, 0.409f}, {0, 0.026f}},  // k 2, whole deals: mean 1.539 +- 0.014, n 1500; as a side suit 1.527 +- 0.014, n 1477; one suit alone 1.789
        {{3, 0.526f}, {2, 0.474f}, {0, 0.000f}},  // k 3, mean 2.526
        {{3, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 4, mean 3.000
    },
    {  // 22: K Q J
        {{2, 0.579f}, {1, 0.304f}, {0, 0.117f}},  // k 0, whole deals: mean 1.461 +- 0.018, n 1500; as a side suit 1.438 +- 0.018, n 1442; one suit alone 2.000
        {{2, 0.393f}, {1, 0.378f}, {0, 0.229f}},  // k 1, whole deals: mean 1.165 +- 0.020, n 1500; as a side suit 1.127 +- 0.020, n 1437; one suit alone 2.000
        {{2, 0.189f}, {1, 0.485f}, {0, 0.326f}},  // k 2, whole deals: mean 0.857 +- 0.020, n 1500; as a side suit 0.806 +- 0.019, n 1440; one suit alone 2.000; pooled with classes out of order, mean 0.864
        {{2, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 3, mean 2.000
        {{2, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 4, mean 2.000
    },
    {  // 23: K Q 10
        {{2, 0.312f}, {1, 0.597f}, {0, 0.091f}},  // k 0, whole deals: mean 1.220 +- 0.015, n 1500; as a side suit 1.209 +- 0.015, n 1477; one suit alone 1.387
        {{2, 0.351f}, {1, 0.445f}, {0, 0.204f}},  // k 1, whole deals: mean 1.147 +- 0.019, n 1500; as a side suit 1.130 +- 0.019, n 1473; one suit alone 1.666
        {{2, 0.195f}, {1, 0.473f}, {0, 0.332f}},  // k 2, whole deals: mean 0.867 +- 0.018, n 1500; as a side suit 0.859 +- 0.018, n 1490; one suit alone 1.789; pooled with classes out of order, mean 0.863
        {{2, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 3, mean 2.000
        {{2, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 4, mean 2.000
    },
    {  // 24: K Q x
        {{2, 0.063f}, {1, 0.837f}, {0, 0.100f}},  // k 0, whole deals: mean 0.963 +- 0.010, n 1500; as a side suit 0.961 +- 0.010, n 1496; one suit alone 1.077
        {{2, 0.341f}, {1, 0.461f}, {0, 0.198f}},  // k 1, whole deals: mean 1.143 +- 0.019, n 1500; as a side suit 1.138 +- 0.019, n 1487; one suit alone 1.542
        {{2, 0.195f}, {1, 0.473f}, {0, 0.332f}},  // k 2, whole deals: mean 0.866 +- 0.018, n 1500; as a side suit 0.858 +- 0.018, n 1490; one suit alone 1.789; pooled with classes out of order, mean 0.863
        {{2, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 3, mean 2.000
        {{2, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 4, mean 2.000
    },
    {  // 25: K J 10
        {{2, 0.029f}, {1, 0.594f}, {0, 0.377f}},  // k 0, whole deals: mean 0.652 +- 0.014, n 1500; as a side suit 0.647 +- 0.014, n 1492; one suit alone 1.054
        {{2, 0.039f}, {1, 0.461f}, {0, 0.500f}},  // k 1, whole deals: mean 0.540 +- 0.015, n 1500; as a side suit 0.537 +- 0.015, n 1494; one suit alone 1.124
        {{2, 0.159f}, {1, 0.446f}, {0, 0.395f}},  // k 2, whole deals: mean 0.764 +- 0.018, n 1500; as a side suit 0.761 +- 0.018, n 1494; one suit alone 1.526
        {{2, 0.526f}, {1, 0.474f}, {0, 0.000f}},  // k 3, mean 1.526
        {{2, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 4, mean 2.000
    },
    {  // 26: K J x
        {{2, 0.010f}, {1, 0.522f}, {0, 0.468f}},  // k 0, whole deals: mean 0.542 +- 0.013, n 1500; as a side suit 0.539 +- 0.013, n 1495; one suit alone 0.684
        {{2, 0.005f}, {1, 0.508f}, {0, 0.487f}},  // k 1, whole deals: mean 0.519 +- 0.013, n 1500; as a side suit 0.517 +- 0.013, n 1498; one suit alone 0.748
        {{2, 0.142f}, {1, 0.432f}, {0, 0.426f}},  // k 2, whole deals: mean 0.716 +- 0.018, n 1500; as a side suit 0.715 +- 0.018, n 1498; one suit alone 1.315
        {{2, 0.526f}, {1, 0.474f}, {0, 0.000f}},  // k 3, mean 1.526
        {{2, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 4, mean 2.000
    },
    {  // 27: K x x
        {{1, 0.315f}, {0, 0.685f}, {0, 0.000f}},  // k 0, whole deals: mean 0.315 +- 0.012, n 1500; as a side suit 0.315 +- 0.012, n 1500; one suit alone 0.386
        {{2, 0.003f}, {1, 0.441f}, {0, 0.556f}},  // k 1, whole deals: mean 0.447 +- 0.013, n 1500; as a side suit 0.446 +- 0.013, n 1497; one suit alone 0.666
        {{2, 0.109f}, {1, 0.423f}, {0, 0.468f}},  // k 2, whole deals: mean 0.641 +- 0.017, n 1500; as a side suit 0.638 +- 0.017, n 1494; one suit alone 1.052
        {{2, 0.526f}, {1, 0.474f}, {0, 0.000f}},  // k 3, mean 1.526
        {{2, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 4, mean 2.000
    },
    {  // 28: Q J 10
        {{1, 0.366f}, {0, 0.634f}, {0, 0.000f}},  // k 0, whole deals: mean 0.366 +- 0.012, n 1500; as a side suit 0.365 +- 0.012, n 1498; one suit alone 1.000
        {{2, 0.001f}, {1, 0.407f}, {0, 0.592f}},  // k 1, whole deals: mean 0.409 +- 0.013, n 1500; as a side suit 0.407 +- 0.013, n 1497; one suit alone 1.000
        {{2, 0.009f}, {1, 0.556f}, {0, 0.435f}},  // k 2, whole deals: mean 0.544 +- 0.013, n 1500; as a side suit 0.543 +- 0.013, n 1498; one suit alone 1.000; pooled with classes out of order, mean 0.574
        {{2, 0.526f}, {1, 0.474f}, {0, 0.000f}},  // k 3, mean 1.526
        {{2, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 4, mean 2.000
    },
    {  // 29: Q J x
        {{1, 0.177f}, {0, 0.823f}, {0, 0.000f}},  // k 0, whole deals: mean 0.177 +- 0.010, n 1500; as a side suit 0.177 +- 0.010, n 1500; one suit alone 0.312
        {{1, 0.377f}, {0, 0.623f}, {0, 0.000f}},  // k 1, whole deals: mean 0.377 +- 0.013, n 1500; as a side suit 0.377 +- 0.013, n 1499; one suit alone 0.748
        {{2, 0.009f}, {1, 0.548f}, {0, 0.443f}},  // k 2, whole deals: mean 0.589 +- 0.013, n 1500; as a side suit 0.589 +- 0.013, n 1500; one suit alone 0.789; pooled with classes out of order, mean 0.566
        {{2, 0.526f}, {1, 0.474f}, {0, 0.000f}},  // k 3, mean 1.526
        {{2, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 4, mean 2.000
    },
    {  // 30: Q x x
        {{1, 0.063f}, {0, 0.937f}, {0, 0.000f}},  // k 0, whole deals: mean 0.063 +- 0.006, n 1500; as a side suit 0.063 +- 0.006, n 1500; one suit alone 0.079
        {{1, 0.307f}, {0, 0.693f}, {0, 0.000f}},  // k 1, whole deals: mean 0.307 +- 0.012, n 1500; as a side suit 0.307 +- 0.012, n 1500; one suit alone 0.480
        {{2, 0.009f}, {1, 0.556f}, {0, 0.435f}},  // k 2, whole deals: mean 0.582 +- 0.013, n 1500; as a side suit 0.582 +- 0.013, n 1500; one suit alone 0.789; pooled with classes out of order, mean 0.574
        {{2, 0.526f}, {1, 0.474f}, {0, 0.000f}},  // k 3, mean 1.526
        {{2, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 4, mean 2.000
    },
    {  // 31: J 10 9
        {{1, 0.020f}, {0, 0.980f}, {0, 0.000f}},  // k 0, whole deals: mean 0.020 +- 0.004, n 1500; as a side suit 0.020 +- 0.004, n 1500; one suit alone 0.000
        {{1, 0.284f}, {0, 0.716f}, {0, 0.000f}},  // k 1, whole deals: mean 0.284 +- 0.012, n 1500; as a side suit 0.284 +- 0.012, n 1500; one suit alone 0.418
        {{2, 0.002f}, {1, 0.548f}, {0, 0.450f}},  // k 2, whole deals: mean 0.546 +- 0.013, n 1500; as a side suit 0.546 +- 0.013, n 1500; one suit alone 0.789; pooled with classes out of order, mean 0.551
        {{2, 0.526f}, {1, 0.474f}, {0, 0.000f}},  // k 3, mean 1.526
        {{2, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 4, mean 2.000
    },
    {  // 32: x x x
        {{1, 0.007f}, {0, 0.993f}, {0, 0.000f}},  // k 0, whole deals: mean 0.007 +- 0.002, n 1500; as a side suit 0.007 +- 0.002, n 1500; one suit alone 0.000
        {{1, 0.281f}, {0, 0.719f}, {0, 0.000f}},  // k 1, whole deals: mean 0.281 +- 0.012, n 1500; as a side suit 0.281 +- 0.012, n 1500; one suit alone 0.418
        {{2, 0.002f}, {1, 0.548f}, {0, 0.450f}},  // k 2, whole deals: mean 0.557 +- 0.013, n 1500; as a side suit 0.557 +- 0.013, n 1500; one suit alone 0.789; pooled with classes out of order, mean 0.551
        {{2, 0.526f}, {1, 0.474f}, {0, 0.000f}},  // k 3, mean 1.526
        {{2, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 4, mean 2.000
    },
    {  // 33: A K Q J
        {{4, 0.996f}, {3, 0.003f}, {2, 0.001f}},  // k 0, whole deals: mean 3.995 +- 0.002, n 1500; as a side suit 3.816 +- 0.074, n 38; one suit alone 4.000
        {{4, 0.991f}, {3, 0.007f}, {2, 0.002f}},  // k 1, whole deals: mean 3.990 +- 0.003, n 1500; as a side suit 3.605 +- 0.096, n 38; one suit alone 4.000
        {{4, 0.987f}, {3, 0.009f}, {2, 0.004f}},  // k 2, whole deals: mean 3.983 +- 0.004, n 1500; as a side suit 3.333 +- 0.118, n 39; one suit alone 4.000
        {{4, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 3, mean 4.000
        {{4, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 4, mean 4.000
    },
    {  // 34: A K Q x
        {{4, 0.981f}, {3, 0.017f}, {2, 0.002f}},  // k 0, whole deals: mean 3.979 +- 0.004, n 1500; as a side suit 3.769 +- 0.065, n 65; one suit alone 3.913
        {{4, 0.987f}, {3, 0.007f}, {2, 0.006f}},  // k 1, whole deals: mean 3.982 +- 0.005, n 1500; as a side suit 3.569 +- 0.108, n 58; one suit alone 4.000
        {{4, 0.985f}, {3, 0.010f}, {2, 0.005f}},  // k 2, whole deals: mean 3.981 +- 0.004, n 1500; as a side suit 3.479 +- 0.111, n 48; one suit alone 4.000
        {{4, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 3, mean 4.000
        {{4, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 4, mean 4.000
    },
    {  // 35: A K J 10
        {{4, 0.867f}, {3, 0.127f}, {2, 0.006f}},  // k 0, whole deals: mean 3.861 +- 0.009, n 1500; as a side suit 3.397 +- 0.078, n 78; one suit alone 3.542
        {{4, 0.937f}, {3, 0.058f}, {2, 0.005f}},  // k 1, whole deals: mean 3.933 +- 0.007, n 1500; as a side suit 3.670 +- 0.068, n 94; one suit alone 3.789
        {{4, 0.976f}, {3, 0.016f}, {2, 0.008f}},  // k 2, whole deals: mean 3.963 +- 0.007, n 1500; as a side suit 3.238 +- 0.119, n 63; one suit alone 4.000; pooled with classes out of order, mean 3.968
        {{4, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 3, mean 4.000
        {{4, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 4, mean 4.000
    },
    {  // 36: A K J x
        {{4, 0.853f}, {3, 0.133f}, {2, 0.014f}},  // k 0, whole deals: mean 3.839 +- 0.010, n 1500; as a side suit 3.308 +- 0.068, n 117; one suit alone 3.455
        {{4, 0.922f}, {3, 0.067f}, {2, 0.011f}},  // k 1, whole deals: mean 3.911 +- 0.009, n 1500; as a side suit 3.468 +- 0.078, n 111; one suit alone 3.789
        {{4, 0.976f}, {3, 0.016f}, {2, 0.008f}},  // k 2, whole deals: mean 3.973 +- 0.005, n 1500; as a side suit 3.567 +- 0.088, n 67; one suit alone 4.000; pooled with classes out of order, mean 3.968
        {{4, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 3, mean 4.000
        {{4, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 4, mean 4.000
    },
    {  // 37: A K 10 x
        {{4, 0.760f}, {3, 0.223f}, {2, 0.017f}},  // k 0, whole deals: mean 3.743 +- 0.012, n 1500; as a side suit 3.201 +- 0.054, n 154; one suit alone 3.331
        {{4, 0.897f}, {3, 0.094f}, {2, 0.009f}},  // k 1, whole deals: mean 3.889 +- 0.009, n 1500; as a side suit 3.569 +- 0.055, n 137; one suit alone 3.789
        {{4, 0.965f}, {3, 0.025f}, {2, 0.010f}},  // k 2, whole deals: mean 3.955 +- 0.007, n 1500; as a side suit 3.433 +- 0.085, n 90; one suit alone 4.000
        {{4, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 3, mean 4.000
        {{4, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 4, mean 4.000
    },
    {  // 38: A K x x
        {{4, 0.712f}, {3, 0.252f}, {2, 0.036f}},  // k 0, whole deals: mean 3.676 +- 0.014, n 1500; as a side suit 3.058 +- 0.059, n 171; one suit alone 3.331
        {{4, 0.886f}, {3, 0.106f}, {2, 0.008f}},  // k 1, whole deals: mean 3.878 +- 0.009, n 1500; as a side suit 3.504 +- 0.059, n 123; one suit alone 3.789
        {{4, 0.959f}, {3, 0.031f}, {2, 0.010f}},  // k 2, whole deals: mean 3.949 +- 0.007, n 1500; as a side suit 3.402 +- 0.074, n 107; one suit alone 4.000
        {{4, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 3, mean 4.000
        {{4, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 4, mean 4.000
    },
    {  // 39: A Q J x
        {{4, 0.411f}, {3, 0.518f}, {2, 0.071f}},  // k 0, whole deals: mean 3.339 +- 0.016, n 1500; as a side suit 2.679 +- 0.047, n 243; one suit alone 3.059
        {{4, 0.583f}, {3, 0.362f}, {2, 0.055f}},  // k 1, whole deals: mean 3.528 +- 0.016, n 1500; as a side suit 2.916 +- 0.062, n 226; one suit alone 3.263
        {{4, 0.717f}, {3, 0.225f}, {2, 0.058f}},  // k 2, whole deals: mean 3.659 +- 0.016, n 1500; as a side suit 3.009 +- 0.066, n 232; one suit alone 3.526
        {{4, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 3, mean 4.000
        {{4, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 4, mean 4.000
    },
    {  // 40: A Q 10 x
        {{3, 0.666f}, {2, 0.334f}, {0, 0.000f}},  // k 0, fixed; measured 3 0.666 / 2 0.276 / 1 0.058, mean 2.608
        {{4, 0.263f}, {3, 0.526f}, {1, 0.211f}},  // k 1, fixed; measured 4 0.263 / 3 0.526 / 2 0.211, mean 3.053
        {{4, 0.526f}, {3, 0.474f}, {0, 0.000f}},  // k 2, mean 3.526
        {{4, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 3, mean 4.000
        {{4, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 4, mean 4.000
    },
    {  // 41: A Q 9 x
        {{4, 0.293f}, {3, 0.376f}, {2, 0.331f}},  // k 0, whole deals: mean 2.962 +- 0.023, n 1500; as a side suit 2.121 +- 0.036, n 505; one suit alone 2.455
        {{4, 0.545f}, {3, 0.343f}, {2, 0.112f}},  // k 1, whole deals: mean 3.433 +- 0.019, n 1500; as a side suit 2.786 +- 0.060, n 271; one suit alone 3.052
        {{4, 0.733f}, {3, 0.196f}, {2, 0.071f}},  // k 2, whole deals: mean 3.661 +- 0.017, n 1500; as a side suit 2.973 +- 0.063, n 264; one suit alone 3.526
        {{4, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 3, mean 4.000
        {{4, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 4, mean 4.000
    },
    {  // 42: A Q x x
        {{4, 0.283f}, {3, 0.338f}, {2, 0.379f}},  // k 0, whole deals: mean 2.904 +- 0.024, n 1500; as a side suit 2.062 +- 0.034, n 550; one suit alone 2.455
        {{4, 0.509f}, {3, 0.361f}, {2, 0.130f}},  // k 1, whole deals: mean 3.379 +- 0.019, n 1500; as a side suit 2.744 +- 0.053, n 324; one suit alone 3.052
        {{4, 0.723f}, {3, 0.203f}, {2, 0.074f}},  // k 2, whole deals: mean 3.648 +- 0.017, n 1500; as a side suit 2.899 +- 0.061, n 267; one suit alone 3.526
        {{4, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 3, mean 4.000
        {{4, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 4, mean 4.000
    },
    {  // 43: A J 10 x
        {{4, 0.179f}, {3, 0.515f}, {2, 0.306f}},  // k 0, whole deals: mean 2.873 +- 0.021, n 1500; as a side suit 2.116 +- 0.039, n 449; one suit alone 2.608
        {{4, 0.296f}, {3, 0.505f}, {2, 0.199f}},  // k 1, whole deals: mean 3.097 +- 0.020, n 1500; as a side suit 2.414 +- 0.039, n 447; one suit alone 2.789
        {{4, 0.617f}, {3, 0.292f}, {2, 0.091f}},  // k 2, whole deals: mean 3.525 +- 0.018, n 1500; as a side suit 2.891 +- 0.059, n 303; one suit alone 3.526
        {{4, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 3, mean 4.000
        {{4, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 4, mean 4.000
    },
    {  // 44: A J 9 x
        {{4, 0.142f}, {3, 0.381f}, {2, 0.477f}},  // k 0, whole deals: mean 2.651 +- 0.022, n 1500; as a side suit 2.018 +- 0.031, n 607; one suit alone 2.331; pooled with classes out of order, mean 2.666
        {{4, 0.251f}, {3, 0.508f}, {2, 0.241f}},  // k 1, whole deals: mean 2.991 +- 0.020, n 1500; as a side suit 2.409 +- 0.035, n 528; one suit alone 2.789; pooled with classes out of order, mean 3.009
        {{4, 0.617f}, {3, 0.287f}, {2, 0.096f}},  // k 2, whole deals: mean 3.521 +- 0.018, n 1500; as a side suit 2.918 +- 0.056, n 317; one suit alone 3.526; pooled with classes out of order, mean 3.522
        {{4, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 3, mean 4.000
        {{4, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 4, mean 4.000
    },
    {  // 45: A J x x
        {{4, 0.142f}, {3, 0.381f}, {2, 0.477f}},  // k 0, whole deals: mean 2.680 +- 0.022, n 1500; as a side suit 2.069 +- 0.030, n 605; one suit alone 2.331; pooled with classes out of order, mean 2.666
        {{4, 0.251f}, {3, 0.508f}, {2, 0.241f}},  // k 1, whole deals: mean 3.027 +- 0.020, n 1500; as a side suit 2.414 +- 0.036, n 498; one suit alone 2.789; pooled with classes out of order, mean 3.009
        {{4, 0.617f}, {3, 0.287f}, {2, 0.096f}},  // k 2, whole deals: mean 3.523 +- 0.018, n 1500; as a side suit 2.954 +- 0.056, n 347; one suit alone 3.526; pooled with classes out of order, mean 3.522
        {{4, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 3, mean 4.000
        {{4, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 4, mean 4.000
    },
    {  // 46: A 10 x x
        {{3, 0.703f}, {2, 0.167f}, {1, 0.130f}},  // k 0, whole deals: mean 2.573 +- 0.022, n 1500; as a side suit 1.974 +- 0.031, n 625; one suit alone 2.331
        {{4, 0.234f}, {3, 0.500f}, {2, 0.266f}},  // k 1, whole deals: mean 2.968 +- 0.021, n 1500; as a side suit 2.349 +- 0.037, n 501; one suit alone 2.789
        {{4, 0.596f}, {3, 0.290f}, {2, 0.114f}},  // k 2, whole deals: mean 3.482 +- 0.019, n 1500; as a side suit 2.808 +- 0.055, n 359; one suit alone 3.526; pooled with classes out of order, mean 3.483
        {{4, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 3, mean 4.000
        {{4, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 4, mean 4.000
    },
    {  // 47: A x x x
        {{3, 0.670f}, {2, 0.194f}, {1, 0.136f}},  // k 0, whole deals: mean 2.534 +- 0.022, n 1500; as a side suit 2.029 +- 0.030, n 662; one suit alone 2.331
        {{4, 0.222f}, {3, 0.497f}, {2, 0.281f}},  // k 1, whole deals: mean 2.941 +- 0.021, n 1500; as a side suit 2.396 +- 0.033, n 561; one suit alone 2.789
        {{4, 0.596f}, {3, 0.290f}, {2, 0.114f}},  // k 2, whole deals: mean 3.483 +- 0.019, n 1500; as a side suit 2.900 +- 0.054, n 351; one suit alone 3.526; pooled with classes out of order, mean 3.483
        {{4, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 3, mean 4.000
        {{4, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 4, mean 4.000
    },
    {  // 48: K Q J 10
        {{3, 0.833f}, {2, 0.076f}, {1, 0.091f}},  // k 0, whole deals: mean 2.741 +- 0.019, n 1500; as a side suit 1.957 +- 0.049, n 414; one suit alone 3.000
        {{3, 0.778f}, {2, 0.089f}, {1, 0.133f}},  // k 1, whole deals: mean 2.631 +- 0.024, n 1500; as a side suit 1.536 +- 0.051, n 429; one suit alone 3.000; pooled with classes out of order, mean 2.646
        {{3, 0.852f}, {2, 0.064f}, {0, 0.084f}},  // k 2, whole deals: mean 2.673 +- 0.023, n 1500; as a side suit 1.681 +- 0.055, n 430; one suit alone 3.000; pooled with classes out of order, mean 2.683
        {{3, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 3, mean 3.000
        {{4, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 4, mean 4.000
    },
    {  // 49: K Q J x
        {{3, 0.765f}, {2, 0.103f}, {1, 0.132f}},  // k 0, whole deals: mean 2.634 +- 0.022, n 1500; as a side suit 1.922 +- 0.043, n 553; one suit alone 2.913
        {{3, 0.778f}, {2, 0.089f}, {1, 0.133f}},  // k 1, whole deals: mean 2.661 +- 0.023, n 1500; as a side suit 1.626 +- 0.051, n 423; one suit alone 3.000; pooled with classes out of order, mean 2.646
        {{3, 0.852f}, {2, 0.064f}, {0, 0.084f}},  // k 2, whole deals: mean 2.692 +- 0.023, n 1500; as a side suit 1.789 +- 0.056, n 435; one suit alone 3.000; pooled with classes out of order, mean 2.683
        {{3, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 3, mean 3.000
        {{4, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 4, mean 4.000
    },
    {  // 50: K Q 10 x
        {{3, 0.686f}, {2, 0.147f}, {1, 0.167f}},  // k 0, whole deals: mean 2.519 +- 0.023, n 1500; as a side suit 1.815 +- 0.041, n 593; one suit alone 2.608
        {{3, 0.605f}, {2, 0.156f}, {1, 0.239f}},  // k 1, whole deals: mean 2.365 +- 0.027, n 1500; as a side suit 1.514 +- 0.039, n 669; one suit alone 2.789
        {{3, 0.839f}, {2, 0.070f}, {0, 0.091f}},  // k 2, whole deals: mean 2.657 +- 0.024, n 1500; as a side suit 1.704 +- 0.054, n 453; one suit alone 3.000
        {{3, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 3, mean 3.000
        {{4, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 4, mean 4.000
    },
    {  // 51: K Q 9 x
        {{3, 0.558f}, {2, 0.176f}, {1, 0.266f}},  // k 0, whole deals: mean 2.269 +- 0.026, n 1500; as a side suit 1.689 +- 0.035, n 791; one suit alone 2.455; pooled with classes out of order, mean 2.292
        {{3, 0.583f}, {2, 0.114f}, {1, 0.303f}},  // k 1, whole deals: mean 2.281 +- 0.028, n 1500; as a side suit 1.447 +- 0.040, n 684; one suit alone 2.789
        {{3, 0.787f}, {2, 0.113f}, {0, 0.100f}},  // k 2, whole deals: mean 2.572 +- 0.025, n 1500; as a side suit 1.629 +- 0.051, n 496; one suit alone 3.000; pooled with classes out of order, mean 2.587
        {{3, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 3, mean 3.000
        {{4, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 4, mean 4.000
    },
    {  // 52: K Q x x
        {{3, 0.558f}, {2, 0.176f}, {1, 0.266f}},  // k 0, whole deals: mean 2.315 +- 0.025, n 1500; as a side suit 1.756 +- 0.038, n 743; one suit alone 2.455; pooled with classes out of order, mean 2.292
        {{3, 0.622f}, {2, 0.195f}, {0, 0.183f}},  // k 1, whole deals: mean 2.255 +- 0.029, n 1500; as a side suit 1.358 +- 0.040, n 684; one suit alone 2.789
        {{3, 0.787f}, {2, 0.113f}, {0, 0.100f}},  // k 2, whole deals: mean 2.602 +- 0.024, n 1500; as a side suit 1.755 +- 0.050, n 518; one suit alone 3.000; pooled with classes out of order, mean 2.587
        {{3, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 3, mean 3.000
        {{4, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 4, mean 4.000
    },
    {  // 53: K J 10 x
        {{3, 0.297f}, {2, 0.432f}, {0, 0.271f}},  // k 0, whole deals: mean 1.755 +- 0.029, n 1500; as a side suit 1.063 +- 0.031, n 837; one suit alone 2.066
        {{3, 0.437f}, {2, 0.340f}, {0, 0.223f}},  // k 1, whole deals: mean 1.991 +- 0.029, n 1500; as a side suit 1.286 +- 0.038, n 789; one suit alone 2.526
        {{3, 0.508f}, {2, 0.279f}, {0, 0.213f}},  // k 2, whole deals: mean 2.082 +- 0.030, n 1500; as a side suit 1.483 +- 0.039, n 867; one suit alone 2.526
        {{3, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 3, mean 3.000
        {{4, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 4, mean 4.000
    },
    {  // 54: K J 9 x
        {{2, 0.707f}, {1, 0.028f}, {0, 0.265f}},  // k 0, whole deals: mean 1.442 +- 0.028, n 1500; as a side suit 0.938 +- 0.026, n 1030; one suit alone 1.747
        {{3, 0.403f}, {2, 0.347f}, {0, 0.250f}},  // k 1, whole deals: mean 1.903 +- 0.030, n 1500; as a side suit 1.251 +- 0.035, n 862; one suit alone 2.315
        {{3, 0.499f}, {2, 0.278f}, {0, 0.223f}},  // k 2, whole deals: mean 2.039 +- 0.031, n 1500; as a side suit 1.415 +- 0.039, n 879; one suit alone 2.526; pooled with classes out of order, mean 2.052
        {{3, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 3, mean 3.000
        {{4, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 4, mean 4.000
    },
    {  // 55: K J x x
        {{2, 0.628f}, {1, 0.079f}, {0, 0.293f}},  // k 0, whole deals: mean 1.335 +- 0.027, n 1500; as a side suit 0.948 +- 0.025, n 1126; one suit alone 1.578
        {{3, 0.403f}, {2, 0.347f}, {0, 0.250f}},  // k 1, whole deals: mean 1.903 +- 0.029, n 1500; as a side suit 1.285 +- 0.036, n 850; one suit alone 2.315
        {{3, 0.499f}, {2, 0.278f}, {0, 0.223f}},  // k 2, whole deals: mean 2.065 +- 0.030, n 1500; as a side suit 1.473 +- 0.038, n 874; one suit alone 2.526; pooled with classes out of order, mean 2.052
        {{3, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 3, mean 3.000
        {{4, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 4, mean 4.000
    },
    {  // 56: K 10 x x
        {{2, 0.706f}, {1, 0.041f}, {0, 0.253f}},  // k 0, whole deals: mean 1.453 +- 0.027, n 1500; as a side suit 0.920 +- 0.027, n 951; one suit alone 1.649
        {{3, 0.325f}, {2, 0.431f}, {0, 0.244f}},  // k 1, whole deals: mean 1.836 +- 0.028, n 1500; as a side suit 1.222 +- 0.035, n 821; one suit alone 2.052
        {{3, 0.481f}, {2, 0.295f}, {0, 0.224f}},  // k 2, whole deals: mean 2.029 +- 0.031, n 1500; as a side suit 1.406 +- 0.040, n 852; one suit alone 2.526; pooled with classes out of order, mean 2.033
        {{3, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 3, mean 3.000
        {{4, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 4, mean 4.000
    },
    {  // 57: K x x x
        {{2, 0.496f}, {1, 0.165f}, {0, 0.339f}},  // k 0, whole deals: mean 1.157 +- 0.026, n 1500; as a side suit 0.793 +- 0.024, n 1121; one suit alone 1.455
        {{3, 0.285f}, {2, 0.440f}, {0, 0.275f}},  // k 1, whole deals: mean 1.736 +- 0.028, n 1500; as a side suit 1.134 +- 0.035, n 841; one suit alone 2.052
        {{3, 0.481f}, {2, 0.295f}, {0, 0.224f}},  // k 2, whole deals: mean 2.037 +- 0.030, n 1500; as a side suit 1.496 +- 0.038, n 900; one suit alone 2.526; pooled with classes out of order, mean 2.033
        {{3, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 3, mean 3.000
        {{4, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 4, mean 4.000
    },
    {  // 58: Q J 10 9
        {{2, 0.652f}, {1, 0.096f}, {0, 0.252f}},  // k 0, whole deals: mean 1.400 +- 0.025, n 1500; as a side suit 0.827 +- 0.027, n 880; one suit alone 2.000
        {{3, 0.143f}, {2, 0.582f}, {0, 0.275f}},  // k 1, whole deals: mean 1.589 +- 0.026, n 1500; as a side suit 1.008 +- 0.031, n 833; one suit alone 2.000; pooled with classes out of order, mean 1.593
        {{3, 0.385f}, {2, 0.385f}, {0, 0.230f}},  // k 2, whole deals: mean 1.872 +- 0.029, n 1500; as a side suit 1.357 +- 0.038, n 889; one suit alone 2.526; pooled with classes out of order, mean 1.926
        {{3, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 3, mean 3.000
        {{4, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 4, mean 4.000
    },
    {  // 59: Q J 10 x
        {{2, 0.602f}, {1, 0.161f}, {0, 0.237f}},  // k 0, whole deals: mean 1.366 +- 0.024, n 1500; as a side suit 0.914 +- 0.025, n 982; one suit alone 1.913
        {{3, 0.143f}, {2, 0.582f}, {0, 0.275f}},  // k 1, whole deals: mean 1.598 +- 0.025, n 1500; as a side suit 1.055 +- 0.031, n 857; one suit alone 2.000; pooled with classes out of order, mean 1.593
        {{3, 0.378f}, {2, 0.392f}, {0, 0.230f}},  // k 2, whole deals: mean 1.950 +- 0.028, n 1500; as a side suit 1.473 +- 0.038, n 878; one suit alone 2.526; pooled with classes out of order, mean 1.918
        {{3, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 3, mean 3.000
        {{4, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 4, mean 4.000
    },
    {  // 60: Q J x x
        {{2, 0.533f}, {1, 0.176f}, {0, 0.291f}},  // k 0, whole deals: mean 1.242 +- 0.025, n 1500; as a side suit 0.834 +- 0.025, n 1043; one suit alone 1.690
        {{2, 0.680f}, {1, 0.041f}, {0, 0.279f}},  // k 1, whole deals: mean 1.401 +- 0.026, n 1500; as a side suit 1.026 +- 0.027, n 1084; one suit alone 1.789
        {{3, 0.377f}, {2, 0.389f}, {0, 0.234f}},  // k 2, whole deals: mean 1.886 +- 0.029, n 1500; as a side suit 1.415 +- 0.037, n 931; one suit alone 2.526; pooled with classes out of order, mean 1.908
        {{3, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 3, mean 3.000
        {{4, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 4, mean 4.000
    },
    {  // 61: Q 10 x x
        {{2, 0.421f}, {1, 0.208f}, {0, 0.371f}},  // k 0, whole deals: mean 1.049 +- 0.025, n 1500; as a side suit 0.711 +- 0.023, n 1133; one suit alone 1.442
        {{2, 0.637f}, {1, 0.082f}, {0, 0.281f}},  // k 1, whole deals: mean 1.356 +- 0.026, n 1500; as a side suit 1.036 +- 0.027, n 1115; one suit alone 1.789
        {{3, 0.376f}, {2, 0.392f}, {0, 0.232f}},  // k 2, whole deals: mean 1.914 +- 0.029, n 1500; as a side suit 1.452 +- 0.037, n 933; one suit alone 2.526; pooled with classes out of order, mean 1.912
        {{3, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 3, mean 3.000
        {{4, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 4, mean 4.000
    },
    {  // 62: Q x x x
        {{2, 0.376f}, {1, 0.247f}, {0, 0.377f}},  // k 0, whole deals: mean 0.999 +- 0.024, n 1500; as a side suit 0.675 +- 0.022, n 1152; one suit alone 1.331
        {{2, 0.624f}, {1, 0.069f}, {0, 0.307f}},  // k 1, whole deals: mean 1.317 +- 0.026, n 1500; as a side suit 0.989 +- 0.027, n 1121; one suit alone 1.789
        {{3, 0.375f}, {2, 0.388f}, {0, 0.237f}},  // k 2, whole deals: mean 1.908 +- 0.029, n 1500; as a side suit 1.462 +- 0.038, n 937; one suit alone 2.526; pooled with classes out of order, mean 1.902
        {{3, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 3, mean 3.000
        {{4, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 4, mean 4.000
    },
    {  // 63: J 10 9 x
        {{2, 0.339f}, {1, 0.301f}, {0, 0.360f}},  // k 0, whole deals: mean 0.979 +- 0.023, n 1500; as a side suit 0.721 +- 0.022, n 1153; one suit alone 1.375
        {{2, 0.599f}, {1, 0.106f}, {0, 0.295f}},  // k 1, whole deals: mean 1.303 +- 0.025, n 1500; as a side suit 0.986 +- 0.027, n 1091; one suit alone 1.789
        {{3, 0.374f}, {2, 0.397f}, {0, 0.229f}},  // k 2, whole deals: mean 1.918 +- 0.028, n 1500; as a side suit 1.483 +- 0.038, n 922; one suit alone 2.526; pooled with classes out of order, mean 1.915
        {{3, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 3, mean 3.000
        {{4, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 4, mean 4.000
    },
    {  // 64: J 10 x x
        {{2, 0.333f}, {1, 0.304f}, {0, 0.363f}},  // k 0, whole deals: mean 0.971 +- 0.022, n 1500; as a side suit 0.718 +- 0.023, n 1148; one suit alone 1.331
        {{2, 0.587f}, {1, 0.111f}, {0, 0.302f}},  // k 1, whole deals: mean 1.273 +- 0.025, n 1500; as a side suit 0.981 +- 0.026, n 1114; one suit alone 1.789; pooled with classes out of order, mean 1.285
        {{3, 0.365f}, {2, 0.396f}, {0, 0.239f}},  // k 2, whole deals: mean 1.873 +- 0.029, n 1500; as a side suit 1.393 +- 0.038, n 903; one suit alone 2.526; pooled with classes out of order, mean 1.888
        {{3, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 3, mean 3.000
        {{4, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 4, mean 4.000
    },
    {  // 65: J x x x
        {{2, 0.341f}, {1, 0.279f}, {0, 0.380f}},  // k 0, whole deals: mean 0.961 +- 0.023, n 1500; as a side suit 0.717 +- 0.023, n 1179; one suit alone 1.331
        {{2, 0.587f}, {1, 0.111f}, {0, 0.302f}},  // k 1, whole deals: mean 1.297 +- 0.025, n 1500; as a side suit 0.972 +- 0.027, n 1086; one suit alone 1.789; pooled with classes out of order, mean 1.285
        {{3, 0.365f}, {2, 0.396f}, {0, 0.239f}},  // k 2, whole deals: mean 1.936 +- 0.029, n 1500; as a side suit 1.454 +- 0.039, n 896; one suit alone 2.526; pooled with classes out of order, mean 1.888
        {{3, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 3, mean 3.000
        {{4, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 4, mean 4.000
    },
    {  // 66: x x x x
        {{2, 0.327f}, {1, 0.276f}, {0, 0.397f}},  // k 0, whole deals: mean 0.931 +- 0.023, n 1500; as a side suit 0.661 +- 0.022, n 1146; one suit alone 1.331
        {{2, 0.567f}, {1, 0.122f}, {0, 0.311f}},  // k 1, whole deals: mean 1.257 +- 0.025, n 1500; as a side suit 0.953 +- 0.027, n 1109; one suit alone 1.789
        {{3, 0.365f}, {2, 0.396f}, {0, 0.239f}},  // k 2, whole deals: mean 1.889 +- 0.029, n 1500; as a side suit 1.451 +- 0.037, n 946; one suit alone 2.526; pooled with classes out of order, mean 1.888
        {{3, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 3, mean 3.000
        {{4, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 4, mean 4.000
    },
    {  // 67: A K Q x x
        {{5, 0.997f}, {4, 0.003f}, {0, 0.000f}},  // k 0, whole deals: mean 4.997 +- 0.001, n 1500; as a side suit 0.000 +- n/a, n 0; one suit alone 5.000
        {{5, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 1, whole deals: mean 5.000 +- 0.000, n 1500; as a side suit 5.000 +- n/a, n 1; one suit alone 5.000
        {{5, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 2, whole deals: mean 5.000 +- 0.000, n 1500; as a side suit 0.000 +- n/a, n 0; one suit alone 5.000
        {{5, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 3, mean 5.000
        {{5, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 4, mean 5.000
    },
    {  // 68: A K J x x
        {{5, 0.908f}, {4, 0.090f}, {3, 0.002f}},  // k 0, whole deals: mean 4.906 +- 0.008, n 1500; as a side suit 5.000 +- 0.000, n 4; one suit alone 4.789
        {{5, 0.992f}, {4, 0.008f}, {0, 0.000f}},  // k 1, whole deals: mean 4.992 +- 0.002, n 1500; as a side suit 5.000 +- n/a, n 1; one suit alone 5.000
        {{5, 0.997f}, {4, 0.003f}, {0, 0.000f}},  // k 2, whole deals: mean 4.997 +- 0.001, n 1500; as a side suit 0.000 +- n/a, n 0; one suit alone 5.000
        {{5, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 3, mean 5.000
        {{5, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 4, mean 5.000
    },
    {  // 69: A K x x x
        {{5, 0.865f}, {4, 0.133f}, {3, 0.002f}},  // k 0, whole deals: mean 4.863 +- 0.009, n 1500; as a side suit 5.000 +- 0.000, n 4; one suit alone 4.789
        {{5, 0.992f}, {4, 0.008f}, {0, 0.000f}},  // k 1, whole deals: mean 4.992 +- 0.002, n 1500; as a side suit 5.000 +- n/a, n 1; one suit alone 5.000
        {{5, 0.996f}, {4, 0.004f}, {0, 0.000f}},  // k 2, whole deals: mean 4.996 +- 0.002, n 1500; as a side suit 4.500 +- 0.289, n 4; one suit alone 5.000
        {{5, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 3, mean 5.000
        {{5, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 4, mean 5.000
    },
    {  // 70: A Q J x x
        {{5, 0.497f}, {4, 0.496f}, {3, 0.007f}},  // k 0, whole deals: mean 4.490 +- 0.013, n 1500; as a side suit 3.750 +- 0.479, n 4; one suit alone 4.263
        {{5, 0.726f}, {4, 0.274f}, {0, 0.000f}},  // k 1, whole deals: mean 4.726 +- 0.012, n 1500; as a side suit 4.500 +- 0.289, n 4; one suit alone 4.526
        {{5, 0.993f}, {4, 0.007f}, {0, 0.000f}},  // k 2, whole deals: mean 4.991 +- 0.002, n 1500; as a side suit 4.000 +- n/a, n 1; one suit alone 5.000; pooled with classes out of order, mean 4.993
        {{5, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 3, mean 5.000
        {{5, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 4, mean 5.000
    },
    {  // 71: A Q x x x
        {{5, 0.476f}, {4, 0.459f}, {3, 0.065f}},  // k 0, whole deals: mean 4.411 +- 0.016, n 1500; as a side suit 3.800 +- 0.200, n 5; one suit alone 4.052
        {{5, 0.697f}, {4, 0.300f}, {3, 0.003f}},  // k 1, whole deals: mean 4.695 +- 0.012, n 1500; as a side suit 4.800 +- 0.200, n 5; one suit alone 4.526
        {{5, 0.992f}, {4, 0.008f}, {0, 0.000f}},  // k 2, whole deals: mean 4.991 +- 0.002, n 1500; as a side suit 4.200 +- 0.200, n 5; one suit alone 5.000; pooled with classes out of order, mean 4.992
        {{5, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 3, mean 5.000
        {{5, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 4, mean 5.000
    },
    {  // 72: A J x x x
        {{5, 0.252f}, {4, 0.667f}, {3, 0.081f}},  // k 0, whole deals: mean 4.171 +- 0.014, n 1500; as a side suit 3.857 +- 0.143, n 7; one suit alone 3.789
        {{5, 0.600f}, {4, 0.397f}, {3, 0.003f}},  // k 1, whole deals: mean 4.597 +- 0.013, n 1500; as a side suit 4.333 +- 0.333, n 3; one suit alone 4.526
        {{5, 0.993f}, {4, 0.007f}, {0, 0.000f}},  // k 2, whole deals: mean 4.993 +- 0.002, n 1500; as a side suit 4.250 +- 0.250, n 4; one suit alone 5.000
        {{5, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 3, mean 5.000
        {{5, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 4, mean 5.000
    },
    {  // 73: A x x x x
        {{5, 0.226f}, {4, 0.661f}, {3, 0.113f}},  // k 0, whole deals: mean 4.113 +- 0.015, n 1500; as a side suit 3.600 +- 0.306, n 10; one suit alone 3.789
        {{5, 0.566f}, {4, 0.431f}, {3, 0.003f}},  // k 1, whole deals: mean 4.563 +- 0.013, n 1500; as a side suit 4.250 +- 0.164, n 8; one suit alone 4.526
        {{5, 0.992f}, {4, 0.008f}, {0, 0.000f}},  // k 2, whole deals: mean 4.995 +- 0.002, n 1500; as a side suit 4.667 +- 0.211, n 6; one suit alone 5.000; pooled with classes out of order, mean 4.992
        {{5, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 3, mean 5.000
        {{5, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 4, mean 5.000
    },
    {  // 74: K Q J x x
        {{5, 0.038f}, {4, 0.951f}, {3, 0.011f}},  // k 0, whole deals: mean 4.027 +- 0.006, n 1500; as a side suit 3.500 +- 0.167, n 10; one suit alone 4.000
        {{5, 0.051f}, {4, 0.946f}, {3, 0.003f}},  // k 1, whole deals: mean 4.049 +- 0.006, n 1500; as a side suit 3.750 +- 0.250, n 4; one suit alone 4.000
        {{5, 0.077f}, {4, 0.923f}, {0, 0.000f}},  // k 2, whole deals: mean 4.077 +- 0.007, n 1500; as a side suit 4.000 +- 0.000, n 5; one suit alone 4.000
        {{5, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 3, mean 5.000
        {{5, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 4, mean 5.000
    },
    {  // 75: K Q x x x
        {{5, 0.047f}, {4, 0.853f}, {3, 0.100f}},  // k 0, whole deals: mean 3.947 +- 0.010, n 1500; as a side suit 2.875 +- 0.295, n 8; one suit alone 3.789
        {{5, 0.055f}, {4, 0.938f}, {3, 0.007f}},  // k 1, whole deals: mean 4.049 +- 0.006, n 1500; as a side suit 3.571 +- 0.202, n 7; one suit alone 4.000
        {{5, 0.077f}, {4, 0.922f}, {2, 0.001f}},  // k 2, whole deals: mean 4.075 +- 0.007, n 1500; as a side suit 3.800 +- 0.200, n 5; one suit alone 4.000; pooled with classes out of order, mean 4.076
        {{5, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 3, mean 5.000
        {{5, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 4, mean 5.000
    },
    {  // 76: K x x x x
        {{5, 0.041f}, {4, 0.589f}, {3, 0.370f}},  // k 0, whole deals: mean 3.672 +- 0.015, n 1500; as a side suit 2.833 +- 0.271, n 12; one suit alone 3.390
        {{5, 0.061f}, {4, 0.659f}, {3, 0.280f}},  // k 1, whole deals: mean 3.781 +- 0.014, n 1500; as a side suit 3.312 +- 0.218, n 16; one suit alone 3.526
        {{5, 0.074f}, {4, 0.924f}, {3, 0.002f}},  // k 2, whole deals: mean 4.068 +- 0.007, n 1500; as a side suit 3.583 +- 0.149, n 12; one suit alone 4.000; pooled with classes out of order, mean 4.072
        {{5, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 3, mean 5.000
        {{5, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 4, mean 5.000
    },
    {  // 77: Q J x x x
        {{4, 0.317f}, {3, 0.657f}, {2, 0.026f}},  // k 0, whole deals: mean 3.291 +- 0.014, n 1500; as a side suit 2.614 +- 0.109, n 44; one suit alone 2.947
        {{5, 0.020f}, {4, 0.578f}, {3, 0.402f}},  // k 1, whole deals: mean 3.616 +- 0.014, n 1500; as a side suit 3.400 +- 0.141, n 25; one suit alone 3.526; pooled with classes out of order, mean 3.619
        {{5, 0.079f}, {4, 0.920f}, {1, 0.001f}},  // k 2, whole deals: mean 4.077 +- 0.007, n 1500; as a side suit 3.600 +- 0.306, n 10; one suit alone 4.000
        {{5, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 3, mean 5.000
        {{5, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 4, mean 5.000
    },
    {  // 78: x x x x x
        {{4, 0.253f}, {3, 0.653f}, {2, 0.094f}},  // k 0, whole deals: mean 3.159 +- 0.016, n 1500; as a side suit 2.676 +- 0.132, n 34; one suit alone 2.789
        {{5, 0.020f}, {4, 0.578f}, {3, 0.402f}},  // k 1, whole deals: mean 3.622 +- 0.014, n 1500; as a side suit 3.318 +- 0.153, n 22; one suit alone 3.526; pooled with classes out of order, mean 3.619
        {{5, 0.074f}, {4, 0.924f}, {3, 0.002f}},  // k 2, whole deals: mean 4.077 +- 0.007, n 1500; as a side suit 3.833 +- 0.167, n 12; one suit alone 4.000; pooled with classes out of order, mean 4.072
        {{5, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 3, mean 5.000
        {{5, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 4, mean 5.000
    },
    {  // 79: A K x x x x
        {{6, 0.999f}, {5, 0.001f}, {0, 0.000f}},  // k 0, whole deals: mean 5.999 +- 0.001, n 1500; as a side suit 0.000 +- n/a, n 0; one suit alone 6.000
        {{6, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 1, whole deals: mean 6.000 +- 0.000, n 1500; as a side suit 0.000 +- n/a, n 0; one suit alone 6.000
        {{6, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 2, whole deals: mean 6.000 +- 0.000, n 1500; as a side suit 0.000 +- n/a, n 0; one suit alone 6.000
        {{6, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 3, mean 6.000
        {{6, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 4, mean 6.000
    },
    {  // 80: A x x x x x
        {{6, 0.621f}, {5, 0.378f}, {4, 0.001f}},  // k 0, whole deals: mean 5.620 +- 0.013, n 1500; as a side suit 0.000 +- n/a, n 0; one suit alone 5.526
        {{6, 0.999f}, {5, 0.001f}, {0, 0.000f}},  // k 1, whole deals: mean 5.999 +- 0.001, n 1500; as a side suit 0.000 +- n/a, n 0; one suit alone 6.000
        {{6, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 2, whole deals: mean 6.000 +- 0.000, n 1500; as a side suit 0.000 +- n/a, n 0; one suit alone 6.000
        {{6, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 3, mean 6.000
        {{6, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 4, mean 6.000
    },
    {  // 81: K x x x x x
        {{6, 0.029f}, {5, 0.910f}, {4, 0.061f}},  // k 0, whole deals: mean 4.969 +- 0.008, n 1500; as a side suit 0.000 +- n/a, n 0; one suit alone 4.921
        {{6, 0.045f}, {5, 0.955f}, {0, 0.000f}},  // k 1, whole deals: mean 5.039 +- 0.005, n 1500; as a side suit 0.000 +- n/a, n 0; one suit alone 5.000; pooled with classes out of order, mean 5.045
        {{6, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 2, whole deals: mean 6.000 +- 0.000, n 1500; as a side suit 0.000 +- n/a, n 0; one suit alone 6.000
        {{6, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 3, mean 6.000
        {{6, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 4, mean 6.000
    },
    {  // 82: x x x x x x
        {{6, 0.005f}, {5, 0.529f}, {4, 0.466f}},  // k 0, whole deals: mean 4.539 +- 0.013, n 1500; as a side suit 0.000 +- n/a, n 0; one suit alone 4.526
        {{6, 0.045f}, {5, 0.955f}, {0, 0.000f}},  // k 1, whole deals: mean 5.051 +- 0.006, n 1500; as a side suit 0.000 +- n/a, n 0; one suit alone 5.000; pooled with classes out of order, mean 5.045
        {{6, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 2, whole deals: mean 6.000 +- 0.000, n 1500; as a side suit 0.000 +- n/a, n 0; one suit alone 6.000
        {{6, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 3, mean 6.000
        {{6, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 4, mean 6.000
    },
    {  // 83: A x x x x x x
        {{7, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 0, whole deals: mean 7.000 +- 0.000, n 1500; as a side suit 0.000 +- n/a, n 0; one suit alone 7.000
        {{7, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 1, whole deals: mean 7.000 +- 0.000, n 1500; as a side suit 0.000 +- n/a, n 0; one suit alone 7.000
        {{7, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 2, mean 7.000
        {{7, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 3, mean 7.000
        {{7, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 4, mean 7.000
    },
    {  // 84: x x x x x x x
        {{7, 0.027f}, {6, 0.973f}, {0, 0.000f}},  // k 0, whole deals: mean 6.027 +- 0.004, n 1500; as a side suit 0.000 +- n/a, n 0; one suit alone 6.000
        {{7, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 1, whole deals: mean 7.000 +- 0.000, n 1500; as a side suit 0.000 +- n/a, n 0; one suit alone 7.000
        {{7, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 2, mean 7.000
        {{7, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 3, mean 7.000
        {{7, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 4, mean 7.000
    },
    {  // 85: x x x x x x x x
        {{8, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 0, mean 8.000
        {{8, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 1, mean 8.000
        {{8, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 2, mean 8.000
        {{8, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 3, mean 8.000
        {{8, 1.000f}, {0, 0.000f}, {0, 0.000f}},  // k 4, mean 8.000
    },
};

constexpr tTrickOutcome NoTrumpClasses[NoTrumpClassCount][3][2] = {
    {  // 0: A
        {{1, 1.000f}, {0, 0.000f}},  // k 0, mean 1.000
        {{1, 1.000f}, {0, 0.000f}},  // k 1, mean 1.000
        {{1, 1.000f}, {0, 0.000f}},  // k 2, mean 1.000
    },
    {  // 1: x
        {{0, 1.000f}, {0, 0.000f}},  // k 0, mean 0.000
        {{0, 1.000f}, {0, 0.000f}},  // k 1, mean 0.000
        {{0, 1.000f}, {0, 0.000f}},  // k 2, mean 0.000
    },
    {  // 2: A K
        {{2, 1.000f}, {0, 0.000f}},  // k 0, mean 2.000
        {{2, 1.000f}, {0, 0.000f}},  // k 1, mean 2.000
        {{2, 1.000f}, {0, 0.000f}},  // k 2, mean 2.000
    },
    {  // 3: A x
        {{2, 0.004f}, {1, 0.996f}},  // k 0, mean 1.004
        {{2, 0.018f}, {1, 0.982f}},  // k 1, mean 1.018
        {{2, 0.062f}, {1, 0.938f}},  // k 2, mean 1.062
    },
    {  // 4: K x
        {{1, 0.639f}, {0, 0.361f}},  // k 0, mean 0.639
        {{1, 0.759f}, {0, 0.241f}},  // k 1, mean 0.759
        {{1, 0.863f}, {0, 0.137f}},  // k 2, mean 0.863
    },
    {  // 5: x x
        {{0, 1.000f}, {0, 0.000f}},  // k 0, mean 0.000
        {{0, 1.000f}, {0, 0.000f}},  // k 1, mean 0.000
        {{0, 1.000f}, {0, 0.000f}},  // k 2, mean 0.000
    },
    {  // 6: A K Q
        {{3, 1.000f}, {0, 0.000f}},  // k 0, mean 3.000
        {{3, 1.000f}, {0, 0.000f}},  // k 1, mean 3.000
        {{3, 1.000f}, {0, 0.000f}},  // k 2, mean 3.000
    },
    {  // 7: A K x
        {{3, 0.080f}, {2, 0.920f}},  // k 0, mean 2.080
        {{3, 0.467f}, {2, 0.533f}},  // k 1, mean 2.467
        {{3, 0.789f}, {2, 0.211f}},  // k 2, mean 2.789
    },
    {  // 8: A Q x
        {{2, 0.065f}, {1, 0.935f}},  // k 0, mean 1.065
        {{2, 0.173f}, {1, 0.827f}},  // k 1, mean 1.173
        {{3, 0.263f}, {1, 0.737f}},  // k 2, mean 1.526
    },
    {  // 9: A x x
        {{1, 1.000f}, {0, 0.000f}},  // k 0, mean 1.000
        {{1, 1.000f}, {0, 0.000f}},  // k 1, mean 1.000
        {{1, 1.000f}, {0, 0.000f}},  // k 2, mean 1.000
    },
    {  // 10: K Q x
        {{2, 0.737f}, {1, 0.263f}},  // k 0, mean 1.737
        {{2, 0.551f}, {1, 0.449f}},  // k 1, mean 1.551
        {{2, 0.211f}, {1, 0.789f}},  // k 2, mean 1.211
    },
    {  // 11: K x x
        {{2, 0.056f}, {1, 0.944f}},  // k 0, mean 1.056
        {{2, 0.143f}, {1, 0.857f}},  // k 1, mean 1.143
        {{2, 0.011f}, {1, 0.989f}},  // k 2, mean 1.011
    },
    {  // 12: x x x
        {{1, 0.349f}, {0, 0.651f}},  // k 0, mean 0.349
        {{1, 0.367f}, {0, 0.633f}},  // k 1, mean 0.367
        {{1, 0.175f}, {0, 0.825f}},  // k 2, mean 0.175
    },
    {  // 13: A K Q x
        {{4, 0.931f}, {3, 0.069f}},  // k 0, mean 3.931
        {{4, 1.000f}, {0, 0.000f}},  // k 1, mean 4.000
        {{4, 1.000f}, {0, 0.000f}},  // k 2, mean 4.000
    },
    {  // 14: A K x x
        {{4, 0.467f}, {2, 0.533f}},  // k 0, mean 2.935
        {{4, 0.789f}, {2, 0.211f}},  // k 1, mean 3.579
        {{4, 1.000f}, {0, 0.000f}},  // k 2, mean 4.000
    },
    {  // 15: A Q x x
        {{2, 0.223f}, {1, 0.777f}},  // k 0, mean 1.223
        {{4, 0.263f}, {1, 0.737f}},  // k 1, mean 1.789
        {{4, 0.526f}, {1, 0.474f}},  // k 2, mean 2.579
    },
    {  // 16: A x x x
        {{1, 1.000f}, {0, 0.000f}},  // k 0, mean 1.000
        {{1, 1.000f}, {0, 0.000f}},  // k 1, mean 1.000
        {{4, 0.526f}, {1, 0.474f}},  // k 2, mean 2.579
    },
    {  // 17: K Q J x
        {{2, 0.669f}, {1, 0.331f}},  // k 0, mean 1.669
        {{2, 0.211f}, {1, 0.789f}},  // k 1, mean 1.211
        {{1, 0.474f}, {0, 0.526f}},  // k 2, mean 0.474
    },
    {  // 18: K Q x x
        {{2, 0.603f}, {1, 0.397f}},  // k 0, mean 1.603
        {{2, 0.211f}, {1, 0.789f}},  // k 1, mean 1.211
        {{1, 0.474f}, {0, 0.526f}},  // k 2, mean 0.474
    },
    {  // 19: K x x x
        {{2, 0.213f}, {1, 0.787f}},  // k 0, mean 1.213
        {{2, 0.011f}, {1, 0.989f}},  // k 1, mean 1.011
        {{1, 0.474f}, {0, 0.526f}},  // k 2, mean 0.474
    },
    {  // 20: x x x x
        {{1, 0.443f}, {0, 0.557f}},  // k 0, mean 0.443
        {{1, 0.175f}, {0, 0.825f}},  // k 1, mean 0.175
        {{0, 1.000f}, {0, 0.000f}},  // k 2, mean 0.000
    },
    {  // 21: A K Q x x
        {{5, 1.000f}, {0, 0.000f}},  // k 0, mean 5.000
        {{5, 1.000f}, {0, 0.000f}},  // k 1, mean 5.000
        {{5, 1.000f}, {0, 0.000f}},  // k 2, mean 5.000
    },
    {  // 22: A K x x x
        {{5, 0.789f}, {2, 0.211f}},  // k 0, mean 4.368
        {{5, 1.000f}, {0, 0.000f}},  // k 1, mean 5.000
        {{5, 1.000f}, {0, 0.000f}},  // k 2, mean 5.000
    },
    {  // 23: A x x x x
        {{5, 0.175f}, {1, 0.825f}},  // k 0, mean 1.702
        {{5, 0.526f}, {1, 0.474f}},  // k 1, mean 3.105
        {{5, 1.000f}, {0, 0.000f}},  // k 2, mean 5.000
    },
    {  // 24: K Q x x x
        {{2, 0.211f}, {1, 0.789f}},  // k 0, mean 1.211
        {{1, 0.474f}, {0, 0.526f}},  // k 1, mean 0.474
        {{0, 1.000f}, {0, 0.000f}},  // k 2, mean 0.000
    },
    {  // 25: x x x x x
        {{1, 0.555f}, {0, 0.445f}},  // k 0, mean 0.555
        {{1, 0.237f}, {0, 0.763f}},  // k 1, mean 0.237
        {{0, 1.000f}, {0, 0.000f}},  // k 2, mean 0.000
    },
    {  // 26: A K x x x x
        {{6, 1.000f}, {0, 0.000f}},  // k 0, mean 6.000
        {{6, 1.000f}, {0, 0.000f}},  // k 1, mean 6.000
        {{6, 1.000f}, {0, 0.000f}},  // k 2, mean 6.000
    },
    {  // 27: A x x x x x
        {{6, 0.526f}, {1, 0.474f}},  // k 0, mean 3.632
        {{6, 1.000f}, {0, 0.000f}},  // k 1, mean 6.000
        {{6, 1.000f}, {0, 0.000f}},  // k 2, mean 6.000
    },
    {  // 28: x x x x x x
        {{1, 0.406f}, {0, 0.594f}},  // k 0, mean 0.406
        {{0, 1.000f}, {0, 0.000f}},  // k 1, mean 0.000
        {{6, 1.000f}, {0, 0.000f}},  // k 2, mean 6.000
    },
    {  // 29: A x x x x x x
        {{7, 1.000f}, {0, 0.000f}},  // k 0, mean 7.000
        {{7, 1.000f}, {0, 0.000f}},  // k 1, mean 7.000
        {{7, 1.000f}, {0, 0.000f}},  // k 2, mean 7.000
    },
    {  // 30: x x x x x x x
        {{0, 1.000f}, {0, 0.000f}},  // k 0, mean 0.000
        {{7, 1.000f}, {0, 0.000f}},  // k 1, mean 7.000
        {{7, 1.000f}, {0, 0.000f}},  // k 2, mean 7.000
    },
    {  // 31: x x x x x x x x
        {{8, 1.000f}, {0, 0.000f}},  // k 0, mean 8.000
        {{8, 1.000f}, {0, 0.000f}},  // k 1, mean 8.000
        {{8, 1.000f}, {0, 0.000f}},  // k 2, mean 8.000
    },
};

// [class][k][o] read as [k][o][class]; the class slots past the used ones stay empty.
template <std::size_t Slots, std::size_t Classes, std::size_t Ks, std::size_t Os>
constexpr auto ByCardsKnownOut(const tTrickOutcome (&classes)[Classes][Ks][Os]) {
  std::array<std::array<std::array<tTrickOutcome, Slots>, Os>, Ks> table{};
  for (std::size_t c = 0; c < Classes; ++c)
    for (std::size_t k = 0; k < Ks; ++k)
      for (std::size_t o = 0; o < Os; ++o) table[k][o][c] = classes[c][k][o];
  return table;
}

}  // namespace

// The tables in the order the program reads them.
constinit const std::array<std::array<float, HoldingValueRowCount>, 3> HoldingValues = [] {
  std::array<std::array<float, HoldingValueRowCount>, 3> values{};
  for (int r = 0; r < HoldingValueRowCount; ++r)
    for (int c = 0; c < 3; ++c) values[c][r] = ValueRows[r][c];
  return values;
}();

constinit const std::array<std::array<std::array<tTrickOutcome, 101>, 3>, 5> TrumpTrickTable =
    ByCardsKnownOut<101>(TrumpClasses);
constinit const std::array<std::array<std::array<tTrickOutcome, 41>, 2>, 3> NoTrumpTrickTable =
    ByCardsKnownOut<41>(NoTrumpClasses);

// [class]: the defenders' ruffs, and the share of deals that reach them
constinit const std::array<tTrickOutcome, RuffCountClassCount> RuffClassTable = {{
    {0, 1.000f},  // 0: A K Q J
    {0, 1.000f},  // 1: A K Q x
    {1, 0.507f},  // 2: A K J x
    {1, 0.557f},  // 3: A K x x
    {1, 0.601f},  // 4: A Q J x
    {1, 0.664f},  // 5: A Q x x
    {1, 0.564f},  // 6: A J x x
    {1, 0.593f},  // 7: A 10 x x
    {1, 0.591f},  // 8: A x x x
    {0, 1.000f},  // 9: K Q J 10
    {1, 0.519f},  // 10: K Q J x
    {0, 1.000f},  // 11: K Q x x
    {1, 0.583f},  // 12: K J 10 x
    {1, 0.500f},  // 13: K J x x
    {1, 0.714f},  // 14: K 10 x x
    {0, 1.000f},  // 15: K x x x
    {0, 1.000f},  // 16: Q J 10 x
    {1, 0.600f},  // 17: Q J x x
    {0, 1.000f},  // 18: Q 10 x x
    {0, 1.000f},  // 19: Q x x x
    {0, 1.000f},  // 20: J 10 9 x
    {1, 1.000f},  // 21: J 10 x x
    {0, 1.000f},  // 22: J x x x
    {0, 1.000f},  // 23: 10 9 x x
    {0, 1.000f},  // 24: 10 x x x
    {0, 1.000f},  // 25: 9 x x x
    {0, 1.000f},  // 26: x x x x
    {0, 1.000f},  // 27: A K Q x x
    {0, 1.000f},  // 28: A K x x x
    {0, 1.000f},  // 29: A Q x x x
    {0, 1.000f},  // 30: A x x x x
    {0, 1.000f},  // 31: K Q x x x
    {0, 1.000f},  // 32: K J x x x
    {0, 1.000f},  // 33: K x x x x
    {0, 1.000f},  // 34: Q J x x x
    {1, 0.533f},  // 35: Q x x x x
    {0, 1.000f},  // 36: x x x x x
    {0, 1.000f},  // 37: A K x x x x
    {0, 1.000f},  // 38: A x x x x x
    {0, 1.000f},  // 39: x x x x x x
    {0, 1.000f},  // 40: x x x x x x x
    {0, 1.000f},  // 41: x x x x x x x x
}};

// [cards of the suit in the discard][class]: probability of the ruff, the declarer's tricks in the
// suit then
constinit const std::array<std::array<tRuffValue, RuffValueClassCount>, 3> RuffValueTable = {{
    {{  // 0 in the discard
        {0.034f, {{{2, 0.028f}, {1, 0.498f}, {0, 0.474f}}}},  // 0 first ruff: K Q
        {0.086f, {{{1, 0.613f}, {0, 0.387f}, {0, 0.000f}}}},  // 1 first ruff: K x
        {0.092f, {{{0, 1.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 2 first ruff: x x
        {0.188f, {{{2, 0.793f}, {1, 0.188f}, {0, 0.019f}}}},  // 3 first ruff: A K Q
        {0.296f, {{{2, 0.879f}, {1, 0.111f}, {0, 0.010f}}}},  // 4 first ruff: A K x
        {0.233f, {{{2, 0.203f}, {1, 0.789f}, {0, 0.008f}}}},  // 5 first ruff: A Q x
        {0.333f, {{{2, 0.003f}, {1, 0.992f}, {0, 0.005f}}}},  // 6 first ruff: A x x
        {0.278f, {{{1, 0.817f}, {0, 0.183f}, {0, 0.000f}}}},  // 7 first ruff: K Q J
        {0.329f, {{{1, 0.854f}, {0, 0.146f}, {0, 0.000f}}}},  // 8 first ruff: K Q x
        {0.235f, {{{1, 0.271f}, {0, 0.729f}, {0, 0.000f}}}},  // 9 first ruff: K J x
        {0.262f, {{{1, 0.298f}, {0, 0.702f}, {0, 0.000f}}}},  // 10 first ruff: K 10 x
        {0.269f, {{{1, 0.143f}, {0, 0.857f}, {0, 0.000f}}}},  // 11 first ruff: K x x
        {0.514f, {{{1, 0.011f}, {0, 0.989f}, {0, 0.000f}}}},  // 12 first ruff: Q J 10
        {0.394f, {{{1, 0.027f}, {0, 0.973f}, {0, 0.000f}}}},  // 13 first ruff: Q J x
        {0.398f, {{{0, 1.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 14 first ruff: Q 10 x
        {0.312f, {{{0, 1.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 15 first ruff: Q x x
        {0.342f, {{{0, 1.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 16 first ruff: J 10 x
        {0.300f, {{{0, 1.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 17 first ruff: J x x
        {0.331f, {{{0, 1.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 18 first ruff: x x x
        {0.164f, {{{3, 0.797f}, {2, 0.146f}, {1, 0.057f}}}},  // 19 first ruff: A K Q x
        {0.293f, {{{3, 0.743f}, {2, 0.220f}, {1, 0.037f}}}},  // 20 first ruff: A K J x
        {0.335f, {{{3, 0.707f}, {2, 0.251f}, {1, 0.042f}}}},  // 21 first ruff: A K x x
        {0.333f, {{{3, 0.095f}, {2, 0.623f}, {1, 0.282f}}}},  // 22 first ruff: A Q J x
        {0.505f, {{{3, 0.113f}, {2, 0.552f}, {1, 0.335f}}}},  // 23 first ruff: A Q x x
        {0.496f, {{{3, 0.016f}, {2, 0.600f}, {1, 0.384f}}}},  // 24 first ruff: A J x x
        {0.556f, {{{3, 0.011f}, {2, 0.611f}, {1, 0.378f}}}},  // 25 first ruff: A 10 x x
        {0.569f, {{{2, 0.611f}, {1, 0.389f}, {0, 0.000f}}}},  // 26 first ruff: A x x x
        {0.556f, {{{2, 0.535f}, {1, 0.379f}, {0, 0.086f}}}},  // 27 first ruff: K Q J x
        {0.556f, {{{2, 0.440f}, {1, 0.464f}, {0, 0.096f}}}},  // 28 first ruff: K Q 10 x
        {0.484f, {{{2, 0.494f}, {1, 0.411f}, {0, 0.095f}}}},  // 29 first ruff: K Q x x
        {0.538f, {{{2, 0.212f}, {1, 0.463f}, {0, 0.325f}}}},  // 30 first ruff: K J 10 x
        {0.484f, {{{2, 0.214f}, {1, 0.506f}, {0, 0.280f}}}},  // 31 first ruff: K J x x
        {0.507f, {{{2, 0.136f}, {1, 0.500f}, {0, 0.364f}}}},  // 32 first ruff: K 10 x x
        {0.506f, {{{2, 0.100f}, {1, 0.700f}, {0, 0.200f}}}},  // 33 first ruff: K x x x
        {0.511f, {{{2, 0.011f}, {1, 0.640f}, {0, 0.349f}}}},  // 34 first ruff: Q J 10 x
        {0.464f, {{{2, 0.007f}, {1, 0.590f}, {0, 0.403f}}}},  // 35 first ruff: Q J x x
        {0.542f, {{{2, 0.016f}, {1, 0.625f}, {0, 0.359f}}}},  // 36 first ruff: Q 10 x x
        {0.431f, {{{1, 0.500f}, {0, 0.500f}, {0, 0.000f}}}},  // 37 first ruff: Q 9 x x
        {0.528f, {{{1, 0.677f}, {0, 0.323f}, {0, 0.000f}}}},  // 38 first ruff: J 10 9 x
        {0.312f, {{{1, 0.533f}, {0, 0.467f}, {0, 0.000f}}}},  // 39 first ruff: J 10 x x
        {0.447f, {{{1, 0.941f}, {0, 0.059f}, {0, 0.000f}}}},  // 40 first ruff: J 9 x x
        {0.441f, {{{1, 0.667f}, {0, 0.333f}, {0, 0.000f}}}},  // 41 first ruff: 10 9 x x
        {0.000f, {{{0, 0.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 42 first ruff: x x x x
        {0.059f, {{{4, 1.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 43 first ruff: A K Q x x
        {0.137f, {{{4, 1.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 44 first ruff: A K x x x
        {0.337f, {{{4, 0.636f}, {3, 0.303f}, {2, 0.061f}}}},  // 45 first ruff: A Q x x x
        {0.485f, {{{4, 0.438f}, {3, 0.500f}, {2, 0.062f}}}},  // 46 first ruff: A x x x x
        {0.606f, {{{3, 0.866f}, {2, 0.124f}, {1, 0.010f}}}},  // 47 first ruff: K Q x x x
        {0.594f, {{{3, 0.526f}, {2, 0.342f}, {0, 0.132f}}}},  // 48 first ruff: K J x x x
        {0.826f, {{{3, 0.421f}, {2, 0.316f}, {0, 0.263f}}}},  // 49 first ruff: K x x x x
        {0.727f, {{{3, 0.446f}, {2, 0.402f}, {0, 0.152f}}}},  // 50 first ruff: Q J x x x
        {0.786f, {{{3, 0.409f}, {2, 0.455f}, {0, 0.136f}}}},  // 51 first ruff: Q x x x x
        {0.692f, {{{3, 0.444f}, {2, 0.389f}, {1, 0.167f}}}},  // 52 first ruff: J x x x x
        {0.000f, {{{0, 0.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 53 first ruff: x x x x x
        {0.002f, {{{1, 0.111f}, {0, 0.889f}, {0, 0.000f}}}},  // 54 second ruff: x x
        {0.029f, {{{1, 0.891f}, {0, 0.109f}, {0, 0.000f}}}},  // 55 second ruff: A K x
        {0.031f, {{{1, 0.970f}, {0, 0.030f}, {0, 0.000f}}}},  // 56 second ruff: A x x
        {0.048f, {{{1, 0.117f}, {0, 0.883f}, {0, 0.000f}}}},  // 57 second ruff: K Q x
        {0.027f, {{{0, 1.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 58 second ruff: K x x
        {0.033f, {{{0, 1.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 59 second ruff: Q J x
        {0.031f, {{{0, 1.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 60 second ruff: Q x x
        {0.025f, {{{0, 1.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 61 second ruff: J x x
        {0.057f, {{{0, 1.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 62 second ruff: x x x
        {0.034f, {{{2, 0.724f}, {1, 0.255f}, {0, 0.021f}}}},  // 63 second ruff: A K x x
        {0.142f, {{{2, 0.398f}, {1, 0.592f}, {0, 0.010f}}}},  // 64 second ruff: A Q x x
        {0.184f, {{{3, 0.014f}, {2, 0.315f}, {1, 0.671f}}}},  // 65 second ruff: A x x x
        {0.207f, {{{2, 0.068f}, {1, 0.744f}, {0, 0.188f}}}},  // 66 second ruff: K Q x x
        {0.193f, {{{2, 0.040f}, {1, 0.381f}, {0, 0.579f}}}},  // 67 second ruff: K J x x
        {0.187f, {{{2, 0.023f}, {1, 0.379f}, {0, 0.598f}}}},  // 68 second ruff: K x x x
        {0.215f, {{{2, 0.061f}, {1, 0.412f}, {0, 0.527f}}}},  // 69 second ruff: Q J x x
        {0.216f, {{{2, 0.103f}, {1, 0.382f}, {0, 0.515f}}}},  // 70 second ruff: Q x x x
        {0.173f, {{{2, 0.088f}, {1, 0.441f}, {0, 0.471f}}}},  // 71 second ruff: J 10 x x
        {0.132f, {{{1, 0.800f}, {0, 0.200f}, {0, 0.000f}}}},  // 72 second ruff: J x x x
        {0.059f, {{{1, 0.500f}, {0, 0.500f}, {0, 0.000f}}}},  // 73 second ruff: x x x x
        {0.000f, {{{0, 0.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 74 third ruff: x x
        {0.001f, {{{0, 1.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 75 third ruff: x x x
        {0.012f, {{{1, 0.931f}, {0, 0.069f}, {0, 0.000f}}}},  // 76 third ruff: A x x x
        {0.025f, {{{1, 0.108f}, {0, 0.892f}, {0, 0.000f}}}},  // 77 third ruff: K x x x
        {0.015f, {{{1, 0.313f}, {0, 0.687f}, {0, 0.000f}}}},  // 78 third ruff: Q x x x
        {0.021f, {{{1, 0.600f}, {0, 0.400f}, {0, 0.000f}}}},  // 79 third ruff: J x x x
        {0.000f, {{{0, 0.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 80 third ruff: x x x x
    }},
    {{  // 1 in the discard
        {0.050f, {{{2, 0.002f}, {1, 0.533f}, {0, 0.465f}}}},  // 0 first ruff: K Q
        {0.161f, {{{1, 0.568f}, {0, 0.432f}, {0, 0.000f}}}},  // 1 first ruff: K x
        {0.041f, {{{0, 1.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 2 first ruff: x x
        {0.160f, {{{2, 0.846f}, {1, 0.154f}, {0, 0.000f}}}},  // 3 first ruff: A K Q
        {0.402f, {{{2, 0.814f}, {1, 0.163f}, {0, 0.023f}}}},  // 4 first ruff: A K x
        {0.361f, {{{2, 0.119f}, {1, 0.881f}, {0, 0.000f}}}},  // 5 first ruff: A Q x
        {0.426f, {{{2, 0.025f}, {1, 0.958f}, {0, 0.017f}}}},  // 6 first ruff: A x x
        {0.481f, {{{1, 0.828f}, {0, 0.172f}, {0, 0.000f}}}},  // 7 first ruff: K Q J
        {0.367f, {{{1, 0.788f}, {0, 0.212f}, {0, 0.000f}}}},  // 8 first ruff: K Q x
        {0.291f, {{{1, 0.250f}, {0, 0.750f}, {0, 0.000f}}}},  // 9 first ruff: K J x
        {0.323f, {{{1, 0.286f}, {0, 0.714f}, {0, 0.000f}}}},  // 10 first ruff: K 10 x
        {0.455f, {{{1, 0.100f}, {0, 0.900f}, {0, 0.000f}}}},  // 11 first ruff: K x x
        {0.373f, {{{1, 0.053f}, {0, 0.947f}, {0, 0.000f}}}},  // 12 first ruff: Q J 10
        {0.358f, {{{0, 1.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 13 first ruff: Q J x
        {0.346f, {{{1, 0.056f}, {0, 0.944f}, {0, 0.000f}}}},  // 14 first ruff: Q 10 x
        {0.292f, {{{0, 1.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 15 first ruff: Q x x
        {0.388f, {{{0, 1.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 16 first ruff: J 10 x
        {0.273f, {{{0, 1.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 17 first ruff: J x x
        {0.625f, {{{0, 1.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 18 first ruff: x x x
        {0.143f, {{{3, 1.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 19 first ruff: A K Q x
        {0.053f, {{{3, 1.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 20 first ruff: A K J x
        {0.125f, {{{3, 1.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 21 first ruff: A K x x
        {0.360f, {{{3, 0.778f}, {2, 0.222f}, {0, 0.000f}}}},  // 22 first ruff: A Q J x
        {0.368f, {{{3, 0.714f}, {2, 0.286f}, {0, 0.000f}}}},  // 23 first ruff: A Q x x
        {0.462f, {{{3, 0.500f}, {2, 0.500f}, {0, 0.000f}}}},  // 24 first ruff: A J x x
        {0.333f, {{{3, 0.500f}, {1, 0.500f}, {0, 0.000f}}}},  // 25 first ruff: A 10 x x
        {0.000f, {{{0, 0.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 26 first ruff: A x x x
        {0.486f, {{{2, 0.941f}, {1, 0.059f}, {0, 0.000f}}}},  // 27 first ruff: K Q J x
        {0.550f, {{{2, 0.909f}, {1, 0.091f}, {0, 0.000f}}}},  // 28 first ruff: K Q 10 x
        {0.800f, {{{2, 1.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 29 first ruff: K Q x x
        {0.263f, {{{2, 1.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 30 first ruff: K J 10 x
        {0.833f, {{{2, 0.600f}, {1, 0.400f}, {0, 0.000f}}}},  // 31 first ruff: K J x x
        {0.333f, {{{1, 1.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 32 first ruff: K 10 x x
        {0.000f, {{{0, 0.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 33 first ruff: K x x x
        {0.421f, {{{2, 0.875f}, {0, 0.125f}, {0, 0.000f}}}},  // 34 first ruff: Q J 10 x
        {0.500f, {{{2, 0.500f}, {1, 0.500f}, {0, 0.000f}}}},  // 35 first ruff: Q J x x
        {0.200f, {{{0, 1.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 36 first ruff: Q 10 x x
        {0.000f, {{{0, 0.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 37 first ruff: Q 9 x x
        {0.444f, {{{2, 0.500f}, {1, 0.250f}, {0, 0.250f}}}},  // 38 first ruff: J 10 9 x
        {0.000f, {{{0, 0.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 39 first ruff: J 10 x x
        {0.000f, {{{0, 0.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 40 first ruff: J 9 x x
        {0.000f, {{{0, 0.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 41 first ruff: 10 9 x x
        {0.000f, {{{0, 0.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 42 first ruff: x x x x
        {0.000f, {{{0, 0.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 43 first ruff: A K Q x x
        {0.000f, {{{0, 0.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 44 first ruff: A K x x x
        {0.000f, {{{0, 0.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 45 first ruff: A Q x x x
        {0.000f, {{{0, 0.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 46 first ruff: A x x x x
        {0.000f, {{{0, 0.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 47 first ruff: K Q x x x
        {0.000f, {{{0, 0.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 48 first ruff: K J x x x
        {0.000f, {{{0, 0.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 49 first ruff: K x x x x
        {0.000f, {{{0, 0.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 50 first ruff: Q J x x x
        {0.000f, {{{0, 0.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 51 first ruff: Q x x x x
        {0.000f, {{{0, 0.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 52 first ruff: J x x x x
        {0.000f, {{{0, 0.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 53 first ruff: x x x x x
        {0.004f, {{{1, 0.075f}, {0, 0.925f}, {0, 0.000f}}}},  // 54 second ruff: x x
        {0.051f, {{{1, 0.867f}, {0, 0.133f}, {0, 0.000f}}}},  // 55 second ruff: A K x
        {0.078f, {{{1, 0.955f}, {0, 0.045f}, {0, 0.000f}}}},  // 56 second ruff: A x x
        {0.080f, {{{1, 0.160f}, {0, 0.840f}, {0, 0.000f}}}},  // 57 second ruff: K Q x
        {0.056f, {{{0, 1.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 58 second ruff: K x x
        {0.087f, {{{0, 1.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 59 second ruff: Q J x
        {0.053f, {{{0, 1.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 60 second ruff: Q x x
        {0.050f, {{{0, 1.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 61 second ruff: J x x
        {0.125f, {{{0, 1.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 62 second ruff: x x x
        {0.000f, {{{0, 0.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 63 second ruff: A K x x
        {0.023f, {{{2, 1.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 64 second ruff: A Q x x
        {0.158f, {{{2, 1.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 65 second ruff: A x x x
        {0.017f, {{{1, 1.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 66 second ruff: K Q x x
        {0.080f, {{{1, 1.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 67 second ruff: K J x x
        {0.333f, {{{1, 1.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 68 second ruff: K x x x
        {0.043f, {{{0, 1.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 69 second ruff: Q J x x
        {0.200f, {{{0, 1.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 70 second ruff: Q x x x
        {0.222f, {{{1, 0.500f}, {0, 0.500f}, {0, 0.000f}}}},  // 71 second ruff: J 10 x x
        {0.000f, {{{0, 0.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 72 second ruff: J x x x
        {0.000f, {{{0, 0.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 73 second ruff: x x x x
        {0.000f, {{{0, 0.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 74 third ruff: x x
        {0.001f, {{{0, 1.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 75 third ruff: x x x
        {0.000f, {{{0, 0.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 76 third ruff: A x x x
        {0.011f, {{{1, 1.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 77 third ruff: K x x x
        {0.000f, {{{0, 0.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 78 third ruff: Q x x x
        {0.000f, {{{0, 0.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 79 third ruff: J x x x
        {0.000f, {{{0, 0.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 80 third ruff: x x x x
    }},
    {{  // 2 in the discard
        {0.055f, {{{1, 0.310f}, {0, 0.690f}, {0, 0.000f}}}},  // 0 first ruff: K Q
        {0.394f, {{{1, 0.558f}, {0, 0.442f}, {0, 0.000f}}}},  // 1 first ruff: K x
        {0.051f, {{{0, 1.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 2 first ruff: x x
        {0.000f, {{{0, 0.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 3 first ruff: A K Q
        {0.000f, {{{0, 0.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 4 first ruff: A K x
        {0.250f, {{{2, 1.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 5 first ruff: A Q x
        {0.143f, {{{2, 1.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 6 first ruff: A x x
        {0.571f, {{{1, 1.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 7 first ruff: K Q J
        {0.500f, {{{1, 1.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 8 first ruff: K Q x
        {0.200f, {{{0, 1.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 9 first ruff: K J x
        {0.000f, {{{0, 0.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 10 first ruff: K 10 x
        {0.000f, {{{0, 0.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 11 first ruff: K x x
        {0.000f, {{{0, 0.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 12 first ruff: Q J 10
        {0.000f, {{{0, 0.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 13 first ruff: Q J x
        {0.000f, {{{0, 0.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 14 first ruff: Q 10 x
        {0.000f, {{{0, 0.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 15 first ruff: Q x x
        {0.000f, {{{0, 0.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 16 first ruff: J 10 x
        {0.000f, {{{0, 0.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 17 first ruff: J x x
        {0.000f, {{{0, 0.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 18 first ruff: x x x
        {0.000f, {{{0, 0.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 19 first ruff: A K Q x
        {0.000f, {{{0, 0.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 20 first ruff: A K J x
        {0.000f, {{{0, 0.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 21 first ruff: A K x x
        {0.000f, {{{0, 0.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 22 first ruff: A Q J x
        {0.000f, {{{0, 0.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 23 first ruff: A Q x x
        {0.000f, {{{0, 0.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 24 first ruff: A J x x
        {0.000f, {{{0, 0.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 25 first ruff: A 10 x x
        {0.000f, {{{0, 0.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 26 first ruff: A x x x
        {0.000f, {{{0, 0.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 27 first ruff: K Q J x
        {0.000f, {{{0, 0.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 28 first ruff: K Q 10 x
        {0.000f, {{{0, 0.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 29 first ruff: K Q x x
        {0.000f, {{{0, 0.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 30 first ruff: K J 10 x
        {0.000f, {{{0, 0.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 31 first ruff: K J x x
        {0.000f, {{{0, 0.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 32 first ruff: K 10 x x
        {0.000f, {{{0, 0.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 33 first ruff: K x x x
        {0.000f, {{{0, 0.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 34 first ruff: Q J 10 x
        {0.000f, {{{0, 0.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 35 first ruff: Q J x x
        {0.000f, {{{0, 0.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 36 first ruff: Q 10 x x
        {0.000f, {{{0, 0.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 37 first ruff: Q 9 x x
        {0.000f, {{{0, 0.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 38 first ruff: J 10 9 x
        {0.000f, {{{0, 0.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 39 first ruff: J 10 x x
        {0.000f, {{{0, 0.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 40 first ruff: J 9 x x
        {0.000f, {{{0, 0.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 41 first ruff: 10 9 x x
        {0.000f, {{{0, 0.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 42 first ruff: x x x x
        {0.000f, {{{0, 0.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 43 first ruff: A K Q x x
        {0.000f, {{{0, 0.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 44 first ruff: A K x x x
        {0.000f, {{{0, 0.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 45 first ruff: A Q x x x
        {0.000f, {{{0, 0.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 46 first ruff: A x x x x
        {0.000f, {{{0, 0.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 47 first ruff: K Q x x x
        {0.000f, {{{0, 0.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 48 first ruff: K J x x x
        {0.000f, {{{0, 0.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 49 first ruff: K x x x x
        {0.000f, {{{0, 0.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 50 first ruff: Q J x x x
        {0.000f, {{{0, 0.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 51 first ruff: Q x x x x
        {0.000f, {{{0, 0.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 52 first ruff: J x x x x
        {0.000f, {{{0, 0.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 53 first ruff: x x x x x
        {0.003f, {{{0, 1.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 54 second ruff: x x
        {0.000f, {{{0, 0.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 55 second ruff: A K x
        {0.000f, {{{0, 0.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 56 second ruff: A x x
        {0.000f, {{{0, 0.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 57 second ruff: K Q x
        {0.000f, {{{0, 0.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 58 second ruff: K x x
        {0.000f, {{{0, 0.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 59 second ruff: Q J x
        {0.000f, {{{0, 0.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 60 second ruff: Q x x
        {0.000f, {{{0, 0.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 61 second ruff: J x x
        {0.000f, {{{0, 0.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 62 second ruff: x x x
        {0.000f, {{{0, 0.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 63 second ruff: A K x x
        {0.000f, {{{0, 0.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 64 second ruff: A Q x x
        {0.000f, {{{0, 0.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 65 second ruff: A x x x
        {0.000f, {{{0, 0.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 66 second ruff: K Q x x
        {0.000f, {{{0, 0.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 67 second ruff: K J x x
        {0.000f, {{{0, 0.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 68 second ruff: K x x x
        {0.000f, {{{0, 0.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 69 second ruff: Q J x x
        {0.000f, {{{0, 0.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 70 second ruff: Q x x x
        {0.000f, {{{0, 0.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 71 second ruff: J 10 x x
        {0.000f, {{{0, 0.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 72 second ruff: J x x x
        {0.000f, {{{0, 0.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 73 second ruff: x x x x
        {0.000f, {{{0, 0.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 74 third ruff: x x
        {0.000f, {{{0, 0.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 75 third ruff: x x x
        {0.000f, {{{0, 0.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 76 third ruff: A x x x
        {0.000f, {{{0, 0.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 77 third ruff: K x x x
        {0.000f, {{{0, 0.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 78 third ruff: Q x x x
        {0.000f, {{{0, 0.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 79 third ruff: J x x x
        {0.000f, {{{0, 0.000f}, {0, 0.000f}, {0, 0.000f}}}},  // 80 third ruff: x x x x
    }},
}};

// [suit contract, no trump][the declarer, the defender, his partner leading][level 6..10]: a defender's
// tricks beyond his whisting values, by the declarer's level
constinit const tWhistLevelTable WhistLevelTable = {{
    {{
        {0.38f, -0.02f, -0.30f, -0.61f, -0.98f},  // suit contracts, the declarer leading
        {0.49f, 0.04f, -0.30f, -0.61f, -0.44f},  // suit contracts, the defender leading
        {0.53f, 0.08f, -0.25f, -0.59f, -0.66f},  // suit contracts, his partner leading
    }},
    {{
        {0.26f, -0.15f, -0.45f, -0.76f, -1.56f},  // no trump, the declarer leading
        {0.33f, 0.23f, -0.01f, -0.52f, -1.48f},  // no trump, the defender leading
        {0.41f, 0.18f, -0.02f, -0.46f, -1.41f},  // no trump, his partner leading
    }},
}};
