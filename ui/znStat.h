#pragma once
// The statistics window: one statistics record of an account per tab, its counters and the table of
// the declared contracts by level and tricks taken, and of the all-pass deals.
#include <QLabel>
#include <QTabBar>
#include <array>
#include <string>
#include <vector>

#include "accounts/znUser.h"
#include "ui/mControl.h"
#include "ui/znUtils.h"

class TLanguager;

class TZentavelStatistics : public tZenForm {
  Q_OBJECT
 public:
  explicit TZentavelStatistics(QWidget* parent = nullptr);

  void ClearTabs();
  // A tab of the account's record of that value name; the caption is translated on the form's page.
  void AddTab(TZenUser* account, const std::string& caption, const std::string& ratingText,
              const std::string& valueName);
  // Shows the record of the chosen tab.
  void TCChange(int index);
  // The record shown in the counters and the table.
  void ShowRecord(const StatRecord& record);

  QTabBar* TC;
  QLabel *DealS, *DealE, *DealP, *DealG, *DealW, *DealT;
  QLabel* RaitingL;
  TTitleGrid* SGrid;
  std::string TitlePrefix;

  enum tCellMark : std::uint8_t { cmPlain, cmBold, cmRed };
  tCellMark Mark(int col, int row) const { return Marks[row][col]; }

 private:
  void SGridDrawCell(QPainter& painter, int col, int row, const QRect& rect);

  std::vector<TZenUser*> Accounts;  // by tab
  std::vector<std::string> ValueNames, RatingTexts;
  std::array<std::array<tCellMark, 17>, 12> Marks{};
  TLanguager* Languager = nullptr;
};
