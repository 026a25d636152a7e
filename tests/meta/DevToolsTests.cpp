// The developer test panel (form 800) through the driver, and what the normal build lacks.
#include "DevToolsTestSupport.h"

#include <algorithm>
#include <filesystem>

#include "core/Constant.h"
#include "core/Format.h"
#include "core/GameDataUtils.h"
#include "engine/Prefs.h"
#include "engine/SceneDocument.h"
#include "events/ColonyEvents.h"
#include "events/HeroFightEvents.h"
#include "events/RecordEvents.h"
#include "events/WorldEvents.h"
#include "save/archive/SavePlayerMgr.h"
#include "save/records/SaveFightData.h"
#include "save/records/SaveForestMapMgr.h"
#include "save/records/SaveOccupyMgr.h"
#include "save/records/SaveSpecialAntHatchMgrs.h"
#include "save/records/SaveSpecialAntMgr.h"
#include "save/records/SaveSystemMgr.h"
#include "tables/managers/HeroTableMgrs.h"
#include "tables/managers/WorldTableMgrs.h"

#if ANT_DEVELOPER_TOOLS
#include "combat/fighters/SoldierBaseEntity.h"
#include "meta/devtools/DeveloperMenu.h"
#include "meta/devtools/UITestPanel.h"
#endif

namespace devtoolstest {
namespace {

using Moru::IdleNum;
using Moru::RoomState;
using Moru::RoomType;

#if ANT_DEVELOPER_TOOLS
// Plays the developer test panel through its fields and buttons and checks the effect in the save
// records, the event stream and the log. The panel fixture starts a colony and opens the form, so
// a test begins with a live panel and usually notes the old values, types, presses, runs a few
// frames and compares. Events are gathered by Seen objects that must exist before the press. Bad
// input is tried next to good input, and is expected to leave the records as they were. The last
// tests leave that fixture: one builds the templates of the developer folder, the other compares
// the two kinds of build.
Moru::SaveBagMgr& Bag() {
    return Moru::SaveBagMgr::Instance();
}

class TestPanel : public DevToolsTest {
protected:
    // The colony has to be running before the form is opened, since the buttons act on its
    // records. A fatal failure in SetUp makes the test library skip the test body, so the tests
    // use the panel without checking it for null.
    void SetUp() override {
        DevToolsTest::SetUp();
        Prepare(true);
        StartColony();
        panel = dynamic_cast<Moru::UITestPanel*>(OpenPanel());
        ASSERT_NE(panel, nullptr) << "form 800 did not open";
    }
    void Press(const std::string& name) { driver->Click(panel, "BG/" + name); }
    void Type(const std::string& field, const std::string& text) { driver->Type(panel, "BG/" + field, text); }
    // Goods with very large amounts are kept in bigNum and counted goods in Num, so a test must
    // pick the reader that suits the item. Both readers dereference the record at once and need
    // the bag to return one.
    static IdleNum Big(int item) { return Bag().GetItem(item, false)->bigNum; }
    static int Count(int item) { return Bag().GetItem(item, false)->Num; }

    Moru::UITestPanel* panel = nullptr;
};

TEST_F(TestPanel, GoodsGoThroughTheBagEachWithItsItemEvent) {
    Seen<Moru::ItemChangeEventArgs> items([](auto& e) { return std::to_string(e.itemId); });
    // An empty field does nothing; a typed word is logged and does nothing either.
    const IdleNum plant = Big(410);
    Press("ItemBtn");
    Type("InputItemNum", "abc");
    Press("ItemBtn");
    // Events can arrive on a later update than the click. Running frames first means that the
    // empty list below shows that none was raised, not that one was still waiting.
    Frames(2);
    EXPECT_EQ(Big(410), plant);
    EXPECT_TRUE(items.all.empty());
    EXPECT_TRUE(log->Contains("UITestPanel: the item id 'abc' is not a number"));

    Type("InputItemNum", "410");
    Press("ItemBtn");
    Frames(2);
    EXPECT_EQ(Big(410), plant + IdleNum("1000"));
    ASSERT_EQ(items.all.size(), 1u);
    EXPECT_EQ(items.all[0].what, "410");

    struct Case {
        const char* button;
        std::vector<int> itemIds;
        const char* big; // the amount added to a big-number item, or null
        int count;       // the amount added to a counted item
    };
    // A text in the third column means the item is compared by its big number and the count is
    // ignored; null means the opposite. AddFood, for example, must add "999_10" to the plant's big
    // number, while AddDiamond must add 10000 to a count.
    const Case cases[] = {
        {"AddDiamond", {Moru::Constant::ItemId::diamond}, nullptr, 10000},
        {"AddHoneydew", {Moru::SaveBagMgr::Honeydew}, nullptr, 99999},
        {"AddFood", {Moru::Constant::ItemId::plant}, "999_10", 0},
        {"AddMeat", {Moru::Constant::ItemId::meat}, "999_30", 0},
        {"AddAllCrystal", {2001, 2002, 2003, 2004, 2005}, "99_10", 0},
    };
    for (const auto& c : cases) {
        std::vector<IdleNum> bigBefore;
        std::vector<int> countBefore;
        for (int id : c.itemIds) {
            // Both amounts are noted for each id before the press, which keeps the two lists in
            // step with the ids; the comparison then uses the one its case calls for.
            bigBefore.push_back(Big(id));
            countBefore.push_back(Count(id));
        }
        // The events of the previous case are dropped, so the size check below counts this press
        // alone: five for the crystals, one for the other buttons.
        items.all.clear();
        Press(c.button);
        Frames(2);
        for (size_t i = 0; i < c.itemIds.size(); ++i) {
            if (c.big)
                EXPECT_EQ(Big(c.itemIds[i]), bigBefore[i] + IdleNum(c.big))
                    << c.button << " " << c.itemIds[i];
            else
                EXPECT_EQ(Count(c.itemIds[i]), countBefore[i] + c.count) << c.button;
        }
        EXPECT_EQ(items.all.size(), c.itemIds.size()) << c.button;
    }
}

TEST_F(TestPanel, ASoldierComesWithItsPlaceAndItsTwoEvents) {
    struct Case {
        const char* button;
        Moru::AntType kind;
    };
    for (const Case& c :
         {Case{"CreateRemoteAnt", Moru::AntType::Remote}, Case{"CreateShortAnt", Moru::AntType::Short}}) {
        // These are references into the live save and change with the press, so the sizes and
        // limits are copied into plain values first.
        auto& soldiers = Moru::SavePlayerMgr::Instance().GetSholdierData();
        auto& queen = World().roomQueen;
        const bool remote = c.kind == Moru::AntType::Remote;
        const size_t records = remote ? soldiers.remoteAntLst.size() : soldiers.shortAntLst.size();
        const int limit = remote ? queen.remoteLimit : queen.shortLimit;
        // The model appears some time after the record does. Its number is noted now so that the
        // wait at the end can look for exactly one more.
        const size_t shown = engine::Query::FindAllComponents<Moru::SoldierBaseEntity>().size();
        Seen<Moru::SoldierNumChangeEventArgs> number;
        Seen<Moru::AntTotalChangeEventArgs> total(
            [](auto& e) { return std::to_string(e.taskTypeId) + "," + std::to_string(e.addNum); });
        // What had been heard when the button's click was done.
        size_t numberAtClick = 0, totalAtClick = 0;
        // The panel attached its own handler when it opened in SetUp, so this listener comes after
        // it and sees which events were already delivered when the panel's work was done. That
        // separates an event raised at once from one that waits for the next update.
        auto* button = UiDriver::Find(panel, std::string("BG/") + c.button)->Get<engine::Button>();
        button->OnClick().Add([&] {
            // Filtering by sender keeps out events of the same class that other parts of the
            // running colony raise.
            numberAtClick = number.From(panel).size();
            totalAtClick = total.From(panel).size();
        });
        Press(c.button);
        Frames(2);
        EXPECT_EQ(remote ? soldiers.remoteAntLst.size() : soldiers.shortAntLst.size(), records + 1)
            << c.button;
        EXPECT_EQ(remote ? queen.remoteLimit : queen.shortLimit, limit + 1) << c.button;
        EXPECT_EQ(numberAtClick, 1u) << c.button << ": the soldier count changes at once";
        EXPECT_EQ(totalAtClick, 0u) << c.button << ": the total follows on the next event update";
        EXPECT_EQ(number.From(panel).size(), 1u) << c.button;
        const auto counted = total.From(panel);
        ASSERT_EQ(counted.size(), 1u) << c.button;
        // The text is the ant kind as a number followed by the amount added, so a remote ant and a
        // short ant give different values, both ending in ",1".
        EXPECT_EQ(counted[0].what, std::to_string(int(c.kind)) + ",1") << c.button;
        EXPECT_TRUE(RunUntil(
            [&] { return engine::Query::FindAllComponents<Moru::SoldierBaseEntity>().size() == shown + 1; },
            300))
            << c.button << ": the new soldier never showed";
    }
}

TEST_F(TestPanel, DiggingARoomOutMarksItsPositionsAndAnnouncesOnlyARoomStillUnderSoil) {
    Seen<Moru::DigFinishEventArgs> finished([](auto& e) { return std::to_string(int(e.roomType)); });
    Seen<Moru::DigStartEventArgs> started([](auto& e) { return std::to_string(int(e.roomType)); });
    std::vector<std::string> order;
    // Both subscriptions write into one list, which shows the order across the two event classes.
    // Separate lists could not tell which came first within the same frame.
    Moru::EventSubscription a, b;
    a.Subscribe<Moru::DigFinishEventArgs>([&](auto&) { order.push_back("finish"); });
    b.Subscribe<Moru::DigStartEventArgs>([&](auto&) { order.push_back("start"); });
    auto* camp = Moru::SaveWorldMgr::Instance().GetRoomUserData(RoomType::TrainCamp);
    ASSERT_NE(camp, nullptr);
    ASSERT_EQ(camp->roomState, RoomState::IsLock) << "a new player's train camp is under soil";
    std::vector<int> positions;
    // The expected positions are taken from the dig table, so the test follows the content: each
    // row that belongs to the train camp must end up in the save's list of dug positions.
    for (const auto* row : Moru::DTDigSequenceMgr::Instance().GetDataAll())
        if (row->RoomType() == RoomType::TrainCamp) positions.push_back(row->Id());
    ASSERT_FALSE(positions.empty());

    Type("InputRoomId", std::to_string(int(RoomType::TrainCamp)));
    Press("OnDigRoom");
    EXPECT_EQ(camp->roomState, RoomState::DigFinish);
    // A reference to the live list, so the later size checks see what further presses do to it.
    const auto& dug = World().digData.areadyDigPosLst;
    for (int p : positions)
        EXPECT_NE(std::find(dug.begin(), dug.end(), p), dug.end()) << "position " << p;
    // The finish is announced before the start, and listeners may depend on that order.
    EXPECT_EQ(order, (std::vector<std::string>{"finish", "start"}));
    ASSERT_EQ(finished.From(panel).size(), 1u);
    EXPECT_EQ(finished.From(panel)[0].what, std::to_string(int(RoomType::TrainCamp)));

    // Dug already: its positions stay marked once, and nothing is announced.
    const size_t marked = dug.size();
    order.clear();
    Press("OnDigRoom");
    EXPECT_EQ(dug.size(), marked);
    EXPECT_TRUE(order.empty());

    // A room number no room has, or a word, is logged and changes nothing.
    for (const char* typed : {"77", "camp"}) {
        // The first text is a number without a room and the second is no number at all. They fail
        // at different points, as the two log lines below show, and neither may mark a position.
        Type("InputRoomId", typed);
        Press("OnDigRoom");
        EXPECT_EQ(dug.size(), marked) << typed;
    }
    EXPECT_TRUE(log->Contains("UITestPanel: no room 77 to dig"));
    EXPECT_TRUE(log->Contains("UITestPanel: the room 'camp' is not a number"));
    // The list was last cleared before the second press, so this covers the repeated dig and both
    // bad inputs together.
    EXPECT_TRUE(order.empty());
}

TEST_F(TestPanel, AHeroAddedTwiceIsOneCardMoreWithItsSerialIdAndOnePlace) {
    auto& heroes = Moru::SaveSpecialAntMgr::Instance();
    const auto rows = Moru::DTSpecialAntMgr::Instance().GetDataAll();
    ASSERT_FALSE(rows.empty());
    const int id = rows.front()->Id();
    // The hero must not be owned yet, or the first press would already count as a second card.
    ASSERT_EQ(heroes.GetSpecialAntById(id), nullptr);
    const size_t before = heroes.SaveData()->antInfoList.size();
    const int fighting = heroes.SaveData()->fightCount;

    Type("InputCardId", std::to_string(id));
    Press("AddAntCard");
    auto hero = heroes.GetSpecialAntById(id);
    ASSERT_NE(hero, nullptr);
    const int serial = hero->serialId;
    const int cards = hero->cardCount;
    EXPECT_EQ(hero->starNum, 1) << "an empty star field adds one star";
    Type("InputCardStarNum", "2");
    // The id field still holds the hero from the first press; just the star field was filled in
    // between.
    Press("AddAntCard");
    EXPECT_EQ(heroes.SaveData()->antInfoList.size(), before + 1);
    // The record fetched after the first press is still the one being read, so these checks also
    // show that the second press updates it in place instead of replacing it.
    EXPECT_EQ(hero->cardCount, cards + 1);
    EXPECT_EQ(hero->serialId, serial) << "what names the hero by its serial id still finds it";
    // The typed 2 becomes the star number. Adding it to the earlier 1 would have given 3.
    EXPECT_EQ(hero->starNum, 2);
    EXPECT_EQ(hero->lv, 1);
    EXPECT_EQ(hero->ATK, IdleNum("1_10"));
    EXPECT_EQ(hero->HP, IdleNum("109_6"));
    EXPECT_TRUE(hero->isFightLst);
    EXPECT_EQ(heroes.SaveData()->fightCount, fighting + 1) << "placed once";

    // A hero id without a row is logged and changes nothing.
    Type("InputCardId", "99999");
    Press("AddAntCard");
    EXPECT_TRUE(log->Contains("UITestPanel: no hero row 99999"));
    EXPECT_EQ(heroes.SaveData()->antInfoList.size(), before + 1);

    Press("GetAllSpecialAnt");
    EXPECT_EQ(heroes.SaveData()->antInfoList.size(), rows.size());
    for (const auto* row : rows) {
        auto h = heroes.GetSpecialAntById(row->Id());
        ASSERT_NE(h, nullptr) << row->Id();
        EXPECT_EQ(h->lv, 200) << row->Id();
        // Quality types count from 1 and the table from 0, so quality 1 reads entry 0.
        EXPECT_EQ(h->starNum, Moru::Constant::Config::MaxStar[size_t(int(row->QualityType()) - 1)])
            << row->Id();
        // The row holds its skills as one text separated by bars, and each of them must be
        // unlocked.
        for (int skill : Moru::GameDataUtils::ReadIntList(row->Skill(), '|'))
            EXPECT_TRUE(h->SkillIsUnLock(skill)) << row->Id() << " skill " << skill;
    }
    // Owning every hero must not put more of them into the fighting list than there are slots.
    EXPECT_LE(heroes.GetFightAntLst().size(), size_t(heroes.SaveData()->slot));
}

TEST_F(TestPanel, AStageJumpKeepsOnlyTheTreasuresBeforeIt) {
    auto& occupy = *Moru::SaveOccupyMgr::Instance()->SaveData();
    // Treasures on both sides of the target stage are needed: a jump to 5 must keep 1 to 4 and
    // drop 5 and 6.
    for (int key = 1; key <= 6; ++key)
        occupy.treasureDic.insert_or_assign(key, true);
    // One entry is put in so that the empty list after the jump proves it was cleared.
    occupy.specialInfoLst.push_back(std::make_shared<Moru::SaveOccupyAntInfo>());
    Type("InputStageId", "5");
    Press("SetStageId");
    EXPECT_EQ(occupy.stageId, 5);
    // Both levels end one below the stage, so stage 5 gives 4, while lv goes back to 1.
    EXPECT_EQ(occupy.maxLevel, 4);
    EXPECT_EQ(occupy.smallLevel, 4);
    EXPECT_EQ(occupy.lv, 1);
    EXPECT_TRUE(occupy.specialInfoLst.empty());
    std::vector<int> keys;
    for (const auto& [key, taken] : occupy.treasureDic)
        keys.push_back(key);
    // The comparison includes order, so it relies on the dictionary giving its keys from low to
    // high.
    EXPECT_EQ(keys, (std::vector<int>{1, 2, 3, 4}));

    // Beyond the authored stages (and the one the war reaches after the last), or no
    // number: logged, nothing changes.
    for (const char* typed : {"12", "0", "", "x"}) {
        // Tries a number too high, one too low, an empty field and a word. The stage and the four
        // remaining treasures must stay as the valid jump left them.
        Type("InputStageId", typed);
        Press("SetStageId");
        EXPECT_EQ(occupy.stageId, 5) << typed;
        EXPECT_EQ(occupy.treasureDic.size(), 4u) << typed;
    }
    EXPECT_TRUE(log->Contains("UITestPanel: there is no stage 12"));
}

TEST_F(TestPanel, TheSmallSwitches) {
    auto& player = *Moru::SavePlayerMgr::Instance().SaveData();
    Press("SwitchRedAnt");
    // The chosen model is kept in the preferences, not in the player's save, so it is read back
    // from there.
    EXPECT_EQ(engine::Prefs::GetInt(Moru::UITestPanel::AntModelKey), 1003);
    Press("SwitchBlackAnt");
    EXPECT_EQ(engine::Prefs::GetInt(Moru::UITestPanel::AntModelKey), 1002);

    // Sign-in data is filled in first so that the clearing has something to remove; the two
    // presses after it then count up from zero.
    player.signInNum = 3;
    player.signInData.push_back(std::make_shared<Moru::SaveSignInInfo>());
    Press("SignDataClear");
    EXPECT_EQ(player.signInNum, 0);
    EXPECT_TRUE(player.signInData.empty());
    Press("SignDayAdd");
    Press("SignDayAdd");
    Frames(5);
    EXPECT_EQ(player.signInNum, 2);
    // The expected tip is the text table's entry with the day number put in. With 2 it can come
    // only from the second press.
    const std::string tip = Moru::Format(Moru::FormTips::Text("80001"), 2);
    const auto tips = Tips();
    EXPECT_NE(std::find(tips.begin(), tips.end(), tip), tips.end()) << tip;

    // Every feature the save keeps a lock for opens.
    auto& locks = Moru::SavePlayerMgr::Instance().SaveData()->systemUnlockStateDic;
    // The loop below would pass without checking anything if there were no locks.
    ASSERT_FALSE(locks.empty());
    Press("UnlockAllButton");
    for (const auto& [type, open] : locks)
        EXPECT_TRUE(open) << EnumName(type);

    auto& hatch = *Moru::SaveSpecialAntHatchInfoMgr::Instance().SaveData();
    // All three places start as not free, so the check shows that the button changes every one of
    // them.
    hatch.isFree = {false, false, false};
    Press("RestEggWaitTime");
    EXPECT_EQ(hatch.isFree, (std::array<bool, 3>{true, true, true}));
    // The time is read after the press, so it can be slightly later than the one the panel used;
    // the one-second tolerance below covers that. The finish time of place i is this moment plus
    // the wait time of the same place.
    const double now = Moru::GameDataUtils::GetCurDayTotalSecondsDouble();
    for (size_t i = 0; i < 3; ++i)
        EXPECT_NEAR(hatch.finishTime[i], now + World().roomSpecialHatchData.waitTime[i], 1.0) << i;
    EXPECT_TRUE(log->Contains(">>>>>>>>>Time:"));
    EXPECT_TRUE(log->Contains(">>>>>>>>>WaitTime:"));

    // Every wild hero that is cooling down finishes the typed seconds from now.
    auto& forest = *Moru::SaveForestMapMgr::Instance()->MapData();
    auto map = std::make_shared<Moru::SaveForestAntMapInfo>();
    auto cooling = std::make_shared<Moru::SaveForestAntInfo>();
    auto ready = std::make_shared<Moru::SaveForestAntInfo>();
    // Both heroes get the same old finish time but just one is marked as cooling down. After 30 is
    // typed, that one must end 30 seconds from now and the other must still read 1.
    cooling->isCD = true;
    cooling->finishTime = 1;
    ready->finishTime = 1;
    map->antInfoList = {cooling, ready};
    forest.forestInfoList.push_back(map);
    Type("InputForestCD", "30");
    Press("SetForestCD");
    EXPECT_NEAR(cooling->finishTime, Moru::GameDataUtils::GetCurDayTotalSecondsDouble() + 30, 1.0);
    EXPECT_EQ(ready->finishTime, 1);
}

TEST_F(TestPanel, TheLastWorldHasNoNextAndNothingChanges) {
    auto& player = Moru::SavePlayerMgr::Instance();
    int last = player.WorldId();
    // Follows the scene table upward until the next id has no row. This expects world ids without
    // gaps; a missing number would end the search early.
    while (Moru::DTSceneMgr::Instance().GetDataById(last + 1))
        ++last;
    ASSERT_GT(last, player.WorldId()) << "the content has a second world";
    player.SetWorldId(last);
    const int level = player.SaveData()->AntColonyLv;
    // Recording begins after the world number was set by hand, so an event found here can come
    // only from the button.
    Seen<Moru::RebornWorldStartEventArgs> reborn;
    Press("RebornButton");
    Frames(3);
    EXPECT_TRUE(log->Contains("DRScene is null"));
    // A refused rebirth has to leave everything alone: the world number, the colony level and the
    // panel itself, with no start event sent.
    EXPECT_EQ(player.WorldId(), last);
    EXPECT_EQ(player.SaveData()->AntColonyLv, level);
    EXPECT_TRUE(reborn.all.empty());
    EXPECT_NE(Form(UIFormId::UITestPanel), nullptr) << "the panel stays open";
}

TEST_F(TestPanel, TheTemplateHoldsTheWidgetsThePanelDeclares) {
    // Checks the open form itself, not a template built apart from it.
    EXPECT_EQ(Moru::FormWidgets::Missing(*panel->gameObject(), Moru::UITestPanel::WidgetPaths()),
              std::vector<std::string>{});
    // The typed text shows in its field, and the close button closes the panel.
    Type("InputItemNum", "412");
    EXPECT_EQ(UiDriver::TextOf(UiDriver::Find(panel, "BG/InputItemNum/Text")), "412");
    Press("CloseTestPanel");
    // Closing takes some frames, so the form is looked up again afterwards instead of reading the
    // old pointer.
    Frames(30);
    EXPECT_EQ(Form(UIFormId::UITestPanel), nullptr);
}

// Every template of the developer folder builds in the developer build (its types are
// registered there) and holds the widgets its logic declares.
TEST_F(DevToolsTest, EveryTemplateOfTheDeveloperFolderBuildsAndHoldsItsDeclaredWidgets) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(ANT_CONTENT_DIR) / "Developer";
    // Problems are collected under the template's name instead of stopping at the first one, so
    // one run reports all of them.
    std::vector<std::string> problems;
    int templates = 0;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.path().extension() != ".prefab") continue;
        ++templates;
        const std::string name = entry.path().filename().string();
        std::unique_ptr<engine::GameObject> root;
        // A template that cannot be built throws; that is noted and the search goes on with the
        // next file.
        try {
            root = engine::SceneDocument::BuildTemplate(
                *engine::ParsedDocument::FromFile(entry.path().string()));
        } catch (const std::exception& e) {
            problems.push_back(name + ": " + e.what());
            continue;
        }
        // Declared widgets are looked up by the type name of each component on the root. Types
        // that declare none are passed over.
        for (const auto& c : root->Components()) {
            auto it = Moru::FormWidgets::Declared().find(c->TypeName());
            if (it == Moru::FormWidgets::Declared().end()) continue;
            for (const auto& missing : Moru::FormWidgets::Missing(*root, it->second))
                problems.push_back(name + ": " + missing);
        }
    }
    // An empty folder would produce no problems and pass, so at least one template must have been
    // found.
    EXPECT_GT(templates, 0);
    EXPECT_EQ(problems, std::vector<std::string>{});
}

#endif

// Both builds: the overlay row and form 800 exist only in the developer build.
class DeveloperSwitch : public DevToolsTest {};

TEST_F(DeveloperSwitch, OnlyTheDeveloperBuildHasTheMenuAndFormEightHundred) {
    Prepare(true);
    StartColony();
    engine::DebugGui::SetEnabled(true);
    Frames(2);
    const auto labels = OverlayLabels();
    const bool menu = std::find(labels.begin(), labels.end(), "Test panel") != labels.end();
    // The form is opened through the form manager and not with a tap on the menu, because the same
    // step has to work where there is no menu.
    Moru::GameUIMgr::Instance()->OpenUI(UIFormId::UITestPanel);
    Frames(10);
    // This is an ordinary condition, so both branches are compiled in both builds. They may
    // therefore use just names known everywhere, which is why the developer types are looked up as
    // text.
    if (ANT_DEVELOPER_TOOLS) {
        EXPECT_TRUE(menu);
        EXPECT_NE(Form(UIFormId::UITestPanel), nullptr);
    } else {
        EXPECT_FALSE(menu) << "the normal build draws no overlay";
        EXPECT_EQ(Form(UIFormId::UITestPanel), nullptr);
        EXPECT_TRUE(log->Contains("UITestPanel.prefab")) << "the failed opening is logged";
        EXPECT_FALSE(engine::ComponentTypes::Get().Has("Moru.UITestPanel"));
        EXPECT_FALSE(engine::ComponentTypes::Get().Has("Moru.DeveloperMenu"));
    }
}

} // namespace
} // namespace devtoolstest
