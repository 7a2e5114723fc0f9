// zenprobe play N COUNT [STYLE]: deals N, N+5, N+10, ... played out by the default players; STYLE is
// leningrad, sochi (the default), rostov or gusarik (the two-player form, Sochi rules). Every one of
// the COUNT numbers must be a deal number.
#include "probe.h"
#include "probe_game.h"

namespace {

int Play(const tProbeArgs& args) {
  if (args.size() < 2 || args.size() > 3) return ProbeFail("usage: zenprobe play N COUNT [STYLE]");
  tProbeGame game;
  if (std::string error; !ReadProbeDeals(args[0], args[1], game, error)) return ProbeFail(error);
  if (args.size() == 3) game.Style = args[2];
  return PrintProbeGame(game);
}

const tProbeCommand command("play", "N COUNT [STYLE]", Play);

}  // namespace
