#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "engine/mRaspas.h"
#include "oru_desk.h"
#include "players/OruGuspas.h"
#include "players/OruPas.h"

namespace {

iCard Card(const char* name) {
  return CardByName(name);
}

// Deals a random deal, the same for the same index.
class PasDesk : public OruDesk {
 protected:
  void DealNumbered(int index) {
    const auto hands = tCustomRandomizer().DealByNumber(tDealNumber(index * 7919 + 11) * 5 + index % 5);
    Deal(hands[0], hands[1], hands[2]);
  }
};

class AllPassPlay : public PasDesk {
 protected:
  std::unique_ptr<tOruPas> Pas() { return std::make_unique<tOruPas>(Oru(1)); }
  // Deals the hands of players 1, 2, 3 (the widow the rest), and all three pass.
  void AllPassDeal(tCardSet first, tCardSet second, tCardSet third) {
    Deal(first, second, third);
    Bids({16, 16, 16});
    ASSERT_EQ(D.Stage, dsPlay);
  }
};

// The rules of the first two tricks with the widow face up, one position each: the player's
// spades, the unseen spades, the spades excluded from the next (1) or the previous player (2), the
// table, and the card the rule answers. Spades not named are gone.
struct tEarlyCase {
  const char* Rule;
  const char* Mine;
  const char* Unseen;
  const char* Excl1;
  const char* Excl2;
  const char* First;
  const char* Second;
  const char* Expected;
};

TEST_F(AllPassPlay, EarlyRulesOnePositionEach) {
  const tEarlyCase cases[] = {
      {"first: one unseen card, the lowest", "s9 sJ", "s8", "", "", "", "", "s9"},
      {"first: two live cards below the second lowest", "s8 s10", "s7 sQ", "", "", "", "", "s10"},
      {"first: three live below, two unseen, nobody void", "s8 sJ", "s7 s9", "", "", "", "", "s8"},
      {"first: three live below, a void", "s8 sJ", "s7 s9", "s7 s9", "", "", "", "sJ"},
      {"first: otherwise the second lowest from the bottom", "s7 sJ", "s8 s9 s10 sQ", "", "", "", "", "sJ"},
      {"first: otherwise the lowest above a live card", "s8 sQ", "s7 s9 s10 sJ", "", "", "", "", "s8"},
      {"first: second seat under a card of another suit", "s8 sQ", "s7 s9 s10 sJ", "", "", "c7", "", "s8"},
      {"second: under a card above the second lowest", "s7 s9", "s8 sJ", "", "", "s10", "", "s9"},
      {"second: below the lowest, the next player void", "s9 sJ", "s8 s10", "s8 s10", "", "s7", "", "sJ"},
      {"second: below the lowest, a live card under it", "s9 sJ", "s8 s10", "", "", "s7", "", "s9"},
      {"second: below the lowest, the second lowest", "s8 sJ", "s9 s10 sQ", "", "", "s7", "", "sJ"},
      {"second: below the lowest, else the lowest", "s8 s10", "s9 sJ", "", "", "s7", "", "s8"},
      {"second: between, a live card under the lowest", "s8 sJ", "s7 s10", "", "", "s9", "", "s8"},
      {"second: between, the next player void", "s7 sJ", "s10 sQ", "s10 sQ", "", "s9", "", "sJ"},
      {"second: between, two live below the second lowest", "s7 sJ", "s10 sQ", "", "", "s9", "", "s7"},
      {"second: between, else the second lowest", "s7 sK", "s10 sJ sQ", "", "", "s9", "", "sK"},
      {"third: under a card above the second lowest", "s7 s9", "s10 sQ", "", "", "sJ", "s8", "s9"},
      {"third: below the lowest, the highest", "s9 sJ", "s10 sQ", "", "", "s7", "s8", "sJ"},
      {"third: between, nothing unseen", "s8 sJ", "", "", "", "s9", "s7", "s8"},
      {"third: between, one unseen", "s8 sJ", "s10", "", "", "s9", "s7", "sJ"},
      {"third: between, two unseen, the previous player holds some", "s8 sJ", "s10 sQ", "", "", "s9", "s7",
       "s8"},
      {"third: between, two unseen, the previous player void", "s8 sJ", "s10 sQ", "", "s10 sQ", "s9", "s7",
       "sJ"},
  };
  for (const tEarlyCase& c : cases) {
    SCOPED_TRACE(c.Rule);
    auto f = Pas();
    // Some hearts and diamonds, so that the hand is not all spades.
    f->MyCards = Hand(c.Mine) | Hand("h7 d8");
    f->OtherCards = Hand(c.Unseen) | Hand("hA dA cA");
    f->Excl1 = Hand(c.Excl1);
    f->Excl2 = Hand(c.Excl2);
    f->LedSuit = 0;
    f->FirstCard = *c.First ? Card(c.First) : NoCard;
    f->SecondCard = *c.Second ? Card(c.Second) : NoCard;
    f->TrickPosition = 1 + (f->FirstCard != NoCard) + (f->SecondCard != NoCard);
    f->PlayPasEarly();
    EXPECT_EQ(CardName(f->ChosenCard), c.Expected);
  }
}

// Void in the widow card's suit in the first trick: the discard is the holding table's, the top
// of the suit it throws first, whatever a search would say.
TEST_F(AllPassPlay, VoidUnderTheFirstWidowCardDiscardsByTheHoldingTable) {
  D.FaceUpWidow = true;
  AllPassDeal(Hand("sA c7 c8 c9 d7 d8 d9 d10 dJ dQ"), Hand("s7 s8 s9 s10 sJ sQ sK cJ cQ cK"),
              Hand("cA c10 dK dA h7 h8 h9 h10 hJ hQ"));  // the widow: hK hA
  auto f = Pas();
  f->Setup(Oru(1).CardSet, true);
  tCardSet claim = 0;
  const iCard card = f->PlayPas(D.CurrentTrick(), claim);
  ASSERT_EQ(f->LedSuit, 3);  // a heart turned up
  EXPECT_EQ(f->SampleCount, 0);
  EXPECT_EQ(card, Card("sA"));
}

// With the widow down the search runs from the first trick; every layout it deals leaves two of
// the unseen cards out of play, and respects the exclusions.
TEST_F(AllPassPlay, LayoutsKeepTheHandSizesAndTheExclusions) {
  std::mt19937 random(17);
  const tCardSet mine = Hand("s7 s9 c8 cJ d7 dQ h8 h9 hK hA");
  int dealt = 0, refused = 0;
  for (int round = 0; round < 400; ++round) {
    auto f = Pas();
    f->OutOfPlayCount = 2;
    f->MyCards = mine;
    f->OtherCards = ~mine;
    f->CardsLeft = 10;
    f->TrickPosition = 1;
    D.PlayRandomizer.Seed = random();
    // Random exclusions, now and then more than a layout can bear.
    const tCardSet e1 = ~mine & random() & random() & (round % 2 ? random() : ~0u);
    const tCardSet e2 = ~mine & random() & random() & ~(round % 3 ? e1 : 0);
    if (!f->DealPasCards(e1, e2)) {
      ++refused;
      continue;
    }
    ++dealt;
    ASSERT_EQ(CardCount(f->SampleHand1), 10);
    ASSERT_EQ(CardCount(f->SampleHand2), 10);
    ASSERT_EQ(f->SampleHand1 & (f->SampleHand2 | mine), 0u);
    ASSERT_EQ(f->SampleHand2 & mine, 0u);
    ASSERT_EQ(f->SampleHand1 & e1, 0u);
    ASSERT_EQ(f->SampleHand2 & e2, 0u);
  }
  EXPECT_GT(dealt, 100);
  EXPECT_GT(refused, 10);
}

// A second-seat layout holds the previous player's card on the table, and the next player's hand
// is one card fuller.
TEST_F(AllPassPlay, LayoutsHoldTheCardsOnTheTable) {
  auto f = Pas();
  f->OutOfPlayCount = 0;
  f->MyCards = Hand("s7 s9 c8 cJ d7 dQ h8 h9");
  f->OtherCards = Hand("s8 s10 sJ sQ c7 c9 c10 cQ d8 d9 d10 dJ h7 h10 hJ");
  f->CardsLeft = 8;
  f->TrickPosition = 2;
  f->FirstCard = Card("sK");
  ASSERT_TRUE(f->DealPasCards(0, 0));
  EXPECT_TRUE(f->SampleHand2 & CardBit(Card("sK")));
  EXPECT_EQ(CardCount(f->SampleHand1), 8);
  EXPECT_EQ(CardCount(f->SampleHand2), 8);
  // Sixteen cards excluded from the next player cannot all go to the previous one.
  EXPECT_FALSE(f->DealPasCards(f->OtherCards, 0));
}

// The reading of the tricks: what each seat is known or presumed not to hold.
TEST_F(AllPassPlay, ReadingTheTricks) {
  // Ducking: the previous player leads the sJ, the player plays the s9, the next player the s7
  // while the s10 was unseen: with the s8 in the player's hand the next player holds no s10.
  {
    auto f = Pas();
    f->PlayHand = Hand("s8 s9 c7 c8 c9 d7 d8 d9 h7 h8");
    f->MyCards = f->PlayHand;
    f->OtherCards = ~f->PlayHand;
    f->OutOfPlayCount = 2;
    f->ReadPasTrick(PackedTrick({"sJ", "s9", "s7"}), 3, 9, 9);
    EXPECT_EQ(f->SoftExcl[1], Hand("s10"));  // the next player, who ducked last
    EXPECT_EQ(f->HardExcl[1] | f->HardExcl[2], 0u);
    EXPECT_EQ(f->TricksTaken[2], 1);  // the previous player won
  }
  // Discarding: the player leads the s8, the next player throws the h9: no spades at all, and as
  // the player holds the h10, no heart above it. The previous player wins with the s10 under the
  // player's sQ: forced to win, it would have played the sK or the sA.
  {
    auto f = Pas();
    f->PlayHand = Hand("s8 sQ c7 c8 c9 d7 d8 d9 h10 h8");
    f->MyCards = f->PlayHand;
    f->OtherCards = ~f->PlayHand;
    f->OutOfPlayCount = 2;
    f->ReadPasTrick(PackedTrick({"s8", "h9", "s10"}), 3, 9, 9);
    EXPECT_EQ(f->HardExcl[1], Hand("s7 s9 sJ sK sA"));
    EXPECT_EQ(f->SoftExcl[1], Hand("hJ hQ hK hA"));
    EXPECT_EQ(f->SoftExcl[2], Hand("sK sA"));
    EXPECT_EQ(f->TricksTaken[2], 1);
  }
}

// A lead of a suit that neither sampled hand holds counts every remaining trick for the player,
// with no search; the other cards are searched.
TEST_F(AllPassPlay, ALeadNobodyCanFollowTakesTheRest) {
  auto f = Pas();
  f->OutOfPlayCount = 0;
  f->MyCards = Hand("sA h7");
  f->OtherCards = Hand("h8 h9 c7 c8");
  f->CardsLeft = 2;
  f->TricksTaken = {3, 2, 3};
  f->TrickPosition = 1;
  f->Candidates = f->MyCards;
  f->PriceRaspas();
  tRaspasLook look;
  f->PasSampleOnce(look, false);
  ASSERT_EQ(f->SampleCount, 1);
  EXPECT_EQ(f->CardScores[Card("sA")], f->RaspasPrices[5][2]);
  EXPECT_LT(f->CardScores[Card("sA")], f->CardScores[Card("h7")]);
}

class GusarikPassPlay : public PasDesk {
 protected:
  std::unique_ptr<tOruGusPas> Gus(tPlayerNumber number) { return std::make_unique<tOruGusPas>(Oru(number)); }
};

// The opponent's card of a two-card trick may lie in the second or the third byte, after the
// seat that does not play: either reads alike.
TEST_F(GusarikPassPlay, TheSecondCardReadsAlikeFromEitherByte) {
  const tCardSet hand = Hand("s8 sQ cJ c8 c9 d7 d8 d9 h10 h8");
  const tPackedTrick tricks[][2] = {
      {PackedTrick({"s8", "sJ"}), PackedTrick({"s8", "", "sJ"})},  // won, under the player's sQ
      {PackedTrick({"cJ", "c7"}), PackedTrick({"cJ", "", "c7"})},  // ducked with the c8 in the player's hand
      {PackedTrick({"d7", "h9"}), PackedTrick({"d7", "", "h9"})},  // discarded under the player's h10
  };
  for (const auto& pair : tricks) {
    auto a = Gus(2), b = Gus(2);
    for (auto* f : {a.get(), b.get()}) {
      f->PlayHand = hand;
      f->MyCards = hand;
      f->OtherCards = ~hand;
    }
    a->ReadGusTrick(pair[0], 2);
    b->ReadGusTrick(pair[1], 2);
    EXPECT_EQ(a->HardExcl, b->HardExcl);
    EXPECT_EQ(a->SoftExcl, b->SoftExcl);
    EXPECT_EQ(a->TricksTaken, b->TricksTaken);
    EXPECT_EQ(a->OtherCards, b->OtherCards);
    EXPECT_NE(a->SoftExcl[1], 0u);
  }
}

// Leading a suit the opponent cannot hold takes every remaining trick, without a search.
TEST_F(GusarikPassPlay, ALeadTheOpponentCannotFollowTakesTheRest) {
  auto f = Gus(2);
  f->MyCards = Hand("sA h7 h9");
  f->OtherCards = Hand("h8 h10 c7 sK sQ");  // the opponent holds the hearts and the club
  f->HardExcl[1] = f->Excl1 = SuitMask[0];
  f->CardsLeft = 3;
  f->TricksTaken = {4, 3, 0};
  f->TrickPosition = 1;
  f->Candidates = f->MyCards;
  f->PriceGusPas();
  tGusPasLook look;
  f->GusSampleOnce(look, false);
  ASSERT_EQ(f->SampleCount, 1);
  EXPECT_EQ(f->CardScores[Card("sA")], f->GusPasPrices[7]);
  EXPECT_LT(f->CardScores[Card("sA")], f->CardScores[Card("h7")]);
}

// Whole deals of the two lower levels, in both games, with the widow face up or down: every card is legal.
TEST_F(AllPassPlay, WholeDealsPlayLegally) {
  for (bool gusarik : {false, true})
    for (bool faceUp : {false, true})
      for (int deal = 0; deal < 2; ++deal) {
        SCOPED_TRACE(testing::Message()
                     << (gusarik ? "Гусарик, " : "") << (faceUp ? "face up " : "down ") << deal);
        if (deal == 0)
          SeatAll<tOru1>();
        else
          SeatAll<tOru2>();
        D.SetGusarik(gusarik);
        D.NewGame();
        D.FaceUpWidow = faceUp;
        DealNumbered(deal);
        while (D.Stage == dsAuction) Bids({16});
        ASSERT_EQ(D.Stage, dsPlay);
        ASSERT_EQ(D.Contract(), bcPass);
        PlayOut(D);
      }
}

// The tie-break: 100 samples on the hard facts alone, each tied card that scores best there gains a
// point; the samples stop at the node budget.
TEST_F(AllPassPlay, ResamplingTiesWithinTheNodeBudget) {
  auto f = Pas();
  f->Candidates = Hand("s7 s9 hA");
  f->CardScores[Card("s7")] = f->CardScores[Card("s9")] = 5;
  f->CardScores[Card("hA")] = 2;
  f->SampleCount = 12;
  tRaspasLook look;
  int calls = 0;
  f->ResampleTies(look, look.NodeCount() + f->LevelBudget(), [&] {
    ++calls;
    ++f->SampleCount;
    f->CardScores[Card("s9")] += 2;
    f->CardScores[Card("s7")] += 1;
    return true;
  });
  EXPECT_EQ(calls, 100);
  EXPECT_EQ(f->SampleCount, 12);
  EXPECT_EQ(f->CardScores[Card("s7")], 5);
  EXPECT_EQ(f->CardScores[Card("s9")], 6);
  EXPECT_EQ(f->CardScores[Card("hA")], 2);

  // Each sample a whole ten-card search: the lowest level's budget stops them early.
  look.SetDeal(Hand("s7 s9 s10 c7 cJ cA d8 dQ h9 hK"), Hand("s8 sJ sK c8 c10 cK d7 d10 dA h7"),
               Hand("sQ sA c9 cQ d9 dJ dK h8 h10 hJ"), NoTrump);
  f->Level = 0;
  f->CardScores[Card("s7")] = f->CardScores[Card("s9")];
  calls = 0;
  f->ResampleTies(look, look.NodeCount() + f->LevelBudget(), [&] {
    ++calls;
    look.Reset();
    look.Evaluate(0, 0, look.Hand(0), look.CardsInPlay());
    return true;
  });
  EXPECT_GE(calls, 1);
  EXPECT_LT(calls, 100);
}

// Only presumptions give ties a second opinion; the all-pass of three waits for the last five
// cards, that of "Гусарик" does not.
TEST_F(GusarikPassPlay, TiesAreResampledAlsoEarlyInTheDeal) {
  const struct {
    int CardsLeft;
    bool Soft;
    bool Pas, Gus;
  } cases[] = {
      {10, true, false, true}, {6, true, false, true}, {5, true, true, true}, {3, false, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.CardsLeft
                                    << (c.Soft ? " cards, presumptions" : " cards, facts only"));
    tOruPas pas(Oru(2));
    tOruGusPas gus(Oru(2));
    pas.CardsLeft = gus.CardsLeft = c.CardsLeft;
    pas.HardExcl[1] = gus.HardExcl[1] = pas.Excl1 = gus.Excl1 = SuitMask[1];
    if (c.Soft) pas.Excl2 = gus.Excl1 = SuitMask[1] | CardBit(Card("hA"));
    EXPECT_EQ(pas.TiesResampled(), c.Pas);
    EXPECT_EQ(gus.TiesResampled(), c.Gus);
  }
}

}  // namespace
