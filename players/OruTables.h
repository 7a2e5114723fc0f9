#pragma once
// The hand evaluation tables. A suit holding is classified by its length and ranks into a row of
// one shared table of patterns; rows are grouped by purpose, and each group is entered per suit
// length through its start table. The row then indexes the value tables: expected all-pass and
// misère tricks, whisting values, no-trump stoppers, and trick distributions for trump and no-trump
// play and for ruffs. The patterns live in OruTables.cpp; the values are measured by the table
// generator (players/tablegen) and kept in OruTablesData.cpp.
#include <array>
#include <cstdint>

// Ranks 0..7 = 7, 8, 9, 10, J, Q, K, A. A pattern of a shorter suit leaves its later places 0.
using tHoldingPattern = std::array<std::uint8_t, 8>;

enum tHoldingGroup : std::uint8_t {
  hgAllPass,           // expected all-pass tricks
  hgGusarikAllPass,    // the same in "Гусарик"
  hgMisere,            // expected misère tricks by cards of the suit in the discard
  hgWhistSide,         // a defender's tricks from a side suit
  hgWhistTrump,        // from the trump suit
  hgWhistNoTrump,      // from a suit against no trump
  hgPasPlay,           // which suit to throw from early in all-pass
  hgPasPlayWidowSuit,  // the same for the suit of the widow card turned in the first trick
  hgStoppers,          // no-trump sure tricks, stoppers and tricks given away
  hgTrumpClass,        // the class of TrumpTrickTable
  hgNoTrumpClass,      // the class of NoTrumpTrickTable
  hgRuffCount,         // the trump suit's class of RuffClassTable
  hgRuffFirst,         // a side suit's class of RuffValueTable for its first ruff
  hgRuffSecond,        // for its second ruff
  hgRuffThird,         // for its third ruff
};
constexpr int HoldingGroupCount = 15;
constexpr int HoldingRowCount = 876;

extern const std::array<tHoldingPattern, HoldingRowCount> HoldingRows;
// Per group, the first row of each suit length 1..8 (index length - 1). Lengths that share a start
// share its rows; a length the group does not serve shares the rows of the longest one it does.
extern const std::array<std::array<std::uint16_t, 8>, HoldingGroupCount> HoldingStart;

// Ascending groups sort a suit from its lowest rank and match a row when every rank is at most the
// row's; descending groups sort from the highest and need every rank at least the row's, so a 0
// accepts any card. Every group ends the rows of each length with one that matches everything.
bool IsAscendingGroup(tHoldingGroup group);
// The first row, from the group's start for the length, that the ranks (sorted by the group's
// rule, length 1..8) match.
int HoldingRow(tHoldingGroup group, const std::uint8_t* ranks, int length);
// The same for a suit byte (bit r = rank r, not empty), sorted here.
int SuitHoldingRow(tHoldingGroup group, std::uint8_t suit);
// One past the last row of the length's rows: the next greater start of the group, or its end.
int HoldingRowsEnd(tHoldingGroup group, int length);

// C(8, k) for k = 1..4: how many holdings the exhaustive all-pass lengths list.
inline constexpr std::array<int, 4> HoldingCounts = {8, 28, 56, 70};

// HoldingValues[column][row] for rows 0..650. All-pass groups: expected tricks the holder takes in
// the suit (three reference values for suits longer than 4 cards). Misère: the declarer's expected
// tricks in the suit with column = cards of the suit in the discard. Whisting groups, column 0: the
// defender's expected tricks from the suit. All-pass play groups: the columns combined as
// 10000 × c0 + 100 × c1 + c2, smallest first. Stoppers: sure tricks, stoppers (0 = not stopped) and
// tricks given away, each read as the nearest whole number.
constexpr int HoldingValueRowCount = 651;
extern const std::array<std::array<float, HoldingValueRowCount>, 3> HoldingValues;

// A number of tricks with its probability; a probability 0 ends a list of outcomes.
struct [[gnu::packed]] tTrickOutcome {
  std::uint8_t Tricks;
  float Probability;
};
static_assert(sizeof(tTrickOutcome) == 5);

// The first row of each class group: class = row - that row.
constexpr int TrumpClassRow = 635;
constexpr int NoTrumpClassRow = 721;
constexpr int RuffCountRow = 753;
constexpr int RuffValueRow = 795;
constexpr int TrumpClassCount = 86;
constexpr int NoTrumpClassCount = 32;
constexpr int RuffCountClassCount = 42;
constexpr int RuffValueClassCount = 81;

// [k][o][class]: k = 0..4 cards of the suit known to be out of the defenders' hands, o = 0..2 the
// outcome (most tricks first): the declarer's tricks in the suit in a trump contract.
extern const std::array<std::array<std::array<tTrickOutcome, 101>, 3>, 5> TrumpTrickTable;
// [k][o][class], k = 0..2, o = 0..1: the same in no trump, for a suit the defenders attack.
extern const std::array<std::array<std::array<tTrickOutcome, 41>, 2>, 3> NoTrumpTrickTable;
// By the declarer's trump suit's class: the ruffs the defenders can take, and their probability.
extern const std::array<tTrickOutcome, RuffCountClassCount> RuffClassTable;

// A defender's ruff of one of the declarer's side suits: its probability, and the declarer's tricks
// in the suit when it comes.
struct [[gnu::packed]] tRuffValue {
  float Probability;
  std::array<tTrickOutcome, 3> Outcomes;
};
static_assert(sizeof(tRuffValue) == 19);
// [cards of the suit in the discard 0..2][class = row - RuffValueRow].
extern const std::array<std::array<tRuffValue, RuffValueClassCount>, 3> RuffValueTable;

// Who leads the first trick, as a defender sees it: the side on lead starts its suits first.
enum tWhistLead : int { wlDeclarer, wlSelf, wlPartner };
constexpr int WhistLeadCount = 3;
// [suit contract, no trump][who leads][level 6..10]: what a defender takes, on average, beyond his
// whisting values against a declarer whose hand is worth the level (the values themselves serve
// every level).
constexpr int WhistLevelCount = 5;
using tWhistLevelTable = std::array<std::array<std::array<float, WhistLevelCount>, WhistLeadCount>, 2>;
extern const tWhistLevelTable WhistLevelTable;

// The bid fragment's contract prices: [level 6..10][declarer tricks 0..10], and the row for six in
// spades.
using tContractPriceTable = std::array<std::array<float, 11>, 5>;
using tSixSpadePrices = std::array<float, 11>;
