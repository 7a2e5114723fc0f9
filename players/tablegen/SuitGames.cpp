#include "players/tablegen/SuitGames.h"

#include <algorithm>
#include <array>
#include <bit>
#include <memory>

namespace {

constexpr int None = -1;  // a seat without a card of the suit

// The cards of a holding to try, or "none" for a seat that holds none.
struct tChoices {
  int Count = 0;
  std::array<int, 8> Rank{};
};
tChoices Choices(std::uint8_t holding) {
  tChoices c;
  if (!holding) {
    c.Rank[c.Count++] = None;
    return c;
  }
  for (int r = 0; r < 8; ++r)
    if (holding >> r & 1) c.Rank[c.Count++] = r;
  return c;
}
std::uint8_t Without(std::uint8_t holding, int rank) {
  return rank == None ? holding : std::uint8_t(holding & ~(1u << rank));
}

// Values of one game, memoised by the three holdings.
class tSolver {
 public:
  explicit tSolver(tSuitGame game) : Game(game), Memo(std::make_unique<std::int8_t[]>(1 << 24)) {
    std::fill_n(Memo.get(), 1 << 24, std::int8_t(-1));
  }

  int Value(std::uint8_t d, std::uint8_t n, std::uint8_t p) {
    std::int8_t& memo = Memo[d | n << 8 | p << 16];
    if (memo < 0) memo = std::int8_t(Compute(d, n, p));
    return memo;
  }

 private:
  int Compute(std::uint8_t d, std::uint8_t n, std::uint8_t p) {
    switch (Game) {
      case sgDeclarerLeads:
      case sgSureRun:
        return d ? DeclarerLeads(d, n, p) : 0;
      default:
        return n || p ? Attack(d, n, p) : 0;
    }
  }

  // The declarer's lead of each card against the defenders' joint best replies.
  int DeclarerLeads(std::uint8_t d, std::uint8_t n, std::uint8_t p) {
    const tChoices leads = Choices(d), nexts = Choices(n), prevs = Choices(p);
    int best = -1;
    for (int i = 0; i < leads.Count; ++i) {
      const int c = leads.Rank[i];
      int worst = 99;
      for (int j = 0; j < nexts.Count; ++j)
        for (int l = 0; l < prevs.Count; ++l) {
          const int a = nexts.Rank[j], b = prevs.Rank[l];
          const bool won = c > a && c > b;
          const int rest = Game == sgSureRun && !won ? 0 : Value(Without(d, c), Without(n, a), Without(p, b));
          worst = std::min(worst, int(won) + rest);
        }
      best = std::max(best, worst);
    }
    return best;
  }

  // A round led by a defender: the declarer's score of the round and the defenders' side. In the
  // misère game the defenders maximise the declarer's tricks, in the given-away game their own, else
  // they minimise the declarer's.
  int Round(bool declarerWins) const { return Game == sgGivenAway ? !declarerWins : declarerWins; }
  bool DefendersMaximise() const { return Game == sgMisere || Game == sgGivenAway; }

  int Attack(std::uint8_t d, std::uint8_t n, std::uint8_t p) {
    const bool defMax = DefendersMaximise();
    const tChoices decl = Choices(d), nexts = Choices(n), prevs = Choices(p);
    auto better = [defMax](int a, int b) { return defMax ? a > b : a < b; };
    int best = defMax ? -1 : 99;
    // Seat 1 leads: 1, 2, 0 — the defenders choose both cards, then the declarer answers.
    if (n) {
      for (int j = 0; j < nexts.Count; ++j)
        for (int l = 0; l < prevs.Count; ++l) {
          const int a = nexts.Rank[j], b = prevs.Rank[l];
          int answer = defMax ? 99 : -1;
          for (int i = 0; i < decl.Count; ++i) {
            const int c = decl.Rank[i];
            const int v = Round(c > a && c > b) + Value(Without(d, c), Without(n, a), Without(p, b));
            answer = defMax ? std::min(answer, v) : std::max(answer, v);
          }
          if (better(answer, best)) best = answer;
        }
    }
    // Seat 2 leads: 2, 0, 1.
    if (p) {
      for (int l = 0; l < prevs.Count; ++l) {
        const int b = prevs.Rank[l];
        int answer = defMax ? 99 : -1;
        for (int i = 0; i < decl.Count; ++i) {
          const int c = decl.Rank[i];
          int reply = defMax ? -1 : 99;
          for (int j = 0; j < nexts.Count; ++j) {
            const int a = nexts.Rank[j];
            const int v = Round(c > a && c > b) + Value(Without(d, c), Without(n, a), Without(p, b));
            reply = defMax ? std::max(reply, v) : std::min(reply, v);
          }
          answer = defMax ? std::min(answer, reply) : std::max(answer, reply);
        }
        if (better(answer, best)) best = answer;
      }
    }
    return best;
  }

  tSuitGame Game;
  std::unique_ptr<std::int8_t[]> Memo;
};

double Binomial(int n, int k) {
  if (k < 0 || k > n) return 0;
  double value = 1;
  for (int i = 1; i <= k; ++i) value = value * (n - k + i) / i;
  return value;
}

// The suit seen from the other end: the seven for the ace, the eight for the king, and so on.
std::uint8_t Mirrored(std::uint8_t holding) {
  std::uint8_t mirrored = 0;
  for (int r = 0; r < 8; ++r)
    if (holding >> r & 1) mirrored |= std::uint8_t(1u << (7 - r));
  return mirrored;
}

}  // namespace

int SuitGameValue(tSuitGame game, std::uint8_t declarer, std::uint8_t next, std::uint8_t prev) {
  // A sure trick: the declarer's highest card beats every card the defenders hold.
  if (game == sgNoTrump) {
    const bool sure = std::bit_width(unsigned(declarer)) > std::bit_width(unsigned(next | prev));
    game = sure ? sgSureRun : sgStops;
  }
  static std::unique_ptr<tSolver> solvers[sgNoTrump];
  std::unique_ptr<tSolver>& solver = solvers[game];
  if (!solver) solver = std::make_unique<tSolver>(game);
  return solver->Value(declarer, next, prev);
}

std::vector<tSuitLayout> SuitLayouts(std::uint8_t outstanding) {
  std::vector<tSuitLayout> layouts;
  const int n = std::popcount(unsigned(outstanding));
  const double all = Binomial(20, 10);
  for (unsigned next = outstanding;; next = (next - 1) & outstanding) {
    const int a = std::popcount(next);
    const double probability = Binomial(20 - n, 10 - a) / all;
    if (probability > 0)
      layouts.push_back({std::uint8_t(next), std::uint8_t(outstanding & ~next), probability});
    if (next == 0) break;
  }
  return layouts;
}

std::vector<tKnownOut> KnownOutCards(std::uint8_t holding, int k, bool misere) {
  if (misere) {
    std::vector<tKnownOut> sets = KnownOutCards(Mirrored(holding), k, false);
    for (tKnownOut& set : sets) set.Cards = Mirrored(set.Cards);
    return sets;
  }
  const int lowest = std::countr_zero(unsigned(holding));
  const unsigned below = (1u << lowest) - 1;
  std::vector<tKnownOut> sets;
  if (std::popcount(below) >= k) {
    for (unsigned cards = 0; cards <= below; ++cards)
      if ((cards & ~below) == 0 && std::popcount(cards) == k) sets.push_back({std::uint8_t(cards), true});
    return sets;
  }
  unsigned cards = below;
  for (int r = lowest + 1; r < 8 && std::popcount(cards) < k; ++r)
    if (!(holding >> r & 1)) cards |= 1u << r;
  sets.push_back({std::uint8_t(cards), false});
  return sets;
}
