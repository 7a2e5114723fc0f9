#include "players/OruGuspas.h"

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
  StartReading(~PlayHand);
  for (int i = 0; i < PlayedCount; ++i) ReadGusTrick(PlayedTricks[i], 2);
  CardsLeft = 10 - PlayedCount;
  FirstCard = TrickCards(currentTrick)[0];
  TrickPosition = FirstCard == NoCard ? 1 : 2;
  OwnPosition = TrickPosition;
  LedSuit = NoLedSuit;
  // A widow card turned for this trick sets its suit also for the leader.
  WidowCard = iCard(currentTrick);
  if (TrickPosition == 2 || WidowCard != NoCard) ReadGusTrick(currentTrick, TrickPosition - 1);
  JoinExclusions();
  claimSet = HardExcl[1];
  Blockers = BitOf(FirstCard) | OtherCards;
  if (NeedsChoice()) PlayGusSearch();
  return PickEquivalent();
}

void tOruGusPas::ReadGusTrick(tPackedTrick trick, int count) {
  const iCard widow = iCard(trick);
  iCard c1 = NoCard, c2 = NoCard;
  // The dummy's place in the trick stays empty.
  const std::array<iCard, 3> cards = TrickCards(trick);
  if (count >= 1) c1 = cards[0];
  if (count >= 2) c2 = cards[1] != NoCard ? cards[1] : cards[2];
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
  if (c1 != NoCard && CardSuit(c1) != LedSuit) ShowVoid(OwnPosition == 1 ? 0 : 1, c1);
  if (count == 2) {
    // What the second player shows of its hand.
    const int second = 2 - OwnPosition;
    const int led = LedSuit, suit = CardSuit(c2);
    const bool ledFollowed = CardSuit(c1) == led;
    if (suit == led && ledFollowed && c2 > c1) {
      // Forced to win, it takes with its highest card.
      const iCard f = LowestIn(MyCards, led, CardRank(c2) + 1, King);
      if (f != NoCard) SoftExcl[second] |= Above(f);
    } else if (suit == led && ledFollowed) {
      // Ducking, it plays the card just below the winner.
      const iCard h = LowestIn(MyCards, led, CardRank(c2) + 1, CardRank(c1) - 2);
      if (h != NoCard) SoftExcl[second] |= RankRange(led, CardRank(h) + 1, CardRank(c1) - 1);
    } else if (suit != led) {
      // Discarding, it throws its highest card; a low one only speaks when we hold few there.
      ShowVoid(second, c2);
      const int top = SuitLength(PlayHand, suit) >= 3 ? King : Ten;
      const iCard g = LowestIn(MyCards, suit, CardRank(c2) + 1, top);
      if (g != NoCard) SoftExcl[second] |= Above(g);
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
    while (!EnoughSamples(look.NodeCount(), GusSampleTable) && DroppedSamples < DealTries);
    if (TiesResampled())
      ResampleTies(look, look.NodeCount() + LevelBudget(), [&] {
        GusSampleOnce(look, true);
        return true;
      });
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
  if (!DealLayout(hardOnly, [&](bool hard) { return DealGusCards(hard ? HardExcl[1] : Excl1); }).Dealt) {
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
  const tCardSet table = BitOf(FirstCard) | BitOf(WidowCard);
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
