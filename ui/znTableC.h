#pragma once
// Table style 1, "Зентавель Интернет Клуб": the plain style. Each player's name is a label above the
// hand, the bidding word a small panel at the edge of the trick area, and a hand beside the trick
// area points to the player whose turn it is.
#include <array>

#include "ui/znTable.h"

class QLabel;
class TPoolBox;

class TZenClubTable : public TZenTableForm {
  Q_OBJECT
 public:
  explicit TZenClubTable(QWidget* owner = nullptr);

  void SetFontString(const std::string& text) override;
  void SetBackground(tFormBackground mode) override;
  void InitLayout() override;
  void PositionPlace(int place) override;
  void SetPlayerName(int place, const std::string& text) override;
  void ShowBidWord(int place, tBidCode code) override;
  void ShowRoleWord(int place, tBidCode code) override;
  void SetTricks(int place, int count) override;
  void MarkTurn(int place) override;
  void SetPoolVisible(bool visible) override;

  // The label colour for a table colour: black on a light table; on a dark one white, or in the
  // gradient background a colour of its own.
  static QColor LabelColor(tStoredColor tableColour, tFormBackground mode);

  // By place 1 E, 2 S, 3 W (index 0 unused).
  std::array<QLabel*, 4> Names{};
  std::array<QLabel*, 4> Words{};
  TPaintBox* HandBox = nullptr;  // tag: 0 none, 1 E, 2 S, 3 W, 4 the two-player game's opponent on top
  TPoolBox* PoolPB = nullptr;

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void SetLabelText(int place, const std::string& text);
  void UpdateLabelColors();

  // The name and the role word that the trick counts follow.
  std::array<std::string, 4> Hints{};
};
