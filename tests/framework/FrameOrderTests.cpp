#include "AssetTestSupport.h"

#include <stdexcept>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "framework/EntityService.h"
#include "framework/Fsm.h"
#include "framework/Procedure.h"
#include "framework/SoundService.h"
#include "framework/UIService.h"

using namespace framework;

namespace {

std::vector<std::string>* g_Order = nullptr;
// Every callback that puts its name throws after it while this is set.
bool g_Throw = false;
void Put(const std::string& what) {
    if (g_Order) g_Order->push_back(what);
    if (g_Throw) throw std::runtime_error(what + " failed");
}

struct TickEventArgs : EventArgsT<TickEventArgs> {};

struct Watching : ProcedureBase {
    void OnUpdate(ProcedureOwner&, float, float) override { Put("procedure"); }
};
struct Owner {};
struct Ticking : FsmState<Owner> {
    void OnUpdate(StateMachine<Owner>&, float, float) override { Put("machine"); }
};
// The fixture's UIMain template carries this type name.
class OrderForm : public engine::ComponentT<OrderForm, UIFormLogic> {
public:
    void OnUpdate(float, float) override { Put("form"); }
};
// Walks one unit along x per update, so a sound that follows it shows whether the sound
// service ran after the entities.
class Walker : public engine::ComponentT<Walker, EntityLogic> {
public:
    void OnUpdate(float, float) override {
        Put("entity");
        transform()->SetPosition(transform()->position() + glm::vec3(1.f, 0.f, 0.f));
    }
};
// An ordinary scene component: its update comes after the whole framework phase.
class Probe : public engine::ComponentT<Probe> {
public:
    std::function<void()> onUpdate;
    void OnUpdate() override {
        if (g_Order) g_Order->push_back("component");
        if (onUpdate) onUpdate();
    }
};

class FrameOrder : public AssetServiceTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        AssetServiceTest::SetUp();
        g_Order = &order;
        RegisterUIFormLogic<OrderForm>("Test.FormProbe");
        // Added in an order unlike the slots: the ticking order must not depend on it.
        sound = &fw->Add<SoundService>();
        entities = &fw->Add<EntityService>();
        ui = &fw->Add<UIService>();
        fsm = &fw->Add<Fsm>();
        procedures = &fw->Add<ProcedureManager>();
        sound->AddGroup("Sound", false, false, 1.f, 1);
        entities->AddGroup("Ants");
        ui->AddGroup("Default", 0);
    }
    void TearDown() override {
        g_Order = nullptr;
        g_Throw = false;
        AssetServiceTest::TearDown();
    }
    std::vector<std::string> order;
    SoundService* sound = nullptr;
    EntityService* entities = nullptr;
    UIService* ui = nullptr;
    Fsm* fsm = nullptr;
    ProcedureManager* procedures = nullptr;
};

} // namespace

// Within the framework phase: due loads complete, the event queue drains, the procedure
// machine ticks before other machines, then forms, entities and sound; ordinary
// components update after all of it.
TEST_P(FrameOrder, ServicesTickInTheirFixedOrder) {
    const bool throwing = GetParam();
    ui->OpenUIForm("Assets/GameMain/Prefabs/UI/UIMain.prefab", "Default");
    entities->ShowEntity<Walker>(-1, "Assets/GameMain/Prefabs/Entities/Ant.prefab", "Ants");
    procedures->Initialize<Watching>();
    procedures->StartEntrance<Watching>();
    // The machine is destroyed with the framework after the test body: its owner and
    // state must outlive it.
    static Owner owner;
    static Ticking ticking;
    fsm->CreateMachine("watch", &owner, &ticking).Start<Ticking>();
    Frame();
    ASSERT_TRUE(ui->HasUIForm("Assets/GameMain/Prefabs/UI/UIMain.prefab"));
    Entity* ant = entities->GetEntity(-1);
    ASSERT_TRUE(ant);
    const int voice = sound->PlaySound("Assets/GameMain/Sounds/click.wav", "Sound", 0, {}, ant);
    Frame();
    ASSERT_TRUE(sound->FindPlaying(voice));

    auto* probe = engine::GameObject::Create("Probe")->AddComponent<Probe>();
    Frame(); // the probe starts
    probe->onUpdate = [&] {
        const SoundAgent* agent = sound->FindPlaying(voice);
        if (agent && agent->Source()->transform()->position() == ant->transform()->position())
            Put("sound follows");
    };
    resources->Load("Assets/GameMain/Configs/DefaultConfig.txt", AssetType::Text, 0,
                    {[](auto&&...) { Put("load"); }, [](auto&&...) { Put("load failed"); }});
    events->Subscribe<TickEventArgs>([](TickEventArgs&) { Put("event"); });
    events->Fire(nullptr, TickEventArgs::Acquire());
    order.clear();
    engine::LogCapture log;
    g_Throw = throwing;
    Frame();
    g_Throw = false;
    EXPECT_EQ(order, (Lines{"load", "event", "procedure", "machine", "form", "entity", "component",
                            "sound follows"}));
    // A callback that throws is logged and the frame goes on past it.
    const std::vector<std::string> failed = {"load", "event",  "procedure",    "machine",
                                             "form", "entity", "sound follows"};
    EXPECT_EQ(log.Count(engine::LogType::Exception), throwing ? int(failed.size()) : 0);
    if (throwing) {
        for (const auto& what : failed)
            EXPECT_TRUE(log.Contains(engine::LogType::Exception, what + " failed")) << what;
        EXPECT_TRUE(log.Contains(engine::LogType::Exception, ".OnUpdate threw: sound follows failed"));
        Frame();
        EXPECT_TRUE(ui->HasUIForm("Assets/GameMain/Prefabs/UI/UIMain.prefab"));
        EXPECT_TRUE(sound->FindPlaying(voice));
    }
}

INSTANTIATE_TEST_SUITE_P(Callbacks, FrameOrder, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "EachThrowing" : "Quiet"; });
