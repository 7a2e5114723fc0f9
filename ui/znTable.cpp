/*
 * Lays out a card desk inside a table view and feeds the view's words, marks and trick counts
 * through hooks that each style overrides. Attaching a desk, resizing or changing the options
 * leads to Relayout, which takes the card sizes and then, place by place, measures a rectangle,
 * lets the style position it and puts the cards in it. ShowDeskState chooses by the stage of the
 * deal what the hooks are to show. The rest tints the wallpaper with the table colour, keeps the
 * registry of styles and builds the status text.
 */
#include "ui/znTable.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QResizeEvent>
#include <algorithm>

#include "engine/mSystem.h"
#include "ui/Mlangua.h"
#include "ui/mControl.h"
#include "ui/znCards.h"

namespace {

constexpr int PicturePanelSize = 104;
// A build constant: the version the title shows.
constexpr const char* VersionText = "2.44 08.03.15";

// Null for a code of 32 or more, such as that of an absent card, and for a card that is no
// TZenCard; callers have to test the result.
TZenCard* ZenCard(const tCardDesk& desk, iCard code) {
  return code < 32 ? dynamic_cast<TZenCard*>(desk.Cards[code].get()) : nullptr;
}

int NonVoidSuits(tCardSet set) {
  int suits = 0;
  for (int suit = 0; suit < 4; ++suit) suits += SuitLength(set, suit) > 0;
  return suits;
}

int LongestSuit(tCardSet set) {
  int longest = 0;
  for (int suit = 0; suit < 4; ++suit) longest = std::max(longest, SuitLength(set, suit));
  return longest;
}

tStyleRegistry<TZenTableForm>& TableStyles() {
  // Built on first use, so the registry exists whenever a style is registered, whatever the order
  // of initialisation.
  static tStyleRegistry<TZenTableForm> styles;
  return styles;
}

}  // namespace

// Only the size of rect counts, not its position: a width of 10 centred between 100 and 200 gives
// x = (200 - 100 - 10) / 2 + 100 = 145.
tPlaceRect CenterRect(const tPlaceRect& rect, const tPlaceRect& target) {
  const int x = (target.Right + rect.Left - target.Left - rect.Right) / 2 + target.Left;
  const int y = (target.Bottom + rect.Top - target.Top - rect.Bottom) / 2 + target.Top;
  return {x, y, x + rect.Width(), y + rect.Height()};
}

// Grows a low box to 160 about its middle, then narrows a wide one to a square. 300 by 100 at left
// 0, top 50 becomes 160 by 160 at left 70, top 20. A box narrower than it is high keeps its width.
void FitPoolBox(QWidget& box, int left, int top, int width, int height) {
  if (height < 160) {
    top -= (160 - height) / 2;
    height = 160;
  }
  if (width > height) {
    left += (width - height) / 2;
    width = height;
  }
  box.setGeometry(left, top, width, height);
}

// TZenTableForm

TZenTableForm::TZenTableForm(QWidget* owner) : tZenForm(owner) {
  // A part of the main window, never a window of its own.
  setWindowFlags(Qt::Widget);
  for (int n : {1, 0}) {
    auto* panel = new QFrame(this);
    panel->setFixedSize(PicturePanelSize, PicturePanelSize);
    panel->setFrameStyle(QFrame::Box | QFrame::Raised);
    panel->setLineWidth(1);
    panel->setMidLineWidth(1);
    panel->setAutoFillBackground(true);
    QPalette silver = panel->palette();
    silver.setColor(QPalette::Window, StoredColor(clSilver));
    panel->setPalette(silver);
    auto* image = new QLabel(panel);
    image->setAlignment(Qt::AlignCenter);
    image->setGeometry(panel->contentsRect());
    PicturePanels[static_cast<std::size_t>(n)] = panel;
    Images[static_cast<std::size_t>(n)] = image;
  }
  Wallpaper = new TWallPaper(this);
  Wallpaper->SetStretch(wsWall);
  // The table colour shows where there is no picture to tile.
  Wallpaper->setAutoFillBackground(true);
  // Made after the picture panels, the wallpaper would otherwise lie on top of them.
  Wallpaper->lower();
  // The texts a view shows are built as it goes, and translated as they are built.
  new TLanguager(this);
}

TZenTableForm::~TZenTableForm() {
  // SetDesk made this form the parent of cards that the desk owns, so they are let go before the
  // base destructor deletes the form's children.
  ReleaseCardControls(*this);
}

void TZenTableForm::SetDesk(tCardDesk* desk) {
  // Attaching the same desk again leaves the cards alone, and null detaches. InitLayout runs
  // either way, and the base version resets the options, so flags set earlier through
  // SetTableFlags are lost.
  if (desk != AttachedDesk) {
    AttachedDesk = desk;
    if (desk)
      for (auto& card : desk->Cards)
        if (auto* zen = dynamic_cast<TZenCard*>(card.get())) zen->SetParentWidget(this);
  }
  InitLayout();
}

void TZenTableForm::SetTableFlags(tMTableOptSet flags) {
  TableOptions = flags & TableWideOptions;  // a place's own options never come for the whole table
  Relayout();
}

void TZenTableForm::SetTableColor(const QImage* picture, tStoredColor colour) {
  SetColor(colour);
  // The pointer is kept, not the picture: it is read again when the background turns to the
  // gradient, so the image has to outlive its use here.
  WallpaperSource = picture;
  PaintWallpaper();
}

void TZenTableForm::SetPicture(int n, const QImage& picture) {
  QLabel& image = *Images[static_cast<std::size_t>(n)];
  // The label keeps its proportions inside the panel.
  image.setPixmap(
      QPixmap::fromImage(picture.scaled(image.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

const QImage& TZenTableForm::WallpaperBitmap() const {
  return Wallpaper->Picture;
}

void TZenTableForm::Relayout() {
  if (!AttachedDesk) return;
  // Card 0 stands for the whole pack: its width, height and step serve for each place.
  if (TZenCard* first = ZenCard(*AttachedDesk, 0)) {
    CardWidth = CardDimension(*first, 0);
    CardHeight = CardDimension(*first, 1);
    StepX = StepY = CardDimension(*first, 2);
  }
  // Panel 1 ends PanelMargin pixels from the left edge and panel 0 begins as far from the right
  // one, both with their tops that far above the bottom. What reaches past the form's edges is cut
  // off.
  PicturePanels[1]->move(PanelMargin - PicturePanels[1]->width(), height() - PanelMargin);
  PicturePanels[0]->move(width() - PanelMargin, height() - PanelMargin);
  for (int place : {piDeskTop, piWest, piEast, piSouth}) LayoutPlace(place);
  SetBackground((TableOptions & mtGradient) ? fbGradient : fbNoErase);
}

void TZenTableForm::resizeEvent(QResizeEvent* event) {
  tZenForm::resizeEvent(event);
  Wallpaper->setGeometry(rect());
  Relayout();
}

tMTableOptSet TZenTableForm::PlaceFlags(int place) const {
  if (place <= 0 || place > 4) return 0;
  tMTableOptSet flags = PlaceOptions[static_cast<std::size_t>(place)];
  // With two players the dummy's hand stands upright, while the other side place gets mtGusarik,
  // which overrides the vertical and open-suit options in the measuring and layout below.
  if ((place == piEast || place == piWest) && TwoPlayers())
    flags |= AttachedDesk->GetPlace(place).IsDummy ? mtVertical : mtGusarik;
  return flags | TableOptions;
}

bool TZenTableForm::TwoPlayerAllPassPlay() const {
  return TwoPlayers() && AttachedDesk->Stage == dsPlay && AttachedDesk->Contract() == bcPass;
}

// Computes a size alone, in a rectangle at the origin; PositionPlace then lets the style move it.
// LayoutPlace relies on this having run, since the layout methods read the stored rectangle.
void TZenTableForm::MeasurePlace(int place) {
  if (!AttachedDesk || place < 1 || place > 4) return;
  const int w = CardWidth, h = CardHeight, sx = StepX, sy = StepY;
  const tPlace& where = AttachedDesk->GetPlace(place);
  const tCardSet cards = where.CardSet;
  const int n = CardCount(cards);
  const tMTableOptSet flags = PlaceFlags(place);
  const bool row = !(flags & mtVertical) || (flags & mtGusarik);
  int width = 0, height = 0;
  if (place == piDeskTop) {
    width = 2 * w + sx / 2;
    height = 2 * h + sy / 2;
  } else if (where.FaceDown) {
    width = row ? (n - 1) * sx + w : w;
    height = row ? h : (n - 1) * sy + h;
  } else if ((flags & (mtOpenRow | mtOpenCol)) && !(flags & mtGusarik)) {
    // One row or column for each suit held, as long as the longest suit needs. mtFixed reserves
    // four, so the hand keeps its size when a suit runs out.
    const int k = (flags & mtFixed) ? 4 : NonVoidSuits(cards), m = LongestSuit(cards);
    if (flags & mtOpenRow) {
      width = (m - 1) * sx + w;
      height = k * (h + sy) + sy;
    } else {
      width = k * (w + sx);
      height = (m - 1) * sy + h;
    }
  } else {
    width = row ? (n - 1) * sx : w;
    height = row ? h : (n - 1) * sy;
    // With mtSpaces each suit gets a whole card's width, which leaves room for gaps one card wide
    // between the suits.
    const int blocks = (flags & mtSpaces) ? NonVoidSuits(cards) : 1;
    (row ? width : height) += blocks * (row ? w : h);
  }
  PlaceRects[static_cast<std::size_t>(place)] = {0, 0, width, height};
  PositionPlace(place);
}

void TZenTableForm::LayoutPlace(int place) {
  // The taken tricks lie on no place of the table: the view has no rectangle for them.
  if (!AttachedDesk || place < 0 || place > piDeskTop) return;
  if (place == 0) place = piDeskTop;
  MeasurePlace(place);
  // FaceDown leads to the hidden layout just at E and W; the other hands are laid out by suit even
  // when it is set.
  if (place == piDeskTop)
    LayoutTrick();
  else if ((place == piEast || place == piWest) && AttachedDesk->GetPlace(place).FaceDown)
    LayoutHiddenHand(place);
  else
    LayoutOpenHand(place);
}

void TZenTableForm::PlaceChanged(tDeskComponent& component) {
  if (component.Kind == ckPlace) LayoutPlace(static_cast<tPlace&>(component).Index);
}

void TZenTableForm::LayoutHiddenHand(int place) {
  const tCardSet cards = AttachedDesk->GetPlace(place).CardSet;
  const int n = CardCount(cards);
  if (n == 0) return;
  const tPlaceRect& rect = PlaceRect(place);
  const tMTableOptSet flags = PlaceFlags(place);
  int a = StepX, b = StepY;
  // The test also keeps n - 1 from being zero. In a rectangle 215 wide, 10 cards of width 71 get
  // min(35, 144 / 9) = 16; a tighter rectangle brings them closer together.
  if (n >= 2) {
    a = std::min(CardWidth / 2, (rect.Width() - CardWidth) / (n - 1));
    b = std::min(StepY, (rect.Height() - CardHeight) / (n - 1));
  }
  const bool column = (flags & mtVertical) && !(flags & mtGusarik);
  // In a column the rectangle is normally one card wide, so a is 0 and x falls on its left edge.
  int x = (rect.Left + rect.Right - a * (n - 1) - CardWidth) / 2, y = rect.Top;
  for (int i = 0; i < n; ++i) {
    PlaceCard(NthHighestCard(cards, i), x, y);
    (column ? y : x) += column ? b : a;
  }
}

void TZenTableForm::LayoutOpenHand(int place) {
  const tCardSet cards = AttachedDesk->GetPlace(place).CardSet;
  const int n = CardCount(cards);
  if (n == 0) return;
  const tPlaceRect& rect = PlaceRect(place);
  const int w = CardWidth, h = CardHeight, width = rect.Width(), height = rect.Height();
  const tMTableOptSet flags = PlaceFlags(place);
  const bool gusarik = flags & mtGusarik;
  const bool openRows = (flags & mtOpenRow) && !gusarik;
  const bool openCols = !openRows && (flags & mtOpenCol) && !gusarik;
  const bool fixed = (openRows || openCols) && (flags & mtFixed);
  const int k = fixed ? 4 : NonVoidSuits(cards), m = LongestSuit(cards);
  // The divisors stay at least 1: a single suit or card has no second one to step to, so the step
  // computed for it moves nothing.
  const int m1 = m > 1 ? m - 1 : m, k1 = k > 1 ? k - 1 : k, gaps = k - 1;
  int xStep = 0, yStep = 0, rowStep = 0, columnStep = 0, gap = 0, x = rect.Left;
  if (openRows) {
    xStep = (width - w) / m1;
    rowStep = (height - h) / k1;
  } else if (openCols) {
    columnStep = (width - w) / k1;
    yStep = (height - h) / m1;
  } else if (flags & mtSpaces) {
    xStep = StepX;
    gap = w;
    // Gaps shrink by 5 until the hand fits. With 10 cards, step 16, card width 71 and three suits
    // in 300 pixels, the total starts at 144 + 71 + 142 = 357 and stops at a gap of 41 with 297.
    int total = (n - 1) * StepX + w + gaps * gap;
    while (total >= width && gap >= 0) {
      gap -= 5;
      total = (n - 1) * StepX + w + gaps * gap;
    }
    x = rect.Left + (width - total) / 2;
    gap = std::max(gap, 0);
  } else {
    // One fan without gaps, at most half a card apart; the test for n < 2 avoids a division by
    // zero.
    xStep = std::min(w / 2, n < 2 ? StepX : (width - w) / (n - 1));
    x = (rect.Left + rect.Right - xStep * (n - 1) - w) / 2;
  }
  const std::array<int, 4>& order = (flags & mtRedBlack) ? RedBlackSuitOrder : NaturalSuitOrder;
  int y = rect.Top;
  bool first = true;
  for (int suit : order) {
    const int length = SuitLength(cards, suit);
    // A void suit is skipped unless mtFixed is in force; then it passes through the loop without
    // cards and its row or column stays empty.
    if (length == 0 && !fixed) continue;
    // Rows start afresh for each suit, while columns set x once and then move on by columnStep.
    // Aligned right, a row of 3 cards with step 16 and width 71 starts 71 + 32 = 103 pixels before
    // the right edge.
    if (openRows || (openCols && first))
      x = (flags & mtAlignR) ? rect.Right - w - xStep * (length - 1) : rect.Left;
    first = false;
    for (int i = 0; i < 8; ++i) {
      const int rank = (flags & mtIncr) ? i : 7 - i;
      if (!HoldsCard(cards, suit, rank)) continue;
      PlaceCard(MakeCard(suit, rank), x, y);
      (openCols ? y : x) += openCols ? yStep : xStep;
    }
    if (openCols) {
      x += columnStep;
      y = rect.Top;
    } else if (openRows) {
      y += rowStep;
    } else {
      x += gap;
    }
  }
}

void TZenTableForm::LayoutTrick() {
  const tCardDesk& desk = *AttachedDesk;
  const tPlaceRect& rect = PlaceRect(piDeskTop);
  const tCardSet cards = desk.GetPlace(piDeskTop).CardSet;
  const int w = rect.Width(), h = rect.Height(), left = rect.Left, top = rect.Top;
  // Until the discard is done the desk top shows the widow, its two cards at the left and right
  // edges; with fewer than two, none is moved.
  if (desk.Stage <= dsDiscard) {
    if (CardCount(cards) < 2) return;
    const int y = top + (h - CardHeight) / 2;
    PlaceCard(NthHighestCard(cards, 0), left, y);
    PlaceCard(NthHighestCard(cards, 1), left + w - CardWidth, y);
    return;
  }
  if (desk.Stage != dsPlay) return;
  const bool allPass = desk.Contract() == bcPass, twoPlayerAllPass = allPass && TwoPlayers();
  // Cards by the place of their owner; the widow's card turned up for an all-pass trick has none.
  std::array<iCard, PlaceCount> byPlace;
  byPlace.fill(NoCard);
  for (tCardSet rest = cards; rest; rest &= rest - 1) {
    const iCard code = LowestCard(rest);
    const tPlayer* owner = desk.Cards[code]->Player();
    // A card whose owner is missing, has number 0 or sits at no place goes to the piNorth slot,
    // which thus stands for the widow.
    const int place = owner && owner->Number != 0 && owner->Place ? owner->Place->Index : piNorth;
    byPlace[static_cast<std::size_t>(place)] = code;
  }
  const bool widowOnTable = byPlace[piNorth] != NoCard;
  // W and E normally play at the top edge. In an all-pass deal with two players or with a widow
  // card on the table they move to half height, leaving the top middle to that card.
  const int e = allPass && (TwoPlayers() || widowOnTable) ? (h - CardHeight) / 2 : 0;
  // In a two-player all-pass trick the cards lie side by side, the opponent's at the left raised
  // by StepY and S's at the right lowered by as much.
  const int g = twoPlayerAllPass ? StepY : 0;
  // In this order, so that S's card lies on top.
  if (byPlace[piNorth] != NoCard) PlaceCard(byPlace[piNorth], left + (w - CardWidth) / 2, top);
  if (byPlace[piWest] != NoCard) PlaceCard(byPlace[piWest], left, top + e - g);
  if (byPlace[piEast] != NoCard)
    PlaceCard(byPlace[piEast], twoPlayerAllPass ? left : left + w - CardWidth, top + e - g);
  if (byPlace[piSouth] != NoCard) {
    if (twoPlayerAllPass)
      PlaceCard(byPlace[piSouth], left + w - CardWidth, top + e + StepY);
    else
      PlaceCard(byPlace[piSouth], left + (w - CardWidth) / 2, top + h - CardHeight);
  }
}

void TZenTableForm::PlaceCard(iCard code, int x, int y) {
  if (TZenCard* card = ZenCard(*AttachedDesk, code)) card->SetPosition(x, y);
}

void TZenTableForm::ShowPlayerNames() {
  if (!AttachedDesk) return;
  for (int place = piEast; place <= piWest; ++place) {
    const tPlayer* player = AttachedDesk->GetPlace(place).Player();
    SetPlayerName(place, player ? player->GetIdent() : std::string());
  }
}

// The word shown for a player, taken from the contract and the answers; the order of the tests
// matters. An all-pass deal gives everyone a pass, and the declarer his contract. With contract
// 0x11 and Stalingrad set the others show a whist whatever they answered. A half whist holds only
// while the partner has passed; otherwise it is shown as a pass.
tBidCode TZenTableForm::WhistWord(const tPlayer& player) const {
  const tCardDesk& desk = *AttachedDesk;
  const tBidCode contract = desk.Contract();
  if (contract == bcPass) return bcPass;
  if (&desk.Declarer() == &player) return contract;
  if (contract == 0x11 && desk.Stalingrad) return waWhist;
  const tWhistAnswer answer = player.WhistAnswer();
  if (answer == waHalf && player.Partner().WhistAnswer() != waPass) return waPass;
  return answer;
}

void TZenTableForm::ShowWhistWords(bool inWhisting) {
  if (!AttachedDesk) return;
  for (int place = piEast; place <= piWest; ++place) {
    const tPlace& where = AttachedDesk->GetPlace(place);
    // A two-player dummy and an empty place have no answer of their own, so their words are left
    // as they were.
    if ((TwoPlayers() && where.IsDummy) || !where.Player()) continue;
    const tBidCode word = WhistWord(*where.Player());
    if (inWhisting)
      ShowBidWord(place, word);
    else
      ShowRoleWord(place, word);
  }
}

void TZenTableForm::ShowDeskState(bool withTurnMark) {
  if (!AttachedDesk) return;
  tCardDesk& desk = *AttachedDesk;
  ShowPlayerNames();
  const tDeskStage stage = desk.Stage;
  // Nobody is on turn during the deal or from its end on; this relies on the order of the stage
  // values.
  if (withTurnMark) MarkTurn(stage == dsDeal || stage >= dsEndOfDeal ? 0 : desk.Point);
  switch (stage) {
    case dsDeal:
      SetPoolVisible(false);
      for (int place = piEast; place <= piWest; ++place) ShowRoleWord(place, 0);
      MarkFirstHand(TwoPlayers() && desk.Contract() == bcPass ? desk.Player(2).Place->Index
                                                              : desk.GetFirstHand());
      break;
    case dsAuction:
      for (int place = piEast; place <= piWest; ++place)
        if (const tPlayer* player = desk.GetPlace(place).Player()) ShowBidWord(place, player->LastBid());
      break;
    case dsDiscard:
      // Only the player at Point keeps his bid; the other places get 0, which replaces the words
      // left from the auction.
      for (int place = piEast; place <= piWest; ++place)
        ShowBidWord(place, place == desk.Point ? desk.PointPlayer().LastBid() : 0);
      break;
    case dsWhisting:
      ShowWhistWords(true);
      break;
    case dsPlay:
    case dsEndOfDeal:
      ShowWhistWords(false);
      MarkContract(desk.DeclarerPlace(), desk.Contract());
      for (int place = piEast; place <= piWest; ++place)
        if (const tPlayer* player = desk.GetPlace(place).Player()) SetTricks(place, player->TricksCounted());
      // The end of a deal keeps the roles and trick counts of the play but takes back the contract
      // mark set just above, and the turn mark even when withTurnMark is false.
      if (stage == dsEndOfDeal) {
        MarkTurn(0);
        MarkContract(0, 0);
      }
      break;
    default:
      break;
  }
  if (withTurnMark) {
    Relayout();
    show();
  }
}

// What the styles add: the base shows nothing of its own.

void TZenTableForm::InitLayout() {
  // Indexed by place: 1 and 3, at the sides, get one row per suit, and place 1 has its rows
  // aligned right. PlaceFlags adds the options of the whole table to these.
  PlaceOptions = {0, mtVertical | mtOpenRow | mtAlignR, 0, mtVertical | mtOpenRow, 0};
  TableOptions = mtRedBlack;
  Relayout();
}

void TZenTableForm::PositionPlace(int) {}
void TZenTableForm::SetPlayerName(int, const std::string&) {}
void TZenTableForm::ShowBidWord(int, tBidCode) {}
void TZenTableForm::ShowRoleWord(int, tBidCode) {}
void TZenTableForm::SetTricks(int, int) {}
void TZenTableForm::MarkTurn(int) {}
void TZenTableForm::MarkFirstHand(int) {}
void TZenTableForm::MarkContract(int, tBidCode) {}
void TZenTableForm::SetPoolVisible(bool) {}

// Background

void TZenTableForm::SetBackground(tFormBackground mode) {
  // Must be worked out before the base call replaces the old mode. Relayout comes here on each
  // resize, and the test keeps the picture from being built again every time.
  const bool entering = mode == fbGradient && Background() != fbGradient;
  tZenForm::SetBackground(mode);
  Wallpaper->setVisible(mode != fbGradient);
  if (entering) PaintWallpaper();
}

void TZenTableForm::PaintWallpaper() {
  if (!WallpaperSource || WallpaperSource->isNull()) return;
  // The picture XOR the inverted table colour: a near-white picture tints the colour.
  QImage bitmap(WallpaperSource->size(), QImage::Format_RGB32);
  // A white pixel cancels the inversion and gives the table colour itself. For colour 0x008000 the
  // fill is 0xFF7FFF: a pixel of 0xFFFFFF yields 0x008000, and one of 0xFEFEFE yields 0x018101.
  const tStoredColor inverted = ColorToRgb(Color()) ^ 0xFFFFFF;
  bitmap.fill(StoredColor(inverted));
  {
    // The inner block ends the painter before the bitmap is moved away; an image must not be
    // handed on while it is being painted.
    QPainter painter(&bitmap);
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.drawImage(0, 0, WallpaperSource->convertToFormat(QImage::Format_RGB32));
  }
  Wallpaper->SetPicture(std::move(bitmap));
}

// The registry of styles

void RegisterTableStyle(const std::string& name, tTableFormClass create) {
  TableStyles().Register(name, std::move(create));
}

std::vector<std::string> TableStyleNames() {
  // Registration happens on demand and runs once, so the names come out filled and in the order
  // whose positions CreateTableForm takes as style.
  RegisterViewStyles();
  return TableStyles().Names();
}

TZenTableForm* CreateTableForm(QWidget* owner, int style) {
  RegisterViewStyles();
  return TableStyles().Create(owner, style);
}

// Texts

std::string TableStatusText(const TZenTableForm& view) {
  std::string text;
  if (const tCardDesk* viewed = view.Desk()) {
    const tCardDesk& desk = *viewed;
    const tBidCode contract = desk.Contract();
    const tPlayer& declarer = desk.Declarer();
    const std::string name = declarer.GetIdent();
    switch (desk.Stage) {
      case dsPlay:
        text = contract == bcPass
                   ? FormatMessageText({"Распасы"})
                   : FormatMessageText({"% разыгрывает %", name, TermText(tmBidLong, contract)});
        break;
      case dsEndOfDeal:
        if (contract == bcPass) {
          text = FormatMessageText({"Распасы"});
        } else if (contract == bcMisere) {
          const int tricks = declarer.TricksCounted();
          text = FormatMessageText(
              {std::string(CountForm(tricks, "%: % - % взятка", "%: % - % взятки", "%: % - % взяток")), name,
               TermText(tmBidLong, bcMisere), tricks});
        } else {
          // After a "without three" the contract isn't named here; the words for it are added
          // below if the deal ended without play.
          const bool without3 = declarer.LastBid() == bcWithout3;
          text = name;
          if (!without3) text += " " + TermText(tmBidLong, contract);
          // A result exists once a card was played or a claim settled. A positive one gets its
          // plus sign here, as in +1, a negative one brings its own minus, and zero reads as the
          // contract just made.
          if (desk.Recorder->PlayedCardCount() >= 1 || desk.ClaimSettled) {
            const int result = desk.Referee->DeclarerResult();
            text += result > 0   ? "+" + std::to_string(result)
                    : result < 0 ? std::to_string(result)
                                 : " " + TranslateText("своя игра");
          } else {
            text += " " + (without3 ? TermText(tmContractLong, bcWithout3) : TranslateText("два паса"));
          }
        }
        break;
      case dsEndOfGame:
        text = FormatMessageText({desk.GameKind == gkTournamentFixed || desk.GameKind == gkTournamentGenerated
                                      ? "ТУРНИР ЗАВЕРШЕН"
                                      : "ИГРА ОКОНЧЕНА"});
        break;
      default:
        // The stages before play show the deal's number, or that it is the last one, and the
        // player who leads, except when GetGusarik holds.
        text = desk.FinishFlag ? FormatMessageText({"Последняя сдача."})
                               : FormatMessageText({"Сдача %.", std::to_string(desk.DealCount)});
        if (!desk.GetGusarik()) text += FormatMessageText({" Первая рука %", desk.Player(1).GetIdent()});
        break;
    }
  }
  // Without a desk the text is empty and the title shows the program and version alone.
  return FormatMessageText({"ЗЕНТАВЕЛЬ для Windows %.", VersionText}) + " " + text;
}
