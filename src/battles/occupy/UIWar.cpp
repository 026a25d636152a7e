#include "battles/occupy/UIWar.h"

#include <cmath>

#include "battles/occupy/OccupyCommon.h"
#include "core/Format.h"
#include "core/GameDataUtils.h"
#include "engine/Log.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "events/FightEvents.h"
#include "heroes/lineup/UIArrangeOpenData.h"
#include "platform/WidgetTweens.h"
#include "save/records/RecordServices.h"
#include "save/records/SaveOccupyMgr.h"
#include "shell/scenes/FightScenes.h"

namespace Moru {

using namespace OccupyCommon;

// ---------------------------------------------------------------- UILevelWar

const std::vector<WidgetPath>& UILevelWar::WidgetPaths() {
    static const std::vector<WidgetPath> paths = {
        kStart,     kStartText, kLevel01, kCurrent01, kWill01, kLevel02, kCurrent02, kWill02, kLevel03,
        kCurrent03, kWill03,    kLevel04, kCurrent04, kWill04, kLevel05, kCurrent05, kWill05, kBoss};
    return paths;
}

void UILevelWar::OnCreate() {
    saveData = SaveOccupyMgr::Instance()->SaveData();
    if (auto* button = Part<engine::Button>(gameObject(), kStart))
        button->OnClick().Add([this] { StartFight(); });
    startText = Part<engine::Text>(gameObject(), kStartText);
}

void UILevelWar::OnEnabled() {
    platform::Task<void> task = InitAsync();
    task.BindTo(this);
    platform::Tasks::Run(task, "UILevelWar.InitAsync");
}

platform::Task<void> UILevelWar::InitAsync() {
    if (saveData && saveData->maxLevel != curMaxLevel) {
        curMaxLevel = saveData->maxLevel;
        const int stageId = curMaxLevel + 1;
        ++stageLoads;
        stageData = co_await LoadStage(stageId);
        levelData = nullptr;
        const std::vector<NodeData> nodes = stageData ? LevelNodes(*stageData) : std::vector<NodeData>{};
        if (!nodes.empty()) {
            // The panel shows the stage's boss: its fifth level, or its last one.
            const int nodeId = nodes.back().nodeId;
            levelData = co_await LoadLevel(nodeId);
            if (!levelData) engine::Log::Warn(Format("文件不存在 nodeId;{0}, stageId：{1}", nodeId, stageId));
        }
    }
    RefreshUI();
}

engine::GameObject* UILevelWar::Bar(int k) const {
    return gameObject()->FindChild(Format("BarImg/Level0{0}", k));
}

void UILevelWar::RefreshUI() {
    if (!saveData) return;
    const int stage = saveData->maxLevel + 1;
    SetText(startText.Get(), Format("{0}-{1}", stage, saveData->smallLevel + 1));
    for (int k = 1; k <= 5; ++k) {
        engine::GameObject* bar = Bar(k);
        if (!bar) continue;
        SetText(Find<engine::Text>(bar, "LevelText"), Format("{0}-{1}", stage, k));
        auto* current = Find<engine::Image>(bar, "Current");
        engine::GameObject* will = Find<engine::GameObject>(bar, "Will");
        const int i = k - 1;
        if (current) {
            platform::Tweens::KillTarget(current);
            current->color.w = 1.f;
            SetShown(current->gameObject(), i == saveData->smallLevel);
            if (i == saveData->smallLevel)
                platform::Tweens::ImageAlpha(current, 0.25f, 0.35f).Loops(-1, platform::LoopType::Yoyo);
        }
        SetShown(will, i > saveData->smallLevel);
    }
    if (levelData) SetBossIcon(*levelData, Part<engine::Image>(gameObject(), kBoss));
}

void UILevelWar::SetBossIcon(const LevelData& level, engine::Image* image) {
    OccupyCommon::SetBossIcon(level, image);
}

void UILevelWar::StartFight() {
    if (!stageData || !levelData) {
        // Nothing was loaded for this stage: there is no battle to offer.
        engine::Log::Error(
            Format("UILevelWar: stage {0} has no level to fight", saveData ? saveData->maxLevel + 1 : 0));
        return;
    }
    const std::string lvStr = Loc("90004", stageData->stageId, saveData->smallLevel + 1);
    engine::Ref<UILevelWar> self(this);
    auto request = CreateArrangeData(*levelData, lvStr, stageData->sceneType, [self](SceneType kind) {
        if (UILevelWar* panel = self.Get()) panel->EnterFight(kind);
    });
    OpenForm(UIFormId::UISpecialAntArrange, request);
}

void UILevelWar::EnterFight(SceneType sceneType) {
    if (!CheckHeroes()) return;
    CloseForm(UIFormId::UIWar);
    FightScenes::Enter(framework::EventMode::Now, this, sceneType);
}

// ---------------------------------------------------------------- UILevelTreasure

const std::vector<WidgetPath>& UILevelTreasure::WidgetPaths() {
    static const std::vector<WidgetPath> paths = {kTime, kIcon};
    return paths;
}

void UILevelTreasure::OnCreate() {
    saveData = SaveOccupyMgr::Instance()->SaveData();
    timeTxt = Part<engine::Text>(gameObject(), kTime);
    icon = Part<engine::Button>(gameObject(), kIcon);
    if (icon) icon->OnClick().Add([this] { OnReceiveTs(); });
}

void UILevelTreasure::OnEnabled() {
    ShowState();
}

void UILevelTreasure::ShowState() {
    isTsCD = saveData && saveData->isTsCD;
    if (timeTxt) SetShown(timeTxt->gameObject(), isTsCD);
    engine::Transform* chest = icon ? icon->transform() : nullptr;
    StopWobble(chest);
    if (!isTsCD) Wobble(chest, 15.f, 2.f);
}

void UILevelTreasure::OnUpdate() {
    if (!isTsCD || !saveData) return;
    if (!saveData->isTsCD) {
        isTsCD = false;
        if (timeTxt) SetShown(timeTxt->gameObject(), false);
        Wobble(icon ? icon->transform() : nullptr, 15.f, 2.f);
        CheckWar();
        return;
    }
    const auto left =
        int64_t(std::trunc(saveData->tsFinishTime - double(GameDataUtils::GetCurDayTotalSeconds())));
    std::string text;
    GameDataUtils::GetDownTimeStr(left, text);
    SetText(timeTxt.Get(), text);
}

void UILevelTreasure::OnReceiveTs() {
    if (isTsCD || !saveData) return;
    isTsCD = true;
    StopWobble(icon ? icon->transform() : nullptr);
    if (timeTxt) SetShown(timeTxt->gameObject(), true);
    ClaimTerritoryTreasure(this);
}

// ---------------------------------------------------------------- UIWar

const std::vector<WidgetPath>& UIWar::WidgetPaths() {
    static const std::vector<WidgetPath> paths = [] {
        std::vector<WidgetPath> all = {kNumerical, kRedPoint};
        for (const auto& p : UILevelWar::WidgetPaths())
            all.push_back(p);
        for (const auto& p : UILevelTreasure::WidgetPaths())
            all.push_back(p);
        return all;
    }();
    return paths;
}

void UIWar::OnInit(const framework::UserData& userData) {
    UGuiForm::OnInit(userData);
    auto* button = Widget<engine::Button>(kNumerical);
    if (button) button->OnClick().Add([this] { OnNumerical(); });
    Port<IRedPoints>::Get().Init("war", "numerical", Widget<engine::GameObject>(kRedPoint), button);
    // The panels read the save when they are created, so they come after the form's own.
    if (engine::GameObject* panel = gameObject()->FindChild("LevelWar"))
        levelWar = panel->Get<UILevelWar>() ? panel->Get<UILevelWar>() : panel->AddComponent<UILevelWar>();
    if (engine::GameObject* chest = gameObject()->FindChild("Treasure"))
        treasure = chest->Get<UILevelTreasure>() ? chest->Get<UILevelTreasure>()
                                                 : chest->AddComponent<UILevelTreasure>();
}

void UIWar::OnNumerical() {
    Port<IGameRecord>::Get().NormalRecord("War_CEButton");
    OpenForm(UIFormId::UINumerical);
}

void UIWar::OnClose(bool isShutdown, const framework::UserData& userData) {
    CheckWar();
    UGuiForm::OnClose(isShutdown, userData);
}

} // namespace Moru
