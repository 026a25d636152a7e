/*
 * Runs a visual effect from its request: showing stores the request and restarts the clock, frame
 * updates count towards the keep time, and physics steps move the effect to its target. Every way
 * out started here goes through HideSelf, and hiding drops the request, which stops the counting
 * and following.
 */
#include "combat/effects/Effect.h"

#include "framework/EntityService.h"
#include "framework/Framework.h"
#include "shell/entities/EntityExtension.h"

namespace Moru {

void Effect::OnShow(const framework::UserData& userData) {
    EntityOther::OnShow(userData);
    if (auto data = std::dynamic_pointer_cast<EffectData>(EntityData::Of(userData))) {
        m_EffectData = data;
        m_ElapseSeconds = 0.f;
    }
    // One kept until its owner hides it (an ant's sleep effect) has nothing to count.
    SetFrameUpdates(m_EffectData && m_EffectData->KeepTime() != -1.f);
}

void Effect::OnHide(bool isShutdown, const framework::UserData& userData) {
    m_EffectData.reset();
    EntityOther::OnHide(isShutdown, userData);
}

void Effect::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    EntityOther::OnUpdate(elapseSeconds, realElapseSeconds);
    if (!m_EffectData || m_EffectData->KeepTime() == -1.f) return;
    m_ElapseSeconds += elapseSeconds;
    if (m_ElapseSeconds >= m_EffectData->KeepTime()) HideSelf();
}

void Effect::OnFixedStep() {
    if (!m_EffectData || !Available()) return;
    if (engine::Transform* target = m_EffectData->Target()) transform()->SetPosition(target->position());
}

// The elapsed time is kept: at 2 s of 3, adding 2 leaves 3 s to go, while taking 1.5 off hides it
// at the next update.
void Effect::ChangeKeepTime(float seconds) {
    if (!m_EffectData) return;
    m_EffectData->SetKeepTime(m_EffectData->KeepTime() + seconds);
    SetFrameUpdates(m_EffectData->KeepTime() != -1.f);
    if (m_EffectData->KeepTime() <= 0.f && transform()) HideSelf();
}

void Effect::HideSelf() {
    if (!Available() || !gameObject()) return;
    if (auto* entities = framework::Svc<framework::EntityService>())
        EntityExtension::HideEntity(*entities, this);
}

} // namespace Moru
