/*
 * Supports a card-play search with memo tables of positions, the set-up of a deal and a way to
 * stop searches from another thread. SetDeal empties the memos, builds the suit keys by which
 * equivalent positions share an entry, and enters the last tricks; BestCards then evaluates each
 * legal card and keeps the best. Searches made on one thread share one stop flag, kept in a locked
 * list. AddNode polls that flag without the lock and throws tAbortError when it is set.
 */
#include "engine/mLook.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <vector>

#include "engine/mSystem.h"

// The stop state of one thread's searches. A request stays until that thread clears it, so a
// search started after the request still sees it.
struct tSearchThread {
  std::thread::id Id;
  // Atomic because it is set under the list's lock but read by the search without it.
  std::atomic<bool> Stop{false};
  // Counts the live tLookOver objects made on this thread; the entry may be dropped only at zero.
  int Searches = 0;
};

namespace {

constexpr std::uint32_t InitialSlots = 1u << 15;
constexpr std::uint32_t InitialWidowSlots = 1u << 10;

// Slides each card of hand y up into the highest place that hand held, as long as no card of x
// lies between. The order of the cards is kept, so positions that differ only by gaps become
// equal. Working from the top makes room for lower cards: x = 011 with y = 111 becomes 101, then
// 110.
std::uint8_t Compressed(int x, int y) {
  for (int b = 6; b >= 0; --b) {
    if (!(x >> b & 1) || !(y >> b & 1)) continue;
    int to = b;
    for (int r = b + 1; r < 8 && !(x >> r & 1); ++r)
      if (y >> r & 1) to = r;
    if (to != b) x = (x & ~(1 << b)) | 1 << to;
  }
  return std::uint8_t(x);
}

std::unique_ptr<tLookTables> BuildTables() {
  auto tables = std::make_unique<tLookTables>();
  for (int x = 0; x < 256; ++x)
    for (int y = 0; y < 256; ++y) tables->Compress[x][y] = Compressed(x, y);
  return tables;
}

// Searches are created and freed on several threads and cancelled from the main thread; the list
// is touched only then, never per node.
struct tSearchList {
  std::mutex Lock;
  std::vector<tLookOver*> Searches;
  std::vector<std::shared_ptr<tSearchThread>> Threads;

  ~tSearchList() {
    // Searches still running elsewhere hold their own share of the state, so they can still read
    // this stop.
    for (auto& thread : Threads) thread->Stop = true;
  }
  std::shared_ptr<tSearchThread> Find(std::thread::id id) const {
    for (auto& thread : Threads)
      if (thread->Id == id) return thread;
    return nullptr;
  }
  // Like Find and DropIfIdle, this expects the caller to hold Lock.
  std::shared_ptr<tSearchThread> FindOrAdd(std::thread::id id) {
    if (auto thread = Find(id)) return thread;
    auto thread = std::make_shared<tSearchThread>();
    thread->Id = id;
    Threads.push_back(thread);
    return thread;
  }
  void DropIfIdle(const std::shared_ptr<tSearchThread>& thread) {
    // A pending stop keeps an idle entry alive; dropping it would lose a request meant for the
    // next search.
    if (thread->Searches > 0 || thread->Stop) return;
    std::erase(Threads, thread);
  }
};

tSearchList& SearchList() {
  // Built on first use, so a search created during static initialisation already finds the list.
  static tSearchList list;
  return list;
}

// A thread that made searches drops its stop state when it ends, so that a later thread given the
// same id starts with none.
struct tThreadExit {
  bool Armed = false;
  ~tThreadExit() {
    if (!Armed) return;
    tSearchList& list = SearchList();
    std::lock_guard lock(list.Lock);
    // Unlike DropIfIdle, this drops the entry even with a stop pending, since the request ends
    // with its thread.
    if (auto thread = list.Find(std::this_thread::get_id()); thread && thread->Searches == 0)
      std::erase(list.Threads, thread);
  }
};
thread_local tThreadExit ThreadExit;

// Searches count nodes privately in Unflushed and add them here in batches, so making a node
// touches no shared counter.
std::atomic<std::uint64_t> AllocatedNodes{0};

// The tables are built with the unit, before any search asks for them.
[[maybe_unused]] const tLookTables& TablesAtStart = LookTables();

}  // namespace

const tLookTables& LookTables() {
  static const std::unique_ptr<tLookTables> tables = BuildTables();
  return *tables;
}

const tClassInfo tLookOver::ClassInfoOf{"tLookOver", &tComponent::ClassInfoOf};

tLookOver::tLookOver(tComponent* owner)
    : tComponent(owner), Tables(LookTables()), Owner(std::this_thread::get_id()) {
  {
    // The lock covers only the registration and is released before the large memo allocations.
    tSearchList& list = SearchList();
    std::lock_guard lock(list.Lock);
    Thread = list.FindOrAdd(Owner);
    ++Thread->Searches;
    list.Searches.push_back(this);
  }
  StopFlag = &Thread->Stop;
  ThreadExit.Armed = true;
  // Until a deal is set, each suit's byte stands for itself in the key.
  for (int suit = 0; suit < 4; ++suit)
    for (int v = 0; v < 256; ++v) SuitKey[256 * suit + v] = std::uint32_t(v) << 8 * suit;
  AllocateSlots(Memo, InitialSlots);
  AllocateSlots(WidowMemo, InitialWidowSlots);
  SetTrump(NoTrump);
}

tLookOver::~tLookOver() {
  FlushNodeCount();
  tSearchList& list = SearchList();
  std::lock_guard lock(list.Lock);
  std::erase(list.Searches, this);
  --Thread->Searches;
  list.DropIfIdle(Thread);
}

// The capacity must be a power of two, as Mask and HashShift rely on it. 32768 slots make 8192
// lines of four, with Mask 8191, HashShift 19 and GrowAt 24576. The 0xFF fill marks the keys as
// free, and the generation moves because earlier node addresses no longer hold.
void tLookOver::AllocateSlots(tMemoTable& memo, std::uint32_t capacity) {
  const std::uint32_t lines = capacity / 4;
  memo.Lines = std::make_unique_for_overwrite<tMemoLine[]>(lines);
  std::memset(static_cast<void*>(memo.Lines.get()), 0xFF, sizeof(tMemoLine) * lines);
  memo.Mask = lines - 1;
  memo.HashShift = 32 - std::countr_zero(lines);
  memo.GrowAt = capacity / 4 * 3;  // the probes stay short at three quarters full
  memo.Used = 0;
  ++MemoGeneration;
}

void tLookOver::Grow(tMemoTable& memo) {
  std::unique_ptr<tMemoLine[]> old = std::move(memo.Lines);
  const std::uint32_t oldLines = memo.Mask + 1, used = memo.Used;
  AllocateSlots(memo, memo.Capacity() * 2);
  // AllocateSlots has just zeroed the count, yet all the old entries are about to return.
  memo.Used = used;
  for (std::uint32_t i = 0; i < oldLines; ++i)
    for (int k = 0; k < 4; ++k) {
      const std::uint32_t key = old[i].Key[k];
      if (key == FreeKey) continue;
      // The line is computed with the new mask and shift. Keys are unique, so the first free entry
      // will do, and the free quarter of the table guarantees that the probe ends.
      std::uint32_t j = memo.LineOf(key);
      unsigned free;
      while (!(free = EntriesOf(memo.Lines[j], FreeKey))) j = (j + 1) & memo.Mask;
      memo.Lines[j].Key[std::countr_zero(free)] = key;
      memo.Lines[j].Node[std::countr_zero(free)] = old[i].Node[k];
    }
}

tLookOver::tLookNode& tLookOver::AddNode(tMemoTable& memo, tMemoLine& line, int entry, std::uint32_t key) {
  // Relaxed is enough: a late stop costs one node, and a cancelled value is dropped.
  if (StopFlag->load(std::memory_order_relaxed)) throw tAbortError();
  if (memo.Used >= memo.GrowAt) {
    Grow(memo);
    // Growing has moved the lines, so line and entry are stale and the key must be looked up
    // again.
    return NodeIn(memo, key);
  }
  line.Key[entry] = key;
  tLookNode& slot = line.Node[entry];
  slot.Value[0] = slot.Value[1] = slot.Value[2] = 0;
  ++memo.Used;
  ++Stats[0];
  // Compression keeps the number of cards, so the key's bits tell the depth: 15 cards count at
  // index 5.
  ++Stats[std::popcount(key) / 3];
  ++Unflushed;
  return slot;
}

void tLookOver::FlushNodeCount() {
  if (!Unflushed) return;
  AllocatedNodes.fetch_add(Unflushed, std::memory_order_relaxed);
  Unflushed = 0;
}

void tLookOver::Clear(tMemoTable& memo, std::uint32_t initialCapacity) {
  if (memo.Used == 0) return;
  const std::uint32_t capacity = memo.Capacity();
  // A memo that grew for one large search is not kept for the many small ones that may follow.
  if (capacity > initialCapacity && memo.Used < capacity / 8) {
    // With 20000 entries in 1048576 slots, four times the use rounds up to 131072, which becomes
    // the new size.
    AllocateSlots(memo, std::max(initialCapacity, std::bit_ceil(memo.Used * 4)));
  } else {
    std::memset(static_cast<void*>(memo.Lines.get()), 0xFF, sizeof(tMemoLine) * (memo.Mask + 1));
    memo.Used = 0;
    ++MemoGeneration;
  }
}

void tLookOver::SetTrump(int trump) {
  TrumpSuit = trump;
  for (int card = 0; card < 32; ++card) {
    const int suit = card >> 3;
    // The subtraction masks the card and all below it: card 5 gives 63, leaving bits 6 and 7 of
    // its suit.
    const tCardSet higher = SuitMask[suit] & ~((tCardSet(2) << card) - 1);
    Beaters[card] = trump < 4 && suit != trump ? higher | SuitMask[trump] : higher;
  }
}

void tLookOver::Reset() {
  FlushNodeCount();
  Clear(Memo, InitialSlots);
  Clear(WidowMemo, InitialWidowSlots);
}

// Old entries must go first, because the new hands change what every key means. The trump and the
// suit keys must then be ready before the last tricks are entered.
void tLookOver::SetDeal(tCardSet hand0, tCardSet hand1, tCardSet hand2, int trump) {
  Reset();
  HandSize = CardCount(hand1);
  OutOfPlay = 0;
  if (TwoHand) {
    // With two hands, seat 0 holds nothing; its cards are only remembered as out of play and do
    // not affect validity.
    OutOfPlay = hand0 & ~(hand1 | hand2);
    hand0 = 0;
    ValidDeal = CardCount(hand2) == HandSize && !(hand1 & hand2);
  } else {
    ValidDeal = CardCount(hand0) == HandSize && CardCount(hand2) == HandSize && !(hand0 & hand1) &&
                !(hand0 & hand2) && !(hand1 & hand2);
  }
  // An invalid deal is signalled but still set up; ValidDeal is what tells the two apart.
  if (!ValidDeal) SignalBeep();
  SetTrump(trump);
  // Seats 0 and 1 are repeated at 3 and 4, so the seats after a given one can be indexed without
  // wrapping.
  Hands[0] = Hands[3] = hand0;
  Hands[1] = Hands[4] = hand1;
  Hands[2] = hand2;
  InPlay = hand0 | hand1 | hand2;
  for (int suit = 0; suit < 4; ++suit) {
    const int h0 = hand0 >> 8 * suit & 0xFF, h1 = hand1 >> 8 * suit & 0xFF, h2 = hand2 >> 8 * suit & 0xFF;
    for (int v = 0; v < 256; ++v)
      SuitKey[256 * suit + v] =
          std::uint32_t(Tables.Compress[Tables.Compress[Tables.Compress[v][h0]][h1]][h2]) << 8 * suit;
  }
  // The one-trick endings, so that no search evaluates a last trick. Endings of one key are alike
  // (the key keeps the order of each suit's cards), so only a new entry takes their values.
  auto enter = [this](tCardSet cards) {
    const std::uint32_t used = Memo.Used;
    tLookNode& node = NodeOf(PositionKey(cards));
    if (Memo.Used != used)
      for (int leader = 0; leader < 3; ++leader) node.Value[leader] = LastTrickValue(cards, leader);
  };
  if (TwoHand) {
    // Each step takes the lowest card and then strikes it off. Ten cards a hand give 100 pairs
    // here and 1000 triples below.
    for (tCardSet a = hand1; a; a &= a - 1)
      for (tCardSet b = hand2; b; b &= b - 1) enter((a & -a) | (b & -b));
  } else {
    for (tCardSet a = hand0; a; a &= a - 1)
      for (tCardSet b = hand1; b; b &= b - 1)
        for (tCardSet c = hand2; c; c &= c - 1) enter((a & -a) | (b & -b) | (c & -c));
  }
  FlushNodeCount();
  SetVariant(Variant);
}

tLookValue tLookOver::EvaluateCard(int seat, iCard card) {
  return Evaluate(seat, card == NoCard ? 0 : CardBit(card), Hands[seat], InPlay);
}

tCardSet tLookOver::BestCards(int leader, tCardSet table, tCardSet hands) {
  // In the two-hand form seats 1 and 2 alternate; seat 0 never plays.
  auto next = [this](int seat) { return TwoHand ? (seat == 1 ? 2 : 1) : (seat + 1) % 3; };
  // Hands still contain the cards on the table, so a seat with one of its cards there has already
  // played.
  int seat = leader;
  if (table & Hands[seat]) {
    seat = next(seat);
    if (table & Hands[seat]) seat = next(seat);
  }
  // A table card that belongs to no hand comes from the widow, and it sets the suit ahead of the
  // leader's card.
  const tCardSet widowCard = table & ~(Hands[0] | Hands[1] | Hands[2]);
  const tCardSet suitSetter = widowCard ? widowCard : table & Hands[leader];
  tCardSet candidates = hands & Hands[seat];
  if (suitSetter) {
    const tCardSet suit = SuitMask[CardSuit(LowestCard(suitSetter))];
    if (candidates & suit)
      candidates &= suit;
    else if (TrumpSuit < 4 && candidates & SuitMask[TrumpSuit])
      candidates &= SuitMask[TrumpSuit];
  }
  // In all-pass each seat wants few tricks of its own. Otherwise the tricks of seat 0 are
  // compared: it wants few in misere and many elsewhere, and the other seats want the reverse.
  const bool lowerIsBetter = SearchKind == lkAllPass || (SearchKind == lkMisere) == (seat == 0);
  const int comparedSeat = SearchKind == lkAllPass ? seat : 0;
  // Starting from the worst possible count lets even a card that reaches only that count join
  // through the tie. With no candidates the result is empty.
  int bestTricks = lowerIsBetter ? 10 : 0;
  tCardSet best = 0;
  for (tCardSet rest = candidates; rest; rest &= rest - 1) {
    const tCardSet card = rest & -rest;
    const int tricks = LookTricks(Evaluate(leader, table, card, hands), comparedSeat);
    if (tricks == bestTricks)
      best |= card;
    else if (lowerIsBetter ? tricks < bestTricks : tricks > bestTricks) {
      best = card;
      bestTricks = tricks;
    }
  }
  Best = best;
  return best;
}

std::uint64_t LookNodesAllocated() {
  return AllocatedNodes.load(std::memory_order_relaxed);
}

void CancelSearchesOf(std::thread::id owner) {
  tSearchList& list = SearchList();
  std::lock_guard lock(list.Lock);
  // The entry is made even for a thread with no search yet, so the request waits for its first
  // one.
  list.FindOrAdd(owner)->Stop = true;
}

void CancelAllSearches() {
  tSearchList& list = SearchList();
  std::lock_guard lock(list.Lock);
  // Only threads already in the list are reached; one that registers later starts without a stop.
  for (auto& thread : list.Threads) thread->Stop = true;
}

// Acts on the calling thread alone. Until it is called, new searches there abort at their first
// new node.
void ClearSearchStop() {
  tSearchList& list = SearchList();
  std::lock_guard lock(list.Lock);
  if (auto thread = list.Find(std::this_thread::get_id())) {
    thread->Stop = false;
    list.DropIfIdle(thread);
  }
}

bool IsSearchStopRequested(std::thread::id owner) {
  tSearchList& list = SearchList();
  std::lock_guard lock(list.Lock);
  auto thread = list.Find(owner);
  return thread && thread->Stop;
}
