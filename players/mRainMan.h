#pragma once
// The estimating player: "Робот" keeps the other decisions of its kind and plays its cards by
// sampling the hidden hands.
#include "players/mXRay.h"

class tRainMan : public tXRayPlayer {
 public:
  using tXRayPlayer::tXRayPlayer;
  static const tClassInfo ClassInfoOf;
  const tClassInfo& ClassInfo() const override { return ClassInfoOf; }
};

class tRainman3 : public tRainMan {
 public:
  using tRainMan::tRainMan;
  static const tClassInfo ClassInfoOf;
  const tClassInfo& ClassInfo() const override { return ClassInfoOf; }

  int Level() const override { return 4; }
  double Rating(int index) const override { return RatingLess(index, 500, 1620); }
};
