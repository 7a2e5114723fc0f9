#include "players/Oru00.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// Samples by cards left 2..10 (row) and Level (column).
constexpr int SampleTable[9][5] = {
    {2, 4, 8, 8, 160},   {2, 4, 8, 16, 240}, {3, 4, 8, 32, 240}, {6, 12, 24, 48, 220}, {5, 10, 20, 40, 200},
    {4, 8, 16, 32, 140}, {3, 6, 12, 24, 80}, {2, 4, 8, 16, 60},  {2, 4, 8, 16, 32},
};

int LevelIndex(int level) {
  return std::clamp(level, 0, 4);
}

// A price in thirds (or points) as an integer: half to even.
int Rounded(double value) {
  return static_cast<int>(std::nearbyint(value));
}

}  // namespace

tOru00::tOru00(tOruRootPlayer& player) : tOruBid(player), Level(player.Level()) {}

void tOru00::SetPlayedTricks(int count, const std::array<tPackedTrick, 10>& tricks) {
  PlayedCount = count;
  PlayedTricks = tricks;
}

void tOru00::ChooseCandidates() {
  if (LedSuit == NoLedSuit)
    Candidates = MyCards;
  else if (MyCards & SuitMask[LedSuit])
    Candidates = MyCards & SuitMask[LedSuit];
  else if (Trump != NoTrump && (MyCards & SuitMask[Trump]))
    Candidates = MyCards & SuitMask[Trump];
  else
    Candidates = MyCards;
}

bool tOru00::Beats(iCard a, iCard b) const {
  const bool bTrump = CardSuit(b) == Trump;
  if (CardSuit(a) == Trump) return !(bTrump && b > a);
  if (CardSuit(a) == LedSuit && !bTrump) return !(CardSuit(b) == LedSuit && b > a);
  return false;
}

bool tOru00::NeedsChoice() {
  int suit = NoSuit;
  for (int s = 0; s < 4 && suit == NoSuit; ++s)
    if ((MyCards & SuitMask[s]) == MyCards) suit = s;  // an empty set counts as suit 0
  if (suit == NoSuit) {
    if (LedSuit == NoLedSuit) return true;
    suit = LedSuit;
  }
  bool own = false, blocked = false;
  for (int rank = 0; rank < 8; ++rank) {
    const iCard card = MakeCard(suit, rank);
    if (MyCards & CardBit(card)) {
      if (blocked) return true;
      own = true;
      ChosenCard = card;
    } else if (own && (Blockers & CardBit(card))) {
      blocked = true;
    }
  }
  return !own;
}

iCard tOru00::PickEquivalent() {
  if (KeepChoice) return ChosenCard;
  const int suit = CardSuit(ChosenCard);
  tCardSet run = 0;
  for (int rank = 0; rank < 8; ++rank) {
    const tCardSet card = CardBit(MakeCard(suit, rank));
    if (MyCards & card) {
      run |= card;
    } else if (Blockers & card) {
      if (run & CardBit(ChosenCard)) break;
      run = 0;
    }
  }
  const iCard lowest = LowestCard(run);
  if (TakeLowest) return lowest;
  if (TakeHighest) return HighestCard(run);
  // In all-pass a run that lies right above an own card already played is played from below.
  if (Desk.Contract() == bcPass && CardRank(lowest) > 0 && (PlayHand & CardBit(lowest - 1))) return lowest;
  return NthLowestCard(run, int(RandomBelow(std::uint32_t(CardCount(run)))));
}

void tOru00::PriceContract(tBidCode contract) {
  // One defender passing, the other whisting and taking all the defenders' tricks.
  const tBidCode noTrump = tBidCode((contract & 0xF0) | 5);
  for (int i = TricksTaken[0]; i <= TricksTaken[0] + CardsLeft; ++i)
    ContractPrices[i] = Rounded(3 * Desk.Price(noTrump, waPass, waWhist, i, 0, 10 - i));
}

void tOru00::PriceRaspas() {
  for (int a = TricksTaken[0]; a <= TricksTaken[0] + CardsLeft; ++a)
    for (int b = TricksTaken[1]; b <= 10 - a - TricksTaken[2]; ++b)
      RaspasPrices[a][b] = Rounded(3 * Desk.Price(bcPass, 0, 0, a, b, 10 - a - b));
}

void tOru00::PriceGusPas() {
  for (int i = TricksTaken[0]; i <= TricksTaken[0] + CardsLeft; ++i)
    GusPasPrices[i] = Rounded(Desk.Price(bcPass, 0, 0, i, 10 - i, 0));
}

void tOru00::PriceMisere() {
  for (int i = TricksTaken[0]; i <= TricksTaken[0] + CardsLeft; ++i)
    MiserePrices[i] = Rounded(3 * Desk.Price(bcMisere, 0, 0, i, 0, 10 - i));
}

void tOru00::BestScored(int start, int step) {
  int best = INT_MIN + 1;
  for (int k = 0; k < 32; ++k) {
    const iCard card = iCard((start + step * k + 64) % 32);
    if ((Candidates & CardBit(card)) && CardScores[card] > best) best = CardScores[card], ChosenCard = card;
  }
}

void tOru00::BestScoredUp(int start) {
  BestScored(start, 1);
}

void tOru00::BestScoredDown(int start) {
  BestScored(start, -1);
}

bool tOru00::EnoughSamples(std::uint64_t nodes) const {
  const int level = LevelIndex(Level);
  if (nodes > std::uint64_t(NodeBudget[level]) || CardsLeft < 2) return true;
  return SampleCount >= SampleTable[std::min(CardsLeft, 10) - 2][level];
}
