/*
 * Checks how saved progress is judged against condition targets written as text. The fixture
 * builds one colony with known numbers, and the tests put kinds and targets to ConditionMgr, which
 * reads that state through the save records. Most kinds are tried with a target that is just met
 * and one just missed, so a changed comparison shows up at the boundary. Further tests cover room
 * unlocks, malformed targets, the looser MasonryJudge and the coloured texts. A changed number in
 * SetUp usually means changing the targets that were derived from it.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SaveTablesFixture.h"
#include "save/archive/SavePlayerMgr.h"
#include "save/condition/ConditionMgr.h"
#include "save/records/SaveBagMgr.h"
#include "save/records/SaveIllustratedMgr.h"
#include "save/records/SaveTaskMgr.h"
#include "save/records/SaveWorldMgr.h"
#include "tables/rows/ColonyRows.h"

namespace {
using Moru::ConditionMgr;
using Moru::ConditionType;
using Moru::IdleNum;
using Moru::RoomState;
using Moru::RoomType;

// Builds one table row in which only the id and the room differ; the room is written as its enum
// number. The number and order of the columns must match what the row type parses.
std::string DigRow(int id, RoomType room) {
    return savetest::Row({std::to_string(id), "dig", std::to_string(static_cast<int>(room)), "0", "", "0", "",
                          "0", "", "", ""});
}

// Each entry is an object of its own, so changing one soldier later would not change the others.
template <class T> void AddSoldiers(std::vector<std::shared_ptr<T>>& list, int n) {
    for (int i = 0; i < n; ++i)
        list.push_back(std::make_shared<T>());
}

// A colony in world 1 part-way through the game; every kind is judged against it.
class Conditions : public savetest::SaveRecords {
protected:
    void SetUp() override {
        SaveRecords::SetUp();
        Fill<Moru::Rows::DRItem>(savetest::BagItems());
        Fill<Moru::Rows::DRDigSequence>(DigRow(1, RoomType::PlantStore) + DigRow(2, RoomType::PlantStore) +
                                        DigRow(3, RoomType::PlantStore) + DigRow(4, RoomType::MeatStore) +
                                        DigRow(5, RoomType::Hall));
        auto& root = Root();
        auto& w = *Moru::SaveWorldMgr::Instance().SaveData();
        auto& bag = Moru::SaveBagMgr::Instance();
        bag.AddPlant(IdleNum(100, 0, 0, 0), false);
        // The part after the underscore is a power of a thousand: "2.5_1" is 2500. That is why the
        // meat target "25_0" is met and "2.6_1", 2600, is not.
        bag.AddMeat(IdleNum("2.5_1"), false);
        bag.AddItem(401, 7, false);
        bag.AddItem(430, 3, false);

        w.saveFreeAntData.SetAntAssignNum(3);
        w.digData.SetAntAssignNum(2); // 5 work ants
        auto& soldiers = root.fightData.saveSoldierAntData;
        AddSoldiers(soldiers.remoteAntLst, 2);
        // The wounded soldier makes the remote count 3 instead of 2, which is the boundary the
        // AntRemoteNum case tests.
        AddSoldiers(soldiers.remoteInjuredAntLst, 1);
        AddSoldiers(soldiers.shortAntLst, 1); // 4 soldiers, 10 ants with the queen

        w.roomHall.SetLevelNum(3);
        w.roomHatch.SetLevelNum(2);
        w.roomQueen.SetLevelNum(4);
        w.roomQueen.remoteLimit = 3;
        w.roomQueen.shortLimit = 2;
        w.roomMedicalData.SetLevelNum(2);
        // Sets a state apart from the level: the unlock kinds read roomState, the level kinds the
        // level number. The meat store below gets level 5 but no state, and so still counts as
        // locked.
        w.roomMedicalData.roomState = RoomState::Digging;
        w.roomSoldierData.roomState = RoomState::UpgradeFinish;
        w.saveRoomMeatStoreData.SetLevelNum(5);
        w.roomSpecialHatchData.SetLevelNum(6);
        // All five rows of the dig table are dug, which gives three plant stores and one meat
        // store for the UnlockNext kinds.
        w.digData.areadyDigPosLst = {1, 2, 3, 4, 5};

        // Two locusts of different level show that the highest one counts: 9 is met and 10 is not,
        // although the first entry is only 5. No scorpion is killed, so that kind stands at 0.
        for (auto [type, lv] :
             {std::pair{Moru::InsectType::Locust, 5}, std::pair{Moru::InsectType::Locust, 9},
              std::pair{Moru::InsectType::Spider, 12}}) {
            auto kill = std::make_shared<Moru::SaveInsectInfo>();
            kill->insectType = type;
            kill->lv = lv;
            root.fightData.saveMonsterData.killInfoList.push_back(kill);
        }
        // The normal eggs come to 5, four in stock plus the one nest added below. Orange stays at
        // 1 and gold at 0.
        root.hatchInfo.nums = {4, 1, 0};
        root.hatchInfo.nestList.insert_or_assign(Moru::EggSpecialType::normal,
                                                 std::vector{std::make_shared<Moru::SaveSpecialNestInfo>()});
        auto hero = savetest::AddHero(root, 10101);
        hero->cardCount = 4;
        // Both heroes are in the fight list, so FightArrangeCount is 2 and the fighting capacity
        // is 2 x 90 = 180.
        for (auto& h : {hero, savetest::AddHero(root, 10102)}) {
            h->isFightLst = true;
            h->ATK = h->DEF = h->HP = IdleNum(10, 0, 0, 0); // 90 each: 5 ATK + HP + 3 DEF
        }
        root.occupyData.maxLevel = 12;
        root.AntColonyLv = 2;
        auto fragment = std::make_shared<Moru::SaveAntFragmentInfo>();
        fragment->star = 3;
        // One short of the price, so FragmentSynthesis starts out false; a later test adds the
        // missing fragment.
        fragment->num = 39; // 40 make a hero of star 3
        root.specialAntData.fragmentData.fragmentList.push_back(fragment);

        auto& book = Moru::SaveIllustratedMgr::Instance();
        // Entry 5 is left at Start and entry 6 at Finish, which gives IllustratedRewards one entry
        // that reads as true and one that reads as false.
        book.SetAntCollectStates(5, Moru::TaskState::Start);
        book.SetAntCollectStates(6, Moru::TaskState::Finish);

        auto& tasks = Moru::SaveTaskMgr::Instance();
        // With node 3 current, node 2 counts as finished and node 3 does not.
        tasks.GetTaskData(Moru::TaskType::MainTask).curNodeId = 3;
        // Three tasks in different situations: 11 goes through TashFinish, 12 is merely shown, and
        // 13 is in state Complete without having been finished. MainTaskComplete accepts 11 and
        // 13. Task 14 is never created and so is not met.
        tasks.TashFinish(tasks.CreateNewTask(11, Moru::TaskType::MainTask), Moru::TaskType::MainTask);
        tasks.CreateNewTask(12, Moru::TaskType::MainTask)->taskState = Moru::TaskState::Show;
        tasks.CreateNewTask(13, Moru::TaskType::MainTask)->taskState = Moru::TaskState::Complete;
    }
};

TEST_F(Conditions, EveryKindIsJudgedAgainstTheSavedState) {
    // One kind with a target the colony satisfies and one it does not. Both are needed: a judge
    // that gave the same answer to everything would fail one of them.
    struct Case {
        ConditionType type;
        std::string met, unmet;
    };
    // Most targets are minimums, so the unmet one lies just above the saved value: 0.101_1 is 101
    // against 100 plants. UnlockNextPlantStore is different, since with three stores dug 3 is met
    // and 2 is not, so the number must match exactly. Kinds whose room SetUp leaves alone stand at
    // level 1. The separators are part of the format: an underscore for cards and book entries, a
    // hash for items and task nodes.
    const std::vector<Case> cases = {
        {ConditionType::FoodNum, "100", "0.101_1"},
        {ConditionType::MeatNum, "25_0", "2.6_1"},
        {ConditionType::AntTotalNum, "10", "11"},
        {ConditionType::AntWorkNum, "5", "6"},
        {ConditionType::AntRemoteNum, "3", "4"}, // wounded count
        {ConditionType::AntShortNum, "1", "2"},
        {ConditionType::AntSoldierTotalNum, "4", "5"},
        {ConditionType::RoomHallLv, "3", "4"},
        {ConditionType::RoomHatchLv, "2", "3"},
        {ConditionType::RoomQueenLv, "4", "5"},
        {ConditionType::MedicalLv, "2", "3"},
        {ConditionType::TrainCampLv, "1", "2"},
        {ConditionType::SoldierAntLv, "1", "2"},
        {ConditionType::WorkAntRoomLv, "1", "2"},
        {ConditionType::VariationCentreLv, "1", "2"},
        {ConditionType::PlantStoreLv, "1", "2"},
        {ConditionType::MeatStoreLv, "5", "6"},
        {ConditionType::FightingCapacity, "180", "0.181_1"},
        {ConditionType::UnlockNextPlantStore, "3", "2"},
        {ConditionType::UnlockNextMeatStore, "1", "2"},
        {ConditionType::Honeydew, "7", "8"},
        {ConditionType::Locust, "9", "10"},
        {ConditionType::Spider, "12", "13"},
        {ConditionType::Scorpion, "0", "1"},
        {ConditionType::soldierRemoteLimit, "3", "4"},
        {ConditionType::soldierShortLimit, "2", "3"},
        {ConditionType::specialNormalEggCount, "5", "6"}, // stock plus nests
        {ConditionType::specialOrangeEggCount, "1", "2"},
        {ConditionType::specialGoldEggCount, "0", "1"},
        {ConditionType::FightArrangeCount, "2", "3"},
        {ConditionType::HighestLevelCount, "12", "13"},
        {ConditionType::DrawTheSpecifiedCard, "10101_4", "10101_5"},
        {ConditionType::FragmentSynthesis, "False", "True"},
        {ConditionType::RoomSpecialHatchLv, "6", "7"},
        {ConditionType::IllustratedRewards, "5_True", "6_True"},
        {ConditionType::AntColonyLv, "2", "3"},
        {ConditionType::ItemNum, "430#3", "430#4"},
        {ConditionType::ItemNum, "410#100_0", "410#0.1001_1"}, // a big-number item
        {ConditionType::TaskNodeFinish, "1#2#MainTask", "1#3#MainTask"},
        {ConditionType::TaskNodeFinish, "1#2#0", "2#1#MainTask"}, // another world never
        {ConditionType::MainTaskComplete, "11", "12"},
        {ConditionType::MainTaskComplete, "13", "14"},
    };
    auto& judge = ConditionMgr::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(Moru::EnumName(c.type)) + " " + c.met + " / " + c.unmet);
        EXPECT_TRUE(judge.JudgeConditions(c.type, c.met));
        EXPECT_FALSE(judge.JudgeConditions(c.type, c.unmet));
    }
}

TEST_F(Conditions, UnlockKindsReadTheRoomStateAndIgnoreTheTarget) {
    auto& judge = ConditionMgr::Instance();
    auto& w = *Moru::SaveWorldMgr::Instance().SaveData();
    // A room counts as unlocked from the moment digging starts, so the empty target does no harm.
    EXPECT_TRUE(judge.JudgeConditions(ConditionType::UnlockMedical, "")) << "digging";
    EXPECT_TRUE(judge.JudgeConditions(ConditionType::UnlockSoldierAnt, "anything"));
    for (auto type : {ConditionType::UnlockTrainCamp, ConditionType::UnlockWorkAntRoom,
                      ConditionType::UnlockVariationCentre, ConditionType::UnlockPlantStore,
                      ConditionType::UnlockMeatStore})
        EXPECT_FALSE(judge.JudgeConditions(type, "1")) << Moru::EnumName(type) << " is locked";
    // Only the state changes here, and the answer flips with the same target, so level 5 alone did
    // not unlock the store.
    w.saveRoomMeatStoreData.roomState = RoomState::DigFinish;
    EXPECT_TRUE(judge.JudgeConditions(ConditionType::UnlockMeatStore, "1"));
}

TEST_F(Conditions, KindsWithoutARuleAndBadTargetsAreNotMet) {
    auto& judge = ConditionMgr::Instance();
    // The target "0" would satisfy a kind that compares a count, as it does for Scorpion, so a
    // false answer here means that the kind has no rule.
    for (auto type :
         {ConditionType::None, ConditionType::PlantStoreCapacity, ConditionType::MeatStoreCapacity,
          ConditionType::CreateMonster, ConditionType::DefenseFail, static_cast<ConditionType>(99)})
        EXPECT_FALSE(judge.JudgeConditions(type, "0")) << static_cast<int>(type);
    // A target that cannot be parsed, or lacks one of its parts, gives a plain "not met". The
    // count 0 for hero 999 shows that a missing hero is not treated as one with zero cards.
    EXPECT_FALSE(judge.JudgeConditions(ConditionType::RoomHallLv, "three"));
    EXPECT_FALSE(judge.JudgeConditions(ConditionType::FoodNum, "1_x"));
    EXPECT_FALSE(judge.JudgeConditions(ConditionType::DrawTheSpecifiedCard, "10101"));
    EXPECT_FALSE(judge.JudgeConditions(ConditionType::DrawTheSpecifiedCard, "999_0")) << "no such hero";
    EXPECT_FALSE(judge.JudgeConditions(ConditionType::ItemNum, "430"));
    EXPECT_FALSE(judge.JudgeConditions(ConditionType::TaskNodeFinish, "1#2"));
    EXPECT_FALSE(judge.JudgeConditions(ConditionType::FragmentSynthesis, "false")) << "case counts";

    // MasonryJudge lets a hall level of 99 pass although the hall is at 3, yet it still compares
    // the number of plant stores: 3 passes and 4 does not.
    EXPECT_TRUE(judge.MasonryJudge(ConditionType::RoomHallLv, "99"));
    EXPECT_TRUE(judge.MasonryJudge(ConditionType::UnlockNextPlantStore, "3"));
    EXPECT_FALSE(judge.MasonryJudge(ConditionType::UnlockNextPlantStore, "4"));
}

TEST_F(Conditions, FragmentsAndBookStatesFlipTheirTruthTargets) {
    auto& judge = ConditionMgr::Instance();
    // The 40th fragment completes a hero of star 3, so both answers are the reverse of those in
    // the table above.
    Root().specialAntData.fragmentData.fragmentList[0]->num = 40;
    EXPECT_TRUE(judge.JudgeConditions(ConditionType::FragmentSynthesis, "True"));
    EXPECT_FALSE(judge.JudgeConditions(ConditionType::FragmentSynthesis, "False"));
    EXPECT_TRUE(judge.JudgeConditions(ConditionType::IllustratedRewards, "6_False"))
        << "claimed counts as false";
    EXPECT_TRUE(judge.JudgeConditions(ConditionType::IllustratedRewards, "7_False")) << "never entered";
}

TEST_F(Conditions, TextsAreColouredByTheResult) {
    // For the counting kinds {0} is the current number and {1} the target; in the hall text {0} is
    // the target. So the results read 10/50 and "Hall level 4", with the hall itself at 3.
    localization->AddText("ants", "{0}/{1}");
    localization->AddText("hall", "Hall level {0}");
    localization->AddText("unlock", "Dig the room first");
    auto& judge = ConditionMgr::Instance();
    struct Case {
        ConditionType type;
        bool met;
        std::string key, display, text;
    };
    // The met flag is taken from the caller and not judged again: 10 ants of 50 still come out in
    // the "met" colour. FoodNum shows the bare target and ignores the format behind its key. A
    // kind without a text, or an empty key, gives an empty string that is still wrapped in colour
    // tags.
    const std::vector<Case> cases = {
        {ConditionType::AntTotalNum, true, "ants", "50", "<color=#609240>10/50</color>"},
        {ConditionType::Honeydew, false, "ants", "9", "<color=#37372F>7/9</color>"},
        {ConditionType::FoodNum, true, "ants", "1.5K", "<color=#609240>1.5K</color>"},
        {ConditionType::RoomHallLv, false, "hall", "4", "<color=#37372F>Hall level 4</color>"},
        {ConditionType::UnlockMedical, true, "unlock", "1", "<color=#609240>Dig the room first</color>"},
        {ConditionType::CreateMonster, false, "ants", "1", "<color=#37372F></color>"},
        {ConditionType::AntColonyLv, true, "", "2", "<color=#609240></color>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Moru::EnumName(c.type));
        EXPECT_EQ(judge.GetConditionString(c.type, c.met, c.key, c.display), c.text);
    }
}

} // namespace
