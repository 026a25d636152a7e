// Arrows, skill shots and element shots: their flights, landings and hits.
#include "combat/CombatTestSupport.h"

#include <glm/geometric.hpp>

#include "combat/effects/Projectiles.h"

using namespace Moru;
using combattest::CombatTest;
using combattest::Row;
using combattest::TestFight;
using combattest::TestFighter;

namespace {

// Flies arrows, skill shots and element shots from launch to landing and checks their arc, their
// reach and the damage they do. A test places fighters, joins them to a camp in the shared fight,
// fills a data record with target and damage, and shows the shot, mostly through Launch. It then
// runs frames until the shot is hidden and compares hit points with the 100 a fighter starts with.
// A record's serial id is the way to ask whether its shot is still in flight.
class Projectiles : public CombatTest {
protected:
    // Adds the entity rows these tests need beyond those of the base fixture. The fourth field
    // carries the name of the logic class the tests ask for, such as SingleArrow.
    std::vector<std::string> ExtraEntityRows() const override {
        return {Row(60008, {"Arrow", "Effect", "Effect", "SingleArrow", "80", "1"}),
                Row(60014, {"Spark", "Effect", "Effect", "Effect", "80", "1"}),
                Row(91102, {"Arrow", "Effect", "Effect", "FlyMineProperTypeEntity", "80", "1"})};
    }
    // The position goes into the record before showing, since the shot starts from there. One
    // frame has already run on return, so the shot has begun to move; the result is null if no
    // entity with that id is there any more.
    template <class TLogic> TLogic* Launch(std::shared_ptr<EntityData> data, const glm::vec3& from) {
        data->SetPosition(from);
        EntityExtension::ShowEntityCallBack(
            *entities, [](framework::Entity*) {}, data);
        Frames(1);
        auto* e = entities->GetEntity(data->SerialId());
        return e ? e->LogicAs<TLogic>() : nullptr;
    }
    // Records point to it by raw address in OwnerCtr, so it belongs to the fixture and outlasts
    // the body of each test.
    TestFight fight;
};

TEST_F(Projectiles, AnArrowPeaksAThirdOfItsDistanceBetweenHalfAUnitAndTwo) {
    struct Case {
        float distance, peak;
    } cases[] = {{9, 2}, {6, 2}, {3, 1}, {1.5f, 0.5f}, {0.9f, 0.5f}};
    // A third of the distance, kept between 0.5 and 2: 9 / 3 = 3 is cut to 2, 3 / 3 = 1 is used as
    // it is, and 0.9 / 3 = 0.3 is raised to 0.5.
    for (auto c : cases) {
        auto data = std::make_shared<ArrowData>(EntityExtension::GenerateSerialId(), 60002, 8.f,
                                                glm::vec3(c.distance, 0.f, 0.f), nullptr);
        data->SetPosition(glm::vec3(0.f));
        EntityExtension::ShowEntityCallBack(
            *entities, [](framework::Entity*) {}, data);
        float top = 0.f;
        // The first round runs regardless, because the shot is not yet shown at that point. The
        // limit of 3000 steps is 2.5 s, enough for 9 units at speed 8, and ends the loop should a
        // shot never land.
        for (int i = 0; i < 3000 && (i == 0 || entities->HasEntity(data->SerialId())); ++i) {
            // Very short steps, so that the highest sampled position is within 0.03 of the true
            // peak.
            Frames(1, 1.f / 1200.f);
            if (auto* e = entities->GetEntity(data->SerialId()))
                top = std::max(top, e->transform()->position().y);
        }
        EXPECT_NEAR(top, c.peak, 0.03f) << "distance " << c.distance;
        EXPECT_FALSE(entities->HasEntity(data->SerialId())) << "landed and hidden";
    }
}

TEST_F(Projectiles, AShotWithNoDistanceFliesAsIfTheDistanceWereOne) {
    auto* arrow = Launch<Arrow>(
        std::make_shared<ArrowData>(EntityExtension::GenerateSerialId(), 60002, 8.f, glm::vec3(0.f), nullptr),
        glm::vec3(0.f));
    ASSERT_NE(arrow, nullptr);
    // With a distance of 0 the flight time would be 0 too, and the speeds divided by it would not
    // be finite. Taken as 1, a third is 0.33, which the lower limit raises to 0.5.
    EXPECT_EQ(arrow->distance, 1.f);
    EXPECT_EQ(arrow->height, 0.5f);
    EXPECT_TRUE(std::isfinite(arrow->speedV));
}

TEST_F(Projectiles, AnAreaArrowHitsUnitsStrictlyInsideItsRadius) {
    TestFighter* shooter = ShowFighter({0, 0, -5});
    // At 10 units a second over 5 units the arrow comes down one step (1/6 unit) short
    // of its aim point.
    TestFighter* near = ShowFighter({0.99f, 0, -1.f / 6.f});
    TestFighter* edge = ShowFighter({-1.f, 0, -1.f / 6.f});
    ASSERT_TRUE(shooter && near && edge);
    fight.Join(shooter, CampType::Player);
    fight.Join(near, CampType::Enemy);
    fight.Join(edge, CampType::Enemy);
    auto data = std::make_shared<ArrowData>(EntityExtension::GenerateSerialId(), 60002, 10.f,
                                            IdleNum(30.f, 0), glm::vec3(0.f), shooter->transform(),
                                            CampType::Player, 2.f, 60029, 1.f, false);
    // Set before launch, so the arrow knows the fight whose units it can hit when it lands.
    data->OwnerCtr = &fight;
    Launch<Arrow>(data, glm::vec3(0, 0, -5));
    Frames(120);
    // Measured from the landing point, this unit is 0.99 away and loses 30. The other is exactly 1
    // away and keeps its 100, so the edge of the radius is outside.
    EXPECT_EQ(near->m_InsectBaseData->HP(), IdleNum(70.f, 0));
    EXPECT_EQ(edge->m_InsectBaseData->HP(), IdleNum(100.f, 0));
}

TEST_F(Projectiles, AnArrowWhoseTargetDiesInFlightLandsWithoutAHit) {
    TestFighter* shooter = ShowFighter({0, 0, -6});
    TestFighter* target = ShowFighter({0, 0, 0});
    ASSERT_TRUE(shooter && target);
    fight.Join(shooter, CampType::Player);
    fight.Join(target, CampType::Enemy);
    auto data = std::make_shared<ArrowData>(EntityExtension::GenerateSerialId(), 60002, 8.f, IdleNum(30.f, 0),
                                            target->transform(), shooter->transform(), false);
    data->OwnerCtr = &fight;
    Launch<Arrow>(data, glm::vec3(0, 0, -6));
    // Changed after launch, so the arrow took off at a healthy target and has to check again on
    // landing.
    target->m_InsectBaseData->m_healthState = HealthState::Die;
    Frames(120);
    EXPECT_EQ(target->m_InsectBaseData->HP(), IdleNum(100.f, 0));
    EXPECT_FALSE(entities->HasEntity(data->SerialId()));
}

TEST_F(Projectiles, ASingleArrowHitsEveryEnemyWithinHalfAUnitButNotTheImmune) {
    Fill<Rows::DRSpecialAntSkill>(
        {Row(2002, {"1", "0", "0", "1#3", "",  "",  "", "TimeImmunity", "None", "1", "None", "",
                    "",  "",  "",  "s",   "s", "i", "", "None",         "None", "",  "0"})});
    TestFighter* shooter = ShowFighter({0, 0, -6});
    TestFighter* target = ShowFighter({0, 0, 0});
    // The shot lands 0.3 above the target, so a unit 0.35 aside is 0.46 from it.
    TestFighter* side = ShowFighter({0.35f, 0, 0});
    TestFighter* immune = ShowFighter({-0.3f, 0, 0});
    TestFighter* far = ShowFighter({0.5f, 0, 0.3f});
    ASSERT_TRUE(shooter && target && side && immune && far);
    fight.Join(shooter, CampType::Player);
    for (auto* e : {target, side, immune, far})
        fight.Join(e, CampType::Enemy);
    // The immunity comes from the buff row filled in above and must be in place before the arrow
    // lands.
    immune->m_FightBuff->AddBuff(2002, 1);
    auto data =
        std::make_shared<SingleArrowData>(EntityExtension::GenerateSerialId(), 60008, 10.f, IdleNum(20.f, 0),
                                          target->transform(), shooter->transform(), false, 0, 60014, 3.f);
    data->OwnerCtr = &fight;
    // Launched at the target's height, so it lands where the target stands.
    Launch<SingleArrow>(data, glm::vec3(0, 0.3f, -6));
    Frames(120);
    // With the landing 0.3 up, the target is 0.3 away, the side unit 0.46, the immune one 0.42 and
    // the far one 0.66. The reach of 0.5 leaves out the last alone.
    EXPECT_EQ(target->m_InsectBaseData->HP(), IdleNum(80.f, 0));
    EXPECT_EQ(side->m_InsectBaseData->HP(), IdleNum(80.f, 0));
    EXPECT_EQ(immune->m_InsectBaseData->HP(), IdleNum(100.f, 0));
    EXPECT_EQ(far->m_InsectBaseData->HP(), IdleNum(100.f, 0));
    // Target, side and immune unit: the hit effect is shown for the immune one as well, although
    // it takes no damage.
    EXPECT_EQ(Shown("Effect", 60014).size(), 3u) << "one hit effect per unit in reach";
    EXPECT_EQ(target->Rage() - side->Rage(), 0.f);
}

TEST_F(Projectiles, AHomingShotAimsAboveItsTargetFromTheStartEvenWhenTheTargetIsUnhealthy) {
    TestFighter* shooter = ShowFighter({0, 0, -6});
    TestFighter* target = ShowFighter({3, 0, 4});
    ASSERT_TRUE(shooter && target);
    fight.Join(shooter, CampType::Player);
    fight.Join(target, CampType::Enemy);
    target->m_InsectBaseData->m_healthState = HealthState::Injured;
    auto data = std::make_shared<FlyMineProperTypeData>(EntityExtension::GenerateSerialId(), 91102);
    data->Target = target->transform();
    data->ownerTransform = shooter->transform();
    data->damageNum = IdleNum(5.f, 0);
    auto* shot = Launch<FlyMineProperTypeEntity>(data, glm::vec3(0, 0, -6));
    ASSERT_NE(shot, nullptr);
    // The target's own position raised by 0.3. It is already set after the single frame Launch
    // runs, although the target is injured.
    EXPECT_EQ(shot->targetPos, glm::vec3(3.f, 0.3f, 4.f));
    glm::vec3 before = shot->transform()->position();
    Frames(1);
    glm::vec3 step = shot->transform()->position() - before;
    // (3, 0, 10) leads from the shooter to the target. Height is left out because the shot may
    // climb at first, and a positive product means it is less than a right angle off course.
    EXPECT_GT(glm::dot(glm::vec3(step.x, 0, step.z), glm::vec3(3.f, 0.f, 10.f)), 0.f)
        << "heads for the target";
    Frames(120);
    EXPECT_FALSE(entities->HasEntity(data->SerialId()));
    EXPECT_EQ(target->m_InsectBaseData->HP(), IdleNum(100.f, 0))
        << "an unhealthy target takes no element damage";
}

TEST_F(Projectiles, ALandedElementShotDealsItsDamageAndKeepsNoDataWhileHidden) {
    TestFighter* shooter = ShowFighter({0, 0, -2});
    TestFighter* target = ShowFighter({0, 0, 2});
    ASSERT_TRUE(shooter && target);
    fight.Join(shooter, CampType::Player);
    fight.Join(target, CampType::Enemy);
    auto data = std::make_shared<FlyMineProperTypeData>(EntityExtension::GenerateSerialId(), 91102);
    data->Target = target->transform();
    data->ownerTransform = shooter->transform();
    data->damageNum = IdleNum(5.f, 0);
    auto* shot = Launch<FlyMineProperTypeEntity>(data, glm::vec3(0, 0, -2));
    ASSERT_NE(shot, nullptr);
    // The flight time is not fixed here, so the loop waits for the shot to hide, for ten seconds
    // at most.
    for (int i = 0; i < 600 && entities->HasEntity(data->SerialId()); ++i)
        Frames(1);
    EXPECT_FALSE(entities->HasEntity(data->SerialId()));
    EXPECT_EQ(target->m_InsectBaseData->HP(), IdleNum(95.f, 0));
    // The hidden shot object can still be read, but it holds no record, so nothing of this flight
    // is left in it for a later use.
    EXPECT_EQ(shot->flyData, nullptr);
    EXPECT_EQ(shot->m_EntityData, nullptr);
    // A count of 1 is the test's own pointer. Any reference kept by the shot, its callback or the
    // entity system would raise it.
    EXPECT_EQ(data.use_count(), 1) << "only the sender holds the record";
}

} // namespace
