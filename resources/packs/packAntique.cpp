// "American antiquarian": an old deck of the last century but one. Ivory card stock with a sepia
// frame, faded vermilion and brown-black marks, small serif indices, court figures engraved with
// hatching in muted colours, and backs of stripes and stars, damask, plaid and lattice.
#include <cmath>
#include <numbers>

#include "packArt.h"

namespace {

// Draws the antique deck with QPainter on a card 71 units wide and 96 high, and hands the drawings
// over as one tDeckArt from AntiqueDeck. A face is built from Ground, then Pips, Court or Ace,
// then Indices, while DrawBack paints a whole back by itself. Court composes a half figure from
// Body, Face, Headwear and Attribute, which paint over one another in that order. Nothing is kept
// between calls but constants, yet the helpers leave their pen and brush set in the painter, so
// code that draws after them must set its own.
constexpr double W = 71, H = 96;

const QColor Paper(243, 231, 203);
const QColor PaperEdge(226, 206, 164);
const QColor Sepia(58, 40, 26);
const QColor Ink(40, 30, 24);
const QColor Vermilion(172, 52, 40);
const QColor Ochre(204, 156, 62);
const QColor Indigo(58, 86, 128);
const QColor Brick(156, 60, 44);
const QColor Olive(96, 108, 60);
const QColor Flesh(240, 210, 172);
const QColor Cream(250, 242, 222);

// Suits 0 and 1 are the black ones, 2 and 3 the red ones.
QColor MarkColour(int suit) {
  return suit >= 2 ? Vermilion : Ink;
}

QPen Line(double width = 0.5) {
  return QPen(Sepia, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Leaves its pen and fill in the painter; an open path drawn next would be filled with them unless
// the brush is cleared first.
void Shape(QPainter& painter, const QPainterPath& path, const QColor& fill, double line = 0.5) {
  painter.setPen(Line(line));
  painter.setBrush(fill);
  painter.drawPath(path);
}

// Shaded as an engraving: the fill, then hatching of its darker tone.
void Engraved(QPainter& painter, const QPainterPath& path, const QColor& fill, double angle = 35) {
  // No pen yet: the outline is drawn last, over the ends of the hatching. The function ends with
  // an empty brush, which callers may use to stroke open lines.
  painter.setPen(Qt::NoPen);
  painter.setBrush(fill);
  painter.drawPath(path);
  Hatch(painter, path, fill.darker(150), 1.9, angle, 0.6);
  painter.setPen(Line());
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(path);
}

// Aged card stock: a little darker towards the edges, with faint spots.
void Stock(QPainter& painter, unsigned seed) {
  // The radius is 59.52 and a corner lies 59.7 from the centre, so only the corners reach the full
  // edge colour. The middle of a long side is at 35.5 / 59.52 = 0.6, still plain paper; the middle
  // of the top is at 0.81, slightly tinted.
  QRadialGradient ground(QPointF(W / 2, H / 2), H * 0.62);
  ground.setColorAt(0, Paper);
  ground.setColorAt(0.75, Paper);
  ground.setColorAt(1, PaperEdge);
  painter.fillRect(QRectF(0, 0, W, H), ground);
  painter.setPen(Qt::NoPen);
  // Each spot takes three noise indices of its own, 3i to 3i + 2, for opacity, x and y, so these
  // do not repeat one another. As Noise stays below 1, the opacity runs from 40 to 79 and the
  // centres keep 4 units from the card's edges.
  for (unsigned i = 0; i < 6; ++i) {
    QColor spot(196, 160, 110, 40 + int(40 * Noise(seed, 3 * i)));
    painter.setBrush(spot);
    painter.drawEllipse(QPointF(4 + 63 * Noise(seed, 3 * i + 1), 4 + 88 * Noise(seed, 3 * i + 2)), 0.9, 0.8);
  }
}

void Frame(QPainter& painter) {
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(Sepia, 0.6));
  painter.drawRoundedRect(QRectF(2.4, 2.4, W - 4.8, H - 4.8), 2.5, 2.5);
}

void Indices(QPainter& painter, int suit, int rank) {
  const QFont font = Font("Liberation Serif", false);
  // Only the upper left corner is laid out here; the second pass, turned about the card's centre,
  // gives the lower right one.
  BothWays(painter, QPointF(W / 2, H / 2), [&] {
    // Rank 3 is the ten, whose two digits get a box 2 units wider, ending at x = 14.
    FillText(painter, LatinRank(rank), QRectF(3.6, 5.2, rank == 3 ? 10.4 : 8.4, 10.5), font,
             MarkColour(suit));
    FillMark(painter, QRectF(4.6, 17.4, 7.2, 8), suit, MarkColour(suit));
  });
}

void Pips(QPainter& painter, int suit, int rank) {
  // The area is centred on the card (23.5 + 12 = 35.5, 19 + 29 = 48). Marks reach 6.2 units to
  // either side of their centres, so the outer ones begin at x = 17.3, clear of the widest index,
  // which ends at 14.
  for (const tPip& pip : PipPlaces(rank, QRectF(23.5, 19, 24, 58)))
    FillMark(painter, QRectF(pip.Centre.x() - 6.2, pip.Centre.y() - 6.8, 12.4, 13.6), suit, MarkColour(suit),
             pip.UpsideDown);
}

// A laurel branch up one side of an ellipse, from below its middle to above it: pairs of leaves
// along the way, pointing the way the branch grows.
void Laurel(QPainter& painter, QPointF centre, double rx, double ry, int side, const QColor& leaf) {
  constexpr int count = 9;
  for (int i = 0; i < count; ++i) {
    // Nine steps of 13.75 degrees run from 200 to 310. With side 1 the sine is negative, so that
    // branch is on the left, and side -1 mirrors it to the right. It starts 0.94 ry below the
    // middle and ends 0.64 ry above it.
    const double phi = (200 + 110.0 * i / (count - 1)) * std::numbers::pi / 180;  // 0 at the top, clockwise
    const QPointF at(centre.x() + side * rx * std::sin(phi), centre.y() - ry * std::cos(phi));
    // The derivative of the position by the angle, that is, the direction in which the branch
    // grows.
    const double dx = side * rx * std::cos(phi), dy = ry * std::sin(phi);
    // A leaf is drawn pointing up, along negative y, and a turn by t takes that to (sin t, -cos
    // t). Hence the arguments are dx and -dy, not the usual dy and dx.
    const double along = std::atan2(dx, -dy) * 180 / std::numbers::pi;
    for (int turn : {-38, 38}) {
      painter.save();
      painter.translate(at);
      painter.rotate(along + turn);
      QPainterPath leafPath;
      leafPath.moveTo(0, 0);
      leafPath.quadTo(1.4, -2.1, 0, -4.4);
      leafPath.quadTo(-1.4, -2.1, 0, 0);
      painter.setPen(QPen(leaf.darker(150), 0.25));
      painter.setBrush(leaf);
      painter.drawPath(leafPath);
      painter.restore();
    }
  }
}

// The rank is unnamed because it is of no use here; the parameter is there to match tFacePart.
void Ace(QPainter& painter, int suit, int) {
  const QPointF centre(W / 2, H / 2);
  if (suit == 0) {
    // The ace of spades carries the maker's cartouche: an oval of two lines and a laurel wreath.
    painter.setBrush(Cream);
    painter.setPen(QPen(Sepia, 0.7));
    painter.drawEllipse(centre, 24, 30);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Sepia, 0.35));
    painter.drawEllipse(centre, 22.4, 28.4);
    Laurel(painter, centre + QPointF(0, 1), 19.5, 25, -1, Olive);
    Laurel(painter, centre + QPointF(0, 1), 19.5, 25, 1, Olive);
    const QPainterPath spade = MarkPath(QRectF(centre.x() - 14, centre.y() - 17, 28, 31), 0);
    Engraved(painter, spade, Ink, -40);
    painter.setPen(QPen(Cream, 0.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(MarkPath(QRectF(centre.x() - 10.5, centre.y() - 13, 21, 23.5), 0));
    // A ribbon under the spade.
    QPainterPath ribbon;
    // Both long edges are curves with the same bend, 3.5 units apart. The upper one rises to 17.25
    // below the centre at the middle, so it clears the spade's box, which ends at 14 below.
    ribbon.moveTo(centre.x() - 14, centre.y() + 19);
    ribbon.quadTo(centre.x(), centre.y() + 15.5, centre.x() + 14, centre.y() + 19);
    ribbon.lineTo(centre.x() + 14, centre.y() + 22.5);
    ribbon.quadTo(centre.x(), centre.y() + 19, centre.x() - 14, centre.y() + 22.5);
    ribbon.closeSubpath();
    Shape(painter, ribbon, Vermilion, 0.4);
    return;
  }
  const QRectF box(centre.x() - 12, centre.y() - 13, 24, 26);
  FillMark(painter, box, suit, MarkColour(suit));
  // Flourishes above and below, as an engraver framed a single pip.
  painter.setPen(QPen(Sepia, 0.55, Qt::SolidLine, Qt::RoundCap));
  painter.setBrush(Qt::NoBrush);
  // The pen and brush are set before this call because both passes draw with them. The scroll
  // keeps at least 5 units above the centre pip's box at its ends, and its turned copy does the
  // same below.
  BothWays(painter, centre, [&] {
    QPainterPath scroll;
    scroll.moveTo(centre.x() - 13, centre.y() - 18);
    scroll.cubicTo(centre.x() - 8, centre.y() - 25, centre.x() - 3, centre.y() - 16, centre.x(),
                   centre.y() - 21);
    scroll.cubicTo(centre.x() + 3, centre.y() - 16, centre.x() + 8, centre.y() - 25, centre.x() + 13,
                   centre.y() - 18);
    painter.drawPath(scroll);
    painter.drawEllipse(QPointF(centre.x(), centre.y() - 23.5), 0.9, 0.9);
  });
}

// Court figures: the upper half of the picture, 44 units wide and 40 high.

constexpr double FW = 44, FH = 40, Mid = FW / 2;
// The face spans y from 8 to 22; the hats, beard and neck are fitted to these numbers, some of
// them as plain figures, so moving the head means adjusting those too.
constexpr double HeadY = 15, HeadRx = 5.8, HeadRy = 7;

struct tCourtColours {
  QColor Robe, Lining, Trim;
};

tCourtColours Colours(int suit) {
  switch (suit) {
    case 0:
      return {Indigo, Ochre, Brick};
    case 1:
      return {Olive, Brick, Ochre};
    case 2:
      return {Ochre, Brick, Indigo};
    // Suit 3 comes here, and so would a value out of range, so a colour set is always returned.
    default:
      return {Brick, Ochre, Olive};
  }
}

void Face(QPainter& painter, int rank) {
  const QColor hair = rank == 6   ? QColor(150, 140, 128)
                      : rank == 5 ? QColor(112, 72, 36)
                                  : QColor(92, 60, 34);
  // Hair: the knave's falls in curls to the shoulders.
  if (rank == 4) {
    QPainterPath curls;
    curls.moveTo(Mid - 7.5, 22.5);
    curls.cubicTo(Mid - 9, 16, Mid - 7.5, 8.5, Mid, 8.5);
    curls.cubicTo(Mid + 7.5, 8.5, Mid + 9, 16, Mid + 7.5, 22.5);
    curls.quadTo(Mid + 6, 24, Mid + 5, 21);
    curls.lineTo(Mid - 5, 21);
    curls.quadTo(Mid - 6, 24, Mid - 7.5, 22.5);
    Shape(painter, curls, hair, 0.45);
  } else {
    // The hair is wider than the face by 1.4 on each side and rises 1.4 above it, but ends at
    // 21.4, above the chin at 22, so none shows below. The face is drawn next and leaves just this
    // rim.
    Shape(painter, Ellipse(QPointF(Mid, HeadY - 1), HeadRx + 1.4, HeadRy + 0.4), hair, 0.45);
  }
  Shape(painter, Ellipse(QPointF(Mid, HeadY), HeadRx, HeadRy), Flesh, 0.5);
  // Eyes, brows and nose in the engraver's line.
  painter.setPen(QPen(Sepia, 0.45, Qt::SolidLine, Qt::RoundCap));
  painter.setBrush(Qt::NoBrush);
  painter.drawLine(QPointF(Mid - 3.4, HeadY - 2.4), QPointF(Mid - 1.2, HeadY - 2.7));
  painter.drawLine(QPointF(Mid + 1.2, HeadY - 2.7), QPointF(Mid + 3.4, HeadY - 2.4));
  painter.setBrush(Sepia);
  painter.drawEllipse(QPointF(Mid - 2.3, HeadY - 0.9), 0.55, 0.45);
  painter.drawEllipse(QPointF(Mid + 2.3, HeadY - 0.9), 0.55, 0.45);
  // Cleared again after the eyes, or the open path of the nose would be filled as a triangle.
  painter.setBrush(Qt::NoBrush);
  QPainterPath nose;
  nose.moveTo(Mid + 0.2, HeadY - 0.6);
  nose.lineTo(Mid - 0.7, HeadY + 2.3);
  nose.lineTo(Mid + 0.5, HeadY + 2.5);
  painter.drawPath(nose);
  painter.setPen(QPen(QColor(150, 60, 50), 0.6, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(QPointF(Mid - 1.2, HeadY + 4.1), QPointF(Mid + 1.2, HeadY + 4.1));
  if (rank == 6) {
    // A long pointed beard and a moustache.
    QPainterPath beard;
    beard.moveTo(Mid - 5.6, HeadY + 1);
    beard.cubicTo(Mid - 6, HeadY + 8, Mid - 2, HeadY + 11, Mid, HeadY + 14);
    beard.cubicTo(Mid + 2, HeadY + 11, Mid + 6, HeadY + 8, Mid + 5.6, HeadY + 1);
    // The upper edge dips to 5.6 below the head's centre, which leaves the mouth, at 4.1,
    // uncovered.
    beard.quadTo(Mid + 3, HeadY + 6, Mid, HeadY + 5.6);
    beard.quadTo(Mid - 3, HeadY + 6, Mid - 5.6, HeadY + 1);
    Engraved(painter, beard, hair, 80);
    QPainterPath moustache;
    moustache.moveTo(Mid - 4.2, HeadY + 4.4);
    moustache.quadTo(Mid, HeadY + 2.2, Mid + 4.2, HeadY + 4.4);
    // The moustache stays a bare stroke because Engraved has left the brush empty.
    painter.setPen(QPen(hair.darker(160), 0.8, Qt::SolidLine, Qt::RoundCap));
    painter.drawPath(moustache);
  }
}

// A crown of gold: a band with stones, three points each with a pearl, the middle one taller.
void Crown(QPainter& painter, double half, double base, double height) {
  const double band = base - height * 0.32;
  QPainterPath crown;
  crown.moveTo(Mid - half, base);
  crown.lineTo(Mid - half, band);
  crown.lineTo(Mid - half * 0.95, base - height * 0.8);
  crown.quadTo(Mid - half * 0.55, band - height * 0.05, Mid - half * 0.35, band - height * 0.2);
  crown.lineTo(Mid, base - height);
  crown.lineTo(Mid + half * 0.35, band - height * 0.2);
  crown.quadTo(Mid + half * 0.55, band - height * 0.05, Mid + half * 0.95, base - height * 0.8);
  crown.lineTo(Mid + half, band);
  crown.lineTo(Mid + half, base);
  crown.closeSubpath();
  Engraved(painter, crown, Ochre, 90);
  painter.setPen(QPen(Sepia, 0.35));
  painter.drawLine(QPointF(Mid - half, band), QPointF(Mid + half, band));
  painter.setPen(QPen(Sepia, 0.25));
  painter.setBrush(Cream);
  // Comparing with Mid is exact here, because the middle value in the list is Mid itself.
  for (double x : {Mid - half * 0.95, Mid, Mid + half * 0.95})
    painter.drawEllipse(QPointF(x, base - height * (x == Mid ? 1.0 : 0.8) - 0.5), 0.75, 0.75);
  painter.setPen(Qt::NoPen);
  for (int i = -1; i <= 1; ++i) {
    painter.setBrush(i == 0 ? Vermilion : Indigo);
    painter.drawEllipse(QPointF(Mid + i * half * 0.55, (band + base) / 2), 0.7, 0.6);
  }
}

void Headwear(QPainter& painter, const tCourtColours& c, int rank) {
  if (rank == 4) {
    // A wide beret with a plume swept back.
    QPainterPath plume;
    // Drawn before the beret, which covers the root of the plume.
    plume.moveTo(Mid + 3, 6);
    plume.cubicTo(Mid + 10, 1, Mid + 17, 3, Mid + 19, 11);
    plume.cubicTo(Mid + 15, 7, Mid + 10, 6.5, Mid + 4, 8.5);
    plume.closeSubpath();
    Engraved(painter, plume, Cream, 60);
    QPainterPath beret;
    beret.moveTo(Mid - 10, 9);
    beret.cubicTo(Mid - 9, 2.5, Mid + 9, 1.5, Mid + 10.5, 8);
    beret.quadTo(Mid, 10.5, Mid - 10, 9);
    Engraved(painter, beret, c.Trim, -30);
    Shape(painter, Polygon({{Mid - 6.5, 9.2}, {Mid + 6.5, 9.2}, {Mid + 6.2, 10.6}, {Mid - 6.2, 10.6}}), Ochre,
          0.35);
    // The knave wears no crown, so he must not reach the call below.
    return;
  }
  if (rank == 5) {
    // A light veil from under the crown to the shoulders.
    QPainterPath veil;
    // One arch-shaped outline: down the left side, up its inner edge, across the forehead at y =
    // 11 and down the right. The face stays open although the veil is painted after it, and the
    // crown then covers the upper edge.
    veil.moveTo(Mid - 6.6, 8);
    veil.cubicTo(Mid - 10, 13, Mid - 10.5, 20, Mid - 11.5, 25);
    veil.lineTo(Mid - 6.6, 22.5);
    veil.quadTo(Mid - 7.2, 14, Mid - 5.8, 11);
    veil.lineTo(Mid + 5.8, 11);
    veil.quadTo(Mid + 7.2, 14, Mid + 6.6, 22.5);
    veil.lineTo(Mid + 11.5, 25);
    veil.cubicTo(Mid + 10.5, 20, Mid + 10, 13, Mid + 6.6, 8);
    veil.closeSubpath();
    Shape(painter, veil, Cream, 0.45);
  }
  Crown(painter, rank == 6 ? 6.6 : 5.6, 9.8, rank == 6 ? 8.5 : 6);
}

void Body(QPainter& painter, const tCourtColours& c, int rank) {
  constexpr double shoulder = 24.5;
  Engraved(painter, Robe(FW, FH, shoulder), c.Robe, 40);
  // Folds falling from the shoulders.
  painter.setPen(QPen(c.Robe.darker(170), 0.45));
  for (double x : {8.0, 12.0}) {
    painter.drawLine(QPointF(x, 29), QPointF(x - 2.5, FH));
    painter.drawLine(QPointF(FW - x, 29), QPointF(FW - x + 2.5, FH));
  }
  // The opening of the robe, lined in the second colour, over a patterned doublet.
  const QPainterPath doublet =
      Polygon({{Mid - 5, shoulder}, {Mid + 5, shoulder}, {Mid + 7, FH + 1}, {Mid - 7, FH + 1}});
  Engraved(painter, doublet, c.Lining, -40);
  painter.setPen(QPen(Sepia, 0.35));
  // Three buttons, at y = 28.5, 32.5 and 36.5. The king's fur, 26 to 32 deep at the middle, hides
  // the first.
  for (double y = shoulder + 4; y < FH; y += 4) {
    painter.setBrush(c.Trim);
    painter.drawEllipse(QPointF(Mid, y), 1.1, 1.1);
  }
  // The collar: fur for the king, a ruff for the queen, a plain band for the knave.
  if (rank == 6) {
    QPainterPath fur;
    fur.moveTo(5, 29);
    fur.quadTo(Mid, 35, FW - 5, 29);
    fur.quadTo(FW - 8, shoulder - 0.5, FW - 14, shoulder - 0.5);
    fur.quadTo(Mid, 28, 14, shoulder - 0.5);
    fur.quadTo(8, shoulder - 0.5, 5, 29);
    Shape(painter, fur, Cream, 0.45);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Ink);
    for (double x : {9.0, 13.5, 30.5, 35.0})
      painter.drawEllipse(QPointF(x, 28.6 + (x > Mid ? 0.3 : 0)), 0.5, 0.9);
  } else if (rank == 5) {
    painter.setPen(Line(0.35));
    painter.setBrush(Cream);
    // The folds of the ruff stand 2 apart but are 2.8 wide, so they overlap into an unbroken row.
    for (int i = 0; i < 9; ++i) painter.drawEllipse(QPointF(Mid - 8 + 2 * i, shoulder + 1.2), 1.4, 1.6);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Cream.darker(108));
    for (int i = 0; i < 7; ++i) painter.drawEllipse(QPointF(Mid - 6 + 2 * i, shoulder + 3.6), 0.55, 0.55);
  } else {
    Shape(painter,
          Polygon({{Mid - 6, shoulder - 0.8},
                   {Mid + 6, shoulder - 0.8},
                   {Mid + 5, shoulder + 2},
                   {Mid - 5, shoulder + 2}}),
          Cream, 0.4);
  }
  // The neck comes after the collar, to show in front of it. It starts at 20.5, above the chin at
  // 22, so the face painted later overlaps it without a gap.
  Shape(painter,
        Polygon({{Mid - 2.2, 20.5}, {Mid + 2.2, 20.5}, {Mid + 2.5, shoulder}, {Mid - 2.5, shoulder}}), Flesh,
        0.4);
}

void Attribute(QPainter& painter, const tCourtColours& c, int rank) {
  switch (rank) {
    case 6: {  // a sceptre topped with an orb, across the shoulder
      painter.save();
      // The origin moves to the hand, and the turn of 12 degrees leans the top outwards to the
      // right. The shaft is then drawn straight up from 0, and its parts overlap a little so that
      // no gaps show.
      painter.translate(FW - 8.5, 33);
      painter.rotate(12);
      Shape(painter, Polygon({{-0.8, 0}, {0.8, 0}, {0.8, -27}, {-0.8, -27}}), Ochre, 0.4);
      Shape(painter, Ellipse(QPointF(0, -29), 2.4, 2.4), Ochre, 0.4);
      Shape(painter, Polygon({{-0.4, -31.2}, {0.4, -31.2}, {0.4, -34}, {-0.4, -34}}), Ochre, 0.3);
      Shape(painter, Polygon({{-1.5, -33}, {1.5, -33}, {1.5, -32.3}, {-1.5, -32.3}}), Ochre, 0.3);
      painter.restore();
      // Back in the picture's own coordinates, the hand covers the lower end of the shaft.
      Shape(painter, Ellipse(QPointF(FW - 8.4, 33), 2.2, 2), Flesh, 0.4);
      break;
    }
    case 5: {  // a tulip
      painter.setPen(QPen(Olive.darker(130), 0.8));
      painter.drawLine(QPointF(8, 33), QPointF(6.5, 20));
      QPainterPath leaf;
      // The open side of the leaf lies along the stem, which is at x = 7.4 for y = 28 and 7.2 for
      // y = 26.
      leaf.moveTo(7.4, 28);
      leaf.quadTo(3, 26, 3.5, 22);
      leaf.quadTo(6, 24.5, 7.2, 26);
      Shape(painter, leaf, Olive, 0.3);
      QPainterPath bloom;
      bloom.moveTo(4, 15);
      bloom.lineTo(5.3, 17);
      bloom.lineTo(6.5, 14.5);
      bloom.lineTo(7.7, 17);
      bloom.lineTo(9, 15);
      bloom.quadTo(9.5, 20.5, 6.5, 20.8);
      bloom.quadTo(3.5, 20.5, 4, 15);
      Shape(painter, bloom, Vermilion, 0.4);
      Shape(painter, Ellipse(QPointF(8.2, 32.6), 2.1, 2), Flesh, 0.4);
      break;
    }
    case 4: {  // a pike with a pennant
      Shape(painter, Polygon({{5.4, FH + 1}, {6.9, FH + 1}, {6.9, 3}, {5.4, 3}}), QColor(130, 88, 48), 0.35);
      Shape(painter, Polygon({{6.15, -0.5}, {7.6, 3.2}, {4.7, 3.2}}), QColor(214, 210, 198), 0.35);
      QPainterPath pennant;
      pennant.moveTo(6.9, 4);
      pennant.quadTo(11, 4.5, 14, 6.5);
      pennant.quadTo(11, 8, 6.9, 9);
      pennant.closeSubpath();
      Shape(painter, pennant, c.Lining, 0.35);
      Shape(painter, Ellipse(QPointF(6.2, 31.5), 2.1, 2), Flesh, 0.4);
      break;
    }
  }
}

void Court(QPainter& painter, int suit, int rank) {
  // The frame is centred on the card: 13.5 + 22 = 35.5 and 7.5 + 40.5 = 48.
  const QRectF frame(13.5, 7.5, FW, 2 * FH + 1);
  const tCourtColours colours = Colours(suit);
  painter.fillRect(frame, Cream);
  DoubleHeaded(painter, frame, [&] {
    // The order matters: the face covers the top of the neck, the beard falls over the collar, the
    // hat covers the hair, and the hand lies on the robe.
    Body(painter, colours, rank);
    Face(painter, rank);
    Headwear(painter, colours, rank);
    Attribute(painter, colours, rank);
    // The mark takes the corner away from the attribute: left for the king, whose sceptre is on
    // the right, and right for the others, who hold theirs on the left. It comes last, so the
    // knave's plume cannot hide it.
    FillMark(painter, QRectF(rank == 6 ? 2 : FW - 8.4, 2, 6.4, 7), suit, MarkColour(suit));
  });
  // The lines come after both halves, to cover the seam and the edges of the figures. The outer
  // one, at x = 12.4, just clears the court indices, which end at 12.
  painter.setPen(QPen(Sepia, 0.4));
  painter.drawLine(QPointF(frame.left(), frame.center().y()), QPointF(frame.right(), frame.center().y()));
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(Sepia, 0.7));
  painter.drawRect(frame);
  painter.setPen(QPen(Sepia, 0.3));
  painter.drawRect(frame.adjusted(-1.1, -1.1, 1.1, 1.1));
}

void Ground(QPainter& painter, int suit, int rank) {
  // For suits 0 to 3 and ranks 0 to 7 this gives seeds 1 to 32, a different one for each face; the
  // backs start at 100.
  Stock(painter, unsigned(suit * 8 + rank + 1));
  Frame(painter);
}

// Backs: a margin of the card stock round a printed field.

void Star(QPainter& painter, QPointF centre, double radius, const QColor& colour) {
  QPolygonF star;
  for (int i = 0; i < 10; ++i) {
    // Ten corners 36 degrees apart, beginning at the top: even ones are the points, odd ones the
    // notches at 0.42 of the radius.
    const double a = i * std::numbers::pi / 5, r = i % 2 ? radius * 0.42 : radius;
    star << QPointF(centre.x() + r * std::sin(a), centre.y() - r * std::cos(a));
  }
  painter.setPen(Qt::NoPen);
  painter.setBrush(colour);
  painter.drawPolygon(star);
}

void DrawBack(QPainter& painter, int back) {
  Stock(painter, unsigned(100 + back));
  const QRectF field(4, 4, W - 8, H - 8);
  QPainterPath fieldPath;
  fieldPath.addRoundedRect(field, 2, 2);
  painter.save();
  // The patterns below overrun the field on purpose, and this clip trims them to its rounded
  // shape.
  painter.setClipPath(fieldPath);
  const QPointF centre(W / 2, H / 2);
  switch (back) {
    case 0: {
      // Stripes of vermilion and cream, a starred oval of indigo in the middle.
      painter.fillRect(field, Cream);
      // Fourteen stripes of 6.3 make 88.2, just enough for the field's 88. Only the even ones are
      // painted, seven in all; the cream ground shows as the other seven, the lowest among them.
      for (int i = 0; i < 14; i += 2)
        painter.fillRect(QRectF(field.left(), field.top() + i * 6.3, field.width(), 6.3), Vermilion);
      painter.setPen(QPen(Cream, 1.2));
      painter.setBrush(Indigo);
      painter.drawEllipse(centre, 20, 27);
      painter.setPen(QPen(Ochre, 0.6));
      painter.setBrush(Qt::NoBrush);
      painter.drawEllipse(centre, 17.5, 24.5);
      for (int i = 0; i < 13; ++i) {
        const double a = i * 2 * std::numbers::pi / 13;
        Star(painter, centre + QPointF(12.5 * std::sin(a), -18.5 * std::cos(a)), 2.1, Cream);
      }
      Star(painter, centre, 7, Cream);
      break;
    }
    case 1: {
      // Damask of quatrefoils, cream lines on indigo.
      painter.fillRect(field, Indigo);
      painter.setPen(QPen(QColor(206, 214, 226), 0.5));
      painter.setBrush(Qt::NoBrush);
      int row = 0;
      // Odd rows shift by 4, half the step of 8, so that the quatrefoils are staggered. Both loops
      // go 8 past the field, to fill it up to the right and lower edges.
      for (double y = field.top(); y < field.bottom() + 8; y += 7, ++row)
        for (double x = field.left() + (row % 2) * 4; x < field.right() + 8; x += 8) {
          for (int k = 0; k < 4; ++k) {
            const double a = k * std::numbers::pi / 2;
            painter.drawEllipse(QPointF(x + 1.6 * std::cos(a), y + 1.6 * std::sin(a)), 1.5, 1.5);
          }
          painter.drawPoint(QPointF(x + 4, y + 3.5));
        }
      break;
    }
    case 2: {
      // A plaid of sepia, ochre and vermilion bands.
      painter.fillRect(field, QColor(120, 82, 50));
      auto bands = [&](bool across) {
        // The bands repeat every 12 units, the last set starting at 94, which is enough for both
        // the width and the height of the card.
        for (double p = -2; p < 100; p += 12) {
          const QColor wide(QColor(80, 52, 32).red(), 52, 32, 150);
          const QColor thin(Ochre.red(), Ochre.green(), Ochre.blue(), 190);
          const QColor fine(Vermilion.red(), Vermilion.green(), Vermilion.blue(), 200);
          auto band = [&](double at, double width, const QColor& colour) {
            painter.fillRect(across ? QRectF(0, at, W, width) : QRectF(at, 0, width, H), colour);
          };
          band(p, 5, wide);
          band(p + 7, 1, thin);
          band(p + 9.5, 0.6, fine);
        }
      };
      // The colours are translucent, so the second pass lets the first show through and the
      // crossings get a tone of their own, as in a woven cloth.
      bands(true);
      bands(false);
      break;
    }
    default: {
      // An olive lattice with small ochre dots, and a medallion with a rosette.
      painter.fillRect(field, Olive);
      painter.setPen(QPen(QColor(200, 206, 160), 0.5));
      // Each line runs at 45 degrees over the whole height and so moves H sideways. Starting at -H
      // is what fills the left side: the line from d = -40 enters the card only at x = 0, 40 units
      // down.
      for (double d = -H; d < W + H; d += 5) {
        painter.drawLine(QPointF(d, 0), QPointF(d + H, H));
        painter.drawLine(QPointF(d, H), QPointF(d + H, 0));
      }
      painter.setPen(QPen(Ochre, 1));
      painter.setBrush(Olive.darker(130));
      painter.drawEllipse(centre, 15, 19);
      for (int i = 0; i < 12; ++i) {
        painter.save();
        painter.translate(centre);
        painter.rotate(i * 30);
        painter.setPen(QPen(Sepia, 0.3));
        painter.setBrush(i % 2 ? Ochre : Cream);
        // Each petal reaches from 2.5 to 12.5 units from the centre, inside the medallion; the
        // middle disc of radius 2.6 then covers the inner tips.
        painter.drawEllipse(QPointF(0, -7.5), 2, 5);
        painter.restore();
      }
      painter.setBrush(Vermilion);
      painter.drawEllipse(centre, 2.6, 2.6);
      break;
    }
  }
  // Ends the clip before the border is drawn; otherwise the outer half of its line would be cut
  // away.
  painter.restore();
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(Sepia, 0.6));
  painter.drawPath(fieldPath);
}

}  // namespace

tDeckArt AntiqueDeck() {
  // The values follow the order of tDeckArt's members. The five face drawings share one type, so a
  // swapped pair would still compile and draw the wrong part.
  return {QSize(71, 96), QSizeF(W, H), Ground, Pips, Court, Ace, Indices, DrawBack};
}
