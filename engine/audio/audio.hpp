#pragma once

#include <cstdint>

namespace engine {

using SoundId = std::int32_t;
inline constexpr SoundId no_sound = -1;

// Sound groups: effects play in group 1, music in group 2.
inline constexpr int group_effects = 1;
inline constexpr int group_music = 2;

// What the game may ask of audio. The World holds one of these as a service; it is no
// part of a savestate, and a headless world gets a fake or a silent one.
class Audio {
public:
    virtual ~Audio() = default;

    // Starts a new copy of the sound. When every voice is busy, the new sound takes the
    // voice of the lowest-priority sound playing, or is dropped if all play higher ones.
    virtual void play(SoundId sound, int priority, bool loop) = 0;
    // Stops every playing copy of the sound.
    virtual void stop(SoundId sound) = 0;
    virtual void stop_group(int group) = 0;
    virtual bool is_playing(SoundId sound) const = 0;
    // Per-sound gain, kept across plays and multiplied by the group's gain.
    virtual void set_gain(SoundId sound, double gain) = 0;
    virtual void set_pitch(SoundId sound, double pitch) = 0;
    virtual void set_group_gain(int group, double gain) = 0;
    // The sound's length in seconds.
    virtual double length(SoundId sound) const = 0;
    // Seconds until the playing copies of the sound have all been heard to their end,
    // counting any wait before one is heard at all (a track still being prepared); 0
    // when none plays. A looped copy, which never ends, answers at most one round.
    virtual double remaining(SoundId sound) const = 0;
    // Called once per logic frame, after the world's frame.
    virtual void tick() = 0;
};

// Plays nothing and reports nothing playing.
class SilentAudio : public Audio {
public:
    void play(SoundId, int, bool) override {}
    void stop(SoundId) override {}
    void stop_group(int) override {}
    bool is_playing(SoundId) const override { return false; }
    void set_gain(SoundId, double) override {}
    void set_pitch(SoundId, double) override {}
    void set_group_gain(int, double) override {}
    double length(SoundId) const override { return 0; }
    double remaining(SoundId) const override { return 0; }
    void tick() override {}
};

} // namespace engine
