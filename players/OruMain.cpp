/*
 * Makes each decision of a computer player through a deal: bids, discard, contract, whist, card
 * and claims. The auction, discard and contract share one bidding fragment and the whist answers
 * another, both built on first use and dropped when their stage starts again, so later questions
 * see what earlier ones left there. A card comes from a distributor built afresh for each turn,
 * whose fragment also fills the claim set that the claim test reads. Claims are judged by suit
 * comparisons while the hands are closed and by an open-handed search otherwise. The free
 * functions at the end are those comparisons and work on card sets alone.
 */
#include "players/OruMain.h"

#include <algorithm>

#include "engine/mLook.h"

namespace {

// The guard lets callers pass on the result of a search that found no card; the set then comes
// back unchanged.
tCardSet Without(tCardSet set, iCard card) {
  return card == NoCard ? set : set & ~CardBit(card);
}

}  // namespace

const tClassInfo tOruPlayer::ClassInfoOf{"tOruPlayer", &tOruRootPlayer::ClassInfoOf};
const tClassInfo tOru1::ClassInfoOf{"tOru1", &tOruPlayer::ClassInfoOf};
const tClassInfo tOru2::ClassInfoOf{"tOru2", &tOruPlayer::ClassInfoOf};
const tClassInfo tOru3::ClassInfoOf{"tOru3", &tOruPlayer::ClassInfoOf};

tOruPlayer::tOruPlayer(tCardDesk& desk) : tOruRootPlayer(desk) {}

tOruPlayer::~tOruPlayer() = default;

// Without this reset the next auction would start from the fragment of the previous one, since
// Bidding() builds one only when none exists.
void tOruPlayer::BiddingStarted() {
  BidFragment.reset();
}

void tOruPlayer::WhistingStarted() {
  WhistFragment.reset();
}

tOruBid& tOruPlayer::Bidding() {
  if (!BidFragment) BidFragment = std::make_unique<tOruBid>(*this);
  return *BidFragment;
}

tOruWhist& tOruPlayer::Whisting() {
  if (!WhistFragment) WhistFragment = std::make_unique<tOruWhist>(*this);
  return *WhistFragment;
}

// The auction, the discard and the contract

tBidCode tOruPlayer::Bid() {
  // The same fragment serves every bid of the auction, so the fields that depend on the table are
  // refilled before each choice.
  tOruBid& bid = Bidding();
  tReferee& referee = *Desk.Referee;
  const tBidCode last = LastBid();
  bid.CurrentContract = Desk.Contract();
  bid.LowestBid = referee.LowestAllowedBid();
  bid.MisereAllowed = referee.IsBidAllowed(bcMisere);
  bid.MisereNoWidowAllowed = referee.IsBidAllowed(bcMisereBlind);
  bid.OwnMisere = last == bcMisere;
  if (bid.LowestBid == 0 || last == bcMisereBlind) return Decided(dkBid, bcPass);
  bid.ChooseBid();
  if (Trace) WeighBidChoice(*Trace, bid);
  // A first bid, and a blind misère at any time, stand as chosen; a later one goes through
  // RepeatedBid.
  const tBidCode answer = last == 0 || bid.Answer == bcMisereBlind ? bid.Answer : RepeatedBid(bid, referee);
  // The decision reads a misère as a nine, which the rules of jump bids may not allow here.
  return Decided(dkBid, answer == bcPass || referee.IsBidAllowed(answer) ? answer : bcPass);
}

// Tries the spade bids upward and takes the lowest one allowed within Limit. With codes of level *
// 16 + 1, a Limit of 40 admits 17 and 33 but not 49, so if 17 is no longer allowed the answer is
// 33. When none fits, the fragment's own answer survives only with the contract still below Target
// or a suit longer than four.
tBidCode RepeatedBid(const tOruBid& bid, tReferee& referee) {
  for (tBidCode code : {SpadeBid(6), SpadeBid(7), SpadeBid(8), SpadeBid(9), SpadeBid(10)})
    if (code <= bid.Limit && referee.IsBidAllowed(code)) return code;
  return bid.CurrentContract < bid.Target || bid.LongestSuit > 4 ? bid.Answer : bcPass;
}

tCardSet tOruPlayer::Discard() {
  tOruBid& bid = Bidding();
  // Seeded by the hand and left so: the same hand always discards the same.
  Desk.PlayRandomizer.Seed = CardSet;
  // Cards goes in holding the widow and comes back holding the discard.
  bid.Cards = Desk.Recorder->WidowSet();
  bid.Hand = Place->DealtCards();
  bid.Answer = Desk.Contract();
  bid.Abandon3Allowed = Desk.Abandon3Allowed;
  bid.ChooseDiscardAndContract(true);
  return Decided(dkDiscard, bid.Cards);
}

tBidCode tOruPlayer::Contract() {
  tOruBid& bid = Bidding();
  bid.Cards = Desk.DiscardedCards();
  // The widow and the dealt cards make twelve; less the two discarded, these are the ten the
  // declarer plays with.
  bid.Hand = (Desk.Recorder->WidowSet() | Place->DealtCards()) & ~bid.Cards;
  bid.Answer = Desk.Contract();
  bid.Abandon3Allowed = Desk.Abandon3Allowed;
  bid.ChooseDiscardAndContract(false);
  return Decided(dkContract, bid.Target);
}

// Whisting

tWhistAnswer tOruPlayer::Whist() {
  // Must be read before Whisting(), which creates the fragment and would make this false every
  // time.
  const bool fresh = !WhistFragment;
  tOruWhist& whist = Whisting();
  const tWhistAnswer earlier = WhistAnswer();
  const bool decides = fresh || earlier == 0;
  if (decides) whist.DecideWhist();
  tWhistAnswer answer = whist.SecondAnswer;
  // A first question takes FirstAnswer. A player who already whisted in any form keeps to whist,
  // and other earlier answers lead to SecondAnswer.
  if (earlier == 0)
    answer = whist.FirstAnswer;
  else if (earlier == waWhist || earlier == waOpen || earlier == waBlind)
    answer = waWhist;
  tReferee& referee = *Desk.Referee;
  // Where the rules refuse a pass, half a whist replaces it.
  if (answer == waPass && !referee.IsWhistAllowed(waPass)) answer = waHalf;
  const tWhistAnswer open = OpenAnswers[whist.OpenChoice != 0];
  if (answer == waWhist && referee.IsWhistAllowed(open)) answer = open;
  if (Trace) {
    // Asked again, the player answers by what it decided when first asked, on the line before.
    if (!decides) Trace->Weigh("asked again");
    WeighWhistChoice(*Trace, whist);
  }
  return Decided(dkWhist, answer);
}

// Card play

iCard tOruPlayer::Turn() {
  // CardSet stays the same through the deal: the same position always gives the same card.
  Desk.PlayRandomizer.Seed = CardSet;
  tCardSet claimSet = 0;
  // RunFragment fills claimSet, so it must run before TryClaim; the claim is judged on the
  // position before this card is played.
  const iCard card = GatherPosition().RunFragment(Desk.CurrentTrick(), claimSet);
  TryClaim(claimSet);
  return Decided(dkCard, card);
}

tOruDistributor tOruPlayer::GatherPosition() {
  const bool declarerOpen = Declarer().Place->IsOpenHand();
  // A hand shown opens only itself: the others' hands are read as this player may see them.
  tOruDistributor position(*this, declarerOpen, DefenderSeatOf(SeatFromDeclarerOf(*this)),
                           AllHandsClosed() && !declarerOpen, Desk.Contract(), Desk.Recorder->WidowSet(),
                           VisibleCardsOf(PrevPlayer()), VisibleCardsOf(NextPlayer()), CardSet);
  // The recorder's count is used as a number of completed tricks, here and in TryClaim.
  for (int trick = 0; trick < Desk.Recorder->PlayedCardCount(); ++trick)
    position.AddTrick(Desk.GetTrick(trick));
  return position;
}

bool tOruPlayer::AllHandsClosed() const {
  for (tPlayerNumber number = 1; number <= 3; ++number)
    if (Desk.Player(number).Role() == prOpenHand) return false;
  // A ten-trick contract under CheckedOnly10 counts as not closed even though nobody has the
  // open-hand role.
  return !(BidLevel(Desk.Contract()) == HighestLevel && Desk.CheckedOnly10);
}

// Claims

void tOruPlayer::TryClaim(tCardSet claimSet) {
  // A claim the desk would not take from this player is not worked out.
  if (Desk.PlayMode != pmNormal || Interactive || !Desk.ClaimsAllowed()) return;
  const int played = Desk.Recorder->PlayedCardCount();
  // With nine tricks completed just one card each is left, and no claim is tried.
  if (played > 8) return;
  const int rest = 10 - played;
  const int all = TricksWon() + rest;
  const tPackedTrick trick = Desk.CurrentTrick();
  // The low byte holds a widow card turned for the trick, the next byte the card led. With both
  // empty the player is on lead, which the suit comparisons below rely on.
  const bool tableEmpty = iCard(trick) == NoCard && iCard(trick >> 8) == NoCard;
  const tBidCode contract = Desk.Contract();
  if (contract == bcPass) {
    if (tableEmpty && OwnCardsAllHigher(Hand(), ClaimOpponents(claimSet))) OfferClaim(all);
    return;
  }
  if (SeatFromDeclarerOf(*this) != tSeatFromDeclarer::sdDeclarer) return;
  const bool misere = IsMisere(contract);
  if (misere && tableEmpty) {
    // A misère declarer whose cards all lie above the others' takes every remaining trick, so this
    // is settled without a search.
    if (OwnCardsAllHigher(Hand(), ClaimOpponents(claimSet))) {
      OfferClaim(all);
      return;
    }
    if (played == 0) return;
  }
  if (!misere && AllHandsClosed()) {
    if (tableEmpty && AllSuitsRun(Hand(), ClaimOpponents(claimSet), Desk.Trump())) OfferClaim(all);
    return;
  }
  // With hands to read, the search decides: a misère is claimed when no further trick falls to the
  // declarer, another contract when all the rest do. With 4 tricks won and 6 left, the search must
  // give 6 and the claim is 10.
  const int left = DeclarerTricksLeft(hrClaimOffer);
  if (misere && left == 0)
    OfferClaim(TricksWon());
  else if (!misere && left == rest)
    OfferClaim(all);
}

tCardSet tOruPlayer::ClaimOpponents(tCardSet claimSet) const {
  // Both opponents' cards are merged, so the comparisons treat them as one hand.
  tCardSet others =
      ReadHiddenHand(*this, PrevPlayer(), hrClaimOffer) | ReadHiddenHand(*this, NextPlayer(), hrClaimOffer);
  // An all-pass widow not turned face up may still hold cards against ours, but those the play
  // fragment has seen go.
  if (Desk.Contract() == bcPass && (!Desk.FaceUpWidow || Desk.GetGusarik()))
    others = (others | Desk.Recorder->WidowSet()) & ~claimSet;
  return others;
}

// Evaluates the current trick from its leader's seat with the three hands joined, the cards on the
// desk and the legal cards of the player to move. The result counts tricks still to come, so
// callers add those already won.
int tOruPlayer::DeclarerTricksLeft(tHiddenRead why) {
  tCardSet hands = 0;
  for (tPlayerNumber number = 1; number <= 3; ++number)
    hands |= ReadHiddenHand(*this, Desk.Player(number), why);
  const tPlayer& leader = *Desk.TrickLeader();
  const tLookValue value = Desk.Predictor().GetLook().Evaluate(LookSeat(SeatFromDeclarerOf(leader)),
                                                               Desk.GetPlace(piDeskTop).CardSet,
                                                               Desk.PointPlayer().LegalCards(), hands);
  return LookTricks(value, LookSeat(tSeatFromDeclarer::sdDeclarer));
}

bool tOruPlayer::AcceptClaim(tPlayer& claimer, int tricks) {
  const tBidCode contract = Desk.Contract();
  if (contract == bcPass) return true;
  tPlayer& declarer = Declarer();
  const int reached = declarer.TricksWon() + DeclarerTricksLeft(hrClaimAnswer);
  const bool misere = IsMisere(contract);
  if (!misere && tricks == reached && AllHandsClosed()) {
    tPlayer& leader = *Desk.TrickLeader();
    const iCard led = iCard(Desk.CurrentTrick() >> 8);
    // Only once the player before the declarer has led is there a second hand to check.
    if (SeatFromDeclarerOf(leader) == tSeatFromDeclarer::sdAfterNext && led != NoCard)
      return SecondHandCheck(ReadHiddenHand(*this, declarer, hrClaimAnswer),
                             ReadHiddenHand(*this, declarer.NextPlayer(), hrClaimAnswer),
                             ReadHiddenHand(*this, leader, hrClaimAnswer), led, Desk.Trump());
  }
  // Both totals are the declarer's. His misère claim, or a defender's claim in another contract,
  // may not put him below the searched result; in the other two cases it may not put him above it.
  // With 6 reached, his claim of 6 in a trump contract passes and 7 does not.
  if (misere == (&claimer == &declarer)) return tricks >= reached;
  return tricks <= reached;
}

// Leads from the top for as many rounds as the shorter holding lasts; the card for the last round
// must still beat their highest, as if they had kept it. Ace, king, seven run against queen, jack:
// two rounds, and the king beats the queen. Against queen, jack, eight the third round sets the
// seven against the queen and fails.
bool SuitRuns(tCardSet mine, tCardSet theirs, int suit) {
  const int count = std::min(SuitLength(mine, suit), SuitLength(theirs, suit));
  if (count == 0) return true;
  tCardSet rest = mine & SuitMask[suit];
  for (int led = 1; led < count; ++led) rest &= ~CardBit(HighestCard(rest));
  return HighestCard(rest) > HighestInSuit(theirs, suit);
}

bool AllSuitsRun(tCardSet own, tCardSet opponents, int trump) {
  // With fewer trumps than the opponents together, drawing rounds could leave them one to ruff
  // with.
  if (trump != NoTrump && SuitLength(own, trump) < SuitLength(opponents, trump)) return false;
  for (int suit = 0; suit < 4; ++suit)
    if (!SuitRuns(own, opponents, suit)) return false;
  return true;
}

// A suit missing on either side cannot fail the test, so an empty set on either side gives true.
bool OwnCardsAllHigher(tCardSet own, tCardSet others) {
  for (int suit = 0; suit < 4; ++suit) {
    const iCard lowest = LowestInSuit(own, suit), highest = HighestInSuit(others, suit);
    if (lowest != NoCard && highest != NoCard && lowest < highest) return false;
  }
  return true;
}

bool SecondHandCheck(tCardSet declarer, tCardSet next, tCardSet leader, iCard led, int trump) {
  const int suit = CardSuit(led);
  if (declarer & SuitMask[suit]) {
    const tCardSet rest = Without(declarer, HighestInSuit(declarer, suit));
    if (!SuitRuns(declarer, next, suit) || !SuitRuns(rest, leader, suit)) return false;
    // The cheapest card over the lead is enough if the next hand cannot beat it. Otherwise the
    // declarer is counted as spending his highest, and the rest must run against both defenders
    // together.
    const iCard over = LowestAbove(declarer, suit, led), nextTop = HighestInSuit(next, suit);
    if (over != NoCard && (nextTop == NoCard || over > nextTop)) return true;
    return SuitRuns(rest, leader | next, suit);
  }
  // Void in the led suit: the declarer must ruff, and no overruff may follow.
  if (trump == NoTrump) return true;
  const bool nextVoid = (next & SuitMask[suit]) == 0;
  const iCard nextTrump = HighestInSuit(next, trump), ownTrump = LowestInSuit(declarer, trump);
  if (nextVoid && nextTrump != NoCard && (ownTrump == NoCard || nextTrump > ownTrump)) return false;
  // The overruff was tested against the lowest trump, but the highest is taken away here, so what
  // remains is judged at its weakest.
  declarer = Without(declarer, HighestInSuit(declarer, trump));
  if (nextVoid) next = Without(next, LowestInSuit(next, trump));
  return SuitRuns(declarer, next, trump) && SuitRuns(declarer, leader, trump);
}
