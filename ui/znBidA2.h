#pragma once
// Bidding style 1, "Товранский - 2": the buttons of style 0 in a taller layout.
#include "ui/znBidA.h"

class TZenTovrBid2 : public TZenTovrBid {
  Q_OBJECT
 public:
  explicit TZenTovrBid2(QWidget* owner = nullptr);
};
