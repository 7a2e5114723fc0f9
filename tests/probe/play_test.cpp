#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runner.h"

namespace {

TEST(ProbePlay, TheLastDealNumbersArePlayed) {
  tProbeResult r = RunProbe({"play", "1342177269", "2"});
  ASSERT_EQ(r.Status, 0) << r.Err;
  EXPECT_TRUE(r.Out.starts_with("1342177269 ")) << r.Out;
  EXPECT_NE(r.Out.find("\n1342177274 "), std::string::npos) << r.Out;  // 0x4FFFFFFA, the last of all
}

TEST(ProbePlay, NumbersOutsideTheDealNumberRangeAreRefused) {
  struct {
    std::vector<std::string> Args;
    const char* Err;
  } cases[] = {
      {{"play", "1342177270", "2"}, "the last deal number would be 1342177275, beyond 1342177274\n"},
      {{"play", "1342177275", "1"}, "bad deal number: 1342177275 (0..1342177274)\n"},
      {{"play", "0xFFFFFFFF", "1"}, "bad deal number: 0xFFFFFFFF (0..1342177274)\n"},
      {{"play", "-1", "1"}, "bad deal number: -1 (0..1342177274)\n"},
      {{"play", "99999999999999999999", "1"}, "bad deal number: 99999999999999999999 (0..1342177274)\n"},
      {{"play", "1000", "0"}, "bad count: 0\n"},
      {{"play", "1000", "six"}, "bad count: six\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Args[1] + " " + c.Args[2]);
    tProbeResult r = RunProbe(c.Args);
    EXPECT_EQ(r.Status, 1);
    EXPECT_EQ(r.Err, c.Err);
    EXPECT_EQ(r.Out, "");
  }
}

}  // namespace
