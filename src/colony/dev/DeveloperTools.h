#pragma once
// Scene components for developers: the game's scenes need not contain them, and only
// developer builds have them.
#if ANT_DEVELOPER_TOOLS
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "framework/AssetEvents.h"
#include "framework/EventPool.h"
#include "platform/Task.h"

namespace engine {
class GameObject;
}

namespace Moru {

// Four overlay buttons for trying the path network and entity shows by hand.
class SearchPathTest : public engine::ComponentT<SearchPathTest> {
public:
    static constexpr int WorkAntEntityId = 10001;

    void OnStart() override;
    void OnDestroyed() override;
    void OnDebugOverlay() override;
    // Shows the work ant through the awaitable show, when its entity row exists.
    platform::Task<void> LoadEnt();

private:
    void OnShowSuccess(const void*, framework::ShowEntitySuccessEventArgs&) {}
    void OnShowFailure(const void*, framework::ShowEntityFailureEventArgs&) {}
    void ShowWorkAnt(const glm::vec3& position);
    bool m_Subscribed = false;
};

// On each release of the primary pointer, places a copy of ObjCreate at the world point
// under it (at the depth of minus the camera's z) below this object, wandering within
// DistanceArea.
class HitToCreate : public engine::ComponentT<HitToCreate> {
public:
    engine::Ref<engine::GameObject> ObjCreate;
    float DistanceArea = 0.f;
    glm::vec2 m_vecInit{0.f};

    void OnUpdate() override;
    void ReadFields(const engine::FieldReader& f) override;

private:
    std::string m_ObjCreatePath; // below this object, from a scene document
};

} // namespace Moru
#endif
