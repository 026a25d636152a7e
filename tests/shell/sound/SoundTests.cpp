/*
 * Checks how sounds get from a table row to a playing agent and how the mute and volume of each
 * sound group are kept. Asset paths are compared with their full expected strings first. The
 * Sounds fixture then fills music, sound and UI sound rows; its tests start playback by row id,
 * let frames pass and read the agent back through its serial id. The settings tests change groups
 * through SoundExtension and look at the stored keys, at the state after a restart, and at the
 * number of file writes.
 */
#include "shell/ShellTestSupport.h"

#include <functional>

#include "engine/AtomicFile.h"

#include "shell/AssetUtility.h"
#include "shell/entities/EntityMoru.h"
#include "shell/sound/SoundExtension.h"
#include "tables/rows/ShellRows.h"

using namespace Moru;

namespace {

// The flag picks the extension: text or bytes for configs, tables and dictionaries, wav or mp3 for
// sounds. Dictionaries share the DataTables folder with the tables, so their names must not
// collide.
TEST(AssetPaths, EveryKindFollowsItsPattern) {
    struct Case {
        std::string got, want;
    };
    const Case cases[] = {
        {AssetUtility::GetConfigAsset("DefaultConfig", false), "Assets/GameMain/Configs/DefaultConfig.txt"},
        {AssetUtility::GetConfigAsset("DefaultConfig", true), "Assets/GameMain/Configs/DefaultConfig.bytes"},
        {AssetUtility::GetDataTableAsset("RoomHall", false), "Assets/GameMain/DataTables/RoomHall.txt"},
        {AssetUtility::GetDataTableAsset("RoomHall", true), "Assets/GameMain/DataTables/RoomHall.bytes"},
        {AssetUtility::GetDictionaryAsset("ExcelLanguage", false),
         "Assets/GameMain/DataTables/ExcelLanguage.txt"},
        {AssetUtility::GetDictionaryAsset("ExcelLanguage", true),
         "Assets/GameMain/DataTables/ExcelLanguage.bytes"},
        {AssetUtility::GetFontAsset("Main"), "Assets/GameMain/Fonts/Main.ttf"},
        {AssetUtility::GetSceneAsset("Level01_World01"), "Assets/GameMain/Scenes/Level01_World01.scene"},
        {AssetUtility::GetMusicAsset("theme"), "Assets/GameMain/Music/theme.mp3"},
        {AssetUtility::GetSoundAsset("hit", false), "Assets/GameMain/Sounds/hit.wav"},
        {AssetUtility::GetSoundAsset("hit", true), "Assets/GameMain/Sounds/hit.mp3"},
        {AssetUtility::GetEntityAsset("Egg"), "Assets/GameMain/Prefabs/Entities/Egg.prefab"},
        {AssetUtility::GetEntityAsset("Ants", "Worker"),
         "Assets/GameMain/Prefabs/Entities/Ants/Worker.prefab"},
        {AssetUtility::GetEntityAsset("", "Worker"), "Assets/GameMain/Prefabs/Entities/Worker.prefab"},
        {AssetUtility::GetUIFormAsset("UIMain"), "Assets/GameMain/Prefabs/UI/UIMain.prefab"},
        {AssetUtility::GetUISoundAsset("click"), "Assets/GameMain/UI/UISounds/click.wav"},
        {AssetUtility::GetIconflyAsset("Gold"), "Assets/GameMain/UI/UIIconFlyAni/Gold.prefab"},
        {AssetUtility::GetLevelAsset("Stage1"), "Assets/GameMain/LevelData/Stage1.asset"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.want);
}

// Adds nothing to EntityMoru; it gives the tests a concrete logic type that can be registered by
// name and have a sound bound to it.
class SoundBody : public engine::ComponentT<SoundBody, EntityMoru> {};

class Sounds : public ShellTest {
protected:
    void SetUp() override {
        // The base goes first, because the fixture's services must be up before rows are filled
        // and sounds are played.
        ShellTest::SetUp();
        Fill<Rows::DRMusic>({Row(1, {"theme"})});
        // The cells after the id are asset, priority, loop, volume, spatial blend, maximum
        // distance and the mp3 flag. Row 10011 is thus a one-shot mp3 heard up to 25, and row
        // 10012 a looping wav.
        Fill<Rows::DRSound>({Row(10011, {"collect", "5", "False", "0.8", "1", "25", "True"}),
                             Row(10012, {"steps", "7", "True", "0.4", "0.5", "30", "False"})});
        Fill<Rows::DRUISound>({Row(1, {"click", "3", "0.5"})});
    }
    // The -1 sets a sound that has ended apart from one that plays at volume 0, and it fails the
    // lower bounds in the fade checks.
    float Volume(int serialId) const {
        const framework::SoundAgent* agent = sound->FindPlaying(serialId);
        return agent ? agent->EffectiveVolume() : -1.f;
    }
};

TEST_F(Sounds, MusicFadesInAndARestartFadesTheOldOneOutWhileTheNewOneFadesIn) {
    const std::optional<int> first = SoundExtension::PlayMusic(*sound, 1);
    ASSERT_TRUE(first);
    EXPECT_EQ(SoundExtension::MusicSerialId(), first);
    // The serial id comes back at once; a frame passes before the agent behind it is looked up.
    Frame();
    const framework::SoundAgent* agent = sound->FindPlaying(*first);
    ASSERT_TRUE(agent);
    EXPECT_EQ(agent->SoundAssetName(), "Assets/GameMain/Music/theme.mp3");
    EXPECT_TRUE(agent->Params().loop);
    EXPECT_EQ(agent->Params().priority, 64);
    EXPECT_FLOAT_EQ(agent->Params().fadeInSeconds, 1.f);
    EXPECT_FLOAT_EQ(agent->Params().spatialBlend, 0.f);
    // The fade-in lasts one second, and after these frames it must have reached full volume.
    Frame(60);
    EXPECT_FLOAT_EQ(Volume(*first), 1.f);

    const std::optional<int> second = SoundExtension::PlayMusic(*sound, 1);
    ASSERT_TRUE(second);
    EXPECT_NE(*second, *first);
    // About half of the one-second fade has passed, so both volumes should be near 0.5. The wide
    // band from 0.3 to 0.7 keeps the test free of the exact frame on which each fade begins.
    Frame(30);
    EXPECT_GT(Volume(*first), 0.3f);
    EXPECT_LT(Volume(*first), 0.7f);
    EXPECT_GT(Volume(*second), 0.3f);
    EXPECT_LT(Volume(*second), 0.7f);
    Frame(40);
    // After 70 frames the old music is past its fade and must be gone from the service, not merely
    // silent.
    EXPECT_FALSE(sound->FindPlaying(*first));
    EXPECT_FLOAT_EQ(Volume(*second), 1.f);

    // An id without a row still ends the current music.
    EXPECT_FALSE(SoundExtension::PlayMusic(*sound, 99));
    // The remembered id is dropped at once, while the sound itself goes on fading: it is still
    // found 30 frames later and has ended after 70.
    EXPECT_FALSE(SoundExtension::MusicSerialId());
    Frame(30);
    EXPECT_LT(Volume(*second), 0.7f);
    Frame(40);
    EXPECT_FALSE(sound->FindPlaying(*second));
}

TEST_F(Sounds, SoundsTakeTheirRowsPlaybackSettings) {
    const auto positional = SoundExtension::PlaySound(*sound, 10011, glm::vec3(3, 0, 4));
    const auto ui = SoundExtension::PlayUISound(*sound, 1);
    // An id without a row gives an empty result and does not disturb the two sounds already
    // started.
    EXPECT_FALSE(SoundExtension::PlaySound(*sound, 5, glm::vec3(0.f)));
    EXPECT_FALSE(SoundExtension::PlayUISound(*sound, 5));
    ASSERT_TRUE(positional && ui);
    Frame();
    const framework::SoundAgent* a = sound->FindPlaying(*positional);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->SoundAssetName(), "Assets/GameMain/Sounds/collect.mp3");
    EXPECT_EQ(a->Params().priority, 5);
    EXPECT_FALSE(a->Params().loop);
    EXPECT_FLOAT_EQ(a->Params().volumeInSoundGroup, 0.8f);
    EXPECT_FLOAT_EQ(a->Params().spatialBlend, 1.f);
    EXPECT_FLOAT_EQ(a->Params().maxDistance, 25.f);
    const framework::SoundAgent* u = sound->FindPlaying(*ui);
    ASSERT_TRUE(u);
    EXPECT_EQ(u->SoundAssetName(), "Assets/GameMain/UI/UISounds/click.wav");
    EXPECT_EQ(u->Params().priority, 3);
    EXPECT_FALSE(u->Params().loop);
    EXPECT_FLOAT_EQ(u->Params().volumeInSoundGroup, 0.5f);
    EXPECT_FLOAT_EQ(u->Params().spatialBlend, 0.f);

    // Bound to an entity: the service's own distance, and it ends with the entity.
    framework::EntityLogicTypes::Register<SoundBody>("Moru.SoundBody");
    entities->ShowEntity(-1, "Moru.SoundBody", "Assets/GameMain/Prefabs/Entities/Ants/Walker.prefab", "Ant");
    Frame();
    auto* body = entities->GetEntity(-1)->LogicAs<SoundBody>();
    // Row 10012 loops, so it does not run out by itself, and hiding the entity is what ends the
    // bound sound.
    const auto bound = SoundExtension::PlaySound(*sound, 10012, body);
    // A null entity is accepted: the sound plays unbound and goes on after the other one's entity
    // is hidden. The cast selects the overload that takes an entity.
    const auto unbound = SoundExtension::PlaySound(*sound, 10012, static_cast<EntityMoru*>(nullptr));
    ASSERT_TRUE(bound && unbound);
    Frame();
    ASSERT_TRUE(sound->FindPlaying(*bound));
    EXPECT_EQ(sound->FindPlaying(*bound)->SoundAssetName(), "Assets/GameMain/Sounds/steps.wav");
    // The row says 30, but a sound played through the entity overload does not take its distance
    // from there.
    EXPECT_FLOAT_EQ(sound->FindPlaying(*bound)->Params().maxDistance, 100.f);
    entities->HideEntity(-1);
    Frame();
    EXPECT_FALSE(sound->FindPlaying(*bound));
    EXPECT_TRUE(sound->FindPlaying(*unbound));
}

TEST_F(Sounds, GroupSettingsAreStoredAndComeBackAfterARestart) {
    // Names of no group: muted, silent, and changes go nowhere.
    for (const std::string name : {"", "Voices"}) {
        EXPECT_TRUE(SoundExtension::IsMuted(*sound, name));
        EXPECT_FLOAT_EQ(SoundExtension::GetVolume(*sound, name), 0.f);
        SoundExtension::Mute(*sound, name, false);
        SoundExtension::SetVolume(*sound, name, 0.5f);
    }
    // Had a change to an unknown group been stored, a key for it would show up here.
    EXPECT_TRUE(setting->GetAllSettingNames().empty());

    // First launch: the music starts muted, the rest plays, and all six keys exist.
    SoundExtension::InitSoundSettings(*sound);
    EXPECT_TRUE(SoundExtension::IsMuted(*sound, "Music"));
    EXPECT_FLOAT_EQ(SoundExtension::GetVolume(*sound, "Music"), 0.3f);
    EXPECT_FALSE(SoundExtension::IsMuted(*sound, "Sound"));
    EXPECT_FLOAT_EQ(SoundExtension::GetVolume(*sound, "UISound"), 1.f);
    // Three groups, Music, Sound and UISound, each with a muted key and a volume key.
    EXPECT_EQ(setting->GetAllSettingNames().size(), 6u);

    SoundExtension::Mute(*sound, "Music", false);
    SoundExtension::Mute(*sound, "Sound", true);
    SoundExtension::SetVolume(*sound, "UISound", 0.25f);
    // The key is "Setting.", the group name, then "Muted" or "Volume". Renaming a group would
    // therefore lose its stored values.
    EXPECT_FALSE(setting->GetBool("Setting.MusicMuted"));
    EXPECT_TRUE(setting->GetBool("Setting.SoundMuted"));

    Restart();
    EXPECT_FALSE(SoundExtension::IsMuted(*sound, "Sound")); // groups start from their configuration
    // The stored values reach the groups through this call, so it has to run on each launch; until
    // then Sound is still audible although it was stored as muted.
    SoundExtension::InitSoundSettings(*sound);
    EXPECT_FALSE(SoundExtension::IsMuted(*sound, "Music"));
    EXPECT_TRUE(SoundExtension::IsMuted(*sound, "Sound"));
    EXPECT_FALSE(SoundExtension::IsMuted(*sound, "UISound"));
    // Only the mute of Music was changed, so its volume is still the first-launch default.
    EXPECT_FLOAT_EQ(SoundExtension::GetVolume(*sound, "Music"), 0.3f);
    EXPECT_FLOAT_EQ(SoundExtension::GetVolume(*sound, "UISound"), 0.25f);
}

// Counts the settings file writes that reach the disk.
class CountingWriter : public engine::PosixFileWriter {
public:
    explicit CountingWriter(int* writes) : m_Writes(writes) {}
    bool Open(const std::string& path) override {
        // Counts before opening, so an attempt that fails counts too. The counter belongs to the
        // caller and must be alive whenever a file is opened.
        ++*m_Writes;
        return PosixFileWriter::Open(path);
    }

private:
    int* m_Writes;
};

// The steps run in order on one settings file, and each builds on the state the last one left.
// Music is muted by the first launch, so muting it again writes nothing and unmuting it is the
// first real change.
TEST_F(Sounds, GroupSettingsAreWrittenOnlyWhenTheyChange) {
    int writes = 0;
    auto helper = std::make_unique<framework::DefaultSettingHelper>(SettingsFile());
    // The writer goes in before the helper is handed over, so that no write escapes the count.
    helper->SetWriter(std::make_unique<CountingWriter>(&writes));
    setting->SetHelper(std::move(helper));
    struct Step {
        const char* what;
        std::function<void()> run;
        int writes; // file writes the step makes
    };
    const Step steps[] = {
        {"first launch: the defaults in one write", [&] { SoundExtension::InitSoundSettings(*sound); }, 1},
        {"a later launch with the same values", [&] { SoundExtension::InitSoundSettings(*sound); }, 0},
        {"muting what is muted", [&] { SoundExtension::Mute(*sound, "Music", true); }, 0},
        {"the volume it has", [&] { SoundExtension::SetVolume(*sound, "Sound", 1.f); }, 0},
        {"unmuting", [&] { SoundExtension::Mute(*sound, "Music", false); }, 1},
        {"a new volume", [&] { SoundExtension::SetVolume(*sound, "Sound", 0.5f); }, 1},
        {"a launch after the changes", [&] { SoundExtension::InitSoundSettings(*sound); }, 0},
    };
    for (const Step& step : steps) {
        // Names the step in any failure below, since all steps share the same check.
        SCOPED_TRACE(step.what);
        // Set back before each step, so the count is that step's own.
        writes = 0;
        step.run();
        EXPECT_EQ(writes, step.writes);
    }
    EXPECT_FALSE(setting->GetBool("Setting.MusicMuted"));
    EXPECT_FLOAT_EQ(setting->GetFloat("Setting.SoundVolume"), 0.5f);
}

} // namespace
