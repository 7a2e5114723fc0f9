#include <gtest/gtest.h>

#include "engine/mDesk.h"
#include "engine/mSystem.h"
#include "platform/pDispatcher.h"
#include "support/deal_driver.h"

namespace {

// E names six spades holding the five top trumps: it takes the first five tricks by leading them.
const tCardSet East = Hand("sA sK sQ sJ s10 s9 hA hK c7 d7");
const tCardSet South = Hand("s7 s8 c8 c9 c10 cJ d8 d9 d10 h7");
const tCardSet West = Hand("cQ cK cA dJ dQ dK dA h8 h9 h10");

class Claims : public testing::Test {
 protected:
  tPlainDesk D;

  void SetUp() override {
    D.NewGame();
    D.GameLimit = 20;
    D.AllowBelieving = true;
  }
  // E (player 1) declares six spades; S and W answer; E leads its trumps for five tricks.
  void DealAndPlayFiveTricks(std::initializer_list<int> whists) {
    D.Recorder->PreparedHands = {East, South, West};
    D.NextDeal();
    for (int bid : {int(bcSixSpades), int(bcPass), int(bcPass)}) ASSERT_TRUE(D.MakeBid(bid)) << bid;
    ASSERT_EQ(D.Stage, dsDiscard);
    D.Declarer().Place->TakeCards(D.GetPlace(piDeskTop).CardSet);
    ASSERT_TRUE(D.ApplyDiscard(D.Recorder->WidowSet()));
    ASSERT_TRUE(D.MakeBid(bcSixSpades));
    for (int answer : whists) ASSERT_TRUE(D.MakeBid(answer)) << answer;
    ASSERT_EQ(D.Stage, dsPlay);
    for (const char* lead : {"sA", "sK", "sQ", "sJ", "s10"}) {
      ASSERT_EQ(&D.PointPlayer(), &D.EastPlayer());
      ASSERT_TRUE(PlayNamed(D, lead));
      for (int follower = 0; follower < 2; ++follower) ASSERT_TRUE(PlayTurn());
    }
    ASSERT_EQ(D.EastPlayer().TricksWon(), 5);
    ASSERT_EQ(D.EastPlayer().TrickNumber(), 6);
  }
  bool PlayTurn() {
    if (!D.PlayCard(D.PointPlayer().Turn())) return false;
    AfterTurn(D);
    return true;
  }
  std::vector<int> ClaimsOf(tPlayer& player) {
    std::vector<int> allowed;
    for (int n = 0; n <= 10; ++n)
      if (player.CanClaim(n)) allowed.push_back(n);
    return allowed;
  }
};

TEST_F(Claims, TheDeclarerClaimsAllTheRestAgainstClosedDefence) {
  DealAndPlayFiveTricks({waWhist, waWhist});
  EXPECT_EQ(ClaimsOf(D.EastPlayer()), (std::vector<int>{10}));
  EXPECT_TRUE(ClaimsOf(D.SouthPlayer()).empty());  // a closed defender claims nothing
  D.AllowBelieving = false;
  EXPECT_TRUE(ClaimsOf(D.EastPlayer()).empty());
}

TEST_F(Claims, DefendersCheckAClaimWithTheOpenHandSearch) {
  DealAndPlayFiveTricks({waWhist, waWhist});
  // E still holds s9 hA hK c7 d7: the trump and the two top hearts make three more tricks.
  EXPECT_EQ(D.RemainingTricks().Declarer, 3);
  EXPECT_TRUE(D.SouthPlayer().AcceptClaim(D.EastPlayer(), 8));
  EXPECT_FALSE(D.SouthPlayer().AcceptClaim(D.EastPlayer(), 9));
  EXPECT_FALSE(D.EastPlayer().Claim(10));  // the only claim closed defence allows, and refused
  EXPECT_FALSE(D.ClaimSettled);
  EXPECT_EQ(D.ClaimPlayer, D.EastPlayer().Number);  // recorded all the same
  EXPECT_EQ(D.ClaimTricks, 10);
}

TEST_F(Claims, ASettledClaimSharesTheRestBetweenTheDefenders) {
  DealAndPlayFiveTricks({waWhist, waWhist});
  D.ClaimPlayer = D.EastPlayer().Number;
  D.ClaimTricks = 8;
  D.ClaimSettled = true;
  EXPECT_EQ(D.EastPlayer().TricksCounted(), 8);
  // Two tricks left for S (the declarer's next) and W: r div 2 and (r + 1) div 2.
  EXPECT_EQ(D.SouthPlayer().TricksCounted(), 1);
  EXPECT_EQ(D.WestPlayer().TricksCounted(), 1);
}

TEST_F(Claims, AnalysisRestoresTheSavedPosition) {
  DealAndPlayFiveTricks({waWhist, waWhist});
  ASSERT_TRUE(PlayTurn());  // a card of the sixth trick on the table
  std::array<tCardSet, PlaceCount> places{};
  for (int p = 0; p < PlaceCount; ++p) places[p] = D.GetPlace(p).CardSet;
  int point = D.Point, count = D.Recorder->Count, position = D.Recorder->Position;
  D.SetAnalysis(true);
  EXPECT_TRUE(D.IsAnalysis());
  EXPECT_TRUE(D.WestPlayer().Interactive);
  while (D.Stage == dsPlay) ASSERT_TRUE(PlayTurn());
  D.SetAnalysis(false);
  EXPECT_FALSE(D.IsAnalysis());
  EXPECT_EQ(D.Stage, dsPlay);
  EXPECT_EQ(D.Point, point);
  EXPECT_EQ(D.Recorder->Count, count);
  EXPECT_EQ(D.Recorder->Position, position);
  for (int p = 0; p < PlaceCount; ++p) EXPECT_EQ(D.GetPlace(p).CardSet, places[p]) << PlaceNames[p];
  EXPECT_FALSE(D.WestPlayer().Interactive);
}

}  // namespace

namespace {

TEST(Concession, TheDeclarerToBeAtSouthGivesUpThreeBeforePlay) {
  tQueueDispatcher queue;
  InstallDispatcher(&queue);
  {
    tPlainDesk desk;
    desk.NewGame();
    desk.Abandon3Allowed = true;
    desk.Recorder->PreparedHands = {South, East, West};  // S holds the trumps
    desk.NextDeal();
    for (int bid : {int(bcPass), int(bcSixSpades), int(bcPass)}) ASSERT_TRUE(desk.MakeBid(bid)) << bid;
    ASSERT_EQ(&desk.Declarer(), &desk.SouthPlayer());
    desk.ConcedeDeal();
    EXPECT_EQ(desk.FinishFlag, 2);
    EXPECT_EQ(desk.SouthPlayer().LastBid(), bcWithout3);
    EXPECT_TRUE(desk.ClaimSettled);
    EXPECT_EQ(desk.ClaimPlayer, desk.SouthPlayer().Number);
    desk.StopController();
  }
  InstallDispatcher(nullptr);
}

}  // namespace
