/*
 * Runs the auction command on numbered deals and checks its lines: one for each deal and a last
 * one with the time taken. The first test plays the same game twice to show that the answers
 * repeat, the second goes through the other styles, and the third compares the refusals word for
 * word. An empty error stream matters as much as status 0, since a player's refused answer would
 * be reported there.
 */
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "runner.h"

namespace {

// A newline at the end of the text adds no empty line, so the sizes below count printed lines
// exactly.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The number, the bids, "|", the discard or "-" and the contract, "|", two whist answers or "-".
const std::regex DealLine(
    R"(\d+( \d+)+ \| (-|[scdh](\d+|[JQKA]) [scdh](\d+|[JQKA])) \d+ \| (\d+|-) (\d+|-))");

TEST(ProbeAuction, TheSameGameTwiceGivesTheSameLines) {
  const std::vector<std::string> args = {"auction", "1000", "12", "sochi", "seats=4,3,2"};
  const tProbeResult first = RunProbe(args), second = RunProbe(args);
  ASSERT_EQ(first.Status, 0) << first.Err;
  EXPECT_EQ(first.Err, "");  // no answer was refused
  std::vector<std::string> a = Lines(first.Out), b = Lines(second.Out);
  // Twelve deals and the time. The sizes are asserted before back and pop_back, which need a line
  // to work on.
  ASSERT_EQ(a.size(), 13u) << first.Out;
  ASSERT_EQ(b.size(), 13u);
  EXPECT_TRUE(std::regex_match(a.back(), std::regex(R"(\d+)"))) << a.back();  // the time
  // The time differs from run to run, so it is taken off both lists before they are compared.
  a.pop_back();
  b.pop_back();
  EXPECT_EQ(a, b);
  for (std::size_t i = 0; i < a.size(); ++i) {
    SCOPED_TRACE(a[i]);
    EXPECT_TRUE(std::regex_match(a[i], DealLine));
    // Deal numbers go up in steps of 5, so the twelfth deal is 1000 + 5 * 11 = 1055.
    EXPECT_TRUE(a[i].starts_with(std::to_string(1000 + 5 * i) + " "));
    // An all-pass has no discard and no whisting.
    if (a[i].find(" | - 16 | ") != std::string::npos) {
      EXPECT_TRUE(a[i].ends_with("| - -"));
    }
  }
}

TEST(ProbeAuction, EveryFamilyAndGusarikWithoutARefusedAnswer) {
  for (const char* style : {"leningrad", "rostov", "gusarik"}) {
    SCOPED_TRACE(style);
    const tProbeResult r = RunProbe({"auction", "2001", "8", style, "seats=4,1,3"});
    ASSERT_EQ(r.Status, 0) << r.Err;
    EXPECT_EQ(r.Err, "");
    EXPECT_EQ(Lines(r.Out).size(), 9u) << r.Out;
  }
}

// With no seats= argument the usage is printed, style or not; seats that are given must be three
// indices from 0 to 4.
TEST(ProbeAuction, Usage) {
  struct {
    std::vector<std::string> Args;
    const char* Err;
  } cases[] = {
      {{"auction", "1000", "2"}, "usage: zenprobe auction N COUNT [STYLE] seats=A,B,C\n"},
      {{"auction", "1000", "2", "sochi"}, "usage: zenprobe auction N COUNT [STYLE] seats=A,B,C\n"},
      {{"auction", "1000", "2", "seats=4,4"}, "bad seats: seats=4,4 (roster indices 0..4)\n"},
      {{"auction", "1000", "2", "seats=4,4,5"}, "bad seats: seats=4,4,5 (roster indices 0..4)\n"},
      {{"auction", "1000", "0", "seats=4,4,4"}, "bad count: 0\n"},
      {{"auction", "1000", "2", "whist", "seats=4,4,4"}, "unknown style: whist\n"},
  };
  for (const auto& c : cases) {
    tProbeResult r = RunProbe(c.Args);
    EXPECT_EQ(r.Status, 1);
    EXPECT_EQ(r.Err, c.Err);
    EXPECT_EQ(r.Out, "");
  }
}

}  // namespace
