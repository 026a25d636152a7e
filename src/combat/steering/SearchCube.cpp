/*
 * Latches isSearch when an ant's collider enters; nothing here clears it again.
 */
#include "combat/steering/SearchCube.h"

#include "engine/GameObject.h"

namespace Moru {

void SearchCube::OnVolumeEnter(engine::Collider& other) {
    if (other.gameObject() && other.gameObject()->layer() == kAntLayer) isSearch = true;
}

} // namespace Moru
