/*
 * Runs the settle command in a child process and compares its complete output: one line of figures
 * for each of three seats, then a signature line. A table of cases covers styles, contracts and
 * settings; separate tests cover refused arguments and the seating in gusarik. The figures are
 * compared as text, so their rounding and layout are fixed too.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "runner.h"

namespace {

struct tSettleCase {
  // Describes the case for the reader of the table; the test's own name is built from the index,
  // since these texts hold blanks and commas that a test name may not.
  const char* Name;
  std::vector<std::string> Args;
  std::string Out;  // seats 1, 2, 3: P M WN WP WidowBonus Result RV; then the signature
};

class ProbeSettle : public testing::TestWithParam<tSettleCase> {};

TEST_P(ProbeSettle, PrintsTheRecordsAndTheSignature) {
  std::vector<std::string> args = {"settle"};
  args.insert(args.end(), GetParam().Args.begin(), GetParam().Args.end());
  tProbeResult r = RunProbe(args);
  EXPECT_EQ(r.Status, 0) << r.Err;
  EXPECT_EQ(r.Out, GetParam().Out);
}

// One case traced: in eight spades one down, 12 points at 10 whists make 120. The declarer loses
// two thirds, 80, and the 36 and 24 written by the others, giving -140; the others get 40 each, so
// 76 and 64. In every case here the whole results add up to 0, and the signature ends with the
// rounded sum of the sizes of the exact results, here 280. The widow bonus stays out of that sum:
// in the last case 56 + 28 + 28 = 112.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProbeSettle,
    testing::Values(
        // Pool 2 is worth 40/3 whists; the whisters write 4 each. The nudges (seed 0) decide which of
        // the two equal results is rounded down.
        tSettleCase{"six spades, both whist",
                    {"style=sochi", "contract=17", "answers=2,2", "tricks=6,2,2"},
                    "2 0 0 0 0 5 5.34\n0 0 0 4 0 -3 -2.67\n0 0 4 0 0 -2 -2.67\n18,2,2,6,2,2,11\n"},
        tSettleCase{"another seed, the other whister",
                    {"style=sochi", "contract=17", "answers=2,2", "tricks=6,2,2", "seed=1"},
                    "2 0 0 0 0 5 5.34\n0 0 0 4 0 -2 -2.67\n0 0 4 0 0 -3 -2.67\n18,2,2,6,2,2,11\n"},
        tSettleCase{"eight spades one down in Leningrad",
                    {"style=leningrad", "contract=49", "answers=2,2", "tricks=7,2,1"},
                    "0 12 0 0 0 -140 -140.00\n0 0 0 36 0 76 76.00\n0 0 24 0 0 64 64.00\n50,2,2,7,2,1,280\n"},
        tSettleCase{"Без 3, the answers filled in",
                    {"style=sochi", "contract=66", "answers=0,0", "tricks=-3,0,0"},
                    "0 24 0 0 0 -160 -160.00\n0 0 0 0 0 80 80.00\n0 0 0 0 0 80 80.00\n66,2,2,-3,0,0,320\n"},
        tSettleCase{
            "third all-pass with whist penalties",
            {"style=sochi", "contract=16", "answers=0,0", "tricks=0,4,6", "raspas=2", "Penalty=pnWhist3",
             "Progression=pGBound"},
            "4 0 48 72 0 146 146.67\n0 0 0 0 0 -61 -61.34\n0 0 0 0 0 -85 -85.34\n2016,0,0,0,4,6,293\n"},
        tSettleCase{"a setting in decimal; all-pass settled from the seat without a trick",
                    {"style=sochi", "contract=16", "answers=0,0", "tricks=4,0,6", "Penalty=2"},
                    "0 0 0 0 0 -15 -15.34\n1 0 18 12 0 36 36.67\n0 0 0 0 0 -21 -21.34\n16,0,0,0,6,4,73\n"},
        tSettleCase{"consolation 15 in Rostov",
                    {"style=rostov", "contract=17", "answers=2,16", "tricks=5,3,2", "Consolation=co15"},
                    "0 2 0 0 0 -53 -53.34\n0 0 0 25 0 32 31.67\n0 0 15 0 0 21 21.67\n18,2,16,5,3,2,107\n"},
        tSettleCase{"widow bonus of ace and king by the trick",
                    {"style=leningrad", "contract=49", "answers=2,2", "tricks=8,1,1",
                     "WidowTrickPrice=wpTrick", "AceKingTrick=True", "widow=hK,hA"},
                    "6 0 0 0 -48 8 8.00\n0 0 0 36 24 -4 -4.00\n0 0 36 0 24 -4 -4.00\n50,2,2,8,1,1,112\n"}),
    [](const testing::TestParamInfo<tSettleCase>& info) { return "Case" + std::to_string(info.index); });

// Each case in the table spoils a good command line in one argument, so the error text can come
// from that argument alone. Penalty=7 is refused although a decimal setting is allowed, as
// Penalty=2 in the cases above shows: the number must also be a known value.
TEST(ProbeSettleErrors, AreRefused) {
  struct {
    std::vector<std::string> Args;
    std::string Err;
  } cases[] = {
      {{"settle", "style=sochi", "contract=22", "answers=0,0", "tricks=6,2,2"}, "No Contract\n"},
      {{"settle", "style=sochi", "contract=17", "answers=0,0", "tricks=6,2,2", "Bogus=1"},
       "unknown setting or value: Bogus=1\n"},
      {{"settle", "style=sochi", "contract=17", "answers=0,0", "tricks=6,2,2", "Penalty=pnWhist7"},
       "unknown setting or value: Penalty=pnWhist7\n"},
      {{"settle", "style=sochi", "contract=17", "answers=0,0", "tricks=6,2,2", "Penalty=7"},
       "unknown setting or value: Penalty=7\n"},
      {{"settle", "style=sochi", "contract=17", "answers=0,0", "tricks=6,2"}, "bad tricks: 6,2\n"},
      {{"settle", "style=moscow", "contract=17", "answers=0,0", "tricks=6,2,2"}, "unknown style: moscow\n"},
      {{"settle", "style=sochi", "contract=17", "answers=0,0", "tricks=6,2,2", "widow=hA,hA"},
       "bad widow: hA,hA\n"},
  };
  for (const auto& c : cases) {
    tProbeResult r = RunProbe(c.Args);
    // The expected error text labels the failure, as the cases carry no names.
    EXPECT_EQ(r.Status, 1) << c.Err;
    EXPECT_EQ(r.Err, c.Err);
    EXPECT_TRUE(r.Out.empty()) << r.Out;
  }
  // With the answers and tricks left out, the test asks just for the word usage, so the wording
  // may change freely.
  tProbeResult r = RunProbe({"settle", "style=sochi", "contract=17"});
  EXPECT_EQ(r.Status, 1);
  EXPECT_NE(r.Err.find("usage"), std::string::npos);
}

}  // namespace

namespace {

// In "Гусарик" player 1 is the dummy: seat 1 is player 2, and the dummy in seat 3 is never scored.
TEST(ProbeSettle, GusarikSeatsTheDeclarerAfterTheDummy) {
  tProbeResult r = RunProbe({"settle", "style=gusarik", "contract=17", "answers=2,0", "tricks=7,3,0"});
  ASSERT_EQ(r.Status, 0) << r.Err;
  std::istringstream lines(r.Out);
  std::string declarer, opponent, dummy, signature;
  // A line that is not there leaves its string empty, and the comparisons below then fail instead
  // of reading past the output.
  std::getline(lines, declarer);
  std::getline(lines, opponent);
  std::getline(lines, dummy);
  std::getline(lines, signature);
  // Just the pool figure is checked here; the declarer's whists and results, and the opponent's
  // line, are left open.
  EXPECT_EQ(declarer.substr(0, 2), "2 ");  // six made: two pool points
  // The dummy's line is compared whole, since every figure in it must be zero.
  EXPECT_EQ(dummy, "0 0 0 0 0 0 0.00");
  // The signature starts with 18, as it does for contract 17 in the other styles.
  EXPECT_EQ(signature.substr(0, 3), "18,");
}

}  // namespace
