/*
 * Drives a looping chain of treasure steps, of which one at a time can be taken, by watching an
 * ad, for free or by purchase. Progress lives in the player's save: TreasureIndex is the current
 * step and endlessTreasureCanGet marks the steps already taken, and the cells redraw themselves
 * from these. A tap leads through the cell's handler to OnGetSucess, which lets the static
 * GrantStep pay the items and advance the save, then has the panel refresh its cells and turn on
 * the new current one. GrantStep needs neither panel nor cell, so a purchase can still be paid out
 * after the cell is gone.
 */
#include "meta/shop/EndlessTreasure.h"

#include <memory>

#include "core/GameDataUtils.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "platform/TransformTweens.h"
#include "platform/WidgetTweens.h"
#include "save/archive/SavePlayerMgr.h"
#include "save/platform/AdManager.h"
#include "save/platform/PlatformHelper.h"
#include "save/records/FightRewardTypes.h"
#include "save/records/SaveBagMgr.h"
#include "shell/forms/GameUIMgr.h"
#include "tables/managers/PlainTableMgrs.h"

namespace Moru {

using FormWidgets::SetShown;
using FormWidgets::SetText;

// The position in this array is the step number stored in the save and the index of the layout
// child, so reordering entries changes what a saved step means. Ids and amounts are parallel lists
// split at '|': "421|412" with "5|40" gives 5 of item 421 and 40 of item 412.
const std::array<TreasureInfo, PanelEndlessTreasure::Steps>& PanelEndlessTreasure::Infos() {
    static const std::array<TreasureInfo, Steps> infos = {{
        {"421", "1", 0.f, TreasuerType::Ad},
        {"2110", "1", 0.f, TreasuerType::Free},
        {"421|412", "5|40", ItemTreasure::PriceStep, TreasuerType::Price},
        {"412", "20", 0.f, TreasuerType::Free},
        {"422", "1", 0.f, TreasuerType::Ad},
        {"2113|301", "1|1", 0.f, TreasuerType::Free},
    }};
    return infos;
}

// Pays the step first and then moves the save on. It does not check whether the step may be taken;
// Take does that for free and ad steps.
void PanelEndlessTreasure::GrantStep(int index) {
    if (index < 0 || index >= Steps) return;
    SavePlayerData& player = SavePlayerMgr::Root();
    const TreasureInfo& info = Infos()[size_t(index)];
    const std::vector<int> ids = GameDataUtils::ReadIntList(info.itemID, '|');
    const std::vector<int> nums = GameDataUtils::ReadIntList(info.itemNum, '|');
    auto reward = std::make_shared<UIRewardData>();
    // Stops at the shorter list, so an id without an amount is not paid.
    for (size_t i = 0; i < ids.size() && i < nums.size(); ++i) {
        SaveBagMgr::Instance().AddItem(ids[i], nums[i], true);
        reward->itemDic[ids[i]] = std::to_string(nums[i]);
    }
    // The items are already in the bag here; the form just shows them, and without a UI the grant
    // still counts.
    if (GameUIMgr* ui = GameUIMgr::Instance()) ui->OpenUI(UIFormId::UIReward, reward);
    player.endlessTreasureCanGet[index] = true;
    if (index != player.TreasureIndex) return; // a late grant of a step no longer current
    ++player.TreasureIndex;
    // After the last step the chain starts over: from step 5 the index goes to 6, passes Steps - 1
    // and returns to 0. The taken marks are cleared with it, including the one set just above, or
    // the new round would find its steps already done.
    if (player.TreasureIndex > Steps - 1) {
        player.TreasureIndex = 0;
        for (int i = 0; i < Steps; ++i)
            player.endlessTreasureCanGet[i] = false;
    }
}

// Finds the paid step by its type, so the caller needs no step number; the first one in the table
// is used.
void PanelEndlessTreasure::GrantPaidStep() {
    for (int i = 0; i < Steps; ++i)
        if (Infos()[size_t(i)].treasureType == TreasuerType::Price) {
            GrantStep(i);
            return;
        }
}

void PanelEndlessTreasure::OnInit(engine::GameObject* layout) {
    // A second call would add the cells and their click handlers again. A null layout does not
    // count as initialised, so a later call can still do the work.
    if (m_Inited || !layout) return;
    m_Inited = true;
    for (size_t i = 0; i < layout->ChildCount() && i < size_t(Steps); ++i) {
        engine::GameObject* child = layout->Child(i);
        ItemTreasure* cell = child->Get<ItemTreasure>();
        // The layout child may already carry the component; it is added just where it is missing.
        if (!cell) cell = child->AddComponent<ItemTreasure>();
        cell->OnInit(Infos()[i], int(i));
        m_Cells.emplace_back(cell);
    }
    if (m_Cells.size() != size_t(Steps))
        engine::Log::Error("PanelEndlessTreasure: the layout does not hold six step cells");
}

void PanelEndlessTreasure::OnOpen() {
    // Every cell is first drawn and switched off, then the current one is switched on, so no cell
    // stays active from an earlier opening.
    for (auto& cell : m_Cells)
        if (cell) {
            cell->RefreshInfo(this);
            cell->ButtonOnff(false);
        }
    TurnOnCurrent();
}

// Leaves the buttons of all cells off; TurnOnCurrent has to follow, as it does in OnGetSucess.
void PanelEndlessTreasure::RefreshAll() {
    for (auto& cell : m_Cells)
        if (cell) {
            cell->RefreshUI();
            cell->ButtonOnff(false);
        }
}

void PanelEndlessTreasure::TurnOnCurrent() {
    // The lookup can give null, for example when the layout held fewer cells than steps.
    if (ItemTreasure* cell = Cell(SavePlayerMgr::Root().TreasureIndex)) cell->ButtonOnff(true);
}

// ---- step cell ----

void ItemTreasure::OnInit(const TreasureInfo& info, int stepIndex) {
    // Called once per cell by the panel, since the click handlers below are added and not
    // replaced.
    treasureInfo = info;
    index = stepIndex;
    SetShown(Part(kMask), false);
    itemIds = GameDataUtils::ReadIntList(info.itemID, '|');
    itemNums = GameDataUtils::ReadIntList(info.itemNum, '|');
    if (auto* b = Part(kFree))
        b->OnClick().Add([this] {
            // m_On is tested besides the button's interactable state, so a click that still
            // arrives on a switched-off step does nothing.
            if (m_On) Take();
        });
    if (auto* b = Part(kPrice))
        b->OnClick().Add([this] {
            if (!m_On) return;
            // The step number is copied because the purchase may be answered after this cell is
            // destroyed, when index can no longer be read.
            const int step = index;
            PlatformHelper::Instance()->DoIapPurchase(
                IapID::wujinbaozang1, treasureInfo.price,
                [self = engine::Ref<ItemTreasure>(this), step](IapResultType result, const PurchaseInfo&) {
                    // A successful purchase skips the check in Take, so the paid items are handed
                    // out even if the chain has moved on meanwhile. A living cell also refreshes
                    // the panel; without it the static grant does the paying alone.
                    if (result != IapResultType::success) return;
                    if (self)
                        self->OnGetSucess();
                    else
                        PanelEndlessTreasure::GrantStep(step);
                });
        });
    if (auto* b = Part(kAd))
        b->OnClick().Add([this] {
            if (!m_On) return;
            AdManager::Instance()->ShowAd(
                AdPlayType::Reward,
                [self = engine::Ref<ItemTreasure>(this)](AdResultType result) {
                    // The ad's reward goes through Take, so a repeated answer for the same step
                    // pays once.
                    if (result == AdResultType::reward && self) self->Take();
                },
                "", "", true);
        });
}

void ItemTreasure::Take() {
    // Only the current step is taken, once: a second answer for it finds it done.
    const SavePlayerData& player = SavePlayerMgr::Root();
    if (player.TreasureIndex != index || player.endlessTreasureCanGet.at(index)) return;
    OnGetSucess();
}

void ItemTreasure::RefreshInfo(PanelEndlessTreasure* owner) {
    // Kept so that OnGetSucess can refresh the neighbouring cells; until this is set, a grant
    // changes the save but redraws no cells.
    panel = owner;
    SwithButton();
    UpdateIcon();
    RefreshUI();
}

void ItemTreasure::SwithButton() {
    SetShown(Part(kFree), treasureInfo.treasureType == TreasuerType::Free);
    SetShown(Part(kPrice), treasureInfo.treasureType == TreasuerType::Price);
    SetShown(Part(kAd), treasureInfo.treasureType == TreasuerType::Ad);
}

void ItemTreasure::UpdateIcon() {
    const DeclaredWidget<WidgetKind::Rect> slots[] = {kItem1, kItem2, kItem3};
    const DeclaredWidget<WidgetKind::Image> icons[] = {kItem1Icon, kItem2Icon, kItem3Icon};
    const DeclaredWidget<WidgetKind::Text> nums[] = {kItem1Num, kItem2Num, kItem3Num};
    for (size_t i = 0; i < 3; ++i) {
        // A slot needs both an id and an amount. The paid step has two of each, so it shows slots
        // 1 and 2 and hides slot 3.
        const bool has = i < itemIds.size() && i < itemNums.size();
        SetShown(WidgetPart<engine::GameObject>(gameObject(), slots[i]), has);
        if (!has) continue;
        if (auto* icon = Part(icons[i]))
            if (const Rows::DRItem* row = DTItemMgr::Instance().GetDataById(itemIds[i])) {
                icon->SetSpriteName(row->Icon());
                // The image is resized just when the sprite was found; there is no size to take
                // from otherwise.
                if (icon->HasResolvedSprite()) icon->SizeToSprite();
            }
        SetText(Part(nums[i]), std::to_string(itemNums[i]));
    }
}

void ItemTreasure::RefreshUI() {
    const auto& taken = SavePlayerMgr::Root().endlessTreasureCanGet;
    // A step without an entry in the save counts as not taken; asking contains first keeps at from
    // throwing.
    const bool done = taken.contains(index) && taken.at(index);
    auto* mask = Part(kMask);
    auto* gou = Part(kGou);
    if (done) {
        SetShown(mask, true);
        if (mask) platform::Tweens::ImageAlpha(mask, 1.f, 2.5f).Ease(platform::Ease::OutExpo);
        SetShown(gou, true);
        if (gou) gou->transform()->SetLocalScale(glm::vec3(1.f));
        // The arrow parts are used from the second step on, so step 0 leaves them alone here and
        // in ButtonOnff.
        if (index > 0) SetShown(Part(kArrowMask), true);
        ShakeLock(false);
    } else {
        SetShown(gou, false);
        if (gou) gou->transform()->SetLocalScale(glm::vec3(0.f));
        SetShown(mask, false);
        if (index > 0) SetShown(Part(kArrowMask), false);
    }
}

// Switches the step's buttons and decides on the lock, which shows on steps that are neither
// current nor taken. With steps 0 and 1 taken and step 2 current, the locks of steps 3 to 5 show
// and shake.
void ItemTreasure::ButtonOnff(bool on) {
    m_On = on;
    for (auto* b : {Part(kFree), Part(kPrice), Part(kAd)})
        if (b) b->SetInteractable(on);
    if (index > 0) {
        if (on) {
            SetShown(Part(kArrowHighLight), true);
        } else {
            SetShown(Part(kArrowMask), false);
            SetShown(Part(kArrowHighLight), false);
        }
    }
    const auto& taken = SavePlayerMgr::Root().endlessTreasureCanGet;
    const bool done = taken.contains(index) && taken.at(index);
    if (on || done) {
        SetShown(Part(kLock), false);
        ShakeLock(false);
    } else {
        SetShown(Part(kLock), true);
        ShakeLock(true);
    }
}

void ItemTreasure::ShakeLock(bool shake) {
    // The old shake is stopped and the rotation set back before a new one starts; otherwise two
    // tweens would turn the same lock, or it would stay tilted where the last one stopped.
    if (m_Shake.IsActive()) m_Shake.Kill();
    auto* lock = Part(kLock);
    if (!lock) return;
    lock->transform()->SetLocalEuler(glm::vec3(0.f));
    // Loops(-1) repeats without end, so this tween stops when it is killed, here or in
    // OnDestroyed.
    if (shake)
        m_Shake = platform::Tweens::PunchRotation(lock->transform(), glm::vec3(0.f, 0.f, 55.f), 2.f, 5, 1.f)
                      .Loops(-1);
}

void ItemTreasure::OnGetSucess() {
    // The grant must come before the refresh below, because the cells redraw from the save that it
    // changes.
    PanelEndlessTreasure::GrantStep(index);
    if (auto* gou = Part(kGou)) {
        SetShown(gou, true);
        gou->transform()->SetLocalScale(glm::vec3(0.f));
        platform::Tweens::Scale(gou->transform(), 1.f, 1.8f).Ease(platform::Ease::OutElastic);
    }
    // Index 0 after a grant means the last step was just taken and the chain has started over.
    if (SavePlayerMgr::Root().TreasureIndex == 0) ShakeLock(false);
    if (panel) {
        panel->RefreshAll();
        panel->TurnOnCurrent();
    }
}

void ItemTreasure::OnDestroyed() {
    // The endless shake would otherwise go on working on a lock whose cell is gone.
    if (m_Shake.IsActive()) m_Shake.Kill();
}

} // namespace Moru
