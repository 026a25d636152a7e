/*
 * Follows playing sounds on the game's side while a back end does the sounding. InstallAudio
 * creates one shared state that holds the back end, the clip cache and the lists of enabled
 * sources and listeners, and a shutdown hook drops it. A source hands the back end a snapshot in
 * Play, keeps the voice id it gets, and from then on its own clock, moved once per frame, decides
 * when a clip that does not loop has ended. Before installation and after shutdown the state is
 * null, so sources, listeners and clip loading test for it first.
 */
#include "engine/Audio.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>

#include "engine/App.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneDocument.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace engine {
namespace detail {
namespace {

// The back end starts as the recording one and is never null afterwards, since SetBackend ignores
// a null argument. The clip map shares ownership, so a loaded clip stays in memory until shutdown
// even when no source uses it.
struct AudioWorld {
    std::unique_ptr<IAudioBackend> backend = std::make_unique<NullAudioBackend>();
    LiveList<SoundSource> sources;
    std::vector<Listener*> listeners;
    std::map<std::string, std::shared_ptr<AudioClip>> clips;
    bool warnedListeners = false;
};

// Returned by reference because InstallAudio fills the pointer and the shutdown hook empties it.
std::unique_ptr<AudioWorld>& AudioState() {
    static std::unique_ptr<AudioWorld> w;
    return w;
}

// Length of a PCM WAV file from its header, or nothing when it is not one.
std::optional<float> WavLength(std::istream& in) {
    // Bytes 4 to 7 hold the RIFF size, which is read but not checked.
    char riff[12];
    if (!in.read(riff, 12) || std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WAVE", 4) != 0)
        return std::nullopt;
    // Puts the bytes together lowest first, whatever the byte order of the machine: 44 AC 00 00
    // (hex) gives 44100.
    auto u32 = [](const unsigned char* p) {
        return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    };
    uint32_t byteRate = 0;
    unsigned char head[8];
    // Walks the chunks, each led by a four-letter tag and a size. The walk is needed because other
    // chunks may stand before or between "fmt " and "data".
    while (in.read(reinterpret_cast<char*>(head), 8)) {
        uint32_t size = u32(head + 4);
        if (std::memcmp(head, "fmt ", 4) == 0) {
            unsigned char fmt[16];
            if (size < 16 || !in.read(reinterpret_cast<char*>(fmt), 16)) return std::nullopt;
            byteRate = u32(fmt + 8);
            // Sixteen bytes of the chunk are already read. Chunks are padded to an even length, so
            // an odd size skips one byte more: size 18 skips 2, size 17 skips 1 + 1.
            in.seekg(size - 16 + (size & 1), std::ios::cur);
        } else if (std::memcmp(head, "data", 4) == 0) {
            // No byte rate means "data" came before "fmt " or the rate is zero; the division below
            // needs one.
            if (byteRate == 0) return std::nullopt;
            // 176400 bytes at 88200 bytes per second give 2 s. The size is the one the header
            // states; the samples are not read.
            return static_cast<float>(double(size) / byteRate);
        } else {
            in.seekg(size + (size & 1), std::ios::cur);
        }
    }
    return std::nullopt;
}

} // namespace

void InstallAudio(Runtime& runtime) {
    // Must come before the first frame, since the hook below uses the state without a test.
    AudioState() = std::make_unique<AudioWorld>();
    // Sounds advance by the frame's unscaled step, right after the clocks.
    runtime.AddHook(
        Phase::Clocks,
        [] { AudioState()->sources.ForEach([](SoundSource* s) { s->Advance(Time::unscaledDt); }); }, 100,
        "audio");
    // Sources and listeners destroyed after this find a null state and leave the lists alone.
    runtime.AddShutdownHook([] { AudioState().reset(); });
}

} // namespace detail

using detail::AudioState;

// ---------------------------------------------------------------- clips

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& assetPath) {
    // Without a runtime the clip is still made, but not cached, so each call reads the file again.
    auto& w = AudioState();
    if (w) {
        auto it = w->clips.find(assetPath);
        if (it != w->clips.end()) return it->second;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::filesystem::path(assetPath).stem().string();
    std::ifstream in(App::ContentDir() + "/" + assetPath, std::ios::binary);
    if (!in) {
        Log::Warn("audio clip missing: " + assetPath + " (playing silence)");
        clip->length = kNominalLength;
        // Set only when the file cannot be opened; a file of unknown length keeps false.
        clip->silent = true;
    } else if (auto len = detail::WavLength(in)) {
        clip->length = *len;
    } else {
        Log::Warn("audio clip " + assetPath + ": length unknown, taken as " + std::to_string(kNominalLength) +
                  " s");
        clip->length = kNominalLength;
    }
    if (w) w->clips[assetPath] = clip;
    return clip;
}

// ---------------------------------------------------------------- back ends

int NullAudioBackend::Start(const Voice& voice) {
    Record r;
    // Ids count up from 1 and are not used again, even after Clear, so a source's initial voice 0
    // matches no record.
    r.voice = m_Next++;
    r.start = voice;
    r.volume = voice.volume;
    r.startTime = Time::realSinceStart;
    m_Records.push_back(r);
    return r.voice;
}
// The pointer goes into m_Records, so a later Start or Clear can invalidate it.
NullAudioBackend::Record* NullAudioBackend::Get(int voice) {
    for (auto& r : m_Records)
        if (r.voice == voice) return &r;
    return nullptr;
}
const NullAudioBackend::Record* NullAudioBackend::Find(int voice) const {
    for (auto& r : m_Records)
        if (r.voice == voice) return &r;
    return nullptr;
}
void NullAudioBackend::Stop(int voice) {
    // The first stop time stands; stopping the same voice again changes nothing.
    if (Record* r = Get(voice); r && !r->stopTime) r->stopTime = Time::realSinceStart;
}
void NullAudioBackend::Pause(int voice) {
    if (Record* r = Get(voice)) r->paused = true;
}
void NullAudioBackend::Resume(int voice) {
    if (Record* r = Get(voice)) r->paused = false;
}
void NullAudioBackend::SetVolume(int voice, float volume) {
    if (Record* r = Get(voice)) r->volume = volume;
}

IAudioBackend& Audio::Backend() {
    static NullAudioBackend outside; // no runtime: nothing is kept
    return AudioState() ? *AudioState()->backend : outside;
}
void Audio::SetBackend(std::unique_ptr<IAudioBackend> backend) {
    if (AudioState() && backend) AudioState()->backend = std::move(backend);
}
NullAudioBackend* Audio::Recorder() {
    return AudioState() ? dynamic_cast<NullAudioBackend*>(AudioState()->backend.get()) : nullptr;
}

// ---------------------------------------------------------------- sources

SoundSource::SoundSource(const SoundSource& o)
    : ComponentT<SoundSource>(o), clip(o.clip), loop(o.loop), spatial(o.spatial), maxDistance(o.maxDistance),
      priority(o.priority), m_Volume(o.m_Volume), m_Pitch(o.m_Pitch) {}

SoundSource::~SoundSource() {
    if (!AudioState()) return;
    if (m_Playing) AudioState()->backend->Stop(m_Voice);
    m_InList.Leave(&AudioState()->sources, this);
}

void SoundSource::SetVolume(float v) {
    m_Volume = std::clamp(v, 0.f, 1.f);
    // A paused source still counts as playing here, so its voice hears of the change as well.
    if (m_Playing) Audio::Backend().SetVolume(m_Voice, m_Volume);
}

void SoundSource::SetTime(float t) {
    // Without a clip the range is 0 to 0 and the time becomes 0. Only the source's own clock is
    // set; the back end gets no call.
    float len = clip ? clip->length : 0.f;
    m_Time = std::clamp(t, 0.f, len);
}

void SoundSource::Play() {
    if (!clip) {
        Log::Error("SoundSource.Play on '" + (gameObject() ? gameObject()->name() : std::string()) +
                   "': no clip");
        return;
    }
    // The old voice must stop before its id is overwritten below, or nothing could stop it later.
    if (m_Playing) Audio::Backend().Stop(m_Voice);
    // The back end gets the values as they are now; of these, only the volume is passed on when it
    // changes later.
    IAudioBackend::Voice v;
    v.clip = clip->name;
    v.volume = m_Volume;
    v.pitch = m_Pitch;
    v.loop = loop;
    v.spatial = spatial;
    v.maxDistance = maxDistance;
    v.priority = priority;
    if (Transform* t = transform()) v.position = t->position();
    m_Voice = Audio::Backend().Start(v);
    m_Playing = true;
    m_Paused = false;
    m_Time = 0.f;
}

void SoundSource::Stop() {
    // m_Voice keeps its value after the stop, so the finished voice can still be looked up by
    // voice().
    if (m_Playing) Audio::Backend().Stop(m_Voice);
    m_Playing = false;
    m_Paused = false;
    m_Time = 0.f;
}

void SoundSource::Pause() {
    // m_Paused is set only while m_Playing is, and a second Pause does not reach the back end.
    if (!m_Playing || m_Paused) return;
    m_Paused = true;
    Audio::Backend().Pause(m_Voice);
}

void SoundSource::Resume() {
    if (!m_Playing || !m_Paused) return;
    m_Paused = false;
    Audio::Backend().Resume(m_Voice);
}

void SoundSource::Advance(float dt) {
    if (!m_Playing || m_Paused || !clip) return;
    // Pitch scales the clock: 0.5 s at pitch 2 moves 1 s through the clip.
    m_Time += dt * m_Pitch;
    const float len = clip->length;
    // The length test keeps fmod from dividing by zero; a looping clip of length 0 takes the other
    // branch and stops at once.
    if (loop && len > 0.f) {
        // The overshoot is kept, so the loop does not drift: 2.3 s in a 2 s clip becomes 0.3 s.
        // The voice is not restarted, as it was started with its loop flag.
        if (m_Time >= len) m_Time = std::fmod(m_Time, len);
    } else if (m_Time >= len) {
        Audio::Backend().Stop(m_Voice);
        m_Playing = false;
        m_Time = 0.f;
    }
}

void SoundSource::OnEnabled() {
    m_InList.Join(AudioState() ? &AudioState()->sources : nullptr, this);
}

void SoundSource::OnDisabled() {
    // Once out of the list the source is no longer advanced, so nothing would end its voice if it
    // were left sounding.
    Stop();
    m_InList.Leave(AudioState() ? &AudioState()->sources : nullptr, this);
}

void SoundSource::ReadFields(const FieldReader& f) {
    std::string path = f.String("clip");
    // An empty path keeps the clip the source already has.
    if (!path.empty()) clip = AudioClip::Load(path);
    loop = f.Bool("loop", loop);
    // Goes through SetVolume for its clamp to 0..1.
    SetVolume(f.Float("volume", m_Volume));
    m_Pitch = f.Float("pitch", m_Pitch);
    spatial = std::clamp(f.Float("spatial", spatial), 0.f, 1.f);
    maxDistance = f.Float("maxDistance", maxDistance);
    priority = f.Int("priority", priority);
}

// ---------------------------------------------------------------- listener

Listener::~Listener() {
    m_InList.Leave(AudioState() ? &AudioState()->listeners : nullptr, this);
}
Listener* Listener::Current() {
    return AudioState() && !AudioState()->listeners.empty() ? AudioState()->listeners.front() : nullptr;
}
void Listener::OnEnabled() {
    // The lines below use the state without a test, so they rely on Join failing when it is given
    // null.
    if (!m_InList.Join(AudioState() ? &AudioState()->listeners : nullptr, this)) return;
    // Warned once per installed state, not each time another listener is enabled.
    if (AudioState()->listeners.size() > 1 && !AudioState()->warnedListeners) {
        AudioState()->warnedListeners = true;
        Log::Warn("more than one Listener is enabled; the first one is used");
    }
}
void Listener::OnDisabled() {
    m_InList.Leave(AudioState() ? &AudioState()->listeners : nullptr, this);
}

} // namespace engine
