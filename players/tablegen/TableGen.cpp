// zen_tablegen: measures the values of the hand evaluation tables and writes them as a source file.
//
//   zen_tablegen --out players/OruTablesData.cpp [--seed N] [--deals N] [--row-samples N] [--threads N]
//                [--whole-deals N]
//
// Values that depend on one suit alone come from exact single-suit games over every split of the
// defenders' cards; values that depend on the rest of the hand come from random deals played out
// by the open-hand searches. Every sample draws from a random stream of its own and the results
// merge in a fixed order, so the same options give the same file whatever the threads do.
#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cmath>
#include <initializer_list>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/OruDiscard.h"
#include "engine/mRaspas.h"
#include "engine/mUnpas.h"
#include "platform/pFiles.h"
#include "players/OruTables.h"
#include "players/tablegen/DealPlay.h"
#include "players/tablegen/Outcomes.h"
#include "players/tablegen/SuitGames.h"

namespace {

struct tOptions {
  std::uint64_t Seed = 1;
  int Deals = 30000;      // uniform deals of each sampled kind
  int RowSamples = 1500;  // a sampled row with fewer samples gets deals made for it up to this
  int Threads = 4;        // changes nothing but the time
  // Deals per trump class and cards known out (0..2), and per misère row and column, played whole
  // for those values instead of the single-suit games; 0: the single-suit values alone.
  int WholeDeals = 0;
  std::string Out;
};

// Sample kinds: each has its own random streams.
enum tKind : int {
  kAllPass,
  kAllPassRow,
  kGusarik,
  kGusarikRow,
  kPasFirst,
  kPasSecond,
  kContract,
  kContractRow,
  kNoTrump,
  kNoTrumpRow,
  kWholeTrump,
  kWholeMisere,
  kWeakSix,
};

// ---------------------------------------------------------------------------------------------
// Statistics

struct tMean {
  double N = 0, Sum = 0, SumSq = 0;
  void Add(double y) { N += 1, Sum += y, SumSq += y * y; }
  double Mean() const { return N ? Sum / N : 0; }
  double Error() const {
    if (N < 2) return NAN;
    const double m = Mean();
    return std::sqrt(std::max(0.0, SumSq / N - m * m) / (N - 1));
  }
};

// y = a + b x by least squares, with the standard error of the fitted value at x.
struct tLineFit {
  double N = 0, Sx = 0, Sy = 0, Sxx = 0, Sxy = 0, Syy = 0;
  void Add(double x, double y) { N += 1, Sx += x, Sy += y, Sxx += x * x, Sxy += x * y, Syy += y * y; }
  double MeanX() const { return N ? Sx / N : 0; }
  double Slope() const {
    const double vx = Sxx - Sx * Sx / N;
    return N > 1 && vx > 1e-9 ? (Sxy - Sx * Sy / N) / vx : 0;
  }
  double At(double x) const { return N ? Sy / N + Slope() * (x - MeanX()) : 0; }
  double ErrorAt(double x) const {
    if (N < 3) return NAN;
    const double vx = Sxx - Sx * Sx / N, b = Slope();
    const double residual = std::max(0.0, Syy - Sy * Sy / N - b * (Sxy - Sx * Sy / N)) / (N - 2);
    const double dx = x - MeanX();
    return std::sqrt(residual * (1 / N + (vx > 1e-9 ? dx * dx / vx : 0)));
  }
};

// ---------------------------------------------------------------------------------------------
// Work in fixed chunks, merged in chunk order

template <class tResult, class tWork>
std::vector<tResult> RunChunks(int count, int threads, tWork work) {
  std::vector<tResult> results(count);
  std::atomic<int> next{0};
  auto worker = [&] {
    for (int i; (i = next++) < count;) results[i] = work(i);
  };
  std::vector<std::thread> pool;
  for (int t = 1; t < threads; ++t) pool.emplace_back(worker);
  worker();
  for (std::thread& thread : pool) thread.join();
  return results;
}

template <class tItem>
void Merge(std::vector<tItem>& all, std::vector<tItem>&& part) {
  all.insert(all.end(), part.begin(), part.end());
}

constexpr int ChunkSize = 250;

// Runs one(searches, index, part) for every index below count, in chunks of ChunkSize on the
// threads, each chunk with searches of its own from make(); the parts merge in index order.
template <class tPart, class tMake, class tOne>
tPart RunSamples(int count, int threads, tMake make, tOne one) {
  tPart all;
  for (tPart& part : RunChunks<tPart>((count + ChunkSize - 1) / ChunkSize, threads, [&](int chunk) {
         const auto searches = make();
         tPart part;
         for (int i = chunk * ChunkSize; i < std::min(count, (chunk + 1) * ChunkSize); ++i)
           one(*searches, i, part);
         return part;
       }))
    Merge(all, std::move(part));
  return all;
}

// ---------------------------------------------------------------------------------------------
// Rows

int GroupEnd(tHoldingGroup group) {
  return group + 1 < HoldingGroupCount ? HoldingStart[group + 1][0] : HoldingRowCount;
}

std::uint8_t SuitByte(tCardSet set, int suit) {
  return std::uint8_t(set >> 8 * suit);
}

// The holdings whose first match is the row.
std::vector<std::uint8_t> HoldingsOfRow(tHoldingGroup group, int row) {
  std::vector<std::uint8_t> holdings;
  for (int suit = 1; suit < 256; ++suit)
    if (SuitHoldingRow(group, std::uint8_t(suit)) == row) holdings.push_back(std::uint8_t(suit));
  return holdings;
}
// The longest length whose rows hold the row.
int LengthOfRow(tHoldingGroup group, int row) {
  for (int length = 8; length >= 1; --length)
    if (HoldingStart[group][length - 1] <= row && row < HoldingRowsEnd(group, length)) return length;
  return 0;
}

// Ascending rows read "each card at most", lowest first; descending rows "each card at least",
// highest first, with x for any card.
std::string RankList(const tHoldingPattern& pattern, int length, bool ascending) {
  static const char* const names[] = {"7", "8", "9", "10", "J", "Q", "K", "A"};
  std::string text;
  for (int k = 0; k < length; ++k)
    text += std::string(k ? " " : "") + (!ascending && pattern[k] == 0 ? "x" : names[pattern[k]]);
  return text;
}
// The rows of a length that a group does not serve are those of its longest served length.
int ServedLength(tHoldingGroup group) {
  int length = 8;
  while (length > 1 && HoldingStart[group][length - 1] == HoldingStart[group][length - 2]) --length;
  return length;
}
std::string PatternText(tHoldingGroup group, int row) {
  return RankList(HoldingRows[row], std::min(LengthOfRow(group, row), ServedLength(group)),
                  IsAscendingGroup(group));
}

const char* GroupName(tHoldingGroup group) {
  static const char* const names[] = {
      "all-pass",     "\"Гусарик\" all-pass", "misère",         "whist, side suit",
      "whist, trump", "whist, no trump",      "all-pass play",  "all-pass play, widow suit",
      "stoppers",     "trump class",          "no-trump class", "ruff count",
      "first ruff",   "second ruff",          "third ruff"};
  return names[group];
}
const char* LeadName(int lead) {
  static const char* const names[] = {"the declarer leading", "the defender leading", "his partner leading"};
  return names[lead];
}

// ---------------------------------------------------------------------------------------------
// Numbers as text, independent of the locale

// Half to even, as the platform rounds.
double Rounded(double value, int decimals) {
  const double scale = decimals == 2 ? 100 : 1000;
  value = std::nearbyint(value * scale) / scale;
  return value == 0 ? 0 : value;  // no "-0.00"
}
std::string Number(double value, int decimals) {
  value = Rounded(value, decimals);
  char buffer[32];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  return std::string(buffer, result.ptr);
}
std::string ErrorText(double error) {
  return std::isnan(error) ? "n/a" : Number(error, 3);
}

// ---------------------------------------------------------------------------------------------
// The values being made

struct tValueRow {
  std::array<double, 3> Value{}, Error{};
  std::array<bool, 3> Fixed{};
  double Samples = 0;  // 0 for exact values
  bool Exact = false;
  std::string Note;  // where a fixed value stands, what was measured
};

struct tOutcomeList {
  std::array<tTrickOutcome, 3> Outcomes{};
  std::string Note;
};

struct tTables {
  std::array<tValueRow, HoldingValueRowCount> Rows;
  std::array<std::array<tOutcomeList, TrumpClassCount>, 5> Trump;
  std::array<std::array<tOutcomeList, NoTrumpClassCount>, 3> NoTrump;
  std::array<tTrickOutcome, RuffCountClassCount> RuffCount{};
  std::array<std::array<tRuffValue, RuffValueClassCount>, 3> RuffValue{};
  std::array<std::array<double, TrumpClassCount>, 5> TrumpMean{};  // for choosing contract deals
  // [suit, no trump][who leads][level - 6]
  std::array<std::array<std::array<tMean, WhistLevelCount>, WhistLeadCount>, 2> WhistLevel{};
  std::vector<std::string> Counts;  // sample counts for the file's header
};

// A value that the tables fix whatever the measurement says, in the columns given.
void FixValue(tValueRow& row, std::initializer_list<int> columns, double value) {
  for (int column : columns) {
    const std::string measured = Number(row.Value[column], 2);
    if (row.Note.find(measured) == std::string::npos)
      row.Note += (row.Note.empty() ? "fixed; measured " : ", ") + measured;
    row.Value[column] = value;
    row.Fixed[column] = true;
  }
}

// ---------------------------------------------------------------------------------------------
// Ordering: a stronger holding never takes fewer tricks

// Pairs (a, b) of rows of one length where every holding of b is at least every holding of a card
// by card (both sorted): the game gives b at least a's tricks.
std::vector<std::pair<int, int>> OrderedPairs(tHoldingGroup group) {
  struct tBounds {
    int Length = 0;
    std::array<int, 8> Low{}, High{};  // per place: the lowest and highest rank of its holdings
  };
  std::vector<tBounds> bounds(HoldingRowCount);
  for (int r = HoldingStart[group][0]; r < GroupEnd(group); ++r) {
    tBounds& b = bounds[r];
    b.Low.fill(8);
    b.High.fill(-1);
    for (std::uint8_t holding : HoldingsOfRow(group, r)) {
      b.Length = std::popcount(unsigned(holding));
      for (int rank = 0, k = 0; rank < 8; ++rank)
        if (holding >> rank & 1) {
          b.Low[k] = std::min(b.Low[k], rank);
          b.High[k] = std::max(b.High[k], rank);
          ++k;
        }
    }
  }
  std::vector<std::pair<int, int>> pairs;
  for (int a = HoldingStart[group][0]; a < GroupEnd(group); ++a)
    for (int b = HoldingStart[group][0]; b < GroupEnd(group); ++b) {
      const int length = bounds[a].Length;
      if (a == b || !length || length != bounds[b].Length) continue;
      bool below = true;
      for (int k = 0; k < length; ++k) below = below && bounds[a].High[k] <= bounds[b].Low[k];
      if (below) pairs.push_back({a, b});
    }
  return pairs;
}

// Pools every pair that breaks the order (by samples, or equally for exact values) until none
// does; fixed values stay. Rounds the column to two decimals and tells how many values moved.
void MakeMonotone(tTables& tables, tHoldingGroup group, int column, bool higherTakesMore) {
  const auto pairs = OrderedPairs(group);
  auto& rows = tables.Rows;
  std::vector<double> before;
  for (int r = HoldingStart[group][0]; r < GroupEnd(group); ++r) before.push_back(rows[r].Value[column]);
  auto weight = [&](int r) { return rows[r].Exact ? 1.0 : std::max(rows[r].Samples, 1e-6); };
  for (int sweep = 0; sweep < 100000; ++sweep) {
    bool changed = false;
    for (auto [a, b] : pairs) {
      if (!higherTakesMore) std::swap(a, b);
      double& va = rows[a].Value[column];
      double& vb = rows[b].Value[column];
      if (va <= vb + 1e-12) continue;
      changed = true;
      if (rows[a].Fixed[column] && rows[b].Fixed[column]) {
        std::cerr << "fixed values out of order: rows " << a << " and " << b << "\n";
        std::exit(2);
      }
      if (rows[a].Fixed[column])
        vb = va;
      else if (rows[b].Fixed[column])
        va = vb;
      else
        va = vb = (va * weight(a) + vb * weight(b)) / (weight(a) + weight(b));
    }
    if (!changed) break;
  }
  // Rounding keeps the order; pooled pairs that round apart the wrong way are set equal.
  for (int r = HoldingStart[group][0]; r < GroupEnd(group); ++r)
    rows[r].Value[column] = Rounded(rows[r].Value[column], 2);
  for (bool changed = true; changed;) {
    changed = false;
    for (auto [a, b] : pairs) {
      if (!higherTakesMore) std::swap(a, b);
      if (rows[a].Value[column] > rows[b].Value[column]) {
        (rows[a].Fixed[column] ? rows[b] : rows[a]).Value[column] =
            rows[a].Fixed[column] ? rows[a].Value[column] : rows[b].Value[column];
        changed = true;
      }
    }
  }
  int moved = 0;
  for (int r = HoldingStart[group][0], i = 0; r < GroupEnd(group); ++r, ++i)
    moved += std::abs(rows[r].Value[column] - Rounded(before[i], 2)) > 1e-9;
  if (moved)
    std::cerr << GroupName(group) << ", column " << column << ": " << moved << " values pooled into order\n";
}

// ---------------------------------------------------------------------------------------------
// Exact single-suit values

// The distribution of a game's value over every holding of the row and every split of the
// defenders' cards, with k cards of the suit known to be out.
tSpread RowSpread(tHoldingGroup group, int row, tSuitGame game, int k) {
  struct tCase {
    std::uint8_t Holding, Out;
  };
  std::vector<tCase> cases;
  const bool misere = group == hgMisere;
  bool anyStandard = false;
  for (std::uint8_t holding : HoldingsOfRow(group, row))
    for (const tKnownOut& known : KnownOutCards(holding, k, misere)) {
      anyStandard = anyStandard || known.Standard;
      cases.push_back({holding, known.Cards});
    }
  // Holdings that a standard discard could have left count alone when there are any.
  if (anyStandard)
    std::erase_if(cases, [&](const tCase& c) { return !KnownOutCards(c.Holding, k, misere)[0].Standard; });
  tSpread spread{};
  if (cases.empty()) return spread;  // a catch-all that nothing reaches
  for (const tCase& c : cases)
    for (const tSuitLayout& layout : SuitLayouts(std::uint8_t(~(c.Holding | c.Out))))
      spread[SuitGameValue(game, c.Holding, layout.Next, layout.Prev)] += layout.Probability / cases.size();
  return spread;
}

double OutcomeMean(const std::array<tTrickOutcome, 3>& outcomes) {
  double mean = 0;
  for (const tTrickOutcome& o : outcomes) mean += o.Tricks * o.Probability;
  return mean;
}

std::string OutcomeText(const std::array<tTrickOutcome, 3>& outcomes) {
  std::string text;
  for (const tTrickOutcome& outcome : outcomes)
    if (outcome.Probability > 0)
      text +=
          (text.empty() ? "" : " / ") + std::to_string(outcome.Tricks) + " " + Number(outcome.Probability, 3);
  return text;
}

void MakeExactValues(tTables& tables) {
  auto& rows = tables.Rows;
  // Misère: the defenders lead the suit while they hold it and the declarer ducks as he can.
  for (int r = HoldingStart[hgMisere][0]; r < GroupEnd(hgMisere); ++r) {
    for (int d = 0; d < 3; ++d) rows[r].Value[d] = SpreadMean(RowSpread(hgMisere, r, sgMisere, d));
    rows[r].Exact = true;
  }
  // Stoppers: against the worst split, the tricks cashed from the top and the tricks won while the
  // defenders attack (10 where they can win none: the suit cannot be attacked); then the tricks
  // they win so, on average.
  for (int r = HoldingStart[hgStoppers][0]; r < GroupEnd(hgStoppers); ++r) {
    const auto holdings = HoldingsOfRow(hgStoppers, r);
    tMean sure, stops, given;
    for (std::uint8_t holding : holdings) {
      int worstRun = 99, worstStops = 99;
      double g = 0;
      for (const tSuitLayout& layout : SuitLayouts(std::uint8_t(~holding))) {
        const int lost = SuitGameValue(sgGivenAway, holding, layout.Next, layout.Prev);
        worstRun = std::min(worstRun, SuitGameValue(sgSureRun, holding, layout.Next, layout.Prev));
        worstStops =
            std::min(worstStops, lost ? SuitGameValue(sgStops, holding, layout.Next, layout.Prev) : 10);
        g += layout.Probability * lost;
      }
      sure.Add(worstRun);
      stops.Add(worstStops);
      given.Add(g);
    }
    rows[r].Value = {sure.Mean(), stops.Mean(), given.Mean()};
    rows[r].Exact = true;
  }
  // Trick distributions: the declarer leading the suit in a trump contract; in no trump a suit with
  // a sure trick is the declarer's to cash, any other one the defenders attack.
  for (int c = 0; c < TrumpClassCount; ++c)
    for (int k = 0; k < 5; ++k) {
      const tSpread spread = RowSpread(hgTrumpClass, TrumpClassRow + c, sgDeclarerLeads, k);
      tables.Trump[k][c].Outcomes = Compressed(spread, 3);
      tables.Trump[k][c].Note = "mean " + Number(SpreadMean(spread), 3);
    }
  for (int c = 0; c < NoTrumpClassCount; ++c)
    for (int k = 0; k < 3; ++k) {
      const tSpread spread = RowSpread(hgNoTrumpClass, NoTrumpClassRow + c, sgNoTrump, k);
      tables.NoTrump[k][c].Outcomes = Compressed(spread, 2);
      tables.NoTrump[k][c].Note = "mean " + Number(SpreadMean(spread), 3);
    }
}

// The values that the tables fix.
void FixTrumpClass(tTables& tables, int c, int k, std::array<tTrickOutcome, 3> outcomes) {
  tOutcomeList& list = tables.Trump[k][c];
  if (OutcomeText(list.Outcomes) != OutcomeText(outcomes))
    list.Note = "fixed; measured " + OutcomeText(list.Outcomes) + ", " + list.Note;
  list.Outcomes = outcomes;
}

struct tFixedClass {
  int Class, FirstK, LastK;
  std::array<tTrickOutcome, 3> Outcomes;
  bool InOrder;  // false: below what measured play gives weaker holdings, so no order is kept with it
};
constexpr tFixedClass FixedTrumpClasses[] = {
    {0, 0, 4, {{{1, 1.0f}}}, true},
    {1, 0, 4, {{{0, 1.0f}}}, true},
    {85, 0, 4, {{{8, 1.0f}}}, true},
    {40, 0, 0, {{{3, 0.666f}, {2, 0.334f}}}, false},
    {40, 1, 1, {{{4, 0.263f}, {3, 0.526f}, {1, 0.211f}}}, false},
    {40, 2, 2, {{{4, 0.526f}, {3, 0.474f}}}, false},
};
const tFixedClass* FixedTrumpClass(int c, int k) {
  for (const tFixedClass& f : FixedTrumpClasses)
    if (f.Class == c && k >= f.FirstK && k <= f.LastK) return &f;
  return nullptr;
}

void FixExactValues(tTables& tables) {
  for (const tFixedClass& f : FixedTrumpClasses)
    for (int k = f.FirstK; k <= f.LastK; ++k) FixTrumpClass(tables, f.Class, k, f.Outcomes);
  for (int k = 0; k < 5; ++k)
    for (int c = 0; c < TrumpClassCount; ++c)
      tables.TrumpMean[k][c] = OutcomeMean(tables.Trump[k][c].Outcomes);
}

// The classes whose expected tricks break the order of their patterns, for the report.
void CheckClassOrder(const char* name, tHoldingGroup group, int firstRow,
                     const auto& table /* [k][class] */) {
  for (std::size_t k = 0; k < table.size(); ++k)
    for (auto [a, b] : OrderedPairs(group)) {
      const double ma = OutcomeMean(table[k][a - firstRow].Outcomes),
                   mb = OutcomeMean(table[k][b - firstRow].Outcomes);
      if (ma > mb + 1e-6)
        std::cerr << name << " k " << k << ": class " << a - firstRow << " [" << PatternText(group, a) << "] "
                  << Number(ma, 3) << " above class " << b - firstRow << " [" << PatternText(group, b) << "] "
                  << Number(mb, 3) << "\n";
    }
}

// ---------------------------------------------------------------------------------------------
// All-pass deals

// One suit of one seat in a played all-pass deal: its row, the tricks the seat took with it, and
// the rows of the seat's other suits of one to four cards (0xFFFF for none).
struct tPassSample {
  std::uint16_t Row;
  std::uint8_t Tricks;
  std::array<std::uint16_t, 3> Short;
};

// The tricks each seat takes with each suit along a line.
std::array<std::array<int, 4>, 3> TricksBySuit(const std::vector<tLineTrick>& line) {
  std::array<std::array<int, 4>, 3> tricks{};
  for (const tLineTrick& trick : line) ++tricks[trick.Winner][CardSuit(trick.WinningCard)];
  return tricks;
}

// Plays a deal out and takes the samples of the seats (or the one seat and suit asked for).
std::vector<tPassSample> PlayAllPass(tLookOver& look, tHoldingGroup group,
                                     const std::array<tCardSet, 4>& deal, int leader, tGenRandom& random,
                                     int onlySeat = -1, int onlySuit = -1) {
  const bool twoHand = look.IsTwoHandForm();
  if (twoHand)
    look.SetDeal(deal[3], deal[1], deal[2], NoTrump);
  else
    look.SetDeal(deal[0], deal[1], deal[2], NoTrump);
  const auto tricks = TricksBySuit(PlayLine(look, leader, look.CardsInPlay(), random));
  std::vector<tPassSample> samples;
  for (int seat = twoHand ? 1 : 0; seat < 3; ++seat) {
    if (onlySeat >= 0 && seat != onlySeat) continue;
    for (int suit = 0; suit < 4; ++suit) {
      if (onlySuit >= 0 && suit != onlySuit) continue;
      const std::uint8_t holding = SuitByte(deal[seat], suit);
      if (!holding) continue;
      tPassSample sample{std::uint16_t(SuitHoldingRow(group, holding)),
                         std::uint8_t(tricks[seat][suit]),
                         {0xFFFF, 0xFFFF, 0xFFFF}};
      int n = 0;
      for (int other = 0; other < 4; ++other) {
        const std::uint8_t h = SuitByte(deal[seat], other);
        if (other != suit && h && std::popcount(unsigned(h)) <= 4)
          sample.Short[n++] = std::uint16_t(SuitHoldingRow(group, h));
      }
      samples.push_back(sample);
    }
  }
  return samples;
}

std::unique_ptr<tLookOver> PassLook(bool gusarik) {
  if (gusarik) return std::make_unique<tGusPasLook>();
  return std::make_unique<tRaspasLook>();
}

// Uniform deals, then deals made for every row with too few samples: a seat and suit at random and
// a holding of the row at random, the rest of the deal uniform.
std::vector<tPassSample> AllPassSamples(const tOptions& options, tHoldingGroup group, tTables& tables) {
  const bool gusarik = group == hgGusarikAllPass;
  const int kind = gusarik ? kGusarik : kAllPass, rowKind = gusarik ? kGusarikRow : kAllPassRow;
  const tDealRequest plain{gusarik ? std::array<int, 4>{0, 10, 10, 12} : std::array<int, 4>{10, 10, 10, 2}};
  auto look = [gusarik] { return PassLook(gusarik); };
  std::vector<tPassSample> samples = RunSamples<std::vector<tPassSample>>(
      options.Deals, options.Threads, look, [&](tLookOver& search, int i, std::vector<tPassSample>& part) {
        tGenRandom random(SampleSeed(options.Seed, kind, i));
        const auto deal = DealCards(random, plain);
        const int leader = gusarik ? 1 + random.Below(2) : 0;
        Merge(part, PlayAllPass(search, group, deal, leader, random));
      });
  std::vector<double> count(HoldingRowCount);
  for (const tPassSample& s : samples) ++count[s.Row];
  struct tTask {
    int Row, Index;
  };
  std::vector<tTask> tasks;
  for (int r = HoldingStart[group][0]; r < GroupEnd(group); ++r)
    for (int j = int(count[r]); j < options.RowSamples; ++j) tasks.push_back({r, j});
  const int targeted = int(tasks.size());
  Merge(
      samples,
      RunSamples<std::vector<tPassSample>>(
          targeted, options.Threads, look, [&](tLookOver& search, int i, std::vector<tPassSample>& part) {
            const tTask& task = tasks[i];
            tGenRandom random(SampleSeed(options.Seed, rowKind, std::uint64_t(task.Row) << 32 | task.Index));
            const auto holdings = HoldingsOfRow(group, task.Row);
            const int seat = gusarik ? 1 + random.Below(2) : random.Below(3);
            const int suit = random.Below(4);
            const std::uint8_t holding = holdings[random.Below(int(holdings.size()))];
            tDealRequest request = plain;
            request.Fixed[seat] = tCardSet(holding) << 8 * suit;
            request.LimitedSeat = seat;
            request.Allowed = ~SuitMask[suit];
            const auto deal = DealCards(random, request);
            const int leader = gusarik ? 1 + random.Below(2) : 0;
            Merge(part, PlayAllPass(search, group, deal, leader, random, seat, suit));
          }));
  tables.Counts.push_back(std::string(gusarik ? "\"Гусарик\" all-pass" : "all-pass") + ": " +
                          std::to_string(options.Deals) + " deals, " + std::to_string(targeted) +
                          " more made for rows with fewer than " + std::to_string(options.RowSamples) +
                          " samples");
  return samples;
}

// Suits of one to four cards: the mean of their tricks in every column. Longer suits: the tricks
// fitted to the value of the hand's short suits R (their column 0 summed), read at R = 0, at the
// mean R, and at R = 4, within 0 and the suit's length.
void MakeAllPassValues(const std::vector<tPassSample>& samples, tHoldingGroup group, tTables& tables) {
  auto& rows = tables.Rows;
  std::vector<tMean> means(HoldingRowCount);
  for (const tPassSample& s : samples)
    if (s.Row < HoldingStart[group][4]) means[s.Row].Add(s.Tricks);
  for (int r = HoldingStart[group][0]; r < HoldingStart[group][4]; ++r) {
    rows[r].Value.fill(means[r].Mean());
    rows[r].Error.fill(means[r].Error());
    rows[r].Samples = means[r].N;
  }
  const int base = HoldingStart[group][0];
  if (group == hgAllPass) {
    static const double singles[] = {0.0, 0.01, 0.23, 0.45, 0.62, 0.74, 0.85, 0.99};
    for (int r = 0; r < 8; ++r) FixValue(rows[r], {0, 1, 2}, singles[r]);
    FixValue(rows[8], {0, 1, 2}, 0.0);
    FixValue(rows[35], {0, 1, 2}, 1.88);
  } else {
    static const double singles[] = {0.01, 0.19, 0.29, 0.37, 0.47, 0.59, 0.72, 0.95};
    for (int r = 0; r < 8; ++r) FixValue(rows[base + r], {0, 1, 2}, singles[r]);
  }
  // The short rows first, so that the long rows see the values that the program reads.
  for (int c = 0; c < 3; ++c) MakeMonotone(tables, group, c, true);

  std::vector<tLineFit> fits(HoldingRowCount);
  for (const tPassSample& s : samples) {
    if (s.Row < HoldingStart[group][4]) continue;
    double rest = 0;
    for (std::uint16_t row : s.Short)
      if (row != 0xFFFF) rest += rows[row].Value[0];
    fits[s.Row].Add(rest, s.Tricks);
  }
  for (int r = HoldingStart[group][4]; r < GroupEnd(group); ++r) {
    const tLineFit& fit = fits[r];
    // A fit read far from its samples (few other cards, R small) may leave what the suit can take.
    const double most = LengthOfRow(group, r);
    auto at = [&](double x) { return std::clamp(fit.At(x), 0.0, most); };
    rows[r].Value = {at(0), at(fit.MeanX()), at(4)};
    rows[r].Error = {fit.ErrorAt(0), fit.ErrorAt(fit.MeanX()), fit.ErrorAt(4)};
    rows[r].Samples = fit.N;
  }
  if (group == hgAllPass) FixValue(rows[181], {0}, 0.0);
  for (int c = 0; c < 3; ++c) MakeMonotone(tables, group, c, true);
}

// ---------------------------------------------------------------------------------------------
// All-pass with the widow face up: which suit's highest card to throw when void in the led suit

struct tCostSample {
  std::uint16_t Row;
  float Cost;
};

// The player to play at the table evaluates throwing each considered suit's highest card; each
// suit's cost is its tricks above the average of the choices.
std::vector<tCostSample> ThrowCosts(tRaspasLook& look, tCardSet table, tCardSet hands, int player,
                                    const std::vector<std::pair<int, int>>& suitsAndRows) {
  std::vector<tCostSample> samples;
  if (suitsAndRows.size() < 2) return samples;
  std::vector<int> tricks;
  double sum = 0;
  for (auto [suit, row] : suitsAndRows) {
    const iCard top = HighestInSuit(hands & look.Hand(player), suit);
    tricks.push_back(LookTricks(look.Evaluate(0, table, CardBit(top), hands), player));
    sum += tricks.back();
  }
  const double mean = sum / double(tricks.size());
  for (std::size_t i = 0; i < tricks.size(); ++i)
    samples.push_back({std::uint16_t(suitsAndRows[i].second), float(tricks[i] - mean)});
  return samples;
}

// The seats before the player play their best cards to the trick on the table.
void PlayUpTo(tRaspasLook& look, int player, tCardSet& table, tCardSet& hands, tGenRandom& random) {
  for (int seat = 0; seat < player; ++seat) {
    const iCard card = random.CardOf(look.BestCards(0, table, hands));
    table |= CardBit(card);
    hands &= ~CardBit(card);
  }
}

std::vector<tCostSample> PasPlaySamples(const tOptions& options, tTables& tables) {
  auto search = [] { return std::make_unique<tRaspasLook>(); };
  using tCosts = std::vector<tCostSample>;
  // The first trick: a player void in the turned card's suit.
  tCosts samples =
      RunSamples<tCosts>(options.Deals, options.Threads, search, [&](tRaspasLook& look, int i, tCosts& part) {
        tGenRandom random(SampleSeed(options.Seed, kPasFirst, i));
        const iCard widow = random.CardOf(AllCards);
        const int player = random.Below(3);
        tDealRequest request{{10, 10, 10, 2}};
        request.Fixed[3] = CardBit(widow);
        request.LimitedSeat = player;
        request.Allowed = ~SuitMask[CardSuit(widow)];
        const auto deal = DealCards(random, request);
        look.SetDeal(deal[0], deal[1], deal[2], NoTrump);
        tCardSet table = CardBit(widow), hands = look.CardsInPlay();
        PlayUpTo(look, player, table, hands, random);
        std::vector<std::pair<int, int>> suits;
        for (int suit = 0; suit < 4; ++suit)
          if (const std::uint8_t h = SuitByte(deal[player], suit))
            suits.push_back({suit, SuitHoldingRow(hgPasPlay, h)});
        Merge(part, ThrowCosts(look, table, hands, player, suits));
      });
  // The second trick: a player void in the second turned card's suit; the suit of the first one
  // counts with its ranks lowered past the cards gone in the first trick, and only up to two cards.
  Merge(samples, RunSamples<tCosts>(
                     options.Deals, options.Threads, search, [&](tRaspasLook& look, int i, tCosts& part) {
                       tGenRandom random(SampleSeed(options.Seed, kPasSecond, i));
                       const iCard second = random.CardOf(AllCards);
                       const iCard first = random.CardOf(AllCards & ~CardBit(second));
                       const int player = random.Below(3);
                       tDealRequest request{{10, 10, 10, 2}};
                       request.Fixed[3] = CardBit(first) | CardBit(second);
                       request.LimitedSeat = player;
                       request.Allowed = ~SuitMask[CardSuit(second)];
                       const auto deal = DealCards(random, request);
                       look.SetDeal(deal[0], deal[1], deal[2], NoTrump);
                       tCardSet table = CardBit(first), hands = look.CardsInPlay();
                       PlayUpTo(look, 3, table, hands, random);
                       const int w = CardSuit(first);
                       const std::uint8_t gone = SuitByte(table, w);
                       table = CardBit(second);
                       PlayUpTo(look, player, table, hands, random);
                       std::vector<std::pair<int, int>> suits;
                       for (int suit = 0; suit < 4; ++suit) {
                         const std::uint8_t h = SuitByte(hands & deal[player], suit);
                         if (!h) continue;
                         if (suit != w) {
                           suits.push_back({suit, SuitHoldingRow(hgPasPlay, h)});
                           continue;
                         }
                         const int length = std::popcount(unsigned(h));
                         if (length > 2) continue;
                         std::uint8_t ranks[2];
                         int n = 0;
                         for (int r = 7; r >= 0; --r)
                           if (h >> r & 1)
                             ranks[n++] = std::uint8_t(r - std::popcount(unsigned(gone) & ((1u << r) - 1)));
                         suits.push_back({suit, HoldingRow(hgPasPlayWidowSuit, ranks, length)});
                       }
                       Merge(part, ThrowCosts(look, table, hands, player, suits));
                     }));
  tables.Counts.push_back("all-pass, widow face up: " + std::to_string(options.Deals) +
                          " deals for the first trick and as many for the second, a player void in the "
                          "turned card's suit");
  return samples;
}

void MakePasPlayValues(const std::vector<tCostSample>& samples, tTables& tables) {
  std::vector<tMean> means(HoldingRowCount);
  for (const tCostSample& s : samples) means[s.Row].Add(s.Cost);
  for (int r = HoldingStart[hgPasPlay][0]; r < GroupEnd(hgPasPlayWidowSuit); ++r) {
    tValueRow& row = tables.Rows[r];
    row.Value[0] = Rounded(means[r].Mean(), 2);
    row.Error[0] = means[r].Error();
    row.Samples = means[r].N;
    if (!row.Samples) row.Note = "no sample: 0, the cost of the average choice";
  }
}

// ---------------------------------------------------------------------------------------------
// Contract deals: the declarer of a suit or no-trump contract and the defenders' tricks

struct tDefenceSample {
  std::uint16_t Row;
  std::uint8_t Tricks;
};
// A side suit of the declarer: how often the defenders ruffed it, and his tricks in it.
struct tRuffSample {
  std::uint8_t Discarded;             // cards of the suit in the discard
  std::array<std::uint16_t, 3> Rows;  // the suit's rows for its first, second and third ruff
  std::uint8_t Ruffs, Tricks;
};
// A defender's whole hand in a deal of a level: his tricks and his holdings, for the level's
// correction of the whisting values.
struct tLevelSample {
  std::uint8_t Level, Trump, Lead, Tricks;
  std::array<std::uint8_t, 4> Holdings;
};
struct tContractResult {
  std::vector<tDefenceSample> Defence;
  std::vector<tLevelSample> Levels;
  std::vector<tDefenceSample> RuffCount;  // the trump suit's class and the defenders' ruffs
  std::vector<tRuffSample> Ruffs;
  int WeakSixes = 0;  // suit deals refused whose declarer's kept hand is worth five tricks
};
void Merge(tContractResult& all, tContractResult&& part) {
  Merge(all.Defence, std::move(part.Defence));
  Merge(all.Levels, std::move(part.Levels));
  Merge(all.RuffCount, std::move(part.RuffCount));
  Merge(all.Ruffs, std::move(part.Ruffs));
  all.WeakSixes += part.WeakSixes;
}

// The declarer's trump: his longest suit of the twelve, the stronger on equal length.
int LongestSuit(tCardSet twelve) {
  int best = 0;
  for (int suit = 1; suit < 4; ++suit) {
    const int a = SuitLength(twelve, suit), b = SuitLength(twelve, best);
    if (a > b || (a == b && SuitByte(twelve, suit) > SuitByte(twelve, best))) best = suit;
  }
  return best;
}

double ExpectedTricks(const tTables& tables, tCardSet kept, tCardSet discard) {
  double tricks = 0;
  for (int suit = 0; suit < 4; ++suit)
    if (const std::uint8_t h = SuitByte(kept, suit))
      tricks += tables.TrumpMean[std::min(4, SuitLength(discard, suit))]
                                [SuitHoldingRow(hgTrumpClass, h) - TrumpClassRow];
  return tricks;
}

// A deal that a declarer would play: for a suit, his longest suit counting six tricks or more by
// the trump-class values of his kept cards; for no trump, every suit held as well, and stopped
// unless the declarer leads (only the first hand names no trump with a suit unstopped).
struct tContractDeal {
  std::array<tCardSet, 4> Deal;
  tCardSet Kept, Discard;
  int Trump;
  int Level;        // the contract the declarer's expected tricks would name, 6..10
  double Expected;  // those tricks, kept also when the deal is refused
};
bool MakeContractDeal(const tTables& tables, bool noTrump, tGenRandom& random, const tDealRequest& request,
                      tContractDeal& out, bool declarerLeads = false) {
  const auto deal = DealCards(random, request);
  const int trump = noTrump ? NoTrump : LongestSuit(deal[0]);
  const tCardSet discard = ChooseDiscard(deal[0], deal[1], deal[2], trump);
  const tCardSet kept = deal[0] & ~discard;
  const double expected = ExpectedTricks(tables, kept, discard);
  out = {deal, kept, discard, trump, std::clamp(int(expected), 6, 10), expected};
  if (expected < 6) return false;
  if (noTrump)
    for (int suit = 0; suit < 4; ++suit) {
      const std::uint8_t h = SuitByte(kept, suit);
      if (!h) return false;
      if (!declarerLeads && std::nearbyint(tables.Rows[SuitHoldingRow(hgStoppers, h)].Value[1]) < 1)
        return false;
    }
  return true;
}

// Plays the deal out: the defenders' tricks by the suit of the winning card; the declarer's tricks
// in his side suits, and the defenders' ruffs of them.
void PlayContract(tPlayLook& look, const tContractDeal& d, int leader, tGenRandom& random,
                  tContractResult& result, int onlySeat = -1, int onlySuit = -1) {
  look.SetDeal(d.Kept, d.Deal[1], d.Deal[2], d.Trump);
  int defence[3][4] = {}, ruffs[4] = {}, own[4] = {};
  for (const tLineTrick& trick : PlayLine(look, leader, look.CardsInPlay(), random)) {
    const int led = CardSuit(trick.Cards[0]), won = CardSuit(trick.WinningCard);
    if (!trick.Winner) {
      ++own[won];
    } else {
      ++defence[trick.Winner][won];
      if (won != led) ++ruffs[led];
    }
  }
  const bool noTrump = d.Trump == NoTrump;
  if (onlySeat < 0)
    for (int seat = 1; seat < 3; ++seat) {
      const tWhistLead lead = leader == 0 ? wlDeclarer : leader == seat ? wlSelf : wlPartner;
      tLevelSample sample{std::uint8_t(d.Level), std::uint8_t(d.Trump), std::uint8_t(lead), 0, {}};
      for (int suit = 0; suit < 4; ++suit) {
        sample.Tricks += defence[seat][suit];
        sample.Holdings[suit] = SuitByte(d.Deal[seat], suit);
      }
      result.Levels.push_back(sample);
    }
  for (int seat = 1; seat < 3; ++seat)
    for (int suit = 0; suit < 4; ++suit) {
      const std::uint8_t h = SuitByte(d.Deal[seat], suit);
      if (!h || (onlySeat >= 0 && (seat != onlySeat || suit != onlySuit))) continue;
      const tHoldingGroup group = noTrump ? hgWhistNoTrump : suit == d.Trump ? hgWhistTrump : hgWhistSide;
      result.Defence.push_back({std::uint16_t(SuitHoldingRow(group, h)), std::uint8_t(defence[seat][suit])});
    }
  if (noTrump || onlySeat >= 0) return;
  const std::uint8_t trumps = SuitByte(d.Kept, d.Trump);
  if (leader == 0 && std::popcount(unsigned(trumps)) >= 4) {
    int total = 0;
    for (int suit = 0; suit < 4; ++suit) total += ruffs[suit];
    result.RuffCount.push_back({std::uint16_t(SuitHoldingRow(hgRuffCount, trumps)), std::uint8_t(total)});
  }
  for (int suit = 0; suit < 4; ++suit) {
    const std::uint8_t h = SuitByte(d.Kept, suit);
    if (suit == d.Trump || !h) continue;
    result.Ruffs.push_back(
        {std::uint8_t(SuitLength(d.Discard, suit)),
         {std::uint16_t(SuitHoldingRow(hgRuffFirst, h)), std::uint16_t(SuitHoldingRow(hgRuffSecond, h)),
          std::uint16_t(SuitHoldingRow(hgRuffThird, h))},
         std::uint8_t(ruffs[suit]),
         std::uint8_t(own[suit])});
  }
}

constexpr int MaxTries = 20000;  // deals tried for one sample before a row counts as out of reach

tContractResult ContractSamples(const tOptions& options, bool noTrump, tTables& tables) {
  const int kind = noTrump ? kNoTrump : kContract, rowKind = noTrump ? kNoTrumpRow : kContractRow;
  const tDealRequest plain{{12, 10, 10, 0}};
  tContractResult result = RunSamples<tContractResult>(
      options.Deals, options.Threads, [] { return std::make_unique<tPlayLook>(); },
      [&](tPlayLook& look, int i, tContractResult& part) {
        tGenRandom random(SampleSeed(options.Seed, kind, i));
        tContractDeal deal;
        // No trump: any hand may lead, the declarer as the first hand too.
        const int noTrumpLeader = noTrump ? random.Below(3) : 0;
        while (!MakeContractDeal(tables, noTrump, random, plain, deal, noTrump && noTrumpLeader == 0))
          part.WeakSixes += !noTrump && deal.Expected >= 5;
        const int leader = noTrump ? noTrumpLeader : random.Below(3);
        PlayContract(look, deal, leader, random, part);
      });
  // A declarer whose kept hand is worth five tricks still names six when the auction is his, it
  // being the lowest contract: the level's correction meets those sixes as often as the deals above
  // met such hands. Their other samples would describe hands that no one declares by choice.
  if (!noTrump)
    Merge(result.Levels,
          RunSamples<tContractResult>(
              result.WeakSixes, options.Threads, [] { return std::make_unique<tPlayLook>(); },
              [&](tPlayLook& look, int i, tContractResult& part) {
                tGenRandom random(SampleSeed(options.Seed, kWeakSix, i));
                tContractDeal deal;
                while (MakeContractDeal(tables, false, random, plain, deal) || deal.Expected < 5) {
                }
                tContractResult played;
                PlayContract(look, deal, random.Below(3), random, played);
                Merge(part.Levels, std::move(played.Levels));
              })
              .Levels);
  std::vector<double> count(HoldingRowCount);
  for (const tDefenceSample& s : result.Defence) ++count[s.Row];
  // Rows short of samples, each on its own: a defender holding a holding of the row, the rest of
  // the deal uniform, tried until the deal is a contract deal (of the right trump); a row that
  // MaxTries deals cannot give a sample is out of reach and left.
  struct tTask {
    tHoldingGroup Group;
    int Row, Needed;
  };
  std::vector<tTask> tasks;
  for (tHoldingGroup group : noTrump ? std::vector{hgWhistNoTrump} : std::vector{hgWhistSide, hgWhistTrump})
    for (int r = HoldingStart[group][0]; r < GroupEnd(group); ++r)
      if (count[r] < options.RowSamples) tasks.push_back({group, r, int(count[r])});
  tContractResult extra;
  for (tContractResult& part : RunChunks<tContractResult>(int(tasks.size()), options.Threads, [&](int t) {
         const tTask& task = tasks[t];
         const auto holdings = HoldingsOfRow(task.Group, task.Row);
         tPlayLook look;
         tContractResult part;
         for (int j = task.Needed; j < options.RowSamples; ++j) {
           tGenRandom random(SampleSeed(options.Seed, rowKind, std::uint64_t(task.Row) << 32 | j));
           int tries = 0;
           for (; tries < MaxTries; ++tries) {
             const int seat = 1 + random.Below(2), suit = random.Below(4);
             tDealRequest request = plain;
             request.Fixed[seat] = tCardSet(holdings[random.Below(int(holdings.size()))]) << 8 * suit;
             request.LimitedSeat = seat;
             request.Allowed = ~SuitMask[suit];
             tContractDeal deal;
             const int noTrumpLeader = noTrump ? random.Below(3) : 0;
             if (!MakeContractDeal(tables, noTrump, random, request, deal, noTrump && noTrumpLeader == 0))
               continue;
             if (!noTrump && (deal.Trump == suit) != (task.Group == hgWhistTrump)) continue;
             const int leader = noTrump ? noTrumpLeader : random.Below(3);
             PlayContract(look, deal, leader, random, part, seat, suit);
             break;
           }
           if (tries == MaxTries) break;
         }
         return part;
       }))
    Merge(extra.Defence, std::move(part.Defence));
  Merge(result.Defence, std::vector(extra.Defence));
  tables.Counts.push_back(
      std::string(noTrump ? "no-trump contracts" : "suit contracts") + ": " + std::to_string(options.Deals) +
      " deals, " + std::to_string(extra.Defence.size()) + " more made for rows with fewer than " +
      std::to_string(options.RowSamples) + " samples (a row that " + std::to_string(MaxTries) +
      " tries cannot give one more is left)" +
      (noTrump ? ""
               : "; " + std::to_string(result.WeakSixes) +
                     " sixes of declarers worth five tricks, for the level's correction"));
  return result;
}

void MakeDefenceValues(const std::vector<tDefenceSample>& samples, std::vector<tHoldingGroup> groups,
                       tTables& tables) {
  std::vector<tMean> means(HoldingRowCount);
  for (const tDefenceSample& s : samples) means[s.Row].Add(s.Tricks);
  for (tHoldingGroup group : groups) {
    for (int r = HoldingStart[group][0]; r < GroupEnd(group); ++r) {
      tValueRow& row = tables.Rows[r];
      row.Samples = means[r].N;
      row.Error[0] = means[r].Error();
      if (means[r].N) {
        row.Value[0] = means[r].Mean();
      } else {  // no deal of the kind holds it: the value of the row before
        row.Value[0] = tables.Rows[r - 1].Value[0];
        row.Note = "no sample: the value of the row before";
      }
    }
    MakeMonotone(tables, group, 0, true);
  }
}

// What a defender takes beyond his hand's whisting values, as the whisting weighs them, by the level
// of the declarer's hand: one table serves every level, and a weaker declarer leaves more.
void MakeWhistLevelValues(const std::vector<tLevelSample>& samples, bool noTrump, tTables& tables) {
  auto value = [&](tHoldingGroup group, std::uint8_t h) {
    return tables.Rows[SuitHoldingRow(group, h)].Value[0];
  };
  for (const tLevelSample& s : samples) {
    double side = 0;
    int trumpTricks = 0;
    for (int suit = 0; suit < 4; ++suit) {
      const std::uint8_t h = s.Holdings[suit];
      if (!h) continue;
      const double v = value(suit == s.Trump ? hgWhistTrump : hgWhistSide, h);
      if (suit == s.Trump)
        trumpTricks += int(std::nearbyint(v));
      else
        side += v;
      if (noTrump) {
        const double w = value(hgWhistNoTrump, h);
        trumpTricks += int(std::nearbyint(w));
        side -= std::min(v, w);
      }
    }
    tables.WhistLevel[noTrump][s.Lead][s.Level - 6].Add(s.Tricks - side - trumpTricks);
  }
}

// The defenders' ruffs by the declarer's trump suit's class: the most they reach in at least half
// of the deals, with the share of deals that reach it.
void MakeRuffValues(const tContractResult& result, tTables& tables) {
  std::vector<tSpread> counts(RuffCountClassCount);
  for (const tDefenceSample& s : result.RuffCount)
    counts[s.Row - RuffCountRow][std::min<int>(s.Tricks, 10)] += 1;
  for (int c = 0; c < RuffCountClassCount; ++c) {
    double n = 0;
    for (double x : counts[c]) n += x;
    tables.RuffCount[c] = {0, 1.0f};
    if (!n) continue;
    double atLeast = n;
    for (int t = 0; t < 10; ++t) {
      const double next = atLeast - counts[c][t];
      if (next < n / 2) {
        tables.RuffCount[c] = {std::uint8_t(t), float(Rounded(atLeast / n, 3))};
        break;
      }
      atLeast = next;
    }
  }
  // The r-th ruff of a side suit: how often the defenders ruff it at least r times, and the
  // declarer's tricks in the suit in those deals.
  std::array<std::array<double, RuffValueClassCount>, 3> n{}, reached{};
  std::array<std::array<tSpread, RuffValueClassCount>, 3> tricks{};
  for (const tRuffSample& s : result.Ruffs)
    for (int r = 0; r < 3; ++r) {
      const int c = s.Rows[r] - RuffValueRow;
      n[s.Discarded][c] += 1;
      if (s.Ruffs > r) {
        reached[s.Discarded][c] += 1;
        tricks[s.Discarded][c][std::min<int>(s.Tricks, 10)] += 1;
      }
    }
  for (int k = 0; k < 3; ++k)
    for (int c = 0; c < RuffValueClassCount; ++c) {
      tRuffValue& value = tables.RuffValue[k][c];
      value = {};
      if (!reached[k][c]) continue;
      value.Probability = float(Rounded(reached[k][c] / n[k][c], 3));
      tSpread spread = tricks[k][c];
      for (double& p : spread) p /= reached[k][c];
      value.Outcomes = Compressed(spread, 3);
    }
}

// ---------------------------------------------------------------------------------------------
// Trump classes and misère rows from whole deals: the holding in its real place in the declarer's
// ten cards kept, the cards known out in the discard, every other card at random; a deal counts
// when the declarer's hand is one that bids (by its cards' single-suit values), and is played out
// by the open-hand search from a random first lead. The value is the declarer's tricks won with the
// suit's cards.

constexpr int WholeTrumpKs = 3;             // a discard holds two cards: k 3 and 4 stay single-suit
constexpr double ContractHandTricks = 5.0;  // the single-suit values count a bidding hand low
// A misère is declared with a hand near safe, and once caught it takes more tricks in its other
// suits: a misère row is measured where the rest of the hand expects few tricks.
constexpr double MisereOtherTricks = 0.25;
constexpr int WholeMaxTries = 2000;  // deals tried for one sample before it is given up

struct tWholeValue {
  tSpread Spread{};  // counts of the tricks
  tMean Mean, Side;  // all samples; those where the suit is not trump
};

double MisereTricksOf(const tTables& tables, tCardSet kept, tCardSet discard) {
  double tricks = 0;
  for (int suit = 0; suit < 4; ++suit)
    if (const std::uint8_t h = SuitByte(kept, suit))
      tricks += tables.Rows[SuitHoldingRow(hgMisere, h)].Value[std::min(2, SuitLength(discard, suit))];
  return tricks;
}

// The deal of one sample: the holding of the row in a random suit of the declarer's ten, k cards
// of the suit known out and the rest of the discard from the other suits; false when the tries ran
// out before a bidding hand came.
bool WholeDeal(const tTables& tables, tHoldingGroup group, int row, int k, tGenRandom& random,
               std::array<tCardSet, 4>& deal, int& suit) {
  const bool misere = group == hgMisere;
  // As in the single-suit values: the holdings that a standard discard could have left, when there
  // are any, each choice of the cards known out once.
  struct tCase {
    std::uint8_t Holding, Out;
  };
  std::vector<tCase> cases;
  bool anyStandard = false;
  for (std::uint8_t holding : HoldingsOfRow(group, row))
    for (const tKnownOut& known : KnownOutCards(holding, k, misere)) {
      anyStandard = anyStandard || known.Standard;
      if (std::popcount(unsigned(known.Cards)) == k) cases.push_back({holding, known.Cards});
    }
  if (anyStandard)
    std::erase_if(cases, [&](const tCase& c) { return !KnownOutCards(c.Holding, k, misere)[0].Standard; });
  if (cases.empty()) return false;
  for (int tries = 0; tries < WholeMaxTries; ++tries) {
    const tCase& chosen = cases[random.Below(int(cases.size()))];
    suit = random.Below(4);
    tDealRequest request{{10, 10, 10, 2}};
    request.Fixed[0] = tCardSet(chosen.Holding) << 8 * suit;
    request.Fixed[3] = tCardSet(chosen.Out) << 8 * suit;
    while (CardCount(request.Fixed[3]) < 2)
      request.Fixed[3] |= CardBit(random.CardOf(~SuitMask[suit] & ~request.Fixed[0] & ~request.Fixed[3]));
    request.LimitedSeat = 0;
    request.Allowed = ~SuitMask[suit];
    deal = DealCards(random, request);
    if (misere ? MisereTricksOf(tables, deal[0] & ~SuitMask[suit], deal[3]) <= MisereOtherTricks
               : ExpectedTricks(tables, deal[0], deal[3]) >= ContractHandTricks)
      return true;
  }
  return false;
}

// One row's samples, each from a random stream of its own.
tWholeValue WholeRow(const tOptions& options, const tTables& tables, tHoldingGroup group, int row, int k) {
  const bool misere = group == hgMisere;
  tWholeValue value;
  std::unique_ptr<tPlayLook> look = misere ? std::make_unique<tMisereLook>() : std::make_unique<tPlayLook>();
  for (int j = 0; j < options.WholeDeals; ++j) {
    tGenRandom random(SampleSeed(options.Seed, misere ? kWholeMisere : kWholeTrump,
                                 std::uint64_t(row) << 40 | std::uint64_t(k) << 32 | std::uint64_t(j)));
    std::array<tCardSet, 4> deal{};
    int suit = 0;
    if (!WholeDeal(tables, group, row, k, random, deal, suit)) break;
    const int trump = misere ? NoTrump : LongestSuit(deal[0]);  // the declarer keeps his trumps
    look->SetDeal(deal[0], deal[1], deal[2], trump);
    int tricks = 0;
    for (const tLineTrick& trick : PlayLine(*look, random.Below(3), look->CardsInPlay(), random))
      tricks += trick.Winner == 0 && CardSuit(trick.WinningCard) == suit;
    value.Spread[tricks] += 1;
    value.Mean.Add(tricks);
    if (suit != trump) value.Side.Add(tricks);
  }
  return value;
}

std::string WholeNote(const tWholeValue& value, double single, bool misere) {
  std::string note = "whole deals: mean " + Number(value.Mean.Mean(), 3) + " +- " +
                     ErrorText(value.Mean.Error()) + ", n " + std::to_string(std::int64_t(value.Mean.N));
  if (!misere)
    note += "; as a side suit " + Number(value.Side.Mean(), 3) + " +- " + ErrorText(value.Side.Error()) +
            ", n " + std::to_string(std::int64_t(value.Side.N));
  return note + "; one suit alone " + Number(single, 3);
}

tSpread SpreadOf(const std::array<tTrickOutcome, 3>& outcomes) {
  tSpread spread{};
  for (const tTrickOutcome& o : outcomes) spread[o.Tricks] += o.Probability;
  return spread;
}

struct tWholeClass {
  tSpread Spread{};
  double Weight = 0;    // deals measured; 0: a value kept (single-suit or fixed by the game)
  double Measured = 0;  // the mean measured
  bool InOrder = true;  // ordered with the other classes
};
using tWholeClasses = std::array<std::array<tWholeClass, TrumpClassCount>, WholeTrumpKs>;

// Whole deals now and then leave a class above one with higher cards, by chance and because the
// rest of a bidding hand is the weaker beside strong cards. As the rows are, such pairs are pooled
// into their weighted mixture, a kept value giving its own to the measured one; after the outcomes
// are made, a pair that their rounding put out of order takes the stronger class's outcomes.
void OrderWholeClasses(tWholeClasses& classes, tTables& tables) {
  const auto pairs = OrderedPairs(hgTrumpClass);
  for (int k = 0; k < WholeTrumpKs; ++k) {
    auto ordered = [&](int r) -> tWholeClass& { return classes[k][r - TrumpClassRow]; };
    for (int sweep = 0, changed = 1; changed && sweep < 100000; ++sweep) {
      changed = 0;
      for (auto [a, b] : pairs) {
        tWholeClass &wa = ordered(a), &wb = ordered(b);
        if (!wa.InOrder || !wb.InOrder || SpreadMean(wa.Spread) <= SpreadMean(wb.Spread) + 1e-9) continue;
        changed = 1;
        if (!wa.Weight && !wb.Weight) {
          std::cerr << "kept trump classes out of order: rows " << a << " and " << b << "\n";
          std::exit(2);
        }
        if (!wa.Weight || !wb.Weight) {
          (wa.Weight ? wa : wb).Spread = (wa.Weight ? wb : wa).Spread;
          continue;
        }
        for (int t = 0; t < 11; ++t)
          wa.Spread[t] = wb.Spread[t] =
              (wa.Spread[t] * wa.Weight + wb.Spread[t] * wb.Weight) / (wa.Weight + wb.Weight);
      }
    }
    for (int c = 0; c < TrumpClassCount; ++c)
      if (const tWholeClass& whole = classes[k][c]; whole.Weight) {
        tOutcomeList& list = tables.Trump[k][c];
        list.Outcomes = Compressed(whole.Spread, 3);
        if (const double mean = SpreadMean(whole.Spread); std::abs(mean - whole.Measured) >= 0.0005)
          list.Note += "; pooled with classes out of order, mean " + Number(mean, 3);
      }
    for (bool changed = true; changed;) {
      changed = false;
      for (auto [a, b] : pairs) {
        const int ca = a - TrumpClassRow, cb = b - TrumpClassRow;
        auto &la = tables.Trump[k][ca].Outcomes, &lb = tables.Trump[k][cb].Outcomes;
        if (!classes[k][ca].InOrder || !classes[k][cb].InOrder || OutcomeMean(la) <= OutcomeMean(lb))
          continue;
        (classes[k][ca].Weight ? la : lb) = classes[k][ca].Weight ? lb : la;
        changed = true;
      }
    }
  }
}

// Replaces the trump classes of k 0..2 and the misère rows by their whole-deal values, and reports
// them; the values the game fixes are fixed again after.
void MakeWholeDealValues(const tOptions& options, tTables& tables) {
  struct tTask {
    tHoldingGroup Group;
    int Row, K;
  };
  std::vector<tTask> tasks;
  for (int c = 0; c < TrumpClassCount; ++c)
    for (int k = 0; k < WholeTrumpKs; ++k) tasks.push_back({hgTrumpClass, TrumpClassRow + c, k});
  for (int r = HoldingStart[hgMisere][0]; r < GroupEnd(hgMisere); ++r)
    for (int d = 0; d < 3; ++d) tasks.push_back({hgMisere, r, d});
  const tTables& measuring = tables;  // every task reads the single-suit values
  const std::vector<tWholeValue> values = RunChunks<tWholeValue>(
      int(tasks.size()), options.Threads,
      [&](int t) { return WholeRow(options, measuring, tasks[t].Group, tasks[t].Row, tasks[t].K); });
  std::cout << "Whole deals: trump classes (k 0..2) and misère rows, " << options.WholeDeals
            << " deals each asked\n";
  std::int64_t played = 0;
  tWholeClasses classes{};
  for (std::size_t t = 0; t < tasks.size(); ++t) {
    const tTask& task = tasks[t];
    const tWholeValue& value = values[t];
    played += std::int64_t(value.Mean.N);
    if (task.Group == hgTrumpClass) {
      const int c = task.Row - TrumpClassRow;
      tOutcomeList& list = tables.Trump[task.K][c];
      const double single = OutcomeMean(list.Outcomes);
      std::cout << "class " << c << " k " << task.K << " [" << PatternText(hgTrumpClass, task.Row)
                << "]: " << WholeNote(value, single, false) << "\n";
      tWholeClass& whole = classes[task.K][c];
      if (const tFixedClass* fixed = FixedTrumpClass(c, task.K)) {
        whole.InOrder = fixed->InOrder;
        whole.Spread = SpreadOf(fixed->Outcomes);
      } else if (!value.Mean.N) {  // out of reach: the single-suit value stays
        whole.Spread = SpreadOf(list.Outcomes);
      } else {
        whole.Spread = value.Spread;
        for (double& p : whole.Spread) p /= value.Mean.N;
        whole.Weight = value.Mean.N;
        whole.Measured = value.Mean.Mean();
        list.Note = WholeNote(value, single, false);
      }
    } else {
      tValueRow& row = tables.Rows[task.Row];
      std::cout << "misère row " << task.Row << " d " << task.K << " [" << PatternText(hgMisere, task.Row)
                << "]: " << WholeNote(value, row.Value[task.K], true) << "\n";
      if (!value.Mean.N) continue;
      row.Value[task.K] = value.Mean.Mean();
      row.Error[task.K] = value.Mean.Error();
      row.Samples += value.Mean.N;
      row.Exact = false;
    }
  }
  tables.Counts.push_back(
      "trump classes (k 0 to 2) and misère rows from whole deals: " + std::to_string(options.WholeDeals) +
      " deals each asked, " + std::to_string(played) + " played");
  OrderWholeClasses(classes, tables);
  FixExactValues(tables);
  for (int d = 0; d < 3; ++d) MakeMonotone(tables, hgMisere, d, true);
}

// ---------------------------------------------------------------------------------------------
// The source file

std::string FloatText(double value, int decimals) {
  return Number(value, decimals) + "f";
}
std::string OutcomeCode(const std::array<tTrickOutcome, 3>& outcomes, int count = 3) {
  std::string text = "{";
  for (int o = 0; o < count; ++o)
    text += std::string(o ? ", " : "") + "{" + std::to_string(outcomes[o].Tricks) + ", " +
            FloatText(outcomes[o].Probability, 3) + "}";
  return text + "}";
}

tHoldingGroup GroupOfRow(int row) {
  int group = 0;
  while (group + 1 < HoldingGroupCount && HoldingStart[group + 1][0] <= row) ++group;
  return tHoldingGroup(group);
}

// A comment of lines within 100 characters, the later ones indented.
std::string Wrapped(const std::string& text) {
  std::string lines, line = "//";
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(start, end - start);
    if (line.size() + 1 + word.size() > 100 && line.size() > 4) {
      lines += line + "\n";
      line = "//  ";
    }
    line += " " + word;
    start = end + 1;
  }
  return lines + line + "\n";
}

std::string SourceFile(const tOptions& options, const tTables& tables) {
  std::string s;
  s += "// The values of the hand evaluation tables, made by the table generator (players/tablegen):\n";
  s += "//   zen_tablegen --seed " + std::to_string(options.Seed) + " --deals " +
       std::to_string(options.Deals) + " --row-samples " + std::to_string(options.RowSamples) +
       (options.WholeDeals ? " --whole-deals " + std::to_string(options.WholeDeals) : "") +
       " --out players/OruTablesData.cpp\n";
  s += "// Do not edit or reformat: run it again. Seed " + std::to_string(options.Seed) + ". Samples:\n";
  for (const std::string& line : tables.Counts) s += Wrapped("- " + line + ".");
  s += R"(//
// Where the numbers come from:
// - Misère, stoppers and the trump and no-trump classes are exact: every holding of the row and
//   every split of the defenders' cards (the twenty cards outside the declarer's twelve, ten
//   each), each suit played alone with every card seen. The cards known to be out (k of the
//   classes) lie below the holding's lowest card, as a standard discard takes a suit's lowest
//   cards; those of the misère rows (their column) above its highest card, as the misère discard
//   takes the highest. Misère: the defenders lead the suit while they hold it, the declarer ducks.
//   Stoppers: the tricks the declarer cashes from the top against the worst split, the tricks he
//   wins while the defenders attack the suit (10: they cannot lead it), and the tricks they win so.
//   Trump classes: the declarer leads the suit every round. No-trump classes: a suit with a sure
//   trick (its highest card above the defenders' cards) the declarer cashes from the top until it
//   first loses a round, its last cards counted once the defenders have none; any other suit wins
//   only the rounds that the defenders lead while they hold the suit.
//   Distributions keep the likeliest two or three trick counts, sharing the others between their
//   kept neighbours so that the mean stays.
)";
  if (options.WholeDeals)
    s += R"(// - Instead, the trump classes with none, one or two cards known out and the misère rows: whole
//   deals, the holding in a random suit of the declarer's ten cards kept, the cards known out and
//   the rest of the two-card discard from the other suits, every other card at random; a deal
//   counts when the hand is one that bids (five tricks or more by the single-suit values; for
//   misère, at most 0.25 expected tricks in its other suits), and is played out by the contract or
//   misère search from a random first lead, the declarer's longest kept suit trump. The value is
//   the declarer's tricks won with the suit's cards. A class or row that no such deal reaches keeps
//   its single-suit value; classes and rows out of order were pooled, as below.
)";
  s += R"(// - All-pass and "Гусарик" all-pass: deals played out by the all-pass searches (the widow closed);
//   a suit's value is the tricks its holder took with it. Up to four cards all three columns are
//   that mean; longer suits fit their tricks to the value R of the hand's suits of one to four cards
//   (their column 0 added up): column 0 at R = 0, column 1 at the mean R, column 2 at R = 4.
// - All-pass play: deals with the widow face up and a player void in the turned card's suit, in the
//   first or the second trick; the player's tricks after throwing each suit's highest card, less the
//   average over his choices (column 0; columns 1 and 2 are 0).
// - Whisting: deals whose declarer holds a contract hand (his longest suit as trump, or no trump
//   with every suit held, and stopped unless the declarer leads, six tricks or more by the trump
//   classes after the engine's discard), played out by the contract search from any hand's lead in
//   no trump; a defender's tricks won with the suit's cards.
// - Ruffs: the same suit-contract deals, the defenders ruffing the declarer's side suits. The trump
//   suit's class: the most ruffs the defenders take in at least half of the deals that the
//   declarer leads, and the share that reach it; a side suit's class: how often they ruff it at
//   least once, twice, three times, and the declarer's tricks in the suit then.
// Played-out deals: every seat plays one of its best cards, at random among equal ones.
// Values the game fixes stand as "fixed", with what was measured. Where the game orders two holdings
// (more tricks for higher cards), values that broke the order because of sampling were pooled.
// Patterns in the comments: all-pass and misère rows give each card at most, lowest first; the
// others each card at least, highest first, x for any card.

// clang-format off

#include "players/OruTables.h"

namespace {

)";
  s += "// [row][column]\nconstexpr float ValueRows[HoldingValueRowCount][3] = {\n";
  for (int r = 0; r < HoldingValueRowCount; ++r) {
    const tValueRow& row = tables.Rows[r];
    const tHoldingGroup group = GroupOfRow(r);
    std::string comment = std::to_string(r) + " " + GroupName(group) + ": " + PatternText(group, r);
    if (row.Samples) comment += "; n " + std::to_string(std::int64_t(row.Samples));
    if (!row.Note.empty()) comment += "; " + row.Note;
    s += "    {" + FloatText(row.Value[0], 2) + ", " + FloatText(row.Value[1], 2) + ", " +
         FloatText(row.Value[2], 2) + "},  // " + comment + "\n";
  }
  s += "};\n\n// [class][k]: outcomes, most tricks first\nconstexpr tTrickOutcome "
       "TrumpClasses[TrumpClassCount][5][3] = {\n";
  for (int c = 0; c < TrumpClassCount; ++c) {
    s += "    {  // " + std::to_string(c) + ": " + PatternText(hgTrumpClass, TrumpClassRow + c) + "\n";
    for (int k = 0; k < 5; ++k)
      s += "        " + OutcomeCode(tables.Trump[k][c].Outcomes) + ",  // k " + std::to_string(k) + ", " +
           tables.Trump[k][c].Note + "\n";
    s += "    },\n";
  }
  s += "};\n\nconstexpr tTrickOutcome NoTrumpClasses[NoTrumpClassCount][3][2] = {\n";
  for (int c = 0; c < NoTrumpClassCount; ++c) {
    s += "    {  // " + std::to_string(c) + ": " + PatternText(hgNoTrumpClass, NoTrumpClassRow + c) + "\n";
    for (int k = 0; k < 3; ++k)
      s += "        " + OutcomeCode(tables.NoTrump[k][c].Outcomes, 2) + ",  // k " + std::to_string(k) +
           ", " + tables.NoTrump[k][c].Note + "\n";
    s += "    },\n";
  }
  s += R"(};

// [class][k][o] read as [k][o][class]; the class slots past the used ones stay empty.
template <std::size_t Slots, std::size_t Classes, std::size_t Ks, std::size_t Os>
constexpr auto ByCardsKnownOut(const tTrickOutcome (&classes)[Classes][Ks][Os]) {
  std::array<std::array<std::array<tTrickOutcome, Slots>, Os>, Ks> table{};
  for (std::size_t c = 0; c < Classes; ++c)
    for (std::size_t k = 0; k < Ks; ++k)
      for (std::size_t o = 0; o < Os; ++o) table[k][o][c] = classes[c][k][o];
  return table;
}

}  // namespace

// The tables in the order the program reads them.
constinit const std::array<std::array<float, HoldingValueRowCount>, 3> HoldingValues = [] {
  std::array<std::array<float, HoldingValueRowCount>, 3> values{};
  for (int r = 0; r < HoldingValueRowCount; ++r)
    for (int c = 0; c < 3; ++c) values[c][r] = ValueRows[r][c];
  return values;
}();

constinit const std::array<std::array<std::array<tTrickOutcome, 101>, 3>, 5> TrumpTrickTable =
    ByCardsKnownOut<101>(TrumpClasses);
constinit const std::array<std::array<std::array<tTrickOutcome, 41>, 2>, 3> NoTrumpTrickTable =
    ByCardsKnownOut<41>(NoTrumpClasses);

)";
  s += "// [class]: the defenders' ruffs, and the share of deals that reach them\n";
  s += "constinit const std::array<tTrickOutcome, RuffCountClassCount> RuffClassTable = {{\n";
  for (int c = 0; c < RuffCountClassCount; ++c)
    s += "    {" + std::to_string(tables.RuffCount[c].Tricks) + ", " +
         FloatText(tables.RuffCount[c].Probability, 3) + "},  // " + std::to_string(c) + ": " +
         PatternText(hgRuffCount, RuffCountRow + c) + "\n";
  s += "}};\n\n// [cards of the suit in the discard][class]: probability of the ruff, the declarer's tricks "
       "in the\n// suit then\n";
  s += "constinit const std::array<std::array<tRuffValue, RuffValueClassCount>, 3> RuffValueTable = {{\n";
  for (int k = 0; k < 3; ++k) {
    s += "    {{  // " + std::to_string(k) + " in the discard\n";
    for (int c = 0; c < RuffValueClassCount; ++c) {
      const tHoldingGroup group = GroupOfRow(RuffValueRow + c);
      s += "        {" + FloatText(tables.RuffValue[k][c].Probability, 3) + ", {" +
           OutcomeCode(tables.RuffValue[k][c].Outcomes) + "}},  // " + std::to_string(c) + " " +
           GroupName(group) + ": " + PatternText(group, RuffValueRow + c) + "\n";
    }
    s += "    }},\n";
  }
  s += "}};\n\n// [suit contract, no trump][the declarer, the defender, his partner leading][level 6..10]: a "
       "defender's\n// tricks beyond his whisting values, by the declarer's level\n";
  s += "constinit const tWhistLevelTable WhistLevelTable = {{\n";
  for (int t = 0; t < 2; ++t) {
    s += "    {{\n";
    for (int lead = 0; lead < WhistLeadCount; ++lead) {
      s += "        {";
      for (int l = 0; l < WhistLevelCount; ++l)
        s += (l ? ", " : "") + FloatText(Rounded(tables.WhistLevel[t][lead][l].Mean(), 2), 2);
      s += "},  // " + std::string(t ? "no trump" : "suit contracts") + ", " + LeadName(lead) + "\n";
    }
    s += "    }},\n";
  }
  s += "}};\n";
  return s;
}

// ---------------------------------------------------------------------------------------------
// What the run measured, with its standard errors

void Report(const tTables& tables) {
  std::cout << "HoldingValues: row, group, pattern, value +- standard error per column, samples\n";
  for (int r = 0; r < HoldingValueRowCount; ++r) {
    const tValueRow& row = tables.Rows[r];
    const tHoldingGroup group = GroupOfRow(r);
    if (group >= hgTrumpClass) break;
    std::cout << r << " " << GroupName(group) << " [" << PatternText(group, r) << "]";
    const int columns = group <= hgMisere || group == hgStoppers ? 3 : 1;
    for (int c = 0; c < columns; ++c)
      std::cout << "  " << Number(row.Value[c], 2) << " +- "
                << (row.Exact ? "exact" : ErrorText(row.Error[c]));
    if (!row.Exact) std::cout << "  n " << std::int64_t(row.Samples);
    std::cout << (row.Note.empty() ? "" : "  (" + row.Note + ")") << "\n";
  }
  std::cout << "WhistLevelTable: a defender's tricks beyond his whisting values, by the declarer's level\n";
  for (int t = 0; t < 2; ++t)
    for (int lead = 0; lead < WhistLeadCount; ++lead)
      for (int l = 0; l < WhistLevelCount; ++l) {
        const tMean& m = tables.WhistLevel[t][lead][l];
        std::cout << (t ? "no trump, " : "suit, ") << LeadName(lead) << ", " << l + 6 << ": "
                  << Number(m.Mean(), 3) << " +- " << ErrorText(m.Error()) << "  n " << std::int64_t(m.N)
                  << "\n";
      }
  std::cout << "TrumpTrickTable (exact)\n";
  for (int c = 0; c < TrumpClassCount; ++c)
    for (int k = 0; k < 5; ++k)
      std::cout << "class " << c << " k " << k << ": " << OutcomeText(tables.Trump[k][c].Outcomes) << "  ("
                << tables.Trump[k][c].Note << ")\n";
  std::cout << "NoTrumpTrickTable (exact)\n";
  for (int c = 0; c < NoTrumpClassCount; ++c)
    for (int k = 0; k < 3; ++k)
      std::cout << "class " << c << " k " << k << ": " << OutcomeText(tables.NoTrump[k][c].Outcomes) << "  ("
                << tables.NoTrump[k][c].Note << ")\n";
}

void ReportShares(const char* title,
                  const std::vector<std::pair<std::string, std::pair<double, double>>>& shares) {
  std::cout << title << "\n";
  for (const auto& [name, share] : shares) {
    const double p = share.first, n = share.second;
    std::cout << name << ": " << Number(p, 3) << " +- "
              << (n > 1 ? Number(std::sqrt(p * (1 - p) / n), 3) : "n/a") << "  n " << std::int64_t(n) << "\n";
  }
}

void ReportRuffs(const tContractResult& result, const tTables& tables) {
  std::vector<double> count(RuffCountClassCount);
  for (const tDefenceSample& s : result.RuffCount) ++count[s.Row - RuffCountRow];
  std::vector<std::pair<std::string, std::pair<double, double>>> shares;
  for (int c = 0; c < RuffCountClassCount; ++c)
    shares.push_back({"class " + std::to_string(c) + " [" + PatternText(hgRuffCount, RuffCountRow + c) +
                          "] " + std::to_string(tables.RuffCount[c].Tricks) + " ruffs",
                      {tables.RuffCount[c].Probability, count[c]}});
  ReportShares("RuffClassTable: defenders' ruffs reached in at least half of the deals, share", shares);
  std::array<std::array<double, RuffValueClassCount>, 3> n{};
  for (const tRuffSample& s : result.Ruffs)
    for (int r = 0; r < 3; ++r) n[s.Discarded][s.Rows[r] - RuffValueRow] += 1;
  shares.clear();
  for (int k = 0; k < 3; ++k)
    for (int c = 0; c < RuffValueClassCount; ++c) {
      const tHoldingGroup group = GroupOfRow(RuffValueRow + c);
      shares.push_back({"k " + std::to_string(k) + " class " + std::to_string(c) + " " + GroupName(group) +
                            " [" + PatternText(group, RuffValueRow + c) + "]; then " +
                            OutcomeText(tables.RuffValue[k][c].Outcomes),
                        {tables.RuffValue[k][c].Probability, n[k][c]}});
    }
  ReportShares("RuffValueTable: probability of the ruff", shares);
}

// ---------------------------------------------------------------------------------------------

bool ParseOptions(int argc, char** argv, tOptions& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string name = argv[i];
    if (i + 1 >= argc) return false;
    const std::string value = argv[++i];
    std::uint64_t number = 0;
    const bool numeric =
        std::from_chars(value.data(), value.data() + value.size(), number).ec == std::errc() && number > 0;
    if (name == "--out")
      options.Out = value;
    else if (!numeric)
      return false;
    else if (name == "--seed")
      options.Seed = number;
    else if (name == "--deals")
      options.Deals = int(number);
    else if (name == "--row-samples")
      options.RowSamples = int(number);
    else if (name == "--threads")
      options.Threads = int(number);
    else if (name == "--whole-deals")
      options.WholeDeals = int(number);
    else
      return false;
  }
  return !options.Out.empty();
}

}  // namespace

int main(int argc, char** argv) {
  const auto start = std::chrono::steady_clock::now();
  auto done = [&](const char* what) {
    const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::cerr << what << " made (" << Number(seconds, 2) << " s)\n";
  };
  tOptions options;
  if (!ParseOptions(argc, argv, options)) {
    std::cerr << "usage: zen_tablegen --out FILE [--seed N] [--deals N] [--row-samples N] [--threads N] "
                 "[--whole-deals N]\n";
    return 1;
  }
  auto tables = std::make_unique<tTables>();
  MakeExactValues(*tables);
  FixExactValues(*tables);
  CheckClassOrder("trump classes", hgTrumpClass, TrumpClassRow, tables->Trump);
  CheckClassOrder("no-trump classes", hgNoTrumpClass, NoTrumpClassRow, tables->NoTrump);
  for (int d = 0; d < 3; ++d) MakeMonotone(*tables, hgMisere, d, true);
  MakeMonotone(*tables, hgStoppers, 0, true);
  MakeMonotone(*tables, hgStoppers, 1, true);
  MakeMonotone(*tables, hgStoppers, 2, false);
  done("exact values");
  if (options.WholeDeals) {
    MakeWholeDealValues(options, *tables);
    done("whole-deal values");
  }

  MakeAllPassValues(AllPassSamples(options, hgAllPass, *tables), hgAllPass, *tables);
  done("all-pass values");
  MakeAllPassValues(AllPassSamples(options, hgGusarikAllPass, *tables), hgGusarikAllPass, *tables);
  done("\"Гусарик\" all-pass values");
  MakePasPlayValues(PasPlaySamples(options, *tables), *tables);
  done("all-pass play values");
  const tContractResult suit = ContractSamples(options, false, *tables);
  MakeDefenceValues(suit.Defence, {hgWhistSide, hgWhistTrump}, *tables);
  MakeWhistLevelValues(suit.Levels, false, *tables);
  MakeRuffValues(suit, *tables);
  done("suit-contract values");
  const tContractResult noTrump = ContractSamples(options, true, *tables);
  MakeDefenceValues(noTrump.Defence, {hgWhistNoTrump}, *tables);
  MakeWhistLevelValues(noTrump.Levels, true, *tables);
  done("no-trump values");

  Report(*tables);
  ReportRuffs(suit, *tables);
  if (!WriteFileAtomic(options.Out, SourceFile(options, *tables))) {
    std::cerr << "cannot write " << options.Out << "\n";
    return 1;
  }
  return 0;
}
