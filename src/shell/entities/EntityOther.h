#pragma once
#include <memory>

#include "engine/Animation.h"
#include "engine/Ref.h"
#include "framework/Entity.h"
#include "shell/entities/EntityData.h"

namespace Moru {

// Base of the entities that stay where they are shown or only animate (rooms, effects,
// eggs, projectiles, floating numbers). Derived logics derive from
// engine::ComponentT<Derived, EntityOther>.
class EntityOther : public framework::EntityLogic {
public:
    using framework::EntityLogic::OnUpdate;

    void OnInit(const framework::UserData& userData) override;
    void OnRecycle() override;
    // Keeps the data (until the hide) and applies its local pose; the object keeps its name.
    void OnShow(const framework::UserData& userData) override;
    void OnHide(bool isShutdown, const framework::UserData& userData) override;
    void OnAttached(framework::EntityLogic* childEntity, engine::Transform* parentTransform,
                    const framework::UserData& userData) override;
    void OnDetached(framework::EntityLogic* childEntity, const framework::UserData& userData) override;
    void OnAttachTo(framework::EntityLogic* parentEntity, engine::Transform* parentTransform,
                    const framework::UserData& userData) override;
    void OnDetachFrom(framework::EntityLogic* parentEntity, const framework::UserData& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

    void RemapReferences(const engine::CloneMap& map) override;

    std::shared_ptr<EntityData> m_EntityData;
    engine::Ref<engine::Animation> CachedAnimation;
};

} // namespace Moru
