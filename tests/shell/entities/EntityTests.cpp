/*
 * Exercises the entity layer from table row to walking body: EntityExtension turns a record into a
 * show request, the entity manager loads or reuses an object, and the logic class on it gets its
 * hooks before the show's callback runs. The walker notes its hooks and the callbacks note
 * themselves in one shared list, so a single comparison checks the order across both. Requests are
 * only carried out when Frame() runs, so what a test reads before that call is the pending state.
 * Routes adds a navigation area and walks entities along spline and agent legs at known speeds, so
 * that positions can be worked out from frames and seconds.
 */
#include "shell/ShellTestSupport.h"

#include "engine/GameObject.h"
#include "engine/Navigation.h"
#include "engine/Transform.h"
#include "framework/AssetEvents.h"
#include "platform/SplinePath.h"
#include "shell/entities/EntityMoru.h"
#include "shell/entities/EntityOther.h"
#include "tables/rows/ColonyRows.h"

using namespace Moru;

namespace {

// Walkers are created by the entity system and can't be handed the fixture, so they reach its list
// through this pointer. While it is null they note nothing.
std::vector<std::string>* g_Hooks = nullptr;

// The base version runs first in each hook, so a note in the list means the base part of that step
// is already done.
class TestWalker : public engine::ComponentT<TestWalker, EntityMoru> {
public:
    void OnInit(const framework::UserData& userData) override {
        EntityMoru::OnInit(userData);
        Note("init");
    }
    void OnShow(const framework::UserData& userData) override {
        EntityMoru::OnShow(userData);
        Note("show");
    }
    void OnHide(bool isShutdown, const framework::UserData& userData) override {
        EntityMoru::OnHide(isShutdown, userData);
        Note("hide");
    }
    void Note(const std::string& what) {
        if (g_Hooks) g_Hooks->push_back(std::to_string(Id()) + " " + what);
    }
};

class TestRoom : public engine::ComponentT<TestRoom, EntityOther> {};

class Entities : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        g_Hooks = &hooks;
        EntityExtension::RegisterLogic<TestWalker>("TestWalker");
        EntityExtension::RegisterLogic<TestRoom>("TestRoom");
        // Each row sets up one situation. 1001 spells its class in lower case yet is shown as
        // TestWalker, so the class lookup ignores case; 1002 names a class nobody registered; 1003
        // points at an asset that does not exist; 1004 carries another class and the priority 50.
        // The fifth column is the priority a plain show passes on.
        Fill<Rows::DREntity>({Row(1001, {"Walker", "Ant", "Ants", "testwalker", "201", "1"}),
                              Row(1002, {"Walker", "Ant", "Ants", "NoSuchClass", "201", "1"}),
                              Row(1003, {"Missing", "Ant", "", "TestWalker", "201", "1"}),
                              Row(1004, {"Walker", "Ant", "Ants", "TestRoom", "50", "1"})});
    }
    void TearDown() override {
        // Cleared before the base tears down, so hides that happen during shutdown are not noted.
        g_Hooks = nullptr;
        ShellTest::TearDown();
    }
    // Each call uses up one serial id, even if the record is never shown. The ids written out in
    // the tests (-1, -2, -3) therefore follow the order in which the records were made.
    std::shared_ptr<EntityData> Data(int entityId, glm::vec3 position = glm::vec3(0.f)) {
        auto data = std::make_shared<EntityData>(EntityExtension::GenerateSerialId(), entityId);
        data->SetPosition(position);
        return data;
    }
    // The callback captures the fixture, so it must run or be dropped while the test is still
    // alive.
    EntityExtension::ShowCallback Note(const std::string& what) {
        return [this, what](framework::Entity* e) { hooks.push_back(std::to_string(e->Id()) + " " + what); };
    }
    // Null when the entity is not shown, which is why tests assert the result before using it.
    TestWalker* Walker(int id) {
        auto* e = entities->GetEntity(id);
        return e ? e->LogicAs<TestWalker>() : nullptr;
    }
    std::vector<std::string> hooks;
};

using Lines = std::vector<std::string>;

// The other tests write -1 and -2 as literals, so they depend on the count starting afresh for
// each of them.
TEST_F(Entities, SerialIdsCountDownFromMinusOne) {
    EXPECT_EQ(EntityExtension::GenerateSerialId(), -1);
    EXPECT_EQ(EntityExtension::GenerateSerialId(), -2);
    EXPECT_EQ(EntityExtension::GenerateSerialId(), -3);
}

// A show's user data holds its record by a counted reference that fits in the user data
// itself: the record lives while any copy of that user data does, and Of reads it as it
// reads a plain shared pointer.
TEST_F(Entities, AShowsUserDataKeepsItsRecordWhileAnyCopyOfItLives) {
    std::weak_ptr<EntityData> watch;
    {
        auto data = Data(1001);
        watch = data;
        framework::UserData held{EntityDataRef(data)};
        // From here the user data is the only owner of the record; the weak pointer watches it
        // without keeping it alive.
        data.reset();
        framework::UserData copy = held;
        framework::UserData moved = std::move(held);
        EXPECT_EQ(EntityData::Of(copy).get(), watch.lock().get());
        EXPECT_EQ(EntityData::Of(moved).get(), watch.lock().get());
        // The move has emptied held, so copy is now the last holder and the record must still be
        // there.
        moved.reset();
        EXPECT_FALSE(watch.expired());
        // Overwriting the last holder with a null reference frees the record, and reading that
        // null reference gives null, not an error.
        copy = framework::UserData(EntityDataRef(nullptr));
        EXPECT_TRUE(watch.expired());
        EXPECT_EQ(EntityData::Of(copy), nullptr);
    }
    auto plain = Data(1001);
    EXPECT_EQ(EntityData::Of(framework::UserData(plain)), plain);
    // User data of an unrelated type also reads as null, which lets a show pass something other
    // than a record.
    EXPECT_EQ(EntityData::Of(framework::UserData(std::string("not a record"))), nullptr);
}

TEST_F(Entities, ShownByRowHiddenAndReusedFromThePoolWithTheCallbackAfterTheShow) {
    auto first = Data(1001, {1, 0, 2});
    first->SetScale(glm::vec3(2.f));
    EntityExtension::ShowEntityCallBack(*entities, Note("callback"), first);
    ASSERT_EQ(entities->Requests().size(), 1u);
    const auto& request = entities->Requests().back();
    // Put together from the row: "Ants" is the folder and "Walker" the file name.
    EXPECT_EQ(request.assetName, "Assets/GameMain/Prefabs/Entities/Ants/Walker.prefab");
    EXPECT_EQ(request.groupName, "Ant");
    EXPECT_EQ(request.priority, 201);
    EXPECT_TRUE(EntityExtension::HasPendingCallback(-1));
    Frame();
    EXPECT_EQ(hooks, (Lines{"-1 init", "-1 show", "-1 callback"}));
    EXPECT_EQ(EntityExtension::PendingCallbackCount(), 0u); // used once, then dropped
    TestWalker* walker = Walker(-1);
    ASSERT_TRUE(walker);
    // Held across the hide, so the object can be compared with the one the next show brings.
    engine::Ref<engine::GameObject> object = walker->gameObject();
    EXPECT_EQ(object->name(), "Walker(Clone)*-1");
    EXPECT_EQ(walker->transform()->localPosition(), glm::vec3(1, 0, 2));
    EXPECT_EQ(walker->transform()->localScale(), glm::vec3(2.f));
    // Measured before the record's scale of 2 was applied; with that scale included it would be
    // 0.5.
    EXPECT_FLOAT_EQ(walker->bodyRadius, 0.25f); // half the model's box, times the entity's own scale (1 then)

    hooks.clear();
    EntityExtension::HideEntity(*entities, walker);
    // Hidden and shown again before any frame runs. The new record draws the next serial id, -2,
    // while the object is the old one.
    EntityExtension::ShowEntityCallBack(*entities, Note("callback"), Data(1001, {3, 0, 3}));
    Frame();
    // The pooled object comes back: no second init, and the name takes the new id.
    EXPECT_EQ(hooks, (Lines{"-1 hide", "-2 show", "-2 callback"}));
    ASSERT_TRUE(Walker(-2));
    EXPECT_EQ(Walker(-2)->gameObject(), object.Get());
    EXPECT_EQ(object->name(), "Walker(Clone)*-2");

    // Data that is not an entity record leaves pose and name alone.
    hooks.clear();
    EntityExtension::HideEntity(*entities, Walker(-2));
    // Goes to the manager directly with a string as user data. No pose or name can be read from
    // it, so the object keeps "*-2" and the position (3, 0, 3) of the show before.
    entities->ShowEntity(-9, "Moru.TestWalker", "Assets/GameMain/Prefabs/Entities/Ants/Walker.prefab", "Ant",
                         0, std::string("not a record"));
    Frame();
    EXPECT_EQ(object->name(), "Walker(Clone)*-2");
    EXPECT_EQ(object->transform()->localPosition(), glm::vec3(3, 0, 3));
}

TEST_F(Entities, ShowsThatCannotHappenLeaveNoCallbackBehind) {
    engine::LogCapture log;
    struct Case {
        const char* what;
        std::shared_ptr<EntityData> data;
        size_t requests;
    };
    // The number is how many requests each case may add. The first three stop before the manager
    // is asked; the missing asset is only found out while loading, so it does make a request, and
    // its callback has to be dropped when that load fails.
    const Case cases[] = {
        {"no data", nullptr, 0},
        {"no row", Data(9999), 0},
        {"class of no logic", Data(1002), 0},
        {"missing asset", Data(1003), 1},
    };
    for (const Case& c : cases) {
        const size_t before = entities->Requests().size();
        EntityExtension::ShowEntityCallBack(*entities, Note("callback"), c.data);
        EXPECT_EQ(entities->Requests().size() - before, c.requests) << c.what;
    }
    // The class is looked up, and reported, with its "Moru." prefix.
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "Moru.NoSuchClass"));
    Frame(2);
    EXPECT_TRUE(hooks.empty());
    EXPECT_EQ(EntityExtension::PendingCallbackCount(), 0u);

    // A serial id waits for one show only.
    auto data = Data(1001);
    EntityExtension::ShowEntityCallBack(*entities, Note("a"), data);
    // No frame has run since the first show, so its callback still waits under this serial id; a
    // second one would replace it unnoticed.
    EXPECT_THROW(EntityExtension::ShowEntityCallBack(*entities, Note("b"), data), std::logic_error);
}

TEST_F(Entities, KindShowsUseTheirOwnClassAndPriority) {
    // Registered under the name that ShowSundries asks for, so row 1001 yields a TestRoom here
    // although its own class is the walker.
    EntityExtension::RegisterLogic<TestRoom>("SundriesEntity");
    EntityExtension::ShowSundries(*entities, Note("sundries"), Data(1001));
    EntityExtension::ShowEntity(*entities, 7, Data(1004));
    EntityExtension::ShowPlant(*entities, Note("plant"), Data(1004));
    ASSERT_EQ(entities->Requests().size(), 3u);
    // 400 and 300 come from the kind of show and 7 from the argument; none is the 201 or 50 of the
    // rows.
    EXPECT_EQ(entities->Requests()[0].priority, 400);
    EXPECT_EQ(entities->Requests()[1].priority, 7);
    EXPECT_EQ(entities->Requests()[2].priority, 300);
    Frame();
    EXPECT_TRUE(entities->GetEntity(-1)->LogicAs<TestRoom>()); // the kind's class, not the row's
    EXPECT_TRUE(entities->GetEntity(-2)->LogicAs<TestRoom>());
    // -2 is missing because the plain ShowEntity takes no callback, and TestRoom notes no hooks.
    EXPECT_EQ(hooks, (Lines{"-1 sundries", "-3 plant"}));
    // An effect without a registered effect logic fails its request and keeps nothing.
    engine::LogCapture log;
    EntityExtension::ShowEffect(*entities, Note("effect"), Data(1001));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "Moru.Effect"));
    EXPECT_EQ(EntityExtension::PendingCallbackCount(), 0u);
}

// Adds what moving needs: ground for the agent legs, straight paths, and builders for the two
// kinds of route step.
class Routes : public Entities {
protected:
    void SetUp() override {
        Entities::SetUp();
        engine::GameObject* area = engine::GameObject::Create("area");
        area->transform()->SetPosition({10, 0, 5});
        area->AddComponent<engine::NavArea>()->SetSize({40, 40});
    }
    // The path is straight and the tests run it along x from 0, so the distance along it equals
    // the x position.
    platform::SplinePath* Path(glm::vec3 from, glm::vec3 to) {
        auto* path = engine::GameObject::Create("path")->AddComponent<platform::SplinePath>();
        path->SetPoints({from, to}, false, true);
        return path;
    }
    // Runs the frame that completes the show, so the walker is ready to move when it is returned.
    TestWalker* ShowWalker(glm::vec3 at) {
        auto data = Data(1001, at);
        EntityExtension::ShowEntity(*entities, 0, data);
        Frame();
        return Walker(data->SerialId());
    }
    static PathInfo Spline(platform::SplinePath* path, int dir, glm::vec3 target) {
        PathInfo step;
        step.pathType = PathType::SplinePath;
        step.pathEnt = path;
        step.dir = dir;
        // Spline steps carry node 3 and agent steps node 99, so the current node id tells which
        // leg the walker is on.
        step.nodeID = 3;
        step.targetPos = target;
        return step;
    }
    static PathInfo Agent(glm::vec3 target) {
        PathInfo step;
        step.pathType = PathType::AI;
        step.nodeID = 99;
        step.targetPos = target;
        return step;
    }
};

TEST_F(Routes, ASplineLegThenAnAgentLegAreWalkedToTheEndAtTheEntitysSpeed) {
    TestWalker* walker = ShowWalker({0, 0, 0});
    ASSERT_TRUE(walker);
    // 12 is cut to 10, and the agent must get the capped value too, or the two kinds of leg would
    // run at different speeds.
    walker->SetMoveSpeed(12.f); // capped at 10
    EXPECT_FLOAT_EQ(walker->moveSpeed, 10.f);
    EXPECT_FLOAT_EQ(walker->m_Agent->speed, 10.f);
    walker->StartMove({Spline(Path({0, 0, 0}, {20, 0, 0}), 1, {20, 0, 0}), Agent({20, 0, 10})});
    EXPECT_FALSE(walker->m_Agent->enabled()); // spline legs move the body themselves
    EXPECT_EQ(walker->GetCurPathNodeID(), 3);

    // Half of the 20 units; the next ten frames bring the walker exactly to the end of the spline.
    Frame(10, 0.1f); // 1 s at 10 per second
    EXPECT_NEAR(walker->transform()->position().x, 10.f, 1e-3f);
    Frame(10, 0.1f);
    // At the spline's end the agent leg takes over.
    EXPECT_NEAR(walker->transform()->position().x, 20.f, 1e-3f);
    EXPECT_EQ(walker->GetCurPathNodeID(), 99);
    EXPECT_TRUE(walker->m_Agent->enabled());
    // The agent set off in the frame the spline leg ended.
    Frame(5, 0.1f);
    // Five frames at 10 per second make 5 units, and the frame of the handover adds 1, so z is 6.
    EXPECT_NEAR(walker->transform()->position().z, 6.f, 1e-3f);
    // The 4 units left need only 0.4 s; the other frames show that it stays at the target.
    Frame(10, 0.1f);
    EXPECT_NEAR(engine::Vec::Distance(walker->transform()->position(), {20, 0, 10}), 0.f, 0.05f);
    // The last step stays current once reached.
    EXPECT_EQ(walker->GetCurPathNodeID(), 99);
    // The index is one past the last of the two steps, while the node id still reports the step
    // that was reached.
    EXPECT_EQ(walker->m_PathIndex, 2);
}

TEST_F(Routes, AStepFromTheEndWithAZeroTargetIsWarnedAboutAndStillWalked) {
    TestWalker* walker = ShowWalker({6, 0, 0});
    ASSERT_TRUE(walker);
    walker->SetMoveSpeed(3.f);
    EXPECT_FLOAT_EQ(walker->moveSpeed, 3.f);
    engine::LogCapture log;
    platform::SplinePath* path = Path({0, 0, 0}, {6, 0, 0});
    // A spline leg is walked by distance along the path, so the zero target costs a warning but
    // doesn't stop the walk.
    walker->StartMove({Spline(path, -1, {0, 0, 0})});
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, ">>>>>>>>>zero："));
    // The walker stands at x 6, the path's end, and direction -1 measures from there: distance 0
    // is x 6 and distance 3 is x 3.
    EXPECT_FLOAT_EQ(walker->m_CurPathDis, 0.f); // starts where it stands, counted from the end
    Frame(10, 0.1f);
    EXPECT_NEAR(walker->transform()->position().x, 3.f, 1e-3f);
    // Walking from the end keeps the path's own facing.
    EXPECT_NEAR(engine::Quat::Angle(walker->transform()->rotation(), path->RotationAtDistance(3.f)), 0.f,
                1e-2f);
    // Enough time for 9 units with only 3 left, so the distance runs past the end and the body
    // must be held at the path's start.
    Frame(30, 0.1f);
    EXPECT_NEAR(walker->transform()->position().x, 0.f, 1e-3f); // rests at the start, past the end
    ASSERT_TRUE(walker->GetCurPathInfo());
    EXPECT_EQ(walker->GetCurPathInfo()->dir, -1);

    // The stop outlasts the next StartMove: a new route is accepted, but the walker does not
    // follow it.
    walker->StopMove(true);
    walker->transform()->SetPosition({4, 0, 0});
    walker->StartMove({Spline(path, 1, {6, 0, 0})});
    Frame(5, 0.1f);
    EXPECT_NEAR(walker->transform()->position().x, 4.f, 1e-3f); // held while stopped
}

TEST_F(Routes, AnEmptyRouteLeavesTheWalkerStandingWhereItIs) {
    TestWalker* walker = ShowWalker({0, 0, 0});
    ASSERT_TRUE(walker);
    walker->SetMoveSpeed(5.f);
    platform::SplinePath* path = Path({0, 0, 0}, {20, 0, 0});
    // Both kinds are tried because a spline leg moves the body itself and an agent leg leaves that
    // to the agent, so each has to be halted in its own way.
    for (PathInfo leg : {Spline(path, 1, {20, 0, 0}), Agent({0, 0, 15})}) {
        walker->StartMove({leg});
        // 0.5 s at 5 per second is about 2.5 units, well clear of the threshold of 1 that proves
        // it was moving.
        Frame(5, 0.1f);
        const glm::vec3 stopped = walker->transform()->position();
        EXPECT_GT(engine::Vec::Distance(stopped, {0, 0, 0}), 1.f);
        walker->StartMove({}); // the search found no route
        Frame(10, 0.1f);
        EXPECT_NEAR(engine::Vec::Distance(walker->transform()->position(), stopped), 0.f, 1e-3f);
        EXPECT_EQ(walker->GetCurPathNodeID(), leg.nodeID); // still its place in the network
        walker->transform()->SetPosition({0, 0, 0});
        // An enabled agent is moved along with the transform, so both agree on where the walker
        // stands.
        if (walker->m_Agent->enabled()) walker->m_Agent->Warp({0, 0, 0});
    }
}

TEST_F(Routes, AnimatorHelpersDriveTheModelChild) {
    TestWalker* walker = ShowWalker({0, 0, 0});
    ASSERT_TRUE(walker && walker->m_Anim);
    engine::Animator* anim = walker->m_Anim.Get();
    walker->PlayAnimationInteger(AnimConditionId::RunId);
    EXPECT_EQ(walker->GetAnimationInteger(), 1);
    walker->PlayAnimationBool("IsWalk", true);
    EXPECT_TRUE(anim->GetBool("IsWalk"));
    walker->PlayAnimationTrigger("IsTgHit");
    walker->PlayAttackTrigger(); // the hit triggers are reset first
    EXPECT_FALSE(anim->GetTrigger(engine::Animator::ParamId("IsTgHit")));
    EXPECT_TRUE(anim->GetTrigger(engine::Animator::ParamId("IsTgAttack")));
    Frame();
    EXPECT_EQ(anim->CurrentStateName(), "Attack");
    // True switches the animator off and false switches it on again.
    walker->EnableAnim(true);
    EXPECT_FALSE(anim->enabled());
    walker->EnableAnim(false);
    EXPECT_TRUE(anim->enabled());

    // Birth pop: from half size back to full in 0.35 s.
    walker->transform()->SetLocalScale(glm::vec3(2.f));
    walker->PlayBornAniamtion();
    EXPECT_EQ(walker->transform()->localScale(), glm::vec3(1.f));
    // 0.4 s in all, just past the 0.35 s of the pop, so the scale has to be back at exactly 2.
    Frame(4, 0.1f);
    EXPECT_EQ(walker->transform()->localScale(), glm::vec3(2.f));
}

} // namespace
