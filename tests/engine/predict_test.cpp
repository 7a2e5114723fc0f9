#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "engine/OruDiscard.h"
#include "engine/mDesk.h"
#include "engine/mPredict.h"
#include "engine/mRecord.h"
#include "engine/mSystem.h"
#include "engine/mUnpas.h"
#include "support/deal_driver.h"

namespace {

std::uint8_t Suit(const char* names) {
  return std::uint8_t(Hand(names));  // spades: the suit byte itself
}

// A desk whose players 1, 2, 3 sit at places 1, 2, 3 and were dealt the given hands.
class PredictorDesk : public ::testing::Test {
 protected:
  PredictorDesk() : Desk(nullptr, [](tCardDesk& d, iCard code) { return std::make_unique<tCard>(d, code); }) {
    Desk.SetFirstHand(piEast);
  }
  void Deal(tCardSet p1, tCardSet p2, tCardSet p3) {
    auto& recorder = dynamic_cast<mRecord::tRecorder&>(*Desk.Recorder);
    recorder.DealtHands = {p1, p2, p3};
    Desk.PredictorPart.reset();
  }
  void DealNumber(tDealNumber number) {
    const auto hands = tCustomRandomizer().DealByNumber(number);
    Deal(hands[0], hands[1], hands[2]);
  }
  tCardSet Hand(int player) { return Desk.Player(player).Place->DealtCards(); }
  static tCardSet Hand(std::string_view names) { return ::Hand(names); }
  tCardSet Widow() { return Desk.Recorder->WidowSet(); }
  tPredictor& Predictor() { return Desk.Predictor(); }

  tCardDesk Desk;
};

// Player 1 holds all clubs, player 2 all spades, player 3 six hearts; the widow is dK dA.
constexpr const char* Clubs = "c7 c8 c9 c10 cJ cQ cK cA d7 d8";
constexpr const char* Spades = "s7 s8 s9 s10 sJ sQ sK sA h7 h8";
constexpr const char* Hearts = "h9 h10 hJ hQ hK hA d9 d10 dJ dQ";

TEST(LeadTricks, OneSuitLedByTheDeclarer) {
  struct {
    const char* name;
    const char *own, *first, *second;
    int count;
    int won, firstLoss, firstWin;
  } cases[] = {
      {"no opponent holds the suit: all won", "s7 s8", "", "", 2, 2, 3, 1},
      {"the declarer holds none: all counted won", "", "sA", "", 3, 3, 4, 1},
      {"tops fall the opponents' cards", "sA sK sQ", "sJ", "s10", 3, 3, 4, 1},
      {"a lone seven under the ace", "s7", "sA", "", 1, 0, 1, 0},
      // Ace first keeps the loss to the second trick; the seven first loses at once.
      {"ace and seven: the ace leads", "sA s7", "sK s8", "sQ s9", 2, 1, 2, 1},
      // The second opponent overtakes with the queen rather than let the king win.
      {"king and jack against the ace", "sK sJ", "sA", "sQ s7", 2, 1, 1, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const tTrickRecord record = LeadTricks(Suit(c.own), Suit(c.first), Suit(c.second));
    EXPECT_EQ(record.WonIn(c.count), c.won);
    EXPECT_EQ(record.FirstLoss(c.count), c.firstLoss);
    EXPECT_EQ(record.FirstWin(c.count), c.firstWin);
  }
}

TEST(ChooseDiscard, ShortTrumpsAndNoTrumps) {
  const tCardSet twelve = Hand(Spades) | Hand("dK dA");
  // Two hearts among the twelve: no discard for hearts, nor for clubs with none.
  EXPECT_EQ(ChooseDiscard(twelve, Hand(Hearts), Hand(Clubs), 3), 0u);
  EXPECT_EQ(ChooseDiscard(twelve, Hand(Hearts), Hand(Clubs), 1), 0u);
  // Spades held alone count all their tricks, so the losing hearts go in both games.
  EXPECT_EQ(ChooseDiscard(twelve, Hand(Hearts), Hand(Clubs), 0), Hand("h7 h8"));
  EXPECT_EQ(ChooseDiscard(twelve, Hand(Hearts), Hand(Clubs), NoTrump), Hand("h7 h8"));
  const tRuffWeights none = RuffWeights(twelve, Hand(Hearts), Hand(Clubs), NoTrump);
  EXPECT_EQ(none.Next, 0);
  EXPECT_EQ(none.Prev, 0);
  EXPECT_FALSE(none.DeepNext || none.DeepPrev);
}

TEST(ChooseDiscard, AlwaysTwoOfTheTwelveAndNeverATrump) {
  for (tDealNumber number = 0; number < 400; number += 7) {
    const auto hands = tCustomRandomizer().DealByNumber(number);
    const tCardSet twelve = ~(hands[1] | hands[2]);
    for (int trump = 0; trump <= NoTrump; ++trump) {
      SCOPED_TRACE(testing::Message() << "deal " << number << " trump " << trump);
      const tCardSet discard = ChooseDiscard(twelve, hands[1], hands[2], trump);
      if (trump < 4 && SuitLength(twelve, trump) < 3) {
        EXPECT_EQ(discard, 0u);
        continue;
      }
      EXPECT_EQ(CardCount(discard), 2);
      EXPECT_EQ(discard & ~twelve, 0u);
      if (trump < 4) {
        EXPECT_EQ(discard & SuitMask[trump], 0u);
      }
      // One of the ten standard discards: each card the lowest of its suit, or the two lowest.
      for (tCardSet rest = discard; rest; rest &= rest - 1) {
        const iCard card = iCard(std::countr_zero(rest));
        const tCardSet suit = twelve & SuitMask[CardSuit(card)];
        EXPECT_TRUE(card == LowestCard(suit) ||
                    (discard & suit) == (CardBit(LowestCard(suit)) | CardBit(card)));
      }
    }
  }
}

TEST(MisereTables, SafeHoldings) {
  struct {
    const char* holding;
    bool strict, lenient;
  } cases[] = {
      {"", true, true},
      {"s7", true, true},
      {"s7 s8 s10", true, true},
      {"s7 s9", false, true},
      {"s8", false, true},
      {"s9", false, false},
      {"s7 s8 s9 sK sA", true, true},
      {"s7 s8 s9 s10 sJ sQ sK sA", false, true},
      {"s7 sJ", false, true},
      {"s7 s10 sJ", false, false},
      {"s8 s9 s10 sJ sQ sK", false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.holding);
    EXPECT_EQ(mPredict::IsStrictSafe(Suit(c.holding)), c.strict);
    EXPECT_EQ(mPredict::IsLenientSafe(Suit(c.holding)), c.lenient);
  }
}

TEST_F(PredictorDesk, PackedResultLayout) {
  Deal(Hand(Clubs), Hand(Spades), Hand(Hearts));
  // Player 2 in no trump: player 1 runs eight clubs, then player 2 takes dA and dK. Byte 0 the
  // declarer (2), byte 1 its next player (3), byte 2 its previous player (1).
  EXPECT_EQ(Predictor().PredictTricks(0x15, 2, false), 0x00080002u);
  EXPECT_EQ(Predictor().PredictTricks(bcSixSpades, 2, false), 0x0000000Au);
  EXPECT_EQ(Predictor().BestDiscard(0x15, 2), Hand("h7 h8"));
  // All-pass: the same three counts whoever asks, turned so that the asking player comes first.
  const tPackedResult one = Predictor().PredictTricks(bcPass, 1, false);
  const tPackedResult two = Predictor().PredictTricks(bcPass, 2, false);
  const tPackedResult three = Predictor().PredictTricks(bcPass, 3, false);
  EXPECT_EQ(one >> 24, 0u);
  EXPECT_EQ(LookTricks(one, 0) + LookTricks(one, 1) + LookTricks(one, 2), 10);
  EXPECT_EQ(two, (one >> 8) | (one & 0xFF) << 16);
  EXPECT_EQ(three, (one >> 16) | (one & 0xFFFF) << 8);
}

TEST_F(PredictorDesk, TwoTrumpsOrFewerGiveNothing) {
  Deal(Hand(Clubs), Hand(Spades), Hand(Hearts));
  for (tBidCode hearts : {0x14, 0x24, 0x54}) EXPECT_EQ(Predictor().PredictTricks(hearts, 2, false), 0u);
  EXPECT_EQ(Predictor().PredictTricks(0x13, 2, false), 0u);  // diamonds: dK dA only
  EXPECT_FALSE(Predictor().ContractMakes(0x14, 2));
  EXPECT_EQ(Predictor().BestContract(2, false), 0x51);  // ten spades
  // Six hearts asked: spades, below hearts, are tried one level up, seven, and make.
  EXPECT_TRUE(Predictor().PredictResult(0x14, 2));
  // Ten without trumps asked: every suit would be an eleven, and no trump takes two.
  EXPECT_FALSE(Predictor().PredictResult(0x55, 2));
  tPackedResult result = 1;
  EXPECT_EQ(Predictor().ExpectedScore(0x14, 0, result, 2, 2, 0), -10000);
  EXPECT_EQ(result, 0u);
  EXPECT_GT(Predictor().ExpectedScore(0x51, 0, result, 2, 2, 0), 0);
  EXPECT_EQ(result, 0x0000000Au);
}

TEST_F(PredictorDesk, SafeMisereNeedsNoSearch) {
  Deal(Hand("s7 s8 s9 c7 c8 c9 d7 d8 d9 h7"), Hand("sA sK sQ sJ s10 cA cK cQ cJ c10"),
       Hand("dA dK dQ dJ d10 hA hK hQ hJ h10"));
  ASSERT_EQ(Widow(), Hand("h8 h9"));
  const std::uint64_t before = LookNodesAllocated();
  EXPECT_EQ(Predictor().PredictTricks(bcMisere, 1, false), 10u << 8);
  EXPECT_EQ(LookNodesAllocated(), before);
  EXPECT_TRUE(Predictor().ContractMakes(bcMisere, 1));
  EXPECT_EQ(Predictor().BestContract(1, true), bcMisere);
}

TEST_F(PredictorDesk, MisereWithoutCandidateIsNoResult) {
  Deal(Hand("sA sK sQ cA cK cQ dA dK dQ hA"), Hand("s7 s8 s9 s10 c7 c8 c9 c10 d7 d8"),
       Hand("d9 d10 h7 h8 h9 h10 sJ cJ dJ hJ"));
  ASSERT_EQ(Widow(), Hand("hK hQ"));
  EXPECT_EQ(Predictor().PredictTricks(bcMisere, 1, false), 0u);  // never 13 tricks
  EXPECT_FALSE(Predictor().ContractMakes(bcMisere, 1));
  tPackedResult result = 1;
  EXPECT_EQ(Predictor().ExpectedScore(bcMisere, 0, result, 1, 1, 0), -10000);
  EXPECT_EQ(result, 0u);
  EXPECT_EQ(Predictor().BestDiscard(bcMisere, 1), Hand("sA sK"));
}

TEST_F(PredictorDesk, UnsupportedContract) {
  DealNumber(3);
  for (tBidCode code : {bcWithout3, tBidCode(0x16), tBidCode(0x59), tBidCode(0)})
    EXPECT_THROW(Predictor().PredictTricks(code, 1, false), tMessageError) << int(code);
}

// Independent of the predictor's own loop: every misère candidate searched exactly gives the
// declarer no fewer tricks than the discard it chose, and the contract results are the exact
// search of the twelve cards less the chosen discard, led by player 1.
TEST_F(PredictorDesk, ChosenDiscardsAgainstTheExactSearch) {
  for (tDealNumber number : {1, 2, 5, 8, 13}) {
    DealNumber(number);
    for (tPlayerNumber player = 1; player <= 3; ++player) {
      SCOPED_TRACE(testing::Message() << "deal " << number << " player " << int(player));
      const tCardSet twelve = Hand(player) | Widow();
      const tCardSet next = Hand(player % 3 + 1), prev = Hand((player + 1) % 3 + 1);
      const int leader = (4 - player) % 3;
      auto exact = [&](tCardSet discard, int trump, bool misere) {
        std::unique_ptr<tLookOver> look =
            misere ? std::make_unique<tMisereLook>() : std::make_unique<tPlayLook>();
        look->SetDeal(twelve & ~discard, next, prev, trump);
        return look->EvaluateCard(leader, NoCard) & 0xFFFFFF;
      };
      const tPackedResult misere = Predictor().PredictTricks(bcMisere, player, false);
      const std::vector<tCardSet> candidates = mPredict::MisereCandidates(twelve, false);
      if (misere && misere != 10u << 8) {
        const tCardSet chosen = Predictor().BestDiscard(bcMisere, player);
        EXPECT_EQ(exact(chosen, NoTrump, true), misere);
        for (tCardSet candidate : candidates)
          EXPECT_GE(LookTricks(exact(candidate, NoTrump, true), 0), LookTricks(misere, 0));
      }
      for (int trump = 0; trump <= NoTrump; ++trump) {
        const tBidCode contract = tBidCode(0x10 + trump + 1);
        const tCardSet discard = Predictor().BestDiscard(contract, player);
        const tPackedResult result = Predictor().PredictTricks(contract, player, false);
        EXPECT_EQ(result, discard ? exact(discard, trump, false) : 0u) << "trump " << trump;
      }
    }
  }
}

}  // namespace
