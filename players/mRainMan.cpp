#include "players/mRainMan.h"

const tClassInfo tRainMan::ClassInfoOf{"tRainMan", &tXRayPlayer::ClassInfoOf};
const tClassInfo tRainman3::ClassInfoOf{"tRainman3", &tRainMan::ClassInfoOf};
