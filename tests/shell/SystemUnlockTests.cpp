// Feature unlocks: the saved state, the unlock event, the bottom-bar slots and the
// fly-in of a new button.
#include <algorithm>

#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "events/GameEvents.h"
#include "framework/EventPool.h"
#include "framework/Framework.h"
#include "framework/ResourceService.h"
#include "save/records/SaveSystemMgr.h"
#include "shell/GameEntry.h"
#include "shell/SystemMgr.h"
#include "support/GameHarness.h"

namespace shelltest {
using namespace harness;
namespace {

using Moru::GameEntry;
using Moru::SystemType;

// Runs the small colony with a canvas for feature buttons and keeps a list of the unlock events
// heard, in order and with repeats.
class SystemUnlockTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The colony comes first because the subscription below needs the event pool of a running
        // framework.
        StartSmallColony();
        canvas = engine::GameObject::Create("Canvas");
        canvas->SetTag("UICanvas");
        canvas->AddComponent<engine::Canvas>();
        framework::Svc<framework::EventPool>()->Subscribe<Moru::UnlockSystemEventArgs>(
            [this](Moru::UnlockSystemEventArgs& e) { unlocked.push_back(e.systemType); });
    }
    // A feature button with the children the fly-in uses, optionally in a bottom slot.
    engine::GameObject* Button(const std::string& name, int slot = -1) {
        // With no slot given, the button gets no BottomButtonBg and no entry in slots.
        auto* obj = engine::GameObject::Create(name, canvas);
        for (const char* child : {"Button", "TitleImage", "RedPoint"})
            engine::GameObject::Create(child, obj);
        if (slot >= 0) {
            auto* bg = engine::GameObject::Create("Slot" + std::to_string(slot), canvas);
            // Created first under the slot so that it is child 0, the one LockShown reads.
            engine::GameObject::Create("Lock", bg);
            bg->AddComponent<engine::Button>();
            auto* b = obj->AddComponent<Moru::BottomButtonBg>();
            // The slot data is filled in before the test hands the button to RegisterSystem. A
            // later button for the same slot number replaces the entry in slots.
            b->orderIndex = slot;
            b->Bg = bg;
            slots[slot] = bg;
        }
        return obj;
    }
    static Moru::SystemMgr& Mgr() { return *Moru::SystemMgr::Instance(); }
    static bool Saved(SystemType t) { return Moru::SaveSystemMgr::Instance().IsUnlockState(t); }
    // Throws for a slot that no Button call has created, so a wrong number fails the test.
    bool LockShown(int slot) const { return slots.at(slot)->Child(0)->IsActiveSelf(); }

    engine::GameObject* canvas = nullptr;
    std::map<int, engine::GameObject*> slots;
    std::vector<SystemType> unlocked;
};

// Four unlock calls give three events: none for Ant, which is already open, one for Shop, and two
// for DigWaveActivity, whose state never turns to open.
TEST_F(SystemUnlockTest, UnlockSavesAndAnnouncesOnlyAChange) {
    ASSERT_TRUE(Saved(SystemType::Ant)); // a new player starts with the ants open
    auto* ant = Button("Ant");
    Mgr().RegisterSystem(SystemType::Ant, ant);
    EXPECT_TRUE(ant->IsActiveSelf());
    Mgr().UnlockSystem(SystemType::Ant, true);
    // A feature no panel registered is still saved and announced.
    Mgr().UnlockSystem(SystemType::Shop, false);
    // One without a saved entry is announced every time and never reads as open.
    Mgr().UnlockSystem(SystemType::DigWaveActivity, false);
    Mgr().UnlockSystem(SystemType::DigWaveActivity, false);
    // A frame passes before the comparison, so events delivered on the next update are counted as
    // well.
    Frames(1);
    EXPECT_EQ(unlocked, (std::vector<SystemType>{SystemType::Shop, SystemType::DigWaveActivity,
                                                 SystemType::DigWaveActivity}));
    EXPECT_TRUE(Saved(SystemType::Shop));
    EXPECT_FALSE(Saved(SystemType::DigWaveActivity));
    // A fly-in would have hidden this child, as the animated test below shows, although the call
    // asked for animation.
    EXPECT_TRUE(ant->FindChild("Button")->IsActiveSelf()); // no fly-in for the open one
}

// The position of the open feature varies from 0 to 2, yet slot 0 is the one that loses its lock
// each time.
TEST_F(SystemUnlockTest, OpenFeaturesOfAGroupFillItsSlotsFromTheFirst) {
    // Each round three locked features of its own, one of them open.
    const SystemType rounds[3][3] = {{SystemType::Shop, SystemType::SpecialHatch, SystemType::Food},
                                     {SystemType::Occupy, SystemType::ForestMap, SystemType::SpecialArrange},
                                     {SystemType::SpecialAnt, SystemType::QueenLvUp, SystemType::Gift}};
    // The save is not reset between rounds, so the nine features are all different; a repeated one
    // would already be open.
    for (int open = 0; open < 3; ++open) {
        SCOPED_TRACE(open);
        const SystemType* first = rounds[open];
        // Forgets the buttons and slots of the round before, which would otherwise still count as
        // part of the group.
        Mgr().systemObjDic.clear();
        Mgr().bottomLockObjDic.clear();
        Mgr().bottomLockStateDic.clear();
        std::vector<engine::GameObject*> buttons;
        for (int slot = 0; slot < 3; ++slot) {
            // Written straight to the save before the button is registered, so RegisterSystem
            // already finds the feature open.
            if (slot == open) Moru::SaveSystemMgr::Instance().UnlockSystem(first[slot]);
            buttons.push_back(Button("B" + std::to_string(slot), slot));
            Mgr().RegisterSystem(first[slot], buttons.back());
        }
        // With open = 2, the third button is shown but slot 0 is the one unlocked: slots fill by
        // the number of open features, not by orderIndex.
        EXPECT_FALSE(LockShown(0));
        EXPECT_FALSE(slots[0]->Get<engine::Button>()->enabled());
        EXPECT_TRUE(LockShown(1));
        EXPECT_TRUE(LockShown(2));
        for (int slot = 0; slot < 3; ++slot)
            EXPECT_EQ(buttons[size_t(slot)]->IsActiveSelf(), slot == open);
    }
}

TEST_F(SystemUnlockTest, AnimatedUnlockFliesACopyInAndShowsTheButtonWhenItLands) {
    auto* shop = Button("Shop", 0);
    Mgr().RegisterSystem(SystemType::Shop, shop);
    ASSERT_FALSE(shop->IsActiveSelf());
    Mgr().UnlockSystem(SystemType::Shop, true);
    // The button object is switched on at once, but its three children stay hidden until the copy
    // lands.
    EXPECT_TRUE(shop->IsActiveSelf());
    for (const char* child : {"Button", "TitleImage", "RedPoint"})
        EXPECT_FALSE(shop->FindChild(child)->IsActiveSelf()) << child;
    EXPECT_TRUE(LockShown(0)); // the slot waits for the landing

    // After 0.4 s the copy is still in flight; by 3.4 s it has landed and been removed.
    GameSeconds(0.4f);
    auto* copy = canvas->FindChild("Button(Clone)");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Get<engine::Canvas>()->sortOrder, 10000);
    GameSeconds(3.f);
    EXPECT_EQ(canvas->FindChild("Button(Clone)"), nullptr);
    EXPECT_TRUE(shop->FindChild("Button")->IsActiveSelf());
    EXPECT_TRUE(shop->FindChild("TitleImage")->IsActiveSelf());
    // Landing brings back the button and its title but not the red point.
    EXPECT_FALSE(shop->FindChild("RedPoint")->IsActiveSelf());
    EXPECT_FALSE(LockShown(0));
    // The unlock sound at the start, the click when it lands.
    std::vector<std::string> sounds;
    // Looks through the requests recorded so far, so any other sound from the UISounds folder
    // would also break the exact comparison below.
    for (const auto& r : framework::Svc<framework::ResourceService>()->Requests())
        if (r.assetName.find("UISounds") != std::string::npos) sounds.push_back(r.assetName);
    EXPECT_EQ(sounds, (std::vector<std::string>{"Assets/GameMain/UI/UISounds/unlock.wav",
                                                "Assets/GameMain/UI/UISounds/click.wav"}));
}

} // namespace
} // namespace shelltest
