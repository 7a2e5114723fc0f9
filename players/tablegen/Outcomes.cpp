/*
 * Reduces a distribution of tricks to a few outcomes with nearly the same mean. Compressed picks
 * the tricks to keep, shares out the weight of the rest, repairs the mean and only then rounds to
 * thousandths. The spread must add up to 1, and limit must be 1 to 3 because the result has three
 * entries.
 */
#include "players/tablegen/Outcomes.h"

#include <algorithm>
#include <cmath>
#include <vector>

double SpreadMean(const tSpread& spread) {
  double mean = 0;
  for (int t = 0; t < 11; ++t) mean += t * spread[t];
  return mean;
}

std::array<tTrickOutcome, 3> Compressed(const tSpread& spread, int limit) {
  std::vector<int> kept;
  for (int t = 0; t < 11; ++t)
    if (spread[t] > 0) kept.push_back(t);
  // The sort is stable over ascending tricks, so among equally likely ones the fewer tricks are
  // kept.
  std::stable_sort(kept.begin(), kept.end(), [&](int a, int b) { return spread[a] > spread[b]; });
  if (int(kept.size()) > limit) kept.resize(limit);
  std::sort(kept.begin(), kept.end());
  std::array<double, 11> q{};
  for (int t = 0; t < 11; ++t) {
    if (spread[t] <= 0) continue;
    const auto upper = std::lower_bound(kept.begin(), kept.end(), t);
    if (upper != kept.end() && *upper == t) {
      q[t] += spread[t];
    } else if (upper == kept.begin()) {
      q[*upper] += spread[t];
    } else if (upper == kept.end()) {
      q[kept.back()] += spread[t];
    } else {
      const int lo = *(upper - 1), hi = *upper;
      // The nearer neighbour gets more, which preserves the mean: 0.3 at 5 tricks between 4 and 7
      // gives 0.2 to 4 and 0.1 to 7.
      q[lo] += spread[t] * (hi - t) / double(hi - lo);
      q[hi] += spread[t] * (t - lo) / double(hi - lo);
    }
  }
  // A wide spread's tail moved in from beyond the kept tricks shifts the mean by `excess` tricks.
  double excess = SpreadMean(q) - SpreadMean(spread);
  for (std::size_t i = 1; i < kept.size() && std::abs(excess) > 1e-12; ++i) {
    const int end = excess > 0 ? kept.front() : kept.back();
    const int from = excess > 0 ? kept[i] : kept[kept.size() - 1 - i];
    // Capped by what the trick holds, so no weight turns negative. With an excess of 0.1 and
    // tricks 5 and 7 kept, 0.05 moves from 7 to 5.
    const double moved = std::min(q[from], std::abs(excess) / std::abs(from - end));
    q[from] -= moved;
    q[end] += moved;
    excess += (excess > 0 ? -1 : 1) * moved * std::abs(from - end);
  }
  // Largest remainders, ties to more tricks.
  std::array<int, 11> thousandths{};
  int total = 0;
  std::vector<std::pair<double, int>> remainders;
  for (int t : kept) {
    thousandths[t] = int(std::floor(q[t] * 1000));
    total += thousandths[t];
    remainders.push_back({q[t] * 1000 - thousandths[t], t});
  }
  std::stable_sort(remainders.begin(), remainders.end(), [](auto& a, auto& b) {
    return a.first > b.first || (a.first == b.first && a.second > b.second);
  });
  // Rounding down leaves the total short: 333, 333 and 333 make 999, and the missing one goes to
  // the largest remainder.
  for (int i = 0; total < 1000; ++i, ++total) ++thousandths[remainders[i % remainders.size()].second];
  std::array<tTrickOutcome, 3> outcomes{};
  int o = 0;
  for (auto t = kept.rbegin(); t != kept.rend(); ++t)
    if (thousandths[*t] > 0) outcomes[o++] = {std::uint8_t(*t), float(thousandths[*t] / 1000.0)};
  return outcomes;
}
