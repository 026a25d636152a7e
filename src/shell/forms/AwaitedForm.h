#pragma once
#include "platform/Task.h"

namespace Moru {

// A form its opener waits for beyond the open: it reports, once per opening, that it is
// done with what it was opened for (a fresh report each time it opens).
class IAwaitedForm {
public:
    virtual ~IAwaitedForm() = default;
    virtual platform::Task<void> Completion() const = 0;
};

} // namespace Moru
