/*
 * Shows debris at the level its DebrisData asks for. OnInit records the scales of the level
 * children, OnShow places the model and picks one child, and OnHide uses the data kept by OnShow
 * to shift the model.
 */
#include "colony/meat/DebrisEntity.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace Moru {

namespace {
engine::Transform* LevelChild(engine::Transform* root, int n) {
    return root->FindChild("LV" + std::to_string(n));
}
} // namespace

void DebrisEntity::OnInit(const framework::UserData& userData) {
    framework::EntityLogic::OnInit(userData);
    // Read here because OnShow overwrites the scale for a boss; the stored value lets a later
    // normal showing undo that.
    for (int n = 1; n <= 3; ++n)
        if (engine::Transform* child = LevelChild(transform(), n))
            m_OriScaleArr[size_t(n - 1)] = child->localScale();
}

void DebrisEntity::OnShow(const framework::UserData& userData) {
    framework::EntityLogic::OnShow(userData);
    auto data = std::dynamic_pointer_cast<DebrisData>(Moru::EntityData::Of(userData));
    if (!data) return;
    m_EntityData = data;
    transform()->SetLocalPosition(data->Position());
    transform()->SetLocalRotation(data->Rotation());
    m_ElapseSeconds = 0.f;
    for (int n = 1; n <= 3; ++n) {
        engine::Transform* child = LevelChild(transform(), n);
        if (!child) continue;
        child->gameObject()->SetActive(n == data->lv);
        child->SetLocalScale(data->isBoss ? glm::vec3(1.f) : m_OriScaleArr[size_t(n - 1)]);
    }
}

void DebrisEntity::OnHide(bool isShutdown, const framework::UserData& userData) {
    // A zero preFightPos means no shift. With deathPos x = 5 and preFightPos x = 2, the model
    // moves by -3 in x.
    if (m_EntityData && m_EntityData->preFightPos != glm::vec3(0.f))
        transform()->SetPosition(transform()->position() -
                                 (m_EntityData->deathPos - m_EntityData->preFightPos));
    framework::EntityLogic::OnHide(isShutdown, userData);
}

} // namespace Moru
