/*
 * Moves each work egg through the states kept in its save record: WaitHatch, Hatching, HatchFinish
 * and ClickedAni, after which the record is removed. Init restarts what a loaded save needs on
 * screen and starts two endless routines, which poll the records and make the first two
 * transitions. The remaining steps begin with a tap: ClickHatchEgg collects the ready eggs,
 * ClickHatchAni spaces them out in time, and EggHatchShakeAni plays the sequence that ends in
 * EggHatchComplete. The egg models belong to the queen room and are looked up by egg id at each
 * step, so a step has to cope with a missing one. uiFingerId is shared by the polling side, which
 * opens the finger, and the tap side, which closes it.
 */
#include "colony/queen/WorkEggLaying.h"

#include "colony/ants/FreeAntSystem.h"
#include "shell/scenes/PointMgr.h"
#include "colony/queen/RoomHatchSystem.h"
#include "colony/queen/RoomQueenSystem.h"
#include "core/Format.h"
#include "core/GameDataUtils.h"
#include "core/TimerTool.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/KeptMemory.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/SceneDocument.h"
#include "framework/EntityService.h"
#include "framework/Framework.h"
#include "framework/SoundService.h"
#include "framework/UIService.h"
#include "events/ColonyEvents.h"
#include "events/EggEvents.h"
#include "events/FireEvent.h"
#include "shell/forms/UIFingerData.h"
#include "platform/Ease.h"
#include "platform/Tween.h"
#include "platform/TransformTweens.h"
#include "save/records/SaveEggMgr.h"
#include "save/records/SaveWorldMgr.h"
#include "shell/GameEntry.h"
#include "save/records/RecordServices.h"
#include "shell/entities/EntityExtension.h"
#include "shell/forms/GameUIMgr.h"
#include "shell/forms/TipForms.h"
#include "shell/sound/SoundExtension.h"
#include "tables/managers/PlainTableMgrs.h"

namespace Moru {

namespace {
// Falls back to the world origin when the point manager or its child is absent, so callers get a
// usable position either way.
glm::vec3 HatchPoint() {
    PointMgr* points = PointMgr::Existing();
    engine::Transform* t = points ? points->GetChild("TMPEggCarryAnt") : nullptr;
    return t ? t->position() : glm::vec3(0.f);
}
} // namespace

void WorkEggLaying::Init(RoomQueenSystem* system) {
    // Must be set before the loops below, because AddProgressBarUI and EggHatchAni find the egg
    // models through it.
    roomQueenSystem = system;
    engine::StartRoutine(this, WaitHatch());
    auto& eggs = SaveEggMgr::Instance();
    for (const auto& egg : eggs.GetWorkEggByState(EggState::Hatching)) {
        // The finish is a stored start plus a duration, so time spent out of the game counts. An
        // egg started at 1000 that needs 60 gets its bar back at 1030, but is raised at once at
        // 1070.
        if (GameDataUtils::GetCurDayTotalSecondsDouble() < egg->startHatchingTime + egg->needHatchingTime)
            AddProgressBarUI(*egg);
        else
            EggHatchAni(egg->Id);
    }
    for (const auto& egg : eggs.GetWorkEggByState(EggState::HatchFinish))
        EggHatchAni(egg->Id);
    engine::StartRoutine(this, HatchingTimeDown());
}

float WorkEggLaying::HatchingTime(float current) {
    // The row is that of the next work ant: with 4 ants the time comes from row 5. When the table
    // has no such row, the egg keeps the time it was passed in with.
    const auto* row =
        DTEggPriceMgr::Instance().GetDataById(SaveWorldMgr::Instance().GetTotalWorkAntNum() + 1);
    return row ? row->WorkHatchTime() : current;
}

engine::Routine WorkEggLaying::WaitHatch() {
    while (true) {
        co_await engine::Seconds(0.2f);
        WaitHatchPass();
    }
}

void WorkEggLaying::WaitHatchPass() {
    for (const auto& egg : SaveEggMgr::Instance().GetWorkEggByState(EggState::WaitHatch)) {
        // The step has to equal the interval in WaitHatch, since this wait counts passes and does
        // not read the clock. A wait of 0.5 goes to 0.3, 0.1 and -0.1, so hatching starts on the
        // third pass.
        egg->readyLayingTime -= 0.2f;
        if (egg->readyLayingTime > 0.f) continue;
        egg->eggState = EggState::Hatching;
        // Start and duration are both fixed before the bar opens, as AddProgressBarUI computes the
        // finish time from them. The duration is looked up now, so it reflects the number of ants
        // at the start of hatching.
        egg->startHatchingTime = GameDataUtils::GetCurDayTotalSecondsDouble();
        egg->needHatchingTime = HatchingTime(egg->needHatchingTime);
        AddProgressBarUI(*egg);
    }
}

engine::Routine WorkEggLaying::HatchingTimeDown() {
    while (true) {
        co_await engine::Seconds(0.5f);
        HatchingTimeDownPass();
    }
}

void WorkEggLaying::HatchingTimeDownPass() {
    // Read once, so that all eggs of this pass are compared with the same moment.
    const double now = GameDataUtils::GetCurDayTotalSecondsDouble();
    for (const auto& egg : SaveEggMgr::Instance().GetWorkEggByState(EggState::Hatching))
        if (now >= egg->startHatchingTime + egg->needHatchingTime) {
            // The state changes before the call because ShowFinger, reached through EggHatchAni,
            // looks for eggs in HatchFinish.
            egg->eggState = EggState::HatchFinish;
            EggHatchAni(egg->Id);
        }
    // Repeated on each pass, so a finger held back earlier, for example by a running guide,
    // appears within about half a second of the obstacle going away.
    ShowFinger();
}

void WorkEggLaying::AddProgressBarUI(const SaveEggInfo& egg) {
    RoomQueenSystem* room = roomQueenSystem.Get();
    engine::GameObject* obj = room ? room->GetEggTransform(egg.Id) : nullptr;
    GameUIMgr* forms = GameUIMgr::Instance();
    // Without a model or the form manager only the bar is missing; the hatching time runs on in
    // the record.
    if (!obj || !forms) return;
    UIProgressBarData bar;
    bar.needTime = egg.needHatchingTime;
    bar.finishTime = egg.startHatchingTime + egg.needHatchingTime;
    bar.transform = obj->transform();
    bar.scale = glm::vec3(0.25f);
    forms->OpenUI(UIFormId::UIProgressBar, framework::UserData(engine::MakeKeptRef<UIProgressBarData>(bar)));
}

void WorkEggLaying::EggHatchAni(int eggId) {
    RoomQueenSystem* room = roomQueenSystem.Get();
    engine::GameObject* obj = room ? room->GetEggTransform(eggId) : nullptr;
    if (!obj) {
        // The record stays as it is, so an egg without a model can still be collected by a tap
        // that hits another egg.
        engine::Log::Error(Format(">>>>>>>>get transform of eggId:{0} is null", eggId));
        return;
    }
    RaiseReadyEgg(obj->transform());
    FireEventNow<RoomTipsEventArgs>(this, RoomTipsType::Can, RoomType::Queen, true);
    ShowFinger();
}

void WorkEggLaying::ShowFinger() {
    // A non-zero id means a finger has been opened and not yet closed by ClickHatchAni, so
    // repeated calls do not stack fingers.
    if (uiFingerId != 0) return;
    if (SaveEggMgr::Instance().GetWorkEggByState(EggState::HatchFinish).empty()) return;
    if (GameEntry::IsGuide()) return;
    RoomQueenSystem* room = roomQueenSystem.Get();
    GameUIMgr* forms = GameUIMgr::Instance();
    if (!room || !forms) return;
    UIFingerData finger;
    finger.pos = room->GetFingerPos();
    finger.isLand = false;
    finger.offest = glm::vec3(50.f, -50.f, 0.f);
    finger.directionId = 2;
    // A failed open leaves the id at 0, which lets the next pass try again.
    uiFingerId = forms->OpenUI(UIFormId::UIFinger, framework::UserData(finger)).value_or(0);
}

bool WorkEggLaying::ClickHatchEgg() {
    engine::Camera* cam = engine::Cameras::Main();
    if (!cam) return false;
    engine::RayHit hit;
    // The ray only decides whether something on the Egg layer was hit. Which egg it was does not
    // matter: one hit starts all ready eggs together.
    if (!engine::Physics::RayCast(cam->ScreenRay(engine::Input::PointerPosition()),
                                  std::numeric_limits<float>::infinity(), engine::Layers::Mask({"Egg"}), hit))
        return false;
    std::deque<std::shared_ptr<SaveEggInfo>> queue;
    for (const auto& egg : SaveEggMgr::Instance().GetWorkEggByState(EggState::HatchFinish))
        queue.push_back(egg);
    if (queue.empty()) return false;
    ClickHatchAni(std::move(queue));
    return true;
}

void WorkEggLaying::ClickHatchAni(std::deque<std::shared_ptr<SaveEggInfo>> queue) {
    if (uiFingerId != 0) {
        // The form may still be loading when the tap comes, so both conditions are checked before
        // closing it.
        if (auto* ui = framework::Svc<framework::UIService>();
            ui && (ui->HasUIForm(uiFingerId) || ui->IsLoadingUIForm(uiFingerId)))
            ui->CloseUIForm(uiFingerId);
        // Cleared even if the form was already gone, otherwise ShowFinger would never open another
        // one.
        uiFingerId = 0;
    }
    PointMgr* points = PointMgr::Existing();
    engine::Transform* shake = points ? points->GetQueenRoomEggShakeAniPos() : nullptr;
    const glm::vec3 base = shake ? shake->position() : glm::vec3(0.f);
    const int n = int(queue.size());
    engine::Ref<WorkEggLaying> self(this);
    for (int k = 0; k < n; ++k) {
        std::shared_ptr<SaveEggInfo> egg = queue[size_t(k)];
        // Set here and not in the delayed callback, so a second tap cannot queue the same egg
        // again while it waits its turn.
        egg->eggState = EggState::ClickedAni;
        // Side by side, 1.5 apart, centred on the shake point, half a second apart.
        const glm::vec3 at(base.x + float(n - 1) * 0.75f - 1.5f * float(k), base.y, base.z);
        // For three eggs the x offsets are 1.5, 0 and -1.5 and the delays 0, 0.5 and 1 second. The
        // component may be gone when the timer fires, hence the Ref that is resolved inside the
        // callback.
        TimerTool::OpenOnce(float(k) * 0.5f, [self, egg, at] {
            if (WorkEggLaying* laying = self.Get()) laying->EggHatchShakeAni(egg, at);
        });
    }
}

void WorkEggLaying::EggHatchShakeAni(std::shared_ptr<SaveEggInfo> egg, const glm::vec3& shakePos) {
    RoomQueenSystem* room = roomQueenSystem.Get();
    engine::GameObject* obj = room ? room->GetEggTransform(egg->Id) : nullptr;
    if (!obj) {
        engine::Log::Error(Format(">>>>>>>>get ShakeAni transform of eggId:{0} is null", egg->Id));
        // Without its model the egg still hatches.
        EggHatchComplete(egg);
        return;
    }
    engine::Transform* t = obj->transform();
    engine::Ref<WorkEggLaying> self(this);
    PlayHatchSequence(t, shakePos, HatchPoint(), [self, egg] {
        if (WorkEggLaying* laying = self.Get()) laying->EggHatchComplete(egg);
    });
    if (auto* sound = framework::Svc<framework::SoundService>())
        SoundExtension::PlaySound(*sound, HatchSound, t->position());
    // Eggs that ripened after the tap are still in HatchFinish and keep the Can tip raised; with
    // none left the room works out its own tip.
    if (SaveEggMgr::Instance().GetWorkEggByState(EggState::HatchFinish).empty())
        room->DisplayCanTips();
    else
        FireEventNow<RoomTipsEventArgs>(this, RoomTipsType::Can, RoomType::Queen, true);
}

void WorkEggLaying::EggHatchComplete(std::shared_ptr<SaveEggInfo> egg) {
    auto& eggs = SaveEggMgr::Instance();
    // The shared pointer keeps the egg's data readable below after its record has been removed.
    if (eggs.GetEggById(egg->Id)) eggs.RemoveEgg(egg->Id);
    // The egg's model goes at once, so its laying point is free for the next egg.
    if (RoomQueenSystem* room = roomQueenSystem.Get())
        if (EggEntity* model = room->GetEggEntity(egg->Id)) {
            room->RemoveEgg(model);
            if (auto* entities = framework::Svc<framework::EntityService>())
                EntityExtension::HideEntity(*entities, model);
        }
    // Other egg types end here, with record and model gone but no ant created.
    if (egg->antType != AntType::WorkAnt) return;
    if (FreeAntSystem* pool = FreeAntSystem::Existing()) {
        engine::Ref<WorkEggLaying> self(this);
        // The ant is counted from the callback, through HatchFinish, and not at the moment of the
        // request.
        pool->HatchFreeAnt(
            [self](AntWorkEntity*) {
                if (WorkEggLaying* laying = self.Get()) laying->HatchFinish(AntType::WorkAnt);
            },
            HatchPoint(), HatchNode);
    }
    Port<IGameRecord>::Get().NormalRecord("Hatchery_Hatch_WA");
}

void WorkEggLaying::HatchFinish(AntType antType) {
    CountHatchedWorkAnt(this, antType);
}

void WorkEggLaying::RaiseReadyEgg(engine::Transform* egg) {
    // Taken before the lift, so the bob runs between 0.23 and 0.5 above the resting height: from y
    // = 2 the egg swings between 2.23 and 2.5, 0.9 seconds each way.
    const float y = egg->position().y;
    egg->SetPosition(egg->position() + glm::vec3(0.f, 0.23f, 0.f));
    egg->SetLocalScale(glm::vec3(1.3f));
    platform::Tweens::MoveY(egg, y + 0.5f, 0.9f).Loops(-1, platform::LoopType::Yoyo);
}

void WorkEggLaying::PlayHatchSequence(engine::Transform* t, const glm::vec3& shakePos, const glm::vec3& flyTo,
                                      std::function<void()> done) {
    // Ends the endless bob from RaiseReadyEgg, which would otherwise keep writing the height
    // during the flight.
    platform::Tweens::KillTarget(t);
    // Times are absolute offsets, so the order of the inserts carries no meaning. The egg arrives
    // at 0.7, is full size at 1, begins to shrink at 1.6, flies from 1.8 to 2.3, rests until 2.8
    // and has vanished at 3.3, when done runs. Changing one duration means checking the later
    // offsets.
    platform::Tweens::Sequence()
        .Insert(0.f, platform::Tweens::Move(t, shakePos, 0.7f).Ease(platform::Ease::OutBack))
        .Insert(0.f, platform::Tweens::Scale(t, 3.5f, 1.f).Ease(platform::Ease::OutBack))
        .Insert(1.f, platform::Tweens::ShakePosition(t, 0.5f, 0.12f, 12, 80.f, false, false))
        .Insert(1.8f, platform::Tweens::Move(t, flyTo, 0.5f))
        .Insert(1.6f, platform::Tweens::Scale(t, 1.5f, 0.5f))
        .Insert(2.8f, platform::Tweens::Scale(t, 0.f, 0.5f))
        .InsertCall(3.3f, std::move(done));
}

} // namespace Moru
