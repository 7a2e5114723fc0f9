/*
 * Seats three computer players of the tested kind at a desk and checks their bids, discards,
 * whists, cards and claims, first on deals whose outcome is plain and then against an exact
 * search. A test lays out a deal with NewDeal, drives the desk with Bids to the stage it needs,
 * and then asks one player for an answer. The asserts on D.Stage guard that order, because an
 * answer asked for at another stage would test something else. LookNodesAllocated, read before and
 * after a call, shows whether a search was made.
 */
#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "engine/mLook.h"
#include "engine/mRaspas.h"
#include "engine/mUnpas.h"
#include "oru_desk.h"
#include "players/mXRay.h"

namespace {

class XRay : public OruDesk {
 protected:
  void SetUp() override {
    OruDesk::SetUp();
    SeatAll<txRay>();
    D.NewGame();
    // Player numbers start at 1, so entry 0 only fills its place. The forecast line quotes these
    // names, as in "Восток: 10".
    const char* idents[] = {"", "Восток", "Юг", "Запад"};
    for (tPlayerNumber n = 1; n <= 3; ++n) D.Player(n).Ident = idents[n];
  }
  // A cast to a reference throws std::bad_cast when another kind of player sits there, so a wrong
  // seating cannot pass unnoticed.
  tXRayPlayer& Ray(tPlayerNumber number) { return dynamic_cast<tXRayPlayer&>(D.Player(number)); }
  // Goes back to the deal stage and empties the record first, so that one test can lay out several
  // deals in a loop.
  void NewDeal(tCardSet first, tCardSet second, tCardSet third) {
    D.SetStage(dsDeal);
    D.Recorder->Clear();
    Deal(first, second, third);
  }
  // Plays the cards at random, seeded, until count cards are down.
  void PlayRandomly(int count, std::mt19937& random) {
    // Ends early if the play is over before count cards are down. The remainder runs from 0 to
    // CardCount - 1: with three legal cards it picks 0, 1 or 2. A failed ASSERT_TRUE leaves this
    // helper, not the test that called it.
    for (int i = 0; i < count && D.Stage == dsPlay; ++i) {
      const tCardSet legal = D.PointPlayer().LegalCards();
      ASSERT_TRUE(PlayNamed(D, CardName(NthLowestCard(legal, int(random() % CardCount(legal)))).c_str()));
    }
  }
};

// The lowest cards of all four suits: whatever an opponent leads, this hand can stay below it.
const tCardSet SureMisere = Hand("s7 s8 s9 c7 c8 c9 d7 d8 h7 h8");
// Dealt with Low and Middle, this leaves h10 and hJ for the widow. With spades as trumps it takes
// all ten tricks: five spades, hA hK hQ, dA and cA, against s7 s8 s9 as the trumps outside.
const tCardSet Tops = Hand("sA sK sQ sJ s10 hA hK hQ dA cA");
const tCardSet Low = Hand("h7 h8 h9 c7 c8 c9 c10 d7 d8 d9");
const tCardSet Middle = Hand("cJ cQ cK s7 s8 s9 d10 dJ dQ dK");

TEST_F(XRay, BidsAMisereThatMakesBeforeAnyContract) {
  NewDeal(SureMisere, Hand("sA sK sQ sJ s10 cA cK cQ cJ c10"), Hand("dA dK dQ dJ d10 hA hK hQ hJ h10"));
  EXPECT_EQ(Ray(1).Bid(), bcMisere);
}

TEST_F(XRay, BidsTheHighestContractTheForecastMakes) {
  NewDeal(Tops, Low, Middle);
  EXPECT_EQ(Ray(1).Bid(), 0x51);  // ten tricks: sA..s10 with the tops of three suits
  Bids({0x51});
  EXPECT_EQ(Ray(2).Bid(), bcPass);
}

// The forecasts of a deal depend on its dealt hands alone: made for the discard, they serve the
// contract and the whisting.
TEST_F(XRay, TheForecastsAreMadeOncePerDeal) {
  NewDeal(Tops, Low, Middle);
  Bids({Ray(1).Bid(), bcPass, bcPass});
  ASSERT_EQ(D.Stage, dsDiscard);
  const tCardSet discard = Ray(1).Discard();
  // Read after the discard, so the search made for the bid and the discard is not counted.
  // Contract and Whist below must add no node to it.
  const std::uint64_t nodes = LookNodesAllocated();
  D.Declarer().Place->TakeCards(D.GetPlace(piDeskTop).CardSet);
  ASSERT_TRUE(D.ApplyDiscard(discard));
  Bids({Ray(1).Contract()});
  ASSERT_EQ(D.Stage, dsWhisting);
  Ray(2).Whist();
  EXPECT_EQ(LookNodesAllocated(), nodes);
}

TEST_F(XRay, WhistsAContractTheForecastSeesFail) {
  struct {
    const char* Name;
    tCardSet Declarer;
    tWhistAnswer Answer;
  } cases[] = {
      {"ten tricks: the pass stands", Tops, waPass},
      {"six spades short of its tricks", Middle, waWhist},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // Player 2 holds Low in both cases and the widow is the same. What changes its answer is which
    // of the two other hands the declarer has.
    const tCardSet other = c.Declarer == Tops ? Middle : Tops;
    NewDeal(c.Declarer, Low, other);
    Bids({bcSixSpades, bcPass, bcPass});
    DiscardTheWidowAndName(bcSixSpades);
    ASSERT_EQ(D.Stage, dsWhisting);
    EXPECT_EQ(Ray(2).Whist(), c.Answer);
  }
}

TEST_F(XRay, TheForecastLineGoesToTheRefereeMessageAndAMadeContractIsClaimed) {
  D.AllowBelieving = true;  // the person at S makes claims possible
  NewDeal(Tops, Low, Middle);
  Bids({0x51, bcPass, bcPass});
  DiscardTheWidowAndName(0x51);
  while (D.Stage == dsWhisting) Bids({waWhist});
  ASSERT_EQ(D.Stage, dsPlay);
  // Drops what the auction and the whisting left, so the single message counted below comes from
  // Turn.
  D.Messages.clear();
  const iCard card = Ray(1).Turn();
  EXPECT_TRUE(Tops & CardBit(card));
  ASSERT_EQ(D.Messages.size(), 1u);
  EXPECT_EQ(D.Messages[0], "Forecast:   Восток: 10,   Юг: 0,   Запад: 0");
  EXPECT_EQ(D.ClaimPlayer, 1);
  EXPECT_EQ(D.ClaimTricks, 10);
}

TEST_F(XRay, InAllPassTheForecastCountsFromPlayerOne) {
  NewDeal(Low, Tops, Middle);
  Bids({bcPass, bcPass, bcPass});
  ASSERT_EQ(D.Stage, dsPlay);
  ASSERT_TRUE(PlayNamed(D, "h7"));  // player 1 leads; player 2 is to play
  D.Messages.clear();
  Ray(2).Turn();
  ASSERT_EQ(D.Messages.size(), 1u);
  EXPECT_TRUE(D.Messages[0].starts_with("Forecast:   Восток: ")) << D.Messages[0];
  // An all-pass has no declarer to count from, so player 1 is the reference even when player 2 is
  // asked.
  EXPECT_EQ(&Ray(2).Reference(), &D.Player(1));
}

TEST_F(XRay, TheLastCardIsPlayedWithoutASearch) {
  std::mt19937 random(7);
  NewDeal(Tops, Low, Middle);
  Bids({bcPass, bcPass, bcPass});
  // 27 cards are nine tricks of three, which leaves one card in each hand.
  PlayRandomly(27, random);
  ASSERT_EQ(D.Stage, dsPlay);
  const std::uint64_t nodes = LookNodesAllocated();
  const tCardSet hand = D.PointPlayer().Hand();
  ASSERT_EQ(CardCount(hand), 1);
  EXPECT_EQ(D.PointPlayer().Turn(), LowestCard(hand));
  EXPECT_EQ(LookNodesAllocated(), nodes);
}

// On random positions (a deal, a contract of each kind, a random part of the play) the all-seeing
// card is always among the best the exact search finds from the same position: most tricks for the
// declarer, fewest for a defender, in misère the reverse, in all-pass the fewest own tricks.
TEST_F(XRay, ItsCardIsAlwaysAmongTheBestOfTheExactSearch) {
  std::mt19937 random(2024);
  tCustomRandomizer dealer;
  int positions = 0;
  for (int i = 0; positions < 1000; ++i) {
    SCOPED_TRACE(i);
    // The part before i % 5 is a multiple of 5, so the deal numbers go through all five
    // remainders: i = 7 gives 55433 * 5 + 2 = 277167. The largest value the formula can reach is
    // 268435454 * 5 + 4 = 1342177274, which still fits an int.
    const auto hands = dealer.DealByNumber(tDealNumber(i * 7919 % 0x0FFFFFFF * 5 + i % 5));
    NewDeal(hands[0], hands[1], hands[2]);
    const tPlayerNumber declarer = tPlayerNumber(i % 3 + 1);
    // Twelve successive values of i pair each declarer with each kind once; i = 7 gives declarer 2
    // and a misère.
    const int kind = i / 3 % 4;  // suit, no trump, misère, all-pass
    const int longest =
        int(std::max_element(std::begin(SuitMask), std::end(SuitMask),
                             [&](tCardSet a, tCardSet b) {
                               return CardCount(hands[declarer - 1] & a) < CardCount(hands[declarer - 1] & b);
                             }) -
            std::begin(SuitMask));
    const tBidCode contract = kind == 0   ? MakeContract(longest, 6)
                              : kind == 1 ? 0x15
                              : kind == 2 ? bcMisere
                                          : bcPass;
    // A suit or no-trump contract is bought with a bid of six spades, and the real contract is
    // named after the discard.
    for (tPlayerNumber n = 1; n <= 3; ++n)
      Bids({contract != bcPass && n == declarer ? (contract == bcMisere ? bcMisere : bcSixSpades) : bcPass});
    if (contract != bcPass) DiscardTheWidowAndName(contract);
    while (D.Stage == dsWhisting) Bids({waWhist});
    ASSERT_EQ(D.Stage, dsPlay);
    PlayRandomly(int(random() % 29), random);
    // With the play over or one legal card there is no choice to judge. Such a deal does not count
    // towards the thousand.
    if (D.Stage != dsPlay || CardCount(D.PointPlayer().LegalCards()) < 2) continue;
    ++positions;

    const iCard card = D.PointPlayer().Turn();
    tPlayer& reference = contract == bcPass ? D.Player(1) : D.Declarer();
    std::unique_ptr<tLookOver> exact;
    if (contract == bcPass)
      exact = std::make_unique<tRaspasLook>();
    else if (contract == bcMisere)
      exact = std::make_unique<tMisereLook>();
    else
      exact = std::make_unique<tPlayLook>();
    // The exact search takes the hands in playing order from the reference player: the declarer,
    // or player 1 in an all-pass.
    exact->SetDeal(reference.CardSet, reference.NextPlayer().CardSet, reference.PrevPlayer().CardSet,
                   D.Trump());
    const tCardSet inHands = D.EastPlace().CardSet | D.SouthPlace().CardSet | D.WestPlace().CardSet;
    const tCardSet best =
        exact->BestCards(D.TrickLeader()->SeatFromDeclarer(), D.GetPlace(piDeskTop).CardSet, inHands);
    ASSERT_TRUE(best & CardBit(card)) << CardName(card) << " in contract " << int(contract);
  }
}

}  // namespace
