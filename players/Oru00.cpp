/*
 * Narrows what the two unseen hands can hold, prices the possible outcomes and picks a card from
 * search scores. A reading starts with StartReading, goes on with ShowVoid and CutExclusions trick
 * by trick, and ends with JoinExclusions, which makes the joined masks. NeedsChoice may settle the
 * card without a search; otherwise ChooseCandidates sets what is compared, SearchCandidates gives
 * tricks per card, and the best of CardScores becomes ChosenCard, which PickEquivalent may swap
 * within its run. The steps share the object's fields, so Trump, LedSuit and MyCards must match
 * the position first.
 */
#include "players/Oru00.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/mLook.h"

namespace {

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

void tOru00::StartReading(tCardSet others) {
  MyCards = PlayHand;
  OtherCards = others;
  TricksTaken = {};
  HardExcl = {};
  SoftExcl = {};
}

// LedSuit must be the suit of the trick being read: it indexes SuitMask, and NoLedSuit is -1.
void tOru00::ShowVoid(int seat, iCard card) {
  tCardSet& hard = HardExcl[seat];
  hard |= SuitMask[LedSuit];
  if (Trump != NoTrump && CardSuit(card) != Trump) hard |= SuitMask[Trump];
}

void tOru00::CutExclusions(int size2, int size1) {
  for (int s = 1; s <= 2; ++s) {
    // Cards no longer unseen are dropped first, or they would swell the counts below.
    HardExcl[s] &= OtherCards;
    SoftExcl[s] &= OtherCards;
  }
  // Cards that neither may hold lie out of play: no more of them than there is room for.
  const int out = OutOfPlayCount;
  if (CardCount(SoftExcl[1] & HardExcl[2]) > out) SoftExcl[1] &= ~HardExcl[2];
  if (CardCount(SoftExcl[2] & HardExcl[1]) > out) SoftExcl[2] &= ~HardExcl[1];
  if (const tCardSet both = SoftExcl[1] & SoftExcl[2]; CardCount(both) > out) {
    SoftExcl[1] &= ~both;
    SoftExcl[2] &= ~both;
  }
  // The cards one seat cannot hold must fit into the other hand and out of play.
  if (CardCount(SoftExcl[1] | HardExcl[1]) > out + size2) SoftExcl[1] = 0;
  // With two cards out of play and five in seat 1, eight cards barred from seat 2 exceed 7, so its
  // presumptions all go; the hard exclusions stay.
  if (CardCount(SoftExcl[2] | HardExcl[2]) > out + size1) SoftExcl[2] = 0;
  // The overlaps checked above may each fit while their union does not.
  if (CardCount((SoftExcl[1] | HardExcl[1]) & (SoftExcl[2] | HardExcl[2])) > out)
    SoftExcl[1] = SoftExcl[2] = 0;
}

// Failed runs over both rounds: eight failures on the full exclusions, one on the hard ones and
// then a success give Failed 9 with Dealt and SoftDropped set.
tOru00::tDealing tOru00::DealLayout(bool hardOnly, const std::function<bool(bool hardOnly)>& deal) {
  tDealing dealing;
  for (int t = 0; t < DealTries && !dealing.Dealt; ++t)
    if (!(dealing.Dealt = deal(hardOnly))) ++dealing.Failed;
  if (!dealing.Dealt && !hardOnly) {
    dealing.SoftDropped = true;
    for (int t = 0; t < DealTries && !dealing.Dealt; ++t)
      if (!(dealing.Dealt = deal(true))) ++dealing.Failed;
  }
  return dealing;
}

void tOru00::JoinExclusions() {
  Excl1 = HardExcl[1] | SoftExcl[1];
  Excl2 = HardExcl[2] | SoftExcl[2];
  // A card barred from both seats can only lie out of play.
  Placeable = OtherCards & ~(Excl1 & Excl2);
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

// A card neither trump nor of the led suit beats nothing, so two such cards each lose to the
// other. Within a suit the higher code wins.
bool tOru00::Beats(iCard a, iCard b) const {
  const bool bTrump = CardSuit(b) == Trump;
  if (CardSuit(a) == Trump) return !(bTrump && b > a);
  if (CardSuit(a) == LedSuit && !bTrump) return !(CardSuit(b) == LedSuit && b > a);
  return false;
}

// Scans one suit upward: the only suit held, or else the led one. Own ranks 2 and 4 with a blocker
// at 3 need a choice; without the blocker they are one run and ChosenCard becomes rank 4. No own
// card in the led suit also needs a choice. ChosenCard may be overwritten even when the answer is
// true.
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

// ChosenCard must be in MyCards. Ranks that are neither own cards nor blockers do not break a run;
// a blocker ends it if it holds ChosenCard and otherwise starts a new one. TakeLowest prevails
// over TakeHighest.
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

// Passing no trump in place of the contract's own denomination gives all contracts of a level the
// same prices. Entries outside the reachable trick counts keep their old values.
void tOru00::PriceContract(tBidCode contract) {
  // One defender passing, the other whisting and taking all the defenders' tricks.
  const tBidCode noTrump = MakeBidCode(BidLevel(contract), NoTrumpDenomination);
  for (int i = TricksTaken[0]; i <= TricksTaken[0] + CardsLeft; ++i)
    ContractPrices[i] = Rounded(3 * Desk.Price(noTrump, waPass, waWhist, i, 0, 10 - i));
}

void tOru00::PriceRaspas() {
  // With 2, 3 and 1 tricks taken and four cards left, a runs from 2 to 6; for a = 2, b runs from 3
  // to 7, which leaves seat 2 between 5 and its 1.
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
    // Adding 64 keeps the sum positive going down: from 5 the visits run 5, 4, ... 0, 31, ... 6.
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
  return EnoughSamples(nodes, SampleTable);
}

bool tOru00::EnoughSamples(std::uint64_t nodes, const tSampleCounts& samples) const {
  // Must come before the table lookup: fewer than two cards left would give a negative row. Five
  // cards left at Level 2 read row 3, column 2: 24 samples.
  if (nodes > LevelBudget() || CardsLeft < 2) return true;
  return SampleCount >= samples[std::min(CardsLeft, 10) - 2][LevelIndex(Level)];
}

std::uint64_t tOru00::LevelBudget() const {
  return std::uint64_t(NodeBudget[LevelIndex(Level)]);
}

tCardSet tOru00::TopScored(tCardSet set) const {
  int best = INT_MIN;
  for (tCardSet rest = set; rest; rest &= rest - 1) best = std::max(best, CardScores[LowestCard(rest)]);
  tCardSet top = 0;
  for (tCardSet rest = set; rest; rest &= rest - 1)
    if (CardScores[LowestCard(rest)] == best) top |= CardBit(LowestCard(rest));
  return top;
}

// sampleOnce must add its results to CardScores, which is cleared for the second round and then
// restored. The node limit is tested before each sample, so the last one may run past it.
void tOru00::ResampleTies(const tLookOver& look, std::uint64_t nodeLimit,
                          const std::function<bool()>& sampleOnce) {
  const tCardSet tied = TopScored(Candidates);
  if (CardCount(tied) < 2) return;
  const std::array<int, 32> saved = CardScores;
  const int savedCount = SampleCount;
  CardScores = {};
  bool more = true;
  for (int i = 0; i < 100 && more && look.NodeCount() <= nodeLimit; ++i) more = sampleOnce();
  const tCardSet top = TopScored(tied);
  CardScores = saved;
  SampleCount = savedCount;
  // The tied cards already share the top score, so one point is enough to put the chosen ones
  // ahead.
  if (top != tied)
    for (tCardSet rest = top; rest; rest &= rest - 1) ++CardScores[LowestCard(rest)];
}

void tOru00::SearchCandidates(tLookOver& look, const std::array<tCardSet, 3>& hands, int declarerSeat,
                              tCardSet table, std::array<int, 32>& tricks) const {
  // The search counts its seats from the declarer.
  const int d = declarerSeat;
  look.SetDeal(hands[d], hands[(d + 1) % 3], hands[(d + 2) % 3], Trump);
  // Both seats are relative to the player, so the leader is recounted from the declarer: leader 2
  // with declarer 2 becomes seat 0. Entries of tricks for cards that are not candidates stay
  // untouched.
  const int leader = SeatAt(LeaderSeat(), d);
  for (tCardSet rest = Candidates; rest; rest &= rest - 1) {
    const iCard card = LowestCard(rest);
    tricks[card] = LookTricks(look.Evaluate(leader, table, CardBit(card), look.CardsInPlay()), 0);
  }
}
