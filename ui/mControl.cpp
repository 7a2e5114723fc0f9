/*
 * Draws and runs the custom widgets of the forms: a string grid with fixed titles, a colour
 * picker, a picture background and a running text line, with the gradient and text routines they
 * share. The painted widgets keep their look in plain fields; a setter stores the value and asks
 * for a repaint, and paintEvent works everything out again from those fields. The grid instead
 * leans on Qt's table: model signals lead to SizeChanged, which fills in missing items and
 * numbers, and a second view laid on top keeps the fixed rows in sight while scrolling. Changes
 * are reported through optional callbacks, called after the new state is stored.
 */
#include "ui/mControl.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <algorithm>
#include <array>
#include <cstdio>

#include "engine/mSystem.h"
#include "ui/Mlangua.h"

namespace {

// Grid titles are translated item by item.
const bool TitleGridTitlesTranslatable = [] {
  // Runs during static initialisation, so both names are in the registry before a grid is made by
  // the running program.
  RegisterTranslatableProperty(TTitleGrid::staticMetaObject, "RowTitle");
  RegisterTranslatableProperty(TTitleGrid::staticMetaObject, "ColTitle");
  return true;
}();

// Paints the cells of the grid and of its fixed-row overlay, which is given the same delegate. It
// is a child of the grid, which therefore frees it.
class tTitleGridDelegate : public QStyledItemDelegate {
 public:
  explicit tTitleGridDelegate(TTitleGrid& grid) : QStyledItemDelegate(&grid), Grid(grid) {}

  // The default drawing and OnDrawCell each get their own save and restore, so the handler starts
  // without the clip, pen and font set here, and its own settings do not leak into the next cell.
  // With DefaultDrawing off, the handler alone fills the cell.
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const int col = index.column(), row = index.row();
    const bool selected = option.state & QStyle::State_Selected;
    const QRect cell = option.rect;
    painter->save();
    if (Grid.DefaultDrawing) {
      const QPalette& palette = Grid.palette();
      QColor brush = Grid.IsFixedCell(col, row) ? StoredColor(clBtnFace)
                     : selected                 ? palette.color(QPalette::Highlight)
                                                : palette.color(QPalette::Base);
      // The mark comes last and so overrides both the fixed and the selected background.
      if (col == Grid.MarkCol && row == Grid.MarkRow) brush = StoredColor(Grid.MarkColor);
      painter->fillRect(cell, brush);
      painter->setClipRect(cell);
      painter->setPen(selected && !Grid.IsFixedCell(col, row) ? palette.color(QPalette::HighlightedText)
                                                              : palette.color(QPalette::Text));
      painter->setFont(option.font);
      const QFontMetrics metrics(option.font);
      // drawText takes the baseline, hence the ascent: with a cell top of 24 and an ascent of 12
      // the baseline is 38, which leaves 2 pixels above the text.
      painter->drawText(cell.left() + 2, cell.top() + 2 + metrics.ascent(), index.data().toString());
    }
    painter->restore();
    if (Grid.OnDrawCell) {
      painter->save();
      Grid.OnDrawCell(*painter, col, row, cell, selected);
      painter->restore();
    }
  }

 private:
  TTitleGrid& Grid;
};

}  // namespace

// TPaintBox

void TPaintBox::paintEvent(QPaintEvent*) {
  if (!OnPaint) return;
  QPainter painter(this);
  OnPaint(*this, painter);
}

// The mouse button is not looked at, so a right press runs Clicked as well.
void TPaintBox::mousePressEvent(QMouseEvent* event) {
  if (Clicked) RunPersonAction(Clicked);
  QWidget::mousePressEvent(event);
}

// TTitleGrid

TTitleGrid::TTitleGrid(QWidget* parent) : QTableWidget(parent) {
  (void)TitleGridTitlesTranslatable;
  horizontalHeader()->hide();
  verticalHeader()->hide();
  horizontalHeader()->setMinimumSectionSize(1);
  verticalHeader()->setMinimumSectionSize(1);
  SetDefaultColWidth(64);
  SetDefaultRowHeight(24);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setItemDelegate(new tTitleGridDelegate(*this));
  // A second view over the same model and selection, so the fixed rows show the same texts and
  // state without copying. It stays hidden until LayOutFixedRows finds the grid scrolled.
  FixedRowView = new QTableView(this);
  FixedRowView->setObjectName("FixedRows");
  FixedRowView->setModel(model());
  FixedRowView->setSelectionModel(selectionModel());
  FixedRowView->setItemDelegate(itemDelegate());
  FixedRowView->horizontalHeader()->hide();
  FixedRowView->verticalHeader()->hide();
  FixedRowView->setFrameShape(QFrame::NoFrame);
  FixedRowView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  FixedRowView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  FixedRowView->setFocusPolicy(Qt::NoFocus);
  FixedRowView->setEditTriggers(QAbstractItemView::NoEditTriggers);
  FixedRowView->hide();
  connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { LayOutFixedRows(); });
  connect(horizontalScrollBar(), &QScrollBar::valueChanged, FixedRowView->horizontalScrollBar(),
          &QScrollBar::setValue);
  // Connected before the first sizes are set below: setRowCount(5) then reaches SizeChanged, which
  // creates the 25 starting items.
  auto sized = [this] { SizeChanged(); };
  connect(model(), &QAbstractItemModel::rowsInserted, this, sized);
  connect(model(), &QAbstractItemModel::rowsRemoved, this, sized);
  connect(model(), &QAbstractItemModel::columnsInserted, this, sized);
  connect(model(), &QAbstractItemModel::columnsRemoved, this, sized);
  setColumnCount(5);
  setRowCount(5);
}

void TTitleGrid::SetFixedCols(int count) {
  FixedColCount = count;
  EnsureItems();
}

// EnsureItems renews the item flags, since cells may have become fixed or free; the overlay must
// then follow the new height.
void TTitleGrid::SetFixedRows(int count) {
  FixedRowCount = count;
  EnsureItems();
  LayOutFixedRows();
}

// Bounded by the real row count, so a fixed count larger than the table adds nothing. Two fixed
// rows of 24 pixels give 48.
int TTitleGrid::FixedRowsHeight() const {
  int height = 0;
  for (int row = 0; row < std::min(FixedRowCount, rowCount()); ++row) height += rowHeight(row);
  return height;
}

// Qt calls this when sizes or headers change. The base goes first because the overlay is placed by
// the viewport and scroll bars that it settles.
void TTitleGrid::updateGeometries() {
  QTableWidget::updateGeometries();
  LayOutFixedRows();
}

// Shows, places or hides the overlay; it is called after a vertical scroll, a geometry change and
// a new fixed row count. The null test is needed because the constructor's earlier calls can lead
// here before the overlay exists.
void TTitleGrid::LayOutFixedRows() {
  if (!FixedRowView) return;
  const int height = std::min(FixedRowsHeight(), viewport()->height());
  // Unscrolled, the grid shows its fixed rows itself.
  if (height <= 0 || verticalScrollBar()->value() == verticalScrollBar()->minimum()) {
    FixedRowView->hide();
    return;
  }
  // Grid style, widths and heights belong to each view and not to the shared model, so they are
  // copied anew every time.
  FixedRowView->setShowGrid(showGrid());
  FixedRowView->setGridStyle(gridStyle());
  FixedRowView->setHorizontalScrollMode(horizontalScrollMode());
  for (int col = 0; col < columnCount(); ++col) {
    FixedRowView->setColumnHidden(col, isColumnHidden(col));
    FixedRowView->setColumnWidth(col, columnWidth(col));
  }
  // Goes through all rows, not just the fixed ones: the overlay sees the whole model, and a newly
  // inserted row would be visible in it until hidden.
  for (int row = 0; row < rowCount(); ++row) {
    FixedRowView->setRowHidden(row, row >= FixedRowCount);
    if (row < FixedRowCount) FixedRowView->setRowHeight(row, rowHeight(row));
  }
  // The overlay is a child of the grid, not of the viewport, so it needs the viewport's position
  // in the grid's coordinates.
  FixedRowView->setGeometry(viewport()->geometry().x(), viewport()->geometry().y(), viewport()->width(),
                            height);
  // Set after the widths and geometry, because a scroll bar clamps its value to a range that
  // depends on them.
  FixedRowView->horizontalScrollBar()->setValue(horizontalScrollBar()->value());
  FixedRowView->show();
  FixedRowView->raise();
}

void TTitleGrid::scrollTo(const QModelIndex& index, ScrollHint hint) {
  QTableWidget::scrollTo(index, hint);
  if (!index.isValid() || index.row() < FixedRowCount) return;
  // A row scrolled to lies below the fixed rows, not under them.
  QScrollBar& bar = *verticalScrollBar();
  // Scrolls back until the row clears the overlay. With 24-pixel rows, two of them fixed, and
  // scrolling by rows, a row at top 0 moves to 24 and then 48, where the loop stops. The step of
  // at least 1 guarantees progress towards the minimum.
  while (bar.value() > bar.minimum() && visualRect(index).top() < FixedRowsHeight())
    bar.setValue(bar.value() - std::max(1, bar.singleStep()));
}

void TTitleGrid::SetDefaultColWidth(int width) {
  horizontalHeader()->setDefaultSectionSize(width);
}

void TTitleGrid::SetDefaultRowHeight(int height) {
  verticalHeader()->setDefaultSectionSize(height);
}

// Fixed cells stay closed to editing even when it is on, as EnsureItems gives them no editable
// flag.
void TTitleGrid::SetEditing(bool editing) {
  setEditTriggers(editing ? QAbstractItemView::AllEditTriggers : QAbstractItemView::NoEditTriggers);
}

// Takes the column first, while Qt's item() takes the row first. A cell without an item reads as
// empty.
std::string TTitleGrid::Cell(int col, int row) const {
  const QTableWidgetItem* cell = item(row, col);
  return cell ? cell->text().toStdString() : std::string();
}

// A position outside the table is ignored, so callers that need more room must grow the table
// first. EnsureItems guarantees the item that is dereferenced here.
void TTitleGrid::SetCell(int col, int row, std::string_view text) {
  if (col < 0 || row < 0 || col >= columnCount() || row >= rowCount()) return;
  EnsureItems();
  item(row, col)->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

void TTitleGrid::EnsureRow() {
  if (rowCount() == 0) setRowCount(1);
}

// The titles are the texts of row 0, so reading them adds that row to an empty table.
QStringList TTitleGrid::ColTitle() {
  EnsureRow();
  QStringList titles;
  for (int col = 0; col < columnCount(); ++col) titles << QString::fromStdString(Cell(col, 0));
  return titles;
}

// Grows the table when there are more titles than columns but does not shrink it: three titles on
// five columns rewrite the first three and leave the other two.
void TTitleGrid::SetColTitle(const QStringList& titles) {
  EnsureRow();
  if (columnCount() < titles.size()) setColumnCount(static_cast<int>(titles.size()));
  for (int col = 0; col < titles.size(); ++col) SetCell(col, 0, titles[col].toStdString());
}

QStringList TTitleGrid::RowTitle() {
  if (columnCount() == 0) setColumnCount(1);
  QStringList titles;
  for (int row = 0; row < rowCount(); ++row) titles << QString::fromStdString(Cell(0, row));
  return titles;
}

// Titles go to column 0 from the top, fixed rows included. Automatic numbering writes to the same
// column and replaces them below the fixed rows.
void TTitleGrid::SetRowTitle(const QStringList& titles) {
  if (columnCount() == 0) setColumnCount(1);
  if (rowCount() < titles.size()) setRowCount(static_cast<int>(titles.size()));
  for (int row = 0; row < titles.size(); ++row) SetCell(0, row, titles[row].toStdString());
}

// Numerate must change before Renumber, which reads it: switching off makes the same pass write
// empty texts and so clears the numbers.
void TTitleGrid::SetAutoNumerate(bool on) {
  if (on == Numerate) return;
  Numerate = on;
  Renumber(FixedRowCount);
}

void TTitleGrid::Renumber(int fromRow) {
  if (columnCount() == 0) return;
  for (int row = std::max(0, fromRow); row < rowCount(); ++row) {
    char number[16] = "";
    // The number is the row's index padded to two places: row 3 gives " 3", row 12 gives "12".
    if (Numerate) std::snprintf(number, sizeof number, "%2d", row);
    SetCell(0, row, number);
  }
}

// Numbers only the rows past the old count: growing from 5 to 8 rows numbers 5, 6 and 7.
// LastRowCount is stored before OnChangeSize, so a handler that resizes the grid again starts from
// the right count.
void TTitleGrid::SizeChanged() {
  EnsureItems();
  const int oldRows = LastRowCount;
  LastRowCount = rowCount();
  if (Numerate && rowCount() > oldRows) Renumber(std::max(oldRows, FixedRowCount));
  if (OnChangeSize) OnChangeSize(*this);
}

// Can be repeated freely: it creates only missing items, which the table then owns. Flags are set
// only where they differ, since setting them reports an item change.
void TTitleGrid::EnsureItems() {
  for (int row = 0; row < rowCount(); ++row)
    for (int col = 0; col < columnCount(); ++col) {
      QTableWidgetItem* cell = item(row, col);
      if (!cell) setItem(row, col, cell = new QTableWidgetItem);
      const Qt::ItemFlags flags = IsFixedCell(col, row)
                                      ? Qt::ItemIsEnabled
                                      : Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
      if (cell->flags() != flags) cell->setFlags(flags);
    }
}

// The text is in the cell before OnValidateText runs. If that throws, restore writes the text
// variable to the cell once more, and the exception goes on to the caller either way.
void TTitleGrid::SetCellValidated(int col, int row, std::string text, bool restore) {
  SetCell(col, row, text);
  if (!OnValidateText) return;
  try {
    OnValidateText(*this, col, row, text);
  } catch (...) {
    if (restore) SetCell(col, row, text);
    throw;
  }
}

// Leaving a cell validates the text it holds. There is nothing to check when no cell was current
// before.
void TTitleGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QTableWidget::currentChanged(current, previous);
  if (Reverting || !previous.isValid() || previous == current) return;
  try {
    SetCellValidated(previous.column(), previous.row(), Cell(previous.column(), previous.row()), false);
  } catch (const std::exception&) {
    // The refused text stays where it was typed, and so does the selection.
    ShowCurrentException();
    // Going back calls this method again with the refused move reversed; the flag stops that call
    // from validating the cell just entered.
    Reverting = true;
    setCurrentIndex(previous);
    Reverting = false;
  }
}

// TColorCell

namespace {

// The system's default palette: the 16 standard colours with four more between them.
constexpr std::array<tStoredColor, 20> DefaultPalette = {
    0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0xC0C0C0, 0xC0DCC0, 0xF0CAA6,
    0xF0FBFF, 0xA4A0A0, 0x808080, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};

// Sum of squared differences of the three colour bytes; no root is needed to compare distances.
// 0x000000 against 0x000080 gives 128 * 128 = 16384.
int ColourDistance(tStoredColor a, tStoredColor b) {
  int sum = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    const int d = ((a >> shift) & 0xFF) - ((b >> shift) & 0xFF);
    sum += d * d;
  }
  return sum;
}

// The i-th share of a length spread over parts: each takes what remains divided by the parts that
// remain, so that they fill the length exactly.
int SpreadPart(int length, int parts, int i) {
  // Length 10 over 3 parts gives 10/3 = 3, 7/2 = 3 and 4/1 = 4. The index must stay below parts,
  // or the divisor reaches zero.
  int size = 0;
  for (int k = 0; k <= i; ++k) {
    size = length / (parts - k);
    length -= size;
  }
  return size;
}

}  // namespace

TColorCell::TColorCell(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::StrongFocus);
}

// At least one column, because SetCellIndex divides by Cols. The current cell is pulled inside,
// which can call OnChange. Entries are laid out by Cols, so the same cell may now show another
// colour.
void TColorCell::SetColCount(int count) {
  Cols = std::max(1, count);
  Select(std::min(CurrentCol, Cols - 1), CurrentRow);
  update();
}

void TColorCell::SetRowCount(int count) {
  Rows = std::max(1, count);
  Select(CurrentCol, std::min(CurrentRow, Rows - 1));
  update();
}

// One pixel per column and row goes to the grid lines.
int TColorCell::ColWidth(int col) const {
  return width() > 0 && height() > 0 ? SpreadPart(width() - Cols, Cols, col) : 0;
}

int TColorCell::RowHeight(int row) const {
  return width() > 0 && height() > 0 ? SpreadPart(height() - Rows, Rows, row) : 0;
}

// Sums the preceding cells plus one line pixel each. At width 100 with 16 columns, 84 pixels are
// shared out: twelve columns of 5, then four of 6.
QRect TColorCell::CellRect(int col, int row) const {
  int x = 0, y = 0;
  for (int i = 0; i < col; ++i) x += ColWidth(i) + 1;
  for (int i = 0; i < row; ++i) y += RowHeight(i) + 1;
  return QRect(x, y, ColWidth(col), RowHeight(row));
}

// Counts along the rows: with 8 columns, index 11 is column 3 of row 1. An index past the end
// keeps its column and takes the last row.
void TColorCell::SetCellIndex(int index) {
  if (index < 0) return;
  Select(index % Cols, std::min(index / Cols, Rows - 1));
}

void TColorCell::SetCellColor(tStoredColor colour) {
  const tStoredColor rgb = ColorToRgb(colour);
  const int count = SixteenColours ? 16 : static_cast<int>(DefaultPalette.size());
  int best = 0;
  // The strict comparison leaves the lowest index chosen when two entries are equally near.
  for (int i = 1; i < count; ++i)
    if (ColourDistance(PaletteEntry(i), rgb) < ColourDistance(PaletteEntry(best), rgb)) best = i;
  SetCellIndex(best);
}

tStoredColor TColorCell::PaletteEntry(int index) const {
  if (SixteenColours) return static_cast<tStoredColor>(PaletteColor(index));
  return index >= 0 && index < static_cast<int>(DefaultPalette.size()) ? DefaultPalette[index] : 0;
}

// The selected position stays, though its colour may differ in the other palette; OnChange is not
// called for that.
void TColorCell::SetPalette16(bool on) {
  if (on == SixteenColours) return;
  SixteenColours = on;
  update();
}

void TColorCell::SetGradientFill(bool on) {
  if (on == Gradient) return;
  Gradient = on;
  update();
}

// Mouse, keys and setters all end here. It does not check the range, so callers clamp first. Both
// coordinates are stored before OnChange, and an unchanged position calls nothing.
void TColorCell::Select(int col, int row) {
  if (col == CurrentCol && row == CurrentRow) return;
  CurrentCol = col;
  CurrentRow = row;
  update();
  if (OnChange) OnChange(*this);
}

void TColorCell::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // This fill remains visible between the cells as the grid lines.
  painter.fillRect(rect(), StoredColor(clBtnShadow));
  for (int row = 0; row < Rows; ++row)
    for (int col = 0; col < Cols; ++col) {
      const QRect cell = CellRect(col, row);
      const bool current = col == CurrentCol && row == CurrentRow;
      painter.fillRect(cell, current ? palette().color(QPalette::Highlight) : StoredColor(Color));
      // The 2-pixel margin leaves a frame of the cell's own fill, which is how the current cell
      // shows its highlight.
      const QRect inner = cell.adjusted(2, 2, -2, -2);
      const tStoredColor entry = PaletteEntry(col + row * Cols);
      if (Gradient)
        DrawGradientCell(painter, inner, entry);
      else
        painter.fillRect(inner, StoredColor(entry));
      if (current && hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::HighlightedText), 1, Qt::DotLine));
        painter.drawRect(cell.adjusted(0, 0, -1, -1));
      }
    }
}

// A press on a line between cells hits no rectangle and leaves the selection alone.
void TColorCell::mousePressEvent(QMouseEvent* event) {
  for (int row = 0; row < Rows; ++row)
    for (int col = 0; col < Cols; ++col)
      if (CellRect(col, row).contains(event->position().toPoint())) return Select(col, row);
}

// The arrows stop at the edges without wrapping; other keys go to the base class.
void TColorCell::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Left:
      return Select(std::max(0, CurrentCol - 1), CurrentRow);
    case Qt::Key_Right:
      return Select(std::min(Cols - 1, CurrentCol + 1), CurrentRow);
    case Qt::Key_Up:
      return Select(CurrentCol, std::max(0, CurrentRow - 1));
    case Qt::Key_Down:
      return Select(CurrentCol, std::min(Rows - 1, CurrentRow + 1));
    default:
      QWidget::keyPressEvent(event);
  }
}

// TWallPaper

TWallPaper::TWallPaper(QWidget* parent) : QWidget(parent) {}

void TWallPaper::SetPicture(QImage picture) {
  Picture = std::move(picture);
  update();
}

// Centring ends any stretching, and wall mode in SetStretch ends centring, so the two are not
// combined when painting.
void TWallPaper::SetCenter(bool on) {
  Centered = on;
  if (on) StretchMode = wsNone;
  update();
}

void TWallPaper::SetStretch(tWallStretch stretch) {
  if (stretch == StretchMode) return;
  StretchMode = stretch;
  if (stretch == wsWall) Centered = false;
  update();
}

void TWallPaper::SetHShift(int percent) {
  Shift = percent;
  update();
}

// Shares Shift with SetHShift, stored with the opposite sign, so the latest of the two calls
// replaces the other.
void TWallPaper::SetVShift(int percent) {
  Shift = -percent;
  update();
}

// Gives tiles in wall mode only. An empty picture must be turned away, since a step of zero would
// never reach the edge.
std::vector<QRect> TWallPaper::TileRects() const {
  std::vector<QRect> tiles;
  const int w = Picture.width(), h = Picture.height();
  if (StretchMode != wsWall || w <= 0 || h <= 0) return tiles;
  QRect tile(0, 0, w, h);
  if (HShift() == 0) {
    // Columns left to right, each top to bottom, each starting at or above the top edge.
    while (tile.left() < width()) {
      for (QRect r = tile; r.top() < height(); r.translate(0, h)) tiles.push_back(r);
      // The next column moves down by a percentage of the height and is then pulled up to cover
      // the top edge. With a height of 40 and a shift of 25, its top goes to 10 and then to -30;
      // the column after it starts at -20.
      tile.translate(w, VShift() * h / 100);
      while (tile.top() > 0) tile.translate(0, -h);
    }
  } else {
    while (tile.top() < height()) {
      for (QRect r = tile; r.left() < width(); r.translate(w, 0)) tiles.push_back(r);
      tile.translate(HShift() * w / 100, h);
      while (tile.left() > 0) tile.translate(-w, 0);
    }
  }
  return tiles;
}

void TWallPaper::paintEvent(QPaintEvent*) {
  if (Picture.isNull()) return;
  QPainter painter(this);
  if (StretchMode == wsStretch)
    painter.drawImage(rect(), Picture);
  else if (Centered)
    painter.drawImage((width() - Picture.width()) / 2, (height() - Picture.height()) / 2, Picture);
  else
    painter.drawImage(0, 0, Picture);
  for (const QRect& tile : TileRects()) painter.drawImage(tile.topLeft(), Picture);
}

// TRunLabel

TRunLabel::TRunLabel(QWidget* parent) : QWidget(parent) {
  resize(105, 20);
  connect(&Ticker, &QTimer::timeout, this, &TRunLabel::Tick);
  Measure();
}

std::string TRunLabel::CurrentLine() const {
  if (Lines.empty()) return TranslateText("Бриллиантовый зал ждет Вас");
  return Lines[static_cast<std::size_t>(Line)];
}

// Line goes back to 0 before Measure, which reads the current line; an old index could lie past
// the end of a shorter list.
void TRunLabel::SetText(std::vector<std::string> lines) {
  Lines = std::move(lines);
  Line = 0;
  Measure();
}

void TRunLabel::SetLabelStyle(tRunLabelStyle style) {
  Style = style;
  Measure();
}

// The colour does not affect the measurements; Measure is called for the repaint at its end.
void TRunLabel::SetColor(tStoredColor colour) {
  Color = colour;
  Measure();
}

void TRunLabel::SetShadowColor(tStoredColor colour) {
  ShadowColor = colour;
  Measure();
}

void TRunLabel::SetLabelFont(const tZenFont& font) {
  Font = font;
  Measure();
}

void TRunLabel::SetDepth(int depth) {
  Depth = depth;
  Measure();
}

void TRunLabel::SetActive(bool on) {
  if (on == Active()) return;
  if (on) {
    Pos = 0;
    Ticker.start(Interval);
  } else {
    Ticker.stop();
  }
}

// Twice the depth makes room for the shifted text and shadow. A text height of 16 with depth 1
// gives 18, so a 20-pixel label has Offset 1; a text taller than the label starts at 0.
void TRunLabel::Measure() {
  const QFontMetrics metrics(Font.ToQFont());
  Extent = QSize(metrics.horizontalAdvance(QString::fromStdString(CurrentLine())) + 2 * Depth,
                 metrics.height() + 2 * Depth);
  Offset = Extent.height() < height() ? (height() - Extent.height()) / 2 : 0;
  update();
}

void TRunLabel::Tick() {
  if (!Active()) return;
  ++Pos;
  update();
  // The line is done when it has crossed the label and its own length. For width 105, extent 60
  // and 2 pixels a tick that is Pos 83, as 166 reaches 165.
  if (Steps * Pos >= width() + Extent.width()) {
    if (!Lines.empty()) Line = (Line + 1) % static_cast<int>(Lines.size());
    // Without Cycle the run ends after one line, but Line has already moved on, so the next start
    // shows the following one.
    if (!Cycle) SetActive(false);
    Pos = 0;
    Measure();
  }
}

void TRunLabel::paintEvent(QPaintEvent*) {
  QImage buffer(size(), QImage::Format_RGB32);
  buffer.fill(StoredColor(Color));
  {
    // The inner block ends this painter before the buffer is drawn onto the widget.
    QPainter painter(&buffer);
    const QFont font = Font.ToQFont();
    painter.setFont(font);
    const int x = width() - Pos * Steps, y = Offset + QFontMetrics(font).ascent();
    const QString line = QString::fromStdString(CurrentLine());
    if (Style != rlNormal) {
      painter.setPen(StoredColor(ShadowColor));
      // Text sits at Depth in both directions. A raised label has its shadow below and to the
      // right, at twice Depth; the other shadowed style has it above and to the left, at 0. The
      // shadow is drawn first so that the text covers it.
      const int shadow = Style == rlRaised ? 2 * Depth : 0;
      painter.drawText(x + shadow, y + shadow, line);
    }
    painter.setPen(Font.TextColor());
    painter.drawText(x + Depth, y + Depth, line);
  }
  QPainter(this).drawImage(0, 0, buffer);
}

// Drawing routines

std::vector<tGradientBand> DiagonalGradientBands(const QRect& rect, tStoredColor colour1,
                                                 tStoredColor colour2) {
  std::vector<tGradientBand> bands;
  // No more bands than pixels on the shorter side, so every band is at least one pixel thick.
  const int n = std::min({100, rect.width(), rect.height()});
  if (n <= 0) return bands;
  const tStoredColor rgb1 = ColorToRgb(colour1), rgb2 = ColorToRgb(colour2);
  int left = rect.left(), restWidth = rect.width(), restHeight = rect.height();
  for (int i = 0; i < n; ++i) {
    tStoredColor colour = 0;
    // Blends each byte separately, from colour2 in the first band towards colour1. With n = 4, a
    // byte of 255 in colour1 and 0 in colour2 gives 0, 63, 127, 191.
    for (int shift = 0; shift < 24; shift += 8)
      colour |= (((rgb2 >> shift) & 0xFF) * (n - i) + ((rgb1 >> shift) & 0xFF) * i) / n << shift;
    const int columnWidth = restWidth / (n - i), rowHeight = restHeight / (n - i);
    // Each band is an L: a column at the left and a row at the bottom of what remains, so the
    // bands advance from the lower left to the upper right. The shared corner is painted twice in
    // the same colour.
    bands.push_back({QRect(left, rect.top(), columnWidth, restHeight),
                     QRect(left, rect.top() + restHeight - rowHeight, restWidth, rowHeight), colour});
    left += columnWidth;
    restWidth -= columnWidth;
    restHeight -= rowHeight;
  }
  return bands;
}

void DrawDiagonalGradient(QPainter& painter, const QRect& rect, tStoredColor colour1, tStoredColor colour2) {
  for (const tGradientBand& band : DiagonalGradientBands(rect, colour1, colour2)) {
    const QColor colour = StoredColor(band.Color);
    painter.fillRect(band.Column, colour);
    painter.fillRect(band.Row, colour);
  }
}

// Fades from the cell's own colour at the lower left towards white; a white cell takes yellow
// instead, or no gradient would show.
void DrawGradientCell(QPainter& painter, const QRect& rect, tStoredColor colour) {
  DrawDiagonalGradient(painter, rect, ColorToRgb(colour) == clWhite ? clYellow : clWhite, colour);
}

// The height is the font's, so an empty text still measures one pixel by a full line.
QSize TextSize(const tZenFont& font, std::string_view text) {
  const QFontMetrics metrics(font.ToQFont());
  const QString line = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  return QSize(metrics.horizontalAdvance(line) + 1, metrics.height());
}

void TextOutRotated(QPainter& painter, const tZenFont& font, int angleTenths, std::string_view text,
                    QPoint at) {
  painter.save();
  const QFont qfont = font.ToQFont();
  painter.setFont(qfont);
  painter.setPen(font.TextColor());
  painter.translate(at);
  // QPainter turns clockwise for positive angles, so the sign makes angleTenths counterclockwise:
  // 900 gives text that reads upwards. Translating first makes the given point the pivot and the
  // text's top left corner.
  painter.rotate(-angleTenths / 10.0);
  painter.drawText(0, QFontMetrics(qfont).ascent(),
                   QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
  painter.restore();
}
