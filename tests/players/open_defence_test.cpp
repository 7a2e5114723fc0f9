#include <gtest/gtest.h>

#include <algorithm>

#include "engine/mReferee.h"
#include "oru_desk.h"
#include "players/OruDistrib.h"
#include "players/OruMizerWh.h"
#include "players/OruOpenWh.h"

namespace {

iCard Card(const char* name) {
  return CardByName(name);
}

// Player 1 defends; the declarer is its next player (player 2), the partner player 3.
class OpenDefence : public OruDesk {
 protected:
  std::unique_ptr<tOruPlayWhOpen> Whist(const char* own, const char* partner, tCardSet knownOut = 0,
                                        tBidCode contract = 0x14) {
    auto f = std::make_unique<tOruPlayWhOpen>(Oru(1));
    f->Setup(Hand(own), Hand(partner), knownOut, 1, contract);
    return f;
  }
  std::unique_ptr<tOruMizWhOpen> Misere(const char* own, const char* partner, int declarerSeat = 1,
                                        tCardSet knownOut = 0) {
    auto f = std::make_unique<tOruMizWhOpen>(Oru(1));
    f->Setup(Hand(own), Hand(partner), declarerSeat, knownOut);
    return f;
  }
};

// The declarer's twelve: s9 s10 sJ cJ dQ dJ d10 d9 hJ hQ hK hA.
constexpr const char* Own = "sA sQ s8 c7 c8 c9 d7 d8 h7 h8";
constexpr const char* Partner = "sK s7 cA cK cQ c10 dA dK h9 h10";

TEST_F(OpenDefence, WithTheDeclarersHandShownOneLayoutIsSearched) {
  const tCardSet out = Hand("s9 cJ");
  const auto f = Whist(Own, Partner, out);
  const iCard card = f->PlayWhOpen(PackedTrick({}));
  EXPECT_EQ(f->PairCount, 1);
  EXPECT_EQ(f->DiscardPairs[0], out);
  EXPECT_EQ(f->PairWeights[0], 0);
  EXPECT_EQ(f->SampleCount, 1);
  EXPECT_TRUE(Hand(Own) & CardBit(card)) << CardName(card);
}

// The declarer ruffed the first club: his one unseen club, the cJ, lies out of play.
TEST_F(OpenDefence, ACardKnownOutOfPlayIsInEveryPair) {
  const auto f = Whist(Own, Partner);
  f->SetPlayedTricks(1, {PackedTrick({"c10", "c7", "hJ"})});
  const iCard card = f->PlayWhOpen(PackedTrick({"s9"}));
  EXPECT_TRUE(Hand("sA sQ s8") & CardBit(card)) << CardName(card);
  EXPECT_EQ(f->TricksTaken[0], 1);  // the ruff, the declarer's
  ASSERT_GT(f->PairCount, 1);
  for (int q = 0; q < f->PairCount; ++q) {
    EXPECT_EQ(CardCount(f->DiscardPairs[q]), 2);
    EXPECT_TRUE(f->DiscardPairs[q] & CardBit(Card("cJ"))) << q;
  }
  // The pairs of the filter come first, the most plausible of them weighted.
  EXPECT_GE(f->FirstClassCount, 1);
  EXPECT_EQ(f->PairWeights[0], tOruPlayWhOpen::PlausibleWeight);
}

TEST_F(OpenDefence, ThePairsOfTheUnseenCards) {
  struct {
    const char* Name;
    bool Highest;
    const char* Out;
    bool OnlyPair;
    std::vector<const char*> Pairs;  // by slot
  } cases[] = {
      {"the lowest", false, "", false, {"s9 s10", "s9 cJ", "s9 d9", "", "", "cJ d9", "", "", "", ""}},
      {"the lowest with an out card",
       false,
       "sJ",
       false,
       {"s9 sJ", "sJ cJ", "sJ d9", "", "", "", "", "", "", ""}},
      {"the highest with an out card",
       true,
       "s9",
       false,
       {"sJ s9", "s9 cJ", "s9 d9", "", "", "", "", "", "", ""}},
      {"both out cards known", false, "s10 d9", true, {"s10 d9", "", "", "", "", "", "", "", "", ""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const auto f = Whist(Own, Partner);
    f->OtherCards = Hand("s9 s10 sJ cJ d9");
    f->HardExcl[1] = Hand(c.Out);
    tDiscardList pairs;
    EXPECT_EQ(f->ListUnseenPairs(c.Highest, pairs), c.OnlyPair);
    for (int i = 0; i < StandardDiscards; ++i) EXPECT_EQ(pairs[i], Hand(c.Pairs[i])) << i;
  }
}

// Seven hearts; the declarer's twelve: s7 sA c7 cA d9 d10 dJ dQ hJ hQ hK hA. He led the s7 and lost
// it: his spade goes with a club as the sA and the c7, priced as putting the ace away, not the s7.
// Every pair without a trump holds a card he keeps, so all of them stay first class.
TEST_F(OpenDefence, APairsPriceIsThatOfThePairItself) {
  constexpr const char *own = "s8 s9 s10 c8 c9 c10 d7 d8 h7 h8", *partner = "sJ sQ sK cJ cQ cK dK dA h9 h10";
  const auto f = Whist(own, partner, 0, 0x24);
  f->SetPlayedTricks(1, {PackedTrick({"s7", "sJ", "s8"})});
  f->PlayWhOpen(PackedTrick({}));
  EXPECT_EQ(f->FirstClassCount, 5);
  const tCardSet named = Hand("sA c7");
  const auto pair = std::find(f->DiscardPairs.begin(), f->DiscardPairs.end(), named);
  ASSERT_NE(pair, f->DiscardPairs.end());
  const int q = int(pair - f->DiscardPairs.begin());
  ASSERT_LT(q, f->FirstClassCount);
  for (int i = 0; i < f->PairCount; ++i) EXPECT_FALSE(f->DiscardPairs[i] & CardBit(Card("s7"))) << i;
  // The declarer's evaluation in his own seat, player 2.
  const auto declarer = Whist(own, partner);
  declarer->Seat = 2;
  declarer->AllowAceDiscard = true;
  declarer->PrepareContractPrices();
  const tCardSet twelve = f->Twelve();
  EXPECT_EQ(f->PairPrices[q], declarer->EvaluateDiscard(twelve, named)[3][1]);
  EXPECT_NE(f->PairPrices[q], declarer->EvaluateDiscard(twelve, Hand("s7 c7"))[3][1]);
}

TEST_F(OpenDefence, TheFilterOfThePairs) {
  struct {
    const char* Name;
    int Trump;
    std::vector<const char*> Pairs;
    std::vector<bool> Rejected;
  } cases[] = {
      {"trumps, then kept cards", 3, {"hJ hQ", "hJ s9", "s9 s10", "d9 d10"}, {true, true, false, true}},
      {"every pair holds a trump: pairs with one stay", 3, {"hJ hQ", "hJ s9", "hQ d9"}, {true, false, false}},
      {"every pair holds a kept card: those of two stay as well",
       NoTrump,
       {"d9 d10", "d9 s9"},
       {false, false}},
      {"no trump: a long suit kept whole", NoTrump, {"hJ hQ", "s9 s10"}, {true, false}},
      {"the ace and king of a short side suit kept", 1, {"sA sK", "s9 s10"}, {true, false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // A twelve with short spades holding the ace and king for the last case.
    const bool aceKing = c.Trump == 1;
    const auto f = aceKing ? Whist("sQ s8 s9 c7 c8 c9 d7 d8 h7 h8", "sJ s7 cA cK cQ c10 dA dK h9 h10")
                           : Whist(Own, Partner);
    f->Trump = c.Trump;
    tDiscardList pairs{};
    for (std::size_t i = 0; i < c.Pairs.size(); ++i) pairs[i] = Hand(c.Pairs[i]);
    const auto rejected = f->FilterDiscardPairs(pairs);
    for (std::size_t i = 0; i < c.Pairs.size(); ++i) EXPECT_EQ(rejected[i], c.Rejected[i]) << c.Pairs[i];
  }
}

// Nothing defeats the contract: the card that holds the declarer to his six in both layouts.
TEST_F(OpenDefence, WhenNothingDefeatsTheOvertricksAreHeldLowest) {
  const auto f = Whist(Own, Partner);
  f->TricksNeeded = 6;
  f->TricksTaken[0] = 2;
  f->FirstClassCount = 2;
  f->Candidates = Hand("c7 d7 h7");
  const int tricks[2][3] = {{5, 4, 4}, {5, 5, 4}};  // by layout: c7, d7, h7
  for (int q = 0; q < 2; ++q)
    for (int k = 0; k < 3; ++k) f->LayoutTricks[q][Card(k == 0 ? "c7" : k == 1 ? "d7" : "h7")] = tricks[q][k];
  f->NarrowByTarget(2, 6, 1);
  EXPECT_EQ(f->Candidates, Hand("c7 d7 h7"));  // none holds him below six
  ASSERT_TRUE(f->NoCardDefeats());
  for (int k = 2; k >= 1; --k) f->NarrowByTarget(k, 10, 7);
  EXPECT_EQ(f->Candidates, Hand("h7"));
}

// The s7 and the s9 both lose under the declarer's sA and win nothing later: the lower goes.
TEST_F(OpenDefence, FollowingSuitEqualScoresGoToTheLowestCard) {
  const auto f = Whist("s7 s9 c7 c8 c9 d7 d8 h7 h8 h9", "s8 cA cK cQ c10 dA dK dQ h10 hJ", 0, 0x15);
  EXPECT_EQ(f->PlayWhOpen(PackedTrick({"sA"})), Card("s7"));
  EXPECT_EQ(f->CardScores[Card("s7")], f->CardScores[Card("s9")]);
  EXPECT_EQ(f->ChosenCard, Card("s7"));
}

// Misère

// The declarer (the previous player) leads the s7 to the first trick.
TEST_F(OpenDefence, TheMisereDeclarersOpeningLeadIsNeverADiscard) {
  const auto f = Misere("s8 s10 c8 c10 d8 d10 h8 h10 sQ cQ", "s9 sJ c9 cJ d9 dJ h9 hJ dQ hQ", 2);
  const iCard card = f->PlayMizWh(PackedTrick({"s7"}));
  EXPECT_EQ(f->DeclarerLead, Card("s7"));
  EXPECT_TRUE(Hand("s8 s10 sQ") & CardBit(card)) << CardName(card);
  for (int q = 0; q < StandardDiscards; ++q) EXPECT_FALSE(f->DiscardPairs[q] & CardBit(Card("s7"))) << q;
}

TEST_F(OpenDefence, WithTheMisereDiscardKnownOneLayoutIsSearched) {
  const auto f =
      Misere("s8 s10 c8 c10 d8 d10 h8 h10 sQ cQ", "s9 sJ c9 cJ d9 dJ h9 hJ dQ hQ", 1, Hand("sA hA"));
  const iCard card = f->PlayMizWh(PackedTrick({}));
  EXPECT_EQ(f->SampleCount, 1);
  EXPECT_EQ(f->DiscardPairs[0], Hand("sA hA"));
  EXPECT_TRUE(Hand("s8 s10 c8 c10 d8 d10 h8 h10 sQ cQ") & CardBit(card));
}

TEST_F(OpenDefence, TheSuitsAMisereDiscardLeavesUnsafe) {
  struct {
    const char *Twelve, *Pair;
    std::uint8_t Unsafe;
  } cases[] = {
      {"s9", "", 1},           {"s8", "", 0},          {"s7 sJ", "", 1},        {"s7 sJ sQ sK", "sQ sK", 0},
      {"s8 s10", "", 0},       {"s8 s10 sJ", "sJ", 1},  // the eight with a ten safe only as a doubleton
      {"s7 s10 sJ", "", 0},    {"s7 s10 sQ", "", 1},   {"s8 s9 s10 sJ", "", 1}, {"s7 s9 sJ sK hA", "", 8},
      {"c8 c9 c10 cJ", "", 2},
  };
  const auto f = Misere(Own, Partner);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Twelve) + " less " + c.Pair);
    f->DeclarerTwelve = Hand(c.Twelve);
    EXPECT_EQ(f->MizUnsafeSuits(Hand(c.Pair)), c.Unsafe);
  }
}

// The declarer's twelve: s7 s8 s9 s10 c7 c8 c9 d7 d8 hJ hQ hK. The filter leaves only the hK hQ,
// which leaves the hJ alone, unsafe; as every pair leaves hearts unsafe, it stays first class.
TEST_F(OpenDefence, ASingleSuitUnsafeAfterEveryPairDowngradesNone) {
  const auto f = Misere("sJ sQ sK sA c10 cJ cQ cK cA d9", "d10 dJ dQ dK dA h7 h8 h9 h10 hA");
  f->DeclarerTwelve = f->OtherCards = f->Twelve();
  f->EnumerateMizDiscards();
  EXPECT_EQ(f->MizUnsafeSuits(Hand("hK hQ")), 1 << 3);
  EXPECT_EQ(f->PairCount, 1);  // the pairs the filter rejects are not searched
  ASSERT_EQ(f->FirstClassCount, 1);
  EXPECT_EQ(f->DiscardPairs[0], Hand("hK hQ"));
  EXPECT_LT(f->BestRisk, tOruMizWhOpen::Unlikely);
}

// The player leads the first trick. Pairs the filter rejects are no layouts at all: they neither
// join the searched layouts as a second class nor add to the cards' scores.
TEST_F(OpenDefence, MisereDiscardsTheFilterRejectsAreNotSearched) {
  struct {
    const char* Name;
    const char *Own, *Partner;
    int Pairs;
    const char* Chosen;
  } cases[] = {
      // Twelve: s8 c8 d7 d9 dJ dK dA h7 h8 h9 h10 hQ. Five diamonds and five hearts from the seven
      // are all low cards: only the s8 c8 is left. Its one layout scores every card alike, and the
      // order of the suits picks the c7; with the seven rejected layouts the hK would lead.
      {"one pair left", "c7 c9 c10 cJ cQ cK cA d8 dQ hK", "s7 s9 s10 sJ sQ sK sA d10 hJ hA", 1, "c7"},
      // Twelve: s7 s10 sJ sK c7 c9 cA d7 d9 d10 h8 h10. Five pairs pass; the five that put away a
      // low card (c9, d9, d10) do not. Scored with them as well, the cQ would lead.
      {"five pairs left", "s8 sQ cQ d8 dK h7 h9 hJ hK hA", "s9 sA c8 c10 cJ cK dJ dQ dA hQ", 5, "d8"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const auto f = Misere(c.Own, c.Partner);
    EXPECT_EQ(f->PlayMizWh(PackedTrick({})), Card(c.Chosen));
    const auto listed = Misere(c.Own, c.Partner);
    listed->DeclarerTwelve = listed->OtherCards = listed->Twelve();
    listed->EnumerateMizDiscards();
    EXPECT_EQ(listed->PairCount, c.Pairs);
    EXPECT_EQ(listed->FirstClassCount, c.Pairs);
  }
}

// Clubs: the declarer may hold the c7 and the c10, with two live cards between: value 1. Diamonds
// the d7 and the dJ: 2. Spades and hearts: 100.
TEST_F(OpenDefence, TheMisereChoiceOrdersTheSuitsByTheDeclarersGaps) {
  struct {
    const char* Name;
    int Position, Led;
    const char* Chosen;
  } cases[] = {
      {"discarding: the suit of highest value, from its ace", 2, 3, "sA"},
      {"on lead: the suit of lowest value, from its seven", 1, tOru00::NoLedSuit, "c8"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const auto f = Misere(Own, Partner);
    f->MyCards = f->Candidates = Hand("sA s9 cA c8 dK");
    f->OtherCards = Hand("c7 c10 d7 dJ");
    f->PartnerCards = ~(f->MyCards | f->OtherCards);
    f->TrickPosition = c.Position;
    f->LedSuit = c.Led;
    f->MizFinalChoice();
    EXPECT_EQ(f->ChosenCard, Card(c.Chosen));
  }
}

TEST_F(OpenDefence, MisereDefenceNeedsThePartnersWholeHand) {
  const tCardSet own = Hand(Own), partner = Hand(Partner), declarer = Hand("s10 sJ dQ dJ d10 d9 hJ hQ hK hA");
  const tCardSet widow = Hand("s9 cJ");
  struct {
    const char* Name;
    bool DeclarerOpen;
    tCardSet Partner;
    tCardSet Whole;
  } cases[] = {
      {"shown", false, partner, partner},
      {"left by the declarer's hand shown", true, partner & Hand("sK"), partner},
      {"unknown", false, partner & Hand("sK"), 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // Player 1 sits after the declarer: its partner is the next player.
    tOruDistributor position(Oru(1), c.DeclarerOpen, tDefenderSeat::fsAfterDeclarer, false, 0x14, widow,
                             declarer, c.Partner, own);
    EXPECT_EQ(position.PartnerWholeHand(), c.Whole);
    EXPECT_EQ(position.ChooseFragment(0xFFFFFFFF), c.Whole ? pfOpenWhist : pfHiddenHands);
  }
}

// Lets a misère without the widow open the auction.
class tAnyBidReferee : public mReferee::tReferee {
 public:
  using mReferee::tReferee::tReferee;
  bool IsBidAllowed(tBidCode code) override { return code == bcPass || code > Desk.Contract(); }
};

// Whole deals: every card the defences choose is taken.
class OpenDefenceDeal : public OpenDefence, public testing::WithParamInterface<int> {};

TEST_P(OpenDefenceDeal, PlaysOut) {
  const tBidCode contract = tBidCode(GetParam());
  D.ReplaceReferee(std::make_unique<tAnyBidReferee>(D));
  Deal(Hand("s7 s8 s9 c7 c8 c9 d7 d8 h7 h8"), Hand("s10 sJ sQ c10 cJ cQ d9 d10 h9 h10"),
       Hand("sK sA cK cA dJ dQ dK hJ hQ hK"));
  if (IsMisere(contract)) {
    Bids({contract, bcPass, bcPass});
    if (contract == bcMisere) DiscardTheWidowAndName(bcMisere);
  } else {
    Bids({bcPass, bcPass, contract});
    DiscardTheWidowAndName(contract);
    Bids({waWhist, waPass, waOpen});  // the lone whister plays both hands open
  }
  ASSERT_EQ(D.Stage, dsPlay);
  PlayOut(D);
}

INSTANTIATE_TEST_SUITE_P(Contracts, OpenDefenceDeal,
                         testing::Values(bcMisere, bcMisereBlind, bcSixSpades, 0x15));

}  // namespace
