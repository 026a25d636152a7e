/*
 * Shows one hero's upgrade panel and handles feeding, page turns and the way to the star-up and
 * property panels. OnOpen subscribes to events and passes the card to InitUI, which takes over its
 * shared record, looks up the table rows and calls Refresh to draw everything. RefreshFeedButton
 * plans the next feeding into upNum and needNum; RefreshNextLvInfo previews that plan and OnFeed
 * pays for it. The plan must therefore be renewed before the preview whenever level, level cap or
 * chosen multiple changes. The star-up form works on the same record and reports back through an
 * event.
 */
#include "heroes/growth/UISpecialAntUp.h"

#include <algorithm>
#include <any>

#include "colony/rooms/RoomSoldierSystem.h"
#include "shell/forms/FormTips.h"
#include "core/CommonUtility.h"
#include "core/Constant.h"
#include "core/Format.h"
#include "core/GameDataUtils.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "events/FireEvent.h"
#include "events/GameEvents.h"
#include "events/HeroGrowthEvents.h"
#include "events/RecordEvents.h"
#include "heroes/growth/HeroGrowth.h"
#include "heroes/growth/UIPropertyPanelUp.h"
#include "heroes/growth/UISpecial.h"
#include "heroes/growth/UISpecialSkill.h"
#include "shell/forms/RedPointHelper.h"
#include "shell/forms/UICEChangeData.h"
#include "save/records/RecordServices.h"
#include "save/records/SaveBagMgr.h"
#include "save/records/SaveSpecialAntMgr.h"
#include "shell/camera/UICameraControl.h"
#include "shell/entities/EntityExtension.h"
#include "shell/forms/GameUIMgr.h"
#include "tables/managers/HeroTableMgrs.h"
#include "shell/forms/FormWidgets.h"

namespace Moru {

namespace {

constexpr float UpTipRaise = 0.1f;
constexpr float UpTipSeconds = 2.5f;

void UpTip(const char* key) {
    FormTips::AtTouch(key, UpTipRaise, UpTipSeconds);
}

// The animation is started only for a badge that is shown, after it has been made active.
void UpBadge(engine::GameObject* badge, bool shown) {
    if (!badge) return;
    badge->SetActive(shown);
    if (shown) RedPointHelper::PlayRedAni(badge);
}

// Null for the other qualities tells InitUI to leave the frame image as it is.
const char* CardFrame(QualityType quality) {
    switch (quality) {
    case QualityType::Legend:
        return "SpecialAnt/di_kapai_chengse_1";
    case QualityType::Epic:
        return "SpecialAnt/di_kapai_zise_1";
    case QualityType::Rare:
        return "SpecialAnt/di_kapai_lvse_1";
    default:
        return nullptr;
    }
}

} // namespace

// The index comes from saved data, so it is clamped before it is used on selectLv: a stored 7
// becomes the last entry and a negative value the first. Without saved data the first multiple
// applies.
int UISpecialAntUp::MultipleIndex() const {
    const int stored = saveSpecialAntData ? saveSpecialAntData->raiseIndex : 0;
    return std::clamp(stored, 0, int(selectLv.size()) - 1);
}

// Without a star row the hero's own level serves as the cap. A hero at level 12 then has cap 12,
// which counts as full and stops feeding.
int UISpecialAntUp::LevelCap() const {
    if (curDrStarUpGrade) return curDrStarUpGrade->LevelMax();
    return saveDataInfo ? saveDataInfo->lv : 0;
}

bool UISpecialAntUp::Unlocked() const {
    return saveDataInfo && saveDataInfo->unLockState;
}

void UISpecialAntUp::OnInit(const framework::UserData& userData) {
    UGuiForm::OnInit(userData);
    antTypeImg = Widget(kAntType);
    feedBtn = Widget(kFeedBtn);
    InfoTF = Widget<engine::GameObject>(kInfo);
    skillGrid = Widget<engine::GameObject>(kSkillGrid);
    DEFTxt01 = Widget(kDEFTxt01);
    ATKTxt01 = Widget(kATKTxt01);
    HPTxt01 = Widget(kHPTxt01);
    DEFTxt02 = Widget(kDEFTxt02);
    ATKTxt02 = Widget(kATKTxt02);
    HPTxt02 = Widget(kHPTxt02);
    qualityTxt = Widget(kQualityTxt);
    feedNumTxt = Widget(kCostTxt);
    addLvTxt = Widget(kAddLv);
    antNumTxt = Widget(kNumTxt);
    nameTxt = Widget(kNameTxt);
    lvTxt = Widget(kLvTxt);
    workTxt = Widget(kWorkTxt);
    arrowRight = Widget(kRightBtn);
    arrowLeft = Widget(kLeftBtn);
    headIcon = Widget(kHeadIcon);
    starGridTr = Widget<engine::GameObject>(kStarGrid);
    propertyPanel = Widget<engine::GameObject>(kPropertyPanel);
    propertyBtn = Widget(kPropertyBtn);
    antNumIcon = Widget(kNumIcon);
    propertyRedPoint = Widget<engine::GameObject>(kPropertyRedPoint);
    feedRedPoint = Widget<engine::GameObject>(kFeedRedPoint);
    starRedPoint = Widget<engine::GameObject>(kStarRedPoint);
    if (propertyPanel) {
        // The component is added only if the asset does not carry it already, and the panel stays
        // hidden until OnPropertyButton opens it.
        if (!propertyPanel->Get<UIPropertyPanelUp>()) propertyPanel->AddComponent<UIPropertyPanelUp>();
        propertyPanel->SetActive(false);
    }
    // Collects the skill widgets the asset already has. At least one is needed, because
    // RefreshSkillLstCount makes further ones by cloning the first.
    if (skillGrid)
        for (size_t i = 0; i < skillGrid->transform()->ChildCount(); ++i)
            if (auto* w = skillGrid->transform()->Child(i)->gameObject()->Get<UISpecialSkill>())
                skillLst.emplace_back(w);

    if (auto* group = Widget<engine::GameObject>(kMultiples)) {
        tgGroup = group->Get<engine::ToggleGroup>();
        if (!tgGroup) tgGroup = group->AddComponent<engine::ToggleGroup>();
    }
    toggle01 = Widget(kToggle01);
    toggle02 = Widget(kToggle02);
    toggle03 = Widget(kToggle03);
    for (auto* t : {toggle01.Get(), toggle02.Get(), toggle03.Get()}) {
        if (!t) continue;
        if (tgGroup) t->SetGroup(tgGroup.Get());
        t->OnChanged().Add([this](bool on) { OnToggle(on); });
    }
    if (auto* close = Widget(kClose))
        close->OnClick().Add([this] {
            if (GameUIMgr* ui = GameUIMgr::Instance()) ui->CloseUI(this);
        });
    if (feedBtn)
        feedBtn->OnClick().Add([this] {
            // The lock is tested here and not inside OnFeed, so any other caller of OnFeed has to
            // test it too.
            if (Unlocked())
                OnFeed();
            else
                UpTip("76042");
        });
    if (arrowLeft) arrowLeft->OnClick().Add([this] { OnPage(-1); });
    if (arrowRight) arrowRight->OnClick().Add([this] { OnPage(1); });
    if (auto* star = Widget(kStarBtn)) star->OnClick().Add([this] { OnStarButton(); });
    if (propertyBtn) propertyBtn->OnClick().Add([this] { OnPropertyButton(); });
}

void UISpecialAntUp::OnOpen(const framework::UserData& userData) {
    UGuiForm::OnOpen(userData);
    saveSpecialAntData = SaveSpecialAntMgr::Instance().SaveData();
    m_OnStarUp.Subscribe<SpecialAntStarUpEventArgs>([this](SpecialAntStarUpEventArgs&) {
        if (!saveDataInfo) return;
        // Fetched again first, because LevelCap reads this row and a new star can raise the cap.
        // The refreshes below would otherwise work with the old limit.
        curDrStarUpGrade = DTStarUpgradeMgr::Instance().GetDataById(saveDataInfo->starNum);
        RefreshCardNum();
        RefreshCurLvInfo();
        RefreshFeedButton();
        RefreshNextLvInfo();
        RefreshStarGrid();
        RefreshRedPoint();
    });
    m_OnItemChange.Subscribe<ItemChangeEventArgs>([this](ItemChangeEventArgs& item) {
        // Crystals affect only the property badge and level here, so other items are ignored.
        if (!saveDataInfo || !Constant::ItemId::IsCrystal(item.itemId)) return;
        UpBadge(propertyRedPoint.Get(), RedPointHelper::CheckPropertype(*saveDataInfo));
        RefreshPropertypeLv();
    });
    // The cast matches only a UISpecial pointer. With other data the panel opens without filling
    // itself in.
    if (auto* const* card = std::any_cast<UISpecial*>(&userData); card && *card) InitUI(*card);
}

void UISpecialAntUp::OnClose(bool isShutdown, const framework::UserData& userData) {
    // Balances the subscriptions made in OnOpen. The handlers capture this, so they must not stay
    // registered past the form's use.
    m_OnStarUp.Unsubscribe();
    m_OnItemChange.Unsubscribe();
    UGuiForm::OnClose(isShutdown, userData);
}

// Switches the panel to the card's hero. The record is shared with the card, not copied, so
// feeding changes the same hero that the card shows.
void UISpecialAntUp::InitUI(UISpecial* card) {
    if (!card || !card->SaveInfo()) {
        engine::Log::Error("UISpecialAntUp: a card without a hero");
        return;
    }
    saveSpecialAntData = SaveSpecialAntMgr::Instance().SaveData();
    saveDataInfo = card->SaveInfo();
    Port<IGameRecord>::Get().NormalRecord(Format("UISpecialAntUpgrade_Open_HeroId:{0}", saveDataInfo->Id));
    pageBothends = card->pageBothends;
    curDrStarUpGrade = DTStarUpgradeMgr::Instance().GetDataById(saveDataInfo->starNum);
    curDrSpecialAnt = DTSpecialAntMgr::Instance().GetDataById(saveDataInfo->Id);
    // A missing star row is only logged, because LevelCap has a fallback for it. A missing hero
    // row ends the method, since name, icon and skills all come from it.
    if (!curDrStarUpGrade)
        engine::Log::Error(Format("UISpecialAntUp: no star row {0}", saveDataInfo->starNum));
    if (!curDrSpecialAnt) {
        engine::Log::Error(Format("UISpecialAntUp: no hero row {0}", saveDataInfo->Id));
        return;
    }
    engine::Toggle* toggles[] = {toggle01.Get(), toggle02.Get(), toggle03.Get()};
    if (engine::Toggle* t = toggles[MultipleIndex()]; t && !t->on()) t->SetOn(true);
    FormWidgets::SetText(
        workTxt.Get(), DictionaryText(saveDataInfo->isFightLst || saveDataInfo->isGuard ? "76033" : "76034"));
    if (propertyBtn) {
        const AttachedpropertyType element = curDrSpecialAnt->AttachedpropertyType();
        // A hero without an element has no property to raise, so the button is hidden.
        propertyBtn->gameObject()->SetActive(element != AttachedpropertyType::None);
        if (element != AttachedpropertyType::None)
            if (const auto* row = DTSpecialAntPropertyMgr::Instance().GetDataByPropertype(element))
                if (auto* icon = Widget(kPropertyIcon)) icon->SetSpriteName(row->CrystalSmallIcon());
    }
    if (antNumIcon) {
        antNumIcon->SetSpriteName(curDrSpecialAnt->IconName());
        if (const char* frame = CardFrame(saveDataInfo->qualityType))
            if (auto* image = Widget(kNumFrame)) image->SetSpriteName(frame);
    }
    Refresh();
}

void UISpecialAntUp::Refresh() {
    if (!saveDataInfo || !curDrSpecialAnt) return;
    if (antTypeImg)
        if (const char* badge = HeroGrowth::ClassBadge(saveDataInfo->antType))
            antTypeImg->SetSpriteName(badge);
    FormWidgets::SetText(qualityTxt.Get(), CommonUtility::GetQualityLanguage(saveDataInfo->qualityType));
    FormWidgets::SetText(nameTxt.Get(), DictionaryText(curDrSpecialAnt->Name()));
    UICameraControl* preview = UICameraControl::Instance();
    // The previous model can be hidden only by its serial id, so this must happen before the id is
    // replaced. An id of 0 means that no model has been requested yet.
    if (curAntSerialId != 0 && preview) preview->HideUIModel(curAntSerialId);
    curAntSerialId = EntityExtension::GenerateSerialId();
    if (headIcon)
        headIcon->texture =
            preview ? preview->ShowUIModel(curAntSerialId, curDrSpecialAnt->HighEntityId(), 0, 0) : nullptr;
    // The order matters for two of these calls: RefreshFeedButton sets the upNum that
    // RefreshNextLvInfo adds to the level.
    RefreshCurLvInfo();
    RefreshFeedButton();
    RefreshNextLvInfo();
    RefreshArrow();
    RefreshStarGrid();
    RefreshCardNum();
    RefreshRedPoint();
    RefreshPropertypeLv();
    RefreshSkills();
}

// Puts unlocked skills ahead of locked ones. Unlocked ones go in at the front and so end up in
// reverse: for 1|2|3|4 with 1 and 3 unlocked the result is 3, 1, 2, 4. Both the record and the
// hero row must be set, as Refresh checks.
std::vector<int> UISpecialAntUp::SkillOrder() const {
    std::vector<int> order;
    for (int id : GameDataUtils::ReadIntList(curDrSpecialAnt->Skill(), '|')) {
        // An id without a table row is logged and dropped, so it does not take up a widget.
        if (!DTSpecialAntSkillMgr::Instance().GetDataById(id)) {
            engine::Log::Error(Format("UISpecialAntUp: hero {0} names skill {1}, which has no skill row",
                                      curDrSpecialAnt->Id(), id));
            continue;
        }
        if (saveDataInfo->SkillIsUnLock(id))
            order.insert(order.begin(), id);
        else
            order.push_back(id);
    }
    return order;
}

void UISpecialAntUp::RefreshSkills() {
    const std::vector<int> ids = SkillOrder();
    // The widget count is matched first, so that the loop can pair ids and widgets by index.
    RefreshSkillLstCount(int(ids.size()), skillLst, skillGrid.Get());
    for (size_t i = 0; i < ids.size() && i < skillLst.size(); ++i)
        if (UISpecialSkill* w = skillLst[i].Get()) w->SetInfo(saveDataInfo, ids[i]);
    for (size_t i = 1; i < skillLst.size(); ++i)
        if (UISpecialSkill* w = skillLst[i].Get()) w->RefreshSkill2();
}

// Brings the list to count widgets. With one widget and a count of 3 it clones two more; with four
// and a count of 2 it destroys the first two. If no widget is left to copy, or there is no parent,
// it adds nothing.
void UISpecialAntUp::RefreshSkillLstCount(int count, std::vector<engine::Ref<UISpecialSkill>>& list,
                                          engine::GameObject* parent) {
    // Dead references go first, since the code below uses the front widget without testing it.
    std::erase_if(list, [](const auto& w) { return !w; });
    while (int(list.size()) < count && !list.empty() && parent) {
        engine::GameObject* copy = engine::Clone(*list.front()->gameObject(), parent, false);
        copy->SetActive(true);
        list.emplace_back(copy->Get<UISpecialSkill>());
    }
    // The last widget stays (hidden) as the pattern for the next hero's skills.
    while (int(list.size()) > std::max(count, 1)) {
        engine::Destroy(list.front()->gameObject());
        list.erase(list.begin());
    }
    // Also switches the pattern back on when a hero with skills follows one that had none.
    if (!list.empty()) list.front()->gameObject()->SetActive(count > 0);
}

void UISpecialAntUp::RefreshCurLvInfo() {
    if (!saveDataInfo) return;
    FormWidgets::SetText(DEFTxt01.Get(), Format("{0}", saveDataInfo->DEF.ToString()));
    FormWidgets::SetText(ATKTxt01.Get(), Format("{0}", saveDataInfo->ATK.ToString()));
    FormWidgets::SetText(HPTxt01.Get(), Format("{0}", saveDataInfo->HP.ToString()));
    FormWidgets::SetText(lvTxt.Get(), Format("{0}/{1}", saveDataInfo->lv, LevelCap()));
}

// Plans the next feeding from level, cap, chosen multiple and meat. At the cap it leaves upNum and
// needNum alone, which does no harm because OnFeed and RefreshNextLvInfo test the cap before using
// them.
void UISpecialAntUp::RefreshFeedButton() {
    if (!saveDataInfo) return;
    const int L = saveDataInfo->lv;
    const int C = LevelCap();
    if (L >= C) {
        FormWidgets::SetText(addLvTxt.Get(), "Max");
        return;
    }
    // The step stops at the cap: at level 48 of 50 a multiple of 10 becomes 2.
    const int m = std::min(selectLv[size_t(MultipleIndex())], C - L);
    const IdleNum meat = SaveBagMgr::Instance().GetMeat();
    // This panel prices the k-th level by the level it reaches.
    const HeroGrowth::Plan plan = HeroGrowth::PlanLevels(L + 1, m, meat);
    // Kept at 1 or more, so a plan of zero levels still reads "Lv+1" with its price instead of
    // offering nothing.
    upNum = std::max(plan.levels, 1);
    needNum = plan.price;
    FormWidgets::SetText(addLvTxt.Get(), Format("Lv+{0}", upNum));
    FormWidgets::SetText(feedNumTxt.Get(),
                         "<color=#00FF00>" + needNum.ToString() + "</color>/" + meat.ToString());
}

void UISpecialAntUp::RefreshNextLvInfo() {
    if (!saveDataInfo || !curDrSpecialAnt) return;
    if (saveDataInfo->lv >= LevelCap()) {
        for (auto* t : {ATKTxt02.Get(), DEFTxt02.Get(), HPTxt02.Get()})
            if (t) t->SetText(HeroGrowth::MaxText);
        return;
    }
    // The roster's own rule on a copy at the planned level.
    SaveSpecialAntInfo next = *saveDataInfo;
    // Uses the upNum from the last RefreshFeedButton call, so the preview shows the same number of
    // levels the button offers.
    next.lv += upNum;
    // If the stats cannot be computed, the texts keep their earlier values.
    if (!SaveSpecialAntMgr::Instance().RecomputeStats(next)) return;
    FormWidgets::SetText(ATKTxt02.Get(), Format("<color=#FF9F49>{0}</color>", next.ATK.ToString()));
    FormWidgets::SetText(DEFTxt02.Get(), Format("<color=#FF9F49>{0}</color>", next.DEF.ToString()));
    FormWidgets::SetText(HPTxt02.Get(), Format("<color=#FF9F49>{0}</color>", next.HP.ToString()));
}

// Pays needNum and raises the hero by upNum, exactly the plan shown on the button. True means the
// meat was spent and the raise carried out; each refusal returns false before the hero changes.
bool UISpecialAntUp::OnFeed() {
    if (!saveDataInfo || !curDrSpecialAnt) return false;
    SaveSpecialAntInfo& hero = *saveDataInfo;
    auto& bag = SaveBagMgr::Instance();
    if (hero.lv >= LevelCap()) {
        UpTip("25121");
        return false;
    }
    if (needNum > bag.GetMeat()) {
        UpTip("25111");
        return false;
    }
    // Level and CE are noted before the raise, because the gain reported further down is the
    // difference from these values.
    lastLv = hero.lv;
    lastCE = HeroGrowth::CE(hero);
    // Payment comes before the raise and can still be refused, in which case no level is given
    // away.
    if (!bag.UseMeat(needNum, true)) {
        UpTip("25111");
        return false;
    }
    HeroGrowth::Raise(hero, upNum);
    for (auto& w : skillLst)
        if (w && w->gameObject()->IsActiveSelf()) w->RefreshSkill();
    // The plan is renewed for the new level before the preview reads it, and the next tap pays the
    // new price.
    RefreshFeedButton();
    RefreshCurLvInfo();
    RefreshNextLvInfo();
    RefreshRedPoint();
    // Measured from the record instead of taken from upNum, so the popup and the event report the
    // levels actually gained.
    const int gained = hero.lv - lastLv;
    if (gained > 0) DisplayCEChange();
    HeroGrowth::TellFed(this, saveDataInfo, gained);
    if (RoomSoldierSystem* soldiers = RoomSoldierSystem::Instance()) soldiers->GetCETotal();
    Port<IGameRecord>::Get().NormalRecord(
        Format("UISpecialAntUpgrade_Feed_Lv:{0} HeroId:{1}", hero.lv, hero.Id));
    return true;
}

// Relies on lastCE from just before the raise: with 1000 noted and 1150 now, CE02 is 150.
void UISpecialAntUp::DisplayCEChange() {
    if (!saveDataInfo) return;
    UICEChangeData change;
    change.isAdd = true;
    change.addLv = 0;
    change.CE01 = HeroGrowth::CE(*saveDataInfo);
    change.CE02 = change.CE01 - lastCE;
    FormTips::Open(UIFormId::UICEChange, change);
}

void UISpecialAntUp::OnToggle(bool isOn) {
    // Only the toggle being switched on does the work, so changing the multiple does not save and
    // redraw a second time for the one switched off.
    if (!isOn || !saveSpecialAntData) return;
    PlayUISound(MultipleSoundId);
    engine::Toggle* toggles[] = {toggle01.Get(), toggle02.Get(), toggle03.Get()};
    for (int i = 0; i < 3; ++i)
        if (toggles[i] && toggles[i]->on()) {
            // Stored in the saved data shared by all heroes, so the choice carries over to the
            // next hero and the next opening. The loop needs selectLv to have an entry for each
            // toggle.
            saveSpecialAntData->raiseIndex = i;
            Port<IGameRecord>::Get().NormalRecord(
                Format("UISpecialAntUpgrade_Toggle_X{0}", selectLv[size_t(i)]));
        }
    RefreshFeedButton();
    RefreshNextLvInfo();
}

// A value of 1 leaves only the left arrow, -1 only the right one, and 0 shows both. Any other
// value hides the two of them.
void UISpecialAntUp::RefreshArrow() {
    const bool left = pageBothends == 1 || pageBothends == 0;
    const bool right = pageBothends == -1 || pageBothends == 0;
    if (arrowLeft) arrowLeft->gameObject()->SetActive(left);
    if (arrowRight) arrowRight->gameObject()->SetActive(right);
}

// Does not change the hero itself; it only announces the direction, -1 or 1, with the current
// record. The record goes out as a plain pointer, which does not keep it alive.
void UISpecialAntUp::OnPage(int dir) {
    if (!saveDataInfo) return;
    FireEvent<PageEventArgs>(this, dir, saveDataInfo.get());
    Port<IGameRecord>::Get().NormalRecord(dir < 0 ? "UISpecialAntUpgrade_LeftArrow"
                                                  : "UISpecialAntUpgrade_RightArrow");
}

void UISpecialAntUp::RefreshStarGrid() {
    if (starGridTr && saveDataInfo)
        CommonUtility::SetGridStarImage(starGridTr->transform(), saveDataInfo->starNum);
}

void UISpecialAntUp::RefreshCardNum() {
    if (saveDataInfo) FormWidgets::SetText(antNumTxt.Get(), Format("数量：{0}", saveDataInfo->cardCount));
}

// Each badge follows its own check on the record, so this has to run again after a feeding or
// star-up changes what the hero can afford.
void UISpecialAntUp::RefreshRedPoint() {
    if (!saveDataInfo) return;
    UpBadge(feedRedPoint.Get(), RedPointHelper::CheckFeed(*saveDataInfo));
    UpBadge(starRedPoint.Get(), RedPointHelper::CheckStarUp(*saveDataInfo));
    UpBadge(propertyRedPoint.Get(), RedPointHelper::CheckPropertype(*saveDataInfo));
}

void UISpecialAntUp::RefreshPropertypeLv() {
    if (!saveDataInfo) return;
    if (auto* text = Widget(kPropertyNum)) text->SetText(Format("{0}", saveDataInfo->propertyLevel));
}

void UISpecialAntUp::OnStarButton() {
    if (!Unlocked()) {
        UpTip("76042");
        return;
    }
    // Passes the shared pointer itself, which is the type the star-up form's cast expects. Both
    // forms then work on one record, and the subscription made in OnOpen redraws this one after a
    // star-up.
    FormTips::Open(UIFormId::UISpecialAntStarUp, saveDataInfo);
    Port<IGameRecord>::Get().NormalRecord("UISpecialAntUpgrade_StarUpButton");
}

void UISpecialAntUp::OnPropertyButton() {
    if (!Unlocked()) {
        UpTip("76042");
        return;
    }
    if (!propertyPanel) return;
    // The panel is filled each time it is opened, since the hero may have changed since the last
    // time.
    propertyPanel->SetActive(true);
    if (auto* panel = propertyPanel->Get<UIPropertyPanelUp>()) panel->InitUI(saveDataInfo, curDrSpecialAnt);
    Port<IGameRecord>::Get().NormalRecord("UISpecialAntUpgrade_PropertyButton");
}

} // namespace Moru
