#include "AssetTestSupport.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "framework/AssetEvents.h"
#include "framework/EntityService.h"

using namespace framework;

namespace {

std::vector<std::string>* g_Hooks = nullptr;
int g_Made = 0; // OnMade calls: counted apart, as the instance has no id yet

// Logs hooks as "<id> <hook>"; `skill` is a field OnShow does not set.
class AntLogic : public engine::ComponentT<AntLogic, EntityLogic> {
public:
    int skill = 0;
    std::function<void(AntLogic&)> onUpdate;
    void OnEnabled() override { Put("enabled"); }
    void OnDisabled() override { Put("disabled"); }
    void OnMade() override { ++g_Made; }
    void OnInit(const UserData&) override { Put("init"); }
    void OnRecycle() override { Put("recycle"); }
    void OnShow(const UserData& ud) override {
        Put("show" + (ud.has_value() ? " " + std::any_cast<std::string>(ud) : std::string()));
    }
    void OnHide(bool shutdown, const UserData&) override { Put(shutdown ? "hide(shutdown)" : "hide"); }
    void OnAttached(EntityLogic* child, engine::Transform* at, const UserData&) override {
        Put("attached " + std::to_string(child->Id()) + " at " + at->gameObject()->name());
    }
    void OnDetached(EntityLogic* child, const UserData&) override {
        Put("detached " + std::to_string(child->Id()));
    }
    void OnAttachTo(EntityLogic* parent, engine::Transform*, const UserData&) override {
        Put("attach to " + std::to_string(parent->Id()));
    }
    void OnDetachFrom(EntityLogic* parent, const UserData&) override {
        Put("detach from " + std::to_string(parent->Id()));
    }
    void OnUpdate(float, float) override {
        if (onUpdate) onUpdate(*this);
    }
    void Put(const std::string& what) {
        if (g_Hooks) g_Hooks->push_back(std::to_string(Id()) + " " + what);
    }
};
class FlagLogic : public engine::ComponentT<FlagLogic, EntityLogic> {};

const std::string kAnt = "Assets/GameMain/Prefabs/Entities/Ant.prefab";
const std::string kFlag = "Assets/GameMain/Prefabs/Entities/Flag.prefab";

class Entities : public AssetServiceTest {
protected:
    void SetUp() override {
        AssetServiceTest::SetUp();
        EntityLogicTypes::Register<AntLogic>("Moru.AntLogic");
        g_Hooks = &hooks;
        g_Made = 0;
        entities = &fw->Add<EntityService>();
        entities->AddGroup("Ants", {60.f, 16, 60.f, 201, false});
        entities->AddGroup("Plants", {60.f, 16, 60.f, 300, true});
        Record<ShowEntitySuccessEventArgs>([](auto& e) { return "shown " + std::to_string(e.entity->Id()); });
        Record<ShowEntityFailureEventArgs>(
            [](auto& e) { return "show failed " + std::to_string(e.entityId) + ": " + e.errorMessage; });
        Record<HideEntityCompleteEventArgs>([](auto& e) { return "hidden " + std::to_string(e.entityId); });
    }
    void TearDown() override {
        g_Hooks = nullptr;
        EntityLogicTypes::Clear();
        AssetServiceTest::TearDown();
    }
    Lines Take() {
        Lines out = hooks;
        hooks.clear();
        return out;
    }
    AntLogic* Ant(int id) { return entities->GetEntity(id)->LogicAs<AntLogic>(); }
    EntityService* entities = nullptr;
    Lines hooks;
};

TEST_F(Entities, ShownHiddenAndShownAgainFromThePool) {
    entities->ShowEntity(-1, "moru.antlogic", kAnt, "Ants", 201, std::string("first")); // names ignore case
    EXPECT_TRUE(entities->IsLoading(-1));
    EXPECT_FALSE(entities->HasEntity(-1));
    EXPECT_TRUE(Take().empty());
    Frame();
    EXPECT_EQ(Take(), (Lines{"-1 init", "-1 enabled", "-1 show first"}));
    EXPECT_EQ(log, (Lines{"1:shown -1"}));
    Entity* entity = entities->GetEntity(-1);
    ASSERT_TRUE(entity);
    engine::Ref<engine::GameObject> object = entity->gameObject();
    EXPECT_EQ(object->parent()->name(), "Entity Group - Ants");
    EXPECT_EQ(engine::Query::FindByTag("RootEntity"), entities->InstanceRoot());
    Ant(-1)->skill = 3;

    entities->HideEntity(-1);
    EXPECT_EQ(Take(), (Lines{"-1 hide", "-1 disabled"}));
    EXPECT_FALSE(entities->HasEntity(-1));
    EXPECT_FALSE(object->IsActiveSelf());
    Frame();
    EXPECT_EQ(log.back(), "2:hidden -1");

    // The same id again: the pooled object comes back, no second OnInit, fields kept.
    entities->ShowEntity<AntLogic>(-1, kAnt, "Ants", 201, std::string("again"));
    EXPECT_FALSE(entities->HasEntity(-1));
    Frame();
    EXPECT_EQ(Take(), (Lines{"-1 enabled", "-1 show again"}));
    EXPECT_EQ(entities->GetEntity(-1)->gameObject(), object.Get());
    EXPECT_EQ(Ant(-1)->skill, 3);

    // A fresh-objects group never reuses: a new object each showing.
    entities->ShowEntity<AntLogic>(-2, kAnt, "Plants");
    Frame();
    engine::Ref<engine::GameObject> plant = entities->GetEntity(-2)->gameObject();
    entities->HideEntity(-2);
    entities->ShowEntity<AntLogic>(-2, kAnt, "Plants");
    Frame();
    EXPECT_EQ(Take(), (Lines{"-2 init", "-2 enabled", "-2 show", "-2 hide", "-2 disabled", "-2 recycle",
                             "-2 init", "-2 enabled", "-2 show"}));
    EXPECT_FALSE(plant);
}

// Once its template is loaded, a show asks the resources for nothing, yet completes as a
// load would: on the frames a load of it waits, after the shows asked before it, and a
// hide while it waits cancels it; a failure injected for the asset still reaches it.
TEST_F(Entities, AShowOfALoadedTemplateNeedsNoLoadButKeepsTheLoadsFrameAndOrder) {
    entities->ShowEntity<AntLogic>(-1, kAnt, "Ants");
    Frame();
    entities->HideEntity(-1);
    Frame();
    Take();
    log.clear();
    const size_t loads = resources->Requests().size();

    resources->SetDelay(AssetType::Template, 2);
    entities->ShowEntity<FlagLogic>(-3, kFlag, "Plants"); // not loaded yet: a load
    entities->ShowEntity<AntLogic>(-1, kAnt, "Ants");     // loaded: none
    entities->ShowEntity<AntLogic>(-2, kAnt, "Ants");     // loaded, but no hidden instance
    entities->ShowEntity<AntLogic>(-4, kAnt, "Ants");
    entities->HideEntity(-4); // cancelled while it waits
    EXPECT_EQ(resources->Requests().size(), loads + 1);
    Frame();
    EXPECT_TRUE(log.empty());
    Frame();
    const std::string at = std::to_string(Now()) + ":";
    EXPECT_EQ(log, (Lines{at + "shown -3", at + "shown -1", at + "shown -2"}));
    EXPECT_EQ(Take(), (Lines{"-1 enabled", "-1 show", "-2 init", "-2 enabled", "-2 show"}));
    EXPECT_FALSE(entities->HasEntity(-4));
    EXPECT_FALSE(entities->IsLoading(-4));
    EXPECT_EQ(entities->GetEntityGroup("Ants")->EntityCount(), 2);

    resources->SetDelay(AssetType::Template, 1);
    resources->FailNext(kAnt);
    entities->ShowEntity<AntLogic>(-5, kAnt, "Ants");
    Frame();
    EXPECT_FALSE(entities->HasEntity(-5));
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log.back().find("show failed -5"), std::string::npos) << log.back();
}

TEST_F(Entities, ShowsCompleteInRequestOrderWhateverThePriority) {
    entities->ShowEntity<AntLogic>(-1, kAnt, "Ants", 1);
    entities->ShowEntity<AntLogic>(-2, kAnt, "Ants", 900);
    entities->ShowEntity<FlagLogic>(-3, kFlag, "Plants", 50);
    entities->ShowEntity<AntLogic>(-4, kAnt, "Ants", 500);
    EXPECT_EQ(entities->LoadingEntityIds(), (std::vector<int>{-1, -2, -3, -4}));
    Frame();
    EXPECT_EQ(log, (Lines{"1:shown -1", "1:shown -2", "1:shown -3", "1:shown -4"}));
    EXPECT_EQ(entities->Requests()[1].priority, 900);
    EXPECT_EQ(entities->EntitiesOf(kAnt).size(), 3u);
    EXPECT_EQ(entities->GetEntityGroup("Ants")->EntityCount(), 3);
}

TEST_F(Entities, HidesFromCallbacksAndWhileLoading) {
    // Hidden from its own show callback.
    events->Subscribe<ShowEntitySuccessEventArgs>([this](ShowEntitySuccessEventArgs& shown) {
        if (shown.entityId == -1) entities->HideEntity(shown.entity);
    });
    entities->ShowEntity<AntLogic>(-1, kAnt, "Ants");
    // Hidden while loading, then shown again under the same id: the first arrival must
    // not complete the second request.
    entities->ShowEntity<AntLogic>(-2, kAnt, "Ants");
    entities->HideEntity(-2);
    EXPECT_FALSE(entities->IsLoading(-2));
    resources->SetAssetDelay(kFlag, 2);
    entities->ShowEntity<AntLogic>(-2, kFlag, "Ants");
    Frame();
    EXPECT_EQ(log, (Lines{"1:shown -1", "1:hidden -1"}));
    EXPECT_TRUE(entities->IsLoading(-2));
    Frame();
    EXPECT_EQ(log.back(), "2:shown -2");
    EXPECT_EQ(entities->GetEntity(-2)->EntityAssetName(), kFlag);

    // Hidden from inside its own update; the others still update this frame.
    entities->ShowEntity<AntLogic>(-3, kAnt, "Ants");
    Frame();
    Ant(-2)->onUpdate = [this](AntLogic& self) {
        self.Put("update");
        entities->HideEntity(self.Id());
    };
    Ant(-3)->onUpdate = [](AntLogic& self) { self.Put("update"); };
    Take();
    Frame();
    EXPECT_EQ(Take(), (Lines{"-2 update", "-2 hide", "-2 disabled", "-3 update"}));
    EXPECT_FALSE(entities->HasEntity(-2));
}

// A logic that turns its frame updates off is left out of the walk until it turns them
// on again; the rest keep their show order, and one whose object was destroyed while
// shown is passed over.
TEST_F(Entities, OnlyLogicsTakingFrameUpdatesAreWalkedInShowOrder) {
    for (int id : {-1, -2, -3, -4})
        entities->ShowEntity<AntLogic>(id, kAnt, "Ants");
    Frame();
    for (int id : {-1, -2, -3, -4})
        Ant(id)->onUpdate = [](AntLogic& self) { self.Put("update"); };
    Ant(-2)->SetFrameUpdates(false);
    Take();
    Frame();
    EXPECT_EQ(Take(), (Lines{"-1 update", "-3 update", "-4 update"}));
    Ant(-2)->SetFrameUpdates(true);
    Ant(-1)->SetFrameUpdates(false);
    Frame();
    EXPECT_EQ(Take(), (Lines{"-2 update", "-3 update", "-4 update"}));
    engine::Destroy(entities->GetEntity(-3)->gameObject());
    Frame(); // the destroy lands at the end of this frame
    Take();
    Frame();
    EXPECT_EQ(Take(), (Lines{"-2 update", "-4 update"}));
}

TEST_F(Entities, AttachAndDetach) {
    entities->ShowEntity<AntLogic>(-1, kAnt, "Ants");
    entities->ShowEntity<AntLogic>(-2, kAnt, "Ants");
    entities->ShowEntity<AntLogic>(-3, kAnt, "Ants");
    Frame();
    Entity* carrier = entities->GetEntity(-1);
    carrier->transform()->SetPosition({5, 0, 0});
    Entity* load = entities->GetEntity(-2);
    load->transform()->SetPosition({1, 2, 3});
    Take();

    entities->Attach(-2, -1, "carryPoint", std::string("carry"));
    EXPECT_EQ(Take(), (Lines{"-1 attached -2 at carryPoint", "-2 attach to -1"}));
    EXPECT_EQ(load->gameObject()->parent()->name(), "carryPoint");
    EXPECT_EQ(load->transform()->position(), glm::vec3(1, 2, 3)); // world pose kept
    EXPECT_EQ(entities->ParentOf(-2), carrier);
    entities->Attach(-3, -2);
    EXPECT_EQ(entities->ChildrenOf(-1), (std::vector<Entity*>{load}));

    // Hiding the carrier hides what it carries first, deepest first, each detached.
    Take();
    entities->HideEntity(-1);
    EXPECT_EQ(Take(),
              (Lines{"-2 detached -3", "-3 detach from -2", "-3 hide", "-3 disabled", "-1 detached -2",
                     "-2 detach from -1", "-2 hide", "-2 disabled", "-1 hide", "-1 disabled"}));
    Frame();
    EXPECT_EQ(log,
              (Lines{"1:shown -1", "1:shown -2", "1:shown -3", "2:hidden -3", "2:hidden -2", "2:hidden -1"}));
    EXPECT_EQ(load->gameObject()->parent()->name(), "Entity Group - Ants");

    engine::LogCapture capture;
    entities->ShowEntity<AntLogic>(-4, kAnt, "Ants");
    Frame();
    entities->Attach(-4, -4);
    entities->Attach(-4, -9);
    EXPECT_EQ(capture.Count(engine::LogType::Error), 2);
    EXPECT_EQ(entities->ParentOf(-4), nullptr);
}

TEST_F(Entities, CallerErrorsAndFailures) {
    entities->ShowEntity<AntLogic>(-1, kAnt, "Ants");
    EXPECT_THROW(entities->ShowEntity<AntLogic>(-1, kAnt, "Ants"), std::logic_error); // loading
    EXPECT_THROW(entities->ShowEntity<AntLogic>(-5, kAnt, "Nowhere"), std::logic_error);
    EXPECT_THROW(entities->ShowEntity(-6, "Moru.NoSuchLogic", kAnt, "Ants"), std::logic_error);
    engine::LogCapture capture;
    entities->ShowEntity<AntLogic>(-7, "Assets/GameMain/Prefabs/Entities/Missing.prefab", "Ants");
    Frame();
    EXPECT_THROW(entities->ShowEntity<AntLogic>(-1, kAnt, "Ants"), std::logic_error); // shown
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0], "1:shown -1");
    EXPECT_NE(log[1].find("1:show failed -7: "), std::string::npos) << log[1];
    EXPECT_FALSE(entities->IsLoading(-7));
    entities->HideEntity(-42);
    EXPECT_TRUE(capture.Contains(engine::LogType::Warning, "-42"));
}

TEST_F(Entities, PoolCapacityAndExpiry) {
    entities->AddGroup("Effects", {1.f, 1, 0.5f, 80, false});
    for (int id : {-1, -2, -3})
        entities->ShowEntity<AntLogic>(id, kAnt, "Effects");
    Frame();
    Take();
    entities->HideAllLoadedEntities();
    // One free instance is kept: the two hidden first are released at once.
    EXPECT_EQ(Take(), (Lines{"-1 hide", "-1 disabled", "-2 hide", "-2 disabled", "-1 recycle", "-3 hide",
                             "-3 disabled", "-2 recycle"}));
    EXPECT_EQ(entities->GetEntityGroup("Effects")->FreeInstanceCount(), 1);
    // The last one expires at the next sweep after half a second unused.
    Frame(60);
    EXPECT_EQ(Take(), (Lines{"-3 recycle"}));
    EXPECT_EQ(entities->GetEntityGroup("Effects")->FreeInstanceCount(), 0);
}

// The shown lists get their room as instances are made: shows and hides of the made
// ones in any order (each hide leaves a hole until half are holes) never outgrow it.
TEST_F(Entities, ShowsOfPrewarmedInstancesFitTheRoomTheyGaveTheShownList) {
    EntityGroup* group = entities->GetEntityGroup("Ants");
    entities->Prewarm("Moru.AntLogic", kAnt, "Ants", 6);
    Frame();
    const size_t room = group->ShownRoom();
    EXPECT_GE(room, 6u);
    int next = -1;
    for (int round = 0; round < 4; ++round) {
        std::vector<int> shown;
        for (int i = 0; i < 6; ++i) {
            entities->ShowEntity<AntLogic>(next, kAnt, "Ants");
            shown.push_back(next--);
        }
        Frame();
        EXPECT_EQ(group->EntityCount(), 6);
        for (int id : shown)
            entities->HideEntity(id);
        Frame();
    }
    EXPECT_EQ(g_Made, 6);
    EXPECT_EQ(group->ShownRoom(), room);
}

// Instances made ahead of the shows: their template loaded for them, their logic told it
// was made then (and never again), each initialised at its first show, only the missing
// free ones made, none in a group of fresh objects.
TEST_F(Entities, PrewarmedInstancesAreTakenByLaterShows) {
    EntityGroup* group = entities->GetEntityGroup("Ants");
    entities->Prewarm("Moru.AntLogic", kAnt, "Ants", 2);
    EXPECT_EQ(group->FreeInstanceCount(), 0); // once its template is loaded
    Frame();
    EXPECT_EQ(group->FreeInstanceCount(), 2);
    EXPECT_EQ(g_Made, 2);
    entities->Prewarm("moru.antlogic", kAnt, "Ants", 2);
    EXPECT_EQ(group->Root()->ChildCount(), 2u);
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(g_Made, 2);

    entities->ShowEntity<AntLogic>(-1, kAnt, "Ants", 201, std::string("a"));
    entities->ShowEntity<AntLogic>(-2, kAnt, "Ants", 201, std::string("b"));
    Frame();
    EXPECT_EQ(Take(), (Lines{"-1 init", "-1 enabled", "-1 show a", "-2 init", "-2 enabled", "-2 show b"}));
    EXPECT_EQ(group->Root()->ChildCount(), 2u);
    EXPECT_EQ(group->FreeInstanceCount(), 0);
    EXPECT_EQ(g_Made, 2);
    entities->HideEntity(-1);
    entities->ShowEntity<AntLogic>(-3, kAnt, "Ants");
    Frame();
    EXPECT_EQ(Take(), (Lines{"-1 hide", "-1 disabled", "-3 enabled", "-3 show"}));
    EXPECT_FALSE(entities->HasEntity(-1)); // the hidden id's record went to -3
    EXPECT_TRUE(entities->HasEntity(-2));
    EXPECT_EQ(entities->GetEntity(-3)->Id(), -3);
    EXPECT_EQ(g_Made, 2);
    // One more than were made ahead: made as it is shown.
    entities->ShowEntity<AntLogic>(-4, kAnt, "Ants");
    Frame();
    EXPECT_EQ(Take(), (Lines{"-4 init", "-4 enabled", "-4 show"}));
    EXPECT_EQ(g_Made, 3);

    entities->Prewarm("Moru.AntLogic", kAnt, "Plants", 3);
    Frame();
    EXPECT_EQ(entities->GetEntityGroup("Plants")->Root()->ChildCount(), 0u);
    EXPECT_THROW(entities->Prewarm("Moru.AntLogic", kAnt, "Nowhere", 1), std::logic_error);
    EXPECT_THROW(entities->Prewarm("Moru.NoSuchLogic", kAnt, "Ants", 1), std::logic_error);
}

TEST_F(Entities, ShutdownHidesAndRecyclesEveryInstance) {
    entities->ShowEntity<AntLogic>(-1, kAnt, "Ants");
    entities->ShowEntity<AntLogic>(-2, kAnt, "Ants");
    Frame();
    entities->HideEntity(-2);
    Take();
    Framework::ResetForTests();
    EXPECT_EQ(Take(), (Lines{"-1 hide(shutdown)", "-1 recycle", "-2 recycle"}));
}

} // namespace

// Hides anywhere in a long list (enough to close its holes more than once) keep the
// others in show order, for the service and the group; an id shown again comes last.
TEST_F(Entities, ShowOrderSurvivesHidesAnywhere) {
    std::vector<int> shown;
    for (int id = 1; id <= 40; ++id) {
        entities->ShowEntity<AntLogic>(id, kAnt, "Ants");
        shown.push_back(id);
    }
    Frame();
    auto ids = [](const std::vector<Entity*>& es) {
        std::vector<int> out;
        for (Entity* e : es)
            out.push_back(e->Id());
        return out;
    };
    for (int id = 1; id <= 40; id += 3) {
        entities->HideEntity(id);
        std::erase(shown, id);
        EXPECT_EQ(ids(entities->AllLoadedEntities()), shown);
        EXPECT_FALSE(entities->HasEntity(id));
    }
    for (int id : {2, 39, 20, 3, 38, 21, 5, 36, 24, 6, 35, 27, 8, 33, 29}) {
        entities->HideEntity(id);
        std::erase(shown, id);
    }
    EXPECT_EQ(ids(entities->AllLoadedEntities()), shown);
    entities->ShowEntity<AntLogic>(2, kAnt, "Ants");
    Frame();
    shown.push_back(2);
    EXPECT_EQ(ids(entities->AllLoadedEntities()), shown);
    EXPECT_EQ(ids(entities->GetEntityGroup("Ants")->Entities()), shown);
    for (int id : shown)
        EXPECT_EQ(entities->GetEntity(id)->Id(), id);
    EXPECT_EQ(entities->GetEntity(1), nullptr);
}
