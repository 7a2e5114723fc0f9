/*
 * Checks the predict command through RunProbe: a deal number must give three player lines and a
 * node count, the same on a second run, while a missing, non-numeric or extra argument must give
 * status 1 and the usage text.
 */
#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "runner.h"

namespace {

TEST(ProbePredict, ThreeHandsAndTheNodes) {
  const tProbeResult r = RunProbe({"predict", "7"});
  ASSERT_EQ(r.Status, 0) << r.Err;
  const std::regex line("([123]) ([0-9]+) ([a-z0-9AJQK]+,[a-z0-9AJQK]+) ([0-9]+),([0-9]+),([0-9]+)");
  std::istringstream in(r.Out);
  std::string text;
  for (int player = 1; player <= 3; ++player) {
    ASSERT_TRUE(std::getline(in, text));
    std::smatch m;
    ASSERT_TRUE(std::regex_match(text, m, line)) << text;
    EXPECT_EQ(std::stoi(m[1]), player);
    // Split into a high part and the low four bits, both 1..5: 53 is 3 * 16 + 5 and passes. 64 has
    // a low part of 0, so it needs a clause of its own.
    const int contract = std::stoi(m[2]);
    const int tricks = std::stoi(m[4]) + std::stoi(m[5]) + std::stoi(m[6]);
    EXPECT_EQ(tricks, 10) << text;
    // A widow game of levels 6..10 or misère.
    EXPECT_TRUE(contract == 64 ||
                (contract >> 4 >= 1 && contract >> 4 <= 5 && (contract & 15) >= 1 && (contract & 15) <= 5))
        << text;
  }
  ASSERT_TRUE(std::getline(in, text));
  EXPECT_TRUE(std::regex_match(text, std::regex("nodes: [1-9][0-9]*"))) << text;
  // The same deal always gives the same answer, nodes included.
  EXPECT_EQ(RunProbe({"predict", "7"}).Out, r.Out);
}

TEST(ProbePredict, Usage) {
  // Only the first element names its type; the list's element type is deduced from it, so it must
  // stay spelled out.
  for (const auto& args : {std::vector<std::string>{"predict"}, {"predict", "x"}, {"predict", "1", "2"}}) {
    const tProbeResult r = RunProbe(args);
    EXPECT_EQ(r.Status, 1);
    EXPECT_NE(r.Err.find("usage: zenprobe predict N"), std::string::npos) << r.Err;
  }
}

}  // namespace
