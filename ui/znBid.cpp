/*
 * Provides what the bidding windows share and the simplest of them, a list with one button. A Show
 * method records the question in Asked and offers the allowed codes; a key, a click or a double
 * click picks one, and AnswerDesk hands it to the desk. TZenBidForm translates Qt keys for the
 * style's KeyPress, keeps the dotted frame on the focused control and resists closing while the
 * desk waits. Styles are created by their index in one registry, which is filled before it is
 * read.
 */
#include "ui/znBid.h"
#include "ui/znTrick.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QPainter>
#include <QScreen>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <QTimer>
#include <algorithm>
#include <array>

#include "engine/mSystem.h"
#include "ui/Mlangua.h"
#include "ui/znTable.h"

namespace {

// The dotted rounded frame around the focused control; it never takes a click.
class tFocusFrame : public QWidget {
 public:
  explicit tFocusFrame(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter canvas(this);
    canvas.setPen(QPen(StoredColor(clMaroon), 1, Qt::DotLine));
    canvas.setBrush(Qt::NoBrush);
    // The half pixel puts the one-pixel pen wholly inside the widget: in a frame 27 wide the
    // outline runs from 0.5 to 26.5, where whole coordinates would cut an edge.
    canvas.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
  }
};

// Built on first use, so a style can register from a static initialiser in any order.
tStyleRegistry<TZenBidForm>& BidStyles() {
  static tStyleRegistry<TZenBidForm> styles;
  return styles;
}

// The order in which the simple list offers the codes.
const std::vector<int>& ListOrder() {
  // Misere is among the leading codes and so is skipped in the run from 17 to 85, or it would be
  // listed twice. The run may hold codes that are no answer now, since Fill drops what is not
  // allowed.
  static const std::vector<int> order = [] {
    std::vector<int> codes = {bcPass, waHalf, waWhist, waOpen, waBlind, bcMisere};
    for (int code = 17; code <= 85; ++code)
      if (code != bcMisere) codes.push_back(code);
    codes.push_back(bcWithout3);
    codes.push_back(bcReturn);
    return codes;
  }();
  return order;
}

constexpr int ListItemHeight = 13, ListItems = 5;

}  // namespace

// Both bounds are tested before the set is indexed, so a negative or too large code is simply not
// allowed.
bool IsAllowed(const tBidSet& allowed, int code) {
  return code >= 0 && code < static_cast<int>(allowed.size()) && allowed[static_cast<std::size_t>(code)];
}

// TSpeedButton

TSpeedButton::TSpeedButton(QWidget* parent, const QString& caption) : QToolButton(parent) {
  setText(caption);
  setFocusPolicy(Qt::NoFocus);
  setCursor(Qt::PointingHandCursor);
}

void TSpeedButton::paintEvent(QPaintEvent* event) {
  if (!PaintFace) return QToolButton::paintEvent(event);
  QStylePainter canvas(this);
  QStyleOptionToolButton option;
  initStyleOption(&option);
  // The style draws just the button's body; a caption left in would show under the painted face.
  option.text.clear();
  canvas.drawComplexControl(QStyle::CC_ToolButton, option);
  // A button that cannot be pressed shows its face faintly.
  if (!isEnabled()) canvas.setOpacity(0.35);
  PaintFace(*this, canvas);
}

void PaintTermFace(TSpeedButton& button, QPainter& canvas) {
  canvas.setFont(button.font());
  DrawTermText(TermText(tmBid, button.Tag), canvas, button.rect());
}

// TZenBidForm

TZenBidForm::TZenBidForm(QWidget* owner) : tZenForm(owner) {
  SetWindowKind(*this, bkTool, wxStayOnTop | wxNoCloseBox);
  Frame = new tFocusFrame(this);
}

// The base takes no key, so keyPressEvent passes it on to tZenForm.
bool TZenBidForm::KeyPress(int) {
  return false;
}

bool TZenBidForm::SelectBid(int) {
  return true;
}

void TZenBidForm::SetFocusControl(QWidget* control) {
  Focused = control;
  if (!control || !control->parentWidget()) {
    Frame->hide();
    return;
  }
  // The frame becomes a sibling of the control, so the control's geometry fits it unchanged: a
  // button of 35 by 33 gets a frame of 27 by 25. Changing the parent hides a widget, hence the
  // show, and raise puts it above the button.
  Frame->setParent(control->parentWidget());
  Frame->setGeometry(control->geometry().adjusted(4, 4, -4, -4));
  Frame->show();
  Frame->raise();
}

void TZenBidForm::ShowCaption(const std::string& caption) {
  // A style that sets its size again sets its own width and puts its controls back.
  if (DesignedWidth == 0 || width() < DesignedWidth) DesignedWidth = width();
  const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
  // Never below DesignedWidth, even on a narrower screen, because std::clamp needs its upper bound
  // not to be under the lower.
  const int widest = std::max(DesignedWidth, screen ? screen->availableGeometry().width() : DesignedWidth);
  const int wanted = std::clamp(CaptionWidth(caption, *this), DesignedWidth, widest);
  // The new margin less the present one, both measured from DesignedWidth so that rounding never
  // adds up. With a design of 122, growing to 127 shifts by 2 and returning to 122 shifts by -2.
  const int shift = (wanted - DesignedWidth) / 2 - (width() - DesignedWidth) / 2;
  if (wanted != width()) {
    // Direct children carry their own children along; a child that is a window has screen
    // coordinates and stays.
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      if (!child->isWindow()) child->move(child->x() + shift, child->y());
    setFixedWidth(wanted);
  }
  setWindowTitle(QString::fromStdString(FitCaption(caption, *this)));
}

void TZenBidForm::CursorToFocus() {
  if (Focused)
    Person().MovePointer(Focused->mapToGlobal(QPoint(Focused->width() / 2, Focused->height() / 2)));
}

// Keys outside the switch leave key at 0 and go to the base class. The result is read right after
// RunPersonAction, so the action has to run before that call returns.
void TZenBidForm::keyPressEvent(QKeyEvent* event) {
  int key = 0;
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
      key = vkReturn;
      break;
    case Qt::Key_Left:
      key = vkLeft;
      break;
    case Qt::Key_Up:
      key = vkUp;
      break;
    case Qt::Key_Right:
      key = vkRight;
      break;
    case Qt::Key_Down:
      key = vkDown;
      break;
    default:
      break;
  }
  bool taken = false;
  if (key) RunPersonAction([&] { taken = KeyPress(key); });
  if (taken) return event->accept();
  tZenForm::keyPressEvent(event);
}

void TZenBidForm::closeEvent(QCloseEvent* event) {
  // While the desk waits for the answer given here, a window manager's close would leave the person
  // no way to give it; the desk hides the window once it has the answer.
  if (Desk && Desk->WaitState() == wBid && isVisible()) return event->ignore();
  tZenForm::closeEvent(event);
}

// The restoring is posted, so the state change finishes first; with this window as the timer's
// context, nothing is called if it is destroyed meanwhile.
void TZenBidForm::changeEvent(QEvent* event) {
  tZenForm::changeEvent(event);
  // Minimised, the window would be as gone as closed: a tool window has no task bar entry.
  if (event->type() == QEvent::WindowStateChange && isMinimized() && Desk && Desk->WaitState() == wBid)
    QTimer::singleShot(0, this, [this] { showNormal(); });
}

// Just the low byte goes on, so 273 arrives as 17; without a desk the answer is dropped.
void TZenBidForm::AnswerDesk(int code) {
  if (Desk) Desk->MakeBid(code & 0xFF);
}

// The registry of styles

void RegisterBidStyle(const std::string& name, tBidFormClass create) {
  BidStyles().Register(name, std::move(create));
}

std::vector<std::string> BidStyleNames() {
  RegisterViewStyles();
  return BidStyles().Names();
}

TZenBidForm* CreateBidForm(QWidget* owner, int style) {
  RegisterViewStyles();
  return BidStyles().Create(owner, style);
}

// TZenSimpleBid

TZenSimpleBid::TZenSimpleBid(QWidget* owner) : TZenBidForm(owner) {
  setObjectName("ZenSimpleBid");
  setFixedSize(122, 115);
  Panel2 = new QFrame(this);
  Panel2->setObjectName("Panel2");
  Panel2->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  Panel2->setGeometry(rect());
  Bids = new QListWidget(Panel2);
  Bids->setObjectName("Bids");
  Bids->setUniformItemSizes(true);
  Bids->setFocusPolicy(Qt::NoFocus);
  Bids->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  connect(Bids, &QListWidget::itemDoubleClicked, this, PersonAction([this] { Button1Click(); }));
  Button1 = new TSpeedButton(Panel2, "Заявить");
  Button1->setObjectName("Button1");
  connect(Button1, &QToolButton::clicked, this, PersonAction([this] { Button1Click(); }));
  // Exactly five items high; the list and the button centred across the panel.
  const int frame = 2 * Bids->frameWidth();
  // With a frame width of 1 the list is 65 + 2 = 67 high, its bottom() is 74 and the button starts
  // at 81.
  Bids->setGeometry(0, 8, 104, ListItems * ListItemHeight + frame);
  Bids->move((Panel2->width() - Bids->width()) / 2, 8);
  Button1->setGeometry((Panel2->width() - 90) / 2, Bids->geometry().bottom() + 7, 90, 24);
  auto* languager = new TLanguager(this);
  languager->SetLocalPage("ZenBid");
}

// Rebuilds the list from ListOrder and selects the proposed code. A proposal that is not allowed
// leaves the first row selected, and an empty list has no selection at all.
void TZenSimpleBid::Fill(const tBidSet& allowed, int proposed) {
  Bids->clear();
  int selected = 0;
  for (int code : ListOrder()) {
    if (!IsAllowed(allowed, code)) continue;
    auto* item = new QListWidgetItem(QString::fromStdString(TermText(tmBidLong, code)), Bids);
    item->setData(Qt::UserRole, code);
    item->setSizeHint(QSize(0, ListItemHeight));
    if (code == proposed) selected = Bids->count() - 1;
  }
  if (Bids->count() > 0) Bids->setCurrentRow(selected);
  show();
}

void TZenSimpleBid::ShowBids(const tBidSet& allowed, int proposed) {
  Asked = dsAuction;
  Fill(allowed, proposed);
}

void TZenSimpleBid::ShowContracts(const tBidSet& allowed, int code) {
  Asked = dsContract;
  Fill(allowed, code);
}

void TZenSimpleBid::ShowWhists(const tBidSet& allowed, int proposed) {
  Asked = dsWhisting;
  Fill(allowed, proposed);
}

// Takes every key, even one it does nothing with. The arrows stop at both ends; in an empty list
// row and last are both -1, so nothing moves.
bool TZenSimpleBid::KeyPress(int key) {
  SetFocusControl(Button1);
  const int row = Bids->currentRow(), last = Bids->count() - 1;
  switch (key) {
    case vkReturn:
      Button1Click();
      break;
    case vkLeft:
    case vkUp:
      if (row > 0) Bids->setCurrentRow(row - 1);
      break;
    case vkRight:
    case vkDown:
      if (row < last) Bids->setCurrentRow(row + 1);
      break;
    default:
      break;
  }
  return true;
}

void TZenSimpleBid::Confirm() {
  Button1Click();
}

// A code not in the list leaves the selection and the frame as they were.
bool TZenSimpleBid::SelectBid(int code) {
  for (int row = 0; row < Bids->count(); ++row)
    if (Bids->item(row)->data(Qt::UserRole).toInt() == code) {
      Bids->setCurrentRow(row);
      SetFocusControl(Button1);
      return true;
    }
  return false;
}

std::vector<int> TZenSimpleBid::ListedCodes() const {
  std::vector<int> codes;
  for (int row = 0; row < Bids->count(); ++row) codes.push_back(Bids->item(row)->data(Qt::UserRole).toInt());
  return codes;
}

int TZenSimpleBid::SelectedCode() const {
  const QListWidgetItem* item = Bids->currentItem();
  return item ? item->data(Qt::UserRole).toInt() : 0;
}

// Without this check an empty list would send SelectedCode's 0 to the desk as an answer.
void TZenSimpleBid::Button1Click() {
  if (!Bids->currentItem()) return;
  AnswerDesk(SelectedCode());
  hide();
}
