#pragma once
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "battles/fight/StageData.h"
#include "combat/IFight.h"
#include "core/GameEnums.h"
#include "core/IdleNum.h"
#include "engine/Component.h"
#include "engine/Routine.h"
#include "platform/TreeValues.h"

namespace Moru {

class InsectBaseData;
class SaveOccupyAntInfo;
struct LevelCardReward;
class InsectBaseEntity;
class SaveSpecialAntInfo;
class SoldierBaseData;
struct ArrangeUnit;

// What every battle mode shares, whatever its save record: the two sides, the removed
// and summoned units, the fight state, the pending loads, the tombstones, the range and
// rectangle queries, and three timing steps. The slots a mode may not change are final.
class FightBaseCore : public engine::Component, public IFight {
public:
    // The models of a level's soldiers, and of the soldiers a card brings.
    static constexpr int ShortSoldierEntityId = 1020;
    static constexpr int RemoteSoldierEntityId = 1021;

    FightBaseCore();
    FightBaseCore(const FightBaseCore& other);

    FightState _fightState = FightState::getingReady;
    // Seconds from OpenPropertypeAtk to the opening of elemental attacks.
    float fightingDelay = 3.f;
    platform::TransformListPtr AntLst;
    platform::TransformListPtr EnemyLst;
    platform::TransformListPtr deathLst;
    platform::TransformListPtr tempLst;
    bool isFinishFight = false;
    // Serial ids of the tombstones shown during the battle.
    std::vector<int> m_TombstoneLst;
    // Load key (stage id, level node id or entity serial id) to "loaded".
    std::map<int, bool> m_WaitLoadAssets;

    FightState fightState() const { return _fightState; }
    void SetFightState(FightState state) { _fightState = state; }

    // ---- the slots a mode may override (the base's own answers are quiet) ----
    SceneType GetFightType() override { return SceneType::None; }
    void RemoveEntity(engine::Transform* tr, std::function<void()> callBack, bool isWithdraw) override {
        (void)tr;
        (void)callBack;
        (void)isWithdraw;
    }
    void AddFightInsect(engine::Transform* tf, CampType campType) override {
        (void)tf;
        (void)campType;
    }
    bool IsSkippable() override { return false; }
    void Skippable() override {}
    void Defeat() override {}

    // ---- the base's own slots ----
    platform::TransformListPtr GetEnemys() final { return EnemyLst; }
    platform::TransformListPtr GetAnts() final { return AntLst; }
    platform::TransformListPtr GetTemps() final { return tempLst; }
    // Nothing in the game asks for these; they answer the nearest live unit of the side.
    engine::Transform* GetNearestEnemy(engine::Transform* tr) final { return Nearest(EnemyLst, tr); }
    engine::Transform* GetNearestAnt(engine::Transform* tr) final { return Nearest(AntLst, tr); }
    void GetRangeEnemy(const glm::vec3& targetPos, float radiuSqr, platform::TransformList& lst) final {
        RangeOf(EnemyLst, targetPos, radiuSqr, lst);
    }
    void GetRangeAnt(const glm::vec3& targetPos, float radiuSqr, platform::TransformList& lst) final {
        RangeOf(AntLst, targetPos, radiuSqr, lst);
    }
    void GetRectangleEnemy(engine::Transform* attacker, float distance, float width,
                           platform::TransformList& lst) final {
        RectangleOf(EnemyLst, attacker, distance, width, lst);
    }
    void GetRectangleAnt(engine::Transform* attacker, float distance, float width,
                         platform::TransformList& lst) final {
        RectangleOf(AntLst, attacker, distance, width, lst);
    }

    // A tombstone where a unit fell; none once the mode has finished.
    void CreateTombStone(const glm::vec3& pos);

    // The unit on the entry, or null when it is gone (destroyed or hidden into its pool).
    static engine::Transform* LiveUnit(const engine::Ref<engine::Transform>& entry);
    // The live units of a side as the anchor service lines them up: soldiers by kind,
    // heroes by class.
    static std::vector<ArrangeUnit> ArrangeUnits(const platform::TransformList& list);
    // Takes the unit out of the list; true when it was there.
    static bool Take(platform::TransformList& list, engine::Transform* unit);
    static bool Holds(const platform::TransformList& list, engine::Transform* unit);
    // Whether the entity table has the model a unit is shown with; a missing one is logged
    // with who asked, and such a unit is not asked for (its show would never end).
    static bool HasEntityRow(int entityId, const std::string& who);
    // A unit's stats as a record or an offer gives them, at full health.
    static void SetUnitStats(InsectBaseData& data, const IdleNum& hp, const IdleNum& def, const IdleNum& atk);
    // The records of the units a picked offer brings, with the offer's group, stats, level
    // and id: one hero or boss insect, or its count of soldiers; none for a buff card.
    static std::vector<std::shared_ptr<SaveOccupyAntInfo>> OfferUnitRecords(const LevelCardReward& card);

protected:
    virtual void EnterFight() = 0;
    virtual void FinishFight(bool success) = 0;
    virtual void SetBehavoirGlobalVariables() = 0;

    // Calls callBack(1) at the end of the first frame (from this one on) in which every
    // pending load is in, emptying the table.
    void WaitLoad(std::function<void(int)> callBack);
    // Elemental attacks open fightingDelay seconds from now for the units then fighting.
    void OpenPropertypeAtk();
    // willFinish; every unit leaves its fight and loses its elemental effects.
    void PreFinishFight();
    void ClearTombStone();

    // ---- the steps of the modes that fight the levels of a stage ----
    // A pending load for an entity about to be shown: a fresh serial id, not yet in.
    int AddPendingShow();
    // Reads the stage asset, then its nodes, each a pending load: the first levelLimit level
    // nodes (all of them for -1) into levels, as they come in, and every other node as a
    // scene item for onItem (read and dropped without one). onStage hears the stage once
    // it is read. A missing asset is logged by the loader and left out; its key still
    // settles, so the wait ends.
    void LoadStageAssets(int stageId, int levelLimit, std::function<void(std::shared_ptr<StageData>)> onStage,
                         std::vector<std::shared_ptr<LevelData>>& levels,
                         std::function<void(std::shared_ptr<SceneItemData>)> onItem = {});
    // The levels in the order they are fought.
    static void SortLevels(std::vector<std::shared_ptr<LevelData>>& levels);
    // The data of a level soldier (or a card's), a melee or a ranged one.
    static std::shared_ptr<SoldierBaseData> LevelSoldierData(int serialId, bool remote);
    // The record of a hero that a level fields or a card brings: the hero, its level, its
    // class from its row, and the skills and breakthroughs of that level.
    static std::shared_ptr<SaveSpecialAntInfo> LevelHeroRecord(int id, int lv);
    // Shows a hero of the player side at `at`: a pending load that, once the hero is in,
    // gives it the share `ratio` of its health and its bar, puts it on the player side and
    // hands it to `placed`.
    void ShowPlayerHero(const std::shared_ptr<SaveSpecialAntInfo>& info, int entityId, float ratio,
                        const glm::vec3& at, std::function<void(InsectBaseEntity&)> placed);
    // Takes a unit off its side; the side's list, or null when it is on neither.
    platform::TransformList* TakeFromSide(engine::Transform* unit, bool& enemy);
    // Hides a unit into its pool; a pooled unit must not report to a mode that may be gone
    // when it is shown again.
    void HideUnit(engine::Transform* t) const;
    // Hides the units that left the battle and empties the list; then visit(unit, player)
    // for every live unit of the enemy side, then of the player side.
    void HideRemovedAndVisit(platform::TransformList& removed,
                             const std::function<void(InsectBaseEntity&, bool)>& visit) const;

private:
    engine::Routine WaitLoadRoutine(std::function<void(int)> callBack);
    static engine::Transform* Nearest(const platform::TransformListPtr& list, engine::Transform* tr);
    static void RangeOf(const platform::TransformListPtr& list, const glm::vec3& targetPos, float radiuSqr,
                        platform::TransformList& lst);
    static void RectangleOf(const platform::TransformListPtr& list, engine::Transform* attacker,
                            float distance, float width, platform::TransformList& lst);
};

// The base of every battle mode, over the mode's save record type. The base holds the
// record for the mode and does not use it.
template <class TSave> class FightBaseSystem : public FightBaseCore {
public:
    std::shared_ptr<TSave> m_SaveData;
};

} // namespace Moru
