#pragma once
// Every card of a desk face up and the four backs of the pack, in a grid at one of the pack's
// offered sizes: the rows are the suits, the columns the ranks and then the backs.
#include <QPainter>
#include <QWidget>

#include "ui/znCards.h"

class tDeckSheet : public QWidget {
 public:
  static constexpr int Gap = 6;

  explicit tDeckSheet(int sizeIndex) : Desk(nullptr, &TZenCard::Create) {
    Desk.GetPlace(piNorth).SetFaceDown(false);
    for (auto& card : Desk.Cards) {
      auto& zen = static_cast<TZenCard&>(*card);
      zen.SetParentWidget(this);
      zen.SetSize(sizeIndex);
      CardSize = QSize(zen.Width, zen.Height);
      zen.SetPosition(Cell(zen.Rank(), zen.Suit()).left(), Cell(zen.Rank(), zen.Suit()).top());
    }
    setFixedSize(Gap + 9 * (CardSize.width() + Gap), Gap + 4 * (CardSize.height() + Gap));
  }

  QRect Cell(int column, int row) const {
    return QRect(Gap + column * (CardSize.width() + Gap), Gap + row * (CardSize.height() + Gap),
                 CardSize.width(), CardSize.height());
  }

  tCardDesk Desk;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 110, 60));
    for (int back = 0; back < 4; ++back) DrawPackCell(painter, back, 8, Cell(8, back), true);
  }

 private:
  QSize CardSize;
};
