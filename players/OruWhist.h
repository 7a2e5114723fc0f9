#pragma once
// The whist fragment: one whisting of a defender.
#include <array>

#include "players/OruRoot.h"

// Indexed by tOruWhist::OpenChoice: "В светлую", "Втемную".
inline constexpr std::array<tWhistAnswer, 2> OpenAnswers = {waOpen, waBlind};

class tOruWhist : public tOruFragment {
 public:
  using tOruFragment::tOruFragment;

  tWhistAnswer FirstAnswer = waPass;   // when first asked
  tWhistAnswer SecondAnswer = waPass;  // when asked again after the partner's answer
  std::uint8_t OpenChoice = 0;         // 0 or 1: a whist played open or closed

  // Fills the three answers.
  void DecideWhist();
};
