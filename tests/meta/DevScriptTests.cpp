// The developer build's test scripts and boss-stat panel, as a developer meets them in a
// scene: what they log, lay out, send and store.
#include "meta/devtools/DevScripts.h"
#include "meta/devtools/UITestBossPanel.h"

#if ANT_DEVELOPER_TOOLS
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "core/Constant.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/DebugGui.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/MeshAnimator.h"
#include "engine/Navigation.h"
#include "engine/SceneDocument.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "framework/Framework.h"
#include "platform/PlatformSystems.h"
#include "shell/forms/ComponentAutoBind.h"
#include "shell/forms/FormWidgets.h"
#include "support/GameHarness.h"
#include "support/UiDriver.h"

namespace {

// Builds small scenes in code, lets one developer script run in each for some frames, and compares
// what it logged, moved or stored with fixed values. The fixture brings up the runtime, the game
// and the framework, then records the log that many of the assertions read. Where a script needs
// its fields set before it wakes, it is added to an inactive object that is switched on
// afterwards. Taps and typed text are scripted input, so they take effect as frames are run. The
// boss panel is cloned from its prefab instead of being built by hand.
class DevScripts : public harness::GameHarness {
protected:
    void SetUp() override {
        GameHarness::SetUp();
        runtime.Start(platform::InstallPlatformSystems);
        harness::ComposeGame();
        framework::Framework::Install(*runtime);
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        // Recording starts last, so messages from the start-up above stay out of it. The tests
        // that compare the complete list of lines depend on that.
        log = std::make_unique<engine::LogCapture>();
    }
    void TearDown() override {
        engine::DebugGui::SetEnabled(false);
        log.reset();
        GameHarness::TearDown();
    }
    // Counts entries whose whole text equals the message, whatever their log type; a match adds 1
    // and a mismatch 0.
    int Count(const std::string& message) const {
        int n = 0;
        for (const auto& e : log->Entries())
            n += e.message == message;
        return n;
    }
    std::vector<std::string> Lines() const {
        std::vector<std::string> out;
        for (const auto& e : log->Entries())
            out.push_back(e.message);
        return out;
    }
    // Focuses a text field with a tap, types into it and confirms, as a player does.
    void Type(engine::GameObject* field, const std::string& text) {
        driver.Click(field);
        // Scripted input is tied to frame numbers. If the click ends at frame 10, the text arrives
        // at 11 and the return key at 12, so the three frames run below reach 13, past both.
        const int64_t f = engine::Time::frame + 1;
        engine::Input::Script().Type(f, text).KeyDown(f + 1, "return");
        Frames(3);
    }
    // The fixed size of 200 by 80 limits how close callers may place widgets. The auto-bind test
    // puts them 200 apart vertically and 300 horizontally, so none overlaps another and takes its
    // tap.
    static engine::GameObject* Widget(engine::GameObject* parent, const std::string& name, glm::vec2 at) {
        auto* o = engine::GameObject::Create(name, parent);
        auto* rect = o->UseTransform<engine::RectTransform>();
        rect->SetSizeOffset({200.f, 80.f});
        rect->SetAnchorPos(at);
        return o;
    }
    static engine::GameObject* Canvas() {
        auto* o = engine::GameObject::Create("Canvas");
        o->UseTransform<engine::RectTransform>();
        o->AddComponent<engine::Canvas>();
        o->AddComponent<engine::HitTester>();
        return o;
    }

    std::unique_ptr<engine::LogCapture> log;
    harness::UiDriver driver{runtime};
};

// The two outputs are told apart by log type: sorted values are warnings, the original list is
// not. The list holds 3 and 4 twice, so a sort that dropped equal values would fail, and the
// "old:" lines prove that sorting left the source order alone.
TEST_F(DevScripts, SortTestLogsTheSortedValuesThenTheListAsItWas) {
    engine::GameObject::Create("Sort")->AddComponent<Moru::SortTest>();
    Frames(1);
    std::vector<std::string> warnings, lines;
    for (const auto& e : log->Entries())
        (e.type == engine::LogType::Warning ? warnings : lines).push_back(e.message);
    EXPECT_EQ(warnings,
              (std::vector<std::string>{"2", "3", "3", "4", "4", "5", "25", "48", "68", "98", "684"}));
    EXPECT_EQ(lines, (std::vector<std::string>{"old:2", "old:4", "old:5", "old:98", "old:3", "old:4",
                                               "old:68", "old:3", "old:684", "old:25", "old:48"}));
}

TEST_F(DevScripts, TestJsonReadsBackWhatItWrote) {
    engine::GameObject::Create("Json")->AddComponent<Moru::TestJson>();
    Frames(1);
    const std::vector<std::string> lines = Lines();
    // The exact count guards the indexing below and also rules out extra lines, such as a callback
    // that ran twice.
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], "TestB OnSerializing");
    EXPECT_EQ(lines[1], "TestB OnSerialized");
    // The text is compared as a whole, so the order of the fields counts too: age, sex, level and
    // testC come before id and name.
    EXPECT_EQ(
        lines[2],
        R"({"age":3,"sex":"female","level":12,"testC":{"id":7,"name":"soldier"},"id":1,"name":"worker"})");
    EXPECT_EQ(lines[3], "TestB OnDeserializing");
    EXPECT_EQ(lines[4], "TestB OnDeserialized");
    EXPECT_EQ(lines[5], "id:1 name:worker age:3 sex:female level:12 testC:7 testcName:soldier ");
}

TEST_F(DevScripts, AutoBindTestCountsItsClicksAndTogglesItsFirstImage) {
    auto* canvas = Canvas();
    auto* panel = Widget(canvas, "AutoBind", {0.f, 0.f});
    // The panel stays inactive while it is put together, so its scripts do not start before the
    // bindings and the children they refer to exist.
    panel->SetActive(false);
    auto* button = Widget(panel, "Btn_Click", {0.f, 200.f});
    button->AddComponent<engine::Image>();
    button->AddComponent<engine::Button>();
    auto* text = Widget(panel, "Txt_Count", {0.f, 0.f})->AddComponent<engine::Text>();
    auto* image = Widget(panel, "Img_1", {0.f, -200.f})->AddComponent<engine::Image>();
    Widget(panel, "Img_2", {300.f, -200.f})->AddComponent<engine::Image>();
    Widget(panel, "Img_3", {-300.f, -200.f})->AddComponent<engine::Image>();
    // The bindings are given as field data, with paths relative to the panel. The first Image
    // entry is Img_1, the one whose visibility the clicks are expected to change.
    panel->AddComponent<Moru::ComponentAutoBindTool>()->ReadFields(
        engine::FieldReader(nlohmann::json{{"bindComs",
                                            {{{"path", "Btn_Click"}, {"type", "Button"}},
                                             {{"path", "Txt_Count"}, {"type", "Text"}},
                                             {{"path", "Img_1"}, {"type", "Image"}},
                                             {{"path", "Img_2"}, {"type", "Image"}},
                                             {{"path", "Img_3"}, {"type", "Image"}}}}}));
    panel->AddComponent<moruhaus::AutoBindTest>();
    panel->SetActive(true);
    Frames(1);
    // Img_1 starts visible, so the first click hides it, the second shows it and the third hides
    // it again; click k is checked against entry k - 1.
    const std::vector<bool> shown = {false, true, false};
    for (int k = 1; k <= 3; ++k) {
        driver.Click(button);
        EXPECT_EQ(text->text(), "点击了按钮" + std::to_string(k) + "次");
        EXPECT_EQ(image->gameObject()->IsActiveSelf(), shown[size_t(k - 1)]) << "click " << k;
    }
    EXPECT_EQ(log->Count(engine::LogType::Error), 0);
}

TEST_F(DevScripts, TestMeshAniLaysOutOnlyAnEntityThatExistsWithinItsGrid) {
    struct Case {
        const char* name;
        bool entity;
        int rows, columns;
        size_t copies;
    };
    // The expected copies are rows times columns, 2 x 3 = 6, and nothing when the entity is
    // missing or a side is negative. The negative grid must also stay free of the "no entity"
    // error, since that check follows the entity flag alone.
    const Case cases[] = {
        {"a 2 x 3 grid", true, 2, 3, 6},
        {"no entity: nothing, and a log line", false, 2, 3, 0},
        {"a grid without rows", true, -4, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, the error of the second case would still be in the log when the third case
        // checks that there is none.
        log->Clear();
        auto* host = engine::GameObject::Create("MeshAni");
        host->SetActive(false);
        auto* ani = host->AddComponent<Moru::TestMeshAni>();
        ani->_rowCount = c.rows;
        ani->_collumnCount = c.columns;
        if (c.entity) {
            auto* ant = engine::GameObject::Create("Ant", host);
            ant->AddComponent<engine::MeshAnimator>()->SetClips(
                {{"Idle", 1.f, true}, {"Attack", 1.f, false}});
            ant->SetActive(false);
            ani->_entity = ant;
        }
        host->SetActive(true);
        Frames(1);
        ASSERT_EQ(ani->m_Animators.size(), c.copies);
        EXPECT_EQ(log->Contains(engine::LogType::Error, "TestMeshAni: no entity"), !c.entity);
        // A case without copies ends here, because back() below must not be called on an empty
        // list.
        if (c.copies == 0) {
            engine::Destroy(host);
            Frames(1);
            continue;
        }
        // The last copy: row 1, column 2, turned about the vertical axis.
        engine::MeshAnimator* last = ani->m_Animators.back().Get();
        // Column 2 at x 1.6 and row 1 at z 0.8 fit a spacing of 0.8 in both directions, starting
        // from the origin. The forward vector along negative z is a half turn.
        EXPECT_LT(glm::distance(last->transform()->localPosition(), glm::vec3(1.6f, 0.f, 0.8f)), 1e-5f);
        EXPECT_LT(glm::distance(last->transform()->forward(), glm::vec3(0.f, 0.f, -1.f)), 1e-5f);
        for (auto& a : ani->m_Animators)
            EXPECT_TRUE(a->IsPlaying());

        ani->animConditionId = 3; // "Attack"
        ani->Play();
        // The Attack clip lasts one second and does not loop, so 1.2 seconds runs past its end.
        // Each of the 6 copies must therefore have logged both events and the finish exactly once.
        runtime.GameSeconds(1.2f);
        for (auto& a : ani->m_Animators)
            EXPECT_EQ(a->CurrentClipName(), "Attack");
        EXPECT_EQ(Count("接收到事件"), int(c.copies));
        EXPECT_EQ(Count("接收到0.85事件"), int(c.copies));
        EXPECT_EQ(Count(">>>>>>>>>>>animation finished:Attack"), int(c.copies));
        // The size of the name table is the first index beyond it. The message below names 10, so
        // valid ids run from 0 to 9.
        ani->animConditionId = int(Moru::Constant::Ant::AniNames.size());
        ani->Play();
        EXPECT_TRUE(log->Contains(engine::LogType::Error, "TestMeshAni: no animation 10"));
        engine::Destroy(host);
        Frames(1);
    }
}

TEST_F(DevScripts, AgentMoveTestSendsTheAgentOnlyWhereTheRayMetTheLand) {
    auto* area = engine::GameObject::Create("Area");
    area->transform()->SetPosition({0.f, 27.1f, 0.f});
    area->AddComponent<engine::NavArea>()->SetSize({60.f, 60.f});
    auto* land = engine::GameObject::Create("Land");
    land->SetLayer(engine::Layers::ByName("Land"));
    land->transform()->SetPosition({5.f, 27.f, 0.f});
    // The box is 0.2 thick around y 27, which puts its top at 27.1, level with the navigation
    // area. A ray from above therefore meets the land at a height the agent can walk on.
    land->AddComponent<engine::BoxCollider>()->SetSize({10.f, 0.2f, 60.f}); // x from 0 to 10
    auto* camera = engine::GameObject::Create("Camera");
    camera->transform()->SetPosition({0.f, 60.f, 0.f});
    // The camera looks straight down, so the usual upward y axis would be parallel to its view; z
    // is given as the up direction instead.
    camera->transform()->SetRotation(engine::Quat::LookRotation({0.f, -1.f, 0.f}, {0.f, 0.f, 1.f}));
    camera->AddComponent<engine::Camera>()->isMain = true;

    auto* carrier = engine::GameObject::Create("Carrier");
    carrier->SetActive(false);
    auto* agent = carrier->AddComponent<engine::NavAgent>();
    // The agent starts disabled so that the check below shows the script enabling it, along with
    // placing the carrier at its starting point.
    agent->SetEnabled(false);
    carrier->AddComponent<Moru::AgentMoveTest>();
    carrier->SetActive(true);
    Frames(1);
    EXPECT_TRUE(agent->enabled());
    EXPECT_LT(glm::distance(carrier->transform()->position(), glm::vec3(-4.300443f, 27.1f, 2.17f)), 1e-3f);
    GameSeconds(2.1f);
    EXPECT_TRUE(log->Contains(">>>>>>>>>Start move"));

    engine::Camera* cam = engine::Cameras::Main();
    ASSERT_NE(cam, nullptr);
    // A tap where the land lies, then one beside it, where the ray meets nothing.
    const glm::vec3 onLand{6.f, 27.1f, 3.f}, beside{-6.f, 27.1f, 3.f};
    const glm::vec3 tapOn = cam->WorldToScreen(onLand), tapBeside = cam->WorldToScreen(beside);
    driver.ClickAt({tapOn.x, tapOn.y});
    // The point goes from world to screen and back through a ray, so a small distance is allowed
    // instead of an exact match.
    EXPECT_LT(glm::distance(agent->destination(), onLand), 0.2f);
    const glm::vec3 sent = agent->destination();
    // This point is inside the navigation area, whose x runs from -30 to 30, but outside the
    // land's 0 to 10. It is the missing hit, not unwalkable ground, that must leave the
    // destination as it was.
    driver.ClickAt({tapBeside.x, tapBeside.y});
    EXPECT_EQ(agent->destination(), sent);
}

TEST_F(DevScripts, AngleTestTurnsTheLightAlongTheImagesWay) {
    // A positive angle turns counterclockwise. The tolerance is needed because the cosine of 90
    // degrees does not come out as exactly zero in floating point.
    EXPECT_LT(glm::distance(Moru::AngleTest::Rotate({1.f, 0.f}, 90.f), glm::vec2(0.f, 1.f)), 1e-6f);
    const glm::vec4 rect{0.f, 0.f, 200.f, 100.f};
    // The results are measured from the middle of the rectangle, with half sizes 100 and 50.
    // Straight right reaches the side at 100; the diagonal reaches the top first, at y 50, and so
    // stops at x 50. A zero direction has no edge to reach and gives zero.
    EXPECT_EQ(Moru::AngleTest::RectIntersect(rect, {1.f, 0.f}), glm::vec2(100.f, 0.f));
    EXPECT_EQ(Moru::AngleTest::RectIntersect(rect, {1.f, 1.f}), glm::vec2(50.f, 50.f));
    EXPECT_EQ(Moru::AngleTest::RectIntersect(rect, {0.f, 0.f}), glm::vec2(0.f, 0.f));

    auto* host = engine::GameObject::Create("Angle");
    // No field of the script is set, so the names and nesting of these children are all it has to
    // find them by.
    auto* panel = engine::GameObject::Create("Panel", host);
    auto* image = engine::GameObject::Create("Image", panel);
    auto* light = engine::GameObject::Create("light", panel);
    auto* target = engine::GameObject::Create("Image (1)", panel);
    target->transform()->SetPosition({30.f, 30.f, 0.f});
    host->AddComponent<Moru::AngleTest>();
    Frames(1);
    host->Get<Moru::AngleTest>()->Play();
    // The check comes while the move is still under way. Going from the origin to (30, 30) is 45
    // degrees; taking off 90 leaves -45, which is read back as 315.
    Frames(10);
    // Moving up and right: 45 degrees, less the light's quarter turn.
    EXPECT_NEAR(light->transform()->localEuler().z, 360.f - 45.f, 1e-2f);
    GameSeconds(3.2f);
    EXPECT_LT(glm::distance(image->transform()->position(), glm::vec3(30.f, 30.f, 0.f)), 1e-3f);
    EXPECT_LT(glm::distance(light->transform()->position(), glm::vec3(30.f, 30.f, 0.f)), 1e-3f);
}

// The panel as the developer folder holds it.
engine::GameObject* OpenBossPanel() {
    const std::string path =
        std::string(ANT_CONTENT_DIR) + "/Developer/Assets/GameMain/Prefabs/UI/UITestBossPanel.prefab";
    auto doc = engine::ParsedDocument::FromFile(path);
    EXPECT_NE(doc, nullptr) << path;
    // The fatal assertions of the test library return void and cannot be used in a function that
    // returns a pointer. The failure is recorded above, null is returned, and the caller's own
    // assertion stops the test.
    if (!doc) return nullptr;
    auto tpl = engine::SceneDocument::BuildTemplate(*doc);
    EXPECT_EQ(Moru::FormWidgets::Missing(*tpl, Moru::UITestBossPanel::WidgetPaths()),
              std::vector<std::string>{});
    // The template is owned here and goes away on return, so the caller gets a clone.
    return engine::Clone(*tpl);
}

TEST_F(DevScripts, TheBossPanelStoresEachFieldInItsStatAndCloses) {
    engine::GameObject* panel = OpenBossPanel();
    ASSERT_NE(panel, nullptr);
    Frames(1);
    using Stat = std::string Moru::TestBossMgr::*;
    // Listed in the order of the panel's rows, so row k belongs to entry k - 1. Moving one entry
    // would pair a row with the wrong stat.
    const Stat stats[] = {&Moru::TestBossMgr::BaseHP,     &Moru::TestBossMgr::BaseATK,
                          &Moru::TestBossMgr::BaseDEF,    &Moru::TestBossMgr::HP_factor,
                          &Moru::TestBossMgr::ATK_factor, &Moru::TestBossMgr::DEF_factor};
    for (int k = 1; k <= 6; ++k) {
        SCOPED_TRACE(k);
        const std::string row = "Image/Grid/Image (" + std::to_string(k) + ")";
        // Each row gets its own text, for example "300_3" for row 3, so a value stored in another
        // row's stat would be noticed.
        const std::string value = std::to_string(k) + "00_3";
        Type(harness::UiDriver::Find(panel, row + "/InputField"), value);
        Moru::TestBossMgr* mgr = framework::Svc<Moru::TestBossMgr>();
        // The manager may not exist before the first button press, so its absence is accepted
        // here. After the press it is fetched again and must be there.
        if (mgr) {
            EXPECT_EQ(mgr->*stats[k - 1], "") << "typing alone stores nothing";
        }
        driver.Click(panel, row + "/Button");
        mgr = framework::Svc<Moru::TestBossMgr>();
        ASSERT_NE(mgr, nullptr);
        EXPECT_EQ(mgr->*stats[k - 1], value);
    }
    // Row 3 is read once more after rows 4 to 6 were stored, to show that later rows did not
    // overwrite it.
    EXPECT_EQ(framework::Svc<Moru::TestBossMgr>()->BaseDEF, "300_3");
    driver.Click(panel, "Close");
    EXPECT_FALSE(panel->IsActiveSelf());
    EXPECT_EQ(log->Count(engine::LogType::Error), 0);
}

} // namespace
#endif
