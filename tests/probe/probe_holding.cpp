// zenprobe holding GROUP RANKS: the row of one suit's holding in a group of the hand evaluation
// tables and its three HoldingValues (rows past the value table print 0.00).
// zenprobe trumpclass CLASS: the class's trick outcomes for 0..4 cards of the suit known out.
#include <algorithm>
#include <array>
#include <charconv>
#include <iostream>
#include <string>
#include <string_view>

#include "players/OruTables.h"
#include "probe.h"

namespace {

// Serves both as the command's help and as the end of Holding's own usage message.
constexpr const char* HoldingUsage =
    "allpass|gusarik|misere|whist1|whist2|whist3|pasplay1|pasplay2|stoppers|trump|notrump|ruff1..ruff4 "
    "RANKS (a comma list of 7,8,9,10,J,Q,K,A)";

// Keep in step with tHoldingGroup: a surplus row does not compile, but a missing one leaves an
// entry with an empty name.
constexpr std::array<std::pair<std::string_view, tHoldingGroup>, HoldingGroupCount> GroupNames = {{
    {"allpass", hgAllPass},
    {"gusarik", hgGusarikAllPass},
    {"misere", hgMisere},
    {"whist1", hgWhistSide},
    {"whist2", hgWhistTrump},
    {"whist3", hgWhistNoTrump},
    {"pasplay1", hgPasPlay},
    {"pasplay2", hgPasPlayWidowSuit},
    {"stoppers", hgStoppers},
    {"trump", hgTrumpClass},
    {"notrump", hgNoTrumpClass},
    {"ruff1", hgRuffCount},
    {"ruff2", hgRuffFirst},
    {"ruff3", hgRuffSecond},
    {"ruff4", hgRuffThird},
}};

// to_chars ignores the locale, so the decimal separator is a point everywhere. It writes no
// terminating zero, hence the string is built from the two ends.
std::string Decimals(float value, int decimals) {
  char buffer[32];
  const auto end =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals).ptr;
  return std::string(buffer, end);
}

int Holding(const tProbeArgs& args) {
  if (args.size() != 2) return ProbeFail(std::string("usage: zenprobe holding ") + HoldingUsage);
  const auto group =
      std::find_if(GroupNames.begin(), GroupNames.end(), [&](auto& g) { return g.first == args[0]; });
  if (group == GroupNames.end()) return ProbeFail("unknown group: " + args[0]);
  static constexpr std::string_view ranks[] = {"7", "8", "9", "10", "J", "Q", "K", "A"};
  std::uint8_t suit = 0;
  std::string_view rest = args[1];
  // Each pass takes the name before the next comma, or the whole rest when there is none. "7,J"
  // sets bits 0 and 4, giving 17. An empty argument or a trailing comma yields an empty name,
  // which is refused as unknown.
  while (true) {
    const std::size_t comma = rest.find(',');
    const std::string_view name = rest.substr(0, comma);
    const auto rank = std::find(std::begin(ranks), std::end(ranks), name) - std::begin(ranks);
    // find returns the end of the eight ranks for an unknown name, so the index is 8. This must
    // come before the shifts, which expect 0 to 7.
    if (rank == 8) return ProbeFail("unknown rank: " + std::string(name));
    if (suit >> rank & 1) return ProbeFail("rank given twice: " + std::string(name));
    suit |= std::uint8_t(1 << rank);
    if (comma == std::string_view::npos) break;
    rest = rest.substr(comma + 1);
  }
  const int row = SuitHoldingRow(group->second, suit);
  std::cout << row;
  // The row is compared with the table's size before it is used as an index.
  for (int c = 0; c < 3; ++c)
    std::cout << " " << Decimals(row < HoldingValueRowCount ? HoldingValues[c][row] : 0.0f, 2);
  std::cout << "\n";
  return 0;
}

int TrumpClass(const tProbeArgs& args) {
  // Stays -1 as the mark of a bad argument: a wrong number of arguments, or text that from_chars
  // cannot convert. A number with something after it, such as "3x", is set back to -1.
  int c = -1;
  if (args.size() == 1) {
    const std::string& text = args[0];
    if (std::from_chars(text.data(), text.data() + text.size(), c).ptr != text.data() + text.size()) c = -1;
  }
  if (c < 0 || c >= TrumpClassCount)
    return ProbeFail("usage: zenprobe trumpclass CLASS (0.." + std::to_string(TrumpClassCount - 1) + ")");
  for (int k = 0; k < 5; ++k) {
    std::cout << k << ":";
    const char* separator = " ";
    for (int o = 0; o < 3; ++o) {
      const tTrickOutcome outcome = TrumpTrickTable[k][o][c];
      // The first outcome without a positive probability ends the list, so a line shows three
      // outcomes at most.
      if (outcome.Probability <= 0) break;
      std::cout << separator << int(outcome.Tricks) << " " << Decimals(outcome.Probability, 3);
      separator = " / ";
    }
    std::cout << "\n";
  }
  return 0;
}

const tProbeCommand holding("holding", HoldingUsage, Holding);
const tProbeCommand trumpClass("trumpclass", "CLASS", TrumpClass);

}  // namespace
