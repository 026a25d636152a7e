#pragma once

namespace Moru {

// A diggable nest room, as the scene manager sees it.
class IRoom {
public:
    virtual ~IRoom() = default;
    // Prepares the room's digging state; called right after the scene's builds started.
    virtual void InitDig() = 0;
};

} // namespace Moru
