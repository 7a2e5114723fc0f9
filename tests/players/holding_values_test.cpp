#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include "players/OruTables.h"

namespace {

constexpr float Tolerance = 1e-6f;

std::uint8_t SuitOf(std::initializer_list<int> ranks) {
  std::uint8_t suit = 0;
  for (int rank : ranks) suit |= std::uint8_t(1 << rank);
  return suit;
}

// The expected tricks of a class of TrumpTrickTable or NoTrumpTrickTable.
double Mean(const auto& table, int k, int c) {
  double mean = 0;
  for (const auto& outcomes : table[k]) mean += outcomes[c].Tricks * double(outcomes[c].Probability);
  return mean;
}

TEST(HoldingValues, ValuesThatTheGameFixes) {
  struct {
    int row;
    float value;
  } cases[] = {
      {0, 0.0f},    {1, 0.01f},   {2, 0.23f},   {3, 0.45f},   {4, 0.62f},   {5, 0.74f},   {6, 0.85f},
      {7, 0.99f},   {8, 0.0f},    {35, 1.88f},  {181, 0.0f},  {182, 0.01f}, {183, 0.19f}, {184, 0.29f},
      {185, 0.37f}, {186, 0.47f}, {187, 0.59f}, {188, 0.72f}, {189, 0.95f},
  };
  for (const auto& c : cases) EXPECT_FLOAT_EQ(HoldingValues[0][c.row], c.value) << "row " << c.row;
  // The suit 7-8 and the doubleton K-A through the lookup.
  EXPECT_FLOAT_EQ(HoldingValues[0][SuitHoldingRow(hgAllPass, SuitOf({0, 1}))], 0.0f);
  EXPECT_FLOAT_EQ(HoldingValues[0][SuitHoldingRow(hgAllPass, SuitOf({6, 7}))], 1.88f);
}

TEST(HoldingValues, TrumpClassesThatTheGameFixes) {
  auto outcomes = [](int k, int c) {
    std::string text;
    for (int o = 0; o < 3; ++o) {
      const tTrickOutcome outcome = TrumpTrickTable[k][o][c];
      if (outcome.Probability > 0)
        text += std::to_string(outcome.Tricks) + ":" +
                std::to_string(int(outcome.Probability * 1000 + 0.5f)) + " ";
    }
    return text;
  };
  for (int k = 0; k < 5; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(outcomes(k, SuitHoldingRow(hgTrumpClass, SuitOf({7})) - TrumpClassRow), "1:1000 ");
    EXPECT_EQ(outcomes(k, SuitHoldingRow(hgTrumpClass, SuitOf({6})) - TrumpClassRow), "0:1000 ");
    EXPECT_EQ(outcomes(k, SuitHoldingRow(hgTrumpClass, 0xFF) - TrumpClassRow), "8:1000 ");
  }
  EXPECT_EQ(outcomes(0, 40), "3:666 2:334 ");
  EXPECT_EQ(outcomes(1, 40), "4:263 3:526 1:211 ");
  EXPECT_EQ(outcomes(2, 40), "4:526 3:474 ");
}

// A list of outcomes: probabilities that add up to 1, the zero ones (which end the list) last.
void ExpectDistribution(const std::array<tTrickOutcome, 3>& outcomes, int size) {
  float sum = 0;
  bool ended = false;
  for (int o = 0; o < size; ++o) {
    const float p = outcomes[o].Probability;
    EXPECT_GE(p, 0.0f);
    if (ended) {
      EXPECT_EQ(p, 0.0f) << "outcome " << o;
    }
    ended = ended || p == 0;
    sum += p;
    EXPECT_LE(outcomes[o].Tricks, 8);
  }
  EXPECT_NEAR(sum, 1.0f, Tolerance);
}

TEST(HoldingValues, EveryClassDistributionAddsUpToOne) {
  for (int k = 0; k < 5; ++k)
    for (int c = 0; c < TrumpClassCount; ++c) {
      SCOPED_TRACE("trump class " + std::to_string(c) + " k " + std::to_string(k));
      ExpectDistribution({TrumpTrickTable[k][0][c], TrumpTrickTable[k][1][c], TrumpTrickTable[k][2][c]}, 3);
    }
  for (int k = 0; k < 3; ++k)
    for (int c = 0; c < NoTrumpClassCount; ++c) {
      SCOPED_TRACE("no-trump class " + std::to_string(c) + " k " + std::to_string(k));
      ExpectDistribution({NoTrumpTrickTable[k][0][c], NoTrumpTrickTable[k][1][c], {}}, 2);
    }
  for (int k = 0; k < 3; ++k)
    for (int c = 0; c < RuffValueClassCount; ++c) {
      const tRuffValue value = RuffValueTable[k][c];
      EXPECT_GE(value.Probability, 0.0f);
      EXPECT_LE(value.Probability, 1.0f);
      if (value.Probability > 0) {
        SCOPED_TRACE("ruff class " + std::to_string(c) + " k " + std::to_string(k));
        ExpectDistribution(value.Outcomes, 3);
      }
    }
  for (const tTrickOutcome& ruffs : RuffClassTable) {
    EXPECT_GT(ruffs.Probability, 0.0f);
    EXPECT_LE(ruffs.Probability, 1.0f);
  }
}

// Pairs of rows (a, b) of one group and length where every holding of b is at least every holding
// of a card by card: b holds the higher cards, so it takes at least a's tricks.
std::vector<std::pair<int, int>> HigherCardPairs(tHoldingGroup group) {
  std::vector<std::array<int, 8>> low(HoldingRowCount), high(HoldingRowCount);
  std::vector<int> length(HoldingRowCount, 0);
  for (int suit = 1; suit < 256; ++suit) {
    const int row = SuitHoldingRow(group, std::uint8_t(suit));
    if (!length[row]) low[row].fill(8), high[row].fill(-1);
    length[row] = std::popcount(unsigned(suit));
    for (int rank = 0, k = 0; rank < 8; ++rank)
      if (suit >> rank & 1) {
        low[row][k] = std::min(low[row][k], rank);
        high[row][k] = std::max(high[row][k], rank);
        ++k;
      }
  }
  std::vector<std::pair<int, int>> pairs;
  for (int a = 0; a < HoldingRowCount; ++a)
    for (int b = 0; b < HoldingRowCount; ++b) {
      if (a == b || !length[a] || length[a] != length[b]) continue;
      bool higher = true;
      for (int k = 0; k < length[a]; ++k) higher = higher && high[a][k] <= low[b][k];
      if (higher) pairs.push_back({a, b});
    }
  return pairs;
}

// More tricks for higher cards: all-pass and misère tricks, defenders' tricks, sure tricks and
// stoppers; tricks given away go the other way.
TEST(HoldingValues, HigherCardsNeverTakeFewerTricks) {
  struct {
    tHoldingGroup group;
    int column;
    bool higherTakesMore;
  } cases[] = {
      {hgAllPass, 0, true},        {hgAllPass, 1, true},        {hgAllPass, 2, true},
      {hgGusarikAllPass, 0, true}, {hgGusarikAllPass, 1, true}, {hgGusarikAllPass, 2, true},
      {hgMisere, 0, true},         {hgMisere, 1, true},         {hgMisere, 2, true},
      {hgWhistSide, 0, true},      {hgWhistTrump, 0, true},     {hgWhistNoTrump, 0, true},
      {hgStoppers, 0, true},       {hgStoppers, 1, true},       {hgStoppers, 2, false},
  };
  for (const auto& c : cases) {
    const auto pairs = HigherCardPairs(c.group);
    EXPECT_FALSE(pairs.empty());
    for (auto [a, b] : pairs) {
      const float lower = HoldingValues[c.column][a], higher = HoldingValues[c.column][b];
      if (c.higherTakesMore)
        EXPECT_LE(lower, higher) << "group " << int(c.group) << " column " << c.column << " rows " << a
                                 << ", " << b;
      else
        EXPECT_GE(lower, higher) << "group " << int(c.group) << " column " << c.column << " rows " << a
                                 << ", " << b;
    }
  }
}

// Class 40 keeps for none, one or two cards known out the outcomes the game gives it, below what
// whole deals give it and the weaker A-Q-x-x (for one card out they count the 3-0 split as one
// trick where play takes two); so it stands outside the order there.
TEST(HoldingValues, HigherCardsNeverTakeFewerTricksInTrumpPlay) {
  for (auto [a, b] : HigherCardPairs(hgTrumpClass))
    for (int k = 0; k < 5; ++k) {
      const int ca = a - TrumpClassRow, cb = b - TrumpClassRow;
      if ((ca == 40 || cb == 40) && k < 3) continue;
      EXPECT_LE(Mean(TrumpTrickTable, k, ca), Mean(TrumpTrickTable, k, cb) + Tolerance)
          << "classes " << ca << ", " << cb << " k " << k;
    }
  for (auto [a, b] : HigherCardPairs(hgNoTrumpClass))
    for (int k = 0; k < 3; ++k) {
      const int ca = a - NoTrumpClassRow, cb = b - NoTrumpClassRow;
      EXPECT_LE(Mean(NoTrumpTrickTable, k, ca), Mean(NoTrumpTrickTable, k, cb) + Tolerance)
          << "classes " << ca << ", " << cb << " k " << k;
    }
}

// Against no trump a defender's ace and king with low cards take at least what the ace without the
// king takes: the rows of the ace and king, which the holding pattern orders apart from the ace's,
// were left without a sample and read the weakest holding one card shorter.
TEST(HoldingValues, AgainstNoTrumpTheAceAndKingTakeWhatTheAceTakes) {
  for (int low = 1; low <= 4; ++low) {
    std::uint8_t aceKing = SuitOf({7, 6}), ace = SuitOf({7});
    for (int rank = 0; rank < low; ++rank) aceKing |= std::uint8_t(1 << rank), ace |= std::uint8_t(1 << rank);
    ace |= std::uint8_t(1 << low);
    SCOPED_TRACE(low);
    EXPECT_GE(HoldingValues[0][SuitHoldingRow(hgWhistNoTrump, aceKing)],
              HoldingValues[0][SuitHoldingRow(hgWhistNoTrump, ace)]);
  }
}

}  // namespace
