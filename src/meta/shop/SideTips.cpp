/*
 * Offers hint buttons on the side strip, keeps the item boost rows below them and runs the form
 * that a tapped hint opens. A request names a kind of hint; after a short delay the matching table
 * rows are filtered, one is picked by how often it was shown before, and its button slides in.
 * Events mark shown hints as done in the saved record, and a tap passes that flag to the form,
 * which offers advice or a reward. Dead-soldier hints skip the wait and lead to a revive button.
 * Hint ids, buttons and gameTipsNum change together, since boost rows are placed from that count.
 */
#include "meta/shop/SideTips.h"

#include <algorithm>
#include <cmath>

#include "colony/rooms/MedicalCureQueue.h"
#include "colony/rooms/RoomStoreSystems.h"
#include "colony/ui/MainForms.h"
#include "combat/effects/AnimationSystem.h"
#include "combat/fighters/SoldierBaseEntity.h"
#include "combat/fighters/SoldierSystem.h"
#include "core/EntitySerialIds.h"
#include "core/Format.h"
#include "core/Port.h"
#include "core/TimerTool.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Rng.h"
#include "engine/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/Transform.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "events/ColonyEvents.h"
#include "events/EggEvents.h"
#include "events/FightEvents.h"
#include "events/FireEvent.h"
#include "events/RecordEvents.h"
#include "formulas/EquationUtility.h"
#include "formulas/StringMgr.h"
#include "framework/DataTable.h"
#include "platform/TransformTweens.h"
#include "platform/Tween.h"
#include "save/archive/SavePlayerMgr.h"
#include "save/condition/ConditionMgr.h"
#include "save/records/RecordServices.h"
#include "save/records/SaveBagMgr.h"
#include "save/records/SaveBuffMgr.h"
#include "save/records/SaveWelfareMgrs.h"
#include "save/records/SaveWorldMgr.h"
#include "shell/GameMgr.h"
#include "shell/camera/AntCameraRangeControl.h"
#include "shell/forms/FormTips.h"
#include "shell/forms/GameUIMgr.h"
#include "shell/forms/UIFlyIconData.h"
#include "shell/forms/WidgetPart.h"
#include "shell/scenes/PointMgr.h"
#include "tables/managers/PlainTableMgrs.h"
#include "tables/managers/TableManagers.h"
#include "tables/rows/ColonyRows.h"
#include "tables/rows/GuideRows.h"
#include "tables/rows/ProductionRows.h"
#include "tables/rows/RoomLevelRows.h"

namespace Moru {

namespace {

bool Holds(const std::vector<int>& ids, int id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// One condition of a level row: no condition passes; a condition without its row fails.
bool ConditionPasses(int conditionId, const std::string& num) {
    if (conditionId == 0) return true;
    const auto* row = DTConditionMgr::Instance().GetDataById(conditionId);
    if (!row) {
        engine::Log::Error(Format("side tips: condition {0} has no row", conditionId));
        return false;
    }
    return ConditionMgr::Instance().JudgeConditions(row->ConditionType(), num);
}

// Both condition slots must pass. A slot with id 0 passes by itself, so a row that fills one slot
// depends on that one alone.
template <class TRow> bool Judge(const TRow& row) {
    return ConditionPasses(row.ConditionId01(), row.ConditionNum01()) &&
           ConditionPasses(row.ConditionId02(), row.ConditionNum02());
}

// A room with a level table: not upgrading, its form reachable, and both its level row and
// the next one met.
template <class TRow> bool RoomLevelOffers(const SaveRoomBaseData& room, RoomType roomType) {
    if (room.roomState == RoomState::Upgrading) return false;
    GameUIMgr* ui = GameUIMgr::Instance();
    if (!ui || !ui->JudgeJumpOfRoom(roomType)) return false;
    const int lv = room.levelNum();
    const TRow* now = TableManagers::RowOf<TRow>(lv);
    // At the last level there is no row for lv + 1, so a fully upgraded room gets no hint. A room
    // at level 4 needs rows 4 and 5, and both slots of each must pass.
    const TRow* next = TableManagers::RowOf<TRow>(lv + 1);
    return now && next && Judge(*now) && Judge(*next);
}

// The plants: the one whose next level is cheapest must have two more levels, and the
// plant stock must pay for the next three.
bool PlantOffers() {
    const auto& plants = SaveWorldMgr::CurrentWorld().savePlantCollectionData.plantList;
    const SavePlantInfo* cheapest = nullptr;
    IdleNum best;
    for (const auto& plant : plants) {
        if (!plant) continue;
        const IdleNum price = EquationUtility::GetPriceUpgradeCollect(plant->id, plant->lv);
        // The strict comparison keeps the earlier plant when two prices are equal.
        if (!cheapest || price < best) {
            cheapest = plant.get();
            best = price;
        }
    }
    if (!cheapest) return false;
    const auto* row = DTPlantCollectMgr::Instance().GetDataById(cheapest->id);
    // A plant at level 5 needs an LvNum() of at least 7 to go on.
    if (!row || row->LvNum() < cheapest->lv + 2) return false;
    // Adds the prices asked at lv, lv + 1 and lv + 2. For a plant at level 5 these are the prices
    // at levels 5, 6 and 7, and the stock has to cover the sum, not just the first step.
    IdleNum cost;
    for (int step = 0; step < 3; ++step)
        cost = cost + EquationUtility::GetPriceUpgradeCollect(cheapest->id, cheapest->lv + step);
    return SaveBagMgr::Instance().GetPlant() >= cost;
}

} // namespace

// ---- the strip ------------------------------------------------------------------------------

std::vector<const Rows::DRGameTips*> UISideTip::Rows() {
    // Without the table service or the table the list is empty, so callers can loop over the
    // result without a check of their own.
    auto* tables = framework::Svc<framework::DataTableService>();
    auto* table = tables ? tables->GetDataTable<Rows::DRGameTips>() : nullptr;
    return table ? table->AllRows() : std::vector<const Rows::DRGameTips*>{};
}

const Rows::DRGameTips* UISideTip::Row(int id) {
    return TableManagers::RowOf<Rows::DRGameTips>(id);
}

void UISideTip::OnCreate() {
    tipsBtn = WidgetPart<engine::GameObject>(gameObject(), kTipsButton);
    if (auto* first = WidgetPart<engine::GameObject>(gameObject(), kFirstPos)) firstPos = first->transform();
    if (auto* second = WidgetPart<engine::GameObject>(gameObject(), kSecondPos))
        secondPos = second->transform();
    // The template stands for the buttons; only its copies are hints.
    if (tipsBtn) tipsBtn->SetActive(false);
}

void UISideTip::OnStart() {
    // The strip and the save manager share one record, so what is written through gameTipsData
    // lands in the manager's data. A missing record is created and stored in both places at once.
    gameTipsData = SaveGameTipsMgr::Instance().saveData;
    if (!gameTipsData)
        gameTipsData = SaveGameTipsMgr::Instance().saveData = std::make_shared<SaveGameTipsData>();
    gameTipsData->isCD = false;
    // Ids left from the last run mean no start cool-down: the list is emptied and requests are
    // accepted at once. With an empty list the strip stays quiet for 60 seconds first.
    if (!gameTipsData->IdList.empty()) {
        // Hints of the last run: their buttons are gone.
        gameTipsData->IdList.clear();
    } else {
        gameTipsData->isCD = true;
        // The timer holds the record weakly: it does not keep it alive, and does nothing if the
        // record is gone when it fires.
        std::weak_ptr<SaveGameTipsData> record = gameTipsData;
        TimerTool::OpenOnce(StartCoolDown, [record] {
            if (auto r = record.lock()) r->isCD = false;
        });
    }
    // Dropping earlier subscriptions first keeps a second start from handling the same event
    // twice.
    m_Subs.Clear();
    m_Subs.Subscribe<RoomUpgradeEventArgs>([this](RoomUpgradeEventArgs& e) {
        const RoomType room = e.roomType;
        // Both store flags are read once for the event, before the rows are walked. A store system
        // that does not exist counts as off.
        const bool plantStoreOn = [] {
            auto* s = RoomPlantStoreSystem::Existing();
            return s && s->GetMushroomTargetCarryPos() != 0;
        }();
        const bool meatStoreOn = [] {
            auto* s = RoomMeatStoreSystem::Existing();
            return s && s->GetMushroomTargetCarryPos() != 0;
        }();
        // Upgrading the hatchery completes a shown Upgrade hint only if its row names the
        // hatchery. The two store-full hints ignore which room was upgraded and depend on their
        // store's carry position being non-zero.
        MarkDone([&](const Rows::DRGameTips& row) {
            switch (row.GameTipsType()) {
            case GameTipsType::Upgrade:
                return row.RoomType() == room;
            case GameTipsType::FoodFull:
                return plantStoreOn;
            case GameTipsType::MeatFull:
                return meatStoreOn;
            default:
                return false;
            }
        });
    });
    m_Subs.Subscribe<EnterFightEventArgs>([this](EnterFightEventArgs&) {
        MarkDone([](const Rows::DRGameTips& row) { return row.GameTipsType() == GameTipsType::KillMonster; });
    });
    m_Subs.Subscribe<QueenLayEggsEventAgrs>([this](QueenLayEggsEventAgrs&) {
        MarkDone([](const Rows::DRGameTips& row) { return row.GameTipsType() == GameTipsType::LayEgg; });
    });
    m_Subs.Subscribe<GameTipsEventArgs>([this](GameTipsEventArgs& e) {
        // This event covers several kinds and also carries unfinished states, so both are filtered
        // before the training hint is marked.
        if (!e.isFinish || e.tipType != GameTipsType::TrainAnt) return;
        MarkDone([](const Rows::DRGameTips& row) { return row.GameTipsType() == GameTipsType::TrainAnt; });
    });
    m_Subs.Subscribe<DigStartEventArgs>([this](DigStartEventArgs&) {
        MarkDone([](const Rows::DRGameTips& row) { return row.GameTipsType() == GameTipsType::DigBuild; });
    });
    m_Subs.Subscribe<AddBuffEventArgs>(
        [this](AddBuffEventArgs& e) { AddBuff(e.m_BuffType, e.buffId, e.CD); });
    buffInfo = WidgetPart<engine::GameObject>(gameObject(), kBuffInfo);
    if (buffInfo) buffInfo->SetActive(false);
    // Installed last, so a request that comes through the port finds the record and the widgets
    // already set.
    Port<ISideTips>::Install(*this);
}

void UISideTip::OnDestroyed() {
    // The handlers capture this strip, so they must go before the object does.
    m_Subs.Clear();
    Port<ISideTips>::Remove(this);
}

// Looks just at hints now on the strip, so doing the task before its hint appears does not count.
// The flag goes into the hint's saved entry, where OnTipTapped reads it for the form.
void UISideTip::MarkDone(const std::function<bool(const Rows::DRGameTips&)>& rule) {
    if (!gameTipsData) return;
    for (int id : gameTipsData->IdList) {
        const auto* row = Row(id);
        if (!row || !rule(*row)) continue;
        if (auto* info = gameTipsData->areadyDic.TryGet(id); info && *info) (*info)->isFinsih = true;
    }
}

// Shows a dead-soldier hint without regard to the cool-down, a fight or the frequency limits. It
// takes the first row of that kind not yet on the strip; if there is none, shown stays false and
// the caller goes on with the ordinary path. The caller has already checked gameTipsData.
void UISideTip::MandatoryTips(GameTipsType type, bool& shown) {
    shown = false;
    if (type != GameTipsType::SoldierAntCollect) return;
    for (const auto* row : Rows()) {
        if (row->GameTipsType() != type || Holds(gameTipsData->IdList, row->Id())) continue;
        if (gameTipsNum > 1 && !btnList.empty()) {
            // The newest hint makes way.
            if (auto* newest = btnList.back().Get()) engine::Destroy(newest);
            // Button and id were appended together, so popping the back of both lists removes the
            // same hint. The count drops here and DisplayGameTips raises it again, so a strip of
            // two stays at two.
            btnList.pop_back();
            if (!gameTipsData->IdList.empty()) gameTipsData->IdList.pop_back();
            --gameTipsNum;
        }
        DisplayGameTips(row->Id());
        shown = true;
        return;
    }
}

void UISideTip::GetTipsCondition(GameTipsType type) {
    if (!gameTipsData) return;
    bool shown = false;
    MandatoryTips(type, shown);
    if (shown) return;
    GameMgr* game = GameMgr::Existing();
    // Two hints on the strip, a running cool-down or a fight drop the request; it is not kept for
    // later.
    if (gameTipsData->IdList.size() > 1 || gameTipsData->isCD || (game && game->isFighting)) return;
    // Requests made close together share one pass. With requests at 0 s and 0.5 s, the timer at 1
    // s handles both kinds and sets isArrange, and the timer at 1.5 s finds it set and returns.
    isArrange = false;
    if (std::find(tipsList.begin(), tipsList.end(), type) == tipsList.end()) tipsList.push_back(type);
    engine::Ref<UISideTip> self(this);
    TimerTool::OpenOnce(ArrangeDelay, [self] {
        if (self) self->ArrangeCondition();
    });
}

// Turns the gathered kinds into at most one new hint. Hints never shown before go first; when
// there are none, the pick falls on seen ones that the frequency limits still allow.
void UISideTip::ArrangeCondition() {
    if (isArrange || !gameTipsData) return;
    isArrange = true;
    tempIdList.clear();
    for (const auto* row : Rows()) {
        if (std::find(tipsList.begin(), tipsList.end(), row->GameTipsType()) == tipsList.end()) continue;
        if (Holds(gameTipsData->IdList, row->Id())) continue;
        // A hint tied to no room needs no further check; the others must pass the rule of their
        // room.
        if (row->RoomType() == RoomType::None || TwoCondition(row->Id(), row->RoomType()))
            tempIdList.push_back(row->Id());
    }
    // Cleared ahead of the early returns, so these requests are used up even when no hint comes of
    // them.
    tipsList.clear();
    if (tempIdList.empty()) return;
    SaveGameTipsData& memory = *gameTipsData;
    // Once three hints have been shown in total, passes with candidates are held back: canNum goes
    // 0, 1, 2, 3 over three passes, and the fourth gets through. Showing a hint sets canNum back
    // to 0, which starts the wait again.
    if (memory.areadyNum >= 3 && memory.canNum <= 2) {
        ++memory.canNum;
        return;
    }
    std::vector<int> fresh, seen;
    for (int id : tempIdList)
        (memory.areadyDic.TryGet(id) ? seen : fresh).push_back(id);
    // Called just for ids in seen, so the entry exists and the outer pointer can be followed. The
    // shared pointer inside may still be null, which is why the result is tested at each use.
    auto info = [&](int id) { return *memory.areadyDic.TryGet(id); };
    if (!fresh.empty()) {
        // Rng::Int leaves out its upper bound here, so the size of the list gives a valid index.
        const int pick = fresh[size_t(engine::Rng::Int(0, int(fresh.size())))];
        DisplayGameTips(pick);
        // The seen hints lost this round to a fresh one; their canNum rises, which the limits
        // below use for hints shown 7 to 10 times.
        for (int id : seen)
            if (auto i = info(id)) ++i->canNum;
        return;
    }
    std::vector<int> eligible;
    for (int id : seen) {
        auto i = info(id);
        if (!i) continue;
        // A hint shown up to 6 times qualifies outright. One shown 8 times needs a canNum of 10 or
        // more, so 9 is not enough. One shown 11 times or more gets through on one draw in a
        // hundred.
        if (i->areadyNum <= 6 || (i->areadyNum <= 10 && i->canNum >= 10) ||
            (i->areadyNum > 10 && engine::Rng::Int(0, 100) == 0))
            eligible.push_back(id);
    }
    if (eligible.empty()) return;
    const int pick = eligible[size_t(engine::Rng::Int(0, int(eligible.size())))];
    DisplayGameTips(pick);
    for (int id : eligible)
        if (id != pick)
            if (auto i = info(id)) ++i->canNum;
}

// Five rooms are judged by their level tables. The plant room has no such table here, so it
// repeats the upgrade and reachability checks and then asks PlantOffers. A room type not listed
// gets no hint.
bool UISideTip::TwoCondition(int id, RoomType roomType) const {
    (void)id;
    SaveWorldData& world = SaveWorldMgr::CurrentWorld();
    switch (roomType) {
    case RoomType::Hatch:
        return RoomLevelOffers<Rows::DRRoomHatch>(world.roomHatch, roomType);
    case RoomType::Medical:
        return RoomLevelOffers<Rows::DRRoomMedical>(world.roomMedicalData, roomType);
    case RoomType::TrainCamp:
        return RoomLevelOffers<Rows::DRRoomTrainCamp>(world.roomTrainCampData, roomType);
    case RoomType::SoldierAnt:
        return RoomLevelOffers<Rows::DRRoomSoldierAnt>(world.roomSoldierData, roomType);
    case RoomType::WorkAnt:
        return RoomLevelOffers<Rows::DRRoomWorkAnt>(world.roomAntWorkData, roomType);
    case RoomType::PlantCollect: {
        GameUIMgr* ui = GameUIMgr::Instance();
        if (world.savePlantCollectionData.roomState == RoomState::Upgrading || !ui ||
            !ui->JudgeJumpOfRoom(roomType))
            return false;
        return PlantOffers();
    }
    default:
        return false;
    }
}

// Books the hint in the record first, then builds its button. An id without a row is logged and
// changes nothing, so neither the counters nor the cool-down move.
void UISideTip::DisplayGameTips(int id) {
    const auto* row = Row(id);
    if (!row) {
        engine::Log::Error(Format("side tips: hint {0} has no row", id));
        return;
    }
    ++gameTipsNum;
    SaveGameTipsData& memory = *gameTipsData;
    // Two sets of counters are kept: the entry of this hint, used to choose among seen hints, and
    // the totals of the record, used by the gate in ArrangeCondition. Both canNum values restart
    // at 0 on a showing.
    if (auto* info = memory.areadyDic.TryGet(id); info && *info) {
        ++(*info)->areadyNum;
        (*info)->canNum = 0;
    } else {
        auto fresh = std::make_shared<SaveGameTipsInfo>();
        fresh->areadyNum = 1;
        memory.areadyDic.insert_or_assign(id, fresh);
    }
    memory.IdList.push_back(id);
    ++memory.areadyNum;
    memory.canNum = 0;
    // Blocks ordinary requests for 45 seconds; the timer below lifts the block.
    memory.isCD = true;
    std::weak_ptr<SaveGameTipsData> record = gameTipsData;
    TimerTool::OpenOnce(ShowCoolDown, [record] {
        if (auto r = record.lock()) r->isCD = false;
    });

    engine::GameObject* tmpl = tipsBtn.Get();
    if (!tmpl) return;
    // The copy goes beside the template under the same parent, so local positions of the slots
    // apply to it. The template is inactive, so the copy has to be switched on.
    engine::GameObject* button = engine::Clone(*tmpl, tmpl->parent(), false);
    button->SetActive(true);
    if (engine::Transform* t = button->transform(); t && t->ChildCount() > 0)
        if (auto* icon = t->Child(0)->gameObject()->Get<engine::Image>()) {
            icon->SetSpriteName(row->Icon());
            // The icon keeps pulsing for as long as the button lives, since -1 loops without end.
            platform::Tweens::PunchScale(icon->transform(), glm::vec3(-0.2f), 1.5f, 1, 0.f).Loops(-1);
        }
    btnList.emplace_back(button);
    engine::Ref<UISideTip> self(this);
    engine::Ref<engine::GameObject> ref(button);
    // The id is already in IdList, so a size of 1 means this is the sole hint and it takes the
    // first slot.
    if (memory.IdList.size() == 1) {
        MoveToSlot(button, firstPos.Get(), 1.f);
    } else if (engine::Transform* t = button->transform(); t && secondPos) {
        // The first hint may be tapped away while this one is still sliding. On arrival the button
        // checks whether it is alone and, if so, moves on to the first slot.
        platform::Tweens::LocalMoveY(t, secondPos->localPosition().y, 1.f)
            .Target(button)
            .OnComplete([self, ref] {
                if (self && ref && self->btnList.size() == 1)
                    self->MoveToSlot(ref.Get(), self->firstPos.Get(), 0.5f);
            });
    }
    // The boost rows shift after the one-second slide of the button, using the raised gameTipsNum.
    TimerTool::OpenOnce(1.f, [self] {
        if (self) self->RefreshUIBuffPos();
    });
    // The tap listener is attached after 2 seconds, when the slide has ended, so an earlier tap
    // does nothing. If the strip or the button is gone by then, nothing is attached.
    TimerTool::OpenOnce(2.f, [self, ref, id] {
        if (!self || !ref) return;
        if (auto* b = ref->Get<engine::Button>())
            b->OnClick().Add([self, ref, id] {
                if (self && ref) self->OnTipTapped(id, ref.Get());
            });
    });
}

void UISideTip::MoveToSlot(engine::GameObject* button, engine::Transform* slot, float seconds) {
    if (!button || !slot) return;
    platform::Tweens::LocalMoveY(button->transform(), slot->localPosition().y, seconds).Target(button);
}

// Takes the hint off the strip and opens its form. The button is hidden at once and destroyed a
// second later, so it cannot be tapped again in between. The count drops first because
// RefreshUIBuffPos at the end lays out the rows from it.
void UISideTip::OnTipTapped(int id, engine::GameObject* button) {
    --gameTipsNum;
    button->SetActive(false);
    engine::Destroy(button, 1.f);
    GameTipsData tip;
    tip.id = id;
    // The form gets the done flag as it is at the tap; an event that arrives while the form is
    // open does not change what it shows.
    if (auto* info = gameTipsData->areadyDic.TryGet(id); info && *info) tip.isFinsih = (*info)->isFinsih;
    FormTips::Open(UIFormId::UIGameTips, tip);
    auto& ids = gameTipsData->IdList;
    // With its id off the list, the hint can be picked again by a later request.
    if (auto it = std::find(ids.begin(), ids.end(), id); it != ids.end()) ids.erase(it);
    std::erase_if(btnList, [button](const engine::Ref<engine::GameObject>& b) { return b.Raw() == button; });
    if (btnList.size() == 1) MoveToSlot(btnList.front().Get(), firstPos.Get(), 0.5f);
    RefreshUIBuffPos();
}

// Keeps one row per boost type. If a live row exists, just its time changes; otherwise a new row
// is copied from the template and placed under the hints and the rows before it.
void UISideTip::AddBuff(BuffType type, int buffId, int cd) {
    if (type == BuffType::AdsDoubleReward) return;
    if (auto it = buffDic.find(type); it != buffDic.end() && it->second) {
        if (type == BuffType::TMPCarryEggAnt) {
            // Several boosts of this type can run side by side, so the row shows the longest
            // remaining CD among them, not that of the newest.
            int longest = 0;
            for (const auto& buff : SaveBuffMgr::Instance().GetAllBuffByType(type))
                if (buff) longest = std::max(longest, buff->CD);
            it->second->ChangeTime(float(longest));
        } else {
            it->second->ChangeTime(float(cd));
        }
        return;
    }
    engine::GameObject* tmpl = buffInfo.Get();
    if (!tmpl || !firstPos) return;
    ++buffNum;
    engine::GameObject* row = engine::Clone(*tmpl, tmpl->parent(), false);
    row->SetActive(true);
    glm::vec3 at = firstPos->localPosition();
    at.y -= float(buffNum + gameTipsNum) * RowSpacing - RowSpacing;
    row->transform()->SetLocalPosition(at);
    auto* info = row->Get<UIBuffInfo>();
    if (!info) info = row->AddComponent<UIBuffInfo>();
    // The copy's parts, by the names the template's own parts have below it.
    auto part = [row](const char* name) -> engine::GameObject* { return row->FindChild(name); };
    if (auto* o = part("Icon")) info->icon = o->Get<engine::Image>();
    if (auto* o = part("NumTxt")) info->numTxt = o->Get<engine::Text>();
    if (auto* o = part("TimeTxt")) info->timeTxt = o->Get<engine::Text>();
    // The row gets the addition plus one, so an addition of 0.5 is passed on as 1.5.
    info->SetBuffInfo(this, buffId, type, SaveBuffMgr::Instance().GetBuffAddition(type) + 1.f, float(cd));
    buffDic[type] = info;
}

// Closes gaps and makes room after a hint or a row comes or goes. Rows are stacked in the order of
// BuffType, as the map sorts them, and a row that no longer exists takes up no place.
void UISideTip::RefreshUIBuffPos() {
    if (!firstPos) return;
    int count = 0;
    for (auto& [type, row] : buffDic) {
        UIBuffInfo* r = row.Get();
        if (!r) continue;
        ++count;
        // The first row below two hints sits (1 + 2) * 150 - 150 = 300 under the first slot; with
        // no hints it sits in the first slot itself.
        const float y = firstPos->localPosition().y - (float(count + gameTipsNum) * RowSpacing - RowSpacing);
        platform::Tweens::LocalMoveY(r->transform(), y, 0.5f).Target(r->gameObject());
    }
}

void UISideTip::RemoveUIbuff(UIBuffInfo* row) {
    if (!row) return;
    for (auto it = buffDic.begin(); it != buffDic.end(); ++it)
        if (it->second.Raw() == row) {
            // The entry must leave the map before the refresh, or the row would still be given a
            // place.
            buffDic.erase(it);
            break;
        }
    row->Destroy();
    RefreshUIBuffPos();
}

// ---- the tip form ---------------------------------------------------------------------------

void UIGameTips::OnInit(const framework::UserData& userData) {
    UGuiForm::OnInit(userData);
    if (auto* b = Widget(kButton01)) b->OnClick().Add([this] { SlideOut(); });
    if (auto* b = Widget(kButton02)) b->OnClick().Add([this] { ClaimReward(); });
    if (auto* b = Widget(kButton03)) b->OnClick().Add([this] { ReviveSoldiers(); });
    // Taken before the panel has been moved by any slide; OnOpen puts it back here, since SlideOut
    // leaves it off to the left.
    if (auto* panel = Widget<engine::GameObject>(kPanel)) m_PanelHome = panel->transform()->localPosition();
}

void UIGameTips::OnOpen(const framework::UserData& userData) {
    UGuiForm::OnOpen(userData);
    m_Closing = false;
    // An argument of another type leaves the default id 0 instead of the hint of the last opening.
    data = {};
    if (const auto* tip = std::any_cast<GameTipsData>(&userData)) data = *tip;
    Refresh();
    auto* panel = Widget<engine::GameObject>(kPanel);
    if (!panel) return;
    engine::Transform* t = panel->transform();
    // Order matters: a leftover tween is stopped, the panel returns home, and then its world
    // position is read as the target. Read earlier, the target would be wherever the last slide
    // left it.
    platform::Tweens::KillTarget(panel);
    t->SetLocalPosition(m_PanelHome);
    const glm::vec3 centre = t->position();
    glm::vec3 from = centre;
    // The panel grows out of the side strip. When the main screen or its left panel is not there,
    // from stays at the centre and the panel just scales up in place.
    if (GameUIMgr* ui = GameUIMgr::Instance())
        if (auto* low = dynamic_cast<UIMainLow*>(ui->uiMainLow.Get()); low && low->leftPanel)
            from = low->leftPanel->GetSideFirstPos();
    t->SetPosition(from);
    t->SetLocalScale(glm::vec3(0.f));
    platform::Tweens::Move(t, centre, MoveTime).Target(panel);
    platform::Tweens::Scale(t, 1.f, MoveTime).Target(panel);
}

void UIGameTips::Refresh() {
    const auto* row = TableManagers::RowOf<Rows::DRGameTips>(data.id);
    if (!row) {
        engine::Log::Error(Format("game tips: hint {0} has no row", data.id));
        return;
    }
    FormWidgets::SetText(Widget(kName), FormTips::Text(row->Name()));
    FormWidgets::SetText(Widget(kMsg), FormTips::Text(row->Msg()));
    auto* b1 = Widget<engine::GameObject>(kButton01);
    auto* b2 = Widget<engine::GameObject>(kButton02);
    auto* b3 = Widget<engine::GameObject>(kButton03);
    // The dead-soldier hint has its own button and returns here, so the done flag and the award do
    // not apply to it.
    if (row->GameTipsType() == GameTipsType::SoldierAntCollect) {
        FormWidgets::SetShown(b1, false);
        FormWidgets::SetShown(b2, false);
        FormWidgets::SetShown(b3, true);
        SoldierBranch();
        return;
    }
    FormWidgets::SetShown(b3, false);
    // Exactly one of the two buttons shows: the advice button while the task is open, the reward
    // button once it is done.
    FormWidgets::SetShown(b1, !data.isFinsih);
    FormWidgets::SetShown(b2, data.isFinsih);
    // The analytics names are sent as they stand, braces included.
    if (!data.isFinsih) {
        Port<IGameRecord>::Get().NormalRecord("BubleTL_tips_{A}");
        return;
    }
    Port<IGameRecord>::Get().NormalRecord("BubleTL_reward_{A}");
    const auto* award = TableManagers::RowOf<Rows::DRAward>(row->AwardId());
    if (!award)
        engine::Log::Error(
            Format("game tips: hint {0} names award {1}, which has no row", data.id, row->AwardId()));
    // Without an award row the amount is blanked, so no text of an earlier hint stays on the
    // button.
    FormWidgets::SetText(Widget(kRewardNum),
                         award ? StringMgr::GetAddNumStr(award->AwardType(), row->AwardNum())
                               : std::string());
    if (auto* image = Widget(kReward); image && award) image->SetSpriteName(award->IconName());
}

// A second press is stopped by m_Closing, which SlideOut sets at the end, so the reward flight
// starts once per opening.
void UIGameTips::ClaimReward() {
    if (m_Closing) return;
    const auto* row = TableManagers::RowOf<Rows::DRGameTips>(data.id);
    if (row) {
        if (AnimationSystem* fly = AnimationSystem::Existing())
            fly->PlayReceiveReward({UIFlyIconData(row->AwardId(), row->AwardNum())});
        else
            engine::Log::Error("game tips: no reward flight in this scene; the reward is not paid");
    }
    SlideOut();
}

// Picks the dead soldiers that may return and shows their bodies near the death point. The save
// lists keep them as dead until ReviveSoldiers moves them.
void UIGameTips::SoldierBranch() {
    m_Picked.clear();
    m_Shown.clear();
    SaveSoldierAntData& soldiers = SavePlayerMgr::Instance().GetSholdierData();
    const auto [remote, melee] =
        MedicalCureQueue::RevivablePlaces(SaveWorldMgr::CurrentWorld().roomQueen, soldiers);
    // Distinct soldiers at random: a partial shuffle of each dead list.
    auto pick = [this](auto list, int count) {
        for (int i = 0; i < count && i < int(list.size()); ++i) {
            std::swap(list[size_t(i)], list[size_t(engine::Rng::Int(i, int(list.size())))]);
            m_Picked.push_back(list[size_t(i)]);
        }
    };
    // The share is cut down, not rounded: 7 free places give 5.6 and so 5 soldiers, and a single
    // place gives none.
    pick(soldiers.deathRemoteLst, int(std::trunc(float(remote) * ReviveShare)));
    pick(soldiers.deathShortLst, int(std::trunc(float(melee) * ReviveShare)));
    PointMgr* points = PointMgr::Existing();
    const glm::vec3 anchor = points ? points->GetDeathSoldierPoint() : glm::vec3(0.f);
    auto around = [&anchor] {
        const glm::vec2 d = engine::Rng::InDisc();
        return anchor + glm::vec3(d.x, 0.f, d.y);
    };
    SoldierSystem* system = SoldierSystem::Existing();
    engine::Ref<UIGameTips> self(this);
    for (const auto& record : m_Picked) {
        record->pos = around();
        if (system)
            system->CreateDeathAnt(
                [self](SoldierBaseEntity* soldier) {
                    // The body may be handed over after the form is gone, so the form is held
                    // through a Ref and checked first.
                    if (self && soldier) self->m_Shown.emplace_back(soldier);
                },
                EntitySerialIds::Next(), record, 99);
    }
    FormWidgets::SetText(Widget(kButton03Num), Format("x{0}", int(m_Picked.size())));
    if (auto* camera = AntCameraRangeControl::Existing()) camera->MoveToTargetPos(around(), 45.f, 0.5f, 0.5f);
}

// Moves the picked records from the dead lists to the living ones and hands their bodies to the
// soldier system.
void UIGameTips::ReviveSoldiers() {
    if (m_Closing) return;
    // Called first because it sets m_Closing, which keeps a second press from adding the same
    // records again.
    SlideOut();
    const bool anyShown = std::any_of(m_Shown.begin(), m_Shown.end(),
                                      [](const engine::Ref<SoldierBaseEntity>& s) { return bool(s); });
    // If none of the shown bodies exists any more, the save lists stay as they are.
    if (!anyShown) return;
    SaveSoldierAntData& soldiers = SavePlayerMgr::Instance().GetSholdierData();
    for (const auto& record : m_Picked) {
        // The concrete type of the record decides which pair of lists it moves between.
        if (auto remote = std::dynamic_pointer_cast<SaveRemoteAntData>(record)) {
            std::erase(soldiers.deathRemoteLst, remote);
            soldiers.remoteAntLst.push_back(remote);
        } else if (auto melee = std::dynamic_pointer_cast<SaveShortAntData>(record)) {
            std::erase(soldiers.deathShortLst, melee);
            soldiers.shortAntLst.push_back(melee);
        }
    }
    if (SoldierSystem* system = SoldierSystem::Existing())
        for (const auto& soldier : m_Shown)
            if (soldier) system->AddHeathSoldier(soldier.Get());
    // Sent once lists and bodies are updated, so listeners see the revived soldiers.
    FireEventNow<SoldierAutoAssignEventArgs>(this, nullptr);
    FireEvent<AntTotalChangeEventArgs>(this, 0, 0);
}

// Shared exit of the three buttons. m_Closing goes up before the slide starts, so further presses
// during it are ignored, and the form closes when the slide ends, or at once without a panel.
void UIGameTips::SlideOut() {
    if (m_Closing) return;
    m_Closing = true;
    auto* panel = Widget<engine::GameObject>(kPanel);
    engine::Ref<UIGameTips> self(this);
    if (!panel) {
        Close();
        return;
    }
    const float width = float(engine::Screen::Width());
    auto* rect = gameObject()->Get<engine::RectTransform>();
    // The shift is the width of the form, or the screen width when the form has no rect or a width
    // of zero.
    const float shift = rect && rect->Size().x > 0.f ? rect->Size().x : width;
    platform::Tweens::LocalMoveX(panel->transform(), panel->transform()->localPosition().x - shift, MoveTime)
        .Target(panel)
        .OnComplete([self] {
            if (self) self->Close();
        });
}

} // namespace Moru
