/*
 * Holds the state of one card table and carries a deal through its stages. A card's PlaceIndex and
 * Owner are the source of truth; places and players rebuild their card sets from them in
 * Invalidate, and BeginUpdate and EndUpdate gather the resulting reports into one. Answers enter
 * through MakeBid, ApplyDiscard and PlayCard, which end a running computer decision, ask the
 * referee, log or move, and then move the stage on or wake the controller waiting for them. The
 * recorder supplies the contract, the declarer and past tricks, so most questions about a deal are
 * answered from its log. The controller runs on a thread of its own, which is why replacing
 * players, rules or places first halts or stops it.
 */
#include "engine/mDesk.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <thread>
#include <utility>

#include "engine/mLook.h"
#include "engine/mRaspas.h"
#include "engine/mReferee.h"
#include "engine/mSystem.h"
#include "engine/mUnpas.h"
#include "platform/pCodePage.h"
#include "platform/pStrings.h"

namespace {

// Stored idents are short strings of at most 255 characters.
std::string ShortString(std::string text) {
  // Counts code points, not bytes, so the cut at pos falls between characters even where one takes
  // several bytes.
  std::size_t pos = 0;
  for (int n = 0; n < 255 && pos < text.size(); ++n) NextCodePoint(text, pos);
  text.resize(pos);
  return text;
}

template <typename Action>
void ForEachCard(tCardSet cards, Action action) {
  // cards is a copy, so the action may move cards and so rebuild the set it was taken from. Each
  // turn clears the lowest bit: 0b1100 gives 2, then 3.
  for (; cards; cards &= cards - 1) action(static_cast<iCard>(__builtin_ctz(cards)));
}

// Rounds half to even, as the platform does.
double RoundEven(double x) {
  // This relies on the default rounding mode: 2.5 gives 2 and 3.5 gives 4.
  return std::nearbyint(x);
}

}  // namespace

// Cards

const tClassInfo tCard::ClassInfoOf{"tCard", &tComponent::ClassInfoOf};

tCard::tCard(tCardDesk& desk, iCard code) : Desk(desk), Code(code) {}

void tCard::SetPosition(int left, int top) {
  Left = left;
  Top = top;
  SetVisible(true);
}

void tCard::SetVisible(bool visible) {
  if (Visible == visible) return;
  Visible = visible;
  Repaint();
}

void tCard::Click() {
  Desk.CardClicked(*this);
}

// Moving to a seat also hands the card to the player there, through SetOwner, which calls MoveTo
// again. Each of the two stores its own field before calling the other, so the second call finds
// nothing to change and returns. Where no player sits, as on the table, the owner stays, and that
// is how a played card is still traced to its player. The card is hidden even when it already lies
// in the place.
void tCard::MoveTo(tPlaceIndex place) {
  SetVisible(false);
  if (place == PlaceIndex) return;
  Desk.BeginUpdate();
  tPlaceIndex old = PlaceIndex;
  PlaceIndex = place;
  Desk.GetPlace(old).Invalidate();
  Desk.GetPlace(place).Invalidate();
  if (tPlayer* seated = Desk.GetPlace(place).Player()) SetOwner(seated->Number);
  Desk.EndUpdate();
}

// A change of owner also brings the card into the new owner's place. A caller who wants it
// elsewhere, as ApplyDiscard does, has to move it afterwards.
void tCard::SetOwner(tPlayerNumber owner) {
  if (owner == Owner) return;
  Desk.BeginUpdate();
  tPlayerNumber old = Owner;
  Owner = owner;
  Desk.Player(old).Invalidate();
  Desk.Player(owner).Invalidate();
  MoveTo(Desk.Player(owner).Place->Index);
  Desk.EndUpdate();
}

void tCard::SetSelected(bool selected) {
  tCardSet bit = CardBit(Code);
  Desk.BeginUpdate();
  Desk.SelectedCards = selected ? Desk.SelectedCards | bit : Desk.SelectedCards & ~bit;
  Place().Invalidate();
  Desk.EndUpdate();
}

void tCard::SetHinted(bool hinted) {
  tCardSet bit = CardBit(Code);
  Desk.BeginUpdate();
  Desk.HintedCards = hinted ? Desk.HintedCards | bit : Desk.HintedCards & ~bit;
  Place().Invalidate();
  Desk.EndUpdate();
}

void tCard::SetHighlighted(bool highlighted) {
  if (highlighted)
    Desk.SetHighlightedCard(this);
  else if (Desk.HighlightedCard == this)
    Desk.SetHighlightedCard(nullptr);
}

tPlace& tCard::Place() const {
  return Desk.GetPlace(PlaceIndex);
}

tPlayer* tCard::Player() const {
  return Desk.Players[Owner];
}

// Components

const tClassInfo tDeskComponent::ClassInfoOf{"tDeskComponent", &tComponent::ClassInfoOf};

void tDeskComponent::NotifyChanged() {
  // Inside nested updates Changed stays set, so the report at the end of the outermost update
  // still finds this part.
  if (Desk.UpdateDepth > 1) return;
  Desk.ComponentChanged(*this);
  Changed = false;
}

tCard& tCardHolder::CardAt(int n) const {
  return *Desk.Cards[NthHighestCard(CardSet, n)];
}

void tCardHolder::TakeCards(tCardSet cards) {
  Desk.BeginUpdate();
  ForEachCard(cards, [&](iCard card) { TakeCard(*Desk.Cards[card]); });
  Desk.EndUpdate();
}

// Places

const tClassInfo tPlace::ClassInfoOf{"tPlace", &tDeskComponent::ClassInfoOf};

tPlace::tPlace(tCardDesk& desk, tPlaceIndex index) : tCardHolder(desk, ckPlace), Index(index) {
  Ident = PlaceNames[index];
  Name = Ident;
}

// Rebuilds the set from all cards instead of adding or removing one bit, so it is right after any
// number of moves.
void tPlace::Invalidate() {
  CardSet = 0;
  for (auto& card : Desk.Cards)
    if (card && card->PlaceIndex == Index) CardSet |= CardBit(card->Code);
  Changed = true;
}

void tPlace::TakeCard(tCard& card) {
  card.MoveTo(Index);
}

void tPlace::SetPlayer(std::unique_ptr<tPlayer> player) {
  if (!player || player.get() == Seated.get()) return;
  if (Seated) player->Number = Seated->Number;
  player->Place = this;
  // The slot must point to the newcomer before the old player is destroyed by the next line: the
  // old player's destructor empties the slot only while it still points to him. The newcomer has
  // his predecessor's number by now, and with it his cards, since cards name their owner by
  // number.
  Desk.Players[player->Number] = player.get();
  Seated = std::move(player);
  Seated->Invalidate();
  UpdateFaceDown();
}

void tPlace::SetFaceDown(bool faceDown) {
  if (FaceDown == faceDown) return;
  Desk.BeginUpdate();
  FaceDown = faceDown;
  Invalidate();
  Desk.EndUpdate();
}

void tPlace::UpdateFaceDown() {
  tPlayer* p = Player();
  if (!p || !Desk.Recorder) return;
  // Opened hands, and all hands once play is over, show everywhere but at piNorth. Otherwise a
  // hand is face up when a person plays it or the rules lay it open.
  bool faceUp = ((Desk.HandState != ahNormal || Desk.Stage > dsPlay) && Index != piNorth) || p->Interactive ||
                IsOpenHand();
  SetFaceDown(!faceUp);
}

bool tPlace::IsOpenHand() const {
  tPlayer* p = Player();
  if (!p || !Desk.Recorder || !Desk.Referee) return false;
  tBidCode contract = Desk.Contract();
  // True until the first card falls in a deal whose declarer is player 1. It keeps the hands
  // closed below that would otherwise be shown before his lead.
  bool beforeFirstLead = Desk.Recorder->PlayedCardCount() == 0 && &Desk.Declarer() == &Desk.Player(1) &&
                         Desk.GetPlace(piDeskTop).CardSet == 0;
  // In an open defence a defender without a role shows his cards, except against a misere whose
  // declarer still has to make the first lead.
  if (Desk.Stage == dsPlay && Desk.IsOpenDefence() && p->Role() == prNone)
    return !(contract == bcMisere && beforeFirstLead);
  if (Desk.Stage == dsContract) return p->Number == 0;
  if (Desk.Stage != dsPlay) return false;
  if (Desk.FirstTurnDown && beforeFirstLead) return false;
  bool claimed = Desk.ClaimPlayer != 0 && Desk.ClaimPlayer == p->Number;
  // The declarer shows his hand only with a claim. A whister shows his when his partner's hand is
  // the open one, so both defenders lie open together. In an all-pass deal the open hand stays
  // closed, and a player without a role shows only if he made the claim.
  switch (p->Role()) {
    case prDeclarer:
      return claimed;
    case prWhister:
      return p->Partner().Role() == prOpenHand;
    case prOpenHand:
      return contract != bcPass;
    default:
      return contract == bcPass && claimed;
  }
}

bool tPlace::CardsVisible() const {
  return !(IsDummy && Desk.GetGusarik() && Desk.Stage == dsPlay && Desk.Contract() == bcPass);
}

tCardSet tPlace::DealtCards() const {
  return Desk.Recorder->DealtHand(Index);
}

int tPlace::ScoreValue(int kind) const {
  return static_cast<int>(RoundEven(Desk.Referee->ScoreValue(Index, kind)));
}

std::string tPlace::ScoreText(int kind) const {
  return Desk.Referee->ScoreText(Index, kind);
}

std::string tPlace::ColumnText(int column) const {
  std::string text = ScoreColumns[column];
  // The mark shows a pool that has reached the limit; the Leningrad style goes without it.
  if (column == scPool && Desk.GameKind == gkPoolLimit && ColumnValue(scPool) >= Desk.GameLimit &&
      Desk.GameStyle != gyLeningrad)
    text += ">>";
  return text;
}

// Reads the last entry of a column, closed or still open: "4.10." loses its final dot, then all up
// to the last remaining dot, and gives 10. An empty column gives 0.
int tPlace::ColumnValue(int column) const {
  std::string_view text = ScoreColumns[column];
  if (!text.empty() && text.back() == '.') text.remove_suffix(1);
  std::size_t dot = text.rfind('.');
  if (dot != std::string_view::npos) text.remove_prefix(dot + 1);
  int value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

float tPlace::NormalizedResult() const {
  float result =
      static_cast<float>(ScoreValue(skDealResult) - ScoreValue(skWidowBonus)) / Desk.Referee->AveragePrice();
  // The bound holds a single extreme deal to 150 average prices either way.
  return std::clamp(result, -150.0f, 150.0f);
}

// Players

namespace {
// The two card sets have no setter and so can only be read; Ident can also be written. The casts
// hold because the table belongs to tPlayer's class information.
const tPropInfo PlayerProps[] = {
    [] {
      tPropInfo p;
      p.Name = "Ident";
      p.Kind = tkString;
      p.GetStr = [](const tObject& o) { return static_cast<const tPlayer&>(o).GetIdent(); };
      p.SetStr = [](tObject& o, const std::string& v) { static_cast<tPlayer&>(o).Ident = v; };
      return p;
    }(),
    [] {
      tPropInfo p;
      p.Name = "CardSet";
      p.Kind = tkInteger;
      p.GetOrd = [](const tObject& o) -> std::int64_t { return static_cast<const tPlayer&>(o).CardSet; };
      return p;
    }(),
    [] {
      tPropInfo p;
      p.Name = "DealCardSet";
      p.Kind = tkInteger;
      p.GetOrd = [](const tObject& o) -> std::int64_t {
        return static_cast<const tPlayer&>(o).DealCardSet();
      };
      return p;
    }(),
};
}  // namespace

const tClassInfo tPlayer::ClassInfoOf{"tPlayer", &tDeskComponent::ClassInfoOf, PlayerProps};

tPlayer::tPlayer(tCardDesk& desk) : tCardHolder(desk, ckPlayer) {}

tPlayer::~tPlayer() {
  if (Desk.Players[Number] == this) Desk.Players[Number] = nullptr;
}

std::string tPlayer::GetIdent() const {
  if (Place && Place->IsDummy) return TranslateText("Болван");
  return Ident;
}

void tPlayer::Invalidate() {
  CardSet = 0;
  for (auto& card : Desk.Cards)
    if (card && card->Owner == Number) CardSet |= CardBit(card->Code);
  Changed = true;
}

void tPlayer::TakeCard(tCard& card) {
  card.SetOwner(Number);
}

double tPlayer::Rating(int index) const {
  (void)index;
  return 0.0;
}

void tPlayer::ClearScores() {
  for (std::string& column : Place->ScoreColumns) column.clear();
}

// The plain player follows the record: he repeats the next logged code when the referee allows it
// now and passes otherwise. Contract and Whist below work in the same way, falling back on the
// last bid and on a pass.
tBidCode tPlayer::Bid() {
  int code = Desk.Recorder->NextLoggedCode();
  return Desk.Referee->IsBidAllowed(static_cast<tBidCode>(code)) ? static_cast<tBidCode>(code) : bcPass;
}

tCardSet tPlayer::Discard() {
  int next = Desk.Recorder->NextLoggedCode();
  // A replayed deal discards what its record holds; the record's discard sits in the next entry.
  if (next > 0 && Desk.Referee->ContractAllowed(static_cast<tBidCode>(next)))
    return Desk.Recorder->NextLoggedDiscard();
  // With ten cards or fewer there is nothing to put away.
  if (CardCount() <= 10) return 0;
  // Its twelve cards: the open widow on the table is no lead to follow.
  return CardBit(HighestCard(CardSet)) | CardBit(LowestCard(CardSet));
}

tBidCode tPlayer::Contract() {
  int next = Desk.Recorder->NextLoggedCode();
  if (next > 0 && Desk.Referee->ContractAllowed(static_cast<tBidCode>(next)))
    return static_cast<tBidCode>(next);
  return LastBid();
}

tWhistAnswer tPlayer::Whist() {
  int next = Desk.Recorder->NextLoggedCode();
  return Desk.Referee->IsWhistAllowed(static_cast<tWhistAnswer>(next)) ? static_cast<tWhistAnswer>(next)
                                                                       : waPass;
}

// The pick comes from PlayRandomizer, which NextDeal seeds from South's cards, so a replay with
// the same calls gives the same cards.
iCard tPlayer::Turn() {
  return Desk.PlayRandomizer.RandomCardOf(LegalCards());
}

// Tells how long to wait so that quick answers take about the average time. The average moves by a
// fortieth: at 1000, an answer after 200 makes it (200 + 39000) / 40 = 980 and the wait 780. An
// answer slower than average waits 1, and one of four averages or more is left out, so a single
// long think does not shift the pace.
int tPlayer::PacingDelay(int elapsed) {
  if (IsInteractive() || elapsed <= 0 || elapsed >= 4 * PaceAverage) return 0;
  PaceAverage = (elapsed + 39 * PaceAverage) / 40;
  return std::max(1, PaceAverage - elapsed);
}

tCardSet tPlayer::Hand() const {
  return Place->CardSet;
}

// Follow suit if possible, else trump, else play anything. LeadCard may be the widow's card, which
// is then the one to follow.
tCardSet tPlayer::LegalCards() const {
  tCardSet hand = Hand();
  iCard lead = Desk.LeadCard();
  if (lead != NoCard) {
    tCardSet result = hand & SuitMask[CardSuit(lead)];
    int trump = Desk.Trump();
    if (!result && trump != NoTrump) result = hand & SuitMask[trump];
    if (result) return result;
  }
  return hand;
}

// Players 1 to 3 go round in a circle. From player 0 the next is 1 and the previous 3, so both
// calls work for the widow's holder too.
tPlayer& tPlayer::NextPlayer() const {
  return Desk.Player(Number == 3 ? 1 : Number + 1);
}

tPlayer& tPlayer::PrevPlayer() const {
  return Desk.Player(Number <= 1 ? 3 : Number - 1);
}

tPlayer& tPlayer::Declarer() const {
  return Desk.Declarer();
}

// The other defender for a defender; the declarer and player 0 get themselves. With player 0 as
// declarer, when nobody has bid, a defender gets the previous player, which can be player 0's
// neighbour in number but never player 0 himself.
tPlayer& tPlayer::Partner() const {
  tPlayer* declarer = &Declarer();
  if (declarer == this || Number == 0) return const_cast<tPlayer&>(*this);
  return &PrevPlayer() == declarer ? NextPlayer() : PrevPlayer();
}

// 0 is the declarer, 1 the player after him, 2 the one before. Declarer 3 and player 1 give (1 - 3
// + 3) % 3 = 1. When player 0 stands as declarer the seats count from player 1 instead, as GetLook
// lays the hands out.
int tPlayer::SeatFromDeclarer() const {
  int declarer = Declarer().Number;
  return declarer == 0 ? Number - 1 : (Number - declarer + 3) % 3;
}

// The order of the tests matters: the dummy counts as an open hand after the contract whatever he
// answered, and whist answers are looked at only once the stage has passed dsContract.
tPlayerRole tPlayer::Role() const {
  if (Place->IsDummy && Desk.Stage > dsContract) return prOpenHand;
  if (Number == 0) return prWidowHolder;
  if (&Declarer() == this) return prDeclarer;
  if (Desk.Stage <= dsContract) return prNone;
  tWhistAnswer answer = WhistAnswer();
  if (Desk.GetGusarik())
    return answer == waHalf || answer == waPass ? prPasser : answer == waWhist ? prWhister : prNone;
  // With this rule on, six spades must be whisted, so the answers are not asked for.
  if (Desk.Contract() == bcSixSpades && Desk.Stalingrad) return prWhister;
  // A defender who passed lays his cards open when his partner whisted in the open, and is out of
  // the play otherwise.
  if (answer == waHalf || answer == waPass) return Partner().WhistAnswer() == waOpen ? prOpenHand : prPasser;
  if (answer == waWhist || answer == waOpen || answer == waBlind) return prWhister;
  return prNone;
}

bool tPlayer::IsInteractive() const {
  if (Desk.PlayMode != pmNormal) return false;
  if (Desk.HandState == ahDialog) return Place->Index != piNorth;
  tPlayerRole role = Role();
  // Of a person and a computer defending together in the open, the person plays both hands: each
  // of the two counts as interactive. AutoWhistControl turns this off.
  if (Desk.Stage == dsPlay && Desk.IsOpenDefence() && role == prNone &&
      Partner().Interactive != Interactive && !Desk.AutoWhistControl)
    return true;
  // An open hand is played by its partner, so his setting decides.
  if (role == prOpenHand) return Partner().IsInteractive();
  return Interactive;
}

bool tPlayer::MayJumpBid() const {
  switch (Desk.JumpBid) {
    case jbYes:
      return true;
    case jbNo:
      return false;
    case jbNoToComputer:
      return Interactive;
  }
  return true;
}

tBidCode tPlayer::LastBid() const {
  return Desk.Recorder->LastAnswer(Number, false, 0);
}

tBidCode tPlayer::LastNonPassBid() const {
  return Desk.Recorder->LastAnswer(Number, true, 1);
}

tWhistAnswer tPlayer::WhistAnswer() const {
  return Desk.Recorder->WhistAnswerOf(Number);
}

tPlayer* tPlayer::TrickLeader() const {
  return Desk.Stage == dsPlay ? Desk.TrickLeader() : nullptr;
}

int tPlayer::TrickNumber() const {
  return Desk.Stage == dsPlay ? Desk.TrickNumber() : 0;
}

// Here PlayedCardCount serves as a number of tricks: each is fetched from the record and given to
// the owner of its winning card. A full trick still on the table is added separately.
int tPlayer::TricksWon() const {
  int trump = Desk.Trump();
  int won = 0;
  int played = Desk.Recorder->PlayedCardCount();
  for (int i = 1; i <= played; ++i) {
    tPackedTrick trick = 0;
    if (!Desk.Recorder->GetTrick(-i, trick)) continue;
    iCard winner = ::TrickWinner(trick, trump);
    if (winner != NoCard && Desk.Cards[winner]->Owner == Number) ++won;
  }
  if (Desk.IsTrickComplete()) {
    iCard winner = ::TrickWinner(Desk.CurrentTrick(), trump);
    if (winner != NoCard && Desk.Cards[winner]->Owner == Number) ++won;
  }
  return won;
}

// After a settled claim the declarer has the claimed tricks and the defenders share what is left
// of ten. With 6 claimed, 1 won by the defender before the declarer and 0 by his partner, 3
// remain: the first gets 1 of them and the partner 2, the odd trick going to the one who plays
// after the declarer. The two roundings together use up the rest exactly.
int tPlayer::TricksCounted() const {
  if (!Desk.ClaimSettled) return TricksWon();
  bool allPass = Desk.Contract() == bcPass;
  if (allPass) return Desk.ClaimPlayer == Number ? Desk.ClaimTricks : TricksWon();
  if (&Declarer() == this) return Desk.ClaimTricks;
  int won = TricksWon();
  int rest = 10 - Desk.ClaimTricks - won - Partner().TricksWon();
  return won + (&NextPlayer() == &Declarer() ? rest / 2 : (rest + 1) / 2);
}

bool tPlayer::HasCardOnTable() const {
  return (CardSet & Desk.GetPlace(piDeskTop).CardSet) != 0;
}

// What this player may know of another hand: an open hand in full, a closed one only as far as its
// cards have reached the table or the tricks.
tCardSet tPlayer::VisibleCardsOf(const tPlayer& other) const {
  if (&other == this) return CardSet;
  if (other.Place->IsOpenHand()) return other.CardSet;
  return other.CardSet & (Desk.GetPlace(piDeskTop).CardSet | Desk.GetPlace(piTricks).CardSet);
}

int tPlayer::Score(int column) const {
  return Place->ColumnValue(column);
}

tCardSet tPlayer::DealCardSet() const {
  return Desk.Recorder->DealtHand(Place->Index);
}

// Adds to the open entry at the end of a column, or starts a new one behind a closing dot. Adding
// 6 turns "4.10" into "4.16" and "4.10." into "4.10.16", as entries are running totals.
void tPlayer::AddScore(int column, int delta) {
  if (Desk.IsAnalysis() || delta == 0) return;
  std::string& text = Place->ScoreColumns[column];
  // A saved sheet may stand at the edge of 32 bits: the entry stops there instead of wrapping round.
  const auto open = static_cast<int>(std::clamp<std::int64_t>(
      std::int64_t(Place->ColumnValue(column)) + delta, std::numeric_limits<std::int32_t>::min(),
      std::numeric_limits<std::int32_t>::max()));
  std::size_t dot = text.rfind('.');
  text = (dot == std::string::npos ? std::string() : text.substr(0, dot + 1)) + std::to_string(open);
}

void tPlayer::CloseScoreEntries() {
  if (Desk.IsAnalysis()) return;
  // Settled decides between two opposite actions. While it is set, the open entry is taken back
  // character by character, "4.10" to "4."; otherwise it is closed, "4.10" to "4.10.". A caller
  // must therefore change Settled only after this call. A column that is empty or ends in a dot
  // stays as it is.
  for (std::string& text : Place->ScoreColumns)
    while (!text.empty() && text.back() != '.') {
      if (Desk.Settled)
        text.pop_back();
      else
        text += '.';
    }
}

// Claims

bool tPlayer::CanClaim(int tricks) const {
  // Claims end with the ninth trick. ClaimsAllowed also makes sure that the stage is dsPlay,
  // without which TrickNumber gives 0.
  if (Desk.PlayMode != pmNormal || !Desk.ClaimsAllowed() || TrickNumber() > 9) return false;
  tPlayer& declarer = Declarer();
  // The tricks still to come, this one included: 7 at trick 4.
  int rest = 11 - TrickNumber();
  int declarerWon = declarer.TricksWon();
  tBidCode contract = Desk.Contract();
  // In an all-pass deal, or for a declarer whose next opponent is still hidden, the only claim is
  // all remaining tricks.
  if (contract == bcPass || (&declarer == this && !NextPlayer().Place->IsOpenHand()))
    return tricks == TricksWon() + rest;
  if (IsMisere(contract)) {
    // Against a misere a defender can only concede that the declarer takes no further trick; the
    // declarer may name any total he can still reach.
    if (&declarer != this) return tricks == declarerWon;
    return tricks >= declarerWon && tricks <= declarerWon + rest;
  }
  if (Desk.GameKind == gkTournamentFixed || Desk.GameKind == gkTournamentGenerated)
    return &declarer == this && tricks == declarerWon + rest;
  return (&declarer == this || Place->IsOpenHand()) && tricks >= declarerWon && tricks <= declarerWon + rest;
}

void tPlayer::OfferClaim(int tricks) {
  if (Desk.PlayMode == pmNormal && !Interactive && CanClaim(tricks) &&
      (&Declarer() == this || Desk.Contract() == bcPass))
    AnnounceClaim(tricks);
}

void tPlayer::AnnounceClaim(int tricks) {
  if (Desk.ClaimPlayer == Number && Desk.ClaimTricks == tricks) return;
  Desk.ClaimPlayer = Number;
  Desk.ClaimTricks = tricks;
  tPlayerNumber number = Number;
  // The call runs later, when the player may have been replaced, so it carries his number and not
  // a pointer to him.
  Desk.PostToDesk([number](tCardDesk& desk) {
    desk.UpdateFaceDown();
    desk.ShowClaimOffer(desk.Player(number));
  });
}

// After the deal the claim is entered without asking anyone. During play a refused claim still
// leaves its player and tricks on the desk, but only an accepted one sets ClaimSettled, and the
// tricks are counted from the claim only with that.
bool tPlayer::Claim(int tricks) {
  Desk.HaltDecision();
  if (Desk.Stage == dsEndOfDeal) {
    Desk.ClaimPlayer = Number;
    Desk.ClaimTricks = tricks;
    Desk.ClaimSettled = true;
    return true;
  }
  bool accepted = ClaimAccepted(tricks);
  Desk.ClaimPlayer = Number;
  Desk.ClaimTricks = tricks;
  if (accepted) Desk.SettleByClaim();
  return accepted;
}

bool tPlayer::ClaimAccepted(int tricks) {
  if (!CanClaim(tricks)) return false;
  tPlayer& declarer = Declarer();
  // A defender's claim needs the declarer's consent alone; a declarer's claim, or one in an
  // all-pass deal, needs that of both others.
  if (Desk.Contract() != bcPass && &declarer != this) return declarer.AcceptClaim(*this, tricks);
  return NextPlayer().AcceptClaim(*this, tricks) && PrevPlayer().AcceptClaim(*this, tricks);
}

// Compares the claim with the result of a search of the remaining play. With one card left or none
// there is nothing to settle and the claim is refused.
bool tPlayer::AcceptClaim(tPlayer& claimer, int tricks) {
  if (::CardCount(Hand()) <= 1) return false;
  tPlayer& declarer = Declarer();
  tCardDesk::tRemainingTricks rest = Desk.RemainingTricks();
  if (Desk.Contract() == bcPass) {
    int next = claimer.NextPlayer().TricksWon(), prev = claimer.PrevPlayer().TricksWon();
    // When both other players have tricks, or neither has, the all-pass claim is taken without a
    // look at the search. Otherwise it must equal the claimer's tricks so far plus those the
    // search gives him.
    if ((next > 0 && prev > 0) || (next == 0 && prev == 0)) return true;
    return rest.BySeat[claimer.SeatFromDeclarer()] + claimer.TricksWon() == tricks;
  }
  bool misere = IsMisere(Desk.Contract());
  int reached = declarer.TricksWon() + rest.Declarer;
  // Each side agrees to what is no worse for it than the searched result. If that is 7 tricks in a
  // trick contract, a defender accepts a claim of 7 or fewer and the declarer one of 7 or more; in
  // a misere, where the declarer wants few tricks, the two tests change places.
  if (misere != (&declarer == this)) return tricks >= reached;
  return reached >= tricks;
}

// The roster

void tPlayerList::AddPlayerKind(std::string name, tPlayerFactory create) {
  Kinds.push_back({std::move(name), create});
}

std::unique_ptr<tPlayer> tPlayerList::CreatePlayer(int entry, tCardDesk& desk, bool interactive) const {
  std::unique_ptr<tPlayer> player;
  if (Kinds.empty()) {
    player = std::make_unique<tPlayer>(desk);  // no kinds entered yet: the plain player
  } else {
    // An entry outside the roster takes the last kind.
    const tEntry& kind = entry >= 0 && entry < static_cast<int>(Kinds.size()) ? Kinds[entry] : Kinds.back();
    player = kind.Create(desk);
    player->Ident = kind.Name;
  }
  player->Interactive = interactive;
  return player;
}

tPlayerList& PlayerList() {
  // The list is built on the first call, so kinds can be entered by start-up code of any other
  // file, whatever the order in which that runs.
  static tPlayerList list;
  return list;
}

tDeskClasses& DeskClasses() {
  static tDeskClasses classes;
  return classes;
}

// Referee

const tClassInfo tReferee::ClassInfoOf{"tReferee", &tDeskComponent::ClassInfoOf};

bool tReferee::ContractAllowed(tBidCode code) {
  // The bound comes first because the code is used as an index. Either way Message is left to
  // match the answer: empty on success, otherwise the text that MakeBid shows.
  if (code < 104 && GetContractSet()[code]) {
    Message.clear();
    return true;
  }
  Message = FormatMessageText({"Contract % not allowed now", TermText(tmContractLong, code)});
  return false;
}

// The declarer must be the one to act and have all twelve cards in his place, with the widow taken
// up; the discard has to leave exactly ten of his own.
bool tReferee::CheckDiscard(tCardSet discard) {
  tPlayer& declarer = Desk.Declarer();
  if (Desk.Stage == dsDiscard && &declarer == &Desk.PointPlayer() && declarer.Place->CardCount() == 12 &&
      ::CardCount(declarer.CardSet & ~discard) == 10) {
    Message.clear();
    return true;
  }
  Message = FormatMessageText({"Invalid Discard"});
  return false;
}

// Searches upwards from the current contract. Pass and lower codes are skipped, and outside the
// auction and the contract stage nothing fits, so the answer is 0.
tBidCode tReferee::LowestAllowedBid() {
  int current = Desk.Contract();
  if (current > bcWithout3) return 0;
  for (int code = current; code <= bcWithout3; ++code) {
    if (code <= bcPass) continue;
    bool allowed = Desk.Stage == dsAuction    ? IsBidAllowed(static_cast<tBidCode>(code))
                   : Desk.Stage == dsContract ? ContractAllowed(static_cast<tBidCode>(code))
                                              : false;
    if (allowed) return static_cast<tBidCode>(code);
  }
  return 0;
}

// After two all-pass deals the factors are 3, 4, 3 and 4 for the four progressions, after five 3,
// 4, 6 and 32. The last is held at 1 << 15, so a long series cannot overflow the shift.
int tReferee::ProgressionFactor(int raspasCount) const {
  int n = std::max(0, raspasCount);
  switch (Desk.Progression) {
    case pNone:
      return 1;
    case pABound:
      return n == 0 ? 1 : n == 1 ? 2 : 3;
    case pGBound:
      return n == 0 ? 1 : n == 1 ? 2 : 4;
    case pAUnbound:
      return n + 1;
    case pGUnbound:
      return 1 << std::min(n, 15);
  }
  return 1;
}

bool tReferee::PlayBegun() const {
  return Desk.ClaimSettled || Desk.Recorder->PlayedCardCount() >= 1;
}

// Tricks above or below the contract: 5 where 6 are needed give -1. Giving up with bcWithout3
// counts as three down without any play, and before the first trick or a claim the result is 0.
int tReferee::DeclarerResult() const {
  tPlayer& declarer = Desk.Declarer();
  if (declarer.LastBid() == bcWithout3) return -3;
  if (!PlayBegun()) return 0;
  return declarer.TricksCounted() - TricksNeeded(Desk.Contract());
}

const tClassInfo tRecorder::ClassInfoOf{"tRecorder", &tDeskComponent::ClassInfoOf};

// The desk

namespace {

constexpr std::string_view BooleanNames[] = {"False", "True"};
constexpr std::string_view GameStyleNames[] = {"gyLeningrad", "gySochi", "gyRostov"};
constexpr std::string_view SharpnessNames[] = {"sUniform", "sRandom",    "sLowSharp",
                                               "sSharp",   "sHighSharp", "sMixed"};
constexpr std::string_view HandStateNames[] = {"ahNormal", "ahOpened", "ahDialog"};
constexpr std::string_view JumpBidNames[] = {"jbYes", "jbNo", "jbNoToComputer"};
constexpr std::string_view ProgressionNames[] = {"pNone", "pABound", "pGBound", "pAUnbound", "pGUnbound"};
constexpr std::string_view PenaltyNames[] = {"pnGora1",  "pnGora2",  "pnWhist3", "pnWhist4",
                                             "pnWhist5", "pnWhist8", "pnWhist10"};
constexpr std::string_view RaspasExitNames[] = {"reNormal", "reHard", "reStrong", "reSpec"};
constexpr std::string_view RaspasSlidingNames[] = {"rsSliding", "rs3Time", "rsNoSliding"};
constexpr std::string_view GoraDividerNames[] = {"dg2", "dg1"};
constexpr std::string_view ConsolationNames[] = {"co10", "co15"};
constexpr std::string_view WidowTrickPriceNames[] = {"wp0", "wp5", "wp7", "wpTrick"};

template <auto Member>
constexpr tPropInfo Flag(std::string_view name) {
  return OrdMember<Member>(name, tkEnumeration, BooleanNames);
}

tPropInfo IdentProp(std::string_view name, std::string (*get)(const tObject&)) {
  tPropInfo p;
  p.Name = name;
  p.Kind = tkString;
  p.GetStr = get;
  return p;
}

const tCardDesk& AsDesk(const tObject& o) {
  return static_cast<const tCardDesk&>(o);
}

// Gusarik and HandState go through their setters, since a change has to replace the referee or
// wake the controller; the other settings are bound to the member itself. The idents at the end
// have no setter. SetSetting and GetSettingsText reach the settings through this table.
const tPropInfo DeskProps[] = {
    OrdMember<&tCardDesk::GameLimit>("GameLimit", tkInteger),
    OrdMember<&tCardDesk::GameStyle>("GameStyle", tkEnumeration, GameStyleNames),
    [] {
      tPropInfo p;
      p.Name = "Gusarik";
      p.Kind = tkEnumeration;
      p.EnumNames = BooleanNames;
      p.GetOrd = [](const tObject& o) -> std::int64_t { return AsDesk(o).GetGusarik(); };
      p.SetOrd = [](tObject& o, std::int64_t v) { static_cast<tCardDesk&>(o).SetGusarik(v != 0); };
      return p;
    }(),
    [] {
      tPropInfo p;
      p.Name = "HandState";
      p.Kind = tkEnumeration;
      p.EnumNames = HandStateNames;
      p.GetOrd = [](const tObject& o) -> std::int64_t { return AsDesk(o).HandState; };
      p.SetOrd = [](tObject& o, std::int64_t v) {
        static_cast<tCardDesk&>(o).SetHandState(static_cast<iHandState>(v));
      };
      return p;
    }(),
    Flag<&tCardDesk::Stalingrad>("Stalingrad"),
    Flag<&tCardDesk::FirstTurnDown>("FirstTurnDown"),
    Flag<&tCardDesk::FaceUpWidow>("FaceUpWidow"),
    OrdMember<&tCardDesk::JumpBid>("JumpBid", tkEnumeration, JumpBidNames),
    Flag<&tCardDesk::MisereStop>("MisereStop"),
    Flag<&tCardDesk::WhistPassHalfAllowed>("WhistPassHalfAllowed"),
    Flag<&tCardDesk::CheckedOnly10>("CheckedOnly10"),
    Flag<&tCardDesk::Abandon3Allowed>("Abandon3Allowed"),
    Flag<&tCardDesk::GentlmanWhist>("GentlmanWhist"),
    Flag<&tCardDesk::ResponsibleWhist>("ResponsibleWhist"),
    Flag<&tCardDesk::CollectiveResponce>("CollectiveResponce"),
    OrdMember<&tCardDesk::Penalty>("Penalty", tkEnumeration, PenaltyNames),
    Flag<&tCardDesk::RemiseExitAllowed>("RemiseExitAllowed"),
    OrdMember<&tCardDesk::Progression>("Progression", tkEnumeration, ProgressionNames),
    OrdMember<&tCardDesk::RaspasExit>("RaspasExit", tkEnumeration, RaspasExitNames),
    OrdMember<&tCardDesk::GoraDivider>("GoraDivider", tkEnumeration, GoraDividerNames),
    OrdMember<&tCardDesk::RaspasSliding>("RaspasSliding", tkEnumeration, RaspasSlidingNames),
    OrdMember<&tCardDesk::Consolation>("Consolation", tkEnumeration, ConsolationNames),
    OrdMember<&tCardDesk::WidowTrickPrice>("WidowTrickPrice", tkEnumeration, WidowTrickPriceNames),
    Flag<&tCardDesk::AceTrick>("AceTrick"),
    Flag<&tCardDesk::TwoAceTrick>("TwoAceTrick"),
    Flag<&tCardDesk::ZentavelTrick>("ZentavelTrick"),
    Flag<&tCardDesk::AceKingTrick>("AceKingTrick"),
    Flag<&tCardDesk::AutoWhistControl>("AutoWhistControl"),
    OrdMember<&tCardDesk::Sharpness>("Sharpness", tkEnumeration, SharpnessNames),
    Flag<&tCardDesk::AllowBelieving>("AllowBelieving"),
    IdentProp("DealIdent", [](const tObject& o) { return AsDesk(o).GetDealIdent(); }),
    IdentProp("GameIdent", [](const tObject& o) { return AsDesk(o).GetGameIdent(); }),
    IdentProp("UserIdent", [](const tObject& o) { return AsDesk(o).GetUserIdent(); }),
    IdentProp("DealDescription", [](const tObject& o) { return AsDesk(o).GetDealDescription(); }),
};

}  // namespace

const tClassInfo tCardDesk::ClassInfoOf{"tCardDesk", &tProtoDesk::ClassInfoOf, DeskProps};

tCardDesk::tCardDesk(tComponent* owner, tCardFactory cardClass)
    : tProtoDesk(owner),
      PlayRandomizer(tRandomizer::CreateRandomized()),
      Dealer(tRandomDealer::CreateRandomized()) {
  // The cards come first: seating a player rebuilds sets by walking through them.
  for (int code = 0; code < 32; ++code) Cards[code] = cardClass(*this, static_cast<iCard>(code));
  // From 2 the nested updates below can never come down to 0, so nothing is reported while the
  // desk is half built. The depth is set to 0 at the end.
  UpdateDepth = 2;
  for (int index = 0; index < PlaceCount; ++index)
    Places[index] = std::make_unique<tPlace>(*this, static_cast<tPlaceIndex>(index));
  for (int index = 0; index < SeatCount; ++index) {
    auto player = PlayerList().CreatePlayer(0, *this, index == piSouth);
    player->Number = static_cast<tPlayerNumber>(index);
    // Seats and numbers agree only for the moment; SetFirstHand below gives the numbers 1 to 3 in
    // playing order.
    Places[index]->SetPlayer(std::move(player));
  }
  DeskState = std::make_unique<tDeskState>(*this);
  SetFirstHand(piSouth);
  Player(0).TakeCards(AllCards);
  GetPlace(piNorth).TakeCards(AllCards);
  if (auto make = DeskClasses().StandardReferee) Referee = make(*this);
  if (auto make = DeskClasses().Recorder) Recorder = make(*this);
  UpdateDepth = 0;
}

tCardDesk::~tCardDesk() {
  EndControllers();  // before anything they use goes
  Destroying = true;
  Token.reset();  // calls posted to this desk and not run yet are dropped
  // The parts go while the desk they refer to is whole: a player leaves its number's slot.
  PredictorPart.reset();
  for (auto& place : Places) place.reset();
  Referee.reset();
  Recorder.reset();
}

void tCardDesk::PostToDesk(tDeskToken token, std::function<void(tCardDesk&)> call) {
  // The call keeps only a weak hold on the desk. The token holds a pointer to the desk, hence the
  // double dereference; once the desk has dropped its token the lock fails and the call does
  // nothing.
  PostProcedure([token = std::move(token), call = std::move(call)] {
    if (auto desk = token.lock()) call(**desk);
  });
}

// tProtoDesk

std::int32_t tCardDesk::GetDealNumber() const {
  return Recorder->DealNumber;
}

// Numbers the three players from the first hand onwards; a place outside 1 to 3 counts as 1.
// Number 1 thus always means the first hand, whichever seat that is.
void tCardDesk::SetFirstHand(int place) {
  if (place < 1 || place > 3) place = 1;
  int a = NextPlace(place), b = NextPlace(a);
  int seats[3] = {place, a, b};
  for (int n = 0; n < 3; ++n) {
    tPlayer& player = *GetPlace(seats[n]).Player();
    player.Number = static_cast<tPlayerNumber>(n + 1);
    Players[n + 1] = &player;
  }
  // Cards in the hands follow the new numbers. Owner is written directly because SetOwner would
  // carry each card to another place; cards lying elsewhere keep their owner's number.
  for (auto& card : Cards)
    for (int n = 0; n < 3; ++n)
      if (card->PlaceIndex == seats[n]) card->Owner = static_cast<tPlayerNumber>(n + 1);
  GetPlace(b).IsDummy = false;
  GetPlace(a).IsDummy = false;
  GetPlace(place).IsDummy = GetGusarik();
  InvalidateAll();
}

int tCardDesk::GetFirstHand() const {
  return Player(1).Place->Index;
}

void tCardDesk::SetHandState(iHandState state) {
  if (state == HandState) return;
  HaltDecision();
  // Taken before HandState changes, since IsInteractive depends on it. Play resumes only if the
  // change has just put a person in charge of the player to act.
  bool wasInteractive = PointPlayer().IsInteractive();
  HandState = state;
  UpdateFaceDown();
  if (!wasInteractive && PointPlayer().IsInteractive()) Resume();
}

bool tCardDesk::GetGusarik() const {
  return GusarikRules;
}

tPlayerFactory tCardDesk::GetPlayerKind(int entry, std::string& name, std::size_t maxLength) const {
  const auto& kinds = PlayerList().Entries();
  if (entry < 0 || entry >= static_cast<int>(kinds.size())) return nullptr;
  name = kinds[entry].Name.substr(0, maxLength);
  return kinds[entry].Create;
}

tPlayer* tCardDesk::GetPlayerAt(int place) const {
  return GetPlace(place).Player();
}

bool tCardDesk::Command(int n) {
  // Commands from this code up may change the deal, so a decision still reading it is ended first.
  if (n >= dcRelayCards) HaltDecision();
  switch (n) {
    case dcCanUndo:
      return Recorder->CanUndo();
    case dcShowState:
      ShowInfo({"Stage=%, Point=%, Wait=%", TermText(tmStage, Stage), ProgressCode.load(),
                WaitKindNames[WaitState()]});
      return true;
    case dcRelayCards:
      RelayCards();
      return true;
    case dcTakeBack:
      Recorder->TakeBack();
      Continue();
      return true;
    case dcReplayPlay:
      Recorder->RestartPlay();
      return true;
    case dcReplayDeal:
      // With Settled set this takes back the entries of the deal about to be replayed.
      if (Settled) CloseScoreEntries();
      SetSelectedCards(0);
      // Keeps the deal's own first hand and all-pass count for the next start.
      PendingRaspasCount = RaspasCount;
      PendingFirstHand = GetFirstHand();
      Recorder->GoTo(0);
      SetStage(dsAuction);
      PredictorPart.reset();
      if (Controller) {
        UndoSettlement();
        Continue();
      } else {
        StartController();
      }
      return true;
    case dcNewGame:
      PostToDesk([](tCardDesk& desk) { desk.NewGameAndContinue(); });
      return true;
  }
  return true;
}

void tCardDesk::SetPlayerKinds(int west, int east, int south) {
  StopController();  // its computer may be thinking with a player about to be replaced
  BeginUpdate();
  int entries[3] = {west, east, south};
  int places[3] = {piWest, piEast, piSouth};
  // A negative entry leaves the player of that place as he is. A new one takes over his
  // predecessor's number and cards in SetPlayer.
  for (int i = 0; i < 3; ++i)
    if (entries[i] >= 0) GetPlace(places[i]).SetPlayer(PlayerList().CreatePlayer(entries[i], *this, true));
  EndUpdate();
}

void tCardDesk::StartDemo() {
  // NewGame must come first, as it sets PlayMode back to pmNormal.
  NewGame();
  PlayMode = pmDemonstration;
  GameKind = gkDemonstration;
  Continue();
}

void tCardDesk::Continue() {
  if (Stage == dsDeal) {
    SetStage(dsDeal);
    SetSelectedCards(0);
    SetSettled(false);
  }
  tProtoDesk::Continue();
  // A controller that still runs is told to finish its cycle and let go; one that has ended cannot
  // be revived and is replaced.
  if (Controller && !Controller->IsFinished() && !Controller->IsTerminated()) {
    Controller->RequestFinishCycle();
    Controller->SetSuspended(false);
  } else {
    StartController();
  }
}

void tCardDesk::Resume() {
  // WaitState gives wNone when there is no live controller, so this test also guards the pointer.
  if (WaitState() != wNone) Controller->SetWait(wNone, true);
}

// Controller

void tCardDesk::StartController() {
  ReapController();
  Controller = std::make_unique<tDealController>(*this);
  // Without a display nothing is set going here.
  if (PlayMode != pmNoDisplay) Controller->SetSuspended(false);
}

void tCardDesk::StopController() {
  if (!Controller || Destroying) return;
  Controller->Terminate();
  CancelControllerSearches();
  // The controller's own thread, or a step it is waiting for, cannot wait for its end: the
  // terminated controller is freed by the next start or by the desk.
  if (Controller->ThreadId() != std::this_thread::get_id() && !InControllerStep) {
    AwaitEnd(*Controller);
    Controller.reset();
  }
  // A step cut short inside an update would leave the depth raised, and every later report would
  // be held back.
  UpdateDepth = 0;
}

void tCardDesk::EndControllers() {
  // A terminated controller withdraws the step it waits for, so nothing needs to run on this
  // thread for it to end.
  if (Controller) Retired.push_back(std::move(Controller));
  // All are told to end before any is waited for, so they finish side by side.
  for (auto& controller : Retired) {
    controller->Terminate();
    CancelSearchesOf(controller->ThreadId());
  }
  for (auto& controller : Retired) AwaitEnd(*controller);
  Retired.clear();
}

void tCardDesk::AwaitEnd(tDealController& controller) {
  // A computer decision that started in the instant of the stop may have cleared the cancel: each
  // slice asks again.
  while (!controller.WaitFinished(std::chrono::milliseconds(100))) CancelSearchesOf(controller.ThreadId());
}

void tCardDesk::TerminateController() {
  if (Controller) Controller->Terminate();
}

bool tCardDesk::IsStopped() const {
  return !Controller || Controller->IsTerminated() || Controller->IsFinished();
}

int tCardDesk::WaitState() const {
  // A stopped controller waits for nothing: a pause inside one of its steps ends.
  if (!Controller || Controller->IsFinished() || Controller->IsTerminated()) return wNone;
  tWaitKind kind = Controller->GetWaitKind();
  if (kind != wNone || !Controller->IsSuspended()) return kind;
  // Suspended without a named reason: reported as a wait of its own, so that Resume and Pause take
  // it as one.
  return wPost;
}

void tCardDesk::ReapController() {
  // A terminated controller may still wait for a step of the main thread: it is freed once it ends.
  if (Controller && (Controller->IsFinished() || Controller->IsTerminated()))
    Retired.push_back(std::move(Controller));
  std::erase_if(Retired, [](const std::unique_ptr<tDealController>& c) { return c->IsFinished(); });
}

bool tCardDesk::CallStudyHandler(int& raspasCount, int& firstHand) {
  if (!StudyHandler) return false;
  tStudyDeal deal;
  deal.RaspasCount = raspasCount;
  deal.FirstHand = firstHand;
  bool supplied = StudyHandler(deal);
  // The handler serves one deal, even when it supplied none; only a demonstration keeps it for the
  // following ones.
  if (GameKind != gkDemonstration) StudyHandler = nullptr;
  if (!supplied) return false;
  // East, South, West is the order in which NextDeal gives the hands out.
  Recorder->PreparedHands = {deal.East, deal.South, deal.West};
  raspasCount = deal.RaspasCount;
  firstHand = deal.FirstHand;
  return true;
}

namespace {

int LowestCode(const tBidSet& codes) {
  for (std::size_t code = 0; code < codes.size(); ++code)
    if (codes[code]) return static_cast<int>(code);
  return -1;
}

}  // namespace

// A move that the rules allow at this moment, for use when a computed answer is refused; -1 when
// there is none or the stage takes no such move. A discard has its own call below.
int tCardDesk::LowestLegalMove() {
  switch (Stage) {
    case dsAuction:
      return LowestCode(Referee->GetAllowedBids());
    case dsContract:
      // "Вернуть" answers nothing: it sends the declarer back to the discard.
      return LowestCode(Referee->GetContractSet().reset(bcReturn));
    case dsWhisting:
      return LowestCode(Referee->GetAllowedWhists());
    case dsPlay: {
      iCard card = LowestCard(PointPlayer().LegalCards());
      return card == NoCard ? -1 : card;
    }
    default:
      return -1;
  }
}

tCardSet tCardDesk::LowestLegalDiscard() const {
  // The union covers the widow both while it lies on the table and after the declarer has taken it
  // up.
  tCardSet twelve = Declarer().Hand() | GetPlace(piDeskTop).CardSet;
  if (::CardCount(twelve) < 2) return 0;
  return CardBit(NthLowestCard(twelve, 0)) | CardBit(NthLowestCard(twelve, 1));
}

// Overridable behaviour

bool tCardDesk::GetNextDeal(tCardSet& east, tCardSet& south, tCardSet& west, std::string& ident) {
  bool goesOn = true;
  if (FinishFlag) {
    goesOn = false;
  } else {
    switch (GameKind) {
      case gkPoolLimit:
        // In 64 bits: three pools, like three limits, pass the 32-bit bound.
        goesOn = std::int64_t(WestPlace().ColumnValue(scPool)) + SouthPlace().ColumnValue(scPool) +
                     EastPlace().ColumnValue(scPool) <
                 std::int64_t(GetGusarik() ? 2 : 3) * GameLimit;
        break;
      case gkDealCount:
        goesOn = DealCount < GameLimit;
        break;
      case gkMinutes:
        // The clock counts in days, hence the factor of 24 * 60 for a limit in minutes.
        goesOn = GameLimit >= (Clock().Now() - StartTime) * 24 * 60;
        break;
      case gkDemonstration:
        goesOn = false;
        break;
      default:
        break;
    }
  }
  tDealNumber number = Dealer.NewDealNumber(Sharpness);
  Recorder->DealNumber = number;
  auto hands = Dealer.DealByNumber(number);
  east = hands[0];
  south = hands[1];
  west = hands[2];
  ident = "\"" + TranslateText(DealKindNames[DealKind(number)]) + std::to_string(number) + "\"";
  return goesOn;
}

std::string tCardDesk::GetUserIdent() const {
  return ShortString(SouthPlayer().GetIdent());
}

std::string tCardDesk::GetDealDescription() const {
  if (GameKind == gkDemonstration) return ShortString(Referee->Message);
  std::string d = "-" + Player(1).Place->Ident;
  tBidCode contract = Contract();
  // Kept in the native words, which the history shows in the language of the moment.
  if (contract == bcPass) {
    // The number of the all-pass deal in its series goes in front: a RaspasCount of 2 gives ".3-"
    // and the first hand's name.
    if (RaspasCount > 0) d = "." + std::to_string(RaspasCount + 1) + d;
    d += "," + ContractResultText(0, bcPass, SouthPlayer().TricksCounted(), true);
  } else {
    d += "," + ContractResultText(DeclarerPlace(), contract, Declarer().TricksCounted(), true);
  }
  return ShortString(d + "," + Referee->ScoreText(piSouth, skDealResult));
}

void tCardDesk::SetSettingsText(std::string_view text) {
  for (const std::string& line : SplitCommaText(text)) {
    std::string_view name = LineName(line), value = LineValue(line);
    std::int64_t number = 0;
    auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), number);
    // The whole value has to be a number: "12x" stops before its end and is refused, as is an
    // empty value. Settings earlier in the text have been applied by then. A name that no part
    // knows is passed over.
    if (ec != std::errc() || end != value.data() + value.size() || value.empty())
      RaiseMessage({"'%' is not a valid integer value", std::string(value)});
    SetSetting(name, number);
  }
}

void tCardDesk::ComponentChanged(tDeskComponent& part) {
  if (part.View) part.View->Repaint();
}

// An empty record means a new deal from the prepared hands; a record with entries is a replay, and
// its cards are left where they are. No prepared hand ends the game.
void tCardDesk::NextDeal() {
  if (Recorder->Count == 0) {
    if (Recorder->PreparedHands[0] == 0) {
      SetStage(dsEndOfGame);
      return;
    }
    BeginUpdate();
    SetDealCount(DealCount + 1);
    // All cards first go to player 0, so those left there after the three hands are the widow.
    Player(0).Place->TakeCards(AllCards);
    EastPlace().TakeCards(Recorder->PreparedHands[0]);
    SouthPlace().TakeCards(Recorder->PreparedHands[1]);
    WestPlace().TakeCards(Recorder->PreparedHands[2]);
    PlayRandomizer.Seed = SouthPlace().CardSet;  // the computer players' random picks repeat on replay
    if (OnDeal)
      PostToDesk([](tCardDesk& desk) {
        // Asked again, because the handler may be gone by the time the call runs.
        if (desk.OnDeal) desk.OnDeal(&desk);
      });
    EndUpdate();
  }
  SetStage(dsAuction);
}

bool tCardDesk::IsTournamentOver() const {
  return (GameKind == gkTournamentFixed || GameKind == gkTournamentGenerated) && Stage == dsDeal &&
         DealCount >= GameLimit;
}

int tCardDesk::ComputerMove() {
  try {
    tPlayer& player = PointPlayer();
    switch (Stage) {
      case dsAuction:
        // Seven bits keep an answer within 0 to 127, apart from the -1 that means no answer.
        return player.Bid() & 0x7F;
      case dsContract:
        return player.Contract() & 0x7F;
      case dsWhisting:
        return player.Whist() & 0x7F;
      case dsPlay:
        return player.Turn() & 0x7F;
      default:
        return -1;
    }
  } catch (const tAbortError&) {
    // A decision that was broken off is no error: it yields no move and shows no message. Other
    // exceptions are shown.
    return -1;
  } catch (const std::exception&) {
    ShowCurrentException();
    return -1;
  }
}

tCardSet tCardDesk::ComputerDiscard() {
  return Stage == dsDiscard ? PointPlayer().Discard() : 0;
}

bool tCardDesk::HasSetting(std::string_view name) const {
  for (const tObject* part : {static_cast<const tObject*>(Referee.get()),
                              static_cast<const tObject*>(Recorder.get()), static_cast<const tObject*>(this)})
    if (part && FindPublishedProp(&part->ClassInfo(), name, KindSet({tkInteger, tkEnumeration}))) return true;
  return false;
}

void tCardDesk::Pause(int kind) {
  (void)kind;
  if (PlayMode == pmNoDisplay) return;
  // A pause inside a step ends with its controller: should that one be stopped and a new one start
  // while we wait (its steps then run in here), the new one's waits are none of this pause's.
  const tDealController* owner = Controller.get();
  while (Controller.get() == owner && WaitState() != wNone) {
    // What ends the wait comes through these messages, so the loop has to let them run; the desk
    // may change while it does.
    ProcessPendingMessages();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

void tCardDesk::CardClicked(tCard& card) {
  (void)card;
  SignalBeep();
}

// Stops the controller before anything is reset, then clears scores, clock and record. The kind of
// game, its limit and the rules are left as they are, so they may be set before or after.
void tCardDesk::NewGame() {
  StopController();
  DealCount = 0;
  PendingRaspasCount = 0;
  PendingFirstHand = piEast;
  SetFirstHand(piEast);
  for (int n = 1; n <= 3; ++n) Player(n).ClearScores();
  StartTime = Clock().Now();
  TournamentPoints = 0;
  SetStage(dsDeal);
  PlayMode = pmNormal;
  FinishFlag = 0;
  Recorder->Clear();
}

// Access

void tCardDesk::SetPoint(int place) {
  if (place == Point) return;
  BeginUpdate();
  Point = place;
  if (tPlayer* player = GetPlace(place).Player()) player->Invalidate();
  DeskState->Invalidate();
  EndUpdate();
}

int tCardDesk::NextPlace(int place) const {
  int next = (place + 1) % SeatCount;
  // Skips the seat of player 0, who takes no turn.
  if (Players[0] && Players[0]->Place && next == Players[0]->Place->Index) next = (next + 1) % SeatCount;
  return next;
}

void tCardDesk::ReplaceRecorder(std::unique_ptr<tRecorder> recorder) {
  Recorder = std::move(recorder);
}

void tCardDesk::SetPlaceAt(int index, std::unique_ptr<tPlace> place) {
  if (index < 0 || index >= PlaceCount || !place || &place->Desk != this || place->Index != index ||
      place->Player())
    throw std::invalid_argument("SetPlaceAt: a place of this desk for index " + std::to_string(index) +
                                ", without a player");
  StopController();
  BeginUpdate();
  // The old place lives until the end of this method, since its scores and player are still to be
  // taken from it.
  std::unique_ptr<tPlace> old = std::exchange(Places[index], std::move(place));
  tPlace& now = *Places[index];
  now.ScoreColumns = old->ScoreColumns;
  now.IsDummy = old->IsDummy;
  now.View = old->View;
  // The new place has no player yet, so this one keeps his own number instead of taking over
  // another's.
  if (old->Seated) now.SetPlayer(std::move(old->Seated));
  now.UpdateFaceDown();
  InvalidateAll();  // reported once, when the update ends
  EndUpdate();
}

void tCardDesk::ReplaceReferee(std::unique_ptr<tReferee> referee) {
  Referee = std::move(referee);
}

// Change reporting

void tCardDesk::EndUpdate() {
  // An unmatched call does nothing and cannot drive the depth below zero.
  if (UpdateDepth <= 0) return;
  if (--UpdateDepth == 0) ReportChanges(false);
}

void tCardDesk::ReportChanges(bool force) {
  auto report = [force](tDeskComponent* part) {
    if (part && (force || part->Changed)) part->NotifyChanged();
  };
  for (auto& place : Places) report(place.get());
  for (tPlayer* player : Players) report(player);
  report(Referee.get());
  report(DeskState.get());
  report(Recorder.get());
}

// Rebuilds every part under a raised depth and then reports all of them, changed or not. Inside an
// outer update the report waits for its end and goes by the Changed marks.
void tCardDesk::InvalidateAll() {
  ++UpdateDepth;
  for (auto& place : Places) place->Invalidate();
  for (tPlayer* player : Players)
    if (player) player->Invalidate();
  for (tDeskComponent* part :
       {static_cast<tDeskComponent*>(Referee.get()), static_cast<tDeskComponent*>(DeskState.get()),
        static_cast<tDeskComponent*>(Recorder.get())})
    if (part) part->Invalidate();
  if (--UpdateDepth == 0) ReportChanges(true);
}

// Stage and deal state

void tCardDesk::SetStage(tDeskStage target) {
  if (target == Stage) {
    Referee->ValidateStage(target);
  } else if (target < Stage) {
    Stage = target;
    Referee->EnterStage();
    NotifyStage();
  } else {
    while (Stage < target) {
      // Leaving dsDeal puts an entry without a move into the record, so its Count is no longer 0
      // and NextDeal takes the deal as begun.
      if (Stage == dsDeal && target != dsEndOfGame) Recorder->LogMove(tRecorder::NoMoveCode);
      Stage = target == dsEndOfGame ? dsEndOfGame : static_cast<tDeskStage>(Stage + 1);
      Referee->EnterStage();
      NotifyStage();
      StageEntered(target);
    }
  }
  UpdateFaceDown();
  DeskState->Invalidate();
  DeskState->NotifyChanged();
}

// Sets the stage without the referee, the players or the record taking part; only the two stages
// at the ends of a deal are announced.
void tCardDesk::SetDeskStageDirect(tDeskStage stage) {
  Stage = stage;
  if (stage == dsDeal || stage == dsEndOfDeal) {
    ComponentChanged(*DeskState);
    StageEntered(stage);
  }
}

void tCardDesk::SetRaspasCount(int count) {
  if (count == RaspasCount) return;
  RaspasCount = count;
  DeskState->Invalidate();
  DeskState->NotifyChanged();
}

void tCardDesk::SetDealCount(int count) {
  if (count == DealCount) return;
  DealCount = count;
  DeskState->Invalidate();
  DeskState->NotifyChanged();
}

void tCardDesk::SetSettled(bool settled) {
  Settled = settled;
  // The referee keeps a mark of its own, which has to fall together with the desk's.
  if (!settled && Referee) Referee->SettledMark = false;
}

void tCardDesk::NotifyStage() {
  BeginUpdate();
  for (int n = 1; n <= 3; ++n) {
    tPlayer& player = Player(n);
    switch (Stage) {
      case dsAuction:
        player.BiddingStarted();
        break;
      case dsWhisting:
        player.WhistingStarted();
        break;
      case dsPlay:
        player.PlayStarted();
        break;
      case dsEndOfDeal:
        player.DealEnded();
        break;
      default:
        break;
    }
  }
  // A claim outlives only the step into dsEndOfDeal, where the tricks are still counted from it.
  // Code that settles a claim itself must therefore set it after its last change of stage, as
  // ConcedeDeal does.
  if (Stage != dsEndOfDeal) {
    ClaimPlayer = 0;
    ClaimSettled = false;
  }
  // What CardsVisible answers changes with the stage though no card moves, so the hands are marked
  // as changed by force.
  if (GetGusarik() && (Stage == dsPlay || Stage == dsEndOfDeal))
    for (int place : {piWest, piSouth, piEast}) GetPlace(place).Invalidate();
  EndUpdate();
}

void tCardDesk::UpdateFaceDown() {
  for (auto& place : Places) place->UpdateFaceDown();
}

void tCardDesk::SetSelectedCards(tCardSet cards) {
  BeginUpdate();
  for (auto& card : Cards) card->SetSelected((cards & CardBit(card->Code)) != 0);
  EndUpdate();
}

void tCardDesk::SetHintedCards(tCardSet cards) {
  BeginUpdate();
  for (auto& card : Cards) card->SetHinted((cards & CardBit(card->Code)) != 0);
  EndUpdate();
}

void tCardDesk::SetHighlightedCard(tCard* card) {
  if (card == HighlightedCard) return;
  tCard* old = HighlightedCard;
  HighlightedCard = card;
  if (old) old->Repaint();
  if (card) card->Repaint();
}

// Deal queries

tBidCode tCardDesk::Contract() const {
  tBidCode bid = Recorder->LastBid();
  return bid == 0 ? bcPass : bid;
}

int tCardDesk::DeclarerPlace() const {
  return Declarer().Place->Index;
}

tPlayer& tCardDesk::Declarer() const {
  // While nobody holds the bid this is player 0, a case that SeatFromDeclarer and ConcedeDeal
  // provide for.
  return Player(Recorder->HighBidder());
}

int tCardDesk::Trump() const {
  int denomination = BidDenomination(Contract());
  // Denominations count from 1 and suits from 0; a denomination of 0 means a contract without a
  // trump.
  return denomination ? denomination - 1 : NoTrump;
}

bool tCardDesk::IsWidowContract() const {
  return Stage > dsContract && IsWidowGame(Contract());
}

bool tCardDesk::IsOpenDefence() const {
  tBidCode c = Contract();
  if (IsMisere(c)) return true;
  // Ten tricks in a suit or no trump, with the widow or without it.
  const int denomination = BidDenomination(c);
  return CheckedOnly10 && BidLevel(c) == HighestLevel && denomination >= 1 &&
         denomination <= NoTrumpDenomination;
}

tCardSet tCardDesk::DiscardedCards() const {
  // While player 0's place still holds the widow nothing has been discarded. ApplyDiscard leaves
  // that place empty and the discard in his name; after the contract the record has it.
  if (Stage == dsDiscard || Stage == dsContract) return Player(0).Place->CardSet == 0 ? Player(0).CardSet : 0;
  if (Stage > dsContract) return Recorder->LoggedDiscard();
  return 0;
}

tPlayer* tCardDesk::TrickLeader() const {
  return GetPlace(Referee->LeaderPlace()).Player();
}

int tCardDesk::TrickNumber() const {
  return Recorder->PlayedCardCount() + 1;
}

namespace {
// The single card that a player has on the table, or none.
iCard CardOnTable(const tCardDesk& desk, const tPlayer* player) {
  if (!player) return NoCard;
  tCardSet cards = player->CardSet & desk.GetPlace(piDeskTop).CardSet;
  return cards ? LowestCard(cards) : NoCard;
}
}  // namespace

iCard tCardDesk::LeadCard() const {
  iCard widow = CardOnTable(*this, Players[0]);
  // A widow card on the table comes before the leader's own, so all three players follow it.
  return widow != NoCard ? widow : CardOnTable(*this, TrickLeader());
}

tPackedTrick tCardDesk::CurrentTrick() const {
  tPlayer* leader = TrickLeader();
  // One byte a card, lowest first: the widow's, the leader's, the next player's, and last the
  // player's before the leader, who is third to play. NoCard fills the gaps.
  iCard cards[4] = {CardOnTable(*this, Players[0]), CardOnTable(*this, leader),
                    leader ? CardOnTable(*this, &leader->NextPlayer()) : NoCard,
                    leader ? CardOnTable(*this, &leader->PrevPlayer()) : NoCard};
  return cards[0] | cards[1] << 8 | cards[2] << 16 | static_cast<tPackedTrick>(cards[3]) << 24;
}

tPackedTrick tCardDesk::GetTrick(int index) const {
  tPackedTrick trick = 0;
  if (index < Recorder->PlayedCardCount() && Recorder->GetTrick(index, trick)) return trick;
  return CurrentTrick();
}

tPlayer* tCardDesk::TrickWinner() const {
  iCard winner = ::TrickWinner(CurrentTrick(), Trump());
  return winner == NoCard ? nullptr : Cards[winner]->Player();
}

bool tCardDesk::IsTrickComplete() const {
  // The widow's card is no player's and does not count. A two-handed all-pass deal is complete
  // with two cards, all others with three.
  int onTable = ::CardCount(GetPlace(piDeskTop).CardSet & ~Player(0).CardSet);
  return onTable == (GetGusarik() && Contract() == bcPass ? 2 : 3);
}

// Seeds the randomizer with the set itself, so the same cards always give the same pick, and puts
// the seed back so that the players' own picks are not shifted.
tCard& tCardDesk::PickCard(tCardSet cards) {
  std::uint32_t saved = PlayRandomizer.Seed;
  PlayRandomizer.Seed = cards;
  iCard card = PlayRandomizer.RandomCardOf(cards);
  PlayRandomizer.Seed = saved;
  return *Cards[card];
}

std::string tCardDesk::GetDealIdent() const {
  return ShortString(Recorder->Ident);
}

double tCardDesk::ElapsedTime() const {
  return Clock().Now() - StartTime;
}

void tCardDesk::SetElapsedTime(double days) {
  StartTime = Clock().Now() - days;
}

// The answer path

bool tCardDesk::MakeBid(int code) {
  HaltDecision();
  bool accepted = false;
  auto bid = static_cast<tBidCode>(code);
  switch (Stage) {
    case dsAuction:
      if (Referee->IsBidAllowed(bid)) {
        Recorder->LogMove(code);
        Referee->NextBidder();
        accepted = true;
      } else {
        ShowRefereeMessage(Referee->Message);
      }
      break;
    case dsContract:
      if (Referee->ContractAllowed(bid) &&
          (bid == bcReturn || bid == bcWithout3 || Referee->ValidateStage(dsPlay))) {
        // Going back to the discard is carried out but not logged, and the result stays false, as
        // no contract has been named.
        if (bid == bcReturn) {
          SetStage(dsDiscard);
        } else {
          Recorder->LogMove(code);
          Referee->AfterContract();
          accepted = true;
        }
      } else {
        ShowRefereeMessage(Referee->Message);
      }
      break;
    case dsWhisting: {
      tWhistAnswer taken = bid;
      if (Referee->IsWhistAllowed(bid)) {
        accepted = true;
      } else {
        ShowRefereeMessage(Referee->Message);
        SignalBeep();
        // A refused answer is replaced by the first allowed one of pass, half and open. The
        // replacement is logged and play goes on, yet the result is false, so the caller learns
        // that his own answer was not used.
        taken = 0;
        for (tWhistAnswer fallback : {waPass, waHalf, waOpen})
          if (Referee->IsWhistAllowed(fallback)) {
            taken = fallback;
            break;
          }
        if (!taken) return false;
      }
      Recorder->LogMove(taken);
      Referee->NextWhister();
      break;
    }
    default:
      ShowRefereeMessage(FormatMessageText({"Bid allready finished"}));
      break;
  }
  // Lets the waiting controller go on, after a refusal as well.
  Resume();
  return accepted;
}

bool tCardDesk::ApplyDiscard(tCardSet discard) {
  HaltDecision();
  if (!Referee->CheckDiscard(discard)) {
    ShowRefereeMessage(Referee->Message);
    return false;
  }
  tPlayer& declarer = Declarer();
  declarer.Place->TakeCards(declarer.CardSet);
  // The order counts: taking ownership carries the discard into player 0's place, and the next
  // line moves it on to the tricks. That leaves his place empty, by which DiscardedCards knows
  // that the discard is made.
  Player(0).TakeCards(discard);
  GetPlace(piTricks).TakeCards(discard);
  SetStage(dsContract);
  return true;
}

bool tCardDesk::PlayCard(iCard card) {
  HaltDecision();
  if (!Referee->IsTurnAllowed(card)) {
    ShowRefereeMessage(Referee->Message);
    return false;
  }
  if (Stage == dsPlay) {
    SetSelectedCards(0);
    SetHintedCards(0);
    Cards[card]->MoveTo(piDeskTop);
    CancelControllerSearches();  // the computer's proposal for this card is no longer wanted
    Resume();
  } else if (Stage == dsDeal) {
    int holder = Player(0).Place->Index;
    // Cards are being laid out by hand: a card goes from the undealt ones to the player at the
    // point, or back. When the point is at the undealt cards it first moves to the player with the
    // fewest cards, the lowest number on a tie.
    if (Point == holder) {
      int fewest = Player(1).Place->Index;
      for (int n = 2; n <= 3; ++n)
        if (Player(n).Place->CardCount() < GetPlace(fewest).CardCount()) fewest = Player(n).Place->Index;
      SetPoint(fewest);
    }
    Cards[card]->MoveTo(static_cast<tPlaceIndex>(Cards[card]->PlaceIndex == holder ? Point : holder));
  }
  return true;
}

// Settings by name

std::int64_t GetSetting(const tObject& object, std::string_view name, std::int64_t deflt) {
  return GetOrdPropByName(object, name, deflt);
}

bool tCardDesk::SetSetting(std::string_view name, std::int64_t value) {
  HaltDecision();
  // The first part that has the name takes the value, the desk before the referee and the
  // recorder.
  for (tObject* part : {static_cast<tObject*>(this), static_cast<tObject*>(Referee.get()),
                        static_cast<tObject*>(Recorder.get())})
    if (part && SetOrdPropByName(*part, name, value)) return true;
  return false;
}

std::string tCardDesk::GetSettingsText() const {
  std::vector<const tPropInfo*> props;
  for (const tPropInfo* p : ClassInfo().AllProps())
    if ((p->Kind == tkInteger || p->Kind == tkEnumeration) && p->GetOrd) props.push_back(p);
  std::sort(props.begin(), props.end(),
            [](const tPropInfo* a, const tPropInfo* b) { return FoldCase(a->Name) < FoldCase(b->Name); });
  std::vector<std::string> lines;
  // Walking backwards gives the names in descending order, without regard to case. Only the desk's
  // own settings are listed, and SetSettingsText reads this form.
  for (auto it = props.rbegin(); it != props.rend(); ++it)
    lines.push_back(std::string((*it)->Name) + "=" + std::to_string((*it)->GetOrd(*this)));
  return JoinCommaText(lines);
}

// Score sheet

std::string tCardDesk::GetScoreSheet() const {
  std::string sheet;
  for (int place = 1; place <= 3; ++place)
    for (const std::string& column : GetPlace(place).ScoreColumns) sheet += column + ";";
  return sheet;
}

void tCardDesk::SetScoreSheet(std::string_view text) {
  std::string rest(text);
  for (int place = 1; place <= 3; ++place)
    for (std::string& column : GetPlace(place).ScoreColumns) column = CutToken(rest, ";");
}

void tCardDesk::CloseScoreEntries() {
  for (int n = 1; n <= 3; ++n) Player(n).CloseScoreEntries();
}

// Other

void tCardDesk::SetGusarik(bool gusarik) {
  if (gusarik == GetGusarik()) return;
  auto make = gusarik ? DeskClasses().GusarikReferee : DeskClasses().StandardReferee;
  // Without a maker for the variant the present rules stay in force.
  if (!make) return;
  HaltDecision();  // a decision reads the referee it would replace
  Referee = make(*this);
  GusarikRules = gusarik;
  SetFirstHand(GetFirstHand());  // the dummy's mark follows the variant
}

double tCardDesk::Price(tBidCode contract, tWhistAnswer first, tWhistAnswer second, int declarerTricks,
                        int firstTricks, int secondTricks) {
  tScoreRecords records{};
  // The computer players price inside their decisions: a price draws nothing from the play
  // randomizer, whose picks must not depend on how many prices were asked.
  mReferee::ScoreApart(*Referee, contract, first, second, RaspasCount, declarerTricks, firstTricks,
                       secondTricks, records);
  // Rounds to the nearest third: 7.4 becomes 22.2, then 22, then 7.33.
  return RoundEven(3 * records[0].ResultValue) / 3;
}

int tCardDesk::StatisticsKind() const {
  if (IsAnalysis() || IsStudy) return 0;
  if (GameKind == gkTournamentFixed || GameKind == gkTournamentGenerated || GameKind == gkDemonstration)
    return 1;
  int kind = DealKind(GetDealNumber());
  return kind == sUniform || kind == sRandom || kind == sLowSharp ? 3 : 2;
}

// Claims need at least one person at the table; three computers play the deal out.
bool tCardDesk::ClaimsAllowed() const {
  return AllowBelieving && Stage == dsPlay &&
         (WestPlayer().Interactive || EastPlayer().Interactive || SouthPlayer().Interactive);
}

void tCardDesk::SettleByClaim() {
  if (!ClaimsAllowed() || ClaimPlayer == 0) return;
  // From here on TricksCounted goes by the claim. The search under way has no more use, and the
  // waiting controller is let go to find the deal settled.
  ClaimSettled = true;
  CancelControllerSearches();
  Resume();
}

// Ends the deal and the game at once with South giving up: the tricks still open are counted the
// way that is worst for him, and this is entered as a settled claim in his name.
void tCardDesk::ConcedeDeal() {
  if (Stage > dsPlay) return;
  HaltDecision();
  // With this flag set GetNextDeal answers that the game does not go on.
  FinishFlag = 2;
  if (Stage <= dsContract) {
    SetStage(dsContract);
    // South as declarer gives up the contract itself when the referee allows it.
    if (&Declarer() == &SouthPlayer() && Referee->IsBidAllowed(bcWithout3)) MakeBid(bcWithout3);
  }
  SetStage(dsPlay);
  tPlayer& south = SouthPlayer();
  tPlayer& declarer = Declarer();
  tBidCode contract = Contract();
  bool misere = IsMisere(contract);
  int tricks;
  // Another's misere takes no further trick. In an all-pass deal or his own misere South gets all
  // that the others have not won. His own trick contract stays at what he has, and another's gets
  // all but the defenders' tricks: with 2 and 1 of those, 7.
  if (misere && &declarer != &south)
    tricks = declarer.TricksWon();
  else if (contract == bcPass || declarer.Number == 0 || misere)
    tricks = 10 - WestPlayer().TricksWon() - EastPlayer().TricksWon();
  else if (&declarer == &south)
    tricks = south.TricksWon();
  else
    tricks = 10 - declarer.NextPlayer().TricksWon() - declarer.PrevPlayer().TricksWon();
  // Set only now, because the changes of stage above clear the claim.
  ClaimTricks = tricks;
  ClaimPlayer = south.Number;
  ClaimSettled = true;
  Continue();
}

void tCardDesk::SetAnalysis(bool analysis) {
  if (analysis == IsAnalysis()) return;
  HaltDecision();
  if (analysis) {
    auto stream = std::make_unique<std::string>();
    Recorder->SaveToStream(*stream);
    Snapshot = std::move(stream);
  } else {
    std::unique_ptr<std::string> stream = std::move(Snapshot);
    // The deal comes back as it was; the game's clock, which ran on through the analysis, does not.
    const double elapsed = ElapsedTime();
    Recorder->LoadFromStream(*stream);
    SetElapsedTime(elapsed);
  }
  // During the analysis a person plays the two other seats; afterwards they go back to the
  // computer.
  WestPlayer().Interactive = IsAnalysis();
  EastPlayer().Interactive = IsAnalysis();
  UpdateFaceDown();
}

void tCardDesk::CancelControllerSearches() {
  if (Controller) CancelSearchesOf(Controller->ThreadId());
}

void tCardDesk::HaltDecision() {
  // A controller's own decisions, and the steps of play mode 3, need no halt; the controllers of
  // the desk belong to the main thread.
  if (OnControllerThread()) return;
  // Asked again at every turn: a decision is ended by its own controller only.
  auto stillDeciding = [this] {
    bool deciding = false;
    auto halt = [&](tDealController* controller) {
      if (!controller || !controller->IsDeciding()) return;
      controller->Halt();
      deciding = true;
    };
    halt(Controller.get());
    for (auto& retired : Retired) halt(retired.get());
    return deciding;
  };
  ++HaltDepth;
  // The depth comes down again even if a message handled below throws.
  struct tLeave {
    int& Depth;
    ~tLeave() { --Depth; }
  } leave{HaltDepth};
  while (stillDeciding()) {
    // Handlers run in here and may change the desk, so a caller should read its state after this
    // call and not before.
    ProcessPendingMessages();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

tCardDesk::tRemainingTricks tCardDesk::RemainingTricks() {
  // Predictor halts a running decision, so the hands below are read only once that has ended.
  tLookOver& look = Predictor().GetLook();
  tCardSet hands = SouthPlace().CardSet | EastPlace().CardSet | WestPlace().CardSet;
  tPlayer& leader = *TrickLeader();
  tLookValue value = look.Evaluate(leader.SeatFromDeclarer(), GetPlace(piDeskTop).CardSet,
                                   PointPlayer().LegalCards(), hands);
  tRemainingTricks rest;
  for (int seat = 0; seat < 3; ++seat) rest.BySeat[seat] = LookTricks(value, seat);
  // Seat 0 is the declarer, or player 1 in an all-pass deal.
  rest.Declarer = rest.BySeat[0];
  return rest;
}

tPredictor::tPredictor(tCardDesk& desk) : Desk(desk) {}

tPredictor::~tPredictor() = default;

tLookOver& tPredictor::GetLook() {
  if (Desk.Stage < dsPlay) RaiseMessage({"Contract not defined now"});
  tBidCode contract = Desk.Contract();
  // In all-pass the first hand stands in the declarer's seat, as the all-pass count of a deal takes it.
  tPlayer& reference = contract == bcPass ? Desk.Player(1) : Desk.Declarer();
  // A player's CardSet goes by owner and keeps the cards he has played, so the key stays the same
  // from trick to trick and the look made for the deal is found again.
  const tLookFor wanted{std::this_thread::get_id(),
                        contract,
                        Desk.GetGusarik(),
                        {reference.CardSet, reference.NextPlayer().CardSet, reference.PrevPlayer().CardSet}};
  // Each thread has a look of its own, never shared with another, and keeps only the one for its
  // present deal; asking about a new deal drops the old one.
  std::erase_if(Looks, [&](const auto& entry) {
    return entry.first.Thread == wanted.Thread && !(entry.first == wanted);
  });
  for (auto& [made, look] : Looks)
    if (made == wanted) return *look;
  std::unique_ptr<tLookOver> look;
  if (contract == bcPass)
    look = wanted.Gusarik ? std::make_unique<tGusPasLook>() : std::make_unique<tRaspasLook>();
  else if (IsMisere(contract))
    look = std::make_unique<tMisereLook>();
  else
    look = std::make_unique<tPlayLook>();
  look->SetDeal(wanted.Hands[0], wanted.Hands[1], wanted.Hands[2], Desk.Trump());
  Looks.emplace_back(wanted, std::move(look));
  return *Looks.back().second;
}

// The plain predictor knows nothing: this and the answers below are zero, false, a pass or an
// empty set, and an expected score so low that a real one beats it.
tPackedResult tPredictor::PredictTricks(tBidCode, tPlayerNumber, bool) {
  return 0;
}
bool tPredictor::ContractMakes(tBidCode, tPlayerNumber) {
  return false;
}
bool tPredictor::PredictResult(tBidCode, tPlayerNumber) {
  return false;
}
tBidCode tPredictor::BestContract(tPlayerNumber, bool) {
  return bcPass;
}
tCardSet tPredictor::BestDiscard(tBidCode, tPlayerNumber) {
  return 0;
}
double tPredictor::ExpectedScore(tBidCode, tWhistAnswer, tPackedResult& result, tPlayerNumber, tPlayerNumber,
                                 tWhistAnswer) {
  result = 0;
  return -10000;
}

tPredictor& tCardDesk::Predictor() {
  HaltDecision();
  // Made on first use and kept until the deal is replayed or the desk goes.
  if (!PredictorPart) {
    auto make = DeskClasses().Predictor;
    PredictorPart = make ? make(*this) : std::make_unique<tPredictor>(*this);
  }
  return *PredictorPart;
}

void tCardDesk::UndoSettlement() {
  if (Settled) CloseScoreEntries();  // with Settled set, the open entries go
  // Cleared only after the entries are gone: with Settled off the line above would close them
  // instead.
  SetSettled(false);
  if (Controller) {
    Controller->RequestFinishCycle();
    Resume();
  }
}

// Sends all cards to the tricks and back to where they lay. The sets are noted first, since each
// move rebuilds them, and the controller is stopped because messages run while the cards are out
// of place.
void tCardDesk::RelayCards() {
  std::array<tCardSet, PlaceCount> held{};
  for (int place = 0; place < PlaceCount; ++place) held[place] = GetPlace(place).CardSet;
  StopController();
  GetPlace(piTricks).TakeCards(AllCards);
  ProcessPendingMessages();
  for (int place = 0; place < PlaceCount; ++place) GetPlace(place).TakeCards(held[place]);
  ProcessPendingMessages();
  Continue();
}

void tCardDesk::NewGameAndContinue() {
  NewGame();
  // Posted, so the game starts in a later call, after the present one has returned.
  PostToDesk([](tCardDesk& desk) { desk.Continue(); });
}
