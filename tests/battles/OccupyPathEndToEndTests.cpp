// The run-through occupy battle on the game's own scene, reached through the whole
// start-up from a fixture save with two line-up heroes and a fixture stage of its scene
// kind.
#include <glm/geometric.hpp>

#include "battles/OccupyPathTestSupport.h"
#include "battles/OccupyRunTestSupport.h"
#include "battles/fight/OccFightSystemCP.h"
#include "battles/fight/StageData.h"

namespace battletest {
namespace {

using Moru::OccFightSystemCP;

const char* kRunScene = "Level03-Occupy02";

class OccupyPathEndToEnd : public OccupyGameTest {
protected:
    void BeforeBoot() override { stage.Write(*content); }
    static OccFightSystemCP* Mode() { return OccFightSystemCP::Instance(); }

    PathStage stage;
};

// The real trees run the whole way, through the frame loop: the heroes walk from their
// start points to the first battle point and win its level, one of them turns aside for
// the healing item lying on the way to the second point, and they go on and win level 2.
TEST_F(OccupyPathEndToEnd, TheTreesWalkTheHeroesThroughLevelOnePickTheItemOnTheWayAndWinLevelTwo) {
    StartFromFixtureSave();
    ASSERT_EQ(Occupy().lv, 1);
    Enter(Moru::SceneType::Occupy02);
    auto entered = [] {
        return Mode() && World()->isFighting && Mode()->GetAnts()->size() == 2 &&
               !Mode()->GetEnemys()->empty();
    };
    ASSERT_TRUE(RunUntil(entered, 900)) << "the first level was never entered";
    EXPECT_TRUE(SceneLoaded(kRunScene));
    EXPECT_TRUE(SceneLoaded("Level01_World1")) << "beside the colony";
    ASSERT_EQ(Mode()->itemLst->size(), 2u);
    // They start beyond any hero's reach (10) of the first level's enemies: only the walk
    // brings the fight.
    for (auto& hero : *Mode()->GetAnts())
        for (auto& enemy : *Mode()->GetEnemys())
            EXPECT_GT(glm::distance(hero->position(), enemy->position()), 10.f);

    ASSERT_TRUE(RunUntil([] { return Occupy().lv == 2; }, 30 * 60)) << "level 1 was not won";
    EXPECT_EQ(Mode()->GetAnts()->size(), 2u);

    // The healing item lies half way to the second point; the revive item further on.
    ASSERT_TRUE(RunUntil([] { return Mode()->itemLst->size() == 1; }, 30 * 60))
        << "the item on the way stayed";
    auto* left = Mode()->itemLst->front()->gameObject()->Get<Moru::ChickenEntity>();
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->itemId, PathStage::ReviveItem);

    ASSERT_TRUE(RunUntil([] { return Occupy().lv == 3; }, 30 * 90)) << "level 2 was not won";
    EXPECT_FALSE(Asked("UIOccupyDefeat"));
    EXPECT_TRUE(RunUntil([] { return !Mode()->GetEnemys()->empty(); }, 300)) << "level 3's enemies are shown";
    EXPECT_EQ(Mode()->GetAnts()->size(), 2u) << "nobody fell";
}

} // namespace
} // namespace battletest
