// zenprobe play N COUNT [STYLE]: deals N, N+5, N+10, ... played out by the default players; STYLE is
// leningrad, sochi (the default), rostov or gusarik (the two-player form, Sochi rules).
#include <chrono>
#include <iostream>

#include "probe.h"
#include "probe_game.h"

namespace {

int Play(const tProbeArgs& args) {
  if (args.size() < 2 || args.size() > 3) return ProbeFail("usage: zenprobe play N COUNT [STYLE]");
  tProbeGame game;
  game.First = std::stoll(args[0], nullptr, 0);
  game.Count = std::stoi(args[1]);
  if (args.size() == 3) game.Style = args[2];
  auto started = std::chrono::steady_clock::now();
  std::string lines, error;
  if (!PlayProbeGame(game, lines, error)) return ProbeFail(error);
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
  std::cout << lines << ms.count() << "\n";
  return 0;
}

const tProbeCommand command("play", "N COUNT [STYLE]", Play);

}  // namespace
