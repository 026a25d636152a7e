/*
 * Runs an occupy battle as a chain of levels along a row of points in the scene. Starting loads
 * the stage, builds items, enemies and player units, waits for their models and then enters the
 * level; emptying a side decides it, and a win leads to the next level, by way of a card choice
 * where the level offers cards, or to the end of the stage. Asynchronous shows register a pending
 * key that their callback must set, since the next step waits on those keys. Progress lives in the
 * shared save data, where the level number is one more than the index used here. Delayed steps go
 * through one timer list, so leaving can cancel them together.
 */
#include "battles/fight/OccFightSystemCP.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "battles/cards/OccupyCardSystem.h"
#include "battles/fight/BattleCameras.h"
#include "battles/fight/FightTrees.h"
#include "battles/fight/UIOccupyFight.h"
#include "battles/occupy/OccupyCommon.h"
#include "combat/effects/Effect.h"
#include "combat/fighters/InsectBaseEntity.h"
#include "combat/fighters/MonsterBaseEntity.h"
#include "combat/fighters/SoldierData.h"
#include "core/Format.h"
#include "core/NumberParse.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Navigation.h"
#include "engine/Rng.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "events/FightEvents.h"
#include "events/FireEvent.h"
#include "events/HeroFightEvents.h"
#include "framework/EntityService.h"
#include "framework/Framework.h"
#include "framework/SceneService.h"
#include "framework/SoundService.h"
#include "framework/UIService.h"
#include "heroes/SpecialAntBaseData.h"
#include "heroes/battle/SpecialAntBaseEntity.h"
#include "platform/BehaviorTree.h"
#include "platform/TransformTweens.h"
#include "save/archive/SavePlayerMgr.h"
#include "save/records/SaveSpecialAntMgr.h"
#include "shell/GameMgr.h"
#include "save/records/RecordServices.h"
#include "shell/entities/EntityExtension.h"
#include "shell/forms/UIExtension.h"
#include "shell/scenes/FightScenes.h"
#include "shell/scenes/SceneExtension.h"
#include "shell/sound/SoundExtension.h"
#include "tables/rows/ColonyRows.h"
#include "tables/rows/HeroRows.h"
#include "tables/rows/InsectRows.h"
#include "tables/rows/ShellRows.h"

namespace Moru {

namespace {

using OccupyCommon::Big;
using OccupyCommon::RowOf;

void SetStats(InsectBaseData& data, const InsectData& entry) {
    FightBaseCore::SetUnitStats(data, Big(entry.hp), Big(entry.def), Big(entry.atk));
}

// Gives null when there is no UI service, or when the form found is not a UIOccupyFight, so
// callers test the result before use.
UIOccupyFight* FightForm() {
    auto* ui = framework::Svc<framework::UIService>();
    return ui ? dynamic_cast<UIOccupyFight*>(UIExtension::GetUIForm(*ui, UIFormId::UIOccupyFight)) : nullptr;
}

// A variable the tree does not declare is skipped, which lets one caller set the same names on
// trees of different kinds.
void SetTree(platform::BehaviorTree* tree, const char* name, const auto& value) {
    if (tree && tree->Variable(name)) tree->SetVariable(name, value);
}

// A show of an entity without a row never calls back: its pending key would hold the
// run forever.
bool HasModel(int entityId) {
    return FightBaseCore::HasEntityRow(entityId, "OccFightSystemCP");
}

// Finds a hero only while it is in the line-up, so a saved record whose hero has since been taken
// out of it yields null.
std::shared_ptr<SaveSpecialAntInfo> RosterHero(int serialId) {
    for (const auto& info : SavePlayerMgr::Instance().SaveData()->specialAntData.antInfoList)
        if (info && info->isFightLst && info->serialId == serialId) return info;
    return nullptr;
}

// Zero stands for "not a hero, or a hero without a record"; a null unit also ends there, because
// the cast of a null pointer is null.
int HeroSerialOf(InsectBaseEntity* unit) {
    auto* hero = dynamic_cast<SpecialAntBaseEntity*>(unit);
    auto info = hero ? hero->Info() : nullptr;
    return info ? info->serialId : 0;
}

} // namespace

// The offset is rolled anew per call, so two calls in the same level give different places around
// the point. Height is left as the point has it. An index outside the points falls back to this
// object's own position.
glm::vec3 OccFightSystemCP::GetCenterPos() const {
    if (fightIndex < 0 || fightIndex >= int(pointLst.size())) return transform()->position();
    glm::vec3 p = pointLst[size_t(fightIndex)];
    p.x += engine::Rng::Float(-CenterSpread, CenterSpread);
    p.z += engine::Rng::Float(-CenterSpread, CenterSpread);
    return p;
}

// The weak check on self keeps the function from running on a destroyed battle, and the entry in
// timeLst lets Leave and OnDestroyed close a timer that is still waiting. Delayed work that
// touches this object should go through here for both reasons.
engine::Ref<TimerTool> OccFightSystemCP::Later(float seconds, std::function<void()> fn) {
    engine::Ref<OccFightSystemCP> self(this);
    auto timer = TimerTool::OpenOnce(seconds, [self, fn = std::move(fn)] {
        if (self.Get()) fn();
    });
    timeLst.push_back(timer);
    return timer;
}

// ---------------------------------------------------------------- start and loads

void OccFightSystemCP::OnStart() {
    ClaimInstance();
    SetRunning();
    const auto& root = SavePlayerMgr::Instance().SaveData();
    // This pointer shares ownership with the whole save object but points at its occupy part, so
    // the part stays valid for as long as the battle holds it.
    saveData = std::shared_ptr<SaveOccupyData>(root, &root->occupyData);
    timeLst.clear();
    itemDataLst.clear();

    pointLst.clear();
    if (engine::GameObject* p = engine::Query::FindByName("Point1")) {
        point = p;
        if (engine::Transform* centres = p->transform()->FindChild("CenterPos"))
            for (size_t i = 0; i < centres->ChildCount(); ++i)
                pointLst.push_back(centres->Child(i)->position());
    }
    // Two points are the least the geometry needs: the first pair gives the direction in which
    // enemies are set ahead, and a scene item lies midway between two neighbours. The run goes on
    // after the error, with the uses of pointLst checking their own bounds.
    if (pointLst.size() < 2)
        engine::Log::Error("OccFightSystemCP: the scene needs at least two Point1/CenterPos points");

    CameraLevel04* camera = nullptr;
    if (engine::Camera* main = engine::Cameras::Main()) camera = main->gameObject()->Get<CameraLevel04>();
    if (!camera) camera = engine::Query::FindComponent<CameraLevel04>();
    if (camera) camera->OwnerCtr = this;
    if (GameMgr* game = GameMgr::Existing()) game->curIFight = this;

    // The steps are nested because each depends on the one before: levels must be loaded before
    // BuildScene can pick one, and Init enters the fight only once the models that BuildScene
    // asked for have arrived.
    LoadStage([this] { Later(BuildDelay, [this] { BuildScene([this](int) { Init(); }); }); });
}

// Old stage data is dropped first, because the loaders append to levelLst and itemDataLst and
// would otherwise mix two stages. The done callback runs from WaitLoad, when the new lists are
// filled.
void OccFightSystemCP::LoadStage(std::function<void()> done) {
    stageData = nullptr;
    levelLst.clear();
    itemDataLst.clear();
    LoadStageAssets(
        saveData->stageId, MaxLevels,
        [this](std::shared_ptr<StageData> stage) {
            stageData = stage;
            sceneType = stage->sceneType;
        },
        levelLst, [this](std::shared_ptr<SceneItemData> item) { itemDataLst.push_back(std::move(item)); });
    WaitLoad([done = std::move(done)](int) { done(); });
}

void OccFightSystemCP::BuildScene(std::function<void(int)> callBack) {
    SortLevels(levelLst);
    m_StageDone = false;
    if (levelLst.empty()) {
        engine::Log::Error(
            Format("OccFightSystemCP: no battle to fight: stage {0} has no level", saveData->stageId));
        // Out of the scene as the leave event takes a player, heard here or not yet.
        const bool hears = m_ExitSubscription.Active();
        FightScenes::Leave(framework::EventMode::Now, this, CampType::Player);
        if (!hears) Leave();
        return;
    }
    if (saveData->lv < 1 || saveData->lv > int(levelLst.size())) {
        // A saved level outside the stage cannot be resumed: the stage starts over.
        engine::Log::Error(
            Format("OccFightSystemCP: saved level {0} is not in stage {1}; the stage starts over",
                   saveData->lv, saveData->stageId));
        ClearStage();
    }
    // The saved level counts from 1 and the index from 0, so a saved level of 3 resumes at index
    // 2. The range check above, which resets the level to 1, is what makes this index valid for
    // levelLst.
    fightIndex = saveData->lv - 1;
    CreateSceneItem();
    CreateLevel(levelLst[size_t(fightIndex)]);
    CreateAntLst();
    WaitLoad(std::move(callBack));
}

void OccFightSystemCP::CreateSceneItem() {
    auto* entities = framework::Svc<framework::EntityService>();
    if (!entities) return;
    engine::Ref<OccFightSystemCP> self(this);
    for (const auto& itemData : itemDataLst) {
        const Rows::DRItem* row = RowOf<Rows::DRItem>(itemData->itemId);
        // An item with start level 2 gets i = 1 and lies halfway between points 1 and 2, counted
        // from 0, so at least three points are needed for it. Start level 0 gives -1 and is turned
        // away by the range check below.
        const int i = itemData->itemStartLevelIndex - 1;
        if (!row || !HasModel(row->EntityId())) {
            engine::Log::Warn(Format("OccFightSystemCP: scene item {0} has no item row", itemData->itemId));
            continue;
        }
        if (i < 0 || i + 1 >= int(pointLst.size())) {
            engine::Log::Warn(
                Format("OccFightSystemCP: scene item {0} lies past the battle points", itemData->nodeId));
            continue;
        }
        const glm::vec3 pos =
            (pointLst[size_t(i)] + pointLst[size_t(i + 1)]) * 0.5f + glm::vec3(0.f, ItemLift, 0.f);
        // The key is registered just before the show is requested. The checks above have to come
        // first, since a key added for an item that is then skipped would keep WaitLoad waiting.
        const int serialId = AddPendingShow();
        auto data = std::make_shared<ChickenData>(serialId, row->EntityId());
        data->SetPosition(pos);
        const ItemType type = row->ItemType();
        const int itemId = itemData->itemId;
        EntityExtension::ShowEntityCallBack(
            *entities,
            [this, self, serialId, type, itemId, pos](framework::Entity* e) {
                if (!self.Get()) return;
                if (auto* item = e->LogicAs<ChickenEntity>()) {
                    item->itemType = type;
                    item->transform()->SetPosition(pos);
                    itemLst->push_back(item->transform());
                    item->itemId = itemId;
                }
                // The key is set even when the entity is not a ChickenEntity, so that a wrong
                // model costs one item and not the whole load.
                m_WaitLoadAssets[serialId] = true;
            },
            data);
    }
}

// Requests the level's soldiers, insects and heroes, and returns before they exist; the caller
// must follow with WaitLoad. Entries are captured by value, so the callbacks do not lean on the
// level list still being there. Stats are overwritten from the level entry once the unit is shown,
// and a unit without data joins with what it has.
void OccFightSystemCP::CreateLevel(const std::shared_ptr<LevelData>& levelData) {
    m_CurLevel = levelData;
    auto* entities = framework::Svc<framework::EntityService>();
    if (!entities || !levelData) return;
    engine::Ref<OccFightSystemCP> self(this);
    // An enemy waits, tree set but off, until its level is entered.
    auto join = [this](InsectBaseEntity& unit, const std::string& tree) {
        // The tree is chosen first and switched off after, so that the enemy does not act while
        // the rest of the level is still loading. EnterFight switches it on again.
        unit.RefreshBehavior(tree);
        unit.DisableBehavior();
        EnemyLst->push_back(unit.transform());
    };

    for (const SoldierData& entry : levelData->soldierDataLst) {
        // One soldier per entry, whatever its count.
        const bool remote = entry.antType == AntType::Remote;
        if (!HasModel(remote ? RemoteSoldierEntityId : ShortSoldierEntityId)) continue;
        const int serialId = AddPendingShow();
        std::shared_ptr<SoldierBaseData> data = LevelSoldierData(serialId, remote);
        EntityExtension::ShowEntityCallBack(
            *entities,
            [this, self, serialId, entry, remote, join](framework::Entity* e) {
                if (!self.Get()) return;
                if (auto* unit = dynamic_cast<InsectBaseEntity*>(e->Logic())) {
                    unit->SetInsectGroupType(InsectGroupType::AttackAnt);
                    if (unit->m_InsectBaseData) SetStats(*unit->m_InsectBaseData, entry);
                    join(*unit, remote ? "OccupyEnemy_Remote_Behavior" : "OccupyEnemy_Short_Behavior");
                }
                m_WaitLoadAssets[serialId] = true;
            },
            data);
    }

    for (const BossInsectData& entry : levelData->bossInsectDataLst) {
        const Rows::DRInsectNest* row = RowOf<Rows::DRInsectNest>(entry.Id);
        if (!row || !HasModel(row->EntityID())) continue;
        const int serialId = AddPendingShow();
        auto data = std::make_shared<MonsterData>(serialId, row->EntityID(), entry.Id, FightType::Level);
        EntityExtension::ShowEntityCallBack(
            *entities,
            [this, self, serialId, entry, join](framework::Entity* e) {
                if (!self.Get()) return;
                if (auto* unit = dynamic_cast<InsectBaseEntity*>(e->Logic())) {
                    unit->SetInsectGroupType(InsectGroupType::Boss);
                    if (auto& d = unit->m_InsectBaseData) {
                        SetStats(*d, entry);
                        d->lv = entry.lv;
                        d->Id = entry.Id;
                    }
                    join(*unit, "OccupyEnemy_Short_Behavior");
                    unit->EnterFight();
                }
                m_WaitLoadAssets[serialId] = true;
            },
            data);
    }

    for (const SpecialAntData& entry : levelData->specialAntDataLst) {
        const Rows::DRSpecialAnt* row = RowOf<Rows::DRSpecialAnt>(entry.Id);
        if (!row || !HasModel(row->EntityId())) continue;
        const int serialId = AddPendingShow();
        auto info = LevelHeroRecord(entry.Id, entry.lv);
        auto data = std::make_shared<SpecialAntBaseData>(serialId, row->EntityId(), FightType::Level, info);
        // Only ShortTank counts as melee here; a hero of any other type gets the remote tree.
        const bool melee = info->antType == SpecialAntType::ShortTank;
        EntityExtension::ShowEntityCallBack(
            *entities,
            [this, self, serialId, entry, melee, join](framework::Entity* e) {
                if (!self.Get()) return;
                if (auto* unit = dynamic_cast<InsectBaseEntity*>(e->Logic())) {
                    unit->SetInsectGroupType(InsectGroupType::SpecialAnt);
                    if (unit->m_InsectBaseData) SetStats(*unit->m_InsectBaseData, entry);
                    join(*unit, melee ? "OccupyEnemy_Short_Behavior" : "OccupyEnemy_Remote_Behavior");
                }
                m_WaitLoadAssets[serialId] = true;
            },
            data);
    }
}

void OccFightSystemCP::CreateAntLst() {
    std::vector<std::shared_ptr<SaveSpecialAntInfo>> heroes;
    for (const auto& info : SavePlayerMgr::Instance().SaveData()->specialAntData.antInfoList)
        if (info && info->isFightLst) heroes.push_back(info);

    if (fightIndex == 0) {
        // The first level is a fresh start, so old hero records go and each placed hero gets a new
        // one. Heroes and start points are matched by index: with five heroes and four points the
        // fifth is left out, with a warning.
        saveData->specialInfoLst.clear();
        std::vector<glm::vec3> starts;
        if (engine::GameObject* p = point.Get())
            if (engine::Transform* antPos = p->transform()->FindChild("AntPos"))
                for (size_t i = 0; i < antPos->ChildCount(); ++i)
                    starts.push_back(antPos->Child(i)->position());
        for (size_t i = 0; i < heroes.size(); ++i) {
            if (i >= starts.size()) {
                engine::Log::Warn(
                    Format("OccFightSystemCP: no start point for line-up hero {0}", int(i) + 1));
                break;
            }
            CreateSpecialAnt(heroes[i], 1.f, starts[i], nullptr, false);
            auto record = std::make_shared<SaveOccupyAntInfo>();
            record->id = heroes[i]->serialId;
            saveData->specialInfoLst.push_back(record);
        }
        return;
    }

    // A resumed run: the survivors with their health, then the line-up heroes without a
    // record (a fallen one comes back under a new record), then the living card units.
    const glm::vec3 previous(0.f);
    auto& records = saveData->specialInfoLst;
    // Pruning comes first because the two loops below rely on it: they read the remaining records
    // without a null check and expect a line-up hero behind each. A fallen hero loses its record
    // here, is then found not to be held, and returns at full ratio.
    std::erase_if(records, [](const auto& r) {
        return !r || r->healthState != HealthState::Health || !RosterHero(r->id);
    });
    for (const auto& record : records)
        CreateSpecialAnt(RosterHero(record->id), record->ratio, previous, nullptr, false);
    for (const auto& hero : heroes) {
        // Without this test a survivor created from its record just above would be created a
        // second time from the line-up.
        const bool held = std::any_of(records.begin(), records.end(),
                                      [&](const auto& r) { return r->id == hero->serialId; });
        if (held) continue;
        auto record = std::make_shared<SaveOccupyAntInfo>();
        record->id = hero->serialId;
        records.push_back(record);
        CreateSpecialAnt(hero, 1.f, previous, nullptr, false);
    }
    for (const auto& record : saveData->cardAntInfoLst)
        if (record && record->healthState == HealthState::Health)
            CreateCard(record, previous, record->ratio, false);
}

// Runs once per scene, after the first build; replays and later stages call EnterFight directly,
// as the form and the subscription are already there. The subscription is guarded so that one exit
// event does not run Leave twice.
void OccFightSystemCP::Init() {
    EnterFight();
    OccupyCommon::OpenForm(
        UIFormId::UIOccupyFight,
        OccupyCommon::Loc("90006", stageData ? stageData->stageId : saveData->stageId, fightIndex + 1));
    if (OccupyCardSystem* cards = OccupyCardSystem::Instance()) cards->Init();
    if (!m_ExitSubscription.Active())
        m_ExitSubscription.Subscribe<ExitFightSceneEventArgs>(
            [this](const void* s, ExitFightSceneEventArgs& e) { OnExitFightScene(s, e); });
}

// ---------------------------------------------------------------- player units

glm::vec3 OccFightSystemCP::PlacePos(const glm::vec3& pos) const {
    // A zero position means "none given" and is replaced by the point of the level before: at
    // index 2 that is point 1, so resumed units start where the last level was fought. At index 0
    // there is no earlier point and the zero is returned.
    if (pos != glm::vec3(0.f)) return pos;
    const int previous = fightIndex - 1;
    return previous >= 0 && previous < int(pointLst.size()) ? pointLst[size_t(previous)] : pos;
}

void OccFightSystemCP::Place(InsectBaseEntity& unit, const glm::vec3& pos) const {
    const glm::vec3 at = PlacePos(pos);
    // A unit with a navigation agent is moved by warping it, so that agent and transform agree.
    // The transform is set directly only when there is no agent or the warp fails.
    if (engine::NavAgent* agent = unit.m_Agent.Get(); !agent || !agent->Warp(at))
        unit.transform()->SetPosition(at);
    unit.transform()->SetEuler({0.f, PlayerYaw, 0.f});
}

// Serves line-up heroes and card heroes alike. A card hero comes with its occupy record, and the
// entry in cardDic is what later lets RemoveEntity and FightContinue write its fall and health to
// that record; a line-up hero is matched by serial id instead.
void OccFightSystemCP::CreateSpecialAnt(const std::shared_ptr<SaveSpecialAntInfo>& info, float ratio,
                                        const glm::vec3& pos,
                                        const std::shared_ptr<SaveOccupyAntInfo>& occupyInfo,
                                        bool isRecovery) {
    const Rows::DRSpecialAnt* row = info ? RowOf<Rows::DRSpecialAnt>(info->Id) : nullptr;
    if (!framework::Svc<framework::EntityService>() || !row || !HasModel(row->EntityId())) {
        engine::Log::Warn(Format("OccFightSystemCP: hero {0} has no hero row", info ? info->Id : 0));
        return;
    }
    ShowPlayerHero(info, row->EntityId(), ratio, PlacePos(pos),
                   [this, pos, occupyInfo, isRecovery](InsectBaseEntity& unit) {
                       Place(unit, pos);
                       if (occupyInfo) cardDic[unit.transform()] = occupyInfo;
                       if (OccupyCardSystem* cards = OccupyCardSystem::Instance()) cards->SetInsectInit(unit);
                       if (isRecovery) {
                           RecoveryEffect(unit.transform());
                           // A returning hero stays switched off while its body is hidden; the end
                           // of the hold in PauseAntList, or the entry into the next level,
                           // switches it on.
                           unit.DisableBehavior();
                       }
                   });
}

void OccFightSystemCP::CreateCard(const std::shared_ptr<SaveOccupyAntInfo>& saveOccupy, const glm::vec3& pos,
                                  float ratio, bool isRecovery) {
    (void)ratio;
    auto* entities = framework::Svc<framework::EntityService>();
    if (!entities || !saveOccupy) return;
    engine::Ref<OccFightSystemCP> self(this);
    // A card unit other than a hero joins the player side as a hero does, at its full health.
    auto finish = [this, pos, isRecovery](InsectBaseEntity& unit) {
        Place(unit, pos);
        // This puts the unit on the player side and switches its behaviour on, so the switch-off
        // for a recovering unit has to come after it.
        AddFightInsect(unit.transform(), CampType::Player);
        if (OccupyCardSystem* cards = OccupyCardSystem::Instance()) cards->SetInsectInit(unit);
        if (isRecovery) {
            RecoveryEffect(unit.transform());
            unit.DisableBehavior();
        }
    };

    switch (saveOccupy->groupType) {
    case InsectGroupType::AttackAnt: {
        const bool remote = saveOccupy->antType == AntType::Remote;
        const int entityId = remote ? RemoteSoldierEntityId : ShortSoldierEntityId;
        if (!HasModel(entityId)) return;
        const int serialId = AddPendingShow();
        std::shared_ptr<SoldierBaseData> data = LevelSoldierData(serialId, remote);
        data->SetPosition(PlacePos(pos));
        EntityExtension::ShowEntityCallBack(
            *entities,
            [this, self, serialId, saveOccupy, finish](framework::Entity* e) {
                if (!self.Get()) return;
                // The key is set before the unit is examined, so the early return below cannot
                // leave the load waiting.
                m_WaitLoadAssets[serialId] = true;
                auto* unit = dynamic_cast<InsectBaseEntity*>(e->Logic());
                if (!unit) return;
                unit->SetInsectGroupType(InsectGroupType::AttackAnt);
                if (unit->m_InsectBaseData)
                    SetUnitStats(*unit->m_InsectBaseData, saveOccupy->HP, saveOccupy->DEF, saveOccupy->ATK);
                // The entry ties the unit to its saved record, so that a later fall or change of
                // health reaches the save.
                cardDic[unit->transform()] = saveOccupy;
                finish(*unit);
            },
            data);
        return;
    }
    case InsectGroupType::Boss: {
        const Rows::DRInsectNest* row = RowOf<Rows::DRInsectNest>(saveOccupy->id);
        if (!row || !HasModel(row->EntityID())) {
            engine::Log::Warn(Format("OccFightSystemCP: card insect {0} has no insect row", saveOccupy->id));
            return;
        }
        const int serialId = AddPendingShow();
        auto data =
            std::make_shared<MonsterData>(serialId, row->EntityID(), saveOccupy->id, FightType::Level);
        data->SetPosition(PlacePos(pos));
        EntityExtension::ShowEntityCallBack(
            *entities,
            [this, self, serialId, saveOccupy, finish](framework::Entity* e) {
                if (!self.Get()) return;
                m_WaitLoadAssets[serialId] = true;
                auto* unit = dynamic_cast<InsectBaseEntity*>(e->Logic());
                if (!unit) return;
                unit->SetInsectGroupType(InsectGroupType::Boss);
                if (auto& d = unit->m_InsectBaseData) {
                    SetUnitStats(*d, saveOccupy->HP, saveOccupy->DEF, saveOccupy->ATK);
                    d->lv = saveOccupy->lv;
                    d->Id = saveOccupy->id;
                }
                unit->EnterFight();
                // Not a card entry: its fall and health stay off its record.
                finish(*unit);
            },
            data);
        return;
    }
    case InsectGroupType::SpecialAnt: {
        // The record built from id and level supplies what the card does not hold, and its three
        // fighting stats are then replaced by those saved with the card. From there the unit is
        // made as a hero, with the ratio of the saved record.
        auto info = LevelHeroRecord(saveOccupy->id, saveOccupy->lv);
        info->DEF = saveOccupy->DEF;
        info->ATK = saveOccupy->ATK;
        info->HP = saveOccupy->HP;
        CreateSpecialAnt(info, saveOccupy->ratio, pos, saveOccupy, isRecovery);
        return;
    }
    default:
        return;
    }
}

// ---------------------------------------------------------------- a level

void OccFightSystemCP::EnterFight() {
    // Clearing this flag is what lets the new level be decided; until then a side that becomes
    // empty, or a call to Defeat, starts no second finish. It is therefore reset here, when both
    // sides are in place, and not when the level begins to load.
    m_LevelDecided = false;
    if (GameMgr* game = GameMgr::Existing()) game->isFighting = true;
    const int stage = stageData ? stageData->stageId : saveData->stageId;
    if (UIOccupyFight* form = FightForm()) form->SetLevel(OccupyCommon::Loc("90006", stage, fightIndex + 1));

    const glm::vec3 p =
        fightIndex >= 0 && fightIndex < int(pointLst.size()) ? pointLst[size_t(fightIndex)] : glm::vec3(0.f);
    // The rectangle lies in the ground plane, with z as its second axis, and is given by corner
    // and size. For p.x = 10 it runs from 10 - RectHalf to 10 + RectHalf, so the level's point is
    // its centre.
    rect = platform::Rect{p.x - RectHalf, p.z - RectHalf, 2.f * RectHalf, 2.f * RectHalf};
    glm::vec3 d(0.f);
    // The same direction serves for every level, taken from the first two points. Equal points
    // would make normalize divide by zero, so d stays zero and enemies then gather around the
    // point itself.
    if (pointLst.size() >= 2 && pointLst[1] != pointLst[0]) d = glm::normalize(pointLst[1] - pointLst[0]);

    engine::Transform* firstAnt = AntLst->empty() ? nullptr : LiveUnit(AntLst->front());
    for (const auto& entry : *EnemyLst) {
        auto* unit = InsectBaseEntity::Of(LiveUnit(entry));
        if (!unit) continue;
        unit->m_OwnerCtr = this;
        unit->SetCampType(CampType::Enemy);
        unit->EnableBehavior();
        const glm::vec3 at = p + EnemyAhead * d +
                             glm::vec3(engine::Rng::Float(-EnemySpread, EnemySpread), EnemyLift,
                                       engine::Rng::Float(-EnemySpread, EnemySpread));
        engine::NavAgent* agent = unit->m_Agent.Get();
        if (!agent || !agent->Warp(at)) unit->transform()->SetPosition(at);
        if (firstAnt) {
            // The target is brought to the enemy's own height so that it turns without tilting. If
            // the two places coincide there is no direction to look in, and the turn is skipped.
            glm::vec3 face = firstAnt->position();
            face.y = unit->transform()->position().y;
            if (face != unit->transform()->position()) unit->transform()->LookAt(face);
        }
        if (agent) agent->SetEnabled(true);
        platform::BehaviorTree* tree = unit->m_BehaviourTree.Get();
        // The tree holds the shared list and not a copy, so player units that arrive or fall
        // during the level are seen without setting it again.
        SetTree(tree, "AllEnemy", AntLst);
        SetTree(tree, "FightRect", rect);
    }
    for (const auto& entry : *AntLst) {
        auto* unit = InsectBaseEntity::Of(LiveUnit(entry));
        if (!unit) continue;
        unit->SetCampType(CampType::Player);
        unit->m_OwnerCtr = this;
        unit->EnableBehavior();
        // The rectangle moves with the level, so units carried over from the last one need the new
        // value.
        SetTree(unit->m_BehaviourTree.Get(), "FightRect", rect);
    }
    if (OccupyCardSystem* cards = OccupyCardSystem::Instance()) cards->FightStart();
    Port<IGameRecord>::Get().NormalRecord(Format("Occupy_Battle_{0}_{1}", stage, fightIndex + 1));
}

void OccFightSystemCP::AddFightInsect(engine::Transform* tf, CampType campType) {
    FightBaseCore::AddFightInsect(tf, campType);
    auto* unit = InsectBaseEntity::Of(tf);
    if (!unit) return;
    unit->m_OwnerCtr = this;
    unit->SetCampType(campType);
    // The tree is refreshed before it is fetched below, so that the variables go to the one the
    // unit will run. The unit must also be cast into its camp first, since both the tree's name
    // and the list it hunts depend on that.
    unit->RefreshBehavior(OccupyTreeOf(*unit, campType));
    const bool player = campType == CampType::Player;
    (player ? AntLst : EnemyLst)->push_back(tf);
    platform::BehaviorTree* tree = unit->m_BehaviourTree.Get();
    SetTree(tree, "AllEnemy", player ? EnemyLst : AntLst);
    unit->EnableBehavior();
    SetTree(tree, "FightRect", rect);
}

void OccFightSystemCP::RemoveEntity(engine::Transform* tr, std::function<void()> callBack, bool isWithdraw) {
    (void)callBack;
    (void)isWithdraw;
    InsectBaseEntity* unit = InsectBaseEntity::Of(tr);
    if (!unit) return;
    unit->RemoveDefPropertyDead();
    bool win = false;
    // Takes the unit off its side and reports through win which side it was: true means an enemy
    // fell, so an empty side then is a victory. A second removal of the same unit finds no side
    // and stops here, which keeps a fall from being counted twice.
    platform::TransformList* side = TakeFromSide(tr, win);
    // Not on a side (already removed): nothing to decide.
    if (!side) return;
    if (!win) {
        if (auto card = cardDic.find(tr); card != cardDic.end()) {
            // Falls are only noted here; MarkFallen writes them to the records later. The card
            // entry is erased along with it, since the map is keyed by a transform that is about
            // to be hidden.
            deathOccAntLst.push_back(card->second);
            cardDic.erase(card);
        } else if (const int serialId = HeroSerialOf(unit);
                   serialId != 0 &&
                   std::any_of(saveData->specialInfoLst.begin(), saveData->specialInfoLst.end(),
                               [serialId](const auto& r) { return r && r->id == serialId; })) {
            deathIdLst.push_back(serialId);
        }
    }
    // Once a finish is on its way, the other side emptying too decides nothing more.
    if (side->empty() && !m_LevelDecided && !isFinishFight) {
        // The flag is set when the finish is scheduled, not when it runs. If the last enemy falls
        // and the last player unit follows within the delay, the win stands and no loss is
        // scheduled.
        m_LevelDecided = true;
        Later(win ? WinDelay : LossDelay, [this, win] { FinishFight(win); });
    }
    // The fallen are collected because FinishFight and ClearScence deal with their bodies later.
    allDeathLst->push_back(tr);
}

void OccFightSystemCP::Defeat() {
    isFighting = false;
    if (m_LevelDecided) return;
    // Setting the flag keeps a side that empties afterwards from scheduling a second finish.
    // Unlike a loss in play, this one is finished at once, without LossDelay.
    m_LevelDecided = true;
    FinishFight(false);
}

void OccFightSystemCP::Fighting(bool isFight) {
    isFighting = isFight;
    if (UIOccupyFight* form = FightForm()) form->Fighting(isFight);
}

void OccFightSystemCP::FinishFight(bool success) {
    if (isFinishFight) return;
    Fighting(false);
    HideRemovedAndVisit(*allDeathLst, [](InsectBaseEntity& unit, bool) {
        unit.DisableBehavior();
        unit.PlayAnimationInteger(AnimConditionId::IdleId);
    });

    const int stage = stageData ? stageData->stageId : saveData->stageId;
    // Stage and level are noted before anything changes them: the step to the next level can run
    // within this call and raise fightIndex, and ClearStage sets it to 0. Winning the last of five
    // levels of stage 3 is thus recorded as 3 and 5, although the save by then names stage 4,
    // level 1.
    const int won = fightIndex + 1;
    if (!success) {
        ClearStage();
        OccupyCommon::OpenForm(UIFormId::UIOccupyDefeat);
        OccupyCommon::CloseForm(UIFormId::UIPause);
        return;
    }
    // With five levels, indices 0 to 3 lead on to another level and index 4 completes the stage.
    if (fightIndex < int(levelLst.size()) - 1) {
        if (OccupyCardSystem* cards = OccupyCardSystem::Instance()) cards->FightFinish();
        auto next = [this] {
            // A replay or leave within the hold has moved the run elsewhere.
            if (isFinishFight || fightIndex >= int(levelLst.size())) return;
            // A level without card rewards moves on directly. Otherwise the run waits at the
            // choice form, and GetCard continues it.
            const auto& cards = levelLst[size_t(fightIndex)]->levelCardRewardLst;
            if (cards.empty())
                FightContinue();
            else
                OccupyCommon::OpenForm(UIFormId::UIOccupyCardSelect, cards);
        };
        // While a pause holds the player units, the step is put off by a further HoldTime; the
        // check at the top of next then covers what may have happened meanwhile.
        if (isStop)
            Later(HoldTime, next);
        else
            next();
    } else {
        saveData->defeatAwardDic.insert_or_assign(saveData->stageId, false);
        // The victory form pays the pass rewards of this stage's last level.
        OccupyCommon::OpenForm(UIFormId::UIOccupyVictory, stageData);
        saveData->stageId += 1;
        ClearStage();
        // The stage number has already been raised, so the highest passed stage is one less. After
        // winning stage 3 the save names stage 4, maxLevel is 3 and the event below carries 4.
        saveData->maxLevel = saveData->stageId - 1;
        m_StageDone = true;
        OccupyCommon::CheckWar();
        FireEvent<OccupyFightEventArgs>(this, saveData->maxLevel + 1, saveData->smallLevel,
                                        int(FightState::success));
    }
    Port<IGameRecord>::Get().NormalRecord(Format("Occupy_Win_{0}_{1}", stage, won));
}

// Raises the index and the saved level together, which keeps the saved level one above the index.
// Player units stay where they are and only new enemies are requested. On the last level it does
// nothing.
void OccFightSystemCP::FightContinue() {
    if (fightIndex + 1 >= int(levelLst.size())) return;
    fightIndex += 1;
    saveData->lv += 1;
    CreateLevel(levelLst[size_t(fightIndex)]);
    WaitLoad([this](int) {
        // If a card or a revival has paused the units when loading ends, the level is entered
        // after a further hold.
        if (isStop)
            Later(HoldTime, [this] { EnterFight(); });
        else
            EnterFight();
        MarkFallen();
        // Health is saved when the next level has loaded, so a resumed run starts with the ratios
        // of this moment. Units no longer on the player side are passed over, leaving their last
        // ratio as it was.
        for (const auto& [unit, record] : cardDic)
            if (auto* live = InsectBaseEntity::Of(unit);
                live && live->m_InsectBaseData && Holds(*AntLst, unit))
                record->ratio = live->m_InsectBaseData->HPRatio();
        for (const auto& entry : *AntLst) {
            auto* live = InsectBaseEntity::Of(LiveUnit(entry));
            const int serialId = HeroSerialOf(live);
            if (!live || serialId == 0 || !live->m_InsectBaseData) continue;
            for (const auto& record : saveData->specialInfoLst)
                if (record && record->id == serialId) record->ratio = live->m_InsectBaseData->HPRatio();
        }
    });
}

// Can be run repeatedly with the same result, as it only sets the state and leaves both lists
// filled. Whoever brings the fallen back must therefore empty the lists, or the next call marks
// them dead again.
void OccFightSystemCP::MarkFallen() {
    for (int serialId : deathIdLst)
        for (const auto& record : saveData->specialInfoLst)
            if (record && record->id == serialId) record->healthState = HealthState::Die;
    for (const auto& record : deathOccAntLst)
        if (record) record->healthState = HealthState::Die;
}

// Resets the saved run to level 1 and forgets its units and cards, but keeps the stage number, so
// callers that move to another stage change that themselves. Units already in the scene are left
// to ClearScence.
void OccFightSystemCP::ClearStage() {
    saveData->lv = 1;
    saveData->specialInfoLst.clear();
    saveData->cardLst.clear();
    saveData->cardAntInfoLst.clear();
    // The fallen of a run that is over must not be marked or revived in the next one.
    deathIdLst.clear();
    deathOccAntLst.clear();
    fightIndex = 0;
    if (OccupyCardSystem* cards = OccupyCardSystem::Instance()) cards->CleanAllCard();
}

// ---------------------------------------------------------------- cards and items

void OccFightSystemCP::GetCard(const LevelCardReward& card) {
    // The card's units are requested first, so that the wait inside FightContinue covers them
    // together with the new enemies. Their position also depends on the level still being the one
    // just won, as GetInsectShowPos may fall back to its point.
    CreateCardInsect(card);
    FightContinue();
    if (card.awardType != LevelCardAwardType::skillBuff) PauseAntList(HoldTime);
}

void OccFightSystemCP::CreateCardInsect(const LevelCardReward& card) {
    const glm::vec3 pos = GetInsectShowPos();
    for (const auto& record : OfferUnitRecords(card)) {
        // The record enters the save before the unit is shown, so a resumed run can create it
        // again.
        saveData->cardAntInfoLst.push_back(record);
        CreateCard(record, pos, 1.f, true);
    }
}

void OccFightSystemCP::GetSceneItem(engine::Transform* item) {
    // Two units may reach one item: only the first picks it up.
    if (!item || !Take(*itemLst, item)) return;
    auto* chicken = item->gameObject()->Get<ChickenEntity>();
    // Item id and position are copied out before the entity is hidden, since both are used after
    // that.
    const int itemId = chicken ? chicken->itemId : 0;
    const glm::vec3 at = item->position();
    if (auto* entities = framework::Svc<framework::EntityService>();
        entities && chicken && chicken->Available())
        EntityExtension::HideEntity(*entities, chicken);
    const Rows::DRItem* row = RowOf<Rows::DRItem>(itemId);
    if (!row) {
        engine::Log::Warn(Format("OccFightSystemCP: scene item {0} has no item row", itemId));
        return;
    }
    auto* sound = framework::Svc<framework::SoundService>();
    if (row->ItemType() == ItemType::Shengmingyuanquan) {
        if (sound) SoundExtension::PlaySound(*sound, ReviveSoundId, at);
        // Those fallen in this level are marked first, so they come back with the rest.
        MarkFallen();
        // One place is worked out for the whole group before anyone returns, so the returning
        // units do not shift the average it is based on.
        const glm::vec3 pos = GetInsectShowPos();
        for (const auto& record : saveData->specialInfoLst) {
            if (!record || record->healthState != HealthState::Die) continue;
            auto hero = RosterHero(record->id);
            if (!hero) continue;
            record->healthState = HealthState::Health;
            record->ratio = 1.f;
            CreateSpecialAnt(hero, 1.f, pos, nullptr, true);
        }
        for (const auto& record : saveData->cardAntInfoLst) {
            if (!record || record->healthState != HealthState::Die) continue;
            record->healthState = HealthState::Health;
            record->ratio = 1.f;
            CreateCard(record, pos, 1.f, true);
        }
        // Both lists are emptied once the records are healthy again; otherwise MarkFallen would
        // declare the revived dead at the next level.
        deathIdLst.clear();
        deathOccAntLst.clear();
        PauseAntList(HoldTime);
        return;
    }
    if (sound) SoundExtension::PlaySound(*sound, HealSoundId, at);
    float percent = 0.f;
    if (!TryParseFloat(row->Award(), percent)) {
        engine::Log::Warn(
            Format("OccFightSystemCP: item {0} heals by '{1}', not a number", itemId, row->Award()));
        return;
    }
    // The award is a percentage of each unit's own maximum: 25 with a maximum of 200 gives 50.
    // Text that does not parse has already ended the call, so no unit is changed by it.
    for (const auto& entry : *AntLst)
        if (auto* unit = InsectBaseEntity::Of(LiveUnit(entry)); unit && unit->m_InsectBaseData)
            unit->HpChange(unit->m_InsectBaseData->m_MaxHP * percent / 100.f, 1, true);
}

// Averages the places of the live player units and steps ShowAhead from there towards the last
// point. Units at x = 2 and x = 4 give 3 as the start. With no live unit the current level's point
// takes the place of the average.
glm::vec3 OccFightSystemCP::GetInsectShowPos() const {
    glm::vec3 c(0.f);
    int n = 0;
    for (const auto& entry : *AntLst)
        if (engine::Transform* t = LiveUnit(entry)) {
            c += t->position();
            ++n;
        }
    if (n > 0)
        c /= float(n);
    else if (fightIndex >= 0 && fightIndex < int(pointLst.size()))
        c = pointLst[size_t(fightIndex)];
    if (pointLst.empty()) return c;
    const glm::vec3 towards = pointLst.back() - c;
    // At the last point itself the difference is close to zero and has no usable direction, so the
    // centre is returned without the step.
    if (glm::dot(towards, towards) < 1e-8f) return c;
    return c + ShowAhead * glm::normalize(towards);
}

void OccFightSystemCP::PauseAntList(float time) {
    (void)time;
    // The flag is read by FinishFight and FightContinue, which put off their next step while it is
    // set.
    isStop = true;
    for (const auto& entry : *AntLst)
        if (auto* unit = InsectBaseEntity::Of(LiveUnit(entry))) {
            unit->DisableBehavior();
            unit->PlayAnimationInteger(AnimConditionId::IdleId);
        }
    Later(HoldTime, [this] {
        isStop = false;
        // If the card form is open when the hold ends, the level is over and the units stay idle;
        // EnterFight switches them on for the next one. The list is read afresh here, so units
        // that joined during the hold are switched on as well.
        if (OccupyCommon::IsOpen(UIFormId::UIOccupyCardSelect)) return;
        for (const auto& entry : *AntLst)
            if (auto* unit = InsectBaseEntity::Of(LiveUnit(entry))) unit->EnableBehavior();
    });
}

void OccFightSystemCP::RecoveryEffect(engine::Transform* tf) {
    if (!tf) return;
    engine::GameObject* go = tf->gameObject();
    // The body is hidden at once and comes back after RecoveryDelay at half size, growing to full
    // size while the effect plays. The delayed step holds a reference that it checks, because the
    // object may be gone by then.
    go->SetActive(false);
    engine::Ref<engine::GameObject> body(go);
    Later(RecoveryDelay, [body] {
        engine::GameObject* g = body.Get();
        if (!g) return;
        g->SetActive(true);
        g->transform()->SetLocalScale(glm::vec3(0.5f));
        platform::Tweens::Scale(g->transform(), glm::vec3(1.f), RecoveryGrow).Ease(platform::Ease::OutBack);
    });
    if (auto* entities = framework::Svc<framework::EntityService>()) {
        auto effect = std::make_shared<EffectData>(EntityExtension::GenerateSerialId(), RecoveryEffectId);
        effect->SetPosition(tf->position());
        EntityExtension::ShowEffect(*entities, effect);
    }
}

// ---------------------------------------------------------------- again, next, leave

void OccFightSystemCP::FightingAgain(bool isRestart) {
    (void)isRestart;
    // The save is reset before the build, as BuildScene takes the level from it, and the old units
    // go before new ones are requested. The stage's loaded data is used again, so no LoadStage is
    // needed.
    ClearStage();
    ClearScence();
    BuildScene([this](int) { EnterFight(); });
}

void OccFightSystemCP::NextLevel() {
    // The stage number in the save was raised when the stage was won, so its data must be loaded
    // anew before building, unlike in a replay.
    ClearScence();
    LoadStage([this] { BuildScene([this](int) { EnterFight(); }); });
}

void OccFightSystemCP::OnExitFightScene(const void*, ExitFightSceneEventArgs&) {
    Leave();
}

void OccFightSystemCP::Leave() {
    // Set first, so that a finish or a next step still under way returns without acting.
    isFinishFight = true;
    if (GameMgr* game = GameMgr::Existing()) game->isFighting = false;
    for (const auto& side : {AntLst, EnemyLst})
        for (const auto& entry : *side)
            if (auto* unit = InsectBaseEntity::Of(LiveUnit(entry))) {
                unit->DisableBehavior();
                if (engine::NavAgent* agent = unit->m_Agent.Get()) agent->SetEnabled(false);
                unit->PlayAnimationInteger(AnimConditionId::IdleId);
            }
    // Pending steps are closed before the scene is cleared; a late one could otherwise enter a
    // level or finish a fight whose units have been hidden.
    for (auto& timer : timeLst)
        if (TimerTool* t = timer.Get()) t->Close();
    timeLst.clear();
    ClearScence();
    if (const Rows::DRScene* row = OccupyCommon::SceneRowOf(sceneType))
        if (auto* scenes = framework::Svc<framework::SceneService>())
            SceneExtension::UnloadScene(*scenes, row->Id());
    if (GameMgr* game = GameMgr::Existing()) game->isFighting = false;
}

void OccFightSystemCP::ClearScence() {
    auto* entities = framework::Svc<framework::EntityService>();
    // The fallen are listed apart from the two sides, so all three lists have to be walked to hide
    // what the run created.
    for (const auto& list : {allDeathLst, AntLst, EnemyLst})
        for (const auto& entry : *list)
            HideUnit(LiveUnit(entry));
    for (const auto& entry : *itemLst)
        if (engine::Transform* t = entry.Get())
            if (auto* item = t->gameObject()->Get<ChickenEntity>(); item && entities && item->Available())
                EntityExtension::HideEntity(*entities, item);
    // The lists are emptied in place and not replaced, because behaviour trees hold the same list
    // objects as their targets.
    AntLst->clear();
    EnemyLst->clear();
    itemLst->clear();
    allDeathLst->clear();
    // The hidden units go back to their pools; their card entries go with them.
    cardDic.clear();
}

void OccFightSystemCP::OnDestroyed() {
    if (framework::Svc<framework::UIService>()) OccupyCommon::CloseForm(UIFormId::UIOccupyFight);
    m_ExitSubscription.Unsubscribe();
    // The battle can be destroyed without Leave having run, so the timers are closed here too;
    // after Leave the list is already empty.
    for (auto& timer : timeLst)
        if (TimerTool* t = timer.Get()) t->Close();
    timeLst.clear();
    ReleaseInstance();
    ClearRunning();
    // The pointer is cleared only if it still names this battle, so that one started in the
    // meantime keeps its place.
    if (GameMgr* game = GameMgr::Existing(); game && game->curIFight == this) game->curIFight = nullptr;
}

} // namespace Moru
