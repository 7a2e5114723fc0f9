#pragma once
// Drawing helpers shared by the screens: the suit pictures beside bid and card texts.
#include <QPainter>
#include <QPixmap>
#include <QRect>

// Pictures 0..4: spades, clubs, diamonds, hearts, no trump; transparent around the mark.
const QPixmap& SuitPicture(int index);
// Draws the picture with its top-left corner at (x, y); returns x + 13.
int DrawSuitSymbol(QPainter& canvas, int x, int y, int index);
void DrawSuitCentered(QPainter& canvas, const QRect& rect, int index);
