/*
 * Deals random cards under conditions and plays deals out trick by trick with an open-hand search.
 * The caller's tGenRandom drives both the dealing and the choice among equally good cards, so the
 * order of draws determines the sample.
 */
#include "players/tablegen/DealPlay.h"

namespace {

// The next seat to play in the search's form.
int NextSeat(const tLookOver& look, int seat) {
  if (look.IsTwoHandForm()) return seat == 1 ? 2 : 1;
  return (seat + 1) % 3;
}

}  // namespace

std::uint64_t tGenRandom::Next() {
  std::uint64_t z = State += 0x9E3779B97F4A7C15ull;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

int tGenRandom::Below(int n) {
  // Scales the top 32 bits to the range instead of taking a remainder: a draw at half of the
  // 32-bit range with n = 10 gives 5.
  return int(((Next() >> 32) * std::uint64_t(n)) >> 32);
}

iCard tGenRandom::CardOf(tCardSet set) {
  return NthLowestCard(set, Below(CardCount(set)));
}

std::uint64_t SampleSeed(std::uint64_t seed, int kind, std::uint64_t index) {
  tGenRandom mix(seed ^ (std::uint64_t(kind) << 48));
  mix.Next();
  // The multiplier is odd, so different indexes under one seed and kind cannot give the same
  // result.
  return mix.Next() ^ (index * 0xD1B54A32D192ED03ull);
}

std::array<tCardSet, 4> DealCards(tGenRandom& random, const tDealRequest& request) {
  std::array<tCardSet, 4> places = request.Fixed;
  tCardSet free = AllCards & ~(places[0] | places[1] | places[2] | places[3]);
  auto fill = [&](int place, tCardSet from) {
    while (CardCount(places[place]) < request.Counts[place]) {
      const iCard card = random.CardOf(from & free);
      places[place] |= CardBit(card);
      free &= ~CardBit(card);
    }
  };
  // The limited seat draws first, or the others could take the allowed cards it needs. The counts
  // must be reachable, since CardOf wants a non-empty set.
  if (request.LimitedSeat >= 0) fill(request.LimitedSeat, request.Allowed);
  for (int place = 0; place < 4; ++place)
    if (place != request.LimitedSeat) fill(place, AllCards);
  return places;
}

std::vector<tLineTrick> PlayLine(tLookOver& look, int leader, tCardSet hands, tGenRandom& random) {
  std::vector<tLineTrick> line;
  const int perTrick = look.IsTwoHandForm() ? 2 : 3;
  while (hands) {
    tLineTrick trick;
    trick.Leader = leader;
    tCardSet table = 0;
    while (trick.Count < perTrick) {
      const iCard card = random.CardOf(look.BestCards(leader, table, hands));
      trick.Cards[trick.Count++] = card;
      table |= CardBit(card);
      hands &= ~CardBit(card);
    }
    int position = 0;
    for (int i = 1; i < perTrick; ++i)
      if (CardBeats(trick.Cards[position], trick.Cards[i], look.Trump())) position = i;
    int winner = leader;
    // The position counts from the leader: in the three-hand form, leader 2 and position 2 step
    // through 0 to seat 1.
    for (int i = 0; i < position; ++i) winner = NextSeat(look, winner);
    trick.Winner = winner;
    trick.WinningCard = trick.Cards[position];
    line.push_back(trick);
    leader = winner;
  }
  return line;
}
