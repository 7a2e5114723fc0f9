#include "players/OruOpen.h"

#include <algorithm>
#include <array>
#include <climits>
#include <memory>

#include "engine/mUnpas.h"

void tOruOpenPlayer::Setup(tCardSet hand, tCardSet nextHand, tBidCode contract, tCardSet prevHand) {
  PlayHand = hand;
  NextHand = nextHand;
  Contract = contract;
  PrevHand = prevHand;
}

bool HandsShown(tCardSet next, tCardSet prev) {
  return CardCount(next) == 10 && CardCount(prev) == 10;
}

int tOruOpenPlayer::BestScore() const {
  int best = INT_MIN;
  for (tCardSet rest = Candidates; rest; rest &= rest - 1)
    best = std::max(best, CardScores[LowestCard(rest)]);
  return best;
}

bool tOruOpenPlayer::ChooseIfBest(iCard card, int best) {
  if (!(Candidates & CardBit(card)) || CardScores[card] != best) return false;
  ChosenCard = card;
  return true;
}

iCard tOruOpenPlayer::PlayOpen(tPackedTrick currentTrick) {
  Trump = IsMisere(Contract) ? NoTrump : Contract % 8 - 1;
  MyCards = PlayHand;
  NextCards = NextHand;
  PrevCards = PrevHand;
  TricksTaken = {};
  for (int i = 0; i < PlayedCount; ++i) ReadOpenTrick(PlayedTricks[i], true);
  LedSuit = NoLedSuit;
  ReadOpenTrick(currentTrick, false);
  const std::array<iCard, 3> table = TrickCards(currentTrick);
  FirstCard = table[0];
  SecondCard = table[1];
  TrickPosition = 1 + (FirstCard != NoCard) + (SecondCard != NoCard);
  CardsLeft = 10 - PlayedCount;
  // The card to beat: the second when it beats the first, else the first.
  Blockers = NextCards | PrevCards | BitOf(CardToBeat());
  if (NeedsChoice()) OpenDecide();
  return PickEquivalent();
}

void tOruOpenPlayer::ReadOpenTrick(tPackedTrick trick, bool completed) {
  const std::array<iCard, 3> cards = TrickCards(trick);
  if (cards[0] == NoCard) return;
  LedSuit = CardSuit(cards[0]);
  int own = 0;  // the player's position in the trick
  for (int k = 0; k < 3; ++k) {
    if (cards[k] == NoCard) continue;
    const tCardSet card = CardBit(cards[k]);
    NextCards &= ~card;
    PrevCards &= ~card;
    if (MyCards & card) {
      own = k;
      MyCards &= ~card;
    }
  }
  if (!completed) return;
  const int winner = Beats(cards[0], cards[1]) && Beats(cards[0], cards[2]) ? 0
                     : Beats(cards[1], cards[2])                            ? 1
                                                                            : 2;
  // The leader's relative seat: the player itself, its previous (it is second) or its next one.
  const int leader = (3 - own) % 3;
  ++TricksTaken[(leader + winner) % 3];
}

void tOruOpenPlayer::OpenDecide() {
  const bool misere = IsMisere(Contract);
  const bool onLead = TrickPosition == 1;
  const bool sampling = misere && CardsLeft == 10 && onLead && !HandsShown(NextHand, PrevHand);
  if (sampling) PriceMisere();
  CardScores = {};
  // Each hand with the card it already put on the table: seat order from the player.
  SampleHand1 = NextCards | (TrickPosition == 3 ? CardBit(FirstCard) : 0);
  SampleHand2 = PrevCards | (TrickPosition == 2   ? CardBit(FirstCard)
                             : TrickPosition == 3 ? CardBit(SecondCard)
                                                  : 0);
  ChooseCandidates();

  SampleCount = 0;
  {
    std::unique_ptr<tLookOver> look =
        misere ? std::make_unique<tMisereLook>() : std::unique_ptr<tLookOver>(std::make_unique<tPlayLook>());
    do OpenSampleOnce(*look, sampling);
    while (sampling && !EnoughSamples(look->NodeCount()));
  }

  // The first choice: from the trump ace down, then the side suits from the top; a later card must
  // score more.
  const int best = BestScore();
  const int top = Trump == NoTrump ? 31 : 8 * Trump + 7;
  for (int k = 0; k < 32; ++k)
    if (ChooseIfBest(iCard((top - k + 32) % 32), best)) break;
  // A card that wins nothing may as well be the lowest of its score.
  const bool beaten = (FirstCard != NoCard && Beats(FirstCard, ChosenCard)) ||
                      (SecondCard != NoCard && Beats(SecondCard, ChosenCard));
  if (misere || beaten)
    for (int card = 0; card < 32; ++card)
      if (ChooseIfBest(iCard(card), best)) break;

  if (misere && !onLead) {
    if (CardSuit(ChosenCard) != LedSuit) {
      MisereDiscardChoice();
      return;
    }
    // The card the declarer must stay under: second seat looks at the next player's lowest.
    iCard under = SecondCard;
    if (TrickPosition == 2) {
      under = LowestInSuit(NextCards, LedSuit);
      if (under == NoCard) under = FirstCard;
    }
    if (Beats(FirstCard, ChosenCard) && Beats(FirstCard, under))
      MisereUnderChoice(FirstCard);
    else if (Beats(under, ChosenCard))
      MisereUnderChoice(under);
  }

  // The opening lead of a misère: among the best, the lowest rank.
  if (sampling)
    for (int k = 0; k < 32; ++k)
      if (ChooseIfBest(MakeCard(k % 4, k / 4), best)) break;
}

void tOruOpenPlayer::OpenSampleOnce(tLookOver& look, bool sampling) {
  if (sampling) DealDefenderHands();
  look.SetDeal(MyCards, SampleHand1, SampleHand2, Trump);
  // Search seats: 0 the player, 1 its next player, 2 its previous one.
  const int leader = TrickPosition == 1 ? 0 : TrickPosition == 2 ? 2 : 1;
  tCardSet table = 0;
  for (iCard card : {FirstCard, SecondCard})
    if (card != NoCard) table |= CardBit(card);
  const bool misere = IsMisere(Contract);
  for (tCardSet rest = Candidates; rest; rest &= rest - 1) {
    const iCard card = LowestCard(rest);
    const int tricks = LookTricks(look.Evaluate(leader, table, CardBit(card), look.CardsInPlay()), 0);
    CardScores[card] += sampling ? MiserePrices[tricks + TricksTaken[0]] : misere ? -tricks : tricks;
  }
  ++SampleCount;
}

void tOruOpenPlayer::DealDefenderHands() {
  std::array<iCard, 32> cards{};
  int count = 0;
  for (tCardSet rest = NextCards | PrevCards; rest; rest &= rest - 1) cards[count++] = LowestCard(rest);
  SampleHand1 = 0;
  for (int drawn = 0; drawn < CardsLeft && count > 0; ++drawn) {
    const int i = int(RandomBelow(std::uint32_t(count)));
    SampleHand1 |= CardBit(cards[i]);
    std::copy(cards.begin() + i + 1, cards.begin() + count, cards.begin() + i);
    --count;
  }
  SampleHand2 = (NextCards | PrevCards) & ~SampleHand1;
}

void tOruOpenPlayer::MisereDiscardChoice() {
  // Per suit: how many live cards lie below the player's lowest (0 when it holds none).
  const tCardSet live = MyCards | NextCards | PrevCards;
  std::array<int, 4> order = {0, 1, 2, 3}, position{};
  for (int suit = 0; suit < 4; ++suit)
    if (const iCard lowest = LowestInSuit(MyCards, suit); lowest != NoCard)
      position[suit] = CardCount(live & SuitMask[suit] & (CardBit(lowest) - 1));
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return position[a] > position[b]; });
  const int best = BestScore();
  for (int suit : order)
    for (int rank = 7; rank >= 0; --rank)
      if (ChooseIfBest(MakeCard(suit, rank), best)) return;
}

void tOruOpenPlayer::MisereUnderChoice(iCard x) {
  const int best = BestScore();
  for (int k = 1; k < 32; ++k)
    if (ChooseIfBest(iCard((x - k + 32) % 32), best)) return;
}
