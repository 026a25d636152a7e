// The player's side of the run: the line-up slots before the first level, the units of a
// continued run, the units won from offers or called by cards, a unit joining a side and
// the effect with which a unit appears.
#include <algorithm>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "battles/adventure/AdventureFightSystem.h"
#include "battles/cards/OccupyCardSystem.h"
#include "battles/fight/AntEmbattle.h"
#include "battles/fight/FightTrees.h"
#include "battles/occupy/OccupyCommon.h"
#include "combat/effects/Effect.h"
#include "combat/fighters/InsectBaseEntity.h"
#include "combat/fighters/MonsterBaseEntity.h"
#include "combat/fighters/SoldierData.h"
#include "core/Format.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Navigation.h"
#include "engine/Rng.h"
#include "formulas/EquationUtility.h"
#include "framework/EntityService.h"
#include "framework/Framework.h"
#include "framework/SoundService.h"
#include "heroes/SpecialAntBaseData.h"
#include "heroes/battle/SpecialAntBaseEntity.h"
#include "platform/BehaviorTree.h"
#include "platform/TransformTweens.h"
#include "save/archive/SavePlayerMgr.h"
#include "save/records/FightRewardTypes.h"
#include "save/records/SaveSpecialAntMgr.h"
#include "shell/AwaitableExtensions.h"
#include "shell/entities/EntityExtension.h"
#include "shell/sound/SoundExtension.h"
#include "tables/managers/DTInsectNestMgr.h"
#include "tables/managers/HeroTableMgrs.h"
#include "tables/rows/ColonyRows.h"

namespace Moru {

// ---------------------------------------------------------------- showing a unit

platform::Task<InsectBaseEntity*> AdventureFightSystem::ShowUnit(std::shared_ptr<EntityData> data) {
    // Marks the unit's serial id as pending before the load and as finished after it, whether the
    // load worked or threw. Bailing out here on missing data leaves no pending entry behind.
    auto* entities = framework::Svc<framework::EntityService>();
    if (!entities || !data) co_return nullptr;
    const int key = data->SerialId();
    m_WaitLoadAssets[key] = false;
    framework::Entity* shown = nullptr;
    // An exception is turned into a null result, so control still reaches the line that marks the
    // load as finished; letting it escape would leave the entry false.
    try {
        shown = co_await AwaitableExtensions::ShowEntityAsync(*entities, data);
    } catch (const std::exception& e) {
        // The level goes on one unit short rather than waiting for it for ever.
        engine::Log::Error(
            Format("AdventureFightSystem: entity {0} was not shown: {1}", data->EntityId(), e.what()));
    }
    m_WaitLoadAssets[key] = true;
    // Null also comes back when the entity was shown but its logic is not an InsectBaseEntity, so
    // callers test the result before touching the unit.
    co_return shown ? dynamic_cast<InsectBaseEntity*>(shown->Logic()) : nullptr;
}

namespace {
// Both parameters are taken by value so that they live in the coroutine's frame: StartShow returns
// while the load is still running, and references to its locals would dangle. The callback runs
// only when a unit really came up.
platform::Task<void> ShowThen(platform::Task<InsectBaseEntity*> show,
                              std::function<void(InsectBaseEntity&)> placed) {
    if (InsectBaseEntity* unit = co_await show) placed(*unit);
}
} // namespace

// The fire-and-forget way to show a unit, used by the Create methods: it returns at once, and
// everything that needs the live entity goes into the callback. That code must therefore capture
// what it uses by value.
void AdventureFightSystem::StartShow(std::shared_ptr<EntityData> data,
                                     std::function<void(InsectBaseEntity&)> placed) {
    platform::Task<InsectBaseEntity*> show = ShowUnit(std::move(data));
    show.BindTo(this);
    platform::Task<void> task = ShowThen(std::move(show), std::move(placed));
    task.BindTo(this);
    platform::Tasks::Run(task, "AdventureFightSystem.ShowUnit");
}

void AdventureFightSystem::Warp(InsectBaseEntity& unit, const glm::vec3& pos) const {
    // The agent is asked first, because a navigation agent keeps its own position and a bare
    // transform change could be overruled by it. With no agent, or when its warp fails, the
    // transform is set directly.
    if (engine::NavAgent* agent = unit.m_Agent.Get(); !agent || !agent->Warp(pos))
        unit.transform()->SetPosition(pos);
}

// ---------------------------------------------------------------- the line-up

bool AdventureFightSystem::IsArrange(const SaveSpecialAntInfo& info) {
    // The dictionary maps a slot to a hero's Id, so this is a search through the values; the
    // overload taking a slot is a plain key lookup.
    for (const auto& [slot, id] : saveData->arrangeInfoDic)
        if (id == info.Id) return true;
    return false;
}

bool AdventureFightSystem::IsArrange(int soltId) {
    return saveData->arrangeInfoDic.count(soltId) != 0;
}

glm::vec3 AdventureFightSystem::GetSlotPos(int slot) const {
    // Slots count from 1 while the list counts from 0, so slot 1 reads element 0. Slot 0, a slot
    // past the end and a slot whose transform is gone all fall back to this object's own position,
    // with an error logged.
    engine::Transform* t = slot >= 1 && slot <= int(slotArrangeTrLst.size())
                               ? slotArrangeTrLst[size_t(slot - 1)].Get()
                               : nullptr;
    if (!t) {
        engine::Log::Error(Format("AdventureFightSystem: no line-up slot {0}", slot));
        return transform()->position();
    }
    return t->position();
}

glm::vec3 AdventureFightSystem::GetSlotRotation(int slot) const {
    // Same range rule as GetSlotPos, but silent: Arrange asks for the position of the same slot
    // first, and that call has already logged the bad slot. The result is in Euler degrees, which
    // Arrange turns into radians.
    engine::Transform* t = slot >= 1 && slot <= int(slotArrangeTrLst.size())
                               ? slotArrangeTrLst[size_t(slot - 1)].Get()
                               : nullptr;
    return t ? t->euler() : glm::vec3(0.f);
}

platform::Task<bool> AdventureFightSystem::Arrange(std::shared_ptr<SaveSpecialAntInfo> info, int soltId,
                                                   bool isInit) {
    // Puts a hero into a line-up slot in three steps: the save record, the visible unit, then the
    // slot entry. The result is true only when a new slot entry was written, so false does not
    // mean that no unit was shown.
    if (!info) co_return false;
    auto& lineUp = saveData->playerSpecialInfoLst;
    // At the start of a run the saved line-up may already hold this hero; matching both id and
    // InstanceId keeps a second record from being added when the slots are filled again.
    const bool held = std::any_of(lineUp.begin(), lineUp.end(), [&](const auto& r) {
        return r && r->id == info->Id && r->InstanceId == info->InstanceId;
    });
    if (!held) {
        auto record = std::make_shared<SaveOccupyAntInfo>();
        record->id = info->Id;
        record->InstanceId = info->InstanceId;
        lineUp.push_back(record);
    }
    arrangeCount += 1;

    // A missing hero row or entity row only skips the showing of the unit; the record and the
    // count above are already in place by then.
    const Rows::DRSpecialAnt* row = DTSpecialAntMgr::Instance().GetDataById(info->Id);
    if (row && HasEntityRow(row->EntityId(), Format("AdventureFightSystem: hero {0}", info->Id))) {
        auto data = std::make_shared<SpecialAntBaseData>(EntityExtension::GenerateSerialId(), row->EntityId(),
                                                         FightType::Adventure, info);
        data->SetPosition(GetSlotPos(soltId));
        data->SetRotation(glm::quat(glm::radians(GetSlotRotation(soltId))));
        // Awaited here instead of going through StartShow, because the slot entry and the return
        // value come after the unit has been placed.
        platform::Task<InsectBaseEntity*> show = ShowUnit(data);
        show.BindTo(this);
        if (InsectBaseEntity* unit = co_await show) {
            unit->SetInsectGroupType(InsectGroupType::SpecialAnt);
            if (auto& d = unit->m_InsectBaseData) d->SetHP(d->MaxHP());
            AddFightInsect(unit->transform(), CampType::Player);
            // Has to follow AddFightInsect, which ends by letting the unit move with Stop(false).
            // With the agent switched off as well, the hero stands idle in its slot.
            unit->Stop(true);
            if (engine::NavAgent* agent = unit->m_Agent.Get()) agent->SetEnabled(false);
            unit->PlayAnimationInteger(AnimConditionId::IdleId);
            unit->InitBar();
        }
    } else if (!row) {
        engine::Log::Error(Format("AdventureFightSystem: hero {0} has no hero row", info->Id));
    }

    // With isInit the slots came from arrangeInfoDic in the first place, so there is nothing to
    // write back.
    if (isInit || IsArrange(soltId)) co_return false;
    saveData->arrangeInfoDic[soltId] = info->Id;
    co_return true;
}

void AdventureFightSystem::UnArrange(std::shared_ptr<SaveSpecialAntInfo> info) {
    arrangeCount -= 1;
    if (!info) return;
    // The unit is found by the identity of its info object, not by its id: the caller has to pass
    // the same shared object the unit was created with. An equal copy finds nothing, and the
    // method then returns before changing any list or record.
    auto it = std::find_if(AntLst->begin(), AntLst->end(), [&](const auto& entry) {
        auto* hero = dynamic_cast<SpecialAntBaseEntity*>(InsectBaseEntity::Of(LiveUnit(entry)));
        return hero && hero->Info() == info;
    });
    if (it == AntLst->end()) return;
    // The transform is read out before the erase, since erasing makes the iterator invalid, and
    // HideUnit still needs the unit at the end.
    engine::Transform* unit = it->Get();
    AntLst->erase(it);
    auto& lineUp = saveData->playerSpecialInfoLst;
    auto record = std::find_if(lineUp.begin(), lineUp.end(),
                               [&](const auto& r) { return r && r->InstanceId == info->InstanceId; });
    if (record != lineUp.end()) lineUp.erase(record);
    for (const auto& [slot, id] : saveData->arrangeInfoDic)
        if (id == info->Id) {
            // The key is copied because the reference belongs to the element being erased. The
            // loop must stop right after the erase, as its iterator is no longer valid.
            const int taken = slot;
            saveData->arrangeInfoDic.erase(taken);
            break;
        }
    HideUnit(unit);
}

std::shared_ptr<SaveSpecialAntInfo> AdventureFightSystem::RosterHero(int instanceId) {
    // Looks through the player's saved heroes by InstanceId, the number that tells one owned hero
    // from another of the same kind. Null means the hero is not in the roster.
    for (const auto& hero : SavePlayerMgr::Root().specialAntData.antInfoList)
        if (hero && hero->InstanceId == instanceId) return hero;
    return nullptr;
}

// ---------------------------------------------------------------- the side at the start

void AdventureFightSystem::InitPlayerAntLst() {
    // Builds the player's side in one of two ways. Up to level 1 the heroes stand in the slots
    // chosen before the run; from level 2 on the side is rebuilt from the saved records, healthy
    // units only, and walks in with the entry effect.
    const auto& roster = SavePlayerMgr::Root().specialAntData.antInfoList;
    if (saveData->level <= 1) {
        for (const auto& hero : roster) {
            if (!hero || !IsArrange(*hero)) continue;
            // The search below always finds a slot, because IsArrange has just confirmed that this
            // Id is among the values; the 0 is never handed to Arrange.
            int slot = 0;
            for (const auto& [s, id] : saveData->arrangeInfoDic)
                if (id == hero->Id) {
                    slot = s;
                    break;
                }
            // Not awaited: the wait for the side's loads covers it.
            platform::Task<bool> placing = Arrange(hero, slot, true);
            placing.BindTo(this);
            platform::Tasks::Run(placing, "AdventureFightSystem.Arrange");
        }
        return;
    }

    std::vector<glm::vec3> places;
    if (engine::Transform* p = pointTR.Get())
        if (engine::Transform* born = p->FindChild("BornSlotPos2")) {
            glm::vec3 at = born->position();
            // Only x moves along with the run, y and z stay as they were placed. At level 3, for
            // example, x comes from Point(1). It is done before the born slots are read below.
            at.x = Point(saveData->level - 2).x;
            born->SetPosition(at);
        }
    for (const auto& slot : bornSlotTrLst)
        if (engine::Transform* t = slot.Get()) places.push_back(t->position());
    size_t i = 0;
    // Hands out each born place once, in order. When they run out it gives the zero vector, which
    // the Create methods read as "no place given" and replace with a point of the level. With 5
    // places and 7 units, the last two get zero.
    auto nextPlace = [&] { return i < places.size() ? places[i++] : glm::vec3(0.f); };

    for (const auto& record : saveData->playerSpecialInfoLst) {
        // Skipped records take no place, so the units that do appear fill the born slots without
        // gaps.
        if (!record || record->healthState != HealthState::Health) continue;
        auto hero = RosterHero(record->InstanceId);
        if (!hero) {
            // The hero left the roster: there is nothing to show, and the side goes on without it.
            engine::Log::Error(Format("AdventureFightSystem: line-up hero {0} is no longer in the roster",
                                      record->InstanceId));
            continue;
        }
        // The hero returns with the share of health kept in its record. No card record is passed,
        // which keeps line-up heroes out of cardInsectDic.
        CreateSpecialAnt(hero, record->ratio, nextPlace(), nullptr, false, true);
    }
    // Card units draw from the same places, after the heroes.
    for (const auto& record : saveData->cardInsectInfoLst)
        if (record && record->healthState == HealthState::Health)
            CreateCard(record, nextPlace(), 1.f, false, true);
}

// ---------------------------------------------------------------- making units

void AdventureFightSystem::CreateCard(const std::shared_ptr<SaveOccupyAntInfo>& saveOccupy,
                                      const glm::vec3& pos, float ratio, bool isRecovery, bool isInit) {
    (void)ratio;
    // Chooses the maker by the record's group. The ratio argument has no effect here: a hero takes
    // the ratio stored in its record, while soldiers and boss insects start with the record's full
    // HP.
    if (!saveOccupy) return;
    switch (saveOccupy->groupType) {
    case InsectGroupType::AttackAnt:
        CreateSoldier(saveOccupy, pos, isRecovery, isInit);
        return;
    case InsectGroupType::Boss:
        CreateMonster(saveOccupy, pos, isRecovery, isInit);
        return;
    case InsectGroupType::SpecialAnt: {
        // A hero won from a card need not be in the roster, so a separate info object is filled
        // from the record to give SpecialAntBaseData what it expects. Changes to it do not touch
        // the roster entry.
        auto info = std::make_shared<SaveSpecialAntInfo>();
        info->Id = saveOccupy->id;
        info->lv = saveOccupy->lv;
        info->DEF = saveOccupy->DEF;
        info->ATK = saveOccupy->ATK;
        info->HP = saveOccupy->HP;
        info->InstanceId = saveOccupy->InstanceId;
        // An id without a row just leaves antType at its default; CreateSpecialAnt looks the row
        // up again, logs the error and stops there.
        if (const Rows::DRSpecialAnt* row = DTSpecialAntMgr::Instance().GetDataById(info->Id))
            info->antType = row->SpecialAntType();
        SaveSpecialAntMgr::Instance().SetSkillAndDev(*info);
        // The record goes along as occupyInfo, which is what gets this hero into cardInsectDic,
        // unlike a line-up hero.
        CreateSpecialAnt(info, saveOccupy->ratio, pos, saveOccupy, isRecovery, isInit);
        return;
    }
    default:
        return;
    }
}

void AdventureFightSystem::Arrive(InsectBaseEntity& unit, bool isRecovery, bool isInit) {
    // The two flags stand for two ways in: isInit for a unit of a continued side, which enters
    // after a random delay, and isRecovery for one that joins during a level, which appears with
    // the arrival effect and is held still.
    if (isInit) EnterLater(unit);
    if (isRecovery) {
        RecoveryEffect(unit.transform(), ArrivalEffectId, ArrivalSoundId);
        unit.Stop(true);
    }
}

void AdventureFightSystem::JoinWonUnit(InsectBaseEntity& unit, const std::shared_ptr<SaveOccupyAntInfo>& info,
                                       const glm::vec3& at, bool isRecovery, bool isInit) {
    // A won soldier or insect comes with its record's health, whole.
    if (auto& d = unit.m_InsectBaseData) SetUnitStats(*d, info->HP, info->DEF, info->ATK);
    unit.transform()->SetEuler({0.f, PlayerYaw, 0.f});
    AddFightInsect(unit.transform(), CampType::Player);
    Warp(unit, at);
    // Ties the live unit, by its entity id, to the save record it came from.
    cardInsectDic[unit.Id()] = {HeldUnit(&unit), info};
    // Comes last because AddFightInsect sets the unit moving; a hold applied before it would be
    // undone.
    Arrive(unit, isRecovery, isInit);
}

void AdventureFightSystem::EnterLater(InsectBaseEntity& unit) {
    // The unit is frozen and hidden at once, then two separate timers bring it in: one shows it,
    // the other lets it move.
    unit.Stop(true);
    if (engine::NavAgent* agent = unit.m_Agent.Get()) agent->SetEnabled(false);
    unit.PlayAnimationInteger(AnimConditionId::IdleId);
    unit.gameObject()->SetActive(false);
    // The timers keep a HeldUnit instead of a plain pointer, since the unit may be gone before
    // they fire; Get then gives null and the step is skipped.
    HeldUnit held(&unit);
    // A random delay for each unit makes the side appear one by one instead of all in the same
    // frame. RecoveryEffect hides the body again for RecoveryDelay, so the unit is seen that much
    // later than this timer fires.
    TimerOpenOnce(engine::Rng::Float(0.f, EntryDelayMax), [this, held] {
        if (InsectBaseEntity* u = held.Get()) {
            u->gameObject()->SetActive(true);
            RecoveryEffect(u->transform(), EntryEffectId, EntrySoundId);
        }
    });
    // Counted from the call, not from the moment the unit appears, so the units of one side are
    // released together however their random delays fell.
    TimerOpenOnce(EntryHold, [held] {
        if (InsectBaseEntity* u = held.Get()) {
            u->Stop(false);
            if (engine::NavAgent* agent = u->m_Agent.Get()) agent->SetEnabled(true);
        }
    });
}

void AdventureFightSystem::CreateSpecialAnt(const std::shared_ptr<SaveSpecialAntInfo>& info, float ratio,
                                            const glm::vec3& pos,
                                            const std::shared_ptr<SaveOccupyAntInfo>& occupyInfo,
                                            bool isRecovery, bool isInit) {
    const Rows::DRSpecialAnt* row = info ? DTSpecialAntMgr::Instance().GetDataById(info->Id) : nullptr;
    if (!row) {
        engine::Log::Error(Format("AdventureFightSystem: hero {0} has no hero row", info ? info->Id : 0));
        return;
    }
    if (!HasEntityRow(row->EntityId(), Format("AdventureFightSystem: hero {0}", info->Id))) return;
    // The zero vector means that no place was given, so a unit cannot be sent to the exact origin.
    // At level 4 the hero would then stand at Point(2).
    const glm::vec3 at = pos == glm::vec3(0.f) ? Point(saveData->level - 2) : pos;
    auto data = std::make_shared<SpecialAntBaseData>(EntityExtension::GenerateSerialId(), row->EntityId(),
                                                     FightType::Adventure, info);
    data->SetPosition(at);
    // Everything the callback needs is captured by value, because it runs after this method has
    // returned.
    StartShow(data, [this, ratio, at, occupyInfo, isRecovery, isInit](InsectBaseEntity& unit) {
        unit.SetInsectGroupType(InsectGroupType::SpecialAnt);
        // The ratio is a share of the maximum: 0.4 with a MaxHP of 500 gives 200.
        if (auto& d = unit.m_InsectBaseData) d->SetHP(d->MaxHP() * ratio);
        AddFightInsect(unit.transform(), CampType::Player);
        // The position was already set on the data; warping again brings the navigation agent to
        // the same place as the body.
        Warp(unit, at);
        if (isInit) EnterLater(unit);
        unit.InitBar();
        unit.transform()->SetEuler({0.f, PlayerYaw, 0.f});
        if (occupyInfo) cardInsectDic[unit.Id()] = {HeldUnit(&unit), occupyInfo};
        if (OccupyCardSystem* cards = OccupyCardSystem::Instance()) cards->SetInsectInit(unit);
        // Again after AddFightInsect, whose Stop(false) would otherwise cancel the hold.
        if (isRecovery) {
            RecoveryEffect(unit.transform(), ArrivalEffectId, ArrivalSoundId);
            unit.Stop(true);
        }
    });
}

void AdventureFightSystem::CreateSoldier(const std::shared_ptr<SaveOccupyAntInfo>& info, const glm::vec3& pos,
                                         bool isRecovery, bool isInit) {
    if (!info) return;
    // Every type other than Remote is made as a short-range soldier.
    const bool remote = info->antType == AntType::Remote;
    const int entityId = remote ? RemoteSoldierEntityId : ShortSoldierEntityId;
    if (!HasEntityRow(entityId, Format("AdventureFightSystem: soldier {0}", info->id))) return;
    // Soldiers stand one point further on than heroes and boss insects.
    const glm::vec3 at = pos == glm::vec3(0.f) ? Point(saveData->level - 1) : pos;
    // The soldiers are created on fresh, empty save data. That is enough because JoinWonUnit
    // overwrites health, defence and attack from the record once the unit is up.
    std::shared_ptr<SoldierBaseData> data;
    const int serialId = EntityExtension::GenerateSerialId();
    if (remote)
        data = std::make_shared<RemoteAntData>(serialId, entityId, FightType::Adventure,
                                               std::make_shared<SaveRemoteAntData>());
    else
        data = std::make_shared<ShortAntData>(serialId, entityId, FightType::Adventure,
                                              std::make_shared<SaveShortAntData>(), true);
    data->SetPosition(at);
    StartShow(data, [this, info, at, isRecovery, isInit](InsectBaseEntity& unit) {
        JoinWonUnit(unit, info, at, isRecovery, isInit);
    });
}

void AdventureFightSystem::CreateMonster(const std::shared_ptr<SaveOccupyAntInfo>& info, const glm::vec3& pos,
                                         bool isRecovery, bool isInit) {
    if (!info) return;
    // For a boss insect the record's id is a key of the nest table, and the entity to show is read
    // from that row.
    const Rows::DRInsectNest* row = DTInsectNestMgr::Instance().GetDataById(info->id);
    if (!row) {
        engine::Log::Error(Format("AdventureFightSystem: won insect {0} has no nest row", info->id));
        return;
    }
    if (!HasEntityRow(row->EntityID(), Format("AdventureFightSystem: insect {0}", info->id))) return;
    const glm::vec3 at = pos == glm::vec3(0.f) ? Point(saveData->level - 2) : pos;
    auto data = std::make_shared<MonsterData>(EntityExtension::GenerateSerialId(), row->EntityID(), row->Id(),
                                              FightType::Adventure);
    data->SetPosition(at);
    // Copied out now so that the later callback does not need the table row.
    const bool fly = row->IsFly();
    StartShow(data, [this, info, at, fly, isRecovery, isInit](InsectBaseEntity& unit) {
        if (auto* monster = dynamic_cast<MonsterBaseEntity*>(&unit)) {
            // These flags and the group are set before JoinWonUnit, because joining picks the
            // unit's behaviour tree, and the unit should be fully described by then.
            monster->IsBoss = true;
            monster->IsFly = fly;
        }
        unit.SetInsectGroupType(InsectGroupType::Boss);
        JoinWonUnit(unit, info, at, isRecovery, isInit);
    });
}

void AdventureFightSystem::CreateCardInsect(const LevelCardReward& card) {
    for (const auto& record : OfferUnitRecords(card)) {
        // Each unit its own place, against the side as it stands.
        const glm::vec3 place = GetCardInsectCreatePos();
        // The record gets its own instance number and goes into the save list before the unit has
        // loaded, so the win is kept even if showing the unit fails. The same record object is
        // shared with cardInsectDic.
        record->InstanceId = EntityExtension::GenerateSerialInstance();
        saveData->cardInsectInfoLst.push_back(record);
        CreateCard(record, place, 1.f, true, false);
    }
}

void AdventureFightSystem::CreateCardInsect(LevelCardAwardType awardType, int id, int lv, int num) {
    (void)num;
    // Makes one unit from a table id and a level, whatever num says. Its stats are worked out here
    // from the row, where the other overload gets finished records from the offer.
    const glm::vec3 place = GetCardInsectCreatePos();
    // Stays null for any other award type and for an id without a row; then nothing is saved or
    // made, and only the pause at the end takes place.
    std::shared_ptr<SaveOccupyAntInfo> record;
    if (awardType == LevelCardAwardType::bossInsect) {
        if (const Rows::DRInsectNest* row = DTInsectNestMgr::Instance().GetDataById(id)) {
            record = std::make_shared<SaveOccupyAntInfo>();
            record->ATK = EquationUtility::GetATK_Monster(lv, *row, 1, 2);
            record->DEF = EquationUtility::GetDEF_Monster(lv, *row, 1, 2);
            record->HP = EquationUtility::GetHP_Monster(lv, *row, 1, 2);
            record->groupType = InsectGroupType::Boss;
        } else {
            engine::Log::Error(Format("AdventureFightSystem: called insect {0} has no nest row", id));
        }
    } else if (awardType == LevelCardAwardType::specialAnt) {
        if (const Rows::DRSpecialAnt* row = DTSpecialAntMgr::Instance().GetDataById(id)) {
            record = std::make_shared<SaveOccupyAntInfo>();
            const QualityType quality = row->QualityType();
            record->ATK = EquationUtility::GetATK_SpecialAnt(OccupyCommon::Big(row->ATK()), lv, 3, 0, quality,
                                                             row->ATKFactor(), -1.f);
            record->DEF = EquationUtility::GetDEF_SpecialAnt(OccupyCommon::Big(row->DEF()), lv, 3, 0, quality,
                                                             row->DEFFactor(), -1.f);
            record->HP = EquationUtility::GetHP_SpecialAnt(OccupyCommon::Big(row->HP()), lv, 3, 0, quality,
                                                           row->HPFactor(), -1.f);
            record->groupType = InsectGroupType::SpecialAnt;
        } else {
            engine::Log::Error(Format("AdventureFightSystem: called hero {0} has no hero row", id));
        }
    }
    if (record) {
        // The fields common to both kinds are filled once here. CreateCard needs id, lv and
        // groupType to build the right unit.
        record->lv = lv;
        record->id = id;
        record->InstanceId = EntityExtension::GenerateSerialInstance();
        saveData->cardInsectInfoLst.push_back(record);
        CreateCard(record, place, 1.f, true, false);
    }
    // The side is paused in every case, also when no unit was made.
    PauseAntList(HoldTime);
}

glm::vec3 AdventureFightSystem::GetCardInsectCreatePos() const {
    // Looks for a free place near the rear of the player's side: it starts from the middle of the
    // rearmost units and tries random spots around it until one is far enough from everybody.
    std::vector<glm::vec3> side;
    for (const auto& entry : *AntLst)
        if (engine::Transform* t = LiveUnit(entry)) side.push_back(t->position());
    // Nobody stands on the player side: the place heroes take when no place is given.
    if (side.empty()) return Point(saveData->level - 2);

    // The rear is the lowest x, as levels advance along x. Units far ahead are left out of the
    // mean so that the newcomer does not land in the front line. With x at 2, 3 and 10 and a
    // RearDepth of 4, only the first two count and the mean x is 2.5.
    float minX = std::numeric_limits<float>::max();
    for (const glm::vec3& p : side)
        minX = std::min(minX, p.x);
    glm::vec3 mean(0.f);
    int n = 0;
    for (const glm::vec3& p : side)
        if (p.x - minX < RearDepth) {
            mean += p;
            ++n;
        }
    // The count cannot be 0: the rearmost unit itself is at distance 0 from minX and so falls
    // within any positive RearDepth.
    mean /= float(n);
    auto nearest = [&](const glm::vec3& c) {
        float best = std::numeric_limits<float>::max();
        for (const glm::vec3& p : side)
            best = std::min(best, glm::distance(p, c));
        return best;
    };
    glm::vec3 candidate = mean;
    glm::vec3 roomiest = candidate;
    // With a single unit on the side the mean is that unit's own position, so the gap starts at 0
    // and a random spot has to be drawn.
    float roomiestGap = nearest(candidate);
    for (int tries = 0; tries < SpawnTries; ++tries) {
        // Each round tests the present candidate first and draws the next one afterwards, so the
        // start point is tested too and the last draw leaves the loop untested.
        const float gap = nearest(candidate);
        if (gap >= SpawnSpacing) return candidate;
        if (gap > roomiestGap) {
            roomiestGap = gap;
            roomiest = candidate;
        }
        // The x range leans forward, from 1 behind to 3 ahead, while z is even on both sides.
        // Offsets are always taken from the mean, not from the last candidate, so the search does
        // not drift away; y stays at the mean height.
        const float a = engine::Rng::Float(-1.f, 3.f);
        const float b = engine::Rng::Float(-3.f, 3.f);
        candidate = mean + glm::vec3(a, 0.f, b);
    }
    // Tests that last draw. If it has the full spacing it also wins here, because every gap
    // recorded so far was below SpawnSpacing.
    if (nearest(candidate) > roomiestGap) roomiest = candidate;
    // A crowded side: the candidate with the most room.
    return roomiest;
}

// ---------------------------------------------------------------- joining a side

void AdventureFightSystem::AddFightInsect(engine::Transform* tf, CampType campType) {
    // The one entry point for both sides: it sets the owner and camp, picks the behaviour tree,
    // enters the unit in its side's list and gives the tree its targets. A transform without an
    // insect gets only the base class's handling.
    FightBaseCore::AddFightInsect(tf, campType);
    InsectBaseEntity* unit = InsectBaseEntity::Of(tf);
    if (!unit) return;
    unit->m_OwnerCtr = this;
    unit->SetCampType(campType);
    // The level's start flags only the units then on the field; one that joins while the
    // level is fought (a fallen hero's summons) is in the fight too, or no shot could hit it
    // and the level could never be won.
    if (fightState() == FightState::gotoFight || fightState() == FightState::fighting)
        unit->isFighting = true;
    // The tree is changed before any variable is set below, so that the values land in the tree
    // the unit will run. An empty name leaves the unit's present tree as it is.
    if (std::string tree = FightTreeOf(*unit, campType); !tree.empty()) unit->RefreshBehavior(tree);
    const bool player = campType == CampType::Player;
    if (player)
        AddAntLst(tf);
    else
        AddEnemyLst(tf);
    platform::BehaviorTree* tree = unit->m_BehaviourTree.Get();
    // Each side is given the other's list: a player unit targets EnemyLst, an enemy targets
    // AntLst.
    if (tree) tree->SetVariable("AllEnemy", player ? EnemyLst : AntLst);
    // Joining always ends with the unit free to move. Callers that want it to stand still must
    // call Stop(true) after this method.
    unit->Stop(false);
    // The battle rectangle is passed only to trees that already have a FightRect variable, and
    // only when a formation object is present.
    if (AntEmbattle* embattle = antEmbattle.Get(); tree && embattle && tree->Variable("FightRect"))
        tree->SetVariable("FightRect", embattle->rect);
}

void AdventureFightSystem::AddAntLst(engine::Transform* tr) {
    // The fight UI is set up before the unit enters the list. The transform is added even when it
    // carries no insect, so readers of the list check each entry.
    if (InsectBaseEntity* unit = InsectBaseEntity::Of(tr)) unit->SetFightUI();
    AntLst->push_back(tr);
}

void AdventureFightSystem::AddEnemyLst(engine::Transform* tr) {
    if (InsectBaseEntity* unit = InsectBaseEntity::Of(tr)) unit->SetFightUI();
    EnemyLst->push_back(tr);
}

void AdventureFightSystem::RecoveryEffect(engine::Transform* tf, int effectId, int soundId) {
    // Hides the body, plays sound and effect at once, and lets the body pop up after
    // RecoveryDelay, so the effect is already running when the unit appears.
    if (!tf) return;
    engine::GameObject* go = tf->gameObject();
    go->SetActive(false);
    // A guarded reference for the timer: if the object is destroyed during the delay, Get gives
    // null and nothing is shown.
    engine::Ref<engine::GameObject> body(go);
    TimerOpenOnce(RecoveryDelay, [body] {
        engine::GameObject* g = body.Get();
        if (!g) return;
        g->SetActive(true);
        // Starts at half size and grows to full size, overshooting a little through OutBack. The
        // end scale is 1 on every axis, whatever scale the unit had before.
        g->transform()->SetLocalScale(glm::vec3(0.5f));
        platform::Tweens::Scale(g->transform(), glm::vec3(1.f), RecoveryGrow).Ease(platform::Ease::OutBack);
    });
    if (auto* sound = framework::Svc<framework::SoundService>())
        SoundExtension::PlaySound(*sound, soundId, tf->position());
    if (auto* entities = framework::Svc<framework::EntityService>()) {
        auto effect = std::make_shared<EffectData>(EntityExtension::GenerateSerialId(), effectId);
        effect->SetPosition(tf->position());
        EntityExtension::ShowEffect(*entities, effect);
    }
}

} // namespace Moru
