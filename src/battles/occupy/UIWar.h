#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "battles/fight/StageData.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "platform/Task.h"
#include "shell/forms/UGuiForm.h"

namespace engine {
class Button;
class Image;
class Text;
} // namespace engine

namespace Moru {

class SaveOccupyData;

// clang-format off
#define MORU_UI_LEVEL_WAR_WIDGETS(W)                                                                         \
    W(kPanel, "LevelWar", Object)                                                                            \
    W(kStart, "LevelWar/StartButton", Button)                                                                \
    W(kStartText, "LevelWar/StartButton/Text", Text)                                                         \
    W(kLevel01, "LevelWar/BarImg/Level01/LevelText", Text)                                                   \
    W(kCurrent01, "LevelWar/BarImg/Level01/Current", Image)                                                  \
    W(kWill01, "LevelWar/BarImg/Level01/Will", Image)                                                        \
    W(kLevel02, "LevelWar/BarImg/Level02/LevelText", Text)                                                   \
    W(kCurrent02, "LevelWar/BarImg/Level02/Current", Image)                                                  \
    W(kWill02, "LevelWar/BarImg/Level02/Will", Image)                                                        \
    W(kLevel03, "LevelWar/BarImg/Level03/LevelText", Text)                                                   \
    W(kCurrent03, "LevelWar/BarImg/Level03/Current", Image)                                                  \
    W(kWill03, "LevelWar/BarImg/Level03/Will", Image)                                                        \
    W(kLevel04, "LevelWar/BarImg/Level04/LevelText", Text)                                                   \
    W(kCurrent04, "LevelWar/BarImg/Level04/Current", Image)                                                  \
    W(kWill04, "LevelWar/BarImg/Level04/Will", Image)                                                        \
    W(kLevel05, "LevelWar/BarImg/Level05/LevelText", Text)                                                   \
    W(kCurrent05, "LevelWar/BarImg/Level05/Current", Image)                                                  \
    W(kWill05, "LevelWar/BarImg/Level05/Will", Image)                                                        \
    W(kBoss, "LevelWar/BarImg/Level05/BossBg/Boss", Image)
// clang-format on

// The war form's level-war panel: the current stage as a bar of five levels and the
// start button that leads through the line-up form into the next occupy battle. It
// sits on the form's object "LevelWar".
class UILevelWar : public engine::ComponentT<UILevelWar> {
public:
    MORU_FORM_WIDGETS(MORU_UI_LEVEL_WAR_WIDGETS);

    std::shared_ptr<SaveOccupyData> saveData;
    int curMaxLevel = -1;
    std::shared_ptr<StageData> stageData;
    std::shared_ptr<LevelData> levelData;
    engine::Ref<engine::Text> startText;
    // How many stage loads this panel has started (for tests of the reload rule).
    int stageLoads = 0;

    platform::Task<void> InitAsync();
    void RefreshUI();
    static void SetBossIcon(const LevelData& levelData, engine::Image* image);
    void StartFight();
    void EnterFight(SceneType sceneType);

    void OnCreate() override;
    void OnEnabled() override;
};

// clang-format off
#define MORU_UI_LEVEL_TREASURE_WIDGETS(W)                                                                    \
    W(kPanel, "Treasure", Object)                                                                            \
    W(kTime, "Treasure/timeTxt", Text)                                                                       \
    W(kIcon, "Treasure/Icon", Button)
// clang-format on

// The territory treasure: a chest claimable once every two hours for a small random
// reward; a timer shows the rest. It sits on the form's object "Treasure".
class UILevelTreasure : public engine::ComponentT<UILevelTreasure> {
public:
    MORU_FORM_WIDGETS(MORU_UI_LEVEL_TREASURE_WIDGETS);

    std::shared_ptr<SaveOccupyData> saveData;
    engine::Ref<engine::Text> timeTxt;
    engine::Ref<engine::Button> icon;
    bool isTsCD = false;

    void OnReceiveTs();
    // Ready (the chest wobbles) or cooling (the timer shows), from the save.
    void ShowState();

    void OnCreate() override;
    void OnEnabled() override;
    void OnUpdate() override;
};

// clang-format off
#define MORU_UI_WAR_WIDGETS(W)                                                                               \
    W(kNumerical, "NumericalBtn", Button)                                                                    \
    W(kRedPoint, "NumericalBtn/RedPoint", Image)
// clang-format on

// The war form: the colony screen from which battles start. It holds the level-war
// panel and the territory treasure.
class UIWar : public engine::ComponentT<UIWar, UGuiForm> {
public:
    MORU_FORM_WIDGETS(MORU_UI_WAR_WIDGETS, UILevelWar::WidgetPaths(), UILevelTreasure::WidgetPaths());

    engine::Ref<UILevelWar> levelWar;
    engine::Ref<UILevelTreasure> treasure;

    void OnNumerical();

    void OnInit(const framework::UserData& userData) override;
    void OnClose(bool isShutdown, const framework::UserData& userData) override;
};

} // namespace Moru
