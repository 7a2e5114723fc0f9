/*
 * Picks one card for a player who sees only their own hand. The tricks so far are replayed to work
 * out which cards each other seat cannot hold, random layouts that fit are dealt, and each
 * candidate is searched in each layout. The declarer then goes by summed prices, a defender by how
 * often a card was best, after rules of thumb on suits to lead or keep. Setup must come before an
 * entry call, and each entry starts with ReadPosition, because the dealing, the scores and the
 * rules share the sets it rebuilds.
 */
#include "players/OruBlind.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <climits>

#include "engine/mUnpas.h"

namespace {

// Shared by all instances in the process, hence atomic: players sampling on several threads add to
// the same four counters.
std::atomic<std::uint64_t> TallyLayouts{0}, TallyFailed{0}, TallySoftDropped{0}, TallySkipped{0};

// An empty set is within everything, so a test on the unseen cards of a suit also passes when none
// are left.
bool Within(tCardSet set, tCardSet of) {
  return (set & ~of) == 0;
}

// Thirds of a point a layout within which the declarer's leads in a trump contract count as tied, so
// that the trumps from the top go first. Each layout is searched with every card seen, which values
// a side suit cashed before the trumps are drawn above what it is worth unseen; over many layouts
// such leads come out a few thirds apart where a few layouts tie them.
constexpr int LeadTieMargin = 5;

}  // namespace

// The four counters are loaded one after another, so while another thread is sampling they need
// not describe the same moment.
tBlindLayoutTally BlindLayoutTally() {
  return {TallyLayouts.load(), TallyFailed.load(), TallySoftDropped.load(), TallySkipped.load()};
}

// Only stores the deal. Nothing is derived from it until ReadPosition runs, so a change made here
// takes effect at the next entry call.
void tOruPlayBlind::Setup(tCardSet hand, tCardSet widow, tCardSet outCards, tBidCode contract,
                          tDefenderSeat seat, bool passer, bool twoWhisters, tCardSet declarerExclusion) {
  PlayHand = hand;
  WidowCards = widow;
  OutCards = outCards;
  Contract = contract;
  // The declarer seated before the player is its next player.
  DeclarerSeat = static_cast<int>(seat);
  // Seat 0 is the player, 1 the next to play and 2 the one after. For a defender, 3 minus the
  // declarer's seat is the other defender: declarer 1 gives partner 2.
  PartnerSeat = 3 - DeclarerSeat;
  IsPasser = passer;
  TwoWhisters = twoWhisters;
  DeclarerExclusion = declarerExclusion;
}

// The reading

void tOruPlayBlind::InitReading() {
  // The number of cards that lie in no hand and are unknown to the player. A defender does not
  // know the two discarded; the declarer does, unless the contract was played without the widow,
  // when the two widow cards are unknown to him as well.
  OutOfPlayCount = IsDeclarer() ? 0 : 2;
  if (Contract & bcNoWidow) {
    WidowCards = OutCards = 0;
    OutOfPlayCount = 2;
  }
  // The low three bits hold the denomination from 1, so 1 to 4 become suits 0 to 3. The tricks
  // needed follow from the level: BidLevel 1 needs 6.
  Trump = Contract % 8 - 1;
  TricksNeeded = BidLevel(Contract) + 5;
  // The declarer's own discard is taken out of the unknown cards, so no layout can deal it.
  // OutCards must already have been cleared for a contract without the widow, which is why that
  // test comes first.
  StartReading(~PlayHand & (IsDeclarer() ? ~OutCards : AllCards));
  PlayedBy = {};
  InferredCards = DeclarerHonours = 0;
  if (!IsDeclarer()) {
    HardExcl[PartnerSeat] = WidowCards;  // the declarer took them up
    HardExcl[DeclarerSeat] = DeclarerExclusion;
    PartnerBidSuit = PartnerSuit();
    ReturnSuit = NoSuit;
  }
  DeclarerVoids = 0;
  WatchedSuit = NoSuit;
  FirstOwnDiscard = FirstSignalCard = NoCard;
  PasserSuit = NoSuit;
  // The passer's suit is the one longest side suit, other than the partner's bid suit, with at
  // least four cards. Two suits of equal greatest length leave it unset: lengths 4, 4 and 2 give
  // ties = 1 and no suit, while 5, 4 and 1 give the first.
  if (IsPasser && Trump != NoTrump) {
    int best = NoSuit, ties = 0;
    for (int suit = 0; suit < 4; ++suit) {
      if (suit == Trump || suit == PartnerBidSuit) continue;
      const int length = SuitLength(PlayHand, suit);
      if (best == NoSuit || length > SuitLength(PlayHand, best))
        best = suit, ties = 0;
      else if (length == SuitLength(PlayHand, best))
        ++ties;
    }
    if (best != NoSuit && SuitLength(PlayHand, best) >= 4 && ties == 0) PasserSuit = best;
  }
}

// Rebuilds the whole reading from the first trick on, so nothing carries over from an earlier
// question. After trick i both other hands hold 9 - i cards, which is the size passed along with
// it.
void tOruPlayBlind::ReadPosition(tPackedTrick currentTrick) {
  InitReading();
  CardsLeft = 10 - PlayedCount;
  for (int i = 0; i < PlayedCount; ++i) {
    // Marks the latest completed trick, the only one from which ReadLastTrick draws its
    // conclusions.
    ReadingLast = i == PlayedCount - 1;
    ReadTrick(PlayedTricks[i], 3, 9 - i, 9 - i);
  }
  ReadingLast = false;
  const std::array<iCard, 3> table = TrickCards(currentTrick);
  FirstCard = table[0];
  SecondCard = table[1];
  const int onTable = (FirstCard != NoCard) + (SecondCard != NoCard);
  // The cards on the table stay part of the sampled hands: each layout gives both other seats
  // CardsLeft cards, counting what they have already played to this trick.
  TableBy = {};
  TableCards = 0;
  for (int k = 0; k < onTable; ++k) {
    TableBy[SeatAt(k, onTable)] |= CardBit(table[k]);
    TableCards |= CardBit(table[k]);
  }
  // One card on the table came from seat 2, which then holds one card fewer than seat 1. With two
  // on the table both have played and both are one short.
  if (onTable > 0) ReadTrick(currentTrick, onTable, CardsLeft - 1, onTable == 1 ? CardsLeft : CardsLeft - 1);
  // ReadTrick sets these two for the trick it reads, so they are set again here. On lead, LedSuit
  // would otherwise still name the suit of the previous trick.
  TrickPosition = onTable + 1;
  LedSuit = onTable ? CardSuit(FirstCard) : NoLedSuit;

  // From here on the dealing and the rules can use Excl1 and Excl2. A watched suit is dropped once
  // each of its unseen cards is denied to at least one seat, or none is left, since there is
  // nothing more to learn about it.
  JoinExclusions();
  if (WatchedSuit != NoSuit && Within(OtherCards & SuitMask[WatchedSuit], Excl1 | Excl2))
    WatchedSuit = NoSuit;
}

// The cards the player can see are not in that seat's hand: their own, the declarer's discard when
// the player is the declarer, and for anyone but the declarer the widow cards still unseen.
tCardSet tOruPlayBlind::KnownElsewhere(int seat) const {
  tCardSet known = MyCards;
  if (IsDeclarer()) known |= OutCards;
  if (seat != DeclarerSeat) known |= OtherCards & WidowCards;
  return known;
}

// The card with which this hand would show its best suit: the longest headed by an ace or king in
// which the declarer has not shown out, with at least four cards. Otherwise NoCard. It depends on
// MyCards at the moment of the call.
iCard tOruPlayBlind::OwnSignalCard() const {
  int best = NoSuit;
  for (int suit = 0; suit < 4; ++suit) {
    if (DeclarerVoids >> suit & 1) continue;
    const iCard top = HighestInSuit(MyCards, suit);
    if (top == NoCard || CardRank(top) < King) continue;
    const int length = SuitLength(MyCards, suit);
    // A digit 1 per rank held, the ace highest, compares as the holding's byte does.
    if (best == NoSuit || length > SuitLength(MyCards, best) ||
        (length == SuitLength(MyCards, best) && SuitByte(MyCards, suit) > SuitByte(MyCards, best)))
      best = suit;
  }
  if (best == NoSuit || SuitLength(MyCards, best) < 4) return NoCard;
  // One bit per rank, seven lowest and ace highest. King, queen, jack and eight make 0x72 and
  // signal with the king; ace, king, nine and seven make 0xC5, but with only four cards they
  // signal with the seven.
  const std::uint8_t pattern = SuitByte(MyCards, best);
  constexpr std::uint8_t aceKingQueen = 0xE0, aceKing = 0xC0, kingQueenJack = 0x70;
  if (pattern >= aceKingQueen || (pattern >= aceKing && SuitLength(MyCards, best) >= 6))
    return MakeCard(best, Ace);
  if (pattern >= kingQueenJack && pattern < 0x80) return MakeCard(best, King);
  return LowestInSuit(MyCards, best);
}

// Finds the nearest lower card that the seat cannot hold. Cards between it and the card played may
// be equals, so playing one rather than another says nothing; cards below it would have been a
// real saving. If a loser plays the ten and the player holds the nine, the eight and seven are
// denied but nothing is said of the nine.
iCard tOruPlayBlind::ScanDown(iCard from, int lowest, int seat, iCard also) const {
  return HighestIn(KnownElsewhere(seat) | BitOf(also), CardSuit(from), lowest, CardRank(from) - 1);
}

// The mirror of ScanDown: the nearest higher card the seat cannot hold. Callers cap it at the
// king, as above an ace there would be nothing left to deny.
iCard tOruPlayBlind::ScanUp(iCard from, int highest, int seat, iCard also) const {
  return LowestIn(KnownElsewhere(seat) | BitOf(also), CardSuit(from), CardRank(from) + 1, highest);
}

// The order of the steps matters. The cards leave the unknown set first, then the voids and the
// presumptions are drawn, and only at the end does PlayedBy take the trick in, so the rules see
// there only what fell in earlier tricks.
void tOruPlayBlind::ReadTrick(tPackedTrick trick, int count, int size2, int size1) {
  const std::array<iCard, 3> c = TrickCards(trick);
  if (c[0] == NoCard) return;
  const int n = std::clamp(count, 1, 3);
  LedSuit = CardSuit(c[0]);
  // The index of the player's own card in the trick, from which SeatAt turns a position into a
  // seat. In a completed trick it is found by looking for a card of the starting hand.
  int own = n;  // on the current trick the player's card is the next one
  if (n == 3)
    for (int k = 0; k < 3; ++k)
      if (PlayHand & CardBit(c[k])) own = k;
  TrickPosition = own + 1;

  for (int k = 0; k < n; ++k) {
    const int seat = SeatAt(k, own);
    const bool offSuit = CardSuit(c[k]) != LedSuit;
    if (offSuit && !IsDeclarer()) {
      if (seat == DeclarerSeat) DeclarerVoids |= std::uint8_t(1 << LedSuit);
      // The signal is worked out before the discard leaves MyCards. Otherwise the discard could
      // never equal FirstSignalCard, and DefenderFollow relies on that match to know that a signal
      // was given.
      if (seat == 0 && CardSuit(c[k]) != Trump && FirstOwnDiscard == NoCard) {
        FirstOwnDiscard = c[k];
        FirstSignalCard = OwnSignalCard();
      }
    }
    OtherCards &= ~CardBit(c[k]);
    if (seat == 0) MyCards &= ~CardBit(c[k]);
  }
  // A failure to follow shows the led suit out, and failing to ruff the trumps too.
  for (int k = 0; k < n; ++k)
    if (CardSuit(c[k]) != LedSuit) ShowVoid(SeatAt(k, own), c[k]);
  ReadSoftRules(c, n, own);
  if (n == 3) ReadWinner(c, own);
  if (n == 3 && ReadingLast && !IsDeclarer()) ReadLastTrick(c, own);
  // Done only for completed tricks. Cards still on the table are kept in TableBy instead.
  if (n == 3)
    for (int k = 0; k < 3; ++k) PlayedBy[SeatAt(k, own)] |= CardBit(c[k]);
  CutExclusions(size2, size1);
}

// Presumes sensible play: a card that would have been better than the one played is denied to that
// seat in SoftExcl. These are guesses, kept apart from HardExcl so that a layout can be dealt
// without them. InferredCards and DeclarerHonours mark the cards that DealAsDefender should place
// early. The rules run on the trick after its cards have left OtherCards and MyCards.
void tOruPlayBlind::ReadSoftRules(const std::array<iCard, 3>& c, int n, int own) {
  const int led = LedSuit;
  const int d = DeclarerSeat;
  const bool defender = !IsDeclarer();
  auto seat = [&](int k) { return SeatAt(k, own); };
  auto follows = [&](int k) { return k < n && CardSuit(c[k]) == led; };
  const iCard third = n == 3 ? c[2] : NoCard;
  const bool declarerLed = seat(0) == d;
  const tCardSet ledCards = SuitMask[led];
  const tCardSet trumps = TrumpCards();

  // 1. The lowest of a run when losing.
  const bool secondDeclarerRuffed = n >= 2 && seat(1) == d && !follows(1);
  // Each later card that follows suit below an earlier one is taken as the cheapest loser. For the
  // second hand the third card also counts as lying elsewhere, since it has since been seen in
  // another hand.
  if (!secondDeclarerRuffed)
    for (int q = 1; q < n; ++q)
      for (int p = 0; p < q; ++p) {
        if (!follows(p) || !follows(q) || c[q] > c[p]) continue;
        const iCard stop = ScanDown(c[q], Eight, seat(q), q == 1 ? third : NoCard);
        if (stop != NoCard) SoftExcl[seat(q)] |= RankRange(led, 0, CardRank(stop) - 1);
      }

  // 2. The cheapest cover over the declarer.
  if (declarerLed && n >= 2 && Beats(c[1], c[0])) {
    // Between the card led and the cover the search starts two ranks up, as at one rank up nothing
    // would lie between. Declarer leads the nine, second hand plays the queen and the player holds
    // the jack: the ten is denied. A ruff is judged the same way from the lowest trump.
    if (follows(1)) {
      const iCard stop = ScanDown(c[1], CardRank(c[0]) + 2, seat(1), third);
      if (stop != NoCard) SoftExcl[seat(1)] |= RankRange(led, CardRank(c[0]) + 1, CardRank(stop) - 1);
    } else {
      const iCard stop = ScanDown(c[1], Eight, seat(1), third);
      if (stop != NoCard) SoftExcl[seat(1)] |= RankRange(Trump, 0, CardRank(stop) - 1);
    }
  }

  // 3. The second hand before the declarer.
  if (seat(2) == d && n >= 2 && follows(1)) {
    // Playing in front of the declarer, second hand is presumed to have put up a higher card if it
    // had one beyond the gap. With the jack highest on the table and the queen in view, the king
    // and ace are denied; the king is spared in the two cases tested below.
    tCardSet excepted = 0;
    const iCard ledKing = MakeCard(led, King);
    const bool queenAceOut =
        Within(CardBit(MakeCard(led, Queen)) | CardBit(MakeCard(led, Ace)), MyCards | OutCards);
    if ((IsDeclarer() && queenAceOut) || (own == 0 && !(MyCards & ledCards))) excepted = CardBit(ledKing);
    const iCard from = std::max(c[0], c[1]);
    const iCard stop = ScanUp(from, King, seat(1), third);
    if (stop != NoCard) SoftExcl[seat(1)] |= RankRange(led, CardRank(stop) + 1, Ace) & ~excepted;
  }

  // 4. The declarer's King after his Ace.
  const iCard ownTop = HighestInSuit(MyCards, led);
  // A declarer whose ace of this suit fell in an earlier trick is presumed to have used the king
  // rather than let this trick go. The cases differ in how the player can tell that it is going
  // against him.
  bool kingRule = false;
  if (n == 1 && declarerLed && ownTop != NoCard && ownTop > c[0] && defender)
    kingRule = (OtherCards & ledCards & ~(HardExcl[PartnerSeat] | SoftExcl[PartnerSeat])) != 0;
  if (n == 2 && follows(1) && ownTop != NoCard) {
    kingRule =
        (declarerLed && c[1] > c[0]) || (seat(1) == d && c[0] > c[1]) || (ownTop > c[0] && ownTop > c[1]);
  }
  if (kingRule && (PlayedBy[d] & CardBit(MakeCard(led, Ace)))) {
    SoftExcl[d] |= CardBit(MakeCard(led, King));
    InferredCards |= CardBit(MakeCard(led, King));
  }

  if (defender) {
    // Rule 5 needs the player to have started without trumps and the other two to have shown two
    // each before this trick. If the declarer's third round is winning so far, the highest trump
    // still out is denied to the partner.
    const int partner = PartnerSeat;
    // 5. The trump count.
    if (Trump != NoTrump && declarerLed && led == Trump && !(PlayHand & trumps) &&
        CardCount(PlayedBy[d] & trumps) == 2 && CardCount(PlayedBy[partner] & trumps) == 2 && n >= 2 &&
        Beats(c[0], c[1]) && (n < 3 || Beats(c[0], c[2])))
      if (const iCard top = HighestInSuit(OtherCards, Trump); top != NoCard)
        SoftExcl[partner] |= CardBit(top);

    // 6. The declarer leads a King.
    const iCard ledAce = MakeCard(led, Ace);
    // A king led when the player can see the ace is read as coming from king and queen, so the
    // queen is denied to the partner and marked for the declarer.
    if (declarerLed && CardRank(c[0]) == King &&
        ((MyCards & CardBit(ledAce)) || (n >= 2 && c[1] == ledAce) || third == ledAce)) {
      SoftExcl[partner] |= CardBit(MakeCard(led, Queen));
      DeclarerHonours |= CardBit(MakeCard(led, Queen));
    }
  }

  // 7. The declarer leads an honour and second hand follows.
  if (n >= 2 && declarerLed && follows(1)) {
    // Second hand would have covered had it been able. A jack passed with a lower card, or taken
    // by the ace, denies king and queen; a jack covered by the king denies only the queen, the
    // cheaper cover. A queen or king passed denies ace and king. Cards already played may be in
    // the set, since the dealing masks with OtherCards.
    const int r1 = CardRank(c[0]), r2 = CardRank(c[1]);
    tCardSet honours = 0;
    if (r1 == Jack && (r2 < r1 || r2 == Ace))
      honours = CardBit(MakeCard(led, King)) | CardBit(MakeCard(led, Queen));
    else if (r1 == Jack && r2 == King)
      honours = CardBit(MakeCard(led, Queen));
    else if ((r1 == Queen || r1 == King) && r2 < r1)
      honours = CardBit(MakeCard(led, Ace)) | CardBit(MakeCard(led, King));
    SoftExcl[seat(1)] |= honours;
    DeclarerHonours |= honours;
  }

  // 8. A defender's lead.
  if (!declarerLed) {
    // A ten, jack or queen led denies the next rank up, as the top of a run would have been led: a
    // ten denies the jack. A lead below the king to which everyone so far followed also denies the
    // ace.
    const int leader = seat(0), r1 = CardRank(c[0]);
    if (r1 >= Ten && r1 <= Queen) SoftExcl[leader] |= CardBit(c[0] + 1);
    bool allFollowed = true;
    for (int k = 1; k < n; ++k) allFollowed = allFollowed && follows(k);
    if (r1 < King && !(IsDeclarer() && own == 1) && allFollowed)
      SoftExcl[leader] |= CardBit(MakeCard(led, Ace));
    if (n == 1 && led == WatchedSuit && SuitLength(PlayedBy[d], led) == 2 &&
        SuitLength(OtherCards, led) == 1) {
      SoftExcl[leader] |= OtherCards & ledCards;
      InferredCards |= OtherCards & ledCards;
    }
  }

  if (!defender) return;
  const int partner = PartnerSeat;
  // Rules 9 to 12 share this: when exactly one card of the suit is unaccounted for, it is denied
  // to the partner, so it lies with the declarer or out of play. With more still out, a suit in
  // which the declarer was beaten becomes the watched suit and is judged again later.
  const tCardSet lastUnseen = SuitLength(OtherCards, led) == 1 ? OtherCards & ledCards : 0;
  // 9. The watched suit with two cards on the table.
  if (n == 2 && led == WatchedSuit && follows(1) && lastUnseen) {
    SoftExcl[partner] |= lastUnseen;
    InferredCards |= lastUnseen;
  }
  // 10. The declarer beaten in a side suit, two cards on the table.
  if (n == 2 && d == 1 && led != Trump && follows(1) &&
      (c[0] < c[1] || (ownTop != NoCard && c[0] < ownTop))) {
    if (lastUnseen && (PlayedBy[d] & ledCards)) {
      SoftExcl[seat(1)] |= lastUnseen;
      InferredCards |= lastUnseen;
    } else {
      WatchedSuit = led;
    }
  }
  if (n < 3) return;
  // 11. A completed trick of the watched suit.
  if (led == WatchedSuit && follows(1) && follows(2) && lastUnseen) {
    SoftExcl[partner] |= lastUnseen;
    InferredCards |= lastUnseen;
  }
  // 12. A completed trick in which the declarer was beaten.
  if (declarerLed && led != Trump && follows(1) && follows(2) && (c[0] < c[1] || c[0] < c[2])) {
    if (lastUnseen && (PlayedBy[d] & ledCards)) {
      SoftExcl[partner] |= lastUnseen;
      InferredCards |= lastUnseen;
    } else {
      WatchedSuit = led;
    }
  }
}

// Settles who took a completed trick, counts it, and draws what the third player's card tells. If
// the declarer won, the third hand is presumed unable to beat him; if the third won, it did so as
// cheaply as it could.
void tOruPlayBlind::ReadWinner(const std::array<iCard, 3>& c, int own) {
  const int third = SeatAt(2, own);
  int winner = 0;
  if (Beats(c[0], c[1]) && Beats(c[0], c[2])) {
    winner = SeatAt(0, own);
    DenyTrumpKing(winner, c);
    if (winner == DeclarerSeat) SoftExcl[third] |= Above(c[0]);
  } else if (Beats(c[1], c[2])) {
    winner = SeatAt(1, own);
    DenyTrumpKing(winner, c);
    // Tested only if the third card is of the winning suit. When second hand ruffed and the third
    // followed to the suit led, it was not free to overruff and showed nothing about its trumps.
    if (winner == DeclarerSeat && CardSuit(c[2]) == CardSuit(c[1])) SoftExcl[third] |= Above(c[1]);
  } else {
    winner = third;
    DenyTrumpKing(winner, c);
    // The third took the trick as cheaply as it could.
    const iCard better = Beats(c[1], c[0]) ? c[1] : c[0];
    // A winner in another suit than the card it beat is a ruff, so the scan runs down to the
    // lowest trump. In the same suit it stops just above the card that had to be beaten.
    const int suit = CardSuit(c[2]);
    if (suit != CardSuit(better)) {
      if (const iCard stop = ScanDown(c[2], Eight, third, NoCard); stop != NoCard)
        SoftExcl[third] |= RankRange(suit, 0, CardRank(stop) - 1);
    } else if (const iCard stop = ScanDown(c[2], CardRank(better) + 2, third, NoCard); stop != NoCard) {
      SoftExcl[third] |= RankRange(suit, CardRank(better) + 1, CardRank(stop) - 1);
    }
  }
  // Counted by distance from the declarer, so index 0 is the declarer's tally and 1 and 2 are the
  // defenders', whichever seat the player has.
  ++TricksTaken[FromDeclarer(winner)];
}

// With the ace of trumps gone in an earlier trick, a declarer who loses a trick in which second
// and third hand both played trumps is presumed not to have the king.
void tOruPlayBlind::DenyTrumpKing(int winner, const std::array<iCard, 3>& c) {
  if (Trump == NoTrump || winner == DeclarerSeat) return;
  if (CardSuit(c[1]) != Trump || CardSuit(c[2]) != Trump) return;
  if (!(PlayedBy[DeclarerSeat] & CardBit(MakeCard(Trump, Ace)))) return;
  SoftExcl[DeclarerSeat] |= CardBit(MakeCard(Trump, King));
  InferredCards |= CardBit(MakeCard(Trump, King));
}

// Conclusions for a defender from the latest trick alone. The exclusions are copied first, so each
// rule tests what was known before this function added to it.
void tOruPlayBlind::ReadLastTrick(const std::array<iCard, 3>& c, int own) {
  const int led = LedSuit, d = DeclarerSeat, partner = PartnerSeat;
  const tCardSet ledCards = SuitMask[led], trumps = TrumpCards();
  const bool followed = CardSuit(c[1]) == led && CardSuit(c[2]) == led;
  const tCardSet declarerExcl = HardExcl[d] | SoftExcl[d],
                 partnerExcl = HardExcl[partner] | SoftExcl[partner];
  const tCardSet unseen = OtherCards & ledCards;

  // 1. The partner's singleton lead.
  if (SeatAt(0, own) == partner && led != Trump && followed && !(PlayedBy[d] & ledCards)) {
    // The partner led, so the player is second or third, and the card picked here is their own. If
    // their king or ace took the trick, they held four or five cards and trumps are still out, the
    // whole suit is denied to the partner, whose lead is then read as a singleton.
    const int held = SuitLength(PlayHand, led);
    const iCard win = own == 1 ? c[1] : c[2];
    const bool topWins = CardRank(win) >= King && win == std::max({c[0], c[1], c[2]});
    if ((held == 4 || held == 5) && (OtherCards & trumps) &&
        CardCount((PlayedBy[partner] | PlayHand) & trumps) < 4 && topWins && !(unseen & declarerExcl))
      SoftExcl[partner] |= ledCards;
  }
  // 2. After the player's own ruff.
  if (led != Trump && (MyCards & trumps)) {
    // The player ruffed while the third hand followed. The suit is read further only if giving up
    // the lowest remaining trump would cost no trump trick, that is, if another ruff would be
    // free.
    const bool ruffed = (own == 1 && CardSuit(c[1]) == Trump && CardSuit(c[2]) == led) ||
                        (own == 2 && CardSuit(c[2]) == Trump && CardSuit(c[1]) == led);
    const tCardSet myTrumps = MyCards & trumps;
    if (ruffed && SuitTricks(myTrumps, Trump) == SuitTricks(myTrumps & ~CardBit(LowestCard(myTrumps)), Trump))
      ReadDeclarerSuit(led);
  }
  // 3. A suit to continue.
  if (own == 0 && led != Trump && !(PlayedBy[d] & ledCards) && followed && c[1] < c[0] && c[2] < c[0] &&
      unseen && !Within(unseen, partnerExcl) && !Within(unseen, declarerExcl))
    ReturnSuit = led;
}

// Splits the unseen cards of a suit the player has ruffed: the highest, or the highest two, to the
// declarer and the rest to the partner. With none held and K J 10 8 7 unseen, K and J go to the
// declarer and 10 8 7 to the partner.
void tOruPlayBlind::ReadDeclarerSuit(int suit) {
  const int d = DeclarerSeat, partner = PartnerSeat;
  const tCardSet unseen = OtherCards & SuitMask[suit];
  const int held = SuitLength(PlayHand, suit), count = CardCount(unseen);
  tCardSet top = 0;
  if (held == 1 && (count == 2 || count == 3))
    top = CardBit(HighestCard(unseen));
  else if (held == 0 && count >= 4 && count <= 6)
    top = CardBit(HighestCard(unseen)) | CardBit(NthHighestCard(unseen, 1));
  else
    return;
  // Unseen widow cards always join the declarer's share. If the split contradicts an exclusion
  // already made, or leaves the partner nothing, it is given up whole.
  top |= unseen & WidowCards;
  const tCardSet rest = unseen & ~top;
  if (!rest || (top & (HardExcl[d] | SoftExcl[d])) || (rest & (HardExcl[partner] | SoftExcl[partner])))
    return;
  SoftExcl[partner] |= top;
  SoftExcl[d] |= rest;
  DeclarerHonours |= top;
  InferredCards |= rest;
}

// Counts tricks against the cards the declarer may still hold, with him playing his highest each
// time and the player answering with a higher top card or else throwing the lowest. K 9 against A
// Q gives 1: the nine goes under the ace, then the king beats the queen. Length beyond the
// declarer's cards is not counted, and no trump gives 0.
int tOruPlayBlind::SuitTricks(tCardSet holding, int suit) const {
  if (suit < 0 || suit > 3) return 0;
  tCardSet mine = holding & SuitMask[suit];
  tCardSet theirs = OtherCards & SuitMask[suit] & ~(HardExcl[DeclarerSeat] | SoftExcl[DeclarerSeat]);
  int tricks = 0;
  for (int steps = std::min(CardCount(mine), CardCount(theirs)); steps > 0; --steps) {
    const iCard high = HighestCard(theirs);
    theirs &= ~CardBit(high);
    if (HighestCard(mine) > high) {
      mine &= ~CardBit(HighestCard(mine));
      ++tricks;
    } else {
      mine &= ~CardBit(LowestCard(mine));
    }
  }
  return tricks;
}

// Dealing the layouts

void tOruPlayBlind::MoveRandomCard(tCardSet& from, tCardSet& to) {
  // Every card of the set is equally likely. An empty set leaves both sets as they were.
  if (!from) return;
  const iCard card = NthLowestCard(from, int(RandomBelow(std::uint32_t(CardCount(from)))));
  from &= ~CardBit(card);
  to |= CardBit(card);
}

// Chooses what the declarer threw away: the lowest card of a random suit, or a random pair of low
// cards. It uses up Slots and records the cards in DealOut, but the caller must remove the
// returned cards from its own set. One call yields at most two cards, whatever is wanted.
tCardSet tOruPlayBlind::PickOutCards(tCardSet set, int wanted) {
  if (Slots <= 0 || !set || wanted <= 0) return 0;
  std::array<int, 4> suits{};
  int suitCount = 0;
  for (int suit = 0; suit < 4; ++suit)
    if (set & SuitMask[suit]) suits[suitCount++] = suit;
  tCardSet chosen = 0;
  if (Slots == 1 || CardCount(set) == 1 || wanted == 1) {
    chosen = CardBit(LowestInSuit(set, suits[RandomBelow(std::uint32_t(suitCount))]));
    Slots -= 1;
  } else {
    // The pairs in suit order: the two lowest of one suit, then the lowest of two suits.
    std::array<tCardSet, 10> pairs{};
    int pairCount = 0;
    for (int i = 0; i < suitCount; ++i)
      if (const tCardSet cards = set & SuitMask[suits[i]]; CardCount(cards) >= 2)
        pairs[pairCount++] = CardBit(LowestCard(cards)) | CardBit(NthLowestCard(cards, 1));
    for (int i = 0; i < suitCount; ++i)
      for (int j = i + 1; j < suitCount; ++j)
        pairs[pairCount++] = CardBit(LowestInSuit(set, suits[i])) | CardBit(LowestInSuit(set, suits[j]));
    chosen = pairs[RandomBelow(std::uint32_t(pairCount))];
    Slots -= 2;
  }
  DealOut |= chosen;
  return chosen;
}

// Keeps the declarer's side suits from outgrowing his trumps. With four hearts and three trumps
// known, a fifth heart would call for 4 - 3 + 1 = 2 more trumps; if he has room for only two
// cards, the heart takes one of them, so it is set aside for the discard. This applies only when
// enough free trumps exist to fill the room, so in no trump the card is placed.
void tOruPlayBlind::PlaceWithDeclarer(iCard card, tCardSet freeTrumps, tCardSet& ep) {
  const int room = RoomOf(HandD);
  if (!(ep & CardBit(card)) || room <= 0) return;
  const tCardSet known = HandD | PlayedBy[DeclarerSeat];
  const int knownTrumps = CardCount(known & TrumpCards());
  if (CardCount(freeTrumps) >= room && SuitLength(known, CardSuit(card)) - knownTrumps + 1 >= room) {
    SetAside |= CardBit(card);
  } else {
    HandD |= CardBit(card);
    ep &= ~CardBit(card);
  }
}

bool tOruPlayBlind::DealUnknownCards(tCardSet e1, tCardSet e2) {
  // The exclusions may still contain cards already played or held by the player, so they are cut
  // to the unseen ones before being counted.
  e1 &= OtherCards;
  e2 &= OtherCards;
  const bool dealt = IsDeclarer() ? DealAsDeclarer(e1, e2) : DealAsDefender(e1, e2);
  return dealt && ValidLayout();
}

bool tOruPlayBlind::DealAsDeclarer(tCardSet e1, tCardSet e2) {
  // A card kept from both hands can only lie out of play.
  const tCardSet both = e1 & e2;
  if (CardCount(both) > OutOfPlayCount) return false;
  // What one hand cannot hold is forced into the other, and a hand overfilled that way means the
  // exclusions contradict each other. The free cards are then drawn at random, and what remains
  // must match the number out of play exactly.
  tCardSet free = OtherCards & ~e1 & ~e2;
  SampleHand1 = TableBy[1] | (e2 & ~both);
  SampleHand2 = TableBy[2] | (e1 & ~both);
  if (RoomOf(SampleHand1) < 0 || RoomOf(SampleHand2) < 0) return false;
  while (RoomOf(SampleHand1) > 0 && free) MoveRandomCard(free, SampleHand1);
  while (RoomOf(SampleHand2) > 0 && free) MoveRandomCard(free, SampleHand2);
  return CardCount(free) + CardCount(both) == OutOfPlayCount;
}

// Builds a likely layout, not a uniform one: cards with a known or presumed place go first, while
// there is room, and random cards fill the rest. It returns false when the hands do not come out
// full, and the caller must then discard the layout.
bool tOruPlayBlind::DealAsDefender(tCardSet e1, tCardSet e2) {
  const int d = DeclarerSeat, p = PartnerSeat;
  const tCardSet trumps = TrumpCards(), aces = RankMask(Ace);
  tCardSet free = OtherCards & ~e1 & ~e2;
  tCardSet freeTrumps = free & trumps;
  free &= ~trumps;
  // 1. Cards kept from both hands are out of play.
  const tCardSet both = e1 & e2;
  DealOut = both;
  // A defender has two slots for the declarer's discard. Cards denied to both seats fill them
  // first, and more than two such cards make the exclusions impossible to satisfy.
  Slots = OutOfPlayCount - CardCount(both);
  if (Slots < 0) return false;
  std::array<tCardSet, 3> hands = {0, TableBy[1], TableBy[2]};
  std::array<tCardSet, 3> excl = {0, e1 & ~both, e2 & ~both};
  // 2. A trump one seat cannot hold goes to the other.
  for (int s = 1; s <= 2; ++s)
    while ((excl[s] & trumps) && RoomOf(hands[3 - s]) > 0) {
      const tCardSet card = CardBit(HighestCard(excl[s] & trumps));
      excl[s] &= ~card;
      hands[3 - s] |= card;
    }
  HandD = hands[d];
  HandP = hands[p];
  SetAside = 0;
  // Two waiting sets: ed holds cards the declarer cannot have, ep cards the partner cannot have.
  // Until placed, ep counts towards the declarer's side, since its cards can end only in his hand
  // or in the discard.
  tCardSet ed = excl[d], ep = excl[p];
  // 3. Aces and inferred cards the declarer cannot hold go to the partner.
  for (tCardSet rest = ed & (aces | InferredCards); rest && RoomOf(HandP) > 0;) {
    const tCardSet card = CardBit(HighestCard(rest));
    rest &= ~card;
    ed &= ~card;
    HandP |= card;
  }
  // 4. What the partner has no room for lies out of play.
  if (const int excess = CardCount(ed) - RoomOf(HandP); excess > 0) ed &= ~PickOutCards(ed, excess);
  // 5. A side suit the partner cannot hold and is short in around it: the declarer's length.
  std::array<int, 4> order = {0, 1, 2, 3};
  for (int k = 0; k < 4; ++k) {
    // Shuffles while walking, so that no suit is favoured when the declarer's room runs out.
    std::swap(order[k], order[k + int(RandomBelow(std::uint32_t(4 - k)))]);
    const int suit = order[k];
    if (suit == Trump) continue;
    const tCardSet unplaced = OtherCards & SuitMask[suit] & ~(HandD | HandP | DealOut);
    const tCardSet around = (PlayedBy[p] | PlayHand | HandP) & SuitMask[suit];
    if (!unplaced || !Within(unplaced, ep) || CardCount(around) > 4) continue;
    for (tCardSet rest = ep & SuitMask[suit]; rest; rest &= ~CardBit(HighestCard(rest)))
      PlaceWithDeclarer(HighestCard(rest), freeTrumps, ep);
  }
  // 6. Inferred cards the partner cannot hold.
  for (tCardSet rest = ep & InferredCards; rest; rest &= ~CardBit(HighestCard(rest)))
    PlaceWithDeclarer(HighestCard(rest), freeTrumps, ep);
  // Cards set aside fill the discard while slots last. Those not chosen stay in ep and can still
  // reach the declarer's hand in a later step.
  ep &= ~PickOutCards(SetAside & ep, CardCount(SetAside & ep));
  // 7. The declarer's trumps.
  if (Trump != NoTrump) {
    // Aims at three trumps for the declarer counting those he has played, or four in 70 per cent
    // of layouts, and at no fewer than his longest known suit. With one trump known the target is
    // 2 or 3 more; with four known it is -1, and only a longer suit can raise it.
    const tCardSet known = HandD | PlayedBy[d];
    const int knownTrumps = CardCount(known & trumps);
    int target = 3 - knownTrumps;
    if (target >= 0 && RandomReal() < 0.7) ++target;
    int longest = 0;
    for (int suit = 0; suit < 4; ++suit) longest = std::max(longest, SuitLength(known, suit));
    target = std::max(target, longest - knownTrumps);
    for (; freeTrumps && target > 0; --target) {
      // The declarer's hand and the free slots must still have space for all of ep, so drawing
      // stops once together they are full.
      if (RoomOf(HandD) <= 0 || CardCount(HandD | ep) >= CardsLeft + Slots) break;
      MoveRandomCard(freeTrumps, HandD);
    }
  }
  // 8. The honours presumed with the declarer.
  for (tCardSet rest = ep & DeclarerHonours; rest && RoomOf(HandD) > 0; rest &= ~CardBit(HighestCard(rest))) {
    // Once in HandD these honours are out of reach of the discard step, which draws only from ep.
    HandD |= CardBit(HighestCard(rest));
    ep &= ~CardBit(HighestCard(rest));
  }
  // 9. The declarer's side takes random cards until the declarer and the out-of-play slots are full.
  int need = CardsLeft + Slots - CardCount(HandD | ep);
  tCardSet pool = freeTrumps | free | ed;
  while (need > 0 && pool) {
    tCardSet drawn = 0;
    MoveRandomCard(pool, drawn);
    // A drawn card the declarer cannot hold may still have been in the widow's discard, so it
    // takes a slot if one is open. Otherwise it goes to the partner and the declarer's side still
    // needs its card.
    if (drawn & ed) {
      ed &= ~drawn;
      if (Slots > 0) {
        DealOut |= drawn;
        --Slots;
        --need;
      } else {
        HandP |= drawn;
      }
    } else {
      ep |= drawn;
      --need;
    }
  }
  // 10. The out-of-play cards from the declarer's side, low side cards first.
  for (const tCardSet kind : {ep & ~trumps & ~aces, ep & ~trumps, ep})
    if (Slots > 0) ep &= ~PickOutCards(kind & ep, Slots);
  // 11.
  HandD |= ep;
  // Whatever was not drawn belongs to the partner, including the remaining cards the declarer
  // cannot hold.
  HandP |= pool;
  (d == 1 ? SampleHand1 : SampleHand2) = HandD;
  (d == 1 ? SampleHand2 : SampleHand1) = HandP;
  return Slots == 0 && RoomOf(HandD) == 0 && RoomOf(HandP) == 0;
}

// Checks the finished layout whichever way it was dealt. Only the hard exclusions are tested,
// since a layout may have been dealt without the soft ones. Table cards are taken out first
// because they are no longer in OtherCards.
bool tOruPlayBlind::ValidLayout() const {
  const tCardSet s1 = SampleHand1, s2 = SampleHand2;
  if ((s1 & s2) || ((s1 | s2) & MyCards)) return false;
  if (CardCount(s1) != CardsLeft || CardCount(s2) != CardsLeft) return false;
  const tCardSet unseen1 = s1 & ~TableBy[1], unseen2 = s2 & ~TableBy[2];
  if (!Within(unseen1 | unseen2, OtherCards) || (unseen1 & HardExcl[1]) || (unseen2 & HardExcl[2]))
    return false;
  return CardCount(OtherCards & ~(s1 | s2)) == OutOfPlayCount;
}

// Sampling and search

bool tOruPlayBlind::SampleOnce(tPlayLook& look, bool hardOnly) {
  // Deals one layout, searches the candidates in it and stores one row of results. It returns
  // false, adding no row, when the table is full or no layout could be dealt.
  if (SampleCount >= MaxSamples) return false;
  ++TallyLayouts;
  const tDealing dealing = DealLayout(hardOnly, [&](bool hard) {
    return DealUnknownCards(hard ? HardExcl[1] : Excl1, hard ? HardExcl[2] : Excl2);
  });
  TallyFailed += dealing.Failed;
  if (dealing.SoftDropped) ++TallySoftDropped;
  if (!dealing.Dealt) {
    ++TallySkipped;
    return false;
  }

  std::array<int, 32> searched{};
  SearchCandidates(look, {MyCards, SampleHand1, SampleHand2}, DeclarerSeat, TableCards, searched);
  // Cards that are not candidates keep the lowest value, so they cannot pass for the best of a row
  // in AlwaysBest.
  std::array<std::int8_t, 32>& row = SampleTable[SampleCount];
  row.fill(INT8_MIN);
  int best = INT_MIN;
  for (tCardSet rest = Candidates; rest; rest &= rest - 1) {
    const iCard card = LowestCard(rest);
    const int tricks = searched[card];
    if (IsDeclarer()) {
      // The search gives the declarer's further tricks. Adding those already taken gives the index
      // of the price, so the declarer's score is a sum of prices over the layouts.
      const int index = tricks + TricksTaken[0];
      assert(index >= 0 && index < int(ContractPrices.size()));
      CardScores[card] += ContractPrices[std::clamp(index, 0, int(ContractPrices.size()) - 1)];
      row[card] = std::int8_t(tricks);
    } else {
      // A defender wants few tricks for the declarer, so the count is stored negated and the
      // highest value is best. The score then counts the layouts in which the card was best or
      // level with the best.
      row[card] = std::int8_t(-tricks);
      best = std::max(best, -tricks);
    }
  }
  if (!IsDeclarer())
    for (tCardSet rest = Candidates; rest; rest &= rest - 1)
      if (row[LowestCard(rest)] == best) ++CardScores[LowestCard(rest)];
  ++SampleCount;
  return true;
}

void tOruPlayBlind::SampleAndSearch() {
  // Without sampling all scores are zero and no rows exist, so the candidates are level and only
  // the rules of thumb decide between them.
  if (Unsampled) {
    SampledCandidates = Candidates;
    CardScores = {};
    SampleCount = 0;
    return;
  }
  // The prices must be ready before the first layout, as SampleOnce looks them up for each result.
  if (IsDeclarer()) PriceContract(Contract);
  ChooseCandidates();
  SampledCandidates = Candidates;
  CardScores = {};
  SampleCount = 0;
  {
    tPlayLook look;
    // Failed deals are counted over the whole loop, not in a row. Exclusions that cannot be dealt
    // therefore end the sampling after DealTries failures.
    int skipped = 0;
    do
      if (!SampleOnce(look, false)) ++skipped;
    while (skipped < DealTries && SampleCount < MaxSamples && !EnoughSamples(look.NodeCount()));
    ResampleTies(look);
  }
  if (IsDeclarer()) ChooseDeclarerCard(true);
}

void tOruPlayBlind::ResampleTies(tPlayLook& look) {
  // With at most five cards left, ties can be broken on further layouts that ignore the
  // presumptions, so that a wrong guess about someone's play does not settle the card alone.
  if (CardsLeft > 5 || !Presumed()) return;
  int skipped = 0;
  ResampleTies(look, LevelBudget(), [&] {
    if (!SampleOnce(look, true)) ++skipped;
    return skipped < DealTries && SampleCount < MaxSamples;
  });
}

// Turns the scores into the declarer's card. The direction of each scan decides between equal
// scores: on lead from the top trump down, when following from the cheapest card that beats the
// table upwards.
void tOruPlayBlind::ChooseDeclarerCard(bool sampled) {
  const tCardSet trumps = TrumpCards();
  if (TrickPosition == 1) {
    const int top = Trump == NoTrump ? 31 : 8 * Trump + Ace;
    do
      if (Trump == NoTrump)
        BestScoredDown(top);
      else
        BestScoredWithinDown(top);
    while (sampled && ReconsiderSideLead());
    const iCard trumpAce = Trump == NoTrump ? NoCard : MakeCard(Trump, Ace);
    // The trump king is about to be led while the ace is still out and the declarer has played
    // fewer than two trumps. The flag asks for the lowest of the equal cards instead.
    TakeLowest = Trump != NoTrump && ChosenCard == MakeCard(Trump, King) &&
                 (OtherCards & CardBit(trumpAce)) && CardCount(PlayedBy[0] & trumps) < 2;
    TakeHighest = !(OtherCards & Above(ChosenCard));
    return;
  }
  const iCard toBeat = CardToBeat();
  BestScoredUp(toBeat + 1);
  TakeHighest = CardSuit(ChosenCard) == LedSuit && CardSuit(toBeat) == LedSuit && Beats(ChosenCard, toBeat);
  // Ruffing second before a player who may overruff: above as many trumps as are out.
  if (TrickPosition == 2 && CardSuit(ChosenCard) == Trump && LedSuit != Trump &&
      (OtherCards & trumps & ~Excl1)) {
    const int unseen = CardCount(OtherCards & trumps);
    // The index counts from 0. With two trumps unseen and A K 9 8 held, index 2 is the nine, which
    // replaces a chosen eight if it is a candidate.
    const iCard raised = NthHighestCard(MyCards & trumps, unseen);  // NoCard when k or fewer are held
    if (raised != NoCard && raised > ChosenCard && (Candidates & CardBit(raised))) ChosenCard = raised;
  }
}

void tOruPlayBlind::BestScoredWithinDown(int start) {
  BestScoredDown(start);
  // Scores are sums over layouts, so the margin grows with their number: 20 layouts allow a gap of
  // 100. The scan wraps round all 32 cards, starting with the trumps, and takes the first one
  // within the margin.
  const int floor = CardScores[ChosenCard] - LeadTieMargin * SampleCount;
  for (int k = 0; k < 32; ++k)
    if (const iCard card = iCard((start - k + 32) % 32);
        (Candidates & CardBit(card)) && CardScores[card] >= floor) {
      ChosenCard = card;
      return;
    }
}

// Questions a side-suit lead while trumps are still out. It returns true after removing that card
// from the candidates, and the caller then chooses again. Each pass removes one card and a single
// candidate is left alone, so the loop ends with a card to play.
bool tOruPlayBlind::ReconsiderSideLead() {
  const tCardSet trumps = TrumpCards();
  const iCard choice = ChosenCard;
  if (CardSuit(choice) == Trump || CardCount(MyCards & trumps) < 2 || CardCount(OtherCards & trumps) < 2 ||
      CardCount(Candidates) < 2)
    return false;
  if (CardCount(PlayHand & trumps) > 2 && LowestCard(MyCards & trumps) < HighestCard(OtherCards & trumps))
    return false;
  const tCardSet others = Candidates & ~SuitMask[CardSuit(choice)];
  // One layout in which the side card beats every candidate of the other suits is enough to keep
  // it.
  for (int s = 0; s < SampleCount; ++s) {
    bool supports = true;
    for (tCardSet rest = others; rest && supports; rest &= rest - 1)
      supports = SampleTable[s][LowestCard(rest)] < SampleTable[s][choice];
    if (supports) return false;
  }
  Candidates &= ~CardBit(choice);
  return true;
}

// The share of y's score given up by playing x: 17 against 20 is a loss of 0.15. It is 0 when y
// scored nothing, so without sampling any card can replace any other.
double tOruPlayBlind::Loss(iCard x, iCard y) const {
  if (CardScores[y] <= 0) return 0;
  return 1.0 - double(CardScores[x]) / double(CardScores[y]);
}

// Also true when there are no rows, so callers must not read it as evidence without sampling.
bool tOruPlayBlind::AlwaysBest(iCard card) const {
  for (int s = 0; s < SampleCount; ++s) {
    const std::array<std::int8_t, 32>& row = SampleTable[s];
    if (row[card] < *std::max_element(row.begin(), row.end())) return false;
  }
  return true;
}

void tOruPlayBlind::KeepDefeatingCards() {
  // Applies only when one more trick defeats the contract. Against a contract of six that is after
  // the defenders' fourth trick, 10 - 6.
  if (TricksTaken[1] + TricksTaken[2] != 10 - TricksNeeded) return;
  const tCardSet trumps = TrumpCards();
  const tCardSet declarerExcl = DeclarerExcl(), partnerExcl = PartnerExcl();
  tCardSet kept = 0;
  if (TrickPosition == 1) {
    // On lead this looks for side cards that nothing the declarer may hold can beat. In a trump
    // contract the partner must also be out of trumps, or four must be accounted for between the
    // two defenders, and the player must have no trump trick to wait for.
    const bool partnerTrumpsOut = Within(OtherCards & trumps, partnerExcl) ||
                                  CardCount((PlayedBy[PartnerSeat] | PlayHand) & trumps) >= 4;
    if (Trump == NoTrump ||
        (partnerTrumpsOut && CardCount(OtherCards & trumps) >= CardCount(MyCards & trumps) &&
         SuitTricks(MyCards, Trump) == 0))
      for (tCardSet rest = Candidates & ~trumps; rest; rest &= rest - 1) {
        const iCard card = LowestCard(rest);
        if (CardScores[card] > 0 && !(OtherCards & ~declarerExcl & Above(card))) kept |= CardBit(card);
      }
  } else {
    // When not following suit, the discards kept are those from suits without a trick to lose, or
    // that still leave one.
    const tCardSet led = LedSuit == NoLedSuit ? 0 : SuitMask[LedSuit];
    for (tCardSet rest = Candidates & ~led & ~trumps; rest; rest &= rest - 1) {
      const iCard card = LowestCard(rest);
      const int suit = CardSuit(card);
      if (CardScores[card] > 0 &&
          (SuitTricks(MyCards, suit) == 0 || SuitTricks(MyCards & ~CardBit(card), suit) > 0))
        kept |= CardBit(card);
    }
  }
  bool anyAlwaysBest = false;
  for (tCardSet rest = Candidates; rest && !anyAlwaysBest; rest &= rest - 1)
    anyAlwaysBest = AlwaysBest(LowestCard(rest));
  // A selection is refused if it is empty, or if some candidate was best in every layout but none
  // of those is in it.
  auto fails = [&](tCardSet set) {
    if (!set) return true;
    if (!anyAlwaysBest) return false;
    for (tCardSet rest = set; rest; rest &= rest - 1)
      if (AlwaysBest(LowestCard(rest))) return false;
    return true;
  };
  if (fails(kept)) {
    // The cards that never let the contract make where another card would have beaten it.
    kept = 0;
    // The stored values are negated declarer tricks. A card stays if, in each layout where it lets
    // the contract make, every other candidate does too. If this selection is refused as well,
    // Candidates is left unchanged and so never becomes empty.
    const int needed = TricksNeeded - TricksTaken[0];
    for (tCardSet rest = Candidates; rest; rest &= rest - 1) {
      const iCard card = LowestCard(rest);
      if (CardScores[card] <= 0) continue;
      bool sound = true;
      for (int s = 0; s < SampleCount && sound; ++s) {
        if (-SampleTable[s][card] < needed) continue;
        for (tCardSet other = Candidates; other && sound; other &= other - 1)
          sound = -SampleTable[s][LowestCard(other)] >= needed;
      }
      if (sound) kept |= CardBit(card);
    }
    if (fails(kept)) return;
  }
  Candidates = kept;
}

// A defender's lead

bool tOruPlayBlind::PasserSuitLeadOk() const {
  // The passer's suit may be led when the declarer plays next and a higher card is out, when only
  // one higher card is out, or when one seat can hold none of the suit or none of the unseen
  // trumps.
  if (PasserSuit == NoSuit) return true;
  const tCardSet unseen = OtherCards & SuitMask[PasserSuit], unseenTrumps = OtherCards & TrumpCards();
  const iCard own = HighestInSuit(MyCards, PasserSuit), top = HighestCard(unseen);
  const bool below = top != NoCard && (own == NoCard || own < top);
  if (DeclarerSeat == 1 && below) return true;
  if (below && CardCount(unseen) == 1) return true;
  if (Within(unseen, Excl1) || Within(unseen, Excl2)) return true;
  return Within(unseenTrumps, Excl1) || Within(unseenTrumps, Excl2);
}

bool tOruPlayBlind::TrumpLeadOk() const {
  // Leading trumps is accepted at once when the declarer plays next. Otherwise, with the partner
  // next, it needs a reason: one seat out of trumps, a round already played by both defenders,
  // strong or long trumps at the start, a lone high one now, or at least as many as are unseen.
  if (Trump == NoTrump || DeclarerSeat == 1) return true;
  const tCardSet trumps = TrumpCards(), unseen = OtherCards & trumps;
  if (Within(unseen, Excl1) || Within(unseen, Excl2)) return true;
  if ((PlayedBy[0] & trumps) && (PlayedBy[1] & trumps)) return true;
  const std::uint8_t held = SuitByte(PlayHand, Trump);
  constexpr std::uint8_t kingQueen = 0x60, aceKing = 0xC0;
  if (CardCount(PlayHand & trumps) >= 3 || (held & kingQueen) == kingQueen || (held & aceKing) == aceKing)
    return true;
  const tCardSet mine = MyCards & trumps;
  if (CardCount(mine) == 1 && CardRank(HighestCard(mine)) >= Queen) return true;
  return CardCount(mine) >= CardCount(unseen);
}

// Goes through the first-lead rules in order of preference and returns NoSuit when none applies;
// DefenderLead then samples instead. The passer's suit is held back from the first question and
// gets its own conditions.
int tOruPlayBlind::ChooseOpeningSuit() {
  const tDefenderSeat seat = static_cast<tDefenderSeat>(DeclarerSeat);
  const tCardSet passerCards = PasserSuit == NoSuit ? 0 : SuitMask[PasserSuit];
  if (const int suit = ChooseLeadSuit(MyCards & ~passerCards, WidowCards, seat); suit != NoSuit) return suit;
  if (PasserSuit != NoSuit) {
    const bool ace = HoldsCard(MyCards, PasserSuit, Ace);
    const int held = SuitLength(MyCards, PasserSuit);
    // With the declarer next, the passer's suit is led without the ace, or with all eight cards;
    // with the declarer last, only with seven cards and no ace.
    if (((DeclarerSeat == 1 && (!ace || held == 8)) || (!ace && held == 7)) &&
        ChooseLeadSuit(MyCards, WidowCards, seat) != NoSuit)
      return PasserSuit;
  }
  int best = NoSuit, fallback = NoSuit;
  for (int suit = 0; suit < 4; ++suit) {
    if (suit == Trump || suit == PasserSuit || !HoldsCard(MyCards, suit, Ace)) continue;
    // Ace suits compete by length in two groups. Those whose king was in the widow, and so went to
    // the declarer, are used only if no other exists and they have at least four cards.
    int& slot = HoldsCard(WidowCards, suit, King) ? fallback : best;
    if (slot == NoSuit || SuitLength(MyCards, suit) > SuitLength(MyCards, slot)) slot = suit;
  }
  if (best != NoSuit) return best;
  if (fallback != NoSuit && SuitLength(MyCards, fallback) >= 4) return fallback;
  if (IsPasser) {
    constexpr int diamonds = 2, hearts = 3;
    const int red = Trump == diamonds ? hearts : diamonds;
    const bool aceQueenInWidow = HoldsCard(WidowCards, red, Ace) && HoldsCard(WidowCards, red, Queen);
    if (red != PasserSuit && (MyCards & SuitMask[red]) && !HoldsCard(MyCards, red, Ace) &&
        (DeclarerSeat != 2 || !aceQueenInWidow))
      return red;
  }
  return NoSuit;
}

// Ranks are counted among live cards only, leaving out played ones and those denied to both seats.
// With the ace and king gone the queen has live rank 7 and is led as a winner. Otherwise the
// higher of two touching cards is led, then the top of a short holding in some cases, else the
// lowest.
iCard tOruPlayBlind::ChooseLeadCard(int suit) const {
  const tCardSet live = (OtherCards | MyCards) & ~(Excl1 & Excl2) & SuitMask[suit];
  auto liveRank = [&](iCard card) { return 7 - CardCount(live & Above(card)); };
  const tCardSet mine = MyCards & SuitMask[suit];
  const iCard top = HighestCard(mine);
  if (top == NoCard || liveRank(top) == 7) return top;
  const int count = CardCount(mine);
  for (int i = 0; i + 1 < count; ++i) {
    const iCard higher = NthHighestCard(mine, i), lower = NthHighestCard(mine, i + 1);
    if (liveRank(higher) - liveRank(lower) <= 1) return higher;
  }
  if (count == 1) return top;
  if (count == 2 && DeclarerSeat != 1 && SuitLength(OtherCards, suit) > 3) return top;
  return LowestCard(mine);
}

// Moves to another suit if that costs little. With a score of 40 for the first choice, a 33 is
// accepted (loss 0.175) and a 32 is not (0.2). After the first trick, a first choice that was best
// in every layout is given up only for an equal score. If nothing fits, the first choice stands.
void tOruPlayBlind::ReplaceAvoidedSuit() {
  const iCard first = ChosenCard;
  const double threshold = AlwaysBest(first) && CardsLeft < 10 ? 0.0 : 0.185;
  while (AvoidedSuits >> CardSuit(ChosenCard) & 1) {
    Candidates &= ~SuitMask[CardSuit(ChosenCard)];
    if (!Candidates) break;
    BestScoredUp(0);
    if (Loss(ChosenCard, first) > threshold) break;
    if (!(AvoidedSuits >> CardSuit(ChosenCard) & 1)) return;
  }
  ChosenCard = first;
}

// A first lead may come from the rules without sampling. Otherwise the scores pick the card, the
// suit to return is preferred within a loss of 0.15, and avoided suits are replaced.
// ChooseLeadCard then selects from the suit.
void tOruPlayBlind::DefenderLead() {
  KeepChoice = true;
  int suit = CardsLeft == 10 ? ChooseOpeningSuit() : NoSuit;
  if (suit == NoSuit) {
    SampleAndSearch();
    KeepDefeatingCards();
    BestScoredUp(0);
    const iCard first = ChosenCard;
    const tCardSet candidates = Candidates;
    if (ReturnSuit != NoSuit && (Candidates & SuitMask[ReturnSuit])) {
      Candidates &= SuitMask[ReturnSuit];
      BestScoredDown(31);
      if (Loss(ChosenCard, first) < 0.15) return;
      ChosenCard = first;
      Candidates = candidates;
    }
    AvoidedSuits = WatchedSuit == NoSuit ? 0 : std::uint8_t(1 << WatchedSuit);
    const bool passerAvoided = !PasserSuitLeadOk();
    if (passerAvoided) AvoidedSuits |= std::uint8_t(1 << PasserSuit);
    if (Trump != NoTrump && (!TrumpLeadOk() || (passerAvoided && DeclarerSeat == 2)))
      AvoidedSuits |= std::uint8_t(1 << Trump);
    ReplaceAvoidedSuit();
    suit = CardSuit(ChosenCard);
    // Cards scoring more than a tenth below the choice are taken out of the working hand, so that
    // ChooseLeadCard cannot return to one of them by its sequence rules.
    for (tCardSet rest = MyCards & SuitMask[suit]; rest; rest &= rest - 1)
      if (Loss(LowestCard(rest), ChosenCard) > 0.1) MyCards &= ~CardBit(LowestCard(rest));
  }
  ChosenCard = ChooseLeadCard(suit);
}

// A defender following or discarding

bool tOruPlayBlind::PasserSuitDiscardOk() const {
  // Decides whether the passer's suit can spare its lowest card. It can when the declarer can hold
  // none of the suit, when no trick is lost and the rest is not left exposed, or when the suit
  // still brings half of the remaining tricks: with seven cards left, three.
  if (PasserSuit == NoSuit || !(MyCards & SuitMask[PasserSuit])) return true;
  const tCardSet suitCards = SuitMask[PasserSuit];
  if (Within(OtherCards & suitCards, DeclarerExcl())) return true;
  const tCardSet without = MyCards & ~CardBit(LowestInSuit(MyCards, PasserSuit));
  const int tricksWithout = SuitTricks(without, PasserSuit);
  if (SuitTricks(MyCards, PasserSuit) == tricksWithout) {
    const tCardSet placeable = Placeable & suitCards;
    const bool exposed = SuitLength(MyCards, PasserSuit) == 2 && CardCount(placeable) > 2 &&
                         HighestCard(placeable) > HighestInSuit(MyCards, PasserSuit);
    if (!exposed) return true;
  }
  return 2 * tricksWithout >= CardsLeft - 1;
}

bool tOruPlayBlind::SignalSuitDiscardOk(int suit) const {
  const tCardSet unseen = OtherCards & SuitMask[suit];
  if (Within(unseen, DeclarerExcl())) return true;
  const int held = SuitLength(MyCards, suit);
  // A lone card may go only if a higher one is still out. From two cards the lower may go only if
  // the other is the highest left, since a king bared under the ace would fall to it.
  if (held == 1) return HighestInSuit(MyCards, suit) < HighestCard(unseen);
  if (held == 2) return HighestCard(unseen) < HighestInSuit(MyCards, suit);
  return true;
}

// Takes the best score, with the scan's starting point settling ties by position: high in front of
// a declarer who plays last, just above the card to beat in most other cases. Only a true discard,
// neither following nor ruffing, reaches the suit-keeping rules below.
void tOruPlayBlind::DefenderFollow() {
  SampleAndSearch();
  KeepDefeatingCards();
  if (TrickPosition == 2) {
    if (DeclarerSeat == 1) {
      BestScoredDown(31);
      if (Beats(FirstCard, ChosenCard) || CardSuit(ChosenCard) != LedSuit) BestScoredUp(0);
    } else {
      BestScoredUp(FirstCard + 1);
    }
  } else if (Beats(FirstCard, SecondCard)) {
    BestScoredUp(FirstCard + 1);
  } else {
    BestScoredUp(TwoWhisters ? SecondCard + 1 : 0);
  }
  TakeLowest = Beats(ChosenCard, FirstCard);
  if (CardSuit(ChosenCard) == LedSuit || CardSuit(ChosenCard) == Trump) return;

  AvoidedSuits = 0;
  // The watched suit is kept while the player holds no more of it than the unseen cards that can
  // still be placed.
  if (WatchedSuit != NoSuit && SuitLength(MyCards, WatchedSuit) <= SuitLength(Placeable, WatchedSuit))
    AvoidedSuits |= std::uint8_t(1 << WatchedSuit);
  if (!PasserSuitDiscardOk()) AvoidedSuits |= std::uint8_t(1 << PasserSuit);
  // If the first discard was the signal, that suit is guarded from now on. If no discard has been
  // made yet, the signal card itself is played when it costs at most 0.15 and its suit is not
  // avoided.
  if (FirstOwnDiscard != NoCard) {
    if (FirstOwnDiscard == FirstSignalCard && !SignalSuitDiscardOk(CardSuit(FirstSignalCard)))
      AvoidedSuits |= std::uint8_t(1 << CardSuit(FirstSignalCard));
  } else if (const iCard signal = OwnSignalCard(); signal != NoCard && (Candidates & CardBit(signal)) &&
                                                   !(AvoidedSuits >> CardSuit(signal) & 1) &&
                                                   Loss(signal, ChosenCard) <= 0.15) {
    ChosenCard = signal;
    KeepChoice = true;
    return;
  }
  ReplaceAvoidedSuit();
}

// The entry

iCard tOruPlayBlind::DeclarerAmongEquals(tPackedTrick currentTrick, tCardSet tied) {
  // Runs only the declarer's tie rules: the scores are zeroed, so the tied cards stay level and
  // the scan order decides. NoCard means that none of the given cards is in hand.
  ReadPosition(currentTrick);
  Blockers = OtherCards | BitOf(CardToBeat());
  Candidates = tied & MyCards;
  if (!Candidates) return NoCard;
  CardScores = {};
  SampleCount = 0;
  ChooseDeclarerCard(false);
  const iCard card = PickEquivalent();
  // The run of the card chosen may reach beyond the tied cards.
  return Candidates & CardBit(card) ? card : ChosenCard;
}

iCard tOruPlayBlind::DefenderAmongEquals(tPackedTrick currentTrick, tCardSet tied) {
  ReadPosition(currentTrick);
  Blockers = OtherCards | BitOf(CardToBeat());
  Candidates = tied & MyCards;
  if (!Candidates) return NoCard;
  const tCardSet equals = Candidates;
  CardScores = {};
  SampleCount = 0;
  // Makes SampleAndSearch return at once, so the defender's rules run on level scores. It must be
  // cleared again, or a later PlayBlind on this object would choose without sampling.
  Unsampled = true;
  if (TrickPosition == 1)
    DefenderLead();
  else
    DefenderFollow();
  Unsampled = false;
  const iCard card = PickEquivalent();
  if (equals & CardBit(card)) return card;
  // The lead rules can pick a card outside the tied ones. That is answered with NoCard, so the
  // caller must handle having no choice.
  return equals & BitOf(ChosenCard) ? ChosenCard : NoCard;
}

// Two holdings of a declarer playing second are settled by rule, a position that needs no choice
// skips the search, and the rest goes to the routine for the role and position.
iCard tOruPlayBlind::PlayBlind(tPackedTrick currentTrick) {
  ReadPosition(currentTrick);
  const bool second = TrickPosition == 2;
  if (IsDeclarer() && second) {
    const int led = LedSuit;
    const tCardSet queenAce = CardBit(MakeCard(led, Queen)) | CardBit(MakeCard(led, Ace));
    // King-Jack under both Queen and Ace unplaced: the Jack, mostly.
    if (HoldsCard(MyCards, led, Jack) && HoldsCard(MyCards, led, King) && Within(queenAce, OtherCards) &&
        !(queenAce & (Excl1 | Excl2)))
      return RandomReal() < 0.8 ? MakeCard(led, Jack) : MakeCard(led, King);
    // Ace third without the honours below it, the next player possibly ruffing: the Ace now.
    const tCardSet kingQueen = CardBit(MakeCard(led, King)) | CardBit(MakeCard(led, Queen));
    // The suit had three cards at the start and still has, so none has been played from this hand.
    // The next player may hold a trump, so an ace kept back could be ruffed later.
    if (Trump != NoTrump && led != Trump && SuitLength(MyCards, led) == 3 && SuitLength(PlayHand, led) == 3 &&
        HoldsCard(MyCards, led, Ace) && !(MyCards & kingQueen) && (OtherCards & TrumpCards() & ~Excl1))
      return MakeCard(led, Ace);
  }
  // Set before the candidates are considered: equal cards are separated by an unseen card or by
  // the card to beat lying between them.
  Blockers = OtherCards | BitOf(CardToBeat());
  if (!NeedsChoice()) {
    const bool onLead = TrickPosition == 1;
    if (!IsDeclarer()) {
      TakeLowest = !onLead;
      TakeHighest = onLead;
    } else {
      TakeHighest = (TrickPosition == 2 && Beats(ChosenCard, FirstCard)) ||
                    (TrickPosition == 3 && Beats(ChosenCard, FirstCard) && Beats(ChosenCard, SecondCard));
    }
  } else if (IsDeclarer()) {
    SampleAndSearch();
  } else if (TrickPosition == 1) {
    DefenderLead();
  } else {
    DefenderFollow();
  }
  return PickEquivalent();
}
