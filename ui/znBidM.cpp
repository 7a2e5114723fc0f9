/*
 * Lets a person answer the desk from one small window that shows one of two panels. For the
 * auction and the contract, ConP0 shows the current bid and four steppers move it; for whisting,
 * BidP shows three plain answers. Each answering button carries its code in Tag, so showing a
 * question means setting tags, and answers leave through bOKClick, which sends the tag and hides
 * the window. The tag of bOK is the one record of the bid being stepped, and PaintBid draws from
 * it.
 */
#include "ui/znBidM.h"
#include "ui/znTrick.h"

#include <QFrame>
#include <QPainter>
#include <QPainterPath>

#include "engine/mSystem.h"
#include "ui/Mlangua.h"
#include "ui/znTable.h"

namespace {

// 0x80FFFF with red in the low byte: red 255, green 255, blue 128.
constexpr tStoredColor PanelColor = 8454143;  // light yellow
constexpr int FormWidth = 139;

QFrame* YellowPanel(QWidget* parent, const char* name) {
  auto* panel = new QFrame(parent);
  panel->setObjectName(name);
  // Without this Qt leaves a child's palette background unpainted.
  panel->setAutoFillBackground(true);
  QPalette yellow = panel->palette();
  yellow.setColor(QPalette::Window, StoredColor(PanelColor));
  panel->setPalette(yellow);
  return panel;
}

// The steppers' glyphs: a triangle towards where the bid goes, up and down the level, left and
// right the suit.
void PaintArrow(TSpeedButton& button, QPainter& canvas) {
  // Positive angles turn clockwise on screen: tag 1 gives 90 and points right, and the last case,
  // 270, points left.
  const int turn = button.Tag == 16 ? 0 : button.Tag == 1 ? 90 : button.Tag == -16 ? 180 : 270;
  canvas.setRenderHint(QPainter::Antialiasing);
  // The origin goes to the button's centre first, so that the rotation keeps the glyph in place.
  canvas.translate(button.width() / 2.0, button.height() / 2.0);
  canvas.rotate(turn);
  QPainterPath arrow;
  arrow.moveTo(0, -6);
  arrow.lineTo(6, 4);
  arrow.lineTo(-6, 4);
  arrow.closeSubpath();
  canvas.setPen(Qt::NoPen);
  canvas.setBrush(QColor(0, 0, 128));
  canvas.drawPath(arrow);
}

}  // namespace

TZenOldDosBid::TZenOldDosBid(QWidget* owner) : TZenBidForm(owner) {
  setObjectName("ZenOldDosBid");
  Panel1 = new QFrame(this);
  Panel1->setObjectName("Panel1");
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  BidP = YellowPanel(Panel1, "BidP");
  ConP0 = YellowPanel(Panel1, "ConP0");
  ConP = YellowPanel(ConP0, "ConP");
  ConP->resize(129, 204);
  auto add = [this](QWidget* parent, const char* name, const char* caption, int tag, QRect bounds) {
    auto* button = new TSpeedButton(parent, caption);
    button->setObjectName(name);
    button->Tag = tag;
    button->setGeometry(bounds);
    return button;
  };
  bW1 = add(BidP, "bW1", "Играю", 0, QRect(10, 8, 117, 33));
  bW2 = add(BidP, "bW2", "Вернуть", 0, QRect(10, 44, 117, 33));
  bW3 = add(BidP, "bW3", "Без 3", 0, QRect(10, 80, 117, 33));
  // The steppers' tags are differences between bid codes: 16 is a level, 1 a suit. From 34, bIncC
  // aims at 50 and bDecS at 33.
  bIncC = add(ConP, "bIncC", "", 16, QRect(52, 8, 24, 24));
  bDecS = add(ConP, "bDecS", "", -1, QRect(14, 36, 24, 24));
  bIncS = add(ConP, "bIncS", "", 1, QRect(90, 36, 24, 24));
  bDecC = add(ConP, "bDecC", "", -16, QRect(52, 64, 24, 24));
  for (TSpeedButton* stepper : {bIncC, bDecS, bIncS, bDecC}) {
    stepper->PaintFace = PaintArrow;
    connect(stepper, &QToolButton::clicked, this, PersonAction([this, stepper] { bIncSClick(*stepper); }));
  }
  PB = new TPaintBox(ConP, [this](TPaintBox& box, QPainter& canvas) { PaintBid(box, canvas); });
  PB->setObjectName("PB");
  PB->setGeometry(40, 36, 48, 24);
  bOK = add(ConP, "bOK", "Играю", 0, QRect(5, 96, 117, 33));
  bBack = add(ConP, "bBack", "Вернуть", 0, QRect(5, 132, 117, 33));
  bOut = add(ConP, "bOut", "Без 3", 0, QRect(5, 168, 117, 33));
  for (TSpeedButton* button : {bW1, bW2, bW3, bOK, bBack, bOut})
    connect(button, &QToolButton::clicked, this, PersonAction([this, button] { bOKClick(*button); }));
  SetClientHeight(206);
  auto* languager = new TLanguager(this);
  languager->SetLocalPage("ZenBid");
}

// Asks for the panel's own hidden flag, which holds even while the whole window is off the screen;
// isVisible would be false then.
bool TZenOldDosBid::BidMode() const {
  return !ConP0->isHidden();
}

void TZenOldDosBid::SetClientHeight(int height) {
  setFixedSize(FormWidth, height);
  // Outermost first: the inner panels take Panel1's contents rectangle, which is right only once
  // Panel1 has its new size.
  Panel1->setGeometry(rect());
  BidP->setGeometry(Panel1->contentsRect());
  ConP0->setGeometry(Panel1->contentsRect());
  ConP->move((ConP0->width() - ConP->width()) / 2, 0);
}

// The tags of bBack and bOut and the enabled state of bOut must be set before this call, as the
// captions and the height come from them.
void TZenOldDosBid::ArrangeBidMode() {
  bBack->setText(QString::fromStdString(TermText(tmBid, bBack->Tag)));
  bOut->setText(QString::fromStdString(TermText(tmBid, bOut->Tag)));
  const TLanguager* languager = findChild<TLanguager*>();
  const char* ok = Asked == dsAuction ? "Заявить" : "Играю";
  bOK->setText(QString::fromStdString(languager ? languager->Translate(ok) : std::string(ok)));
  // With bOut enabled this is 168 + 33 + 8 = 209; otherwise 132 + 33 + 8 - 4 = 169, which leaves
  // the disabled button below the window's edge.
  const int height = bOut->isEnabled() ? bOut->y() + bOut->height() + bIncC->y()
                                       : bBack->y() + bBack->height() + bIncC->y() - 4;
  SetClientHeight(height);
  PB->update();
}

// Serves the auction and the whisting, told apart by Asked, which the caller sets first.
void TZenOldDosBid::Offer(const tBidSet& allowed, int proposed) {
  Allowed = allowed;
  if (Asked == dsAuction) {
    ConP0->show();
    BidP->hide();
    bOK->Tag = bcPass;
    bBack->Tag = bcPass;
    bOut->Tag = bcMisere;
    // Stepping starts from the lowest allowed code between 17 (16 + 1) and 85 (5 * 16 + 5). Misere
    // is passed over because bOut carries it. If nothing here is allowed, bOK keeps the pass.
    for (int code = 17; code <= 85; ++code)
      if (code != bcMisere && IsAllowed(allowed, code)) {
        bOK->Tag = code;
        break;
      }
    bOut->setEnabled(IsAllowed(allowed, bcMisere));
    ArrangeBidMode();
  } else {
    ConP0->hide();
    BidP->show();
    const bool whist = IsAllowed(allowed, waWhist);
    // An allowed waWhist marks the whist answer; otherwise the buttons offer open or blind, and
    // the third has tag 0.
    const int tags[] = {whist ? waWhist : waOpen, whist ? waHalf : waBlind, whist ? waPass : 0};
    TSpeedButton* buttons[] = {bW1, bW2, bW3};
    for (int i = 0; i < 3; ++i) {
      buttons[i]->Tag = tags[i];
      buttons[i]->setText(QString::fromStdString(TermText(tmBid, tags[i])));
      buttons[i]->setEnabled(IsAllowed(allowed, tags[i]));
    }
    // Two buttons need 44 + 33 + 8 - 4 = 81, which cuts bW3 off; three need 80 + 33 + 8 = 121.
    SetClientHeight(IsAllowed(allowed, waOpen) ? bW2->y() + bW2->height() + bW1->y() - 4
                                               : bW3->y() + bW3->height() + bW1->y());
  }
  show();
  // Comes last because SelectBid relies on the panel and the tags. A proposal outside the set
  // leaves the focus alone.
  if (IsAllowed(allowed, proposed)) SelectBid(proposed);
}

void TZenOldDosBid::ShowBids(const tBidSet& allowed, int proposed) {
  Asked = dsAuction;
  Offer(allowed, proposed);
}

void TZenOldDosBid::ShowWhists(const tBidSet& allowed, int proposed) {
  Asked = dsWhisting;
  Offer(allowed, proposed);
}

void TZenOldDosBid::ShowContracts(const tBidSet& allowed, int code) {
  Asked = dsContract;
  ConP0->show();
  BidP->hide();
  bOK->Tag = code;
  bBack->Tag = bcReturn;
  bOut->Tag = bcWithout3;
  Allowed = allowed;
  bOut->setEnabled(IsAllowed(allowed, bcWithout3));
  ArrangeBidMode();
  show();
  SelectBid(code);
}

// In bid mode every code finds a button: some only move the focus to bBack or bOut, the rest
// replace the tag of bOK without a look at Allowed, so the caller must pass an allowed one. At
// whisting, a code that no button carries gives false.
bool TZenOldDosBid::SelectBid(int code) {
  show();
  if (BidMode()) {
    if (code == bcReturn || code == bcPass) {
      SetFocusControl(bBack);
    } else if (code == bcMisere || code == bcWithout3) {
      SetFocusControl(bOut);
    } else {
      bOK->Tag = code;
      PB->update();
      SetFocusControl(bOK);
    }
    return true;
  }
  for (TSpeedButton* button : {bW1, bW2, bW3})
    if (button->Tag == code) {
      SetFocusControl(button);
      return true;
    }
  return false;
}

// Reports every key as handled, even one it has no use for. Without a focused button, bOK or bW1
// takes the focus first, so Enter alone answers with it.
bool TZenOldDosBid::KeyPress(int key) {
  auto* focused = dynamic_cast<TSpeedButton*>(FocusControl());
  if (BidMode()) {
    if (!focused) SetFocusControl(focused = bOK);
    switch (key) {
      case vkReturn:
        focused->click();
        break;
      case vkLeft:
        bDecS->click();
        break;
      case vkUp:
        bIncC->click();
        break;
      case vkRight:
        bIncS->click();
        break;
      case vkDown:
        bDecC->click();
        break;
      default:
        break;
    }
    return true;
  }
  if (!focused) SetFocusControl(focused = bW1);
  switch (key) {
    case vkReturn:
      focused->click();
      break;
    case vkLeft:
    case vkUp:
      // Backwards round the ring bW3, bW2, bW1, stepping over a disabled button: with bW2
      // disabled, bW3 leads to bW1.
      if (focused == bW3)
        SetFocusControl(bW2->isEnabled() ? bW2 : bW1);
      else if (focused == bW2)
        SetFocusControl(bW1);
      else
        SetFocusControl(bW3->isEnabled() ? bW3 : bW2);
      break;
    case vkRight:
    case vkDown:
      if (focused == bW1)
        SetFocusControl(bW2->isEnabled() ? bW2 : bW3);
      else if (focused == bW2)
        SetFocusControl(bW3->isEnabled() ? bW3 : bW1);
      else
        SetFocusControl(bW1);
      break;
    default:
      break;
  }
  return true;
}

// Unlike Enter in KeyPress, this picks no default button: without a focused one it beeps and sends
// nothing.
void TZenOldDosBid::Confirm() {
  if (auto* focused = dynamic_cast<TSpeedButton*>(FocusControl()))
    bOKClick(*focused);
  else
    SignalBeep();
}

void TZenOldDosBid::bIncSClick(TSpeedButton& stepper) {
  const int code = stepper.Tag + bOK->Tag;
  // A refused step does not search further: if 33 is allowed and 34 is not, bIncS stays on 33 even
  // when 35 is allowed.
  if (!IsAllowed(Allowed, code)) return;
  bOK->Tag = code;
  PB->update();
}

void TZenOldDosBid::bOKClick(TSpeedButton& button) {
  AnswerDesk(button.Tag);
  hide();
}

void TZenOldDosBid::PaintBid(TPaintBox& box, QPainter& canvas) const {
  canvas.setRenderHint(QPainter::Antialiasing);
  canvas.setPen(QPen(Qt::black, 1));
  canvas.setBrush(Qt::white);
  // The half-pixel inset puts the one-pixel pen on pixel centres, inside the box.
  canvas.drawRoundedRect(QRectF(box.rect()).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
  if (Asked != dsAuction && Asked != dsContract) return;
  QFont font = box.font();
  font.setBold(true);
  font.setPixelSize(FontPixelSize(bOK->Tag == bcMisere ? 8 : 12));
  canvas.setFont(font);
  DrawTermText(TermText(Asked == dsAuction ? tmBid : tmContract, bOK->Tag), canvas, box.rect());
}
