// Two measures of the calibration: what an all-pass card cost its player, and the no-trump contracts
// that fail where a suit makes.
#include <gtest/gtest.h>

#include <string>

#include "support/deal_driver.h"
#include "support/measured_game.h"

namespace {

// The trick on the table: no widow card, then the cards from the leader.
tPackedTrick Table(const char* first, const char* second) {
  return NoCard | tPackedTrick(CardByName(first)) << 8 | tPackedTrick(CardByName(second)) << 16 | 0xFFu << 24;
}

// 5772031, Sochi, the fourth trick: East leads the d10 and South follows with the d9; West, void in
// diamonds, discards. After the sK East leads again and takes one trick more whichever of s7, dJ and
// dK he leads; the s7 gives West five tricks, the diamonds one. The search's own choice, the s7,
// charged the sK with four tricks; East's choice is none of West's, and the sK costs West nothing.
// The c8 and c9 take a trick where the h9 takes none, whichever way East chooses: they cost it.
TEST(AllPassJudge, ALaterSeatsIndifferentChoiceCostsTheJudgedSeatNothing) {
  const tCardSet east = Hand("sQ s7 cJ c7 dK dJ"), south = Hand("cQ c10 d7 hQ h10 h7"),
                 west = Hand("sK s9 cA cK c9 c8 h9");
  tAllPassJudge judge({east | Hand("d10"), south | Hand("d9"), west});
  const std::array<int, 32> costs = judge.CardCosts(0, Table("d10", "d9"), east | south | west).Lost;
  std::string byCard;
  for (tCardSet rest = west; rest; rest &= rest - 1)
    byCard += CardName(LowestCard(rest)) + " " + std::to_string(costs[LowestCard(rest)]) + " ";
  EXPECT_EQ(byCard, "s9 0 sK 0 c8 1 c9 1 cK 0 cA 0 h9 0 ");
}

// Two cards each: the sA led draws the s8 and the s7 takes the last trick too; the s7 led is taken
// by the s8, whose hand wins the c9 after it while the sA is thrown.
TEST(AllPassJudge, ACardThatTakesATrickForSureCostsIt) {
  const tCardSet first = Hand("sA s7"), second = Hand("s8 c9"), third = Hand("c8 c7");
  tAllPassJudge judge({first, second, third});
  const std::array<int, 32> costs = judge.CardCosts(0, 0xFFFFFFFF, first | second | third).Lost;
  EXPECT_EQ(costs[CardByName("sA")], 2);
  EXPECT_EQ(costs[CardByName("s7")], 0);
}

// The first lead of four cards each, every card's tricks read with the later seats' equally good
// choices against East and for him: the sA takes 3 or 1, the dJ 2 or none. The sA's kind reading
// takes no more than the least unkind one, 2, so nothing follows for sure from it; yet it loses a
// trick against the dJ in both readings, and costs that trick. The h7 takes a trick more even at
// its kindest; the cA loses two in the kind readings and none in the unkind ones.
TEST(AllPassJudge, ACardWorseInBothReadingsCostsWhatItLosesInBoth) {
  const tCardSet east = Hand("sA cA dJ h7"), south = Hand("cQ d9 dA hQ"), west = Hand("d7 dQ hJ hK");
  tAllPassJudge judge({east, south, west});
  const tAllPassJudge::tCosts costs = judge.CardCosts(0, 0xFFFFFFFF, east | south | west);
  // Per card: unkind,kind, then for sure, the cost, at most.
  std::string byCard;
  for (tCardSet rest = east; rest; rest &= rest - 1) {
    const iCard card = LowestCard(rest);
    byCard += CardName(card) + " " + std::to_string(costs.Unkind[card]) + "," +
              std::to_string(costs.Kind[card]) + " " + std::to_string(costs.Sure[card]) + " " +
              std::to_string(costs.Lost[card]) + " " + std::to_string(costs.Most[card]) + "; ";
  }
  EXPECT_EQ(byCard, "sA 3,1 0 1 1; cA 2,2 0 0 0; dJ 2,0 0 0 0; h7 3,3 1 1 1; ");
}

// 1414246, Leningrad and Sochi: player 1 names six no trump over its own six clubs on sA K Q J 10
// dQ J 10 hK 8 and takes five; spades would take six, but six spades lies below the bid.
TEST(NamedSuitMakes, OnlyASuitTheAuctionLeftToName) {
  tSeriesDeal d;
  d.Contract = MakeBidCode(TricksLevel(6), NoTrumpDenomination);
  d.OpenByDenomination = {6, 2, 2, 2, 5};
  d.LastBid = MakeBidCode(TricksLevel(6), 2);  // six clubs
  EXPECT_FALSE(NamedSuitMakes(d));
  d.LastBid = MakeBidCode(TricksLevel(6), 1);  // six spades
  EXPECT_TRUE(NamedSuitMakes(d));
  // At seven every suit may be named over six clubs, but none takes seven.
  d.Contract = MakeBidCode(TricksLevel(7), NoTrumpDenomination);
  d.LastBid = MakeBidCode(TricksLevel(6), 2);
  EXPECT_FALSE(NamedSuitMakes(d));
  d.OpenByDenomination[0] = 7;
  EXPECT_TRUE(NamedSuitMakes(d));
}

}  // namespace
