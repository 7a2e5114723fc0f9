/*
 * Keeps the look around the cards in small pieces of state and paints it on demand. A name box
 * holds its text in Hint and its marks as bits in Tag, and a bubble holds a term code in Tag; the
 * mark and word setters change these values and ask for a repaint. Layout goes through
 * PositionPlace, which trims the rectangle measured by the base class and moves the boxes around
 * it. MarkFirstHand and MarkContract take turns with one spot, showing picture panel 1 before the
 * contract and the trick panel after it.
 */
#include "ui/znTableA.h"

#include <QFrame>
#include <QPainter>
#include <algorithm>

#include "engine/mSystem.h"
#include "ui/znPool.h"

namespace {

constexpr int NameWidth = 274, NameHeight = 33, WordWidth = 100, WordHeight = 33;

QFont SettingFont(int number) {
  tZenFont font;
  StringToFont(FontSetting(number), font);
  return font.ToQFont();
}

// The box as wide as its name and 60 pixels more, within the limit.
void FitNameWidth(TPaintBox& box, int limit) {
  // The box's font is measured as it stands and PaintName then makes it bold, so the extra width
  // comes out of the 60 pixels. With a limit of 232, a text of 100 gives 160 and a text of 200
  // gives 232.
  const int text = QFontMetrics(box.font()).horizontalAdvance(QString::fromStdString(box.Hint));
  box.resize(std::min(text + 60, limit), box.height());
}

// Leaves the canvas with a bold font and a white brush, so a caller that needs another font sets
// it again afterwards.
void DrawCountBox(QPainter& canvas, const QRect& rect, const std::string& text) {
  canvas.setPen(QPen(Qt::black, 1));
  QFont bold = canvas.font();
  bold.setBold(true);
  canvas.setFont(bold);
  canvas.setBrush(Qt::white);
  canvas.drawRoundedRect(rect.adjusted(0, 0, -1, -1), 3, 3);
  canvas.drawText(rect, Qt::AlignCenter, QString::fromStdString(text));
}

// Right and bottom lie just outside, as in tPlaceRect: Between(4, 4, 46, 29) is 42 wide and 25
// high.
QRect Between(int left, int top, int right, int bottom) {
  return QRect(left, top, right - left, bottom - top);
}

}  // namespace

TZenTovrTable::TZenTovrTable(QWidget* owner) : TZenTableForm(owner) {
  setObjectName("ZenTovrTable");
  resize(696, 480);
  SetColor(clGreen);
  const char* names[] = {nullptr, "rIdent", "bIdent", "lIdent"};
  const char* words[] = {nullptr, "rBid", "bBid", "lBid"};
  for (int place = piEast; place <= piWest; ++place) {
    auto* name = new TPaintBox(this, [this](TPaintBox& box, QPainter& canvas) { PaintName(box, canvas); });
    name->setObjectName(names[place]);
    name->resize(NameWidth, NameHeight);
    auto* word = new TPaintBox(this, [this](TPaintBox& box, QPainter& canvas) { PaintWord(box, canvas); });
    word->setObjectName(words[place]);
    word->resize(WordWidth, WordHeight);
    word->setFont(tZenFont{"MS Sans Serif", 204, 8, fsBold, clBlack}.ToQFont());
    NameBoxes[static_cast<std::size_t>(place)] = name;
    WordBoxes[static_cast<std::size_t>(place)] = word;
  }
  TrPanel = new QFrame(this);
  TrPanel->setObjectName("TrPanel");
  TrPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  TrPanel->resize(105, 97);
  TrPanel->hide();
  TrBox = new TPaintBox(TrPanel, [this](TPaintBox& box, QPainter& canvas) { PaintTrickPanel(box, canvas); });
  TrBox->setObjectName("TrBox");
  PoolPB = new TPoolBox(this);
  PoolPB->setObjectName("PoolPB");
  PoolPB->hide();
  // Must come last, because it reaches into the name boxes, TrBox and PoolPB.
  ApplySettingFonts();
}

void TZenTovrTable::ApplySettingFonts() {
  for (int place = piEast; place <= piWest; ++place)
    NameBoxes[static_cast<std::size_t>(place)]->setFont(SettingFont(1));
  TrBox->setFont(SettingFont(1));
  PoolPB->TakeFontSetting();
}

void TZenTovrTable::SetFontString(const std::string& text) {
  TZenTableForm::SetFontString(text);
  // TrBox is null until the constructor has made it; a font set before that is picked up by the
  // constructor's own last call.
  if (TrBox) ApplySettingFonts();
}

void TZenTovrTable::InitLayout() {
  // Set before Relayout, which lays the hands out by these options.
  PlaceOptions = {0, mtOpenRow | mtAlignR, 0, mtOpenRow, 0};
  Relayout();
  TrPanel->hide();
  PoolPB->hide();
}

// The rectangle arrives at the top-left corner, so until CenterRect moves it Right is its width
// and Bottom its height.
void TZenTovrTable::PositionPlace(int place) {
  const int cw = width(), ch = height(), h = CardHeight, sy = StepY, m = PanelMargin;
  const int nh = NameBoxes[piSouth]->height();
  // In the two-player game c reserves a strip at the top for the opponent's row and name. With
  // cards 96 high and names 33 high, c is 129, d 137 and nameTop 133; otherwise they are 0, 8 and
  // 4.
  const int c = TwoPlayers() ? h + nh : 0, d = c + 8, nameTop = c + 4;
  tPlaceRect& rect = PlaceRects[static_cast<std::size_t>(place)];
  switch (place) {
    case piEast:
    case piWest: {
      TPaintBox& name = *NameBoxes[static_cast<std::size_t>(place)];
      TPaintBox& word = *WordBoxes[static_cast<std::size_t>(place)];
      if (PlaceFlags(place) & mtGusarik) {
        // The live opponent of the two-player game sits on top.
        rect.Right = cw - 2 * m - 8;
        rect = CenterRect(rect, {m + 4, nh + 8, cw - m - 4, nh + rect.Bottom + 8});
        FitNameWidth(name, cw / 2);
        name.show();
        name.move((cw - name.width()) / 2, 4);
        word.move(name.x() + name.width() + word.width() / 2 + 4, 4);
        break;
      }
      rect.Right = std::min(rect.Right, cw / 3 - 4);
      // The height left free below is the larger of the panel margin and a row of cards with two
      // name boxes. For a view 480 high, cards of 96 and a step of 20, that is max(122, 190), so a
      // side hand gets at most 290.
      rect.Bottom = std::min(rect.Bottom, ch - c - std::max(m + 8, h + sy + 2 * nh + 8));
      const int top = d + name.height();
      rect = place == piEast ? CenterRect(rect, {cw - rect.Right - 4, top, cw - 4, top + rect.Bottom})
                             : CenterRect(rect, {4, top, rect.Right + 4, top + rect.Bottom});
      // Fitted before the moves below, since both the name's and the bubble's positions depend on
      // the name's width.
      FitNameWidth(name, cw / 3);
      name.setVisible(!TwoPlayerAllPassPlay());
      if (place == piEast) {
        name.move(cw - name.width() - 4, nameTop);
        // Half a bubble's width and 4 pixels stay free between bubble and name. In a view 696 wide
        // a name of 160 starts at 532 and its bubble of 100 at 378, ending 54 pixels short of the
        // name.
        word.move(name.x() - word.width() - word.width() / 2 - 4, nameTop);
      } else {
        name.move(4, nameTop);
        word.move(name.x() + name.width() + word.width() / 2 + 4, nameTop);
      }
      break;
    }
    case piSouth: {
      TPaintBox& name = *NameBoxes[piSouth];
      TPaintBox& word = *WordBoxes[piSouth];
      // The hand gets the full width between the two panel margins: 696 - 228 - 8 = 460, from 118
      // to 578.
      rect.Right = cw - 2 * m - 8;
      rect = CenterRect(rect, {m + 4, ch - rect.Bottom - nh - 8, cw - m - 4, ch - nh - 8});
      FitNameWidth(name, cw / 2);
      name.show();
      name.move((cw - name.width()) / 2, ch - name.height() - 4);
      // The bubble stands beside the name in the two-player game and above the hand otherwise;
      // PaintWord makes the same distinction when it places the pointer, so the two must change
      // together.
      if (TwoPlayers())
        word.move(name.x() + name.width() + word.width() / 2 + 4, name.y());
      else
        word.move((cw - word.width()) / 2, rect.Top - word.height() - 4);
      if (TwoPlayers()) {
        const int f = cw / 4;
        FitPoolBox(*PoolPB, f, nh + h + sy + 8, cw - 2 * f, ch - 2 * h - 2 * sy - 2 * nh - 8);
      } else {
        // The sheet fits between the side hands, using the widths they have at this moment, so a
        // later change of a side hand needs this place measured again.
        const int f = std::max(PlaceRect(piWest).Width(), PlaceRect(piEast).Width());
        FitPoolBox(*PoolPB, f + 10, nh + 4, cw - 2 * f - 20, ch - h - sy - 3 * nh - 12);
      }
      PoolPB->update();
      break;
    }
    case piDeskTop: {
      rect.Right = std::min(rect.Right, cw / 3);
      // The trick is centred in the band between the side names and the bottom hand. A view 480
      // high with cards of 96, a step of 20 and names of 33 leaves 480 - 223 = 257 pixels,
      // starting at 41.
      const int room = ch - (c + h + sy + 3 * nh + 8), top = d + NameBoxes[piWest]->height();
      rect.Bottom = std::min(rect.Bottom, room);
      rect = CenterRect(rect, {4, top, cw - 4, top + room});
      TrPanel->setGeometry(PicturePanel(1).geometry());
      // Read after the panel has its new geometry; contentsRect leaves the sunken frame uncovered.
      TrBox->setGeometry(TrPanel->contentsRect());
      break;
    }
    default:
      break;
  }
}

// The text is stored first, because measuring the place also fits the name box to Hint.
void TZenTovrTable::SetPlayerName(int place, const std::string& text) {
  TPaintBox& name = *NameBoxes[static_cast<std::size_t>(place)];
  name.Hint = text;
  MeasurePlace(place);
  name.update();
}

void TZenTovrTable::ShowBidWord(int place, tBidCode code) {
  TPaintBox& word = *WordBoxes[static_cast<std::size_t>(place)];
  word.Tag = code;
  word.update();
}

// Role and bid share the one bubble, so a role word replaces the bid shown before it.
void TZenTovrTable::ShowRoleWord(int place, tBidCode code) {
  ShowBidWord(place, code);
}

void TZenTovrTable::SetTricks(int place, int count) {
  Tricks[static_cast<std::size_t>(place)] = static_cast<std::uint8_t>(count);
  UpdateTrickPanel();
}

// Gives the mark to one name box and takes it from the other two, leaving their other bits alone.
// Moving TurnMark (4) from a box with tag 5 to one with tag 0 leaves 1 and 4. A place outside 1 to
// 3 clears the mark everywhere.
void TZenTovrTable::SetMark(int place, int mark) {
  for (int p = piEast; p <= piWest; ++p) {
    TPaintBox& name = *NameBoxes[static_cast<std::size_t>(p)];
    name.Tag = p == place ? name.Tag | mark : name.Tag & ~mark;
    name.update();
  }
}

void TZenTovrTable::MarkTurn(int place) {
  SetMark(place, TurnMark);
}

// Puts picture panel 1 back in view, which is also the state that makes the next MarkContract
// start new trick counts.
void TZenTovrTable::MarkFirstHand(int place) {
  TrPanel->hide();
  PicturePanel(1).show();
  SetMark(place, FirstHandMark);
}

void TZenTovrTable::MarkContract(int place, tBidCode contract) {
  SetMark(place, DeclarerMark);
  // True only for the first call after the picture was shown, so later calls for the same deal
  // keep the tricks counted so far. isHidden tests the panel's own state, so this also works while
  // the window itself is not on screen.
  if (!PicturePanel(1).isHidden()) {
    PicturePanel(1).hide();
    TrPanel->show();
    Tricks = {};
  }
  // A zero contract moves the declarer's mark but leaves the contract already on the panel.
  if (contract != 0) TrBox->Tag = contract;
  UpdateTrickPanel();
}

void TZenTovrTable::SetPoolVisible(bool visible) {
  PoolPB->setVisible(visible);
  if (!visible) return;
  // The sheet's box gets its place and size here before the sheet is shown in it.
  Relayout();
  ShowTableSheet(*PoolPB, Desk());
}

void TZenTovrTable::UpdateTrickPanel() {
  if (const tCardDesk* desk = Desk()) {
    // After the deal the counts stay only if at least one card was played or a claim was settled;
    // otherwise the panel shows NoPlayText. Without a desk both values keep their last state.
    CountsShown = desk->Stage == dsPlay || (desk->Stage == dsEndOfDeal &&
                                            (desk->Recorder->PlayedCardCount() >= 1 || desk->ClaimSettled));
    NoPlayText = desk->Declarer().LastBid() == bcWithout3 ? TermText(tmContract, bcWithout3)
                 : TwoPlayers()                           ? TermText(tmBid, bcPass)
                                                          : TranslateText("Два паса");
  }
  TrBox->update();
}

// Painting

void TZenTovrTable::PaintName(TPaintBox& box, QPainter& canvas) const {
  canvas.setRenderHint(QPainter::Antialiasing);
  const bool first = box.Tag & FirstHandMark, declarer = box.Tag & DeclarerMark;
  const int pen = first ? 3 : 1;
  canvas.setPen(QPen(first ? Qt::red : Qt::black, pen));
  canvas.setBrush((box.Tag & TurnMark) ? Qt::yellow : Qt::white);
  // The frame lies inside the box.
  const qreal inset = pen / 2.0;
  canvas.drawRoundedRect(QRectF(box.rect()).adjusted(inset, inset, -inset, -inset), 3, 3);
  QFont font = box.font();
  font.setBold(true);
  font.setUnderline(declarer);
  canvas.setFont(font);
  canvas.setPen(declarer ? Qt::red : Qt::black);
  canvas.drawText(box.rect(), Qt::AlignCenter, QString::fromStdString(box.Hint));
}

// The bubble takes the box's height less 8 pixels, and the pointer uses the rest. A box 33 high
// gives a bubble of 25 with the pointer's tip at row 32.
void TZenTovrTable::PaintWord(TPaintBox& box, QPainter& canvas) const {
  if (box.Tag == 0) return;
  canvas.setRenderHint(QPainter::Antialiasing);
  const int width = box.width(), h = box.height() - 8;
  canvas.setPen(QPen(Qt::black, 1));
  canvas.setBrush(Qt::white);
  canvas.drawRoundedRect(QRectF(0.5, 0.5, width - 1, h - 1), 3, 3);
  DrawTermText(TermText(tmBid, box.Tag), canvas, QRect(0, 0, width, h));
  // The pointer starts at the left, for a bubble standing to the right of its name. South's is
  // centred and East's mirrored, except in the two-player game, where the bubbles stand to the
  // right of the names.
  QPoint p1(10, h - 1), p2(20, h - 1), p3(10, h + 7);
  if (!TwoPlayers() && &box == WordBoxes[piSouth]) {
    p1 = {(width - 10) / 2, h - 1};
    p2 = {(width + 10) / 2, h - 1};
    p3 = {width / 2, h + 7};
  } else if (!TwoPlayers() && &box == WordBoxes[piEast]) {
    p1 = {width - 20, h - 1};
    p2 = {width - 10, h - 1};
    p3 = {width - 10, h + 7};
  }
  canvas.setPen(QPen(Qt::black, 1));
  canvas.setBrush(Qt::white);
  const QPoint pointer[] = {p1, p3, p2};
  canvas.drawPolygon(pointer, 3);
  // The bubble's border opens into the pointer.
  canvas.setPen(QPen(Qt::white, 1));
  canvas.drawLine(p1 + QPoint(1, 0), p2 - QPoint(1, 0));
}

void TZenTovrTable::PaintTrickPanel(TPaintBox& box, QPainter& canvas) const {
  const int w = box.width(), h = box.height();
  canvas.fillRect(box.rect(), TrPanel->palette().color(QPalette::Window));
  canvas.setRenderHint(QPainter::Antialiasing);
  QFont font = box.font();
  font.setPixelSize(FontPixelSize(10));
  canvas.setFont(font);
  if (CountsShown) {
    // Makes the lower box as wide as the upper two: for w = 100, a is 21, so it runs from 29 to
    // 71, and the upper left one from 4 to 46.
    const int a = (w / 2 - 8) / 2;
    DrawCountBox(canvas, Between(4, 4, w / 2 - 4, 29), std::to_string(Tricks[piWest]));
    DrawCountBox(canvas, Between(w / 2 + 4, 4, w - 4, 29), std::to_string(Tricks[piEast]));
    DrawCountBox(canvas, Between(w / 2 - a, h - 29, w / 2 + a, h - 4), std::to_string(Tricks[piSouth]));
  } else {
    DrawCountBox(canvas, Between(8, h - 29, w - 8, h - 4), NoPlayText);
  }
  font.setPixelSize(FontPixelSize(12));
  canvas.setFont(font);
  // Only the frame is drawn here; the contract's text goes over it next, because it needs
  // DrawTermText for its suit picture.
  DrawCountBox(canvas, Between(8, (h - 25) / 2, w - 8, (h + 25) / 2), "");
  DrawTermText(TermText(tmContract, box.Tag), canvas, Between(4, (h - 25) / 2, w - 4, (h + 25) / 2));
}
