// A new player on the real content, played through the screen only.
#include <string>
#include <vector>

#include "ColonyUiTest.h"
#include "colony/rooms/RoomHallSystem.h"
#include "colony/ui/MainForms.h"
#include "colony/ui/UIAntManagementCenter.h"
#include "framework/Framework.h"
#include "framework/ResourceService.h"
#include "platform/PlatformSystems.h"
#include "shell/GameMgr.h"
#include "shell/SystemMgr.h"
#include "shell/forms/GameUIMgr.h"

namespace uitest {
namespace {

using Moru::RoomState;
using Moru::RoomType;

class ColonyEndToEnd : public ColonyUiTest {};

TEST_F(ColonyEndToEnd, ANewPlayerOpensTheFirstRoomsDigsAndFindsItAllAgainInAFreshProcess) {
    Prepare(false);
    StartColony();
    auto* game = engine::Query::FindComponent<Moru::GameMgr>();
    ASSERT_TRUE(game && game->IsStarted());
    // The request log is filtered by a path prefix that both names share, and comparing whole
    // vectors checks order as well as content: the low form is asked for before the main one, and
    // a repeated request for either would add a third entry and fail.
    std::vector<std::string> forms;
    for (const auto& r : framework::Svc<framework::ResourceService>()->Requests())
        if (r.assetName.find("/Prefabs/UI/UIMain") != std::string::npos) forms.push_back(r.assetName);
    EXPECT_EQ(forms, (std::vector<std::string>{"Assets/GameMain/Prefabs/UI/UIMainLow.prefab",
                                               "Assets/GameMain/Prefabs/UI/UIMain.prefab"}));

    auto* main = Moru::GameUIMgr::Instance()->uiMain.Get();
    auto* low = Moru::GameUIMgr::Instance()->uiMainLow.Get();
    auto& bag = Moru::SaveBagMgr::Instance();
    const std::string food = "TopPanel/Food/MeatText (TMP)";
    EXPECT_EQ(UiDriver::TextOf(UiDriver::Find(main, "TopPanel/HeadIcon/Text")), "Lv.1");
    EXPECT_EQ(UiDriver::TextOf(UiDriver::Find(main, food)), bag.GetPlant().ToString());

    // The clean button opens the first rooms.
    ViewRoom(RoomType::Hall);
    driver->Click(Marker(RoomType::Hall)->gameObject(), "OtherButton");
    // Half a second more than the three seconds the opening takes, so the state below is read
    // after the rooms have changed.
    GameSeconds(3.5f);
    ASSERT_EQ(World().roomHall.roomState, RoomState::DigFinish);

    // Plant ants deliver to the hall; a tap on the hall banks the pile into the bag.
    auto* hall = Moru::RoomHallSystem::Existing();
    ASSERT_TRUE(RunUntil([&] { return bool(hall->hallFoodEntity); }, 100));
    // Read before the pile is added, so the checks below can tell food lying in the hall from food
    // in the bag: the label must still show this amount after AddFood, and the bag must hold
    // exactly 250 more after the tap.
    const Moru::IdleNum before = bag.GetPlant();
    hall->AddFood(3, Moru::IdleNum("250"), Moru::HallFoodType::plant);
    Frames(2);
    EXPECT_EQ(UiDriver::TextOf(UiDriver::Find(main, food)), before.ToString());
    driver->Click(Marker(RoomType::Hall)->gameObject(), "Button");
    GameSeconds(1.f);
    EXPECT_EQ(bag.GetPlant(), before + Moru::IdleNum("250"));
    EXPECT_EQ(World().roomHall.collectCount, 1);
    EXPECT_EQ(UiDriver::TextOf(UiDriver::Find(main, food)), bag.GetPlant().ToString());
    ViewRoom(RoomType::PlantStore);
    driver->Click(Marker(RoomType::PlantStore)->gameObject(), "OtherButton");
    Frames(10);
    // Taken with the dig form already open and just before the click, so that the difference is
    // the price of 100 and nothing that happened on the way there.
    const Moru::IdleNum plant = bag.GetPlant();
    driver->Click(Form(Moru::UIFormId::UIDigTips), "BG/DigButton");
    Frames(5);
    EXPECT_EQ(bag.GetPlant(), plant - Moru::IdleNum("100"));
    EXPECT_EQ(World().saveRoomPlantStoreData.roomState, RoomState::Digging);

    Moru::SystemMgr::Instance()->UnlockSystem(Moru::SystemType::AntManage, false);
    Frames(2);
    driver->Click(low, "RightPanel/AntButton");
    Frames(10);
    auto* ants = Form(Moru::UIFormId::UIAntManagementCenter);
    ASSERT_NE(ants, nullptr);
    EXPECT_EQ(UiDriver::TextOf(UiDriver::Find(ants, "BG/Quantity/Total")),
              Moru::FormTips::Text("46000") +
                  std::to_string(Moru::SaveWorldMgr::Instance().GetTotalAntNum()));

    // Nothing earlier in the test sets a level, so reading 3 after the restart shows that the
    // record was written and loaded again. Pointers taken from the old process, such as main and
    // hall, are not used past the restart; the checks ask World() and Marker() anew.
    World().roomHall.SetLevelNum(3);
    Restart();
    EXPECT_EQ(World().roomHall.roomState, RoomState::DigFinish);
    EXPECT_EQ(World().roomHall.levelNum(), 3);
    EXPECT_EQ(World().saveRoomPlantStoreData.roomState, RoomState::Digging);
    EXPECT_FALSE(World().roomHall.firstRoomLock);
    EXPECT_TRUE(UiDriver::Shown(Marker(RoomType::Hall)->gameObject()->FindChild("Button")));
}

} // namespace
} // namespace uitest
