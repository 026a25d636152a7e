#include "heroes/growth/UISpecialAntDevelop.h"

#include <any>

#include "colony/RoomSoldierSystem.h"
#include "colony_ui/FormTips.h"
#include "core/Format.h"
#include "core/TimerTool.h"
#include "engine/GameObject.h"
#include "events/FireEvent.h"
#include "events/HeroGrowthEvents.h"
#include "formulas/EquationUtility.h"
#include "heroes/HeroFormCalls.h"
#include "heroes/growth/HeroGrowth.h"
#include "heroes/growth/UISpecialAntFeed.h"
#include "heroes/lineup/UISpecialAntRaise.h"
#include "meta/UICEChangeData.h"
#include "save/archive/SavePlayerMgr.h"
#include "save/records/SaveSpecialAntData.h"
#include "save/records/SaveSpecialAntMgr.h"
#include "shell/forms/GameUIMgr.h"

namespace Moru {

using HeroFormCalls::OpenForm;

namespace {

constexpr const char* MaxText = "<color=#FF9F49>Max</color>";

void Put(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}

IdleNum HeroCE(const SaveSpecialAntInfo& h) { return EquationUtility::GetCE(h.ATK, h.DEF, h.HP); }

} // namespace

const std::vector<WidgetPath>& UISpecialAntDevelop::WidgetPaths() {
    static const std::vector<WidgetPath> paths = {kNumTxt01, kNumTxt02, kLvTxt01, kLvTxt02, kATKTxt01,
                                                  kATKTxt02, kHPTxt01,  kHPTxt02, kDEFTxt01, kDEFTxt02,
                                                  kButton,   kNeedNum,  kClose};
    return paths;
}

void UISpecialAntDevelop::OnInit(const framework::UserData& userData) {
    UGuiForm::OnInit(userData);
    numTxt01 = Widget<engine::Text>(kNumTxt01);
    numTxt02 = Widget<engine::Text>(kNumTxt02);
    lvTxt01 = Widget<engine::Text>(kLvTxt01);
    lvTxt02 = Widget<engine::Text>(kLvTxt02);
    ATKTxt01 = Widget<engine::Text>(kATKTxt01);
    ATKTxt02 = Widget<engine::Text>(kATKTxt02);
    HPTxt01 = Widget<engine::Text>(kHPTxt01);
    HPTxt02 = Widget<engine::Text>(kHPTxt02);
    DEFTxt01 = Widget<engine::Text>(kDEFTxt01);
    DEFTxt02 = Widget<engine::Text>(kDEFTxt02);
    needNumTxt = Widget<engine::Text>(kNeedNum);
    if (auto* close = Widget<engine::Button>(kClose))
        close->OnClick().Add([this] {
            if (GameUIMgr* ui = GameUIMgr::Instance()) ui->CloseUI(this);
        });
    if (auto* button = Widget<engine::Button>(kButton)) button->OnClick().Add([this] { OnDevelop(); });
}

void UISpecialAntDevelop::OnOpen(const framework::UserData& userData) {
    UGuiForm::OnOpen(userData);
    data = userData;
    isPause = false;
    m_Shown = true;
    m_FeedOpener = engine::Ref<UISpecialAntFeed>();
    m_RaiseOpener = engine::Ref<UIRaise>();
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
    m_Shown = false;
    UGuiForm::OnClose(isShutdown, userData);
    if (isShutdown) return;
    // The opener shows the new cap.
    if (UISpecialAntFeed* feed = m_FeedOpener.Get())
        feed->Refresh();
    else if (UIRaise* slot = m_RaiseOpener.Get())
        slot->RefreshInfo(false);
}

bool UISpecialAntDevelop::HasNext() const {
    return info && HeroGrowth::BreakthroughPrice(info->developNum) > 0;
}

void UISpecialAntDevelop::RefreshInfo() {
    if (!info) return;
    const int b = info->developNum;
    Put(numTxt01, std::to_string(b));
    Put(lvTxt01, std::to_string(HeroGrowth::Cap(b)));
    Put(ATKTxt01, info->ATK.ToString());
    Put(DEFTxt01, info->DEF.ToString());
    Put(HPTxt01, info->HP.ToString());
    needNum = HeroGrowth::BreakthroughPrice(b);
    if (!HasNext()) {
        // The last breakthrough is behind the hero: no next count or cap to read.
        for (auto* t : {numTxt02.Get(), lvTxt02.Get(), ATKTxt02.Get(), DEFTxt02.Get(), HPTxt02.Get(), needNumTxt.Get()})
            if (t) t->SetText(MaxText);
        return;
    }
    Put(numTxt02, std::to_string(b + 1));
    Put(lvTxt02, std::to_string(HeroGrowth::Cap(b + 1)));
    SaveSpecialAntInfo next = *info;
    next.developNum = b + 1;
    SaveSpecialAntMgr::Instance().RecomputeStats(next);
    Put(ATKTxt02, next.ATK.ToString());
    Put(DEFTxt02, next.DEF.ToString());
    Put(HPTxt02, next.HP.ToString());
    Put(needNumTxt, std::to_string(needNum));
}

void UISpecialAntDevelop::OnDevelop() {
    if (isPause || !HasNext()) return;
    auto& player = SavePlayerMgr::Instance();
    if (player.HoneydewNum() < needNum) {
        FormTips::AtTouch("25140", 0.2f, 2.5f);
        return;
    }
    HeroFormCalls::PlaySound(DevelopSoundId);
    const IdleNum before = HeroCE(*info);
    isPause = true;
    const int spent = needNum;
    player.UseHoneydew(spent);
    HeroGrowth::BreakThrough(*info);
    RefreshInfo();
    UICEChangeData change;
    change.isAdd = true;
    change.addLv = 0;
    RoomSoldierSystem* soldiers = RoomSoldierSystem::Instance();
    change.CE01 = soldiers ? soldiers->GetCETotal() : IdleNum();
    change.CE02 = HeroCE(*info) - before;
    OpenForm(UIFormId::UICEChange, change);
    engine::Ref<UISpecialAntDevelop> self(this);
    TimerTool::OpenOnce(CloseDelay, [self] {
        if (UISpecialAntDevelop* form = self.Get(); form && form->isPause && form->m_Shown)
            if (GameUIMgr* ui = GameUIMgr::Instance()) ui->CloseUI(form);
    });
    FireEvent<SpecialAntDevelopEventArgs>(this, info->developNum, info->qualityType);
    HeroFormCalls::Record(Format("AscendAnt_{0}_{1}_{2}_{3}", info->Id, info->starNum, info->lv, spent));
}

} // namespace Moru
