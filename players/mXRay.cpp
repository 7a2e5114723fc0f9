#include "players/mXRay.h"

const tClassInfo tXRayPlayer::ClassInfoOf{"tXRayPlayer", &tOruPlayer::ClassInfoOf};
const tClassInfo txRay::ClassInfoOf{"txRay", &tXRayPlayer::ClassInfoOf};
