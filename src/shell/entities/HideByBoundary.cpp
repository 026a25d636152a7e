/*
 * Sorts what leaves the trigger by whether the collider's own object carries an EntityMoru.
 */
#include "shell/entities/HideByBoundary.h"

#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "framework/EntityService.h"
#include "framework/Framework.h"
#include "shell/entities/EntityExtension.h"
#include "shell/entities/EntityMoru.h"

namespace Moru {

void HideByBoundary::OnVolumeExit(engine::Collider& other) {
    engine::GameObject* object = other.gameObject();
    if (!object) return;
    if (auto* entity = object->Get<EntityMoru>()) {
        if (auto* entities = framework::Svc<framework::EntityService>())
            EntityExtension::HideEntity(*entities, entity);
        // Returns even when the service is missing, so an EntityMoru object is not destroyed here.
        return;
    }
    engine::Destroy(object);
}

} // namespace Moru
