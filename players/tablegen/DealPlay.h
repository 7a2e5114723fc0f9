#pragma once
// Random deals under conditions, and whole deals played out by the open-hand searches.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/mLook.h"

// splitmix64. Every sample has a stream of its own, seeded from the run's seed, the kind of sample
// and its number, so that no sample depends on which thread made it or when.
class tGenRandom {
 public:
  explicit tGenRandom(std::uint64_t seed) : State(seed) {}
  std::uint64_t Next();
  int Below(int n);            // 0 .. n-1, n >= 1
  iCard CardOf(tCardSet set);  // a card of a non-empty set

 private:
  std::uint64_t State;
};
std::uint64_t SampleSeed(std::uint64_t seed, int kind, std::uint64_t index);

// Places 0..2 are the seats, place 3 the cards out of play. Fixed cards go to their place; the
// limited seat takes its other cards only from Allowed; every other card falls uniformly.
struct tDealRequest {
  std::array<int, 4> Counts{};
  std::array<tCardSet, 4> Fixed{};
  int LimitedSeat = -1;
  tCardSet Allowed = AllCards;
};
std::array<tCardSet, 4> DealCards(tGenRandom& random, const tDealRequest& request);

// One trick of a line: the cards in playing order from the leader.
struct tLineTrick {
  int Leader = 0, Winner = 0, Count = 0;
  std::array<iCard, 3> Cards{};
  iCard WinningCard = NoCard;
};
// The rest of the deal from a trick's start, every seat playing one of its best cards (one at
// random when several are equal) by the search that holds the deal. The two-hand form plays seats
// 1 and 2 only.
std::vector<tLineTrick> PlayLine(tLookOver& look, int leader, tCardSet hands, tGenRandom& random);
