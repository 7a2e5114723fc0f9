/*
 * Draws the score sheet of a desk in three steps: ReadPoolSheet copies the figures out of the
 * desk, LayoutPool turns them into lists of shapes and texts for a given size, font and tag, and
 * paintEvent replays the lists. TPoolBox keeps the copied sheet, so a new size, font or tag is
 * laid out again without the desk, while a changed score needs another ShowDesk. The same box
 * serves the separate window and the table, and ShowTableSheet gives the table a tag that depends
 * on the window's.
 */
#include "ui/znPool.h"

#include <QFontMetrics>
#include <QPainter>
#include <QScreen>
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "engine/mSystem.h"
#include "ui/Mlangua.h"
#include "ui/mControl.h"

bool AdminMode = false;
TZentavelPool* ZentavelPool = nullptr;

namespace {

const QColor LightYellow(255, 255, 128), PaleYellow(255, 255, 192);
// Read with red in the lowest byte this is 255, 255, 128, the same colour as LightYellow.
constexpr tStoredColor LightYellowColor = 0x80FFFF;
constexpr int SheetWidth = 260, SheetMinHeight = 240;

bool IsTournament(const tCardDesk& desk) {
  return desk.GameKind == gkTournamentFixed || desk.GameKind == gkTournamentGenerated;
}

// Builds the drawing of one sheet; the notation follows the sheet's geometry.
class tPoolPainter {
 public:
  tPoolPainter(const tZenFont& font, tPoolLayout& layout) : Font(font), Metrics(font.ToQFont()), Out(layout) {
    // A strip must hold a line of text whether upright or turned, so the larger of a wide letter
    // and the line height counts.
    Thickness = std::max(Metrics.horizontalAdvance("W") + 1, Metrics.height());
  }

  int Thickness;

  void Line(int x1, int y1, int x2, int y2, int pen) {
    Out.Shapes.push_back({tPoolShape::psLine, {x1, y1}, {x2, y2}, pen, {}});
  }
  void Rect(int x1, int y1, int x2, int y2, const QColor& brush) {
    Out.Shapes.push_back({tPoolShape::psRect, {x1, y1}, {x2, y2}, 1, brush});
  }
  void Box(int x1, int y1, int x2, int y2) {
    Out.Shapes.push_back({tPoolShape::psRoundRect, {x1, y1}, {x2, y2}, 1, Qt::white});
  }
  // With tag 0 the centre is a white circle for the limit, otherwise a picture. The picture's far
  // corner is one further out because paintEvent takes one off it: from q - 20 to q + 20 makes 41
  // pixels.
  void Mark(int q, int r, int tag) {
    if (tag == 0)
      Out.Shapes.push_back({tPoolShape::psCircle, {q - 20, r - 20}, {q + 20, r + 20}, 2, Qt::white});
    else
      Out.Shapes.push_back({tPoolShape::psMark, {q - 20, r - 20}, {q + 21, r + 21}, 1, {}});
  }
  void Centred(const std::string& text, int x, int y, bool red = false) {
    const QString shown = QString::fromStdString(text);
    Out.Texts.push_back({text, {x - Metrics.horizontalAdvance(shown) / 2, y - Metrics.height() / 2}, 0, red});
  }
  // The closed entries in black, the open one in red after them; the oldest entries give way
  // until the text fits the strip.
  void Column(std::string text, int angle, int left, int top, int right, int bottom) {
    // For turned text, top is where the writing starts and bottom where it ends. Text written
    // upward passes the larger y as top, hence the absolute values.
    const bool turned = angle != 0;
    const int width = std::abs(right - left), height = std::abs(bottom - top);
    const int room = turned ? height : width;
    QPoint at = turned ? QPoint(left + Thickness + (width - Thickness) / 2, top)
                       : QPoint(left, top + (height - Thickness) / 2);
    // Entries are separated by dots and go from the front: "2.4.10" becomes "4.10", then "10". If
    // even the last entry is too long, the text ends up empty and nothing is drawn.
    while (!text.empty() && TextSize(Font, text).width() > room) {
      const std::size_t dot = text.find('.');
      text = dot == std::string::npos ? std::string() : text.substr(dot + 1);
    }
    // The split falls after the last dot: "2.4" gives "2." in black and "4" in red. A text that
    // ends with a dot has no open entry and stays black.
    const std::size_t last = text.rfind('.');
    const std::string closed = last == std::string::npos ? std::string() : text.substr(0, last + 1);
    const std::string open = text.substr(closed.size());
    if (!closed.empty()) {
      Out.Texts.push_back({closed, at, angle, false});
      const int advance = TextSize(Font, closed).width();
      // The red part continues where the black one ends: to the right for upright text, down for a
      // negative angle, up for a positive one.
      at += angle == 0 ? QPoint(advance, 0) : angle < 0 ? QPoint(0, advance) : QPoint(0, -advance);
    }
    if (!open.empty()) Out.Texts.push_back({open, at, angle, true});
  }

 private:
  // Held by reference, like Out: the painter must not outlive the font and layout given to
  // LayoutPool.
  const tZenFont& Font;
  QFontMetrics Metrics;
  tPoolLayout& Out;
};

std::string Signed(int value) {
  return value > 0 ? "+" + std::to_string(value) : std::to_string(value);
}

}  // namespace

tPoolSheet ReadPoolSheet(const tCardDesk* desk) {
  tPoolSheet sheet;
  // Without a desk or its referee the sheet keeps HasDesk unset, and LayoutPool then shows its
  // sample texts.
  if (!desk || !desk->Referee) return sheet;
  sheet.HasDesk = true;
  sheet.TwoPlayers = desk->GetGusarik();
  sheet.Limit = desk->GameLimit;
  std::int64_t pools = 0;  // three pools, like three limits, pass the 32-bit bound
  for (int place = piEast; place <= piWest; ++place) {
    const tPlace& where = desk->GetPlace(place);
    for (int column = 0; column < 4; ++column)
      sheet.Columns[static_cast<std::size_t>(place)][static_cast<std::size_t>(column)] =
          where.ColumnText(column);
    sheet.Totals[static_cast<std::size_t>(place)] = where.ScoreValue(skGameResult);
    pools += where.ColumnValue(scPool);
  }
  sheet.Tournament = IsTournament(*desk);
  const bool leningradRunning = desk->Stage != dsEndOfGame && desk->GameStyle == gyLeningrad;
  sheet.FigureBox = sheet.Tournament || leningradRunning;
  if (sheet.Tournament) {
    // A tournament shows the deals still to play; AdminMode replaces them with the tournament
    // points, but just for generated tournaments.
    sheet.Figure = AdminMode && desk->GameKind == gkTournamentGenerated
                       ? std::to_string(desk->TournamentPoints)
                       : std::to_string(desk->GameLimit - desk->DealCount);
  } else if (leningradRunning) {
    const std::int64_t players = sheet.TwoPlayers ? 2 : 3;
    // What is left of the common pool: with three players, a limit of 20 and pools of 10, 5 and 0
    // it is 60 - 15 = 45. The 64-bit players keeps the product from overflowing an int.
    sheet.Figure = std::to_string(players * desk->GameLimit - pools) + " " + TranslateText("в игре");
  }
  return sheet;
}

tPoolLayout LayoutPool(QSize size, const tPoolSheet& sheet, const tZenFont& font, int tag) {
  tPoolLayout layout;
  tPoolPainter draw(font, layout);
  // All positions derive from these. A sheet 260 wide and 400 high gives q = 130, a = 43, b = 21,
  // and as it is not wider than high, r = 400 - 130 = 270 and unit = 260, so c = 43 and e = 21.
  // The two-player sheet always puts r at half the height.
  const int w = size.width(), h = size.height(), q = w / 2, a = w / 6, b = w / 12;
  const bool two = sheet.TwoPlayers;
  const int r = h < w || two ? h / 2 : h - w / 2, unit = h < w || two ? h : w;
  const int c = unit / 6, e = unit / 12, t = draw.Thickness;
  const auto& columns = sheet.Columns;
  // Shapes are painted in the order they are added, so backgrounds come before the lines, marks
  // and boxes they would otherwise cover. Texts are painted after all shapes.
  draw.Rect(0, 0, w, h, LightYellow);
  if (two) {
    draw.Line(0, r - 2, w, r - 2, 2);
    draw.Line(0, r + 2, w, r + 2, 2);
    draw.Rect(0, r - c - e, w, r - c, PaleYellow);
    draw.Rect(0, r + c, w, r + c + e, PaleYellow);
    draw.Mark(q, r, tag);
    draw.Box(4, r - 10, 44, r + 10);
    if (sheet.FigureBox) draw.Box(w - 84, r - 10, w - 4, r + 10);
    if (tag == 0) draw.Centred(std::to_string(sheet.Limit), q, r);
    draw.Centred(Signed(sheet.Totals[piSouth]), 24, r);
    if (sheet.Tournament)
      draw.Centred(sheet.Figure, q, 14, true);
    else if (sheet.FigureBox)
      draw.Centred(sheet.Figure, w - 40, r, true);
    const int x0 = t * q / std::max(r, 1) + 4;
    const auto& south = columns[piSouth];
    const auto& west = columns[piWest];
    // South's strips lie below the middle and West's mirror them above it; East gets none on this
    // sheet.
    draw.Column(south[2], 0, x0, r + c + e, w - x0, r + c + e + t);
    draw.Column(south[0], 0, x0, r + c, w - x0, r + c + e);
    draw.Column(south[1], 0, x0, r + c - t - 1, w - x0, r + c - 1);
    draw.Column(west[3], 0, x0, r - c - e - t, w - x0, r - c - e - 1);
    draw.Column(west[0], 0, x0, r - c - e, w - x0, r - c);
    draw.Column(west[1], 0, x0, r - c + 1, w - x0, r - c + t + 1);
    return layout;
  }
  draw.Line(0, r, a, r, 1);
  draw.Line(w - a, r, w, r, 1);
  draw.Line(q, h - c, q, h, 1);
  // The second rectangle is narrower by b on both sides and shorter by e, so a pale band remains
  // on three sides. The diagonals follow, or these fills would hide parts of them.
  draw.Rect(a, 0, w - a, h - c, PaleYellow);
  draw.Rect(a + b, 0, w - a - b, h - c - e, LightYellow);
  draw.Line(0, h, q, r, 2);
  draw.Line(w, h, q, r, 2);
  draw.Line(q, 0, q, r, 3);
  draw.Mark(q, r, tag);
  // The corner strips keep clear of the diagonals, which fall h - r over q: on a sheet taller than
  // wide that is not r, and a strip measured by r ran into the line.
  const int fall = std::max(h - r, 1), x0 = t * q / fall + 4, y0 = t * fall / std::max(q, 1) + 4;
  if (sheet.HasDesk) {
    draw.Box(q - 44, r - 44, q - 4, r - 24);
    draw.Box(q + 5, r - 44, q + 45, r - 24);
    draw.Box(q - 20, r + 24, q + 20, r + 44);
    if (sheet.FigureBox) draw.Box(q - 40, 4, q + 40, 24);
    // The limit is written just for tag 0; with another tag the picture fills the centre.
    if (tag == 0) draw.Centred(std::to_string(sheet.Limit), q, r);
    draw.Centred(std::to_string(sheet.Totals[piWest]), q - 24, r - 34);
    draw.Centred(std::to_string(sheet.Totals[piEast]), q + 25, r - 34);
    draw.Centred(std::to_string(sheet.Totals[piSouth]), q, r + 34);
    if (sheet.FigureBox) draw.Centred(sheet.Figure, q, 14, true);
  } else {
    draw.Centred("10", q, r);
  }
  // Without a desk the sample texts show in the same strips.
  static const std::array<std::string, 4> sample = {"2.4", "2.4", "10.20", "10.20"};
  const auto& south = sheet.HasDesk ? columns[piSouth] : sample;
  const auto& west = sheet.HasDesk ? columns[piWest] : sample;
  const auto& east = sheet.HasDesk ? columns[piEast] : sample;
  draw.Column(south[2], 0, x0, h - t - 2, q, h - 2);
  draw.Column(south[3], 0, q + 4, h - t - 2, w - x0, h - 2);
  draw.Column(south[0], 0, a + b, h - c - e + 1, w - a - b, h - c);
  draw.Column(south[1], 0, a + b + x0, h - c - e - t, w - a - b - x0, h - c - e - 1);
  // West's strips start at the top and read downward; East's further down start at the bottom and
  // read upward, so they pass their larger y first.
  draw.Column(west[2], -900, 4, 4, t, r - 4);
  draw.Column(west[3], -900, 4, r + 4, t, h - y0);
  draw.Column(west[0], -900, a, 4, a + b, h - c - e);
  draw.Column(west[1], -900, a + b, 4, a + b + t, h - c - e - y0);
  // E's whists stand as far in from the right edge as W's from the left: written upward from
  // their start point, strips reaching w would put them on the frame.
  draw.Column(east[2], 900, w - 3 * t - 2, h - y0, w - 2, r);
  draw.Column(east[3], 900, w - 3 * t - 2, r - 4, w - 2, 4);
  draw.Column(east[0], 900, w - 2 * t - a - b, h - c - e, w - a, 4);
  draw.Column(east[1], 900, w - 3 * t - a - b, h - c - e - y0, w - a - b, 4);
  return layout;
}

// Handed out by reference so that a caller can put its own picture in; while it is null,
// paintEvent falls back to the program's icon. Setting it repaints nothing by itself.
QImage& PoolMarkPicture() {
  static QImage picture;
  return picture;
}

// TPoolBox

TPoolBox::TPoolBox(QWidget* parent) : QWidget(parent) {
  // This also makes the first layout, so before any ShowDesk the box already holds the sample
  // sheet.
  TakeFontSetting();
}

void TPoolBox::ShowDesk(const tCardDesk* desk) {
  Sheet = ReadPoolSheet(desk);
  Relayout();
}

void TPoolBox::SetTag(int tag) {
  MarkTag = tag;
  Relayout();
}

void TPoolBox::SetSheetFont(const tZenFont& font) {
  Font = font;
  Relayout();
}

void TPoolBox::TakeFontSetting() {
  tZenFont font;
  StringToFont(FontSetting(ftScoreSheet), font);
  SetSheetFont(font);
}

void TPoolBox::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Relayout();
}

void TPoolBox::Relayout() {
  Drawn = LayoutPool(size(), Sheet, Font, MarkTag);
  update();
}

void TPoolBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  for (const tPoolShape& shape : Drawn.Shapes) {
    painter.setPen(QPen(Qt::black, shape.Pen));
    painter.setBrush(shape.Brush);
    // An outline drawn with a one-pixel pen covers one pixel more than the rectangle's size.
    // Taking one off makes To exclusive: from 0 to 260 paints pixels 0 to 259.
    const QRect box(shape.From, QSize(shape.To.x() - shape.From.x() - 1, shape.To.y() - shape.From.y() - 1));
    switch (shape.Kind) {
      case tPoolShape::psLine:
        painter.drawLine(shape.From, shape.To);
        break;
      case tPoolShape::psRect:
        painter.drawRect(box);
        break;
      case tPoolShape::psRoundRect:
        painter.drawRoundedRect(box, 3, 3);
        break;
      case tPoolShape::psCircle:
        painter.setRenderHint(QPainter::Antialiasing);
        painter.drawEllipse(box);
        painter.setRenderHint(QPainter::Antialiasing, false);
        break;
      case tPoolShape::psMark: {
        // Loaded once, when a mark is first painted, and shared by all boxes after that.
        static const QImage icon = [] {
          QImage loaded;
          LoadPicture(DecorModule(), loaded, "MAINICON", false);
          return loaded;
        }();
        const QImage& mark = PoolMarkPicture().isNull() ? icon : PoolMarkPicture();
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRect(shape.From, shape.To - QPoint(1, 1)), mark);
        break;
      }
    }
  }
  for (const tPoolText& text : Drawn.Texts) {
    tZenFont coloured = Font;
    coloured.Color = text.Red ? clRed : clBlack;
    TextOutRotated(painter, coloured, text.Angle, text.Text, text.At);
  }
}

void ShowTableSheet(TPoolBox& box, const tCardDesk* desk) {
  // When the window's sheet has tag 1, with the picture, the table takes tag 0 and shows the
  // limit; in other cases, also without a window, the table takes the picture. The tag is worked
  // out on each call, so a later change in the window reaches the table with the next one.
  box.SetTag(ZentavelPool && ZentavelPool->PB->Tag() == 1 ? 0 : 1);
  box.ShowDesk(desk);
  box.raise();
}

// TZentavelPool

TZentavelPool::TZentavelPool(QWidget* owner) : tZenForm(owner) {
  setObjectName("ZentavelPool");
  setWindowTitle("Пуля");
  SetWindowKind(*this, bkTool, wxStayOnTop);
  SetColor(LightYellowColor);
  setMinimumSize(SheetWidth, SheetMinHeight);
  // Qt holds back the resize event of a hidden widget until it is shown, so resizeEvent finds PB
  // already made.
  resize(SheetWidth, 400);
  PB = new TPoolBox(this);
  PB->setObjectName("PB");
  PB->setGeometry(rect());
  new TLanguager(this);
}

void TZentavelPool::ShowDesk(const tCardDesk* desk) {
  PB->ShowDesk(desk);
}

void TZentavelPool::ShowAtRight(int top, int height, int width) {
  QRect bounds = AtRightEdge(top, std::max(width, SheetWidth), std::max(height, SheetMinHeight));
  const QScreen* where = screen();
  const QRect area = where ? where->availableGeometry() : QRect(0, 0, 1024, 768);
  // Pulls the sheet up when it would pass the lower edge: at top 500 and height 400 on an area of
  // 768 from 0, it moves to 368.
  bounds.moveTop(std::min(top, area.y() + area.height() - bounds.height()));
  SetBounds(bounds);
  show();
}

// The string is ignored and the stored setting read instead, so the new font must be stored before
// this is called.
void TZentavelPool::SetFontString(const std::string&) {
  PB->TakeFontSetting();
}

void TZentavelPool::resizeEvent(QResizeEvent* event) {
  tZenForm::resizeEvent(event);
  // The box's own resize event then lays the sheet out for the new size.
  PB->setGeometry(rect());
}
