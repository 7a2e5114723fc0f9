// "Russian Style": Cyrillic indices (В, Д, К, Т), courts in Russian dress — the knave in a kaftan
// and a fur hat with a poleaxe, the queen in a kokoshnik, the king in a fur-rimmed golden cap with an
// orb — in frames of folk ornament, aces in garlands, and backs of Gzhel, Khokhloma, embroidery and
// Zhostovo flowers.
#include <cmath>
#include <numbers>

#include "packArt.h"

namespace {

// The card's logical size, with its centre at 35.5, 48. Many positions below are plain numbers
// tuned to it, such as the left edge of the court frame, so a new W or H would move the derived
// positions and leave those behind.
constexpr double W = 71, H = 96;

// These colour names, like MarkColour, Shape and Pips below, are used again in packSport.cpp. The
// unnamed namespace around each set keeps the two packs from clashing when the program is linked.
const QColor Paper(252, 249, 240);
const QColor Ink(26, 24, 24);
const QColor Red(196, 24, 30);
const QColor Crimson(170, 26, 36);
const QColor Gold(218, 166, 40);
const QColor Emerald(30, 112, 70);
const QColor Cobalt(32, 66, 146);
const QColor Fur(122, 82, 48);
const QColor Pearl(247, 243, 232);
const QColor Skin(246, 214, 184);

// Suits 0 and 1 are black, 2 and 3 are red. Ace treats suit 0 as spades, and Dress picks the court
// colours by the same numbering.
QColor MarkColour(int suit) {
  return suit >= 2 ? Red : Ink;
}

// Round joins keep the sharp corners of collars, beards and crosses from growing spikes, which
// would show at a scale where the whole card is 71 units wide.
QPen Line(double width = 0.45) {
  return QPen(Ink, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// The pen and brush stay set on the painter afterwards. Code that draws directly after a call must
// set its own, or it inherits this fill and outline.
void Shape(QPainter& painter, const QPainterPath& path, const QColor& fill, double line = 0.45) {
  painter.setPen(Line(line));
  painter.setBrush(fill);
  painter.drawPath(path);
}

// The rank is used as an index with no check, so it must lie in 0 to 7: 0 is the seven, 3 the ten,
// 4 to 6 the knave, queen and king, 7 the ace. The letters are stored as UTF-8, hence fromUtf8.
QString RankText(int rank) {
  static const char* const texts[] = {"7", "8", "9", "10", "В", "Д", "К", "Т"};
  return QString::fromUtf8(texts[rank]);
}

// The lambda draws the upper left corner, and BothWays gives the opposite one from the card's
// centre. The ten has two characters and gets a box 12 wide, ending at 14.4. The other ranks end
// at 12.4, just short of the court ornament, which starts at 13.
void Indices(QPainter& painter, int suit, int rank) {
  const QFont font = Font("DejaVu Serif Condensed", true);
  BothWays(painter, QPointF(W / 2, H / 2), [&] {
    FillText(painter, RankText(rank), QRectF(2.4, 3.4, rank == 3 ? 12 : 10, 11), font, MarkColour(suit));
    FillMark(painter, QRectF(3.4, 16.2, 8, 9), suit, MarkColour(suit));
  });
}

// A small rhombus of embroidery: a red one round a gold heart.
void Rhombus(QPainter& painter, QPointF centre, double r) {
  // No outline here, since at radii near 1 a pen line would swallow the shape. NoPen and the gold
  // brush are still set on return, which matters to callers that go on drawing.
  painter.setPen(Qt::NoPen);
  painter.setBrush(Red);
  painter.drawPath(Polygon(
      {centre + QPointF(0, -r), centre + QPointF(r, 0), centre + QPointF(0, r), centre + QPointF(-r, 0)}));
  painter.setBrush(Gold);
  // The heart is 0.45 of the size, so a rhombus of radius 1.8 gets a gold centre of 0.81.
  const double h = r * 0.45;
  painter.drawPath(Polygon(
      {centre + QPointF(0, -h), centre + QPointF(h, 0), centre + QPointF(0, h), centre + QPointF(-h, 0)}));
}

void Pips(QPainter& painter, int suit, int rank) {
  // The box for the pip centres runs from 23.5 to 47.5 and from 18.5 to 77.5, so its middle is the
  // card's centre. A mark reaches 6 units sideways and 6.6 up and down from its centre.
  for (const tPip& pip : PipPlaces(rank, QRectF(23.5, 18.5, 24, 59)))
    FillMark(painter, QRectF(pip.Centre.x() - 6, pip.Centre.y() - 6.6, 12, 13.2), suit, MarkColour(suit),
             pip.UpsideDown);
  // A stitch of ornament above and below the pips.
  BothWays(painter, QPointF(W / 2, H / 2), [&] {
    // Centres fall at 31.3, 35.5 and 39.7. The larger middle rhombus starts at 33.7 and the left
    // one ends at 32.5, so a gap of 1.2 stays between them.
    for (int i = -1; i <= 1; ++i) Rhombus(painter, QPointF(W / 2 + i * 4.2, 5.4), i == 0 ? 1.8 : 1.2);
  });
}

// A leaf of the garland, pointing along angle (degrees, 0 up).
void Leaf(QPainter& painter, QPointF at, double angle, double length, const QColor& colour) {
  // The saved state undoes the move and the turn, which would otherwise add up from leaf to leaf.
  // It also gives the caller back its pen and brush, unlike Rhombus and Berry.
  painter.save();
  // Moving before turning pins the stalk end of the leaf at the given point. The leaf is drawn
  // upwards from the origin to (0, -length), and positive angles turn clockwise, so 90 points
  // right.
  painter.translate(at);
  painter.rotate(angle);
  QPainterPath leaf;
  leaf.moveTo(0, 0);
  leaf.cubicTo(length * 0.45, -length * 0.3, length * 0.3, -length * 0.85, 0, -length);
  leaf.cubicTo(-length * 0.3, -length * 0.85, -length * 0.45, -length * 0.3, 0, 0);
  painter.setPen(QPen(colour.darker(140), 0.25));
  painter.setBrush(colour);
  painter.drawPath(leaf);
  painter.restore();
}

void Berry(QPainter& painter, QPointF at, double r) {
  painter.setPen(QPen(Crimson.darker(130), 0.25));
  painter.setBrush(Red);
  painter.drawEllipse(at, r, r);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(255, 220, 200));
  painter.drawEllipse(at + QPointF(-r * 0.35, -r * 0.35), r * 0.28, r * 0.28);
}

// A garland round the centre: gold and green leaves on a ring, with clusters of berries.
void Garland(QPainter& painter, QPointF centre, double rx, double ry) {
  painter.setPen(QPen(Emerald.darker(120), 0.6));
  painter.setBrush(Qt::NoBrush);
  painter.drawEllipse(centre, rx, ry);
  // The angle starts at the top and runs clockwise: i = 0 is the top of the ring, i = 7 its right
  // side. The sine goes with x and the negated cosine with y because y grows downwards.
  for (int i = 0; i < 28; ++i) {
    const double a = i * 2 * std::numbers::pi / 28;
    const QPointF at = centre + QPointF(rx * std::sin(a), -ry * std::cos(a));
    const double angle = a * 180 / std::numbers::pi;
    // On a circle the ring runs at angle + 90. This leaf leans 35 degrees outwards from that and
    // the next, at angle + 125, 35 inwards, so both sweep clockwise. Their colours swap with i,
    // which puts one gold and one green leaf at each point.
    Leaf(painter, at, angle + 55, 4.8, i % 2 ? Gold : Emerald);
    Leaf(painter, at, angle - 55 + 180, 4.8, i % 2 ? Emerald : Gold);
  }
  // Six clusters, 60 degrees apart, drawn after the leaves so that they lie on top. The offsets of
  // the three berries don't turn with the ring, so the clusters look alike all the way round.
  for (int i = 0; i < 6; ++i) {
    const double a = i * std::numbers::pi / 3;
    const QPointF at = centre + QPointF(rx * std::sin(a), -ry * std::cos(a));
    Berry(painter, at + QPointF(-1.1, 0), 1.3);
    Berry(painter, at + QPointF(1.1, 0.4), 1.3);
    Berry(painter, at + QPointF(0, -1.3), 1.3);
  }
}

// The unnamed last parameter is the rank, which an ace has no use for. It is kept so that the
// signature matches Pips and Court, which stand beside it in the deck's table.
void Ace(QPainter& painter, int suit, int) {
  const QPointF centre(W / 2, H / 2);
  Garland(painter, centre, 22, 28);
  if (suit == 0) {
    // The ace of spades carries the pack's seal: a gold ring with red stitches inside the garland.
    painter.setPen(QPen(Gold, 1.1));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(centre, 17, 22);
    // One stitch for each 30 degrees, placed on the same 17 by 22 ellipse as the ring, so a change
    // to one must be made to the other.
    for (int i = 0; i < 12; ++i) {
      const double a = i * std::numbers::pi / 6;
      Rhombus(painter, centre + QPointF(17 * std::sin(a), -22 * std::cos(a)), 1.2);
    }
  }
  // The spade is a little smaller to leave room inside its ring: 24 wide and 26.4 high, against a
  // ring 34 wide and 44 high.
  const double s = suit == 0 ? 24 : 26;
  FillMark(painter, QRectF(centre.x() - s / 2, centre.y() - s * 0.55, s, s * 1.1), suit, MarkColour(suit));
  painter.save();
  // The thin inner contour is a smaller mark about the same centre, 0.72 by 0.8 of s. The clip
  // cuts it wherever it would cross the edge of the big mark, and restore then lifts the clip.
  painter.setClipPath(MarkPath(QRectF(centre.x() - s / 2, centre.y() - s * 0.55, s, s * 1.1), suit));
  painter.setPen(QPen(suit >= 2 ? QColor(255, 190, 170) : QColor(150, 150, 160), 0.4));
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(MarkPath(QRectF(centre.x() - s * 0.36, centre.y() - s * 0.4, s * 0.72, s * 0.8), suit));
  painter.restore();
}

// Court figures: the upper half of the picture, 44 units wide and 40 high.

constexpr double FW = 44, FH = 40, Mid = FW / 2;
// The face covers y from 9.9 to 23.1. Face measures its features from these values, while Headwear
// and the neck in Body use fixed heights, so moving the head means moving those too.
constexpr double HeadY = 16.5, HeadRx = 5.6, HeadRy = 6.6;

// Coat colours the robe and the queen's kokoshnik, Trim the front band, collar and sleeve borders.
// Under is used in one place, the crown of the knave's hat.
struct tDress {
  QColor Coat, Trim, Under;
};

tDress Dress(int suit) {
  switch (suit) {
    case 0:
      return {Cobalt, Gold, Crimson};
    case 1:
      return {Emerald, Red, Gold};
    case 2:
      return {Crimson, Gold, Cobalt};
    default:
      return {Red, Cobalt, Gold};
  }
}

// Expects Body to have been drawn already: the chin covers the top of the neck, and the king's
// beard hangs to y 31.5, over a coat whose shoulders start at 25.
void Face(QPainter& painter, int rank) {
  const QColor hair = rank == 6   ? QColor(176, 170, 160)
                      : rank == 5 ? QColor(140, 84, 34)
                                  : QColor(196, 140, 60);
  // The braids go in before the face so that the oval hides their upper ends. The factor side, -1
  // or 1, mirrors one braid into the other.
  if (rank == 5) {
    // Two braids down to the shoulders.
    for (int side : {-1, 1}) {
      QPainterPath braid;
      braid.moveTo(Mid + side * 4.5, HeadY + 1);
      braid.quadTo(Mid + side * 8.5, HeadY + 5, Mid + side * 8, HeadY + 12);
      braid.lineTo(Mid + side * 6, HeadY + 12);
      braid.quadTo(Mid + side * 6.2, HeadY + 5, Mid + side * 3.5, HeadY + 2);
      Shape(painter, braid, hair, 0.35);
    }
  } else {
    // This oval is one unit wider than the face and set 0.6 higher, so a rim of hair shows at the
    // sides and the top. It ends at 22.7, above the chin at 23.1, and so doesn't show as a beard.
    Shape(painter, Ellipse(QPointF(Mid, HeadY - 0.6), HeadRx + 1, HeadRy + 0.2), hair, 0.4);
  }
  Shape(painter, Ellipse(QPointF(Mid, HeadY), HeadRx, HeadRy), Skin, 0.45);
  painter.setPen(QPen(Ink, 0.4, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(QPointF(Mid - 3.3, HeadY - 2.2), QPointF(Mid - 1.1, HeadY - 2.5));
  painter.drawLine(QPointF(Mid + 1.1, HeadY - 2.5), QPointF(Mid + 3.3, HeadY - 2.2));
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(40, 60, 110));
  painter.drawEllipse(QPointF(Mid - 2.2, HeadY - 0.8), 0.6, 0.55);
  painter.drawEllipse(QPointF(Mid + 2.2, HeadY - 0.8), 0.6, 0.55);
  // Rosy cheeks, as on a painted doll.
  painter.setBrush(QColor(236, 130, 120, 120));
  // The cheek colour has an alpha of 120 out of 255, so the skin shows through it.
  painter.drawEllipse(QPointF(Mid - 3.3, HeadY + 1.8), 1.2, 0.9);
  painter.drawEllipse(QPointF(Mid + 3.3, HeadY + 1.8), 1.2, 0.9);
  painter.setPen(QPen(Ink, 0.35));
  painter.setBrush(Qt::NoBrush);
  QPainterPath nose;
  nose.moveTo(Mid, HeadY - 0.4);
  nose.lineTo(Mid - 0.6, HeadY + 2.2);
  nose.lineTo(Mid + 0.5, HeadY + 2.4);
  painter.drawPath(nose);
  if (rank == 6) {
    // A long forked beard.
    QPainterPath beard;
    // The outline goes down the left side to one point, up to the fork at HeadY + 12.5, down to
    // the other point and back up. The last two curves pass below the nose and close the shape.
    beard.moveTo(Mid - 5.4, HeadY + 1.2);
    beard.cubicTo(Mid - 6.5, HeadY + 9, Mid - 3, HeadY + 12, Mid - 1.5, HeadY + 15);
    beard.lineTo(Mid, HeadY + 12.5);
    beard.lineTo(Mid + 1.5, HeadY + 15);
    beard.cubicTo(Mid + 3, HeadY + 12, Mid + 6.5, HeadY + 9, Mid + 5.4, HeadY + 1.2);
    beard.quadTo(Mid + 3, HeadY + 5.8, Mid, HeadY + 5.4);
    beard.quadTo(Mid - 3, HeadY + 5.8, Mid - 5.4, HeadY + 1.2);
    Shape(painter, beard, hair, 0.4);
    painter.setPen(QPen(hair.darker(150), 0.3));
    for (double x : {-2.5, 0.0, 2.5})
      painter.drawLine(QPointF(Mid + x, HeadY + 6.5), QPointF(Mid + x * 0.8, HeadY + 11));
    painter.setPen(QPen(hair.darker(150), 0.7, Qt::SolidLine, Qt::RoundCap));
    QPainterPath moustache;
    moustache.moveTo(Mid - 4, HeadY + 4.6);
    moustache.quadTo(Mid, HeadY + 2.6, Mid + 4, HeadY + 4.6);
    painter.drawPath(moustache);
  } else {
    painter.setPen(QPen(Red, 0.7, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(Mid - 1.2, HeadY + 4), QPointF(Mid + 1.2, HeadY + 4));
    // The knave alone gets a moustache here. The queen stops at the red mouth, and the king took
    // the other branch, which draws no mouth at all.
    if (rank == 4) {
      painter.setPen(QPen(hair.darker(130), 0.55, Qt::SolidLine, Qt::RoundCap));
      QPainterPath moustache;
      moustache.moveTo(Mid - 3, HeadY + 3.4);
      moustache.quadTo(Mid, HeadY + 2.4, Mid + 3, HeadY + 3.4);
      painter.drawPath(moustache);
    }
  }
}

// Must follow Face, since the lower edges of the hats cover the hairline and the top of the face
// oval.
void Headwear(QPainter& painter, const tDress& d, int rank) {
  switch (rank) {
    case 4: {  // a tall hat with a fur band
      QPainterPath crown;
      crown.moveTo(Mid - 6, 10);
      crown.cubicTo(Mid - 7, 2, Mid + 2, -0.5, Mid + 7, 3);
      crown.quadTo(Mid + 5, 5, Mid + 6, 10);
      crown.closeSubpath();
      Shape(painter, crown, d.Under, 0.45);
      QPainterPath band;
      // The fur band spans y 8.4 to 12.4 and so hides the open lower edge of the crown at 10.
      band.addRoundedRect(QRectF(Mid - 7.6, 8.4, 15.2, 4), 2, 2);
      Shape(painter, band, Fur, 0.4);
      painter.setPen(QPen(Fur.darker(140), 0.3));
      // Nine hairs, from 15.5 to 28.3. The last one leans over to 28.9 and still ends inside the
      // band, whose right edge is at 29.6.
      for (double x = Mid - 6.5; x < Mid + 7; x += 1.6) painter.drawLine(QPointF(x, 9), QPointF(x + 0.6, 12));
      Rhombus(painter, QPointF(Mid, 6.4), 1.4);
      break;
    }
    case 5: {  // a kokoshnik: a tall crescent of red and gold, edged with pearls
      QPainterPath kokoshnik;
      kokoshnik.moveTo(Mid - 7.5, 12);
      kokoshnik.cubicTo(Mid - 10, 3, Mid - 5, -0.5, Mid, -0.5);
      kokoshnik.cubicTo(Mid + 5, -0.5, Mid + 10, 3, Mid + 7.5, 12);
      kokoshnik.quadTo(Mid, 8.5, Mid - 7.5, 12);
      Shape(painter, kokoshnik, d.Coat, 0.45);
      QPainterPath inner;
      inner.moveTo(Mid - 5.2, 10);
      inner.cubicTo(Mid - 6.5, 4.5, Mid - 3, 2, Mid, 2);
      inner.cubicTo(Mid + 3, 2, Mid + 6.5, 4.5, Mid + 5.2, 10);
      inner.quadTo(Mid, 7.6, Mid - 5.2, 10);
      Shape(painter, inner, Gold, 0.3);
      Rhombus(painter, QPointF(Mid, 5.2), 1.8);
      painter.setPen(QPen(Ink, 0.2));
      painter.setBrush(Pearl);
      // Thirteen pearls from left to right. The angle runs from 0.08 to 0.92 of a half turn, so
      // the row stops short of the level ends, and the middle pearl, i = 6, sits at the very top.
      for (int i = 0; i <= 12; ++i) {
        const double a = std::numbers::pi * (0.08 + 0.84 * i / 12);
        painter.drawEllipse(QPointF(Mid - 8.4 * std::cos(a), 5.6 - 6 * std::sin(a)), 0.55, 0.55);
      }
      // Strings of pearls over the brow.
      for (int i = 0; i < 7; ++i)
        painter.drawEllipse(QPointF(Mid - 4.5 + 1.5 * i, 10.6 + 0.4 * std::abs(i - 3) * -0.3), 0.45, 0.45);
      break;
    }
    default: {  // a golden cap of filigree with a sable rim and a small cross
      QPainterPath cap;
      cap.moveTo(Mid - 6.2, 9.5);
      cap.cubicTo(Mid - 6.8, 2.5, Mid + 6.8, 2.5, Mid + 6.2, 9.5);
      cap.closeSubpath();
      Shape(painter, cap, Gold, 0.45);
      painter.save();
      // The filigree lines start at y 3.5, but the curve of the cap peaks at about 4.25, so
      // without the clip they would stick out above it. The clip has to be gone before the cross,
      // which stands higher still.
      painter.setClipPath(cap);
      painter.setPen(QPen(Gold.darker(140), 0.3));
      for (double x = Mid - 6; x <= Mid + 6; x += 2.4)
        painter.drawLine(QPointF(Mid + (x - Mid) * 0.2, 3.5), QPointF(x, 10));
      painter.restore();
      for (int i = -1; i <= 1; ++i) Rhombus(painter, QPointF(Mid + i * 3.4, 7.2), 0.9);
      Shape(painter, Polygon({{Mid - 0.45, 4.2}, {Mid + 0.45, 4.2}, {Mid + 0.45, 0.4}, {Mid - 0.45, 0.4}}),
            Gold, 0.3);
      Shape(painter, Polygon({{Mid - 1.6, 1.7}, {Mid + 1.6, 1.7}, {Mid + 1.6, 2.5}, {Mid - 1.6, 2.5}}), Gold,
            0.3);
      QPainterPath rim;
      rim.addRoundedRect(QRectF(Mid - 7.4, 8.6, 14.8, 3.6), 1.8, 1.8);
      Shape(painter, rim, Fur, 0.4);
      painter.setPen(QPen(Fur.darker(140), 0.3));
      for (double x = Mid - 6.5; x < Mid + 7; x += 1.5)
        painter.drawLine(QPointF(x, 9.1), QPointF(x + 0.5, 11.8));
      break;
    }
  }
}

void Body(QPainter& painter, const tDress& d, int rank) {
  constexpr double shoulder = 25;
  // The coat lies at the very back. What follows is stacked on it from the bottom up: front band,
  // sleeve borders, collar, beads and finally the neck.
  Shape(painter, Robe(FW, FH, shoulder), d.Coat, 0.5);
  // An embroidered band down the front: gold, with red rhombi.
  const QPainterPath front =
      Polygon({{Mid - 4, shoulder}, {Mid + 4, shoulder}, {Mid + 5, FH + 1}, {Mid - 5, FH + 1}});
  Shape(painter, front, rank == 5 ? Pearl : d.Trim, 0.35);
  // Rhombi fall at 28.5, 32.5, 36.5 and 40.5. The last one straddles the seam at FH, so the
  // ornament doesn't break off where the two halves of the picture meet.
  for (double y = shoulder + 3.5; y < FH + 1; y += 4) Rhombus(painter, QPointF(Mid, y), 1.7);
  // Borders of the sleeves and, on the king's coat, the sable collar.
  painter.setPen(QPen(d.Trim, 1.1));
  painter.drawLine(QPointF(6.2, 33), QPointF(5, FH));
  painter.drawLine(QPointF(FW - 6.2, 33), QPointF(FW - 5, FH));
  if (rank == 6) {
    QPainterPath collar;
    collar.moveTo(4.5, 30);
    collar.quadTo(Mid, 36, FW - 4.5, 30);
    collar.quadTo(FW - 8, shoulder - 0.5, FW - 14, shoulder - 0.5);
    collar.quadTo(Mid, 28.5, 14, shoulder - 0.5);
    collar.quadTo(8, shoulder - 0.5, 4.5, 30);
    Shape(painter, collar, Fur, 0.45);
    painter.setPen(QPen(Fur.darker(140), 0.3));
    for (double x = 7; x < FW - 6; x += 1.8) painter.drawLine(QPointF(x, 27.5), QPointF(x + 0.6, 31));
  } else {
    // A high standing collar, embroidered.
    Shape(painter,
          Polygon({{Mid - 5, shoulder - 1},
                   {Mid + 5, shoulder - 1},
                   {Mid + 4.4, shoulder + 2.2},
                   {Mid - 4.4, shoulder + 2.2}}),
          rank == 5 ? Pearl : d.Trim, 0.35);
  }
  if (rank == 5) {
    // Beads round the neck.
    painter.setPen(QPen(Ink, 0.2));
    // Nine beads from Mid - 4.8 to Mid + 4.8, gold and red by turns. The term with abs makes the
    // string sag: the end beads are at 28.2 and the middle one, i = 4, at 29.2.
    for (int i = 0; i < 9; ++i) {
      painter.setBrush(i % 2 ? Red : Gold);
      painter.drawEllipse(QPointF(Mid - 4.8 + 1.2 * i, shoulder + 3.2 + 0.25 * (4 - std::abs(i - 4))), 0.6,
                          0.6);
    }
  }
  // Drawn last in Body so that the neck lies over the edge of the collar. Its upper end at 21.5 is
  // covered later by the chin.
  Shape(painter,
        Polygon({{Mid - 2.2, 21.5}, {Mid + 2.2, 21.5}, {Mid + 2.5, shoulder}, {Mid - 2.5, shoulder}}), Skin,
        0.35);
}

// In each branch the hand comes last, so that it appears to hold the object. The dress is passed
// in but lends no colour to any of the three.
void Attribute(QPainter& painter, const tDress& d, int rank) {
  switch (rank) {
    case 6: {  // an orb with a cross
      const QPointF orb(8.5, 31);
      Shape(painter, Ellipse(orb, 3.8, 3.8), Gold, 0.4);
      painter.setPen(QPen(Gold.darker(150), 0.35));
      painter.drawLine(orb + QPointF(-3.8, 0), orb + QPointF(3.8, 0));
      painter.drawLine(orb + QPointF(0, -3.8), orb + QPointF(0, 0));
      Shape(painter,
            Polygon({{orb.x() - 0.4, orb.y() - 3.8},
                     {orb.x() + 0.4, orb.y() - 3.8},
                     {orb.x() + 0.4, orb.y() - 7.2},
                     {orb.x() - 0.4, orb.y() - 7.2}}),
            Gold, 0.25);
      Shape(painter,
            Polygon({{orb.x() - 1.4, orb.y() - 6.2},
                     {orb.x() + 1.4, orb.y() - 6.2},
                     {orb.x() + 1.4, orb.y() - 5.5},
                     {orb.x() - 1.4, orb.y() - 5.5}}),
            Gold, 0.25);
      Rhombus(painter, orb + QPointF(0, 1.8), 0.9);
      // The orb ends at y 34.8 and this hand starts at 34.4, a small overlap that makes it rest in
      // the palm.
      Shape(painter, Ellipse(QPointF(8.5, 36.2), 2.2, 1.8), Skin, 0.35);
      break;
    }
    case 5: {  // a flower
      painter.setPen(QPen(Emerald.darker(120), 0.7));
      painter.drawLine(QPointF(FW - 8, 34), QPointF(FW - 7, 22));
      Leaf(painter, QPointF(FW - 7.6, 28), 55, 4.5, Emerald);
      for (int i = 0; i < 5; ++i) {
        const double a = i * 2 * std::numbers::pi / 5;
        painter.setPen(QPen(Crimson, 0.25));
        painter.setBrush(Red);
        painter.drawEllipse(QPointF(FW - 7 + 1.9 * std::sin(a), 20.5 - 1.9 * std::cos(a)), 1.5, 1.5);
      }
      // The pen is still the crimson one from the petals, so the heart gets the same thin outline.
      painter.setBrush(Gold);
      painter.drawEllipse(QPointF(FW - 7, 20.5), 1, 1);
      Shape(painter, Ellipse(QPointF(FW - 8.2, 33.5), 2.1, 1.9), Skin, 0.35);
      break;
    }
    default: {  // a poleaxe with a crescent blade
      Shape(painter, Polygon({{6, FH + 1}, {7.4, FH + 1}, {7.4, 1}, {6, 1}}), QColor(140, 92, 50), 0.3);
      QPainterPath blade;
      blade.moveTo(7.4, 2.5);
      blade.cubicTo(13.5, 2.5, 14.5, 10, 12.5, 15);
      blade.quadTo(11, 10.5, 7.4, 11);
      blade.closeSubpath();
      Shape(painter, blade, QColor(214, 218, 226), 0.35);
      Shape(painter, Ellipse(QPointF(6.7, 31.5), 2.1, 1.9), Skin, 0.35);
      (void)d;
      break;
    }
  }
}

// The frame of the picture: a gold band with red rhombi between two lines.
void OrnamentFrame(QPainter& painter, const QRectF& frame) {
  // The given rectangle is the inner edge and the band grows outwards by 2.2. For the court frame
  // that means x from 13 to 58 and y from 5.8 to 90.2.
  const QRectF outer = frame.adjusted(-2.2, -2.2, 2.2, 2.2);
  painter.setPen(Qt::NoPen);
  painter.setBrush(Gold);
  QPainterPath band;
  band.addRect(outer);
  band.addRect(frame);
  // With the odd-even rule the inner rectangle becomes a hole. A winding fill would count both
  // rectangles the same way and paint gold over the finished figure.
  band.setFillRule(Qt::OddEvenFill);
  painter.drawPath(band);
  for (double x = outer.left() + 2.6; x < outer.right() - 1; x += 3.6) {
    Rhombus(painter, QPointF(x, outer.top() + 1.1), 0.9);
    Rhombus(painter, QPointF(x, outer.bottom() - 1.1), 0.9);
  }
  // The side columns start 4.4 below the top edge, clear of the row already drawn at the top. On a
  // court card they run from 10.2 to 85.8, which leaves the same 4.4 at the bottom.
  for (double y = outer.top() + 4.4; y < outer.bottom() - 2.5; y += 3.6) {
    Rhombus(painter, QPointF(outer.left() + 1.1, y), 0.9);
    Rhombus(painter, QPointF(outer.right() - 1.1, y), 0.9);
  }
  // Rhombus leaves a gold brush behind, and drawRect would fill the whole picture with it.
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(Ink, 0.35));
  painter.drawRect(outer);
  painter.drawRect(frame);
}

void Court(QPainter& painter, int suit, int rank) {
  // Narrower than the figure's units, so that the frame keeps clear of the indices.
  const QRectF frame(15.2, 8, 40.6, 2 * FH);
  const tDress dress = Dress(suit);
  painter.fillRect(frame, Pearl);
  DoubleHeaded(painter, frame, [&] {
    // Squeezes the 44 units of the figure into the 40.6 of the frame, a factor of about 0.92. The
    // height needs no scaling, as the frame is exactly two halves of FH.
    painter.scale(frame.width() / FW, 1);
    // The order is from back to front: body, face over the neck, hat over the hair, then the
    // attribute and the suit mark. Changing it would hide parts that are meant to be seen.
    Body(painter, dress, rank);
    Face(painter, rank);
    Headwear(painter, dress, rank);
    Attribute(painter, dress, rank);
    // The queen holds her flower on the right, so her mark goes to the left. The knave and king
    // hold theirs on the left and have the mark on the right, with a margin of 1.8 either way.
    FillMark(painter, QRectF(rank == 5 ? 1.8 : FW - 8.2, 1.8, 6.4, 7), suit, MarkColour(suit));
  });
  painter.setPen(QPen(Ink, 0.4));
  painter.drawLine(QPointF(frame.left(), frame.center().y()), QPointF(frame.right(), frame.center().y()));
  // The ornament comes last and covers what sticks out of the frame by less than its own width.
  OrnamentFrame(painter, frame);
}

void Ground(QPainter& painter, int, int) {
  painter.fillRect(QRectF(0, 0, W, H), Paper);
}

// Backs

// A flower of five round petals.
void Flower(QPainter& painter, QPointF centre, double r, const QColor& petal, const QColor& heart,
            double turn = 0) {
  // The turn is in radians, unlike the degrees of Leaf. Petals of radius 0.45 r sit 0.55 r from
  // the centre, so the flower reaches exactly r, and the heart covers the spot where they meet.
  for (int i = 0; i < 5; ++i) {
    const double a = turn + i * 2 * std::numbers::pi / 5;
    painter.setPen(QPen(petal.darker(140), 0.3));
    painter.setBrush(petal);
    painter.drawEllipse(centre + QPointF(r * 0.55 * std::sin(a), -r * 0.55 * std::cos(a)), r * 0.45,
                        r * 0.45);
  }
  painter.setPen(Qt::NoPen);
  painter.setBrush(heart);
  painter.drawEllipse(centre, r * 0.32, r * 0.32);
}

void Gzhel(QPainter& painter, const QRectF& f) {
  painter.fillRect(f, QColor(250, 250, 252));
  const QColor blue(28, 64, 160), light(110, 146, 214);
  const QPointF c = f.center();
  painter.setPen(QPen(blue, 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(f.adjusted(2, 2, -2, -2));
  painter.setPen(QPen(blue, 0.4));
  painter.drawRect(f.adjusted(3.6, 3.6, -3.6, -3.6));
  // A border of brush drops between the two lines.
  painter.setPen(Qt::NoPen);
  painter.setBrush(blue);
  // The drops lie 5.6 in from the edge, within the thin line at 3.6.
  const QRectF drops = f.adjusted(5.6, 5.6, -5.6, -5.6);
  // The 0.1 allows for rounding in the repeated addition, so that the thirteenth drop in the right
  // corner isn't lost.
  for (double x = drops.left(); x <= drops.right() + 0.1; x += drops.width() / 12)
    for (double y : {drops.top(), drops.bottom()}) painter.drawEllipse(QPointF(x, y), 0.9, 0.9);
  // The sides start one step down and stop before the bottom, since the rows above have already
  // filled the corners.
  for (double y = drops.top() + drops.height() / 18; y < drops.bottom() - 0.1; y += drops.height() / 18)
    for (double x : {drops.left(), drops.right()}) painter.drawEllipse(QPointF(x, y), 0.9, 0.9);
  // A big rose in the middle, strokes of the brush round it.
  for (int i = 0; i < 8; ++i) {
    // Each stroke is drawn upwards from the centre and then turned. Without save and restore the
    // turns of 45 degrees would pile up.
    painter.save();
    painter.translate(c);
    painter.rotate(i * 45);
    QPainterPath stroke;
    stroke.moveTo(0, -8);
    stroke.cubicTo(6, -14, 4, -24, 0, -27);
    stroke.cubicTo(1, -22, 1, -14, 0, -8);
    painter.setPen(Qt::NoPen);
    painter.setBrush(i % 2 ? light : blue);
    painter.drawPath(stroke);
    painter.restore();
  }
  // From large to small, or the big disc would cover the others. The radii are 8.2, 5.8 and 3.4 in
  // blue, white and blue, and the largest hides the inner ends of the strokes, which start at 8.
  for (int k = 3; k >= 1; --k) {
    painter.setPen(QPen(blue, 0.6));
    painter.setBrush(k % 2 ? blue : QColor(250, 250, 252));
    painter.drawEllipse(c, 2.4 * k + 1, 2.4 * k + 1);
  }
  for (int sx : {-1, 1})
    for (int sy : {-1, 1}) {
      const QPointF corner(c.x() + sx * 20, c.y() + sy * 31);
      Flower(painter, corner, 6, blue, light);
      Leaf(painter, corner + QPointF(-sx * 4, 0), -sx * 70.0, 6, light);
    }
}

void Khokhloma(QPainter& painter, const QRectF& f) {
  painter.fillRect(f, QColor(22, 16, 14));
  const QPointF c = f.center();
  painter.setPen(QPen(Gold, 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(f.adjusted(2, 2, -2, -2));
  // Two golden stems winding up the card, one the mirror of the other, with leaves and red berries.
  for (int side : {-1, 1}) {
    // Two S-bends, from the bottom to the centre and on to the top. Changing the sign of side
    // mirrors the control points about the middle line, so the two stems cross at the centre.
    QPainterPath stem;
    stem.moveTo(c.x(), f.bottom() - 4);
    stem.cubicTo(c.x() - side * 26, c.y() + 24, c.x() + side * 26, c.y() + 8, c.x(), c.y());
    stem.cubicTo(c.x() - side * 26, c.y() - 8, c.x() + side * 26, c.y() - 24, c.x(), f.top() + 4);
    painter.setPen(QPen(Gold, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(stem);
    for (int i = 1; i < 12; ++i) {
      const double t = i / 12.0;
      // Qt measures the path's angle anticlockwise from the right, while Leaf wants it clockwise
      // from the top, hence 90 minus it: a stem heading straight up gives 90 and so 0. The 50
      // degrees put leaves on alternate sides, and every third one is red.
      Leaf(painter, stem.pointAtPercent(t), 90 - stem.angleAtPercent(t) + (i % 2 ? -50 : 50) * side, 6,
           i % 3 ? Gold : QColor(200, 40, 30));
    }
    for (double t : {0.14, 0.36, 0.64, 0.86}) {
      const QPointF at = stem.pointAtPercent(t) + QPointF(side * 4, 0);
      // The three berries sit at heights -2.2, 0 and 2.2, with the middle one pushed sideways by
      // 2.2, which makes a small triangle that mirrors with side.
      for (int k = 0; k < 3; ++k) Berry(painter, at + QPointF(side * 2.2 * (k % 2), -2.2 + 2.2 * k), 1.5);
    }
  }
  // Last, so that the flower covers the crossing of the stems.
  Flower(painter, c, 7, QColor(210, 40, 30), Gold);
}

void Embroidery(QPainter& painter, const QRectF& f) {
  painter.fillRect(f, QColor(244, 238, 222));
  // Cross-stitch: rows of red rhombi with black hooks, in a red border.
  const double step = 9;
  // Odd rows shift by half a step, 4.5, which sets the rhombi like bricks. Motifs at the edges run
  // over the field and rely on the clip set in DrawBack.
  for (double y = f.top() + 6; y < f.bottom(); y += step)
    for (double x = f.left() + 6 + (int((y - f.top()) / step) % 2) * step / 2; x < f.right(); x += step) {
      painter.setPen(Qt::NoPen);
      painter.setBrush(Red);
      painter.drawPath(Polygon({{x, y - 3.4}, {x + 3.4, y}, {x, y + 3.4}, {x - 3.4, y}}));
      painter.setBrush(QColor(244, 238, 222));
      painter.drawPath(Polygon({{x, y - 1.6}, {x + 1.6, y}, {x, y + 1.6}, {x - 1.6, y}}));
      painter.setBrush(Ink);
      painter.drawEllipse(QPointF(x, y), 0.55, 0.55);
    }
  painter.setPen(QPen(Red, 2));
  painter.setBrush(Qt::NoBrush);
  // The pen is 2 wide and its centre is 1 in from the edge, so the border covers exactly the outer
  // 2 units, over the cut stitches.
  painter.drawRect(f.adjusted(1, 1, -1, -1));
}

void Zhostovo(QPainter& painter, const QRectF& f) {
  painter.fillRect(f, QColor(18, 18, 22));
  const QPointF c = f.center();
  painter.setPen(QPen(Gold, 0.8));
  painter.setBrush(Qt::NoBrush);
  painter.drawRoundedRect(f.adjusted(2.5, 2.5, -2.5, -2.5), 3, 3);
  // A bouquet: leaves in two greens, then the flowers over them.
  for (int i = 0; i < 10; ++i) {
    // Ten leaves of length 17, every 36 degrees. The flower of radius 10 drawn next covers their
    // stalks and leaves the outer 7 units in view.
    const double angle = i * 36 + 18;
    Leaf(painter, c, angle, 17, i % 2 ? QColor(40, 110, 60) : QColor(90, 150, 80));
  }
  Flower(painter, c, 10, QColor(214, 40, 46), QColor(250, 210, 90));
  // The side flowers overlap the middle one: this centre is 15 away and the radius 6.5, so it
  // reaches to within 8.5. The different turns keep the petals from lining up.
  Flower(painter, c + QPointF(-9, -12), 6.5, QColor(250, 246, 236), QColor(240, 190, 60), 0.4);
  Flower(painter, c + QPointF(9, 12), 6.5, QColor(250, 246, 236), QColor(240, 190, 60), 0.9);
  Flower(painter, c + QPointF(10, -11), 5.5, QColor(70, 110, 200), QColor(250, 230, 120), 0.2);
  Flower(painter, c + QPointF(-10, 11), 5.5, QColor(240, 150, 60), QColor(250, 230, 120), 0.6);
  for (int sx : {-1, 1})
    for (int sy : {-1, 1})
      Flower(painter, QPointF(c.x() + sx * 22, c.y() + sy * 33), 3.5, Gold, QColor(200, 40, 30));
}

void DrawBack(QPainter& painter, int back) {
  painter.fillRect(QRectF(0, 0, W, H), Paper);
  const QRectF field(3.5, 3.5, W - 7, H - 7);
  painter.save();
  // Holds the patterns inside the field and so keeps a clean paper border of 3.5 round the card.
  painter.setClipRect(field);
  switch (back) {
    case 0:
      Gzhel(painter, field);
      break;
    case 1:
      Khokhloma(painter, field);
      break;
    case 2:
      Embroidery(painter, field);
      break;
    // Back 3, and any other number not named above, gets this one.
    default:
      Zhostovo(painter, field);
      break;
  }
  painter.restore();
}

}  // namespace

// The order of the entries matters. Ground, Pips, Court, Ace and Indices share one signature, so
// two of them swapped could go unnoticed until the cards are drawn.
tDeckArt RussianDeck() {
  return {QSize(71, 96), QSizeF(W, H), Ground, Pips, Court, Ace, Indices, DrawBack};
}
