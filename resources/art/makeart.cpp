// Draws the program's decoration pictures into a folder: the title-screen wallpaper, the table's
// felt, the table and about labels, the trademark, the two title-screen banners and the program's
// icon. They are made once and kept under resources/pictures:
//   cmake --build build --target zen_makeart && build/resources/zen_makeart resources/pictures
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>

#include "platform/pFiles.h"
#include "platform/pJpeg.h"
#include "ui/znDeck.h"

namespace {

// Each picture is built in memory as a QImage by its own function, and main writes it out: the
// wallpaper first, then the set that is repeated for each language, then the pictures shared by
// both. The two textures sum three layers of tPeriodicNoise and set their pixels one by one, while
// the rest are painted with QPainter. The wallpaper goes through EncodeJpeg and WriteFileAtomic,
// the others through Save as PNG. Fonts need a living QApplication, so main creates it before
// drawing. A failed write does not stop the later ones and shows up in the exit code.
const QColor Gold(222, 184, 92);
const QColor DeepGreen(12, 74, 42);

// Value noise on a grid of period cells, so that the picture tiles without seams.
class tPeriodicNoise {
 public:
  // The seed fixes the generator's sequence, so a given seed fills the grid with the same values,
  // from 0 up to 1, on every run of one build.
  tPeriodicNoise(int period, unsigned seed) : Period(period), Values(period * period) {
    std::mt19937 random(seed);
    for (double& v : Values) v = std::uniform_real_distribution<double>(0, 1)(random);
  }
  // Blends the four grid values around the point, first along x on the rows above and below, then
  // along y between those two results. The result stays within the range of the grid values, so
  // weights that add up to 1 keep a sum of layers between 0 and 1.
  double At(double x, double y) const {
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const double fx = Smooth(x - x0), fy = Smooth(y - y0);
    auto v = [&](int i, int j) { return Values[Wrap(j) * Period + Wrap(i)]; };
    const double top = v(x0, y0) * (1 - fx) + v(x0 + 1, y0) * fx;
    const double bottom = v(x0, y0 + 1) * (1 - fx) + v(x0 + 1, y0 + 1) * fx;
    return top * (1 - fy) + bottom * fy;
  }

 private:
  // The slope is zero at 0 and at 1, so neighbouring cells join without a visible crease. For
  // example, 0.25 becomes 0.0625 * 2.5 = 0.156.
  static double Smooth(double t) { return t * t * (3 - 2 * t); }
  // The remainder of a negative number is negative or zero in C++, hence the second step: with a
  // period of 8, -1 gives -1 + 8 = 7, and 8 gives 0.
  int Wrap(int i) const { return ((i % Period) + Period) % Period; }
  int Period;
  std::vector<double> Values;
};

// Green baize: fine fibres over soft clouds, 256 pixels square and seamless.
QImage Baize() {
  constexpr int size = 256;
  const tPeriodicNoise clouds(8, 3), fibres(64, 5), grain(128, 9);
  QImage image(size, size, QImage::Format_RGB888);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // The picture must span exactly as many cells as the layer's period, or the edges would not
      // meet. Here x = 256 would give u = 8, which wraps to cell 0, the same as x = 0. The fibres
      // and grain follow the same rule with 64 and 128.
      const double u = x * 8.0 / size, v = y * 8.0 / size;
      const double light = 0.55 * clouds.At(u, v) + 0.3 * fibres.At(x * 64.0 / size, y * 64.0 / size) +
                           0.15 * grain.At(x * 128.0 / size, y * 128.0 / size);
      // As light runs from 0 to 1, k runs from 0.78 to 1.12, so green goes from 81 to 116 and the
      // limits of 255 are not reached.
      const double k = 0.78 + 0.34 * light;
      image.setPixelColor(
          x, y, QColor(std::min(255, int(14 * k)), std::min(255, int(104 * k)), std::min(255, int(58 * k))));
    }
  return image;
}

// The table's felt: fine fibres in near-white, 128 pixels square and seamless. The table view XORs
// it with the inverted table colour, so that it shows as that colour with the fibres in it.
QImage Felt() {
  constexpr int size = 128;
  const tPeriodicNoise clouds(4, 11), fibres(64, 13), grain(128, 17);
  QImage image(size, size, QImage::Format_RGB888);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // The grain has one cell per pixel, so it is read at whole coordinates and gives raw grid
      // values without blending. The fibres have one cell per two pixels: 128 / 2 = 64, their
      // period.
      const double light = 0.45 * clouds.At(x * 4.0 / size, y * 4.0 / size) +
                           0.35 * fibres.At(x / 2.0, y / 2.0) + 0.2 * grain.At(x, y);
      // The darkening is between 4 and 29, which keeps v between 226 and 251.
      const int v = 255 - static_cast<int>(4 + 26 * light);
      image.setPixelColor(x, y, QColor(v, v, v));
    }
  return image;
}

void Text(QPainter& painter, const QRectF& box, const QString& text, const QFont& font, const QColor& colour,
          Qt::Alignment align = Qt::AlignCenter) {
  painter.setFont(font);
  painter.setPen(colour);
  painter.drawText(box, align, text);
}

QFont Serif(int pixels, bool bold = true) {
  QFont font("Liberation Serif");
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

// Paints the card upright into a picture of its own, then draws that picture turned by angle in
// degrees, with the middle of the card's bottom edge at the given point. The height is a whole
// number: a width of 58 gives 58 * 96 / 71 = 78.
void Card(QPainter& painter, const QPointF& at, double angle, iCard card, int width) {
  const int height = width * 96 / 71;
  QImage face(width, height, QImage::Format_ARGB32_Premultiplied);
  face.fill(Qt::transparent);
  {
    // The inner block ends this painter before the face is used as a source for the other one.
    QPainter p(&face);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // The half-pixel inset puts the one-pixel outline on pixel centres, so its straight sides stay
    // sharp.
    shape.addRoundedRect(QRectF(0.5, 0.5, width - 1, height - 1), width / 14.0, width / 14.0);
    p.setClipPath(shape);
    const QString ranks[] = {"7", "8", "9", "10", "J", "Q", "K", "A"};
    DrawBuiltInFace(p, face.rect(), card, ranks[CardRank(card)]);
    // With the clip still on, the outer half of the outline would be cut away.
    p.setClipping(false);
    p.setPen(QPen(Qt::black, 1));
    p.drawPath(shape);
  }
  painter.save();
  painter.translate(at);
  painter.rotate(angle);
  painter.drawImage(QPointF(-width / 2.0, -height), face);
  painter.restore();
}

// A fan of the four aces.
void AceFan(QPainter& painter, const QPointF& pivot, int width) {
  // The angles are -27, -9, 9 and 27 degrees about one pivot, and later cards lie over earlier
  // ones. Rank 7 is the ace, the last entry of the rank table in Card.
  for (int i = 0; i < 4; ++i) Card(painter, pivot, -27 + 18 * i, MakeCard(i, 7), width);
}

QImage DeskLabel(const QString& name, const QString& game) {
  QImage image(150, 56, QImage::Format_RGB888);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillRect(image.rect(), DeepGreen);
  painter.setPen(QPen(Gold, 2));
  painter.drawRoundedRect(QRectF(2, 2, 146, 52), 6, 6);
  Text(painter, QRectF(0, 4, 150, 30), name, Serif(24), Gold);
  Text(painter, QRectF(0, 30, 150, 22), game, Serif(14, false), QColor(236, 226, 196));
  return image;
}

QImage Trademark() {
  QImage image(220, 64, QImage::Format_RGB888);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  QLinearGradient ground(0, 0, 0, 64);
  ground.setColorAt(0, QColor(20, 90, 52));
  ground.setColorAt(1, QColor(8, 52, 30));
  painter.fillRect(image.rect(), ground);
  for (int suit = 0; suit < 4; ++suit) {
    // Pen and brush are set again on each turn, so the discs do not depend on what DrawSuitMark
    // leaves in the painter.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(250, 246, 234));
    painter.drawEllipse(QPointF(16 + suit * 20, 32), 9, 9);
    DrawSuitMark(painter, QRectF(10 + suit * 20, 26, 12, 12), suit);
  }
  // The last disc ends at 16 + 3 * 20 + 9 = 85, so the text starts clear of it at 92.
  Text(painter, QRectF(92, 8, 124, 48), "ZENTAVEL", Serif(24), Gold, Qt::AlignLeft | Qt::AlignVCenter);
  return image;
}

QImage AboutLabel(const QString& name, const QString& game) {
  QImage image(320, 150, QImage::Format_RGB888);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  // The farthest corner, at the top right, is about 251 from the centre, so the radius of 260
  // carries the gradient over the whole picture.
  QRadialGradient ground(QPointF(100, 120), 260);
  ground.setColorAt(0, QColor(26, 120, 66));
  ground.setColorAt(1, QColor(6, 46, 26));
  painter.fillRect(image.rect(), ground);
  // Cards 58 wide and 78 high, leaning 27 degrees, reach about 61 to each side of the pivot, so
  // the fan ends near x = 153, before the text at 170.
  AceFan(painter, QPointF(92, 142), 58);
  Text(painter, QRectF(170, 30, 145, 44), name, Serif(30), Gold);
  Text(painter, QRectF(170, 74, 145, 30), game, Serif(13, false), QColor(236, 226, 196));
  return image;
}

QImage Banner(const QString& title, const QString& subtitle, const QColor& left, const QColor& right,
              int suit) {
  QImage image(206, 40, QImage::Format_RGB888);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  QLinearGradient ground(0, 0, 206, 0);
  ground.setColorAt(0, left);
  ground.setColorAt(1, right);
  painter.fillRect(image.rect(), ground);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(250, 246, 234));
  painter.drawRoundedRect(QRectF(5, 5, 30, 30), 5, 5);
  DrawSuitMark(painter, QRectF(10, 9, 20, 22), suit);
  Text(painter, QRectF(42, 2, 160, 22), title, Serif(17), QColor(255, 255, 255),
       Qt::AlignLeft | Qt::AlignVCenter);
  Text(painter, QRectF(42, 22, 160, 16), subtitle, Serif(11, false), QColor(240, 232, 204),
       Qt::AlignLeft | Qt::AlignVCenter);
  return image;
}

QImage Icon(int size) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  // The shapes below are given in a 32-unit square. A size of 64 gives s = 2, which doubles the
  // pen widths as well.
  const double s = size / 32.0;
  painter.scale(s, s);
  painter.setPen(QPen(QColor(20, 20, 20), 1));
  painter.setBrush(DeepGreen);
  painter.drawRoundedRect(QRectF(1, 1, 30, 30), 6, 6);
  painter.setPen(QPen(QColor(30, 30, 30), 0.8));
  painter.setBrush(QColor(252, 250, 244));
  painter.save();
  painter.translate(16, 16);
  painter.rotate(-12);
  painter.drawRoundedRect(QRectF(-9, -12, 18, 24), 2.5, 2.5);
  painter.restore();
  // Drawn after restore, so the mark stands upright on the tilted card.
  DrawSuitMark(painter, QRectF(9.5, 8.5, 13, 14), 0);
  return image;
}

bool Save(const QImage& image, const QDir& folder, const char* name) {
  const bool saved = image.save(folder.filePath(name), "PNG");
  std::printf("%s %s\n", saved ? "wrote" : "FAILED", name);
  return saved;
}

}  // namespace

int main(int argc, char** argv) {
  // Qt reads this variable while QApplication is being constructed, so it must be set before that.
  // The offscreen platform needs no display, and a value already set by the caller is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // QApplication takes the options it knows out of argc and argv, so the count is checked after it
  // is constructed.
  if (argc != 2) {
    std::fprintf(stderr, "usage: zen_makeart FOLDER\n");
    return 2;
  }
  const QDir folder(QString::fromLocal8Bit(argv[1]));
  const QImage baize = Baize();
  tRgbImage rgb{baize.width(), baize.height(), {}};
  // Rows are copied one at a time because QImage pads each scan line to a multiple of four bytes,
  // while Pixels receives just the three bytes of each pixel, row after row.
  for (int y = 0; y < baize.height(); ++y)
    rgb.Pixels.insert(rgb.Pixels.end(), baize.constScanLine(y), baize.constScanLine(y) + baize.width() * 3);
  const bool wallpaper =
      WriteFileAtomic(folder.filePath("background.jpg").toStdString(), EncodeJpeg(rgb, 88));
  std::printf("%s background.jpg\n", wallpaper ? "wrote" : "FAILED");
  bool ok = wallpaper;
  // The pictures with words, in Russian and, under the names with "_en", in English.
  struct tWords {
    const char* Suffix;
    const char *Name, *Game, *AboutGame, *Magazine, *MagazineWhat, *Club, *ClubWhat;
  };
  const tWords languages[] = {
      {"", "Зентавель", "преферанс", "преферанс для Windows", "Журнал игроков", "статьи, задачи, турниры",
       "Клуб «Зентавель»", "игра в сети, рейтинги"},
      {"_en", "Zentavel", "preference", "Preference for Windows", "Players' magazine",
       "articles, problems, tournaments", "Zentavel club", "online play, ratings"},
  };
  for (const tWords& words : languages) {
    // The suffix goes last, even after a stem that ends in a language code: banner_zen_ru becomes
    // banner_zen_ru_en.png.
    const auto file = [&](const char* stem) { return std::string(stem) + words.Suffix + ".png"; };
    // The &= operator does not short-circuit, so Save runs even when ok is already false. The
    // string from file lives until the end of the statement, which keeps the c_str pointer valid
    // during the call.
    ok &= Save(DeskLabel(words.Name, words.Game), folder, file("desktoplabel").c_str());
    ok &= Save(AboutLabel(words.Name, words.AboutGame), folder, file("about").c_str());
    ok &= Save(Banner(words.Magazine, words.MagazineWhat, QColor(120, 20, 30), QColor(200, 70, 60), 3),
               folder, file("banner_vud").c_str());
    ok &= Save(Banner(words.Club, words.ClubWhat, QColor(14, 60, 120), QColor(40, 120, 190), 0), folder,
               file("banner_zen_ru").c_str());
  }
  ok &= Save(Trademark(), folder, "trademark.png");
  ok &= Save(Icon(64), folder, "icon64.png");
  ok &= Save(Felt(), folder, "tablewall.png");
  return ok ? 0 : 1;
}
