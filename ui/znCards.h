#pragma once
// The card that the user interface gives the desk, and the card pack it draws from: the built-in
// deck, or the "PACK" picture of an installed pack file (9 × 4 cells: ranks 7..A by suit, and a
// column of four backs), in the sizes that suit the pack.
#include <QImage>
#include <QPainterPath>
#include <QPointer>
#include <QRect>
#include <QRegion>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "engine/mDesk.h"

class TZenCard;

// Scale indexes 1..10: 0.33, 0.5, 0.75, 1.0, 1.25, 1.5, 2.0, 2.5, 3.0, 3.5.
float PackScale(int scaleIndex);

// Loads pack n of the registry key "Pack" (value "Pack" + n names its file; none: the built-in
// deck). The same pack and smoothing again does nothing. A file that cannot be opened keeps the
// pack that was in use; a pack whose picture is damaged or unusable gives the built-in deck. Both
// are told to the person. Neither resizes the cards nor rebuilds the back: the callers do.
void LoadPack(int packNumber, bool smoothing);
// The pack state as loaded.
bool PackHasPicture();
QSize PackCellSize();
int PackOverlap();

struct tOfferedSize {
  int Width, Height, Overlap;
  int ScaleIndex;
};
int OfferedSizeCount();
tOfferedSize OfferedSize(int index);
// "71 x 96 (1:1.00)"
std::string CardSizeText(int index);
// Kind 0 width, 1 height, 2 overlap at the card's size, 3 the raise step 6, other kinds 255. A size
// index beyond the offered sizes is reset to 0 first.
int CardDimension(TZenCard& card, int kind);

int CornerRadius(int width);
// The card's rounded shape over the rectangle.
QRegion CardRegion(const QRect& rect);
// The black outline: 3 pixels wide from 120 pixels of width, else 1.
void DrawCardOutline(QPainter& painter, const QRect& rect);
void OutlineBitmap(QImage& bitmap);
// One cell of the pack (column 8: the backs) into any rectangle, clipped to the card's shape.
void DrawPackCell(QPainter& painter, int row, int column, const QRect& rect, bool smoothing);

// The back and the two overlays, all at the size of the card that rebuilt them last.
void BuildSharedPictures(TZenCard& card, int backRow);
// A picture of the caller's (a tournament's card back) stretched over the whole shared back.
void SetBackPicture(TZenCard& card, const QImage* picture);
const QImage& SharedBack();
int BackRow();

class TZenCard : public tCard {
 public:
  TZenCard(tCardDesk& desk, iCard code);
  ~TZenCard() override;
  // The card class that the desk makes its cards with.
  static std::unique_ptr<tCard> Create(tCardDesk& desk, iCard code);

  int SizeIndex = 0;  // a position in the offered sizes
  int Width = 71, Height = 96;
  QImage Face;         // empty for a card without a code
  QRegion ClipRegion;  // in the parent's coordinates: where no card of its place lies above it

  void SetSize(int sizeIndex);
  void RebuildFace();
  // At (left, top), or 10 pixels higher when selected; shown as its place shows its cards.
  void SetPosition(int left, int top) override;
  void SetVisible(bool visible) override;
  void Repaint() override;
  using tCard::DrawOn;
  // The face on another canvas, clipped to the card's shape.
  void DrawOn(QPainter& painter, int left, int top) const;

  // The control that shows the card, on the parent the table view gives it.
  QWidget* Control() const;
  void SetParentWidget(QWidget* parent);
  void UpdateClipRegions();
  // What the control paints, in its own coordinates.
  void Paint(QPainter& painter) const;
  // The pointer moved over the card: it lights up when the person may play or discard it.
  void PointerMoved();

 private:
  void DrawFace(QImage& bitmap) const;

  QPointer<QWidget> Widget;
};

// Hands every card control on the parent back to its card (no parent): a card's control is freed by
// its card alone, never with the view it lay on.
void ReleaseCardControls(QWidget& parent);
