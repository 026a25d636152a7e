/*
 * Requests room models, clutter props and opening effects from the entity service, and passes room
 * digs to the dig system. Shown entities arrive through callbacks, so work on a model or prop
 * belongs in its callback, not after the call. PopInPlace finishes in ShowOpenEffect, which places
 * the effect and plays its sound. If the service or system a step needs is absent, that step is
 * skipped.
 */
#include "colony/rooms/RoomProps.h"

#include "colony/dig/DigSystem.h"
#include "combat/effects/Effect.h"
#include "engine/GameObject.h"
#include "framework/EntityService.h"
#include "framework/Framework.h"
#include "framework/SoundService.h"
#include "platform/Ease.h"
#include "platform/TransformTweens.h"
#include "save/records/SaveRoomData.h"
#include "shell/entities/EntityExtension.h"
#include "shell/sound/SoundExtension.h"

namespace Moru {

namespace {
constexpr int OpenEffectId = 45019;
constexpr int OpenSoundId = 10009;
} // namespace

// propPos must hold at least props points; with props at 0 only the model is requested and propPos
// is not read.
void ShowRoomWithProps(std::shared_ptr<EntityData> model, int propId, const glm::vec3* propPos, int props,
                       std::function<void(framework::Entity*)> onModel,
                       std::function<void(SundriesEntity*)> onProp) {
    auto* entities = framework::Svc<framework::EntityService>();
    if (!entities) return;
    EntityExtension::ShowEntityCallBack(*entities, std::move(onModel), std::move(model));
    for (int i = 0; i < props; ++i) {
        auto prop = std::make_shared<SundriesData>(EntityExtension::GenerateSerialId(), propId);
        prop->SetPosition(propPos[i]);
        EntityExtension::ShowSundries(
            *entities,
            [onProp](framework::Entity* shown) {
                if (auto* s = shown ? dynamic_cast<SundriesEntity*>(shown->Logic()) : nullptr; s && onProp)
                    onProp(s);
            },
            prop);
    }
}

void InitRoomDig(SaveRoomBaseData* record) {
    if (!record) return;
    if (DigSystem* dig = DigSystem::Existing()) dig->InitDigRoom(record->saveRoomDigInfo, record->roomState);
}

void StartRoomDig(SaveRoomBaseData& record, IRoom* room, int digPosId) {
    // Written before the dig system is looked up, so the record names the position in either case;
    // a store's RestoreAtStart passes it back in here.
    record.diggingPos = digPosId;
    if (DigSystem* dig = DigSystem::Existing()) dig->DigRoom(record, room);
}

void PopInPlace(engine::Transform* place) {
    if (!place) return;
    place->gameObject()->SetActive(true);
    // The current scale is the tween's target, so it is read before the shrink: a place at scale
    // 1.2 starts at 0.6 and grows back to 1.2, briefly passing it because of OutBack.
    const glm::vec3 full = place->localScale();
    place->SetLocalScale(full * 0.5f);
    platform::Tweens::Scale(place, full, 0.8f).Ease(platform::Ease::OutBack);
    ShowOpenEffect(place->position() - glm::vec3(0.f, 1.f, 0.f));
}

void ShowOpenEffect(const glm::vec3& at) {
    auto* entities = framework::Svc<framework::EntityService>();
    if (!entities) return;
    EntityExtension::ShowEffect(
        *entities,
        [at](framework::Entity* shown) {
            if (!shown) return;
            shown->transform()->SetPosition(at);
            if (auto* sound = framework::Svc<framework::SoundService>())
                SoundExtension::PlaySound(*sound, OpenSoundId, at);
        },
        std::make_shared<EffectData>(EntityExtension::GenerateSerialId(), OpenEffectId));
}

} // namespace Moru
