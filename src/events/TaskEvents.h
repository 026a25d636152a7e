#pragma once
#include "framework/EventPool.h"

// The reward and shop events the tasks hear.
namespace Moru {

// A free hero egg was taken: the bag item id of the egg.
class GetFreeEggEventArgs : public framework::EventArgsT<GetFreeEggEventArgs> {
public:
    int eggId = 0;
    static GetFreeEggEventArgs* Create(int eggId) {
        auto* e = Acquire();
        e->eggId = eggId;
        return e;
    }
};

} // namespace Moru
