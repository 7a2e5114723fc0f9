#pragma once
// The price page of the conventions dialog: what every outcome of a deal is worth under the
// conventions being edited, by contract and tricks, the all-pass prices, the whists of one chosen
// contract, the all-pass count and multiplier, and the weight of the game.
#include <QLabel>
#include <QWidget>
#include <string>

#include "engine/mDesk.h"
#include "ui/mControl.h"

class TLanguager;

// An integer ("%4d", rounded half to even) when the value is beyond 999 or its tenths are nothing
// worth showing, else one decimal ("%5.1F").
std::string FormatPrice(double value);

// The settlement and the price of an outcome as the screens ask for them: the rounding nudges come
// from a generator of their own, so that the desk's play randomizer never moves. The price is the
// declarer's result in whists to the nearest third, as the desk's Price gives it.
void ScreenScore(tCardDesk& desk, tBidCode contract, tWhistAnswer first, tWhistAnswer second, int raspasCount,
                 int declarerTricks, int firstTricks, int secondTricks, tScoreRecords& records);
double ScreenPrice(tCardDesk& desk, tBidCode contract, tWhistAnswer first, tWhistAnswer second,
                   int declarerTricks, int firstTricks, int secondTricks);

class TCostForm : public QWidget {
  Q_OBJECT
 public:
  explicit TCostForm(QWidget* parent = nullptr);

  TTitleGrid* CostGrid;   // rows: contract levels, misère, all-pass; columns: the declarer's tricks
  TTitleGrid* WhistGrid;  // the whists of the contract chosen in CostGrid, by the defenders' split
  QLabel* lWeight;
  tCardDesk* Desk = nullptr;

  // Fills the page for the desk; at the end of a deal its outcome is the chosen cell.
  void ShowDesk(tCardDesk& desk);
  void UpdateWhistTable();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void FitCells(TTitleGrid& grid);
  void ChooseOutcome();
  void FillRaspasRows();
  void FillContractRows();
  void DrawCell(TTitleGrid& grid, QPainter& painter, int col, int row, const QRect& rect);

  TLanguager* Languager = nullptr;
};
