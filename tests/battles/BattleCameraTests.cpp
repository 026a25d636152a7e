// The battle cameras: the field of view aimed by the sides, whom they follow and when.
#include <gtest/gtest.h>

#include "battles/BattleTestSupport.h"
#include "battles/fight/BattleCameras.h"
#include "engine/Camera.h"
#include "engine/Navigation.h"
#include "shell/GameMgr.h"

namespace battletest {
namespace {

using Moru::CampType;

// Adds a GameMgr, whose isFighting flag starts and ends a battle for the occupy camera, and a
// factory for the camera under test.
class BattleCameraTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        game = engine::GameObject::Create("GameMgr")->AddComponent<Moru::GameMgr>();
    }
    // The position is set before C is added, so a camera script that reads its start position on
    // creation finds pos. The member camera points to the lens of the newest camera made.
    template <class C> C* MakeCamera(glm::vec3 pos = glm::vec3(0.f)) {
        auto* go = engine::GameObject::Create("Main Camera");
        go->transform()->SetPosition(pos);
        camera = go->AddComponent<engine::Camera>();
        return go->AddComponent<C>();
    }
    void Seconds(float s) { runtime->RunGameSeconds(s, 0.05f); }
    Moru::GameMgr* game = nullptr;
    engine::Camera* camera = nullptr;
};

TEST_F(BattleCameraTest, OccupyCameraAimsByTheNumberOfEnemiesOnce) {
    struct Case {
        int enemies;
        float fov;
    };
    for (const Case& c : {Case{2, 45.f}, Case{3, 50.f}, Case{6, 55.f}}) {
        auto* cam = MakeCamera<Moru::CameraLevel02>();
        cam->OwnerCtr = mode;
        // Units of the previous case would otherwise count as enemies too and shift the expected
        // angle.
        mode->EnemyLst->clear();
        for (int i = 0; i < c.enemies; ++i)
            Join({float(i), 0.f, 5.f}, CampType::Enemy);
        game->isFighting = true;
        Frames(1);
        // The target angle is chosen in the first fighting frame: 2 enemies give 45, 3 give 50 and
        // 6 give 55. The lens itself arrives there within 2.1 s, and followSpeed has then dropped
        // from 0.1 to 0.02.
        EXPECT_FLOAT_EQ(cam->preDistance, c.fov) << c.enemies;
        EXPECT_FLOAT_EQ(cam->followSpeed, 0.1f);
        Seconds(2.1f);
        EXPECT_NEAR(camera->fov, c.fov, 1e-3f) << c.enemies;
        EXPECT_FLOAT_EQ(cam->followSpeed, 0.02f);

        // The next battle in the scene tweens nothing.
        game->isFighting = false;
        cam->ResetCamera();
        // A value that no case aims for, so a second tween would show.
        camera->fov = 30.f;
        game->isFighting = true;
        Seconds(2.1f);
        EXPECT_FLOAT_EQ(camera->fov, 30.f);
        EXPECT_TRUE(cam->isEnterFight);
        game->isFighting = false;
        // Removed before the next case, so that an old camera does not react to the shared
        // isFighting flag.
        engine::Destroy(cam->gameObject());
        Frames(1);
    }
}

TEST_F(BattleCameraTest, OccupyCameraFollowsTheClosestAntAWhileThenTheCentre) {
    auto* cam = MakeCamera<Moru::CameraLevel02>({0.f, 20.f, 0.f});
    cam->OwnerCtr = mode;
    auto* far = Join({-10.f, 0.f, 0.f}, CampType::Player);
    auto* near = Join({4.f, 0.f, 0.f}, CampType::Player);
    auto* enemy = Join({6.f, 0.f, 0.f}, CampType::Enemy);
    ASSERT_TRUE(far && near && enemy);
    // The mean of all three units, enemy included. Their x values of -10, 4 and 6 put it near 0.
    const glm::vec3 centre =
        (far->transform()->position() + near->transform()->position() + enemy->transform()->position()) / 3.f;
    game->isFighting = true;
    Seconds(1.9f);
    EXPECT_EQ(cam->target.Get(), near->transform());
    EXPECT_EQ(cam->targetPos, near->transform()->position());
    // Brings the fight to 2.1 s, so the switch from the closest ant to the centre falls between
    // 1.9 and 2.1 s.
    Seconds(0.2f);
    EXPECT_EQ(cam->targetPos, centre);

    // After a reset: only 0.1 s on the closest unit.
    cam->ResetCamera();
    EXPECT_EQ(cam->transform()->position(), glm::vec3(0.f, 20.f, 0.f));
    Frames(1);
    EXPECT_EQ(cam->targetPos, near->transform()->position());
    Seconds(0.1f);
    EXPECT_EQ(cam->targetPos, centre);
    EXPECT_TRUE(cam->isEnterFight);
}

TEST_F(BattleCameraTest, AdventureCameraAimsByHeroesAndKeepsItsTargetWhileNoAgentWalks) {
    struct Case {
        int heroes;
        float fov;
    };
    for (const Case& c : {Case{3, 42.f}, Case{6, 50.f}}) {
        mode->AntLst->clear();
        mode->EnemyLst->clear();
        for (int i = 0; i < c.heroes; ++i)
            Join({float(i), 0.f, 0.f}, CampType::Player);
        // One enemy in both cases, so the difference between 42 and 50 comes from the hero count.
        Join({0.f, 0.f, 10.f}, CampType::Enemy);
        auto* cam = MakeCamera<Moru::CameraLevel04>();
        Frames(1);
        // The camera moves to BornPos by itself, before it has an owner.
        EXPECT_EQ(cam->transform()->position(), cam->BornPos);
        cam->OwnerCtr = mode;
        mode->SetFightState(Moru::FightState::fighting);
        cam->EnterFight();
        Seconds(1.05f);
        EXPECT_NEAR(camera->fov, c.fov, 1e-3f) << c.heroes;
        engine::Destroy(cam->gameObject());
        Frames(1);
    }

    // Works on the six heroes left by the last case.
    auto* cam = MakeCamera<Moru::CameraLevel04>();
    cam->OwnerCtr = mode;
    cam->EnterFight();
    Frames(2);
    const glm::vec3 before = cam->targetPos;
    for (const auto& entry : *mode->AntLst)
        if (auto* unit = Moru::InsectBaseEntity::Of(entry.Get())) {
            // With the agents off, the 20-unit shift must not reach targetPos, though a fresh
            // average would move.
            unit->m_Agent->SetEnabled(false);
            entry->SetPosition(entry->position() + glm::vec3(20.f, 0.f, 0.f));
        }
    Frames(5);
    EXPECT_EQ(cam->targetPos, before);
}

} // namespace
} // namespace battletest
