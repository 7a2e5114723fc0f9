// The whisting decision as the desk asks it (tOruPlayer::Whist of "Магистр"), every question of a
// whisting over a fixed corpus of deals: the declarer's longest suit or no trump at levels 6 to 10,
// in the collective game and in "Гусарик". The desk is driven to the whisting outside the timing.
// After the runs a table gives, per kind, the median, the 95th percentile and the maximum time per
// decision (each the least over the iterations) and the shares of the answers.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "platform/pDispatcher.h"
#include "players/OruMain.h"

#include "corpus.h"

namespace {

class tWhistDesk : public tCardDesk {
 public:
  explicit tWhistDesk(bool gusarik)
      : tCardDesk(nullptr, [](tCardDesk& d, iCard code) { return std::make_unique<tCard>(d, code); }) {
    for (int place = piEast; place <= piWest; ++place) {
      auto player = std::make_unique<tOru3>(*this);
      player->Interactive = false;
      GetPlace(place).SetPlayer(std::move(player));
    }
    if (gusarik) SetGusarik(true);
    NewGame();
    GameLimit = 20;
  }
  ~tWhistDesk() override { EndControllers(); }
};

struct tPosition {
  std::array<tCardSet, 3> Hands;  // of places E, S, W; the widow is the rest
  tPlayerNumber Declarer;
  tBidCode Contract;
};

// In "Гусарик" player 1 is the dummy and never declares.
std::vector<tPosition> Corpus(int count, bool gusarik) {
  std::vector<tPosition> positions;
  for (int i = 0; i < count; ++i) {
    const tDealNumber number = CorpusDealNumber(i);
    tPosition p{tCustomRandomizer().DealByNumber(number), 0, 0};
    p.Declarer = static_cast<tPlayerNumber>(gusarik ? 2 + i % 2 : 1 + i % 3);
    const int suit = i % 4 == 3 ? NoTrump : LongestSuit(p.Hands[p.Declarer - 1]);
    p.Contract = MakeContract(suit, 6 + i % 5);
    positions.push_back(p);
  }
  return positions;
}

bool Answer(tCardDesk& desk, int code) {
  return desk.MakeBid(code) || desk.MakeBid(desk.LowestLegalMove());
}

// The declarer bids six spades, the others pass; the widow goes back as the discard.
bool ReachWhisting(tCardDesk& desk, const tPosition& p, bool gusarik) {
  if (desk.Stage != dsDeal) desk.SetStage(dsDeal);
  desk.Recorder->Clear();
  if (gusarik) {
    desk.PendingFirstHand = piEast;
    desk.SetFirstHand(piEast);
  }
  desk.Recorder->PreparedHands = p.Hands;
  desk.NextDeal();
  for (int bids = 0; desk.Stage == dsAuction && bids < 6; ++bids)
    if (!Answer(desk, desk.PointPlayer().Number == p.Declarer ? 0x11 : bcPass)) return false;
  if (desk.Stage != dsDiscard) return false;
  desk.Declarer().Place->TakeCards(desk.GetPlace(piDeskTop).CardSet);
  if (!desk.ApplyDiscard(desk.Recorder->WidowSet()) || !Answer(desk, p.Contract)) return false;
  return desk.Stage == dsWhisting;
}

int CorpusSize = 600;  // --deals=N

struct tWhistFigures {
  std::vector<double> Milliseconds;  // per question, the least over the iterations
  std::map<int, int> Answers;
};
std::map<bool, tWhistFigures> Figures;

void BM_Whist(benchmark::State& state) {
  const bool gusarik = state.range(0) != 0;
  tQueueDispatcher queue;
  InstallDispatcher(&queue);
  const std::vector<tPosition> positions = Corpus(CorpusSize, gusarik);
  tWhistDesk desk(gusarik);
  tWhistFigures figures;
  for (auto _ : state) {
    double total = 0;
    std::size_t question = 0;
    figures.Answers.clear();
    for (const tPosition& p : positions) {
      if (!ReachWhisting(desk, p, gusarik)) continue;
      for (int asked = 0; desk.Stage == dsWhisting && asked < 4; ++asked, ++question) {
        tPlayer& player = desk.PointPlayer();
        const auto start = std::chrono::steady_clock::now();
        const tWhistAnswer answer = player.Whist();
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        total += ms;
        if (question >= figures.Milliseconds.size()) figures.Milliseconds.push_back(ms);
        figures.Milliseconds[question] = std::min(figures.Milliseconds[question], ms);
        ++figures.Answers[answer];
        if (!Answer(desk, answer)) break;
      }
      queue.Pump();
    }
    state.SetIterationTime(total / 1000);
  }
  state.counters["decisions"] = double(figures.Milliseconds.size());
  Figures[gusarik] = figures;
  InstallDispatcher(nullptr);
}
BENCHMARK(BM_Whist)->Arg(0)->Arg(1)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (!RunBenchmarks(argc, argv, CorpusSize)) return 1;
  std::printf("\n%10s %10s %10s %10s   %-12s %s\n", "decisions", "median ms", "p95 ms", "max ms", "game",
              "answers (code: count)");
  for (const auto& [gusarik, f] : Figures) {
    if (f.Milliseconds.empty()) continue;
    std::string answers;
    for (const auto& [code, count] : f.Answers)
      answers += " " + std::to_string(code) + ": " + std::to_string(count);
    std::printf("%10zu %10.4f %10.4f %10.4f   %s %s\n", f.Milliseconds.size(),
                Percentile(f.Milliseconds, 0.5), Percentile(f.Milliseconds, 0.95),
                *std::max_element(f.Milliseconds.begin(), f.Milliseconds.end()),
                gusarik ? "Гусарик     " : "collective  ", answers.c_str());
  }
  return 0;
}
