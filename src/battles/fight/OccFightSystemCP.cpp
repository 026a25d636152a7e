#include "battles/fight/OccFightSystemCP.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Rng.h"
#include "engine/Scene.h"
#include "engine/Transform.h"

namespace Moru {

void OccFightSystemCP::OnStart() {
    s_Instance = this;
    pointLst.clear();
    if (engine::GameObject* p = engine::Query::FindByName("Point1")) {
        point = p;
        if (engine::Transform* centres = p->transform()->FindChild("CenterPos"))
            for (size_t i = 0; i < centres->ChildCount(); ++i) pointLst.push_back(centres->Child(i)->position());
    }
    if (pointLst.size() < 2) engine::Log::Error("OccFightSystemCP: the scene needs at least two Point1/CenterPos points");
}

void OccFightSystemCP::OnDestroyed() {
    if (s_Instance.Is(this)) s_Instance.Reset();
}

glm::vec3 OccFightSystemCP::GetCenterPos() const {
    if (fightIndex < 0 || fightIndex >= int(pointLst.size())) return transform()->position();
    glm::vec3 p = pointLst[size_t(fightIndex)];
    p.x += engine::Rng::Float(-CenterSpread, CenterSpread);
    p.z += engine::Rng::Float(-CenterSpread, CenterSpread);
    return p;
}

} // namespace Moru
