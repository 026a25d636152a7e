#pragma once
#include "core/IdleNum.h"

namespace Moru {

// The argument of the combat-power change pop-up: the total before and the change.
struct UICEChangeData {
    bool isAdd = true;
    int addLv = 0;
    IdleNum CE01;
    IdleNum CE02;
};

} // namespace Moru
