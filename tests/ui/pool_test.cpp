#include "ui/znPool.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <algorithm>

#include "qt_app.h"
#include "support/deal_driver.h"
#include "support/finished_deal.h"
#include "ui/mControl.h"

namespace {

const tZenFont SheetFont{"Arial", 204, 8, 0, clWindowText};

// The strip thickness of the sheet's font.
int Thickness() {
  const QFontMetrics metrics(SheetFont.ToQFont());
  return std::max(metrics.horizontalAdvance("W") + 1, metrics.height());
}

struct tDrawn {
  std::string Text;
  bool Red;
  int Angle;
  QPoint At;
  bool operator==(const tDrawn&) const = default;
};

std::vector<tDrawn> Texts(const tPoolLayout& layout) {
  std::vector<tDrawn> texts;
  for (const tPoolText& text : layout.Texts) texts.push_back({text.Text, text.Red, text.Angle, text.At});
  return texts;
}

bool Drawn(const tPoolLayout& layout, const std::string& text, bool red) {
  return std::any_of(layout.Texts.begin(), layout.Texts.end(),
                     [&](const tPoolText& t) { return t.Text == text && t.Red == red; });
}

const tPoolShape& CentreMark(const tPoolLayout& layout) {
  return *std::find_if(layout.Shapes.begin(), layout.Shapes.end(), [](const tPoolShape& shape) {
    return shape.Kind == tPoolShape::psCircle || shape.Kind == tPoolShape::psMark;
  });
}

class PoolSheet : public testing::Test {
 protected:
  static void SetUpTestSuite() { EnsureApplication(); }
  static tPoolSheet WithDesk() {
    tPoolSheet sheet;
    sheet.HasDesk = true;
    return sheet;
  }
};

// The text's box as it is turned: 900 writes upward, -900 downward, from its start point.
QRect TextBox(const tPoolText& text) {
  const int length = TextSize(SheetFont, text.Text).width(),
            height = QFontMetrics(SheetFont.ToQFont()).height();
  return text.Angle == 0     ? QRect(text.At, QSize(length, height))
         : text.Angle == 900 ? QRect(text.At.x(), text.At.y() - length, height, length)
                             : QRect(text.At.x() - height, text.At.y(), height, length);
}

// Every entry keeps off the sheet's frame by a pixel, on each side alike, at the window's sizes.
TEST_F(PoolSheet, EntriesKeepOffTheFrame) {
  tPoolSheet sheet = WithDesk();
  for (int place : {piEast, piSouth, piWest})
    for (int column = 0; column < 4; ++column)
      sheet.Columns[static_cast<std::size_t>(place)][static_cast<std::size_t>(column)] = "10.14.16.";
  for (const QSize size : {QSize(260, 240), QSize(260, 400), QSize(260, 623), QSize(340, 520)})
    for (const tPoolText& text : LayoutPool(size, sheet, SheetFont, 0).Texts)
      EXPECT_TRUE(QRect(2, 2, size.width() - 4, size.height() - 4).contains(TextBox(text)))
          << size.width() << " x " << size.height() << ": \"" << text.Text << "\" at " << text.At.x() << ","
          << text.At.y() << " angle " << text.Angle;
}

// The whists in the lower corners stay off the diagonals at the window's sizes: 240 high beside
// the 640 x 480 game, 400 at its first show, and the taller halves of large screens.
TEST_F(PoolSheet, CornerTextsKeepOffTheDiagonals) {
  tPoolSheet sheet = WithDesk();
  for (int place : {piEast, piSouth, piWest})
    for (int column = 0; column < 4; ++column)
      sheet.Columns[static_cast<std::size_t>(place)][static_cast<std::size_t>(column)] = "48";
  const QFontMetrics metrics(SheetFont.ToQFont());
  for (const int h : {240, 400, 623, 1000}) {
    const int w = 260, q = w / 2, r = h < w ? h / 2 : h - w / 2;
    for (const tPoolText& text : LayoutPool({w, h}, sheet, SheetFont, 0).Texts) {
      // The text's box as it is turned: 900 writes upward, -900 downward, from its start point.
      const int length = TextSize(SheetFont, text.Text).width(), height = metrics.height();
      const QRect box = text.Angle == 0     ? QRect(text.At, QSize(length, height))
                        : text.Angle == 900 ? QRect(text.At.x(), text.At.y() - length, height, length)
                                            : QRect(text.At.x() - height, text.At.y(), height, length);
      if (box.top() < r) continue;  // above the centre the diagonals do not run
      // Every corner on the same side of each diagonal as the box's centre.
      for (const QPoint end : {QPoint(0, h), QPoint(w, h)}) {
        auto side = [&](QPoint p) {
          const long cross = long(end.x() - q) * (p.y() - r) - long(end.y() - r) * (p.x() - q);
          return (cross > 0) - (cross < 0);
        };
        const int centre = side(box.center());
        for (const QPoint corner : {box.topLeft(), box.topRight(), box.bottomLeft(), box.bottomRight()})
          EXPECT_EQ(side(corner), centre) << h << " high: \"" << text.Text << "\" at " << text.At.x() << ","
                                          << text.At.y() << " angle " << text.Angle;
      }
    }
  }
}

TEST_F(PoolSheet, AColumnTooLongLosesItsOldestEntriesFirst) {
  tPoolSheet sheet = WithDesk();
  sheet.Columns[piSouth][0] = "2.4.6.8";
  // S's pool strip is w - 2 (w div 6 + w div 12) wide: one for "6.8", too narrow for "4.6.8".
  const int fits = TextSize(SheetFont, "6.8").width(), tooWide = TextSize(SheetFont, "4.6.8").width();
  int w = 12;
  while (w - 2 * (w / 6 + w / 12) < fits) ++w;
  ASSERT_LT(w - 2 * (w / 6 + w / 12), tooWide);
  const tPoolLayout layout = LayoutPool(QSize(w, w + 100), sheet, SheetFont, 0);
  const auto closed = std::find_if(layout.Texts.begin(), layout.Texts.end(),
                                   [](const tPoolText& text) { return text.Text == "6."; });
  ASSERT_NE(closed, layout.Texts.end());
  EXPECT_FALSE(closed->Red);
  EXPECT_EQ(closed->At.x(), w / 6 + w / 12);
  EXPECT_EQ(Texts(layout).back(),
            (tDrawn{"8", true, 0, closed->At + QPoint(TextSize(SheetFont, "6.").width(), 0)}));
  for (const char* cut : {"2.", "4.", "2.4.6.", "4.6."}) EXPECT_FALSE(Drawn(layout, cut, false)) << cut;
}

TEST_F(PoolSheet, TheCentreMarkLiesMidwayOrAHalfWidthAboveTheBottom) {
  struct {
    const char* name;
    QSize size;
    bool twoPlayers;
    QPoint centre;
  } cases[] = {
      {"wider than high", {300, 200}, false, {150, 100}},
      {"higher than wide", {260, 420}, false, {130, 290}},
      {"two players, higher than wide", {260, 420}, true, {130, 210}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    tPoolSheet sheet = WithDesk();
    sheet.TwoPlayers = c.twoPlayers;
    const tPoolLayout plain = LayoutPool(c.size, sheet, SheetFont, 0);
    const tPoolShape& circle = CentreMark(plain);
    EXPECT_EQ(circle.Kind, tPoolShape::psCircle);
    EXPECT_EQ(circle.From, c.centre - QPoint(20, 20));
    EXPECT_EQ(circle.To, c.centre + QPoint(20, 20));
    const tPoolLayout marked = LayoutPool(c.size, sheet, SheetFont, 1);
    const tPoolShape& picture = CentreMark(marked);
    EXPECT_EQ(picture.Kind, tPoolShape::psMark);
    EXPECT_EQ(picture.To, c.centre + QPoint(21, 21));
  }
}

TEST_F(PoolSheet, TheLimitShowsInTheCircleOnlyAndThePersonsTotalCarriesItsSign) {
  tPoolSheet sheet = WithDesk();
  sheet.Limit = 30;
  sheet.Totals[piSouth] = 12;
  sheet.Totals[piWest] = -12;
  EXPECT_TRUE(Drawn(LayoutPool({260, 420}, sheet, SheetFont, 0), "30", false));
  EXPECT_FALSE(Drawn(LayoutPool({260, 420}, sheet, SheetFont, 1), "30", false));
  EXPECT_TRUE(Drawn(LayoutPool({260, 420}, sheet, SheetFont, 0), "12", false));
  EXPECT_FALSE(Drawn(LayoutPool({260, 420}, sheet, SheetFont, 0), "+12", false));
  sheet.TwoPlayers = true;
  EXPECT_TRUE(Drawn(LayoutPool({260, 420}, sheet, SheetFont, 0), "+12", false));
}

TEST_F(PoolSheet, WithoutADeskTheSampleSheet) {
  const tPoolLayout layout = LayoutPool({260, 420}, ReadPoolSheet(nullptr), SheetFont, 0);
  EXPECT_TRUE(Drawn(layout, "10", false));
  EXPECT_TRUE(Drawn(layout, "2.", false));
  EXPECT_TRUE(Drawn(layout, "4", true));
  EXPECT_TRUE(Drawn(layout, "10.", false));
  EXPECT_TRUE(Drawn(layout, "20", true));
  EXPECT_EQ(std::count_if(layout.Shapes.begin(), layout.Shapes.end(),
                          [](const tPoolShape& shape) { return shape.Kind == tPoolShape::psRoundRect; }),
            0)
      << "no totals without a desk";
}

class SheetDesk : public PoolSheet {
 protected:
  void SetUp() override {
    SeatPlainPlayers(Desk);
    Desk.NewGame();
    Desk.GameKind = gkPoolLimit;
    Desk.GameLimit = 20;
  }
  void Settle(const tFinishedDeal& deal) {
    LayFinishedDeal(Desk, deal);
    Desk.Referee->EndOfDeal();
  }
  tPlainDesk Desk;
};

TEST_F(SheetDesk, ColumnsAndTotalsAfterKnownDeals) {
  Desk.GameStyle = gySochi;
  // E plays six spades, S and W whist and take two tricks each: E writes 2 in the pool, S and W 4
  // whists each on E.
  Settle({.Declarer = 1, .Contract = bcSixSpades, .Answers = {2, 2}, .Tricks = {6, 2, 2}});
  ASSERT_EQ(Desk.Declarer().Place->Index, piEast);
  tPoolSheet sheet = ReadPoolSheet(&Desk);
  using Columns = std::array<std::string, 4>;
  EXPECT_EQ(sheet.Columns[piEast], (Columns{"2", "", "", ""}));
  EXPECT_EQ(sheet.Columns[piSouth], (Columns{"", "", "", "4"}));
  EXPECT_EQ(sheet.Columns[piWest], (Columns{"", "", "4", ""}));
  // E gains 2 × 10 / 3 × 2 - 8 = 5 1/3 whists, S and W lose 2 2/3 each; rounded to a zero sum.
  EXPECT_EQ(sheet.Totals[piEast], 5);
  EXPECT_EQ(sheet.Totals[piSouth] + sheet.Totals[piWest], -5);

  // The first hand moves on: S plays seven hearts, W whists alone and takes three of them, one
  // trick short of what a lone whister needs on seven.
  Settle({.Declarer = 1, .Contract = 0x24, .Answers = {2, 16}, .Tricks = {7, 1, 2}});
  ASSERT_EQ(Desk.Declarer().Place->Index, piSouth);
  sheet = ReadPoolSheet(&Desk);
  EXPECT_EQ(sheet.Columns[piEast], (Columns{"2.", "", "", ""}));
  EXPECT_EQ(sheet.Columns[piSouth], (Columns{"4", "", "", "4."}));
  EXPECT_EQ(sheet.Columns[piWest], (Columns{"", "", "4.", "12"}));
  // Pools 2, 4, 0 and whists: E -8, S 4 - 12 + 6 × 10 / 3, W 16 - 6 × 10 / 3.
  EXPECT_EQ((std::array{sheet.Totals[piEast], sheet.Totals[piSouth], sheet.Totals[piWest]}),
            (std::array{-8, 12, -4}));

  // The sheet draws them in their strips: S's whists on E bottom right, black; its open pool entry
  // red; W's whists on S down its left edge.
  const int w = 260, h = 420, q = w / 2, a = w / 6, b = w / 12, r = h - w / 2, t = Thickness();
  const tPoolLayout layout = LayoutPool({w, h}, sheet, SheetFont, 0);
  const std::vector<tDrawn> texts = Texts(layout);
  EXPECT_THAT(texts, testing::Contains(tDrawn{"4.", false, 0, {q + 4, h - t - 2}}));
  EXPECT_THAT(texts, testing::Contains(tDrawn{"12", true, -900, {t + 2, r + 4}}));
  EXPECT_THAT(texts, testing::Contains(testing::Field(&tDrawn::At, testing::Property(&QPoint::x, a + b))));
  EXPECT_TRUE(Drawn(layout, "4", true));
  EXPECT_TRUE(Drawn(layout, "-8", false));
}

// Three pools of the limit, less what they hold, past what 32 bits hold: a pool limit that the
// conventions allow, that of a generated tournament of 536,870,910 deals, one read from a damaged
// store.
TEST_F(SheetDesk, TheLeningradFigureOfAPoolLimitPastThe32BitBound) {
  struct {
    int limit;
    std::array<const char*, 3> pools;  // E, S, W
    std::string figure;
  } cases[] = {
      {2147483647, {"", "", ""}, "6442450941 в игре"},
      {1610612730, {"", "", ""}, "4831838190 в игре"},
      {2147483647, {"2147483647", "2147483647", "10"}, "2147483637 в игре"},
      {-2147483647 - 1, {"", "", ""}, "-6442450944 в игре"},
  };
  Desk.GameStyle = gyLeningrad;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.figure);
    Desk.GameLimit = c.limit;
    for (int place : {piEast, piSouth, piWest})
      Desk.GetPlace(place).ScoreColumns = {c.pools[static_cast<std::size_t>(place - piEast)], "", "", ""};
    EXPECT_EQ(ReadPoolSheet(&Desk).Figure, c.figure);
  }
}

TEST_F(SheetDesk, TheFigureAtTheTop) {
  struct {
    const char* name;
    tGameKind kind;
    iGameStyle style;
    bool admin;
    std::string figure;
  } cases[] = {
      {"a tournament counts the deals still to play", gkTournamentFixed, gySochi, false, "13"},
      {"the administrator sees a generated tournament's points", gkTournamentGenerated, gySochi, true, "77"},
      {"a Leningrad game: what the pool still holds", gkPoolLimit, gyLeningrad, false, "58 в игре"},
      {"none in Sochi", gkPoolLimit, gySochi, false, ""},
  };
  Settle({.Declarer = 1, .Contract = bcSixSpades, .Answers = {16, 16}});  // E writes 2 in the pool
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Desk.GameKind = c.kind;
    Desk.GameStyle = c.style;
    Desk.DealCount = 7;
    Desk.TournamentPoints = 77;
    AdminMode = c.admin;
    const tPoolSheet sheet = ReadPoolSheet(&Desk);
    AdminMode = false;
    EXPECT_EQ(sheet.Figure, c.figure);
    EXPECT_EQ(sheet.FigureBox, !c.figure.empty());
    if (c.figure.empty()) continue;
    const tPoolLayout layout = LayoutPool({260, 420}, sheet, SheetFont, 0);
    const QFontMetrics metrics(SheetFont.ToQFont());
    const int width = metrics.horizontalAdvance(QString::fromStdString(c.figure));
    EXPECT_THAT(Texts(layout),
                testing::Contains(tDrawn{c.figure, true, 0, {130 - width / 2, 14 - metrics.height() / 2}}));
  }
}

}  // namespace
