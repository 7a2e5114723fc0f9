/*
 * Keeps one card pack for the whole program and draws the desk's cards from it. LoadPack fills the
 * state behind Pack(), and OfferedSize and CardDimension turn its cell size into card sizes. A
 * TZenCard renders its face once into Face, while the back and the two tints are shared by all
 * cards; its tCardControl shows these pictures and passes the mouse on. Loading a pack leaves the
 * pictures already made as they were, so the cards and the shared pictures must be rebuilt
 * afterwards. Placing a card raises it and works out anew what shows of each card in its place.
 */
#include "ui/znCards.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/mSystem.h"
#include "engine/znCipher.h"
#include "ui/znDeck.h"
#include "ui/znUtils.h"

namespace {

constexpr std::array<float, 10> Scales = {0.33f, 0.5f, 0.75f, 1.0f, 1.25f, 1.5f, 2.0f, 2.5f, 3.0f, 3.5f};
constexpr int BuiltInCellWidth = 71, BuiltInCellHeight = 96;
constexpr int DefaultOverlap = 20;
constexpr int RaiseStep = 6;

// [x]: to the nearest integer, halves to the even neighbour.
int Rounded(double x) {
  // Relies on the default rounding mode: 71 * 1.5 = 106.5 gives 106, and 71 * 2.5 = 177.5 gives
  // 178.
  return static_cast<int>(std::nearbyint(x));
}

// Keeps the scales whose cards are 40 to 240 wide and 60 to 290 high. For 71 x 96 these are
// indexes 3 to 9: 0.5 gives 36 x 48, too small, and 3.5 is too wide at 248.
std::vector<int> OfferedScales(int cellWidth, int cellHeight) {
  std::vector<int> offered;
  for (int index = 1; index <= 10; ++index) {
    const double scale = PackScale(index);
    const int w = Rounded(cellWidth * scale), h = Rounded(cellHeight * scale);
    if (w >= 40 && w <= 240 && h >= 60 && h <= 290) offered.push_back(index);
  }
  return offered;
}

struct tPackState {
  int LastPack = -1;  // so that the first LoadPack always loads
  // What LoadPack was last asked for. It is kept apart from Smoothing, which DrawPackCell changes
  // for a moment.
  bool LastSmoothing = false;
  bool Smoothing = false;
  QImage Picture;  // none: the built-in deck
  int CellWidth = BuiltInCellWidth, CellHeight = BuiltInCellHeight;
  int Overlap = DefaultOverlap;
  // Never empty: the built-in cells give seven sizes, and LoadPack refuses a picture that gives
  // none. OfferedSize depends on this.
  std::vector<int> Offered = OfferedScales(BuiltInCellWidth, BuiltInCellHeight);  // scale indexes 1..10
  QImage SharedBack, HighlightOverlay, HintOverlay;
  int BackRow = 0;
};

// Made at the first call, so it is ready whenever other code first needs it.
tPackState& Pack() {
  static tPackState state;
  return state;
}

// The overlap from string resource 1: at most 7 characters of a decimal number, else 20.
int PackOverlapOf(const tResourceModule& module) {
  const auto text = module.Find("STRING", "1");
  if (!text) return DefaultOverlap;
  const std::string digits(text->substr(0, 7));
  int value = 0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // The whole text has to be a number from 0 to 255: "18" gives 18 and "0" gives 0, but "18px",
  // "300" and an empty text give 20.
  if (error != std::errc() || end != digits.data() + digits.size() || value < 0 || value > 255)
    return DefaultOverlap;
  return value;
}

// The last pixel column of every cell takes, line by line, the colours 0x0FFFFE - y.
void MarkCellEdges(QImage& picture, int cellWidth, int cellHeight) {
  for (int y = 0; y < cellHeight; ++y) {
    const int value = 0x0FFFFE - y;
    const QColor colour(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
    for (int row = 0; row < 4; ++row)
      for (int column = 1; column <= 9; ++column)
        picture.setPixelColor(cellWidth * column - 1, cellHeight * row + y, colour);
  }
}

QString RankIndexText(iCard card) {
  // The card's name is the suit code ("#s") and the rank as the program names it.
  return QString::fromStdString(TermText(tmCard, card)).mid(2, 2);
}

// Column 8 holds the backs, with the row choosing one; in the other columns the row is the suit
// and the column the rank. A pack without a picture is drawn by the built-in routines, where
// smoothing plays no part.
void StretchPackCell(QPainter& painter, const QRect& rect, int column, int row) {
  const tPackState& pack = Pack();
  if (pack.Picture.isNull()) {
    if (column == 8)
      DrawBuiltInBack(painter, rect, row);
    else
      DrawBuiltInFace(painter, rect, MakeCard(row, column), RankIndexText(MakeCard(row, column)));
    return;
  }
  painter.save();
  painter.setRenderHint(QPainter::SmoothPixmapTransform, pack.Smoothing);
  painter.drawImage(rect, pack.Picture,
                    QRect(column * pack.CellWidth, row * pack.CellHeight, pack.CellWidth, pack.CellHeight));
  painter.restore();
}

void FailPack(const std::string& file, const char* reason) {
  ShowError({"Колода карт % повреждена: %.|Показана встроенная колода.", file, TranslateText(reason)});
}

// The desk's card controls: a card's own shape is its mask, so the pointer finds the card that shows.
class tCardControl : public QWidget {
 public:
  tCardControl(TZenCard& card, QWidget* parent) : QWidget(parent), Card(card) {
    // Without tracking, Qt reports moves only while a button is held, and cards would not light up
    // under a passing pointer.
    setMouseTracking(true);
    setAttribute(Qt::WA_NoSystemBackground);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    Card.Paint(painter);
  }
  void mouseMoveEvent(QMouseEvent*) override { Card.PointerMoved(); }
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton) RunPersonAction([this] { Card.Click(); });
  }

 public:
  // A bare reference, so the card must outlive its control; ~TZenCard deletes the control for that
  // reason.
  TZenCard& Card;
};

}  // namespace

float PackScale(int scaleIndex) {
  return Scales[static_cast<std::size_t>(std::clamp(scaleIndex, 1, 10) - 1)];
}

void LoadPack(int packNumber, bool smoothing) {
  tPackState& pack = Pack();
  if (packNumber == pack.LastPack && smoothing == pack.LastSmoothing) return;
  // Remembered before the file is tried, so a pack that fails is not tried and reported again
  // until the number or the smoothing changes.
  pack.LastPack = packNumber;
  pack.LastSmoothing = smoothing;
  pack.Smoothing = smoothing;
  const std::string path = CipherReg().ReadText("Pack", "Pack" + std::to_string(packNumber), "");
  std::string problem;
  if (!LoadResourceModule(PackModule(), path, &problem))
    ShowError(
        {"Не удалось открыть колоду карт %: %.|Осталась прежняя колода.", path, TranslateText(problem)});
  const std::string source = PackModule() ? path : std::string("?");
  // Back to the built-in deck first; the picture replaces it only after passing the checks below.
  pack.Picture = QImage();
  pack.CellWidth = BuiltInCellWidth;
  pack.CellHeight = BuiltInCellHeight;
  QImage picture;
  // Tells a pack without a picture, which quietly gets the built-in deck, from one whose picture
  // is there but cannot be read, which is reported.
  const bool hasPicture = ModuleOrProgram(PackModule()).Find("BITMAP", "PACK") ||
                          ModuleOrProgram(PackModule()).Find("GIF", "PACK");
  if (LoadResourceBitmap(PackModule(), picture, "PACK")) {
    // Nine columns by four rows: 639 x 384 gives cells of 71 x 96. Pixels left over at the right
    // or the bottom are not used.
    const int cellWidth = picture.width() / 9, cellHeight = picture.height() / 4;
    if (cellWidth > 0 && cellHeight > 0 && !OfferedScales(cellWidth, cellHeight).empty()) {
      MarkCellEdges(picture, cellWidth, cellHeight);
      pack.Picture = std::move(picture);
      pack.CellWidth = cellWidth;
      pack.CellHeight = cellHeight;
    } else {
      FailPack(source, "картинка колоды не годится для карт");
    }
  } else if (hasPicture) {
    FailPack(source, "картинка колоды не читается");
  }
  pack.Overlap = PackOverlapOf(ModuleOrProgram(PackModule()));
  // Must follow the choice of the cell size. Cards keep their SizeIndex, which may now stand for
  // another size.
  pack.Offered = OfferedScales(pack.CellWidth, pack.CellHeight);
}

bool PackHasPicture() {
  return !Pack().Picture.isNull();
}

QSize PackCellSize() {
  return QSize(Pack().CellWidth, Pack().CellHeight);
}

int PackOverlap() {
  return Pack().Overlap;
}

int OfferedSizeCount() {
  return static_cast<int>(Pack().Offered.size());
}

tOfferedSize OfferedSize(int index) {
  const tPackState& pack = Pack();
  const int count = OfferedSizeCount();
  // Any index is accepted and clamped. With the built-in deck, index 0 is scale index 3, a card of
  // 53 x 72 with an overlap of 15.
  const int scaleIndex = pack.Offered[static_cast<std::size_t>(std::clamp(index, 0, count - 1))];
  const double scale = PackScale(scaleIndex);
  return {Rounded(pack.CellWidth * scale), Rounded(pack.CellHeight * scale), Rounded(pack.Overlap * scale),
          scaleIndex};
}

std::string CardSizeText(int index) {
  const tOfferedSize size = OfferedSize(index);
  char scale[32];
  std::snprintf(scale, sizeof scale, "%4.2f", static_cast<double>(PackScale(size.ScaleIndex)));
  return std::to_string(size.Width) + " x " + std::to_string(size.Height) + " (1:" + scale + ")";
}

// Takes the card by non-const reference because asking for any dimension may reset its SizeIndex,
// for instance after a pack with fewer sizes was loaded.
int CardDimension(TZenCard& card, int kind) {
  if (card.SizeIndex >= OfferedSizeCount() || card.SizeIndex < 0) card.SizeIndex = 0;
  const tOfferedSize size = OfferedSize(card.SizeIndex);
  switch (kind) {
    case 0:
      return size.Width;
    case 1:
      return size.Height;
    case 2:
      return size.Overlap;
    case 3:
      return RaiseStep;
    default:
      return 255;
  }
}

int CornerRadius(int width) {
  // Width 71 gives 10, while 40 would give 5 and is raised to 6. The drawing code halves this
  // value for the radius of the arc.
  return std::max(6, width / 7);
}

QRegion CardRegion(const QRect& rect) {
  // A corner ellipse of r × r, as the platform's rounded regions take it.
  const double r = CornerRadius(rect.width()) / 2.0;
  QPainterPath shape;
  shape.addRoundedRect(QRectF(rect), r, r);
  // The polygon is rounded to whole pixels, because a region has no partly covered ones.
  return QRegion(shape.toFillPolygon().toPolygon());
}

void DrawCardOutline(QPainter& painter, const QRect& rect) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  const double pen = rect.width() >= 120 ? 3 : 1;
  const double r = CornerRadius(rect.width()) / 2.0;
  painter.setPen(QPen(Qt::black, pen));
  painter.setBrush(Qt::NoBrush);
  // Half the pen's width inwards, so that the whole line falls inside the rectangle; on its edge,
  // the outer half would be cut off by the bitmap.
  painter.drawRoundedRect(QRectF(rect).adjusted(pen / 2, pen / 2, -pen / 2, -pen / 2), r, r);
  painter.restore();
}

void OutlineBitmap(QImage& bitmap) {
  QPainter painter(&bitmap);
  DrawCardOutline(painter, bitmap.rect());
}

void DrawPackCell(QPainter& painter, int row, int column, const QRect& rect, bool smoothing) {
  tPackState& pack = Pack();
  // StretchPackCell reads smoothing from the shared state, so the caller's wish is lent to it for
  // this one cell and then taken back.
  const bool kept = pack.Smoothing;
  pack.Smoothing = smoothing;
  painter.save();
  painter.setClipRegion(CardRegion(rect));
  StretchPackCell(painter, rect, column, row);
  // Drops the clip before the outline is drawn, so the rounded region does not nibble at the line.
  painter.restore();
  pack.Smoothing = kept;
  DrawCardOutline(painter, rect);
}

// The size comes from the card, and Paint lays these pictures over a face without scaling, so they
// must match the faces in use.
void BuildSharedPictures(TZenCard& card, int backRow) {
  tPackState& pack = Pack();
  const QSize size(CardDimension(card, 0), CardDimension(card, 1));
  pack.HighlightOverlay = QImage(size, QImage::Format_RGB32);
  pack.HighlightOverlay.fill(QColor(255, 255, 0));
  pack.HintOverlay = QImage(size, QImage::Format_RGB32);
  pack.HintOverlay.fill(QColor(192, 255, 255));
  pack.SharedBack = QImage(size, QImage::Format_RGB32);
  pack.SharedBack.fill(Qt::white);
  {
    QPainter painter(&pack.SharedBack);
    StretchPackCell(painter, pack.SharedBack.rect(), 8, std::clamp(backRow, 0, 3));
  }
  OutlineBitmap(pack.SharedBack);
  // Kept as given; only the drawing limits it to 0..3.
  pack.BackRow = backRow;
}

// Replaces only the back, and only until the next BuildSharedPictures, which SetSize calls when
// the width changes; the caller then has to set the picture again. A null picture changes nothing.
void SetBackPicture(TZenCard& card, const QImage* picture) {
  if (!picture) return;
  tPackState& pack = Pack();
  pack.SharedBack = QImage(CardDimension(card, 0), CardDimension(card, 1), QImage::Format_RGB32);
  {
    QPainter painter(&pack.SharedBack);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(pack.SharedBack.rect(), *picture);
  }
  OutlineBitmap(pack.SharedBack);
}

const QImage& SharedBack() {
  return Pack().SharedBack;
}

int BackRow() {
  return Pack().BackRow;
}

// TZenCard

TZenCard::TZenCard(tCardDesk& desk, iCard code) : tCard(desk, code) {
  RebuildFace();
  if (Pack().SharedBack.isNull()) BuildSharedPictures(*this, 0);
}

TZenCard::~TZenCard() {
  // The QPointer is null if Qt has already destroyed the control, so it is never deleted twice.
  delete Widget.data();
}

std::unique_ptr<tCard> TZenCard::Create(tCardDesk& desk, iCard code) {
  return std::make_unique<TZenCard>(desk, code);
}

void TZenCard::SetSize(int sizeIndex) {
  SizeIndex = sizeIndex;
  // Read back through CardDimension, which also corrects a SizeIndex out of range.
  Width = CardDimension(*this, 0);
  Height = CardDimension(*this, 1);
  if (Widget) Widget->resize(Width, Height);
  RebuildFace();
  // Of several cards given the same size, the first rebuilds the shared pictures and the rest find
  // them fitting. Only the width is compared, so a new pack with equally wide cards needs a
  // separate BuildSharedPictures.
  if (Pack().SharedBack.width() != Width) BuildSharedPictures(*this, Pack().BackRow);
}

void TZenCard::RebuildFace() {
  // A card without a code has no cell in the pack; its Face stays empty, and the drawing methods
  // skip it.
  if (Code == NoCard) return;
  Face = QImage(CardDimension(*this, 0), CardDimension(*this, 1), QImage::Format_RGB32);
  DrawFace(Face);
  Repaint();
}

void TZenCard::DrawFace(QImage& bitmap) const {
  bitmap.fill(Qt::white);
  {
    QPainter painter(&bitmap);
    StretchPackCell(painter, bitmap.rect(), CardRank(Code), CardSuit(Code));
  }
  OutlineBitmap(bitmap);
}

// The geometry and the visibility are settled before UpdateClipRegions, which computes the masks
// from both. Each call puts the card on top, so the cards of a fan must be placed from the bottom
// one up.
void TZenCard::SetPosition(int left, int top) {
  const bool selected = Desk.SelectedCards & CardBit(Code);
  Left = left;
  Top = selected ? top - 10 : top;
  if (Widget) Widget->setGeometry(Left, Top, Width, Height);
  SetVisible(Place().CardsVisible());
  UpdateClipRegions();
}

void TZenCard::SetVisible(bool visible) {
  tCard::SetVisible(visible);
  if (Widget) Widget->setVisible(visible);
}

void TZenCard::Repaint() {
  if (Widget) Widget->update();
}

// Draws the plain face even for a card that lies face down or is highlighted, and needs no
// control.
void TZenCard::DrawOn(QPainter& painter, int left, int top) const {
  if (Face.isNull()) return;
  painter.save();
  painter.setClipRegion(CardRegion(QRect(left, top, Face.width(), Face.height())));
  painter.drawImage(left, top, Face);
  painter.restore();
}

QWidget* TZenCard::Control() const {
  return Widget;
}

// Makes the control at the first call. Changing the parent hides a widget and moves it to the
// origin, so the geometry and the visibility are set afterwards. With a null parent it stays
// hidden, or it would open as a window of its own.
void TZenCard::SetParentWidget(QWidget* parent) {
  if (!Widget) Widget = new tCardControl(*this, parent);
  Widget->setParent(parent);
  Widget->setGeometry(Left, Top, Width, Height);
  Widget->setVisible(Visible && parent);
}

void TZenCard::UpdateClipRegions() {
  if (!Widget || !Widget->parentWidget()) return;
  // Moves the control to the end of the parent's child list, which is the stacking order the loop
  // below walks from the top down.
  Widget->raise();
  QRegion above;
  const QObjectList& siblings = Widget->parentWidget()->children();
  for (auto it = siblings.rbegin(); it != siblings.rend(); ++it) {
    auto* control = dynamic_cast<tCardControl*>(*it);
    // Visibility relative to the parent, so the masks also come out right while the table itself
    // is not shown.
    if (!control || !control->isVisibleTo(Widget->parentWidget())) continue;
    TZenCard* card = &control->Card;
    if (card->PlaceIndex != PlaceIndex) continue;
    const QRegion own = CardRegion(control->geometry());
    // What the cards above leave free. For two cards of 71 x 96 at left 0 and 20, the lower one
    // keeps the strip from 0 to 19 and the slivers beside the upper one's rounded corners.
    card->ClipRegion = own - above;
    above += own;
    // ClipRegion is in the parent's coordinates and a mask in the control's own, hence the shift.
    control->setMask(card->ClipRegion.translated(-control->pos()));
  }
}

void TZenCard::Paint(QPainter& painter) const {
  if (!Visible || !Widget || !Widget->parentWidget() || Face.isNull()) return;
  painter.save();
  painter.setClipRegion(ClipRegion.translated(-Widget->pos()));
  // A card lying face down shows neither tint; on an open card the highlight wins over the hint.
  if (Place().FaceDown) {
    painter.drawImage(0, 0, Pack().SharedBack);
  } else {
    const QImage* overlay = Desk.HighlightedCard == this              ? &Pack().HighlightOverlay
                            : (Desk.HintedCards & CardBit(Code)) != 0 ? &Pack().HintOverlay
                                                                      : nullptr;
    if (overlay) {
      // The overlay's pixels AND the face's: yellow takes the blue out, light cyan some red.
      QImage tinted = Face.convertToFormat(QImage::Format_RGB32);
      QPainter tint(&tinted);
      tint.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
      tint.drawImage(0, 0, *overlay);
      tint.end();
      painter.drawImage(0, 0, tinted);
    } else {
      painter.drawImage(0, 0, Face);
    }
  }
  painter.restore();
}

void ReleaseCardControls(QWidget& parent) {
  // A copy of the list, because SetParentWidget(nullptr) takes the control out of the parent's own
  // list during the loop.
  const QObjectList children = parent.children();
  for (QObject* child : children)
    if (auto* control = dynamic_cast<tCardControl*>(child)) control->Card.SetParentWidget(nullptr);
}

void TZenCard::PointerMoved() {
  const tPlayer* owner = Player();
  const tPlayer& point = Desk.PointPlayer();
  // The card must belong to the player at the point, who must be interactive. In play that player
  // must have no card on the table yet; in the discard more than ten cards must be left, so 12 or
  // 11 light up and 10 do not. Otherwise the call passes false.
  const bool mayMove = owner == &point && point.IsInteractive() &&
                       ((Desk.Stage == dsPlay && !point.HasCardOnTable()) ||
                        (Desk.Stage == dsDiscard && point.CardCount() > 10));
  SetHighlighted(mayMove);
}
