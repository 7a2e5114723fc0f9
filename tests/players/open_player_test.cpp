#include <gtest/gtest.h>

#include "oru_desk.h"
#include "players/OruOpen.h"

namespace {

iCard Card(const char* name) {
  return CardByName(name);
}

class OpenPlayer : public OruDesk {
 protected:
  std::unique_ptr<tOruOpenPlayer> Fragment(tCardSet own, tCardSet next, tBidCode contract, tCardSet prev) {
    auto f = std::make_unique<tOruOpenPlayer>(Oru(1));
    f->Setup(own, next, contract, prev);
    return f;
  }
};

// Six no trump; the declarer second on the leader's sA, with s7 and s9 around the next player's s8.
// Both lose the trick and the spades after it: the lower goes.
TEST_F(OpenPlayer, ADeclarerWhoseCardDoesNotWinPlaysTheLowestOfItsScore) {
  const auto f = Fragment(Hand("s7 s9 hA hK hQ hJ dA dK dQ dJ"), Hand("s8 cQ cK cA d7 d8 d9 d10 h7 h8"), 0x15,
                          Hand("sA sK sQ sJ s10 c7 c8 c9 c10 cJ"));
  EXPECT_EQ(f->PlayOpen(Trick({"sA"})), Card("s7"));
  EXPECT_EQ(f->Trump, NoTrump);
  EXPECT_EQ(f->CardScores[Card("s7")], f->CardScores[Card("s9")]);
}

// Misère, the declarer second on the s10 with s7 and s9 and nothing that can take a trick; the next
// player still holds the s8. Both spades stay under: the one just below the s10 goes, the s7 kept.
// Misère without the widow plays the same, with no trump and a misère search.
TEST_F(OpenPlayer, TheMisereDeclarerPlaysJustBelowTheCardAhead) {
  for (tBidCode contract : {bcMisere, bcMisereBlind}) {
    SCOPED_TRACE(int(contract));
    const auto f = Fragment(Hand("s7 s9 c7 c8 c9 d7 d8 d9 h7 h8"), Hand("s8 sA cJ cQ cK cA dJ dQ dK dA"),
                            contract, Hand("s10 sJ sQ sK c10 d10 h9 h10 hJ hQ"));
    EXPECT_EQ(f->PlayOpen(Trick({"s10"})), Card("s9"));
    EXPECT_EQ(f->Trump, NoTrump);
    EXPECT_EQ(f->CardScores[Card("s9")], 0);  // no trick: a misère search, counted negatively
  }
}

TEST_F(OpenPlayer, UnderACardWithNothingBelowTheChoiceWrapsToTheTop) {
  const auto f = Fragment(0, 0, bcMisere, 0);
  f->Candidates = Hand("sJ sQ hJ");
  f->CardScores[Card("sJ")] = -1;
  f->CardScores[Card("sQ")] = -1;
  f->CardScores[Card("hJ")] = -2;
  f->MisereUnderChoice(Card("s10"));
  EXPECT_EQ(f->ChosenCard, Card("sQ"));  // from the top down, the first of the best
  f->MisereUnderChoice(Card("sK"));
  EXPECT_EQ(f->ChosenCard, Card("sQ"));
}

// The opening lead of a misère before the defenders' cards are shown: every card of the hand is
// safe (the s7 and the sA lie in the discard), so all score alike, and the lowest rank is chosen:
// the c7, not the s8 of lower code; its equals c8 and c9 may stand in for it.
TEST_F(OpenPlayer, TheMisereOpeningLeadPrefersTheLowestRank) {
  SeatAll<tOru1>();  // the fewest samples
  D.NewGame();
  Deal(Hand("s8 c7 c8 c9 d7 d8 d9 h7 h8 h9"), Hand("s9 s10 sJ sQ sK c10 cJ cQ cK cA"),
       Hand("d10 dJ dQ dK dA h10 hJ hQ hK hA"));
  const tCardSet own = Oru(1).CardSet, gone = Hand("s7 sA");
  const auto f = Fragment(own, ~(own | gone), bcMisere, 0);
  const iCard card = f->PlayOpen(Trick({}));
  EXPECT_EQ(f->ChosenCard, Card("c7"));
  EXPECT_TRUE(Hand("c7 c8 c9") & CardBit(card)) << CardName(card);
  EXPECT_EQ(f->SampleCount, 2);
  EXPECT_EQ(f->CardScores[Card("c7")], f->CardScores[Card("s8")]);
  EXPECT_EQ(CardCount(f->SampleHand1), 10);
  EXPECT_EQ(f->SampleHand1 | f->SampleHand2, ~(own | gone));
}

}  // namespace
