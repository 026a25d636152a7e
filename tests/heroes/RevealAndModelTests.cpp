/*
 * Checks how a hero is presented: the reveal popup with its texts, the model with its stars and
 * level label, and the camera that looks at such models. The fixtures bring the game up in the
 * same order, base SetUp, then Prepare, then StartWithProbes, before a form, an entity or a camera
 * is created. Popup and model are opened through the game's own services and then observed while
 * simulated time runs, since their changes spread over frames. The camera tests replace the
 * scene's main camera with their own and move it by simulated drags and pinches.
 */
#include <string>
#include <vector>

#include "HeroUiTest.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Screen.h"
#include "framework/EntityService.h"
#include "heroes/hatch/HeroReveal.h"
#include "heroes/hatch/UISpecialAntHatch.h"
#include "heroes/lineup/SpecialAntHighEntity.h"
#include "shell/entities/EntityExtension.h"
#include "tables/managers/PlainTableMgrs.h"

namespace herotest {
namespace {

using Moru::HeroReveal;
using uitest::UiDriver;

// The two lookups are static and need no running game, hence a plain test without a fixture.
TEST(HeroRevealLook, QualityAndClassTexts) {
    struct Case {
        Moru::QualityType quality;
        std::string colour, key;
    } cases[] = {{Moru::QualityType::Rare, "4ea0f8", "76004"},
                 {Moru::QualityType::Epic, "c056fd", "76005"},
                 {Moru::QualityType::Legend, "ff9519", "76006"},
                 {Moru::QualityType::Myth, "", "76007"},
                 {Moru::QualityType::None, "", ""}};
    for (const auto& c : cases) {
        const auto [colour, key] = HeroReveal::QualityLook(c.quality);
        EXPECT_EQ(colour, c.colour);
        EXPECT_EQ(key, c.key);
    }
    EXPECT_EQ(HeroReveal::ClassKey(Moru::SpecialAntType::Garrison), "76015");
    EXPECT_EQ(HeroReveal::ClassKey(Moru::SpecialAntType::None), "");
}

// Brings up the game that the popup is opened in; each test then hands it its own queue of heroes.
class Popup : public HeroUiTest {
protected:
    void SetUp() override {
        HeroUiTest::SetUp();
        Prepare(false);
        StartWithProbes();
    }
};

// Both heroes are marked new, yet only the second is queued with the new flag. The badge and the
// clearing of the mark must both go by that flag, so the first hero keeps its mark after being
// shown.
TEST_F(Popup, RevealsEachHeroAndClearsOnlyTheNewMarksItShowed) {
    auto seen = Owned(10101);
    auto fresh = Owned(10201);
    ASSERT_TRUE(seen->IsNew);
    ASSERT_TRUE(fresh->IsNew);
    // The first hero's flag comes from the map; the next ones' from their own marks.
    Moru::HeroReveal::Queue heroes{{seen, false}, {fresh, true}};
    auto* form = Open<Moru::UISpecialAntHatchTip>(Moru::UIFormId::UISpecialAntHatchTip, heroes);
    ASSERT_NE(form, nullptr);
    // Gives the first hero's reveal time to play out before the tap that asks for the next one.
    Seconds(1.7f);
    EXPECT_FALSE(UiDriver::Shown(UiDriver::Find(form, "AntBG/NewObj")));
    EXPECT_TRUE(seen->IsNew);
    driver->Click(form, "AntBG");
    Seconds(1.7f);
    EXPECT_TRUE(UiDriver::Shown(UiDriver::Find(form, "AntBG/NewObj")));
    EXPECT_FALSE(fresh->IsNew);
    // Zeroed so that a value above 0 after the last tap shows that finishing the queue set the
    // timer again.
    Moru::ArchiveMgr::Instance()->remainTime = 0.f;
    driver->Click(form, "AntBG");
    Frames(30);
    EXPECT_EQ(Form(Moru::UIFormId::UISpecialAntHatchTip), nullptr);
    EXPECT_GT(Moru::ArchiveMgr::Instance()->remainTime, 0.f);
}

// Nothing waits between opening and tapping, so the tap arrives during the animation. With a
// single hero queued it closes the form anyway.
TEST_F(Popup, OneHeroClosesAtTheFirstTapEvenWhileItAnimates) {
    Moru::HeroReveal::Queue heroes{{Owned(10101), true}};
    auto* form = Open<Moru::UISpecialAntHatchTip>(Moru::UIFormId::UISpecialAntHatchTip, heroes);
    ASSERT_NE(form, nullptr);
    driver->Click(form, "AntBG");
    Frames(30);
    EXPECT_EQ(Form(Moru::UIFormId::UISpecialAntHatchTip), nullptr);
}

class DisplayModel : public HeroUiTest {
protected:
    void SetUp() override {
        HeroUiTest::SetUp();
        Prepare(false);
        StartWithProbes();
    }
    // Shows the display entity of a hero and waits for it. The entity arrives through a callback,
    // so the loop runs until that has set the pointer; null comes back if it doesn't arrive in
    // time or its logic is of another type, and the caller has to assert on it.
    Moru::SpecialAntHighEntity* Show(int heroId) {
        auto* entities = framework::Svc<framework::EntityService>();
        // Display entities are numbered from the hero id: 10201 becomes 210201.
        const int entityId = 200000 + heroId;
        Moru::SpecialAntHighEntity* shown = nullptr;
        Moru::EntityExtension::ShowEntityCallBack(
            *entities, Moru::DTEntityMgr::Instance().GetDataById(entityId),
            [&](framework::Entity* e) { shown = dynamic_cast<Moru::SpecialAntHighEntity*>(e->Logic()); },
            std::make_shared<Moru::SpecialAntHighData>(Moru::EntityExtension::GenerateSerialId(), entityId));
        RunUntil([&] { return shown != nullptr; }, 100);
        return shown;
    }
    // The x of each shown star of the shown tier, in child order.
    static std::vector<float> Stars(Moru::SpecialAntHighEntity* m, int* tier = nullptr) {
        // Hidden rows are skipped. If two tiers were shown at once, their stars would run together
        // and the count would give it away. With no row shown, tier keeps the caller's value,
        // which is why the test starts it at -1.
        std::vector<float> xs;
        for (size_t t = 0; t < m->starTF->ChildCount(); ++t) {
            auto* row = m->starTF->Child(t);
            if (!row->gameObject()->IsActiveSelf()) continue;
            if (tier) *tier = int(t);
            for (size_t j = 0; j < row->ChildCount(); ++j)
                if (row->Child(j)->gameObject()->IsActiveSelf())
                    xs.push_back(row->Child(j)->localPosition().x);
        }
        return xs;
    }
};

TEST_F(DisplayModel, StarsSpreadByTierAndTheLabelCountsUp) {
    auto* model = Show(10201);
    ASSERT_NE(model, nullptr);
    EXPECT_FALSE(model->uiTF->gameObject()->IsActiveSelf());
    // Neighbouring stars are 0.7 apart and centred: two stand at -0.35 and 0.35, five at 0 and
    // then in pairs at 0.7 and 1.4 to either side. The sixth star starts the next tier, so 6 shows
    // a single star at 0 in tier 1.
    struct Case {
        int stars, tier;
        std::vector<float> xs;
    } cases[] = {
        {1, 0, {0.f}}, {2, 0, {-0.35f, 0.35f}}, {5, 0, {0.f, 0.7f, -0.7f, 1.4f, -1.4f}}, {6, 1, {0.f}}};
    for (const auto& c : cases) {
        model->SetStarNum(c.stars);
        int tier = -1;
        const auto xs = Stars(model, &tier);
        EXPECT_EQ(tier, c.tier) << c.stars;
        ASSERT_EQ(xs.size(), c.xs.size()) << c.stars;
        for (size_t j = 0; j < xs.size(); ++j)
            EXPECT_NEAR(xs[j], c.xs[j], 1e-4f) << c.stars << " star " << j;
    }

    auto hero = Owned(10201, 3, 30);
    model->SetInfo(*hero);
    EXPECT_TRUE(model->uiTF->gameObject()->IsActiveSelf());
    EXPECT_TRUE(model->m_behavior->IsRunning());
    EXPECT_EQ(model->lvTxt->text, "Lv30");
    // The label doesn't jump. It still reads 30 at 0.45 s, is somewhere between at 1.05 s and has
    // reached 80 by 1.65 s.
    model->Lv(80);
    Seconds(0.45f);
    EXPECT_EQ(model->lvTxt->text, "Lv30");
    Seconds(0.6f);
    EXPECT_GT(model->lv, 30);
    EXPECT_LT(model->lv, 80);
    Seconds(0.6f);
    EXPECT_EQ(model->lvTxt->text, "Lv80");

    // Under a preview camera it stands still without its label.
    model->ShowModle(10201);
    EXPECT_FALSE(model->uiTF->gameObject()->IsActiveSelf());
    EXPECT_FALSE(model->m_behavior->IsRunning());
}

// A showcase camera of its own in the colony scene, flagged main while enabled.
class ShowcaseCamera : public HeroUiTest {
protected:
    // The scene's main camera is switched off before the new one is flagged, so that
    // Cameras::Main() has one answer, which the first camera test asserts.
    void SetUp() override {
        HeroUiTest::SetUp();
        Prepare(false);
        StartWithProbes();
        if (auto* main = engine::Cameras::Main()) main->SetEnabled(false);
        auto* go = engine::GameObject::Create("RaiseCam");
        // Ten units back from the plane z = 0; TargetAt relies on this distance for its depth.
        go->transform()->SetPosition({0.f, 0.f, -10.f});
        cam = go->AddComponent<engine::Camera>();
        cam->isMain = true;
        // The zoom limits tested below follow from this value: 40 - 20 = 20 and 40 + 15 = 55.
        cam->fov = 40.f;
        follow = go->AddComponent<Moru::CameraRaise>();
        Frames(2);
    }
    // Turns fractions of the screen into pixels, so the gestures hold at any resolution. A larger
    // fy lies higher up.
    glm::vec2 Screen(float fx, float fy) {
        return {fx * float(engine::Screen::Width()), fy * float(engine::Screen::Height())};
    }
    // A target at that screen x on the plane z = 0.
    engine::Transform* TargetAt(float screenX) {
        auto* go = engine::GameObject::Create("Target");
        // Depth 10 is the camera's distance from the plane, so this holds while the camera is
        // still at its starting depth. The target is placed for the camera's present position;
        // moving the camera afterwards changes its place on the screen.
        const glm::vec3 w = cam->ScreenToWorld({screenX, float(engine::Screen::Height()) / 2.f, 10.f});
        go->transform()->SetPosition(w);
        return go->transform();
    }
    // Finger 0 lands a frame before finger 1, as fingers do; the spacing then goes from
    // one value to another over frames and both lift.
    void Pinch(float from, float to, int frames) {
        auto& s = engine::Input::Script();
        // The script starts on the next frame. With 6 steps, finger 0 lands at f and finger 1 at f
        // + 1, the moves fill f + 2 to f + 7 and both lift at f + 8, which is 9 frames from now;
        // the 10 frames run at the end cover it all.
        const int64_t f = engine::Time::frame + 1;
        const glm::vec2 c = Screen(0.5f, 0.5f);
        // The fingers lie on either side of the centre, half the spacing each: a spacing of 100
        // puts them at -50 and +50 pixels.
        auto at = [&](float spacing, int finger) {
            return c + glm::vec2((finger ? 0.5f : -0.5f) * spacing, 0.f);
        };
        s.Press(f, at(from, 0), 0).Press(f + 1, at(from, 1), 1);
        float spacing = from;
        for (int k = 1; k <= frames; ++k) {
            spacing = from + (to - from) * float(k) / float(frames);
            s.Move(f + 1 + k, at(spacing, 0), 0).Move(f + 1 + k, at(spacing, 1), 1);
        }
        s.Release(f + frames + 2, at(spacing, 0), 0).Release(f + frames + 2, at(spacing, 1), 1);
        Frames(frames + 4);
    }
    engine::Camera* cam = nullptr;
    Moru::CameraRaise* follow = nullptr;
};

// A target at the middle or at x = 201 leaves the camera alone, one at 150 starts the following.
// The margin at the left edge thus ends somewhere between the two.
TEST_F(ShowcaseCamera, FollowsModelsNearTheEdgeAndADragEndsIt) {
    ASSERT_EQ(engine::Cameras::Main(), cam);
    follow->SetTarget(TargetAt(float(engine::Screen::Width()) / 2.f));
    EXPECT_FALSE(follow->isFollow);
    follow->SetTarget(TargetAt(201.f));
    EXPECT_FALSE(follow->isFollow);
    follow->SetTarget(TargetAt(150.f));
    EXPECT_TRUE(follow->isFollow);
    // Following moves the camera sideways towards the target, so x must fall while the height
    // stays at 0.
    const float before = cam->transform()->position().x;
    Frames(5);
    EXPECT_LT(cam->transform()->position().x, before);
    EXPECT_FLOAT_EQ(cam->transform()->position().y, 0.f);
    // A drag in the upper part pans and stops the following.
    driver->DragBetween(Screen(0.5f, 0.8f), Screen(0.9f, 0.9f));
    EXPECT_FALSE(follow->isFollow);
}

TEST_F(ShowcaseCamera, PansOnlyFromTheUpperPartWithinFiveAndPinchesWithinItsRange) {
    const glm::vec3 start = cam->transform()->position();
    // Where the drag begins decides: from 0.3 of the height it does nothing, even though it ends
    // at half the height.
    driver->DragBetween(Screen(0.2f, 0.3f), Screen(0.9f, 0.5f));
    EXPECT_EQ(cam->transform()->position(), start);
    // Six long drags ask for more than the range allows, so the camera must stop at exactly 5 from
    // its start on both axes.
    for (int k = 0; k < 6; ++k) {
        driver->DragBetween(Screen(0.05f, 0.65f), Screen(0.95f, 0.99f), 3);
    }
    EXPECT_NEAR(cam->transform()->position().x, start.x + 5.f, 1e-3f);
    EXPECT_NEAR(cam->transform()->position().z, start.z + 5.f, 1e-3f);
    Pinch(100.f, 400.f, 6); // spreading zooms in
    const float narrower = cam->fov;
    EXPECT_LT(narrower, 40.f);
    // Repeated wide pinches push well past the limit, so the view angle comes to rest on the bound
    // itself and can be compared exactly.
    for (int k = 0; k < 4; ++k)
        Pinch(20.f, 1000.f, 6);
    EXPECT_FLOAT_EQ(cam->fov, 20.f); // F - 20
    for (int k = 0; k < 4; ++k)
        Pinch(1000.f, 20.f, 6);
    EXPECT_FLOAT_EQ(cam->fov, 55.f); // F + 15
}

} // namespace
} // namespace herotest
