#pragma once
#include <memory>
#include <vector>

#include "battles/fight/StageData.h"
#include "battles/occupy/UIOccupyTips.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "platform/Task.h"
#include "shell/forms/UGuiForm.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
} // namespace engine

namespace Moru {

class SaveOccupyData;
class UILevelTreasure;
class UIOccupyTips;

// One stage node of the occupy map: the stage's next level (or its level count once
// passed), its icon, the markers of the current stage and its big box.
class UIOccupyLevel : public engine::ComponentT<UIOccupyLevel> {
public:
    int lvNum = 1;
    bool isEndTS = false;
    bool isFighting = false;
    bool isDefeat = false;
    bool isLoading = false;
    std::shared_ptr<StageData> stageData;
    std::shared_ptr<LevelData> levelData;
    std::vector<NodeData> nodeLst;
    std::shared_ptr<SaveOccupyData> saveData;

    void SetInfo(const std::shared_ptr<StageData>& stage, bool isEnd);
    void Slide();
    void SetTreasure();
    void SetIcon(const LevelData& level);
    void OnClick();
    void OnReceiveTreasure();

    engine::Button* IconButton();
    engine::Button* TreasureButton();

    void OnCreate() override;

private:
    void Bind();
    platform::Task<void> SlideAsync();
    bool m_Bound = false;
    int m_Requested = 0; // the node id whose level asset is on its way
    engine::Ref<engine::GameObject> m_Fighting, m_Fight;
    engine::Ref<engine::Text> m_LvTxt;
    engine::Ref<engine::Button> m_Icon, m_Treasure;
};

// A block of ten stages on the occupy map: locked while its first stage lies ahead,
// filled with its stage nodes once its stage assets have arrived.
class UIOccupyMap : public engine::ComponentT<UIOccupyMap> {
public:
    bool isAttack = false;
    std::vector<std::shared_ptr<StageData>> stageLst;
    std::vector<engine::Ref<UIOccupyLevel>> levelLst;
    std::shared_ptr<SaveOccupyData> saveData;
    int mapIndex = -1;

    void SetMapIndex(int index);
    void RefreshLst();
    static void SortStage(std::vector<std::shared_ptr<StageData>>& stages);
    void Unlock();

    void OnCreate() override;

private:
    void Bind();
    platform::Task<void> FillOnePerFrame(int lastBox);
    bool m_Bound = false;
    bool m_Loading = false;
    engine::Ref<engine::GameObject> m_Lock, m_Unlock;
    engine::Ref<engine::Image> m_Center, m_Right, m_Left;
};

// clang-format off
#define MORU_UI_OCCUPY_WIDGETS(W)                                                                            \
    W(kStrip, "BG/Mask/Grid", Rect)                                                                          \
    W(kClose, "BG/Close", Button)                                                                            \
    W(kStamina, "TopPanel/Stamina/Txt", Text)                                                                \
    W(kTime, "TopPanel/TimeTxt", Text)                                                                       \
    W(kTreasure, "BG/Treasure", Object)                                                                      \
    W(kChest, "BG/Treasure/Icon", Button)                                                                    \
    W(kChestTime, "BG/Treasure/timeTxt", Text)                                                               \
    W(kBoxTips, "TreasureTips", Rect)                                                                        \
    W(kBoxMsg, "TreasureTips/BG/MsgTxt", Text)                                                               \
    W(kBoxEggs, "TreasureTips/BG/Reward01/NumTxt", Text)                                                     \
    W(kBoxHoney, "TreasureTips/BG/Reward02/NumTxt", Text)                                                    \
    W(kBoxButton, "TreasureTips/BG/Button", Button)                                                          \
    W(kBoxClose, "TreasureTips/Close", Button)
// clang-format on

// The occupy map form (409): the whole campaign as blocks of ten stages, the stamina
// with its regeneration timer, the territory treasure and the stages' big boxes.
class UIOccupy : public engine::ComponentT<UIOccupy, UGuiForm> {
public:
    MORU_FORM_WIDGETS(MORU_UI_OCCUPY_WIDGETS, UIOccupyTips::WidgetPaths());

    bool isAlreadyLoad = false;
    float waitTime = 60.f;
    int maxStamina = 10;
    float remainTime = 0.f;
    bool isPuase = false;
    SceneType sceneType = SceneType::None;
    std::vector<engine::Ref<UIOccupyMap>> mapLst;
    engine::Ref<UIOccupyTips> tips;
    engine::Ref<UILevelTreasure> treasure;
    std::shared_ptr<SaveOccupyData> saveData;

    void RefreshTime();
    void RefreshMap();
    void OnClick(SceneType kind);
    void OpenTips(const std::shared_ptr<StageData>& stage, const LevelData& level, int levelNum);
    void OnReceiveTs();
    void OpenStageTreasureTips(const std::shared_ptr<StageData>& stage, bool isEnd, engine::Button* box);
    void RollToLevel(UIOccupyLevel* level);
    void OpenDefeatTips(const std::shared_ptr<StageData>&) {}
    // Developer builds: reads every stage and level asset of stages 1 to 40.
    void Test();

    void OnInit(const framework::UserData& userData) override;
    void OnOpen(const framework::UserData& userData) override;
    void OnClose(bool isShutdown, const framework::UserData& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

private:
    void ShowStamina();
    engine::Ref<engine::Text> m_Stamina, m_Time;
    engine::Ref<engine::GameObject> m_BoxTips;
};

} // namespace Moru
