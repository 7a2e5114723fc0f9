/*
 * Checks the table that sorts suit holdings into numbered rows. A holding is a byte with one bit
 * per rank, the seven in bit 0 and the ace in bit 7. The tests pin known row numbers, then run all
 * 255 non-empty suits through SuitHoldingRow and compare its answer with Matches, which applies
 * the pattern rule on its own. Row numbers count through the whole table, not from the start of a
 * group.
 */
#include <gtest/gtest.h>

#include <bit>
#include <string>

#include "players/OruTables.h"

namespace {

// The loops over groups cover only what is listed here, so a group left out goes untested.
constexpr tHoldingGroup AllGroups[] = {
    hgAllPass,      hgGusarikAllPass, hgMisere,           hgWhistSide,  hgWhistTrump,
    hgWhistNoTrump, hgPasPlay,        hgPasPlayWidowSuit, hgStoppers,   hgTrumpClass,
    hgNoTrumpClass, hgRuffCount,      hgRuffFirst,        hgRuffSecond, hgRuffThird,
};

// "7 8 K A" as a suit byte.
std::uint8_t Suit(const std::string& names) {
  static const std::string ranks[] = {"7", "8", "9", "10", "J", "Q", "K", "A"};
  std::uint8_t suit = 0;
  std::size_t start = 0;
  while (start < names.size()) {
    std::size_t end = names.find(' ', start);
    if (end == std::string::npos) end = names.size();
    const std::string name = names.substr(start, end - start);
    for (int r = 0; r < 8; ++r)
      if (ranks[r] == name) suit |= std::uint8_t(1 << r);
    // After the last name this steps past the end of the string, which ends the loop. An unknown
    // name sets no bit.
    start = end + 1;
  }
  return suit;
}

// Compares the suit with the row card by card, from the lowest card in an ascending group and from
// the highest otherwise. A descending pattern 5, 3 takes K 10 (6 and 3) but not A 9, as 2 is below
// 3. The length is not checked: the caller must pick a row that serves it.
bool Matches(tHoldingGroup group, int row, std::uint8_t suit) {
  std::uint8_t ranks[8];
  int length = 0;
  for (int r = 0; r < 8; ++r)
    if (suit >> r & 1) ranks[length++] = std::uint8_t(r);
  for (int k = 0; k < length; ++k) {
    const int rank = IsAscendingGroup(group) ? ranks[k] : ranks[length - 1 - k];
    if (IsAscendingGroup(group) ? rank > HoldingRows[row][k] : rank < HoldingRows[row][k]) return false;
  }
  return true;
}

TEST(HoldingRows, RowsOfThePatternsThatTheGameNames) {
  struct {
    tHoldingGroup group;
    const char* suit;
    int row;
  } cases[] = {
      {hgAllPass, "7", 0},
      {hgAllPass, "9", 2},
      {hgAllPass, "A", 7},
      {hgAllPass, "7 8", 8},
      {hgAllPass, "K A", 35},
      {hgAllPass, "7 8 9 10 J Q K A", 181},
      {hgGusarikAllPass, "7", 182},
      {hgGusarikAllPass, "A", 189},
      {hgTrumpClass, "A", 635},
      {hgTrumpClass, "K", 636},
      {hgTrumpClass, "7 8 9 10 J Q K A", 720},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.suit);
    EXPECT_EQ(SuitHoldingRow(c.group, Suit(c.suit)), c.row);
  }
}

TEST(HoldingRows, StartRowsOfEveryGroup) {
  EXPECT_EQ(HoldingStart[hgAllPass], (std::array<std::uint16_t, 8>{0, 8, 36, 92, 162, 174, 179, 181}));
  EXPECT_EQ(HoldingStart[hgMisere], (std::array<std::uint16_t, 8>{368, 376, 384, 398, 408, 413, 416, 418}));
  EXPECT_EQ(HoldingStart[hgTrumpClass],
            (std::array<std::uint16_t, 8>{635, 639, 646, 668, 702, 714, 718, 720}));
  // Equal starts mean shared rows: lengths one to four all use 753 to 779, which is why the end
  // for length 1 is 780 below.
  EXPECT_EQ(HoldingStart[hgRuffCount],
            (std::array<std::uint16_t, 8>{753, 753, 753, 753, 780, 790, 793, 794}));
  EXPECT_EQ(HoldingStart[hgRuffFirst][0], 795);
  EXPECT_EQ(HoldingStart[hgRuffSecond][3], 858);
  EXPECT_EQ(HoldingStart[hgRuffThird][3], 871);
  EXPECT_EQ(HoldingRowsEnd(hgPasPlay, 8), 584);
  EXPECT_EQ(HoldingRowsEnd(hgPasPlayWidowSuit, 1), 589);
  EXPECT_EQ(HoldingRowsEnd(hgPasPlayWidowSuit, 2), 597);
  EXPECT_EQ(HoldingRowsEnd(hgRuffCount, 1), 780);
}

// Every holding of every length finds its row among the rows of its length, the last of which
// matches everything; no other row is hidden behind earlier ones.
TEST(HoldingRows, EveryLengthEndsWithACatchAllAndEveryRowIsReached) {
  for (tHoldingGroup group : AllGroups) {
    std::vector<bool> reached(HoldingRowCount, false);
    for (int length = 1; length <= 8; ++length) {
      reached[HoldingRowsEnd(group, length) - 1] = true;  // the catch-all may find nothing left
      const int start = HoldingStart[group][length - 1], end = HoldingRowsEnd(group, length);
      SCOPED_TRACE("group " + std::to_string(group) + " length " + std::to_string(length));
      ASSERT_LT(start, end);
      for (int suit = 1; suit < 256; ++suit) {
        if (std::popcount(unsigned(suit)) != length) continue;
        EXPECT_TRUE(Matches(group, end - 1, std::uint8_t(suit))) << suit;
        const int row = SuitHoldingRow(group, std::uint8_t(suit));
        EXPECT_GE(row, start);
        EXPECT_LT(row, end);
        // The lookup must return the first match, so the order of the rows is part of the table's
        // meaning.
        for (int earlier = start; earlier < row; ++earlier)
          EXPECT_FALSE(Matches(group, earlier, std::uint8_t(suit))) << suit;
        EXPECT_TRUE(Matches(group, row, std::uint8_t(suit))) << suit;
        reached[row] = true;
      }
    }
    // The group ends where the next enum value's rows begin; the last one ends with the table.
    const int groupEnd = group + 1 < HoldingGroupCount ? HoldingStart[group + 1][0] : HoldingRowCount;
    for (int row = HoldingStart[group][0]; row < groupEnd; ++row) EXPECT_TRUE(reached[row]) << "row " << row;
  }
}

// In the groups that serve eight-card suits; the others share the rows of their longest length.
TEST(HoldingRows, AllEightCardsTakeTheLastRowOfTheirLength) {
  int served = 0;
  for (tHoldingGroup group : AllGroups) {
    if (HoldingStart[group][7] == HoldingStart[group][6]) continue;
    SCOPED_TRACE(group);
    EXPECT_EQ(SuitHoldingRow(group, 0xFF), HoldingRowsEnd(group, 8) - 1);
    ++served;
  }
  // Keeps the skip above from emptying the test: 11 of the 15 groups must get this far.
  EXPECT_EQ(served, 11);
}

// Up to four cards the all-pass groups list every holding: each has a row of its own that is the
// holding itself.
TEST(HoldingRows, ShortAllPassSuitsMatchExactly) {
  for (tHoldingGroup group : {hgAllPass, hgGusarikAllPass}) {
    for (int length = 1; length <= 4; ++length) {
      // For hgAllPass the starts give 8, 28, 56 and 70 rows, the number of ways to choose one to
      // four cards of eight.
      EXPECT_EQ(HoldingRowsEnd(group, length) - HoldingStart[group][length - 1], HoldingCounts[length - 1]);
      for (int suit = 1; suit < 256; ++suit) {
        if (std::popcount(unsigned(suit)) != length) continue;
        // Zeroed because the whole pattern is compared, including the bytes past the holding's
        // length.
        tHoldingPattern holding{};
        int k = 0;
        for (int r = 0; r < 8; ++r)
          if (suit >> r & 1) holding[k++] = std::uint8_t(r);
        EXPECT_EQ(HoldingRows[SuitHoldingRow(group, std::uint8_t(suit))], holding) << suit;
      }
    }
  }
}

TEST(HoldingRows, ASortedRankListFindsTheSameRow) {
  // The list must be in the group's own order, highest first here and lowest first for hgAllPass
  // below. Row 675 lies among the four-card rows, 668 to 701.
  const std::uint8_t descending[] = {7, 5, 3, 0};  // A Q 10 7
  EXPECT_EQ(HoldingRow(hgTrumpClass, descending, 4), 675);
  const std::uint8_t ascending[] = {0, 1};
  EXPECT_EQ(HoldingRow(hgAllPass, ascending, 2), 8);
  // A descending pattern byte 0 takes any card: the singleton seven ends in the catch-all.
  const std::uint8_t seven[] = {0};
  EXPECT_EQ(HoldingRow(hgWhistSide, seven, 1), 420);
}

}  // namespace
