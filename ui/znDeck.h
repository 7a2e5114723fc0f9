#pragma once
// The program's own deck, drawn at whatever size the card has: corner indices, pips laid out as
// on real cards, double-headed court figures, and four card backs.
#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QRect>
#include <QString>
#include <initializer_list>

#include "engine/mGlobal.h"

constexpr int BuiltInBackCount = 4;

// A suit's mark (0 spades, 1 clubs, 2 diamonds, 3 hearts) filling a box of 1 × 1 centred on (0, 0).
QPainterPath SuitPath(int suit);
// The drawings' path pieces: a closed polygon through the points, an ellipse about its centre.
QPainterPath Polygon(std::initializer_list<QPointF> points);
QPainterPath Ellipse(QPointF centre, double rx, double ry);
QColor SuitColor(int suit);
// The mark filling the box, turned upside down when asked.
void DrawSuitMark(QPainter& painter, const QRectF& box, int suit, bool upsideDown = false);

// The face of the card, drawn into the rectangle; the corners show rankText (the rank as the
// program names it, "10", "J" or "В" alike).
void DrawBuiltInFace(QPainter& painter, const QRect& rect, iCard card, const QString& rankText);
// One of the backs 0 .. BuiltInBackCount - 1.
void DrawBuiltInBack(QPainter& painter, const QRect& rect, int back);
