#pragma once
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "battles/fight/FightBaseSystem.h"
#include "battles/fight/IOccupyMode.h"
#include "battles/fight/StageData.h"
#include "core/Singleton.h"
#include "core/TimerTool.h"
#include "engine/Ref.h"
#include "events/EventSubscription.h"
#include "save/records/SaveFightData.h"
#include "save/records/SaveOccupyData.h"
#include "save/records/SaveSpecialAntData.h"

namespace Moru {

class AntEmbattle;
class CameraLevel02;
class ExitFightSceneEventArgs;
class InsectBaseEntity;

// The occupy war: one level of the saved stage per battle, its enemies against the
// fight line-up. A win moves to the next level (after the last one to the next stage),
// a loss keeps the place; next and replay fight again in the same scene, leaving saves
// and unloads it. It lives in its battle scene and drives itself; the occupy forms reach
// the running war through Instance().
class OccFightSystemNew
    : public SingletonOfMono<OccFightSystemNew, SceneInstance::PlacedOnly, FightBaseSystem<SaveFightData>>,
      public IOccupyMode {
public:
    static constexpr int RecoveryEffectId = 47013;
    static constexpr int RecoverySoundId = 10111;
    static constexpr float StartDelay = 0.6f;
    static constexpr float WinDelay = 0.5f;
    static constexpr float LossDelay = 2.f;
    static constexpr float UnloadDelay = 0.1f;

    bool isOccupyAutoBattle = false;
    platform::TransformListPtr itemLst;
    std::shared_ptr<SaveOccupyData> saveData;
    std::shared_ptr<StageData> stageData;
    std::vector<std::shared_ptr<LevelData>> levelLst;
    std::vector<engine::Ref<TimerTool>> timeLst;
    SceneType sceneType = SceneType::Occupy;
    std::shared_ptr<LevelData> curLevelData;
    engine::Ref<AntEmbattle> antEmbattle;
    std::vector<glm::vec3> slotPosLst;
    int curStateId = -1;
    engine::Ref<engine::Transform> pointTr;
    engine::Ref<CameraLevel02> cameraLevel02;

    // The battle just won completed a stage.
    bool isStageFinish() const { return saveData && saveData->smallLevel == 0; }
    std::shared_ptr<LevelData> GetCurLevelData() const override { return curLevelData; }
    glm::vec3 GetCenterPos() const;

    // The victory form's next and the defeat form's again: the level the save names now.
    void NextLevel() override;
    void RePlay();
    void FightingAgain(bool isRestart) override {
        (void)isRestart;
        RePlay();
    }
    IFight* Fight() override { return this; }
    bool StageFinished() const override { return isStageFinish(); }

    void Defeat() override;
    void AddFightInsect(engine::Transform* tf, CampType campType) override;
    void RemoveEntity(engine::Transform* tr, std::function<void()> callBack, bool isWithdraw) override;

    void ClearScene();
    void ClearLevelData() { levelLst.clear(); }
    void ClearAll() {
        ClearScene();
        ClearLevelData();
    }
    // Shows one player hero at pos; isRecovery plays the recovery effect and keeps its
    // tree off.
    void CreateSpecialAnt(const std::shared_ptr<SaveSpecialAntInfo>& info, float ratio, const glm::vec3& pos,
                          const std::shared_ptr<SaveOccupyAntInfo>& occupyInfo, bool isRecovery);

    // The scene-system steps (the colony's manager never calls them).
    void DelayStart() {}
    void BuildScene(std::function<void(int)> done);

    void OnStart() override;
    void OnDestroyed() override;
    void OnDisabled() override;

    // The war's own steps, in the order a battle takes them.
    void LoadAndStart();
    void StartFightByButton();

protected:
    void EnterFight() override;
    void FinishFight(bool success) override;
    void SetBehavoirGlobalVariables() override;

private:
    void LoadOccupyData(std::function<void()> done);
    void CreateLevel(const std::shared_ptr<LevelData>& level);
    void CreatePlayerAntLst();
    // Steps out of the battle scene as the leave event does, when no battle can start.
    void LeaveWithoutBattle(const std::string& why);
    void OnExitFightScene(const void* sender, ExitFightSceneEventArgs& e);
    void Unload();
    engine::Ref<TimerTool> Later(float seconds, std::function<void()> fn);

    EventSubscription m_ExitSubscription;
};

} // namespace Moru
