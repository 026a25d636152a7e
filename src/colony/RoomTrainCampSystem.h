#pragma once
#include <functional>

#include "save/records/SaveRoomData.h"
#include "shell/ISystem.h"

namespace Moru {

// The train camp. The colony's room issue brings its model and the strengthening; the
// line-up check is here.
class RoomTrainCampSystem : public BaseSystem<RoomTrainCampSystem, SaveRoomTrainCampData> {
public:
    void BuildScene(std::function<void(int)> callback) override;
    // Whether the line-up skill of a TrainBuff row is open: enough healthy soldiers of its
    // kind (rows above 5 are ranged) and, when the row asks, enough of them with stars.
    bool LineupUnlock(int trainBuffId) const;
};

} // namespace Moru
