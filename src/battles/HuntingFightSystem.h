#pragma once
#include "core/Singleton.h"
#include "platform/TreeValues.h"

namespace Moru {

// The automatic soldier hunt, a system of the colony scene. Its fight comes with the
// home-map fights; what the soldier system reads of it is here: whether a hunt is running
// and its team.
class HuntingFightSystem : public SingletonOfMono<HuntingFightSystem, SceneInstance::PlacedOnly> {
public:
    bool isHunting = false;
    platform::TransformListPtr AntLst = std::make_shared<platform::TransformList>();

    void OnCreate() override { ClaimInstance(); }
    void OnDestroyed() override { ReleaseInstance(); }
};

} // namespace Moru
