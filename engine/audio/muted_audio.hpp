#pragma once

#include "engine/audio/audio.hpp"
#include "engine/audio/sound_registry.hpp"

namespace engine {

// Silent, but still answers a sound's length, which the music's timers are armed from:
// what runs when no device opens.
class MutedAudio final : public SilentAudio {
public:
    explicit MutedAudio(const SoundRegistry& sounds = SoundRegistry::global()) : sounds_(sounds) {}
    double length(SoundId sound) const override { return sounds_.length(sound); }

private:
    const SoundRegistry& sounds_;
};

} // namespace engine
