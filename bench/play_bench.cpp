// The card decisions of "Рентген" and "Робот" over whole deals: a fixed corpus of deals (fixed deal
// numbers), each played out under a suit contract, no trump, misère or all-pass, with "Рентген" at E
// and "Робот" at S and W; the declarer turns with the deal. Every card is timed. After the run a
// table gives, per player and cards in hand, the median, 95th percentile and maximum time of one
// decision with its nodes and samples, then "Рентген"'s forecasts of the auction (the predictor's
// first build) and how far "Робот"'s sampling runs over its node budget (the budget is looked at
// between samples, so the last sample may pass it).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/mLook.h"
#include "platform/pDispatcher.h"
#include "players/Oru00.h"
#include "players/mRainMan.h"

#include "corpus.h"

namespace {

int CorpusSize = 40;  // --deals=N

class tBenchDesk : public tCardDesk {
 public:
  tBenchDesk()
      : tCardDesk(nullptr, [](tCardDesk& d, iCard code) { return std::make_unique<tCard>(d, code); }) {
    GetPlace(piNorth).SetPlayer(std::make_unique<tPlayer>(*this));
    GetPlace(piEast).SetPlayer(std::make_unique<txRay>(*this));
    GetPlace(piSouth).SetPlayer(std::make_unique<tRainman3>(*this));
    GetPlace(piWest).SetPlayer(std::make_unique<tRainman3>(*this));
    NewGame();  // players 1, 2, 3 at E, S, W
  }
};

struct tDecision {
  double Milliseconds = 0;
  std::uint64_t Nodes = 0;
  int Samples = 0;
};

// By player ("Рентген", "Робот") and cards in hand.
std::map<std::string, std::map<int, std::vector<tDecision>>> Decisions;
std::vector<double> ForecastMilliseconds;
std::vector<std::uint64_t> Overshoots;  // nodes past the budget, of the samplings that passed it
int Samplings = 0, Dropped = 0;

// Player `declarer` plays the contract kind; the others pass, whist both.
bool Declare(tCardDesk& desk, int index) {
  const auto hands = tCustomRandomizer().DealByNumber(CorpusDealNumber(index));
  desk.PendingFirstHand = piEast;  // players 1, 2, 3 at E, S, W in every deal
  desk.SetStage(dsDeal);
  desk.Recorder->Clear();
  desk.Recorder->PreparedHands = {hands[0], hands[1], hands[2]};
  desk.NextDeal();
  const auto start = std::chrono::steady_clock::now();
  desk.Player(1).Bid();  // "Рентген" at E: its forecasts, made once for the deal
  ForecastMilliseconds.push_back(Since(start));

  const int kind = index % 4;  // suit, no trump, misère, all-pass
  const tPlayerNumber declarer = tPlayerNumber(index / 4 % 3 + 1);
  const tBidCode contract = kind == 0   ? tBidCode(0x11 + LongestSuit(hands[declarer - 1]))
                            : kind == 1 ? 0x15
                            : kind == 2 ? bcMisere
                                        : bcPass;
  for (tPlayerNumber n = 1; n <= 3; ++n)
    if (!Bid(desk, contract != bcPass && n == declarer ? (contract == bcMisere ? bcMisere : 0x11) : bcPass))
      return false;
  return contract == bcPass ? desk.Stage == dsPlay : NameContractAndWhist(desk, contract);
}

void PlayOut(tCardDesk& desk) {
  while (desk.Stage == dsPlay) {
    tPlayer& point = desk.PointPlayer();
    const int cards = CardCount(point.Hand());
    tDecision decision;
    const bool robot = dynamic_cast<tRainMan*>(&point) != nullptr;
    // The sampling's figures, from the estimator the decision makes (the same layouts: it is seeded
    // by the position).
    if (robot && CardCount(point.LegalCards()) > 1 &&
        !(point.NextPlayer().Place->IsOpenHand() && point.PrevPlayer().Place->IsOpenHand())) {
      const std::unique_ptr<tRainEstimator> estimator = static_cast<tRainMan&>(point).MakeEstimator();
      estimator->Estimate(point.TrickLeader()->SeatFromDeclarer(), desk.GetPlace(piDeskTop).CardSet,
                          point.LegalCards());
      decision.Samples = estimator->SampleCount;
      ++Samplings;
      Dropped += estimator->DroppedSamples;
      const std::uint64_t budget = NodeBudget[point.Level()];
      if (estimator->NodeCount() > budget) Overshoots.push_back(estimator->NodeCount() - budget);
    }
    const std::uint64_t nodes = LookNodesAllocated();
    const auto start = std::chrono::steady_clock::now();
    const iCard card = point.Turn();
    decision.Milliseconds = Since(start);
    decision.Nodes = LookNodesAllocated() - nodes;
    Decisions[robot ? "Робот" : "Рентген"][cards].push_back(decision);
    if (!PlayOn(desk, card)) return;
  }
}

void BM_PlayDecisions(benchmark::State& state) {
  tQueueDispatcher queue;
  InstallDispatcher(&queue);
  for (auto _ : state) {
    tBenchDesk desk;
    for (int i = 0; i < CorpusSize; ++i)
      if (Declare(desk, i)) PlayOut(desk);
    queue.Pump();
  }
  InstallDispatcher(nullptr);
}
BENCHMARK(BM_PlayDecisions)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
  if (!RunBenchmarks(argc, argv, CorpusSize)) return 1;

  std::printf("\n%-10s %5s %9s %10s %9s %9s %13s %8s\n", "player", "cards", "decisions", "median ms",
              "p95 ms", "max ms", "median nodes", "samples");
  for (const auto& [player, byCards] : Decisions)
    for (auto it = byCards.rbegin(); it != byCards.rend(); ++it) {
      std::vector<double> ms;
      std::vector<std::uint64_t> nodes;
      std::vector<int> samples;
      for (const tDecision& d : it->second) {
        ms.push_back(d.Milliseconds);
        nodes.push_back(d.Nodes);
        samples.push_back(d.Samples);
      }
      std::printf("%s %5d %9zu %10.2f %9.2f %9.2f %13llu %8d\n", Padded(player, 10).c_str(), it->first,
                  ms.size(), Percentile(ms, 0.5), Percentile(ms, 0.95), Percentile(ms, 1.0),
                  static_cast<unsigned long long>(Percentile(nodes, 0.5)), Percentile(samples, 0.5));
    }
  std::vector<double> all;
  for (const auto& [cards, decisions] : Decisions["Робот"])
    for (const tDecision& d : decisions) all.push_back(d.Milliseconds);
  if (!all.empty())
    std::printf("\nРобот, every card: median %.2f ms, p95 %.2f ms, max %.2f ms\n", Percentile(all, 0.5),
                Percentile(all, 0.95), Percentile(all, 1.0));
  if (!ForecastMilliseconds.empty())
    std::printf("Рентген, forecasts of the auction: median %.2f ms, max %.2f ms\n",
                Percentile(ForecastMilliseconds, 0.5), Percentile(ForecastMilliseconds, 1.0));
  std::printf("Робот, samplings: %d, dropped layouts %d; past the budget of %d nodes: %zu", Samplings,
              Dropped, NodeBudget[4], Overshoots.size());
  if (!Overshoots.empty())
    std::printf(", by median %llu, at most %llu nodes (%.1f%% of the budget)",
                static_cast<unsigned long long>(Percentile(Overshoots, 0.5)),
                static_cast<unsigned long long>(Percentile(Overshoots, 1.0)),
                100.0 * double(Percentile(Overshoots, 1.0)) / NodeBudget[4]);
  std::printf("\n");
  return 0;
}
