// zenprobe deal N...        the three hands and the widow of each deal number
// zenprobe newdeal SEED KIND COUNT   deal numbers drawn by a dealer seeded with SEED
#include <charconv>
#include <iostream>

#include "engine/mGlobal.h"
#include "probe.h"

namespace {

// Decimal, or hexadecimal after "0x"; a 32-bit pattern either way.
bool ParseNumber(const std::string& text, std::int64_t& value) {
  bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
  const char* begin = text.data() + (hex ? 2 : 0);
  const char* end = text.data() + text.size();
  auto [stop, ec] = std::from_chars(begin, end, value, hex ? 16 : 10);
  return ec == std::errc() && stop == end && value >= INT32_MIN && value <= UINT32_MAX;
}

std::string HandText(tCardSet hand) {
  std::string text;
  for (int card = 0; card < 32; ++card)
    if (hand & CardBit(static_cast<iCard>(card)))
      text += (text.empty() ? "" : " ") + CardName(static_cast<iCard>(card));
  return text;
}

int Deal(const tProbeArgs& args) {
  if (args.empty()) return ProbeFail("usage: zenprobe deal N...");
  for (const std::string& arg : args) {
    std::int64_t number = 0;
    if (!ParseNumber(arg, number)) return ProbeFail("bad deal number: " + arg);
    auto deal = static_cast<tDealNumber>(static_cast<std::uint32_t>(number));
    tCustomRandomizer randomizer;
    auto hands = randomizer.DealByNumber(deal);
    tCardSet widow = AllCards & ~(hands[0] | hands[1] | hands[2]);
    std::cout << deal << ": " << HandText(hands[0]) << " | " << HandText(hands[1]) << " | "
              << HandText(hands[2]) << " | " << HandText(widow) << "\n";
  }
  return 0;
}

int NewDeal(const tProbeArgs& args) {
  std::int64_t seed = 0, kind = 0, count = 0;
  if (args.size() != 3 || !ParseNumber(args[0], seed) || !ParseNumber(args[1], kind) ||
      !ParseNumber(args[2], count) || count < 0)
    return ProbeFail("usage: zenprobe newdeal SEED KIND COUNT");
  tRandomDealer dealer(static_cast<std::uint32_t>(seed));
  dealer.DealSeed = static_cast<std::uint32_t>(seed);
  for (std::int64_t i = 0; i < count; ++i) std::cout << dealer.NewDealNumber(static_cast<int>(kind)) << "\n";
  return 0;
}

const tProbeCommand deal("deal", "N...", Deal);
const tProbeCommand newDeal("newdeal", "SEED KIND COUNT", NewDeal);

}  // namespace
