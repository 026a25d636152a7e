#include "combat/SceneCreatures.h"

#include "core/Tools.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/SceneDocument.h"
#include "framework/Entity.h"
#include "shell/GameEntry.h"
#include "shell/GameMgr.h"
#include "shell/forms/UIExtension.h"
#include "shell/forms/UIFormId.h"
#include "shell/input/InputComponent.h"

namespace Moru {

bool PGYEntity::Tapped() const {
    InputComponent* input = GameEntry::Input();
    if (!input || !input->rayInput || !input->rayInput->IsMouseUp()) return false;
    GameMgr* game = GameMgr::Existing();
    if ((game && game->isFighting) || Tools::IsPointerOverGameObject()) return false;
    engine::Camera* cam = engine::Cameras::Main();
    const int layer = engine::Layers::ByName(Layer);
    if (!cam || layer < 0) return false;
    engine::RayHit hit;
    const glm::vec3 pointer = input->rayInput->GetMousePos();
    if (!engine::Physics::RayCast(cam->ScreenRay(glm::vec2(pointer)), engine::Physics::kUnlimited, 1u << layer, hit))
        return false;
    return hit.transform && hit.transform->gameObject()->layer() == layer;
}

void PGYEntity::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    EntityOther::OnUpdate(elapseSeconds, realElapseSeconds);
    if (!Tapped()) return;
    if (framework::UIService* ui = GameEntry::UI()) UIExtension::OpenUIForm(*ui, UIFormId::UIPGYAward);
}

void CommonEntity::OnShow(const framework::UserData& userData) {
    // The base keeps the data and puts the object at its local pose.
    EntityOther::OnShow(userData);
    m_UserData = std::dynamic_pointer_cast<CommonData>(EntityData::Of(userData));
}

int CommonEntity::Id() const {
    const framework::Entity* entity = Owner();
    return entity ? entity->Id() : 0;
}

} // namespace Moru
