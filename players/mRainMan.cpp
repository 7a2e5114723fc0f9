#include "players/mRainMan.h"

#include <algorithm>

#include "engine/mSystem.h"
#include "players/Oru00.h"
#include "players/OruBlind.h"
#include "players/OruMizerWh.h"

const tClassInfo tRainMan::ClassInfoOf{"tRainMan", &tXRayPlayer::ClassInfoOf};
const tClassInfo tRainman3::ClassInfoOf{"tRainman3", &tRainMan::ClassInfoOf};

bool FitsTrump(tCardSet hand, int trump) {
  const int trumps = CardCount(hand & SuitMask[trump]);
  for (int suit = 0; suit < 4; ++suit)
    if (CardCount(hand & SuitMask[suit]) > trumps) return false;
  return true;
}

int RainSampleLimit(int cards, int level) {
  static constexpr int Limits[10][5] = {
      {1, 1, 1, 1, 1},     {2, 4, 8, 8, 20},   {2, 4, 8, 16, 40},  {3, 4, 8, 32, 80}, {6, 12, 24, 48, 120},
      {5, 10, 20, 40, 80}, {4, 8, 16, 32, 64}, {3, 6, 12, 24, 48}, {2, 4, 8, 16, 32}, {2, 4, 8, 16, 32},
  };
  return Limits[std::clamp(cards, 1, 10) - 1][std::clamp(level, 0, 4)];
}

tRainEstimator::tRainEstimator(tRainMan& man, tBidCode contract, tCardSet played, tCardSet excluded,
                               tCardSet hand2, tCardSet hand1, tCardSet hand0)
    : tEstimator(contract, played, excluded, hand2, hand1, hand0, man.Desk.GetGusarik()),
      Desk(man.Desk),
      Man(man) {}

bool tRainEstimator::SamplingDone() {
  if (Desk.ClaimSettled || tEstimator::SamplingDone()) return true;
  const double budget = NodeBudget[std::clamp(Man.Level(), 0, 4)];
  const double nodes = double(NodeCount());
  if (nodes > budget) return true;
  // A lead in layouts won is not one in price.
  if (Priced) return false;
  // The samples the budget affords at the cost so far: when the lead is larger than what is left
  // of them, no more samples can change the first place.
  const int n = SampleCount;
  const double affordable = std::min(budget * n / (nodes + 1), double(SampleLimit));
  return LeadMargin > affordable - n;
}

void tRainEstimator::AccumulateSample() {
  tEstimator::AccumulateSample();
  if (!Priced) return;
  for (int i = 0; i < CandidateCount; ++i)
    PriceTotals[Candidates[i].Card] += Prices[std::clamp(Candidates[i].Value, 0, 10)];
}

bool tRainEstimator::IsBetter(const tCandidate& a, const tCandidate& b) const {
  if (!Priced) return tEstimator::IsBetter(a, b);
  return PriceTotals[a.Card] > PriceTotals[b.Card];
}

void tRainEstimator::PriceTricks(const std::array<int, 11>& prices, int taken) {
  Priced = true;
  for (int tricks = 0; tricks <= 10; ++tricks) Prices[tricks] = prices[std::min(tricks + taken, 10)];
}

tCardSet tRainEstimator::TopPriced() const {
  std::int64_t best = INT64_MIN;
  for (int i = 0; i < CandidateCount; ++i) best = std::max(best, PriceTotals[Candidates[i].Card]);
  tCardSet top = 0;
  for (int i = 0; i < CandidateCount; ++i)
    if (PriceTotals[Candidates[i].Card] == best) top |= CardBit(iCard(Candidates[i].Card));
  return top;
}

bool tRainEstimator::CompleteHands(tCardSet allowed2, tCardSet allowed1, tCardSet& hand1, tCardSet& hand2) {
  for (int index = 0; index < Desk.TrickNumber(); ++index) {
    const tPackedTrick trick = Desk.GetTrick(index);
    const iCard widowCard = iCard(trick), lead = iCard(trick >> 8);
    const iCard suitSetter = widowCard != NoCard ? widowCard : lead;
    if (suitSetter == NoCard) continue;
    const int suit = CardSuit(suitSetter);
    for (int k = 1; k <= 3; ++k) {
      const iCard card = iCard(trick >> 8 * k);
      if (card == NoCard || CardSuit(card) == suit) continue;
      // Shown out of the led suit; and, playing no trump on it, out of trumps too.
      tCardSet gone = SuitMask[suit];
      if (Trump != NoTrump && CardSuit(card) != Trump) gone |= SuitMask[Trump];
      if (hand1 & CardBit(card))
        allowed1 &= ~gone;
      else if (hand2 & CardBit(card))
        allowed2 &= ~gone;
    }
  }
  // The declarer put away two cards of his choosing, not any two: each layout puts one of the pairs
  // he would choose out of play, unless the hands cannot be completed without those cards.
  if (!DeclarerDiscards.empty() && SeatToPlay != 0) {
    const tCardSet pair = DeclarerDiscards[Random.Random(std::uint32_t(DeclarerDiscards.size()))];
    const tCardSet start1 = hand1, start2 = hand2;
    if (CompleteFitting(allowed2 & ~pair, allowed1 & ~pair, hand1, hand2)) return true;
    hand1 = start1, hand2 = start2;
  }
  return CompleteFitting(allowed2, allowed1, hand1, hand2);
}

bool tRainEstimator::CompleteFitting(tCardSet allowed2, tCardSet allowed1, tCardSet& hand1, tCardSet& hand2) {
  // A defender deals the declarer a hand that fits the contract he named: no side suit longer than
  // his trumps. Dealt at random, the declarer's hand is mostly short of trumps, and the defence
  // plays against layouts no declarer bids.
  if (SeatToPlay == 0 || Trump == NoTrump) return tEstimator::CompleteHands(allowed2, allowed1, hand1, hand2);
  const tCardSet start1 = hand1, start2 = hand2;
  for (int tries = 1;; ++tries) {
    if (!tEstimator::CompleteHands(allowed2, allowed1, hand1, hand2)) return false;
    if (tries == DeclarerHandTries || FitsTrump(SeatToPlay == 2 ? hand1 : hand2, Trump)) return true;
    hand1 = start1, hand2 = start2;
  }
}

std::unique_ptr<tRainEstimator> tRainMan::MakeEstimator() {
  const tPlayer& reference = Reference();
  const tCardSet discard = Desk.DiscardedCards();
  const tCardSet excluded = (discard ? Desk.Recorder->WidowSet() : 0) | (&Declarer() == this ? discard : 0);
  tCardSet played = 0;
  for (int index = 0; index < Desk.Recorder->PlayedCardCount(); ++index) {
    const tPackedTrick trick = Desk.GetTrick(index);
    for (int k = 0; k < 4; ++k)
      if (const iCard card = iCard(trick >> 8 * k); card != NoCard) played |= CardBit(card);
  }
  auto estimator = std::make_unique<tRainEstimator>(
      *this, Desk.Contract(), played, excluded, VisibleCardsOf(reference.PrevPlayer()),
      VisibleCardsOf(reference.NextPlayer()), VisibleCardsOf(reference));
  estimator->SampleLimit = RainSampleLimit(::CardCount(Hand()), Level());
  estimator->DeclarerDiscards = PlausibleDiscards(estimator->Played | estimator->Known);
  return estimator;
}

std::vector<tCardSet> tRainMan::PlausibleDiscards(tCardSet seen) {
  if (IsMisere(Desk.Contract())) return PlausibleMisereDiscards();
  const tPlayer& declarer = Declarer();
  if (Desk.Contract() == bcPass || &declarer == this || !Desk.DiscardedCards() ||
      declarer.Place->IsOpenHand())
    return {};
  // As the plain player deals his layouts: two low side cards, no trump and no ace.
  const int trump = Desk.Trump();
  tCardSet low = ~(seen | Desk.GetPlace(piDeskTop).CardSet);
  for (int suit = 0; suit < 4; ++suit) low &= ~CardBit(MakeCard(suit, Ace));
  if (trump != NoTrump) low &= ~SuitMask[trump];
  std::vector<tCardSet> pairs;
  for (const tCardSet pair : StandardDiscardList(low, false))
    if (pair) pairs.push_back(pair);
  return pairs;
}

std::vector<tCardSet> tRainMan::PlausibleMisereDiscards() {
  if (!IsMisere(Desk.Contract()) || &Declarer() == this || !Partner().Place->IsOpenHand()) return {};
  const tOruDistributor position = GatherPosition();
  tOruMizWhOpen fragment(*this);
  fragment.Setup(position.OwnHand, position.PartnerHand, int(position.Seat), position.KnownOut);
  fragment.SetPlayedTricks(position.TrickCount, position.Tricks);
  return fragment.PlausibleDiscards(Desk.CurrentTrick());
}

std::unique_ptr<tOruPlayBlind> tRainMan::PlainBlind() {
  const tBidCode contract = Desk.Contract();
  if (contract == bcPass || IsMisere(contract)) return nullptr;
  const tOruDistributor position = GatherPosition();
  if (position.ChooseFragment(Desk.CurrentTrick()) != pfHiddenHands) return nullptr;
  auto fragment = std::make_unique<tOruPlayBlind>(*this);
  position.SetupBlind(*fragment);
  fragment->SetPlayedTricks(position.TrickCount, position.Tricks);
  fragment->ReadPosition(Desk.CurrentTrick());
  return fragment;
}

iCard tRainMan::Turn() {
  const tCardSet legal = LegalCards();
  if (::CardCount(legal) == 1) return Decided(dkCard, LowestCard(legal));
  if (NextPlayer().Place->IsOpenHand() && PrevPlayer().Place->IsOpenHand()) return tXRayPlayer::Turn();
  // The estimator first: the misère reading draws on the desk's randomizer.
  const std::unique_ptr<tRainEstimator> estimator = MakeEstimator();
  const std::unique_ptr<tOruPlayBlind> plain = PlainBlind();
  // A declarer weighs his layouts by the contract's price; a defender keeps the count of layouts.
  if (plain && plain->IsDeclarer()) {
    plain->PriceContract(Desk.Contract());
    estimator->PriceTricks(plain->ContractPrices, plain->TricksTaken[0]);
  }
  Desk.PlayRandomizer.Seed = Hand();
  tCardSet best = estimator->Estimate(LookSeat(SeatFromDeclarerOf(*Desk.TrickLeader())),
                                      Desk.GetPlace(piDeskTop).CardSet, legal);
  if (Trace) WeighEstimate(*Trace, *estimator);
  iCard card = NoCard;
  if (plain && plain->IsDeclarer()) {
    if (Trace) WeighPrices(*Trace, *estimator, estimator->PriceTotals);
    best = estimator->TopPriced();
  }
  // Cards the samples score alike are settled as the plain player settles its ties.
  if (plain && ::CardCount(best) > 1)
    card = plain->IsDeclarer() ? plain->DeclarerAmongEquals(Desk.CurrentTrick(), best)
                               : plain->DefenderAmongEquals(Desk.CurrentTrick(), best);
  if (card == NoCard) card = Desk.PlayRandomizer.RandomCardOf(best);
  if (card != NoCard && (legal & CardBit(card))) return Decided(dkCard, card);
  ShowInfo({"Internal Error \"NoTurn\""});
  return Decided(dkCard, Desk.PlayRandomizer.RandomCardOf(legal));
}
