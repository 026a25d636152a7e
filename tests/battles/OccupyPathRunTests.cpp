// The run-through occupy battle on the game's own scene, reached through the whole
// start-up from a fixture save with two line-up heroes and a fixture stage of its scene
// kind.
#include <glm/geometric.hpp>

#include "battles/OccupyPathTestSupport.h"
#include "battles/OccupyRunTestSupport.h"
#include "battles/fight/OccFightSystemCP.h"

namespace battletest {
namespace {

using Moru::OccFightSystemCP;

const char* kRunScene = "Level03-Occupy02";

class OccupyPathRun : public OccupyGameTest {
protected:
    void BeforeBoot() override { stage.Write(*content); }
    static OccFightSystemCP* Mode() { return OccFightSystemCP::instance(); }

    PathStage stage;
};

TEST_F(OccupyPathRun, TheEnterEventOfItsKindLoadsTheRunSceneBesideTheColonyAndTheModeReadsItsPath) {
    StartFromFixtureSave();
    Enter(Moru::SceneType::Occupy02);
    ASSERT_TRUE(RunUntil([] { return Mode() != nullptr; }, 900)) << "the mode never started";
    EXPECT_TRUE(SceneLoaded(kRunScene));
    EXPECT_TRUE(SceneLoaded("Level01_World1"));
    // Five battle points and the one after the last, in level order along the path.
    ASSERT_EQ(Mode()->pointLst.size(), 6u);
    for (size_t i = 1; i < Mode()->pointLst.size(); ++i)
        EXPECT_LT(Mode()->pointLst[i].x, Mode()->pointLst[i - 1].x) << i;
    const glm::vec3 first = Mode()->pointLst[0];
    const glm::vec3 aim = Mode()->GetCenterPos();
    EXPECT_LE(std::abs(aim.x - first.x), 3.f);
    EXPECT_LE(std::abs(aim.z - first.z), 3.f);
}

} // namespace
} // namespace battletest
