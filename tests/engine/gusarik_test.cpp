/*
 * Plays and settles the two-player form of the game, in which the first hand is a dummy at E or W
 * and S and the other place are live. Most tests share a fixture that deals prepared hands, drives
 * the desk through auction, discard, contract, whisting and play, and then reads the referee's
 * message and the score columns. Other tests hand outcomes straight to the referee and check the
 * prices. At the end random players go through whole games, first stepped by hand with checks at
 * each move and then under the deal controller. Calls must follow the desk's stages, so rules are
 * set after NewGame and before the deal.
 */
#include "engine/mGusaRef.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <random>
#include <string_view>
#include <vector>

#include "engine/mRecord.h"
#include "engine/mSystem.h"
#include "platform/pDispatcher.h"
#include "support/deal_driver.h"
#include "support/numbered_deal.h"

namespace {

// The flag passed to the base makes the desk start with the two-player rules, so the tests need
// not change the setting first.
class tGusarikDesk : public tPlainDesk {
 public:
  tGusarikDesk() : tPlainDesk(true) {}
};

// A deal in which S holds the top three of spades and clubs and the top two of diamonds and hearts,
// W the bottom cards of the same lengths: in all-pass S takes every trick, however either plays.
struct tDealHands {
  // Strong and Weak go to the two live players, Rest to the dummy. The three hands have ten cards
  // each and the widow two, which makes up the pack of 32.
  tCardSet Strong, Weak, Rest, Widow;
};
const tDealHands Forced = {Hand("sA sK sQ cA cK cQ dA dK hA hK"), Hand("s7 s8 s9 c7 c8 c9 d7 d8 h7 h8"),
                           Hand("s10 sJ c10 cJ d9 d10 dJ dQ h9 h10"), Hand("hJ hQ")};
// The same shape with an ace in the widow.
const tDealHands AceWidow = {Hand("sK sQ sJ cA cK cQ dA dK hA hK"), Hand("s8 s9 s10 c7 c8 c9 d7 d8 h7 h8"),
                             Hand("c10 cJ d9 d10 dJ dQ h9 h10 hJ hQ"), Hand("sA s7")};

// Holds one desk for each test together with the steps that bring a deal to a wanted stage. The
// helpers go through the desk's own calls, so a test sees the same stage changes as a game does.
class Gusarik : public testing::Test {
 protected:
  tGusarikDesk D;

  void SetUp() override {
    // R() casts without a check, so the kind of referee is made sure of here, before a test uses
    // it.
    ASSERT_NE(dynamic_cast<mGusaRef::tReferee*>(D.Referee.get()), nullptr);
    D.NewGame();
    D.GameLimit = 20;
  }

  // Valid only while the two-player setting is on; switching it off puts another kind of referee
  // on the desk.
  mGusaRef::tReferee& R() { return static_cast<mGusaRef::tReferee&>(*D.Referee); }

  // The controller's deal step, with the first hand (and so the dummy) at the given place.
  void Deal(int firstHand, tCardSet east, tCardSet south, tCardSet west) {
    // A desk that is past its deal stage is brought back to it, so a test may deal again at once,
    // even from the middle of an auction.
    if (D.Stage != dsDeal) D.SetStage(dsDeal);
    D.PendingFirstHand = firstHand;
    D.SetFirstHand(firstHand);  // as entering stage 0 does, before the deal's header is logged
    D.Recorder->Clear();
    // The hands are given in the order E, S, W and must be in place before NextDeal. The two cards
    // missing from them form the widow.
    D.Recorder->PreparedHands = {east, south, west};
    D.NextDeal();
  }
  // The dummy gets the rest; S the strong hand, or the weak one when southStrong is false.
  void Deal(int firstHand, const tDealHands& hands, bool southStrong = true) {
    // The live opponent gets whichever of the two hands S does not. With the dummy at E he sits at
    // W, and with the dummy at W he sits at E; the branch below places the hands to match.
    tCardSet live = southStrong ? hands.Weak : hands.Strong, south = southStrong ? hands.Strong : hands.Weak;
    if (firstHand == piEast)
      Deal(firstHand, hands.Rest, south, live);
    else
      Deal(firstHand, live, south, hands.Rest);
  }
  // Makes the bids in turn and expects each to be accepted. A failed assertion returns from this
  // helper only, so later lines of a test may still run.
  void Bids(std::initializer_list<int> codes) {
    for (int code : codes) ASSERT_TRUE(D.MakeBid(code)) << "bid " << code;
  }
  // The declarer takes the open widow, puts it back and names the contract.
  void TakeWidowAndName(int contract) {
    ASSERT_EQ(D.Stage, dsDiscard);
    // The widow must be in the declarer's hand before the discard is applied. Discarding the same
    // two cards leaves him with the ten he was dealt, so the prepared hands still decide the play.
    D.Declarer().Place->TakeCards(D.GetPlace(piDeskTop).CardSet);
    ASSERT_TRUE(D.ApplyDiscard(D.Recorder->WidowSet()));
    ASSERT_TRUE(D.MakeBid(contract));
  }
  void AfterTurn() { ::AfterTurn(D); }
  bool Play(const char* name) { return PlayNamed(D, name); }
  void PlayOut() {
    // A deal has at most 30 cards to play, ten tricks of three, so the bound of 40 stops the loop
    // only if play fails to end.
    for (int cards = 0; D.Stage == dsPlay && cards < 40; ++cards) {
      // In all-pass the turn must pass the dummy by; in other contracts its cards are played like
      // the rest.
      ASSERT_FALSE(D.PointPlayer().Place->IsDummy && D.Contract() == bcPass);
      ASSERT_TRUE(D.PlayCard(D.PointPlayer().Turn()));
      AfterTurn();
    }
    ASSERT_EQ(D.Stage, dsEndOfDeal);
  }
  // Joins a place's score columns, each followed by a semicolon. With four columns "2;;;;" is a 2
  // in the first column, the pool, and ";;;4;" is a 4 in the last.
  std::string Columns(int place) {
    std::string text;
    for (const std::string& column : D.GetPlace(place).ScoreColumns) text += column + ";";
    return text;
  }
};

// The desk and its setting

TEST_F(Gusarik, TheSettingChoosesTheRefereeAndMarksTheDummy) {
  EXPECT_TRUE(D.GetGusarik());
  EXPECT_EQ(GetSetting(D, "Gusarik"), 1);
  EXPECT_EQ(D.GetFirstHand(), piEast);
  EXPECT_TRUE(D.EastPlace().IsDummy);
  EXPECT_EQ(D.EastPlayer().GetIdent(), "Болван");
  EXPECT_FALSE(D.SouthPlace().IsDummy || D.WestPlace().IsDummy);

  // Changing the setting replaces the referee and clears the dummy mark without waiting for a new
  // deal. The casts check the kind of the new object, because R() would assume the old one.
  ASSERT_TRUE(D.SetSetting("Gusarik", 0));
  EXPECT_FALSE(D.GetGusarik());
  EXPECT_EQ(dynamic_cast<mGusaRef::tReferee*>(D.Referee.get()), nullptr);
  EXPECT_NE(dynamic_cast<mReferee::tReferee*>(D.Referee.get()), nullptr);
  EXPECT_FALSE(D.EastPlace().IsDummy);  // a game of three has no dummy, at once
  EXPECT_NE(D.EastPlayer().GetIdent(), "Болван");

  ASSERT_TRUE(D.SetSetting("Gusarik", 1));
  EXPECT_TRUE(D.EastPlace().IsDummy);
}

TEST_F(Gusarik, OpponentAndLeaderPlaces) {
  Deal(piEast, Forced);
  // Each live player is the other's opponent. Asked about the dummy at E, the referee answers with
  // S, who is player 2 there.
  EXPECT_EQ(R().OpponentPlace(piSouth), piWest);
  EXPECT_EQ(R().OpponentPlace(piWest), piSouth);
  EXPECT_EQ(R().OpponentPlace(piEast), piSouth);
  EXPECT_EQ(R().DefaultLeaderPlace(), piSouth);  // player 2, while the contract is all-pass
  Deal(piWest, Forced);
  EXPECT_TRUE(D.WestPlace().IsDummy);
  EXPECT_EQ(R().OpponentPlace(piSouth), piEast);
  EXPECT_EQ(R().OpponentPlace(piEast), piSouth);
  EXPECT_EQ(R().DefaultLeaderPlace(), piEast);
  // The dummy's place swaps between E and W. S, who cannot be the first hand here, leads on to W.
  EXPECT_EQ(R().NextFirstHand(piEast), piWest);
  EXPECT_EQ(R().NextFirstHand(piWest), piEast);
  EXPECT_EQ(R().NextFirstHand(piSouth), piWest);
}

// Auction

struct tBidStep {
  int Point;  // the place expected to bid
  int Code;
  bool Legal;
};

// Walks through auctions bid by bid. A refused bid must leave the turn where it was: W's 17 over
// S's 17 is refused and the next step still expects W, who then bids 18.
TEST_F(Gusarik, AuctionBetweenTheTwoLivePlayers) {
  struct {
    const char* Name;
    int FirstHand;
    iJumpBid JumpBid;
    std::vector<tBidStep> Steps;
    tDeskStage Stage;
    // After two passes there is no declaring side among the players, and the expected place is N,
    // the widow holder.
    int Declarer;  // place
  } cases[] = {
      {"two passes: all-pass at once",
       piEast,
       jbYes,
       {{piSouth, 16, true}, {piWest, 16, true}},
       dsPlay,
       piNorth},
      {"S bids, W passes", piEast, jbYes, {{piSouth, 17, true}, {piWest, 16, true}}, dsDiscard, piSouth},
      {"W bids after S passed: the auction ends at once",
       piEast,
       jbYes,
       {{piSouth, 16, true}, {piWest, 33, true}},
       dsDiscard,
       piWest},
      {"nobody may hold a bid: the elder hand is the dummy",
       piEast,
       jbYes,
       {{piSouth, 17, true},
        {piWest, 17, false},
        {piWest, 18, true},
        {piSouth, 18, false},
        {piSouth, 19, true},
        {piWest, 16, true}},
       dsDiscard,
       piSouth},
      {"misère as a first bid", piEast, jbYes, {{piSouth, 64, true}, {piWest, 16, true}}, dsDiscard, piSouth},
      {"misère only as a first bid",
       piEast,
       jbYes,
       {{piSouth, 17, true}, {piWest, 18, true}, {piSouth, 64, false}, {piSouth, 16, true}},
       dsDiscard,
       piWest},
      {"without jumps the next step only",
       piEast,
       jbNo,
       {{piSouth, 17, true},
        {piWest, 19, false},
        {piWest, 18, true},
        {piSouth, 18, false},
        {piSouth, 19, true},
        {piWest, 16, true}},
       dsDiscard,
       piSouth},
      {"with the dummy at W, E is player 2 and bids first",
       piWest,
       jbYes,
       {{piEast, 17, true}, {piSouth, 18, true}, {piEast, 19, true}, {piSouth, 16, true}},
       dsDiscard,
       piEast},
      {"with the dummy at W, two passes",
       piWest,
       jbYes,
       {{piEast, 16, true}, {piSouth, 16, true}},
       dsPlay,
       piNorth},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    D.NewGame();
    D.JumpBid = c.JumpBid;
    Deal(c.FirstHand, Forced);
    for (const tBidStep& step : c.Steps) {
      SCOPED_TRACE("bid " + std::to_string(step.Code));
      ASSERT_EQ(D.Stage, dsAuction);
      ASSERT_EQ(D.Point, step.Point);
      EXPECT_FALSE(D.PointPlayer().Place->IsDummy);
      // The referee's answer and the desk's must agree, so each bid is first asked about and then
      // made.
      EXPECT_EQ(R().IsBidAllowed(tBidCode(step.Code)), step.Legal);
      EXPECT_EQ(D.MakeBid(step.Code), step.Legal);
    }
    EXPECT_EQ(D.Stage, c.Stage);
    EXPECT_EQ(D.Declarer().Place->Index, c.Declarer);
    // Player 1 is the first hand, the dummy. A zero here shows that the auction stepped over it
    // and did not record a pass in its name.
    EXPECT_EQ(D.Player(1).LastBid(), 0);  // the dummy never bids
  }
}

TEST_F(Gusarik, AllowedBidsNeverHoldTheContract) {
  Deal(piEast, Forced);
  // S bids 17 and W 18, so 18 is the standing bid and S is to speak. Equalling it is not allowed
  // to either player, since the elder hand, which could otherwise hold a bid, is the dummy.
  Bids({17, 18});
  ASSERT_EQ(D.Point, piSouth);
  const tBidSet allowed = R().GetAllowedBids();
  EXPECT_FALSE(allowed[18]);
  EXPECT_TRUE(allowed[19]);
  EXPECT_TRUE(allowed[16]);
  EXPECT_FALSE(allowed[64]);  // S has bid
  D.JumpBid = jbNo;
  // Without jumps two codes remain: the pass, 16, and the single step above 18.
  EXPECT_EQ(CodeList(R().GetAllowedBids()), CodeList(Codes({16, 19})));
}

// Contract and whisting

TEST_F(Gusarik, TheSingleDefenderAnswersOnce) {
  // Each row bids, names a contract and gives the one defender's answer: 1 is half whist, 2 whist
  // and 16 a pass. For sixes and sevens a pass is not among the allowed answers; at eight it takes
  // the place of half whist.
  struct {
    const char* Name;
    int FirstHand;
    std::vector<int> Bids;
    int Contract;
    int Defender;  // place asked
    tBidSet Allowed;
    int Answer;
    bool Accepted;  // a refused pass is taken as half whist
    tDeskStage Stage;
    // -1 stands for deals that end without play; the turn is then not checked.
    int Point;
  } cases[] = {
      {"six: half whist ends the deal",
       piEast,
       {17, 16},
       17,
       piWest,
       Codes({1, 2}),
       1,
       true,
       dsEndOfDeal,
       -1},
      {"six: whist, the dummy leads", piEast, {17, 16}, 17, piWest, Codes({1, 2}), 2, true, dsPlay, piEast},
      {"six: a pass is taken as half whist",
       piEast,
       {17, 16},
       17,
       piWest,
       Codes({1, 2}),
       16,
       false,
       dsEndOfDeal,
       -1},
      {"seven as six", piEast, {33, 16}, 33, piWest, Codes({1, 2}), 1, true, dsEndOfDeal, -1},
      {"eight: pass ends the deal", piEast, {49, 16}, 49, piWest, Codes({2, 16}), 16, true, dsEndOfDeal, -1},
      {"eight: whist", piEast, {49, 16}, 49, piWest, Codes({2, 16}), 2, true, dsPlay, piEast},
      // W's next place is E, the dummy: the defender is S all the same.
      {"W declares over the dummy at E",
       piEast,
       {16, 49},
       49,
       piSouth,
       Codes({2, 16}),
       2,
       true,
       dsPlay,
       piEast},
      {"S declares over the dummy at W",
       piWest,
       {16, 18},
       18,
       piEast,
       Codes({1, 2}),
       2,
       true,
       dsPlay,
       piWest},
      {"E declares, the dummy at W", piWest, {33, 16}, 33, piSouth, Codes({1, 2}), 1, true, dsEndOfDeal, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    D.NewGame();
    D.GameLimit = 20;
    Deal(c.FirstHand, Forced);
    for (int bid : c.Bids) ASSERT_TRUE(D.MakeBid(bid)) << bid;
    // The discard and the contract must be made first, because the defender is asked only once the
    // contract is named.
    TakeWidowAndName(c.Contract);
    ASSERT_EQ(D.Stage, dsWhisting);
    ASSERT_EQ(D.Point, c.Defender);
    EXPECT_EQ(CodeList(R().GetAllowedWhists()), CodeList(c.Allowed));
    // A refused pass makes MakeBid return false, and still the deal ends. The return value
    // therefore does not tell whether the desk has moved on.
    EXPECT_EQ(D.MakeBid(c.Answer), c.Accepted);
    EXPECT_EQ(D.Stage, c.Stage);
    // Once the answer is in, nobody has a whist answer left, whichever stage follows.
    EXPECT_TRUE(R().GetAllowedWhists().none());
    if (c.Stage == dsPlay) {
      EXPECT_EQ(D.Point, c.Point);
      tPlayer& dummy = D.Player(1);
      // A whist opens the dummy's hand and makes the defender its partner, so he plays both hands
      // against the declarer.
      EXPECT_EQ(dummy.Role(), prOpenHand);
      EXPECT_TRUE(dummy.Place->IsOpenHand());
      EXPECT_EQ(&dummy.Partner(), D.GetPlace(c.Defender).Player());  // who plays its cards
      EXPECT_EQ(D.GetPlace(c.Defender).Player()->Role(), prWhister);
    } else {
      EXPECT_TRUE(D.Settled);
    }
  }
}

TEST_F(Gusarik, MisereAndOpenTenArePlayedWithoutWhisting) {
  for (bool checkedTen : {false, true}) {
    SCOPED_TRACE(checkedTen ? "ten under CheckedOnly10" : "misère");
    D.NewGame();
    // Set after NewGame and before the deal, so that the contract of ten goes straight to play as
    // misère does.
    D.CheckedOnly10 = checkedTen;
    Deal(piEast, Forced);
    Bids({checkedTen ? 81 : 64, 16});
    TakeWidowAndName(checkedTen ? 81 : 64);
    EXPECT_EQ(D.Stage, dsPlay);
    EXPECT_EQ(D.Point, piEast);  // the first hand leads, the dummy
  }
}

TEST_F(Gusarik, StalingradPlaysNoPart) {
  // Contract 17 is the one a Stalingrad rule would concern. The defender must still be asked, so
  // the expected stage is whisting and not play.
  D.Stalingrad = true;
  Deal(piEast, Forced);
  Bids({17, 16});
  TakeWidowAndName(17);
  EXPECT_EQ(D.Stage, dsWhisting);
}

// Play

TEST_F(Gusarik, TheDummyIsPlayedInAGame) {
  // E, the dummy, holds no spade ace and no red top card, so S wins the tricks here and the order
  // of turns can be written out in advance.
  Deal(piEast, Forced);
  Bids({17, 16});
  TakeWidowAndName(17);
  ASSERT_TRUE(D.MakeBid(waWhist));
  ASSERT_EQ(D.Point, piEast);
  // E: s10 sJ c10 cJ d9 d10 dJ dQ h9 h10. Three cards a trick, the dummy's among them.
  struct {
    int Point;
    const char* Card;
    bool Legal;
  } steps[] = {
      {piEast, "d9", true},  {piSouth, "sA", false}, {piSouth, "dA", true}, {piWest, "d7", true},
      {piSouth, "sA", true}, {piWest, "s7", true},   {piEast, "s10", true},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.Card);
    ASSERT_EQ(D.Point, s.Point);
    EXPECT_EQ(Play(s.Card), s.Legal);
  }
  // The count is of finished tricks, not of cards: six cards have gone down and the expected value
  // is 2.
  EXPECT_EQ(D.Recorder->PlayedCardCount(), 2);
  EXPECT_EQ(D.Point, piSouth);
  PlayOut();
  int tricks = 0;
  // Adds the dummy's tricks as well, since in this contract its card can win one. The sum over
  // players 1 to 3 must be ten.
  for (int n = 1; n <= 3; ++n) tricks += D.Player(n).TricksWon();
  EXPECT_EQ(tricks, 10);
  EXPECT_EQ(D.Player(1).CardCount(), 10);
}

TEST_F(Gusarik, AllPassTricksHaveTwoCardsAndSkipTheDummy) {
  for (bool faceUp : {false, true}) {
    for (int firstHand : {piEast, piWest}) {
      SCOPED_TRACE(testing::Message()
                   << (faceUp ? "face-up widow" : "widow down") << ", dummy at " << PlaceNames[firstHand]);
      D.NewGame();
      D.FaceUpWidow = faceUp;
      Deal(firstHand, Forced);
      Bids({16, 16});
      ASSERT_EQ(D.Stage, dsPlay);
      tPlace& dummy = *D.Player(1).Place;
      // Kept so that the end of the deal can show that no card left the dummy's hand in the ten
      // tricks.
      const tCardSet dummyHand = dummy.CardSet;
      EXPECT_FALSE(dummy.CardsVisible());
      EXPECT_EQ(D.Point, D.Player(2).Place->Index);
      // With the widow played face up its first card already lies on the desk top before the first
      // lead.
      EXPECT_EQ(D.GetPlace(piDeskTop).CardCount(), faceUp ? 1 : 0);
      for (int trick = 1; D.Stage == dsPlay; ++trick) {
        ASSERT_LE(trick, 10);
        // With a face-up widow player 2 leads the first three tricks, whoever won the one before.
        // This shows with the dummy at W: S wins every trick, yet E must lead tricks 2 and 3.
        if (faceUp && trick <= 3) {
          EXPECT_EQ(D.Point, D.Player(2).Place->Index) << "trick " << trick;
        }
        for (int card = 0; card < 2; ++card) {
          ASSERT_EQ(D.Stage, dsPlay);
          ASSERT_NE(D.Point, dummy.Index);
          EXPECT_EQ(D.IsTrickComplete(), false);
          ASSERT_TRUE(D.PlayCard(D.PointPlayer().Turn()));
          // In all-pass a trick is full after the second card. One card must not complete it, and
          // no third card may be waited for.
          EXPECT_EQ(D.IsTrickComplete(), card == 1);
          AfterTurn();
        }
        EXPECT_EQ(D.Recorder->PlayedCardCount(), trick);
      }
      EXPECT_EQ(D.Recorder->PlayedCardCount(), 10);
      EXPECT_EQ(dummy.CardSet, dummyHand);
      EXPECT_EQ(D.Player(1).TricksWon(), 0);
      EXPECT_EQ(D.SouthPlayer().TricksWon(), 10);  // S holds the top cards of every suit
      EXPECT_TRUE(dummy.CardsVisible());           // the deal is over
    }
  }
}

// Each row plays a run of all-passes and lists the dummy's place in each deal. With rs3Time the
// place holds for three all-passes, E, E, E, and moves to W for the fourth.
TEST_F(Gusarik, TheFirstHandAlternatesBetweenEastAndWest) {
  struct {
    const char* Name;
    iRaspasSliding Sliding;
    std::vector<int> FirstHands;
  } cases[] = {
      {"every deal", rsSliding, {piEast, piWest, piEast, piWest}},
      {"no sliding during an all-pass series", rsNoSliding, {piEast, piEast, piEast, piEast}},
      {"every third all-pass", rs3Time, {piEast, piEast, piEast, piWest}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    D.NewGame();
    D.RaspasSliding = c.Sliding;
    for (int firstHand : c.FirstHands) {
      // Deals with the place that the settling of the previous deal left pending, so the row
      // checks the referee's own choice and not one made by the test.
      Deal(D.PendingFirstHand, Forced);
      EXPECT_EQ(D.GetFirstHand(), firstHand);
      EXPECT_TRUE(D.GetPlace(firstHand).IsDummy);
      Bids({16, 16});
      PlayOut();
    }
  }
  // A first hand left at S by a game of three never makes the person the dummy.
  D.NewGame();
  D.PendingFirstHand = piSouth;
  // Entering the auction directly, without the deal helper, leaves the correction of the pending
  // place S to the desk and its referee.
  D.SetStage(dsAuction);
  EXPECT_EQ(D.GetFirstHand(), piEast);
  EXPECT_FALSE(D.SouthPlace().IsDummy);
}

// Plays a deal while noting stage and turn for each log position, then steps through the log and
// expects the same values. One run is an all-pass and the other a whisted six, so that the discard
// and the defender's answer are replayed too.
TEST_F(Gusarik, ReplayReachesEveryLoggedPosition) {
  for (bool allPass : {true, false}) {
    SCOPED_TRACE(allPass ? "all-pass" : "six spades whisted");
    D.NewGame();
    D.GameLimit = 20;
    D.FaceUpWidow = true;
    Deal(piWest, Forced);  // the dummy at W; E bids first
    // One noted position: the stage the desk was in and the place to move.
    struct tSeen {
      tDeskStage Stage;
      int Point;
    };
    std::vector<tSeen> seen;  // after each logged entry, by log position
    // Stores the current stage and turn under the newest log position. Positions passed over
    // between two calls would be left as zeros and fail the comparison below, so it has to run
    // after each step that adds an entry.
    auto note = [&] {
      seen.resize(D.Recorder->Count);
      seen.back() = {D.Stage, D.Point};
    };
    note();
    if (allPass) {
      Bids({16});
      note();
      Bids({16});
      note();
    } else {
      Bids({16});
      note();
      Bids({17});
      note();
      // Taking the widow, discarding and naming the contract are followed by a single note, so the
      // three steps are compared as one position.
      D.Declarer().Place->TakeCards(D.GetPlace(piDeskTop).CardSet);
      ASSERT_TRUE(D.ApplyDiscard(D.Recorder->WidowSet()));
      ASSERT_TRUE(D.MakeBid(17));
      note();
      ASSERT_TRUE(D.MakeBid(waWhist));
      note();
    }
    while (D.Stage == dsPlay) {
      const int count = D.Recorder->Count;
      ASSERT_TRUE(D.PlayCard(D.PointPlayer().Turn()));
      AfterTurn();
      // Notes only when the log has grown and the deal is still in play. The end of the deal is
      // left out, so the replay stops at the last position before it.
      if (D.Recorder->Count != count && D.Stage == dsPlay) note();
    }
    ASSERT_EQ(D.Stage, dsEndOfDeal);
    // As the desk's replay does: the deal keeps its own first hand.
    D.PendingFirstHand = D.GetFirstHand();
    // The all-pass count is carried over with the first hand. Both would otherwise be those meant
    // for the next deal, and the replay would run under different conditions.
    D.PendingRaspasCount = D.RaspasCount;
    // Goes forward from position 1; the state right after the deal, at position 0, is not
    // compared.
    for (int position = 1; position < int(seen.size()); ++position) {
      SCOPED_TRACE(testing::Message() << "position " << position);
      D.Recorder->GoTo(position);
      EXPECT_EQ(D.Stage, seen[position].Stage);
      EXPECT_EQ(D.Point, seen[position].Point);
      EXPECT_FALSE(D.GetPlace(D.Point).IsDummy && D.Contract() == bcPass);
    }
  }
}

// Prices

TEST_F(Gusarik, PriceOfAnOutcome) {
  struct tRecord {
    // One side's expected entries in the score. Whists are written on the next or the previous
    // player, and between two players both fields concern the same opponent.
    int Pool, Mountain, WhistsOnNext, WhistsOnPrev;
  };
  struct {
    const char* Name;
    std::function<void(tCardDesk&)> Rules;
    // The contract, both answers, the number of all-passes before this one, and the tricks of the
    // settled side and the two others. A negative T0 stands for giving up, as -3 does in "Без 3".
    int Contract, First, Second, Raspas, T0, T1, T2;
    tRecord Side, Opponent;
    // The settled side's result in whists. A pool point counts 5, or 10 under Leningrad; a
    // mountain point costs 5, or 10 with dg1; whists count as they are, and the opponent's entries
    // are taken off. "Half whist on six" gives 2 x 5 - 4 = 6, and under Leningrad 2 x 10 - 8 = 12.
    double Value;
  } cases[] = {
      {"six made, whisted", [](tCardDesk&) {}, 17, 2, 0, 0, 6, 3, 1, {2, 0, 0, 0}, {0, 0, 0, 8}, 2},
      {"open play counts as whist", [](tCardDesk&) {}, 17, 3, 0, 0, 6, 2, 2, {2, 0, 0, 0}, {0, 0, 0, 8}, 2},
      {"half whist on six pays 4 whists",
       [](tCardDesk&) {},
       17,
       1,
       0,
       0,
       0,
       0,
       0,
       {2, 0, 0, 0},
       {0, 0, 0, 4},
       6},
      {"half whist under Leningrad pays 8",
       [](tCardDesk& d) { d.GameStyle = gyLeningrad; },
       17,
       1,
       0,
       0,
       0,
       0,
       0,
       {2, 0, 0, 0},
       {0, 0, 0, 8},
       12},
      {"Stalingrad does not force the whist",
       [](tCardDesk& d) { d.Stalingrad = true; },
       17,
       1,
       0,
       0,
       0,
       0,
       0,
       {2, 0, 0, 0},
       {0, 0, 0, 4},
       6},
      {"eight passed: the pool only",
       [](tCardDesk&) {},
       49,
       16,
       0,
       0,
       0,
       0,
       0,
       {6, 0, 0, 0},
       {0, 0, 0, 0},
       30},
      {"the second answer stands for the pair",
       [](tCardDesk&) {},
       66,
       16,
       2,
       0,
       9,
       0,
       1,
       {8, 0, 0, 0},
       {0, 0, 0, 8},
       32},
      {"short of the norm: the defender's mountain, doubled by ResponsibleWhist",
       [](tCardDesk& d) { d.ResponsibleWhist = true; },
       17,
       2,
       0,
       0,
       8,
       1,
       1,
       {2, 0, 0, 0},
       {0, 4, 0, 4},
       26},
      {"Leningrad eight one down",
       [](tCardDesk& d) { d.GameStyle = gyLeningrad; },
       49,
       2,
       0,
       0,
       7,
       2,
       1,
       {0, 12, 0, 0},
       {0, 0, 0, 60},
       -120},
      {"Rostov consolation of 15 a trick",
       [](tCardDesk& d) {
         // With dg1 a mountain point costs 10: 8 x 10 = 80, and the opponent's whists take another
         // 80, which makes -160.
         d.GameStyle = gyRostov;
         d.Consolation = co15;
         d.GoraDivider = dg1;
       },
       33,
       2,
       0,
       0,
       5,
       4,
       1,
       {0, 8, 0, 0},
       {0, 0, 0, 80},
       -160},
      {"Без 3",
       [](tCardDesk& d) { d.GoraDivider = dg1; },
       66,
       2,
       2,
       0,
       -3,
       0,
       0,
       {0, 24, 0, 0},
       {0, 0, 0, 0},
       -240},
      {"ten unwhisted under CheckedOnly10 counts as made",
       [](tCardDesk& d) { d.CheckedOnly10 = true; },
       81,
       16,
       1,
       0,
       7,
       0,
       0,
       {10, 0, 0, 0},
       {0, 0, 0, 0},
       50},
      {"misère with two tricks", [](tCardDesk&) {}, 64, 0, 0, 0, 2, 5, 3, {0, 20, 0, 0}, {0, 0, 0, 0}, -100},
      {"clean misère under Leningrad",
       [](tCardDesk& d) { d.GameStyle = gyLeningrad; },
       64,
       0,
       0,
       0,
       0,
       6,
       4,
       {10, 0, 0, 0},
       {0, 0, 0, 0},
       100},
      {"all-pass, fewer tricks: whists on the other",
       [](tCardDesk& d) {
         // The settled side took three tricks against seven and writes the whists itself. The
         // value is those 42 whists, with nothing in pool or mountain.
         d.Penalty = pnWhist3;
         d.Progression = pABound;
       },
       16,
       0,
       0,
       1,
       3,
       7,
       0,
       {0, 0, 42, 0},
       {0, 0, 0, 0},
       42},
      {"all-pass, more tricks: the other writes",
       [](tCardDesk& d) {
         // The mirror of the row above, seven tricks against three. The settled side's record
         // stays empty and the same 42 whists stand in the opponent's, so the value only changes
         // its sign.
         d.Penalty = pnWhist3;
         d.Progression = pABound;
       },
       16,
       0,
       0,
       1,
       7,
       3,
       0,
       {0, 0, 0, 0},
       {0, 0, 0, 42},
       -42},
      {"all-pass without a trick: the pool",
       [](tCardDesk& d) { d.Penalty = pnWhist3; },
       16,
       0,
       0,
       0,
       0,
       10,
       0,
       {1, 0, 30, 0},
       {0, 0, 0, 0},
       35},
      {"all-pass mountain", [](tCardDesk&) {}, 16, 0, 0, 0, 7, 3, 0, {0, 4, 0, 0}, {0, 0, 0, 0}, -20},
      {"all-pass mountain, pnGora2 and dg1",
       [](tCardDesk& d) {
         // The trickless side gets 2 pool points worth 10, and the other's mountain of 20 at 10
         // each is worth 200, together 210.
         d.Penalty = pnGora2;
         d.GoraDivider = dg1;
       },
       16,
       0,
       0,
       0,
       0,
       10,
       0,
       {2, 0, 0, 0},
       {0, 20, 0, 0},
       210},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // A new desk for each row, so the rules set by one row do not carry over into the next.
    tGusarikDesk desk;
    c.Rules(desk);
    tScoreRecords records;
    // Every field starts at 1, so Score must overwrite what it finds. An entry it merely left
    // alone, or added to, would show up as a wrong number, in the third record too.
    records.fill(ScoreRecord{1, 1, 1, 1, 1, 1, 1});
    desk.Referee->Score(tBidCode(c.Contract), tWhistAnswer(c.First), tWhistAnswer(c.Second), c.Raspas, c.T0,
                        c.T1, c.T2, records);
    const tRecord* expected[] = {&c.Side, &c.Opponent};
    for (int i = 0; i < 2; ++i) {
      SCOPED_TRACE(i == 0 ? "settled side" : "opponent");
      EXPECT_EQ(records[i].Pool, expected[i]->Pool);
      EXPECT_EQ(records[i].Mountain, expected[i]->Mountain);
      EXPECT_EQ(records[i].WhistsOnNext, expected[i]->WhistsOnNext);
      EXPECT_EQ(records[i].WhistsOnPrev, expected[i]->WhistsOnPrev);
      EXPECT_EQ(records[i].WidowBonus, 0);
    }
    EXPECT_DOUBLE_EQ(records[0].ResultValue, c.Value);
    EXPECT_DOUBLE_EQ(records[1].ResultValue, -c.Value);
    // The whole-number result is the exact value cut towards zero, and the two sides stay each
    // other's negatives after the cut.
    EXPECT_EQ(records[0].Result, static_cast<int>(c.Value));
    EXPECT_EQ(records[1].Result, -static_cast<int>(c.Value));
    EXPECT_EQ(records[2].ResultValue, 0);
    EXPECT_EQ(records[2].Pool + records[2].Mountain + records[2].WhistsOnNext + records[2].WhistsOnPrev, 0);
    // The desk's price (at its own all-pass count, 0) is the settled side's result.
    if (c.Raspas == 0) {
      EXPECT_DOUBLE_EQ(
          desk.Price(tBidCode(c.Contract), tWhistAnswer(c.First), tWhistAnswer(c.Second), c.T0, c.T1, c.T2),
          c.Value);
    }
  }
}

TEST_F(Gusarik, TwoPlayerConversion) {
  tScoreRecords records{};
  records[0].WhistsOnNext = 7;
  records[0].Mountain = 1;  // 10 whists, halved by dg2
  D.GameStyle = gyLeningrad;
  R().ConvertTwoPlayer(records);
  // Seven whists less one mountain point, 10 / 2, leaves 2. The other side has no entries and gets
  // -2.
  EXPECT_DOUBLE_EQ(records[0].ResultValue, 7 - 10.0 / 2);
  EXPECT_DOUBLE_EQ(records[1].ResultValue, -2);
  records = {};
  records[0].Pool = 1;  // half of 10 whists under Sochi
  records[1].WhistsOnPrev = 2;
  records[1].Mountain = 3;
  records[2].WhistsOnNext = 99;  // the third record takes no part
  D.GameStyle = gySochi;
  D.GoraDivider = dg1;
  R().ConvertTwoPlayer(records);
  // S's pool point gives 5, the opponent's 2 whists take 2 away, and his mountain of 3 at 10 each
  // adds 30: 33 in all.
  EXPECT_DOUBLE_EQ(records[0].ResultValue, 5 - 2 + 30);
  EXPECT_EQ(records[0].Result, 33);
  EXPECT_EQ(records[1].Result, -33);
  // The third record's 99 whists are wiped as well as ignored, so a later sum over all records
  // cannot pick them up.
  EXPECT_EQ(records[2].WhistsOnNext, 0);
  EXPECT_EQ(records[2].ResultValue, 0);
}

TEST_F(Gusarik, UnknownContractRaises) {
  tScoreRecords records{};
  try {
    R().Score(0x77, 0, 0, 0, 0, 0, 0, records);
    // Reached only if Score returns normally. The message is compared as well as the type, so
    // another error raised on the way would not pass.
    FAIL() << "no exception";
  } catch (const tMessageError& error) {
    EXPECT_STREQ(error.what(), "No Contract");
  }
}

// The table holds outcomes with a weight and a reference price, from which the referee works out
// its average price. The test pins the table's totals, looks for five chosen rows, and then prices
// each row anew.
TEST_F(Gusarik, AveragePriceTable) {
  auto rows = mGusaRef::GusarikPriceRows();
  ASSERT_EQ(rows.size(), 66u);
  long weights = 0, weighted = 0;
  for (const auto& row : rows) {
    weights += row.Weight;
    weighted += long(row.Weight) * row.Reference;
  }
  EXPECT_EQ(weights, 526);
  // The weighted mean of the references is 34574 / 526, about 65.7. A changed row is likely to
  // shift one of the two sums even if the row count stays the same.
  EXPECT_EQ(weighted, 34574);
  struct tTelling {
    int Weight, Raspas, Contract, First, Second, T0, T1, T2, Reference;
  } telling[] = {{2, 1, 16, 0, 0, 0, 10, 0, 420},
                 {94, 0, 18, 1, 1, 0, 0, 0, 12},
                 {1, 0, 18, 2, 2, 5, 2, 3, 68},
                 {3, 0, 34, 2, 1, 7, 2, 1, 16},
                 {4, 0, 66, 16, 2, 9, 0, 1, 64}};
  // The rows are searched by all their fields, so their order in the table does not matter.
  for (const tTelling& t : telling) {
    bool found = false;
    for (const auto& row : rows)
      found |= row.Weight == t.Weight && row.RaspasCount == t.Raspas && row.Contract == t.Contract &&
               row.First == t.First && row.Second == t.Second && row.DeclarerTricks == t.T0 &&
               row.FirstTricks == t.T1 && row.SecondTricks == t.T2 && row.Reference == t.Reference;
    EXPECT_TRUE(found) << "row with weight " << t.Weight << " and reference " << t.Reference;
  }
  // The reference values are the outcomes' prices under Sochi, pnGora1, pABound and dg1.
  D.GameStyle = gySochi;
  // These settings have to be complete before the rows are priced, because the references hold for
  // this one combination only.
  D.Penalty = pnGora1;
  D.Progression = pABound;
  D.GoraDivider = dg1;
  for (const auto& row : rows) {
    tScoreRecords records{};
    R().Score(row.Contract, row.First, row.Second, row.RaspasCount, row.DeclarerTricks, row.FirstTricks,
              row.SecondTricks, records);
    // A reference is twice the size of the result, without its sign. The half-whisted six is worth
    // 6 and its row says 12; the factor keeps half whists whole.
    EXPECT_EQ(std::nearbyint(2 * std::abs(records[0].ResultValue)), row.Reference)
        << int(row.Contract) << " " << int(row.DeclarerTricks);
  }
  // The average is measured against the same settings as the references, so here it comes out as
  // 1. Other rules give a factor above or below that.
  EXPECT_FLOAT_EQ(R().AveragePrice(), 1.0f);
  // Halving the mountain's worth lowers the average; Leningrad's doubled pool raises it.
  D.GoraDivider = dg2;
  const float halved = R().AveragePrice();
  EXPECT_LT(halved, 1.0f);
  D.GameStyle = gyLeningrad;
  EXPECT_GT(R().AveragePrice(), halved);
}

// Settlement of whole deals

TEST_F(Gusarik, SettlesADefenceOfSix) {
  // AceWidow puts an ace in the widow on purpose. With no price set for widow tricks it must not
  // change the score.
  Deal(piEast, AceWidow);
  Bids({17, 16});
  TakeWidowAndName(17);
  ASSERT_TRUE(D.MakeBid(waHalf));
  ASSERT_EQ(D.Stage, dsEndOfDeal);
  // The message lists the contract, both answers, the three trick counts and twice the result. The
  // contract shows as 18 for a bid of 17, and the single defender's half whist fills both answer
  // fields.
  EXPECT_EQ(R().Message, "18,1,1,0,0,0,12");
  EXPECT_EQ(Columns(piSouth), "2;;;;");
  EXPECT_EQ(Columns(piWest), ";;;4;");
  EXPECT_EQ(Columns(piEast), ";;;;");
  // The second number selects what is read from the score. Kind 3, the deal's result, is 2 pool
  // points at 5 less W's 4 whists, 6 for S and -6 for W. A zero reads as a dash, and so does kind
  // 6, which lies past the known kinds.
  struct {
    int Place, Kind;
    double Value;
    const char* Text;
  } values[] = {
      {piSouth, 0, 2, "2"},  {piSouth, 1, 0, "—"},  {piSouth, 2, 0, "—"}, {piSouth, 3, 6, "6"},
      {piSouth, 4, 6, "6"},  {piSouth, 5, 0, "—"},  {piWest, 0, 0, "—"},  {piWest, 2, 4, "4"},
      {piWest, 3, -6, "-6"}, {piWest, 4, -6, "-6"}, {piEast, 0, 0, "—"},  {piEast, 3, 0, "—"},
      {piEast, 4, 0, "—"},   {piSouth, 6, 0, "—"},
  };
  for (const auto& v : values) {
    SCOPED_TRACE(testing::Message() << PlaceNames[v.Place] << " kind " << v.Kind);
    EXPECT_EQ(R().ScoreValue(v.Place, v.Kind), v.Value);
    EXPECT_EQ(R().ScoreText(v.Place, v.Kind), v.Text);
  }
  const std::string description = D.GetDealDescription();
  EXPECT_EQ(description.substr(0, 3), "-E,");
  EXPECT_EQ(description.substr(description.size() - 2), ",6");
}

TEST_F(Gusarik, TheWidowTrickPriceGoesToTheDefender) {
  D.WidowTrickPrice = wp5;
  D.AceTrick = true;
  Deal(piEast, AceWidow);
  Bids({17, 16});
  TakeWidowAndName(17);
  ASSERT_TRUE(D.MakeBid(waHalf));
  ASSERT_EQ(D.Stage, dsEndOfDeal);
  EXPECT_EQ(Columns(piWest), ";;;9;");  // 4 for the half whist, 5 for the ace
  // The value joins both parts, 6 - 5 = 1, while the text keeps them apart as "6-5". Code that
  // needs a number must read the value and not parse the text.
  EXPECT_EQ(R().ScoreValue(piSouth, skDealResult), 1);
  EXPECT_EQ(R().ScoreValue(piSouth, skWidowBonus), -5);
  EXPECT_EQ(R().ScoreValue(piWest, skWidowBonus), 5);
  EXPECT_EQ(R().ScoreText(piSouth, skDealResult), "6-5");
  EXPECT_EQ(R().ScoreText(piWest, skDealResult), "-6+5");
  // The widow's price is booked in W's whists column, so the text splits the 9 there into the half
  // whist and the ace.
  EXPECT_EQ(R().ScoreText(piWest, skWhists), "4+5");
  EXPECT_EQ(R().ScoreText(piSouth, skWhists), "—");
  EXPECT_EQ(R().ScoreValue(piWest, skGameResult), -1);
}

// The sheet has columns for S and W only in use. With the dummy at W the opponent sits at E, his
// entries go into W's columns, and his results are still asked for by his own place.
TEST_F(Gusarik, TheOpponentAtEastIsScoredInWestsColumns) {
  struct {
    const char* Name;
    std::vector<int> Bids;
    int Contract, Answer;
    const char* South;
    const char* West;
    int SouthResult;
    // The expected message; its last number is twice the result of the settled side, the declarer.
    // E's eight earns 6 x 5 = 30 and shows as 60.
    const char* Signature;
  } cases[] = {
      {"E declares eight, S passes", {49, 16}, 49, 16, ";;;;", "6;;;;", -30, "50,16,1,0,0,0,60"},
      // S's whists on the other go to its column 2, whichever side it is on.
      {"E declares six, S half whists", {17, 16}, 17, 1, ";;4;;", "2;;;;", -6, "18,1,1,0,0,0,12"},
      // S's next player is the dummy: its missing answer reads as a pass.
      {"S declares six, E half whists", {16, 17}, 17, 1, "2;;;;", ";;;4;", 6, "18,16,1,0,0,0,12"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    D.NewGame();
    D.GameLimit = 20;
    Deal(piWest, AceWidow);
    ASSERT_TRUE(D.WestPlace().IsDummy);
    for (int bid : c.Bids) ASSERT_TRUE(D.MakeBid(bid)) << bid;
    TakeWidowAndName(c.Contract);
    ASSERT_TRUE(D.MakeBid(c.Answer));
    ASSERT_EQ(D.Stage, dsEndOfDeal);
    EXPECT_EQ(R().Message, c.Signature);
    EXPECT_EQ(Columns(piSouth), c.South);
    EXPECT_EQ(Columns(piWest), c.West);
    EXPECT_EQ(Columns(piEast), ";;;;");
    EXPECT_EQ(R().ScoreValue(piSouth, skGameResult), c.SouthResult);
    // The result is read at E although it is stored in W's columns. Asking at W gives 0, because W
    // is the dummy in this deal.
    EXPECT_EQ(R().ScoreValue(piEast, skGameResult), -c.SouthResult);
    EXPECT_EQ(R().ScoreValue(piWest, skGameResult), 0);
    EXPECT_EQ(R().ScoreValue(piEast, skDealResult), -c.SouthResult);
    EXPECT_EQ(R().ScoreValue(piSouth, skDealResult), c.SouthResult);
    EXPECT_EQ(R().ScoreValue(piWest, skPool), 0);  // the dummy's place reads nothing
    EXPECT_EQ(R().ScoreText(piWest, skDealResult), "—");
  }
}

// S holds the top cards and takes all ten tricks in each row, so only the dummy's place and the
// rules change the entries. In the first row W has 5 for his pool point and S a mountain of 10 x
// 5, a result of 55, shown doubled as 110.
TEST_F(Gusarik, SettlesAnAllPass) {
  struct {
    const char* Name;
    int FirstHand;
    iPenalty Penalty;
    tGameKind Kind;
    const char* SouthBefore;
    const char* WestBefore;
    const char* South;
    const char* West;
    // Player 2's tricks come first in the message. With the dummy at E that is S, giving 10 and 0;
    // with the dummy at W it is E, giving 0 and 10.
    const char* Signature;
  } cases[] = {
      {"mountain on the player who took the tricks", piEast, pnGora1, gkDealCount, "", "", ";10;;;", "1;;;;",
       "16,0,0,10,0,0,110"},
      {"whists of the player without a trick", piEast, pnWhist3, gkDealCount, "", "", ";;;;", "1;;;30;",
       "16,0,0,10,0,0,70"},
      // W's pool is full and so is S's: its point is paid as 5 whists, in its column 3.
      {"pool overflow of the player at W", piEast, pnWhist3, gkPoolLimit, "20.", "20.", "20.;;;;",
       "20.;;;35;", "16,0,0,10,0,0,70"},
      // The settled side is player 2, at E: its whists on S go to W's column 3.
      {"the opponent at E without a trick", piWest, pnWhist3, gkDealCount, "", "", ";;;;", "1;;;30;",
       "16,0,0,0,10,0,70"},
      {"the opponent at E with the mountain on S", piWest, pnGora1, gkDealCount, "", "", ";10;;;", "1;;;;",
       "16,0,0,0,10,0,110"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    D.NewGame();
    D.GameLimit = 20;
    D.Penalty = c.Penalty;
    D.GameKind = c.Kind;
    // The starting pools are written in after NewGame and before the deal, so that the deal is
    // settled on top of them.
    D.SouthPlace().ScoreColumns[0] = c.SouthBefore;
    D.WestPlace().ScoreColumns[0] = c.WestBefore;
    Deal(c.FirstHand, Forced);
    Bids({16, 16});
    PlayOut();
    EXPECT_EQ(R().Message, c.Signature);
    EXPECT_EQ(Columns(piSouth), c.South);
    EXPECT_EQ(Columns(piWest), c.West);
    EXPECT_EQ(Columns(piEast), ";;;;");
  }
}

// S makes an eight, 6 pool points, with a limit of 10. From 8 against 9, S takes 2 up to the
// limit, 1 fills W's pool for 10 whists, and the last 3 bring 5 whists each: 10 + 15 = 25.
TEST_F(Gusarik, TwoPlayerPoolRule) {
  struct {
    const char* Name;
    iGameStyle Style;
    tGameKind Kind;
    const char* SouthBefore;
    const char* WestBefore;
    // A pool column is a chain of running totals divided by dots: 6 points after "2." give "2.8",
    // not "2.6".
    const char* SouthPool;
    const char* WestPool;
    const char* SouthWhists;
  } cases[] = {
      {"within the limit", gySochi, gkPoolLimit, "2.", "", "2.8", "", ""},
      {"the excess fills the other's pool at 10 whists a point", gySochi, gkPoolLimit, "8.", "9.", "8.10",
       "9.10", "25"},
      {"past both limits 5 whists a point, nothing off the mountain", gySochi, gkPoolLimit, "10.", "10.",
       "10.", "10.", "30"},
      {"Rostov as Sochi", gyRostov, gkPoolLimit, "8.", "9.", "8.10", "9.10", "25"},
      {"Leningrad writes it all", gyLeningrad, gkPoolLimit, "8.", "9.", "8.14", "9.", ""},
      {"a game of deals writes it all", gySochi, gkDealCount, "8.", "9.", "8.14", "9.", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    D.NewGame();
    D.GameLimit = 10;
    D.GameStyle = c.Style;
    D.GameKind = c.Kind;
    D.SouthPlace().ScoreColumns[0] = c.SouthBefore;
    D.WestPlace().ScoreColumns[0] = c.WestBefore;
    // Taken before the deal because the starting pools already count. In the second row S's 2
    // points bring 10, the whists 25 and W's extra point takes 5 away: 30, the same as 6 points at
    // 5.
    const int before = int(R().ScoreValue(piSouth, skGameResult));
    Deal(piEast, AceWidow);
    Bids({49, 16});
    TakeWidowAndName(49);
    ASSERT_TRUE(D.MakeBid(waPass));
    ASSERT_EQ(D.Stage, dsEndOfDeal);
    EXPECT_EQ(D.SouthPlace().ScoreColumns[0], c.SouthPool);
    EXPECT_EQ(D.WestPlace().ScoreColumns[0], c.WestPool);
    EXPECT_EQ(D.SouthPlace().ScoreColumns[2], c.SouthWhists);
    EXPECT_EQ(D.SouthPlace().ScoreColumns[1], "");
    // However the pool is written, the game's result moves by the deal's.
    EXPECT_EQ(int(R().ScoreValue(piSouth, skGameResult)) - before, R().ScoreValue(piSouth, skDealResult));
  }
}

TEST_F(Gusarik, SettlingAgainWritesNothing) {
  Deal(piEast, AceWidow);
  Bids({49, 16});
  TakeWidowAndName(49);
  ASSERT_TRUE(D.MakeBid(waPass));
  const std::string sheet = D.GetScoreSheet();
  // The referee has settled this deal when whisting ended. A second call must find its mark and
  // leave the columns alone, or the pool would be entered twice.
  R().Settle();
  EXPECT_EQ(D.GetScoreSheet(), sheet);
  D.SetSettled(false);  // the referee's mark goes with the desk's flag
  EXPECT_FALSE(R().SettledMark);
  EXPECT_EQ(R().ScoreValue(piSouth, skPool), 0);  // not settled: nothing to read
  D.SetSettled(true);
  EXPECT_EQ(R().ScoreValue(piSouth, skPool), 6);  // settled again, silently
  EXPECT_TRUE(R().SettledMark);
  EXPECT_EQ(D.GetScoreSheet(), sheet);
}

// Whole deals played by players that choose at random among the answers the referee allows,
// checked at every move.

const tRandomPlayer::tHabits GusarikHabits{2, true, true};

// Counts how often the random deals went each way. The test at the end requires the counters to be
// above zero, so that a drive that misses a kind of deal does not pass unnoticed.
struct tDriveCounts {
  int AllPass = 0, Played = 0, NotPlayed = 0, Misere = 0, Whisted = 0, OpponentAtEast = 0, PoolOverflow = 0;
};

// The stage changes a single action may cause. From auction straight to play is the all-pass; from
// contract back to discard is the declarer taking his discard back. From the end of a deal no
// action may lead on.
bool LegalStep(tDeskStage from, tDeskStage to) {
  switch (from) {
    case dsAuction:
      return to == dsAuction || to == dsDiscard || to == dsPlay;
    case dsDiscard:
      return to == dsDiscard || to == dsContract;
    case dsContract:
      return to == dsDiscard || to == dsWhisting || to == dsPlay || to == dsEndOfDeal;
    case dsWhisting:  // one answer, and whisting is over
      return to == dsPlay || to == dsEndOfDeal;
    case dsPlay:
      return to == dsPlay || to == dsEndOfDeal;
    default:
      return false;
  }
}

// What the score columns say of the game must follow from the deals settled into them.
void ExpectGameFollowsTheDeals(tCardDesk& desk, long southTotal) {
  auto& referee = static_cast<mGusaRef::tReferee&>(*desk.Referee);
  // Read from the deal just settled, whose dummy mark still stands. W being the dummy means that
  // the opponent sits at E.
  const int opponent = desk.WestPlace().IsDummy ? piEast : piWest;
  EXPECT_EQ(long(referee.ScoreValue(piSouth, skGameResult)), southTotal);
  EXPECT_EQ(long(referee.ScoreValue(opponent, skGameResult)), -southTotal);
  EXPECT_EQ(referee.ScoreValue(desk.Player(1).Place->Index, skGameResult), 0);
  // E's columns stay empty even when E is the live opponent, since his score is kept in W's.
  for (const std::string& column : desk.EastPlace().ScoreColumns) EXPECT_EQ(column, "");
}

void DriveDeal(tCardDesk& desk, const std::array<tCardSet, 3>& hands, tDriveCounts& counts,
               long& southTotal) {
  // Takes one deal from its prepared hands to the settled score. Each turn asks the player whose
  // move it is for an answer, hands that to the desk, and checks that the stage change is a lawful
  // one. At the end tricks, records and columns are compared with each other and the counters and
  // the total of S are brought up to date.
  auto& referee = static_cast<mGusaRef::tReferee&>(*desk.Referee);
  if (desk.Stage != dsDeal) desk.SetStage(dsDeal);
  desk.Recorder->Clear();
  desk.Recorder->PreparedHands = hands;
  desk.NextDeal();
  ASSERT_EQ(desk.Stage, dsAuction);
  const int firstHand = desk.GetFirstHand();
  ASSERT_TRUE(firstHand == piEast || firstHand == piWest);
  tPlace& dummy = *desk.Player(1).Place;
  ASSERT_TRUE(dummy.IsDummy);
  const tCardSet dummyHand = dummy.CardSet;
  // The pools before the deal are needed at the end, to see whether the whole pool entry went into
  // its own column.
  const int southPool = desk.SouthPlace().ColumnValue(scPool),
            westPool = desk.WestPlace().ColumnValue(scPool);
  int answers = 0;
  for (int step = 0; desk.Stage != dsEndOfDeal; ++step) {
    // Auction, discards and 30 cards stay well below 200 steps, so reaching the bound means that
    // the desk has stopped moving on.
    ASSERT_LT(step, 200) << "the deal does not end";
    const tDeskStage before = desk.Stage;
    tPlayer& point = desk.PointPlayer();
    ASSERT_NE(point.Number, 0) << "the widow holder never acts";
    if (desk.Stage != dsPlay || desk.Contract() == bcPass) {
      ASSERT_FALSE(point.Place->IsDummy) << "stage " << int(desk.Stage);
    }
    switch (desk.Stage) {
      case dsAuction:
        ASSERT_TRUE(point.Number == 2 || point.Number == 3);
        ASSERT_TRUE(desk.MakeBid(point.Bid()));
        break;
      case dsDiscard: {
        ASSERT_EQ(&point, &desk.Declarer());
        // The player picks the discard before the widow is moved into his hand; the desk then
        // applies it to the twelve cards.
        tCardSet discard = point.Discard();
        point.Place->TakeCards(desk.GetPlace(piDeskTop).CardSet);
        ASSERT_TRUE(desk.ApplyDiscard(discard));
        break;
      }
      case dsContract: {
        tBidCode contract = point.Contract();
        ASSERT_TRUE(desk.Referee->ContractAllowed(contract)) << int(contract);
        // A return is allowed by the referee, yet MakeBid answers false because no contract was
        // named. The deal goes back to the discard, and the loop carries on from there.
        if (contract == bcReturn)
          EXPECT_FALSE(desk.MakeBid(contract));
        else
          ASSERT_TRUE(desk.MakeBid(contract));
        break;
      }
      case dsWhisting:
        ++answers;
        ASSERT_EQ(desk.Point, referee.OpponentPlace(desk.DeclarerPlace()));
        ASSERT_TRUE(desk.MakeBid(point.Whist()));
        break;
      case dsPlay: {
        ASSERT_NE(point.Place->CardSet, 0u);
        ASSERT_FALSE(point.HasCardOnTable());
        ASSERT_TRUE(desk.PlayCard(point.Turn()));
        const bool complete = desk.IsTrickComplete();
        // The widow holder's cards may lie on the desk top too, when the widow is face up. They
        // are taken out, so that only the cards played to the trick are counted.
        const int onTable = CardCount(desk.GetPlace(piDeskTop).CardSet & ~desk.Player(0).CardSet);
        EXPECT_EQ(complete, onTable == (desk.Contract() == bcPass ? 2 : 3));
        // The end of the trick is logged before TrickDone, which is called after each card, full
        // trick or not.
        if (complete) desk.Recorder->LogMove(tRecorder::TrickEndCode);
        desk.Referee->TrickDone();
        desk.UpdateFaceDown();
        break;
      }
      default:
        FAIL() << "stage " << int(desk.Stage);
    }
    EXPECT_TRUE(LegalStep(before, desk.Stage)) << int(before) << " -> " << int(desk.Stage);
    // Expectations do not stop the function, so the deal is left at the first failure and does not
    // pile up messages from a desk in a wrong state.
    if (testing::Test::HasFailure()) return;
  }
  EXPECT_LE(answers, 1);
  EXPECT_TRUE(desk.Settled);
  EXPECT_TRUE(referee.SettledMark);
  const tBidCode contract = desk.Contract();
  const int played = desk.Recorder->PlayedCardCount();
  int tricks = 0;
  for (int n = 1; n <= 3; ++n) tricks += desk.Player(n).TricksWon();
  // Both numbers count tricks, so they agree for deals that were played out and are both 0 for
  // deals that ended at the whisting.
  EXPECT_EQ(tricks, played);
  if (contract == bcPass) {
    EXPECT_EQ(played, 10);
    EXPECT_EQ(desk.Player(1).TricksWon(), 0);
    EXPECT_EQ(desk.Player(1).CardSet, dummyHand);
    ++counts.AllPass;
  } else {
    EXPECT_TRUE(played == 0 || played == 10) << played;
    // The condition picks the counter to raise: played out, or ended without a card.
    ++(played ? counts.Played : counts.NotPlayed);
    if (contract == bcMisere) ++counts.Misere;
  }
  if (answers) ++counts.Whisted;
  if (firstHand == piWest && contract != bcPass) ++counts.OpponentAtEast;

  // The two records are each other's negatives; the dummy's place reads nothing.
  const ScoreRecord& south = referee.DealRecords[piSouth - 1];
  const ScoreRecord& west = referee.DealRecords[piWest - 1];
  // If a pool column grew by something other than the record's pool entry, the limit sent a part
  // elsewhere. That is what is counted as an overflow.
  if (desk.SouthPlace().ColumnValue(scPool) - southPool != south.Pool ||
      desk.WestPlace().ColumnValue(scPool) - westPool != west.Pool)
    ++counts.PoolOverflow;
  EXPECT_EQ(south.ResultValue, -west.ResultValue);
  EXPECT_EQ(south.Result, -west.Result);
  EXPECT_EQ(south.WidowBonus, -west.WidowBonus);
  EXPECT_EQ(referee.ScoreValue(piSouth, skDealResult), south.Result);
  for (int kind = 0; kind <= 5; ++kind) {
    EXPECT_EQ(referee.ScoreValue(dummy.Index, kind), 0);
    EXPECT_EQ(referee.ScoreText(dummy.Index, kind), "—");
  }
  // The exact value is summed as a whole number, and the total has to match the game's result read
  // from the columns after each deal.
  southTotal += long(south.ResultValue);
  ExpectGameFollowsTheDeals(desk, southTotal);
  EXPECT_TRUE(desk.PendingFirstHand == piEast || desk.PendingFirstHand == piWest);
}

// Plays 12 games of 25 deals under each of the three styles, 300 deals a style, with the other
// rules drawn at random for each game.
TEST(GusarikDriver, RandomLegalAnswersPlayWholeGamesOfEveryFamily) {
  constexpr int Games = 12, DealsPerGame = 25;
  for (iGameStyle style : {gyLeningrad, gySochi, gyRostov}) {
    SCOPED_TRACE(testing::Message() << "style " << int(style));
    // Fixed seeds make a failure come back on the next run. The players' seeds and the rules are
    // drawn from the same stream, so an added or moved draw changes all that follow it.
    std::mt19937 rules(500 + style);
    tCustomRandomizer dealer(91 + style);
    tDriveCounts counts;
    for (int game = 0; game < Games; ++game) {
      SCOPED_TRACE(testing::Message() << "game " << game);
      tGusarikDesk desk;
      for (int place : {piEast, piSouth, piWest}) {
        auto player = std::make_unique<tRandomPlayer>(desk, rules(), GusarikHabits);
        player->Interactive = place == piSouth;
        desk.GetPlace(place).SetPlayer(std::move(player));
      }
      desk.NewGame();
      desk.GameStyle = style;
      desk.GameKind = rules() % 2 ? gkPoolLimit : gkDealCount;
      // The limit runs from 6 to 20 points or deals. Low limits fill the pools within 25 deals,
      // which the overflow counter relies on.
      desk.GameLimit = 6 + int(rules() % 15);
      desk.JumpBid = iJumpBid(rules() % 3);
      desk.RaspasExit = iRaspasExit(rules() % 4);
      desk.RaspasSliding = iRaspasSliding(rules() % 3);
      desk.Penalty = iPenalty(rules() % 7);
      desk.Progression = iProgression(rules() % 5);
      desk.GoraDivider = iGoraDivider(rules() % 2);
      desk.Consolation = iConsolation(rules() % 2);
      desk.WidowTrickPrice = iWidowTrickPrice(rules() % 4);
      // One draw switches the four extra widow tricks on or off together.
      desk.AceTrick = desk.TwoAceTrick = desk.ZentavelTrick = desk.AceKingTrick = rules() % 2;
      desk.FaceUpWidow = rules() % 2;
      desk.Stalingrad = rules() % 2;
      desk.CheckedOnly10 = rules() % 2;
      desk.ResponsibleWhist = rules() % 2;
      desk.Abandon3Allowed = rules() % 2;
      desk.MisereStop = rules() % 2;
      desk.RemiseExitAllowed = rules() % 2;
      long southTotal = 0;
      for (int deal = 0; deal < DealsPerGame; ++deal) {
        SCOPED_TRACE(testing::Message() << "deal " << deal);
        tDealNumber number =
            tDealNumber(dealer.Random(MaxDealRandom) * DealKindCount + dealer.Random(DealKindCount));
        DriveDeal(desk, dealer.DealByNumber(number), counts, southTotal);
        // The rest of the games is given up after a failure, so the trace names the first deal
        // that went wrong.
        if (testing::Test::HasFailure()) return;
      }
    }
    // The drive reaches every road through a deal.
    EXPECT_GT(counts.AllPass, 0);
    EXPECT_GT(counts.Played, 0);
    EXPECT_GT(counts.NotPlayed, 0);
    EXPECT_GT(counts.Misere, 0);
    EXPECT_GT(counts.Whisted, 0);
    EXPECT_GT(counts.OpponentAtEast, 0);
    if (style != gyLeningrad) {  // Leningrad writes the whole pool
      EXPECT_GT(counts.PoolOverflow, 0);
    }
  }
}

// A whole game under the deal controller, computers at every seat.
class tControllerDesk : public tGusarikDesk {
 public:
  explicit tControllerDesk(int count) : Left(count) {}
  ~tControllerDesk() override { EndControllers(); }  // its overrides go first
  // Hands the controller numbered deals, 3000, 3005 and so on, and returns false once the given
  // count has been used up. The hands are thus the same on each run.
  bool GetNextDeal(tCardSet& east, tCardSet& south, tCardSet& west, std::string& ident) override {
    if (Left-- <= 0) return false;
    DealNumbered(*this, Next, east, south, west, ident);
    Next += 5;
    return true;
  }
  void StageEntered(tDeskStage stage) override {
    // Both the stage announced and the stage the desk is in must be the end of the deal. A notice
    // that comes when the desk has already moved on is not counted.
    if (stage != dsEndOfDeal || Stage != dsEndOfDeal) return;
    ++DealsEnded;
    // The records belong to the deal just ended and will serve the next one, so its result is
    // added at this point.
    SouthTotal += long(static_cast<mGusaRef::tReferee&>(*Referee).DealRecords[piSouth - 1].ResultValue);
    FirstHands += PlaceNames[GetFirstHand()];
  }
  int DealsEnded = 0;
  long SouthTotal = 0;
  std::string FirstHands;

 private:
  std::int32_t Next = 3000;
  int Left;
};

// Lets the controller run 40 deals through a queue that the test itself pumps, and compares the
// deal results summed on the way with the final score.
TEST(GusarikController, PlaysAGameToItsEnd) {
  // The queue is made before the desk and outside its block, so the desk is gone before the
  // dispatcher is taken out and the queue destroyed.
  tQueueDispatcher queue;
  InstallDispatcher(&queue);
  {
    tControllerDesk desk(40);
    std::mt19937 seeds(3);
    for (int place : {piEast, piSouth, piWest})
      desk.GetPlace(place).SetPlayer(std::make_unique<tRandomPlayer>(desk, seeds(), GusarikHabits));
    desk.NewGame();
    desk.PlayMode = pmDemonstration;
    desk.GameKind = gkDealCount;
    // The limit equals the number of deals the desk can supply, so the game must end by its own
    // rule after the fortieth.
    desk.GameLimit = 40;
    desk.Continue();
    // A game that hangs leaves the loop after 60 seconds and then fails on the stage, instead of
    // blocking the test run.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!desk.IsStopped() && std::chrono::steady_clock::now() < deadline) queue.PumpFor(5);
    // Runs what is still queued after the stop, so the checks see the desk's final state.
    queue.Pump();
    EXPECT_EQ(desk.Stage, dsEndOfGame);
    EXPECT_EQ(desk.DealsEnded, 40);
    // Each deal added its first hand's letter; no S among them means that the dummy never came to
    // S's place in the whole game.
    EXPECT_EQ(desk.FirstHands.find('S'), std::string::npos);
    ExpectGameFollowsTheDeals(desk, desk.SouthTotal);
    desk.StopController();
  }
  InstallDispatcher(nullptr);
}

}  // namespace
