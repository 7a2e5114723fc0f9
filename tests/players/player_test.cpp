#include <gtest/gtest.h>

#include "engine/mReferee.h"
#include "oru_desk.h"

namespace {

const tCardSet First = Hand("sA sK sQ sJ s10 s9 hA hK c7 d7");
const tCardSet Second = Hand("s7 s8 c8 c9 c10 cJ d8 d9 d10 h7");
const tCardSet Third = Hand("cQ cK cA dJ dQ dK dA h8 h9 h10");

class Player : public OruDesk {};

// Any bid above the contract is allowed, to anybody: a misère bidder may bid on.
class tOpenAuctionReferee : public mReferee::tReferee {
 public:
  using mReferee::tReferee::tReferee;
  bool IsBidAllowed(tBidCode code) override { return code == bcPass || code > Desk.Contract(); }
};

TEST_F(Player, AfterAMisereWithoutTheWidowItPasses) {
  D.ReplaceReferee(std::make_unique<tOpenAuctionReferee>(D));
  Deal(First, Second, Third);
  Bids({bcMisereBlind, 0x49, bcPass});  // nine spades without the widow over it
  ASSERT_EQ(&D.PointPlayer(), &D.Player(1));
  ASSERT_EQ(D.Referee->LowestAllowedBid(), 0x4A);
  EXPECT_EQ(Oru(1).Bid(), bcPass);
}

TEST_F(Player, ARepeatedBid) {
  Deal(First, Second, Third);
  Bids({bcSixSpades, 0x12, bcPass});  // player 1, the elder hand, is asked again over six clubs
  tOruBid bid(Oru(1));
  bid.CurrentContract = D.Contract();
  bid.Answer = 0x15;
  struct {
    const char* Name;
    tBidCode Limit, Target;
    std::uint8_t LongestSuit;
    tBidCode Expected;
  } cases[] = {
      {"seven spades within the limit", 0x21, 0, 0, 0x21},
      {"six spades lies below the contract", 0x12, 0x14, 0, 0x15},
      {"the contract reached its target", 0x12, 0x12, 4, bcPass},
      {"a long suit bids on", 0x12, 0, 5, 0x15},
      {"four cards do not", 0x12, 0, 4, bcPass},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    bid.Limit = c.Limit;
    bid.Target = c.Target;
    bid.LongestSuit = c.LongestSuit;
    EXPECT_EQ(RepeatedBid(bid, *D.Referee), c.Expected);
  }
}

// Six spades by player 1; player 2 is the first whister.
class Whisting : public OruDesk {
 protected:
  void SetUp() override {
    OruDesk::SetUp();
    Deal(First, Second, Third);
    Bids({bcSixSpades, bcPass, bcPass});
    DiscardTheWidowAndName(bcSixSpades);
    ASSERT_EQ(D.Stage, dsWhisting);
  }
};

TEST_F(Whisting, ARefusedPassBecomesHalfWhist) {
  Bids({waPass});  // in a six the second whister may not pass after the first did
  ASSERT_EQ(&D.PointPlayer(), &D.Player(3));
  ASSERT_FALSE(D.Referee->IsWhistAllowed(waPass));
  EXPECT_EQ(Oru(3).Whist(), waHalf);
}

TEST_F(Whisting, AskedAgainAfterAWhistItWhistsOpenOrClosed) {
  Bids({waWhist, waPass});  // the lone whister chooses how to play
  ASSERT_EQ(&D.PointPlayer(), &D.Player(2));
  EXPECT_EQ(Oru(2).Whist(), waOpen);
  Oru(2).WhistFragment->OpenChoice = 1;  // the whisting's decision is kept
  EXPECT_EQ(Oru(2).Whist(), waBlind);
}

TEST_F(Player, FragmentsLiveForTheirStages) {
  Deal(First, Second, Third);
  EXPECT_EQ(Oru(1).Bid(), bcSixSpades);  // six top spades with the ace and king of hearts
  tOruBid* bid = Oru(1).BidFragment.get();
  ASSERT_NE(bid, nullptr);
  Bids({bcSixSpades, bcPass, bcPass});
  ASSERT_EQ(D.Stage, dsDiscard);
  D.Declarer().Place->TakeCards(D.GetPlace(piDeskTop).CardSet);
  const tCardSet discard = Oru(1).Discard();
  ASSERT_TRUE(D.ApplyDiscard(discard));
  EXPECT_EQ(Oru(1).Contract(), 0x51);        // the widow's hJ hQ make ten spades sure
  EXPECT_EQ(Oru(1).BidFragment.get(), bid);  // the auction, the discard and the contract share it
  EXPECT_EQ(bid->Hand, Oru(1).Hand());       // the cards kept
  Bids({bcSixSpades});
  EXPECT_EQ(Oru(2).Whist(), waPass);  // the first whister, asked
  EXPECT_NE(Oru(2).WhistFragment, nullptr);
  D.SetStage(dsDeal);
  D.Recorder->Clear();
  Deal(First, Second, Third);
  EXPECT_EQ(Oru(1).BidFragment, nullptr);  // a new auction, a new fragment
  EXPECT_NE(Oru(2).WhistFragment, nullptr);
}

TEST_F(Player, TheSameHandAndPositionGiveTheSameDiscardAndCard) {
  Deal(First, Second, Third);
  Bids({bcSixSpades, bcPass, bcPass});
  D.PlayRandomizer.Seed = 1;
  const tCardSet discard = Oru(1).Discard();
  D.PlayRandomizer.Seed = 2;
  EXPECT_EQ(Oru(1).Discard(), discard);
  DiscardTheWidowAndName(bcSixSpades);
  Bids({waWhist, waWhist});
  ASSERT_EQ(D.Stage, dsPlay);
  PlayTurn();
  for (std::uint32_t seed : {7u, 8u}) {
    D.PlayRandomizer.Seed = seed;
    const iCard card = D.PointPlayer().Turn();
    D.PlayRandomizer.Seed = seed * 1000;
    EXPECT_EQ(D.PointPlayer().Turn(), card) << seed;
  }
}

}  // namespace
