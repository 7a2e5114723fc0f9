#pragma once
// The game's vocabulary: cards, card sets, tricks, bids, contracts and whisting answers as single
// bytes and 32-bit masks, the pure operations on them, and the display texts of game terms.
#include <array>
#include <cstdint>
#include <string>

// A card: suit*8 + rank. Suits 0 spades, 1 clubs, 2 diamonds, 3 hearts; ranks 0..7 = 7, 8, 9, 10,
// J, Q, K, A. NoCard stands for "no card".
using iCard = std::uint8_t;
constexpr iCard NoCard = 255;

// Bit k is card k: byte k of the mask holds suit k, bit r of that byte rank r.
using tCardSet = std::uint32_t;

// One trick: byte 0 a card turned up from the widow for this trick (all-pass) or NoCard; bytes 1..3
// the cards in order of play from the leader, NoCard where not yet played.
using tPackedTrick = std::uint32_t;

// Bids, contracts and whisting answers: level*16 + denomination (levels 1..5 = 6..10 tricks;
// denominations 1..4 the suits, 5 no trump), +8 without the widow; and the fixed codes below.
using tBidCode = std::uint8_t;
constexpr tBidCode bcPass = 16;  // all-pass ("Распас") when it stands as the contract
constexpr tBidCode bcMisere = 64;
constexpr tBidCode bcMisereBlind = 72;  // misère without the widow
constexpr tBidCode bcWithout3 = 96;     // "Без 3"
constexpr tBidCode bcReturn = 5;        // "Вернуть": the widow goes back to the discard
constexpr tBidCode bcNoWidow = 8;       // the "without the widow" mark

using tWhistAnswer = std::uint8_t;
constexpr tWhistAnswer waNo = 0, waHalf = 1, waWhist = 2, waOpen = 3, waBlind = 4, waPass = 16;

constexpr int NoTrump = 4;  // the trump argument of a game without trumps

enum tTermKind : std::uint8_t {
  tmCard,
  tmBid,
  tmContract,
  tmStage,
  tmSuit,
  tmRank,
  tmColumn,
  tmCardLong,
  tmBidLong,
  tmContractLong,
  tmSuitLong,
  tmSeat,
  tmStyle,
};

extern const std::array<tCardSet, 4> SuitMask;  // entry k: 0xFF << 8k
extern const std::array<std::uint8_t, 256> BitCountTable;

constexpr int CardSuit(iCard card) {
  return card >> 3;
}
constexpr int CardRank(iCard card) {
  return card & 7;
}
constexpr iCard MakeCard(int suit, int rank) {
  return static_cast<iCard>(suit * 8 + rank);
}

int CardCount(tCardSet set);
int SuitLength(tCardSet set, int suit);
bool HoldsCard(tCardSet set, int suit, int rank);
iCard NthHighestCard(tCardSet set, int n);
iCard NthLowestCard(tCardSet set, int n);
iCard HighestCard(tCardSet set);
iCard LowestCard(tCardSet set);
iCard HighestInSuit(tCardSet set, int suit);

bool CardBeats(iCard winner, iCard card, int trump);
iCard TrickWinner(tPackedTrick trick, int trump);
int TricksNeeded(tBidCode contract);
int ContractTrump(tBidCode contract);
tBidCode MakeContract(int suit, int tricks);

std::string TermText(tTermKind kind, int value);
std::string ContractResultText(int place, tBidCode contract, int tricks);

// The card's name "s7" … "hA" and back (NoCard for a text that names no card).
std::string CardName(iCard card);
iCard CardByName(std::string_view name);

// The top-left corner at which a picture of the given size is centred in a rectangle.
struct tPoint {
  int X, Y;
};
tPoint SuitCenteredOrigin(int left, int top, int right, int bottom, int width, int height);
