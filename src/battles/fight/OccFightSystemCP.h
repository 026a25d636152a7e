#pragma once
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "battles/fight/FightBaseSystem.h"
#include "battles/fight/IOccupyMode.h"
#include "battles/fight/StageData.h"
#include "core/Singleton.h"
#include "core/TimerTool.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "events/EventSubscription.h"
#include "platform/TreeValues.h"
#include "save/records/SaveFightData.h"
#include "save/records/SaveOccupyData.h"
#include "save/records/SaveSpecialAntData.h"
#include "shell/ISystem.h"

namespace Moru {

class ExitFightSceneEventArgs;
class InsectBaseEntity;

// The older occupy mode that fights a whole stage as one run along a path: every level's
// enemies wait at its battle point, the player units walk from point to point by their
// trees and pick up the scene items lying between the points, and a won level may offer
// a card whose units join the run. Progress inside the stage (the level and the health
// of every unit of the run) lives in the occupy record, so a run left halfway resumes.
// It lives in its battle scene and drives itself; the trees of its units reach it
// through Instance() (null in every other battle).
class OccFightSystemCP
    : public SingletonOfMono<OccFightSystemCP, SceneInstance::PlacedOnly, FightBaseSystem<SaveFightData>>,
      public IOccupyMode,
      public ISystem {
public:
    static constexpr int MaxLevels = 5;
    static constexpr float RectHalf = 5.f;
    static constexpr float EnemyAhead = 2.f;
    static constexpr float EnemyLift = 0.2f;
    static constexpr float EnemySpread = 2.f;
    // Walking targets scatter this far around a battle point, on x and z.
    static constexpr float CenterSpread = 3.f;
    static constexpr float ShowAhead = 2.5f;
    static constexpr float ItemLift = 1.f;
    static constexpr float PlayerYaw = -90.f;
    static constexpr int RecoveryEffectId = 47013;
    static constexpr int ReviveSoundId = 10112;
    static constexpr int HealSoundId = 10015;
    static constexpr float WinDelay = 0.5f;
    static constexpr float LossDelay = 2.f;
    static constexpr float BuildDelay = 0.5f;
    static constexpr float HoldTime = 2.f;
    static constexpr float RecoveryDelay = 1.f;
    static constexpr float RecoveryGrow = 0.7f;

    // The scene items still lying on the path, in the order they were shown.
    platform::TransformListPtr itemLst = std::make_shared<platform::TransformList>();
    bool isFighting = false;
    // The player units are held for a while after a revive item or a card with units.
    bool isStop = false;
    // 0-based index of the level being fought; always the saved lv - 1.
    int fightIndex = 0;
    SceneType sceneType = SceneType::Occupy02;
    // The current level's fight area on the ground plane (x, z).
    platform::Rect rect{};
    engine::Ref<engine::GameObject> point;
    std::shared_ptr<SaveOccupyData> saveData;
    std::shared_ptr<StageData> stageData;
    // The stage's first five levels, by levelId.
    std::vector<std::shared_ptr<LevelData>> levelLst;
    // The battle points of the levels ("Point1/CenterPos" children), in level order.
    std::vector<glm::vec3> pointLst;
    std::vector<std::shared_ptr<SceneItemData>> itemDataLst;
    std::vector<engine::Ref<TimerTool>> timeLst;
    // Units that left the battle, hidden when a level finishes.
    platform::TransformListPtr allDeathLst = std::make_shared<platform::TransformList>();
    // The living card units and their records.
    std::map<engine::Transform*, std::shared_ptr<SaveOccupyAntInfo>> cardDic;
    // Serial ids of line-up heroes and records of card units that fell in the run.
    std::vector<int> deathIdLst;
    std::vector<std::shared_ptr<SaveOccupyAntInfo>> deathOccAntLst;

    // The current level's battle point with a fresh random offset on x and z.
    glm::vec3 GetCenterPos() const;
    // A unit of the player side picks up a scene item.
    void GetSceneItem(engine::Transform* item);
    // The card chosen after a won level: its units join, and the run goes on.
    void GetCard(const LevelCardReward& card) override;
    // Replays the stage from its first level in the same scene.
    void FightingAgain(bool isRestart) override;
    // After the stage's end: the stage the save names now, in the same scene.
    void NextLevel() override;
    std::shared_ptr<LevelData> GetCurLevelData() const override { return m_CurLevel; }
    bool StageFinished() const override { return m_StageDone; }
    IFight* Fight() override { return this; }

    void ClearStage();
    void Fighting(bool isFight);
    glm::vec3 GetInsectShowPos() const;
    void CreateSpecialAnt(const std::shared_ptr<SaveSpecialAntInfo>& info, float ratio, const glm::vec3& pos,
                          const std::shared_ptr<SaveOccupyAntInfo>& occupyInfo, bool isRecovery);
    void CreateCard(const std::shared_ptr<SaveOccupyAntInfo>& saveOccupy, const glm::vec3& pos, float ratio,
                    bool isRecovery);
    void PauseAntList(float time);
    void ClearScence();

    void RemoveEntity(engine::Transform* tr, std::function<void()> callBack, bool isWithdraw) override;
    void AddFightInsect(engine::Transform* tf, CampType campType) override;
    void Defeat() override;

    // The scene-system steps; no system manager drives this mode.
    void DelayStart() override {}
    void BuildScene(std::function<void(int)> callBack) override;
    void Init() override;

    void OnStart() override;
    void OnDestroyed() override;

protected:
    void EnterFight() override;
    void FinishFight(bool success) override;
    void SetBehavoirGlobalVariables() override {}

private:
    void LoadStage(std::function<void()> done);
    void CreateSceneItem();
    void CreateLevel(const std::shared_ptr<LevelData>& levelData);
    void CreateAntLst();
    void FightContinue();
    void CreateCardInsect(const LevelCardReward& card);
    void MarkFallen();
    void RecoveryEffect(engine::Transform* tf);
    void OnExitFightScene(const void* sender, ExitFightSceneEventArgs& e);
    void Leave();
    // The placement of a player unit: pos, or the previous level's point for (0, 0, 0).
    glm::vec3 PlacePos(const glm::vec3& pos) const;
    void Place(InsectBaseEntity& unit, const glm::vec3& pos) const;
    engine::Ref<TimerTool> Later(float seconds, std::function<void()> fn);

    EventSubscription m_ExitSubscription;
    std::shared_ptr<LevelData> m_CurLevel;
    // A finish of the current level has been scheduled or has run.
    bool m_LevelDecided = false;
    bool m_StageDone = false;
};

} // namespace Moru
