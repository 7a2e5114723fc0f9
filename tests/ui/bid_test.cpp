/*
 * Checks the bidding windows in their four styles: what they offer, how keys move the choice and
 * how the answer reaches the desk. A form is given its Desk and then a set of allowed codes and a
 * proposal through ShowBids, ShowContracts or ShowWhists; a proposal of 0 proposes nothing.
 * KeyPress and SelectBid move the choice, and Enter or Confirm hands it to the desk, which hides
 * the form and passes the turn on. Most tests need no deal and offer made-up sets; those that
 * answer the desk, or need its lowest allowed bid, call Deal first.
 */
#include "ui/znBid.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QPainter>
#include <QStyle>
#include <QVariant>
#include <QWindow>
#include <functional>
#include <memory>

#include "engine/mSystem.h"
#include "played_desk.h"
#include "qt_app.h"
#include "scripted_person.h"
#include "support/deal_driver.h"
#include "ui/Mlangua.h"
#include "ui/qtPlatform.h"
#include "ui/qtWindows.h"
#include "ui/znBidA.h"
#include "ui/znBidA2.h"
#include "ui/znBidM.h"
#include "ui/znGame.h"
#include "ui/znTable.h"

namespace {

using testing::ElementsAre;

class BidWindow : public testing::Test {
 protected:
  static void SetUpTestSuite() { EnsureApplication(); }
  // A desk in the auction, E (player 1) to bid.
  void Deal() {
    // The players are seated before the game starts and the cards dealt last. The three hands take
    // 30 of the 32 cards; hK and hA are left over.
    SeatPlainPlayers(Desk);
    Desk.NewGame();
    StartDeal(Desk, Hand("s7 s8 s9 s10 sJ sQ sK sA c7 c8"), Hand("c9 c10 cJ cQ cK cA d7 d8 d9 d10"),
              Hand("dJ dQ dK dA h7 h8 h9 h10 hJ hQ"));
  }
  template <typename tForm>
  std::unique_ptr<tForm> Make() {
    auto form = std::make_unique<tForm>();
    // The form gets a plain pointer to the fixture's desk. Forms are locals of a test, so they are
    // gone before the desk is.
    form->Desk = &Desk;
    return form;
  }
  // Both Tovranic styles: they differ only in their layout.
  std::vector<std::unique_ptr<TZenTovrBid>> Tovranic() {
    std::vector<std::unique_ptr<TZenTovrBid>> forms;
    forms.push_back(Make<TZenTovrBid>());
    forms.push_back(Make<TZenTovrBid2>());
    return forms;
  }
  int Beeps() {
    QApplication::processEvents();  // the beep is posted
    return Person.Beeps;
  }

  // Members are destroyed in reverse order, so Installed goes before the Person it was given. Keep
  // Person declared above it.
  tQtPlatform Platform;
  tScriptedPerson Person;
  tPersonInstaller Installed{Person};
  tCardDesk Desk{nullptr, [](tCardDesk& d, iCard code) { return std::make_unique<tCard>(d, code); }};
};

TEST_F(BidWindow, RegistryKeepsItsOrder) {
  EXPECT_THAT(BidStyleNames(),
              ElementsAre("Товранский - 1", "Товранский - 2", "Зентавель Интернет Клуб", "DOS - версия"));
  const std::unique_ptr<TZenBidForm> forms[] = {
      std::unique_ptr<TZenBidForm>(CreateBidForm(nullptr, 0)),
      std::unique_ptr<TZenBidForm>(CreateBidForm(nullptr, 1)),
      std::unique_ptr<TZenBidForm>(CreateBidForm(nullptr, 2)),
      std::unique_ptr<TZenBidForm>(CreateBidForm(nullptr, 3)),
      std::unique_ptr<TZenBidForm>(CreateBidForm(nullptr, 9)),
  };
  // typeid compares the exact class. A dynamic_cast would not do for the first entry, since
  // TZenTovrBid2 derives from TZenTovrBid and would pass for it.
  EXPECT_EQ(typeid(*forms[0].get()), typeid(TZenTovrBid));
  EXPECT_EQ(typeid(*forms[1].get()), typeid(TZenTovrBid2));
  EXPECT_EQ(typeid(*forms[2].get()), typeid(TZenSimpleBid));
  EXPECT_EQ(typeid(*forms[3].get()), typeid(TZenOldDosBid));
  EXPECT_EQ(typeid(*forms[4].get()), typeid(TZenOldDosBid))
      << "a stored index beyond the registry: the last style";
}

// A tool window's border: the caption and no minimise or maximise box (the close box refuses while
// the desk waits). The window goes to the window manager as a torn-off toolbar, which managers draw
// so; the type goes on the platform window made at the first show, and stays through the shows
// and the lowering under a modal form that set the platform window's flags again.
TEST_F(BidWindow, EveryStyleHasAToolWindowsBorderAtEveryStage) {
  // Declared outside the loop, so that each form is destroyed before its parent and is not deleted
  // a second time by it.
  QWidget owner;
  for (int style = 0; style < static_cast<int>(BidStyleNames().size()); ++style) {
    SCOPED_TRACE(style);
    std::unique_ptr<TZenBidForm> form(CreateBidForm(&owner, style));
    form->Desk = &Desk;
    // Called after a show, because windowHandle() is null until the platform window exists. The
    // ASSERT leaves just this lambda; the test itself goes on to the next stage.
    const auto expectToolBorder = [&form](const char* when) {
      SCOPED_TRACE(when);
      EXPECT_EQ(form->windowType(), Qt::Tool);
      EXPECT_TRUE(form->windowFlags() & Qt::WindowStaysOnTopHint);
      EXPECT_FALSE(form->windowFlags() &
                   (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint));
      EXPECT_TRUE(form->testAttribute(Qt::WA_X11NetWmWindowTypeToolBar));
      ASSERT_NE(form->windowHandle(), nullptr);
      EXPECT_EQ(form->windowHandle()->property("_q_xcb_wm_window_type"), QVariant(0x08));
    };
    // The attribute is there before the first show, so the platform window is already made with
    // it.
    EXPECT_TRUE(form->testAttribute(Qt::WA_X11NetWmWindowTypeToolBar));
    form->ShowBids(Codes({bcPass, bcMisere, bcSixSpades}), bcPass);
    expectToolBorder("auction");
    form->hide();
    // The lowering lasts for the one-line block that follows: the object is destroyed at the
    // closing brace, and the border is checked after that.
    form->ShowContracts(Codes({bcSixSpades, bcWithout3, bcReturn}), bcSixSpades);
    { const tTopWindowsLowered lowered(nullptr); }
    expectToolBorder("contract, after a modal form");
    form->hide();
    form->ShowWhists(Codes({waPass, waHalf, waWhist}), waPass);
    expectToolBorder("whisting");
  }
}

TEST_F(BidWindow, TheFocusFrameLiesInsideItsControlAndThePointerGoesToItsCentre) {
  auto form = Make<TZenSimpleBid>();
  form->show();
  form->SetFocusControl(form->Button1);
  EXPECT_EQ(form->FocusFrame().parentWidget(), form->Button1->parentWidget());
  // The frame is four pixels inside the button on each side and shares its parent, so both
  // geometries are in the same coordinates. It must let the mouse through, or it would take the
  // clicks meant for the button beneath.
  EXPECT_EQ(form->FocusFrame().geometry(), form->Button1->geometry().adjusted(4, 4, -4, -4));
  EXPECT_FALSE(form->FocusFrame().isHidden());
  EXPECT_TRUE(form->FocusFrame().testAttribute(Qt::WA_TransparentForMouseEvents));
  form->CursorToFocus();
  ASSERT_EQ(Person.PointerMoves.size(), 1u);
  EXPECT_EQ(Person.PointerMoves[0], form->Button1->mapToGlobal(QPoint(45, 12)));
  // Without a focus control the frame hides and CursorToFocus leaves the pointer alone: the count
  // of moves stays at 1.
  form->SetFocusControl(nullptr);
  EXPECT_TRUE(form->FocusFrame().isHidden());
  form->CursorToFocus();
  EXPECT_EQ(Person.PointerMoves.size(), 1u);
}

// The simple style

TEST_F(BidWindow, SimpleListsInItsOwnOrder) {
  auto form = Make<TZenSimpleBid>();
  // The 0 in the set is no choice and does not reach the list. The order is the form's own,
  // whatever order the codes are given in.
  form->ShowWhists(Codes({0, waPass, waHalf, waWhist}), waWhist);
  EXPECT_THAT(form->ListedCodes(), ElementsAre(waPass, waHalf, waWhist));
  EXPECT_EQ(form->Bids->item(1)->text().toStdString(), "Пол виста");
  EXPECT_EQ(form->SelectedCode(), waWhist);
  form->ShowBids(Codes({0x29, 0x21, bcPass}), 0x31);
  // The proposal 0x31 is not among the codes, so the selection falls back to the first item, the
  // pass.
  EXPECT_THAT(form->ListedCodes(), ElementsAre(bcPass, 0x21, 0x29));
  EXPECT_EQ(form->SelectedCode(), bcPass) << "a proposal that is not allowed leaves the first item";
  form->ShowContracts(Codes({bcReturn, bcWithout3, bcMisere, bcSixSpades}), bcMisere);
  EXPECT_THAT(form->ListedCodes(), ElementsAre(bcMisere, bcSixSpades, bcWithout3, bcReturn));
  EXPECT_FALSE(form->isHidden());
}

TEST_F(BidWindow, SimpleKeyWalk) {
  auto form = Make<TZenSimpleBid>();
  form->ShowBids(Codes({bcPass, bcSixSpades, 0x12}), bcPass);
  // The steps build on one another. Up and Left go back, Down and Right go on, and the walk stops
  // at both ends instead of going round. An unrelated key, 65, is still reported as handled but
  // moves nothing.
  struct {
    int key;
    int selected;
  } steps[] = {{vkUp, bcPass}, {vkLeft, bcPass},    {vkDown, bcSixSpades}, {vkRight, 0x12},
               {vkDown, 0x12}, {vkUp, bcSixSpades}, {65, bcSixSpades}};
  for (const auto& step : steps) {
    SCOPED_TRACE(testing::Message() << "key " << step.key);
    EXPECT_TRUE(form->KeyPress(step.key));
    EXPECT_EQ(form->SelectedCode(), step.selected);
    EXPECT_EQ(form->FocusControl(), form->Button1);
  }
  // A code that is not listed is refused and leaves the selection where it was.
  EXPECT_FALSE(form->SelectBid(0x13));
  EXPECT_EQ(form->SelectedCode(), bcSixSpades);
  EXPECT_TRUE(form->SelectBid(0x12));
  EXPECT_EQ(form->SelectedCode(), 0x12);
}

TEST_F(BidWindow, SimpleEnterAnswersTheDesk) {
  Deal();
  auto form = Make<TZenSimpleBid>();
  // The allowed set comes from the referee, since this answer is really made on the desk.
  form->ShowBids(Desk.Referee->GetAllowedBids(), bcSixSpades);
  ASSERT_EQ(form->SelectedCode(), bcSixSpades);
  EXPECT_TRUE(form->KeyPress(vkReturn));
  EXPECT_EQ(Desk.Player(1).LastBid(), bcSixSpades);
  EXPECT_TRUE(form->isHidden());
  // The turn has passed from E to S, which shows that the desk took the bid and did not just store
  // it.
  EXPECT_EQ(Desk.Point, piSouth);
}

// The Tovranic styles

TEST_F(BidWindow, TovranicPagesAndSpecialButtons) {
  // One form goes through all the stages in turn, so each Show call must also undo what the one
  // before it hid, disabled or framed.
  for (auto& form : Tovranic()) {
    SCOPED_TRACE(form->objectName().toStdString());
    form->ShowBids(Codes({bcPass, bcMisere, 0x12, 0x13}), 0);
    EXPECT_EQ(form->NB->currentWidget(), form->TabSheet1);
    EXPECT_FALSE(form->bPassB->isHidden());
    EXPECT_FALSE(form->bMisereB->isHidden());
    EXPECT_TRUE(form->bBackD->isHidden());
    EXPECT_TRUE(form->bOutOf3B->isHidden());
    // BidButton takes a level and a suit. The code's high digit is the level less five and its low
    // digit the suit: (6, 1) is 0x11, which is not offered, and (6, 2) is 0x12, which is. A
    // refused bid stays in view but disabled.
    EXPECT_FALSE(form->BidButton(6, 1).isEnabled());
    EXPECT_TRUE(form->BidButton(6, 2).isEnabled());
    EXPECT_EQ(form->FocusControl(), nullptr);
    // The contract after the misère: the misère, never the pass.
    form->ShowContracts(Codes({bcMisere, bcReturn}), bcMisere);
    EXPECT_TRUE(form->bPassB->isHidden());
    EXPECT_FALSE(form->bMisereB->isHidden());
    EXPECT_TRUE(form->bOutOf3B->isHidden());
    EXPECT_FALSE(form->bBackD->isHidden());
    EXPECT_EQ(form->FocusControl(), form->bMisereB);
    // After a suit game "Без 3" takes the misère's place.
    form->ShowContracts(Codes({0x21, 0x22, bcWithout3, bcReturn}), 0x21);
    EXPECT_TRUE(form->bMisereB->isHidden());
    EXPECT_FALSE(form->bOutOf3B->isHidden());
    EXPECT_TRUE(form->bOutOf3B->isEnabled());
    EXPECT_EQ(form->FocusControl(), &form->BidButton(7, 1));
    // The choice of page follows the codes: open or blind leads to TabSheet2, while pass and whist
    // lead to TabSheet3, where the half whist stays disabled if it is not offered.
    form->ShowWhists(Codes({waOpen, waBlind}), waOpen);
    EXPECT_EQ(form->NB->currentWidget(), form->TabSheet2);
    EXPECT_EQ(form->FocusControl(), form->bOpenWW);
    form->ShowWhists(Codes({waPass, waWhist}), 0);
    EXPECT_EQ(form->NB->currentWidget(), form->TabSheet3);
    EXPECT_FALSE(form->bHalfC->isEnabled());
    EXPECT_EQ(form->FocusControl(), nullptr);
  }
}

TEST_F(BidWindow, TovranicKeyWalk) {
  Deal();
  // The desk must really have a bid on it, because the first key frames the referee's lowest
  // allowed bid and not the first button of the window.
  ASSERT_TRUE(Desk.MakeBid(bcSixSpades));  // E; S must bid higher
  ASSERT_EQ(Desk.Referee->LowestAllowedBid(), 0x12);
  for (auto& form : Tovranic()) {
    SCOPED_TRACE(form->objectName().toStdString());
    // Of the six-level only clubs and no trump, then the seven-level.
    form->ShowBids(Codes({bcPass, 0x12, 0x15, 0x21, 0x22, 0x25}), 0);
    // Left and Right stay in the level and skip disabled buttons; Up and Down keep the suit. From
    // 0x15 Down gives 0x25, Left passes over 0x24 and 0x23 to 0x22, Up gives 0x12, and the last
    // Left finds 0x11 disabled and stays.
    struct {
      int key;
      int framed;  // the tag of the framed button
    } steps[] = {
        {vkRight, 0x12},  // no frame yet: the lowest allowed bid
        {vkRight, 0x15},  // past two disabled buttons to the next enabled one
        {vkRight, 0x15},  // nothing further right: the frame stays
        {vkDown, 0x25},  {vkLeft, 0x22}, {vkUp, 0x12}, {vkLeft, 0x12}, {65, 0x12},
    };
    for (const auto& step : steps) {
      SCOPED_TRACE(testing::Message() << "key " << step.key);
      EXPECT_TRUE(form->KeyPress(step.key));
      auto* framed = dynamic_cast<TSpeedButton*>(form->FocusControl());
      ASSERT_NE(framed, nullptr);
      EXPECT_EQ(framed->Tag, step.framed);
    }
    // In whisting with no frame: the pass, else the half whist, else the open whist.
    form->ShowWhists(Codes({waPass, waWhist}), 0);
    EXPECT_TRUE(form->KeyPress(vkDown));
    EXPECT_EQ(form->FocusControl(), form->bPassC);
    form->ShowWhists(Codes({waOpen, waBlind}), 0);
    EXPECT_TRUE(form->KeyPress(vkUp));
    EXPECT_EQ(form->FocusControl(), form->bOpenWW);
  }
}

TEST_F(BidWindow, TovranicEnterOnTheFrameAnswersAndConfirmWithoutOneBeeps) {
  Deal();
  auto form = Make<TZenTovrBid>();
  form->ShowBids(Desk.Referee->GetAllowedBids(), 0);
  // With nothing framed there is no answer to give: the window beeps, stays open, and the desk
  // still waits for E.
  form->Confirm();
  EXPECT_EQ(Beeps(), 1);
  EXPECT_FALSE(form->isHidden());
  EXPECT_EQ(Desk.Point, piEast);
  // Framing a bid is what makes Enter valid; the same window then answers with 0x13 and closes.
  ASSERT_TRUE(form->SelectBid(0x13));
  form->KeyPress(vkReturn);
  EXPECT_TRUE(form->isHidden());
  EXPECT_EQ(Desk.Player(1).LastBid(), 0x13);
}

// The DOS style

TEST_F(BidWindow, DosAuctionStepsOnlyOntoAllowedCodes) {
  auto form = Make<TZenOldDosBid>();
  form->ShowBids(Codes({bcPass, 0x21, 0x25, 0x31}), 0);
  // This style has no button for each bid. The bid in hand is the Tag of bOK, and the keys rewrite
  // that Tag while the focus stays on the button.
  EXPECT_TRUE(form->BidMode());
  EXPECT_EQ(form->bOK->Tag, 0x21) << "the lowest bid allowed";
  EXPECT_EQ(form->bBack->Tag, bcPass);
  EXPECT_EQ(form->bBack->text().toStdString(), "Пас");
  EXPECT_EQ(form->bOK->text().toStdString(), "Заявить");
  EXPECT_FALSE(form->bOut->isEnabled()) << "no misère allowed";
  // Without the misère the window is lower, 169 pixels against 209 when bOut is enabled further
  // down.
  EXPECT_EQ(form->height(), 132 + 33 + 8 - 4);
  // Up and Down change the code by 0x10, Left and Right by 1, and a step onto a code outside the
  // set is dropped. Unlike the Tovranic walk it does not skip ahead: Right from 0x21 tries 0x22,
  // finds it refused and stays, though 0x25 is allowed.
  struct {
    int key;
    int code;
  } steps[] = {
      {vkUp, 0x31},    // a level up
      {vkUp, 0x31},    // 0x41 is not allowed
      {vkDown, 0x21},  // back down
      {vkLeft, 0x21},  // 0x20 is never a bid
      {vkRight, 0x21}, {65, 0x21},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(testing::Message() << "key " << step.key);
    EXPECT_TRUE(form->KeyPress(step.key));
    EXPECT_EQ(form->bOK->Tag, step.code);
    EXPECT_EQ(form->FocusControl(), form->bOK);
  }
  // The Tag is set by hand because the keys cannot get from 0x21 to 0x25 over the refused codes
  // between them.
  form->bOK->Tag = 0x25;
  form->KeyPress(vkRight);
  EXPECT_EQ(form->bOK->Tag, 0x25) << "seven no trump has nothing to its right";
  form->ShowBids(Codes({bcPass, bcMisere, bcSixSpades}), bcMisere);
  EXPECT_TRUE(form->bOut->isEnabled());
  EXPECT_EQ(form->height(), 168 + 33 + 8);
  EXPECT_EQ(form->FocusControl(), form->bOut);
}

TEST_F(BidWindow, DosContractOffersTheReturnAndWithout3) {
  auto form = Make<TZenOldDosBid>();
  // The three buttons change their meaning with the stage: bBack is the pass in the auction and
  // the return here, and bOut is the misère there and "Без 3" here.
  form->ShowContracts(Codes({0x21, 0x22, bcWithout3, bcReturn}), 0x21);
  EXPECT_EQ(form->bOK->Tag, 0x21);
  EXPECT_EQ(form->bOK->text().toStdString(), "Играю");
  EXPECT_EQ(form->bBack->text().toStdString(), "Вернуть");
  EXPECT_EQ(form->bOut->text().toStdString(), "Без 3");
  EXPECT_TRUE(form->bOut->isEnabled());
  EXPECT_EQ(form->FocusControl(), form->bOK);
  // SelectBid works on the special codes too and moves the focus to the button that carries the
  // code.
  EXPECT_TRUE(form->SelectBid(bcReturn));
  EXPECT_EQ(form->FocusControl(), form->bBack);
}

TEST_F(BidWindow, DosWhistingKeyWalk) {
  auto form = Make<TZenOldDosBid>();
  form->ShowWhists(Codes({waPass, waHalf, waWhist}), 0);
  EXPECT_FALSE(form->BidMode());
  EXPECT_EQ(form->bW1->text().toStdString(), "Вист");
  EXPECT_EQ(form->bW2->text().toStdString(), "Пол виста");
  EXPECT_EQ(form->bW3->text().toStdString(), "Пас");
  EXPECT_EQ(form->height(), 80 + 33 + 8) << "three buttons";
  // The three buttons form a ring: Up and Left go back, Down and Right go on, and Down from bW3
  // comes round to bW1.
  struct {
    int key;
    TSpeedButton* focused;
  } steps[] = {
      {vkLeft, form->bW3},  // no focus: bW1 takes it, and Left goes on from there to bW3
      {vkUp, form->bW2},   {vkUp, form->bW1},   {vkRight, form->bW2},
      {vkDown, form->bW3}, {vkDown, form->bW1}, {65, form->bW1},
  };
  // Clears whatever focus ShowWhists has left, so that the first step starts from none.
  form->SetFocusControl(nullptr);
  for (const auto& step : steps) {
    SCOPED_TRACE(testing::Message() << "key " << step.key);
    EXPECT_TRUE(form->KeyPress(step.key));
    EXPECT_EQ(form->FocusControl(), step.focused);
  }
  // Open or closed: two buttons; with the half whist refused the walk skips it.
  form->ShowWhists(Codes({waOpen, waBlind}), waBlind);
  EXPECT_EQ(form->bW1->text().toStdString(), "В светлую");
  EXPECT_EQ(form->bW2->text().toStdString(), "Втемную");
  EXPECT_FALSE(form->bW3->isEnabled());
  EXPECT_EQ(form->height(), 44 + 33 + 8 - 4) << "two buttons";
  EXPECT_EQ(form->FocusControl(), form->bW2);
  // From bW2 the next button would be bW3; it is disabled, so the walk passes it and comes round
  // to bW1.
  form->KeyPress(vkDown);
  EXPECT_EQ(form->FocusControl(), form->bW1) << "bW3 is disabled";
  form->ShowWhists(Codes({waPass, waWhist}), 0);
  form->SetFocusControl(form->bW1);
  form->KeyPress(vkDown);
  EXPECT_EQ(form->FocusControl(), form->bW3) << "the half whist is refused";
}

TEST_F(BidWindow, DosConfirmWithoutFocusBeepsAndWithItAnswers) {
  Deal();
  auto form = Make<TZenOldDosBid>();
  form->ShowBids(Desk.Referee->GetAllowedBids(), 0);
  // Takes away the focus that ShowBids may have given, since Confirm answers with the focused
  // button.
  form->SetFocusControl(nullptr);
  form->Confirm();
  EXPECT_EQ(Beeps(), 1);
  EXPECT_EQ(Desk.Point, piEast);
  form->KeyPress(vkUp);  // the frame comes to bOK, which steps from six spades to seven
  form->Confirm();
  EXPECT_EQ(Desk.Player(1).LastBid(), 0x21);
  EXPECT_TRUE(form->isHidden());
}

// The windows' own texts have their English.
class InEnglish : public BidWindow {
 protected:
  // The language is set before a test makes its windows. It is process-wide, so TearDown has to
  // put Russian back for the suites that follow.
  void SetUp() override {
    TLanguager::SetLanguageMode(true);
    TLanguager::SetLanguage("English");
  }
  void TearDown() override { TLanguager::SetLanguage("Русский"); }
};

TEST_F(InEnglish, TheBiddingWindowsAndTheStatusLine) {
  auto dos = Make<TZenOldDosBid>();
  dos->ShowBids(Codes({bcPass, bcMisere, bcSixSpades}), 0);
  EXPECT_EQ(dos->bOK->text().toStdString(), "Bid");
  EXPECT_EQ(dos->bBack->text().toStdString(), "Pass");
  dos->ShowContracts(Codes({bcSixSpades, bcWithout3, bcReturn}), bcSixSpades);
  EXPECT_EQ(dos->bOK->text().toStdString(), "Play");
  // No Show call is made on this window: these button texts are there from construction.
  auto tall = Make<TZenTovrBid2>();
  EXPECT_EQ(tall->bOutOf3B->text().toStdString(), "Minus three, no whists");
  EXPECT_EQ(tall->bBackD->text().toStdString(), "Return the discard");
  EXPECT_EQ(Make<TZenSimpleBid>()->Button1->text().toStdString(), "Bid");
  Deal();
  // The status line ends with the name of the player who has the first hand, so the name is fixed
  // here to make the whole line known.
  Desk.EastPlayer().Ident = "East";
  std::unique_ptr<TZenTableForm> view(CreateTableForm(nullptr, 0));
  view->SetDesk(&Desk);
  EXPECT_EQ(TableStatusText(*view), "ZENTAVEL for Windows 2.44 08.03.15. Deal 1. First hand East");
}

// Every style's caption for the auction, the contract and the whisting shows whole in its title
// bar beside the buttons, in both languages, and the controls stay in the middle of the window. The
// pictures put the caption above each window as a title bar shows it.
TEST_F(BidWindow, EveryCaptionFitsItsWindowInBothLanguages) {
  QFont bold = QApplication::font();
  bold.setBold(true);
  const QFontMetrics title(bold);
  for (const char* language : {"Русский", "English"}) {
    SCOPED_TRACE(language);
    TLanguager::SetLanguageMode(true);
    TLanguager::SetLanguage(language);
    // The widest of the computer players' names as the table shows them, in the language shown.
    std::string name;
    QFontMetrics names(QApplication::font());
    // Compares widths in pixels, not lengths in letters, because a shorter name can be the wider
    // one in a proportional font.
    for (const tPlayerList::tEntry& kind : PlayerList().Entries()) {
      const std::string ident = OpponentIdent(kind.Name, otMistress);
      if (names.horizontalAdvance(QString::fromStdString(ident)) >
          names.horizontalAdvance(QString::fromStdString(name)))
        name = ident;
    }
    for (int style = 0; style < static_cast<int>(BidStyleNames().size()); ++style) {
      SCOPED_TRACE(style);
      std::unique_ptr<TZenBidForm> form(CreateBidForm(nullptr, style));
      form->Desk = &Desk;
      // The auction stands twice, with and without the misère, because the controls on show differ
      // between the two.
      const struct {
        tDeskStage stage;
        std::function<void(TZenBidForm&)> show;
      } stages[] = {
          {dsAuction,
           [](TZenBidForm& f) {
             f.ShowBids(Codes({bcPass, bcMisere, bcSixSpades}), bcPass);
           }},
          {dsContract,
           [](TZenBidForm& f) {
             f.ShowContracts(Codes({bcSixSpades, bcWithout3, bcReturn}), bcSixSpades);
           }},
          {dsWhisting,
           [](TZenBidForm& f) {
             f.ShowWhists(Codes({waPass, waHalf, waWhist}), waPass);
           }},
          {dsAuction,
           [](TZenBidForm& f) {
             f.ShowBids(Codes({bcPass, bcSixSpades}), bcPass);
           }},
      };
      // The controls' extent and its gaps to the window's sides, left less right.
      const auto controls = [](const TZenBidForm& f) {
        QRect extent;
        // isVisibleTo asks whether a control would show if the window did, so the extent does not
        // depend on the window being on screen. Child windows are left out, since their geometry
        // is not in this window's coordinates.
        for (QWidget* child : f.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
          if (!child->isWindow() && child->isVisibleTo(&f)) extent |= child->geometry();
        return extent;
      };
      const auto asymmetry = [&](const TZenBidForm& f) {
        const QRect extent = controls(f);
        // QRect::right() is the last pixel inside, hence the 1. With a width of 200 and controls
        // from 10 to 189 both gaps are 10 and the result is 0.
        return extent.left() - (f.width() - 1 - extent.right());
      };
      // Taken before any caption is set, as the width below which the window must not go.
      const int designed = form->width();
      for (const auto& s : stages) {
        // A second window that never gets a caption serves as the measure: the caption may widen
        // the window, but must not change its height, the size of the controls' block or its
        // balance.
        std::unique_ptr<TZenBidForm> plain(CreateBidForm(nullptr, style));
        plain->Desk = &Desk;
        s.show(*plain);
        s.show(*form);
        const std::string caption = TermText(tmStage, s.stage) + ": " + name;
        form->ShowCaption(caption);
        QApplication::processEvents();
        EXPECT_EQ(form->windowTitle().toStdString(), caption);
        // The room set aside for the title bar's buttons is five bar heights: a bar of 20 pixels
        // leaves 100 fewer for the text.
        const int buttons = 5 * form->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, form.get());
        EXPECT_LE(title.horizontalAdvance(form->windowTitle()) + buttons, form->width());
        EXPECT_GE(form->width(), designed);
        EXPECT_EQ(form->height(), plain->height());
        EXPECT_EQ(controls(*form).size(), controls(*plain).size());
        // One pixel of play is allowed because an odd widening cannot be halved: 7 more pixels go
        // 3 to one side and 4 to the other.
        EXPECT_NEAR(asymmetry(*form), asymmetry(*plain), 1);
        // The grabbed window has no title bar of its own, so a strip is painted above it with the
        // caption centred in the space left beside the buttons.
        const QImage body = form->grab().toImage();
        QImage shot(body.width(), body.height() + title.height() + 6, QImage::Format_RGB32);
        shot.fill(QColor(70, 100, 150));
        QPainter canvas(&shot);
        canvas.setFont(bold);
        canvas.setPen(Qt::white);
        canvas.drawText(QRect(0, 0, shot.width() - buttons, title.height() + 6), Qt::AlignCenter,
                        form->windowTitle());
        canvas.drawImage(0, title.height() + 6, body);
        canvas.end();
        shot.save(QString(ZEN_TEST_BINARY_DIR "/bid_caption_%1_%2_%3.png")
                      .arg(std::string(language) == "English" ? "en" : "ru")
                      .arg(style)
                      .arg(int(s.stage)),
                  "PNG");
      }
    }
  }
  TLanguager::SetLanguage("Русский");
}

}  // namespace
