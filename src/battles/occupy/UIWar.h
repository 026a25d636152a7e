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

// The war form's level-war panel: the current stage as a bar of five levels and the
// start button that leads through the line-up form into the next occupy battle. It
// sits on the form's object "LevelWar".
class UILevelWar : public engine::ComponentT<UILevelWar> {
public:
    static constexpr WidgetPath kStart{"LevelWar/StartButton", WidgetKind::Button};
    static constexpr WidgetPath kStartText{"LevelWar/StartButton/Text", WidgetKind::Text};
    static constexpr WidgetPath kLevel01{"LevelWar/BarImg/Level01/LevelText", WidgetKind::Text};
    static constexpr WidgetPath kCurrent01{"LevelWar/BarImg/Level01/Current", WidgetKind::Image};
    static constexpr WidgetPath kWill01{"LevelWar/BarImg/Level01/Will", WidgetKind::Image};
    static constexpr WidgetPath kLevel02{"LevelWar/BarImg/Level02/LevelText", WidgetKind::Text};
    static constexpr WidgetPath kCurrent02{"LevelWar/BarImg/Level02/Current", WidgetKind::Image};
    static constexpr WidgetPath kWill02{"LevelWar/BarImg/Level02/Will", WidgetKind::Image};
    static constexpr WidgetPath kLevel03{"LevelWar/BarImg/Level03/LevelText", WidgetKind::Text};
    static constexpr WidgetPath kCurrent03{"LevelWar/BarImg/Level03/Current", WidgetKind::Image};
    static constexpr WidgetPath kWill03{"LevelWar/BarImg/Level03/Will", WidgetKind::Image};
    static constexpr WidgetPath kLevel04{"LevelWar/BarImg/Level04/LevelText", WidgetKind::Text};
    static constexpr WidgetPath kCurrent04{"LevelWar/BarImg/Level04/Current", WidgetKind::Image};
    static constexpr WidgetPath kWill04{"LevelWar/BarImg/Level04/Will", WidgetKind::Image};
    static constexpr WidgetPath kLevel05{"LevelWar/BarImg/Level05/LevelText", WidgetKind::Text};
    static constexpr WidgetPath kCurrent05{"LevelWar/BarImg/Level05/Current", WidgetKind::Image};
    static constexpr WidgetPath kWill05{"LevelWar/BarImg/Level05/Will", WidgetKind::Image};
    static constexpr WidgetPath kBoss{"LevelWar/BarImg/Level05/BossBg/Boss", WidgetKind::Image};
    static const std::vector<WidgetPath>& WidgetPaths();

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

private:
    engine::GameObject* Bar(int k) const;
};

// The territory treasure: a chest claimable once every two hours for a small random
// reward; a timer shows the rest. It sits on the form's object "Treasure".
class UILevelTreasure : public engine::ComponentT<UILevelTreasure> {
public:
    static constexpr WidgetPath kTime{"Treasure/timeTxt", WidgetKind::Text};
    static constexpr WidgetPath kIcon{"Treasure/Icon", WidgetKind::Button};
    static const std::vector<WidgetPath>& WidgetPaths();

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

// The war form: the colony screen from which battles start. It holds the level-war
// panel and the territory treasure.
class UIWar : public engine::ComponentT<UIWar, UGuiForm> {
public:
    static constexpr WidgetPath kNumerical{"NumericalBtn", WidgetKind::Button};
    static constexpr WidgetPath kRedPoint{"NumericalBtn/RedPoint", WidgetKind::Image};
    static const std::vector<WidgetPath>& WidgetPaths();

    engine::Ref<UILevelWar> levelWar;
    engine::Ref<UILevelTreasure> treasure;

    void OnNumerical();

    void OnInit(const framework::UserData& userData) override;
    void OnClose(bool isShutdown, const framework::UserData& userData) override;
};

} // namespace Moru
