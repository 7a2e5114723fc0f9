#pragma once
// The open-hand search core: a card-play position with all three hands known, searched trick by
// trick with a memo of positions. The contract and misère searches (mUnpas) and the all-pass
// searches (mRaspas) supply the evaluation; this unit keeps the deal, the memo, the node counts,
// the move tables shared by all of them, and the cancelling of the searches of a thread.
#include <array>
#include <atomic>
#include <bit>
#include <cstdint>
#include <memory>
#include <thread>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/mGlobal.h"
#include "platform/pObject.h"

// A search result: byte k (k = 0, 1, 2) the tricks that seat k takes in the rest of the play;
// byte 3 the seat that wins the last trick of the line found (read only in the one-trick entries).
// Inside a search the byte of the seat that leads from a stored position also counts the trick
// that gave it the lead, so a stored value is never 0.
using tLookValue = std::uint32_t;

constexpr int LookTricks(tLookValue value, int seat) {
  return std::int8_t(value >> (8 * seat));
}

// What a search minimises or maximises, for the choice of the best cards.
enum tLookKind : std::uint8_t { lkContract, lkMisere, lkAllPass };

// The memo key's compression of one suit (8-bit holdings, bit r = rank r): Compress[x][y], the cards
// of x held in y slid upward over ranks no longer in x, applied per seat.
struct tLookTables {
  std::array<std::array<std::uint8_t, 256>, 256> Compress;
};
const tLookTables& LookTables();

// The cards of a holding worth trying when those of the position are in play, in all four suits of
// a card set at once. Bit 0 of every suit's byte never takes a bit shifted up from the suit below.
constexpr tCardSet LowestRanks = 0x01010101;

// The lowest card of every group of the holding's cards that no other card of the position
// separates: a card goes where the nearest card in play below it in its suit is the holding's own.
constexpr tCardSet EquivalentMoves(tCardSet holding, tCardSet position) {
  tCardSet above = holding;  // the holding smeared upward over the ranks no longer in play
  tCardSet empty = ~(holding | position) & ~LowestRanks;
  above |= empty & above << 1;
  empty &= empty << 1;
  above |= empty & above << 2;
  empty &= empty << 2;
  above |= empty & above << 4;
  return holding & ~(above << 1 & ~LowestRanks);
}
// The moves without the suits whose cards in play are the holding's alone: no seat leads them.
constexpr tCardSet SharedMoves(tCardSet moves, tCardSet holding, tCardSet position) {
  const tCardSet others = position ^ holding;
  const tCardSet any = (((others & 0x7F7F7F7F) + 0x7F7F7F7F) | others) & 0x80808080;  // bit 7 of a suit
  return moves & (any >> 7) * 0xFF;
}
// The lowest and the highest of the moves of one suit (none when it has none).
constexpr tCardSet OuterMoves(tCardSet suitMoves) {
  return suitMoves ? (suitMoves & -suitMoves) | tCardSet(0x80000000) >> std::countl_zero(suitMoves) : 0;
}
// The lowest card of every run of adjacent ranks of the holding.
constexpr tCardSet RunMoves(tCardSet holding) {
  return holding & ~(holding << 1 & ~LowestRanks);
}

struct tSearchThread;

class tLookOver : public tComponent {
 public:
  static constexpr int StatCount = 11;

  explicit tLookOver(tComponent* owner = nullptr);
  ~tLookOver() override;
  static const tClassInfo ClassInfoOf;
  const tClassInfo& ClassInfo() const override { return ClassInfoOf; }

  // 0: every equivalence group is tried; set: discards try every run of a holding, following suit
  // or trumping only the lowest and the highest group. Subclasses may read more into the flag.
  virtual void SetVariant(int flag) {
    Variant = flag;
    NarrowMoves = flag != 0;
  }
  // A deal of equal disjoint hands (seat 0 empty in the two-hand form); another beeps and is
  // used all the same. Empties the memo and enters the one-trick endings.
  virtual void SetDeal(tCardSet hand0, tCardSet hand1, tCardSet hand2, int trump);
  // The result of the position (cards in the hands plus cards on the table, the leader's first)
  // with the seat to play restricted to the candidates; the best cards become the candidate that
  // the search chose. Throws tAbortError when cancelled.
  virtual tLookValue Evaluate(int leader, tCardSet table, tCardSet restriction, tCardSet hands) = 0;

  // Empties the memo; the node statistics stay, and so does a stop request of the thread.
  void Reset();
  // The deal from its start with the seat leading; card: a widow card on the table, or NoCard.
  tLookValue EvaluateCard(int seat, iCard card);
  // The candidates of the seat to play with the best result; also the new best cards.
  tCardSet BestCards(int leader, tCardSet table, tCardSet hands);
  iCard BestCard() const { return HighestCard(Best); }
  tCardSet BestCardSet() const { return Best; }

  // Counter 0: every node allocated; counter k: also the nodes of 3k .. 3k+2 cards (so counter 0
  // counts nodes of fewer than 3 cards twice). Never reset.
  std::uint64_t NodeCount() const { return Stats[0]; }
  const std::array<std::uint64_t, StatCount>& NodeStatistics() const { return Stats; }
  std::size_t MemoNodeCount() const { return Memo.Used + WidowMemo.Used; }

  std::thread::id OwnerThread() const { return Owner; }
  bool IsCancelled() const { return StopFlag->load(std::memory_order_relaxed); }
  tLookKind Kind() const { return SearchKind; }
  int GetVariant() const { return Variant; }
  int Trump() const { return TrumpSuit; }
  int CardsPerHand() const { return HandSize; }
  bool IsTwoHandForm() const { return TwoHand; }
  bool IsValidDeal() const { return ValidDeal; }
  tCardSet Hand(int seat) const { return Hands[seat]; }
  tCardSet CardsInPlay() const { return InPlay; }
  // The memo key of a position: its four suits compressed, suit 0 in the low byte.
  std::uint32_t PositionKey(tCardSet position) const {
    return SuitKey[position & 0xFF] | SuitKey[256 | (position >> 8 & 0xFF)] |
           SuitKey[512 | (position >> 16 & 0xFF)] | SuitKey[768 | position >> 24];
  }

 protected:
  // A memo entry: a position's value for each leading seat (0 = not yet searched).
  struct tLookNode {
    tLookValue Value[3];
  };
  static constexpr std::uint32_t FreeKey = 0xFFFFFFFF;  // no stored position holds all 32 cards

  // Four entries to a cache line, their keys together: a key is looked for in one line, the line of
  // its Fibonacci hash or, where that line was full when it was stored, the lines after it. Grown at
  // three quarters full.
  struct alignas(64) tMemoLine {
    std::uint32_t Key[4];
    tLookNode Node[4];
  };
  static_assert(sizeof(tMemoLine) == 64);
  struct tMemoTable {
    std::unique_ptr<tMemoLine[]> Lines;
    std::uint32_t Mask = 0;  // of the line numbers
    int HashShift = 32;
    std::uint32_t Used = 0;
    std::uint32_t GrowAt = 0;
    std::uint32_t LineOf(std::uint32_t key) const { return (key * 0x9E3779B1u) >> HashShift; }
    std::uint32_t Capacity() const { return (Mask + 1) * 4; }
  };
  // Bit k: entry k of the line holds the key; the four tests at once.
  static unsigned EntriesOf(const tMemoLine& line, std::uint32_t key) {
#if defined(__SSE2__)
    const __m128i keys = _mm_load_si128(reinterpret_cast<const __m128i*>(line.Key));
    return unsigned(_mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(keys, _mm_set1_epi32(int(key))))));
#else
    return unsigned(line.Key[0] == key) | unsigned(line.Key[1] == key) << 1 |
           unsigned(line.Key[2] == key) << 2 | unsigned(line.Key[3] == key) << 3;
#endif
  }

  // Find-or-add; adding counts the node and aborts when the search is cancelled. The reference
  // stays valid until the next addition (watch MemoGeneration).
  tLookNode& NodeIn(tMemoTable& memo, std::uint32_t key) {
    for (std::uint32_t i = memo.LineOf(key);; i = (i + 1) & memo.Mask) {
      tMemoLine& line = memo.Lines[i];
      if (const unsigned found = EntriesOf(line, key)) return line.Node[std::countr_zero(found)];
      if (const unsigned free = EntriesOf(line, FreeKey))
        return AddNode(memo, line, std::countr_zero(free), key);
    }
  }
  // The node of a key that exists.
  static tLookNode& ExistingNodeIn(tMemoTable& memo, std::uint32_t key) {
    for (std::uint32_t i = memo.LineOf(key);; i = (i + 1) & memo.Mask)
      if (const unsigned found = EntriesOf(memo.Lines[i], key))
        return memo.Lines[i].Node[std::countr_zero(found)];
  }
  tLookNode& NodeOf(std::uint32_t key) {
    return NodeIn(Memo, key);
  }

  // Moves are card sets, tried from the lowest card up (suits upward, ranks upward). A seat's moves
  // come from its equivalent moves (EquivalentMoves of its holding), worked out once per position.
  tCardSet FollowMoves(tCardSet equivalent, int suit) const {
    const tCardSet inSuit = equivalent & SuitMask[suit];
    return NarrowMoves ? OuterMoves(inSuit) : inSuit;
  }
  tCardSet DiscardMoves(tCardSet holding, tCardSet equivalent) const {
    return NarrowMoves ? RunMoves(holding) : equivalent;
  }

  // The memo key of a position one card fewer than that of key: only the card's suit changes its
  // compressed byte.
  std::uint32_t KeyWithout(std::uint32_t key, tCardSet position, int card) const {
    const int shift = card & ~7;  // 8 * suit
    return (key & OtherSuitsOf[card]) | SuitKey[shift << 5 | (position >> shift & 0xFF)];
  }
  // Per card, the cards of the three other suits.
  static constexpr std::array<tCardSet, 32> OtherSuitsOf = [] {
    std::array<tCardSet, 32> masks{};
    for (int card = 0; card < 32; ++card) masks[card] = ~SuitMask[card >> 3];
    return masks;
  }();
  // The cards that beat a trick's best card so far: the higher ones of its suit and, unless it is a
  // trump itself, every trump (Beats as a set, tested once per reply).
  tCardSet BeatersOf(iCard best) const {
    return Beaters[best];
  }

  // The seat that wins a trick of up to three cards in playing order (NoCard where not played);
  // result: the position 0, 1, 2 of the winning card.
  static int WinningPosition(iCard first, iCard second, iCard third, int trump) {
    int position = 0;
    iCard best = first;
    if (second != NoCard && (best == NoCard || Beats(best, second, trump))) best = second, position = 1;
    if (third != NoCard && (best == NoCard || Beats(best, third, trump))) position = 2;
    return position;
  }
  static bool Beats(iCard best, iCard card, int trump) {
    return (card >> 3) == (best >> 3) ? card > best : (card >> 3) == trump;
  }
  // The value of a one-trick ending as SetDeal stores it, for the seat that leads it.
  tLookValue LastTrickValue(tCardSet cards, int leader) const {
    if (TwoHand) {
      if (leader == 0) return 2;  // a filler: seat 0 never leads in the two-hand form
      const int other = 3 - leader;
      const int position = WinningPosition(LowestCard(cards & Hands[leader]),
                                           LowestCard(cards & Hands[other]), NoCard, TrumpSuit);
      const int winner = position ? other : leader;
      return (1u << 8 * leader) + (1u << 8 * winner) + (tLookValue(winner) << 24);
    }
    const int position =
        WinningPosition(LowestCard(cards & Hands[leader]), LowestCard(cards & Hands[leader + 1]),
                        LowestCard(cards & Hands[leader + 2]), TrumpSuit);
    const int winner = (leader + position) % 3;
    return (1u << 8 * leader) + (1u << 8 * winner) + (tLookValue(winner) << 24);
  }

  // Adds this search's new nodes to the program-wide count; run at the end of every evaluation.
  void FlushNodeCount();
  struct tFlushGuard {
    tLookOver& Look;
    ~tFlushGuard() { Look.FlushNodeCount(); }
  };

  const tLookTables& Tables;
  tLookKind SearchKind = lkContract;
  bool TwoHand = false;  // set by the two-hand all-pass search
  tCardSet Restriction = AllCards;
  tCardSet Best = 0;
  int Variant = 0;
  bool NarrowMoves = false;  // the variant's reduced following and discards
  int TrumpSuit = NoTrump;
  tCardSet Beaters[32];  // BeatersOf each card under TrumpSuit
  int HandSize = 0;
  bool ValidDeal = false;
  tCardSet Hands[5] = {};  // seats 0, 1, 2, 0, 1: Hands[seat + 2] needs no modulo
  tCardSet InPlay = 0;
  tCardSet OutOfPlay = 0;  // the two-hand form's seat 0 as dealt: never in play
  // The position of the current evaluation holds as many cards of every playing seat's hand and
  // nothing else, so every trick keeps it so (and the last but one trick leads to endings).
  bool Balanced = false;
  bool IsBalanced(tCardSet position) const {
    if (!ValidDeal || (position & ~InPlay)) return false;
    const int cards = CardCount(position & Hands[1]);
    return CardCount(position & Hands[2]) == cards && (TwoHand || CardCount(position & Hands[0]) == cards);
  }
  std::uint32_t MemoGeneration = 0;  // grows when a memo moves its entries
  tMemoTable Memo;                   // the positions between plain tricks, the one-trick endings among them
  // The positions after a trick whose suit a widow card set, searched with that trick's leader:
  // apart, so that no search reads them as led by the trick's winner.
  tMemoTable WidowMemo;

 private:
  tLookNode& AddNode(tMemoTable& memo, tMemoLine& line, int entry, std::uint32_t key);
  void Grow(tMemoTable& memo);
  void AllocateSlots(tMemoTable& memo, std::uint32_t capacity);
  void Clear(tMemoTable& memo, std::uint32_t initialCapacity);
  void SetTrump(int trump);

  std::thread::id Owner;
  std::shared_ptr<tSearchThread> Thread;
  const std::atomic<bool>* StopFlag;
  // SuitKey[256 * suit + v]: the compressed byte of holding v, already in the suit's byte of the key.
  std::uint32_t SuitKey[4 * 256] = {};
  std::array<std::uint64_t, StatCount> Stats{};
  std::uint64_t Unflushed = 0;
};

// All nodes ever allocated by any search of the program.
std::uint64_t LookNodesAllocated();

// Cancelling. A request reaches every search of that thread at its next node allocation, those
// running and those that the thread starts later, until the thread itself clears it; so no request
// is lost between two evaluations. Cancelled searches throw tAbortError.
void CancelSearchesOf(std::thread::id owner);
void CancelAllSearches();
// Run on the thread whose request ends: before it starts a new decision (then it checks whether it
// is stopping), and when a thread starts, so that a reused thread id inherits nothing.
void ClearSearchStop();
bool IsSearchStopRequested(std::thread::id owner = std::this_thread::get_id());
