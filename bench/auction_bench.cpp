// The computer players' auction, discard, contract and whisting over whole games: "Магистр" at every
// seat plays a game of N deals (2,000 unless --deals=N) under each rule family and "Гусарик", deals
// of the random shape, as the deal controller runs them. After the runs two tables: per family the
// shares of suit contracts, misère, no trump and all-pass, with the answers the referee refused and
// the exceptions (both must be 0); per kind of decision the median, p95 and largest time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "corpus.h"
#include "engine/mSystem.h"
#include "platform/pDispatcher.h"
#include "players/OruRoot.h"

namespace {

constexpr int Magister = 4;  // roster index

enum tDecision { dkBid, dkDiscard, dkContract, dkWhist, dkDecisionCount };
constexpr const char* DecisionNames[] = {"bid", "discard", "contract", "whist"};

struct tFamilyFigures {
  int Deals = 0, Suit = 0, Misere = 0, NoTrump = 0, AllPass = 0, Other = 0;
  int Refused = 0, Exceptions = 0;
};

int GameDeals = 2000;  // --deals=N
std::map<std::string, tFamilyFigures> Families;
std::vector<std::string> FamilyOrder;
std::vector<double> Times[dkDecisionCount];  // milliseconds, every family

// A desk that deals random-shape numbers in turn and times each computer decision.
class tBenchDesk : public tCardDesk {
 public:
  explicit tBenchDesk(tFamilyFigures& figures)
      : tCardDesk(nullptr, [](tCardDesk& d, iCard code) { return std::make_unique<tCard>(d, code); }),
        Figures(figures) {
    for (int place = piNorth; place <= piWest; ++place)
      GetPlace(place).SetPlayer(PlayerList().CreatePlayer(Magister, *this, false));
  }
  ~tBenchDesk() override { EndControllers(); }

  bool GetNextDeal(tCardSet& east, tCardSet& south, tCardSet& west, std::string& ident) override {
    if (Dealt == GameDeals) return false;
    // The corpus's numbers, every one of the random shape: cards dealt as by hand.
    const tDealNumber number = CorpusDealNumber(Dealt++) / DealKindCount * DealKindCount + sRandom;
    Recorder->DealNumber = number;
    const auto hands = tCustomRandomizer().DealByNumber(number);
    east = hands[0];
    south = hands[1];
    west = hands[2];
    ident = std::to_string(number);
    return true;
  }
  int ComputerMove() override {
    const tDeskStage stage = Stage;
    const auto start = std::chrono::steady_clock::now();
    const int move = tCardDesk::ComputerMove();
    if (stage == dsAuction || stage == dsContract || stage == dsWhisting)
      Times[stage == dsAuction ? dkBid : stage == dsContract ? dkContract : dkWhist].push_back(Since(start));
    return move;
  }
  tCardSet ComputerDiscard() override {
    const bool asked = Stage == dsDiscard;  // the controller also asks outside the stage
    const auto start = std::chrono::steady_clock::now();
    const tCardSet discard = tCardDesk::ComputerDiscard();
    if (asked) Times[dkDiscard].push_back(Since(start));
    return discard;
  }
  void ShowRefereeMessage(const std::string& text) override {
    ++Figures.Refused;
    std::fprintf(stderr, "refused in deal %d: %s\n", GetDealNumber(), text.c_str());
  }
  void StageEntered(tDeskStage stage) override {
    if (stage != dsEndOfDeal || Stage != dsEndOfDeal) return;
    const tBidCode contract = Contract();
    ++Figures.Deals;
    if (contract == bcPass)
      ++Figures.AllPass;
    else if (contract == bcMisere || contract == bcMisereBlind)
      ++Figures.Misere;
    else if (IsSuitContract(contract))
      ++Figures.Suit;
    else if ((contract & 7) == 5)
      ++Figures.NoTrump;
    else
      ++Figures.Other;  // "Без 3"
  }

 private:
  static double Since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  }
  tFamilyFigures& Figures;
  int Dealt = 0;
};

void PlayFamily(const std::string& name, iGameStyle style, bool gusarik) {
  tFamilyFigures& figures = Families[name];
  FamilyOrder.push_back(name);
  tQueueDispatcher queue;
  InstallDispatcher(&queue);
  UiHooks().ExceptionBox = [&figures](const std::string& text) {
    ++figures.Exceptions;
    std::fprintf(stderr, "exception: %s\n", text.c_str());
  };
  {
    tBenchDesk desk(figures);
    desk.GameStyle = style;
    if (gusarik) desk.SetGusarik(true);
    desk.NewGame();
    desk.PlayMode = pmDemonstration;
    desk.GameKind = gkDealCount;
    desk.GameLimit = GameDeals;
    desk.Continue();
    while (!desk.IsStopped()) queue.PumpFor(10);
    queue.Pump();
  }
  UiHooks().ExceptionBox = nullptr;
  InstallDispatcher(nullptr);
}

void BM_Game(benchmark::State& state, const char* name, iGameStyle style, bool gusarik) {
  for (auto _ : state) PlayFamily(name, style, gusarik);
  const tFamilyFigures& f = Families[name];
  state.counters["deals"] = f.Deals;
  state.counters["refused"] = f.Refused;
  state.counters["exceptions"] = f.Exceptions;
}
BENCHMARK_CAPTURE(BM_Game, Leningrad, "Leningrad", gyLeningrad, false)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_Game, Sochi, "Sochi", gySochi, false)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_Game, Rostov, "Rostov", gyRostov, false)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_Game, Gusarik, "Гусарик", gySochi, true)->Iterations(1)->Unit(benchmark::kSecond);

double Percent(int part, int whole) {
  return whole ? 100.0 * part / whole : 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (!RunBenchmarks(argc, argv, GameDeals)) return 1;
  std::puts("\nfamily        deals  suit % misère %    NT % all-pass %  Без 3  refused exceptions");
  for (const std::string& name : FamilyOrder) {
    const tFamilyFigures& f = Families[name];
    std::printf("%s %6d %7.1f %8.1f %7.1f %10.1f %6d %8d %10d\n", Padded(name, 12).c_str(), f.Deals,
                Percent(f.Suit, f.Deals), Percent(f.Misere, f.Deals), Percent(f.NoTrump, f.Deals),
                Percent(f.AllPass, f.Deals), f.Other, f.Refused, f.Exceptions);
  }
  std::printf("\n%-10s %9s %10s %10s %10s\n", "decision", "count", "median ms", "p95 ms", "max ms");
  for (int kind = 0; kind < dkDecisionCount; ++kind) {
    const std::vector<double>& t = Times[kind];
    std::printf("%-10s %9zu %10.2f %10.2f %10.2f\n", DecisionNames[kind], t.size(), Percentile(t, 0.5),
                Percentile(t, 0.95), t.empty() ? 0.0 : *std::max_element(t.begin(), t.end()));
  }
  return 0;
}
