#pragma once
// The main window driven as a person drives it: keys and clicks sent to its windows, events let
// through until the desk gets somewhere, and a fixed clock, so that every deal of a run is the same.
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <chrono>

#include "accounts/znUser.h"
#include "platform/pClock.h"
#include "support/tour_writer.h"
#include "ui/znCards.h"
#include "ui/znGame.h"

// The kind of the "Робот" computer players in the conventions.
inline constexpr int RobotKind = 1;

// A Sochi tournament against two "Робот" players, of rounds whose every seat plays an ordinary deal.
inline tTourFile RobotTournament(const std::string& name, int rounds) {
  tTourFile file;
  file.Title = name + "|2026";
  file.Rules = DefaultRulesRecord(0, gySochi);
  file.Rules[1] = RobotKind;
  file.Rules[2] = RobotKind;
  std::array<std::uint32_t, 15> round{};
  for (int seat = 0; seat < 3; ++seat) round[static_cast<std::size_t>(5 * seat)] = 1;
  file.Rounds.assign(static_cast<std::size_t>(rounds), round);
  file.Conditions = std::string("Rules");
  return file;
}

// The dealer seeds itself from the tick count: a fixed one makes every deal the same.
struct tClockInstaller {
  tFixedClock Fixed;
  tClockInstaller() {
    Fixed.Ticks = 1234;
    Fixed.Time = EncodeDateTime(2026, 12, 16, 3, 0, 0);
    InstallClock(&Fixed);
  }
  ~tClockInstaller() { InstallClock(nullptr); }
  tClockInstaller(const tClockInstaller&) = delete;
  tClockInstaller& operator=(const tClockInstaller&) = delete;
};

// What the conventions dialog is left with before OK: two robots, no pauses, a short pool.
inline void RobotConventions(TZenCardDesk& desk) {
  desk.SetPlayerType(0, RobotKind);
  desk.SetPlayerType(1, RobotKind);
  desk.SetDeskDelay(0);
  desk.GameLimit = 20;
  desk.Sharpness = sUniform;  // the deal kind drawn from the seed too
}

// Lets events through until the condition holds; false when it did not within the bound.
template <typename tCondition>
bool PumpUntil(tCondition done, std::chrono::milliseconds bound = std::chrono::seconds(60)) {
  const auto deadline = std::chrono::steady_clock::now() + bound;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    QApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  return true;
}

inline void Key(QWidget& target, int key, const QString& text = {}) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(&target, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(&target, &release);
}

inline void Type(QWidget& target, const QString& text) {
  for (const QChar letter : text) Key(target, 0, QString(letter));
}

// The pointer moved to the point, then the button pressed there; a control that takes the focus on
// a click takes it, as it does from the window system.
inline void Press(QWidget& widget, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
  if (widget.focusPolicy() & Qt::ClickFocus) widget.setFocus(Qt::MouseFocusReason);
  const QPointF global(widget.mapToGlobal(at));
  QMouseEvent move(QEvent::MouseMove, QPointF(at), global, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(&widget, &move);
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), global, button, button, Qt::NoModifier);
  QApplication::sendEvent(&widget, &press);
}

// A press and a release in the middle of the widget: a button's click.
inline void Click(QWidget& widget) {
  const QPoint at = widget.rect().center();
  Press(widget, at);
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), QPointF(widget.mapToGlobal(at)),
                      Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(&widget, &release);
}

// Plays the deal by keyboard: any key after a trick, the arrows and Enter in the bid window, over
// the cards and at the discard. By mouse: a click on the table after a trick and on the lowest
// playable card; the bidding and the discard still by keyboard. True at the end of the deal.
inline bool PlayDeal(TZentavelMain& main, bool byMouse = false) {
  TZenCardDesk& desk = *main.Desk;
  for (int steps = 0; steps < 400; ++steps) {
    if (!PumpUntil([&] { return desk.WaitState() != wNone || desk.Stage == dsEndOfGame; })) return false;
    for (int n = 1; n <= 3; ++n) desk.Player(n).PaceAverage = 0;
    const int wait = desk.WaitState();
    if (desk.Stage == dsEndOfDeal && wait == wPost) return true;
    if (wait == wPost && byMouse) {
      Press(*main.TableP, QPoint(5, main.TableP->height() / 2));
    } else if (wait == wPost) {
      Key(main, Qt::Key_Space);
    } else if (wait == wTurn && byMouse) {
      const auto& card = static_cast<TZenCard&>(*desk.Cards[LowestCard(desk.PointPlayer().LegalCards())]);
      Press(*card.Control(), QPoint(card.Width / 2, card.Height / 2));
    } else {
      Key(main, Qt::Key_Right);
      Key(main, Qt::Key_Return);
    }
    QApplication::processEvents();
  }
  return false;
}
