#include "players/OruBid.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>

#include "engine/mUnpas.h"
#include "players/OruTables.h"
#include "players/OruTrace.h"

namespace {

constexpr tCardSet Aces = RankMask(Ace), Sevens = RankMask(Seven);
constexpr double TieTerm = 1e-10;  // the unit of the terms that break exact ties between prices
constexpr int Widows = 231;        // the pairs of the 22 cards outside a hand of ten

// The row of a suit holding in a group, looked up once for every holding.
int Row(tHoldingGroup group, std::uint8_t holding) {
  static const auto rows = [] {
    std::array<std::array<std::uint16_t, 256>, HoldingGroupCount> table{};
    for (int g = 0; g < HoldingGroupCount; ++g)
      for (int h = 1; h < 256; ++h)
        table[g][h] = std::uint16_t(SuitHoldingRow(tHoldingGroup(g), std::uint8_t(h)));
    return table;
  }();
  assert(holding != 0);
  return rows[group][holding];
}

double Value(int column, int row) {
  return HoldingValues[column][row];
}

// The rank of the n-th card of a holding from the highest (n = 0 the highest); -1 past its end.
int RankFromTop(std::uint8_t holding, int n) {
  for (int rank = 7; rank >= 0; --rank)
    if (holding >> rank & 1 && n-- == 0) return rank;
  return -1;
}

// The probabilities of 0..10 tricks.
using tTricks = std::array<double, 11>;

constexpr tTricks NoTricks = {1};

// Adds one outcome to a suit's tricks; false for an outcome of probability 0, which ends a list.
bool AddOutcome(tTricks& tricks, const tTrickOutcome& outcome) {
  if (outcome.Probability == 0) return false;
  tricks[std::min<int>(outcome.Tricks, 10)] += outcome.Probability;
  return true;
}

// The outcomes of a class in a table indexed [outcome][class].
template <typename tTable>
tTricks SuitOutcomes(const tTable& byOutcome, int cls) {
  tTricks tricks{};
  for (const auto& outcomes : byOutcome)
    if (!AddOutcome(tricks, outcomes[cls])) break;
  return tricks;
}

// Every combination of one outcome per suit: probabilities multiply, tricks add.
tTricks Combine(const std::array<tTricks, 4>& suits) {
  tTricks total = NoTricks;
  for (const tTricks& suit : suits) {
    tTricks next{};
    for (int a = 0; a <= 10; ++a) {
      if (total[a] == 0) continue;
      for (int b = 0; b <= 10; ++b)
        if (suit[b] != 0) next[std::min(a + b, 10)] += total[a] * suit[b];
    }
    total = next;
  }
  return total;
}

double ExpectedTricks(const tTricks& tricks) {
  double sum = 0;
  for (int t = 0; t <= 10; ++t) sum += t * tricks[t];
  return sum;
}

tPrice PriceOf(const tTricks& tricks, const std::array<tPrice, 11>& prices) {
  tPrice sum = 0;
  for (int t = 0; t <= 10; ++t) sum += tricks[t] * prices[t];
  return sum;
}

tSuitCounts CountsOf(tCardSet cards) {
  return {SuitLength(cards, 0), SuitLength(cards, 1), SuitLength(cards, 2), SuitLength(cards, 3)};
}

// The value at x of the line through (low, lowValue) and (high, highValue). A line of no width
// gives the end that x has reached.
double Interpolate(double x, double low, double lowValue, double high, double highValue) {
  if (high == low) return x >= high ? highValue : lowValue;
  return highValue - (high - x) * (highValue - lowValue) / (high - low);
}

// One suit of the ten cards kept.
struct tSuitShape {
  std::uint8_t Holding = 0;
  int Length = 0;
  int Discarded = 0;          // cards of the suit in the discard
  int TrumpClass = 0;         // of a suit with cards
  tTricks Tricks = NoTricks;  // its tricks in a trump contract
};
using tHandShape = std::array<tSuitShape, 4>;

tHandShape ShapeOf(tCardSet ten, const tSuitCounts& discarded) {
  tHandShape shape;
  for (int suit = 0; suit < 4; ++suit) {
    tSuitShape& s = shape[suit];
    s.Holding = SuitByte(ten, suit);
    s.Length = std::popcount(s.Holding);
    s.Discarded = discarded[suit];
    if (!s.Length) continue;
    s.TrumpClass = Row(hgTrumpClass, s.Holding) - TrumpClassRow;
    s.Tricks = SuitOutcomes(TrumpTrickTable[std::min(s.Discarded, 4)], s.TrumpClass);
  }
  return shape;
}

std::array<tTricks, 4> SuitTricks(const tHandShape& shape) {
  return {shape[0].Tricks, shape[1].Tricks, shape[2].Tricks, shape[3].Tricks};
}

// The price rows of the bid fragment: six spades has its own.
struct tPriceRows {
  const std::array<std::array<tPrice, 11>, ContractLevels>& Table;
  const std::array<tPrice, 11>& SixSpades;
  const std::array<tPrice, 11>& Of(int denomination, int level) const {
    return denomination == 0 && level == 0 ? SixSpades : Table[level];
  }
};

// The codes of a trump candidate by its top cards (x a lower card), when several suits share the
// greatest length; each code's value weighs in the candidate's priority. Of three cards:
enum tThreeTops : std::uint8_t {
  thLow = 1,        // the jack or lower on top
  thAceKingQueen,   // A K Q
  thQueenLow,       // Q and two below the ten
  thKingQueenJack,  // K Q J
  thAceKing,        // A K x
  thQueenTen,       // Q with the jack or the ten
  thKingQueen,      // K Q x
  thKing,           // K and two below the jack
  thAce,            // A and two below the queen
  thKingJack,       // K J x
  thAceQueen,       // A Q x
};
// Of four cards or more:
enum tLongTops : std::uint8_t {
  ltAceKingQueen = 1,  // A K Q
  ltAce,               // A without the king, nor the queen and the jack
  ltKingQueenJack,     // K Q J
  ltKingQueen,         // K Q x
  ltAceQueenJack,      // A Q J
  ltAceKing,           // A K x
  ltOther,             // the king without the queen, or lower
};

int CandidateCode(int length, std::uint8_t holding) {
  const int top = RankFromTop(holding, 0), second = RankFromTop(holding, 1), third = RankFromTop(holding, 2);
  if (length == 3) {
    if (top == Ace)
      return second == King    ? (third == Queen ? thAceKingQueen : thAceKing)
             : second == Queen ? thAceQueen
                               : thAce;
    if (top == King)
      return second == Queen  ? (third == Jack ? thKingQueenJack : thKingQueen)
             : second == Jack ? thKingJack
                              : thKing;
    if (top == Queen) return second < Ten ? thQueenLow : thQueenTen;
    return thLow;
  }
  if (top == Ace)
    return second == King  ? (third == Queen ? ltAceKingQueen : ltAceKing)
           : third == Jack ? ltAceQueenJack
                           : ltAce;
  if (top == King) return second == Queen ? (third == Jack ? ltKingQueenJack : ltKingQueen) : ltOther;
  return ltOther;
}

// Lower classes are stronger suits.
long CandidatePriority(int length, int code, int cls) {
  if (length == 3) return code * 1000L - cls;
  if (length == 4) return code == ltAce || code == ltOther ? code * 1000L - cls : code * 1000L + cls;
  return cls;
}

// Option {2}: a trump candidate's outcomes with the defenders' ruffs of its side suits. The
// defenders choose the allocation of ruffs that prices lowest at the level of the unrefined tricks;
// the trumps they ruff with are out of the play of the trump suit.
class tRuffRefinement {
 public:
  tRuffRefinement(const tHandShape& shape, int trump, tPlayerNumber seat, const tPriceRows& rows)
      : Shape(shape), Trump(trump), Rows(rows) {
    Room = RuffRoom();
    if (Room > 0) Room = std::min(Room, TrumpCount(seat));
  }

  void Refine(std::array<tTricks, 4>& outcomes) {
    if (Room <= 0) return;
    for (int suit = 0; suit < 4; ++suit)
      if (suit != Trump && IsRuffSuit(Shape[suit])) RuffSuits[RuffSuitCount++] = suit;
    if (RuffSuitCount == 0) return;
    const int most = std::min(Room, 3);
    for (int i = 0; i < RuffSuitCount; ++i) {
      const tSuitShape& s = Shape[RuffSuits[i]];
      for (int ruff = 1; ruff <= most; ++ruff) {
        const int group = hgRuffFirst + ruff - 1;
        const tRuffValue& value =
            RuffValueTable[std::min(s.Discarded, 2)][Row(tHoldingGroup(group), s.Holding) - RuffValueRow];
        Chance[i][ruff] = value.Probability * Weights[ruff - 1] * TrumpChance;
        for (const tTrickOutcome& outcome : value.Outcomes)
          if (!AddOutcome(RuffTricks[i][ruff], outcome)) break;
      }
    }
    Level = std::clamp(int(ExpectedTricks(Combine(outcomes))), 6, 10) - 6;
    Unrefined = outcomes;
    Kept = outcomes;
    // Every allocation of ruffs to the ruff suits, at most Room in all, in suit order.
    std::array<int, 3> limit{};
    for (int i = 0; i < RuffSuitCount; ++i) limit[i] = most;
    for (int a = 0; a <= limit[0]; ++a)
      for (int b = 0; b <= limit[1]; ++b)
        for (int c = 0; c <= limit[2]; ++c)
          if (a + b + c <= Room) Evaluate({a, b, c});
    outcomes = Kept;
  }

 private:
  static constexpr double Weights[3] = {0.6, 0.55, 0.5};

  static bool IsRuffSuit(const tSuitShape& s) {
    if (!s.Length) return false;
    const int top = RankFromTop(s.Holding, 0);
    return (s.Length == 2 && s.Holding == (1 << King | 1 << Queen)) ||
           (s.Length == 3 && (top == Queen || top == King)) || (s.Length == 4 && top < Ace) ||
           s.Length + s.Discarded > 4;
  }

  int RuffRoom() const {
    int count = 0, length = 0;
    bool four = false, beyondFour = false;
    for (int suit = 0; suit < 4; ++suit) {
      const tSuitShape& s = Shape[suit];
      if (suit == Trump || !s.Length) continue;
      const bool over = s.Length + s.Discarded > 4;
      if (s.Holding >> Ace & 1 && !over) continue;
      ++count;
      length += s.Length;
      four |= s.Length == 4;
      beyondFour |= over;
    }
    if (count == 0) return 0;
    int room = count == 1 ? 1 : count == 2 ? length - (four ? 3 : 2) : length - 3;
    return beyondFour ? std::min(room, 1) : room;
  }

  // The ruffs the trumps allow; by count for a later hand or three trumps, else from the table.
  int TrumpCount(tPlayerNumber seat) {
    const tSuitShape& t = Shape[Trump];
    CountRule = seat > 1 || t.Length == 3;
    if (!CountRule) {
      const tTrickOutcome& count = RuffClassTable[Row(hgRuffCount, t.Holding) - RuffCountRow];
      TrumpChance = count.Probability;
      return count.Tricks;
    }
    int count = 8 - t.Length - t.Discarded;
    const int top = RankFromTop(t.Holding, 0), second = RankFromTop(t.Holding, 1);
    if (top != Ace) --count;
    if (seat == 1) count -= top == Ace && second == King ? 2 : top == King && second == Queen ? 1 : 0;
    return count;
  }

  void Evaluate(const std::array<int, 3>& ruffs) {
    for (int i = 0; i < RuffSuitCount; ++i)
      if (ruffs[i] && Chance[i][ruffs[i]] == 0) return;  // a ruff that never comes
    std::array<tTricks, 4> outcomes = Unrefined;
    int taken = 0;
    for (int i = 0; i < RuffSuitCount; ++i) {
      const int ruff = ruffs[i];
      if (!ruff) continue;
      taken += ruff;
      const double p = Chance[i][ruff];
      tTricks& suit = outcomes[RuffSuits[i]];
      for (int t = 0; t <= 10; ++t) suit[t] = (1 - p) * suit[t] + p * RuffTricks[i][ruff][t];
    }
    if (CountRule) {
      const tSuitShape& t = Shape[Trump];
      outcomes[Trump] = SuitOutcomes(TrumpTrickTable[std::min(t.Discarded + taken, 4)], t.TrumpClass);
    }
    const tPrice price = PriceOf(Combine(outcomes), Rows.Of(Trump, Level));
    if (price < Lowest) {
      Lowest = price;
      Kept = outcomes;
    }
  }

  const tHandShape& Shape;
  const int Trump;
  const tPriceRows& Rows;
  int Room = 0;
  bool CountRule = true;
  double TrumpChance = 1;  // of the ruffs the table allows
  int RuffSuits[3] = {};
  int RuffSuitCount = 0;
  double Chance[3][4] = {};  // [ruff suit][its first, second, third ruff]
  tTricks RuffTricks[3][4] = {};
  int Level = 0;
  std::array<tTricks, 4> Unrefined{}, Kept{};
  tPrice Lowest = AboveEveryPrice;
};

// The cards of a suit taken from the top or from the bottom of a set.
tCardSet TakeCards(tCardSet from, int suit, int count, bool highest) {
  tCardSet taken = 0;
  tCardSet rest = from & SuitMask[suit];
  for (; count > 0 && rest; --count) {
    const iCard card = highest ? HighestCard(rest) : LowestCard(rest);
    taken |= CardBit(card);
    rest &= ~CardBit(card);
  }
  return taken;
}

enum tExit : std::uint8_t { exNone, exPartial, exSafe };

// How safely a suit (ranks from the lowest) lets the misère player, leading first, get out.
tExit MisereExit(const int* r, int length, int d) {
  const bool eight = length > 1 && r[1] == Eight;  // the seven and the eight
  const bool sevenNine = length > 1 && r[0] == Seven && r[1] == Nine;
  switch (length) {
    case 1:
      return r[0] == Seven ? exSafe : exNone;
    case 2:
      return eight ? exSafe : sevenNine ? exPartial : exNone;
    case 3:
      if (eight && r[2] <= Ten) return exSafe;
      return (eight && r[2] == Jack) || (sevenNine && r[2] <= Jack) ? exPartial : exNone;
    case 4:
      if (eight && ((r[2] <= Ten && r[3] < King) || r[2] == King || (d == 1 && r[2] == Queen) || d == 2))
        return exSafe;
      return eight || sevenNine ? exPartial : exNone;
    case 5:
      if ((eight && (r[2] <= Ten || d == 1)) || (r[0] == Seven && d == 2)) return exSafe;
      return eight || sevenNine ? exPartial : exNone;
    case 6:
      if ((eight && d < 2) || (r[0] == Seven && d == 1)) return exSafe;
      return sevenNine ? exPartial : exNone;
    case 7:
      return r[0] == Seven && d == 0 ? exSafe : exNone;
    default:
      return exNone;
  }
}

constexpr tBidCode ContractCode(int level, int denomination) {
  return MakeBidCode(TricksLevel(level), denomination);
}

// The best suit price and the no-trump price of each level over evaluations; a suit never priced
// takes the no-trump price.
void TakeBest(const tContractPrices& prices, std::array<tPrice, ContractLevels>& suit,
              std::array<tPrice, ContractLevels>& noTrump) {
  for (int level = 0; level < ContractLevels; ++level) {
    for (int d = 0; d < 4; ++d) suit[level] = std::max(suit[level], prices[d][level]);
    noTrump[level] = std::max(noTrump[level], prices[NoTrumpRow][level]);
  }
}

void SuitOrNoTrump(std::array<tPrice, ContractLevels>& suit,
                   const std::array<tPrice, ContractLevels>& noTrump) {
  for (int level = 0; level < ContractLevels; ++level)
    if (suit[level] == Unpriced) suit[level] = noTrump[level];
}

// The declarer's tricks with a trump suit.
tTricks TrumpTricks(const tHandShape& shape, int trump, tPlayerNumber seat, bool ruffs,
                    const tPriceRows& rows) {
  std::array<tTricks, 4> outcomes = SuitTricks(shape);
  if (ruffs) tRuffRefinement(shape, trump, seat, rows).Refine(outcomes);
  return Combine(outcomes);
}

// The prices of the trump candidates: the suits of the greatest length, those with a card in the
// discard first; several share the best prices and a tie term marks the one preferred.
void PriceTrumps(const tHandShape& shape, int longest, tPlayerNumber seat, bool ruffs, const tPriceRows& rows,
                 tContractPrices& prices) {
  std::array<int, 4> candidates{};
  int count = 0;
  for (int suit = 0; suit < 4; ++suit)
    if (shape[suit].Length == longest && shape[suit].Discarded > 0) candidates[count++] = suit;
  if (count == 0)
    for (int suit = 0; suit < 4; ++suit)
      if (shape[suit].Length == longest) candidates[count++] = suit;
  std::array<tTricks, 4> tricks{};
  for (int i = 0; i < count; ++i) {
    const int trump = candidates[i];
    tricks[i] = TrumpTricks(shape, trump, seat, ruffs, rows);
    for (int level = 0; level < ContractLevels; ++level)
      prices[trump][level] = PriceOf(tricks[i], rows.Of(trump, level));
  }
  if (count == 1) {
    for (tPrice& price : prices[candidates[0]]) price -= shape[candidates[0]].TrumpClass * TieTerm;
  } else if (count > 1) {
    std::array<int, 4> codes{};
    std::array<long, 4> priority{};
    for (int i = 0; i < count; ++i) {
      const tSuitShape& s = shape[candidates[i]];
      codes[i] = CandidateCode(longest, s.Holding);
      priority[i] = CandidatePriority(longest, codes[i], s.TrumpClass);
    }
    if (seat > 1 && count == 2 && longest == 4) {
      auto strong = [](int code) { return code >= ltAce && code <= ltKingQueen; };
      if (codes[1] == ltAceKing && strong(codes[0])) priority[1] = 0;
      if (codes[0] == ltAceKing && strong(codes[1])) priority[0] = 0;
    }
    if (longest == 5 && seat == 1) {
      for (int i = 0; i < count; ++i)
        for (tPrice& price : prices[candidates[i]]) price += priority[i] * TieTerm;
    } else {
      int preferred = 0;
      for (int i = 1; i < count; ++i)
        if (priority[i] > 0 && priority[i] > priority[preferred]) preferred = i;
      // The candidates share the best tricks, each priced as its own contract: six spades has a row
      // of its own, which another suit's six does not earn.
      for (int level = 0; level < ContractLevels; ++level) {
        for (int i = 0; i < count; ++i) {
          const auto& row = rows.Of(candidates[i], level);
          tPrice value = PriceOf(tricks[preferred], row);
          if (longest != 5)
            for (int j = 0; j < count; ++j) value = std::max(value, PriceOf(tricks[j], row));
          prices[candidates[i]][level] = value;
        }
        prices[candidates[preferred]][level] += priority[preferred] * TieTerm;
      }
    }
  }
}

// The share of its chance that no trump keeps for each trick above what the defenders' runs leave.
constexpr double AboveRunsShare = 0.5;

// The tricks the defenders take in a suit the declarer has none of, n cards of it theirs: the longer
// of their two holdings, on average over the splits of their twenty cards, to the nearest trick.
int VoidRun(int n) {
  const auto choose = [](int m, int k) {
    double c = 1;
    for (int i = 0; i < k; ++i) c = c * (m - i) / (i + 1);
    return k < 0 || k > m ? 0.0 : c;
  };
  double run = 0, ways = 0;
  for (int a = 0; a <= n; ++a) {
    const double w = choose(n, a) * choose(20 - n, 10 - a);  // a of the suit in the first defender's ten
    run += w * std::max(a, n - a);
    ways += w;
  }
  return int(std::nearbyint(run / ways));
}

// No trump: a tempo race between the suits the declarer runs and those the defenders attack; a
// suit without sure tricks, or one that loses the race, counts its no-trump tricks. A later hand
// with a suit not stopped has no no-trump tricks (false).
bool NoTrumpTricks(const tHandShape& shape, tPlayerNumber seat, tTricks& tricks) {
  std::array<tTricks, 4> outcomes = SuitTricks(shape);
  std::array<int, 4> sure{}, stop{}, give{};
  for (int suit = 0; suit < 4; ++suit) {
    if (!shape[suit].Length) continue;
    const int row = Row(hgStoppers, shape[suit].Holding);
    sure[suit] = int(std::nearbyint(Value(0, row)));
    stop[suit] = int(std::nearbyint(Value(1, row)));
    give[suit] = int(std::nearbyint(Value(2, row)));
  }
  const std::array<int, 4> sureFromTop = sure;
  if (seat > 1 && std::find(stop.begin(), stop.end(), 0) != stop.end()) return false;
  std::array<bool, 4> marked{};
  for (int turn = seat;;) {
    int pos = -1, idx = -1;
    for (int suit = 0; suit < 4; ++suit)
      if (!marked[suit] && sure[suit] > 0 && (pos < 0 || give[suit] > give[pos])) pos = suit;
    if (pos < 0) break;
    for (int suit = 0; suit < 4; ++suit)
      if (suit != pos && !marked[suit] && shape[suit].Length < 4 && stop[suit] < 10 &&
          (idx < 0 || stop[suit] < stop[idx] || (stop[suit] == stop[idx] && sure[suit] < sure[idx])))
        idx = suit;
    if (idx < 0) break;
    if (stop[idx] < sure[pos]) {
      marked[pos] = true;
    } else if (turn == 1) {
      --sure[pos];
      turn = 2;
    } else {
      --stop[idx];
      if (sure[idx] > 0) {
        if (give[idx] == 1) sure[idx] = 0;
        --give[idx];
      }
      turn = 1;
    }
  }
  for (int suit = 0; suit < 4; ++suit) {
    const tSuitShape& s = shape[suit];
    if (s.Length && (sure[suit] == 0 || marked[suit]))
      outcomes[suit] = SuitOutcomes(NoTrumpTrickTable[std::min(s.Discarded, 2)],
                                    Row(hgNoTrumpClass, s.Holding) - NoTrumpClassRow);
  }
  tricks = Combine(outcomes);
  // The suits count their tricks apart, but the suits that the defenders run once they are in (a
  // void, a single card, which stops one round at most, or a suit whose stoppers the race has
  // spent) take their tricks from the declarer's other suits: beyond the tricks he cashes from the
  // top, he keeps no more than what those runs and the trick that lets the defenders in leave him.
  // A later hand gives the defenders the opening lead, a tempo ahead: they lead the suit of one
  // stopper that gives most away, take the stopper out and run that suit too. Played out against
  // two whists, such hands take the tricks above about as often as the suits alone say, but the
  // defenders whist the ones whose runs they hold: each trick above keeps half its chance, and only
  // a trick the suits never reach has none.
  int run = 0, cashed = 0, opened = 0;
  for (int suit = 0; suit < 4; ++suit)
    if (!shape[suit].Length)
      run += VoidRun(8 - shape[suit].Discarded);
    else if (stop[suit] == 0 || shape[suit].Length == 1)
      run += give[suit];
    else if (stop[suit] == 1 && seat > 1)
      opened = std::max(opened, give[suit]);
  run += opened;
  for (int suit = 0; suit < 4; ++suit) cashed += sureFromTop[suit];
  const int most = run ? std::max(cashed, 9 - run) : 10;
  for (int t = most + 1; t <= 10; ++t) {
    const double moved = tricks[t] * (1 - AboveRunsShare);
    tricks[most] += moved;
    tricks[t] -= moved;
  }
  return true;
}

void PriceNoTrump(const tHandShape& shape, tPlayerNumber seat, const tPriceRows& rows,
                  tContractPrices& prices) {
  tTricks tricks{};
  if (!NoTrumpTricks(shape, seat, tricks)) return;
  // No trump wins an exact tie with a suit.
  for (int level = 0; level < ContractLevels; ++level)
    prices[NoTrumpRow][level] = PriceOf(tricks, rows.Table[level]) + 10001 * TieTerm;
}

}  // namespace

// The ten standard discards of twelve cards: the two lowest cards of a suit, or the lowest of two
// suits; for misère, the mirror image, the two highest.
tDiscardList StandardDiscardList(tCardSet twelve, bool highest) {
  tDiscardList list{};
  int index = 0;
  for (int s = 0; s < 4; ++s) {
    if (SuitLength(twelve, s) >= 2) list[index] = TakeCards(twelve, s, 2, highest);
    ++index;
    for (int t = s + 1; t < 4; ++t, ++index)
      if (SuitLength(twelve, s) && SuitLength(twelve, t))
        list[index] = TakeCards(twelve, s, 1, highest) | TakeCards(twelve, t, 1, highest);
  }
  return list;
}

bool LongSuitModel(tCardSet kept, tCardSet discard, int trump, tCardSet& x, tCardSet& y) {
  const tCardSet defenders = ~(kept | discard);
  if (CardCount(kept) != 10 || CardCount(defenders) != 20) return false;
  std::array<int, 4> order = {trump};
  for (int suit = 0, k = 1; suit < 4; ++suit)
    if (suit != trump) order[k++] = suit;
  std::stable_sort(order.begin() + 1, order.end(),
                   [&](int a, int b) { return SuitLength(kept, a) > SuitLength(kept, b); });
  const int l0 = SuitLength(kept, order[0]), l1 = SuitLength(kept, order[1]), l2 = SuitLength(kept, order[2]);
  std::array<int, 4> d;
  if (l0 == 3)
    d = l2 == 3 ? std::array{4, 1, 1, 4} : std::array{4, 2, 2, 2};
  else if (l0 == 4)
    d = l1 == 4 ? std::array{3, 1, 2, 4} : std::array{3, 2, 2, 3};
  else if (l0 == 5 && l1 >= 3)
    d = l1 == 3 ? std::array{3, 2, 2, 3} : l1 == 4 ? std::array{3, 1, 3, 3} : std::array{3, 0, 4, 3};
  else
    return false;
  const int discarded = SuitLength(discard, trump);
  if (l0 < 5 && discarded == 2) --d[0], ++d[3];
  if (l0 == 5) d[0] -= discarded, d[3] += discarded;
  // X takes its trumps and all but one of its shortest suit from the top, the rest from the bottom.
  x = TakeCards(defenders, order[0], d[0], true) | TakeCards(defenders, order[3], d[3] - 1, true);
  x |= TakeCards(defenders, order[1], d[1], false) | TakeCards(defenders, order[2], d[2], false);
  x |= TakeCards(defenders & ~x, order[3], 1, false);
  // Suits the defenders hold too few of leave X short: it fills up from the lowest cards left.
  while (CardCount(x) < 10) x |= CardBit(LowestCard(defenders & ~x));
  y = defenders & ~x;
  return true;
}

// Prices

tPrice tOruBid::ContractPrice(int level, int tricks) {
  // The answer assumed for the whisting defender.
  tWhistAnswer whist = waWhist;
  if (tricks < level)
    whist = level == 10 && Desk.CheckedOnly10 ? waPass : waWhist;
  else if (tricks == level)
    whist = level == 10 ? waPass : waWhist;
  else if (level == 6)
    whist = waHalf;
  else if (level == 7)
    whist = tricks == 8 ? waWhist : waHalf;
  else if (level == 8)
    whist = tricks == 9 ? waWhist : waPass;
  else
    whist = waPass;
  return Desk.Price(ContractCode(level, NoTrumpDenomination), waPass, whist, tricks, 0, 10 - tricks);
}

void tOruBid::PrepareContractPrices() {
  for (int level = 6; level <= 10; ++level)
    for (int tricks = 0; tricks <= 10; ++tricks)
      ContractPriceTable[level - 6][tricks] = ContractPrice(level, tricks);
  SixSpadePrices = ContractPriceTable[0];
  if (Desk.Stalingrad)
    for (int tricks = 7; tricks <= 10; ++tricks)
      SixSpadePrices[tricks] =
          Desk.Price(ContractCode(6, NoTrumpDenomination), waPass, waWhist, tricks, 0, 10 - tricks);
}

tPrice tOruBid::RaspasPrice(int n) {
  assert(n >= 0 && n <= 10);
  auto price = [&](int mine, int second, int third) { return Desk.Price(bcPass, 0, 0, mine, second, third); };
  if (Desk.GetGusarik()) return price(n, 10 - n, 0);
  switch (n) {
    case 0:
    case 1:
      return price(n, 5, 5 - n);
    case 2:
    case 3:
      return (5 * price(n, 5, 5 - n) + 2 * price(n, n, 10 - 2 * n)) / 7;
    case 4:
    case 5:
    case 6:
      return price(n, 3, 7 - n);
    case 7:
      return (4 * price(7, 2, 1) + price(7, 3, 0)) / 5;
    case 8:
      return (price(8, 1, 1) + price(8, 2, 0)) / 2;
    default:
      return price(n, 0, 10 - n);
  }
}

tPrice tOruBid::NoTrumpMargin(int level) {
  const tBidCode sevenNoTrump = ContractCode(7, NoTrumpDenomination);
  return (Desk.Price(sevenNoTrump, waWhist, waWhist, 8, 0, 2) -
          Desk.Price(sevenNoTrump, waWhist, waWhist, 7, 0, 3)) *
         0.5 * (level - 5);
}

// Hand evaluation

tContractPrices tOruBid::HandTricks(tCardSet ten, const tSuitCounts& discarded) {
  tContractPrices prices;
  for (auto& row : prices) row.fill(Unpriced);
  const tHandShape shape = ShapeOf(ten, discarded);
  const tPriceRows rows{ContractPriceTable, SixSpadePrices};
  if (!DiscardTouchesLongest)
    PriceTrumps(shape, LongestOfTwelve, Seat, Player.HasOption(tOruRootPlayer::ooRuffRefinement), rows,
                prices);
  PriceNoTrump(shape, Seat, rows, prices);
  return prices;
}

tDiscardPrices tOruBid::EvaluateContracts(tCardSet twelve) {
  tDiscardPrices result;
  for (tContractPrices& prices : result.Prices)
    for (auto& row : prices) row.fill(Unpriced);
  const tDiscardList discards = StandardDiscardList(twelve, false);
  for (int i = 0; i < StandardDiscards; ++i) {
    const tCardSet discard = discards[i];
    if (!discard || (discard & Aces && !AllowAceDiscard)) continue;
    result.Discards[i] = discard;
    result.Prices[i] = EvaluateDiscard(twelve, discard);
  }
  return result;
}

tContractPrices tOruBid::EvaluateDiscard(tCardSet twelve, tCardSet discard) {
  const tSuitCounts lengths = CountsOf(twelve);
  LongestOfTwelve = std::uint8_t(*std::max_element(lengths.begin(), lengths.end()));
  std::array<int, 4> longest{};
  int longestCount = 0;
  for (int suit = 0; suit < 4; ++suit)
    if (lengths[suit] == LongestOfTwelve) longest[longestCount++] = suit;
  // One longest suit: a card of it; two: a card of each.
  auto touches = [&](int k) { return (discard & SuitMask[longest[k]]) != 0; };
  DiscardTouchesLongest =
      (longestCount == 1 && touches(0)) || (longestCount == 2 && touches(0) && touches(1));
  return HandTricks(twelve & ~discard, CountsOf(discard));
}

namespace {

// A discarded card can win no trick: every kept card below it counts one rank higher.
tCardSet Promoted(tCardSet kept, tCardSet discard) {
  tCardSet promoted = 0;
  for (int suit = 0; suit < 4; ++suit) {
    const std::uint8_t holding = SuitByte(kept, suit), thrown = SuitByte(discard, suit);
    for (int rank = 0; rank < 8; ++rank)
      if (holding >> rank & 1)
        promoted |= CardBit(MakeCard(suit, rank + std::popcount(unsigned(thrown) >> rank)));
  }
  return promoted;
}

}  // namespace

tContractPrices tOruBid::EvaluateKeptHand(tCardSet kept, tCardSet discard) {
  const tCardSet promoted = Promoted(kept, discard);
  const tSuitCounts lengths = CountsOf(kept);
  LongestOfTwelve = std::uint8_t(*std::max_element(lengths.begin(), lengths.end()));
  DiscardTouchesLongest = false;
  return HandTricks(promoted, CountsOf(discard));
}

double tOruBid::MakeChance(tCardSet kept, tCardSet discard, tBidCode contract) {
  const int level = BidLevel(contract) + 5, denomination = BidDenomination(contract);
  if (level < 6 || level > 10 || denomination < 1 || denomination > NoTrumpDenomination) return -1;
  PrepareContractPrices();
  const tHandShape shape = ShapeOf(Promoted(kept, discard), CountsOf(discard));
  const tPriceRows rows{ContractPriceTable, SixSpadePrices};
  tTricks tricks{};
  if (denomination == NoTrumpDenomination) {
    if (!NoTrumpTricks(shape, Seat, tricks)) return -1;
  } else {
    tricks =
        TrumpTricks(shape, denomination - 1, Seat, Player.HasOption(tOruRootPlayer::ooRuffRefinement), rows);
  }
  double chance = 0;
  for (int t = level; t <= 10; ++t) chance += tricks[t];
  return chance;
}

double tOruBid::MisereTricks(tCardSet ten, const tSuitCounts& discarded) const {
  double risk = 0;
  bool lowSingleton = false, lowCard = false;
  double exit = 0, entry = 100;
  for (int suit = 0; suit < 4; ++suit) {
    const std::uint8_t holding = SuitByte(ten, suit);
    if (!holding) continue;
    const int length = std::popcount(holding), d = discarded[suit];
    const double value = Value(std::min(d, 2), Row(hgMisere, holding));
    risk += value;
    if (length == 1) {
      const int rank = LowestBit(holding);
      if (rank == Eight) {
        if (Seat > 1 || lowSingleton || lowCard) risk += 0.3 + 0.1 * d;
        lowSingleton = true;
        exit = std::max(exit, (d + 1.5) * 1e-4);
      } else if (rank >= Nine) {
        if (Seat > 1 || lowCard)
          risk += 6 - value;
        else if (lowSingleton)
          risk += 0.3;
        lowCard = true;
      }
    }
    if (Seat != 1) continue;
    int ranks[8];
    for (int rank = 0, k = 0; rank < 8; ++rank)
      if (holding >> rank & 1) ranks[k++] = rank;
    const tExit way = MisereExit(ranks, length, d);
    if (way == exSafe)
      entry = 0;
    else if (way == exPartial)
      entry = std::min(entry, (1.5 * length + d) * 1e-4);
  }
  // Leading first with no way out of the hand rules misère out.
  if (Seat == 1) risk += std::max(exit, entry);
  return risk;
}

tDiscardRisks tOruBid::EvaluateMisere(tCardSet twelve) const {
  tDiscardRisks result;
  result.Risks.fill(100);
  const tDiscardList discards = StandardDiscardList(twelve, true);
  for (int i = 0; i < StandardDiscards; ++i) {
    const tCardSet discard = discards[i];
    if (!discard || (discard & Sevens && !AllowAceDiscard)) continue;
    result.Discards[i] = discard;
    result.Risks[i] = MisereDiscardTricks(twelve, discard);
  }
  return result;
}

double tOruBid::MisereDiscardTricks(tCardSet twelve, tCardSet discard) const {
  return MisereTricks(twelve & ~discard, CountsOf(discard));
}

tMisereCatches tOruBid::CatchMisereDiscards(tCardSet twelve, const tDiscardRisks& risks) {
  tMisereCatches result;
  result.Caught.fill(-1);
  std::array<int, StandardDiscards> order{};
  int count = 0;
  for (int i = 0; i < StandardDiscards; ++i)
    if (risks.Discards[i]) order[count++] = i;
  std::stable_sort(order.begin(), order.begin() + count,
                   [&](int a, int b) { return risks.Risks[a] < risks.Risks[b]; });
  int candidates = 0;
  while (candidates < count && candidates < MisereCatchCandidates &&
         risks.Risks[order[candidates]] <= risks.Risks[order[0]] + MisereCatchMargin)
    ++candidates;
  if (candidates < 2) return result;
  for (int k = 0; k < candidates; ++k) result.Caught[order[k]] = 0;

  std::array<iCard, 32> unseen{};
  int unseenCount = 0;
  for (tCardSet rest = ~twelve; rest; rest &= rest - 1) unseen[unseenCount++] = LowestCard(rest);
  const int leader = (4 - Seat) % 3;  // the seat of player 1, who leads first
  auto& live = result.Running;
  std::array<std::uint64_t, StandardDiscards> caughtIn{};  // bit n: caught in layout n
  for (int k = 0; k < candidates; ++k) live[order[k]] = true;
  int liveCount = candidates;
  tMisereCatchLook look;
  while (result.Layouts < MisereCatchLayouts && liveCount > 1 && look.NodeCount() < MisereCatchNodes) {
    // The next player's ten cards drawn from the twenty, the previous player's the rest.
    tCardSet next = 0;
    for (int drawn = 0; drawn < unseenCount / 2; ++drawn) {
      const int i = drawn + int(RandomBelow(std::uint32_t(unseenCount - drawn)));
      std::swap(unseen[drawn], unseen[i]);
      next |= CardBit(unseen[drawn]);
    }
    const tCardSet prev = ~twelve & ~next;
    for (int k = 0; k < candidates; ++k) {
      const int i = order[k];
      if (!live[i]) continue;
      look.SetDeal(twelve & ~risks.Discards[i], next, prev, NoTrump);
      if (LookTricks(look.EvaluateCard(leader, NoCard), 0) > 0) {
        ++result.Caught[i];
        caughtIn[i] |= std::uint64_t(1) << result.Layouts;
      }
    }
    ++result.Layouts;
    // Out of the running: a discard caught MisereCatchLead times more than the least caught, or
    // more often than the layouts left could make up; and, after MisereTwinLayouts layouts, one
    // caught in the very layouts of a less risky discard, which the ties leave behind.
    int least = MisereCatchLayouts;
    for (int k = 0; k < candidates; ++k)
      if (live[order[k]]) least = std::min(least, result.Caught[order[k]]);
    const int left = MisereCatchLayouts - result.Layouts;
    for (int k = 0; k < candidates; ++k) {
      const int i = order[k];
      if (!live[i]) continue;
      bool out = result.Caught[i] >= least + MisereCatchLead || result.Caught[i] > least + left;
      for (int b = 0; b < k && !out && result.Layouts >= MisereTwinLayouts; ++b)
        out = live[order[b]] && caughtIn[order[b]] == caughtIn[i];
      if (out) live[i] = false, --liveCount;
    }
  }
  return result;
}

// The auction

void tOruBid::LongSuitRaspas() {
  const bool gusarik = Desk.GetGusarik();
  const tHoldingGroup group = gusarik ? hgGusarikAllPass : hgAllPass;
  const auto& start = HoldingStart[group];
  double s1 = 0, s2 = 0, s3 = 0;
  bool allLow = true;
  int first = -1, last = -1;
  for (int suit = 0; suit < 4; ++suit) {
    const std::uint8_t holding = SuitByte(Hand, suit);
    const int length = std::popcount(holding);
    if (length > 4) {
      last = Row(group, holding);
      if (first < 0) first = last;
    } else if (length > 0) {
      s1 += Value(0, start[length]);
      double sum = 0;
      for (int row = start[length - 1]; row < start[length - 1] + HoldingCounts[length - 1]; ++row)
        sum += Value(0, row);
      s2 += sum / HoldingCounts[length - 1];
      s3 += Value(0, start[length - 1]);
      allLow &= LowestBit(holding) < (gusarik ? Eight : Nine);
    }
  }
  const double r = RaspasTricks;
  if (s1 > 0) {
    if (allLow)
      RaspasTricks = r + Value(0, last);
    else if (r > s2)
      RaspasTricks = r + Interpolate(r, s2, Value(1, last), s1, Value(2, last));
    else
      RaspasTricks = r + Interpolate(r, s3, Value(0, last), s2, Value(1, last));
  } else {
    auto cross = [](int b, int c) {
      return Value(0, b) + Value(2, c) - (4 - Value(0, b)) * (Value(2, c) - Value(0, c)) / 4;
    };
    RaspasTricks = std::max(cross(first, last), cross(last, first));
  }
}

void tOruBid::HandOnlyValues() {
  LongestOfTwelve = LongestSuit;
  DiscardTouchesLongest = false;
  for (auto& row : ContractValues) row.fill(Unpriced);
  TakeBest(HandTricks(Hand, {}), ContractValues[0], ContractValues[1]);
  SuitOrNoTrump(ContractValues[0], ContractValues[1]);
  if (MisereAllowed) MisereRisk = MisereTricks(Hand, {});
}

void tOruBid::ChooseBid() {
  const tHoldingGroup raspasGroup = Desk.GetGusarik() ? hgGusarikAllPass : hgAllPass;
  RaspasTricks = 0;
  LongestSuit = 0;
  for (int suit = 0; suit < 4; ++suit) {
    const std::uint8_t holding = SuitByte(Hand, suit);
    const int length = std::popcount(holding);
    if (length >= 1 && length <= 4) RaspasTricks += Value(0, Row(raspasGroup, holding));
    if (length >= LongestSuit) {
      LongestSuit = std::uint8_t(length);
      LongSuitCode = suit + 1;
    }
  }
  if (LongestSuit > 4) LongSuitRaspas();
  PrepareContractPrices();

  MisereRisk = MisereAllowed ? 0 : 1000;
  for (auto& row : ContractValues) row.fill(0);
  for (tCardSet firsts = ~Hand; firsts; firsts &= firsts - 1) {
    const tCardSet first = firsts & -firsts;
    for (tCardSet seconds = firsts & (firsts - 1); seconds; seconds &= seconds - 1) {
      const tCardSet twelve = Hand | first | (seconds & -seconds);
      std::array<std::array<tPrice, ContractLevels>, 2> best;
      for (auto& row : best) row.fill(Unpriced);
      for (const tContractPrices& prices : EvaluateContracts(twelve).Prices)
        TakeBest(prices, best[0], best[1]);
      SuitOrNoTrump(best[0], best[1]);
      for (int kind = 0; kind < 2; ++kind)
        for (int level = 0; level < ContractLevels; ++level)
          ContractValues[kind][level] += best[kind][level] / Widows;
      if (MisereAllowed) {
        const auto& risks = EvaluateMisere(twelve).Risks;
        MisereRisk += std::min(100.0, *std::min_element(risks.begin(), risks.end())) / Widows;
      }
    }
  }
  NoWidowRisk = MisereNoWidowAllowed ? MisereTricks(Hand, {}) : 1000;

  if (Player.HasOption(tOruRootPlayer::ooHandOnlyValues)) HandOnlyValues();
  DecideBid();
  if (Player.HasOption(tOruRootPlayer::ooHandOnlyLimit)) {
    // A limit judged on the hand without the widow; the bid and the target stand.
    const tBidCode answer = Answer, target = Target;
    HandOnlyValues();
    DecideBid();
    Answer = answer;
    Target = target;
  }
}

void tOruBid::DecideBid() {
  const double raspas = std::clamp(RaspasTricks, 0.0, 10.0);
  const int n = int(raspas);
  tPrice raspasValue = RaspasPrice(n);
  // Ten tricks is the end of the line: there is no eleventh.
  if (n < 10) raspasValue += (RaspasPrice(n + 1) - raspasValue) * (raspas - n);

  const double g = std::clamp(MisereRisk, 0.0, 9.99);
  const int h = int(g);
  auto misere = [&](int tricks) { return Desk.Price(bcMisere, 0, 0, tricks, 0, 10 - tricks); };
  const tPrice misereValue = misere(h) + (misere(h + 1) - misere(h)) * (g - h);
  const tPrice made = misere(0), oneTrick = misere(1);
  // A misère trick that costs nothing leaves no threshold: no risk counts as safe then.
  const double threshold = made > oneTrick ? 2 * 0.55 * made / (made - oneTrick) : 0;
  const int aces = CardCount(Hand & Aces);
  if (Player.Trace) WeighBid(*Player.Trace, *this, raspasValue, g, misereValue, threshold);

  Answer = bcPass;
  Limit = 0;
  Target = 0;
  if (OwnMisere) {
    if (NoWidowRisk < threshold) Answer = bcMisereBlind;
    return;
  }
  // Over a misère the contracts start at nine.
  const int lowest = LowestBid == bcMisere        ? SpadeBid(9)
                     : LowestBid == bcMisereBlind ? SpadeBid(10)
                                                  : LowestBid;
  const int lowLevel = BidLevel(lowest), lowDenomination = BidDenomination(lowest);
  tPrice best = -AboveEveryPrice;
  auto consider = [&](int code, tPrice value) {
    if (value > best) best = value, Limit = tBidCode(code);
    if (value > 0) Target = tBidCode(code);
  };
  if (lowest < bcWithout3)
    for (int level = std::max(lowLevel, LowestLevel); level <= HighestLevel; ++level) {
      if (!(level == lowLevel && LongSuitCode < lowDenomination))
        consider(MakeBidCode(level, LongSuitCode), ContractValues[0][level - 1]);
      consider(MakeBidCode(level, NoTrumpDenomination), ContractValues[1][level - 1]);
    }

  if (best < 0) {
    Limit = 0;
    Target = 0;
    if (best > misereValue && best > raspasValue) {
      if (CurrentContract <= bcPass) Answer = tBidCode(lowest);
      return;
    }
  } else if (best > misereValue || LowestBid > bcMisereBlind ||
             (LowestBid > bcMisere && NoWidowRisk >= threshold)) {
    const bool firstHands =
        (Seat == 1 && (aces < 3 || LongestSuit >= 5)) || (Seat == 2 && (aces < 2 || LongestSuit >= 5));
    if (best > raspasValue || CurrentContract > bcPass || firstHands) {
      Answer = tBidCode(lowest);
      return;
    }
  }

  if (misereValue <= raspasValue && !(g < threshold && (CurrentContract > bcPass || Seat < 3))) return;
  // Misère only where the rules allow it now.
  if (LowestBid < SpadeBid(9)) {
    if (MisereAllowed) Answer = bcMisere;
  } else if (LowestBid <= bcMisereBlind && NoWidowRisk < threshold) {
    Answer = bcMisereBlind;
  }
}

// The discard and the contract

struct tOruBid::tContractChoice {
  bool Priced = false;  // some contract could be evaluated
  tBidCode Code = 0;
  tCardSet Discard = 0;
};

tOruBid::tContractChoice tOruBid::ChooseContract(bool discard) {
  tContractPrices prices;
  std::array<std::array<tCardSet, ContractLevels>, Denominations> discards{};
  if (discard) {
    const tDiscardPrices all = EvaluateContracts(Cards | Hand);
    for (int d = 0; d < Denominations; ++d)
      for (int level = 0; level < ContractLevels; ++level) {
        tPrice best = Unpriced;
        for (int i = 0; i < StandardDiscards; ++i)
          if (all.Discards[i]) best = std::max(best, all.Prices[i][d][level]);
        prices[d][level] = best;
        if (best == Unpriced) continue;
        // Equally good discards: one at random, the same for the same hand.
        std::array<int, StandardDiscards> equal;
        int count = 0;
        for (int i = 0; i < StandardDiscards; ++i)
          if (all.Discards[i] && all.Prices[i][d][level] == best) equal[count++] = i;
        discards[d][level] = all.Discards[equal[RandomBelow(count)]];
      }
  } else {
    prices = EvaluateKeptHand(Hand, Cards);
    for (auto& row : discards) row.fill(Cards);
  }

  if (Player.Trace) WeighContracts(*Player.Trace, prices, discards);
  tContractPick pick = PickContract(prices);
  if (pick.Price == Unpriced) return {};
  if (!discard && Player.HasOption(tOruRootPlayer::ooCheckLongSuits) &&
      pick.Denomination != NoTrumpDenomination) {
    pick.Level = BidLevel(CheckLongSuits(ContractCode(pick.Level, pick.Denomination))) + 5;
    pick.Price = prices[pick.Denomination - 1][pick.Level - 6];
  }
  tContractChoice choice{true, ContractCode(pick.Level, pick.Denomination),
                         discards[pick.Denomination - 1][pick.Level - 6]};
  // Conceding three undertricks may cost less than playing on.
  if (Abandon3Allowed &&
      Desk.Price(ContractCode(pick.Level, NoTrumpDenomination), 0, 0, -3, 0, 0) > pick.Price)
    choice.Code = bcWithout3;
  return choice;
}

tContractPick tOruBid::PickContract(const tContractPrices& prices) {
  const int auctionLevel = LevelTricks(std::clamp(BidLevel(Answer), LowestLevel, HighestLevel)),
            auctionDenomination = std::clamp(BidDenomination(Answer), 1, NoTrumpDenomination);
  tContractPick pick;
  tPrice best = -10001;
  for (int level = auctionLevel; level <= 10; ++level)
    for (int d = level == auctionLevel ? auctionDenomination : 1; d <= NoTrumpDenomination; ++d)
      if (prices[d - 1][level - 6] > best) best = prices[d - 1][level - 6], pick = {level, d, best};
  // A flat hand plays no trump unless the suit is clearly better.
  if (LongestOfTwelve == 3 && pick.Price > 0 && pick.Denomination != NoTrumpDenomination &&
      pick.Price - prices[NoTrumpRow][pick.Level - 6] < 1.5 * NoTrumpMargin(pick.Level))
    pick = {pick.Level, NoTrumpDenomination, prices[NoTrumpRow][pick.Level - 6]};
  return pick;
}

tBidCode tOruBid::CheckLongSuits(tBidCode chosen) {
  const int trump = ContractTrump(chosen);
  if (trump == NoTrump) return chosen;
  const int auctionLevel = BidLevel(Answer), auctionDenomination = BidDenomination(Answer),
            denomination = BidDenomination(chosen);
  int level = BidLevel(chosen);
  auto mayLower = [&] {
    return level != auctionLevel && !(level == auctionLevel + 1 && denomination < auctionDenomination);
  };
  tCardSet x = 0, y = 0;
  if (!mayLower() || !LongSuitModel(Hand, Cards, trump, x, y)) return chosen;
  tPlayLook look;
  look.SetDeal(Hand, x, y, trump);
  // Player 1 leads: the declarer's seat 0, or the defender before or after it.
  const int tricks = LookTricks(look.EvaluateCard((4 - Seat) % 3, NoCard), 0);
  while (tricks < level + 5 && mayLower()) --level;
  return MakeBidCode(level, denomination);
}

void tOruBid::ChooseDiscardAndContract(bool discard) {
  if (Answer == bcMisere) {
    const tDiscardRisks all = EvaluateMisere(Cards | Hand);
    if (Player.Trace) WeighMisereDiscards(*Player.Trace, all.Discards, all.Risks);
    Target = bcMisere;
    if (!discard) return;
    // The tables tell apart only what a suit's cards alone decide; discards valued alike are told
    // apart by the layouts of the unseen cards. The discards caught least, of them the least
    // risky, one of those at random.
    const tMisereCatches catches = CatchMisereDiscards(Cards | Hand, all);
    if (Player.Trace && catches.Layouts) WeighMisereCatches(*Player.Trace, all.Discards, catches);
    auto worse = [&](int i, int j) {
      if (catches.Caught[i] != catches.Caught[j]) return catches.Caught[i] > catches.Caught[j];
      return all.Risks[i] > all.Risks[j];
    };
    std::array<int, StandardDiscards> least;
    int count = 0;
    for (int i = 0; i < StandardDiscards; ++i) {
      if (!all.Discards[i] || (catches.Layouts && !catches.Running[i])) continue;
      if (count && worse(least[0], i)) count = 0;
      if (!count || !worse(i, least[0])) least[count++] = i;
    }
    if (count) Cards = all.Discards[least[RandomBelow(count)]];
    return;
  }
  PrepareContractPrices();
  tContractChoice choice = ChooseContract(discard);
  if (!choice.Priced && discard && !AllowAceDiscard) {
    AllowAceDiscard = true;
    choice = ChooseContract(discard);
    AllowAceDiscard = false;
  }
  if (choice.Priced) {
    Target = choice.Code;
    Cards = choice.Discard;
  } else {
    // Nothing could be priced: the contract won, and in the discard stage the two lowest non-aces.
    Target = Answer;
    if (discard) {
      const tCardSet plain = (Cards | Hand) & ~Aces;
      Cards = CardBit(NthLowestCard(plain, 0)) | CardBit(NthLowestCard(plain, 1));
    }
  }
}
