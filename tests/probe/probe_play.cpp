// zenprobe play N COUNT [STYLE]: deals N, N+5, N+10, ... played out by the default players; STYLE is
// leningrad, sochi (the default), rostov or gusarik (the two-player form, Sochi rules).
#include <chrono>
#include <iostream>
#include <sstream>

#include "engine/mDesk.h"
#include "platform/pDispatcher.h"
#include "probe.h"
#include "support/numbered_deal.h"

namespace {

// A desk that deals the given numbers in turn and prints each deal when it ends.
class tProbeDesk : public tCardDesk {
 public:
  tProbeDesk(std::int64_t first, int count)
      : tCardDesk(nullptr, [](tCardDesk& d, iCard code) { return std::make_unique<tCard>(d, code); }),
        Next(first),
        Left(count) {
    // The default players, whatever kinds the roster holds.
    for (int place = piNorth; place <= piWest; ++place) {
      auto player = std::make_unique<tPlayer>(*this);
      player->Interactive = place == piSouth;
      GetPlace(place).SetPlayer(std::move(player));
    }
  }

  bool GetNextDeal(tCardSet& east, tCardSet& south, tCardSet& west, std::string& ident) override {
    if (Left-- <= 0) return false;
    DealNumbered(*this, static_cast<tDealNumber>(static_cast<std::uint32_t>(Next)), east, south, west, ident);
    Next += 5;
    return true;
  }

  void StageEntered(tDeskStage stage) override {
    if (stage != dsEndOfDeal || Stage != dsEndOfDeal) return;
    tBidCode contract = Contract();
    tPlayer& declarer = Declarer();
    Out << GetDealNumber() << " " << int(contract) << " "
        << (declarer.Number ? PlaceNames[declarer.Place->Index] : "-");
    for (int place = piNorth; place <= piWest; ++place) {
      tPlayer& player = *GetPlace(place).Player();
      // The widow holder never plays, nor does the Gusarik dummy in an all-pass.
      bool played = player.Number != 0 && !(player.Place->IsDummy && contract == bcPass);
      Out << " " << (played ? std::to_string(player.TricksCounted()) : std::string("-"));
    }
    Out << "\n";
  }

  std::ostringstream Out;

 private:
  std::int64_t Next;
  int Left;
};

int Play(const tProbeArgs& args) {
  if (args.size() < 2 || args.size() > 3) return ProbeFail("usage: zenprobe play N COUNT [STYLE]");
  std::int64_t first = std::stoll(args[0], nullptr, 0);
  int count = std::stoi(args[1]);
  std::string style = args.size() == 3 ? args[2] : "sochi";
  tQueueDispatcher queue;
  InstallDispatcher(&queue);
  auto started = std::chrono::steady_clock::now();
  std::string result;
  {
    tProbeDesk desk(first, count);
    if (style == "leningrad")
      desk.GameStyle = gyLeningrad;
    else if (style == "sochi")
      desk.GameStyle = gySochi;
    else if (style == "rostov")
      desk.GameStyle = gyRostov;
    else if (style == "gusarik")
      desk.SetGusarik(true);
    else
      return InstallDispatcher(nullptr), ProbeFail("unknown style: " + style);
    desk.NewGame();
    desk.PlayMode = pmDemonstration;
    desk.GameKind = gkDealCount;
    desk.GameLimit = count;
    desk.Continue();
    while (!desk.IsStopped()) queue.PumpFor(10);
    queue.Pump();
    if (desk.Stage != dsEndOfGame)
      return InstallDispatcher(nullptr), ProbeFail("the game stopped before its end");
    result = desk.Out.str();
  }
  InstallDispatcher(nullptr);
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
  std::cout << result << ms.count() << "\n";
  return 0;
}

const tProbeCommand command("play", "N COUNT [STYLE]", Play);

}  // namespace
