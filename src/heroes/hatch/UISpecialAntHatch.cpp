/*
 * Runs the egg nest screen, where stocked eggs fill ten slots and are hatched one or ten at a
 * time, and a popup that reveals a given queue of heroes. OnOpen binds the save data and OnTab
 * picks the egg kind that indexes stock, free counts and nests. OnUpdate then tops up empty slots,
 * and a hatch draws through SpecialAntHatchDraw, stores the heroes, and reveals them after the
 * animation. isExtract stops the refill while a hatch is on screen, and isPause locks input during
 * a reveal. Nest entries are shared with the save, so the slots and the saved list must change
 * together.
 */
#include "heroes/hatch/UISpecialAntHatch.h"

#include <algorithm>
#include <set>

#include "colony/rooms/RoomSystems.h"
#include "shell/forms/FormTips.h"
#include "colony/ui/MainForms.h"
#include "core/CommonUtility.h"
#include "core/Format.h"
#include "core/GameDataUtils.h"
#include "core/TimerTool.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Rng.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/ui/ScrollView.h"
#include "events/FireEvent.h"
#include "events/HeroGrowthEvents.h"
#include "events/MetaEvents.h"
#include "events/RecordEvents.h"
#include "framework/Framework.h"
#include "heroes/growth/UISpecial.h"
#include "heroes/hatch/SpecialAntHatchDraw.h"
#include "shell/forms/RedPointHelper.h"
#include "platform/Ease.h"
#include "platform/TransformTweens.h"
#include "platform/Tween.h"
#include "platform/WidgetTweens.h"
#include "save/archive/ArchiveMgr.h"
#include "save/archive/SavePlayerMgr.h"
#include "save/records/RecordServices.h"
#include "save/records/SaveBagMgr.h"
#include "save/records/SaveIllustratedMgr.h"
#include "save/records/SaveSpecialAntHatchMgrs.h"
#include "save/records/SaveSpecialAntMgr.h"
#include "save/records/SaveWorldMgr.h"
#include "shell/camera/UICameraControl.h"
#include "shell/forms/GameUIMgr.h"
#include "shell/forms/UIExtension.h"
#include "shell/forms/WidgetPart.h"

namespace Moru {

namespace {

namespace T = platform::Tweens;
using platform::Ease;

constexpr glm::vec4 HatchRed{1.f, 0.f, 0.f, 1.f};
constexpr glm::vec4 HatchWhite{1.f, 1.f, 1.f, 1.f};
constexpr float HatchTipRaise = 0.25f;

void RecordHatch(const std::string& name) {
    Port<IGameRecord>::Get().NormalRecord(name);
}

// May be null, so callers test it before use.
IRedPoints* RedPoints() {
    return Port<IRedPoints>::Installed();
}

void ShowHatchTopPanel(bool shown) {
    UIMainHelper::DisplayTopPanel(shown);
}

const char* EggIconOf(EggSpecialType kind) {
    switch (kind) {
    case EggSpecialType::orange:
        return "Award/Item/icon_yiluan_4";
    case EggSpecialType::gold:
        return "Award/Item/icon_yiluan_5";
    default:
        return "Award/Item/icon_yiluan_3";
    }
}
const char* NestIconOf(EggSpecialType kind) {
    switch (kind) {
    case EggSpecialType::orange:
        return "Award/Item/icon_yiluan_1";
    case EggSpecialType::gold:
        return "Award/Item/icon_yiluan_2";
    default:
        return "Award/Item/icon_yiluan_0";
    }
}
// Item ids follow the kind's number. With the order the tab arrays rely on, normal is 420, orange
// 421 and gold 422.
int EggItemOf(EggSpecialType kind) {
    return 420 + int(kind);
}

void SetColour(engine::Text* text, const glm::vec4& colour) {
    if (text) text->color = colour;
}

// The badge of a draw button: shown with its number from 1, wobbling.
void HatchBadge(engine::Image* badge, engine::Text* text, int number) {
    if (!badge) return;
    badge->gameObject()->SetActive(number >= 1);
    if (number < 1) return;
    if (text) text->SetText(Format("{0}", number));
    RedPointHelper::PlayRedAni(badge->gameObject());
}

// Starts no motion itself: it stops the running tween and straightens the object, so the rotation
// tween the caller adds next starts from zero instead of from a leftover tilt.
void Shake(engine::Transform* t) {
    T::KillTarget(t);
    t->SetLocalEuler(glm::vec3(0.f));
}

} // namespace

// ---- nest slot ----

void UIHatchNest::Bind() {
    if (isInit) return;
    isInit = true;
    // A slot is the form's "BG/Grid/Nest<k>"; every slot holds what the first declares.
    using FormWidgets::Below;
    icon = WidgetPart(gameObject(), Below(UISpecialAntHatch::kNest0Icon, 3));
    freeObj = WidgetPart<engine::GameObject>(gameObject(), Below(UISpecialAntHatch::kNest0Free, 3));
    if (freeObj) freeObj->SetActive(false);
}

engine::Image* UIHatchNest::Icon() {
    Bind();
    return icon.Get();
}

// Needs a non-null icon, which callers check. The old tween is stopped and the tilt cleared, or
// repeated calls would stack endless rotations and leave the egg crooked.
void UIHatchNest::Wobble(float duration, int vibrato) {
    engine::Transform* t = icon->transform();
    T::KillTarget(t);
    t->SetLocalEuler(glm::vec3(0.f));
    T::PunchRotation(t, glm::vec3(0.f, 0.f, 5.f), duration, vibrato, 1.f).Loops(-1);
}

// Sets the state at once and leaves the icon's scale alone; RefreshUI grows it afterwards. Without
// an entry the free mark is not touched.
void UIHatchNest::SetInfo(int slot, bool hasEgg, std::shared_ptr<SaveSpecialNestInfo> entry) {
    Bind();
    info = std::move(entry);
    index = slot;
    isHaveEgg = hasEgg;
    if (!icon) return;
    icon->gameObject()->SetActive(hasEgg);
    if (hasEgg) Wobble(2.f, 3);
    if (info && freeObj) freeObj->SetActive(info->isFree);
}

// Clears the slot alone; the caller has to take the entry out of the saved list.
void UIHatchNest::HideEgg() {
    Bind();
    isHaveEgg = false;
    if (icon) icon->gameObject()->SetActive(false);
    info.reset();
}

// Plays just the appearance. SupplementNest sets isHaveEgg and info beforehand, and the free mark
// waits until the egg has reached full size.
void UIHatchNest::DisplayEgg(std::shared_ptr<SaveSpecialNestInfo> entry) {
    Bind();
    if (!icon) return;
    icon->gameObject()->SetActive(true);
    if (freeObj) freeObj->SetActive(false);
    engine::Transform* t = icon->transform();
    t->SetLocalScale(glm::vec3(0.f));
    // The tween may finish after the slot is gone, so the callback holds it weakly and checks it.
    engine::Ref<UIHatchNest> self(this);
    T::Scale(t, 1.f, 0.8f).Ease(Ease::OutBack).OnComplete([self, entry] {
        UIHatchNest* nest = self.Get();
        if (!nest || !nest->icon) return;
        if (nest->freeObj) nest->freeObj->SetActive(entry && entry->isFree);
        nest->Wobble(1.f, 5);
    });
}

// ---- hatch form ----

std::vector<std::shared_ptr<SaveSpecialNestInfo>>& UISpecialAntHatch::Nests() {
    return info->nestList[currntEggSpecialType];
}

void UISpecialAntHatch::OnInit(const framework::UserData& userData) {
    UGuiForm::OnInit(userData);
    reveal.Bind(gameObject());
    if (auto* tips = Widget(kTips)) {
        tips->gameObject()->SetActive(false);
        engine::Ref<engine::GameObject> t(tips->gameObject());
        tips->OnClick().Add([t] {
            if (t) t->SetActive(false);
        });
        if (auto* helper = Widget(kHelper))
            helper->OnClick().Add([t] {
                if (t) t->SetActive(true);
            });
    }
    if (reveal.antBG) {
        reveal.antBG->SetActive(false);
        if (auto* b = reveal.antBG->Get<engine::Button>()) b->OnClick().Add([this] { SetCloseAntBG(); });
    }
    if (auto* b = Widget(kCloseBtn02)) b->OnClick().Add([this] { SetCloseAntBG(); });
    if (auto* b = Widget(kAddEgg)) b->OnClick().Add([this] { OnClickAddEgg(); });
    if (auto* b = Widget(kDiamondBtn))
        b->OnClick().Add([] { FormTips::Open(UIFormId::UIShop, std::string("4")); });
    for (const WidgetPath* panel : {&kPanel01, &kPanel02}) {
        const WidgetPath& close = panel == &kPanel01 ? kPanel01Close : kPanel02Close;
        engine::Ref<engine::GameObject> p(Widget<engine::GameObject>(*panel));
        if (auto* b = Widget<engine::Button>(close))
            b->OnClick().Add([this, p] {
                // Closing a result panel ends the hatch; without this reset OnUpdate would not
                // place eggs again.
                isExtract = false;
                if (p) p->SetActive(false);
            });
    }
    if (auto* b = Widget(kOnce)) b->OnClick().Add([this] { OnHatchOnce(); });
    if (auto* b = Widget(kTen)) b->OnClick().Add([this] { OnHatchTen(); });
    if (auto* b = Widget(kClose))
        b->OnClick().Add([this] {
            if (GameUIMgr* ui = GameUIMgr::Instance()) ui->CloseUI(this);
        });
    const std::pair<const WidgetPath*, EggSpecialType> tabs[] = {{&kTabWhite, EggSpecialType::normal},
                                                                 {&kTabOrange, EggSpecialType::orange},
                                                                 {&kTabGolden, EggSpecialType::gold}};
    // kind is a structured binding, so it is copied into k for the lambda to hold.
    for (const auto& [path, kind] : tabs)
        if (auto* b = Widget<engine::Button>(*path)) b->OnClick().Add([this, k = kind] { OnTab(k); });
    if (auto* strip = Widget(kTabStrip))
        if (auto* content = Widget(kTabContent)) strip->SetContent(content);

    // The child order defines the slot numbers: child i becomes uiNestList[i], and the index of a
    // saved entry refers to that position.
    if (engine::GameObject* grid = Widget<engine::GameObject>(kGrid))
        for (size_t i = 0; i < grid->transform()->ChildCount(); ++i) {
            engine::GameObject* slot = grid->transform()->Child(i)->gameObject();
            auto* nest = slot->Get<UIHatchNest>();
            if (!nest) nest = slot->AddComponent<UIHatchNest>();
            // Eggs start at zero size, so none shows before RefreshUI or DisplayEgg scales it up.
            if (engine::Image* icon = nest->Icon()) icon->transform()->SetLocalScale(glm::vec3(0.f));
            uiNestList.emplace_back(nest);
        }
    if (engine::GameObject* grid = Widget<engine::GameObject>(kPanel02Grid))
        for (size_t i = 0; i < grid->transform()->ChildCount(); ++i) {
            engine::GameObject* cell = grid->transform()->Child(i)->gameObject();
            engine::GameObject* ant = cell->FindChild("Ant");
            // An entry is pushed for each cell even when the widget or card is null, which keeps
            // iconLst and uiAntLst aligned by index.
            iconLst.emplace_back(WidgetPart(cell, FormWidgets::Below(kCell0Icon, 3)));
            UISpecial* card = ant ? ant->Get<UISpecial>() : nullptr;
            if (ant && !card) card = ant->AddComponent<UISpecial>();
            uiAntLst.emplace_back(card);
        }
    if (engine::GameObject* ant = Widget<engine::GameObject>(kPanel01Ant))
        if (!ant->Get<UISpecial>()) ant->AddComponent<UISpecial>();
    if (IRedPoints* red = RedPoints()) {
        red->Init("hatchMainBtn", "hatchBtn01", Widget<engine::GameObject>(kTabWhiteBadge));
        red->Init("hatchMainBtn", "hatchBtn02", Widget<engine::GameObject>(kTabOrangeBadge));
        red->Init("hatchMainBtn", "hatchBtn03", Widget<engine::GameObject>(kTabGoldenBadge));
    }
}

// The save pointers are fetched before the first OnTab, because switching a tab reads both the
// nests and the wait times. Without world data one free egg is taken as the maximum.
void UISpecialAntHatch::OnOpen(const framework::UserData& userData) {
    UGuiForm::OnOpen(userData);
    ShowHatchTopPanel(false);
    info = SaveSpecialAntHatchInfoMgr::Instance().SaveData();
    saveData = SaveSpecialAntMgr::Instance().SaveData();
    auto& world = SaveWorldMgr::Instance().SaveData();
    hatchData = world ? &world->roomSpecialHatchData : nullptr;
    maxFreeCount = hatchData ? hatchData->maxFreeCount : 1;
    isExtract = false;
    isPause = false;
    if (auto* t = Widget(kDiamondTxt)) t->SetText(Format("{0}", SaveBagMgr::Instance().GetDiamond()));
    OnTab(EggSpecialType::normal);
    showAntLst.clear();
    SwitchPanel(EggSpecialType::normal);
    SetCurRedpint();
    RecordHatch("HatchSp_Open");
    m_OnBuyItem.Subscribe<BuyItemEventArgs>([this](const void* s, BuyItemEventArgs& e) { BuyItem(s, e); });
}

void UISpecialAntHatch::OnClose(bool isShutdown, const framework::UserData& userData) {
    ShowHatchTopPanel(true);
    // A pending reveal must not fire on a closed form, so its timer object is destroyed before the
    // list is emptied.
    for (auto& timer : timeLst)
        if (TimerTool* t = timer.Get()) engine::Destroy(t->gameObject());
    timeLst.clear();
    m_OnBuyItem.Unsubscribe();
    if (ArchiveMgr* archive = ArchiveMgr::Instance()) archive->Save(false);
    UGuiForm::OnClose(isShutdown, userData);
}

void UISpecialAntHatch::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
    if (!info) return;
    FreeCountdown();
    // Slots are not refilled during a hatch; the slots just emptied stay empty until the result is
    // closed.
    if (!isExtract) SupplementNest();
}

void UISpecialAntHatch::FreeCountdown() {
    // Nothing refills free eggs, so the wait never ends: the countdown stays hidden.
    const int k = int(currntEggSpecialType);
    if (!info->isCD[size_t(k)]) return;
    if (RoomSpecialAntHatchSystem* room = RoomSpecialAntHatchSystem::Existing())
        remainTime = room->RemainTime[size_t(k)];
    if (auto* t = Widget(kFreeTimeTxt)) {
        t->gameObject()->SetActive(false);
        std::string time;
        // Adding 0.9 before the cut to whole seconds pushes most fractions up: 4.2 becomes 5.1 and
        // shows as 5.
        GameDataUtils::GetDownTimeStr(int64_t(remainTime + 0.9), time);
        t->SetText(Format(FormTips::Text("76021"), time));
    }
}

// The kind's number indexes the record names and tab widgets, so both arrays must keep the order
// normal, orange, gold.
void UISpecialAntHatch::OnTab(EggSpecialType kind) {
    static const char* records[] = {"Hatch_SwitchNormal", "HatchSP_SwitchOrange", "HatchSP_SwitchGolden"};
    RecordHatch(records[int(kind)]);
    SaveSpecialAntHatchInfoMgr::Instance().currentEggType = kind;
    SwitchPanel(kind);
    if (IRedPoints* red = RedPoints()) red->CheckSpecialHatch();
    SetCurRedpint();
    // Spreads the three tabs over the scroll range as 0, 0.5 and 1.
    const float at = float(int(kind)) * 0.5f;
    auto* strip = Widget(kTabStrip);
    auto* border = Widget(kBorder);
    const DeclaredWidget<WidgetKind::Button>* tabPaths[] = {&kTabWhite, &kTabOrange, &kTabGolden};
    auto* tab = Widget<engine::RectTransform>(*tabPaths[int(kind)]);
    if (!strip) return;
    engine::Ref<engine::RectTransform> b(border), t(tab);
    // The border moves once the scroll has ended, and its target is read at that moment rather
    // than at the click.
    T::ScrollNormalizedPos(strip, {at, strip->normalizedPos().y}, 0.2f).OnComplete([b, t] {
        if (b && t) T::AnchorPos(b.Get(), t->anchorPos(), 0.2f);
    });
}

void UISpecialAntHatch::SwitchPanel(EggSpecialType kind) {
    currntEggSpecialType = kind;
    auto* label = Widget(kGuarantee);
    auto* caption = Widget(kGuaranteeCaption);
    bool shown = true;
    if (kind == EggSpecialType::normal) {
        // The same strict test as the Epic guarantee in the draw, so the label for normal eggs
        // appears from level 13, when the promise holds.
        shown = SavePlayerMgr::Instance().SaveData()->occupyData.maxLevel >
                SpecialAntHatchDraw::EpicGuaranteeLevel;
        if (label) label->SetText("<color=#FF00FF>Epic Hero</color>");
    } else if (label) {
        label->SetText("<color=#FF8C00>Legendary Hero</color>");
    }
    if (label) label->gameObject()->SetActive(shown);
    if (caption) caption->gameObject()->SetActive(shown);
    // Set before RefreshUI, which may start a free wait and would otherwise use the previous tab's
    // time.
    waitTime = hatchData ? float(hatchData->waitTime[size_t(kind)]) : 0.f;
    RefreshUI();
}

// Rebuilds the tab from the save: closes both result panels, drops unusable entries, redraws the
// slots and then the texts. The cleaning comes first, since the later search dereferences each
// entry and takes the first match for a slot.
void UISpecialAntHatch::RefreshUI() {
    if (auto* p = Widget<engine::GameObject>(kPanel01)) p->SetActive(false);
    if (auto* p = Widget<engine::GameObject>(kPanel02)) p->SetActive(false);
    // A saved entry outside the ten slots, or a second one on a slot, cannot be drawn:
    // it is dropped.
    auto& nests = Nests();
    std::set<int> seen;
    for (auto it = nests.begin(); it != nests.end();) {
        const int at = *it ? (*it)->index : -1;
        // The insert runs only for indexes in range and fails on a repeat, so the first entry of a
        // slot wins. A null entry arrives here as -1.
        if (at < 0 || at >= nestCount || !seen.insert(at).second) {
            engine::Log::Error(Format("UISpecialAntHatch: dropped a nest entry at slot {0}", at));
            it = nests.erase(it);
        } else {
            ++it;
        }
    }
    for (size_t i = 0; i < uiNestList.size(); ++i) {
        UIHatchNest* nest = uiNestList[i].Get();
        if (!nest) continue;
        if (engine::Image* icon = nest->Icon()) {
            icon->transform()->SetLocalScale(glm::vec3(0.f));
            icon->SetSpriteName(NestIconOf(currntEggSpecialType));
        }
        auto entry =
            std::find_if(nests.begin(), nests.end(), [&](const auto& n) { return n->index == int(i); });
        if (entry != nests.end()) {
            nest->SetInfo(int(i), true, *entry);
            if (engine::Image* icon = nest->Icon())
                T::Scale(icon->transform(), 1.f, 0.6f).Ease(Ease::OutBack);
        } else {
            nest->SetInfo(int(i), false, nullptr);
        }
    }
    if (auto* t = Widget(kFreeTimeTxt)) t->gameObject()->SetActive(false);
    const size_t k = size_t(currntEggSpecialType);
    // Zero or less means that no wait has been started for this kind yet.
    if (info->finishTime[k] <= 0) StartFreeWait();
    if (auto* egg = Widget(kEggIcon)) egg->SetSpriteName(EggIconOf(currntEggSpecialType));
    RefreshTxt();
    StockText();
}

// Stores the end of the wait, not its length, using the waitTime of the current tab.
void UISpecialAntHatch::StartFreeWait() {
    const size_t k = size_t(currntEggSpecialType);
    info->isCD[k] = true;
    info->finishTime[k] = GameDataUtils::GetCurDayTotalSecondsDouble() + waitTime;
}

void UISpecialAntHatch::StockText() {
    if (auto* t = Widget(kStockTxt)) t->SetText(Format("{0}", info->nums[size_t(currntEggSpecialType)]));
}

// Called each frame from OnUpdate, so the usual case returns early: paused, all slots taken or no
// stock.
void UISpecialAntHatch::SupplementNest() {
    const size_t k = size_t(currntEggSpecialType);
    auto& nests = Nests();
    if (isPause || int(nests.size()) >= nestCount || info->nums[k] < 1) return;
    isPause = true;
    // Limited by both room and stock: with 7 slots taken and 5 eggs in stock, 3 are placed and 2
    // stay.
    const int place = std::min(nestCount - int(nests.size()), info->nums[k]);
    std::vector<UIHatchNest*> candidates;
    for (auto& n : uiNestList)
        if (n && !n->isHaveEgg) candidates.push_back(n.Get());
    for (int e = 0; e < place && !candidates.empty(); ++e) {
        const size_t pick = size_t(engine::Rng::Int(0, int(candidates.size())));
        UIHatchNest* nest = candidates[pick];
        // Taking the chosen slot out of the candidates keeps two eggs of this batch from landing
        // on the same slot.
        candidates.erase(candidates.begin() + long(pick));
        nest->isHaveEgg = true;
        info->nums[k] -= 1;
        auto entry = std::make_shared<SaveSpecialNestInfo>();
        // Free credits go to the first eggs placed. The credit moves from the counter to the
        // entry, so the total shown by GetAllFreeCount stays the same.
        if (info->freeCount[k] >= 1) {
            info->freeCount[k] -= 1;
            entry->isFree = true;
        }
        entry->index = nest->Index();
        // List and slot hold the same entry, and its index is what OnHatchOnce later uses to find
        // the slot again.
        nests.push_back(entry);
        nest->info = entry;
        StockText();
        nest->DisplayEgg(entry);
    }
    isPause = false;
    RefreshTxt();
}

int UISpecialAntHatch::GetNestFreeCount() const {
    const auto& nests = info->nestList[currntEggSpecialType];
    return int(std::count_if(nests.begin(), nests.end(), [](const auto& n) { return n->isFree; }));
}

// Free eggs not yet placed plus those lying in nests: 1 waiting and 2 placed give 3.
int UISpecialAntHatch::GetAllFreeCount() const {
    return info->freeCount[size_t(currntEggSpecialType)] + GetNestFreeCount();
}

void UISpecialAntHatch::RefreshTxt() {
    if (auto* t = Widget(kFreeNumTxt)) t->SetText(Format("{0}/{1}", GetAllFreeCount(), maxFreeCount));
    const int inNests = EggsInNests();
    SetColour(Widget(kOnceTxt), inNests == 0 ? HatchRed : HatchWhite);
    // The ten-draw label is white only with all slots filled, which is the condition OnHatchTen
    // checks.
    SetColour(Widget(kTenTxt), inNests == nestCount ? HatchWhite : HatchRed);
}

void UISpecialAntHatch::SetCurRedpint() {
    const int eggs = SaveSpecialAntHatchInfoMgr::Instance().GetCurrentEggNum();
    HatchBadge(Widget(kOnceBadge), Widget(kOnceBadgeTxt), eggs);
    // Integer division counts full batches: 27 eggs show 2 here and 27 on the single button, while
    // 9 give 0 and hide this badge.
    HatchBadge(Widget(kTenBadge), Widget(kTenBadgeTxt), eggs / 10);
}

void UISpecialAntHatch::OnClickAddEgg() {
    if (isPause) return;
    RecordHatch("HatchSp_AddEggButton");
    FormTips::Open(UIFormId::UIBuyTips, EggItemOf(currntEggSpecialType));
}

// The event's contents are not read; stock, diamonds and badges are taken fresh from the save.
void UISpecialAntHatch::BuyItem(const void*, BuyItemEventArgs&) {
    StockText();
    if (auto* t = Widget(kDiamondTxt)) t->SetText(Format("{0}", SaveBagMgr::Instance().GetDiamond()));
    FireEvent<SpecialAntHatchEggChangeEvent>(this);
    SetCurRedpint();
}

// Passes on id and star alone, so the manager creates its own hero and the drawn record serves for
// display. Tallies by quality are kept by the callers in hatchDic.
void UISpecialAntHatch::StoreAndCount(const std::shared_ptr<SaveSpecialAntInfo>& hero) {
    SaveSpecialAntMgr::Instance().CreateNewSpecialAnt(hero->Id, hero->starNum, false);
}

// Opens one random egg of the current tab. The order is draw, remove the egg, note whether the
// hero is new, store it, then animate. The ten-draw guarantee does not apply here.
void UISpecialAntHatch::OnHatchOnce() {
    auto& nests = Nests();
    if (nests.empty()) {
        FormTips::AtTouch("25136", HatchTipRaise, 2.5f);
        return;
    }
    auto* panel = Widget<engine::GameObject>(kPanel01);
    auto* egg = Widget(kPanel01Egg);
    auto* result = Widget<engine::GameObject>(kPanel01Info);
    // The draw itself first: a hero that cannot be drawn costs no egg.
    std::vector<int> candidates;
    const bool free = GetNestFreeCount() > 0;
    // Free eggs go first: if any lies in a nest, only free ones are candidates. The list cannot be
    // empty, since nests is not and a positive free count means at least one match.
    for (const auto& n : nests)
        if (!free || n->isFree) candidates.push_back(n->index);
    const int slot = candidates[size_t(engine::Rng::Int(0, int(candidates.size())))];
    auto hero = SpecialAntHatchDraw::ExtractionUp();
    if (!hero) {
        engine::Log::Error(">>>>>>>once hatch ant is null");
        return;
    }
    isExtract = true;
    if (panel) panel->SetActive(true);
    if (egg) egg->gameObject()->SetActive(true);
    if (result) result->SetActive(false);
    // A wait already running is left alone, so opening another free egg does not push its end
    // back.
    if (free && !info->isCD[size_t(currntEggSpecialType)]) StartFreeWait();
    nests.erase(std::find_if(nests.begin(), nests.end(), [&](const auto& n) { return n->index == slot; }));
    if (UIHatchNest* nest = uiNestList[size_t(slot)].Get()) nest->HideEgg();

    // Must be asked before StoreAndCount, which would make the hero known.
    const bool isNew = SaveSpecialAntMgr::Instance().GetSpecialAntById(hero->Id) == nullptr;
    StoreAndCount(hero);
    if (auto* card = Widget<UISpecial>(kPanel01Ant)) card->InitUI(hero, 0);
    FormTips::Sound(DrawSoundId);
    if (egg) {
        Shake(egg->transform());
        engine::Ref<engine::GameObject> p(panel);
        // The reveal hangs on the end of this shake, and the panel is hidden after the reveal has
        // begun. isExtract stays true until SetCloseAntBG finds nothing left to show.
        T::ShakeRotation(egg->transform(), 1.f, glm::vec3(90.f), 10, 90.f, true)
            .OnComplete([this, hero, isNew, p] {
                ShowSpeicalAnt(hero, isNew);
                if (p) p->SetActive(false);
            });
    }
    info->hatchDic[hero->qualityType] += 1;
    RefreshTxt();
    RecordHatch("HatchSp_x1");
    RecordHatch(Format("SpAnt_Get_{0}", hero->Id));
    SaveIllustratedMgr::Instance().GetSpecialAnt(hero->Id);
    if (IRedPoints* red = RedPoints()) red->CheckSpecialAntBtn(1);
    FireEvent<SpecialAntHatchEventArgs>(this, std::vector<std::shared_ptr<SaveSpecialAntInfo>>{hero}, false);
    FireEvent<SpecialAntHatchEggChangeEvent>(this);
    SetCurRedpint();
}

// Opens all slots at once. Saved state is updated right away while the animation runs, so the
// heroes do not depend on it finishing.
void UISpecialAntHatch::OnHatchTen() {
    auto& nests = Nests();
    if (int(nests.size()) < nestCount) {
        // Short of ten eggs, the player gets a hint if state 2 of the gift data is set, and
        // otherwise the form offering that gift.
        if (SavePlayerMgr::Instance().SaveData()->netGiftData.GetStates(2))
            FormTips::AtTouch("25137", HatchTipRaise, 2.5f);
        else
            FormTips::Open(UIFormId::UIBuyNetGift, 2);
        return;
    }
    isExtract = true;
    // Has to come before nests.clear(), because the free count is read from the nests.
    if (GetNestFreeCount() > 0 && !info->isCD[size_t(currntEggSpecialType)]) StartFreeWait();
    showAntLst.clear();
    auto* panel = Widget<engine::GameObject>(kPanel02);
    auto* result = Widget<engine::GameObject>(kPanel02Info);
    if (panel) panel->SetActive(true);
    if (result) result->SetActive(false);
    nests.clear();
    std::vector<std::shared_ptr<SaveSpecialAntInfo>> drawn;
    for (auto& nest : uiNestList) {
        if (nest) nest->HideEgg();
        // One draw per slot; a failed draw is logged and makes the batch shorter, so later code
        // uses drawn.size() instead of ten.
        if (auto hero = SpecialAntHatchDraw::ExtractionUp())
            drawn.push_back(hero);
        else
            engine::Log::Error(">>>>>>>once hatch ant is null");
    }
    // Applied before cards, tallies and storage, so they all see the replaced hero and not the one
    // it displaced.
    SpecialAntHatchDraw::ApplyGuarantee(currntEggSpecialType, drawn);
    auto& heroes = SaveSpecialAntMgr::Instance();
    for (size_t i = 0; i < drawn.size(); ++i) {
        if (i < uiAntLst.size() && uiAntLst[i]) uiAntLst[i]->InitUI(drawn[i], 0);
        // Flags first: a hero drawn twice is new both times.
        if (int(drawn[i]->qualityType) >= int(QualityType::Epic))
            showAntLst.emplace_back(drawn[i], heroes.GetSpecialAntById(drawn[i]->Id) == nullptr);
    }
    FormTips::Sound(DrawSoundId);
    auto seq = T::Sequence();
    for (size_t i = 0; i < iconLst.size(); ++i) {
        engine::Image* icon = iconLst[i].Get();
        if (!icon) continue;
        icon->gameObject()->SetActive(true);
        engine::Ref<engine::GameObject> card(i < uiAntLst.size() && uiAntLst[i] ? uiAntLst[i]->gameObject()
                                                                                : nullptr);
        if (card) card->SetActive(false);
        Shake(icon->transform());
        // Every shake is inserted at time 0, so the eggs move together, and at 1 second each egg
        // is swapped for its card.
        seq.Insert(0.f, T::ShakeRotation(icon->transform(), 1.f, glm::vec3(90.f), 10, 90.f, true));
        engine::Ref<engine::GameObject> iconObj(icon->gameObject()), info_(result);
        seq.InsertCall(1.f, [iconObj, card, info_] {
            if (iconObj) iconObj->SetActive(false);
            if (card) card->SetActive(true);
            if (info_) info_->SetActive(true);
        });
    }
    engine::Ref<UISpecialAntHatch> self(this);
    // Heroes of Epic quality or higher get a full reveal, one after another. This starts the
    // first; SetCloseAntBG continues. With none queued, the result panel's close button ends the
    // hatch.
    seq.OnComplete([self] {
        UISpecialAntHatch* form = self.Get();
        if (!form || form->showAntLst.empty()) return;
        auto [hero, isNew] = form->showAntLst.front();
        form->showAntLst.erase(form->showAntLst.begin());
        form->RevealLater(hero, isNew);
    });
    info->tenDrawCount += 1;
    for (const auto& hero : drawn)
        info->hatchDic[hero->qualityType] += 1;
    RefreshTxt();
    // Storing comes after the new flags were taken above, or each hero would already count as
    // owned.
    for (const auto& hero : drawn)
        StoreAndCount(hero);
    for (const auto& hero : drawn) {
        RecordHatch(Format("SpAnt_Get_{0}", hero->Id));
        SaveIllustratedMgr::Instance().GetSpecialAnt(hero->Id);
    }
    RecordHatch("HatchSp_x10");
    if (IRedPoints* red = RedPoints()) red->CheckSpecialAntBtn(1);
    FireEvent<SpecialAntHatchEventArgs>(this, drawn, true);
    FireEvent<SpecialAntHatchEggChangeEvent>(this);
    SetCurRedpint();
}

// Waits about one frame before the reveal. The timer is kept in timeLst so that OnClose can cancel
// it.
void UISpecialAntHatch::RevealLater(std::shared_ptr<SaveSpecialAntInfo> hero, bool isNew) {
    engine::Ref<UISpecialAntHatch> self(this);
    timeLst.push_back(TimerTool::OpenOnce(engine::Time::dt, [self, hero, isNew] {
        if (UISpecialAntHatch* form = self.Get()) form->ShowSpeicalAnt(hero, isNew);
    }));
}

void UISpecialAntHatch::ShowSpeicalAnt(const std::shared_ptr<SaveSpecialAntInfo>& hero, bool isNew) {
    // Blocks closing, buying and refilling until the reveal reports its end through the callback.
    isPause = true;
    engine::Ref<UISpecialAntHatch> self(this);
    reveal.ShowSpeicalAnt(
        hero, isNew, [this](int s) { SetStarNum(s); },
        [self] {
            if (UISpecialAntHatch* form = self.Get()) form->isPause = false;
        },
        nullptr);
}

void UISpecialAntHatch::SetStarNum(int stars) {
    HeroReveal::SetStarNum(reveal.starGrid.Get(), stars);
}

// Advances the queue. With three heroes queued, the first is shown by the ten draw, the first two
// closes bring the others, and the third close hides the screen and lets the nests refill.
void UISpecialAntHatch::SetCloseAntBG() {
    if (isPause) return;
    if (UICameraControl* preview = UICameraControl::Instance()) preview->HideAllUIModel();
    if (!showAntLst.empty()) {
        auto [hero, isNew] = showAntLst.front();
        showAntLst.erase(showAntLst.begin());
        RevealLater(hero, isNew);
        return;
    }
    isExtract = false;
    if (reveal.antBG) reveal.antBG->SetActive(false);
}

// ---- result popup ----

void UISpecialAntHatchTip::OnInit(const framework::UserData& userData) {
    UGuiForm::OnInit(userData);
    reveal.Bind(gameObject());
    if (reveal.antBG)
        if (auto* b = reveal.antBG->Get<engine::Button>()) b->OnClick().Add([this] { SetCloseAntBG(); });
}

void UISpecialAntHatchTip::OnOpen(const framework::UserData& userData) {
    UGuiForm::OnOpen(userData);
    // The pointer form of any_cast gives null for a different type instead of throwing, so wrong
    // data ends in the same empty queue as no data.
    const auto* heroes = std::any_cast<HeroReveal::Queue>(&userData);
    showAntLst = heroes ? *heroes : HeroReveal::Queue{};
    if (showAntLst.empty()) {
        engine::Log::Error("UISpecialAntHatchTip: opened without heroes; closing");
        Close(true);
        return;
    }
    // The hero on show stays at the front of the queue until it is closed, unlike in the hatch
    // form, which removes it before showing.
    ShowSpeicalAnt(showAntLst.front().first, showAntLst.front().second);
}

void UISpecialAntHatchTip::OnClose(bool isShutdown, const framework::UserData& userData) {
    // Cancels a reveal still waiting for its timer, so it cannot run on the closed popup.
    if (TimerTool* t = m_Next.Get()) engine::Destroy(t->gameObject());
    if (ArchiveMgr* archive = ArchiveMgr::Instance()) archive->Save(false);
    UGuiForm::OnClose(isShutdown, userData);
}

// The grid is captured weakly for the star callback, and the last callback clears the record's own
// IsNew flag.
void UISpecialAntHatchTip::ShowSpeicalAnt(const std::shared_ptr<SaveSpecialAntInfo>& hero, bool isNew) {
    engine::Ref<engine::GameObject> grid(reveal.starGrid.Get());
    reveal.ShowSpeicalAnt(
        hero, isNew,
        [grid](int s) {
            if (grid) CommonUtility::SetGridStarImage(grid->transform(), s);
        },
        nullptr, [hero] { hero->IsNew = false; });
}

void UISpecialAntHatchTip::SetCloseAntBG() {
    if (UICameraControl* preview = UICameraControl::Instance()) preview->HideAllUIModel();
    // Drops the hero just seen; what is then at the front is next, and an empty queue closes the
    // popup.
    if (!showAntLst.empty()) showAntLst.erase(showAntLst.begin());
    if (showAntLst.empty()) {
        Close();
        return;
    }
    auto [hero, isNew] = showAntLst.front();
    // The record's present flag replaces the one stored in the queue, so a record whose flag was
    // cleared meanwhile is not announced as new.
    isNew = hero->IsNew;
    engine::Ref<UISpecialAntHatchTip> self(this);
    m_Next = TimerTool::OpenOnce(engine::Time::dt, [self, hero = hero, isNew = isNew] {
        if (UISpecialAntHatchTip* form = self.Get()) form->ShowSpeicalAnt(hero, isNew);
    });
}

} // namespace Moru
