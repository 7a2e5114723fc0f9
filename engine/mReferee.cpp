#include "engine/mReferee.h"

#include <algorithm>

#include "engine/mSystem.h"

namespace {

// The suit and no-trump bids, with and without the widow: the codes a player who may not jump
// is held to the next step on.
bool IsLevelBid(tBidCode code) {
  int level = code >> 4, denomination = code & 15;
  if (level < 1 || level > 5) return false;
  return (denomination >= 1 && denomination <= 5) || (level >= 4 && denomination >= 9 && denomination <= 13);
}

bool IsWithoutWidowBid(tBidCode code) {
  return (code >= 73 && code <= 77) || (code >= 89 && code <= 93);
}

bool IsSixOrSeven(tBidCode code) {
  return (code >= 17 && code <= 21) || (code >= 33 && code <= 37);
}

bool IsMisere(tBidCode code) {
  return code == bcMisere || code == bcMisereBlind;
}

// A whister's latest answer as a state: 0 none yet, 1 pass, 2 half whist, 3 whist; -1 for an answer
// after which nothing more is asked (open or closed play chosen).
int WhistState(tWhistAnswer answer) {
  switch (answer) {
    case waNo:
      return 0;
    case waPass:
      return 1;
    case waHalf:
      return 2;
    case waWhist:
      return 3;
    default:
      return -1;
  }
}

// The answers allowed next, for six- and seven-trick games and for the others. The row is 0 while
// the first whister has not answered, else 4 * first state - 3 + second state; a 0 ends a list.
struct tWhistRow {
  tWhistAnswer SixOrSeven[3], Higher[3];
};
constexpr tWhistRow WhistRows[13] = {
    {{waWhist, waPass}, {waWhist, waPass}},          // 0: the first whister answers
    {{waHalf, waWhist}, {waWhist, waPass}},          // 1: pass, none yet
    {{}, {}},                                        // 2: pass, pass
    {{waWhist, waPass}, {}},                         // 3: pass, half whist
    {{waOpen, waBlind}, {waOpen, waBlind}},          // 4: pass, whist
    {{}, {}},                                        // 5: half whist, none yet
    {{}, {}},                                        // 6: half whist, pass
    {{}, {}},                                        // 7: half whist, half whist
    {{waOpen, waBlind}, {waOpen, waBlind}},          // 8: half whist, whist
    {{waWhist, waPass}, {waWhist, waPass}},          // 9: whist, none yet
    {{waHalf, waOpen, waBlind}, {waOpen, waBlind}},  // 10: whist, pass
    {{waOpen, waBlind}, {}},                         // 11: whist, half whist
    {{}, {}},                                        // 12: whist, whist
};
constexpr int PassHalfRow = 3;    // first whister passed, second answered half whist
constexpr int WhistPassRow = 10;  // first whister whisted, second passed

bool RegisterStandardReferee() {
  DeskClasses().StandardReferee = [](tCardDesk& desk) -> std::unique_ptr<::tReferee> {
    return std::make_unique<mReferee::tReferee>(desk);
  };
  return true;
}
const bool Registered = RegisterStandardReferee();

}  // namespace

namespace mReferee {

const tClassInfo tReferee::ClassInfoOf{"tReferee", &::tReferee::ClassInfoOf};

bool tReferee::ValidateStage(tDeskStage stage) {
  Message.clear();
  if (stage >= dsAuction && stage <= dsPlay) {
    bool dealt = true;
    for (int n = 1; n <= 3; ++n)
      if (Desk.Player(n).Place->CardCount() != 10) dealt = false;
    if (!dealt && Desk.Declarer().LastBid() != bcWithout3)
      Message = FormatMessageText({"Invalid Distribution. Can't bid"});
  }
  return Message.empty();
}

void tReferee::EnterStage() {
  switch (Desk.Stage) {
    case dsDeal:
      Desk.SetSelectedCards(0);
      Desk.SetSettled(false);
      Desk.SetFirstHand(Desk.PendingFirstHand);
      Desk.SetRaspasCount(Desk.PendingRaspasCount);
      break;
    case dsAuction:
      Desk.SetFirstHand(Desk.PendingFirstHand);
      Desk.SetRaspasCount(Desk.PendingRaspasCount);
      Desk.SetPoint(Desk.Player(1).Place->Index);
      break;
    case dsDiscard: {
      tPlayer& declarer = Desk.Declarer();
      tCardSet widow = Desk.Recorder->WidowSet();
      if (Desk.Contract() & bcNoWidow) {
        Desk.GetPlace(piTricks).TakeCards(widow);
        Desk.SetStage(dsContract);
        break;
      }
      tCardSet discard = Desk.DiscardedCards();
      Desk.BeginUpdate();
      if (!discard) {
        declarer.TakeCards(widow);
        Desk.GetPlace(piDeskTop).TakeCards(widow);
      } else {
        // Back from the contract with "Вернуть": the whole twelve go back into the hand.
        declarer.Place->TakeCards(widow | discard);
      }
      Desk.EndUpdate();
      Desk.SetPoint(declarer.Place->Index);
      break;
    }
    case dsContract:
      Desk.SetPoint(Desk.DeclarerPlace());
      break;
    case dsWhisting:
      Desk.SetPoint(Desk.NextPlace(Desk.DeclarerPlace()));
      break;
    case dsPlay: {
      Desk.SetPoint(Desk.TrickLeader()->Place->Index);
      tPlace& holder = *Desk.Player(0).Place;
      holder.TakeCards(Desk.GetPlace(piDeskTop).CardSet);
      // The turned widow card sets the suit of the first all-pass trick.
      if (Desk.FaceUpWidow && Desk.Contract() == bcPass && holder.CardSet)
        Desk.PickCard(holder.CardSet).MoveTo(piDeskTop);
      break;
    }
    case dsEndOfDeal:
      EndOfDeal();
      break;
    case dsEndOfGame:
      Desk.GetPlace(piTricks).TakeCards(AllCards);
      break;
  }
}

tPlayer& tReferee::ElderHand() const {
  return Desk.Player(1).LastBid() != bcPass ? Desk.Player(1) : Desk.Player(2);
}

tBidSet tReferee::NarrowedForJump(tBidSet set) const {
  int contract = Desk.Contract();
  if (Desk.Point != ElderHand().Place->Index) set.reset(contract);
  int next = 0;
  for (int code = contract + 1; code <= 95 && !next; ++code)
    if (set[code]) next = code;
  if (!next) return set;
  // Over a no-trump bid below ten the spades of the next level are a step as well.
  bool noTrumpStep = next == 21 || next == 37 || next == 53 || next == 69;
  bool keepSpades = noTrumpStep && set[next + 12];
  for (int code = next + 1; code <= 96; ++code) set.reset(code);
  if (keepSpades) set.set(next + 12);
  return set;
}

bool tReferee::IsBidAllowed(tBidCode code) {
  Message.clear();
  tPlayer& point = Desk.PointPlayer();
  tBidCode last = point.LastBid();
  if (code == bcPass) return !(&point == &Desk.Declarer() && last != 0);
  if (last == bcPass) return false;
  tBidSet set = GetContractSet();
  tBidCode contract = Desk.Contract();
  if (code >= set.size() || !set[code] || code < contract) return false;
  if (code == contract && (&point != &ElderHand() || IsMisere(code))) return false;
  if (IsLevelBid(code) && !point.MayJumpBid()) return NarrowedForJump(set)[code];
  return true;
}

tBidSet tReferee::GetAllowedBids() {
  tBidSet allowed;
  for (int code = 0; code <= bcWithout3; ++code)
    if (IsBidAllowed(static_cast<tBidCode>(code))) allowed.set(code);
  return allowed;
}

void tReferee::NextBidder() {
  if (Desk.Stage != dsAuction) return;
  int point = Desk.Point;
  for (int move = 0; move < 3; ++move) {
    point = Desk.NextPlace(point);
    if (Desk.GetPlace(point).Player()->LastBid() != bcPass) break;
  }
  Desk.SetPoint(point);
  tPlayer& bidder = Desk.PointPlayer();
  bool othersPassed = bidder.NextPlayer().LastBid() == bcPass && bidder.PrevPlayer().LastBid() == bcPass;
  if (bidder.LastBid() == 0 || !othersPassed) return;
  tBidCode contract = Desk.Contract();
  if (contract == bcPass || contract == bcMisereBlind)
    Desk.SetStage(dsPlay);
  else if (IsWithoutWidowBid(contract))
    Desk.SetStage(dsContract);
  else
    Desk.SetStage(dsDiscard);
}

tBidSet tReferee::GetContractSet() {
  tBidSet set;
  tPlayer& point = Desk.PointPlayer();
  tBidCode last = point.LastBid();
  if (last == bcPass) return set;
  bool contractStage = Desk.Stage == dsContract;
  if (IsMisere(last)) {
    set.set(bcMisere);
  } else {
    for (int level = 1; level <= 5; ++level)
      for (int denomination = 1; denomination <= 5; ++denomination) set.set(level * 16 + denomination);
    set.set(bcMisere);
    // After all-pass deals the low levels are closed.
    int raspas = Desk.RaspasCount;
    bool closeSix = raspas >= 1 && Desk.RaspasExit != reNormal;
    bool closeSeven = raspas >= 2 && (Desk.RaspasExit == reStrong || Desk.RaspasExit == reSpec);
    for (int denomination = 1; denomination <= 5; ++denomination) {
      if (closeSix) set.reset(16 + denomination);
      if (closeSeven) set.reset(32 + denomination);
    }
    if (last != 0) {
      set.reset(bcMisere);
      set.reset(bcMisereBlind);
    }
    for (int code = 17; code < Desk.Contract(); ++code) set.reset(code);
    if (contractStage && Desk.Abandon3Allowed) set.set(bcWithout3);
  }
  if (contractStage) set.set(bcReturn);
  return set;
}

void tReferee::AfterContract() {
  tPlayer& declarer = Desk.Declarer();
  tBidCode contract = Desk.Contract();
  tDeskStage next = dsWhisting;
  if (declarer.LastBid() == bcWithout3)
    next = dsEndOfDeal;
  else if (contract == bcPass || Desk.IsOpenDefence() || (Desk.Stalingrad && contract == 0x11))
    next = dsPlay;
  Desk.SetStage(next);
  Desk.SetPoint(next == dsWhisting ? Desk.NextPlace(declarer.Place->Index) : Desk.Player(1).Place->Index);
}

tBidSet tReferee::GetAllowedWhists() {
  tBidSet allowed;
  if (Desk.Stage != dsWhisting) return allowed;
  tPlayer& declarer = Desk.Declarer();
  if (declarer.Number == 0) return allowed;
  tPlayer& first = declarer.NextPlayer();
  int f = WhistState(first.WhistAnswer()), s = WhistState(first.Partner().WhistAnswer());
  if (f < 0 || s < 0) return allowed;
  int row = f == 0 ? 0 : 4 * f - 3 + s;
  const tWhistRow& answers = WhistRows[row];
  for (tWhistAnswer answer : IsSixOrSeven(Desk.Contract()) ? answers.SixOrSeven : answers.Higher)
    if (answer) allowed.set(answer);
  int logged = Desk.Recorder->CountLastStage(dsWhisting);
  if (row == PassHalfRow && logged >= 3) allowed.reset();
  if (row == WhistPassRow) {
    if (Desk.WhistPassHalfAllowed && allowed[waHalf] && logged == 2)
      allowed = tBidSet().set(waHalf).set(waWhist);
    else
      allowed.reset(waHalf);
  }
  return allowed;
}

bool tReferee::IsWhistAllowed(tWhistAnswer answer) {
  if (answer < 104 && GetAllowedWhists()[answer]) {
    Message.clear();
    return true;
  }
  Message = FormatMessageText({"Invalid Whisting"});
  return false;
}

void tReferee::NextWhister() {
  tBidSet allowed = GetAllowedWhists();
  tPlayer& point = Desk.PointPlayer();
  if (allowed.none()) {
    bool defended = point.Role() == prWhister || point.Partner().Role() == prWhister;
    Desk.SetStage(defended ? dsPlay : dsEndOfDeal);
    return;
  }
  // The lone whister now chooses open or closed play.
  if (allowed[waOpen] && point.Role() == prWhister) return;
  Desk.SetPoint(point.Partner().Place->Index);
}

bool tReferee::IsTurnAllowed(iCard card) {
  Message.clear();
  bool isCard = card < 32;
  switch (Desk.Stage) {
    case dsDeal:
      return isCard;
    case dsDiscard: {
      tPlayer& declarer = Desk.Declarer();
      return isCard && Desk.Cards[card]->Owner == declarer.Number && declarer.CardCount() > 10;
    }
    case dsPlay: {
      tPlayer& point = Desk.PointPlayer();
      if (isCard && (point.LegalCards() & CardBit(card)) && !point.HasCardOnTable()) return true;
      Message = FormatMessageText({"Turn not allowed now"});
      return false;
    }
    default:
      Message = FormatMessageText({"Turn not allowed on this stage"});
      return false;
  }
}

void tReferee::TrickDone() {
  if (Desk.Stage != dsPlay) return;
  if (Desk.IsTrickComplete()) {
    Desk.GetPlace(piTricks).TakeCards(Desk.GetPlace(piDeskTop).CardSet);
    tPlace& holder = *Desk.Player(0).Place;
    if (Desk.FaceUpWidow && Desk.Contract() == bcPass && holder.CardSet)
      Desk.Cards[HighestCard(holder.CardSet)]->MoveTo(piDeskTop);
    Desk.SetPoint(Desk.TrickLeader()->Place->Index);
  } else {
    Desk.SetPoint(Desk.NextPlace(Desk.Point));
  }
  if (Desk.PointPlayer().Place->CardSet == 0) Desk.SetStage(dsEndOfDeal);
}

void tReferee::EndOfDeal() {
  const bool settled = Desk.Settled;
  if (!settled) Settle();
  if (!Desk.IsAnalysis()) {
    tBidCode contract = Desk.Contract();
    bool misere = IsMisere(contract);
    bool misereFailed = misere && DeclarerResult() != 0;
    int& pending = Desk.PendingRaspasCount;
    if (contract == bcPass)
      pending = Desk.RaspasExit == reSpec ? (Desk.RaspasCount + 1) % 3 : std::min(100, Desk.RaspasCount + 1);
    else if (misere ? Desk.RemiseExitAllowed || !misereFailed : Desk.RemiseExitAllowed || Undertricks() == 0)
      pending = 0;
    int firstHand = Desk.GetFirstHand();
    bool moves = pending == 0 || Desk.RaspasSliding == rsSliding ||
                 (Desk.RaspasSliding == rs3Time && pending % 3 == 0);
    if (Desk.MisereStop && misereFailed) moves = false;
    Desk.PendingFirstHand = moves ? NextFirstHand(firstHand) : firstHand;
    if (!settled) Desk.Recorder->LogMove(0);
    Desk.SetSettled(true);
  }
  Desk.BeginUpdate();
  for (int n = 1; n <= 3; ++n) Desk.Player(n).Place->TakeCards(Desk.Player(n).CardSet);
  Desk.EndUpdate();
  Desk.SetSelectedCards(0);
}

int tReferee::LeaderPlace() {
  int firstHand = Desk.GetFirstHand();
  if (Desk.FaceUpWidow && Desk.Contract() == bcPass && Desk.Recorder->PlayedCardCount() < 3) return firstHand;
  tPackedTrick trick = 0;
  if (!Desk.Recorder->GetTrick(-1, trick)) return firstHand;
  iCard winner = ::TrickWinner(trick, Desk.Trump());
  if (winner == NoCard) return firstHand;
  return Desk.Player(Desk.Cards[winner]->Owner).Place->Index;
}

// Settlement is added with the scoring rules; until then no outcome has a price.
void tReferee::Score(tBidCode, tWhistAnswer, tWhistAnswer, int, int, int, int, tScoreRecords& records) {
  records = {};
}

double tReferee::ScoreValue(int, int) {
  return 0;
}

std::string tReferee::ScoreText(int, int) {
  return {};
}

float tReferee::AveragePrice() {
  return 0;
}

void tReferee::Settle() {
  SettledMark = true;
}

int tReferee::NextFirstHand(int place) {
  return Desk.NextPlace(place);
}

}  // namespace mReferee
