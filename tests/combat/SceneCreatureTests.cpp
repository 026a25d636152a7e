// Small scene creatures: the bonus object's tap and the plain scene objects.
#include "combat/CombatTestSupport.h"

#include "combat/SceneCreatures.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "framework/Fsm.h"
#include "framework/UIService.h"
#include "shell/AssetUtility.h"
#include "shell/GameEntry.h"
#include "shell/GameMgr.h"
#include "shell/input/InputComponent.h"
#include "tables/rows/ShellRows.h"

using namespace combattest;

namespace {

class SceneCreatureTest : public CombatTest {
protected:
    static constexpr int SpiderRow = 520;
    std::vector<std::string> ExtraEntityRows() const override {
        return {Row(91004, {"Spark", "Effect", "Effect", "PGYEntity", "300", "1"}),
                Row(SpiderRow, {"Fighter", "Monster", "Monster", "SpiderEntity", "230", "1"})};
    }
    void SetUp() override {
        CombatTest::SetUp();
        fw->Add<framework::Fsm>();
        ui = &fw->Add<framework::UIService>();
        ui->SetGroupHelperType("Moru.UGuiGroupHelper");
        ui->AddGroup("Popup", 0);
        Moru::GameEntry::SetInput(
            engine::GameObject::Create("GameEntry")->AddComponent<Moru::InputComponent>());
        Moru::GameEntry::InitBuiltinComponents();
        FillFromGame<Moru::Rows::DRUIForm>("UIForm");
        auto* cam = engine::GameObject::Create("Main Camera");
        cam->transform()->SetPosition({0, 0, -10});
        camera = cam->AddComponent<engine::Camera>();
        camera->isMain = true;
        game = engine::GameObject::Create("GameMgr")->AddComponent<Moru::GameMgr>();
        // The bonus object, shown as the colony shows it, its model on the "PGY" layer.
        auto data = std::make_shared<Moru::EntityData>(Moru::EntityExtension::GenerateSerialId(), 91004);
        Moru::EntityExtension::ShowEntityCallBack(
            *entities, [](framework::Entity*) {}, data);
        Frames(2);
        auto* shown = entities->GetEntity(data->SerialId());
        ASSERT_NE(shown, nullptr);
        bonus = shown->Logic()->gameObject();
        bonus->SetLayer(engine::Layers::ByName("PGY"));
        bonus->AddComponent<engine::BoxCollider>()->SetSize(glm::vec3(2.f));
        Frames(1);
    }
    bool Requested() const {
        const std::string asset = Moru::AssetUtility::GetUIFormAsset("UIPGYAward");
        return ui->IsLoadingUIForm(asset) || ui->HasUIForm(asset);
    }
    void Tap(const glm::vec3& world) {
        // Pressed in the next frame, released in the one after; the form's load is seen
        // before it completes (the fixture has no form asset).
        engine::Input::Script().Tap(engine::Time::frame + 1, glm::vec2(camera->WorldToScreen(world)));
        Frames(2);
    }
    framework::UIService* ui = nullptr;
    engine::Camera* camera = nullptr;
    Moru::GameMgr* game = nullptr;
    engine::GameObject* bonus = nullptr;
};

TEST_F(SceneCreatureTest, TappingTheBonusOpensItsFormOnlyOutsideFights) {
    struct Case {
        const char* name;
        bool fighting;
        glm::vec3 at;
        bool opens;
    };
    const Case cases[] = {{"during a fight", true, {0, 0, 0}, false},
                          {"beside it", false, {6, 0, 0}, false},
                          {"on it", false, {0, 0, 0}, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        game->isFighting = c.fighting;
        Tap(c.at);
        EXPECT_EQ(Requested(), c.opens);
    }
}

// A spider shows at a third of its size, walks 3 units out on the mesh and runs its one
// state; a route given to the state is walked step by step to its end; hiding it drops
// the machine and returns the state.
TEST_F(SceneCreatureTest, ASpiderWalksItsFirstWayAndThenItsRoute) {
    auto data = std::make_shared<Moru::SpiderData>(Moru::EntityExtension::GenerateSerialId(), SpiderRow);
    data->SetPosition({1, 0, 1});
    Moru::EntityExtension::ShowEntityCallBack(
        *entities, [](framework::Entity*) {}, data);
    Frames(2);
    auto* shown = entities->GetEntity(data->SerialId());
    ASSERT_NE(shown, nullptr);
    auto* spider = shown->LogicAs<Moru::SpiderEntity>();
    ASSERT_NE(spider, nullptr);
    EXPECT_EQ(spider->transform()->localScale(), glm::vec3(0.3f));
    ASSERT_TRUE(spider->m_Agent);
    EXPECT_EQ(spider->m_Agent->destination(), glm::vec3(4, 0, -2));
    ASSERT_NE(spider->m_Fms, nullptr);
    auto* state = dynamic_cast<Moru::SpiderMoveState*>(spider->m_Fms->Current());
    ASSERT_NE(state, nullptr);

    // A walk on the mesh, then the end of the route.
    Moru::PathInfo step;
    step.pathType = Moru::PathType::AI;
    step.targetPos = spider->transform()->position() + glm::vec3(0, 0, 2);
    state->m_PathLst = {step};
    state->SetNextPath();
    EXPECT_EQ(spider->m_Agent->destination(), step.targetPos);
    engine::LogCapture log;
    for (int i = 0; i < 300 && !log.Contains(">>>>>>>>>>>到达终点"); ++i)
        Frames(1);
    EXPECT_TRUE(log.Contains(">>>>>>>>>>>到达终点"));
    EXPECT_FALSE(state->m_CurPathInfo.has_value());
    EXPECT_LE(engine::Vec::Distance(spider->transform()->position(), step.targetPos), 0.3f);

    Moru::EntityExtension::HideEntity(*entities, spider);
    Frames(1);
    EXPECT_EQ(spider->m_Fms, nullptr);
    EXPECT_TRUE(spider->m_StateLst.empty());
}

} // namespace
