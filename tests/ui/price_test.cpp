/*
 * Checks how a price is written as text, then how the pricing page fills its two grids from a
 * desk. The page tests pass the desk to ShowDesk before reading cells, and the cell selected in
 * CostGrid decides what WhistGrid shows. Cell takes the column first, setCurrentCell the row.
 */
#include "ui/mCost.h"

#include <gtest/gtest.h>

#include "qt_app.h"
#include "ui_fixtures.h"

namespace {

// Integers are padded to four characters, tenths to five. 2.05 prints as 2 because the double lies
// just below it and rounds to 2.0; -0.04 must lose its minus sign too.
TEST(PriceText, AnIntegerWhenLargeOrWithoutATenthElseOneDecimal) {
  struct {
    double value;
    const char* text;
  } cases[] = {
      {2.333, "  2.3"}, {2.05, "   2"},   {-1234.6, "-1235"}, {12.04, "  12"}, {-3.5, " -3.5"},
      {1000.5, "1000"}, {999.95, "1000"}, {0.5, "  0.5"},     {-0.04, "   0"}, {26.6667, " 26.7"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatPrice(c.value), c.text) << c.value;
}

class PricePage : public testing::Test {
 protected:
  void SetUp() override {
    Page.resize(600, 330);
    Page.show();
  }
  // The titles of column 0 from row 7 to 10, and the columns that hold a price in each.
  std::string RaspasRows() const {
    std::string text;
    for (int row = 7; row <= 10; ++row) {
      text += "[" + Page.CostGrid->Cell(0, row) + "]";
      for (int col = 1; col <= 11; ++col) text += Page.CostGrid->Cell(col, row).empty() ? "." : "x";
      text += row < 10 ? " " : "";
    }
    return text;
  }

  // Built before Page, since Qt allows a widget only once an application exists.
  tApplication App;
  tUiDesk Desk;
  TCostForm Page;
};

TEST_F(PricePage, TheAllPassRowsFollowThePenalty) {
  struct {
    const char* name;
    iPenalty penalty;
    bool gusarik;
    const char* rows;
  } cases[] = {
      {"whists: under, even, over, nothing", pnWhist3, false,
       "[распас <]xxxx....... [распас =]xxxxxx..... [распас >].xxxxxxxxxx [при нуле]xxxxxxxxxxx"},
      {"mountain points", pnGora2, false,
       "[]........... [ распас]xxxxxxxxxxx [при нуле]xxxxxxxxxxx []..........."},
      {"Гусарик", pnWhist3, true, "[]........... [ распас]xxxxxxxxxxx []........... []..........."},
  };
  // One page serves all the cases, so ShowDesk must also blank what the case before filled: row 7
  // has four prices in the first case, none in the second.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Desk.Penalty = c.penalty;
    Desk.SetGusarik(c.gusarik);
    Page.ShowDesk(Desk);
    EXPECT_EQ(RaspasRows(), c.rows);
  }
}

TEST_F(PricePage, TheWhistTableShowsTheChosenContractOnly) {
  Page.ShowDesk(Desk);
  // Column n stands for n - 1 tricks, so 6 is five, two short of seven. The defenders hold the
  // other five, hence six splits.
  Page.CostGrid->setCurrentCell(2, 6);  // seven, five tricks taken
  EXPECT_FALSE(Page.WhistGrid->isHidden());
  EXPECT_EQ(Page.WhistGrid->Cell(0, 0), " 7 без 2");
  std::string splits;
  for (int col = 1; col <= 11; ++col) splits += "[" + Page.WhistGrid->Cell(col, 0) + "]";
  EXPECT_EQ(splits, "[  0:5][  1:4][  2:3][  3:2][  4:1][  5:0][][][][][]");
  EXPECT_FALSE(Page.WhistGrid->Cell(6, 1).empty());
  EXPECT_TRUE(Page.WhistGrid->Cell(7, 1).empty());
  EXPECT_EQ(Page.WhistGrid->Cell(12, 0), " 1/2");

  Page.CostGrid->setCurrentCell(1, 7);
  EXPECT_EQ(Page.WhistGrid->Cell(0, 0), " 6 + 0");
  for (auto [row, col] : {std::pair{6, 3}, {8, 3}, {9, 1}, {1, 12}, {1, 13}}) {
    SCOPED_TRACE(testing::Message() << row << "," << col);
    Page.CostGrid->setCurrentCell(row, col);
    EXPECT_TRUE(Page.WhistGrid->isHidden());
  }
}

TEST_F(PricePage, AtTheEndOfADealItsOutcomeIsChosen) {
  PlaySixSpades(Desk);  // made with four over; S whisted and W too
  Page.ShowDesk(Desk);
  EXPECT_EQ(Page.CostGrid->currentRow(), 1);
  // Six and four over are ten tricks, so column 11.
  EXPECT_EQ(Page.CostGrid->currentColumn(), 11);
  EXPECT_EQ(Page.WhistGrid->currentColumn(), 1);  // the whisters' partner took nothing
  EXPECT_EQ(Page.WhistGrid->Cell(0, 0), " 6 + 4");
  EXPECT_EQ(Page.CostGrid->Cell(12, 8), "круг:");
  EXPECT_EQ(Page.CostGrid->Cell(13, 8), "1");
  EXPECT_EQ(Page.CostGrid->Cell(12, 9), "цена:");
  EXPECT_TRUE(Page.lWeight->text().startsWith("Вес игры : "));
}

TEST_F(PricePage, PricingLeavesThePlayRandomizerAlone) {
  // Read before ShowDesk, so a draw made by showing the desk or by selecting a cell would be
  // noticed.
  const std::uint32_t seed = Desk.PlayRandomizer.Seed;
  Page.ShowDesk(Desk);
  Page.CostGrid->setCurrentCell(3, 4);
  EXPECT_EQ(Desk.PlayRandomizer.Seed, seed);
  // The page's price is the desk's own.
  EXPECT_EQ(ScreenPrice(Desk, 0x15, waWhist, waPass, 6, 2, 2), Desk.Price(0x15, waWhist, waPass, 6, 2, 2));
}

}  // namespace
