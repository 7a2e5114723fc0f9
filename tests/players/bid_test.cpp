#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <random>
#include <string>
#include <vector>

#include "engine/mReferee.h"
#include "oru_desk.h"
#include "players/OruTables.h"

namespace {

// A computer player with the option set given.
class tOptionPlayer : public tOruPlayer {
 public:
  tOptionPlayer(tCardDesk& desk, tOptionSet options) : tOruPlayer(desk), Set(options) {}
  tOptionSet Options() const override { return Set; }
  tOptionSet Set;
};

std::string Names(tCardSet set) {
  std::string text;
  for (tCardSet rest = set; rest; rest &= rest - 1)
    text += (text.empty() ? "" : " ") + CardName(LowestCard(rest));
  return text;
}

class Bidding : public OruDesk {
 protected:
  // A bid fragment of player 1 holding the hand given, deciding as the seat given; its prices ready.
  tOruBid& Fragment(tCardSet hand, tPlayerNumber seat = 1) {
    Made = std::make_unique<tOruBid>(Oru(1));
    Made->Hand = hand;
    Made->Seat = seat;
    Made->PrepareContractPrices();
    return *Made;
  }
  std::unique_ptr<tOruBid> Made;

  // Pairs of misère hands that differ in the spades alone.
  struct tMiserePair {
    const char* Unsafe;
    const char* Safer;
  };
  // Each unsafe hand expects more misère tricks than its safer one by over margin, with none and
  // with one spade put away.
  void ExpectSaferByMore(std::initializer_list<tMiserePair> cases, double margin) {
    for (const auto& c : cases)
      for (int d = 0; d < 2; ++d) {
        SCOPED_TRACE(std::string(c.Unsafe) + ", discarded " + std::to_string(d));
        const tSuitCounts discarded{d, 0, 0, 0};
        EXPECT_GT(Fragment(0, 2).MisereTricks(Hand(c.Unsafe), discarded),
                  Fragment(0, 2).MisereTricks(Hand(c.Safer), discarded) + margin);
      }
  }
};

// The ten standard discards of twelve cards by index: (s,s), (s,c), (s,d), (s,h), (c,c), (c,d),
// (c,h), (d,d), (d,h), (h,h).
TEST_F(Bidding, TheTenStandardDiscardsAndTheirMirrorForMisere) {
  const tCardSet twelve = Hand("s7 s9 sJ sA c8 cK d10 dJ dQ dK dA hA");
  const tCardSet withSeven = Hand("s8 s9 sJ sA c7 d10 dJ dQ dK dA h9 hA");
  struct {
    const char* Name;
    tCardSet Twelve;
    bool Misere, AllowAceDiscard;
    const char* Discards[10];  // "" where the discard is not made
  } cases[] = {
      {"the lowest cards; none with an ace",
       twelve,
       false,
       false,
       {"s7 s9", "s7 c8", "s7 d10", "", "c8 cK", "c8 d10", "", "d10 dJ", "", ""}},
      {"aces allowed",
       twelve,
       false,
       true,
       {"s7 s9", "s7 c8", "s7 d10", "s7 hA", "c8 cK", "c8 d10", "c8 hA", "d10 dJ", "d10 hA", ""}},
      {"misère: the highest cards",
       twelve,
       true,
       false,
       {"sJ sA", "sA cK", "sA dA", "sA hA", "c8 cK", "cK dA", "cK hA", "dK dA", "dA hA", ""}},
      {"misère: none with a seven",
       withSeven,
       true,
       false,
       {"sJ sA", "", "sA dA", "sA hA", "", "", "", "dK dA", "dA hA", "h9 hA"}},
      {"misère: sevens allowed",
       withSeven,
       true,
       true,
       {"sJ sA", "c7 sA", "sA dA", "sA hA", "", "c7 dA", "c7 hA", "dK dA", "dA hA", "h9 hA"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    tOruBid& bid = Fragment(0);
    bid.AllowAceDiscard = c.AllowAceDiscard;
    const tDiscardList list =
        c.Misere ? bid.EvaluateMisere(c.Twelve).Discards : bid.EvaluateContracts(c.Twelve).Discards;
    for (int i = 0; i < StandardDiscards; ++i)
      EXPECT_EQ(list[i], Hand(c.Discards[i])) << i << ": " << Names(list[i]);
  }
}

TEST_F(Bidding, AMisereDiscardThrowsNoSevenAndIsTheSameForTheSameHand) {
  const tCardSet hand = Hand("s7 s8 sA c7 c9 cJ d7 d8 h7 hK");
  Deal(hand, Hand("s9 s10 sJ c8 c10 cQ d9 d10 dJ h8"), Hand("sQ sK cK cA dQ dK dA h9 h10 hJ"));
  Bids({bcMisere, bcPass, bcPass});
  ASSERT_EQ(D.Stage, dsDiscard);
  const tCardSet discard = Oru(1).Discard();
  EXPECT_EQ(CardCount(discard), 2);
  EXPECT_EQ(discard & (hand | D.Recorder->WidowSet()), discard);
  EXPECT_EQ(discard & RankMask(Seven), 0u) << Names(discard);
  // One of the least risky discards.
  tOruBid& bid = Fragment(hand);
  const tDiscardRisks risks = bid.EvaluateMisere(hand | D.Recorder->WidowSet());
  double least = 1e9, chosen = -1;
  for (int i = 0; i < StandardDiscards; ++i) {
    if (!risks.Discards[i]) continue;
    least = std::min(least, risks.Risks[i]);
    if (risks.Discards[i] == discard) chosen = risks.Risks[i];
  }
  EXPECT_EQ(chosen, least);
  D.PlayRandomizer.Seed = 99;  // the player seeds the randomizer with its hand
  EXPECT_EQ(Oru(1).Discard(), discard);
}

// Discards the tables value within a twentieth of a trick of each other are told apart by the
// layouts the twenty unseen cards may take: South puts away the heart ace and king, which the
// misère cannot lose with the ace gone, where the tables would put away sK hA and keep h7 9 K.
TEST_F(Bidding, AMisereDiscardPutsAwayTheCardsItCannotLose) {
  const tCardSet south = Hand("s7 s9 c7 c9 d7 d8 h7 h9 hK hA");
  Deal(Hand("s10 sQ sA c8 cJ cQ cK d9 dQ hJ"), south, Hand("s8 sJ cA d10 dJ dK dA h8 h10 hQ"));
  Bids({bcPass, bcMisere, bcPass});
  ASSERT_EQ(D.Stage, dsDiscard);
  const tDiscardRisks risks = Fragment(south, 2).EvaluateMisere(south | D.Recorder->WidowSet());
  const auto least = std::min_element(risks.Risks.begin(), risks.Risks.end()) - risks.Risks.begin();
  EXPECT_EQ(Names(risks.Discards[least]), "sK hA");
  EXPECT_EQ(Names(Oru(2).Discard()), "hK hA");
}

// The first lead's way out of a misère: a safe exit adds nothing, a partial one a tie term, none
// rules the misère out. Only the player who leads first counts it; the other suits here have none.
TEST_F(Bidding, TheMisereExitOfTheFirstHand) {
  struct {
    const char* Name;
    const char* Hand;
    tSuitCounts Discarded;
    double Added;
    double LaterPays = 0;  // a later hand pays for a singleton eight instead
  } cases[] = {
      {"single seven", "s7 cJ cQ cK dJ dQ dK hJ hQ hK", {}, 0},
      {"seven-eight", "s7 s8 cJ cQ cK dJ dQ dK hQ hK", {}, 0},
      {"seven-nine", "s7 s9 cJ cQ cK dJ dQ dK hQ hK", {}, 3e-4},
      {"no low card", "s9 s10 cJ cQ cK dJ dQ dK hQ hK", {}, 100},
      {"four low", "s7 s8 s9 s10 cJ cQ cK dJ dQ dK", {}, 0},
      {"seven-eight-queen-ace", "s7 s8 sQ sA cJ cQ cK dJ dQ dK", {}, 6e-4},
      {"the same with one discarded", "s7 s8 sQ sA cJ cQ cK dJ dQ dK", {1, 0, 0, 0}, 0},
      {"seven-nine-queen-ace", "s7 s9 sQ sA cJ cQ cK dJ dQ dK", {}, 6e-4},
      {"seven alone of seven cards", "s7 s9 s10 sJ sQ sK sA cJ cQ cK", {}, 0},
      {"seven alone of seven, one discarded", "s7 s9 s10 sJ sQ sK sA cJ cQ cK", {1, 0, 0, 0}, 100},
      {"a singleton eight besides a safe exit", "s8 c7 c8 c9 dJ dQ dK hJ hQ hK", {}, 1.5e-4, 0.3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const double first = Fragment(0, 1).MisereTricks(Hand(c.Hand), c.Discarded);
    const double later = Fragment(0, 2).MisereTricks(Hand(c.Hand), c.Discarded);
    EXPECT_NEAR(first - (later - c.LaterPays), c.Added, 1e-12);
  }
}

// A five-card suit from the seven is as safe as the card above the seven: with the ten there the
// defenders' eight and nine can both be led under it, with the nine only the eight can. With two
// of the suit put away the defenders hold one card of it, and either is safe.
TEST_F(Bidding, AFiveCardMisereSuitReadsTheCardAboveTheSeven) {
  ExpectSaferByMore(
      {
          {"s7 s10 sJ sQ sK c7 c8 d7 d8 h7", "s7 s9 sJ sQ sK c7 c8 d7 d8 h7"},
          {"s7 s10 sQ sK sA c7 c8 d7 d8 h7", "s7 s9 sQ sK sA c7 c8 d7 d8 h7"},
          {"s7 s10 sJ sQ sA c7 c8 d7 d8 h7", "s7 s9 s10 sQ sA c7 c8 d7 d8 h7"},
      },
      0.05);
}

// A short misère suit reads its top card: once the defenders' low cards have been led under the
// seven and the nine (or the eight), a king can still fall under their ace and 7 9 J K lies under
// their Q A, where an ace falls under nothing. Each pair differs only in that suit, the rest of the
// hand safe.
TEST_F(Bidding, AMisereSuitReadsItsTopCard) {
  ExpectSaferByMore(
      {
          {"s7 s9 sK sA c7 c8 d7 d8 h7 h8", "s7 s9 sJ sK c7 c8 d7 d8 h7 h8"},
          {"s7 s9 sQ sA c7 c8 d7 d8 h7 h8", "s7 s9 sJ sQ c7 c8 d7 d8 h7 h8"},
          {"s7 s8 sK sA c7 c8 d7 d8 h7 h8", "s7 s8 sJ sK c7 c8 d7 d8 h7 h8"},
          {"s7 s9 sA c7 c8 c9 d7 d8 h7 h8", "s7 s9 sK c7 c8 c9 d7 d8 h7 h8"},
          {"s7 s8 sA c7 c8 c9 d7 d8 h7 h8", "s7 s8 sQ c7 c8 c9 d7 d8 h7 h8"},
      },
      0.1);
}

TEST_F(Bidding, TheKeptHandCountsItsCardsBelowADiscardOneRankHigher) {
  struct {
    const char* Name;
    const char* Kept;
    const char* Discard;
    const char* Promoted;
  } cases[] = {
      {"two above the small cards", "sK s9 s7 cA cK c7 dA d8 hA h8", "sQ sJ",
       "sK sJ s9 cA cK c7 dA d8 hA h8"},
      {"one in each of two suits", "sA s8 s7 cQ c9 dA dK d7 hA h8", "s9 cJ",
       "sA s9 s8 cQ c10 dA dK d7 hA h8"},
      {"a discard below every kept card", "sA sK sQ cA cK dA dK hA hK hQ", "s7 c7",
       "sA sK sQ cA cK dA dK hA hK hQ"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    tOruBid& bid = Fragment(0);
    const tContractPrices kept = bid.EvaluateKeptHand(Hand(c.Kept), Hand(c.Discard));
    bid.LongestOfTwelve = 3;
    bid.DiscardTouchesLongest = false;
    tSuitCounts counts{};
    for (int suit = 0; suit < 4; ++suit) counts[suit] = SuitLength(Hand(c.Discard), suit);
    EXPECT_EQ(kept, bid.HandTricks(Hand(c.Promoted), counts));
  }
}

// Prices of the fragment compared as doubles: no trump's tie term of 1e-6 on fifty whists, lost in
// single precision, still wins.
TEST_F(Bidding, PickingTheContractToName) {
  auto prices = [](std::initializer_list<std::pair<tBidCode, tPrice>> entries) {
    tContractPrices p;
    for (auto& row : p) row.fill(Unpriced);
    for (auto [code, price] : entries) p[(code & 7) - 1][(code >> 4) - 1] = price;
    return p;
  };
  tOruBid& bid = Fragment(0);
  const tPrice margin6 = bid.NoTrumpMargin(6), margin7 = bid.NoTrumpMargin(7);
  ASSERT_GT(margin6, 0);
  EXPECT_DOUBLE_EQ(margin7, 2 * margin6);
  struct {
    const char* Name;
    tBidCode Auction;
    int Longest;
    tContractPrices Prices;
    tBidCode Named;  // 0: nothing priced
  } cases[] = {
      {"the first of equal prices", bcSixSpades, 4, prices({{bcSixSpades, 10}, {0x12, 10}, {0x21, 10}}),
       bcSixSpades},
      {"no trump's tie term", bcSixSpades, 4, prices({{bcSixSpades, 50}, {0x15, 50 + 10001e-10}}), 0x15},
      {"nothing below the auction's", 0x23, 4, prices({{0x21, 30}, {0x22, 30}, {0x15, 40}, {0x24, 20}}),
       0x24},
      {"a higher level pays more", bcSixSpades, 4, prices({{bcSixSpades, 5}, {0x21, 14}}), 0x21},
      {"a flat hand plays no trump", bcSixSpades, 3, prices({{bcSixSpades, 10 + 1.4 * margin6}, {0x15, 10}}),
       0x15},
      {"unless the suit is clearly better", bcSixSpades, 3,
       prices({{bcSixSpades, 10 + 1.6 * margin6}, {0x15, 10}}), bcSixSpades},
      {"the margin grows with the level", 0x21, 3, prices({{0x21, 10 + 1.6 * margin6}, {0x25, 10}}), 0x25},
      {"not when the contract loses", bcSixSpades, 3, prices({{bcSixSpades, -1}, {0x15, -20}}), bcSixSpades},
      {"a flat hand whose no trump has no price", bcSixSpades, 3, prices({{bcSixSpades, 10}}), bcSixSpades},
      {"nothing priced", 0x55, 4, prices({{bcSixSpades, 10}}), 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    bid.Answer = c.Auction;
    bid.LongestOfTwelve = std::uint8_t(c.Longest);
    const tContractPick pick = bid.PickContract(c.Prices);
    if (!c.Named) {
      EXPECT_EQ(pick.Price, Unpriced);
      continue;
    }
    EXPECT_EQ((pick.Level - 5) * 16 + pick.Denomination, c.Named);
  }
}

// The working values of an auction decision, set by hand; Sochi prices, no all-pass before.
class Deciding : public Bidding {
 protected:
  tOruBid& Decide(std::array<tPrice, 5> suit, std::array<tPrice, 5> noTrump, double raspasTricks,
                  tBidCode lowest, tPlayerNumber seat = 1, tBidCode current = 0) {
    tOruBid& bid = Fragment(Hand("s7 s8 c7 c8 d7 d8 h7 h8 h9 h10"), seat);  // no aces
    bid.ContractValues = {suit, noTrump};
    bid.LongSuitCode = 4;
    bid.LongestSuit = 4;
    bid.RaspasTricks = raspasTricks;
    bid.MisereAllowed = true;
    bid.MisereRisk = 5;
    bid.NoWidowRisk = 1000;
    bid.LowestBid = lowest;
    bid.CurrentContract = current;
    return bid;
  }
};

TEST_F(Deciding, TheBidFromTheThreeExpectations) {
  constexpr std::array<tPrice, 5> lose = {-50, -100, -200, -300, -400}, gain = {20, 30, 40, 50, 60};
  struct {
    const char* Name;
    std::array<tPrice, 5> Suit, NoTrump;
    double Raspas;
    tBidCode Lowest;
    tPlayerNumber Seat;
    tBidCode Current;
    double MisereRisk;
    bool MisereAllowed;
    tBidCode Answer, Limit, Target;
  } cases[] = {
      {"contracts lose, all-pass pays: pass", lose, lose, 1, bcSixSpades, 1, 0, 5, true, bcPass, 0, 0},
      {"a contract pays: the lowest bid", gain, lose, 6, bcSixSpades, 1, 0, 5, true, bcSixSpades, 0x54, 0x54},
      {"over a misère the search starts at nine", gain, lose, 6, bcMisere, 2, bcMisere, 5, true, 0x41, 0x54,
       0x54},
      {"over misère without the widow at ten", gain, lose, 6, bcMisereBlind, 2, bcMisereBlind, 5, true, 0x51,
       0x54, 0x54},
      {"ties keep the suit",
       {10, -1, -1, -1, -1},
       {10, -1, -1, -1, -1},
       6,
       bcSixSpades,
       1,
       0,
       5,
       true,
       bcSixSpades,
       0x14,
       0x15},
      {"the longest suit only from its own denomination",
       {10, 8, -1, -1, -1},
       {-5, -5, -5, -5, -5},
       6,
       0x15,
       2,
       0x14,
       5,
       true,
       0x15,
       0x24,
       0x24},
      {"a first hand without three aces plays rather than pass",
       {1, -1, -1, -1, -1},
       lose,
       1,
       bcSixSpades,
       1,
       0,
       5,
       true,
       bcSixSpades,
       0x14,
       0x14},
      {"a last hand passes", {1, -1, -1, -1, -1}, lose, 1, bcSixSpades, 3, 0, 5, true, bcPass, 0x14, 0x14},
      {"a safe misère", lose, lose, 6, bcSixSpades, 1, 0, 0, true, bcMisere, 0, 0},
      {"a risk below the threshold, all-pass dearer", lose, lose, 0.5, bcSixSpades, 2, 0, 0.3, true, bcMisere,
       0, 0},
      {"a last hand does not open such a misère", lose, lose, 0.5, bcSixSpades, 3, 0, 0.3, true, bcPass, 0,
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    tOruBid& bid = Decide(c.Suit, c.NoTrump, c.Raspas, c.Lowest, c.Seat, c.Current);
    bid.MisereRisk = c.MisereRisk;
    bid.MisereAllowed = c.MisereAllowed;
    if (!c.MisereAllowed) bid.MisereRisk = 1000;
    bid.DecideBid();
    EXPECT_EQ(bid.Answer, c.Answer);
    EXPECT_EQ(bid.Limit, c.Limit);
    EXPECT_EQ(bid.Target, c.Target);
  }
}

TEST_F(Deciding, AfterItsOwnMisereOnlyWithoutTheWidowOrPass) {
  for (double risk : {0.0, 0.3, 5.0, 1000.0}) {
    SCOPED_TRACE(risk);
    tOruBid& bid = Decide({20, 30, 40, 50, 60}, {20, 30, 40, 50, 60}, 6, 0x41, 1, 0x41);
    bid.OwnMisere = true;
    bid.NoWidowRisk = risk;
    bid.DecideBid();
    EXPECT_TRUE(bid.Answer == bcMisereBlind || bid.Answer == bcPass) << int(bid.Answer);
    EXPECT_EQ(bid.Answer == bcMisereBlind, risk < 0.5);  // the threshold: 0.55 tricks under Sochi
  }
}

// Records the trick counts every price is asked with; a misère of one trick can be made to cost
// nothing.
class tWatchedReferee : public mReferee::tReferee {
 public:
  using mReferee::tReferee::tReferee;
  int MostTricks = 0;
  bool FreeMisereTrick = false;
  void ScoreWith(tCustomRandomizer& nudges, tBidCode contract, tWhistAnswer first, tWhistAnswer second,
                 int raspasCount, int declarerTricks, int firstTricks, int secondTricks,
                 tScoreRecords& records) override {
    MostTricks = std::max({MostTricks, declarerTricks, firstTricks, secondTricks});
    if (FreeMisereTrick && contract == bcMisere && declarerTricks == 1) declarerTricks = 0;
    mReferee::tReferee::ScoreWith(nudges, contract, first, second, raspasCount, declarerTricks, firstTricks,
                                  secondTricks, records);
  }
};

TEST_F(Deciding, NoPriceOfElevenTricksAndNoDivisionByAFreeTrick) {
  auto watched = std::make_unique<tWatchedReferee>(D);
  tWatchedReferee& referee = *watched;
  D.ReplaceReferee(std::move(watched));
  for (double raspas : {9.5, 10.0, 12.0}) {
    SCOPED_TRACE(raspas);
    tOruBid& bid = Decide({-50, -60, -70, -80, -90}, {-50, -60, -70, -80, -90}, raspas, bcSixSpades);
    bid.DecideBid();
    EXPECT_LE(referee.MostTricks, 10);
    EXPECT_EQ(bid.Answer, bcSixSpades);  // the contract loses less than an all-pass of every trick
  }
  // Misère made and one trick priced the same leave no threshold: a risk of two and a half tricks
  // is not taken for safe.
  referee.FreeMisereTrick = true;
  tOruBid& bid = Decide({-50, -60, -70, -80, -90}, {-50, -60, -70, -80, -90}, 0, bcSixSpades);
  bid.MisereRisk = 2.5;
  bid.DecideBid();
  EXPECT_EQ(bid.Answer, bcPass);
}

TEST_F(Deciding, NoMisereBidWhereTheRulesRefuseIt) {
  // After five all-passes with unbounded progression an all-pass costs more than any misère.
  D.Progression = pGUnbound;
  D.RaspasCount = 5;
  for (bool allowed : {true, false}) {
    SCOPED_TRACE(allowed);
    constexpr std::array<tPrice, 5> ruin = {-5000, -5000, -5000, -5000, -5000};
    tOruBid& bid = Decide(ruin, ruin, 10, bcSixSpades);
    bid.MisereAllowed = allowed;
    bid.MisereRisk = allowed ? 9.99 : 1000;
    bid.DecideBid();
    EXPECT_EQ(bid.Answer, allowed ? bcMisere : bcPass);
  }
}

TEST_F(Bidding, TheAuctionDecisionDrawsNothingAndRepeats) {
  Deal(Hand("s7 cQ cK cA d7 d8 dA h7 hQ hK"), Hand("s9 s10 sQ sK c8 c9 d10 dK h9 hA"),
       Hand("s8 sJ sA c7 c10 cJ d9 dQ h10 hJ"));
  for (std::uint32_t seed : {1u, 0xDEADBEEFu}) {
    D.PlayRandomizer.Seed = seed;
    tOruBid& bid = Fragment(D.Player(1).CardSet);
    bid.LowestBid = bcSixSpades;
    bid.MisereAllowed = true;
    bid.ChooseBid();
    EXPECT_EQ(D.PlayRandomizer.Seed, seed);
    EXPECT_EQ(bid.Answer, bcSixSpades);
    EXPECT_EQ(bid.Target, 0x14);  // six hearts: no trump leaves the defenders their spades
  }
}

// Option {3} judges only the limit on the hand without the widow, as option {0} judges everything.
TEST_F(Bidding, OptionThreeChangesOnlyTheLimit) {
  const tCardSet hands[] = {Hand("s7 c8 c9 cA d7 d8 dA h7 hQ hK"), Hand("s9 sA c8 cJ d9 d10 dK h8 hK hA"),
                            Hand("sA sK sQ sJ s10 s9 hA hK c7 d7"), Hand("s7 s8 s9 c7 c8 c9 d7 d8 h7 h8")};
  auto decide = [&](tCardSet hand, tOptionSet options) {
    tOptionPlayer player(D, options);
    player.Number = 1;
    tOruBid bid(player);
    bid.Hand = hand;
    bid.LowestBid = bcSixSpades;
    bid.MisereAllowed = true;
    bid.ChooseBid();
    return std::array{bid.Answer, bid.Limit, bid.Target};
  };
  for (tCardSet hand : hands) {
    SCOPED_TRACE(Names(hand));
    const auto plain = decide(hand, 0b0110), limited = decide(hand, 0b1110), handOnly = decide(hand, 0b0111);
    EXPECT_EQ(limited[0], plain[0]);
    EXPECT_EQ(limited[2], plain[2]);
    EXPECT_EQ(limited[1], handOnly[1]);
  }
}

TEST_F(Bidding, LongSuitModelsOfTheDefendersHands) {
  struct {
    const char* Name;
    const char* Kept;
    const char* Discard;
    int Trump;
    bool Model;
    const char* X;  // the defender after the declarer
  } cases[] = {
      {"four trumps, 4-3-3", "sA sK s9 s8 cA cK c7 dA d7 d8", "h7 h8", 0, true,
       "sQ sJ s10 hA hK c8 c9 d9 d10 h9"},
      {"five trumps, 5-3-2", "sA sK sQ sJ s9 cA cK c7 dA d7", "h7 h8", 0, true,
       "s10 s8 s7 hA hK c8 c9 d8 d9 h9"},
      {"five trumps, two discarded", "hA hK hQ hJ h10 sA sK s7 cA c7", "h7 h8", 3, true,
       "h9 dA dK dQ dJ s8 s9 c8 c9 d7"},
      {"four and four", "sA sK sQ s7 cA cK cQ c7 dA d7", "d8 d9", 0, true, "sJ s10 s9 hA hK hQ c8 d10 dJ h7"},
      {"five trumps, no side suit longer than two", "sA sK sQ sJ s9 cA cK dA dK hA", "c7 c8", 0, false, ""},
      {"six trumps have no model", "sA sK sQ sJ s10 s9 cA cK dA d7", "c7 c8", 0, false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    tCardSet x = 0, y = 0;
    ASSERT_EQ(LongSuitModel(Hand(c.Kept), Hand(c.Discard), c.Trump, x, y), c.Model);
    if (!c.Model) continue;
    EXPECT_EQ(x, Hand(c.X)) << Names(x);
    EXPECT_EQ(CardCount(y), 10);
    EXPECT_EQ(x | y | Hand(c.Kept) | Hand(c.Discard), AllCards);
  }
}

// Whatever the hand and its discard, a model deals the defenders ten cards each.
TEST_F(Bidding, EveryLongSuitModelIsADealOfTenCardsEach) {
  std::mt19937 random(7);
  int models = 0;
  for (int deal = 0; deal < 3000; ++deal) {
    tCardSet kept = 0, discard = 0;
    while (CardCount(kept) < 10) kept |= CardBit(iCard(random() % 32));
    while (CardCount(discard) < 2) discard |= CardBit(iCard(random() % 32)) & ~kept;
    for (int trump = 0; trump < 4; ++trump) {
      tCardSet x = 0, y = 0;
      if (!LongSuitModel(kept, discard, trump, x, y)) continue;
      ++models;
      ASSERT_EQ(CardCount(x), 10) << Names(kept) << " / " << Names(discard);
      ASSERT_EQ(CardCount(y), 10);
      ASSERT_EQ(x & y, 0u);
      ASSERT_EQ((x | y) & (kept | discard), 0u);
    }
  }
  EXPECT_GT(models, 1000);
}

TEST_F(Bidding, AChosenLevelTheModelLayoutFailsComesDown) {
  struct {
    const char* Name;
    const char* Kept;
    const char* Discard;
    tBidCode Auction, Chosen, Named;
  } cases[] = {
      {"ten sure tricks stay", "sA sK sQ sJ s10 s9 s8 cA dA hA", "c7 d7", bcSixSpades, 0x51, 0x51},
      {"four small trumps come down to the auction", "s7 s8 s9 s10 c7 c8 c9 d7 d8 h7", "h8 h9", bcSixSpades,
       0x31, bcSixSpades},
      {"the auction's level is never tested", "s7 s8 s9 s10 c7 c8 c9 d7 d8 h7", "h8 h9", 0x31, 0x31, 0x31},
      {"nor one above with a lower suit", "s7 s8 s9 s10 c7 c8 c9 d7 d8 h7", "h8 h9", 0x14, 0x21, 0x21},
      {"no trump is not tested", "s7 s8 s9 s10 c7 c8 c9 d7 d8 h7", "h8 h9", bcSixSpades, 0x35, 0x35},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    tOruBid& bid = Fragment(Hand(c.Kept));
    bid.Cards = Hand(c.Discard);
    bid.Answer = c.Auction;
    EXPECT_EQ(bid.CheckLongSuits(c.Chosen), c.Named);
  }
}

// A hand where nothing above the auction's contract has a price (ten without trump, a later hand
// with a void) names the contract won and throws its two lowest cards that are not aces.
TEST_F(Bidding, NothingPricedNamesTheContractWon) {
  const tCardSet twelve = Hand("sA sK sQ sJ s10 s9 s8 s7 cA cK dA dK");
  tOruBid& bid = Fragment(twelve & ~Hand("cK dK"), 2);
  bid.Cards = Hand("cK dK");
  bid.Answer = 0x55;
  bid.ChooseDiscardAndContract(true);
  EXPECT_EQ(bid.Target, 0x55);
  EXPECT_EQ(bid.Cards, Hand("s7 s8"));
  bid.Hand = twelve & ~bid.Cards;
  bid.ChooseDiscardAndContract(false);
  EXPECT_EQ(bid.Target, 0x55);
}

TEST_F(Bidding, WithoutThreeOnlyWhereAllowedAndCheaper) {
  struct {
    const char* Name;
    const char* Kept;
    bool Allowed;
    tBidCode Auction, Named;
  } cases[] = {
      {"a hopeless ten", "s7 s8 s9 s10 c7 c8 c9 d7 d8 h7", true, 0x51, bcWithout3},
      {"not allowed: it plays its best ten", "s7 s8 s9 s10 c7 c8 c9 d7 d8 h7", false, 0x51, 0x51},
      {"ten sure tricks play", "sA sK sQ sJ s10 s9 cA dA hA hK", true, bcSixSpades, 0x55},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    tOruBid& bid = Fragment(Hand(c.Kept));
    bid.Cards = Hand("h8 h9");
    bid.Answer = c.Auction;
    bid.Abandon3Allowed = c.Allowed;
    bid.ChooseDiscardAndContract(false);
    EXPECT_EQ(bid.Target, c.Named);
  }
}

// Hands where the answer is plain to a player.
TEST_F(Bidding, SixSureSpadesBidAndNameSixSpades) {
  // Player 2, who does not lead, with no trick outside spades; the widow brings nothing.
  Deal(Hand("s7 c9 c10 cJ cQ d9 d10 dJ dQ h9"), Hand("sA sK sQ sJ s10 s9 c7 d7 h7 h8"),
       Hand("s8 cK cA dK dA h10 hJ hQ hK hA"));
  ASSERT_EQ(D.Recorder->WidowSet(), Hand("c8 d8"));
  Bids({bcPass});
  EXPECT_EQ(Oru(2).Bid(), bcSixSpades);
  Bids({bcSixSpades, bcPass});
  ASSERT_EQ(D.Stage, dsDiscard);
  const tCardSet discard = Oru(2).Discard();
  EXPECT_EQ(discard & SuitMask[0], 0u) << Names(discard);
  D.Declarer().Place->TakeCards(D.GetPlace(piDeskTop).CardSet);
  ASSERT_TRUE(D.ApplyDiscard(discard));
  EXPECT_EQ(Oru(2).Contract(), bcSixSpades);
}

TEST_F(Bidding, AHandThatTakesNoTrickBidsMisereWhereAllowed) {
  const tCardSet low = Hand("s7 s8 s9 c7 c8 c9 d7 d8 h7 h8");
  Deal(low, Hand("s10 sJ sQ c10 cJ cQ d9 d10 dJ h9"), Hand("sK sA cK cA dQ dK dA h10 hJ hQ"));
  EXPECT_EQ(Oru(1).Bid(), bcMisere);
  // Over a nine of another player misère is not allowed any more.
  D.SetStage(dsDeal);
  D.Recorder->Clear();
  Deal(Hand("sK sA cK cA dQ dK dA h10 hJ hQ"), low, Hand("s10 sJ sQ c10 cJ cQ d9 d10 dJ h9"));
  Bids({0x41});
  EXPECT_EQ(Oru(2).Bid(), bcPass);
}

TEST_F(Bidding, ANineTheJumpRulesRefuseBecomesAPass) {
  // Over the person's eight without trumps a computer may bid only misère: its nine is refused.
  D.JumpBid = jbNoToComputer;
  Deal(Hand("s7 s8 c7 c8 c9 d7 d8 d9 h7 h8"), Hand("c10 cJ cQ cK d10 dJ dQ dK h9 h10"),
       Hand("sA sK sQ sJ s10 s9 cA dA hA hK"));
  Bids({bcPass, 0x35});
  ASSERT_EQ(D.Referee->LowestAllowedBid(), bcMisere);
  ASSERT_FALSE(D.Referee->IsBidAllowed(0x41));
  EXPECT_EQ(Oru(3).Bid(), bcPass);
  EXPECT_EQ(Oru(3).BidFragment->Answer, 0x41);  // what the decision would have bid
}

TEST_F(Bidding, AHandWithNothingPassesOverABid) {
  Deal(Hand("sA sK sQ sJ cA cK dA dK hA hK"), Hand("s9 s10 c9 c10 cJ d9 d10 dJ h9 h10"),
       Hand("s7 s8 sA c7 c8 cQ d7 d8 h7 h8"));
  Bids({bcSixSpades});
  EXPECT_EQ(Oru(2).Bid(), bcPass);
}

// The trick distribution of the suits' table outcomes combined, as the no-trump price reads it: each
// suit from the trump classes, or from the no-trump classes where named; above `most` tricks half.
std::array<double, 11> CombinedTricks(tCardSet ten, tCardSet noTrumpClassSuits, int most = 10) {
  std::array<double, 11> total{};
  total[0] = 1;
  for (int suit = 0; suit < 4; ++suit) {
    const std::uint8_t holding = SuitByte(ten, suit);
    if (!holding) continue;
    std::array<double, 11> next{};
    const bool noTrumpClass = noTrumpClassSuits & SuitMask[suit];
    for (int o = 0; o < (noTrumpClass ? 2 : 3); ++o) {
      const tTrickOutcome outcome =
          noTrumpClass ? NoTrumpTrickTable[0][o][SuitHoldingRow(hgNoTrumpClass, holding) - NoTrumpClassRow]
                       : TrumpTrickTable[0][o][SuitHoldingRow(hgTrumpClass, holding) - TrumpClassRow];
      if (outcome.Probability == 0) break;
      for (int t = 0; t + outcome.Tricks <= 10; ++t)
        next[t + outcome.Tricks] += total[t] * outcome.Probability;
    }
    total = next;
  }
  for (int t = most + 1; t <= 10; ++t) {  // half of each trick above `most` falls to it
    total[most] += total[t] / 2;
    total[t] /= 2;
  }
  return total;
}

// No trump's tempo race, worked by hand from the stoppers' rows (sure, stop, give, rounded):
// spades 5 10 0, clubs A7 1 1 3, diamonds A8 1 1 3, heart ace 1 1 3. On lead the declarer's tempo
// loses the clubs' sure trick, the defenders' clubs then beat diamonds, hearts and spades: every
// suit counts its no-trump tricks. A later hand starts a tempo behind: diamonds lose their stopper
// first, clubs and hearts fall to them, and the diamond ace and the spades, which no suit attacks
// and which lose no race, keep their trump-class tricks. Either way the race spends a suit's
// stopper, so above the eight tricks he cashes from the top each trick keeps half its chance.
TEST_F(Bidding, NoTrumpsTempoRace) {
  const tCardSet hand = Hand("sA sK sQ sJ s10 cA c7 dA d8 hA");
  struct {
    tPlayerNumber Seat;
    const char* NoTrumpClassSuits;
  } cases[] = {{1, "s7 c7 d7 h7"}, {2, "c7 h7"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.Seat));
    tOruBid& bid = Fragment(hand, c.Seat);
    bid.LongestOfTwelve = 5;
    const tContractPrices prices = bid.HandTricks(hand, {});
    const std::array<double, 11> tricks = CombinedTricks(hand, Hand(c.NoTrumpClassSuits), 8);
    for (int level = 0; level < ContractLevels; ++level) {
      double expected = 10001e-10;
      for (int t = 0; t <= 10; ++t) expected += tricks[t] * bid.ContractPriceTable[level][t];
      EXPECT_NEAR(prices[NoTrump][level], expected, 1e-6) << "level " << level + 6;
    }
  }
}

// The chance of making a contract, for the measurements, comes from the same trick distribution as
// the prices: the tricks of the contract's level or more. A later hand with a suit not stopped has
// none in no trump.
TEST_F(Bidding, TheChanceOfAContractFromTheDistributionPriced) {
  const char* hand = "sA sK sQ sJ s10 cA c7 dA d8 hA";  // every side suit with its ace: no ruffs
  struct {
    const char* Name;
    tPlayerNumber Seat;
    const char* Hand;
    int Denomination;
    const char* NoTrumpClassSuits;  // nullptr: no forecast
    int Most;                       // tricks at most
  } cases[] = {
      {"no trump on lead", 1, hand, 5, "s7 c7 d7 h7", 8},
      {"no trump in a later hand, the race lost in diamonds", 2, hand, 5, "c7 h7", 8},
      {"spades", 1, hand, 1, "", 10},
      {"no trump in a later hand with a void", 2, "sA sK sQ sJ s10 s9 s8 s7 cK cQ", 5, nullptr, 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    tOruBid& bid = Fragment(Hand(c.Hand), c.Seat);
    std::array<double, 11> tricks{};
    if (c.NoTrumpClassSuits) tricks = CombinedTricks(Hand(c.Hand), Hand(c.NoTrumpClassSuits), c.Most);
    for (int level = 6; level <= 10; ++level) {
      double expected = -1;
      if (c.NoTrumpClassSuits) {
        expected = 0;
        for (int t = level; t <= 10; ++t) expected += tricks[t];
      }
      EXPECT_NEAR(bid.MakeChance(Hand(c.Hand), 0, tBidCode((level - 5) * 16 + c.Denomination)), expected,
                  1e-9)
          << "level " << level;
    }
  }
}

// The suits that the defenders run once they are in (a void, a single card, a suit whose stopper
// the race spends) leave the declarer the tricks he cashes from the top, or those that the runs and
// the trick that lets the defenders in leave him, whichever is more: a no-trump contract at that
// level keeps its chance, every one above it no more than half the chance of the suits' own tricks,
// and some: these hands make the next level in many layouts.
TEST_F(Bidding, NoTrumpAboveWhatTheDefendersRunsLeaveKeepsHalfItsChance) {
  struct {
    const char* Name;
    tPlayerNumber Seat;
    const char* Hand;
    int Most;
  } cases[] = {
      // Clubs void, eight out (the defenders' longer holding five), the single diamond ace and the
      // hearts without a stopper: the six tricks cashed from the top stand.
      {"void on lead", 1, "sA sK sQ sJ s8 dA hK h10 h9 h7", 6},
      // The defenders lead first and spend the single diamond ace; with the single spade ace they
      // run five tricks, and the seven cashed from the top stand.
      {"a later hand's single aces", 2, "sA cA cK cQ c9 c8 dA hK hQ hJ", 7},
      // Spades without a stopper give two tricks and the single heart ace three: four are left,
      // no more than are cashed from the top.
      {"a single ace beside a suit unstopped", 1, "sK s10 s8 cA cK cQ dK dQ d9 hA", 4},
      // A later hand: the defenders' opening lead takes out the one stopper of spades or diamonds
      // (giving three each), the club ace lets them in, and the clubs give two: four are left.
      {"a later hand's single stoppers", 3, "sA sQ cK cQ c7 dA d9 hA hK h9", 4},
      // The same cards on lead: the declarer is the tempo ahead; of the single stoppers only the
      // one the race spends (spades, three) counts, and six are left.
      {"the same single stoppers on lead", 1, "sA sQ cK cQ c7 dA d9 hA hK h9", 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    tOruBid& bid = Fragment(Hand(c.Hand), c.Seat);
    const auto chance = [&](int level) {
      return bid.MakeChance(Hand(c.Hand), 0, tBidCode((level - 5) * 16 + 5));
    };
    if (c.Most >= 6) {
      EXPECT_GT(chance(c.Most), 0.5);
    }
    EXPECT_GT(chance(std::max(6, c.Most + 1)), 0);
    for (int level = std::max(6, c.Most + 1); level <= 10; ++level)
      EXPECT_LE(chance(level), 0.5 + 1e-6) << "level " << level;
    EXPECT_EQ(chance(10), 0);
  }
}

// A later hand with a suit that stops nothing (a void, or a holding of no stopper) has no no-trump
// price; on lead it has one.
TEST_F(Bidding, NoNoTrumpForALaterHandWithASuitUnstopped) {
  for (const char* hand : {"sA sK sQ sJ s10 s9 s8 s7 cK cQ", "sA sK sQ sJ s10 cJ c7 dA dK hA"}) {
    SCOPED_TRACE(hand);
    for (tPlayerNumber seat : {1, 2}) {
      tOruBid& bid = Fragment(Hand(hand), seat);
      bid.LongestOfTwelve = std::uint8_t(SuitLength(Hand(hand), 0));
      const tContractPrices prices = bid.HandTricks(Hand(hand), {});
      EXPECT_EQ(prices[NoTrump][0] == Unpriced, seat == 2) << int(seat);
      EXPECT_NE(prices[0][0], Unpriced);
    }
  }
}

// Several suits of the greatest length: all take the best price of each level (a five-card pair in
// a later seat: the preferred suit's), and the preferred one, by the code of its top cards, carries
// the tie term.
TEST_F(Bidding, TheTrumpCandidatePreferredByItsTopCards) {
  struct {
    const char* Name;
    const char* Hand;
    tPlayerNumber Seat;
    int Preferred;
    const char* Candidates;
  } cases[] = {
      {"four cards: K x x x (7) over A K Q x (1)", "sA sK sQ s7 cK c9 c8 c7 dA d8", 1, 1, "s7 c7"},
      {"four cards: A K x x (6) over A x x x (2)", "sA sK s8 s7 cA cJ c8 c7 dA d8", 1, 0, "s7 c7"},
      {"a later hand: A K x x gives way to A x x x", "sA sK s8 s7 cA cJ c8 c7 dA d8", 2, 1, "s7 c7"},
      {"three cards: K Q J (4) over Q x x (3) and A K Q (2)", "sA sK sQ cK cQ cJ dQ d8 d7 hA", 1, 1,
       "s7 c7 d7"},
      {"five cards in a later seat: the higher class", "sA sK sQ sJ s10 cJ c10 c9 c8 c7", 2, 1, "s7 c7"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const tCardSet hand = Hand(c.Hand);
    tOruBid& bid = Fragment(hand, c.Seat);
    bid.LongestOfTwelve = 0;
    for (int suit = 0; suit < 4; ++suit)
      bid.LongestOfTwelve = std::max(bid.LongestOfTwelve, std::uint8_t(SuitLength(hand, suit)));
    const tContractPrices prices = bid.HandTricks(hand, {});
    for (int suit = 0; suit < 4; ++suit) {
      if (!(Hand(c.Candidates) & SuitMask[suit])) {
        EXPECT_EQ(prices[suit][0], Unpriced) << suit;
        continue;
      }
      if (suit == c.Preferred) continue;
      for (int level = 0; level < ContractLevels; ++level) {
        EXPECT_GT(prices[c.Preferred][level], prices[suit][level]) << suit << " level " << level + 6;
        EXPECT_NEAR(prices[c.Preferred][level], prices[suit][level], 2e-6) << suit << " level " << level + 6;
      }
    }
  }
}

// Candidates of one length share their best tricks, but under Stalingrad only six spades is whisted
// by rule: a six of diamonds beside four spades keeps the price of a six of diamonds, and the hand
// that makes eight names seven diamonds rather than a six that takes the spades' price.
TEST_F(Bidding, CandidatesShareTricksNotTheSixSpadesPrice) {
  const tCardSet kept = Hand("sA sQ s9 s7 cA dA dQ dJ d10 hA"), discard = Hand("hQ h7");
  tOruBid& bid = Fragment(kept);
  bid.Cards = discard;
  bid.Answer = bcSixSpades;
  const tContractPrices plain = bid.EvaluateKeptHand(kept, discard);
  D.Stalingrad = true;
  bid.PrepareContractPrices();
  const tContractPrices stalingrad = bid.EvaluateKeptHand(kept, discard);
  EXPECT_GT(stalingrad[0][0], plain[0][0] + 1);
  EXPECT_EQ(stalingrad[2], plain[2]);
  EXPECT_GT(stalingrad[2][1], stalingrad[2][0]);
}

// Option {2}: the defenders' ruffs of the declarer's side suits lower a trump price at the level of
// its tricks, where side suits can be ruffed and trumps are out to ruff with.
TEST_F(Bidding, TheRuffRefinementOfATrumpSuit) {
  struct {
    const char* Name;
    const char* Hand;
    int ClubsDiscarded;
    bool Lower;
  } cases[] = {
      {"a K Q doubleton", "sA sK sQ sJ s10 cK cQ dA dK hA", 0, true},
      {"eight trumps leave none to ruff with", "sA sK sQ sJ s10 s9 s8 s7 cK cQ", 0, false},
      {"every side suit with its ace", "sA sK sQ sJ s10 cA c7 dA d8 hA", 0, false},
      {"a side doubleton that is no ruff suit", "sA sK sQ sJ s10 cJ c7 dA dK hA", 0, false},
      {"four clubs to the ace", "sA sK sQ sJ s10 cA cK cQ cJ d7", 0, false},
      {"four clubs to the ace and one put away", "sA sK sQ sJ s10 cA cK cQ cJ d7", 1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    std::array<tPrice, 2> sevenSpades{};
    for (int refined = 0; refined < 2; ++refined) {
      tOptionPlayer player(D, refined ? 0b0110 : 0b0010);
      player.Number = 1;
      tOruBid bid(player);
      bid.Hand = Hand(c.Hand);
      bid.Seat = 2;  // the trumps the defenders ruff with counted from the hand
      bid.PrepareContractPrices();
      bid.LongestOfTwelve = std::uint8_t(SuitLength(bid.Hand, 0));
      sevenSpades[refined] = bid.HandTricks(bid.Hand, {0, c.ClubsDiscarded, 0, 0})[0][1];
    }
    if (c.Lower)
      EXPECT_LT(sevenSpades[1], sevenSpades[0] - 1e-3);
    else
      EXPECT_EQ(sevenSpades[1], sevenSpades[0]);
  }
}

// The ruff refinement of a spade contract worked by hand from the tables: the defenders choose how
// many ruffs each ruff suit gives (0 to 3, at most the room in all); a ruff mixes the suit's tricks
// with the ruff's at the ruff's chance, the class's probability weighted 0.6, 0.55 and 0.5 for the
// first, second and third ruff and by the trump's table chance; under the count rule the trumps
// ruffed with are out of the trump suit's play. The allocation that prices lowest at the level of
// the unrefined tricks is kept, and every level is priced from it.
struct tRuffCase {
  const char* Name;
  const char* Hand;  // spades the only candidate
  tPlayerNumber Seat;
  tSuitCounts Discarded;
  const char* RuffSuits;  // a card of each ruff suit
  int Room;               // by the side suits, before the trumps limit it
  bool CountRule;         // else the trump's ruffs and their chance from RuffClassTable
  int TrumpsOut;          // by the count rule
};

std::array<double, 11> CombineSuits(const std::array<std::array<double, 11>, 4>& suits) {
  std::array<double, 11> total{1};
  for (const auto& suit : suits) {
    std::array<double, 11> next{};
    for (int a = 0; a <= 10; ++a)
      for (int b = 0; a + b <= 10; ++b) next[a + b] += total[a] * suit[b];
    total = next;
  }
  return total;
}

std::array<double, 11> TrumpOutcomes(std::uint8_t holding, int known) {
  std::array<double, 11> tricks{};
  for (int o = 0; o < 3; ++o) {
    const tTrickOutcome outcome =
        TrumpTrickTable[std::min(known, 4)][o][SuitHoldingRow(hgTrumpClass, holding) - TrumpClassRow];
    if (outcome.Probability == 0) break;
    tricks[outcome.Tricks] += outcome.Probability;
  }
  return tricks;
}

std::array<tPrice, ContractLevels> RuffedSpadePrices(const tOruBid& bid, const tRuffCase& c) {
  const tCardSet hand = Hand(c.Hand);
  auto row = [&](int level) -> const std::array<tPrice, 11>& {
    return level == 0 ? bid.SixSpadePrices : bid.ContractPriceTable[level];
  };
  auto price = [&](const std::array<double, 11>& tricks, int level) {
    tPrice sum = 0;
    for (int t = 0; t <= 10; ++t) sum += tricks[t] * row(level)[t];
    return sum;
  };
  std::array<std::array<double, 11>, 4> plain{};
  for (int suit = 0; suit < 4; ++suit)
    if (SuitByte(hand, suit))
      plain[suit] = TrumpOutcomes(SuitByte(hand, suit), c.Discarded[suit]);
    else
      plain[suit][0] = 1;
  double expected = 0;
  const std::array<double, 11> unrefined = CombineSuits(plain);
  for (int t = 0; t <= 10; ++t) expected += t * unrefined[t];
  const int level = std::clamp(int(expected), 6, 10) - 6;

  int room = c.Room;
  double trumpChance = 1;
  if (c.CountRule) {
    room = std::min(room, c.TrumpsOut);
  } else {
    const tTrickOutcome& count =
        RuffClassTable[SuitHoldingRow(hgRuffCount, SuitByte(hand, 0)) - RuffCountRow];
    room = std::min<int>(room, count.Tricks);
    trumpChance = count.Probability;
  }
  std::vector<int> suits;
  for (int suit = 1; suit < 4; ++suit)
    if (Hand(c.RuffSuits) & SuitMask[suit]) suits.push_back(suit);
  constexpr double Weights[] = {0.6, 0.55, 0.5};
  // The ruff's chance and the suit's tricks when it comes, by ruff suit and ruff.
  double chance[3][4] = {};
  std::array<double, 11> ruffed[3][4] = {};
  for (std::size_t i = 0; i < suits.size(); ++i) {
    const std::uint8_t holding = SuitByte(hand, suits[i]);
    for (int ruff = 1; ruff <= 3; ++ruff) {
      const tRuffValue& value =
          RuffValueTable[std::min(c.Discarded[suits[i]], 2)]
                        [SuitHoldingRow(tHoldingGroup(hgRuffFirst + ruff - 1), holding) - RuffValueRow];
      chance[i][ruff] = value.Probability * Weights[ruff - 1] * trumpChance;
      for (const tTrickOutcome& outcome : value.Outcomes) {
        if (outcome.Probability == 0) break;
        ruffed[i][ruff][outcome.Tricks] += outcome.Probability;
      }
    }
  }
  std::array<std::array<double, 11>, 4> kept = plain;
  tPrice lowest = AboveEveryPrice;
  const int most = std::min(room, 3);
  std::array<int, 3> ruffs{};
  for (ruffs[0] = 0; ruffs[0] <= (suits.size() > 0 ? most : 0); ++ruffs[0])
    for (ruffs[1] = 0; ruffs[1] <= (suits.size() > 1 ? most : 0); ++ruffs[1])
      for (ruffs[2] = 0; ruffs[2] <= (suits.size() > 2 ? most : 0); ++ruffs[2]) {
        if (room <= 0 || ruffs[0] + ruffs[1] + ruffs[2] > room) continue;
        std::array<std::array<double, 11>, 4> outcomes = plain;
        int taken = 0;
        bool comes = true;
        for (std::size_t i = 0; i < suits.size(); ++i) {
          if (!ruffs[i]) continue;
          const double p = chance[i][ruffs[i]];
          comes = comes && p != 0;
          taken += ruffs[i];
          for (int t = 0; t <= 10; ++t)
            outcomes[suits[i]][t] = (1 - p) * outcomes[suits[i]][t] + p * ruffed[i][ruffs[i]][t];
        }
        if (!comes) continue;
        if (c.CountRule) outcomes[0] = TrumpOutcomes(SuitByte(hand, 0), c.Discarded[0] + taken);
        const tPrice at = price(CombineSuits(outcomes), level);
        if (at < lowest) lowest = at, kept = outcomes;
      }
  std::array<tPrice, ContractLevels> prices{};
  for (int l = 0; l < ContractLevels; ++l) prices[l] = price(CombineSuits(kept), l);
  return prices;
}

TEST_F(Bidding, TheRuffRefinementWorkedByHand) {
  const tRuffCase cases[] = {
      // Clubs K Q, the only side suit without its ace: room 1; 8 - 5 trumps out, the ace held.
      {"one ruff of a K Q doubleton", "sA sK sQ sJ s10 cK cQ dA dK hA", 2, {0, 0, 0, 0}, "c7", 1, true, 3},
      // Five clubs, the only side suit: room 1; 8 - 5 - 2 trumps out, one less without the ace: none.
      {"no trumps out", "sK s10 s9 s8 s7 cK cJ c9 c8 c7", 2, {2, 0, 0, 0}, "c7", 1, true, 0},
      // Clubs and the diamond lack their aces, one of four cards: room 5 - 3.
      {"room two, K x x x", "sA sK sQ sJ s10 cK c9 c8 c7 d8", 2, {0, 0, 0, 0}, "c7", 2, true, 3},
      {"room two, 10 9 x x", "sA sK sQ sJ s10 c10 c9 c8 c7 d8", 2, {0, 0, 0, 0}, "c7", 2, true, 3},
      // Clubs, the diamond and the heart lack their aces: room 6 - 3; 8 - 4 - 1 trumps out.
      {"room three, K x x x", "sA sK sQ sJ cK c9 c8 c7 d8 h8", 2, {1, 0, 1, 0}, "c7", 3, true, 3},
      {"room three, Q J x x", "sA sK sQ sJ cQ cJ c8 c7 d8 h8", 2, {1, 0, 1, 0}, "c7", 3, true, 3},
      // Three trumps, 8 - 3 - 1 out and one less without the ace; the side suits, without their aces,
      // leave room 7 - 3.
      {"two suits share the room", "sK sQ sJ cK c9 c8 dQ d8 d7 h8", 2, {1, 0, 0, 1}, "c7 d7", 4, true, 3},
      // The first hand with four trumps asks RuffClassTable.
      {"the first hand, A K J x", "sA sK sJ s9 cK c9 c8 c7 d8 h8", 1, {1, 0, 1, 0}, "c7", 3, false, 0},
      {"the first hand, A K Q x", "sA sK sQ s9 cK c9 c8 c7 d8 h8", 1, {1, 0, 1, 0}, "c7", 3, false, 0},
      {"the first hand, K J x x", "sK sJ s9 s8 cK c9 c8 c7 d8 h8", 1, {1, 0, 1, 0}, "c7", 3, false, 0},
      // Room 6 - 2 by the side suits; the table's one ruff goes to one of the two ruff suits.
      {"the first hand, two suits", "sA sK sJ s9 cK c9 c8 dQ d8 d7", 1, {0, 0, 0, 0}, "c7 d7", 4, false, 0},
      // The first hand with three trumps counts them: 8 - 3 - 1, minus 2 for the ace and king.
      {"the first hand, A K Q", "sA sK sQ cK c9 c8 dQ d8 d7 h8", 1, {1, 0, 0, 1}, "c7 d7", 4, true, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    tOptionPlayer player(D, 0b0110);
    player.Number = 1;
    tOruBid bid(player);
    bid.Hand = Hand(c.Hand);
    bid.Seat = c.Seat;
    bid.PrepareContractPrices();
    bid.LongestOfTwelve = std::uint8_t(SuitLength(bid.Hand, 0));
    const tContractPrices prices = bid.HandTricks(bid.Hand, c.Discarded);
    const std::array<tPrice, ContractLevels> expected = RuffedSpadePrices(bid, c);
    for (int level = 0; level < ContractLevels; ++level)
      EXPECT_NEAR(prices[0][level], expected[level], 1e-6) << "level " << level + 6;
  }
}

// The all-pass tricks of a hand with a suit longer than four, as the long-suit rule corrects them.
double LongSuitRule(tCardSet hand, bool gusarik) {
  const tHoldingGroup group = gusarik ? hgGusarikAllPass : hgAllPass;
  auto value = [](int column, int row) { return double(HoldingValues[column][row]); };
  double r = 0, s1 = 0, s2 = 0, s3 = 0;
  bool allLow = true;
  int b = -1, c = -1;
  for (int suit = 0; suit < 4; ++suit) {
    const std::uint8_t holding = SuitByte(hand, suit);
    const int k = std::popcount(holding);
    if (k > 4) {
      c = SuitHoldingRow(group, holding);
      if (b < 0) b = c;
    } else if (k > 0) {
      const int start = HoldingStart[group][k - 1];
      r += value(0, SuitHoldingRow(group, holding));
      s1 += value(0, HoldingStart[group][k]);
      double sum = 0;
      for (int row = start; row < start + HoldingCounts[k - 1]; ++row) sum += value(0, row);
      s2 += sum / HoldingCounts[k - 1];
      s3 += value(0, start);
      allLow = allLow && (holding & (gusarik ? 0x01 : 0x03));
    }
  }
  if (s1 > 0 && allLow) return r + value(0, c);
  if (s1 > 0 && r > s2) return r + value(2, c) - (s1 - r) * (value(2, c) - value(1, c)) / (s1 - s2);
  if (s1 > 0) return r + value(1, c) - (s2 - r) * (value(1, c) - value(0, c)) / (s2 - s3);
  const double x = value(0, b) + value(2, c) - (4 - value(0, b)) * (value(2, c) - value(0, c)) / 4;
  const double y = value(0, c) + value(2, b) - (4 - value(0, c)) * (value(2, b) - value(0, b)) / 4;
  return std::max(x, y);
}

TEST_F(Bidding, TheAllPassTricksOfALongSuit) {
  struct {
    const char* Name;
    const char* Hand;
    bool Gusarik;
  } cases[] = {
      {"every short suit with a seven or an eight", "sA sK sQ sJ s10 s9 c7 c9 d8 dK", false},
      {"in \"Гусарик\" only the seven is low", "sA sK sQ sJ s10 s9 c7 c9 d8 dK", true},
      {"short suits of high cards", "sA sK sQ sJ s10 c9 c10 cJ d9 dJ", false},
      {"short suits of low cards without the sevens", "s7 s8 s9 s10 sJ c8 c9 c10 d8 h9", false},
      {"a four-card short suit", "sA sK sQ sJ s10 cA cK cQ cJ dA", false},
      {"two long suits", "sA sK sQ sJ s10 c7 c8 c9 c10 cJ", false},
      {"eight cards and two singletons", "s7 s8 s9 s10 sJ sQ sK sA dA hA", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    D.SetGusarik(c.Gusarik);
    tOruBid& bid = Fragment(Hand(c.Hand));
    bid.LowestBid = bcSixSpades;
    bid.ChooseBid();
    EXPECT_NEAR(bid.RaspasTricks, LongSuitRule(Hand(c.Hand), c.Gusarik), 1e-5);
  }
  D.SetGusarik(false);
}

}  // namespace
