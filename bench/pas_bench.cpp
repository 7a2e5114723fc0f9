// The all-pass card decisions over whole deals: a fixed corpus of deals (fixed deal numbers), each
// played out as an all-pass with the widow down, with the widow face up, and as the all-pass of
// "Гусарик", by three computer players of one level (and, for comparison, by the base player's
// random legal cards). Every card is timed. After the run one table gives, per game and level, the
// tricks a seat took above what the exact search of the whole deal gives it (each seat taking as
// few as it can), averaged over the seats (one that took fewer counts 0), and the median, 95th
// percentile and maximum time of one card. Each deal is played once more with the level's player
// at S alone among base players: "S vs base" is S's tricks less its exact count, on average (below
// 0 when it profits from the others' mistakes).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/mRaspas.h"
#include "platform/pDispatcher.h"
#include "players/OruMain.h"

#include "corpus.h"

namespace {

int CorpusSize = 100;  // --deals=N

enum tGame { gWidowDown, gWidowUp, gGusarik };
const char* const GameNames[] = {"all-pass, widow down", "all-pass, widow up", "Гусарик all-pass"};

// Level -1: the base player.
std::unique_ptr<tPlayer> MakePlayer(tCardDesk& desk, int level) {
  switch (level) {
    case 0:
      return std::make_unique<tOru1>(desk);
    case 2:
      return std::make_unique<tOru2>(desk);
    case 4:
      return std::make_unique<tOru3>(desk);
    default:
      return std::make_unique<tPlayer>(desk);
  }
}

class tBenchDesk : public tCardDesk {
 public:
  // mixed: the level only at S, the base player at E and W.
  tBenchDesk(tGame game, int level, bool mixed)
      : tCardDesk(nullptr, [](tCardDesk& d, iCard code) { return std::make_unique<tCard>(d, code); }) {
    GetPlace(piNorth).SetPlayer(std::make_unique<tPlayer>(*this));
    for (int place : {piEast, piSouth, piWest})
      GetPlace(place).SetPlayer(MakePlayer(*this, mixed && place != piSouth ? -1 : level));
    if (game == gGusarik) SetGusarik(true);
    FaceUpWidow = game == gWidowUp;
    NewGame();  // players 1, 2, 3 at E, S, W
  }
};

struct tFigures {
  std::vector<double> Milliseconds;
  int Seats = 0, Above = 0;            // the seats played and their tricks above the exact count
  int MixedDeals = 0, MixedAbove = 0;  // S among base players: its tricks less its exact count
  int Refused = 0;
};
std::map<std::pair<int, int>, tFigures> Figures;  // by game and level

void PlayDeal(tGame game, int level, int index, bool mixed) {
  tFigures& figures = Figures[{game, level}];
  tBenchDesk desk(game, level, mixed);
  const auto hands = tCustomRandomizer().DealByNumber(CorpusDealNumber(index));
  desk.PendingFirstHand = piEast;  // the first hand (the dummy of "Гусарик") at E
  desk.SetStage(dsDeal);
  desk.Recorder->PreparedHands = {hands[0], hands[1], hands[2]};
  desk.NextDeal();
  while (desk.Stage == dsAuction)
    if (!desk.MakeBid(bcPass)) return;
  if (desk.Stage != dsPlay) return;

  // The exact search of the deal from its first card: the first hand leads, or in "Гусарик" the
  // player after the dummy; a widow card face up lies on the table.
  const iCard turned = game == gWidowUp ? iCard(desk.CurrentTrick()) : NoCard;
  std::unique_ptr<tRaspasLook> look =
      game == gGusarik ? std::make_unique<tGusPasLook>() : std::make_unique<tRaspasLook>();
  look->SetDeal(hands[0], hands[1], hands[2], NoTrump);
  const tLookValue exact = look->EvaluateCard(game == gGusarik ? 1 : 0, turned);

  while (desk.Stage == dsPlay) {
    tPlayer& point = desk.PointPlayer();
    const auto start = std::chrono::steady_clock::now();
    const iCard card = point.Turn();
    if (level >= 0 && !mixed) figures.Milliseconds.push_back(Since(start));
    if (!PlayOn(desk, card)) {
      ++figures.Refused;
      return;
    }
  }
  if (mixed) {
    ++figures.MixedDeals;
    figures.MixedAbove += desk.Player(2).TricksWon() - LookTricks(exact, 1);
    return;
  }
  for (tPlayerNumber n = game == gGusarik ? 2 : 1; n <= 3; ++n) {
    ++figures.Seats;
    // The seats' differences add up to nothing: what one seat takes too many another takes too few.
    figures.Above += std::max(0, desk.Player(n).TricksWon() - LookTricks(exact, n - 1));
  }
}

void BM_AllPassDecisions(benchmark::State& state) {
  tQueueDispatcher queue;
  InstallDispatcher(&queue);
  for (auto _ : state)
    for (tGame game : {gWidowDown, gWidowUp, gGusarik})
      for (int level : {-1, 0, 2, 4})
        for (int i = 0; i < CorpusSize; ++i)
          for (bool mixed : {false, true}) {
            PlayDeal(game, level, i, mixed);
            queue.Pump();
          }
  InstallDispatcher(nullptr);
}
BENCHMARK(BM_AllPassDecisions)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
  if (!RunBenchmarks(argc, argv, CorpusSize)) return 1;

  std::printf("\n%s %6s %6s %12s %12s %6s %10s %9s %9s %8s\n", Padded("game", 21).c_str(), "level", "seats",
              "above/seat", "S vs base", "cards", "median ms", "p95 ms", "max ms", "refused");
  for (const auto& [key, f] : Figures) {
    const std::string level = key.second < 0 ? "base" : std::to_string(key.second);
    std::printf("%s %6s %6d %12.2f %12.2f %6zu %10.2f %9.2f %9.2f %8d\n",
                Padded(GameNames[key.first], 21).c_str(), level.c_str(), f.Seats,
                f.Seats ? double(f.Above) / f.Seats : 0.0,
                f.MixedDeals ? double(f.MixedAbove) / f.MixedDeals : 0.0, f.Milliseconds.size(),
                Percentile(f.Milliseconds, 0.5), Percentile(f.Milliseconds, 0.95),
                Percentile(f.Milliseconds, 1.0), f.Refused);
  }
  return 0;
}
