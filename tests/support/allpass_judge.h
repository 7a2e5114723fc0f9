#pragma once
// All-pass play judged open-handed: what a card costs the seat that plays it, and nothing that
// another seat's indifferent choice costs it. Every seat takes as few tricks as it can, as the
// open-hand search values its cards (of equally good cards the lowest). Where a later seat's cards
// are so equally good for itself, either may be played: a card's tricks are read twice, the later
// seats' equally good choices all going the judged seat's way (kind) and all against it (unkind).
// A card costs what it loses against another of the seat's cards in both readings: in the kind one
// against that card's kind reading and in the unkind one against its unkind reading, the lesser of
// the two. That is never less than what even its kind reading takes beyond the unkind reading of
// the seat's best card (what follows for sure), nor more than the lesser of what it loses within
// the kind readings and within the unkind ones.
// Seats 0, 1, 2 play in turn; a card on the table from no hand is a widow card, which sets its
// trick's suit and leaves the next lead to the same leader; the tricks after it are plain ones (the
// next widow card is not known yet).
#include <algorithm>
#include <array>
#include <cstdint>
#include <unordered_map>

#include "engine/mGlobal.h"

class tAllPassJudge {
 public:
  // The hands as dealt: a position is the cards still in them.
  explicit tAllPassJudge(const std::array<tCardSet, 3>& hands) : Hands(hands) {}

  const std::array<tCardSet, 3>& DealtHands() const { return Hands; }

  // By card, for each legal card of the seat to play, the tricks it costs that seat (the others 0),
  // with the two bounds of that figure.
  struct tCosts {
    std::array<int, 32> Lost{};            // lost in both readings, to the card it loses most to
    std::array<int, 32> Sure{};            // the kind reading beyond the least unkind one: at most Lost
    std::array<int, 32> Most{};            // the lesser of the losses within either reading: at least Lost
    std::array<int, 32> Kind{}, Unkind{};  // the seat's tricks after the card in either reading
  };
  // trick: the widow card (NoCard when none) and the cards played from the leader, packed as the
  // desk packs them; remaining: the cards still in the hands, none on the table.
  tCosts CardCosts(int leader, tPackedTrick trick, tCardSet remaining) {
    const int played = PlayedCount(trick);
    Judged = (leader + played) % 3;
    std::array<int, 32> kind{}, unkind{};
    const tCardSet moves = Moves(leader, trick, played, remaining);
    int leastKind = 10, leastUnkind = 10;
    for (tCardSet runs = moves; runs; runs &= runs - 1) {
      const iCard card = LowestCard(runs);
      const tPackedTrick next = With(trick, played, card);
      kind[card] = Judge(leader, next, played + 1, remaining & ~CardBit(card), true);
      unkind[card] = Judge(leader, next, played + 1, remaining & ~CardBit(card), false);
      leastKind = std::min(leastKind, kind[card]);
      leastUnkind = std::min(leastUnkind, unkind[card]);
    }
    tCosts costs;
    for (tCardSet runs = moves; runs; runs &= runs - 1) {
      const iCard card = LowestCard(runs);
      int lost = 0;
      for (tCardSet other = moves; other; other &= other - 1) {
        const iCard than = LowestCard(other);
        lost = std::max(lost, std::min(kind[card] - kind[than], unkind[card] - unkind[than]));
      }
      const int sure = std::max(0, kind[card] - leastUnkind);
      const int most = std::max(0, std::min(kind[card] - leastKind, unkind[card] - leastUnkind));
      for (tCardSet run = RunOf(card, leader, trick, played, remaining); run; run &= run - 1) {
        const iCard same = LowestCard(run);
        costs.Lost[same] = lost, costs.Sure[same] = sure, costs.Most[same] = most;
        costs.Kind[same] = kind[card], costs.Unkind[same] = unkind[card];
      }
    }
    return costs;
  }

 private:
  // Byte s: the tricks of seat s.
  using tValue = std::uint32_t;
  static int Byte(tValue value, int seat) { return value >> 8 * seat & 0xFF; }

  static int PlayedCount(tPackedTrick trick) {
    int played = 0;
    while (played < 3 && iCard(trick >> 8 * (played + 1)) != NoCard) ++played;
    return played;
  }
  static tPackedTrick With(tPackedTrick trick, int played, iCard card) {
    const int shift = 8 * (played + 1);
    return (trick & ~(tPackedTrick(0xFF) << shift)) | tPackedTrick(card) << shift;
  }
  static int LedSuit(tPackedTrick trick, int played) {
    const iCard widow = iCard(trick);
    if (widow != NoCard) return CardSuit(widow);
    return played ? CardSuit(iCard(trick >> 8)) : -1;
  }
  static tCardSet TableCards(tPackedTrick trick, int played) {
    tCardSet cards = 0;
    for (int k = 1; k <= played; ++k) cards |= CardBit(iCard(trick >> 8 * k));
    return cards;
  }
  tCardSet Legal(int seat, tPackedTrick trick, int played, tCardSet remaining) const {
    const tCardSet hand = remaining & Hands[seat];
    const int suit = LedSuit(trick, played);
    return suit >= 0 && (hand & SuitMask[suit]) ? hand & SuitMask[suit] : hand;
  }
  // The seat's legal cards that no card of another hand or of the table parts: one of each run.
  tCardSet Moves(int leader, tPackedTrick trick, int played, tCardSet remaining) const {
    const int seat = (leader + played) % 3;
    const tCardSet legal = Legal(seat, trick, played, remaining);
    const tCardSet others = (remaining & ~Hands[seat]) | TableCards(trick, played);
    tCardSet moves = 0;
    iCard previous = NoCard;
    for (tCardSet rest = legal; rest; rest &= rest - 1) {
      const iCard card = LowestCard(rest);
      const bool sameRun = previous != NoCard && CardSuit(previous) == CardSuit(card) &&
                           !(others & (CardBit(card) - 1) & ~((CardBit(previous) << 1) - 1));
      if (!sameRun) moves |= CardBit(card);
      previous = card;
    }
    return moves;
  }
  // The legal cards of the run that starts at card.
  tCardSet RunOf(iCard card, int leader, tPackedTrick trick, int played, tCardSet remaining) const {
    const tCardSet moves = Moves(leader, trick, played, remaining);
    const tCardSet legal = Legal((leader + played) % 3, trick, played, remaining);
    tCardSet run = CardBit(card);
    for (tCardSet above = legal & ~((CardBit(card) << 1) - 1); above; above &= above - 1) {
      const iCard next = LowestCard(above);
      if (moves & CardBit(next)) break;
      run |= CardBit(next);
    }
    return run;
  }

  // The seat that takes the trick, all three of its cards on the table.
  static int Winner(int leader, tPackedTrick trick) {
    const iCard card = TrickWinner(trick, NoTrump);
    for (int k = 1; k <= 3; ++k)
      if (iCard(trick >> 8 * k) == card) return (leader + k - 1) % 3;
    return leader;
  }
  // The next trick's leader: the winner, or after a widow trick the same leader.
  static int NextLeader(int leader, tPackedTrick trick) {
    return iCard(trick) != NoCard ? leader : Winner(leader, trick);
  }

  // Every seat's tricks from the current trick on, `played` of its cards on the table, each seat
  // taking as few as it can.
  tValue Open(int leader, tPackedTrick trick, int played, tCardSet remaining) {
    if (played == 3) {
      const tValue taken = tValue(1) << 8 * Winner(leader, trick);
      return remaining ? taken + OpenTrick(NextLeader(leader, trick), remaining) : taken;
    }
    const int seat = (leader + played) % 3;
    tValue best = 0;
    bool any = false;
    for (tCardSet moves = Moves(leader, trick, played, remaining); moves; moves &= moves - 1) {
      const iCard card = LowestCard(moves);
      const tValue value = Open(leader, With(trick, played, card), played + 1, remaining & ~CardBit(card));
      if (!any || Byte(value, seat) < Byte(best, seat)) best = value, any = true;
      if (Byte(best, seat) == 0) break;
    }
    return best;
  }
  tValue OpenTrick(int leader, tCardSet remaining) {
    const std::uint64_t key = remaining | std::uint64_t(leader) << 32;
    if (const auto found = OpenMemo.find(key); found != OpenMemo.end()) return found->second;
    const tValue value = Open(leader, 0xFFFFFFFF, 0, remaining);
    OpenMemo.emplace(key, value);
    return value;
  }

  // The judged seat's tricks from the current trick on: its own cards the fewest for it; another
  // seat's, of those equally good for that seat by Open, the fewest for it (kind) or the most.
  int Judge(int leader, tPackedTrick trick, int played, tCardSet remaining, bool kind) {
    if (played == 3) {
      const int taken = Winner(leader, trick) == Judged;
      return remaining ? taken + JudgeTrick(NextLeader(leader, trick), remaining, kind) : taken;
    }
    const int seat = (leader + played) % 3;
    const tCardSet moves = Moves(leader, trick, played, remaining);
    tCardSet equal = moves;
    if (seat != Judged) {
      int fewest = 10;
      std::array<int, 32> own{};
      for (tCardSet rest = moves; rest; rest &= rest - 1) {
        const iCard card = LowestCard(rest);
        own[card] =
            Byte(Open(leader, With(trick, played, card), played + 1, remaining & ~CardBit(card)), seat);
        fewest = std::min(fewest, own[card]);
      }
      for (tCardSet rest = moves; rest; rest &= rest - 1)
        if (own[LowestCard(rest)] != fewest) equal &= ~(rest & -rest);
    }
    const bool fewestWanted = kind || seat == Judged;
    int best = fewestWanted ? 10 : 0;
    for (; equal && !(fewestWanted && best == 0); equal &= equal - 1) {
      const iCard card = LowestCard(equal);
      const int taken =
          Judge(leader, With(trick, played, card), played + 1, remaining & ~CardBit(card), kind);
      best = fewestWanted ? std::min(best, taken) : std::max(best, taken);
    }
    return best;
  }
  int JudgeTrick(int leader, tCardSet remaining, bool kind) {
    const std::uint64_t key =
        remaining | std::uint64_t(leader) << 32 | std::uint64_t(Judged) << 34 | std::uint64_t(kind) << 36;
    if (const auto found = JudgedMemo.find(key); found != JudgedMemo.end()) return found->second;
    const int value = Judge(leader, 0xFFFFFFFF, 0, remaining, kind);
    JudgedMemo.emplace(key, value);
    return value;
  }

  std::array<tCardSet, 3> Hands;
  int Judged = 0;
  std::unordered_map<std::uint64_t, tValue> OpenMemo;
  std::unordered_map<std::uint64_t, int> JudgedMemo;
};
