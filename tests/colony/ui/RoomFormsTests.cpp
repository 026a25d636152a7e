/*
 * Checks the room upgrade forms, the map markers and menus that lead to them, and the mines'
 * boosted yields and guard post. Many tests walk one table of eight rooms: they put a room's saved
 * record at a chosen level, open its form, click through the driver and compare the labels with
 * the record, the bag and the room's row. The record has to be set before the form is opened,
 * since the form shows what it finds then. The marker and mine fixtures build on the first one and
 * share its helpers and its form pointer.
 */
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "RoomFormsTestSupport.h"
#include "colony/ui/RoomLevelRow.h"
#include "colony/ui/UIRoomForms.h"
#include "colony/ui/UIRoomMineBase.h"
#include "colony/ui/UIRoomTips.h"
#include "events/ColonyEvents.h"
#include "events/EventSubscription.h"
#include "events/FireEvent.h"
#include "events/GameEvents.h"
#include "events/WorldEvents.h"
#include "core/GameDataUtils.h"
#include "formulas/EquationUtility.h"
#include "formulas/StringMgr.h"
#include "save/records/RecordServices.h"
#include "save/records/SaveGuardMgr.h"
#include "save/records/SaveRoomData.h"
#include "save/records/SaveSpecialAntMgr.h"
#include "shell/camera/UICameraControl.h"
#include "tables/managers/HeroTableMgrs.h"
#include "shell/forms/GameUIMgr.h"

namespace uitest {
namespace {

using Moru::IdleNum;
using Moru::RoomState;
using Moru::RoomType;
using Moru::UIFormId;

// One member of the room form family and what the table of members says of it.
struct Member {
    const char* name;
    UIFormId form;
    RoomType room;
    const char* table;
    // True where the world's plant price applies to the cost. The fixture sets that price to 2, so
    // a row cost of 500 is charged as 1000.
    bool scaled;
    bool referenceUpNow; // tip "25101" on up-now while upgrading
    // At the top level, true means the Up button is still interactable but answers nothing, false
    // that it is not interactable.
    bool maxRemovesListeners;
};

// Tests pick rows by position: 0 is the hall, 2 the hatchery, 6 the fire mine. New members go at
// the end, or those tests run on another room.
const std::vector<Member>& Members() {
    static const std::vector<Member> members = {
        {"hall", UIFormId::UIRoomHall, RoomType::Hall, "RoomHall", true, false, false},
        {"queen", UIFormId::UIRoomQueen, RoomType::Queen, "RoomQueen", false, false, true},
        {"hatch", UIFormId::UIRoomHatch, RoomType::Hatch, "RoomHatch", true, true, true},
        {"medical", UIFormId::UIRoomMedical, RoomType::Medical, "RoomMedical", false, true, true},
        {"train camp", UIFormId::UIRoomTrainCamp, RoomType::TrainCamp, "RoomTrainCamp", false, false, true},
        {"special hatch", UIFormId::UIRoomSpecialHatch, RoomType::SpecialHatch, "RoomSpecialAntHatch", true,
         false, false},
        {"fire mine", UIFormId::UIRoomMine01, RoomType::Mine1_Fire, "RoomMine01Fire", true, true, true},
        {"physical mine", UIFormId::UIRoomMine05, RoomType::Mine5_Physical, "RoomMine05Physical", true, true,
         true},
    };
    return members;
}

// Climbs while the next level has a row, so the rows must run without a gap: a table that ends at
// 30 gives 30, and one with no row 2 gives 1 whatever follows.
int TopLevel(RoomType room) {
    int L = 1;
    while (Moru::RoomLevelRow(room, L + 1))
        ++L;
    return L;
}

// Adds helpers that take a Member. Their names hide the fixture's versions, so the using line
// keeps its own SetUp in reach and the others are called by their qualified names.
class RoomFormsTest : public RoomFormFixture {
protected:
    using RoomFormFixture::SetUp;
    void SetUp(const Member& m, int level, RoomState state = RoomState::DigFinish) {
        SetUpRoom(m.room, level, state);
    }
    IdleNum RowCost(const Member& m, int level) const {
        return RoomFormFixture::RowCost(m.room, level, m.scaled);
    }
    framework::UIFormLogic* Open(UIFormId id) {
        // The special hatch's form is a popup over the others: close every member's.
        for (const Member& m : Members())
            if (auto* open = Form(m.form)) Moru::GameUIMgr::Instance()->CloseUI(open);
        return RoomFormFixture::Open(id);
    }
};

TEST_F(RoomFormsTest, TheLevelUpSpendsTheScaledOrPlainCostAndRunsTheMapTimer) {
    Start();
    auto& bag = Moru::SaveBagMgr::Instance();
    for (const Member& m : Members()) {
        SCOPED_TRACE(m.name);
        SetUp(m, 4);
        ASSERT_NE(Open(m.form), nullptr);
        EXPECT_EQ(Text("BG/Name/LevelText"), "4");
        EXPECT_EQ(Text("BG/LevelUp/Up/Text"), Moru::FormTips::Text("23"));
        const IdleNum plant = bag.GetPlant();
        const IdleNum cost = RowCost(m, 4);
        driver->Click(form, "BG/LevelUp/Up");
        EXPECT_EQ(bag.GetPlant(), plant - cost);
        EXPECT_EQ(Record(m.room).roomState, RoomState::Upgrading);
        EXPECT_FALSE(Shown("BG/LevelUp"));
        EXPECT_TRUE(Shown("BG/SpeedUp"));
        // The form never finishes it: the marker's bar does, at the end time.
        const int upTime = Moru::RoomLevelRow(m.room, 4)->UpTime;
        EXPECT_GT(upTime, 100);
        // The row takes more than 100 seconds, so three seconds of play alone could not finish it.
        // Moving the end earlier by upTime - 1 leaves one second: with an upTime of 300 it moves
        // by 299.
        Record(m.room).roomFinishTime -= upTime - 1;
        Seconds(3.f);
        EXPECT_EQ(Record(m.room).levelNum(), 5);
        EXPECT_EQ(Text("BG/Name/LevelText"), "5");
        EXPECT_TRUE(Shown("BG/LevelUp"));
        EXPECT_FALSE(Shown("BG/SpeedUp"));
    }
}

TEST_F(RoomFormsTest, APriceThatCannotBePaidAtTheClickStartsNothing) {
    Start();
    auto& bag = Moru::SaveBagMgr::Instance();
    const Member& hall = Members()[0];
    SetUp(hall, 4);
    ASSERT_NE(Open(hall.form), nullptr);
    // The goods go after the form judged them.
    bag.UsePlant(bag.GetPlant(), true);
    driver->Click(form, "BG/LevelUp/Up");
    EXPECT_TRUE(TipShows("25102"));
    // The click has to look in the bag again and refuse before it touches the record; otherwise
    // the upgrade would start unpaid.
    EXPECT_EQ(Record(hall.room).roomState, RoomState::DigFinish);
}

TEST_F(RoomFormsTest, UpNowSpendsOnlyDiamondsAndShowsTheNextLevel) {
    Start();
    auto& bag = Moru::SaveBagMgr::Instance();
    for (const Member& m : Members()) {
        SCOPED_TRACE(m.name);
        SetUp(m, 6);
        // Unmet first condition: the hall or the queen room far below what the row asks.
        if (m.room != RoomType::Hall) World().roomHall.SetLevelNum(1);
        // Must follow SetUp, which lifts the other rooms to 30. The hall cannot be held back by
        // its own level, so for the hall the queen room is the one to lower.
        if (m.room == RoomType::Hall) World().roomQueen.SetLevelNum(1);
        ASSERT_NE(Open(m.form), nullptr);
        const int price = Moru::EquationUtility::UseDiamondByPlantCount(RowCost(m, 6));
        EXPECT_GE(price, 5);
        EXPECT_LE(price, 600);
        EXPECT_EQ(Text("BG/LevelUp/Up Now/Text"), std::to_string(price));
        const IdleNum plant = bag.GetPlant();
        const int diamonds = bag.GetDiamond();
        driver->Click(form, "BG/LevelUp/Up Now");
        EXPECT_EQ(bag.GetDiamond(), diamonds - price);
        EXPECT_EQ(bag.GetPlant(), plant);
        EXPECT_EQ(Record(m.room).levelNum(), 7);
        EXPECT_EQ(Record(m.room).roomState, RoomState::UpgradeFinish);
        EXPECT_EQ(Text("BG/Name/LevelText"), "7");
        EXPECT_TRUE(Shown("BG/LevelUp"));
    }
}

// Each room form's title is its own room's name and level, whatever its conditions name
// (the hatchery's first condition is the hall's level); an upgrade moves the level on.
TEST_F(RoomFormsTest, EachFormIsTitledWithItsOwnRoomAndLevel) {
    Start();
    // names.at throws for a room without an entry, so a new row in Members needs its title here
    // too.
    const std::map<RoomType, std::string> names = {{RoomType::Hall, "Hall"},
                                                   {RoomType::Queen, "Queen room"},
                                                   {RoomType::Hatch, "Hatchery"},
                                                   {RoomType::Medical, "Medical room"},
                                                   {RoomType::TrainCamp, "Train camp"},
                                                   {RoomType::SpecialHatch, "Hero hatchery"},
                                                   {RoomType::Mine1_Fire, "Fire mine"},
                                                   {RoomType::Mine5_Physical, "Physical mine"}};
    for (const Member& m : Members()) {
        SCOPED_TRACE(m.name);
        SetUp(m, 3);
        ASSERT_NE(Open(m.form), nullptr);
        EXPECT_EQ(Text("BG/Name/TitleText"), names.at(m.room) + " Lv.3");
        driver->Click(form, "BG/LevelUp/Up Now");
        EXPECT_EQ(Text("BG/Name/TitleText"), names.at(m.room) + " Lv.4");
    }
}

// The room forms declare their widgets once (the upgrade form's table): a template that
// lacks the title is named once, under the form, and the form works without it.
TEST_F(RoomFormsTest, ATemplateWithoutTheTitleIsNamedOnceAndTheFormOpensWithoutIt) {
    const std::string asset = "Assets/GameMain/Prefabs/UI/UIRoomHall.prefab";
    // Start runs these edits before the colony starts, so the form's template is already changed
    // when the game loads it. The loops go down by name: BG, then Name, then its TitleText.
    Start({}, [&] {
        nlohmann::json doc = nlohmann::json::parse(content->Read(asset));
        for (auto& bg : doc["children"])
            if (bg["name"] == "BG")
                for (auto& name : bg["children"])
                    if (name["name"] == "Name") {
                        auto& parts = name["children"];
                        for (auto it = parts.begin(); it != parts.end(); ++it)
                            if ((*it)["name"] == "TitleText") {
                                // Erasing makes the iterator invalid, so the loop has to end here.
                                parts.erase(it);
                                break;
                            }
                    }
        content->Write(asset, doc.dump(1));
    });
    // Counts over the whole log at each call, so a result still 1 after the second opening means
    // that nothing was added.
    auto reports = [&] {
        int n = 0;
        for (const auto& e : log->Entries())
            n += e.type == engine::LogType::Error &&
                 e.message.find("Moru.UIRoomHall: no widget 'BG/Name/TitleText'") != std::string::npos;
        return n;
    };
    const Member& hall = Members()[0];
    SetUp(hall, 3);
    ASSERT_NE(Open(hall.form), nullptr);
    EXPECT_EQ(form->gameObject()->FindChild("BG/Name/TitleText"), nullptr);
    EXPECT_EQ(Text("BG/Name/LevelText"), "3");
    EXPECT_EQ(reports(), 1);
    // The next level shows again without the title, and a second opening says nothing more.
    driver->Click(form, "BG/LevelUp/Up Now");
    EXPECT_EQ(Text("BG/Name/LevelText"), "4");
    ASSERT_NE(Open(hall.form), nullptr);
    EXPECT_EQ(Text("BG/Name/LevelText"), "4");
    EXPECT_EQ(reports(), 1);
}

TEST_F(RoomFormsTest, UpNowWhileUpgradingTipsOnlyInTheReferenceOrder) {
    Start();
    for (const Member& m : Members()) {
        SCOPED_TRACE(m.name);
        SetUp(m, 6);
        ASSERT_NE(Open(m.form), nullptr);
        driver->Click(form, "BG/LevelUp/Up");
        ASSERT_EQ(Record(m.room).roomState, RoomState::Upgrading);
        ClearTips();
        // The start panel is hidden while upgrading; a tap on its place reaches nothing,
        // so show it the way an older layout would and tap.
        W("BG/LevelUp")->SetActive(true);
        Frames(1);
        const int diamonds = Moru::SaveBagMgr::Instance().GetDiamond();
        driver->Click(form, "BG/LevelUp/Up Now");
        EXPECT_EQ(TipShows("25101"), m.referenceUpNow);
        // The count also catches a wrong tip: members that should stay silent must show none at
        // all.
        EXPECT_EQ(Tips().size(), m.referenceUpNow ? 1u : 0u);
        EXPECT_EQ(Moru::SaveBagMgr::Instance().GetDiamond(), diamonds);
        EXPECT_EQ(Record(m.room).levelNum(), 6);
        Record(m.room).roomState = RoomState::DigFinish;
    }
}

TEST_F(RoomFormsTest, AtTheTopLevelUpIsDeadAndUpNowSaysSo) {
    Start();
    auto& bag = Moru::SaveBagMgr::Instance();
    for (const Member& m : Members()) {
        SCOPED_TRACE(m.name);
        const int top = TopLevel(m.room);
        SetUp(m, top);
        ASSERT_NE(Open(m.form), nullptr);
        EXPECT_EQ(Text("BG/LevelUp/Up/Text"), Moru::FormTips::Text("28400"));
        // Up is dead in one of two ways, disabled or live without an answer; the click below must
        // do nothing in both.
        EXPECT_EQ(UiDriver::Interactable(W("BG/LevelUp/Up")), m.maxRemovesListeners);
        ClearTips();
        const IdleNum plant = bag.GetPlant();
        driver->Click(form, "BG/LevelUp/Up");
        EXPECT_TRUE(Tips().empty());
        EXPECT_EQ(bag.GetPlant(), plant);
        EXPECT_NE(Record(m.room).roomState, RoomState::Upgrading);
        driver->Click(form, "BG/LevelUp/Up Now");
        EXPECT_TRUE(TipShows("25100"));
        EXPECT_EQ(Record(m.room).levelNum(), top);
        // No later super reward: the bar is full and counts nothing.
        Seconds(0.6f);
        EXPECT_EQ(Text("BG/progressBar/Text"), "+0");
        EXPECT_EQ(Text("BG/progressBar/ProImg/Text (TMP)"), "0/0");
        EXPECT_FLOAT_EQ(UiDriver::FillOf(W("BG/progressBar/ProImg/progressImg")), 1.f);
    }
}

TEST_F(RoomFormsTest, TheProgressCountsFromTheLastSuperRewardToTheNext) {
    Start();
    // The content grants super rewards on the upgrades from 10 and from 20.
    const Member& hatch = Members()[2];
    struct Case {
        int level;
        const char* count;
    };
    // The numbers fit a count from the last reward row to the level after the next one. At 11 that
    // is 11 - 10 = 1 of 21 - 10 = 11, at 20 it is 20 - 10 = 10 of 11, and at 5, with no reward
    // behind it, 5 of 11.
    for (const Case& c : {Case{11, "1/11"}, Case{20, "10/11"}, Case{5, "5/11"}}) {
        SCOPED_TRACE(c.level);
        SetUp(hatch, c.level);
        ASSERT_NE(Open(hatch.form), nullptr);
        Seconds(0.6f);
        EXPECT_EQ(Text("BG/progressBar/ProImg/Text (TMP)"), c.count);
    }
    // The form still stands at level 5 from the last case, so this is the reward of the upgrade
    // from 10. Another order of cases could put another reward here.
    EXPECT_EQ(Text("BG/progressBar/Text"),
              Moru::StringMgr::GetAddSuperNumber(Moru::AwardType::Diamond, "50"));
    // The hall writes the amount plainly.
    SetUp(Members()[0], 12);
    ASSERT_NE(Open(UIFormId::UIRoomHall), nullptr);
    EXPECT_EQ(Text("BG/progressBar/Text"), "+100");
}

TEST_F(RoomFormsTest, ShortUpgradesKeepTheStartPanelUntilTheMapFinishesThem) {
    Start();
    const Member& hall = Members()[0];
    for (int level : {0, 1}) {
        SCOPED_TRACE(level);
        SetUp(hall, level);
        ASSERT_NE(Open(hall.form), nullptr);
        driver->Click(form, "BG/LevelUp/Up");
        EXPECT_EQ(Record(hall.room).roomState, RoomState::Upgrading);
        // The record says Upgrading, yet the panels do not change places, so the visible panel
        // alone does not tell whether an upgrade runs.
        EXPECT_TRUE(Shown("BG/LevelUp"));
        EXPECT_FALSE(Shown("BG/SpeedUp"));
        Seconds(2.5f);
        EXPECT_EQ(Record(hall.room).levelNum(), level + 1);
        EXPECT_EQ(Text("BG/Name/LevelText"), std::to_string(level + 1));
    }
}

TEST_F(RoomFormsTest, AnotherRoomsFinishOnlyJudgesTheConditionsAgain) {
    Start();
    const Member& hatch = Members()[2];
    SetUp(hatch, 6);
    // Set after SetUp, which lifted the hall to 30. Level 5 falls one short of what the hatchery's
    // row asks, since 6 is accepted below.
    World().roomHall.SetLevelNum(5);
    ASSERT_NE(Open(hatch.form), nullptr);
    EXPECT_EQ(UiDriver::SpriteOf(W("BG/Requirement/Level/JudgeImg")), "Common/icon_weidacheng");
    // The hall reaches level 6 by its own up-now while the hatchery's form stays open.
    auto& hall = Record(RoomType::Hall);
    hall.roomState = RoomState::DigFinish;
    // The hall is finished through the timer directly. Opening its form would close the
    // hatchery's, as Open closes every member's form.
    Timer().RoomLvUpFinish(RoomType::Hall);
    Frames(2);
    EXPECT_EQ(UiDriver::SpriteOf(W("BG/Requirement/Level/JudgeImg")), "Common/icon_yiwancheng");
    // Still 6 and not 7: the hall's finish must not count as the hatchery's own.
    EXPECT_EQ(Text("BG/Name/LevelText"), "6");
    EXPECT_TRUE(Shown("BG/LevelUp"));
}

TEST_F(RoomFormsTest, ATimedHatcheryUpgradeAnnouncesItsStartThenItsFinish) {
    Start();
    const Member& hatch = Members()[2];
    SetUp(hatch, 2);
    ASSERT_NE(Open(hatch.form), nullptr);
    std::vector<RoomType> started, finished;
    // Declared after the vectors their handlers write to, so they are destroyed first.
    Moru::EventSubscription s1, s2;
    // The two event types differ only in the order of two letters: RoomUpgradeEventAgrs tells of a
    // start, RoomUpgradeEventArgs of a finish.
    s1.Subscribe<Moru::RoomUpgradeEventAgrs>(
        [&](Moru::RoomUpgradeEventAgrs& e) { started.push_back(e.roomType); });
    s2.Subscribe<Moru::RoomUpgradeEventArgs>(
        [&](Moru::RoomUpgradeEventArgs& e) { finished.push_back(e.roomType); });
    // The press is scripted frame by frame, so the start can be checked before the finish arrives.
    // From frame 100 the press falls on 101 and the release on 102, and the check comes after 103.
    const int64_t f = engine::Time::frame + 1;
    engine::Input::Script()
        .Press(f, UiDriver::ScreenPoint(W("BG/LevelUp/Up")))
        .Release(f + 1, UiDriver::ScreenPoint(W("BG/LevelUp/Up")));
    Frames(3);
    EXPECT_EQ(started, std::vector<RoomType>{RoomType::Hatch});
    EXPECT_TRUE(finished.empty());
    Seconds(7.f);
    EXPECT_EQ(started.size(), 1u);
    EXPECT_EQ(finished, std::vector<RoomType>{RoomType::Hatch});
    EXPECT_EQ(Record(RoomType::Hatch).levelNum(), 3);
}

TEST_F(RoomFormsTest, CountdownTexts) {
    Start();
    const Member& hall = Members()[0];
    SetUp(hall, 20);
    ASSERT_NE(Open(hall.form), nullptr);
    // A long upgrade, so the marker's bar stays low.
    Record(hall.room).roomState = RoomState::Upgrading;
    // The upgrade was not begun by a click, so the room's full duration is put in by hand.
    Timer().upTimeDic[hall.room] = 7200;
    struct Case {
        double left;
        const char* text;
    };
    // Part seconds round up: 59.2 becomes 60 and reads 01:00, 3599.5 becomes 3600 and brings in
    // the hours. Next to the end it differs, as 0.05 already reads 00:00.
    for (const Case& c :
         {Case{0.05, "00:00"}, Case{0.4, "00:01"}, Case{59.2, "01:00"}, Case{3599.5, "01:00:00"}}) {
        Record(hall.room).roomFinishTime = Moru::GameDataUtils::GetCurDayTotalSecondsDouble() + c.left;
        Frames(1);
        EXPECT_EQ(Text("BG/SpeedUp/Time/Text"), c.text) << c.left;
    }
}

TEST_F(RoomFormsTest, TheDiamondPriceIsFiveWhileNoPlantIsCollected) {
    Start();
    const Member& hall = Members()[0];
    SetUp(hall, 30);
    ASSERT_NE(Open(hall.form), nullptr);
    EXPECT_EQ(Text("BG/LevelUp/Up Now/Text"), "5");
}

} // namespace
} // namespace uitest

namespace uitest {
namespace {

class MarkerTapTest : public RoomFormsTest {
protected:
    engine::GameObject* RoomButton(RoomType type) {
        Moru::UIRoom* m = Marker(type);
        return m && m->roomBtn() ? m->roomBtn()->gameObject() : nullptr;
    }
    // Moves the view to the room and switches its button on before the click, so the marker's own
    // state does not decide the result. A failed ASSERT leaves just this helper; the calling test
    // runs on.
    void Tap(RoomType type) {
        ViewRoom(type);
        engine::GameObject* button = RoomButton(type);
        ASSERT_NE(button, nullptr);
        button->SetActive(true);
        driver->Click(button);
        Frames(10);
    }
    // Covers the forms that the marker tests open; a test that opens another has to add it. The 40
    // frames let the closing finish.
    void CloseAll() {
        for (UIFormId id : {UIFormId::UIRoomHall, UIFormId::UIRoomTips, UIFormId::UIRoomMedical,
                            UIFormId::UIRoomTrainCamp, UIFormId::UIMedicalCare})
            if (auto* f = Form(id)) Moru::GameUIMgr::Instance()->CloseUI(f);
        Frames(40);
    }
};

TEST_F(MarkerTapTest, ATapOpensTheRoomsMenuOrFormAndADragNothing) {
    Start();
    Moru::UIMapRoom::Existing()->CleanEffect();
    Seconds(3.5f);
    ViewRoom(RoomType::Hall);
    // The drag goes first, while the hall's form has not been opened, so a form found afterwards
    // could only come from the drag.
    driver->Drag(RoomButton(RoomType::Hall), {0.f, 120.f});
    Frames(10);
    EXPECT_EQ(Form(UIFormId::UIRoomHall), nullptr);
    Tap(RoomType::Hall);
    EXPECT_NE(Form(UIFormId::UIRoomHall), nullptr);
    CloseAll();
    for (RoomType room : {RoomType::Medical, RoomType::TrainCamp}) {
        SCOPED_TRACE(std::string(EnumName(room)));
        Tap(room);
        auto* menu = dynamic_cast<Moru::UIRoomTips*>(Form(UIFormId::UIRoomTips));
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->roomType, room);
        CloseAll();
    }
    // The plant room's form waits for its feature, and the tip says what opens it.
    Tap(RoomType::PlantCollect);
    EXPECT_TRUE(TipShows("47209"));
}

TEST_F(MarkerTapTest, MenusOpenedOneAfterAnotherKeepOnlyTheirOwnActions) {
    Start();
    auto* ui = Moru::GameUIMgr::Instance();
    // The train camp's menu is shown and closed first. An action it left on the buttons would fire
    // with the medical one and open the train camp's form, which is checked for below.
    ui->OpenUI(UIFormId::UIRoomTips, framework::UserData(RoomType::TrainCamp));
    Frames(10);
    CloseAll();
    ui->OpenUI(UIFormId::UIRoomTips, framework::UserData(RoomType::Medical));
    Frames(10);
    form = Form(UIFormId::UIRoomTips);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(Text("BG/NameTxt"), "healing center");
    driver->Click(form, "BG/Button02");
    Frames(10);
    EXPECT_NE(Form(UIFormId::UIRoomMedical), nullptr);
    EXPECT_EQ(Form(UIFormId::UIRoomTrainCamp), nullptr);
    EXPECT_EQ(Form(UIFormId::UIRoomTips), nullptr);
    CloseAll();
    ui->OpenUI(UIFormId::UIRoomTips, framework::UserData(RoomType::Medical));
    Frames(10);
    form = Form(UIFormId::UIRoomTips);
    driver->Click(form, "BG/Button01");
    Frames(10);
    EXPECT_NE(Form(UIFormId::UIMedicalCare), nullptr);
    EXPECT_EQ(Form(UIFormId::UIRoomMedical), nullptr);
    CloseAll();
    // The ant-soul room's menu writes its second captions only.
    ui->OpenUI(UIFormId::UIRoomTips, framework::UserData(RoomType::AntSoul));
    Frames(10);
    form = Form(UIFormId::UIRoomTips);
    EXPECT_FALSE(Shown("BG/Button01/Text (TMP)"));
    EXPECT_TRUE(Shown("BG/Button01/Text02"));
    EXPECT_EQ(Text("BG/Button02/Text02"), Moru::FormTips::Text("25006"));
}

TEST_F(MarkerTapTest, AMenuWithoutItsRoomClosesItself) {
    Start();
    Moru::GameUIMgr::Instance()->OpenUI(UIFormId::UIRoomTips);
    // No room type is passed, so the menu has nothing to show. The frames cover both the opening
    // and the closing.
    Frames(40);
    EXPECT_EQ(Form(UIFormId::UIRoomTips), nullptr);
}

} // namespace
} // namespace uitest

namespace uitest {
namespace {

// The mines: the family's behaviour on a mine's own table, plus the boosted yields and
// the guard post.
class MineFormTest : public RoomFormsTest {
protected:
    static constexpr RoomType kFire = RoomType::Mine1_Fire;
    Moru::UIRoomMineBase* Mine() const { return dynamic_cast<Moru::UIRoomMineBase*>(form); }
    size_t PreviewsInUse() const {
        auto* preview = Moru::UICameraControl::Instance();
        return preview ? preview->areadyUseCameraDic.size() : 0u;
    }
    // A fire-mine warden with its guard skill, posted on the fire mine.
    int PostWarden() {
        // Keeps the first row that belongs to the fire mine, as the id is set only while it is 0.
        // The method returns the created hero's Id, not this table id, and 0 if none was created.
        int wardenId = 0;
        for (const auto* row : Moru::DTSpecialAntMgr::Instance().GetDataAll())
            if (row->RoomType() == kFire && wardenId == 0) wardenId = row->Id();
        auto hero = Moru::SaveSpecialAntMgr::Instance().CreateNewSpecialAnt(wardenId, 1, false);
        EXPECT_NE(hero, nullptr);
        if (!hero) return 0;
        // A form already open does not follow this record until a GuardEventAgrs for its post is
        // fired, and the tests fire that themselves; a form opened later shows the hero at once.
        Moru::SaveGuardMgr::Instance().SetGuardHeroInfo(Moru::GuardPosType::mine0_Fire, hero->Id);
        return hero->Id;
    }
};

// Row 5 of the fire mine carries DoubleReward "150": its gain reads 1.5 times the row's
// amount (10.76), and up to it the multiplier shows as the next super reward. Row 4 has
// none and shows its plain amount. The ant carries 10 a trip before any level.
TEST_F(MineFormTest, TheDoubleRewardMultipliesTheGainAndReadsAsAPercentage) {
    Start();
    struct Case {
        int level;
        const char* amount;
        const char* super;
        float doubleTimes;
    };
    for (const Case& c : {Case{5, "10+16.14", "x150%", 1.5f}, Case{4, "10+7.68", "x150%", 1.f}}) {
        SCOPED_TRACE(c.level);
        SetUp(Members()[6], c.level);
        ASSERT_NE(Open(UIFormId::UIRoomMine01), nullptr);
        EXPECT_EQ(Text("BG/Reword/reward/NumText"), c.amount);
        EXPECT_EQ(Text("BG/progressBar/Text"), c.super);
        EXPECT_FLOAT_EQ(Mine()->doubleTimes, c.doubleTimes);
        EXPECT_FALSE(Shown("BG/Reword/reward02"));
    }
}

TEST_F(MineFormTest, UpNowAnnouncesTheStartedUpgradeOnce) {
    Start();
    SetUp(Members()[6], 3);
    ASSERT_NE(Open(UIFormId::UIRoomMine01), nullptr);
    std::vector<RoomType> started;
    Moru::EventSubscription s;
    s.Subscribe<Moru::RoomUpgradeEventAgrs>(
        [&](Moru::RoomUpgradeEventAgrs& e) { started.push_back(e.roomType); });
    driver->Click(form, "BG/LevelUp/Up Now");
    EXPECT_EQ(Record(kFire).levelNum(), 4);
    EXPECT_EQ(Text("BG/Name/LevelText"), "4");
    // Comparing the whole list catches a missing announcement as well as a doubled one.
    EXPECT_EQ(started, std::vector<RoomType>{kFire});
}

// The guard's model shows in the slot while a hero guards the post; its buff raises the
// yields shown. Events of other posts change nothing; taking the hero off brings the
// empty slot back and frees the preview.
TEST_F(MineFormTest, TheGuardPostFollowsItsOwnPostsEvents) {
    Start();
    SetUp(Members()[6], 4);
    ASSERT_NE(Open(UIFormId::UIRoomMine01), nullptr);
    EXPECT_TRUE(Shown("BG/Guard/GuardButtonImage"));
    EXPECT_FALSE(Shown("BG/Guard/RawImage"));
    const std::string plain = Text("BG/Reword/reward/NumText");

    const int hero = PostWarden();
    ASSERT_NE(hero, 0);
    // The record already holds the hero at this point. A form that looked it up on any guard event
    // would show it now, so this proves that the post is compared first.
    Moru::FireEventNow<Moru::GuardEventAgrs>(this, Moru::GuardPosType::mine1_Ice, hero, false);
    EXPECT_TRUE(Shown("BG/Guard/GuardButtonImage"));
    EXPECT_EQ(Text("BG/Reword/reward/NumText"), plain);
    EXPECT_EQ(Mine()->guard.heroSerialId, 0);

    Moru::FireEventNow<Moru::GuardEventAgrs>(this, Moru::GuardPosType::mine0_Fire, hero, false);
    EXPECT_FALSE(Shown("BG/Guard/GuardButtonImage"));
    EXPECT_TRUE(Shown("BG/Guard/RawImage"));
    EXPECT_NE(Mine()->guard.heroSerialId, 0);
    EXPECT_EQ(PreviewsInUse(), 1u);
    EXPECT_NE(Text("BG/Reword/reward/NumText"), plain);

    // The record is cleared before the event, so a form that looks the post up finds it empty. The
    // event's last value is true here for taking the hero off and false above for posting.
    Moru::SaveGuardMgr::Instance().SetGuardHeroInfo(Moru::GuardPosType::mine0_Fire, 0);
    Moru::FireEventNow<Moru::GuardEventAgrs>(this, Moru::GuardPosType::mine0_Fire, hero, true);
    EXPECT_TRUE(Shown("BG/Guard/GuardButtonImage"));
    EXPECT_FALSE(Shown("BG/Guard/RawImage"));
    EXPECT_EQ(PreviewsInUse(), 0u);
    EXPECT_EQ(Text("BG/Reword/reward/NumText"), plain);
}

// Every opening shows the guard anew; the model kept from the last opening goes first,
// so the preview cameras never run out however often the form opens.
TEST_F(MineFormTest, RepeatedOpeningsKeepOnePreview) {
    Start();
    SetUp(Members()[6], 4);
    ASSERT_NE(PostWarden(), 0);
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(Open(UIFormId::UIRoomMine01), nullptr);
        EXPECT_TRUE(Shown("BG/Guard/RawImage"));
        EXPECT_EQ(PreviewsInUse(), 1u);
    }
}

// Keeps the names in the order they arrive; Count matches whole names, so level and price in a
// name must be exact.
class Analytics : public Moru::IGameRecord {
public:
    std::vector<std::string> events;
    void NormalRecord(const std::string& eventName) override { events.push_back(eventName); }
    size_t Count(const std::string& name) const {
        return size_t(std::count(events.begin(), events.end(), name));
    }
};

TEST_F(MineFormTest, RecordsNameTheMine) {
    Start();
    auto analytics = std::make_shared<Analytics>();
    // Installed before the first opening and after the colony's start, so nothing recorded during
    // the start is counted.
    Moru::Port<Moru::IGameRecord>::Install(analytics);
    SetUp(Members()[6], 4);
    ASSERT_NE(Open(UIFormId::UIRoomMine01), nullptr);
    ASSERT_NE(Open(UIFormId::UIRoomMine01), nullptr);
    EXPECT_EQ(analytics->Count("Room_Mine1_Fire Open"), 2u);
    // Taken before the click, while the mine is at level 4. The record names the level reached, 5,
    // with this price; the timed upgrade after it names 6 as soon as it starts.
    const int price = Moru::EquationUtility::UseDiamondByPlantCount(RowCost(Members()[6], 4));
    driver->Click(form, "BG/LevelUp/Up Now");
    EXPECT_EQ(analytics->Count("Miner_Mine1_Fire_skip_5_" + std::to_string(price)), 1u);
    driver->Click(form, "BG/LevelUp/Up");
    EXPECT_EQ(analytics->Count("Miner_Mine1_Fire_LVUP_6"), 1u);
}

TEST_F(MineFormTest, TheGuardButtonAsksForTheGuardViewOfThePost) {
    ProbeForm::Register();
    Prepare(false);
    // The probe takes the place of the guard view, so its template must be written after Prepare
    // and before the colony starts. Start is not used, so there are no extra goods and no doubled
    // price here.
    ProbeForm::Use(*content, "UIGuardView");
    StartColony();
    SetUp(Members()[6], 4);
    ASSERT_NE(Open(UIFormId::UIRoomMine01), nullptr);
    driver->Click(form, "BG/Guard/GuardButton");
    Frames(10);
    // Points into the probe's list, which may move its entries when another probe opens, so it is
    // read at once.
    const ProbeForm::Opening* opened = ProbeForm::Last("UIGuardView");
    ASSERT_NE(opened, nullptr);
    // A cast to the wrong type would throw; checking the type first gives a plain failure.
    ASSERT_TRUE(opened->data.type() == typeid(Moru::GuardPosType));
    EXPECT_EQ(std::any_cast<Moru::GuardPosType>(opened->data), Moru::GuardPosType::mine0_Fire);
}

} // namespace
} // namespace uitest
