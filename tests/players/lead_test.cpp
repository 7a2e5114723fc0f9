#include <gtest/gtest.h>

#include "oru_desk.h"

namespace {

class Lead : public OruDesk {
 protected:
  // Player 3 holds the hand; the rest goes in card order to players 1 and 2, the last two to the
  // widow.
  void DealToThird(tCardSet third) {
    tCardSet hands[2] = {0, 0};
    int dealt = 0;
    for (tCardSet rest = ~third; dealt < 20; rest &= rest - 1, ++dealt)
      hands[dealt / 10] |= CardBit(LowestCard(rest));
    Deal(hands[0], hands[1], third);
  }
  tOruFragment FragmentOf(tPlayerNumber number) { return tOruFragment(Oru(number)); }
};

TEST_F(Lead, PartnerSuitFromTheAuction) {
  const tCardSet fiveSpades = Hand("s7 s8 s9 s10 sJ c7 c8 d7 d8 h7");
  const tCardSet fiveClubs = Hand("c7 c8 c9 c10 cJ s7 s8 d7 d8 h7");
  const tCardSet short3 = Hand("s7 s8 s9 c7 c8 c9 d7 d8 h7 h8");
  struct {
    const char* Name;
    tCardSet Third;
    std::initializer_list<int> Auction;  // players 1, 2, 3, 1, ...: player 2 declares
    int Contract;                        // named after the discard, 0: the auction's
    int Suit;                            // of player 3, whose partner is player 1
  } cases[] = {
      {"a suit just below the declarer's trump", short3, {0x21, 0x22, bcPass, bcPass}, 0, 0},
      {"bids of the exit level show nothing", short3, {bcSixSpades, 0x12, bcPass, bcPass}, 0, NoSuit},
      {"bids of different levels", short3, {0x21, 0x32, bcPass, bcPass}, 0, NoSuit},
      {"a misère shows no suit", short3, {bcMisere, 0x41, bcPass, bcPass}, 0, NoSuit},
      // The declarer named hearts: its bid suit clubs is no trump now.
      {"trump moved, short in both", short3, {0x21, 0x22, bcPass, bcPass}, 0x24, NoSuit},
      {"trump moved, five of the partner's suit", fiveSpades, {0x21, 0x22, bcPass, bcPass}, 0x24, 1},
      {"trump moved, five of the declarer's suit", fiveClubs, {0x21, 0x22, bcPass, bcPass}, 0x24, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    D.SetStage(dsDeal);
    D.Recorder->Clear();
    DealToThird(c.Third);
    Bids(c.Auction);
    ASSERT_EQ(D.Declarer().Number, 2);
    if (c.Contract) DiscardTheWidowAndName(c.Contract);
    EXPECT_EQ(FragmentOf(3).PartnerSuit(), c.Suit);
    EXPECT_EQ(FragmentOf(1).PartnerSuit(), NoSuit);  // its partner passed throughout
  }
}

// Seven diamonds by player 1; its defenders passed, so no partner's suit.
TEST_F(Lead, LeadSuitBySeatHeadAndKnownCards) {
  DealToThird(Hand("s7 s8 s9 c7 c8 c9 d7 d8 h7 h8"));
  Bids({0x23, bcPass, bcPass});
  ASSERT_EQ(D.Contract(), 0x23);
  constexpr auto Before = tDefenderSeat::fsBeforeDeclarer, After = tDefenderSeat::fsAfterDeclarer;
  struct {
    const char* Name;
    const char* Hand;
    const char* Known;
    tDefenderSeat Seat;
    int Suit;
  } cases[] = {
      // Penalties: a singleton beside one weak trump 25, the queen sequence 50, a low doubleton 80,
      // the lone low trump 110.
      {"singleton beside a weak trump", "s7 cQ cJ c10 h9 h8 d7", "", Before, 0},
      {"the singleton's ace is known", "s7 cQ cJ c10 h9 h8 d7", "sA", Before, 1},
      {"a trump ace is no weak trump", "s7 cQ cJ c10 h9 h8 dA", "", Before, 1},
      {"a lone ace is not led below eight", "sA h7", "", Before, 3},
      {"the top sequence", "hA hK hQ cK cQ sQ sJ s10", "", After, 3},
      {"only low trumps", "d7 d8 d9 d10", "", After, NoSuit},
      {"low side cards", "s7 s8 c9 h10", "", After, NoSuit},
      {"equal suits: the first", "sA sK cA cK", "", After, 0},
      {"equal heads: the longer", "sA sK cA cK c7", "", After, 1},
      {"a queen with the king known", "sQ sJ s10", "sK", After, NoSuit},
      {"a queen with the ace known", "sQ sJ s10 cK cQ", "sA", After, 1},
  };
  tOruFragment defender = FragmentOf(2);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(defender.ChooseLeadSuit(Hand(c.Hand), Hand(c.Known), c.Seat), c.Suit);
  }
}

TEST_F(Lead, ThePartnersSuitIsLedMoreReadily) {
  DealToThird(Hand("s7 s8 s9 c7 c8 c9 d7 d8 h7 h8"));
  Bids({0x21, 0x22, bcPass, bcPass});  // player 3's partner showed spades
  tOruFragment third = FragmentOf(3);
  constexpr auto After = tDefenderSeat::fsAfterDeclarer;
  EXPECT_EQ(third.ChooseLeadSuit(Hand("s7 s8 h7 h8"), 0, After), 0);
  EXPECT_EQ(third.ChooseLeadSuit(Hand("s7 s8 h7 h8"), Hand("sA sQ"), After), NoSuit);
  EXPECT_EQ(FragmentOf(1).ChooseLeadSuit(Hand("s7 s8 h7 h8"), 0, After), NoSuit);
}

}  // namespace
