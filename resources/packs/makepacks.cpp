// Draws the decks of the three card-pack installers into resources/packs/: for each pack its
// "PACK" picture (9 × 4 cells: ranks seven to ace by suit, and a column of four backs), the logo of
// its installer's window and, where the pack has one, the text of its string 1. Made once:
//   cmake --build build --target zen_makepacks && build/resources/packs/zen_makepacks resources/packs
#include <QApplication>
#include <QDir>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>

#include "packArt.h"
#include "platform/pFiles.h"
#include "ui/znDeck.h"

// The helpers at the top build suit marks, fitted text, pip layouts, hatching and half-turn
// symmetry for deck art, and DrawDeck calls the functions held in a tDeckArt to paint a whole deck
// as one grid picture. MakePack runs DrawDeck once per pack and derives both files from that
// picture: the deck itself, reduced by EightBit where asked, and the Logo cut from its cells. A
// deck's functions draw in the deck's own units, with the origin at the cell's top left, because
// DrawDeck sets the transform and clip first. Failures travel back as bool results to main's exit
// code.
QPainterPath MarkPath(const QRectF& box, int suit, bool upsideDown) {
  QTransform t;
  // Qt applies the last transform added first: the path is turned about its own origin, then
  // scaled, and finally its origin is moved to the centre of the box.
  t.translate(box.center().x(), box.center().y());
  t.scale(box.width(), box.height());
  if (upsideDown) t.rotate(180);
  return t.map(SuitPath(suit));
}

// The rank is an index from 0 for the seven to 7 for the ace, and it is not checked here.
QString LatinRank(int rank) {
  static const char* const texts[] = {"7", "8", "9", "10", "J", "Q", "K", "A"};
  return texts[rank];
}

void FillMark(QPainter& painter, const QRectF& box, int suit, const QColor& colour, bool upsideDown) {
  painter.fillPath(MarkPath(box, suit, upsideDown), colour);
}

QFont Font(const char* family, bool bold, bool italic) {
  QFont font(family);
  font.setBold(bold);
  font.setItalic(italic);
  // TextPath rescales the outline to its box, so this size does not decide how large the text
  // comes out there.
  font.setPixelSize(100);
  return font;
}

// Fits the outline's real bounds, not the font's line height, to the box. The height is always
// filled, and the width is squeezed only when the text would be too wide. An outline 60 by 70 in a
// box 10 by 14 gets sy = 0.2 and sx = 10 / 60 = 0.167; in a box 20 wide both are 0.2, and the text
// is 12 wide and centred.
QPainterPath TextPath(const QString& text, const QRectF& box, const QFont& font) {
  QPainterPath path;
  path.addText(0, 0, font, text);
  const QRectF bounds = path.boundingRect();
  // Text without ink, such as a space, has empty bounds and would lead to a division by zero
  // below.
  if (bounds.isEmpty()) return path;
  const double sy = box.height() / bounds.height();
  const double sx = std::min(sy, box.width() / bounds.width());
  QTransform t;
  t.translate(box.center().x() - bounds.center().x() * sx, box.top() - bounds.top() * sy);
  t.scale(sx, sy);
  return t.map(path);
}

void FillText(QPainter& painter, const QString& text, const QRectF& box, const QFont& font,
              const QColor& colour) {
  painter.fillPath(TextPath(text, box, font), colour);
}

// Only the second call is wrapped in save and restore, so painter settings that draw changes and
// does not put back are still there for the second call and for the caller.
void BothWays(QPainter& painter, QPointF centre, const std::function<void()>& draw) {
  draw();
  painter.save();
  painter.translate(centre);
  painter.rotate(180);
  painter.translate(-centre);
  draw();
  painter.restore();
}

// Calls drawHalf twice with the origin at the box's top left, the second time after a half turn
// about the box's centre. Each call therefore draws the same upper half, and what it paints below
// the middle is cut off.
void DoubleHeaded(QPainter& painter, const QRectF& box, const std::function<void()>& drawHalf) {
  for (int half = 0; half < 2; ++half) {
    painter.save();
    painter.translate(box.topLeft());
    if (half == 1) {
      painter.translate(box.width() / 2, box.height() / 2);
      painter.rotate(180);
      painter.translate(-box.width() / 2, -box.height() / 2);
    }
    // The clip is set after the turn, so in the second pass this rectangle covers the lower half
    // of the box. Intersecting keeps any clip the caller has already set.
    painter.setClipRect(QRectF(0, 0, box.width(), box.height() / 2), Qt::IntersectClip);
    drawHalf();
    painter.restore();
  }
}

// Ranks 0 to 3 give 7 to 10 pips: two side columns of three for the first two ranks or four for
// the others, plus one or two in the middle. With four rows in an area 60 high, the side pips lie
// at 0, 20, 40 and 60 and the middle ones of the ten at 10 and 50. A rank above 3 also gets the
// layout of the ten.
std::vector<tPip> PipPlaces(int rank, const QRectF& area) {
  const double left = area.left(), right = area.right(), middle = area.center().x();
  const double top = area.top(), bottom = area.bottom(), centre = area.center().y();
  const double third = area.height() / 3;
  std::vector<QPointF> places;
  auto column = [&](double x, int rows) {
    if (rows == 3)
      for (double y : {top, centre, bottom}) places.emplace_back(x, y);
    else
      for (int i = 0; i < 4; ++i) places.emplace_back(x, top + i * third);
  };
  column(left, rank <= 1 ? 3 : 4);
  column(right, rank <= 1 ? 3 : 4);
  switch (rank) {
    case 0:
      places.emplace_back(middle, (top + centre) / 2);
      break;
    case 1:
      places.emplace_back(middle, (top + centre) / 2);
      places.emplace_back(middle, (centre + bottom) / 2);
      break;
    case 2:
      places.emplace_back(middle, centre);
      break;
    default:
      places.emplace_back(middle, top + third / 2);
      places.emplace_back(middle, bottom - third / 2);
      break;
  }
  std::vector<tPip> pips;
  // Pips below the centre line are turned upside down. The small margin keeps those on the line
  // upright despite rounding.
  for (const QPointF& p : places) pips.push_back({p, p.y() > centre + 1e-6});
  return pips;
}

// The spacing must be above zero, or the loop would not end. The clip is set before the painter is
// moved and turned, so the path is taken in the caller's coordinates.
void Hatch(QPainter& painter, const QPainterPath& path, const QColor& colour, double spacing, double angle,
           double width) {
  painter.save();
  painter.setClipPath(path, Qt::IntersectClip);
  const QRectF bounds = path.boundingRect();
  // Lines as long as the diagonal, spread over the same distance, cover the bounds at any angle.
  // Bounds of 30 by 40 give 50, so d runs from -25 to 25.
  const double reach = std::hypot(bounds.width(), bounds.height());
  painter.translate(bounds.center());
  painter.rotate(angle);
  painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::FlatCap));
  for (double d = -reach / 2; d <= reach / 2; d += spacing)
    painter.drawLine(QPointF(-reach / 2, d), QPointF(reach / 2, d));
  painter.restore();
}

// The outline is symmetric about width / 2 and its base lies one unit below height. The width must
// exceed 26, or the shoulder line from 13 to width - 13 would run backwards.
QPainterPath Robe(double width, double height, double shoulder) {
  QPainterPath robe;
  robe.moveTo(1.5, height + 1);
  robe.lineTo(3.5, shoulder + 6);
  robe.quadTo(5.5, shoulder + 1, 13, shoulder);
  robe.lineTo(width - 13, shoulder);
  robe.quadTo(width - 5.5, shoulder + 1, width - 3.5, shoulder + 6);
  robe.lineTo(width - 1.5, height + 1);
  robe.closeSubpath();
  return robe;
}

// The result depends only on seed and index, with no stored state, so the art does not change with
// the order of calls. Unsigned arithmetic wraps by definition, and the low 24 bits divided by 2 to
// the 24th give a value from 0 to just under 1.
double Noise(unsigned seed, unsigned index) {
  unsigned x = seed * 0x9E3779B9u ^ (index + 0x7F4A7C15u) * 0x85EBCA6Bu;
  x ^= x >> 16;
  x *= 0x7FEB352Du;
  x ^= x >> 15;
  x *= 0x846CA68Bu;
  x ^= x >> 16;
  return (x & 0xFFFFFF) / double(0x1000000);
}

QImage DrawDeck(const tDeckArt& deck) {
  QImage picture(9 * deck.Cell.width(), 4 * deck.Cell.height(), QImage::Format_RGB32);
  picture.fill(Qt::white);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 9; ++column) {
      // Saving and restoring around each cell stops its clip, scale and pens from reaching the
      // next one.
      painter.save();
      const QRect cell(column * deck.Cell.width(), row * deck.Cell.height(), deck.Cell.width(),
                       deck.Cell.height());
      painter.setClipRect(cell);
      painter.translate(cell.topLeft());
      painter.scale(cell.width() / deck.Units.width(), cell.height() / deck.Units.height());
      if (column == 8) {
        deck.Back(painter, row);
      } else {
        deck.Ground(painter, row, column);
        // Columns 0 to 3 are the seven to the ten, 4 to 6 the court cards and 7 the ace. The part
        // is painted over the ground and under the indices. Inside this block, picture means the
        // chosen function and hides the image.
        const tDeckArt::tFacePart& picture = column <= 3 ? deck.Pips : column == 7 ? deck.Ace : deck.Court;
        picture(painter, row, column);
        deck.Indices(painter, row, column);
      }
      painter.restore();
    }
  return picture;
}

namespace {

// Cut into at most 256 colours, each pixel mapped to the nearest: an 8-bit picture. The box of
// colours with the largest squared error is cut in two at its mean, across its widest channel, so
// that fine lines over large fields keep colours of their own.
QImage EightBit(const QImage& picture) {
  using tColours = std::vector<std::pair<QRgb, int>>;
  std::map<QRgb, int> counts;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) ++counts[picture.pixel(x, y) | 0xFF000000u];
  auto channel = [](QRgb c, int k) { return k == 0 ? qRed(c) : k == 1 ? qGreen(c) : qBlue(c); };
  struct tCut {
    double Error = 0, Mean = 0;
    int Channel = 0;
  };
  auto bestCut = [&](const tColours& colours) {
    tCut cut;
    double n = 0;
    for (const auto& entry : colours) n += entry.second;
    for (int k = 0; k < 3; ++k) {
      double sum = 0, squares = 0;
      for (const auto& [c, count] : colours)
        sum += channel(c, k) * count, squares += double(channel(c, k)) * channel(c, k) * count;
      // This is the squared distance from the mean, summed over the pixels. Three pixels of 0 and
      // one of 100 give 10000 - 100 * 100 / 4 = 7500 with a mean of 25, so the cut separates the
      // two values.
      const double error = squares - sum * sum / n;
      if (error > cut.Error) cut = {error, sum / n, k};
    }
    return cut;
  };
  std::vector<tColours> boxes(1, tColours(counts.begin(), counts.end()));
  while (boxes.size() < 256) {
    std::size_t best = 0;
    tCut bestOne;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      const tCut cut = bestCut(boxes[i]);
      if (cut.Error > bestOne.Error) bestOne = cut, best = i;
    }
    // No box has any spread left, so the palette stays shorter than 256.
    if (bestOne.Error <= 0) break;
    tColours low, high;
    for (const auto& entry : boxes[best])
      (channel(entry.first, bestOne.Channel) <= bestOne.Mean ? low : high).push_back(entry);
    // Rounding can leave a tiny error in a box of one colour. Stopping here avoids an empty box,
    // whose average below would divide by zero.
    if (low.empty() || high.empty()) break;
    boxes[best] = std::move(low);
    boxes.push_back(std::move(high));
  }
  QList<QRgb> palette;
  for (const tColours& box : boxes) {
    double r = 0, g = 0, b = 0, n = 0;
    for (const auto& [c, count] : box)
      r += qRed(c) * count, g += qGreen(c) * count, b += qBlue(c) * count, n += count;
    // The average is weighted by pixel count, and adding 0.5 rounds it to the nearest whole value.
    palette.push_back(qRgb(int(r / n + 0.5), int(g / n + 0.5), int(b / n + 0.5)));
  }
  // The flags turn error diffusion off, so flat fields are not speckled with neighbouring colours.
  return picture.convertToFormat(QImage::Format_Indexed8, palette, Qt::ThresholdDither | Qt::AvoidDither);
}

// A fan of three cards of the deck: the window's logo.
QImage Logo(const QImage& deck, QSize cell, int side) {
  QImage logo(side, side, QImage::Format_ARGB32_Premultiplied);
  logo.fill(Qt::transparent);
  QPainter painter(&logo);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  const double height = side * 0.78, width = height * cell.width() / cell.height();
  const int cards[3][2] = {{0, 5}, {3, 6}, {0, 7}};  // queen of spades, king of hearts, ace of spades
  for (int i = 0; i < 3; ++i) {
    painter.save();
    // The cards turn about the middle of their bottom edges, at 96% of the side. The angles are
    // -22, 0 and 22 degrees, and the ace, drawn last, lies on top.
    painter.translate(side / 2.0, side * 0.96);
    painter.rotate(-22 + 22 * i);
    const QRectF place(-width / 2, -height, width, height);
    QPainterPath shape;
    shape.addRoundedRect(place, width / 12, width / 12);
    painter.setClipPath(shape);
    painter.drawImage(
        place, deck,
        QRect(cards[i][1] * cell.width(), cards[i][0] * cell.height(), cell.width(), cell.height()));
    painter.setClipping(false);
    painter.setPen(QPen(QColor(30, 30, 30), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(shape);
    painter.restore();
  }
  return logo;
}

bool Save(const QImage& image, const QDir& folder, const QString& name) {
  const bool saved = image.save(folder.filePath(name), "PNG");
  std::printf("%s %s\n", saved ? "wrote" : "FAILED", name.toUtf8().constData());
  return saved;
}

// The logo is taken from the full-colour deck even when the deck itself is saved with 256 colours.
// A null string1 means that no text file is written.
bool MakePack(const QDir& folder, const QString& name, const tDeckArt& art, bool eightBit,
              const char* string1) {
  // The call also succeeds when the folder is already there. On failure nothing is drawn for this
  // pack.
  if (!folder.mkpath(name)) return false;
  const QDir pack(folder.filePath(name));
  const QImage deck = DrawDeck(art);
  bool ok = Save(eightBit ? EightBit(deck) : deck.convertToFormat(QImage::Format_RGB888), pack, "pack.png");
  ok &= Save(Logo(deck, art.Cell, 64), pack, "logo.png");
  if (string1) ok &= WriteFileAtomic(pack.filePath("string1.txt").toStdString(), string1);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: zen_makepacks FOLDER\n");
    return 2;
  }
  const QDir folder(QString::fromLocal8Bit(argv[1]));
  bool ok = MakePack(folder, "american", AntiqueDeck(), true, nullptr);
  // The right side of &= is evaluated even after a failure, so the remaining packs are still made.
  ok &= MakePack(folder, "russian", RussianDeck(), false, "Fine Russian");
  ok &= MakePack(folder, "sport", SportDeck(), false, "Big Sports pack");
  return ok ? 0 : 1;
}
