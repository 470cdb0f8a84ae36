#pragma once

#include "engine/audio/synth.hpp"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

// A music track rendered a block at a time on a thread of its own, a few blocks ahead of
// the device, so that minutes of music never sit in memory. The first blocks are ready
// when it is made, so the track can start at once.
class MusicStream {
public:
    static constexpr std::size_t block_samples = synth::sample_rate / 4;
    static constexpr std::size_t blocks_ahead = 4;

    MusicStream(const synth::Score& score, float scale);
    ~MusicStream();
    MusicStream(const MusicStream&) = delete;
    MusicStream& operator=(const MusicStream&) = delete;

    // The next block of 16-bit samples, or false when none is ready (yet).
    bool take(std::vector<std::int16_t>& block);
    // Every sample has been taken.
    bool done() const;

private:
    void render_one(std::unique_lock<std::mutex>& lock);
    void work(const std::stop_token& stop);

    synth::ScoreStream stream_;
    std::vector<float> samples_;
    std::deque<std::vector<std::int16_t>> ready_;
    bool rendered_all_ = false;
    mutable std::mutex mutex_;
    std::condition_variable_any wanted_;
    std::jthread worker_;
};

} // namespace engine
