// A colony system's wait for the loads it started: which flags hold it up, and a load in
// play that follows a finished one.
#include <map>

#include "engine/GameObject.h"
#include "platform/PlatformSystems.h"
#include "shell/ISystem.h"
#include "support/GameHarness.h"

namespace basesystemtest {
namespace {

class LoadingSystem : public Moru::BaseSystem<LoadingSystem, int> {
public:
    void BuildScene(std::function<void(int)> callback) override { StartWaitLoad(std::move(callback)); }
    using BaseSystem::TrackLoad;
};

class BaseSystems : public harness::GameHarness {
protected:
    void SetUp() override { runtime.Start(platform::InstallPlatformSystems); }
    LoadingSystem& System() {
        if (!system) system = engine::GameObject::Create("Loads")->AddComponent<LoadingSystem>();
        return *system;
    }
    LoadingSystem* system = nullptr;
};

// The wait ends once every flag is set, and the map is empty then; a load that follows a
// finished one takes the finished flag's place, one that follows a load still running
// leaves it waiting beside its own.
TEST_F(BaseSystems, ALoadThatFollowsAFinishedOneReplacesItsFlagAndTheWaitStillWaitsForTheUnfinished) {
    LoadingSystem& s = System();
    int called = 0;
    s.TrackLoad(-1, 0);
    s.BuildScene([&](int) { ++called; });
    Frames(3);
    EXPECT_EQ(called, 0);
    s.m_FinishLoadAssets[-1] = true;
    Frames(2);
    EXPECT_EQ(called, 1);
    EXPECT_TRUE(s.m_FinishLoadAssets.empty());

    s.TrackLoad(-2, -1); // -1's flag went with the wait
    EXPECT_EQ(s.m_FinishLoadAssets, (std::map<int, bool>{{-2, false}}));
    s.m_FinishLoadAssets[-2] = true;
    s.TrackLoad(-3, -2);
    EXPECT_EQ(s.m_FinishLoadAssets, (std::map<int, bool>{{-3, false}}));
    s.TrackLoad(-4, -3);
    EXPECT_EQ(s.m_FinishLoadAssets, (std::map<int, bool>{{-4, false}, {-3, false}}));
    s.TrackLoad(-4, -4);
    EXPECT_EQ(s.m_FinishLoadAssets, (std::map<int, bool>{{-4, false}, {-3, false}}));

    s.BuildScene([&](int) { ++called; });
    s.m_FinishLoadAssets[-4] = true;
    Frames(3);
    EXPECT_EQ(called, 1) << "-3 still loads";
    s.m_FinishLoadAssets[-3] = true;
    Frames(2);
    EXPECT_EQ(called, 2);
}

} // namespace
} // namespace basesystemtest
