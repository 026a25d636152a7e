/*
 * Flies icons through the fly service in a headless game and judges each flight from outside, by
 * the pool's counts, the icons' active flags and their positions. A call to the service records a
 * flight, the frames that follow load or reuse a pooled object for it, and the object goes back to
 * its pool when the flight ends. Tests therefore depend on how many frames run between a call and
 * a check. The last test needs no game: it evaluates the curve function at chosen times.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Rng.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "framework/Framework.h"
#include "framework/ObjectPool.h"
#include "framework/ResourceService.h"
#include "platform/PlatformSystems.h"
#include "shell/ShellTypes.h"
#include "shell/forms/IconFlyCompoment.h"
#include "support/GameHarness.h"

namespace {

using Moru::IconCurveFlyBase;
using Moru::IconData;
using Moru::IconFlyCompoment;

// The game's fly assets, the object pool and loads, and the fly service on its canvas.
class IconFly : public harness::GameHarness {
protected:
    // The reset comes first so that state left by an earlier test can't leak in. The services and
    // the canvas child are in place before the fly component is added, and one frame then runs
    // before any test calls it. The fixed seed makes the random numbers repeat from run to run.
    void SetUp() override {
        harness::ResetGame();
        folders.UseGameContent();
        runtime.Start(platform::InstallPlatformSystems);
        engine::RegisterEngineTypes();
        Moru::RegisterShellEntryTypes();
        fw = &framework::Framework::Install(*runtime);
        fw->Add<framework::ResourceService>();
        pools = &fw->Add<framework::ObjectPool>();
        engine::Rng::Seed(7);
        engine::GameObject* host = engine::GameObject::Create("IconFly");
        engine::GameObject* canvas = engine::GameObject::Create("IconInstances", host);
        canvas->UseTransform<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        fly = host->AddComponent<IconFlyCompoment>();
        Frames(1);
    }
    void TearDown() override {
        harness::ResetGame();
        GameHarness::TearDown();
    }
    // Pools are kept by asset name, so flights of different assets are counted apart.
    framework::ObjectPoolOf<Moru::IconFlyObject>* Pool(const std::string& asset = "IconFlyRewrad") {
        return pools->GetPool<Moru::IconFlyObject>(asset);
    }
    // Every icon gets the same start point, so differences between icons within a flight don't
    // come from this data.
    std::vector<IconData> Icons(int n, glm::vec2 at = {100.f, 200.f}) {
        return std::vector<IconData>(size_t(n),
                                     IconData{"Award/icon_rou", glm::vec3(at, 0.f), glm::vec3(1.f)});
    }
    // Skips empty slots and reads each icon's own flag, because a reused object can hold more
    // icons than its flight needs.
    static int Active(const IconCurveFlyBase& f) {
        int n = 0;
        for (auto& icon : f.allIcons)
            if (icon && icon->gameObject()->IsActiveSelf()) ++n;
        return n;
    }
    // Rounds to the nearest whole frame, since plain truncation could drop a frame when the
    // division lands just below a whole number. With 12 frames to 0.2 s, 1.15 s becomes 69 frames.
    void Seconds(float s) { Frames(int(std::lround(s / harness::kStep))); }

    framework::Framework* fw = nullptr;
    framework::ObjectPool* pools = nullptr;
    IconFlyCompoment* fly = nullptr;
};

TEST_F(IconFly, HallCollectionsFlyAtMostTenAndOfflineCrystalsEndLeftOfTheCounter) {
    // 25 icons are cut to the limit of 10, while 3 stay 3. No frame runs in this test: the flights
    // are read as soon as they are recorded.
    fly->FlyHallColloct(25, glm::vec3(0.f), Moru::HallFoodType::plant);
    fly->FlyHallColloct(3, glm::vec3(0.f), Moru::HallFoodType::meat);
    ASSERT_EQ(fly->Flights().size(), 2u);
    EXPECT_EQ(fly->Flights()[0].iconCount, 10u);
    EXPECT_EQ(fly->Flights()[1].iconCount, 3u);
    EXPECT_EQ(fly->Flights()[0].assetName, "IconFlyRewrad");

    fly->FlyOfflineColloct(10, Moru::HallFoodType::plant);
    fly->FlyOfflineColloct(10, Moru::HallFoodType::mine2_Ice);
    // The two hall flights hold places 0 and 1, so the offline ones are 2 (plant) and 3
    // (crystals). The crystals end 350 further left at the same height.
    const auto& flights = fly->Flights();
    EXPECT_FLOAT_EQ(flights[3].endPos.x, flights[2].endPos.x - 350.f);
    EXPECT_FLOAT_EQ(flights[3].endPos.y, flights[2].endPos.y);
}

TEST_F(IconFly, TwoFlightsTakeTwoObjectsAndALaterOneReusesOne) {
    fly->ShowFlyDebris("IconFlyRewrad", Icons(3), glm::vec3(400.f, 900.f, 0.f), true);
    fly->ShowFlyDebris("IconFlyRewrad", Icons(2), glm::vec3(400.f, 900.f, 0.f), true);
    // Gives the loads time to finish; both flights are still in the air, so neither can borrow the
    // other's object.
    Frames(3);
    ASSERT_NE(Pool(), nullptr);
    EXPECT_EQ(Pool()->Count(), 2);
    EXPECT_EQ(Pool()->InUseCount(), 2);
    Seconds(2.f);
    EXPECT_EQ(Pool()->FreeCount(), 2);
    // No frame runs after this call, so an object already in use shows that it came straight from
    // the free ones.
    fly->ShowFlyDebris("IconFlyRewrad", Icons(4), glm::vec3(400.f, 900.f, 0.f), true);
    EXPECT_EQ(Pool()->Count(), 2);
    EXPECT_EQ(Pool()->InUseCount(), 1) << "taken from the pool at once, nothing loaded";
}

TEST_F(IconFly, ABigFlightGrowsTheObjectAndASmallOneLeavesTheRestOff) {
    fly->ShowFlyDebris("IconFlyRewrad", Icons(12), glm::vec3(400.f, 900.f, 0.f), true);
    Frames(3);
    auto* object = engine::Query::FindComponent<IconCurveFlyBase>(true);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->allIcons.size(), 12u) << "five images grow to the flight's twelve";
    EXPECT_TRUE(object->gameObject()->Get<engine::Canvas>()->ownSorting);
    Seconds(2.f);
    // The object is switched off rather than destroyed, which is why the pointer stays usable for
    // the second flight below.
    EXPECT_FALSE(object->gameObject()->IsActiveSelf()) << "hidden in the pool";

    const float start = engine::Time::time;
    fly->ShowFlyDebris("IconFlyRewrad", Icons(3), glm::vec3(400.f, 900.f, 0.f), false);
    Frames(12); // 0.2 s: all three have left
    EXPECT_TRUE(object->gameObject()->IsActiveSelf());
    EXPECT_EQ(object->allIcons.size(), 12u);
    EXPECT_EQ(Active(*object), 3) << "the other nine stay off";
    // The 3 s limit turns a flight that never returns into a failed check instead of an endless
    // loop.
    while (Pool()->InUseCount() > 0 && engine::Time::time - start < 3.f)
        Frames(1);
    // The time moves in whole frames, so the tolerance of one and a half steps accepts 71 to 73
    // frames around the expected 72.
    EXPECT_NEAR(engine::Time::time - start, 1.2f, 1.5f * harness::kStep);
}

TEST_F(IconFly, AnEmptyFlightGoesBackAtOnceAndIconsLandOnTheirEnd) {
    // A flight without icons still takes an object, which must come back free and not stay in use.
    fly->ShowFlyDebris("IconFlyDebris", {}, glm::vec3(10.f, 10.f, 0.f), false);
    Frames(3);
    ASSERT_NE(Pool("IconFlyDebris"), nullptr);
    EXPECT_EQ(Pool("IconFlyDebris")->Count(), 1);
    EXPECT_EQ(Pool("IconFlyDebris")->FreeCount(), 1);

    // One flight with the end on the start point (no direction) and one across the screen.
    const glm::vec2 end(engine::Screen::Width() * 0.75f, engine::Screen::Height() * 0.9f);
    fly->ShowFlyDebris("IconFlyDebris", Icons(4, end), glm::vec3(end, 0.f), false);
    fly->ShowFlyDebris("IconFlyDebris", Icons(4, {50.f, 60.f}), glm::vec3(end, 0.f), false);
    Frames(3);
    auto objects = engine::Query::FindAllComponents<IconCurveFlyBase>(false);
    ASSERT_EQ(objects.size(), 2u);
    // Just before the last icon's pop ends every icon sits on the end, converted to the canvas.
    Seconds(1.15f);
    for (IconCurveFlyBase* f : objects) {
        for (size_t i = 0; i < 4; ++i) {
            const glm::vec3 p = f->allIcons[i]->transform()->localPosition();
            EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
            // Compares with the end the object itself holds, because the icon positions are local
            // to the canvas while the test passed a screen point.
            EXPECT_NEAR(p.x, f->m_endPos.x, 1e-3f) << i;
            EXPECT_NEAR(p.y, f->m_endPos.y, 1e-3f) << i;
        }
    }
}

// The curve as a function: from the start, through a sideways detour, onto the end at its
// time; start and end at one point stay finite.
TEST(IconCurve, StartsAtTheStartAndEndsOnTheEnd) {
    // Covers both bend directions and the straight line, each with two values of k; neither value
    // may move the ends or change the half-way offset.
    const glm::vec3 s(-100.f, -300.f, 0.f), e(200.f, 500.f, 0.f);
    for (float r : {-1000.f, 0.f, 800.f})
        for (float k : {-20.f, -11.f}) {
            const glm::vec3 a = IconCurveFlyBase::CurveAt(s, e, 1.f, r, k, 0.f);
            const glm::vec3 b = IconCurveFlyBase::CurveAt(s, e, 1.f, r, k, 1.f);
            EXPECT_NEAR(glm::distance(a, s), 0.f, 1e-3f);
            EXPECT_NEAR(glm::distance(b, e), 0.f, 1e-2f);
            // The side speed bends the path off the straight line half-way.
            const glm::vec3 mid = IconCurveFlyBase::CurveAt(s, e, 1.f, r, k, 0.5f);
            const glm::vec2 d = glm::normalize(glm::vec2(e - s));
            // Projects onto the normal of the straight line, which leaves just the sideways
            // distance. A side speed of 800 over one second gives 200 half-way, and -1000 gives
            // 250 on the other side, hence the absolute value.
            const float off = std::abs(glm::dot(glm::vec2(mid - s), glm::vec2(-d.y, d.x)));
            EXPECT_NEAR(off, std::abs(r) * 0.25f, 1e-1f) << r;
        }
    // Without a direction there is no sideways either, so even a side speed of 500 must leave the
    // point where it is.
    const glm::vec3 same = IconCurveFlyBase::CurveAt(s, s, 1.f, 500.f, -15.f, 0.4f);
    EXPECT_TRUE(std::isfinite(same.x) && std::isfinite(same.y));
    EXPECT_NEAR(glm::distance(same, s), 0.f, 1e-3f);
}

} // namespace
