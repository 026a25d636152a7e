#pragma once
#include "framework/EventPool.h"

// The events of the forest maps: the tasks count unlocks and quick captures.
namespace Moru {

// A forest map was unlocked.
class ForestMapUnlockEventArgs : public framework::EventArgsT<ForestMapUnlockEventArgs> {
public:
    int mapId = 0;
    static ForestMapUnlockEventArgs* Create(int mapId) {
        auto* e = Acquire();
        e->mapId = mapId;
        return e;
    }
    void Clear() override { mapId = 0; }
};

// A spot was captured with a sweep ticket.
class ForestMapSweepEventArgs : public framework::EventArgsT<ForestMapSweepEventArgs> {
public:
    static ForestMapSweepEventArgs* Create() { return Acquire(); }
};

} // namespace Moru
