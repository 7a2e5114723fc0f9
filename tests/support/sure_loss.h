#pragma once
// All-pass play judged by what the player to move has seen: the cards that take their trick however
// the unseen cards lie, while another of its cards takes it in no such layout. A layout deals the
// unseen cards over the two other hands, by their card counts and the suits they have shown void, the
// rest to the widow; in it the later hands of the trick play under the card winning at their turn
// when they can (a lower card of the suit led, any card when void). Tricks without a widow card
// (from the third on), so the suit led decides.
#include <array>

#include "engine/mGlobal.h"

struct tSeenPosition {
  tCardSet Hand = 0;  // the player's own cards
  tCardSet Seen = 0;  // every other card it has seen: played, turned up from the widow, on the table
  std::array<iCard, 2> Table{NoCard, NoCard};  // the trick's cards before its own, the lead first
  std::array<int, 2> Counts{};                 // the cards of the next and of the previous player
  std::array<unsigned, 2> Voids{};             // theirs: bit s, void in suit s
};

// Calls f with each set of k cards of `from`.
template <typename tCall>
void ForEachCardSubset(tCardSet from, int k, const tCall& f, tCardSet chosen = 0) {
  if (k == 0) return f(chosen);
  if (k < 0 || CardCount(from) < k) return;
  const tCardSet low = from & -from;
  ForEachCardSubset(from & ~low, k - 1, f, chosen | low);
  ForEachCardSubset(from & ~low, k, f, chosen);
}

// Whether the hand holds no card of the suits it has shown void.
inline bool FitsVoids(tCardSet hand, unsigned voids) {
  for (int suit = 0; suit < 4; ++suit)
    if ((voids >> suit & 1) && (hand & SuitMask[suit])) return false;
  return true;
}

inline tCardSet SeenLegalCards(const tSeenPosition& p) {
  if (p.Table[0] == NoCard) return p.Hand;
  const tCardSet suit = p.Hand & SuitMask[CardSuit(p.Table[0])];
  return suit ? suit : p.Hand;
}

// The legal cards that take the trick in the layout, the later hands next and prev.
inline tCardSet TakingCards(const tSeenPosition& p, tCardSet legal, tCardSet next, tCardSet prev) {
  const int played = p.Table[0] == NoCard ? 0 : p.Table[1] == NoCard ? 1 : 2;
  const tCardSet later[2] = {next, played == 0 ? prev : 0};
  iCard winner = NoCard;
  for (int i = 0; i < played; ++i)
    if (CardBeats(winner, p.Table[i], NoTrump)) winner = p.Table[i];
  tCardSet taking = 0;
  for (tCardSet rest = legal; rest; rest &= rest - 1) {
    const iCard card = LowestCard(rest);
    if (!CardBeats(winner, card, NoTrump)) continue;
    const tCardSet suit = SuitMask[CardSuit(card)], below = (CardBit(card) - 1) & suit;
    bool takes = true;
    for (int i = 0; i < 2 - played; ++i) takes = takes && (!(later[i] & suit) || (later[i] & below));
    if (takes) taking |= CardBit(card);
  }
  return taking;
}

// The sure losses among the legal cards: none when every legal card takes the trick in some layout.
inline tCardSet SureLosses(const tSeenPosition& p) {
  const tCardSet legal = SeenLegalCards(p);
  const tCardSet unseen = ~(p.Hand | p.Seen);
  tCardSet always = legal, ever = 0;
  bool any = false;
  ForEachCardSubset(unseen, p.Counts[0], [&](tCardSet next) {
    if (!FitsVoids(next, p.Voids[0])) return;
    const tCardSet rest = unseen & ~next;
    ForEachCardSubset(rest, CardCount(rest) - p.Counts[1], [&](tCardSet widow) {
      const tCardSet prev = rest & ~widow;
      if (!FitsVoids(prev, p.Voids[1])) return;
      const tCardSet taking = TakingCards(p, legal, next, prev);
      always &= taking;
      ever |= taking;
      any = true;
    });
  });
  return any && (legal & ~ever) ? always : 0;
}
