/*
 * Runs zenprobe commands through RunProbe and judges them by exit status, output and error text.
 * Accepted games must give status 0 and lines of a fixed form; refused arguments must give status
 * 1, an exact error text and no output. Deal numbers within a game step by five, so a count of 2
 * from 1000 means deals 1000 and 1005, and several expectations rest on that step. The closing
 * time line can differ between runs, so outputs are compared only after WithoutTime has cut it
 * off.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "runner.h"

namespace {

TEST(ProbePlay, TheLastDealNumbersArePlayed) {
  tProbeResult r = RunProbe({"play", "1342177269", "2"});
  ASSERT_EQ(r.Status, 0) << r.Err;
  EXPECT_TRUE(r.Out.starts_with("1342177269 ")) << r.Out;
  // 1342177269 + 5 = 1342177274. The line break before the number and the blank after it tie the
  // match to the start of a line and to the whole number.
  EXPECT_NE(r.Out.find("\n1342177274 "), std::string::npos) << r.Out;  // 0x4FFFFFFA, the last of all
}

// The limit holds for the whole game, not just its first deal: 1342177270 is allowed as a start,
// but a count of 2 would reach 1342177275. A bad number is quoted as it was typed, so the
// hexadecimal row expects 0xFFFFFFFF and not its decimal value.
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
    // Reads two arguments after the command name, so a new row needs at least three entries in
    // Args.
    SCOPED_TRACE(c.Args[1] + " " + c.Args[2]);
    tProbeResult r = RunProbe(c.Args);
    EXPECT_EQ(r.Status, 1);
    EXPECT_EQ(r.Err, c.Err);
    EXPECT_EQ(r.Out, "");
  }
}

// Everything but the last line, the time taken.
std::string WithoutTime(const std::string& out) {
  // Starting at size - 2 steps over the line break that ends the text. For "a\nb\n" the search
  // starts at index 2, finds the break at 1 and keeps "a\n". Texts shorter than two characters
  // search from 0, which avoids unsigned wrap-around.
  const std::size_t end = out.rfind('\n', out.size() >= 2 ? out.size() - 2 : 0);
  // No earlier line break means the time was the only line, so nothing is left.
  return end == std::string::npos ? std::string() : out.substr(0, end + 1);
}

// Plays the same game twice and compares the texts, then takes the first one apart: three lines a
// deal (results, discard, cards) and one closing line of refusals.
TEST(ProbePlay, SeatedRosterPlayersShowResultsAndMovesTheSameEveryTime) {
  const std::vector<std::string> args = {"play", "1000", "2", "seats=0,1,4", "moves"};
  const tProbeResult first = RunProbe(args);
  ASSERT_EQ(first.Status, 0) << first.Err;
  const tProbeResult second = RunProbe(args);
  ASSERT_EQ(second.Status, 0) << second.Err;
  EXPECT_EQ(WithoutTime(first.Out), WithoutTime(second.Out));

  std::istringstream lines(WithoutTime(first.Out));
  std::string line;
  for (int deal = 0; deal < 2; ++deal) {
    ASSERT_TRUE(std::getline(lines, line));
    SCOPED_TRACE(line);
    EXPECT_TRUE(line.starts_with(std::to_string(1000 + 5 * deal) + " "));
    // The three results of E, S and W, in whists with two decimals, add up to nothing.
    const std::size_t bar = line.find(" | ");
    // An assertion that stops the test, because substr(bar + 3) below needs a real position; the 3
    // skips " | ".
    ASSERT_NE(bar, std::string::npos);
    std::istringstream results(line.substr(bar + 3));
    double sum = 0;
    for (int seat = 0; seat < 3; ++seat) {
      std::string value;
      ASSERT_TRUE(results >> value);
      // Counts the point and what follows it: "-1.50" has 5 characters with the point at index 2,
      // and 5 - 2 = 3.
      EXPECT_EQ(value.size() - value.find('.'), 3u) << value;
      sum += std::strtod(value.c_str(), nullptr);
    }
    // Each printed value may be off by 0.005 from rounding, so three can miss zero by 0.015, as
    // 0.33 + 0.33 - 0.67 = -0.01 does.
    EXPECT_NEAR(sum, 0, 0.02);
    ASSERT_TRUE(std::getline(lines, line));
    // The label takes 11 characters and two card names of two characters with a blank between them
    // take 5, which makes 16. A lone "-" stands for no discard.
    EXPECT_TRUE(line == "  discard: -" || (line.starts_with("  discard: ") && line.size() == 16)) << line;
    ASSERT_TRUE(std::getline(lines, line));
    ASSERT_TRUE(line.starts_with("  cards: ")) << line;
    std::istringstream cards(line.substr(9));
    std::set<std::string> distinct;
    // The set drops repeats, so a card printed twice in place of another leaves fewer than 30.
    for (std::string card; cards >> card;) distinct.insert(card);
    EXPECT_EQ(distinct.size(), 30u);  // ten tricks of three
  }
  ASSERT_TRUE(std::getline(lines, line));
  EXPECT_TRUE(line.starts_with("refused: ")) << line;
  // The time line is already cut off, so the refusals must be the last line.
  EXPECT_FALSE(std::getline(lines, line)) << line;
}

TEST(ProbePlay, WithoutSeatsTheLinesStayAsTheyWere) {
  const tProbeResult r = RunProbe({"play", "1000", "2"});
  ASSERT_EQ(r.Status, 0) << r.Err;
  EXPECT_EQ(r.Out.find('|'), std::string::npos);
  EXPECT_EQ(r.Out.find("refused"), std::string::npos);
  // Two deal lines and the time line; a discard or cards line would raise the count.
  EXPECT_EQ(std::count(r.Out.begin(), r.Out.end(), '\n'), 3);
}

// A series is a game of its own: its deals play as they do when that game is played alone, where in
// one long game the all-passes before them raise their prices.
TEST(ProbePlay, EachSeriesIsANewGame) {
  // EXPECT_EQ and not ASSERT_EQ: a fatal assertion returns without a value, which does not compile
  // in a lambda that returns a string.
  const auto lines = [](std::vector<std::string> args) {
    const tProbeResult r = RunProbe(args);
    EXPECT_EQ(r.Status, 0) << r.Err;
    return WithoutTime(r.Out);
  };
  // Four deals in series of two make the games 1000, 1005 and 1010, 1015, which is why the second
  // game below is started at 1010.
  const std::string series = lines({"play", "1000", "4", "seats=4,4,4", "rules=default", "series=2"});
  const std::string first = lines({"play", "1000", "2", "seats=4,4,4", "rules=default"});
  const std::string second = lines({"play", "1010", "2", "seats=4,4,4", "rules=default"});
  // Cuts off the closing refusals line, which stands once per run and would otherwise sit between
  // the two joined games.
  const auto deals = [](const std::string& text) { return text.substr(0, text.rfind("refused: ")); };
  EXPECT_EQ(deals(series), deals(first) + deals(second));
  EXPECT_EQ(series.substr(series.rfind("refused: ")), "refused: 0\n");  // the games' refusals add up
  // Deals 1005 and 1010 pass out: played on in one game, 1010 and 1015 score at raised prices.
  EXPECT_NE(deals(series), deals(lines({"play", "1000", "4", "seats=4,4,4", "rules=default"})));
  // The same deals as the auction shows them.
  EXPECT_EQ(lines({"auction", "1000", "4", "rules=default", "series=2", "seats=4,4,4"}),
            lines({"auction", "1000", "2", "seats=4,4,4", "rules=default"}) +
                lines({"auction", "1010", "2", "series=1", "rules=default", "seats=4,4,4"}));
}

// Seats, and rules= and series=, which every command that plays a game reads alike.
TEST(ProbePlay, BadSeatsAndGameOptionsAreRefused) {
  // The rows also fix the order of arguments: a style before seats= is accepted, so the bad seats
  // are reported, while the same style after seats= gives the usage text. In the auction row with
  // only rules=default, the option is taken out first and two arguments remain, too few for a
  // game.
  struct {
    std::vector<std::string> Args;
    const char* Err;
  } cases[] = {
      {{"play", "1000", "1", "seats=0,1"}, "bad seats: seats=0,1 (roster indices 0..4)\n"},
      {{"play", "1000", "1", "seats=0,1,5"}, "bad seats: seats=0,1,5 (roster indices 0..4)\n"},
      {{"play", "1000", "1", "sochi", "seats=a,b,c"}, "bad seats: seats=a,b,c (roster indices 0..4)\n"},
      {{"play", "1000", "1", "seats=0,1,2", "sochi"},
       "usage: zenprobe play N COUNT [STYLE] [seats=A,B,C] [moves]\n"},
      {{"play", "1000", "1", "rules=own"}, "bad rules: rules=own (default)\n"},
      {{"play", "1000", "1", "series=0"}, "bad series: series=0 (deals a game, at least 1)\n"},
      {{"play", "1000", "1", "sochi", "series=-2"}, "bad series: series=-2 (deals a game, at least 1)\n"},
      {{"auction", "1000", "1", "series=ten", "seats=4,4,4"},
       "bad series: series=ten (deals a game, at least 1)\n"},
      {{"auction", "1000", "1", "rules=", "seats=4,4,4"}, "bad rules: rules= (default)\n"},
      {{"auction", "1000", "1", "rules=default"}, "usage: zenprobe auction N COUNT [STYLE] seats=A,B,C\n"},
      {{"log", "x.rtf", "1000", "1", "series=1x"}, "bad series: series=1x (deals a game, at least 1)\n"},
      {{"log", "x.rtf", "1000", "1", "rules=Sochi"}, "bad rules: rules=Sochi (default)\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Args.back());
    const tProbeResult r = RunProbe(c.Args);
    EXPECT_EQ(r.Status, 1);
    EXPECT_EQ(r.Err, c.Err);
    EXPECT_EQ(r.Out, "");
  }
}

}  // namespace
