#pragma once
// Bidding style 0, "Товранский - 1": a button for every bid on pages without tabs, one page for the
// auction and the contract, one for the open-or-closed whist, one for the whist answer.
#include <QStackedWidget>
#include <vector>

#include "ui/znBid.h"

class TZenTovrBid : public TZenBidForm {
  Q_OBJECT
 public:
  explicit TZenTovrBid(QWidget* owner = nullptr);

  void ShowBids(const tBidSet& allowed, int proposed) override;
  void ShowContracts(const tBidSet& allowed, int code) override;
  void ShowWhists(const tBidSet& allowed, int proposed) override;
  bool KeyPress(int key) override;
  void Confirm() override;
  bool SelectBid(int code) override;

  void bClick(TSpeedButton& button);
  // The bid button of a level (6..10) and a denomination (1 spades .. 5 no trump).
  TSpeedButton& BidButton(int level, int denomination) const;

  QStackedWidget* NB = nullptr;
  QWidget *TabSheet1 = nullptr, *TabSheet2 = nullptr, *TabSheet3 = nullptr;
  TSpeedButton *bPassB = nullptr, *bBackD = nullptr, *bMisereB = nullptr, *bOutOf3B = nullptr;
  TSpeedButton *bOpenWW = nullptr, *bCloseWW = nullptr;
  TSpeedButton *bWhistC = nullptr, *bHalfC = nullptr, *bPassC = nullptr;

 protected:
  // The layout of style 1 when tall.
  TZenTovrBid(QWidget* owner, bool tall);

 private:
  void LayOutTall();
  void Offer(const tBidSet& allowed, int code);
  // The first enabled button of the active page at the point (in the window's coordinates); it
  // takes the focus frame, and hadFocus tells whether it had it already.
  TSpeedButton* ButtonAt(QPoint at, bool& hadFocus);
  std::vector<TSpeedButton*> PageButtons() const;

  std::vector<TSpeedButton*> Buttons;
  std::array<TSpeedButton*, 25> BidButtons{};
};
