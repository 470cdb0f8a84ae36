/*
 * Simulates playback without sound: calls such as play and stop go through PooledAudio and are
 * then logged with the current tick. Two arrays, indexed by voice slot, hold the samples left and
 * the ticks to wait. voice_start fills a slot, tick runs it down at 30 ticks per second, and
 * voice_ended and voice_remaining read it.
 */
#include "engine/audio/fake_audio.hpp"

#include <algorithm>
#include <utility>

namespace engine {

namespace {

constexpr double samples_per_tick = synth::sample_rate / 30.0;

} // namespace

// Members are initialised in declaration order, so remaining_ must be declared before waiting_,
// which takes its size.
FakeAudio::FakeAudio(int voices, const SoundRegistry& sounds)
    : PooledAudio(voices, sounds), remaining_(static_cast<std::size_t>(voice_count()), 0.0),
      waiting_(remaining_.size(), 0) {}

void FakeAudio::record(Entry entry) {
    entry.tick = ticks_;
    log_.push_back(entry);
}

void FakeAudio::play(SoundId sound, int priority, bool loop) {
    const PlayResult result = start(sound, priority, loop);
    record({Call::play, sound, sounds().group(sound), priority, loop, 0, 0, result.outcome,
            result.replaced});
}

void FakeAudio::stop(SoundId sound) {
    PooledAudio::stop(sound);
    record({.call = Call::stop, .sound = sound, .group = sounds().group(sound)});
}

void FakeAudio::stop_group(int group) {
    PooledAudio::stop_group(group);
    record({.call = Call::stop_group, .group = group});
}

void FakeAudio::set_gain(SoundId sound, double gain) {
    PooledAudio::set_gain(sound, gain);
    record({.call = Call::set_gain, .sound = sound, .value = gain});
}

void FakeAudio::set_pitch(SoundId sound, double pitch) {
    PooledAudio::set_pitch(sound, pitch);
    record({.call = Call::set_pitch, .sound = sound, .value = pitch});
}

void FakeAudio::set_group_gain(int group, double gain) {
    PooledAudio::set_group_gain(group, gain);
    record({.call = Call::set_group_gain, .group = group, .value = gain});
}

// Holds for one start only: voice_start takes the delay and resets it to 0. A second call before
// that replaces the first, and negative ticks count as 0.
void FakeAudio::delay_start(SoundId sound, int ticks) {
    if (sounds().valid(sound)) {
        next_delay_.resize(std::max(next_delay_.size(), static_cast<std::size_t>(sound) + 1), 0);
        next_delay_[static_cast<std::size_t>(sound)] = std::max(ticks, 0);
    }
}

void FakeAudio::tick() {
    ++ticks_;
    for (std::size_t slot = 0; slot < remaining_.size(); ++slot) {
        const Voice& v = voice(slot);
        // A waiting voice uses up its tick without losing samples. After that a looped one never
        // runs down, while for others pitch sets the pace: a one-second sound lasts about 15 ticks
        // at pitch 2.
        if (waiting_[slot] > 0) {
            --waiting_[slot];
        } else if (v.sound != no_sound && !v.loop) {
            remaining_[slot] = std::max(0.0, remaining_[slot] - samples_per_tick * pitch(v.sound));
        }
    }
}

int FakeAudio::count(Call call, SoundId sound) const {
    return static_cast<int>(std::count_if(log_.begin(), log_.end(), [&](const Entry& e) {
        return e.call == call && e.sound == sound;
    }));
}

void FakeAudio::voice_start(std::size_t slot, const Voice& v) {
    remaining_[slot] = static_cast<double>(sounds().get(v.sound).frames());
    const auto at = static_cast<std::size_t>(v.sound);
    waiting_[slot] = at < next_delay_.size() ? std::exchange(next_delay_[at], 0) : 0;
}

void FakeAudio::voice_stop(std::size_t slot) {
    remaining_[slot] = 0;
    waiting_[slot] = 0;
}

bool FakeAudio::voice_ended(std::size_t slot) const {
    return remaining_[slot] <= 0 && waiting_[slot] <= 0;
}

// A loop counts as one full round. Pitch shortens the sound but not the wait: 15 ticks of waiting
// and one second of samples at pitch 2 make 0.5 + 0.5 = 1 second.
double FakeAudio::voice_remaining(std::size_t slot) const {
    const Voice& v = voice(slot);
    const double samples =
        v.loop ? static_cast<double>(sounds().get(v.sound).frames()) : remaining_[slot];
    return waiting_[slot] / 30.0 + samples / synth::sample_rate / pitch(v.sound);
}

} // namespace engine
