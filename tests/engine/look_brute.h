#pragma once
// A plain minimax of small open positions, card by card, with no memo and no pruning: the
// reference that the open-hand searches are checked against. Its rules are the game's own (legal
// cards, TrickWinner) plus the searches' definition of the result:
// - every choice takes the first card, in ascending card order, that is strictly best for the
//   chooser (contract: the declarer maximises his tricks, the defenders minimise them; misère the
//   reverse; all-pass: every seat minimises its own tricks);
// - in all-pass, after the first trick a seat does not lead a suit that it alone still holds, and
//   a seat left with only such suits takes every remaining trick;
// - a trick whose suit a widow card sets is followed by a trick of the same leader.
#include <array>
#include <cstdint>

#include "engine/mGlobal.h"
#include "engine/mLook.h"

class tBruteSolver {
 public:
  tBruteSolver(tLookKind kind, int trump, bool twoHand) : Kind(kind), Trump(trump), TwoHand(twoHand) {}

  // Bytes 0..2 as the searches give them (byte 3 left 0).
  tLookValue Solve(const std::array<tCardSet, 3>& hands, int leader, const iCard* played, int playedCount,
                   iCard widowCard) {
    tState state{};
    state.Hands = hands;
    state.Leader = leader;
    state.WidowCard = widowCard;
    state.FirstTrick = true;
    for (int i = 0; i < playedCount; ++i) {
      state.Played[i] = played[i];
      state.Hands[SeatAt(state, i)] &= ~CardBit(played[i]);
    }
    state.Count = playedCount;
    return Value(state) & 0xFFFFFF;
  }

  // The legal cards of the seat to play.
  tCardSet Legal(const std::array<tCardSet, 3>& hands, int seat, iCard widowCard, iCard ledCard) const {
    const iCard suitCard = widowCard != NoCard ? widowCard : ledCard;
    const tCardSet hand = hands[seat];
    if (suitCard == NoCard) return hand;
    if (const tCardSet suit = hand & SuitMask[CardSuit(suitCard)]) return suit;
    if (Trump < 4)
      if (const tCardSet trumps = hand & SuitMask[Trump]) return trumps;
    return hand;
  }

  int Seats() const { return TwoHand ? 2 : 3; }

 private:
  struct tState {
    std::array<tCardSet, 3> Hands;
    int Leader;
    iCard Played[3];
    int Count;
    iCard WidowCard;
    bool FirstTrick;
  };

  int SeatAt(const tState& s, int position) const {
    if (TwoHand) return position == 0 ? s.Leader : 3 - s.Leader;
    return (s.Leader + position) % 3;
  }

  static tLookValue AddTrick(tLookValue value, int seat) { return value + (1u << 8 * seat); }

  // True when the first value is better for the seat that chooses.
  bool Better(tLookValue a, tLookValue b, int seat) const {
    const int a0 = LookTricks(a, 0), b0 = LookTricks(b, 0);
    switch (Kind) {
      case lkContract:
        return seat == 0 ? a0 > b0 : a0 < b0;
      case lkMisere:
        return seat == 0 ? a0 < b0 : a0 > b0;
      default:
        return LookTricks(a, seat) < LookTricks(b, seat);
    }
  }

  tLookValue Value(const tState& s) {
    if (s.Count == Seats()) {
      tPackedTrick trick = tPackedTrick(s.WidowCard) | 0xFFFFFF00u;
      for (int i = 0; i < s.Count; ++i)
        trick = (trick & ~(0xFFu << 8 * (i + 1))) | tPackedTrick(s.Played[i]) << 8 * (i + 1);
      const iCard winningCard = TrickWinner(trick, Trump);
      int winner = s.Leader;
      for (int i = 0; i < s.Count; ++i)
        if (s.Played[i] == winningCard) winner = SeatAt(s, i);
      if (!(s.Hands[0] | s.Hands[1] | s.Hands[2])) return AddTrick(0, winner);
      tState next{};
      next.Hands = s.Hands;
      next.Leader = s.WidowCard != NoCard ? s.Leader : winner;
      next.WidowCard = NoCard;
      return AddTrick(Value(next), winner);
    }
    const int seat = SeatAt(s, s.Count);
    tCardSet moves = Legal(s.Hands, seat, s.WidowCard, s.Count ? s.Played[0] : NoCard);
    if (Kind == lkAllPass && s.Count == 0 && !s.FirstTrick && s.WidowCard == NoCard) {
      const tCardSet others = (s.Hands[0] | s.Hands[1] | s.Hands[2]) & ~s.Hands[seat];
      for (int suit = 0; suit < 4; ++suit)
        if (!(others & SuitMask[suit])) moves &= ~SuitMask[suit];
      if (!moves) return tLookValue(CardCount(s.Hands[seat])) << 8 * seat;
    }
    tLookValue best = 0;
    bool any = false;
    for (tCardSet rest = moves; rest; rest &= rest - 1) {
      const iCard card = LowestCard(rest);
      tState next = s;
      next.Hands[seat] &= ~CardBit(card);
      next.Played[s.Count] = card;
      next.Count = s.Count + 1;
      const tLookValue value = Value(next);
      if (!any || Better(value, best, seat)) best = value, any = true;
    }
    return best;
  }

  tLookKind Kind;
  int Trump;
  bool TwoHand;
};
