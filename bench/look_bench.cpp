// Whole deals of 10-10-10 solved from their first lead by the open-hand searches: a suit contract,
// no trump, misère, all-pass, and all-pass with the first widow card turned. Each benchmark solves
// the fixed corpus once per iteration (for at least 3 s); a solve is a fresh deal (empty memo) and
// one evaluation.
// After the runs a table gives, per kind, the median and maximum time and node count per solve;
// bench/compare_look.sh sets it beside that of an earlier revision of the searches.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/mGlobal.h"
#include "engine/mRaspas.h"
#include "engine/mUnpas.h"

#include "corpus.h"

namespace {

enum tKind { kSuit, kNoTrump, kMisere, kAllPass, kAllPassWidow };
constexpr const char* KindNames[] = {"suit contract", "no trump", "misere", "all-pass", "all-pass, widow up"};

struct tProblem {
  tCardSet Hands[3];
  int Trump;
  int Leader;
  iCard TableCard;
};

// The declarer of deal i is hand i mod 3 (seat 0); the others follow in deal order.
std::vector<tProblem> Corpus(tKind kind, int count) {
  std::vector<tProblem> problems;
  for (int i = 0; i < count; ++i) {
    const tDealNumber number = CorpusDealNumber(i);
    const auto dealt = tCustomRandomizer().DealByNumber(number);
    const int declarer = i % 3;
    tProblem p{};
    for (int seat = 0; seat < 3; ++seat) p.Hands[seat] = dealt[(declarer + seat) % 3];
    p.Trump = kind == kSuit ? LongestSuit(p.Hands[0]) : NoTrump;
    p.Leader = (i / 3) % 3;
    p.TableCard = NoCard;
    if (kind == kAllPassWidow) {
      p.Leader = 0;
      p.TableCard = HighestCard(~(dealt[0] | dealt[1] | dealt[2]));
    }
    problems.push_back(p);
  }
  return problems;
}

std::unique_ptr<tLookOver> MakeSearch(tKind kind) {
  switch (kind) {
    case kSuit:
    case kNoTrump:
      return std::make_unique<tPlayLook>();
    case kMisere:
      return std::make_unique<tMisereLook>();
    default:
      return std::make_unique<tRaspasLook>();
  }
}

int CorpusSize = 120;  // --deals=N

struct tSolveFigures {
  std::vector<double> Milliseconds;
  std::vector<std::uint64_t> Nodes;
};
std::map<tKind, tSolveFigures> Figures;

// A solve's time is the least over the iterations, so that other load on the machine counts less;
// the slowest solves, where one disturbed time would stand as the maximum, are timed again.
constexpr int RetimedSolves = 12, Retimes = 4;

void BM_Solve(benchmark::State& state) {
  const tKind kind = tKind(state.range(0));
  const std::vector<tProblem> problems = Corpus(kind, CorpusSize);
  std::unique_ptr<tLookOver> look = MakeSearch(kind);
  tSolveFigures figures;
  figures.Milliseconds.assign(problems.size(), 1e9);
  figures.Nodes.assign(problems.size(), 0);
  auto solve = [&](std::size_t i) {
    const tProblem& p = problems[i];
    const auto start = std::chrono::steady_clock::now();
    const std::uint64_t nodesBefore = look->NodeCount();
    look->SetDeal(p.Hands[0], p.Hands[1], p.Hands[2], p.Trump);
    benchmark::DoNotOptimize(look->EvaluateCard(p.Leader, p.TableCard));
    const auto stop = std::chrono::steady_clock::now();
    figures.Milliseconds[i] =
        std::min(figures.Milliseconds[i], std::chrono::duration<double, std::milli>(stop - start).count());
    figures.Nodes[i] = look->NodeCount() - nodesBefore;
  };
  for (auto _ : state)
    for (std::size_t i = 0; i < problems.size(); ++i) solve(i);
  std::vector<std::size_t> slowest(problems.size());
  for (std::size_t i = 0; i < slowest.size(); ++i) slowest[i] = i;
  const std::size_t retimed = std::min<std::size_t>(RetimedSolves, slowest.size());
  std::partial_sort(
      slowest.begin(), slowest.begin() + retimed, slowest.end(),
      [&](std::size_t a, std::size_t b) { return figures.Milliseconds[a] > figures.Milliseconds[b]; });
  for (int round = 0; round < Retimes; ++round)
    for (std::size_t k = 0; k < retimed; ++k) solve(slowest[k]);
  std::uint64_t nodes = 0;
  for (std::uint64_t n : figures.Nodes) nodes += n;
  state.counters["nodes/solve"] = double(nodes) / double(problems.size());
  Figures[kind] = figures;
}
BENCHMARK(BM_Solve)
    ->Arg(kSuit)
    ->Arg(kNoTrump)
    ->Arg(kMisere)
    ->Arg(kAllPass)
    ->Arg(kAllPassWidow)
    ->MinTime(3)
    ->Unit(benchmark::kMillisecond);

template <typename T>
T Median(std::vector<T> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

// Every solve's value, best cards and node count, one line each, to compare two builds exactly.
int DumpSolves() {
  for (tKind kind : {kSuit, kNoTrump, kMisere, kAllPass, kAllPassWidow}) {
    std::unique_ptr<tLookOver> look = MakeSearch(kind);
    int index = 0;
    for (const tProblem& p : Corpus(kind, CorpusSize)) {
      const std::uint64_t nodesBefore = look->NodeCount();
      look->SetDeal(p.Hands[0], p.Hands[1], p.Hands[2], p.Trump);
      const tLookValue value = look->EvaluateCard(p.Leader, p.TableCard);
      std::printf("%d %d %08x %08x %llu\n", kind, index++, value, look->BestCardSet(),
                  static_cast<unsigned long long>(look->NodeCount() - nodesBefore));
    }
  }
  return 0;
}

int main(int argc, char** argv) {
  // Our own options come first: --deals=N sets the corpus size, --dump prints every solve.
  bool dump = false;
  while (argc > 1 && (std::string(argv[1]).rfind("--deals=", 0) == 0 || std::string(argv[1]) == "--dump")) {
    if (std::string(argv[1]) == "--dump")
      dump = true;
    else
      CorpusSize = std::max(1, std::atoi(argv[1] + 8));
    argv[1] = argv[0];
    ++argv;
    --argc;
  }
  if (dump) return DumpSolves();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::printf("\n%-20s %12s %12s %14s %14s\n", "per solve", "median ms", "max ms", "median nodes",
              "max nodes");
  for (const auto& [kind, f] : Figures) {
    if (f.Nodes.empty()) continue;
    std::printf("%-20s %12.3f %12.3f %14llu %14llu\n", KindNames[kind], Median(f.Milliseconds),
                *std::max_element(f.Milliseconds.begin(), f.Milliseconds.end()),
                static_cast<unsigned long long>(Median(f.Nodes)),
                static_cast<unsigned long long>(*std::max_element(f.Nodes.begin(), f.Nodes.end())));
  }
  return 0;
}
