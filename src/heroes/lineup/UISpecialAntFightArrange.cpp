/*
 * Runs the hero picker shown inside a battle. Open takes the battle mode and the fight, then
 * OnRefresh ranks the saved heroes, fits a card to each and switches on the first class toggle. A
 * tap goes to OnCard, which asks the battle mode whether the hero is placed and then either
 * removes it or plays the punch and passes on to PlaceOnSlot, where the answer is awaited. isPause
 * holds back placing taps until that answer. The slots live in the battle mode, and the marks on
 * the cards follow them.
 */
#include "heroes/lineup/UISpecialAntFightArrange.h"

#include <algorithm>

#include "combat/IFight.h"
#include "framework/Framework.h"
#include "framework/UIService.h"
#include "shell/forms/FormTips.h"
#include "core/Format.h"
#include "core/TimerTool.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "events/FightEvents.h"
#include "events/FireEvent.h"
#include "events/HeroGrowthEvents.h"
#include "heroes/growth/UISpecial.h"
#include "heroes/lineup/IArrange.h"
#include "heroes/lineup/UISpecialAntArrangeNew.h"
#include "platform/TransformTweens.h"
#include "save/records/RecordServices.h"
#include "save/records/SaveSpecialAntMgr.h"
#include "shell/GameEntry.h"
#include "shell/forms/FormCopies.h"
#include "shell/forms/GameUIMgr.h"
#include "shell/forms/UIExtension.h"
#include "shell/forms/WidgetPart.h"

namespace Moru {

namespace {

using HeroPtr = std::shared_ptr<SaveSpecialAntInfo>;

void CheckBadges() {
    Port<IRedPoints>::Get().CheckSpecialAntArrange();
}

} // namespace

void UISpecialAntFightArrange::OnCreate() {
    engine::GameObject* root = gameObject();
    BG = WidgetPart<engine::GameObject>(root, kBG);
    grid01 = WidgetPart<engine::GameObject>(root, kGrid01);
    antTypeTF = WidgetPart<engine::GameObject>(root, kAntType);
    tipsTF = WidgetPart<engine::GameObject>(root, kTips);
    finger = WidgetPart<engine::GameObject>(root, kFinger);
    tipsBtn = WidgetPart(root, kTipsButton);
    scrollRect = WidgetPart(root, kMask);
    uiAnt = ArrangeCards::CardOf(WidgetPart<engine::GameObject>(root, kAnt));
    uiAnt02 = ArrangeCards::CardOf(WidgetPart<engine::GameObject>(root, kAnt02));
    if (antTypeTF) {
        antTgGroup = antTypeTF->Get<engine::ToggleGroup>();
        if (!antTgGroup) antTgGroup = antTypeTF->AddComponent<engine::ToggleGroup>();
    }
    const DeclaredWidget<WidgetKind::Toggle>* toggles[] = {&kToggle01, &kToggle02, &kToggle03, &kToggle04};
    for (size_t i = 0; i < antToggles.size(); ++i) {
        antToggles[i] = WidgetPart(root, *toggles[i]);
        if (!antToggles[i]) continue;
        if (antTgGroup) antToggles[i]->SetGroup(antTgGroup.Get());
        antToggles[i]->OnChanged().Add([this](bool on) { OnAntTypeToggle(on); });
    }
    if (tipsBtn)
        tipsBtn->OnClick().Add([this] {
            if (tipsTF) tipsTF->SetActive(false);
        });
    if (auto* b = WidgetPart(root, kClose)) b->OnClick().Add([this] { Back(); });
    if (auto* b = WidgetPart(root, kFirst))
        b->OnClick().Add([this] {
            // A second tap while a fill still awaits a slot is dropped; two loops would otherwise
            // compete for the same free slots.
            if (!isArrangeSingle) ArrangeSingle();
        });
    if (auto* b = WidgetPart(root, kStart)) b->OnClick().Add([this] { StartFight(); });
    for (engine::GameObject* t :
         {uiAnt ? uiAnt->gameObject() : nullptr, uiAnt02 ? uiAnt02->gameObject() : nullptr, tipsTF.Get()})
        if (t) t->SetActive(false);
}

void UISpecialAntFightArrange::Open(IArrange* arrange, IFight* fight) {
    iArrangeControl = arrange;
    iFightControl = fight;
    gameObject()->SetActive(true);
    if (GameEntry::IsGuide()) {
        // The guide points at the panel first; the filter waits until it has.
        for (auto& t : antToggles)
            if (t) t->SetInteractable(false);
        // The timer can fire after the panel is gone, so it holds a Ref and looks the panel up
        // again. The delay is a length of time, ten times the current frame's.
        engine::Ref<UISpecialAntFightArrange> self(this);
        TimerTool::OpenOnce(GuideLockFrames * engine::Time::dt, [self] {
            if (UISpecialAntFightArrange* panel = self.Get())
                for (auto& t : panel->antToggles)
                    if (t) t->SetInteractable(true);
        });
    }
    OnRefresh();
}

// Sorting comes before RefreshList, which takes the cards in the save's order. isFirstSelect is
// set again before OnToggle, so that switching on the first toggle from code makes no filter
// sound.
void UISpecialAntFightArrange::OnRefresh() {
    saveData = SaveSpecialAntMgr::Instance().SaveData();
    isPause = false;
    isFirstSelect = true;
    SortAntList();
    RefreshList();
    OnToggle(true);
}

void UISpecialAntFightArrange::OnToggle(bool) {
    if (antTypeTF) antTypeTF->SetActive(true);
    if (grid01) grid01->SetActive(true);
    if (antToggles[0]) antToggles[0]->SetOn(true);
    if (scrollRect && grid01) scrollRect->SetContent(grid01->Get<engine::RectTransform>());
}

void UISpecialAntFightArrange::SortAntList() {
    if (!saveData) return;
    // In place: the save keeps this order and the other hero lists break ties by it.
    auto& list = saveData->antInfoList;
    // A selection sort that also moves null entries to the end: a null at best loses to any hero,
    // and a null at j is never picked. With B ranking above A, [null, A, B] picks B for index 0
    // and becomes [B, A, null].
    for (size_t i = 0; i + 1 < list.size(); ++i) {
        size_t best = i;
        for (size_t j = i + 1; j < list.size(); ++j)
            if (list[j] && (!list[best] || ArrangeCards::RanksAbove(*list[j], *list[best]))) best = j;
        if (best != i) std::swap(list[i], list[best]);
    }
}

void UISpecialAntFightArrange::RefreshList() {
    // Nulls are dropped first, so that card i and hero i belong together and no copy is made for
    // an empty entry.
    std::vector<HeroPtr> heroes;
    if (saveData)
        for (const auto& h : saveData->antInfoList)
            if (h) heroes.push_back(h);
    FitCopies(uiAntList01, heroes.size(), uiAnt ? uiAnt->gameObject() : nullptr, grid01.Get(),
              ArrangeCards::CardOf);
    for (size_t i = 0; i < uiAntList01.size() && i < heroes.size(); ++i) {
        UISpecial* card = uiAntList01[i].Get();
        if (!card) continue;
        card->SetInfo(heroes[i], 0);
        card->gameObject()->SetName(Format("{0}", heroes[i]->Id));
        engine::Ref<UISpecial> ref(card);
        // The tap reads the hero from the card itself, so a card that a later refresh gives to
        // another hero acts on its current one.
        card->Init([this, ref] {
            if (UISpecial* c = ref.Get()) OnCard(c);
        });
        card->SetSelect(iArrangeControl && iArrangeControl->IsArrange(*heroes[i]));
    }
}

void UISpecialAntFightArrange::OnCard(UISpecial* card) {
    if (!card->SaveInfo() || !iArrangeControl) return;
    if (iArrangeControl->IsArrange(*card->SaveInfo()))
        CancelSelect(card);
    else
        SelectFight(card->SaveInfo(), card);
}

void UISpecialAntFightArrange::OnAntTypeToggle(bool isOn) {
    ArrangeCards::FilterByClass(isOn, antToggles, uiAntList01, isFirstSelect);
}

// Slots count from 1, so 0 stands for none found: with slots 1 and 2 taken the loop stops at 3.
// The slot is fixed before the punch starts, and isPause keeps a second tap from choosing the same
// one meanwhile.
void UISpecialAntFightArrange::SelectFight(HeroPtr hero, UISpecial* card) {
    if (isPause || !hero || !card || !iArrangeControl) return;
    FormTips::UISound(PlaceSoundId);
    isPause = true;
    card->transform()->SetLocalScale(glm::vec3(1.f));
    int slot = 0;
    for (int s = 1; s <= iArrangeControl->GetMaxArrangeCount(); ++s)
        if (!iArrangeControl->IsArrange(s)) {
            slot = s;
            break;
        }
    if (slot == 0) {
        engine::Log::Debug(">>>>>>>>not solt");
        FormTips::AtTouchPixels("25131", 300.f, 2.5f);
        // No placing follows on this path, so the pause has to end here; otherwise placing taps
        // would be ignored until the next refresh.
        isPause = false;
        return;
    }
    engine::Ref<UISpecialAntFightArrange> self(this);
    engine::Ref<UISpecial> ref(card);
    ArrangeCards::Punch(card).OnComplete([self, ref, hero, slot] {
        if (UISpecialAntFightArrange* panel = self.Get()) panel->PlaceOnSlot(hero, ref, slot);
    });
}

// The arguments come by value because they are needed after the wait: the shared pointer keeps the
// hero alive, and the card is a Ref because it may go while the panel stays.
platform::Task<void> UISpecialAntFightArrange::PlaceOnSlot(HeroPtr hero, engine::Ref<UISpecial> card,
                                                           int slot) {
    engine::Ref<UISpecialAntFightArrange> self(this);
    // Taps that would place wait for the answer (isPause stays set meanwhile).
    const bool placed = co_await iArrangeControl->Arrange(hero, slot, false);
    // The panel may be gone after the wait, so no member is touched before this test. The pause
    // ends on a refusal too; the mark, event, badges and record belong to a placing that
    // succeeded.
    if (!self) co_return;
    isPause = false;
    if (!placed) co_return;
    if (card) card->SetSelect(true);
    FireEvent<SpecialAntArrangeEventArgs>(this, true, saveData ? saveData->fightCount : 0);
    CheckBadges();
    Port<IGameRecord>::Get().NormalRecord(
        Format("Deploy_BattleArray_{0}_{1}_{2}", hero->Id, hero->starNum, hero->lv));
}

// Acts at once, with no punch, no wait and no look at isPause. The saved count stops at 0 and is
// lowered before the badges are checked.
void UISpecialAntFightArrange::CancelSelect(UISpecial* card) {
    if (!card || !card->SaveInfo() || !iArrangeControl) return;
    FormTips::UISound(PlaceSoundId);
    card->SetSelect(false);
    if (saveData) saveData->fightCount = std::max(0, saveData->fightCount - 1);
    CheckBadges();
    iArrangeControl->UnArrange(card->SaveInfo());
    FireEvent<SpecialAntArrangeEventArgs>(this, true, 0);
}

// Takes the first unplaced hero in the saved order. After SortAntList that is the highest ranked
// one, so ArrangeSingle fills the slots from the best hero down.
HeroPtr UISpecialAntFightArrange::GetUnArrangeAntInfo() const {
    if (!saveData || !iArrangeControl) return nullptr;
    for (const auto& h : saveData->antInfoList)
        if (h && !iArrangeControl->IsArrange(*h)) return h;
    return nullptr;
}

// Fills the free slots in ascending order, one awaited placing at a time. With three slots, C
// already on slot 2 and the heroes ranked A, B, C, hero A goes to 1 and B to 3. It relies on
// IsArrange reporting a hero as placed after Arrange; otherwise the next step would pick the same
// hero again.
platform::Task<void> UISpecialAntFightArrange::ArrangeSingle() {
    engine::Ref<UISpecialAntFightArrange> self(this);
    isArrangeSingle = true;
    // Slots are read again at every step: a tap may fill one meanwhile.
    for (int s = 1; self && iArrangeControl && s <= iArrangeControl->GetMaxArrangeCount(); ++s) {
        if (iArrangeControl->IsArrange(s)) continue;
        HeroPtr hero = GetUnArrangeAntInfo();
        if (!hero) break;
        co_await iArrangeControl->Arrange(hero, s, false);
        if (!self) co_return;
        if (saveData) saveData->fightCount += 1;
        for (auto& card : uiAntList01)
            if (card && card->SaveInfo() == hero) card->SetSelect(true);
    }
    if (self) isArrangeSingle = false;
}

void UISpecialAntFightArrange::StartFight() {
    // Reads the marks on the cards, so a placing that is still awaited does not count yet.
    const bool anySelected =
        std::any_of(uiAntList01.begin(), uiAntList01.end(), [](const auto& c) { return c && c->isSelect; });
    if (!anySelected) {
        FormTips::AtTouchPixels("20299", 300.f, 2.5f);
        return;
    }
    gameObject()->SetActive(false);
    if (iArrangeControl) iArrangeControl->StartFightByButton();
    FireEvent<FightPauseContinueEventArgs>(this, 2);
}

// Opens the pause form with the fight as its argument; while that form is open, further taps do
// nothing.
void UISpecialAntFightArrange::Back() {
    auto* ui = framework::Svc<framework::UIService>();
    if (!ui || UIExtension::HasUIForm(*ui, int(UIFormId::UIPause))) return;
    UIExtension::OpenUIForm(*ui, UIFormId::UIPause, iFightControl);
}

void UISpecialAntFightArrange::Close() {
    gameObject()->SetActive(false);
}

void UISpecialAntFightArrange::OpenTips() {
    if (!tipsTF) return;
    tipsTF->SetActive(true);
    // Every call adds one more such action, as the layouts that wire it expect.
    if (tipsBtn)
        tipsBtn->OnClick().Add([this] {
            // Runs once for each earlier OpenTips call: after two calls, one tap adds 2 to the
            // saved slot.
            if (tipsTF) tipsTF->SetActive(false);
            if (saveData) saveData->slot += 1;
        });
}

void UISpecialAntFightArrange::OnClose() {
    FireEvent<CEChangeEventArgs>(this);
    Port<IGameRecord>::Get().NormalRecord("Main_Deployment_close");
    if (auto* rect = gameObject()->Get<engine::RectTransform>()) rect->SetInsetMin(glm::vec2(0.f));
}

// Removes nothing itself: once the punch ends, it hands both cards to the tips form. The third
// argument is not used.
void UISpecialAntFightArrange::CancelSelect(UISpecial* placeCard, UISpecial* gridCard, HeroPtr) {
    if (!gridCard) return;
    engine::Ref<UISpecial> grid(gridCard), place(placeCard);
    gridCard->transform()->SetLocalScale(glm::vec3(1.f));
    ArrangeCards::Punch(gridCard).OnComplete([grid, place] {
        FormTips::Open(UIFormId::UISpecialAntArrangeTips, UIArrangeTipsData{grid, place});
    });
}

} // namespace Moru
