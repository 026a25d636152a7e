/*
 * Starts the endless wobble of a badge.
 */
#include "meta/RedPointHelper.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "platform/TransformTweens.h"
#include "platform/Tween.h"

namespace Moru {

void RedPointHelper::PlayRedAni(engine::GameObject* badge, float duration, int vibrato, float elasticity) {
    if (!badge) return;
    engine::Transform* t = badge->transform();
    // The old tween is killed and the rotation zeroed first; otherwise a restart in mid-swing
    // would punch around a tilted pose.
    platform::Tweens::KillTarget(t);
    t->SetLocalEuler(glm::vec3(0.f));
    platform::Tweens::PunchRotation(t, glm::vec3(0.f, 0.f, 20.f), duration, vibrato, elasticity).Loops(-1);
}

} // namespace Moru
