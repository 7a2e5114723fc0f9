// zenprobe play N COUNT [STYLE] [seats=A,B,C] [moves]: deals N, N+5, N+10, ... played out by the
// default players, or with seats by the roster players A, B, C at E, S, W; STYLE is leningrad,
// sochi (the default), rostov or gusarik (the two-player form, Sochi rules). Every one of the COUNT
// numbers must be a deal number. With seats each deal line ends with each seat's result of that
// deal in whists, and the answers the referee refused are counted; moves adds each deal's discard
// and its cards in the order played.
#include <chrono>
#include <iostream>

#include "probe.h"
#include "probe_game.h"

namespace {

int Play(const tProbeArgs& args) {
  constexpr const char* usage = "usage: zenprobe play N COUNT [STYLE] [seats=A,B,C] [moves]";
  if (args.size() < 2) return ProbeFail(usage);
  tProbeGame game;
  std::string error;
  if (!ReadProbeDeals(args[0], args[1], game, error)) return ProbeFail(error);
  for (std::size_t i = 2; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg.starts_with("seats=")) {
      if (!ReadProbeSeats(arg.substr(6), game, error)) return ProbeFail(error);
    } else if (arg == "moves") {
      game.Moves = true;
    } else if (i == 2 && arg.find('=') == std::string::npos) {
      game.Style = arg;
    } else {
      return ProbeFail(usage);
    }
  }
  auto started = std::chrono::steady_clock::now();
  tProbePlayed played;
  if (!PlayProbeGame(game, played, error)) return ProbeFail(error);
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
  std::cout << played.Lines;
  if (game.Seats) std::cout << "refused: " << played.Refused << "\n";
  std::cout << ms.count() << "\n";
  return 0;
}

const tProbeCommand command("play", "N COUNT [STYLE] [seats=A,B,C] [moves]", Play);

}  // namespace
