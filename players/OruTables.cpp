#include "players/OruTables.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <initializer_list>

namespace {

using tStarts = std::array<std::array<std::uint16_t, 8>, HoldingGroupCount>;

constexpr tStarts Starts = {{
    {0, 8, 36, 92, 162, 174, 179, 181},
    {182, 190, 218, 274, 344, 359, 365, 367},
    {368, 376, 384, 398, 408, 413, 416, 418},
    {419, 421, 425, 433, 443, 447, 449, 451},
    {452, 454, 457, 461, 466, 467, 468, 469},
    {470, 472, 475, 479, 484, 488, 491, 493},
    {494, 501, 528, 578, 580, 581, 582, 583},
    {584, 589, 589, 589, 589, 589, 589, 589},
    {597, 599, 603, 613, 621, 628, 632, 634},
    {635, 639, 646, 668, 702, 714, 718, 720},
    {721, 723, 727, 734, 742, 747, 750, 752},
    {753, 753, 753, 753, 780, 790, 793, 794},
    {795, 795, 798, 814, 838, 838, 838, 838},
    {849, 849, 850, 858, 858, 858, 858, 858},
    {869, 869, 870, 871, 871, 871, 871, 871},
}};

constexpr int GroupEnd(int group) {
  return group + 1 < HoldingGroupCount ? Starts[group + 1][0] : HoldingRowCount;
}

constexpr bool Ascending(int group) {
  return group == hgAllPass || group == hgGusarikAllPass || group == hgMisere;
}

// Ranks are given as written: 7 8 9 10 J Q K A = 0..7, so a pattern reads like the holding.
enum : std::uint8_t { r7, r8, r9, r10, rJ, rQ, rK, rA };
// Any card: in a descending group a place needs at least rX = 0, in an ascending one at most rA.
constexpr std::uint8_t rX = r7;

// Builds the rows in order and checks every group's start rows on the way; a mistake fails the
// build.
struct tRowBuilder {
  std::array<tHoldingPattern, HoldingRowCount> Rows{};
  int Count = 0;

  // The rows that follow serve the lengths first..last of the group.
  constexpr void Begin(int group, int first, int last = 0) {
    for (int length = first; length <= (last ? last : first); ++length)
      if (Starts[group][length - 1] != Count) throw "a group's rows do not begin at its start row";
  }
  constexpr void Add(std::initializer_list<int> ranks) {
    int k = 0;
    for (int rank : ranks) Rows[Count][k++] = std::uint8_t(rank);
    ++Count;
  }
  // Every holding of the length, in the order that makes the first match exact: ascending ranks in
  // increasing order, or descending ranks in decreasing order, these only with the highest card at
  // least lowestTop.
  constexpr void AddEvery(int length, bool ascending, int lowestTop = r7) {
    std::array<tHoldingPattern, 70> all{};
    int n = 0;
    for (int suit = 1; suit < 256; ++suit) {
      if (std::popcount(unsigned(suit)) != length) continue;
      tHoldingPattern& p = all[n++];
      int k = 0;
      for (int rank = 0; rank < 8; ++rank)
        if (suit >> rank & 1) p[k++] = std::uint8_t(rank);
      if (!ascending) std::reverse(p.begin(), p.begin() + length);
    }
    std::sort(all.begin(), all.begin() + n);
    if (!ascending) std::reverse(all.begin(), all.begin() + n);
    for (int i = 0; i < n; ++i)
      if (ascending || all[i][0] >= lowestTop) Rows[Count++] = all[i];
  }
  constexpr void End(int group) {
    if (Count != GroupEnd(group)) throw "a group's rows do not end where the next group begins";
  }
};

constexpr std::array<tHoldingPattern, HoldingRowCount> BuildRows() {
  tRowBuilder b;

  // All-pass, ascending. Lengths 1..4 list every holding, so the match is exact. Longer suits bound
  // their lowest cards, the lowest first, and leave the rest free (A): the low cards decide how
  // often the holder can play under the others, and a row with tighter bounds comes first. A suit
  // that no bound catches (lowest card the 10 or higher, or the 9 for six cards) takes the last row,
  // the highest holding of its length, which every holding matches.
  for (int length = 1; length <= 4; ++length) {
    b.Begin(hgAllPass, length);
    b.AddEvery(length, true);
  }
  b.Begin(hgAllPass, 5);
  b.Add({r7, r8, r9, r10, rA});  // the four lowest
  b.Add({r7, r8, r9, rJ, rA});
  b.Add({r7, r8, r9, rA, rA});  // the three lowest
  b.Add({r7, r8, r10, rJ, rA});
  b.Add({r7, r8, r10, rA, rA});
  b.Add({r7, r8, rA, rA, rA});  // 7 and 8
  b.Add({r7, r9, r10, rA, rA});
  b.Add({r7, r9, rA, rA, rA});
  b.Add({r7, rA, rA, rA, rA});  // the seven
  b.Add({r8, r9, r10, rA, rA});
  b.Add({r8, rA, rA, rA, rA});  // lowest the eight
  b.Add({r10, rJ, rQ, rK, rA});
  b.Begin(hgAllPass, 6);
  b.Add({r7, r8, r9, r10, rA, rA});
  b.Add({r7, r8, r9, rA, rA, rA});
  b.Add({r7, r8, rA, rA, rA, rA});
  b.Add({r7, rA, rA, rA, rA, rA});
  b.Add({r9, r10, rJ, rQ, rK, rA});
  b.Begin(hgAllPass, 7);
  b.Add({r7, r8, rA, rA, rA, rA, rA});  // the missing card lies above the eight
  b.Add({r8, r9, r10, rJ, rQ, rK, rA});
  b.Begin(hgAllPass, 8);
  b.Add({r7, r8, r9, r10, rJ, rQ, rK, rA});
  b.End(hgAllPass);

  // "Гусарик" all-pass, the same scheme. With one opponent at the table a single low card matters
  // more, so five-card suits tell the seven and the nine from higher lowest cards, and six-card suits
  // the eight.
  for (int length = 1; length <= 4; ++length) {
    b.Begin(hgGusarikAllPass, length);
    b.AddEvery(length, true);
  }
  b.Begin(hgGusarikAllPass, 5);
  b.Add({r7, r8, r9, r10, rJ});  // the five lowest
  b.Add({r7, r8, r9, r10, rA});
  b.Add({r7, r8, r9, rJ, rA});
  b.Add({r7, r8, r9, rA, rA});
  b.Add({r7, r8, r10, rJ, rA});
  b.Add({r7, r8, r10, rA, rA});
  b.Add({r7, r8, rA, rA, rA});
  b.Add({r7, r9, r10, rA, rA});
  b.Add({r7, r9, rA, rA, rA});
  b.Add({r7, r10, rA, rA, rA});
  b.Add({r7, rA, rA, rA, rA});
  b.Add({r8, r9, r10, rA, rA});
  b.Add({r8, rA, rA, rA, rA});
  b.Add({r9, rA, rA, rA, rA});
  b.Add({r10, rJ, rQ, rK, rA});
  b.Begin(hgGusarikAllPass, 6);
  b.Add({r7, r8, r9, r10, rA, rA});
  b.Add({r7, r8, r9, rA, rA, rA});
  b.Add({r7, r8, rA, rA, rA, rA});
  b.Add({r7, rA, rA, rA, rA, rA});
  b.Add({r8, rA, rA, rA, rA, rA});
  b.Add({r9, r10, rJ, rQ, rK, rA});
  b.Begin(hgGusarikAllPass, 7);
  b.Add({r7, r8, rA, rA, rA, rA, rA});
  b.Add({r8, r9, r10, rJ, rQ, rK, rA});
  b.Begin(hgGusarikAllPass, 8);
  b.Add({r7, r8, r9, r10, rJ, rQ, rK, rA});
  b.End(hgGusarikAllPass);

  // Misère, ascending. The declarer loses tricks when the defenders can lead under his cards, so the
  // rows bound the lowest cards again: singletons exactly, two cards by the seven, the eight and the
  // gap above them, three and four cards by the run of low cards they start with and then by the
  // top card, which a defender's higher card may still cover once the low cards are led (7 9 K
  // beside 7 9 A, 7 9 J K beside 7 9 K A, where nothing covers the ace), five by the seven and the
  // card above it (7 10 x x x falls to a lead of the eight and then the nine, 7 9 x x x does not).
  // Three and four cards without the seven, beyond a misère, share few rows.
  b.Begin(hgMisere, 1);
  b.AddEvery(1, true);
  b.Begin(hgMisere, 2);
  b.Add({r7, r8});
  b.Add({r7, r9});
  b.Add({r7, r10});
  b.Add({r7, rA});
  b.Add({r8, r9});
  b.Add({r8, rA});
  b.Add({r9, rA});
  b.Add({rK, rA});
  b.Begin(hgMisere, 3);
  b.Add({r7, r8, r9});
  b.Add({r7, r8, r10});
  b.Add({r7, r8, rJ});
  b.Add({r7, r8, rK});
  b.Add({r7, r8, rA});
  b.Add({r7, r9, r10});
  b.Add({r7, r9, rJ});
  b.Add({r7, r9, rK});
  b.Add({r7, r9, rA});
  b.Add({r7, r10, rA});
  b.Add({r7, rA, rA});
  b.Add({r8, r9, r10});
  b.Add({r8, rA, rA});
  b.Add({rQ, rK, rA});
  b.Begin(hgMisere, 4);
  b.Add({r7, r8, r9, rA});
  b.Add({r7, r8, r10, rA});
  b.Add({r7, r8, rJ, rK});
  b.Add({r7, r8, rA, rA});
  b.Add({r7, r9, r10, rA});
  b.Add({r7, r9, rJ, rK});
  b.Add({r7, r9, rA, rA});
  b.Add({r7, rA, rA, rA});
  b.Add({r8, rA, rA, rA});
  b.Add({rJ, rQ, rK, rA});
  b.Begin(hgMisere, 5);
  b.Add({r7, r8, r9, rA, rA});
  b.Add({r7, r8, rA, rA, rA});
  b.Add({r7, r9, rA, rA, rA});
  b.Add({r7, rA, rA, rA, rA});
  b.Add({r10, rJ, rQ, rK, rA});
  b.Begin(hgMisere, 6);
  b.Add({r7, r8, rA, rA, rA, rA});
  b.Add({r7, rA, rA, rA, rA, rA});
  b.Add({r9, r10, rJ, rQ, rK, rA});
  b.Begin(hgMisere, 7);
  b.Add({r7, rA, rA, rA, rA, rA, rA});
  b.Add({r8, r9, r10, rJ, rQ, rK, rA});
  b.Begin(hgMisere, 8);
  b.Add({r7, r8, r9, r10, rJ, rQ, rK, rA});
  b.End(hgMisere);

  // Whisting, descending: a defender's tricks come from his top cards, so the rows name the honours
  // from the top, the strongest combination first, and end every length with the catch-all of
  // zeros. Side suits: the ace, the king and the queen with the cards that guard them.
  b.Begin(hgWhistSide, 1);
  b.Add({rA});
  b.Add({rX});
  b.Begin(hgWhistSide, 2);
  b.Add({rA, rK});
  b.Add({rA, rX});
  b.Add({rK, rX});
  b.Add({rX, rX});
  b.Begin(hgWhistSide, 3);
  b.Add({rA, rK, rQ});
  b.Add({rA, rK, rX});
  b.Add({rA, rQ, rX});
  b.Add({rA, rX, rX});
  b.Add({rK, rQ, rX});
  b.Add({rK, rX, rX});
  b.Add({rQ, rJ, rX});
  b.Add({rX, rX, rX});
  b.Begin(hgWhistSide, 4);
  b.Add({rA, rK, rQ, rX});
  b.Add({rA, rK, rX, rX});
  b.Add({rA, rQ, rX, rX});
  b.Add({rA, rX, rX, rX});
  b.Add({rK, rQ, rJ, rX});
  b.Add({rK, rQ, rX, rX});
  b.Add({rK, rX, rX, rX});
  b.Add({rQ, rJ, rX, rX});
  b.Add({rQ, rX, rX, rX});
  b.Add({rX, rX, rX, rX});
  b.Begin(hgWhistSide, 5);  // long side suits: the declarer ruffs early, only the top counts
  b.Add({rA, rK, rX, rX, rX});
  b.Add({rA, rX, rX, rX, rX});
  b.Add({rK, rX, rX, rX, rX});
  b.Add({rX, rX, rX, rX, rX});
  b.Begin(hgWhistSide, 6);
  b.Add({rA, rX, rX, rX, rX, rX});
  b.Add({rX, rX, rX, rX, rX, rX});
  b.Begin(hgWhistSide, 7);
  b.Add({rA, rX, rX, rX, rX, rX, rX});
  b.Add({rX, rX, rX, rX, rX, rX, rX});
  b.Begin(hgWhistSide, 8);
  b.Add({rX, rX, rX, rX, rX, rX, rX, rX});
  b.End(hgWhistSide);

  // The trump suit: the top trump and, from three cards on, the length that guards it.
  b.Begin(hgWhistTrump, 1);
  b.Add({rA});
  b.Add({rX});
  b.Begin(hgWhistTrump, 2);
  b.Add({rA, rX});
  b.Add({rK, rX});
  b.Add({rX, rX});
  b.Begin(hgWhistTrump, 3);
  b.Add({rA, rX, rX});
  b.Add({rK, rX, rX});
  b.Add({rQ, rX, rX});
  b.Add({rX, rX, rX});
  b.Begin(hgWhistTrump, 4);
  b.Add({rA, rK, rX, rX});
  b.Add({rA, rX, rX, rX});
  b.Add({rK, rX, rX, rX});
  b.Add({rQ, rX, rX, rX});
  b.Add({rX, rX, rX, rX});
  for (int length = 5; length <= 8; ++length) {  // as many trumps as the declarer: tricks by length
    b.Begin(hgWhistTrump, length);
    b.Add({});
  }
  b.End(hgWhistTrump);

  // Against no trump long suits run once the declarer's stoppers are gone, so the rows keep the
  // top honours up to seven cards.
  b.Begin(hgWhistNoTrump, 1);
  b.Add({rA});
  b.Add({rX});
  b.Begin(hgWhistNoTrump, 2);
  b.Add({rA, rX});
  b.Add({rK, rX});
  b.Add({rX, rX});
  b.Begin(hgWhistNoTrump, 3);
  b.Add({rA, rK, rX});
  b.Add({rA, rX, rX});
  b.Add({rK, rX, rX});
  b.Add({rX, rX, rX});
  b.Begin(hgWhistNoTrump, 4);
  b.Add({rA, rK, rX, rX});
  b.Add({rA, rX, rX, rX});
  b.Add({rK, rQ, rX, rX});
  b.Add({rK, rX, rX, rX});
  b.Add({rX, rX, rX, rX});
  b.Begin(hgWhistNoTrump, 5);
  b.Add({rA, rK, rX, rX, rX});
  b.Add({rA, rX, rX, rX, rX});
  b.Add({rK, rX, rX, rX, rX});
  b.Add({rX, rX, rX, rX, rX});
  b.Begin(hgWhistNoTrump, 6);
  b.Add({rA, rK, rX, rX, rX, rX});
  b.Add({rA, rX, rX, rX, rX, rX});
  b.Add({rX, rX, rX, rX, rX, rX});
  b.Begin(hgWhistNoTrump, 7);
  b.Add({rA, rX, rX, rX, rX, rX, rX});
  b.Add({rX, rX, rX, rX, rX, rX, rX});
  b.Begin(hgWhistNoTrump, 8);
  b.Add({});
  b.End(hgWhistNoTrump);

  // All-pass play, descending: the suit whose highest card to throw. Short suits decide almost
  // card by card, so lengths 1..3 list every holding whose highest card is at least the 9, the 10
  // or the queen; below that the highest card is one of few low ones and the rows merge. Four cards
  // and more tell only whether the ace is among them.
  b.Begin(hgPasPlay, 1);
  b.AddEvery(1, false, r9);
  b.Add({rX});  // the 8 or the 7
  b.Begin(hgPasPlay, 2);
  b.AddEvery(2, false, r10);
  b.Add({r9, rX});  // 9-8, 9-7
  b.Add({rX, rX});  // 8-7
  b.Begin(hgPasPlay, 3);
  b.AddEvery(3, false, rQ);
  b.Add({rJ, r10, rX});
  b.Add({rJ, r9, rX});
  b.Add({rJ, r8, rX});
  b.Add({rX, rX, rX});  // headed by the 10
  b.Begin(hgPasPlay, 4);
  b.Add({rA, rX, rX, rX});
  b.Add({rX, rX, rX, rX});
  for (int length = 5; length <= 8; ++length) {
    b.Begin(hgPasPlay, length);
    b.Add({});
  }
  b.End(hgPasPlay);

  // The widow card's suit in the second trick, its ranks lowered past the cards already gone: the
  // turned card and the first trick take two to four cards of the suit, so the live ranks run low,
  // and the rows tell them from the queen's place down. At most two cards are asked for.
  b.Begin(hgPasPlayWidowSuit, 1);
  b.Add({rQ});
  b.Add({rJ});
  b.Add({r10});
  b.Add({r9});
  b.Add({rX});
  b.Begin(hgPasPlayWidowSuit, 2, 8);
  b.Add({rQ, rJ});
  b.Add({rQ, rX});
  b.Add({rJ, r10});
  b.Add({rJ, rX});
  b.Add({r10, r9});
  b.Add({r10, rX});
  b.Add({r9, rX});
  b.Add({rX, rX});
  b.End(hgPasPlayWidowSuit);

  // No-trump stoppers, descending: sure tricks and stoppers come from the top honours; three cards
  // tell the queen-jack below an ace or a king, which decides the third stopper.
  b.Begin(hgStoppers, 1);
  b.Add({rA});
  b.Add({rX});
  b.Begin(hgStoppers, 2);
  b.Add({rA, rK});
  b.Add({rA, rX});
  b.Add({rK, rX});
  b.Add({rX, rX});
  b.Begin(hgStoppers, 3);
  b.Add({rA, rK, rQ});
  b.Add({rA, rK, rX});
  b.Add({rA, rQ, rJ});
  b.Add({rA, rQ, rX});
  b.Add({rA, rX, rX});
  b.Add({rK, rQ, rJ});
  b.Add({rK, rQ, rX});
  b.Add({rK, rX, rX});
  b.Add({rQ, rJ, rX});
  b.Add({rX, rX, rX});
  b.Begin(hgStoppers, 4);
  b.Add({rA, rK, rQ, rX});
  b.Add({rA, rK, rX, rX});
  b.Add({rA, rQ, rX, rX});
  b.Add({rA, rX, rX, rX});
  b.Add({rK, rQ, rX, rX});
  b.Add({rK, rX, rX, rX});
  b.Add({rQ, rJ, rX, rX});
  b.Add({rX, rX, rX, rX});
  b.Begin(hgStoppers, 5);
  b.Add({rA, rK, rQ, rX, rX});
  b.Add({rA, rK, rX, rX, rX});
  b.Add({rA, rQ, rX, rX, rX});
  b.Add({rA, rX, rX, rX, rX});
  b.Add({rK, rQ, rX, rX, rX});
  b.Add({rK, rX, rX, rX, rX});
  b.Add({rX, rX, rX, rX, rX});
  b.Begin(hgStoppers, 6);
  b.Add({rA, rK, rX, rX, rX, rX});
  b.Add({rA, rX, rX, rX, rX, rX});
  b.Add({rK, rX, rX, rX, rX, rX});
  b.Add({rX, rX, rX, rX, rX, rX});
  b.Begin(hgStoppers, 7);
  b.Add({rA, rX, rX, rX, rX, rX, rX});
  b.Add({rX, rX, rX, rX, rX, rX, rX});
  b.Begin(hgStoppers, 8);
  b.Add({});
  b.End(hgStoppers);

  // Trump classes, descending. The declarer's tricks in a suit depend on the honours he holds from
  // the top and on the cards that fill the gaps between them, so the rows name the top three cards
  // and, for four cards, the third where it closes a gap (the 10 or the 9 under A-Q, A-J, K-Q, K-J).
  b.Begin(hgTrumpClass, 1);
  b.Add({rA});
  b.Add({rK});
  b.Add({rQ});
  b.Add({rX});
  b.Begin(hgTrumpClass, 2);
  b.Add({rA, rK});
  b.Add({rA, rQ});
  b.Add({rA, rJ});
  b.Add({rA, rX});
  b.Add({rK, rQ});
  b.Add({rK, rX});
  b.Add({rX, rX});
  b.Begin(hgTrumpClass, 3);
  b.Add({rA, rK, rQ});
  b.Add({rA, rK, rJ});
  b.Add({rA, rK, r10});
  b.Add({rA, rK, rX});
  b.Add({rA, rQ, rJ});
  b.Add({rA, rQ, r10});
  b.Add({rA, rQ, rX});
  b.Add({rA, rJ, r10});
  b.Add({rA, rJ, rX});
  b.Add({rA, r10, rX});
  b.Add({rA, rX, rX});
  b.Add({rK, rQ, rJ});
  b.Add({rK, rQ, r10});
  b.Add({rK, rQ, rX});
  b.Add({rK, rJ, r10});
  b.Add({rK, rJ, rX});
  b.Add({rK, rX, rX});
  b.Add({rQ, rJ, r10});
  b.Add({rQ, rJ, rX});
  b.Add({rQ, rX, rX});
  b.Add({rJ, r10, r9});
  b.Add({rX, rX, rX});
  b.Begin(hgTrumpClass, 4);
  b.Add({rA, rK, rQ, rJ});
  b.Add({rA, rK, rQ, rX});
  b.Add({rA, rK, rJ, r10});
  b.Add({rA, rK, rJ, rX});
  b.Add({rA, rK, r10, rX});
  b.Add({rA, rK, rX, rX});
  b.Add({rA, rQ, rJ, rX});
  b.Add({rA, rQ, r10, rX});  // class 40
  b.Add({rA, rQ, r9, rX});
  b.Add({rA, rQ, rX, rX});
  b.Add({rA, rJ, r10, rX});
  b.Add({rA, rJ, r9, rX});
  b.Add({rA, rJ, rX, rX});
  b.Add({rA, r10, rX, rX});
  b.Add({rA, rX, rX, rX});
  b.Add({rK, rQ, rJ, r10});
  b.Add({rK, rQ, rJ, rX});
  b.Add({rK, rQ, r10, rX});
  b.Add({rK, rQ, r9, rX});
  b.Add({rK, rQ, rX, rX});
  b.Add({rK, rJ, r10, rX});
  b.Add({rK, rJ, r9, rX});
  b.Add({rK, rJ, rX, rX});
  b.Add({rK, r10, rX, rX});
  b.Add({rK, rX, rX, rX});
  b.Add({rQ, rJ, r10, r9});
  b.Add({rQ, rJ, r10, rX});
  b.Add({rQ, rJ, rX, rX});
  b.Add({rQ, r10, rX, rX});
  b.Add({rQ, rX, rX, rX});
  b.Add({rJ, r10, r9, rX});
  b.Add({rJ, r10, rX, rX});
  b.Add({rJ, rX, rX, rX});
  b.Add({rX, rX, rX, rX});
  b.Begin(hgTrumpClass, 5);
  b.Add({rA, rK, rQ, rX, rX});
  b.Add({rA, rK, rJ, rX, rX});
  b.Add({rA, rK, rX, rX, rX});
  b.Add({rA, rQ, rJ, rX, rX});
  b.Add({rA, rQ, rX, rX, rX});
  b.Add({rA, rJ, rX, rX, rX});
  b.Add({rA, rX, rX, rX, rX});
  b.Add({rK, rQ, rJ, rX, rX});
  b.Add({rK, rQ, rX, rX, rX});
  b.Add({rK, rX, rX, rX, rX});
  b.Add({rQ, rJ, rX, rX, rX});
  b.Add({rX, rX, rX, rX, rX});
  b.Begin(hgTrumpClass, 6);
  b.Add({rA, rK, rX, rX, rX, rX});
  b.Add({rA, rX, rX, rX, rX, rX});
  b.Add({rK, rX, rX, rX, rX, rX});
  b.Add({rX, rX, rX, rX, rX, rX});
  b.Begin(hgTrumpClass, 7);
  b.Add({rA, rX, rX, rX, rX, rX, rX});
  b.Add({rX, rX, rX, rX, rX, rX, rX});
  b.Begin(hgTrumpClass, 8);
  b.Add({});
  b.End(hgTrumpClass);

  // No-trump classes: the same idea with fewer rows, as two outcomes per class carry less detail.
  b.Begin(hgNoTrumpClass, 1);
  b.Add({rA});
  b.Add({rX});
  b.Begin(hgNoTrumpClass, 2);
  b.Add({rA, rK});
  b.Add({rA, rX});
  b.Add({rK, rX});
  b.Add({rX, rX});
  b.Begin(hgNoTrumpClass, 3);
  b.Add({rA, rK, rQ});
  b.Add({rA, rK, rX});
  b.Add({rA, rQ, rX});
  b.Add({rA, rX, rX});
  b.Add({rK, rQ, rX});
  b.Add({rK, rX, rX});
  b.Add({rX, rX, rX});
  b.Begin(hgNoTrumpClass, 4);
  b.Add({rA, rK, rQ, rX});
  b.Add({rA, rK, rX, rX});
  b.Add({rA, rQ, rX, rX});
  b.Add({rA, rX, rX, rX});
  b.Add({rK, rQ, rJ, rX});
  b.Add({rK, rQ, rX, rX});
  b.Add({rK, rX, rX, rX});
  b.Add({rX, rX, rX, rX});
  b.Begin(hgNoTrumpClass, 5);
  b.Add({rA, rK, rQ, rX, rX});
  b.Add({rA, rK, rX, rX, rX});
  b.Add({rA, rX, rX, rX, rX});
  b.Add({rK, rQ, rX, rX, rX});
  b.Add({rX, rX, rX, rX, rX});
  b.Begin(hgNoTrumpClass, 6);
  b.Add({rA, rK, rX, rX, rX, rX});
  b.Add({rA, rX, rX, rX, rX, rX});
  b.Add({rX, rX, rX, rX, rX, rX});
  b.Begin(hgNoTrumpClass, 7);
  b.Add({rA, rX, rX, rX, rX, rX, rX});
  b.Add({rX, rX, rX, rX, rX, rX, rX});
  b.Begin(hgNoTrumpClass, 8);
  b.Add({});
  b.End(hgNoTrumpClass);

  // The defenders' ruffs by the declarer's trumps. Only trumps of four cards and more are asked
  // (three use a count), and the shorter lengths share the four-card rows. How many ruffs the
  // defenders can take depends on how fast the declarer's top trumps draw theirs, so the rows
  // follow the top honours.
  b.Begin(hgRuffCount, 1, 4);
  b.Add({rA, rK, rQ, rJ});
  b.Add({rA, rK, rQ, rX});
  b.Add({rA, rK, rJ, rX});
  b.Add({rA, rK, rX, rX});
  b.Add({rA, rQ, rJ, rX});
  b.Add({rA, rQ, rX, rX});
  b.Add({rA, rJ, rX, rX});
  b.Add({rA, r10, rX, rX});
  b.Add({rA, rX, rX, rX});
  b.Add({rK, rQ, rJ, r10});
  b.Add({rK, rQ, rJ, rX});
  b.Add({rK, rQ, rX, rX});
  b.Add({rK, rJ, r10, rX});
  b.Add({rK, rJ, rX, rX});
  b.Add({rK, r10, rX, rX});
  b.Add({rK, rX, rX, rX});
  b.Add({rQ, rJ, r10, rX});
  b.Add({rQ, rJ, rX, rX});
  b.Add({rQ, r10, rX, rX});
  b.Add({rQ, rX, rX, rX});
  b.Add({rJ, r10, r9, rX});
  b.Add({rJ, r10, rX, rX});
  b.Add({rJ, rX, rX, rX});
  b.Add({r10, r9, rX, rX});
  b.Add({r10, rX, rX, rX});
  b.Add({r9, rX, rX, rX});
  b.Add({rX, rX, rX, rX});
  b.Begin(hgRuffCount, 5);
  b.Add({rA, rK, rQ, rX, rX});
  b.Add({rA, rK, rX, rX, rX});
  b.Add({rA, rQ, rX, rX, rX});
  b.Add({rA, rX, rX, rX, rX});
  b.Add({rK, rQ, rX, rX, rX});
  b.Add({rK, rJ, rX, rX, rX});
  b.Add({rK, rX, rX, rX, rX});
  b.Add({rQ, rJ, rX, rX, rX});
  b.Add({rQ, rX, rX, rX, rX});
  b.Add({rX, rX, rX, rX, rX});
  b.Begin(hgRuffCount, 6);
  b.Add({rA, rK, rX, rX, rX, rX});
  b.Add({rA, rX, rX, rX, rX, rX});
  b.Add({rX, rX, rX, rX, rX, rX});
  b.Begin(hgRuffCount, 7);
  b.Add({});
  b.Begin(hgRuffCount, 8);
  b.Add({});
  b.End(hgRuffCount);

  // A defender's ruffs of the declarer's side suit, one group per ruff: he ruffs once he is out of
  // the suit, so the rows follow the honours with which the declarer plays it and how many rounds
  // they last. Singletons and doubletons share their rows (only K-Q is a ruff suit of two cards),
  // and longer suits share the rows of five cards, or of four for the second and third ruffs.
  b.Begin(hgRuffFirst, 1, 2);
  b.Add({rK, rQ});
  b.Add({rK, rX});
  b.Add({rX, rX});
  b.Begin(hgRuffFirst, 3);
  b.Add({rA, rK, rQ});
  b.Add({rA, rK, rX});
  b.Add({rA, rQ, rX});
  b.Add({rA, rX, rX});
  b.Add({rK, rQ, rJ});
  b.Add({rK, rQ, rX});
  b.Add({rK, rJ, rX});
  b.Add({rK, r10, rX});
  b.Add({rK, rX, rX});
  b.Add({rQ, rJ, r10});
  b.Add({rQ, rJ, rX});
  b.Add({rQ, r10, rX});
  b.Add({rQ, rX, rX});
  b.Add({rJ, r10, rX});
  b.Add({rJ, rX, rX});
  b.Add({rX, rX, rX});
  b.Begin(hgRuffFirst, 4);
  b.Add({rA, rK, rQ, rX});
  b.Add({rA, rK, rJ, rX});
  b.Add({rA, rK, rX, rX});
  b.Add({rA, rQ, rJ, rX});
  b.Add({rA, rQ, rX, rX});
  b.Add({rA, rJ, rX, rX});
  b.Add({rA, r10, rX, rX});
  b.Add({rA, rX, rX, rX});
  b.Add({rK, rQ, rJ, rX});
  b.Add({rK, rQ, r10, rX});
  b.Add({rK, rQ, rX, rX});
  b.Add({rK, rJ, r10, rX});
  b.Add({rK, rJ, rX, rX});
  b.Add({rK, r10, rX, rX});
  b.Add({rK, rX, rX, rX});
  b.Add({rQ, rJ, r10, rX});
  b.Add({rQ, rJ, rX, rX});
  b.Add({rQ, r10, rX, rX});
  b.Add({rQ, r9, rX, rX});
  b.Add({rJ, r10, r9, rX});
  b.Add({rJ, r10, rX, rX});
  b.Add({rJ, r9, rX, rX});
  b.Add({r10, r9, rX, rX});
  b.Add({rX, rX, rX, rX});
  b.Begin(hgRuffFirst, 5, 8);
  b.Add({rA, rK, rQ, rX, rX});
  b.Add({rA, rK, rX, rX, rX});
  b.Add({rA, rQ, rX, rX, rX});
  b.Add({rA, rX, rX, rX, rX});
  b.Add({rK, rQ, rX, rX, rX});
  b.Add({rK, rJ, rX, rX, rX});
  b.Add({rK, rX, rX, rX, rX});
  b.Add({rQ, rJ, rX, rX, rX});
  b.Add({rQ, rX, rX, rX, rX});
  b.Add({rJ, rX, rX, rX, rX});
  b.Add({rX, rX, rX, rX, rX});
  b.End(hgRuffFirst);

  b.Begin(hgRuffSecond, 1, 2);
  b.Add({});
  b.Begin(hgRuffSecond, 3);
  b.Add({rA, rK, rX});
  b.Add({rA, rX, rX});
  b.Add({rK, rQ, rX});
  b.Add({rK, rX, rX});
  b.Add({rQ, rJ, rX});
  b.Add({rQ, rX, rX});
  b.Add({rJ, rX, rX});
  b.Add({rX, rX, rX});
  b.Begin(hgRuffSecond, 4, 8);
  b.Add({rA, rK, rX, rX});
  b.Add({rA, rQ, rX, rX});
  b.Add({rA, rX, rX, rX});
  b.Add({rK, rQ, rX, rX});
  b.Add({rK, rJ, rX, rX});
  b.Add({rK, rX, rX, rX});
  b.Add({rQ, rJ, rX, rX});
  b.Add({rQ, rX, rX, rX});
  b.Add({rJ, r10, rX, rX});
  b.Add({rJ, rX, rX, rX});
  b.Add({rX, rX, rX, rX});
  b.End(hgRuffSecond);

  b.Begin(hgRuffThird, 1, 2);
  b.Add({});
  b.Begin(hgRuffThird, 3);
  b.Add({});
  b.Begin(hgRuffThird, 4, 8);
  b.Add({rA, rX, rX, rX});
  b.Add({rK, rX, rX, rX});
  b.Add({rQ, rX, rX, rX});
  b.Add({rJ, rX, rX, rX});
  b.Add({rX, rX, rX, rX});
  b.End(hgRuffThird);
  return b.Rows;
}

}  // namespace

constinit const std::array<tHoldingPattern, HoldingRowCount> HoldingRows = BuildRows();
constinit const std::array<std::array<std::uint16_t, 8>, HoldingGroupCount> HoldingStart = Starts;

bool IsAscendingGroup(tHoldingGroup group) {
  return Ascending(group);
}

int HoldingRowsEnd(tHoldingGroup group, int length) {
  const int start = Starts[group][length - 1];
  for (int longer = length + 1; longer <= 8; ++longer)
    if (Starts[group][longer - 1] > start) return Starts[group][longer - 1];
  return GroupEnd(group);
}

int HoldingRow(tHoldingGroup group, const std::uint8_t* ranks, int length) {
  assert(length >= 1 && length <= 8);
  const bool ascending = Ascending(group);
  const int end = GroupEnd(group);
  int row = Starts[group][length - 1];
  for (; row < end; ++row) {
    const tHoldingPattern& pattern = HoldingRows[row];
    int k = 0;
    while (k < length && (ascending ? ranks[k] <= pattern[k] : ranks[k] >= pattern[k])) ++k;
    if (k == length) return row;
  }
  assert(false && "every length ends with a row that matches everything");
  return end - 1;
}

int SuitHoldingRow(tHoldingGroup group, std::uint8_t suit) {
  assert(suit != 0);
  std::uint8_t ranks[8];
  int length = 0;
  for (int rank = 0; rank < 8; ++rank)
    if (suit >> rank & 1) ranks[length++] = std::uint8_t(rank);
  if (!Ascending(group)) std::reverse(ranks, ranks + length);
  return HoldingRow(group, ranks, length);
}
