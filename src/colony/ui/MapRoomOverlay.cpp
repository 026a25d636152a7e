/*
 * Keeps the nest map's room markers in step with the save and runs room upgrades from start to
 * finish. The overlay collects the markers under its canvas, and the upgrade timer walks the same
 * list every frame, feeding each upgrading room's marker with the time left until the finish time
 * in its record. Starting an upgrade writes the finish time, state and duration and saves;
 * finishing one pays and raises the levels one at a time, fires an event and saves again. The
 * timer stays idle until the archive has loaded and the world's save is in hand. Level rows from
 * the separate room tables are brought to one common shape here, for this code and for outside
 * callers.
 */
#include "colony/ui/MapRoomOverlay.h"

#include "colony/ui/RoomCalls.h"
#include "colony/ui/RoomLevelRow.h"
#include "colony/ui/UIMapRoomDig.h"
#include "colony/ui/UIRoom.h"
#include "combat/effects/Effect.h"
#include "core/Format.h"
#include "core/GameDataUtils.h"
#include "core/IdleNum.h"
#include "core/NumberParse.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/WaitRule.h"
#include "events/ColonyEvents.h"
#include "events/FireEvent.h"
#include "formulas/EquationUtility.h"
#include "framework/DataTable.h"
#include "framework/EntityService.h"
#include "framework/Framework.h"
#include "framework/SoundService.h"
#include "framework/UIService.h"
#include "shell/ShellPorts.h"
#include "shell/forms/RewardFormData.h"
#include "save/archive/ArchiveMgr.h"
#include "save/archive/SavePlayerMgr.h"
#include "save/records/SaveBagMgr.h"
#include "save/records/SaveWorldData.h"
#include "save/records/SaveWorldMgr.h"
#include "shell/GameEntry.h"
#include "save/records/RecordServices.h"
#include "shell/camera/AntCameraRangeControl.h"
#include "shell/entities/EntityExtension.h"
#include "shell/forms/UIExtension.h"
#include "shell/input/InputComponent.h"
#include "shell/sound/SoundExtension.h"
#include "tables/managers/MergedTableMgrs.h"
#include "tables/rows/ColonyRows.h"
#include "tables/rows/RoomLevelRows.h"

namespace Moru {

namespace MapRoomRecords {
// Null both for RoomType::None and while no world is loaded, so callers must test the result
// before touching a record.
SaveRoomBaseData* Room(RoomType type) {
    if (type == RoomType::None || !SaveWorldMgr::Instance().SaveData()) return nullptr;
    return SaveWorldMgr::Instance().GetRoomUserData(type);
}
// False also when no world is loaded, so a false answer alone does not prove that the first rooms
// were opened.
bool FirstRoomLock() {
    auto& world = SaveWorldMgr::Instance().SaveData();
    return world && world->roomHall.firstRoomLock;
}
} // namespace MapRoomRecords

namespace {

// The timer's own lookup. RoomLevelRow does know the two store tables, but a store's row must not
// reach PayRewards through here, or its level would be applied in two places.
std::optional<LevelRow> RoomRow(RoomType room, int level) {
    switch (room) {
    case RoomType::PlantStore:
    case RoomType::MeatStore:
        return std::nullopt; // their own forms apply their levels
    default:
        return RoomLevelRow(room, level);
    }
}

// Relies on the five mines standing next to each other in RoomType, from Mine1_Fire to
// Mine5_Physical. A new room type placed between them would be treated as a mine by LevelStep and
// RoomLevelRow.
bool IsMine(RoomType room) {
    return room >= RoomType::Mine1_Fire && room <= RoomType::Mine5_Physical;
}

// Null when the table service, the table or the row is missing; callers need not tell the three
// apart.
const Rows::DRAward* AwardRow(int id) {
    auto* tables = framework::Svc<framework::DataTableService>();
    auto* table = tables ? tables->GetDataTable<Rows::DRAward>() : nullptr;
    return table ? table->GetDataRow(id) : nullptr;
}

// Level rows name an award by its row id, while the award port wants the award's type, so the id
// is translated first. The amount stays text all the way, which leaves its parsing to the port.
void PutRowAward(int awardId, const std::string& num) {
    const Rows::DRAward* award = AwardRow(awardId);
    if (!award) {
        engine::Log::Error("room level reward: no award row " + std::to_string(awardId));
        return;
    }
    Port<IAwardMgr>::Get().PutAward(award->AwardType(), num);
}

// Pays what one level row promises. The first award is taken as present in each row, the second
// counts only with a nonzero id, and the super reward needs both its id and its amount filled in.
// Mine rows must not come here: their id columns hold item ids, which would be looked up in the
// award table as if they were award rows.
void PayRewards(const LevelRow& row, SaveRoomBaseData& record) {
    PutRowAward(row.AwardId01, row.AwardNum01);
    if (row.AwardId02 != 0) PutRowAward(row.AwardId02, row.AwardNum02);
    if (!row.SuperRewardId.empty() && !row.SuperReward.empty()) {
        // Clears the record's flag as soon as the row has a super reward, before the id is parsed.
        // An id that is not a number or has no award row pays nothing, but the flag is cleared all
        // the same.
        record.isClickSuperIcon = false;
        int id = 0;
        if (TryParseInt(row.SuperRewardId, id))
            if (const Rows::DRAward* award = AwardRow(id))
                Port<IAwardMgr>::Get().PutAward(award->AwardType(), row.SuperReward);
    }
}

// A breakthrough: the double-award form shows the gain; with the form already open its
// item is used at once. Then the effect and its sound at the room.
void ShowBreakthrough(int awardId, const std::string& gain, int itemId, const glm::vec3& at) {
    // The gain is worked out by the caller, since only LevelStep can compare the values before and
    // after the level. Without a UI service neither the form opens nor the item is used, yet the
    // effect below still plays.
    auto* ui = framework::Svc<framework::UIService>();
    if (ui && UIExtension::HasUIForm(*ui, int(UIFormId::UIDoubleAward))) {
        SaveBagMgr::Instance().UseItem(itemId, 1);
    } else if (ui) {
        auto opened = UIExtension::OpenUIForm(*ui, UIFormId::UIDoubleAward,
                                              framework::UserData(UIDoubleAwardData{awardId, gain, itemId}));
        if (!opened) engine::Log::Warn("breakthrough: the double-award form did not open");
    }
    // The sound is started from the effect's callback, so without an entity service there is
    // neither effect nor sound.
    auto* entity = framework::Svc<framework::EntityService>();
    if (!entity) return;
    auto data = std::make_shared<EffectData>(EntityExtension::GenerateSerialId(),
                                             UIMapRoomLevelUp::BreakEffectId, 3.f);
    data->SetPosition(at);
    EntityExtension::ShowEffect(
        *entity,
        [at](framework::Entity* shown) {
            // The position is captured by value because the callback may run after this function
            // has returned. A null entity skips only the move; the sound still plays at the given
            // point.
            if (shown) shown->transform()->SetPosition(at);
            SoundExtension::PlayAt(UIMapRoomLevelUp::BreakSoundId, at);
        },
        data);
}

// Copies a mine's row into the common LevelRow shape. The row is asked for with HasDataRow first,
// so a level beyond the table gives an empty result here. LevelStep does not use this copy; it
// reads the mine table itself.
std::optional<LevelRow> MineLevelRow(RoomType room, int level) {
    DTRoomMineMgr& mines = DTRoomMineMgr::Instance();
    if (!mines.HasDataRow(level, room)) return std::nullopt;
    const DRRoomMine* r = mines.GetDataById(level, room);
    if (!r) return std::nullopt;
    // The award columns name items here; a super reward is one whose item is set.
    LevelRow out;
    out.UpTime = r->UpTime();
    out.ConditionId01 = r->ConditionId01();
    out.ConditionNum01 = r->ConditionNum01();
    out.ConditionId02 = r->ConditionId02();
    out.ConditionNum02 = r->ConditionNum02();
    out.AwardId01 = r->AwardItemId01();
    out.AwardNum01 = r->AwardNum01();
    out.AwardId02 = r->AwardItemId02();
    out.AwardNum02 = r->AwardNum02();
    // LevelRow marks a missing super reward by an empty text while the mine table marks it by 0,
    // so 0 becomes empty instead of "0", which would pass an emptiness test as a real id.
    out.SuperRewardId = r->SuperRewardItemId() != 0 ? std::to_string(r->SuperRewardItemId()) : std::string();
    out.SuperReward = r->SuperReward();
    out.DoubleReward = r->DoubleReward();
    out.UnlockDecorate = r->UnlockDecorate();
    out.UnlockCount = r->UnlockCount();
    out.DecorateName = r->DecorateName();
    return out;
}

} // namespace

// One entry point for tables that have a class each. Rooms without a level table give an empty
// result, the same answer as a missing mine row, so callers must handle it in either case.
std::optional<LevelRow> RoomLevelRow(RoomType room, int level) {
    switch (room) {
    case RoomType::Hall:
        return ReadLevelRow<Rows::DRRoomHall>(level);
    case RoomType::Queen:
        return ReadLevelRow<Rows::DRRoomQueen>(level);
    case RoomType::Hatch:
        return ReadLevelRow<Rows::DRRoomHatch>(level);
    case RoomType::Medical:
        return ReadLevelRow<Rows::DRRoomMedical>(level);
    case RoomType::TrainCamp:
        return ReadLevelRow<Rows::DRRoomTrainCamp>(level);
    case RoomType::SoldierAnt:
        return ReadLevelRow<Rows::DRRoomSoldierAnt>(level);
    case RoomType::WorkAnt:
        return ReadLevelRow<Rows::DRRoomWorkAnt>(level);
    case RoomType::SpecialHatch:
        return ReadLevelRow<Rows::DRRoomSpecialAntHatch>(level);
    case RoomType::PlantStore:
        return ReadLevelRow<Rows::DRPlantWarehouse>(level);
    case RoomType::MeatStore:
        return ReadLevelRow<Rows::DRMeatWarehouse>(level);
    default:
        return IsMine(room) ? MineLevelRow(room, level) : std::nullopt;
    }
}

// ---------------------------------------------------------------- UIMapRoom

UIRoom* UIMapRoom::FirstMarker(RoomType type) const {
    // Markers are compared in canvas order, so if two share a room type the earlier child wins. A
    // miss is logged as an error, and callers still have to check for null.
    for (UIRoom* r : _uiRoomLst)
        if (r->roomType == type) return r;
    engine::Log::Error("UIMapRoom: no marker for room type " + std::string(EnumName(type)));
    return nullptr;
}

void UIMapRoom::OnCreate() {
    // Claimed first, because the upgrade timer reaches the overlay through Existing().
    ClaimInstance();
    _uiRoomLst.clear();
    m_Refs.clear();
    if (engine::GameObject* canvas = gameObject()->FindChild("RoomCanva")) {
        for (size_t i = 0; i < canvas->ChildCount(); ++i)
            if (engine::GameObject* child = canvas->Child(i))
                if (UIRoom* room = child->Get<UIRoom>()) {
                    // Both lists are filled together and hold the same markers in the same order:
                    // the plain pointers are for searching and for roomLst(), the refs for the
                    // per-frame update, which checks each one before use. Children without a
                    // UIRoom are skipped.
                    _uiRoomLst.push_back(room);
                    m_Refs.emplace_back(room);
                }
    } else {
        engine::Log::Error("UIMapRoom: the overlay has no \"RoomCanva\"");
    }
    if (MapRoomRecords::FirstRoomLock()) {
        Port<IGameRecord>::Get().NormalRecord("Looby_ReachC");
        Port<IGameRecord>::Get().NormalRecord("Hatchery_ReachC");
        Port<IGameRecord>::Get().NormalRecord("QueenAnt_ReachC");
    }
}

void UIMapRoom::OnUpdate() {
    // Markers are children of this overlay: they live as long as it does.
    bool sliding = false;
    // With no camera control in the scene the map counts as standing still.
    if (AntCameraRangeControl* cam = AntCameraRangeControl::Existing()) sliding = cam->isSlideScreen;
    for (size_t i = 0; i < m_Refs.size(); ++i)
        if (m_Refs[i]) m_Refs[i]->SetDisplayName(sliding);
}

void UIMapRoom::OnCleanRoom() {
    // Set on the first accepted tap, this flag keeps a second tap during the cleaning time from
    // starting another set of effects and another routine.
    if (isClickButton) return;
    InputComponent* input = GameEntry::Input();
    // The tap counts only if the world-UI input reports it as a click; without that input object
    // nothing is opened.
    if (!input || !input->worldUIInput || !input->worldUIInput->IsMouseClick()) return;
    isClickButton = true;
    Port<IGameRecord>::Get().NormalRecord("Looby_unlock_click");
    Port<IGameRecord>::Get().NormalRecord("QueenAnt_unlock_click");
    Port<IGameRecord>::Get().NormalRecord("Hatchery_unlock_click");
    if (auto* entity = framework::Svc<framework::EntityService>())
        for (const glm::vec3& p : CleanPoints) {
            // Each point gets its own data object and serial id, as the three effects are separate
            // entities.
            auto data = std::make_shared<EffectData>(EntityExtension::GenerateSerialId(), CleanEffectId,
                                                     CleanKeepTime);
            data->SetPosition(p);
            EntityExtension::ShowEffect(*entity, data);
        }
    // One sound at the first point serves all three effects.
    if (auto* sound = framework::Svc<framework::SoundService>())
        SoundExtension::PlaySound(*sound, CleanSoundId, CleanPoints[0]);
    // The wait matches the effects' keep time, 3 seconds, so the rooms appear as the cleaning
    // effect runs out.
    engine::StartRoutine(this, CleanAfter(float(int(CleanKeepTime))));
}

engine::Routine UIMapRoom::CleanAfter(float seconds) {
    co_await engine::Seconds(seconds);
    CleanEffect();
    if (UIMapRoomDig* dig = UIMapRoomDig::Existing()) dig->DisPlayDisIcon();
}

// Opens the hall, the queen room and the hatchery. Without a loaded world it stops after the three
// records, with the lock flag, the models and the markers left as they were.
void UIMapRoom::CleanEffect() {
    Port<IGameRecord>::Get().NormalRecord("Looby_unlock_finish");
    Port<IGameRecord>::Get().NormalRecord("Hatchery_unlock_finish");
    Port<IGameRecord>::Get().NormalRecord("QueenAnt_unlock_finish");
    auto& world = SaveWorldMgr::Instance().SaveData();
    if (!world) return;
    world->roomHall.firstRoomLock = false;
    RoomCalls::OpenFirstRooms();
    // Only the markers of the three opened rooms change from their other button to the normal one;
    // the rest of the map is left alone.
    for (UIRoom* r : _uiRoomLst)
        if (r->roomType == RoomType::Hall || r->roomType == RoomType::Queen ||
            r->roomType == RoomType::Hatch) {
            r->DisplayOtherButton(false);
            r->DisplayButton(true);
        }
    // The states are written before the queen room is asked for its hint, so whatever that call
    // reads from the records already shows the rooms as dug.
    world->roomHall.roomState = RoomState::DigFinish;
    world->roomQueen.roomState = RoomState::DigFinish;
    world->roomHatch.roomState = RoomState::DigFinish;
    RoomCalls::QueenCanTips();
}

// Empty when the type has no marker; FirstMarker has then logged the miss.
std::string UIMapRoom::GetRoomTextStr(RoomType type) const {
    UIRoom* r = FirstMarker(type);
    return r ? r->RoomName() : std::string();
}

// ---------------------------------------------------------------- UIMapRoomLevelUp

float UIMapRoomLevelUp::BarTarget(double remain, int upTime) {
    // No duration (a 0-second upgrade, or none registered) means the upgrade is due.
    if (upTime <= 0) return 1.f;
    // The share of the time already used: 30 seconds left of 120 gives 1 - 0.25 = 0.75, and none
    // left gives 1.
    return 1.f - float(remain) / float(upTime);
}

void UIMapRoomLevelUp::OnStart() {
    engine::StartRoutine(this, WaitInit());
}

// Looks once per frame, at its end, until the archive exists and has finished loading. Then
// StartDelay passes before saveData is filled, and until that moment OnUpdate returns at its first
// line.
engine::Routine UIMapRoomLevelUp::WaitInit() {
    while (true) {
        co_await engine::EndOfFrame();
        ArchiveMgr* archive = ArchiveMgr::Existing();
        if (archive && archive->isInitFinish) break;
    }
    co_await engine::Seconds(StartDelay);
    saveData = SavePlayerMgr::Instance().GetCurWorldData();
    Init();
}

// Starts the clean-sun effect again for an upgrade that was already running when the world was
// loaded. It counts from timeNow, which Init must have set before. With a finish time of 1000 and
// a clock at 940 the effect runs for the remaining 60 seconds. An empty unlock count means that
// this level clears nothing, so there is nothing to play.
void UIMapRoomLevelUp::ReplaySunEffect(RoomType room, const std::string& unlockCount,
                                       engine::GameObject* at) {
    SaveRoomBaseData* record = MapRoomRecords::Room(room);
    if (!record || unlockCount.empty()) return;
    const double left = record->roomFinishTime - timeNow;
    if (left <= 0) return;
    if (!at) {
        engine::Log::Warn("clean-sun effect of " + std::string(EnumName(room)) +
                          ": the room shows no clutter");
        return;
    }
    PlayCleanSunEffect(room, at, float(left));
}

// Rebuilds the timer's memory from the save: the records keep the finish time but the bar also
// needs the full duration, which is read again from the row of the current level.
void UIMapRoomLevelUp::Init() {
    if (!saveData) return;
    // Has to come before the loop, since ReplaySunEffect subtracts this value from the finish
    // times.
    timeNow = GameDataUtils::GetCurDayTotalSecondsDouble();
    auto upgrading = [](const SaveRoomBaseData& r) { return r.roomState == RoomState::Upgrading; };
    for (RoomType room :
         {RoomType::Hall, RoomType::Queen, RoomType::Hatch, RoomType::WorkAnt, RoomType::SoldierAnt,
          RoomType::Medical, RoomType::TrainCamp, RoomType::SpecialHatch}) {
        SaveRoomBaseData* record = MapRoomRecords::Room(room);
        if (!record || !upgrading(*record)) continue;
        auto row = RoomRow(room, record->levelNum());
        if (!row) {
            // The work-ant and soldier rooms' tables may end before their records do.
            if (room == RoomType::WorkAnt || room == RoomType::SoldierAnt)
                upTimeDic[room] = 1;
            else
                engine::Log::Error("upgrade timer: no level row " + std::to_string(record->levelNum()) +
                                   " of " + std::string(EnumName(room)));
            continue;
        }
        // The level in the record is still the one being left, because it rises only at the
        // finish; its row is therefore the one whose duration is running.
        upTimeDic[room] = row->UpTime;
        if (room == RoomType::Hatch || room == RoomType::SoldierAnt || room == RoomType::Medical ||
            room == RoomType::TrainCamp)
            ReplaySunEffect(room, row->UnlockCount, RoomCalls::CleanSunPoint(room));
    }
    if (upgrading(saveData->variationCenterData)) engine::Log::Info("变异中心未读取表格");
    // Mines are entered whether they are upgrading or not. The extra entries do no harm, as
    // OnUpdate looks up a duration only for a room in the Upgrading state, and SetRoomLevelUp
    // overwrites the entry when an upgrade starts.
    for (auto& [type, mine] : saveData->saveMineRoomDatas) {
        if (!mine) continue;
        if (const auto* row = DTRoomMineMgr::Instance().GetDataById(mine->levelNum(), type))
            upTimeDic[type] = row->UpTime();
    }
}

// Starts an upgrade. The marker is updated even if the room has no record, but the timer needs the
// record: without it no finish time, state or duration is stored and nothing is saved.
void UIMapRoomLevelUp::SetRoomLevelUp(RoomType room, int upTime) {
    UIMapRoom* map = UIMapRoom::Existing();
    if (UIRoom* marker = map ? map->FirstMarker(room) : nullptr) {
        marker->DisplayUpgrad(upTime > 0);
        marker->SetUpgradTime(true);
        if (!marker->isCanUpgrad) engine::Log::Error("IsCanUpgrad is False");
    }
    SaveRoomBaseData* record = MapRoomRecords::Room(room);
    if (!record) return;
    // Stored as a point in time, not as a countdown, so time spent outside the game counts as
    // well. Started at 1000 with 120 seconds, the upgrade ends at 1120; at 1030 there are 90
    // seconds left and the bar aims at 0.25.
    record->roomFinishTime = GameDataUtils::GetCurDayTotalSecondsDouble() + upTime;
    record->roomState = RoomState::Upgrading;
    upTimeDic[room] = upTime;
    // Saved at once, so that the finish time and state just written are in the archive if the game
    // closes during the upgrade.
    if (ArchiveMgr* archive = ArchiveMgr::Existing()) archive->Save(false);
}

void UIMapRoomLevelUp::OnUpdate() {
    if (!saveData) return;
    timeNow = GameDataUtils::GetCurDayTotalSecondsDouble();
    UIMapRoom* map = UIMapRoom::Existing();
    if (!map) return;
    // The overlay makes its list of markers once and they live as long as it does, so the
    // list is walked as it stands, by index all the same (a finishing room's handlers run
    // inside the walk).
    const std::vector<UIRoom*>& markers = map->roomLst();
    for (size_t i = 0; i < markers.size(); ++i) {
        UIRoom* marker = markers[i];
        // A marker takes part only if it can be upgraded and its record is in the Upgrading state;
        // bars and times of the others are not touched.
        if (!marker->isCanUpgrad) continue;
        SaveRoomBaseData* record = MapRoomRecords::Room(marker->roomType);
        if (!record || record->roomState != RoomState::Upgrading) continue;
        remainTime = record->roomFinishTime - timeNow;
        // Uses find rather than the index operator so that a missing duration adds no entry; it is
        // passed on as 0, which BarTarget turns into a full bar.
        auto it = upTimeDic.find(marker->roomType);
        marker->SetLvUpBar(BarTarget(remainTime, it == upTimeDic.end() ? 0 : it->second));
        marker->SetLvUpTime(remainTime);
    }
}

// Ends an upgrade: the marker and the sun effect are put away first, which works even without a
// record, then the levels are applied.
void UIMapRoomLevelUp::RoomLvUpFinish(RoomType room) {
    UIMapRoom* map = UIMapRoom::Existing();
    if (UIRoom* marker = map ? map->FirstMarker(room) : nullptr) marker->DisplayUpgrad(false);
    ChangeSunEffectTime(room, 0.f);
    SaveRoomBaseData* record = MapRoomRecords::Room(room);
    if (!record) return;
    // One upgrade may span several levels, and each is paid from its own row. A hall at level 4
    // with upNum 3 is paid from rows 4, 5 and 6 and ends at level 7. An upNum of 0 changes no
    // level, but the state, the event and the save still follow.
    for (int i = 0; i < record->upNum; ++i)
        LevelStep(room, *record);
    record->roomState = RoomState::UpgradeFinish;
    // Sent only after the last step and the state change, so handlers find the new level and the
    // finished state in the record.
    FireEventNow<RoomUpgradeEventArgs>(this, room, record->upNum);
    if (ArchiveMgr* archive = ArchiveMgr::Existing()) archive->Save(false);
}

// Raises the room by exactly one level. RoomLvUpFinish counts on this: each step reads the level
// afresh, so a path that left it unchanged would pay the same row again.
void UIMapRoomLevelUp::LevelStep(RoomType room, SaveRoomBaseData& record) {
    // Kept as a constant, because the record's level changes below while the old level is still
    // needed.
    const int L = record.levelNum();
    if (IsMine(room)) {
        auto* mine = dynamic_cast<SaveRoomMineData*>(&record);
        const auto* row = DTRoomMineMgr::Instance().GetDataById(L, room);
        if (mine && row) {
            // A mine's level raises what one trip carries instead of paying an award. The second
            // amount is used only when the first is empty. DoubleReward is a percentage of that
            // amount: 50 with "200" adds 100, and an empty or non-numeric text leaves the 50 as it
            // is.
            IdleNum a(row->AwardNum01().empty() ? row->AwardNum02() : row->AwardNum01());
            int percent = 0;
            if (!row->DoubleReward().empty() && TryParseInt(row->DoubleReward(), percent))
                a = a * percent / 100;
            mine->oneCarryNum = mine->oneCarryNum + a;
        } else {
            engine::Log::Error("mine level step: no row " + std::to_string(L) + " of " +
                               std::string(EnumName(room)));
        }
        record.SetLevelNum(L + 1);
        return;
    }
    switch (room) {
    case RoomType::SoldierAnt: {
        // The total is taken before the level goes up and again after it; the difference is the
        // gain shown in the form, so the raise has to stay between the two calls.
        const IdleNum e0 = EquationUtility::GetCETotal();
        record.SetLevelNum(L + 1);
        if (EquationUtility::IsHaveSoldierSuper(L + 1))
            ShowBreakthrough(7, (EquationUtility::GetCETotal() - e0).ToString(), 308, {-4.62f, 3.54f, 6.4f});
        RoomCalls::RefreshSoldierData();
        record.SetLevelNum(L + 1);
        return;
    }
    case RoomType::WorkAnt: {
        // Capacity is asked for by explicit level, so unlike the soldiers' case the record may
        // stay on L until the end. With 10 at L and 12 at L + 1 the form shows a gain of 2.
        const float c0 = EquationUtility::GetCapacityByLevel(L, true);
        RoomCalls::DisplayWorkAntItem(L + 1);
        if (EquationUtility::IsHaveRoomWorkSuper(L + 1))
            ShowBreakthrough(8, Format("{0}", EquationUtility::GetCapacityByLevel(L + 1, true) - c0), 208,
                             {8.f, 4.27f, 5.89f});
        record.SetLevelNum(L + 1);
        return;
    }
    case RoomType::Hall:
    case RoomType::Queen:
    case RoomType::Hatch:
    case RoomType::Medical:
    case RoomType::TrainCamp:
    case RoomType::SpecialHatch: {
        // Rewards come from the row of the level being left, not from the one being reached. If
        // that row is missing, the level still rises, without rewards or decorations.
        auto row = RoomRow(room, L);
        if (!row) {
            engine::Log::Error("room level step: no row " + std::to_string(L) + " of " +
                               std::string(EnumName(room)));
            record.SetLevelNum(L + 1);
            return;
        }
        PayRewards(*row, record);
        // Gets the old level too, and runs before the record is raised.
        RoomCalls::RoomLevelWork(room, L, row->DecorateName, row->UnlockCount);
        record.SetLevelNum(L + 1);
        return;
    }
    default:
        engine::Log::Error("该房间不可升级！");
        record.SetLevelNum(L + 1);
        return;
    }
}

// Switches on the marker's time display even if no effect can be shown, so a null place costs only
// the effect.
void UIMapRoomLevelUp::PlayCleanSunEffect(RoomType room, engine::GameObject* at, float upTime) {
    UIMapRoom* map = UIMapRoom::Existing();
    if (UIRoom* marker = map ? map->FirstMarker(room) : nullptr) marker->SetUpgradTime(true);
    auto* entity = framework::Svc<framework::EntityService>();
    if (!entity || !at) return;
    auto data = std::make_shared<EffectData>(EntityExtension::GenerateSerialId(), SunEffectId, upTime);
    data->SetPosition(at->transform()->position() - glm::vec3(0.f, 1.f, 0.f));
    data->SetScale(glm::vec3(0.5f));
    // The callback may come after this object is gone, so it holds a checked ref instead of the
    // bare pointer.
    engine::Ref<UIMapRoomLevelUp> self(this);
    EntityExtension::ShowEffect(
        *entity,
        [self, room](framework::Entity* shown) {
            if (!self || !shown) return;
            engine::GameObject* go = shown->gameObject();
            for (size_t i : {size_t(3), size_t(4)})
                if (engine::GameObject* kid = go->Child(i)) kid->transform()->SetLocalScale(glm::vec3(0.1f));
            // Remembered by room so that ChangeSunEffectTime can shorten or end it later. A newer
            // effect for the same room takes the place of the older entry.
            if (auto* effect = go->Get<Effect>()) self->effectDic[room] = engine::Ref<Effect>(effect);
        },
        data);
}

// A cd of 0 means the end: the effect is hidden and its entry dropped. Any other value is handed
// on negated, so 30 passes -30 to the keep time. The entry may outlive its effect, hence the check
// before each use.
void UIMapRoomLevelUp::ChangeSunEffectTime(RoomType room, float cd) {
    auto it = effectDic.find(room);
    if (it == effectDic.end()) return;
    if (cd != 0.f) {
        if (it->second) it->second->ChangeKeepTime(-cd);
        return;
    }
    if (it->second) it->second->HideSelf();
    effectDic.erase(it);
}

// ---------------------------------------------------------------- WorldUIMgr

void WorldUIMgr::OnStart() {
    // Finds the canvas by tag and name rather than through UIMapRoom, so this index does not
    // depend on the overlay having been created.
    engine::GameObject* root = engine::Query::FindByTag("RootWorldUI");
    engine::GameObject* canvas = root ? root->FindChild("RoomCanva") : nullptr;
    if (!canvas) {
        engine::Log::Error("WorldUIMgr: no \"RoomCanva\" under the object tagged \"RootWorldUI\"");
        return;
    }
    // Keyed by type, so of two markers with the same type the later child stays, whereas
    // UIMapRoom::FirstMarker returns the earlier one.
    for (size_t i = 0; i < canvas->ChildCount(); ++i)
        if (engine::GameObject* child = canvas->Child(i))
            if (UIRoom* room = child->Get<UIRoom>()) uiRoomDic[room->roomType] = engine::Ref<UIRoom>(room);
    // The shovel is optional: without it shovelTr stays empty and nothing is logged.
    if (engine::GameObject* shovel = canvas->FindChild("Shovel"))
        shovelTr = engine::Ref<engine::GameObject>(shovel);
}

} // namespace Moru
