/*
 * Switches the named children of a room model on, either at once or with a growth animation.
 * Restore rebuilds the state from table rows, while Grow adds one list of names to what already
 * shows. Both cut their lists with Split and look each name up on the model; a name without a
 * child is logged and passed over.
 */
#include "colony/rooms/RoomDecorations.h"

#include <memory>

#include "combat/effects/Effect.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "framework/EntityService.h"
#include "framework/Framework.h"
#include "framework/SoundService.h"
#include "platform/TransformTweens.h"
#include "shell/entities/EntityExtension.h"
#include "shell/sound/SoundExtension.h"

namespace Moru {

void RoomDecorations::Split(const std::string& decorateName,
                            const std::function<void(const std::string&)>& each) {
    size_t start = 0;
    // For "a|" the second pass starts at 2, equal to the size, where substr is still valid and
    // gives an empty name that is dropped.
    while (start <= decorateName.size()) {
        const size_t bar = decorateName.find('|', start);
        const std::string name =
            decorateName.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
        if (!name.empty()) each(name);
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
}

void RoomDecorations::Restore(engine::Transform* model, const RowNames& rows, int lastRow, int maxRow) {
    if (!model) return;
    // Hiding first makes a repeated call give the same result; child 0 is left as it is.
    for (size_t i = 1; i < model->ChildCount(); ++i)
        model->Child(i)->gameObject()->SetActive(false);
    for (int id = 0; id <= lastRow; ++id) {
        // A negative maxRow means no cap; with maxRow 99 and lastRow 120 the loop ends after row
        // 99.
        if (maxRow >= 0 && id > maxRow) break;
        const std::string* names = rows(id);
        if (!names || names->empty()) continue;
        Split(*names, [&](const std::string& name) {
            if (engine::Transform* child = model->FindChild(name))
                child->gameObject()->SetActive(true);
            else
                engine::Log::Warn("RoomDecorations: the model " + model->gameObject()->name() +
                                  " has no child " + name);
        });
    }
}

void RoomDecorations::Grow(engine::Transform* model, const std::string& decorateName) {
    if (!model) return;
    Split(decorateName, [&](const std::string& name) {
        engine::Transform* child = model->FindChild(name);
        if (!child) {
            engine::Log::Warn("RoomDecorations: the model " + model->gameObject()->name() + " has no child " +
                              name);
            // Leaves this name alone; Split goes on with the next.
            return;
        }
        // Read before the halving below, because the tween needs the full scale as its end value.
        const glm::vec3 scale = child->localScale();
        child->gameObject()->SetActive(true);
        child->SetLocalScale(scale * 0.5f);
        platform::Tweens::Scale(child, scale, 0.8f).Ease(platform::Ease::OutBack);
        auto* entities = framework::Svc<framework::EntityService>();
        if (!entities) return;
        const glm::vec3 at = child->position() - glm::vec3(0.f, 1.f, 0.f);
        EntityExtension::ShowEffect(
            *entities,
            [at](framework::Entity* shown) {
                if (!shown) return;
                shown->transform()->SetPosition(at);
                if (auto* sound = framework::Svc<framework::SoundService>())
                    SoundExtension::PlaySound(*sound, SoundId, at);
            },
            std::make_shared<EffectData>(EntityExtension::GenerateSerialId(), EffectEntityId));
    });
}

} // namespace Moru
