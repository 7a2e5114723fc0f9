// The open-card defences over whole deals: misère defence and open whist, the three seats taken by
// players of one level ("Студент" 0, "Бакалавр" 2, "Магистр" 4), over a fixed corpus of deals. The misère
// declarer is the hand of the lowest ranks and puts away the two highest of his twelve cards; a misère counts
// when the open search of the three hands as played says the defenders can give him a trick, and is caught
// when they do. The open whist is six of the declarer's longest suit, the widow put away, one defender
// whisting open. Every defender's card is timed: median, 95th percentile and maximum by fragment and level.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/mUnpas.h"
#include "platform/pDispatcher.h"
#include "players/OruMain.h"

#include "corpus.h"

namespace {

int CorpusSize = 60;  // --deals=N

constexpr int Levels[] = {0, 2, 4};

struct tFigures {
  std::vector<double> Milliseconds;
  int Deals = 0, Catchable = 0, Caught = 0;
};
// By fragment ("misère", "open whist") and level.
std::map<std::string, std::map<int, tFigures>> Figures;

int RankSum(tCardSet hand) {
  int sum = 0;
  for (tCardSet rest = hand; rest; rest &= rest - 1) sum += CardRank(LowestCard(rest));
  return sum;
}

// The two highest cards by rank, the lower suit first among equals.
tCardSet HighestTwo(tCardSet cards) {
  tCardSet pair = 0;
  for (int rank = 7; rank >= 0 && CardCount(pair) < 2; --rank)
    for (int suit = 0; suit < 4 && CardCount(pair) < 2; ++suit)
      if (cards & CardBit(MakeCard(suit, rank))) pair |= CardBit(MakeCard(suit, rank));
  return pair;
}

// Deals corpus deal index; the declarer bids contract, the others pass.
bool Declare(tCardDesk& desk, int index, bool misere) {
  const auto hands = tCustomRandomizer().DealByNumber(CorpusDealNumber(index));
  tPlayerNumber declarer = 1;
  for (tPlayerNumber n = 2; n <= 3; ++n)
    if (misere ? RankSum(hands[n - 1]) < RankSum(hands[declarer - 1])
               : SuitLength(hands[n - 1], LongestSuit(hands[n - 1])) >
                     SuitLength(hands[declarer - 1], LongestSuit(hands[declarer - 1])))
      declarer = n;
  desk.PendingFirstHand = piEast;
  desk.SetStage(dsDeal);
  desk.Recorder->Clear();
  desk.Recorder->PreparedHands = {hands[0], hands[1], hands[2]};
  desk.NextDeal();
  const tBidCode contract = misere ? bcMisere : tBidCode(0x11 + LongestSuit(hands[declarer - 1]));
  for (tPlayerNumber n = 1; n <= 3; ++n)
    if (!Bid(desk, n == declarer ? (misere ? bcMisere : 0x11) : bcPass)) return false;
  const tCardSet widow = desk.GetPlace(piDeskTop).CardSet;
  desk.Declarer().Place->TakeCards(widow);
  const tCardSet twelve = desk.Declarer().CardSet;
  if (!desk.ApplyDiscard(misere ? HighestTwo(twelve) : widow) || !Bid(desk, contract)) return false;
  // One defender whists, the other passes, and the whister plays both hands open.
  for (int answer : {waWhist, waPass, waOpen})
    if (desk.Stage == dsWhisting && !Bid(desk, answer)) return false;
  return desk.Stage == dsPlay;
}

// The declarer's fewest tricks with every hand open, as the deal stands before the first card.
int ExactMisereTricks(tCardDesk& desk) {
  tMisereLook look;
  const tPlayer& declarer = desk.Declarer();
  look.SetDeal(declarer.Hand(), declarer.NextPlayer().Hand(), declarer.PrevPlayer().Hand(), NoTrump);
  return LookTricks(look.EvaluateCard(int(desk.PointPlayer().SeatFromDeclarer()), NoCard), 0);
}

void PlayOut(tCardDesk& desk, tFigures& figures) {
  while (desk.Stage == dsPlay) {
    tPlayer& point = desk.PointPlayer();
    const bool defender = &point != &desk.Declarer() || desk.Declarer().Place->IsOpenHand();
    const auto start = std::chrono::steady_clock::now();
    const iCard card = point.Turn();
    if (defender && &point != &desk.Declarer()) figures.Milliseconds.push_back(Since(start));
    if (!PlayOn(desk, card)) return;
  }
}

template <typename tDefender>
void RunLevel(int level) {
  tSeatedDesk<tDefender> desk;
  for (int i = 0; i < CorpusSize; ++i) {
    if (Declare(desk, i, true)) {
      tFigures& figures = Figures["misère"][level];
      const bool catchable = ExactMisereTricks(desk) > 0;
      ++figures.Deals;
      PlayOut(desk, figures);
      if (catchable) {
        ++figures.Catchable;
        figures.Caught += desk.Declarer().TricksWon() > 0;
      }
    }
    if (Declare(desk, i, false)) PlayOut(desk, Figures["open whist"][level]);
  }
}

void BM_OpenDefences(benchmark::State& state) {
  tQueueDispatcher queue;
  InstallDispatcher(&queue);
  for (auto _ : state) {
    RunLevel<tOru1>(0);
    RunLevel<tOru2>(2);
    RunLevel<tOru3>(4);
    queue.Pump();
  }
  InstallDispatcher(nullptr);
}
BENCHMARK(BM_OpenDefences)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
  if (!RunBenchmarks(argc, argv, CorpusSize)) return 1;

  std::printf("\n%-11s %5s %6s %10s %9s %9s  %s\n", "fragment", "level", "cards", "median ms", "p95 ms",
              "max ms", "caught of the catchable, of all");
  for (const auto& [fragment, byLevel] : Figures)
    for (int level : Levels) {
      const auto found = byLevel.find(level);
      if (found == byLevel.end()) continue;
      const tFigures& f = found->second;
      std::string caught = "-";
      if (fragment == "misère")
        caught = std::to_string(f.Caught) + "/" + std::to_string(f.Catchable) +
                 (f.Catchable ? " " + std::to_string(100 * f.Caught / f.Catchable) + "%" : "") + " of " +
                 std::to_string(f.Deals);
      std::printf("%s %5d %6zu %10.2f %9.2f %9.2f  %s\n", Padded(fragment, 11).c_str(), level,
                  f.Milliseconds.size(), Percentile(f.Milliseconds, 0.5), Percentile(f.Milliseconds, 0.95),
                  Percentile(f.Milliseconds, 1.0), caught.c_str());
    }
  return 0;
}
