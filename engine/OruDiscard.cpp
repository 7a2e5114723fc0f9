/*
 * Picks the two cards a declarer puts away when all hands are known. Each suit is played out by
 * itself on 8-bit sets, the declarer leading every round, and the recursion yields a record of
 * rounds won and lost. ChooseDiscard asks RuffWeights once, from the twelve cards, how much a ruff
 * counts, then has DiscardScore rate the cards left by each candidate pair and keeps the best
 * pair. The calculation reads its arguments and keeps no state between calls.
 */
#include "engine/OruDiscard.h"

#include <bit>

namespace {

constexpr int NoRank = 8;  // the rank of "no card" in a suit byte

std::uint8_t SuitByte(tCardSet set, int suit) {
  return std::uint8_t(set >> 8 * suit);
}
int LowestRank(std::uint8_t suit) {
  return suit ? std::countr_zero(suit) : NoRank;
}
int HighestRank(std::uint8_t suit) {
  return suit ? std::bit_width(unsigned(suit)) - 1 : NoRank;
}
// NoRank when the suit holds nothing above the rank.
int LowestRankAbove(std::uint8_t suit, int rank) {
  // A negative rank means no lower bound and takes the whole suit. With rank 3 and suit 0x35 the
  // mask 0xFF0 leaves 0x30, so the answer is 4.
  if (rank >= 7) return NoRank;
  const unsigned above = rank < 0 ? suit : suit & (0xFFu << (rank + 1));
  return LowestRank(std::uint8_t(above));
}
// Taking away "no card" (NoRank) leaves the suit as it is, never a shift past the byte.
std::uint8_t Without(std::uint8_t suit, int rank) {
  return rank >= 0 && rank < NoRank ? std::uint8_t(suit & ~(1u << rank)) : suit;
}
std::uint8_t WithoutLowest(std::uint8_t suit) {
  return Without(suit, LowestRank(suit));
}

tTrickRecord AllWon() {
  tTrickRecord record;
  record.Won.fill(1);
  return record;
}

// Plays one round and recurses on the rest. An opponent who takes the round does it with his
// lowest card above the led one; the other throws his lowest.
tTrickRecord Lead(std::uint8_t own, std::uint8_t first, std::uint8_t second, int led) {
  const int x = LowestRankAbove(first, led), y = LowestRankAbove(second, led);
  const std::uint8_t rest = Without(own, led);
  std::uint8_t won = 0;
  tTrickRecord next;
  if (x == NoRank && y == NoRank) {
    won = 1;
    next = LeadTricks(rest, WithoutLowest(first), WithoutLowest(second));
  } else if (x == NoRank) {
    next = LeadTricks(rest, WithoutLowest(first), Without(second, y));
  } else {
    next = LeadTricks(rest, Without(first, x), WithoutLowest(second));
    if (y != NoRank) {
      // The second opponent may take over instead, when that costs the declarer more.
      const tTrickRecord over = LeadTricks(rest, WithoutLowest(first), Without(second, y));
      // Both lines lose this round, so they are compared over the declarer's remaining cards
      // alone.
      const int left = std::popcount(unsigned(own)) - 1;
      const int a = over.WonIn(left), b = next.WonIn(left);
      if (a < b || (a == b && over.FirstLoss(left) < next.FirstLoss(left))) next = over;
    }
  }
  tTrickRecord record;
  record.Won[0] = won;
  // The later rounds move up one place behind this one. own has at most eight cards, so the entry
  // that falls off lies past its last round.
  for (int i = 1; i < 8; ++i) record.Won[i] = next.Won[i - 1];
  return record;
}

// Twelve cards less a discard, scored: higher is better.
int DiscardScore(tCardSet own, tCardSet next, tCardSet prev, int trump, tRuffWeights weights) {
  int score = 0;
  for (int suit = 0; suit < 4; ++suit) {
    const std::uint8_t o = SuitByte(own, suit), n = SuitByte(next, suit), p = SuitByte(prev, suit);
    const tTrickRecord record = LeadTricks(o, n, p);
    const int count = std::popcount(unsigned(o));
    // A round won weighs 10000, which the 50-point term cannot outweigh; that term favours an
    // early win and a late loss. Rounds won, lost, won give 20000 + (2 - 1) * 50.
    score += record.WonIn(count) * 10000 + (record.FirstLoss(count) - record.FirstWin(count)) * 50;
    if (suit != trump) {
      // A suit longer than an opponent's lets him ruff; first the next player, then the previous.
      auto ruff = [&](std::uint8_t theirs, int& weight, bool deep) {
        const int theirCount = std::popcount(unsigned(theirs));
        const int a = count - theirCount;
        // a counts the rounds led after this opponent has run out of the suit, b those of them
        // that the record loses. Four cards against two with only the first two rounds won give a
        // = 2 and b = 2; a weight of 4 then adds 1000, and 250 more when deep.
        const int b = a + record.WonIn(theirCount) - record.WonIn(count);
        if (a > 0 && b > 0 && weight > 0) {
          score += weight * 250;
          --weight;
          if (a > 1 && b > 1 && deep) {
            score += 250;
            if (weight > 0) --weight;
          }
        }
      };
      // The weights are this call's own copy: an earlier suit uses them up for later ones, and the
      // next candidate starts afresh.
      ruff(n, weights.Next, weights.DeepNext);
      ruff(p, weights.Prev, weights.DeepPrev);
    }
    const int held = std::popcount(unsigned(o));
    if (held == 2 && HighestRank(o) < 6) continue;  // a doubleton below the king counts nothing
    // A king with the lowest card adds 70 + 10, a lone king only 7.
    const int weight = held == 1 ? 1 : 10;
    for (int rank = 0; rank < 7; ++rank)
      if (o >> rank & 1) score += (rank + 1) * weight;
    if (o >> 7 & 1) score += 10000;
  }
  return score;
}

}  // namespace

int tTrickRecord::WonIn(int n) const {
  int won = 0;
  for (int i = 0; i < n && i < 8; ++i) won += Won[i];
  return won;
}

int tTrickRecord::FirstLoss(int n) const {
  for (int i = 0; i < n && i < 8; ++i)
    if (!Won[i]) return i + 1;
  return n + 1;
}

int tTrickRecord::FirstWin(int n) const {
  for (int i = 0; i < n && i < 8; ++i)
    if (Won[i]) return i + 1;
  return 0;
}

// Tries the highest and the lowest lead and keeps the better, the high one on a full tie. Own 0x81
// against 0x40 and nothing: leading rank 7 wins both rounds, leading rank 0 only the second. Each
// level uses up one own card, so the recursion ends.
tTrickRecord LeadTricks(std::uint8_t own, std::uint8_t first, std::uint8_t second) {
  if (!own || (!first && !second)) return AllWon();
  const int count = std::popcount(unsigned(own));
  const tTrickRecord high = Lead(own, first, second, HighestRank(own));
  const tTrickRecord low = Lead(own, first, second, LowestRank(own));
  const int h = high.WonIn(count), l = low.WonIn(count);
  return l > h || (l == h && low.FirstLoss(count) > high.FirstLoss(count)) ? low : high;
}

tRuffWeights RuffWeights(tCardSet own, tCardSet next, tCardSet prev, int trump) {
  tRuffWeights weights;
  if (trump < 0 || trump > 3) return weights;
  const std::uint8_t o = SuitByte(own, trump), n = SuitByte(next, trump), p = SuitByte(prev, trump);
  const int count = std::popcount(unsigned(o));
  const int w0 = LeadTricks(o, n, p).WonIn(count);
  const int w1 = LeadTricks(o, WithoutLowest(n), p).WonIn(count);
  const int w2 = LeadTricks(o, n, WithoutLowest(p)).WonIn(count);
  const int w3 = LeadTricks(o, WithoutLowest(n), WithoutLowest(p)).WonIn(count);
  // Neither opponent's loss of his lowest trump helps the declarer alone, but both together do: a
  // middling weight, which the next two lines may raise to 4.
  if (w1 == w0 && w2 == w0 && w0 < w3) weights.Next = weights.Prev = 2;
  if (std::popcount(unsigned(n)) > 2 || w0 < w1) weights.Next = 4;
  if (std::popcount(unsigned(p)) > 2 || w0 < w2) weights.Prev = 4;
  weights.DeepNext = w1 < LeadTricks(o, WithoutLowest(WithoutLowest(n)), p).WonIn(count);
  weights.DeepPrev = w2 < LeadTricks(o, n, WithoutLowest(WithoutLowest(p))).WonIn(count);
  return weights;
}

tCardSet ChooseDiscard(tCardSet twelve, tCardSet next, tCardSet prev, int trump) {
  const bool trumps = trump >= 0 && trump < 4;
  if (trumps && SuitLength(twelve, trump) < 3) return 0;
  const tRuffWeights weights = RuffWeights(twelve, next, prev, trump);
  const tCardSet trumpMask = trumps ? SuitMask[trump] : 0;
  tCardSet best = 0;
  int bestScore = 0;
  auto consider = [&](iCard a, iCard b) {
    if (a == NoCard || b == NoCard || a == b) return;
    const tCardSet discard = CardBit(a) | CardBit(b);
    if (discard & trumpMask) return;
    const int score = DiscardScore(twelve & ~discard, next, prev, trump, weights);
    if (!best || score > bestScore) best = discard, bestScore = score;
  };
  // Four pairs from one suit and six of two suits' lowest cards make the ten candidates; consider
  // drops those with a missing card or a trump. On equal scores the earlier pair stays.
  for (int suit = 0; suit < 4; ++suit) {
    const tCardSet held = twelve & SuitMask[suit];
    const iCard lowest = LowestCard(held);
    consider(lowest, NthLowestCard(held, 1));
    for (int later = suit + 1; later < 4; ++later) consider(lowest, LowestCard(twelve & SuitMask[later]));
  }
  return best;
}
