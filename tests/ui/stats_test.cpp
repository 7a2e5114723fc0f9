#include "ui/znStat.h"

#include <gtest/gtest.h>

#include "qt_app.h"

#include "engine/znCipher.h"

namespace {

class StatisticsWindow : public testing::Test {
 protected:
  static void SetUpTestSuite() { UseScratchRegistry(); }

  // The cells of a table row from column 1 on, "b" after a bold one and "r" after a red one.
  std::string Row(int row) const {
    std::string text;
    for (int col = 1; col < Window.SGrid->ColCount(); ++col) {
      const std::string cell = Window.SGrid->Cell(col, row);
      const auto mark = Window.Mark(col, row);
      text += (col > 1 ? "|" : "") + cell +
              (mark == TZentavelStatistics::cmBold  ? "b"
               : mark == TZentavelStatistics::cmRed ? "r"
                                                    : "");
    }
    return text;
  }

  // The same from listed cells, the rest of the row empty.
  static std::string Cells(std::vector<std::string> cells) {
    cells.resize(16);
    std::string text;
    for (std::size_t i = 0; i < cells.size(); ++i) text += (i ? "|" : "") + cells[i];
    return text;
  }
  // An empty block still shows its counts as "=" with their marks, and no win.
  static std::string EmptyBlock(int need) {
    std::vector<std::string> cells = {"", "", ""};
    for (int k = 0; k <= 12; ++k) cells.push_back(k == need ? "=b" : k < need || k == 12 ? "=r" : "=");
    return Cells(cells);
  }

  tApplication App;
  TZentavelStatistics Window;
};

TEST_F(StatisticsWindow, CellsFollowTheRecordsBlocks) {
  StatRecord record;
  record.Head = {40, 38, 55, 30, 6, 1000, 12, {}};
  record.Blocks[0].Win = -20;
  record.Blocks[0].Tricks = {3, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  record.Blocks[1].Win =
      50;  // six: 5 tricks short, 6 made, 7 made with one over, one half whist, one "Без 3"
  record.Blocks[1].Tricks = {0, 0, 0, 0, 0, 1, 4, 2, 0, 0, 0};
  record.Blocks[1].Unplayed = 1;
  record.Blocks[1].Conceded = 1;
  record.Blocks[6].Win = 10;  // misère: made clean twice, one trick once
  record.Blocks[6].Tricks = {2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  Window.ShowRecord(record);
  EXPECT_EQ(Window.DealS->text(), "40");
  EXPECT_EQ(Window.DealE->text(), "38");
  EXPECT_EQ(Window.DealT->text(), "55");
  EXPECT_EQ(Window.DealP->text(), "30");
  EXPECT_EQ(Window.DealG->text(), "6");
  EXPECT_EQ(Window.DealW->text(), "12");
  // Columns: ordered, made, won, then 0 .. 10 tricks, "1/2", "-3"; "=" stands for none.
  EXPECT_EQ(Row(1), Cells({"9b", "7b", "50", "=r", "=r", "=r", "=r", "=r", "1r", "4b", "2", "=", "=", "=",
                           "1", "1r"}));
  EXPECT_EQ(Row(2), EmptyBlock(7));  // no seven declared
  EXPECT_EQ(Row(6),
            Cells({"3b", "2b", "10", "2b", "1r", "=r", "=r", "=r", "=r", "=r", "=r", "=r", "=r", "=r"}));
  EXPECT_EQ(Row(7), Cells({"12", "9", "60"}));
  EXPECT_EQ(Row(9), Cells({"5b", "", "-20", "3b", "2", "=", "=", "=", "=", "=", "=", "=", "=", "="}));
  EXPECT_EQ(Row(11), Cells({"", "", "40"}));
}

TEST_F(StatisticsWindow, ATabReadsItsAccountsRecordOrShowsZeros) {
  TZenUser kept("User31", false), fresh("User32", false);
  StatRecord record;
  record.Head.DealsStarted = 7;
  record.Blocks[3].Tricks[8] = 1;  // an eight made
  record.Blocks[3].Win = 12;
  ASSERT_TRUE(CipherReg().WriteCipherData(kept.StatKey(), "StatG_1", StatRecordBytes(record)));
  Window.TitlePrefix = "Иван";
  Window.ClearTabs();
  Window.AddTab(&kept, "Гусарик", "1020.5", "StatG_1");
  Window.AddTab(&fresh, "Коллективная пулька", "???", "StatG_0");
  ASSERT_EQ(Window.TC->count(), 2);

  Window.TCChange(0);
  EXPECT_EQ(Window.windowTitle(), "СТАТИСТИКА: Иван Гусарик Рейтинг=1020.5");
  EXPECT_EQ(Window.DealS->text(), "7");
  EXPECT_EQ(Row(3), Cells({"1b", "1b", "12", "=r", "=r", "=r", "=r", "=r", "=r", "=r", "=r", "1b", "=", "=",
                           "=", "=r"}));

  Window.TCChange(1);
  EXPECT_EQ(Window.windowTitle(), "СТАТИСТИКА: Иван Коллективная пулька Рейтинг=???");
  EXPECT_EQ(Window.DealS->text(), "0");
  EXPECT_EQ(Row(3), EmptyBlock(8));  // zeros everywhere
  EXPECT_EQ(Row(7), Cells({"0", "0", "0"}));
}

}  // namespace
