/*
 * Shows the player's soldiers as cards in a fixed grid and lets a tap move one between defending
 * and attacking. RefreshList sorts the save's two soldier lists in place, deals them onto the
 * cards section by section and leaves uiAntIndex at the number of filled cards. A tap does not
 * deal again: OnClickAnt switches the soldier's group at once, then a timer lifts that one card
 * out and puts it back where GetInserAntIndex says. For this to work, uiAntList must keep the
 * order of the grid's children, and the list pointers must be taken from the current save before
 * any refresh.
 */
#include "battles/invade/UIDefense.h"

#include <algorithm>

#include "battles/HuntingFightSystem.h"
#include "combat/fighters/SoldierSystem.h"
#include "core/TimerTool.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "events/FightEvents.h"
#include "events/FireEvent.h"
#include "platform/TransformTweens.h"
#include "platform/Tween.h"
#include "save/archive/SavePlayerMgr.h"
#include "save/records/SaveFightData.h"
#include "shell/camera/AntCameraRangeControl.h"
#include "shell/forms/FormTips.h"
#include "shell/forms/GameUIMgr.h"
#include "shell/forms/WidgetPart.h"

namespace Moru {

namespace {
// Every group other than DefAnt counts as not defending here, not just AttackAnt.
bool IsDefender(const SaveSoldierAntDataBase& ant) {
    return ant.groupType == InsectGroupType::DefAnt;
}
} // namespace

// ---- the card ----

void UIDefenseAnt::OnCreate() {
    // Looks up the card's parts once, so the setters below only have to test their references. The
    // star list is emptied first, so a second call would not leave six entries in it.
    engine::GameObject* self = gameObject();
    noneAnt = WidgetPart(self, kNoneAnt);
    auto* info = WidgetPart<engine::GameObject>(self, kAntInfo);
    amtInfo = info;
    clickBtn = WidgetPart(self, kAntImg);
    ant_Img = WidgetPart<engine::Image>(self, kAntImg);
    defense_Img = WidgetPart(self, kDefenseImg);
    starImg.clear();
    for (const auto& star : {kStar1, kStar2, kStar3})
        starImg.emplace_back(WidgetPart(self, star));
}

// The picture, the stars and the tap button all lie under AntInfo, so hiding that one object
// clears the slot. What remains is the placeholder at half opacity.
void UIDefenseAnt::SetNoneAnt() {
    if (engine::Image* none = noneAnt.Get()) {
        none->gameObject()->SetActive(true);
        none->color = glm::vec4(1.f, 1.f, 1.f, EmptyAlpha);
    }
    if (engine::GameObject* info = amtInfo.Get()) info->SetActive(false);
}

// Undoes SetNoneAnt and fills in the soldier. Stars light from the left: with starNum 2, indices 0
// and 1 get the first sprite and index 2 the other. A starNum above 3 simply lights all three.
void UIDefenseAnt::SetAntInfo(Moru::AntType antType, int starNum) {
    if (engine::Image* none = noneAnt.Get()) {
        none->color = glm::vec4(1.f);
        none->gameObject()->SetActive(false);
    }
    if (engine::GameObject* info = amtInfo.Get()) info->SetActive(true);
    if (engine::Image* icon = ant_Img.Get())
        icon->SetSpriteName(antType == Moru::AntType::Remote ? "Train/icon_mayi_yuancheng_1"
                                                             : "Train/icon_mayi_jinzhan_1");
    for (size_t i = 0; i < starImg.size(); ++i)
        if (engine::Image* star = starImg[i].Get())
            star->SetSpriteName(int(i) < starNum ? "Train/icon_xingxing_1" : "Train/icon_xingxing_2");
}

void UIDefenseAnt::DisplayDefense(bool isDef) {
    if (engine::Image* mark = defense_Img.Get()) mark->gameObject()->SetActive(isDef);
}

void UIDefenseAnt::ClickEvent(std::function<void()> btnEvent) {
    engine::Button* button = clickBtn.Get();
    if (!button) return;
    // Cards are bound again on each refresh and after each move, so the old handler has to go
    // first; otherwise one tap would run OnClickAnt several times.
    button->OnClick().Clear();
    button->OnClick().Add(std::move(btnEvent));
}

void UIDefenseAnt::PlayClickEffect() {
    engine::Image* icon = ant_Img.Get();
    if (!icon) return;
    engine::Transform* t = icon->transform();
    platform::Sequence seq;
    seq.Append(platform::Tweens::PunchScale(t, glm::vec3(0.3f), 0.3f, 1, 1.f));
    // Join runs the sideways punch together with the scale punch, so the whole effect takes 0.3
    // seconds and not 0.6.
    seq.Join(platform::Tweens::PunchPosition(t, glm::vec3(10.f, 0.f, 0.f), 0.3f, 1, 1.f));
}

// ---- the line-up ----

void UIDefense::OnInit(const framework::UserData& userData) {
    UGuiForm::OnInit(userData);
    soldierAntData = &SavePlayerMgr::Instance().GetSholdierData();
    cameraControl = AntCameraRangeControl::Instance();
    // Cards are collected in child order, which makes an index in uiAntList equal to a sibling
    // index as long as each grid child carries a card. OnClickAnt uses one number for both.
    grid = Widget<engine::GameObject>(kGrid);
    uiAntList.clear();
    if (engine::GameObject* g = grid.Get())
        for (size_t i = 0; i < g->ChildCount(); ++i)
            if (auto* card = g->Child(i)->Get<UIDefenseAnt>()) uiAntList.emplace_back(card);
    if (auto* close = Widget(kClose)) close->OnClick().Add([this] { OnClose(); });
    if (auto* sort = Widget(kSortBtn)) sort->OnClick().Add([this] { SwitchSort(); });
    if (auto* autoBtn = Widget(kAutoBtn))
        autoBtn->OnClick().Add([this] {
            // The assignment changes the soldiers' groups in the save, so the event goes out
            // before the lists are taken and dealt again.
            FireEventNow<SoldierAutoAssignEventArgs>(this, nullptr);
            TakeLists();
            RefreshList();
        });
}

void UIDefense::OnOpen(const framework::UserData& userData) {
    UGuiForm::OnOpen(userData);
    // The save may have been replaced (a new world, a reload) since the form was made.
    soldierAntData = &SavePlayerMgr::Instance().GetSholdierData();
    cameraControl = AntCameraRangeControl::Instance();
    TakeLists();
    RefreshList();
}

// Points at the save's own vectors and copies nothing, so sorting for display also reorders the
// saved lists. OnOpen repeats this because the pointers are only as good as the save they came
// from.
void UIDefense::TakeLists() {
    if (!soldierAntData) return;
    remoteAntLst = &soldierAntData->remoteAntLst;
    shortAntLst = &soldierAntData->shortAntLst;
}

// A selection sort that dereferences each entry, so null soldiers must be erased first. A defender
// with one star goes ahead of an attacker with three; within a group more stars win. Equal
// soldiers can trade places through the swap: stars 1a, 1b, 2 come out as 2, 1b, 1a.
template <class T> void UIDefense::SortSoldiers(std::vector<std::shared_ptr<T>>& list) {
    for (size_t i = 0; i + 1 < list.size(); ++i) {
        size_t best = i;
        for (size_t j = i + 1; j < list.size(); ++j) {
            const SaveSoldierAntDataBase& b = *list[best];
            const SaveSoldierAntDataBase& c = *list[j];
            if (IsDefender(c)) {
                if (!IsDefender(b) || b.starNum < c.starNum) best = j;
            } else if (!IsDefender(b) && b.starNum < c.starNum) {
                best = j;
            }
        }
        std::swap(list[best], list[i]);
    }
}

// Rebuilds the whole line-up. With melee first, the sections are melee defenders, ranged
// defenders, melee attackers, ranged attackers; the other setting swaps the kinds inside each
// group. Soldiers in any other group get no card, and cards past the last filled one turn into
// empty slots.
void UIDefense::RefreshList() {
    uiAntIndex = 0;
    if (remoteAntLst) {
        std::erase(*remoteAntLst, nullptr);
        SortSoldiers(*remoteAntLst);
    }
    if (shortAntLst) {
        std::erase(*shortAntLst, nullptr);
        SortSoldiers(*shortAntLst);
    }
    const bool meleeFirst = !soldierAntData || soldierAntData->isDefault;
    for (InsectGroupType group : {InsectGroupType::DefAnt, InsectGroupType::AttackAnt}) {
        if (meleeFirst) {
            ShowShortAntList(group, Moru::AntType::Short);
            ShowRemoteAntList(group, Moru::AntType::Remote);
        } else {
            ShowRemoteAntList(group, Moru::AntType::Remote);
            ShowShortAntList(group, Moru::AntType::Short);
        }
    }
    for (size_t i = size_t(uiAntIndex); i < uiAntList.size(); ++i)
        if (UIDefenseAnt* card = uiAntList[i].Get()) card->SetNoneAnt();
}

template <class T>
void UIDefense::ShowSection(std::vector<std::shared_ptr<T>>* list, InsectGroupType groupType,
                            Moru::AntType antType) {
    if (!list) return;
    for (const auto& ant : *list) {
        if (ant->groupType != groupType) continue;
        if (size_t(uiAntIndex) >= uiAntList.size()) {
            // The form holds a fixed number of cards; a soldier past them is not shown.
            engine::Log::Error("UIDefense: no card left for soldier " + std::to_string(ant->Id));
            return;
        }
        // The index moves on even if the card reference has gone null, so later soldiers keep
        // their places.
        ShowAntInfo(uiAntList[size_t(uiAntIndex)].Get(), ant, antType);
        ++uiAntIndex;
    }
}

void UIDefense::ShowShortAntList(InsectGroupType groupType, Moru::AntType antType) {
    ShowSection(shortAntLst, groupType, antType);
}

void UIDefense::ShowRemoteAntList(InsectGroupType groupType, Moru::AntType antType) {
    ShowSection(remoteAntLst, groupType, antType);
}

void UIDefense::ShowAntInfo(UIDefenseAnt* uiAnt, const std::shared_ptr<SaveSoldierAntDataBase>& antData,
                            Moru::AntType antType) {
    if (!uiAnt || !antData) return;
    uiAnt->SetAntInfo(antType, antData->starNum);
    uiAnt->DisplayDefense(IsDefender(*antData));
    uiAnt->AntType = antType;
    uiAnt->AntData = antData;
    // The handler holds the card, not its index, so it stays right when the card moves within the
    // grid.
    uiAnt->ClickEvent([this, uiAnt] { OnClickAnt(uiAnt); });
}

void UIDefense::OnClickAnt(UIDefenseAnt* defAnt) {
    if (!defAnt || defAnt->isPause || !defAnt->AntData) return;
    // Own reference, so the soldier stays alive through the group switch whatever happens to the
    // card's pointer.
    const std::shared_ptr<SaveSoldierAntDataBase> ant = defAnt->AntData;
    HuntingFightSystem* hunt = HuntingFightSystem::instance();
    // While a hunt runs, a soldier who is not defending cannot be called home; a defender may
    // still be sent out.
    if (!IsDefender(*ant) && hunt && hunt->isHunting) {
        FormTips::AtTouch("25141", TipRaise, TipSeconds);
        return;
    }
    // Blocks further taps on this card until the timer below has moved it.
    defAnt->isPause = true;
    defAnt->PlayClickEffect();
    const bool becomesDefender = !IsDefender(*ant);
    defAnt->DisplayDefense(becomesDefender);
    FormTips::UISound(ClickSound);
    if (SoldierSystem* soldiers = SoldierSystem::Existing()) {
        soldiers->SwitchSoldierGroup(ant,
                                     becomesDefender ? InsectGroupType::DefAnt : InsectGroupType::AttackAnt);
        if (AntCameraRangeControl* camera = cameraControl.Get())
            camera->MoveToTargetPos(soldiers->GetSoldierAntPos(ant), CameraDistance, CameraSeconds,
                                    CameraSeconds);
    }
    // A soldier on its way between its posts is in neither group's list and keeps its
    // group: the mark shows the group it has.
    defAnt->DisplayDefense(IsDefender(*ant));
    // The form or the card may be destroyed before the timer fires, so the callback holds checked
    // references and gives up if either is gone.
    engine::Ref<UIDefense> self(this);
    engine::Ref<UIDefenseAnt> card(defAnt);
    TimerTool::OpenOnce(SwitchSeconds, [self, card] {
        UIDefense* form = self.Get();
        UIDefenseAnt* c = card.Get();
        if (!form || !c) return;
        c->isPause = false;
        auto it = std::find_if(form->uiAntList.begin(), form->uiAntList.end(),
                               [c](const engine::Ref<UIDefenseAnt>& r) { return r.Get() == c; });
        if (it == form->uiAntList.end() || !c->AntData) return;
        // The card leaves the list and the count together, so the search below sees only the other
        // filled cards and never compares the soldier with itself.
        form->uiAntIndex -= 1;
        form->uiAntList.erase(it);
        const int index = form->GetInserAntIndex(c->AntType, *c->AntData);
        c->transform()->SetSiblingIndex(index);
        form->uiAntList.insert(form->uiAntList.begin() + index, engine::Ref<UIDefenseAnt>(c));
        form->uiAntIndex += 1;
        form->RefreshButton();
    });
}

// Gives the slot after the last card that must stand before this soldier, using the section order
// of RefreshList. Say melee is first and the cards are defending melee 3 and 1 stars, defending
// ranged 2, attacking melee 3. A two-star melee defender gets index 1; a two-star melee attacker
// gets 4. Cards with equal stars do not precede, so the soldier lands ahead of its equals. The
// moving card must already be out of the list.
int UIDefense::GetInserAntIndex(Moru::AntType antType, const SaveSoldierAntDataBase& antData) const {
    const Moru::AntType first =
        !soldierAntData || soldierAntData->isDefault ? Moru::AntType::Short : Moru::AntType::Remote;
    const bool defender = IsDefender(antData);
    int result = 0;
    for (int i = 0; i < uiAntIndex && size_t(i) < uiAntList.size(); ++i) {
        const UIDefenseAnt* card = uiAntList[size_t(i)].Get();
        if (!card || !card->AntData) continue;
        const bool cardDef = IsDefender(*card->AntData);
        const bool more = card->AntData->starNum > antData.starNum;
        bool precedes;
        if (antType == first)
            precedes = defender ? cardDef && card->AntType == antType && more
                                : cardDef || (card->AntType == antType && more);
        else
            precedes = defender ? cardDef && (card->AntType == first || more)
                                : cardDef || card->AntType == first || more;
        if (precedes) result = i + 1;
    }
    return result;
}

void UIDefense::RefreshButton() {
    for (int i = 0; i < uiAntIndex && size_t(i) < uiAntList.size(); ++i)
        if (UIDefenseAnt* card = uiAntList[size_t(i)].Get())
            card->ClickEvent([this, card] { OnClickAnt(card); });
}

// The choice is kept in the save data, so it holds the next time the form opens.
void UIDefense::SwitchSort() {
    if (soldierAntData) soldierAntData->isDefault = !soldierAntData->isDefault;
    RefreshList();
}

void UIDefense::OnClose() {
    if (GameUIMgr* ui = GameUIMgr::Instance()) ui->CloseUI(this);
}

} // namespace Moru
