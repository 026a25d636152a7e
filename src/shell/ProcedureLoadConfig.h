#pragma once
#include <array>
#include <map>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "framework/EventPool.h"
#include "shell/ProcedureBase.h"

namespace Moru {

class UILoadingView;

// Loads, once per start, everything the game reads from data: the configuration, every
// data table and the dictionary. All loads go out at once; the loading bar moves with
// every success and the chain moves on only when every load has succeeded. A load that
// fails stops the start-up with its error on the loading view.
class ProcedureLoadConfig : public ProcedureBase {
public:
    // Loading order. The last seven are read by the rooms, the train camp and the
    // fragments without being looked for at start-up elsewhere, so they load here too.
    static constexpr std::array<const char*, 68> DataTableNames = {
        "Entity",
        "Music",
        "Scene",
        "Sound",
        "UIForm",
        "UISound",
        "MovePath",
        "NodePath",
        "SoilBlock",
        "PlantCollection",
        "RoomHall",
        "RoomQueen",
        "RoomHatch",
        "RoomWorkAnt",
        "Award",
        "Condition",
        "TaskDaily",
        "TaskHandler",
        "TaskMain",
        "TaskGrowth",
        "InsectNest",
        "DigSequence",
        "Item",
        "Numerical",
        "GameTips",
        "VictoryAward",
        "GuideConfig",
        "GuideTrigger",
        "ForestMap",
        "ForestAntMap",
        "SpecialAnt",
        "SpecialAntSkill",
        "RoomSpecialAntHatch",
        "StarCollection",
        "AntCollect",
        "SpecialAntHatch",
        "EggPrice",
        "SpecialAntHatchProbability",
        "MineCollection",
        "SignInAward",
        "StarUpGrade",
        "TaskNode",
        "RoomMine01Fire",
        "RoomMine02Ice",
        "RoomMine03Poison",
        "RoomMine04Electric",
        "RoomMine05Physical",
        "SpecialAntProperty",
        "SpAntPropertyFire",
        "SpAntPropertyIce",
        "SpAntPropertyPoison",
        "SpAntPropertyPhysical",
        "SpAntPropertyElectric",
        "RebornReward",
        "RebornAddition",
        "Store",
        "Gift",
        "BlindBoxReward",
        "BlindBoxSpecialReward",
        "TaskIntegral",
        "AdventureReward",
        "RoomMedical",
        "RoomTrainCamp",
        "RoomSoldierAnt",
        "PlantWarehouse",
        "MeatWarehouse",
        "TrainBuff",
        "InsectDebris",
    };
    static constexpr const char* ConfigName = "DefaultConfig";
    static constexpr const char* DictionaryName = "ExcelLanguage";

    std::map<std::string, bool> m_LoadedFlag;
    int m_CurLoadCount = 0;
    engine::Ref<UILoadingView> m_UILoadingView;
    bool havaChangeScene = false;

    bool UseNativeDialog() const override { return true; }
    void OnEnter(ProcedureOwner& fsm) override;
    void OnUpdate(ProcedureOwner& fsm, float elapseSeconds, float realElapseSeconds) override;
    void OnLeave(ProcedureOwner& fsm, bool isShutdown) override;

    // The loads that failed, "asset: cause", in the order the failures arrived.
    const std::vector<std::string>& FailedLoads() const { return m_Failed; }

private:
    void LoadConfig(const std::string& configName);
    void LoadDataTable(const std::string& dataTableName);
    void LoadDictionary(const std::string& dictionaryName);
    void UpdateLoadBar();
    bool IsMine(const std::any& userData) const;
    void MarkLoaded(const std::string& assetName);
    void Fail(const std::string& assetName, const std::string& what);

    void OnLoadConfigSuccess(const void* sender, framework::GameEventArgs& e);
    void OnLoadConfigFailure(const void* sender, framework::GameEventArgs& e);
    void OnLoadDataTableSuccess(const void* sender, framework::GameEventArgs& e);
    void OnLoadDataTableFailure(const void* sender, framework::GameEventArgs& e);
    void OnLoadDictionarySuccess(const void* sender, framework::GameEventArgs& e);
    void OnLoadDictionaryFailure(const void* sender, framework::GameEventArgs& e);

    std::vector<std::string> m_Failed;
    bool m_Subscribed = false;
};

} // namespace Moru
