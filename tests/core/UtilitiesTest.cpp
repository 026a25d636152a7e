/*
 * Checks the helper functions for finding objects, flat geometry, curves, enums, pointer hits and
 * behaviour tree loading. The pure calculations are called directly, while whatever needs objects
 * or frames first makes a harness loop. The pointer test builds a small scene in its fixture and
 * feeds scripted input one frame ahead, so a frame has to be stepped before the helpers see it.
 * The tree test points the content folder at a temporary directory before its loop starts.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "core/BezierPath.h"
#include "core/CommonUtils.h"
#include "core/Constant.h"
#include "core/MathUtils.h"
#include "core/ResourcesLoadMgr.h"
#include "platform/TreeNode.h"
#include "core/Tools.h"
#include "engine/App.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/SceneDocument.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "framework/Framework.h"
#include "framework/ResourceService.h"
#include "support/Harness.h"

namespace {

using Moru::CommonUtils;
using Moru::MathUtils;
using Moru::MiddlePosType;

// Compares each axis on its own, so that a failure shows which one is off.
void ExpectNear(const glm::vec3& got, const glm::vec3& want) {
    EXPECT_NEAR(got.x, want.x, 1e-5f);
    EXPECT_NEAR(got.y, want.y, 1e-5f);
    EXPECT_NEAR(got.z, want.z, 1e-5f);
}

engine::GameObject* Child(engine::GameObject* parent, const std::string& name, bool active = true) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    go->SetActive(active);
    return go;
}

// The path is walked under the object carrying the tag. "Item*" stands for "Item*1" and "Item*3"
// alike, so the first active one in order wins: Item*3, as Item*1 is inactive. The search must
// also leave the first Panel, which matches but leads nowhere, and try the next active namesake.
TEST(UtilitiesTest, GuideTargetPathsMatchBaseNamesAndBacktrack) {
    harness::Loop rt{harness::EngineOnly};
    engine::GameObject* root = engine::GameObject::Create("UIRoot");
    root->SetTag("RootUI");
    // The first active Panel has no item; its later namesake does.
    engine::GameObject* empty = Child(root, "Panel");
    Child(empty, "Other");
    Child(root, "Panel", false); // inactive, skipped
    engine::GameObject* panel = Child(root, "Panel");
    Child(panel, "Item*1", false);
    engine::GameObject* item = Child(panel, "Item*3");
    Child(panel, "Item*4");

    engine::LogCapture log;
    EXPECT_EQ(CommonUtils::GetTarget("RootUI", "Panel/Item*"), item->transform());
    EXPECT_TRUE(log.Contains("Active Transform found: Item*3 Id:" + std::to_string(item->InstanceId())));
    EXPECT_EQ(CommonUtils::GetTarget("RootUI", "Panel/Missing"), nullptr);
    EXPECT_TRUE(log.Contains("No active Transform found."));

    log.Clear();
    // An unknown tag gives null without a log line, unlike a path that fails below a known tag.
    EXPECT_EQ(CommonUtils::GetTarget("NobodyHasThis", "Panel"), nullptr);
    EXPECT_TRUE(log.Entries().empty());

    // Counts direct children only, inactive ones included: three Panels, not the four objects
    // below them.
    EXPECT_EQ(CommonUtils::GetTransformChilds(root->transform()).size(), 3u);
    // The last argument carries the change down to the children, which is why the item is checked
    // as well.
    CommonUtils::ChangeLayer(panel->transform(), "UI", true);
    EXPECT_EQ(panel->layer(), Moru::Constant::Layer::UILayerId());
    EXPECT_EQ(item->layer(), Moru::Constant::Layer::UILayerId());
    CommonUtils::ChangeLayer(panel->transform(), "No Such Layer", true);
    EXPECT_TRUE(log.Contains("Layer中不存在,请手动添加LayerName"));
    EXPECT_EQ(Moru::Constant::Layer::TargetableObjectLayerId(), engine::Layers::ByName("Targetable Object"));
    // The equality above would also hold if both lookups failed in the same way; this rules out a
    // negative result.
    EXPECT_GE(Moru::Constant::Layer::TargetableObjectLayerId(), 0);
}

TEST(UtilitiesTest, FlatGeometry) {
    // Rotation is about the y axis and the height is dropped: 90 degrees turn +z into +x, and +x
    // into -z.
    ExpectNear(MathUtils::SetRotationMatrix({0.f, 5.f, 1.f}, 90.f), {1.f, 0.f, 0.f});
    ExpectNear(MathUtils::SetRotationMatrix({1.f, 0.f, 0.f}, 90.f), {0.f, 0.f, -1.f});
    // The direction is end minus start with y set to 0, and it is not normalised: (4 - 1, 0, 5 -
    // 1).
    ExpectNear(MathUtils::GetDirection(glm::vec3(1, 7, 1), glm::vec3(4, -3, 5)), {3.f, 0.f, 4.f});
    // The height difference of 100 is ignored, leaving the 3-4-5 triangle.
    EXPECT_FLOAT_EQ(MathUtils::GetDistance(glm::vec3(0.f), glm::vec3(3, 100, 4)), 5.f);
    EXPECT_FLOAT_EQ(MathUtils::GetDistanceSqrMagnitude(glm::vec3(0.f), glm::vec3(3, 100, 4)), 25.f);
    // The flat pair is x and z, so y is lost on the way there and comes back as 0.
    EXPECT_EQ(MathUtils::GetVector2({1.f, 2.f, 3.f}), glm::vec2(1.f, 3.f));
    EXPECT_EQ(MathUtils::GetVector3({1.f, 3.f}), glm::vec3(1.f, 0.f, 3.f));

    // Start below-left of the end (case A) and above-left (case B).
    const glm::vec3 s(0, 0, 7), e(10, 20, 0), b(10, -20, 0);
    // The same position name lands differently in the two cases. Going up to e, MPT_LeftMiddle
    // keeps the start's x and takes half the height; going down to b, it takes half the width and
    // keeps the start's y. The z comes from the start in both.
    ExpectNear(MathUtils::GetMiddlePos(s, e, MiddlePosType::MPT_LeftMiddle), {0, 10, 7});
    ExpectNear(MathUtils::GetMiddlePos(s, e, MiddlePosType::MPT_RightTopMiddle), {10, 10, 7});
    ExpectNear(MathUtils::GetMiddlePos(s, b, MiddlePosType::MPT_LeftMiddle), {5, 0, 7});
    ExpectNear(MathUtils::GetMiddlePos(s, b, MiddlePosType::MPT_RightTop), {0, -20, 7});
    // A value outside the enum falls back to the start point.
    ExpectNear(MathUtils::GetMiddlePos(s, e, static_cast<MiddlePosType>(9)), {0, 0, 7});
    // NaN compares false with everything, so neither case applies and the result is the zero
    // vector.
    ExpectNear(MathUtils::GetMiddlePos({NAN, 0, 7}, e, MiddlePosType::MPT_LeftTop), {0, 0, 0});

    harness::Loop rt{harness::EngineOnly};
    engine::GameObject* go = engine::GameObject::Create("Ant");
    EXPECT_TRUE(MathUtils::IsFacingRight(go->transform()));
    MathUtils::FacingLeft(go->transform());
    EXPECT_FALSE(MathUtils::IsFacingRight(go->transform()));
    MathUtils::FacingRight(go->transform());
    EXPECT_TRUE(MathUtils::IsFacingRight(go->transform()));
}

TEST(UtilitiesTest, BezierCurves) {
    const std::vector<glm::vec3> anchors = {{0, 0, 0}, {10, 10, 0}, {20, 0, 0}};
    // At t = 0.5 the weights are 0.25, 0.5 and 0.25: x = 5 + 5 = 10 and y = 0.5 * 10 = 5.
    ExpectNear(Moru::BezierPath::MultiPointBezier(anchors, 0.5f), {10, 5, 0});
    // No anchors give the zero vector rather than an error.
    ExpectNear(Moru::BezierPath::MultiPointBezier({}, 0.5f), {0, 0, 0});
    // Four points are taken at t = 0, 0.25, 0.5 and 0.75, so the last anchor itself is not among
    // them.
    const auto points = Moru::BezierPath::CreateBezierPoints(anchors, 4);
    ASSERT_EQ(points.size(), 4u);
    for (int i = 0; i < 4; ++i)
        ExpectNear(points[size_t(i)], Moru::BezierPath::MultiPointBezier(anchors, i * 0.25f));
    ExpectNear(points[0], {0, 0, 0});
    ExpectNear(points[1], {5, 3.75f, 0});
    // This is the binomial coefficient: choosing 2 out of 5 gives 10, and choosing none gives 1.
    EXPECT_FLOAT_EQ(Moru::BezierPath::erxiangshi(5, 2), 10.f);
    EXPECT_FLOAT_EQ(Moru::BezierPath::erxiangshi(4, 0), 1.f);

    // The control point is the midpoint raised by the height, here (2, 2, 0). Unlike the points
    // above, these start after t = 0 and include t = 1.
    const auto arc = CommonUtils::getBezierPath(2, {0, 0, 0}, {4, 0, 0}, 2.f);
    ASSERT_EQ(arc.size(), 2u);
    ExpectNear(arc[0], {2, 1, 0}); // t = 0.5: a quarter of the way up the raised midpoint
    ExpectNear(arc[1], {4, 0, 0}); // ends on the end point
    ExpectNear(Moru::Tools::Bezier({0, 0, 0}, {1, 2, 0}, {2, 0, 0}, 0.5f), {1, 1, 0});
}

TEST(UtilitiesTest, EnumHelpersAndRandomPicks) {
    // The six values run from 0 to 5, which also fixes the upper bound of the random picks below.
    EXPECT_EQ(Moru::Tools::GetEnumLength<MiddlePosType>(), 6);
    EXPECT_EQ(Moru::Tools::GetEnumByIndex<MiddlePosType>(4), MiddlePosType::MPT_RightTop);
    EXPECT_EQ(Moru::Tools::GetEnumValues<Moru::RoomType>().front(), Moru::RoomType::None);
    for (int i = 0; i < 50; ++i) {
        // The argument is the lowest value that may be drawn, itself included.
        const auto v = CommonUtils::RandomRange<MiddlePosType>(3);
        EXPECT_GE(int(v), 3);
        EXPECT_LE(int(v), 5);
    }
}

// A screen-covering form image on a canvas with a hit tester, and a world collider.
class PointerTest : public ::testing::Test {
protected:
    // The loop is a member, so it exists before these objects are made. The camera at z = -10
    // looks along +z at the collider left at the origin. The final step lets the scene run one
    // frame before a test points at anything.
    void SetUp() override {
        engine::GameObject* es = engine::GameObject::Create("EventSystem");
        es->AddComponent<engine::EventSystem>();
        engine::GameObject* camGo = engine::GameObject::Create("Main Camera");
        camGo->transform()->SetPosition({0.f, 0.f, -10.f});
        camera = camGo->AddComponent<engine::Camera>();
        camera->isMain = true;
        engine::GameObject* canvasGo = engine::GameObject::Create("Canvas");
        canvasGo->UseTransform<engine::RectTransform>();
        canvasGo->AddComponent<engine::Canvas>();
        canvasGo->AddComponent<engine::HitTester>();
        form = engine::GameObject::Create("ClickNoIgnore", canvasGo);
        auto* rect = form->UseTransform<engine::RectTransform>();
        rect->SetAnchors({0.f, 0.5f}, {1.f, 1.f}); // the upper half of the screen
        rect->SetSizeOffset({0.f, 0.f});
        form->SetLayer(engine::Layers::ByName("UI"));
        form->AddComponent<engine::Image>();
        engine::GameObject* box = engine::GameObject::Create("Egg");
        box->SetLayer(engine::Layers::ByName("Egg"));
        box->AddComponent<engine::BoxCollider>();
        rt->Step(1.f / 60.f);
    }
    void PointAt(glm::vec2 p) {
        // Input is scripted for the coming frame, and the step then makes that frame the current
        // one.
        engine::Input::Script().MouseMove(engine::Time::frame + 1, p);
        rt->Step(1.f / 60.f);
    }
    harness::Loop rt{harness::EngineOnly};
    engine::Camera* camera = nullptr;
    engine::GameObject* form = nullptr;
};

TEST_F(PointerTest, FormsCatchThePointerAndTheWorldRayHitsColliders) {
    // The form begins at half of a 1920 screen, so y = 959 lies just one pixel below it.
    const glm::vec2 top(540.f, 1700.f), bottom(540.f, 960.f - 1.f);
    PointAt(top);
    EXPECT_TRUE(Moru::Tools::IsPointerOverGameObject());
    EXPECT_TRUE(Moru::Tools::IsPointerOverGameObject(top));
    // On a phone the user-interface ray follows the first touch.
    EXPECT_FALSE(CommonUtils::IsClickUI());
    engine::Input::Script().Press(engine::Time::frame + 1, top);
    rt->Step(1.f / 60.f);
    EXPECT_TRUE(CommonUtils::IsClickUI());
    engine::Input::Script().Release(engine::Time::frame + 1, top);
    // Two frames: one in which the release arrives and one after it with no touch left.
    rt->RunFrames(2, 1.f / 60.f);
    PointAt(bottom);
    EXPECT_FALSE(Moru::Tools::IsPointerOverGameObject());
    EXPECT_FALSE(Moru::Tools::IsPointerOverGameObject(bottom));

    engine::App::isEditor = true; // the editor reads the mouse; elsewhere a touch or (0, 0)
    PointAt(top);
    EXPECT_TRUE(CommonUtils::IsClickUI());
    // Forms listed in the argument are left out of the hit, so the same point now counts as free.
    EXPECT_FALSE(CommonUtils::IsClickUI({form->transform()}));
    engine::App::isEditor = false;

    // The screen centre looks straight at the collider from the main camera.
    PointAt({540.f, 960.f});
    engine::RayHit hit;
    const int egg = engine::Layers::ByName("Egg");
    EXPECT_TRUE(CommonUtils::GetRayHitFromCamera(egg, hit));
    EXPECT_EQ(hit.transform->gameObject()->name(), "Egg");
    // The ray still meets the egg, but the layer asked for is another one.
    EXPECT_FALSE(CommonUtils::GetRayHitFromCamera(egg + 1, hit));
    EXPECT_EQ(CommonUtils::getAllRayHitFromCamera(true, egg).size(), 1u);
    EXPECT_EQ(CommonUtils::getAllRayHitFromCamera(true, egg + 1).size(), 0u);
    // With false the layer argument is not used as a filter, so the egg is found again.
    EXPECT_EQ(CommonUtils::getAllRayHitFromCamera(false, 0).size(), 1u);
}

TEST(UtilitiesTest, BehaviourTreesLoadByNameFromTheBuiltInResources) {
    namespace fs = std::filesystem;
    harness::TempDir folder("moru_trees");
    const std::string dir = folder.Path();
    fs::create_directories(fs::path(dir) / "Builtin" / "BehaviorTree");
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the load.
    std::ofstream(fs::path(dir) / "Builtin" / "BehaviorTree" / "SoldierAnt.json")
        << R"({"root": {"type": "Patrol"}})";
    harness::Folders folders;
    folders.UseContent(dir);
    {
        harness::Loop rt{harness::EngineOnly};
        engine::LogCapture log;
        // Without the resource service there is nothing to load from.
        EXPECT_EQ(Moru::ResourcesLoadMgr::LoadBehaviorTree("SoldierAnt"), nullptr);
        EXPECT_TRUE(log.Contains(engine::LogType::Error, "SoldierAnt"));

        framework::Framework::Install(*rt).Add<framework::ResourceService>();
        // The tree's tasks are registered by the game; here only a task of that name is.
        platform::TreeNodeTypes::Register<platform::TreeAction>("Patrol");
        auto tree = Moru::ResourcesLoadMgr::LoadBehaviorTree("SoldierAnt");
        ASSERT_TRUE(tree);
        EXPECT_EQ(tree->Name(), "SoldierAnt");
        EXPECT_EQ(tree->Root().type, "Patrol");
        log.Clear();
        EXPECT_EQ(Moru::ResourcesLoadMgr::LoadBehaviorTree("Wasp"), nullptr);
        EXPECT_TRUE(log.Contains(engine::LogType::Error, "BehaviorTree/Wasp"));
        // A name never reaches a file outside the built-in resources.
        std::ofstream(fs::path(dir) / "SoldierAnt.json") << R"({"root":"Outside"})";
        // Two steps up from the tree folder is where the file above was just written, so the null
        // does not come from a missing file.
        EXPECT_EQ(Moru::ResourcesLoadMgr::LoadBehaviorTree("../../SoldierAnt"), nullptr);
    }
}

} // namespace
