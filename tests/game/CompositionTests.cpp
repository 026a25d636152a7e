/*
 * Checks that composing the game fills the ports through which lower layers call upward, and that
 * the singleton reset empties them again. A port with nothing installed still answers through Get,
 * with a default that declines and logs a warning, so callers need no null check. The test
 * therefore looks at Installed for presence and at Get for behaviour.
 */
#include <gtest/gtest.h>

#include "colony/ColonyPorts.h"
#include "combat/CombatPorts.h"
#include "core/Port.h"
#include "engine/Log.h"
#include "engine/SceneDocument.h"
#include "game/Game.h"
#include "platform/PlatformTypes.h"
#include "shell/ShellPorts.h"
#include "support/GameHarness.h"

namespace {

// The harness resets before and after; the test composes the game by hand, as the
// executable does, to see what the root installs.
class Composition : public harness::GameHarness {
protected:
    // Type registration is left out of ComposeGame here and done first, after the base set-up.
    void SetUp() override {
        GameHarness::SetUp();
        engine::RegisterEngineTypes();
        platform::RegisterPlatformTypes();
    }
};

// Asks for the installed pointer because Get answers either way and could not tell the two states
// apart.
template <class I> bool Installed() {
    return Moru::Port<I>::Installed() != nullptr;
}

TEST_F(Composition, TheRootInstallsEveryUpwardPortAndTheResetDropsThem) {
    Moru::ComposeGame();
    EXPECT_TRUE(Installed<Moru::IColonyAnts>());
    EXPECT_TRUE(Installed<Moru::IAwardMgr>());
    EXPECT_TRUE(Installed<Moru::IColonyRooms>());
    EXPECT_TRUE(Installed<Moru::IBattleModes>());
    EXPECT_TRUE(Installed<Moru::IHeroCards>());
    EXPECT_TRUE(Installed<Moru::IBuffSystem>());
    EXPECT_TRUE(Installed<Moru::IRoomClicks>());
    EXPECT_TRUE(Installed<Moru::IHeroLineup>());
    // With no colony scene loaded the rooms answer as absent, as the defaults do.
    Moru::IdleNum hp, atk, def;
    EXPECT_FALSE(Moru::Port<Moru::IColonyRooms>::Get().SoldierStats(true, hp, atk, def));
    EXPECT_FALSE(Moru::Port<Moru::IBattleModes>::Get().IsHunting());
    EXPECT_FALSE(Moru::Port<Moru::IRoomClicks>::Get().CollectHallFood());

    Moru::ResetSingletonsForTests();
    EXPECT_FALSE(Installed<Moru::IColonyAnts>());
    EXPECT_FALSE(Installed<Moru::IAwardMgr>());
    EXPECT_FALSE(Installed<Moru::IColonyRooms>());
    EXPECT_FALSE(Installed<Moru::IBattleModes>());
    EXPECT_FALSE(Installed<Moru::IHeroCards>());
    EXPECT_FALSE(Installed<Moru::IBuffSystem>());
    EXPECT_FALSE(Installed<Moru::IRoomClicks>());
    EXPECT_FALSE(Installed<Moru::IHeroLineup>());
    // Capturing starts after the reset, so the warning found can only come from the call below.
    engine::LogCapture log;
    EXPECT_FALSE(Moru::Port<Moru::IColonyRooms>::Get().LineupUnlock(1));
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "IColonyRooms"));
}

} // namespace
