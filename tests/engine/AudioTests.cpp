/*
 * Checks clip loading, playback and the current listener using small files in a temporary content
 * folder and an audio backend that records instead of sounding. The fixture writes the files and
 * points the app at them before a test loads a clip. Tests then put a source on a new object and
 * step frames of fixed length, so play positions can be worked out by hand. What the source
 * reports is compared with the start, pause and stop entries in the recorder. The content folder
 * is app-wide state, so it is put back after each test.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>
#include <nlohmann/json.hpp>

#include "engine/App.h"
#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneDocument.h"
#include "engine/Time.h"
#include "engine/Transform.h"

using namespace engine;

namespace {

// Writes silence as 16-bit PCM. The samples argument counts per channel: 4000 stereo samples give
// 4000 * 2 * 2 = 16000 bytes, which at 8000 * 2 * 2 = 32000 bytes a second last 0.5 s. Numbers go
// out in the machine's own byte order, so a little-endian machine is assumed.
void WriteWav(const std::filesystem::path& file, uint32_t sampleRate, uint16_t channels, uint32_t samples) {
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    uint32_t data = samples * channels * 2;
    out.write("RIFF", 4);
    // The RIFF size leaves out its own 8-byte header: 36 covers the WAVE tag, the format chunk and
    // the data header, and 12 covers the LIST chunk.
    u32(36 + 12 + data);
    out.write("WAVE", 4);
    out.write("LIST", 4); // a chunk before the format, to be skipped
    u32(4);
    out.write("INFO", 4);
    out.write("fmt ", 4);
    u32(16);
    u16(1);
    u16(channels);
    u32(sampleRate);
    u32(sampleRate * channels * 2);
    u16(channels * 2);
    u16(16);
    out.write("data", 4);
    u32(data);
    std::string zeros(data, '\0');
    out.write(zeros.data(), data);
}

class Sound : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterEngineTypes();
        // The process id keeps test processes running at the same time out of each other's folder.
        m_Dir = std::filesystem::temp_directory_path() / ("audio-tests-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_Dir / "Sounds");
        WriteWav(m_Dir / "Sounds" / "click.wav", 8000, 2, 4000); // half a second
        std::ofstream(m_Dir / "Sounds" / "theme.ogg") << "not a wav";
        App::SetContentDir(m_Dir.string());
        rec = Audio::Recorder();
        ASSERT_NE(rec, nullptr);
    }
    void TearDown() override {
        App::SetContentDir(m_Old);
        std::filesystem::remove_all(m_Dir);
    }
    // Clip paths are relative to the content folder, so SetUp must have run. The position is away
    // from the origin so that a record can show it came from the object.
    SoundSource* Source(const std::string& clip) {
        GameObject* o = GameObject::Create("speaker");
        o->transform()->SetPosition({1, 2, 3});
        auto* s = o->AddComponent<SoundSource>();
        s->clip = AudioClip::Load(clip);
        return s;
    }
    // Read while the fixture is constructed, before SetUp changes the folder, so it holds the
    // value TearDown restores.
    std::string m_Old = App::ContentDir();
    std::filesystem::path m_Dir;
    Runtime rt;
    NullAudioBackend* rec = nullptr;
};

} // namespace

TEST_F(Sound, ClipsFromFilesAndSilentStandIns) {
    LogCapture capture;
    auto click = AudioClip::Load("Sounds/click.wav");
    EXPECT_EQ(click->name, "click");
    EXPECT_FLOAT_EQ(click->length, 0.5f);
    EXPECT_FALSE(click->silent);

    auto missing = AudioClip::Load("Sounds/none.mp3");
    EXPECT_TRUE(missing->silent);
    EXPECT_EQ(missing->length, AudioClip::kNominalLength);
    EXPECT_EQ(AudioClip::Load("Sounds/none.mp3"), missing);
    EXPECT_EQ(capture.Count(LogType::Warning), 1) << "a missing clip is reported once";

    // A file that exists but whose length can't be read also gets the nominal length, yet it
    // doesn't count as silent.
    auto theme = AudioClip::Load("Sounds/theme.ogg");
    EXPECT_EQ(theme->length, AudioClip::kNominalLength);
    EXPECT_FALSE(theme->silent);
}

TEST_F(Sound, PlayRecordsAndEndsOnRealTime) {
    SoundSource* s = Source("Sounds/click.wav");
    s->SetVolume(0.6f);
    rt.RunFrames(2, 0.1f);
    s->Play();
    ASSERT_EQ(rec->Records().size(), 1u);
    const auto& r = rec->Records()[0];
    EXPECT_EQ(r.start.clip, "click");
    EXPECT_FLOAT_EQ(r.start.volume, 0.6f);
    EXPECT_FALSE(r.start.loop);
    EXPECT_EQ(r.start.position, glm::vec3(1, 2, 3));
    // Two frames of 0.1 s ran before Play, so the start is stamped 0.2.
    EXPECT_NEAR(r.startTime, 0.2, 1e-6);

    Time::timeScale = 0.f; // sounds go on while the game is paused
    rt.RunFrames(4, 0.1f);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.4f, 1e-5f);
    // The fifth frame brings the position to 0.5 s, the clip's whole length, so the sound ends by
    // itself at 0.2 + 0.5 = 0.7.
    rt.Step(0.1f);
    EXPECT_FALSE(s->isPlaying());
    ASSERT_TRUE(rec->Records()[0].stopTime.has_value());
    EXPECT_NEAR(*rec->Records()[0].stopTime, 0.7, 1e-6);
}

TEST_F(Sound, LoopPauseResumeStopAndDisable) {
    SoundSource* s = Source("Sounds/click.wav");
    s->loop = true;
    s->SetPitch(2.f);
    s->Play();
    rt.RunFrames(3, 0.1f); // 0.6 s of clip at double pitch: wrapped once
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.1f, 1e-5f);

    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    // Pausing marks the record and freezes the position at 0.1 through the next three frames.
    EXPECT_TRUE(rec->Records()[0].paused);
    rt.RunFrames(3, 0.1f);
    EXPECT_NEAR(s->time(), 0.1f, 1e-5f);
    s->Resume();
    EXPECT_TRUE(s->isPlaying());
    s->Stop();
    EXPECT_TRUE(rec->Records()[0].stopTime.has_value());

    // Playing again after a stop opens a second record, which is why index 1 is checked below.
    s->Play();
    s->gameObject()->SetActive(false);
    EXPECT_FALSE(s->isPlaying()) << "a sound stops with its object";
    EXPECT_TRUE(rec->Records()[1].stopTime.has_value());

    LogCapture capture;
    s->gameObject()->SetActive(true);
    s->clip.reset();
    s->Play();
    // Playing without a clip logs an error and starts nothing, so the count stays at two.
    EXPECT_EQ(rec->Records().size(), 2u);
    EXPECT_TRUE(capture.Contains(LogType::Error, "no clip"));
}

TEST_F(Sound, DocumentFieldsAndTheListener) {
    auto tpl = SceneDocument::BuildTemplate(nlohmann::json::parse(R"({"name": "Cam", "components": [
        {"type": "Listener"},
        {"type": "SoundSource", "clip": "Sounds/click.wav", "loop": true, "volume": 2.0, "spatial": 1,
         "maxDistance": 40, "priority": 64}]})"));
    GameObject* o = Clone(*tpl);
    auto* s = o->Get<SoundSource>();
    ASSERT_TRUE(s->clip);
    EXPECT_EQ(s->clip->name, "click");
    EXPECT_TRUE(s->loop);
    EXPECT_EQ(s->volume(), 1.f) << "volume is clamped to 0..1";
    EXPECT_EQ(s->maxDistance, 40.f);
    EXPECT_EQ(s->priority, 64);
    EXPECT_EQ(Listener::Current(), o->Get<Listener>());
    // Deactivating the object also takes its listener out of use, leaving no current one.
    o->SetActive(false);
    EXPECT_EQ(Listener::Current(), nullptr);
}
