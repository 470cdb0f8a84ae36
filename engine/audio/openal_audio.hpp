#pragma once

#include "engine/audio/audio.hpp"
#include "engine/audio/music_stream.hpp"
#include "engine/audio/render_queue.hpp"
#include "engine/audio/sound_registry.hpp"
#include "engine/audio/voice_pool.hpp"

#include <deque>
#include <memory>
#include <vector>

namespace engine {

struct AudioDeviceOptions {
    const SoundRegistry* sounds = nullptr; // the global registry when null
    int voices = PooledAudio::default_voices;
    const char* device = nullptr; // the system's default device when null
};

// Opens the audio device and renders every registered sound in the background (effects
// first). Register the sounds before calling it. When no device opens, prints one warning
// line and returns a silent Audio that still answers lengths. Nothing else in the engine
// touches a device.
std::unique_ptr<Audio> open_audio_device(const AudioDeviceOptions& options = {});

// How often a device has been asked for, for tests that a headless run never does.
int audio_device_requests();

// The device backend: one OpenAL source per voice, one buffer per sound, made when the
// sound is first played or its rendering finishes, whichever comes first. Music scores
// stream instead: a few short buffers queued on the voice, refilled every tick from a
// stream rendering ahead on its own thread. Made only by
// open_audio_device; only one can exist at a time (it owns the current context).
class OpenAlAudio final : public PooledAudio {
public:
    // The device and context are OpenAL's ALCdevice and ALCcontext, kept opaque here so
    // that no one else needs OpenAL's headers.
    OpenAlAudio(void* device, void* context, std::vector<unsigned> sources,
                const SoundRegistry& sounds);
    ~OpenAlAudio() override;
    OpenAlAudio(const OpenAlAudio&) = delete;
    OpenAlAudio& operator=(const OpenAlAudio&) = delete;

    void tick() override;
    // The gain the device plays a copy of the sound at; -1 when none plays.
    double device_gain(SoundId sound) const;
    bool all_rendered() const { return queue_.all_ready(); }

private:
    bool uploaded(SoundId sound) const;
    unsigned buffer(SoundId sound);
    void apply(std::size_t slot);
    void voice_start(std::size_t slot, const Voice& voice) override;
    void voice_stop(std::size_t slot) override;
    void voice_retune(std::size_t slot) override { apply(slot); }
    bool voice_ended(std::size_t slot) const override;
    double voice_remaining(std::size_t slot) const override;
    void start_stream(std::size_t slot);
    void feed(std::size_t slot);
    void end_stream(std::size_t slot);

    void* device_;
    void* context_;
    std::vector<unsigned> sources_;
    std::vector<bool> stopping_;
    // A music voice whose track is still rendering: it starts once the samples exist,
    // so the frame thread never waits behind a long track.
    std::vector<bool> waiting_;
    std::vector<unsigned> buffers_;
    // Per voice: the stream it plays, the buffers queued on it with their sample counts,
    // its spare buffers, and the samples of the buffers already played and taken back.
    struct Queued {
        unsigned buffer = 0;
        std::int64_t samples = 0;
    };
    std::vector<std::unique_ptr<MusicStream>> streams_;
    std::vector<std::deque<Queued>> queued_;
    std::vector<std::vector<unsigned>> spare_;
    std::vector<std::int64_t> played_;
    std::vector<std::int16_t> block_;
    RenderQueue queue_;
};

} // namespace engine
