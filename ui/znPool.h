#pragma once
// The score sheet: for each seat a pool strip, a mountain strip and two whist strips, the pool
// limit in the centre mark and the totals in small boxes around it. One box draws it for a desk,
// or a sample sheet without one; the score-sheet window and the table views show such a box.
#include <QColor>
#include <QImage>
#include <QPoint>
#include <QWidget>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/mDesk.h"
#include "ui/znUtils.h"

// True when the companion library was loaded at start; start-up sets it.
extern bool AdminMode;

// What the sheet shows of a desk, read whenever the desk changes: painting reads nothing of it.
struct tPoolSheet {
  bool HasDesk = false;
  bool TwoPlayers = false;
  int Limit = 10;
  // By place 1..3 (E, S, W): the texts of columns 0 pool, 1 mountain, 2 whists on the next place,
  // 3 whists on the previous place, closed entries ended by "."; and the game's result in whists.
  std::array<std::array<std::string, 4>, 4> Columns{};
  std::array<int, 4> Totals{};
  bool FigureBox = false;  // a tournament, or a Leningrad game not over
  bool Tournament = false;
  std::string Figure;  // red: the deals still to play, or what the pool still holds
};
tPoolSheet ReadPoolSheet(const tCardDesk* desk);

// The sheet as drawn, in drawing order, for a box of one size.
struct tPoolShape {
  enum tKind : std::uint8_t { psLine, psRect, psRoundRect, psCircle, psMark };
  tKind Kind = psLine;
  QPoint From, To;  // a line's ends, or the corners of a rectangle (To just outside)
  int Pen = 1;
  QColor Brush;
};
struct tPoolText {
  std::string Text;
  QPoint At;      // the top-left corner of the first character cell
  int Angle = 0;  // tenths of a degree, counter-clockwise
  bool Red = false;
};
struct tPoolLayout {
  std::vector<tPoolShape> Shapes;
  std::vector<tPoolText> Texts;
};
// tag 0: the centre mark is a circle with the pool limit; otherwise the centre-mark picture.
tPoolLayout LayoutPool(QSize size, const tPoolSheet& sheet, const tZenFont& font, int tag);

// The centre-mark picture; when it holds none, the program's icon is drawn.
QImage& PoolMarkPicture();

// The paint box of a score sheet.
class TPoolBox : public QWidget {
  Q_OBJECT
 public:
  explicit TPoolBox(QWidget* parent = nullptr);

  // None: the sample sheet.
  void ShowDesk(const tCardDesk* desk);
  int Tag() const { return MarkTag; }
  void SetTag(int tag);
  const tZenFont& SheetFont() const { return Font; }
  void SetSheetFont(const tZenFont& font);
  // The score sheet's font setting, Font2.
  void TakeFontSetting();
  const tPoolLayout& Layout() const { return Drawn; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void Relayout();

  tPoolSheet Sheet;
  tZenFont Font{"Arial", 204, 8, 0, clWindowText};
  int MarkTag = 0;
  tPoolLayout Drawn;
};

// The sheet of the desk on a table view, raised over the cards, in the other display mode than the
// score-sheet window's.
void ShowTableSheet(TPoolBox& box, const tCardDesk* desk);

// The score-sheet window "Пуля", a tool window on top of the others.
class TZentavelPool : public tZenForm {
  Q_OBJECT
 public:
  explicit TZentavelPool(QWidget* owner = nullptr);

  // The sheet of the desk (the main window's; none: the sample), repainted.
  void ShowDesk(const tCardDesk* desk);
  // At the right edge of the screen, 260 pixels wide or as wide as asked.
  void ShowAtRight(int top, int height, int width = 260);
  void SetFontString(const std::string& text) override;

  TPoolBox* PB = nullptr;

 protected:
  void resizeEvent(QResizeEvent* event) override;
};

// The program's score-sheet window once the start-up has made it; the table views read its
// box's Tag.
extern TZentavelPool* ZentavelPool;
