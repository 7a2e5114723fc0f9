// The main window's keyboard, mouse and timers: the application's events turned into moves, the
// wait timer's pacing, the clock and the status bar.
#include "ui/znGame.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "ui/mQuery.h"
#include "ui/znBid.h"
#include "ui/znCards.h"
#include "ui/znChat.h"
#include "ui/znGameShared.h"
#include "ui/znHelp.h"
#include "ui/znPool.h"

namespace {

std::string ElapsedText(double days) {
  const auto seconds = static_cast<long long>(std::llround(days * 86400.0));
  char text[32];
  std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60, seconds % 60);
  return text;
}

}  // namespace

// Keyboard, mouse and timers

bool TZentavelMain::AppMessageHook(QObject* receiver, QEvent* event) {
  const QEvent::Type type = event->type();
  const bool key = type == QEvent::KeyPress, move = type == QEvent::MouseMove;
  const bool press = type == QEvent::MouseButtonPress;
  if (type == QEvent::KeyRelease || type == QEvent::MouseButtonRelease) HookedEvent = nullptr;
  if ((!key && !move && !press) || !receiver->isWidgetType() || !Desk) return false;
  // A key or click that Qt hands on to a parent is the same message, seen once: the same event of
  // the same type, now at an ancestor of the widget that had it.
  const bool handedOn =
      event == HookedEvent && type == HookedType && HookedReceiver && receiver != HookedReceiver.data() &&
      static_cast<QWidget*>(receiver)->isAncestorOf(static_cast<QWidget*>(HookedReceiver.data()));
  HookedEvent = event;
  HookedType = type;
  HookedReceiver = receiver;
  if (handedOn) return false;
  // An open menu has the keyboard: its arrows reach the menu bar through the main window, and must
  // move among the menus, not the bid window's focus.
  if (key && QApplication::activePopupWidget()) return false;
  QWidget* window = static_cast<QWidget*>(receiver)->window();
  if (window != this && window != Desk->BidWindow()) return false;
  bool handled = false;
  if (!IsGameShown()) {
    if ((key || press) && !WaitPanel->isVisible() && !StartNBP->isVisible()) ShowStartPanel(true);
  } else if (key) {
    const auto* keyEvent = static_cast<QKeyEvent*>(event);
    if (WaitsForAnyKey()) {
      // A key that goes on does only that: no default button or focused control takes it too. A
      // modifier, alone or with a key, is a command's (Ctrl+P the score sheet), not "any key".
      handled = !IsModifierKey(keyEvent->key()) &&
                !(keyEvent->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
      if (handled) bTotalOKClick();
    } else {
      switch (keyEvent->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
          handled = KeyboardCardCursor(vkReturn);
          break;
        case Qt::Key_Left:
          handled = KeyboardCardCursor(vkLeft);
          break;
        case Qt::Key_Up:
          handled = KeyboardCardCursor(vkUp);
          break;
        case Qt::Key_Right:
          handled = KeyboardCardCursor(vkRight);
          break;
        case Qt::Key_Down:
          handled = KeyboardCardCursor(vkDown);
          break;
        case Qt::Key_End:
        case Qt::Key_Menu:
          handled = true;
          ShowGamePopup(mapToGlobal(rect().center()));
          break;
        default:
          break;
      }
    }
  } else if (move) {
    const QWidget* under =
        QApplication::widgetAt(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
    const bool onCard =
        under && std::any_of(Desk->Cards.begin(), Desk->Cards.end(), [under](const auto& card) {
          return static_cast<const TZenCard&>(*card).Control() == under;
        });
    if (!onCard) Desk->SetHighlightedCard(nullptr);
  } else {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const int y = mouse->globalPosition().toPoint().y();
    const int top = TableP->mapToGlobal(QPoint(0, 0)).y();
    if (mouse->button() == Qt::LeftButton && y > top && y < top + TableP->height() && WaitsForAnyKey() &&
        !Desk->HighlightedCard) {
      handled = true;
      bTotalOKClick();
    } else if (mouse->button() == Qt::RightButton) {
      handled = true;
      ShowGamePopup(mouse->globalPosition().toPoint());
    }
  }
  if (TZentavelQuery* query = OpenQuery(); query && !query->isActiveWindow()) query->raise();
  if (TZentavelChat* chat = Satellites().Chat; chat && chat->isVisible()) chat->setFocus();
  return handled;
}

bool TZentavelMain::WaitsForAnyKey() const {
  const int wait = Desk->WaitState();
  return wait == wPost || Desk->Stage == dsEndOfGame ||
         (wait == wDiscard && CardCount(Desk->SelectedCards) == 2);
}

bool TZentavelMain::PlaceKeyboardCursor(int position) {
  const iCard code = KeyOrder(Desk->TableFlags)[static_cast<std::size_t>(position - 1)];
  if (!Desk->Referee->IsTurnAllowed(code) || Desk->Cards[code]->PlaceIndex != Desk->Point) return false;
  Desk->HighlightCard(code);
  return true;
}

bool TZentavelMain::KeyboardCardCursor(int key) {
  TZenCardDesk& desk = *Desk;
  if (!desk.PointPlayer().IsInteractive()) return false;
  switch (desk.Stage) {
    case dsDiscard:
    case dsPlay: {
      const auto& order = KeyOrder(desk.TableFlags);
      int p = 0, stop = 32;
      const tCard* highlighted = desk.HighlightedCard;
      if (desk.IsAnalysis() && CardCount(desk.SelectedCards) == 1)
        highlighted = desk.Cards[LowestCard(desk.SelectedCards)].get();
      if (highlighted && desk.Referee->IsTurnAllowed(highlighted->Code)) {
        p = static_cast<int>(std::find(order.begin(), order.end(), highlighted->Code) - order.begin()) + 1;
        stop = p;
      } else if (key == vkReturn) {
        return false;
      } else if (key == vkLeft || key == vkUp) {
        // Nothing under the cursor: Left and Up come to the last playable card, as Right and Down
        // come to the first.
        p = 33;
        stop = 1;
      }
      if (key == vkReturn) {
        desk.CardClicked(*desk.Cards[highlighted->Code]);
        return true;
      }
      bool placed = false;
      const int step = key == vkLeft || key == vkUp ? -1 : 1;
      do {
        p += step;
        if (p < 1) p = 32;
        if (p > 32) p = 1;
        placed = PlaceKeyboardCursor(p);
      } while (!placed && p != stop);
      return placed;
    }
    case dsAuction:
    case dsContract:
    case dsWhisting:
      return desk.BidWindow() && desk.BidWindow()->KeyPress(key);
    default:
      return false;
  }
}

void TZentavelMain::bTotalOKClick() {
  SetWaitTimer(false);
  TZenCardDesk& desk = *Desk;
  if (desk.Stage == dsDiscard) {
    if (CardCount(desk.SelectedCards) == 2) {
      const tCardSet discard = desk.SelectedCards;
      desk.SetSelectedCards(0);
      desk.SetHighlightedCard(nullptr);  // it goes with the discard
      desk.ApplyDiscard(discard);
    }
    desk.DeskState->NotifyChanged();
  }
  if (desk.Stage == dsEndOfDeal && !desk.IsAnalysis()) desk.GetPlace(piTricks).TakeCards(AllCards);
  desk.Resume();
}

void TZentavelMain::SetWaitTimer(bool wanted, bool allowed) {
  const TZentavelChat* chat = Satellites().Chat;
  // An interval of 0 means no automatic step: the game waits for a key or a click.
  if (wanted && allowed && WaitTimer.interval() > 0 && Desk && !Desk->IsAnalysis() &&
      !(chat && chat->isVisible()))
    WaitTimer.start();
  else
    WaitTimer.stop();
}

void TZentavelMain::WaitTimerTimer() {
  bTotalOKClick();
  if (!Desk || Desk->AllowBeep) SignalBeep();
}

void TZentavelMain::ClockTimerTimer() {
  if (Desk) {
    const double days = Desk->ElapsedTime();
    SetStatus(4, ElapsedText(days));
    const auto ms = static_cast<long long>(std::llround(days * 24 * 3600000.0));
    ClockTimer.start(static_cast<int>(5000 - ms % 5000));
    if (Desk->Recorder->Count == ClockEntries) {
      // Idle: what changed since is written, and a write that failed is tried again, so that it lands
      // once the store can be written; an idle store with nothing pending is not touched. Nothing
      // is written or told before the start-up has read the store and set its language.
      if (Initialised && (!ClockFlushed || CipherReg().Store().IsDirty())) {
        FlushStore();
        ClockFlushed = true;
      }
    } else {
      ClockEntries = Desk->Recorder->Count;
      ClockFlushed = false;
    }
  } else {
    ClockTimer.start(5000);
  }
  if (!IsGameShown() && !WaitPanel->isVisible() && Initialised) ShowStartPanel(true);
}

void TZentavelMain::SetLed(int index) {
  if (!Desk) return;
  Desk->LedIndex = index;
  PBState->update();
}

void TZentavelMain::WaitStateChanged(tWaitKind kind) {
  if (AutoPlaying && kind != wNone) PostEvent([this](tObject*) { AutoPlayStep(); });
}

std::string TZentavelMain::StatusText(int panel) const {
  return SB[static_cast<std::size_t>(panel)]->text().toStdString();
}

void TZentavelMain::SetStatus(int panel, const std::string& text) {
  SB[static_cast<std::size_t>(panel)]->setText(Q(panel == 3 ? "   " + text : text));
}

bool TZentavelMain::eventFilter(QObject* watched, QEvent* event) {
  if (watched == PBState && event->type() == QEvent::Paint) {
    QPainter painter(PBState);
    const QRect led((PBState->width() - 24) / 2, (PBState->height() - 14) / 2, 24, 14);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::black);
    painter.setBrush(Desk && Desk->LedIndex == 1 ? QColor(40, 200, 40) : QColor(220, 40, 30));
    painter.drawEllipse(led.center(), 6, 6);
    return true;
  }
  if (event->type() == QEvent::MouseButtonRelease && watched->property("Link").isValid()) {
    const QString link = watched->property("Link").toString();
    OpenWebAddress(link.toStdString());
    return true;
  }
  return tZenForm::eventFilter(watched, event);
}

void TZentavelMain::ShowGamePopup(QPoint global) {
  TZenCardDesk& desk = *Desk;
  const tPlayer& point = desk.PointPlayer();
  itSaveLog->setVisible(desk.GameHistory != ghAll);
  itBelieve->setVisible(desk.AllowBelieving && desk.Stage == dsPlay);
  bool mayClaim = false;
  for (int tricks = 0; tricks <= 10 && !mayClaim; ++tricks) mayClaim = point.CanClaim(tricks);
  itBelieve->setEnabled(point.IsInteractive() && mayClaim);
  itTourRes->setVisible(desk.IsTournament());
  itPick->setVisible(!desk.IsTournament() && point.IsInteractive() && desk.Stage != dsEndOfDeal);
  itDo->setVisible(AdminMode);
  HelpPopUp->popup(global);
}
