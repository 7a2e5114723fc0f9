#include "engine/mGlobal.h"
