/*
 * Picks a defender's card when only the two cards the declarer put away are hidden. PlayWhOpen
 * replays the tricks through ReadPosition and, unless the play is forced, turns to WhOpenDecide,
 * which lists the possible pairs, searches the layout each one leaves and scores the cards.
 * DiscardPairs, LayoutTricks, Candidates and CardScores carry results from step to step, so the
 * listing has to precede the searches and the searches the choice. The order of the pairs matters
 * too: those the filter accepts stand first, highest price first, and the narrowing works on
 * leading parts of that list.
 */
#include "players/OruOpenWh.h"

#include <utility>

#include "engine/mUnpas.h"

// The shared reading and search

bool tOruOpenDefence::ReadPosition(tPackedTrick currentTrick) {
  StartReading(~(PlayHand | PartnerHand));
  PartnerCards = PartnerHand;
  HardExcl[DeclarerSeat] = KnownOut;
  CardsLeft = 10 - PlayedCount;
  for (int i = 0; i < PlayedCount; ++i) ReadTrick(PlayedTricks[i], 3);
  const std::array<iCard, 3> table = TrickCards(currentTrick);
  FirstCard = table[0];
  SecondCard = table[1];
  TrickPosition = 1 + (FirstCard != NoCard) + (SecondCard != NoCard);
  // The completed tricks leave the suit of the last one here; on lead none may remain, and in a
  // trick under way the next ReadTrick sets it anew.
  LedSuit = NoLedSuit;
  if (TrickPosition > 1) ReadTrick(currentTrick, TrickPosition - 1);
  // A void shown leaves the unseen cards of the suit out of play.
  HardExcl[DeclarerSeat] &= OtherCards;
  Blockers = PartnerCards | OtherCards | BitOf(CardToBeat());
  return NeedsChoice();
}

void tOruOpenDefence::ReadTrick(tPackedTrick trick, int count) {
  const std::array<iCard, 3> cards = TrickCards(trick);
  LedSuit = CardSuit(cards[0]);
  int own = count;  // in the current trick the player plays next
  for (int k = 0; k < count; ++k)
    if (PlayHand & CardBit(cards[k])) own = k;
  for (int k = 0; k < count; ++k) {
    const tCardSet card = CardBit(cards[k]);
    OtherCards &= ~card;
    PartnerCards &= ~card;
    MyCards &= ~card;
    if (CardSuit(cards[k]) != LedSuit) ShowVoid(SeatAt(k, own), cards[k]);
  }
  if (count < 3) return;
  const int winner = Beats(cards[0], cards[1]) && Beats(cards[0], cards[2]) ? 0
                     : Beats(cards[1], cards[2])                            ? 1
                                                                            : 2;
  // The inner SeatAt gives the winner's seat as seen from this player, the outer one as seen from
  // the declarer, so entry 0 counts the declarer's tricks. With own 0, winner 1 and DeclarerSeat 1
  // the seat goes from 1 to 0.
  ++TricksTaken[SeatAt(SeatAt(winner, own), DeclarerSeat)];
}

void tOruOpenDefence::PrepareHands() {
  std::array<tCardSet, 3> hands{MyCards, 0, 0};
  hands[DeclarerSeat] = OtherCards;
  hands[3 - DeclarerSeat] = PartnerCards;
  const int own = TrickPosition - 1;
  // ReadTrick has already taken the cards on the table out of the hands, so they go back to
  // whoever played them.
  hands[SeatAt(0, own)] |= BitOf(FirstCard);
  hands[SeatAt(1, own)] |= BitOf(SecondCard);
  SampleHand1 = hands[1];
  SampleHand2 = hands[2];
}

bool tOruOpenDefence::ListUnseenPairs(bool highest, tDiscardList& pairs) const {
  pairs = {};
  const tCardSet out = HardExcl[DeclarerSeat];
  if (CardCount(out) == 2) {
    pairs[0] = out;
    return true;
  }
  const tDiscardList standard = StandardDiscardList(OtherCards, highest);
  for (int i = 0; i < StandardDiscards; ++i) {
    tCardSet pair = standard[i];
    if (CardCount(out) == 1 && !(pair & out)) {
      // The out card replaces the pair's card of its suit, the second one when both are.
      const int suit = CardSuit(LowestCard(out));
      const iCard first = highest ? HighestCard(pair & SuitMask[suit]) : LowestCard(pair & SuitMask[suit]);
      const tCardSet ofSuit = pair & SuitMask[suit];
      // With ranks 0 and 1 of a suit listed as the two lowest and its 3 known to be out, first is
      // the 0, the 1 is replaced and the pair becomes 0 and 3. A pair without a card of that suit
      // leaves its slot empty.
      const tCardSet replaced = CardCount(ofSuit) == 2 ? ofSuit & ~CardBit(first) : ofSuit;
      pair = ofSuit ? (pair & ~replaced) | out : 0;
    }
    if (CardCount(pair) == 2) pairs[i] = pair;
  }
  return false;
}

tCardSet tOruOpenDefence::SearchLayout(tLookOver& look, int q, bool most) {
  std::array<tCardSet, 3> hands{MyCards, SampleHand1, SampleHand2};
  hands[DeclarerSeat] &= ~DiscardPairs[q];
  SearchCandidates(look, hands, DeclarerSeat, BitOf(FirstCard) | BitOf(SecondCard), LayoutTricks[q]);
  // Both starts lie outside the possible 0 to 10 tricks, so the first candidate sets the mark.
  // When the fewest are wanted, results of 4, 3, 3 and 5 leave the two cards with 3.
  int best = most ? -1 : 11;
  tCardSet reaching = 0;
  for (tCardSet rest = Candidates; rest; rest &= rest - 1) {
    const iCard card = LowestCard(rest);
    const int tricks = LayoutTricks[q][card];
    if (most ? tricks > best : tricks < best) {
      best = tricks;
      reaching = 0;
    }
    if (tricks == best) reaching |= CardBit(card);
  }
  return reaching;
}

// Against open whist

void tOruPlayWhOpen::Setup(tCardSet hand, tCardSet partnerHand, tCardSet knownOut, int declarerSeat,
                           tBidCode contract) {
  PlayHand = hand;
  PartnerHand = partnerHand;
  KnownOut = knownOut;
  DeclarerSeat = declarerSeat;
  Contract = contract;
}

iCard tOruPlayWhOpen::PlayWhOpen(tPackedTrick currentTrick) {
  Trump = Contract % 8 - 1;
  TricksNeeded = BidLevel(Contract) + 5;
  if (ReadPosition(currentTrick)) WhOpenDecide();
  return PickEquivalent();
}

void tOruPlayWhOpen::WhOpenDecide() {
  CardScores = {};
  PrepareHands();
  ChooseCandidates();
  EnumerateDiscards();
  // Starts full and is cut down by each search: one layout in which a card is not among the best
  // removes it.
  AlwaysBest = Candidates;
  {
    tPlayLook look;
    for (int q = 0; q < PairCount; ++q) WhLayoutSearch(look, q);
  }
  SampleCount = PairCount;
  if (AlwaysBest) {
    Candidates = AlwaysBest;
  } else {
    // No card is best everywhere, so the demand is eased step by step: hold the declarer down in
    // all first-class layouts together, then in all but the last, and finally in the first alone.
    // Each round works on the cards the round before left.
    for (int k = FirstClassCount; k >= 1; --k) NarrowByTarget(k, TricksNeeded, 1);
    // Nothing defeats the contract: hold the overtricks down.
    if (NoCardDefeats())
      for (int k = FirstClassCount; k >= 1; --k) NarrowByTarget(k, 10, TricksNeeded + 1);
  }
  // The side suits below the trump from the top, then from card 31 down: trumps last.
  BestScoredDown(Trump == NoTrump ? 31 : 8 * Trump - 1);
  if (TrickPosition == 1) return;
  for (tCardSet rest = Candidates; rest; rest &= rest - 1)
    if (CardScores[LowestCard(rest)] == CardScores[ChosenCard]) {
      ChosenCard = LowestCard(rest);
      return;
    }
}

void tOruPlayWhOpen::EnumerateDiscards() {
  PairPrices = {};
  PairWeights = {};
  tDiscardList listed;
  if (ListUnseenPairs(false, listed)) {
    DiscardPairs = listed;
    FirstClassCount = PairCount = 1;
    return;
  }
  const std::array<bool, StandardDiscards> rejected = FilterDiscardPairs(listed);
  // The prices as the declarer saw them at his discard.
  const tPlayerNumber own = Seat;
  // The prices depend on the seat they are made from, so Seat is lent to the declarer and must be
  // put back before the defender's own choice goes on.
  Seat = DeclarerNumber();
  AllowAceDiscard = true;
  PrepareContractPrices();
  DiscardPairs = {};
  int count = 0;
  for (int i = 0; i < StandardDiscards; ++i)
    if (listed[i] && !rejected[i]) {
      DiscardPairs[count] = listed[i];
      PairPrices[count++] = EvaluateDiscard(Twelve(), listed[i])[Contract % 8 - 1][TricksNeeded - 6];
    }
  Seat = own;
  FirstClassCount = count;
  for (int i = 0; i < count; ++i)
    for (int j = i + 1; j < count; ++j)
      if (PairPrices[j] > PairPrices[i]) {
        std::swap(PairPrices[i], PairPrices[j]);
        std::swap(DiscardPairs[i], DiscardPairs[j]);
      }
  // Rejected pairs follow the first-class ones. They are searched too, but can only take cards out
  // of AlwaysBest.
  for (int i = 0; i < StandardDiscards; ++i)
    if (listed[i] && rejected[i]) DiscardPairs[count++] = listed[i];
  PairCount = count;
  int plausible = 0;
  while (plausible < FirstClassCount && PairPrices[plausible] == PairPrices[0])
    PairWeights[plausible++] = PlausibleWeight;
  // Equal pairs in an order of the declarer's cards alone: every defender reads them alike.
  Desk.PlayRandomizer.Seed = Twelve();
  // Only the leading pairs, equal in price and weight, change places, so neither of those arrays
  // has to follow.
  for (int k = plausible; k >= 2; --k)
    std::swap(DiscardPairs[RandomBelow(std::uint32_t(k))], DiscardPairs[k - 1]);
}

std::array<bool, StandardDiscards> tOruPlayWhOpen::FilterDiscardPairs(const tDiscardList& pairs) const {
  // The cards the declarer keeps: the top of his short side suits, his long side suits whole.
  const tCardSet twelve = Twelve();
  tCardSet kept = 0;
  for (int suit = 0; suit < 4; ++suit) {
    if (suit == Trump) continue;
    const tCardSet holding = twelve & SuitMask[suit];
    const int length = CardCount(holding);
    const iCard ace = MakeCard(suit, Ace), king = MakeCard(suit, King);
    if (length >= 4) {
      kept |= holding;
    } else if (length == 3) {
      kept |= holding & CardBit(ace);
      const iCard top = HighestCard(holding), second = HighestBelow(holding, suit, top),
                  third = LowestCard(holding);
      if (CardRank(top) >= King && second == top - 1) {
        kept |= CardBit(top) | CardBit(second);
        if (third == second - 1) kept |= CardBit(third);
      }
    } else if (holding & CardBit(ace)) {
      kept |= holding & (CardBit(ace) | CardBit(king));
    }
  }
  const tCardSet trumps = Trump == NoTrump ? 0 : SuitMask[Trump];
  // The passes grow stricter: two trumps, any trump, two kept cards, any kept card. At no trump
  // the mask is empty and the first two reject nothing.
  auto rejects = [&](int pass, tCardSet pair) {
    switch (pass) {
      case 1:
        return (pair & trumps) == pair;
      case 2:
        return (pair & trumps) != 0;
      case 3:
        return (pair & kept) == pair;
      default:
        return (pair & kept) != 0;
    }
  };
  std::array<bool, StandardDiscards> rejected{};
  // Keeping every pair with a kept card undoes the rejection of the pairs of two as well.
  if (FilterPasses(pairs, rejected, 4, rejects) == 3) {
    rejected = {};
    FilterPasses(pairs, rejected, 2, rejects);
  }
  return rejected;
}

void tOruPlayWhOpen::WhLayoutSearch(tLookOver& look, int q) {
  const tCardSet best = SearchLayout(look, q, false);
  AlwaysBest &= best;
  if (q >= FirstClassCount) return;
  // A most plausible layout adds 21 points to each of its best cards, another first-class one 10.
  for (tCardSet rest = best; rest; rest &= rest - 1)
    CardScores[LowestCard(rest)] += LayoutPoint + PairWeights[q];
}

// With 3 tricks taken, k 2 and high 7, a card giving 3 and 2 more stays below 7, while one giving
// 4 and 1 does not and goes. At 6 the first card fails too, and the loop ends without emptying
// Candidates.
void tOruPlayWhOpen::NarrowByTarget(int k, int high, int low) {
  for (int v = high; v >= low; --v) {
    tCardSet below = 0;
    for (tCardSet rest = Candidates; rest; rest &= rest - 1) {
      const iCard card = LowestCard(rest);
      bool holds = true;
      for (int q = 0; q < k && holds; ++q) holds = DeclarerTricksTaken() + LayoutTricks[q][card] < v;
      if (holds) below |= CardBit(card);
    }
    if (!below) return;
    Candidates = below;
  }
}

// One candidate that beats the contract in one first-class layout is enough for false; the
// overtricks are then left alone and the scores decide.
bool tOruPlayWhOpen::NoCardDefeats() const {
  for (int q = 0; q < FirstClassCount; ++q)
    for (tCardSet rest = Candidates; rest; rest &= rest - 1)
      if (DeclarerTricksTaken() + LayoutTricks[q][LowestCard(rest)] < TricksNeeded) return false;
  return true;
}
