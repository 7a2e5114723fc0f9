// The few outcomes a table keeps of a distribution of tricks: the spread's mean kept, however wide
// the spread; at most the outcomes asked for, most tricks first, in thousandths that add up to 1.
#include <gtest/gtest.h>

#include <cmath>

#include "players/tablegen/Outcomes.h"

namespace {

TEST(Compressed, KeepsTheMeanInAFewOutcomes) {
  struct {
    const char* Name;
    tSpread Spread;
    int Limit;
  } cases[] = {
      {"as few outcomes as kept", {0, 0, 0.75, 0.25}, 3},
      {"a count between the kept ones", {0, 0, 0.55, 0.05, 0.40}, 2},
      {"a tail below the kept ones", {0.03, 0.08, 0.17, 0.44, 0.28}, 3},
      {"a tail above the kept ones", {0.50, 0.30, 0.10, 0.06, 0.04}, 2},
      {"tails on both sides", {0.02, 0.10, 0.30, 0.35, 0.15, 0.06, 0.02}, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::array<tTrickOutcome, 3> outcomes = Compressed(c.Spread, c.Limit);
    int thousandths = 0, count = 0;
    double mean = 0;
    for (const tTrickOutcome& o : outcomes) {
      if (o.Probability == 0) break;
      if (count) {
        EXPECT_LT(o.Tricks, outcomes[count - 1].Tricks);
      }
      ++count;
      thousandths += int(std::lround(o.Probability * 1000));
      mean += o.Tricks * o.Probability;
    }
    EXPECT_LE(count, c.Limit);
    EXPECT_EQ(thousandths, 1000);
    EXPECT_NEAR(mean, SpreadMean(c.Spread), 0.002);  // thousandths round it
  }
}

}  // namespace
