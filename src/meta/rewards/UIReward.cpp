#include "meta/rewards/UIReward.h"

#include "core/TimerTool.h"
#include "engine/GameObject.h"
#include "engine/ui/Controls.h"
#include "engine/ui/UiMath.h"
#include "meta/rewards/UITreasureReward.h"
#include "save/archive/ArchiveMgr.h"
#include "shell/GameEntry.h"
#include "shell/forms/FormTips.h"
#include "shell/forms/IconFlyCompoment.h"

namespace Moru {

namespace {

glm::vec3 ScreenOf(const engine::GameObject* widget) {
    return glm::vec3(
        engine::UiMath::WorldToScreen(engine::UiMath::CameraFor(widget), widget->transform()->position()),
        0.f);
}

} // namespace

void UIReward::OnInit(const framework::UserData& userData) {
    UGuiForm::OnInit(userData);
    if (auto* bg = Widget(kBG)) bg->OnClick().Add([this] { OnTouch(); });
    m_Grid = Widget<engine::GameObject>(kGrid01);
    m_Template = Widget<engine::GameObject>(kReward);
    m_TitleImage = Widget<engine::GameObject>(kTitleImage);
    m_TitleText = Widget(kTitleText);
    FormWidgets::SetShown(m_Template.Get(), false);
}

void UIReward::OnOpen(const framework::UserData& userData) {
    UGuiForm::OnOpen(userData);
    isClose = false;
    m_Done = {};
    rewardData = nullptr;
    if (const auto* data = std::any_cast<std::shared_ptr<UIRewardData>>(&userData)) rewardData = *data;
    if (!rewardData) rewardData = std::make_shared<UIRewardData>();
    const bool titled = !rewardData->titleKey.empty();
    FormWidgets::SetShown(m_TitleImage.Get(), !titled);
    FormWidgets::SetShown(m_TitleText.Get(), titled);
    if (titled) FormWidgets::SetText(m_TitleText.Get(), FormTips::Text(rewardData->titleKey));
    ShowItems();
    canTouch = false;
    engine::Ref<UIReward> self(this);
    TimerTool::OpenOnce(TouchDelay, [self] {
        if (self) self->canTouch = true;
    });
    if (ArchiveMgr* archive = ArchiveMgr::Existing()) archive->Save(false);
    // Nothing to show: done at once.
    if (rewardData->itemDic.size() == 0) CloseReward();
}

void UIReward::ShowItems() {
    const size_t count = rewardData->itemDic.size();
    while (itemLst.size() < count && m_Template && m_Grid) {
        engine::GameObject* copy = engine::Clone(*m_Template, m_Grid.Get(), false);
        copy->SetActive(true);
        itemLst.emplace_back(copy->Get<UITreasureReward>());
    }
    while (itemLst.size() > count) {
        if (itemLst.front()) engine::Destroy(itemLst.front()->gameObject());
        itemLst.erase(itemLst.begin());
    }
    size_t i = 0;
    for (const auto& [id, amount] : rewardData->itemDic) {
        if (i >= itemLst.size()) break;
        if (UITreasureReward* cell = itemLst[i++].Get())
            cell->SetRewardInfo(AwardType::BagItem, id, amount, 1);
    }
}

void UIReward::OnTouch() {
    if (!canTouch) return;
    CloseReward();
}

void UIReward::CloseReward() {
    if (isClose) return;
    isClose = true;
    if (rewardData && rewardData->FlyTaget) {
        FlyItems();
        auto done = m_Done;
        // The report outlives the form's fade: the waiting caller gets it either way.
        TimerTool::OpenOnce(FlyGap, [done]() mutable { done.TrySetResult(); });
    } else {
        m_Done.TrySetResult();
    }
    Close();
}

void UIReward::FlyItems() {
    IconFlyCompoment* fly = GameEntry::IconFly();
    if (!fly || itemLst.empty()) return;
    std::vector<IconData> icons;
    for (const auto& cell : itemLst)
        if (cell) icons.push_back(IconData{cell->IconName, ScreenOf(cell->gameObject()), glm::vec3(1.f)});
    fly->ShowFlyDebris("IconFlyDebris", icons, ScreenOf(rewardData->FlyTaget->gameObject()), false);
}

void UIReward::OnClose(bool isShutdown, const framework::UserData& userData) {
    // Closed from outside before the player was done: the wait ends.
    if (!isClose) m_Done.TrySetCanceled();
    UGuiForm::OnClose(isShutdown, userData);
}

} // namespace Moru
