// The soldier hunt on the real content: its countdowns, the nests it may choose, the hunt
// camp tap, and the followers going out to a beaten nest, winning and leaving corpses.
#include "battles/HuntingFightSystem.h"
#include "battles/OccupyFormTestSupport.h"
#include "combat/fighters/MonsterSystem.h"
#include "combat/fighters/SoldierSystem.h"
#include "engine/Time.h"
#include "events/EventSubscription.h"
#include "save/records/SaveMeatCollectMgr.h"
#include "save/records/SaveMonsterMgr.h"
#include "tables/managers/DTInsectNestMgr.h"

namespace herotest {
namespace {

using Moru::HuntingFightSystem;

// Sends the colony's following soldiers to a beaten nest and checks who goes, how the hunt ends
// and which countdown comes next. OnlyNestOneBeaten prepares the save, rebuilds the colony and
// waits until nest 1 holds monsters; the tests then wait for followers. A hunt starts through
// Continue, which counts down first, or through HuntPosId, which goes at once. Soldiers leave the
// follow list for the hunt's own list and return when it ends.
class Hunting : public OccupyForms {
protected:
    static HuntingFightSystem* Hunt() { return HuntingFightSystem::instance(); }
    static Moru::SaveMonsterData& Progress() { return *Moru::SaveMonsterMgr::Instance().saveData; }
    static Moru::SoldierSystem* Soldiers() { return Moru::SoldierSystem::Existing(); }
    // The player two rows on: nest 0 holds the crowned row, nest 1 a beaten one, nest 2
    // stands dead; the colony is built again from that save.
    void OnlyNestOneBeaten() {
        Start();
        auto& table = Moru::DTInsectNestMgr::Instance();
        Progress().curHighestNestIndex = 2;
        auto& dic = Progress().nestMonsterDic;
        for (int pos = 0; pos < 3; ++pos) {
            auto nest = Moru::SaveMonsterMgr::Instance().GetSaveNestData(pos);
            ASSERT_NE(nest, nullptr) << pos;
            const auto* row = table.GetInsectByIndex(pos == 0 ? 2 : pos == 1 ? 0 : 1);
            nest->id = row->Id();
            nest->monsterNum = 1;
            nest->lv = 1;
            nest->deadEntityId = row->DeadEntityID();
            nest->isUnLock = true;
            nest->isCD = false;
            nest->isDie = pos == 2;
        }
        (void)dic;
        auto& army = Moru::SavePlayerMgr::Instance().GetSholdierData();
        // Three melee soldiers and one ranged are saved before the rebuild, so that the new colony
        // has somebody who can follow.
        for (int k = 0; k < 3; ++k)
            army.CreateShortAntData(0.f, 0.f, 0.f);
        army.CreateRemoteAntData(0.f, 0.f, 0.f);
        Moru::SaveWorldMgr::Instance().SaveData()->roomHall.firstRoomLock = false;
        Restart();
        ASSERT_NE(Hunt(), nullptr) << "the colony places the hunt";
        ASSERT_TRUE(RunUntil(
            [] {
                auto* m = Moru::MonsterSystem::Existing();
                return m && m->nestDic.count(1) && !m->nestDic[1]->empty();
            },
            600));
    }
};

TEST_F(Hunting, ContinueCountsTenThenTheFollowersHuntTheBeatenNestWinAndCountThirty) {
    OnlyNestOneBeaten();
    // Strong followers, so the hunt is won on their trees.
    ASSERT_TRUE(RunUntil([] { return Soldiers() && !Soldiers()->FollowLst()->empty(); }, 1200))
        << "no soldier follows the colony";
    // Taken before the countdown starts, as the hunt empties the follow list. The same number has
    // to go out and to come back.
    const size_t followers = Soldiers()->FollowLst()->size();
    const size_t corpses = Moru::SaveMeatCollectMgr::Instance().SaveData()->saveMonsterDeadLst.size();
    std::vector<std::pair<int, int>> heard;
    Moru::EventSubscription hunts;
    hunts.Subscribe<Moru::HuntEventAgrs>([&](const void*, Moru::HuntEventAgrs& e) {
        heard.push_back({e.nestPosId, e.huntState});
    });

    Hunt()->Continue();
    // Two frames let the text be refreshed while it still shows the full ten seconds.
    Frames(2);
    EXPECT_EQ(Hunt()->timeStr, "00:10");
    EXPECT_FALSE(Hunt()->isHunting);
    ASSERT_TRUE(RunUntil([] { return Hunt()->isHunting; }, 60 * 12)) << "the countdown never sent them";
    EXPECT_EQ(Hunt()->nestPosId, 1) << "the crowned and the dead nest are never chosen";
    EXPECT_TRUE(Hunt()->IsHuntingEnt(1));
    EXPECT_EQ(Hunt()->GetAnts()->size(), followers);
    EXPECT_TRUE(Soldiers()->FollowLst()->empty());
    // State 1 reports the departure; the matching end is state 0 for the same nest.
    ASSERT_EQ(heard, (std::vector<std::pair<int, int>>{{1, 1}}));

    ASSERT_TRUE(RunUntil([] { return !Hunt()->isHunting; }, 60 * 200)) << "the hunt never ended";
    EXPECT_TRUE(Moru::SaveMonsterMgr::Instance().GetSaveNestData(1)->isDie) << "won: the nest is dead";
    EXPECT_GT(Moru::SaveMeatCollectMgr::Instance().SaveData()->saveMonsterDeadLst.size(), corpses);
    EXPECT_EQ(Soldiers()->FollowLst()->size(), followers) << "the soldiers follow again";
    EXPECT_EQ(heard.back(), (std::pair{1, 0}));
    Frames(2);
    EXPECT_EQ(Hunt()->timeStr, "00:30");
}

TEST_F(Hunting, TheNextCountdownOfEachEnding) {
    OnlyNestOneBeaten();
    ASSERT_TRUE(RunUntil([] { return Soldiers() && !Soldiers()->FollowLst()->empty(); }, 1200));
    // An ordered hunt stopped before the boss attack waits 15.
    Hunt()->HuntPosId(1);
    ASSERT_TRUE(Hunt()->isHunting);
    // The argument has to name the nest being hunted, otherwise the running hunt is left alone.
    Hunt()->StopFight(0);
    EXPECT_TRUE(Hunt()->isHunting) << "another nest's stop changes nothing";
    Hunt()->StopFight(1);
    EXPECT_FALSE(Hunt()->isHunting);
    Frames(2);
    EXPECT_EQ(Hunt()->timeStr, "00:15");
    EXPECT_FALSE(Soldiers()->FollowLst()->empty()) << "the soldiers are back";

    // A hunt of exactly 180 s goes on; the next frame loses it and waits 60.
    Hunt()->HuntPosId(1);
    // With both sides idle neither can win, so the time limit is what ends this hunt.
    for (const auto& side : {Hunt()->GetAnts(), Hunt()->GetEnemys()})
        for (const auto& u : *side)
            Moru::InsectBaseEntity::Of(u.Get())->DisableBehavior();
    // One frame adds dt and brings the time to the limit.
    Hunt()->fightTime = 180.f - engine::Time::dt;
    Frames(1);
    // Set again because the sum may miss 180 by a rounding error. The next frame goes past the
    // limit and the hunt is lost.
    Hunt()->fightTime = 180.f;
    EXPECT_TRUE(Hunt()->isHunting);
    Frames(1);
    EXPECT_FALSE(Hunt()->isHunting);
    Frames(2);
    EXPECT_EQ(Hunt()->timeStr, "01:00");
    EXPECT_FALSE(Moru::SaveMonsterMgr::Instance().GetSaveNestData(1)->isDie) << "lost: the group stays";

    // No follower: the countdown retries silently.
    Hunt()->StopHunt();
    // The list is emptied after StopHunt, since ending a hunt puts its soldiers back into it.
    Soldiers()->FollowLst()->clear();
    Hunt()->Continue();
    // Half a second past the countdown of ten, so the attempt without followers has already been
    // made.
    GameSeconds(10.5f);
    EXPECT_FALSE(Hunt()->isHunting);
    EXPECT_FALSE(Hunt()->isDisplayTxt) << "the retry runs without its text";
}

} // namespace
} // namespace herotest
