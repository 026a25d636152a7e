/*
 * Runs the honeydew job around one queue of waiting drops. StartCollect queues a drop and moves
 * one ant over from another job; CollectFinish credits a drop and takes it out; HandBack returns
 * the ant to the free pool. The ant counts live in the save records, so each transfer lowers one
 * number and raises another to keep the total unchanged. A drop's info must be set before it can
 * be queued or cancelled. While no ant is held, the hint line follows the queue, and since its
 * entity is shown through a callback, the queue is examined again when the line arrives.
 */
#include "colony/honeydew/HoneydewCollectSystem.h"

#include <algorithm>

#include "colony/ants/AntWorkHoneydewState.h"
#include "colony/dig/DigSystem.h"
#include "colony/ants/FreeAntSystem.h"
#include "colony/meat/MeatCollectSystem.h"
#include "colony/plants/PlantsCollectSystem.h"
#include "shell/scenes/PointMgr.h"
#include "colony/honeydew/RingRoute.h"
#include "shell/forms/FormTips.h"
#include "shell/forms/GameUIMgr.h"
#include "shell/forms/RewardFormData.h"
#include "shell/forms/UIExtension.h"
#include "combat/SceneCreatures.h"
#include "core/TimerTool.h"
#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "engine/Time.h"
#include "events/ColonyEvents.h"
#include "events/FireEvent.h"
#include "framework/EntityService.h"
#include "framework/Framework.h"
#include "framework/UIService.h"
#include "save/records/SaveWorldMgr.h"
#include "shell/entities/EntityExtension.h"
#include "shell/forms/WidgetHelpers.h"

namespace Moru {

namespace {} // namespace

void HoneydewCollectSystem::BuildScene(std::function<void(int)> callBack) {
    // The pointer leads into the world's save, which must be loaded by now; what is changed
    // through it is changed in the save itself.
    m_SaveData = &SaveWorldMgr::Instance().SaveData()->saveHoneydewData;
    PointMgr* points = PointMgr::Instance();
    for (int i = 0; i < m_SaveData->antAssignNum(); ++i)
        ShowJobAnt(EntityExtension::GenerateSerialId(),
                   points ? points->GetPlantAntBornRandomPoint() : glm::vec3(0.f), WorkAntType::Honeydew,
                   RestNodeId, nullptr, false);
    if (callBack) callBack(1);
}

void HoneydewCollectSystem::Init() {
    SubscribeAntAssign();
}

void HoneydewCollectSystem::DelayStart() {
    // AssiginAnt sends an ant to rest when the queue is empty at that moment. Should drops have
    // been queued since, the ants are set to work here.
    if (!IsNeedCollect()) return;
    for (const auto& ref : WalkAnts())
        if (AntWorkEntity* ant = ref.Get()) ant->ChangeFmsState<AntWorkCollectHoneydewState>();
}

HoneydewEntity* HoneydewCollectSystem::DropOf(int entityId) const {
    // Null stands for three cases alike: no entity service, no entity under that id, or an entity
    // that is not a honeydew drop. StartCollect and CancelCollect then do nothing.
    auto* entities = framework::Svc<framework::EntityService>();
    framework::Entity* entity = entities ? entities->GetEntity(entityId) : nullptr;
    return entity ? dynamic_cast<HoneydewEntity*>(entity->Logic()) : nullptr;
}

void HoneydewCollectSystem::StartCollect(int entityId, bool isInit) {
    HoneydewEntity* drop = DropOf(entityId);
    if (!drop || !drop->info) return;
    // A drop may stand in the queue once only; a second request shows a tip and leaves its state
    // untouched.
    const bool queued = std::any_of(waitCollectList.begin(), waitCollectList.end(),
                                    [drop](const auto& ref) { return ref.Get() == drop; });
    if (queued) {
        FormTips::AtTouch("25105", 0.25f, 2.5f);
        return;
    }
    waitCollectList.push_back(drop);
    // The info is the record held by the save, so the waiting state is saved with it. A drop
    // restored in another state than None also becomes Wait here.
    drop->info->collectType = CollectType::Wait;
    drop->SetCollectTips(CollectType::Wait);
    SetAssignAntNum();
    if (isInit) return;
    // The ant count is read a frame later, after the assignment above has had time to bring an ant
    // in; the line is drawn only if there is still none. The reference covers a collector that is
    // gone by then.
    engine::Ref<HoneydewCollectSystem> self(this);
    TimerTool::OpenOnce(engine::Time::dt, [self] {
        HoneydewCollectSystem* collector = self.Get();
        if (collector && collector->GetAntNum() == 0) collector->DisplayLineRenderer();
    });
}

void HoneydewCollectSystem::CancelCollect(int entityId) {
    HoneydewEntity* drop = DropOf(entityId);
    if (!drop || !drop->info) return;
    // A drop in IsCollect can no longer be cancelled: the player gets a tip, and queue and state
    // stay as they are.
    if (drop->info->collectType == CollectType::IsCollect) {
        FormTips::AtTouch("25106", 0.25f, 2.5f);
        return;
    }
    drop->info->collectType = CollectType::None;
    drop->SetCollectTips(CollectType::None);
    std::erase_if(waitCollectList, [drop](const auto& ref) { return ref.Get() == drop; });
    // The cancelled drop may have been the one the line led to, so the route is worked out again
    // for the nearest of the rest.
    if (waitCollectList.empty())
        HideLine(lineRenderer.Get());
    else if (GetAntNum() == 0)
        DisplayLineRenderer();
}

void HoneydewCollectSystem::SetAssignAntNum() {
    // One ant serves the whole queue: with a number of 1 or more already assigned, further drops
    // bring no other ant.
    if (!m_SaveData || waitCollectList.empty() || m_SaveData->antAssignNum() >= 1) return;
    SaveWorldData& world = *SaveWorldMgr::Instance().SaveData();
    // A job's number through its controller when it is in the scene, else its record.
    struct Job {
        IAnt* ctrl;
        SaveBaseArchiveData& record;
        int Num() const { return ctrl ? ctrl->GetAntAssignNum() : record.antAssignNum(); }
        void Take() const {
            if (ctrl)
                ctrl->SetAssignAntNum(Num() - 1);
            else
                record.SetAntAssignNum(Num() - 1);
        }
    };
    const Job dig{DigSystem::Existing(), world.digData};
    const Job plant{PlantsCollectSystem::Existing(), world.savePlantCollectionData};
    const Job meat{MeatCollectSystem::Existing(), world.saveMeatCollectionData};
    const Job freeAnts{FreeAntSystem::Existing(), world.saveFreeAntData};
    // Meat gives the ant only when it is strictly ahead of both others, and dig wins a tie with
    // plants. With dig 2, plants 3 and meat 3, meat is not above 3 and 2 is below 3, so plants
    // drop to 2. With dig 2, plants 2 and meat 1, dig drops to 1.
    const int d = dig.Num(), p = plant.Num(), m = meat.Num();
    if (d == 0 && p == 0 && m == 0) {
        // Only an ant that exists may be taken: with none free, the drops wait.
        if (freeAnts.Num() < 1) return;
        freeAnts.Take();
    } else if (m > std::max(d, p)) {
        meat.Take();
    } else if (d < p) {
        plant.Take();
    } else {
        dig.Take();
    }
    m_SaveData->SetAntAssignNum(1);
    // Sent after both numbers have changed, so a listener that reads them sees the ant already
    // moved.
    FireEvent<AntAssignEventArgs>(this);
}

// Sets the record's number alone: no other job gives up an ant for it and no event is sent.
void HoneydewCollectSystem::SetAssignAntNum(int num, int num2) {
    (void)num2;
    if (m_SaveData) m_SaveData->SetAntAssignNum(num);
}

HoneydewEntity* HoneydewCollectSystem::NearestWaiting(const glm::vec3& from) const {
    HoneydewEntity* best = nullptr;
    // The search starts with AntSearch as the distance to beat, so a drop that far away or farther
    // is not found. Null therefore does not prove that the queue is empty.
    float bestDistance = RingRoute::AntSearch;
    for (const auto& ref : waitCollectList) {
        HoneydewEntity* drop = ref.Get();
        if (!drop) continue;
        const float d = engine::Vec::Distance(drop->transform()->position(), from);
        if (d < bestDistance) {
            bestDistance = d;
            best = drop;
        }
    }
    return best;
}

void HoneydewCollectSystem::ShowLine(std::function<void(engine::Line*)> shown) {
    auto* entities = framework::Svc<framework::EntityService>();
    if (!entities) return;
    EntityExtension::ShowEntityCallBack(
        *entities,
        [shown](framework::Entity* entity) {
            engine::Line* line = entity ? entity->gameObject()->Get<engine::Line>() : nullptr;
            if (!line) {
                engine::Log::Error("the route line entity has no line");
                return;
            }
            entity->transform()->SetEuler(glm::vec3(-90.f, 0.f, 0.f));
            if (shown) shown(line);
        },
        std::make_shared<CommonData>(EntityExtension::GenerateSerialId(), LineEntityId));
}

void HoneydewCollectSystem::DrawRoute(engine::Line* line, const glm::vec3& start,
                                      const std::vector<glm::vec3>& route) {
    if (!line) return;
    std::vector<glm::vec3> points;
    points.reserve(route.size() + 1);
    points.push_back(start);
    points.insert(points.end(), route.begin(), route.end());
    line->SetPoints(points);
}

void HoneydewCollectSystem::HideLine(engine::Line* line) {
    auto* entities = framework::Svc<framework::EntityService>();
    if (!line || !entities) return;
    auto* logic = line->gameObject()->Get<CommonEntity>();
    // The line's entity may already be hidden while the reference to the line remains; Available
    // keeps it from being hidden twice.
    if (logic && logic->Available()) EntityExtension::HideEntity(*entities, logic);
}

engine::Line* HoneydewCollectSystem::ShownLine() const {
    engine::Line* line = lineRenderer.Get();
    auto* logic = line ? line->gameObject()->Get<CommonEntity>() : nullptr;
    return logic && logic->Available() ? line : nullptr;
}

void HoneydewCollectSystem::DisplayLineRenderer() {
    const glm::vec3 start = PointMgr::AntHolePos();
    HoneydewEntity* drop = NearestWaiting(start);
    PointMgr* points = PointMgr::Instance();
    if (!drop || !points) return;
    const std::vector<glm::vec3> route = RingRoute::Compute(start, drop->transform()->position(),
                                                            points->CollectPath(), RingRoute::HintSearch);
    // A line whose entity went back to its pool is shown anew, so the hint comes back.
    if (engine::Line* line = ShownLine()) {
        DrawRoute(line, start, route);
        return;
    }
    // Until the requested line arrives, further calls would each show another line entity. They
    // can be dropped, because the callback computes the route from the queue as it is then.
    if (m_LineRequested) return;
    m_LineRequested = true;
    engine::Ref<HoneydewCollectSystem> self(this);
    ShowLine([self](engine::Line* shown) {
        HoneydewCollectSystem* collector = self.Get();
        if (!collector) return;
        collector->m_LineRequested = false;
        collector->lineRenderer = shown;
        // The queue may have changed while the line was on its way.
        const glm::vec3 from = PointMgr::AntHolePos();
        HoneydewEntity* nearest = collector->NearestWaiting(from);
        PointMgr* pts = PointMgr::Instance();
        // An ant may have been taken on, or the last drop cancelled, since the request. The line
        // is then hidden at once, but stays in lineRenderer.
        if (!nearest || !pts || collector->GetAntNum() > 0) {
            HideLine(shown);
            return;
        }
        DrawRoute(shown, from,
                  RingRoute::Compute(from, nearest->transform()->position(), pts->CollectPath(),
                                     RingRoute::HintSearch));
    });
}

void HoneydewCollectSystem::CollectFinish(HoneydewEntity* entity) {
    if (!entity || !m_SaveData) return;
    // Comes first because it needs the record still in the save's lists: which list holds it
    // decides how the drop flies off.
    if (HoneydewSystem* drops = HoneydewSystem::Existing()) drops->ReceiveHoneydew(entity);
    if (entity->info) {
        // ReceiveHoneydew normally has removed the record already and this finds nothing; it does
        // the work when there is no HoneydewSystem.
        std::erase(m_SaveData->landInfoList, entity->info);
        entity->info->collectType = CollectType::CollectFinish;
    }
    std::erase_if(waitCollectList, [entity](const auto& ref) { return ref.Get() == entity; });
    // The collect tip of this drop, when one is open, has nothing left to offer.
    if (auto* ui = framework::Svc<framework::UIService>())
        if (auto* tip = dynamic_cast<ICollectTipsForm*>(UIExtension::GetUIForm(*ui, UIFormId::UICollectTips)))
            if (tip->TipEntity() == entity)
                if (GameUIMgr* forms = GameUIMgr::Instance())
                    forms->CloseUI(dynamic_cast<framework::UIFormLogic*>(tip));
    m_SaveData->collectCount += 1;
    FireEvent<CollectHoneydewEventAgrs>(this);
}

void HoneydewCollectSystem::HandBack(AntWorkEntity* ant) {
    if (!ant || !m_SaveData) return;
    // The ant is sent to rest while this system still controls it, and only then leaves its list.
    // With one ant here and 3 in the free pool, the numbers end as 0 and 4.
    BackRest(ant);
    m_SaveData->SetAntAssignNum(0);
    RemoveAnt(ant);
    FreeAntSystem* freeAnts = FreeAntSystem::Existing();
    if (!freeAnts) {
        // Nobody to hand it to: its number goes to the free pool's record all the same.
        SaveWorldData& world = *SaveWorldMgr::Instance().SaveData();
        world.saveFreeAntData.SetAntAssignNum(world.saveFreeAntData.antAssignNum() + 1);
        return;
    }
    // The pool counts it before taking it, so that a later death lowers the pool's number.
    ant->SetIControl(freeAnts);
    freeAnts->SetAssignAntNum(freeAnts->GetAntAssignNum() + 1);
    freeAnts->AssiginAnt(ant);
}

void HoneydewCollectSystem::AssiginAnt(EntityMoru* antEnt) {
    auto* ant = dynamic_cast<AntWorkEntity*>(antEnt);
    if (!ant) return;
    m_AntLst.push_back(ant);
    // The ant is in the list before its state is chosen, so it counts as held whichever way it
    // goes.
    if (waitCollectList.empty())
        BackRest(ant);
    else
        ant->ChangeFmsState<AntWorkCollectHoneydewState>();
}

void HoneydewCollectSystem::BackRest(EntityMoru* antEnt) {
    PointMgr* points = PointMgr::Instance();
    IAntControlExtension::BackRestExt(this, dynamic_cast<AntWorkEntity*>(antEnt),
                                      points ? points->GetPlantAntBornRandomPoint() : glm::vec3(0.f),
                                      RestNodeId);
}

} // namespace Moru
