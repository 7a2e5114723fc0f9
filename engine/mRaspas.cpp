#include "engine/mRaspas.h"

#include "engine/mSystem.h"

namespace {

constexpr tCardSet Bit(iCard card) {
  return tCardSet(1) << card;
}

// Worse for every seat than any real outcome.
constexpr tLookValue NoResult = 13 | 13 << 8 | 13 << 16;

// A seat's byte of a value left in place: compared and tested for 0 as its tricks are, unshifted.
constexpr tLookValue SeatByte(tLookValue value, int seat) {
  return value & 0xFFu << 8 * seat;
}

}  // namespace

const tClassInfo tRaspasLook::ClassInfoOf{"tRaspasLook", &tLookOver::ClassInfoOf};
const tClassInfo tGusPasLook::ClassInfoOf{"tGusPasLook", &tRaspasLook::ClassInfoOf};

tRaspasLook::tRaspasLook(tComponent* owner) : tLookOver(owner) {
  SearchKind = lkAllPass;
  tRaspasLook::SetVariant(0);
}

tGusPasLook::tGusPasLook(tComponent* owner) : tRaspasLook(owner) {
  TwoHand = true;
}

void tRaspasLook::SetVariant(int flag) {
  ShallowCut = flag == 2;
  tLookOver::SetVariant(flag);
}

inline tCardSet tRaspasLook::Replies(tCardSet holding, tCardSet equivalent, int suit) const {
  return holding & SuitMask[suit] ? FollowMoves(equivalent, suit) : DiscardMoves(holding, equivalent);
}

// The winner of a widow trick (cards in playing order from the leader): read as if the last seat
// that played the widow card's suit had led, or the leader when nobody did.
int tRaspasLook::WidowWinner(int leader, const iCard* cards, int count, int widowSuit) const {
  int setter = 0;
  for (int i = 0; i < count; ++i)
    if (CardSuit(cards[i]) == widowSuit) setter = i;
  if (count == 2) {
    const int position = (setter + WinningPosition(cards[setter], cards[1 - setter], NoCard, TrumpSuit)) % 2;
    return position ? 3 - leader : leader;
  }
  const int position =
      (setter + WinningPosition(cards[setter], cards[(setter + 1) % 3], cards[(setter + 2) % 3], TrumpSuit)) %
      3;
  return (leader + position) % 3;
}

// A child position not yet searched for its leader: searched, and its value stored.
tLookValue tRaspasLook::Expand(tLookNode* node, int winner, tCardSet position, std::uint32_t key, int cards) {
  const std::uint32_t generation = MemoGeneration;
  const tLookValue value = TrickOf<false, false>(winner, position, key, cards, NoTrump) + (1u << 8 * winner);
  if (generation != MemoGeneration) node = &ExistingNodeIn(Memo, key);
  node->Value[winner] = value;
  return value;
}

tLookValue tRaspasLook::WidowChild(int leader, int winner, tCardSet position, std::uint32_t key, int cards,
                                   int nextWidowSuit) {
  // A last trick after a widow trick is led by the same leader, not by the winner under whom its
  // one-trick entry is stored.
  if (Balanced && cards == (TwoHand ? 2 : 3))
    return LastTrickValue(position, leader) - (1u << 8 * leader) + (1u << 8 * winner);
  tLookNode* node = &NodeIn(WidowMemo, key);
  if (const tLookValue stored = node->Value[winner]) return stored;
  const std::uint32_t generation = MemoGeneration;
  const tLookValue value =
      (nextWidowSuit != NoTrump ? TrickOf<false, true>(leader, position, key, cards, nextWidowSuit)
                                : TrickOf<false, false>(leader, position, key, cards, NoTrump)) +
      (1u << 8 * winner);
  if (generation != MemoGeneration) node = &ExistingNodeIn(WidowMemo, key);
  node->Value[winner] = value;
  return value;
}

template <bool Root, bool WidowTrick>
tLookValue tRaspasLook::TrickOf(int leader, tCardSet position, std::uint32_t key, int cards, int widowSuit) {
  if (TwoHand) {
    if (leader == 1) return Trick2<1, Root, WidowTrick>(position, key, cards, widowSuit);
    if (leader == 2) return Trick2<2, Root, WidowTrick>(position, key, cards, widowSuit);
    return 0;  // seat 0 holds nothing in the two-hand form
  }
  switch (leader) {
    case 0:
      return Trick3<0, Root, WidowTrick>(position, key, cards, widowSuit);
    case 1:
      return Trick3<1, Root, WidowTrick>(position, key, cards, widowSuit);
    default:
      return Trick3<2, Root, WidowTrick>(position, key, cards, widowSuit);
  }
}

// One trick with seat L leading and seats A, B following. Each seat minimises its own byte: the
// last among its replies, the second among its cards, the leader among its leads; a seat stops at
// 0 tricks. Below the root a suit that the leader alone holds is not led; a leader with nothing
// else takes every remaining trick.
template <int L, bool Root, bool WidowTrick, bool LastTrickNext>
tLookValue tRaspasLook::Trick3(tCardSet s, std::uint32_t key, int cards, int widowSuit) {
  if constexpr (!LastTrickNext)
    if (Balanced && cards == 6) return Trick3<L, Root, WidowTrick, true>(s, key, cards, widowSuit);
  constexpr int A = (L + 1) % 3, B = (L + 2) % 3;
  int nextWidow = NoTrump;
  if constexpr (WidowTrick) {
    nextWidow = NextWidowSuit;
    NextWidowSuit = NoTrump;
  }
  const tCardSet limit = Root ? Restriction : AllCards;
  const tCardSet mine = s & Hands[L] & limit, second = s & Hands[A] & limit, third = s & Hands[B] & limit;
  const tCardSet mineMoves = EquivalentMoves(mine, s), secondMoves = EquivalentMoves(second, s),
                 thirdMoves = EquivalentMoves(third, s);
  tCardSet leads, repliesA = 0, repliesB = 0;
  int listSuit = -1;
  if constexpr (WidowTrick) {
    leads = mine & SuitMask[widowSuit] ? FollowMoves(mineMoves, widowSuit) : mineMoves;
    repliesA = Replies(second, secondMoves, widowSuit);
    repliesB = Replies(third, thirdMoves, widowSuit);
  } else {
    leads = Root ? mineMoves : SharedMoves(mineMoves, mine, s);
  }
  tLookValue best = NoResult;
  tCardSet bestTrick = 0;
  for (; leads; leads &= leads - 1) {
    const iCard lead = LowestCard(leads);
    // The keys are built card by card as the trick is played, and only for the children visited.
    const std::uint32_t leadKey = LastTrickNext ? 0 : KeyWithout(key, s ^ Bit(lead), lead);
    const tCardSet leadBeaters = BeatersOf(lead);
    if constexpr (!WidowTrick) {
      if (CardSuit(lead) != listSuit) {
        listSuit = CardSuit(lead);
        repliesA = Replies(second, secondMoves, listSuit);
        repliesB = Replies(third, thirdMoves, listSuit);
      }
    }
    tLookValue bestA = NoResult;
    tCardSet cardsA = 0;
    for (tCardSet as = repliesA; as; as &= as - 1) {
      const iCard ca = LowestCard(as);
      tLookValue bestB = NoResult;
      tCardSet cardB = 0;
      const bool secondWins = leadBeaters & Bit(ca);
      const tCardSet beaters = secondWins ? BeatersOf(ca) : leadBeaters;
      const int winnerSoFar = secondWins ? A : L;
      const tCardSet rest = s ^ Bit(lead) ^ Bit(ca);
      const std::uint32_t trickKey = LastTrickNext ? 0 : KeyWithout(leadKey, rest, ca);
      for (tCardSet bs = repliesB; bs; bs &= bs - 1) {
        const iCard cb = LowestCard(bs);
        const tCardSet position = rest ^ (bs & -bs);
        const std::uint32_t childKey = LastTrickNext ? 0 : KeyWithout(trickKey, position, cb);
        tLookValue value;
        if constexpr (WidowTrick) {
          const iCard trick[3] = {lead, ca, cb};
          value =
              WidowChild(L, WidowWinner(L, trick, 3, widowSuit), position, childKey, cards - 3, nextWidow);
        } else {
          const int winner = beaters & bs & -bs ? B : winnerSoFar;
          value =
              LastTrickNext ? LastTrickValue(position, winner) : Child(winner, position, childKey, cards - 3);
        }
        if (SeatByte(value, B) < SeatByte(bestB, B)) {
          bestB = value;
          if constexpr (Root) cardB = Bit(cb);
          if (SeatByte(bestB, B) == 0 || (ShallowCut && SeatByte(bestB, A) >= SeatByte(bestA, A))) break;
        }
      }
      if (SeatByte(bestB, A) < SeatByte(bestA, A)) {
        bestA = bestB;
        if constexpr (Root) cardsA = Bit(ca) | cardB;
        if (SeatByte(bestA, A) == 0 || (ShallowCut && SeatByte(bestA, L) >= SeatByte(best, L))) break;
      }
    }
    if (SeatByte(bestA, L) < SeatByte(best, L)) {
      best = bestA;
      if constexpr (Root) bestTrick = Bit(lead) | cardsA;
      if (SeatByte(best, L) == 0) break;
    }
  }
  if (best == NoResult) {
    if constexpr (Root) Best = 0;
    return tLookValue(CardCount(s & Hands[L])) << 8 * L;
  }
  if constexpr (Root) Best = bestTrick;
  return best;
}

// The same with the two live seats of the two-hand form: L leads, O = 3 - L replies.
template <int L, bool Root, bool WidowTrick, bool LastTrickNext>
tLookValue tRaspasLook::Trick2(tCardSet s, std::uint32_t key, int cards, int widowSuit) {
  if constexpr (!LastTrickNext)
    if (Balanced && cards == 4) return Trick2<L, Root, WidowTrick, true>(s, key, cards, widowSuit);
  constexpr int O = 3 - L;
  int nextWidow = NoTrump;
  if constexpr (WidowTrick) {
    nextWidow = NextWidowSuit;
    NextWidowSuit = NoTrump;
  }
  const tCardSet limit = Root ? Restriction : AllCards;
  const tCardSet mine = s & Hands[L] & limit, other = s & Hands[O] & limit;
  const tCardSet mineMoves = EquivalentMoves(mine, s), otherMoves = EquivalentMoves(other, s);
  tCardSet leads, replies = 0;
  int listSuit = -1;
  if constexpr (WidowTrick) {
    leads = mine & SuitMask[widowSuit] ? FollowMoves(mineMoves, widowSuit) : mineMoves;
    replies = Replies(other, otherMoves, widowSuit);
  } else {
    leads = Root ? mineMoves : SharedMoves(mineMoves, mine, s);
  }
  tLookValue best = NoResult;
  tCardSet bestTrick = 0;
  for (; leads; leads &= leads - 1) {
    const iCard lead = LowestCard(leads);
    if constexpr (!WidowTrick) {
      if (CardSuit(lead) != listSuit) {
        listSuit = CardSuit(lead);
        replies = Replies(other, otherMoves, listSuit);
      }
    }
    tLookValue bestO = NoResult;
    tCardSet cardO = 0;
    // The keys are built card by card as the trick is played, and only for the children visited.
    const tCardSet rest = s ^ Bit(lead);
    const std::uint32_t leadKey = LastTrickNext ? 0 : KeyWithout(key, rest, lead);
    const tCardSet leadBeaters = BeatersOf(lead);
    for (tCardSet bs = replies; bs; bs &= bs - 1) {
      const iCard cb = LowestCard(bs);
      const tCardSet position = rest ^ (bs & -bs);
      const std::uint32_t childKey = LastTrickNext ? 0 : KeyWithout(leadKey, position, cb);
      tLookValue value;
      if constexpr (WidowTrick) {
        const iCard trick[2] = {lead, cb};
        value = WidowChild(L, WidowWinner(L, trick, 2, widowSuit), position, childKey, cards - 2, nextWidow);
      } else {
        const int winner = leadBeaters & bs & -bs ? O : L;
        value =
            LastTrickNext ? LastTrickValue(position, winner) : Child(winner, position, childKey, cards - 2);
      }
      if (SeatByte(value, O) < SeatByte(bestO, O)) {
        bestO = value;
        if constexpr (Root) cardO = Bit(cb);
        if (SeatByte(bestO, O) == 0 || (ShallowCut && SeatByte(bestO, L) >= SeatByte(best, L))) break;
      }
    }
    if (SeatByte(bestO, L) < SeatByte(best, L)) {
      best = bestO;
      if constexpr (Root) bestTrick = Bit(lead) | cardO;
      if (SeatByte(best, L) == 0) break;
    }
  }
  if (best == NoResult) {
    if constexpr (Root) Best = 0;
    return tLookValue(CardCount(s & Hands[L])) << 8 * L;
  }
  if constexpr (Root) Best = bestTrick;
  return best;
}

tLookValue tRaspasLook::Evaluate(int leader, tCardSet table, tCardSet restriction, tCardSet hands) {
  tFlushGuard flush{*this};
  leader = leader == 0 || leader == 1 ? leader : 2;
  const tCardSet dealt = Hands[0] | Hands[1] | Hands[2];
  const int played = CardCount(table & dealt);
  const tCardSet s = hands | table;
  // The first trick: the seat to play tries the candidates only; those after it play freely.
  tCardSet limit = restriction | table;
  if (TwoHand) {
    if (played == 0)
      limit |= s & Hands[leader == 1 ? 2 : 1];
    else if (played != 1)
      RaiseMessage({"Internal error \"GusPas\""});
  } else {
    if (played == 0)
      limit |= s & (Hands[leader + 1] | Hands[leader + 2]);
    else if (played == 1)
      limit |= s & Hands[leader + 2];
    else if (played != 2)
      RaiseMessage({"Internal error 1"});
  }
  Restriction = limit;
  Best = 0;
  tLookValue value;
  if (const tCardSet widowCard = table & ~dealt) {
    Balanced = IsBalanced(s & ~widowCard);
    // On the first trick of a whole deal the one card nobody holds is the second widow card, turned
    // for the next trick.
    NextWidowSuit = NoTrump;
    if (CardCount(s) == (TwoHand ? 21 : 31)) {
      const tCardSet unseen = ~(s | OutOfPlay);
      if (CardCount(unseen) == 1) NextWidowSuit = CardSuit(LowestCard(unseen));
    }
    value = TrickOf<true, true>(leader, s & ~widowCard, PositionKey(s & ~widowCard),
                                CardCount(s & ~widowCard), CardSuit(LowestCard(widowCard)));
  } else {
    Balanced = IsBalanced(s);
    value = TrickOf<true, false>(leader, s, PositionKey(s), CardCount(s), NoTrump);
  }
  Best &= restriction;
  if (!Best && restriction) Best = CardBit(HighestCard(restriction));
  return value;
}

tLookValue tGusPasLook::CountPrim(tCardSet position, int leader) {
  tFlushGuard flush{*this};
  Restriction = AllCards;
  Balanced = IsBalanced(position);
  return TrickOf<true, false>(leader, position, PositionKey(position), CardCount(position), NoTrump);
}

tLookValue tGusPasLook::CountFirstSecond(tCardSet position, int leader, int widowSuit) {
  tFlushGuard flush{*this};
  Restriction = AllCards;
  Balanced = IsBalanced(position);
  return TrickOf<true, true>(leader, position, PositionKey(position), CardCount(position), widowSuit);
}
