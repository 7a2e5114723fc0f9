// The hidden-hand card play of "Студент", "Бакалавр" and "Магистр": a fixed corpus of deals (fixed
// deal numbers), each played out under the declarer's longest suit or no trump at the six level,
// both defenders whisting closed, with one kind of player at every seat; the declarer turns with the
// deal, so the auction and the whisting are the same for every level. Every hidden-hand card is
// timed and compared with the open-hand search of the true hands: its double-dummy deficit is the
// tricks its side loses against the side's best card there. After the run: per level the share of
// layouts that could not be dealt, the deficit per deal of the declarer and of the defence, and per
// level and cards in hand the median, 95th percentile and largest time of one card.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/mUnpas.h"
#include "platform/pDispatcher.h"
#include "players/OruBlind.h"
#include "players/OruMain.h"

#include "corpus.h"

namespace {

int CorpusSize = 60;  // --deals=N

struct tLevelFigures {
  std::map<int, std::vector<double>> Milliseconds;  // by cards in hand
  int Deals = 0;
  int DeclarerDeficit = 0, DefenceDeficit = 0;
  tBlindLayoutTally Layouts;
};
std::map<int, tLevelFigures> Figures;  // by Level

bool Declare(tCardDesk& desk, int index) {
  const auto hands = tCustomRandomizer().DealByNumber(CorpusDealNumber(index));
  desk.PendingFirstHand = piEast;
  desk.SetStage(dsDeal);
  desk.Recorder->Clear();
  desk.Recorder->PreparedHands = {hands[0], hands[1], hands[2]};
  desk.NextDeal();
  const tPlayerNumber declarer = tPlayerNumber(index % 3 + 1);
  const tBidCode contract = index / 3 % 2 ? 0x15 : tBidCode(0x11 + LongestSuit(hands[declarer - 1]));
  for (tPlayerNumber n = 1; n <= 3; ++n)
    if (!Bid(desk, n == declarer ? 0x11 : bcPass)) return false;
  return NameContractAndWhist(desk, contract);
}

// The declarer's tricks from the current trick on, with the seat to play restricted to the cards.
int DeclarerTricks(tCardDesk& desk, tPlayLook& look, tCardSet cards) {
  tPlayer& declarer = desk.Declarer();
  const tPackedTrick trick = desk.CurrentTrick();
  tPlayer* seat = desk.TrickLeader();
  tCardSet table = 0;
  std::map<const tPlayer*, tCardSet> hands;
  for (tPlayer* p : {&declarer, &declarer.NextPlayer(), &declarer.PrevPlayer()}) hands[p] = p->Hand();
  for (int k = 1; k <= 3; ++k, seat = &seat->NextPlayer())
    if (const iCard card = iCard(trick >> 8 * k); card != NoCard) {
      hands[seat] |= CardBit(card);
      table |= CardBit(card);
    }
  look.SetDeal(hands[&declarer], hands[&declarer.NextPlayer()], hands[&declarer.PrevPlayer()], desk.Trump());
  const int leader = desk.TrickLeader()->SeatFromDeclarer();
  return LookTricks(look.Evaluate(leader, table, cards, look.CardsInPlay()), 0);
}

void PlayOut(tCardDesk& desk, tLevelFigures& figures) {
  tPlayLook look;
  while (desk.Stage == dsPlay) {
    auto& point = dynamic_cast<tOruPlayer&>(desk.PointPlayer());
    const bool blind = point.GatherPosition().ChooseFragment(desk.CurrentTrick()) == pfHiddenHands;
    const tCardSet legal = point.LegalCards();
    const int best = blind ? DeclarerTricks(desk, look, legal) : 0;
    const int cards = CardCount(point.Hand());
    const auto start = std::chrono::steady_clock::now();
    const iCard card = point.Turn();
    if (blind) {
      figures.Milliseconds[cards].push_back(Since(start));
      const int got = DeclarerTricks(desk, look, CardBit(card));
      if (point.SeatFromDeclarer() == 0)
        figures.DeclarerDeficit += best - got;
      else
        figures.DefenceDeficit += got - best;
    }
    if (!PlayOn(desk, card)) return;
  }
}

template <typename tKind>
void PlayCorpus(benchmark::State& state) {
  tQueueDispatcher queue;
  InstallDispatcher(&queue);
  for (auto _ : state) {
    tSeatedDesk<tKind> desk;
    tLevelFigures& figures = Figures[desk.Player(1).Level()];
    const tBlindLayoutTally before = BlindLayoutTally();
    for (int i = 0; i < CorpusSize; ++i)
      if (Declare(desk, i)) {
        PlayOut(desk, figures);
        ++figures.Deals;
      }
    const tBlindLayoutTally after = BlindLayoutTally();
    figures.Layouts = {after.Layouts - before.Layouts, after.Failed - before.Failed,
                       after.SoftDropped - before.SoftDropped, after.Skipped - before.Skipped};
    queue.Pump();
  }
  InstallDispatcher(nullptr);
}
BENCHMARK(PlayCorpus<tOru1>)->Name("Student")->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(PlayCorpus<tOru2>)->Name("Bachelor")->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(PlayCorpus<tOru3>)->Name("Master")->Iterations(1)->Unit(benchmark::kSecond);

const char* LevelName(int level) {
  return level == 0 ? "Студент" : level == 2 ? "Бакалавр" : "Магистр";
}

}  // namespace

int main(int argc, char** argv) {
  if (!RunBenchmarks(argc, argv, CorpusSize)) return 1;

  std::printf("\n%-10s %6s %9s %9s %9s %9s %15s %14s\n", "level", "deals", "samples", "failed", "dropped",
              "skipped", "declarer/deal", "defence/deal");
  for (const auto& [level, f] : Figures) {
    const tBlindLayoutTally& t = f.Layouts;
    const double dealings = double(t.Layouts - t.Skipped + t.Failed);
    std::printf("%s %6d %9llu %8.3f%% %9llu %9llu %15.3f %14.3f\n", Padded(LevelName(level), 10).c_str(),
                f.Deals, static_cast<unsigned long long>(t.Layouts),
                dealings ? 100.0 * double(t.Failed) / dealings : 0.0,
                static_cast<unsigned long long>(t.SoftDropped), static_cast<unsigned long long>(t.Skipped),
                f.Deals ? double(f.DeclarerDeficit) / f.Deals : 0.0,
                f.Deals ? double(f.DefenceDeficit) / f.Deals : 0.0);
  }
  std::printf("\n%-10s %5s %9s %10s %9s %9s\n", "level", "cards", "decisions", "median ms", "p95 ms",
              "max ms");
  for (const auto& [level, f] : Figures) {
    std::vector<double> all;
    for (auto it = f.Milliseconds.rbegin(); it != f.Milliseconds.rend(); ++it) {
      const std::vector<double>& ms = it->second;
      all.insert(all.end(), ms.begin(), ms.end());
      std::printf("%s %5d %9zu %10.2f %9.2f %9.2f\n", Padded(LevelName(level), 10).c_str(), it->first,
                  ms.size(), Percentile(ms, 0.5), Percentile(ms, 0.95), Percentile(ms, 1.0));
    }
    std::printf("%s   all %9zu %10.2f %9.2f %9.2f\n", Padded(LevelName(level), 10).c_str(), all.size(),
                Percentile(all, 0.5), Percentile(all, 0.95), Percentile(all, 1.0));
  }
  return 0;
}
