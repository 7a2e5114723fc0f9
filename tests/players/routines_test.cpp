/*
 * Checks small helpers of the players: bit and card searches in a holding, seats counted from the
 * declarer, the exit level after all-pass deals, and random draws. The first two tests need no
 * desk. The last two go through a fragment made for player 1 and set the desk's fields afterwards,
 * so the fragment has to read them at the call.
 */
#include <gtest/gtest.h>

#include <bit>

#include "players/OruMain.h"
#include "support/deal_driver.h"

namespace {

TEST(BitTables, EveryHoldingAndTheEmptyOne) {
  EXPECT_EQ(HighestBit(0), NoBit);
  EXPECT_EQ(LowestBit(0), NoBit);
  // The counter is wider than std::uint8_t, which would wrap at 255 and never end the loop. For
  // holding 18, 0b10010, the highest bit is 5 - 1 = 4 and the lowest is 1.
  for (unsigned holding = 1; holding < 256; ++holding) {
    SCOPED_TRACE(holding);
    EXPECT_EQ(HighestBit(std::uint8_t(holding)), std::bit_width(holding) - 1);
    EXPECT_EQ(LowestBit(std::uint8_t(holding)), std::countr_zero(holding));
  }
}

TEST(SuitRoutines, CardsAboveAndBelow) {
  // Diamonds stay empty for the empty-suit rows, and the gap between s10 and sK lets sJ stand for
  // a card not held.
  const tCardSet hand = Hand("s7 s10 sK cA h8");
  struct {
    const char* name;
    iCard got, expected;
  } cases[] = {
      {"lowest spade", LowestInSuit(hand, 0), CardByName("s7")},
      {"lowest club, the only one", LowestInSuit(hand, 1), CardByName("cA")},
      {"empty suit", LowestInSuit(hand, 2), NoCard},
      {"above s7", LowestAbove(hand, 0, CardByName("s7")), CardByName("s10")},
      {"above a card not held", LowestAbove(hand, 0, CardByName("sJ")), CardByName("sK")},
      {"nothing above the king", LowestAbove(hand, 0, CardByName("sK")), NoCard},
      {"above the ace", LowestAbove(hand, 1, CardByName("cA")), NoCard},
      {"above in an empty suit", LowestAbove(hand, 2, CardByName("d7")), NoCard},
      {"below sK", HighestBelow(hand, 0, CardByName("sK")), CardByName("s10")},
      {"nothing below the seven", HighestBelow(hand, 0, CardByName("s7")), NoCard},
      {"below in an empty suit", HighestBelow(hand, 2, CardByName("dA")), NoCard},
      {"below no card", HighestBelow(hand, 0, NoCard), NoCard},
      {"above no card", LowestAbove(hand, 0, NoCard), NoCard},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.got, c.expected);
  }
}

TEST(Seats, FourCountsOfASeat) {
  tPlainDesk desk;
  desk.NewGame();  // players 1, 2, 3 at E, S, W
  desk.Recorder->PreparedHands = {Hand("s7 s8 s9 s10 sJ sQ sK sA c7 c8"),
                                  Hand("c9 c10 cJ cQ cK cA d7 d8 d9 d10"),
                                  Hand("dJ dQ dK dA h7 h8 h9 h10 hJ hQ")};
  desk.NextDeal();
  // Player 2 declares without holding a spade, as the bid need not fit the hand. A declarer other
  // than player 1 keeps player numbers and seats apart.
  for (int bid : {int(bcPass), int(bcSixSpades), int(bcPass)}) ASSERT_TRUE(desk.MakeBid(bid)) << bid;
  ASSERT_EQ(desk.Declarer().Number, 2);
  struct {
    tPlayerNumber Player;
    tSeatFromDeclarer FromDeclarer;
    tDefenderSeat Defender;
    tRelativeSeat OfDeclarer;  // where the player sits counted from the declarer
  } cases[] = {
      {2, tSeatFromDeclarer::sdDeclarer, tDefenderSeat::fsDeclarer, tRelativeSeat::rlSelf},
      {3, tSeatFromDeclarer::sdNext, tDefenderSeat::fsAfterDeclarer, tRelativeSeat::rlNext},
      {1, tSeatFromDeclarer::sdAfterNext, tDefenderSeat::fsBeforeDeclarer, tRelativeSeat::rlPrevious},
  };
  // Counting from player 2 wraps: player 3 is one seat on and player 1 two, which among three
  // players is also the previous seat.
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.Player));
    const tPlayer& player = desk.Player(c.Player);
    EXPECT_EQ(SeatFromDeclarerOf(player), c.FromDeclarer);
    EXPECT_EQ(DefenderSeatOf(SeatFromDeclarerOf(player)), c.Defender);
    EXPECT_EQ(RelativeSeatOf(desk.Declarer(), player), c.OfDeclarer);
    EXPECT_EQ(LookSeat(c.FromDeclarer), static_cast<int>(c.FromDeclarer));
  }
}

TEST(RaspasExitLevel, ByTheRuleAndTheAllPassCount) {
  tPlainDesk desk;
  tOruFragment fragment(dynamic_cast<tOruRootPlayer&>(desk.Player(1)));
  struct {
    iRaspasExit Exit;
    int Levels[5];  // after 0..4 all-pass deals
  } cases[] = {
      {reNormal, {6, 6, 6, 6, 6}},
      {reHard, {6, 7, 7, 7, 7}},
      {reStrong, {6, 7, 8, 8, 8}},
      {reSpec, {6, 7, 8, 6, 7}},
  };
  for (const auto& c : cases) {
    desk.RaspasExit = c.Exit;
    // Under reSpec the level starts over after three deals, so count 3 gives 6 again, while
    // reStrong stays at 8 from count 2.
    for (int count = 0; count < 5; ++count) {
      desk.RaspasCount = count;
      EXPECT_EQ(fragment.RaspasExitLevel(), c.Levels[count]) << int(c.Exit) << " after " << count;
    }
  }
}

TEST(RandomRoutines, DrawFromThePlayRandomizer) {
  tPlainDesk desk;
  tOruFragment fragment(dynamic_cast<tOruRootPlayer&>(desk.Player(1)));
  desk.PlayRandomizer.Seed = 12345;
  tCustomRandomizer same(12345);
  EXPECT_EQ(fragment.RandomBelow(1000), same.Random(1000));
  EXPECT_EQ(fragment.RandomReal(), same.RandomFloat());
  // Equal seeds show that the fragment advanced the desk's own randomizer exactly as the two draws
  // advanced the twin.
  EXPECT_EQ(desk.PlayRandomizer.Seed, same.Seed);
}

}  // namespace
