/*
 * Brings a world scene from loaded to running and then does its per-frame work. The start is a
 * chain in which each stage waits for the one before: the scene lookups, the systems' own scene
 * building, their Init once all have reported back, and their DelayStart once the main forms
 * exist. Two routines carry the waits, and m_Built and m_Started record how far the chain has got.
 * OnUpdate runs beside the chain and does not wait for it, so frame counting, play time and the
 * periodic save go on from the first update. The pickup is loaded through a callback and is moved
 * only while pgyEntity holds it.
 */
#include "shell/GameMgr.h"

#include <cmath>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "shell/IAnt.h"
#include "shell/ShellPorts.h"
#include "shell/IRoom.h"
#include "core/Format.h"
#include "core/GameDataUtils.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "events/FightEvents.h"
#include "events/FireEvent.h"
#include "events/GameEvents.h"
#include "framework/EntityService.h"
#include "framework/Framework.h"
#include "save/archive/ArchiveMgr.h"
#include "save/archive/SavePlayerMgr.h"
#include "save/platform/AdManager.h"
#include "save/platform/PlatformHelper.h"
#include "save/records/RecordServices.h"
#include "save/records/SaveBuffMgr.h"
#include "shell/entities/EntityData.h"
#include "shell/entities/EntityExtension.h"
#include "shell/forms/GameUIMgr.h"
#include "tables/managers/PathMgrs.h"

namespace Moru {

namespace {
constexpr int kPGYEntityId = 91004;

// The world scene's object named "System": searched in the manager's own scene first.
engine::GameObject* FindSystemObject(const engine::GameObject* self) {
    if (engine::Scene* scene = self->scene())
        for (engine::GameObject* root : scene->Roots()) {
            engine::GameObject* found = nullptr;
            root->Walk(false, [&](const engine::GameObject& o) {
                if (o.name() != "System") return true;
                // The walk hands out const objects, while the caller needs a mutable one, so the
                // match is cast back.
                found = const_cast<engine::GameObject*>(&o);
                return false;
            });
            if (found) return found;
        }
    return engine::Query::FindByName("System");
}
} // namespace

void GameMgr::OnCreate() {
    // A miss is silent here because the root may not exist yet; OnStart repeats the search and
    // logs an error if it fails again.
    FindSceneObjects(false);
    engine::Time::targetFps = 60;
    engine::Time::vsyncCount = 0;
    // Without this the countdown would begin at 0 and the first update would save at once.
    remainTime = waitTime;
    PlatformHelper::Instance()->InitIap();
    // The advert manager exists before the first advert request and starts preloading.
    AdManager::Instance();
    // Back from a battle: the reward pickup once the war has gone far enough.
    m_OnExitFight.Subscribe<ExitFightSceneEventArgs>([this](ExitFightSceneEventArgs&) {
        if (PGYUnlocked()) InitPGY();
    });
}

// The map and the systems' object; a scene lays its roots out one after another, so
// what lies after this object is looked for again on the first frame.
void GameMgr::FindSceneObjects(bool lastTry) {
    if (!mapTR)
        if (auto* map = engine::Query::FindByTag("MainMap")) mapTR = map->transform();
    // The lists below are only appended to, so a second pass after a success would enter every
    // system twice.
    if (m_SystemFound) return;
    auto* system = FindSystemObject(gameObject());
    if (!system) {
        if (lastTry) engine::Log::Error("GameMgr: the world scene has no object named System");
        return;
    }
    m_SystemFound = true;
    // One component may implement several of the interfaces and then stands in several lists.
    // Component order on the object becomes the order in which systems are built, initialised and
    // started.
    for (const auto& c : system->Components()) {
        if (auto* s = dynamic_cast<ISystem*>(c.get())) m_ISystems.push_back(s);
        if (auto* a = dynamic_cast<IAnt*>(c.get())) m_IAntControls.push_back(a);
        if (auto* r = dynamic_cast<IRoom*>(c.get())) m_IRooms.push_back(r);
    }
}

void GameMgr::OnStart() {
    FindSceneObjects(true);
    auto& player = *SavePlayerMgr::Instance().SaveData();
    // A count at its largest value stays there rather than wrapping to a negative one.
    constexpr int MaxCount = std::numeric_limits<int>::max();
    if (player.LoginCount < MaxCount) player.LoginCount += 1;
    if (GameDataUtils::IsNewDay("Login"))
        player.loginNumDaily = 1;
    else if (player.loginNumDaily < MaxCount)
        player.loginNumDaily += 1;
    // Fired after both counters have changed, so a listener reads the new values: 1 for the first
    // login of a day, 2 for the next.
    FireEvent<LoginEventArgs>(this);
    BuildScene();
}

void GameMgr::BuildScene() {
    m_BuildFlags.clear();
    // All flags are in place before the first build call, since a system may report back during
    // that very call. The callback finds its flag by index, so flags and systems must keep the
    // same order.
    for (ISystem* s : m_ISystems)
        m_BuildFlags.emplace_back(s, false);
    // The callback may come after this manager is destroyed, so it holds a Ref and does nothing
    // once that reads null.
    engine::Ref<GameMgr> self(this);
    for (size_t i = 0; i < m_ISystems.size(); ++i)
        m_ISystems[i]->BuildScene([self, i](int) {
            if (auto* mgr = self.Get(); mgr && i < mgr->m_BuildFlags.size())
                mgr->m_BuildFlags[i].second = true;
        });
    // The routine waits for a frame's end before its first check, so InitDig has run on every room
    // before any system's Init.
    engine::StartRoutine(this, BuildWait());
    for (IRoom* room : m_IRooms)
        room->InitDig();
}

engine::Routine GameMgr::BuildWait() {
    while (true) {
        co_await engine::EndOfFrame();
        // With no systems this stays true and the start goes on after one frame. A system that
        // never calls back holds the chain here.
        bool all = true;
        for (const auto& [system, built] : m_BuildFlags)
            all = all && built;
        if (all) break;
    }
    // The paths are handed over before any Init, so a system can already look them up there.
    InitPath();
    for (ISystem* s : m_ISystems)
        s->Init();
    m_Built = true;
    engine::StartRoutine(this, DelayStart());
    // The saved buffs lose a second of game time each second from now on.
    SaveBuffMgr::Instance().StartBuffCountdown(this);
    if (auto* archive = ArchiveMgr::Instance()) archive->isInitFinish = true;
}

void GameMgr::InitPath() {
    m_PathDic.clear();
    // Without a map or a child named "Paths" an empty dictionary is passed on. Of two paths with
    // the same name the later one replaces the earlier.
    if (auto* map = mapTR.Get())
        if (auto* paths = map->gameObject()->FindChild("Paths"))
            for (auto* path : paths->FindAllInChildren<platform::SplinePath>(true))
                m_PathDic[path->gameObject()->name()] = path;
    DTMovePathMgr::Instance().InitSplinePaths(m_PathDic);
}

engine::Routine GameMgr::DelayStart() {
    while (true) {
        co_await engine::EndOfFrame();
        // The forms come up on their own schedule, so this polls once a frame until they are
        // there.
        if (auto* ui = GameUIMgr::Instance(); ui && ui->HasMainForms()) break;
    }
    for (ISystem* s : m_ISystems)
        s->DelayStart();
    Port<IBuffSystem>::Get().Init();
    SaveBuffMgr::Instance().Init();
    m_Started = true;
    if (PGYUnlocked()) InitPGY();
}

void GameMgr::OnUpdate() {
    // Frames per second of real time over windows of one second.
    ++m_FrameUpdate;
    const float now = float(engine::Time::realSinceStart);
    const float elapsed = now - m_LastUpdateShowTime;
    if (elapsed >= m_UpdateShowDeltaTime) {
        // Dividing by the real length of the window keeps a late update from distorting the rate:
        // 45 updates in 1.5 seconds give 30.
        FPS = float(m_FrameUpdate) / elapsed;
        m_FrameUpdate = 0;
        m_LastUpdateShowTime = now;
    }

    const float dt = engine::Time::dt;
    remainTime -= dt;
    auto& player = *SavePlayerMgr::Instance().SaveData();
    player.gameLength += dt;
    if (remainTime <= 0.f) {
        remainTime = waitTime;
        if (auto* archive = ArchiveMgr::Instance()) archive->Save(false);
        Port<IGameRecord>::Get().NormalRecord(Format("Totaltime_{0}", int(player.gameLength)));
    }

    framework::Entity* pgy = pgyEntity.Get();
    if (!pgy) return;
    if (isPGYGet) {
        engine::Destroy(pgy->gameObject());
        // With the reference empty, the next updates return above until a new pickup is shown.
        pgyEntity.Reset();
        engine::StartRoutine(this, PGYCycle());
        return;
    }
    engine::Transform* t = pgy->transform();
    t->Rotate(glm::vec3(0.f, float(rotateSpeed) * dt, 0.f));
    const glm::vec3 target = isMovingToEnd ? endPos : startPos;
    glm::vec3 pos = t->localPosition();
    const glm::vec3 to = target - pos;
    // At 2 units a second a frame of 0.02 seconds moves it 0.04 units, so the 40 units between the
    // two ends take about 20 seconds.
    const float step = float(moveSpeed) * dt;
    const float distance = glm::length(to);
    // Snapping to the target prevents overshoot and also covers a distance of zero, which would
    // otherwise be divided by.
    pos = distance <= step ? target : pos + to / distance * step;
    t->SetLocalPosition(pos);
    if (glm::length(target - pos) < 0.1f) isMovingToEnd = !isMovingToEnd;
}

engine::Routine GameMgr::PGYCycle() {
    while (true) {
        co_await engine::Seconds(300.f);
        InitPGY();
        isPGYGet = false;
    }
}

bool GameMgr::PGYUnlocked() const {
    const auto& occupy = SavePlayerMgr::Instance().SaveData()->occupyData;
    // Both conditions must hold: maxLevel 3 with smallLevel 1 unlocks it, maxLevel 3 with
    // smallLevel 0 does not.
    return occupy.maxLevel > 2 && occupy.smallLevel > 0;
}

void GameMgr::StopAntAni(bool isStop) {
    Port<IColonyAnts>::Get().StopAntAni(isStop);
}

void GameMgr::InitPGY() {
    // pgyEntity is filled only when the load completes, so the loading flag is what stops a second
    // request in between.
    if (pgyEntity.IsAlive() || m_PGYLoading) return;
    auto* entity = framework::Svc<framework::EntityService>();
    if (!entity) return;
    auto data = std::make_shared<EntityData>(EntityExtension::GenerateSerialId(), kPGYEntityId);
    // Set before the request, because a callback that ran inside the call would clear it first and
    // a later set would then block every further request.
    m_PGYLoading = true;
    engine::Ref<GameMgr> self(this);
    try {
        EntityExtension::ShowEffect(
            *entity,
            [self](framework::Entity* shown) {
                auto* mgr = self.Get();
                if (!mgr) return;
                mgr->m_PGYLoading = false;
                mgr->pgyEntity = shown;
                if (shown) shown->transform()->SetLocalPosition(mgr->startPos);
            },
            data);
    } catch (const std::exception& e) {
        // Clearing the flag lets a later call try again after a failed request.
        m_PGYLoading = false;
        engine::Log::Error(std::string("GameMgr: the bonus pickup cannot be shown: ") + e.what());
    }
}

IAnt* GameMgr::GetNeedAssignCtrl(IAnt* ctrl) const {
    // An answer of -1 marks a controller that wants ants. List order decides between several, and
    // a null ctrl excludes none.
    for (IAnt* a : m_IAntControls)
        if (a != ctrl && a->NeedAssiginAnt() == -1) return a;
    return nullptr;
}

} // namespace Moru
