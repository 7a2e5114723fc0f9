#pragma once
// Bid codes by their parts, as the computer players' bidding builds and reads them: level * 16 +
// denomination (see tBidCode). Of the card model's kind, beside MakeContract and ContractTrump.
#include "engine/mGlobal.h"

constexpr int NoTrumpDenomination = 5;  // denominations 1..4 are the suits 0..3
constexpr int MaxBidLevel = 5;          // ten tricks

// The auction level 1..5 of a bid (its tricks less five), 4 for a misère, 6 for "Без 3".
constexpr int BidLevel(tBidCode code) {
  return code >> 4;
}
// 1..4 a suit, 5 no trump; 0 for pass, misère and "Без 3".
constexpr int BidDenomination(tBidCode code) {
  return code & 7;
}
// The bid of an auction level 1..5 and a denomination 1..5.
constexpr tBidCode BidOf(int level, int denomination) {
  return tBidCode(level * 16 + denomination);
}
// The lowest bid of 6..10 tricks.
constexpr tBidCode SpadeBid(int tricks) {
  return MakeContract(0, tricks);
}
