#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "runner.h"

namespace {

// Everything but the last line, the time taken.
std::string WithoutTime(const std::string& out) {
  const std::size_t end = out.rfind('\n', out.size() >= 2 ? out.size() - 2 : 0);
  return end == std::string::npos ? std::string() : out.substr(0, end + 1);
}

// The lines of the output that are not decision lines.
std::string WithoutDecisions(const std::string& out) {
  std::istringstream lines(out);
  std::string kept, line;
  while (std::getline(lines, line))
    if (!line.starts_with("  > ")) kept += line + "\n";
  return kept;
}

bool HasLine(const std::string& out, const std::string& line) {
  return ("\n" + out).find("\n" + line + "\n") != std::string::npos;
}

// Deal 1000 by "Студент", "Бакалавр" and "Магистр" (E, S, W): S plays six spades, W whists and E
// whists after it.
TEST(ProbeWhy, EachKindOfDecisionTellsWhatItWeighed) {
  const tProbeResult r = RunProbe({"why", "1000", "seats=2,3,4"});
  ASSERT_EQ(r.Status, 0) << r.Err;
  const char* lines[] = {
      "1000 17 S - 2 5 3 | 12.67 -27.34 14.67",
      "  > E bid pass | allpass tricks 2.41 price 9.23 | misere tricks 1.97 unsafe price -131.14 safe below "
      "0.55 without widow 1000.00 unsafe | prices 6h -15.59 6n -37.51 7h -63.91 7n -109.38 8h -150.94 8n "
      "-217.19 9h -273.32 9n -359.58 10h -429.26 10n -536.31 | chosen pass limit - target -",
      "  > S discard h8 h9 | prices 6s -21.10 (h8 h9) 7s -86.23 (h8 h9) 8s -182.06 (h8 h9) 9s -312.07 (h8 "
      "h9) "
      "10s -476.76 (h8 h9)",
      "  > S contract 6s | discard h8 h9 | prices 6s -21.10 7s -86.23 8s -182.06 9s -312.07 10s -476.76",
      // The rows of cJ 10 7, dQ 9 and hJ 10 (0.14, 0.11, 0.11) and the share of a six, his partner
      // leading: 0.36 + 0.53.
      "  > W whist whist | hand SideTricks 0.890 level +0.530 lead partner TrumpTricks 2 trumps 3 valued 4 "
      "losers 17 shortest 2 | position tricks 6 trumps partner - | terms SideTricks 0.890 outright above 2 "
      "first over 0.000 fit never met second over always fit never met | answers whist whist open",
      // cA 9 8, dA 8 7 and hK Q 7 (0.65, 0.65, 0.53), and the share of a six led by himself: 1.83 + 0.49.
      "  > E whist whist | hand SideTricks 2.320 level +0.490 lead self TrumpTricks 0 trumps 1 valued 4 "
      "losers 8 shortest 3 | position tricks 6 trumps partner whist | terms SideTricks 2.320 outright above "
      "2 first over 2.299 fit never met second over 2.299 fit 1.999 met | answers whist whist open",
      "  > W card s8 | fragment hidden-hands samples 60 | scores s8 59 sJ 21 sA 50",
  };
  for (const char* line : lines) EXPECT_TRUE(HasLine(r.Out, line)) << line << "\n" << r.Out;
}

// "Гусарик": the single defender reads the rows alone, the share of the level measured on three hands
// apart: in deal 1000 W's cJ 10 7, dQ 9 and hJ 10 give 0.14 + 0.11 + 0.11.
TEST(ProbeWhy, TheGusarikDefenderReadsTheRowsAlone) {
  const tProbeResult r = RunProbe({"why", "1000", "gusarik", "seats=4,4,4"});
  ASSERT_EQ(r.Status, 0) << r.Err;
  const std::string line =
      "  > W whist whist | hand SideTricks 0.360 level +0.000 lead partner TrumpTricks 2 trumps 3 valued 4 "
      "losers 17 shortest 2 | answers whist pass open";
  EXPECT_TRUE(HasLine(r.Out, line)) << r.Out;
}

// "Робот" at E samples the hidden hands for its cards.
TEST(ProbeWhy, TheSamplingPlayerTellsItsCandidatesAndSamples) {
  const tProbeResult r = RunProbe({"why", "1000", "seats=1,4,0"});
  ASSERT_EQ(r.Status, 0) << r.Err;
  const std::string line =
      "  > E card s7 | samples 31 dropped 0 | candidates s7 best 30 ranks 2 hK best 28 ranks 3 hQ best 28 "
      "ranks 3 h7 best 26 ranks 5 dA best 23 ranks 9 cA best 22 ranks 9 d8 best 22 ranks 10 d7 best 22 "
      "ranks 10 c9 best 22 ranks 10 c8 best 22 ranks 10";
  EXPECT_TRUE(HasLine(r.Out, line)) << r.Out;
}

// The trace only adds lines: the deals, their moves and results are those of play, whatever the
// rules, the style and the players.
TEST(ProbeWhy, PlaysAsPlayDoes) {
  const std::vector<std::string> games[] = {
      {"1000", "3", "seats=0,1,4", "moves"},
      {"1000", "2", "gusarik", "seats=4,4,4", "moves", "series=1"},
      {"1000", "2", "leningrad", "rules=default", "seats=2,3,1", "moves"},
      {"1000", "1"},
  };
  for (const auto& game : games) {
    std::vector<std::string> play = {"play"}, why = {"why"};
    play.insert(play.end(), game.begin(), game.end());
    why.insert(why.end(), game.begin(), game.end());
    SCOPED_TRACE(why[1] + " " + why[2] + " " + why.back());
    const tProbeResult played = RunProbe(play), explained = RunProbe(why);
    ASSERT_EQ(played.Status, 0) << played.Err;
    ASSERT_EQ(explained.Status, 0) << explained.Err;
    EXPECT_EQ(WithoutTime(played.Out), WithoutDecisions(WithoutTime(explained.Out)));
    // Seated roster players decide; the plain players of a game without seats note nothing.
    EXPECT_EQ(explained.Out.find("\n  > ") != std::string::npos, game.size() > 2);
  }
}

TEST(ProbeWhy, OneDealUnlessACountIsGiven) {
  const tProbeResult one = RunProbe({"why", "1000", "sochi", "seats=2,3,4"});
  const tProbeResult counted = RunProbe({"why", "1000", "1", "seats=2,3,4"});
  ASSERT_EQ(one.Status, 0) << one.Err;
  EXPECT_EQ(WithoutTime(one.Out), WithoutTime(counted.Out));
  struct {
    std::vector<std::string> Args;
    const char* Err;
  } cases[] = {
      {{"why"}, "usage: zenprobe why N [COUNT] [STYLE] [seats=A,B,C] [moves]\n"},
      {{"why", "1000", "0"}, "bad count: 0\n"},
      {{"why", "1000", "sochi", "sochi"}, "usage: zenprobe why N [COUNT] [STYLE] [seats=A,B,C] [moves]\n"},
      {{"why", "-1"}, "bad deal number: -1 (0..1342177274)\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Err);
    const tProbeResult r = RunProbe(c.Args);
    EXPECT_EQ(r.Status, 1);
    EXPECT_EQ(r.Err, c.Err);
    EXPECT_EQ(r.Out, "");
  }
}

}  // namespace
