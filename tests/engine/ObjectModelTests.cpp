/*
 * Checks the engine's object model by building objects, stepping frames by hand and comparing the
 * outcome with written-out expectations. Components append a line to one shared call log from
 * their callbacks, so a test can compare the order of calls with a list and clear the log before
 * its next phase. Other tests read state back through finds, clones, transforms, scene documents
 * and the world's callback lists. The fixture's Runtime is constructed before SetUp, so it exists
 * before types are registered and objects made. Frame numbers in the expected lists count from 1
 * at a test's first step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/SceneDocument.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/World.h"

using namespace engine;

namespace {
// Outlives a single test, which is why SetUp empties it. Entries read label.event, with @frame
// added for start, update and late, so "r.late@1" is the late update of frame 1.
std::vector<std::string> g_Calls;

// The label is read at the moment of each call, so a label set after AddComponent on an active
// object comes too late for create and enable, which are then logged under "r".
class Recorder : public ComponentT<Recorder> {
public:
    std::string label = "r";
    void OnCreate() override { g_Calls.push_back(label + ".create"); }
    void OnEnabled() override { g_Calls.push_back(label + ".enable"); }
    void OnStart() override { g_Calls.push_back(label + ".start@" + std::to_string(Time::frame)); }
    void OnUpdate() override { g_Calls.push_back(label + ".update@" + std::to_string(Time::frame)); }
    void OnLateUpdate() override { g_Calls.push_back(label + ".late@" + std::to_string(Time::frame)); }
    void OnDisabled() override { g_Calls.push_back(label + ".disable"); }
    void OnDestroyed() override { g_Calls.push_back(label + ".destroy"); }
    // The present label is handed in as the fallback, so a document without one leaves it in
    // place. Fields are read before OnCreate: a document's label already shows in the create
    // entry.
    void ReadFields(const FieldReader& f) override { label = f.String("label", label); }
};

struct IMarker {
    virtual ~IMarker() = default;
    virtual int Mark() const = 0;
};
class Marked : public ComponentT<Marked>, public IMarker {
public:
    int Mark() const override { return 7; }
};

class ObjectModel : public ::testing::Test {
protected:
    // Runs before each test body. Type names have to be known before a document refers to them,
    // and in a process that runs several tests the same names are registered again each time.
    void SetUp() override {
        g_Calls.clear();
        RegisterEngineTypes();
        ComponentTypes::Register<Recorder>("Test.Recorder");
        ComponentTypes::Register<Marked>("Test.Marked");
    }
    Runtime rt;
};
} // namespace

// Three frames are stepped: the first starts and updates, the second passes while the object is
// off and logs nothing, the third still updates and then destroys. Hence update@3 follows
// update@1, and no second start appears after the object is switched on again.
TEST_F(ObjectModel, LifeCycleRunsInEngineOrder) {
    GameObject* o = GameObject::Create("A");
    auto* r = o->AddComponent<Recorder>();
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"r.create", "r.enable"}));
    g_Calls.clear();
    rt.Step(1.f / 60.f);
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"r.start@1", "r.update@1", "r.late@1"}));
    g_Calls.clear();
    o->SetActive(false);
    rt.Step(1.f / 60.f);
    o->SetActive(true);
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"r.disable", "r.enable"}));
    g_Calls.clear();
    Destroy(o);
    EXPECT_TRUE(Ref<Recorder>(r).IsAlive()) << "destroy waits for the end of the frame";
    // Taken while the component is still there. After the step r must no longer be followed, and
    // the handle answers for it.
    Ref<Recorder> handle(r);
    rt.Step(1.f / 60.f);
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"r.update@3", "r.late@3", "r.disable", "r.destroy"}));
    EXPECT_FALSE(handle.IsAlive());
}

// Activation goes through the parent: the child's own flag stays on throughout, yet nothing of it
// runs until the parent is switched on.
TEST_F(ObjectModel, CreateWaitsForFirstActivation) {
    GameObject* parent = GameObject::Create("P");
    parent->SetActive(false);
    GameObject* child = GameObject::Create("C", parent);
    child->AddComponent<Recorder>()->label = "c";
    EXPECT_TRUE(g_Calls.empty());
    rt.Step(0.02f);
    EXPECT_TRUE(g_Calls.empty()) << "inactive objects neither start nor update";
    parent->SetActive(true);
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"c.create", "c.enable"}));
}

TEST_F(ObjectModel, ComponentAddedDuringUpdateStartsNextFrame) {
    struct Spawner : ComponentT<Spawner> {
        void OnUpdate() override {
            // Without the flag, frame 2 would add another Recorder and mix its create and enable
            // into the second expected list.
            if (!spawned) {
                spawned = true;
                gameObject()->AddComponent<Recorder>();
            }
        }
        bool spawned = false;
    };
    GameObject::Create("S")->AddComponent<Spawner>();
    rt.Step(0.02f);
    // The list holds no r.late@1 either, so the late pass of the same frame passes the new
    // component by as well.
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"r.create", "r.enable"}))
        << "a component created during the update pass gets neither start nor update in that pass";
    g_Calls.clear();
    rt.Step(0.02f);
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"r.start@2", "r.update@2", "r.late@2"}));
}

// A kind with an update of its own beside the one without arguments (as entity logics
// have one with the frame times): it is in the update pass exactly when it overrides the
// one without arguments.
TEST_F(ObjectModel, AnUpdateBesideAnOverloadIsWalkedOnlyWhenOverridden) {
    // The two-float version is a new virtual and not an override. Declaring it hides the inherited
    // one, and the using line keeps both callable.
    struct Timed : Component {
        using Component::OnUpdate;
        virtual void OnUpdate(float, float) { g_Calls.push_back("timed"); }
    };
    struct Plain : ComponentT<Plain, Timed> {};
    struct Both : ComponentT<Both, Timed> {
        using Timed::OnUpdate;
        void OnUpdate() override { g_Calls.push_back("both.update@" + std::to_string(Time::frame)); }
    };
    GameObject* o = GameObject::Create("O");
    const size_t before = World::Get().Updates().Count();
    o->AddComponent<Plain>();
    EXPECT_EQ(World::Get().Updates().Count(), before) << "Component's empty update is not walked";
    o->AddComponent<Both>();
    EXPECT_EQ(World::Get().Updates().Count(), before + 1);
    rt.Step(0.02f);
    rt.Step(0.02f);
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"both.update@1", "both.update@2"}));
}

// What an update pass sees when an earlier component's update changes the others: a
// later one enabled now still updates in this pass, a later one disabled does not, an
// earlier one enabled now waits for the next pass.
TEST_F(ObjectModel, ChangesDuringAnUpdatePass) {
    struct Actor : ComponentT<Actor> {
        std::function<void()> act;
        void OnUpdate() override {
            if (act) act();
            act = nullptr;
        }
    };
    struct Case {
        const char* name;
        std::function<void(Recorder* before, Recorder* later)> act;
        std::vector<std::string> updates;
    };
    // Both recorders are disabled when act runs. In the second case the later one is enabled twice
    // in one pass and must still be walked once, so the list holds one "later" and not two. In the
    // last case the enabling is undone through the object, which must count as much as disabling
    // the component.
    const Case cases[] = {
        {"a later one enabled", [](Recorder*, Recorder* later) { later->SetEnabled(true); }, {"later"}},
        {"a later one disabled and enabled again",
         [](Recorder*, Recorder* later) {
             later->SetEnabled(true);
             later->SetEnabled(false);
             later->SetEnabled(true);
         },
         {"later"}},
        {"an earlier one enabled", [](Recorder* before, Recorder*) { before->SetEnabled(true); }, {}},
        {"a later one's object deactivated",
         [](Recorder*, Recorder* later) {
             later->SetEnabled(true);
             later->gameObject()->SetActive(false);
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Components are made in the order before, actor, later, which is the order of the walk.
        // The later one sits on an object of its own, so it can be deactivated without switching
        // off the actor.
        GameObject* o = GameObject::Create("O");
        auto* before = o->AddComponent<Recorder>();
        before->label = "before";
        auto* actor = o->AddComponent<Actor>();
        auto* later = GameObject::Create("L")->AddComponent<Recorder>();
        later->label = "later";
        rt.Step(0.02f); // both start
        before->SetEnabled(false);
        later->SetEnabled(false);
        actor->act = [&] { c.act(before, later); };
        g_Calls.clear();
        rt.Step(0.02f);
        std::vector<std::string> updates;
        // Keeps the update entries and cuts them to the label: "later.update@2" becomes "later".
        // The frame number goes because it differs from case to case.
        for (auto& call : g_Calls)
            if (call.find(".update@") != std::string::npos) updates.push_back(call.substr(0, call.find('.')));
        EXPECT_EQ(updates, c.updates);
        Destroy(o);
        Destroy(later->gameObject());
        // The objects go at the end of this frame, so the next case finds none of this one's
        // recorders still logging.
        rt.Step(0.02f);
    }
}

// The active-in-hierarchy state as objects, their parents and their places change.
TEST_F(ObjectModel, ActiveInTreeFollowsTheHierarchy) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    GameObject* child = GameObject::Create("Child", a);
    GameObject* grandchild = GameObject::Create("Grandchild", child);
    auto tmpl = GameObject::CreateDetached("Template");
    GameObject::Create("Part", tmpl.get());
    // Each step starts from the state the one before left, so their order matters.
    struct Step {
        const char* name;
        std::function<void()> change;
        bool child, grandchild;
    };
    // The child's own flag and its ancestors' are kept apart. Switched off under B and then moved
    // back under the inactive A, the child needs both flags on: setting its own still gives false,
    // and setting A's after that gives true.
    const Step steps[] = {
        {"all active", [] {}, true, true},
        {"the grandparent off", [&] { a->SetActive(false); }, false, false},
        {"moved under an active parent", [&] { child->transform()->SetParent(b->transform()); }, true, true},
        {"its own flag off", [&] { child->SetActive(false); }, false, false},
        {"moved back under the inactive one", [&] { child->transform()->SetParent(a->transform()); }, false,
         false},
        {"its own flag on again", [&] { child->SetActive(true); }, false, false},
        {"the grandparent on again", [&] { a->SetActive(true); }, true, true},
        {"the grandchild made a root", [&] { grandchild->transform()->SetParent(nullptr); }, true, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        EXPECT_EQ(child->IsActiveInTree(), step.child);
        EXPECT_EQ(grandchild->IsActiveInTree(), step.grandchild);
    }
    EXPECT_FALSE(tmpl->FindChild("Part")->IsActiveInTree()) << "a template is in no scene";
    GameObject* copy = Clone(*tmpl, b);
    EXPECT_TRUE(copy->FindChild("Part")->IsActiveInTree()) << "its copy is";
    b->SetActive(false);
    EXPECT_FALSE(copy->FindChild("Part")->IsActiveInTree());
}

TEST_F(ObjectModel, FindByPathTagAndInterface) {
    GameObject* map = GameObject::Create("Map");
    GameObject* point = GameObject::Create("Point", map);
    GameObject* stack = GameObject::Create("StackPoint", point);
    stack->SetTag("HuntCamp");
    GameObject* hidden = GameObject::Create("Hidden", map);
    hidden->AddComponent<Marked>();
    hidden->SetActive(false);

    // A name with slashes is followed as a path from Map, while a bare one is matched at any
    // depth, here two levels below the root.
    EXPECT_EQ(Query::FindByName("Map/Point/StackPoint"), stack);
    EXPECT_EQ(Query::FindByName("StackPoint"), stack);
    EXPECT_EQ(Query::FindByTag("HuntCamp"), stack);
    EXPECT_EQ(map->FindChild("Point/StackPoint"), stack);
    EXPECT_EQ(map->FindChild("Hidden"), hidden) << "relative paths include inactive children";
    EXPECT_EQ(Query::FindByName("Hidden"), nullptr) << "global search sees active objects only";

    EXPECT_EQ(map->FindInChildren<IMarker>(), nullptr);
    ASSERT_NE(map->FindInChildren<IMarker>(true), nullptr);
    EXPECT_EQ(map->FindInChildren<IMarker>(true)->Mark(), 7);
    // The search upwards begins at the object itself, so it returns the object's own transform and
    // not that of map, although the object is inactive.
    EXPECT_EQ(hidden->FindInParents<Transform>(), hidden->transform());
}

TEST_F(ObjectModel, CloneCopiesTreeAndRunsCallbacks) {
    auto tmpl = SceneDocument::BuildTemplate(nlohmann::json::parse(R"({
        "name": "Ant", "layer": "Soil", "position": [1, 2, 3],
        "components": [{"type": "Test.Recorder", "label": "root"}],
        "children": [{"name": "Body", "components": [{"type": "Test.Recorder", "label": "body"}]}]
    })"));
    EXPECT_TRUE(g_Calls.empty()) << "templates never run callbacks";
    GameObject* parent = GameObject::Create("Parent");
    parent->transform()->SetPosition({10, 0, 0});
    // The false keeps the local position on attaching, so (1, 2, 3) under a parent at (10, 0, 0)
    // lands at (11, 2, 3).
    GameObject* copy = Clone(*tmpl, parent, false);
    EXPECT_EQ(copy->name(), "Ant(Clone)");
    EXPECT_EQ(copy->layer(), Layers::ByName("Soil"));
    EXPECT_EQ(copy->transform()->position(), glm::vec3(11, 2, 3));
    ASSERT_NE(copy->FindChild("Body"), nullptr);
    // The tree is walked parent first, and a component is enabled before the next one is created;
    // the whole tree is not created first and enabled afterwards.
    EXPECT_EQ(g_Calls,
              (std::vector<std::string>{"root.create", "root.enable", "body.create", "body.enable"}));
    // The copy is independent: changing it leaves the template and later copies alone.
    copy->Get<Recorder>()->label = "changed";
    copy->FindChild("Body")->transform()->SetLocalPosition({0, 9, 0});
    EXPECT_EQ(tmpl->Get<Recorder>()->label, "root");
    GameObject* second = Clone(*tmpl);
    EXPECT_EQ(second->Get<Recorder>()->label, "root");
    EXPECT_EQ(second->FindChild("Body")->transform()->localPosition(), glm::vec3(0));
}

TEST_F(ObjectModel, UnknownComponentFailsDocument) {
    try {
        SceneDocument::BuildTemplate(
            nlohmann::json::parse(R"({"name": "X", "components": [{"type": "Nope"}]})"));
        FAIL() << "expected an error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("Nope"), std::string::npos);
    }
}

// Nesting is limited, so a hostile or broken document fails with a message instead of
// running the builder out of stack.
TEST_F(ObjectModel, DeeplyNestedObjectsFailTheDocument) {
    // Wraps from the inside out: nested(3) starts with L3, puts it into L2 and that into L1. The
    // moves hand the growing tree on without copying it.
    auto nested = [](int levels) {
        nlohmann::json doc = {{"name", "L" + std::to_string(levels)}};
        for (int i = levels - 1; i >= 1; --i) {
            nlohmann::json outer = {{"name", "L" + std::to_string(i)}, {"children", nlohmann::json::array()}};
            outer["children"].push_back(std::move(doc));
            doc = std::move(outer);
        }
        return doc;
    };
    for (int levels : {SceneDocument::kMaxDepth, SceneDocument::kMaxDepth + 1}) {
        SCOPED_TRACE(levels);
        auto doc = nested(levels);
        if (levels <= SceneDocument::kMaxDepth) {
            auto tmpl = SceneDocument::BuildTemplate(doc);
            const GameObject* o = tmpl.get();
            // Counts the root as level 1 and follows first children. The document has one child
            // per level, so the count must equal levels.
            int depth = 1;
            for (; o->ChildCount(); o = o->Child(0))
                ++depth;
            EXPECT_EQ(depth, levels);
            continue;
        }
        Scene* s = Scenes::Create("Deep");
        try {
            nlohmann::json scene = {{"objects", nlohmann::json::array()}};
            scene["objects"].push_back(std::move(doc));
            SceneDocument::BuildScene(scene, s);
            FAIL() << "expected an error";
        } catch (const std::runtime_error& e) {
            // The 256 is written out here and does not follow kMaxDepth by itself.
            EXPECT_NE(std::string(e.what()).find("nested more than 256 levels"), std::string::npos)
                << e.what();
        }
        EXPECT_EQ(s->RootCount(), 0u) << "nothing of a failed document is placed";
        Scenes::Unload(s);
    }
    // A text nested far deeper fails as it is read, without going down all of it.
    std::string text = R"({"objects": [)";
    // Each round opens an object and an array, so about 200,000 brackets are open and none is
    // closed. The expected error is the one about depth, which shows that reading stopped before
    // the missing closing brackets mattered.
    for (int i = 0; i < 100000; ++i)
        text += R"({"name": "L", "children": [)";
    std::string error;
    EXPECT_EQ(engine::ParsedDocument::FromText(text, error), nullptr);
    EXPECT_NE(error.find("nested too deep"), std::string::npos) << error;
}

TEST_F(ObjectModel, SceneUnloadDestroysObjects) {
    Scene* s = Scenes::Create("Level01", "Assets/GameMain/Scenes/Level01.json");
    SceneDocument::BuildScene(nlohmann::json::parse(R"({"objects": [
        {"name": "System", "components": [{"type": "Test.Recorder", "label": "sys"}]}]})"),
                              s);
    Scenes::MarkLoaded(s);
    EXPECT_EQ(Query::FindByName("System")->scene(), s);
    g_Calls.clear();
    int unloaded = 0;
    Scenes::OnUnloaded().Add([&](Scene*) { ++unloaded; });
    // No step follows, so the callbacks and the notification have to come from within Unload,
    // unlike Destroy, which waits for the frame to end.
    Scenes::Unload(s);
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"sys.disable", "sys.destroy"}));
    EXPECT_EQ(unloaded, 1);
    EXPECT_EQ(Query::FindByName("System"), nullptr);
}

TEST_F(ObjectModel, TransformConventions) {
    GameObject* o = GameObject::Create("T");
    o->transform()->SetLocalEuler({0, 90, 0});
    glm::vec3 f = o->transform()->forward();
    EXPECT_NEAR(f.x, 1.f, 1e-5f);
    EXPECT_NEAR(f.z, 0.f, 1e-5f);
    // At a pitch of 90 degrees either way, yaw and roll turn about the same axis and cannot be
    // told apart, so only x is compared: -90 + 360 = 270.
    o->transform()->SetLocalEuler({-90, 0, 0});
    EXPECT_NEAR(o->transform()->localEuler().x, 270.f, 1e-3f) << "Euler angles read back in [0, 360)";
    // Three different angles are used, so a reading that mixed up the axes or their order would
    // not give the same three back.
    o->transform()->SetLocalEuler({30, 40, 50});
    glm::vec3 e = o->transform()->localEuler();
    EXPECT_NEAR(e.x, 30.f, 1e-3f);
    EXPECT_NEAR(e.y, 40.f, 1e-3f);
    EXPECT_NEAR(e.z, 50.f, 1e-3f);

    GameObject* p = GameObject::Create("P");
    p->transform()->SetPosition({5, 0, 0});
    // With the parent at 5 and scaled by 2, a child at world x = 6 gets local x = (6 - 5) / 2 =
    // 0.5.
    p->transform()->SetLocalScale({2, 2, 2});
    GameObject* c = GameObject::Create("C");
    c->transform()->SetPosition({6, 0, 0});
    c->transform()->SetParent(p->transform());
    EXPECT_NEAR(c->transform()->position().x, 6.f, 1e-5f) << "re-parenting keeps the world pose by default";
    EXPECT_NEAR(c->transform()->localPosition().x, 0.5f, 1e-5f);
    c->transform()->SetParent(nullptr, false);
    EXPECT_NEAR(c->transform()->position().x, 0.5f, 1e-5f);
}

// World poses are kept between reads; whatever changes the chain above an object must
// show in its next read, however the change was made.
TEST_F(ObjectModel, WorldPoseFollowsEveryChangeOfTheChain) {
    struct Chain {
        GameObject *a, *b, *c, *d;
    };
    // What the world pose must be, worked out from the local poses alone.
    auto expectFresh = [](const Transform* t) {
        // Goes up the parents, putting each parent's rotation in front and multiplying the scales
        // axis by axis, until it has passed the root, whose parent is null.
        glm::quat r = t->localRotation();
        glm::vec3 s = t->localScale();
        for (const Transform* p = t->parent(); p; p = p->parent()) {
            r = glm::normalize(p->localRotation() * r);
            s = p->localScale() * s;
        }
        const glm::vec3 pos =
            t->parent() ? t->parent()->LocalToWorld(t->localPosition()) : t->localPosition();
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(t->position()[i], pos[i], 1e-4f) << "position " << i;
            EXPECT_NEAR(t->worldScale()[i], s[i], 1e-5f) << "scale " << i;
        }
        // q and -q are the same rotation, so the dot product may be 1 or -1; the absolute value
        // accepts both.
        EXPECT_NEAR(std::abs(glm::dot(t->rotation(), r)), 1.f, 1e-5f) << "rotation";
        const Transform::Pose pose = t->WorldPose();
        EXPECT_TRUE(pose.position == t->position() && pose.rotation == t->rotation() &&
                    pose.scale == t->worldScale())
            << "the pose in one read is the parts'";
    };
    // Each function changes the chain and returns the transform to check. The last two return one
    // that did not exist before the change.
    const std::vector<std::pair<const char*, std::function<Transform*(Chain&)>>> cases = {
        {"top moved",
         [](Chain& k) {
             k.a->transform()->SetPosition({3, 4, 5});
             return k.c->transform();
         }},
        {"top turned",
         [](Chain& k) {
             k.a->transform()->SetLocalEuler({0, 90, 0});
             return k.c->transform();
         }},
        {"middle scaled",
         [](Chain& k) {
             // c's local (0, 0, 3) is stretched by b's 4 along z, so its world position goes from
             // (1, 2, 3) to (1, 2, 12) though c itself is not written.
             k.b->transform()->SetLocalScale({2, 3, 4});
             return k.c->transform();
         }},
        {"moved under another",
         [](Chain& k) {
             k.c->transform()->SetParent(k.d->transform(), false);
             return k.c->transform();
         }},
        {"middle made a root",
         [](Chain& k) {
             k.b->transform()->SetParent(nullptr, false);
             return k.c->transform();
         }},
        {"made a root itself",
         [](Chain& k) {
             k.c->transform()->SetParent(nullptr, false);
             return k.c->transform();
         }},
        {"copied under another", [](Chain& k) { return Clone(*k.b, k.d, false)->transform()->Child(0); }},
        {"made under a moved parent",
         [](Chain& k) {
             // E is made after its parent has moved, so its first read has to use the parent's new
             // pose and not the kept one.
             k.b->transform()->SetLocalPosition({-7, 0, 1});
             return GameObject::Create("E", k.b)->transform();
         }},
    };
    for (const auto& [name, change] : cases) {
        SCOPED_TRACE(name);
        Chain k;
        k.a = GameObject::Create("A");
        k.b = GameObject::Create("B", k.a);
        k.c = GameObject::Create("C", k.b);
        k.d = GameObject::Create("D");
        k.a->transform()->SetLocalPosition({1, 0, 0});
        k.b->transform()->SetLocalEuler({0, 0, 45});
        k.b->transform()->SetLocalPosition({0, 2, 0});
        k.c->transform()->SetLocalPosition({0, 0, 3});
        k.d->transform()->SetLocalPosition({10, 0, 0});
        k.d->transform()->SetLocalEuler({30, 0, 0});
        for (GameObject* o : {k.a, k.b, k.c, k.d})
            expectFresh(o->transform()); // every pose read once, so each is kept
        // The version has to change when something above c does, not only on writes to c itself.
        const uint64_t before = k.c->transform()->Version();
        Transform* t = change(k);
        if (t == k.c->transform()) {
            EXPECT_NE(t->Version(), before);
        }
        expectFresh(t);
    }
}

TEST_F(ObjectModel, FixedStepsFollowScaledTime) {
    struct Fixed : ComponentT<Fixed> {
        int steps = 0;
        void OnFixedStep() override { ++steps; }
    };
    auto* f = GameObject::Create("F")->AddComponent<Fixed>();
    rt.Step(0.02f); // starts in phase 5, after this frame's fixed steps
    // Five frames of 0.02 give five fixed steps. The frame before gave none, so a count of 6 would
    // mean the component had joined a frame early.
    rt.RunFrames(5, 0.02f);
    EXPECT_EQ(f->steps, 5);
    Time::timeScale = 0.f;
    rt.RunFrames(5, 0.02f);
    EXPECT_EQ(f->steps, 5) << "time scale 0 stops fixed steps";
}

// The per-callback lists get their room as components are made, inactive ones included
// (a pool's prewarm): activating them all later, some during an update pass, takes none.
TEST_F(ObjectModel, MadeComponentsGiveTheCallbackListsTheirRoomAhead) {
    struct Waker : ComponentT<Waker> {
        std::vector<GameObject*> wake;
        void OnUpdate() override {
            for (GameObject* o : wake)
                o->SetActive(true);
            wake.clear();
        }
    };
    auto* waker = GameObject::Create("W")->AddComponent<Waker>();
    rt.Step(0.02f);
    std::vector<GameObject*> asleep;
    for (int i = 0; i < 300; ++i) {
        GameObject* o = GameObject::Create("R" + std::to_string(i));
        // Switched off before the component is added, so the Recorder is made but runs no callback
        // yet.
        o->SetActive(false);
        o->AddComponent<Recorder>();
        asleep.push_back(o);
    }
    const size_t updates = World::Get().Updates().Capacity(), starts = World::Get().Starts().Capacity();
    // Only the waker is in the update list here, so there must be room for at least 1 + 300.
    ASSERT_GE(updates, World::Get().Updates().Count() + asleep.size());
    // Half wake between frames, half during the update pass (they join as latecomers).
    for (size_t i = 0; i < asleep.size() / 2; ++i)
        asleep[i]->SetActive(true);
    // The first 150 are awake by now; the other 150 are woken from inside the waker's next update.
    waker->wake.assign(asleep.begin() + long(asleep.size() / 2), asleep.end());
    rt.Step(0.02f);
    g_Calls.clear();
    rt.Step(0.02f);
    EXPECT_EQ(World::Get().Updates().Count(), 1 + asleep.size());
    EXPECT_EQ(World::Get().Updates().Capacity(), updates);
    EXPECT_EQ(World::Get().Starts().Capacity(), starts);
    EXPECT_EQ(std::count_if(g_Calls.begin(), g_Calls.end(),
                            [](const std::string& c) { return c.starts_with("r.update@"); }),
              300)
        << "every one woken is walked";
}
