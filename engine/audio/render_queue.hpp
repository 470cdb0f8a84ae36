#pragma once

#include "engine/audio/sound_registry.hpp"

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

// Renders a set of sounds on a background thread, effects before music, so that start-up
// and the frame thread never wait for the long tracks. Asking for a sound the thread has
// not reached yet renders it on the asking thread instead of queueing behind the others.
// A music score is streamed when it plays, never held whole: for it the thread only finds
// the scale that brings it to its peak, and its samples stay empty.
class RenderQueue {
public:
    explicit RenderQueue(std::vector<SoundDef> sounds);
    ~RenderQueue();
    RenderQueue(const RenderQueue&) = delete;
    RenderQueue& operator=(const RenderQueue&) = delete;

    std::size_t size() const { return slots_.size(); }
    // The samples if they are rendered; never blocks.
    const std::vector<std::int16_t>* ready(SoundId sound) const;
    // The samples, rendering or waiting for them if need be.
    const std::vector<std::int16_t>& wait(SoundId sound);
    bool all_ready() const;
    // A music score, played from a stream rather than from its samples.
    bool streamed(SoundId sound) const;
    // A streamed score's scale (see synth::score_scale), once it is ready.
    float scale(SoundId sound) const;
    // Frees the samples once the caller has its own copy; the sound counts as ready still.
    void discard(SoundId sound);

private:
    enum class State : std::uint8_t { queued, rendering, done };
    struct Slot {
        SoundDef def;
        State state = State::queued;
        std::vector<std::int16_t> pcm;
        float scale = 1;
    };
    void work(const std::stop_token& stop);
    void render_claimed(Slot& slot, std::unique_lock<std::mutex>& lock);

    std::vector<Slot> slots_;
    std::vector<std::size_t> order_;
    mutable std::mutex mutex_;
    std::condition_variable done_;
    std::jthread worker_;
};

} // namespace engine
