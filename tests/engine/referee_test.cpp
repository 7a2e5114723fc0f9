/*
 * Checks the rules of a three-handed trick game with a two-card widow by driving a whole desk: the
 * auction, widow and discard, contract, whisting, card play, and what one deal passes on to the
 * next. Tests share a fixture that lays out known hands and then feeds bids and cards through the
 * desk, comparing stage, turn, allowed answers and refusal text after the moves. Most tests are
 * tables, in which a row sets the rule options and the loop replays it from a fresh deal. The
 * closing part plays long series of generated deals with default or random players and checks
 * invariants after each step. Order matters throughout: rules and pending values are set before
 * the deal or step that reads them, and the widow is taken before the discard.
 */
#include "engine/mReferee.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <string_view>
#include <vector>

#include "engine/mRecord.h"
#include "engine/mSystem.h"
#include "support/deal_driver.h"

namespace {

using tRefereeDesk = tPlainDesk;

// E holds eight spades, S the clubs and low diamonds, W the high diamonds and hearts; hK hA lie in
// the widow.
const tCardSet EastHand = Hand("s7 s8 s9 s10 sJ sQ sK sA c7 c8");
const tCardSet SouthHand = Hand("c9 c10 cJ cQ cK cA d7 d8 d9 d10");
const tCardSet WestHand = Hand("dJ dQ dK dA h7 h8 h9 h10 hJ hQ");
// Three hands of ten leave two of the 32 cards, and those two form the widow. Tests compare
// against this constant, so a change to one of the hands above has to be matched here.
const tCardSet Widow = Hand("hK hA");

// A deal in which player 1 takes the first trick whatever it leads: it holds the top cards.
const std::array<tCardSet, 3> StrongFirstHand = {Hand("sA sK sQ sJ cA cK cQ dA dK dQ"),
                                                 Hand("s7 s8 s9 c7 c8 c9 d7 d8 d9 h7"),
                                                 Hand("s10 c10 cJ d10 dJ h8 h9 h10 hJ hQ")};

// Fixture holding one desk per test. GoogleTest builds a new object for each TEST_F, so rule
// options set in one test do not reach the next, but they do persist between the rows of a table
// inside a single test unless the loop sets them again.
class Referee : public testing::Test {
 protected:
  tRefereeDesk D;

  void SetUp() override {
    // The casts confirm that the desk was built with the referee and recorder from the engine
    // modules under test and not with other implementations of the same interfaces. A fatal
    // failure in SetUp keeps the test body from running.
    ASSERT_NE(dynamic_cast<mReferee::tReferee*>(D.Referee.get()), nullptr);
    ASSERT_NE(dynamic_cast<mRecord::tRecorder*>(D.Recorder.get()), nullptr);
    D.NewGame();
  }

  ::tReferee& R() { return *D.Referee; }

  // The deal step of the controller: back to stage 0, the prepared hands laid out, stage 1.
  void Deal(tCardSet east, tCardSet south, tCardSet west) {
    if (D.Stage != dsDeal) D.SetStage(dsDeal);
    D.Recorder->Clear();
    // Hands go in by place, in the order E, S, W, whoever is the first hand. The widow is not
    // listed; it is made of the two cards that none of the three hands contains.
    D.Recorder->PreparedHands = {east, south, west};
    D.NextDeal();
  }
  void Deal() { Deal(EastHand, SouthHand, WestHand); }
  // Hands by player number, for the first hand that the next deal seats.
  void DealToPlayers(const std::array<tCardSet, 3>& hands) {
    // Indexed by place number, with slot 0 left empty. Starting at the pending first hand, the
    // hands are dealt round by NextPlace: if S is pending, hands[0] goes to S, hands[1] to W and
    // hands[2] to E. A pending value outside 1 to 3 starts the round at E.
    std::array<tCardSet, 4> byPlace{};
    int place = D.PendingFirstHand >= 1 && D.PendingFirstHand <= 3 ? D.PendingFirstHand : piEast;
    for (tCardSet hand : hands) {
      byPlace[place] = hand;
      place = D.NextPlace(place);
    }
    Deal(byPlace[piEast], byPlace[piSouth], byPlace[piWest]);
  }

  void Bids(std::initializer_list<int> codes) {
    // Each code is bid by whoever is on turn, so {bcPass, 17, bcPass} makes player 2 the declarer.
    // ASSERT_TRUE leaves only this helper: a refused bid drops the remaining codes, and the
    // calling test continues with the failure recorded.
    for (int code : codes) ASSERT_TRUE(D.MakeBid(code)) << "bid " << code;
  }
  // The controller's widow step: the open widow goes into the declarer's hand.
  void TakeWidow() { D.Declarer().Place->TakeCards(D.GetPlace(piDeskTop).CardSet); }
  // Player 1 bids and the others pass; it takes the widow, puts it back and names the contract.
  void Declare(int bid, int contract) {
    Bids({bid, bcPass, bcPass});
    ASSERT_EQ(D.Stage, dsDiscard);
    TakeWidow();
    // Putting back exactly the widow leaves the declarer with the ten cards it was dealt, so tests
    // can reason from the prepared hands. TakeWidow has to come first, because the two cards leave
    // from the declarer's place.
    ASSERT_TRUE(D.ApplyDiscard(D.Recorder->WidowSet()));
    ASSERT_TRUE(D.MakeBid(contract));
  }
  // What the controller does after every card.
  void AfterTurn() { ::AfterTurn(D); }
  bool Play(const char* name) { return PlayNamed(D, name); }
  void PlayOut() { ::PlayOut(D); }
  // A deal played to the end gives 10 here, since each trick takes one card from each ten-card
  // hand. A deal that ends without play gives 0.
  int TricksTaken() {
    int total = 0;
    for (int n = 1; n <= 3; ++n) total += D.Player(n).TricksWon();
    return total;
  }
};

// Auction

struct tBidStep {
  int Point;  // the place expected to bid
  int Code;
  // A refused bid leaves the turn where it was, which is why a step with false is followed by
  // another step for the same place, or ends the row.
  bool Legal;
};

// A saved sheet may hold any 32-bit figure: the game's results and a deal's entries are worked out
// without overflow, and stop at the bound.
TEST_F(Referee, SheetsOfHugeFiguresGiveResultsWithinTheBound) {
  constexpr int most = std::numeric_limits<std::int32_t>::max();
  struct {
    const char* name;
    const char* sheet;         // E, S, W: pool, mountain, whists on the next, on the previous
    // In the third row E holds the upper bound against both neighbours (fields 3 and 4) and S
    // holds the lower bound against E (field 8). All three push E's result the same way, so a
    // plain 32-bit sum would overflow, while S and W must still come out negative.
    std::array<int, 3> signs;  // of E, S and W's results
  } cases[] = {
      {"a pool at the bound", "2147483647;;;;;;;;;;;;", {1, -1, -1}},
      {"a mountain at the bound", ";2147483647;;;;;;;;;;;", {-1, 1, 1}},
      {"whists at both bounds", ";;2147483647;2147483647;;;;-2147483648;;;;;", {1, -1, -1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    D.SetScoreSheet(c.sheet);
    for (int place = piEast; place <= piWest; ++place) {
      const double result = R().ScoreValue(place, skGameResult);
      const int sign = c.signs[static_cast<std::size_t>(place - piEast)];
      EXPECT_EQ(result > 0 ? 1 : -1, sign) << place << ": " << result;
      // The bound is symmetric: a result of -2147483648 would fail, as its absolute value is one
      // above the limit. The comparison is done in double, which holds these integers exactly.
      EXPECT_LE(std::abs(result), most) << place;
    }
  }
  D.SetScoreSheet("2147483647;;;;;;;;;;;;");
  D.EastPlayer().AddScore(0, 10);
  EXPECT_EQ(D.GetPlace(piEast).ScoreColumns[0], "2147483647");
  // Taking the whole bound away again must give 0. Had the column secretly kept 2147483657 after
  // the previous addition and only displayed the bound, 10 would remain.
  D.EastPlayer().AddScore(0, -most);
  EXPECT_EQ(D.GetPlace(piEast).ScoreColumns[0], "0");
}

// Replays whole auctions and checks turn, legality and outcome at each bid. The rule of holding
// shows in the third row: after E's 17, S may not repeat 17 and needs 18, yet E may later repeat
// W's 19, because the player with the lower number may match the standing bid where a later one
// must go above it.
TEST_F(Referee, AuctionMovesBidByBid) {
  struct {
    const char* Name;
    iJumpBid JumpBid;
    std::vector<tBidStep> Steps;
    tDeskStage Stage;
    // piNorth, the seat of player 0, stands for no declarer: three passes, or an auction in which
    // nothing has been bid yet. In a row that stops in mid-auction this is the highest bidder so
    // far.
    int Declarer;  // place
  } cases[] = {
      {"three passes play at once",
       jbYes,
       {{piEast, 16, true}, {piSouth, 16, true}, {piWest, 16, true}},
       dsPlay,
       piNorth},
      {"jumps, and the elder hand holds",
       jbYes,
       {{piEast, 17, true},
        {piSouth, 33, true},
        {piWest, 16, true},
        {piEast, 33, true},
        {piSouth, 34, true},
        {piEast, 16, true}},
       dsDiscard,
       piSouth},
      {"only the elder hand holds",
       jbYes,
       {{piEast, 17, true},
        {piSouth, 17, false},
        {piSouth, 18, true},
        {piWest, 18, false},
        {piWest, 19, true},
        {piEast, 19, true},
        {piSouth, 16, true},
        {piWest, 16, true}},
       dsDiscard,
       piEast},
      {"a bid below the contract is refused",
       jbYes,
       {{piEast, 34, true}, {piSouth, 33, false}, {piSouth, 16, true}, {piWest, 16, true}},
       dsDiscard,
       piEast},
      {"player 2 is the elder hand once player 1 has passed",
       jbYes,
       {{piEast, 16, true},
        {piSouth, 17, true},
        {piWest, 17, false},
        {piWest, 18, true},
        {piSouth, 18, true},
        {piWest, 16, true}},
       dsDiscard,
       piSouth},
      {"a misère bidder may only pass afterwards",
       jbYes,
       {{piEast, 64, true},
        {piSouth, 64, false},
        {piSouth, 65, true},
        {piWest, 16, true},
        {piEast, 65, false},
        {piEast, 64, false},
        {piEast, 66, false},
        {piEast, 16, true}},
       dsDiscard,
       piSouth},
      {"misère only as a first bid",
       jbYes,
       {{piEast, 17, true}, {piSouth, 18, true}, {piWest, 16, true}, {piEast, 64, false}, {piEast, 16, true}},
       dsDiscard,
       piSouth},
      {"misère goes to the widow",
       jbYes,
       {{piEast, 64, true}, {piSouth, 16, true}, {piWest, 16, true}},
       dsDiscard,
       piEast},
      {"no bids without the widow, no bid of Без 3",
       jbYes,
       {{piEast, 72, false},
        {piEast, 73, false},
        {piEast, 89, false},
        {piEast, 96, false},
        {piEast, 5, false}},
       dsAuction,
       piNorth},
      {"without jumps the next step only",
       jbNo,
       {{piEast, 17, true},
        {piSouth, 19, false},
        {piSouth, 18, true},
        {piWest, 33, false},
        {piWest, 19, true},
        {piEast, 21, false},
        {piEast, 19, true},
        {piSouth, 21, false},
        {piSouth, 20, true},
        {piWest, 21, true},
        {piEast, 21, true},
        {piSouth, 34, false},
        {piSouth, 33, true}},
       dsAuction,
       piSouth},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    D.NewGame();  // every case starts a game of its own
    D.JumpBid = c.JumpBid;
    Deal();
    for (const tBidStep& step : c.Steps) {
      SCOPED_TRACE("bid " + std::to_string(step.Code));
      ASSERT_EQ(D.Stage, dsAuction);
      ASSERT_EQ(D.Point, step.Point);
      // The question is put before the bid is made, because an accepted bid passes the turn on and
      // the same question would then concern the next player. Query and action must agree on each
      // step.
      EXPECT_EQ(R().IsBidAllowed(tBidCode(step.Code)), step.Legal);
      EXPECT_EQ(R().Message, "");  // a refused bid leaves no text
      EXPECT_EQ(D.MakeBid(step.Code), step.Legal);
    }
    EXPECT_EQ(D.Stage, c.Stage);
    EXPECT_EQ(D.Declarer().Place->Index, c.Declarer);
  }
}

TEST_F(Referee, AllowedBidsWithAndWithoutJumps) {
  // Codes run by level and then suit: 17 to 21 are the sixes from spades to no trump, 33 the first
  // seven, and 64, misère, lies between eight no trump (53) and nine spades (65). 17 itself is
  // missing because player 1 has just bid it and player 2 cannot hold it.
  const tBidSet everything = Codes({16, 18, 19, 20, 21, 33, 34, 35, 36, 37, 49, 50, 51,
                                    52, 53, 64, 65, 66, 67, 68, 69, 81, 82, 83, 84, 85});
  struct {
    const char* Name;
    iJumpBid JumpBid;
    std::vector<int> Bids;
    // Misère depends on whether the player on turn has bid before. After a lone 53, player 2 has
    // not, and is offered 64 as the next step. After 17, 16, 53 the turn is back with player 1,
    // who has bid, so 64 drops out, 65 becomes the next step, and 53 may be held.
    tBidSet Allowed;
  } cases[] = {
      {"jumps allowed", jbYes, {17}, everything},
      {"after six spades the next step, or misère", jbNo, {17}, Codes({16, 18, 64})},
      {"after six hearts six no trump or seven spades", jbNo, {20}, Codes({16, 21, 33, 64})},
      {"after six no trump seven spades", jbNo, {21}, Codes({16, 33, 64})},
      {"the elder hand may also hold", jbNo, {17, 18, 16}, Codes({16, 18, 19})},
      {"player 2 holds once player 1 has passed", jbNo, {16, 17, 18}, Codes({16, 18, 19})},
      {"after eight hearts eight no trump or nine spades", jbNo, {52}, Codes({16, 53, 64, 65})},
      {"after eight no trump misère is the next step", jbNo, {53}, Codes({16, 64})},
      {"after eight no trump nine spades for one who has bid", jbNo, {17, 16, 53}, Codes({16, 53, 65})},
      {"after ten no trump nothing but pass", jbNo, {85}, Codes({16})},
      {"a person may jump when only computers may not", jbNoToComputer, {17}, everything},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    D.NewGame();        // every case starts a game of its own
    D.JumpBid = jbYes;  // the position is reached with jumps; the rule under test applies to the next bid
    Deal();
    for (int bid : c.Bids) ASSERT_TRUE(D.MakeBid(bid)) << bid;
    D.JumpBid = c.JumpBid;
    EXPECT_EQ(CodeList(R().GetAllowedBids()), CodeList(c.Allowed));
  }
}

TEST_F(Referee, ComputersMayNotJumpUnderJbNoToComputer) {
  D.JumpBid = jbNoToComputer;  // S is the person
  Deal();
  // S is allowed to go from 17 straight to 33 although 18 to 21 were still open. W, on turn next
  // under the same setting, gets only the single step 34, besides a pass and misère as its first
  // bid.
  Bids({17, 33});
  ASSERT_EQ(D.Point, piWest);
  EXPECT_EQ(CodeList(R().GetAllowedBids()), CodeList(Codes({16, 34, 64})));
}

// The number of all-passes behind the deal decides which levels are closed. reNormal closes none.
// reHard closes the sixes after one and closes no more after two, so 33 remains open. reStrong and
// reSpec close the sixes after one and the sevens as well after two, which makes 37 illegal and 49
// the lowest game.
TEST_F(Referee, AllPassExitsCloseTheLowLevels) {
  struct {
    iRaspasExit Exit;
    int Raspas;
    int Code;
    bool Legal;
  } cases[] = {
      {reNormal, 1, 17, true},  {reNormal, 3, 17, true},  {reHard, 1, 21, false},   {reHard, 1, 33, true},
      {reHard, 2, 17, false},   {reHard, 2, 33, true},    {reStrong, 1, 17, false}, {reStrong, 1, 33, true},
      {reStrong, 2, 33, false}, {reStrong, 2, 37, false}, {reStrong, 2, 49, true},  {reStrong, 2, 64, true},
      {reSpec, 1, 17, false},   {reSpec, 1, 37, true},    {reSpec, 2, 37, false},   {reSpec, 2, 49, true},
      {reHard, 0, 17, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "exit " << int(c.Exit) << ", " << c.Raspas << " all-passes, bid "
                                    << c.Code);
    D.RaspasExit = c.Exit;
    D.PendingRaspasCount = c.Raspas;
    Deal();
    // The count was set as a pending value, and the rule reads the current one. This confirms that
    // the deal carried it over; without that the legality check below would be testing the
    // previous row's count.
    ASSERT_EQ(D.RaspasCount, c.Raspas);
    EXPECT_EQ(R().IsBidAllowed(tBidCode(c.Code)), c.Legal);
  }
  // Without jumps the first open level is the only step.
  D.JumpBid = jbNo;
  D.RaspasExit = reHard;
  D.PendingRaspasCount = 1;
  Deal();
  EXPECT_EQ(CodeList(R().GetAllowedBids()), CodeList(Codes({16, 33, 64})));
}

// Widow, discard and contract

TEST_F(Referee, WidowIsLaidOpenAndTheDiscardGoesToTricks) {
  Deal();
  Bids({18, 16, 16});
  ASSERT_EQ(D.Stage, dsDiscard);
  tPlayer& east = D.EastPlayer();
  EXPECT_EQ(D.Point, piEast);
  EXPECT_EQ(D.GetPlace(piDeskTop).CardSet, Widow);
  // Two records are kept side by side. The player's CardSet says who owns a card and already
  // counts twelve, while the place's CardSet says where the card lies, and the widow is still on
  // the desk top. TakeWidow brings the second into line with the first.
  EXPECT_EQ(east.CardSet, EastHand | Widow);
  EXPECT_TRUE(R().IsTurnAllowed(CardByName("hA")));  // choosing the discard
  EXPECT_FALSE(R().IsTurnAllowed(CardByName("c9")));
  EXPECT_EQ(R().Message, "");

  TakeWidow();
  EXPECT_EQ(D.EastPlace().CardCount(), 12);
  ASSERT_TRUE(D.ApplyDiscard(Hand("c7 c8")));
  EXPECT_EQ(D.Stage, dsContract);
  EXPECT_EQ(D.Point, piEast);
  EXPECT_EQ(D.GetPlace(piTricks).CardSet, Hand("c7 c8"));
  // The discard lies on the tricks place and belongs to player 0, so ownership and position both
  // still account for the two cards once they have left the declarer.
  EXPECT_EQ(D.Player(0).CardSet, Hand("c7 c8"));
  EXPECT_EQ(D.EastPlace().CardSet, (EastHand | Widow) & ~Hand("c7 c8"));
  EXPECT_FALSE(R().IsTurnAllowed(CardByName("hA")));
  EXPECT_EQ(R().Message, "Turn not allowed on this stage");

  // The set starts at the winning bid: E bid 18, so 17 is too low to be named. Misère (64) is left
  // out as well, since it was not the bid, although its code falls inside the range.
  const tBidSet fromSixClubs = Codes(
      {5, 18, 19, 20, 21, 33, 34, 35, 36, 37, 49, 50, 51, 52, 53, 65, 66, 67, 68, 69, 81, 82, 83, 84, 85});
  EXPECT_EQ(CodeList(R().GetContractSet()), CodeList(fromSixClubs));
  EXPECT_FALSE(D.MakeBid(bcSixSpades));
  EXPECT_EQ(R().Message, "Contract 6 пик not allowed now");
  EXPECT_FALSE(D.MakeBid(bcMisere));
  EXPECT_FALSE(D.MakeBid(bcWithout3));
  EXPECT_FALSE(R().IsBidAllowed(bcPass));  // the declarer has bid

  // "Вернуть": the twelve cards come back and a new discard is made.
  EXPECT_FALSE(D.MakeBid(bcReturn));  // taken, but not logged
  EXPECT_EQ(D.Stage, dsDiscard);
  EXPECT_EQ(D.Point, piEast);
  EXPECT_EQ(D.EastPlace().CardSet, EastHand | Widow);
  EXPECT_EQ(D.Player(0).CardSet, 0u);
  ASSERT_TRUE(D.ApplyDiscard(Hand("hK hA")));
  EXPECT_EQ(D.GetPlace(piTricks).CardSet, Widow);
  // 0x21 is 33, seven spades: a declarer who won with six clubs may name a higher game in another
  // suit.
  ASSERT_TRUE(D.MakeBid(0x21));
  EXPECT_EQ(D.Contract(), 0x21);
  EXPECT_EQ(D.Stage, dsWhisting);
  // The log must report the second discard, hK hA. The first one, c7 c8, was taken back and may
  // not linger in the record.
  EXPECT_EQ(D.Recorder->LoggedDiscard(), Widow);
}

TEST_F(Referee, MisereDeclarerNamesOnlyMisere) {
  Deal();
  Bids({64, 16, 16});
  TakeWidow();
  ASSERT_TRUE(D.ApplyDiscard(Widow));
  EXPECT_EQ(CodeList(R().GetContractSet()), CodeList(Codes({5, 64})));
}

TEST_F(Referee, Without3NeedsItsConventionAndEndsTheDeal) {
  Deal();
  Bids({17, 16, 16});
  TakeWidow();
  ASSERT_TRUE(D.ApplyDiscard(Widow));
  EXPECT_FALSE(R().GetContractSet()[bcWithout3]);
  EXPECT_FALSE(D.MakeBid(bcWithout3));
  EXPECT_EQ(R().Message, "Contract Без 3 not allowed now");

  // The option is switched in the middle of the contract stage, and the next query already
  // reflects it, so the allowed set is worked out on each call and not stored when the stage
  // begins.
  D.Abandon3Allowed = true;
  EXPECT_TRUE(R().GetContractSet()[bcWithout3]);
  ASSERT_TRUE(D.MakeBid(bcWithout3));
  EXPECT_EQ(D.Stage, dsEndOfDeal);
  EXPECT_TRUE(D.Settled);
  EXPECT_EQ(R().DeclarerResult(), -3);
  // The contract still reads 17, the bid that won the auction. Giving up shows in the result of -3
  // and in the settled deal, not as a contract of its own.
  EXPECT_EQ(D.Contract(), 17);
}

TEST_F(Referee, TheContractDecidesWhetherThereIsWhisting) {
  struct {
    const char* Name;
    std::function<void(tCardDesk&)> Rules;
    int Bid, Contract;
    tDeskStage Stage;
    // The player expected to act next. Whisting starts with W, the seat after the declarer S,
    // whereas play starts with E, the first hand, whoever declares.
    int Point;
  } cases[] = {
      {"six spades is whisted", [](tCardDesk&) {}, 17, 17, dsWhisting, piWest},
      {"under Stalingrad six spades is played at once", [](tCardDesk& d) { d.Stalingrad = true; }, 17, 17,
       dsPlay, piEast},
      {"under Stalingrad other games are whisted", [](tCardDesk& d) { d.Stalingrad = true; }, 17, 18,
       dsWhisting, piWest},
      {"misère is played at once", [](tCardDesk&) {}, 64, 64, dsPlay, piEast},
      {"ten is whisted", [](tCardDesk&) {}, 81, 85, dsWhisting, piWest},
      {"under CheckedOnly10 ten is played open at once", [](tCardDesk& d) { d.CheckedOnly10 = true; }, 81, 83,
       dsPlay, piEast},
      {"Без 3 ends the deal", [](tCardDesk& d) { d.Abandon3Allowed = true; }, 17, bcWithout3, dsEndOfDeal,
       piEast},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    D.NewGame();  // every case starts a game of its own
    // Options are cleared by hand before the row's own rules are applied, so that Stalingrad or
    // CheckedOnly10 from an earlier row cannot leak into a later one.
    D.Stalingrad = D.CheckedOnly10 = D.Abandon3Allowed = false;
    c.Rules(D);
    Deal();
    Bids({bcPass, c.Bid, bcPass});  // S (player 2) declares
    TakeWidow();
    ASSERT_TRUE(D.ApplyDiscard(Widow));
    ASSERT_TRUE(D.MakeBid(c.Contract));
    EXPECT_EQ(D.Stage, c.Stage);
    EXPECT_EQ(D.Point, c.Point);
  }
}

// Whisting

TEST_F(Referee, WhistingAnswers) {
  // Answer codes: 16 pass, 1 half whist, 2 whist, then 3 open or 4 closed play for a lone whister.
  // On six and seven, when the first whister passes, the second must choose 1 or 2, and a half
  // whist gives the first one more chance to whist. On eight both may pass, which ends the deal
  // unplayed.
  struct tAnswer {
    int Point;
    tBidSet Allowed;
    int Answer;
  };
  struct {
    const char* Name;
    int Contract;
    // Sets WhistPassHalfAllowed. With it, a first whister whose partner passes is asked again on
    // six and may retreat to half whist, giving {1, 2} before the open or closed choice. On eight
    // the option changes nothing.
    bool PassHalf;
    std::vector<tAnswer> Answers;
    tDeskStage Stage;
  } cases[] = {
      {"six: pass, half whist, pass again: not played",
       17,
       false,
       {{piSouth, Codes({2, 16}), 16}, {piWest, Codes({1, 2}), 1}, {piSouth, Codes({2, 16}), 16}},
       dsEndOfDeal},
      {"six: pass, half whist, then whist after all",
       17,
       false,
       {{piSouth, Codes({2, 16}), 16},
        {piWest, Codes({1, 2}), 1},
        {piSouth, Codes({2, 16}), 2},
        {piSouth, Codes({3, 4}), 3}},
       dsPlay},
      {"six: pass, whist, the whister chooses closed play",
       17,
       false,
       {{piSouth, Codes({2, 16}), 16}, {piWest, Codes({1, 2}), 2}, {piWest, Codes({3, 4}), 4}},
       dsPlay},
      {"six: whist, pass, the whister chooses open play",
       17,
       false,
       {{piSouth, Codes({2, 16}), 2}, {piWest, Codes({2, 16}), 16}, {piSouth, Codes({3, 4}), 3}},
       dsPlay},
      {"six: whist, pass, then half whist with WhistPassHalfAllowed",
       17,
       true,
       {{piSouth, Codes({2, 16}), 2}, {piWest, Codes({2, 16}), 16}, {piSouth, Codes({1, 2}), 1}},
       dsEndOfDeal},
      {"six: whist, pass, whist again with WhistPassHalfAllowed",
       17,
       true,
       {{piSouth, Codes({2, 16}), 2},
        {piWest, Codes({2, 16}), 16},
        {piSouth, Codes({1, 2}), 2},
        {piSouth, Codes({3, 4}), 3}},
       dsPlay},
      {"six: both whist", 17, false, {{piSouth, Codes({2, 16}), 2}, {piWest, Codes({2, 16}), 2}}, dsPlay},
      {"seven is whisted as six",
       33,
       false,
       {{piSouth, Codes({2, 16}), 16}, {piWest, Codes({1, 2}), 1}, {piSouth, Codes({2, 16}), 16}},
       dsEndOfDeal},
      {"eight: both pass",
       49,
       false,
       {{piSouth, Codes({2, 16}), 16}, {piWest, Codes({2, 16}), 16}},
       dsEndOfDeal},
      {"eight: pass, whist, closed",
       49,
       false,
       {{piSouth, Codes({2, 16}), 16}, {piWest, Codes({2, 16}), 2}, {piWest, Codes({3, 4}), 4}},
       dsPlay},
      {"eight: whist, pass, no half whist even with WhistPassHalfAllowed",
       49,
       true,
       {{piSouth, Codes({2, 16}), 2}, {piWest, Codes({2, 16}), 16}, {piSouth, Codes({3, 4}), 3}},
       dsPlay},
      {"eight: both whist", 49, false, {{piSouth, Codes({2, 16}), 2}, {piWest, Codes({2, 16}), 2}}, dsPlay},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    D.NewGame();  // every case starts a game of its own
    D.WhistPassHalfAllowed = c.PassHalf;
    Deal();
    Declare(c.Contract, c.Contract);  // E (player 1) declares; S whists first, W second
    for (const tAnswer& a : c.Answers) {
      SCOPED_TRACE("answer " + std::to_string(a.Answer));
      ASSERT_EQ(D.Stage, dsWhisting);
      ASSERT_EQ(D.Point, a.Point);
      EXPECT_EQ(CodeList(R().GetAllowedWhists()), CodeList(a.Allowed));
      EXPECT_TRUE(D.MakeBid(a.Answer));
    }
    EXPECT_EQ(D.Stage, c.Stage);
    EXPECT_TRUE(R().GetAllowedWhists().none());
  }
}

TEST_F(Referee, RefusedWhistingAnswer) {
  Deal();
  Declare(17, 17);
  // Half whist is open only to the second whister after a pass, and S is answering first here. The
  // refusal leaves its text in Message, and the legal query further down must clear it again.
  EXPECT_FALSE(R().IsWhistAllowed(waHalf));
  EXPECT_EQ(R().Message, "Invalid Whisting");
  EXPECT_FALSE(R().IsWhistAllowed(200));
  EXPECT_TRUE(R().IsWhistAllowed(waPass));
  EXPECT_EQ(R().Message, "");
  // The second whister's pass on six is taken as half whist.
  ASSERT_TRUE(D.MakeBid(waPass));
  // MakeBid returns false even though the auction of whists moves on: W's pass is recorded as
  // waHalf and S is asked again. The return value alone does not show whether anything happened,
  // so the answer and the turn are checked too.
  EXPECT_FALSE(D.MakeBid(waPass));
  EXPECT_EQ(D.WestPlayer().WhistAnswer(), waHalf);
  EXPECT_EQ(D.Point, piSouth);
}

// Play

class RefereePlay : public Referee {
 protected:
  // E holds three trumps and two clubs, W three clubs; the widow has sJ hA.
  void DealAndDeclareSixSpades() {
    Deal(Hand("sA sK sQ c7 c8 d7 d8 h7 h8 h9"), Hand("s7 s8 c9 cJ cQ d9 d10 dA h10 hJ"),
         Hand("s9 s10 c10 cK cA dJ dQ dK hQ hK"));
    Bids({17, 16, 16});
    TakeWidow();
    // E takes up sJ and hA and drops two hearts, keeping four trumps, c7 c8, d7 d8, h9 and hA.
    // With only two clubs it runs out in the third round of that suit, which the play test relies
    // on. As both opponents whist, no open or closed choice comes before play.
    ASSERT_TRUE(D.ApplyDiscard(Hand("h7 h8")));
    ASSERT_TRUE(D.MakeBid(17));
    ASSERT_TRUE(D.MakeBid(waWhist));
    ASSERT_TRUE(D.MakeBid(waWhist));
    ASSERT_EQ(D.Stage, dsPlay);
  }
};

TEST_F(RefereePlay, CardsFollowSuitThenTrump) {
  DealAndDeclareSixSpades();
  // The legal steps make three full tricks: c7 c9 cA goes to W, c10 c8 cJ to S, and cQ cK sQ to E
  // by trumping. E's d7 and S's dA then begin a fourth. Each refused card is tried while its
  // player is on turn, so it must leave both the turn and the table unchanged.
  struct {
    int Point;
    const char* Card;
    bool Legal;
  } steps[] = {
      {piEast, "c7", true},    // the first hand leads
      {piSouth, "c7", false},  // not its card
      {piSouth, "d9", false},  // holds clubs
      {piSouth, "s7", false}, {piSouth, "c9", true},  {piWest, "dJ", false},
      {piWest, "cA", true},  // W takes the trick and leads
      {piWest, "c10", true},  {piEast, "sA", false},  {piEast, "c8", true},
      {piSouth, "cJ", true},                                                  // S takes it
      {piSouth, "cQ", true},  {piWest, "cK", true},   {piEast, "d7", false},  // no clubs left: a trump is due
      {piEast, "h9", false},  {piEast, "sQ", true},                           // and it takes the trick
      {piEast, "d7", true},   {piSouth, "s7", false}, {piSouth, "dA", true},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.Card);
    ASSERT_EQ(D.Point, s.Point);
    EXPECT_EQ(R().IsTurnAllowed(CardByName(s.Card)), s.Legal);
    EXPECT_EQ(R().Message, s.Legal ? "" : "Turn not allowed now");
    EXPECT_EQ(Play(s.Card), s.Legal);
  }
  // Eleven cards have been played by now, yet the count reads 3: it keeps pace with the finished
  // tricks, and the two cards of the open trick are not in it.
  EXPECT_EQ(D.Recorder->PlayedCardCount(), 3);
  EXPECT_EQ(D.GetPlace(piDeskTop).CardCount(), 2);
  EXPECT_FALSE(R().IsTurnAllowed(NoCard));
  EXPECT_EQ(R().Message, "Turn not allowed now");
  // Until the turn is passed on, the player who has just played may not play again.
  ASSERT_TRUE(D.PlayCard(CardByName("dJ")));
  EXPECT_EQ(D.Point, piWest);
  EXPECT_FALSE(R().IsTurnAllowed(CardByName("dQ")));
  EXPECT_EQ(R().Message, "Turn not allowed now");
}

TEST_F(RefereePlay, TheLastTrickEndsTheDeal) {
  DealAndDeclareSixSpades();
  PlayOut();
  EXPECT_EQ(D.Recorder->PlayedCardCount(), 10);
  EXPECT_EQ(TricksTaken(), 10);
  EXPECT_TRUE(D.Settled);
  EXPECT_TRUE(R().SettledMark);
  // The hands are shown as they were played.
  for (int n = 1; n <= 3; ++n) {
    EXPECT_EQ(D.Player(n).Place->CardSet, D.Player(n).CardSet);
    EXPECT_EQ(D.Player(n).Place->CardCount(), 10);
  }
  // The cards won in tricks have gone back to the hands that held them, so only the discard is
  // left on the tricks place.
  EXPECT_EQ(D.GetPlace(piTricks).CardSet, Hand("h7 h8"));
  EXPECT_EQ(D.GetPlace(piDeskTop).CardSet, 0u);
  EXPECT_FALSE(R().IsTurnAllowed(CardByName("sA")));
  EXPECT_EQ(R().Message, "Turn not allowed on this stage");

  D.SetStage(dsEndOfGame);
  EXPECT_EQ(D.GetPlace(piTricks).CardSet, AllCards);
}

// All-pass play: E is the first hand and has no hearts; W has six.
const std::array<tCardSet, 3> AllPassHands = {Hand("sA sK sQ c7 c8 c9 d7 d8 d9 d10"),
                                              Hand("s7 s8 s9 cA cK cQ dJ dQ dK dA"),
                                              Hand("s10 sJ c10 cJ h7 h8 h9 h10 hJ hQ")};

TEST_F(RefereePlay, FaceUpWidowCardsSetTheSuitAndTheFirstHandLeadsThreeTricks) {
  D.FaceUpWidow = true;
  Deal(AllPassHands[0], AllPassHands[1], AllPassHands[2]);
  Bids({16, 16, 16});
  ASSERT_EQ(D.Stage, dsPlay);
  EXPECT_EQ(D.Point, piEast);
  ASSERT_EQ(D.GetPlace(piDeskTop).CardCount(), 1);
  // Which of the two widow cards comes up first is left open. Both are hearts, so the suit to
  // follow is the same either way.
  EXPECT_EQ(D.GetPlace(piDeskTop).CardSet & ~Widow, 0u);
  EXPECT_EQ(D.GetPlace(piNorth).CardCount(), 1);

  struct {
    int Point;
    const char* Card;
    bool Legal;
  } steps[] = {
      {piEast, "c7", true},    // no hearts: anything
      {piSouth, "cA", true},   // no hearts either
      {piWest, "c10", false},  // must follow the widow card's hearts
      {piWest, "h7", true},    // and takes the trick
      {piEast, "c8", true},    // the first hand leads again
      {piSouth, "cK", true},  {piWest, "h8", true},  {piEast, "c9", true},  // and a third time
      {piSouth, "dA", false}, {piSouth, "cQ", true}, {piWest, "c10", true},
      {piSouth, "s7", true},  // from the fourth trick the winner leads
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.Card);
    ASSERT_EQ(D.Point, s.Point);
    EXPECT_EQ(Play(s.Card), s.Legal);
    // The position in the table is found by comparing addresses, which works only because the loop
    // binds s by reference. Index 3 is W's h7, closing trick 1, and index 6 is h8, closing trick
    // 2; a step inserted before them shifts both numbers.
    if (&s == &steps[3]) {  // trick 1 gathered: the second widow card is up for trick 2
      EXPECT_EQ(D.GetPlace(piNorth).CardSet, 0u);
      EXPECT_EQ(D.GetPlace(piDeskTop).CardCount(), 1);
    }
    if (&s == &steps[6]) {
      EXPECT_EQ(D.GetPlace(piDeskTop).CardSet, 0u);  // trick 3 has none
    }
  }
  // The first two tricks were gathered together with their widow card, four cards each, and the
  // third has the usual three.
  EXPECT_EQ(D.GetPlace(piTricks).CardCount(), 4 + 4 + 3);
  PlayOut();
  EXPECT_EQ(TricksTaken(), 10);
}

TEST_F(RefereePlay, WithoutFaceUpWidowTheWidowStaysDownAndTheWinnerLeads) {
  Deal(AllPassHands[0], AllPassHands[1], AllPassHands[2]);
  Bids({16, 16, 16});
  ASSERT_EQ(D.Stage, dsPlay);
  EXPECT_EQ(D.GetPlace(piDeskTop).CardSet, 0u);
  EXPECT_EQ(D.GetPlace(piNorth).CardSet, Widow);
  ASSERT_TRUE(Play("c7"));
  ASSERT_TRUE(Play("cA"));
  // W still holds c10 and cJ and must follow the clubs that were led. In the face-up variant a
  // widow heart set the suit, and the same h7 was required at this point.
  ASSERT_FALSE(Play("h7"));
  ASSERT_TRUE(Play("c10"));
  EXPECT_EQ(D.Point, piSouth);
  PlayOut();
  EXPECT_EQ(TricksTaken(), 10);
  EXPECT_EQ(D.GetPlace(piNorth).CardSet, Widow);
}

// Stages and the end of the deal

TEST_F(Referee, StagesValidateTheDistribution) {
  Deal();
  EXPECT_TRUE(R().ValidateStage(dsAuction));
  EXPECT_EQ(R().Message, "");
  // Moving one widow card gives E eleven cards and leaves the widow with one, a distribution that
  // the auction must refuse, while the deal stage and the end of the deal accept it.
  D.Cards[CardByName("hA")]->MoveTo(piEast);
  EXPECT_FALSE(R().ValidateStage(dsAuction));
  EXPECT_EQ(R().Message, "Invalid Distribution. Can't bid");
  EXPECT_TRUE(R().ValidateStage(dsDeal));
  EXPECT_TRUE(R().ValidateStage(dsEndOfDeal));
  D.SetStage(dsAuction);  // entering it again moves nothing
  EXPECT_EQ(D.Stage, dsAuction);
  EXPECT_EQ(R().Message, "Invalid Distribution. Can't bid");
  EXPECT_FALSE(R().IsTurnAllowed(CardByName("hA")));
  D.SetStage(dsDeal);
  EXPECT_TRUE(R().IsTurnAllowed(CardByName("hA")));  // hands are edited freely in stage 0
}

TEST_F(Referee, NewDealTakesOverThePendingValues) {
  Deal();
  Bids({16, 16, 16});
  PlayOut();
  // The finished deal writes only the pending values. They become current when stage 0 is entered
  // below, and the players are then numbered from the new first hand: S is 1, W is 2 and E is 3.
  EXPECT_EQ(D.PendingRaspasCount, 1);
  EXPECT_EQ(D.PendingFirstHand, piSouth);
  D.SetSelectedCards(Hand("s7"));
  D.SetStage(dsDeal);
  EXPECT_FALSE(D.Settled);
  EXPECT_FALSE(R().SettledMark);
  EXPECT_EQ(D.SelectedCards, 0u);
  EXPECT_EQ(D.GetFirstHand(), piSouth);
  EXPECT_EQ(D.RaspasCount, 1);
  EXPECT_EQ(D.Player(1).Place->Index, piSouth);
  EXPECT_EQ(D.Player(2).Place->Index, piWest);
  EXPECT_EQ(D.Player(3).Place->Index, piEast);
}

// Plays series of deals and follows the all-pass count and the first hand across them. With
// rs3Time and PPPPM the count goes 1, 2, 3, 4, 0, and the first hand moves after the third
// all-pass and again after the contract. With PFPF the failed contracts leave the count alone,
// giving 1, 1, 2, 2.
TEST_F(Referee, AllPassSeriesAndTheFirstHand) {
  // Deals: P all-pass, M a contract made (eight unwhisted), F "Без 3", X a misère that fails.
  struct {
    const char* Name;
    std::function<void(tCardDesk&)> Rules;
    const char* Deals;
    std::vector<int> Pending;     // PendingRaspasCount after each deal
    std::vector<bool> HandMoves;  // whether the first hand moves on after each deal
  } cases[] = {
      {"a series ends with a contract", [](tCardDesk&) {}, "PPMP", {1, 2, 0, 1}, {true, true, true, true}},
      {"reSpec counts round three",
       [](tCardDesk& d) { d.RaspasExit = reSpec; },
       "PPPP",
       {1, 2, 0, 1},
       {true, true, true, true}},
      {"rsNoSliding keeps the first hand during a series",
       [](tCardDesk& d) { d.RaspasSliding = rsNoSliding; },
       "PPMP",
       {1, 2, 0, 1},
       {false, false, true, false}},
      {"rs3Time moves it every third all-pass",
       [](tCardDesk& d) { d.RaspasSliding = rs3Time; },
       "PPPPM",
       {1, 2, 3, 4, 0},
       {false, false, true, false, true}},
      {"a failed contract keeps the series",
       [](tCardDesk&) {},
       "PFPF",
       {1, 1, 2, 2},
       {true, true, true, true}},
      {"RemiseExitAllowed ends it anyway",
       [](tCardDesk& d) { d.RemiseExitAllowed = true; },
       "PFPX",
       {1, 0, 1, 0},
       {true, true, true, true}},
      {"a failed misère keeps the series",
       [](tCardDesk& d) { d.RaspasSliding = rsNoSliding; },
       "PXM",
       {1, 1, 0},
       {false, false, true}},
      {"MisereStop keeps the first hand after a failed misère",
       [](tCardDesk& d) { d.MisereStop = true; },
       "XMX",
       {0, 0, 0},
       {false, true, false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    D.NewGame();
    D.RaspasExit = reNormal;
    D.RaspasSliding = rsSliding;
    D.RemiseExitAllowed = D.MisereStop = false;
    D.Abandon3Allowed = true;
    c.Rules(D);
    // The loop ends at the terminating null of Deals, so Pending and HandMoves need one entry per
    // letter.
    for (std::size_t i = 0; c.Deals[i]; ++i) {
      SCOPED_TRACE(testing::Message() << "deal " << i + 1 << " " << c.Deals[i]);
      // Hands are given by player number because the first hand moves between deals; the strong
      // hand must stay with player 1 for the bids and the lead below to work.
      DealToPlayers(StrongFirstHand);
      int firstHand = D.GetFirstHand();
      switch (c.Deals[i]) {
        case 'P':
          Bids({16, 16, 16});
          PlayOut();
          break;
        case 'M':
          // Level eight is used because both opponents may simply pass on it. On six the second
          // pass would turn into half whist, and MakeBid would return false.
          Declare(49, 49);
          ASSERT_TRUE(D.MakeBid(waPass));
          ASSERT_TRUE(D.MakeBid(waPass));
          ASSERT_EQ(R().DeclarerResult(), 0);
          break;
        case 'F':
          Declare(17, bcWithout3);
          break;
        case 'X':
          Declare(bcMisere, bcMisere);
          ASSERT_TRUE(Play("sA"));  // player 1 takes a trick
          PlayOut();
          // In a misère each trick taken counts against the declarer, so failure shows as a
          // positive result, unlike the -3 of a game that is given up.
          ASSERT_GT(R().DeclarerResult(), 0);
          break;
      }
      ASSERT_EQ(D.Stage, dsEndOfDeal);
      EXPECT_EQ(D.PendingRaspasCount, c.Pending[i]);
      EXPECT_EQ(D.PendingFirstHand, c.HandMoves[i] ? D.NextPlace(firstHand) : firstHand);
    }
  }
}

TEST_F(Referee, AllPassCountStopsAtAHundred) {
  // Starting from the limit avoids playing a hundred deals. One more all-pass must leave the count
  // at 100.
  D.PendingRaspasCount = 100;
  Deal();
  Bids({16, 16, 16});
  PlayOut();
  EXPECT_EQ(D.PendingRaspasCount, 100);
}

// Whole deals played by the desk's own players and by players that choose at random among the
// answers the referee allows, checked at every move.

struct tDriveCounts {
  // Tallies over many deals. A finished deal adds to exactly one of AllPass, Played and NotPlayed;
  // Misere and Whisted count some of those deals a second time, and Returned rises with each
  // discard taken back, so one deal may add to it repeatedly.
  int AllPass = 0, Played = 0, NotPlayed = 0, Misere = 0, Returned = 0, Whisted = 0;
};

// The permitted stage changes for one step of a deal. Auction, discard, whisting and play may stay
// where they are, but naming a contract must always lead elsewhere: back to the discard, or on to
// whisting, play or the end. Stages outside the running deal give false.
bool LegalStep(tDeskStage from, tDeskStage to) {
  switch (from) {
    case dsAuction:
      return to == dsAuction || to == dsDiscard || to == dsPlay;
    case dsDiscard:
      return to == dsDiscard || to == dsContract;
    case dsContract:
      return to == dsDiscard || to == dsWhisting || to == dsPlay || to == dsEndOfDeal;
    case dsWhisting:
      return to == dsWhisting || to == dsPlay || to == dsEndOfDeal;
    case dsPlay:
      return to == dsPlay || to == dsEndOfDeal;
    default:
      return false;
  }
}

// Checks that the 32 cards are split without gap or overlap, once by place and once by owner. Both
// tests are needed: a card lying in two places still gives a full union, but the counts then add
// up to 33, while a missing card shows in the union.
void ExpectPartitioned(const tCardDesk& desk) {
  tCardSet places = 0, owners = 0;
  int placeCards = 0, ownerCards = 0;
  for (int p = 0; p < PlaceCount; ++p) {
    places |= desk.GetPlace(p).CardSet;
    placeCards += desk.GetPlace(p).CardCount();
  }
  for (int n = 0; n < SeatCount; ++n) {
    owners |= desk.Player(n).CardSet;
    ownerCards += desk.Player(n).CardCount();
  }
  EXPECT_EQ(places, AllCards);
  EXPECT_EQ(placeCards, 32);
  EXPECT_EQ(owners, AllCards);
  EXPECT_EQ(ownerCards, 32);
}

// Plays one deal from stage 0 to its end, asking the player on turn for each decision and checking
// the stage change and the card split after every step. The final checks require ten tricks or
// none and hands restored to ten cards, and then the deal is added to the tallies.
void DriveDeal(tCardDesk& desk, const std::array<tCardSet, 3>& hands, tDriveCounts& counts) {
  if (desk.Stage != dsDeal) desk.SetStage(dsDeal);
  desk.Recorder->Clear();
  desk.Recorder->PreparedHands = hands;
  desk.NextDeal();
  ASSERT_EQ(desk.Stage, dsAuction);
  ASSERT_EQ(desk.RaspasCount, desk.PendingRaspasCount);
  bool whisted = false;
  for (int step = 0; desk.Stage != dsEndOfDeal; ++step) {
    // A player that keeps returning its discard would swing between the discard and contract
    // stages without end; the limit turns that into a failure instead of a hang.
    ASSERT_LT(step, 200) << "the deal does not end";
    const tDeskStage before = desk.Stage;
    tPlayer& point = desk.PointPlayer();
    ASSERT_NE(point.Number, 0) << "the widow holder never acts";
    switch (desk.Stage) {
      case dsAuction:
        ASSERT_TRUE(desk.MakeBid(point.Bid()));
        break;
      case dsDiscard: {
        ASSERT_EQ(&point, &desk.Declarer());
        // The player can choose its discard before the widow reaches its place, because its own
        // CardSet already includes the two cards. The place takes them next, so that ApplyDiscard
        // finds all twelve there.
        tCardSet discard = point.Discard();
        point.Place->TakeCards(desk.GetPlace(piDeskTop).CardSet);
        ASSERT_TRUE(desk.ApplyDiscard(discard));
        break;
      }
      case dsContract: {
        tBidCode contract = point.Contract();
        ASSERT_TRUE(desk.Referee->ContractAllowed(contract)) << int(contract);
        if (contract == bcReturn) {
          // Returning the discard is a legal answer for which MakeBid gives false, so it needs its
          // own branch; the change of stage is the evidence that it was accepted.
          EXPECT_FALSE(desk.MakeBid(contract));
          EXPECT_EQ(desk.Stage, dsDiscard);
          ++counts.Returned;
        } else {
          ASSERT_TRUE(desk.MakeBid(contract));
        }
        break;
      }
      case dsWhisting:
        whisted = true;
        ASSERT_TRUE(desk.MakeBid(point.Whist()));
        break;
      case dsPlay: {
        ASSERT_NE(point.Place->CardSet, 0u);
        ASSERT_FALSE(point.HasCardOnTable());
        ASSERT_TRUE(desk.PlayCard(point.Turn()));
        // The end mark is logged while the finished trick still lies on the table. TrickDone runs
        // after each card, whether or not the trick is complete.
        if (desk.IsTrickComplete()) desk.Recorder->LogMove(tRecorder::TrickEndCode);
        desk.Referee->TrickDone();
        desk.UpdateFaceDown();
        break;
      }
      default:
        FAIL() << "stage " << int(desk.Stage);
    }
    EXPECT_TRUE(LegalStep(before, desk.Stage)) << int(before) << " -> " << int(desk.Stage);
    ExpectPartitioned(desk);
    // EXPECT failures do not stop the loop, so it is left after the first bad step; otherwise one
    // fault would be reported again at each later one.
    if (testing::Test::HasFailure()) return;
  }
  EXPECT_TRUE(desk.Settled);
  EXPECT_TRUE(desk.Referee->SettledMark);
  int played = desk.Recorder->PlayedCardCount(), tricks = 0;
  for (int n = 1; n <= 3; ++n) {
    tricks += desk.Player(n).TricksWon();
    EXPECT_EQ(desk.Player(n).Place->CardSet, desk.Player(n).CardSet);
    EXPECT_EQ(desk.Player(n).CardCount(), 10);
  }
  if (played) {
    EXPECT_EQ(played, 10);
    EXPECT_EQ(tricks, 10);
  } else {
    EXPECT_EQ(tricks, 0);
  }
  tBidCode contract = desk.Contract();
  if (contract == bcPass) {
    EXPECT_EQ(played, 10);
    ++counts.AllPass;
  } else {
    ++(played ? counts.Played : counts.NotPlayed);
    if (contract == bcMisere) ++counts.Misere;
  }
  if (whisted) ++counts.Whisted;
  EXPECT_GE(desk.PendingRaspasCount, 0);
  // Under reSpec the third all-pass brings the count back to 0, so it stays at 2 or below. The
  // other settings let it grow to the limit of 100.
  EXPECT_LE(desk.PendingRaspasCount, desk.RaspasExit == reSpec ? 2 : 100);
}

void DriveGames(iGameStyle style, bool randomPlayers, tDriveCounts& counts) {
  constexpr int Games = 15, DealsPerGame = 20;
  // Fixed seeds make a run repeatable. The rules seed differs for each style and kind of player,
  // whereas the dealer's depends on style alone, so default and random players face the same
  // deals. Each draw advances the generator, and adding one changes all later options of the run.
  std::mt19937 rules(1000 + style * 2 + randomPlayers);
  tCustomRandomizer dealer(77 + style);
  for (int game = 0; game < Games; ++game) {
    SCOPED_TRACE(testing::Message() << "game " << game);
    tRefereeDesk desk;
    desk.GameStyle = style;
    if (randomPlayers)
      for (int place : {piEast, piSouth, piWest}) {
        auto player = std::make_unique<tRandomPlayer>(desk, rules());
        player->Interactive = rules() % 2;
        desk.GetPlace(place).SetPlayer(std::move(player));
      }
    desk.NewGame();
    // The remainders match the number of values in these options: three for jumps, four for the
    // all-pass exit and three for sliding. A value added to one of the enums is not drawn until
    // its divisor grows.
    desk.JumpBid = iJumpBid(rules() % 3);
    desk.RaspasExit = iRaspasExit(rules() % 4);
    desk.RaspasSliding = iRaspasSliding(rules() % 3);
    desk.FaceUpWidow = rules() % 2;
    desk.Stalingrad = rules() % 2;
    desk.CheckedOnly10 = rules() % 2;
    desk.WhistPassHalfAllowed = rules() % 2;
    desk.Abandon3Allowed = rules() % 2;
    desk.MisereStop = rules() % 2;
    desk.RemiseExitAllowed = rules() % 2;
    // The desk is kept for all twenty deals of a game, so the all-pass count and the first hand
    // carry over and the rules that depend on a series come into play.
    for (int deal = 0; deal < DealsPerGame; ++deal) {
      SCOPED_TRACE(testing::Message() << "deal " << deal);
      tDealNumber number =
          tDealNumber(dealer.Random(MaxDealRandom) * DealKindCount + dealer.Random(DealKindCount));
      DriveDeal(desk, dealer.DealByNumber(number), counts);
      if (testing::Test::HasFailure()) return;
    }
  }
}

TEST(RefereeDriver, DefaultPlayersPlayWholeDealsOfEveryFamily) {
  for (iGameStyle style : {gyLeningrad, gySochi, gyRostov}) {
    SCOPED_TRACE(testing::Message() << "style " << int(style));
    tDriveCounts counts;
    DriveGames(style, false, counts);
    // 15 games of 20 deals make 300, so each deal must have ended as an all-pass. Changing either
    // constant in DriveGames changes this figure.
    EXPECT_EQ(counts.AllPass, 300);  // the default players only pass
  }
}

TEST(RefereeDriver, RandomLegalAnswersPlayWholeDealsOfEveryFamily) {
  for (iGameStyle style : {gyLeningrad, gySochi, gyRostov}) {
    SCOPED_TRACE(testing::Message() << "style " << int(style));
    tDriveCounts counts;
    DriveGames(style, true, counts);
    // The drive reaches every road through a deal.
    EXPECT_GT(counts.AllPass, 0);
    // These checks guard the drive itself: if the random players stopped reaching a branch, the
    // invariants for it would pass without having been exercised. With fixed seeds the tallies do
    // not vary from run to run, but new seeds or fewer games could leave a rare road at zero.
    EXPECT_GT(counts.Played, 0);
    EXPECT_GT(counts.NotPlayed, 0);
    EXPECT_GT(counts.Misere, 0);
    EXPECT_GT(counts.Returned, 0);
    EXPECT_GT(counts.Whisted, 0);
  }
}

}  // namespace
