/*
 * Runs the line-up form, where the player picks heroes for a fight against the enemies of an
 * opener's request. OnInit binds the widgets and handlers; OnOpen takes the request and the save,
 * then rebuilds the hero grid, the player's places and the enemy row. A tap on a card first plays
 * a punch tween with isPause set, and its completion calls Place or CancelSelectDelay. Those two
 * keep each hero's isFightLst flag, saveArrangeHeroList, the place cards in topHerosLst and the
 * shown strength in step. Leaving by the close or battle button goes through CloseAndCall, which
 * reports 0 or 1 to the opener.
 */
#include "heroes/lineup/UISpecialAntArrangeNew.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "colony/rooms/RoomSoldierSystem.h"
#include "combat/fighters/MonsterBaseEntity.h"
#include "combat/fighters/MonsterSystem.h"
#include "framework/Framework.h"
#include "framework/UIService.h"
#include "shell/forms/FormTips.h"
#include "core/Format.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "combat/fighters/InsectBaseData.h"
#include "events/FireEvent.h"
#include "events/FightEvents.h"
#include "events/HeroGrowthEvents.h"
#include "formulas/EquationUtility.h"
#include "heroes/growth/UISpecial.h"
#include "shell/forms/UICEChangeData.h"
#include "platform/Task.h"
#include "platform/TransformTweens.h"
#include "save/records/RecordServices.h"
#include "save/records/SaveSpecialAntMgr.h"
#include "shell/GameMgr.h"
#include "shell/camera/UICameraControl.h"
#include "shell/entities/EntityExtension.h"
#include "shell/forms/FormCopies.h"
#include "shell/forms/GameUIMgr.h"
#include "shell/forms/GridLayouts.h"
#include "shell/forms/UIExtension.h"
#include "shell/forms/WidgetPart.h"
#include "shell/scenes/FightScenes.h"

namespace Moru {

namespace {

using HeroPtr = std::shared_ptr<SaveSpecialAntInfo>;

// Both the grid cards and CalculatePlayerCE use this, so the sum over the line-up agrees with the
// numbers on its cards.
IdleNum ArrangeHeroCE(const SaveSpecialAntInfo& h) {
    return EquationUtility::GetCE(h.ATK, h.DEF, h.HP);
}

const char* ArrangeRoomLetter(RoomType room) {
    return room == RoomType::WorkAnt ? "W" : room == RoomType::PlantCollect ? "P" : "S";
}

// A card taken away: hidden at once, so no layout or lookup counts it before it goes.
void Discard(engine::GameObject* object) {
    if (!object) return;
    object->SetActive(false);
    engine::Destroy(object);
}

// The monster's info form closes a frame after the line-up does.
platform::Task<void> CloseMonsterInfoNextFrame() {
    co_await platform::Tasks::NextFrame();
    // The service and the form are looked up after the wait, since either may have gone during
    // that frame.
    if (auto* ui = framework::Svc<framework::UIService>())
        if (auto* info = UIExtension::GetUIForm(*ui, UIFormId::UIMonsterInfo))
            UIExtension::CloseUIForm(*ui, info);
}

} // namespace

// ---- shared card helpers ----

namespace ArrangeCards {

UISpecial* CardOf(engine::GameObject* object) {
    if (!object) return nullptr;
    if (auto* card = object->Get<UISpecial>()) return card;
    return object->AddComponent<UISpecial>();
}

platform::Tween Punch(UISpecial* card) {
    engine::Transform* t = card->transform();
    // Back to full size first, so a punch that follows one cut short does not start from a
    // shrunken card.
    t->SetLocalScale(glm::vec3(1.f));
    return platform::Tweens::PunchScale(t, glm::vec3(-0.2f), 0.2f, 1, 1.f);
}

void FilterByClass(bool isOn, const std::array<engine::Ref<engine::Toggle>, 4>& toggles,
                   const std::vector<engine::Ref<UISpecial>>& cards, bool& isFirstSelect) {
    // Switching toggles reports both the one going off and the one coming on; acting on the latter
    // alone filters once per switch. The flag then keeps the first filtering after opening silent.
    if (!isOn) return;
    if (isFirstSelect)
        isFirstSelect = false;
    else
        FormTips::UISound(UISpecialAntArrangeNew::FilterSoundId);
    static constexpr SpecialAntType kinds[] = {SpecialAntType::None, SpecialAntType::ShortTank,
                                               SpecialAntType::RemoteTank, SpecialAntType::Garrison};
    // The toggle's position picks the entry in kinds, so the two orders must match: toggle 2
    // leaves just the RemoteTank cards active. Position 0, also the result when no toggle is on,
    // shows every card.
    int which = 0;
    for (size_t i = 0; i < toggles.size(); ++i)
        if (toggles[i] && toggles[i]->on()) which = int(i);
    for (const auto& card : cards)
        if (card) card->gameObject()->SetActive(which == 0 || card->antType == kinds[which]);
}

// Quality decides first, then stars, then level, so 3 stars at level 10 beat 2 stars at level 50
// within one quality. On a full tie the lower Id wins, and a hero does not rank above itself.
bool RanksAbove(const SaveSpecialAntInfo& a, const SaveSpecialAntInfo& b) {
    if (a.qualityType != b.qualityType) return int(a.qualityType) > int(b.qualityType);
    if (a.starNum != b.starNum) return a.starNum > b.starNum;
    if (a.lv != b.lv) return a.lv > b.lv;
    return a.Id < b.Id;
}

void SetSiblingIndex(UISpecial* card, std::vector<engine::Ref<UISpecial>>& list, int index) {
    if (!card) return;
    auto it = std::find_if(list.begin(), list.end(), [card](const auto& r) { return r.Get() == card; });
    if (it != list.end()) list.erase(it);
    // The index counts positions with the card already taken out. Moving A to 2 in A, B, C, D
    // leaves B, C, D and then gives B, C, A, D; an index of 9 is clamped to 3. The transform gets
    // the same index, so the list and the children must share one order.
    index = std::clamp(index, 0, int(list.size()));
    list.insert(list.begin() + index, engine::Ref<UISpecial>(card));
    card->transform()->SetSiblingIndex(index);
}

// Finds the card's place by rank: before the first unselected card it ranks above, or at the end
// if there is none. Selected cards are stepped over but still count as positions. With a selected
// card, then qualities 5 and 3, a card of quality 4 goes to index 2.
void SetSiblingIndex(UISpecial* card, std::vector<engine::Ref<UISpecial>>& list) {
    if (!card || !card->SaveInfo()) return;
    auto it = std::find_if(list.begin(), list.end(), [card](const auto& r) { return r.Get() == card; });
    if (it != list.end()) list.erase(it);
    int index = int(list.size());
    for (size_t i = 0; i < list.size(); ++i) {
        UISpecial* other = list[i].Get();
        if (!other || other->isSelect || !other->SaveInfo()) continue;
        if (RanksAbove(*card->SaveInfo(), *other->SaveInfo())) {
            index = int(i);
            break;
        }
    }
    SetSiblingIndex(card, list, index);
}

} // namespace ArrangeCards

// ---- form ----

void UISpecialAntArrangeNew::OnInit(const framework::UserData& userData) {
    UGuiForm::OnInit(userData);
    BG = Widget<engine::GameObject>(kBG);
    gridPlayer = Widget<engine::GameObject>(kGridPlayer);
    gridEnemy = Widget<engine::GameObject>(kGridEnemy);
    enemyPlace = Widget<engine::GameObject>(kEnemyPlace);
    grid01 = Widget<engine::GameObject>(kGrid01);
    antTypeTF = Widget<engine::GameObject>(kAntType);
    scrollRect = Widget(kMask);
    CEHeroTxt = Widget(kCEHero);
    CEEnemyTxt = Widget(kCEEnemy);
    if (grid01 && !grid01->Get<engine::GridLayout>()) grid01->AddComponent<engine::GridLayout>();
    if (scrollRect && grid01) scrollRect->SetContent(grid01->Get<engine::RectTransform>());
    if (gridEnemy && !gridEnemy->Get<CustomGridGroup>()) gridEnemy->AddComponent<CustomGridGroup>();
    uiAnt = ArrangeCards::CardOf(Widget<engine::GameObject>(kAnt));
    uiAnt02 = ArrangeCards::CardOf(Widget<engine::GameObject>(kAnt02));
    // Each child adds an entry, even one without an Image, so the list's size is the number of
    // places that PlaceCount relies on.
    if (gridPlayer)
        for (size_t i = 0; i < gridPlayer->transform()->ChildCount(); ++i)
            antPlaceList.emplace_back(gridPlayer->transform()->Child(i)->gameObject()->Get<engine::Image>());
    if (antTypeTF) {
        antTgGroup = antTypeTF->Get<engine::ToggleGroup>();
        if (!antTgGroup) antTgGroup = antTypeTF->AddComponent<engine::ToggleGroup>();
    }
    const DeclaredWidget<WidgetKind::Toggle>* toggles[] = {&kToggle01, &kToggle02, &kToggle03, &kToggle04};
    bool anyOn = false;
    for (size_t i = 0; i < antToggles.size(); ++i) {
        antToggles[i] = Widget(*toggles[i]);
        if (!antToggles[i]) continue;
        if (antTgGroup) antToggles[i]->SetGroup(antTgGroup.Get());
        anyOn = anyOn || antToggles[i]->on();
        // Added here and not in OnOpen, so reopening the form does not stack a second handler on
        // the toggle.
        antToggles[i]->OnChanged().Add([this](bool on) { OnAntTypeToggle(on); });
    }
    // The filter starts at "all"; afterwards the toggles keep whatever the player chose.
    if (!anyOn && antToggles[0]) antToggles[0]->SetOnSilently(true);
    if (auto* close = Widget(kClose)) close->OnClick().Add([this] { CloseAndCall(0); });
    if (auto* battle = Widget(kBattle))
        battle->OnClick().Add([this] {
            if (saveArrangeHeroList.empty()) {
                FormTips::AtTouch("25129", 0.1f, 2.5f);
                return;
            }
            CloseAndCall(1);
        });
    // These three serve as templates: they stay hidden, and the copies cloned from them are
    // switched on one by one.
    for (engine::GameObject* t :
         {enemyPlace.Get(), uiAnt ? uiAnt->gameObject() : nullptr, uiAnt02 ? uiAnt02->gameObject() : nullptr})
        if (t) t->SetActive(false);
}

void UISpecialAntArrangeNew::OnOpen(const framework::UserData& userData) {
    UGuiForm::OnOpen(userData);
    // The pointer form of any_cast gives null on a type mismatch, so a shared request, a plain one
    // or neither may arrive. A plain one is copied; with neither, the request of an earlier
    // opening is dropped.
    if (const auto* shared = std::any_cast<std::shared_ptr<UIArrangeOpenData>>(&userData))
        openData = *shared;
    else if (const auto* plain = std::any_cast<UIArrangeOpenData>(&userData))
        openData = std::make_shared<UIArrangeOpenData>(*plain);
    else
        openData.reset();
    saveData = SaveSpecialAntMgr::Instance().SaveData();
    // Unlocks the form in case it was closed while a punch was still running.
    isPause = false;
    isFirstSelect = true;
    // The order matters: RefreshList reads the sorted list and fills saveArrangeHeroList, from
    // which RefreshPlayerArrange then builds the place cards.
    saveAntListSort = SortAntList();
    RefreshList();
    RefreshPlayerArrange();
    RefreshEnemyArrange();
}

void UISpecialAntArrangeNew::OnClose(bool isShutdown, const framework::UserData& userData) {
    if (UICameraControl* preview = UICameraControl::Instance()) preview->HideAllUIModel();
    FireEvent<CEChangeEventArgs>(this);
    Port<IGameRecord>::Get().NormalRecord("Main_Deployment_close");
    if (saveData) {
        for (const auto& h : saveData->antInfoList)
            if (h && h->isFightLst)
                Port<IGameRecord>::Get().NormalRecord(
                    Format("BattleArrayAnt_{0}_{1}_{2}", h->Id, h->starNum, h->lv));
        for (const auto& h : saveData->antInfoList)
            if (h && h->isGuard)
                Port<IGameRecord>::Get().NormalRecord(Format("GarrisonArrayAnt_{0}_{1}_{2}_{3}", h->Id,
                                                             h->starNum, h->lv,
                                                             ArrangeRoomLetter(h->roomType)));
    }
    UGuiForm::OnClose(isShutdown, userData);
}

void UISpecialAntArrangeNew::CloseAndCall(int value) {
    // The request outlives the close: the opener may reopen the form from its callback.
    std::shared_ptr<UIArrangeOpenData> request = openData;
    // Closing comes before the callback; the other way round, this call would close a form the
    // callback had just reopened.
    if (GameUIMgr* ui = GameUIMgr::Instance()) ui->CloseUI(this);
    if (request && request->callBack) request->callBack(value);
}

// Builds a request from the monsters of one nest and opens the form with it; a nest that is
// unknown or holds no monster opens nothing. The nest's strength is split evenly, so 900 over
// three monsters puts 300 on each card, while the enemy total shows the undivided 900. Each card
// takes the first monster's entity id.
void UISpecialAntArrangeNew::OpenForNest(int nestPosId) {
    MonsterSystem* monsters = MonsterSystem::Existing();
    if (!monsters) return;
    auto nest = monsters->NestDic().find(nestPosId);
    if (nest == monsters->NestDic().end() || !nest->second) return;
    std::vector<MonsterBaseEntity*> group;
    for (const auto& t : *nest->second)
        if (auto* monster = t ? t->gameObject()->Get<MonsterBaseEntity>() : nullptr) group.push_back(monster);
    if (group.empty()) return;
    const auto tip = group.front()->GetUITipInfo();
    const IdleNum nestCE = tip ? tip->fightNum : IdleNum();
    const int entityId = group.front()->insectBaseData() ? group.front()->insectBaseData()->EntityId() : 0;
    auto request = std::make_shared<UIArrangeOpenData>();
    const IdleNum share = nestCE * (1.f / float(group.size()));
    for (size_t i = 0; i < group.size(); ++i) {
        auto enemy = std::make_shared<InsectBaseData>(EntityExtension::GenerateSerialId(), entityId,
                                                      FightType::LandBoss);
        enemy->m_CE = share;
        request->enemyDataLst.push_back(std::move(enemy));
    }
    request->enemyCE = nestCE;
    // Captures the nest's id and no monster pointer, because the monsters may be gone by the time
    // the player leaves the form.
    request->callBack = [nestPosId](int value) {
        if (value == 1) {
            if (GameMgr* mgr = GameMgr::Existing()) mgr->isCanEnterFight = true;
            FightScenes::Enter(framework::EventMode::Queued, nullptr, SceneType::Boss,
                               framework::UserData(nestPosId));
        }
        CloseMonsterInfoNextFrame();
    };
    if (GameUIMgr* ui = GameUIMgr::Instance()) ui->OpenUI(UIFormId::UISpecialAntArrange, request);
}

// A slot of 5 with 4 places in the layout gives 4. Without a save the result is 0, and SelectFight
// then turns every hero away as if the line-up were full.
int UISpecialAntArrangeNew::PlaceCount() const {
    const int slot = saveData ? saveData->slot : 0;
    // A save or guide may ask for more places than the layout holds.
    return std::min(slot, int(antPlaceList.size()));
}

std::vector<std::shared_ptr<SaveSpecialAntInfo>> UISpecialAntArrangeNew::SortAntList() const {
    std::vector<HeroPtr> list;
    if (saveData)
        for (const auto& h : saveData->antInfoList)
            if (h) list.push_back(h);
    // Ties keep the saved order, which the in-battle panel ranks in place.
    std::stable_sort(list.begin(), list.end(), [](const HeroPtr& a, const HeroPtr& b) {
        // Heroes in the line-up lead the grid. RefreshList copies them in this order, so on
        // opening Place1 goes to the flagged hero of the highest quality, whatever order they were
        // picked in.
        if (a->isFightLst != b->isFightLst) return a->isFightLst;
        if (a->qualityType != b->qualityType) return int(a->qualityType) > int(b->qualityType);
        if (a->starNum != b->starNum) return a->starNum > b->starNum;
        return a->lv > b->lv;
    });
    return list;
}

void UISpecialAntArrangeNew::RefreshList() {
    saveArrangeHeroList.clear();
    for (const auto& h : saveAntListSort)
        if (h->isFightLst) saveArrangeHeroList.push_back(h);
    const size_t n = saveAntListSort.size();
    FitCopies(gridHeroList, n, uiAnt ? uiAnt->gameObject() : nullptr, grid01.Get(), ArrangeCards::CardOf,
              {.hideDropped = true});
    for (size_t i = 0; i < gridHeroList.size() && i < n; ++i) {
        UISpecial* card = gridHeroList[i].Get();
        if (!card) continue;
        const HeroPtr& hero = saveAntListSort[i];
        card->gameObject()->SetName(Format("{0}", hero->Id));
        card->InitUI(hero, 0);
        card->SetCE(ArrangeHeroCE(*hero));
        engine::Ref<UISpecial> ref(card);
        card->OnClickEvent([this, ref] {
            if (UISpecial* c = ref.Get()) OnGridCard(c);
        });
        // Compares records and not Ids: where the player owns two heroes of one Id, just the one
        // placed is marked.
        card->SetSelect(std::find(saveArrangeHeroList.begin(), saveArrangeHeroList.end(), hero) !=
                        saveArrangeHeroList.end());
    }
    // Four cards a row; the grid grows past the rows its viewport shows.
    FitGridRows(grid01.Get(), int(n), RowsInView, 4);
}

engine::GameObject* UISpecialAntArrangeNew::PlaceNamed(int i) const {
    return gridPlayer ? gridPlayer->FindChild(Format("Place{0}", i)) : nullptr;
}

bool UISpecialAntArrangeNew::HoldsCard(engine::GameObject* place) const {
    return std::any_of(topHerosLst.begin(), topHerosLst.end(),
                       [place](const auto& c) { return c && c->gameObject()->parent() == place; });
}

void UISpecialAntArrangeNew::SetPlaceSprite(engine::GameObject* place, const char* sprite) {
    if (auto* image = place ? place->Get<engine::Image>() : nullptr) image->SetSpriteName(sprite);
}

// Clones the hidden template under the place and registers the card in topHerosLst. Being a child
// of the place is what marks it as taken: HoldsCard compares that parent, and CancelSelectDelay
// uses it to find the sprite to reset.
UISpecial* UISpecialAntArrangeNew::NewPlaceCard(engine::GameObject* place, const HeroPtr& hero) {
    if (!uiAnt02 || !place) return nullptr;
    engine::GameObject* copy = engine::Clone(*uiAnt02->gameObject(), place, false);
    copy->transform()->SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
    copy->transform()->SetLocalPosition(glm::vec3(0.f));
    copy->SetActive(true);
    UISpecial* card = ArrangeCards::CardOf(copy);
    topHerosLst.emplace_back(card);
    card->SetArrangeHeroInfo(hero);
    engine::Ref<UISpecial> ref(card);
    card->OnClickEvent([this, ref] {
        if (UISpecial* c = ref.Get()) CancelSelect(c);
    });
    SetPlaceSprite(place, TakenPlace);
    return card;
}

void UISpecialAntArrangeNew::RefreshPlayerArrange() {
    for (auto& card : topHerosLst)
        if (card) Discard(card->gameObject());
    topHerosLst.clear();
    for (auto& image : antPlaceList) {
        if (!image) continue;
        image->SetSpriteName(EmptyPlace);
        image->transform()->SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
    }
    // Place names count from 1, so entry 0 goes to Place1. The old cards are dropped above, before
    // new ones are registered.
    for (size_t i = 0; i < saveArrangeHeroList.size(); ++i) {
        engine::GameObject* place = PlaceNamed(int(i) + 1);
        if (!place) {
            // More heroes flagged than the layout has places: listed as placed, no card.
            engine::Log::Warn(Format("UISpecialAntArrangeNew: no place {0} for hero {1}", int(i) + 1,
                                     saveArrangeHeroList[i]->Id));
            continue;
        }
        NewPlaceCard(place, saveArrangeHeroList[i]);
    }
    curPlayerCE = CalculatePlayerCE();
    if (CEHeroTxt) CEHeroTxt->SetText(curPlayerCE.ToString());
}

void UISpecialAntArrangeNew::RefreshEnemyArrange() {
    // Walks backwards so that a child leaving at once does not shift those still to be visited;
    // with three children i runs 2, 1, 0. The name test is a prefix match, so children with other
    // names stay.
    if (gridEnemy)
        for (size_t i = gridEnemy->transform()->ChildCount(); i-- > 0;) {
            engine::GameObject* child = gridEnemy->transform()->Child(i)->gameObject();
            const std::string& name = child->name();
            if (name.size() >= 10 && name.rfind("EnemyPlace", 0) == 0) Discard(child);
        }
    topEnemysLst.clear();
    if (!openData) return;
    for (const auto& entry : openData->enemyDataLst) {
        if (!entry || !enemyPlace || !gridEnemy || !uiAnt02) continue;
        engine::GameObject* place = engine::Clone(*enemyPlace, gridEnemy.Get(), false);
        place->transform()->SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
        place->SetActive(true);
        SetPlaceSprite(place, EnemyPlaceSprite);
        engine::GameObject* copy = engine::Clone(*uiAnt02->gameObject(), place, false);
        copy->SetActive(true);
        UISpecial* card = ArrangeCards::CardOf(copy);
        topEnemysLst.emplace_back(card);
        card->SetArrangeEnemyInfo(entry->EntityId(), entry->m_CE);
        copy->transform()->SetLocalPosition(glm::vec3(0.f));
    }
    if (auto* layout = gridEnemy ? gridEnemy->Get<CustomGridGroup>() : nullptr) layout->ReFreshGrid();
    if (CEEnemyTxt) CEEnemyTxt->SetText(openData->enemyCE.ToString());
}

void UISpecialAntArrangeNew::OnGridCard(UISpecial* card) {
    if (card->isSelect)
        CancelSelect(card);
    else if (card->SaveInfo())
        SelectFight(card->SaveInfo(), card);
}

void UISpecialAntArrangeNew::SelectFight(const HeroPtr& hero, UISpecial* card) {
    if (isPause || !hero || !card) return;
    // Fullness is tested before the duplicate Id, so a second hero of the same Id gets the "full"
    // tip when no place is left.
    if (int(saveArrangeHeroList.size()) >= PlaceCount()) {
        FormTips::AtTouch("25131", 0.2f, 2.5f);
        return;
    }
    const bool sameId = std::any_of(saveArrangeHeroList.begin(), saveArrangeHeroList.end(),
                                    [&](const HeroPtr& h) { return h->Id == hero->Id; });
    if (sameId) {
        FormTips::AtTouch("25130", 0.2f, 2.5f);
        return;
    }
    FormTips::UISound(PlaceSoundId);
    // Holds off further taps until the punch ends; otherwise a second hero could pass the checks
    // above before this one is added, and the line-up could exceed its places.
    isPause = true;
    engine::Ref<UISpecial> ref(card);
    engine::Ref<UISpecialAntArrangeNew> self(this);
    // The form or card may be destroyed during the tween, hence the Refs. The lock is released
    // before the card is looked at, so a lost card does not leave the form blocked.
    ArrangeCards::Punch(card).OnComplete([self, ref, hero] {
        UISpecialAntArrangeNew* form = self.Get();
        if (!form) return;
        form->isPause = false;
        if (UISpecial* c = ref.Get()) form->Place(hero, c);
    });
}

void UISpecialAntArrangeNew::Place(const HeroPtr& hero, UISpecial* card) {
    // The record is shared with the save, so the hero counts as placed there at once, without a
    // separate confirm step.
    hero->isFightLst = true;
    saveArrangeHeroList.push_back(hero);
    engine::GameObject* place = PlaceNamed(int(topHerosLst.size()) + 1);
    // The next place by count may be taken after a removal. With Place1 to Place3 filled and the
    // first hero removed, two cards remain and Place3 is tried; it holds a card, so the scan goes
    // on to find Place1.
    if (!place || HoldsCard(place)) {
        place = nullptr;
        for (size_t i = 0; gridPlayer && i < gridPlayer->transform()->ChildCount(); ++i) {
            engine::GameObject* p = gridPlayer->transform()->Child(i)->gameObject();
            if (!HoldsCard(p)) {
                place = p;
                break;
            }
        }
    }
    if (place)
        NewPlaceCard(place, hero);
    else
        engine::Log::Warn(Format("UISpecialAntArrangeNew: no free place for hero {0}", hero->Id));
    card->SetSelect(true);
    const int count = int(saveArrangeHeroList.size());
    // Records the largest line-up reached, not the present one: going from two heroes to three
    // stores 3 and fires the event, while removing one and adding it back does neither.
    if (saveData && saveData->fightCount < count) {
        saveData->fightCount = count;
        FireEvent<SpecialAntArrangeEventArgs>(this, true, saveData->fightCount);
    }
    Port<IGameRecord>::Get().NormalRecord(
        Format("Deploy_BattleArray_{0}_{1}_{2}", hero->Id, hero->starNum, hero->lv));
    ChangeCE();
}

void UISpecialAntArrangeNew::CancelSelect(UISpecial* card) {
    if (isPause || !card || !card->SaveInfo()) return;
    isPause = true;
    const HeroPtr hero = card->SaveInfo();
    // The tap may come from the grid card or the place card, so both are looked up by their shared
    // record. The punch plays on the one tapped.
    UISpecial* placeCard = nullptr;
    UISpecial* gridCard = nullptr;
    for (auto& c : topHerosLst)
        if (c && c->SaveInfo() == hero) placeCard = c.Get();
    for (auto& c : gridHeroList)
        if (c && c->SaveInfo() == hero) gridCard = c.Get();
    engine::Ref<UISpecial> placeRef(placeCard), gridRef(gridCard);
    engine::Ref<UISpecialAntArrangeNew> self(this);
    ArrangeCards::Punch(card).OnComplete([self, placeRef, gridRef, hero] {
        UISpecialAntArrangeNew* form = self.Get();
        if (!form) return;
        form->isPause = false;
        // A hero listed as placed without a place card still comes out of the line-up.
        if (!gridRef) return;
        // The grid card may have been given another hero while the tween ran, and that hero must
        // not be taken out instead.
        if (gridRef->SaveInfo() != hero) return;
        form->CancelSelectDelay(placeRef.Get(), gridRef.Get());
    });
}

void UISpecialAntArrangeNew::CancelSelectDelay(UISpecial* placeCard, UISpecial* gridCard) {
    if (!gridCard) return;
    const HeroPtr hero = gridCard->SaveInfo();
    if (placeCard) {
        // The parent and serialId are read while the card still exists, and it leaves topHerosLst
        // before it is discarded, so HoldsCard sees the place as free straight away.
        SetPlaceSprite(placeCard->gameObject()->parent(), EmptyPlace);
        if (UICameraControl* preview = UICameraControl::Instance()) preview->HideUIModel(placeCard->serialId);
        topHerosLst.erase(std::remove_if(topHerosLst.begin(), topHerosLst.end(),
                                         [placeCard](const auto& c) { return c.Get() == placeCard; }),
                          topHerosLst.end());
        Discard(placeCard->gameObject());
    }
    FormTips::UISound(PlaceSoundId);
    saveArrangeHeroList.erase(std::remove(saveArrangeHeroList.begin(), saveArrangeHeroList.end(), hero),
                              saveArrangeHeroList.end());
    if (hero) hero->isFightLst = false;
    gridCard->SetSelect(false);
    // Called once the flag is cleared, so a check that reads the save finds this hero out of the
    // line-up.
    Port<IRedPoints>::Get().CheckSpecialAntArrange();
    ChangeCE();
}

IdleNum UISpecialAntArrangeNew::CalculatePlayerCE() const {
    IdleNum sum;
    for (const auto& h : saveArrangeHeroList)
        sum = sum + ArrangeHeroCE(*h);
    return sum;
}

// Shows how far the strength moved and makes the new total the base for the next change. The
// difference is kept positive and isAdd carries the direction: from 500 to 420 gives isAdd false,
// CE01 420 and CE02 80. An unchanged total counts as not added, with a difference of zero.
void UISpecialAntArrangeNew::ChangeCE() {
    RoomSoldierSystem* soldiers = RoomSoldierSystem::Instance();
    const IdleNum total = soldiers ? soldiers->GetCETotal() : CalculatePlayerCE();
    UICEChangeData change;
    change.isAdd = total > curPlayerCE;
    change.CE01 = total;
    change.CE02 = total > curPlayerCE ? total - curPlayerCE : curPlayerCE - total;
    change.addLv = 0;
    FormTips::Open(UIFormId::UICEChange, change);
    curPlayerCE = total;
    if (CEHeroTxt) CEHeroTxt->SetText(curPlayerCE.ToString());
}

// All four toggles report here, sharing isFirstSelect, so whichever comes on first after opening
// is the silent one.
void UISpecialAntArrangeNew::OnAntTypeToggle(bool isOn) {
    ArrangeCards::FilterByClass(isOn, antToggles, gridHeroList, isFirstSelect);
}

} // namespace Moru
