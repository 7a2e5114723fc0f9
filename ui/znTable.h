#pragma once
// The table view: the area of the main window in which the desk's 32 cards lie. The base class
// measures the places and lays out the hands, the widow and the trick from the card size; the
// styles put the names, the players' words and the markers around them. Also the registry of table
// styles, the status line and the drawing of term texts with their suit pictures.
#include <QImage>
#include <QWidget>
#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/mDesk.h"
#include "ui/mControl.h"
#include "ui/znUtils.h"

class QFrame;
class QLabel;
class TWallPaper;
class TZenCard;

// The layout options of a place, and the table-wide ones (the UI desk's TableFlags).
using tMTableOptSet = std::uint16_t;
enum tMTableOpt : tMTableOptSet {
  mtVertical = 0x001,  // a hidden hand lies as a column
  mtSpaces = 0x002,    // a gap between the suits of a hand
  mtRedBlack = 0x004,  // suits spades, diamonds, clubs, hearts
  mtOpenRow = 0x008,   // each suit of an open hand on a row of its own
  mtOpenCol = 0x010,   // each suit in a column of its own
  mtFixed = 0x020,     // with open rows or columns, a void suit keeps its row or column
  mtAlignR = 0x040,    // rows of an open hand end at the right edge
  mtGusarik = 0x080,   // the live opponent of the two-player game: one row across the top
  mtGradient = 0x100,  // gradient background instead of the wallpaper
  mtIncr = 0x200,      // ranks ascending, seven first
};
// The options a person chooses for the whole table; the others belong to a style's places.
inline constexpr tMTableOptSet TableWideOptions = mtSpaces | mtRedBlack | mtFixed | mtGradient | mtIncr;

// A place's rectangle as the layout computes it: Right and Bottom lie just outside.
struct tPlaceRect {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
  int Width() const { return Right - Left; }
  int Height() const { return Bottom - Top; }
  bool operator==(const tPlaceRect&) const = default;
};
// The rectangle's size centred in the target.
tPlaceRect CenterRect(const tPlaceRect& rect, const tPlaceRect& target);
// The score sheet's box at least 160 high and no wider than high, centred where it was cut.
void FitPoolBox(QWidget& box, int left, int top, int width, int height);

// Suit codes in the order a hand shows them.
inline constexpr std::array<int, 4> RedBlackSuitOrder = {0, 2, 1, 3};
inline constexpr std::array<int, 4> NaturalSuitOrder = {0, 1, 2, 3};

class TZenTableForm : public tZenForm {
  Q_OBJECT
 public:
  explicit TZenTableForm(QWidget* owner = nullptr);
  // The cards' controls go back to their cards: only a card ever frees its control.
  ~TZenTableForm() override;

  tCardDesk* Desk() const { return AttachedDesk; }
  // Takes the desk's 32 card controls onto this view (the desk is not owned), then InitLayout.
  void SetDesk(tCardDesk* desk);
  tMTableOptSet TableFlags() const { return TableOptions; }
  void SetTableFlags(tMTableOptSet flags);
  // The table colour, and the picture that the wallpaper tints with it (not owned).
  void SetTableColor(const QImage* picture, tStoredColor colour);

  // Reads the card size, places the picture panels and lays out every place.
  void Relayout();
  void LayoutPlace(int place);
  // A changed part of the desk: a place is laid out again.
  void PlaceChanged(tDeskComponent& component);
  void ShowPlayerNames();
  // The words, marks and counts of the desk's state; with the turn mark after a style change, which
  // also relays out and shows the view.
  void ShowDeskState(bool withTurnMark);
  // The players' answers at stages 4 to 6: as bid words while whisting, else as role words.
  void ShowWhistWords(bool inWhisting);

  // The place's own options, the two-player marks and the table-wide ones.
  tMTableOptSet PlaceFlags(int place) const;
  // Measures the place at the top-left corner and lets the style position it.
  void MeasurePlace(int place);
  const tPlaceRect& PlaceRect(int place) const { return PlaceRects[static_cast<std::size_t>(place)]; }
  QFrame& PicturePanel(int n) const { return *PicturePanels[static_cast<std::size_t>(n)]; }
  void SetPicture(int n, const QImage& picture);
  const QImage& WallpaperBitmap() const;

  // What the styles add.
  virtual void InitLayout();
  virtual void PositionPlace(int place);
  virtual void SetPlayerName(int place, const std::string& text);
  virtual void ShowBidWord(int place, tBidCode code);
  virtual void ShowRoleWord(int place, tBidCode code);
  virtual void SetTricks(int place, int count);
  virtual void MarkTurn(int place);
  virtual void MarkFirstHand(int place);
  virtual void MarkContract(int place, tBidCode contract);
  virtual void SetPoolVisible(bool visible);

  void SetBackground(tFormBackground mode) override;
  void PaintWallpaper();

  static constexpr int PanelMargin = 114;  // the 104-pixel picture panel and 10 pixels

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool TwoPlayers() const { return AttachedDesk && AttachedDesk->GetGusarik(); }
  // Stage 5 of an all-pass in the two-player game: its dummy neither plays nor shows a name.
  bool TwoPlayerAllPassPlay() const;

  int CardWidth = 0, CardHeight = 0, StepX = 0, StepY = 0;
  std::array<tPlaceRect, 5> PlaceRects{};
  std::array<tMTableOptSet, 5> PlaceOptions{};

 private:
  void LayoutHiddenHand(int place);
  void LayoutOpenHand(int place);
  void LayoutTrick();
  void PlaceCard(iCard code, int x, int y);
  // The answer shown for a place at stages 4 to 6; 0 for the two-player game's dummy.
  tBidCode WhistWord(const tPlayer& player) const;

  tCardDesk* AttachedDesk = nullptr;
  tMTableOptSet TableOptions = 0;
  std::array<QFrame*, 2> PicturePanels{};
  std::array<QLabel*, 2> Images{};
  TWallPaper* Wallpaper = nullptr;
  const QImage* WallpaperSource = nullptr;
};

// A registry of window styles: a stored style index is a position in it, so an entry never moves.
template <typename tForm>
class tStyleRegistry {
 public:
  using tCreate = std::function<tForm*(QWidget* owner)>;
  void Register(const std::string& name, tCreate create) { Entries.push_back({name, std::move(create)}); }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const tEntry& entry : Entries) names.push_back(entry.Name);
    return names;
  }
  // An index beyond the registry gives its last style. The owner, when given, owns the window.
  tForm* Create(QWidget* owner, int style) const {
    const int last = static_cast<int>(Entries.size()) - 1;
    return Entries[static_cast<std::size_t>(std::clamp(style, 0, last))].Create(owner);
  }

 private:
  struct tEntry {
    std::string Name;
    tCreate Create;
  };
  std::vector<tEntry> Entries;
};

// The registry of table styles.
using tTableFormClass = tStyleRegistry<TZenTableForm>::tCreate;
void RegisterTableStyle(const std::string& name, tTableFormClass create);
// Fills the table styles' and the bidding styles' registries in their stored order, once; the first
// use of either registry calls it.
void RegisterViewStyles();
std::vector<std::string> TableStyleNames();
TZenTableForm* CreateTableForm(QWidget* owner, int style);

// The status line of the table: the program's title, then the state of the deal.
std::string TableStatusText(const TZenTableForm& view);
