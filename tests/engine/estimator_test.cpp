#include <gtest/gtest.h>

#include "engine/mEstim.h"
#include "engine/mLook.h"
#include "support/deal_driver.h"

namespace {

// A late position: the cards of `left` are still held by the seats (the asking seat's own cards and
// the unknown cards of the others); every other card has been played, eight by each seat in card
// order, the last two being the cards out of play, which the played set holds too.
struct tEnding {
  tCardSet Played = 0;
  std::array<tCardSet, 3> Hands{};
};

tEnding Ending(int asker, tCardSet own, tCardSet unknown) {
  tEnding e;
  int dealt = 0;
  for (tCardSet rest = ~(own | unknown); rest; rest &= rest - 1, ++dealt) {
    const tCardSet card = rest & -rest;
    e.Played |= card;
    if (dealt < 24) e.Hands[dealt / 8] |= card;
  }
  e.Hands[asker] |= own;
  return e;
}

tEstimator Make(tBidCode contract, const tEnding& e, tCardSet excluded = 0) {
  return tEstimator(contract, e.Played, excluded, e.Hands[2], e.Hands[1], e.Hands[0], false);
}

TEST(Estimator, TheSearchFollowsTheContract) {
  struct {
    const char* Name;
    tBidCode Contract;
    bool Gusarik;
    tLookKind Kind;
    int Trump;
    bool TwoHand;
  } cases[] = {
      {"six spades", bcSixSpades, false, lkContract, 0, false},
      {"eight hearts", 0x34, false, lkContract, 3, false},
      {"six no trump", 0x15, false, lkContract, NoTrump, false},
      {"misère", bcMisere, false, lkMisere, NoTrump, false},
      {"misère without the widow", bcMisereBlind, false, lkMisere, NoTrump, false},
      {"all-pass", bcPass, false, lkAllPass, NoTrump, false},
      {"all-pass of Гусарик", bcPass, true, lkAllPass, NoTrump, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    tEstimator estimator(c.Contract, 0, 0, 0, 0, Hand("s7"), c.Gusarik);
    EXPECT_EQ(estimator.Look->Kind(), c.Kind);
    EXPECT_EQ(estimator.Trump, c.Trump);
    EXPECT_EQ(estimator.Look->IsTwoHandForm(), c.TwoHand);
  }
}

// No trump, the declarer on lead with hA h7; the defenders hold the hK and three diamonds between
// them, the declarer's discard (cA cK) is known to him. The ace first takes one trick in every
// layout, the seven first none.
TEST(Estimator, ACardBestInEverySampleStandsAlone) {
  const tEnding e = Ending(0, Hand("hA h7"), Hand("hK d7 d8 d9"));
  tEstimator estimator = Make(0x15, e, Hand("cA cK"));
  EXPECT_EQ(estimator.Estimate(0, 0, Hand("hA h7")), Hand("hA"));
  EXPECT_EQ(estimator.SampleCount, 5);
  EXPECT_EQ(estimator.DroppedSamples, 0);
  EXPECT_EQ(estimator.GetCandidate(0).Card, CardByName("hA"));
  EXPECT_EQ(estimator.GetCandidate(0).PrimaryCount, 5);
  EXPECT_EQ(estimator.GetCandidate(0).MinValue, 2);
  EXPECT_EQ(estimator.GetCandidate(1).PrimaryCount, 0);
  EXPECT_EQ(estimator.GetCandidate(1).MaxValue, 0);
  EXPECT_EQ(estimator.LeadMargin, 5);
}

TEST(Estimator, IdenticalCandidatesKeepTheirOrderFromTheHighestCard) {
  // Nobody else holds a heart: both cards take both tricks.
  const tEnding e = Ending(0, Hand("hA h7"), Hand("d7 d8 d9 d10"));
  tEstimator estimator = Make(0x15, e, Hand("cA cK"));
  EXPECT_EQ(estimator.Estimate(0, 0, Hand("h7 hA")), Hand("hA h7"));
  EXPECT_EQ(estimator.SampleCount, 5);
  EXPECT_EQ(estimator.GetCandidate(0).Card, CardByName("hA"));
  EXPECT_EQ(estimator.GetCandidate(1).Card, CardByName("h7"));
  EXPECT_EQ(estimator.LeadMargin, 0);
}

TEST(Estimator, EqualPrimaryCountsGoByMeanRankAndATenthOfItsVariance) {
  tEstimator estimator(0x15, 0, 0, 0, 0, 0, false);
  estimator.SampleCount = 4;
  auto candidate = [](int primary, int total, int squares) {
    tEstimator::tCandidate c;
    c.PrimaryCount = primary;
    c.RankTotal = total;
    c.RankSquares = squares;
    return c;
  };
  struct {
    const char* Name;
    tEstimator::tCandidate A, B;
    bool ABetter;
  } cases[] = {
      {"more samples best", candidate(3, 9, 81), candidate(2, 2, 2), true},
      {"lower mean rank", candidate(2, 2, 4), candidate(2, 3, 3), true},  // 0.575 against 0.769
      {"the variance decides at equal means", candidate(2, 4, 8), candidate(2, 4, 4), false},
      {"identical figures", candidate(2, 4, 8), candidate(2, 4, 8), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(estimator.IsBetter(c.A, c.B), c.ABetter);
  }
}

// All-pass, the second seat on lead with hA h7; the h8 and three diamonds lie with the others. The
// seven loses its trick to the eight and the ace goes on a diamond; the ace first fells the eight
// and takes both tricks.
TEST(Estimator, InAllPassEachSeatCountsItsOwnTricksFewerBeingBetter) {
  const tEnding e = Ending(1, Hand("hA h7"), Hand("h8 d7 d8 d9"));
  tEstimator estimator = Make(bcPass, e);
  EXPECT_EQ(estimator.Estimate(1, 0, Hand("hA h7")), Hand("h7"));
  EXPECT_EQ(estimator.ComparedSeat, 1);
  EXPECT_TRUE(estimator.FewerIsBetter);
  EXPECT_EQ(estimator.GetCandidate(0).MaxValue, 0);
  EXPECT_EQ(estimator.GetCandidate(1).MinValue, 2);
}

TEST(Estimator, ASampleThatCannotBeCompletedIsDroppedNotSearched) {
  const tCardSet unknown = Hand("hK d7 d8 d9");
  const tEnding e = Ending(0, Hand("hA h7"), unknown);
  tEstimator estimator = Make(0x15, e, unknown | Hand("cA cK"));  // no defender may hold any of them
  EXPECT_EQ(estimator.Estimate(0, 0, Hand("hA h7")), Hand("hA h7"));
  EXPECT_EQ(estimator.SampleCount, 0);
  EXPECT_EQ(estimator.DroppedSamples, 5);
  EXPECT_EQ(estimator.NodeCount(), 0u);
}

TEST(Estimator, CompletionKeepsEachHandToItsAllowedCards) {
  tEstimator estimator(0x15, 0, 0, 0, 0, 0, false);
  const tCardSet first = Hand("s7 s8 s9 s10 sJ sQ sK sA"), second = Hand("c7 c8 c9 c10 cJ cQ cK cA");
  // Two cards each, the second hand from four, the first from three of them: when the second takes
  // two of those three, the first takes one back and the second takes the fourth.
  const tCardSet allowed1 = Hand("d7 d8 d9"), allowed2 = Hand("d7 d8 d9 dA");
  for (std::uint32_t seed = 1; seed <= 200; ++seed) {
    estimator.Random.Seed = seed;
    tCardSet hand1 = first, hand2 = second;
    ASSERT_TRUE(estimator.CompleteHands(allowed2, allowed1, hand1, hand2)) << seed;
    EXPECT_EQ(CardCount(hand1), 10);
    EXPECT_EQ(CardCount(hand2), 10);
    EXPECT_EQ(hand1 & ~first & ~allowed1, 0u);
    EXPECT_EQ(hand2 & ~second & ~allowed2, 0u);
    EXPECT_EQ(hand1 & hand2, 0u);
  }
  tCardSet hand1 = first, hand2 = second;
  EXPECT_FALSE(
      estimator.CompleteHands(Hand("d7"), Hand("d7 d8"), hand1, hand2));  // two cards for four places
}

}  // namespace
