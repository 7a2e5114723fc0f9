#pragma once
// The small controls that the forms share: the string grid with a title row and column, the colour
// picker grid, the tiled wallpaper, the scrolling ticker label; the diagonal gradient of form
// backgrounds and colour cells; and text measured and written at an angle.
#include <QImage>
#include <QSize>
#include <QStringList>
#include <QTableWidget>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/qtWindows.h"

// A string grid whose first row and column are titles: cells as in a grid of the platform
// (Cell(col, row)), FixedCols columns and FixedRows rows drawn as titles and never selected.
class TTitleGrid : public QTableWidget {
  Q_OBJECT
  Q_PROPERTY(QStringList ColTitle READ ColTitle WRITE SetColTitle)
  Q_PROPERTY(QStringList RowTitle READ RowTitle WRITE SetRowTitle)
 public:
  explicit TTitleGrid(QWidget* parent = nullptr);

  int ColCount() const { return columnCount(); }
  int RowCount() const { return rowCount(); }
  void SetColCount(int count) { setColumnCount(count); }
  void SetRowCount(int count) { setRowCount(count); }
  int FixedCols() const { return FixedColCount; }
  int FixedRows() const { return FixedRowCount; }
  void SetFixedCols(int count);
  void SetFixedRows(int count);
  void SetDefaultColWidth(int width);
  void SetDefaultRowHeight(int height);
  void SetEditing(bool editing);
  bool IsFixedCell(int col, int row) const { return col < FixedColCount || row < FixedRowCount; }
  // A row scrolled to comes below the fixed rows, which stay in view over the scrolled ones.
  void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

  std::string Cell(int col, int row) const;
  void SetCell(int col, int row, std::string_view text);

  // The cells of row 0 and of column 0; writing raises the column or row count to the items.
  QStringList ColTitle();
  void SetColTitle(const QStringList& titles);
  QStringList RowTitle();
  void SetRowTitle(const QStringList& titles);

  bool AutoNumerate() const { return Numerate; }
  void SetAutoNumerate(bool on);

  // Sets the cell and validates the text; when validation raises, the text it left is written
  // back with restore, and the exception goes on.
  void SetCellValidated(int col, int row, std::string text, bool restore);

  tStoredColor MarkColor = clRed;
  int MarkCol = -1, MarkRow = 0;  // the cell drawn in MarkColor; none while MarkCol is -1
  bool DefaultDrawing = true;
  // May change the text, or raise to refuse it.
  std::function<void(TTitleGrid& grid, int col, int row, std::string& text)> OnValidateText;
  std::function<void(TTitleGrid& grid)> OnChangeSize;
  std::function<void(QPainter& painter, int col, int row, const QRect& cell, bool selected)> OnDrawCell;

 protected:
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
  void updateGeometries() override;

 private:
  int FixedRowsHeight() const;
  // The fixed rows drawn over the top of the scrolled rows, so that they stay in view.
  void LayOutFixedRows();
  void SizeChanged();
  void Renumber(int fromRow);
  void EnsureItems();
  void EnsureRow();

  int FixedColCount = 1, FixedRowCount = 1;
  QTableView* FixedRowView = nullptr;
  int LastRowCount = 0;
  bool Numerate = false;
  bool Reverting = false;
};

// A grid of colour cells over one of two palettes: the 16 standard colours, or the 20 colours of
// the system's default palette.
class TColorCell : public QWidget {
  Q_OBJECT
 public:
  explicit TColorCell(QWidget* parent = nullptr);

  int ColCount() const { return Cols; }
  int RowCount() const { return Rows; }
  void SetColCount(int count);
  void SetRowCount(int count);
  int ColWidth(int col) const;
  int RowHeight(int row) const;
  QRect CellRect(int col, int row) const;

  int Col() const { return CurrentCol; }
  int Row() const { return CurrentRow; }
  int CellIndex() const { return CurrentCol + CurrentRow * Cols; }
  void SetCellIndex(int index);
  tStoredColor CellColor() const { return PaletteEntry(CellIndex()); }
  // The cell of the palette entry nearest to the colour becomes the current one.
  void SetCellColor(tStoredColor colour);
  bool Palette16() const { return SixteenColours; }
  void SetPalette16(bool on);
  bool GradientFill() const { return Gradient; }
  void SetGradientFill(bool on);
  tStoredColor PaletteEntry(int index) const;

  tStoredColor Color = clBtnFace;
  std::function<void(TColorCell& cell)> OnChange;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void Select(int col, int row);

  int Cols = 8, Rows = 2;
  int CurrentCol = 0, CurrentRow = 0;
  bool SixteenColours = true;
  bool Gradient = false;
};

enum tWallStretch : std::uint8_t { wsNone, wsStretch, wsWall };

// A picture at its top-left corner, centred, stretched, or tiled over the control with every
// column (VShift) or row (HShift) of tiles shifted by a percentage of a tile.
class TWallPaper : public QWidget {
  Q_OBJECT
 public:
  explicit TWallPaper(QWidget* parent = nullptr);

  QImage Picture;
  void SetPicture(QImage picture);
  bool Center() const { return Centered; }
  void SetCenter(bool on);
  tWallStretch Stretch() const { return StretchMode; }
  void SetStretch(tWallStretch stretch);
  // One signed shift holds both: HShift when positive, VShift negated; setting one clears the other.
  int HShift() const { return Shift > 0 ? Shift : 0; }
  int VShift() const { return Shift < 0 ? -Shift : 0; }
  void SetHShift(int percent);
  void SetVShift(int percent);
  // Where the tiles of a wall go, in the order they are drawn.
  std::vector<QRect> TileRects() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool Centered = false;
  tWallStretch StretchMode = wsNone;
  int Shift = 0;
};

enum tRunLabelStyle : std::uint8_t { rlNormal, rlRaised, rlLowered };

// A line of text that scrolls in from the right, one line of Text after the other.
class TRunLabel : public QWidget {
  Q_OBJECT
 public:
  explicit TRunLabel(QWidget* parent = nullptr);

  const std::vector<std::string>& Text() const { return Lines; }
  void SetText(std::vector<std::string> lines);
  tRunLabelStyle LabelStyle() const { return Style; }
  void SetLabelStyle(tRunLabelStyle style);
  int Steps = 10;     // pixels per tick
  int Interval = 20;  // milliseconds between ticks
  bool Cycle = true;  // after the last line the first comes again; off: one line scrolls once
  bool Active() const { return Ticker.isActive(); }
  void SetActive(bool on);
  void SetColor(tStoredColor colour);
  void SetShadowColor(tStoredColor colour);
  void SetLabelFont(const tZenFont& font);
  void SetDepth(int depth);
  const tZenFont& LabelFont() const { return Font; }

  std::string CurrentLine() const;
  int LineIndex() const { return Line; }
  int Position() const { return Pos; }
  QSize TextExtent() const { return Extent; }
  // One step of the ticker.
  void Tick();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void Measure();

  std::vector<std::string> Lines;
  tRunLabelStyle Style = rlNormal;
  tStoredColor Color = clBtnFace, ShadowColor = clBtnShadow;
  tZenFont Font{"System", 1, 10, 0, clBlack};
  int Depth = 1;
  int Line = 0, Pos = 0;
  QSize Extent;    // the measured line plus 2 × Depth each way
  int Offset = 0;  // the vertical centring
  QTimer Ticker;
};

// A control that paints itself with a routine of its owner's (the platform's paint box), and tells
// a click when asked.
class TPaintBox : public QWidget {
  Q_OBJECT
 public:
  using tPaintHandler = std::function<void(TPaintBox& box, QPainter& canvas)>;
  explicit TPaintBox(QWidget* parent, tPaintHandler paint = {}, std::function<void()> click = {})
      : QWidget(parent), OnPaint(std::move(paint)), Clicked(std::move(click)) {}

  int Tag = 0;
  std::string Hint;
  tPaintHandler OnPaint;
  std::function<void()> Clicked;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
};

// The diagonal gradient: n = min(100, width, height) bands, each a strip along the left and one
// along the bottom of what remains; colour 2 outside, colour 1 toward the top-right corner.
struct tGradientBand {
  QRect Column, Row;
  tStoredColor Color;
};
std::vector<tGradientBand> DiagonalGradientBands(const QRect& rect, tStoredColor colour1,
                                                 tStoredColor colour2);
void DrawDiagonalGradient(QPainter& painter, const QRect& rect, tStoredColor colour1, tStoredColor colour2);
// From white (yellow when the colour is white) to the colour.
void DrawGradientCell(QPainter& painter, const QRect& rect, tStoredColor colour);

// The text's extent, one pixel wider than measured; turning the text leaves its extent as it is.
QSize TextSize(const tZenFont& font, std::string_view text);
// Writes the text turned counter-clockwise by the angle (tenths of a degree) about the top-left
// corner of its first character cell, in the font's colour.
void TextOutRotated(QPainter& painter, const tZenFont& font, int angleTenths, std::string_view text,
                    QPoint at);
