/*
 * Places the garrison panel prefab in the running UI and calls SetInfo directly, then reads the
 * outcome in two places: the buffs held by the buff manager and the buff ids the hero save records
 * under the hero's serial id. SetUp edits the skill row, starts the game, places the panel and
 * lowers the hero to skill level 2, in that order. The tests then vary the room, the level and the
 * flags of SetInfo.
 */
#include <string>
#include <vector>

#include "HeroUiTest.h"
#include "heroes/lineup/UIGarrisonArrange.h"
#include "save/records/SaveBuffData.h"
#include "save/records/SaveBuffMgr.h"

namespace herotest {
namespace {

using uitest::UiDriver;

using Moru::BuffType;
using Moru::UIGarrisonArrange;

// The guard skill of hero 30101 (skill 46) made a carry-capacity skill of three levels.
class GarrisonSlot : public HeroUiTest {
protected:
    void SetUp() override {
        HeroUiTest::SetUp();
        Prepare(false);
        // Edited before the start, so the running game sees three values, one per skill level: 5,
        // 8 and 12.
        EditRow("SpecialAntSkill", 46, {{4, "5|8|12"}, {14, "0"}});
        StartWithProbes();
        auto doc =
            nlohmann::json::parse(content->Read("Assets/GameMain/Prefabs/UI/UIGarrisonArrange.prefab"));
        slot = Place(doc)->Get<UIGarrisonArrange>();
        ASSERT_NE(slot, nullptr);
        slot->SetRoomType(Moru::RoomType::MeatStore);
        hero = Owned(30101);
        ASSERT_FALSE(hero->skillList.empty());
        // Level 2 takes the second of 5|8|12, hence the 8 expected below.
        hero->skillList[0]->lv = 2;
    }
    // Ids rather than amounts, because a buff granted again has the same amount but a new id.
    static std::vector<int> CarryBuffs() {
        std::vector<int> ids;
        for (auto& b : Moru::SaveBuffMgr::Instance().GetAllBuffByType(BuffType::WorkAntCarryCapacity))
            ids.push_back(b->Id);
        return ids;
    }
    // Null means that nothing is recorded for this serial id.
    static const std::vector<int>* Recorded(int serialId) { return HeroData().garBuffIdDic.TryGet(serialId); }
    UIGarrisonArrange* slot = nullptr;
    std::shared_ptr<Moru::SaveSpecialAntInfo> hero;
};

TEST_F(GarrisonSlot, StationingGrantsTheSkillLevelsValueOnceAndRecordsIt) {
    slot->SetInfo(true, hero, true);
    const auto ids = CarryBuffs();
    ASSERT_EQ(ids.size(), 1u);
    auto buff = Moru::SaveBuffMgr::Instance().GetBuff(BuffType::WorkAntCarryCapacity);
    ASSERT_NE(buff, nullptr);
    EXPECT_EQ(buff->dataInt, 8);
    ASSERT_NE(Recorded(hero->serialId), nullptr);
    EXPECT_EQ(*Recorded(hero->serialId), ids);
    EXPECT_TRUE(slot->InfoTF->IsActiveSelf());
    EXPECT_EQ(slot->Info(), hero);
    EXPECT_EQ(UiDriver::TextOf(slot->nameTxt->gameObject()).rfind("<color=#4ea0f8>", 0), 0u);

    // Filled again without the flag: the texts only.
    slot->SetInfo(true, hero, false);
    // Equal ids, not just an equal count, show that no buff was swapped.
    EXPECT_EQ(CarryBuffs(), ids);

    // Stationed again: the old buff goes before the new one comes.
    slot->SetInfo(true, hero, true);
    const auto again = CarryBuffs();
    ASSERT_EQ(again.size(), 1u);
    EXPECT_NE(again, ids);
    EXPECT_EQ(*Recorded(hero->serialId), again);

    slot->SetInfo(false, hero, false);
    EXPECT_FALSE(slot->InfoTF->IsActiveSelf());
    EXPECT_EQ(slot->Info(), nullptr);
}

TEST_F(GarrisonSlot, AHeroOfAnotherRoomShowsTheWarningAndGrantsNothing) {
    slot->SetRoomType(Moru::RoomType::PlantCollect);
    slot->SetInfo(true, hero, true);
    EXPECT_EQ(UiDriver::TextOf(slot->msgTxt->gameObject()),
              "<color=#FF2125>" + Moru::FormTips::Text("75007") + "</color>");
    EXPECT_TRUE(CarryBuffs().empty());
    EXPECT_EQ(Recorded(hero->serialId), nullptr);
}

TEST_F(GarrisonSlot, ALevelBeyondTheValuesGrantsNothingAndIsLogged) {
    // One past the last of the three values.
    hero->skillList[0]->lv = 4;
    engine::LogCapture log;
    slot->SetInfo(true, hero, true);
    EXPECT_TRUE(CarryBuffs().empty());
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "no value at level 4"));
}

} // namespace
} // namespace herotest
