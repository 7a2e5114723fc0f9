/*
 * Chooses a defender's card against a misère by weighing which two of his twelve cards the
 * declarer put away. Both entry points reset the reading state and read the tricks for hints; the
 * pairs are then filtered, priced and sorted into a likely class followed by an unlikely one. The
 * card decision goes on to search each pair's layout, narrows the candidates on the first class,
 * turns to the second only if that failed, and breaks ties by score and suit shape. The stages
 * share the candidates, the scores and the two pair counts, so their order matters.
 */
#include "players/OruMizerWh.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <utility>

#include "engine/mUnpas.h"

void tOruMizWhOpen::Setup(tCardSet hand, tCardSet partnerHand, int declarerSeat, tCardSet knownOut) {
  PlayHand = hand;
  PartnerHand = partnerHand;
  DeclarerSeat = declarerSeat;
  KnownOut = knownOut;
}

iCard tOruMizWhOpen::PlayMizWh(tPackedTrick currentTrick) {
  Trump = NoTrump;
  // Set before the tricks are read: ReadTrick tests cards against DeclarerTwelve and only adds to
  // DeclarerLowCards, so a stale value would carry over from the last decision.
  DeclarerTwelve = Twelve();
  DeclarerLead = NoCard;
  DeclarerLowCards = 0;
  if (ReadPosition(currentTrick)) MizDecide();
  return PickEquivalent();
}

std::vector<tCardSet> tOruMizWhOpen::PlausibleDiscards(tPackedTrick currentTrick) {
  Trump = NoTrump;
  DeclarerTwelve = Twelve();
  DeclarerLead = NoCard;
  DeclarerLowCards = 0;
  ReadPosition(currentTrick);
  EnumerateMizDiscards();
  const int count = FirstClassCount ? FirstClassCount : PairCount;
  return {DiscardPairs.begin(), DiscardPairs.begin() + count};
}

void tOruMizWhOpen::ReadTrick(tPackedTrick trick, int count) {
  const std::array<iCard, 3> cards = TrickCards(trick);
  for (int k = 0; k < count; ++k) {
    const iCard card = cards[k];
    if (!(DeclarerTwelve & CardBit(card))) continue;
    if (k == 0 && PlayedCount == 0 && count < 3) {
      DeclarerLead = card;
    } else {
      // Below the run the card closes, the next lower card after a gap and all under it.
      const int suit = CardSuit(card);
      // With 7 8 10 J in the suit and the jack played, the run goes down to the ten, low becomes
      // the eight, and 7 and 8 are marked. The rank test keeps the run from crossing into the suit
      // below.
      iCard run = card;
      while (CardRank(run) > 0 && (DeclarerTwelve & CardBit(run - 1))) --run;
      const iCard low = HighestBelow(DeclarerTwelve, suit, run);
      if (low != NoCard) DeclarerLowCards |= DeclarerTwelve & SuitMask[suit] & ((CardBit(low) << 1) - 1);
    }
    // Leaves only the loop, so the base class still reads the trick.
    break;
  }
  tOruOpenDefence::ReadTrick(trick, count);
}

void tOruMizWhOpen::MizDecide() {
  CardScores = {};
  PrepareHands();
  ChooseCandidates();
  EnumerateMizDiscards();
  SampleCount = 0;
  {
    tMisereLook look;
    for (int q = 0; q < PairCount; ++q) MizLayoutSearch(look, q);
  }
  MizNarrow(0, FirstClassCount - 1);
  BestRisk = Unlikely;
  // If the first call found a catching card it set PairCount to FirstClassCount, which makes this
  // range empty; the unlikely pairs count only when no likely one gave a trick.
  MizNarrow(FirstClassCount, PairCount - 1);
  MizFinalChoice();
}

void tOruMizWhOpen::EnumerateMizDiscards() {
  PairRisks = {};
  BestRisk = 0;
  tDiscardList listed;
  if (ListUnseenPairs(true, listed)) {
    // Only the first entry counts here; its risk and BestRisk stay 0, and it forms the whole first
    // class.
    DiscardPairs = listed;
    FirstClassCount = PairCount = 1;
    return;
  }
  // The risks as the declarer saw them at his discard.
  std::array<double, StandardDiscards> risks{};
  const tPlayerNumber own = Seat;
  // MisereDiscardTricks is to judge from the declarer's seat, so Seat is borrowed for this loop
  // and must be restored before the work goes on.
  Seat = DeclarerNumber();
  AllowAceDiscard = true;
  for (int i = 0; i < StandardDiscards; ++i)
    if (listed[i]) risks[i] = MisereDiscardTricks(DeclarerTwelve, listed[i]);
  Seat = own;
  const std::array<bool, StandardDiscards> rejected = MizFilterPairs(listed);
  std::array<std::uint8_t, StandardDiscards> unsafe{};
  std::uint8_t anyUnsafe = 0;
  for (int i = 0; i < StandardDiscards; ++i)
    if (listed[i] && !rejected[i]) anyUnsafe |= unsafe[i] = MizUnsafeSuits(listed[i]);
  // One suit unsafe whatever he put away tells the pairs nothing.
  const bool oneSuit = std::popcount(anyUnsafe) == 1;
  // The pairs the filter rejects are not searched at all; a pair that leaves a suit unsafe is
  // searched after the others.
  int count = 0;
  DiscardPairs = {};
  for (int i = 0; i < StandardDiscards; ++i)
    if (listed[i] && !rejected[i]) {
      DiscardPairs[count] = listed[i];
      PairRisks[count++] = unsafe[i] && !oneSuit ? Unlikely : risks[i];
    }
  PairCount = count;
  for (int i = 0; i < count; ++i)
    for (int j = i + 1; j < count; ++j)
      if (PairRisks[j] < PairRisks[i]) {
        std::swap(PairRisks[i], PairRisks[j]);
        std::swap(DiscardPairs[i], DiscardPairs[j]);
      }
  BestRisk = count ? PairRisks[0] : 0;
  // Equal risks in an order of the declarer's cards alone: every defender reads them alike.
  for (int start = 0, end; start < count; start = end) {
    for (end = start + 1; end < count && PairRisks[end] == PairRisks[start];) ++end;
    // Reseeded for each group of ties, so the draws depend on the twelve cards and not on earlier
    // use of the randomizer.
    Desk.PlayRandomizer.Seed = DeclarerTwelve;
    std::array<tCardSet, StandardDiscards> pool{};
    std::copy(DiscardPairs.begin() + start, DiscardPairs.begin() + end, pool.begin());
    for (int place = start, left = end - start; left > 0; ++place, --left) {
      const int drawn = int(RandomBelow(std::uint32_t(left)));
      DiscardPairs[place] = pool[drawn];
      std::copy(pool.begin() + drawn + 1, pool.begin() + left, pool.begin() + drawn);
    }
  }
  // The sort has put the Unlikely pairs last, so the first class is a prefix and the second runs
  // from here to PairCount.
  FirstClassCount = 0;
  while (FirstClassCount < count && PairRisks[FirstClassCount] < Unlikely) ++FirstClassCount;
}

std::array<bool, StandardDiscards> tOruMizWhOpen::MizFilterPairs(const tDiscardList& pairs) const {
  // From each suit the declarer holds the seven of: the low cards he keeps, and an ace over them.
  tCardSet low = 0, aces = 0;
  // From 7 9 J A the first three become low and the ace goes to aces; from 7 8 Q A the walk stops
  // at the queen and the ace is not recorded.
  for (int suit = 0; suit < 4; ++suit) {
    const iCard seven = MakeCard(suit, Seven);
    if (!(DeclarerTwelve & CardBit(seven))) continue;
    low |= CardBit(seven);
    if (SuitLength(DeclarerTwelve, suit) >= 5) low |= DeclarerTwelve & SuitMask[suit];
    const iCard second = LowestAbove(DeclarerTwelve, suit, seven);
    if (second == NoCard || CardRank(second) > Nine) continue;
    low |= CardBit(second);
    const iCard third = LowestAbove(DeclarerTwelve, suit, second);
    if (third == NoCard || CardRank(third) > Jack) continue;
    low |= CardBit(third);
    const iCard fourth = LowestAbove(DeclarerTwelve, suit, third);
    if (fourth != NoCard) (CardRank(fourth) == Ace ? aces : low) |= CardBit(fourth);
  }
  // For each set the narrower test, both cards in it, has a lower pass number than the test for
  // either card.
  auto rejects = [&](int pass, tCardSet pair) {
    switch (pass) {
      case 1:
        return (pair & low) == pair;
      case 2:
        return (pair & low) != 0;
      case 3:
        return (pair & aces) == pair;
      case 4:
        return (pair & aces) != 0;
      default:
        return (pair & DeclarerLowCards) != 0;
    }
  };
  std::array<bool, StandardDiscards> rejected{};
  FilterPasses(pairs, rejected, 5, rejects);
  return rejected;
}

std::uint8_t tOruMizWhOpen::MizUnsafeSuits(tCardSet pair) const {
  tCardSet ten = DeclarerTwelve & ~pair;
  // His opening lead, when it topped its suit, no longer counts as a card to get out with.
  if (DeclarerLead != NoCard && DeclarerLead == HighestInSuit(ten, CardSuit(DeclarerLead)))
    ten &= ~CardBit(DeclarerLead);
  std::uint8_t unsafe = 0;
  for (int suit = 0; suit < 4; ++suit) {
    const tCardSet holding = ten & SuitMask[suit];
    // n counts what is left to play with, t the suit as held before the discard. So 7 Q is unsafe
    // from a suit of three but safe from one of four. A void or a full suit of eight stays safe.
    const int n = CardCount(holding), t = SuitLength(DeclarerTwelve, suit);
    const int c = CardRank(NthLowestCard(holding, 0)), d = CardRank(NthLowestCard(holding, 1)),
              e = CardRank(NthLowestCard(holding, 2));
    bool safe = true;
    if (n == 1)
      safe = c < Nine;
    else if (n == 2)
      safe = (c == Seven && (d < Jack || t > 3)) || (c == Eight && d <= Ten && t == 2);
    else if (n == 3)
      safe = c == Seven && (t > 3 || (d <= Nine && e <= Queen) || (d == Ten && e == Jack));
    else if (n >= 4 && n <= 7)
      safe = c == Seven;
    if (!safe) unsafe |= std::uint8_t(1 << suit);
  }
  return unsafe;
}

void tOruMizWhOpen::MizLayoutSearch(tLookOver& look, int q) {
  // A card's score is the number of layouts whose search returned it, not a count of tricks.
  for (tCardSet rest = SearchLayout(look, q, true); rest; rest &= rest - 1) ++CardScores[LowestCard(rest)];
  ++SampleCount;
}

void tOruMizWhOpen::MizNarrow(int first, int last) {
  auto giving = [&](int q, tCardSet from) {
    tCardSet cards = 0;
    for (tCardSet rest = from; rest; rest &= rest - 1)
      if (LayoutTricks[q][LowestCard(rest)] >= 1) cards |= CardBit(LowestCard(rest));
    return cards;
  };
  int v = first;
  tCardSet s = 0;
  // The step runs before s is tested, so v ends one past the layout found and is taken back below.
  // If none is found, Candidates and PairCount stay as they were.
  for (; v <= last && !s; ++v) s = giving(v, Candidates);
  if (!s) return;
  --v;
  // A misère likely caught in every layout: the card that catches it in the most of them.
  if (BestRisk > 1.9)
    for (int w = v + 1; w <= last; ++w)
      if (const tCardSet both = giving(w, s)) s = both;
  // Ties are cut by the tricks in layout v alone, the first in the order that can be caught.
  int most = 0;
  for (tCardSet rest = s; rest; rest &= rest - 1) most = std::max(most, LayoutTricks[v][LowestCard(rest)]);
  Candidates = 0;
  for (tCardSet rest = s; rest; rest &= rest - 1)
    if (LayoutTricks[v][LowestCard(rest)] == most) Candidates |= CardBit(LowestCard(rest));
  PairCount = FirstClassCount;
}

void tOruMizWhOpen::MizFinalChoice() {
  // A suit's value: low where the declarer may hold the lowest live card with few live cards
  // between his: a suit to lead into.
  const tCardSet live = MyCards | OtherCards | PartnerCards;
  std::array<double, 4> value{};
  for (int suit = 0; suit < 4; ++suit) {
    std::array<int, 4> o{};
    int n = 0, position = 0;
    // Positions count live cards only, from the bottom of the suit. With 7 9 J Q A live and his 7
    // and Q, o is {0, 3} and the value 1; a suit without two of his cards, or whose lowest is not
    // his, keeps 100.
    for (tCardSet rest = live & SuitMask[suit]; rest; rest &= rest - 1, ++position)
      if ((OtherCards & (rest & -rest)) && n < 4) o[n++] = position;
    double v = 100;
    if (n >= 2 && o[0] == 0) {
      if (n == 2) {
        if (o[1] > 2) v = o[1] - 2;
      } else if (n == 3) {
        // Positions {0, 2, 5} give 1.5, and {0, 1, 3} give 0.
        if (o[1] < 3) v = o[2] > 4 ? o[2] - 4 + 0.5 : o[1] - 2 + 0.5 + (o[2] - o[1] - 1) * 0.5;
      } else if (o[1] < 3) {
        if (o[2] > 4)
          v = o[2] - 3 + (o[3] - o[2] - 1) * 0.5;
        else if (o[3] > 6)
          v = 50;
      } else {
        v = o[1] - 1 + (o[2] - o[1] - 1) * 0.5 + (o[3] - o[2] - 1) * 0.5;
      }
    }
    value[suit] = v;
  }
  std::array<int, 4> order = {0, 1, 2, 3};
  // Stable, so suits of equal value stay in suit number order.
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return value[a] < value[b]; });
  int best = INT_MIN;
  for (tCardSet rest = Candidates; rest; rest &= rest - 1)
    best = std::max(best, CardScores[LowestCard(rest)]);
  // Discarding, the highest card of the suit of highest value; else the lowest of the lowest value.
  const bool discarding = TrickPosition != 1 && !(MyCards & SuitMask[LedSuit]);
  // Each block of eight steps covers one suit; the first candidate with the best score wins, so
  // suit order and rank direction settle only ties.
  for (int k = 0; k < 32; ++k) {
    const int suit = discarding ? order[3 - k / 8] : order[k / 8];
    const iCard card = MakeCard(suit, discarding ? 7 - k % 8 : k % 8);
    if ((Candidates & CardBit(card)) && CardScores[card] == best) {
      ChosenCard = card;
      return;
    }
  }
}
