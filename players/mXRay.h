#pragma once
// The all-seeing player: "Рентген" may consult the forecasts of the open deal, and every player of
// this kind plays its cards by searching the open position.
#include "engine/mLook.h"
#include "players/OruMain.h"

class tXRayPlayer : public tOruPlayer {
 public:
  using tOruPlayer::tOruPlayer;
  static const tClassInfo ClassInfoOf;
  const tClassInfo& ClassInfo() const override { return ClassInfoOf; }

  // Whether it may read the deal's forecasts, which see every hand. Each decision first works out
  // the answer of its kind, which stands when it may not.
  virtual bool SeesAllCards() const { return false; }

  tBidCode Bid() override;
  tCardSet Discard() override;
  tBidCode Contract() override;
  tWhistAnswer Whist() override;
  // The open position's best card, a forecast of the tricks for the screen, and the claims the
  // forecast makes certain.
  iCard Turn() override;

  // The player the forecast and the estimator count from: the declarer, in all-pass player 1.
  tPlayer& Reference() const;

 private:
  // The contract the declarer is to play: misère once it was won, else the forecast's best.
  tBidCode ContractInView();
  // The forecast's answer, which replaces the own decision's in the trace.
  template <typename tAnswer>
  tAnswer Foreseen(tAnswer answer) {
    if (Trace) Trace->Overrule(answer);
    return answer;
  }
  void ShowForecast(tLookValue value);
  void ClaimForecast(tLookValue value);
};

class txRay : public tXRayPlayer {
 public:
  using tXRayPlayer::tXRayPlayer;
  static const tClassInfo ClassInfoOf;
  const tClassInfo& ClassInfo() const override { return ClassInfoOf; }

  double Rating(int index) const override { return RatingLess(index, 0, 0); }
  bool SeesAllCards() const override { return true; }
};
