#include "engine/mGlobal.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "engine/mSystem.h"
#include "platform/pClock.h"

namespace {

// Term texts as stored; the "?" entries are the fallbacks of out-of-range indexes.
constexpr std::array<std::string_view, 8> ShortSuits = {"#s", "#c", "#d", "#h", "БК", "?", "?", "?"};
constexpr std::array<std::string_view, 8> LongSuits = {" пик", " треф", " бубен", " червей",
                                                       " БК",  "?",     "?",      "?"};
constexpr std::array<std::string_view, 8> Ranks = {"7", "8", "9", "10", "J", "Q", "K", "A"};
constexpr std::array<std::string_view, 8> Levels = {"?", "6", "7", "8", "9", "10", "?", "?"};
constexpr std::array<std::string_view, 8> Stages = {"Сдача", "Торговля", "Снос",        "Контракт",
                                                    "Вист",  "Розыгрыш", "Конец сдачи", "Конец игры"};
constexpr std::array<std::string_view, 6> Columns = {"Пуля", "Гора", "Висты", "Всего", "Итого", "за прикуп"};
constexpr std::array<std::string_view, 6> Seats = {"N", "E", "S", "W", "Desk", "Tricks"};
constexpr std::array<std::string_view, 3> Styles = {"Ленинград", "Сочи", "Ростов"};
constexpr std::array<std::string_view, 6> FixedAnswers = {"Нет",       "Пол виста", "Вист",
                                                          "В светлую", "Втемную",   "Вернуть"};
constexpr std::string_view NoWidowSuffix = "б/п";

// Callers pass only indexes in range; anything else shows as "?" rather than reading past a table.
template <std::size_t N>
std::string_view Entry(const std::array<std::string_view, N>& table, int index) {
  return unsigned(index) < N ? table[index] : "?";
}

// Each part through the dictionary, or as stored when native.
std::string BidText(tTermKind kind, int value, bool native) {
  const auto term = [native](std::string_view text) {
    return native ? std::string(text) : TranslateText(text);
  };
  const bool asContract = kind == tmContract || kind == tmContractLong;
  const bool longNames = kind == tmBidLong || kind == tmContractLong;
  const bool noWidow = value & bcNoWidow;
  switch (const int code = value & 0x77) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
      return term(FixedAnswers[code]);
    case bcPass:
      return term(asContract ? "Распас" : "Пас");
    case bcMisere:
      return term(noWidow ? "Мизер б/п" : "Мизер");
    case bcWithout3:
      return term("Без 3");
  }
  std::string text = term(Levels[(value >> 4) & 7]);
  text += term((longNames ? LongSuits : ShortSuits)[(value - 1) & 7]);
  if (noWidow) text += term(NoWidowSuffix);
  return term(text);
}

// The words of a contract that a language changes, longest first where one begins another.
constexpr std::array<std::string_view, 7> ContractWords = {"Мизер б/п", "Мизер", "Распас", "Пас",
                                                           "Без 3",     "БК",    "б/п"};

constexpr int MaxRandomizeRepeats = 3;
// Far above what valid counts ever need: a free hand turns up within a few draws of Random(3).
constexpr int MaxDealDraws = 1 << 16;

[[noreturn]] void RaiseDealImpossible(const tDealCounts& counts) {
  RaiseMessage({"Deal cannot be completed: counts %, %, %, %", counts[0], counts[1], counts[2], counts[3]});
}

// Counts of 0..32 that add up to at most 32 leave some hand open while free cards are dealt, and
// enough free cards for the widow; any other counts would make the dealing loops run for ever.
void CheckDealCounts(const tDealCounts& counts) {
  int total = 0;
  for (int count : counts) {
    if (count < 0 || count > 32) RaiseDealImpossible(counts);
    total += count;
  }
  if (total > 32) RaiseDealImpossible(counts);
}

// The bias test between the hands x and y for a card of the suit: fewer cards of the suit, or,
// when neither holds one, more cards in all.
bool Better(tCardSet x, tCardSet y, tCardSet suit) {
  const int xLength = CardCount(x & suit), yLength = CardCount(y & suit);
  if (xLength || yLength) return xLength < yLength;
  return CardCount(x) > CardCount(y);
}

}  // namespace

// Term texts

std::string TermText(tTermKind kind, int value) {
  if (value < 0) return {};
  switch (kind) {
    case tmCard:
      return TranslateText(TermText(tmSuit, value >> 3) + TermText(tmRank, value & 7));
    case tmCardLong:
      return TranslateText(TermText(tmRank, value & 7) + TermText(tmSuitLong, value >> 3));
    case tmSuit:
      return TranslateText(ShortSuits[value < 4 ? value : 4]);
    case tmSuitLong:
      return TranslateText(LongSuits[value < 4 ? value : 4]);
    case tmRank:
      return TranslateText(Entry(Ranks, value));
    case tmStage:
      return TranslateText(Entry(Stages, value));
    case tmColumn:
      return TranslateText(Entry(Columns, value));
    case tmSeat:
      return TranslateText(Entry(Seats, value));
    case tmStyle:
      return TranslateText(Entry(Styles, value));
    case tmBid:
    case tmContract:
    case tmBidLong:
    case tmContractLong:
      return BidText(kind, value, false);
  }
  return {};
}

std::string ContractResultText(int place, tBidCode contract, int tricks, bool native) {
  const auto contractText = [native](tBidCode code) {
    return native ? BidText(tmContract, code, true) : TermText(tmContract, code);
  };
  std::string text =
      contract == bcPass
          ? contractText(bcPass)
          : (native ? std::string(Entry(Seats, place)) : TermText(tmSeat, place)) + contractText(contract);
  if (tricks > 0) {
    const bool misere = IsMisere(contract);
    const int difference = misere ? tricks : tricks - TricksNeeded(contract);
    if (difference < 0)
      text += "-" + std::to_string(-difference);
    else if (difference > 0)
      text += "+" + std::to_string(difference);
  }
  return text;
}

std::string RuleFamilyText(int gameStyle, bool gusarik) {
  const std::string style = TermText(tmStyle, gameStyle);
  return gusarik ? FormatMessageText({"% ,гусарик", style}) : style + " ";
}

std::string TranslateContractWords(std::string_view text) {
  std::string translated;
  for (std::size_t at = 0; at < text.size();) {
    const auto word = std::find_if(ContractWords.begin(), ContractWords.end(),
                                   [&](std::string_view w) { return text.substr(at).starts_with(w); });
    if (word == ContractWords.end()) {
      translated += text[at++];
      continue;
    }
    translated += TranslateText(*word);
    at += word->size();
  }
  return translated;
}

std::string CardName(iCard card) {
  if (card >= 32) return {};
  std::string name(1, "scdh"[CardSuit(card)]);
  name += Ranks[CardRank(card)];
  return name;
}

iCard CardByName(std::string_view name) {
  constexpr std::string_view suits = "scdh";
  if (name.size() < 2) return NoCard;
  const auto lower = [](char ch) { return ch >= 'A' && ch <= 'Z' ? char(ch - 'A' + 'a') : ch; };
  const std::size_t suit = suits.find(lower(name[0]));
  if (suit == std::string_view::npos) return NoCard;
  const std::string_view rank = name.substr(1);
  for (int r = 0; r < 8; ++r) {
    const std::string_view text = Ranks[r];
    if (rank.size() == text.size() && lower(rank[0]) == lower(text[0]) && rank.substr(1) == text.substr(1))
      return MakeCard(int(suit), r);
  }
  return NoCard;
}

tPoint SuitCenteredOrigin(int left, int top, int right, int bottom, int width, int height) {
  return {(left + right - width) / 2, (top + bottom - height) / 2};
}

// Random generators

std::uint32_t tCustomRandomizer::FreshTickSeed(std::uint32_t previous) {
  std::uint32_t ticks = Clock().TickCount();
  // A stuck clock must not hang the deal: after a few beeps take the tick that would come next.
  for (int repeat = 0; ticks == previous && repeat < MaxRandomizeRepeats; ++repeat) {
    SignalBeep();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ticks = Clock().TickCount();
  }
  return ticks != previous ? ticks : ticks + 1;
}

void tCustomRandomizer::Randomize() {
  Seed = FreshTickSeed(Seed);
}

tCustomRandomizer tCustomRandomizer::CreateRandomized() {
  tCustomRandomizer randomizer;
  randomizer.Randomize();
  return randomizer;
}

tRandomizer tRandomizer::CreateRandomized() {
  tRandomizer randomizer;
  randomizer.Randomize();
  return randomizer;
}

tRandomDealer tRandomDealer::CreateRandomized() {
  tRandomDealer dealer;
  dealer.Randomize();
  return dealer;
}

void tRandomDealer::Randomize() {
  tCustomRandomizer::Randomize();
  DealSeed = Seed;
}

void tCustomRandomizer::GenerateDeal(tDealNumber number, tDealHands& hands, const tDealCounts& counts) {
  CheckDealCounts(counts);
  const float threshold = DealKindThresholds[DealKind(number)];
  const bool towardsLongest = threshold >= 0;
  const double bias = std::fabs(threshold);  // widened exactly: the float's own value decides
  Seed = std::uint32_t(number);

  // Presets first: a card claimed twice stays with the lower hand, a surplus goes at random.
  tCardSet free = AllCards;
  for (int i = 0; i < 4; ++i) {
    hands[i] &= free;
    while (CardCount(hands[i]) > counts[i]) hands[i] &= ~CardBit(RandomCardOf(hands[i]));
    free &= ~hands[i];
  }

  const int widowFree = (32 - CardCount(hands[3])) - counts[0] - counts[1] - counts[2];
  while (CardCount(free) > widowFree) {
    const iCard card = RandomCardOf(free);
    const tCardSet suit = SuitMask[CardSuit(card)];
    int candidate = 1;
    if (towardsLongest) {
      if (Better(hands[candidate], hands[2], suit)) candidate = 2;
      if (Better(hands[candidate], hands[0], suit)) candidate = 0;
    } else {
      if (Better(hands[2], hands[candidate], suit)) candidate = 2;
      if (Better(hands[0], hands[candidate], suit)) candidate = 0;
    }
    // No RandomFloat is drawn for a full candidate.
    if (CardCount(hands[candidate]) >= counts[candidate] || RandomFloat() > bias) {
      int draws = 0;
      do {
        if (++draws > MaxDealDraws) RaiseDealImpossible(counts);
        candidate = int(Random(3));
      } while (CardCount(hands[candidate]) >= counts[candidate]);
    }
    hands[candidate] |= CardBit(card);
    free &= ~CardBit(card);
  }

  // The widow draws from what is left without taking it out, so a card already taken comes again.
  for (int draws = 0; CardCount(hands[3]) < counts[3];) {
    if (++draws > MaxDealDraws) RaiseDealImpossible(counts);
    hands[3] |= CardBit(RandomCardOf(free));
  }
}

std::array<tCardSet, 3> tCustomRandomizer::DealByNumber(tDealNumber number) {
  tDealHands hands{};
  GenerateDeal(number, hands, StandardDealCounts);
  // The sharper kinds keep the shape in one hand and deal the other two as kind 1 (sRandom).
  if (const int kind = DealKind(number); kind > 1) {
    const int kept = 2 - int(Random(3));
    const tCardSet shaped = hands[kept];
    hands = {};
    hands[kept] = shaped;
    GenerateDeal(tDealNumber(std::uint32_t(number) - std::uint32_t(kind) + 1), hands, StandardDealCounts);
  }
  return {hands[0], hands[1], hands[2]};
}

tDealNumber tRandomDealer::NewDealNumber(int kind) {
  if (kind == DealKindMixed)
    kind = int(Random(DealKindCount));
  else if (kind < 0 || kind >= DealKindCount)
    RaiseMessage({"Invalid deal kind %", kind});
  Seed = DealSeed;
  const std::uint32_t r = Random(MaxDealRandom);
  DealSeed = Seed;
  return tDealNumber(r * DealKindCount + std::uint32_t(kind));
}

tDealHands tRandomDealer::DealWithPreset(int kind, std::span<const tCardSet> presets,
                                         std::span<const int> counts) {
  if (presets.size() != 4 || counts.size() != 4) RaiseMessage({"Invalid Generate Call"});
  tDealHands hands;
  tDealCounts dealCounts;
  for (int i = 0; i < 4; ++i) {
    hands[i] = presets[i];
    dealCounts[i] = counts[i];
  }
  CheckDealCounts(dealCounts);  // before the number is drawn, so a refused call changes nothing
  GenerateDeal(NewDealNumber(kind), hands, dealCounts);
  return hands;
}
