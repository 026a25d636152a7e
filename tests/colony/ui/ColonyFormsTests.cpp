/*
 * Drives the colony's map labels and forms by clicks, drags and sliders, then compares what the
 * screen shows with the save records, the bag and the systems behind them. A test prepares the
 * content, edits table rows if it needs to, and then starts the colony. Where a record is read as
 * the colony is built, the test changes it and restarts. After changing the dig lists a test must
 * redraw the dig buttons or restart before it relies on them.
 */
#include <string>
#include <vector>

#include "ColonyUiTest.h"
#include "colony/ants/AntWorkEntity.h"
#include "colony/dig/DigSystem.h"
#include "colony/rooms/RoomHallSystem.h"
#include "colony/queen/RoomHatchSystem.h"
#include "colony/queen/RoomQueenSystem.h"
#include "colony/rooms/RoomMedicalSystem.h"
#include "colony/rooms/RoomSoldierSystem.h"
#include "colony/rooms/RoomStoreSystems.h"
#include "colony/rooms/RoomSystems.h"
#include "colony/rooms/RoomTrainCampSystem.h"
#include "colony/ui/MainForms.h"
#include "colony/ui/UIAntManagementCenter.h"
#include "colony/ui/UIDigTips.h"
#include "colony/ui/UIMapRoomDig.h"
#include "combat/effects/Effect.h"
#include "core/GameDataUtils.h"
#include "formulas/EquationUtility.h"
#include "save/records/SaveEggMgr.h"
#include "engine/ui/Controls.h"
#include "events/ColonyEvents.h"
#include "events/FightEvents.h"
#include "events/FireEvent.h"
#include "framework/EntityService.h"
#include "framework/Framework.h"
#include "framework/ResourceService.h"
#include "framework/SceneService.h"
#include "platform/PlatformSystems.h"
#include "save/records/SaveRoomStoreMgrs.h"
#include "save/records/SaveSystemMgr.h"
#include "shell/SystemMgr.h"
#include "shell/forms/GameUIMgr.h"
#include "shell/scenes/FightScenes.h"

namespace uitest {
namespace {

using Moru::RoomState;
using Moru::RoomType;
using Moru::UIFormId;

class ColonyFormsTest : public ColonyUiTest {
protected:
    static Moru::UIMainLow* Low() {
        return dynamic_cast<Moru::UIMainLow*>(Moru::GameUIMgr::Instance()->uiMainLow.Get());
    }
    static engine::GameObject* MarkerPart(RoomType type, const std::string& path) {
        return UiDriver::Find(Marker(type)->gameObject(), path);
    }
    // Counts the effects alive at the moment of the call; an effect that has no data is skipped,
    // not dereferenced.
    static int Effects(int entityId) {
        int n = 0;
        for (auto* e : engine::Query::FindAllComponents<Moru::Effect>())
            if (e->m_EffectData && e->m_EffectData->EntityId() == entityId) ++n;
        return n;
    }
    // Searches the log of asset requests, so it proves that the sound was asked for, not that it
    // was heard. An earlier request counts as well as a recent one.
    static bool SoundAsked(const std::string& asset) {
        for (const auto& r : framework::Svc<framework::ResourceService>()->Requests())
            if (r.assetName.find(asset) != std::string::npos) return true;
        return false;
    }
    static bool HasEntity(int serialId) {
        auto* entities = framework::Svc<framework::EntityService>();
        return serialId != 0 && entities && entities->HasEntity(serialId);
    }
    // The three first rooms show their spider webs (true) or their models (false).
    static void ExpectWebsNotModels(bool webs) {
        auto* hall = Moru::RoomHallSystem::Existing();
        auto* queen = Moru::RoomQueenSystem::Existing();
        auto* hatch = Moru::RoomHatchSystem::Existing();
        // A missing system must stop here, before its fields are read. In a helper the ASSERT
        // leaves this function alone; the calling test runs on with the failure recorded.
        ASSERT_TRUE(hall && queen && hatch);
        // Each pair holds a room's web id and whether its model exists. With webs true the web
        // must exist and the model must not, and with false the other way round, so a room showing
        // both or neither fails.
        const std::pair<int, bool> rooms[] = {{hall->spiderWebId, bool(hall->entity)},
                                              {queen->spiderWebId, bool(queen->entity)},
                                              {hatch->spiderWebId, bool(hatch->entity)}};
        for (size_t i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(HasEntity(rooms[i].first), webs);
            EXPECT_EQ(rooms[i].second, !webs);
        }
    }
    // Opens the first rooms at once, as the clean button's effect would after 3 s.
    void OpenFirstRooms() { Moru::UIMapRoom::Existing()->CleanEffect(); }
    static void Unlock(std::initializer_list<Moru::SystemType> types) {
        for (auto t : types)
            Moru::SystemMgr::Instance()->UnlockSystem(t, false);
    }
};

TEST_F(ColonyFormsTest, TheHallsCleanButtonOpensTheFirstRoomsOnceAfterThreeSeconds) {
    Prepare(false);
    StartColony();
    ASSERT_TRUE(World().roomHall.firstRoomLock);
    ExpectWebsNotModels(true);
    ViewRoom(RoomType::Hall);
    engine::GameObject* clean = MarkerPart(RoomType::Hall, "OtherButton");
    ASSERT_TRUE(UiDriver::Shown(clean));
    EXPECT_FALSE(UiDriver::Shown(MarkerPart(RoomType::Hall, "Button")));

    driver->Drag(clean, {0.f, 120.f}); // a drag is no tap
    Frames(10);
    EXPECT_EQ(Effects(45001), 0);
    driver->Click(clean);
    Frames(10);
    EXPECT_EQ(Effects(45001), 3);
    EXPECT_TRUE(SoundAsked("Sfx10012"));
    // The first click started three effects and this one must add none: the button answers once
    // while the opening is under way.
    driver->Click(clean);
    Frames(10);
    EXPECT_EQ(Effects(45001), 3);
    // The click alone changes no record. The rooms stay locked until the delay has run out, which
    // the restart test below relies on.
    EXPECT_EQ(World().roomHall.roomState, RoomState::IsLock);

    GameSeconds(3.2f);
    for (RoomType r : {RoomType::Hall, RoomType::Queen, RoomType::Hatch}) {
        SCOPED_TRACE(std::string(EnumName(r)));
        EXPECT_EQ(Moru::SaveWorldMgr::Instance().GetRoomUserData(r)->roomState, RoomState::DigFinish);
        EXPECT_FALSE(UiDriver::Shown(MarkerPart(r, "OtherButton")));
    }
    EXPECT_FALSE(World().roomHall.firstRoomLock);
    EXPECT_TRUE(UiDriver::Shown(MarkerPart(RoomType::Hall, "Button")));
    // The rooms' models stand where their webs were.
    ExpectWebsNotModels(false);
    // The first dig position is the plant store's.
    EXPECT_TRUE(UiDriver::Shown(MarkerPart(RoomType::PlantStore, "OtherButton")));
}

// Ten frames after the click the three seconds have not passed, so the restart falls inside the
// delay. The half-done opening is not kept: the new process shows the webs and offers the clean
// button again.
TEST_F(ColonyFormsTest, AProcessEndedBeforeTheOpeningStartsWithTheRoomsStillLocked) {
    Prepare(false);
    StartColony();
    ViewRoom(RoomType::Hall);
    driver->Click(MarkerPart(RoomType::Hall, "OtherButton"));
    Frames(10);
    Restart();
    EXPECT_TRUE(World().roomHall.firstRoomLock);
    EXPECT_EQ(World().roomQueen.roomState, RoomState::IsLock);
    ExpectWebsNotModels(true);
    EXPECT_TRUE(UiDriver::Shown(MarkerPart(RoomType::Hall, "OtherButton")));
    EXPECT_FALSE(UiDriver::Shown(MarkerPart(RoomType::Hall, "Button")));
}

TEST_F(ColonyFormsTest, OnlyTheNextPositionsRoomShowsADigButton) {
    Prepare(false);
    StartColony();
    OpenFirstRooms();
    // Positions 1 to 3 can be dug and 1 is done, so 2, the meat store, is next. Position 3 is open
    // too but must wait its turn without a button.
    World().digData.canDigPosLst = {1, 2, 3};
    World().digData.areadyDigPosLst = {1};
    Moru::UIMapRoomDig::Existing()->DisPlayDisIcon();
    std::vector<RoomType> shown;
    for (auto* m : Moru::UIMapRoom::Existing()->roomLst())
        if (UiDriver::Shown(m->gameObject()->FindChild("OtherButton"))) shown.push_back(m->roomType);
    EXPECT_EQ(shown, std::vector<RoomType>{RoomType::MeatStore});
}

TEST_F(ColonyFormsTest, BehindABattleTheColonysCameraIsOffAndItsAntsStandStill) {
    Prepare(false);
    StartColony();
    // The diggers are built from the record when the colony starts, so the number is set first and
    // the restart brings the two ants in. The dig system is looked up only after that.
    World().digData.SetAntAssignNum(2);
    Restart();
    auto* dig = Moru::DigSystem::Existing();
    ASSERT_TRUE(RunUntil([&] { return dig->m_AntLst.size() == 2; }, 100));
    auto animated = [&] {
        int n = 0;
        for (auto& ant : dig->m_AntLst)
            n += ant && ant->m_SnapshotMeshAni && ant->m_SnapshotMeshAni->enabled() ? 1 : 0;
        return n;
    };
    auto* rig = Moru::AntCameraRangeControl::Existing();
    ASSERT_NE(rig, nullptr);
    // Without this starting count, the 0 behind the battle would also pass if the ants had never
    // been animated.
    EXPECT_EQ(animated(), 2);

    const std::string battle = "Assets/GameMain/Scenes/Level03-Occupy.scene";
    auto* scenes = framework::Svc<framework::SceneService>();
    Moru::FightScenes::Enter(framework::EventMode::Now, nullptr, Moru::SceneType::Occupy);
    ASSERT_TRUE(RunUntil([&] { return scenes->IsLoaded(battle); }, 300));
    Frames(2);
    EXPECT_FALSE(rig->gameObject()->IsActiveSelf());
    EXPECT_EQ(animated(), 0);

    Moru::FightScenes::Leave(framework::EventMode::Now, this, Moru::CampType::Player);
    scenes->UnloadScene(battle);
    ASSERT_TRUE(RunUntil([&] { return !scenes->IsLoaded(battle); }, 300));
    Frames(2);
    EXPECT_TRUE(rig->gameObject()->IsActiveSelf());
    EXPECT_EQ(animated(), 2);
}

class DigFormTest : public ColonyFormsTest {
protected:
    // Position 1 (the plant store) costs 100 plant food and 5 honeydew and asks for hall level 1.
    void StartWithPricedPosition() {
        Prepare(false);
        EditRow("DigSequence", 1, {{8, "28"}, {9, "5"}});
        StartColony();
        OpenFirstRooms();
        auto& bag = Moru::SaveBagMgr::Instance();
        // Adds ten times the plant price and twice the honeydew, so a test that wants a shortage
        // has to make it.
        bag.AddPlant(Moru::IdleNum("1000"), true);
        bag.AddItem(401, 10, true);
        Moru::UIMapRoomDig::Existing()->DisPlayDisIcon();
        Frames(2);
    }
    void OpenDigForm() {
        ViewRoom(RoomType::PlantStore);
        driver->Click(MarkerPart(RoomType::PlantStore, "OtherButton"));
        Frames(10);
        ASSERT_NE(Form(UIFormId::UIDigTips), nullptr);
    }
};

TEST_F(DigFormTest, TheDigButtonTakesExactlyThePriceAndStartsTheDig) {
    StartWithPricedPosition();
    auto& bag = Moru::SaveBagMgr::Instance();
    const Moru::IdleNum plant = bag.GetPlant();
    const int honeydew = std::stoi(bag.GetNum(401));
    OpenDigForm();
    driver->Click(Form(UIFormId::UIDigTips), "BG/DigButton");
    Frames(10);
    EXPECT_EQ(bag.GetPlant(), plant - Moru::IdleNum("100"));
    EXPECT_EQ(std::stoi(bag.GetNum(401)), honeydew - 5);
    EXPECT_EQ(World().saveRoomPlantStoreData.roomState, RoomState::Digging);
    // While this dig runs, no other room may offer one. The comparison follows the enum's order
    // and leaves out Hatch and what comes before it.
    for (auto* m : Moru::UIMapRoom::Existing()->roomLst())
        if (m->roomType > RoomType::Hatch) {
            EXPECT_FALSE(UiDriver::Shown(m->gameObject()->FindChild("OtherButton"))) << EnumName(m->roomType);
        }
    EXPECT_TRUE(TipShows("25145"));
    EXPECT_EQ(Form(UIFormId::UIDigTips), nullptr);
}

TEST_F(DigFormTest, APaidWorkAntRoomIsDugOutByTheAntsAndTheNextDigButtonShows) {
    Prepare(false);
    StartColony();
    OpenFirstRooms();
    auto& w = World();
    w.roomHall.SetLevelNum(6);
    // With 1 to 5 dug out of 1 to 6, position 6 is next, and that is the work ant room. The lists,
    // the hall level and the diggers are set before the restart, so the new process builds its map
    // and ants from them without a redraw call.
    w.digData.canDigPosLst = {1, 2, 3, 4, 5, 6};
    w.digData.areadyDigPosLst = {1, 2, 3, 4, 5};
    w.digData.SetAntAssignNum(2); // shown as diggers at the next build
    Restart();
    auto& bag = Moru::SaveBagMgr::Instance();
    bag.AddPlant(Moru::IdleNum("50_1"), true);
    const Moru::IdleNum plant = bag.GetPlant();
    ViewRoom(RoomType::WorkAnt);
    // Shown by the overlay as the colony starts.
    ASSERT_TRUE(UiDriver::Shown(MarkerPart(RoomType::WorkAnt, "OtherButton")));
    driver->Click(MarkerPart(RoomType::WorkAnt, "OtherButton"));
    Frames(10);
    driver->Click(Form(UIFormId::UIDigTips), "BG/DigButton");
    Frames(5);
    EXPECT_EQ(bag.GetPlant(), plant - Moru::IdleNum("20_1"));
    auto& record = World().roomAntWorkData;
    EXPECT_EQ(record.roomState, RoomState::Digging);
    EXPECT_EQ(record.diggingPos, 6);
    EXPECT_TRUE(TipShows("25145"));
    auto* dig = Moru::DigSystem::Existing();
    // The cast gives the IRoom pointer that the dig system holds, so both sides compare as the
    // same base type.
    EXPECT_EQ(dig->m_RoomContrl, static_cast<Moru::IRoom*>(Moru::RoomAntWorkSystem::Existing()));
    EXPECT_FALSE(dig->digFinish());
    EXPECT_FALSE(log->Contains(engine::LogType::Warning, "digging position"));

    // The ants dig while frames run, hence the large limit. The record reference stays good
    // because no restart comes between taking it and reading it.
    ASSERT_TRUE(RunUntil([&] { return record.roomState == RoomState::DigFinish; }, 40000));
    EXPECT_TRUE(UiDriver::Shown(MarkerPart(RoomType::WorkAnt, "Button")));
    EXPECT_EQ(World().digData.areadyDigPosLst.back(), 6);
    // Position 6 opens position 8, the second plant store.
    EXPECT_TRUE(UiDriver::Shown(MarkerPart(RoomType::PlantStore, "OtherButton")));
    EXPECT_FALSE(UiDriver::Shown(MarkerPart(RoomType::WorkAnt, "OtherButton")));
}

// Each paid room hands its soil to the digging service through its own system.
TEST_F(DigFormTest, EachPaidRoomIsDugByItsOwnSystem) {
    Prepare(false);
    StartColony();
    OpenFirstRooms();
    World().roomHall.SetLevelNum(11);
    Moru::SaveBagMgr::Instance().AddPlant(Moru::IdleNum("1_3"), true);
    // A case ties a position to its room and to the system expected to own the dig. The lambdas
    // capture nothing, so they convert to plain function pointers, and each turns its own system
    // type into IRoom.
    struct Case {
        int position;
        RoomType room;
        Moru::IRoom* (*system)();
    };
    // Positions 6 and 8 are not listed: 6 is the work ant room of the test above, and 8 is a
    // second plant store, whose system position 1 already covers.
    const Case cases[] = {
        {1, RoomType::PlantStore, []() -> Moru::IRoom* { return Moru::RoomPlantStoreSystem::Existing(); }},
        {2, RoomType::MeatStore, []() -> Moru::IRoom* { return Moru::RoomMeatStoreSystem::Existing(); }},
        {3, RoomType::Medical, []() -> Moru::IRoom* { return Moru::RoomMedicalSystem::Existing(); }},
        {4, RoomType::TrainCamp, []() -> Moru::IRoom* { return Moru::RoomTrainCampSystem::Existing(); }},
        {5, RoomType::SoldierAnt, []() -> Moru::IRoom* { return Moru::RoomSoldierSystem::Existing(); }},
        {7, RoomType::SpecialHatch,
         []() -> Moru::IRoom* { return Moru::RoomSpecialAntHatchSystem::Existing(); }},
        {9, RoomType::AntSoul, []() -> Moru::IRoom* { return Moru::RoomAntSoulSystem::Existing(); }},
        {11, RoomType::VariationCenter,
         []() -> Moru::IRoom* { return Moru::RoomVariationCentreSystem::Existing(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(EnumName(c.room)));
        ASSERT_NE(c.system(), nullptr);
        // One open position per round makes this room the next one. Earlier rounds start their
        // digs without waiting for the end, so their positions must not remain in the lists.
        World().digData.canDigPosLst = {c.position};
        World().digData.areadyDigPosLst.clear();
        Moru::UIMapRoomDig::Existing()->DisPlayDisIcon();
        ViewRoom(c.room);
        driver->Click(MarkerPart(c.room, "OtherButton"));
        Frames(10);
        driver->Click(Form(UIFormId::UIDigTips), "BG/DigButton");
        Frames(5);
        EXPECT_EQ(Moru::SaveWorldMgr::Instance().GetRoomUserData(c.room)->roomState, RoomState::Digging);
        EXPECT_EQ(Moru::DigSystem::Existing()->m_RoomContrl, c.system());
    }
}

TEST_F(DigFormTest, APriceThatFellShortAfterOpeningTakesNothing) {
    StartWithPricedPosition();
    OpenDigForm();
    auto& bag = Moru::SaveBagMgr::Instance();
    // Leaves exactly 99, one short of the price of 100, after the form opened with enough. The
    // honeydew still suffices, so its unchanged count shows that the price is taken whole or not
    // at all.
    bag.UsePlant(bag.GetPlant() - Moru::IdleNum("99"), true);
    const int honeydew = std::stoi(bag.GetNum(401));
    driver->Click(Form(UIFormId::UIDigTips), "BG/DigButton");
    Frames(5);
    EXPECT_TRUE(TipShows("25104"));
    EXPECT_EQ(bag.GetPlant(), Moru::IdleNum("99"));
    EXPECT_EQ(std::stoi(bag.GetNum(401)), honeydew);
    EXPECT_EQ(World().saveRoomPlantStoreData.roomState, RoomState::IsLock);
}

TEST_F(DigFormTest, ARoomWithNoOpenPositionIsNeverDug) {
    StartWithPricedPosition();
    // Opened directly because the map gives this room no button: position 1 is next and the
    // medical room is position 3. The form opens, but its button must refuse with the same tip as
    // a short price.
    Moru::GameUIMgr::Instance()->OpenUI(UIFormId::UIDigTips, framework::UserData(RoomType::Medical));
    Frames(10);
    ASSERT_NE(Form(UIFormId::UIDigTips), nullptr);
    driver->Click(Form(UIFormId::UIDigTips), "BG/DigButton");
    Frames(5);
    EXPECT_TRUE(TipShows("25104"));
    EXPECT_EQ(World().roomMedicalData.roomState, RoomState::IsLock);

    // Without its room type the form does not stay.
    driver->Click(Form(UIFormId::UIDigTips), "BG/Close");
    Frames(30);
    ASSERT_EQ(Form(UIFormId::UIDigTips), nullptr);
    // No user data is passed, so the form has no room to work for; it must be gone after ten
    // frames and the log must say why.
    Moru::GameUIMgr::Instance()->OpenUI(UIFormId::UIDigTips);
    Frames(10);
    EXPECT_EQ(Form(UIFormId::UIDigTips), nullptr);
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "UIDigTips: opened without its room type"));
}

TEST_F(ColonyFormsTest, TipMarkersFullOverCanOverUp) {
    Prepare(false);
    StartColony();
    using T = Moru::RoomTipsType;
    // The order of steps decides the result: can after up hides up, while up after can leaves both
    // showing.
    struct Step {
        T type;
        bool on;
    };
    struct Case {
        const char* name;
        RoomType room;
        std::vector<Step> steps;
        bool can, full, up;
    };
    const Case cases[] = {
        {"up then can", RoomType::Hall, {{T::Upgrade, true}, {T::Can, true}}, true, false, false},
        {"can then up", RoomType::Hall, {{T::Can, true}, {T::Upgrade, true}}, true, false, true},
        {"full hides both",
         RoomType::Hatch,
         {{T::Can, true}, {T::Upgrade, true}, {T::Full, true}},
         false,
         true,
         false},
        {"can ignored while full",
         RoomType::SpecialHatch,
         {{T::Full, true}, {T::Can, true}},
         false,
         true,
         false},
        {"full gone, can again",
         RoomType::WorkAnt,
         {{T::Full, true}, {T::Full, false}, {T::Can, true}},
         true,
         false,
         false},
        {"queen's up never", RoomType::Queen, {{T::Upgrade, true}}, false, false, false},
        {"no tips for the medical room", RoomType::Medical, {{T::Full, true}}, false, false, false},
    };
    auto* tips = Moru::UIMapRoomTips::Existing();
    ASSERT_NE(tips, nullptr);
    // A room without an entry, or with an empty one, counts as not shown, so the medical room can
    // be checked like the others.
    auto on = [](const std::map<RoomType, engine::Ref<engine::GameObject>>& d, RoomType r) {
        auto it = d.find(r);
        return it != d.end() && it->second && it->second->IsActiveSelf();
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Two cases use the hall, so icons left by an earlier case are hidden first. The count
        // check keeps the index operator from adding an empty entry for a room that has no icon.
        for (auto* d : {&tips->canTipsDic, &tips->fullTipsDic, &tips->upTipsDic})
            if (d->count(c.room) && (*d)[c.room]) (*d)[c.room]->SetActive(false);
        for (const auto& s : c.steps)
            Moru::FireEventNow<Moru::RoomTipsEventArgs>(this, s.type, c.room, s.on);
        EXPECT_EQ(on(tips->canTipsDic, c.room), c.can);
        EXPECT_EQ(on(tips->fullTipsDic, c.room), c.full);
        EXPECT_EQ(on(tips->upTipsDic, c.room), c.up);
    }
}

TEST_F(ColonyFormsTest, TheAntFormSharesTheWorldsAntsWithinItsTotal) {
    Prepare(false);
    StartColony();
    auto& w = World();
    w.digData.SetAntAssignNum(4);
    w.savePlantCollectionData.SetAntAssignNum(3);
    w.saveFreeAntData.SetAntAssignNum(3);
    // With a limit of 10 one fighter is a tenth of the slider, hence 0.2 for two and 0.3 for three
    // below.
    w.roomQueen.shortLimit = 10;
    Unlock({Moru::SystemType::AntManage});
    Frames(2);
    driver->Click(Low(), "RightPanel/AntButton");
    Frames(10);
    auto* form = dynamic_cast<Moru::UIAntManagementCenter*>(Form(UIFormId::UIAntManagementCenter));
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(UiDriver::TextOf(UiDriver::Find(form, "BG/Quantity/Total")),
              Moru::FormTips::Text("46000") + "11");

    engine::GameObject* meat = UiDriver::Find(form, "BG/Worker Ants/Collect Meat/progressBar");
    // The pull goes past the slider's end, but only three ants are free: the text stops at 3, the
    // free count at 0, and the slider is put back to 0.3.
    driver->MoveSlider(meat, 1.2f);
    EXPECT_EQ(UiDriver::TextOf(UiDriver::Find(form, "BG/Worker Ants/Collect Meat/progressBar/Text")), "3");
    EXPECT_EQ(form->freeAntNum, 0);
    EXPECT_NEAR(meat->Get<engine::Slider>()->value(), 0.3f, 1e-5f);

    engine::GameObject* egg = UiDriver::Find(form, "BG/Worker Ants/Egg/progressBar");
    driver->MoveSlider(egg, 1.2f);
    EXPECT_EQ(form->carryEggNum, 1);
    EXPECT_EQ(form->freeAntNum, 0); // the egg carriers are not in the free count

    // Free some ants, then the fighters: the slider never goes below the start and the
    // free count stops at exactly 0.
    driver->MoveSlider(meat, 0.f);
    EXPECT_EQ(form->freeAntNum, 3);
    engine::GameObject* fighter = UiDriver::Find(form, "BG/Soldier Ants/Figher/progressBar");
    form->shortNum = 2;
    driver->MoveSlider(fighter, 0.2f);
    driver->MoveSlider(fighter, 0.f);
    EXPECT_NEAR(fighter->Get<engine::Slider>()->value(), 0.2f, 1e-5f);
    EXPECT_EQ(form->shortNum, 2);
    // Again past the end. It stops at three fighters because the free ants run out, well before
    // the limit of 10.
    driver->MoveSlider(fighter, 1.2f);
    EXPECT_EQ(form->freeAntNum, 0);
    EXPECT_EQ(form->shortNum, 3);
    EXPECT_NEAR(fighter->Get<engine::Slider>()->value(), 0.3f, 1e-5f);
    EXPECT_FALSE(UiDriver::Shown(UiDriver::Find(form, "BG/Button")));
    EXPECT_FALSE(UiDriver::Shown(UiDriver::Find(form, "BG/AutoToggle")));
}

TEST_F(ColonyFormsTest, TheHatchEggHighlightShowsWhenThePlantFoodPaysTheNextWorkEgg) {
    Prepare(false);
    StartColony();
    auto& bag = Moru::SaveBagMgr::Instance();
    // Meat is emptied so that it can play no part in the glow, and the plant food is what varies.
    bag.UseMeat(bag.GetMeat(), true);
    // The price is that of the egg after the present ants and eggs, hence the total plus one.
    // Working it out once is enough because no egg is ordered during the cases.
    const Moru::IdleNum price =
        Moru::EquationUtility::GetPriceWorkLayEggs(Moru::SaveEggMgr::Instance().GetTotalWorkAntAndEgg() + 1);
    engine::GameObject* glow = UiDriver::Find(Low(), "HatchEggButton/ui_libao1");
    struct Case {
        Moru::IdleNum plant;
        bool lit;
    };
    // The exact price lights the glow and one less does not, so the comparison must be "at least",
    // not "more than". The third case shows that the glow comes back on.
    const Case cases[] = {{price, true}, {price - Moru::IdleNum("1"), false}, {price, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.plant.ToStringFormat());
        // Emptying the bag first makes the amount exactly the case's, whatever the last round left
        // in it.
        bag.UsePlant(bag.GetPlant(), false);
        bag.AddPlant(c.plant, true);
        Frames(2);
        EXPECT_EQ(glow->IsActiveSelf(), c.lit);
    }
}

} // namespace
} // namespace uitest
