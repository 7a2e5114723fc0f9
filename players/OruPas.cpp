/*
 * Chooses a card in all-pass play by working out, trick by trick, what the other players cannot
 * hold, and then applying fixed rules or sampling. PlayPas replays the completed tricks, reads the
 * current one and joins the hard and soft exclusions before any choice is made. In the search each
 * sample deals the unseen cards under those exclusions, evaluates the candidates and adds their
 * prices to CardScores. The tricks must be read in playing order, because the presumptions rest on
 * the cards this player still held at each moment.
 */
#include "players/OruPas.h"

#include <algorithm>
#include <cassert>
#include <climits>
#include <cmath>

#include "engine/mRaspas.h"
#include "players/OruTables.h"

namespace {

// The position (1..3, from the leader) of the card that wins a completed trick.
int WinningPosition(tPackedTrick trick) {
  const iCard winner = TrickWinner(trick, NoTrump);
  const std::array<iCard, 3> cards = TrickCards(trick);
  for (int p = 1; p < 4; ++p)
    if (cards[p - 1] == winner) return p;
  return 1;
}

}  // namespace

tCardSet PasCandidates(const tOru00& f, bool onLead) {
  const tCardSet led = onLead ? 0 : f.MyCards & SuitMask[f.LedSuit];
  return led ? led : f.MyCards;
}

void ChoosePasLead(tOru00& f, tCardSet othersMay) {
  f.BestScoredDown(31);
  const int suit = CardSuit(f.ChosenCard);
  int c = LowestCard(f.Candidates & SuitMask[suit]);
  const tCardSet others = othersMay & SuitMask[suit];
  // With own candidates 0 and 2 of the suit, the 2 chosen and 1 the lowest card the others may
  // hold, the scan starts at 1 and meets the 2 first. LowestCard is asked only once others is
  // known not to be empty.
  if (c < f.ChosenCard && others && c < LowestCard(others)) ++c;
  f.BestScoredUp(c);
}

void tOruPas::Setup(tCardSet hand, bool faceUpWidow) {
  PlayHand = hand;
  OutOfPlayCount = faceUpWidow ? 0 : 2;
}

iCard tOruPas::PlayPas(tPackedTrick currentTrick, tCardSet& claimSet) {
  Trump = NoTrump;
  StartReading(~PlayHand);
  for (int i = 0; i < PlayedCount; ++i) ReadPasTrick(PlayedTricks[i], 3, 9 - i, 9 - i);
  CardsLeft = 10 - PlayedCount;
  const std::array<iCard, 3> table = TrickCards(currentTrick);
  FirstCard = table[0];
  SecondCard = FirstCard == NoCard ? NoCard : table[1];
  TrickPosition = 1 + (FirstCard != NoCard) + (SecondCard != NoCard);
  TableCards = BitOf(iCard(currentTrick)) | BitOf(FirstCard) | BitOf(SecondCard);
  // From the third trick on both turned widow cards have been read, which is why layouts can then
  // be dealt with no card out of play.
  const bool early = CardsLeft >= 9 && OutOfPlayCount == 0;
  // ReadPasTrick changes this only when it finds an own card, and the trick under way has none
  // yet.
  OwnPosition = TrickPosition;
  LedSuit = NoLedSuit;
  if (TrickPosition == 1) {
    if (early) ReadPasTrick(currentTrick, 0, CardsLeft, CardsLeft);
  } else if (TrickPosition == 2) {
    ReadPasTrick(currentTrick, 1, CardsLeft - 1, CardsLeft);
  } else {
    ReadPasTrick(currentTrick, 2, CardsLeft - 1, CardsLeft - 1);
  }
  JoinExclusions();
  claimSet = HardExcl[1] & HardExcl[2];
  Blockers = BitOf(CardToBeat()) | OtherCards;
  if (NeedsChoice()) {
    if (early)
      PlayPasEarly();
    else
      PlayPasSearch();
  }
  return PickEquivalent();
}

void tOruPas::ReadPasTrick(tPackedTrick trick, int count, int size2, int size1) {
  const std::array<iCard, 3> cards = TrickCards(trick);
  const iCard widow = iCard(trick);
  std::array<iCard, 4> c{NoCard, NoCard, NoCard, NoCard};  // c[1..count]
  for (int p = 1; p <= count; ++p) c[p] = cards[p - 1];
  if (widow != NoCard) {
    LedSuit = CardSuit(widow);
    OtherCards &= ~CardBit(widow);
  } else if (count > 0) {
    LedSuit = CardSuit(c[1]);
  }
  bool found = false;
  for (int p = 1; p <= count; ++p) {
    OtherCards &= ~CardBit(c[p]);
    if (!found && (PlayHand & CardBit(c[p]))) {
      found = true;
      OwnPosition = p;
      MyCards &= ~CardBit(c[p]);
    }
  }
  auto ofLed = [&](int p) { return CardSuit(c[p]) == LedSuit; };

  // Ducking under a higher card: the ducker had no card just below the one ahead.
  for (int q = 2; q <= count; ++q)
    for (int p = 1; p < q; ++p) {
      if (!ofLed(p) || !ofLed(q) || c[q] > c[p]) continue;
      const tCardSet stop = MyCards | (q == 2 && count == 3 ? CardBit(c[3]) : 0);
      // With a 6 ahead, a 1 played and this player's 3 in between, h is the 3 and ranks 4 and 5
      // are presumed absent. The 2 stays possible, since up to the first stop the cards are worth
      // the same as the one played. Without a stop nothing is presumed.
      const iCard h = LowestIn(stop, LedSuit, CardRank(c[q]) + 1, CardRank(c[p]) - 2);
      if (h != NoCard)
        SoftExcl[SeatAt(q, OwnPosition)] |= RankRange(LedSuit, CardRank(h) + 1, CardRank(c[p]) - 1);
    }

  // Not following: a fact; and a discarding player throws his highest card.
  for (int p = 1; p <= count; ++p) {
    if (ofLed(p)) continue;
    ShowVoid(SeatAt(p, OwnPosition), c[p]);
    const int suit = CardSuit(c[p]);
    const int top = SuitLength(PlayHand, suit) >= 3 ? King : Ten;
    // Cards played later in this trick were still held when this one was thrown, so they count as
    // stops too. With a 2 thrown and a stop at 3, ranks 4 to 7 are presumed absent.
    tCardSet stop = MyCards;
    if (p == 1 && count >= 2) stop |= CardBit(c[2]);
    if (p < 3 && count == 3) stop |= CardBit(c[3]);
    const iCard g = LowestIn(stop, suit, CardRank(c[p]) + 1, top);
    if (g != NoCard) SoftExcl[SeatAt(p, OwnPosition)] |= Above(g);
  }

  if (count == 3) {
    const int winner = WinningPosition(trick);
    ++TricksTaken[SeatAt(winner, OwnPosition)];
    // A player forced to win takes with his highest card.
    if (winner == 3) {
      const iCard f = LowestIn(MyCards, CardSuit(c[3]), CardRank(c[3]) + 1, King);
      if (f != NoCard) SoftExcl[SeatAt(3, OwnPosition)] |= Above(f);
    }
  }
  CutExclusions(size2, size1);
}

void tOruPas::PlayPasEarly() {
  const int led = LedSuit;
  const tCardSet mine = MyCards & SuitMask[led];
  if (!mine) {
    PasDiscard();
    return;
  }
  const iCard lo = LowestCard(mine), lo2 = NthLowestCard(mine, 1), hi = HighestCard(mine);
  const tCardSet live = (MyCards | OtherCards) & SuitMask[led];
  // Counts the live cards below, own ones included: holding 0 and 3 with the 1 unseen and the 2
  // gone makes r0 0 and r1 2.
  auto liveRank = [&](iCard card) { return CardCount(live & (CardBit(card) - 1)); };
  const int r0 = liveRank(lo), r1 = lo2 == NoCard ? 0 : liveRank(lo2);
  const tCardSet unseen = OtherCards & SuitMask[led];
  const int u = CardCount(unseen);
  const bool void1 = (unseen & ~Excl1) == 0, void2 = (unseen & ~Excl2) == 0;
  // The highest table card of the led suit; none when the player is the first to play it.
  iCard ahead = NoCard;
  for (iCard card : {FirstCard, SecondCard})
    if (card != NoCard && CardSuit(card) == led) ahead = std::max(ahead == NoCard ? card : ahead, card);
  auto below = [&](iCard card) { return HighestBelow(MyCards, led, card); };

  if (ahead == NoCard) {
    if (u <= 1)
      ChosenCard = lo;
    else if (r1 == 2)
      ChosenCard = lo2;
    else if (r1 == 3)
      ChosenCard = u == 2 && !void1 && !void2 ? lo : lo2;
    else
      ChosenCard = r0 == 0 ? lo2 : lo;
  } else if (TrickPosition == 2) {
    // With the card ahead above lo2, the highest card that still ducks goes. With it below lo,
    // every own card beats it, and if the next player is void nobody can take the trick over, so
    // the highest is spent. In between, the choice is to duck with lo or to go over.
    if (ahead > lo2)
      ChosenCard = below(ahead);
    else if (ahead < lo)
      ChosenCard = void1 ? hi : r0 > 0 ? lo : r1 > 2 && u >= 2 ? lo2 : lo;
    else if (r1 == 1 || r0 > 0 || u == 0)
      ChosenCard = lo;
    else
      ChosenCard = void1 ? hi : u == 1 || r1 == 2 ? lo : lo2;
  } else {
    // Nobody plays after the third seat, so when even lo beats the card ahead the trick is taken
    // anyway and the highest card goes.
    if (ahead > lo2)
      ChosenCard = below(ahead);
    else if (ahead < lo)
      ChosenCard = hi;
    else if (r1 == 1 || r0 > 0 || u == 0)
      ChosenCard = lo;
    else if (r1 != 2 || u < 2 || void1)
      ChosenCard = hi;
    else
      ChosenCard = void2 ? hi : lo;
  }
}

void tOruPas::PasDiscard() {
  // The suit of the widow card turned in the first trick, in the second.
  const iCard firstWidow = PlayedCount == 1 ? iCard(PlayedTricks[0]) : NoCard;
  const int special = firstWidow == NoCard ? NoSuit : CardSuit(firstWidow);
  int bestSuit = NoSuit;
  long bestValue = LONG_MAX;
  for (int suit = 0; suit < 4; ++suit) {
    const tCardSet held = MyCards & SuitMask[suit];
    const int length = CardCount(held);
    if (length == 0 || (suit == special && length > 2)) continue;
    std::array<std::uint8_t, 8> ranks{};
    int k = 0;
    for (int rank = 7; rank >= 0; --rank) {
      const iCard card = MakeCard(suit, rank);
      if (!(held & CardBit(card))) continue;
      // In the widow card's suit a rank counts only the cards still live below it.
      const tCardSet gone = SuitMask[suit] & (CardBit(card) - 1) & ~(MyCards | OtherCards);
      // In the special suit a rank 5 with two lower cards gone counts as 3.
      ranks[k++] = std::uint8_t(suit == special ? rank - CardCount(gone) : rank);
    }
    const int row = HoldingRow(suit == special ? hgPasPlayWidowSuit : hgPasPlay, ranks.data(), length);
    // Folds the three columns into one number: 1.2, 3 and 4 give 12000 + 300 + 4 = 12304. The suit
    // with the lowest value is thrown from, and on equal values the lower suit number stays.
    const long value =
        std::lround(10000.0 * HoldingValues[0][row] + 100.0 * HoldingValues[1][row] + HoldingValues[2][row]);
    if (value < bestValue) bestValue = value, bestSuit = suit;
  }
  ChosenCard = HighestInSuit(MyCards, bestSuit);
}

tCardSet tOruPas::TableCardsOf(int seat) const {
  // The leader sits at seat 0 on lead, 2 in second seat and 1 in third.
  if (seat == 1) return TrickPosition == 3 ? BitOf(FirstCard) : 0;
  return TrickPosition == 2 ? BitOf(FirstCard) : TrickPosition == 3 ? BitOf(SecondCard) : 0;
}

void tOruPas::PlayPasSearch() {
  PriceRaspas();
  Candidates = PasCandidates(*this, TrickPosition == 1);
  CardScores = {};
  SampleCount = 0;
  {
    tRaspasLook look;
    do PasSampleOnce(look, false);
    while (!EnoughSamples(look.NodeCount()) && DroppedSamples < DealTries);
    if (TiesResampled())
      ResampleTies(look, look.NodeCount() + LevelBudget(), [&] {
        PasSampleOnce(look, true);
        return true;
      });
  }
  if (CardsLeft == 2) {
    BestScoredUp(0);
  } else if (TrickPosition == 1) {
    ChoosePasLead(*this, Placeable);
  } else {
    const iCard toBeat = CardToBeat();
    // Scans down from just below the card to beat, so among equal scores the highest duck is met
    // first. If the second player's choice takes anyway, the scan restarts just above that card,
    // upwards, and prefers the cheapest taking one.
    BestScoredDown(toBeat - 1);
    if (TrickPosition == 2 && Beats(ChosenCard, toBeat)) BestScoredUp(toBeat + 1);
  }
}

void tOruPas::PasSampleOnce(tRaspasLook& look, bool hardOnly) {
  const auto deal = [&](bool hard) {
    return hard ? DealPasCards(HardExcl[1], HardExcl[2]) : DealPasCards(Excl1, Excl2);
  };
  if (!DealLayout(hardOnly, deal).Dealt) {
    ++DroppedSamples;
    return;
  }
  look.Reset();
  look.SetDeal(MyCards, SampleHand1, SampleHand2, NoTrump);
  const int leader = LeaderSeat();
  // Prices are gathered here and added only after every candidate has passed, so all CardScores
  // rest on the same samples.
  std::array<int, 32> price{};
  for (tCardSet rest = Candidates; rest; rest &= rest - 1) {
    const iCard card = LowestCard(rest);
    // A lead in a suit neither other hand holds is not searched: with 4 cards left it counts as 4
    // tricks for the player and none for seat 1.
    int t0 = CardsLeft, t1 = 0;
    if (TrickPosition != 1 || ((SampleHand1 | SampleHand2) & SuitMask[CardSuit(card)])) {
      const tLookValue value = look.Evaluate(leader, TableCards, CardBit(card), look.CardsInPlay());
      t0 = LookTricks(value, 0);
      t1 = LookTricks(value, 1);
    }
    // Only the cells PriceRaspas filled hold prices: an outcome beyond them drops the sample.
    const int a = TricksTaken[0] + t0, b = TricksTaken[1] + t1;
    if (t0 < 0 || t1 < 0 || t0 + t1 > CardsLeft || a + b + TricksTaken[2] > 10) {
      ++DroppedSamples;
      return;
    }
    price[card] = RaspasPrices[a][b];
  }
  for (tCardSet rest = Candidates; rest; rest &= rest - 1)
    CardScores[LowestCard(rest)] += price[LowestCard(rest)];
  ++SampleCount;
}

bool tOruPas::DealPasCards(tCardSet e1, tCardSet e2) {
  SampleHand1 = TableCardsOf(1);
  SampleHand2 = TableCardsOf(2);
  const tCardSet unseen = OtherCards;
  // Cards neither seat may hold lie out of play.
  int slots = OutOfPlayCount - CardCount(unseen & e1 & e2);
  if (slots < 0) return false;
  tCardSet free = unseen & ~(e1 | e2);
  std::array<tCardSet, 3> list = {0, unseen & e1 & ~e2, unseen & e2 & ~e1};  // list k goes to seat 3 - k
  auto need = [&](int seat) { return CardsLeft - CardCount(seat == 1 ? SampleHand1 : SampleHand2); };
  auto dropRandom = [&](tCardSet& from) {
    from &= ~CardBit(NthLowestCard(from, int(RandomBelow(std::uint32_t(CardCount(from))))));
    --slots;
  };
  // Cards only one seat may take, beyond what it needs, have to lie out of play, and without a
  // place left the deal fails.
  for (int k = 1; k <= 2; ++k)
    while (CardCount(list[k]) > need(3 - k)) {
      if (slots == 0) return false;
      dropRandom(list[k]);
    }
  while (slots > 0 && (list[1] | list[2] | free)) {
    // Each group gives up a card with a chance in proportion to its size: 2, 1 and 5 cards set the
    // bounds for x at 0.25 and 0.375.
    const double a = CardCount(list[1]), b = CardCount(list[2]), n = a + b + CardCount(free);
    const double x = RandomReal();
    dropRandom(a / n > x ? list[1] : (a + b) / n > x ? list[2] : free);
  }
  SampleHand2 |= list[1];
  SampleHand1 |= list[2];
  while (free) {
    const iCard card = NthLowestCard(free, int(RandomBelow(std::uint32_t(CardCount(free)))));
    free &= ~CardBit(card);
    // p sets seat 1's open places against the free cards left, this one included. At p 0.5, q is
    // 0.7: while both seats have room, the card goes to seat 1 with chance 0.7 if it is shorter in
    // the suit, 0.3 if longer and 0.5 if equal, which evens out the lengths.
    const double p = double(need(1)) / (CardCount(free) + 1), q = 0.6 * p + 0.4, x = RandomReal();
    const int suit = CardSuit(card);
    const int own1 = SuitLength(SampleHand1, suit), own2 = SuitLength(SampleHand2, suit);
    const bool toFirst =
        need(2) == 0 ||
        (need(1) > 0 && ((own1 < own2 && x < q) || (own1 > own2 && x >= q) || (own1 == own2 && x < p)));
    // A card for which neither hand has room lies out of play.
    if (!toFirst)
      SampleHand2 |= CardBit(card);
    else if (need(1) > 0)
      SampleHand1 |= CardBit(card);
  }
  assert(need(1) >= 0 && need(2) >= 0);
  return need(1) == 0 && need(2) == 0 && !(SampleHand1 & SampleHand2);
}
