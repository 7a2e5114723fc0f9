/*
 * Draws playing cards entirely from vector shapes: DrawBuiltInFace paints a face and
 * DrawBuiltInBack a back, both into a pixel rectangle. Each fills the rectangle with paper, then
 * holds a tCardUnits object so that the helpers can work in card units whatever the size on
 * screen. A face goes by its rank: 0 to 3 are the pip cards seven to ten, 4 to 6 the jack, queen
 * and king, 7 the ace; the corner indices come last. Later shapes cover earlier ones, so the order
 * of the drawing calls is part of the picture. Many helpers leave their pen and brush set on the
 * painter, so code that follows them has to choose its own.
 */
#include "ui/znDeck.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

namespace {

// Everything is laid out on a card of 71 × 96 units and scaled to the card's size.
constexpr double UnitWidth = 71, UnitHeight = 96;

// Ink serves both as the outline colour of the figures and, through SuitColor, as the colour of
// spades and clubs.
const QColor Ink(25, 25, 25);
const QColor CardRed(200, 24, 32);
const QColor CourtRed(196, 38, 44);
const QColor CourtBlue(34, 64, 146);
const QColor CourtYellow(236, 186, 48);
const QColor Flesh(248, 216, 178);
const QColor Paper(255, 255, 255);

// Scales the painter so that the card rectangle is 71 × 96 units.
class tCardUnits {
 public:
  // A card of 142 × 192 pixels gets a scale of 2 both ways, so a pen 0.45 wide comes out 0.9
  // pixels thick. Width and height scale separately: a rectangle of other proportions stretches
  // the drawing instead of leaving margins.
  tCardUnits(QPainter& painter, const QRect& rect) : Painter(painter) {
    Painter.save();
    Painter.setRenderHint(QPainter::Antialiasing);
    Painter.translate(rect.topLeft());
    Painter.scale(rect.width() / UnitWidth, rect.height() / UnitHeight);
  }
  // Pairs with the save in the constructor. Any save made while the object lives must be restored
  // before it goes, or this restore would undo the wrong state.
  ~tCardUnits() { Painter.restore(); }
  // A copy would restore the painter a second time for a single save.
  tCardUnits(const tCardUnits&) = delete;
  tCardUnits& operator=(const tCardUnits&) = delete;

 private:
  QPainter& Painter;
};

// Fills the text's outline into the box: as high as the box, narrowed when it would be too wide.
void FillTextInBox(QPainter& painter, const QString& text, const QRectF& box, const QColor& colour) {
  QFont font("Liberation Serif");
  font.setBold(true);
  // The size only sets the precision of the outline, since the path is scaled to the box
  // afterwards.
  font.setPixelSize(100);
  QPainterPath path;
  path.addText(0, 0, font, text);
  const QRectF bounds = path.boundingRect();
  // Empty or blank text has no outline, and its zero height would be a divisor below.
  if (bounds.isEmpty()) return;
  const double sy = box.height() / bounds.height();
  // With a box 12.6 × 12.8, an outline 50 wide and 70 high gives sy = 0.183 and a width of 9.1,
  // which fits, so sx = sy. An outline 100 wide would need 18.3, so sx drops to 0.126 while the
  // height stays.
  const double sx = std::min(sy, box.width() / bounds.width());
  painter.save();
  // The bounds of a text path seldom start at the origin, so the offset takes off their scaled
  // position: the outline's centre lands on the box's centre and its top on the box's top.
  painter.translate(box.center().x() - bounds.center().x() * sx, box.top() - bounds.top() * sy);
  painter.scale(sx, sy);
  painter.fillPath(path, colour);
  painter.restore();
}

// Runs draw with the picture turned half round about centre, so that a point p lands on 2 · centre
// - p. About the card's middle (35.5, 48), the corner (1.2, 3.2) goes to (69.8, 92.8).
void Turned(QPainter& painter, QPointF centre, const std::function<void()>& draw) {
  painter.save();
  painter.translate(centre);
  painter.rotate(180);
  painter.translate(-centre);
  draw();
  painter.restore();
}

// Corner indices: the rank above a small mark, at the top left and, turned, at the bottom right.
void DrawIndices(QPainter& painter, int suit, const QString& rankText) {
  const QColor colour = SuitColor(suit);
  // The index ends at x = 13.8, which leaves it clear of the left pip column, whose marks begin at
  // 23 - 5.75 = 17.25.
  auto index = [&] {
    FillTextInBox(painter, rankText, QRectF(1.2, 3.2, 12.6, 12.8), colour);
    DrawSuitMark(painter, QRectF(2.8, 18.6, 9.4, 10), suit);
  };
  index();
  Turned(painter, QPointF(UnitWidth / 2, UnitHeight / 2), index);
}

// Pip places as on real cards: two side columns with the middle column between them.
void DrawPips(QPainter& painter, int suit, int rank) {
  constexpr double left = 23, middle = 35.5, right = 48;
  constexpr double top = 17.5, bottom = 78.5, centre = 48;
  constexpr double third = (bottom - top) / 3;  // the four rows of the nine and the ten
  struct tPip {
    double X, Y;
  };
  std::vector<tPip> pips;
  // Three rows stand at 17.5, 48 and 78.5. Any other count gives four rows a third apart: 17.5,
  // 37.8, 58.2 and 78.5.
  auto column = [&](double x, int rows) {
    if (rows == 3)
      for (double y : {top, centre, bottom}) pips.push_back({x, y});
    else
      for (int i = 0; i < 4; ++i) pips.push_back({x, top + i * third});
  };
  // The side columns give six or eight pips and the middle column the rest: 3 + 3 + 1 for the
  // seven, 4 + 4 + 2 for the ten. The single middle pip of the seven sits at 32.75, halfway
  // between the upper two rows.
  switch (rank) {
    case 0:  // seven
      column(left, 3), column(right, 3);
      pips.push_back({middle, (top + centre) / 2});
      break;
    case 1:  // eight
      column(left, 3), column(right, 3);
      pips.push_back({middle, (top + centre) / 2});
      pips.push_back({middle, (centre + bottom) / 2});
      break;
    case 2:  // nine
      column(left, 4), column(right, 4);
      pips.push_back({middle, centre});
      break;
    case 3:  // ten
      column(left, 4), column(right, 4);
      pips.push_back({middle, top + third / 2});
      pips.push_back({middle, bottom - third / 2});
      break;
  }
  constexpr double w = 11.5, h = 12.5;
  // Pips below the middle stand on their heads. The margin of 0.5 keeps a pip at exactly 48
  // upright; in the nine, the rows at 58.2 and 78.5 are turned.
  for (const tPip& pip : pips)
    DrawSuitMark(painter, QRectF(pip.X - w / 2, pip.Y - h / 2, w, h), suit, pip.Y > centre + 0.5);
}

// The large mark is 34 × 36 and centred on the card, well inside the ring of the ace of spades,
// whose radii are 24 and 26.
void DrawAce(QPainter& painter, int suit) {
  const QRectF big(35.5 - 17, 48 - 18, 34, 36);
  // The ace of spades carries the deck's ornament, as on real cards.
  if (suit == 0) {
    painter.setPen(QPen(Ink, 0.7));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QPointF(35.5, 48), 24, 26);
    painter.setPen(QPen(Ink, 0.35));
    painter.drawEllipse(QPointF(35.5, 48), 22.3, 24.3);
    for (int i = 0; i < 16; ++i) {
      const double a = i * std::numbers::pi / 8;
      // Radii 23.15 and 25.15 lie midway between the two ellipses, so the sixteen dots, 22.5
      // degrees apart, run along the middle of the ring.
      const QPointF at(35.5 + 23.15 * std::cos(a), 48 + 25.15 * std::sin(a));
      painter.setBrush(i % 2 ? CourtRed : Ink);
      painter.setPen(Qt::NoPen);
      painter.drawEllipse(at, 0.9, 0.9);
    }
  }
  DrawSuitMark(painter, big, suit);
  // A fine line inside the mark, as the engraving of an ace.
  painter.save();
  painter.translate(big.center());
  painter.scale(big.width() * 0.78, big.height() * 0.78);
  painter.translate(0, 0.02);
  // The pen is scaled along with the path: 0.025 becomes about 0.66 card units across (34 · 0.78 ·
  // 0.025) and 0.70 down. A width meant for card units would flood the mark here.
  painter.setPen(QPen(Paper, 0.025));
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(SuitPath(suit));
  painter.restore();
}

// Court figures

struct tCourtColours {
  // Robe colours the body, Trim the central band, Accent the lozenges on it; cape, hem, cap,
  // feather and crown jewels also draw on Trim and Accent.
  QColor Robe, Trim, Accent, Hair;
};

// The suit indexes the table and must be 0 to 3. The queen of hearts (suit 3, rank 5) gets a red
// robe, yellow trim, blue accent and fair hair; the king's hair is grey, the jack's brown.
tCourtColours CourtColours(int suit, int rank) {
  static const std::array<std::array<QColor, 3>, 4> bySuit = {{
      {CourtBlue, CourtYellow, CourtRed},
      {CourtRed, CourtBlue, CourtYellow},
      {CourtYellow, CourtRed, CourtBlue},
      {CourtRed, CourtYellow, CourtBlue},
  }};
  const auto& c = bySuit[static_cast<std::size_t>(suit)];
  const QColor hair = rank == 5   ? QColor(232, 178, 52)
                      : rank == 6 ? QColor(150, 150, 156)
                                  : QColor(122, 74, 36);
  return {c[0], c[1], c[2], hair};
}

// Round caps and joins keep sharp corners, such as crown points and the blade's tip, from growing
// long spikes.
QPen Outline(double width = 0.45) {
  return QPen(Ink, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Leaves its pen and brush on the painter. Callers that draw directly afterwards either set their
// own or build on the fill left here, as the moustache does.
void Shape(QPainter& painter, const QPainterPath& path, const QColor& fill, double line = 0.45) {
  painter.setPen(Outline(line));
  painter.setBrush(fill);
  painter.drawPath(path);
}

// The upper half of the frame, 43 units wide and 42 high, the figure's waist on its lower edge.
constexpr double FrameW = 43, HalfH = 42, Mid = FrameW / 2;

// In the coordinates of the half frame the head spans y from 7.1 to 21.9, so its chin overlaps the
// neck, which DrawBody starts at 20.5.
constexpr double HeadY = 14.5, HeadRx = 6.2, HeadRy = 7.4;

// Works from back to front: hair, head, features, then beard or mouth. The crown or cap comes
// later and covers the top of the hair.
void DrawFace(QPainter& painter, const tCourtColours& c, int rank) {
  // Hair behind the head; the queen's falls to her shoulders.
  if (rank == 5) {
    QPainterPath hair;
    // The ends at y = 25 reach just below the shoulder line at 24, so the hair lies over the cape
    // that DrawBody has already painted.
    hair.moveTo(Mid - 9, 25);
    hair.quadTo(Mid - 10.5, 10, Mid - 5.5, 6.5);
    hair.quadTo(Mid, 4, Mid + 5.5, 6.5);
    hair.quadTo(Mid + 10.5, 10, Mid + 9, 25);
    hair.quadTo(Mid, 20, Mid - 9, 25);
    Shape(painter, hair, c.Hair);
  } else {
    // Wider than the head by 1.6 on each side and raised by 1.6, so a rim of hair shows at the top
    // and sides but not under the chin.
    Shape(painter, Ellipse(QPointF(Mid, HeadY - 1.6), HeadRx + 1.6, HeadRy), c.Hair);
  }
  Shape(painter, Ellipse(QPointF(Mid, HeadY), HeadRx, HeadRy), Flesh);
  painter.setPen(Qt::NoPen);
  painter.setBrush(Ink);
  painter.drawEllipse(QPointF(Mid - 2.4, HeadY - 0.6), 0.75, 0.6);
  painter.drawEllipse(QPointF(Mid + 2.4, HeadY - 0.6), 0.75, 0.6);
  painter.setPen(QPen(Ink, 0.45, Qt::SolidLine, Qt::RoundCap));
  // Without this the open path of the nose would be filled as a triangle with the ink of the eyes.
  painter.setBrush(Qt::NoBrush);
  painter.drawLine(QPointF(Mid - 3.7, HeadY - 2.3), QPointF(Mid - 1.3, HeadY - 2.6));  // brows
  painter.drawLine(QPointF(Mid + 1.3, HeadY - 2.6), QPointF(Mid + 3.7, HeadY - 2.3));
  QPainterPath nose;
  nose.moveTo(Mid, HeadY - 0.4);
  nose.lineTo(Mid - 0.8, HeadY + 2.6);
  nose.lineTo(Mid + 0.6, HeadY + 2.8);
  painter.drawPath(nose);
  if (rank == 6) {
    // The king's beard and moustache.
    QPainterPath beard;
    // The outer edge runs from cheek to cheek by way of y = 26, the inner edge back through y =
    // 20.7, so the face stays free above the beard. The king gets no mouth line; the beard and
    // moustache take its place.
    beard.moveTo(Mid - 6, HeadY + 1.5);
    beard.quadTo(Mid - 5.5, HeadY + 10.5, Mid, HeadY + 11.5);
    beard.quadTo(Mid + 5.5, HeadY + 10.5, Mid + 6, HeadY + 1.5);
    beard.quadTo(Mid + 3, HeadY + 6.8, Mid, HeadY + 6.2);
    beard.quadTo(Mid - 3, HeadY + 6.8, Mid - 6, HeadY + 1.5);
    Shape(painter, beard, c.Hair, 0.4);
    QPainterPath moustache;
    moustache.moveTo(Mid - 3.8, HeadY + 4.6);
    moustache.quadTo(Mid, HeadY + 2.6, Mid + 3.8, HeadY + 4.6);
    // Only the pen changes: the brush is still the hair colour from the beard, so drawPath also
    // fills the sliver between the moustache's arc and its chord.
    painter.setPen(QPen(Ink, 0.7, Qt::SolidLine, Qt::RoundCap));
    painter.drawPath(moustache);
  } else {
    painter.setPen(QPen(rank == 5 ? CourtRed : Ink, 0.8, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(Mid - 1.5, HeadY + 4.3), QPointF(Mid + 1.5, HeadY + 4.3));
  }
}

void DrawHeadwear(QPainter& painter, const tCourtColours& c, int rank) {
  if (rank == 4) {
    // The jack's cap with a feather.
    QPainterPath feather;
    // Drawn before the cap, which then hides the feather's root.
    feather.moveTo(Mid + 4, 7);
    feather.cubicTo(Mid + 9, 4.5, Mid + 12, 7.5, Mid + 13, 13.5);
    feather.cubicTo(Mid + 10.5, 10, Mid + 8, 9.5, Mid + 4, 9.2);
    feather.closeSubpath();
    Shape(painter, feather, c.Trim, 0.4);
    QPainterPath cap;
    cap.moveTo(Mid - 8.8, 9.5);
    cap.quadTo(Mid - 7.5, 1.2, Mid + 1, 1.6);
    cap.quadTo(Mid + 9.5, 2.2, Mid + 8.8, 9.5);
    cap.quadTo(Mid, 7.2, Mid - 8.8, 9.5);
    Shape(painter, cap, c.Accent);
    Shape(painter, Polygon({{Mid - 8.8, 9.5}, {Mid + 8.8, 9.5}, {Mid + 8.2, 11.3}, {Mid - 8.2, 11.3}}),
          c.Trim, 0.4);
    return;
  }
  // Crowns: the king's tall with three points, the queen's low with five.
  const int points = rank == 6 ? 3 : 5;
  // A smaller top means a taller crown, as y grows downwards: 8.4 units for the king, 6.2 for the
  // queen.
  const double top = rank == 6 ? 0.4 : 2.6, base = 8.8, band = 6.6, halfWidth = rank == 6 ? 6.6 : 6.2;
  QPainterPath crown;
  crown.moveTo(Mid - halfWidth, base);
  crown.lineTo(Mid - halfWidth, band - 1);
  // Each pass draws one point and the notch to its right. For the king a point is 13.2 / 3 = 4.4
  // wide: the first tip is at Mid - 4.4, the notch after it at Mid - 2.2 and y = 4.4. The last
  // notch is replaced by the height of the left edge, 5.6, to keep the crown symmetrical.
  for (int i = 0; i < points; ++i) {
    const double x0 = Mid - halfWidth + 2 * halfWidth * i / points;
    const double x1 = Mid - halfWidth + 2 * halfWidth * (i + 1) / points;
    crown.lineTo((x0 + x1) / 2, top);
    crown.lineTo(x1, i + 1 < points ? band - 2.2 : band - 1);
  }
  crown.lineTo(Mid + halfWidth, base);
  crown.closeSubpath();
  Shape(painter, crown, CourtYellow);
  painter.setPen(QPen(Ink, 0.4));
  painter.drawLine(QPointF(Mid - halfWidth, band), QPointF(Mid + halfWidth, band));
  painter.setPen(Qt::NoPen);
  for (int i = 0; i < points; ++i) {
    // The same centres as the tips in the loop above (Mid - 4.4 for the king's first), so each
    // jewel on the band sits under its point and its ball on the tip.
    const double x = Mid - halfWidth + 2 * halfWidth * (i + 0.5) / points;
    painter.setBrush(i % 2 ? c.Accent : CourtRed);
    painter.drawEllipse(QPointF(x, (band + base) / 2), 0.8, 0.8);
    painter.setBrush(CourtYellow.darker(115));
    painter.drawEllipse(QPointF(x, top + 0.5), 0.7, 0.7);
  }
}

// Paints from the robe outwards, each garment over the last, and ends with the neck, whose top
// DrawFace then covers with the head.
void DrawBody(QPainter& painter, const tCourtColours& c, int rank) {
  constexpr double shoulder = 24;
  QPainterPath robe;
  // The robe ends one unit below the waist, where the clip set by DrawCourt cuts it off, so no
  // outline runs along the join of the two halves. The band below ends at the same height for the
  // same reason.
  robe.moveTo(2.5, HalfH + 1);
  robe.lineTo(5, 30);
  robe.quadTo(7, shoulder + 1.2, 14, shoulder);
  robe.lineTo(FrameW - 14, shoulder);
  robe.quadTo(FrameW - 7, shoulder + 1.2, FrameW - 5, 30);
  robe.lineTo(FrameW - 2.5, HalfH + 1);
  robe.closeSubpath();
  Shape(painter, robe, c.Robe);
  // Folds of the robe.
  painter.setPen(QPen(c.Robe.darker(150), 0.5));
  for (double x : {9.0, 13.0, FrameW - 13.0, FrameW - 9.0})
    painter.drawLine(QPointF(x + (x < Mid ? -0.5 : 0.5), 30), QPointF(x + (x < Mid ? -2.0 : 2.0), HalfH));
  // A patterned band down the middle.
  const QRectF band(Mid - 4.2, shoulder + 2, 8.4, HalfH - shoulder - 1);
  Shape(painter, Polygon({band.topLeft(), band.topRight(), band.bottomRight(), band.bottomLeft()}), c.Trim);
  painter.setPen(Outline(0.3));
  painter.setBrush(c.Accent);
  // Gives lozenges at y = 30, 34.6 and 39.2. The cape drawn next reaches down to 33.75 in the
  // middle, so it covers the first and the tip of the second.
  for (double y = shoulder + 6; y < HalfH + 1; y += 4.6)
    painter.drawPath(Polygon({{Mid, y - 2}, {Mid + 2.4, y}, {Mid, y + 2}, {Mid - 2.4, y}}));
  // A cape over the shoulders: ermine for the king, lace for the queen, the accent for the jack.
  QPainterPath cape;
  // The lower edge sags to 33.75 at the middle and the neckline to 26.75; a curve passes only
  // halfway to its control point.
  cape.moveTo(6.2, 29);
  cape.quadTo(Mid, 38.5, FrameW - 6.2, 29);
  cape.quadTo(FrameW - 8, shoulder + 0.6, FrameW - 14, shoulder);
  cape.quadTo(Mid, 29.5, 14, shoulder);
  cape.quadTo(8, shoulder + 0.6, 6.2, 29);
  const QColor capeColour = rank == 6 ? Paper : rank == 5 ? c.Trim : c.Accent;
  Shape(painter, cape, capeColour, 0.45);
  painter.setPen(QPen(rank == 6 ? c.Accent : Paper, 0.6));
  painter.setBrush(Qt::NoBrush);
  QPainterPath hem;
  // Follows the cape's lower edge about half a unit inside it, reaching 33.2 at the middle.
  hem.moveTo(7.4, 29.4);
  hem.quadTo(Mid, 37, FrameW - 7.4, 29.4);
  painter.drawPath(hem);
  if (rank == 6) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(Ink);
    for (double x : {10.0, 14.5, 28.5, 33.0}) {
      // t runs from -1 to 1 across the cape, and 1 - t² gives the spots the same sag as its edge.
      // At x = 10, t is -0.75 and the spot lies at y = 29.6; at 14.5 it lies at 31.1, each about
      // 1.5 above the edge.
      const double t = (x - Mid) / (FrameW / 2 - 6.2);
      painter.drawEllipse(QPointF(x, 30.2 + 4.2 * (1 - t * t) - 2.4), 0.6, 0.9);
    }
  }
  // The neck between body and head.
  Shape(painter,
        Polygon(
            {{Mid - 2.4, 20.5}, {Mid + 2.4, 20.5}, {Mid + 2.8, shoulder + 0.8}, {Mid - 2.8, shoulder + 0.8}}),
        Flesh, 0.4);
}

// The hand is drawn last in each case, over the hilt, stem or shaft, so that the figure seems to
// hold it.
void DrawAttribute(QPainter& painter, int rank) {
  switch (rank) {
    case 6: {  // a sword, raised beside the king's head
      QPainterPath blade = Polygon({{FrameW - 9.2, 28},
                                    {FrameW - 7.8, 28},
                                    {FrameW - 6.6, 2.5},
                                    {FrameW - 7.6, 0.5},
                                    {FrameW - 8.3, 2.5}});
      Shape(painter, blade, QColor(226, 230, 236), 0.35);
      Shape(painter,
            Polygon({{FrameW - 12.5, 28}, {FrameW - 4.5, 28}, {FrameW - 4.5, 29.4}, {FrameW - 12.5, 29.4}}),
            CourtYellow, 0.35);
      Shape(painter, Ellipse(QPointF(FrameW - 8.5, 31.8), 2.3, 2.3), Flesh, 0.35);
      break;
    }
    case 5: {  // a rose in the queen's hand
      painter.setPen(QPen(QColor(40, 120, 50), 0.9));
      painter.drawLine(QPointF(9.5, 33), QPointF(8, 22));
      Shape(painter, Polygon({{8.6, 27}, {5.5, 25.5}, {8.3, 25.2}}), QColor(60, 150, 70), 0.3);
      Shape(painter, Ellipse(QPointF(8, 20.5), 3, 2.8), CourtRed, 0.4);
      painter.setPen(QPen(Paper, 0.35));
      painter.setBrush(Qt::NoBrush);
      painter.drawEllipse(QPointF(8, 20.5), 1.4, 1.2);
      Shape(painter, Ellipse(QPointF(9.8, 32.5), 2.2, 2.2), Flesh, 0.35);
      break;
    }
    case 4: {  // a halberd
      painter.setPen(Outline(0.35));
      painter.setBrush(QColor(150, 96, 46));
      // The shaft would reach y = 45; the clip ends it at the waist, so it seems to run on behind
      // the join.
      painter.drawRect(QRectF(6.2, 3, 1.5, HalfH));
      QPainterPath axe;
      axe.moveTo(7.7, 5);
      axe.quadTo(13.5, 6, 13, 12);
      axe.quadTo(10, 10, 7.7, 11);
      axe.closeSubpath();
      Shape(painter, axe, QColor(226, 230, 236), 0.35);
      Shape(painter, Polygon({{6.95, 0.2}, {8.0, 3.2}, {5.9, 3.2}}), QColor(226, 230, 236), 0.3);
      Shape(painter, Ellipse(QPointF(7, 31), 2.2, 2.2), Flesh, 0.35);
      break;
    }
  }
}

// The order matters: the face covers the top of the neck, the headwear the top of the hair, and
// the attribute lies over the robe.
void DrawCourtHalf(QPainter& painter, int suit, int rank) {
  const tCourtColours colours = CourtColours(suit, rank);
  DrawBody(painter, colours, rank);
  DrawFace(painter, colours, rank);
  DrawHeadwear(painter, colours, rank);
  DrawAttribute(painter, rank);
  // The suit's mark in the free upper corner of the picture.
  const bool markLeft = rank == 6;
  // The king's sword stands on the right, so his mark goes left; the queen and jack hold theirs on
  // the left, so the mark goes to x = 33.8.
  DrawSuitMark(painter, QRectF(markLeft ? 2.2 : FrameW - 9.2, 2.2, 7, 7.5), suit);
}

void DrawCourt(QPainter& painter, int suit, int rank) {
  const QRectF frame(14, 6.5, FrameW, 2 * HalfH);
  painter.save();
  painter.translate(frame.topLeft());
  for (int half = 0; half < 2; ++half) {
    painter.save();
    // Turns the half about the middle of the frame, so that (x, y) becomes (43 - x, 84 - y): a
    // king's mark starting at (2.2, 2.2) appears at the bottom right.
    if (half == 1) {
      painter.translate(FrameW / 2, HalfH);
      painter.rotate(180);
      painter.translate(-FrameW / 2, -HalfH);
    }
    // Set after the turn, so the same rectangle means the lower half in the second pass. It also
    // cuts off the parts that run below the waist, which would otherwise spill into the other
    // figure.
    painter.setClipRect(QRectF(0, 0, FrameW, HalfH));
    painter.fillRect(QRectF(0, 0, FrameW, HalfH), Paper);
    DrawCourtHalf(painter, suit, rank);
    painter.restore();
  }
  // The dividing line and the frame wait until both halves are done and their clips are gone;
  // either half would paint over part of them.
  painter.setPen(QPen(Ink, 0.4));
  painter.setBrush(Qt::NoBrush);
  painter.drawLine(QPointF(0, HalfH), QPointF(FrameW, HalfH));
  painter.setPen(QPen(SuitColor(suit), 0.6));
  painter.drawRect(QRectF(0, 0, FrameW, 2 * HalfH));
  painter.restore();
}

// Backs

void DrawLattice(QPainter& painter, const QRectF& area, double step, const QColor& colour, double width) {
  // The lines start and end well outside the area and rely on the clip to trim them. The step must
  // be above zero or the loop would not end; it is measured along the edge, so a step of 4 puts
  // parallel lines about 2.8 apart.
  painter.save();
  painter.setClipRect(area);
  painter.setPen(QPen(colour, width));
  const double span = area.width() + area.height();
  for (double d = -span; d < span; d += step) {
    painter.drawLine(QPointF(area.left() + d, area.top()),
                     QPointF(area.left() + d + area.height(), area.bottom()));
    painter.drawLine(QPointF(area.right() - d, area.top()),
                     QPointF(area.right() - d - area.height(), area.bottom()));
  }
  painter.restore();
}

// Each petal reaches from 0.1 to 1.0 of the radius, and the heart, at 0.25, is drawn last to hide
// their inner ends. The petals are drawn upright and turned in steps of 45 degrees.
void DrawRosette(QPainter& painter, QPointF centre, double radius, const QColor& petal, const QColor& heart) {
  painter.setPen(QPen(heart, 0.5));
  for (int i = 0; i < 8; ++i) {
    painter.save();
    painter.translate(centre);
    painter.rotate(i * 45);
    painter.setBrush(petal);
    painter.drawEllipse(QPointF(0, -radius * 0.55), radius * 0.22, radius * 0.45);
    painter.restore();
  }
  painter.setBrush(heart);
  painter.drawEllipse(centre, radius * 0.25, radius * 0.25);
}

// Lays down the ground, one clipped pattern chosen by back, then the frame and medallion common to
// all backs. The 4 units around the field stay paper.
void DrawBackPattern(QPainter& painter, int back) {
  const QRectF field(4, 4, UnitWidth - 8, UnitHeight - 8);
  const QPointF centre(UnitWidth / 2, UnitHeight / 2);
  struct tScheme {
    QColor Ground, Line, Light;
  };
  // A new back needs an entry here and a case in the switch; with the entry alone it would show
  // only ground, frame and medallion.
  static const std::array<tScheme, BuiltInBackCount> schemes = {{
      {QColor(28, 58, 140), QColor(92, 128, 210), QColor(236, 242, 255)},
      {QColor(160, 22, 40), QColor(220, 92, 110), QColor(255, 238, 240)},
      {QColor(26, 100, 60), QColor(96, 170, 120), QColor(236, 250, 240)},
      {QColor(40, 34, 44), QColor(196, 160, 68), QColor(250, 230, 170)},
  }};
  // Unchecked here: DrawBuiltInBack clamps the number before the call.
  const tScheme& s = schemes[static_cast<std::size_t>(back)];
  QPainterPath ground;
  ground.addRoundedRect(field, 3, 3);
  painter.fillPath(ground, s.Ground);
  const QRectF inner = field.adjusted(2.2, 2.2, -2.2, -2.2);
  switch (back) {
    case 0:
      DrawLattice(painter, inner, 4, s.Line, 0.7);
      break;
    case 1: {
      // Rows of small rings, every other row shifted by half a step.
      painter.save();
      painter.setClipRect(inner);
      painter.setPen(QPen(s.Line, 0.6));
      painter.setBrush(Qt::NoBrush);
      int row = 0;
      // The loops run 4 units past the edges so that rings cut by the border are still drawn in
      // part.
      for (double y = inner.top(); y < inner.bottom() + 4; y += 3.6, ++row)
        for (double x = inner.left() + (row % 2) * 2.1; x < inner.right() + 4; x += 4.2)
          painter.drawEllipse(QPointF(x, y), 1.5, 1.5);
      painter.restore();
      break;
    }
    case 2: {
      // Concentric diamonds from the centre.
      painter.save();
      painter.setClipRect(inner);
      painter.setPen(QPen(s.Line, 0.7));
      painter.setBrush(Qt::NoBrush);
      // The corners lie farthest out: 29.3 across and 41.8 down, which takes r = 29.3 / 0.74 +
      // 41.8 = 81.4. A limit of 90 therefore fills the whole field.
      for (double r = 3; r < 90; r += 3.2)
        painter.drawPolygon(QPolygonF({centre + QPointF(0, -r), centre + QPointF(r * 0.74, 0),
                                       centre + QPointF(0, r), centre + QPointF(-r * 0.74, 0)}));
      painter.restore();
      break;
    }
    case 3: {
      // Small gold stars on a dark field.
      painter.save();
      painter.setClipRect(inner);
      painter.setPen(Qt::NoPen);
      painter.setBrush(s.Line);
      int row = 0;
      for (double y = inner.top() + 2; y < inner.bottom() + 3; y += 5, ++row)
        for (double x = inner.left() + 2 + (row % 2) * 2.75; x < inner.right() + 3; x += 5.5) {
          QPolygonF star;
          // Eight corners 45 degrees apart, alternately 1.6 and 0.55 from the centre, make a star
          // of four points, the first straight up.
          for (int i = 0; i < 8; ++i) {
            const double a = i * std::numbers::pi / 4, r = i % 2 ? 0.55 : 1.6;
            star << QPointF(x + r * std::sin(a), y - r * std::cos(a));
          }
          painter.drawPolygon(star);
        }
      painter.restore();
      break;
    }
  }
  // A light frame inside the border and a medallion in the middle.
  painter.setPen(QPen(s.Light, 0.8));
  painter.setBrush(Qt::NoBrush);
  painter.drawRoundedRect(field.adjusted(1.3, 1.3, -1.3, -1.3), 2, 2);
  painter.setPen(QPen(s.Light, 0.7));
  // Filling with the ground colour blanks the pattern behind the medallion; the rosette's radius
  // of 11 then just fits inside the inner ellipse, 11.4 wide by 14.4 high.
  painter.setBrush(s.Ground);
  painter.drawEllipse(centre, 13, 16);
  painter.setPen(QPen(s.Line, 0.5));
  painter.setBrush(Qt::NoBrush);
  painter.drawEllipse(centre, 11.4, 14.4);
  DrawRosette(painter, centre, 11, s.Line, s.Light);
}

}  // namespace

// Closing the path gives the outline its last side, from the final point back to the first, so
// callers need not repeat a point.
QPainterPath Polygon(std::initializer_list<QPointF> points) {
  QPainterPath path;
  path.addPolygon(QPolygonF(points));
  path.closeSubpath();
  return path;
}

QPainterPath Ellipse(QPointF centre, double rx, double ry) {
  QPainterPath path;
  path.addEllipse(centre, rx, ry);
  return path;
}

// The path lies in a box from -0.5 to 0.5 both ways with y downwards, so scaling by a box's width
// and height fits it there. Any number but 0 to 2 gives hearts.
QPainterPath SuitPath(int suit) {
  QPainterPath path;
  switch (suit) {
    case 0:  // spades
      path.moveTo(0, -0.5);
      path.cubicTo(0.12, -0.3, 0.5, -0.14, 0.5, 0.1);
      path.cubicTo(0.5, 0.3, 0.35, 0.39, 0.24, 0.39);
      path.cubicTo(0.13, 0.39, 0.06, 0.33, 0.03, 0.25);
      path.quadTo(0.05, 0.42, 0.17, 0.5);
      path.lineTo(-0.17, 0.5);
      path.quadTo(-0.05, 0.42, -0.03, 0.25);
      path.cubicTo(-0.06, 0.33, -0.13, 0.39, -0.24, 0.39);
      path.cubicTo(-0.35, 0.39, -0.5, 0.3, -0.5, 0.1);
      path.cubicTo(-0.5, -0.14, -0.12, -0.3, 0, -0.5);
      path.closeSubpath();
      break;
    case 1:  // clubs
      // The lobes and the stem overlap; under the default odd-even rule the overlaps would be left
      // as holes.
      path.setFillRule(Qt::WindingFill);
      path.addEllipse(QPointF(0, -0.27), 0.225, 0.225);
      path.addEllipse(QPointF(-0.27, 0.09), 0.225, 0.225);
      path.addEllipse(QPointF(0.27, 0.09), 0.225, 0.225);
      // Fills the gap between the three lobes, none of which reaches the middle.
      path.addEllipse(QPointF(0, 0.02), 0.14, 0.14);
      path.moveTo(0.035, 0.1);
      path.quadTo(0.05, 0.42, 0.17, 0.5);
      path.lineTo(-0.17, 0.5);
      path.quadTo(-0.05, 0.42, -0.035, 0.1);
      path.closeSubpath();
      break;
    case 2:  // diamonds
      path.moveTo(0, -0.5);
      // The control points lie slightly inside the straight sides, which makes the edges a little
      // hollow.
      path.quadTo(0.17, -0.22, 0.4, 0);
      path.quadTo(0.17, 0.22, 0, 0.5);
      path.quadTo(-0.17, 0.22, -0.4, 0);
      path.quadTo(-0.17, -0.22, 0, -0.5);
      path.closeSubpath();
      break;
    default:  // hearts
      path.moveTo(0, 0.5);
      path.cubicTo(-0.14, 0.32, -0.5, 0.1, -0.5, -0.2);
      path.cubicTo(-0.5, -0.4, -0.36, -0.5, -0.24, -0.5);
      path.cubicTo(-0.11, -0.5, -0.03, -0.42, 0, -0.3);
      path.cubicTo(0.03, -0.42, 0.11, -0.5, 0.24, -0.5);
      path.cubicTo(0.36, -0.5, 0.5, -0.4, 0.5, -0.2);
      path.cubicTo(0.5, 0.1, 0.14, 0.32, 0, 0.5);
      path.closeSubpath();
      break;
  }
  return path;
}

QColor SuitColor(int suit) {
  return suit == 2 || suit == 3 ? CardRed : Ink;
}

// Stretches the suit's path to the box without keeping its proportions. The origin is moved to the
// box's centre first, so the half-turn leaves the mark in the same box.
void DrawSuitMark(QPainter& painter, const QRectF& box, int suit, bool upsideDown) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.translate(box.center());
  painter.scale(box.width(), box.height());
  if (upsideDown) painter.rotate(180);
  painter.fillPath(SuitPath(suit), SuitColor(suit));
  painter.restore();
}

void DrawBuiltInFace(QPainter& painter, const QRect& rect, iCard card, const QString& rankText) {
  // Done in pixels before the scaling starts, so the paper covers the rectangle exactly, corners
  // included.
  painter.fillRect(rect, Paper);
  // The object needs its name: a temporary would end with this line and undo the scaling before
  // anything was drawn.
  const tCardUnits units(painter, rect);
  const int suit = CardSuit(card), rank = CardRank(card);
  if (rank <= 3)
    DrawPips(painter, suit, rank);
  else if (rank == 7)
    DrawAce(painter, suit);
  else
    DrawCourt(painter, suit, rank);
  DrawIndices(painter, suit, rankText);
}

void DrawBuiltInBack(QPainter& painter, const QRect& rect, int back) {
  painter.fillRect(rect, Paper);
  const tCardUnits units(painter, rect);
  // A negative number draws the first back, one too high the last.
  DrawBackPattern(painter, std::clamp(back, 0, BuiltInBackCount - 1));
}
