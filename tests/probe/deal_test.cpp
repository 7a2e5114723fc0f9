/*
 * Checks the deal command, which prints the cards of given deal numbers, and the newdeal command,
 * which draws deal numbers from a seed, against fixed expected text.
 */
#include <gtest/gtest.h>

#include "runner.h"

namespace {

// Expected lines computed by tests/engine/deal_reference.py, written from the dealing rules alone.
TEST(ProbeDeal, PrintsHandsAndWidowOfEachNumber) {
  tProbeResult r = RunProbe({"deal", "7", "1342177274"});
  EXPECT_EQ(r.Status, 0) << r.Err;
  EXPECT_EQ(r.Out,
            "7: s7 s8 c8 c10 d9 dQ dK h7 h10 hJ | sJ sA c7 c9 cQ cK d8 d10 h9 hK | sQ sK cJ cA d7 dJ dA h8 "
            "hQ hA | s9 s10\n"
            "1342177274: s7 s10 sQ sA c8 c10 cJ cK h10 hA | d7 d8 d9 d10 dJ dQ dK dA hQ hK | "
            "s9 sJ sK c7 cQ cA h7 h8 h9 hJ | s8 c9\n");
  // 0x4FFFFFFA is 1342177274, so both forms must give the same line, with the number printed in
  // decimal.
  EXPECT_EQ(RunProbe({"deal", "0x4FFFFFFA"}).Out, RunProbe({"deal", "1342177274"}).Out);
}

TEST(ProbeDeal, NewDealNumbersFromASeed) {
  // The arguments are seed, kind and count. The three numbers expected for kind 3 all leave 3 when
  // divided by 5, while those for kind 5 leave 0, 4, 1 and 1.
  EXPECT_EQ(RunProbe({"newdeal", "1", "5", "4"}).Out, "42117440\n1155679689\n271899566\n366308721\n");
  EXPECT_EQ(RunProbe({"newdeal", "123", "3", "3"}).Out, "1153913468\n108191363\n1167084493\n");
}

TEST(ProbeDeal, BadInputIsRefused) {
  EXPECT_EQ(RunProbe({"deal", "seven"}).Status, 1);
  EXPECT_EQ(RunProbe({"deal"}).Status, 1);
  tProbeResult kind = RunProbe({"newdeal", "1", "9", "1"});
  EXPECT_EQ(kind.Status, 1);
  EXPECT_EQ(kind.Err, "Invalid deal kind 9\n");
}

}  // namespace
