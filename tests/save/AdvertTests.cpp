/*
 * Steps the advert manager through the platform's ad network frame by frame and checks which
 * result reaches the caller, how often, when and on which thread. The fixture decides whether the
 * network fills before it asks for the manager, then runs two frames so that loading is over when
 * a test body starts. Tests call Show, advance frames or wait for the network's threads, and read
 * the recorded results. The later tests follow the network's call log instead, to time the preload
 * loop and to see what the developer panel asks for.
 */
#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "PlatformTestSupport.h"
#include "engine/DebugGui.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "save/platform/AdManager.h"
#include "save/platform/PlayAdDemo.h"

namespace savetest {
namespace {

using Moru::AdManager;
using Moru::AdPlayType;
using Moru::AdResultType;
using Moru::AdType;
using ShowResult = platform::AdNetwork::ShowResult;

class AdvertTest : public PlatformGame {
protected:
    void SetUp() override {
        PlatformGame::SetUp();
        // This has to precede the frames below, because the placements load during them. SetUp
        // runs on the finished object, so the call reaches a subclass's Fills, which it would not
        // from a base constructor.
        network().ready = Fills();
        ads = AdManager::Instance();
        Frames(2); // the adapter starts and its placements load
    }
    void Show() {
        ads->ShowAd(
            AdPlayType::Reward,
            [this](AdResultType r) {
                // Both lists grow together, so threads[i] is the thread that delivered results[i].
                results.push_back(r);
                threads.push_back(std::this_thread::get_id());
            },
            "", "", true);
    }
    virtual bool Fills() const { return true; }
    static platform::AdNetwork& network() { return platform::AdNetwork::Instance(); }

    AdManager* ads = nullptr;
    std::vector<AdResultType> results;
    std::vector<std::thread::id> threads;
};

// Runs the same setup with a network that has nothing to offer, so a result in these tests cannot
// come from a loaded advert.
class NoFillTest : public AdvertTest {
protected:
    bool Fills() const override { return false; }
};

TEST_F(NoFillTest, AnAdvertFreePlayerIsRewardedAtOnceWithoutANetwork) {
    Root().IsSkipAdvertise = true;
    EXPECT_TRUE(ads->IsReadyAd(AdPlayType::Reward));
    Show();
    // The reward arrives inside ShowAd, before a frame has run. The frames below would expose a
    // second, late one.
    EXPECT_EQ(results, std::vector<AdResultType>{AdResultType::reward});
    EXPECT_EQ(records->Count("AdReward"), 1);
    Frames(3);
    EXPECT_EQ(results.size(), 1u);
}

TEST_F(NoFillTest, WithNothingLoadedTheTipShowsAndNoCallbackComes) {
    EXPECT_FALSE(ads->IsReadyAd(AdPlayType::Reward));
    Show();
    // A completed show needs two frames to reach the caller, so five are enough to tell "no
    // callback" from "not yet".
    Frames(5);
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(views->tips, std::vector<std::string>{"98350"});
    EXPECT_EQ(records->Count("Ads_UnPlay"), 1);
}

TEST_F(AdvertTest, ACompletedAdvertRewardsOneFrameAfterTheNetworkReportsExactlyOnce) {
    ASSERT_TRUE(ads->IsReadyAd(AdPlayType::Reward));
    Show();
    EXPECT_TRUE(results.empty());
    Frames(1); // the network reports
    // The report is in but the callback waits for the next frame: zero results after frame one,
    // one after frame two.
    EXPECT_TRUE(results.empty());
    Frames(1);
    EXPECT_EQ(results, std::vector<AdResultType>{AdResultType::reward});
    Frames(5);
    EXPECT_EQ(results.size(), 1u);
    EXPECT_EQ(records->Count("AdStartShow"), 1);
    EXPECT_EQ(records->Count("AdReward"), 1);
    EXPECT_FALSE(ads->IsReadyAd(AdPlayType::Reward)) << "shown: the placement waits for its next load";
}

TEST_F(AdvertTest, ReportsFromTheNetworksThreadReachTheCallerOnTheMainThreadOnce) {
    for (ShowResult outcome : {ShowResult::Completed, ShowResult::Skipped}) {
        results.clear();
        threads.clear();
        network().threadMode = true;
        network().showResult = outcome;
        // Showing uses the placement up, so each pass loads it again; otherwise the second outcome
        // would find nothing ready.
        network().Load("Rewarded_Android");
        network().WaitForThreadsForTests();
        ASSERT_TRUE(ads->IsReadyAd(AdPlayType::Reward));
        Show();
        network().WaitForThreadsForTests();
        // The network's thread has finished reporting by now, so an empty list shows that delivery
        // needs a frame of the main loop.
        EXPECT_TRUE(results.empty());
        // One frame is enough here, against two in the test above, because the report is in before
        // the frame begins.
        Frames(1);
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(results[0], outcome == ShowResult::Completed ? AdResultType::reward : AdResultType::close);
        EXPECT_EQ(threads[0], std::this_thread::get_id());
        Frames(3);
        EXPECT_EQ(results.size(), 1u);
    }
}

TEST_F(AdvertTest, SkippedClosesAndAFailedShowFails) {
    const std::pair<ShowResult, AdResultType> cases[] = {{ShowResult::Skipped, AdResultType::close},
                                                         {ShowResult::Failed, AdResultType::failed}};
    for (const auto& [outcome, expected] : cases) {
        results.clear();
        network().showResult = outcome;
        network().Load("Rewarded_Android");
        // Without threadMode the load completes during a frame, so readiness is checked only after
        // one has run.
        Frames(1);
        ASSERT_TRUE(ads->IsReadyAd(AdPlayType::Reward));
        Show();
        Frames(2);
        EXPECT_EQ(results, std::vector<AdResultType>{expected});
    }
}

TEST_F(NoFillTest, ThePreloadLoopAsksForARewardedAdvertAndThreeSecondsLaterAnInterstitialEveryPass) {
    // Nothing fills, so every pass asks again.
    const float step = 1.f / 60.f;
    // Clears the log first, so each call returns only the loads of its own window. Game time
    // carries on between calls, so the windows lie end to end.
    auto loadsAt = [&](float seconds) {
        network().ClearCalls();
        runtime->RunGameSeconds(seconds, step);
        return network().Calls();
    };
    using Calls = std::vector<std::string>;
    // The windows end at 4.9, 5.1, 7.9, 8.1, 12.9, 13.1 and 16.1 seconds. That brackets a rewarded
    // load near 5, an interstitial near 8, then the same pair near 13 and 16: a pass of eight
    // seconds.
    EXPECT_EQ(loadsAt(4.9f), Calls{});
    EXPECT_EQ(loadsAt(0.2f), Calls{"load:Rewarded_Android"});
    EXPECT_EQ(loadsAt(2.8f), Calls{});
    EXPECT_EQ(loadsAt(0.2f), Calls{"load:Interstitial_Android"});
    EXPECT_EQ(loadsAt(4.8f), Calls{});
    EXPECT_EQ(loadsAt(0.2f), Calls{"load:Rewarded_Android"});
    EXPECT_EQ(loadsAt(3.f), Calls{"load:Interstitial_Android"});
}

#if ANT_DEVELOPER_TOOLS
// The developer panel puts the tapped network first and shows from it.
TEST_F(AdvertTest, TheDeveloperPanelPutsTheTappedNetworkFirstAndShowsItsAdvert) {
    engine::DebugGui::SetEnabled(true);
    engine::GameObject::Create("AdDemo")->AddComponent<Moru::PlayAdDemo>();
    const auto tap = [&](float x, float yFromTop) {
        network().ClearCalls();
        // Callers measure y from the top and the script from the bottom, hence the subtraction.
        // The tap is set for the next frame, which the three frames below cover.
        engine::Input::Script().Tap(engine::Time::frame + 1, {x, float(engine::Screen::Height()) - yFromTop});
        Frames(3);
        return network().Calls();
    };
    const auto ranked = tap(200.f, 530.f); // "Ranking"
    EXPECT_NE(std::find(ranked.begin(), ranked.end(), "show:Rewarded_Android"), ranked.end());
    // Moving another network to the front also gives the last tap something to change, so the
    // PluginAdSdk check cannot pass on the earlier order.
    tap(200.f, 450.f); // "MediationAds Reward": not installed here, so it only goes first
    ASSERT_FALSE(ads->ad_rankingList.empty());
    EXPECT_EQ(ads->ad_rankingList.front(), AdType::MediationAds);
    const auto shown = tap(420.f, 130.f); // "PluginAdSdk Insert"
    EXPECT_EQ(ads->ad_rankingList.front(), AdType::PluginAdSdk);
    EXPECT_NE(std::find(shown.begin(), shown.end(), "show:Interstitial_Android"), shown.end());
    EXPECT_EQ(results.size(), 0u) << "the panel's own callbacks, not the test's";
    engine::DebugGui::SetEnabled(false);
}
#endif

} // namespace
} // namespace savetest
