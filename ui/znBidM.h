#pragma once
// Bidding style 3, "DOS - версия": a compact window in which the bid is stepped up and down by level
// and by suit, and three buttons for the whisting answers.
#include "ui/znBid.h"

class QFrame;
class TPaintBox;

class TZenOldDosBid : public TZenBidForm {
  Q_OBJECT
 public:
  explicit TZenOldDosBid(QWidget* owner = nullptr);

  void ShowBids(const tBidSet& allowed, int proposed) override;
  void ShowContracts(const tBidSet& allowed, int code) override;
  void ShowWhists(const tBidSet& allowed, int proposed) override;
  bool KeyPress(int key) override;
  void Confirm() override;
  bool SelectBid(int code) override;

  bool BidMode() const;
  // A stepper: the code of bOK moves by its tag, only onto an allowed code.
  void bIncSClick(TSpeedButton& stepper);
  void bOKClick(TSpeedButton& button);

  QFrame *Panel1 = nullptr, *BidP = nullptr, *ConP0 = nullptr, *ConP = nullptr;
  TSpeedButton *bW1 = nullptr, *bW2 = nullptr, *bW3 = nullptr;
  TSpeedButton *bIncC = nullptr, *bDecS = nullptr, *bIncS = nullptr, *bDecC = nullptr;
  TSpeedButton *bOK = nullptr, *bBack = nullptr, *bOut = nullptr;
  TPaintBox* PB = nullptr;

 private:
  void Offer(const tBidSet& allowed, int proposed);
  void ArrangeBidMode();
  void SetClientHeight(int height);
  void PaintBid(TPaintBox& box, QPainter& canvas) const;

  tBidSet Allowed;
};
