// The main window's menus and analysis.
#include "ui/znGame.h"

#include <QApplication>
#include <QMenuBar>
#include <algorithm>
#include <filesystem>
#include <tuple>

#include "accounts/znTour.h"
#include "ui/Mlangua.h"
#include "ui/mNote.h"
#include "ui/znBid.h"
#include "ui/znCards.h"
#include "ui/znChat.h"
#include "ui/znConv.h"
#include "ui/znGameShared.h"
#include "ui/znMisere.h"
#include "ui/znPool.h"
#include "ui/znStat.h"
#include "ui/znTrick.h"

// Menus

void TZentavelMain::Zentavel1Click() {
  const TZenCardDesk& desk = *Desk;
  const bool tournament = desk.IsTournament();
  miCountExit->setEnabled(!desk.IsAnalysis() && desk.Stage <= dsPlay);
  miDealExit->setEnabled(!desk.IsAnalysis() && desk.Stage <= dsEndOfDeal);
  miDealExit->setChecked(desk.FinishFlag == 1);
  for (QAction* action : {miMenuP, miCountExit, miDealExit}) action->setVisible(!tournament);
  miMenuT->setVisible(tournament && CurrentTournament && CurrentTournament->AllowsOption(toPostponing));
  miMenuT->setEnabled(desk.Stage < dsEndOfGame);
  miReTour->setVisible(tournament);
}

void TZentavelMain::miDealExitClick() {
  Desk->FinishFlag = miDealExit->isChecked() ? 1 : 0;
  UpdateCaption();
  if (Desk->Stage == dsEndOfDeal) Desk->Resume();
}

void TZentavelMain::miCountExitClick() {
  const bool playOn = AskYesNo({"Результат будет не в Вашу пользу. Доиграем сдачу"});
  if (EndRequested()) return;  // neither answer: the deal stays as it is
  if (playOn)
    Desk->FinishFlag = 1;
  else
    Desk->ConcedeDeal();
}

void TZentavelMain::miReTourClick() {
  if (AskYesNo({"Вы хотите переиграть турнир, утратив текущие результаты"})) Desk->Command(dcNewGame);
}

void TZentavelMain::itConvClick() {
  if (TZentavelConventions* conventions = Satellites().Conventions) conventions->ShowConventions(*Desk);
  FormResize();
}

void TZentavelMain::miTuneClick() {
  TZentavelConventions* conventions = Satellites().Conventions;
  if (!conventions || !conventions->EditSettings(*Desk)) return;
  SetButtons();
  Desk->ReloadCardsIfNeeded();
  for (QWidget* form : QApplication::topLevelWidgets())
    if (auto* zen = qobject_cast<tZenForm*>(form)) zen->SetFontString(FontSetting(ftDialogs));
  FormResize();
}

void TZentavelMain::miPoolStatClick() {
  TZentavelStatistics* statistics = Satellites().Statistics;
  TZenCardDesk& desk = *Desk;
  TZenUser* south = desk.Accounts[piSouth];
  if (!statistics || !south) return;
  const int g = desk.GetGusarik() ? 1 : 0;
  statistics->TitlePrefix =
      desk.IsTournament() && CurrentTournament ? CurrentTournament->Name : LG->Translate("Текущая пуля");
  statistics->ClearTabs();
  statistics->AddTab(south, south->RealName, RatingText(*south, g), "StatP_2");
  const std::string left =
      desk.WestPlace().IsDummy ? desk.EastPlayer().GetIdent() : desk.WestPlayer().GetIdent();
  statistics->AddTab(south, left, desk.Accounts[piWest] ? RatingText(*desk.Accounts[piWest], g) : "",
                     "StatP_3");
  if (!desk.GetGusarik())
    statistics->AddTab(south, desk.EastPlayer().GetIdent(),
                       desk.Accounts[piEast] ? RatingText(*desk.Accounts[piEast], g) : "", "StatP_1");
  statistics->TCChange(0);
  Person().RunModal(*statistics);
}

void TZentavelMain::ArrangeWindows() {
  const QRect screen = ScreenArea();
  // The frame at the top left of the free area, room for the history and the sheet at its right.
  const QSize border = frameGeometry().size() - size();
  // The history is wider than 260 where the players' names need it; the sheet below it as wide.
  TZentavelHistory* history = Satellites().History;
  const int side = history ? history->WidthAtRight() : 260;
  const int w = std::max(screen.width() - side, 640), h = std::min(std::max(w * 3 / 4, 480), screen.height());
  setWindowState(windowState() & ~(Qt::WindowMaximized | Qt::WindowFullScreen));
  resize(QSize(w, h) - border);
  move(screen.topLeft());
  if (history) {
    history->PlaceAtRight(0, h / 2);
    history->show();
  }
  if (ZentavelPool) {
    ZentavelPool->ShowAtRight(std::min(h / 2, screen.height() - ZentavelPool->height()),
                              std::max(h - h / 2, 240), side);
    ZentavelPool->show();
  }
  if (TZenBidForm* bid = Desk->BidWindow()) {
    PlaceFrame(*bid, QPoint(x() + (width() - bid->width()) / 2, y() + (height() - bid->height()) / 3));
    KeepClearOfTable(*bid);
  }
  if (TZentavelMisere* misere = Satellites().Misere) {
    PlaceFrame(*misere, QPoint(x() + (width() - misere->width()) / 2, height() / 2));
    KeepClearOfTable(*misere, Desk->DeclarerPlace());
  }
  if (TZentavelChat* chat = Satellites().Chat)
    PlaceFrame(*chat, QPoint(x() + width() - chat->width(), y() + height() - chat->height()));
}

void TZentavelMain::OpenToolWindow(QWidget& window, const std::function<void()>& show) {
  const auto* form = qobject_cast<const tZenForm*>(&window);
  const bool first = form && !form->HasBeenShown() && !PlacedFromStore.count(&window);
  show();
  if (first) KeepClearOfTable(window);
}

void TZentavelMain::KeepClearOfTable(QWidget& window, int side) {
  TZenTableForm* view = Desk ? Desk->TableView() : nullptr;
  if (!view || !view->isVisible() || !window.isVisible() || !IsGameShown()) return;
  const auto global = [&](const QRect& rect) {
    return QRect(view->mapToGlobal(rect.topLeft()), rect.size());
  };
  const auto placeRect = [&](int place) {
    const tPlaceRect& rect = view->PlaceRect(place);
    return global(QRect(rect.Left, rect.Top, rect.Width(), rect.Height()));
  };
  // What must be seen: the hand and the words above all, then the trick, where a small table leaves
  // no room beside it; and what had better be: the opponents' hands and names.
  std::vector<QRect> seen = {placeRect(piSouth)}, trick = {placeRect(piDeskTop)}, rather;
  // An opponent's hand laid open in the play (an open whist, a misère's defence) is to be seen too.
  for (const int place : {piEast, piWest})
    (Desk->Stage == dsPlay && !Desk->GetPlace(place).FaceDown ? seen : rather).push_back(placeRect(place));
  // The bid window asks for the person's answer: the other windows keep off it (the misère's,
  // shown in the play alone, goes to its declarer's side). Hidden for the discard or the play, it
  // comes back where it stood, for the contract, the whist or the next auction.
  if (TZenBidForm* bid = Desk->BidWindow();
      side == piSouth && bid && bid != &window && (bid->isVisible() || bid->HasBeenShown()))
    seen.push_back(FrameRect(*bid));
  const QRect table = global(view->rect());
  for (QWidget* child : view->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (!child->isVisible() || child->objectName() == "PoolPB" || child->width() * 2 > view->width())
      continue;
    const QString name = child->objectName();
    const bool word = name.contains("Bid") || name == "TrPanel" || name == "HandBox";
    (word ? seen : rather).push_back(global(child->geometry()));
  }
  // Where the table has no such place (a small main window beside the history and the sheet), the
  // window may leave it for the free screen beside or below, better not over the main window's menu
  // and status bar nor over the other tool windows.
  const QRect main = frameGeometry();
  // Nor the main menu: a window over it takes the clicks meant for its items.
  if (ZenMenu->isVisible()) seen.emplace_back(ZenMenu->mapToGlobal(QPoint(0, 0)), ZenMenu->size());
  rather.emplace_back(main.left(), main.top(), main.width(), table.top() - main.top());
  rather.emplace_back(main.left(), table.bottom() + 1, main.width(), main.bottom() - table.bottom());
  // The other tool windows are not covered where the free screen beside the table has room.
  std::vector<QRect> tools;
  for (QWidget* tool : {static_cast<QWidget*>(ZentavelPool), static_cast<QWidget*>(Satellites().History)})
    if (tool && tool != &window && tool->isVisible()) tools.push_back(tool->frameGeometry());
  const QRect screen = ScreenArea(), onTable = table.intersected(screen);
  const QSize size = FrameRect(window).size();
  const QPoint wanted = side == piWest ? QPoint(onTable.left(), onTable.center().y() - size.height() / 2)
                        : side == piEast
                            ? QPoint(onTable.right() - size.width(), onTable.center().y() - size.height() / 2)
                            : onTable.center() - QPoint(size.width(), size.height()) / 2;
  const auto hides = [](const std::vector<QRect>& rects, const QRect& frame) {
    return std::count_if(rects.begin(), rects.end(), [&](const QRect& r) { return r.intersects(frame); });
  };
  // Fewer must-see things hidden first, then on the table rather than off it, then fewer of the
  // others, then nearer the wanted place.
  const auto cost = [&](const QRect& frame) {
    const QPoint d = frame.topLeft() - wanted;
    return std::tuple(hides(seen, frame), hides(trick, frame), hides(tools, frame), !onTable.contains(frame),
                      hides(rather, frame), d.manhattanLength());
  };
  const QRect current(FrameRect(window).topLeft(), size);
  if (hides(seen, current) + hides(trick, current) == 0) return;
  QRect best = current;
  auto bestCost = cost(current);
  constexpr int Step = 8;
  for (int y = screen.top(); y + size.height() <= screen.bottom() + 1; y += Step)
    for (int x = screen.left(); x + size.width() <= screen.right() + 1; x += Step) {
      const QRect frame(QPoint(x, y), size);
      if (const auto c = cost(frame); c < bestCost) {
        best = frame;
        bestCost = c;
      }
    }
  if (best != current) PlaceFrame(window, best.topLeft());
}

void TZentavelMain::itPickClick() {
  TZenCardDesk& desk = *Desk;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  SetLed(0);
  SetStatus(3, LG->Translate("Подождите, подумать надо..."));
  bool answered = false;
  try {
    desk.HaltDecision();
    tPlayer& point = desk.PointPlayer();
    switch (desk.Stage) {
      case dsAuction:
      case dsWhisting:
        answered =
            desk.BidWindow() &&
            desk.BidWindow()->SelectBid(desk.Stage == dsAuction ? point.Bid() & 0x7F : point.Whist() & 0x7F);
        if (answered) desk.BidWindow()->CursorToFocus();
        break;
      case dsContract: {
        int code = point.Contract() & 0x7F;
        if (!desk.Referee->ContractAllowed(static_cast<tBidCode>(code))) code = bcReturn;
        answered = desk.BidWindow() && desk.BidWindow()->SelectBid(code);
        if (answered) desk.BidWindow()->CursorToFocus();
        break;
      }
      case dsDiscard:
        desk.SetSelectedCards(point.Discard());
        SetWaitTimer(false);
        answered = true;
        break;
      case dsPlay: {
        const int card = point.Turn() & 0x7F;
        if (card < 32) {
          desk.SetSelectedCards(CardBit(static_cast<iCard>(card)));
          if (QWidget* control = static_cast<TZenCard&>(*desk.Cards[card]).Control())
            Person().MovePointer(control->mapToGlobal(QPoint(10, 10)));
          answered = true;
        }
        break;
      }
      default:
        break;
    }
  } catch (const std::exception&) {
    answered = false;
  }
  QApplication::restoreOverrideCursor();
  if (!answered) ShowInfo({"Да я и сам не знаю!"});
  SetLed(1);
  desk.ShowWait(static_cast<tWaitKind>(desk.WaitState()));
}

bool TZentavelMain::SaveLogChecked() const {
  return itSaveLog->isChecked();
}

void TZentavelMain::itSavenoteClick() {
  TNoteForm* notes = Satellites().Notes;
  TZenUser* account = Desk->Accounts[piSouth];
  if (!notes || !account) return;
  tCipherReg& reg = CipherReg();
  try {
    notes->OpenDialog.FileName = reg.ReadText(account->AccountKey(), "Note File", "");
  } catch (const tMessageError&) {
    notes->OpenDialog.FileName.clear();  // a damaged value counts as none
  }
  notes->Desk = Desk.get();
  notes->HideHands = !AdminMode && Desk->Stage != dsEndOfDeal;
  notes->FormActivate();
  const std::string before = notes->OpenDialog.FileName;
  Person().RunModal(*notes);
  const std::string& after = notes->OpenDialog.FileName;
  reg.WriteText(account->AccountKey(), "Note File", after);
  // Remarks that a signal kept in a file of their own are told where they are at the next start.
  if (EndRequested() && after != before && std::filesystem::path(after).parent_path() == NoteFolder())
    reg.WriteText("", KeptNoteValue, after);
}

void TZentavelMain::TellKeptNote() {
  tCipherReg& reg = CipherReg();
  std::string kept;
  try {
    kept = reg.ReadText("", KeptNoteValue, "");
  } catch (const tMessageError&) {  // a damaged value tells nothing
  }
  if (kept.empty()) return;
  ShowInfo({"Заметки, открытые при завершении программы, сохранены в файле %", kept});
  // Told once; a notice that a signal closed is told again at the next start.
  if (!EndRequested()) reg.RemoveValue("", KeptNoteValue);
}

void TZentavelMain::itSaveLogClick() {
  TZenCardDesk& desk = *Desk;
  if (desk.DealSaved) {
    itSaveLog->setChecked(!itSaveLog->isChecked());  // the click toggled it: the deal is written already
    ShowInfo({"Сдача уже записана"});
    return;
  }
  if (itSaveLog->isChecked() && desk.GameHistory != ghAll) {
    desk.GameHistory = ghDeal;
    SetButtons();
    if (desk.Stage == dsEndOfDeal) desk.WriteDealLog(false);
  }
}

void TZentavelMain::EnterAnalysis() {
  TZenCardDesk& desk = *Desk;
  if (desk.IsAnalysis()) return;
  desk.StopController();  // nothing a thinking computer reads changes under it
  desk.KeepRecordedTricks();
  desk.SetAnalysis(true);
  AnalyzePanel->show();
  if (desk.TableView()) desk.TableView()->SetPoolVisible(false);
  FormResize();
}

void TZentavelMain::mEndAnalyzeClick(bool fromControl) {
  TZenCardDesk& desk = *Desk;
  if (!desk.IsAnalysis()) return;
  AutoPlaying = false;
  desk.StopController();
  AnalyzePanel->hide();
  desk.SetAnalysis(false);
  UpdateCaption();  // the deal came back whole, a claim that settled it with it
  if (desk.TableView() && !(desk.DeskFlags & 0x10)) desk.TableView()->SetPoolVisible(true);
  desk.SetHintedCards(0);
  FormResize();
  if (fromControl) desk.Continue();
}

void TZentavelMain::mRegameClick() {
  EnterAnalysis();
  Desk->Command(dcReplayDeal);
}

void TZentavelMain::mRePlayClick() {
  EnterAnalysis();
  Desk->StopController();
  Desk->Command(dcReplayPlay);
  Desk->Continue();
}

void TZentavelMain::mUndoClick() {
  TZenCardDesk& desk = *Desk;
  if (!desk.IsAnalysis()) {
    desk.StopController();
    desk.Recorder->GoTo(desk.Recorder->Count - 1);
    EnterAnalysis();
  }
  desk.StopController();
  // Take back while the deal is past its play, as long as each step moves the record back.
  for (int position = -1; desk.Recorder->CanUndo() && position != desk.Recorder->Position;) {
    position = desk.Recorder->Position;
    desk.Recorder->TakeBack();
    if (desk.Stage <= dsPlay) break;
  }
  desk.Continue();
  desk.SetHintedCards(0);
  PS[0]->clear();
  PS[1]->clear();
}

void TZentavelMain::tGoClick() {
  TZenCardDesk& desk = *Desk;
  if ((desk.Stage == dsAuction || desk.Stage == dsContract || desk.Stage == dsWhisting) && desk.BidWindow())
    desk.BidWindow()->Confirm();
  else if (desk.Stage == dsPlay && desk.IsAnalysis() && CardCount(desk.SelectedCards) == 1)
    desk.CardClicked(*desk.Cards[LowestCard(desk.SelectedCards)]);
  else
    bTotalOKClick();
}

void TZentavelMain::mAutoPlayClick() {
  if (AutoPlaying) return;
  AutoPlaying = true;
  tPause->setEnabled(true);
  tPause->setChecked(false);
  AutoPlayStep();
}

void TZentavelMain::AutoPlayStep() {
  // One step per wait of the desk: the next one comes with the desk's next wait.
  if (!AutoPlaying) return;
  if (Desk->Stage >= dsEndOfDeal || tPause->isChecked() || !Desk->IsAnalysis()) {
    AutoPlaying = false;
    tPause->setChecked(false);
    tPause->setEnabled(false);
    return;
  }
  if (Desk->WaitState() != wNone) tGoClick();
}

void TZentavelMain::mOptimalClick(bool on) {
  Desk->OptimalPlay = on;
  mOptimal->setChecked(on);
  tOptimal->setChecked(on);
  Desk->RelayCards();
}
