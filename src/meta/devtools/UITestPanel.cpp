/*
 * Gives a developer buttons that change the running save directly: goods, ants, rooms, heroes,
 * stages, sign-in and egg timers. OnInit ties the widgets to methods, which write through the save
 * managers; many then fire events or call the red-point port so that screens and badges follow.
 * Typed numbers pass through ReadNumber, which stops the action on bad text. m_PlayerData is the
 * current world's save and is fetched again on every open, because a rebirth switches worlds.
 * Scene systems are looked up per action and may be absent, in which case the action is cut down
 * or refused.
 */
#include "meta/devtools/UITestPanel.h"

#if ANT_DEVELOPER_TOOLS
#include <algorithm>

#include "battles/fight/StageData.h"
#include "colony/ants/FreeAntSystem.h"
#include "colony/dig/DigSystem.h"
#include "colony/ui/MapRoomOverlay.h"
#include "colony/ui/RoomCalls.h"
#include "colony/ui/UIMapRoomDig.h"
#include "combat/fighters/MonsterSystem.h"
#include "combat/fighters/SoldierSystem.h"
#include "core/Constant.h"
#include "core/Format.h"
#include "core/GameDataUtils.h"
#include "core/IdleNum.h"
#include "core/NumberParse.h"
#include "core/Port.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "events/ColonyEvents.h"
#include "events/FightEvents.h"
#include "events/FireEvent.h"
#include "events/GameEvents.h"
#include "events/HeroFightEvents.h"
#include "events/HeroGrowthEvents.h"
#include "events/WorldEvents.h"
#include "framework/Framework.h"
#include "framework/ResourceService.h"
#include "framework/SoundService.h"
#include "save/archive/SavePlayerMgr.h"
#include "save/records/RecordServices.h"
#include "save/records/SaveBagMgr.h"
#include "save/records/SaveFightData.h"
#include "save/records/SaveForestMapMgr.h"
#include "save/records/SaveIllustratedMgr.h"
#include "save/records/SaveOccupyMgr.h"
#include "save/records/SaveSpecialAntHatchMgrs.h"
#include "save/records/SaveSpecialAntMgr.h"
#include "save/records/SaveWelfareMgrs.h"
#include "save/records/SaveWorldData.h"
#include "save/records/SaveWorldMgr.h"
#include "shell/AssetUtility.h"
#include "shell/SystemMgr.h"
#include "shell/entities/EntityExtension.h"
#include "shell/forms/FormTips.h"
#include "shell/scenes/PointMgr.h"
#include "shell/sound/SoundExtension.h"
#include "meta/welfare/WelfareSystem.h"
#include "tables/managers/HeroTableMgrs.h"
#include "tables/managers/WorldTableMgrs.h"
#include "tables/rows/ColonyRows.h"

namespace Moru {

namespace {
// The rooms "dig all" finishes, in the order it finishes them.
constexpr RoomType kExcavatedRooms[] = {
    RoomType::WorkAnt,        RoomType::Mine1_Fire,   RoomType::Mine2_Ice,     RoomType::Mine3_Poison,
    RoomType::Mine4_Electric, RoomType::SpecialHatch, RoomType::Mine5_Physical};

// The rooms whose own system finishes its dig when the panel digs them out.
bool HasDigFinishWork(RoomType room) {
    // Every room in kExcavatedRooms is listed here, so "dig all" always takes the RoomDigFinish
    // path in OnDigRoom. A room that falls to the default only has its state and dig info set
    // there.
    switch (room) {
    case RoomType::Medical:
    case RoomType::TrainCamp:
    case RoomType::SoldierAnt:
    case RoomType::WorkAnt:
    case RoomType::VariationCenter:
    case RoomType::SpecialHatch:
    case RoomType::AntSoul:
    case RoomType::Mine1_Fire:
    case RoomType::Mine2_Ice:
    case RoomType::Mine3_Poison:
    case RoomType::Mine4_Electric:
    case RoomType::Mine5_Physical:
        return true;
    default:
        return false;
    }
}

constexpr int kDigFinishFloor = 10;
constexpr int kMusicId = 1;
constexpr const char* kSignDayTipKey = "80001";
} // namespace

void UITestPanel::OnInit(const framework::UserData& userData) {
    UGuiForm::OnInit(userData);
    m_PlayerData = SaveWorldMgr::Instance().SaveData();
    // Bound when the form is made; the template binds the rest to the same names.
    auto bind = [this](auto* button, void (UITestPanel::*op)()) {
        // A missing widget is skipped, so a template without one of the buttons still opens. The
        // method pointer is captured by value because the listener outlives this call.
        if (button) button->OnClick().Add([this, op] { (this->*op)(); });
    };
    bind(Widget(kItemBtn), &UITestPanel::OnItemBtn);
    bind(Widget(kMonsterBtn), &UITestPanel::OnMonsterBtn);
    bind(Widget(kReborn), &UITestPanel::OnRebornButton);

    bind(Widget(kClose), &UITestPanel::CloseTestPanel);
    bind(Widget(kAllCrystal), &UITestPanel::AddAllCrystal);
    bind(Widget(kFood), &UITestPanel::AddFood);
    bind(Widget(kMeat), &UITestPanel::AddMeat);
    bind(Widget(kDiamond), &UITestPanel::AddDiamond);
    bind(Widget(kHoneydew), &UITestPanel::AddHoneydew);
    bind(Widget(kAntWork), &UITestPanel::CreateAntWork);
    bind(Widget(kTenAntWork), &UITestPanel::CreateTenAntWork);
    bind(Widget(kRemoteAnt), &UITestPanel::CreateRemoteAnt);
    bind(Widget(kShortAnt), &UITestPanel::CreateShortAnt);
    bind(Widget(kDigAll), &UITestPanel::OnExcavationCompleted);
    bind(Widget(kAllHeroes), &UITestPanel::GetAllSpecialAnt);
    bind(Widget(kSetStage), &UITestPanel::SetStageId);
    bind(Widget(kSetForestCD), &UITestPanel::SetForestCD);
    bind(Widget(kSignClear), &UITestPanel::SignDataClear);
    bind(Widget(kSignDay), &UITestPanel::SignDayAdd);
    bind(Widget(kEggTime), &UITestPanel::RestEggWaitTime);
    bind(Widget(kBlindBox), &UITestPanel::RefreshBossBattle);
    bind(Widget(kUnlockAll), &UITestPanel::UnlockAllButton);
    bind(Widget(kMusic), &UITestPanel::SwitchMusic);
    bind(Widget(kBlackAnt), &UITestPanel::SwitchBlackAnt);
    bind(Widget(kRedAnt), &UITestPanel::SwitchRedAnt);
    if (auto* add = Widget(kAddCard)) add->OnClick().Add([this] { AddAntCard(); });
    if (auto* dig = Widget(kDigRoom))
        dig->OnClick().Add([this] {
            int room = 0;
            // The room field is read at the click, unlike the card, stage and forest fields below,
            // which report each change as it is typed.
            if (ReadNumber(FieldText(Widget(kRoomId)), "room", room)) OnDigRoom(room);
        });
    if (auto* card = Widget(kCardId))
        card->OnChanged().Add([this](const std::string& t) { CardNumChange(t); });
    if (auto* stage = Widget(kStageId))
        stage->OnChanged().Add([this](const std::string& t) { CardNumChange02(t); });
    if (auto* cd = Widget(kForestCD))
        cd->OnChanged().Add([this](const std::string& t) { CardNumChange03(t); });
}

void UITestPanel::OnOpen(const framework::UserData& userData) {
    UGuiForm::OnOpen(userData);
    // A panel kept from an earlier world works on the world of now.
    m_PlayerData = SaveWorldMgr::Instance().SaveData();
}

std::string UITestPanel::FieldText(const engine::InputField* field) {
    // A missing field reads as empty text, which callers already treat as nothing typed.
    return field ? field->text() : std::string();
}

// Returns true only when out holds a parsed number. Callers must give up on false and not use out;
// the word in what only names the value in the warning.
bool UITestPanel::ReadNumber(const std::string& text, const char* what, int& out) {
    if (text.empty()) {
        engine::Log::Warn(Format("UITestPanel: no {0} typed", what));
        return false;
    }
    if (!TryParseInt(text, out)) {
        engine::Log::Warn(Format("UITestPanel: the {0} '{1}' is not a number", what, text));
        return false;
    }
    return true;
}

// ---- goods ----

// The amount in its stored form: the bag reads it as a big number or a count, as the
// item keeps it.
void UITestPanel::Add(int itemId, const std::string& amount) {
    SaveBagMgr::Instance().AddItem(itemId, amount, true);
}

void UITestPanel::OnItemBtn() {
    const std::string typed = FieldText(Widget(kItemNum));
    // An empty field ends quietly here, where ReadNumber would log a warning.
    if (typed.empty()) return;
    int item = 0;
    if (!ReadNumber(typed, "item id", item)) return;
    Add(item, "1000");
}

void UITestPanel::AddAllCrystal() {
    // Covers the five consecutive ids 2001 to 2005, both ends included.
    for (int item = 2001; item <= 2005; ++item)
        Add(item, "99_10");
}

void UITestPanel::AddFood() {
    Add(Constant::ItemId::plant, "999_10");
}

void UITestPanel::AddMeat() {
    Add(Constant::ItemId::meat, "999_30");
}

void UITestPanel::AddDiamond() {
    Add(Constant::ItemId::diamond, "10000");
}

void UITestPanel::AddHoneydew() {
    Add(SaveBagMgr::Honeydew, "99999");
}

// ---- ants and soldiers ----

void UITestPanel::CreateAntWork() {
    FreeAntSystem* pool = FreeAntSystem::Existing();
    PointMgr* points = PointMgr::Existing();
    // All three are needed: the pool makes the ant, the points place it and the save holds the
    // limit. Testing them together first means the limit never rises without an ant being
    // requested.
    if (!pool || !points || !m_PlayerData) {
        engine::Log::Warn("UITestPanel: work ants need the colony scene");
        return;
    }
    // Raised along with the ant, so the test ants do not use up places the player has earned.
    m_PlayerData->roomQueen.workAntLimit += 1;
    pool->TestFreeAnt(nullptr, points->GetHallRandomPos());
}

void UITestPanel::CreateTenAntWork() {
    // Repeats the whole single step, so the limit grows by ten as well, and each ant gets its own
    // random hall position.
    for (int i = 0; i < 10; ++i)
        CreateAntWork();
}

void UITestPanel::CreateRemoteAnt() {
    CreateSoldier(AntType::Remote);
}

void UITestPanel::CreateShortAnt() {
    CreateSoldier(AntType::Short);
}

void UITestPanel::CreateSoldier(AntType kind) {
    if (!m_PlayerData) return;
    const bool remote = kind == AntType::Remote;
    PointMgr* points = PointMgr::Existing();
    // Without the colony's points the soldier is recorded at the origin, so the button still works
    // on the save alone.
    const glm::vec3 at = !points  ? glm::vec3(0.f)
                         : remote ? points->GetRemoteSoldierRandomPoint()
                                  : points->GetShortSoldierRandomPoint();
    SaveSoldierAntData& records = SavePlayerMgr::Instance().GetSholdierData();
    // May be null outside the colony. The record and the limit are still written then, and only
    // the visible soldier is left out.
    SoldierSystem* soldiers = SoldierSystem::Existing();
    const int serialId = EntityExtension::GenerateSerialId();
    if (remote) {
        auto record = records.CreateRemoteAntData(at.x, at.y, at.z);
        if (soldiers) soldiers->CreateRemoteAnt(nullptr, serialId, record, SoldierNode);
        // The two kinds have separate limits, so each branch must raise its own.
        m_PlayerData->roomQueen.remoteLimit += 1;
    } else {
        auto record = records.CreateShortAntData(at.x, at.y, at.z);
        if (soldiers) soldiers->CreateShortAnt(nullptr, serialId, record, SoldierNode);
        m_PlayerData->roomQueen.shortLimit += 1;
    }
    FireEventNow<SoldierNumChangeEventArgs>(this);
    // The soldier's own kind: a ranged one must not count towards the work-ant tasks.
    FireEvent<AntTotalChangeEventArgs>(this, int(kind), 1);
}

// ---- rooms ----

void UITestPanel::OnExcavationCompleted() {
    // Goes through the same path as the single-room button, so rooms that are already finished
    // only get their dig lists completed.
    for (RoomType room : kExcavatedRooms)
        OnDigRoom(int(room));
}

void UITestPanel::OnDigRoom(int roomType) {
    const RoomType room = RoomType(roomType);
    // The number can come straight from a text field, so it has to be a defined room other than
    // None before it is used to look up a record.
    SaveRoomBaseData* record = EnumIsDefined<RoomType>(roomType) && room != RoomType::None
                                   ? SaveWorldMgr::Instance().GetRoomUserData(room)
                                   : nullptr;
    if (!record || !m_PlayerData) {
        engine::Log::Warn(Format("UITestPanel: no room {0} to dig", roomType));
        return;
    }
    RoomCalls::ProduceHoneydew(room);
    // Copied before the icons are refreshed, so the test further down judges the state the room
    // was in at this point.
    const RoomState state = record->roomState;

    SaveDigData& dig = m_PlayerData->digData;
    // Counts only the positions newly added. If a room has three rows and one is already in the
    // dug list, this ends at 2; for a room dug out before it stays 0. Both events below carry the
    // number.
    int curNum = 0;
    for (const Rows::DRDigSequence* row : DTDigSequenceMgr::Instance().GetDataAll()) {
        if (row->RoomType() != room) continue;
        if (std::find(dig.areadyDigPosLst.begin(), dig.areadyDigPosLst.end(), row->Id()) ==
            dig.areadyDigPosLst.end()) {
            dig.areadyDigPosLst.push_back(row->Id());
            ++curNum;
        }
        // Digging a position opens its followers, so they join the diggable list, each one once.
        // They may belong to other rooms, which is how neighbouring rooms become reachable.
        for (int next : DTDigSequenceMgr::Instance().GetNextOpenId(row->Id()))
            if (std::find(dig.canDigPosLst.begin(), dig.canDigPosLst.end(), next) == dig.canDigPosLst.end())
                dig.canDigPosLst.push_back(next);
    }
    Port<IMapRoomDig>::Get().DisPlayDisIcon();

    // A room past the digging stage stops here: its lists are complete and the icons refreshed,
    // but it must not be finished a second time or announced again.
    if (state != RoomState::IsLock && state != RoomState::Digging && state != RoomState::PauseDigging) return;
    if (HasDigFinishWork(room)) {
        if (room == RoomType::WorkAnt && m_PlayerData->roomHall.firstRoomLock)
            if (UIMapRoom* map = UIMapRoom::Existing()) map->CleanEffect();
        RoomCalls::RoomDigFinish(room, kDigFinishFloor);
    }
    // Set for every room that gets this far, including those without finishing work of their own.
    // It precedes the events, so their handlers already find the room finished.
    record->roomState = RoomState::DigFinish;
    if (DigSystem* digging = DigSystem::Existing())
        digging->InitDigRoom(record->saveRoomDigInfo, RoomState::DigFinish);
    // Fired with FireEventNow, so the finish is fully handled before the start event goes out.
    FireEventNow<DigFinishEventArgs>(this, room, curNum, false);
    FireEventNow<DigStartEventArgs>(this, room, curNum);
}

// ---- heroes ----

void UITestPanel::AddAntCard() {
    int id = 0;
    if (!ReadNumber(antCardID, "hero id", id)) return;
    // An empty star field means one star, while text that is not a number cancels the whole
    // action.
    int star = 1;
    const std::string stars = Widget(kCardStarText) ? Widget(kCardStarText)->text() : std::string();
    if (!stars.empty() && !ReadNumber(stars, "star", star)) return;
    AddAntCard(id, 1, star, "1_10", "1_10", "109_6");
}

void UITestPanel::AddAntCard(int id, int lv, int star, const std::string& atk, const std::string& def,
                             const std::string& hp) {
    // The table row is checked before the save is touched, so an unknown id leaves no half-made
    // hero behind.
    const Rows::DRSpecialAnt* row = DTSpecialAntMgr::Instance().GetDataById(id);
    if (!row) {
        engine::Log::Warn(Format("UITestPanel: no hero row {0}", id));
        return;
    }
    auto& heroes = SaveSpecialAntMgr::Instance();
    // Has to be asked before CreateNewSpecialAnt, because afterwards the hero would be found
    // either way.
    const bool owned = heroes.GetSpecialAntById(id) != nullptr;
    auto hero = heroes.CreateNewSpecialAnt(id, 1, false);
    if (!hero) return;
    hero->lv = lv;
    hero->starNum = star;
    hero->Id = row->Id();
    // Guard posts and line-ups name a hero by its serial id: an owned one keeps it.
    if (!owned) {
        // A new hero takes the current counter value and the counter moves on: with the counter at
        // 8 the hero gets 8 and the next one 9. Skipping the increment would give two heroes the
        // same id.
        hero->serialId = heroes.SaveData()->AntSerialIdId;
        heroes.SaveData()->AntSerialIdId += 1;
    }
    hero->antType = row->SpecialAntType();
    hero->qualityType = row->QualityType();
    hero->roomType = row->RoomType();
    hero->ATK = IdleNum(atk);
    hero->DEF = IdleNum(def);
    hero->HP = IdleNum(hp);
    // The row lists skill ids separated by '|'. With "3|5" and skill 3 already unlocked, only 5 is
    // added, at level 1, so adding an owned hero again does not duplicate skills or reset their
    // levels.
    for (int skillId : GameDataUtils::ReadIntList(row->Skill(), '|'))
        if (!hero->SkillIsUnLock(skillId)) {
            auto skill = std::make_shared<SaveSkillInfo>();
            skill->Id = skillId;
            skill->lv = 1;
            hero->skillList.push_back(skill);
        }
    auto& data = *heroes.SaveData();
    const auto fighting = heroes.GetFightAntLst();
    const bool placed =
        std::any_of(fighting.begin(), fighting.end(), [id](const auto& h) { return h->Id == id; });
    // Joins the line-up only if a slot is free and the hero is not in it yet. With 5 slots and 4
    // fighters a new hero becomes the fifth and fightCount goes up by one; an owned fighter is not
    // counted twice.
    if (int(fighting.size()) < data.slot && !placed) {
        hero->isFightLst = true;
        data.fightCount += 1;
        Port<IRedPoints>::Get().CheckSpecialFeed();
        FireEvent<SpecialAntArrangeEventArgs>(this, true, data.fightCount);
    }
    // Runs after the hero's fields are filled in, as do the badge checks and the combat-strength
    // event below, so they see the final values.
    SaveIllustratedMgr::Instance().GetSpecialAnt(id);
    Port<IRedPoints>::Get().CheckSpecialAntBtn(0);
    Port<IRedPoints>::Get().CheckSpecialAntArrange();
    FireEvent<CEChangeEventArgs>(this);
}

void UITestPanel::GetAllSpecialAnt() {
    const auto& caps = Constant::Config::MaxStar;
    for (const Rows::DRSpecialAnt* row : DTSpecialAntMgr::Instance().GetDataAll()) {
        // Quality counts from 1 and the cap list from 0, hence the minus one: quality 3 reads
        // entry 2. The clamp keeps a quality outside the list on its first or last entry.
        const int quality = std::clamp(int(row->QualityType()) - 1, 0, int(caps.size()) - 1);
        // Each hero goes through the full add, so the first ones in table order fill the free
        // fighting slots and the rest are only owned.
        AddAntCard(row->Id(), 200, caps[size_t(quality)], "109_6", "1_10", "109_3");
    }
}

// ---- stages, forest, sign-in, eggs ----

void UITestPanel::SetStageId() {
    int stage = 0;
    if (!ReadNumber(stageID, "stage", stage)) return;
    auto* resources = framework::Svc<framework::ResourceService>();
    const std::string asset = AssetUtility::GetLevelAsset(LevelDataLoader::StageAssetName(stage));
    // The stage after the last one is where the war itself stands once every stage is won.
    const std::string before = AssetUtility::GetLevelAsset(LevelDataLoader::StageAssetName(stage - 1));
    // Accepts a stage whose level asset exists, or the one just after the last. If stage 40 is the
    // last, 41 passes because 40 exists, while 42 is refused. Stage 1 has none before it, so it
    // needs its own asset.
    if (stage < 1 || !resources ||
        (!resources->HasAsset(asset) && (stage == 1 || !resources->HasAsset(before)))) {
        engine::Log::Warn(Format("UITestPanel: there is no stage {0}", stage));
        return;
    }
    const auto& occupy = SaveOccupyMgr::Instance()->SaveData();
    if (!occupy) return;
    occupy->stageId = stage;
    // The stage before the chosen one counts as the highest won: choosing 6 stores 5, and choosing
    // 1 stores 0.
    occupy->maxLevel = stage - 1;
    occupy->smallLevel = 4;
    occupy->lv = 1;
    // The cards and ant infos belong to the stage attempt being left, so they are emptied and the
    // chosen stage starts afresh.
    occupy->cardLst.clear();
    occupy->specialInfoLst.clear();
    occupy->cardAntInfoLst.clear();
    // Keys are collected first and erased afterwards, because erasing inside the loop would
    // invalidate its iterator. For stage 6 the entries 6 and above go and 5 stays, so later
    // treasures can be taken again.
    std::vector<int> dropped;
    for (const auto& [key, taken] : occupy->treasureDic)
        if (key >= stage) dropped.push_back(key);
    for (int key : dropped)
        occupy->treasureDic.erase(key);
    Port<IRedPoints>::Get().CheckWar();
}

void UITestPanel::SetForestCD() {
    int seconds = 0;
    if (!ReadNumber(forestCD, "forest cool-down", seconds)) return;
    const auto& map = SaveForestMapMgr::Instance()->MapData();
    if (!map) return;
    const double now = GameDataUtils::GetCurDayTotalSecondsDouble();
    // The conditional yields a temporary, so this walks a copy of the list, or an empty one for a
    // null forest. The elements are pointers, so the new time still reaches the saved records.
    for (const auto& forest : map->forestInfoList)
        for (const auto& wild : forest ? forest->antInfoList : decltype(forest->antInfoList){})
            if (wild && wild->isCD) wild->finishTime = now + seconds;
}

void UITestPanel::SignDataClear() {
    SavePlayerData& player = SavePlayerMgr::Root();
    // The list and the counter are reset together; clearing one alone would leave the sign-in days
    // and their number at odds.
    player.signInData.clear();
    player.signInNum = 0;
}

void UITestPanel::SignDayAdd() {
    SavePlayerData& player = SavePlayerMgr::Root();
    // Only the counter moves, and signInData is left as it is. The tip shows the new total, so a
    // count of 2 is reported as 3.
    player.signInNum += 1;
    FormTips::TextAtTouchPixels(Format(FormTips::Text(kSignDayTipKey), player.signInNum), 700.f, 2.5f);
}

void UITestPanel::RestEggWaitTime() {
    const auto& hatch = SaveSpecialAntHatchInfoMgr::Instance().SaveData();
    if (!hatch || !m_PlayerData) return;
    const double now = GameDataUtils::GetCurDayTotalSecondsDouble();
    for (size_t i = 0; i < 3; ++i) {
        hatch->isFree[i] = true;
        // Each of the three slots is marked free, and its wait starts over from now with the
        // length kept in the current world's save.
        hatch->finishTime[i] = now + m_PlayerData->roomSpecialHatchData.waitTime[i];
        const int64_t left = int64_t(hatch->finishTime[i] - now);
        engine::Log::Debug(Format(">>>>>>>>>Time:{0}", left));
        std::string countdown;
        GameDataUtils::GetDownTimeStr(left, countdown);
        engine::Log::Debug(">>>>>>>>>WaitTime:" + countdown);
    }
}

void UITestPanel::RefreshBossBattle() {
    // The welfare system exists only while its scene part is running, so a missing one is reported
    // instead of created.
    if (WelfareSystem* welfare = WelfareSystem::Existing())
        welfare->InitBlindBoxData();
    else
        engine::Log::Warn("UITestPanel: the blind box needs the welfare system");
}

// ---- switches ----

void UITestPanel::UnlockAllButton() {
    SystemMgr* systems = SystemMgr::Instance();
    // Walks every entry of the enum, so a system added to SystemType later is unlocked without a
    // change here.
    for (const auto& e : EnumEntries<SystemType>)
        systems->UnlockSystem(SystemType(e.value), false);
}

void UITestPanel::SwitchMusic() {
    auto* sound = framework::Svc<framework::SoundService>();
    if (!sound) return;
    SoundExtension::PlayMusic(*sound, kMusicId);
    // Playing comes first and the mute is then flipped, so repeated taps switch the music group
    // between silent and audible.
    SoundExtension::Mute(*sound, "Music", !SoundExtension::IsMuted(*sound, "Music"));
}

void UITestPanel::SwitchBlackAnt() {
    // Shares its key with SwitchRedAnt, so the last one pressed wins. Only the preference is
    // written; the panel does not rebuild ants that are already there.
    engine::Prefs::SetInt(AntModelKey, 1002);
}

void UITestPanel::SwitchRedAnt() {
    engine::Prefs::SetInt(AntModelKey, 1003);
}

void UITestPanel::OnMonsterBtn() {
    const std::string typed = FieldText(Widget(kMonsterId));
    // Nothing typed means nothing to do, so the warning is kept for text that is not a number.
    if (typed.empty()) return;
    int monster = 0;
    if (!ReadNumber(typed, "monster id", monster)) return;
    if (MonsterSystem* monsters = MonsterSystem::Existing())
        monsters->SetTestMonster(monster);
    else
        engine::Log::Warn("UITestPanel: the test monsters need the colony scene");
}

void UITestPanel::CloseTestPanel() {
    Close();
}

void UITestPanel::OnRebornButton() {
    SavePlayerMgr& player = SavePlayerMgr::Instance();
    // A rebirth moves exactly one world on, and the scene row is looked up before anything is
    // changed, so in the last world the button only logs an error.
    const int next = player.WorldId() + 1;
    const auto* scene = DTSceneMgr::Instance().GetDataById(next);
    if (!scene) {
        engine::Log::Error("DRScene is null");
        return;
    }
    // The colony level only ever goes up here, by one: going from world 2 to 3, level 2 becomes 3,
    // while level 5 stays 5.
    if (player.SaveData()->AntColonyLv < next) player.SaveData()->AntColonyLv += 1;
    // The new id has to be in place before the rebirth events, as their handlers switch to the
    // world it names.
    player.SetWorldId(next);
    // Each is fully handled before the next: the save switches worlds, the managers
    // re-point, then the tasks are rebuilt.
    FireEventNow<RebornWorldStartEventArgs>(this);
    FireEventNow<RebornWorldOfSaveEventArgs>(this);
    FireEventNow<RebornWorldAfterEventArgs>(this);
    FireEvent<FightSceneChangeEventArgs>(this, framework::UserData{}, scene->SceneEType());
    Close();
}

} // namespace Moru
#endif
