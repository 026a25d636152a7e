/*
 * Drives a hero's display model, with its level and star label, and the showcase camera that looks
 * at such models. The model has two states: SetInfo turns on the label, the navigation agent and
 * the behaviour tree, while ShowModle turns them off for a bare figure. OnInit finds the label's
 * parts first, and later calls skip whatever is missing. The camera eases towards the point given
 * to SetTarget until a one-finger drag takes over, and two fingers change its field of view.
 */
#include "heroes/lineup/SpecialAntHighEntity.h"

#include <algorithm>
#include <cmath>

#include "core/Format.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Navigation.h"
#include "engine/Rng.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "save/records/SaveSpecialAntData.h"
#include "shell/camera/FormCameraStack.h"
#include "tables/managers/HeroTableMgrs.h"

namespace Moru {

// ---- display model ----

void SpecialAntHighEntity::OnInit(const framework::UserData& userData) {
    EntityMoru::OnInit(userData);
    if (engine::GameObject* ui = gameObject()->FindChild("UI")) {
        uiTF = ui->transform();
        if (engine::GameObject* star = ui->FindChild("Star")) starTF = star->transform();
        if (engine::GameObject* text = ui->FindChild("LvTxt")) lvTxt = text->Get<engine::WorldText>();
    }
    m_behavior = gameObject()->Get<platform::BehaviorTree>();
}

void SpecialAntHighEntity::SetEntityTransform() {
    // The animated part is the first animator below the model.
    std::vector<engine::GameObject*> open{gameObject()};
    // Walks breadth-first by appending children to the list being read, so an animator nearer the
    // root wins over a deeper one. The loop uses an index because push_back may move the storage.
    // The root's own animator is skipped.
    for (size_t i = 0; i < open.size(); ++i) {
        engine::GameObject* o = open[i];
        if (o != gameObject())
            if (auto* anim = o->Get<engine::Animator>()) {
                m_EntityAnimTr = o->transform();
                m_Anim = anim;
                return;
            }
        for (size_t c = 0; c < o->transform()->ChildCount(); ++c)
            open.push_back(o->transform()->Child(c)->gameObject());
    }
}

void SpecialAntHighEntity::OnShow(const framework::UserData& userData) {
    EntityMoru::OnShow(userData);
    // Showing starts with agent and label off, so SetInfo has to come after this or its work is
    // undone.
    AgentOn(false);
    if (uiTF) uiTF->gameObject()->SetActive(false);
}

void SpecialAntHighEntity::AgentOn(bool on) {
    if (engine::NavAgent* agent = m_Agent.Get()) agent->SetEnabled(on);
}

void SpecialAntHighEntity::FaceCamera() {
    engine::Camera* cam = engine::Cameras::Main();
    // Copies the camera's rotation instead of aiming at it, which keeps the label parallel to the
    // screen.
    if (uiTF && cam) uiTF->SetRotation(cam->transform()->rotation());
}

void SpecialAntHighEntity::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    EntityMoru::OnUpdate(elapseSeconds, realElapseSeconds);
    if (isShowUI) FaceCamera();
}

void SpecialAntHighEntity::SetInfo(const SaveSpecialAntInfo& info) {
    isShowUI = true;
    id = info.Id;
    lv = info.lv;
    if (lvTxt) lvTxt->text = Format("Lv{0}", lv);
    SetStarNum(info.starNum);
    if (uiTF) uiTF->gameObject()->SetActive(true);
    const glm::vec3 euler = transform()->localEuler();
    // The random turn is added to the present yaw, so repeated calls add up.
    transform()->SetLocalEuler({euler.x, euler.y + float(engine::Rng::Int(-90, 90)), euler.z});
    AgentOn(true);
    if (m_behavior) {
        m_behavior->SetEnabled(true);
        // A tree that is already running is left alone, so new info doesn't restart its behaviour.
        if (!m_behavior->IsRunning()) m_behavior->Start();
    }
    // The turn above also turned the label; facing the camera now avoids showing it askew until
    // the next update.
    FaceCamera();
}

void SpecialAntHighEntity::ShowModle(int heroId) {
    id = heroId;
    isShowUI = false;
    AgentOn(false);
    if (uiTF) uiTF->gameObject()->SetActive(false);
    if (m_behavior) {
        m_behavior->Stop();
        m_behavior->SetEnabled(false);
    }
}

// Finds the hero from the entity id; the first matching row wins. Without a match the id is 0 and
// the model is still shown bare.
void SpecialAntHighEntity::PrepareUIModel(int entityId) {
    int heroId = 0;
    for (const auto* row : DTSpecialAntMgr::Instance().GetAllData())
        if (row->HighEntityId() == entityId) {
            heroId = row->Id();
            break;
        }
    ShowModle(heroId);
}

// Places star j of k shown ones 0.7 apart and centred on 0, alternating left and right. For k = 3
// the x values are 0, 0.7, -0.7; for k = 4 they are -0.35, 0.35, -1.05, 1.05.
float SpecialAntHighEntity::StarX(int j, int k) {
    const float sign = (j + 1) % 2 == 0 ? 1.f : -1.f; // (-1)^(j+1)
    if (k % 2 == 1) return 0.7f * sign * float((j + 1) / 2);
    return 0.7f * sign * (float((j + 2) / 2) - 0.5f);
}

void SpecialAntHighEntity::SetStarNum(int s) {
    if (!starTF) return;
    for (size_t i = 0; i < starTF->ChildCount(); ++i)
        starTF->Child(i)->gameObject()->SetActive(false);
    // Five star levels share a row: 5 gives tier 0 with five stars, 7 gives tier 1 with two. Zero
    // divides to tier 0 as well, but then no star in it is shown.
    const int tier = (s - 1) / 5;
    if (tier < 0 || size_t(tier) >= starTF->ChildCount()) return;
    engine::Transform* row = starTF->Child(size_t(tier));
    row->gameObject()->SetActive(true);
    const int k = s <= 80 ? s - 5 * tier : s - 10;
    for (size_t j = 0; j < row->ChildCount(); ++j) {
        engine::Transform* star = row->Child(j);
        const bool shown = int(j) < k;
        star->gameObject()->SetActive(shown);
        if (!shown) continue;
        const glm::vec3 p = star->localPosition();
        // Positions depend on the number shown, not on the row's child count, so a partly filled
        // row stays centred.
        star->SetLocalPosition({StarX(int(j), k), p.y, 0.f});
    }
}

// Counts the label up or down to v over one second after a half-second wait. The old count is
// killed first so that two don't write the label together, and lv follows each step, so a new call
// goes on from the number on display.
void SpecialAntHighEntity::Lv(int v) {
    m_Count.Kill();
    engine::Ref<SpecialAntHighEntity> self(this);
    auto show = [self](int n) {
        if (SpecialAntHighEntity* e = self.Get()) {
            e->lv = n;
            if (e->lvTxt) e->lvTxt->text = Format("Lv{0}", n);
        }
    };
    m_Count = platform::Tweens::Sequence();
    m_Count.AppendWait(0.5f);
    m_Count.Append(platform::Tweens::To(std::function<int()>([self] { return self ? self->lv : 0; }),
                                        std::function<void(int)>(show), v, 1.f));
    // Writes v once more at the end, so the label finishes on the exact level.
    m_Count.OnComplete([show, v] { show(v); });
}

// ---- showcase camera ----

void CameraRaise::OnStart() {
    m_camera = gameObject()->Get<engine::Camera>();
    if (!m_camera) return;
    // The distance fields hold the field of view, not a length. A camera starting at 60 may go
    // from 40 to 75.
    preDistance = m_camera->fov;
    maxDistance = preDistance + 15.f;
    minDistance = preDistance - 20.f;
    oriPos = transform()->position();
    StackFormCamera(m_camera.Get());
}

void CameraRaise::OnUpdate() {
    if (!m_camera || !m_camera->enabled()) return;
    UpdateCamera();
}

void CameraRaise::UpdateCamera() {
    // Following goes first, so a drag in the same frame starts from the updated position and has
    // the last word.
    UpdateFollow();
    Touch();
}

void CameraRaise::SetTarget(engine::Transform* target) {
    engine::Camera* cam = engine::Cameras::Main();
    if (!target || !cam) return;
    const float x = cam->WorldToScreen(target->position()).x;
    // Only the horizontal position counts: a target well inside both edges starts no movement,
    // though a follow already under way continues.
    if (x > EdgeMargin && x < float(engine::Screen::Width()) - EdgeMargin) return;
    isFollow = true;
    // The position is copied once, so the camera doesn't track a target that walks on.
    targetPos = target->position();
}

void CameraRaise::UpdateFollow() {
    if (!isFollow) return;
    const glm::vec3 p = transform()->position();
    // Each call covers the fraction f of the remaining way: with f = 0.1 and 10 units left it
    // moves 1, then 0.9. The clamp prevents overshooting, and the height stays as it is.
    const float f = std::clamp(followSpeed, 0.f, 1.f);
    transform()->SetPosition(
        {p.x + (targetPos.x + offset.x - p.x) * f, p.y, p.z + (targetPos.z + offset.z - p.z) * f});
}

void CameraRaise::Touch() {
    const auto& touches = engine::Input::Touches();
    if (touches.size() == 1) {
        const engine::Touch& t = touches[0];
        // The anchor is also reset when one finger remains after a pinch; otherwise the view would
        // jump by the gap between the old anchor and that finger.
        if (t.phase == engine::TouchPhase::Began || !m_IsSingleFinger) {
            lastEnterMousePos = glm::vec3(t.position, 0.f);
            // A drag must begin beyond 60% of the screen height, but may then wander anywhere
            // until all fingers are up.
            if (t.position.y > 0.6f * float(engine::Screen::Height())) isTouch = true;
        }
        if (isTouch && t.phase == engine::TouchPhase::Moved) {
            // The drag cancels following, which would otherwise pull the camera back on the next
            // frame.
            isFollow = false;
            const glm::vec3 p = transform()->position();
            const glm::vec2 d = t.position - glm::vec2(lastEnterMousePos);
            const float dt = engine::Time::dt;
            // At dt = 0.02 a finger step of 100 moves the camera 0.2 units. Each axis stays within
            // 5 units of the starting position.
            camPos_X = std::clamp(p.x + 0.1f * dt * d.x, oriPos.x - 5.f, oriPos.x + 5.f);
            camPos_Z = std::clamp(p.z + 0.1f * dt * d.y, oriPos.z - 5.f, oriPos.z + 5.f);
            transform()->SetPosition({camPos_X, p.y, camPos_Z});
            lastEnterMousePos = glm::vec3(t.position, 0.f);
        }
        m_IsSingleFinger = true;
        return;
    }
    if (touches.size() >= 2) {
        // When a second finger joins the first, the present positions become the baseline, so the
        // zoom begins without a jump.
        if (m_IsSingleFinger) {
            touchPosition1 = touches[0].position;
            touchPosition2 = touches[1].position;
        }
        if (touches[0].phase == engine::TouchPhase::Moved || touches[1].phase == engine::TouchPhase::Moved)
            ScaleCamera();
        m_IsSingleFinger = false;
        return;
    }
    isTouch = false;
    m_IsSingleFinger = false;
}

void CameraRaise::ScaleCamera() {
    const auto& touches = engine::Input::Touches();
    const float now = glm::length(touches[0].position - touches[1].position);
    const float before = glm::length(touchPosition1 - touchPosition2);
    // Spreading the fingers gives a positive step and narrows the view, zooming in. If scaleFactor
    // were 10, a spread from 300 to 340 at dt = 0.02 would take off 4 degrees.
    const float step = (now - before) * scaleFactor * engine::Time::dt * 0.5f;
    addDistance = step;
    // The outer clamp comes last, so the limits from OnStart win over minOffsetDistance.
    preDistance = std::clamp(std::max(preDistance - step, minOffsetDistance), minDistance, maxDistance);
    engine::Camera* cam = engine::Cameras::Main();
    if (!cam) cam = m_camera.Get();
    if (cam) cam->fov = preDistance;
    touchPosition1 = touches[0].position;
    touchPosition2 = touches[1].position;
}

} // namespace Moru
