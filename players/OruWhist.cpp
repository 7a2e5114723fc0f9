#include "players/OruWhist.h"

// The whisting rules stand on the holding tables; until they do, the fragment answers as the base
// player.
void tOruWhist::DecideWhist() {
  FirstAnswer = Player.tPlayer::Whist();  // the recorded answer, else a pass
  SecondAnswer = FirstAnswer;
  OpenChoice = 0;
}
