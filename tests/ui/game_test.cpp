#include "ui/znGame.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QPushButton>
#include <chrono>

#include "qt_app.h"
#include "scripted_person.h"
#include "ui/mQuery.h"
#include "ui/qtPlatform.h"
#include "ui/znPool.h"
#include "ui_fixtures.h"

namespace {

using namespace std::chrono_literals;

// The main window against two "Робот" players, answered by a scripted person: the conventions
// dialog seats the opponents and ends with OK, the game-over question goes back to the title face.
class GameWindow : public testing::Test {
 protected:
  static void SetUpTestSuite() { UseScratchRegistry(); }

  GameWindow() {
    Person.OnModal = [this](QDialog& form) {
      if (form.objectName() == "ZentavelConventions") {
        Main.Desk->SetPlayerType(0, RobotKind);
        Main.Desk->SetPlayerType(1, RobotKind);
        Main.Desk->SetDeskDelay(0);
        Main.Desk->GameLimit = 20;
        return int(mrOk);
      }
      if (auto* query = qobject_cast<TZentavelQuery*>(&form)) {
        Pages.push_back(query->Notebook->currentIndex());
        query->Result = QueryAnswer;
        return int(mrOk);
      }
      return int(mrCancel);
    };
    Main.CreateSatellites();
    Main.InitMainWindow();
    Main.show();
  }
  ~GameWindow() override { Main.Desk->EndControllers(); }

  static constexpr int RobotKind = 1;

  // The game's deals come from a fixed seed; taken before the controller deals the first one.
  void UseFixedDeals() { Main.Desk->Dealer.DealSeed = 20261216; }

  void Key(int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&Main, &press);
  }

  // Pumps until the condition holds; false when it did not within the bound.
  template <typename tCondition>
  bool PumpUntil(tCondition done, std::chrono::milliseconds bound = 60s) {
    const auto deadline = std::chrono::steady_clock::now() + bound;
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      QApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
  }

  // Plays the deal by keyboard: any key after a trick, Enter in the bid window, the arrows and
  // Enter over the cards, the discard by two cards chosen.
  bool PlayDealByKeyboard() {
    TZenCardDesk& desk = *Main.Desk;
    for (int steps = 0; steps < 400; ++steps) {
      if (!PumpUntil([&] { return desk.WaitState() != wNone || desk.Stage == dsEndOfGame; })) return false;
      for (int n = 1; n <= 3; ++n) desk.Player(n).PaceAverage = 0;
      if (desk.Stage == dsEndOfDeal && desk.WaitState() == wPost) return true;
      switch (desk.WaitState()) {
        case wPost:
          Key(Qt::Key_Space);
          break;
        case wBid:
        case wTurn:
          Key(Qt::Key_Right);
          Key(Qt::Key_Return);
          break;
        case wDiscard:
          Key(Qt::Key_Right);
          Key(Qt::Key_Return);
          break;
        default:
          break;
      }
      QApplication::processEvents();
    }
    return false;
  }

  tApplication App;
  tQtPlatform Platform;
  tScriptedPerson Person;
  tPersonInstaller Installed{Person};
  TZentavelMain Main;
  std::vector<int> Pages;
  int QueryAnswer = 1;
};

TEST_F(GameWindow, DealPlayedByKeyboardEndsTheGameBackOnTheTitleFace) {
  CreateAccount("Клавиатурщик", "");
  Main.FillAccountGrid();
  Main.CurrentUser = "Клавиатурщик";
  Main.FillAccountGrid();
  ASSERT_NE(Main.SelectedAccount(), nullptr);
  EXPECT_EQ(Main.SelectedAccount()->RealName, "Клавиатурщик");
  EXPECT_FALSE(Main.IsGameShown());
  Main.bGameClick();
  ASSERT_TRUE(Main.IsGameShown());
  UseFixedDeals();
  EXPECT_EQ(Main.Desk->WestPlayer().Ident, "г-н Робот");
  EXPECT_EQ(Main.Desk->EastPlayer().Ident, "г-жа Робот");
  ASSERT_TRUE(PlayDealByKeyboard()) << "stage " << int(Main.Desk->Stage);
  EXPECT_EQ(Main.Desk->Stage, dsEndOfDeal);
  QApplication::processEvents();
  // The sheet shows the deal: some column of some place holds an entry.
  const tPoolSheet sheet = ReadPoolSheet(Main.Desk.get());
  bool written = false;
  for (int place = 1; place <= 3; ++place)
    for (const std::string& column : sheet.Columns[static_cast<std::size_t>(place)])
      written = written || !column.empty();
  EXPECT_TRUE(written);
  EXPECT_EQ(ReadStatRecord(Main.Desk->Accounts[2]->StatKey(), "StatP_2").Head.DealsPlayed, 1);
  // "Закончить пулю этой сдачей" at the end of the deal: the game ends and the person goes back.
  Main.Zentavel1Click();
  Main.miDealExit->setChecked(true);
  Main.miDealExitClick();
  ASSERT_TRUE(PumpUntil([&] { return !Main.IsGameShown(); }));
  ASSERT_FALSE(Pages.empty());
  EXPECT_EQ(Pages.back(), qpGameOver);
  EXPECT_TRUE(Main.StartNBP->isVisible());
  EXPECT_FALSE(Main.SelectedAccount()->HasSavedPool());
}

TEST_F(GameWindow, PostponedPoolIsResumedWithoutTheConventions) {
  CreateAccount("Откладывающий", "");
  Main.CurrentUser = "Откладывающий";
  Main.FillAccountGrid();
  Main.bGameClick();
  ASSERT_TRUE(Main.IsGameShown());
  UseFixedDeals();
  ASSERT_TRUE(PumpUntil([&] { return Main.Desk->WaitState() != wNone; }));
  Main.PostponeGame();
  EXPECT_FALSE(Main.IsGameShown());
  TZenUser* account = Main.SelectedAccount();
  ASSERT_NE(account, nullptr);
  EXPECT_EQ(account->RealName, "Откладывающий");
  EXPECT_TRUE(account->HasSavedPool());
  EXPECT_EQ(Main.bGame->text().toStdString(), "Доиграть пулю");
  int modals = 0;
  Person.OnModal = [&](QDialog&) { return ++modals, int(mrCancel); };
  Main.bGameClick();
  EXPECT_TRUE(Main.IsGameShown());
  EXPECT_EQ(modals, 0);
}

TEST_F(GameWindow, CancelledConventionsLeaveTheTitleFaceUsable) {
  CreateAccount("Передумавший", "");
  Main.CurrentUser = "Передумавший";
  Main.FillAccountGrid();
  Person.OnModal = [](QDialog&) { return int(mrCancel); };
  Main.bGameClick();
  EXPECT_FALSE(Main.IsGameShown());
  EXPECT_TRUE(Main.bGame->isEnabled());
}

TEST(KeyOrder, FollowsTheTableFlags) {
  struct {
    tMTableOptSet flags;
    std::array<iCard, 4> firsts;  // positions 1, 8, 9, 32
  } cases[] = {
      {0, {7, 0, 15, 24}},
      {mtRedBlack, {7, 0, 23, 24}},
      {mtIncr, {0, 7, 8, 31}},
      {mtIncr | mtRedBlack, {0, 7, 16, 31}},
  };
  for (const auto& c : cases) {
    const auto& order = KeyOrder(c.flags);
    EXPECT_EQ(order[0], c.firsts[0]) << c.flags;
    EXPECT_EQ(order[7], c.firsts[1]) << c.flags;
    EXPECT_EQ(order[8], c.firsts[2]) << c.flags;
    EXPECT_EQ(order[31], c.firsts[3]) << c.flags;
  }
}

}  // namespace
