/*
 * Works out which cards of an open misère are to be crossed out and paints the declarer's hand as
 * a grid of suits by ranks. MisePaint reads the desk once, writes the cell texts and the parallel
 * Crossed flags, and asks for a repaint. GridDrawCell later paints from those two alone, so a
 * change on the desk shows after the next MisePaint and not before. Text and flag of a cell must
 * be written together, or a cross would land on the wrong card.
 */
#include "ui/znMisere.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>

#include "engine/mSystem.h"

namespace {

constexpr tStoredColor LightYellow = 8454143;
constexpr int RowHeight = 26;

// The cards of a completed or current trick from its leader on.
std::array<iCard, 3> TrickCards(tPackedTrick trick) {
  // The cards sit at bit offsets 8, 16 and 24; the lowest eight bits are left out.
  return {iCard(trick >> 8), iCard(trick >> 16), iCard(trick >> 24)};
}

}  // namespace

// Begins with the cards on the desk top and in the tricks, then adds the whole mask of a suit once
// the declarer has played off it. The result may therefore hold cards the declarer never had;
// MisePaint tests it against the cards it shows.
tCardSet MisereCrossedCards(const tCardDesk& desk) {
  const tCardSet declarer = desk.Declarer().CardSet;
  tCardSet crossed =
      (desk.GetPlace(piDeskTop).CardSet | desk.GetPlace(piTricks).CardSet) & ~desk.DiscardedCards();
  for (int i = 0; i < desk.TrickNumber(); ++i) {
    const std::array<iCard, 3> cards = TrickCards(desk.GetTrick(i));
    // Without a leading card there is no led suit to compare the others with.
    if (cards[0] == NoCard) continue;
    const int led = CardSuit(cards[0]);
    // The declarer's card is found by looking it up in the declarer's CardSet, which works only
    // while that set still includes cards already played.
    bool played = false, followed = false;
    for (iCard card : cards)
      if (card != NoCard && (declarer & CardBit(card))) {
        played = true;
        followed = followed || CardSuit(card) == led;
      }
    // Both flags are needed: while the declarer has yet to play to a trick, followed is false too,
    // but that says nothing about the suit. If a heart is led and the declarer puts a spade,
    // played is true and followed false, so the hearts are crossed.
    if (played && !followed) crossed |= SuitMask[led];
  }
  return crossed;
}

TZentavelMisere::TZentavelMisere(QWidget* parent) : tZenForm(parent) {
  setObjectName("ZentavelMisere");
  SetWindowKind(*this, bkTool, wxStayOnTop | wxNoCloseBox);
  setContentsMargins(3, 3, 3, 3);
  Grid = new TTitleGrid(this);
  Grid->setObjectName("Grid");
  Grid->SetFixedCols(0);
  Grid->SetFixedRows(0);
  Grid->SetColCount(9);
  Grid->SetRowCount(4);
  QFont font("MS Sans Serif");
  font.setPixelSize(21);
  font.setBold(true);
  Grid->setFont(font);
  // 24 pixels a column, or what "10" needs in the face that stands in for the font.
  const int colWidth = std::max(24, QFontMetrics(font).horizontalAdvance("10") + 6);
  Grid->SetDefaultColWidth(colWidth);
  Grid->SetDefaultRowHeight(RowHeight);
  Grid->setFrameShape(QFrame::NoFrame);
  Grid->setShowGrid(false);
  Grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Grid->setFocusPolicy(Qt::NoFocus);
  Grid->setAttribute(Qt::WA_TransparentForMouseEvents);
  Grid->setGeometry(3, 3, 9 * colWidth, 4 * RowHeight);
  Grid->DefaultDrawing = false;
  Grid->OnDrawCell = [this](QPainter& painter, int col, int row, const QRect& rect, bool) {
    GridDrawCell(painter, col, row, rect);
  };
  resize(Grid->width() + 6, Grid->height() + 6);
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->geometry().center() - rect().center());
}

void TZentavelMisere::showEvent(QShowEvent* event) {
  tZenForm::showEvent(event);
  resize(Grid->width() + 6, Grid->height() + 6);
}

void TZentavelMisere::MisePaint(tCardDesk& desk) {
  show();
  if (!isVisible()) return;
  const tPlayer& declarer = desk.Declarer();
  setWindowTitle(QString::fromStdString(declarer.GetIdent() + ": " + TermText(tmContractLong, bcMisere)));
  const tCardSet crossed = MisereCrossedCards(desk);
  // The widow is the declarer's only when taken: a misère without it leaves the widow closed.
  const tCardSet widow = desk.Contract() == bcMisere ? desk.Recorder->WidowSet() : 0;
  // Discarded cards keep their place in the rows and stay uncrossed unless the declarer failed to
  // follow their suit.
  const tCardSet cards = desk.DiscardedCards() | declarer.CardSet | widow;
  for (int suit = 0; suit < 4; ++suit) {
    const tCardSet inSuit = cards & SuitMask[suit];
    const int count = CardCount(inSuit);
    // Ranks are packed to the left: with three cards in the suit, columns 1 to 3 take the highest,
    // second and third. Columns 4 to 8 are written too, as empty and uncrossed, which wipes what
    // an earlier deal left there.
    for (int col = 1; col <= 8; ++col) {
      const iCard card = col <= count ? NthHighestCard(inSuit, col - 1) : NoCard;
      Grid->SetCell(col, suit, card == NoCard ? std::string() : TermText(tmRank, CardRank(card)));
      Crossed[suit][col] = card != NoCard && (crossed & CardBit(card));
    }
  }
  Grid->viewport()->update();
}

void TZentavelMisere::GridDrawCell(QPainter& painter, int col, int row, const QRect& rect) {
  painter.fillRect(rect, StoredColor(LightYellow));
  if (col == 0) {
    DrawSuitCentered(painter, rect, row);
    return;
  }
  const QString text = QString::fromStdString(Grid->Cell(col, row));
  // These are one past the last pixel, unlike QRect::right() and QRect::bottom().
  const int right = rect.left() + rect.width(), bottom = rect.top() + rect.height();
  painter.setFont(Grid->font());
  painter.setPen(Qt::black);
  painter.setClipRect(rect);
  const QFontMetrics metrics(Grid->font());
  painter.drawText((rect.left() + right - metrics.horizontalAdvance(text)) / 2,
                   rect.top() - 1 + metrics.ascent(), text);
  if (Crossed[row][col]) {
    painter.setPen(QPen(StoredColor(clRed), 2));
    painter.drawLine(rect.left() + 4, bottom - 4, right - 4, rect.top() + 4);
  }
}

// The key is consumed here and not handed on; the press just activates the main form, so that the
// following keys go there.
void TZentavelMisere::keyPressEvent(QKeyEvent* event) {
  if (QWidget* main = MainForm()) main->activateWindow();
  event->accept();
}

void TZentavelMisere::closeEvent(QCloseEvent* event) {
  // The desk alone shows and hides the window with the play of the misère; a window manager's close
  // would take the declarer's cards from the person until the next change of the deal.
  event->ignore();
}
