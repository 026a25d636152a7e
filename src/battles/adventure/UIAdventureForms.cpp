/*
 * Drives the battle HUD of the adventure run and the record form opened from it. Opening the HUD
 * writes the level, fills the clock and leaves it standing; a pause/continue event starts it,
 * OnUpdate counts it down, and at zero the run is told of the defeat. The record form stops engine
 * time when it opens and fills one of two tabs from the save, reusing the views of earlier
 * refreshes. Both forms fetch the save pointer anew on each open, before the first text or list
 * that reads it.
 */
#include "battles/adventure/UIAdventureForms.h"

#include "battles/adventure/UIOccupyCardSelect.h"
#include "battles/occupy/OccupyCommon.h"
#include "core/Format.h"
#include "core/GameDataUtils.h"
#include "core/Port.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "events/FightEvents.h"
#include "framework/EventPool.h"
#include "framework/Framework.h"
#include "heroes/growth/UISpecial.h"
#include "heroes/lineup/UISpecialAntFightArrange.h"
#include "platform/TransformTweens.h"
#include "save/archive/SavePlayerMgr.h"
#include "save/records/RecordServices.h"
#include "shell/GameEntry.h"
#include "shell/forms/FormTips.h"
#include "shell/forms/RewardCell.h"

namespace Moru {

namespace {

constexpr float kSlideTime = 1.f;

// Points into the save root and owns nothing. It is null while there is no save data, so the forms
// test it before reading.
SaveAdventureData* RunRecord() {
    const auto& root = SavePlayerMgr::Instance().SaveData();
    return root ? &root->adventureData : nullptr;
}

// Entry i of a list on view i: a missing view is copied from the template under the
// content area; views past the last entry are hidden.
engine::GameObject* ViewAt(std::vector<engine::Ref<engine::GameObject>>& views, size_t i,
                           engine::GameObject* original, engine::GameObject* content) {
    // Views are kept between refreshes, so a list that grows from 3 to 5 entries makes just two
    // copies. Without a template or content area the caller gets null.
    while (views.size() <= i) {
        if (!original || !content) return nullptr;
        engine::GameObject* copy = engine::Clone(*original, content, false);
        copy->transform()->SetLocalScale(original->transform()->localScale());
        views.emplace_back(copy);
    }
    engine::GameObject* view = views[i].Get();
    if (view) view->SetActive(true);
    return view;
}

// With 5 views from an earlier refresh and 3 entries now, from is 3 and views 3 and 4 are hidden
// but kept for reuse.
void HideFrom(std::vector<engine::Ref<engine::GameObject>>& views, size_t from) {
    for (size_t i = from; i < views.size(); ++i)
        FormWidgets::SetShown(views[i].Get(), false);
}

// A tab button: the chosen one cannot be pressed and shows its picture.
void Tab(engine::Button* button, bool chosen) {
    if (!button) return;
    button->SetInteractable(!chosen);
    if (auto* image = button->gameObject()->Get<engine::Image>()) image->SetEnabled(chosen);
}

} // namespace

// ---------------------------------------------------------------- the HUD

void UIAdventureFight::OnInit(const framework::UserData& userData) {
    UGuiForm::OnInit(userData);
    OwnerCtr = AdventureFightSystem::instance();
    awardTF = Widget<engine::GameObject>(kAward);
    levelTxt = Widget(kLevelTxt);
    timeTxt = Widget(kTimeTxt);
    ce_myTxt = Widget(kMyCE);
    ce_enemyTxt = Widget(kEnemyCE);
    if (auto* arrange = Widget<engine::GameObject>(kArrange))
        uISpecialAntFightArrange = arrange->Get<UISpecialAntFightArrange>();
    pauseBtn = Widget(kPauseButton);
    if (pauseBtn) pauseBtn->OnClick().Add([this] { QuitScene(); });
    if (auto* record = Widget(kRewardButton)) {
        checkBtnTr = record->transform();
        record->OnClick().Add([] { OccupyCommon::OpenForm(UIFormId::UIAdventureRecord); });
    }
    // The resting place is read once, before SetAgain first moves the block. Read later, it could
    // be a point in the middle of the slide.
    if (levelTxt && levelTxt->transform()->parent())
        oriPos03 = levelTxt->transform()->parent()->localPosition();
}

void UIAdventureFight::OnOpen(const framework::UserData& userData) {
    UGuiForm::OnOpen(userData);
    if (!OwnerCtr) OwnerCtr = AdventureFightSystem::instance();
    saveData = RunRecord();
    SetLevel();
    SetAgain();
    // SetLevel has just set isFight, so this must come after it: the clock waits at its full time
    // until a pause/continue event starts it.
    isFight = false;
    if (GameEntry::IsGuide()) FormWidgets::SetShown(pauseBtn.Get(), false);
    if (saveData && saveData->level == 1)
        OpenArrangeUI();
    else
        FormWidgets::SetShown(uISpecialAntFightArrange.Get(), false);
    m_PauseContinue.Subscribe<FightPauseContinueEventArgs>(
        [this](FightPauseContinueEventArgs& e) { FightPauseContinueEvent(e); });
}

void UIAdventureFight::OnClose(bool isShutdown, const framework::UserData& userData) {
    // The handler captures this, so the subscription must not outlast the open form.
    m_PauseContinue.Unsubscribe();
    UGuiForm::OnClose(isShutdown, userData);
}

void UIAdventureFight::SetLevel() {
    const int level = saveData ? saveData->level : 0;
    FormWidgets::SetText(levelTxt.Get(),
                         Format(FormTips::Text("99200"), level, AdventureFightSystem::MaxLevel));
    // Called through the HUD interface, outside OnOpen, this lets the refilled clock run at once.
    isFight = true;
    ResetTime();
}

void UIAdventureFight::ShowTime(int seconds) {
    FormWidgets::SetText(timeTxt.Get(), GameDataUtils::GetDownTimeStr(int64_t(seconds), ""));
}

void UIAdventureFight::ResetTime() {
    curTime = maxTime;
    ShowTime(int(curTime));
}

void UIAdventureFight::SetAgain() {
    isDefeat = false;
    isClose = false;
    skillRage = 0.f;
    FormWidgets::SetShown(awardTF.Get(), false);
    engine::Transform* block =
        levelTxt && levelTxt->transform()->parent() ? levelTxt->transform()->parent() : nullptr;
    if (!block) return;
    // The block starts one screen width left of its resting place and slides back: with x at 100
    // and a width of 1080 it starts at -980. Starting from oriPos03 keeps repeated calls from
    // adding up.
    block->SetLocalPosition(oriPos03 - glm::vec3(float(engine::Screen::Width()), 0.f, 0.f));
    platform::Tweens::LocalMoveX(block, oriPos03.x, kSlideTime).Ease(platform::Ease::OutBack);
}

void UIAdventureFight::OpenArrangeUI() {
    // The button comes back with the first event of state 1 or 2.
    FormWidgets::SetShown(pauseBtn.Get(), false);
    AdventureFightSystem* run = AdventureFightSystem::instance();
    if (!uISpecialAntFightArrange || !run) return;
    uISpecialAntFightArrange->gameObject()->SetActive(true);
    uISpecialAntFightArrange->Open(run, run);
}

void UIAdventureFight::FightPauseContinueEvent(FightPauseContinueEventArgs& e) {
    // States 1 and 2 both let the clock run and show the pause button; 0 stops the clock and
    // leaves the button alone; other values change nothing.
    if (e.state == 1 || e.state == 2) {
        isFight = true;
        FormWidgets::SetShown(pauseBtn.Get(), true);
    } else if (e.state == 0) {
        isFight = false;
    }
}

void UIAdventureFight::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
    if (!isFight || isDefeat) return;
    // The clock can end a little below zero: 0.01 s left and a frame of 0.02 s give -0.01. The
    // final text is therefore a fixed zero.
    curTime -= elapseSeconds;
    if (curTime > 0.f) {
        // The cast drops the fraction, so 179.6 s left reads as 179.
        ShowTime(int(curTime));
        return;
    }
    FormWidgets::SetText(timeTxt.Get(), "00:00:00");
    // Cleared before the call, so the next frame returns early and the defeat is reported once per
    // run of the clock.
    isFight = false;
    if (AdventureFightSystem* run = AdventureFightSystem::instance()) run->Defeat();
}

void UIAdventureFight::QuitScene() {
    // A second press while the pause form is open neither counts in the records nor opens it
    // again.
    if (OccupyCommon::IsOpen(UIFormId::UIPause)) return;
    Port<IGameRecord>::Get().NormalRecord("Activity_Adventure_PauseClick");
    isFight = false;
    // The form data travels in a std::any, which is matched by its exact type, so the run is
    // passed as the IFight pointer and not as its own class.
    OccupyCommon::OpenForm(UIFormId::UIPause, static_cast<IFight*>(AdventureFightSystem::instance()));
}

void UIAdventureFight::SetFightSpeed(float speed) {
    // The time scale is global to the engine; the record form writes it too, 0 on opening and 1 on
    // its close button.
    engine::Time::timeScale = speed;
}

// ---------------------------------------------------------------- the record

void UIAdventureRecord::OnInit(const framework::UserData& userData) {
    UGuiForm::OnInit(userData);
    if (auto* close = Widget(kClose))
        close->OnClick().Add([this] {
            // Undoes the stop made in OnOpen, so that time runs again once the form is gone.
            engine::Time::timeScale = 1.f;
            Close();
        });
    btnStrengthen = Widget(kStrengthenButton);
    btnReward = Widget(kRewardTab);
    if (btnStrengthen) btnStrengthen->OnClick().Add([this] { SwitchMenu(0); });
    if (btnReward) btnReward->OnClick().Add([this] { SwitchMenu(1); });
    contentRewardSpecialAnt = Widget<engine::GameObject>(kContentHeroes);
    contentRewardItem = Widget<engine::GameObject>(kContentItems);
    contentStrengthen = Widget<engine::GameObject>(kContentCards);
    oriRewardSpecialAntItem = Widget<engine::GameObject>(kHeroTemplate);
    oriRewardItem = Widget<engine::GameObject>(kItemTemplate);
    oriStrengthenItem = Widget<engine::GameObject>(kCardTemplate);
    // The templates only serve as originals; ViewAt switches on each copy it hands out.
    for (const auto& original : {oriRewardSpecialAntItem, oriRewardItem, oriStrengthenItem})
        FormWidgets::SetShown(original.Get(), false);
}

void UIAdventureRecord::OnOpen(const framework::UserData& userData) {
    UGuiForm::OnOpen(userData);
    // The battle and the HUD's clock stand still while the record is read.
    engine::Time::timeScale = 0.f;
    // Fetched before SwitchMenu, whose refresh reads it. The form opens on the cards tab each
    // time.
    saveData = RunRecord();
    SwitchMenu(0);
}

void UIAdventureRecord::SwitchMenu(int menuType) {
    // 0 means the cards; any other value shows the rewards.
    const bool cards = menuType == 0;
    if (cards) Port<IGameRecord>::Get().NormalRecord("Map_Explore_view");
    Tab(btnStrengthen.Get(), cards);
    Tab(btnReward.Get(), !cards);
    FormWidgets::SetShown(contentStrengthen.Get(), cards);
    FormWidgets::SetShown(contentRewardItem.Get(), !cards);
    FormWidgets::SetShown(contentRewardSpecialAnt.Get(), !cards);
    if (cards)
        RefreshStrengthen();
    else
        RefreshReward();
    // Done last, because the refresh decides how many views are shown and so how large the content
    // is.
    if (auto* content = Widget<engine::GameObject>(kContent))
        engine::Layout::RebuildNow(content->Get<engine::RectTransform>());
}

void UIAdventureRecord::RefreshStrengthen() {
    size_t n = 0;
    if (saveData)
        for (const auto& record : saveData->cardLst) {
            // An empty record takes no view, so the cards stay without gaps.
            if (!record) continue;
            engine::GameObject* view =
                ViewAt(gridStrengthenLst, n++, oriStrengthenItem.Get(), contentStrengthen.Get());
            // Without a selecting form, a click on the card picks nothing; the last argument hides
            // the mark for new cards.
            if (auto* card = view ? view->Get<UIOccupyCard>() : nullptr)
                card->SetInfo(nullptr, record->CopyToLevelCardReward(), false);
        }
    HideFrom(gridStrengthenLst, n);
}

void UIAdventureRecord::RefreshReward() {
    size_t items = 0, heroes = 0;
    if (saveData) {
        for (const auto& [id, amount] : saveData->rewardItemDic) {
            engine::GameObject* view =
                ViewAt(gridRewardItemLst, items++, oriRewardItem.Get(), contentRewardItem.Get());
            // An entry without an amount is shown as 0.
            if (auto* cell = view ? view->Get<IRewardCell>() : nullptr)
                cell->SetRewardInfo(AwardType::BagItem, id, amount.value_or("0"), 1);
        }
        for (const auto& [heroId, count] : saveData->rewardSpecialDic)
            for (int k = 0; k < count; ++k) {
                engine::GameObject* view =
                    ViewAt(gridRewardSpecialAntLst, heroes++, oriRewardSpecialAntItem.Get(),
                           contentRewardSpecialAnt.Get());
                if (auto* hero = view ? view->FindInChildren<UISpecial>(true) : nullptr) {
                    // A throwaway record with just the id is enough for the view; it is not put
                    // into the save.
                    auto info = std::make_shared<SaveSpecialAntInfo>();
                    info->Id = heroId;
                    hero->SetInfo(info, 1);
                }
            }
    }
    // Without save data both counters are still 0, so views left from an earlier opening are
    // hidden here as well.
    HideFrom(gridRewardItemLst, items);
    HideFrom(gridRewardSpecialAntLst, heroes);
}

} // namespace Moru
