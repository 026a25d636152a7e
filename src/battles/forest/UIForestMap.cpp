/*
 * Shows the forest maps as tiles, tells locked from unlocked ones by the save data, and unlocks a
 * map once its conditions are met. UIForestMap gathers its tiles in OnInit and hands each a table
 * row in OnOpen, so the list must exist before the first opening. A locked tile asks the form for
 * the condition panel, whose button calls back into the tile to write the unlock record. An
 * unlocked tile opens the capture-spot form instead. Both sides test conditions through
 * ConditionMet, so the padlock and the panel follow the same rule.
 */
#include "battles/forest/UIForestMap.h"

#include "battles/forest/ForestRules.h"
#include "battles/occupy/OccupyCommon.h"
#include "core/TimerTool.h"
#include "engine/Time.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "events/FireEvent.h"
#include "events/ForestEvents.h"
#include "framework/DataTable.h"
#include "platform/TransformTweens.h"
#include "platform/WidgetTweens.h"
#include "save/archive/SavePlayerMgr.h"
#include "save/condition/ConditionMgr.h"
#include "save/records/RecordServices.h"
#include "save/records/SaveBagMgr.h"
#include "save/records/SaveForestMapData.h"
#include "save/records/SaveForestMapMgr.h"
#include "shell/forms/GameUIMgr.h"
#include "tables/rows/ColonyRows.h"
#include "tables/rows/ForestRows.h"

namespace Moru {

using namespace OccupyCommon;

namespace {

// Yields an empty list when the table service or the table is absent, so the loops in OnInit and
// OnOpen simply do nothing.
std::vector<const Rows::DRForestMap*> ForestMapRows() {
    auto* tables = framework::Svc<framework::DataTableService>();
    auto* table = tables ? tables->GetDataTable<Rows::DRForestMap>() : nullptr;
    return table ? table->AllRows() : std::vector<const Rows::DRForestMap*>{};
}

// A condition of a map row: 0 is none. A missing condition row counts as unmet.
bool ConditionMet(int conditionId, const std::string& target) {
    // Id 0 is not handled here: it would be looked up like any other id, so callers skip it before
    // calling.
    const auto* row = RowOf<Rows::DRCondition>(conditionId);
    if (!row) {
        engine::Log::Error("UIForestMap: no condition row " + std::to_string(conditionId));
        return false;
    }
    return ConditionMgr::Instance().JudgeConditions(row->ConditionType(), target);
}

// The returned pointer aims at the forestMapData member but shares ownership of the whole save
// root, so holding it keeps the root alive. The helpers here call this anew each time and so
// follow the manager's current root, whereas a stored copy stays with the root it was taken from.
std::shared_ptr<SaveForestMapData> Forest() {
    const auto& root = SavePlayerMgr::Instance().SaveData();
    return std::shared_ptr<SaveForestMapData>(root, &root->forestMapData);
}

// A map is unlocked exactly when the list holds a record with its id; there is no separate flag.
// Null entries are skipped.
bool MapUnlocked(int mapId) {
    for (const auto& m : Forest()->forestInfoList)
        if (m && m->mapId == mapId) return true;
    return false;
}

// Replaces the colour of each text below root instead of multiplying it, so the colours set in the
// prefab, alpha included, are lost. Images keep theirs.
void Tint(engine::GameObject* root, const glm::vec4& colour) {
    if (!root) return;
    for (auto* text : root->FindAllInChildren<engine::Text>(true))
        text->color = colour;
}

} // namespace

// ---------------------------------------------------------------- UIForest

void UIForest::OnCreate() {
    engine::GameObject* go = gameObject();
    m_Lock = Find<engine::GameObject>(go, kLock.path);
    m_Unlock = Find<engine::GameObject>(go, kUnlock.path);
    m_PopupBtn = Find<engine::GameObject>(go, kPopupBtn.path);
    m_LockIcon = Find<engine::Image>(go, kLockIcon.path);
    m_Name01 = Find<engine::Text>(go, kName01.path);
    m_Name02 = Find<engine::Text>(go, kName02.path);
    m_Msg = Find<engine::Text>(go, kMsg.path);
    m_Button = go->Get<engine::Button>();
    if (auto* b = Find<engine::Button>(go, kPopupBtn.path)) b->OnClick().Add([this] { OpenPopup(); });
    // A new tile starts with its main button and press effect off; SetUnlock(true) turns both on.
    // Until then the popup button is the way to interact with the tile.
    if (m_Button) m_Button->SetInteractable(false);
    auto* hooks = go->Get<engine::PointerHooks>();
    if (!hooks) hooks = go->AddComponent<engine::PointerHooks>();
    hooks->SetEnabled(false);
    hooks->Add(engine::PointerEventKind::Down, [this](engine::PointerEvent&) {
        if (!isFull) return;
        // Snapping back to full size first makes each press grow from 1 to 1.05, even if the
        // previous release is still shrinking.
        transform()->SetLocalScale(glm::vec3(1.f));
        platform::Tweens::Scale(transform(), glm::vec3(1.05f), 0.2f);
    });
    hooks->Add(engine::PointerEventKind::Up, [this](engine::PointerEvent&) {
        if (isFull) platform::Tweens::Scale(transform(), glm::vec3(1.f), 0.2f);
    });
}

void UIForest::SetInfo(UIForestMap* owner, int id) {
    forestMap = owner;
    mapId = id;
    // Starts true and can only be turned false by an unmet condition below. An unlocked map
    // returns early and keeps it true, which the press effect needs.
    isFull = true;
    const auto* row = RowOf<Rows::DRForestMap>(id);
    SetText(m_Name01.Get(), row ? Loc(row->Name()) : std::string());
    SetText(m_Name02.Get(), row ? Loc(row->Name()) : std::string());
    SetText(m_Msg.Get(), row ? Loc(row->Msg()) : std::string());
    if (MapUnlocked(id)) {
        SetUnlock(true);
        return;
    }
    if (row) {
        const std::pair<int, std::string> conditions[] = {{row->ConditionId01(), row->ConditionNum01()},
                                                          {row->ConditionId02(), row->ConditionNum02()},
                                                          {row->ConditionId03(), row->ConditionNum03()}};
        // The test stands left of && so that each condition is evaluated, and a missing row
        // logged, even after one has failed. With ids 12, 0 and 7, the second is skipped, and an
        // unmet 12 leaves isFull false even if 7 is met.
        for (const auto& [cid, target] : conditions)
            if (cid != 0) isFull = ConditionMet(cid, target) && isFull;
    }
    SetUnlock(false);
    if (!m_LockIcon) return;
    engine::Transform* t = m_LockIcon->transform();
    // SetInfo runs on each opening and the shake below loops without end. Ending the old tween and
    // zeroing the rotation keeps shakes from piling up and starts the next from an upright icon.
    platform::Tweens::KillTarget(t);
    t->SetLocalEuler(glm::vec3(0.f));
    if (isFull) {
        m_LockIcon->SetSpriteName("Common/icon_suotou_2");
        platform::Tweens::PunchRotation(t, {0.f, 0.f, 30.f}, 2.f, 5, 1.f).Loops(-1);
    } else {
        m_LockIcon->SetSpriteName("Numerical/icon_suotou");
    }
}

// Changes only the look and input of the tile. Writing the unlock to the save is the job of the
// overload without a parameter.
void UIForest::SetUnlock(bool isUnlock) {
    SetShown(m_Lock.Get(), !isUnlock);
    SetShown(m_PopupBtn.Get(), !isUnlock);
    if (isUnlock) {
        if (auto* hooks = gameObject()->Get<engine::PointerHooks>()) hooks->SetEnabled(true);
        if (m_Button) {
            m_Button->SetInteractable(true);
            // Runs again for an unlocked tile on each opening; without the clear, handlers would
            // add up and one click would open the form several times.
            m_Button->OnClick().Clear();
            m_Button->OnClick().Add([this] { OnClick(); });
        }
        Tint(m_Unlock.Get(), glm::vec4(1.f));
    } else {
        Tint(m_Unlock.Get(), glm::vec4(0.5f, 0.5f, 0.5f, 1.f));
    }
}

// Tests neither the conditions nor an existing record, so callers must do so: a second call would
// append a second record for the same map. The condition panel offers its button only when all
// conditions are met, and closes before calling.
void UIForest::SetUnlock() {
    SetShown(m_PopupBtn.Get(), false);
    if (m_LockIcon) platform::Tweens::ImageAlpha(m_LockIcon.Get(), 0.f, 1.f);
    SetShown(m_Name01.Get() ? m_Name01->gameObject() : nullptr, false);
    SetUnlock(true);
    auto map = std::make_shared<SaveForestAntMapInfo>();
    map->mapId = mapId;
    // Stored before the event goes out, so a listener that checks the save already finds the map
    // unlocked.
    Forest()->forestInfoList.push_back(map);
    FireEvent<ForestMapUnlockEventArgs>(this, mapId);
    const int item = ForestRules::TicketItemOf(mapId);
    auto& bag = SaveBagMgr::Instance();
    // With 3 tickets in the bag, GetSweepTicket is asked to take 3, and only if it succeeds are
    // the same 3 removed. With none, the check on count stops the call altogether.
    const int count = bag.GetItem(item, true)->Num;
    // Tickets leave the bag only when the map took them.
    if (count > 0 && SaveForestMapMgr::Instance()->GetSweepTicket(item, count))
        bag.RemoveItem(item, count, true);
}

void UIForest::OpenPopup() {
    engine::Ref<UIForest> self(this);
    // The delay is one and a half times the current frame time, for example 0.03 s at a step of
    // 0.02 s. The tile may be destroyed in between, hence the Ref that is checked again in the
    // callback.
    TimerTool::OpenOnce(1.5f * engine::Time::dt, [self] {
        if (UIForest* tile = self.Get(); tile && tile->forestMap)
            tile->forestMap->DisplayCondition(tile, tile->mapId);
    });
}

void UIForest::OnClick() {
    if (forestMap) forestMap->CloseTips();
    // Records the chosen map in the save before the form opens, so code run by the opening can
    // already read it there.
    Forest()->mapId = mapId;
    OccupyCommon::OpenForm(UIFormId::UIForestAntMap, mapId);
}

// ---------------------------------------------------------------- UIForestMap

void UIForestMap::OnInit(const framework::UserData& userData) {
    UGuiForm::OnInit(userData);
    mapData = Forest();
    m_Tips = Widget<engine::GameObject>(kTips);
    m_Grid = Widget<engine::GameObject>(kTipsGrid);
    m_Template = Widget<engine::GameObject>(kCondition);
    m_TipsBtn = Widget<engine::Button>(kTipsBtn);
    SetShown(m_Template.Get(), false);
    if (auto* b = Widget<engine::Button>(kTipsClose)) b->OnClick().Add([this] { CloseTips(); });
    if (auto* b = Widget<engine::Button>(kClose))
        b->OnClick().Add([] { OccupyCommon::CloseForm(UIFormId::UIForestMap); });
    engine::GameObject* map = Widget<engine::GameObject>(kMap);
    const size_t rows = ForestMapRows().size();
    // Bounded by both the row count and the child count, so surplus children get no map. Children
    // without a UIForest are passed over, which can leave the list shorter than the rows.
    for (size_t i = 0; map && i < rows && i < map->transform()->ChildCount(); ++i)
        if (auto* tile = map->transform()->Child(i)->gameObject()->Get<UIForest>())
            forestsList.emplace_back(tile);
}

void UIForestMap::OnOpen(const framework::UserData& userData) {
    UGuiForm::OnOpen(userData);
    CloseTips();
    // Rows are dealt out from the end of the list: with 5 tiles, row 0 goes to tile 4 and row 4 to
    // tile 0. Rows beyond the number of tiles are not shown.
    const auto rows = ForestMapRows();
    // The first row sits on the last tile.
    for (size_t i = 0; i < rows.size() && i < forestsList.size(); ++i)
        if (UIForest* tile = forestsList[forestsList.size() - 1 - i].Get())
            tile->SetInfo(this, rows[i]->Id());
}

void UIForestMap::CloseTips() {
    SetShown(m_Tips.Get(), false);
}

void UIForestMap::DisplayCondition(UIForest* uiForest, int id) {
    // Clears the lines of the previous tile but spares the template, which later lines are cloned
    // from. Counting down keeps the remaining indices valid if a destroyed child leaves the list
    // at once.
    if (m_Grid)
        for (size_t i = m_Grid->transform()->ChildCount(); i-- > 0;) {
            engine::GameObject* line = m_Grid->transform()->Child(i)->gameObject();
            if (line != m_Template.Get()) engine::Destroy(line);
        }
    SetShown(m_Tips.Get(), true);
    bool all = true;
    if (const auto* row = RowOf<Rows::DRForestMap>(id)) {
        const std::pair<int, std::string> conditions[] = {{row->ConditionId01(), row->ConditionNum01()},
                                                          {row->ConditionId02(), row->ConditionNum02()},
                                                          {row->ConditionId03(), row->ConditionNum03()}};
        // SetCondition must stay left of &&, because it also builds the line; the other way round,
        // the first unmet condition would suppress all lines after it.
        for (const auto& [cid, target] : conditions)
            if (cid != 0) all = SetCondition(cid, target) && all;
    }
    if (!m_TipsBtn) return;
    SetShown(m_TipsBtn->gameObject(), all);
    // One button serves all tiles, so the handler of the tile shown before has to go, or a click
    // would unlock that map as well.
    m_TipsBtn->OnClick().Clear();
    engine::Ref<UIForest> tile(uiForest);
    // The red points are checked after SetUnlock so that they see the new record. If the tile has
    // been destroyed meanwhile, nothing is unlocked but the check still runs.
    m_TipsBtn->OnClick().Add([this, tile] {
        CloseTips();
        if (UIForest* t = tile.Get()) t->SetUnlock();
        Port<IRedPoints>::Get().CheckForestMap();
    });
}

// Adds one line to the panel and returns whether the condition is met. The result does not depend
// on the widgets: without a template or grid it is still returned, just not drawn.
bool UIForestMap::SetCondition(int conditionId, const std::string& targetNum) {
    const auto* row = RowOf<Rows::DRCondition>(conditionId);
    const bool met = ConditionMet(conditionId, targetNum);
    if (!m_Template || !m_Grid) return met;
    engine::GameObject* line = engine::Clone(*m_Template.Get(), m_Grid.Get(), false);
    // The template was hidden in OnInit and the clone is made from it, so the line has to be shown
    // explicitly.
    SetShown(line, true);
    // Without a condition row the line keeps the template's text and icon, and is marked unmet
    // because ConditionMet returned false.
    if (row) {
        SetText(Find<engine::Text>(line, "MsgTxt"),
                ConditionMgr::Instance().GetConditionString(row->ConditionType(), met, row->Msg(),
                                                            Big(targetNum).ToString()));
        if (auto* icon = Find<engine::Image>(line, "Image/icon")) icon->SetSpriteName(row->IconName());
    }
    if (auto* judge = Find<engine::Image>(line, "JudgeImg"))
        judge->SetSpriteName(met ? "Common/icon_yiwancheng" : "Common/icon_weidacheng");
    return met;
}

} // namespace Moru
