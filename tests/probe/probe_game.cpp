#include "probe_game.h"

#include <chrono>
#include <iostream>
#include <sstream>

#include "platform/pDispatcher.h"
#include "probe.h"
#include "support/deal_driver.h"
#include "support/numbered_deal.h"

namespace {

// A desk that deals the given numbers in turn and reports each deal when it ends.
class tProbeDesk : public tCardDesk {
 public:
  explicit tProbeDesk(const tProbeGame& game)
      : tCardDesk(nullptr, [](tCardDesk& d, iCard code) { return std::make_unique<tCard>(d, code); }),
        Game(game),
        Next(game.First),
        Left(game.Count) {
    SeatPlainPlayers(*this);
  }
  ~tProbeDesk() override { EndControllers(); }  // its overrides go first

  bool GetNextDeal(tCardSet& east, tCardSet& south, tCardSet& west, std::string& ident) override {
    if (Left-- <= 0) return false;
    DealNumbered(*this, static_cast<tDealNumber>(Next), east, south, west, ident);
    Next += DealKindCount;
    return true;
  }

  void StageEntered(tDeskStage stage) override {
    if (stage != dsEndOfDeal || Stage != dsEndOfDeal) return;
    if (Game.DealLine)
      Out << Game.DealLine(*this);
    else
      WritePlayLine();
    Out << "\n";
    if (Game.DealEnded) Game.DealEnded(*this);
  }

  void ShowRefereeMessage(const std::string& text) override {
    if (Game.Refused) Game.Refused(*this, text);
  }

  std::ostringstream Out;

 private:
  void WritePlayLine() {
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
  }

  const tProbeGame& Game;
  std::int64_t Next;
  int Left;
};

}  // namespace

bool ReadProbeDeals(const std::string& first, const std::string& count, tProbeGame& game,
                    std::string& error) {
  std::int64_t n = 0, c = 0;
  if (!ParseProbeNumber(first, n) || n < 0 || n > MaxDealNumber) {
    error = "bad deal number: " + first + " (0.." + std::to_string(MaxDealNumber) + ")";
    return false;
  }
  if (!ParseProbeNumber(count, c) || c < 1 || c > INT32_MAX) {
    error = "bad count: " + count;
    return false;
  }
  if (const std::int64_t last = n + DealKindCount * (c - 1); last > MaxDealNumber) {
    error =
        "the last deal number would be " + std::to_string(last) + ", beyond " + std::to_string(MaxDealNumber);
    return false;
  }
  game.First = n;
  game.Count = static_cast<int>(c);
  return true;
}

namespace {

bool PlayGame(const tProbeGame& game, std::string& lines, std::string& error, tQueueDispatcher& queue) {
  tProbeDesk desk(game);
  if (game.Style == "leningrad")
    desk.GameStyle = gyLeningrad;
  else if (game.Style == "sochi")
    desk.GameStyle = gySochi;
  else if (game.Style == "rostov")
    desk.GameStyle = gyRostov;
  else if (game.Style == "gusarik")
    desk.SetGusarik(true);
  else {
    error = "unknown style: " + game.Style;
    return false;
  }
  desk.NewGame();
  desk.PlayMode = pmDemonstration;
  desk.GameKind = gkDealCount;
  desk.GameLimit = game.Count;
  if (game.Prepare) game.Prepare(desk);
  desk.Continue();
  while (!desk.IsStopped()) queue.PumpFor(10);
  queue.Pump();
  if (desk.Stage != dsEndOfGame) {
    error = "the game stopped before its end";
    return false;
  }
  lines = desk.Out.str();
  return true;
}

}  // namespace

bool PlayProbeGame(const tProbeGame& game, std::string& lines, std::string& error) {
  tQueueDispatcher queue;
  InstallDispatcher(&queue);
  const bool played = PlayGame(game, lines, error, queue);
  InstallDispatcher(nullptr);
  return played;
}

int PrintProbeGame(const tProbeGame& game) {
  std::string lines, error;
  const auto started = std::chrono::steady_clock::now();
  if (!PlayProbeGame(game, lines, error)) return ProbeFail(error);
  const auto ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
  std::cout << lines << ms.count() << "\n";
  return 0;
}
