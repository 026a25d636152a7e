/*
 * Moves two battle cameras, each of which eases towards a point derived from the living units plus
 * a fixed offset. CameraLevel02 starts itself: its update waits until the game manager reports a
 * fight, sets up once and then follows. CameraLevel04 holds its born position until EnterFight is
 * called, then follows from the late update. Both take their unit lists from OwnerCtr when the
 * fight is entered, so the owner has to be set before that. The helpers at the top choose the
 * camera, tween its field of view and walk the living units.
 */
#include "battles/fight/BattleCameras.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "combat/IFight.h"
#include "battles/fight/FightBaseSystem.h"
#include "combat/fighters/InsectBaseEntity.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Navigation.h"
#include "engine/Scene.h"
#include "engine/SceneDocument.h"
#include "engine/Time.h"
#include "platform/Tween.h"
#include "shell/GameMgr.h"
#include "shell/camera/FormCameraStack.h"

namespace Moru {

CameraLevel02* CameraLevel02::OfMain() {
    engine::Camera* main = engine::Cameras::Main();
    return main ? main->gameObject()->Get<CameraLevel02>() : nullptr;
}

namespace {

// Prefers the camera on the same object and falls back to the main one, so the result is null only
// when both are missing.
engine::Camera* OwnCamera(engine::Component* c) {
    engine::Camera* cam = c->gameObject()->Get<engine::Camera>();
    return cam ? cam : engine::Cameras::Main();
}

// Without a camera the callback runs at once, so whatever the caller hung on the end of the tween
// still happens. An empty callback is allowed.
void TweenFov(engine::Camera* camera, float end, float duration, std::function<void()> done) {
    if (!camera) {
        if (done) done();
        return;
    }
    auto tween = platform::Tweens::To(
        camera, [](engine::Camera& c) { return c.fov; }, [](engine::Camera& c, float v) { c.fov = v; }, end,
        duration);
    if (done) tween.OnComplete(std::move(done));
}

// A null list counts as empty, and entries for which LiveUnit gives null are passed over.
template <class F> void EachLive(const platform::TransformListPtr& list, F&& fn) {
    if (!list) return;
    for (const auto& entry : *list)
        if (engine::Transform* t = FightBaseCore::LiveUnit(entry)) fn(t);
}

bool BattleRuns() {
    GameMgr* mgr = GameMgr::Existing();
    return mgr && mgr->isFighting;
}

} // namespace

// ---------------------------------------------------------------- CameraLevel02

void CameraLevel02::ReadFields(const engine::FieldReader& f) {
    positionOffset = f.Vec3("positionOffset", positionOffset);
    angleOffset = f.Vec3("angleOffset", angleOffset);
    changeFollowTargetDuration = f.Float("changeFollowTargetDuration", changeFollowTargetDuration);
    preDistance = f.Float("preDistance", preDistance);
}

// This pose is the one ResetCamera returns to.
void CameraLevel02::OnCreate() {
    StackFormCamera(OwnCamera(this));
    oriPos = transform()->position();
    oriRotation = transform()->rotation();
}

void CameraLevel02::ResetCamera() {
    transform()->SetPosition(oriPos);
    transform()->SetRotation(oriRotation);
    changeFollowTargetDuration = 0.1f;
}

void CameraLevel02::OnUpdate() {
    if (!BattleRuns()) return;
    if (!isEnterFight) {
        isFightFinish = false;
        if (OwnerCtr) {
            antLst = OwnerCtr->GetAnts();
            enemyLst = OwnerCtr->GetEnemys();
        }
        const int enemies = enemyLst ? int(enemyLst->size()) : 0;
        // One enemy gives 40, raised to 45; three give 50; four or more stay at 55.
        preDistance = std::clamp(5.f * float(enemies) + 35.f, 45.f, 55.f);
        followSpeed = 0.1f;
        // The tween can outlast this component, so the callback holds a Ref and checks it instead
        // of capturing this. The camera closes in fast, at 0.1, during the 2 seconds of the tween
        // and then slows to 0.02.
        engine::Ref<CameraLevel02> self(this);
        TweenFov(OwnCamera(this), preDistance, 2.f, [self] {
            if (CameraLevel02* c = self.Get()) c->followSpeed = 0.02f;
        });
        isEnterFight = true;
    }
    Follow(engine::Time::dt);
}

// Has two phases, split by the countdown: first the player unit of the closest pair, searched anew
// on each call, then the mean position of all living units on both sides. When no unit is found,
// the previous targetPos stays in use.
void CameraLevel02::Follow(float dt) {
    if (isFightFinish) return;
    changeFollowTargetDuration -= dt;
    min_distance = 1000.f;
    if (changeFollowTargetDuration > 0.f) {
        EachLive(antLst, [&](engine::Transform* ant) {
            EachLive(enemyLst, [&](engine::Transform* enemy) {
                const float d = glm::distance(ant->position(), enemy->position());
                if (d < min_distance) {
                    target = ant;
                    targetPos = ant->position();
                    min_distance = d;
                }
            });
        });
    } else {
        glm::vec3 sum(0.f);
        int n = 0;
        auto add = [&](engine::Transform* t) {
            sum += t->position();
            ++n;
        };
        EachLive(antLst, add);
        EachLive(enemyLst, add);
        if (n > 0) targetPos = sum / float(n);
    }
    // Nothing has been found yet, so the camera stays put instead of gliding to the offset from
    // the world's origin.
    if (!target && targetPos == glm::vec3(0.f)) return;
    fightTargetPos = targetPos + positionOffset;
    // The speed is the share of the remaining gap covered per call and isn't scaled by dt: at 0.1,
    // a gap of 10 shrinks to 9.
    const float k = std::clamp(followSpeed, 0.f, 1.f);
    const glm::vec3 p = transform()->position();
    transform()->SetPosition(p + (fightTargetPos - p) * k);
    // The angles are in degrees and the quaternion constructor takes radians.
    const glm::quat aim(glm::radians(angleOffset));
    transform()->SetRotation(glm::slerp(transform()->rotation(), aim, followSpeed));
}

// ---------------------------------------------------------------- CameraLevel04

void CameraLevel04::ReadFields(const engine::FieldReader& f) {
    m_PlayerOriginName = f.String("playerOrigin", m_PlayerOriginName);
    BornPos = f.Vec3("BornPos", BornPos);
    fightOffset = f.Vec3("fightOffset", fightOffset);
    eulerAngles = f.Vec3("eulerAngles", eulerAngles);
    fightFollowSpeed = f.Float("fightFollowSpeed", fightFollowSpeed);
}

// The pause set here is lifted again by InitBornPos; it is initBorn that keeps the camera at
// BornPos until EnterFight.
void CameraLevel04::OnCreate() {
    if (!playerOrigin && !m_PlayerOriginName.empty())
        if (engine::GameObject* o = engine::Query::FindByName(m_PlayerOriginName))
            playerOrigin = o->transform();
    isPause = true;
    transform()->SetEuler(eulerAngles);
    StackFormCamera(OwnCamera(this));
    initBorn = true;
    InitBornPos();
}

void CameraLevel04::InitBornPos() {
    isPause = false;
    transform()->SetPosition(BornPos);
}

void CameraLevel04::EnterFight() {
    isPause = false;
    initBorn = false;
    if (OwnerCtr) {
        antLst = OwnerCtr->GetAnts();
        enemyLst = OwnerCtr->GetEnemys();
    }
    int ants = 0;
    glm::vec3 sum(0.f);
    EachLive(antLst, [&](engine::Transform* t) {
        sum += t->position();
        ++ants;
    });
    // Only the first fight jumps to the heroes. Later ones glide on from where the camera already
    // is.
    if (enterFightCount == 0) {
        targetPos = (ants > 0 ? sum / float(ants) : glm::vec3(0.f)) + fightOffset;
        transform()->SetPosition(targetPos);
    }
    ++enterFightCount;
    // Three heroes give 42, five or more stay at 50, and none gives 30.
    preDistance = std::clamp(4.f * float(ants) + 30.f, 30.f, 50.f);
    TweenFov(OwnCamera(this), preDistance, 1.f, nullptr);
}

void CameraLevel04::OnLateUpdate() {
    if (isPause) return;
    if (initBorn) {
        transform()->SetPosition(BornPos);
        return;
    }
    Follow(engine::Time::dt);
}

void CameraLevel04::Follow(float dt) {
    if (!antLst || antLst->empty() || !enemyLst || enemyLst->empty()) return;
    // The state check applies only to owners that are a FightBaseCore; with another owner, or
    // none, the cast gives null and the camera follows regardless.
    if (auto* mode = dynamic_cast<FightBaseCore*>(OwnerCtr)) {
        const FightState s = mode->fightState();
        if (s != FightState::gotoFight && s != FightState::fighting) return;
    }
    preTargetPos = targetPos;
    glm::vec3 sum(0.f);
    int n = 0;
    EachLive(antLst, [&](engine::Transform* t) {
        InsectBaseEntity* unit = InsectBaseEntity::Of(t);
        // Units without an active agent don't pull on the average, so the camera keeps to those
        // that can still walk.
        engine::NavAgent* agent = unit ? unit->m_Agent.Get() : nullptr;
        if (!agent || !agent->IsActiveAndEnabled()) return;
        sum += t->position();
        ++n;
    });
    // A zero sum stands for no walking unit. The last target is kept, which also avoids dividing
    // by n = 0.
    if (sum == glm::vec3(0.f)) {
        targetPos = preTargetPos;
    } else {
        const glm::vec3 avg = sum / float(n);
        // The height comes from the player's origin, not from the units, so the camera doesn't bob
        // with them.
        const float y = playerOrigin ? playerOrigin->position().y : 0.f;
        targetPos = {avg.x + fightOffset.x, y + fightOffset.y, avg.z + fightOffset.z};
    }
    const glm::vec3 p = transform()->position();
    // At speed 3 a frame of 0.02 s covers 6% of the gap. The clamp stops a long frame from
    // overshooting: 0.5 s would give 1.5 and is cut to 1.
    transform()->SetPosition(p + (targetPos - p) * std::clamp(dt * fightFollowSpeed, 0.f, 1.f));
}

} // namespace Moru
