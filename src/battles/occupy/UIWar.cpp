/*
 * Runs the war form, which joins a panel for the next occupy battle with a treasure chest on a
 * cooldown. The form attaches both panels when it is initialised, and each reads the shared occupy
 * save. On enabling, the battle panel loads stage data if the saved progress has moved and then
 * redraws its bar; its start button leads through the line-up form and a callback into the fight.
 * The chest mirrors the save's cooldown flag and checks it on each update.
 */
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

void UILevelWar::OnCreate() {
    saveData = SaveOccupyMgr::Instance()->SaveData();
    if (auto* button = WidgetPart(gameObject(), FormWidgets::Below(kStart)))
        button->OnClick().Add([this] { StartFight(); });
    startText = WidgetPart(gameObject(), FormWidgets::Below(kStartText));
}

void UILevelWar::OnEnabled() {
    platform::Task<void> task = InitAsync();
    task.BindTo(this);
    platform::Tasks::Run(task, "UILevelWar.InitAsync");
}

platform::Task<void> UILevelWar::InitAsync() {
    // curMaxLevel starts at -1, so the first enable loads for any saved level from 0 up. Later
    // enables load again only after maxLevel has changed.
    if (saveData && saveData->maxLevel != curMaxLevel) {
        // Set before the first co_await, so an enable that comes during the load finds equal
        // values and starts no second one.
        curMaxLevel = saveData->maxLevel;
        const int stageId = curMaxLevel + 1;
        ++stageLoads;
        stageData = co_await LoadStage(stageId);
        // The old level belongs to the previous stage. Clearing it keeps StartFight from pairing
        // it with the new stage if no level is found below.
        levelData = nullptr;
        const std::vector<NodeData> nodes = stageData ? LevelNodes(*stageData) : std::vector<NodeData>{};
        if (!nodes.empty()) {
            // The panel shows the stage's boss: its fifth level, or its last one.
            const int nodeId = nodes.back().nodeId;
            levelData = co_await LoadLevel(nodeId);
            if (!levelData) engine::Log::Warn(Format("文件不存在 nodeId;{0}, stageId：{1}", nodeId, stageId));
        }
    }
    // Runs even when nothing was loaded, because smallLevel can move while maxLevel stays the
    // same.
    RefreshUI();
}

// Both saved counters are zero-based. With maxLevel 3 and smallLevel 2 the button reads "4-3" and
// the bar "4-1" to "4-5"; the third level pulses, the fourth and fifth show their Will image, and
// the first two show neither.
void UILevelWar::RefreshUI() {
    if (!saveData) return;
    const int stage = saveData->maxLevel + 1;
    SetText(startText.Get(), Format("{0}-{1}", stage, saveData->smallLevel + 1));
    using FormWidgets::Below;
    const DeclaredWidget<WidgetKind::Text>* levels[] = {&kLevel01, &kLevel02, &kLevel03, &kLevel04,
                                                        &kLevel05};
    const DeclaredWidget<WidgetKind::Image>* currents[] = {&kCurrent01, &kCurrent02, &kCurrent03, &kCurrent04,
                                                           &kCurrent05};
    const DeclaredWidget<WidgetKind::Image>* wills[] = {&kWill01, &kWill02, &kWill03, &kWill04, &kWill05};
    for (int k = 1; k <= 5; ++k) {
        const int i = k - 1;
        SetText(WidgetPart(gameObject(), Below(*levels[i])), Format("{0}-{1}", stage, k));
        auto* current = WidgetPart(gameObject(), Below(*currents[i]));
        auto* will = WidgetPart<engine::GameObject>(gameObject(), Below(*wills[i]));
        if (current) {
            // A pulse from an earlier refresh may still run on this image. It is stopped first,
            // and the alpha is put back to 1 because the pulse can leave it at any value in
            // between.
            platform::Tweens::KillTarget(current);
            current->color.w = 1.f;
            SetShown(current->gameObject(), i == saveData->smallLevel);
            if (i == saveData->smallLevel)
                platform::Tweens::ImageAlpha(current, 0.25f, 0.35f).Loops(-1, platform::LoopType::Yoyo);
        }
        SetShown(will, i > saveData->smallLevel);
    }
    if (levelData) SetBossIcon(*levelData, WidgetPart(gameObject(), Below(kBoss)));
}

void UILevelWar::SetBossIcon(const LevelData& level, engine::Image* image) {
    // The qualification is needed: inside this class the bare name finds this very method, which
    // would then call itself without end.
    OccupyCommon::SetBossIcon(level, image);
}

void UILevelWar::StartFight() {
    // Both are missing until InitAsync has finished its loads. It loads only with a save present,
    // so a set levelData also means that saveData can be read below.
    if (!stageData || !levelData) {
        // Nothing was loaded for this stage: there is no battle to offer.
        engine::Log::Error(
            Format("UILevelWar: stage {0} has no level to fight", saveData ? saveData->maxLevel + 1 : 0));
        return;
    }
    const std::string lvStr = Loc("90004", stageData->stageId, saveData->smallLevel + 1);
    // The callback runs later, from the line-up form, when this panel may be gone. The Ref lets it
    // notice that and do nothing.
    engine::Ref<UILevelWar> self(this);
    auto request = CreateArrangeData(*levelData, lvStr, stageData->sceneType, [self](SceneType kind) {
        if (UILevelWar* panel = self.Get()) panel->EnterFight(kind);
    });
    OpenForm(UIFormId::UISpecialAntArrange, request);
}

void UILevelWar::EnterFight(SceneType sceneType) {
    // A failed check returns before anything is closed, so the war form stays open.
    if (!CheckHeroes()) return;
    CloseForm(UIFormId::UIWar);
    FightScenes::Enter(framework::EventMode::Now, this, sceneType);
}

// ---------------------------------------------------------------- UILevelTreasure

void UILevelTreasure::OnCreate() {
    saveData = SaveOccupyMgr::Instance()->SaveData();
    timeTxt = WidgetPart(gameObject(), FormWidgets::Below(kTime));
    icon = WidgetPart(gameObject(), FormWidgets::Below(kIcon));
    if (icon) icon->OnClick().Add([this] { OnReceiveTs(); });
}

void UILevelTreasure::OnEnabled() {
    ShowState();
}

void UILevelTreasure::ShowState() {
    isTsCD = saveData && saveData->isTsCD;
    if (timeTxt) SetShown(timeTxt->gameObject(), isTsCD);
    engine::Transform* chest = icon ? icon->transform() : nullptr;
    // Stopped in both states, since enabling can repeat while the chest already wobbles; a second
    // wobble would otherwise start on top of the first.
    StopWobble(chest);
    if (!isTsCD) Wobble(chest, 15.f, 2.f);
}

void UILevelTreasure::OnUpdate() {
    if (!isTsCD || !saveData) return;
    // isTsCD is the state on display and saveData->isTsCD the real one. Displayed as cooling but
    // no longer so in the save means the cooldown has just ended, so this branch runs once per
    // cooldown. The wobble needs no stop here, as both ways into cooling have stopped it.
    if (!saveData->isTsCD) {
        isTsCD = false;
        if (timeTxt) SetShown(timeTxt->gameObject(), false);
        Wobble(icon ? icon->transform() : nullptr, 15.f, 2.f);
        CheckWar();
        return;
    }
    // The fraction is cut toward zero: 59.7 seconds left count as 59, and -0.4 as 0.
    const auto left =
        int64_t(std::trunc(saveData->tsFinishTime - double(GameDataUtils::GetCurDayTotalSeconds())));
    std::string text;
    GameDataUtils::GetDownTimeStr(left, text);
    SetText(timeTxt.Get(), text);
}

void UILevelTreasure::OnReceiveTs() {
    if (isTsCD || !saveData) return;
    // Set before the claim, so a second tap is ignored at once. The claim has to set the save's
    // flag before the next update, or OnUpdate takes the cooldown for finished and shows the chest
    // as ready again.
    isTsCD = true;
    StopWobble(icon ? icon->transform() : nullptr);
    if (timeTxt) SetShown(timeTxt->gameObject(), true);
    ClaimTerritoryTreasure(this);
}

// ---------------------------------------------------------------- UIWar

void UIWar::OnInit(const framework::UserData& userData) {
    UGuiForm::OnInit(userData);
    auto* button = Widget(kNumerical);
    if (button) button->OnClick().Add([this] { OnNumerical(); });
    Port<IRedPoints>::Get().Init("war", "numerical", Widget<engine::GameObject>(kRedPoint), button);
    // The panels read the save when they are created, so they come after the form's own.
    if (engine::GameObject* panel = Widget(UILevelWar::kPanel))
        levelWar = panel->Get<UILevelWar>() ? panel->Get<UILevelWar>() : panel->AddComponent<UILevelWar>();
    if (engine::GameObject* chest = Widget(UILevelTreasure::kPanel))
        treasure = chest->Get<UILevelTreasure>() ? chest->Get<UILevelTreasure>()
                                                 : chest->AddComponent<UILevelTreasure>();
}

void UIWar::OnNumerical() {
    Port<IGameRecord>::Get().NormalRecord("War_CEButton");
    OpenForm(UIFormId::UINumerical);
}

void UIWar::OnClose(bool isShutdown, const framework::UserData& userData) {
    // Runs ahead of the base class's close. The chest makes the same call when its cooldown ends
    // while the form is open.
    CheckWar();
    UGuiForm::OnClose(isShutdown, userData);
}

} // namespace Moru
