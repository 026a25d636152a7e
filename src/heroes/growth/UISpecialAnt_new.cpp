/*
 * Shows the hero roster as one card per hero Id and routes the player from a card to the star-up
 * or feeding screens. RefreshAnt sorts the saved heroes into groups, fits the card copies to the
 * groups, sets the merge badges, selects the first card and applies the type filter, in that
 * order. uiAntList and AntLists run in parallel, so index i in both means the same group, whose
 * front hero stands for it on the card. touchTime is shared by selection and the openers: it
 * decides whether a tap on the selected card selects it again or opens star-up. Child panels are
 * reached through callbacks set in OnInit, which has to run before the form is opened.
 */
#include "heroes/growth/UISpecialAnt_new.h"

#include <algorithm>

#include "core/CommonUtility.h"
#include "core/Constant.h"
#include "core/Format.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/ui/Layout.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "events/FightEvents.h"
#include "events/FireEvent.h"
#include "formulas/EquationUtility.h"
#include "heroes/growth/UISpecial.h"
#include "heroes/growth/UIBreakStar.h"
#include "heroes/growth/UIStarLight.h"
#include "heroes/growth/UIStarUp_new.h"
#include "platform/TransformTweens.h"
#include "save/records/RecordServices.h"
#include "save/records/SaveSpecialAntMgr.h"
#include "shell/camera/UICameraControl.h"
#include "shell/forms/FormTips.h"
#include "shell/forms/GameUIMgr.h"
#include "shell/forms/WidgetPart.h"
#include "tables/managers/HeroTableMgrs.h"
#include "shell/forms/FormCopies.h"
#include "heroes/growth/HeroGrowth.h"

namespace Moru {

namespace {

engine::RectTransform* RosterRectOf(engine::GameObject* o) {
    return o ? o->Get<engine::RectTransform>() : nullptr;
}

// Does nothing when the preview camera does not exist, so callers need not check for it.
void HidePreviews() {
    if (UICameraControl* preview = UICameraControl::Instance()) preview->HideAllUIModel();
}

// The top star of a quality in the merge system; 0 for no quality.
int MergeMaxStar(QualityType q) {
    const auto& caps = Constant::Ant::qualityMaxStar;
    // Quality values start at 1 while the table starts at 0, so quality 3 reads entry 2. Quality 0
    // gives index -1 and falls to the 0 result, as does a quality beyond the table's end.
    const int i = int(q) - 1;
    return i >= 0 && i < int(caps.size()) ? caps[size_t(i)] : 0;
}

} // namespace

// Orders by quality, then stars, then level, each from high to low, with the lower Id first on a
// tie. Entries are dereferenced unchecked, so the list must hold no null pointers.
void UISpecialAnt_new::SortAntList(HeroList& antList) {
    std::stable_sort(antList.begin(), antList.end(), [](const auto& a, const auto& b) {
        if (a->qualityType != b->qualityType) return int(a->qualityType) > int(b->qualityType);
        if (a->starNum != b->starNum) return a->starNum > b->starNum;
        if (a->lv != b->lv) return a->lv > b->lv;
        return a->Id < b->Id;
    });
}

// Builds the groups behind the cards by sorting twice: first to bring equal Ids together, then to
// order the finished groups. The argument is changed as well: nulls are erased and the heroes
// reordered, and RefreshAnt passes the saved list itself.
std::vector<UISpecialAnt_new::HeroList> UISpecialAnt_new::SortAntLists(HeroList& antList) {
    // Has to come before the sort, since the comparisons and the grouping loop dereference each
    // pointer.
    std::erase_if(antList, [](const auto& h) { return !h; });
    // Id ranks above stars here so that copies of a hero end up adjacent. Within one Id the
    // highest star comes first, then the highest level, which makes the front of each group its
    // strongest copy.
    std::stable_sort(antList.begin(), antList.end(), [](const auto& a, const auto& b) {
        if (a->qualityType != b->qualityType) return int(a->qualityType) > int(b->qualityType);
        if (a->Id != b->Id) return a->Id > b->Id;
        if (a->starNum != b->starNum) return a->starNum > b->starNum;
        return a->lv > b->lv;
    });
    std::vector<HeroList> groups;
    for (const auto& hero : antList) {
        // A new group begins where the Id differs from the one before, so this relies on the sort
        // above. Ids 7, 7, 5 give two groups, of two heroes and one.
        if (groups.empty() || groups.back().front()->Id != hero->Id) groups.emplace_back();
        groups.back().push_back(hero);
    }
    // Groups are ranked by their front hero alone. On a full tie the higher Id comes first, the
    // reverse of the tie rule in SortAntList.
    std::stable_sort(groups.begin(), groups.end(), [](const HeroList& ga, const HeroList& gb) {
        const auto &a = *ga.front(), &b = *gb.front();
        if (a.qualityType != b.qualityType) return int(a.qualityType) > int(b.qualityType);
        if (a.starNum != b.starNum) return a.starNum > b.starNum;
        if (a.lv != b.lv) return a.lv > b.lv;
        return a.Id > b.Id;
    });
    return groups;
}

// True when two different entries of the group share a star count that is below the cap for their
// quality. With a cap of 5, stars 5, 5, 3 give false, because the pair is already at the cap and
// the 3 has no partner; stars 5, 3, 3 give true. An empty or single-hero group gives false.
bool UISpecialAnt_new::CanMerge(const HeroList& group) {
    for (size_t i = 0; i < group.size(); ++i) {
        if (group[i]->starNum >= MergeMaxStar(group[i]->qualityType)) continue;
        for (size_t j = 0; j < group.size(); ++j)
            if (j != i && group[j]->starNum == group[i]->starNum) return true;
    }
    return false;
}

namespace {

// Grows a grid past its parent's length by one cell and gap for each further line begun.
void Extend(engine::GameObject* grid, int childCount, int minCount, int perLine, bool vertical) {
    auto* rect = RosterRectOf(grid);
    auto* parent = rect && grid->transform()->parent()
                       ? RosterRectOf(grid->transform()->parent()->gameObject())
                       : nullptr;
    auto* layout = grid ? grid->Get<engine::GridLayout>() : nullptr;
    // Checking perLine here also keeps the division below from dividing by zero.
    if (!rect || !parent || !layout || perLine <= 0) {
        engine::Log::Error("UISpecialAnt_new: the card grid has no parent rect or no grid layout");
        return;
    }
    // Index 1 is height and 0 is width, used alike for the parent size, the cell size and the
    // spacing.
    const int axis = vertical ? 1 : 0;
    // Starts from the parent's size, not the grid's own, so repeated calls do not add up and a
    // grid that once grew shrinks back when fewer cards are shown.
    float length = parent->Size()[axis];
    // Rounds the surplus up to whole lines. With minCount 2 and perLine 5, ten cards add nothing;
    // 11 to 15 add one line, as (15 - 10 - 1) / 5 + 1 = 1, and 16 add two.
    if (childCount > minCount * perLine)
        length += (layout->cellSize[axis] + layout->spacing[axis]) *
                  float((childCount - minCount * perLine - 1) / perLine + 1);
    // Pinned to the top or left edge with no inset, so the extra length extends downward or to the
    // right and the first line stays in place.
    rect->PinToParentEdge(vertical ? engine::RectEdge::Top : engine::RectEdge::Left, 0.f, length);
}

} // namespace

// For a grid that grows downward: rowCount is the number of cards in one row, and minCount the
// number of rows that fit before the grid has to grow.
void UISpecialAnt_new::ExtendedPicture(engine::GameObject* grid, int childCount, int minCount, int rowCount) {
    Extend(grid, childCount, minCount, rowCount, true);
}

// For a grid that grows to the right: lenCount is the number of cards in one column, and minCount
// the number of columns that fit.
void UISpecialAnt_new::ExtendedPictureH(engine::GameObject* grid, int childCount, int minCount,
                                        int lenCount) {
    Extend(grid, childCount, minCount, lenCount, false);
}

// Collects the widgets, makes sure each child panel has its component, and wires the buttons. No
// hero data is read here; that waits for OnOpen.
void UISpecialAnt_new::OnInit(const framework::UserData& userData) {
    UGuiForm::OnInit(userData);
    antRawImg = Widget(kRawImg);
    feedBtn = Widget(kFeedBtn);
    fragmentBtn = Widget(kFragmentBtn);
    starBtn = Widget(kStarBtn);
    // The card in the layout is the template that RefreshAnt hands to FitCopies. It gets its
    // UISpecial component before any copying, because each copy is then asked for that component,
    // and it is hidden so that it does not appear as a card itself.
    if (engine::GameObject* card = Widget<engine::GameObject>(kAnt)) {
        ant = card->Get<UISpecial>();
        if (!ant) ant = card->AddComponent<UISpecial>();
        card->SetActive(false);
    }
    mask = Widget<engine::GameObject>(kMask);
    grid = Widget<engine::GameObject>(kGrid);
    selectImg = Widget<engine::GameObject>(kSelectImg);
    antInfoTF = Widget<engine::GameObject>(kInfo);
    starRedPoint = Widget<engine::GameObject>(kStarRedPoint);
    toggle01 = Widget(kToggle01);
    toggle02 = Widget(kToggle02);
    toggle03 = Widget(kToggle03);
    toggle04 = Widget(kToggle04);
    nameTxt = Widget(kNameTxt);
    DEFTxt = Widget(kDEFTxt);
    ATKTxt = Widget(kATKTxt);
    HPTxt = Widget(kHPTxt);
    CETxt = Widget(kCETxt);
    qualityTxt = Widget(kQualityTxt);
    feedNumTxt = Widget(kFeedNumTxt);
    fragment = Widget<engine::GameObject>(kFragment);
    starUp = Widget<engine::GameObject>(kStar);
    breakStar = Widget<engine::GameObject>(kBreakStar);
    starLight = Widget<engine::GameObject>(kStarLight);
    if (starUp) {
        auto* panel = starUp->Get<UIStarUp_new>();
        if (!panel) panel = starUp->AddComponent<UIStarUp_new>();
        panel->uiSpecialAnt = this;
        // The callback holds a Ref and tests it on each call, so a panel that has been destroyed
        // turns the call into a no-op.
        engine::Ref<UIStarUp_new> ref(panel);
        onStarUp = [ref](const std::vector<HeroList>& groups,
                         const std::shared_ptr<SaveSpecialAntInfo>& info) {
            if (ref) ref->OnStarUp(groups, info);
        };
    }
    if (breakStar) {
        auto* panel = breakStar->Get<UIBreakStar>();
        if (!panel) panel = breakStar->AddComponent<UIBreakStar>();
        engine::Ref<UIBreakStar> ref(panel);
        // When the panel is gone, cb is still run, so a caller that continues its flow in cb is
        // not left waiting.
        onBreakStar = [ref](const std::shared_ptr<SaveSpecialAntInfo>& info, bool isMaxStar,
                            std::function<void()> cb) {
            if (ref)
                ref->OnBreakStar(info, isMaxStar, std::move(cb));
            else if (cb)
                cb();
        };
    }
    if (starLight) {
        auto* panel = starLight->Get<UIStarLight>();
        if (!panel) panel = starLight->AddComponent<UIStarLight>();
        engine::Ref<UIStarLight> ref(panel);
        onStarLight = [ref] {
            if (ref) ref->OnStarLight();
        };
    }
    // These parts start hidden and are shown on demand: the info block by SelectAnt, the others by
    // SetFragmentShown, OpenStarUp, ShowBreakStar and ShowStarLight.
    for (auto* o : {antInfoTF.Get(), fragment.Get(), starUp.Get(), breakStar.Get(), starLight.Get()})
        if (o) o->SetActive(false);

    if (auto* close = Widget(kClose)) close->OnClick().Add([this] { GameUIMgr::Instance()->CloseUI(this); });
    if (fragmentBtn) fragmentBtn->OnClick().Add([this] { SetFragmentShown(true); });
    // The fragment badge counts the heroes that can be fed.
    if (auto* red = Port<IRedPoints>::Installed())
        if (auto* badge = Widget<engine::GameObject>(kFragmentRedPoint))
            red->Init("specialAnt", "Feed", badge, fragmentBtn.Get(), Widget(kFragmentRedNum));
    if (starBtn) starBtn->OnClick().Add([this] { OpenStarUp(); });
    if (feedBtn) {
        feedBtn->OnClick().Add([this] { OpenFeed(); });
        // The hooks component is reused if the button already has one. It reports press and
        // release separately, which PointerDown and PointerUp need to measure how long the press
        // lasted.
        auto* hooks = feedBtn->gameObject()->Get<engine::PointerHooks>();
        if (!hooks) hooks = feedBtn->gameObject()->AddComponent<engine::PointerHooks>();
        hooks->Add(engine::PointerEventKind::Down, [this](engine::PointerEvent&) { PointerDown(); });
        hooks->Add(engine::PointerEventKind::Up, [this](engine::PointerEvent&) { PointerUp(); });
    }
    auto* panel = Widget<engine::GameObject>(kTogglePanel);
    auto* group = panel ? panel->Get<engine::ToggleGroup>() : nullptr;
    for (auto* t : {toggle01.Get(), toggle02.Get(), toggle03.Get(), toggle04.Get()})
        if (t) {
            if (group) t->SetGroup(group);
            t->OnChanged().Add([this](bool on) {
                // Switching filters also reports the toggle that goes off. Skipping that report
                // plays the sound and filters once per switch, after the new toggle is on.
                if (!on) return;
                FormTips::Sound(10014);
                ApplyFilter();
            });
        }
}

// The roster is rebuilt on each opening, so changes made to the save while the form was closed
// show up. The star-up panel is hidden first in case it was still showing at the last close.
void UISpecialAnt_new::OnOpen(const framework::UserData& userData) {
    UGuiForm::OnOpen(userData);
    if (starUp) starUp->SetActive(false);
    RefreshAnt();
}

// The badge animation loops without end, so it must be killed here. The preview models and the
// event are dealt with before the base class closes the form.
void UISpecialAnt_new::OnClose(bool isShutdown, const framework::UserData& userData) {
    touchTime = 0;
    isPointDown = false;
    m_StarPunch.Kill();
    HidePreviews();
    FireEvent<CEChangeEventArgs>(this);
    UGuiForm::OnClose(isShutdown, userData);
}

// Rebuilds everything from the save and moves the selection to the first card. Without save data
// the lists are empty, no card is selected, and OpenFeed and OpenStarUp return at their selection
// check.
void UISpecialAnt_new::RefreshAnt() {
    touchTime = 0;
    // Kept as a raw pointer, so the save manager remains the owner.
    saveData = SaveSpecialAntMgr::Instance().SaveData().get();
    AntLists = saveData ? SortAntLists(saveData->antInfoList) : std::vector<HeroList>{};
    // The frame goes back under the form before any card it sits on is destroyed.
    if (selectImg) {
        selectImg->transform()->SetParent(gameObject()->transform(), false);
        selectImg->SetActive(false);
    }
    // Brings the number of cards to the number of groups, which the loop below depends on when it
    // indexes AntLists by card position.
    FitCopies(uiAntList, AntLists.size(), ant ? ant->gameObject() : nullptr, grid.Get(),
              [](engine::GameObject* copy) { return engine::Ref<UISpecial>(copy->Get<UISpecial>()); });
    for (size_t i = 0; i < uiAntList.size(); ++i) {
        UISpecial* card = uiAntList[i].Get();
        const auto& first = AntLists[i].front();
        card->gameObject()->SetName(std::to_string(first->Id));
        card->InitUI(first, 0);
        // The click handler can outlive this pass, so form and card are held as Refs and tested.
        // The hero is captured by value, a shared_ptr copy that stays valid after AntLists is
        // rebuilt.
        engine::Ref<UISpecialAnt_new> self(this);
        engine::Ref<UISpecial> cardRef(card);
        card->OnClickEvent([self, cardRef, first] {
            if (self && cardRef) self->SelectAnt(cardRef.Get(), first);
        });
        // Gives the card the number of copies in its group: three heroes with one Id make one card
        // showing 3.
        card->AntNumber(int(AntLists[i].size()));
    }
    // Has to precede the selection, because SelectAnt reads the card's badge to decide on the star
    // button's own badge.
    RefreshBadges();
    // Clearing the old selection makes the first card count as a new choice, so the previews of
    // the previous hero are hidden.
    selectInfo.reset();
    selectUIAnt = nullptr;
    if (!uiAntList.empty()) SelectAnt(uiAntList.front().Get(), AntLists.front().front());
    // Returns the filter to the first toggle, which shows all types. Turning it on filters through
    // the handler added in OnInit; if it is already on there is no change to report, so the filter
    // is called directly for the new cards.
    if (toggle01) {
        if (toggle01->on())
            ApplyFilter();
        else
            toggle01->SetOn(true);
    } else {
        ApplyFilter();
    }
}

void UISpecialAnt_new::RefreshBadges() {
    for (size_t i = 0; i < uiAntList.size() && i < AntLists.size(); ++i) {
        uiAntList[i]->IsRedPoint(false);
        uiAntList[i]->IsRedPoint(CanMerge(AntLists[i]));
    }
}

// A first tap selects a hero and fills the info block; another tap on the same hero opens star-up.
// RefreshAnt itself selects the first card and leaves touchTime at 1, so a single tap on that card
// is enough. A null card or hero is ignored.
void UISpecialAnt_new::SelectAnt(UISpecial* card, const std::shared_ptr<SaveSpecialAntInfo>& info) {
    if (!card || !info) return;
    if (info == selectInfo && touchTime != 0) {
        // Cleared so that, after star-up has been opened, the next tap on this card selects again
        // instead of reopening it at once.
        touchTime = 0;
        OpenStarUp();
        return;
    }
    // Tapping the same hero again leaves its previews in place.
    if (info != selectInfo) HidePreviews();
    ++touchTime;
    selectUIAnt = card;
    selectInfo = info;
    card->ReFreshLV();
    if (selectImg) {
        selectImg->SetActive(true);
        selectImg->transform()->SetParent(card->gameObject()->transform(), false);
        // The frame keeps its local position when it changes parent, so it is set back to the
        // card's anchor.
        if (auto* r = RosterRectOf(selectImg.Get())) r->SetAnchorPos({0.f, 0.f});
    }
    if (antInfoTF) antInfoTF->SetActive(true);
    if (antRawImg) antRawImg->gameObject()->SetActive(true);
    if (qualityTxt) qualityTxt->SetText(HeroGrowth::RosterQualityText(info->qualityType));
    if (DEFTxt) DEFTxt->SetText(Format("{0}", info->DEF.ToString()));
    if (ATKTxt) ATKTxt->SetText(Format("{0}", info->ATK.ToString()));
    if (HPTxt) HPTxt->SetText(Format("{0}", info->HP.ToString()));
    if (CETxt)
        CETxt->SetText(Format("{0}", EquationUtility::GetCE(info->ATK, info->DEF, info->HP).ToString()));
    if (nameTxt) {
        // A hero without a table row is logged, and the name label keeps its former text while the
        // rest of the block is still updated.
        const auto* row = DTSpecialAntMgr::Instance().GetDataById(info->Id);
        if (row)
            nameTxt->SetText(DictionaryText(row->Name()));
        else
            engine::Log::Error(Format("UISpecialAnt_new: no hero row {0}", info->Id));
    }
    // The price follows from the hero's current level alone.
    if (feedNumTxt) feedNumTxt->SetText(EquationUtility::UpSpecialAntPrice(info->lv).ToString());
    auto* red = Port<IRedPoints>::Installed();
    // Either reason is enough: the shared property red point is showing, or this card's group can
    // merge.
    const bool badge =
        (red && red->GetState("specialAnt", "Propertype") == RedPointState::Show) || card->IsRedPoint();
    // The old animation stops before the rotation is reset; otherwise it would go on turning the
    // badge, and a second one started below would run on top of it.
    m_StarPunch.Kill();
    if (starRedPoint) {
        starRedPoint->SetActive(badge);
        starRedPoint->transform()->SetLocalEuler({0.f, 0.f, 0.f});
        if (badge)
            m_StarPunch =
                platform::Tweens::PunchRotation(starRedPoint->transform(), {0.f, 0.f, 20.f}, 2.f, 5, 0.8f)
                    .Loops(-1);
    }
}

// Finds the card whose group holds this very record, compared by pointer, and selects the group's
// front hero, which may be a different copy. An unknown record changes nothing.
void UISpecialAnt_new::SelectAnt(const std::shared_ptr<SaveSpecialAntInfo>& info) {
    for (size_t i = 0; i < uiAntList.size() && i < AntLists.size(); ++i)
        for (const auto& hero : AntLists[i])
            if (hero == info) {
                // Without this, asking for the hero already selected would count as a second tap
                // and open star-up.
                touchTime = 0;
                SelectAnt(uiAntList[i].Get(), AntLists[i].front());
                return;
            }
}

// The panel object is activated before the callback runs. When no callback was set, cb is run at
// once so the caller's next step still happens.
void UISpecialAnt_new::ShowBreakStar(const std::shared_ptr<SaveSpecialAntInfo>& info, bool isMaxStar,
                                     std::function<void()> cb) {
    if (breakStar) breakStar->SetActive(true);
    if (onBreakStar)
        onBreakStar(info, isMaxStar, std::move(cb));
    else if (cb)
        cb();
}

void UISpecialAnt_new::ShowStarLight() {
    if (starLight) starLight->SetActive(true);
    if (onStarLight) onStarLight();
}

void UISpecialAnt_new::SetFragmentShown(bool shown) {
    if (fragment) fragment->SetActive(shown);
}

// Passes all groups along with the selected hero. The panel is made active before it receives the
// data, and the tap count is cleared even when nothing is selected.
void UISpecialAnt_new::OpenStarUp() {
    touchTime = 0;
    if (!selectInfo) return;
    if (starUp) starUp->SetActive(true);
    if (onStarUp) onStarUp(AntLists, selectInfo);
}

void UISpecialAnt_new::OpenFeed() {
    touchTime = 0;
    if (!selectInfo) return;
    // The opener ignores a request while the feeding form is open or loading, so a tap
    // that is both a click and a quick release opens it once.
    FormTips::Open(UIFormId::UISpecialAntFeed, selectInfo);
}

// Real time is used, so pausing or scaling game time does not change what counts as a tap.
void UISpecialAnt_new::PointerDown() {
    isPointDown = true;
    clickTime = engine::Time::realSinceStart;
}

void UISpecialAnt_new::PointerUp() {
    isPointDown = false;
    // A release exactly at TapSeconds still counts as a tap; after a longer hold this handler
    // opens nothing.
    if (engine::Time::realSinceStart - clickTime <= TapSeconds) OpenFeed();
}

// Shows the cards of the type chosen by the toggles, or all cards when none of the second to
// fourth is on. The selection and the info block are left as they are, even if the selected card
// becomes hidden.
void UISpecialAnt_new::ApplyFilter() {
    SpecialAntType only = SpecialAntType::None;
    if (toggle02 && toggle02->on())
        only = SpecialAntType(1);
    else if (toggle03 && toggle03->on())
        only = SpecialAntType(2);
    else if (toggle04 && toggle04->on())
        only = SpecialAntType(3);
    for (auto& card : uiAntList) {
        if (!card) continue;
        const auto& info = card->SaveInfo();
        // A card without hero data is visible only when no type is chosen.
        card->gameObject()->SetActive(only == SpecialAntType::None || (info && info->antType == only));
    }
    // Runs after the loop because the grid length depends on how many cards are still active.
    ExtendedPicture(grid.Get(), ShownCards(), MinRows, RowCount);
}

int UISpecialAnt_new::ShownCards() const {
    // Looks at each card's own active flag, not that of its parents, so the count also holds while
    // the form or the grid is hidden.
    return int(std::count_if(uiAntList.begin(), uiAntList.end(),
                             [](const auto& c) { return c && c->gameObject()->IsActiveSelf(); }));
}

} // namespace Moru
