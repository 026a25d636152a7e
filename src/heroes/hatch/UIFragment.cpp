/*
 * Shows the saved hero fragments as a grid of items and exchanges them for heroes. Enabling the
 * panel sorts the save's fragment list in place, and Refresh binds item i to entry i. A click on
 * an item opens the synthesis popup, which stores the cost in num and rebinds its button to that
 * entry; each press of the button then spends num fragments, updates list and badge, and asks the
 * hero manager for the new hero. The items share the entries with the save, so a change to a count
 * is a change to the save data.
 */
#include "heroes/hatch/UIFragment.h"

#include <algorithm>

#include "shell/forms/FormTips.h"
#include "core/CommonUtility.h"
#include "core/Format.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "events/FireEvent.h"
#include "events/HeroFightEvents.h"
#include "formulas/EquationUtility.h"
#include "heroes/hatch/HeroReveal.h"
#include "platform/TransformTweens.h"
#include "save/records/SaveSpecialAntData.h"
#include "save/records/SaveSpecialAntMgr.h"
#include "shell/forms/FormCopies.h"
#include "shell/forms/GridLayouts.h"
#include "shell/forms/WidgetPart.h"
#include "tables/managers/HeroTableMgrs.h"

namespace Moru {

namespace {

constexpr glm::vec4 Red{1.f, 0.f, 0.f, 1.f};
constexpr glm::vec4 White{1.f, 1.f, 1.f, 1.f};
// Four rows of four entries fill the panel before its list scrolls.
constexpr int FragmentGridRows = 4;
constexpr int PerRow = 4;

} // namespace

// ---- item ----

void UIFragmentAnt::OnCreate() {
    engine::GameObject* root = gameObject();
    icon = WidgetPart<engine::Image>(root, kIcon);
    nameTxt = WidgetPart(root, kNameTxt);
    numTxt = WidgetPart(root, kNumTxt);
    msgTxt = WidgetPart(root, kMsgTxt);
    starGrid = WidgetPart<engine::GameObject>(root, kStarGrid);
    redPointObj = WidgetPart<engine::GameObject>(root, kRedPoint);
    // The button sits on the same object as the icon, so a missing icon object also leaves the
    // item without press feedback.
    button = WidgetPart(root, kIcon);
    if (!button) return;
    // Press feedback: the item shrinks while held.
    eventTrigger = button->gameObject()->Get<engine::PointerHooks>();
    if (!eventTrigger) eventTrigger = button->gameObject()->AddComponent<engine::PointerHooks>();
    engine::Ref<engine::Transform> t(transform());
    eventTrigger->Add(engine::PointerEventKind::Down, [t](engine::PointerEvent&) {
        if (!t) return;
        // Resetting to full size first makes each press start from 1, even when the previous
        // release is still growing back.
        t->SetLocalScale(glm::vec3(1.f));
        platform::Tweens::Scale(t.Get(), 0.9f, 0.2f);
    });
    eventTrigger->Add(engine::PointerEventKind::Up, [t](engine::PointerEvent&) {
        if (t) platform::Tweens::Scale(t.Get(), 1.f, 0.2f);
    });
}

// A null entry clears info and leaves the widgets showing what they showed before. Icon and name
// need the hero's table row; count, stars and colours come from the entry alone.
void UIFragmentAnt::SetInfo(std::shared_ptr<SaveAntFragmentInfo> entry) {
    info = std::move(entry);
    if (!info) return;
    const auto* row = DTSpecialAntMgr::Instance().GetDataById(info->id);
    if (icon && row) icon->SetSpriteName(row->IconName03());
    if (nameTxt && row) nameTxt->SetText(DictionaryText(row->Name()));
    if (numTxt) numTxt->SetText(Format("x{0}", info->num));
    SetStarNum(info->star);
    const char* image = nullptr;
    glm::vec4 colour{1.f};
    switch (info->qualityType) {
    case QualityType::Rare:
        image = "SpecialAnt/di_kapaisuipian_lanse";
        colour = {0.6f, 0.62f, 0.97f, 1.f};
        break;
    case QualityType::Epic:
        image = "SpecialAnt/di_kapaisuipian_zise";
        colour = {0.9f, 0.4f, 1.f, 1.f};
        break;
    case QualityType::Legend:
        image = "SpecialAnt/di_kapaisuipian_chengse";
        colour = {1.f, 0.6f, 0.1f, 1.f};
        break;
    // Fragments have no Myth artwork: image stays null, so the previous background and name colour
    // remain and the case is logged.
    case QualityType::Myth:
        engine::Log::Error("没有神话品质");
        break;
    default:
        break;
    }
    if (image) {
        if (auto* own = gameObject()->Get<engine::Image>()) own->SetSpriteName(image);
        if (nameTxt) nameTxt->color = colour;
    }
    if (msgTxt) msgTxt->SetText(Format("{0}x{1}", DictionaryText("80019"), info->num));
}

// Zero stands for the entry's own star count when an entry is bound; with no entry it is passed on
// as zero.
void UIFragmentAnt::SetStarNum(int stars) {
    HeroReveal::SetStarNum(starGrid.Get(), stars == 0 && info ? info->star : stars);
}

void UIFragmentAnt::SetRedPoint(bool shown, int count) {
    if (!redPointObj) return;
    redPointObj->SetActive(shown);
    // The number is written even while the badge is hidden, so it is already right when the badge
    // appears.
    if (auto* text = WidgetPart(gameObject(), kRedPointTxt)) text->SetText(Format("{0}", count));
}

void UIFragmentAnt::OnButtonEvent(std::function<void()> action) {
    if (!button) return;
    // Items are reused by Refresh, so the old action has to go first; otherwise one click would
    // run an action for each earlier binding.
    button->OnClick().Clear();
    button->OnClick().Add(std::move(action));
}

// ---- panel ----

bool UIFragment::IsCanSyn(const SaveAntFragmentInfo& entry) {
    return entry.num >= EquationUtility::SynthetiseNum(entry.star);
}

// Whole heroes obtainable now, the remainder dropped: at a cost of 30, 75 fragments give 2. The
// cost for a star must not be zero, since it is the divisor.
int UIFragment::SynNum(const SaveAntFragmentInfo& entry) {
    return entry.num / EquationUtility::SynthetiseNum(entry.star);
}

// A strict ordering: two entries equal in all five keys rank before each other in neither
// direction. Being ready comes first, so a ready Rare entry precedes an Epic one that is still
// short.
bool UIFragment::RanksBefore(const SaveAntFragmentInfo& a, const SaveAntFragmentInfo& b) {
    const bool sa = IsCanSyn(a), sb = IsCanSyn(b);
    if (sa != sb) return sa;
    if (a.qualityType != b.qualityType) return int(a.qualityType) > int(b.qualityType);
    if (a.star != b.star) return a.star > b.star;
    if (a.num != b.num) return a.num > b.num;
    return a.id < b.id;
}

void UIFragment::OnCreate() {
    engine::GameObject* root = gameObject();
    grid = WidgetPart<engine::GameObject>(root, kGrid);
    if (grid && !grid->Get<engine::GridLayout>()) grid->AddComponent<engine::GridLayout>();
    // The grid template and the popup's item get the same treatment: reuse the component if the
    // object has one, add it otherwise. A missing object leaves its reference null.
    for (auto [path, ref] : {std::pair{&kTemplate, &uiAnt}, std::pair{&kPanelAnt, &uiAnt02}})
        if (engine::GameObject* o = root->FindChild(path->path)) {
            *ref = o->Get<UIFragmentAnt>();
            if (!*ref) *ref = o->AddComponent<UIFragmentAnt>();
        }
    BG02 = WidgetPart<engine::GameObject>(root, kBG02);
    button = WidgetPart(root, kButton);
    numTxt = WidgetPart(root, kNumTxt);
    msgTxt = WidgetPart(root, kMsg);
    tipsTxt = WidgetPart(root, kTips);
    // A raw pointer into the hero manager's save data. The panel edits that data directly and does
    // not own it.
    saveData = &SaveSpecialAntMgr::Instance().SaveData()->fragmentData;
    if (BG02)
        if (auto* b = BG02->Get<engine::Button>())
            b->OnClick().Add([this] {
                Refresh();
                BG02->SetActive(false);
            });
    if (auto* close = WidgetPart(root, kClose))
        close->OnClick().Add([this] {
            if (uiSpecialAnt_new) uiSpecialAnt_new->RefreshAnt();
            gameObject()->SetActive(false);
        });
    // These objects serve as templates or wait for a click, so they start hidden; the tip text is
    // cloned for each message and its original is not shown itself.
    if (uiAnt) uiAnt->gameObject()->SetActive(false);
    if (tipsTxt) tipsTxt->gameObject()->SetActive(false);
    if (BG02) BG02->SetActive(false);
}

void UIFragment::OnEnabled() {
    if (!saveData) return;
    SortFragment();
    Refresh();
}

// A selection sort that swaps the shared pointers inside the save's own list. The bound is written
// as i + 1 so that an empty list does not wrap below zero.
void UIFragment::SortFragment() {
    auto& list = saveData->fragmentList;
    for (size_t i = 0; i + 1 < list.size(); ++i) {
        size_t best = i;
        for (size_t j = i + 1; j < list.size(); ++j)
            if (RanksBefore(*list[j], *list[best])) best = j;
        std::swap(list[i], list[best]);
    }
}

void UIFragment::Refresh() {
    auto& list = saveData->fragmentList;
    // After this call item i must stand for entry i: the loop runs over the items but indexes the
    // save's list.
    FitCopies(uiAntList, list.size(), uiAnt ? uiAnt->gameObject() : nullptr, grid.Get(),
              [](engine::GameObject* copy) { return copy->Get<UIFragmentAnt>(); });
    for (size_t i = 0; i < uiAntList.size(); ++i) {
        UIFragmentAnt* item = uiAntList[i].Get();
        if (!item) continue;
        auto entry = list[i];
        item->SetInfo(entry);
        item->SetRedPoint(IsCanSyn(*entry), SynNum(*entry));
        engine::Ref<UIFragmentAnt> ref(item);
        // The item is held weakly because it may be destroyed, while the shared entry stays valid
        // even after it leaves the list.
        item->OnButtonEvent([this, ref, entry] { OpenSynthetisePanel(ref.Get(), entry); });
    }
    FitGridRows(grid.Get(), int(uiAntList.size()), FragmentGridRows, PerRow, {.pin = false});
}

// Red while the count is below the cost, green from the cost upward. It compares with num, so num
// has to be set before the call.
void UIFragment::CountText(const SaveAntFragmentInfo& entry) {
    if (!numTxt) return;
    const char* pattern =
        entry.num < num ? "<color=#D4421D>{0}</color>/{1}" : "<color=#1DD422>{0}</color>/{1}";
    numTxt->SetText(Format(pattern, entry.num, num));
}

void UIFragment::OpenSynthetisePanel(UIFragmentAnt* item, std::shared_ptr<SaveAntFragmentInfo> entry) {
    if (!entry) return;
    if (BG02) BG02->SetActive(true);
    if (uiAnt02) uiAnt02->SetInfo(entry);
    engine::Ref<UIFragmentAnt> ref(item);
    if (button) {
        // The popup has one button for all entries, so the previous entry's handler must be
        // removed or one press would spend from both.
        button->OnClick().Clear();
        button->OnClick().Add([this, ref, entry] { OnSynthetise(ref.Get(), entry); });
    }
    // OnSynthetise spends this same value, so the cost on display and the cost charged agree.
    num = EquationUtility::SynthetiseNum(entry->star);
    CountText(*entry);
    const auto* row = DTSpecialAntMgr::Instance().GetDataById(entry->id);
    if (msgTxt)
        msgTxt->SetText(
            Format(FormTips::Text("76024"), num, entry->star, row ? DictionaryText(row->Name()) : ""));
}

// Each message is its own clone, so quick presses show several at once. With the template at y 0 a
// clone starts at -50, rises to 0 in half a second and is destroyed half a second later.
void UIFragment::FloatTip(const std::string& text, const glm::vec4& colour) {
    if (!tipsTxt) return;
    engine::GameObject* tip = engine::Clone(*tipsTxt->gameObject(), tipsTxt->gameObject()->parent(), false);
    tip->SetActive(true);
    if (auto* t = tip->Get<engine::Text>()) {
        t->SetText(text);
        t->color = colour;
    }
    const glm::vec3 at = tipsTxt->transform()->localPosition();
    tip->transform()->SetLocalPosition(at - glm::vec3(0.f, 50.f, 0.f));
    engine::Ref<engine::GameObject> ref(tip);
    platform::Tweens::LocalMoveY(tip->transform(), at.y, 0.5f).OnComplete([ref] {
        if (ref) engine::Destroy(ref.Get(), 0.5f);
    });
}

// Makes one hero per press. With num 30 and 75 fragments the first press leaves 45, the second 15,
// and the third is refused with the red tip.
void UIFragment::OnSynthetise(UIFragmentAnt* item, std::shared_ptr<SaveAntFragmentInfo> entry) {
    if (!entry) return;
    if (entry->num < num) {
        FloatTip(FormTips::Text("76020"), Red);
        return;
    }
    FloatTip(FormTips::Text("76019"), White);
    entry->num -= num;
    CountText(*entry);
    auto& list = saveData->fragmentList;
    if (entry->num < 1) {
        if (item) {
            auto it = std::find_if(uiAntList.begin(), uiAntList.end(),
                                   [&](const auto& r) { return r.Get() == item; });
            // The reference leaves the list before the object is destroyed, and item is then
            // nulled so that the badge update further down skips it.
            if (it != uiAntList.end()) uiAntList.erase(it);
            engine::Destroy(item->gameObject());
            item = nullptr;
        }
        // Removal compares pointers, so just this entry goes. The parameter still holds it, which
        // keeps id and star readable for the hero created below.
        list.erase(std::remove(list.begin(), list.end(), entry), list.end());
    } else {
        GetSwapIndex(entry);
    }
    if (item) item->SetRedPoint(IsCanSyn(*entry), SynNum(*entry));
    SaveSpecialAntMgr::Instance().CreateNewSpecialAnt(entry->id, entry->star, false);
    saveData->synCount += 1;
    FireEvent<SpecialAntFragmentEventArgs>(this, false, 1);
}

// Swaps the entry with the best-ranked one in the list if that one ranks ahead of it; if none
// does, best stays at self and the swap changes nothing. Items on screen are not moved here; they
// follow at the next Refresh.
void UIFragment::GetSwapIndex(const std::shared_ptr<SaveAntFragmentInfo>& entry) {
    auto& list = saveData->fragmentList;
    auto self = std::find(list.begin(), list.end(), entry);
    if (self == list.end()) return;
    auto best = self;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it != self && RanksBefore(**it, **best)) best = it;
    std::iter_swap(self, best);
}

} // namespace Moru
