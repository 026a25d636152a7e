/*
 * Walks an ant to its end point and then lets it rest with a sleep effect that comes and goes. The
 * move state watches the distance and changes to the idle state on arrival. The idle state
 * requests its effect from the entity service, receives it later in a callback and keeps it hidden
 * between rests until OnDestroy gives it up. entityId ties a request to its callback, so a late
 * result with another id is ignored.
 */
#include "colony/ants/AntWorkStates.h"

#include <memory>

#include "colony/ants/AntWorkEntity.h"
#include "combat/effects/Effect.h"
#include "engine/GameObject.h"
#include "engine/Rng.h"
#include "framework/EntityService.h"
#include "framework/Framework.h"
#include "shell/entities/EntityExtension.h"

namespace Moru {

// ---- walking ----

void AntWorkMoveState::OnEnter(framework::StateMachine<AntWorkEntity>& fsm) {
    AntWorkEntity* ant = fsm.Owner();
    // The walk itself is started by whoever changed to this state.
    ant->StopMove(false);
    ant->PlayAnimationBool("IsWalk", true);
}

void AntWorkMoveState::OnUpdate(framework::StateMachine<AntWorkEntity>& fsm, float, float) {
    AntWorkEntity* ant = fsm.Owner();
    if (engine::Vec::Distance(ant->transform()->position(), ant->endPoint) <= m_StopDistance)
        ChangeState<AntWorkIdleState>(fsm);
}

void AntWorkMoveState::OnLeave(framework::StateMachine<AntWorkEntity>& fsm, bool) {
    fsm.Owner()->PlayAnimationBool("IsWalk", false);
}

// ---- resting ----

glm::vec3 AntWorkIdleState::SleepPoint(const engine::Transform& ant) {
    // Half a unit ahead and half a unit up in the ant's own axes, so the point follows its heading
    // and tilt.
    return ant.position() + 0.5f * ant.forward() + 0.5f * ant.up();
}

void AntWorkIdleState::OnEnter(framework::StateMachine<AntWorkEntity>& fsm) {
    AntWorkEntity* ant = fsm.Owner();
    // playTime is not reset here. On the first rest its initial 3 s run before these 10 s, so the
    // effect shows about 13 s after it has loaded.
    sleepTime = 10.f;
    if (Effect* sleep = effect.Get(); sleep && sleep->Available()) {
        // The effect of the last rest, moved here and hidden until its time comes.
        sleep->transform()->SetLocalPosition(SleepPoint(*ant->transform()));
        sleep->gameObject()->SetActive(false);
        m_SleepShown = false;
    } else if (auto* entities = framework::Svc<framework::EntityService>();
               entities && !(entityId != 0 && entities->IsLoading(entityId))) {
        // Reached when no request is still loading, so an ant that leaves and rests again
        // meanwhile does not ask for a second effect.
        effect.Reset();
        m_SleepShown = false;
        entityId = EntityExtension::GenerateSerialId();
        auto data = std::make_shared<EffectData>(entityId, SleepEffectId, -1.f);
        data->SetPosition(SleepPoint(*ant->transform()));
        data->SetScale(glm::vec3(0.5f));
        // The callback keeps its own copy of the id, as the field may have changed by the time the
        // effect arrives.
        const int id = entityId;
        engine::Ref<AntWorkEntity> owner(ant);
        EntityExtension::ShowEffect(
            *entities,
            [this, owner, id](framework::Entity* shown) {
                // A state given back to the pool, or that gave the effect up since, does
                // not take it.
                if (!shown || !owner || id != entityId) return;
                effect = dynamic_cast<Effect*>(shown->Logic());
                shown->gameObject()->SetActive(false);
            },
            data);
    }
    ant->StopMove(true);
    ant->PlayAnimationBool("IsIdle", true);
}

void AntWorkIdleState::OnUpdate(framework::StateMachine<AntWorkEntity>& fsm, float elapseSeconds, float) {
    AntWorkEntity* ant = fsm.Owner();
    Effect* sleep = effect.Get();
    if (ant->IsNoSleepEffect() || !sleep) return;
    if (playTime > 0.f) {
        playTime -= elapseSeconds;
        return;
    }
    sleepTime -= elapseSeconds;
    // Only a shown effect is hidden: hundreds of ants rest at once, and touching each
    // one's effect every frame costs more than the countdown.
    if (m_SleepShown) {
        sleep->gameObject()->SetActive(false);
        m_SleepShown = false;
    }
    if (sleepTime <= 0.f) {
        // Drawn now but counted down after playTime: a 9 means 3 s shown, then 9 s hidden.
        sleepTime = float(engine::Rng::Int(9, 13));
        sleep->gameObject()->SetActive(true);
        m_SleepShown = true;
        playTime = 3.f;
    }
}

void AntWorkIdleState::OnLeave(framework::StateMachine<AntWorkEntity>& fsm, bool) {
    fsm.Owner()->PlayAnimationBool("IsIdle", false);
    if (Effect* sleep = effect.Get()) sleep->gameObject()->SetActive(false);
    m_SleepShown = false;
}

void AntWorkIdleState::OnDestroy(framework::StateMachine<AntWorkEntity>&) {
    // A request still loading is cancelled as well, or its effect could appear after the ant is
    // gone.
    if (auto* entities = framework::Svc<framework::EntityService>(); entities && entityId != 0)
        if (entities->HasEntity(entityId) || entities->IsLoading(entityId)) entities->HideEntity(entityId);
    effect.Reset();
    // With the id at 0 a late callback fails its comparison, and the next rest may request a new
    // effect.
    entityId = 0;
}

} // namespace Moru
