#include "ui/znChat.h"

#include <gtest/gtest.h>

#include "qt_app.h"
#include "ui_fixtures.h"

#include <QKeyEvent>

namespace {

TEST(ClaimOffer, TheTextFollowsTheClaimedWonAndTrickNumbers) {
  struct {
    int claimed, won, trick;
    const char* text;
  } cases[] = {
      {8, 3, 5, "Беру всего 8"},     // short of the 3 + 6 still to come
      {9, 3, 5, "Остальные мои"},    // every trick still to come
      {10, 3, 5, "Остальные мои"},   // more than can come still reads so
      {3, 3, 5, "Моих больше нет"},  // none beyond those won
      {2, 3, 5, "Моих больше нет"}, {6, 0, 1, "Беру всего 6"},
      {10, 0, 1, "Остальные мои"},  {1, 0, 10, "Остальные мои"},  // the last trick
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.claimed << " " << c.won << " " << c.trick);
    EXPECT_EQ(FormatMessageText(ClaimOfferMessage(c.claimed, c.won, c.trick)), c.text);
  }
}

class ClaimWindow : public testing::Test {
 protected:
  void SetUp() override { Desk.AllowBelieving = true; }
  tApplication App;
  tUiDesk Desk;
  TZentavelChat Chat;
};

TEST_F(ClaimWindow, AComputersOfferIsShownAndAcceptedOrRefused) {
  PlaySixSpades(Desk, 1);  // E has won one trick; the second is to come
  for (auto [claimed, text] : {std::pair{10, "Остальные мои"}, {7, "Беру всего 7"}, {1, "Моих больше нет"}}) {
    Desk.ClaimPlayer = Desk.EastPlayer().Number;
    Desk.ClaimTricks = claimed;
    Chat.ShowComputerOffer(Desk, &Desk.EastPlayer());
    EXPECT_TRUE(Chat.isVisible());
    EXPECT_EQ(Chat.NB->currentWidget(), Chat.tbComputer);
    EXPECT_EQ(Chat.Ident->text(), "  Студент:");
    EXPECT_EQ(Chat.LMsg->text().toStdString(), text);
  }
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(&Chat, &escape);
  EXPECT_FALSE(Chat.isVisible());
  EXPECT_FALSE(Desk.ClaimSettled);

  Desk.ClaimTricks = 10;
  Chat.ShowComputerOffer(Desk, &Desk.EastPlayer());
  Chat.BitBtn1->click();
  EXPECT_FALSE(Chat.isVisible());
  EXPECT_TRUE(Desk.ClaimSettled);

  Chat.show();
  Chat.ShowComputerOffer(Desk, nullptr);
  EXPECT_FALSE(Chat.isVisible());
}

TEST_F(ClaimWindow, TheDeclarersClaimCountsItsTricksAndOnlyAClaimTheRulesTakeMayBeSent) {
  DealSixSpades(Desk, piSouth);
  PlayCards(Desk, "dA");  // E leads; S, the person, is to play
  Chat.ShowPlayerOffer(Desk);
  EXPECT_EQ(Chat.ActingPlayer, &Desk.SouthPlayer());
  EXPECT_EQ(Chat.Claimer, &Desk.SouthPlayer());
  EXPECT_EQ(Chat.R1->text(), "беру всего");
  EXPECT_EQ(Chat.R2->text(), "остальные мои");
  EXPECT_EQ(Chat.ShownTricks(), 6);  // the contract's six, above the none won
  EXPECT_TRUE(Chat.R1->isChecked());
  EXPECT_FALSE(Chat.btOK->isEnabled());  // a declarer against closed hands claims all that is to come
  Chat.R2->click();
  EXPECT_EQ(Chat.ShownTricks(), 10);
  EXPECT_TRUE(Chat.btOK->isEnabled());
  Chat.NTr->setCurrentIndex(10 - 8);
  emit Chat.NTr->activated(10 - 8);
  EXPECT_TRUE(Chat.R1->isChecked());
  EXPECT_FALSE(Chat.btOK->isEnabled());
  Chat.R2->click();
  Chat.btOK->click();  // S ruffs, draws the trumps and runs the hearts: the defenders accept
  EXPECT_EQ(Chat.NB->currentWidget(), Chat.tbYes);
  EXPECT_TRUE(Desk.ClaimSettled);
  EXPECT_EQ(Desk.ClaimTricks, 10);
  Chat.HideOK->click();
  EXPECT_FALSE(Chat.isVisible());
}

TEST_F(ClaimWindow, ADefenderCountsTheDeclarersTricks) {
  PlaySixSpades(Desk, 1);
  PlayCards(Desk, "sK");  // E leads again; S is to play
  Chat.ShowPlayerOffer(Desk);
  EXPECT_EQ(Chat.Claimer, &Desk.EastPlayer());
  EXPECT_EQ(Chat.R1->text(), "отдаем всего");
  EXPECT_EQ(Chat.R2->text(), "остальные ваши");
  EXPECT_EQ(Chat.R3->text(), "ваших больше нет");
  EXPECT_EQ(Chat.ShownTricks(), 6);
  Chat.R3->click();
  EXPECT_EQ(Chat.ShownTricks(), 1);  // the one trick E has
  Chat.R2->click();
  EXPECT_EQ(Chat.ShownTricks(), 10);     // 1 won and the 9 to come
  EXPECT_FALSE(Chat.btOK->isEnabled());  // a defender whose hand is closed claims nothing
}

TEST_F(ClaimWindow, InAnAllPassOrATournamentOnlyTheRestMayBeClaimed) {
  LayDeal(Desk, "c7 c8 c9 c10 cJ cQ cK cA h7 h8", "d7 d8 d9 d10 dJ dQ dK dA h9 h10",
          "s7 s8 s9 s10 sJ sQ sK sA hJ hQ");
  for (int n = 0; n < 3; ++n) Answer(Desk, bcPass);
  PlayCards(Desk, "h7 h9 hJ");  // W takes the first trick and leads
  Chat.ShowPlayerOffer(Desk);
  EXPECT_EQ(Chat.Claimer, &Desk.WestPlayer());
  EXPECT_FALSE(Chat.NTr->isEnabled());
  EXPECT_FALSE(Chat.R1->isEnabled());
  EXPECT_FALSE(Chat.R3->isEnabled());
  EXPECT_TRUE(Chat.R2->isChecked());
  EXPECT_EQ(Chat.ShownTricks(), 10);  // 1 won and the 9 to come
  EXPECT_TRUE(Chat.btOK->isEnabled());

  tUiDesk tournament;
  tournament.AllowBelieving = true;
  tournament.GameKind = gkTournamentFixed;
  PlaySixSpades(tournament, 1);
  PlayCards(tournament, "sK");
  Chat.ShowPlayerOffer(tournament);
  EXPECT_FALSE(Chat.NTr->isEnabled());
  EXPECT_TRUE(Chat.R2->isChecked());
  EXPECT_EQ(Chat.ShownTricks(), 10);
}

}  // namespace
