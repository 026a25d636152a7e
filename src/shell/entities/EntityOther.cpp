/*
 * Gives entities without a route their pose and data record for the time they are shown. OnInit
 * looks up the animation, OnShow takes the record from the user data and applies its local
 * position, rotation and scale, and OnHide lets the record go again. The remaining events pass
 * straight to the base logic, leaving derived classes a common place to override.
 */
#include "shell/entities/EntityOther.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace Moru {

void EntityOther::OnInit(const framework::UserData& userData) {
    framework::EntityLogic::OnInit(userData);
    // Looked up on the entity's own object, not on a model child as EntityMoru does.
    CachedAnimation = gameObject()->Get<engine::Animation>();
}

void EntityOther::OnRecycle() {
    framework::EntityLogic::OnRecycle();
}

void EntityOther::OnShow(const framework::UserData& userData) {
    framework::EntityLogic::OnShow(userData);
    auto data = EntityData::Of(userData);
    // Without a record the object keeps the pose it already has.
    if (!data) return;
    m_EntityData = data;
    transform()->SetLocalPosition(data->Position());
    transform()->SetLocalRotation(data->Rotation());
    transform()->SetLocalScale(data->Scale());
}

// The record is dropped before the object check, so it is released even when the base hide is
// skipped.
void EntityOther::OnHide(bool isShutdown, const framework::UserData& userData) {
    // A hidden instance keeps no record: a burst leaves hundreds hidden in the pool, and
    // the next burst's records then take the memory these let go.
    m_EntityData.reset();
    // At shutdown the object may already be on its way out.
    if (gameObject() && transform()) framework::EntityLogic::OnHide(isShutdown, userData);
}

void EntityOther::OnAttached(framework::EntityLogic* childEntity, engine::Transform* parentTransform,
                             const framework::UserData& userData) {
    framework::EntityLogic::OnAttached(childEntity, parentTransform, userData);
}

void EntityOther::OnDetached(framework::EntityLogic* childEntity, const framework::UserData& userData) {
    framework::EntityLogic::OnDetached(childEntity, userData);
}

void EntityOther::OnAttachTo(framework::EntityLogic* parentEntity, engine::Transform* parentTransform,
                             const framework::UserData& userData) {
    framework::EntityLogic::OnAttachTo(parentEntity, parentTransform, userData);
}

void EntityOther::OnDetachFrom(framework::EntityLogic* parentEntity, const framework::UserData& userData) {
    framework::EntityLogic::OnDetachFrom(parentEntity, userData);
}

void EntityOther::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    framework::EntityLogic::OnUpdate(elapseSeconds, realElapseSeconds);
}

void EntityOther::RemapReferences(const engine::CloneMap& map) {
    framework::EntityLogic::RemapReferences(map);
    // A copy must play its own animation, so a set ref moves to its counterpart in the clone map.
    if (auto* a = CachedAnimation.Get()) CachedAnimation = map.Find(a);
}

} // namespace Moru
