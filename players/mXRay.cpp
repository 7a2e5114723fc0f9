/*
 * Lets the forecasts of the open deal overrule a player's own bid, discard, contract and whist,
 * and picks cards by searching the open position. The four decisions first run the base player's
 * version, and its answer stands when SeesAllCards() is false. Turn makes no such check: it
 * gathers all three hands, searches them, and passes the value of the chosen card to ShowForecast
 * and ClaimForecast. Trick counts inside that value go by look seat, so Reference has to name the
 * player who sits at seat 0.
 */
#include "players/mXRay.h"

#include <string>

#include "engine/mLook.h"
#include "engine/mSystem.h"

const tClassInfo tXRayPlayer::ClassInfoOf{"tXRayPlayer", &tOruPlayer::ClassInfoOf};
const tClassInfo txRay::ClassInfoOf{"txRay", &tXRayPlayer::ClassInfoOf};

// Look seats need a starting player even without a declarer, so a declarer numbered 0 is replaced
// by player 1.
tPlayer& tXRayPlayer::Reference() const {
  tPlayer& declarer = Declarer();
  return declarer.Number != 0 ? declarer : Desk.Player(1);
}

tBidCode tXRayPlayer::Bid() {
  const tBidCode answer = tOruPlayer::Bid();
  if (!SeesAllCards()) return answer;
  tReferee& referee = *Desk.Referee;
  tPredictor& predictor = Desk.Predictor();
  if (referee.IsBidAllowed(bcMisere) && predictor.ContractMakes(bcMisere, Number)) return Foreseen(bcMisere);
  // Tried from the top down, so the highest bid the forecast accepts wins: if 10 fails and both 9
  // and 8 pass, the answer is 9.
  for (tBidCode code : {SpadeBid(10), SpadeBid(9), SpadeBid(8), SpadeBid(7)})
    if (referee.IsBidAllowed(code) && predictor.PredictResult(code, Number)) return Foreseen(code);
  const tBidCode lowest = referee.LowestAllowedBid();
  if (IsWidowGame(lowest) && predictor.PredictResult(lowest, Number)) return Foreseen(lowest);
  // When passing is barred, the lowest allowed bid is named even though no forecast backs it.
  return Foreseen(referee.IsBidAllowed(bcPass) ? bcPass : lowest);
}

// Discard and Contract both ask here, so the cards are put away with the same choice of contract
// in view that is named afterwards.
tBidCode tXRayPlayer::ContractInView() {
  return IsMisere(Desk.Contract()) ? bcMisere : Desk.Predictor().BestContract(Number, false);
}

tCardSet tXRayPlayer::Discard() {
  const tCardSet answer = tOruPlayer::Discard();
  if (!SeesAllCards()) return answer;
  const tBidCode contract = ContractInView();
  return Foreseen(Desk.Referee->ContractAllowed(contract) ? Desk.Predictor().BestDiscard(contract, Number)
                                                          : answer);
}

tBidCode tXRayPlayer::Contract() {
  const tBidCode answer = tOruPlayer::Contract();
  if (!SeesAllCards()) return answer;
  const tBidCode contract = ContractInView();
  return Foreseen(Desk.Referee->ContractAllowed(contract) ? contract : answer);
}

tWhistAnswer tXRayPlayer::Whist() {
  const tWhistAnswer answer = tOruPlayer::Whist();
  if (!SeesAllCards()) return answer;
  const tBidCode contract = Desk.Contract();
  const tPackedResult result = Desk.Predictor().PredictTricks(contract, Declarer().Number, false);
  const int tricks = LookTricks(result, 0);
  const int level = BidLevel(contract);
  // The bound is the most declarer tricks at which whisting still looks right. At level 1, a
  // forecast of 7 turns a whist into a pass, while 6 can turn a pass into a whist.
  const int bound = level == 1 ? 6 : level == 2 ? 8 : 9;
  tReferee& referee = *Desk.Referee;
  if ((answer == waWhist || answer == waOpen || answer == waBlind) && referee.IsWhistAllowed(waPass)) {
    if (result && tricks > bound) return Foreseen(waPass);
  } else if ((answer == waHalf || answer == waPass) && referee.IsWhistAllowed(waWhist)) {
    // A pass or half is raised only if the partner's last answer was also one of these. A zero
    // result counts as within the bound here, yet never cancels a whist above.
    const tBidCode partner = Partner().LastBid();
    if ((partner == waHalf || partner == waPass) && (!result || tricks <= bound)) return Foreseen(waWhist);
  }
  return answer;
}

iCard tXRayPlayer::Turn() {
  const tCardSet legal = LegalCards();
  // The last card is forced, so it is played without a search, a forecast or a claim.
  if (Place->CardCount() == 1) return Decided(dkCard, HighestCard(legal));
  tLookOver& look = Desk.Predictor().GetLook();
  tCardSet hands = 0;
  for (tPlayerNumber number = 1; number <= 3; ++number) {
    const tPlayer& owner = Desk.Player(number);
    hands |= owner.Place->IsOpenHand() ? owner.Hand() : ReadHiddenHand(*this, owner, hrAllSeeing);
  }
  // The Gusarik dummy's cards are out of an all-pass.
  hands &= look.CardsInPlay();
  const int leader = LookSeat(SeatFromDeclarerOf(*Desk.TrickLeader()));
  const tCardSet table = Desk.GetPlace(piDeskTop).CardSet;
  // Every legal card valued on its own: a defender's search of a misère stops at the first card that
  // forces six tricks on the declarer, where another may force more.
  look.BestCards(leader, table, hands);
  iCard card = look.BestCard();
  if (card == NoCard) card = Desk.PlayRandomizer.RandomCardOf(legal);
  // Searched again with only the chosen card allowed, so that the forecast and the claim describe
  // the play that follows this very card.
  const tLookValue value = look.Evaluate(leader, table, CardBit(card), hands);
  if (Trace) WeighOpenSearch(*Trace, LookTricks(value, LookSeat(SeatFromDeclarerOf(*this))));
  ShowForecast(value);
  ClaimForecast(value);
  return Decided(dkCard, card);
}

void tXRayPlayer::ShowForecast(tLookValue value) {
  const tPlayer& reference = Reference();
  // The order must match look seats 0, 1 and 2. The value counts only tricks still to come, so 3
  // won and 4 forecast are shown as 7.
  const tPlayer* seats[3] = {&reference, &reference.NextPlayer(), &reference.PrevPlayer()};
  std::string text = TranslateText("Forecast:   ");
  for (int seat = 0; seat < 3; ++seat)
    text += (seat ? ",   " : "") + seats[seat]->GetIdent() + ": " +
            std::to_string(seats[seat]->TricksWon() + LookTricks(value, seat));
  // The screen belongs to the main thread.
  if (OnControllerThread() && Desk.PlayMode != pmNoDisplay)
    Desk.PostToDesk([text](tCardDesk& desk) { desk.ShowRefereeMessage(text); });
  else
    Desk.ShowRefereeMessage(text);
}

void tXRayPlayer::ClaimForecast(tLookValue value) {
  const tBidCode contract = Desk.Contract();
  if (contract == bcPass) {
    // In an all-pass any player may claim, but not with two cards or fewer left.
    if (Place->CardCount() > 2)
      OfferClaim(TricksWon() + LookTricks(value, LookSeat(SeatFromDeclarerOf(*this))));
    return;
  }
  if (&Declarer() != this) return;
  const int total = TricksWon() + LookTricks(value, LookSeat(tSeatFromDeclarer::sdDeclarer));
  // A misère is claimed only at zero tricks in all. If a contract needs 8, then 5 won and 3
  // forecast are enough, and 7 in all are not.
  if (IsMisere(contract) ? total == 0 : total >= TricksNeeded(contract)) OfferClaim(total);
}
