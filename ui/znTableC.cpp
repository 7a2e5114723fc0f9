/*
 * Shows the players as plain text labels, their bids as small framed labels by the trick and the
 * turn as one arrow that moves between the places. The setters change a label and then call
 * MeasurePlace, because a label's position depends on its size. PositionPlace sets the words and
 * the arrow against the trick's rectangle, while the trick's own band and the score sheet depend
 * on the widths of the side hands, so a change of size may need a full Relayout. HandBox->Tag says
 * whose arrow it is, and Hints keeps the name with its role for the trick counts.
 */
#include "ui/znTableC.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cstdlib>

#include "engine/mSystem.h"
#include "ui/znPool.h"

namespace {

constexpr int HandSize = 28;

// The hand marker: an arrow from the trick area towards the player, 1 E right, 2 S down, 3 W left,
// 4 up.
void PaintHand(TPaintBox& box, QPainter& canvas) {
  // Degrees by tag for an arrow drawn pointing right; positive angles turn clockwise on screen, so
  // 90 points down. Entry 0 is a filler.
  static constexpr int turns[] = {0, 0, 90, 180, 270};
  // Keeps the tag inside the table of turns.
  if (box.Tag < 1 || box.Tag > 4) return;
  canvas.setRenderHint(QPainter::Antialiasing);
  // With the origin at the centre the arrow turns in place. It reaches 12 pixels from the centre,
  // within the box's 14, and the gradient turns with it.
  canvas.translate(HandSize / 2.0, HandSize / 2.0);
  canvas.rotate(turns[box.Tag]);
  QPainterPath arrow;
  arrow.moveTo(12, 0);
  arrow.lineTo(1, -10);
  arrow.lineTo(1, -4);
  arrow.lineTo(-12, -4);
  arrow.lineTo(-12, 4);
  arrow.lineTo(1, 4);
  arrow.lineTo(1, 10);
  arrow.closeSubpath();
  QLinearGradient gold(-12, -10, 12, 10);
  gold.setColorAt(0, QColor(255, 236, 150));
  gold.setColorAt(1, QColor(214, 160, 40));
  canvas.setPen(QPen(QColor(70, 40, 0), 1.5));
  canvas.setBrush(gold);
  canvas.drawPath(arrow);
}

}  // namespace

TZenClubTable::TZenClubTable(QWidget* owner) : TZenTableForm(owner) {
  setObjectName("ZenClubTable");
  resize(600, 452);
  SetColor(clGreen);
  const char* names[] = {nullptr, "RightN", "BottomN", "LeftN"};
  const char* words[] = {nullptr, "RBidWord", "BBidWord", "LBidWord"};
  const QFont sans = tZenFont{"MS Sans Serif", 204, 8, 0, clWhite}.ToQFont();
  for (int place = piEast; place <= piWest; ++place) {
    auto* name = new QLabel(this);
    name->setObjectName(names[place]);
    name->setFont(sans);
    if (place == piSouth) name->setAlignment(Qt::AlignHCenter);
    auto* word = new QLabel(this);
    word->setObjectName(words[place]);
    word->setFont(sans);
    word->setFixedSize(81, 21);
    word->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    word->setAlignment(Qt::AlignCenter);
    // A label does not fill its background by itself; without this the white set below would not
    // show.
    word->setAutoFillBackground(true);
    QPalette white = word->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    word->setPalette(white);
    word->hide();
    Names[static_cast<std::size_t>(place)] = name;
    Words[static_cast<std::size_t>(place)] = word;
  }
  HandBox = new TPaintBox(this, PaintHand);
  HandBox->setObjectName("HandBox");
  HandBox->resize(HandSize, HandSize);
  HandBox->hide();
  PoolPB = new TPoolBox(this);
  PoolPB->setObjectName("PoolPB");
  PoolPB->hide();
  UpdateLabelColors();
}

void TZenClubTable::SetFontString(const std::string& text) {
  TZenTableForm::SetFontString(text);
  // PoolPB is still null if a font is set before the constructor has made it.
  if (PoolPB) PoolPB->TakeFontSetting();
}

// The base class goes first, so that the label colour is worked out from the new mode.
void TZenClubTable::SetBackground(tFormBackground mode) {
  TZenTableForm::SetBackground(mode);
  UpdateLabelColors();
}

void TZenClubTable::changeEvent(QEvent* event) {
  TZenTableForm::changeEvent(event);
  if (event->type() == QEvent::PaletteChange) UpdateLabelColors();
}

// Picks a text colour that stands out from the table colour, whose red is in the low byte.
// 0xC0C0C0 gives 3 * 192 * 192 = 110592, above 65536, so black. 0x008000 gives 16384, so white, or
// (255, 52, 100) on a gradient. The absolute values keep the parts within 0 to 255.
QColor TZenClubTable::LabelColor(tStoredColor tableColour, tFormBackground mode) {
  const tStoredColor rgb = ColorToRgb(tableColour);
  const int r = rgb & 0xFF, g = (rgb >> 8) & 0xFF, b = (rgb >> 16) & 0xFF;
  if (r * r + g * g + b * b > 65536) return Qt::black;
  if (mode == fbGradient) return QColor(std::abs(255 - r), std::abs(180 - g), std::abs(100 - b));
  return Qt::white;
}

void TZenClubTable::UpdateLabelColors() {
  const QColor colour = LabelColor(Color(), Background());
  for (QLabel* name : Names) {
    // Entry 0 is always null, and the others are until the constructor fills them. A label that
    // already has the colour is left alone, which spares a palette change.
    if (!name || name->palette().color(QPalette::WindowText) == colour) continue;
    QPalette own = name->palette();
    own.setColor(QPalette::WindowText, colour);
    name->setPalette(own);
  }
}

void TZenClubTable::InitLayout() {
  PlaceOptions = {0, mtVertical | mtOpenRow | mtAlignR, 0, mtVertical | mtOpenRow, 0};
  PoolPB->hide();
  Relayout();
}

void TZenClubTable::PositionPlace(int place) {
  const int cw = width(), ch = height(), h = CardHeight, sy = StepY, m = PanelMargin;
  const int hand = HandBox->height();
  // The trick's rectangle as last positioned; words and arrow follow a moved trick only when their
  // own place is measured again.
  const tPlaceRect& trick = PlaceRect(piDeskTop);
  const int trickMiddleX = (trick.Left + trick.Right) / 2, trickMiddleY = (trick.Top + trick.Bottom) / 2;
  // In the two-player game c keeps a strip at the top for the opponent's row. The 20 pixels in d
  // leave room for the name above a hand. With cards of 96 and a step of 20, c is 116, d 136 and
  // side 144.
  const int c = TwoPlayers() ? h + 20 : 0, d = c + 20, side = std::max(m + 28, h + sy + 28);
  tPlaceRect& rect = PlaceRects[static_cast<std::size_t>(place)];
  switch (place) {
    case piEast:
    case piWest: {
      QLabel& name = *Names[static_cast<std::size_t>(place)];
      QLabel& word = *Words[static_cast<std::size_t>(place)];
      if (PlaceFlags(place) & mtGusarik) {
        rect.Right = cw - 2 * m - 16;
        rect = CenterRect(rect, {m + 8, 20, cw - m - 8, rect.Bottom + 20});
        name.show();
        name.move((rect.Left + rect.Right - name.width()) / 2, rect.Top - name.height());
        word.move(trickMiddleX - word.width() / 2, trick.Top + 8);
        // The arrow is shared, so a place moves it only when the tag names that place; otherwise
        // measuring one hand would pull the arrow away from another.
        if (HandBox->Tag == 4) HandBox->move(trickMiddleX - HandBox->width() / 2, trick.Top - hand);
        break;
      }
      rect.Right = std::min(rect.Right, cw / 3 - 8);
      rect.Bottom = std::min(rect.Bottom, ch - c - side);
      rect = place == piEast ? CenterRect(rect, {cw - rect.Right - 8, d, cw - 8, d + rect.Bottom})
                             : CenterRect(rect, {8, d, rect.Right + 8, d + rect.Bottom});
      name.setVisible(!TwoPlayerAllPassPlay());
      if (place == piEast) {
        name.move(rect.Right - name.width(), rect.Top - name.height());
        // Centres the word on the trick's upper right corner: for a right edge at 350 the 81-pixel
        // label starts at 310. West does the same on the left.
        word.move(trick.Right - word.width() / 2, trick.Top);
        if (HandBox->Tag == piEast) HandBox->move(trick.Right + 8, trickMiddleY - hand / 2);
      } else {
        name.move(rect.Left, rect.Top - name.height());
        word.move(trick.Left - word.width() / 2, trick.Top);
        if (HandBox->Tag == piWest) HandBox->move(trick.Left - HandBox->width() - 8, trickMiddleY - hand / 2);
      }
      break;
    }
    case piSouth: {
      QLabel& name = *Names[piSouth];
      rect.Right = cw - 2 * m - 16;
      rect = CenterRect(rect, {m + 8, ch - rect.Bottom - 8, cw - m - 8, ch - 8});
      name.move((rect.Left + rect.Right - name.width()) / 2, rect.Top - name.height());
      Words[piSouth]->move(trickMiddleX - Words[piSouth]->width() / 2, trick.Bottom - hand);
      if (HandBox->Tag == piSouth) HandBox->move(trickMiddleX - HandBox->width() / 2, trick.Bottom + 8);
      break;
    }
    case piDeskTop: {
      rect.Right = std::min(rect.Right, cw / 3);
      // e is the sheet's side margin and f the height of the band it shares with the trick. In a
      // view 600 by 452 with cards of 96 and a step of 20, two players give e = 150 and f = 136;
      // three players give f = 280 and e as the wider side hand plus 10.
      int e = cw / 4, f = ch - h - 2 * hand - std::max(m + 8, h + sy + 8) - 40;
      if (!TwoPlayers()) {
        e = std::max(PlaceRect(piWest).Width(), PlaceRect(piEast).Width()) + 10;
        f = ch - sy - hand - std::max(m + 8, h + sy + 8);
      }
      FitPoolBox(*PoolPB, e, c + sy, cw - 2 * e, f);
      rect.Bottom = std::min(rect.Bottom, f);
      rect = CenterRect(rect, {8, c + sy, cw - 8, c + sy + f});
      break;
    }
    default:
      break;
  }
}

void TZenClubTable::SetLabelText(int place, const std::string& text) {
  QLabel& name = *Names[static_cast<std::size_t>(place)];
  name.setText(QString::fromStdString(text));
  // The size must follow the text before the place is measured, since PositionPlace aligns the
  // label by its width and height.
  name.adjustSize();
  name.show();
}

void TZenClubTable::SetPlayerName(int place, const std::string& text) {
  SetLabelText(place, text);
  MeasurePlace(place);
}

// A zero code hides the word but still measures the place.
void TZenClubTable::ShowBidWord(int place, tBidCode code) {
  QLabel& word = *Words[static_cast<std::size_t>(place)];
  word.setVisible(code != 0);
  word.setText(QString::fromStdString(TermText(tmBidLong, code)));
  MeasurePlace(place);
}

// Joins the player's name and role in one label and hides the bid word. The text is kept in Hints,
// where SetTricks finds it; without a desk or a player the name part is empty.
void TZenClubTable::ShowRoleWord(int place, tBidCode code) {
  Words[static_cast<std::size_t>(place)]->hide();
  const tPlayer* player = Desk() ? Desk()->GetPlace(place).Player() : nullptr;
  std::string text = player ? player->GetIdent() : std::string();
  if (code != 0) text += " (" + TermText(tmBidLong, code) + ")";
  Hints[static_cast<std::size_t>(place)] = text;
  SetLabelText(place, text);
  MeasurePlace(place);
}

// Rebuilds the label from Hints, so ShowRoleWord must have run for the place first. Russian needs
// three noun forms, as in 1 взятка, 3 взятки, 5 взяток, and CountForm is given all three.
void TZenClubTable::SetTricks(int place, int count) {
  SetLabelText(place, Hints[static_cast<std::size_t>(place)] + " " +
                          FormatMessageText(
                              {std::string(CountForm(count, "% взятка", "% взятки", "% взяток")), count}));
  MeasurePlace(place);
}

// The tag is set before the place is measured, because PositionPlace moves the arrow only for a
// matching tag. Place 0 hides the arrow and ends there.
void TZenClubTable::MarkTurn(int place) {
  HandBox->Tag = (PlaceFlags(place) & mtGusarik) ? 4 : place;
  HandBox->setVisible(HandBox->Tag >= 1);
  if (HandBox->isHidden()) return;
  MeasurePlace(place);
  // Keeps the arrow above the cards and labels that share this view.
  HandBox->raise();
  HandBox->update();
}

void TZenClubTable::SetPoolVisible(bool visible) {
  PoolPB->setVisible(visible);
  if (!visible) return;
  Relayout();
  // The arrow would lie over the sheet. Hiding the sheet does not bring it back; the next MarkTurn
  // does.
  HandBox->hide();
  ShowTableSheet(*PoolPB, Desk());
}
