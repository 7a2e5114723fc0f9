/*
 * Checks suit pictures by sampling pixels, first each picture alone, then two drawn on a canvas,
 * one at a given point and one centred in a rectangle.
 */
#include <gtest/gtest.h>

#include "qt_app.h"

#include <QApplication>
#include <QImage>

#include "ui/znUtils.h"

namespace {

class SuitPictures : public testing::Test {
 protected:
  // Qt pixmaps need a living application object, so it must exist before any picture is made.
  void SetUp() override { EnsureApplication(); }
};

TEST_F(SuitPictures, FiveMarksWithTransparentCornersAndColouredCentres) {
  for (int i = 0; i < 5; ++i) {
    QImage image = SuitPicture(i).toImage();
    ASSERT_EQ(image.size(), QSize(13, 13)) << i;
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << i;
    QColor centre = i == 4 ? image.pixelColor(6, 1) : image.pixelColor(6, 8);  // no trump is a ring
    bool red = i == 2 || i == 3;
    EXPECT_GT(centre.alpha(), 200) << i;
    EXPECT_EQ(centre.red() > 100, red) << i;
  }
}

TEST_F(SuitPictures, SymbolsAreDrawnWhereAsked) {
  QImage canvas(40, 20, QImage::Format_ARGB32);
  canvas.fill(Qt::white);
  QPainter painter(&canvas);
  // The result is the x just past the picture: 2 + 13 = 15.
  EXPECT_EQ(DrawSuitSymbol(painter, 2, 3, 3), 15);
  DrawSuitCentered(painter, QRect(20, 0, 20, 20), 2);  // 13 px centred in 20: at 23, 3
  painter.end();
  canvas.save(QString(ZEN_TEST_BINARY_DIR) + "/suits.png");
  EXPECT_NE(canvas.pixelColor(2 + 6, 3 + 8), QColor(Qt::white));
  // Column 22 lies between the pictures, which cover 2 to 14 and 23 to 35.
  EXPECT_EQ(canvas.pixelColor(22, 9), QColor(Qt::white));
  EXPECT_NE(canvas.pixelColor(23 + 6, 3 + 6), QColor(Qt::white));
}

}  // namespace
