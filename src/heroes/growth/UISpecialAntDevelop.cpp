/*
 * Runs the form that spends honeydew on a hero's breakthrough, which raises the level cap and the
 * stats. OnOpen learns the hero from whichever form opened it, RefreshInfo shows present and next
 * values side by side, and OnDevelop pays, applies the step and closes the form after a delay. The
 * flags isPause and m_Shown tie these together: the first allows one breakthrough per opening, the
 * second tells the delayed close whether the form is still up. OnClose hands control back by
 * refreshing the opener.
 */
#include "heroes/growth/UISpecialAntDevelop.h"

#include <any>

#include "colony/rooms/RoomSoldierSystem.h"
#include "shell/forms/FormTips.h"
#include "core/Format.h"
#include "core/TimerTool.h"
#include "engine/GameObject.h"
#include "events/FireEvent.h"
#include "events/HeroGrowthEvents.h"
#include "formulas/EquationUtility.h"
#include "heroes/growth/HeroGrowth.h"
#include "heroes/growth/UISpecialAntFeed.h"
#include "heroes/lineup/UISpecialAntRaise.h"
#include "shell/forms/UICEChangeData.h"
#include "save/archive/SavePlayerMgr.h"
#include "save/records/RecordServices.h"
#include "save/records/SaveSpecialAntData.h"
#include "save/records/SaveSpecialAntMgr.h"
#include "shell/forms/GameUIMgr.h"
#include "shell/forms/FormWidgets.h"

namespace Moru {

namespace {} // namespace

void UISpecialAntDevelop::OnInit(const framework::UserData& userData) {
    UGuiForm::OnInit(userData);
    numTxt01 = Widget(kNumTxt01);
    numTxt02 = Widget(kNumTxt02);
    lvTxt01 = Widget(kLvTxt01);
    lvTxt02 = Widget(kLvTxt02);
    ATKTxt01 = Widget(kATKTxt01);
    ATKTxt02 = Widget(kATKTxt02);
    HPTxt01 = Widget(kHPTxt01);
    HPTxt02 = Widget(kHPTxt02);
    DEFTxt01 = Widget(kDEFTxt01);
    DEFTxt02 = Widget(kDEFTxt02);
    needNumTxt = Widget(kNeedNum);
    // Listeners are added here and not in OnOpen, so reopening the form does not make one click
    // count twice.
    if (auto* close = Widget(kClose))
        close->OnClick().Add([this] {
            if (GameUIMgr* ui = GameUIMgr::Instance()) ui->CloseUI(this);
        });
    if (auto* button = Widget(kButton)) button->OnClick().Add([this] { OnDevelop(); });
}

void UISpecialAntDevelop::OnOpen(const framework::UserData& userData) {
    UGuiForm::OnOpen(userData);
    data = userData;
    isPause = false;
    m_Shown = true;
    // Both openers are cleared first, so OnClose cannot refresh a form left over from an earlier
    // opening.
    m_FeedOpener = engine::Ref<UISpecialAntFeed>();
    m_RaiseOpener = engine::Ref<UIRaise>();
    // The pointer form of any_cast gives null on another type instead of throwing, which lets the
    // two openers be tried in turn. The type must match exactly, so an opener has to pass its
    // pointer as this very class.
    if (auto* const* feed = std::any_cast<UISpecialAntFeed*>(&userData); feed && *feed) {
        m_FeedOpener = engine::Ref<UISpecialAntFeed>(*feed);
        if ((*feed)->Info()) info = (*feed)->Info();
    } else if (auto* const* slot = std::any_cast<UIRaise*>(&userData); slot && *slot) {
        m_RaiseOpener = engine::Ref<UIRaise>(*slot);
        if ((*slot)->Info()) info = (*slot)->Info();
    }
    RefreshInfo();
}

void UISpecialAntDevelop::OnClose(bool isShutdown, const framework::UserData& userData) {
    // Cleared before anything else, so a delayed close that is still pending finds the form gone
    // and leaves it alone.
    m_Shown = false;
    UGuiForm::OnClose(isShutdown, userData);
    // On shutdown the openers may be going away as well, so they are not refreshed.
    if (isShutdown) return;
    // The opener shows the new cap.
    if (UISpecialAntFeed* feed = m_FeedOpener.Get())
        feed->Refresh();
    else if (UIRaise* slot = m_RaiseOpener.Get())
        slot->RefreshInfo(false);
}

// A price of 0 or less marks the end of the breakthroughs.
bool UISpecialAntDevelop::HasNext() const {
    return info && HeroGrowth::BreakthroughPrice(info->developNum) > 0;
}

void UISpecialAntDevelop::RefreshInfo() {
    if (!info) return;
    const int b = info->developNum;
    FormWidgets::SetText(numTxt01.Get(), std::to_string(b));
    FormWidgets::SetText(lvTxt01.Get(), std::to_string(HeroGrowth::Cap(b)));
    FormWidgets::SetText(ATKTxt01.Get(), info->ATK.ToString());
    FormWidgets::SetText(DEFTxt01.Get(), info->DEF.ToString());
    FormWidgets::SetText(HPTxt01.Get(), info->HP.ToString());
    needNum = HeroGrowth::BreakthroughPrice(b);
    if (!HasNext()) {
        // The last breakthrough is behind the hero: no next count or cap to read.
        for (auto* t :
             {numTxt02.Get(), lvTxt02.Get(), ATKTxt02.Get(), DEFTxt02.Get(), HPTxt02.Get(), needNumTxt.Get()})
            if (t) t->SetText(HeroGrowth::MaxText);
        return;
    }
    FormWidgets::SetText(numTxt02.Get(), std::to_string(b + 1));
    FormWidgets::SetText(lvTxt02.Get(), std::to_string(HeroGrowth::Cap(b + 1)));
    // The next stats are worked out on a copy, so the preview does not advance the hero itself.
    // With developNum 2 the copy is set to 3 and recomputed, while the record keeps 2.
    SaveSpecialAntInfo next = *info;
    next.developNum = b + 1;
    SaveSpecialAntMgr::Instance().RecomputeStats(next);
    FormWidgets::SetText(ATKTxt02.Get(), next.ATK.ToString());
    FormWidgets::SetText(DEFTxt02.Get(), next.DEF.ToString());
    FormWidgets::SetText(HPTxt02.Get(), next.HP.ToString());
    FormWidgets::SetText(needNumTxt.Get(), std::to_string(needNum));
}

void UISpecialAntDevelop::OnDevelop() {
    // The flag is cleared only by OnOpen, so a second click during the closing delay cannot pay
    // again.
    if (isPause || !HasNext()) return;
    auto& player = SavePlayerMgr::Instance();
    // Owning exactly the price is enough: 50 against a price of 50 goes through.
    if (player.HoneydewNum() < needNum) {
        FormTips::AtTouch("25140", 0.2f, 2.5f);
        return;
    }
    FormTips::Sound(DevelopSoundId);
    // Has to be taken before BreakThrough changes the record, as the gain shown below is the
    // difference: 1250 after and 1000 before gives 250.
    const IdleNum before = HeroGrowth::CE(*info);
    isPause = true;
    // RefreshInfo overwrites needNum with the next price, so the amount paid is kept for the log
    // line at the end.
    const int spent = needNum;
    player.UseHoneydew(spent);
    HeroGrowth::BreakThrough(*info);
    RefreshInfo();
    UICEChangeData change;
    change.isAdd = true;
    change.addLv = 0;
    RoomSoldierSystem* soldiers = RoomSoldierSystem::Instance();
    // Without the soldier system the total falls back to a default IdleNum, and the change form
    // still opens.
    change.CE01 = soldiers ? soldiers->GetCETotal() : IdleNum();
    change.CE02 = HeroGrowth::CE(*info) - before;
    FormTips::Open(UIFormId::UICEChange, change);
    engine::Ref<UISpecialAntDevelop> self(this);
    TimerTool::OpenOnce(CloseDelay, [self] {
        // If the form was closed and opened again during the delay, isPause is false and the old
        // timer leaves the new opening alone.
        if (UISpecialAntDevelop* form = self.Get(); form && form->isPause && form->m_Shown)
            if (GameUIMgr* ui = GameUIMgr::Instance()) ui->CloseUI(form);
    });
    // Sent after the record has changed, so the arguments carry the new breakthrough count.
    FireEvent<SpecialAntDevelopEventArgs>(this, info->developNum, info->qualityType);
    // A breakthrough raises the level cap: heroes may be feedable again.
    Port<IRedPoints>::Get().CheckSpecialFeed();
    Port<IGameRecord>::Get().NormalRecord(
        Format("AscendAnt_{0}_{1}_{2}_{3}", info->Id, info->starNum, info->lv, spent));
}

} // namespace Moru
