#pragma once
// The feature list has one home, beside the unlock records that save it.
#include "save/archive/SystemType.h"
