#pragma once
// A deal given by its number, laid out as the desk's GetNextDeal lays a fresh one.
#include <string>

#include "engine/mDesk.h"

inline void DealNumbered(tCardDesk& desk, tDealNumber number, tCardSet& east, tCardSet& south, tCardSet& west,
                         std::string& ident) {
  desk.Recorder->DealNumber = number;
  auto hands = tCustomRandomizer().DealByNumber(number);
  east = hands[0];
  south = hands[1];
  west = hands[2];
  ident = std::to_string(number);
}
