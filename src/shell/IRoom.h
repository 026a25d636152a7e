#pragma once

namespace Moru {

// A nest room that lies under soil until it is dug. The hall, the queen room and the
// hatchery are open from the start and are not rooms of this kind.
class IRoom {
public:
    virtual ~IRoom() = default;
    // At scene build, before the systems are initialised: shows the room's soil as saved.
    virtual void InitDig() = 0;
    // The room's digging is to run (paid for, or resumed after a restart).
    virtual void StartDig(int digPosId) = 0;
    // The room's soil is dug out; its record already says DigFinish.
    virtual void RoomDigFinish(int digFloor) = 0;
};

} // namespace Moru
