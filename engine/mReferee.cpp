/*
 * Decides what the players may do at each stage of a deal, moves the desk from stage to stage and
 * scores the finished deal. Answers about bids, whists and card turns are worked out from the desk
 * and its recorder, and a refusal may leave its text in the shared Message. After an accepted
 * move, the bidding, whisting and trick steps shift the point or change the stage, and entering a
 * stage lays the cards out for it. At the end of a deal the outcome becomes three score records,
 * ordered from the declarer clockwise by next player, which are converted to whists, written to
 * the players' sheets and kept by place for the screens. The desk's Settled flag must be raised
 * after settling, because it alone keeps a second settlement from adding the points again.
 */
#include "engine/mReferee.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "engine/mSystem.h"

namespace {

// The suit and no-trump bids, with and without the widow: the codes a player who may not jump
// is held to the next step on.
bool IsLevelBid(tBidCode code) {
  int level = BidLevel(code), denomination = MarkedDenomination(code);
  if (level < LowestLevel || level > HighestLevel) return false;
  // Codes are 16 * level + denomination, so 0x11 is level 1, denomination 1. The forms without the
  // widow count here from level 4 up; a lower level with such a denomination is rejected.
  return (denomination >= 1 && denomination <= NoTrumpDenomination) ||
         (level >= 4 && denomination >= bcNoWidow + 1 && denomination <= bcNoWidow + NoTrumpDenomination);
}

// By level 1..5: the tricks the two defenders must take together, and each one's share of them.
constexpr int DefenderShare[6] = {0, 2, 1, 1, 1, 1};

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
// Row 3 gives the first whister a second say after pass and half whist. Rows with two empty lists
// end the whisting, and NextWhister then picks the next stage.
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
// Initializing this constant runs the registration during static initialization, so a desk can
// build the standard referee through DeskClasses without naming the class.
const bool Registered = RegisterStandardReferee();

}  // namespace

namespace mReferee {

const tClassInfo tReferee::ClassInfoOf{"tReferee", &::tReferee::ClassInfoOf};

// Returns true when Message stayed empty. The range test relies on the order of the stages in
// tDeskStage, from the auction to the play.
bool tReferee::ValidateStage(tDeskStage stage) {
  Message.clear();
  if (stage >= dsAuction && stage <= dsPlay) {
    bool dealt = true;
    for (int n = 1; n <= 3; ++n)
      if (Desk.Player(n).Place->CardCount() != 10) dealt = false;
    // A declarer who gave the deal up with bcWithout3 is excused from the ten-card check, since no
    // play follows.
    if (!dealt && Desk.Declarer().LastBid() != bcWithout3)
      Message = FormatMessageText({"Invalid Distribution. Can't bid"});
  }
  return Message.empty();
}

// Puts cards, point and deal counters into the state the new stage starts from. Some stages change
// the stage again from here, so the caller can't assume that the stage it asked for is still
// current afterwards.
void tReferee::EnterStage() {
  switch (Desk.Stage) {
    case dsDeal:
      Desk.SetSelectedCards(0);
      Desk.SetSettled(false);
      Desk.SetFirstHand(Desk.PendingFirstHand);
      Desk.SetRaspasCount(Desk.PendingRaspasCount);
      break;
    case dsAuction:
      // The pending values are copied here as well as in dsDeal, so the auction starts with the
      // right first hand and all-pass count even if the deal stage did not set them.
      Desk.SetFirstHand(Desk.PendingFirstHand);
      Desk.SetRaspasCount(Desk.PendingRaspasCount);
      Desk.SetPoint(Desk.Player(1).Place->Index);
      break;
    case dsDiscard: {
      tPlayer& declarer = Desk.Declarer();
      tCardSet widow = Desk.Recorder->WidowSet();
      // Without the widow there is nothing to discard: the two cards go straight to the tricks and
      // the contract stage follows at once.
      if (Desk.Contract() & bcNoWidow) {
        Desk.GetPlace(piTricks).TakeCards(widow);
        Desk.SetStage(dsContract);
        break;
      }
      tCardSet discard = Desk.DiscardedCards();
      Desk.BeginUpdate();
      // No discard yet means the first visit. The widow is given to the declarer first and laid on
      // the desk top second; in the other order it would not end up on the table.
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
      // Whatever lies on the desk top goes back to player 0, who holds the widow, before a card is
      // turned from his place.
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

// The elder hand is player 1, or player 2 once player 1 has passed. IsBidAllowed lets this player
// repeat the current contract instead of raising it.
tPlayer& tReferee::ElderHand() const {
  return Desk.Player(1).LastBid() != bcPass ? Desk.Player(1) : Desk.Player(2);
}

// Cuts the allowed set down to the nearest step above the contract. The elder hand also keeps the
// contract itself, as he may hold it.
tBidSet tReferee::NarrowedForJump(tBidSet set) const {
  int contract = Desk.Contract();
  if (Desk.Point != ElderHand().Place->Index) set.reset(contract);
  int next = 0;
  for (int code = contract + 1; code <= 95 && !next; ++code)
    if (set[code]) next = code;
  if (!next) return set;
  // Over a no-trump bid below ten the spades of the next level are a step as well.
  bool noTrumpStep = next == 21 || next == 37 || next == 53 || next == 69;
  // Adding 12 to a no-trump code gives the first suit of the next level: 21 is 16 + 5, and 33 is
  // 32 + 1. It stays only if the set already had it.
  bool keepSpades = noTrumpStep && set[next + 12];
  for (int code = next + 1; code <= 96; ++code) set.reset(code);
  if (keepSpades) set.set(next + 12);
  return set;
}

bool tReferee::IsBidAllowed(tBidCode code) {
  Message.clear();
  tPlayer& point = Desk.PointPlayer();
  tBidCode last = point.LastBid();
  // The player who holds the high bid can't pass it away; a player without a bid may pass.
  if (code == bcPass) return !(&point == &Desk.Declarer() && last != 0);
  if (last == bcPass) return false;
  tBidSet set = GetContractSet();
  tBidCode contract = Desk.Contract();
  // The size is tested before the subscript, which does no range check of its own.
  if (code >= set.size() || !set[code] || code < contract) return false;
  // Repeating the contract is the elder hand's right, but a misere can't be taken over at the same
  // code.
  if (code == contract && (&point != &ElderHand() || IsMisere(code))) return false;
  // Bids that are not level bids, such as misere, skip the jump rule.
  if (IsLevelBid(code) && !point.MayJumpBid()) return NarrowedForJump(set)[code];
  return true;
}

// Tries the codes one by one through IsBidAllowed, which also clears Message, so an earlier
// refusal text is lost after this call.
tBidSet tReferee::GetAllowedBids() {
  tBidSet allowed;
  for (int code = 0; code <= bcWithout3; ++code)
    if (IsBidAllowed(static_cast<tBidCode>(code))) allowed.set(code);
  return allowed;
}

void tReferee::NextBidder() {
  if (Desk.Stage != dsAuction) return;
  int point = Desk.Point;
  // Three moves come back to the starting place at most, so the loop ends even when all three have
  // passed.
  for (int move = 0; move < 3; ++move) {
    point = Desk.NextPlace(point);
    if (Desk.GetPlace(point).Player()->LastBid() != bcPass) break;
  }
  Desk.SetPoint(point);
  tPlayer& bidder = Desk.PointPlayer();
  bool othersPassed = bidder.NextPlayer().LastBid() == bcPass && bidder.PrevPlayer().LastBid() == bcPass;
  // A player who has not bid yet still gets his turn after two passes. If player 1 bids and the
  // others pass, the point returns to him with a bid in hand and the auction ends. After three
  // passes it ends as well, with bcPass as the contract.
  if (bidder.LastBid() == 0 || !othersPassed) return;
  EndAuction();
}

// All-pass and blind misere skip the widow exchange and go straight to the play; a contract
// without the widow skips just the discard.
void tReferee::EndAuction() {
  tBidCode contract = Desk.Contract();
  if (contract == bcPass || contract == bcMisereBlind)
    Desk.SetStage(dsPlay);
  else if (IsWithoutWidowBid(contract))
    Desk.SetStage(dsContract);
  else
    Desk.SetStage(dsDiscard);
}

// Serves both the auction, through IsBidAllowed, and the contract stage. The set still holds the
// current contract; whether it may be repeated is decided by the caller.
tBidSet tReferee::GetContractSet() {
  tBidSet set;
  tPlayer& point = Desk.PointPlayer();
  tBidCode last = point.LastBid();
  if (last == bcPass) return set;
  bool contractStage = Desk.Stage == dsContract;
  // A misere bidder is tied to misere and can't turn it into a suit or no-trump game.
  if (IsMisere(last)) {
    set.set(bcMisere);
  } else {
    for (int level = LowestLevel; level <= HighestLevel; ++level)
      for (int denomination = 1; denomination <= NoTrumpDenomination; ++denomination)
        set.set(MakeBidCode(level, denomination));
    set.set(bcMisere);
    // After all-pass deals the low levels are closed.
    int raspas = Desk.RaspasCount;
    // With two all-pass deals behind and the strong exit, both levels close: codes 17 to 21 and 33
    // to 37. With one deal behind, 17 to 21 close unless the exit is normal.
    bool closeSix = raspas >= 1 && Desk.RaspasExit != reNormal;
    bool closeSeven = raspas >= 2 && (Desk.RaspasExit == reStrong || Desk.RaspasExit == reSpec);
    for (int denomination = 1; denomination <= 5; ++denomination) {
      if (closeSix) set.reset(16 + denomination);
      if (closeSeven) set.reset(32 + denomination);
    }
    // Misere can be a first bid but not a later one, so any earlier bid removes it.
    if (last != 0) {
      set.reset(bcMisere);
      set.reset(bcMisereBlind);
    }
    // Starts at 17, the lowest level bid, and stops short of the contract, which stays in the set.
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
  // EnterStage chooses a point of its own, so this one is set after the stage change. Whisting
  // starts with the player after the declarer, the other stages with player 1.
  Desk.SetPoint(next == dsWhisting ? Desk.NextPlace(declarer.Place->Index) : Desk.Player(1).Place->Index);
}

// Finds the answers open to the next whister from the two latest answers and the number already
// logged. An empty set means the whisting is over.
tBidSet tReferee::GetAllowedWhists() {
  tBidSet allowed;
  if (Desk.Stage != dsWhisting) return allowed;
  tPlayer& declarer = Desk.Declarer();
  // Number 0 is the holder of the widow, not a player, so there is nobody to whist against.
  if (declarer.Number == 0) return allowed;
  tPlayer& first = declarer.NextPlayer();
  int f = WhistState(first.WhistAnswer()), s = WhistState(first.Partner().WhistAnswer());
  if (f < 0 || s < 0) return allowed;
  // Pass then half whist gives f = 1, s = 2 and row 3; whist then whist gives 3, 3 and row 12, the
  // last of the 13. While f is 0 the second state does not matter.
  int row = f == 0 ? 0 : 4 * f - 3 + s;
  const tWhistRow& answers = WhistRows[row];
  for (tWhistAnswer answer : IsSixOrSeven(Desk.Contract()) ? answers.SixOrSeven : answers.Higher)
    if (answer) allowed.set(answer);
  int logged = Desk.Recorder->CountLastStage(dsWhisting);
  // The log tells the second say from its answer. After pass and half whist two answers are logged
  // and the first whister may whist or pass; if he passes again the states are unchanged, but the
  // third entry closes the list.
  if (row == PassHalfRow && logged >= 3) allowed.reset();
  if (row == WhistPassRow) {
    // With two answers logged, whist and pass, the first whister may confirm his whist or lower it
    // to half. A confirmed whist is the third entry, so the next call drops the half and offers
    // open or closed play.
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

// Reads the allowed answers after the latest one was recorded, so it must run after the answer is
// in place. It keeps the point, passes it to the partner or ends the whisting.
void tReferee::NextWhister() {
  tBidSet allowed = GetAllowedWhists();
  tPlayer& point = Desk.PointPlayer();
  if (allowed.none()) {
    // One whister among the two defenders is enough for a play; otherwise the deal ends without it
    // and the contract is counted as made.
    bool defended = point.Role() == prWhister || point.Partner().Role() == prWhister;
    Desk.SetStage(defended ? dsPlay : dsEndOfDeal);
    return;
  }
  // The lone whister now chooses open or closed play.
  if (allowed[waOpen] && point.Role() == prWhister) return;
  Desk.SetPoint(point.Partner().Place->Index);
}

// A refusal in the deal and discard stages leaves Message empty; in the play and the remaining
// stages it comes with a text.
bool tReferee::IsTurnAllowed(iCard card) {
  Message.clear();
  bool isCard = card < 32;
  switch (Desk.Stage) {
    case dsDeal:
      return isCard;
    case dsDiscard: {
      tPlayer& declarer = Desk.Declarer();
      // The declarer may lay off cards while he has more than ten, so twelve cards allow two
      // discards.
      return isCard && Desk.Cards[card]->Owner == declarer.Number && declarer.CardCount() > 10;
    }
    case dsPlay: {
      tPlayer& point = Desk.PointPlayer();
      // A player with a card already on the table must wait, even if another of his cards would be
      // legal.
      if (isCard && (point.LegalCards() & CardBit(card)) && !point.HasCardOnTable()) return true;
      Message = FormatMessageText({"Turn not allowed now"});
      return false;
    }
    default:
      Message = FormatMessageText({"Turn not allowed on this stage"});
      return false;
  }
}

// Runs after a card is played. A complete trick is cleared and its winner gets the point;
// otherwise the next place does.
void tReferee::TrickDone() {
  if (Desk.Stage != dsPlay) return;
  if (Desk.IsTrickComplete()) {
    Desk.GetPlace(piTricks).TakeCards(Desk.GetPlace(piDeskTop).CardSet);
    tPlace& holder = *Desk.Player(0).Place;
    // EnterStage turned the first widow card, so at most one is left here, and HighestCard simply
    // returns it.
    if (Desk.FaceUpWidow && Desk.Contract() == bcPass && holder.CardSet)
      Desk.Cards[HighestCard(holder.CardSet)]->MoveTo(piDeskTop);
    Desk.SetPoint(Desk.TrickLeader()->Place->Index);
  } else {
    Desk.SetPoint(Desk.NextPlace(Desk.Point));
  }
  // During a trick the next player still holds the card he owes, so an empty hand means the last
  // trick is complete.
  if (Desk.PointPlayer().Place->CardSet == 0) Desk.SetStage(dsEndOfDeal);
}

void tReferee::EndOfDeal() {
  // Taken before settling and used again below, so that a deal entered a second time is neither
  // scored nor logged again.
  const bool settled = Desk.Settled;
  if (!settled) Settle();
  if (!Desk.IsAnalysis()) {
    tBidCode contract = Desk.Contract();
    bool misere = IsMisere(contract);
    bool misereFailed = misere && DeclarerResult() != 0;
    int& pending = Desk.PendingRaspasCount;
    // The new count comes from this deal's own count, not from the pending one, so entering the
    // stage twice gives the same result. With reSpec it cycles 0, 1, 2, 0; otherwise it grows up
    // to 100. A failed game leaves the pending count as it is unless RemiseExitAllowed is set.
    if (contract == bcPass)
      pending = Desk.RaspasExit == reSpec ? (Desk.RaspasCount + 1) % 3 : std::min(100, Desk.RaspasCount + 1);
    else if (misere ? Desk.RemiseExitAllowed || !misereFailed : Desk.RemiseExitAllowed || Undertricks() == 0)
      pending = 0;
    int firstHand = Desk.GetFirstHand();
    // Reads the count just updated above. With rs3Time the first hand stays for counts 1 and 2 and
    // moves at 3.
    bool moves = pending == 0 || Desk.RaspasSliding == rsSliding ||
                 (Desk.RaspasSliding == rs3Time && pending % 3 == 0);
    // This comes last because a failed misere under MisereStop holds the first hand whatever the
    // sliding rule said.
    if (Desk.MisereStop && misereFailed) moves = false;
    Desk.PendingFirstHand = moves ? NextFirstHand(firstHand) : firstHand;
    if (!settled) Desk.Recorder->LogMove(tRecorder::DealEndCode);
    Desk.SetSettled(true);
  }
  Desk.BeginUpdate();
  for (int n = 1; n <= 3; ++n) Desk.Player(n).Place->TakeCards(Desk.Player(n).CardSet);
  Desk.EndUpdate();
  Desk.SetSelectedCards(0);
}

int tReferee::LeaderPlace() {
  int firstHand = Desk.GetFirstHand();
  // While widow cards are turned in an all-pass deal, the first hand leads until three cards have
  // been played, whoever won the trick. Later the winner of the last logged trick leads.
  if (Desk.FaceUpWidow && Desk.Contract() == bcPass && Desk.Recorder->PlayedCardCount() < 3) return firstHand;
  tPackedTrick trick = 0;
  if (!Desk.Recorder->GetTrick(-1, trick)) return firstHand;
  iCard winner = ::TrickWinner(trick, Desk.Trump());
  if (winner == NoCard) return firstHand;
  return Desk.Player(Desk.Cards[winner]->Owner).Place->Index;
}

// Scoring

void ConvertToWhists(tScoreRecords& records, int styleFactor, tCustomRandomizer& nudges) {
  std::array<double, 3> values{};
  for (int i = 0; i < 3; ++i) {
    const ScoreRecord &own = records[i], &next = records[(i + 1) % 3], &prev = records[(i + 2) % 3];
    // In doubles: a saved sheet may hold any 32-bit figure, and every such sum is exact there.
    const double points = double(next.Mountain) + prev.Mountain - 2.0 * own.Mountain +
                          (2.0 * own.Pool - next.Pool - prev.Pool) * styleFactor;
    // Whists the other two hold on this player are subtracted, so the three values sum to zero. A
    // made misere with factor 1 puts 10 in the pool: the declarer gets 20 * 10 / 3 = 66.67 and the
    // others -33.33.
    values[i] = double(own.WhistsOnNext) + own.WhistsOnPrev - next.WhistsOnPrev - prev.WhistsOnNext +
                points * 10.0 / 3.0;
  }
  for (int i = 0; i < 3; ++i) records[i].ResultValue = values[i];
  RoundResults(records, nudges);
}

// Scores with a randomizer of its own, so looking at a price does not shift the desk's play
// randomizer. A referee of another class is asked through its ordinary Score.
void ScoreApart(::tReferee& referee, tBidCode contract, tWhistAnswer first, tWhistAnswer second,
                int raspasCount, int declarerTricks, int firstTricks, int secondTricks,
                tScoreRecords& records) {
  if (auto* standard = dynamic_cast<tReferee*>(&referee)) {
    tCustomRandomizer nudges;
    standard->ScoreWith(nudges, contract, first, second, raspasCount, declarerTricks, firstTricks,
                        secondTricks, records);
  } else {
    referee.Score(contract, first, second, raspasCount, declarerTricks, firstTricks, secondTricks, records);
  }
}

// Turns the three values into whole results that sum to zero, by truncating them and then
// correcting one.
void RoundResults(tScoreRecords& records, tCustomRandomizer& nudges) {
  for (ScoreRecord& r : records) {
    // The push away from zero keeps a whole value that came out slightly short, such as
    // 65.9999999, from being cut to 65, and is too small to carry a third over. Its random part
    // decides between equal values below.
    const double push = 0.002 + nudges.RandomFloat() * 0.001;
    r.ResultValue += r.ResultValue < 0 ? -push : push;
    // A result beyond 32 bits (a sheet of huge figures) stays at the bound, one short of it, so the
    // step below still fits.
    constexpr double bound = std::numeric_limits<std::int32_t>::max() - 1;
    r.Result = static_cast<std::int32_t>(std::clamp(std::trunc(r.ResultValue), -bound, bound));
  }
  int lowest = 0, highest = 0;
  for (int i = 1; i < 3; ++i) {
    if (records[i].ResultValue < records[lowest].ResultValue) lowest = i;
    if (records[i].ResultValue > records[highest].ResultValue) highest = i;
  }
  // Finds the index that is neither lowest nor highest: 1 unless it is one of them, then 0 or 2.
  int middle = 1;
  if (lowest == 1 || highest == 1) middle = lowest == 2 || highest == 2 ? 0 : 2;
  const std::int64_t sum = std::int64_t(records[0].Result) + records[1].Result + records[2].Result;
  // For values that sum to zero, truncation misses by at most one, so a single step is enough.
  if (sum == 0) return;
  const int step = sum > 0 ? -1 : 1;
  // Example: 6.67, 6.67 and -13.33 truncate to 6, 6 and -13, sum -1. Raising the lowest to -12
  // would be 1.33 away, so the highest becomes 7.
  auto staysClose = [&](int i) { return std::abs(records[i].Result + step - records[i].ResultValue) <= 1; };
  // Lowering prefers the middle value, raising the lowest; the last choice is taken regardless.
  const std::array<int, 3> order =
      sum > 0 ? std::array{middle, highest, lowest} : std::array{lowest, highest, middle};
  int chosen = order[2];
  if (staysClose(order[0]))
    chosen = order[0];
  else if (staysClose(order[1]))
    chosen = order[1];
  records[chosen].Result += step;
}

namespace {

// Columns: weight, all-pass count, contract, the two answers, the three trick counts, reference.
constexpr tPriceRow StandardRows[] = {
    {8, 0, 16, 0, 0, 0, 1, 9, 120},   {8, 0, 16, 0, 0, 0, 2, 8, 100},   {10, 0, 16, 0, 0, 0, 3, 7, 80},
    {10, 0, 16, 0, 0, 0, 4, 6, 80},   {12, 0, 16, 0, 0, 0, 5, 5, 80},   {10, 0, 16, 0, 0, 0, 6, 4, 80},
    {8, 0, 16, 0, 0, 1, 1, 8, 93},    {10, 0, 16, 0, 0, 1, 2, 7, 73},   {21, 0, 16, 0, 0, 1, 3, 6, 53},
    {25, 0, 16, 0, 0, 1, 4, 5, 47},   {10, 0, 16, 0, 0, 2, 1, 7, 73},   {21, 0, 16, 0, 0, 2, 2, 6, 53},
    {27, 0, 16, 0, 0, 2, 3, 5, 33},   {41, 0, 16, 0, 0, 2, 4, 4, 27},   {21, 0, 16, 0, 0, 3, 1, 6, 53},
    {27, 0, 16, 0, 0, 3, 2, 5, 33},   {41, 0, 16, 0, 0, 3, 3, 4, 13},   {41, 0, 16, 0, 0, 4, 2, 4, 27},
    {41, 0, 16, 0, 0, 4, 3, 3, 13},   {27, 0, 16, 0, 0, 5, 2, 3, 33},   {21, 0, 16, 0, 0, 6, 2, 2, 53},
    {3, 1, 16, 0, 0, 0, 1, 9, 240},   {3, 1, 16, 0, 0, 0, 2, 8, 200},   {3, 1, 16, 0, 0, 0, 3, 7, 160},
    {3, 1, 16, 0, 0, 0, 4, 6, 160},   {4, 1, 16, 0, 0, 0, 5, 5, 160},   {2, 1, 16, 0, 0, 0, 6, 4, 160},
    {3, 1, 16, 0, 0, 1, 1, 8, 187},   {3, 1, 16, 0, 0, 1, 2, 7, 147},   {3, 1, 16, 0, 0, 1, 3, 6, 107},
    {4, 1, 16, 0, 0, 1, 4, 5, 93},    {3, 1, 16, 0, 0, 2, 1, 7, 147},   {3, 1, 16, 0, 0, 2, 2, 6, 107},
    {4, 1, 16, 0, 0, 2, 3, 5, 67},    {33, 1, 16, 0, 0, 2, 4, 4, 53},   {3, 1, 16, 0, 0, 3, 1, 6, 107},
    {4, 1, 16, 0, 0, 3, 2, 5, 67},    {14, 1, 16, 0, 0, 3, 3, 4, 27},   {8, 1, 16, 0, 0, 4, 2, 4, 53},
    {14, 1, 16, 0, 0, 4, 3, 3, 27},   {4, 1, 16, 0, 0, 5, 2, 3, 67},    {3, 1, 16, 0, 0, 6, 2, 2, 107},
    {69, 0, 18, 1, 16, 0, 0, 0, 19},  {7, 0, 18, 2, 2, 4, 3, 3, 93},    {12, 0, 18, 2, 2, 5, 2, 3, 55},
    {12, 0, 18, 2, 2, 5, 4, 1, 55},   {46, 0, 18, 2, 2, 6, 2, 2, 11},   {24, 0, 18, 2, 2, 6, 3, 1, 11},
    {46, 0, 18, 2, 2, 7, 1, 2, 23},   {24, 0, 18, 2, 2, 7, 2, 1, 23},   {39, 0, 18, 2, 2, 8, 1, 1, 32},
    {7, 0, 18, 2, 16, 4, 3, 3, 93},   {12, 0, 18, 2, 16, 5, 1, 4, 55},  {11, 0, 18, 2, 16, 5, 2, 3, 55},
    {24, 0, 18, 2, 16, 6, 1, 3, 13},  {69, 0, 18, 2, 16, 6, 2, 2, 13},  {69, 0, 18, 2, 16, 7, 1, 2, 21},
    {59, 0, 18, 2, 16, 8, 1, 1, 32},  {24, 0, 18, 3, 16, 6, 4, 0, 13},  {24, 0, 18, 3, 16, 7, 3, 0, 21},
    {20, 0, 18, 3, 16, 8, 2, 0, 32},  {1, 0, 18, 4, 16, 5, 5, 0, 55},   {3, 0, 18, 4, 16, 6, 4, 0, 13},
    {3, 0, 18, 4, 16, 7, 3, 0, 21},   {2, 0, 18, 4, 16, 8, 2, 0, 32},   {82, 0, 18, 16, 1, 0, 0, 0, 19},
    {7, 0, 18, 16, 2, 4, 3, 3, 93},   {12, 0, 18, 16, 2, 5, 3, 2, 55},  {46, 0, 18, 16, 2, 6, 2, 2, 13},
    {46, 0, 18, 16, 2, 7, 2, 1, 21},  {40, 0, 18, 16, 2, 8, 1, 1, 32},  {3, 0, 18, 16, 3, 5, 0, 5, 55},
    {6, 0, 18, 16, 3, 6, 0, 4, 13},   {61, 0, 18, 16, 3, 6, 1, 3, 13},  {6, 0, 18, 16, 3, 7, 0, 3, 21},
    {5, 0, 18, 16, 3, 8, 0, 2, 32},   {72, 0, 18, 16, 16, 0, 0, 0, 27}, {25, 0, 34, 1, 16, 0, 0, 0, 45},
    {4, 0, 34, 2, 2, 5, 2, 3, 179},   {4, 0, 34, 2, 2, 6, 2, 2, 101},   {4, 0, 34, 2, 2, 6, 3, 1, 101},
    {29, 0, 34, 2, 2, 7, 1, 2, 29},   {14, 0, 34, 2, 2, 7, 2, 1, 29},   {17, 0, 34, 2, 2, 8, 1, 1, 37},
    {8, 0, 34, 2, 2, 9, 0, 1, 59},    {4, 0, 34, 2, 16, 5, 2, 3, 179},  {4, 0, 34, 2, 16, 6, 1, 3, 101},
    {4, 0, 34, 2, 16, 6, 2, 2, 101},  {41, 0, 34, 2, 16, 7, 1, 2, 29},  {26, 0, 34, 2, 16, 8, 1, 1, 37},
    {12, 0, 34, 2, 16, 9, 0, 1, 59},  {14, 0, 34, 3, 16, 7, 3, 0, 29},  {8, 0, 34, 3, 16, 8, 2, 0, 37},
    {4, 0, 34, 3, 16, 9, 1, 0, 59},   {4, 0, 34, 16, 2, 5, 3, 2, 179},  {4, 0, 34, 16, 2, 6, 2, 2, 101},
    {29, 0, 34, 16, 2, 7, 2, 1, 29},  {17, 0, 34, 16, 2, 8, 1, 1, 37},  {8, 0, 34, 16, 2, 9, 1, 0, 59},
    {1, 0, 34, 16, 3, 5, 0, 5, 179},  {21, 0, 34, 16, 3, 6, 0, 4, 101}, {25, 0, 34, 16, 16, 0, 0, 0, 53},
    {3, 0, 50, 2, 2, 5, 2, 3, 372},   {3, 0, 50, 2, 2, 6, 2, 2, 256},   {3, 0, 50, 2, 2, 7, 1, 2, 140},
    {3, 0, 50, 2, 2, 7, 2, 1, 140},   {7, 0, 50, 2, 2, 8, 1, 1, 56},    {5, 0, 50, 2, 2, 9, 0, 1, 68},
    {5, 0, 50, 2, 2, 10, 0, 0, 100},  {3, 0, 50, 2, 16, 6, 2, 2, 256},  {3, 0, 50, 2, 16, 7, 1, 2, 140},
    {11, 0, 50, 2, 16, 8, 1, 1, 56},  {8, 0, 50, 2, 16, 9, 0, 1, 68},   {8, 0, 50, 2, 16, 10, 0, 0, 100},
    {3, 0, 50, 3, 16, 8, 2, 0, 56},   {3, 0, 50, 3, 16, 9, 1, 0, 68},   {3, 0, 50, 3, 16, 10, 0, 0, 100},
    {3, 0, 50, 16, 2, 6, 2, 2, 256},  {3, 0, 50, 16, 2, 7, 2, 1, 140},  {7, 0, 50, 16, 2, 8, 1, 1, 56},
    {5, 0, 50, 16, 2, 9, 1, 0, 68},   {5, 0, 50, 16, 2, 10, 0, 0, 100}, {8, 0, 50, 16, 16, 0, 0, 0, 80},
    {8, 0, 64, 0, 0, 0, 5, 5, 133},   {5, 0, 64, 0, 0, 0, 6, 4, 133},   {5, 0, 64, 0, 0, 1, 4, 5, 133},
    {3, 0, 64, 0, 0, 2, 4, 4, 267},   {1, 0, 64, 0, 0, 3, 3, 4, 400},   {1, 0, 64, 0, 0, 4, 3, 3, 533},
    {1, 0, 66, 2, 2, 6, 2, 2, 480},   {1, 0, 66, 2, 2, 7, 1, 2, 325},   {1, 0, 66, 2, 2, 8, 1, 1, 171},
    {3, 0, 66, 2, 2, 9, 0, 1, 91},    {3, 0, 66, 2, 2, 9, 1, 0, 91},    {3, 0, 66, 2, 2, 10, 0, 0, 133},
    {1, 0, 66, 2, 16, 7, 1, 2, 325},  {1, 0, 66, 2, 16, 8, 1, 1, 171},  {4, 0, 66, 2, 16, 9, 0, 1, 91},
    {4, 0, 66, 2, 16, 10, 0, 0, 133}, {1, 0, 66, 3, 16, 9, 1, 0, 91},   {1, 0, 66, 3, 16, 10, 0, 0, 133},
    {1, 0, 66, 16, 2, 7, 2, 1, 325},  {1, 0, 66, 16, 2, 8, 1, 1, 171},  {3, 0, 66, 16, 2, 9, 1, 0, 91},
    {3, 0, 66, 16, 2, 10, 0, 0, 133}, {4, 0, 66, 16, 16, 0, 0, 0, 107}, {1, 0, 82, 2, 2, 7, 2, 1, 580},
    {1, 0, 82, 2, 2, 8, 1, 1, 387},   {1, 0, 82, 2, 2, 9, 0, 1, 193},   {1, 0, 82, 2, 2, 10, 0, 0, 167},
    {1, 0, 82, 2, 16, 8, 1, 1, 387},  {1, 0, 82, 2, 16, 9, 0, 1, 193},  {2, 0, 82, 2, 16, 10, 0, 0, 167},
    {1, 0, 82, 3, 16, 10, 0, 0, 167}, {1, 0, 82, 16, 2, 8, 1, 1, 387},  {1, 0, 82, 16, 2, 9, 1, 0, 193},
    {1, 0, 82, 16, 2, 10, 0, 0, 167}, {2, 0, 82, 16, 16, 0, 0, 0, 133},
};

}  // namespace

std::span<const tPriceRow> StandardPriceRows() {
  return StandardRows;
}

// Compares prices under the current scoring with the rows' references, weighted by the rows' first
// column. A result of 1 means the same price level; without rows or weights it is 0.
float WeightedAveragePrice(std::span<const tPriceRow> rows,
                           const std::function<void(const tPriceRow& row, tScoreRecords& records)>& score) {
  double priced = 0, reference = 0;
  for (const tPriceRow& row : rows) {
    tScoreRecords records{};
    score(row, records);
    const double spread = std::abs(records[0].ResultValue) + std::abs(records[1].ResultValue) +
                          std::abs(records[2].ResultValue);
    // The spread is the sum of the three results' sizes, rounded as the references are. A made
    // misere at factor 1 gives 66.67 + 33.33 + 33.33, rounded to 133, as in its row.
    priced += row.Weight * std::nearbyint(spread);
    reference += row.Weight * row.Reference;
  }
  return reference > 0 ? static_cast<float>(priced / reference) : 0.0f;
}

int tReferee::ContractLevel(tBidCode contract) {
  if (contract == bcPass) return 0;
  if (IsMisere(contract)) return MisereLevel;
  // Codes that are no all-pass, misere or level bid raise an error here, so callers can use the
  // level as a table index.
  if (!IsLevelBid(contract)) RaiseMessage({"No Contract"});
  return BidLevel(contract);
}

int tReferee::PenaltyPoints() const {
  constexpr int Points[] = {1, 2, 3, 4, 5, 8, 10};  // by iPenalty
  // A setting beyond the table falls back to 1 point rather than reading past its end.
  return Desk.Penalty < std::size(Points) ? Points[Desk.Penalty] : 1;
}

// Draws its nudges from the desk's play randomizer, so a call moves that sequence on. Use
// ScoreWith with another randomizer when the play must not be affected.
void tReferee::Score(tBidCode contract, tWhistAnswer first, tWhistAnswer second, int raspasCount,
                     int declarerTricks, int firstTricks, int secondTricks, tScoreRecords& records) {
  ScoreWith(Desk.PlayRandomizer, contract, first, second, raspasCount, declarerTricks, firstTricks,
            secondTricks, records);
}

// Fills the records for an outcome without touching the sheets. The order is declarer, next
// player, then the one after; negative declarer tricks mean the deal was given up.
void tReferee::ScoreWith(tCustomRandomizer& nudges, tBidCode contract, tWhistAnswer first,
                         tWhistAnswer second, int raspasCount, int declarerTricks, int firstTricks,
                         int secondTricks, tScoreRecords& records) {
  // Clearing first matters, because everything below adds to the records.
  records = {};
  if (Desk.Stalingrad && contract == 0x11) first = second = waWhist;
  // Open and closed play are both whist.
  if (first == waOpen || first == waBlind) first = waWhist;
  if (second == waOpen || second == waBlind) second = waWhist;
  const int level = ContractLevel(contract);
  const int k = StyleFactor();
  const bool checkedTen = level == 5 && Desk.CheckedOnly10;
  const bool whisted = first == waWhist || second == waWhist;
  int t0 = declarerTricks;
  const int t1 = firstTricks, t2 = secondTricks;
  // A ten that is checked but was not played out has no defenders' tricks, so it is taken as made
  // with ten.
  if (t0 >= 0 && t1 + t2 == 0 && !whisted && checkedTen) t0 = 10;
  // The condition before the question mark is (t0 < 0 || whisted). A deal given up is not played
  // and a whisted one is; without a whist, just all-pass, misere and a checked ten count as
  // played.
  const bool played = t0 < 0 || whisted ? t0 >= 0 : contract == bcPass || level == MisereLevel || checkedTen;
  // Giving up costs three undertricks. An unplayed game has none and so is scored as made.
  const int under = t0 < 0 ? 3 : played ? std::max(0, TricksNeeded(contract) - t0) : 0;
  // The first whister's previous player and the second whister's next player are both the
  // declarer, which is why their whists on him go into different columns.
  ScoreRecord &declarer = records[0], &firstWhister = records[1], &secondWhister = records[2];

  if (level == MisereLevel) {
    if (t0 == 0)
      declarer.Pool += 10;
    else
      declarer.Mountain += 10 * k * t0;
  } else if (level == 0) {
    const int f = ProgressionFactor(raspasCount), p = PenaltyPoints();
    const std::array<int, 3> tricks = {t0, t1, t2};
    // In these two modes extra tricks go to the mountain: tricks 1, 3 and 6 charge 0, 2 and 5
    // times p * f. In the other modes the player with the fewest tricks writes whists instead.
    if (Desk.Penalty == pnGora1 || Desk.Penalty == pnGora2) {
      const int fewest = std::min({t0, t1, t2});
      for (int i = 0; i < 3; ++i) {
        if (tricks[i] == 0) records[i].Pool += p * f;
        records[i].Mountain += (tricks[i] - fewest) * p * f;
      }
    } else {
      for (int i = 0; i < 3; ++i) {
        const int own = tricks[i], next = tricks[(i + 1) % 3], prev = tricks[(i + 2) % 3];
        ScoreRecord& r = records[i];
        if (own == 0) r.Pool += f;
        // A single lowest player writes whists on both others for their tricks. Two who tie for
        // lowest share the third's: with 2, 2 and 6 each of them writes half of 6 * p * f.
        if (own < next && own < prev) {
          r.WhistsOnNext += p * next * f;
          r.WhistsOnPrev += p * prev * f;
        } else if (own < next && own == prev) {
          r.WhistsOnNext += p * next * f / 2;
        } else if (own < prev && own == next) {
          r.WhistsOnPrev += p * prev * f / 2;
        }
      }
    }
  } else if (under == 0) {
    declarer.Pool += 2 * level;
    const int shortfall = checkedTen ? 0 : WhistNorm[level] - (t1 + t2);
    // Tricks of zero or less cost nothing, so callers may pass a plain difference.
    // ResponsibleWhist doubles the charge.
    auto penalise = [&](ScoreRecord& r, int tricks) {
      if (tricks > 0) r.Mountain += tricks * k * level * (1 + Desk.ResponsibleWhist);
    };
    if (!played) {
      // Half whist pays just at the two lowest levels. A made six at factor 1 gives 2 in the pool
      // and 4 whists: results 9.33, -2.67 and -6.67, spread 18.67, the row with reference 19.
      if (level <= 2) {
        if (first == waHalf)
          firstWhister.WhistsOnPrev += 4 * k;
        else if (second == waHalf)
          secondWhister.WhistsOnNext += 4 * k;
      }
    } else if (second != waWhist) {
      // A lone whister writes whists for the tricks of both defenders and also answers for the
      // whole shortfall.
      firstWhister.WhistsOnPrev += 2 * k * (t1 + t2) * level;
      penalise(firstWhister, shortfall);
    } else if (first != waWhist) {
      secondWhister.WhistsOnNext += 2 * k * (t1 + t2) * level;
      penalise(secondWhister, shortfall);
    } else {
      firstWhister.WhistsOnPrev += 2 * k * t1 * level;
      secondWhister.WhistsOnNext += 2 * k * t2 * level;
      if (shortfall > 0) {
        // From level 3 the second whister alone pays, unless the responsibility is collective.
        // Otherwise each pays for his own lack: at level 1 with 1 and 2 tricks and a shortfall of
        // 1, the first pays min(2 - 1, 1) = 1 and the second 0.
        if (level >= 3 && !Desk.CollectiveResponce) {
          penalise(secondWhister, shortfall);
        } else {
          penalise(firstWhister, std::min(DefenderShare[level] - t1, shortfall));
          penalise(secondWhister, std::min(DefenderShare[level] - t2, shortfall));
        }
      }
    }
  } else {
    // A six with tricks 5, 2, 3 and both whisting, at factor 1 and outside the Rostov style: 2 on
    // the mountain, whists 4 + 2 and 6 + 2. The results are -27.33, 12.67 and 14.67, spread 54.67,
    // the row with reference 55.
    declarer.Mountain += 2 * k * level * under;
    // Stays 0 for a deal given up, since no play failed there.
    int consolation = 0;
    if (played)
      consolation =
          Desk.GameStyle == gyRostov ? (Desk.Consolation == co15 ? 15 : 10) * under : 2 * k * under * level;
    const int defence = 2 * k * (t1 + t2) * level;
    if (first == waWhist && second == waWhist) {
      firstWhister.WhistsOnPrev += 2 * k * t1 * level + consolation;
      secondWhister.WhistsOnNext += 2 * k * t2 * level + consolation;
    } else if (first == waHalf || second == waHalf) {
      // The one who whists alone also takes the consolation of the half whister.
      if (first == waWhist) firstWhister.WhistsOnPrev += defence + 2 * consolation;
      if (second == waWhist) secondWhister.WhistsOnNext += defence + 2 * consolation;
    } else if (Desk.GentlmanWhist) {
      // Under this rule the defenders' tricks are shared equally, whoever of them whisted.
      firstWhister.WhistsOnPrev += defence / 2 + consolation;
      secondWhister.WhistsOnNext += defence / 2 + consolation;
    } else {
      firstWhister.WhistsOnPrev += (first == waWhist ? defence : 0) + consolation;
      secondWhister.WhistsOnNext += (second == waWhist ? defence : 0) + consolation;
    }
  }
  ConvertToWhists(records, k, nudges);
}

// The player who takes record 0. In an all-pass deal that is the one with the fewest tricks; on a
// tie the lower player number wins, as the comparison is strict.
tPlayer& tReferee::SettledSide() const {
  if (Desk.Recorder->HighBidder() != 0) return Desk.Declarer();
  tPlayer* fewest = &Desk.Player(1);
  for (int n = 2; n <= 3; ++n)
    if (Desk.Player(n).TricksWon() < fewest->TricksWon()) fewest = &Desk.Player(n);
  return *fewest;
}

// Gathers the arguments for ScoreWith from the desk, with answers and tricks in the order side,
// next, next but one.
tReferee::tOutcome tReferee::SettledOutcome(const tPlayer& side) const {
  tOutcome outcome;
  const tPlayer& first = side.NextPlayer();
  const tPlayer& second = first.NextPlayer();
  outcome.Contract = static_cast<tBidCode>(Desk.Contract() & 0x7F);
  // A desk without any bid is scored as all-pass.
  if (outcome.Contract == 0) outcome.Contract = bcPass;
  outcome.First = first.WhistAnswer();
  outcome.Second = second.WhistAnswer();
  if (outcome.Contract != bcPass && !IsMisere(outcome.Contract)) {
    // Nobody was asked (open play, "Без 3"): as passed on a made game, as whisted on a failed one.
    const bool made = Undertricks() < 1;
    if (outcome.First == 0) outcome.First = made ? waPass : waWhist;
    if (outcome.Second == 0) outcome.Second = made ? waHalf : waWhist;
  }
  // The -3 is the mark for a deal given up; ScoreWith tests just its sign.
  outcome.Tricks = {side.LastBid() == bcWithout3 ? -3 : side.TricksCounted(), first.TricksCounted(),
                    second.TricksCounted()};
  return outcome;
}

// Joins deal class, both answers, the three trick counts and the rounded spread with commas. It
// follows the columns of the standard rows, with the all-pass count folded into the class: a count
// of 1 gives 1016.
std::string tReferee::Signature(const tOutcome& outcome, const tScoreRecords& records) const {
  int dealClass = outcome.Contract;
  switch (ContractLevel(outcome.Contract)) {
    case 0:
      dealClass = bcPass + 1000 * Desk.RaspasCount;
      break;
    case MisereLevel:
      break;
    default:
      // For example 0x23, a seven in another suit, becomes 0x22, which is 34.
      dealClass = (outcome.Contract & 0x70) + 2;  // the clubs of the level stand for all its suits
      break;
  }
  const double spread =
      std::abs(records[0].ResultValue) + std::abs(records[1].ResultValue) + std::abs(records[2].ResultValue);
  std::string text = std::to_string(dealClass);
  for (int value : {int(outcome.First), int(outcome.Second), outcome.Tricks[0], outcome.Tricks[1],
                    outcome.Tricks[2], static_cast<int>(std::nearbyint(spread))})
    text += "," + std::to_string(value);
  return text;
}

// Whists that each defender receives for high cards in the widow, 0 when the rule is off or the
// widow is not exactly two cards.
int tReferee::WidowTrickBonus(tBidCode contract) const {
  if (Desk.WidowTrickPrice == wp0 || !IsWidowGame(contract)) return 0;
  const tCardSet widow = Desk.Recorder->WidowSet();
  if (CardCount(widow) != 2) return 0;
  iCard high = HighestCard(widow), low = LowestCard(widow);
  // HighestCard compares whole cards, not ranks, so the two may need swapping before the ranks are
  // tested.
  if (CardRank(low) > CardRank(high)) std::swap(high, low);
  const bool sameSuit = CardSuit(high) == CardSuit(low);
  int tricks = 0;
  // The first matching combination decides. If its option is off the result is 0; it does not fall
  // back to the price of a single ace.
  if (CardRank(high) == RankAce && CardRank(low) == RankAce)
    tricks = Desk.TwoAceTrick ? 3 : 0;
  else if (CardRank(high) == RankAce && CardRank(low) == RankKing && sameSuit)
    tricks = Desk.AceKingTrick ? 2 : 0;
  else if (CardRank(high) == RankAce)
    tricks = Desk.AceTrick ? 1 : 0;
  else if (CardRank(high) == RankKing && CardRank(low) == RankQueen && sameSuit)
    tricks = Desk.ZentavelTrick ? 1 : 0;
  switch (Desk.WidowTrickPrice) {
    case wp5:
      return tricks * 5;
    case wp7:
      return tricks * 7;
    case wpTrick:
      // TricksNeeded - 5 is the level, so one trick against an eight is worth 2 * 3 = 6, or 12 in
      // the Leningrad style.
      return tricks * (Desk.GameStyle == gyLeningrad ? 4 : 2) * (TricksNeeded(contract) - 5);
    default:
      return 0;
  }
}

// Where the game has a pool limit, what a player can't use himself helps the others' pools, in
// exchange for whists on them.
void tReferee::AddPool(tPlayer& player, int delta) {
  if (Desk.GameStyle == gyLeningrad || Desk.GameKind != gkPoolLimit || delta <= 0) {
    player.AddScore(scPool, delta);
    return;
  }
  int rest = delta;
  const int own = std::min(rest, PoolLack(player));
  player.AddScore(scPool, own);
  rest -= own;
  tPlayer &next = player.NextPlayer(), &prev = player.PrevPlayer();
  // The fuller pool is helped first, the next player on a tie. Winning 4 with 1 lacking, while
  // next lacks 2 and previous 5: own +1, next +2 for 20 whists, previous +1 for 10.
  const bool nextFirst = next.Score(scPool) >= prev.Score(scPool);
  for (tPlayer* helped : {nextFirst ? &next : &prev, nextFirst ? &prev : &next}) {
    const int taken = std::min(rest, PoolLack(*helped));
    if (taken <= 0) continue;
    helped->AddScore(scPool, taken);
    player.AddScore(helped == &next ? scWhistsOnNext : scWhistsOnPrev, 10 * taken);
    rest -= taken;
  }
  // What nobody could take comes off the player's own mountain.
  player.AddScore(scMountain, -rest);
}

int tReferee::PoolLack(const tPlayer& player) const {
  // The difference is taken in 64 bits because both figures may be large, and a pool above the
  // limit counts as lacking nothing.
  return int(std::clamp<std::int64_t>(std::int64_t(Desk.GameLimit) - player.Score(scPool), 0,
                                      std::numeric_limits<int>::max()));
}

// Computes the outcome, writes it to the sheets unless the deal is already settled, and stores the
// records by place. Once Settled is set, calling it again only rebuilds DealRecords and Message.
void tReferee::SettleWith(tCustomRandomizer& nudges) {
  tPlayer& side = SettledSide();
  const tOutcome outcome = SettledOutcome(side);
  tScoreRecords records{};
  ScoreWith(nudges, outcome.Contract, outcome.First, outcome.Second, Desk.RaspasCount, outcome.Tricks[0],
            outcome.Tricks[1], outcome.Tricks[2], records);
  // Built before the widow bonus is added, so the signature shows the bare price of the deal.
  Message = Signature(outcome, records);

  if (const int bonus = WidowTrickBonus(outcome.Contract)) {
    // Both defenders gain the bonus on the declarer, whose own share is therefore minus twice as
    // much.
    records[1].WhistsOnPrev += bonus;
    records[2].WhistsOnNext += bonus;
    records[1].WidowBonus = records[2].WidowBonus = bonus;
    records[0].WidowBonus = -2 * bonus;
  }
  const std::array<tPlayer*, 3> players = {&side, &side.NextPlayer(), &side.NextPlayer().NextPlayer()};
  if (!Desk.Settled) {
    Desk.CloseScoreEntries();
    for (int i = 0; i < 3; ++i) {
      players[i]->AddScore(scMountain, records[i].Mountain);
      players[i]->AddScore(scWhistsOnNext, records[i].WhistsOnNext);
      players[i]->AddScore(scWhistsOnPrev, records[i].WhistsOnPrev);
    }
    // Pools go in a second pass, because AddPool may also write to the other players' pools and
    // whists.
    for (int i = 0; i < 3; ++i) AddPool(*players[i], records[i].Pool);
  }
  // Converted again because the bonus changed the whists after ScoreWith had done it.
  ConvertToWhists(records, StyleFactor(), nudges);
  for (int i = 0; i < 3; ++i) DealRecords[players[i]->Place->Index - 1] = records[i];

  // Analysis replays a settled deal: its points were counted once already.
  if (!Desk.Settled && !Desk.IsAnalysis()) {
    DealPoints = 0;
    const auto number = static_cast<std::uint32_t>(Desk.Recorder->DealNumber);
    // The deal number packs two signed 16-bit bounds: the upper half is the low result, the lower
    // half the high one.
    const int low = static_cast<std::int16_t>(number >> 16),
              high = static_cast<std::int16_t>(number & 0xFFFF);
    if (Desk.GameKind == gkTournamentGenerated && low < high) {
      const double result = DealRecords[piSouth - 1].ResultValue;
      // The low bound earns 30 points and the high one 100. With bounds -20 and 50, a result of 15
      // gives 35 * 70 / 70 + 30 = 65. The test above also keeps the divisor from being zero.
      const int points = static_cast<int>(std::nearbyint((result - low) * 70 / (high - low))) + 30;
      DealPoints = std::clamp(points, 0, 150);
      Desk.TournamentPoints += DealPoints;
    }
  }
  SettledMark = true;
}

void tReferee::Settle() {
  SettleWith(Desk.PlayRandomizer);
}

// Converts the whole sheet of a game instead of one deal; here the records follow places 1 to 3,
// not the declarer.
int tReferee::GameResult(int place) const {
  tScoreRecords records{};
  for (int i = 0; i < 3; ++i) {
    const tPlace& p = Desk.GetPlace(i + 1);
    records[i].Pool = p.ColumnValue(scPool);
    records[i].Mountain = p.ColumnValue(scMountain);
    records[i].WhistsOnNext = p.ColumnValue(scWhistsOnNext);
    records[i].WhistsOnPrev = p.ColumnValue(scWhistsOnPrev);
  }
  tCustomRandomizer nudges;  // the sheet must not draw from the play randomizer
  ConvertToWhists(records, StyleFactor(), nudges);
  return records[place - 1].Result;
}

double tReferee::ScoreValue(int place, int kind) {
  if (place < 1 || place > 3) return 0;
  if (kind == skGameResult) return GameResult(place);
  if (kind < skPool || kind > skWidowBonus) return 0;
  // A deal can be settled on the desk while its records are not built here. They are then computed
  // on demand, and since Settled is set the sheets stay as they are.
  if (!SettledMark) {
    if (!Desk.Settled) return 0;
    tCustomRandomizer nudges;  // reached from the screen: the play randomizer stays untouched
    SettleWith(nudges);
  }
  const ScoreRecord& r = DealRecords[place - 1];
  switch (kind) {
    case skPool:
      return r.Pool;
    case skMountain:
      return r.Mountain;
    case skWhists:
      return r.WhistsOnNext + r.WhistsOnPrev;
    case skDealResult:
      // Rounding to the nearest third removes the nudge: 66.669 * 3 is 200.007, which gives 200 /
      // 3.
      return std::nearbyint(3 * r.ResultValue) / 3;
    case skWidowBonus:
      return r.WidowBonus;
    default:
      return 0;
  }
}

// Formats a figure, showing the widow bonus apart from the rest; a plain zero becomes a dash.
std::string tReferee::ScoreText(int place, int kind) {
  using std::to_string;
  std::string text = to_string(static_cast<long long>(std::nearbyint(ScoreValue(place, kind))));
  if (SettledMark && place >= 1 && place <= 3 && (kind == skWhists || kind == skDealResult)) {
    const ScoreRecord& r = DealRecords[place - 1];
    const int bonus = r.WidowBonus;
    if (kind == skWhists) {
      // The whists on the previous player stand before the slash. As place is 1-based, place % 3
      // is the index of the next place's record, whose negative bonus marks the declarer, so the
      // bonus is split off on his side.
      if (bonus <= 0)
        text = to_string(r.WhistsOnPrev) + "/" + to_string(r.WhistsOnNext);
      else if (DealRecords[place % 3].WidowBonus < 0)  // the declarer sits next
        text = to_string(r.WhistsOnPrev) + "/" + to_string(r.WhistsOnNext - bonus) + "+" + to_string(bonus);
      else
        text = to_string(r.WhistsOnPrev - bonus) + "+" + to_string(bonus) + "/" + to_string(r.WhistsOnNext);
      // Empty sides are dropped: "0/12" becomes "12" and "12/0" becomes "12". "0/0" shrinks to "0"
      // and ends as the dash.
      if (text.starts_with("0/")) text.erase(0, 2);
      if (text.size() > 2 && text.ends_with("/0")) text.resize(text.size() - 2);
    } else if (bonus >= 1) {
      text = to_string(r.Result - bonus) + "+" + to_string(bonus);
    } else if (bonus < 0) {
      // The negative number brings its own sign: a result of -37 with a bonus of -10 reads
      // "-27-10".
      text = to_string(r.Result - bonus) + to_string(bonus);
    } else {
      text = to_string(r.Result);
    }
  }
  return text == "0" ? "—" : text;
}

// Prices the standard rows under the desk's present rules, so the value changes with the scoring
// options.
float tReferee::AveragePrice() {
  tCustomRandomizer nudges;  // read by the screens and the statistics, never by the controller
  return WeightedAveragePrice(StandardPriceRows(), [&](const tPriceRow& row, tScoreRecords& records) {
    ScoreWith(nudges, row.Contract, row.First, row.Second, row.RaspasCount, row.DeclarerTricks,
              row.FirstTricks, row.SecondTricks, records);
  });
}

int tReferee::NextFirstHand(int place) {
  return Desk.NextPlace(place);
}

}  // namespace mReferee
