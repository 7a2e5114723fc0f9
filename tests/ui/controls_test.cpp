/*
 * Checks the custom widgets and drawing helpers of the interface one at a time, each test building
 * its own control and reading back geometry, colours or text. No window has to be visible: sizes
 * come from resize, painting goes into a QImage, and the ticker is moved on by calling Tick by
 * hand. The fixture only makes sure the application object exists before a widget or font is made.
 * The last test also installs a scripted person, so that the message a refused cell raises lands
 * in a list it can read.
 */
#include "ui/mControl.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "qt_app.h"
#include "scripted_person.h"

#include <QFontMetrics>
#include <QPainter>
#include <set>

#include "engine/mSystem.h"
#include "ui/qtPlatform.h"

namespace {

class Controls : public testing::Test {
 protected:
  void SetUp() override { EnsureApplication(); }
};

// One pixel per column and per row is set aside before the rest is shared out, so cells and gaps
// together use up the whole control: 8 * 19 + 8 = 160 across and 18 + 19 + 2 = 39 down. The odd
// pixel of the height goes to the last row.
TEST_F(Controls, ColourCellsFillTheControlExactly) {
  TColorCell cells;
  cells.resize(160, 39);
  ASSERT_EQ(cells.ColCount(), 8);
  ASSERT_EQ(cells.RowCount(), 2);
  for (int col = 0; col < 8; ++col) EXPECT_EQ(cells.ColWidth(col), 19) << col;  // (160 - 8) / 8
  EXPECT_EQ(cells.RowHeight(0), 18);                                            // (39 - 2) as 18, then 19
  EXPECT_EQ(cells.RowHeight(1), 19);
}

TEST_F(Controls, ColourCellIndexAndColour) {
  TColorCell cells;
  // The index counts along the rows of eight: 11 = 1 * 8 + 3.
  cells.SetCellIndex(11);
  EXPECT_EQ(cells.Row(), 1);
  EXPECT_EQ(cells.Col(), 3);
  // Only the row is clamped. 37 = 4 * 8 + 5 would be row 4, so the row becomes 1 while column 5
  // stays.
  cells.SetCellIndex(37);  // beyond the rows: the last row
  EXPECT_EQ(cells.Row(), 1);
  EXPECT_EQ(cells.Col(), 5);
  // Colours are stored with red in the lowest byte, so this is a red of 240, not a blue.
  cells.SetCellColor(0x0000F0);  // nearest standard colour: red, entry 9
  EXPECT_EQ(cells.CellIndex(), 9);
  EXPECT_EQ(cells.CellColor(), clRed);
  // An index has a meaning only together with its palette: 9 was red above and is another colour
  // after the switch.
  cells.SetPalette16(false);
  cells.SetCellColor(0xF0CAA6);  // sky blue is in the default palette only
  EXPECT_EQ(cells.CellIndex(), 9);
}

TEST_F(Controls, DiagonalGradientBands) {
  struct {
    const char* name;
    QRect rect;
    std::size_t bands;
  } cases[] = {
      {"as many bands as the narrow side", QRect(0, 0, 10, 200), 10},
      {"at most a hundred", QRect(0, 0, 1000, 1000), 100},
      {"nothing when empty", QRect(5, 5, 0, 40), 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DiagonalGradientBands(c.rect, clWhite, clBlack).size(), c.bands);
  }
  const auto bands = DiagonalGradientBands(QRect(0, 0, 1000, 1000), clWhite, clNavy);
  // A band is an L made of two strips. With 100 bands over 1000 pixels each strip is 10 thick.
  for (const tGradientBand& band : bands) {
    EXPECT_EQ(band.Column.width(), 10);
    EXPECT_EQ(band.Row.height(), 10);
  }
  // The outer band has colour 2; the colour approaches colour 1 toward the top-right corner.
  EXPECT_EQ(bands.front().Color, clNavy);
  // The first L lies along the left and bottom edges, and later ones move toward the top-right
  // corner.
  EXPECT_EQ(bands.front().Column, QRect(0, 0, 10, 1000));
  EXPECT_EQ(bands.front().Row, QRect(0, 990, 1000, 10));
  // Colour 1 is approached but not reached. The last band is 99 parts white to 1 part navy: red
  // and green are 25245 / 100 = 252, blue is (128 + 25245) / 100 = 253.
  EXPECT_EQ(bands.back().Color, (0x80 + 0xFF * 99) / 100 << 16 | (0xFF * 99 / 100) << 8 | (0xFF * 99 / 100));
}

TEST_F(Controls, GradientCellOfWhiteStartsFromYellow) {
  QImage canvas(100, 100, QImage::Format_RGB32);
  QPainter painter(&canvas);
  DrawGradientCell(painter, canvas.rect(), clWhite);
  painter.end();
  EXPECT_EQ(canvas.pixelColor(0, 99), QColor(Qt::white));
  // The last of the 100 bands keeps one part of white, whose blue gives 255 / 100 = 2; yellow adds
  // none.
  EXPECT_EQ(canvas.pixelColor(99, 0).blue(), 2);  // nearly yellow in the top-right corner
}

TEST_F(Controls, TickerShowsItsLinesInTurn) {
  TRunLabel label;
  label.resize(100, 20);
  label.SetText({"Пуля", "Гора"});
  label.Steps = 50;
  label.SetActive(true);
  std::vector<std::string> shown;
  // With Cycle left on the label stays active, so the tick limit is what ends this loop. Only
  // changes of line are noted, not every tick.
  for (int tick = 0; tick < 60 && label.Active(); ++tick) {
    if (shown.empty() || shown.back() != label.CurrentLine()) shown.push_back(label.CurrentLine());
    label.Tick();
  }
  EXPECT_TRUE(label.Active());
  ASSERT_GE(shown.size(), 4u);
  EXPECT_EQ(shown[0], "Пуля");
  EXPECT_EQ(shown[1], "Гора");
  EXPECT_EQ(shown[2], "Пуля");

  label.Cycle = false;
  label.SetActive(false);
  label.SetText({"Пуля", "Гора"});
  label.SetActive(true);
  // The text starts at the right edge and must travel the control's width plus its own, 50 pixels
  // a tick, rounded up. An extent of 30 would take (100 + 30 + 49) / 50 = 3 ticks.
  const int extent = label.TextExtent().width();
  int ticks = 0;
  while (label.Active() && ticks < 100) label.Tick(), ++ticks;
  EXPECT_FALSE(label.Active());
  // One pass of the first line: until it has left the control on the left.
  EXPECT_EQ(ticks, (100 + extent + 49) / 50);
  EXPECT_EQ(label.CurrentLine(), "Гора");
}

TEST_F(Controls, TickerWithoutLinesShowsTheClubsGreeting) {
  TRunLabel label;
  EXPECT_EQ(label.CurrentLine(), TranslateText("Бриллиантовый зал ждет Вас"));
}

TEST_F(Controls, TextSizeIsOnePixelWiderThanMeasured) {
  const tZenFont font{"Arial", 204, 8, 0, clWindowText};
  const QSize size = TextSize(font, "Пуля");
  EXPECT_EQ(size.width(), QFontMetrics(font.ToQFont()).horizontalAdvance("Пуля") + 1);
  EXPECT_EQ(size.height(), QFontMetrics(font.ToQFont()).height());
}

TEST_F(Controls, TurnedTextRunsUpward) {
  QImage canvas(60, 120, QImage::Format_RGB32);
  canvas.fill(Qt::white);
  QPainter painter(&canvas);
  TextOutRotated(painter, tZenFont{"Arial", 204, 10, 0, clBlack}, 900, "Висты", QPoint(10, 110));
  painter.end();
  QRect inked;
  for (int y = 0; y < canvas.height(); ++y)
    for (int x = 0; x < canvas.width(); ++x)
      if (canvas.pixelColor(x, y).lightness() < 128) inked |= QRect(x, y, 1, 1);
  // The box round the dark pixels must be tall and narrow, and must lie above and to the right of
  // the start point (10, 110).
  EXPECT_GT(inked.height(), 2 * inked.width());
  EXPECT_LE(inked.bottom(), 110);
  EXPECT_GE(inked.left(), 10);
}

TEST_F(Controls, WallOfBricksAndShiftedColumns) {
  TWallPaper wall;
  wall.resize(250, 200);
  QImage tile(100, 100, QImage::Format_RGB32);
  tile.fill(Qt::red);
  wall.SetPicture(tile);
  wall.SetStretch(wsWall);
  wall.SetHShift(50);
  std::vector<QRect> tiles = wall.TileRects();
  // Rows of bricks: every other row starts half a tile to the left.
  EXPECT_EQ(tiles.front(), QRect(0, 0, 100, 100));
  EXPECT_THAT(tiles, testing::Contains(QRect(-50, 100, 100, 100)));
  EXPECT_THAT(tiles, testing::Not(testing::Contains(QRect(0, 100, 100, 100))));
  // Both rows need three tiles to cover 250 pixels: from 0, 100 and 200 in the first, from -50, 50
  // and 150 in the second.
  EXPECT_EQ(tiles.size(), 6u);
  // The two shifts exclude each other: setting the vertical one clears the horizontal one. The
  // second column then starts at 30 - 100 = -70, so that no gap is left at the top.
  wall.SetVShift(30);
  EXPECT_EQ(wall.HShift(), 0);
  EXPECT_EQ(wall.VShift(), 30);
  tiles = wall.TileRects();
  EXPECT_THAT(tiles, testing::Contains(QRect(100, -70, 100, 100)));
  wall.SetCenter(true);
  EXPECT_EQ(wall.Stretch(), wsNone);
  EXPECT_TRUE(wall.TileRects().empty());
}

TEST_F(Controls, TitleGridTitlesAndNumbers) {
  TTitleGrid grid;
  grid.SetColCount(2);
  grid.SetRowCount(2);
  grid.SetColTitle({"Игра", "Заказано", "Сыграно"});
  EXPECT_EQ(grid.ColCount(), 3);
  EXPECT_EQ(grid.Cell(2, 0), "Сыграно");
  // Titles enlarge a grid that is too small for them: two rows become four here, as two columns
  // became three above.
  grid.SetRowTitle({"", "a", "b", "c"});
  EXPECT_EQ(grid.RowCount(), 4);
  EXPECT_EQ(grid.RowTitle().size(), 4);
  int sizeChanges = 0;
  grid.OnChangeSize = [&](TTitleGrid&) { ++sizeChanges; };
  grid.SetAutoNumerate(true);
  EXPECT_EQ(grid.Cell(0, 1), " 1");
  EXPECT_EQ(grid.Cell(0, 3), " 3");
  grid.SetRowCount(12);
  EXPECT_EQ(grid.Cell(0, 11), "11");
  EXPECT_GE(sizeChanges, 1);
  grid.SetAutoNumerate(false);
  // Row 5 was added by SetRowCount and has no title of its own, so nothing is left once the
  // numbers go.
  EXPECT_EQ(grid.Cell(0, 5), "");
}

TEST_F(Controls, ARefusedCellKeepsTheSelectionAndIsShown) {
  tQtPlatform platform;
  tScriptedPerson person;
  tPersonInstaller installed(person);
  TTitleGrid grid;
  grid.SetColCount(3);
  grid.SetRowCount(3);
  // The text is changed before the throw so that the checks below can tell a restored cell from an
  // untouched one.
  grid.OnValidateText = [](TTitleGrid&, int, int, std::string& text) {
    if (text == "x") {
      text = "?";
      throw tMessageError("Не число");
    }
  };
  grid.setCurrentCell(1, 1);
  // SetCell stores the text unchecked. Validation comes when the selection tries to leave the
  // cell, and the refusal brings the selection back.
  grid.SetCell(1, 1, "x");
  grid.setCurrentCell(2, 2);
  EXPECT_EQ(grid.currentRow(), 1);
  EXPECT_EQ(grid.currentColumn(), 1);
  EXPECT_THAT(person.Asked, testing::ElementsAre("Не число"));
  // With restore the text that validation left goes back into the cell.
  EXPECT_THROW(grid.SetCellValidated(2, 1, "x", true), tMessageError);
  EXPECT_EQ(grid.Cell(2, 1), "?");
  EXPECT_THROW(grid.SetCellValidated(2, 2, "x", false), tMessageError);
  EXPECT_EQ(grid.Cell(2, 2), "x");
}

}  // namespace
