/*
 * Raises a hero by one star in exchange for cards. RefreshUI compares the current star with the
 * next one and fills the condition grid, either with the hero's own cards or with an empty slot
 * that opens the selection panel. A tap on a head moves one card between panel and grid, and no
 * card is spent until OnStarUp finds enough of them placed. OnStarUp then changes the shared hero
 * record, spends the cards, redraws and fires the event, in that order. Grid and panel each keep
 * their heads in a map by hero id and reach each other through the form.
 */
#include "heroes/growth/UISpecialAntStarUp.h"

#include <algorithm>

#include "shell/forms/FormTips.h"
#include "core/CommonUtility.h"
#include "core/Constant.h"
#include "core/Format.h"
#include "core/TimerTool.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/ScrollView.h"
#include "events/FireEvent.h"
#include "events/HeroGrowthEvents.h"
#include "formulas/EquationUtility.h"
#include "heroes/growth/UISpecial.h"
#include "shell/forms/UICEChangeData.h"
#include "save/records/RecordServices.h"
#include "save/records/SaveSpecialAntData.h"
#include "save/records/SaveSpecialAntMgr.h"
#include "shell/forms/GameUIMgr.h"
#include "shell/forms/WidgetPart.h"
#include "tables/managers/HeroTableMgrs.h"

namespace Moru {

namespace {

using HeroPtr = std::shared_ptr<SaveSpecialAntInfo>;

std::string Green(int v) {
    return Format("<color=#00FF00>{0}</color>", v);
}

// Rows are looked up by star count, so the row for star 3 holds what a three-star hero needs for
// the fourth. Null means the table has no such star, and callers must test for it.
const Rows::DRStarUpGrade* StarRow(int star) {
    return DTStarUpgradeMgr::Instance().GetDataById(star);
}

// Hides each head before destroying it, so it is off the screen whenever the destruction takes
// effect, then drops the map entries so that no later count includes it.
void ClearHeads(std::map<int, engine::Ref<UpStarHead>>& heads) {
    for (auto& [id, head] : heads)
        if (head) {
            head->gameObject()->SetActive(false);
            engine::Destroy(head->gameObject());
        }
    heads.clear();
}

// Returns the component already on the object and adds one only when there is none, so calling it
// again does not stack duplicates. A missing object gives null.
template <class T> T* Ensure(engine::GameObject* object) {
    if (!object) return nullptr;
    if (auto* c = object->Get<T>()) return c;
    return object->AddComponent<T>();
}

} // namespace

// ---- head ----

void UpStarHead::OnCreate() {
    engine::GameObject* root = gameObject();
    txt = WidgetPart(root, kNumText);
    icon = root->Get<engine::Image>();
    uiSpecial = Ensure<UISpecial>(WidgetPart<engine::GameObject>(root, kSpecialAntInfo));
    if (auto* b = WidgetPart(root, kButton))
        b->OnClick().Add([this] {
            if (callBack) callBack(heroId, starHeadType);
        });
}

// Sets the number outright, where AddNum and SubNum change it. The callback is stored before the
// card is wired, and the card's red point is switched off because a head only stands for a stack
// of cards.
void UpStarHead::InitUI(int id, int n, StarHeadType type, std::function<void(int, StarHeadType)> action,
                        int most) {
    heroId = id;
    num = n;
    starHeadType = type;
    callBack = std::move(action);
    maxNum = most;
    UpdateUI();
    HeroPtr hero = SaveSpecialAntMgr::Instance().GetSpecialAntById(id);
    if (UISpecial* card = uiSpecial.Get()) {
        if (auto* badge = WidgetPart<engine::GameObject>(card->gameObject(), UISpecial::kRedPoint))
            badge->SetActive(false);
        if (hero) card->InitUI(hero, hero->starNum);
        // The card covers the head: a tap on it is a tap on the head.
        engine::Ref<UpStarHead> self(this);
        // The handler holds a Ref instead of this, so a tap that arrives after the head is
        // destroyed finds null and does nothing.
        card->OnClickEvent([self] {
            if (UpStarHead* head = self.Get(); head && head->callBack)
                head->callBack(head->heroId, head->starHeadType);
        });
    }
}

// With num 4 and maxNum 6, a condition head reads "4" and a material head reads "4/6".
void UpStarHead::UpdateUI() {
    if (!txt) return;
    txt->SetText(starHeadType == StarHeadType::condition ? Format("{0}", num)
                                                         : Format("{0}/{1}", num, maxNum));
}

void UpStarHead::AddNum(int n) {
    num += n;
    UpdateUI();
}

// Only an empty stack is refused; n is not compared with num. Both callers take one card at a
// time, which cannot carry a positive count below zero.
bool UpStarHead::SubNum(int n) {
    if (num == 0) return false;
    num -= n;
    UpdateUI();
    return true;
}

// ---- condition grid ----

void UIStarUpConditionGrid::InitUI(UISpecialAntStarUp* form, HeroPtr hero) {
    uiSpecialAntStarUp = form;
    info = std::move(hero);
    UpdateUI();
}

// Rebuilds the grid for the record's current star, dropping whatever was placed. A MatType other
// than 0 leaves it empty and shows the slot for choosing other heroes' cards.
void UIStarUpConditionGrid::UpdateUI() {
    drStarUpGrade = info ? StarRow(info->starNum) : nullptr;
    ClearHeads(gridDic);
    if (!drStarUpGrade) return;
    if (drStarUpGrade->MatType() != 0) {
        if (headInitTr) headInitTr->SetActive(true);
        return;
    }
    // A MatType of 0 takes the hero's own cards, placed without a tap and never more than needed:
    // with 10 needed, 4 held places 4 and 15 held places 10.
    AddMaterial(info->Id, std::min(drStarUpGrade->UpGradeCardCount(), std::max(info->cardCount, 0)));
}

// Starts a new head at 0 and lets AddNum below do the counting, so new and existing heads share
// one path and nothing is counted twice. Once a card is placed, the empty slot is hidden.
void UIStarUpConditionGrid::AddMaterial(int heroId, int addNum) {
    auto it = gridDic.find(heroId);
    if (it == gridDic.end() || !it->second) {
        UpStarHead* head = uiSpecialAntStarUp ? uiSpecialAntStarUp->NewHead(gameObject()) : nullptr;
        if (!head) return;
        it = gridDic.insert_or_assign(heroId, engine::Ref<UpStarHead>(head)).first;
        head->InitUI(
            heroId, 0, StarHeadType::condition, [this](int id, StarHeadType t) { OnHead(id, t); },
            drStarUpGrade ? drStarUpGrade->UpGradeCardCount() : 0);
    }
    it->second->AddNum(addNum);
    if (headInitTr && headInitTr->IsActiveSelf()) headInitTr->SetActive(false);
}

// Removes a head only when its count has dropped below 1. The map entry goes with it, so the next
// card of that hero gets a new head.
void UIStarUpConditionGrid::CheckDestory(int heroId) {
    auto it = gridDic.find(heroId);
    if (it == gridDic.end() || !it->second || it->second->num >= 1) return;
    it->second->gameObject()->SetActive(false);
    engine::Destroy(it->second->gameObject());
    gridDic.erase(it);
}

int UIStarUpConditionGrid::GetCountMaterial() const {
    int sum = 0;
    for (const auto& [id, head] : gridDic)
        if (head) sum += head->num;
    return sum;
}

int UIStarUpConditionGrid::Placed(int heroId) const {
    auto it = gridDic.find(heroId);
    return it != gridDic.end() && it->second ? it->second->num : 0;
}

// Reads the amounts from the heads, so it must run before UpdateUI clears them. The cards come off
// the shared records, each hero paying for its own stack.
void UIStarUpConditionGrid::StarUpFinish() {
    auto& heroes = SaveSpecialAntMgr::Instance();
    for (const auto& [id, head] : gridDic)
        if (head)
            if (HeroPtr hero = heroes.GetSpecialAntById(id)) hero->cardCount -= head->num;
}

void UIStarUpConditionGrid::OnHead(int heroId, StarHeadType) {
    UISpecialAntStarUp* form = uiSpecialAntStarUp;
    // Cards can be taken back only while the selection panel is open, because that is where they
    // return to. With the panel shut, the hero's own cards stay placed.
    if (!form || !form->selectCardTr || !form->selectCardTr->IsActiveSelf()) return;
    auto it = gridDic.find(heroId);
    if (it == gridDic.end() || !it->second || !it->second->SubNum(1)) return;
    if (UIStarUpSelectCard* panel = form->uiStarUpSelectCard.Get()) panel->AddMaterial(heroId, 1);
    form->RefreshUpstarBtn();
    // Comes last because it may destroy the very head whose callback is running.
    CheckDestory(heroId);
}

// ---- selection panel ----

namespace {
// Where the selection panel's heads sit; the panel is on the form's "SelectCard".
engine::GameObject* StarUpSelectGrid(const UIStarUpSelectCard& panel) {
    return WidgetPart<engine::GameObject>(
        panel.gameObject(),
        FormWidgets::Below(UISpecialAntStarUp::kSelectGrid, UISpecialAntStarUp::kSelectCard));
}
} // namespace

// Builds one head for each hero that GetStarUpMaterials returns for the row's MatType, and scrolls
// back to the top. The form's condition grid must be up to date, since its counts are subtracted
// here.
void UIStarUpSelectCard::InitUI(UISpecialAntStarUp* form, HeroPtr hero) {
    uiSpecialAntStarUp = form;
    info = std::move(hero);
    ClearHeads(gridDic);
    const auto* row = info ? StarRow(info->starNum) : nullptr;
    const int need = row ? row->MatType() : 0;
    UIStarUpConditionGrid* condition = form ? form->uiStarUpConditionGrid.Get() : nullptr;
    engine::GameObject* grid = StarUpSelectGrid(*this);
    for (const HeroPtr& h : SaveSpecialAntMgr::Instance().GetStarUpMaterials(need)) {
        UpStarHead* head = form ? form->NewHead(grid ? grid : gameObject()) : nullptr;
        // Without a form or template no head can be made for the remaining heroes either, so the
        // loop stops.
        if (!head) break;
        gridDic.insert_or_assign(h->Id, engine::Ref<UpStarHead>(head));
        // Cards already in the condition grid are not offered twice.
        head->InitUI(
            h->Id, 0, StarHeadType::material, [this](int id, StarHeadType t) { OnHead(id, t); },
            h->cardCount);
        // A hero with 6 cards, 2 of them placed, is offered as "4/6".
        head->AddNum(h->cardCount - (condition ? condition->Placed(h->Id) : 0));
    }
    // This panel sits on the form's "SelectCard".
    using FormWidgets::Below;
    if (auto* scroll = WidgetPart(gameObject(),
                                  Below(UISpecialAntStarUp::kSelectScroll, UISpecialAntStarUp::kSelectCard)))
        scroll->SetNormalizedPos({0.f, 1.f});
}

// Takes back a card returned from the condition grid. The hero normally still has a head here,
// since OnHead leaves emptied stacks in place; otherwise a new one is made at 0.
void UIStarUpSelectCard::AddMaterial(int heroId, int addNum) {
    auto it = gridDic.find(heroId);
    if (it == gridDic.end() || !it->second) {
        UISpecialAntStarUp* form = uiSpecialAntStarUp;
        engine::GameObject* grid = StarUpSelectGrid(*this);
        UpStarHead* head = form ? form->NewHead(grid ? grid : gameObject()) : nullptr;
        if (!head) return;
        HeroPtr hero = SaveSpecialAntMgr::Instance().GetSpecialAntById(heroId);
        it = gridDic.insert_or_assign(heroId, engine::Ref<UpStarHead>(head)).first;
        head->InitUI(
            heroId, 0, StarHeadType::material, [this](int id, StarHeadType t) { OnHead(id, t); },
            hero ? hero->cardCount : 0);
    }
    it->second->AddNum(addNum);
}

void UIStarUpSelectCard::OnHead(int heroId, StarHeadType) {
    UISpecialAntStarUp* form = uiSpecialAntStarUp;
    UIStarUpConditionGrid* condition = form ? form->uiStarUpConditionGrid.Get() : nullptr;
    const auto* row = info ? StarRow(info->starNum) : nullptr;
    // Tested before SubNum, so a full grid does not cost the panel a card that has nowhere to go.
    if (!condition || !row || condition->GetCountMaterial() >= row->UpGradeCardCount()) return;
    auto it = gridDic.find(heroId);
    if (it == gridDic.end() || !it->second || !it->second->SubNum(1)) return;
    condition->AddMaterial(heroId, 1);
    form->RefreshUpstarBtn();
}

// ---- form ----

void UISpecialAntStarUp::Tip(const char* key) {
    FormTips::AtTouch(key, 0.2f, 2.5f);
}

void UISpecialAntStarUp::OnInit(const framework::UserData& userData) {
    UGuiForm::OnInit(userData);
    lvTxt01 = Widget(kLvTxt01);
    lvTxt02 = Widget(kLvTxt02);
    ATKTxt01 = Widget(kATKTxt01);
    ATKTxt02 = Widget(kATKTxt02);
    HPTxt01 = Widget(kHPTxt01);
    HPTxt02 = Widget(kHPTxt02);
    DEFTxt01 = Widget(kDEFTxt01);
    DEFTxt02 = Widget(kDEFTxt02);
    additionTxt = Widget(kAddition);
    conditionNumTxt = Widget(kConditionNum);
    conditionMsg = Widget(kConditionMsg);
    starGrid = Widget<engine::GameObject>(kStarGrid);
    nextStarGrid = Widget<engine::GameObject>(kNextStarGrid);
    headIconOriTr = Widget<engine::GameObject>(kHead);
    // The template is given its component and hidden once. NewHead clones it, so it must stay
    // alive as long as heads are being made.
    if (headIconOriTr) {
        Ensure<UpStarHead>(headIconOriTr.Get());
        headIconOriTr->SetActive(false);
    }
    selectCardTr = Widget<engine::GameObject>(kSelectCard);
    uiStarUpSelectCard = Ensure<UIStarUpSelectCard>(selectCardTr.Get());
    starUpConditionGridTr = Widget<engine::GameObject>(kConditionGrid);
    uiStarUpConditionGrid = Ensure<UIStarUpConditionGrid>(starUpConditionGridTr.Get());
    // Must be set before the grid's first InitUI, which happens when OnOpen calls RefreshUI.
    if (uiStarUpConditionGrid) uiStarUpConditionGrid->headInitTr = Widget<engine::GameObject>(kHeadInit);
    if (auto* b = Widget(kHeadInitButton)) b->OnClick().Add([this] { OpenMaterialSelectCardUI(); });
    if (auto* b = Widget(kSelectClose))
        b->OnClick().Add([this] {
            if (selectCardTr) selectCardTr->SetActive(false);
        });
    if (auto* b = Widget(kClose))
        b->OnClick().Add([this] {
            if (GameUIMgr* ui = GameUIMgr::Instance()) ui->CloseUI(this);
        });
    if (auto* b = Widget(kUpButton)) b->OnClick().Add([this] { OnStarUp(); });
}

void UISpecialAntStarUp::OnOpen(const framework::UserData& userData) {
    UGuiForm::OnOpen(userData);
    if (selectCardTr) selectCardTr->SetActive(false);
    isPause = false;
    // The cast matches only this exact shared_ptr type. Another type or a null record ends in the
    // error branch, which closes the form before anything reads the hero.
    const auto* hero = std::any_cast<HeroPtr>(&userData);
    saveDataInfo = hero ? *hero : nullptr;
    if (!saveDataInfo) {
        engine::Log::Error("UISpecialAntStarUp: opened without a hero record; closing");
        Close(true);
        return;
    }
    drSpecialAnt = DTSpecialAntMgr::Instance().GetDataById(saveDataInfo->Id);
    Port<IGameRecord>::Get().NormalRecord(Format("UIStarUpgrade_open_HeroId：{0}", saveDataInfo->Id));
    RefreshUI();
}

// The copy is switched on because the template it comes from is inactive. Null means there is no
// template or no parent, and callers skip the head.
UpStarHead* UISpecialAntStarUp::NewHead(engine::GameObject* parent) {
    if (!headIconOriTr || !parent) return nullptr;
    engine::GameObject* copy = engine::Clone(*headIconOriTr, parent, false);
    copy->SetActive(true);
    return Ensure<UpStarHead>(copy);
}

const Rows::DRStarUpGrade* UISpecialAntStarUp::CurrentRow() const {
    return saveDataInfo ? StarRow(saveDataInfo->starNum) : nullptr;
}

// True when the table has no next star or the quality's limit is reached. Quality value 1 reads
// MaxStar[0], and values outside the array are clamped to its ends. It reads saveDataInfo
// unchecked, so callers test the record first.
bool UISpecialAntStarUp::AtCap() const {
    const int n = saveDataInfo->starNum;
    const int q =
        std::clamp(int(saveDataInfo->qualityType) - 1, 0, int(Constant::Config::MaxStar.size()) - 1);
    return !StarRow(n + 1) || n >= Constant::Config::MaxStar[size_t(q)];
}

void UISpecialAntStarUp::RefreshUI() {
    if (!saveDataInfo) return;
    SaveSpecialAntInfo& hero = *saveDataInfo;
    const int n = hero.starNum;
    const auto* now = StarRow(n);
    if (lvTxt01) lvTxt01->SetText(Format("{0}", now ? now->LevelMax() : 0));
    if (ATKTxt01) ATKTxt01->SetText(hero.ATK.ToString());
    if (HPTxt01) HPTxt01->SetText(hero.HP.ToString());
    if (DEFTxt01) DEFTxt01->SetText(hero.DEF.ToString());
    if (starGrid) CommonUtility::SetGridStarImage(starGrid->transform(), n);
    if (nextStarGrid) CommonUtility::SetGridStarImage(nextStarGrid->transform(), n + 1);
    engine::GameObject* conditionScroll = starUpConditionGridTr ? starUpConditionGridTr->parent() : nullptr;
    // At the cap the right-hand column repeats the current values and the card request is hidden.
    // Returning here also protects the code below, which uses the next star's row without a null
    // test.
    if (AtCap() || !now) {
        if (conditionNumTxt) conditionNumTxt->SetText(FormTips::Text("76050"));
        if (lvTxt02) lvTxt02->SetText(lvTxt01 ? lvTxt01->text() : std::string());
        if (ATKTxt02) ATKTxt02->SetText(hero.ATK.ToString());
        if (HPTxt02) HPTxt02->SetText(hero.HP.ToString());
        if (DEFTxt02) DEFTxt02->SetText(hero.DEF.ToString());
        if (additionTxt) additionTxt->SetText("0%");
        if (conditionScroll) conditionScroll->SetActive(false);
        if (conditionMsg) conditionMsg->gameObject()->SetActive(false);
        return;
    }
    if (conditionScroll) conditionScroll->SetActive(true);
    if (conditionMsg) conditionMsg->gameObject()->SetActive(true);
    const int need = now->UpGradeCardCount();
    if (now->MatType() != 0) {
        // Maps the material star count onto 1 to 5: 7 gives 2, while 10 gives 5 instead of 0.
        const int tier = now->MatType() % 5 == 0 ? 5 : now->MatType() % 5;
        if (conditionNumTxt) conditionNumTxt->SetText(Format("0/{0}", need));
        if (conditionMsg)
            conditionMsg->SetText(Format(FormTips::Text("76044"), Green(need), Green(tier),
                                         CommonUtility::GetStarLanguage(now->MatType())));
    } else {
        if (conditionNumTxt) conditionNumTxt->SetText(Format("{0}/{1}", hero.cardCount, need));
        if (conditionMsg) conditionMsg->SetText(Format(FormTips::Text("76043"), Green(need)));
    }
    const auto* next = StarRow(n + 1);
    if (additionTxt) additionTxt->SetText(Format("{0}%", next->Addition()));
    if (lvTxt02) lvTxt02->SetText(Format("{0}", next->LevelMax()));
    // The next star is worked out on a copy, so previewing it leaves the saved hero unchanged.
    SaveSpecialAntInfo raised = hero;
    raised.starNum = n + 1;
    SaveSpecialAntMgr::Instance().RecomputeStats(raised);
    if (ATKTxt02) ATKTxt02->SetText(raised.ATK.ToString());
    if (HPTxt02) HPTxt02->SetText(raised.HP.ToString());
    if (DEFTxt02) DEFTxt02->SetText(raised.DEF.ToString());
    if (UIStarUpConditionGrid* grid = uiStarUpConditionGrid.Get()) grid->InitUI(this, saveDataInfo);
}

void UISpecialAntStarUp::OpenMaterialSelectCardUI() {
    if (!saveDataInfo) return;
    if (!StarRow(saveDataInfo->starNum + 1)) {
        Tip("25123");
        return;
    }
    Port<IGameRecord>::Get().NormalRecord(
        Format("UIStarUpgrade_MatOpen HeroId:{0} Lv:{1}", saveDataInfo->Id, saveDataInfo->starNum));
    // The panel is filled only when it goes from hidden to shown; filling it again while open
    // would rebuild its heads for nothing.
    if (selectCardTr && !selectCardTr->IsActiveSelf()) {
        selectCardTr->SetActive(true);
        if (UIStarUpSelectCard* panel = uiStarUpSelectCard.Get()) panel->InitUI(this, saveDataInfo);
    }
}

void UISpecialAntStarUp::RefreshUpstarBtn() {
    const auto* row = CurrentRow();
    if (conditionNumTxt && uiStarUpConditionGrid)
        conditionNumTxt->SetText(
            Format("{0}/{1}", uiStarUpConditionGrid->GetCountMaterial(), row ? row->UpGradeCardCount() : 0));
}

// Either performs the star-up, opens the selection panel, or shows a tip. The row is read before
// starNum changes, because afterwards CurrentRow would give the next star's price.
void UISpecialAntStarUp::OnStarUp() {
    if (isPause || !saveDataInfo) return;
    const auto* row = CurrentRow();
    if (AtCap() || !row) {
        Tip("25152");
        return;
    }
    UIStarUpConditionGrid* grid = uiStarUpConditionGrid.Get();
    if (grid && grid->GetCountMaterial() >= row->UpGradeCardCount()) {
        FormTips::Sound(StarUpSoundId);
        SaveSpecialAntInfo& hero = *saveDataInfo;
        const IdleNum before = EquationUtility::GetCE(hero.ATK, hero.DEF, hero.HP);
        // For a row paid with own cards, RefreshUI refills the grid at once, so without this pause
        // a quick second tap could buy another star.
        isPause = true;
        hero.starNum += 1;
        Port<IGameRecord>::Get().NormalRecord(
            Format("UIStarUpgrade_Up_HeroId:{0} Lv:{1}", hero.Id, hero.starNum));
        SaveSpecialAntMgr::Instance().RecomputeStats(hero);
        // Has to come before RefreshUI, which rebuilds the grid and with it loses the record of
        // what was placed.
        grid->StarUpFinish();
        if (selectCardTr && selectCardTr->IsActiveSelf()) selectCardTr->SetActive(false);
        RefreshUI();
        const IdleNum after = EquationUtility::GetCE(hero.ATK, hero.DEF, hero.HP);
        UICEChangeData change;
        change.addLv = 0;
        change.CE01 = before;
        change.CE02 = after - before;
        FormTips::Open(UIFormId::UICEChange, change);
        // The timer may fire after the form is gone, so it holds a Ref and checks it.
        engine::Ref<UISpecialAntStarUp> self(this);
        TimerTool::OpenOnce(PauseSeconds, [self] {
            if (UISpecialAntStarUp* form = self.Get()) form->isPause = false;
        });
        // Sent after the star, stats and card counts are settled, so listeners that read the
        // record see the new values.
        FireEvent<SpecialAntStarUpEventArgs>(this, hero.Id);
        return;
    }
    // Too few cards: a row that takes other heroes' cards opens the panel first, and the tip
    // appears only if the panel is already open or the row uses the hero's own cards.
    if (row->MatType() > 0 && selectCardTr && !selectCardTr->IsActiveSelf()) {
        OpenMaterialSelectCardUI();
        return;
    }
    Tip("25149");
}

} // namespace Moru
