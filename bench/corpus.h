#pragma once
// The benchmarks' fixed deals: the same numbers from build to build, every kind of deal in turn.
#include "engine/mGlobal.h"

inline tDealNumber CorpusDealNumber(int index) {
  return tDealNumber((index * 104729 + 17) % 0x0FFFFFFF) * 5 + index % 5;
}

// The first of the longest suits.
inline int LongestSuit(tCardSet hand) {
  int best = 0;
  for (int suit = 1; suit < 4; ++suit)
    if (SuitLength(hand, suit) > SuitLength(hand, best)) best = suit;
  return best;
}
