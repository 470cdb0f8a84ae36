#pragma once

#include "engine/audio/sound_registry.hpp"

#include <string>

namespace test {

// A plain sine of exactly `seconds`, for tests that care about timing, not sound.
inline engine::synth::Recipe beep(double seconds, double freq = 440) {
    engine::synth::Recipe r;
    engine::synth::Tone t;
    t.duration = seconds;
    t.freq = freq;
    r.tones.push_back(t);
    return r;
}

inline engine::SoundId add_beep(engine::SoundRegistry& sounds, const std::string& name,
                                double seconds, int group = engine::group_effects) {
    return sounds.add({name, group, beep(seconds)});
}

} // namespace test
