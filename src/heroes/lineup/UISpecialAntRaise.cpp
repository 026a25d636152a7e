/*
 * Shows the heroes that fight or guard as slots where the player raises them: meat buys levels up
 * to the cap of the hero's stage, and at the cap the slot offers a break-through for honeydew
 * instead. UISpecialAntRaise sorts the heroes, holds the chosen level multiple and the models, and
 * fills the UIRaise slots, which keep the shared hero record and a pointer back to the form.
 * Prices depend on meat, level and multiple, so a feed tap ends by refreshing the slots through
 * the form. Models arrive through a callback, and entDic records which slots await or hold one.
 */
#include "heroes/lineup/UISpecialAntRaise.h"

#include <algorithm>

#include "colony/rooms/RoomSoldierSystem.h"
#include "shell/forms/FormTips.h"
#include "colony/ui/MainForms.h"
#include "core/Constant.h"
#include "core/Format.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "events/FightEvents.h"
#include "events/FireEvent.h"
#include "events/HeroGrowthEvents.h"
#include "formulas/EquationUtility.h"
#include "framework/EntityService.h"
#include "framework/Framework.h"
#include "framework/UIService.h"
#include "heroes/growth/HeroGrowth.h"
#include "heroes/growth/UISpecial.h"
#include "heroes/lineup/SpecialAntHighEntity.h"
#include "shell/forms/RedPointHelper.h"
#include "shell/forms/UICEChangeData.h"
#include "platform/TransformTweens.h"
#include "platform/WidgetTweens.h"
#include "save/archive/SavePlayerMgr.h"
#include "save/records/RecordServices.h"
#include "save/records/SaveBagMgr.h"
#include "save/records/SaveSpecialAntMgr.h"
#include "shell/camera/UICameraControl.h"
#include "shell/entities/EntityExtension.h"
#include "shell/forms/FormCopies.h"
#include "shell/forms/GameUIMgr.h"
#include "shell/forms/GridLayouts.h"
#include "shell/forms/UIExtension.h"
#include "shell/forms/WidgetPart.h"
#include "tables/managers/HeroTableMgrs.h"
#include "tables/managers/PlainTableMgrs.h"

namespace Moru {

namespace {

IdleNum HeroCE(const SaveSpecialAntInfo& h) {
    return EquationUtility::GetCE(h.ATK, h.DEF, h.HP);
}

// Guard-only last; then line-up heroes that also guard; line-up-only first.
int Group(const SaveSpecialAntInfo& h) {
    return !h.isFightLst ? 2 : h.isGuard ? 1 : 0;
}

constexpr int FeedSoundId = 10018;
constexpr int DevelopSoundId = 10011;
constexpr const char* LineUpIcon = "SpecialAnt/icon_zhuangtai_shangzhen";
constexpr const char* GuardIcon = "SpecialAnt/icon_zhuangtai_zhushou";

} // namespace

// ---- slot ----

int UIRaise::Cap(int b) {
    return HeroGrowth::Cap(b);
}
// The level a stage starts from: 0 for the first stage, otherwise the cap of the stage before, so
// stage 2 starts at Cap(1).
int UIRaise::PreviousCap(int b) {
    return b <= 0 ? 0 : Cap(b - 1);
}
int UIRaise::Ceiling() {
    return HeroGrowth::Ceiling();
}

void UIRaise::OnCreate() {
    engine::GameObject* root = gameObject();
    infoTF = WidgetPart<engine::GameObject>(root, kInfo);
    nullTF = WidgetPart<engine::GameObject>(root, kNullInfo);
    progress = WidgetPart<engine::GameObject>(root, kProgress);
    redPointObj = WidgetPart<engine::GameObject>(root, kRedPoint);
    bar = WidgetPart(root, kBar);
    icon01 = WidgetPart(root, kIcon01);
    icon02 = WidgetPart(root, kIcon02);
    lvTxt = WidgetPart(root, kLvTxt);
    CETxt = WidgetPart(root, kCETxt);
    button01 = WidgetPart(root, kFeed);
    button02 = WidgetPart(root, kDevelop);
    needNumTxt = WidgetPart(root, kFeedNum);
    msg01Txt = WidgetPart(root, kFeedMsg);
    honeyNumTxt = WidgetPart(root, kDevelopNum);
    msg02Txt = WidgetPart(root, kDevelopMsg);
    if (engine::GameObject* ant = WidgetPart<engine::GameObject>(root, kAnt)) {
        uiAnt = ant->Get<UISpecial>();
        if (!uiAnt) uiAnt = ant->AddComponent<UISpecial>();
    }
    if (button01) button01->OnClick().Add([this] { OnClickFeed(); });
    if (button02) button02->OnClick().Add([this] { OnClickDevelop(); });
}

void UIRaise::IsRedPoint(bool shown) {
    engine::GameObject* badge = redPointObj.Get();
    if (!badge) return;
    engine::Transform* t = badge->transform();
    platform::Tweens::PauseTarget(t);
    badge->SetActive(shown);
    if (!shown) return;
    RedPointHelper::PlayRedAni(badge, 2.f, 5, 0.8f);
}

// Below the cap the slot feeds, at the cap it offers the break-through, and at the ceiling it
// returns to the feed button, where RefreshFeedButton writes Max. With a cap of 20 and a ceiling
// of 100, say, level 19 feeds, level 20 breaks through and level 100 shows Max. Callers must have
// tested info.
void UIRaise::SetButtons() {
    const int L = info->lv;
    if (L < Cap(info->developNum) || L >= Ceiling()) {
        if (button01) button01->gameObject()->SetActive(true);
        if (button02) button02->gameObject()->SetActive(false);
    } else {
        SetHoneyButton();
    }
}

void UIRaise::Bar(bool tween) {
    const int b = info->developNum;
    const float c0 = float(PreviousCap(b)), c = float(Cap(b));
    // The bar measures progress inside the stage, not from level 0: between caps of 20 and 40,
    // level 30 gives (30 - 20) / (40 - 20) = 0.5 while the text reads 30/40. Equal caps give a
    // full bar, which avoids dividing by zero.
    const float fill = c > c0 ? (float(info->lv) - c0) / (c - c0) : 1.f;
    if (bar) {
        if (tween)
            platform::Tweens::ImageFill(bar.Get(), fill, 0.5f);
        else
            bar->SetFill(fill);
    }
    if (lvTxt) lvTxt->SetText(Format("{0}/{1}", info->lv, Cap(b)));
}

void UIRaise::CEText() {
    if (CETxt) CETxt->SetText(Format("{0}", HeroCE(*info).ToString()));
}

// Binds a hero to the slot. SetButtons must run before RefreshFeedButton, which prices the feed
// button just when it is active in the tree. A null hero is stored but leaves the widgets as they
// were; SetNull is the call that shows a slot as empty.
void UIRaise::SetInfo(UISpecialAntRaise* form, std::shared_ptr<SaveSpecialAntInfo> hero) {
    uiSpecialAntRaise = form;
    info = std::move(hero);
    if (!info) return;
    if (infoTF) infoTF->SetActive(true);
    if (nullTF) nullTF->SetActive(false);
    Bar(false);
    SetButtons();
    RefreshFeedButton();
    if (UISpecial* card = uiAnt.Get()) {
        card->InitUI(info, 0);
        card->SetRaiseCount(*info);
        card->IsRedPoint(std::any_of(info->skillList.begin(), info->skillList.end(),
                                     [](const auto& s) { return s && s->isNew; }));
        engine::Ref<UIRaise> self(this);
        card->OnClickEvent([self] {
            if (UIRaise* slot = self.Get()) FormTips::Open(UIFormId::UISpecialAntFeed, slot);
        });
    }
    CEText();
    // Slots are reused, so both icons are hidden before the choice. A hero that fights and guards
    // shows both states; any other shows its one state on the first icon.
    for (auto* icon : {icon01.Get(), icon02.Get()})
        if (icon) icon->gameObject()->SetActive(false);
    if (icon01) {
        icon01->gameObject()->SetActive(true);
        icon01->SetSpriteName(info->isFightLst ? LineUpIcon : GuardIcon);
    }
    if (info->isFightLst && info->isGuard && icon02) {
        icon02->gameObject()->SetActive(true);
        icon02->SetSpriteName(GuardIcon);
    }
}

void UIRaise::SetNull() {
    info.reset();
    if (infoTF) infoTF->SetActive(false);
    if (nullTF) nullTF->SetActive(true);
}

void UIRaise::SetHoneyButton() {
    if (button01) button01->gameObject()->SetActive(false);
    if (button02) button02->gameObject()->SetActive(true);
    const auto& prices = Constant::Ant::breakThroughSpecialAntHoney;
    // The index stops at the last price: with five prices, a hero with developNum 7 is shown the
    // fifth, while the label below uses the unclamped number and ends in 8. The price list must
    // not be empty.
    const int b = std::clamp(info->developNum, 0, int(prices.size()) - 1);
    if (honeyNumTxt) honeyNumTxt->SetText(Format("{0}", prices[size_t(b)]));
    if (msg02Txt) msg02Txt->SetText(Format("{0} {1}", FormTips::Text("28209"), info->developNum + 1));
}

// Works out what one tap buys and leaves it in upNum and needNum, which OnClickFeed then spends.
// The offer is the smaller of the chosen multiple and the distance to the cap: level 17 with a cap
// of 20 and a multiple of 10 offers 3. If the meat covers 2 of them, the label says 2 and the
// badge stays off; it lights when all 3 can be paid.
void UIRaise::RefreshFeedButton() {
    IsRedPoint(false);
    if (!info || !button01 || !button01->gameObject()->IsActiveInTree()) return;
    const int L = info->lv;
    // The upNum of 0 is what stops OnClickFeed at the ceiling, since a price of nothing passes its
    // meat test.
    if (L >= Ceiling()) {
        if (msg01Txt) msg01Txt->SetText("Max");
        upNum = 0;
        needNum = IdleNum();
        return;
    }
    upNum = 0;
    needNum = IdleNum();
    const int most = uiSpecialAntRaise ? uiSpecialAntRaise->MaxUpNum() : 1;
    const int m = std::min(most, Cap(info->developNum) - L);
    // The k-th level of a tap here is priced from the level it starts at.
    const HeroGrowth::Plan plan = HeroGrowth::PlanLevels(L, m, SaveBagMgr::Instance().GetMeat());
    // Without the test of m, an offer of no levels would count as fully affordable and light the
    // badge.
    IsRedPoint(m > 0 && plan.levels >= m);
    button01->SetInteractable(plan.levels > 0);
    // At least 1, so the label still names a level when the meat covers none; the button is
    // disabled in that case.
    upNum = std::max(plan.levels, 1);
    needNum = plan.price;
    if (msg01Txt) msg01Txt->SetText(Format(FormTips::Text("76023"), upNum));
    if (needNumTxt) needNumTxt->SetText(needNum.ToString());
}

// Spends the amounts left by the last RefreshFeedButton instead of pricing again, so that must
// have run after any change of meat, level or multiple. HeroCE is read before the raise and again
// after the skills are refreshed, to report the difference.
void UIRaise::OnClickFeed() {
    if (!info) return;
    if (needNum > SaveBagMgr::Instance().GetMeat()) {
        FormTips::AtTouch("25111", 0.25f, 2.5f);
        return;
    }
    if (upNum < 1) return;
    FormTips::Sound(FeedSoundId);
    const IdleNum before = HeroCE(*info);
    SaveBagMgr::Instance().UseMeat(needNum, true);
    // Copied because the form's refresh further down overwrites upNum with the next offer, while
    // TellFed at the end must report this one.
    const int gained = upNum;
    HeroGrowth::Raise(*info, gained);
    auto& heroes = SaveSpecialAntMgr::Instance();
    heroes.RefrestSkill(*info);
    if (UISpecial* card = uiAnt.Get())
        card->IsRedPoint(std::any_of(info->skillList.begin(), info->skillList.end(),
                                     [](const auto& s) { return s && s->isNew; }));
    CEText();
    const IdleNum after = HeroCE(*info);
    UICEChangeData change;
    change.addLv = gained;
    change.isAdd = after > before;
    RoomSoldierSystem* soldiers = RoomSoldierSystem::Instance();
    change.CE01 = soldiers ? soldiers->GetCETotal() : IdleNum();
    // CE02 is the size of the change and isAdd its direction: going from 100 to 130 gives 30 with
    // isAdd set.
    change.CE02 = after > before ? after - before : before - after;
    FormTips::Open(UIFormId::UICEChange, change);
    Bar(true);
    if (UISpecial* card = uiAnt.Get()) card->LvTxt(info->lv);
    // Comes before the form's refresh, so that this slot's feed button is already hidden and no
    // price is worked out for a hero standing at its cap.
    if (info->lv >= Cap(info->developNum) && info->lv < Ceiling()) SetHoneyButton();
    if (UISpecialAntRaise* form = uiSpecialAntRaise) {
        // The slots pay from the same meat, so spending it here can change what the others can
        // afford.
        form->RefreshFeedButton();
        form->RefreshPanel();
        form->RefreshEntity(this, *info);
    }
    HeroGrowth::TellFed(this, info, gained);
    Port<IGameRecord>::Get().NormalRecord(Format("FeedAnt_{0}_{1}_{2}_{3}", info->Id, info->starNum, info->lv,
                                                 uiSpecialAntRaise ? uiSpecialAntRaise->MaxUpNum() : 1));
}

// Takes no honeydew itself: it tests the amount and passes the slot to the develop form. The index
// is clamped as in SetHoneyButton, so the price tested is the one shown, and holding exactly that
// amount is enough.
void UIRaise::OnClickDevelop() {
    if (!info) return;
    const auto& prices = Constant::Ant::breakThroughSpecialAntHoney;
    const int b = std::clamp(info->developNum, 0, int(prices.size()) - 1);
    if (SavePlayerMgr::Instance().HoneydewNum() < prices[size_t(b)]) {
        FormTips::AtTouch("25147", 0.2f, 3.f);
        return;
    }
    FormTips::Sound(DevelopSoundId);
    FormTips::Open(UIFormId::UISpecialAntDevelop, this);
}

// Redraws the slot from its hero's current values without binding it anew as SetInfo does. True
// prices the feed buttons of the other active slots as well, which a change of meat calls for;
// false prices this one alone.
void UIRaise::RefreshInfo(bool refreshAll) {
    if (!info) return;
    SetButtons();
    if (refreshAll && uiSpecialAntRaise)
        uiSpecialAntRaise->RefreshFeedButton();
    else
        RefreshFeedButton();
    if (UISpecialAntRaise* form = uiSpecialAntRaise) form->RefreshPanel();
    if (UISpecial* card = uiAnt.Get()) {
        card->SetRaiseCount(*info);
        card->IsRedPoint(std::any_of(info->skillList.begin(), info->skillList.end(),
                                     [](const auto& s) { return s && s->isNew; }));
        card->LvTxt(info->lv);
    }
    Bar(true);
    CEText();
    if (UISpecialAntRaise* form = uiSpecialAntRaise) form->RefreshEntity(this, *info);
}

// ---- form ----

int UISpecialAntRaise::MaxUpNum() const {
    // A saved index out of range reads as the nearest multiple.
    const int index = saveData ? std::clamp(saveData->raiseIndex, 0, int(upNums.size()) - 1) : 0;
    return upNums[size_t(index)];
}

void UISpecialAntRaise::OnInit(const framework::UserData& userData) {
    UGuiForm::OnInit(userData);
    grid = Widget<engine::GameObject>(kGrid);
    if (grid && !grid->Get<engine::GridLayout>()) grid->AddComponent<engine::GridLayout>();
    meatNumTxt = Widget(kMeatTxt);
    honeydewNumTxt = Widget(kHoneyTxt);
    CETxt = Widget(kCETxt);
    if (engine::GameObject* t = Widget<engine::GameObject>(kRaise)) {
        uiRaise = t->Get<UIRaise>();
        if (!uiRaise) uiRaise = t->AddComponent<UIRaise>();
        t->SetActive(false);
    }
    const DeclaredWidget<WidgetKind::Toggle>* paths[] = {&kToggle01, &kToggle02, &kToggle03, &kToggle04};
    auto* group = Widget<engine::GameObject>(kTogglePanel);
    engine::ToggleGroup* tg = group ? group->Get<engine::ToggleGroup>() : nullptr;
    if (group && !tg) tg = group->AddComponent<engine::ToggleGroup>();
    for (size_t i = 0; i < toggles.size(); ++i) {
        toggles[i] = Widget(*paths[i]);
        if (!toggles[i]) continue;
        if (tg) toggles[i]->SetGroup(tg);
        toggles[i]->OnChanged().Add([this](bool on) { OnToggle(on); });
    }
    if (auto* b = Widget(kClose))
        b->OnClick().Add([this] {
            if (GameUIMgr* ui = GameUIMgr::Instance()) ui->CloseUI(this);
        });
    if (UICameraControl* preview = UICameraControl::Instance())
        if (engine::GameObject* root = preview->gameObject()->FindChild("SpecialAntRaise")) {
            raiseTF = root;
            if (engine::GameObject* cam = root->FindChild("SpecialAnt_Camera"))
                camera = cam->Get<engine::Camera>();
            // Child 0 is passed over: child 1 gives the place of the first slot's model, child 2
            // that of the second, and so on.
            for (size_t i = 1; i < root->transform()->ChildCount(); ++i)
                posLst.push_back(root->transform()->Child(i)->position());
        }
    if (!raiseTF)
        engine::Log::Error("UISpecialAntRaise: the preview object holds no showcase \"SpecialAntRaise\"");
    saveData = SaveSpecialAntMgr::Instance().SaveData();
    const int index = std::clamp(saveData->raiseIndex, 0, int(toggles.size()) - 1);
    // Set silently because the handlers are already attached: an ordinary change would run
    // OnToggle, with its sound and refresh, during set-up.
    if (toggles[size_t(index)]) toggles[size_t(index)]->SetOnSilently(true);
}

// Clearing entDic also deals with models still loading: while it is empty, the callback in
// DisplayAnt finds no entry for its slot and hides the arriving entity itself. A serial can
// therefore be listed here after its entity has gone, hence the HasEntity test.
void UISpecialAntRaise::HideModels() {
    if (auto* entities = framework::Svc<framework::EntityService>())
        for (int serial : m_ShownSerials)
            if (entities->HasEntity(serial)) entities->HideEntity(serial);
    m_ShownSerials.clear();
    entDic.clear();
}

// Old models go before Refresh asks for new ones. The main camera is remembered before it is
// switched off, since OnClose needs it to bring the view back.
void UISpecialAntRaise::OnOpen(const framework::UserData& userData) {
    UGuiForm::OnOpen(userData);
    saveData = SaveSpecialAntMgr::Instance().SaveData();
    HideModels();
    oriCamera = engine::Cameras::Main();
    if (oriCamera && oriCamera.Get() != camera.Get()) oriCamera->SetEnabled(false);
    if (camera) camera->SetEnabled(true);
    if (raiseTF) raiseTF->SetActive(true);
    Refresh();
    SetInvadeTips(false);
}

void UISpecialAntRaise::OnClose(bool isShutdown, const framework::UserData& userData) {
    FireEvent<CEChangeEventArgs>(this);
    if (oriCamera) oriCamera->SetEnabled(true);
    if (camera) camera->SetEnabled(false);
    if (raiseTF) raiseTF->SetActive(false);
    HideModels();
    // SetInvadeTips hides the top panel whatever its argument, so the call that shows the panel
    // has to come after it.
    SetInvadeTips(true);
    UIMainHelper::DisplayTopPanel(true);
    UGuiForm::OnClose(isShutdown, userData);
}

// The group outweighs the rest, so a hero in the line-up stands above a guard-only one of higher
// quality. The Id settles full ties. Entries must not be null; Refresh filters those out
// beforehand.
void UISpecialAntRaise::SortAntList(std::vector<std::shared_ptr<SaveSpecialAntInfo>>& list) {
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
        if (Group(*a) != Group(*b)) return Group(*a) < Group(*b);
        if (a->qualityType != b->qualityType) return int(a->qualityType) > int(b->qualityType);
        if (a->starNum != b->starNum) return a->starNum > b->starNum;
        if (a->lv != b->lv) return a->lv > b->lv;
        return a->Id < b->Id;
    });
}

// Rebuilds the slots from the save. Models of an earlier run have to be hidden first, as OnOpen
// does, because DisplayAnt replaces a slot's entry without hiding the model in it. Three heroes
// give five slots, two of them empty; seven heroes give seven.
void UISpecialAntRaise::Refresh() {
    antList.clear();
    for (const auto& h : saveData->antInfoList)
        if (h && (h->isFightLst || h->isGuard)) antList.push_back(h);
    SortAntList(antList);
    const size_t n = antList.size();
    const size_t slots = std::max<size_t>(5, n);
    FitCopies(raiseLst, slots, uiRaise ? uiRaise->gameObject() : nullptr, grid.Get(),
              [](engine::GameObject* copy) { return copy->Get<UIRaise>(); });
    for (size_t i = 0; i < raiseLst.size(); ++i) {
        UIRaise* slot = raiseLst[i].Get();
        if (!slot) continue;
        if (i < n) {
            slot->SetInfo(this, antList[i]);
            if (i < posLst.size())
                DisplayAnt(slot, antList[i], posLst[i]);
            else
                engine::Log::Error(
                    Format("UISpecialAntRaise: no showcase position for hero {0}", antList[i]->Id));
        } else {
            slot->SetNull();
        }
    }
    RefreshPanel();
    FitGridRows(grid.Get(), int(raiseLst.size()), RowsInView, 1, {.pin = false});
    OnToggle(true);
}

void UISpecialAntRaise::DisplayAnt(UIRaise* slot, const std::shared_ptr<SaveSpecialAntInfo>& hero,
                                   const glm::vec3& position) {
    // The empty entry is made before the load is requested; the callback takes its presence as the
    // sign that the slot still wants a model.
    entDic[slot] = engine::Ref<SpecialAntHighEntity>();
    auto* entities = framework::Svc<framework::EntityService>();
    const auto* row = DTSpecialAntMgr::Instance().GetDataById(hero->Id);
    if (!entities || !row) return;
    const int serial = EntityExtension::GenerateSerialId();
    m_ShownSerials.push_back(serial);
    auto data = std::make_shared<SpecialAntHighData>(serial, row->HighEntityId());
    data->SetPosition(position);
    engine::Ref<UISpecialAntRaise> self(this);
    engine::Ref<UIRaise> slotRef(slot);
    EntityExtension::ShowEntityCallBack(
        *entities, DTEntityMgr::Instance().GetDataById(row->HighEntityId()),
        [self, slotRef, hero](framework::Entity* entity) {
            UISpecialAntRaise* form = self.Get();
            auto* model = dynamic_cast<SpecialAntHighEntity*>(entity->Logic());
            auto held = form ? form->entDic.find(slotRef.Get()) : decltype(form->entDic.end()){};
            if (!form || !slotRef || held == form->entDic.end() || !model) {
                // Closed or reopened while it loaded.
                if (auto* service = framework::Svc<framework::EntityService>()) service->HideEntity(entity);
                return;
            }
            model->SetInfo(*hero);
            held->second = model;
            // This can run from the load of any slot; RefreshEntity does nothing until the front
            // slot's own model is held.
            if (form->entDic.size() == form->raiseLst.size() && !form->raiseLst.empty() &&
                !form->antList.empty())
                form->RefreshEntity(form->raiseLst.front().Get(), *form->antList.front());
        },
        data);
}

// Also retargets the camera: the main camera's CameraRaise, if it has one, follows the hero just
// refreshed, so feeding a slot turns the view to its model. While the slot holds no model, nothing
// changes.
void UISpecialAntRaise::RefreshEntity(UIRaise* slot, const SaveSpecialAntInfo& hero) {
    auto held = entDic.find(slot);
    SpecialAntHighEntity* model = held != entDic.end() ? held->second.Get() : nullptr;
    if (!model) return;
    model->Lv(hero.lv);
    if (engine::Camera* main = engine::Cameras::Main())
        if (auto* follow = main->gameObject()->Get<CameraRaise>()) follow->SetTarget(model->transform());
}

void UISpecialAntRaise::RefreshPanel() {
    if (meatNumTxt) meatNumTxt->SetText(SaveBagMgr::Instance().GetMeat().ToString());
    if (honeydewNumTxt) honeydewNumTxt->SetText(Format("{0}", SavePlayerMgr::Instance().HoneydewNum()));
    // Summed from the save with the same test as Refresh, so the total follows the current flags
    // and not the slots built earlier.
    IdleNum sum;
    for (const auto& h : saveData->antInfoList)
        if (h && (h->isFightLst || h->isGuard)) sum = sum + HeroCE(*h);
    if (CETxt) CETxt->SetText(sum.ToString());
}

void UISpecialAntRaise::RefreshFeedButton() {
    for (auto& slot : raiseLst)
        if (slot && slot->gameObject()->IsActiveInTree()) slot->RefreshFeedButton();
}

// A switch within the group turns one toggle off and another on; ignoring the off change leaves
// one sound and one refresh. The index is read from the toggles themselves: with the third one on,
// raiseIndex becomes 2 and MaxUpNum reads upNums[2].
void UISpecialAntRaise::OnToggle(bool isOn) {
    if (!isOn) return;
    FormTips::Sound(MultipleSoundId);
    for (size_t i = 0; i < toggles.size(); ++i)
        if (toggles[i] && toggles[i]->on()) saveData->raiseIndex = int(i);
    RefreshFeedButton();
}

// The top panel is hidden in both cases; the argument goes to the banner, and is dropped when the
// banner form is not open.
void UISpecialAntRaise::SetInvadeTips(bool isDisplay) {
    UIMainHelper::DisplayTopPanel(false);
    auto* ui = framework::Svc<framework::UIService>();
    if (auto* banner =
            ui ? dynamic_cast<IBannerTipsView*>(UIExtension::GetUIForm(*ui, UIFormId::UIBannerTips))
               : nullptr)
        banner->Display(isDisplay);
}

} // namespace Moru
