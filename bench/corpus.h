#pragma once
// What the benchmarks share: their fixed deals (the same numbers from build to build, every kind of
// deal in turn), their own option --deals=N, the timing and the bids of their deals, and the
// figures of their tables.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/mDesk.h"
#include "engine/mGlobal.h"
#include "engine/mRecord.h"
#include "engine/mReferee.h"

inline tDealNumber CorpusDealNumber(int index) {
  return tDealNumber((index * 104729 + 17) % 0x0FFFFFFF) * 5 + index % 5;
}

inline double Since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// A bid or whisting answer of the point player; a refusal is reported.
inline bool Bid(tCardDesk& desk, int code) {
  const bool made = desk.MakeBid(code);
  if (!made) std::fprintf(stderr, "refused: %d\n", code);
  return made;
}

// The first of the longest suits.
inline int LongestSuit(tCardSet hand) {
  int best = 0;
  for (int suit = 1; suit < 4; ++suit)
    if (SuitLength(hand, suit) > SuitLength(hand, best)) best = suit;
  return best;
}

// Takes --deals=N from the first arguments, before the benchmark library sees them: count keeps its
// value without one.
inline void ReadDeals(int& argc, char**& argv, int& count) {
  while (argc > 1 && std::string(argv[1]).rfind("--deals=", 0) == 0) {
    count = std::max(1, std::atoi(argv[1] + 8));
    argv[1] = argv[0];
    ++argv;
    --argc;
  }
}

// Takes --deals=N into count, then runs the registered benchmarks; false for an argument neither
// knows.
inline bool RunBenchmarks(int argc, char** argv, int& count) {
  ReadDeals(argc, argv, count);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return false;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return true;
}

// The value below which the share of them lies (0.5 the median, 1 the largest); 0 for none.
template <typename T>
T Percentile(std::vector<T> values, double share) {
  if (values.empty()) return T{};
  std::sort(values.begin(), values.end());
  return values[std::min(values.size() - 1, std::size_t(share * double(values.size())))];
}

// The name padded to a width of characters, not bytes: the names are Cyrillic.
inline std::string Padded(const std::string& name, std::size_t width) {
  std::size_t characters = 0;
  for (unsigned char c : name) characters += (c & 0xC0) != 0x80;
  return name + std::string(width > characters ? width - characters : 0, ' ');
}

// After the auction: the declarer takes up the widow, puts the same two cards away and names the
// contract, and every defender whists; true when the play begins.
inline bool NameContractAndWhist(tCardDesk& desk, tBidCode contract) {
  const tCardSet widow = desk.GetPlace(piDeskTop).CardSet;
  desk.Declarer().Place->TakeCards(widow);
  if (!desk.ApplyDiscard(widow) || !Bid(desk, contract)) return false;
  while (desk.Stage == dsWhisting)
    if (!Bid(desk, waWhist)) return false;
  return desk.Stage == dsPlay;
}

// The base player at N and one kind of computer player at E, S and W (players 1, 2, 3).
template <typename tKind>
class tSeatedDesk : public tCardDesk {
 public:
  tSeatedDesk()
      : tCardDesk(nullptr, [](tCardDesk& d, iCard code) { return std::make_unique<tCard>(d, code); }) {
    GetPlace(piNorth).SetPlayer(std::make_unique<tPlayer>(*this));
    for (int place : {piEast, piSouth, piWest}) GetPlace(place).SetPlayer(std::make_unique<tKind>(*this));
    NewGame();
  }
};

// Plays the point player's card and closes a completed trick; false, and said, when it is refused.
inline bool PlayOn(tCardDesk& desk, iCard card) {
  if (!desk.PlayCard(card)) {
    std::fprintf(stderr, "card refused: %s\n", CardName(card).c_str());
    return false;
  }
  if (desk.IsTrickComplete()) desk.Recorder->LogMove(tRecorder::TrickEndCode);
  desk.Referee->TrickDone();
  desk.UpdateFaceDown();
  return true;
}
