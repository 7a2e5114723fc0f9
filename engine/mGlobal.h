#pragma once
// The game's vocabulary: cards, card sets, tricks, bids, contracts and whisting answers as single
// bytes and 32-bit masks, the pure operations on them, and the display texts of game terms.
// Also the program's own random generator, deal numbers and the shaped deal generator.
#include <array>
#include <bit>
#include <cassert>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// A card: suit*8 + rank. Suits 0 spades, 1 clubs, 2 diamonds, 3 hearts; ranks 0..7 = 7, 8, 9, 10,
// J, Q, K, A. NoCard stands for "no card".
using iCard = std::uint8_t;
constexpr iCard NoCard = 255;
constexpr int RankQueen = 5, RankKing = 6, RankAce = 7;

// Bit k is card k: byte k of the mask holds suit k, bit r of that byte rank r.
using tCardSet = std::uint32_t;
constexpr tCardSet AllCards = 0xFFFFFFFF;

// One trick: byte 0 a card turned up from the widow for this trick (all-pass) or NoCard; bytes 1..3
// the cards in order of play from the leader, NoCard where not yet played.
using tPackedTrick = std::uint32_t;

// Bids, contracts and whisting answers: level*16 + denomination (levels 1..5 = 6..10 tricks;
// denominations 1..4 the suits, 5 no trump), +8 without the widow; and the fixed codes below.
using tBidCode = std::uint8_t;
// A code's levels 1..5 are contracts of 6..10 tricks (LevelTricks); a suit's denomination is the suit + 1.
constexpr int LowestLevel = 1, HighestLevel = 5;
constexpr int NoTrumpDenomination = 5;
constexpr tBidCode bcPass = 16;  // all-pass ("Распас") when it stands as the contract
constexpr tBidCode bcMisere = 64;
constexpr tBidCode bcMisereBlind = 72;  // misère without the widow
constexpr tBidCode bcWithout3 = 96;     // "Без 3"
constexpr tBidCode bcReturn = 5;        // "Вернуть": the widow goes back to the discard
constexpr tBidCode bcNoWidow = 8;       // the "without the widow" mark
constexpr tBidCode bcSixSpades = 0x11;  // the lowest bid

using tWhistAnswer = std::uint8_t;
constexpr tWhistAnswer waNo = 0, waHalf = 1, waWhist = 2, waOpen = 3, waBlind = 4, waPass = 16;

// The trump argument of a game without trumps, and its index after the suits 0..3 (its denomination
// is NoTrumpDenomination).
constexpr int NoTrump = 4;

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

inline constexpr std::array<tCardSet, 4> SuitMask = {0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000};

// Entry b: the number of cards in the one-suit holding b.
inline constexpr std::array<std::uint8_t, 256> BitCountTable = [] {
  std::array<std::uint8_t, 256> table{};
  for (int b = 0; b < 256; ++b) table[b] = static_cast<std::uint8_t>(std::popcount(unsigned(b)));
  return table;
}();

constexpr int CardSuit(iCard card) {
  return card >> 3;
}
constexpr int CardRank(iCard card) {
  return card & 7;
}
constexpr iCard MakeCard(int suit, int rank) {
  return static_cast<iCard>(suit * 8 + rank);
}
constexpr tCardSet CardBit(iCard card) {
  assert(card < 32);
  return tCardSet(1) << card;
}

constexpr int CardCount(tCardSet set) {
  return std::popcount(set);
}
constexpr int SuitLength(tCardSet set, int suit) {
  assert(suit >= 0 && suit < 4);
  return std::popcount(set & SuitMask[suit]);
}
constexpr bool HoldsCard(tCardSet set, int suit, int rank) {
  return unsigned(suit) < 4 && unsigned(rank) < 8 && (set >> (suit * 8 + rank) & 1);
}

// The card at index n (0-based) counting down from card 31; NoCard when the set holds n cards or
// fewer (or n is negative).
constexpr iCard NthHighestCard(tCardSet set, int n) {
  if (n < 0) return NoCard;
  for (; set && n > 0; --n) set &= ~(tCardSet(0x80000000) >> std::countl_zero(set));
  return set ? iCard(31 - std::countl_zero(set)) : NoCard;
}
// The same counting up from card 0.
constexpr iCard NthLowestCard(tCardSet set, int n) {
  if (n < 0) return NoCard;
  for (; set && n > 0; --n) set &= set - 1;
  return set ? iCard(std::countr_zero(set)) : NoCard;
}
constexpr iCard HighestCard(tCardSet set) {
  return set ? iCard(31 - std::countl_zero(set)) : NoCard;
}
constexpr iCard LowestCard(tCardSet set) {
  return set ? iCard(std::countr_zero(set)) : NoCard;
}
constexpr iCard HighestInSuit(tCardSet set, int suit) {
  assert(suit >= 0 && suit < 4);
  return HighestCard(set & SuitMask[suit]);
}

// Whether card takes the trick over from winner; trump 0..3, or NoTrump. NoCard as card never wins
// (its suit, 31, is neither a suit nor a trump).
constexpr bool CardBeats(iCard winner, iCard card, int trump) {
  if (winner == NoCard) return true;
  if (CardSuit(card) == CardSuit(winner)) return CardRank(card) > CardRank(winner);
  return CardSuit(card) == trump;
}
// A card turned up from the widow (byte 0) sets the trump suit for its trick but never wins it.
constexpr iCard TrickWinner(tPackedTrick trick, int trump) {
  const iCard widowCard = iCard(trick);
  if (widowCard != NoCard) trump = CardSuit(widowCard);
  iCard winner = iCard(trick >> 8);
  if (CardBeats(winner, iCard(trick >> 16), trump)) winner = iCard(trick >> 16);
  if (CardBeats(winner, iCard(trick >> 24), trump)) winner = iCard(trick >> 24);
  return winner;
}

// A code's level and its denomination; the without-the-widow mark is neither.
constexpr int BidLevel(tBidCode code) {
  return code >> 4;
}
constexpr int BidDenomination(tBidCode code) {
  return code & 7;
}
// The denomination with the without-the-widow mark kept: 1..5, or 9..13 (bcNoWidow + 1..5) without.
constexpr int MarkedDenomination(tBidCode code) {
  return code & 15;
}
constexpr tBidCode MakeBidCode(int level, int denomination) {
  return static_cast<tBidCode>(level * 16 + denomination);
}
// The tricks a level takes, and back.
constexpr int LevelTricks(int level) {
  return level + 5;
}
constexpr int TricksLevel(int tricks) {
  return tricks - 5;
}

// Pass, misère and "Без 3" need none; the without-the-widow mark does not change the count.
constexpr int TricksNeeded(tBidCode contract) {
  return BidDenomination(contract) == 0 ? 0 : LevelTricks(BidLevel(contract));
}
// Suit contracts are levels 1..5 of the four suits, and those of levels 4 and 5 without the widow.
constexpr bool IsSuitContract(tBidCode contract) {
  const int level = BidLevel(contract), denomination = MarkedDenomination(contract);
  if (level < LowestLevel || level > HighestLevel) return false;
  return (denomination >= 1 && denomination <= 4) ||
         (level >= 4 && denomination >= bcNoWidow + 1 && denomination <= bcNoWidow + 4);
}
constexpr int ContractTrump(tBidCode contract) {
  return IsSuitContract(contract) ? BidDenomination(contract) - 1 : NoTrump;
}
// The suit and no-trump contracts played with the widow, levels 6..10.
constexpr bool IsWidowGame(tBidCode contract) {
  const int level = BidLevel(contract), denomination = MarkedDenomination(contract);
  return level >= LowestLevel && level <= HighestLevel && denomination >= 1 &&
         denomination <= NoTrumpDenomination;
}
// Misère with the widow or without it: the one test of a misère, whatever asks.
constexpr bool IsMisere(tBidCode contract) {
  return contract == bcMisere || contract == bcMisereBlind;
}
// Suit 4 gives no trump; fewer than 6 tricks give level 1; 0 tricks the pass code.
constexpr tBidCode MakeContract(int suit, int tricks) {
  if (tricks == 0) return bcPass;
  return MakeBidCode(TricksLevel(tricks) > LowestLevel ? TricksLevel(tricks) : LowestLevel, suit + 1);
}
// The spade bid of 6..10 tricks, the lowest of its level.
constexpr tBidCode SpadeBid(int tricks) {
  return MakeContract(0, tricks);
}

// The display text of a game term, translated; a negative value gives "".
std::string TermText(tTermKind kind, int value);
// Seat letter, contract and the over- or under-tricks ("S7#s+1"), each part translated, or as
// stored when native: what is kept for later reads the same whatever the language.
std::string ContractResultText(int place, tBidCode contract, int tricks, bool native = false);
// The rule family as the protocol and the log name it, "Сочи " or "Сочи ,гусарик" for two players,
// in the interface's language as a whole: a language puts the comma where it belongs.
std::string RuleFamilyText(int gameStyle, bool gusarik);
// The text with each native word of a contract ("Распас", "БК", ...) in the interface's language.
std::string TranslateContractWords(std::string_view text);

// The card's name "s7" … "s10" … "hA" and back (NoCard for a text that names no card; the letters
// may be of either case).
std::string CardName(iCard card);
iCard CardByName(std::string_view name);

// The top-left corner at which a picture of the given size is centred in a rectangle.
struct tPoint {
  int X, Y;
};
tPoint SuitCenteredOrigin(int left, int top, int right, int bottom, int width, int height);

// Random generators and deals

// A deal number: r*5 + kind, r in 0 .. 0x0FFFFFFE, kind 0..4 (iSharpness). The generator's
// arithmetic and order of draws make every stored number reproduce its deal: never change either.
using tDealNumber = std::int32_t;
constexpr int DealKindCount = 5;
constexpr int DealKindMixed = 5;                     // sMixed: NewDealNumber picks one of the five kinds
constexpr std::uint32_t MaxDealRandom = 0x0FFFFFFF;  // r is drawn below it
constexpr tDealNumber MaxDealNumber = tDealNumber((MaxDealRandom - 1) * DealKindCount + DealKindCount - 1);
static_assert(MaxDealNumber == 0x4FFFFFFA);

// A number outside 0..MaxDealNumber is never made; one from damaged data deals as its 32-bit pattern.
constexpr int DealKind(tDealNumber number) {
  return int(std::uint32_t(number) % DealKindCount);
}

// Index = kind. Kept as 32-bit floats, as stored deals were made with them: 0.6f is a little above
// 0.6 and 0.9f a little below 0.9, and a RandomFloat between the two decides a card differently.
// A threshold of 0 or more biases a card towards the hand longest in its suit, a negative one
// towards the shortest; its absolute value is the chance of following the bias.
inline constexpr std::array<float, DealKindCount> DealKindThresholds = {-0.5f, 0.0f, -0.3f, 0.6f, 0.9f};

// Index = iSharpness 0..5; translated when a deal ident is built.
inline constexpr std::array<std::string_view, 6> DealKindNames = {
    "Равномерный расклад ", "Случайный расклад ",    "Умереннный расклад  ",
    "Косой расклад ",       "Перекошенный расклад ", "Смешанный расклад ",
};

// Hands 0, 1, 2 (the players' hands in the caller's order) and 3, the widow.
using tDealHands = std::array<tCardSet, 4>;
using tDealCounts = std::array<int, 4>;
constexpr tDealCounts StandardDealCounts = {10, 10, 10, 2};

class tCustomRandomizer {
 public:
  std::uint32_t Seed = 0;

  explicit tCustomRandomizer(std::uint32_t seed = 0) : Seed(seed) {}
  tCustomRandomizer(const tCustomRandomizer&) = default;
  tCustomRandomizer& operator=(const tCustomRandomizer&) = default;
  virtual ~tCustomRandomizer() = default;
  static tCustomRandomizer CreateRandomized();

  // Seed := the tick count, read again (with a beep) while it equals the previous Seed.
  virtual void Randomize();

  // 0..n-1 from the high half of the 64-bit product; Random(0) is 0.
  std::uint32_t Random(std::uint32_t n) {
    Advance();
    return std::uint32_t((std::uint64_t(n) * Seed) >> 32);
  }
  // Seed * 2^-32, exact in a double.
  double RandomFloat() {
    Advance();
    return Seed * 0x1p-32;
  }
  // NoCard for an empty set, which draws nothing.
  iCard RandomCardOf(tCardSet set) {
    if (!set) return NoCard;
    return NthHighestCard(set, int(Random(std::uint32_t(CardCount(set)))));
  }

  // Completes the hands (presets in, deal out) to the counts from the deal number's stream.
  // Counts must be 0 or more and add up to at most 32, else tMessageError before any draw.
  void GenerateDeal(tDealNumber number, tDealHands& hands, const tDealCounts& counts);
  // Hands 0, 1, 2 of a deal number; the widow is the rest.
  std::array<tCardSet, 3> DealByNumber(tDealNumber number);

 protected:
  void Advance() { Seed = Seed * 0x08088405u + 1; }
  // A tick count other than previous, as Randomize reads it.
  static std::uint32_t FreshTickSeed(std::uint32_t previous);
};

// The desk's generator for play decisions.
class tRandomizer : public tCustomRandomizer {
 public:
  using tCustomRandomizer::tCustomRandomizer;
  static tRandomizer CreateRandomized();
};

// The dealer: deal numbers come from a stream of their own, DealSeed.
class tRandomDealer : public tCustomRandomizer {
 public:
  std::uint32_t DealSeed = 0;

  using tCustomRandomizer::tCustomRandomizer;
  static tRandomDealer CreateRandomized();
  void Randomize() override;

  // A fresh number of kind 0..4, or of a kind drawn from Seed for DealKindMixed; afterwards
  // Seed equals DealSeed. Another kind raises tMessageError.
  tDealNumber NewDealNumber(int kind);
  // A fresh deal of the kind that keeps the preset cards; "Invalid Generate Call" unless there are
  // exactly four presets and four counts.
  tDealHands DealWithPreset(int kind, std::span<const tCardSet> presets, std::span<const int> counts);
};
