// The five computer players measured as a whole, every deal played from the deal to its end by the
// players' own decisions, as the deal controller plays them, each deal a game of its own under its
// family's default conventions:
// - reproducible: N/2 deals of three deal kinds under Leningrad, Sochi, Rostov and "Гусарик" at
//   seatings that put every roster player at every seat, and mixed, played once more, taken back to
//   a trick and played on, and played two desks at a time (each on its controller's thread);
// - ordered by strength: per pair of players N as-dealt deals of Sochi, six seatings each (one of A
//   against two of B over the three seats, and the reverse); per deal the mean difference of A's
//   and B's results in average deal prices, its mean with a 95% bootstrap interval, and 50 times it
//   as the gap of ratings it implies; then "Гусарик" the same, for the ordering;
// - diagnostics by level: the same player at every seat over N/2 as-dealt deals of Sochi: the
//   all-pass rate, the misères declared and those the open-hand search says make, the all-pass
//   tricks above each seat's exact count, the declarer's bidding regret (whists per declared deal);
//   then with the auction fixed (that of "Магистр" at every seat) each level's card play, the
//   double-dummy deficit per deal of the declarer and of the defence;
// - calibration: "Магистр" at every seat under Leningrad, Sochi and Rostov, N as-dealt deals and N/3
//   of each evened kind apart, in series of ten: the all-pass, made and caught rates, and the
//   contracts and misères in bands of the declarer's forecast beside their outcome; beside the
//   open-hand search of the dealt deal the contracts let pass, the contracts named and the misères'
//   discards (no trump failing where a suit the auction left to name makes); the all-pass cards'
//   lost tricks (what each costs its own player in both readings of the later seats' equally good
//   choices, with the figure's two bounds: tAllPassJudge) and sure losses (a card that takes its trick
//   wherever the unseen cards lie, where another would take it nowhere);
// - no trump's forecast against play: each hand of N as-dealt deals with a no-trump forecast, the
//   widow put back, played by "Магистр" at every seat in six no trump against two whists, Sochi;
// - time: per decision kind and player, of the reproducibility's first run (one desk at a time).
// N is --deals=N (40 unless given); the full counts are --deals=600. With ZEN_MEASURE_RECORDS=FILE
// the first run's records and counts go to the file, to compare builds (Debug and Release) by hand;
// ZEN_MEASURE_DESKS=K plays K desks at a time where nothing is timed; with ZEN_MEASURE_LIST set the
// calibration lists the no-trump contracts that fail open-handed (marked where such a suit makes), the
// contracts unwhisted that fail open-handed (with the defenders' whisting values and answers), the
// contracts named two tricks or more from what they take open-handed (with each denomination's
// tricks, the best discard's and the forecast's chances) and the misères caught, each with its deal.
// --first=N and --duplicate-first=N play the calibration's and the duplicate play's deals from deal
// N on. ZEN_MEASURE_PAIRS=robot-bachelor,... plays only the duplicate pairs named, in Sochi, and
// parts each pair's mean by kind of seating. ZEN_MEASURE_ALLPASS parts the all-pass cards' lost
// tricks by trick and by the card's place in it, and gives those the sure losses lost.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <numeric>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "corpus.h"
#include "support/default_rules.h"
#include "support/hex.h"
#include "support/measured_game.h"

namespace {

int Deals = 40;  // --deals=N
// --first=N: the calibration plays deals N, N + 5, N + 10, … (all of N's kind) instead of its own;
// --duplicate-first=N the same for the duplicate play.
long long First = -1, DuplicateFirst = -1;

// Desks at a time where no count is compared and no time taken: ZEN_MEASURE_DESKS, else three.
int Together = 3;
// The deal i of a range that starts at `first`, all of first's kind.
tDealNumber RangeDeal(long long first, int i) {
  return tDealNumber(first + std::int64_t(DealKindCount) * i);
}

// Roster entries, with the roster's ratings.
enum { eXRay, eRobot, eStudent, eBachelor, eMaster, eEntryCount };
constexpr const char* EntryNames[] = {"Рентген", "Робот", "Студент", "Бакалавр", "Магистр"};
constexpr int RosterRatings[] = {1000, 500, 445, 470, 520};

struct tFamily {
  const char* Name;
  iGameStyle Style;
  bool Gusarik;
};
constexpr tFamily Families[] = {{"Leningrad", gyLeningrad, false},
                                {"Sochi", gySochi, false},
                                {"Rostov", gyRostov, false},
                                {"Гусарик", gySochi, true}};

// Every player at every seat (the rotations), and each at all three.
constexpr std::array<int, 3> Seatings[] = {{0, 1, 2}, {1, 2, 3}, {2, 3, 4}, {3, 4, 0}, {4, 0, 1},
                                           {0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {3, 3, 3}, {4, 4, 4}};

// The reproducibility's deals: family, seating, deal kind and (for the take-back) trick in turn.
std::vector<tMeasuredGame> ReproducibleGames() {
  std::vector<tMeasuredGame> games;
  for (int i = 0; i < std::max(1, Deals / 2); ++i) {
    tMeasuredGame game;
    game.Number = MeasureDealNumber(i);
    game.Style = Families[i % 4].Style;
    game.Gusarik = Families[i % 4].Gusarik;
    game.Entries = Seatings[i % 10];
    game.Conventions = SetDefaultRules;
    games.push_back(game);
  }
  return games;
}

struct tReproducible {
  int Deals = 0, Unfinished = 0, Refused = 0;
  int SecondRun = 0, TakenBack = 0,
      SecondDesk = 0;       // records that differ (deals without play not taken back)
  int SecondRunCounts = 0;  // deals whose nodes or samples differ
};
tReproducible Repro;
std::vector<tMeasuredDeal> FirstRun;

// Per deal a line of its record in hex, then a line of its decisions: stage, entry, cards, nodes and
// samples of each.
void WriteRecords(const char* path) {
  std::ofstream out(path, std::ios::binary);
  for (const tMeasuredDeal& deal : FirstRun) {
    out << HexOf(deal.Record) << "\n";
    for (const tMeasuredDecision& d : deal.Decisions)
      out << int(d.Stage) << ' ' << d.Entry << ' ' << d.Cards << ' ' << d.Nodes << ' ' << d.Samples << ';';
    out << "\n";
  }
}

void BM_Reproducible(benchmark::State& state) {
  for (auto _ : state) {
    const std::vector<tMeasuredGame> games = ReproducibleGames();
    FirstRun = PlayMeasured(games);
    const std::vector<tMeasuredDeal> second = PlayMeasured(games);
    std::vector<tMeasuredGame> back = games;
    for (std::size_t i = 0; i < back.size(); ++i) {
      back[i].Record = FirstRun[i].Record;
      back[i].TakeBackTrick = 1 + int(i) % 9;
    }
    const std::vector<tMeasuredDeal> takenBack = PlayMeasured(back);
    const std::vector<tMeasuredDeal> beside = PlayMeasured(games, 2);
    Repro.Deals = int(games.size());
    for (std::size_t i = 0; i < games.size(); ++i) {
      Repro.Unfinished += !FirstRun[i].Finished;
      Repro.Refused += FirstRun[i].Refused;
      Repro.SecondRun += second[i].Record != FirstRun[i].Record;
      Repro.SecondRunCounts += second[i].Decisions != FirstRun[i].Decisions;
      Repro.TakenBack += FirstRun[i].TricksLogged > 0 && takenBack[i].Record != FirstRun[i].Record;
      Repro.SecondDesk += beside[i].Record != FirstRun[i].Record;
    }
    if (const char* path = std::getenv("ZEN_MEASURE_RECORDS")) WriteRecords(path);
  }
}
BENCHMARK(BM_Reproducible)->Iterations(1)->Unit(benchmark::kSecond);

// Duplicate play.

// The kinds of seating a deal's difference comes from, with pairs chosen: all-pass, else by the
// contract (a misère or not) and the role of the one player of its kind (A among two B, or B among
// two A), declarer or defender.
enum { kAllPass, kContract = 1, kMisere = 5, kSeatingKinds = 9 };
enum { kLoneADeclares, kLoneADefends, kLoneBDeclares, kLoneBDefends };
constexpr const char* SeatingKindNames[] = {"all-pass",
                                            "contract, A declares",
                                            "contract, A defends",
                                            "contract, B declares",
                                            "contract, B defends",
                                            "misère, A declares",
                                            "misère, A defends",
                                            "misère, B declares",
                                            "misère, B defends"};

struct tPairing {
  int A, B;
  std::vector<double> Differences;   // per deal, A less B
  std::vector<tDealNumber> Numbers;  // of those deals
  // Per deal, the part of its difference each kind of seating gave, each seating's difference less
  // that of the same places in the deal played by three B.
  std::vector<std::array<double, kSeatingKinds>> Parts;
};
std::vector<std::pair<std::string, std::vector<tPairing>>> Orderings;

// The six seatings of a deal: one A at each seat among two B, then one B among two A.
std::array<std::array<int, 3>, 6> DuplicateSeatings(int a, int b) {
  std::array<std::array<int, 3>, 6> seatings{};
  for (int seat = 0; seat < 3; ++seat) {
    seatings[seat] = {b, b, b};
    seatings[seat][seat] = a;
    seatings[3 + seat] = {a, a, a};
    seatings[3 + seat][seat] = b;
  }
  return seatings;
}

// A's mean result less B's over the seats that play (not the dummy's).
bool SeatingDifference(const tMeasuredDeal& deal, const std::array<int, 3>& entries, int a,
                       double& difference) {
  double sum[2] = {0, 0};
  int count[2] = {0, 0};
  for (int i = 0; i < 3; ++i)
    if (!deal.Dummy[i]) {
      const int side = entries[i] == a ? 0 : 1;
      sum[side] += deal.Results[i];
      ++count[side];
    }
  if (!deal.Finished || !count[0] || !count[1]) return false;
  difference = sum[0] / count[0] - sum[1] / count[1];
  return true;
}

// parted: each deal is played by three B as well, to part its difference by kind of seating.
void PlayPairs(const tFamily& family, const std::vector<std::pair<int, int>>& pairs, bool parted = false) {
  std::vector<tPairing> pairings;
  for (const auto& [a, b] : pairs) {
    const auto seatings = DuplicateSeatings(a, b);
    const std::size_t stride = parted ? 7 : 6;
    std::vector<tMeasuredGame> games;
    for (int i = 0; i < Deals; ++i)
      for (std::size_t s = 0; s < stride; ++s) {
        const std::array<int, 3> entries = s < 6 ? seatings[s] : std::array<int, 3>{b, b, b};
        tMeasuredGame game;
        // apart from the other tables' deals
        game.Number =
            DuplicateFirst >= 0 ? RangeDeal(DuplicateFirst, i) : MeasureDealNumber(100000 + i, sRandom);
        game.Style = family.Style;
        game.Gusarik = family.Gusarik;
        game.Entries = entries;
        game.Conventions = SetDefaultRules;
        games.push_back(game);
      }
    const std::vector<tMeasuredDeal> deals = PlayMeasured(games, Together);
    tPairing pairing{a, b, {}, {}, {}};
    for (int i = 0; i < Deals; ++i) {
      double sum = 0;
      int counted = 0;
      std::array<double, kSeatingKinds> parts{};
      for (int s = 0; s < 6; ++s)
        if (double d = 0; SeatingDifference(deals[i * stride + s], seatings[s], a, d)) {
          sum += d;
          ++counted;
          double base = 0;
          if (!parted || !SeatingDifference(deals[i * stride + 6], seatings[s], a, base)) continue;
          const tMeasuredDeal& deal = deals[i * stride + s];
          const int lone = s < 3 ? s : s - 3;
          const bool declares = deal.Declarer == lone + 1;
          const int role = s < 3 ? (declares ? kLoneADeclares : kLoneADefends)
                                 : (declares ? kLoneBDeclares : kLoneBDefends);
          const int kind =
              deal.Contract == bcPass ? kAllPass : (IsMisere(deal.Contract) ? kMisere : kContract) + role;
          parts[kind] += d - base;
        }
      if (counted) {
        for (double& part : parts) part /= counted;
        pairing.Differences.push_back(sum / counted);
        pairing.Numbers.push_back(games[i * stride].Number);
        pairing.Parts.push_back(parts);
      }
    }
    pairings.push_back(std::move(pairing));
  }
  Orderings.emplace_back(family.Name, std::move(pairings));
}

// ZEN_MEASURE_PAIRS: the pairs to play, as "robot-bachelor,master-robot" (the entries' keys below),
// in Sochi only; unset, every pair of both tables.
constexpr const char* EntryKeys[] = {"xray", "robot", "student", "bachelor", "master"};
std::vector<std::pair<int, int>> ChosenPairs() {
  std::vector<std::pair<int, int>> pairs;
  const char* text = std::getenv("ZEN_MEASURE_PAIRS");
  if (!text) return pairs;
  auto entry = [](const std::string& key) {
    for (int e = 0; e < eEntryCount; ++e)
      if (key == EntryKeys[e]) return e;
    std::fprintf(stderr, "ZEN_MEASURE_PAIRS: no player \"%s\"\n", key.c_str());
    std::exit(2);
  };
  std::string list = text;
  for (std::size_t start = 0; start < list.size();) {
    std::size_t end = list.find(',', start);
    if (end == std::string::npos) end = list.size();
    const std::string pair = list.substr(start, end - start);
    const std::size_t dash = pair.find('-');
    if (dash == std::string::npos) {
      std::fprintf(stderr, "ZEN_MEASURE_PAIRS: \"%s\" is not A-B\n", pair.c_str());
      std::exit(2);
    }
    pairs.emplace_back(entry(pair.substr(0, dash)), entry(pair.substr(dash + 1)));
    start = end + 1;
  }
  return pairs;
}

void BM_Duplicate(benchmark::State& state) {
  for (auto _ : state) {
    if (const auto chosen = ChosenPairs(); !chosen.empty()) {
      PlayPairs(Families[1], chosen, true);
      continue;
    }
    std::vector<std::pair<int, int>> all;
    for (int a : {eXRay, eMaster, eRobot, eBachelor})
      for (int b : {eMaster, eRobot, eBachelor, eStudent})
        if (a != b && RosterRatings[a] > RosterRatings[b]) all.emplace_back(a, b);
    PlayPairs(Families[1], all);
    PlayPairs(Families[3], {{eXRay, eMaster},
                            {eMaster, eRobot},
                            {eMaster, eBachelor},
                            {eBachelor, eStudent},
                            {eRobot, eStudent}});
  }
}
BENCHMARK(BM_Duplicate)->Iterations(1)->Unit(benchmark::kSecond);

// The mean and its 95% bootstrap interval (2,000 resamples, a fixed seed).
struct tInterval {
  double Mean = 0, Low = 0, High = 0;
};
tInterval Bootstrap(const std::vector<double>& values) {
  tInterval interval;
  if (values.empty()) return interval;
  auto mean = [](const std::vector<double>& v) {
    return std::accumulate(v.begin(), v.end(), 0.0) / double(v.size());
  };
  interval.Mean = mean(values);
  std::mt19937 random(12345);
  std::uniform_int_distribution<std::size_t> pick(0, values.size() - 1);
  std::vector<double> means, sample(values.size());
  for (int r = 0; r < 2000; ++r) {
    for (double& v : sample) v = values[pick(random)];
    means.push_back(mean(sample));
  }
  interval.Low = Percentile(means, 0.025);
  interval.High = Percentile(means, 0.975);
  return interval;
}

// Diagnostics by level.

struct tLevelDiagnostics {
  int Deals = 0, AllPass = 0, Miseres = 0, MiseresMake = 0, MiseresMade = 0;
  int AllPassSeats = 0, AllPassAbove = 0;
  int Declared = 0;
  double Regret = 0;
  int FixedDeals = 0, DeclarerDeficit = 0, DefenceDeficit = 0;
};
std::map<int, tLevelDiagnostics> Diagnostics;

// The tricks card j of a contract lost its side against the best card there, by the searches before
// it and before the next card (the last trick's cards are forced).
int CardLost(const std::vector<tMeasuredCard>& cards, std::size_t j, tPlayerNumber declarer, bool misere) {
  const tMeasuredCard &card = cards[j], &next = cards[j + 1];
  const int before = card.Totals[declarer - 1], after = next.Totals[declarer - 1];
  return (card.Player == declarer) != misere ? before - after : after - before;
}

void AddDeficits(const tMeasuredDeal& deal, tLevelDiagnostics& d) {
  if (deal.Declarer == 0 || deal.Cards.empty()) return;
  ++d.FixedDeals;
  for (std::size_t j = 0; j + 1 < deal.Cards.size(); ++j)
    (deal.Cards[j].Player == deal.Declarer ? d.DeclarerDeficit : d.DefenceDeficit) +=
        CardLost(deal.Cards, j, deal.Declarer, IsMisere(deal.Contract));
}

void BM_Diagnostics(benchmark::State& state) {
  for (auto _ : state) {
    const int count = std::max(1, Deals / 2);
    std::vector<tMeasuredGame> games;
    for (int entry = 0; entry < eEntryCount; ++entry)
      for (int i = 0; i < count; ++i) {
        tMeasuredGame game;
        game.Number = MeasureDealNumber(200000 + i, sRandom);
        game.Entries = {entry, entry, entry};
        game.Conventions = SetDefaultRules;
        game.Diagnose = true;
        games.push_back(game);
      }
    const std::vector<tMeasuredDeal> deals = PlayMeasured(games, Together);
    std::vector<tMeasuredGame> fixed;
    for (std::size_t k = 0; k < games.size(); ++k) {
      tLevelDiagnostics& d = Diagnostics[games[k].Entries[0]];
      const tMeasuredDeal& deal = deals[k];
      if (!deal.Finished) continue;
      ++d.Deals;
      if (deal.Declarer) {
        ++d.Declared;
        d.Regret += deal.Regret;
      }
      if (deal.Contract == bcPass) {
        ++d.AllPass;
        for (int n = 0; n < 3; ++n, ++d.AllPassSeats)
          if (!deal.Cards.empty()) d.AllPassAbove += std::max(0, deal.Tricks[n] - deal.Cards[0].Totals[n]);
      } else if (IsMisere(deal.Contract)) {
        ++d.Miseres;
        d.MiseresMake += deal.MisereMakes;
        d.MiseresMade += deal.Tricks[deal.Declarer - 1] == 0;
      }
      // The auction of "Магистр" at every seat, played from the first card by every level.
      if (games[k].Entries[0] == eMaster && deal.Contract != bcPass)
        for (int entry = 0; entry < eEntryCount; ++entry) {
          tMeasuredGame game = games[k];
          game.Entries = {entry, entry, entry};
          game.Record = deal.Record;
          game.TakeBackTrick = 0;  // a contract's play starts after its last whisting entry
          fixed.push_back(game);
        }
    }
    const std::vector<tMeasuredDeal> played = PlayMeasured(fixed, Together);
    for (std::size_t k = 0; k < fixed.size(); ++k) AddDeficits(played[k], Diagnostics[fixed[k].Entries[0]]);
  }
}
BENCHMARK(BM_Diagnostics)->Iterations(1)->Unit(benchmark::kSecond);

// Calibration: "Магистр" at every seat under Leningrad, Sochi and Rostov, in series of SeriesLength
// deals; the as-dealt deals, then the two evened kinds apart.

constexpr int SeriesLength = 10;
constexpr iSharpness CalibrationKinds[] = {sRandom, sUniform, sLowSharp};
constexpr const char* KindNames[] = {"as dealt", "evened", "a little evened"};

// The band of a chance (tenths) or of misère's expected tricks.
constexpr double RiskBands[] = {0, 0.1, 0.2, 0.3, 0.4, 0.6, 1.0, 1e9};
constexpr int RiskBandCount = 7;
int ChanceBand(double chance) {
  return std::clamp(int(chance * 10), 0, 9);
}
int RiskBand(double risk) {
  int band = 0;
  while (band + 1 < RiskBandCount && risk >= RiskBands[band + 1]) ++band;
  return band;
}

struct tBand {
  int Count = 0, Made = 0;
  double Predicted = 0;
};
struct tCalibration {
  int Deals = 0, AllPass = 0, Contracts = 0, Whisted = 0, WhistedMade = 0, Miseres = 0, Caught = 0;
  int Sixes = 0, SixesMade = 0;
  // No trump: contracts, whisted, made of those; failing with every card seen while a suit at the same
  // level that the auction left to name makes. Misères caught that no discard could have saved.
  int NoTrumps = 0, NoTrumpsWhisted = 0, NoTrumpsMade = 0, NoTrumpsBetterInSuit = 0, CaughtAnyway = 0;
  // Against the open-hand search, the discard kept: contracts no defender plays and those failing;
  // sixes failing by two or more and those unwhisted; contracts named within one trick of their
  // denomination's tricks, and above the most of any denomination where the auction did not force it.
  int Unwhisted = 0, UnwhistedFailing = 0, SixesFailingByTwo = 0, SixesFailingByTwoUnwhisted = 0;
  int Named = 0, NamedWithinOne = 0, NamedAboveOwnWill = 0;
  // For the listing: of those named, six spades under "Сталинград" and those within one; the others
  // named two or more below and above.
  int NamedStalingradSixes = 0, StalingradSixesWithinOne = 0, NamedBelowByTwo = 0, NamedAboveByTwo = 0;
  // All-pass: the tricks the cards lost against the open-hand search, with the bounds of that
  // figure, and the sure losses.
  int AllPassLost = 0, AllPassLostForSure = 0, AllPassLostAtMost = 0, SureLosses = 0;
  // With ZEN_MEASURE_ALLPASS: the lost tricks by trick and by the card's place in it, and those the
  // sure losses lost.
  std::array<int, 10> LostByTrick{};
  std::array<int, 3> LostByPlace{};
  int SureLost = 0;
  std::array<tBand, 10> Chances{};
  std::array<tBand, RiskBandCount> Risks{};
};
constexpr int CalibratedFamilies = 3;                                      // "Гусарик" apart
std::array<std::array<tCalibration, 3>, CalibratedFamilies> Calibrations;  // [family][kind]
std::vector<std::string> Listed;                                           // with ZEN_MEASURE_LIST

void List(const char* family, const char* what, const tSeriesDeal& d) {
  char head[160];
  std::snprintf(head, sizeof head, "%s, deal %lld, %s, %s, forecast %.3f, tricks %d: ", family,
                (long long)d.Number, what, TermText(tmBid, d.Contract).c_str(), d.Predicted,
                d.DeclarerTricks);
  Listed.push_back(head + d.Layout);
}

// A contract named two tricks or more from what its denomination takes open-handed: the tricks of
// each denomination with the discard kept (spades, clubs, diamonds, hearts, no trump), the most of
// the contract's denomination over every discard and one discard that takes it, the forecast's
// chances of six to ten tricks, the declarer's last bid and whether the contract was played.
void ListNamed(const char* family, int level, const tSeriesDeal& d) {
  List(family, level < d.OpenTricks ? "named below" : "named above", d);
  std::string& line = Listed.back();
  char text[200];
  const auto& o = d.OpenByDenomination;
  std::snprintf(text, sizeof text, " | open-handed s %d c %d d %d h %d n %d | best discard %d (%s) | chances",
                o[0], o[1], o[2], o[3], o[4], d.BestDiscardTricks, HandText(d.BestDiscard).c_str());
  line += text;
  for (double chance : d.LevelChances) {
    std::snprintf(text, sizeof text, " %.2f", chance);
    line += text;
  }
  line += " | last bid " + TermText(tmBid, d.LastBid) + (d.Whisted ? " | whisted" : " | unwhisted");
}

void BM_Calibration(benchmark::State& state) {
  for (auto _ : state) {
    std::vector<tMeasuredGame> games;
    std::vector<tCalibration*> calibrationOf;
    std::vector<int> familyOf;
    for (int f = 0; f < CalibratedFamilies; ++f)
      for (int k = 0; k < 3; ++k) {
        // As dealt the full count; each evened kind a third of it.
        const int count = k == 0 ? Deals : First >= 0 ? 0 : std::max(SeriesLength, Deals / 3);
        for (int first = 0; first < count; first += SeriesLength) {
          tMeasuredGame game;
          game.Style = Families[f].Style;
          game.Entries = {eMaster, eMaster, eMaster};
          game.Conventions = SetDefaultRules;
          game.AllPassCards = true;
          game.NamingDetail = std::getenv("ZEN_MEASURE_LIST") != nullptr;
          for (int i = first; i < std::min(count, first + SeriesLength); ++i)
            game.Series.push_back(First >= 0 ? RangeDeal(First, i)
                                             : MeasureDealNumber(300000 + i, CalibrationKinds[k]));
          game.Number = game.Series.front();
          games.push_back(game);
          calibrationOf.push_back(&Calibrations[f][k]);
          familyOf.push_back(f);
        }
      }
    const std::vector<tMeasuredDeal> series = PlayMeasured(games, Together);
    const bool listing = std::getenv("ZEN_MEASURE_LIST");
    for (std::size_t g = 0; g < games.size(); ++g) {
      tCalibration& c = *calibrationOf[g];
      const char* family = Families[familyOf[g]].Name;
      for (const tSeriesDeal& d : series[g].Series) {
        ++c.Deals;
        if (d.Contract == bcPass) {
          ++c.AllPass;
          for (std::size_t j = 0; j < d.Cards.size(); ++j) {
            const int lost = d.Cards[j].Lost;
            c.AllPassLost += lost;
            c.AllPassLostForSure += d.Cards[j].LostForSure;
            c.AllPassLostAtMost += d.Cards[j].LostAtMost;
            c.LostByTrick[std::min<std::size_t>(j / 3, 9)] += lost;
            c.LostByPlace[j % 3] += lost;
            if (d.Cards[j].SureLoss) c.SureLost += lost;
          }
          c.SureLosses += d.SureLosses;
          continue;
        }
        if (IsMisere(d.Contract)) {
          ++c.Miseres;
          c.Caught += !d.Made;
          c.CaughtAnyway += !d.Made && !d.MisereCouldMake;
          if (listing && !d.Made) List(family, d.MisereCouldMake ? "caught" : "caught anyway", d);
          if (d.Forecast) {
            tBand& band = c.Risks[RiskBand(d.Predicted)];
            ++band.Count;
            band.Made += !d.Made;  // the misère caught
            band.Predicted += d.Predicted;
          }
          continue;
        }
        if (d.Contract == bcWithout3) continue;
        ++c.Contracts;
        if (d.OpenTricks >= 0) {
          const int level = (d.Contract >> 4) + 5, most = std::max(d.OpenTricks, d.OpenSuitTricks);
          c.Unwhisted += !d.Whisted;
          c.UnwhistedFailing += !d.Whisted && d.OpenTricks < level;
          if (listing && !d.Whisted && d.OpenTricks < level) {
            List(family, "fails unwhisted", d);
            Listed.back() += " | open-handed " + std::to_string(d.OpenTricks) + " | " + d.Whisting;
          }
          if (level == 6 && d.OpenTricks <= level - 2)
            ++c.SixesFailingByTwo, c.SixesFailingByTwoUnwhisted += !d.Whisted;
          ++c.Named;
          c.NamedWithinOne += std::abs(level - d.OpenTricks) <= 1;
          if (listing && std::abs(level - d.OpenTricks) > 1) ListNamed(family, level, d);
          if (d.StalingradSix)
            ++c.NamedStalingradSixes, c.StalingradSixesWithinOne += std::abs(level - d.OpenTricks) <= 1;
          else
            c.NamedBelowByTwo += level <= d.OpenTricks - 2, c.NamedAboveByTwo += level >= d.OpenTricks + 2;
          // Of their own will: the level below in the same denomination would still have been
          // at or above the declarer's last bid. A denomination that only the level bid allows
          // (another six over six spades) is the auction's doing, not the naming's.
          const bool lowerAllowed = level > 6 && d.Contract - 16 >= d.LastBid;
          c.NamedAboveOwnWill += level > most && lowerAllowed;
        }
        if (d.OpenTricks >= 0 && ContractTrump(d.Contract) == NoTrump) {
          const int level = (d.Contract >> 4) + 5;
          ++c.NoTrumps;
          c.NoTrumpsWhisted += d.Whisted;
          c.NoTrumpsMade += d.Whisted && d.Made;
          const bool suitMakes = d.OpenTricks < level && NamedSuitMakes(d);
          c.NoTrumpsBetterInSuit += suitMakes;
          if (listing && d.OpenTricks < level)
            List(family, suitMakes ? "fails, a suit makes" : "fails open", d);
        }
        if (!d.Whisted) continue;  // its outcome is not seen in play
        ++c.Whisted;
        c.WhistedMade += d.Made;
        if ((d.Contract >> 4) == 1) ++c.Sixes, c.SixesMade += d.Made;
        if (d.Forecast) {
          tBand& band = c.Chances[ChanceBand(d.Predicted)];
          ++band.Count;
          band.Made += d.Made;
          band.Predicted += d.Predicted;
        }
      }
    }
  }
}
BENCHMARK(BM_Calibration)->Iterations(1)->Unit(benchmark::kSecond);

// No trump's forecast against play: every hand of the deals (from --first on, else the calibration's
// as dealt) with a no-trump forecast, the widow put back, played out by "Магистр" at every seat in six
// no trump against two whists under Sochi's default conventions, the declarer's tricks beside the
// chances its hand's model gives the levels 6 to 8 (in bands); one desk.
std::array<std::array<tBand, 10>, 3> NoTrumpBands;  // [level 6..8][chance band]

void BM_NoTrumpForecast(benchmark::State& state) {
  tQueueDispatcher queue;
  InstallDispatcher(&queue);
  for (auto _ : state) {
    tSeatedDesk<tOru3> desk;
    desk.GameStyle = gySochi;
    SetDefaultRules(desk);
    for (int i = 0; i < Deals; ++i) {
      const tDealNumber number = First >= 0 ? RangeDeal(First, i) : MeasureDealNumber(300000 + i, sRandom);
      const auto hands = tCustomRandomizer().DealByNumber(number);
      const tCardSet widow = ~(hands[0] | hands[1] | hands[2]);
      for (tPlayerNumber declarer = 1; declarer <= 3; ++declarer) {
        tOruBid bid(dynamic_cast<tOruPlayer&>(desk.Player(declarer)));
        const tCardSet hand = hands[declarer - 1];
        bid.Hand = hand;
        bid.Seat = declarer;
        bid.PrepareContractPrices();
        std::array<double, 3> chances{};
        for (int level = 6; level <= 8; ++level)
          chances[level - 6] = bid.MakeChance(hand, widow, tBidCode((level - 5) * 16 + 5));
        if (chances[0] < 0) continue;  // no forecast
        desk.PendingFirstHand = piEast;
        desk.SetStage(dsDeal);
        desk.Recorder->Clear();
        desk.Recorder->PreparedHands = {hands[0], hands[1], hands[2]};
        desk.NextDeal();
        bool dealt = true;
        for (tPlayerNumber n = 1; n <= 3 && dealt; ++n) dealt = Bid(desk, n == declarer ? 0x11 : bcPass);
        if (!dealt || !NameContractAndWhist(desk, 0x15)) continue;
        while (desk.Stage == dsPlay && PlayOn(desk, desk.PointPlayer().Turn())) {
        }
        const int tricks = desk.Player(declarer).TricksWon();
        for (int level = 6; level <= 8; ++level) {
          const double chance = chances[level - 6];
          tBand& band = NoTrumpBands[level - 6][ChanceBand(chance)];
          ++band.Count;
          band.Made += tricks >= level;
          band.Predicted += chance;
        }
      }
      queue.Pump();
    }
  }
  InstallDispatcher(nullptr);
}
BENCHMARK(BM_NoTrumpForecast)->Iterations(1)->Unit(benchmark::kSecond);

// The 95% Wilson interval of a rate, in per cent.
std::pair<double, double> Wilson(int part, int whole) {
  if (!whole) return {0, 0};
  const double z = 1.96, n = whole, p = part / n;
  const double centre = (p + z * z / (2 * n)) / (1 + z * z / n);
  const double half = z * std::sqrt(p * (1 - p) / n + z * z / (4 * n * n)) / (1 + z * z / n);
  return {100 * std::max(0.0, centre - half), 100 * std::min(1.0, centre + half)};
}

double Share(int part, int whole) {
  return whole ? 100.0 * part / whole : 0.0;
}

void PrintReproducible() {
  std::printf(
      "\nreproducible over %d deals: unfinished %d, refused %d; records that differ: second run %d, "
      "taken back %d, second desk %d; second run's nodes or samples differ in %d\n",
      Repro.Deals, Repro.Unfinished, Repro.Refused, Repro.SecondRun, Repro.TakenBack, Repro.SecondDesk,
      Repro.SecondRunCounts);
}

void PrintOrderings() {
  for (const auto& [family, pairings] : Orderings) {
    std::printf("\n%s: %-10s %-10s %6s %9s %20s %8s %8s\n", Padded(family, 9).c_str(), "A", "B", "deals",
                "mean", "95% interval", "gap", "roster");
    for (const tPairing& p : pairings) {
      const tInterval i = Bootstrap(p.Differences);
      std::printf("%s  %s %s %6zu %9.3f  [%7.3f, %7.3f] %8.0f %8d\n", Padded("", 9).c_str(),
                  Padded(EntryNames[p.A], 10).c_str(), Padded(EntryNames[p.B], 10).c_str(),
                  p.Differences.size(), i.Mean, i.Low, i.High, 50 * i.Mean,
                  RosterRatings[p.A] - RosterRatings[p.B]);
    }
  }
  // With pairs chosen, where each pair's difference comes from, and with ZEN_MEASURE_LIST the deals
  // A lost most on.
  if (!std::getenv("ZEN_MEASURE_PAIRS")) return;
  for (const auto& [family, pairings] : Orderings)
    for (const tPairing& p : pairings) {
      std::printf("\n%s − %s by kind of seating (the parts of the mean):\n", EntryNames[p.A],
                  EntryNames[p.B]);
      for (int k = 0; k < kSeatingKinds; ++k) {
        std::vector<double> part;
        for (const auto& parts : p.Parts) part.push_back(parts[k]);
        const tInterval i = Bootstrap(part);
        std::printf("  %-22s %9.3f  [%7.3f, %7.3f]\n", SeatingKindNames[k], i.Mean, i.Low, i.High);
      }
      if (!std::getenv("ZEN_MEASURE_LIST")) continue;
      std::vector<std::size_t> order(p.Differences.size());
      std::iota(order.begin(), order.end(), 0);
      std::sort(order.begin(), order.end(),
                [&](std::size_t x, std::size_t y) { return p.Differences[x] < p.Differences[y]; });
      for (std::size_t j = 0; j < std::min<std::size_t>(20, order.size()); ++j) {
        const std::size_t d = order[j];
        std::printf("  deal %lld %8.2f:", (long long)p.Numbers[d], p.Differences[d]);
        for (int k = 0; k < kSeatingKinds; ++k)
          if (p.Parts[d][k] != 0) std::printf("  %s %.2f", SeatingKindNames[k], p.Parts[d][k]);
        std::printf("\n");
      }
    }
}

void PrintDiagnostics() {
  std::printf("\n%-10s %6s %10s %8s %11s %5s %11s %11s %12s %9s %8s\n", "player", "deals", "all-pass %",
              "misères", "make exact", "made", "above/seat", "regret/bid", "fixed deals", "declarer",
              "defence");
  for (const auto& [entry, d] : Diagnostics)
    std::printf("%s %6d %10.1f %8d %11d %5d %11.3f %11.2f %12d %9.3f %8.3f\n",
                Padded(EntryNames[entry], 10).c_str(), d.Deals, Share(d.AllPass, d.Deals), d.Miseres,
                d.MiseresMake, d.MiseresMade, d.AllPassSeats ? double(d.AllPassAbove) / d.AllPassSeats : 0.0,
                d.Declared ? d.Regret / d.Declared : 0.0, d.FixedDeals,
                d.FixedDeals ? double(d.DeclarerDeficit) / d.FixedDeals : 0.0,
                d.FixedDeals ? double(d.DefenceDeficit) / d.FixedDeals : 0.0);
}

// A band of chance indented: its range, count, mean forecast, share made and its interval.
void PrintChanceBand(int indent, int b, const tBand& band) {
  const auto [low, high] = Wilson(band.Made, band.Count);
  std::printf("%*s %.1f–%.1f %6d %10.3f %8.1f  [%5.1f, %5.1f]\n", indent, "", b / 10.0, (b + 1) / 10.0,
              band.Count, band.Predicted / band.Count, Share(band.Made, band.Count), low, high);
}

// The listing, then per family as dealt the contracts named with six spades under "Сталинград" apart.
void PrintListed() {
  if (!std::getenv("ZEN_MEASURE_LIST")) return;
  for (const std::string& line : Listed) std::printf("%s\n", line.c_str());
  for (int f = 0; f < CalibratedFamilies; ++f) {
    const tCalibration& c = Calibrations[f][0];
    if (!c.Named) continue;
    const int named = c.Named - c.NamedStalingradSixes,
              within = c.NamedWithinOne - c.StalingradSixesWithinOne;
    const auto [low, high] = Wilson(within, named);
    std::printf(
        "%s, as dealt: contracts named, six spades under \"Сталинград\" apart (%d, %d of them within one): "
        "within one of the open-hand tricks %d/%d %.1f [%.1f, %.1f]; two or more below %d, above %d\n",
        Families[f].Name, c.NamedStalingradSixes, c.StalingradSixesWithinOne, within, named,
        Share(within, named), low, high, c.NamedBelowByTwo, c.NamedAboveByTwo);
  }
}

void PrintCalibration() {
  if (!Calibrations[0][0].Deals) return;
  std::printf("\n%-26s %6s %10s %9s %8s %8s %10s %8s %8s %9s\n", "Магистр", "deals", "all-pass %",
              "contracts", "whisted", "made %", "sixes made", "misères", "caught", "caught %");
  for (int f = 0; f < CalibratedFamilies; ++f)
    for (int k = 0; k < 3; ++k) {
      const tCalibration& c = Calibrations[f][k];
      std::printf("%s %s %6d %10.1f %9d %8d %8.1f %5d/%-4d %8d %8d %9.1f\n",
                  Padded(Families[f].Name, 9).c_str(), Padded(KindNames[k], 16).c_str(), c.Deals,
                  Share(c.AllPass, c.Deals), c.Contracts, c.Whisted, Share(c.WhistedMade, c.Whisted),
                  c.SixesMade, c.Sixes, c.Miseres, c.Caught, Share(c.Caught, c.Miseres));
    }
  // The rates with their 95% intervals, and no trump and misère against the open-hand search.
  const auto rate = [](int part, int whole) {
    const auto [low, high] = Wilson(part, whole);
    char text[64];
    std::snprintf(text, sizeof text, "%d/%d %.1f [%.1f, %.1f]", part, whole, Share(part, whole), low, high);
    return std::string(text);
  };
  for (int f = 0; f < CalibratedFamilies; ++f)
    for (int k = 0; k < 3; ++k)
      if (const tCalibration& c = Calibrations[f][k]; c.Deals) {
        std::printf("\n%s, %s: all-pass %s; whisted made %s\n", Families[f].Name, KindNames[k],
                    rate(c.AllPass, c.Deals).c_str(), rate(c.WhistedMade, c.Whisted).c_str());
        std::printf("  no trump: whisted made %s; failing open-handed while a suit makes %s\n",
                    rate(c.NoTrumpsMade, c.NoTrumpsWhisted).c_str(),
                    rate(c.NoTrumpsBetterInSuit, c.NoTrumps).c_str());
        std::printf("  misère: bid %s; caught %s, of them lost whatever the discard %d\n",
                    rate(c.Miseres, c.Deals).c_str(), rate(c.Caught, c.Miseres).c_str(), c.CaughtAnyway);
        std::printf(
            "  misère: caught that another discard of the twelve cards makes with every card seen %s\n",
            rate(c.Caught - c.CaughtAnyway, c.Miseres).c_str());
        std::printf("  unwhisted: failing open-handed %s; sixes failing by two or more, unwhisted %s\n",
                    rate(c.UnwhistedFailing, c.Unwhisted).c_str(),
                    rate(c.SixesFailingByTwoUnwhisted, c.SixesFailingByTwo).c_str());
        const auto perDeal = [&](int tricks) { return c.AllPass ? double(tricks) / c.AllPass : 0.0; };
        std::printf(
            "  all-pass: tricks lost per deal %.2f (for sure %.2f, at most %.2f) over the three seats; "
            "sure losses %d\n",
            perDeal(c.AllPassLost), perDeal(c.AllPassLostForSure), perDeal(c.AllPassLostAtMost),
            c.SureLosses);
        if (std::getenv("ZEN_MEASURE_ALLPASS") && c.AllPass) {
          std::printf("  all-pass lost by trick:");
          for (int t = 0; t < 10; ++t) std::printf(" %.2f", double(c.LostByTrick[t]) / c.AllPass);
          std::printf("; by place: lead %.2f, second %.2f, third %.2f; by the sure losses %d\n",
                      double(c.LostByPlace[0]) / c.AllPass, double(c.LostByPlace[1]) / c.AllPass,
                      double(c.LostByPlace[2]) / c.AllPass, c.SureLost);
        }
        std::printf(
            "  contracts named: within one of the open-hand tricks %s; "
            "above the open-hand maximum of their own will %s\n",
            rate(c.NamedWithinOne, c.Named).c_str(), rate(c.NamedAboveOwnWill, c.Named).c_str());
      }
  for (int f = 0; f < CalibratedFamilies; ++f)
    for (int k = 0; k < 3; ++k) {
      const tCalibration& c = Calibrations[f][k];
      if (!c.Deals) continue;
      const std::string name = std::string(Families[f].Name) + ", " + KindNames[k];
      const int indent = int(name.size());
      std::printf("\n%s, whisted contracts: %-9s %6s %10s %8s %18s\n", name.c_str(), "chance", "count",
                  "predicted", "made %", "95% interval");
      for (int b = 0; b < 10; ++b)
        if (const tBand& band = c.Chances[b]; band.Count) PrintChanceBand(indent + 19, b, band);
      std::printf("%s, misères: %-9s %6s %10s %8s %18s\n", name.c_str(), "risk", "count", "predicted",
                  "caught %", "95% interval");
      for (int b = 0; b < RiskBandCount; ++b)
        if (const tBand& band = c.Risks[b]; band.Count) {
          const auto [low, high] = Wilson(band.Made, band.Count);
          char range[32];
          if (b + 1 < RiskBandCount)
            std::snprintf(range, sizeof range, "%.1f–%.1f", RiskBands[b], RiskBands[b + 1]);
          else
            std::snprintf(range, sizeof range, "%.1f+", RiskBands[b]);
          std::printf("%*s %s %6d %10.3f %8.1f  [%5.1f, %5.1f]\n", indent + 10, "", Padded(range, 9).c_str(),
                      band.Count, band.Predicted / band.Count, Share(band.Made, band.Count), low, high);
        }
    }
}

void PrintNoTrumpForecast() {
  if (std::all_of(NoTrumpBands.begin(), NoTrumpBands.end(), [](const auto& l) { return !l[0].Count; }))
    return;
  std::printf("\nno trump played, by level: %-9s %6s %10s %8s %18s\n", "chance", "count", "predicted",
              "made %", "95% interval");
  for (int level = 6; level <= 8; ++level)
    for (int b = 0; b < 10; ++b)
      if (const tBand& band = NoTrumpBands[level - 6][b]; band.Count) {
        std::printf("%26d", level);
        PrintChanceBand(0, b, band);
      }
}

void PrintTimes() {
  // By player and kind: bid, discard, contract, whist, card; the first card and the first decision
  // of "Рентген" (its forecasts of the deal) apart.
  const char* kinds[] = {"bid", "discard", "contract", "whist", "card", "first card", "forecasts"};
  std::map<std::pair<int, int>, std::vector<tMeasuredDecision>> byKind;
  for (const tMeasuredDeal& deal : FirstRun) {
    std::array<bool, eEntryCount> decided{};
    for (const tMeasuredDecision& d : deal.Decisions) {
      int kind = d.Stage == dsAuction    ? 0
                 : d.Stage == dsDiscard  ? 1
                 : d.Stage == dsContract ? 2
                 : d.Stage == dsWhisting ? 3
                                         : 4;
      if (d.FirstCard) kind = 5;
      if (d.Entry == eXRay && !decided[eXRay]) kind = 6;
      if (d.Entry >= 0) decided[d.Entry] = true;
      byKind[{d.Entry, kind}].push_back(d);
    }
  }
  std::printf("\n%-10s %-10s %9s %10s %9s %9s %14s\n", "player", "decision", "count", "median ms", "p95 ms",
              "max ms", "nodes/s");
  for (const auto& [key, decisions] : byKind) {
    std::vector<double> ms;
    double nodes = 0, total = 0;
    for (const tMeasuredDecision& d : decisions) {
      ms.push_back(d.Milliseconds);
      nodes += double(d.Nodes);
      total += d.Milliseconds;
    }
    std::printf("%s %s %9zu %10.2f %9.2f %9.2f %14.0f\n",
                Padded(key.first >= 0 ? EntryNames[key.first] : "-", 10).c_str(),
                Padded(kinds[key.second], 10).c_str(), ms.size(), Percentile(ms, 0.5), Percentile(ms, 0.95),
                Percentile(ms, 1.0), total > 0 ? nodes / total * 1000 : 0.0);
  }
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    for (auto [option, value] :
         {std::pair{"--first=", &First}, std::pair{"--duplicate-first=", &DuplicateFirst}})
      if (const std::size_t length = std::strlen(option); std::strncmp(argv[i], option, length) == 0) {
        *value = std::atoll(argv[i] + length);
        std::copy(argv + i + 1, argv + argc, argv + i);
        --argc, --i;
        break;
      }
  if (const char* desks = std::getenv("ZEN_MEASURE_DESKS")) Together = std::clamp(std::atoi(desks), 1, 64);
  if (!RunBenchmarks(argc, argv, Deals)) return 1;
  PrintReproducible();
  PrintOrderings();
  PrintDiagnostics();
  PrintCalibration();
  PrintNoTrumpForecast();
  PrintListed();
  PrintTimes();
  return 0;
}
