// The table managers the game reads through answer over our data without an error line:
// the merged rows copy, the odds parse, the route search finds its way.
#include "content/ContentSupport.h"

#include <glm/vec3.hpp>

#include "core/GameEnums.h"
#include "engine/GameObject.h"
#include "platform/SplinePath.h"
#include "tables/managers/DTInsectNestMgr.h"
#include "tables/managers/DTVictoryAwardMgr.h"
#include "tables/managers/HeroTableMgrs.h"
#include "tables/managers/MergedTableMgrs.h"
#include "tables/managers/PathMgrs.h"
#include "tables/managers/TaskGuideMgrs.h"
#include "tables/managers/WorldTableMgrs.h"

namespace {

using namespace Moru;

// Calls the table managers one after another over the loaded content, under a single log capture
// that is read only at the end. Chest is the plain object that FallTreasure fills, and the test
// reads just its total. Most checks are independent, but the route search needs the world scene's
// spline paths collected and handed to DTMovePathMgr before GetPath is called.
struct Chest {
    std::map<int, int> itemIdDic;
    std::vector<int> debrisList;
    int totalNum = 0;
};

// The capture starts after Content::Get(), so lines logged by the first set-up do not count
// against the managers.
TEST(Readers, ManagersAnswerOverOurDataWithNoErrorLine) {
    (void)Content::Get();
    engine::LogCapture log;

    for (RoomType mine : {RoomType::Mine1_Fire, RoomType::Mine2_Ice, RoomType::Mine3_Poison,
                          RoomType::Mine4_Electric, RoomType::Mine5_Physical}) {
        auto rows = DTRoomMineMgr::Instance().GetAllDataRows(mine);
        // Fatal, because the next line reads through the optional.
        ASSERT_TRUE(rows.has_value());
        EXPECT_EQ(rows->size(), 11u) << "ten levels and the top one";
    }
    for (auto element : {AttachedpropertyType::Fire, AttachedpropertyType::Ice, AttachedpropertyType::Poison,
                         AttachedpropertyType::Physical, AttachedpropertyType::Electric}) {
        EXPECT_NE(DTCrystalPropertyMgr::Instance().GetDataById(20, element), nullptr);
        EXPECT_NE(DTSpecialAntPropertyMgr::Instance().GetDataByPropertype(element), nullptr);
    }

    // World 1 has its main and growth tasks and their chests; every task finds its handler.
    EXPECT_GT(DTTaskMgr::Instance().GetDataByWorldID(1, TaskType::MainTask).size(), 10u);
    EXPECT_EQ(DTTaskMgr::Instance().GetDataByWorldID(1, TaskType::GrowthTask).size(), 3u);
    EXPECT_GE(DTTaskMgr::Instance().GetDataByWorldID(0, TaskType::DigTask).size(), 5u);
    // Failures print the task's id, so a task whose handler cannot be found is easy to trace to
    // its row.
    for (TaskType type : {TaskType::MainTask, TaskType::GrowthTask, TaskType::DigTask})
        for (const auto* task : DTTaskMgr::Instance().GetAllDataRows(type))
            EXPECT_NE(DTTaskMgr::Instance().GetTaskHandlerByTaskId(task->Id(), type), nullptr) << task->Id();
    EXPECT_EQ(DTTaskNodeMgr::Instance().GetTotalNodeCountByWorldId(1, TaskType::MainTask), 2);
    EXPECT_EQ(DTTaskNodeMgr::Instance().GetTotalNodeCountByWorldId(2, TaskType::GrowthTask), 1);

    // Hatch odds for every row and column the game asks for.
    for (int level = 1; level <= 5; ++level)
        for (int boss = 0; boss < 40; ++boss)
            EXPECT_EQ(DTSpecialAntHatchProbabilityMgr::Instance().GetPbl(level, boss).back(), 100);
    // Fixes only the direction, so the star values can be tuned freely as long as 40 stars add
    // more than one.
    EXPECT_GT(DTStarUpgradeMgr::Instance().StarAdd(40), DTStarUpgradeMgr::Instance().StarAdd(1));
    EXPECT_EQ(DTSpecialAntSkillMgr::Instance().GetPblCardSkill().size(), 3u);
    EXPECT_EQ(DTSpecialAntSkillMgr::Instance().GetRandomLegendCardSkill(3).size(), 3u);
    // The pick is random, so the test asks only that each quality yields some hero.
    for (int quality = 1; quality <= 3; ++quality)
        EXPECT_NE(DTSpecialAntMgr::Instance().GetRandomSpecialAntByGroup(quality), nullptr);

    EXPECT_EQ(DTSceneMgr::Instance().GetMaxWolrdId(), 2);
    EXPECT_EQ(DTSceneMgr::Instance().GetSceneIdBySceneType(SceneType::Boss), 50);
    EXPECT_FLOAT_EQ(DTRebornAdditionMgr::Instance().GetAddition(1, RebornAdditionType::MinePhysical), 1.f);
    EXPECT_GT(DTRebornAdditionMgr::Instance().GetConsumeAddition(2, RebornAdditionType::Plant), 1.f);
    EXPECT_EQ(DTDigSequenceMgr::Instance().GetNeedDigNum(RoomType::PlantStore), 2);
    EXPECT_EQ(DTSoilBlockMgr::Instance().GetSoilBlocksByType(int(RoomType::PlantStore)).size(), 2u);

    // Nests: the first is row 1, the adventure finds a nest for every level.
    EXPECT_EQ(DTInsectNestMgr::Instance().GetInsectByIndex(0)->Id(), 1);
    for (int level = 1; level <= 20; ++level)
        EXPECT_NE(DTInsectNestMgr::Instance().GetAdventureInsect(level), nullptr) << level;
    for (int chest = 1; chest <= 3; ++chest) {
        // A fresh Chest for each kind keeps one kind's total from adding to the next. The total is
        // held to the range 1 to 7, not to an exact number.
        Chest c;
        DTVictoryAwardMgr::Instance().FallTreasure(c, chest, 1);
        EXPECT_GT(c.totalNum, 0) << chest;
        EXPECT_LE(c.totalNum, 7);
    }

    // The route from land to the hall runs over the paths of the world scene, handed over
    // by name as the colony does when it starts.
    engine::Scene* world = Content::Get().LoadScene("Level01_World1");
    ASSERT_NE(world, nullptr);
    // Keyed by the child's name, so of two paths with the same name the later replaces the
    // earlier. A child without a SplinePath is still entered, with an empty reference, and shows
    // up in the step check below if a route uses it.
    std::map<std::string, engine::Ref<platform::SplinePath>> paths;
    for (auto* root : world->Roots())
        if (auto* p = root->FindChild("Paths"))
            for (size_t i = 0; i < p->ChildCount(); ++i)
                paths[p->Child(i)->name()] =
                    engine::Ref<platform::SplinePath>(p->Child(i)->Get<platform::SplinePath>());
    // Has to come before the GetPath calls, whose spline steps are expected to carry these path
    // objects.
    DTMovePathMgr::Instance().InitSplinePaths(paths);
    for (int node : {2, 3, 4, 12, 13, 31, 35}) {
        auto steps = DTMovePathMgr::Instance().GetPath(99, node, glm::vec3(0.f));
        EXPECT_FALSE(steps.empty()) << node;
        for (const auto& step : steps) {
            // Only spline steps need a path object; steps of other kinds are left unchecked.
            if (step.pathType == PathType::SplinePath) {
                EXPECT_NE(step.pathEnt.Get(), nullptr) << step.name;
            }
        }
    }

    // Gathered last so that every call above is covered, and joined into one text so that a single
    // failure shows all the messages.
    std::string errors;
    for (const auto& e : log.Entries())
        if (e.type == engine::LogType::Error || e.type == engine::LogType::Exception)
            errors += e.message + "\n";
    EXPECT_TRUE(errors.empty()) << errors;
}

} // namespace
