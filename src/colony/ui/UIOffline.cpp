/*
 * Turns the seconds away, handed over at opening, into plant, meat and crystal amounts, shows a
 * grid cell for each, and adds them to the bag when a button pays out. OnOpen resets the state of
 * the previous opening, then ShowTips computes and stores the amounts that GetReward later reads.
 * The receive button pays factor 1 at once, while the advert button pays factor 3 from a callback
 * that runs when the advert reports its result. Both paths meet in m_Paid, which lets the first
 * payment through and stops a second.
 */
#include "colony/ui/UIOffline.h"

#include <cmath>

#include "shell/forms/FormTips.h"
#include "core/CommonUtility.h"
#include "core/Format.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "events/FireEvent.h"
#include "events/MetaEvents.h"
#include "formulas/EquationUtility.h"
#include "shell/forms/IconFlyCompoment.h"
#include "platform/WidgetTweens.h"
#include "save/records/RecordServices.h"
#include "save/records/SaveBagMgr.h"
#include "shell/GameEntry.h"
#include "shell/forms/GameUIMgr.h"
#include "tables/managers/PlainTableMgrs.h"

namespace Moru {

void UIOffline::OnInit(const framework::UserData& userData) {
    UGuiForm::OnInit(userData);
    if (auto* b = Widget(kReceive)) b->OnClick().Add([this] { OnClickReceive(); });
    if (auto* b = Widget(kAd)) b->OnClick().Add([this] { OnPlayAd(); });
    // The template stays hidden in the form; AddCell clones it and switches the clone on.
    if (auto* tmpl = Widget<engine::GameObject>(kReward)) tmpl->SetActive(false);
    if (auto* text = Widget(kMaxHour))
        text->SetText(Format(FormTips::Text("28105"), EquationUtility::GetMaxOffLineTime() / 3600.f));
}

void UIOffline::OnOpen(const framework::UserData& userData) {
    UGuiForm::OnOpen(userData);
    // The pointer form of any_cast gives null unless the held type is exactly float, so a caller
    // passing an int or a double ends in the error branch.
    const float* seconds = std::any_cast<float>(&userData);
    if (!seconds) {
        engine::Log::Error("UIOffline: opened without the seconds away; closing");
        CloseForm();
        return;
    }
    currentOFTime = *seconds;
    plantNum = IdleNum::zero();
    meatNum = IdleNum::zero();
    // ShowTips writes entries only for mines with a positive amount, so an entry left from an
    // earlier opening would be paid again without this clear.
    mindNumDic.clear();
    m_Paid = false;
    ShowTips();
    Port<IGameRecord>::Get().NormalRecord("UIOffline_Open");
}

void UIOffline::OnClose(bool isShutdown, const framework::UserData& userData) {
    if (auto* grid = Widget<engine::GameObject>(kGrid)) {
        // The children are gathered first so that destroying one cannot shift the indices of a
        // running loop. ShowTips adds seven cells per opening and never empties the grid itself,
        // so they have to go here.
        std::vector<engine::GameObject*> cells;
        for (size_t i = 0; i < grid->ChildCount(); ++i)
            cells.push_back(grid->Child(i));
        for (engine::GameObject* cell : cells)
            engine::Destroy(cell);
    }
    UGuiForm::OnClose(isShutdown, userData);
}

void UIOffline::CloseForm() {
    if (GameUIMgr* ui = GameUIMgr::Instance()) ui->CloseUI(this);
}

void UIOffline::AddCell(int itemId, const IdleNum& amount) {
    engine::GameObject* tmpl = Widget<engine::GameObject>(kReward);
    engine::GameObject* grid = Widget<engine::GameObject>(kGrid);
    if (!tmpl || !grid) return;
    engine::GameObject* cell = engine::Clone(*tmpl, grid, false);
    cell->SetActive(true);
    using FormWidgets::Below;
    // Without an item row the cell stays, keeping the template's name and icon, and still gets its
    // number below.
    if (const Rows::DRItem* row = DTItemMgr::Instance().GetDataById(itemId)) {
        if (auto* t = WidgetPart(cell, Below(kRewardName, kReward))) t->SetText(FormTips::Text(row->Name()));
        if (auto* i = WidgetPart(cell, Below(kRewardImage, kReward))) i->SetSpriteName(row->Icon());
    } else {
        engine::Log::Error("UIOffline: no item row " + std::to_string(itemId));
    }
    if (auto* t = WidgetPart(cell, Below(kRewardNum, kReward)))
        t->SetText(amount > 0 ? "+" + amount.ToStringTwoPoint() : "+0");
}

void UIOffline::ShowTips() {
    const float maxTime = EquationUtility::GetMaxOffLineTime();
    if (currentOFTime >= maxTime) currentOFTime = maxTime;
    // Whole hours, then whole minutes of the remainder: 9000 seconds give 2 hours and 1800 left
    // over, which is 30 minutes. Odd seconds are dropped from the text but still earn.
    const int hours = int(std::floor(currentOFTime / 3600.f));
    const int minutes = int(std::floor(std::fmod(currentOFTime, 3600.f) / 60.f));
    if (auto* t = Widget(kTopTips)) t->SetText(Format(FormTips::Text("28100"), hours, minutes));
    if (auto* t = Widget(kDelay)) t->SetText(Format(FormTips::Text("28104"), hours, minutes));
    if (auto* slider = Widget(kSlider)) {
        slider->SetValue(0.f);
        // The time was capped above, so the ratio stays at or below 1; a maximum of zero shows a
        // full bar instead of dividing by zero.
        platform::Tweens::SliderValue(slider, maxTime > 0 ? currentOFTime / maxTime : 1.f, 1.f);
    }
    plantNum = EquationUtility::GetOfflineFoodNum() * currentOFTime;
    meatNum = EquationUtility::GetOfflineMeatNum() * currentOFTime;
    AddCell(PlantItem, plantNum);
    AddCell(MeatItem, meatNum);
    for (int item = FirstCrystalItem; item <= LastCrystalItem; ++item) {
        // Crystal item ids lie 1000 above their room type, so item 2003 belongs to room 1003.
        const RoomType mine = RoomType(item - 1000);
        const IdleNum amount = EquationUtility::GetOfflineMineNum(mine) * currentOFTime;
        // A mine that made nothing still gets a cell showing +0, but no entry, so GetReward passes
        // over it.
        if (amount > 0) mindNumDic[mine] = amount;
        AddCell(item, amount);
    }
}

void UIOffline::GetReward(int times) {
    // The figures are paid once per opening, whichever button pays them.
    if (m_Paid) return;
    m_Paid = true;
    auto& bag = SaveBagMgr::Instance();
    IconFlyCompoment* fly = GameEntry::IconFly();
    if (meatNum > 0) {
        bag.AddMeat(meatNum * times, true);
        if (fly) fly->FlyOfflineColloct(10, HallFoodType::meat);
    }
    if (plantNum > 0) {
        bag.AddPlant(plantNum * times, true);
        if (fly) fly->FlyOfflineColloct(10, HallFoodType::plant);
    }
    for (const auto& [mine, amount] : mindNumDic) {
        const HallFoodType type = CommonUtility::GetHallFoodTypeByRoomtype(mine);
        bag.AddItem(CommonUtility::GetItemIdByHallFoodType(type), amount * times, true);
        if (fly) fly->FlyOfflineColloct(10, type);
    }
}

void UIOffline::OnClickReceive() {
    GetReward(1);
    CloseForm();
    FormTips::UISound(10003);
    Port<IGameRecord>::Get().NormalRecord("Offlinebenifit_Get");
}

void UIOffline::OnPlayAd() {
    FormTips::UISound(10003);
    Port<IGameRecord>::Get().NormalRecord("Ads_Click_offlinebenifit");
    // The advert may outlast the form, so the callback holds a Ref and tests it before touching
    // any member.
    auto onResult = [self = engine::Ref<UIOffline>(this)](AdResultType result) {
        // Any result other than a reward leaves the form open and unpaid, so the plain receive
        // button can still be used.
        if (!self || result != AdResultType::reward) return;
        FormTips::UISound(10003);
        Port<IGameRecord>::Get().NormalRecord("Ads_Success_offlinebenifit");
        self->GetReward(3);
        self->CloseForm();
        FireEvent<AdRewardEventArgs>(self.Get());
    };
    Port<IAdverts>::Get().ShowAd(AdPlayType::Reward, std::move(onResult));
}

} // namespace Moru
