// zenprobe roster: one line per roster entry, in roster order: index, name, level, options (a comma
// list of the members, "-" when empty) and the ratings of statistics classes 0 and 1 as whole
// numbers.
#include <cmath>
#include <iostream>
#include <string>

#include "players/OruRoot.h"
#include "probe.h"

namespace {

std::string OptionList(tOptionSet options) {
  std::string text;
  for (int member = 0; member < 8; ++member)
    if (options >> member & 1) text += (text.empty() ? "" : ",") + std::to_string(member);
  return text.empty() ? "-" : text;
}

int Roster(const tProbeArgs& args) {
  if (!args.empty()) return ProbeFail("usage: zenprobe roster");
  tCardDesk desk(nullptr, [](tCardDesk& d, iCard code) { return std::make_unique<tCard>(d, code); });
  const auto& entries = PlayerList().Entries();
  for (std::size_t entry = 0; entry < entries.size(); ++entry) {
    std::unique_ptr<tPlayer> player = PlayerList().CreatePlayer(static_cast<int>(entry), desk, false);
    auto* computer = dynamic_cast<tOruRootPlayer*>(player.get());
    std::cout << entry << " " << entries[entry].Name << " " << player->Level() << " "
              << OptionList(computer ? computer->Options() : 0) << " " << std::lround(player->Rating(0))
              << " " << std::lround(player->Rating(1)) << "\n";
  }
  return 0;
}

const tProbeCommand command("roster", "", Roster);

}  // namespace
