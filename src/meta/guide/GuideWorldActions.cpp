// The step actions on the colony camera, the scene's entities and world taps.
#include <algorithm>

#include "colony/ants/FreeAntSystem.h"
#include "colony/plants/PlantsCollectSystem.h"
#include "colony/queen/RoomHatchSystem.h"
#include "colony/queen/RoomQueenSystem.h"
#include "colony/queen/WorkEggLaying.h"
#include "colony/rooms/RoomHallSystem.h"
#include "combat/fighters/MonsterBaseEntity.h"
#include "combat/fighters/MonsterSystem.h"
#include "core/CommonUtils.h"
#include "core/TimerTool.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Navigation.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "events/ColonyEvents.h"
#include "events/FireEvent.h"
#include "framework/Entity.h"
#include "framework/EntityService.h"
#include "framework/Framework.h"
#include "framework/UIService.h"
#include "meta/guide/GuideBaseAction.h"
#include "save/records/SaveWorldMgr.h"
#include "shell/GameEntry.h"
#include "shell/camera/AntCameraRangeControl.h"
#include "shell/entities/EntityExtension.h"
#include "shell/entities/EntityMoru.h"
#include "shell/forms/GameUIMgr.h"
#include "shell/forms/UIExtension.h"
#include "shell/forms/WidgetHelpers.h"
#include "shell/input/InputComponent.h"
#include "shell/sound/SoundExtension.h"
#include "tables/managers/PathMgrs.h"

namespace Moru {

namespace {

using CallBack = GuideBaseAction::CallBack;

// Looks up a scene object by the step's rootTag and the path stored under pathKey. The key is a
// parameter because the actions differ: childPath for the camera ones, targetPath or path for
// others. A missing key is passed on as an empty string, and callers must be ready for null.
engine::Transform* GuideWorldTarget(const GuideJson& j, const char* pathKey) {
    return CommonUtils::GetTarget(j.Text("rootTag").value_or(""), j.Text(pathKey).value_or(""));
}

// Only logs the failed lookup. The caller still has to end the step itself, otherwise the tutorial
// would wait on it.
void GuideMissingTarget(const GuideJson& j, const char* pathKey) {
    engine::Log::Error("guide: " + j.Where() + " finds no target " + j.Text("rootTag").value_or("") + " " +
                       j.Text(pathKey).value_or("") + "; it goes on without it");
}

// May be null, so callers test the result before they use it.
AntCameraRangeControl* GuideCamera() {
    return AntCameraRangeControl::Instance();
}

// Points the camera at a fixed position or at a monster of a given type, then ends the step
// without waiting for any camera movement.
class CameraLookAction : public GuideBaseAction {
public:
    bool PlacesCamera() const override { return true; }
    void ActionStart(CallBack cb, const GuideParam& p) override {
        callBack = std::move(cb);
        GuideJson j(p.text, p.where);
        glm::vec3 point = j.Vec3("pos").value_or(glm::vec3(0.f));
        // A bossType key replaces pos even when it can't be resolved: with pos (5,0,5) and an
        // unknown type, or with no MonsterSystem, the camera looks at the origin and not at
        // (5,0,5).
        if (j.Has("bossType")) {
            auto type = j.Enum<InsectType>("bossType");
            MonsterSystem* monsters = MonsterSystem::Existing();
            point = type && monsters ? monsters->GetInsectPos(*type) : glm::vec3(0.f);
        }
        if (AntCameraRangeControl* cam = GuideCamera())
            cam->LookAt(point, j.Vec3("angle").value_or(glm::vec3(0.f)));
        FinishLater();
    }
};

// Like CameraLookAction, but aimed at a scene object. If the object isn't found, the camera stays
// as it is and the step ends all the same.
class CameraLookTargetAction : public GuideBaseAction {
public:
    bool PlacesCamera() const override { return true; }
    void ActionStart(CallBack cb, const GuideParam& p) override {
        callBack = std::move(cb);
        GuideJson j(p.text, p.where);
        if (engine::Transform* t = GuideWorldTarget(j, "childPath")) {
            if (AntCameraRangeControl* cam = GuideCamera()) cam->LookAtTarget(t);
        }
        FinishLater();
    }
};

// Moves the camera between two given points and ends the step from the camera's completion
// callback, so the next step waits for the move.
class CameraMoveAction : public GuideBaseAction {
public:
    bool PlacesCamera() const override { return true; }
    void ActionStart(CallBack cb, const GuideParam& p) override {
        callBack = std::move(cb);
        GuideJson j(p.text, p.where);
        auto start = j.Vec3("startPos"), end = j.Vec3("endPos"), angle = j.Vec3("angle");
        AntCameraRangeControl* cam = GuideCamera();
        // Both points and the angle are required, while duration falls back to 0. Only the first
        // missing field is reported: with endPos and angle both absent, the log names endPos.
        // Without a camera no field is blamed, since the data may be fine.
        if (!start || !end || !angle || !cam) {
            if (cam) j.Bad(!start ? "startPos" : !end ? "endPos" : "angle");
            return FinishLater();
        }
        // The callback holds a shared pointer to the action, which keeps it alive until the camera
        // reports the end of the move.
        auto self = shared_from_this();
        cam->Move(*start, *end, *angle, j.Float("duration").value_or(0.f), [self] { self->ActionFinish(); });
    }
};

// The variant without a startPos: it gives the camera just the end point and angle. Missing data
// is handled as in CameraMoveAction.
class CameraMoveActionTo : public GuideBaseAction {
public:
    bool PlacesCamera() const override { return true; }
    void ActionStart(CallBack cb, const GuideParam& p) override {
        callBack = std::move(cb);
        GuideJson j(p.text, p.where);
        auto end = j.Vec3("endPos"), angle = j.Vec3("angle");
        AntCameraRangeControl* cam = GuideCamera();
        if (!end || !angle || !cam) {
            if (cam) j.Bad(!end ? "endPos" : "angle");
            return FinishLater();
        }
        auto self = shared_from_this();
        cam->MoveTo(*end, *angle, j.Float("duration").value_or(0.f), [self] { self->ActionFinish(); });
    }
};

// Turns the camera to a scene object and then moves it in relation to that object, using distance
// and duration, both 0 if absent. The step ends when the move calls back.
class CameraMoveToTargetAction : public GuideBaseAction {
public:
    bool PlacesCamera() const override { return true; }
    void ActionStart(CallBack cb, const GuideParam& p) override {
        callBack = std::move(cb);
        GuideJson j(p.text, p.where);
        engine::Transform* t = GuideWorldTarget(j, "childPath");
        AntCameraRangeControl* cam = GuideCamera();
        if (!t || !cam) {
            GuideMissingTarget(j, "childPath");
            return FinishLater();
        }
        cam->LookAtTarget(t);
        auto self = shared_from_this();
        cam->Move(t, j.Float("distance").value_or(0.f), j.Float("duration").value_or(0.f),
                  [self] { self->FinishLater(); });
    }
};

// Sets the camera rig, the main camera under it and the move type in one go. Each key is optional,
// and an absent one leaves its present value untouched, so a step can change the angle alone.
class CameraMoveTypeAction : public GuideBaseAction {
public:
    void ActionStart(CallBack cb, const GuideParam& p) override {
        callBack = std::move(cb);
        GuideJson j(p.text, p.where);
        if (AntCameraRangeControl* cam = GuideCamera()) {
            engine::Transform* rig = cam->transform();
            // Positions and angles here are local, thus relative to the parent transform, unlike
            // the world positions CameraFollowAction works with.
            if (auto v = j.Vec3("CamPos")) rig->SetLocalPosition(*v);
            if (auto v = j.Vec3("CamAngle")) rig->SetLocalEuler(*v);
            // Without a main camera only its own two values are skipped; the rig and the move type
            // are still applied.
            if (engine::Camera* main = cam->mainCamera.Get()) {
                if (auto v = j.Vec3("MainCamPos")) main->transform()->SetLocalPosition(*v);
                if (auto v = j.Vec3("MainCamAngle")) main->transform()->SetLocalEuler(*v);
            }
            if (auto type = j.Enum<CameraMoveType>("CameraMoveType")) cam->SetMoveType(*type);
        }
        FinishLater();
    }
};

// Keeps the camera rig trailing a scene object for followTime seconds. A loop timer does the
// moving and also counts the time that ends the step.
class CameraFollowAction : public GuideBaseAction {
public:
    void ActionStart(CallBack cb, const GuideParam& p) override {
        callBack = std::move(cb);
        GuideJson j(p.text, p.where);
        engine::Transform* t = GuideWorldTarget(j, "targetPath");
        AntCameraRangeControl* cam = GuideCamera();
        if (!t || !cam) {
            GuideMissingTarget(j, "targetPath");
            return FinishLater();
        }
        // Held as Refs because the target or the rig may be destroyed while the loop is still
        // running.
        engine::Ref<engine::Transform> target(t), rig(cam->transform());
        // Measured once at the start, so the camera keeps the distance and direction it had when
        // the step began.
        const glm::vec3 offset = rig->position() - t->position();
        const float followTime = j.Float("followTime").value_or(0.f);
        auto self = shared_from_this();
        m_Timer = TimerTool::OpenLoop(0.f, -1, [self, this, target, rig, offset, followTime] {
            const float dt = engine::Time::dt;
            m_Elapsed += dt;
            // When either object is gone the movement is skipped, but the time above still counts,
            // so the step ends on schedule.
            if (target && rig) {
                const glm::vec3 from = rig->position();
                // Covers a dt-sized share of the remaining gap per tick, which gives a soft
                // catch-up. With a gap of 10 and dt 0.02 the rig moves 0.2, then 0.196 of the 9.8
                // left if the target stands still. The clamp makes a frame longer than one second
                // land on the goal and not overshoot it.
                rig->SetPosition(from + (target->position() + offset - from) * std::clamp(dt, 0.f, 1.f));
            }
            // The loop has no end of its own and relies on this test. With followTime 0 or absent,
            // the first tick with a positive dt ends the step, after one small move.
            if (m_Elapsed > followTime) {
                if (auto* timer = m_Timer.Get()) timer->Pause();
                ActionFinish();
            }
        });
    }

    // Stops the follow loop and doesn't report the step as finished.
    void Cancel() override {
        if (auto* t = m_Timer.Get()) t->Stop();
    }

private:
    float m_Elapsed = 0.f;
    engine::Ref<TimerTool> m_Timer;
};

// Spawns an entity, walks it from startPos to endPos and ends the step on arrival. Arrival is
// found by polling the distance from a timer, since StartMove is given no callback here.
class AntMoveAction : public GuideBaseAction {
public:
    // Closer than this to the end counts as arrived.
    static constexpr float kArrived = 0.5f;

    void ActionStart(CallBack cb, const GuideParam& p) override {
        callBack = std::move(cb);
        GuideJson j(p.text, p.where);
        auto id = j.Int("entityID");
        auto start = j.Vec3("startPos"), end = j.Vec3("endPos");
        auto* entities = framework::Svc<framework::EntityService>();
        // The id and both points have no usable default, so the step is logged and skipped without
        // them. The angle falls back to zero and the speed to 1.
        if (!id || !start || !end || !entities) {
            engine::Log::Error("guide: " + p.where + " needs an entityID, a startPos and an endPos");
            return FinishLater();
        }
        // Kept in a member because both the entity callback and the later Check calls need it
        // after ActionStart has returned.
        m_End = *end;
        const glm::vec3 angle = j.Vec3("startAngle").value_or(glm::vec3(0.f));
        const float speed = j.Float("moveSpeed").value_or(1.f);
        auto self = shared_from_this();
        auto data = std::make_shared<CommonData>(EntityExtension::GenerateSerialId(), *id);
        // The entity is set up in the callback because it doesn't exist before then. Start, angle
        // and speed are captured by value, as the locals they come from may be gone by that time.
        EntityExtension::ShowEntityCallBack(
            *entities,
            [self, this, start = *start, angle, speed](framework::Entity* shown) {
                auto* ant = shown ? dynamic_cast<EntityMoru*>(shown->Logic()) : nullptr;
                if (!ant) return;
                m_Ant = ant;
                ant->transform()->SetPosition(start);
                ant->transform()->SetEuler(angle);
                ant->SetMoveSpeed(speed);
                ant->PlayAnimationBool("IsWalk", true);
                ant->PlayAnimationBool("IsIdle", false);
                // The same PathInfo is recorded on the ant and used as the start of the path
                // query, so the two agree on where the walk begins.
                PathInfo at;
                at.nodeID = 99;
                at.pathType = PathType::AI;
                ant->SetPathInfo(at);
                ant->StartMove(DTMovePathMgr::Instance().GetPath(at, 99, m_End), m_End);
                // Polling starts only once the ant is placed and walking, and runs every 0.05 s,
                // about 20 checks a second.
                m_Timer = TimerTool::OpenLoop(0.05f, -1, [self, this] { Check(); });
            },
            data);
    }

    // Ends the polling only; the spawned ant is neither hidden nor halted here.
    void Cancel() override {
        if (auto* t = m_Timer.Get()) t->Stop();
    }

private:
    void Check() {
        EntityMoru* ant = m_Ant.Get();
        // The distance is three-dimensional, so a height difference counts too. At 0.5 exactly the
        // ant is still on its way; at 0.49 it has arrived.
        if (!ant || glm::length(ant->transform()->position() - m_End) >= kArrived) return;
        ant->PlayAnimationBool("IsWalk", false);
        ant->PlayAnimationBool("IsIdle", true);
        // The timer is stopped before the step is finished, so that no later tick can finish it a
        // second time.
        if (auto* timer = m_Timer.Get()) timer->Stop();
        ActionFinish();
    }
    glm::vec3 m_End{0.f};
    engine::Ref<EntityMoru> m_Ant;
    engine::Ref<TimerTool> m_Timer;
};

// Puts an ant already in the scene at a new place at once, without a walk. An object found at the
// path but lacking an EntityMoru is treated as a missing target.
class SetAntPosAction : public GuideBaseAction {
public:
    void ActionStart(CallBack cb, const GuideParam& p) override {
        callBack = std::move(cb);
        GuideJson j(p.text, p.where);
        engine::Transform* t = GuideWorldTarget(j, "targetPath");
        auto* ant = t ? t->gameObject()->Get<EntityMoru>() : nullptr;
        if (!ant) {
            GuideMissingTarget(j, "targetPath");
            return FinishLater();
        }
        // Without a pos the ant stays where it is, which lets a step change just its angle or its
        // node.
        const glm::vec3 pos = j.Vec3("pos").value_or(ant->transform()->position());
        engine::NavAgent* agent = ant->m_Agent.Get();
        // The navigation agent gets the first try. The transform is written directly only if there
        // is no agent or its Warp returns false.
        if (!agent || !agent->Warp(pos)) ant->transform()->SetPosition(pos);
        if (auto angle = j.Vec3("angle")) ant->transform()->SetEuler(*angle);
        // Rewrites the ant's path record to match the new place, with the target equal to the
        // position, so that it doesn't keep the values from before the jump. The node is 0 if
        // landNodeID is absent.
        PathInfo at;
        at.nodeID = j.Int("landNodeID").value_or(0);
        at.pathType = PathType::AI;
        at.targetPos = pos;
        ant->SetPathInfo(at);
        FinishLater();
    }
};

// Assigns the whole worker count to plant collecting, then places those ants at a given spot. With
// 12 workers, the free ants drop to 0 and the plants get 12.
class SetPlantAntPosAction : public GuideBaseAction {
public:
    void ActionStart(CallBack cb, const GuideParam& p) override {
        callBack = std::move(cb);
        GuideJson j(p.text, p.where);
        const int total = SaveWorldMgr::Instance().GetTotalWorkAntNum();
        if (FreeAntSystem* free = FreeAntSystem::Existing()) free->SetAssignAntNum(0);
        if (PlantsCollectSystem* plants = PlantsCollectSystem::Existing()) plants->SetAssignAntNum(total);
        // Fired after both counts are set, so that listeners reading them see the new split.
        FireEvent<AntAssignEventArgs>(this);
        const glm::vec3 pos = j.Vec3("pos").value_or(glm::vec3(0.f));
        const glm::vec3 angle = j.Vec3("angle").value_or(glm::vec3(0.f));
        const int node = j.Int("nodeID").value_or(0);
        // The placement comes 1.2 s after the assignment. The values are copied and the system is
        // looked up again, because the parsed step data and the system may both be gone by then.
        After(1.2f, [pos, angle, node] {
            if (PlantsCollectSystem* plants = PlantsCollectSystem::Existing())
                plants->SetAntPos(pos, angle, node);
        });
        // Counted from the start of the step like the delay above, so the ants have about 1.8 s in
        // place before the next step.
        After(3.f, [this] { ActionFinish(); });
    }
};

// Hides the entity found at the path. A missing tag, object, Entity component or service just
// leaves nothing to do: the step ends without a log entry.
class DestroyEntityAction : public GuideBaseAction {
public:
    void ActionStart(CallBack cb, const GuideParam& p) override {
        callBack = std::move(cb);
        GuideJson j(p.text, p.where);
        if (engine::Query::FindByTag(j.Text("rootTag").value_or("")))
            if (engine::Transform* t = GuideWorldTarget(j, "path"))
                if (auto* entity = t->gameObject()->Get<framework::Entity>())
                    if (auto* entities = framework::Svc<framework::EntityService>())
                        entities->HideEntity(entity);
        FinishLater();
    }
};

// Holds or resumes the carrying of eggs. Only the text "1" pauses; any other value, or no value,
// resumes.
class PauseCarryEggAction : public GuideBaseAction {
public:
    void ActionStart(CallBack cb, const GuideParam& p) override {
        callBack = std::move(cb);
        GuideJson j(p.text, p.where);
        const bool pause = j.Text("pause").value_or("") == "1";
        if (RoomHatchSystem* hatch = RoomHatchSystem::Existing()) {
            // The flag is written before CarryEgg is called, so that the call already sees
            // carrying as allowed. It also restarts the work at once, where clearing the flag
            // alone would not call it.
            hatch->pauseCarry = pause;
            if (!pause) hatch->CarryEgg();
        }
        AfterSeconds(0.3f, [this] { ActionFinish(); });
    }
};

// The counterpart of PauseCarryEggAction for the plant ants, but here pause is read as a boolean,
// with false, thus resume, as the default.
class PausePlantAntActiveAction : public GuideBaseAction {
public:
    void ActionStart(CallBack cb, const GuideParam& p) override {
        callBack = std::move(cb);
        GuideJson j(p.text, p.where);
        const bool pause = j.Bool("pause").value_or(false);
        if (PlantsCollectSystem* plants = PlantsCollectSystem::Existing()) {
            plants->pauseCarry = pause;
            // Called only on resume and after the flag is cleared, to hand out work again straight
            // away.
            if (!pause) plants->AssiginWork();
        }
        AfterSeconds(0.3f, [this] { ActionFinish(); });
    }
};

// Pauses or releases the monsters when type is "boss". Other types change nothing and the step
// simply ends.
class PauseEntityBehaviorAction : public GuideBaseAction {
public:
    void ActionStart(CallBack cb, const GuideParam& p) override {
        callBack = std::move(cb);
        GuideJson j(p.text, p.where);
        // "0" stops the monsters; anything else lets them go.
        if (j.Text("type").value_or("") == "boss")
            if (MonsterSystem* monsters = MonsterSystem::Existing())
                monsters->PauseBehavior(j.Text("pause").value_or("") == "0");
        FinishLater();
    }
};

// The world taps: the guide form's highlight area over the world target takes the tap.
template <class Self> class GuideWorldClickAction : public GuideBaseAction {
public:
    // Arms the highlight button and waits for a tap. The derived class is passed in as Self and
    // must supply Accept, which decides whether a tap counts; Accepted then carries out its
    // effect. Both are bound at compile time through the casts below, not through virtual calls.
    void ActionStart(CallBack cb, const GuideParam& p) override {
        callBack = std::move(cb);
        // Kept in a member because the tap comes after ActionStart has returned, when a local
        // would be gone.
        m_Json = std::make_unique<GuideJson>(p.text, p.where);
        m_Button = p.area;
        engine::Button* button = m_Button.Get();
        if (!button) {
            engine::Log::Error("guide: " + p.where + " has no world highlight area to tap");
            return FinishLater();
        }
        // The button has to be interactable and its image a hit target for the tap to arrive. Both
        // are switched off again once a tap is accepted.
        button->SetInteractable(true);
        if (auto* image = button->gameObject()->Get<engine::Image>()) image->hitTarget = true;
        // The listener owns a share of the action, so the action lives as long as the listener
        // stays on the button.
        auto self = shared_from_this();
        button->OnClick().Add([self, this] {
            // Finished guards against a second tap after the step is over. A tap that Accept turns
            // down changes nothing here, so the button stays armed and the player can try again.
            if (Finished() || !static_cast<Self*>(this)->Accept(*m_Json)) return;
            // Copied to a local because the last line of this listener may destroy the action, and
            // with it m_Button.
            engine::Button* b = m_Button.Get();
            if (b) {
                b->SetInteractable(false);
                if (auto* image = b->gameObject()->Get<engine::Image>()) image->hitTarget = false;
            }
            // The effect runs before the step is reported finished, so a form or reward is already
            // under way when the tutorial moves on.
            static_cast<Self*>(this)->Accepted(*m_Json);
            ActionFinish();
            // Last: this drops the listener that keeps the action alive.
            if (b) b->OnClick().Clear();
        });
    }
    // Default for actions whose Accept already does the work. A Self with its own Accepted hides
    // this one.
    void Accepted(const GuideJson&) {}

protected:
    // False when the input component or its worldUIInput is missing, in which case the actions
    // that ask here accept no tap.
    static bool WorldUIClick() {
        InputComponent* input = GameEntry::Input();
        return input && input->worldUIInput && input->worldUIInput->IsMouseClick();
    }
    std::unique_ptr<GuideJson> m_Json;
    engine::Ref<engine::Button> m_Button;
};

// Collects the hall's food on a tap that also counts as a world click. If the hall system doesn't
// exist, the step still ends.
class HallFoodClickAction : public GuideWorldClickAction<HallFoodClickAction> {
public:
    bool Accept(const GuideJson&) { return WorldUIClick(); }
    void Accepted(const GuideJson&) {
        if (RoomHallSystem* hall = RoomHallSystem::Existing()) hall->CollectFood(true);
    }
};

// The hatching happens inside Accept, because the result of ClickHatchEgg decides whether the tap
// counts. If it returns false, the step keeps waiting.
class HatchEggClickAction : public GuideWorldClickAction<HatchEggClickAction> {
public:
    bool Accept(const GuideJson&) {
        // Tested first, so that a tap that is no world click never triggers a hatch.
        if (!WorldUIClick()) return false;
        RoomQueenSystem* queen = RoomQueenSystem::Existing();
        WorkEggLaying* laying = queen ? queen->workEggLaying.Get() : nullptr;
        return laying && laying->ClickHatchEgg();
    }
};

// Takes the first tap and opens the form named by UIFormId. An empty name opens nothing, and an
// unknown one is logged; in both cases the step still finishes, since Accepted can't refuse.
class OpenUIClickWolrdEntityAction : public GuideWorldClickAction<OpenUIClickWolrdEntityAction> {
public:
    bool Accept(const GuideJson&) { return true; }
    void Accepted(const GuideJson& j) {
        const std::string name = j.Text("UIFormId").value_or("");
        if (name.empty()) return;
        auto id = EnumFromName<UIFormId>(name);
        if (!id) return engine::Log::Error("guide: " + j.Where() + " names no form " + name);
        if (GameUIMgr* mgr = GameUIMgr::Instance()) mgr->OpenUI(*id, framework::UserData(false));
    }
};

// Opens the monster info form with the data of the tapped monster. The target is looked up at the
// tap, not at the start of the step, so a monster that appears in between is found.
class OpenUIBossClickEntityAction : public GuideWorldClickAction<OpenUIBossClickEntityAction> {
public:
    bool Accept(const GuideJson&) { return true; }
    void Accepted(const GuideJson& j) {
        engine::Transform* t = GuideWorldTarget(j, "targetPath");
        auto* monster = t ? t->gameObject()->Get<MonsterBaseEntity>() : nullptr;
        auto* ui = framework::Svc<framework::UIService>();
        if (monster && ui)
            UIExtension::OpenUIForm(*ui, UIFormId::UIMonsterInfo,
                                    framework::UserData(monster->GetUITipInfo()));
    }
};

// Opens the soldier hunt form for the openType "HuntCamp"; with another value the tap just ends
// the step.
class OpenSceneUIClickEntityAction : public GuideWorldClickAction<OpenSceneUIClickEntityAction> {
public:
    bool Accept(const GuideJson&) { return true; }
    void Accepted(const GuideJson& j) {
        if (j.Text("openType").value_or("") != "HuntCamp") return;
        engine::Transform* t = GuideWorldTarget(j, "targetPath");
        // The target supplies the place of the sound, and the form opens only if it is found.
        // Otherwise the miss is logged and the step goes on.
        if (!t) return GuideMissingTarget(j, "targetPath");
        SoundExtension::PlayAt(10013, t->position());
        if (GameUIMgr* mgr = GameUIMgr::Instance()) mgr->OpenUI(UIFormId::UISoldierHunt);
    }
};

} // namespace

// Makes the actions above available by name. Their classes are local to this source file, so a new
// one can't be registered from elsewhere and needs a line here. The string is the key a step is
// looked up by: renaming a class is harmless, changing its string is not.
void RegisterGuideWorldActions() {
    auto& r = GuideBaseAction::Registry();
    r.Register<CameraLookAction>("CameraLookAction");
    r.Register<CameraLookTargetAction>("CameraLookTargetAction");
    r.Register<CameraMoveAction>("CameraMoveAction");
    r.Register<CameraMoveActionTo>("CameraMoveActionTo");
    r.Register<CameraMoveToTargetAction>("CameraMoveToTargetAction");
    r.Register<CameraMoveTypeAction>("CameraMoveTypeAction");
    r.Register<CameraFollowAction>("CameraFollowAction");
    r.Register<AntMoveAction>("AntMoveAction");
    r.Register<SetAntPosAction>("SetAntPosAction");
    r.Register<SetPlantAntPosAction>("SetPlantAntPosAction");
    r.Register<DestroyEntityAction>("DestroyEntityAction");
    r.Register<PauseCarryEggAction>("PauseCarryEggAction");
    r.Register<PausePlantAntActiveAction>("PausePlantAntActiveAction");
    r.Register<PauseEntityBehaviorAction>("PauseEntityBehaviorAction");
    r.Register<HallFoodClickAction>("HallFoodClickAction");
    r.Register<HatchEggClickAction>("HatchEggClickAction");
    r.Register<OpenUIClickWolrdEntityAction>("OpenUIClickWolrdEntityAction");
    r.Register<OpenUIBossClickEntityAction>("OpenUIBossClickEntityAction");
    r.Register<OpenSceneUIClickEntityAction>("OpenSceneUIClickEntityAction");
}

} // namespace Moru
