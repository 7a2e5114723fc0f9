// The UI desk: the desk's hooks turned into screen updates and requests to the person.
#include "ui/znUDesk.h"

#include <QMenu>
#include <QMenuBar>
#include <filesystem>
#include <utility>

#include "accounts/znTour.h"
#include "engine/mLook.h"
#include "platform/pFiles.h"
#include "ui/Mlangua.h"
#include "ui/mQuery.h"
#include "ui/znBid.h"
#include "ui/znCards.h"
#include "ui/znChat.h"
#include "ui/znGame.h"
#include "ui/znGameShared.h"
#include "ui/znMisere.h"
#include "ui/znPool.h"
#include "ui/znTrick.h"

// The UI desk

void StartInLogFolder(tFileChoice& choice) {
  StartInFolder(choice, ::LogFolder());
}

namespace {

// The log's questions through the program's dialogs.
class tUiLogDialogs : public tLogDialogs {
 public:
  // Gives an empty string when the dialog is cancelled, and also when the program was asked to end
  // while the dialog stood open, even if a file had been picked by then.
  std::string ChooseLogFile(bool forSaving, const std::string& preset) override {
    tFileChoice choice{TranslateText("Выберите файл для протокола"), "RTF|*.rtf", "rtf", {}, preset};
    StartInLogFolder(choice);
    return Person().ChooseFile(forSaving ? fcSave : fcOpenOrNew, choice) && !EndRequested() ? choice.FileName
                                                                                            : std::string();
  }
  int AskExistingLog() override { return AskChoice(qpReport); }
  bool Ending() const override { return EndRequested(); }
};

// The account's log: the program's current log file and its folder.
class tCurrentLogAccount : public tLogAccount {
 public:
  // The path lives in the program-wide variable and not in this object, because WriteDealLog
  // builds a new account for each write and the chosen file has to outlast it.
  std::string CurrentLogFile() const override { return ::CurrentLogFile; }
  void SetCurrentLogFile(const std::string& path) override { ::CurrentLogFile = path; }
  std::filesystem::path LogFolder() const override { return ::LogFolder(); }
};

// The cast is unchecked: it holds because the properties below are listed only in TZenCardDesk's
// own class info, so the object passed in must be a TZenCardDesk or derive from it.
TZenCardDesk& UiDesk(tObject& o) {
  return static_cast<TZenCardDesk&>(o);
}

// A published setting whose assignment goes through the desk's setter.
template <auto Member, void (TZenCardDesk::*Setter)(int)>
tPropInfo SetterProp(std::string_view name, tTypeKind kind, std::span<const std::string_view> names = {}) {
  // OrdMember supplies everything but the assignment. Replacing SetOrd makes a stored value take
  // the same path as a call of the setter, so the view, the cards and the timer follow it, where a
  // plain write would change the number alone.
  tPropInfo info = OrdMember<Member>(name, kind, names);
  info.SetOrd = [](tObject& o, std::int64_t v) { (UiDesk(o).*Setter)(static_cast<int>(v)); };
  return info;
}

constexpr std::string_view Booleans[] = {"False", "True"};
constexpr std::string_view GameHistoryNames[] = {"ghNone", "ghDeal", "ghAll"};

// Settings whose change must reach something else go through a setter. Those written straight into
// their member, such as GameHistory or AllowBeep, are just read at the moment they matter.
const tPropInfo DeskProps[] = {
    SetterProp<&TZenCardDesk::DeskDeskColor, &TZenCardDesk::SetDeskDeskColor>("DeskDeskColor", tkInteger),
    OrdMember<&TZenCardDesk::GameHistory>("GameHistory", tkEnumeration, GameHistoryNames),
    OrdMember<&tCardDesk::AllowBelieving>("AllowBelieving", tkEnumeration, Booleans),
    OrdMember<&TZenCardDesk::ConvSaved>("ConvSaved", tkEnumeration, Booleans),
    OrdMember<&TZenCardDesk::DealSaved>("DealSaved", tkEnumeration, Booleans),
    OrdMember<&TZenCardDesk::AllowBeep>("AllowBeep", tkEnumeration, Booleans),
    [] {
      // Written out by hand because SetPlayerType takes a place index besides the value, which
      // SetterProp cannot pass. Index 0 is West here and 1 is East below.
      tPropInfo info = OrdMember<&TZenCardDesk::LeftPType>("LeftPType", tkInteger);
      info.SetOrd = [](tObject& o, std::int64_t v) { UiDesk(o).SetPlayerType(0, static_cast<int>(v)); };
      return info;
    }(),
    [] {
      tPropInfo info = OrdMember<&TZenCardDesk::RightPType>("RightPType", tkInteger);
      info.SetOrd = [](tObject& o, std::int64_t v) { UiDesk(o).SetPlayerType(1, static_cast<int>(v)); };
      return info;
    }(),
    SetterProp<&TZenCardDesk::TableStyle, &TZenCardDesk::SetTableStyle>("TableStyle", tkInteger),
    SetterProp<&TZenCardDesk::BidStyle, &TZenCardDesk::SetBidStyle>("BidStyle", tkInteger),
    [] {
      tPropInfo info = OrdMember<&TZenCardDesk::TableFlags>("TableFlags", tkSet);
      info.SetOrd = [](tObject& o, std::int64_t v) {
        UiDesk(o).SetTableFlags(static_cast<tMTableOptSet>(v));
      };
      return info;
    }(),
    SetterProp<&TZenCardDesk::CardsSize, &TZenCardDesk::SetCardsSize>("CardsSize", tkInteger),
    SetterProp<&TZenCardDesk::CardsPack, &TZenCardDesk::SetCardsPack>("CardsPack", tkInteger),
    SetterProp<&TZenCardDesk::CardsDeck, &TZenCardDesk::SetCardsDeck>("CardsDeck", tkInteger),
    SetterProp<&TZenCardDesk::DeskDelay, &TZenCardDesk::SetDeskDelay>("DeskDelay", tkInteger),
    SetterProp<&TZenCardDesk::DeskFlags, &TZenCardDesk::SetDeskFlags>("DeskFlags", tkInteger),
};

}  // namespace

const tClassInfo TZenCardDesk::ClassInfoOf{"TZenCardDesk", &tCardDesk::ClassInfoOf, DeskProps};

// TZenCard::Create makes the desk's cards, and that is what lets this class cast members of Cards
// to TZenCard without a check.
TZenCardDesk::TZenCardDesk(TZentavelMain& main) : tCardDesk(nullptr, &TZenCard::Create), Main(main) {}

TZenCardDesk::~TZenCardDesk() {
  EndControllers();  // a controller calls the overrides below until it has ended
  // The view is not deleted here, so it must let go of the desk while the cards still exist: it
  // hands their controls back and keeps no pointer to a desk that is gone.
  if (View) View->SetDesk(nullptr);
}

// Setters

void TZenCardDesk::SetDeskDeskColor(int colour) {
  // The whole byte is stored but only its low four bits choose the colour: 18 is kept as 18 and
  // painted as palette entry 2 (18 & 15). SetTableStyle calls this again with the stored value,
  // because a new view has not been given a colour yet.
  DeskDeskColor = static_cast<std::uint8_t>(colour);
  const auto stored = static_cast<tStoredColor>(PaletteColor(colour & 15));
  if (View) View->SetTableColor(&Main.Fone, stored);
  if (TZentavelHistory* history = Satellites().History) history->SetTableColor(stored);
}

// Index 0 stands for West, any other index for East. The kind and the account are changed together
// so that the stored setting and the seated player agree; South's account is not touched here.
void TZenCardDesk::SetPlayerType(int index, int kind) {
  (index == 0 ? LeftPType : RightPType) = kind;
  Accounts[index == 0 ? piWest : piEast] = FindAccountByKind(kind);
}

void TZenCardDesk::SetTableStyle(int style) {
  // The style alone does not decide: on the first call there is no view yet, and one must be made
  // even when the style equals the stored number.
  if (View && style == TableStyle) return;
  if (View) {
    View->SetDesk(nullptr);  // the cards' controls go back to their cards
    delete View;
  }
  View = CreateTableForm(Main.TableP, style);
  View->setObjectName("TableView");
  View->setGeometry(Main.TableP->rect());
  // The desk is attached before the colour, flags and decoration are applied and the table is
  // drawn in full, since all of these work on the new view. A setting added to the view later has
  // to be passed on here too, or it is lost when the style changes.
  View->SetDesk(this);
  TableStyle = static_cast<std::uint8_t>(style);
  SetDeskDeskColor(DeskDeskColor);
  View->SetTableFlags(TableFlags);
  Main.ApplyTournamentDecor(TournamentOf());
  RefreshTable(true);
  // A new view starts without the score sheet; a settled deal keeps it on the table.
  if (Stage == dsEndOfDeal && !IsAnalysis() && !(DeskFlags & 0x10)) View->SetPoolVisible(true);
  if (TZentavelHistory* history = Satellites().History) history->TrickBox->update();
}

void TZenCardDesk::SetBidStyle(int style) {
  if (Bid && style == BidStyle) return;
  Bid.reset(CreateBidForm(&Main, style));  // held above the table like the other tool windows
  Bid->Desk = this;
  BidStyle = static_cast<std::uint8_t>(style);
  if (Accounts[piSouth]) Main.RestorePlacement("ZentavelBid", *Bid);
  // If the old window was waiting for the person's answer, its question went away with it. It is
  // asked again in the new window, with the player's last bid as the proposal; without this the
  // game would wait with no way to answer.
  if (Main.IsGameShown() && (Stage == dsAuction || Stage == dsContract || Stage == dsWhisting) &&
      PointPlayer().IsInteractive())
    RequestBid(PointPlayer().LastBid(), true);
}

void TZenCardDesk::SetTableFlags(tMTableOptSet flags) {
  // Conventions files and stored settings come from outside: only the options a person chooses are
  // table-wide; the others are the styles' own, per place.
  TableFlags = flags & TableWideOptions;
  if (View) View->SetTableFlags(TableFlags);
}

void TZenCardDesk::SetDeskFlags(int flags) {
  // The exclusive or leaves the bits that differ, so this must run before DeskFlags is
  // overwritten. Going from 0x21 to 0x01 gives 0x20, and the cards are marked for reloading; going
  // from 0x21 to 0x20 gives 0x01, and they are not.
  if ((flags ^ DeskFlags) & 0x20) CardsNeedReload = true;
  DeskFlags = static_cast<std::uint8_t>(flags & 0x3F);  // the six options; a stored byte may hold more
  SetGusarik((flags & DeskFlagTwoPlayers) != 0);
  if (TZentavelHistory* history = Satellites().History) {
    // Read before the tab is switched, so the window turns to the trick page only when the deal
    // sheet really goes from shown to hidden. Setting the same flags again leaves the person on
    // the page they chose. Bit 0x04 means hidden.
    const bool wasShown = history->PG->isTabVisible(history->PG->indexOf(history->DSheet));
    const bool shown = (flags & 0x04) == 0;
    history->PG->setTabVisible(history->PG->indexOf(history->DSheet), shown);
    if (wasShown && !shown) history->PG->setCurrentWidget(history->TrickSheet);
  }
}

void TZenCardDesk::SetCardsSize(int size) {
  // Only marks the cards, as do the setters for the pack and the deck. ReloadCardsIfNeeded does
  // the work later, so several settings changed together cost one reload. The comparison has to
  // come before the new value is stored.
  if (size != CardsSize) CardsNeedReload = true;
  CardsSize = static_cast<std::uint8_t>(size);
}

void TZenCardDesk::SetCardsPack(int pack) {
  if (pack != CardsPack) CardsNeedReload = true;
  CardsPack = static_cast<std::uint8_t>(pack);
}

void TZenCardDesk::SetCardsDeck(int deck) {
  if (deck != CardsDeck) CardsNeedReload = true;
  CardsDeck = static_cast<std::uint8_t>(deck);
}

void TZenCardDesk::SetDeskDelay(int delay) {
  // The value is an index into DeskDelaySeconds, so anything outside 0 to 3 is ignored and the
  // former delay stays. The timer counts in milliseconds, hence the factor of 1000.
  if (delay < 0 || delay > 3) return;
  DeskDelay = static_cast<std::uint8_t>(delay);
  Main.WaitTimer.setInterval(DeskDelaySeconds[static_cast<std::size_t>(delay)] * 1000);
}

// Other operations

void TZenCardDesk::ReloadCardsIfNeeded() {
  // The order matters: the pack is loaded first, then each card gets its size, and the view is
  // laid out after that, so that it works with the new cards. A caller may use this freely, since
  // it returns at once when nothing is marked.
  if (!CardsNeedReload) return;
  LoadPack(CardsPack, (DeskFlags & 0x20) != 0);
  for (auto& card : Cards) static_cast<TZenCard&>(*card).SetSize(CardsSize);
  Main.ApplyTournamentDecor(TournamentOf());
  if (TZentavelHistory* history = Satellites().History) history->TrickBox->update();
  if (View) View->Relayout();
  CardsNeedReload = false;
}

// Null outside a tournament even if the main window still holds one, so callers test this result
// and do not read Main.CurrentTournament themselves.
TTournament* TZenCardDesk::TournamentOf() const {
  return IsTournament() ? Main.CurrentTournament : nullptr;
}

void TZenCardDesk::KeepRecordedTricks() {
  // Adds one entry for each played card, from the furthest back to the latest: with three cards
  // played it asks for -3, -2 and -1. AnalysisCard relies on this order, because it takes the
  // first entry that matches.
  RecordedTricks.clear();
  for (int back = Recorder->PlayedCardCount(); back >= 1; --back)
    RecordedTricks.push_back(Recorder->TrickCardSet(-back));
}

// The code indexes Cards directly, so it must be a real card; RequestTurn rules out NoCard and
// values from 32 up before calling. In analysis the card is selected and the pointer stays where
// it is.
void TZenCardDesk::HighlightCard(iCard code) {
  if (IsAnalysis()) {
    SetSelectedCards(CardBit(code));
    return;
  }
  auto& card = static_cast<TZenCard&>(*Cards[code]);
  SetHighlightedCard(&card);
  if (QWidget* control = card.Control())
    Person().MovePointer(control->mapToGlobal(QPoint(7, card.Height / 8)));
}

void TZenCardDesk::RefreshTable(bool full) {
  if (!View) return;
  // A new deal makes the computed results obsolete, so the page is emptied before the table is
  // drawn. In analysis the same deal is laid out again and its results stay.
  if (Stage == dsDeal && !IsAnalysis())
    if (TZentavelHistory* history = Satellites().History) history->UpdateReachable(nullptr);
  View->ShowDeskState(full);
}

tMenuItem* TZenCardDesk::AddMenuItem(tMenuItem* parent, const std::string& caption, tMenuClick onClick) {
  const QString text = QString::fromStdString(caption);
  tMenuItem* item = nullptr;
  if (!parent) {
    item = new tMenuItem(text, Main.ZenMenu);
    Main.ZenMenu->addAction(item);
  } else {
    // The parent opens a menu of the items under it.
    QMenu* menu = parent->menu();
    if (!menu) {
      menu = new QMenu(Main.ZenMenu);
      parent->setMenu(menu);
    }
    item = new tMenuItem(text, menu);
    menu->addAction(item);
  }
  // The item is also the connection's context, so the callback and what it captured go when the
  // item is deleted with its menu. An empty callback is allowed, which suits items that only open
  // a submenu.
  QObject::connect(item, &QAction::triggered, item, PersonAction([item, onClick = std::move(onClick)] {
                     if (onClick) onClick(*item);
                   }));
  return item;
}

void TZenCardDesk::SetMenuItemState(tMenuItem* item, bool enabled, bool checked) {
  if (!item) return;
  item->setEnabled(enabled);
  // Qt ignores a check on an action that is not checkable, so this comes before setChecked. An
  // item once checkable stays so, and can then be shown unchecked.
  item->setCheckable(item->isCheckable() || checked);
  item->setChecked(checked);
}

void TZenCardDesk::WriteDealLog(bool totals) {
  // The log's dialogs let events through while they are open, so another write could begin inside
  // this one; the flag turns it away. Nothing is asked either once the program is ending.
  if (LogQuestionOpen || EndRequested()) return;
  tCurrentLogAccount account;
  tUiLogDialogs dialogs;
  tPlainConventionTexts conventions;
  tGameLog log(account, dialogs, conventions);
  tLogState state{GameHistory, ConvSaved, DealSaved};
  LogQuestionOpen = true;
  // However the write ends, what waited for the question runs after it, from the message loop.
  struct tAnswered {
    TZenCardDesk& Desk;
    ~tAnswered() {
      Desk.LogQuestionOpen = false;
      // The exchange empties AfterLog before the actions are posted, so none can be handed over
      // twice. The flag has fallen by then, so an action that asks DeferUntilLogAnswered again is
      // told to go ahead.
      for (std::function<void()>& action : std::exchange(Desk.AfterLog, {}))
        Desk.PostToDesk([action = std::move(action)](tCardDesk&) { action(); });
    }
  } answered{*this};
  log.WriteDealLog(*this, totals, state);
  // The log works on a copy of these settings, and the answers given in its dialogs come back
  // here. If the write throws, these lines are skipped and the desk keeps its former settings.
  GameHistory = state.GameHistory;
  ConvSaved = state.ConvSaved;
  DealSaved = state.DealSaved;
}

bool TZenCardDesk::DeferUntilLogAnswered(std::function<void()> action) {
  // False means the action was neither kept nor run, and the caller must do it itself now. True
  // means it will run after the question, and the caller must leave it alone.
  if (!LogQuestionOpen) return false;
  AfterLog.push_back(std::move(action));
  return true;
}

void TZenCardDesk::ShowMisereWindow() {
  TZentavelMisere* misere = Satellites().Misere;
  if (!misere) return;
  // Called at each change of the desk's state, so the same test that opens the window also closes
  // it once the play is over. A misere declared by South never shows it, only one by East or West.
  const int declarer = DeclarerPlace();
  if (Main.IsGameShown() && Stage == dsPlay && IsMisere(Contract()) &&
      (declarer == piEast || declarer == piWest)) {
    misere->MisePaint(*this);
    Main.show();
    Main.KeepClearOfTable(*misere, declarer);
  } else {
    misere->hide();
  }
}

// Overrides

std::string TZenCardDesk::GetUserIdent() const {
  const std::string key = (Main.TourUser ? Main.TourUser->AccountKey() : std::string("Users")) + "\\Reg_Info";
  tCipherReg& reg = CipherReg();
  if (!Main.TourUser || !reg.HasKey(key)) return tCardDesk::GetUserIdent();
  // Missing fields fall back to the given defaults but their separating spaces stay: a key with
  // none of them yields "Anonimus", three spaces and "00.00.0000". Without a tournament user or a
  // key, the base desk's name is used.
  std::string text = reg.ReadText(key, "Name0", "Anonimus") + " " + reg.ReadText(key, "Name1", "") + " " +
                     reg.ReadText(key, "Name2", "") + " " + reg.ReadText(key, "Date", "00.00.0000");
  return text.substr(0, 255);
}

std::string TZenCardDesk::GetGameIdent() const {
  if (const TTournament* tournament = TournamentOf()) return tournament->Name.substr(0, 255);
  return tCardDesk::GetGameIdent();
}

std::string TZenCardDesk::GetDealDescription() const {
  std::string text = tCardDesk::GetDealDescription();
  // A fixed tournament adds only the deal's name, a generated one also its points: with 12 points
  // and the name 7, the text gains "/12,7".
  if (GameKind == gkTournamentFixed) text += "," + GetDealIdent();
  if (GameKind == gkTournamentGenerated)
    text += "/" + std::to_string(Referee->DealPoints) + "," + GetDealIdent();
  return text.substr(0, 255);
}

void TZenCardDesk::ComponentChanged(tDeskComponent& part) {
  // A desk that is not, or not yet, the main window's current one must not draw on the shared
  // windows. Its notices stop here and do not reach the base class either.
  if (Main.Desk.get() != this) return;
  switch (part.Kind) {
    case ckRecorder:
      RecorderChanged();
      break;
    case ckPlace:
      if (View) View->PlaceChanged(part);
      if (TZentavelChat* chat = Satellites().Chat; chat && Stage == dsPlay) chat->CardMoved(*this);
      break;
    case ckDeskState:
      DeskStateChanged();
      break;
    default:
      break;
  }
  tCardDesk::ComponentChanged(part);
  Main.SetButtons();
}

void TZenCardDesk::RecorderChanged() {
  // Saving is skipped while the desk starts, in analysis and in special play modes. In the bidding
  // and discard stages it waits until a person is to move, so that a restored game resumes at a
  // decision of theirs; the three stages named here save at each change.
  if (!Starting && PlayMode == pmNormal && !IsAnalysis() && Accounts[piSouth] &&
      (Stage == dsDeal || Stage == dsPlay || Stage == dsEndOfDeal || PointPlayer().IsInteractive()))
    Accounts[piSouth]->SaveAccount(*this);
  if (Stage == dsEndOfDeal && !DealEndDone) {
    // Set before posting, because the recorder can report further changes at the same end of deal
    // and each would settle it again. NextDeal clears it when the recorder is empty.
    DealEndDone = true;
    // A deal restored at its end was counted and logged before it was saved.
    const bool settledNow = !(Accounts[piSouth] && Accounts[piSouth]->Loading);
    PostToDesk([settledNow](tCardDesk& desk) { static_cast<TZenCardDesk&>(desk).DealSettled(settledNow); });
  }
  if (TZentavelHistory* history = Satellites().History) history->UpdateHistory(*this, false);
}

void TZenCardDesk::DealSettled(bool settledNow) {
  // This runs later from the message loop, and by then the desk may have moved on, so the stage is
  // tested again.
  if (Stage != dsEndOfDeal) return;
  if (settledNow) {
    // The ratings are taken before the statistics below are updated. A seat without an account
    // gets 0.
    for (int seat = 1; seat <= 3; ++seat)
      DealEndRatings[static_cast<std::size_t>(seat)] =
          Accounts[static_cast<std::size_t>(seat)]
              ? Accounts[static_cast<std::size_t>(seat)]->GetRating(GetGusarik())
              : 0.0f;
    if (!IsAnalysis())
      for (int seat = 1; seat <= 3; ++seat)
        if (SeatStatistics[static_cast<std::size_t>(seat)] && Accounts[static_cast<std::size_t>(seat)])
          UpdateDealStatistics(*Accounts[static_cast<std::size_t>(seat)], *this, seat);
    if (GameHistory == ghAll || (GameHistory == ghDeal && Main.SaveLogChecked())) WriteDealLog(false);
  }
  if (ZentavelPool) {
    ZentavelPool->PB->SetTag(ZentavelPool->PB->Tag() == 1 ? 0 : 1);
    ZentavelPool->ShowDesk(this);
  }
  if (View && !IsAnalysis() && !(DeskFlags & 0x10)) View->SetPoolVisible(true);
  if (TZentavelHistory* history = Satellites().History) history->UpdateReachable(this);
  // Play mode 1 lasts for one deal and ends here; higher modes carry on into the next deals.
  if (PlayMode == 1) PlayMode = pmNormal;
  FlushStore();
}

void TZenCardDesk::DeskStateChanged() {
  RefreshTable(false);
  if (Bid && (Stage == dsDeal || Stage == dsDiscard || Stage == dsPlay || Stage == dsEndOfDeal)) Bid->hide();
  if (TZentavelChat* chat = Satellites().Chat; chat && (Stage < dsWhisting || Stage == dsEndOfDeal))
    chat->hide();
  Main.SetStatus(2, TermText(tmStage, Stage));
  if (GameKind == gkDemonstration) {
    // The deals of a round number three, or two in the two-player game. With DealCount 7 and three
    // players the panel shows (7-1)/3+1 = 3 and (7-1)%3+1 = 1, so "3-1"; with two it shows "4-1".
    const int per = 3 - (GetGusarik() ? 1 : 0);
    Main.SetStatus(
        1, std::to_string((DealCount - 1) / per + 1) + "-" + std::to_string((DealCount - 1) % per + 1));
  } else {
    Main.SetStatus(1, Main.LG->Translate("Круг") + " " + std::to_string(RaspasCount + 1));
  }
  Main.SetWaitTimer(false);
  ShowMisereWindow();
  if (Stage == dsDeal) {
    // A deal restored from the store is laid out from its start: its end, reached again, is shown
    // as on a new desk, though this one showed it before; its loading keeps it from being counted.
    if (Accounts[piSouth] && Accounts[piSouth]->Loading) DealEndDone = false;
    SetHighlightedCard(nullptr);
    if (ZentavelPool) ZentavelPool->ShowDesk(this);
    DealSaved = false;
    Main.itSaveLog->setChecked(false);
    if (TZentavelHistory* history = Satellites().History) history->ClearDealGrid();
  } else if (Stage == dsEndOfDeal) {
    SetHighlightedCard(nullptr);
  }
  if (View) View->MarkTurn(Stage == dsDeal || Stage >= dsEndOfDeal ? 0 : Point);
}

void TZenCardDesk::NextDeal() {
  // Kept in a variable so that the test after the base call still sees the recorder as it was
  // before. Only an empty one means a fresh deal; a call in the middle of a deal neither clears
  // DealEndDone nor counts the pool again.
  const int entries = Recorder->Count;
  if (entries == 0) DealEndDone = false;
  tCardDesk::NextDeal();
  if (entries == 0 && Stage != dsEndOfGame)
    for (int seat = 1; seat <= 3; ++seat)
      if (SeatStatistics[static_cast<std::size_t>(seat)] && Accounts[static_cast<std::size_t>(seat)])
        CountPoolStatistics(*Accounts[static_cast<std::size_t>(seat)], *this);
}

void TZenCardDesk::ShowWait(tWaitKind kind) {
  std::string text;
  const bool two = GetGusarik();
  const int point = Point;
  auto byPlace = [&](const char* west, const char* east, const char* south) {
    return point == piWest ? west : point == piEast ? east : south;
  };
  switch (kind) {
    case wNone:
      if (Stage == dsEndOfGame) {
        text = GameOverText(*this);  // no one acts any more: the end stays told
      } else if (Stage == dsDeal) {
        text =
            IsTournament() ? " Подготовка случайной сдачи может занять десятки секунд" : " Идет раздача карт";
      } else if (PointPlayer().IsInteractive()) {
        LedIndex = 1;
      } else {
        LedIndex = 0;
        // An open hand is played by its partner, so the partner is named as the one thinking.
        const tPlayer& player = PointPlayer().Role() == prOpenHand ? PointPlayer().Partner() : PointPlayer();
        text = FormatMessageText({Main.LG->Translate("% думает..."), player.GetIdent()});
      }
      break;
    case wPost:
      text = Stage == dsEndOfDeal && IsAnalysis() ? "Сдача отыграна..." : "Нажмите любую клавишу...";
      break;
    case wBid:
      text = Stage == dsContract ? "Закажите игру"
             : two ? byPlace("Чужое слово", "Чужое слово", "Ваше слово")
                   : byPlace("Слово слева", "Слово справа", "Ваше слово");
      break;
    case wDiscard:
      text = "Снесите 2 карты";
      break;
    case wTurn:
      // With two players the other places are called "чужой", except when an open hand is to move
      // outside an all-pass: it then matters which hand plays, so left and right are named again.
      text = !two || (Contract() != bcPass && PointPlayer().Role() == prOpenHand)
                 ? byPlace("Ход слева", "Ход справа", "Ваш ход")
                 : byPlace("Чужой ход", "Чужой ход", "Ваш ход");
      break;
  }
  Main.SetStatus(3, Main.LG->Translate(text));
  Main.PBState->update();
  // A key held from before this wait presses nothing in it: not the next stage's, nor the next
  // deal's, however the bid window is used again.
  tHeldKeyGuard::SceneChanged({&Main, Bid.get()});
  Main.WaitStateChanged(kind);
}

int TZenCardDesk::ComputerMove() {
  // Analysis replays the recorded bidding, taking the low seven bits of each logged code, and
  // works out only the cards in AnalysisCard. The -1 means there is no move to make at this stage.
  if (!IsAnalysis()) return tCardDesk::ComputerMove();
  switch (Stage) {
    case dsAuction:
    case dsContract:
    case dsWhisting:
      return Recorder->NextLoggedCode() & 0x7F;
    case dsPlay:
      return AnalysisCard();
    default:
      return -1;
  }
}

int TZenCardDesk::AnalysisCard() {
  tPlayer& player = PointPlayer();
  const tCardSet legal = player.LegalCards();
  const tCardSet hands = SouthPlace().CardSet | EastPlace().CardSet | WestPlace().CardSet;
  const tCardSet table = GetPlace(piDeskTop).CardSet;
  const bool allPass = Contract() == bcPass;
  iCard best = NoCard;
  std::array<std::array<std::string, 3>, 2> values;  // per line: W, E, S
  try {
    tLookOver& look = Predictor().GetLook();
    const int seat = GetGusarik() && allPass ? 1 : Player(1).SeatFromDeclarer();
    const tCardSet widow = Player(0).CardSet;
    // The widow card counts only in an all-pass with the widow face up and not yet used up; in
    // other cases the evaluation gets NoCard.
    const iCard widowCard = allPass && FaceUpWidow && widow ? PickCard(widow).Code : NoCard;
    const tLookValue optimum = look.EvaluateCard(seat, widowCard);
    const tLookValue reachable = look.Evaluate(TrickLeader()->SeatFromDeclarer(), table, legal, hands);
    // BestCard takes no position of its own, so it is asked right after Evaluate has looked at the
    // present one.
    best = look.BestCard();
    // Each place's ident and its tricks; the dummy of an all-pass shows nothing.
    for (std::size_t line = 0; line < values.size(); ++line) {
      std::size_t at = 0;
      for (int place : {piWest, piEast, piSouth}) {
        std::string& value = values[line][at++];
        const tPlayer* seated = GetPlace(place).Player();
        if (!seated || (allPass && GetPlace(place).IsDummy)) continue;
        // The optimum covers the whole deal, while the reachable result covers only the cards
        // still to be played, so the tricks already won are added: 4 still to come and 2 won show
        // as 6.
        const int tricks = line == 0
                               ? LookTricks(optimum, seated->SeatFromDeclarer())
                               : LookTricks(reachable, seated->SeatFromDeclarer()) + seated->TricksWon();
        value = seated->GetIdent() + ":" + std::to_string(tricks);
      }
    }
  } catch (const tAbortError&) {
    return -1;
  }
  // The texts are captured by copy, since this function has returned by the time the posted action
  // runs.
  PostToDesk([values](tCardDesk& desk) {
    TZentavelMain& main = static_cast<TZenCardDesk&>(desk).Main;
    auto text = [&](const char* pattern, const std::array<std::string, 3>& line) {
      return QString::fromStdString(
          FormatMessageText({main.LG->Translate(pattern), line[0], line[1], line[2]}));
    };
    main.PS[1]->setText(text("Оптимум  %  %  %", values[0]));
    main.PS[0]->setText(text("Достижимо  %  %  %", values[1]));
  });
  if (OptimalPlay && best < 32) return best;
  // The card this player played in this trick of the recorded deal: of the recorded tricks, the
  // first that holds a card still in the hand; while it is a legal one.
  for (const tCardSet trick : RecordedTricks)
    if (const tCardSet recorded = trick & player.Hand()) {
      if (legal & CardBit(HighestCard(recorded))) return HighestCard(recorded);
      break;
    }
  // Reached when no recorded trick holds a card of this hand, or when the recorded card is not
  // legal because the play has left the record. The ordinary computer player then chooses.
  return tCardDesk::ComputerMove();
}

tCardSet TZenCardDesk::ComputerDiscard() {
  if (IsAnalysis() && Stage == dsDiscard) return Recorder->NextLoggedDiscard();
  return tCardDesk::ComputerDiscard();
}

void TZenCardDesk::RequestBid(int proposed, bool interactive) {
  if (interactive) {
    if (!Bid) return;
    switch (Stage) {
      case dsAuction:
        Bid->ShowBids(Referee->GetAllowedBids(), proposed);
        break;
      case dsContract:
        // The contract window starts from the player's last bid and not from the proposed value,
        // unlike the other two.
        Bid->ShowContracts(Referee->GetContractSet(), PointPlayer().LastBid());
        break;
      case dsWhisting:
        Bid->ShowWhists(Referee->GetAllowedWhists(), proposed);
        break;
      default:
        break;
    }
    // After the style has sized the window for the answers, which may set its width again.
    Bid->ShowCaption(TermText(tmStage, Stage) + ": " + PointPlayer().GetIdent());
    Main.KeepClearOfTable(*Bid);
    return;
  }
  if (!View) return;
  if (Stage == dsAuction || Stage == dsWhisting || Stage == dsContract)
    View->ShowBidWord(Point, static_cast<tBidCode>(proposed));
  if (Stage == dsContract) DeskState->NotifyChanged();
}

void TZenCardDesk::RequestTurn(iCard proposed, bool interactive) {
  if (IsAnalysis() && Stage == dsPlay) {
    const tCardSet hands = SouthPlace().CardSet | EastPlace().CardSet | WestPlace().CardSet;
    try {
      SetHintedCards(Predictor().GetLook().BestCards(TrickLeader()->SeatFromDeclarer(),
                                                     GetPlace(piDeskTop).CardSet, hands));
    } catch (const tAbortError&) {
      // An interrupted evaluation clears the hints, so those of an earlier position do not stay on
      // the cards.
      SetHintedCards(0);
    }
  }
  if (interactive && proposed != NoCard && proposed < 32) HighlightCard(proposed);
}

void TZenCardDesk::StageEntered(tDeskStage stage) {
  TZentavelHistory* history = Satellites().History;
  switch (stage) {
    case dsDeal:
      if (history) history->ClearDealGrid();
      break;
    case dsWhisting:
      if (history) history->TrickBox->update();
      break;
    case dsPlay:
      // An equal factor for this round and the one before shows that the progression has stopped
      // growing. ProgressionWarned is set before the question is posted, so later all-pass deals
      // do not ask again while it stands.
      if (!ProgressionWarned && Main.IsGameShown() && Contract() == bcPass && Progression == pGUnbound &&
          Referee->ProgressionFactor(RaspasCount) == Referee->ProgressionFactor(RaspasCount - 1)) {
        ProgressionWarned = true;
        PostEvent([](tObject*) { AskChoice(qpOverRound); });
      }
      if (history) history->TrickBox->update();
      if (View) View->SetPoolVisible(false);
      break;
    case dsEndOfDeal:
      if (history) history->TrickBox->update();
      if (View) View->MarkTurn(0);
      // In play modes above 1 the desk confirms the end of the deal itself, so the game runs on
      // without a key press.
      if (PlayMode > 1) Main.bTotalOKClick();
      break;
    case dsEndOfGame:
      // The game-over question is modal: asked from the message loop, not inside the change.
      PostToDesk([](tCardDesk& desk) { static_cast<TZenCardDesk&>(desk).Main.GameOver(); });
      break;
    default:
      break;
  }
  // Any other stage withdraws a computer player's offer that is still open, since it belonged to a
  // position now past.
  if (stage != dsEndOfDeal)
    if (TZentavelChat* chat = Satellites().Chat) chat->ShowComputerOffer(*this, nullptr);
  Main.UpdateCaption();
}

void TZenCardDesk::Pause(int kind) {
  Main.SetGameShown(true);
  switch (kind) {
    case 0:
      Main.SetWaitTimer(true);
      break;
    case 1:
      // Must come first: DeskStateChanged marks the turn of Point and stops the wait timer, which
      // would undo the winner's mark and the timer set below.
      DeskState->NotifyChanged();
      if (View)
        if (const tPlayer* winner = TrickWinner()) View->MarkTurn(winner->Place->Index);
      Main.SetWaitTimer(WaitState() == wPost);
      SetHighlightedCard(nullptr);
      break;
    default:
      tCardDesk::Pause(kind);
  }
}

void TZenCardDesk::ShowClaimOffer(tPlayer& player) {
  if (!AllowBelieving) return;
  // The timer is stopped so that the game does not move on by itself while the person considers
  // the offer.
  Main.SetWaitTimer(false);
  if (TZentavelChat* chat = Satellites().Chat)
    Main.OpenToolWindow(*chat, [&] { chat->ShowComputerOffer(*this, &player); });
}

void TZenCardDesk::CardClicked(tCard& card) {
  tPlayer& point = PointPlayer();
  if (card.PlaceIndex != Point || !point.IsInteractive()) return;
  const tCardSet bit = CardBit(card.Code);
  if (Stage == dsDiscard && point.CardCount() == 12) {
    tCardSet selected = SelectedCards;
    // A third card starts the choice afresh: with two selected, clicking another leaves just that
    // one. Clicking a selected card takes it back through the exclusive or below. As soon as two
    // are selected, the discard is confirmed without a further click.
    if (!(selected & bit) && CardCount(selected) == 2) selected = 0;
    SetSelectedCards(selected ^ bit);
    Main.SetButtons();
    if (CardCount(SelectedCards) == 2) Main.bTotalOKClick();
  } else if (Stage == dsPlay) {
    // With bit 0x02 set, a card is played by two clicks: the first selects it, the second on the
    // same card plays it. Without the bit one click is enough.
    if (!(DeskFlags & 0x02) || (SelectedCards & bit)) {
      if (Referee->IsTurnAllowed(card.Code)) {
        SetSelectedCards(0);
        SetHighlightedCard(nullptr);
        PlayCard(card.Code);
      } else {
        if (AllowBeep) SignalBeep();
        SetSelectedCards(0);
      }
    } else {
      SetSelectedCards(bit);
    }
  }
}

void TZenCardDesk::NewGame() {
  // The flag goes to the log with each write, so a new game must not inherit it from the last one.
  ConvSaved = false;
  tCardDesk::NewGame();
}

bool TZenCardDesk::GetNextDeal(tCardSet& east, tCardSet& south, tCardSet& west, std::string& ident) {
  TTournament* tournament = TournamentOf();
  if (!tournament) return tCardDesk::GetNextDeal(east, south, west, ident);
  // The first deal of a tournament turns on logging of all deals and starts the tournament's
  // progress from the beginning.
  if (DealCount == 0) {
    GameHistory = ghAll;
    tournament->ResetProgress();
  }
  std::array<tCardSet, 3> hands{};
  // False at the game's limit or when the tournament has no further deal; the caller's three hands
  // are then left as they were. The array holds East, South and West in that order.
  if (DealCount >= GameLimit || !tournament->NextTournamentDeal(this, GetFirstHand(), ident, hands))
    return false;
  east = hands[0];
  south = hands[1];
  west = hands[2];
  // Several back pictures take turns by deal: with 3 of them, DealCount 5 uses picture 2. If a
  // picture cannot be had, the previous back stays and the deal goes on.
  if (const int backs = tournament->CardBackCount(); backs > 1) {
    QImage back;
    if (TournamentPicture(*tournament, DealCount % backs, back))
      SetBackPicture(static_cast<TZenCard&>(*Cards[0]), &back);
  }
  return true;
}
