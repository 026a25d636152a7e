#pragma once
#include "support/Harness.h"

namespace savetest {

using harness::ReadFile;
using harness::WriteFile;

} // namespace savetest
