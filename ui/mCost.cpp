/*
 * Fills a price table and, below it, a whist table for one deal. Every figure comes from the
 * desk's referee, asked through ScreenScore what a supposed contract and split of the ten tricks
 * would give. ShowDesk keeps the desk, selects the cell that matches the deal, fills the price
 * rows and then the whist table; after that, each change of the current cell in the price table
 * recomputes the whist table. The desk is held by pointer and read again on those changes, so it
 * has to outlive its use here.
 */
#include "ui/mCost.h"

#include <QPainter>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "engine/mReferee.h"
#include "engine/mSystem.h"
#include "ui/Mlangua.h"

namespace {

std::string RightAligned(std::string text, std::size_t width) {
  return text.size() < width ? std::string(width - text.size(), ' ') + text : text;
}

// As "%<width>.<decimals>F" prints it, whatever the locale.
std::string FixedText(double value, int decimals, std::size_t width) {
  // A value whose digits don't fit the buffer makes to_chars report an error, and the cell then
  // shows a padded "?".
  char digits[64];
  const auto [end, error] =
      std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, decimals);
  return RightAligned(error == std::errc() ? std::string(digits, end) : std::string("?"), width);
}

// In both grids column 0 is the title and the column for n tricks is n + 1, so 0 to 10 tricks take
// columns 1 to 11. The contract rows of the price table are indexed by the bid level itself.
constexpr int CostCols = 14, CostRows = 11, WhistCols = 14, WhistRows = 3;
constexpr int ColumnHalf = 12, ColumnGiveUp = 13;  // "1/2" and "- 3"
constexpr int RowMisere = 6, RowRaspasLess = 7, RowRaspas = 8, RowRaspasMore = 9, RowRaspasNone = 10;

const QStringList CostColTitles = {" игра   ", "   0", "   1", "   2", "   3", "   4",   "   5",
                                   "   6",     "   7", "   8", "   9", "  10", "  1/2 ", "  - 3"};
const QStringList CostRowTitles = {" игра   ", "    6", "    7", "    8", "    9", "   10 ",
                                   " мизер",   "",      "",      "",      ""};
const QStringList WhistColTitles = {"   x+y", "   0", "   1", "   2", "   3", "   4", "   5",
                                    "   6",   "   7", "   8", "   9", "  10", " 1/2", " пас"};
const QStringList WhistRowTitles = {"   x+y", "первый", "второй "};

TTitleGrid* MakeGrid(QWidget* parent, const char* name, int cols, int rows) {
  auto* grid = new TTitleGrid(parent);
  grid->setObjectName(name);
  grid->SetColCount(cols);
  grid->SetRowCount(rows);
  // FitCells divides the whole contents rectangle among the cells and leaves no room for scroll
  // bars.
  grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  return grid;
}

}  // namespace

// Whole or nearly whole prices, and those beyond 999 either way, print without decimals in four
// characters; others get one decimal in five. So 12.05 gives "  12", 3.333 gives "  3.3" and
// -2.667 gives " -2.7".
std::string FormatPrice(double value) {
  const double magnitude = std::abs(value);
  if (magnitude > 999 || magnitude - std::floor(magnitude) < 0.1)
    return RightAligned(std::to_string(static_cast<long long>(std::nearbyint(value))), 4);
  return FixedText(value, 1, 5);
}

void ScreenScore(tCardDesk& desk, tBidCode contract, tWhistAnswer first, tWhistAnswer second, int raspasCount,
                 int declarerTricks, int firstTricks, int secondTricks, tScoreRecords& records) {
  records = {};
  // This kind of referee takes its randomizer as an argument, so it gets one that lives for this
  // call alone; any other kind is asked through the plain Score.
  if (auto* referee = dynamic_cast<mReferee::tReferee*>(desk.Referee.get())) {
    tCustomRandomizer nudges;
    referee->ScoreWith(nudges, contract, first, second, raspasCount, declarerTricks, firstTricks,
                       secondTricks, records);
  } else {
    desk.Referee->Score(contract, first, second, raspasCount, declarerTricks, firstTricks, secondTricks,
                        records);
  }
}

double ScreenPrice(tCardDesk& desk, tBidCode contract, tWhistAnswer first, tWhistAnswer second,
                   int declarerTricks, int firstTricks, int secondTricks) {
  tScoreRecords records;
  ScreenScore(desk, contract, first, second, desk.RaspasCount, declarerTricks, firstTricks, secondTricks,
              records);
  // Record 0 belongs to the declarer. Its value is rounded to the nearest third: 4.98 becomes
  // 14.94, then 15, then 5.
  return std::nearbyint(3 * records[0].ResultValue) / 3;
}

TCostForm::TCostForm(QWidget* parent) : QWidget(parent) {
  setObjectName("CostForm");
  CostGrid = MakeGrid(this, "CostGrid", CostCols, CostRows);
  CostGrid->SetDefaultColWidth(34);
  CostGrid->setColumnWidth(0, 49);
  CostGrid->SetColTitle(CostColTitles);
  CostGrid->SetRowTitle(CostRowTitles);
  // Row comes first here, unlike SetCell, which takes the column first. Row 1, column 7 is the
  // six-trick contract with six tricks taken.
  CostGrid->setCurrentCell(1, 7);
  WhistGrid = MakeGrid(this, "WhistGrid", WhistCols, WhistRows);
  WhistGrid->SetColTitle(WhistColTitles);
  WhistGrid->SetRowTitle(WhistRowTitles);
  lWeight = new QLabel(this);
  lWeight->setObjectName("lWeight");
  lWeight->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  QPalette red = lWeight->palette();
  red.setColor(QPalette::WindowText, StoredColor(clRed));
  lWeight->setPalette(red);
  for (TTitleGrid* grid : {CostGrid, WhistGrid})
    grid->OnDrawCell = [this, grid](QPainter& painter, int col, int row, const QRect& rect, bool) {
      DrawCell(*grid, painter, col, row, rect);
    };
  // Connected after the first selection above. Until ShowDesk has set the desk, UpdateWhistTable
  // returns at once.
  connect(CostGrid, &QTableWidget::currentCellChanged, this, PersonAction([this] { UpdateWhistTable(); }));
  Languager = new TLanguager(this);
}

void TCostForm::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const int weightHeight = fontMetrics().height() + 4;
  // The price table takes eleven parts of the height, the whist table three.
  const int tables = height() - weightHeight;
  // Multiplied before dividing to keep precision: 280 pixels give 220 here and 60 to the whist
  // table, which takes the remainder, so no pixel is lost to rounding.
  const int costHeight = tables * CostRows / (CostRows + WhistRows);
  CostGrid->setGeometry(0, 0, width(), costHeight);
  lWeight->setGeometry(0, costHeight, width(), weightHeight);
  WhistGrid->setGeometry(0, costHeight + weightHeight, width(), tables - costHeight);
  FitCells(*CostGrid);
  FitCells(*WhistGrid);
}

void TCostForm::FitCells(TTitleGrid& grid) {
  // Every cell alike, one pixel of grid line each; the first row and column take what is left.
  const QSize client = grid.contentsRect().size();
  const int rows = grid.RowCount(), cols = grid.ColCount();
  // With 225 pixels and 11 rows, rowHeight is 19: ten rows of 20, and 25 for the title row. With
  // 500 pixels and 14 columns, colWidth is 33: thirteen columns of 34, and 58 for the titles, the
  // extra pixel taken off each column going to them.
  const int rowHeight = client.height() / rows - 1, colWidth = client.width() / cols - 2;
  for (int row = 1; row < rows; ++row) grid.setRowHeight(row, rowHeight + 1);
  grid.setRowHeight(0, client.height() - (rowHeight + 1) * (rows - 1));
  for (int col = 1; col < cols; ++col) grid.setColumnWidth(col, colWidth + 1);
  grid.setColumnWidth(0, client.width() - (colWidth + 1) * (cols - 1));
}

void TCostForm::ShowDesk(tCardDesk& desk) {
  Desk = &desk;
  // Runs with the signals of the price table blocked, which is why the whist table is updated
  // explicitly at the end, once the new selection is in place.
  ChooseOutcome();
  FillRaspasRows();
  FillContractRows();
  // These four cells lie in columns 12 and 13, outside the range that FillRaspasRows clears. The
  // count starts at zero, so the round is shown one higher.
  CostGrid->SetCell(ColumnHalf, RowRaspas, TranslateText("круг:"));
  CostGrid->SetCell(ColumnGiveUp, RowRaspas, std::to_string(desk.RaspasCount + 1));
  CostGrid->SetCell(ColumnHalf, RowRaspasMore, TranslateText("цена:"));
  CostGrid->SetCell(ColumnGiveUp, RowRaspasMore,
                    std::to_string(desk.Referee->ProgressionFactor(desk.RaspasCount)));
  lWeight->setText(QString::fromStdString(TranslateText("Вес игры : ") +
                                          FixedText(desk.Referee->AveragePrice(), 3, 7) + "      "));
  UpdateWhistTable();
}

// The contract decides the row. The column follows the result only when the deal has ended; before
// that the user's current column is kept.
void TCostForm::ChooseOutcome() {
  tCardDesk& desk = *Desk;
  const bool ended = desk.Stage == dsEndOfDeal;
  const tBidCode contract = desk.Contract();
  tPlayer& declarer = desk.Declarer();
  // Stays -1 unless play had begun under an ordinary contract, and then the selection in the whist
  // table is left alone.
  int row, col = CostGrid->currentColumn(), whistCol = -1;
  if (contract == bcPass) {
    row = RowRaspas;
    if (ended) {
      // With everyone passing there is no declarer, so South's tricks choose the column: 4 tricks
      // give column 5.
      col = desk.SouthPlayer().TricksCounted() + 1;
      if (desk.WestPlayer().TricksCounted() < 1 || desk.EastPlayer().TricksCounted() < 1) row = RowRaspasMore;
    }
  } else if (contract == bcMisere || contract == bcMisereBlind) {
    row = RowMisere;
    if (ended) col = declarer.TricksCounted() + 1;
  } else {
    row = BidLevel(contract);
    if (ended) {
      if (declarer.LastBid() == bcWithout3) {
        col = ColumnGiveUp;
      } else if (desk.Referee->PlayBegun()) {
        col = declarer.TricksCounted() + 1;
        tPlayer& whister =
            declarer.NextPlayer().Role() == prWhister ? declarer.NextPlayer() : declarer.PrevPlayer();
        if (whister.Role() == prWhister)
          whistCol = whister.Partner().TricksCounted() + 1;
        else
          whistCol = whister.WhistAnswer() == waHalf ? ColumnHalf : ColumnGiveUp;
      } else {
        // The deal ended without play and without the declarer giving up, which leaves the
        // half-whist column.
        col = ColumnHalf;
      }
    }
  }
  // Without the blocker, moving the cell would recompute the whist table in the middle of
  // ShowDesk.
  const QSignalBlocker quiet(CostGrid);
  CostGrid->setCurrentCell(row, col);
  if (whistCol >= 0) WhistGrid->setCurrentCell(1, whistCol);
}

void TCostForm::FillRaspasRows() {
  tCardDesk& desk = *Desk;
  // The layouts below fill different cells, so whatever an earlier desk left must go first.
  for (int row = RowRaspasLess; row <= RowRaspasNone; ++row)
    for (int col = 0; col <= 11; ++col) CostGrid->SetCell(col, row, "");
  // c is the declarer's tricks, first and second those of the other two hands; pass is priced with
  // no whist answers.
  auto price = [&](int row, int c, int first, int second) {
    CostGrid->SetCell(c + 1, row, FormatPrice(ScreenPrice(desk, bcPass, 0, 0, c, first, second)));
  };
  const bool whistPenalty = desk.Penalty > pnGora2;
  if (desk.GetGusarik() || !whistPenalty) {
    CostGrid->SetCell(0, RowRaspas, Languager->Translate(" распас"));
    if (!desk.GetGusarik()) CostGrid->SetCell(0, RowRaspasMore, TranslateText("при нуле"));
  } else {
    CostGrid->SetCell(0, RowRaspasLess, TranslateText("распас <"));
    CostGrid->SetCell(0, RowRaspas, TranslateText("распас ="));
    CostGrid->SetCell(0, RowRaspasMore, TranslateText("распас >"));
    CostGrid->SetCell(0, RowRaspasNone, TranslateText("при нуле"));
  }
  for (int c = 0; c <= 10; ++c) {
    // The rest is split as evenly as possible, the odd trick going to the second hand: c = 3 gives
    // 3 and 4.
    const int d = (10 - c) / 2;
    if (desk.GetGusarik()) {
      price(RowRaspas, c, d, 10 - c - d);
    } else if (whistPenalty) {
      // At c = 3 the others hold 4 and 3; at 4 the second hand would be left with 1, fewer than
      // the declarer.
      if (c <= 3) price(RowRaspasLess, c, c + 1, 9 - 2 * c);
      // Stops at 5, where the split is 5, 5 and 0; 6 would leave -2 for the last hand.
      if (c <= 5) price(RowRaspas, c, c, 10 - 2 * c);
      if (c >= 1) price(RowRaspasMore, c, c - 1, 11 - 2 * c);
      price(RowRaspasNone, c, 0, 10 - c);
    } else {
      price(RowRaspas, c, d, 10 - c - d);
      price(RowRaspasMore, c, 0, 10 - c);
    }
  }
}

void TCostForm::FillContractRows() {
  tCardDesk& desk = *Desk;
  for (int level = LowestLevel; level <= HighestLevel; ++level) {
    // One price stands for the whole level, computed at no trump.
    const tBidCode code = MakeBidCode(level, NoTrumpDenomination);
    for (int c = 0; c <= 10; ++c) {
      const int d = (10 - c) / 2;
      CostGrid->SetCell(c + 1, level,
                        FormatPrice(ScreenPrice(desk, code, waWhist, waPass, c, d, 10 - c - d)));
    }
    CostGrid->SetCell(ColumnHalf, level, FormatPrice(ScreenPrice(desk, code, waHalf, waPass, 0, 0, 0)));
    // Giving up is passed to the referee as -3 declarer tricks with no whist answers.
    CostGrid->SetCell(ColumnGiveUp, level, FormatPrice(ScreenPrice(desk, code, 0, 0, -3, 0, 0)));
  }
  for (int c = 0; c <= 10; ++c)
    CostGrid->SetCell(c + 1, RowMisere, FormatPrice(ScreenPrice(desk, bcMisere, 0, 0, c, 10 - c, 0)));
}

void TCostForm::UpdateWhistTable() {
  if (!Desk) return;
  tCardDesk& desk = *Desk;
  const int level = LevelTricks(CostGrid->currentRow()), tricks = CostGrid->currentColumn() - 1;
  // The title column gives -1 tricks, and the half and give-up columns give 11 and 12, so the
  // table is hidden for them as well as for rows that are not contracts.
  const bool shown = !desk.GetGusarik() && level >= LevelTricks(LowestLevel) &&
                     level <= LevelTricks(HighestLevel) && tricks >= 0 && tricks <= 10;
  WhistGrid->setVisible(shown);
  if (!shown) return;
  // Four tricks at level six read " 6 без 2"; seven read " 6 + 1".
  WhistGrid->SetCell(0, 0,
                     " " + std::to_string(level) + (tricks < level ? " без " : " + ") +
                         std::to_string(std::abs(tricks - level)));
  // Fewer splits exist the more tricks the declarer takes, so leftovers from a longer list are
  // cleared. The last two columns are rewritten on each update and keep their titles.
  for (int row = 0; row < WhistRows; ++row)
    for (int col = 1; col <= 11; ++col) WhistGrid->SetCell(col, row, "");
  const tBidCode contract = MakeBidCode(TricksLevel(level), 1);
  // Records 1 and 2 are the two defenders. Their values go to FormatPrice directly, without the
  // rounding to thirds that ScreenPrice applies.
  auto whists = [&](int col, tWhistAnswer second, int first, int last) {
    tScoreRecords records;
    ScreenScore(desk, contract, waWhist, second, desk.RaspasCount, tricks, first, last, records);
    WhistGrid->SetCell(col, 1, FormatPrice(records[1].ResultValue));
    WhistGrid->SetCell(col, 2, FormatPrice(records[2].ResultValue));
  };
  // With 6 tricks taken, columns 1 to 5 receive the splits 0:4 to 4:0.
  for (int s = 0; s <= 10 - tricks; ++s) {
    WhistGrid->SetCell(s + 1, 0, "  " + std::to_string(s) + ":" + std::to_string(10 - tricks - s));
    whists(s + 1, waWhist, s, 10 - tricks - s);
  }
  // When the second defender answers half or pass, all remaining tricks are counted to that hand.
  whists(ColumnHalf, waHalf, 0, 10 - tricks);
  whists(ColumnGiveUp, waPass, 0, 10 - tricks);
}

void TCostForm::DrawCell(TTitleGrid& grid, QPainter& painter, int col, int row, const QRect& rect) {
  if (!Desk || grid.IsFixedCell(col, row)) return;
  const bool current = grid.currentRow() == row && grid.currentColumn() == col;
  painter.fillRect(rect, current        ? StoredColor(clAqua)
                         : row % 2 == 0 ? StoredColor(clYellow)
                                        : StoredColor(clWhite));
  const QString text = QString::fromStdString(grid.Cell(col, row));
  // The colour is chosen from the text, so a minus sign anywhere in the cell turns it red.
  painter.setPen(text.contains('-') ? StoredColor(clRed) : StoredColor(clBlack));
  painter.setClipRect(rect);
  // drawText places the baseline, so the ascent is added to start the text two pixels below the
  // top edge.
  painter.drawText(rect.left() + 2, rect.top() + 2 + painter.fontMetrics().ascent(), text);
}
