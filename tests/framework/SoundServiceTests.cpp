#include "AssetTestSupport.h"

#include "engine/Audio.h"
#include "engine/Transform.h"
#include "framework/EntityService.h"
#include "framework/SoundService.h"

using namespace framework;

namespace {

const std::string kClick = "Assets/GameMain/Sounds/click.wav"; // 0.5 s
const std::string kMusic = "Assets/GameMain/Music/missing.mp3";

class Sounds : public AssetServiceTest {
protected:
    void SetUp() override {
        AssetServiceTest::SetUp();
        sound = &fw->Add<SoundService>();
        sound->AddGroup("Music", false, false, 0.5f, 1);
        sound->AddGroup("Sound", false, false, 1.f, 2);
        sound->AddGroup("UISound", true, false, 1.f, 1);
        recorder = engine::Audio::Recorder();
        ASSERT_NE(recorder, nullptr);
    }
    // The latest voice the back end started for a clip name.
    const engine::NullAudioBackend::Record* Voice(const std::string& clip) const {
        const engine::NullAudioBackend::Record* found = nullptr;
        for (auto& r : recorder->Records())
            if (r.start.clip == clip) found = &r;
        return found;
    }
    static SoundParams Params(int priority, float volume = 1.f, bool loop = false) {
        SoundParams p;
        p.priority = priority;
        p.volumeInSoundGroup = volume;
        p.loop = loop;
        return p;
    }
    SoundService* sound = nullptr;
    engine::NullAudioBackend* recorder = nullptr;
};

TEST_F(Sounds, PlaysOnALaterFrameWithGroupVolumeAndMute) {
    const int id = sound->PlaySound(kMusic, "Music", 20, Params(64, 0.8f, true));
    EXPECT_EQ(id, 1);
    EXPECT_TRUE(sound->IsLoading(id));
    EXPECT_TRUE(recorder->Records().empty());
    Frame();
    auto* v = Voice("missing"); // a missing file plays a silent clip
    ASSERT_TRUE(v);
    EXPECT_TRUE(v->start.loop);
    EXPECT_EQ(v->start.priority, 64);
    EXPECT_FLOAT_EQ(v->volume, 0.4f); // group 0.5 x 0.8
    sound->Group("Music")->SetMute(true);
    EXPECT_FLOAT_EQ(Voice("missing")->volume, 0.f);
    sound->Group("Music")->SetMute(false);
    sound->Group("Music")->SetVolume(1.f);
    EXPECT_FLOAT_EQ(Voice("missing")->volume, 0.8f);
    EXPECT_THROW(sound->PlaySound(kClick, "Nowhere"), std::logic_error);
}

// Once its clip is loaded, a play asks the resources for nothing, yet starts as a load
// would: on the frames a load of it waits, after the plays asked before it, and a stop
// while it waits cancels it; its record serves the next play.
TEST_F(Sounds, APlayOfALoadedClipNeedsNoLoadButKeepsTheLoadsFrameAndOrder) {
    sound->PlaySound(kClick, "Sound", 0, Params(1));
    Frame();
    sound->StopAllLoadedSounds();
    const size_t loads = resources->Requests().size();
    resources->SetDelay(AssetType::AudioClip, 2);
    const int music = sound->PlaySound(kMusic, "Music", 0, Params(1)); // not loaded yet: a load
    const int first = sound->PlaySound(kClick, "Sound", 0, Params(1)); // loaded: none
    const int stopped = sound->PlaySound(kClick, "Sound", 0, Params(1));
    EXPECT_TRUE(sound->StopSound(stopped));
    EXPECT_EQ(resources->Requests().size(), loads + 1);
    Frame();
    EXPECT_TRUE(sound->IsLoading(first));
    EXPECT_FALSE(sound->FindPlaying(first));
    Frame();
    EXPECT_TRUE(sound->FindPlaying(music));
    EXPECT_TRUE(sound->FindPlaying(first));
    EXPECT_FALSE(sound->FindPlaying(stopped));
    EXPECT_FALSE(sound->IsLoading(stopped));
    EXPECT_FALSE(sound->Group("Sound")->Agent(1)->IsPlaying());
    const int again = sound->PlaySound(kClick, "UISound", 0, Params(1));
    Frame();
    Frame();
    ASSERT_TRUE(sound->FindPlaying(again));
    EXPECT_EQ(sound->Group("UISound")->Agent(0)->SerialId(), again);
    EXPECT_EQ(sound->Group("UISound")->Agent(0)->SoundAssetName(), kClick);
}

TEST_F(Sounds, BusyAgentsGiveWayByPriority) {
    struct Case {
        std::string group;
        int playing;
        int incoming;
        bool replaced;
    };
    const std::vector<Case> cases = {
        {"Music", 10, 20, true},    // higher replaces
        {"Music", 20, 20, true},    // same priority replaces by default
        {"UISound", 20, 20, false}, // unless the group avoids it
        {"Music", 20, 10, false},   // lower never replaces
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.group + " " + std::to_string(c.playing) + " <- " + std::to_string(c.incoming));
        sound->StopAllLoadedSounds();
        const int first = sound->PlaySound(kClick, c.group, 0, Params(c.playing, 1.f, true));
        Frame();
        const int second = sound->PlaySound(kClick, c.group, 0, Params(c.incoming, 1.f, true));
        Frame();
        EXPECT_EQ(sound->FindPlaying(first) == nullptr, c.replaced);
        EXPECT_EQ(sound->FindPlaying(second) != nullptr, c.replaced);
    }
    // A group with two agents plays two sounds side by side.
    sound->PlaySound(kClick, "Sound", 0, Params(1));
    sound->PlaySound(kClick, "Sound", 0, Params(1));
    Frame();
    EXPECT_TRUE(sound->Group("Sound")->Agent(0)->IsPlaying());
    EXPECT_TRUE(sound->Group("Sound")->Agent(1)->IsPlaying());
}

TEST_F(Sounds, FadesRunOnUnscaledTimeAndStopsEndSounds) {
    engine::Time::timeScale = 0.f;
    SoundParams p = Params(64, 1.f, true);
    p.fadeInSeconds = 1.f;
    const int music = sound->PlaySound(kMusic, "Music", 20, p);
    Frame(31); // the sound starts on the first frame, then half a second passes
    EXPECT_NEAR(Voice("missing")->volume, 0.25f, 0.02f); // half of the 0.5 group volume
    Frame(40);
    EXPECT_FLOAT_EQ(Voice("missing")->volume, 0.5f);
    EXPECT_TRUE(sound->StopSound(music, 1.f));
    Frame(30);
    EXPECT_NE(sound->FindPlaying(music), nullptr);
    Frame(31);
    EXPECT_EQ(sound->FindPlaying(music), nullptr);
    EXPECT_TRUE(Voice("missing")->stopTime.has_value());
    engine::Time::timeScale = 1.f;

    // A one-shot frees its agent at its end; a stop while loading plays nothing.
    const int click = sound->PlaySound(kClick, "UISound", 30, Params(5));
    Frame();
    EXPECT_NE(sound->FindPlaying(click), nullptr);
    Frame(32);
    EXPECT_EQ(sound->FindPlaying(click), nullptr);
    const size_t voices = recorder->Records().size();
    const int cancelled = sound->PlaySound(kClick, "UISound", 30, Params(5));
    EXPECT_TRUE(sound->StopSound(cancelled));
    Frame();
    EXPECT_EQ(recorder->Records().size(), voices);
    EXPECT_FALSE(sound->StopSound(999));
}

TEST_F(Sounds, BoundSoundsFollowTheirEntityUntilHidden) {
    class Logic : public engine::ComponentT<Logic, EntityLogic> {};
    auto& entities = fw->Add<EntityService>();
    entities.AddGroup("Ants");
    entities.ShowEntity<Logic>(-1, "Assets/GameMain/Prefabs/Entities/Ant.prefab", "Ants");
    Frame();
    Entity* ant = entities.GetEntity(-1);
    ant->transform()->SetPosition({3, 0, 0});
    const int id = sound->PlaySound(kClick, "Sound", 30, Params(1, 1.f, true), ant);
    Frame();
    EXPECT_EQ(Voice("click")->start.position, glm::vec3(3, 0, 0));
    ant->transform()->SetPosition({4, 0, 0});
    Frame();
    EXPECT_EQ(sound->FindPlaying(id)->Source()->transform()->position(), glm::vec3(4, 0, 0));
    entities.HideEntity(-1);
    Frame();
    EXPECT_EQ(sound->FindPlaying(id), nullptr);
    EXPECT_TRUE(Voice("click")->stopTime.has_value());
}

} // namespace
