#pragma once
// The open misère window: the cards of a computer player who plays a misère, suit by suit, with the
// cards already played and the suits the declarer could not follow crossed out.
#include <array>

#include "engine/mDesk.h"
#include "ui/mControl.h"
#include "ui/znUtils.h"

// The cards crossed out: those played (the discard aside), and every card of a suit that the
// declarer did not follow when it was led.
tCardSet MisereCrossedCards(const tCardDesk& desk);

class TZentavelMisere : public tZenForm {
  Q_OBJECT
 public:
  explicit TZentavelMisere(QWidget* parent = nullptr);

  TTitleGrid* Grid;  // row: suit; column 0 its picture, 1..8 the ranks from the highest down
  std::array<std::array<bool, 9>, 4> Crossed{};

  // Fills the window for the desk's declarer and shows it.
  void MisePaint(tCardDesk& desk);

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void GridDrawCell(QPainter& painter, int col, int row, const QRect& rect);
};
