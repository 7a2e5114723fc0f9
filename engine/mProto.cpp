#include "engine/mProto.h"
