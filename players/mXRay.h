#pragma once
// The all-seeing player: "Рентген" may consult the forecasts of the open deal.
#include "players/OruMain.h"

class tXRayPlayer : public tOruPlayer {
 public:
  using tOruPlayer::tOruPlayer;
  static const tClassInfo ClassInfoOf;
  const tClassInfo& ClassInfo() const override { return ClassInfoOf; }

  // Whether it may read the deal's forecasts, which see every hand.
  virtual bool SeesAllCards() const { return false; }
};

class txRay : public tXRayPlayer {
 public:
  using tXRayPlayer::tXRayPlayer;
  static const tClassInfo ClassInfoOf;
  const tClassInfo& ClassInfo() const override { return ClassInfoOf; }

  double Rating(int index) const override { return RatingLess(index, 0, 0); }
  bool SeesAllCards() const override { return true; }
};
