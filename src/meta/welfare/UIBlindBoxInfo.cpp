/*
 * Runs one stone cell of the digging grid from tap to payout. A paid tap or a bomb leads to
 * PlayBoxBreakEffect; after the break DigReward fetches the prize from SaveBlindBoxMgr, GetReward
 * pays it, and ShowSequence displays it before the cell returns to its resting look. The isDig
 * flag blocks taps from the start of the break until the cell is at rest. Init has to run before
 * SetUI, since it finds the widgets and the clear panel.
 */
#include "meta/welfare/UIBlindBoxInfo.h"

#include "core/Format.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "events/FireEvent.h"
#include "events/MetaEvents.h"
#include "meta/welfare/UIBlindBox.h"
#include "platform/WidgetTweens.h"
#include "save/records/RecordServices.h"
#include "save/records/SaveBagMgr.h"
#include "save/records/SaveWelfareData.h"
#include "save/records/SaveWelfareMgrs.h"
#include "shell/ShellPorts.h"
#include "shell/forms/FormTips.h"
#include "tables/managers/TableManagers.h"
#include "tables/rows/ColonyRows.h"

namespace Moru {

namespace {

// The picture of a prize: the three specials by id, an award row's icon, an item's icon.
std::string PrizeSprite(int itemType, int itemId) {
    // Type 3 is settled here and does not reach BlindBoxPrizeIcon. An id outside 1 to 3 gives an
    // empty name, on which ShowItem keeps the sprite the icon already has.
    if (itemType == 3) {
        switch (itemId) {
        case 1:
            return "Gift/icon_zhadan_1";
        case 2:
            return "Gift/icon_zhadan_2";
        case 3:
            return "Gift/icon_caiji";
        default:
            return {};
        }
    }
    return BlindBoxPrizeIcon(itemType, itemId);
}

} // namespace

void UIBlindBoxInfo::Init(BlindBoxClearPanel* clearPanel) {
    blindBoxClearPanel = clearPanel;
    engine::GameObject* go = gameObject();
    stoneTrans = WidgetPart(go, kStone, this);
    stoneDebrisTrans = WidgetPart(go, kDebris, this);
    fingerTrans = WidgetPart(go, kFinger, this);
    boxIcon = WidgetPart(go, kIcon, this);
    ItemNum = WidgetPart(go, kNum, this);
    digBtn = go->Get<engine::Button>();
    // Init may run again on the same cell. Without m_Bound each run would add another listener,
    // and one tap would call OnClickDigBtn several times.
    if (digBtn && !m_Bound) {
        digBtn->OnClick().Add([this] { OnClickDigBtn(); });
        m_Bound = true;
    }
    isDig = false;
}

void UIBlindBoxInfo::SetUI(std::shared_ptr<BlindBoxInfo> info, int index) {
    m_blindBoxInfo = std::move(info);
    m_index = index;
    // Comes before the null check, so the panel is refreshed even when the cell gets no info. The
    // cell's own widgets then stay as they were.
    if (blindBoxClearPanel) blindBoxClearPanel->SetUI();
    if (!m_blindBoxInfo) return;
    FormWidgets::SetShown(fingerTrans.Get(), false);
    switch (m_blindBoxInfo->boxState) {
    case BoxState::None:
        FormWidgets::SetShown(boxIcon.Get(), false);
        FormWidgets::SetShown(stoneTrans.Get(), true);
        FormWidgets::SetShown(stoneDebrisTrans.Get(), false);
        break;
    case BoxState::Unlock:
        FormWidgets::SetShown(boxIcon.Get(), false);
        FormWidgets::SetShown(stoneTrans.Get(), false);
        FormWidgets::SetShown(stoneDebrisTrans.Get(), false);
        break;
    case BoxState::BigReward:
        FormWidgets::SetShown(boxIcon.Get(), true);
        // Our icons are drawn small: the picture keeps the cell's icon size.
        if (boxIcon) boxIcon->SetSpriteName("Gift/icon_dongkou");
        FormWidgets::SetShown(stoneTrans.Get(), false);
        FormWidgets::SetShown(stoneDebrisTrans.Get(), false);
        break;
    }
    FormWidgets::SetText(ItemNum.Get(), "");
}

void UIBlindBoxInfo::Tip(const char* key) {
    FormTips::AtTouchPixels(key, 500.f, 2.5f);
}

void UIBlindBoxInfo::OnClickDigBtn() {
    if (isDig || !m_blindBoxInfo) return;
    auto& data = *SaveBlindBoxMgr::Instance().saveData;
    if (!data.isSelectBigReward) return Tip("51149");
    switch (m_blindBoxInfo->boxState) {
    case BoxState::BigReward:
        if (blindBoxClearPanel) {
            FormWidgets::SetShown(blindBoxClearPanel->gameObject(), true);
            blindBoxClearPanel->SetUI();
        }
        return;
    case BoxState::Unlock:
        return;
    case BoxState::None:
        // UseItem spends the points as part of the test, so the order matters. With 1 point the
        // first check fails, nothing is spent and the tip appears; with 2 the outcome rests on
        // UseItem.
        if (SaveBlindBoxMgr::Points() > 1 &&
            SaveBagMgr::Instance().UseItem(Constant::ItemId::scorePoint, SaveBlindBoxMgr::DigCost)) {
            PlayBoxBreakEffect();
        } else {
            Tip("51150");
        }
        return;
    }
}

// The unpaid way in: it skips the tap's checks, so the caller decides whether this cell may be
// blown up. Setting isDig before the wait stops a tap from paying for the same stone during
// BombTime.
void UIBlindBoxInfo::PlayBoomEffect() {
    isDig = true;
    if (m_blindBoxInfo) m_blindBoxInfo->boxState = BoxState::Unlock;
    engine::StartRoutine(this, BombSequence());
}

engine::Routine UIBlindBoxInfo::BombSequence() {
    FormWidgets::SetShown(fingerTrans.Get(), true);
    co_await engine::Seconds(BombTime);
    FormWidgets::SetShown(fingerTrans.Get(), false);
    PlayBoxBreakEffect();
}

void UIBlindBoxInfo::PlayBoxBreakEffect() {
    isDig = true;
    engine::StartRoutine(this, BreakSequence());
}

engine::Routine UIBlindBoxInfo::BreakSequence() {
    FormWidgets::SetShown(stoneTrans.Get(), true);
    FormWidgets::SetShown(stoneDebrisTrans.Get(), false);
    FormWidgets::SetShown(boxIcon.Get(), false);
    co_await engine::Seconds(StoneTime);
    FormWidgets::SetShown(stoneTrans.Get(), false);
    FormWidgets::SetShown(stoneDebrisTrans.Get(), true);
    // With no debris widget there is no fade whose end could trigger the payout, so the prize is
    // dug at once.
    if (!stoneDebrisTrans) {
        GetReward(DigReward());
        co_return;
    }
    // The fade outlasts this coroutine, so the callback holds a Ref and asks it again at the end
    // instead of trusting a bare this.
    engine::Ref<UIBlindBoxInfo> self(this);
    platform::Tweens::FadeGroupAlpha(stoneDebrisTrans.Get(), 0.f, FadeTime).OnComplete([self] {
        if (UIBlindBoxInfo* cell = self.Get()) cell->GetReward(cell->DigReward());
    });
}

std::shared_ptr<BlindBoxInfo> UIBlindBoxInfo::DigReward() {
    // Turns the cell's index into a save slot: index 1 is slot 0. An index of 0 would wrap round
    // to a huge size_t, so SetUI must have set a real one first.
    auto prize = SaveBlindBoxMgr::Instance().DigReward(size_t(m_index - 1));
    if (prize) m_blindBoxInfo = prize;
    return prize;
}

void UIBlindBoxInfo::GetReward(const std::shared_ptr<BlindBoxInfo>& info) {
    // No prize means no payment, no reveal and no event; only the tap lock is released.
    if (!info) {
        isDig = false;
        return;
    }
    Port<IGameRecord>::Get().NormalRecord(Format("Event_CaveA_DS_{0}", info->ItemId));
    const std::string amount = info->ItemNum.value_or("");
    switch (info->ItemType) {
    case 1:
        SaveBagMgr::Instance().AddItem(info->ItemId, amount, true);
        PlayItemEffect(1, info->ItemId);
        break;
    case 2:
        // An award row pays its own kind by the amount shown.
        if (const auto* award = TableManagers::RowOf<Rows::DRAward>(info->ItemId))
            Port<IAwardMgr>::Get().PutAward(award->AwardType(), amount);
        else
            engine::Log::Error("Blind box: prize names no award row " + std::to_string(info->ItemId));
        PlayItemEffect(2, info->ItemId);
        break;
    case 3:
        PlayItemEffect(3, info->ItemId);
        // Runs after PlayItemEffect has started the reveal and before the Dug event is fired.
        if (SpecailAwardAction) SpecailAwardAction(info->ItemId, m_index);
        break;
    default:
        // The exit hole, with or without the big reward: its resting look.
        SetUI(m_blindBoxInfo, m_index);
        isDig = false;
        break;
    }
    FireEvent<BlindBoxEventArgs>(this, BlindBoxEventArgs::Dug);
}

void UIBlindBoxInfo::PlayItemEffect(int itemType, int itemId) {
    engine::StartRoutine(this, ShowSequence(itemType, itemId));
}

// The lock is lifted before the callback, so code called from it finds the cell at rest. SetUI
// uses the info stored by DigReward, so the look follows the state after the dig.
engine::Routine UIBlindBoxInfo::ShowSequence(int itemType, int itemId) {
    ShowItem();
    co_await engine::Seconds(ShowTime);
    SetUI(m_blindBoxInfo, m_index);
    isDig = false;
    if (PlayEventAction) PlayEventAction(itemType, itemId, transform()->position());
}

void UIBlindBoxInfo::ShowItem() {
    FormWidgets::SetShown(fingerTrans.Get(), false);
    FormWidgets::SetShown(stoneTrans.Get(), false);
    FormWidgets::SetShown(stoneDebrisTrans.Get(), false);
    FormWidgets::SetShown(boxIcon.Get(), true);
    // The fade left the group at alpha 0. Restoring it while the debris is hidden lets the next
    // break start from visible debris.
    if (stoneDebrisTrans) stoneDebrisTrans->alpha = 1.f;
    if (!m_blindBoxInfo) return;
    const std::string sprite = PrizeSprite(m_blindBoxInfo->ItemType, m_blindBoxInfo->ItemId);
    if (boxIcon && !sprite.empty()) boxIcon->SetSpriteName(sprite);
    FormWidgets::SetText(ItemNum.Get(),
                         BlindBoxAmountText(m_blindBoxInfo->ItemId, m_blindBoxInfo->ItemNum.value_or("")));
}

} // namespace Moru
