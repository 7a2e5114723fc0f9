/*
 * Chooses a card when other hands are only partly known, by dealing random layouts and searching
 * each one per candidate. The constructor picks the search by contract. Estimate finds whose turn
 * it is and whose tricks count, then for each sample completes the two other hands on a copy,
 * evaluates the candidates and folds the results into running ranks. The virtual methods are steps
 * of that loop and share the candidate records and sample counts, which InitCandidates clears
 * first.
 */
#include "engine/mEstim.h"

#include <algorithm>

#include "engine/mRaspas.h"
#include "engine/mUnpas.h"

namespace {

// The all-pass search by the Gusarik flag.
using tLookMaker = std::unique_ptr<tLookOver> (*)();
constexpr tLookMaker AllPassLooks[2] = {
    []() -> std::unique_ptr<tLookOver> { return std::make_unique<tRaspasLook>(); },
    []() -> std::unique_ptr<tLookOver> { return std::make_unique<tGusPasLook>(); },
};

// A hand filled by the completion holds the cards dealt so far, played ones included.
constexpr int HandSize = 10;
// Cards moved back and forth between the two hands end a completion that cannot succeed.
constexpr int MaxMoves = 4 * 2 * HandSize;

}  // namespace

// The hands arrive in the order 2, 1, 0 but are stored by seat. Seeding Random with hand0 makes a
// new estimator repeat its layouts for the same input.
tEstimator::tEstimator(tBidCode contract, tCardSet played, tCardSet excluded, tCardSet hand2, tCardSet hand1,
                       tCardSet hand0, bool gusarik)
    : Hands{hand0, hand1, hand2},
      Excluded{0, excluded, excluded},
      Played(played),
      Known(hand0 | hand1 | hand2),
      Trump(ContractTrump(contract)),
      Contract(contract),
      Random(hand0) {
  if (IsMisere(contract))
    Look = std::make_unique<tMisereLook>();
  else if (contract == bcPass)
    Look = AllPassLooks[gusarik]();
  else
    Look = std::make_unique<tPlayLook>();
}

// Defined here because the header only forward-declares tLookOver, and unique_ptr needs the
// complete type to delete it.
tEstimator::~tEstimator() = default;

std::uint64_t tEstimator::NodeCount() const {
  return Look->NodeCount();
}

bool tEstimator::SamplingDone() {
  return SampleCount + DroppedSamples >= SampleLimit;
}

// Cards held at the start stay put; only cards dealt here may change hands. A failure can leave
// both hands partly filled, so pass copies.
bool tEstimator::CompleteHands(tCardSet allowed2, tCardSet allowed1, tCardSet& hand1, tCardSet& hand2) {
  const tCardSet start = hand1 | hand2;
  tCardSet taken1 = 0, taken2 = 0;  // what each hand took during this completion
  // One card more for hand: a free card of allowed, else one that other took during this completion.
  auto takeOne = [&](tCardSet allowed, tCardSet& hand, tCardSet& taken, tCardSet& other,
                     tCardSet& otherTaken) {
    if (const tCardSet free = allowed & ~(hand | other | start)) {
      const tCardSet card = CardBit(Random.RandomCardOf(free));
      hand |= card;
      taken |= card;
      return true;
    }
    // With nothing free, the hand takes a card the other drew here; the other, now one short, must
    // draw again.
    const tCardSet back = allowed & otherTaken;
    if (!back) return false;
    const tCardSet card = CardBit(Random.RandomCardOf(back));
    other &= ~card;
    otherTaken &= ~card;
    hand |= card;
    taken |= card;
    return true;
  };
  for (int moves = 0; CardCount(hand1) < HandSize || CardCount(hand2) < HandSize; moves += 2) {
    if (moves > MaxMoves) return false;
    if (CardCount(hand2) < HandSize && !takeOne(allowed2, hand2, taken2, hand1, taken1)) return false;
    if (CardCount(hand1) < HandSize && !takeOne(allowed1, hand1, taken1, hand2, taken2)) return false;
  }
  return true;
}

void tEstimator::AccumulateSample() {
  std::array<bool, 11> seen{};
  for (int i = 0; i < CandidateCount; ++i) seen[std::clamp(Candidates[i].Value, 0, 10)] = true;
  // The rank of a value: how many of the values this sample gave are better.
  std::array<int, 11> rank{};
  // Distinct values are ranked, so ties leave no gaps: when more is better, 7, 7, 5 and 3 tricks
  // rank 0, 0, 1 and 2.
  for (int v = 0; v <= 10; ++v)
    for (int u = 0; u <= 10; ++u)
      if (seen[u] && (FewerIsBetter ? u < v : u > v)) ++rank[v];
  int best = 0, second = 0;
  for (int i = 0; i < CandidateCount; ++i) {
    tCandidate& c = Candidates[i];
    c.MinValue = std::min(c.MinValue, c.Value);
    c.MaxValue = std::max(c.MaxValue, c.Value);
    const int r = rank[std::clamp(c.Value, 0, 10)];
    if (r == 0) ++c.PrimaryCount;
    c.RankTotal += r;
    c.RankSquares += r * r;
    // A tie for the lead lands in second: counts 4, 2, 4 give a margin of 0.
    if (c.PrimaryCount > best) {
      second = best;
      best = c.PrimaryCount;
    } else {
      second = std::max(second, c.PrimaryCount);
    }
  }
  LeadMargin = best - second;
}

bool tEstimator::IsBetter(const tCandidate& a, const tCandidate& b) const {
  if (a.PrimaryCount != b.PrimaryCount) return a.PrimaryCount > b.PrimaryCount;
  if (SampleCount == 0) return false;
  // The lower score wins, and the variance term favours steady ranks: 0, 2, 2, 2 and 0, 1, 1, 4
  // both average 1.5 but score 1.575 and 1.725.
  auto score = [n = float(SampleCount)](const tCandidate& c) {
    const float mean = float(c.RankTotal) / n;
    const float variance = float(c.RankSquares) / n - mean * mean;
    return mean + 0.1f * variance;
  };
  return score(a) < score(b);
}

void tEstimator::InitCandidates(tCardSet cards) {
  CandidateCount = 0;
  // Beyond MaxCandidates the lowest cards are left out.
  for (; cards && CandidateCount < MaxCandidates; cards &= ~CardBit(HighestCard(cards))) {
    Candidates[CandidateCount] = tCandidate{};
    Candidates[CandidateCount++].Card = HighestCard(cards);
  }
  SampleCount = 0;
  DroppedSamples = 0;
  LeadMargin = 0;
}

tCardSet tEstimator::Estimate(int leader, tCardSet table, tCardSet candidates) {
  InitCandidates(candidates);
  const bool allPass = Contract == bcPass;
  // A table card outside the three known hands does not advance the turn.
  const int onTable = CardCount(table & Known);
  // In the two-hand all-pass of "Гусарик" seats 1 and 2 alternate; seat 0 never plays.
  const bool twoHand = Look->IsTwoHandForm();
  const int seat = twoHand ? (onTable ? 3 - leader : leader) : (leader + onTable) % 3;
  SeatToPlay = seat;
  ComparedSeat = allPass ? seat : 0;
  // In all-pass the seat wants few tricks itself. Otherwise seat 0's tricks count: seat 0 wants
  // many and the others want it to get few, and a misère reverses both.
  FewerIsBetter = allPass || IsMisere(Contract) == (seat == 0);
  const tCardSet unknown = ~(Played | Known | table);
  const int first = (seat + 1) % 3, second = (seat + 2) % 3;
  while (!SamplingDone()) {
    std::array<tCardSet, 3> hands = Hands;
    if (!CompleteHands(unknown & ~Excluded[second], unknown & ~Excluded[first], hands[first],
                       hands[second])) {
      ++DroppedSamples;
      continue;
    }
    // Played cards counted towards the 10 of each hand; the search gets only those still held.
    Look->SetDeal(hands[0] & ~Played, hands[1] & ~Played, hands[2] & ~Played, Trump);
    for (int i = 0; i < CandidateCount; ++i) {
      const tLookValue value =
          Look->Evaluate(leader, table, CardBit(iCard(Candidates[i].Card)), Look->CardsInPlay());
      Candidates[i].Value = LookTricks(value, ComparedSeat);
    }
    AccumulateSample();
    ++SampleCount;
  }
  // Adjacent pairs swapped until a pass changes nothing: equal figures keep the order of the cards.
  for (bool moved = true; moved;) {
    // This ends only if IsBetter is a strict order: an override that is true both ways for a pair
    // would swap it for ever.
    moved = false;
    for (int i = 1; i < CandidateCount; ++i)
      if (IsBetter(Candidates[i], Candidates[i - 1])) {
        std::swap(Candidates[i], Candidates[i - 1]);
        moved = true;
      }
  }
  tCardSet best = 0;
  // PrimaryCount alone decides ties here. If every sample was dropped, all counts are 0 and all
  // the recorded candidates are returned.
  for (int i = 0; i < CandidateCount; ++i)
    if (Candidates[i].PrimaryCount == Candidates[0].PrimaryCount) best |= CardBit(iCard(Candidates[i].Card));
  return best;
}
