// zenprobe play N COUNT [STYLE]: deals N, N+5, N+10, ... played out by the default players; STYLE is
// leningrad, sochi (the default), rostov or gusarik (the two-player form, Sochi rules). Every one of
// the COUNT numbers must be a deal number.
#include <chrono>
#include <iostream>

#include "probe.h"
#include "probe_game.h"

namespace {

int Play(const tProbeArgs& args) {
  if (args.size() < 2 || args.size() > 3) return ProbeFail("usage: zenprobe play N COUNT [STYLE]");
  tProbeGame game;
  std::string lines, error;
  if (!ReadProbeDeals(args[0], args[1], game, error)) return ProbeFail(error);
  if (args.size() == 3) game.Style = args[2];
  auto started = std::chrono::steady_clock::now();
  if (!PlayProbeGame(game, lines, error)) return ProbeFail(error);
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
  std::cout << lines << ms.count() << "\n";
  return 0;
}

const tProbeCommand command("play", "N COUNT [STYLE]", Play);

}  // namespace
