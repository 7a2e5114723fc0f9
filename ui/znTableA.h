#pragma once
// Table style 0, "Товранский": each player's name in a rounded box, the players' words in speech
// bubbles beside the names, and from the contract on a panel with the contract and the tricks.
#include <array>

#include "ui/znTable.h"

class QFrame;
class TPoolBox;

class TZenTovrTable : public TZenTableForm {
  Q_OBJECT
 public:
  explicit TZenTovrTable(QWidget* owner = nullptr);

  void SetFontString(const std::string& text) override;
  void InitLayout() override;
  void PositionPlace(int place) override;
  void SetPlayerName(int place, const std::string& text) override;
  void ShowBidWord(int place, tBidCode code) override;
  void ShowRoleWord(int place, tBidCode code) override;
  void SetTricks(int place, int count) override;
  void MarkTurn(int place) override;
  void MarkFirstHand(int place) override;
  void MarkContract(int place, tBidCode contract) override;
  void SetPoolVisible(bool visible) override;

  // The marker bits of a name box's tag.
  static constexpr int FirstHandMark = 1, DeclarerMark = 2, TurnMark = 4;

  // By place 1 E, 2 S, 3 W (index 0 unused).
  std::array<TPaintBox*, 4> NameBoxes{};
  std::array<TPaintBox*, 4> WordBoxes{};
  QFrame* TrPanel = nullptr;
  TPaintBox* TrBox = nullptr;
  TPoolBox* PoolPB = nullptr;

 private:
  void ApplySettingFonts();
  void SetMark(int place, int mark);
  // What the contract panel shows, taken from the desk when its counts or contract change.
  void UpdateTrickPanel();
  void PaintName(TPaintBox& box, QPainter& canvas) const;
  void PaintWord(TPaintBox& box, QPainter& canvas) const;
  void PaintTrickPanel(TPaintBox& box, QPainter& canvas) const;

  std::array<std::uint8_t, 4> Tricks{};
  bool CountsShown = false;
  std::string NoPlayText;
};
