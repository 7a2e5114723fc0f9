/*
 * Offers the answers as buttons on three stacked pages: one for the auction and the contract, two
 * for whisting. A Show method picks the page and which of the buttons sharing a place is shown,
 * then Offer enables the allowed ones and frames the proposed one. Arrow keys move the frame by
 * probing points on the window, and a click, Return or Confirm ends in bClick, which answers with
 * the button's Tag. The tall variant differs only in layout, captions and object name.
 */
#include "ui/znBidA.h"

#include "engine/mSystem.h"
#include "ui/Mlangua.h"

namespace {

// One pixel more than the 34 by 32 grid step, so neighbouring buttons share their border line.
constexpr int BidWidth = 35, BidHeight = 33;
constexpr const char* Denominations[] = {"S", "C", "D", "H", "NT"};

}  // namespace

TZenTovrBid::TZenTovrBid(QWidget* owner) : TZenTovrBid(owner, false) {}

TZenTovrBid::TZenTovrBid(QWidget* owner, bool tall) : TZenBidForm(owner) {
  setObjectName(tall ? "ZenTovrBid2" : "ZenTovrBid");
  setFixedSize(175, 198);
  NB = new QStackedWidget(this);
  NB->setObjectName("NB");
  // The pages have no tabs and no border of their own.
  NB->setGeometry(2, 2, 173, 196);
  TabSheet1 = new QWidget;
  TabSheet2 = new QWidget;
  TabSheet3 = new QWidget;
  TabSheet1->setObjectName("TabSheet1");
  TabSheet2->setObjectName("TabSheet2");
  TabSheet3->setObjectName("TabSheet3");
  for (QWidget* page : {TabSheet1, TabSheet2, TabSheet3}) NB->addWidget(page);
  const QFont bold = tZenFont{"MS Sans Serif", 204, 8, fsBold, clBlack}.ToQFont();
  auto add = [&](QWidget* page, const char* name, const char* caption, int tag, QRect bounds) {
    auto* button = new TSpeedButton(page, caption);
    button->setObjectName(name);
    button->setFont(bold);
    button->Tag = tag;
    button->setGeometry(bounds);
    connect(button, &QToolButton::clicked, this, PersonAction([this, button] { bClick(*button); }));
    Buttons.push_back(button);
    return button;
  };
  for (int level = LevelTricks(LowestLevel); level <= LevelTricks(HighestLevel); ++level)
    for (int denomination = 1; denomination <= NoTrumpDenomination; ++denomination) {
      const std::string name = "b" + std::to_string(level) + Denominations[denomination - 1];
      TSpeedButton* button = add(TabSheet1, name.c_str(), "", MakeBidCode(TricksLevel(level), denomination),
                                 QRect(34 * (denomination - 1), 32 * (level - 6), BidWidth, BidHeight));
      button->PaintFace = PaintTermFace;
      // Five buttons to a level, starting at 6 tricks: 7 tricks in denomination 3 is entry 5 + 2 =
      // 7, at (68, 32). The index holds only while the lowest level means 6 tricks.
      BidButtons[static_cast<std::size_t>((level - 6) * 5 + denomination - 1)] = button;
    }
  // This button and bBackD share one place, bMisereB and bOutOf3B another; the Show methods leave
  // one of each pair visible.
  bPassB = add(TabSheet1, "bPassB", "Пас", bcPass, QRect(0, 160, 86, 33));
  bBackD = add(TabSheet1, "bBackD", "Вернуть", bcReturn, QRect(0, 160, 86, 33));
  QPalette red = bBackD->palette();
  red.setColor(QPalette::ButtonText, Qt::red);
  bBackD->setPalette(red);
  bMisereB = add(TabSheet1, "bMisereB", "Мизер", bcMisere, QRect(85, 160, 86, 33));
  bOutOf3B = add(TabSheet1, "bOutOf3B", "Без трех", bcWithout3, QRect(85, 160, 86, 33));
  bOpenWW = add(TabSheet2, "bOpenWW", "В светлую", waOpen, QRect(45, 76, 86, 33));
  bCloseWW = add(TabSheet2, "bCloseWW", "Втемную", waBlind, QRect(45, 112, 86, 33));
  bWhistC = add(TabSheet3, "bWhistC", "Вист", waWhist, QRect(45, 44, 86, 33));
  bHalfC = add(TabSheet3, "bHalfC", "Пол виста", waHalf, QRect(45, 80, 86, 33));
  bPassC = add(TabSheet3, "bPassC", "Пас", waPass, QRect(45, 116, 86, 33));
  if (tall) LayOutTall();
  auto* languager = new TLanguager(this);
  languager->SetLocalPage("ZenBid");
}

// Needs all buttons made already. The bid rows start at 29 and step by 29, so the fifth is at 145
// and the bottom row follows at 174.
void TZenTovrBid::LayOutTall() {
  setFixedSize(184, 216);
  NB->setGeometry(6, 6, 178, 210);
  bMisereB->setGeometry(0, 0, 171, 30);
  bOutOf3B->setGeometry(0, 0, 171, 30);
  bOutOf3B->setText("Без трех без вистов");
  for (int level = 6; level <= 10; ++level)
    for (int denomination = 1; denomination <= 5; ++denomination)
      BidButton(level, denomination).setGeometry(34 * (denomination - 1), 29 * (level - 5), BidWidth, 30);
  bBackD->setGeometry(0, 174, 171, 30);
  bBackD->setText("Вернуть снос");
  bPassB->setGeometry(0, 174, 171, 30);
  bWhistC->move(bWhistC->x(), 64);
  bHalfC->move(bHalfC->x(), 100);
  bPassC->move(bPassC->x(), 136);
}

// The level is in tricks, 6 to 10, and the denomination 1 to 5; neither is checked.
TSpeedButton& TZenTovrBid::BidButton(int level, int denomination) const {
  return *BidButtons[static_cast<std::size_t>((level - 6) * 5 + denomination - 1)];
}

std::vector<TSpeedButton*> TZenTovrBid::PageButtons() const {
  std::vector<TSpeedButton*> onPage;
  for (TSpeedButton* button : Buttons)
    if (button->parentWidget() == NB->currentWidget()) onPage.push_back(button);
  return onPage;
}

void TZenTovrBid::Offer(const tBidSet& allowed, int code) {
  for (TSpeedButton* button : PageButtons()) button->setEnabled(IsAllowed(allowed, button->Tag));
  show();
  // Code 0 means no proposal: the frame goes away, and the first key then chooses where to start.
  if (code != 0)
    SelectBid(code);
  else
    SetFocusControl(nullptr);
}

void TZenTovrBid::ShowBids(const tBidSet& allowed, int proposed) {
  Asked = dsAuction;
  NB->setCurrentWidget(TabSheet1);
  bPassB->show();
  bMisereB->show();
  bOutOf3B->hide();
  bBackD->hide();
  Offer(allowed, proposed);
}

void TZenTovrBid::ShowContracts(const tBidSet& allowed, int code) {
  Asked = dsContract;
  NB->setCurrentWidget(TabSheet1);
  bPassB->hide();
  bMisereB->setVisible(IsAllowed(allowed, bcMisere));
  // isHidden tells the button's own flag; isVisible would be false for both while the window
  // itself is not yet shown.
  bOutOf3B->setVisible(bMisereB->isHidden());
  bBackD->show();
  Offer(allowed, code);
}

void TZenTovrBid::ShowWhists(const tBidSet& allowed, int proposed) {
  Asked = dsWhisting;
  NB->setCurrentWidget(IsAllowed(allowed, waOpen) ? TabSheet2 : TabSheet3);
  Offer(allowed, proposed);
}

// Looks in the form's coordinates and moves the frame to the button it finds. hadFocus tells
// whether the frame was there before, and is left untouched when nothing is found.
TSpeedButton* TZenTovrBid::ButtonAt(QPoint at, bool& hadFocus) {
  for (TSpeedButton* button : PageButtons()) {
    // A hidden button that shares its place with a shown one is not there for the person.
    if (!button->isEnabled() || button->isHidden()) continue;
    if (!QRect(button->mapTo(this, QPoint(0, 0)), button->size()).contains(at)) continue;
    hadFocus = FocusControl() == button;
    SetFocusControl(button);
    return button;
  }
  return nullptr;
}

bool TZenTovrBid::KeyPress(int key) {
  auto* focused = dynamic_cast<TSpeedButton*>(FocusControl());
  bool hadFocus = false;
  QPoint probe = focused ? focused->mapTo(this, QPoint(10, 10)) : QPoint();
  TSpeedButton* found = focused ? ButtonAt(probe, hadFocus) : nullptr;
  // With no usable button under the frame, the key only places it: on pass, half or open in
  // whisting, otherwise on the lowest allowed bid or pass.
  if (!found) {
    if (Asked == dsWhisting) {
      if (!SelectBid(waPass) && !SelectBid(waHalf)) SelectBid(waOpen);
    } else {
      const int lowest = Desk && Desk->Referee ? Desk->Referee->LowestAllowedBid() : 0;
      if (!SelectBid(lowest)) SelectBid(bcPass);
    }
    return true;
  }
  const QSize step = BidButton(6, 1).size();
  // Repeats the step to get past disabled buttons and across wide ones: from bPassB the probe goes
  // from x 12 to 45, 78 and 111, where bMisereB, starting at 87, is found. Five steps down lead
  // from the first bid row to the bottom one; if none finds another button, the frame stays.
  for (int round = 0; round < 5; ++round) {
    switch (key) {
      case vkReturn:
        // If the window was asked anew and another button now has the framed place, the first
        // Return only frames it.
        if (hadFocus) bClick(*found);
        return true;
      case vkLeft:
        probe.rx() += 2 - step.width();
        break;
      case vkUp:
        probe.ry() += 2 - step.height();
        break;
      case vkRight:
        probe.rx() += step.width() - 2;
        break;
      case vkDown:
        probe.ry() += step.height() - 2;
        break;
      default:
        return true;
    }
    bool had = false;
    if (TSpeedButton* next = ButtonAt(probe, had); next && next != found) break;
  }
  return true;
}

void TZenTovrBid::Confirm() {
  if (auto* focused = dynamic_cast<TSpeedButton*>(FocusControl()))
    bClick(*focused);
  else
    SignalBeep();
}

// Hidden buttons are passed over, so the Show methods have to set visibility before Offer calls
// this.
bool TZenTovrBid::SelectBid(int code) {
  for (TSpeedButton* button : PageButtons())
    if (button->isEnabled() && !button->isHidden() && button->Tag == code) {
      SetFocusControl(button);
      return true;
    }
  return false;
}

// Hidden before the answer, so that a new question shown from within MakeBid would not be hidden
// afterwards.
void TZenTovrBid::bClick(TSpeedButton& button) {
  hide();
  AnswerDesk(button.Tag);
}
