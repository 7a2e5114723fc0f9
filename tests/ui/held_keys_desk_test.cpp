// Keys held down at the desk: a repeat presses nothing that came after its key's first press, a
// new stage, a bid window shown again, the next deal; and the keys of an open menu stay its own.
#include <gtest/gtest.h>

#include <QMenu>
#include <QMenuBar>
#include <chrono>
#include <functional>
#include <string>

#include "robot_game.h"
#include "ui/qtWindows.h"
#include "ui/znBid.h"
#include "ui/znConv.h"
#include "ui_fixtures.h"

namespace {

// How the window system's repeats come: marked by Qt as repeats, or as a release and a press with
// one time that Qt has not paired.
enum tRepeats { rpMarked, rpUnmarked };

// Where the desk stands: what a repeat that pressed anything would have changed.
struct tWhere {
  int Deal = 0, Stage = 0, Wait = 0, Point = 0, Entries = 0;
  bool operator==(const tWhere&) const = default;
};

std::ostream& operator<<(std::ostream& out, const tWhere& where) {
  return out << "deal " << where.Deal << ", stage " << where.Stage << ", wait " << where.Wait << ", point "
             << where.Point << ", " << where.Entries << " entries";
}

// The main window against two robots with the program's guard of held keys, in a three-hand pool
// or in "Гусарик", jumps allowed so that the person can win the auction at once.
class HeldKeysAtTheDesk : public tRobotGameTest {
 protected:
  int AnswerModal(QDialog& form) override {
    auto* conventions = qobject_cast<TZentavelConventions*>(&form);
    if (!conventions) return int(mrCancel);
    if (Gusarik) {  // chosen in the dialog as the person chooses it
      conventions->oMGusarik->Button(1)->click();
      conventions->gy[gySochi]->click();
      conventions->btOk->click();
    }
    RobotConventions(*Main.Desk);
    Main.Desk->JumpBid = jbYes;
    return int(mrOk);
  }

  void Begin(const char* name) {
    LogIn(name);
    Click(*Main.bGame);
    ASSERT_TRUE(Main.IsGameShown());
    ASSERT_EQ(Main.Desk->GetGusarik(), Gusarik);
  }

  TZenCardDesk& Desk() { return *Main.Desk; }
  tWhere Where() {
    TZenCardDesk& desk = Desk();
    return {desk.DealCount, desk.Stage, desk.WaitState(), desk.Point, desk.Recorder->Count};
  }
  // Lets the desk on until it waits for the person (or a key) again.
  bool Settle() {
    return PumpUntil([&] {
      for (int n = 1; n <= 3; ++n) Desk().Player(n).PaceAverage = 0;
      return Desk().WaitState() != wNone || Desk().Stage == dsEndOfGame;
    });
  }
  static void PumpFor(std::chrono::milliseconds span) {
    const auto until = std::chrono::steady_clock::now() + span;
    while (std::chrono::steady_clock::now() < until) QApplication::processEvents(QEventLoop::AllEvents, 5);
  }

  // Where the window system's key goes: the open menu, else the active window's focused control;
  // with none active (the bid window hidden), the window manager gives the keyboard to the table.
  QWidget* KeyTarget() {
    if (QWidget* menu = QApplication::activePopupWidget()) return menu;
    QWidget* window = QApplication::activeWindow();
    if (!window || !window->isVisible()) window = &Main;
    return window->focusWidget() ? window->focusWidget() : window;
  }
  void Send(QEvent::Type type, int key, bool repeat, quint64 time) {
    QWidget* target = KeyTarget();
    if (!target) return;
    const QString text = key == Qt::Key_Return ? "\r" : key == Qt::Key_Space ? " " : "";
    QKeyEvent event(type, key, Qt::NoModifier, text, repeat);
    event.setTimestamp(time);
    QApplication::sendEvent(target, &event);
  }
  // A key pressed and let go at once, where the window system sends it.
  void Tap(int key) {
    const quint64 at = ++Presses * 100000;
    Send(QEvent::KeyPress, key, false, at);
    Send(QEvent::KeyRelease, key, false, at + 20);
  }
  // The key pressed; once the desk has answered the press (and then() has run), held (a repeat every
  // 30 ms, the desk let on between them) and let go. Where the desk stood after the press.
  tWhere Hold(int key, tRepeats repeats, const std::function<void()>& then = {}) {
    const quint64 start = ++Presses * 100000;
    Send(QEvent::KeyPress, key, false, start);
    Settle();
    if (then) then();
    const tWhere pressed = Where();
    for (int count = 1; count <= HeldRepeats; ++count) {
      const quint64 at = start + 40 * count;
      Send(QEvent::KeyRelease, key, repeats == rpMarked, at);
      Send(QEvent::KeyPress, key, repeats == rpMarked, at);
      PumpFor(std::chrono::milliseconds(30));
    }
    Send(QEvent::KeyRelease, key, false, start + 40 * HeldRepeats + 20);
    Settle();
    return pressed;
  }

  // The person's answers by fresh key presses until the desk stands where reached says: the highest
  // bid in the auction (10 without trump, the widow taken), the first offered card otherwise.
  template <typename tReached>
  bool PlayUntil(tReached reached) {
    for (int steps = 0; steps < 400; ++steps) {
      if (!Settle()) return false;
      if (reached()) return true;
      TZenCardDesk& desk = Desk();
      const int wait = desk.WaitState();
      if (desk.Stage == dsEndOfGame) return false;
      if (wait == wPost) {
        Tap(Qt::Key_Space);
      } else if (wait == wBid && desk.Stage == dsAuction && desk.PointPlayer().IsInteractive()) {
        SelectHighestBid();
        Tap(Qt::Key_Return);
      } else {
        Tap(Qt::Key_Right);
        Tap(Qt::Key_Return);
      }
      QApplication::processEvents();
    }
    return false;
  }
  bool SouthAsked(tDeskStage stage) {
    return Desk().Stage == stage && Desk().WaitState() == wBid && Desk().PointPlayer().IsInteractive();
  }
  void SelectHighestBid() {
    const tBidSet allowed = Desk().Referee->GetAllowedBids();
    for (int code = 85; code > 16; --code)
      if ((code & 8) == 0 && IsAllowed(allowed, code) && Desk().BidWindow()->SelectBid(code)) return;
  }

  static constexpr int HeldRepeats = 30;  // 0.9 s of them
  bool Gusarik = false;
  tHeldKeyGuard Guard;
  inline static int Presses = 0;
};

struct tHeldCase {
  const char* Name;
  bool Gusarik;
  tRepeats Repeats;
};

class EnterHeldAtTheDesk : public HeldKeysAtTheDesk, public testing::WithParamInterface<tHeldCase> {};

// Enter held with the winning bid, with the contract window up and at a deal's end with the score
// sheet up: each time the first press answers, and the repeats press nothing after it: not the
// widow's pause, not the cards of the play, not the end of the deal, not the next deal's bid.
TEST_P(EnterHeldAtTheDesk, PressesNothingAfterItsFirstPress) {
  const tHeldCase& c = GetParam();
  Gusarik = c.Gusarik;
  ASSERT_NO_FATAL_FAILURE(Begin(c.Name));

  // The bid that wins the auction: the widow opens and waits for a key.
  ASSERT_TRUE(PlayUntil([&] { return SouthAsked(dsAuction); })) << Where();
  const int deal = Desk().DealCount;
  SelectHighestBid();
  const tWhere bid = Hold(Qt::Key_Return, c.Repeats);
  EXPECT_EQ(Desk().SouthPlayer().LastBid(), 85);
  EXPECT_EQ(bid.Wait, wPost) << bid;
  EXPECT_EQ(Where(), bid);

  // The contract: the play waits for the person's card, the one under the pointer lit.
  ASSERT_TRUE(PlayUntil([&] { return SouthAsked(dsContract); })) << Where();
  const int entries = Desk().Recorder->Count;
  const tWhere contract = Hold(Qt::Key_Return, c.Repeats, [&] {
    if (Desk().WaitState() == wTurn) Desk().HighlightCard(LowestCard(Desk().PointPlayer().LegalCards()));
  });
  EXPECT_EQ(contract.Wait, wTurn) << contract;
  EXPECT_GT(contract.Entries, entries);
  EXPECT_EQ(contract.Deal, deal);
  EXPECT_EQ(Where(), contract);

  // The deal's end: the next deal is dealt, and the person's first bid waits.
  ASSERT_TRUE(PlayUntil([&] { return Desk().Stage == dsEndOfDeal && Desk().WaitState() == wPost; }));
  const tWhere next = Hold(Qt::Key_Return, c.Repeats);
  EXPECT_EQ(next.Deal, deal + 1);
  EXPECT_EQ(next.Stage, dsAuction);
  EXPECT_EQ(Where(), next);
  EXPECT_EQ(Desk().SouthPlayer().LastBid(), 0);

  // A fresh press still answers.
  ASSERT_TRUE(PlayUntil([&] { return SouthAsked(dsAuction); })) << Where();
  const int before = Desk().Recorder->Count;
  Tap(Qt::Key_Right);
  Tap(Qt::Key_Return);
  Settle();
  EXPECT_GT(Desk().Recorder->Count, before);
}

INSTANTIATE_TEST_SUITE_P(Pools, EnterHeldAtTheDesk,
                         testing::Values(tHeldCase{"Тройка", false, rpMarked},
                                         tHeldCase{"Тройка_без_метки", false, rpUnmarked},
                                         tHeldCase{"Гусар", true, rpMarked},
                                         tHeldCase{"Гусар_без_метки", true, rpUnmarked}),
                         [](const testing::TestParamInfo<tHeldCase>& info) {
                           return std::string(info.param.Gusarik ? "Gusarik" : "ThreeHands") +
                                  (info.param.Repeats == rpMarked ? "Marked" : "Unmarked");
                         });

// An arrow held in the bid window moves its focus on from button to button, as far as as many
// presses of it would, as long as the window asks; Enter then answers with the button it came to.
TEST_F(HeldKeysAtTheDesk, AnArrowHeldInTheBidWindowGoesOnMovingItsFocus) {
  ASSERT_NO_FATAL_FAILURE(Begin("Стрелочник"));
  ASSERT_TRUE(PlayUntil([&] { return SouthAsked(dsAuction); })) << Where();
  TZenBidForm& bid = *Desk().BidWindow();
  Tap(Qt::Key_Right);
  auto* first = dynamic_cast<TSpeedButton*>(bid.FocusControl());
  ASSERT_NE(first, nullptr);
  const int start = first->Tag;
  for (int count = 0; count < 7; ++count) Tap(Qt::Key_Right);
  const QWidget* tapped = bid.FocusControl();
  ASSERT_NE(tapped, first);
  ASSERT_TRUE(bid.SelectBid(start));
  const quint64 time = ++Presses * 100000;
  Send(QEvent::KeyPress, Qt::Key_Right, false, time);
  for (int count = 1; count <= 6; ++count) {
    Send(QEvent::KeyRelease, Qt::Key_Right, count % 2 == 0, time + 40 * count);
    Send(QEvent::KeyPress, Qt::Key_Right, count % 2 == 0, time + 40 * count);
  }
  Send(QEvent::KeyRelease, Qt::Key_Right, false, time + 400);
  EXPECT_EQ(bid.FocusControl(), tapped);
  EXPECT_EQ(Desk().WaitState(), wBid);
  const int before = Desk().Recorder->Count;
  Tap(Qt::Key_Return);
  Settle();
  EXPECT_GT(Desk().Recorder->Count, before);
}

// "Опции" open in the auction: Left goes to the menus, which move to "Зентавель", and leaves the bid
// window's focus where it was.
TEST_F(HeldKeysAtTheDesk, ArrowsGoToAnOpenMenuNotToTheBidWindow) {
  ASSERT_NO_FATAL_FAILURE(Begin("Меню"));
  ASSERT_TRUE(PlayUntil([&] { return SouthAsked(dsAuction); })) << Where();
  TZenBidForm& bid = *Desk().BidWindow();
  Tap(Qt::Key_Right);
  const QWidget* focused = bid.FocusControl();
  Main.ZenMenu->setActiveAction(Main.miOptions->menuAction());
  ASSERT_TRUE(PumpUntil([&] { return QApplication::activePopupWidget() == Main.miOptions; },
                        std::chrono::seconds(5)));
  for (const int key : {Qt::Key_Left, Qt::Key_Down, Qt::Key_Up}) Tap(key);
  EXPECT_EQ(bid.FocusControl(), focused);
  EXPECT_EQ(Main.ZenMenu->activeAction(), Main.Zentavel1->menuAction());
  EXPECT_EQ(Desk().WaitState(), wBid);
  Tap(Qt::Key_Escape);
  QApplication::processEvents();
  if (QWidget* open = QApplication::activePopupWidget()) open->close();
  EXPECT_EQ(Desk().WaitState(), wBid);
}

}  // namespace
