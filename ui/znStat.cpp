/*
 * Shows one statistics record at a time in a block of counters and a 17 by 12 table, with one tab
 * for each record on offer. AddTab appends to the tab bar and to three vectors kept in step, so a
 * tab's index is also its index in them. TCChange turns that index into a stored record and hands
 * it to ShowRecord, which writes the cell texts and a parallel array of marks; SGridDrawCell later
 * paints from both. Adding tabs raises no signal, so TCChange has to be called to show the first
 * record.
 */
#include "ui/znStat.h"

#include <QGridLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "engine/znCipher.h"
#include "ui/Mlangua.h"

namespace {

constexpr int GridCols = 17, GridRows = 12;
constexpr int RowTotal = 7, RowAll = 11;
constexpr int ColCount = 1, ColMade = 2, ColWin = 3, ColFirstTricks = 4;
constexpr int DefaultColWidth = 27;

// The table row of a record's block: the all-pass block below the contracts and the misère.
constexpr int BlockRow(int block) {
  // Blocks 1 to 6 take the rows of the same number, below the title row 0. Block 0 goes to row 9,
  // between the separator rows 8 and 10; the contracts' total stands in row 7 and the grand total
  // in row 11.
  return block == 0 ? 9 : block;
}
// The tricks a contract needs: block 3 gives 8. Blocks 0 and 6 give 0, so in ShowRecord it is
// their zero-trick cell that turns bold.
constexpr int BlockNeed(int block) {
  return block >= 1 && block <= 5 ? block + 5 : 0;
}

QLabel* ValueBox(const char* name, QWidget* parent) {
  auto* box = new QLabel(parent);
  box->setObjectName(name);
  box->setFrameShape(QFrame::Panel);
  box->setFrameShadow(QFrame::Sunken);
  box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  box->setMinimumWidth(70);
  box->setFixedHeight(box->fontMetrics().height() + 6);
  box->setAutoFillBackground(true);
  QPalette white = box->palette();
  white.setColor(QPalette::Window, StoredColor(clWindow));
  box->setPalette(white);
  return box;
}

}  // namespace

TZentavelStatistics::TZentavelStatistics(QWidget* parent) : tZenForm(parent) {
  setObjectName("ZentavelStatistics");
  SetWindowKind(*this, bkDialog);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 6, 6, 6);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  TC = new QTabBar(this);
  TC->setObjectName("TC");
  TC->setExpanding(false);
  layout->addWidget(TC);
  auto* counters = new QGridLayout;
  counters->setHorizontalSpacing(8);
  struct {
    const char* Label;
    const char* LabelName;
    QLabel*& Box;
    const char* BoxName;
    int Row, Col;
  } fields[] = {
      {"Начато сдач", "Label1", DealS, "DealS", 0, 0},
      {"Доиграно сдач", "Label2", DealE, "DealE", 1, 0},
      {"Пуля", "Label3", DealP, "DealP", 0, 2},
      {"Гора", "Label4", DealG, "DealG", 1, 2},
      {"Выиграно на висте", "Label5", DealW, "DealW", 0, 4},
      {"Суммарный выигрыш", "RaitingL", DealT, "DealT", 1, 4},
  };
  // Box is a reference to the member itself, so the assignment sets DealS and its fellows, and
  // comparing addresses finds the entry whose label is kept as RaitingL.
  for (auto& field : fields) {
    auto* label = new QLabel(QString::fromUtf8(field.Label), this);
    label->setObjectName(field.LabelName);
    field.Box = ValueBox(field.BoxName, this);
    if (&field.Box == &DealT) RaitingL = label;
    counters->addWidget(label, field.Row, field.Col);
    counters->addWidget(field.Box, field.Row, field.Col + 1);
  }
  counters->setColumnStretch(6, 1);
  layout->addLayout(counters);
  SGrid = new TTitleGrid(this);
  SGrid->setObjectName("SGrid");
  SGrid->SetColCount(GridCols);
  SGrid->SetRowCount(GridRows);
  SGrid->SetDefaultColWidth(DefaultColWidth + 1);
  SGrid->SetDefaultRowHeight(19);
  SGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  SGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  SGrid->SetColTitle({"Игра", "Заказано", "Сыграно", "Выигрыш", "0", "1", "2", "3", "4", "5", "6", "7", "8",
                      "9", "10", "1/2", "-3"});
  SGrid->SetRowTitle({"Игра", "6", "7", "8", "9", "10", "мизер", "итого", "=", "распас", "=", "всего"});
  SGrid->DefaultDrawing = false;
  SGrid->OnDrawCell = [this](QPainter& painter, int col, int row, const QRect& rect, bool) {
    SGridDrawCell(painter, col, row, rect);
  };
  // The first columns as wide as their titles need; the fourth takes the rest of the width.
  const int width = 640;
  SGrid->setColumnWidth(0, 51);
  SGrid->setColumnWidth(1, 71);
  SGrid->setColumnWidth(2, 71);
  // The 13 trick columns of 28 pixels, the three widths above and a reserve of 4 leave 640 - 364 -
  // 193 - 4 = 79 pixels.
  SGrid->setColumnWidth(3, width - (GridCols - 4) * (DefaultColWidth + 1) - 51 - 71 - 71 - 4);
  SGrid->setFixedSize(width, GridRows * 19 + 4);
  layout->addWidget(SGrid);
  connect(TC, &QTabBar::currentChanged, this, PersonAction([this](int index) { TCChange(index); }));
  Languager = new TLanguager(this, "ZentavelStatistics", {});
}

void TZentavelStatistics::ClearTabs() {
  // Removing the current tab makes the bar choose another; unblocked, that would call TCChange and
  // load records of tabs about to go.
  const QSignalBlocker quiet(TC);
  while (TC->count() > 0) TC->removeTab(0);
  Accounts.clear();
  ValueNames.clear();
  RatingTexts.clear();
}

void TZentavelStatistics::AddTab(TZenUser* account, const std::string& caption, const std::string& ratingText,
                                 const std::string& valueName) {
  const QSignalBlocker quiet(TC);
  TC->addTab(QString::fromStdString(Languager->Translate(caption)));
  Accounts.push_back(account);
  ValueNames.push_back(valueName);
  RatingTexts.push_back(ratingText);
}

void TZentavelStatistics::TCChange(int index) {
  if (index < 0 || index >= static_cast<int>(Accounts.size())) return;
  const TZenUser* account = Accounts[index];
  // A tab without an account, or with an account that has no stored key, shows an empty record.
  const bool kept = account && CipherReg().HasKey(account->StatKey());
  ShowRecord(kept ? ReadStatRecord(account->StatKey(), ValueNames[index]) : StatRecord{});
  setWindowTitle(QString::fromStdString(Languager->Translate("СТАТИСТИКА: ") + TitlePrefix + " " +
                                        TC->tabText(index).toStdString() + Languager->Translate(" Рейтинг") +
                                        "=" + RatingTexts[index]));
}

void TZentavelStatistics::ShowRecord(const StatRecord& record) {
  // Row 0 and column 0 hold the titles and stay. Texts and marks are both cleared because a block
  // without deals writes no counts below, which would leave those of the previous record standing.
  for (int row = 1; row < GridRows; ++row)
    for (int col = 1; col < GridCols; ++col) {
      SGrid->SetCell(col, row, "");
      Marks[row][col] = cmPlain;
    }
  const StatSummary& head = record.Head;
  DealS->setNum(head.DealsStarted);
  DealE->setNum(head.DealsPlayed);
  DealT->setNum(head.TotalWin);
  DealP->setNum(head.PoolSum);
  DealG->setNum(head.MountainSum);
  DealW->setNum(head.WhistWin);
  int allWin = 0, contractWin = 0, contractCount = 0, contractMade = 0;
  for (int block = 0; block < 7; ++block) {
    const StatBlock& tally = record.Blocks[block];
    const int row = BlockRow(block), need = BlockNeed(block);
    allWin += tally.Win;
    if (block > 0) contractWin += tally.Win;
    SGrid->SetCell(ColWin, row, std::to_string(tally.Win));
    // Blocks 1 to 5 also fill the last two columns: k = 11 is the unplayed count under "1/2", k =
    // 12 the conceded count under "-3". The other blocks stop at ten tricks and leave both blank.
    const int last = block >= 1 && block <= 5 ? 12 : 10;
    int total = 0, failures = 0;
    for (int k = 0; k <= last; ++k) {
      const int count = k <= 10 ? tally.Tricks[k] : k == 11 ? tally.Unplayed : tally.Conceded;
      total += count;
      SGrid->SetCell(ColFirstTricks + k, row, count == 0 ? "=" : std::to_string(count));
      tCellMark& mark = Marks[row][ColFirstTricks + k];
      // Bold marks the exact number of tricks needed; fewer tricks, conceded deals and any trick
      // taken in block 6 count as failures. Block 1 with 5 deals at six tricks, 2 at five, 1
      // unplayed and 1 conceded gives a total of 9, 3 failures and 6 made.
      if (k == need) {
        mark = cmBold;
      } else if (k == 12 || (block == 6 && k > 0) || k < need) {
        mark = cmRed;
        failures += count;
      }
    }
    // A block without deals loses the win text written above and keeps just its "=" placeholders,
    // which are drawn blank.
    if (total == 0) {
      SGrid->SetCell(ColWin, row, "");
      continue;
    }
    SGrid->SetCell(ColCount, row, std::to_string(total));
    Marks[row][ColCount] = cmBold;
    if (block > 0) {
      SGrid->SetCell(ColMade, row, std::to_string(total - failures));
      Marks[row][ColMade] = cmBold;
      contractCount += total;
      contractMade += total - failures;
    }
  }
  // These sums cover blocks 1 to 6, misère included; the all-pass block enters only the win of the
  // last row.
  SGrid->SetCell(ColCount, RowTotal, std::to_string(contractCount));
  SGrid->SetCell(ColMade, RowTotal, std::to_string(contractMade));
  SGrid->SetCell(ColWin, RowTotal, std::to_string(contractWin));
  SGrid->SetCell(ColWin, RowAll, std::to_string(allWin));
  // The marks live outside the grid, so a cell whose mark alone has changed needs this repaint.
  SGrid->viewport()->update();
}

void TZentavelStatistics::SGridDrawCell(QPainter& painter, int col, int row, const QRect& rect) {
  painter.fillRect(rect, StoredColor(SGrid->IsFixedCell(col, row) ? clBtnFace : clWindow));
  const std::string text = SGrid->Cell(col, row);
  QFont font = SGrid->font();
  font.setBold(Marks[row][col] == cmBold);
  painter.setFont(font);
  painter.setPen(StoredColor(Marks[row][col] == cmRed ? clRed : clBlack));
  painter.setClipRect(rect);
  // "=" is also the title of the separator rows 8 and 10, which therefore look empty.
  painter.drawText(rect, Qt::AlignCenter, QString::fromStdString(text == "=" ? "  " : text));
}
