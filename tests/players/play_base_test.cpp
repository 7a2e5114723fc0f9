#include <gtest/gtest.h>

#include <climits>

#include "oru_desk.h"
#include "players/Oru00.h"
#include "players/OruDistrib.h"

namespace {

iCard Card(const char* name) {
  return CardByName(name);
}

class PlayBase : public OruDesk {
 protected:
  void SetUp() override {
    OruDesk::SetUp();
    Deal(Hand("sA sK sQ sJ s10 s9 hA hK c7 d7"), Hand("s7 s8 c8 c9 c10 cJ d8 d9 d10 h7"),
         Hand("cQ cK cA dJ dQ dK dA h8 h9 h10"));
  }
  tOru00 Fragment() { return tOru00(Oru(1)); }
};

TEST_F(PlayBase, Beats) {
  tOru00 f = Fragment();
  f.Trump = 3;  // hearts
  f.LedSuit = 0;
  struct {
    const char *A, *B;
    bool Beats;
  } cases[] =
      {
          {"h7", "sA", true},  {"h7", "h8", false}, {"h8", "h7", true},  {"sQ", "sJ", true},
          {"sQ", "sK", false}, {"sQ", "cA", true},  {"sQ", "h7", false}, {"cA", "s7", false},
          {"cA", "c7", false},  // neither a trump nor of the led suit
      };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.A) + " over " + c.B);
    EXPECT_EQ(f.Beats(Card(c.A), Card(c.B)), c.Beats);
  }
  f.Trump = NoTrump;
  EXPECT_TRUE(f.Beats(Card("s7"), Card("hA")));
  EXPECT_FALSE(f.Beats(Card("hA"), Card("s7")));
}

TEST_F(PlayBase, NeedsChoice) {
  struct {
    const char* Name;
    const char* Mine;
    const char* Blockers;
    int Led;
    bool Needs;
    const char* Chosen;  // when no choice is needed
  } cases[] = {
      {"one run", "s9 sJ", "s8 sQ", tOru00::NoLedSuit, false, "sJ"},
      {"played cards do not separate", "s7 s9", "", tOru00::NoLedSuit, false, "s9"},
      {"a blocker between", "s7 s9 sJ", "s10", tOru00::NoLedSuit, true, nullptr},
      {"two suits on lead", "s7 h7", "", tOru00::NoLedSuit, true, nullptr},
      {"two suits, following with a run", "s7 s8 h7", "sA", 0, false, "s8"},
      {"two suits, void in the led one", "s7 h7", "", 1, true, nullptr},
      {"a single card", "dA", "", 2, false, "dA"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    tOru00 f = Fragment();
    f.MyCards = Hand(c.Mine);
    f.Blockers = Hand(c.Blockers);
    f.LedSuit = c.Led;
    EXPECT_EQ(f.NeedsChoice(), c.Needs);
    if (!c.Needs) {
      EXPECT_EQ(f.ChosenCard, Card(c.Chosen));
    }
  }
}

TEST_F(PlayBase, PickEquivalentStaysInTheRunOfTheChosenCard) {
  tOru00 f = Fragment();
  f.MyCards = Hand("s7 s8 s10 sJ sK");
  f.Blockers = Hand("s9 sQ");  // the runs: s7 s8 / s10 sJ / sK
  f.ChosenCard = Card("sJ");
  f.TakeLowest = true;
  EXPECT_EQ(f.PickEquivalent(), Card("s10"));
  f.TakeLowest = false;
  f.TakeHighest = true;
  f.ChosenCard = Card("s7");
  EXPECT_EQ(f.PickEquivalent(), Card("s8"));
  f.TakeHighest = false;
  f.KeepChoice = true;
  f.ChosenCard = Card("sJ");
  EXPECT_EQ(f.PickEquivalent(), Card("sJ"));  // though s10 is its equal
  f.KeepChoice = false;
  for (std::uint32_t seed = 1; seed <= 50; ++seed) {
    D.PlayRandomizer.Seed = seed;
    const iCard card = f.PickEquivalent();
    EXPECT_TRUE(card == Card("s10") || card == Card("sJ")) << CardName(card);
  }
}

TEST_F(PlayBase, InAllPassARunAboveAnOwnPlayedCardIsPlayedFromBelow) {
  Bids({bcPass, bcPass, bcPass});
  ASSERT_EQ(D.Contract(), bcPass);
  tOru00 f = Fragment();
  f.PlayHand = Hand("s7 s8 s9 sJ");
  f.MyCards = Hand("s8 s9 sJ");  // the seven was played
  f.Blockers = Hand("s10");
  f.ChosenCard = Card("s9");
  for (std::uint32_t seed = 1; seed <= 20; ++seed) {
    D.PlayRandomizer.Seed = seed;
    EXPECT_EQ(f.PickEquivalent(), Card("s8"));
  }
}

TEST_F(PlayBase, BestScoredTiesGoToTheFirstVisited) {
  tOru00 f = Fragment();
  f.Candidates = Hand("s9 c9 d9");
  f.CardScores[Card("s9")] = 5;
  f.CardScores[Card("c9")] = 7;
  f.CardScores[Card("d9")] = 7;
  f.BestScoredUp(0);
  EXPECT_EQ(f.ChosenCard, Card("c9"));
  f.BestScoredUp(Card("d7"));
  EXPECT_EQ(f.ChosenCard, Card("d9"));
  f.BestScoredDown(31);
  EXPECT_EQ(f.ChosenCard, Card("d9"));
  f.BestScoredDown(Card("c10"));
  EXPECT_EQ(f.ChosenCard, Card("c9"));
  // Every candidate at the lowest score: the earlier choice stays.
  for (iCard card : {Card("s9"), Card("c9"), Card("d9")}) f.CardScores[card] = INT_MIN + 1;
  f.ChosenCard = Card("hA");
  f.BestScoredUp(0);
  EXPECT_EQ(f.ChosenCard, Card("hA"));
  f.BestScoredDown(31);
  EXPECT_EQ(f.ChosenCard, Card("hA"));
}

TEST_F(PlayBase, EnoughSamplesByCardsLeftLevelAndNodes) {
  tOru00 f = Fragment();
  struct {
    int Level, CardsLeft, Samples;
    std::uint64_t Nodes;
    bool Enough;
  } cases[] = {
      {0, 10, 1, 0, false},
      {0, 10, 2, 0, true},
      {4, 2, 159, 0, false},
      {4, 2, 160, 0, true},
      {3, 5, 47, 0, false},
      {3, 5, 48, 0, true},
      {2, 7, 0, 100000, false},
      {2, 7, 0, 100001, true},
      {4, 10, 0, 400001, true},
      {4, 1, 0, 0, true},  // one card: nothing to sample, and no row of the table
                           // read
      {4, 0, 0, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.Level << ", " << c.CardsLeft << " cards, " << c.Samples
                                    << " samples, " << c.Nodes << " nodes");
    f.Level = c.Level;
    f.CardsLeft = c.CardsLeft;
    f.SampleCount = c.Samples;
    EXPECT_EQ(f.EnoughSamples(c.Nodes), c.Enough);
  }
}

// Sochi, worked by hand: a pool point and a mountain point are 10 whists each, and a result is
// counted against the mean of the three. A misère made (10 in the pool) is 66.67 whists, each trick
// taken 10 on the mountain; an all-pass of 0, 0 and 10 tricks gives the two clean seats a pool point
// each and the third 10 on the mountain: 36.67 whists to each of the first two.
TEST_F(PlayBase, PricesInThirdsForTheTrickCountsStillPossible) {
  tOru00 f = Fragment();
  f.TricksTaken = {1, 0, 0};
  f.CardsLeft = 3;
  f.PriceMisere();
  EXPECT_EQ(f.MiserePrices[0], 0);  // no longer possible: not filled
  EXPECT_EQ(f.MiserePrices[1], -200);
  EXPECT_EQ(f.MiserePrices[4], -800);
  EXPECT_EQ(f.MiserePrices[5], 0);
  f.TricksTaken = {0, 0, 0};
  f.PriceMisere();
  EXPECT_EQ(f.MiserePrices[0], 200);
  f.PriceRaspas();
  EXPECT_EQ(f.RaspasPrices[0][0], 110);
  EXPECT_EQ(f.RaspasPrices[4][0], 0);  // seat 0 cannot take four of the three tricks left
  f.PriceGusPas();
  EXPECT_EQ(f.GusPasPrices[0], 37);  // whole points
  // A contract is priced as the no-trump game of its level.
  f.PriceContract(bcSixSpades);
  const auto sixSpades = f.ContractPrices;
  f.PriceContract(0x15);
  EXPECT_EQ(f.ContractPrices, sixSpades);
  f.PriceContract(0x21);
  EXPECT_NE(f.ContractPrices, sixSpades);
  EXPECT_EQ(f.ContractPrices[4], 0);
}

TEST_F(PlayBase, TheFragmentByContractSeatAndWhatIsSeen) {
  constexpr auto Declarer = tDefenderSeat::fsDeclarer, Defender = tDefenderSeat::fsAfterDeclarer;
  const tCardSet own = Hand("sA sK sQ sJ s10 s9 hA hK c7 d7"), next = Hand("s7 s8 c8 c9 c10 cJ d8 d9 d10 h7"),
                 prev = Hand("cQ cK cA dJ dQ dK dA h8 h9 h10"), partOfPrev = Hand("cQ cK");
  const tPackedTrick empty = 0xFFFFFFFF, led = (empty & ~0xFF00u) | tPackedTrick(CardByName("cQ")) << 8;
  struct {
    const char* Name;
    tBidCode Contract;
    tDefenderSeat Seat;
    bool AllClosed, DeclarerOpen, FirstTurnDown;
    tCardSet Prev;
    int Tricks;
    tPackedTrick Current;
    tPlayFragment Fragment;
  } cases[] = {
      {"all-pass", bcPass, Declarer, true, false, false, prev, 0, empty, pfAllPass},
      {"misère declarer", bcMisere, Declarer, false, true, false, prev, 0, empty, pfOpenDeclarer},
      {"misère without the widow, declarer", bcMisereBlind, Declarer, false, true, false, prev, 0, empty,
       pfOpenDeclarer},
      {"misère defender", bcMisere, Defender, false, true, false, prev, 0, empty, pfMisereDefence},
      {"misère without the widow, defender", bcMisereBlind, Defender, false, true, false, prev, 0, empty,
       pfMisereDefence},
      {"closed hands", bcSixSpades, Declarer, true, false, false, prev, 0, empty, pfHiddenHands},
      {"closed hands, defender", bcSixSpades, Defender, true, false, false, prev, 0, empty, pfHiddenHands},
      {"open whist, defender", bcSixSpades, Defender, false, false, false, prev, 0, empty, pfOpenWhist},
      {"open whist, declarer", bcSixSpades, Declarer, false, false, false, prev, 0, empty, pfOpenDeclarer},
      {"the first lead face down", bcSixSpades, Declarer, false, false, true, prev, 0, empty, pfHiddenHands},
      {"face down, a card led", bcSixSpades, Declarer, false, false, true, prev, 0, led, pfOpenDeclarer},
      {"face down, a trick played", bcSixSpades, Declarer, false, false, true, prev, 1, empty,
       pfOpenDeclarer},
      {"the declarer shown, the defenders not", bcSixSpades, Declarer, false, true, false, partOfPrev, 0,
       empty, pfHiddenHands},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    D.FirstTurnDown = c.FirstTurnDown;
    tOruDistributor position(Oru(1), c.DeclarerOpen, c.Seat, c.AllClosed, c.Contract, 0, c.Prev, next, own);
    for (int t = 0; t < c.Tricks; ++t) position.AddTrick(0xFFFFFFFF);
    EXPECT_EQ(position.ChooseFragment(c.Current), c.Fragment);
  }
  D.SetGusarik(true);
  tOruDistributor gusarik(Oru(2), false, Defender, true, bcPass, 0, prev, next, own);
  EXPECT_EQ(gusarik.ChooseFragment(empty), pfGusarikAllPass);
}

// What a player knows of the cards out of play: the declarer its own discard; a defender, once the
// declarer's hand lies open, the widow cards that are not in it, and that he holds no other card.
TEST_F(PlayBase, TheCardsOutOfPlayAsThePlayerKnowsThem) {
  Bids({bcSixSpades, bcPass, bcPass});
  const tCardSet widow = D.Recorder->WidowSet();
  ASSERT_EQ(D.Stage, dsDiscard);
  D.Declarer().Place->TakeCards(widow);
  const tCardSet discard = CardBit(HighestCard(widow)) | Hand("c7");
  ASSERT_TRUE(D.ApplyDiscard(discard));
  Bids({bcSixSpades});
  const tCardSet kept = (Oru(1).CardSet | widow) & ~discard, partner = Oru(2).CardSet;
  tOruDistributor declarer(Oru(1), false, tDefenderSeat::fsDeclarer, true, bcSixSpades, widow, 0, 0, kept);
  EXPECT_EQ(declarer.GoneCards, discard);
  EXPECT_EQ(declarer.KnownOut, 0u);  // its hand is not open
  // Player 3 sits before the declarer: its next hand is the declarer's, its previous its partner's.
  tOruDistributor open(Oru(3), true, tDefenderSeat::fsBeforeDeclarer, false, bcSixSpades, widow, partner,
                       kept, Oru(3).CardSet);
  EXPECT_EQ(open.PartnerHand, partner);
  EXPECT_EQ(open.GoneCards, CardBit(HighestCard(widow)));
  EXPECT_EQ(open.KnownOut, open.GoneCards);
  EXPECT_EQ(open.KnownWithPartner, partner | discard);  // all it does not see in the declarer's hand
  tOruDistributor closed(Oru(3), false, tDefenderSeat::fsBeforeDeclarer, true, bcSixSpades, widow, partner, 0,
                         Oru(3).CardSet);
  EXPECT_EQ(closed.GoneCards | closed.KnownOut | closed.KnownWithPartner, 0u);
}

}  // namespace
