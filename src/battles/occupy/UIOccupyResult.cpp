/*
 * Runs the two forms that end an occupy battle, one after a win and one after a loss. On opening,
 * the win form pays the current level's rewards into the bag while it fills one slot per reward,
 * then reveals its title and buttons half a second later. Its next button hands over to the
 * running mode or loads the following stage and picks a route by scene type. The loss form spends
 * stamina for a rematch or leaves the battle. Both reach the fight through IOccupyMode::Running(),
 * which may be null, and a flag reset in OnOpen keeps repeated taps from continuing the fight
 * twice.
 */
#include "battles/occupy/UIOccupyResult.h"

#include <any>

#include "battles/fight/OccFightSystemNew.h"
#include "battles/occupy/OccupyCommon.h"
#include "core/CommonUtility.h"
#include "core/Constant.h"
#include "core/Format.h"
#include "core/NumberParse.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "events/FightEvents.h"
#include "events/FireEvent.h"
#include "events/HeroFightEvents.h"
#include "formulas/EquationUtility.h"
#include "platform/TransformTweens.h"
#include "platform/WidgetTweens.h"
#include "save/records/SaveBagMgr.h"
#include "save/records/SaveOccupyMgr.h"
#include "shell/forms/GameUIMgr.h"
#include "shell/scenes/FightScenes.h"
#include "tables/rows/ColonyRows.h"

namespace Moru {

using namespace OccupyCommon;

// ---------------------------------------------------------------- UIOccupyVictory

void UIOccupyVictory::OnInit(const framework::UserData& userData) {
    UGuiForm::OnInit(userData);
    saveData = SaveOccupyMgr::Instance()->SaveData();
    m_Title = Widget<engine::GameObject>(kTitle);
    m_Back = Widget(kBack);
    m_Next = Widget(kNext);
    if (m_Back) {
        m_Back->OnClick().Add([this] { OnClick(); });
        // The resting height is read here, before ShowButtons first moves the button. Reading it
        // later could catch a position in the middle of a tween.
        m_BackY = m_Back->gameObject()->Get<engine::RectTransform>()->anchorPos().y;
    }
    if (m_Next) {
        m_Next->OnClick().Add([this] { OnNext(); });
        m_NextY = m_Next->gameObject()->Get<engine::RectTransform>()->anchorPos().y;
    }
    // The grid's existing children become the first reward slots; Slot clones more when a level
    // pays more rewards than that.
    if (engine::GameObject* grid = Widget<engine::GameObject>(kGrid))
        for (size_t i = 0; i < grid->transform()->ChildCount(); ++i)
            awardLst.emplace_back(grid->transform()->Child(i)->gameObject());
}

// Rewards are paid as part of opening, so each open pays once more. User data of another type
// leaves stageData null, and OnNext then takes the path for the next level instead of loading a
// stage.
void UIOccupyVictory::OnOpen(const framework::UserData& userData) {
    UGuiForm::OnOpen(userData);
    isClose = false;
    const auto* stage = std::any_cast<std::shared_ptr<StageData>>(&userData);
    stageData = stage ? *stage : nullptr;
    GetDefeatAward();
    SaveOccupyMgr::Instance()->RefreshStrength();
}

// Returns the k-th slot, first dropping references whose objects are gone. The list grows by one
// clone per call, so callers must ask for indices in order without gaps: with four slots, k = 4
// clones the first one, while k = 5 straight away would run past the end. Null means that no slot
// is left to clone from.
engine::GameObject* UIOccupyVictory::Slot(size_t k) {
    std::erase_if(awardLst, [](const engine::Ref<engine::GameObject>& s) { return !s; });
    if (awardLst.empty()) return nullptr;
    if (k >= awardLst.size()) {
        engine::GameObject* first = awardLst.front().Get();
        awardLst.emplace_back(engine::Clone(*first, first->transform()->parent()->gameObject(), false));
    }
    return awardLst[k].Get();
}

void UIOccupyVictory::GetDefeatAward() {
    IOccupyMode* mode = IOccupyMode::Running();
    const auto level = mode ? mode->GetCurLevelData() : nullptr;
    auto& bag = SaveBagMgr::Instance();
    size_t shown = 0;
    // The conditional yields a temporary vector that the loop keeps alive. Without a running mode
    // or level it is empty, so nothing is paid and every slot ends up hidden.
    for (const PassReward& reward : level ? level->passRewardsLst : std::vector<PassReward>{}) {
        const auto* row = RowOf<Rows::DRItem>(reward.itemId);
        if (!row) {
            engine::Log::Warn(">>>>>>>>>>>not hava itemID:" + std::to_string(reward.itemId));
            continue;
        }
        std::string icon = row->Icon();
        std::string amountText = std::to_string(reward.count);
        if (row->ItemType() == ItemType::DirectReward) {
            int paid = 0;
            // A direct reward names the item it really pays in its Award text. With Award "7" and
            // a count of 3, paid becomes 7, the amount is GetDirectRewardNum(7, 3), and the slot
            // shows item 7's icon with that amount instead of 3. Text that is no number, or an id
            // without a row, pays nothing and takes no slot.
            const auto* paidRow = TryParseInt(row->Award(), paid) ? RowOf<Rows::DRItem>(paid) : nullptr;
            if (!paidRow) {
                engine::Log::Warn(Format("UIOccupyVictory: item {0} pays an unknown item '{1}'",
                                         reward.itemId, row->Award()));
                continue;
            }
            const IdleNum amount = EquationUtility::GetDirectRewardNum(paid, reward.count);
            // Meat and plant have their own bag calls; other paid items go in by id.
            if (paid == Constant::ItemId::meat)
                bag.AddMeat(amount, true);
            else if (paid == Constant::ItemId::plant)
                bag.AddPlant(amount, true);
            else
                bag.AddItem(paid, amount, true);
            icon = paidRow->Icon();
            amountText = amount.ToString();
        } else {
            bag.AddItem(reward.itemId, reward.count, true);
        }
        // The counter advances after the payment, so a missing slot costs the player the display
        // but not the reward.
        engine::GameObject* slot = Slot(shown++);
        if (!slot) continue;
        engine::Transform* t = slot->transform();
        // A slot is reused from one opening to the next, so a scale tween still running on it is
        // stopped before the pop-in starts again from zero.
        platform::Tweens::KillTarget(t);
        t->SetLocalScale(glm::vec3(0.f));
        platform::Tweens::Scale(t, 1.f, 0.5f).Ease(platform::Ease::OutBack);
        if (auto* image = WidgetPart(slot, FormWidgets::Below(kSlotImage, kSlot))) image->SetSpriteName(icon);
        SetText(WidgetPart(slot, FormWidgets::Below(kSlotText, kSlot)), "x" + amountText);
    }
    SetShown(m_Title.Get(), false);
    if (m_Back) SetShown(m_Back->gameObject(), false);
    if (m_Next) SetShown(m_Next->gameObject(), false);
    // Slots beyond the rewards shown are switched off. With five slots and three rewards, indices
    // 0 to 2 stay on while 3 and 4 are hidden, including leftovers from an earlier level.
    for (size_t k = 0; k < awardLst.size(); ++k)
        SetShown(awardLst[k].Get(), k < shown);
    // The delayed call holds a Ref instead of a bare pointer, because the form may be gone when
    // the half second is over.
    engine::Ref<UIOccupyVictory> self(this);
    platform::Tweens::Sequence().AppendWait(0.5f).AppendCall([self] {
        if (UIOccupyVictory* form = self.Get()) form->ShowButtons();
    });
}

// Slides the buttons in from opposite sides: back starts 100 above its resting height and next 100
// below. With a rest of -300 for both, back moves from -200 and next from -400.
void UIOccupyVictory::ShowButtons() {
    SetShown(m_Title.Get(), true);
    const std::pair<engine::Button*, float> buttons[] = {{m_Back.Get(), m_BackY + 100.f},
                                                         {m_Next.Get(), m_NextY - 100.f}};
    for (const auto& [button, from] : buttons) {
        if (!button) continue;
        button->gameObject()->SetActive(true);
        auto* rect = button->gameObject()->Get<engine::RectTransform>();
        const float rest = button == m_Back.Get() ? m_BackY : m_NextY;
        rect->SetAnchorPos({rect->anchorPos().x, from});
        platform::Tweens::AnchorPosY(rect, rest, 0.5f).Ease(platform::Ease::OutBack);
    }
}

void UIOccupyVictory::OnNext() {
    if (isClose) return;
    isClose = true;
    // Within a stage the running mode fights on; at a stage's end the next stage decides.
    IOccupyMode* running = IOccupyMode::Running();
    // A running mode knows best whether its stage is finished. Without one the save decides, where
    // a smallLevel of 0 counts as the end of a stage. No save data counts as being within a stage.
    const bool stageEnd = saveData && (running ? running->StageFinished() : saveData->smallLevel == 0);
    if (!stageEnd || !stageData) {
        Close();
        if (IOccupyMode* mode = IOccupyMode::Running()) mode->NextLevel();
        return;
    }
    engine::Ref<UIOccupyVictory> self(this);
    LevelDataLoader::LoadStage(stageData->stageId + 1, [self](std::shared_ptr<StageData> next) {
        if (UIOccupyVictory* form = self.Get()) form->GoOn(next);
    });
}

// Reached only with a stageData, since OnNext returns earlier without one. A war still running
// goes on without paying stamina here; otherwise SpendStamina must succeed before the form closes.
void UIOccupyVictory::GoOn(const std::shared_ptr<StageData>& next) {
    if (!next) {
        // Past the last stage there is nowhere to go on to: next leaves like back.
        engine::Log::Warn(Format("UIOccupyVictory: no stage after {0}", stageData->stageId));
        Leave();
        return;
    }
    IOccupyMode* war = IOccupyMode::Running();
    if (!war && !SpendStamina()) {
        isClose = false; // refused: the form stays for the way back
        return;
    }
    Close();
    if (!war) {
        // The event with the saved level numbers goes out before the scene change is queued.
        FireEvent<OccupyFightEventArgs>(this, saveData->maxLevel, saveData->smallLevel,
                                        int(FightState::getingReady));
        FightScenes::Enter(framework::EventMode::Queued, this, next->sceneType);
    } else if (next->sceneType == stageData->sceneType) {
        // The next stage plays in the same scene, so the mode can carry on in place. A different
        // scene type means closing the fight form and leaving the scene instead.
        war->NextLevel();
    } else {
        CloseForm(UIFormId::UIOccupyFight);
        FightScenes::Leave(framework::EventMode::Now, this, CampType::Player);
    }
}

void UIOccupyVictory::Leave() {
    Close(true);
    FightScenes::Leave(framework::EventMode::Now, this, CampType::Player);
}

void UIOccupyVictory::OnClick() {
    Leave();
}

// ---------------------------------------------------------------- UIOccupyDefeat

void UIOccupyDefeat::OnInit(const framework::UserData& userData) {
    UGuiForm::OnInit(userData);
    maxStrength = SaveOccupyMgr::Instance()->maxStamina;
    saveData = SaveOccupyMgr::Instance()->SaveData();
    m_Tips = Widget<engine::GameObject>(kTips);
    m_Strength = Widget(kStrength);
    // Hooks a handler to a button and quietly skips a path that has no button.
    auto wire = [this](const WidgetPath& path, std::function<void()> fn) {
        if (auto* b = Widget<engine::Button>(path)) b->OnClick().Add(std::move(fn));
    };
    wire(kHome, [this] { OnHome(); });
    // Replay only opens the stamina panel; the rematch starts from either of its two confirm
    // buttons. A tap on the panel's own root button hides it again.
    wire(kReplay, [this] { OpenTips(); });
    wire(kGoTo01, [this] { Goto(UIFormId::UISpecialAnt); });
    wire(kGoTo02, [this] { Goto(UIFormId::UISpecialAnt); });
    wire(kGoTo03, [this] { Goto(UIFormId::UISpecialAntHatch); });
    wire(kTips, [this] { SetShown(m_Tips.Get(), false); });
    wire(kConfirm01, [this] { OnOccupyAgain(); });
    wire(kConfirm02, [this] { OnOccupyAgain(); });
}

void UIOccupyDefeat::OnOpen(const framework::UserData& userData) {
    UGuiForm::OnOpen(userData);
    isPuase = false;
    SetShown(m_Tips.Get(), false);
}

void UIOccupyDefeat::ShowStrength() {
    SetText(m_Strength.Get(), Format("{0}/{1}", saveData->stamina, maxStrength));
}

void UIOccupyDefeat::OnHome() {
    if (isPuase) return;
    isPuase = true;
    Close();
    LeaveBattleHome(this);
}

// Stamina is refreshed before the text is written, so the panel shows the current count.
void UIOccupyDefeat::OpenTips() {
    SetShown(m_Tips.Get(), true);
    SaveOccupyMgr::Instance()->RefreshStrength();
    ShowStrength();
}

// The flag is set only after the stamina was spent. A refusal therefore leaves all buttons
// working, while a second tap after a success cannot pay twice. The rematch waits for the callback
// of the red flash, which checks that the form still exists.
void UIOccupyDefeat::OnOccupyAgain() {
    if (isPuase) return;
    if (!SpendStamina()) return;
    isPuase = true;
    ShowStrength();
    engine::Ref<UIOccupyDefeat> self(this);
    FlashRed(m_Strength.Get(), [self] {
        UIOccupyDefeat* form = self.Get();
        if (!form) return;
        form->Close();
        if (IOccupyMode* mode = IOccupyMode::Running()) mode->FightingAgain(false);
    });
}

// Shares its flag with OnHome and OnOccupyAgain, so whichever acts first shuts out the others
// until the form opens again.
void UIOccupyDefeat::Goto(UIFormId formId) {
    if (isPuase) return;
    isPuase = true;
    Close();
    LeaveBattleThenOpen(this, formId);
}

} // namespace Moru
