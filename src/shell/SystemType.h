#pragma once
// The feature enumeration is the save's: the unlock states are stored by it.
#include "save/archive/SystemType.h"
