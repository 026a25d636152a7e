/*
 * Runs the panel on which a hero's element level is raised for crystals. InitUI takes the hero
 * record and its table row, restarts the opening animation and calls RefreshPropertyPanel, which
 * looks up the element's rows, fills the labels and stores the price and the owned amount.
 * OnPropertyUpClick relies on those two stored figures, so a refresh has to come before a
 * purchase. After a purchase the current labels bounce with their old numbers until a timer lifts
 * the lock and refreshes. The hero record is shared with its other holders and is written here
 * directly.
 */
#include "heroes/growth/UIPropertyPanelUp.h"

#include <map>

#include "core/CommonUtility.h"
#include "core/Format.h"
#include "core/GameStateView.h"
#include "core/TimerTool.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "platform/Ease.h"
#include "platform/TransformTweens.h"
#include "platform/Tween.h"
#include "shell/forms/FormTips.h"
#include "save/records/RecordServices.h"
#include "save/records/SaveBagMgr.h"
#include "save/records/SaveSpecialAntData.h"
#include "shell/forms/WidgetPart.h"
#include "tables/managers/HeroTableMgrs.h"
#include "tables/managers/MergedTableMgrs.h"
#include "tables/managers/WorldTableMgrs.h"

namespace Moru {

namespace {

constexpr float PropertyTipRaise = 0.35f;
constexpr float PropertyTipSeconds = 2.5f;

void PropertyTip(const char* key) {
    FormTips::AtTouch(key, PropertyTipRaise, PropertyTipSeconds);
}

void PutText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}

} // namespace

void UIPropertyPanelUp::OnCreate() {
    engine::GameObject* root = gameObject();
    imgCrystalIcon = WidgetPart(root, kCrystalIcon);
    curLvTxt = WidgetPart(root, kCurLvTxt);
    nextLvTxt = WidgetPart(root, kNextLvTxt);
    atkNameTxt = WidgetPart(root, kAtkNameTxt);
    curATKTxt = WidgetPart(root, kCurAtkTxt);
    nextATKTxt = WidgetPart(root, kNextAtkTxt);
    defNameTxt = WidgetPart(root, kDefNameTxt);
    curDefTxt = WidgetPart(root, kCurDefTxt);
    nextDefTxt = WidgetPart(root, kNextDefTxt);
    imgMatIcon = WidgetPart(root, kMatIcon);
    txtMatNum = WidgetPart(root, kMatNum);
    btnPropertyUp = WidgetPart(root, kUpButton);
    engine::Ref<UIPropertyPanelUp> self(this);
    // The listeners hold a Ref and test it when the click arrives, so a click that outlives the
    // component does nothing.
    if (btnPropertyUp)
        btnPropertyUp->OnClick().Add([self] {
            if (UIPropertyPanelUp* p = self.Get()) p->OnPropertyUpClick();
        });
    if (auto close = WidgetPart(root, kClose))
        close->OnClick().Add([self] {
            if (UIPropertyPanelUp* p = self.Get(); p && p->canClose) p->gameObject()->SetActive(false);
        });
}

// Without a table row the element is None, so callers need no null check of their own.
AttachedpropertyType UIPropertyPanelUp::Element() const {
    return curDrSpecialAnt ? curDrSpecialAnt->AttachedpropertyType() : AttachedpropertyType::None;
}

// Looked up from the current world and the element, so a price stored by RefreshPropertyPanel
// belongs to the world that was current at that refresh.
float UIPropertyPanelUp::CostFactor() const {
    return DTRebornAdditionMgr::Instance().GetAddition(
        GameStateView::Current().CurWorldId(), CommonUtility::GetRebornAdditionTypeByPropertyType(Element()));
}

void UIPropertyPanelUp::InitUI(std::shared_ptr<SaveSpecialAntInfo> info, const Rows::DRSpecialAnt* row) {
    // Reset on each opening: the close button stays dead until the guard fires, and a lock from an
    // earlier opening does not carry over.
    canClose = false;
    isUpgrading = false;
    if (engine::GameObject* bg = WidgetPart<engine::GameObject>(gameObject(), kBg)) {
        engine::Transform* t = bg->transform();
        // The old tween has to go first, or two tweens would write the same scale. OutBack
        // overshoots 1 a little before it settles.
        platform::Tweens::KillTarget(t);
        t->SetLocalScale(glm::vec3(0.5f));
        platform::Tweens::Scale(t, 1.f, 0.35f).Ease(platform::Ease::OutBack);
    }
    engine::Ref<UIPropertyPanelUp> self(this);
    if (TimerTool* earlier = m_CloseGuard.Get()) earlier->Close();
    m_CloseGuard = TimerTool::OpenOnce(CloseGuard, [self] {
        if (UIPropertyPanelUp* p = self.Get()) p->canClose = true;
    });
    // Both must be set before the refresh below reads them. A null record skips the log line and
    // ends in the refresh's error branch.
    saveDataInfo = std::move(info);
    curDrSpecialAnt = row;
    if (saveDataInfo)
        Port<IGameRecord>::Get().NormalRecord(Format("UIPropertyUpgrade_Open HeroId:{0}", saveDataInfo->Id));
    RefreshPropertyPanel();
}

void UIPropertyPanelUp::RefreshPropertyPanel() {
    const AttachedpropertyType e = Element();
    currentPropertyInfo = DTSpecialAntPropertyMgr::Instance().GetDataById(int(e));
    auto levels = DTCrystalPropertyMgr::Instance().GetAllDataRows(e);
    // If one of the three is missing, the labels and stored figures keep what they held. A null
    // currentPropertyInfo also makes OnPropertyUpClick return at once.
    if (!saveDataInfo || !currentPropertyInfo || !levels) {
        engine::Log::Error(Format("UIPropertyPanelUp: hero {0} has no element property",
                                  saveDataInfo ? saveDataInfo->Id : 0));
        return;
    }
    SaveSpecialAntInfo& hero = *saveDataInfo;
    if (imgCrystalIcon) imgCrystalIcon->SetSpriteName(currentPropertyInfo->CrystalIcon());
    const int L = hero.propertyLevel;
    // The cap is read from the table only while the hero is at level 0 and then stays in the
    // record. With 20 rows an untouched hero gets a cap of 20; at level 5 the stored cap is used
    // as it is.
    if (L == 0) hero.propertyMaxLevel = int(levels->size());
    const bool below = L < hero.propertyMaxLevel;
    PutText(curLvTxt, Format("{0}", L));
    PutText(nextLvTxt, below ? Format("{0}", L + 1) : std::string("Max"));
    PutText(atkNameTxt, DictionaryText("98055"));
    PutText(defNameTxt, DictionaryText("98056"));
    const int atk = L == 0 ? 0 : hero.ATK_PropertyUP;
    const int def = L == 0 ? 0 : hero.DEF_PropertyUP;
    PutText(curATKTxt, Format("{0}%", atk));
    PutText(curDefTxt, Format("{0}%", def));
    // A row holds the gain of one level, not a total: with 12% now and an AtkRate of 3, the next
    // label reads 15%. At the cap no row is asked for; below it, a missing row is logged and shown
    // as Max.
    const DRCrystalProperty* next = below ? DTCrystalPropertyMgr::Instance().GetDataById(L + 1, e) : nullptr;
    if (next) {
        PutText(nextATKTxt, Format("{0}%", atk + next->AtkRate()));
        PutText(nextDefTxt, Format("{0}%", def + next->DefRate()));
        // The table price is scaled by the world's factor: a MatNum of 100 at a factor of 0.8
        // costs 80.
        matNeedNum = IdleNum(next->MatNum()) * CostFactor();
    } else {
        if (below)
            engine::Log::Error(Format("UIPropertyPanelUp: element {0} has no level {1}", int(e), L + 1));
        PutText(nextATKTxt, "Max");
        PutText(nextDefTxt, "Max");
        matNeedNum = IdleNum();
    }
    matOwnNum = SaveBagMgr::Instance().GetItem(currentPropertyInfo->ItemID(), false)->bigNum;
    PutText(txtMatNum, "<color=#00FF00>" + matNeedNum.ToString() + "</color>/" + matOwnNum.ToString());
    if (imgMatIcon) imgMatIcon->SetSpriteName(currentPropertyInfo->MatIcon());
}

void UIPropertyPanelUp::OnPropertyUpClick() {
    if (!saveDataInfo || !currentPropertyInfo) return;
    SaveSpecialAntInfo& hero = *saveDataInfo;
    if (matOwnNum < matNeedNum) {
        PropertyTip("98059");
        return;
    }
    // The cap is tested against the record itself rather than the labels, which lag behind during
    // the lock.
    if (hero.propertyLevel >= hero.propertyMaxLevel) {
        PropertyTip("98057");
        return;
    }
    // Until the delayed refresh runs, matOwnNum and matNeedNum still hold the figures from before
    // the last purchase, so a second charge must not get past this point.
    if (isUpgrading) return;
    const DRCrystalProperty* next =
        DTCrystalPropertyMgr::Instance().GetDataById(hero.propertyLevel + 1, Element());
    if (!next) return;
    isUpgrading = true;
    // The same row that fed the preview is added here, so the refreshed labels match what the
    // player was shown.
    hero.propertyLevel += 1;
    hero.ATK_PropertyUP += next->AtkRate();
    hero.DEF_PropertyUP += next->DefRate();
    SaveBagMgr::Instance().RemoveItem(currentPropertyInfo->ItemID(), matNeedNum, true);
    for (engine::Text* text : {curATKTxt.Get(), curDefTxt.Get(), curLvTxt.Get()})
        Text1FlyTo(text);
    engine::Ref<UIPropertyPanelUp> self(this);
    // The refresh waits until the bounce is over, so the new numbers appear on texts that are back
    // at their resting size.
    TimerTool::OpenOnce(PurchaseLock, [self] {
        if (UIPropertyPanelUp* p = self.Get()) {
            p->isUpgrading = false;
            p->RefreshPropertyPanel();
        }
    });
    Port<IGameRecord>::Get().NormalRecord(Format("PropertyUpgrade_Up HeroId:{0} Lv:{1}", hero.Id, hero.lv));
    PropertyTip("98058");
}

void UIPropertyPanelUp::Text1FlyTo(engine::Graphic* graphic) {
    if (!graphic) return;
    engine::Transform* t = graphic->transform();
    // A bounce still running ends first, so the text returns to its resting size.
    platform::Tweens::KillTarget(t, true);
    // Read after the kill above, otherwise a half-finished bounce would be taken for the resting
    // size and the text would grow with each click. A rest of 1 jumps to 2 and falls back to 1.
    const glm::vec3 rest = t->localScale();
    t->SetLocalScale(rest * 2.f);
    platform::Tweens::Scale(t, rest, 0.6f).Ease(platform::Ease::OutBounce);
}

} // namespace Moru
