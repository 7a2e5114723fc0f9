#include "ui/znMisere.h"

#include <gtest/gtest.h>

#include "qt_app.h"
#include "ui_fixtures.h"

#include "support/finished_deal.h"

#include <QKeyEvent>

namespace {

class OpenMisere : public testing::Test {
 protected:
  // The row of a suit as shown: each rank, "/" after a crossed one.
  std::string Row(int suit) const {
    std::string text;
    for (int col = 1; col <= 8; ++col) {
      const std::string cell = Window.Grid->Cell(col, suit);
      if (cell.empty()) {
        EXPECT_FALSE(Window.Crossed[suit][col]) << "an empty cell crossed";
        continue;
      }
      text += (text.empty() ? "" : " ") + cell + (Window.Crossed[suit][col] ? "/" : "");
    }
    return text;
  }

  tApplication App;
  tUiDesk Desk;
  TZentavelMisere Window;
};

TEST_F(OpenMisere, PlayedCardsAndUnfollowedSuitsAreCrossedTheDiscardShown) {
  struct {
    int tricks;
    const char* spades;
    const char* clubs;
    const char* diamonds;
  } cases[] = {
      // The discarded c7 c8 stand in their suit, not crossed.
      {0, "J 10 9 8 7", "8 7", "J 10 9 8 7"},
      {1, "J 10 9 8 7/", "8 7", "J 10 9 8 7"},
      // E discarded dJ on the led clubs: every club of E's is crossed, unplayed ones too.
      {2, "J 10 9 8 7/", "8/ 7/", "J/ 10 9 8 7"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tricks);
    tUiDesk desk;
    PlayOpenMisere(desk, c.tricks);
    Window.MisePaint(desk);
    EXPECT_TRUE(Window.isVisible());
    EXPECT_EQ(Window.windowTitle().toStdString(), "Студент: " + TermText(tmContractLong, bcMisere));
    EXPECT_EQ(Row(0), c.spades);
    EXPECT_EQ(Row(1), c.clubs);
    EXPECT_EQ(Row(2), c.diamonds);
    EXPECT_EQ(Row(3), "");  // E holds no heart
  }
}

TEST_F(OpenMisere, WithoutTheWidowTheClosedWidowIsNotShown) {
  tFinishedDeal deal;
  deal.Contract = bcMisereBlind;  // player 1 holds s9 .. sA c7 .. c10; s7 s8 stay in the widow
  LayFinishedDeal(Desk, deal);
  Window.MisePaint(Desk);
  EXPECT_EQ(Row(0), "A K Q J 10 9");
  EXPECT_EQ(Row(1), "10 9 8 7");
}

TEST_F(OpenMisere, CrossedCardsOfTheDesk) {
  PlayOpenMisere(Desk, 3);
  // Played: s7 sA sQ, cA c9 dJ, hA h7 sJ; E did not follow clubs (trick 2) nor hearts (trick 3).
  EXPECT_EQ(MisereCrossedCards(Desk), CardsNamed("s7 sA sQ sJ dJ") | SuitMask[1] | SuitMask[3]);
}

TEST_F(OpenMisere, AKeyIsDropped) {
  QWidget main;
  SetMainForm(&main);
  PlayOpenMisere(Desk, 1);
  Window.MisePaint(Desk);
  QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
  QApplication::sendEvent(&Window, &key);
  SetMainForm(nullptr);
  EXPECT_TRUE(key.isAccepted());
  EXPECT_TRUE(Window.isVisible());
  EXPECT_EQ(Row(0), "J 10 9 8 7/");
}

}  // namespace
