// zenprobe play N COUNT [STYLE] [seats=A,B,C] [moves] [rules=default] [series=K]: deals N, N+5,
// N+10, ... played out by the default players, or with seats by the roster players A, B, C (roster
// indices) at E, S, W; STYLE is leningrad, sochi (the default), rostov or gusarik (the two-player
// form, Sochi rules). Every one of the COUNT numbers must be a deal number. With seats each deal
// line ends with each seat's result of that deal in whists, and the answers the referee refused are
// counted; moves adds each deal's discard and its cards in the order played. rules=default plays
// under the family's default conventions, series=K a new game every K deals.
//
// zenprobe why N [COUNT] [STYLE] [seats=A,B,C] [moves] [rules=default] [series=K]: the same game
// (COUNT 1 unless given), each deal line followed by one line per decision of a seated roster
// player, in the order made: "  > SEAT KIND ANSWER | weighed | …", with what the decision weighed.
#include "probe.h"
#include "probe_game.h"

namespace {

int PlayOrWhy(const tProbeArgs& args, bool why) {
  const char* usage = why ? "usage: zenprobe why N [COUNT] [STYLE] [seats=A,B,C] [moves]"
                          : "usage: zenprobe play N COUNT [STYLE] [seats=A,B,C] [moves]";
  std::int64_t number = 0;
  const bool countGiven = args.size() >= 2 && (!why || ParseProbeNumber(args[1], number));
  if (args.empty() || (!why && !countGiven)) return ProbeFail(usage);
  tProbeGame game;
  game.Why = why;
  std::string error;
  if (!ReadProbeDeals(args[0], countGiven ? args[1] : "1", game, error)) return ProbeFail(error);
  const std::size_t options = countGiven ? 2 : 1;
  for (std::size_t i = options; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg.starts_with("seats=")) {
      if (!ReadProbeSeats(arg, game, error)) return ProbeFail(error);
    } else if (const tGameOption option = ReadProbeGameOption(arg, game, error);
               option != tGameOption::None) {
      if (option == tGameOption::Bad) return ProbeFail(error);
    } else if (arg == "moves") {
      game.Moves = true;
    } else if (i == options && arg.find('=') == std::string::npos) {
      game.Style = arg;
    } else {
      return ProbeFail(usage);
    }
  }
  game.CountRefused = game.Seats.has_value();
  return PrintProbeGame(game);
}

int Play(const tProbeArgs& args) {
  return PlayOrWhy(args, false);
}

int Why(const tProbeArgs& args) {
  return PlayOrWhy(args, true);
}

const tProbeCommand play("play", "N COUNT [STYLE] [seats=A,B,C] [moves] [rules=default] [series=K]", Play);
const tProbeCommand why("why", "N [COUNT] [STYLE] [seats=A,B,C] [moves] [rules=default] [series=K]", Why);

}  // namespace
