/*
 * Lets the player fill the scene's hero points from a list of roster cards. OnInit collects the
 * slot points and wires the filter toggles; each opening then rebuilds one card per hero and
 * applies the current filter. A tapped card claims the lowest free slot in slotDic, and its model
 * is requested from the entity service and placed in a callback. Slot numbers are indices into
 * posLst, so the order of the points in the scene decides which one fills first.
 */
#include "battles/occupy/UIOccupySelectAnt.h"

#include "engine/Log.h"
#include "engine/ui/Layout.h"
#include "engine/Navigation.h"
#include "engine/Scene.h"
#include "framework/DataTable.h"
#include "framework/EntityService.h"
#include "framework/Framework.h"
#include "heroes/SpecialAntBaseData.h"
#include "heroes/growth/UISpecial.h"
#include "heroes/lineup/UISpecialAntArrangeNew.h"
#include "save/records/SaveOccupyMgr.h"
#include "save/records/SaveSpecialAntMgr.h"
#include "shell/entities/EntityExtension.h"
#include "shell/forms/FormTips.h"
#include "shell/forms/GridLayouts.h"
#include "tables/rows/HeroRows.h"
#include "shell/forms/FormCopies.h"

namespace Moru {

void UIOccupySelectAnt::OnInit(const framework::UserData& userData) {
    UGuiForm::OnInit(userData);
    specialData = SaveSpecialAntMgr::Instance().SaveData();
    occupyData = SaveOccupyMgr::Instance()->SaveData();
    grid = Widget<engine::GameObject>(kGrid);
    if (grid && !grid->Get<engine::GridLayout>()) grid->AddComponent<engine::GridLayout>();
    // This card is the pattern that RefreshAnt copies for each hero. It is hidden below so that it
    // doesn't show up as a hero itself.
    uiAnt = ArrangeCards::CardOf(Widget<engine::GameObject>(kAnt));
    if (auto* panel = Widget<engine::GameObject>(kTogglePanel)) {
        tgGroup = panel->Get<engine::ToggleGroup>();
        if (!tgGroup) tgGroup = panel->AddComponent<engine::ToggleGroup>();
    }
    // The order must match the kinds array in OnToggle, which pairs toggle and hero type by index.
    const DeclaredWidget<WidgetKind::Toggle>* toggles[] = {&kToggle01, &kToggle02, &kToggle03, &kToggle04};
    bool anyOn = false;
    for (size_t i = 0; i < m_Toggles.size(); ++i) {
        m_Toggles[i] = Widget(*toggles[i]);
        if (!m_Toggles[i]) continue;
        if (tgGroup) m_Toggles[i]->SetGroup(tgGroup.Get());
        anyOn = anyOn || m_Toggles[i]->on();
        m_Toggles[i]->OnChanged().Add([this](bool on) { OnToggle(on); });
    }
    // One filter has to be on, or OnToggle would find nothing to show. It is set silently because
    // RefreshAnt applies the filter on opening anyway.
    if (!anyOn && m_Toggles[0]) m_Toggles[0]->SetOnSilently(true);
    if (auto* start = Widget(kStart)) start->OnClick().Add([this] { OnClickStart(); });
    if (uiAnt) uiAnt->gameObject()->SetActive(false);

    engine::Scene* scene = engine::Scenes::Active();
    // Slots are the children of AntPos under the first root named Point. The search stops at that
    // root even if it has no AntPos.
    if (scene)
        for (engine::GameObject* root : scene->Roots()) {
            if (root->name() != "Point") continue;
            if (engine::Transform* slots = root->transform()->FindChild("AntPos"))
                for (size_t i = 0; i < slots->ChildCount(); ++i)
                    posLst.emplace_back(slots->Child(i));
            break;
        }
    if (posLst.empty()) engine::Log::Warn("UIOccupySelectAnt: the scene has no slot points (Point/AntPos)");
}

void UIOccupySelectAnt::OnOpen(const framework::UserData& userData) {
    UGuiForm::OnOpen(userData);
    RefreshAnt();
}

void UIOccupySelectAnt::RefreshAnt() {
    if (!specialData || !uiAnt || !grid) return;
    const auto& heroes = specialData->antInfoList;
    // Matches the number of cards to the roster, so cards from an earlier opening are reused and
    // refilled below.
    FitCopies(uiAntList, heroes.size(), uiAnt->gameObject(), grid.Get(), ArrangeCards::CardOf);
    for (size_t i = 0; i < heroes.size(); ++i) {
        UISpecial* card = uiAntList[i].Get();
        if (!card) continue;
        card->InitUI(heroes[i], 0);
        auto hero = heroes[i];
        // The hero is captured by value, which keeps its record alive for as long as the card can
        // be tapped.
        card->OnClickEvent([this, card, hero] { SelectAnt(card, hero); });
    }
    // Cards may be new or hold another hero now, so the active filter is applied again; this also
    // plays the filter sound.
    OnToggle(true);
}

// Switching filters can report both the toggle going off and the one coming on; only the latter
// does work. The handler isn't told which toggle changed, so it reads their states: with the
// second one on, kinds[1] shows the ShortTank heroes.
void UIOccupySelectAnt::OnToggle(bool isOn) {
    if (!isOn) return;
    static constexpr SpecialAntType kinds[] = {SpecialAntType::None, SpecialAntType::ShortTank,
                                               SpecialAntType::RemoteTank, SpecialAntType::Garrison};
    for (size_t i = 0; i < m_Toggles.size(); ++i)
        if (m_Toggles[i] && m_Toggles[i]->on()) ShowKind(kinds[i]);
}

// None stands for no filter and shows every card. Only visible cards count for the grid's height:
// if 6 of 20 heroes match, FitGridRows gets 6.
void UIOccupySelectAnt::ShowKind(SpecialAntType kind) {
    FormTips::UISound(FilterSoundId);
    int shown = 0;
    for (const auto& ref : uiAntList) {
        UISpecial* card = ref.Get();
        if (!card) continue;
        const bool show = kind == SpecialAntType::None || card->antType == kind;
        card->gameObject()->SetActive(show);
        shown += show ? 1 : 0;
    }
    FitGridRows(grid.Get(), shown, GridRows, PerRow);
}

// Takes the first index without an entry: with slots 0 and 1 filled, the hero goes to 2. The limit
// is MaxSlots or the number of points in the scene, whichever is smaller, and a tap beyond it does
// nothing.
void UIOccupySelectAnt::SelectAnt(UISpecial* card, const std::shared_ptr<SaveSpecialAntInfo>& hero) {
    (void)card;
    if (!hero || slotDic.size() >= size_t(MaxSlots)) return;
    for (int slot = 0; slot < int(posLst.size()); ++slot) {
        if (slotDic.count(slot)) continue;
        slotDic[slot] = hero;
        ShowEntity(hero, slot);
        return;
    }
}

// The model is placed in the callback, so the returned id names the request and doesn't prove that
// the model is standing yet. No id is drawn when the hero row or the entity service is missing.
int UIOccupySelectAnt::ShowEntity(const std::shared_ptr<SaveSpecialAntInfo>& hero, int slot) {
    auto* tables = framework::Svc<framework::DataTableService>();
    const auto* table = tables ? tables->GetDataTable<Rows::DRSpecialAnt>() : nullptr;
    const Rows::DRSpecialAnt* row = table ? table->GetDataRow(hero->Id) : nullptr;
    auto* entities = framework::Svc<framework::EntityService>();
    if (!row || !entities) {
        engine::Log::Warn("UIOccupySelectAnt: no hero row " + std::to_string(hero->Id));
        return 0;
    }
    const int serialId = EntityExtension::GenerateSerialId();
    auto data = std::make_shared<SpecialAntBaseData>(serialId, row->EntityId(), FightType::None, hero);
    // An index outside the list gives a null point, and the model then keeps its own position.
    engine::Ref<engine::Transform> point = slot < int(posLst.size()) ? posLst[size_t(slot)] : nullptr;
    engine::Ref<UIOccupySelectAnt> self(this);
    EntityExtension::ShowEntityCallBack(
        *entities,
        [self, point](framework::Entity* e) {
            // The form can close before the entity is ready; without this check the callback would
            // write to a form that is gone.
            if (!self.Get() || !e) return;
            engine::GameObject* model = e->gameObject();
            if (engine::Transform* p = point.Get()) {
                // A slot off the walkable ground still shows the model on it.
                auto* agent = model->Get<engine::NavAgent>();
                if (!agent || !agent->Warp(p->position())) model->transform()->SetPosition(p->position());
            }
            // The rotation is cleared so that all placed heroes face the same way.
            model->transform()->SetEuler({0.f, 0.f, 0.f});
            self->entLst.emplace_back(model);
        },
        data);
    return serialId;
}

void UIOccupySelectAnt::OnClickStart() {
    // What a start commits is not settled yet; the choice stays on the slots.
    engine::Log::Debug("UIOccupySelectAnt: start with " + std::to_string(slotDic.size()) + " slots filled");
}

} // namespace Moru
