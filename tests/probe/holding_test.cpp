/*
 * Checks two lookup commands: holding, which prints a table row and three values for the ranks
 * held in a suit, and trumpclass, which prints weighted outcomes for a class number.
 */
#include <gtest/gtest.h>

#include "runner.h"

namespace {

// The allpass rows fit a numbering with the eight single cards at 0 to 7 and the 28 pairs at 8 to
// 35: J is 4, the lowest pair 8, the highest 35.
TEST(ProbeHolding, RowAndValuesOfAHolding) {
  struct {
    std::vector<std::string> args;
    const char* out;
  } cases[] = {
      {{"allpass", "8,7"}, "8 0.00 0.00 0.00\n"},
      {{"allpass", "A,K"}, "35 1.88 1.88 1.88\n"},
      {{"allpass", "J"}, "4 0.62 0.62 0.62\n"},
      {{"gusarik", "A"}, "189 0.95 0.95 0.95\n"},
      // Past the value table a row has no values.
      {{"trump", "7,10,Q,A"}, "675 0.00 0.00 0.00\n"},
      {{"ruff4", "A,9,8,7,10"}, "871 0.00 0.00 0.00\n"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args{"holding"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const tProbeResult r = RunProbe(args);
    EXPECT_EQ(r.Status, 0) << r.Err;
    EXPECT_EQ(r.Out, c.out);
  }
}

// The first three lines are the values the game fixes; the others are measured.
TEST(ProbeHolding, TrumpClassOutcomesByCardsKnownOut) {
  const tProbeResult r = RunProbe({"trumpclass", "40"});
  EXPECT_EQ(r.Status, 0) << r.Err;
  // Cuts the output before the line for 3, so the measured figures can change without breaking the
  // test. The weights on a line add up to 1, as in 0.263 + 0.526 + 0.211.
  EXPECT_EQ(r.Out.substr(0, r.Out.find("3:")),
            "0: 3 0.666 / 2 0.334\n1: 4 0.263 / 3 0.526 / 1 0.211\n2: 4 0.526 / 3 0.474\n");
  EXPECT_EQ(RunProbe({"trumpclass", "85"}).Out,
            "0: 8 1.000\n1: 8 1.000\n2: 8 1.000\n3: 8 1.000\n4: 8 1.000\n");
}

// An empty place between two commas counts as an unknown rank with an empty name, and "4x" is
// refused although it starts with a digit.
TEST(ProbeHolding, BadArgumentsAreRefused) {
  struct {
    std::vector<std::string> args;
    const char* err;
  } cases[] = {
      {{"holding", "allpas", "7"}, "unknown group: allpas\n"},
      {{"holding", "allpass", "7,1"}, "unknown rank: 1\n"},
      {{"holding", "allpass", "7,,8"}, "unknown rank: \n"},
      {{"holding", "misere", "K,K"}, "rank given twice: K\n"},
      {{"holding", "misere"},
       "usage: zenprobe holding allpass|gusarik|misere|whist1|whist2|whist3|pasplay1|pasplay2|stoppers|trump|"
       "notrump|ruff1..ruff4 RANKS (a comma list of 7,8,9,10,J,Q,K,A)\n"},
      {{"trumpclass", "86"}, "usage: zenprobe trumpclass CLASS (0..85)\n"},
      {{"trumpclass", "4x"}, "usage: zenprobe trumpclass CLASS (0..85)\n"},
  };
  for (const auto& c : cases) {
    const tProbeResult r = RunProbe(c.args);
    EXPECT_EQ(r.Status, 1);
    EXPECT_EQ(r.Err, c.err);
  }
}

}  // namespace
