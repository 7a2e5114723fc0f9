#include "engine/mUnpas.h"

// Values keep every seat's tricks as a positive count, in misère too; a misère search reverses the
// comparisons of the declarer's byte instead of counting it negatively. The start values and
// bounds are those of the declarer's byte times the trick increment, as the constants give them.

namespace {

constexpr tCardSet Bit(iCard card) {
  return tCardSet(1) << card;
}

// The declarer's byte times the trick increment: what seat 0 maximises.
template <bool Misere>
constexpr int DeclarerKey(tLookValue value) {
  const int tricks = std::int8_t(value);
  return Misere ? -tricks : tricks;
}

template <bool Misere>
constexpr tLookValue StartValue(int key) {
  return std::uint8_t(Misere ? -key : key);
}

}  // namespace

const tClassInfo tPlayLook::ClassInfoOf{"tPlayLook", &tLookOver::ClassInfoOf};
const tClassInfo tMisereLook::ClassInfoOf{"tMisereLook", &tPlayLook::ClassInfoOf};
const tClassInfo tMisereCatchLook::ClassInfoOf{"tMisereCatchLook", &tMisereLook::ClassInfoOf};

tPlayLook::tPlayLook(tComponent* owner) : tLookOver(owner) {
  SearchKind = lkContract;
}

tMisereLook::tMisereLook(tComponent* owner) : tPlayLook(owner) {
  SearchKind = lkMisere;
  Constants = MisereConstants;
}

tMisereCatchLook::tMisereCatchLook(tComponent* owner) : tMisereLook(owner) {
  Constants = CatchConstants;
}

inline tCardSet tPlayLook::Replies(tCardSet holding, tCardSet equivalent, int suit) const {
  if (holding & SuitMask[suit]) return FollowMoves(equivalent, suit);
  if (TrumpSuit < 4 && holding & SuitMask[TrumpSuit]) return FollowMoves(equivalent, TrumpSuit);
  return DiscardMoves(holding, equivalent);
}

// A child position not yet searched for its leader: searched, and its value stored.
template <int Kind>
tLookValue tPlayLook::Expand(tLookNode* node, int winner, tCardSet position, std::uint32_t key, int cards) {
  const std::uint32_t generation = MemoGeneration;
  const tLookValue value = Dispatch<Kind>(winner, position, key, cards) + (1u << 8 * winner);
  if (generation != MemoGeneration) node = &ExistingNodeIn(Memo, key);
  node->Value[winner] = value;
  return value;
}

template <int Kind>
tLookValue tPlayLook::Dispatch(int leader, tCardSet position, std::uint32_t key, int cards) {
  switch (leader) {
    case 0:
      return Count<0, Kind, false>(position, key, cards);
    case 1:
      return Count<1, Kind, false>(position, key, cards);
    default:
      return Count<2, Kind, false>(position, key, cards);
  }
}

// One trick of the position with seat L leading, the later tricks from the memo or searched.
// Seat 0 maximises, the defenders minimise; a choice stops once it can no longer change the choice
// around it. The chosen first trick of the root becomes the best cards.
template <int L, int Kind, bool Root, bool LastTrickNext>
tLookValue tPlayLook::Count(tCardSet s, std::uint32_t key, int cards) {
  if constexpr (!LastTrickNext)
    if (Balanced && cards == 6) return Count<L, Kind, Root, true>(s, key, cards);
  constexpr bool Misere = Kind != ContractKind, Catch = Kind == CatchKind;
  constexpr tPlayConstants k = Kind == ContractKind ? ContractConstants
                               : Catch              ? CatchConstants
                                                    : MisereConstants;
  const tCardSet limit = Root ? Restriction : AllCards;
  const tCardSet mine = s & Hands[L] & limit, next = s & Hands[L + 1] & limit,
                 last = s & Hands[L + 2] & limit;
  const tCardSet nextMoves = EquivalentMoves(next, s), lastMoves = EquivalentMoves(last, s);
  tCardSet second = 0, third = 0;
  int listSuit = -1;
  // The keys are built card by card as the trick is played, and only for the children visited.
  std::uint32_t leadKey = 0, trickKey = 0;
  auto child = [&](int winner, tCardSet position, int card) {
    // The children of the last but one trick are one-trick endings, read without the memo.
    if constexpr (LastTrickNext) {
      return LastTrickValue(position, winner);
    } else {
      const std::uint32_t childKey = KeyWithout(trickKey, position, card);
      tLookNode& node = NodeOf(childKey);
      if (const tLookValue stored = node.Value[winner]) return stored;
      return Expand<Kind>(&node, winner, position, childKey, cards - 3);
    }
  };
  // Plays seat A's card after the lead: the position without both, and its key.
  auto playSecond = [&](iCard lead, iCard ca) {
    const tCardSet rest = s ^ Bit(lead) ^ Bit(ca);
    if constexpr (!LastTrickNext) trickKey = KeyWithout(leadKey, rest, ca);
    return rest;
  };
  tCardSet bestTrick = 0;
  tLookValue best;

  if constexpr (L == 0) {
    // max over the leads of min over the defenders' two cards together
    best = StartValue<Misere>(k.MaxStart);
    int bestKey = k.MaxStart;
    const int tricksLeft = Balanced ? cards / 3 : CardCount(s & Hands[0]);
    for (tCardSet leads = EquivalentMoves(mine, s); leads; leads &= leads - 1) {
      const iCard lead = LowestCard(leads);
      if constexpr (!LastTrickNext) leadKey = KeyWithout(key, s ^ Bit(lead), lead);
      const tCardSet leadBeaters = BeatersOf(lead);
      if (CardSuit(lead) != listSuit) {
        listSuit = CardSuit(lead);
        second = Replies(next, nextMoves, listSuit);
        third = Replies(last, lastMoves, listSuit);
      }
      tLookValue low = StartValue<Misere>(k.MinStart);
      int lowKey = k.MinStart;
      tCardSet lowCards = 0;
      for (tCardSet as = second; as && lowKey > bestKey; as &= as - 1) {
        const iCard ca = LowestCard(as);
        const bool secondWins = leadBeaters & Bit(ca);
        const tCardSet beaters = secondWins ? BeatersOf(ca) : leadBeaters;
        const tCardSet rest = playSecond(lead, ca);
        for (tCardSet bs = third; bs; bs &= bs - 1) {
          const tCardSet cardB = bs & -bs;
          const iCard cb = LowestCard(bs);
          const tLookValue value = child(beaters & cardB ? 2 : secondWins, rest ^ cardB, cb);
          const int key = DeclarerKey<Misere>(value);
          // Without a branch on the comparison, which no predictor guesses; a reply that changes
          // nothing leaves the cut-off test as false as before.
          const bool lower = key < lowKey;
          low = lower ? value : low;
          lowKey = lower ? key : lowKey;
          if constexpr (Root) lowCards = lower ? Bit(ca) | Bit(cb) : lowCards;
          if (lowKey <= bestKey) break;
        }
      }
      if (lowKey > bestKey) {
        best = low;
        bestKey = lowKey;
        if constexpr (Root) bestTrick = Bit(lead) | lowCards;
        // No trick at all is the most a misère declarer can reach.
        if (bestKey >= tricksLeft || (Catch && bestKey >= 0)) break;
      }
    }
  } else if constexpr (L == 1) {
    // min over seat 1's lead and seat 2's card together of max over seat 0's cards
    best = StartValue<Misere>(k.MinStart);
    int bestKey = k.MinStart;
    bool done = false;
    for (tCardSet leads = EquivalentMoves(mine, s); leads && !done; leads &= leads - 1) {
      const iCard lead = LowestCard(leads);
      if constexpr (!LastTrickNext) leadKey = KeyWithout(key, s ^ Bit(lead), lead);
      const tCardSet leadBeaters = BeatersOf(lead);
      if (CardSuit(lead) != listSuit) {
        listSuit = CardSuit(lead);
        second = Replies(next, nextMoves, listSuit);
        third = Replies(last, lastMoves, listSuit);
      }
      for (tCardSet as = second; as; as &= as - 1) {
        const iCard ca = LowestCard(as);
        tLookValue high = StartValue<Misere>(k.MaxStart);
        int highKey = k.MaxStart;
        tCardSet highCard = 0;
        const bool secondWins = leadBeaters & Bit(ca);
        const tCardSet beaters = secondWins ? BeatersOf(ca) : leadBeaters;
        const int winnerSoFar = secondWins ? 2 : 1;
        const tCardSet rest = playSecond(lead, ca);
        for (tCardSet bs = third; bs; bs &= bs - 1) {
          const tCardSet cardB = bs & -bs;
          const iCard cb = LowestCard(bs);
          const tLookValue value = child(beaters & cardB ? 0 : winnerSoFar, rest ^ cardB, cb);
          const int key = DeclarerKey<Misere>(value);
          const bool higher = key > highKey;
          high = higher ? value : high;
          highKey = higher ? key : highKey;
          if constexpr (Root) highCard = higher ? Bit(cb) : highCard;
          if (highKey >= bestKey || (Catch && highKey >= 0)) break;
        }
        if (highKey < bestKey) {
          best = high;
          bestKey = highKey;
          if constexpr (Root) bestTrick = Bit(lead) | Bit(ca) | highCard;
          if (bestKey <= k.MinCut) {
            done = true;
            break;
          }
        }
      }
    }
  } else {
    // min over seat 2's leads of max over seat 0's cards of min over seat 1's cards
    best = StartValue<Misere>(k.MinStart);
    int bestKey = k.MinStart;
    for (tCardSet leads = EquivalentMoves(mine, s); leads; leads &= leads - 1) {
      const iCard lead = LowestCard(leads);
      if constexpr (!LastTrickNext) leadKey = KeyWithout(key, s ^ Bit(lead), lead);
      const tCardSet leadBeaters = BeatersOf(lead);
      if (CardSuit(lead) != listSuit) {
        listSuit = CardSuit(lead);
        second = Replies(next, nextMoves, listSuit);
        third = Replies(last, lastMoves, listSuit);
      }
      tLookValue high = StartValue<Misere>(k.MaxStart);
      int highKey = k.MaxStart;
      tCardSet highCards = 0;
      for (tCardSet as = second; as; as &= as - 1) {
        const iCard ca = LowestCard(as);
        tLookValue low = StartValue<Misere>(k.MinStart);
        int lowKey = k.MinStart;
        tCardSet lowCard = 0;
        const bool secondWins = leadBeaters & Bit(ca);
        const tCardSet beaters = secondWins ? BeatersOf(ca) : leadBeaters;
        const int winnerSoFar = secondWins ? 0 : 2;
        const tCardSet rest = playSecond(lead, ca);
        for (tCardSet bs = third; bs; bs &= bs - 1) {
          const tCardSet cardB = bs & -bs;
          const iCard cb = LowestCard(bs);
          const tLookValue value = child(beaters & cardB ? 1 : winnerSoFar, rest ^ cardB, cb);
          const int key = DeclarerKey<Misere>(value);
          const bool lower = key < lowKey;
          low = lower ? value : low;
          lowKey = lower ? key : lowKey;
          if constexpr (Root) lowCard = lower ? Bit(cb) : lowCard;
          if (lowKey <= highKey) break;
        }
        if (lowKey > highKey) {
          high = low;
          highKey = lowKey;
          if constexpr (Root) highCards = Bit(ca) | lowCard;
          if (highKey >= bestKey || (Catch && highKey >= 0)) break;
        }
      }
      if (highKey < bestKey) {
        best = high;
        bestKey = highKey;
        if constexpr (Root) bestTrick = Bit(lead) | highCards;
        if (bestKey <= k.MinCut) break;
      }
    }
  }
  if constexpr (Root) Best = bestTrick;
  return best;
}

tLookValue tPlayLook::Evaluate(int leader, tCardSet table, tCardSet restriction, tCardSet hands) {
  tFlushGuard flush{*this};
  leader = leader == 0 || leader == 1 ? leader : 2;
  const tCardSet s = hands | table;
  const int cards = CardCount(s);
  if (cards == 3) {
    const int winner =
        (leader + WinningPosition(LowestCard(s & Hands[leader]), LowestCard(s & Hands[leader + 1]),
                                  LowestCard(s & Hands[leader + 2]), TrumpSuit)) %
        3;
    Best = s & restriction;
    return (1u << 8 * winner) | tLookValue(winner) << 24;
  }
  // The first trick: the seat to play tries the candidates only; those after it play freely.
  const int played = CardCount(table);
  tCardSet limit = restriction | table;
  if (played == 0)
    limit |= s & (Hands[leader + 1] | Hands[leader + 2]);
  else if (played == 1)
    limit |= s & Hands[leader + 2];
  Restriction = limit;
  Best = 0;
  Balanced = IsBalanced(s);
  const int kind = Constants.TrickIncrement > 0                    ? ContractKind
                   : Constants.MaxStart == CatchConstants.MaxStart ? CatchKind
                                                                   : MisereKind;
  const std::uint32_t key = PositionKey(s);
  tLookValue value;
  auto count = [&]<int L>() {
    switch (kind) {
      case ContractKind:
        return Count<L, ContractKind, true>(s, key, cards);
      case MisereKind:
        return Count<L, MisereKind, true>(s, key, cards);
      default:
        return Count<L, CatchKind, true>(s, key, cards);
    }
  };
  switch (leader) {
    case 0:
      value = count.template operator()<0>();
      break;
    case 1:
      value = count.template operator()<1>();
      break;
    default:
      value = count.template operator()<2>();
      break;
  }
  // Start values that no move replaced are negative; a result shows counts only.
  for (int seat = 0; seat < 3; ++seat) {
    const int tricks = LookTricks(value, seat);
    if (tricks < 0) value = (value & ~(0xFFu << 8 * seat)) | tLookValue(-tricks) << 8 * seat;
  }
  Best &= restriction;
  return value;
}
