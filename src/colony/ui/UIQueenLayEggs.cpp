/*
 * Sells eggs on the queen's form and keeps a row of egg widgets in step with the eggs waiting in
 * the save. A purchase checks places and balance, takes the payment, adds a widget, creates the
 * egg in the save and then refreshes counts and prices. The laying event runs the other way: it
 * drops the front widget and starts the next one's bar. The front of eggList is therefore the egg
 * shown as being laid, and only its bar is moved each frame.
 */
#include "colony/ui/UIQueenLayEggs.h"

#include <algorithm>
#include <memory>

#include "core/Constant.h"
#include "shell/forms/FormTips.h"
#include "colony/ui/UIHatchEggButton.h"
#include "core/Format.h"
#include "core/GameDataUtils.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Layout.h"
#include "events/EggEvents.h"
#include "formulas/EquationUtility.h"
#include "platform/TransformTweens.h"
#include "save/records/SaveBagMgr.h"
#include "save/records/SaveEggInfo.h"
#include "save/records/SaveEggMgr.h"
#include "save/records/SaveRoomData.h"
#include "save/records/SaveWorldData.h"
#include "save/records/SaveWorldMgr.h"
#include "save/records/RecordServices.h"
#include "shell/forms/GameUIMgr.h"
#include "shell/forms/GridLayouts.h"
#include "shell/forms/TipForms.h"

namespace Moru {

namespace {
// Refusals show their tip this far up the screen from the pointer.
constexpr float LayTipRaise = 0.2f;
// The grid holds four rows of five eggs before it grows.
constexpr int EggGridRows = 4, EggsPerRow = 5;

// Worker eggs take the default branch, so a type added to AntType later would show the worker icon
// until it gets a case here.
const char* IconOf(AntType type) {
    switch (type) {
    case AntType::Remote:
        return "Common/icon_yuanchengluan";
    case AntType::Short:
        return "Common/icon_jinchengluan";
    default:
        return "Common/icon_gongyiluan";
    }
}

using FormWidgets::SetText;

} // namespace

void UIQueenLayEggs::OnInit(const framework::UserData& userData) {
    UGuiForm::OnInit(userData);
    // A widget missing from the prefab is skipped, leaving that button without a handler.
    auto bind = [this](const WidgetPath& p, std::function<void()> fn) {
        if (auto* b = Widget<engine::Button>(p)) b->OnClick().Add(std::move(fn));
    };
    bind(kWork, [this] { OnLayWorkEggs(); });
    bind(kRemote, [this] { OnLayRemoteEggs(); });
    bind(kShort, [this] { OnLayShortEggs(); });
    bind(kClose, [this] { OnClose(); });
    bind(kCarrier, [this] { OnCarrierClick(); });
    // The template stays hidden and serves only as the source for AddEgg's clones. Giving it a
    // UIEgg here means each copy arrives with the component already on it.
    if (auto* tmpl = Widget<engine::GameObject>(kEgg)) {
        tmpl->SetActive(false);
        if (!tmpl->Get<UIEgg>()) tmpl->AddComponent<UIEgg>();
    }
    if (auto* grid = Widget<engine::GameObject>(kGrid))
        if (!grid->Get<engine::GridLayout>()) grid->AddComponent<engine::GridLayout>();
}

// The world record is fetched again on each open; saveData is a plain pointer into it, owns
// nothing and is null when there is no world. The widgets are rebuilt from the save before the
// event is subscribed, so the handler starts from a complete list.
void UIQueenLayEggs::OnOpen(const framework::UserData& userData) {
    UGuiForm::OnOpen(userData);
    auto& world = SaveWorldMgr::Instance().SaveData();
    saveData = world ? &world->roomQueen : nullptr;
    timeNow = GameDataUtils::GetCurDayTotalSecondsDouble();
    RefreshEggNum();
    remainNum = SaveEggMgr::Instance().CanLayEggTotalNum();
    SetText(Widget(kNumText), std::to_string(remainNum));
    RefreshButtonInfo();
    m_OnLay.Subscribe<QueenLayEggsEventAgrs>([this](QueenLayEggsEventAgrs&) { ChangeEggNum(); });
    if (auto* button = Widget<engine::GameObject>(kCarrier)) {
        engine::Transform* t = button->transform();
        // Stopping the old tween and resetting the scale makes the pulse start from 1 on each
        // open. It then grows to 1.3 in 0.9 seconds and shrinks back in another 0.9, without end,
        // which is why closing has to kill it.
        platform::Tweens::KillTarget(t);
        t->SetLocalScale(glm::vec3(1.f));
        platform::Tweens::Scale(t, 1.3f, 0.9f).Loops(-1, platform::LoopType::Yoyo);
    }
}

// The handler captures this form, so the subscription ends before the base class closes it.
void UIQueenLayEggs::OnClose(bool isShutdown, const framework::UserData& userData) {
    m_OnLay.Unsubscribe();
    if (auto* button = Widget<engine::GameObject>(kCarrier))
        platform::Tweens::KillTarget(button->transform());
    UGuiForm::OnClose(isShutdown, userData);
}

// Only asks the UI manager to close the form; the cleanup is in the overload with parameters.
void UIQueenLayEggs::OnClose() {
    if (GameUIMgr* ui = GameUIMgr::Instance()) ui->CloseUI(this);
}

void UIQueenLayEggs::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
    timeNow = GameDataUtils::GetCurDayTotalSecondsDouble();
    if (eggList.empty() || !eggList.front()) return;
    UIEgg* first = eggList.front().Get();
    // The bar drains: with 4 of the 10 seconds left it stands at 0.4. Past the finish time the
    // clamp holds it at 0 until the laying event removes the widget.
    first->SetProgress(float(std::clamp((first->finishTime - timeNow) / LayShowSeconds, 0.0, 1.0)));
}

void UIQueenLayEggs::ShowBtn(bool show) {
    if (auto* close = Widget<engine::GameObject>(kClose)) close->SetActive(show);
}

void UIQueenLayEggs::RefreshButtonInfo() {
    SaveEggMgr& eggs = SaveEggMgr::Instance();
    const std::string places = FormTips::Text("28300");
    needWorkNum = EquationUtility::GetPriceWorkLayEggs(0);
    SetText(Widget(kWorkNum), needWorkNum.ToStringOnePoint());
    SetText(Widget(kWorkText), Format(places, eggs.CanLayEggWorkAntNum()));
    // Soldier eggs cost meat by the count of their kind, as the main screen's egg button
    // prices them, so a soldier egg is never handed out free once the limits rise.
    needRemoteNum = EquationUtility::GetPriceRemoteLayEggs(eggs.GetTotalRemoteAndEgg() + 1);
    SetText(Widget(kRemoteNum), needRemoteNum.ToStringOnePoint());
    SetText(Widget(kRemoteText), Format(places, eggs.CanLayEggRemoteSoldierNum()));
    // The price asked for is that of the next egg: with a count of 4, the fifth is priced.
    needShortNum = EquationUtility::GetPriceShortLayEggs(eggs.GetTotalShortAndEgg() + 1);
    SetText(Widget(kShortNum), needShortNum.ToStringOnePoint());
    SetText(Widget(kShortText), Format(places, eggs.CanLayEggShortSoldierNum()));
}

void UIQueenLayEggs::RefreshEggNum() {
    // ReduceEgg erases one entry per call even if its widget is gone, so the loop ends. The first
    // egg added afterwards gets a full bar time again.
    while (!eggList.empty())
        ReduceEgg();
    for (const auto& egg : SaveEggMgr::Instance().GetEggByEggState(EggState::WaitLay))
        if (egg) AddEgg(egg->antType);
    ExtendedPicture();
}

// Call only after the payment and after the egg is in both eggList and the save, because the
// refreshes below read those.
void UIQueenLayEggs::Bought() {
    --remainNum;
    if (saveData) ++saveData->waitEggNum;
    SetText(Widget(kNumText), std::to_string(remainNum));
    RefreshButtonInfo();
    ExtendedPicture();
}

void UIQueenLayEggs::OnLayWorkEggs() {
    SaveEggMgr& eggs = SaveEggMgr::Instance();
    SaveBagMgr& bag = SaveBagMgr::Instance();
    if (eggs.CanLayEggWorkAntNum() < 1) {
        FormTips::UISound(10003);
        FormTips::AtTouch("25108", LayTipRaise, 5.f);
        return;
    }
    needWorkNum = EquationUtility::GetPriceWorkLayEggs(0);
    if (needWorkNum > bag.GetPlant()) {
        FormTips::UISound(10003);
        FormTips::AtTouch("25109", LayTipRaise, 3.f);
        return;
    }
    // The price is judged again by the bag: nothing is queued unless it was paid.
    if (!bag.UsePlant(needWorkNum, true)) {
        FormTips::UISound(10003);
        FormTips::AtTouch("25109", LayTipRaise, 3.f);
        return;
    }
    FormTips::UISound(10005);
    Port<IGameRecord>::Get().NormalRecord("Queen_Spawn_Worker");
    AddEgg(AntType::WorkAnt);
    eggs.CreateEgg(AntType::WorkAnt);
    Bought();
}

// The balance is compared first, so UseMeat runs only when the meat suffices, and nothing is
// queued if it still refuses. The price refers to a member that Bought recalculates, so it must
// not be read after that call.
void UIQueenLayEggs::LaySoldier(AntType type, int places, const IdleNum& price, const char* log,
                                bool refusalSound) {
    SaveBagMgr& bag = SaveBagMgr::Instance();
    if (places < 1) {
        if (refusalSound) FormTips::UISound(10003);
        FormTips::AtTouch("25108", LayTipRaise, 2.5f);
        return;
    }
    if (bag.GetMeat() < price || !bag.UseMeat(price, true)) {
        if (refusalSound) FormTips::UISound(10003);
        FormTips::AtTouch("25110", LayTipRaise, 2.5f);
        return;
    }
    FormTips::UISound(10005);
    Port<IGameRecord>::Get().NormalRecord(log);
    AddEgg(type);
    SaveEggMgr::Instance().CreateEgg(type);
    Bought();
}

void UIQueenLayEggs::OnLayRemoteEggs() {
    // Reprices first, so the price passed on matches the current egg count rather than the last
    // refresh.
    RefreshButtonInfo();
    LaySoldier(AntType::Remote, SaveEggMgr::Instance().CanLayEggRemoteSoldierNum(), needRemoteNum,
               "Queen_Spawn_Ranger", false);
}

void UIQueenLayEggs::OnLayShortEggs() {
    RefreshButtonInfo();
    LaySoldier(AntType::Short, SaveEggMgr::Instance().CanLayEggShortSoldierNum(), needShortNum,
               "Queen_Spawn_Melee", true);
}

void UIQueenLayEggs::AddEgg(AntType type) {
    engine::GameObject* tmpl = Widget<engine::GameObject>(kEgg);
    engine::GameObject* grid = Widget<engine::GameObject>(kGrid);
    if (!tmpl || !grid) return;
    engine::GameObject* copy = engine::Clone(*tmpl, grid, false);
    // Shown first: the egg finds its children when it is first active.
    copy->SetActive(true);
    UIEgg* egg = copy->Get<UIEgg>();
    if (!egg) egg = copy->AddComponent<UIEgg>();
    egg->SetProgress(1.f);
    egg->SetStateTextStr(FormTips::Text("28303"));
    if (engine::Image* icon = egg->Icon()) icon->SetSpriteName(IconOf(type));
    eggList.emplace_back(egg);
    // The new egg is already in the list, so a size of 1 means it is the front one and its
    // countdown starts now. Later eggs get theirs from ReduceEgg.
    if (eggList.size() == 1) {
        egg->SetStateTextStr(FormTips::Text("28304"));
        egg->finishTime = GameDataUtils::GetCurDayTotalSecondsDouble() + LayShowSeconds;
    }
}

// Removes the front egg and promotes the next, whose countdown starts at this moment and not when
// it was bought.
void UIQueenLayEggs::ReduceEgg() {
    if (eggList.empty()) return;
    if (UIEgg* first = eggList.front().Get()) engine::Destroy(first->gameObject());
    eggList.erase(eggList.begin());
    if (eggList.empty() || !eggList.front()) return;
    UIEgg* next = eggList.front().Get();
    next->SetStateTextStr(FormTips::Text("28304"));
    next->finishTime = GameDataUtils::GetCurDayTotalSecondsDouble() + LayShowSeconds;
}

void UIQueenLayEggs::ExtendedPicture() {
    FitGridRows(Widget<engine::GameObject>(kGrid), int(eggList.size()), EggGridRows, EggsPerRow);
}

void UIQueenLayEggs::ChangeEggNum() {
    // With no widget to drop, the event leaves the shown number as it is.
    if (eggList.empty()) return;
    ReduceEgg();
    ExtendedPicture();
    remainNum = SaveEggMgr::Instance().CanLayEggTotalNum();
    SetText(Widget(kNumText), std::to_string(remainNum));
}

void UIQueenLayEggs::OnCarrierClick() {
    Port<IGameRecord>::Get().NormalRecord("Queen_Spawn_PTA");
    auto data = std::make_shared<UITipsData>();
    data->btnCount = 2;
    data->Name = FormTips::Text("25503");
    data->Msg = FormTips::Text("25502");
    // The callback captures nothing, so it stays valid even if this form closes while the
    // confirmation is open.
    data->ConfirmEvt = [] { BuyCarrier(); };
    if (GameUIMgr* ui = GameUIMgr::Instance())
        if (!ui->OpenUI(UIFormId::UITips, framework::UserData(data)))
            engine::Log::Warn("UIQueenLayEggs: the confirmation did not open");
}

void UIQueenLayEggs::BuyCarrier() {
    SaveBagMgr& bag = SaveBagMgr::Instance();
    if (bag.GetDiamond() < CarrierDiamonds || !bag.UseItem(Constant::ItemId::diamond, CarrierDiamonds)) {
        FormTips::AtTouch("25103", 0.25f, 2.5f);
        return;
    }
    FormTips::UISound(10005);
    // The carrier goes into the bag first, so that the use below has one to take.
    bag.AddItem(CarrierItem, 1, true);
    if (!bag.UseItem(CarrierItem, 1)) engine::Log::Error("UIQueenLayEggs: the egg carrier could not be used");
    Port<IGameRecord>::Get().NormalRecord(Format("Duse_PTA_bug_{0}", CarrierDiamonds));
}

} // namespace Moru
