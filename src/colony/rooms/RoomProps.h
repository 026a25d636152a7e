#pragma once
#include <functional>
#include <memory>

#include <glm/vec3.hpp>

#include "colony/rooms/SundriesEntity.h"
#include "core/GameEnums.h"
#include "framework/Entity.h"
#include "framework/EntityService.h"
#include "framework/Framework.h"
#include "engine/Ref.h"
#include "shell/entities/EntityData.h"
#include "shell/entities/EntityExtension.h"

namespace Moru {

// Shows a room model and one clutter prop per place not yet open (prop i at propPos[i]);
// each goes to its callback once shown.
void ShowRoomWithProps(std::shared_ptr<EntityData> model, int propId, const glm::vec3* propPos, int props,
                       std::function<void(framework::Entity*)> onModel,
                       std::function<void(SundriesEntity*)> onProp);

// Opens a place of a room model: the child pops in from half its scale in 0.8 s, with
// the opening effect one below it and its sound there.
void PopInPlace(engine::Transform* place);
// The opening effect and its sound at a point.
void ShowOpenEffect(const glm::vec3& at);

// Shows a prop (a first room's spider web) the system's scene build waits for: its serial
// id joins the system's load table and is marked loaded once it shows. 0 without an
// entity service.
template <class TSystem> int ShowAwaitedSundries(TSystem* system, int entityId, const glm::vec3& pos) {
    auto* entities = framework::Svc<framework::EntityService>();
    if (!entities) return 0;
    const int id = EntityExtension::GenerateSerialId();
    system->m_FinishLoadAssets[id] = false;
    auto prop = std::make_shared<SundriesData>(id, entityId);
    prop->SetPosition(pos);
    engine::Ref<TSystem> self(system);
    EntityExtension::ShowSundries(
        *entities,
        [self, id](framework::Entity*) {
            if (TSystem* s = self.Get()) s->m_FinishLoadAssets[id] = true;
        },
        prop);
    if (!EntityExtension::HasPendingCallback(id)) system->m_FinishLoadAssets[id] = true;
    return id;
}

class IRoom;
class SaveRoomBaseData;

// A room's dig, through the dig system: at scene build its soil as saved, and the dig
// started (paid for, or resumed at the late start) at digPosId.
void InitRoomDig(SaveRoomBaseData* record);
void StartRoomDig(SaveRoomBaseData& record, IRoom* room, int digPosId);

} // namespace Moru
