/*
 * Keeps the two sides of a battle as lists of unit references and supplies the queries, loading
 * steps and clean-up that battle modes build on. Entries can outlast their units, so the queries
 * and sweeps pass them through LiveUnit, which drops destroyed and pooled ones. Pending loads
 * share m_WaitLoadAssets: a key goes in as false before its request, the callback turns it true,
 * and WaitLoad reports once no false is left. Loads must therefore be entered before the wait
 * first checks, or it ends without them. Load and show callbacks test a reference to the mode
 * first, since the mode may be gone when they run.
 */
#include "battles/fight/FightBaseSystem.h"

#include <algorithm>
#include <limits>

#include <glm/geometric.hpp>

#include "battles/occupy/OccupyCommon.h"
#include "combat/buffs/FightPropertyHelper.h"
#include "combat/steering/CheckRangeUtils.h"
#include "combat/fighters/InsectBaseEntity.h"
#include "combat/fighters/SoldierBaseEntity.h"
#include "combat/fighters/SoldierData.h"
#include "core/Format.h"
#include "core/TimerTool.h"
#include "engine/Log.h"
#include "framework/EntityService.h"
#include "framework/Framework.h"
#include "heroes/SpecialAntBaseData.h"
#include "save/records/FightRewardTypes.h"
#include "save/records/SaveOccupyData.h"
#include "save/records/SaveSpecialAntMgr.h"
#include "shell/entities/EntityExtension.h"
#include "shell/forms/WidgetHelpers.h"
#include "shell/scenes/PointMgr.h"
#include "tables/managers/TableManagers.h"
#include "tables/rows/ColonyRows.h"
#include "tables/rows/HeroRows.h"

namespace Moru {

namespace {
constexpr int TombstoneEntityId = 70000;
// Added to y only: a unit that fell at (2, 0, 5) gets its tombstone at (2, 0.42, 5).
constexpr float TombstoneLift = 0.42f;

platform::TransformListPtr NewList() {
    return std::make_shared<platform::TransformList>();
}
} // namespace

// Each list is allocated here, so the sides can be dereferenced without a null test, as
// TakeFromSide and PreFinishFight do.
FightBaseCore::FightBaseCore()
    : AntLst(NewList()), EnemyLst(NewList()), deathLst(NewList()), tempLst(NewList()) {}

// A copy is a mode of its own: it starts with empty sides and nothing pending.
FightBaseCore::FightBaseCore(const FightBaseCore& other)
    : engine::Component(other), IFight(other), fightingDelay(other.fightingDelay), AntLst(NewList()),
      EnemyLst(NewList()), deathLst(NewList()), tempLst(NewList()) {}

// A transform that carries no InsectBaseEntity passes as live; the availability test applies to
// insect units alone.
engine::Transform* FightBaseCore::LiveUnit(const engine::Ref<engine::Transform>& entry) {
    engine::Transform* t = entry.Get();
    if (!t) return nullptr;
    // A hidden entity waits in its pool: it is no longer on the battlefield.
    if (InsectBaseEntity* unit = InsectBaseEntity::Of(t); unit && !unit->Available()) return nullptr;
    return t;
}

// Keeps the order of the side's list and leaves out entries with no insect unit behind them.
std::vector<ArrangeUnit> FightBaseCore::ArrangeUnits(const platform::TransformList& list) {
    std::vector<ArrangeUnit> out;
    for (const auto& entry : list) {
        engine::Transform* t = LiveUnit(entry);
        auto* unit = InsectBaseEntity::Of(t);
        if (!unit) continue;
        ArrangeUnit u;
        u.transform = t;
        u.agent = unit->m_Agent.Get();
        // The ranged type is tested before the general soldier type, so a unit that is both counts
        // as RemoteSoldier. A hero keeps the default kind and is told apart by heroType.
        if (dynamic_cast<AntRemoteSoldierEntity*>(unit))
            u.kind = ArrangeUnit::Kind::RemoteSoldier;
        else if (dynamic_cast<SoldierBaseEntity*>(unit))
            u.kind = ArrangeUnit::Kind::ShortSoldier;
        else if (auto info = unit->HeroInfo())
            u.heroType = info->antType;
        out.push_back(u);
    }
    return out;
}

// Compares raw pointers and does not ask LiveUnit, so a unit already hidden in its pool can still
// be taken out. The unit must not be null: a destroyed entry also yields null and would be the one
// removed. At most one entry goes, and the rest keep their order.
bool FightBaseCore::Take(platform::TransformList& list, engine::Transform* unit) {
    auto it = std::find_if(list.begin(), list.end(), [unit](const auto& r) { return r.Get() == unit; });
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

bool FightBaseCore::Holds(const platform::TransformList& list, engine::Transform* unit) {
    return std::any_of(list.begin(), list.end(), [unit](const auto& r) { return r.Get() == unit; });
}

bool FightBaseCore::HasEntityRow(int entityId, const std::string& who) {
    if (TableManagers::RowOf<Rows::DREntity>(entityId)) return true;
    engine::Log::Error(Format("{0}: no entity row {1}", who, entityId));
    return false;
}

void FightBaseCore::SetUnitStats(InsectBaseData& data, const IdleNum& hp, const IdleNum& def,
                                 const IdleNum& atk) {
    data.SetMaxHP(hp);
    data.SetHP(hp);
    data.SetDEF(def);
    data.SetATK(atk);
}

// Each record is an object of its own, so one unit's record can change without touching the
// others. A soldiers card with a count of 3 gives three records with equal stats; a hero or boss
// card gives one whatever its soldier count says.
std::vector<std::shared_ptr<SaveOccupyAntInfo>> FightBaseCore::OfferUnitRecords(const LevelCardReward& card) {
    InsectGroupType group = InsectGroupType::None;
    int count = 0;
    switch (card.awardType) {
    case LevelCardAwardType::specialAnt:
        group = InsectGroupType::SpecialAnt;
        count = 1;
        break;
    case LevelCardAwardType::bossInsect:
        group = InsectGroupType::Boss;
        count = 1;
        break;
    case LevelCardAwardType::soldiers:
        group = InsectGroupType::AttackAnt;
        count = card.soldierAntCount;
        break;
    // Any other award leaves count at 0, so the loop does not run and the result is empty.
    default:
        break;
    }
    std::vector<std::shared_ptr<SaveOccupyAntInfo>> records;
    for (int i = 0; i < count; ++i) {
        auto record = std::make_shared<SaveOccupyAntInfo>();
        record->ATK = OccupyCommon::Big(card.atk.value_or(""));
        record->DEF = OccupyCommon::Big(card.def.value_or(""));
        record->HP = OccupyCommon::Big(card.hp.value_or(""));
        record->lv = card.lv;
        record->groupType = group;
        record->id = card.Id;
        records.push_back(std::move(record));
    }
    return records;
}

// Compares squared distances, which order the same way and need no root. The strict test keeps the
// earlier entry on a tie, and tr itself is skipped so that a unit asking about its own side does
// not find itself. Null when no other live unit is left.
engine::Transform* FightBaseCore::Nearest(const platform::TransformListPtr& list, engine::Transform* tr) {
    if (!tr || !list) return nullptr;
    engine::Transform* best = nullptr;
    float bestSq = std::numeric_limits<float>::max();
    const glm::vec3 from = tr->position();
    for (const auto& entry : *list) {
        engine::Transform* t = LiveUnit(entry);
        if (!t || t == tr) continue;
        const glm::vec3 d = t->position() - from;
        const float sq = glm::dot(d, d);
        if (sq < bestSq) {
            bestSq = sq;
            best = t;
        }
    }
    return best;
}

// Appends to lst without clearing it, so a caller that reuses a list must empty it first. The edge
// is outside: with a radius of 3 the limit is 9, and a unit exactly 3 away is left out.
void FightBaseCore::RangeOf(const platform::TransformListPtr& list, const glm::vec3& targetPos,
                            float radiuSqr, platform::TransformList& lst) {
    if (!list) return;
    // Callers pass a radius under this name.
    const float r2 = radiuSqr * radiuSqr;
    for (const auto& entry : *list) {
        engine::Transform* t = LiveUnit(entry);
        if (!t) continue;
        const glm::vec3 d = t->position() - targetPos;
        if (glm::dot(d, d) < r2) lst.push_back(t);
    }
}

void FightBaseCore::RectangleOf(const platform::TransformListPtr& list, engine::Transform* attacker,
                                float distance, float width, platform::TransformList& lst) {
    if (!list || !attacker) return;
    for (const auto& entry : *list) {
        engine::Transform* t = LiveUnit(entry);
        if (t && CheckRangeUtils::CheckRectangleRange(attacker, t, distance, width)) lst.push_back(t);
    }
}

void FightBaseCore::WaitLoad(std::function<void(int)> callBack) {
    engine::StartRoutine(this, WaitLoadRoutine(std::move(callBack)));
}

// The table is checked once per frame, after that frame's work, so loads entered later in the
// frame that started the wait still count. An empty table counts as loaded, and the callback then
// comes at the first frame end.
engine::Routine FightBaseCore::WaitLoadRoutine(std::function<void(int)> callBack) {
    for (;;) {
        co_await engine::EndOfFrame();
        const bool all = std::all_of(m_WaitLoadAssets.begin(), m_WaitLoadAssets.end(),
                                     [](const auto& kv) { return kv.second; });
        if (!all) continue;
        // Emptied before the callback, so loads that the callback itself enters are not wiped and
        // can be waited for anew.
        m_WaitLoadAssets.clear();
        if (callBack) callBack(1);
        co_return;
    }
}

void FightBaseCore::OpenPropertypeAtk() {
    // The lists are shared, so a timer that outlives the mode still finds them.
    TimerTool::OpenOnce(fightingDelay, [ants = AntLst, enemys = EnemyLst] {
        // The sides are walked when the timer fires, not when it is set: with a delay of 3
        // seconds, a unit that joins after 2 is opened too, while one that joins after 4 is not
        // reached by this timer.
        for (const auto& side : {ants, enemys})
            for (const auto& entry : *side)
                if (InsectBaseEntity* unit = InsectBaseEntity::Of(LiveUnit(entry)))
                    unit->canPropertypeAtk = true;
    });
}

// isFinishFight is not touched here, so tombstones can still be created between this step and the
// real finish.
void FightBaseCore::PreFinishFight() {
    _fightState = FightState::willFinish;
    for (const auto& side : {AntLst, EnemyLst})
        for (const auto& entry : *side)
            if (InsectBaseEntity* unit = InsectBaseEntity::Of(LiveUnit(entry))) unit->isFighting = false;
    FightPropertyHelper::ClearProperty(AntLst, EnemyLst);
}

void FightBaseCore::CreateTombStone(const glm::vec3& pos) {
    if (isFinishFight) return;
    auto* entities = framework::Svc<framework::EntityService>();
    if (!entities) return;
    auto data = std::make_shared<CommonData>(EntityExtension::GenerateSerialId(), TombstoneEntityId);
    data->SetPosition(pos + glm::vec3(0.f, TombstoneLift, 0.f));
    // The show completes later, when the mode may already be destroyed; the callback goes through
    // this reference before it touches the member list.
    engine::Ref<engine::Component> self(this);
    const int serialId = data->SerialId();
    EntityExtension::ShowEntityCallBack(
        *entities,
        [self, this, serialId](framework::Entity*) {
            // The id is recorded once the tombstone is really shown, so ClearTombStone covers
            // those on the field and not one still loading.
            if (self.Get()) m_TombstoneLst.push_back(serialId);
        },
        data);
}

void FightBaseCore::ClearTombStone() {
    auto* entities = framework::Svc<framework::EntityService>();
    if (!entities) return;
    for (int serialId : m_TombstoneLst)
        if (entities->HasEntity(serialId)) entities->HideEntity(serialId);
}

// ---- the steps of the modes that fight the levels of a stage ----

int FightBaseCore::AddPendingShow() {
    const int serialId = EntityExtension::GenerateSerialId();
    m_WaitLoadAssets[serialId] = false;
    return serialId;
}

void FightBaseCore::LoadStageAssets(int stageId, int levelLimit,
                                    std::function<void(std::shared_ptr<StageData>)> onStage,
                                    std::vector<std::shared_ptr<LevelData>>& levels,
                                    std::function<void(std::shared_ptr<SceneItemData>)> onItem) {
    // Holds the wait open while the stage's nodes, and so their keys, are still unknown.
    m_WaitLoadAssets[stageId] = false;
    engine::Ref<engine::Component> self(this);
    // The level callbacks write through this pointer long after the call returns, guarded by the
    // mode's reference alone. The vector must live as long as the mode, as a member does; a local
    // one would dangle.
    auto* levelList = &levels;
    LevelDataLoader::LoadStage(stageId, [this, self, stageId, levelLimit, levelList,
                                         onStage = std::move(onStage),
                                         onItem = std::move(onItem)](std::shared_ptr<StageData> stage) {
        if (!self.Get()) return;
        if (stage) {
            // Called without a test, so onStage must hold a function. It runs before any node is
            // requested, and not at all when the stage is missing.
            onStage(stage);
            int levelsRead = 0;
            for (const NodeData& node : stage->nodeDataLst) {
                const int key = node.nodeId;
                if (node.levelNodeType == LevelNodeType::level) {
                    // Skips the node instead of ending the loop, so scene items behind the limit
                    // still load. With a limit of 2 and the nodes level, item, level, level, item,
                    // the third level is dropped and both items are read.
                    if (levelLimit >= 0 && levelsRead >= levelLimit) continue;
                    ++levelsRead;
                    // Entered before the request, so that an answer arriving at once is not
                    // overwritten with false.
                    m_WaitLoadAssets[key] = false;
                    LevelDataLoader::LoadLevel(
                        key, [this, self, key, levelList](std::shared_ptr<LevelData> level) {
                            if (!self.Get()) return;
                            // Settled whether or not a level came; a null one is kept out of the
                            // list, which SortLevels relies on.
                            m_WaitLoadAssets[key] = true;
                            if (level) levelList->push_back(std::move(level));
                        });
                } else {
                    m_WaitLoadAssets[key] = false;
                    LevelDataLoader::LoadSceneItem(
                        key, [this, self, key, onItem](std::shared_ptr<SceneItemData> item) {
                            if (!self.Get()) return;
                            m_WaitLoadAssets[key] = true;
                            if (item && onItem) onItem(std::move(item));
                        });
                }
            }
        }
        // Set after the loop has entered the node keys, so the wait never sees a settled stage
        // whose nodes are not yet listed.
        m_WaitLoadAssets[stageId] = true;
    });
}

// Levels arrive in the order their loads finish, so sort only after the wait has ended. Entries
// must not be null.
void FightBaseCore::SortLevels(std::vector<std::shared_ptr<LevelData>>& levels) {
    std::stable_sort(levels.begin(), levels.end(),
                     [](const auto& a, const auto& b) { return a->levelId < b->levelId; });
}

// The save record inside is newly made and carries nothing from the player's save; the stats have
// to be set by the caller, for instance with SetUnitStats.
std::shared_ptr<SoldierBaseData> FightBaseCore::LevelSoldierData(int serialId, bool remote) {
    if (remote)
        return std::make_shared<RemoteAntData>(serialId, RemoteSoldierEntityId, FightType::Level,
                                               std::make_shared<SaveRemoteAntData>());
    return std::make_shared<ShortAntData>(serialId, ShortSoldierEntityId, FightType::Level,
                                          std::make_shared<SaveShortAntData>(), false);
}

std::shared_ptr<SaveSpecialAntInfo> FightBaseCore::LevelHeroRecord(int id, int lv) {
    auto info = std::make_shared<SaveSpecialAntInfo>();
    info->Id = id;
    info->lv = lv;
    if (const auto* row = TableManagers::RowOf<Rows::DRSpecialAnt>(id)) info->antType = row->SpecialAntType();
    // Comes last because the call is given nothing but the record: id, level and class must
    // already be in it. Without a table row the class keeps its default.
    SaveSpecialAntMgr::Instance().SetSkillAndDev(*info);
    return info;
}

// The placed function is called without a test and must not be empty.
void FightBaseCore::ShowPlayerHero(const std::shared_ptr<SaveSpecialAntInfo>& info, int entityId, float ratio,
                                   const glm::vec3& at, std::function<void(InsectBaseEntity&)> placed) {
    auto* entities = framework::Svc<framework::EntityService>();
    if (!entities) return;
    const int serialId = AddPendingShow();
    auto data = std::make_shared<SpecialAntBaseData>(serialId, entityId, FightType::Level, info);
    data->SetPosition(at);
    engine::Ref<engine::Component> self(this);
    EntityExtension::ShowEntityCallBack(
        *entities,
        [this, self, serialId, ratio, placed = std::move(placed)](framework::Entity* e) {
            if (!self.Get()) return;
            // Settled before the type check, so an entity with some other logic cannot leave the
            // wait hanging.
            m_WaitLoadAssets[serialId] = true;
            auto* unit = dynamic_cast<InsectBaseEntity*>(e->Logic());
            if (!unit) return;
            unit->SetInsectGroupType(InsectGroupType::SpecialAnt);
            // The ratio applies to maximum health: 0.25 of a maximum of 400 enters the battle with
            // 100.
            if (auto& d = unit->m_InsectBaseData) d->SetHP(d->m_MaxHP * ratio);
            unit->InitBar();
            AddFightInsect(unit->transform(), CampType::Player);
            placed(*unit);
        },
        data);
}

// The flag is false both for a player unit and for one found on neither side; only the returned
// list tells these two apart.
platform::TransformList* FightBaseCore::TakeFromSide(engine::Transform* unit, bool& enemy) {
    enemy = Take(*EnemyLst, unit);
    if (enemy) return EnemyLst.get();
    return Take(*AntLst, unit) ? AntLst.get() : nullptr;
}

void FightBaseCore::HideUnit(engine::Transform* t) const {
    auto* unit = InsectBaseEntity::Of(t);
    if (!unit) return;
    // Cleared only when it points to this mode, so a unit already handed to another owner keeps
    // it.
    if (unit->m_OwnerCtr == this) unit->m_OwnerCtr = nullptr;
    if (auto* entities = framework::Svc<framework::EntityService>())
        EntityExtension::HideEntity(*entities, unit);
}

// The sides are walked directly, without a copy, so visit must not add units to them or take any
// out.
void FightBaseCore::HideRemovedAndVisit(platform::TransformList& removed,
                                        const std::function<void(InsectBaseEntity&, bool)>& visit) const {
    for (const auto& entry : removed)
        HideUnit(LiveUnit(entry));
    removed.clear();
    for (const auto& side : {EnemyLst, AntLst})
        for (const auto& entry : *side)
            if (auto* unit = InsectBaseEntity::Of(LiveUnit(entry))) visit(*unit, side == AntLst);
}

} // namespace Moru
