// zenprobe deal N...        the three hands and the widow of each deal number
// zenprobe newdeal SEED KIND COUNT   deal numbers drawn by a dealer seeded with SEED
#include <iostream>

#include "engine/mGlobal.h"
#include "probe.h"

namespace {

// Walks the 32 card codes upwards, so cards come out in code order whatever the hand; a blank goes
// only between names, and an empty hand gives an empty text.
std::string HandText(tCardSet hand) {
  std::string text;
  for (int card = 0; card < 32; ++card)
    if (hand & CardBit(static_cast<iCard>(card)))
      text += (text.empty() ? "" : " ") + CardName(static_cast<iCard>(card));
  return text;
}

int Deal(const tProbeArgs& args) {
  if (args.empty()) return ProbeFail("usage: zenprobe deal N...");
  // Deals are printed as they are read, so those before a bad number are already on the output
  // when the command fails.
  for (const std::string& arg : args) {
    std::int64_t number = 0;
    if (!ParseProbeNumber(arg, number)) return ProbeFail("bad deal number: " + arg);
    // Through 32 unsigned bits, so -1 and 0xFFFFFFFF name the same deal.
    auto deal = static_cast<tDealNumber>(static_cast<std::uint32_t>(number));
    tCustomRandomizer randomizer;
    auto hands = randomizer.DealByNumber(deal);
    // The widow is what none of the three hands holds.
    tCardSet widow = AllCards & ~(hands[0] | hands[1] | hands[2]);
    std::cout << deal << ": " << HandText(hands[0]) << " | " << HandText(hands[1]) << " | "
              << HandText(hands[2]) << " | " << HandText(widow) << "\n";
  }
  return 0;
}

int NewDeal(const tProbeArgs& args) {
  std::int64_t seed = 0, kind = 0, count = 0;
  // The count of arguments is tested first, which makes the indexing valid. A COUNT of 0 is
  // accepted and prints nothing.
  if (args.size() != 3 || !ParseProbeNumber(args[0], seed) || !ParseProbeNumber(args[1], kind) ||
      !ParseProbeNumber(args[2], count) || count < 0)
    return ProbeFail("usage: zenprobe newdeal SEED KIND COUNT");
  tRandomDealer dealer(static_cast<std::uint32_t>(seed));
  dealer.DealSeed = static_cast<std::uint32_t>(seed);
  // The draws come from one dealer, seeded once before the loop.
  for (std::int64_t i = 0; i < count; ++i) std::cout << dealer.NewDealNumber(static_cast<int>(kind)) << "\n";
  return 0;
}

const tProbeCommand deal("deal", "N...", Deal);
const tProbeCommand newDeal("newdeal", "SEED KIND COUNT", NewDeal);

}  // namespace
