/*
 * Fills the occupy map's two pop-ups, one for a level's enemies with both sides' combat power, the
 * other for pass rewards. Opening the enemy panel stores the stage and the map form, resizes a
 * reused list of entries, hands each entry one hero, boss or soldier record, and enables the start
 * button only for the stage the save stands on. Pressing start passes the stored stage's scene
 * type back to the map form and hides the panel. The reward panel keeps no entries and rebuilds
 * its cells on each opening. Both rely on OnCreate having found their widgets first.
 */
#include "battles/occupy/UIOccupyTips.h"

#include "battles/occupy/OccupyCommon.h"
#include "battles/occupy/UIOccupy.h"
#include "core/Format.h"
#include "engine/GameObject.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "formulas/EquationUtility.h"
#include "save/archive/SavePlayerMgr.h"
#include "save/records/SaveOccupyMgr.h"
#include "shell/forms/FormCopies.h"
#include "shell/forms/GridLayouts.h"
#include "shell/forms/UIGreySystem.h"
#include "tables/rows/ColonyRows.h"
#include "tables/rows/HeroRows.h"
#include "tables/rows/InsectRows.h"

namespace Moru {

using namespace OccupyCommon;

// ---------------------------------------------------------------- UIOccupyInsect

void UIOccupyInsect::OnCreate() {
    Bind();
}

// An insect entry is a copy of the tips' "Tips/Insect", whose paths the tips declare.
void UIOccupyInsect::Bind() {
    using FormWidgets::Below;
    // The declared path starts at the tips' parent, while this search starts at the entry itself,
    // so the entry's own prefix is taken off: "Tips/Insect/Icon" is looked up as "Icon".
    icon = WidgetPart(gameObject(), Below(UIOccupyTips::kInsectIcon, UIOccupyTips::kInsect));
    starGrid = Find<engine::GameObject>(gameObject(), "starGrid");
    lvTxt = WidgetPart(gameObject(), Below(UIOccupyTips::kInsectLv, UIOccupyTips::kInsect));
}

void UIOccupyInsect::SetHero(int id, int lv, int starNum) {
    // An id without a table row keeps the sprite the icon already has; the level and the stars are
    // still set.
    if (const auto* row = RowOf<Rows::DRSpecialAnt>(id); row && icon) icon->SetSpriteName(row->IconName());
    SetText(lvTxt.Get(), Format("Lv.{0}", lv));
    SetStarNum(starNum);
}

void UIOccupyInsect::SetInfo(const SaveSpecialAntInfo& hero) {
    // This overload alone switches the entry on. The other three only fill it and leave its active
    // state to the caller.
    gameObject()->SetActive(true);
    SetHero(hero.Id, hero.lv, hero.starNum);
}

void UIOccupyInsect::SetInfo(const SpecialAntData& hero) {
    SetHero(hero.Id, hero.lv, hero.starNum);
}

void UIOccupyInsect::SetInfo(const BossInsectData& boss) {
    if (const auto* row = RowOf<Rows::DRInsectNest>(boss.Id); row && icon)
        icon->SetSpriteName(row->IconName02());
    SetText(lvTxt.Get(), Format("Lv.{0}", boss.lv));
    // The row is hidden explicitly because the tips reuse entries, and this one may have shown a
    // hero before. SetStarNum switches the row on again when a hero returns.
    SetShown(starGrid.Get(), false);
}

void UIOccupyInsect::SetInfo(const SoldierData& soldier) {
    SetText(lvTxt.Get(), Format("Lv.{0}", soldier.lv));
    SetShown(starGrid.Get(), false);
    // Soldiers need no table row: Remote takes the first sprite and every other antType the
    // second.
    if (icon)
        icon->SetSpriteName(soldier.antType == AntType::Remote ? "Occupy/Card/icon_yuanchengbingyi_1"
                                                               : "Occupy/Card/icon_jinchengbingyi_1");
}

// For 7 the result is (6 % 5) + 1 = 2 images with the second sprite, and for 12 it is 2 with the
// third. 80 is the last count on the cycle and gives (79 % 5) + 1 = 5. 81 gives 81 - 10 = 71, a
// number above the row's size, which SetStarNum's comparison turns into every image lit.
std::pair<const char*, int> UIOccupyInsect::StarRule(int n) {
    // C-style remainder: a count of 0 lights nothing.
    const int lit = n - 1 > 79 ? n - 10 : ((n - 1) % 5) + 1;
    const char* sprite = n <= 5    ? "SpecialAnt/icon_xingxing"
                         : n <= 10 ? "SpecialAnt/icon_zuanshi"
                                   : "SpecialAnt/icon_chaojizuanshi";
    return {sprite, lit};
}

void UIOccupyInsect::SetStarNum(int n) {
    engine::GameObject* row = starGrid.Get();
    if (!row) return;
    row->SetActive(true);
    const auto [sprite, lit] = StarRule(n);
    engine::Transform* stars = row->transform();
    // The bound is the number of children the row really has, so a lit count of 71 never leads
    // past the last image.
    for (size_t i = 0; i < stars->ChildCount(); ++i) {
        engine::GameObject* star = stars->Child(i)->gameObject();
        // Images past the lit count are switched off too, as a reused entry may have shown more
        // stars before.
        star->SetActive(int(i) < lit);
        if (int(i) < lit)
            if (auto* image = star->Get<engine::Image>()) image->SetSpriteName(sprite);
    }
}

// ---------------------------------------------------------------- UIOccupyTips

void UIOccupyTips::OnCreate() {
    engine::GameObject* root = gameObject();
    grid = WidgetPart<engine::GameObject>(root, FormWidgets::Below(kGrid));
    insect = WidgetPart<engine::GameObject>(root, FormWidgets::Below(kInsect));
    // A grid that already has a layout keeps its own cell size and spacing; the values below apply
    // only to a layout added here.
    if (grid && !grid->Get<engine::GridLayout>()) {
        auto* layout = grid->AddComponent<engine::GridLayout>();
        layout->cellSize = {120.f, 150.f};
        layout->spacing = {10.f, 0.f};
    }
    if (insect) {
        // The component goes on the template, which is then switched off: it is the source of the
        // copies and not an entry itself.
        if (!insect->Get<UIOccupyInsect>()) insect->AddComponent<UIOccupyInsect>();
        insect->SetActive(false);
    }
    nameTxt = WidgetPart(root, FormWidgets::Below(kName));
    ceTxt01 = WidgetPart(root, FormWidgets::Below(kCE01));
    ceTxt02 = WidgetPart(root, FormWidgets::Below(kCE02));
    button = WidgetPart(root, FormWidgets::Below(kButton));
    if (button) button->OnClick().Add([this] { OnStart(); });
    if (auto* close = WidgetPart(root, FormWidgets::Below(kClose)))
        close->OnClick().Add([this] { gameObject()->SetActive(false); });
}

void UIOccupyTips::OnStart() {
    // Both values come from OpenTips. Before its first call, or after a call with a null stage, a
    // press only hides the panel.
    if (uIOccupy && stageData) uIOccupy->OnClick(stageData->sceneType);
    gameObject()->SetActive(false);
}

// Reads the same three lists from which OpenTips builds the entries, so a new kind of enemy has to
// be added in both places.
IdleNum UIOccupyTips::EnemyPower(const LevelData& level) {
    IdleNum total;
    for (const auto& e : level.specialAntDataLst)
        total = total + PowerOf(e);
    for (const auto& e : level.bossInsectDataLst)
        total = total + PowerOf(e);
    for (const auto& e : level.soldierDataLst)
        total = total + PowerOf(e);
    return total;
}

// Adds GetCE over two groups in the save: heroes marked isFightLst and the occupy card units. The
// player save must be loaded before this runs.
IdleNum UIOccupyTips::OwnPower() {
    const auto& root = SavePlayerMgr::Instance().SaveData();
    const SaveOccupyData& occupy = root->occupyData;
    IdleNum total;
    for (const auto& hero : root->specialAntData.antInfoList) {
        if (!hero || !hero->isFightLst) continue;
        // The battle writes each line-up hero's fighter record under its serial id.
        bool hurt = false;
        // The record is used for its health state only; the hero's stats come from the hero. A
        // hero without a record therefore counts in full. The match goes by serialId, the key
        // under which the record is written.
        for (const auto& fighter : occupy.specialInfoLst)
            if (fighter && fighter->id == hero->serialId && fighter->healthState != HealthState::Health)
                hurt = true;
        if (hurt) continue;
        total = total + EquationUtility::GetCE(hero->ATK, hero->DEF, hero->HP);
    }
    // A card unit carries health state and stats in one record, so no second lookup is needed.
    for (const auto& unit : occupy.cardAntInfoLst)
        if (unit && unit->healthState == HealthState::Health)
            total = total + EquationUtility::GetCE(unit->ATK, unit->DEF, unit->HP);
    return total;
}

void UIOccupyTips::OpenTips(UIOccupy* occupy, const std::shared_ptr<StageData>& stage, const LevelData& level,
                            int levelNum) {
    // Kept for OnStart, which runs later from the button. The stage is shared and stays alive with
    // this panel, whereas the form is a plain pointer that this panel does not own.
    stageData = stage;
    uIOccupy = occupy;
    const size_t n =
        level.specialAntDataLst.size() + level.soldierDataLst.size() + level.bossInsectDataLst.size();
    // A copy that already has the component is used as it is, so no entry ends up with two.
    FitCopies(insectLst, n, insect.Get(), grid.Get(), [](engine::GameObject* entry) {
        auto* logic = entry->Get<UIOccupyInsect>();
        return logic ? logic : entry->AddComponent<UIOccupyInsect>();
    });
    SetText(nameTxt.Get(), Loc("90004", stage ? stage->stageId : 0, levelNum));
    // One index runs through all three lists, so the order is heroes, bosses, soldiers. With 2
    // heroes, 1 boss and 3 soldiers, n is 6: the heroes take entries 0 and 1, the boss 2 and the
    // soldiers 3 to 5. The size checks cover a list that came out shorter than n.
    size_t k = 0;
    for (const auto& e : level.specialAntDataLst)
        if (k < insectLst.size()) insectLst[k++]->SetInfo(e);
    for (const auto& e : level.bossInsectDataLst)
        if (k < insectLst.size()) insectLst[k++]->SetInfo(e);
    for (const auto& e : level.soldierDataLst)
        if (k < insectLst.size()) insectLst[k++]->SetInfo(e);
    SetText(ceTxt01.Get(), OwnPower().ToString());
    SetText(ceTxt02.Get(), EnemyPower(level).ToString());
    // One line of entries: the grid widens past the fifth.
    FitGridRows(grid.Get(), int(n), 5, 1, {.axis = engine::RectAxis::Horizontal});

    // Tips of another stage still show enemies and power, but their button is inert and grey with
    // half-transparent text. A null stage counts as not current, and the short circuit keeps its
    // id from being read.
    const bool current = stage && stage->stageId == SaveOccupyMgr::Instance()->SaveData()->stageId;
    if (button) {
        button->SetInteractable(current);
        UIGreySystem::Instance()->SetImageGrey(button->gameObject(), !current);
        if (auto* text = WidgetPart(gameObject(), FormWidgets::Below(kButtonText)))
            text->color = glm::vec4(1.f, 1.f, 1.f, current ? 1.f : 0.5f);
    }
}

// ---------------------------------------------------------------- UIOccupyAwardTips

void UIOccupyAwardTips::OnCreate() {
    grid = Find<engine::GameObject>(gameObject(), "Grid");
    award = Find<engine::GameObject>(gameObject(), "Award");
    msgTxt = Find<engine::Text>(gameObject(), "Msg/MsgTxt");
    // Award is the pattern for the cells, so it stays hidden and only its clones appear.
    if (award) award->SetActive(false);
    if (auto* self = gameObject()->Get<engine::Button>())
        self->OnClick().Add([this] { gameObject()->SetActive(false); });
}

void UIOccupyAwardTips::OpenTips(const std::vector<PassReward>& rewards) {
    gameObject()->SetActive(true);
    if (engine::GameObject* g = grid.Get()) {
        // The children are gathered before the first Destroy, so the index loop does not depend on
        // how destroying changes the child list.
        std::vector<engine::GameObject*> old;
        for (size_t i = 0; i < g->transform()->ChildCount(); ++i)
            old.push_back(g->transform()->Child(i)->gameObject());
        for (auto* o : old)
            engine::Destroy(o);
    }
    // An empty list shows an empty panel.
    SetText(msgTxt.Get(), rewards.empty() ? std::string() : rewards.front().msg);
    if (!grid || !award) return;
    for (const PassReward& reward : rewards) {
        engine::GameObject* cell = engine::Clone(*award, grid.Get(), false);
        // The pattern is inactive, so each clone is switched on explicitly.
        cell->SetActive(true);
        auto* image = Find<engine::Image>(cell, "Icon");
        if (const auto* row = RowOf<Rows::DRItem>(reward.itemId); row && image)
            image->SetSpriteName(row->Icon());
        SetText(Find<engine::Text>(cell, "NumTxt"), "x" + std::to_string(reward.count));
        if (auto* tap = Find<engine::Button>(cell, "Icon")) {
            // The tap comes long after this call, when the rewards reference may no longer be
            // valid. The handler therefore holds its own copy of the message and a Ref to the text
            // instead of the reward.
            engine::Ref<engine::Text> msg = msgTxt;
            const std::string text = reward.msg;
            tap->OnClick().Add([msg, text] { SetText(msg.Get(), text); });
        }
    }
}

} // namespace Moru
