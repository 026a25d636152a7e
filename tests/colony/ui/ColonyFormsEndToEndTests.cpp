// The colony forms on the real content, played through the screen: a room upgrade on the
// wall clock, its speed-up, the queen's egg and the offline earnings of a later return.
#include <string>
#include <vector>

#include "ColonyUiTest.h"
#include "colony/ui/UIHatchEggButton.h"
#include "colony/ui/UIQueenLayEggs.h"
#include "colony/ui/UISpeedUp.h"
#include "core/GameDataUtils.h"
#include "formulas/EquationUtility.h"
#include "formulas/StringMgr.h"
#include "shell/forms/UIProp.h"
#include "save/records/SaveEggMgr.h"
#include "save/records/SaveRoomData.h"
#include "shell/SystemMgr.h"
#include "tables/managers/WorldTableMgrs.h"
#include "shell/forms/GameUIMgr.h"

namespace uitest {
namespace {

using Moru::IdleNum;
using Moru::RoomState;
using Moru::RoomType;
using Moru::UIFormId;

class ColonyFormsEndToEnd : public ColonyUiTest {
protected:
    static Moru::SaveRoomBaseData& Hall() { return World().roomHall; }
    static double Now() { return Moru::GameDataUtils::GetCurDayTotalSecondsDouble(); }
    std::string Text(framework::UIFormLogic* f, const std::string& path) const {
        return UiDriver::TextOf(UiDriver::Find(f, path));
    }
    bool Shown(framework::UIFormLogic* f, const std::string& path) const {
        return UiDriver::Shown(UiDriver::Find(f, path));
    }
    // A tap on a room's label on the nest map, with the label brought into view.
    void TapMarker(RoomType room) {
        ViewRoom(room);
        driver->Click(Marker(room)->gameObject(), "Button");
        Frames(10);
    }
};

TEST_F(ColonyFormsEndToEnd, AHallUpgradeItsSpeedUpAQueensEggAndTheEarningsOfThreeHoursAway) {
    Prepare(false);
    ProbeForm::Register();
    ProbeForm::Use(*content, "UIMainBoostPopup");
    ProbeForm::Use(*content, "UIBuyNetGift");
    // The first two hall upgrades take long enough to watch their countdown and to speed
    // one up; the rest of the content is the game's own.
    EditRow("RoomHall", 1, {{3, "30"}});
    EditRow("RoomHall", 2, {{3, "1000"}});
    StartColony();
    // The managers are made again by each fresh process.
    auto Bag = []() -> Moru::SaveBagMgr& { return Moru::SaveBagMgr::Instance(); };
    ViewRoom(RoomType::Hall);
    driver->Click(Marker(RoomType::Hall)->gameObject(), "OtherButton");
    Seconds(3.5f);
    ASSERT_EQ(Hall().roomState, RoomState::DigFinish);
    Bag().AddPlant(IdleNum("1_2"), true);

    // The hall's label opens its form at level 1; "Up" pays the world-scaled cost and the
    // running panel counts down on the wall clock.
    ASSERT_EQ(Hall().levelNum(), 1);
    TapMarker(RoomType::Hall);
    auto* hall = Form(UIFormId::UIRoomHall);
    ASSERT_NE(hall, nullptr);
    EXPECT_EQ(Text(hall, "BG/Name/LevelText"), "1");
    const IdleNum cost =
        IdleNum("135") * Moru::DTRebornAdditionMgr::Instance().GetConsumeAddition(
                             Moru::SavePlayerMgr::Instance().WorldId(), Moru::RebornAdditionType::Plant);
    const IdleNum plant = Bag().GetPlant();
    driver->Click(hall, "BG/LevelUp/Up");
    EXPECT_EQ(Bag().GetPlant(), plant - cost);
    EXPECT_EQ(Hall().roomState, RoomState::Upgrading);
    EXPECT_TRUE(Shown(hall, "BG/SpeedUp"));
    EXPECT_FALSE(Shown(hall, "BG/LevelUp"));
    EXPECT_EQ(Text(hall, "BG/SpeedUp/Time/Text"), "00:30");
    Seconds(10.f);
    EXPECT_EQ(Text(hall, "BG/SpeedUp/Time/Text"), "00:20");
    EXPECT_EQ(Hall().levelNum(), 1);

    // Past the end the label's bar fills, the level rises with its award, and the open
    // form shows level 2 with the award flying up from its row.
    const int offlineAdd = World().roomHall.offlineWorkTimeAdd;
    auto* award = UiDriver::Find(hall, "BG/Reword/reward/NumText");
    const std::string flies = Moru::StringMgr::GetAddNumStr(Moru::AwardType::Offline, "300");
    bool flew = false;
    for (int i = 0; i < 30 * 25 && !flew; ++i) {
        Seconds(1.f / 30.f);
        for (size_t c = 0; c < award->parent()->ChildCount(); ++c) {
            engine::GameObject* o = award->parent()->Child(c);
            if (o != award && o->name().starts_with("NumText") && UiDriver::TextOf(o) == flies) flew = true;
        }
    }
    EXPECT_TRUE(flew) << "no award flew up";
    EXPECT_EQ(Hall().levelNum(), 2);
    EXPECT_EQ(Text(hall, "BG/Name/LevelText"), "2");
    EXPECT_EQ(World().roomHall.offlineWorkTimeAdd, offlineAdd + 300);
    EXPECT_TRUE(Shown(hall, "BG/LevelUp"));
    EXPECT_FALSE(Shown(hall, "BG/SpeedUp"));
    EXPECT_FALSE(UiDriver::Shown(Marker(RoomType::Hall)->gameObject()->FindChild("Upgrading")));
    // A fresh process reads level 2.
    Restart();
    EXPECT_EQ(Hall().levelNum(), 2);
    TapMarker(RoomType::Hall);
    hall = Form(UIFormId::UIRoomHall);
    ASSERT_NE(hall, nullptr);
    EXPECT_EQ(Text(hall, "BG/Name/LevelText"), "2");

    // The next one is long: its speed-up form takes an item's seconds off, and one key
    // buys the rest for a diamond per whole minute.
    Bag().AddItem(100, 2, true);
    Bag().AddItem(412, 100, true);
    driver->Click(hall, "BG/LevelUp/Up");
    ASSERT_EQ(Hall().roomState, RoomState::Upgrading);
    driver->Click(hall, "BG/SpeedUp/Button");
    Frames(10);
    auto* speedUp = dynamic_cast<Moru::UISpeedUp*>(Form(UIFormId::UISpeedUp));
    ASSERT_NE(speedUp, nullptr);
    EXPECT_EQ(speedUp->roomType, RoomType::Hall);
    const double end = Hall().roomFinishTime;
    engine::GameObject* card = nullptr;
    for (auto& p : speedUp->propList)
        if (p && p->ItemId == 100) card = p->gameObject()->FindChild(Moru::UIProp::kUse.path);
    ASSERT_NE(card, nullptr);
    driver->Click(card);
    EXPECT_DOUBLE_EQ(Hall().roomFinishTime, end - 60.0);
    EXPECT_EQ(Bag().GetNum(100), "1");
    const int minutes =
        int(Hall().roomFinishTime - double(Moru::GameDataUtils::GetCurDayTotalSeconds())) / 60;
    EXPECT_EQ(Text(speedUp, "BG/OneKey/Text"), std::to_string(minutes));
    const int diamonds = Bag().GetDiamond();
    driver->Click(speedUp, "BG/OneKey/Button");
    Frames(10);
    EXPECT_EQ(Bag().GetDiamond(), diamonds - minutes);
    EXPECT_EQ(Form(UIFormId::UISpeedUp), nullptr);
    EXPECT_EQ(Hall().levelNum(), 3);
    EXPECT_EQ(Text(hall, "BG/Name/LevelText"), "3");
    Moru::GameUIMgr::Instance()->CloseUI(hall);
    Frames(40);

    // The queen's label opens her egg form; a work egg is paid, queued and laid.
    auto& eggs = Moru::SaveEggMgr::Instance();
    ASSERT_GE(eggs.CanLayEggWorkAntNum(), 1);
    TapMarker(RoomType::Queen);
    auto* queen = dynamic_cast<Moru::UIQueenLayEggs*>(Form(UIFormId::UIQueenLayEggs));
    ASSERT_NE(queen, nullptr);
    const IdleNum price = Moru::EquationUtility::GetPriceWorkLayEggs(0);
    const IdleNum before = Bag().GetPlant();
    driver->Click(queen, "BG/workButton");
    EXPECT_EQ(Bag().GetPlant(), before - price);
    ASSERT_EQ(queen->eggList.size(), 1u);
    EXPECT_TRUE(UiDriver::Shown(queen->eggList[0]->gameObject()));
    EXPECT_TRUE(RunUntil([&] { return queen->eggList.empty(); }, 3000)) << "the queen never laid the egg";
    EXPECT_EQ(UiDriver::Find(queen, "BG/Mask/Grid")->ChildCount(), 0u);
    EXPECT_TRUE(eggs.GetEggByEggState(Moru::EggState::WaitLay).empty());
    Moru::GameUIMgr::Instance()->CloseUI(queen);
    Frames(20);

    // Before leaving, the colony has grown: its first plant at level 10 with forty ants on
    // it, within the queen's limit (the plant form and the hatching of work ants are
    // other forms' business; the rate is in whole amounts a second). A fresh process with
    // the clock three hours on brings the offline earnings through the start-up series,
    // and "BG/Button" pays the food rate for those seconds.
    Moru::SystemMgr::Instance()->UnlockSystem(Moru::SystemType::Shop, false);
    auto& plants = World().savePlantCollectionData;
    auto first = std::make_shared<Moru::SavePlantInfo>();
    first->id = 1;
    first->lv = 10;
    plants.plantList.push_back(first);
    plants.collectId = 1;
    plants.SetAntAssignNum(40);
    World().roomQueen.workAntLimit = 50;
    Restart(3 * 3600.0);
    EXPECT_EQ(Hall().levelNum(), 3);
    // The start-up series shows the boost and gift popups (later forms, stand-ins here)
    // first; the player closes each.
    for (UIFormId popup : {UIFormId::UIMainBoostPopup, UIFormId::UIBuyNetGift}) {
        ASSERT_TRUE(RunUntil([popup] { return Form(popup) != nullptr; }, 600))
            << int(popup) << " never opened";
        Moru::GameUIMgr::Instance()->CloseUI(Form(popup));
    }
    ASSERT_TRUE(RunUntil([] { return Form(UIFormId::UIOffline) != nullptr; }, 600)) << "no offline form";
    const IdleNum rate = Moru::EquationUtility::GetOfflineFoodNum();
    EXPECT_GT(rate, IdleNum());
    const IdleNum plantBefore = Bag().GetPlant();
    driver->Click(Form(UIFormId::UIOffline), "BG/Button");
    Frames(10);
    EXPECT_EQ(Bag().GetPlant(), plantBefore + rate * 10800);
}

} // namespace
} // namespace uitest
