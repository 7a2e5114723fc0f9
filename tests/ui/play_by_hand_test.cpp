// The main window as a person meets it playing by hand: errors of the person's actions shown and the
// program going on, windows that wait for an answer staying up, keys that go on doing only that, the
// score sheet and the game clock kept, and the person waited for at every card.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAction>
#include <QCloseEvent>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QWindow>
#include <optional>
#include <string>
#include <vector>

#include "robot_game.h"
#include "ui/mQuery.h"
#include "ui/qtPlatform.h"
#include "ui/znBid.h"
#include "ui/znChat.h"
#include "ui/znConv.h"
#include "ui/znMisere.h"
#include "ui/znPass.h"
#include "ui/znPool.h"
#include "ui_fixtures.h"

namespace {

// The main window against two "Робот" players; the scripted person notes the name of every modal
// window it is shown.
class PlayByHand : public tRobotGameTest {
 protected:
  ~PlayByHand() override { AccountHooks().InputBox = nullptr; }

  int AnswerModal(QDialog& form) override {
    Modals.push_back(form.objectName().toStdString());
    if (auto* password = qobject_cast<TZentavelPassword*>(&form)) {
      password->UName->setText(QString::fromUtf8(NewName));
      return int(mrOk);
    }
    if (auto* query = qobject_cast<TZentavelQuery*>(&form)) {
      query->Result = 1;
      return int(mrOk);
    }
    return tRobotGameTest::AnswerModal(form);
  }
  // A new pool started with a click on "Начать игру", played to the end of its first deal.
  void PlayFirstDeal(const char* name) {
    LogIn(name);
    Click(*Main.bGame);
    ASSERT_TRUE(Main.IsGameShown());
    ASSERT_TRUE(PlayDeal(Main)) << "stage " << int(Main.Desk->Stage);
    ASSERT_EQ(Main.Desk->WaitState(), wPost);
  }
  // A key as the window system hands it on: to the window's focused control, else to the window.
  void KeyToFocus(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {}) {
    QWidget* target = Main.focusWidget() ? Main.focusWidget() : &Main;
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(target, &release);
  }

  const char* NewName = "";
  std::vector<std::string> Modals;
};

TEST_F(PlayByHand, ANameAlreadyTakenIsRefusedWithAMessageAndTheProgramGoesOn) {
  LogIn("Хозяин");
  struct {
    const char* name;
    const char* taken;
    bool byRename;
  } cases[] = {
      {"a new player named as the login's account", "хозяин", false},
      {"a new player named as a computer player", "Студент", false},
      {"an account renamed as a computer player", "Студент", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Person.Asked.clear();
    const std::size_t accounts = AccountList().size();
    NewName = c.taken;
    AccountHooks().InputBox = [&c](const std::string&, const std::string&) -> std::optional<std::string> {
      return std::string(c.taken);
    };
    if (c.byRename) {
      EXPECT_NO_THROW(Main.itRename->trigger());
    } else {
      EXPECT_NO_THROW(Click(*Main.bNewPlayer));
    }
    EXPECT_EQ(Person.Asked, std::vector<std::string>{"Такой игрок уже есть."});
    EXPECT_EQ(AccountList().size(), accounts);
    ASSERT_NE(Main.SelectedAccount(), nullptr);
    EXPECT_EQ(Main.SelectedAccount()->RealName, "Хозяин");
    EXPECT_FALSE(Main.IsGameShown());
  }
}

TEST_F(PlayByHand, TheBiddingWindowStaysWhileItWaitsForTheAnswer) {
  LogIn("Торгующийся");
  Main.bGameClick();
  TZenCardDesk& desk = *Main.Desk;
  ASSERT_TRUE(PumpUntil([&] { return desk.WaitState() == wBid && desk.Point == piSouth; }));
  TZenBidForm& bid = *desk.BidWindow();
  ASSERT_TRUE(bid.isVisible());
  ASSERT_NE(bid.windowHandle(), nullptr);
  bid.windowHandle()->close();  // the title bar's close, through the window system
  QApplication::processEvents();
  EXPECT_TRUE(bid.isVisible());
  EXPECT_EQ(desk.WaitState(), wBid);
  bid.showMinimized();  // its title bar's other button
  ASSERT_TRUE(PumpUntil([&] { return !bid.isMinimized(); }, std::chrono::seconds(5)));
  EXPECT_TRUE(bid.isVisible());
  Key(Main, Qt::Key_Right);  // the answer still goes through it
  Key(Main, Qt::Key_Return);
  EXPECT_NE(desk.SouthPlayer().LastBid(), 0);
}

TEST_F(PlayByHand, TheOpenMisereStaysOnAWindowManagersClose) {
  tUiDesk desk;
  PlayOpenMisere(desk, 1);
  TZentavelMisere misere;
  misere.MisePaint(desk);
  ASSERT_TRUE(misere.isVisible());
  misere.windowHandle()->close();
  QApplication::processEvents();
  EXPECT_TRUE(misere.isVisible());
  misere.hide();  // the desk's own hiding still works
  EXPECT_FALSE(misere.isVisible());
}

// A closed computer's offer is the offer refused, as Esc and "Не согласен" refuse it: the play goes
// on unsettled.
TEST_F(PlayByHand, AClosedClaimOfferIsRefused) {
  tUiDesk desk;
  desk.AllowBelieving = true;
  PlayOpenMisere(desk, 1);
  desk.ClaimTricks = 0;
  TZentavelChat chat;
  chat.ShowComputerOffer(desk, &desk.Declarer());
  ASSERT_TRUE(chat.isVisible());
  chat.windowHandle()->close();
  QApplication::processEvents();
  EXPECT_FALSE(chat.isVisible());
  EXPECT_FALSE(desk.ClaimSettled);
  EXPECT_EQ(desk.Stage, dsPlay);
}

// "Начать игру" was clicked last: the hidden button must not take the key.
TEST_F(PlayByHand, SpaceOrEnterAtAnyKeyGoesOnAndOpensNothing) {
  PlayFirstDeal("Пробельщик");
  if (HasFatalFailure()) return;
  for (const auto& [key, text] : {std::pair{Qt::Key_Space, " "}, std::pair{Qt::Key_Return, "\r"}}) {
    SCOPED_TRACE(text);
    if (key != Qt::Key_Space) {
      ASSERT_TRUE(PlayDeal(Main));
    }
    Modals.clear();
    const int deals = Main.Desk->DealCount;
    KeyToFocus(key, Qt::NoModifier, QString::fromLatin1(text));
    QApplication::processEvents();
    EXPECT_EQ(Modals, std::vector<std::string>{});
    ASSERT_TRUE(PumpUntil([&] { return Main.Desk->DealCount > deals; }));  // the next deal dealt
    EXPECT_TRUE(Main.IsGameShown());
  }
}

TEST_F(PlayByHand, CtrlPAtTheEndOfADealOpensTheScoreSheetAndDealsNothing) {
  PlayFirstDeal("Смотрящий");
  if (HasFatalFailure()) return;
  ZentavelPool->hide();
  QAction* sheet = Main.findChild<QAction*>("miShowPool");
  ASSERT_NE(sheet, nullptr);
  // Ctrl goes down first; the shortcut takes P.
  QKeyEvent ctrl(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier);
  QApplication::sendEvent(&Main, &ctrl);
  sheet->trigger();
  QKeyEvent up(QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier);
  QApplication::sendEvent(&Main, &up);
  QApplication::processEvents();
  EXPECT_TRUE(ZentavelPool->isVisible());
  EXPECT_EQ(Main.Desk->Stage, dsEndOfDeal);
  EXPECT_EQ(Main.Desk->WaitState(), wPost);
}

// The table as it was, and another table chosen: either way the sheet of the settled deal stays.
TEST_F(PlayByHand, SettingsEndedWithOkAtTheEndOfADealKeepTheScoreSheetOnTheTable) {
  PlayFirstDeal("Настраивающий");
  if (HasFatalFailure()) return;
  TZenCardDesk& desk = *Main.Desk;
  const int style = desk.TableStyle;
  QAction* tune = Main.Zentavel1->findChild<QAction*>("miTune");
  ASSERT_NE(tune, nullptr);
  for (const int chosen : {style, 1 - style}) {
    SCOPED_TRACE(chosen);
    QApplication::processEvents();
    const auto* box = desk.TableView()->findChild<TPoolBox*>();
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->isVisible());
    const auto answer = Person.OnModal;
    bool asked = false;
    Person.OnModal = [&](QDialog& form) {
      auto* settings = qobject_cast<TZentavelConventions*>(&form);
      if (!settings) return answer(form);
      asked = true;
      settings->cTableStyle->setCurrentIndex(chosen);
      settings->btOk->click();
      return int(mrOk);
    };
    tune->trigger();
    Person.OnModal = answer;
    QApplication::processEvents();
    EXPECT_TRUE(asked);
    box = desk.TableView()->findChild<TPoolBox*>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible());
  }
}

TEST_F(PlayByHand, TheGameClockRunsOnThroughAnalysis) {
  PlayFirstDeal("Анализирующий");
  if (HasFatalFailure()) return;
  TZenCardDesk& desk = *Main.Desk;
  const double before = desk.ElapsedTime();
  Main.mRePlayClick();
  ASSERT_TRUE(desk.IsAnalysis());
  constexpr double HalfMinute = 30.0 / 86400;
  FixedClock.Fixed.Time += HalfMinute;
  Main.mEndAnalyzeClick(true);
  ASSERT_FALSE(desk.IsAnalysis());
  EXPECT_GE(desk.ElapsedTime(), before + HalfMinute * 0.999);
}

// E, a "Рентген" who sees every card, declares seven spades holding every trick; the defence answers
// as the case says. E offers "Остальные мои" as it decides its first lead; the controller plays on
// from there.
class ComputersClaim : public PlayByHand {
 protected:
  static constexpr int XRayKind = 0;
  static constexpr tBidCode SevenSpades = SpadeBid(7);
  int AnswerModal(QDialog& form) override {
    const int answer = PlayByHand::AnswerModal(form);
    if (form.objectName() == "ZentavelConventions") Main.Desk->SetPlayerType(1, XRayKind);
    return answer;
  }
  // The play moved on by the person until the deal ends or the condition holds: the lowest card
  // where the person is to play, a key after each trick.
  template <typename tCondition>
  void PlayOnUntil(tCondition done) {
    TZenCardDesk& desk = *Main.Desk;
    for (int steps = 0; steps < 80 && desk.Stage == dsPlay && !done(); ++steps) {
      ASSERT_TRUE(PumpUntil([&] { return desk.WaitState() != wNone || desk.Stage != dsPlay || done(); }));
      if (done()) return;
      if (desk.WaitState() == wTurn)
        desk.PlayCard(LowestCard(desk.PointPlayer().LegalCards()));
      else if (desk.WaitState() == wPost && desk.Stage == dsPlay)
        Key(Main, Qt::Key_Space);
      QApplication::processEvents();
    }
  }
  // A new pool started, its first deal laid anew: E bids seven spades, the others pass.
  void Deal(bool southPasses) {
    LogIn("Соглашающийся");
    Main.bGameClick();
    TZenCardDesk& desk = *Main.Desk;
    ASSERT_TRUE(PumpUntil([&] { return desk.WaitState() != wNone; }));
    desk.StopController();
    desk.AllowBelieving = true;
    LayDeal(desk, "sA sK sQ sJ s10 s9 hA hK c7 d7", "s7 s8 c8 c9 c10 cJ d8 d9 d10 h7",
            "cQ cK cA dJ dQ dK dA h8 h9 h10");
    desk.JumpBid = jbYes;
    while (desk.Stage == dsAuction) Answer(desk, desk.Point == piEast ? SevenSpades : bcPass);
    desk.Declarer().Place->TakeCards(desk.GetPlace(piDeskTop).CardSet);
    ASSERT_TRUE(desk.ApplyDiscard(CardsNamed("c7 d7")));
    Answer(desk, SevenSpades);
    // Passing, S gives its hand to W, who whists in the open; else both whist.
    while (desk.Stage == dsWhisting)
      if (!southPasses)
        Answer(desk, waWhist);
      else if (!desk.MakeBid(waOpen))  // open play as soon as it is asked
        Answer(desk, desk.Point == piSouth ? waPass : waWhist);
    ASSERT_EQ(desk.SouthPlayer().Role(), southPasses ? prOpenHand : prWhister);
    ASSERT_EQ(desk.Stage, dsPlay);
    Deals = desk.DealCount;
    desk.Continue();
    PlayOnUntil([&] { return Chat.isVisible(); });  // E offers at its first lead
    ASSERT_TRUE(Chat.isVisible());
    ASSERT_EQ(Chat.LMsg->text().toStdString(), "Остальные мои");
  }
  // The end of the deal as the person meets it: the score sheet on the table, a key awaited.
  void ExpectTheEndOfDealSheet() {
    TZenCardDesk& desk = *Main.Desk;
    ASSERT_TRUE(PumpUntil([&] { return desk.Stage != dsPlay && desk.WaitState() != wNone; }));
    PumpUntil([] { return false; }, std::chrono::milliseconds(300));
    EXPECT_EQ(desk.Stage, dsEndOfDeal);
    EXPECT_EQ(desk.WaitState(), wPost);
    EXPECT_EQ(desk.DealCount, Deals);
    const auto* sheet = desk.TableView()->findChild<TPoolBox*>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->isVisible());
  }
  void ExpectTheOfferToEndPastACard(bool southPasses, const char* picture);
  // The main window with the offer window where it stands over it.
  void Grab(const std::string& name) {
    QApplication::processEvents();
    QPixmap picture = Main.grab();
    if (Chat.isVisible()) {
      QPainter painter(&picture);
      painter.drawPixmap(Main.mapFromGlobal(Chat.pos()), Chat.grab());
    }
    picture.save(QString(ZEN_TEST_BINARY_DIR "/") + QString::fromStdString(name) + ".png", "PNG");
  }

  TZentavelChat& Chat = *Satellites().Chat;
  int Deals = 0;  // the deal's number in the pool
};

// E's lead is part of its offer; the next card goes past it, and the play goes on to the deal's
// end and its sheet without the offer.
void ComputersClaim::ExpectTheOfferToEndPastACard(bool southPasses, const char* picture) {
  TZenCardDesk& desk = *Main.Desk;
  Deal(southPasses);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(PumpUntil([&] { return desk.EastPlayer().HasCardOnTable(); }));
  EXPECT_TRUE(Chat.isVisible());
  Grab(std::string(picture) + "_standing");
  PlayOnUntil([&] { return CardCount(desk.GetPlace(piDeskTop).CardSet) >= 2; });
  EXPECT_FALSE(Chat.isVisible());
  bool seen = false;
  PlayOnUntil([&] {
    seen = seen || Chat.isVisible();
    return false;
  });
  EXPECT_FALSE(seen);
  ExpectTheEndOfDealSheet();
  EXPECT_FALSE(desk.ClaimSettled);
  EXPECT_EQ(desk.EastPlayer().TricksCounted(), 10);
  Grab(std::string(picture) + "_end_of_deal");
  Key(Main, Qt::Key_Space);
  ASSERT_TRUE(PumpUntil([&] { return desk.DealCount == Deals + 1 && desk.WaitState() != wNone; }));
}

TEST_F(ComputersClaim, AnOfferEndsWhenThePersonPlaysPastIt) {
  ExpectTheOfferToEndPastACard(false, "claim_offer_person_plays");
}

TEST_F(ComputersClaim, AnOfferEndsWhenTheOpenWhisterPlaysThePassersCardPastIt) {
  ExpectTheOfferToEndPastACard(true, "claim_offer_open_whister_plays");
}

TEST_F(ComputersClaim, AnOfferAgreedToEndsTheDealAtItsSheet) {
  TZenCardDesk& desk = *Main.Desk;
  Deal(false);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(PumpUntil([&] { return desk.WaitState() == wTurn && desk.Point == piSouth; }));
  ASSERT_TRUE(Chat.isVisible());
  Chat.BitBtn1->click();  // "Согласен"
  EXPECT_FALSE(Chat.isVisible());
  ExpectTheEndOfDealSheet();
  EXPECT_TRUE(desk.ClaimSettled);
  EXPECT_EQ(desk.EastPlayer().TricksCounted(), 10);
  Grab("claim_offer_agreed_end_of_deal");
}

// The deal settled by the claim at its first trick is replayed in analysis: "Продолжить пулю" brings
// the settled deal back to its end and its sheet, and the caption reads its result, the claim
// counted, as it did before.
TEST_F(ComputersClaim, AfterAnalysisTheCaptionReadsTheRestoredDealsResult) {
  TZenCardDesk& desk = *Main.Desk;
  Deal(false);
  if (HasFatalFailure()) return;
  Chat.BitBtn1->click();
  ExpectTheEndOfDealSheet();
  const std::string settled = Main.windowTitle().toStdString();
  EXPECT_THAT(settled, testing::EndsWith(" 7 пик+3"));
  Main.mRePlayClick();
  ASSERT_TRUE(desk.IsAnalysis());
  PlayOnUntil([] { return false; });
  ASSERT_EQ(desk.Stage, dsEndOfDeal);
  Main.mEndAnalyzeClick(true);
  ExpectTheEndOfDealSheet();  // waited for again, not dealt on
  EXPECT_EQ(Main.windowTitle().toStdString(), settled);
  EXPECT_EQ(desk.EastPlayer().TricksCounted(), 10);
  Grab("caption_after_analysis");
}

// One rule for every hand the person plays: the person is waited for, except with a single
// legal card in one of both defending hands the person plays while the partner's card already
// lies on the table. In this open misère S leads and is waited for; W then follows with its only
// spade or diamond at once.
TEST_F(PlayByHand, ASingleLegalCardWaitsUnlessThePersonPlaysBothHandsAndThePartnerHasPlayed) {
  TZenCardDesk& desk = *Main.Desk;
  desk.SetPlayerType(1, RobotKind);
  desk.AutoWhistControl = false;
  LayDeal(desk, "s7 s8 s9 s10 sJ d7 d8 d9 d10 dJ", "sA sK cA cK cQ dA dK hA hK hQ",
          "sQ cJ c10 c9 dQ hJ h10 h9 h8 h7");
  Declare(desk, piEast, bcMisere, "c7 c8");
  ASSERT_EQ(desk.Stage, dsPlay);
  desk.Continue();
  ASSERT_TRUE(PumpUntil([&] { return desk.WaitState() == wTurn && desk.Point == piSouth; }));
  ASSERT_GT(CardCount(desk.SouthPlayer().LegalCards()), 1);
  desk.CardClicked(*desk.Cards[LowestCard(desk.SouthPlayer().LegalCards())]);
  ASSERT_TRUE(PumpUntil([&] { return desk.WestPlayer().HasCardOnTable() || desk.WaitState() == wTurn; }));
  EXPECT_TRUE(desk.WestPlayer().HasCardOnTable());
}

}  // namespace
