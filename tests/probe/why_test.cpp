#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <regex>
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
      // leading: 0.36 + 0.53; the trump row 2.18 is two trump tricks.
      "  > W whist whist | hand SideTricks 0.890 rows c 0.140 d 0.110 h 0.110 level +0.530 lead partner "
      "TrumpTricks 2 row 2.180 trumps 3 valued 4 losers 17 shortest 2 | position tricks 6 trumps partner - | "
      "terms SideTricks 0.890 outright above 2 first over 0.000 fit never met second over always fit never "
      "met | answers whist whist open",
      // cA 9 8, dA 8 7 and hK Q 7 (0.65, 0.65, 0.53), and the share of a six led by himself: 1.83 + 0.49.
      "  > E whist whist | hand SideTricks 2.320 rows c 0.650 d 0.650 h 0.530 level +0.490 lead self "
      "TrumpTricks 0 row 0.110 trumps 1 valued 4 losers 8 shortest 3 | position tricks 6 trumps partner "
      "whist "
      "| terms SideTricks 2.320 outright above 2 first over 2.299 fit never met second over 2.299 fit 1.999 "
      "met | answers whist whist open",
      "  > W card s8 | fragment hidden-hands samples 60 | scores s8 59 sJ 21 sA 50",
  };
  for (const char* line : lines) EXPECT_TRUE(HasLine(r.Out, line)) << line << "\n" << r.Out;
}

// One line of each kind, its sums worked by hand. "Студент" at every seat: the whisting is the same
// at every level.
TEST(ProbeWhy, AWhistLineTellsItsRowsAndTheRuleOfItsLevel) {
  struct {
    const char* Name;
    std::vector<std::string> Args;
    const char* Line;
  } cases[] = {
      // Against seven no trump each suit's side row less the lesser of it and its set-up row:
      // 0.53 - 0.53, 0.11 - 0.07, 0.14 - 0.14, 0.11 - 0.07, and the share +0.23: 0.31; the set-up
      // rows rounded, 1 + 0 + 0 + 0, a trump trick. 0.31 is not over 0.499: no first whist.
      {"no trump, the suits set up",
       {"why", "6021061", "seats=2,2,2"},
       "  > E whist pass | hand SideTricks 0.310 rows s 0.530 set-up 0.760 c 0.110 set-up 0.070 d 0.140 "
       "set-up "
       "0.290 h 0.110 set-up 0.070 level +0.230 lead self TrumpTricks 1 trumps 0 valued 4 losers 18 shortest "
       "2 | "
       "position tricks 7 no-trump partner - | terms SideTricks 0.310 outright above 1 first over 0.499 fit "
       "never "
       "unmet second over 0.000 fit never met | answers pass whist open"},
      // Asked again after the partner's half whist, E gives the second answer decided before.
      {"asked again",
       {"why", "6021061", "seats=2,2,2"},
       "  > E whist whist | asked again | answers pass whist open"},
      // Eight answered first: 0.14 + 0.37 + 0.11 - 0.25 = 0.37; hopeless (no trump trick, 19 losers),
      // but a short shape is not weak: whist.
      {"eight, answering first",
       {"why", "6021076", "seats=2,2,2"},
       "  > W whist whist | hand SideTricks 0.370 rows s 0.140 d 0.370 h 0.110 level -0.250 lead partner "
       "TrumpTricks 0 trumps 0 valued 3 losers 19 shortest 2 short-shape | position tricks 8 trumps partner "
       "- | "
       "terms SideTricks 0.370 eight pass if hopeless and (weak or may-not-whist): hopeless met (TrumpTricks "
       "0 "
       "below 1, losers 19 above 9, ruff-ready no), weak unmet (valued 3 below 3, lone-king no or SideTricks "
       "0.370 at most 0.999, short-shape yes), may-whist yes: whist | answers whist pass open"},
      // Eight beside a whist: 0.11 + 0.10 + 0.32 - 0.30 = 0.23; the trump row 0.73 rounds to a trick,
      // so he is not short of tricks: whist.
      {"eight, beside a whist",
       {"why", "6021076", "seats=2,2,2"},
       "  > E whist whist | hand SideTricks 0.230 rows s 0.110 d 0.100 h 0.320 level -0.300 lead self "
       "TrumpTricks "
       "1 row 0.730 trumps 3 valued 4 losers 19 shortest 1 | position tricks 8 trumps partner whist | terms "
       "SideTricks 0.230 eight pass if short or (may-not-whist and not pushed): short unmet (TrumpTricks 1 "
       "below "
       "1, SideTricks 0.230 at most 1.999), may-whist yes, pushed no: whist | answers whist pass closed"},
      // Nine after the partner's pass: 0.65 + 0.11 + 0.04 - 0.59 = 0.21; four valued suits and a
      // trump of his own that fits: whist.
      {"nine",
       {"why", "6021151", "seats=2,2,2"},
       "  > S whist whist | hand SideTricks 0.210 rows s 0.650 c 0.110 h 0.040 level -0.590 lead partner "
       "TrumpTricks 0 row 0.110 trumps 1 valued 4 losers 16 shortest 2 | position tricks 9 trumps partner "
       "pass | "
       "terms SideTricks 0.210 nine whist if trick or (partner not whisting and (few-losers or ruff-ready or "
       "valued-fit or short-shape)): trick unmet (TrumpTricks 0 above 0), partner whisting no, few-losers "
       "unmet "
       "(losers 16 below 10), ruff-ready no, valued-fit met (valued 4 above 2, trumps-unfit no), short-shape "
       "no: "
       "whist | answers whist pass open"},
      // Ten beside a whist: 0.11 + 0.17 + 0.46 - 0.98 = -0.24, and no trump trick: pass.
      {"ten",
       {"why", "6021451", "seats=2,2,2"},
       "  > W whist pass | hand SideTricks -0.240 rows c 0.110 d 0.170 h 0.460 level -0.980 lead declarer "
       "TrumpTricks 0 row 0.110 trumps 1 valued 4 losers 16 shortest 2 | position tricks 10 trumps partner "
       "whist "
       "| terms SideTricks -0.240 ten whist if trick or (partner not whisting and (few-losers or "
       "ruff-ready)): "
       "trick unmet (TrumpTricks 0 above 0), partner whisting yes, few-losers unmet (losers 16 below 10), "
       "ruff-ready no: pass | answers pass pass open"},
      // "Гусарик": the rows alone, 0.14 + 0.11 + 0.11 = 0.36, with two trump tricks 2.36, over the
      // base of fitting trumps 1.999; an all-pass priced at 0.417 of one down leaves it as it is.
      {"two hands, a six",
       {"why", "1000", "gusarik", "seats=4,4,4"},
       "  > W whist whist | hand SideTricks 0.360 rows c 0.140 d 0.110 h 0.110 level +0.000 lead partner "
       "TrumpTricks 2 row 2.180 trumps 3 valued 4 losers 17 shortest 2 | position tricks 6 trumps partner - "
       "| "
       "terms R+S 2.360 outright above 2 or four trumps unmet base 1.999 fit ratio 0.417 below 0.500 over "
       "1.999 "
       "met: whist | answers whist pass open"},
      // The base 1.001 of a seven, raised by 0.1 for the responsible whist to 1.101, drawn by the
      // widow (worth 0) as the all-passes before have raised the ratio to 0.682:
      // 0 - (5 - 0.682) × (0 - 1.101) / (5 - 0.5) = 1.057, over 0.82: half.
      {"two hands, the widow's pull",
       {"why", "6021046", "5", "gusarik", "rules=default", "seats=2,2,2"},
       "  > W whist half | hand SideTricks 0.820 rows s 0.570 d 0.110 h 0.140 level +0.000 lead partner "
       "TrumpTricks 0 row 0.110 trumps 1 valued 4 losers 18 shortest 2 | position tricks 7 trumps partner - "
       "| "
       "terms R+S 0.820 outright above 1 or four trumps unmet base 1.001 fit responsible +0.100 ratio 0.682 "
       "widow 0 toward 0.000 over 1.057 unmet: half | answers half pass open"},
      // An eight of two hands: a short shape is not poor, whatever the base.
      {"two hands, an eight",
       {"why", "6021076", "gusarik", "seats=2,2,2"},
       "  > W whist whist | hand SideTricks 0.620 rows s 0.140 d 0.370 h 0.110 level +0.000 lead partner "
       "TrumpTricks 0 trumps 0 valued 3 losers 19 shortest 2 short-shape | position tricks 8 trumps partner "
       "- | "
       "terms SideTricks 0.620 poor unmet (TrumpTricks 0 below 1, losers 19 above 9, ruff-ready no, "
       "short-shape "
       "yes, valued 3 below 3): whist | answers whist pass open"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const tProbeResult r = RunProbe(c.Args);
    ASSERT_EQ(r.Status, 0) << r.Err;
    EXPECT_TRUE(HasLine(r.Out, c.Line)) << c.Line << "\n" << r.Out;
  }
}

// What a whist line's parts say, read back from it.
struct tWhistLine {
  std::string Seat, Hand, Position, Terms, Answers;
  bool AskedAgain = false;
};

std::vector<std::string> Parts(const std::string& line) {
  std::vector<std::string> parts;
  for (std::size_t at = 0;;) {
    const std::size_t bar = line.find(" | ", at);
    parts.push_back(line.substr(at, bar == std::string::npos ? std::string::npos : bar - at));
    if (bar == std::string::npos) return parts;
    at = bar + 3;
  }
}

double Number(const std::string& text, const std::string& name) {
  std::smatch m;
  if (!std::regex_search(text, m, std::regex("(?:^| )" + name + " ([-+]?[0-9]+(?:\\.[0-9]+)?)"))) return NAN;
  return std::stod(m[1]);
}

bool Flag(const std::string& text, const std::string& name) {
  return (" " + text + " ").find(" " + name + " ") != std::string::npos;
}

bool Yes(const std::string& text, const std::string& name) {
  return text.find(name + " yes") != std::string::npos;
}

bool Met(const std::string& text, const std::string& clause) {
  return text.find(clause + " met") != std::string::npos;
}

// The hand's own sums: the side tricks are the share of the level and each side row less the lesser
// of it and its set-up row; the trump tricks the trump row or the set-up rows, rounded.
void ExpectHandAddsUp(const std::string& hand) {
  SCOPED_TRACE(hand);
  std::smatch m;
  ASSERT_TRUE(
      std::regex_search(hand, m, std::regex("^hand SideTricks (-?[0-9.]+) rows (.*) level ([-+][0-9.]+) ")));
  double side = std::stod(m[3]);
  int trumpTricks = 0;
  const std::string rows = m[2];
  const std::regex row("([scdh]) ([0-9.]+)(?: set-up ([0-9.]+))?");
  bool setUp = false;
  for (auto it = std::sregex_iterator(rows.begin(), rows.end(), row); it != std::sregex_iterator(); ++it) {
    const double value = std::stod((*it)[2]);
    const double setUpValue = (*it)[3].matched ? std::stod((*it)[3]) : -1;
    side += setUpValue >= 0 ? value - std::min(value, setUpValue) : value;
    if (setUpValue >= 0) trumpTricks += int(std::nearbyint(setUpValue)), setUp = true;
  }
  EXPECT_NEAR(std::stod(m[1]), side, 0.0025);
  if (const double trumpRow = Number(hand, "row"); !std::isnan(trumpRow))
    trumpTricks = int(std::nearbyint(trumpRow));
  if (setUp || !std::isnan(Number(hand, "row"))) {
    EXPECT_EQ(Number(hand, "TrumpTricks"), trumpTricks);
  }
}

// The level's rule as the line names it gives the first answer it reports; the thresholds compared
// are met as the numbers printed say.
void ExpectTermsDecide(const tWhistLine& line, bool gusarik) {
  SCOPED_TRACE(line.Terms);
  std::istringstream answers(line.Answers);
  std::string word, first, second;
  answers >> word >> first >> second;
  ASSERT_EQ(word, "answers");
  const std::string& t = line.Terms;
  const std::size_t colon = t.rfind(": ");
  const std::string verdict = colon == std::string::npos ? "" : t.substr(colon + 2);
  const bool fit = !Flag(line.Hand, "trumps-unfit");
  const double tricks = Number(line.Position, "tricks");
  if (!gusarik && (tricks == 6 || tricks == 7)) {
    const double sideTricks = Number(t, "SideTricks");
    const double voidRuff =
        Flag(line.Hand, "void") ? (Flag(line.Position, "partner whist") ? 0.8 : 1.0) : 0.0;
    EXPECT_NEAR(sideTricks, Number(line.Hand, "SideTricks") + voidRuff, 0.0015);
    ASSERT_TRUE(t.find(" outright above ") != std::string::npos);
    if (t.ends_with(" met") && t.find(" first ") == std::string::npos) {
      EXPECT_EQ(second, "whist");
      return;
    }
    std::smatch m;
    const std::regex threshold(
        "(first|second) over (-?[0-9.]+|never|always) fit (-?[0-9.]+|never|always) (met|unmet)");
    std::map<std::string, bool> met;
    for (auto it = std::sregex_iterator(t.begin(), t.end(), threshold); it != std::sregex_iterator(); ++it) {
      auto limit = [](const std::string& text) {
        return text == "never" ? INFINITY : text == "always" ? -INFINITY : std::stod(text);
      };
      const double over = limit((*it)[2]), overIfFit = limit((*it)[3]);
      met[(*it)[1]] = (*it)[4] == "met";
      // Printed to the threshold's places, a value equal to it may lie either side.
      if (sideTricks != over && sideTricks != overIfFit) {
        EXPECT_EQ(met[(*it)[1]], sideTricks > over || (sideTricks > overIfFit && fit)) << (*it)[0];
      }
    }
    ASSERT_EQ(met.size(), 2u);
    EXPECT_EQ(second == "whist", met["second"]);
    if (Flag(line.Position, "partner pass")) {
      EXPECT_EQ(first, met["first"] ? "whist" : "half");
    } else if (first == "whist") {
      EXPECT_TRUE(met["first"]);
    }
    return;
  }
  ASSERT_FALSE(verdict.empty());
  EXPECT_EQ(verdict, first);
  const double trumpTricks = Number(line.Hand, "TrumpTricks"), losers = Number(line.Hand, "losers");
  const double valued = Number(line.Hand, "valued");
  const bool ruffReady = Flag(line.Hand, "ruff-ready"), shortShape = Flag(line.Hand, "short-shape");
  const bool partnerWhists = Flag(line.Position, "partner whist");
  if (tricks >= 9) {
    EXPECT_EQ(Met(t, "trick"), trumpTricks > 0);
    EXPECT_EQ(Met(t, "few-losers"), losers < 10);
    bool whists = Met(t, "few-losers") || ruffReady;
    if (tricks == 9) {
      EXPECT_EQ(Met(t, "valued-fit"), valued > 2 && fit);
      whists = whists || Met(t, "valued-fit") || shortShape;
    }
    EXPECT_EQ(verdict == "whist", Met(t, "trick") || (!partnerWhists && whists));
    return;
  }
  if (gusarik) {
    if (tricks == 8) {
      const bool poor = trumpTricks < 1 && losers > 9 && !ruffReady && !shortShape && valued < 3;
      EXPECT_EQ(Met(t, "poor"), poor);
      if (!poor) {
        EXPECT_EQ(verdict, "whist");
      }
      if (poor) {
        EXPECT_EQ(verdict == "whist", Number(t, "SideTricks") > Number(t, "over"));
      }
      EXPECT_NEAR(Number(t, "SideTricks"), Number(line.Hand, "SideTricks"), 0.0015);
      return;
    }
    EXPECT_NEAR(Number(t, "R\\+S"), trumpTricks + Number(line.Hand, "SideTricks"), 0.0015);
    if (Met(t, "four trumps")) {
      EXPECT_EQ(verdict, "whist");
      return;
    }
    ASSERT_FALSE(std::isnan(Number(t, "over")));
    if (Number(t, "R\\+S") != Number(t, "over")) {
      EXPECT_EQ(verdict == "whist", Number(t, "R\\+S") > Number(t, "over"));
    }
    if (t.find(" toward ") == std::string::npos) {
      // Undrawn, the base moves by the shifts printed alone.
      double base = Number(t, "base");
      for (const char* shift : {"void", "no-trumps", "responsible", "whole-gora"})
        if (const double by = Number(t, shift); !std::isnan(by)) base += by;
      EXPECT_NEAR(Number(t, "over"), base, 0.0015);
    }
    return;
  }
  // Eight.
  const double sideTricks = Number(t, "SideTricks");
  const bool hopeless = trumpTricks < 1 && losers > 9 && !ruffReady;
  const bool weak = valued < 3 && (Flag(line.Hand, "lone-king") || sideTricks <= 0.999) && !shortShape;
  const bool mayWhist = Yes(t, "may-whist");
  if (Flag(line.Position, "partner whist")) {
    EXPECT_EQ(Met(t, "short"), trumpTricks < 1 && sideTricks <= 1.999);
    EXPECT_EQ(verdict == "pass", Met(t, "short") || (!mayWhist && !Yes(t, "pushed")));
    return;
  }
  EXPECT_EQ(Met(t, "hopeless"), hopeless);
  EXPECT_EQ(Met(t, "weak"), weak);
  if (Flag(line.Position, "partner pass")) {
    EXPECT_EQ(verdict == "pass", hopeless && weak);
  } else {
    EXPECT_EQ(verdict == "pass", hopeless && (weak || !mayWhist));
  }
}

// Over a few hundred deals of three hands and of "Гусарик" (its default rules, which let the widow
// move the base), every whist line of a first question weighs the hand's rows, its position and the
// rule of its level; a question asked again says so and follows the seat's first line of the deal.
TEST(ProbeWhy, EveryWhistLineNamesItsRuleAndWhatItCompared) {
  const std::vector<std::string> games[] = {
      {"why", "6021046", "200", "seats=2,2,2"},
      {"why", "6021046", "300", "gusarik", "rules=default", "seats=2,2,2"},
  };
  for (const auto& game : games) {
    const bool gusarik = game[3] == "gusarik";
    SCOPED_TRACE(gusarik ? "gusarik" : "three hands");
    const tProbeResult r = RunProbe(game);
    ASSERT_EQ(r.Status, 0) << r.Err;
    std::istringstream lines(r.Out);
    std::string text;
    std::map<std::string, int> firstLines;  // by seat, in the deal
    int weighed = 0, again = 0;
    std::map<std::string, int> kinds;
    while (std::getline(lines, text)) {
      if (!text.starts_with("  > ")) {
        firstLines.clear();
        continue;
      }
      const std::vector<std::string> parts = Parts(text);
      if (parts[0].find(" whist ") != 5) continue;
      SCOPED_TRACE(text);
      tWhistLine line;
      line.Seat = parts[0].substr(4, 1);
      if (parts.size() == 3 && parts[1] == "asked again") {
        EXPECT_EQ(firstLines[line.Seat], 1);
        ++again;
        continue;
      }
      ASSERT_EQ(parts.size(), 5u);
      line = {line.Seat, parts[1], parts[2], parts[3], parts[4]};
      ASSERT_TRUE(line.Hand.starts_with("hand SideTricks "));
      ASSERT_TRUE(line.Position.starts_with("position tricks "));
      ASSERT_TRUE(line.Terms.starts_with("terms "));
      EXPECT_EQ(++firstLines[line.Seat], 1);
      ExpectHandAddsUp(line.Hand);
      ExpectTermsDecide(line, gusarik);
      ++weighed;
      ++kinds[std::to_string(int(Number(line.Position, "tricks")))];
    }
    EXPECT_GT(weighed, gusarik ? 100 : 200);
    if (!gusarik) {
      EXPECT_GT(again, 50);
    }
    // Every level from six to ten is among them (the two hands' nines and tens are rarer).
    EXPECT_GE(kinds.size(), gusarik ? 4u : 5u);
  }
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
