// "Sports Pack": a big deck for the eyes, 180 × 270. Bold condensed indices, large marks over the
// faint lines of a playing field, a sport for each suit (football spades, hockey clubs, tennis
// diamonds, basketball hearts) with its athletes on the court cards and its field on the back.
#include <cmath>
#include <numbers>

#include "packArt.h"

namespace {

// A larger grid than that of the Russian pack, so line widths here are about 2 where those were
// below 0.5. The card's centre is 90, 135.
constexpr double W = 180, H = 270;

const QColor Black(22, 22, 26);
const QColor Red(210, 30, 44);
const QColor White(255, 255, 255);
const QColor Outline(28, 28, 34);
const QColor Gold(240, 184, 40);

// The same split as in the other pack: suits 0 and 1 black, 2 and 3 red. The number also selects
// the sport, the ball and the equipment.
QColor MarkColour(int suit) {
  return suit >= 2 ? Red : Black;
}

// Each suit's sport: the field colour, its lines, and the team's colours.
struct tSport {
  // Field and FieldLine serve the court pictures. The faint lines behind pips and aces have their
  // own tints in FieldLines, and the backs have theirs, so a change here doesn't reach them.
  QColor Field, FieldLine, Jersey, JerseyTrim, Number;
};

// White as a trim has a second meaning: Headwear and Attribute compare with it and choose another
// colour for the queen's band and ribbon. Suits 0 and 1 have it, suits 2 and 3 don't.
tSport Sport(int suit) {
  switch (suit) {
    case 0:  // football
      return {QColor(62, 150, 70), QColor(240, 250, 240), QColor(28, 78, 168), White, White};
    case 1:  // hockey
      return {QColor(214, 234, 246), QColor(40, 90, 190), QColor(24, 112, 64), White, White};
    case 2:  // tennis
      return {QColor(206, 110, 62), QColor(250, 244, 236), White, QColor(236, 120, 30), QColor(236, 120, 30)};
    default:  // basketball
      return {QColor(220, 172, 110), QColor(255, 250, 240), QColor(200, 28, 44), Gold, White};
  }
}

QPen Pen(double width = 2.2, const QColor& colour = Outline) {
  return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Leaves its pen and brush on the painter. Several places below depend on setting them again
// before they draw an outline.
void Shape(QPainter& painter, const QPainterPath& path, const QColor& fill, double line = 2.2) {
  painter.setPen(Pen(line));
  painter.setBrush(fill);
  painter.drawPath(path);
}

// Indices in the 20 pixels of a card that show in a hand.
void Indices(QPainter& painter, int suit, int rank) {
  // The strip ends at x 20 for the text and 19.5 for the mark. The field lines begin at 27 and the
  // court frame at 28, so nothing runs beneath the indices.
  const QFont font = Font("DejaVu Sans Condensed", true);
  BothWays(painter, QPointF(W / 2, H / 2), [&] {
    FillText(painter, LatinRank(rank), QRectF(3, 9, 17, 30), font, MarkColour(suit));
    FillMark(painter, QRectF(3.5, 44, 16, 18), suit, MarkColour(suit));
  });
}

// The faint lines of the suit's field behind the pips.
void FieldLines(QPainter& painter, int suit, const QRectF& area) {
  QColor line = suit == 0   ? QColor(46, 150, 70)
                : suit == 1 ? QColor(50, 100, 200)
                : suit == 2 ? QColor(210, 120, 60)
                            : QColor(220, 130, 40);
  // Alpha 46 of 255 keeps the lines at under a fifth of full strength, so the pips stay easy to
  // read on top of them.
  line.setAlpha(46);
  painter.setPen(QPen(line, 3));
  painter.setBrush(Qt::NoBrush);
  const QPointF c = area.center();
  painter.drawRoundedRect(area, 6, 6);
  switch (suit) {
    case 0:
      painter.drawLine(QPointF(area.left(), c.y()), QPointF(area.right(), c.y()));
      // Pips and Ace pass an area centred on the card, so these shapes, placed from its centre and
      // its edges, look the same when the card is turned round.
      painter.drawEllipse(c, 26, 26);
      painter.drawRect(QRectF(c.x() - 36, area.top(), 72, 30));
      painter.drawRect(QRectF(c.x() - 36, area.bottom() - 30, 72, 30));
      break;
    case 1:
      painter.drawLine(QPointF(area.left(), c.y()), QPointF(area.right(), c.y()));
      painter.drawLine(QPointF(area.left(), c.y() - 40), QPointF(area.right(), c.y() - 40));
      painter.drawLine(QPointF(area.left(), c.y() + 40), QPointF(area.right(), c.y() + 40));
      painter.drawEllipse(c, 22, 22);
      break;
    case 2:
      painter.drawLine(QPointF(area.left(), c.y()), QPointF(area.right(), c.y()));
      painter.drawLine(QPointF(area.left() + 14, area.top()), QPointF(area.left() + 14, area.bottom()));
      painter.drawLine(QPointF(area.right() - 14, area.top()), QPointF(area.right() - 14, area.bottom()));
      painter.drawLine(QPointF(area.left() + 14, c.y() - 52), QPointF(area.right() - 14, c.y() - 52));
      painter.drawLine(QPointF(area.left() + 14, c.y() + 52), QPointF(area.right() - 14, c.y() + 52));
      painter.drawLine(QPointF(c.x(), c.y() - 52), QPointF(c.x(), c.y() + 52));
      break;
    default:
      painter.drawLine(QPointF(area.left(), c.y()), QPointF(area.right(), c.y()));
      painter.drawEllipse(c, 22, 22);
      painter.drawRect(QRectF(c.x() - 22, area.top(), 44, 50));
      painter.drawRect(QRectF(c.x() - 22, area.bottom() - 50, 44, 50));
      // Angles are in sixteenths of a degree, anticlockwise from the right, so starting at 180 and
      // sweeping 180 gives the lower half. The circle of radius 58 is centred 18 below the top
      // edge, and the arc reaches 76 into the field.
      painter.drawArc(QRectF(c.x() - 58, area.top() - 40, 116, 116), 180 * 16, 180 * 16);
      // The mirror image: the centre is 18 above the bottom edge, and the sweep from 0 gives the
      // upper half, which again reaches 76 in.
      painter.drawArc(QRectF(c.x() - 58, area.bottom() - 76, 116, 116), 0, 180 * 16);
      break;
  }
}

void Pips(QPainter& painter, int suit, int rank) {
  // The same rectangle as in Ace: 126 by 230, with margins of 27 at the sides and 20 at the top
  // and bottom.
  const QRectF field(27, 20, W - 54, H - 40);
  FieldLines(painter, suit, field);
  // The box for the pip centres is centred on the card as well. A mark on its edge reaches 17
  // further out, to x 35, and so stays inside the field lines.
  for (const tPip& pip : PipPlaces(rank, QRectF(52, 52, 76, 166)))
    FillMark(painter, QRectF(pip.Centre.x() - 17, pip.Centre.y() - 19, 34, 38), suit, MarkColour(suit),
             pip.UpsideDown);
}

// The suit's ball, its seams drawn in the outline colour.
void Ball(QPainter& painter, int suit, QPointF centre, double r) {
  // The saved state matters because three of the four balls set a clip and later switch clipping
  // off. Restoring brings back whatever clip the caller had.
  painter.save();
  // A white ring, so that the ball shows on a mark of any colour.
  painter.setPen(Qt::NoPen);
  painter.setBrush(White);
  // The puck is flat, so its backing is an ellipse 0.75 r high plus the same margin of 4. That is
  // enough for a puck that reaches 0.65 r up and 0.7 r down.
  painter.drawEllipse(centre, r + 4, suit == 1 ? r * 0.75 + 4 : r + 4);
  switch (suit) {
    case 0: {  // a football: a pentagon in the middle, patches round it
      // Line widths are fractions of r, so the ball keeps its look both at 17 on the aces and at
      // 14 in an athlete's hand.
      Shape(painter, Ellipse(centre, r, r), White, r / 10);
      painter.setClipPath(Ellipse(centre, r, r));
      // A turn of 0 puts one corner straight up. The turn is in radians, clockwise.
      auto pentagon = [&](QPointF at, double size, double turn) {
        QPolygonF p;
        for (int i = 0; i < 5; ++i) {
          const double a = turn + i * 2 * std::numbers::pi / 5;
          p << at + QPointF(size * std::sin(a), -size * std::cos(a));
        }
        painter.setPen(Pen(r / 14));
        painter.setBrush(Outline);
        painter.drawPolygon(p);
      };
      pentagon(centre, r * 0.36, 0);
      for (int i = 0; i < 5; ++i) {
        // The outer patches lie at 36 degrees and every 72 from there, halfway between the corners
        // of the middle pentagon.
        const double a = std::numbers::pi / 5 + i * 2 * std::numbers::pi / 5;
        // Turning by another half circle points a corner at the middle of the ball. With its
        // centre at 0.95 r and a size of 0.34 r, that corner lands at 0.61 r, where the seam drawn
        // next ends at 0.62 r. The clip trims what lies beyond the ball.
        pentagon(centre + QPointF(r * 0.95 * std::sin(a), -r * 0.95 * std::cos(a)), r * 0.34,
                 a + std::numbers::pi);
        painter.setPen(Pen(r / 14));
        painter.drawLine(centre + QPointF(r * 0.36 * std::sin(a), -r * 0.36 * std::cos(a)),
                         centre + QPointF(r * 0.62 * std::sin(a), -r * 0.62 * std::cos(a)));
      }
      // The patches have painted over the inner half of the outline, so it is drawn again. With
      // the clip still on, its outer half would be cut away.
      painter.setClipping(false);
      painter.setPen(Pen(r / 10));
      painter.setBrush(Qt::NoBrush);
      painter.drawEllipse(centre, r, r);
      break;
    }
    case 1: {  // a puck, seen a little from the side
      // Built from the bottom up: lower face, side wall, wall edges, upper face. The wall hides
      // the back of the lower rim, and the upper face hides the top edge of the wall.
      Shape(painter, Ellipse(centre + QPointF(0, r * 0.25), r, r * 0.45), QColor(40, 40, 44), r / 12);
      painter.fillRect(QRectF(centre.x() - r, centre.y() - r * 0.2, 2 * r, r * 0.45), QColor(40, 40, 44));
      painter.setPen(Pen(r / 12));
      painter.drawLine(centre + QPointF(-r, -r * 0.2), centre + QPointF(-r, r * 0.25));
      painter.drawLine(centre + QPointF(r, -r * 0.2), centre + QPointF(r, r * 0.25));
      Shape(painter, Ellipse(centre + QPointF(0, -r * 0.2), r, r * 0.45), QColor(70, 70, 76), r / 12);
      break;
    }
    case 2: {  // a tennis ball
      Shape(painter, Ellipse(centre, r, r), QColor(214, 232, 60), r / 10);
      painter.setClipPath(Ellipse(centre, r, r));
      painter.setPen(QPen(White, r / 7));
      painter.setBrush(Qt::NoBrush);
      // The ellipses are centred outside the ball, at 1.25 r, and reach in to 0.5 r from its
      // centre. The clip leaves just the curved seams.
      painter.drawEllipse(centre + QPointF(-r * 1.25, 0), r * 0.75, r * 0.9);
      painter.drawEllipse(centre + QPointF(r * 1.25, 0), r * 0.75, r * 0.9);
      painter.setClipping(false);
      painter.setPen(Pen(r / 10));
      painter.drawEllipse(centre, r, r);
      break;
    }
    default: {  // a basketball
      Shape(painter, Ellipse(centre, r, r), QColor(232, 118, 36), r / 10);
      painter.setClipPath(Ellipse(centre, r, r));
      painter.setPen(Pen(r / 12));
      painter.setBrush(Qt::NoBrush);
      painter.drawLine(centre + QPointF(-r, 0), centre + QPointF(r, 0));
      painter.drawLine(centre + QPointF(0, -r), centre + QPointF(0, r));
      // The same method as the tennis seams: centres at 1.3 r and a half-width of 0.85 r bring the
      // curves to 0.45 r from the middle.
      painter.drawEllipse(centre + QPointF(-r * 1.3, 0), r * 0.85, r * 1.1);
      painter.drawEllipse(centre + QPointF(r * 1.3, 0), r * 0.85, r * 1.1);
      painter.setClipping(false);
      painter.setPen(Pen(r / 10));
      painter.drawEllipse(centre, r, r);
      break;
    }
  }
  painter.restore();
}

void Ace(QPainter& painter, int suit, int) {
  const QPointF centre(W / 2, H / 2);
  FieldLines(painter, suit, QRectF(27, 20, W - 54, H - 40));
  // The mark runs from y 73 to 193, so its middle is 133, two units above the card's centre. The
  // ring round the spade is moved by the same -2 to match.
  const QRectF big(centre.x() - 56, centre.y() - 62, 112, 120);
  if (suit == 0) {
    // The ace of spades: the pack's badge, a ring of stars round the mark.
    painter.setPen(QPen(Black, 3));
    painter.setBrush(White);
    // The white disc covers the field lines inside the badge, so it has to come after FieldLines
    // and before the mark.
    painter.drawEllipse(centre + QPointF(0, -2), 74, 74);
    painter.setPen(QPen(Black, 1.5));
    painter.drawEllipse(centre + QPointF(0, -2), 68, 68);
    for (int i = 0; i < 24; ++i) {
      const double a = i * std::numbers::pi / 12;
      // The dots run on a radius of 71, halfway between the circles of 74 and 68. There are 24 of
      // them, 15 degrees apart, black and red by turns.
      const QPointF at = centre + QPointF(0, -2) + QPointF(71 * std::sin(a), -71 * std::cos(a));
      painter.setPen(Qt::NoPen);
      painter.setBrush(i % 2 ? Red : Black);
      painter.drawEllipse(at, 1.6, 1.6);
    }
  }
  FillMark(painter, big, suit, MarkColour(suit));
  // The ball's height depends on the mark: 4 below the card's centre for spades and clubs, 6 above
  // for diamonds, 10 above for hearts.
  Ball(painter, suit, QPointF(centre.x(), centre.y() + (suit == 2 ? -6 : suit == 3 ? -10 : 4)), 17);
  if (suit == 0) {
    const QFont font = Font("DejaVu Sans Condensed", true);
    // The text starts at y 221, below the ring, which ends at 207.
    FillText(painter, "SPORTS PACK", QRectF(centre.x() - 40, centre.y() + 86, 80, 12), font, Black);
  }
}

// Court cards: the upper half of the picture, 124 units wide and 112 high, the athlete from the
// waist up over the field of the suit's sport.

constexpr double FW = 124, FH = 112, Mid = FW / 2;
// The face covers x from 45 to 79 and y from 26 to 66. Head and Headwear measure from these
// values, but the neck, the ponytail and the shoulders are at fixed heights and would have to be
// moved by hand.
constexpr double HeadY = 46, HeadRx = 17, HeadRy = 20;

QColor Skin(int suit, int rank) {
  static const QColor tones[] = {QColor(248, 212, 180), QColor(222, 170, 128), QColor(170, 112, 74),
                                 QColor(238, 196, 158)};
  // Consecutive ranks give different tones, so the three courts of a suit differ. So do the four
  // suits within a rank, because 3 × suit modulo 4 gives 0, 3, 2 and 1. The table has four
  // entries, and the modulus must follow it.
  return tones[(suit * 3 + rank) % 4];
}

QColor Hair(int suit, int rank) {
  // The king is grey whatever his suit. For the others the index moves on by one with the suit and
  // with the rank: the knave of suit 0 gets entry 0, the queen of suit 0 entry 1.
  if (rank == 6) return QColor(196, 196, 200);
  static const QColor hair[] = {QColor(70, 44, 26), QColor(230, 190, 90), QColor(30, 26, 24),
                                QColor(150, 70, 30)};
  return hair[(suit + rank) % 4];
}

// Drawn first in each half, as it fills the full 124 by 112 and would cover anything already
// there.
void Field(QPainter& painter, const tSport& sport, int suit) {
  painter.fillRect(QRectF(0, 0, FW, FH), sport.Field);
  QColor line = sport.FieldLine;
  line.setAlpha(150);
  painter.setPen(QPen(line, 2.5));
  painter.setBrush(Qt::NoBrush);
  switch (suit) {
    case 0:
      // Lighter stripes at x 0, 44 and 88, each 22 wide, with the plain field between them. They
      // go in before the circle so as not to cover it.
      for (int i = 0; i < 6; i += 2) painter.fillRect(QRectF(i * 22, 0, 22, FH), sport.Field.lighter(108));
      // The centre lies on the seam at y = FH, so the halves of the picture share one circle.
      // Hockey and basketball do the same with other radii.
      painter.drawEllipse(QPointF(Mid, FH), 34, 34);
      break;
    case 1:
      painter.setPen(QPen(QColor(200, 40, 50, 140), 4));
      painter.drawLine(QPointF(0, FH - 4), QPointF(FW, FH - 4));
      painter.setPen(QPen(line, 2.5));
      painter.drawEllipse(QPointF(Mid, FH), 40, 40);
      break;
    case 2:
      painter.drawLine(QPointF(12, 0), QPointF(12, FH));
      painter.drawLine(QPointF(FW - 12, 0), QPointF(FW - 12, FH));
      painter.drawLine(QPointF(12, 30), QPointF(FW - 12, 30));
      break;
    default:
      painter.setPen(QPen(QColor(190, 140, 84), 1));
      // Ten board lines, at 8, 19 and so on to 107. The pen is changed back afterwards, since the
      // circle is drawn in the line colour.
      for (double y = 8; y < FH; y += 11) painter.drawLine(QPointF(0, y), QPointF(FW, y));
      painter.setPen(QPen(line, 2.5));
      painter.drawEllipse(QPointF(Mid, FH), 36, 36);
      break;
  }
}

void Body(QPainter& painter, const tSport& sport, int rank) {
  QPainterPath jersey;
  // The jersey runs 2 units past FH, so its lower outline falls beyond the seam and not across the
  // picture.
  jersey.moveTo(6, FH + 2);
  jersey.lineTo(10, 88);
  jersey.quadTo(14, 74, 34, 70);
  jersey.lineTo(FW - 34, 70);
  jersey.quadTo(FW - 14, 74, FW - 10, 88);
  jersey.lineTo(FW - 6, FH + 2);
  jersey.closeSubpath();
  Shape(painter, jersey, sport.Jersey);
  // Stripes down the sleeves and a V collar in the trim colour.
  painter.setPen(QPen(sport.JerseyTrim, 5));
  painter.drawLine(QPointF(17, 80), QPointF(13, FH));
  painter.drawLine(QPointF(FW - 17, 80), QPointF(FW - 13, FH));
  QPainterPath collar;
  // The path goes down the outer V to y 86 and back up the inner one to 79, which gives a band 6
  // wide at the shoulders and 7 deep at the point.
  collar.moveTo(Mid - 15, 70);
  collar.lineTo(Mid, 86);
  collar.lineTo(Mid + 15, 70);
  collar.lineTo(Mid + 9, 70);
  collar.lineTo(Mid, 79);
  collar.lineTo(Mid - 9, 70);
  collar.closeSubpath();
  Shape(painter, collar, sport.JerseyTrim, 1.6);
  // The number on the chest: the card's value, eleven or thirteen; the queen wears her medal there.
  if (rank == 5) return;
  // Rank 4 gives 11 and rank 6 gives 13. The text becomes a path so that it can have an outline
  // and a fill of different colours, and its box begins at 86, right at the tip of the collar.
  const QPainterPath number =
      TextPath(QString::number(rank + 7), QRectF(Mid - 14, 86, 28, 16), Font("DejaVu Sans Condensed", true));
  painter.setPen(Pen(1.4));
  painter.setBrush(sport.Number);
  painter.drawPath(number);
}

// Works from back to front: ponytail, neck, ears, face, hair, features. It has to follow Body, as
// the neck ends at y 72, below the shoulder line at 70.
void Head(QPainter& painter, int suit, int rank) {
  const QColor skin = Skin(suit, rank), hair = Hair(suit, rank);
  // The queen's ponytail behind the head.
  if (rank == 5) {
    QPainterPath tail;
    tail.moveTo(Mid + 10, 34);
    tail.cubicTo(Mid + 34, 30, Mid + 36, 56, Mid + 28, 74);
    tail.cubicTo(Mid + 26, 58, Mid + 24, 46, Mid + 12, 44);
    tail.closeSubpath();
    Shape(painter, tail, hair);
  }
  Shape(painter, Polygon({{Mid - 7, 60}, {Mid + 7, 60}, {Mid + 8, 72}, {Mid - 8, 72}}), skin);  // neck
  // The ears are centred on the edge of the face oval, which is drawn after them and hides their
  // inner halves.
  Shape(painter, Ellipse(QPointF(Mid - HeadRx, HeadY + 2), 3.5, 5.5), skin, 1.8);               // ears
  Shape(painter, Ellipse(QPointF(Mid + HeadRx, HeadY + 2), 3.5, 5.5), skin, 1.8);
  Shape(painter, Ellipse(QPointF(Mid, HeadY), HeadRx, HeadRy), skin);
  // Hair over the forehead.
  QPainterPath top;
  top.moveTo(Mid - HeadRx - 0.5, HeadY - 2);
  // The first curve goes from temple to temple. Its control points lie 24 above its ends, so it
  // peaks 18 above them, at HeadY - 20, the top of the face oval. The second curve comes back as
  // the fringe, lower on one side than on the other.
  top.cubicTo(Mid - HeadRx - 1, HeadY - 26, Mid + HeadRx + 1, HeadY - 26, Mid + HeadRx + 0.5, HeadY - 2);
  top.cubicTo(Mid + 10, HeadY - 12, Mid - 6, HeadY - 10, Mid - HeadRx - 0.5, HeadY - 2);
  Shape(painter, top, hair);
  // Eyes, brows, nose and a smile.
  for (int side : {-1, 1}) {
    // White, iris and pupil share one centre and are drawn from large to small, so each remains
    // visible inside the last.
    const QPointF eye(Mid + side * 6.5, HeadY + 1);
    painter.setPen(Pen(1.2));
    painter.setBrush(White);
    painter.drawEllipse(eye, 3.4, 2.6);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(60, 90, 130));
    painter.drawEllipse(eye, 1.8, 1.9);
    painter.setBrush(Outline);
    painter.drawEllipse(eye, 0.9, 0.9);
    painter.setPen(Pen(2, hair.darker(140)));
    painter.drawLine(eye + QPointF(-4, -5.5), eye + QPointF(4, -6.5 + side * 0.5));
  }
  painter.setPen(Pen(1.6, skin.darker(150)));
  painter.setBrush(Qt::NoBrush);
  QPainterPath nose;
  nose.moveTo(Mid, HeadY + 3);
  nose.quadTo(Mid - 3, HeadY + 9, Mid + 1, HeadY + 10);
  painter.drawPath(nose);
  QPainterPath smile;
  smile.moveTo(Mid - 6, HeadY + 13);
  smile.quadTo(Mid, HeadY + 17.5, Mid + 6, HeadY + 13);
  painter.setPen(Pen(1.8, QColor(150, 50, 50)));
  painter.drawPath(smile);
  if (rank == 6) {
    // The veteran's trimmed beard under the smile.
    QPainterPath beard;
    beard.moveTo(Mid - HeadRx + 1, HeadY + 4);
    // The outer edge bottoms out at HeadY + 19 and the inner one returns at HeadY + 17. That makes
    // a narrow strip under the chin which widens towards the jaw and leaves the mouth free.
    beard.cubicTo(Mid - HeadRx + 2, HeadY + 24, Mid + HeadRx - 2, HeadY + 24, Mid + HeadRx - 1, HeadY + 4);
    beard.cubicTo(Mid + 10, HeadY + 12, Mid + 7, HeadY + 17, Mid, HeadY + 17);
    beard.cubicTo(Mid - 7, HeadY + 17, Mid - 10, HeadY + 12, Mid - HeadRx + 1, HeadY + 4);
    Shape(painter, beard, hair, 1.8);
    painter.setPen(Pen(1.8, QColor(150, 50, 50)));
    painter.drawLine(QPointF(Mid - 4, HeadY + 14), QPointF(Mid + 4, HeadY + 14));
  }
}

// Goes on after Head, since bands, helmet and cap cover part of the hair. The king and queen
// return early, so the switch over the sports applies to the knave.
void Headwear(QPainter& painter, const tSport& sport, int suit, int rank) {
  if (rank == 6) {
    // A victor's wreath: two branches of gold leaves from the temples, meeting over the brow.
    for (int side : {-1, 1})
      for (int i = 0; i < 5; ++i) {
        const double t = i / 4.0;
        // The position t runs from 0 at the temple to 1 near the middle: the first leaf is 16 from
        // the centre line and 6 above HeadY, the last is 4 from it and 18 above.
        const QPointF at(Mid + side * (HeadRx - 1) * (1 - 0.75 * t),
                         HeadY - 6 - 12 * std::sin(t * std::numbers::pi / 2));
        painter.save();
        painter.translate(at);
        // The tilt grows from 60 to 95 degrees along the branch, and side mirrors it. The state is
        // saved for each leaf so that the turns don't add up.
        painter.rotate(side * (60 + 35 * t));
        Shape(painter, Ellipse(QPointF(0, -3), 2.4, 5), Gold, 1.2);
        painter.restore();
      }
    return;
  }
  if (rank == 5) {
    // The band takes the jersey's colour where the trim is white: blue for suit 0, green for suit
    // 1. The other two suits use their trim, orange and gold.
    Shape(painter,
          Polygon({{Mid - HeadRx, HeadY - 11},
                   {Mid + HeadRx, HeadY - 11},
                   {Mid + HeadRx - 1, HeadY - 6},
                   {Mid - HeadRx + 1, HeadY - 6}}),
          sport.JerseyTrim == White ? sport.Jersey : sport.JerseyTrim, 1.6);
    return;
  }
  switch (suit) {
    case 0:  // a football player: a captain's headband
      Shape(painter,
            Polygon({{Mid - HeadRx, HeadY - 12},
                     {Mid + HeadRx, HeadY - 12},
                     {Mid + HeadRx - 1, HeadY - 7},
                     {Mid - HeadRx + 1, HeadY - 7}}),
            White, 1.6);
      break;
    case 1: {  // a hockey helmet with a visor
      QPainterPath helmet;
      helmet.moveTo(Mid - HeadRx - 3, HeadY - 2);
      // The shell stands 3 units out from the head on each side, so the hair drawn before it is
      // covered at the temples.
      helmet.cubicTo(Mid - HeadRx - 4, HeadY - 30, Mid + HeadRx + 4, HeadY - 30, Mid + HeadRx + 3, HeadY - 2);
      helmet.lineTo(Mid + HeadRx - 2, HeadY - 6);
      helmet.quadTo(Mid, HeadY - 11, Mid - HeadRx + 2, HeadY - 6);
      helmet.closeSubpath();
      Shape(painter, helmet, sport.Jersey);
      // Alpha 150 lets the eyes show through the visor. It reaches from HeadY - 6 to HeadY + 3,
      // and the eyes are centred at HeadY + 1.
      QColor glass(170, 210, 240, 150);
      Shape(painter,
            Polygon({{Mid - HeadRx + 1, HeadY - 6},
                     {Mid + HeadRx - 1, HeadY - 6},
                     {Mid + HeadRx - 3, HeadY + 3},
                     {Mid - HeadRx + 3, HeadY + 3}}),
            glass, 1.4);
      break;
    }
    case 2: {  // a tennis cap
      QPainterPath cap;
      cap.moveTo(Mid - HeadRx - 1, HeadY - 8);
      cap.cubicTo(Mid - HeadRx, HeadY - 28, Mid + HeadRx, HeadY - 28, Mid + HeadRx + 1, HeadY - 8);
      cap.closeSubpath();
      Shape(painter, cap, White);
      QPainterPath peak;
      peak.moveTo(Mid - HeadRx, HeadY - 8);
      // The peak points to the right: it extends 12 beyond the head there and ends flush with it
      // on the left.
      peak.quadTo(Mid, HeadY - 12, Mid + HeadRx + 12, HeadY - 7);
      peak.quadTo(Mid + 4, HeadY - 3, Mid - HeadRx, HeadY - 8);
      Shape(painter, peak, sport.JerseyTrim);
      break;
    }
    default:  // a basketball headband
      Shape(painter,
            Polygon({{Mid - HeadRx, HeadY - 12},
                     {Mid + HeadRx, HeadY - 12},
                     {Mid + HeadRx - 1, HeadY - 6},
                     {Mid - HeadRx + 1, HeadY - 6}}),
            sport.JerseyTrim, 1.6);
      break;
  }
}

void Hand(QPainter& painter, QPointF at, const QColor& skin) {
  Shape(painter, Ellipse(at, 6, 5.5), skin, 1.8);
}

// Calls Skin with the same suit and rank as Head does, so the hands match the face. The king holds
// the trophy in each suit, the queen wears a medal and holds her sport's equipment, and the knave
// has the equipment alone.
void Attribute(QPainter& painter, const tSport& sport, int suit, int rank) {
  const QColor skin = Skin(suit, rank);
  if (rank == 6) {
    // The trophy: a cup on a stem, two handles.
    const QPointF base(20, 98);
    // The parts of the trophy are measured from the middle of its foot at (20, 98), so moving that
    // one point moves the whole cup together with the hand.
    Shape(painter,
          Polygon({{base.x() - 9, base.y()},
                   {base.x() + 9, base.y()},
                   {base.x() + 7, base.y() - 5},
                   {base.x() - 7, base.y() - 5}}),
          Gold, 1.6);
    Shape(painter,
          Polygon({{base.x() - 2.5, base.y() - 5},
                   {base.x() + 2.5, base.y() - 5},
                   {base.x() + 2, base.y() - 16},
                   {base.x() - 2, base.y() - 16}}),
          Gold, 1.6);
    QPainterPath cup;
    cup.moveTo(base.x() - 13, base.y() - 40);
    cup.lineTo(base.x() + 13, base.y() - 40);
    cup.quadTo(base.x() + 13, base.y() - 16, base.x(), base.y() - 16);
    cup.quadTo(base.x() - 13, base.y() - 16, base.x() - 13, base.y() - 40);
    painter.setPen(Pen(3.2));
    painter.setBrush(Qt::NoBrush);
    // From 90 degrees through 180 gives the left half of the oval, and from -90 the right half
    // below. The cup is filled after them and covers the thick pen ends at its walls.
    painter.drawArc(QRectF(base.x() - 19, base.y() - 37, 10, 13), 90 * 16, 180 * 16);
    painter.drawArc(QRectF(base.x() + 9, base.y() - 37, 10, 13), -90 * 16, 180 * 16);
    Shape(painter, cup, Gold, 1.8);
    painter.setPen(QPen(QColor(255, 236, 160), 2));
    painter.drawLine(QPointF(base.x() - 7, base.y() - 36), QPointF(base.x() - 5, base.y() - 24));
    Hand(painter, base + QPointF(6, -10), skin);
    // Without this return the king would be given a ball, stick or racket on top of the trophy.
    return;
  }
  if (rank == 5) {
    // A gold medal on a ribbon round the neck.
    painter.setPen(Pen(1.4));
    // As with the queen's band, white trim is replaced, here by red, so that the ribbon stands out
    // from the white collar.
    painter.setBrush(sport.JerseyTrim == White ? Red : sport.JerseyTrim);
    // The two strips cross near y 90. The medal, which covers 87 to 103, goes on top and hides
    // their ends. This is the space Body left free by skipping the queen's number.
    painter.drawPath(Polygon({{Mid - 9, 70}, {Mid - 4, 70}, {Mid + 1, 90}, {Mid - 3, 91}}));
    painter.drawPath(Polygon({{Mid + 9, 70}, {Mid + 4, 70}, {Mid - 1, 90}, {Mid + 3, 91}}));
    Shape(painter, Ellipse(QPointF(Mid, 95), 8, 8), Gold, 1.8);
    Shape(painter, Ellipse(QPointF(Mid, 95), 4.5, 4.5), Gold.lighter(115), 1.2);
  }
  // The king has returned, so this is the knave on the left or the queen on the right. Her suit
  // badge is on the left, and this keeps it clear.
  const QPointF hand = rank == 5 ? QPointF(FW - 20, 96) : QPointF(20, 96);
  switch (suit) {
    case 0:
    case 3:
      // The ball is drawn before the hand, which then grips its outer edge: the knave's ball is at
      // (22, 82) and his hand at (12, 88), and the queen's pair is the mirror image.
      Ball(painter, suit, hand + QPointF(rank == 5 ? -2 : 2, -14), 14);
      Hand(painter, hand + QPointF(rank == 5 ? 8 : -8, -8), skin);
      break;
    case 1: {  // a hockey stick
      QPainterPath stick;
      // The blade turns to the left for both ranks. For the queen it spans x 94 to 108, still
      // inside the figure's width of 124.
      stick.moveTo(hand.x() - 4, 4);
      stick.lineTo(hand.x() + 2, 4);
      stick.lineTo(hand.x() + 4, FH - 10);
      stick.lineTo(hand.x() - 10, FH - 6);
      stick.lineTo(hand.x() - 10, FH - 12);
      stick.lineTo(hand.x() - 2, FH - 15);
      stick.closeSubpath();
      Shape(painter, stick, QColor(210, 160, 90), 1.8);
      painter.fillRect(QRectF(hand.x() - 3.5, 30, 5.5, 10), Outline);
      Hand(painter, QPointF(hand.x(), 70), skin);
      break;
    }
    default: {  // a tennis racket
      painter.save();
      // The origin becomes the point where the handle meets the throat, so the racket turns about
      // it. The tilt takes the head away from the body: left for the knave, right for the queen.
      painter.translate(hand.x(), 64);
      painter.rotate(rank == 5 ? 16 : -16);
      Shape(painter, Polygon({{-2.5, 0}, {2.5, 0}, {2.5, 30}, {-2.5, 30}}), Outline, 1.4);
      Shape(painter, Polygon({{-3, -12}, {3, -12}, {1.5, 0}, {-1.5, 0}}), sport.JerseyTrim, 1.4);
      painter.setPen(Pen(3.5));
      painter.setBrush(Qt::NoBrush);
      painter.drawEllipse(QPointF(0, -30), 13, 19);
      // The strings are drawn as full straight lines and cut to the oval by this clip. The restore
      // below ends both the clip and the tilt.
      painter.setClipPath(Ellipse(QPointF(0, -30), 13, 19));
      painter.setPen(QPen(QColor(90, 90, 90), 0.8));
      for (double d = -12; d <= 12; d += 4) painter.drawLine(QPointF(d, -50), QPointF(d, -10));
      for (double d = -48; d <= -12; d += 4) painter.drawLine(QPointF(-14, d), QPointF(14, d));
      painter.restore();
      // Placed in the figure's own units, where the tilted handle ends. For the knave the handle's
      // lower end, 30 below the turning point, comes to about (28.3, 92.8), and the hand is at
      // (28, 92).
      Hand(painter, QPointF(hand.x() + (rank == 5 ? -8 : 8), 92), skin);
      break;
    }
  }
}

// The frame is centred on the card, with 28 left and right and 23 above and below. It is exactly
// FW wide and two FH high, so unlike in the Russian pack the figure needs no scaling.
void Court(QPainter& painter, int suit, int rank) {
  const QRectF frame(28, 23, FW, 2 * FH);
  const tSport sport = Sport(suit);
  DoubleHeaded(painter, frame, [&] {
    // The order matters: the field fills the background, and each later step covers part of the
    // one before it. The badge goes on last so that no equipment hides the suit.
    Field(painter, sport, suit);
    Body(painter, sport, rank);
    Head(painter, suit, rank);
    Headwear(painter, sport, suit, rank);
    Attribute(painter, sport, suit, rank);
    const bool markLeft = rank == 5;
    painter.setPen(Qt::NoPen);
    painter.setBrush(White);
    // The badge takes the corner away from the equipment, left for the queen and right for the
    // others, 4 units in from the edges.
    const QRectF badge(markLeft ? 4 : FW - 26, 4, 22, 24);
    painter.drawRoundedRect(badge, 5, 5);
    FillMark(painter, badge.adjusted(3, 3, -3, -3), suit, MarkColour(suit));
  });
  painter.setPen(QPen(Outline, 2));
  painter.drawLine(QPointF(frame.left(), frame.center().y()), QPointF(frame.right(), frame.center().y()));
  // The frame is an outline. With a brush left over it would cover both figures.
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(MarkColour(suit), 3));
  painter.drawRoundedRect(frame, 6, 6);
}

void Ground(QPainter& painter, int, int) {
  painter.fillRect(QRectF(0, 0, W, H), White);
}

// Backs: the suit's field seen from above, in a white border.

void Pitch(QPainter& painter, const QRectF& f) {
  // Ten stripes of equal height, 25.2 on the card's field of 252, dark and light by turns.
  for (int i = 0; i < 10; ++i)
    painter.fillRect(QRectF(f.left(), f.top() + i * f.height() / 10, f.width(), f.height() / 10),
                     i % 2 ? QColor(58, 146, 66) : QColor(70, 162, 76));
  const QRectF lines = f.adjusted(10, 10, -10, -10);
  painter.setPen(QPen(White, 2.4));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(lines);
  const QPointF c = lines.center();
  painter.drawLine(QPointF(lines.left(), c.y()), QPointF(lines.right(), c.y()));
  painter.drawEllipse(c, 26, 26);
  painter.setBrush(White);
  painter.drawEllipse(c, 2.5, 2.5);
  painter.setBrush(Qt::NoBrush);
  for (int end : {0, 1}) {
    // For each end, y is the goal line and s points into the pitch, 1 from the top and -1 from the
    // bottom. One set of formulas then draws both ends.
    const double y = end ? lines.bottom() : lines.top(), s = end ? -1 : 1;
    // A rectangle needs its upper edge, and at the bottom end that is y - 40. With the goal line
    // at 251 the box starts at 211, while at the top it starts at the line itself, 19.
    painter.drawRect(QRectF(c.x() - 50, std::min(y, y + s * 40), 100, 40));
    painter.drawRect(QRectF(c.x() - 22, std::min(y, y + s * 15), 44, 15));
    // The circle's centre lies 4 beyond the edge of the box, towards the middle. The sweep of 140
    // degrees covers the side facing the centre: 200 to 340 at the top, 20 to 160 at the bottom.
    painter.drawArc(QRectF(c.x() - 20, y + s * 40 - 20 + (end ? -4 : 4) - 0, 40, 40),
                    end ? 20 * 16 : 200 * 16, 140 * 16);
    // The goal stands outside the line, so it goes 5 above y at the top end and starts at y at the
    // bottom end.
    painter.fillRect(QRectF(c.x() - 12, end ? y : y - 5, 24, 5), QColor(240, 240, 240));
  }
}

void Rink(QPainter& painter, const QRectF& f) {
  painter.fillRect(f, QColor(40, 60, 120));
  QPainterPath ice;
  ice.addRoundedRect(f.adjusted(8, 8, -8, -8), 34, 34);
  painter.fillPath(ice, QColor(236, 244, 250));
  painter.setPen(QPen(QColor(30, 30, 40), 2.5));
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(ice);
  // The same rectangle as the ice path, so the markings are measured from the boards.
  const QRectF r = f.adjusted(8, 8, -8, -8);
  const QPointF c = r.center();
  painter.setPen(QPen(QColor(200, 30, 40), 4));
  painter.drawLine(QPointF(r.left(), c.y()), QPointF(r.right(), c.y()));
  painter.setPen(QPen(QColor(30, 80, 190), 5));
  painter.drawLine(QPointF(r.left(), c.y() - 50), QPointF(r.right(), c.y() - 50));
  painter.drawLine(QPointF(r.left(), c.y() + 50), QPointF(r.right(), c.y() + 50));
  painter.setPen(QPen(QColor(200, 30, 40), 2));
  // The ice has corners of radius 34, and 22 below the edge the curve is still about 2 in from the
  // side. Starting 8 in keeps the line on the ice.
  painter.drawLine(QPointF(r.left() + 8, r.top() + 22), QPointF(r.right() - 8, r.top() + 22));
  painter.drawLine(QPointF(r.left() + 8, r.bottom() - 22), QPointF(r.right() - 8, r.bottom() - 22));
  painter.setPen(QPen(QColor(30, 80, 190), 2));
  painter.drawEllipse(c, 22, 22);
  painter.setPen(QPen(QColor(200, 30, 40), 2));
  for (int sx : {-1, 1})
    for (int sy : {-1, 1}) {
      const QPointF spot(c.x() + sx * 36, c.y() + sy * 78);
      painter.drawEllipse(spot, 20, 20);
      painter.setBrush(QColor(200, 30, 40));
      painter.drawEllipse(spot, 2.5, 2.5);
      // The brush was set for the spot and has to go again, or the next large circle would be
      // filled with red.
      painter.setBrush(Qt::NoBrush);
    }
  painter.setBrush(QColor(120, 170, 230));
  for (int end : {0, 1}) {
    const double y = end ? r.bottom() - 22 : r.top() + 22;
    // The half discs face the middle of the rink: the lower half at the top end, the upper half at
    // the bottom end. Their outline is the red pen still set from the circles.
    painter.drawChord(QRectF(c.x() - 12, y - 12, 24, 24), end ? 0 : 180 * 16, 180 * 16);
  }
}

void TennisCourt(QPainter& painter, const QRectF& f) {
  painter.fillRect(f, QColor(56, 128, 76));
  // The court measures 126 by 220 and runs from 27 to 153 and from 25 to 245. The green margin
  // leaves room for the net posts, which stand 8 outside it.
  const QRectF court = f.adjusted(18, 16, -18, -16);
  painter.fillRect(court, QColor(36, 96, 170));
  painter.setPen(QPen(White, 2.2));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(court);
  const double alley = 14;
  painter.drawLine(QPointF(court.left() + alley, court.top()), QPointF(court.left() + alley, court.bottom()));
  painter.drawLine(QPointF(court.right() - alley, court.top()),
                   QPointF(court.right() - alley, court.bottom()));
  const QPointF c = court.center();
  // As a share of the court's height this is 59.4, which puts the service lines at y 75.6 and
  // 194.4.
  const double service = court.height() * 0.27;
  painter.drawLine(QPointF(court.left() + alley, c.y() - service),
                   QPointF(court.right() - alley, c.y() - service));
  painter.drawLine(QPointF(court.left() + alley, c.y() + service),
                   QPointF(court.right() - alley, c.y() + service));
  painter.drawLine(QPointF(c.x(), c.y() - service), QPointF(c.x(), c.y() + service));
  painter.drawLine(QPointF(c.x(), court.top()), QPointF(c.x(), court.top() + 6));
  painter.drawLine(QPointF(c.x(), court.bottom()), QPointF(c.x(), court.bottom() - 6));
  // The net across the middle, its posts beyond the court.
  painter.setPen(QPen(QColor(30, 30, 34), 3));
  // The net is drawn after the court lines, because it crosses the sidelines and the centre line.
  // The white tape follows, 2 higher, over the dark band.
  painter.drawLine(QPointF(court.left() - 8, c.y()), QPointF(court.right() + 8, c.y()));
  painter.setPen(QPen(White, 1.5));
  painter.drawLine(QPointF(court.left() - 8, c.y() - 2), QPointF(court.right() + 8, c.y() - 2));
  painter.setBrush(QColor(30, 30, 34));
  painter.setPen(Qt::NoPen);
  painter.drawEllipse(QPointF(court.left() - 8, c.y()), 3, 3);
  painter.drawEllipse(QPointF(court.right() + 8, c.y()), 3, 3);
}

void Hardwood(QPainter& painter, const QRectF& f) {
  painter.fillRect(f, QColor(214, 164, 104));
  painter.setPen(QPen(QColor(190, 140, 84), 1));
  for (double x = f.left(); x < f.right(); x += 9)
    painter.drawLine(QPointF(x, f.top()), QPointF(x, f.bottom()));
  for (int i = 0; i < 40; ++i) {
    // The remainder steps the joints from board to board, so 40 of them make two passes of 19 and
    // begin a third. Noise scatters their heights along the field.
    const double x = f.left() + 9 * (i % 19), y = f.top() + f.height() * Noise(7, unsigned(i));
    painter.drawLine(QPointF(x, y), QPointF(x + 9, y));
  }
  const QRectF lines = f.adjusted(8, 8, -8, -8);
  const QPointF c = lines.center();
  painter.setPen(QPen(White, 2.4));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(lines);
  painter.drawLine(QPointF(lines.left(), c.y()), QPointF(lines.right(), c.y()));
  painter.setBrush(QColor(200, 30, 44));
  painter.drawEllipse(c, 20, 20);
  for (int end : {0, 1}) {
    const double y = end ? lines.bottom() : lines.top(), s = end ? -1 : 1;
    // Set again for each end, since the arcs below switch the brush off and the second key would
    // otherwise be left without colour.
    painter.setBrush(QColor(200, 30, 44));
    painter.drawRect(QRectF(c.x() - 20, std::min(y, y + s * 56), 40, 56));
    painter.setBrush(Qt::NoBrush);
    // Centred on the inner edge of the key, 56 from the baseline, with the half that faces the
    // middle of the court.
    painter.drawArc(QRectF(c.x() - 20, y + s * 56 - 20, 40, 40), end ? 0 : 180 * 16, 180 * 16);
    // The large arc shares its centre with the hoop, 10 in from the baseline. The offset s * 10
    // appears in both places and has to stay the same.
    painter.drawArc(QRectF(c.x() - 66, y - 66 + s * 10, 132, 132), end ? 0 : 180 * 16, 180 * 16);
    painter.setPen(QPen(QColor(236, 110, 30), 2));
    painter.drawEllipse(QPointF(c.x(), y + s * 10), 4.5, 4.5);
    // Puts the white line back after the orange hoop, ready for the markings at the other end.
    painter.setPen(QPen(White, 2.4));
  }
}

// The numbers follow the order of the suits in Sport: football, hockey, tennis, basketball.
// Anything other than 0, 1 or 2 gets the hardwood.
void DrawBack(QPainter& painter, int back) {
  painter.fillRect(QRectF(0, 0, W, H), White);
  const QRectF field(9, 9, W - 18, H - 18);
  QPainterPath shape;
  shape.addRoundedRect(field, 8, 8);
  painter.save();
  // The field painters fill plain rectangles, and some of their lines run to the edge. This clip
  // gives them the rounded corners and keeps the white border of 9.
  painter.setClipPath(shape);
  switch (back) {
    case 0:
      Pitch(painter, field);
      break;
    case 1:
      Rink(painter, field);
      break;
    case 2:
      TennisCourt(painter, field);
      break;
    default:
      Hardwood(painter, field);
      break;
  }
  painter.restore();
  painter.setPen(QPen(QColor(40, 40, 48), 2));
  painter.setBrush(Qt::NoBrush);
  // Drawn after the clip is lifted, so the full width of the line shows and it covers the cut edge
  // of the field.
  painter.drawPath(shape);
}

}  // namespace

// The drawing functions must stay in the same order as in RussianDeck, as several have the same
// signature and could be swapped by mistake. The first size is in whole numbers, the second is the
// grid the functions draw on, and here the two agree.
tDeckArt SportDeck() {
  return {QSize(180, 270), QSizeF(W, H), Ground, Pips, Court, Ace, Indices, DrawBack};
}
