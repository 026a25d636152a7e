/*
 * Runs the battle countdown form and the pause form that interrupts it. Each update takes the
 * elapsed time off the clock, and at zero the running occupy mode is told of the defeat. The quit
 * button stops the clock and opens the pause form with the current fight as its user data; that
 * form halts the units of both sides. From there the player either leaves the scene or continues,
 * which wakes the units and fires an event that the countdown form listens for to start its clock
 * again.
 */
#include "battles/fight/UIOccupyFight.h"

#include <any>
#include <cmath>

#include "combat/IFight.h"
#include "battles/fight/FightBaseSystem.h"
#include "battles/fight/OccFightSystemNew.h"
#include "combat/fighters/InsectBaseEntity.h"
#include "core/GameDataUtils.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "events/FightEvents.h"
#include "events/FireEvent.h"
#include "framework/Framework.h"
#include "framework/UIService.h"
#include "shell/forms/FormWidgets.h"
#include "shell/forms/UIExtension.h"
#include "shell/forms/UIFormId.h"
#include "shell/scenes/FightScenes.h"

namespace Moru {

namespace {

// Every unit of both sides, taken fresh.
template <class F> void EachUnit(IFight* fight, F&& fn) {
    // The entries of both sides are copied into one list first, so fn may cause units to join or
    // leave the fight without upsetting the loop.
    if (!fight) return;
    platform::TransformList units;
    for (const auto& side : {fight->GetAnts(), fight->GetEnemys()})
        if (side) units.insert(units.end(), side->begin(), side->end());
    for (const auto& entry : units)
        if (auto* unit = InsectBaseEntity::Of(FightBaseCore::LiveUnit(entry))) fn(*unit);
}

} // namespace

// ---------------------------------------------------------------- UIOccupyFight

std::string UIOccupyFight::TimeText(float seconds) {
    std::string text;
    GameDataUtils::GetDownTimeStr(int(std::trunc(seconds)), text);
    return text;
}

void UIOccupyFight::OnInit(const framework::UserData& userData) {
    UGuiForm::OnInit(userData);
    timeTxt = Widget(kTimeTxt);
    // With no remembered second, the next ShowTime writes the label whatever the time is.
    m_ShownSeconds.reset();
    levelTxt = Widget(kLvTxt);
    if (auto* button = Widget(kButton)) button->OnClick().Add([this] { QuitScene(); });
}

void UIOccupyFight::OnOpen(const framework::UserData& userData) {
    UGuiForm::OnOpen(userData);
    isClose = false;
    isFight = true;
    isDefeat = false;
    // The label has to arrive as a std::string; other user data, a plain character pointer
    // included, leaves the level text as it was.
    if (const auto* label = std::any_cast<std::string>(&userData)) SetLevel(*label);
    time = maxTime;
    ShowTime();
    // The handler captures this form, so the subscription is ended in OnClose.
    m_PauseContinue.Subscribe<FightPauseContinueEventArgs>([this](FightPauseContinueEventArgs& e) {
        // Only a continue from the pause form restarts the countdown.
        if (e.state == 1) isFight = true;
    });
}

void UIOccupyFight::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
    if (!isFight) return;
    time -= elapseSeconds;
    ShowTime();
    if (time > 0.f) return;
    // Both flags change before Defeat is called: the defeat is reported once per countdown, and
    // code that Defeat reaches already finds this one ended.
    isFight = false;
    isDefeat = true;
    if (IOccupyMode* mode = IOccupyMode::Running()) mode->Defeat();
}

void UIOccupyFight::OnClose(bool isShutdown, const framework::UserData& userData) {
    m_PauseContinue.Unsubscribe();
    UGuiForm::OnClose(isShutdown, userData);
}

void UIOccupyFight::ShowTime() {
    engine::Text* t = timeTxt.Get();
    if (!t) return;
    const int seconds = int(std::trunc(time));
    // Touches the label only when the whole second changes: 12.9 and 12.1 both count as 12. A
    // small overshoot such as -0.3 truncates to 0, so no negative time appears.
    if (m_ShownSeconds == seconds) return;
    m_ShownSeconds = seconds;
    t->SetText(TimeText(time));
}

void UIOccupyFight::SetLevel(const std::string& text) {
    if (engine::Text* t = levelTxt.Get()) t->SetText(text);
}

// Starting gives a full time limit and lifts the block that a run-out countdown puts on Fighting;
// stopping leaves the remaining time untouched.
void UIOccupyFight::SetFightingState(bool fighting) {
    if (!fighting) {
        // The fight is over: the clock stops while the result form is open.
        isFight = false;
        return;
    }
    time = maxTime;
    // Each battle has its time limit, even after a countdown ran out on a result form.
    isFight = true;
    isDefeat = false;
}

void UIOccupyFight::Fighting(bool fighting) {
    // Once the time has run out, this call does nothing until OnOpen or SetFightingState(true)
    // clears isDefeat. Otherwise it refills the clock even when it stops it.
    if (isDefeat) return;
    time = maxTime;
    isFight = fighting;
    FormWidgets::SetShown(timeTxt.Get(), fighting);
}

void UIOccupyFight::QuitScene() {
    auto* ui = framework::Svc<framework::UIService>();
    // A second press while the pause form is open is ignored.
    if (!ui || UIExtension::HasUIForm(*ui, int(UIFormId::UIPause))) return;
    isFight = false;
    // The argument must have the type IFight*, as UIPause::OnOpen casts to exactly that. With no
    // running mode it is a null IFight*, on which the pause form closes itself.
    UIExtension::OpenUIForm(*ui, UIFormId::UIPause,
                            IOccupyMode::Running() ? IOccupyMode::Running()->Fight() : nullptr);
}

// ---------------------------------------------------------------- UIPause

void UIPause::OnInit(const framework::UserData& userData) {
    UGuiForm::OnInit(userData);
    musicBtn01 = Widget(kMusic01);
    musicBtn02 = Widget(kMusic02);
    soundBtn01 = Widget(kSound01);
    soundBtn02 = Widget(kSound02);
    // Both buttons of a pair run the same toggle, as ShowToggles displays just one of them at a
    // time.
    for (auto* b : {musicBtn01.Get(), musicBtn02.Get()})
        if (b) b->OnClick().Add([this] { OpenMusic(); });
    for (auto* b : {soundBtn01.Get(), soundBtn02.Get()})
        if (b) b->OnClick().Add([this] { OpenSound(); });
    if (auto* quit = Widget(kQuit)) quit->OnClick().Add([this] { Quit(); });
    if (auto* go = Widget(kContinue)) go->OnClick().Add([this] { Continue(); });
}

void UIPause::OnOpen(const framework::UserData& userData) {
    UGuiForm::OnOpen(userData);
    const auto* fight = std::any_cast<IFight*>(&userData);
    OwnerCtr = fight ? *fight : nullptr;
    isClose = false;
    if (!OwnerCtr) {
        engine::Log::Error("UIPause: opened without a battle; closing");
        // Set before closing, so that Quit and Continue do nothing on a form that has no battle.
        isClose = true;
        Close(true);
        return;
    }
    // Behaviour goes off before the idle animation is set, and stays off until Continue.
    EachUnit(OwnerCtr, [](InsectBaseEntity& unit) {
        unit.DisableBehavior();
        unit.PlayAnimationInteger(AnimConditionId::IdleId);
    });
    ShowToggles();
}

void UIPause::ShowToggles() {
    FormWidgets::SetShown(soundBtn01.Get(), !isOpenSound);
    FormWidgets::SetShown(soundBtn02.Get(), isOpenSound);
    FormWidgets::SetShown(musicBtn01.Get(), !isOpenMusic);
    FormWidgets::SetShown(musicBtn02.Get(), isOpenMusic);
}

void UIPause::OpenSound() {
    isOpenSound = !isOpenSound;
    ShowToggles();
}

void UIPause::OpenMusic() {
    isOpenMusic = !isOpenMusic;
    ShowToggles();
}

void UIPause::Quit() {
    // The first of Quit and Continue wins; later clicks on either do nothing.
    if (isClose) return;
    isClose = true;
    Close();
    FightScenes::Leave(framework::EventMode::Queued, this, CampType::Enemy);
}

void UIPause::Continue() {
    if (isClose) return;
    isClose = true;
    Close();
    // A wounded or fallen unit keeps its tree off.
    EachUnit(OwnerCtr, [](InsectBaseEntity& unit) { unit.EnableBehavior(); });
    // State 1 is the value the countdown form waits for. It comes after the units are enabled, and
    // the clock goes on from the seconds that were left, not from maxTime.
    FireEvent<FightPauseContinueEventArgs>(this, 1);
}

} // namespace Moru
