#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/Component.h"
#include "engine/RuntimeList.h"

namespace engine {

class Runtime;

struct AudioClip {
    std::string name; // the file name without folder and extension
    float length = 0.f;
    bool silent = false; // stands in for a file that could not be read

    static constexpr float kNominalLength = 1.f;
    // Loads a clip under the content folder, once per run. A missing or unreadable file
    // gives a silent clip of the nominal length (logged once), so headless runs and
    // incomplete content go on. Lengths are read from WAV headers; other formats get the
    // nominal length.
    static std::shared_ptr<AudioClip> Load(const std::string& assetPath);
};

// What plays sounds. The null back end records what it was asked to play.
class IAudioBackend {
public:
    struct Voice {
        std::string clip;
        float volume = 1.f;
        float pitch = 1.f;
        bool loop = false;
        float spatial = 0.f;
        float maxDistance = 100.f;
        int priority = 128;
        glm::vec3 position{0.f};
    };
    virtual ~IAudioBackend() = default;
    virtual int Start(const Voice& voice) = 0; // returns a voice id
    virtual void Stop(int voice) = 0;
    virtual void Pause(int voice) = 0;
    virtual void Resume(int voice) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
};

class NullAudioBackend : public IAudioBackend {
public:
    struct Record {
        int voice = 0;
        Voice start;            // as asked at Play (clip, volume, loop, position…)
        float volume = 1.f;     // latest volume
        double startTime = 0.0; // real seconds since start-up
        std::optional<double> stopTime;
        bool paused = false;
    };
    int Start(const Voice& voice) override;
    void Stop(int voice) override;
    void Pause(int voice) override;
    void Resume(int voice) override;
    void SetVolume(int voice, float volume) override;

    const std::vector<Record>& Records() const { return m_Records; }
    const Record* Find(int voice) const;
    void Clear() { m_Records.clear(); }

private:
    Record* Get(int voice);
    std::vector<Record> m_Records;
    int m_Next = 1;
};

class Audio {
public:
    static IAudioBackend& Backend();
    static void SetBackend(std::unique_ptr<IAudioBackend> backend);
    // The recording back end when it is the one in use (tests), else null.
    static NullAudioBackend* Recorder();
};

// A sound player on an object. Playback time runs on unscaled time x pitch (sounds go
// on at time scale 0); a clip that does not loop stops at its end. Disabling the
// component or its object stops the sound.
class SoundSource : public ComponentT<SoundSource> {
public:
    SoundSource() = default;
    SoundSource(const SoundSource& o);
    ~SoundSource() override;

    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    float spatial = 0.f; // 0 flat, 1 fully positional
    float maxDistance = 100.f;
    int priority = 128;

    float volume() const { return m_Volume; }
    void SetVolume(float v);
    float pitch() const { return m_Pitch; }
    void SetPitch(float p) { m_Pitch = p; }

    // Starts the clip from 0 (restarts it when playing). Logged and ignored without a clip.
    void Play();
    void Stop();
    void Pause();
    void Resume();
    bool isPlaying() const { return m_Playing && !m_Paused; }
    bool isPaused() const { return m_Playing && m_Paused; }
    float time() const { return m_Time; }
    void SetTime(float t);
    int voice() const { return m_Voice; }

    void OnEnabled() override;
    void OnDisabled() override;
    void ReadFields(const FieldReader& f) override;

    void Advance(float unscaledDt); // called by the engine once per frame

private:
    float m_Volume = 1.f;
    float m_Pitch = 1.f;
    bool m_Playing = false;
    bool m_Paused = false;
    float m_Time = 0.f;
    int m_Voice = 0;
    ListMembership<SoundSource> m_InList;
};

// Where sounds are heard from (on the main camera). One is expected; the first enabled
// one counts.
class Listener : public ComponentT<Listener> {
public:
    ~Listener() override;
    static Listener* Current();
    void OnEnabled() override;
    void OnDisabled() override;

private:
    ListMembership<Listener> m_InList;
};

namespace detail {
void InstallAudio(Runtime& runtime);
}

} // namespace engine
