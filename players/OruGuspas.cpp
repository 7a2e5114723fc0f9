#include "players/OruGuspas.h"

#include <algorithm>

#include "engine/mRaspas.h"
#include "players/OruPas.h"

namespace {

// Samples by cards left 2..10 (row) and Level (column).
constexpr int GusSampleTable[9][5] = {
    {4, 8, 8, 16, 200},    {4, 8, 16, 32, 340},   {4, 8, 32, 64, 340},
    {12, 24, 48, 96, 500}, {10, 20, 40, 80, 500}, {8, 16, 32, 64, 340},
    {6, 12, 24, 48, 220},  {4, 8, 16, 32, 180},   {4, 8, 16, 32, 100},
};

// The cards the opponent cannot hold hide in the dummy's ten and the widow's two.
constexpr int HiddenCards = 12;

}  // namespace

void tOruGusPas::Setup(tCardSet hand) {
  PlayHand = hand;
}

iCard tOruGusPas::PlayGus(tPackedTrick currentTrick, tCardSet& claimSet) {
  Trump = NoTrump;
  MyCards = PlayHand;
  OtherCards = ~PlayHand;
  TricksTaken = {};
  HardExcl = {};
  SoftExcl = {};
  for (int i = 0; i < PlayedCount; ++i) ReadGusTrick(PlayedTricks[i], 2);
  CardsLeft = 10 - PlayedCount;
  FirstCard = iCard(currentTrick >> 8);
  TrickPosition = FirstCard == NoCard ? 1 : 2;
  OwnPosition = TrickPosition;
  LedSuit = NoLedSuit;
  // A widow card turned for this trick sets its suit also for the leader.
  WidowCard = iCard(currentTrick);
  if (TrickPosition == 2 || WidowCard != NoCard) ReadGusTrick(currentTrick, TrickPosition - 1);
  Excl1 = HardExcl[1] | SoftExcl[1];
  claimSet = HardExcl[1];
  Blockers = (FirstCard == NoCard ? 0 : CardBit(FirstCard)) | OtherCards;
  if (NeedsChoice()) PlayGusSearch();
  return PickEquivalent();
}

void tOruGusPas::ReadGusTrick(tPackedTrick trick, int count) {
  const iCard widow = iCard(trick);
  iCard c1 = NoCard, c2 = NoCard;
  if (count >= 1) c1 = iCard(trick >> 8);
  if (count >= 2) c2 = iCard(trick >> 16) != NoCard ? iCard(trick >> 16) : iCard(trick >> 24);
  if (widow != NoCard) {
    LedSuit = CardSuit(widow);
    OtherCards &= ~CardBit(widow);
    ++WidowSeen;
  } else if (c1 != NoCard) {
    LedSuit = CardSuit(c1);
  }
  int position = 0;
  for (iCard card : {c1, c2}) {
    ++position;
    if (card == NoCard) continue;
    OtherCards &= ~CardBit(card);
    if (PlayHand & CardBit(card)) {
      OwnPosition = position;
      MyCards &= ~CardBit(card);
    }
  }
  // The leader of a widow trick who does not play the widow card's suit has none.
  if (c1 != NoCard && CardSuit(c1) != LedSuit) HardExcl[OwnPosition == 1 ? 0 : 1] |= SuitMask[LedSuit];
  if (count == 2) {
    // What the second player shows of its hand.
    const int second = 2 - OwnPosition;
    const int led = LedSuit, suit = CardSuit(c2);
    const bool ledFollowed = CardSuit(c1) == led;
    if (suit == led && ledFollowed && c2 > c1) {
      // Forced to win, it takes with its highest card.
      const iCard f = FirstCardIn(MyCards, c2 + 1, MakeCard(led, King));
      if (f != NoCard) SoftExcl[second] |= CardRange(f + 1, MakeCard(led, Ace));
    } else if (suit == led && ledFollowed) {
      // Ducking, it plays the card just below the winner.
      const iCard h = FirstCardIn(MyCards, c2 + 1, c1 - 2);
      if (h != NoCard) SoftExcl[second] |= CardRange(h + 1, c1 - 1);
    } else if (suit != led) {
      // Discarding, it throws its highest card; a low one only speaks when we hold few there.
      HardExcl[second] |= SuitMask[led];
      const iCard top = MakeCard(suit, SuitLength(PlayHand, suit) >= 3 ? King : Ten);
      const iCard g = FirstCardIn(MyCards, c2 + 1, top);
      if (g != NoCard) SoftExcl[second] |= CardRange(g + 1, MakeCard(suit, Ace));
    }
    const bool leaderWins = TrickWinner(trick, NoTrump) == c1;
    ++TricksTaken[(leaderWins ? 1 : 2) == OwnPosition ? 0 : 1];
  }
  HardExcl[1] &= OtherCards;
  SoftExcl[1] &= OtherCards;
  // The cards the opponent cannot hold must fit into the hidden cards.
  if (CardCount(SoftExcl[1] | HardExcl[1]) > HiddenCards - WidowSeen) SoftExcl[1] = 0;
}

void tOruGusPas::PlayGusSearch() {
  PriceGusPas();
  // A widow card on the table sets the suit for the leader too.
  Candidates = PasCandidates(*this, TrickPosition == 1 && WidowCard == NoCard);
  CardScores = {};
  SampleCount = 0;
  {
    tGusPasLook look;
    do GusSampleOnce(look, false);
    while (!GusEnoughSamples(look.NodeCount()) && DroppedSamples < MaxDroppedSamples);
    if (TiesResampled()) ResampleTies(*this, look, [&] { GusSampleOnce(look, true); });
  }
  if (TrickPosition == 2)
    for (int suit = 0; suit < 4; ++suit) {
      const tCardSet own = Candidates & SuitMask[suit];
      // A lone card of its suit over the opponent's lowest possible one may still go under it.
      if (CardCount(own) == 1 && OpponentMay(suit) && LowestCard(OpponentMay(suit)) < LowestCard(own))
        ++CardScores[LowestCard(own)];
    }
  if (CardsLeft == 2) {
    BestScoredUp(0);
  } else if (TrickPosition == 1) {
    ChoosePasLead(*this, OtherCards & ~Excl1);
  } else {
    BestScoredDown(FirstCard - 1);
  }
}

void tOruGusPas::GusSampleOnce(tGusPasLook& look, bool hardOnly) {
  bool dealt = false;
  for (int attempt = 0; attempt < DealAttempts && !dealt; ++attempt)
    dealt = DealGusCards(hardOnly ? HardExcl[1] : Excl1);
  if (!dealt) {
    ++DroppedSamples;
    return;
  }
  look.Reset();
  // The player numbered 2 plays at search seat 1, the other at seat 2.
  const int mine = Seat == 2 ? 1 : 2;
  if (mine == 1)
    look.SetDeal(0, MyCards, SampleOpponent, NoTrump);
  else
    look.SetDeal(0, SampleOpponent, MyCards, NoTrump);
  const int leader = TrickPosition == 1 ? mine : 3 - mine;
  const tCardSet table =
      (FirstCard == NoCard ? 0 : CardBit(FirstCard)) | (WidowCard == NoCard ? 0 : CardBit(WidowCard));
  std::array<int, 32> price{};
  for (tCardSet rest = Candidates; rest; rest &= rest - 1) {
    const iCard card = LowestCard(rest);
    int t = CardsLeft;
    if (TrickPosition != 1 || WidowCard != NoCard || OpponentMay(CardSuit(card)))
      t = LookTricks(look.Evaluate(leader, table, CardBit(card), look.CardsInPlay()), mine);
    // Only the cells PriceGusPas filled hold prices: an outcome beyond them drops the sample.
    if (t < 0 || t > CardsLeft) {
      ++DroppedSamples;
      return;
    }
    price[card] = GusPasPrices[TricksTaken[0] + t];
  }
  for (tCardSet rest = Candidates; rest; rest &= rest - 1)
    CardScores[LowestCard(rest)] += price[LowestCard(rest)];
  ++SampleCount;
}

bool tOruGusPas::DealGusCards(tCardSet excl) {
  tCardSet list = OtherCards & ~excl;
  SampleOpponent = TrickPosition == 2 ? CardBit(FirstCard) : 0;
  while (CardCount(SampleOpponent) < CardsLeft && list) {
    const iCard card = NthLowestCard(list, int(RandomBelow(std::uint32_t(CardCount(list)))));
    list &= ~CardBit(card);
    SampleOpponent |= CardBit(card);
  }
  return CardCount(SampleOpponent) == CardsLeft;
}

bool tOruGusPas::GusEnoughSamples(std::uint64_t nodes) const {
  const int level = std::clamp(Level, 0, 4);
  if (nodes > std::uint64_t(NodeBudget[level]) || CardsLeft < 2) return true;
  return SampleCount >= GusSampleTable[std::min(CardsLeft, 10) - 2][level];
}
