#pragma once
// What the three decks' drawings share: a card laid out in units of its own, marks and texts fitted
// into boxes, the places of the pips, and the turned lower half of double-headed pictures.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>
#include <QString>
#include <functional>
#include <vector>

#include "ui/znDeck.h"  // the path pieces

// One deck: the cell size in pixels, the size in units that a card is drawn in, and its drawings.
// A face is its ground, then its pips, court picture or ace, then its indices.
struct tDeckArt {
  using tFacePart = std::function<void(QPainter&, int suit, int rank)>;  // ranks 0..7: seven .. ace
  QSize Cell;
  QSizeF Units;
  tFacePart Ground, Pips, Court, Ace, Indices;
  std::function<void(QPainter&, int back)> Back;  // backs 0..3, one per row
};

tDeckArt AntiqueDeck();
tDeckArt RussianDeck();
tDeckArt SportDeck();

// The whole picture: 9 columns (ranks, then the backs) by 4 rows (suits).
QImage DrawDeck(const tDeckArt& deck);

// "7" .. "10", "J", "Q", "K", "A".
QString LatinRank(int rank);

// The suit's mark fitted into the box, turned upside down when asked.
QPainterPath MarkPath(const QRectF& box, int suit, bool upsideDown = false);
void FillMark(QPainter& painter, const QRectF& box, int suit, const QColor& colour, bool upsideDown = false);

// The text's outline fitted into the box: as high as the box, narrowed when it would be too wide.
QPainterPath TextPath(const QString& text, const QRectF& box, const QFont& font);
void FillText(QPainter& painter, const QString& text, const QRectF& box, const QFont& font,
              const QColor& colour);
QFont Font(const char* family, bool bold, bool italic = false);

// Draws, then draws again turned half a turn about the centre.
void BothWays(QPainter& painter, QPointF centre, const std::function<void()>& draw);
// The picture of the upper half (0, 0, width, height / 2), drawn in both halves of the box.
void DoubleHeaded(QPainter& painter, const QRectF& box, const std::function<void()>& drawHalf);

// The pips of the seven to the ten within area (the centres of the outer pips lie on its edges);
// those below the middle are drawn upside down.
struct tPip {
  QPointF Centre;
  bool UpsideDown;
};
std::vector<tPip> PipPlaces(int rank, const QRectF& area);

// The robe of a double-headed court figure, from its shoulders down past the lower edge of the half
// picture (width × height) that it fills.
QPainterPath Robe(double width, double height, double shoulder);

// Parallel lines across the path, as an engraving shades it.
void Hatch(QPainter& painter, const QPainterPath& path, const QColor& colour, double spacing, double angle,
           double width);
// A seeded random number in [0, 1), the same on every run.
double Noise(unsigned seed, unsigned index);
