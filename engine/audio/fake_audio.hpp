#pragma once

#include "engine/audio/voice_pool.hpp"

#include <cstdint>
#include <vector>

namespace engine {

// A recording stand-in for the device. "Playing" runs on the frame clock: a once-played
// sound plays for ceil(length × 30 / pitch) ticks, a looped one until it is stopped. Every
// call is logged for tests; it never touches a device.
//
// delay_start() makes the next play of a sound wait some ticks before it is heard, as a
// device does with a track whose samples are not ready yet: it counts as playing
// meanwhile, and its end comes that much later.
class FakeAudio final : public PooledAudio {
public:
    enum class Call : std::uint8_t { play, stop, stop_group, set_gain, set_pitch, set_group_gain };
    struct Entry {
        Call call = Call::play;
        SoundId sound = no_sound;
        int group = 0;
        int priority = 0;
        bool loop = false;
        double value = 0;                   // the gain or pitch set
        std::uint64_t tick = 0;             // ticks passed before the call
        Outcome outcome = Outcome::started; // play only
        SoundId replaced = no_sound;        // play only: whose voice it took
    };
    using PooledAudio::Outcome;

    explicit FakeAudio(int voices = default_voices,
                       const SoundRegistry& sounds = SoundRegistry::global());

    void play(SoundId sound, int priority, bool loop) override;
    void stop(SoundId sound) override;
    void stop_group(int group) override;
    void set_gain(SoundId sound, double gain) override;
    void set_pitch(SoundId sound, double pitch) override;
    void set_group_gain(int group, double gain) override;
    void tick() override;
    void delay_start(SoundId sound, int ticks);

    const std::vector<Entry>& log() const { return log_; }
    void clear_log() { log_.clear(); }
    // How many logged calls of this kind name the sound (plays count dropped ones too).
    int count(Call call, SoundId sound) const;
    std::uint64_t ticks() const { return ticks_; }

private:
    void voice_start(std::size_t slot, const Voice& voice) override;
    void voice_stop(std::size_t slot) override;
    void voice_retune(std::size_t) override {}
    bool voice_ended(std::size_t slot) const override;
    double voice_remaining(std::size_t slot) const override;
    void record(Entry entry);

    // Samples still to play per voice; a tick plays 44100 / 30 of them times the pitch.
    std::vector<double> remaining_;
    // Ticks each voice waits before it is heard, and the wait the next play of a sound
    // gets (by sound id).
    std::vector<int> waiting_;
    std::vector<int> next_delay_;
    std::vector<Entry> log_;
    std::uint64_t ticks_ = 0;
};

} // namespace engine
