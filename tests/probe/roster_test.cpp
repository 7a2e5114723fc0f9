/*
 * Checks the roster command through a child process: the complete listing, line by line and in
 * order, and the refusal of an extra argument with status 1 and the usage text.
 */
#include <gtest/gtest.h>

#include "runner.h"

namespace {

TEST(ProbeRoster, FiveEntriesInRosterOrder) {
  tProbeResult r = RunProbe({"roster"});
  ASSERT_EQ(r.Status, 0) << r.Err;
  // Ratings: 1000 and 2000 less each class's deduction; options by level (4: 1,2,3; 2: 1; 0: none).
  EXPECT_EQ(r.Out,
            "0 Рентген 4 1,2,3 1000 2000\n"
            "1 Робот 4 1,2,3 500 380\n"
            "2 Студент 0 - 445 90\n"
            "3 Бакалавр 2 1 470 395\n"
            "4 Магистр 4 1,2,3 520 800\n");
}

TEST(ProbeRoster, Usage) {
  tProbeResult r = RunProbe({"roster", "x"});
  EXPECT_EQ(r.Status, 1);
  EXPECT_EQ(r.Err, "usage: zenprobe roster\n");
}

}  // namespace
