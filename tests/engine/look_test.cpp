/*
 * Tests the open-hand searches for contracts, misère and all-pass: their trick counts and best
 * cards, memo keys and node counts, move reductions and cancelling. The broadest test plays random
 * small deals out card by card and asks both a search and tBruteSolver about each position; the
 * others use hand-picked or random deals whose answer is known or can be had a second way. A
 * search object needs SetDeal before it is asked anything, and its memo then serves the later
 * questions about that deal. Table cards are passed as a set apart from the cards still in hand,
 * and a table card that belongs to no hand is a widow card.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <random>
#include <sstream>
#include <thread>
#include <vector>

#include "engine/mLook.h"
#include "engine/mRaspas.h"
#include "engine/mSystem.h"
#include "engine/mUnpas.h"
#include "look_brute.h"
#include "support/deal_driver.h"

namespace {

iCard Card(const char* name) {
  return CardByName(name);
}

// One byte per seat, seat 0 lowest: Packed(8, 0, 2) is 0x020008. Byte 3 stays 0, so a search's
// value has to be masked with 0xFFFFFF before it is compared with this, unless the test means to
// check byte 3 as well.
tLookValue Packed(int t0, int t1, int t2) {
  return tLookValue(t0) | tLookValue(t1) << 8 | tLookValue(t2) << 16;
}

// twoHand matters for all-pass alone; the contract and misère kinds are matched first and ignore
// it.
std::unique_ptr<tLookOver> MakeSearch(tLookKind kind, bool twoHand = false) {
  if (kind == lkContract) return std::make_unique<tPlayLook>();
  if (kind == lkMisere) return std::make_unique<tMisereLook>();
  if (twoHand) return std::make_unique<tGusPasLook>();
  return std::make_unique<tRaspasLook>();
}

// Counts the beeps of a test.
class BeepCounter {
 public:
  BeepCounter() : Saved(UiHooks().Beep) {
    // The hook captures this, so the destructor has to put the saved hook back before the counter
    // is gone; otherwise a later beep would write to a dead object.
    UiHooks().Beep = [this] { ++Beeps; };
  }
  ~BeepCounter() { UiHooks().Beep = Saved; }
  int Beeps = 0;

 private:
  std::function<void()> Saved;
};

// Random small deals played out at random; at every card the search (one object per deal, so the
// memo carries over from position to position) must give the reference's values for every legal
// card, its best cards, and its own choice.
struct tAgreementCase {
  const char* Name;
  tLookKind Kind;
  // Seat 0 is emptied and seats 1 and 2 play alone.
  bool TwoHand;
  // A card from outside the hands sets the suit of the first trick, whose leader then leads again.
  bool WidowUp;
  bool SuitTrump;
};

// Plays each deal to its end. At every turn the reference is solved once per legal card, and from
// those values the loop builds the full set of equally good cards and the first of them, which are
// what BestCards and Evaluate must return. The play then goes on with a random legal card rather
// than the best one, so that the memo is also asked about positions that good play would not
// reach.
void CheckAgreement(const tAgreementCase& c, int deals, std::uint32_t seed) {
  std::mt19937 random(seed);
  for (int deal = 0; deal < deals; ++deal) {
    const int size = 3 + deal % 3;  // 3, 4 or 5 cards a hand
    std::vector<iCard> pack(32);
    for (int i = 0; i < 32; ++i) pack[i] = iCard(i);
    std::shuffle(pack.begin(), pack.end(), random);
    std::array<tCardSet, 3> hands{};
    int next = 0;
    for (int seat = 0; seat < 3; ++seat)
      for (int i = 0; i < size; ++i) hands[seat] |= CardBit(pack[next++]);
    // Emptied after the deal, not skipped during it, so the widow card below still comes from
    // beyond all the cards dealt.
    if (c.TwoHand) hands[0] = 0;
    iCard widowCard = c.WidowUp ? pack[next++] : NoCard;
    const int trump = c.SuitTrump ? int(random() % 4) : NoTrump;
    // With two hands the leader is 1 or 2, which is why 3 - leader names the other player below.
    int leader = c.TwoHand ? 1 + int(random() % 2) : int(random() % 3);

    std::unique_ptr<tLookOver> look = MakeSearch(c.Kind, c.TwoHand);
    look->SetDeal(hands[0], hands[1], hands[2], trump);
    ASSERT_TRUE(look->IsValidDeal());
    tBruteSolver brute(c.Kind, trump, c.TwoHand);
    const int seats = brute.Seats();

    // Still holds the cards of the unfinished trick, because tBruteSolver::Solve takes the played
    // cards out of the hands itself. The search wants them gone, so now is the copy without them.
    std::array<tCardSet, 3> atTrickStart = hands;
    iCard played[3];
    int count = 0;
    while (atTrickStart[0] | atTrickStart[1] | atTrickStart[2]) {
      // With leader 2 and two cards down, (2 + 2) % 3 makes seat 1 the next to play.
      const int seat = c.TwoHand ? (count == 0 ? leader : 3 - leader) : (leader + count) % 3;
      std::array<tCardSet, 3> now = atTrickStart;
      tCardSet table = widowCard != NoCard ? CardBit(widowCard) : 0;
      for (int i = 0; i < count; ++i) {
        table |= CardBit(played[i]);
        for (tCardSet& hand : now) hand &= ~CardBit(played[i]);
      }
      const tCardSet rest = now[0] | now[1] | now[2];
      const tCardSet legal = brute.Legal(now, seat, widowCard, count ? played[0] : NoCard);
      SCOPED_TRACE(testing::Message() << c.Name << ", deal " << deal << ", seat " << seat << ", leader "
                                      << leader << ", cards on the table " << count);

      // Every legal card, and the best of them as BestCards compares them.
      const bool lowerIsBetter = c.Kind == lkAllPass || (c.Kind == lkMisere) == (seat == 0);
      // In a contract or misère the choice turns on seat 0's tricks whoever is choosing: the
      // declarer and the defenders pull the same number in opposite directions. In all-pass each
      // seat looks at its own tricks.
      const int comparedSeat = c.Kind == lkAllPass ? seat : 0;
      tCardSet expectedBest = 0;
      // Both start values lie outside the possible trick counts, so the first legal card always
      // replaces them.
      int bestTricks = lowerIsBetter ? 99 : -1;
      iCard firstBest = NoCard;
      tLookValue firstBestValue = 0;
      for (tCardSet r = legal; r; r &= r - 1) {
        const iCard card = LowestCard(r);
        // Only a trial entry: the slot is overwritten by the next candidate and finally by the
        // card really played.
        played[count] = card;
        const tLookValue expected = brute.Solve(atTrickStart, leader, played, count + 1, widowCard);
        ASSERT_EQ(look->Evaluate(leader, table, CardBit(card), rest) & 0xFFFFFF, expected) << CardName(card);
        const int tricks = LookTricks(expected, comparedSeat);
        // A tie joins the set but leaves firstBest alone. As the cards come in ascending order,
        // firstBest is the lowest of the equals, the one that Evaluate has to choose.
        if (tricks == bestTricks) expectedBest |= CardBit(card);
        if (lowerIsBetter ? tricks < bestTricks : tricks > bestTricks) {
          expectedBest = CardBit(card), bestTricks = tricks;
          firstBest = card, firstBestValue = expected;
        }
      }
      EXPECT_EQ(look->BestCards(leader, table, rest), expectedBest);
      EXPECT_EQ(look->Evaluate(leader, table, legal, rest) & 0xFFFFFF, firstBestValue);
      // One card only, even where BestCards returned several: this is the choice of the Evaluate
      // call just above, over all legal cards.
      EXPECT_EQ(look->BestCardSet(), CardBit(firstBest));

      // On with a random legal card.
      played[count++] = NthLowestCard(legal, int(random() % CardCount(legal)));
      if (count == seats) {
        // Byte 0 takes the widow card and bytes 1 to 3 the played cards in order; a byte without a
        // card stays 0xFF, as byte 3 does in a two-hand trick.
        tPackedTrick trick = tPackedTrick(widowCard) | 0xFFFFFF00u;
        for (int i = 0; i < count; ++i)
          trick = (trick & ~(0xFFu << 8 * (i + 1))) | tPackedTrick(played[i]) << 8 * (i + 1);
        const iCard winner = TrickWinner(trick, trump);
        // Only one played card can equal the winner, so leader changes at most once and the seat
        // is still reckoned from the old leader: leader 2 and winning position 2 give seat 1.
        // Under a widow card the leader stays, whoever wins.
        for (int i = 0; i < count; ++i) {
          for (tCardSet& hand : atTrickStart) hand &= ~CardBit(played[i]);
          if (played[i] == winner && widowCard == NoCard)
            leader = c.TwoHand ? (i == 0 ? leader : 3 - leader) : (leader + i) % 3;
        }
        widowCard = NoCard;
        count = 0;
      }
    }
  }
}

TEST(LookAgreement, ContractsMisereAndAllPassMatchTheReference) {
  const tAgreementCase cases[] = {
      {"suit contract", lkContract, false, false, true},
      {"no trump", lkContract, false, false, false},
      {"misere", lkMisere, false, false, false},
      {"all-pass", lkAllPass, false, false, false},
      {"all-pass, widow card up", lkAllPass, false, true, false},
      {"two-hand all-pass", lkAllPass, true, false, false},
      {"two-hand all-pass, widow card up", lkAllPass, true, true, false},
  };
  // A seed of its own for each case, 1 to 7, keeps its deals the same when cases before it change
  // their number of random draws. Sixty deals give twenty of each hand size.
  std::uint32_t seed = 1;
  for (const auto& c : cases) CheckAgreement(c, 60, seed++);
}

// Two positions share a key when, suit by suit, the owners of the remaining cards come in the same
// order. In the second case s9 s10 sJ and s7 s10 sJ both read seats 0, 2, 1; in the third, s8 s9
// s10 reads 1, 0, 2 but s7 s8 s10 reads 0, 1, 2, so the entries must differ.
TEST(LookKey, PlayedCardsBetweenTouchingCardsShareAnEntry) {
  struct {
    const char* name;
    const char* hands[3];
    const char* first;
    const char* second;
    bool same;
  } cases[] = {
      {"one seat's touching cards",
       {"s7 s8 h7", "s9 sJ h8", "s10 sQ h9"},
       "s8 s9 s10 h7 h8 h9",
       "s7 s9 s10 h7 h8 h9",
       true},
      {"cards apart once the card between is played",
       {"s7 s9 h7", "s8 sJ h8", "s10 sQ h9"},
       "s9 s10 sJ h7 h8 h9",
       "s7 s10 sJ h7 h8 h9",
       true},
      {"a card of another seat between them",
       {"s7 s9 h7", "s8 sJ h8", "s10 sQ h9"},
       "s8 s9 s10 h7 h8 h9",
       "s7 s8 s10 h7 h8 h9",
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    tPlayLook look;
    look.SetDeal(Hand(c.hands[0]), Hand(c.hands[1]), Hand(c.hands[2]), NoTrump);
    EXPECT_EQ(look.PositionKey(Hand(c.first)) == look.PositionKey(Hand(c.second)), c.same);
  }
}

TEST(LookMemo, ResetEmptiesTheMemoAndKeepsTheCounts) {
  tPlayLook look;
  const auto hands = tCustomRandomizer().DealByNumber(5);
  look.SetDeal(hands[0], hands[1], hands[2], 0);
  look.EvaluateCard(1, NoCard);
  // Without a filled memo the checks after Reset would pass for nothing. The second Reset below
  // covers a memo that is already empty.
  ASSERT_GT(look.MemoNodeCount(), 0u);
  const auto counts = look.NodeStatistics();
  look.Reset();
  EXPECT_EQ(look.MemoNodeCount(), 0u);
  EXPECT_EQ(look.NodeStatistics(), counts);
  look.Reset();
  EXPECT_EQ(look.MemoNodeCount(), 0u);
  EXPECT_EQ(look.NodeStatistics(), counts);
}

TEST(LookMemo, NodesAreCountedByTheirCardCount) {
  // One card of a suit per seat: no two endings share a key.
  const std::uint64_t before = LookNodesAllocated();
  tPlayLook three;
  three.SetDeal(Hand("s7 c7 d7"), Hand("s8 c8 d8"), Hand("s9 c9 d9"), NoTrump);  // 27 endings
  tGusPasLook two;
  two.SetDeal(Hand("h7 hA"), Hand("c7 d7"), Hand("c8 d8"), NoTrump);  // 4 of two cards
  // SetDeal alone stores the endings, before any evaluation. The 27 (3 x 3 x 3) endings of three
  // cards appear in counters 0 and 1 alike. The two-hand search drops seat 0's hearts and has 2 x
  // 2 endings, which at two apiece make 8 in counter 0. LookNodesAllocated counts a node once,
  // hence 27 + 4 = 31.
  const std::array<std::uint64_t, tLookOver::StatCount> expectThree{27, 27}, expectTwo{8};
  EXPECT_EQ(three.NodeStatistics(), expectThree);
  EXPECT_EQ(two.NodeStatistics(), expectTwo);  // fewer than three cards count twice in counter 0
  EXPECT_EQ(LookNodesAllocated() - before, 31u);
  three.EvaluateCard(0, NoCard);
  EXPECT_GT(three.NodeCount(), 27u);
  // Of nine cards, one trick leaves six and two leave three. The three-card nodes were there since
  // SetDeal, so the evaluation can add to counter 2 only.
  EXPECT_EQ(three.NodeCount() - 27, three.NodeStatistics()[2]);  // the new nodes hold 6 cards
}

TEST(LookDeal, UnequalHandsBeepAndAreStoredAllTheSame) {
  BeepCounter beeps;
  tPlayLook look;
  look.SetDeal(Hand("s7 s8 s9"), Hand("c7 c8"), Hand("d7 d8"), 2);
  EXPECT_EQ(beeps.Beeps, 1);
  EXPECT_FALSE(look.IsValidDeal());
  EXPECT_EQ(look.Hand(0), Hand("s7 s8 s9"));
  // Two, although seat 0 holds three cards.
  EXPECT_EQ(look.CardsPerHand(), 2);
  EXPECT_EQ(look.Trump(), 2);
  look.SetDeal(Hand("s7 s8"), Hand("c7 c8"), Hand("d7 d8"), 2);
  EXPECT_EQ(beeps.Beeps, 1);
  tGusPasLook two;
  two.SetDeal(Hand("s7 s8 s9"), Hand("c7 c8"), Hand("d7 d8"), NoTrump);  // seat 0 set empty
  EXPECT_EQ(beeps.Beeps, 1);
  EXPECT_EQ(two.Hand(0), 0u);
  // The hands are equally long here; the second beep is for c8, which is in both.
  two.SetDeal(0, Hand("c7 c8"), Hand("c8 d8"), NoTrump);
  EXPECT_EQ(beeps.Beeps, 2);
}

TEST(LookBestCards, CandidatesFollowTheSuitSetter) {
  struct {
    const char* name;
    tLookKind kind;
    int trump;
    int leader;
    const char* table;
    const char* expectedCandidatesOf1;  // seat 1's legal cards
  } cases[] = {
      {"void in the led suit: trumps only", lkContract, 3, 0, "s8", "h7 hQ"},
      {"void and no trumps held: any card", lkContract, 2, 0, "s8", "c7 cA h7 hQ"},
      {"no trump: any card", lkContract, NoTrump, 0, "s8", "c7 cA h7 hQ"},
      {"a widow card sets the suit, not the leader's card", lkAllPass, NoTrump, 0, "c8 s8", "c7 cA"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Seat 1 holds no spades.
    std::unique_ptr<tLookOver> look = MakeSearch(c.kind);
    const tCardSet h0 = Hand("s8 s9 d9 d10"), h1 = Hand("c7 cA h7 hQ"), h2 = Hand("sJ sQ sK sA");
    look->SetDeal(h0, h1, h2, c.trump);
    const tCardSet table = Hand(c.table);
    // In the last case c8 is in no hand, so it counts as the widow card and seat 1 must follow
    // clubs, though spades were led.
    const tCardSet rest = (h0 | h1 | h2) & ~table;
    const tCardSet best = look->BestCards(c.leader, table, rest);
    EXPECT_NE(best, 0u);
    // Checks only that nothing outside the legal cards comes back; which of them is best is left
    // open.
    EXPECT_EQ(best & ~Hand(c.expectedCandidatesOf1), 0u);
  }
}

TEST(LookContract, LastTrickIsReadWithoutSearching) {
  tPlayLook look;
  look.SetDeal(Hand("s7 h9"), Hand("s8 hJ"), Hand("c7 hA"), 1);
  // Read after SetDeal, which stores nodes of its own, so that the comparison at the end covers
  // the evaluation alone.
  const std::uint64_t nodes = look.NodeCount();
  // Seat 2 trumps the spade lead.
  EXPECT_EQ(look.Evaluate(0, Hand("s7"), Hand("s8"), Hand("s8 c7")), Packed(0, 0, 1) | 2u << 24);
  EXPECT_EQ(look.BestCardSet(), Hand("s8"));
  EXPECT_EQ(look.NodeCount(), nodes);
}

TEST(LookMisere, ForcedTrickIsCountedPositive) {
  tMisereLook look;
  // The declarer's ace of hearts must take a trick whatever he leads.
  look.SetDeal(Hand("s7 hA"), Hand("s8 h7"), Hand("s9 h8"), NoTrump);
  const tLookValue value = look.EvaluateCard(0, NoCard);
  EXPECT_GE(LookTricks(value, 0), 1);
  // Two cards a hand make two tricks, and each must be credited to some seat.
  EXPECT_EQ(LookTricks(value, 0) + LookTricks(value, 1) + LookTricks(value, 2), 2);
  EXPECT_EQ(look.BestCards(0, 0, look.CardsInPlay()), Hand("s7 hA"));  // both lose one trick
}

// The catch search answers the misère search's question "caught or not" on whole deals of every
// size, its declarer's tricks 0 exactly where the full count is 0; the declarer's cards lean to
// the low ranks, so that both answers come up.
TEST(LookMisere, TheCatchSearchTellsWhetherTheDeclarerIsCaught) {
  std::mt19937 random(7);
  tMisereLook full;
  tMisereCatchLook catching;
  int caught = 0, free = 0;
  for (int deal = 0; deal < 240; ++deal) {
    const int size = 4 + deal % 7;  // 4 to 10 cards a hand
    std::vector<std::pair<double, int>> keyed;
    // The sort key is the rank plus a random 0 to 6. A card of rank 0 gets a key below 7 and one
    // of rank 7 a key of at least 7, so low cards tend to come first without the declarer's hand
    // being simply the lowest cards.
    for (int card = 0; card < 32; ++card)
      keyed.push_back({CardRank(iCard(card)) + std::uniform_real_distribution<double>(0, 6)(random), card});
    std::sort(keyed.begin(), keyed.end());
    std::array<tCardSet, 3> hands{};
    for (int i = 0; i < size; ++i) hands[0] |= CardBit(iCard(keyed[i].second));
    std::vector<iCard> rest;
    for (int i = size; i < 32; ++i) rest.push_back(iCard(keyed[i].second));
    std::shuffle(rest.begin(), rest.end(), random);
    // i / size is 0 for the first size cards and 1 for the next, filling seat 1 and then seat 2.
    // What remains of rest stays out of play.
    for (int i = 0; i < 2 * size; ++i) hands[1 + i / size] |= CardBit(rest[i]);
    const int leader = deal % 3;
    SCOPED_TRACE(testing::Message() << "deal " << deal << ", leader " << leader);
    full.SetDeal(hands[0], hands[1], hands[2], NoTrump);
    catching.SetDeal(hands[0], hands[1], hands[2], NoTrump);
    const int tricks = LookTricks(full.EvaluateCard(leader, NoCard), 0);
    const int answer = LookTricks(catching.EvaluateCard(leader, NoCard), 0);
    EXPECT_EQ(answer == 0, tricks == 0) << tricks << " tricks, caught search " << answer;
    // The catch search may report fewer tricks than the full count once the declarer is caught,
    // but never more.
    EXPECT_LE(answer, tricks);
    ++(tricks ? caught : free);
  }
  // Both answers have to turn up often among the 240 deals, or the equivalence would be tested in
  // one direction only.
  EXPECT_GT(caught, 40);
  EXPECT_GT(free, 40);
}

// One suit's reduction rank by rank: the lowest card of every group of holding p that no card of q
// outside p separates.
int SuitEquivalent(int p, int q) {
  int result = 0;
  bool newGroup = true;
  // A rank missing from q neither breaks a group nor starts one. With q = 1111 and p = 1011 in
  // binary, rank 2 belongs to another seat and splits the holding, giving 1001; with p = q = 101
  // the gap at rank 1 is closed and the result is 001.
  for (int rank = 0; rank < 8; ++rank) {
    if ((q & ~p) >> rank & 1)
      newGroup = true;
    else if (p >> rank & 1) {
      if (newGroup) result |= 1 << rank;
      newGroup = false;
    }
  }
  return result;
}

// The four-suit move functions agree with the reductions of one suit done rank by rank, for every
// holding and position of a suit, whatever the other suits hold.
TEST(LookMoves, FourSuitsAtOnceAgreeWithOneSuitRankByRank) {
  std::mt19937 random(11);
  for (int suit = 0; suit < 4; ++suit) {
    const int shift = 8 * suit;
    const tCardSet suitMask = SuitMask[suit];
    // The inner loop steps through the subsets of q downwards, for q = 101 through 101, 100, 001
    // and 000. After 0 the step would yield q again, so the break at p == 0 is what ends it.
    for (int q = 0; q < 256; ++q)
      for (int p = q;; p = (p - 1) & q) {  // every holding within the suit's cards in play
        // The other suits are filled at random to show that nothing carries over from one suit's
        // byte to the next. The holding is cut to the position, since a seat can hold only cards
        // in play.
        const tCardSet position = (random() & ~suitMask) | tCardSet(q) << shift;
        const tCardSet holding = (random() & position & ~suitMask) | tCardSet(p) << shift;
        auto inSuit = [&](tCardSet moves) { return int((moves & suitMask) >> shift); };
        const int e = SuitEquivalent(p, q);
        // Up to two groups stay as they are; of more, the lowest and highest bits remain, so 10101
        // becomes 10001. The first branch also keeps e = 0 away from the shift, whose count would
        // be -1.
        const int outer =
            std::popcount(unsigned(e)) <= 2 ? e : (e & -e) | 1 << (31 - std::countl_zero(unsigned(e)));
        const tCardSet equivalent = EquivalentMoves(holding, position);
        ASSERT_EQ(inSuit(equivalent), e) << suit << ' ' << p << ' ' << q;
        // A suit held entirely by one seat (p == q) has no shared moves.
        ASSERT_EQ(inSuit(SharedMoves(equivalent, holding, position)), p == q ? 0 : e)
            << suit << ' ' << p << ' ' << q;
        ASSERT_EQ(inSuit(OuterMoves(equivalent & suitMask)), outer) << suit << ' ' << p << ' ' << q;
        // RunMoves looks at the holding alone, so a gap always starts a new run: p = 101 gives 101
        // even where q is also 101 and EquivalentMoves gives 001.
        ASSERT_EQ(inSuit(RunMoves(holding)), p & ~(p << 1) & 0xFF) << suit << ' ' << p << ' ' << q;
        if (p == 0) break;
      }
  }
}

// With the variant flag, a seat following suit tries its lowest and its highest group only.
TEST(LookVariant, FollowingTriesTheOuterGroupsOnly) {
  std::mt19937 random(7);
  int checked = 0;
  for (int deal = 0; deal < 200; ++deal) {
    std::vector<iCard> pack(32);
    for (int i = 0; i < 32; ++i) pack[i] = iCard(i);
    std::shuffle(pack.begin(), pack.end(), random);
    std::array<tCardSet, 3> hands{};
    for (int i = 0; i < 21; ++i) hands[i % 3] |= CardBit(pack[i]);
    const tCardSet all = hands[0] | hands[1] | hands[2];
    for (int suit = 0; suit < 4; ++suit) {
      const tCardSet equivalent = EquivalentMoves(hands[1] & SuitMask[suit], all);
      // With fewer than three groups the variant has nothing to leave out, and without a card of
      // the suit seat 0 cannot lead it.
      if (!(hands[0] & SuitMask[suit]) || CardCount(equivalent) < 3) continue;
      ++checked;
      // Shifted down to the suit's own byte, so that bit numbers are ranks and can be tested with
      // CardRank below.
      const unsigned outer = OuterMoves(equivalent) >> 8 * suit;
      EXPECT_EQ(std::popcount(outer), 2);
      const iCard lead = LowestCard(hands[0] & SuitMask[suit]);
      tPlayLook look;
      look.SetVariant(1);
      look.SetDeal(hands[0], hands[1], hands[2], NoTrump);
      look.Evaluate(0, CardBit(lead), hands[1] & SuitMask[suit], all & ~CardBit(lead));
      ASSERT_EQ(CardCount(look.BestCardSet()), 1);
      EXPECT_NE(outer & 1u << CardRank(look.BestCard()), 0u) << CardName(look.BestCard());
    }
  }
  // Guards against a run in which nearly all suits were skipped and the test showed nothing.
  EXPECT_GT(checked, 20);
}

TEST(LookAllPass, SecondWidowCardOfAWholeDealSetsTheNextTrick) {
  // The clubs go round twice under the two widow clubs, both times to seat 2; then the first hand
  // leads again, and only spades are left to it.
  tRaspasLook look;
  const tCardSet h0 = SuitMask[0] | Hand("c7 c8"), h1 = SuitMask[2] | Hand("c9 c10"),
                 h2 = SuitMask[3] | Hand("cJ cQ");
  // The hands hold 30 cards and leave out cK and cA. Only cK is passed below, so the search has to
  // find cA for the second trick itself. Seat 2's cJ and cQ win the two club tricks and seat 0's
  // eight spades the rest: 8, 0, 2.
  look.SetDeal(h0, h1, h2, NoTrump);
  EXPECT_EQ(look.EvaluateCard(0, Card("cK")) & 0xFFFFFF, Packed(8, 0, 2));
  // In the second trick the second widow card lies on the table itself.
  const tCardSet rest = (h0 | h1 | h2) & ~Hand("c8 c10 cQ");
  EXPECT_EQ(look.Evaluate(0, Hand("cA"), h0 & rest, rest) & 0xFFFFFF, Packed(8, 0, 1));
}

// The positions after a widow trick are searched with the widow trick's leader; a later search of
// the same deal without a widow card must not read them as led by a trick's winner.
TEST(LookAllPass, WidowTricksLeaveThePlainPositionsAlone) {
  std::mt19937 random(11);
  for (int deal = 0; deal < 200; ++deal) {
    std::vector<iCard> pack(32);
    for (int i = 0; i < 32; ++i) pack[i] = iCard(i);
    std::shuffle(pack.begin(), pack.end(), random);
    std::array<tCardSet, 3> hands{};
    for (int i = 0; i < 12; ++i) hands[i % 3] |= CardBit(pack[i]);
    const iCard widowCard = pack[12];
    const int leader = int(random() % 3);
    tRaspasLook both, plain;
    both.SetDeal(hands[0], hands[1], hands[2], NoTrump);
    plain.SetDeal(hands[0], hands[1], hands[2], NoTrump);
    // Fills the memo of one search with positions that follow a widow trick; plain never sees
    // them. The comparison below takes in all four bytes of the value.
    both.EvaluateCard(0, widowCard);
    ASSERT_EQ(both.EvaluateCard(leader, NoCard), plain.EvaluateCard(leader, NoCard)) << "deal " << deal;
  }
}

TEST(LookAllPass, ASeatWithNoTrickStopsTryingCards) {
  // Whatever seat 0 leads it takes nothing; its first lead ends the search of its leads.
  const tCardSet h0 = Hand("s7 s8 c7"), h1 = Hand("s9 s10 c8"), h2 = Hand("sJ sQ c9");
  tRaspasLook all, first;
  all.SetDeal(h0, h1, h2, NoTrump);
  first.SetDeal(h0, h1, h2, NoTrump);
  EXPECT_EQ(LookTricks(all.Evaluate(0, 0, h0, h0 | h1 | h2), 0), 0);
  EXPECT_EQ(LookTricks(first.Evaluate(0, 0, Hand("s7"), h0 | h1 | h2), 0), 0);
  // The chooser cannot do better than no trick, so the search offered all three leads must visit
  // just as many nodes as the one offered s7 alone.
  EXPECT_EQ(all.NodeCount(), first.NodeCount());
}

TEST(LookAllPass, TwoHandTricksHaveTwoCards) {
  tGusPasLook look;
  look.SetDeal(Hand("h7 h8 h9"), Hand("s7 sA c7"), Hand("s8 s9 c8"), NoTrump);
  const tLookValue value = look.EvaluateCard(1, NoCard);
  EXPECT_EQ(LookTricks(value, 0), 0);
  EXPECT_EQ(LookTricks(value, 1) + LookTricks(value, 2), 3);
  // A widow card on the table and two cards of the hands make a whole trick.
  const tLookValue widow = look.Evaluate(1, Hand("h10 s7"), Hand("s8 s9"), look.CardsInPlay() & ~Hand("s7"));
  // h10 is in neither playing hand, which makes it the widow card; s7 is seat 1's lead and seat 2
  // completes the trick. The tricks still add up to three.
  EXPECT_EQ(LookTricks(widow, 1) + LookTricks(widow, 2), 3);
  // CountPrim, given all cards and the same leader, must agree with EvaluateCard without a widow
  // card.
  EXPECT_EQ(look.CountPrim(look.CardsInPlay(), 1) & 0xFFFFFF, value & 0xFFFFFF);
}

// Once the trick is full, with or without a widow card beside it, no seat is left to play, and
// Evaluate has to throw instead of returning a value. The two searches report it with different
// texts.
TEST(LookAllPass, MoreCardsOnTheTableThanATrickIsAnInternalError) {
  tRaspasLook three;
  three.SetDeal(Hand("s7 s8"), Hand("c7 c8"), Hand("d7 d8"), NoTrump);
  tGusPasLook two;
  two.SetDeal(0, Hand("c7 c8"), Hand("d7 d8"), NoTrump);
  struct {
    tLookOver& look;
    tCardSet table;
    const char* text;
  } cases[] = {
      {three, Hand("s7 c7 d7"), "Internal error 1"},
      {three, Hand("h7 s7 c7 d7"), "Internal error 1"},
      {two, Hand("c7 d7"), "Internal error \"GusPas\""},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      c.look.Evaluate(0, c.table, c.look.CardsInPlay(), c.look.CardsInPlay() & ~c.table);
      ADD_FAILURE() << "no error";
    } catch (const tMessageError& e) {
      EXPECT_STREQ(e.what(), c.text);
    }
  }
}

TEST(LookCancel, AStopReachesARunningSearchOfAnotherThread) {
  std::atomic<bool> searching{false};
  std::promise<bool> aborted;
  std::future<bool> outcome = aborted.get_future();
  std::thread worker([&] {
    // Done before searching is set, so the worker cannot wipe out the stop that the main thread
    // sends after seeing the flag.
    ClearSearchStop();
    bool wasAborted = false;
    try {
      tMisereLook look;
      const auto hands = tCustomRandomizer().DealByNumber(2024);
      // Searches without end, so the stop cannot come too late; only the abort leads out of the
      // loop, from SetDeal or EvaluateCard, wherever it strikes.
      for (;;) {
        look.SetDeal(hands[0], hands[1], hands[2], NoTrump);
        searching = true;
        look.EvaluateCard(1, NoCard);
      }
    } catch (const tAbortError&) {
      wasAborted = true;
    }
    ClearSearchStop();
    aborted.set_value(wasAborted);
  });
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  // The time limit keeps a worker that never gets to its search from hanging the test here.
  while (!searching && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_FALSE(IsSearchStopRequested());
  CancelSearchesOf(worker.get_id());
  const bool finished = outcome.wait_for(std::chrono::seconds(30)) == std::future_status::ready;
  EXPECT_TRUE(finished);
  // A second way to end the worker, as join would otherwise wait for ever.
  if (!finished) CancelAllSearches();
  worker.join();
  EXPECT_TRUE(outcome.get());
  // The request was aimed at the worker's id, so this thread must not see one.
  EXPECT_FALSE(IsSearchStopRequested());
}

TEST(LookCancel, ASearchStartedAfterTheStopSeesIt) {
  CancelSearchesOf(std::this_thread::get_id());
  EXPECT_TRUE(IsSearchStopRequested());
  tPlayLook look;
  const auto hands = tCustomRandomizer().DealByNumber(77);
  // SetDeal already searches the endings, so it meets the pending request before any evaluation is
  // asked for.
  EXPECT_THROW(look.SetDeal(hands[0], hands[1], hands[2], 0), tAbortError);
  EXPECT_TRUE(look.IsCancelled());
  // A new evaluation does not clear the request; only the thread does.
  EXPECT_THROW(look.EvaluateCard(0, NoCard), tAbortError);
  // Also keeps the request from aborting later tests, which run on this same thread. After the
  // abort a fresh SetDeal is enough to use the object again, and a whole deal then yields its ten
  // tricks.
  ClearSearchStop();
  EXPECT_FALSE(look.IsCancelled());
  look.SetDeal(hands[0], hands[1], hands[2], 0);
  const tLookValue value = look.EvaluateCard(0, NoCard);
  EXPECT_EQ(LookTricks(value, 0) + LookTricks(value, 1) + LookTricks(value, 2), 10);
}

}  // namespace
