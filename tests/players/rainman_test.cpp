#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/mLook.h"
#include "engine/mUnpas.h"
#include "oru_desk.h"
#include "players/mRainMan.h"

namespace {

const tCardSet Tops = Hand("sA sK sQ sJ s10 hA hK hQ dA cA");
const tCardSet Low = Hand("h7 h8 h9 c7 c8 c9 c10 d7 d8 d9");
const tCardSet Middle = Hand("cJ cQ cK s7 s8 s9 d10 dJ dQ dK");  // the widow of these three: h10 hJ

template <typename tKind>
void SeatAt(tCardDesk& desk) {
  for (int place = piNorth; place <= piWest; ++place) {
    auto player = std::make_unique<tKind>(desk);
    player->Interactive = place == piSouth;
    desk.GetPlace(place).SetPlayer(std::move(player));
  }
  desk.NewGame();
}

// Player 1 declares: misère, or six spades with both defenders whisting; the declarer takes the
// widow and puts away the given cards (the widow itself when none).
void Declare(tCardDesk& desk, tCardSet first, tCardSet second, tCardSet third, tBidCode contract,
             tCardSet discard = 0) {
  desk.Recorder->PreparedHands = {first, second, third};
  desk.NextDeal();
  for (int bid : {int(contract), int(bcPass), int(bcPass)}) ASSERT_TRUE(desk.MakeBid(bid));
  ASSERT_EQ(desk.Stage, dsDiscard);
  const tCardSet widow = desk.GetPlace(piDeskTop).CardSet;
  desk.Declarer().Place->TakeCards(widow);
  ASSERT_TRUE(desk.ApplyDiscard(discard ? discard : widow));
  ASSERT_TRUE(desk.MakeBid(contract));
  while (desk.Stage == dsWhisting) ASSERT_TRUE(desk.MakeBid(contract == bcMisere ? waPass : waWhist));
  ASSERT_EQ(desk.Stage, dsPlay);
}

class Robot : public OruDesk {
 protected:
  void SetUp() override {
    OruDesk::SetUp();
    SeatAll<tRainman3>();
    D.NewGame();
  }
  tRainMan& Man(tPlayerNumber number) { return dynamic_cast<tRainMan&>(D.Player(number)); }
  // Player 1 takes the widow on six spades, puts discard away, names contract (suit 1 is clubs), and
  // both defenders whist.
  void DeclareWhisted(tCardSet declarer, tCardSet next, tCardSet prev, tCardSet discard, tBidCode contract) {
    Deal(declarer, next, prev);
    Bids({bcSixSpades, bcPass, bcPass});
    ASSERT_EQ(D.Stage, dsDiscard);
    D.Declarer().Place->TakeCards(D.GetPlace(piDeskTop).CardSet);
    ASSERT_TRUE(D.ApplyDiscard(discard));
    Bids({contract});
    while (D.Stage == dsWhisting) Bids({waWhist});
    ASSERT_EQ(D.Stage, dsPlay);
  }
};

TEST_F(Robot, PlaysItsOnlyLegalCardWithoutASearch) {
  Declare(D, Tops, Hand("h7 c7 c8 c9 c10 cJ d7 d8 d9 d10"), Hand("h8 h9 cQ cK s7 s8 s9 dJ dQ dK"),
          bcSixSpades);
  ASSERT_TRUE(PlayNamed(D, "hA"));
  const std::uint64_t nodes = LookNodesAllocated();
  EXPECT_EQ(Man(2).Turn(), CardByName("h7"));
  EXPECT_EQ(LookNodesAllocated(), nodes);
}

// Misère by player 1: once the first card is led the defenders' hands lie open, and the estimating
// declarer plays as the all-seeing one would in its place, card for card.
TEST_F(Robot, FacingTwoOpenHandsItPlaysTheAllSeeingCard) {
  const tCardSet declarer = Hand("s7 s9 sJ c7 c8 d7 d9 h7 h8 hQ"),
                 next = Hand("s8 s10 sQ c9 c10 cJ d8 d10 dJ h9"),
                 prev = Hand("sK sA cQ cK cA dQ dK dA hK hA");
  tMessageDesk seeing;
  SeatAt<txRay>(seeing);
  Declare(D, declarer, next, prev, bcMisere);
  Declare(seeing, declarer, next, prev, bcMisere);
  int compared = 0;
  for (bool first = true; D.Stage == dsPlay; first = false) {
    tPlayer& point = D.PointPlayer();
    iCard card = LowestCard(point.LegalCards());
    if (point.Number == 1 && !first && CardCount(point.LegalCards()) > 1) {
      ASSERT_TRUE(D.Player(2).Place->IsOpenHand() && D.Player(3).Place->IsOpenHand());
      card = point.Turn();
      EXPECT_EQ(card, seeing.PointPlayer().Turn()) << "trick " << D.TrickNumber();
      ++compared;
    }
    ASSERT_TRUE(PlayNamed(D, CardName(card).c_str()));
    ASSERT_TRUE(PlayNamed(seeing, CardName(card).c_str()));
  }
  EXPECT_GE(compared, 3);
}

// Player 2 shows out of spades, the trumps, on the first trick: no layout of the estimator of
// player 3 gives it a spade again.
TEST_F(Robot, NoLayoutGivesASuitToAPlayerWhoShowedOut) {
  Declare(D, Tops, Low, Middle, bcSixSpades);
  for (const char* card : {"sA", "c7", "s7", "hA", "h7"}) ASSERT_TRUE(PlayNamed(D, card));
  ASSERT_EQ(&D.PointPlayer(), &D.Player(3));
  const std::unique_ptr<tRainEstimator> estimator = Man(3).MakeEstimator();
  const tCardSet table = D.GetPlace(piDeskTop).CardSet;
  const tCardSet unknown = ~(estimator->Played | estimator->Known | table);
  // Player 3 sits in seat 2 from the declarer: the hidden hands are seat 0 and seat 1 (player 2).
  int baseSpades = 0;
  for (std::uint32_t seed = 1; seed <= 100; ++seed) {
    tCardSet declarer = estimator->Hands[0], partner = estimator->Hands[1];
    estimator->Random.Seed = seed;
    ASSERT_TRUE(estimator->CompleteHands(unknown & ~estimator->Excluded[1], unknown, declarer, partner));
    EXPECT_EQ(partner & SuitMask[0], 0u) << seed;
    declarer = estimator->Hands[0], partner = estimator->Hands[1];
    estimator->tEstimator::CompleteHands(unknown & ~estimator->Excluded[1], unknown, declarer, partner);
    if (partner & SuitMask[0]) ++baseSpades;
  }
  EXPECT_GT(baseSpades, 0);  // without the reading of the tricks a spade lands there
}

// Six spades by player 1: the layouts of defender 3 give the declarer no side suit longer than his
// spades, which random cards mostly would.
TEST_F(Robot, ADefendersLayoutsGiveTheDeclarerHisTrumpsAsHisLongestSuit) {
  Declare(D, Tops, Low, Middle, bcSixSpades);
  ASSERT_TRUE(PlayNamed(D, "hA"));
  ASSERT_TRUE(PlayNamed(D, "h7"));
  ASSERT_EQ(&D.PointPlayer(), &D.Player(3));
  const std::unique_ptr<tRainEstimator> estimator = Man(3).MakeEstimator();
  estimator->SeatToPlay = 2;  // as its estimate sets it: the hidden hands are seat 0 and seat 1
  const tCardSet table = D.GetPlace(piDeskTop).CardSet;
  const tCardSet unknown = ~(estimator->Played | estimator->Known | table);
  int baseShort = 0;
  for (std::uint32_t seed = 1; seed <= 100; ++seed) {
    tCardSet declarer = estimator->Hands[0], partner = estimator->Hands[1];
    estimator->Random.Seed = seed;
    ASSERT_TRUE(estimator->CompleteHands(unknown & ~estimator->Excluded[1], unknown, declarer, partner));
    EXPECT_TRUE(FitsTrump(declarer, 0)) << seed;
    EXPECT_EQ(declarer & estimator->Hands[0], estimator->Hands[0]) << seed;  // his hA stays
    declarer = estimator->Hands[0], partner = estimator->Hands[1];
    estimator->tEstimator::CompleteHands(unknown & ~estimator->Excluded[1], unknown, declarer, partner);
    baseShort += !FitsTrump(declarer, 0);
  }
  EXPECT_GT(baseShort, 50);
}

TEST_F(Robot, TheDeclarersDiscardAndTheWidowAreKeptFromTheDefenders) {
  Declare(D, Tops, Low, Middle, bcSixSpades, Hand("cA dA"));
  const tCardSet widow = Hand("h10 hJ");
  ASSERT_EQ(D.Recorder->WidowSet(), widow);
  const std::unique_ptr<tRainEstimator> declarer = Man(1).MakeEstimator();
  EXPECT_EQ(declarer->Excluded[1], widow | Hand("cA dA"));
  EXPECT_EQ(declarer->Excluded[2], widow | Hand("cA dA"));
  EXPECT_EQ(declarer->Excluded[0], 0u);
  const std::unique_ptr<tRainEstimator> defender = Man(3).MakeEstimator();
  EXPECT_EQ(defender->Excluded[1], widow);  // the discard is not the defender's to know
}

// Six spades by player 1, who put away cA dA: a defender's layouts put out of play two low side
// cards of those it has not seen, never a trump or an ace, which random leftovers often are.
TEST_F(Robot, ADefendersLayoutsPutAwayTwoLowSideCards) {
  Declare(D, Tops, Low, Middle, bcSixSpades, Hand("cA dA"));
  ASSERT_TRUE(PlayNamed(D, "hA"));
  ASSERT_TRUE(PlayNamed(D, "h7"));
  ASSERT_EQ(&D.PointPlayer(), &D.Player(3));
  const std::unique_ptr<tRainEstimator> estimator = Man(3).MakeEstimator();
  ASSERT_FALSE(estimator->DeclarerDiscards.empty());
  estimator->SeatToPlay = 2;  // as its estimate sets it: the hidden hands are seat 0 and seat 1
  const tCardSet table = D.GetPlace(piDeskTop).CardSet;
  const tCardSet unknown = ~(estimator->Played | estimator->Known | table);
  const tCardSet aces = Hand("sA cA dA hA");
  int highOut = 0;
  for (std::uint32_t seed = 1; seed <= 100; ++seed) {
    tCardSet declarer = estimator->Hands[0], partner = estimator->Hands[1];
    estimator->Random.Seed = seed;
    ASSERT_TRUE(estimator->CompleteHands(unknown & ~estimator->Excluded[1], unknown, declarer, partner));
    const tCardSet out = unknown & ~(declarer | partner);
    ASSERT_EQ(CardCount(out), 2) << seed;
    EXPECT_EQ(out & (SuitMask[0] | aces), 0u) << seed;
    const auto& pairs = estimator->DeclarerDiscards;
    EXPECT_NE(std::find(pairs.begin(), pairs.end(), out), pairs.end()) << seed;
    EXPECT_TRUE(FitsTrump(declarer, 0)) << seed;
    declarer = estimator->Hands[0], partner = estimator->Hands[1];
    estimator->tEstimator::CompleteHands(unknown & ~estimator->Excluded[1], unknown, declarer, partner);
    highOut += (unknown & ~(declarer | partner) & (SuitMask[0] | aces)) != 0;
  }
  EXPECT_GT(highOut, 10);
}

TEST_F(Robot, InAllPassTheEstimatorCountsFromPlayerOne) {
  Deal(Tops, Low, Middle);
  Bids({bcPass, bcPass, bcPass});
  ASSERT_EQ(D.Stage, dsPlay);
  ASSERT_TRUE(PlayNamed(D, "hA"));
  EXPECT_EQ(&Man(2).Reference(), &D.Player(1));
  const std::unique_ptr<tRainEstimator> estimator = Man(2).MakeEstimator();
  EXPECT_EQ(estimator->Hands[1], D.Player(2).CardSet);  // its own hand, in seat 1
  EXPECT_EQ(estimator->Hands[0], Hand("hA"));           // of player 1 only its card played
  EXPECT_EQ(estimator->Excluded[1], 0u);                // no discard in all-pass
  EXPECT_EQ(estimator->SampleLimit, RainSampleLimit(10, 4));
}

// Misère by player 3 after two passes; the defenders' hands lie open. The declarer put away the
// dA and sJ from sJ c7 c8 cQ d7 d9 h7 h8 hJ hA and the widow cK dA.
class RobotAgainstMisere : public Robot {
 protected:
  const tCardSet East = Hand("s8 s9 sQ sA c9 c10 cA dK h9 hQ"),
                 South = Hand("s7 s10 sK cJ d8 d10 dJ dQ h10 hK"),
                 West = Hand("sJ c7 c8 cQ d7 d9 h7 h8 hJ hA"), Discard = Hand("sJ dA"),
                 Kept = Hand("c7 c8 cQ cK d7 d9 h7 h8 hJ hA");
  void SetUp() override {
    Robot::SetUp();
    Deal(East, South, West);
    Bids({bcPass, bcPass, bcMisere});
    ASSERT_EQ(D.Stage, dsDiscard);
    D.Declarer().Place->TakeCards(D.GetPlace(piDeskTop).CardSet);
    ASSERT_TRUE(D.ApplyDiscard(Discard));
    Bids({bcMisere});
    while (D.Stage == dsWhisting) Bids({waPass});
    ASSERT_EQ(D.Stage, dsPlay);
  }
};

// Each of the defender's layouts puts out of play one of the pairs the declarer would have put
// away, never two cards at random from his twelve.
TEST_F(RobotAgainstMisere, ADefendersLayoutsPutAwayAPlausibleDiscard) {
  ASSERT_TRUE(D.Player(2).Place->IsOpenHand());
  const std::unique_ptr<tRainEstimator> estimator = Man(1).MakeEstimator();
  const std::vector<tCardSet> pairs = estimator->DeclarerDiscards;
  ASSERT_FALSE(pairs.empty());
  EXPECT_NE(std::find(pairs.begin(), pairs.end(), Discard), pairs.end());
  estimator->SeatToPlay = 1;  // player 1 sits after the declarer: hidden are seat 2 and seat 0
  const tCardSet unknown = ~(estimator->Played | estimator->Known);
  ASSERT_EQ(estimator->Hands[2], South);
  int elsewhere = 0;
  for (std::uint32_t seed = 1; seed <= 100; ++seed) {
    tCardSet declarer = estimator->Hands[0], partner = estimator->Hands[2];
    estimator->Random.Seed = seed;
    ASSERT_TRUE(estimator->CompleteHands(unknown, unknown & ~estimator->Excluded[2], partner, declarer));
    EXPECT_EQ(partner, South);
    const tCardSet out = unknown & ~declarer;
    EXPECT_NE(std::find(pairs.begin(), pairs.end(), out), pairs.end()) << out;
    declarer = estimator->Hands[0], partner = estimator->Hands[2];
    estimator->tEstimator::CompleteHands(unknown, unknown & ~estimator->Excluded[2], partner, declarer);
    elsewhere += std::find(pairs.begin(), pairs.end(), unknown & ~declarer) == pairs.end();
  }
  EXPECT_GT(elsewhere, 50);  // any two of the twelve, most of them no discard he would make
}

// After dK d8 d9, h9 h10 h8, hK hJ hQ and S's d10 under which the declarer plays d7, E discards.
// Read as any two of his twelve, the put-away dA and sJ were mostly still with him, and E threw
// the c9, after which the declarer escapes with every card seen; read as a discard he would make,
// E keeps the clubs and the declarer is caught.
TEST_F(RobotAgainstMisere, ADefenderDiscardsTheCardThatCatchesTheDeclarer) {
  for (const char* card : {"dK", "d8", "d9", "h9", "h10", "h8", "hK", "hJ", "hQ", "d10", "d7"})
    ASSERT_TRUE(PlayNamed(D, card)) << card;
  ASSERT_EQ(&D.PointPlayer(), &D.Player(1));
  const iCard card = Man(1).Turn();
  // The declarer's tricks with best play from here, every hand seen.
  const tCardSet played = D.GetPlace(piTricks).CardSet, table = D.GetPlace(piDeskTop).CardSet;
  tMisereLook look;
  look.SetDeal(Kept & ~played, East & ~played, South & ~played, NoTrump);
  const int tricks = LookTricks(look.Evaluate(2, table, CardBit(card), look.CardsInPlay()), 0);
  EXPECT_GE(tricks, 1) << CardName(card);
}

// Six clubs by player 1 with c10 cJ cQ cK d7 d9 d10 dA hQ hA (sQ s10 put away) against
// sJ sK sA c7 c8 cA dJ h8 h9 h10 and s7 s8 s9 c9 d8 dQ dK h7 hJ hK, three tricks taken, the
// declarer on lead. Counted by the layouts in which each card takes the most tricks, a card that
// fails came first (the dA, which the whister, out of diamonds, ruffs; or a trump); priced as the
// contract scores, the d9 does, and it makes with every card seen.
TEST_F(Robot, ADeclarerPlaysForTheContractNotTheMostLayoutsWon) {
  const tCardSet declarer = Hand("sQ c10 cJ cQ cK d7 d10 dA hQ hA"),
                 whister = Hand("sJ sK sA c7 c8 cA dJ h8 h9 h10"),
                 other = Hand("s7 s8 s9 c9 d8 dQ dK h7 hJ hK");
  DeclareWhisted(declarer, whister, other, Hand("sQ s10"), MakeContract(1, 6));
  if (HasFatalFailure()) return;
  for (const char* card : {"c10", "c8", "c9", "d10", "dJ", "d8", "sA", "s7", "cQ", "hA", "h8", "h7"})
    ASSERT_TRUE(PlayNamed(D, card)) << card;
  ASSERT_EQ(&D.PointPlayer(), &D.Player(1));
  ASSERT_EQ(D.Player(1).TricksWon(), 3);
  const iCard card = Man(1).Turn();
  const tCardSet played = D.GetPlace(piTricks).CardSet;
  tPlayLook look;
  look.SetDeal(D.Player(1).CardSet & ~played, whister & ~played, other & ~played, 1);
  const int tricks = LookTricks(look.Evaluate(0, 0, CardBit(card), look.CardsInPlay()), 0);
  EXPECT_GE(tricks, 3) << CardName(card);
}

// Nine clubs by player 1 with sA cA cQ cJ c9 dA dK dQ d8 hA (s8 hQ put away) against
// s7 s9 s10 sQ d7 d10 dJ h10 hJ hK and sJ sK c7 c8 c10 cK d9 h7 h8 h9, both whisting. On the cA,
// the partner out of clubs, the last defender's c7 c8 c10 are scored alike in every layout; drawn
// at random the c10 went, and the declarer's c9 took the ninth trick. The plain defender's ties
// give a low card, and the contract fails with every card seen.
TEST_F(Robot, ADefenderKeepsTheCardThatBeatsTheContract) {
  const tCardSet declarer = Hand("s8 sA cJ cQ cA d8 dK dA hQ hA"),
                 next = Hand("s7 s9 s10 sQ d7 d10 dJ h10 hJ hK"),
                 prev = Hand("sJ sK c7 c8 c10 cK d9 h7 h8 h9");
  DeclareWhisted(declarer, next, prev, Hand("s8 hQ"), MakeContract(1, 9));
  if (HasFatalFailure()) return;
  for (const char* card : {"cA", "d7"}) ASSERT_TRUE(PlayNamed(D, card)) << card;
  ASSERT_EQ(&D.PointPlayer(), &D.Player(3));
  const iCard card = Man(3).Turn();
  // The declarer's tricks with best play from here, every hand seen.
  tPlayLook look;
  look.SetDeal((declarer & ~Hand("s8 hQ")) | Hand("c9 dQ"), next, prev, 1);
  const tCardSet table = D.GetPlace(piDeskTop).CardSet;
  const int tricks = LookTricks(look.Evaluate(0, table, CardBit(card), look.CardsInPlay()), 0);
  EXPECT_LE(tricks, 8) << CardName(card);
}

TEST_F(Robot, TheSameCardInTheSamePosition) {
  Declare(D, Tops, Low, Middle, bcSixSpades);
  ASSERT_TRUE(PlayNamed(D, "dA"));
  const iCard card = Man(2).Turn();
  for (int again = 0; again < 3; ++again) {
    D.PlayRandomizer.Seed = std::uint32_t(again * 7919);
    EXPECT_EQ(Man(2).Turn(), card);
  }
}

TEST_F(Robot, SamplingStopsWhenTheLeadCannotBeCaughtOrTheDealIsSettled) {
  Declare(D, Tops, Low, Middle, bcSixSpades);
  tRainEstimator estimator(Man(1), bcSixSpades, 0, 0, 0, 0, 0);
  estimator.SampleLimit = 10;
  estimator.SampleCount = 4;
  // No nodes searched yet: the budget affords the whole limit, six more samples.
  estimator.LeadMargin = 6;
  EXPECT_FALSE(estimator.SamplingDone());
  estimator.LeadMargin = 7;
  EXPECT_TRUE(estimator.SamplingDone());
  estimator.LeadMargin = 0;
  D.ClaimSettled = true;
  EXPECT_TRUE(estimator.SamplingDone());
  D.ClaimSettled = false;
  estimator.SampleCount = 10;
  EXPECT_TRUE(estimator.SamplingDone());
}

}  // namespace
