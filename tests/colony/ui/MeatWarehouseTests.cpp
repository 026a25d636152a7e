/*
 * Checks the meat warehouse form against the save data behind it: the timed level-up, the instant
 * one for diamonds, refused payments and the last level. Most tests begin in the fixture's
 * StartWithStore, which prepares the store and opens its form, and then press buttons and compare
 * the form's texts with the bag and the store's record. The stock test sets up its own world,
 * because it needs a restart before the form opens.
 */
#include <string>

#include "ColonyUiTest.h"
#include "colony/rooms/RoomStoreSystems.h"
#include "colony/ui/UIMeatWarehouse.h"
#include "save/records/SaveRoomStoreMgrs.h"
#include "shell/forms/GameUIMgr.h"

namespace uitest {
namespace {

using Moru::RoomState;
using Moru::UIFormId;

// A world whose meat store is dug, with the hall at the level its first upgrade asks for;
// the first level takes 5 s.
class MeatWarehouseTest : public ColonyUiTest {
protected:
    // The table row is edited between the copy and the boot, so the game loads the short time. The
    // store's state, its level, the hall's level and the plant food are set before the form opens,
    // so it shows them from the start.
    void StartWithStore(int level = 1) {
        Prepare(false);
        EditRow("MeatWarehouse", 1, {{3, "5"}});
        StartColony();
        auto& store = World().saveRoomMeatStoreData;
        store.roomState = RoomState::DigFinish;
        store.SetLevelNum(level);
        World().roomHall.SetLevelNum(5);
        Moru::SaveBagMgr::Instance().AddPlant(Moru::IdleNum("5000"), true);
        Moru::GameUIMgr::Instance()->OpenUI(UIFormId::UIMeatWarehouse);
        Frames(10);
        form = Form(UIFormId::UIMeatWarehouse);
        ASSERT_NE(form, nullptr);
    }
    std::string Text(const std::string& path) const { return UiDriver::TextOf(UiDriver::Find(form, path)); }
    bool Shown(const std::string& path) const { return UiDriver::Shown(UiDriver::Find(form, path)); }
    // Null until StartWithStore has found the open form; the fixture only borrows it.
    framework::UIFormLogic* form = nullptr;
};

TEST_F(MeatWarehouseTest, TheLevelUpChargesThePriceRunsTheCountdownAndAppliesTheLevelOnce) {
    StartWithStore();
    auto& bag = Moru::SaveBagMgr::Instance();
    // Both values are taken before the press, because the price leaves the bag at once while the
    // capacity grows only when the countdown ends.
    const Moru::IdleNum plant = bag.GetPlant();
    const Moru::IdleNum capacity = Moru::SaveRoomMeatStoreMgr::Instance().CapacityNum();
    driver->Click(form, "BG/LevelUp/Up");
    EXPECT_EQ(bag.GetPlant(), plant - Moru::IdleNum("690"));
    EXPECT_EQ(World().saveRoomMeatStoreData.roomState, RoomState::Upgrading);
    EXPECT_FALSE(Shown("BG/LevelUp"));
    EXPECT_TRUE(Shown("BG/SpeedUp"));
    EXPECT_EQ(Text("BG/SpeedUp/Time/Text"), "00:05");

    // Six seconds pass the 5 s countdown with one to spare, and the wall clock moves along with
    // the frames.
    Seconds(6.f);
    EXPECT_EQ(Text("BG/Name/LevelText"), "2");
    EXPECT_EQ(World().saveRoomMeatStoreData.levelNum(), 2);
    EXPECT_EQ(Moru::SaveRoomMeatStoreMgr::Instance().CapacityNum(), capacity + Moru::IdleNum("3_1"));
    EXPECT_TRUE(Shown("BG/LevelUp"));
    EXPECT_FALSE(Shown("BG/SpeedUp"));
    // More time after the end must not apply the level again: it stays at 2.
    Seconds(3.f);
    EXPECT_EQ(World().saveRoomMeatStoreData.levelNum(), 2);
}

// The level's reward raises the store's capacity: its shown stock is drawn again with
// more meat to a model.
TEST_F(MeatWarehouseTest, ALargerStoreDrawsItsStockAgain) {
    Prepare(false);
    StartColony();
    World().saveRoomMeatStoreData.roomState = RoomState::DigFinish;
    World().saveRoomMeatStoreData.canUse = true;
    World().roomHall.SetLevelNum(5);
    Restart(); // the store's warehouse shows at the start
    auto* store = Moru::RoomMeatStoreSystem::Existing();
    // The store's model may appear some frames after the boot, and the stock is filled only once
    // it is there.
    ASSERT_TRUE(RunUntil([&] { return bool(store->entity); }, 100));
    auto& stock = Moru::SaveRoomMeatStoreMgr::Instance();
    auto& bag = Moru::SaveBagMgr::Instance();
    // A full store gives the highest number of models for this level. Item 412 is the diamonds,
    // and the ten added cover the instant level-up.
    bag.AddMeat(stock.CapacityNum(), true);
    bag.AddItem(412, 10, true);
    Frames(2);
    const int models = stock.GetShowFoodEntityNum();
    // With a single model there would be no room for the number to fall.
    ASSERT_GT(models, 1);
    Moru::GameUIMgr::Instance()->OpenUI(UIFormId::UIMeatWarehouse);
    Frames(10);
    driver->Click(Form(UIFormId::UIMeatWarehouse), "BG/LevelUp/Up Now");
    ASSERT_EQ(World().saveRoomMeatStoreData.levelNum(), 2);
    // The amount of meat is unchanged, so fewer models mean that each now stands for more.
    EXPECT_LT(stock.GetShowFoodEntityNum(), models);
}

TEST_F(MeatWarehouseTest, UpNowWantsTenDiamonds) {
    StartWithStore();
    auto& bag = Moru::SaveBagMgr::Instance();
    // Emptied first, so that the bag holds exactly 9, one short of the price, whatever the start
    // gave.
    bag.UseItem(412, bag.GetDiamond());
    bag.AddItem(412, 9, true);
    driver->Click(form, "BG/LevelUp/Up Now");
    EXPECT_TRUE(TipShows("25103"));
    EXPECT_EQ(World().saveRoomMeatStoreData.levelNum(), 1);
    EXPECT_EQ(bag.GetDiamond(), 9);
    bag.AddItem(412, 1, true);
    driver->Click(form, "BG/LevelUp/Up Now");
    EXPECT_EQ(World().saveRoomMeatStoreData.levelNum(), 2);
    EXPECT_EQ(bag.GetDiamond(), 0);
    // The instant level-up leaves no countdown behind: the store is back in its resting state
    // right after the press.
    EXPECT_EQ(World().saveRoomMeatStoreData.roomState, RoomState::DigFinish);
}

TEST_F(MeatWarehouseTest, APriceThatCannotBePaidStartsNothing) {
    StartWithStore();
    auto& bag = Moru::SaveBagMgr::Instance();
    // Leaves 689, one less than the price of 690, so the refusal is tested right at its edge.
    bag.UsePlant(bag.GetPlant() - Moru::IdleNum("689"), true);
    driver->Click(form, "BG/LevelUp/Up");
    EXPECT_TRUE(TipShows("25102"));
    EXPECT_EQ(bag.GetPlant(), Moru::IdleNum("689"));
    EXPECT_EQ(World().saveRoomMeatStoreData.roomState, RoomState::DigFinish);
    driver->Click(form, "BG/Requirement/Number/Button");
#if ANT_DEVELOPER_TOOLS
    // In developer builds the add button gives 100 plant food, and then the price can be paid.
    EXPECT_EQ(bag.GetPlant(), Moru::IdleNum("789"));
    driver->Click(form, "BG/LevelUp/Up");
    EXPECT_EQ(World().saveRoomMeatStoreData.roomState, RoomState::Upgrading);
#else
    // Players' builds give nothing for free.
    EXPECT_EQ(bag.GetPlant(), Moru::IdleNum("689"));
#endif
}

TEST_F(MeatWarehouseTest, AtTheLastLevelTheButtonReadsMaxAndTheBarIsFull) {
    // Level 20 is the table's last, so there is no next price or gain to show; the bar's text
    // reads +0.
    StartWithStore(20);
    EXPECT_EQ(Text("BG/LevelUp/Up/Text"), "Max");
    EXPECT_FALSE(UiDriver::Interactable(UiDriver::Find(form, "BG/LevelUp/Up")));
    EXPECT_FLOAT_EQ(UiDriver::FillOf(UiDriver::Find(form, "BG/progressBar/ProImg/progressImg")), 1.f);
    EXPECT_EQ(Text("BG/progressBar/Text"), "+0");
    const Moru::IdleNum plant = Moru::SaveBagMgr::Instance().GetPlant();
    // The press is sent although the button is disabled, and neither the plant food nor the level
    // may change.
    driver->Click(form, "BG/LevelUp/Up");
    EXPECT_EQ(Moru::SaveBagMgr::Instance().GetPlant(), plant);
    EXPECT_EQ(World().saveRoomMeatStoreData.levelNum(), 20);
}

} // namespace
} // namespace uitest
