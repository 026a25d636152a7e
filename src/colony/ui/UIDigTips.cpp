/*
 * Holds the tip that offers a room for digging and the markers that float over the rooms. The tip
 * finds the room's next open dig position, draws its conditions, and on the dig button judges them
 * again, takes the price and passes the room on to RoomCalls. The markers are driven by events:
 * each room has a full, a can and an up marker, and a full one takes precedence over a can one,
 * which takes precedence over an up one. The up marker is worked out in RefreshUptips from the
 * room's level row and the player's goods.
 */
#include "colony/ui/UIDigTips.h"

#include <algorithm>

#include "shell/forms/FormTips.h"
#include "colony/ui/MapRoomOverlay.h"
#include "colony/ui/RoomCalls.h"
#include "colony/ui/RoomLevelRow.h"
#include "colony/ui/UIMapRoomDig.h"
#include "core/Format.h"
#include "core/IdleNum.h"
#include "core/NumberParse.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "events/ColonyEvents.h"
#include "events/FireEvent.h"
#include "events/RecordEvents.h"
#include "save/archive/SavePlayerMgr.h"
#include "save/condition/ConditionMgr.h"
#include "save/records/SaveBagMgr.h"
#include "save/records/SaveSpecialAntHatchMgrs.h"
#include "save/records/SaveWorldData.h"
#include "save/records/SaveWorldMgr.h"
#include "save/records/RecordServices.h"
#include "shell/forms/GameUIMgr.h"
#include "engine/Camera.h"
#include "tables/managers/MergedTableMgrs.h"
#include "tables/managers/WorldTableMgrs.h"
#include "tables/rows/ColonyRows.h"
#include "tables/managers/TableManagers.h"

namespace Moru {

namespace {
using TableManagers::RowOf;
// Id 0 stands for no condition. An id without a row gives null as well, so a caller that must tell
// the two apart has to test the id first, as JudgeLevelRow does.
const Rows::DRCondition* ConditionRow(int id) {
    return id == 0 ? nullptr : RowOf<Rows::DRCondition>(id);
}
bool HasId(const std::vector<int>& list, int v) {
    return std::find(list.begin(), list.end(), v) != list.end();
}
// Null for a room without such an event; the caller then records nothing.
const char* ReachEvent(RoomType room) {
    switch (room) {
    case RoomType::Medical:
        return "Sanatorium_ReachC";
    case RoomType::TrainCamp:
        return "TrainCamp_ReachC";
    case RoomType::SoldierAnt:
        return "SoilderAntH_ReachC";
    case RoomType::WorkAnt:
        return "WorkerAntH_ReachC";
    case RoomType::VariationCenter:
        return "Variation_ReachC";
    case RoomType::AntSoul:
        return "Sanctum_ReachC";
    default:
        return nullptr;
    }
}
std::string ClickEvent(RoomType room) {
    // The range test needs the mine values to follow one another in the enum. A value of 1001
    // gives "Mine1_unlock_click".
    if (room >= RoomType::Mine1_Fire && room <= RoomType::Mine5_Physical)
        return Format("Mine{0}_unlock_click", int(room) - 1000);
    if (room == RoomType::WorkAnt) return "WorkerAntH_unlock_click";
    if (room == RoomType::SpecialHatch) return "SpecialAntH_unlock_click";
    return {};
}
} // namespace

void UIDigTips::OnInit(const framework::UserData& userData) {
    UGuiForm::OnInit(userData);
    if (auto* t = Widget<engine::GameObject>(kCondition)) t->SetActive(false);
    // Added once here, while the dig button's handler is replaced on each opening because it
    // carries that opening's room and position.
    if (auto* close = Widget(kClose)) close->OnClick().Add([this] { CloseOnce(); });
}

// Closing can be asked for from several places during one opening; the flag lets only the first
// request through, and OnOpen resets it.
void UIDigTips::CloseOnce() {
    if (isClose) return;
    isClose = true;
    if (GameUIMgr* ui = GameUIMgr::Instance()) ui->CloseUI(this);
}

void UIDigTips::OnOpen(const framework::UserData& userData) {
    UGuiForm::OnOpen(userData);
    isClose = false;
    isCanDig = true;
    conditionDic.clear();
    digPosition = 0;
    if (auto* grid = Widget<engine::GameObject>(kGrid)) {
        // Gathered first, because removing children while walking them by index could skip some.
        std::vector<engine::GameObject*> old;
        for (size_t i = 0; i < grid->ChildCount(); ++i)
            old.push_back(grid->Child(i));
        for (engine::GameObject* line : old) {
            // Hidden before the destroy, so an old line cannot show beside the new ones even if
            // the destroy takes effect later.
            line->SetActive(false);
            engine::Destroy(line);
        }
    }
    // The pointer form of any_cast gives null for a wrong or empty value instead of throwing.
    const RoomType* room = std::any_cast<RoomType>(&userData);
    auto& world = SaveWorldMgr::Instance().SaveData();
    if (!room || !world) {
        engine::Log::Error("UIDigTips: opened without its room type; closing");
        CloseOnce();
        return;
    }
    roomType = *room;
    // Takes the first position in the open list that is not dug and belongs to this room. With 3,
    // 7 and 9 open, 3 already dug, and 7 and 9 both of this room, the result is 7. It stays 0 when
    // none fits.
    for (int pos : world->digData.canDigPosLst) {
        if (HasId(world->digData.areadyDigPosLst, pos)) continue;
        const auto* row = RowOf<Rows::DRDigSequence>(pos);
        if (row && row->RoomType() == roomType) {
            digPosition = pos;
            break;
        }
    }
    if (auto* dig = Widget(kDigButton)) {
        dig->OnClick().Clear();
        const RoomType r = roomType;
        const int pos = digPosition;
        // The room and position are copied into the handler, so the click acts on what this
        // opening showed.
        dig->OnClick().Add([this, r, pos] { UnlockRoom(r, pos); });
    }
    if (auto* name = Widget(kRoomName))
        if (UIMapRoom* map = UIMapRoom::Existing()) name->SetText(map->GetRoomTextStr(roomType));
    const auto* row = digPosition ? RowOf<Rows::DRDigSequence>(digPosition) : nullptr;
    if (!row) {
        // Nothing to dig for this room: the dig button pays for nothing.
        engine::Log::Warn("UIDigTips: " + std::string(EnumName(roomType)) + " has no open dig position");
        isCanDig = false;
        return;
    }
    // Each call may clear isCanDig, so the test of the flag has to wait until all three are drawn.
    // An unused condition draws no line and blocks nothing.
    DrawCondition(row->ConditionId01(), row->ConditionNum01());
    DrawCondition(row->ConditionId02(), row->ConditionNum02());
    DrawCondition(row->ConditionId03(), row->ConditionNum03());
    if (isCanDig)
        if (const char* e = ReachEvent(roomType)) Port<IGameRecord>::Get().NormalRecord(e);
}

void UIDigTips::DrawCondition(int id, const std::string& target) {
    const Rows::DRCondition* cond = ConditionRow(id);
    engine::GameObject* tmpl = Widget<engine::GameObject>(kCondition);
    engine::GameObject* grid = Widget<engine::GameObject>(kGrid);
    if (!cond || !tmpl || !grid) return;
    engine::GameObject* line = engine::Clone(*tmpl, grid, false);
    line->SetActive(true);
    using FormWidgets::Below;
    if (auto* image = WidgetPart(line, Below(kConditionIcon, kCondition)))
        image->SetSpriteName(cond->IconName());
    // UnlockRoom reads the price from this map, so what was drawn here is what gets paid.
    conditionDic[cond->ConditionType()] = target;
    const bool met = ConditionMgr::Instance().JudgeConditions(cond->ConditionType(), target);
    if (!met) isCanDig = false;
    // The mark and the message show the state at the time of opening; they are not redrawn while
    // the tip stays open.
    if (auto* image = WidgetPart(line, Below(kConditionJudge, kCondition)))
        image->SetSpriteName(met ? "Common/icon_yiwancheng" : "Common/icon_weidacheng");
    if (auto* text = WidgetPart(line, Below(kConditionMsg, kCondition)))
        text->SetText(ConditionMgr::Instance().GetConditionString(cond->ConditionType(), met, cond->Msg(),
                                                                  IdleNum(target).ToString()));
}

// Reads the targets from the table again and does not rely on the drawn lines. A position without
// a row fails, while an unused condition is passed over.
bool UIDigTips::JudgeAll(int position) const {
    const auto* row = RowOf<Rows::DRDigSequence>(position);
    if (!row) return false;
    const std::pair<int, std::string> conds[] = {{row->ConditionId01(), row->ConditionNum01()},
                                                 {row->ConditionId02(), row->ConditionNum02()},
                                                 {row->ConditionId03(), row->ConditionNum03()}};
    for (const auto& [id, target] : conds)
        if (const Rows::DRCondition* c = ConditionRow(id))
            if (!ConditionMgr::Instance().JudgeConditions(c->ConditionType(), target)) return false;
    return true;
}

// Pays for the dig and then starts it. The steps follow a fixed order: judge, pay, announce, mark
// the record as digging, prepare the soil, close the tip, start the dig.
void UIDigTips::UnlockRoom(RoomType room, int position) {
    // The goods may have changed since the form opened: every condition is judged again,
    // and the price is taken only when all of it can be paid.
    if (!isCanDig || position == 0 || !JudgeAll(position)) {
        FormTips::AtTouch("25104", 0.2f, 2.5f);
        return;
    }
    SaveBagMgr& bag = SaveBagMgr::Instance();
    // Only goods are used up. A condition of another type, such as a level to reach, is a
    // requirement and costs nothing.
    for (const auto& [type, target] : conditionDic) {
        switch (type) {
        case ConditionType::Honeydew: {
            int n = 0;
            if (TryParseInt(target, n)) bag.UseItem(401, n);
            break;
        }
        case ConditionType::MeatNum:
            // Meat and plant targets are idle numbers and go through IdleNum, while the honeydew
            // target is read as a plain integer.
            bag.UseMeat(IdleNum(target), true);
            break;
        case ConditionType::FoodNum:
            bag.UsePlant(IdleNum(target), true);
            break;
        default:
            break;
        }
    }
    // Sent before the record below switches to digging.
    FireEventNow<DigStartEventArgs>(this, room, 1);
    auto& world = SaveWorldMgr::Instance().SaveData();
    SaveRoomBaseData* record = SaveWorldMgr::Instance().GetRoomUserData(room);
    if (record) record->roomState = RoomState::Digging;
    // Worked out before StartDig, so this dig cannot be taken for an earlier one. If the dug
    // positions belong to the hall and the queen, a first worker room gives true; once one dug
    // position has a worker room row, it gives false. An empty list gives true.
    const bool firstOfKind = world && std::none_of(world->digData.areadyDigPosLst.begin(),
                                                   world->digData.areadyDigPosLst.end(), [room](int p) {
                                                       const auto* r = RowOf<Rows::DRDigSequence>(p);
                                                       return r && r->RoomType() == room;
                                                   });
    RoomCalls::PrepareDig(room, record);
    CloseOnce();
    if (UIMapRoomDig* dig = UIMapRoomDig::Existing()) dig->SetDigButton();
    FormTips::AtTouch("25145", 0.22f, 2.5f);
    if (const std::string e = ClickEvent(room); !e.empty()) Port<IGameRecord>::Get().NormalRecord(e);
    RoomCalls::StartDig(room, position);
    if (firstOfKind) RoomCalls::ProduceHoneydew(room);
}

// ---------------------------------------------------------------- UIMapRoomTips

namespace {
// Only these rooms get entries in the marker maps; a marker call for another room finds no entry
// and does nothing.
const std::pair<RoomType, const char*> kTipObjects[] = {
    {RoomType::Hall, "RoomCanva/RoomHall/Tips"},
    {RoomType::Queen, "RoomCanva/RoomQueen/Tips"},
    {RoomType::Hatch, "RoomCanva/RoomHatch/Tips"},
    {RoomType::SpecialHatch, "RoomCanva/RoomSpecialAntHatch/Tips"},
    {RoomType::WorkAnt, "RoomCanva/RoomWorkAnt/Tips"},
    {RoomType::Mine1_Fire, "RoomCanva/RoomMine01/Tips"},
    {RoomType::Mine2_Ice, "RoomCanva/RoomMine02/Tips"},
    {RoomType::Mine3_Poison, "RoomCanva/RoomMine03/Tips"},
    {RoomType::Mine4_Electric, "RoomCanva/RoomMine04/Tips"},
    {RoomType::Mine5_Physical, "RoomCanva/RoomMine05/Tips"},
};
// The rooms whose up marker is worked out again at the start and after an item change. The queen
// is left out, as RoomUpgradeTips refuses her room too.
const RoomType kUpRooms[] = {RoomType::Hall,          RoomType::Hatch,        RoomType::SpecialHatch,
                             RoomType::WorkAnt,       RoomType::PlantCollect, RoomType::Mine1_Fire,
                             RoomType::Mine2_Ice,     RoomType::Mine3_Poison, RoomType::Mine4_Electric,
                             RoomType::Mine5_Physical};
// A room without an entry, or one whose object is gone, is ignored.
void ShowRoomEntry(const std::map<RoomType, engine::Ref<engine::GameObject>>& dic, RoomType room, bool on) {
    auto it = dic.find(room);
    if (it != dic.end() && it->second) it->second->SetActive(on);
}
} // namespace

// Looks at the marker's own active flag and not at its parents, so a hidden canvas does not change
// which marker takes precedence.
bool UIMapRoomTips::Shown(const std::map<RoomType, engine::Ref<engine::GameObject>>& dic, RoomType room) {
    auto it = dic.find(room);
    return it != dic.end() && it->second && it->second->IsActiveSelf();
}

// Fills the marker maps with everything hidden, then subscribes to the events that switch the
// markers. The maps have to be filled first, because the egg check at the end already uses them.
void UIMapRoomTips::OnCreate() {
    ClaimInstance();
    for (const auto& [room, path] : kTipObjects) {
        engine::GameObject* tips = gameObject()->FindChild(path);
        if (!tips) {
            engine::Log::Error(std::string("UIMapRoomTips: no tip object for ") +
                               std::string(EnumName(room)));
            continue;
        }
        for (size_t i = 0; i < tips->ChildCount(); ++i)
            tips->Child(i)->SetActive(false);
        // A marker that is not found is logged and stored as an empty reference, so the room still
        // has its entry and later calls on that marker simply have no effect.
        auto ref = [tips, room = room](const char* name) {
            engine::GameObject* o = tips->FindChild(name);
            if (!o)
                engine::Log::Error(std::string("UIMapRoomTips: ") + std::string(EnumName(room)) + " lacks " +
                                   name);
            return o ? engine::Ref<engine::GameObject>(o) : engine::Ref<engine::GameObject>();
        };
        canTipsDic[room] = ref("canTips");
        fullTipsDic[room] = ref("fullTips");
        upTipsDic[room] = ref("upTips");
    }
    if (engine::GameObject* c = gameObject()->FindChild("RoomCanva/PlantCollect/Tips")) {
        collectTips = engine::Ref<engine::GameObject>(c);
        for (size_t i = 0; i < c->ChildCount(); ++i)
            c->Child(i)->SetActive(false);
    }
    // Other systems switch a marker by sending this event with the room, the kind and whether to
    // show it.
    m_Subs.Subscribe<RoomTipsEventArgs>([this](RoomTipsEventArgs& a) {
        switch (a.tipsType) {
        case RoomTipsType::Full:
            RoomFullTips(a.roomType, a.isDisplay);
            break;
        case RoomTipsType::Can:
            RoomCanTips(a.roomType, a.isDisplay);
            break;
        case RoomTipsType::Upgrade:
            RoomUpgradeTips(a.roomType, a.isDisplay);
            break;
        default:
            break;
        }
    });
    m_Subs.Subscribe<ItemChangeEventArgs>([this](ItemChangeEventArgs& e) {
        // A change of another item does not start the refresh of all rooms.
        if (e.itemId != 410) return;
        for (RoomType r : kUpRooms)
            RefreshUptips(r);
    });
    m_Subs.Subscribe<RoomUpgradeEventArgs>([this](RoomUpgradeEventArgs& e) { RefreshUptips(e.roomType); });
    auto specialEggs = [this] {
        GameUIMgr* ui = GameUIMgr::Instance();
        // Without the UI manager, or when the room cannot be jumped to, the marker is switched
        // off.
        RoomFullTips(RoomType::SpecialHatch, ui && ui->JudgeJumpOfRoom(RoomType::SpecialHatch) &&
                                                 SaveSpecialAntHatchInfoMgr::Instance().IsFullTen());
    };
    m_Subs.Subscribe<SpecialAntHatchEggChangeEvent>(
        [specialEggs](SpecialAntHatchEggChangeEvent&) { specialEggs(); });
    // The event tells only of changes, so the state at creation is read once by hand.
    specialEggs();
}

void UIMapRoomTips::OnDestroyed() {
    // The handlers capture this object, so they have to go before it does.
    m_Subs.Clear();
    ReleaseInstance();
}

void UIMapRoomTips::OnStart() {
    for (RoomType r : kUpRooms)
        RefreshUptips(r);
}

void UIMapRoomTips::OnUpdate() {
    if (!collectTips || !collectTips->IsActiveInTree()) return;
    // Takes over the camera's rotation each frame, so the marker keeps facing the viewer.
    if (engine::Camera* cam = engine::Cameras::Main())
        collectTips->transform()->SetRotation(cam->transform()->rotation());
}

// Showing the full marker hides the other two. Hiding it does not bring them back; they return
// with the next event or refresh that asks for them.
void UIMapRoomTips::RoomFullTips(RoomType room, bool isFull) {
    if (!fullTipsDic.count(room)) return;
    ShowRoomEntry(fullTipsDic, room, isFull);
    if (isFull) {
        ShowRoomEntry(canTipsDic, room, false);
        ShowRoomEntry(upTipsDic, room, false);
    }
}

// While the full marker shows, the call changes nothing, whether it asks to show or to hide.
// Otherwise a shown can marker pushes out the up marker.
void UIMapRoomTips::RoomCanTips(RoomType room, bool isCan) {
    if (!canTipsDic.count(room) || Shown(fullTipsDic, room)) return;
    ShowRoomEntry(canTipsDic, room, isCan);
    if (isCan) ShowRoomEntry(upTipsDic, room, false);
}

// Sets the marker without looking at the other two; RefreshUptips checks those before it calls.
void UIMapRoomTips::RoomUpgradeTips(RoomType room, bool isUp) {
    if (!upTipsDic.count(room) || room == RoomType::Queen) return;
    ShowRoomEntry(upTipsDic, room, isUp);
}

// Tells whether the upgrade from this level has its condition met. Only one condition is judged:
// the first if it has an id, otherwise the second. A level without a row or without a condition
// counts as met, while an id that has no condition row counts as not met.
bool UIMapRoomTips::JudgeLevelRow(RoomType room, int level) {
    int id = 0;
    std::string target;
    if (room >= RoomType::Mine1_Fire && room <= RoomType::Mine5_Physical) {
        // Mines share one table, so the row is looked up by level and room together.
        const auto* row = DTRoomMineMgr::Instance().GetDataById(level, room);
        if (!row) return true;
        id = row->ConditionId01() != 0 ? row->ConditionId01() : row->ConditionId02();
        target = row->ConditionId01() != 0 ? row->ConditionNum01() : row->ConditionNum02();
    } else {
        auto row = RoomLevelRow(room, level);
        if (!row) return true;
        id = row->ConditionId01 != 0 ? row->ConditionId01 : row->ConditionId02;
        target = row->ConditionId01 != 0 ? row->ConditionNum01 : row->ConditionNum02;
    }
    if (id == 0) return true;
    const Rows::DRCondition* cond = ConditionRow(id);
    if (!cond) return false;
    const ConditionType type = cond->ConditionType();
    if (type == ConditionType::FoodNum || type == ConditionType::MeatNum) {
        // Plant and meat costs are scaled by the world's factor before they are judged: a target
        // of 100 with a factor of 0.8 is judged as 80. Other condition types keep the target from
        // the table.
        const float factor = DTRebornAdditionMgr::Instance().GetConsumeAddition(
            SavePlayerMgr::Instance().WorldId(),
            type == ConditionType::FoodNum ? RebornAdditionType::Plant : RebornAdditionType::Meat);
        // Turned back into text because JudgeConditions takes its target as a string.
        target = (IdleNum(target) * factor).ToStringFormat();
    }
    return ConditionMgr::Instance().JudgeConditions(type, target);
}

// Decides whether the room's up marker shows. It leaves the marker as it is when the room has no
// marker entry, cannot be jumped to or has no record.
void UIMapRoomTips::RefreshUptips(RoomType room) {
    if (room == RoomType::PlantCollect) {
        // Computed, though no marker shows it: the plant collection has no up marker.
        Port<IRedPoints>::Get().CheckPlantFood();
        return;
    }
    GameUIMgr* ui = GameUIMgr::Instance();
    if (!upTipsDic.count(room) || !ui || !ui->JudgeJumpOfRoom(room)) return;
    // A full or can marker takes precedence, so the up marker is not touched while one of them
    // shows.
    if (Shown(fullTipsDic, room) || Shown(canTipsDic, room)) return;
    SaveRoomBaseData* record = SaveWorldMgr::Instance().GetRoomUserData(room);
    if (!record) return;
    const int level = record->levelNum();
    // The next level needs a row of its own to exist, while the condition comes from the row of
    // the current one: at level 5, row 6 is looked for and row 5 is judged.
    const bool hasNext = room >= RoomType::Mine1_Fire && room <= RoomType::Mine5_Physical
                             ? DTRoomMineMgr::Instance().HasDataRow(level + 1, room)
                             : RoomLevelRow(room, level + 1).has_value();
    // A room already upgrading gets no marker, even if the goods for the upgrade are there.
    if (hasNext && record->roomState != RoomState::Upgrading)
        RoomUpgradeTips(room, JudgeLevelRow(room, level));
    else
        RoomUpgradeTips(room, false);
}

// Moves only the position; OnUpdate takes care of the rotation.
void UIMapRoomTips::ChangeCollectUpTips(const glm::vec3& point) {
    if (collectTips) collectTips->transform()->SetPosition(point);
}

} // namespace Moru
