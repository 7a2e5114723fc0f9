/*
 * Settles hand-built finished deals on a bare desk and compares the referee's records, score
 * columns, texts and signatures with figures worked out by hand. The usual path is a fresh desk,
 * then its rules, then a deal laid out and ended, after which results are read back by seat,
 * because a player's place at the table changes between deals. Later tests check pricing alone,
 * the rounding to whole numbers and the table of reference prices. The last one drives random
 * players through whole deals and checks that settlements sum to zero. Several tests also save the
 * seed of the desk's play generator and compare it afterwards, since pricing and reading scores
 * must not disturb the cards players choose.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <string_view>
#include <vector>

#include "engine/mReferee.h"
#include "engine/mSystem.h"
#include "support/deal_driver.h"
#include "support/finished_deal.h"

namespace {

// Turns names parted by single blanks into a bit set: "hA d7" gives the bit of hA, then the bit of
// d7. A bad name is reported with a non-fatal check, because a fatal gtest assertion cannot be
// used in a function that returns a value.
tCardSet Cards(std::string_view names) {
  tCardSet set = 0;
  while (!names.empty()) {
    std::size_t blank = names.find(' ');
    // With one name left, blank is npos and substr takes the whole rest, so the last name needs no
    // trailing blank.
    iCard card = CardByName(names.substr(0, blank));
    EXPECT_NE(card, NoCard) << names;
    // A name that failed the check is left out, so NoCard does not reach CardBit as if it were a
    // card.
    if (card != NoCard) set |= CardBit(card);
    names = blank == std::string_view::npos ? std::string_view() : names.substr(blank + 1);
  }
  return set;
}

// Ties a desk to the two steps the tests repeat: laying a finished deal and letting the referee
// end it. A new object per case keeps score columns and the all-pass count from leaking between
// cases.
class tScoreDesk : public tCardDesk {
 public:
  tScoreDesk()
      : tCardDesk(nullptr, [](tCardDesk& d, iCard code) { return std::make_unique<tCard>(d, code); }) {
    // The game is started here, so the tests set their rules on a desk whose game already exists.
    NewGame();
  }
  // The cast to a reference throws std::bad_cast if the desk holds another kind of referee, so a
  // wrong set-up stops the test at once instead of yielding a null pointer.
  mReferee::tReferee& R() { return dynamic_cast<mReferee::tReferee&>(*Referee); }
  // The record of player n (seat n) in the last settlement.
  const ScoreRecord& Seat(int n) { return R().DealRecords[Player(n).Place->Index - 1]; }
  // The deal laid out and ended as the controller ends it: settled, logged, Settled set.
  void SettleDeal(const tFinishedDeal& deal) {
    // The contract, answers and tricks must be in place before EndOfDeal prices them. Laying a
    // further deal also moves the first hand on, so look seats up again through Player(n)
    // afterwards.
    LayFinishedDeal(*this, deal);
    R().EndOfDeal();
  }
};

// A fresh score column after one deal.
std::string Entry(int value) {
  // Zero is an empty string, not "0": a settlement that has nothing to write in a fresh column
  // leaves it blank.
  return value ? std::to_string(value) : "";
}

using tRules = std::function<void(tCardDesk&)>;
// Stands for the desk's default rules in the case tables. An empty std::function would throw when
// called, so a callable that does nothing is used.
const tRules SameRules = [](tCardDesk&) {};

// One settled deal worked out by hand: pool, mountain, whists on the next and on the previous seat
// of seats 1, 2, 3; three times their result values; and the deal's signature.
struct tSettledCase {
  const char* Name;
  // Runs after the game style is set and before the deal is laid, so a case can override anything
  // the table chose for the whole family.
  tRules Rules;
  tFinishedDeal Deal;
  // One row per seat. "Next" and "previous" go round the three seats, so for seat 2 the previous
  // seat is seat 1, and for seat 3 the next seat is seat 1.
  std::array<std::array<int, 4>, 3> Columns;
  // Tripled so that the expectations are whole numbers: averaging over three seats leaves thirds.
  // A pool of 2 at 10 a point is 20, less the average 20/3 gives 40/3, written here as 40.
  std::array<int, 3> Thirds;
  // Seven fields: the contract, two answers, three trick counts and the rounded sum of the
  // absolute results. Contracts of one level share a code, so 33, 34 and 36 all appear as 34, and
  // all-pass adds 1000 for each earlier all-pass. Results of 32/3, -16/3 and -16/3 give 64/3,
  // hence the final 21.
  const char* Signature;
};

// Settles each case on its own desk and checks the seats' records, the zero sum and the signature.
// The scoped traces name the case and seat in a failure, as the checks themselves sit in a shared
// loop.
void ExpectSettlements(iGameStyle style, const std::vector<tSettledCase>& cases) {
  for (const tSettledCase& c : cases) {
    SCOPED_TRACE(c.Name);
    tScoreDesk desk;
    desk.GameStyle = style;
    // Must follow the style and precede the settlement: the prices are worked out when the deal
    // ends, so a rule set later would have no effect on the record.
    c.Rules(desk);
    desk.SettleDeal(c.Deal);
    int sum = 0;
    for (int n = 1; n <= 3; ++n) {
      SCOPED_TRACE(testing::Message() << "seat " << n);
      const ScoreRecord& r = desk.Seat(n);
      EXPECT_EQ((std::array{r.Pool, r.Mountain, r.WhistsOnNext, r.WhistsOnPrev}), c.Columns[n - 1]);
      // Tripling a nudge of less than 0.003 shifts the product by less than 0.009, so lround still
      // finds the intended whole number.
      EXPECT_EQ(std::lround(3 * r.ResultValue), c.Thirds[n - 1]);  // the nudges stay below 0.003
      // A whole result may differ from its exact value by more than a half, because one seat can
      // be moved to make the sum zero. For 16/3, -8/3 and -8/3 plain rounding gives 5, -3 and -3,
      // so one of them has to give way by one.
      EXPECT_LE(std::abs(r.Result - r.ResultValue), 1.0);
      // None of the cases passed in turns on a widow trick price, so a bonus here would have
      // leaked in from the defaults.
      EXPECT_EQ(r.WidowBonus, 0);
      sum += r.Result;
    }
    // The integer results must cancel exactly. The fractional values do so only to within the
    // nudges.
    EXPECT_EQ(sum, 0);
    EXPECT_EQ(desk.R().Message, c.Signature);
  }
}

// Settled deals of each family. Seat 1 declares (or is the first hand in all-pass); seats 2 and 3
// whist first and second.

TEST(SettledDeal, Leningrad) {
  // In this style a pool point is worth 20 and a mountain point 10. For the first case the
  // declarer's pool of 2 gives 20 * (3 * 2 - 2) = 80 thirds, less three times the 16 whists
  // written on him, which is 32. One down on eight gives mountain 12; the first whister writes 2
  // tricks at 12 plus a consolation of 12, which is 36, and the second 12 + 12 = 24.
  ExpectSettlements(gyLeningrad, {
                                     {"six spades made against two whisters",
                                      SameRules,
                                      {.Contract = 17, .Answers = {2, 2}, .Tricks = {6, 2, 2}},
                                      {{{2, 0, 0, 0}, {0, 0, 0, 8}, {0, 0, 8, 0}}},
                                      {32, -16, -16},
                                      "18,2,2,6,2,2,21"},
                                     {"eight spades one down: mountain 12, consolation 12",
                                      SameRules,
                                      {.Contract = 49, .Answers = {2, 2}, .Tricks = {7, 2, 1}},
                                      {{{0, 12, 0, 0}, {0, 0, 0, 36}, {0, 0, 24, 0}}},
                                      {-420, 228, 192},
                                      "50,2,2,7,2,1,280"},
                                     {"misère made",
                                      SameRules,
                                      {.Contract = 64, .Tricks = {0, 6, 4}},
                                      {{{10, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}},
                                      {400, -200, -200},
                                      "64,0,0,0,6,4,267"},
                                     {"misère with two tricks",
                                      SameRules,
                                      {.Contract = 64, .Tricks = {2, 4, 4}},
                                      {{{0, 40, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}},
                                      {-800, 400, 400},
                                      "64,0,0,2,4,4,533"},
                                     {"third all-pass of a series, whist penalties, geometric progression",
                                      [](tCardDesk& d) {
                                        // Two earlier all-passes quadruple the price in a
                                        // geometric progression. The seat without a trick gets
                                        // pool 4 and writes 4 * 3 * 4 = 48 on the next seat and 6
                                        // * 3 * 4 = 72 on the previous one.
                                        d.Penalty = pnWhist3;
                                        d.Progression = pGBound;
                                      },
                                      {.Tricks = {0, 4, 6}, .RaspasCount = 2},
                                      {{{4, 0, 48, 72}, {0, 0, 0, 0}, {0, 0, 0, 0}}},
                                      {520, -224, -296},
                                      "2016,0,0,0,4,6,347"},
                                     {"Без 3 on seven hearts: no whists",
                                      SameRules,
                                      {.Contract = 36, .Tricks = {-3, 0, 0}},
                                      {{{0, 24, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}},
                                      {-480, 240, 240},
                                      "34,2,2,-3,0,0,320"},
                                     {"half whist on seven is paid 8",
                                      SameRules,
                                      {.Contract = 34, .Answers = {16, 1}},
                                      {{{4, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 8, 0}}},
                                      {136, -80, -56},
                                      "34,16,1,0,0,0,91"},
                                     {"open whist counts as whist",
                                      SameRules,
                                      {.Contract = 33, .Answers = {16, 3}, .Tricks = {7, 0, 3}},
                                      {{{4, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 24, 0}}},
                                      {88, -80, -8},
                                      "34,16,3,7,0,3,59"},
                                 });
}

// A pool point and a mountain point both count 10 here, and a trick is worth half of what the
// Leningrad cases pay: 2 on six, 4 on seven, 6 on eight. A lone whister writes the tricks of both
// defenders: on seven hearts made with 1 and 2 that is 3 * 4 = 12. With gentleman whist the two
// share them, so on seven two down with 4 and 1 each writes 5 * 4 / 2 = 10 plus the consolation of
// 8, which is 18.
TEST(SettledDeal, Sochi) {
  // In all-pass with mountain penalties the fewest tricks are taken off first: with 1, 4 and 5 at
  // two points each, the others write 6 and 8. With whist penalties the seats tied for the fewest
  // share the price: 6 tricks at 3 are 18, so 9 each. When seat 2 is the one without a trick, the
  // signature starts from that seat, turning tricks 4, 0, 6 into 0, 6, 4.
  ExpectSettlements(gySochi, {
                                 {"six spades made, both whist with 2 and 2",
                                  SameRules,
                                  {.Contract = 17, .Answers = {2, 2}, .Tricks = {6, 2, 2}},
                                  {{{2, 0, 0, 0}, {0, 0, 0, 4}, {0, 0, 4, 0}}},
                                  {16, -8, -8},
                                  "18,2,2,6,2,2,11"},
                                 {"seven hearts made, the first whister alone writes 12",
                                  SameRules,
                                  {.Contract = 36, .Answers = {2, 16}, .Tricks = {7, 1, 2}},
                                  {{{4, 0, 0, 0}, {0, 0, 0, 12}, {0, 0, 0, 0}}},
                                  {44, -4, -40},
                                  "34,2,16,7,1,2,29"},
                                 {"six spades, both pass",
                                  SameRules,
                                  {.Contract = 17, .Answers = {16, 16}},
                                  {{{2, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}},
                                  {40, -20, -20},
                                  "18,16,16,0,0,0,27"},
                                 {"closed whist counts as whist",
                                  SameRules,
                                  {.Contract = 49, .Answers = {4, 16}, .Tricks = {8, 1, 1}},
                                  {{{6, 0, 0, 0}, {0, 0, 0, 12}, {0, 0, 0, 0}}},
                                  {84, -24, -60},
                                  "50,4,16,8,1,1,56"},
                                 {"a lone whister short of the norm",
                                  SameRules,
                                  {.Contract = 49, .Answers = {2, 16}, .Tricks = {10, 0, 0}},
                                  {{{6, 0, 0, 0}, {0, 3, 0, 0}, {0, 0, 0, 0}}},
                                  {150, -120, -30},
                                  "50,2,16,10,0,0,100"},
                                 {"responsible whist doubles the shortfall",
                                  [](tCardDesk& d) { d.ResponsibleWhist = true; },
                                  {.Contract = 49, .Answers = {2, 16}, .Tricks = {10, 0, 0}},
                                  {{{6, 0, 0, 0}, {0, 6, 0, 0}, {0, 0, 0, 0}}},
                                  {180, -180, 0},
                                  "50,2,16,10,0,0,120"},
                                 {"two whisters short on six: the one below his share pays",
                                  SameRules,
                                  {.Contract = 17, .Answers = {2, 2}, .Tricks = {7, 2, 1}},
                                  {{{2, 0, 0, 0}, {0, 0, 0, 4}, {0, 1, 2, 0}}},
                                  {32, 2, -34},
                                  "18,2,2,7,2,1,23"},
                                 {"two whisters short on eight: the second pays alone",
                                  SameRules,
                                  {.Contract = 49, .Answers = {2, 2}, .Tricks = {10, 0, 0}},
                                  {{{6, 0, 0, 0}, {0, 0, 0, 0}, {0, 3, 0, 0}}},
                                  {150, -30, -120},
                                  "50,2,2,10,0,0,100"},
                                 {"two whisters short on eight, collective responsibility",
                                  [](tCardDesk& d) { d.CollectiveResponce = true; },
                                  {.Contract = 49, .Answers = {2, 2}, .Tricks = {10, 0, 0}},
                                  {{{6, 0, 0, 0}, {0, 3, 0, 0}, {0, 3, 0, 0}}},
                                  {180, -90, -90},
                                  "50,2,2,10,0,0,120"},
                                 {"seven two down, one whister: consolation 8 each",
                                  SameRules,
                                  {.Contract = 34, .Answers = {2, 16}, .Tricks = {5, 4, 1}},
                                  {{{0, 8, 0, 0}, {0, 0, 0, 28}, {0, 0, 8, 0}}},
                                  {-268, 164, 104},
                                  "34,2,16,5,4,1,179"},
                                 {"seven two down, gentleman whist shares the tricks",
                                  [](tCardDesk& d) { d.GentlmanWhist = true; },
                                  {.Contract = 34, .Answers = {2, 16}, .Tricks = {5, 4, 1}},
                                  {{{0, 8, 0, 0}, {0, 0, 0, 18}, {0, 0, 18, 0}}},
                                  {-268, 134, 134},
                                  "34,2,16,5,4,1,179"},
                                 {"one down against whist and half whist: double consolation",
                                  SameRules,
                                  {.Contract = 17, .Answers = {2, 1}, .Tricks = {5, 3, 2}},
                                  {{{0, 2, 0, 0}, {0, 0, 0, 14}, {0, 0, 0, 0}}},
                                  {-82, 62, 20},
                                  "18,2,1,5,3,2,55"},
                                 {"Без 3 on nine clubs: mountain 24, no whists",
                                  SameRules,
                                  {.Contract = 66, .Tricks = {-3, 0, 0}},
                                  {{{0, 24, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}},
                                  {-480, 240, 240},
                                  "66,2,2,-3,0,0,320"},
                                 {"all-pass after one, mountain penalties",
                                  [](tCardDesk& d) { d.Progression = pABound; },
                                  {.Tricks = {0, 4, 6}, .RaspasCount = 1},
                                  {{{2, 0, 0, 0}, {0, 8, 0, 0}, {0, 12, 0, 0}}},
                                  {240, -60, -180},
                                  "1016,0,0,0,4,6,160"},
                                 {"all-pass, two points of mountain a trick",
                                  [](tCardDesk& d) { d.Penalty = pnGora2; },
                                  {.Tricks = {1, 4, 5}},
                                  {{{0, 0, 0, 0}, {0, 6, 0, 0}, {0, 8, 0, 0}}},
                                  {140, -40, -100},
                                  "16,0,0,1,4,5,93"},
                                 {"all-pass, two tied for the fewest write half each",
                                  [](tCardDesk& d) { d.Penalty = pnWhist3; },
                                  {.Tricks = {2, 2, 6}},
                                  {{{0, 0, 0, 9}, {0, 0, 9, 0}, {0, 0, 0, 0}}},
                                  {27, 27, -54},
                                  "16,0,0,2,2,6,36"},
                                 {"all-pass settled from the player without a trick",
                                  [](tCardDesk& d) { d.Penalty = pnWhist3; },
                                  {.Tricks = {4, 0, 6}},
                                  {{{0, 0, 0, 0}, {1, 0, 18, 12}, {0, 0, 0, 0}}},
                                  {-46, 110, -64},
                                  "16,0,0,0,6,4,73"},
                                 {"Stalingrad: six spades are whisted by both",
                                  [](tCardDesk& d) { d.Stalingrad = true; },
                                  {.Contract = 17, .Tricks = {6, 3, 1}},
                                  {{{2, 0, 0, 0}, {0, 0, 0, 6}, {0, 0, 2, 0}}},
                                  {16, -2, -14},
                                  "18,16,1,6,3,1,11"},
                                 {"ten under CheckedOnly10, made",
                                  [](tCardDesk& d) { d.CheckedOnly10 = true; },
                                  {.Contract = 82, .Tricks = {10, 0, 0}},
                                  {{{10, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}},
                                  {200, -100, -100},
                                  "82,16,1,10,0,0,133"},
                                 {"ten under CheckedOnly10, one down",
                                  [](tCardDesk& d) { d.CheckedOnly10 = true; },
                                  {.Contract = 82, .Tricks = {9, 1, 0}},
                                  {{{0, 10, 0, 0}, {0, 0, 0, 20}, {0, 0, 10, 0}}},
                                  {-290, 160, 130},
                                  "82,2,2,9,1,0,193"},
                             });
}

TEST(SettledDeal, Rostov) {
  // Shared by three cases so that they differ from the default only in the consolation price.
  const tRules fifteen = [](tCardDesk& d) { d.Consolation = co15; };
  // Eight two down costs mountain 2 * 6 = 12. Each whister writes 2 tricks at 6 plus a consolation
  // of 10 for each missing trick, 12 + 20 = 32, or 12 + 30 = 42 at the price of 15. For six one
  // down, the lone whister writes 5 * 2 + 15 = 25 and the passing player just the 15. Giving up
  // leaves the mountain entry but no consolation.
  ExpectSettlements(gyRostov, {
                                  {"eight two down: consolation 10 a trick",
                                   SameRules,
                                   {.Contract = 49, .Answers = {2, 2}, .Tricks = {6, 2, 2}},
                                   {{{0, 12, 0, 0}, {0, 0, 0, 32}, {0, 0, 32, 0}}},
                                   {-432, 216, 216},
                                   "50,2,2,6,2,2,288"},
                                  {"eight two down: consolation 15 a trick",
                                   fifteen,
                                   {.Contract = 49, .Answers = {2, 2}, .Tricks = {6, 2, 2}},
                                   {{{0, 12, 0, 0}, {0, 0, 0, 42}, {0, 0, 42, 0}}},
                                   {-492, 246, 246},
                                   "50,2,2,6,2,2,328"},
                                  {"six one down: 15 whatever the level",
                                   fifteen,
                                   {.Contract = 17, .Answers = {2, 16}, .Tricks = {5, 3, 2}},
                                   {{{0, 2, 0, 0}, {0, 0, 0, 25}, {0, 0, 15, 0}}},
                                   {-160, 95, 65},
                                   "18,2,16,5,3,2,107"},
                                  {"Без 3 pays no consolation",
                                   fifteen,
                                   {.Contract = 17, .Tricks = {-3, 0, 0}},
                                   {{{0, 6, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}},
                                   {-120, 60, 60},
                                   "18,2,2,-3,0,0,80"},
                                  {"nine clubs made",
                                   SameRules,
                                   {.Contract = 66, .Answers = {2, 16}, .Tricks = {9, 1, 0}},
                                   {{{8, 0, 0, 0}, {0, 0, 0, 8}, {0, 0, 0, 0}}},
                                   {136, -56, -80},
                                   "66,2,16,9,1,0,91"},
                                  {"third all-pass, four whists a trick, arithmetic progression",
                                   [](tCardDesk& d) {
                                     // The arithmetic progression triples the third all-pass: 3
                                     // tricks at 4 whists become 36 and 6 tricks become 72. The
                                     // seat with the fewest tricks has one itself, so it gets no
                                     // pool.
                                     d.Penalty = pnWhist4;
                                     d.Progression = pAUnbound;
                                   },
                                   {.Tricks = {1, 3, 6}, .RaspasCount = 2},
                                   {{{0, 0, 36, 72}, {0, 0, 0, 0}, {0, 0, 0, 0}}},
                                   {324, -108, -216},
                                   "2016,0,0,1,3,6,216"},
                                  {"misère made",
                                   SameRules,
                                   {.Contract = 64, .Tricks = {0, 5, 5}},
                                   {{{10, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}},
                                   {200, -100, -100},
                                   "64,0,0,0,5,5,133"},
                              });
}

// Settling has two separate marks: the referee's own, set by Settle, and the desk's, set only when
// the deal is ended through EndOfDeal. Later repricing depends on telling them apart, so merging
// them would change what a restored game shows.
TEST(SettledDeal, SettleLeavesTheDesksFlagToTheEndOfTheDeal) {
  tScoreDesk desk;
  LayFinishedDeal(desk, {.Contract = 17, .Answers = {2, 2}, .Tricks = {6, 2, 2}});
  // Called directly, without EndOfDeal, to catch the state between the two marks.
  desk.R().Settle();
  EXPECT_TRUE(desk.R().SettledMark);
  EXPECT_FALSE(desk.Settled);
  // Index 3 is whists on the previous seat: seat 2 took 2 tricks at 2 each against seat 1.
  EXPECT_EQ(desk.Player(2).Place->ScoreColumns[3], "4");  // written all the same
}

// The all-pass count raises the prices deal by deal until a game is played; reSpec counts round three.
TEST(SettledDeal, AllPassSeriesAndItsExit) {
  // Feeds the desk's pending count back into each new deal, so the test checks how the count moves
  // from one settlement to the next and not just the price for a given count.
  struct {
    const char* Name;
    iRaspasExit Exit;
    const char* Deals;       // P all-pass, M six spades made
    // The pool for taking no trick is one point times the factor of the deal, so these numbers
    // show the factor directly: 1, 2, 4, then 1 once the count has gone back to zero.
    std::vector<int> Pools;  // of the player without a trick, in each all-pass deal
  } cases[] = {
      {"a made game ends the series", reNormal, "PPPMP", {1, 2, 4, 1}},
      {"reSpec starts again after three", reSpec, "PPPP", {1, 2, 4, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // One desk serves the whole series, because the count to be tested lives between its deals.
    tScoreDesk desk;
    desk.Penalty = pnWhist3;
    desk.Progression = pGBound;
    desk.RaspasExit = c.Exit;
    std::vector<int> pools;
    for (const char* deal = c.Deals; *deal; ++deal) {
      // Read before the settlement, which moves the pending count on. Taken afterwards it would
      // belong to the following deal.
      const int raspas = desk.PendingRaspasCount;
      if (*deal == 'P') {
        desk.SettleDeal({.Tricks = {0, 4, 6}, .RaspasCount = raspas});
        pools.push_back(desk.Seat(1).Pool);
        // The next seat has 4 tricks at 3 whists, which is 12 at the base price. Whists and pool
        // must grow by the same factor, so in the third deal a pool of 4 goes with 48.
        EXPECT_EQ(desk.Seat(1).WhistsOnNext, 12 * desk.Seat(1).Pool);
        // Only the part before the first comma is compared: 16 for a first all-pass, 1016 after
        // one, 2016 after two.
        EXPECT_EQ(desk.R().Message.substr(0, desk.R().Message.find(',')), std::to_string(16 + 1000 * raspas));
      } else {
        // Both opponents pass, so the six is simply made. It is laid with the running count as
        // well, and its settlement is what lets the next all-pass cost 1 again.
        desk.SettleDeal({.Contract = 17, .Answers = {16, 16}, .RaspasCount = raspas});
      }
    }
    EXPECT_EQ(pools, c.Pools);
  }
}

// Widow trick prices: the settlement with the price on, against the same deal without it.
TEST(SettledDeal, WidowTrickPrices) {
  // Bonus is what one whister writes for the widow. The declarer loses it twice, so the three
  // shares still cancel.
  struct {
    const char* Name;
    tRules Rules;
    tFinishedDeal Deal;
    int Bonus;
  } cases[] = {
      {"an ace, 5 a trick",
       [](tCardDesk& d) {
         // One ace counts as one trick, so the bonus equals the price of 5. The other widow card,
         // d7, adds nothing.
         d.WidowTrickPrice = wp5;
         d.AceTrick = true;
       },
       {.Contract = 17, .Answers = {2, 2}, .Tricks = {6, 2, 2}, .Widow = Cards("hA d7")},
       5},
      {"an ace and a king of two suits is an ace",
       [](tCardDesk& d) {
         // A king beside an ace of another suit leaves the value at one trick, whichever of the
         // two is named first.
         d.WidowTrickPrice = wp5;
         d.AceTrick = true;
       },
       {.Contract = 17, .Answers = {2, 2}, .Tricks = {6, 2, 2}, .Widow = Cards("sK hA")},
       5},
      {"two aces, 7 a trick",
       [](tCardDesk& d) {
         // Two aces count as three tricks, 3 * 7 = 21, not as twice a single ace.
         d.WidowTrickPrice = wp7;
         d.TwoAceTrick = true;
       },
       {.Contract = 17, .Answers = {2, 2}, .Tricks = {6, 2, 2}, .Widow = Cards("hA sA")},
       21},
      {"two aces without their convention count nothing, not one ace",
       [](tCardDesk& d) {
         // Just the one-ace convention is on. The pair is looked up as a pair, so it does not fall
         // back to 7 for one of the aces.
         d.WidowTrickPrice = wp7;
         d.AceTrick = true;
       },
       {.Contract = 17, .Answers = {2, 2}, .Tricks = {6, 2, 2}, .Widow = Cards("hA sA")},
       0},
      {"ace and king of a suit, by the trick of eight",
       [](tCardDesk& d) {
         // With wpTrick the price follows the contract: a trick of eight is worth 6, and ace with
         // king of one suit counts as two, giving 12.
         d.WidowTrickPrice = wpTrick;
         d.AceKingTrick = true;
       },
       {.Contract = 49, .Answers = {2, 2}, .Tricks = {8, 1, 1}, .Widow = Cards("hK hA")},
       12},
      {"ace and king of a suit, by the trick of eight in Leningrad",
       [](tCardDesk& d) {
         // The same deal under the dearer style: a trick of eight is worth 12, so two make 24.
         // This shows that the price is taken from the style and not fixed.
         d.GameStyle = gyLeningrad;
         d.WidowTrickPrice = wpTrick;
         d.AceKingTrick = true;
       },
       {.Contract = 49, .Answers = {2, 2}, .Tricks = {8, 1, 1}, .Widow = Cards("hK hA")},
       24},
      {"ace and king without their convention",
       [](tCardDesk& d) {
         // Ace with king of one suit is a combination of its own. Without its convention it is
         // worth nothing, even though the ace convention is on.
         d.WidowTrickPrice = wp5;
         d.AceTrick = true;
       },
       {.Contract = 17, .Answers = {2, 2}, .Tricks = {6, 2, 2}, .Widow = Cards("hK hA")},
       0},
      {"an ace by the trick of ten",
       [](tCardDesk& d) {
         // One ace at the price of a trick of ten gives 10. It is still paid when the whisters
         // take no trick at all.
         d.WidowTrickPrice = wpTrick;
         d.AceTrick = true;
       },
       {.Contract = 81, .Answers = {2, 16}, .Tricks = {10, 0, 0}, .Widow = Cards("hA d7")},
       10},
      {"king and queen of a suit",
       [](tCardDesk& d) {
         // King with queen of the same suit counts as one trick, hence 7. The next case splits the
         // suits and gets nothing.
         d.WidowTrickPrice = wp7;
         d.ZentavelTrick = true;
       },
       {.Contract = 17, .Answers = {2, 2}, .Tricks = {6, 2, 2}, .Widow = Cards("dK dQ")},
       7},
      {"king and queen of two suits",
       [](tCardDesk& d) {
         d.WidowTrickPrice = wp7;
         d.ZentavelTrick = true;
       },
       {.Contract = 17, .Answers = {2, 2}, .Tricks = {6, 2, 2}, .Widow = Cards("dK sQ")},
       0},
      {"also when the declarer gives up",
       [](tCardDesk& d) {
         // A declarer who gives up plays no tricks, yet the widow price is still due, because it
         // depends on the widow cards and not on the play.
         d.WidowTrickPrice = wp5;
         d.AceTrick = true;
       },
       {.Contract = 17, .Tricks = {-3, 0, 0}, .Widow = Cards("hA d7")},
       5},
      {"never in misère",
       [](tCardDesk& d) {
         // The conventions and the price are on and the widow holds two aces, so only the kind of
         // contract can bring the bonus down to zero.
         d.WidowTrickPrice = wp5;
         d.TwoAceTrick = d.AceTrick = true;
       },
       {.Contract = 64, .Tricks = {0, 5, 5}, .Widow = Cards("hA sA")},
       0},
      {"never in all-pass",
       [](tCardDesk& d) {
         // As in misère, the rules would pay for this widow under an ordinary contract. There is
         // no declarer in all-pass for the whisters to write it on.
         d.WidowTrickPrice = wp5;
         d.TwoAceTrick = d.AceTrick = true;
       },
       {.Tricks = {2, 3, 5}, .Widow = Cards("hA sA")},
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // Two desks settle the same deal, so the difference between them isolates the widow price from
    // the rest of the score.
    tScoreDesk plain, priced;
    c.Rules(plain);
    c.Rules(priced);
    // Must come after the case's rules, which switch the price on for both desks.
    plain.WidowTrickPrice = wp0;
    plain.SettleDeal(c.Deal);
    priced.SettleDeal(c.Deal);
    // For a bonus of 5 this is -10, 5, 5: each whister gains it and the declarer pays both.
    const std::array<int, 3> bonus = {-2 * c.Bonus, c.Bonus, c.Bonus};
    for (int n = 1; n <= 3; ++n) {
      SCOPED_TRACE(testing::Message() << "seat " << n);
      const ScoreRecord &without = plain.Seat(n), &with = priced.Seat(n);
      EXPECT_EQ(with.WidowBonus, bonus[n - 1]);
      // Both values carry their own random nudge of under 0.003, so the difference can be off by
      // almost 0.006 and is compared with some slack.
      EXPECT_NEAR(with.ResultValue - without.ResultValue, bonus[n - 1], 0.01);
      EXPECT_EQ(with.Pool, without.Pool);
      EXPECT_EQ(with.Mountain, without.Mountain);
    }
    // The whisters write the price on the declarer.
    EXPECT_EQ(priced.Seat(2).WhistsOnPrev - plain.Seat(2).WhistsOnPrev, c.Bonus);
    // For seat 3 the declarer is the next seat, so the same price lands in the other whist field
    // than it does for seat 2.
    EXPECT_EQ(priced.Seat(3).WhistsOnNext - plain.Seat(3).WhistsOnNext, c.Bonus);
    // The price must also reach the written column, not only the record. In the cases without
    // whists or bonus, Entry gives the empty string expected there.
    EXPECT_EQ(priced.Player(2).Place->ScoreColumns[3], Entry(priced.Seat(2).WhistsOnPrev));
    EXPECT_EQ(priced.R().Message, plain.R().Message);  // the signature is taken before the bonus
  }
}

// Score columns

TEST(ScoreColumns, EachSettlementClosesThePreviousEntries) {
  // The sheet lists four columns for each place, every one followed by a semicolon. A point after
  // a number closes an entry; a number without one is still open and can be taken back. One desk
  // is kept here so that the second settlement meets the entries of the first.
  tScoreDesk desk;
  desk.GameStyle = gyLeningrad;
  desk.SettleDeal({.Contract = 49, .Answers = {2, 2}, .Tricks = {7, 2, 1}});
  EXPECT_EQ(desk.GetScoreSheet(), ";12;;;;;;36;;;24;;");  // places E, S, W: seats 1, 2, 3
  desk.R().EndOfDeal();                                   // settled already: nothing is written twice
  EXPECT_EQ(desk.GetScoreSheet(), ";12;;;;;;36;;;24;;");
  // The first hand has moved on: seat 1 sits at S now.
  desk.SettleDeal({.Contract = 17, .Answers = {16, 16}});
  // Seat numbers follow the first hand and columns stay with the place. The new pool of 2
  // therefore appears in the second group of four, beside the 36 written there earlier.
  EXPECT_EQ(desk.Player(1).Place->Index, piSouth);
  EXPECT_EQ(desk.GetScoreSheet(), ";12.;;;2;;;36.;;;24.;;");
  // Undoing removes the open 2 and leaves the closed entries as they were, points included.
  desk.UndoSettlement();
  EXPECT_EQ(desk.GetScoreSheet(), ";12.;;;;;;36.;;;24.;;");
}

// Columns hold running totals, so "2.8" means a closed 2 followed by the new total 8, not an
// addition of 8. With a limit of 10, the six points first fill the declarer's own pool; what is
// left helps the others at 10 whists a point, and the remainder comes off his mountain. From 8, 9,
// 9 that is 2 to himself, 1 to each of the others and 2 off the mountain.
TEST(ScoreColumns, PoolRule) {
  // Seat 1 makes eight spades unwhisted: 6 for its pool.
  const tFinishedDeal eight = {.Contract = 49, .Answers = {16, 16}};
  struct {
    const char* Name;
    tRules Rules;
    // The starting pools decide who is helped and in what order. From 9, 6, 8 one point fills the
    // declarer's pool; of the other five, two raise the 8 to 10 and three raise the 6 to 9, giving
    // 20 and 30 whists.
    std::array<int, 3> Pools;                         // before the deal, of seats 1, 2, 3
    // Both the closed old total and the open new one are compared, so a seat whose pool did not
    // change still shows its point, as in "9.".
    std::array<std::array<const char*, 4>, 3> After;  // the columns of seats 1, 2, 3
  } cases[] = {
      {"within the limit",
       SameRules,
       {2, 0, 0},
       {{{"2.8", "", "", ""}, {"0.", "", "", ""}, {"0.", "", "", ""}}}},
      {"past the limit: the rest helps both others, then comes off the mountain",
       SameRules,
       {8, 9, 9},
       {{{"8.10", "-2", "10", "10"}, {"9.10", "", "", ""}, {"9.10", "", "", ""}}}},
      {"the higher pool is helped first: the previous player",
       SameRules,
       {9, 6, 8},
       {{{"9.10", "", "30", "20"}, {"6.9", "", "", ""}, {"8.10", "", "", ""}}}},
      {"a full pool is passed over",
       SameRules,
       {9, 5, 10},
       {{{"9.10", "", "50", ""}, {"5.10", "", "", ""}, {"10.", "", "", ""}}}},
      {"all pools full: the whole delta off the mountain",
       SameRules,
       {10, 10, 10},
       {{{"10.", "-6", "", ""}, {"10.", "", "", ""}, {"10.", "", "", ""}}}},
      {"Leningrad has no limit",
       [](tCardDesk& d) { d.GameStyle = gyLeningrad; },
       {8, 9, 9},
       {{{"8.14", "", "", ""}, {"9.", "", "", ""}, {"9.", "", "", ""}}}},
      {"nor has a game of deals",
       [](tCardDesk& d) { d.GameKind = gkDealCount; },
       {8, 9, 9},
       {{{"8.14", "", "", ""}, {"9.", "", "", ""}, {"9.", "", "", ""}}}},
      // A damaged store: what the pool lacks of the limit is past the range of an int.
      {"the greatest limit above a pool far below zero",
       [](tCardDesk& d) { d.GameLimit = std::numeric_limits<int>::max(); },
       {-2147483000, 0, 0},
       {{{"-2147483000.-2147482994", "", "", ""}, {"0.", "", "", ""}, {"0.", "", "", ""}}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    tScoreDesk desk;
    // The kind and limit come before the case's rules, which replace them where a case needs no
    // limit or the greatest one.
    desk.GameKind = gkPoolLimit;
    desk.GameLimit = 10;
    c.Rules(desk);
    for (int n = 1; n <= 3; ++n)
      desk.Player(n).Place->ScoreColumns = {std::to_string(c.Pools[n - 1]), "", "", ""};
    // The pools have to be in the columns by now, as the settlement works out the room left from
    // them.
    desk.SettleDeal(eight);
    for (int n = 1; n <= 3; ++n) {
      SCOPED_TRACE(testing::Message() << "seat " << n);
      // Read from the place after settling, so the check sees what was really written and not the
      // record.
      const auto& columns = desk.Player(n).Place->ScoreColumns;
      for (int k = 0; k < 4; ++k) EXPECT_EQ(columns[k], c.After[n - 1][k]) << "column " << k;
    }
    // How the six points were spread over pools, whists and mountain is a matter of the columns
    // alone.
    EXPECT_EQ(desk.Seat(1).Pool, 6);  // the record keeps the deal's own pool
  }
}

// Works out the game result from a given sheet without settling a deal. For place E in the first
// style the pools give 10 * (30 - 14), the mountains 10 * (14 - 12) and the whists 3 * (26 - 12),
// together 222 thirds, which is 74.
TEST(ScoreColumns, GameResultFromTheColumns) {
  struct {
    iGameStyle Style;
    std::array<int, 3> Results;  // of places E, S, W
  } cases[] = {{gySochi, {74, -65, -9}}, {gyLeningrad, {127, -71, -56}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.Style));
    tScoreDesk desk;
    desk.GameStyle = c.Style;
    // E: pool 10, mountain 4, whists 20 on S and 6 on W; S: 4, 10, 3 on W, 12 on E.
    desk.SetScoreSheet("4.10;4;12.20;6.;4;10.;3;12;;;;;");
    // The rounding needs some way of breaking ties. The saved seed shows that reading the result
    // does not take it from the play generator.
    const std::uint32_t seed = desk.PlayRandomizer.Seed;
    for (int place = 1; place <= 3; ++place) {
      // In the second style the exact values are 127.33, -71.67 and -55.67. Plain rounding would
      // sum to -1, so one place is shown as -71 to bring the total to zero.
      EXPECT_EQ(desk.R().ScoreValue(place, skGameResult), c.Results[place - 1]);
      EXPECT_EQ(desk.R().ScoreText(place, skGameResult), std::to_string(c.Results[place - 1]));
    }
    EXPECT_EQ(desk.PlayRandomizer.Seed, seed);
  }
}

// Values and texts of a place

TEST(ScoreValues, ByKind) {
  // Asks for scores by place and kind: pool, mountain, whists and results, including kinds and
  // places that do not exist. Before a settlement, a value is 0 and a text is a dash.
  tScoreDesk desk;
  desk.GameStyle = gyLeningrad;
  EXPECT_EQ(desk.R().ScoreValue(1, skPool), 0);  // nothing settled yet
  EXPECT_EQ(desk.R().ScoreText(2, skDealResult), "—");
  desk.SettleDeal({.Contract = 49, .Answers = {2, 2}, .Tricks = {7, 2, 1}});
  struct {
    int Seat, Kind;
    double Value;
  } cases[] = {
      {1, 0, 0},  {1, 1, 12}, {1, 2, 0}, {1, 3, -140}, {1, 5, 0},  {2, 2, 36}, {2, 3, 76},
      {3, 2, 24}, {3, 3, 64}, {3, 1, 0}, {1, 6, 0},    {1, -1, 0}, {2, 4, 76}, {3, 4, 64},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "seat " << c.Seat << ", kind " << c.Kind);
    // The comparison is exact although the stored results carry nudges, so ScoreValue must hand
    // out a value free of them: -420 thirds come back as exactly -140.
    EXPECT_EQ(desk.R().ScoreValue(desk.Player(c.Seat).Place->Index, c.Kind), c.Value);
  }
  // Places run from 1 to 3. The numbers on either side give 0 instead of reading outside the
  // records.
  EXPECT_EQ(desk.R().ScoreValue(0, skMountain), 0);
  EXPECT_EQ(desk.R().ScoreValue(4, skMountain), 0);
  // Kind 3 is the result to a third.
  desk.GameStyle = gySochi;
  desk.SettleDeal({.Contract = 17, .Answers = {2, 2}, .Tricks = {6, 2, 2}});
  // The second deal has moved seat 1 to another place, so the place is looked up again.
  EXPECT_DOUBLE_EQ(desk.R().ScoreValue(desk.Player(1).Place->Index, skDealResult), 16.0 / 3);
  EXPECT_DOUBLE_EQ(desk.R().ScoreValue(desk.Player(2).Place->Index, skDealResult), -8.0 / 3);
}

// Clears what the referee worked out but keeps the desk's flag and columns, then asks for a score.
// That first question must rebuild the records and the signature, and do so without a second entry
// on the sheet.
TEST(ScoreValues, ARestoredSettledDealIsPricedAgainWithoutWritingOrDrawing) {
  tScoreDesk desk;
  desk.SettleDeal({.Contract = 17, .Answers = {2, 2}, .Tricks = {6, 2, 2}});
  const std::string sheet = desk.GetScoreSheet();
  // A copy, not a reference: the records are wiped two lines further on.
  const ScoreRecord before = desk.Seat(2);
  desk.R().SettledMark = false;  // as after a saved game is loaded at the end of a deal
  desk.R().DealRecords = {};
  desk.R().Message.clear();
  const std::uint32_t seed = desk.PlayRandomizer.Seed;
  // This call does the repricing as a side effect, so the checks that follow depend on it coming
  // first. The 4 is again two tricks at 2.
  EXPECT_EQ(desk.R().ScoreValue(desk.Player(2).Place->Index, skWhists), 4);
  EXPECT_TRUE(desk.R().SettledMark);
  EXPECT_EQ(desk.Seat(2).WhistsOnPrev, before.WhistsOnPrev);
  // The nudge in the first value was drawn at random, so the two agree only closely.
  EXPECT_NEAR(desk.Seat(2).ResultValue, before.ResultValue, 0.002);
  EXPECT_EQ(desk.R().Message, "18,2,2,6,2,2,11");
  // Settling writes entries, repricing must not. Otherwise each load of a saved game would add the
  // deal to the score again.
  EXPECT_EQ(desk.GetScoreSheet(), sheet);
  EXPECT_EQ(desk.PlayRandomizer.Seed, seed);
  // Without the desk's settled flag nothing is priced.
  desk.SetSettled(false);
  EXPECT_EQ(desk.R().ScoreValue(desk.Player(2).Place->Index, skWhists), 0);
}

TEST(ScoreTexts, DealColumnsOfTheSheet) {
  struct {
    const char* Name;
    tRules Rules;
    tFinishedDeal Deal;
    // A dash stands for zero. Whists on both sides are shown with the previous seat first: "18/12"
    // is 6 tricks at 3 on the previous seat and 4 at 3 on the next, the reverse of the order in
    // the columns.
    std::array<std::array<const char*, 3>, 3> Texts;  // kinds 1, 2, 3 of seats 1, 2, 3
  } cases[] = {
      {"whists on one side drop the empty other",
       [](tCardDesk& d) { d.GameStyle = gyLeningrad; },
       {.Contract = 49, .Answers = {2, 2}, .Tricks = {7, 2, 1}},
       {{{"12", "—", "-140"}, {"—", "36", "76"}, {"—", "24", "64"}}}},
      {"whists on both sides",
       [](tCardDesk& d) { d.Penalty = pnWhist3; },
       {.Tricks = {0, 4, 6}},
       {{{"—", "18/12", "36"}, {"—", "—", "-15"}, {"—", "—", "-21"}}}},
      {"the widow bonus beside the whists and the result",
       [](tCardDesk& d) {
         // The bonus is shown apart from the amount it was added to, and the parts together still
         // cancel: 6 - 10 for the declarer and twice -3 + 5 for the whisters.
         d.WidowTrickPrice = wp5;
         d.AceTrick = true;
       },
       {.Contract = 17, .Answers = {2, 2}, .Tricks = {6, 2, 2}, .Widow = Cards("hA d7")},
       {{{"—", "—", "6-10"}, {"—", "4+5", "-3+5"}, {"—", "4+5", "-3+5"}}}},
      {"the widow bonus on a failed game",
       [](tCardDesk& d) {
         // The same split on a failed six: the lone whister's 12 is 5 tricks at 2 plus a
         // consolation of 2, with the 7 beside it. The results -27 - 14, 19 + 7 and 8 + 7 again
         // sum to zero.
         d.WidowTrickPrice = wp7;
         d.AceTrick = true;
       },
       {.Contract = 17, .Answers = {2, 16}, .Tricks = {5, 3, 2}, .Widow = Cards("hA d7")},
       {{{"2", "—", "-27-14"}, {"—", "12+7", "19+7"}, {"—", "2+7", "8+7"}}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    tScoreDesk desk;
    c.Rules(desk);
    desk.SettleDeal(c.Deal);
    for (int n = 1; n <= 3; ++n)
      for (int kind = 1; kind <= 3; ++kind)
        EXPECT_EQ(desk.R().ScoreText(desk.Player(n).Place->Index, kind), c.Texts[n - 1][kind - 1])
            << "seat " << n << ", kind " << kind;
  }
}

// Tournament points come from the deal number's two bounds and the result at S.

TEST(Tournament, DealPoints) {
  struct {
    const char* Name;
    tGameKind Kind;
    // Low is worth 30 points and High 100, on a straight line clipped to 0 and 150. For -8/3
    // between -20 and 50, the distance from Low is 17.33 of 70, so 17 + 30 = 47. Equal bounds
    // would mean dividing by zero, and give no points.
    int Low, High;
    int Points;
  } cases[] = {
      {"between the bounds", gkTournamentGenerated, -20, 50, 47},  // round(17.33 * 70 / 70) + 30
      {"clipped at 0", gkTournamentGenerated, 0, 1, 0},
      {"clipped at 150", gkTournamentGenerated, -100, -90, 150},
      {"no points without an order of the bounds", gkTournamentGenerated, 50, 50, 0},
      {"none outside a generated tournament", gkTournamentFixed, -20, 50, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    tScoreDesk desk;
    desk.GameKind = c.Kind;
    // Starts from 5 so that adding the deal's points can be told from overwriting the total.
    desk.TournamentPoints = 5;
    // Laid and ended in two steps here, because the deal number must be set in between: after the
    // layout and before the settlement that reads it.
    LayFinishedDeal(desk, {.Contract = 17, .Answers = {2, 2}, .Tricks = {6, 2, 2}});
    ASSERT_EQ(desk.Player(2).Place->Index, piSouth);  // the person's result is -8/3
    // Low goes into the upper 16 bits and High into the lower: -20 and 50 give 0xFFEC0032. Without
    // the narrowing, a negative High such as -90 would extend its sign and overwrite the bits of
    // Low.
    desk.Recorder->DealNumber = static_cast<tDealNumber>(
        static_cast<std::uint32_t>(std::uint16_t(c.Low)) << 16 | std::uint16_t(c.High));
    desk.R().EndOfDeal();
    EXPECT_EQ(desk.R().DealPoints, c.Points);
    EXPECT_EQ(desk.TournamentPoints, 5 + c.Points);
    desk.R().SettledMark = false;  // priced again after a restore: counted once only
    // Asking for a score prices the deal again, as after loading a saved game. The points were
    // already added when the deal ended.
    desk.R().ScoreValue(piSouth, skDealResult);
    EXPECT_EQ(desk.TournamentPoints, 5 + c.Points);
  }
}

TEST(Settlement, DemonstrationDealsAreDescribedByTheirSignature) {
  tScoreDesk desk;
  desk.GameKind = gkDemonstration;
  desk.SettleDeal({.Contract = 17, .Answers = {2, 2}, .Tricks = {6, 2, 2}});
  EXPECT_EQ(desk.GetDealDescription(), "18,2,2,6,2,2,11");
}

// The price of an outcome

TEST(Score, UnknownContractsRaise) {
  tScoreDesk desk;
  tScoreRecords records{};
  for (int code : {0, 5, 22, 38, 70, 78, 86, 94, 96}) {
    SCOPED_TRACE(code);
    // Caught by hand because the text of the exception matters too; EXPECT_THROW would check the
    // type alone.
    try {
      desk.R().Score(tBidCode(code), 2, 2, 0, 6, 2, 2, records);
      ADD_FAILURE() << "no exception";
    } catch (const tMessageError& error) {
      EXPECT_STREQ(error.what(), "No Contract");
    }
  }
  // These codes are priced without an exception, which keeps the check above from being tightened
  // so far that it turns them away.
  for (int code : {73, 77, 89, 93, 72})
    EXPECT_NO_THROW(desk.R().Score(tBidCode(code), 2, 2, 0, 8, 1, 1, records));
}

TEST(Score, PriceIsTheDeclarersResultToAThird) {
  // Takes the contract, the two answers and the three trick counts. The figures match the tabled
  // cases with the same input: 16 and 44 thirds.
  tScoreDesk desk;
  EXPECT_DOUBLE_EQ(desk.Price(17, 2, 2, 6, 2, 2), 16.0 / 3);
  EXPECT_DOUBLE_EQ(desk.Price(36, 2, 16, 7, 1, 2), 44.0 / 3);
  // The all-pass count is not an argument of Price but comes from the desk. After one all-pass the
  // price doubles: 240 thirds, which is 80.
  desk.RaspasCount = 1;
  desk.Progression = pABound;
  EXPECT_DOUBLE_EQ(desk.Price(16, 0, 0, 0, 4, 6), 80);
}

TEST(Score, PriceDrawsNothingFromThePlayRandomizer) {
  tScoreDesk desk;
  for (bool gusarik : {false, true}) {
    SCOPED_TRACE(gusarik ? "Гусарик" : "standard");
    desk.SetGusarik(gusarik);
    // Two very different seeds are tried. The first shows that the generator is not advanced, the
    // second that its state does not affect the price either, which is why the comparison is
    // exact.
    desk.PlayRandomizer.Seed = 12345;
    const double price = desk.Price(36, 2, 16, 7, 1, 2);
    EXPECT_EQ(desk.PlayRandomizer.Seed, 12345u);
    desk.PlayRandomizer.Seed = 0xFFFFFFFF;
    EXPECT_EQ(desk.Price(36, 2, 16, 7, 1, 2), price);  // whatever the randomizer holds
  }
}

// Rounding

TEST(Rounding, ResultsSumToZero) {
  // When plain rounding does not sum to zero, one result gives way, and among equal values the
  // nudges choose which. 1.5, 1.5, -3 rounds to 2, 2, -3, one too many, so either of the first two
  // falls to 1.
  struct {
    const char* Name;
    std::array<double, 3> Values;
    std::vector<std::array<int, 3>> Allowed;  // the random nudges choose among these
  } cases[] = {
      {"whole numbers stay", {4, -1, -3}, {{4, -1, -3}}},
      {"one of two halves goes up", {1.5, 1.5, -3}, {{2, 1, -3}, {1, 2, -3}}},
      {"two thirds of the two go up", {2.0 / 3, 2.0 / 3, -4.0 / 3}, {{1, 0, -1}, {0, 1, -1}}},
      {"two thirds of the two go down", {-2.0 / 3, -2.0 / 3, 4.0 / 3}, {{-1, 0, 1}, {0, -1, 1}}},
      {"the middle one goes down", {10.0 / 3, -5.0 / 3, -5.0 / 3}, {{3, -2, -1}, {3, -1, -2}}},
      {"nothing to correct", {1.0 / 3, -1.0 / 3, 0}, {{0, 0, 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    std::vector<std::array<int, 3>> seen;
    // Forty seeds give both choices of a tie ample opportunity to appear while the outcome stays
    // repeatable.
    for (std::uint32_t seed = 0; seed < 40; ++seed) {
      tScoreRecords records{};
      for (int i = 0; i < 3; ++i) records[i].ResultValue = c.Values[i];
      tCustomRandomizer nudges(seed);
      mReferee::RoundResults(records, nudges);
      const std::array<int, 3> results = {records[0].Result, records[1].Result, records[2].Result};
      EXPECT_NE(std::find(c.Allowed.begin(), c.Allowed.end(), results), c.Allowed.end())
          << results[0] << " " << results[1] << " " << results[2];
      if (std::find(seen.begin(), seen.end(), results) == seen.end()) seen.push_back(results);
      for (int i = 0; i < 3; ++i) {
        // RoundResults also changes ResultValue. A positive push means that the value moved away
        // from zero, so a negative one becomes more negative.
        const double push = std::abs(records[i].ResultValue) - std::abs(c.Values[i]);
        EXPECT_GE(push, 0.002);
        EXPECT_LT(push, 0.003);
      }
    }
    // Each result seen was checked to be allowed, so equal counts mean the two sets are the same
    // and no choice is missing.
    EXPECT_EQ(seen.size(), c.Allowed.size());  // every choice is reachable
  }
}

// The normalising price

TEST(AveragePrice, TableKeepsItsSums) {
  // Guards a table of typical outcomes, each with a weight and a reference price. The row count
  // and the two sums catch an altered or lost row; the few rows listed below say what kind of row
  // it is.
  auto rows = mReferee::StandardPriceRows();
  EXPECT_EQ(rows.size(), 158u);
  int weights = 0, weighted = 0;
  for (const auto& row : rows) {
    weights += row.Weight;
    weighted += row.Weight * row.Reference;
  }
  EXPECT_EQ(weights, 2063);
  EXPECT_EQ(weighted, 93527);
  // Columns run weight, all-pass count, contract, two answers, three trick counts, reference. In
  // the fourth row a lone whister writes 4 tricks at 2; the results are 16, -20 and 4 thirds,
  // whose absolute sum 40/3 rounds to 13.
  const std::array<std::array<int, 9>, 7> telling = {{{2, 1, 16, 0, 0, 0, 6, 4, 160},
                                                      {33, 1, 16, 0, 0, 2, 4, 4, 53},
                                                      {82, 0, 18, 16, 1, 0, 0, 0, 19},
                                                      {61, 0, 18, 16, 3, 6, 1, 3, 13},
                                                      {21, 0, 34, 16, 3, 6, 0, 4, 101},
                                                      {5, 0, 64, 0, 0, 0, 6, 4, 133},
                                                      {3, 0, 66, 2, 2, 9, 1, 0, 91}}};
  for (const auto& t : telling) {
    bool found = false;
    for (const auto& r : rows)
      found |= std::array<int, 9>{r.Weight,         r.RaspasCount, r.Contract,     r.First,    r.Second,
                                  r.DeclarerTricks, r.FirstTricks, r.SecondTricks, r.Reference} == t;
    EXPECT_TRUE(found) << t[0] << " " << t[2] << " " << t[8];
  }
  // Every reference is the row's own price under the reference conventions.
  tScoreDesk desk;
  // Part of the reference conventions: rows with one earlier all-pass have references for a
  // doubled price.
  desk.Progression = pABound;
  tCustomRandomizer nudges;
  for (const auto& r : rows) {
    tScoreRecords records{};
    // The nudges come from a generator passed in, so pricing the whole table leaves the desk's own
    // generator out of it.
    desk.R().ScoreWith(nudges, r.Contract, r.First, r.Second, r.RaspasCount, r.DeclarerTricks, r.FirstTricks,
                       r.SecondTricks, records);
    // The sum of absolute results, the same measure that ends a signature. The three nudges add
    // less than 0.01, too little to change how a multiple of a third rounds.
    const double spread = std::abs(records[0].ResultValue) + std::abs(records[1].ResultValue) +
                          std::abs(records[2].ResultValue);
    EXPECT_EQ(std::lround(spread), r.Reference) << int(r.Contract) << " " << int(r.DeclarerTricks);
  }
}

// The price is a ratio to the reference conventions, which therefore give 1. Turning off the
// progression makes some rows cheaper and lowers it; the dearer style raises it.
TEST(AveragePrice, ByConventions) {
  struct {
    const char* Name;
    tRules Rules;
    float Price;
  } cases[] = {
      {"the reference conventions", [](tCardDesk& d) { d.Progression = pABound; }, 1.0f},
      {"without progression the all-passes after one are cheaper", SameRules, 0.9461f},
      {"Leningrad",
       [](tCardDesk& d) {
         d.GameStyle = gyLeningrad;
         d.Progression = pABound;
       },
       1.7039f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    tScoreDesk desk;
    c.Rules(desk);
    const std::uint32_t seed = desk.PlayRandomizer.Seed;
    EXPECT_NEAR(desk.R().AveragePrice(), c.Price, 0.0001);
    EXPECT_EQ(desk.PlayRandomizer.Seed, seed);  // the statistics and screens leave it alone
  }
}

// Whole deals chosen at random among the legal answers settle with zero sums.

void PlayDeal(tCardDesk& desk, const std::array<tCardSet, 3>& hands) {
  desk.SetStage(dsDeal);
  desk.Recorder->Clear();
  // Set after Clear, so that clearing the recorder cannot touch them, and before NextDeal, which
  // starts the deal.
  desk.Recorder->PreparedHands = hands;
  desk.NextDeal();
  for (int step = 0; desk.Stage != dsEndOfDeal; ++step) {
    // Bounds the loop: a stage that stops advancing fails the test instead of hanging it.
    ASSERT_LT(step, 200);
    tPlayer& point = desk.PointPlayer();
    switch (desk.Stage) {
      case dsAuction:
      case dsContract:
        ASSERT_TRUE(desk.MakeBid(desk.Stage == dsAuction ? point.Bid() : point.Contract()));
        break;
      case dsWhisting:
        ASSERT_TRUE(desk.MakeBid(point.Whist()));
        break;
      case dsDiscard: {
        // The player needs the widow in hand before choosing a discard, since the choice is made
        // from the hand and the widow together.
        point.Place->TakeCards(desk.GetPlace(piDeskTop).CardSet);
        ASSERT_TRUE(desk.ApplyDiscard(point.Discard()));
        break;
      }
      case dsPlay:
        ASSERT_TRUE(desk.PlayCard(point.Turn()));
        // The end of the trick is logged before TrickDone, which may move the game on to the next
        // trick or to the end of the deal.
        if (desk.IsTrickComplete()) desk.Recorder->LogMove(tRecorder::TrickEndCode);
        // Called after each card, not just after the last card of a trick.
        desk.Referee->TrickDone();
        break;
      default:
        FAIL() << "stage " << int(desk.Stage);
    }
  }
}

TEST(SettlementDriver, RandomDealsSettleWithZeroSums) {
  constexpr int Games = 10, DealsPerGame = 20;
  int settled = 0, widowBonuses = 0, poolOverflows = 0;
  for (iGameStyle style : {gyLeningrad, gySochi, gyRostov}) {
    // Fixed seeds, different for each style, make a failure repeatable. Settings and player seeds
    // come from one stream, so adding or reordering a draw changes the games that follow.
    std::mt19937 rules(500 + style);
    tCustomRandomizer dealer(31 + style);
    for (int game = 0; game < Games; ++game) {
      SCOPED_TRACE(testing::Message() << "style " << int(style) << ", game " << game);
      tScoreDesk desk;
      for (int place : {piEast, piSouth, piWest})
        desk.GetPlace(place).SetPlayer(
            std::make_unique<tRandomPlayer>(desk, rules(), tRandomPlayer::tHabits{3, false, false}));
      desk.NewGame();
      desk.GameStyle = style;
      desk.GameKind = gkPoolLimit;
      desk.GameLimit = 10 + int(rules() % 20);
      desk.Penalty = iPenalty(rules() % 7);
      desk.Progression = iProgression(rules() % 5);
      desk.RaspasExit = iRaspasExit(rules() % 4);
      desk.Consolation = iConsolation(rules() % 2);
      desk.WidowTrickPrice = iWidowTrickPrice(rules() % 4);
      // With the card combinations all enabled, a bonus depends only on the price drawn and the
      // widow, which makes the bonus count below likely to rise.
      desk.AceTrick = desk.TwoAceTrick = desk.AceKingTrick = desk.ZentavelTrick = true;
      desk.Stalingrad = rules() % 2;
      desk.CheckedOnly10 = rules() % 2;
      desk.Abandon3Allowed = rules() % 2;
      desk.GentlmanWhist = rules() % 2;
      desk.ResponsibleWhist = rules() % 2;
      desk.CollectiveResponce = rules() % 2;
      desk.WhistPassHalfAllowed = rules() % 2;
      for (int deal = 0; deal < DealsPerGame; ++deal) {
        SCOPED_TRACE(testing::Message() << "deal " << deal);
        const tDealNumber number = tDealNumber(dealer.Random(MaxDealRandom) * DealKindCount);
        PlayDeal(desk, dealer.DealByNumber(number));
        // Stops at the first failed deal. Carrying on would play the next deal on a desk left in
        // the middle of this one.
        if (testing::Test::HasFailure()) return;
        ASSERT_TRUE(desk.Settled);
        int results = 0, whole = 0;
        double values = 0;
        for (int place = 1; place <= 3; ++place) {
          const ScoreRecord& r = desk.R().DealRecords[place - 1];
          results += r.Result;
          values += r.ResultValue;
          EXPECT_LE(std::abs(r.Result - r.ResultValue), 1.0);
          whole += int(desk.R().ScoreValue(place, skGameResult));
          // Counts whisters, as the declarer's share of a bonus is negative.
          widowBonuses += r.WidowBonus > 0;
          poolOverflows += desk.GetPlace(place).ColumnValue(scPool) >= desk.GameLimit;
        }
        EXPECT_EQ(results, 0);
        // The exact values cancel, so what remains is at most the three nudges, together under
        // 0.01.
        EXPECT_NEAR(values, 0, 0.01);
        // The whole-game results are rounded to cancel as well, and this holds after each deal,
        // not just at the end of the game.
        EXPECT_EQ(whole, 0);
        // Six commas part the seven fields of a signature.
        EXPECT_EQ(std::count(desk.R().Message.begin(), desk.R().Message.end(), ','), 6) << desk.R().Message;
        ++settled;
      }
    }
  }
  EXPECT_EQ(settled, 600);
  // These two counts prove that the random games reached the widow bonus and pools at or above the
  // limit. Without them the zero sums could pass while such cases went untested.
  EXPECT_GT(widowBonuses, 0);
  EXPECT_GT(poolOverflows, 0);
}

}  // namespace
