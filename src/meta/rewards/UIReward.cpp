/*
 * Runs one opening of the reward form as a walk over three pages. OnOpen resets the state and
 * starts ShowPageFrom at page 1; a tap calls it again with gridIndex + 1, and running past page 3
 * ends in CloseReward. The page methods return false when their records are empty, which is how a
 * page gets skipped, and otherwise fit the cell copies to the record count before filling them.
 * isClose and m_Done tie the end together: CloseReward sets the flag before it closes the form, so
 * OnClose can tell a finished showing from one cut short and cancels the wait for the latter.
 */
#include "meta/rewards/UIReward.h"

#include "core/TimerTool.h"
#include "engine/GameObject.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiMath.h"
#include "heroes/growth/UISpecial.h"
#include "heroes/hatch/UIFragment.h"
#include "meta/rewards/UITreasureReward.h"
#include "platform/TransformTweens.h"
#include "save/archive/ArchiveMgr.h"
#include "shell/GameEntry.h"
#include "shell/forms/FormTips.h"
#include "core/IdleNum.h"
#include "shell/forms/FormCopies.h"
#include "shell/forms/GridLayouts.h"
#include "shell/forms/IconFlyCompoment.h"

namespace Moru {

namespace {

// Screen position of a widget through the camera that draws it, with z set to 0; the icon flight
// takes both its start points and its goal in this form.
glm::vec3 ScreenOf(const engine::GameObject* widget) {
    return glm::vec3(
        engine::UiMath::WorldToScreen(engine::UiMath::CameraFor(widget), widget->transform()->position()),
        0.f);
}

void PopIn(engine::Transform* t) {
    // The scale has to start at zero, otherwise a reused card that already stands at full size
    // would have nothing to grow from.
    t->SetLocalScale(glm::vec3(0.f));
    platform::Tweens::Scale(t, 1.f, 0.8f).Ease(platform::Ease::OutBack);
}

constexpr int RewardPerRow = 3;

} // namespace

// Click handlers are added here and not in OnOpen, so reopening the form does not stack a second
// handler on the same button.
void UIReward::OnInit(const framework::UserData& userData) {
    UGuiForm::OnInit(userData);
    if (auto* bg = Widget(kBG)) bg->OnClick().Add([this] { OnTouch(); });
    if (auto* panel = Widget(kInfoPanel)) panel->OnClick().Add([this] { HideInfo(); });
    m_Scroll = Widget(kMask);
    m_Grids[0] = Widget<engine::GameObject>(kGrid01);
    m_Grids[1] = Widget<engine::GameObject>(kGrid02);
    m_Grids[2] = Widget<engine::GameObject>(kGrid03);
    m_Template = Widget<engine::GameObject>(kReward);
    m_FragmentTemplate = Widget<engine::GameObject>(kFragment);
    m_AntTemplate = Widget<engine::GameObject>(kAnt);
    m_TitleImage = Widget<engine::GameObject>(kTitleImage);
    m_TitleText = Widget(kTitleText);
    m_InfoPanel = Widget<engine::GameObject>(kInfoPanel);
    m_InfoIcon = Widget(kInfoIcon);
    m_InfoMsg = Widget(kInfoMsg);
    m_InfoName = Widget(kInfoName);
    m_InfoNum = Widget(kInfoNum);
    // The three templates are sources for the cell copies and stay hidden themselves; the info
    // panel waits for a tap on a cell.
    for (auto* hidden : {m_Template.Get(), m_FragmentTemplate.Get(), m_AntTemplate.Get(), m_InfoPanel.Get()})
        FormWidgets::SetShown(hidden, false);
}

void UIReward::OnOpen(const framework::UserData& userData) {
    UGuiForm::OnOpen(userData);
    isClose = false;
    // A fresh completion source for this opening, since the one from an earlier opening may
    // already be finished and could not report again.
    m_Done = {};
    rewardData = nullptr;
    if (const auto* data = std::any_cast<std::shared_ptr<UIRewardData>>(&userData)) rewardData = *data;
    // Data that is absent or of another type becomes an empty record, so the page methods can read
    // rewardData without a null check and the form closes through the normal path.
    if (!rewardData) rewardData = std::make_shared<UIRewardData>();
    HideInfo();
    canTouch = false;
    // The timer may fire after the form is gone, so it holds a Ref and tests it before touching
    // the form.
    engine::Ref<UIReward> self(this);
    TimerTool::OpenOnce(TouchDelay, [self] {
        if (self) self->canTouch = true;
    });
    if (ArchiveMgr* archive = ArchiveMgr::Existing()) archive->Save(false);
    const bool titled = !rewardData->titleKey.empty();
    FormWidgets::SetShown(m_TitleImage.Get(), !titled);
    FormWidgets::SetShown(m_TitleText.Get(), titled);
    if (titled) FormWidgets::SetText(m_TitleText.Get(), FormTips::Text(rewardData->titleKey));
    // Nothing to show on any page: done at once.
    ShowPageFrom(1);
}

void UIReward::ShowPageFrom(int page) {
    for (; page <= 3; ++page) {
        // Filling and testing are one call: the page method builds its page and returns true, or
        // returns false before touching a grid. With items and heroes but no fragments, a tap on
        // page 1 asks for page 2, gets false and lands on page 3, and gridIndex becomes 3.
        const bool shown = page == 1 ? ShowItems() : page == 2 ? ShowFragments() : ShowHeroes();
        if (shown) {
            gridIndex = page;
            return;
        }
    }
    CloseReward();
}

void UIReward::ShowGrid(int page, int cells, int minRows) {
    for (int i = 0; i < 3; ++i)
        FormWidgets::SetShown(m_Grids[i].Get(), i + 1 == page);
    // Pages count from 1 and the grid array from 0, so page 2 uses m_Grids[1].
    engine::GameObject* grid = m_Grids[page - 1].Get();
    if (!grid) return;
    // The one scroll view serves the three grids, so its content has to follow the page or it
    // would go on scrolling a hidden grid.
    if (m_Scroll) m_Scroll->SetContent(grid->Get<engine::RectTransform>());
    FitGridRows(grid, cells, minRows, RewardPerRow);
}

bool UIReward::ShowItems() {
    const size_t count = rewardData->awardDic.size() + rewardData->itemDic.size();
    if (count == 0) return false;
    ShowGrid(1, int(count), 4);
    // Awards and bag items share one list of cells, so the copies are fitted to the sum of both.
    FitCopies(itemLst, count, m_Template.Get(), m_Grids[0].Get(), [](engine::GameObject* c) {
        return engine::Ref<UITreasureReward>(c->Get<UITreasureReward>());
    });
    size_t i = 0;
    // Hands out the cells in order across both loops below: with 2 awards and 3 items, the awards
    // take cells 0 and 1 and the items 2 to 4. The index moves on even when a cell is missing, so
    // one gap costs one reward and does not shift the others.
    auto next = [this, &i]() -> UITreasureReward* {
        UITreasureReward* cell = i < itemLst.size() ? itemLst[i].Get() : nullptr;
        ++i;
        if (cell)
            cell->OnClick([this, cell = engine::Ref<UITreasureReward>(cell)] {
                if (cell) ShowInfo(*cell);
            });
        return cell;
    };
    // SetAward shows the amount as given, so big numbers, recognised by their '_', are shortened
    // here; SetRewardInfo does that itself for the items below.
    for (const auto& [id, amount] : rewardData->awardDic)
        if (UITreasureReward* cell = next())
            cell->SetAward(id, amount.find('_') != std::string::npos ? IdleNum(amount).ToString() : amount);
    for (const auto& [id, amount] : rewardData->itemDic)
        if (UITreasureReward* cell = next()) cell->SetRewardInfo(AwardType::BagItem, id, amount, 1);
    return true;
}

// Both record types yield pairs, and the first of each pair is what the card's fill function gets.
template <class Cell, class Records, class Fill>
bool UIReward::ShowCards(int page, const Records& records, std::vector<engine::Ref<Cell>>& cells,
                         engine::GameObject* cellTemplate, Fill fill) {
    const size_t count = records.size();
    if (count == 0) return false;
    ShowGrid(page, int(count), 3);
    FitCopies(cells, count, cellTemplate, m_Grids[page - 1].Get(),
              [](engine::GameObject* c) { return engine::Ref<Cell>(c->Get<Cell>()); });
    size_t i = 0;
    for (const auto& entry : records) {
        if (Cell* cell = i < cells.size() ? cells[i].Get() : nullptr) {
            fill(*cell, entry.first);
            PopIn(cell->transform());
        }
        ++i;
    }
    return true;
}

bool UIReward::ShowFragments() {
    return ShowCards(2, rewardData->antFragmentDic, fragmentLst, m_FragmentTemplate.Get(),
                     [](UIFragmentAnt& cell, const auto& fragment) { cell.SetInfo(fragment); });
}

bool UIReward::ShowHeroes() {
    return ShowCards(3, rewardData->antInfoLst, antLst, m_AntTemplate.Get(),
                     [](UISpecial& cell, const auto& hero) { cell.InitUI(hero, 0); });
}

void UIReward::ShowInfo(const UITreasureReward& cell) {
    // The panel copies what the cell stored when it was filled, so no table is read again.
    if (m_InfoIcon) m_InfoIcon->SetSpriteName(cell.IconName);
    FormWidgets::SetText(m_InfoNum.Get(), cell.NumStr);
    FormWidgets::SetText(m_InfoName.Get(), cell.NameStr);
    FormWidgets::SetText(m_InfoMsg.Get(), cell.MsgStr);
    FormWidgets::SetShown(m_InfoPanel.Get(), true);
}

void UIReward::HideInfo() {
    FormWidgets::SetShown(m_InfoPanel.Get(), false);
}

void UIReward::OnTouch() {
    if (!canTouch || isClose) return;
    ShowPageFrom(gridIndex + 1);
}

void UIReward::CloseReward() {
    if (isClose) return;
    isClose = true;
    // A copy, because the delayed branch runs it after the form has begun to close.
    std::function<void()> closeAct = rewardData ? rewardData->closeAct : nullptr;
    if (rewardData && rewardData->FlyTaget) {
        FlyItems();
        // The copy belongs to this opening, so the delayed report does not go through the form's
        // own member.
        auto done = m_Done;
        // The report outlives the form's fade: the waiting caller gets it either way.
        TimerTool::OpenOnce(FlyGap, [done, closeAct]() mutable {
            if (closeAct) closeAct();
            done.TrySetResult();
        });
    } else {
        if (closeAct) closeAct();
        m_Done.TrySetResult();
    }
    Close();
}

void UIReward::FlyItems() {
    IconFlyCompoment* fly = GameEntry::IconFly();
    // The flight starts from the page-1 cells, so without any there is nothing to launch. The
    // caller has already checked that the target exists.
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
