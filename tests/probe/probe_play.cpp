// zenprobe play N COUNT [STYLE] [seats=A,B,C] [moves] [rules=default] [series=K]: deals N, N+5,
// N+10, ... played out by the default players, or with seats by the roster players A, B, C (roster
// indices) at E, S, W; STYLE is leningrad, sochi (the default), rostov or gusarik (the two-player
// form, Sochi rules). Every one of the COUNT numbers must be a deal number. With seats each deal
// line ends with each seat's result of that deal in whists, and the answers the referee refused are
// counted; moves adds each deal's discard and its cards in the order played. rules=default plays
// under the family's default conventions, series=K a new game every K deals.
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
      if (!ReadProbeSeats(arg, game, error)) return ProbeFail(error);
    } else if (const tGameOption option = ReadProbeGameOption(arg, game, error);
               option != tGameOption::None) {
      if (option == tGameOption::Bad) return ProbeFail(error);
    } else if (arg == "moves") {
      game.Moves = true;
    } else if (i == 2 && arg.find('=') == std::string::npos) {
      game.Style = arg;
    } else {
      return ProbeFail(usage);
    }
  }
  game.CountRefused = game.Seats.has_value();
  return PrintProbeGame(game);
}

const tProbeCommand command("play", "N COUNT [STYLE] [seats=A,B,C] [moves] [rules=default] [series=K]", Play);

}  // namespace
