/*
 * Spends meat to raise one hero's level, by tap or by hold, and shows the stats it has now beside
 * those of the next level. OnOpen takes the hero from the user data and Refresh fills the form.
 * PointerDown records the level and power at the press, OnUpdate feeds during a hold, and
 * PointerUp feeds for a tap and then reports the whole press once. Both ways of feeding go through
 * OnFeed, whose result tells a hold whether to go on. OnClose hands the result back to the form or
 * slot that opened this one.
 */
#include "heroes/growth/UISpecialAntFeed.h"

#include <any>

#include "framework/Framework.h"
#include "framework/UIService.h"

#include "colony/rooms/RoomSoldierSystem.h"
#include "shell/forms/FormTips.h"
#include "core/CommonUtility.h"
#include "core/Format.h"
#include "core/GameDataUtils.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/ui/Controls.h"
#include "formulas/EquationUtility.h"
#include "heroes/growth/HeroGrowth.h"
#include "heroes/growth/UISpecial.h"
#include "heroes/growth/UISpecialAnt_new.h"
#include "heroes/growth/UISpecialAntUp.h"
#include "heroes/growth/UISpecialSkill.h"
#include "heroes/lineup/UISpecialAntRaise.h"
#include "shell/forms/UICEChangeData.h"
#include "save/archive/SavePlayerMgr.h"
#include "save/records/SaveBagMgr.h"
#include "save/records/SaveSpecialAntData.h"
#include "save/records/SaveSpecialAntMgr.h"
#include "shell/AssetUtility.h"
#include "shell/forms/GameUIMgr.h"
#include "shell/forms/UIExtension.h"
#include "tables/managers/HeroTableMgrs.h"
#include "shell/forms/FormWidgets.h"

namespace Moru {

namespace {

// Gives a default IdleNum while there is no soldier system, so callers need no check of their own.
IdleNum LineUpCE() {
    RoomSoldierSystem* soldiers = RoomSoldierSystem::Instance();
    return soldiers ? soldiers->GetCETotal() : IdleNum();
}

// This form's tips float at a fixed point a quarter up the screen.
void FeedTip(const char* key) {
    if (auto* ui = framework::Svc<framework::UIService>())
        UIExtension::OpenLittleTipUI(*ui, FormTips::Text(key),
                                     glm::vec3(0.f, float(engine::Screen::Height()) / 4.f, 0.f), 2.5f);
}

// A quality without a coloured name falls back to a white text meaning "unknown".
std::string QualityText(QualityType quality) {
    const std::string shown = QualityNameInColour(quality, "#ff9519");
    return shown.empty() ? std::string("<color=#FFFFFF>未知</color>") : shown;
}

} // namespace

void UISpecialAntFeed::OnInit(const framework::UserData& userData) {
    UGuiForm::OnInit(userData);
    antTypeImg = Widget(kAntType);
    qualityTxt = Widget(kQualityTxt);
    nameTxt = Widget(kNameTxt);
    button01 = Widget(kButton01);
    feedNumTxt = Widget(kFeedNum);
    button02 = Widget(kButton02);
    honeyNeedNumTxt = Widget(kHoneyNeed);
    msg02Txt = Widget(kMsg02);
    InfoTF = Widget<engine::GameObject>(kInfo);
    lvTxt01 = Widget(kLvTxt01);
    DEFTxt01 = Widget(kDEFTxt01);
    ATKTxt01 = Widget(kATKTxt01);
    HPTxt01 = Widget(kHPTxt01);
    lvTxt02 = Widget(kLvTxt02);
    DEFTxt02 = Widget(kDEFTxt02);
    ATKTxt02 = Widget(kATKTxt02);
    HPTxt02 = Widget(kHPTxt02);
    skillGrid = Widget<engine::GameObject>(kSkillGrid);
    meatNumTxt = Widget(kMeatNum);
    honeydewNumTxt = Widget(kHoneydewNum);
    // The card component is added when the layout lacks it, so later code only has to check that
    // the node itself was found.
    if (engine::GameObject* ant = Widget<engine::GameObject>(kAnt)) {
        uiAnt = ant->Get<UISpecial>();
        if (!uiAnt) uiAnt = ant->AddComponent<UISpecial>();
    }
    // Children without a UISpecialSkill are passed over. The list keeps child order, and Refresh
    // pairs it by index with the hero's skill ids.
    if (skillGrid)
        for (size_t i = 0; i < skillGrid->transform()->ChildCount(); ++i)
            if (auto* w = skillGrid->transform()->Child(i)->gameObject()->Get<UISpecialSkill>())
                skillLst.emplace_back(w);
    if (engine::GameObject* panel = Widget<engine::GameObject>(kSkillPanel)) {
        skillPanel = panel;
        // The panel is its own close button: a click anywhere on it hides it.
        if (auto* b = panel->Get<engine::Button>())
            b->OnClick().Add([this] {
                if (skillPanel) skillPanel->SetActive(false);
            });
        panel->SetActive(false);
    }
    if (auto* close = Widget(kClose))
        close->OnClick().Add([this] {
            if (GameUIMgr* ui = GameUIMgr::Instance()) ui->CloseUI(this);
        });
    // The feed button listens to press and release rather than to a click, because a click could
    // not tell a hold from a tap or start feeding before the release.
    if (button01) {
        engine::GameObject* o = button01->gameObject();
        auto* hooks = o->Get<engine::PointerHooks>();
        if (!hooks) hooks = o->AddComponent<engine::PointerHooks>();
        hooks->Add(engine::PointerEventKind::Down, [this](engine::PointerEvent&) { PointerDown(); });
        hooks->Add(engine::PointerEventKind::Up, [this](engine::PointerEvent&) { PointerUp(); });
    }
    // Passes this form as the user data, which lets the breakthrough form know its opener.
    if (button02) button02->OnClick().Add([this] { FormTips::Open(UIFormId::UISpecialAntDevelop, this); });
}

void UISpecialAntFeed::OnOpen(const framework::UserData& userData) {
    UGuiForm::OnOpen(userData);
    // Kept whole because OnClose must find out again who opened the form. When it holds a UIRaise
    // pointer, that slot has to outlive the open form.
    data = userData;
    isPointDown = false;
    // The pointer form of any_cast gives null on a type mismatch instead of throwing, so each kind
    // of opener can be tried in turn: first a hero record, then a line-up slot that holds a hero.
    if (auto* hero = std::any_cast<std::shared_ptr<SaveSpecialAntInfo>>(&userData); hero && *hero)
        info = *hero;
    else if (auto* const* slot = std::any_cast<UIRaise*>(&userData); slot && *slot && (*slot)->Info())
        info = (*slot)->Info();
    Refresh();
}

void UISpecialAntFeed::OnClose(bool isShutdown, const framework::UserData& userData) {
    // Ends a hold that is still running, so it cannot go on feeding after the form has closed.
    isPointDown = false;
    UGuiForm::OnClose(isShutdown, userData);
    if (isShutdown) return;
    // The opener shows the levels bought here.
    if (auto* const* slot = std::any_cast<UIRaise*>(&data); slot && *slot) {
        (*slot)->RefreshInfo(true);
        return;
    }
    // Opened from the older roster: it selects the hero just fed.
    auto* ui = framework::Svc<framework::UIService>();
    // The roster may not be open, or the form found may have other logic; in either case nothing
    // is selected.
    auto* form = ui ? ui->GetUIForm(AssetUtility::GetUIFormAsset(UISpecialAnt_new::kAsset)) : nullptr;
    if (auto* roster = form ? dynamic_cast<UISpecialAnt_new*>(form->Logic()) : nullptr; roster && info)
        roster->SelectAnt(info);
}

// Exactly one of the two buttons shows at a time: feeding below the cap, breakthrough at it.
void UISpecialAntFeed::ShowButtons(bool isMax) {
    if (button01) button01->gameObject()->SetActive(!isMax);
    if (button02) button02->gameObject()->SetActive(isMax);
}

void UISpecialAntFeed::RefreshOwned() {
    FormWidgets::SetText(meatNumTxt.Get(), SaveBagMgr::Instance().GetMeat().ToString());
    FormWidgets::SetText(honeydewNumTxt.Get(), std::to_string(SavePlayerMgr::Instance().HoneydewNum()));
}

void UISpecialAntFeed::Refresh() {
    if (!info) return;
    if (UISpecial* card = uiAnt.Get()) card->InitUI(info, 0);
    const bool isMax = HeroGrowth::AwaitsBreakthrough(*info);
    ShowButtons(isMax);
    RefreshOwned();
    if (antTypeImg)
        if (const char* badge = HeroGrowth::ClassBadge(info->antType)) antTypeImg->SetSpriteName(badge);
    FormWidgets::SetText(qualityTxt.Get(), QualityText(info->qualityType));
    RefreshInfo(*info, isMax);
    FormWidgets::SetText(feedNumTxt.Get(), EquationUtility::UpSpecialAntPrice(info->lv).ToString());
    // The skill column is a list split by '|', so "3|7" would give the two ids 3 and 7. A hero
    // without a table row gets an empty list.
    std::vector<int> ids;
    if (const auto* row = DTSpecialAntMgr::Instance().GetDataById(info->Id))
        ids = GameDataUtils::ReadIntList(row->Skill(), '|');
    UISpecialAntUp::RefreshSkillLstCount(int(ids.size()), skillLst, skillGrid.Get());
    // Bounded by both lists, as a hero may have more skill ids than the form has cells, or fewer.
    for (size_t i = 0; i < ids.size() && i < skillLst.size(); ++i)
        if (UISpecialSkill* w = skillLst[i].Get()) w->SetInfo(info, ids[i]);
}

// Fills the left column from the hero and the right one from a preview. At the cap there is no
// next level to preview, so the right column shows the max text and the breakthrough button gets
// its price and label; a developNum of 2 is labelled 3.
void UISpecialAntFeed::RefreshInfo(const SaveSpecialAntInfo& hero, bool isMax) {
    FormWidgets::SetText(DEFTxt01.Get(), Format("{0}", hero.DEF.ToString()));
    FormWidgets::SetText(ATKTxt01.Get(), Format("{0}", hero.ATK.ToString()));
    FormWidgets::SetText(HPTxt01.Get(), Format("{0}", hero.HP.ToString()));
    FormWidgets::SetText(lvTxt01.Get(), Format("{0}", hero.lv));
    if (isMax) {
        for (auto* t : {lvTxt02.Get(), DEFTxt02.Get(), ATKTxt02.Get(), HPTxt02.Get()})
            if (t) t->SetText(HeroGrowth::MaxText);
        FormWidgets::SetText(honeyNeedNumTxt.Get(),
                             std::to_string(HeroGrowth::BreakthroughPrice(hero.developNum)));
        FormWidgets::SetText(msg02Txt.Get(), Format("{0} {1}", FormTips::Text("28209"), hero.developNum + 1));
        return;
    }
    // The preview works on a copy, so raising the level and recomputing the stats leaves the real
    // hero as it was. A hero at level 9 shows 10 here without having paid.
    SaveSpecialAntInfo next = hero;
    next.lv += 1;
    SaveSpecialAntMgr::Instance().RecomputeStats(next);
    FormWidgets::SetText(DEFTxt02.Get(), Format("{0}", next.DEF.ToString()));
    FormWidgets::SetText(ATKTxt02.Get(), Format("{0}", next.ATK.ToString()));
    FormWidgets::SetText(HPTxt02.Get(), Format("{0}", next.HP.ToString()));
    FormWidgets::SetText(lvTxt02.Get(), Format("{0}", next.lv));
}

// Buys one level and returns true only if it was bought. The false result matters: OnUpdate ends
// the hold on it, which keeps a refusal tip from opening again every frame.
bool UISpecialAntFeed::OnFeed() {
    if (!info) return false;
    SaveSpecialAntInfo& hero = *info;
    if (hero.lv >= HeroGrowth::Ceiling()) {
        FeedTip("25121");
        return false;
    }
    // The change to the breakthrough button is made on the attempt that finds the hero at its cap;
    // during a hold that is the frame after the last level bought.
    if (HeroGrowth::AwaitsBreakthrough(hero)) {
        ShowButtons(true);
        RefreshInfo(hero, true);
        return false;
    }
    auto& bag = SaveBagMgr::Instance();
    // Must be read before Raise, since the price depends on the level being left.
    const IdleNum price = EquationUtility::UpSpecialAntPrice(hero.lv);
    // UseMeat can still refuse after the comparison has passed, so the level is given only once
    // the meat is really taken.
    if (price > bag.GetMeat() || !bag.UseMeat(price, true)) {
        FeedTip("25111");
        return false;
    }
    HeroGrowth::Raise(hero, 1);
    if (UISpecial* card = uiAnt.Get()) card->LvTxt(hero.lv);
    RefreshInfo(hero, false);
    FormWidgets::SetText(feedNumTxt.Get(), EquationUtility::UpSpecialAntPrice(hero.lv).ToString());
    RefreshOwned();
    // Cells hidden for this hero are skipped; only the ones showing a skill need new numbers.
    for (auto& w : skillLst)
        if (w && w->gameObject()->IsActiveSelf()) w->RefreshSkill();
    return true;
}

// Takes the values that PointerUp and DisplayCEChange later compare against, so it must run before
// any level is bought in this press.
void UISpecialAntFeed::PointerDown() {
    if (!info) return;
    clickTime = engine::Time::realSinceStart;
    isPointDown = true;
    lastLv = info->lv;
    lastTotalCE = LineUpCE();
    lastCE = HeroGrowth::CE(*info);
}

void UISpecialAntFeed::PointerUp() {
    if (!info) return;
    isPointDown = false;
    // A tap feeds before the gain is counted, so its level is included: from lastLv 12 to level 13
    // is a gain of 1. A hold from 12 to 20 is reported once, as 8.
    if (engine::Time::realSinceStart - clickTime <= TapSeconds) OnFeed();
    const int gained = info->lv - lastLv;
    // Only a line-up hero's feeding counts and shows its power change.
    if (gained < 1 || !info->isFightLst) return;
    DisplayCEChange();
    HeroGrowth::TellFed(this, info, gained);
}

void UISpecialAntFeed::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
    // A refused feed ends the hold but not the press: the release still reports the levels bought
    // up to then.
    if (isPointDown && engine::Time::realSinceStart - clickTime > HoldSeconds)
        if (!OnFeed()) isPointDown = false;
}

void UISpecialAntFeed::DisplayCEChange() {
    if (!info) return;
    UICEChangeData change;
    change.isAdd = true;
    change.addLv = 0;
    change.CE01 = LineUpCE();
    // Power gained since the press, while CE01 is the line-up's total now. With 500 at the press
    // and 540 at the release this is 40.
    change.CE02 = HeroGrowth::CE(*info) - lastCE;
    FormTips::Open(UIFormId::UICEChange, change);
}

} // namespace Moru
