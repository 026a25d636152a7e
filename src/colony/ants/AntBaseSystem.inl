// The template parts of AntBaseSystem.h that need the entity helpers.
#include "framework/EntityService.h"
#include "framework/Framework.h"
#include "save/archive/SavePlayerMgr.h"
#include "shell/entities/EntityExtension.h"

namespace Moru {

template <class TSystem, class TSave>
void StandardAntSystem<TSystem, TSave>::ShowJobAnt(int serialId, const glm::vec3& pos, WorkAntType type,
                                                   int birthNode, std::function<void(AntWorkEntity*)> then,
                                                   bool trackLoad) {
    if (trackLoad) this->m_FinishLoadAssets[serialId] = false;
    auto* entities = framework::Svc<framework::EntityService>();
    if (!entities) {
        if (trackLoad) this->m_FinishLoadAssets[serialId] = true;
        return;
    }
    auto data = std::make_shared<AntWorkData>(serialId, SavePlayerMgr::Instance().GetWorkAntModelId());
    data->SetPosition(pos);
    engine::Ref<TSystem> self(static_cast<TSystem*>(this));
    EntityExtension::ShowAntWork(
        *entities,
        [self, serialId, type, birthNode, then, trackLoad](framework::Entity* shown) {
            TSystem* system = self.Get();
            if (!system) return;
            auto* ant = shown ? dynamic_cast<AntWorkEntity*>(shown->Logic()) : nullptr;
            if (ant) {
                system->m_AntLst.push_back(ant);
                ant->SetIControl(system);
                ant->m_WorkAntType = type;
                PathInfo birth;
                birth.nodeID = birthNode;
                birth.pathType = PathType::AI;
                birth.targetPos = ant->transform()->position();
                ant->SetPathInfo(birth);
                if (then) then(ant);
            }
            if (trackLoad) system->m_FinishLoadAssets[serialId] = true;
        },
        data);
    if (trackLoad && !EntityExtension::HasPendingCallback(serialId))
        this->m_FinishLoadAssets[serialId] = true;
}

} // namespace Moru
