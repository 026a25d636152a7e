#pragma once
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "battles/fight/FightBaseSystem.h"
#include "core/TimerTool.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "events/EventSubscription.h"
#include "heroes/battle/HeldUnit.h"
#include "heroes/lineup/IArrange.h"
#include "platform/Task.h"
#include "save/records/FightRewardTypes.h"
#include "save/records/SaveFightData.h"
#include "save/records/SaveOccupyData.h"
#include "shell/ISystem.h"
#include "tables/TableEnums.h"

namespace framework {
class UIFormLogic;
class EntityService;
} // namespace framework

namespace Moru {

class AntEmbattle;
class CameraLevel04;
class EntityData;
class ExitFightSceneEventArgs;
class InsectBaseEntity;
class SaveSpecialAntInfo;

// What the run asks of its HUD (form 501): the line-up panel before the first level and
// the level shown when the next one starts. The HUD form implements it; a form under 501
// that does not (a stand-in) is left alone.
class IAdventureFightHud {
public:
    virtual ~IAdventureFightHud() = default;
    virtual void OpenArrangeUI() = 0;
    virtual void SetLevel() = 0;
    // The record button, where a won level's reward icons fly.
    virtual engine::Transform* CheckButton() const = 0;
};

// The daily adventure run: up to 20 levels fought in one battle scene by the line-up and
// the units won on the way, against a group that grows with the level. It lives in the
// adventure scene, starts itself when the scene starts and unloads the scene on the
// leave-battle event. The run's state is the adventure record, so a run left between
// levels goes on at the level reached. The cards, the forms and the camera reach the
// live run through instance().
//
// A won level is handed on by PopPassLevelAward (AdventureLevelAward.cpp): the rewards
// and the offers live there, and the offer's pick comes back through SelectCard's steps:
// the pick's record appended to the run's cards, `level` raised, the card system's
// GetCard, CreateCardInsect, FightContinue, and PauseAntList unless the pick is a buff
// card.
class AdventureFightSystem : public engine::ComponentT<AdventureFightSystem, FightBaseSystem<SaveFightData>>,
                             public ISystem,
                             public IArrange {
public:
    static constexpr int SceneRowId = 160;
    static constexpr int MaxLevel = 20;
    static constexpr int SlotCount = 3;
    // A unit placed when the scene is built, and one that arrives during the run.
    static constexpr int EntryEffectId = 47016;
    static constexpr int EntrySoundId = 10122;
    static constexpr int ArrivalEffectId = 47013;
    static constexpr int ArrivalSoundId = 10111;
    static constexpr float PlayerYaw = -90.f;
    static constexpr float EnemyYaw = 90.f;
    static constexpr float WinDelay = 0.5f;
    static constexpr float LossDelay = 2.f;
    static constexpr float HoldTime = 2.f;
    static constexpr float EntryDelayMax = 1.3f;
    static constexpr float EntryHold = 3.f;
    static constexpr float RecoveryDelay = 1.f;
    static constexpr float RecoveryGrow = 0.7f;
    // The spawn point of a won unit keeps this far from every unit of the player side.
    static constexpr float SpawnSpacing = 1.5f;
    // The rearmost group: the units within this of the rearmost x.
    static constexpr float RearDepth = 13.f;
    static constexpr int SpawnTries = 50;
    // Every fifth level brings nest monsters.
    static constexpr int MonsterLevelEvery = 5;
    static constexpr int MonsterBaseATK = 15;
    static constexpr int MonsterBaseDEF = 40;
    static constexpr int MonsterBaseHP = 150;

    // The live run, or null once it is gone.
    static AdventureFightSystem* instance() { return s_Instance.Get(); }

    bool isOccupyAutoBattle = false;
    std::shared_ptr<SaveAdventureData> saveData;
    engine::Ref<AntEmbattle> antEmbattle;
    engine::Ref<CameraLevel04> cameraControl;
    engine::Ref<engine::Transform> pointTR;
    std::vector<engine::Ref<engine::Transform>> slotArrangeTrLst;
    // "solt1".."solt5": where a continued run's units enter.
    std::vector<engine::Ref<engine::Transform>> bornSlotTrLst;
    std::vector<glm::vec3> pointCenterLst;
    int arrangeCount = 0;
    std::vector<engine::Ref<TimerTool>> timeLst;
    std::vector<int> deathPlayerSpecialIDLst;
    std::vector<std::shared_ptr<SaveOccupyAntInfo>> deathCardInsectLst;
    // The living won units by their unit's serial id.
    struct CardUnit {
        HeldUnit unit;
        std::shared_ptr<SaveOccupyAntInfo> record;
    };
    std::map<int, CardUnit> cardInsectDic;
    bool isStop = false;
    engine::Ref<framework::UIFormLogic> uiAdventureFight;
    std::shared_ptr<platform::CancelSource> passLevelAwardCancellationTokenSource;

    // ---- the fight base and the interfaces ----
    SceneType GetFightType() override { return SceneType::AdventureFight; }
    void RemoveEntity(engine::Transform* tr, std::function<void()> callBack, bool isWithdraw) override;
    void AddFightInsect(engine::Transform* tf, CampType campType) override;
    void Defeat() override;
    void BuildScene(std::function<void(int)> callBack) override;
    void DelayStart() override {}
    void Init() override {}
    // Public so the forms and the tests can drive a level.
    void EnterFight() override;
    void FinishFight(bool success) override;

    // IArrange, keyed by the hero's table id.
    void StartFightByButton() override { EnterFight(); }
    platform::Task<bool> Arrange(std::shared_ptr<SaveSpecialAntInfo> info, int soltId, bool isInit) override;
    void UnArrange(std::shared_ptr<SaveSpecialAntInfo> info) override;
    bool IsArrange(const SaveSpecialAntInfo& info) override;
    bool IsArrange(int soltId) override;
    int GetMaxArrangeCount() override { return SlotCount; }
    glm::vec3 GetSlotPos(int slot) const;
    glm::vec3 GetSlotRotation(int slot) const;

    // ---- the level loop ----
    platform::Task<void> InitGame();
    void FightContinue();
    void PauseAntList(float time);
    engine::Ref<TimerTool> TimerOpenOnce(float time, std::function<void()> act);
    void SaveLastLevel();
    void ClearStage();
    void ResetData();
    void UnloadScene();
    void ClearScene();
    void ClearAll() { ClearScene(); }
    void ClearScence();
    void ClearDownState() { m_WaitLoadAssets.clear(); }
    // Nothing calls it: a level's battle runs in gotoFight.
    void Fighting(bool isFight);
    glm::vec3 GetCenterPos() const;
    void UpdataScene(float delateTime) { (void)delateTime; }
    // The step between a won level and the next pick.
    platform::Task<void> PopPassLevelAward();
    // Reward boxes shown for a won level.
    static int BoxCount(int level);
    // Draws the won level's items into rewardItemDic; the returned data shows them.
    UIRewardData SetPassLevelRewardData(int boxType);
    void CreateSelectCard(std::vector<LevelCardReward>& cardLst);
    // The offer form's pick, once it is recorded: the new units and the next level.
    void SelectCard(const LevelCardReward& card);

    // ---- the player's side ----
    void InitPlayerAntLst();
    void CreateCard(const std::shared_ptr<SaveOccupyAntInfo>& saveOccupy, const glm::vec3& pos, float ratio,
                    bool isRecovery, bool isInit);
    void CreateSpecialAnt(const std::shared_ptr<SaveSpecialAntInfo>& info, float ratio, const glm::vec3& pos,
                          const std::shared_ptr<SaveOccupyAntInfo>& occupyInfo, bool isRecovery, bool isInit);
    void CreateSoldier(const std::shared_ptr<SaveOccupyAntInfo>& info, const glm::vec3& pos, bool isRecovery,
                       bool isInit);
    void CreateMonster(const std::shared_ptr<SaveOccupyAntInfo>& info, const glm::vec3& pos, bool isRecovery,
                       bool isInit);
    void CreateCardInsect(const LevelCardReward& card);
    void CreateCardInsect(LevelCardAwardType awardType, int id, int lv, int num);
    glm::vec3 GetCardInsectCreatePos() const;
    void AddAntLst(engine::Transform* tr);
    void AddEnemyLst(engine::Transform* tr);
    void RecoveryEffect(engine::Transform* tf, int effectId, int soundId);
    void CreateAllocationSoldierAnt(const std::shared_ptr<SaveSpecialAntInfo>& saveSpecialAntInfo) {
        (void)saveSpecialAntInfo;
    }

    // ---- the enemy side ----
    void CreateEnemy();
    void SetEnemyPos();
    // The offset of the index-th of count units along dir, interval apart.
    static glm::vec3 GetOffset(int count, int index, float interval, const glm::vec3& dir);
    // Units in the level's group.
    static int EnemyCount(int level);

    // The player's roster hero of an instance id, or null once it has left the roster.
    static std::shared_ptr<SaveSpecialAntInfo> RosterHero(int instanceId);

    // Battle point k; a missing one is logged and the last taken.
    glm::vec3 Point(int k) const;

    void OnStart() override;
    void OnDisabled() override;
    void OnDestroyed() override;

protected:
    void SetBehavoirGlobalVariables() override {}

private:
    void ExitFightSceneEvent(const void* sender, ExitFightSceneEventArgs& e);
    // Shows the entity of data as a pending load: its key is entered not loaded and marked
    // loaded once the show has ended, shown or not; placed runs for a shown unit.
    platform::Task<InsectBaseEntity*> ShowUnit(std::shared_ptr<EntityData> data);
    void StartShow(std::shared_ptr<EntityData> data, std::function<void(InsectBaseEntity&)> placed);
    // The entry of a unit placed when the scene is built: hidden, then it appears and
    // holds a while.
    void EnterLater(InsectBaseEntity& unit);
    void Arrive(InsectBaseEntity& unit, bool isRecovery, bool isInit);
    // A won soldier or boss insect, once shown: its record's stats, its side, its place.
    void JoinWonUnit(InsectBaseEntity& unit, const std::shared_ptr<SaveOccupyAntInfo>& info,
                     const glm::vec3& at, bool isRecovery, bool isInit);
    void Warp(InsectBaseEntity& unit, const glm::vec3& pos) const;
    void Record(const char* pattern) const;

    static inline engine::Ref<AdventureFightSystem> s_Instance;
    EventSubscription m_ExitSubscription;
};

} // namespace Moru
