/*
 * Checks the domestic insect, adventure and guide records through their managers, and the copies
 * that record managers hand to the cloud sink. The domestic and adventure tests change a record,
 * and some then call SaveNow and RestartGame, so that the later checks read what was stored and
 * not what was in memory. Insect merges also raise events, which are collected by a listener and
 * read after a frame has run. The cloud test swaps in a sink that keeps its writes in memory, so
 * neither a server nor a login is needed there.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "HeroRecordFixture.h"
#include "events/GameEvents.h"
#include "events/HeroFightEvents.h"
#include "save/archive/CloudRecordSink.h"
#include "save/records/SaveAdventureMgr.h"
#include "save/records/SaveDomesticMgr.h"
#include "save/records/SaveFightMgrs.h"
#include "save/records/SaveGuideMgr.h"
#include "save/records/SaveOccupyMgr.h"
#include "save/records/SaveSpecialAntHatchMgrs.h"
#include "save/records/SaveSpecialAntMgr.h"

namespace {
using namespace Moru;
using savetest::Heard;

// Stands in for the open domestic screen and counts how often the manager asks it to redraw.
class DomesticForm : public IDomesticView {
public:
    void RefreshInsectInfo() override { ++refreshes; }
    int refreshes = 0;
};

class DomesticRecords : public savetest::HeroRecordGame {
protected:
    SaveDomesticMgr& Mgr() { return SaveDomesticMgr::Instance(); }
    // Gives the record's own shared object, so a test that holds it sees later changes to star,
    // level and CE without asking again. Null means that the kind is not domestic yet, and callers
    // assert on that before they use it.
    std::shared_ptr<SaveDomCultureInfo> Insect(InsectType type) {
        for (const auto& i : Mgr().DomesticData()->insectList)
            if (i->insectType == type) return i;
        return nullptr;
    }
};

TEST_F(DomesticRecords, CombatPowerFromStarAndLevel) {
    struct Case {
        int star, lv;
        int power;
    };
    // The power is a star part plus a level part. The star part is 2,000 at star 1 and ten times
    // more per star; the level part is 200 per level up to 9, 400 per level at 10 and 800 per
    // level at 25. Star 2 at level 10 gives 20,000 + 4,000 = 24,000. Levels 9 and 10 sit on both
    // sides of a step: 2,000 + 1,800 = 3,800, then 2,000 + 4,000 = 6,000.
    for (const Case c : {Case{1, 1, 2200}, Case{2, 10, 24000}, Case{1, 25, 22000}, Case{1, 9, 3800},
                         Case{1, 10, 6000}, Case{3, 1, 200200}}) {
        EXPECT_EQ(SaveDomesticMgr::CalculationCE(c.star, c.lv), IdleNum(c.power, 0, 0, 0))
            << "star " << c.star << ", level " << c.lv;
    }
}

TEST_F(DomesticRecords, MergesMakeAKindDomesticAndSetItsStar) {
    DomesticForm form;
    Heard<SyntheticInsectEventArgs> made(*events);

    Mgr().InsectRisingStar(&form, InsectType::Locust, 4); // the first merge ignores the star
    auto locust = Insect(InsectType::Locust);
    ASSERT_TRUE(locust);
    EXPECT_EQ(locust->level, 1);
    EXPECT_EQ(locust->star, 1);
    EXPECT_EQ(locust->CE, IdleNum(2200, 0, 0, 0));

    // From the second merge on, the given star counts. The level stays 1, so the power is 200,000
    // + 200.
    Mgr().InsectRisingStar(&form, InsectType::Locust, 3);
    EXPECT_EQ(locust->star, 3);
    EXPECT_EQ(locust->CE, IdleNum(200200, 0, 0, 0));

    // Another kind reaching a star that the locust already has still rises.
    Mgr().InsectRisingStar(&form, InsectType::Spider, 1);
    Mgr().InsectRisingStar(&form, InsectType::Spider, 3);
    EXPECT_EQ(Insect(InsectType::Spider)->star, 3);

    // The same kind at its star or below (a new level-1 insect, a lower merge): the star
    // never falls, nothing is announced.
    Mgr().InsectRisingStar(&form, InsectType::Locust, 3);
    Mgr().InsectRisingStar(&form, InsectType::Locust, 2);
    Mgr().InsectRisingStar(&form, InsectType::Locust, 1);
    EXPECT_EQ(locust->star, 3);
    EXPECT_EQ(locust->CE, IdleNum(200200, 0, 0, 0));
    // After the ignored merges a higher star is still taken, and it updates the existing entry:
    // the list keeps one entry per kind.
    Mgr().InsectRisingStar(&form, InsectType::Locust, 4);
    EXPECT_EQ(locust->star, 4);
    EXPECT_EQ(Mgr().DomesticData()->insectList.size(), 2u);

    // Eight merges were made and three of them changed nothing, which leaves five redraws, one for
    // each event expected below.
    EXPECT_EQ(form.refreshes, 5);
    // The events are read only after a frame has run, and they must come in the order of the
    // merges.
    runtime->RunFrames(1);
    std::vector<std::pair<int, InsectType>> heard;
    for (const auto& e : made.Events())
        heard.emplace_back(e.lv, e.insectType);
    EXPECT_EQ(heard, (std::vector<std::pair<int, InsectType>>{{1, InsectType::Locust},
                                                              {3, InsectType::Locust},
                                                              {1, InsectType::Spider},
                                                              {3, InsectType::Spider},
                                                              {4, InsectType::Locust}}));
}

TEST_F(DomesticRecords, FeedingRaisesTheLevelOfDomesticKindsOnly) {
    // A null view is accepted, so a merge works with no screen open.
    Mgr().InsectRisingStar(nullptr, InsectType::Wasp, 1);
    auto wasp = Insect(InsectType::Wasp);
    // Set directly to 9, so that one feeding crosses the step in the level part; CE is computed
    // again by the feeding itself.
    wasp->level = 9;
    Mgr().InsectLevelUp(InsectType::Wasp);
    EXPECT_EQ(wasp->level, 10);
    EXPECT_EQ(wasp->CE, IdleNum(6000, 0, 0, 0)); // the level part from 1,800 to 4,000

    // Mantis was never merged: feeding it must neither fail nor add an entry, so the wasp stays
    // the only one.
    Mgr().InsectLevelUp(InsectType::Mantis);
    EXPECT_EQ(Mgr().DomesticData()->insectList.size(), 1u);
}

TEST_F(DomesticRecords, DomesticInsectsAndTheEvolutionGridSurviveAFreshLoad) {
    Mgr().InsectRisingStar(nullptr, InsectType::Scorpion, 1);
    // Two merges are needed, because the first one sets star 1 whatever star is given.
    Mgr().InsectRisingStar(nullptr, InsectType::Scorpion, 5);
    Mgr().InsectLevelUp(InsectType::Scorpion);
    auto& evolution = Player().saveEvolutionData;
    // The three pieces of evolution data lie in different containers (grid, bag and slot flags),
    // so each is checked on its own after the restart.
    auto piece = std::make_shared<SaveDebrisInfo>(7, 2, true);
    piece->insectType = InsectType::Scorpion;
    piece->row = 3;
    evolution.gridDebris.push_back(piece);
    evolution.debrisBag.scorpionList.push_back(std::make_shared<SaveDebrisInfo>(8, 1, true));
    evolution.debrisSlotInfo.scorpionArr[2] = true;
    SaveNow();

    RestartGame();
    auto scorpion = Insect(InsectType::Scorpion);
    ASSERT_TRUE(scorpion);
    EXPECT_EQ(scorpion->level, 2);
    EXPECT_EQ(scorpion->star, 5);
    // 20,000,400 comes back as its stored form, which carries two groups of digits.
    EXPECT_EQ(scorpion->CE, IdleNum(20, 2, 0, 0));
    const auto& back = Player().saveEvolutionData;
    ASSERT_EQ(back.gridDebris.size(), 1u);
    EXPECT_EQ(back.gridDebris[0]->id, 7);
    EXPECT_EQ(back.gridDebris[0]->row, 3);
    ASSERT_EQ(back.debrisBag.scorpionList.size(), 1u);
    EXPECT_EQ(back.debrisBag.scorpionList[0]->id, 8);
    EXPECT_TRUE(back.debrisSlotInfo.scorpionArr[2]);
}

class AdventureRecords : public savetest::HeroRecordGame {};

TEST_F(AdventureRecords, ClearingEndsTheRunButKeepsTheLineUpAndStartValues) {
    auto& run = *SaveAdventureMgr::Instance().SaveData();
    EXPECT_EQ(run.startLevel, 100);
    EXPECT_EQ(run.startStar, 3);
    EXPECT_EQ(run.startQuality, QualityType::Epic);
    // Every field gets a value that differs from its cleared or starting one; otherwise a field
    // that ClearData leaves alone could not be told from one that it resets.
    run.level = 14;
    run.failCountToday = 1;
    run.continueYesterday = true;
    run.canRewards = true;
    run.startLevel = 22;
    run.levelAdd = 2;
    run.lastChallengeTime = "2024/01/01";
    run.arrangeInfoDic.insert_or_assign(0, 101);
    run.playerSpecialInfoLst.push_back(std::make_shared<SaveOccupyAntInfo>());
    run.cardInsectInfoLst.push_back(std::make_shared<SaveOccupyAntInfo>());
    run.cardLst.push_back(std::make_shared<SaveCardInfo>());
    run.allCardLst.push_back(std::make_shared<SaveCardInfo>());
    run.rewardItemDic.insert_or_assign(410, std::string("1200"));
    run.rewardSpecialDic.insert_or_assign(101, 2);
    SaveNow();

    RestartGame();
    // The record is fetched again, because the reference from before the restart belongs to the
    // earlier load.
    auto& back = *SaveAdventureMgr::Instance().SaveData();
    EXPECT_EQ(back.level, 14);
    EXPECT_EQ(back.lastChallengeTime, "2024/01/01");
    EXPECT_EQ(back.rewardItemDic.TryGet(410)->value_or(""), "1200");
    // Clears the record in place: the checks below still read it through the reference taken
    // before the call.
    SaveAdventureMgr::Instance().ClearData();
    EXPECT_EQ(back.level, 0);
    EXPECT_EQ(back.failCountToday, 0);
    EXPECT_FALSE(back.continueYesterday);
    EXPECT_FALSE(back.canRewards);
    EXPECT_TRUE(back.cardInsectInfoLst.empty());
    EXPECT_TRUE(back.cardLst.empty());
    EXPECT_TRUE(back.allCardLst.empty());
    EXPECT_TRUE(back.rewardItemDic.empty());
    EXPECT_TRUE(back.rewardSpecialDic.empty());
    // The values from here on must outlive the run: start level, level bonus, line-up and the
    // player's own ant list.
    EXPECT_EQ(back.startLevel, 22);
    EXPECT_EQ(back.levelAdd, 2);
    EXPECT_EQ(*back.arrangeInfoDic.TryGet(0), 101);
    EXPECT_EQ(back.playerSpecialInfoLst.size(), 1u);
}

TEST_F(AdventureRecords, ANewGuideStartsFromItsFirstGroup) {
    const auto& guide = *SaveGuideMgr::Instance().SaveData();
    EXPECT_FALSE(guide.isStart);
    // Both ids are text, so "-1" and "0" are compared as strings.
    EXPECT_EQ(guide.executingGroupId, "-1");
    EXPECT_EQ(guide.executingConfigPointId, "0");
}

// Every cloud write: one storage object per record, named after the record type.
class CloudWrites : public ICloudRecordSink {
public:
    // Keeps each write in call order, which lets the test compare by index.
    void Write(const std::string& collection, const std::string& key, const std::string& json) override {
        writes.push_back({collection, key, json});
    }
    struct Entry {
        std::string collection, key, json;
    };
    std::vector<Entry> writes;
};

TEST_F(AdventureRecords, CloudCopiesNameTheirRecordType) {
    auto sink = std::make_shared<CloudWrites>();
    CloudRecordSink::Install(sink);
    // Two heroes show that this record type is split up: each hero is written under its own id,
    // while the other records use their type name as the key too.
    SaveSpecialAntMgr::Instance().CreateNewSpecialAnt(101, 1, false);
    SaveSpecialAntMgr::Instance().CreateNewSpecialAnt(201, 1, false);
    SaveSpecialAntMgr::Instance().SendAllSaveToServer();
    SaveSpecialAntHatchMgr::Instance().SendSaveToServer();
    SaveFightMgr::Instance().SendSaveToServer();
    SaveOccupyMgr::Instance()->SendSaveToServer();
    SaveAdventureMgr::Instance().SendSaveToServer();
    SaveGuideMgr::Instance().SendSaveToServer();
    // The sink is shared by the whole process, so it is taken out before the checks; a failing
    // ASSERT below then cannot leave it installed for later tests. The test's own pointer keeps
    // the writes alive.
    CloudRecordSink::Install(nullptr);

    const std::vector<std::pair<std::string, std::string>> expected = {
        {"SaveSpecialAntInfo", "101"},
        {"SaveSpecialAntInfo", "201"},
        {"SaveSpecialAntHatchInfo", "SaveSpecialAntHatchInfo"},
        {"SaveFightData", "SaveFightData"},
        {"SaveOccupyData", "SaveOccupyData"},
        {"SaveAdventureData", "SaveAdventureData"},
        {"SaveGuideData", "SaveGuideData"},
    };
    // Asserted before the loop, which indexes both lists with the same i.
    ASSERT_EQ(sink->writes.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(sink->writes[i].collection, expected[i].first);
        EXPECT_EQ(sink->writes[i].key, expected[i].second);
        EXPECT_EQ(sink->writes[i].json.back(), '}');
    }
    // The hero's id is part of the JSON as well as the key, but the storage key's own field must
    // not be written out.
    EXPECT_NE(sink->writes[0].json.find("\"Id\":101"), std::string::npos);
    EXPECT_EQ(sink->writes[0].json.find("keyNetStorage"), std::string::npos);
}

} // namespace
