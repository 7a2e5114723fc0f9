#pragma once
// The history window: the last trick or the widow, the current deal move by move, what each player
// could reach in every contract with all hands open, and the last deals of the game. Also the
// drawing of term texts with their suit pictures, which the table views share.
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QRect>
#include <QTabWidget>
#include <QTimer>
#include <array>
#include <string>
#include <vector>

#include "engine/mDesk.h"
#include "ui/mControl.h"
#include "ui/znUtils.h"

class QPainter;
class TLanguager;

// A term text (TermText) centred in the rectangle: a "#" and its letter (S C D H N) become the suit
// picture right of the centre, the part before it ends at the centre; a text without "#" that
// begins with "-" is red.
void DrawTermText(std::string_view text, QPainter& canvas, const QRect& rect);

// The expected score and the tricks of a cell of the reachable results: an integer when it is large
// or has no tenth worth showing, else one decimal; then the tricks over (" [ +1 ]") or short of the
// contract, or of an all-pass (" [ 3 ]"). Tricks below -100 stand for a failed prediction: "——".
std::string ReachableText(double score, int tricks, bool allPass);

// What the trick page draws under the cards: the table view's backdrop, kept by the user interface's
// desk.
struct tTrickBackdrop {
  bool Gradient = false;
  tStoredColor Color = clGreen;
  QImage Wallpaper;
};

class TZentavelHistory : public tZenForm {
  Q_OBJECT
 public:
  explicit TZentavelHistory(QWidget* parent = nullptr);

  // The deal grid; the game grid when full, at the end of a deal and at the first deal; the trick
  // page's caption.
  void UpdateHistory(tCardDesk& desk, bool full);
  // Outside analysis the deal grid is cut back to its title and one row.
  void ClearDealGrid();
  // The "Расчет" page, for a deal at its end or in analysis; anything else empties it. The results
  // are computed a few cells at a time between the window's events, never while a computer player
  // of the desk thinks; a start for the deal already being computed is ignored. Its columns are
  // headed with the desk's players whether the page is shown or not, and results of another deal,
  // game or desk are never left on it.
  void UpdateReachable(tCardDesk* desk);
  bool IsReckoning() const { return Reckoning.Active; }
  // At the right edge of the screen, 260 wide, or as wide as the deal's columns need to show whole
  // with the players' names; then shown.
  void PlaceAtRight(int top, int height);
  int WidthAtRight() const;
  // The painting panel of the trick page takes the table's colour.
  void SetTableColor(tStoredColor colour);

  QTabWidget* PG;
  QWidget *TrickSheet, *DSheet, *accSheet, *GSheet;
  QFrame* PaintPanel;
  QWidget* TrickBox;
  TTitleGrid *DG, *Grid, *GG;
  QLabel* ReachTitle;
  tTrickBackdrop Backdrop;

  tCardDesk* Desk = nullptr;
  std::array<int, 4> PlayerColumn{};  // by player number 1..3: its column of the "Расчет" page, 0 none
  int HighlightRow = 0, HighlightCol = 0;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void FillDealGrid();
  void FillGameGrid();
  // Every column of the deal grid as wide as the texts it shows, in the current language.
  void FitDealColumns();
  // The width of a deal column's widest text, at least least; the four columns' widths so; the
  // window's width that shows them whole, beside the grid's scroll bar.
  int DealColumnWidth(int col, int least) const;
  std::array<int, 4> DealColumnsNeeded() const;
  int DealColumnsWindowWidth() const;
  static constexpr int DealColumnLeast = 72, DealColumnGap = 3, DealSheetFrames = 8;
  // A text's width in the deal grid, and the width of its first column, which holds words.
  int DealTextWidth(const std::string& text) const;
  int DealWordsWidth() const;
  void PaintTrickBox(QPainter& painter);
  void DGDrawCell(QPainter& painter, int col, int row, const QRect& rect);
  void GGDrawCell(QPainter& painter, int col, int row, const QRect& rect);
  void GridDrawCell(QPainter& painter, int col, int row, const QRect& rect);
  void ReckonSome();
  void FitReachableColumns();
  void StopReckoning();
  // The page's columns and their titles for the desk's players.
  void ShowReachablePlayers(const tCardDesk& desk);
  // Nothing computed is shown any more.
  void EmptyReachable();
  // Stops the reckoning and takes away what it showed: the page waits for its next deal.
  void ForgetReckoning();

  // The cells of the "Расчет" page still to compute, and the deal they belong to.
  struct tCell {
    int Row, Col;
    tPlayerNumber Player;
    tBidCode Code;
  };
  struct tReckoning {
    bool Active = false;
    std::string Key;  // empty: nothing computed
    tCardDesk::tDeskToken Token;
    std::vector<tCell> Cells;
    std::size_t Next = 0;
  };
  std::string ReckoningKey(const tCardDesk& desk) const;

  tReckoning Reckoning;
  tCardDesk::tDeskToken DeskToken;  // Desk's, to tell whether it still lives
  QTimer Ticker;
  TLanguager* Languager = nullptr;
};
