#pragma once

#include "engine/audio/audio.hpp"
#include "engine/audio/sound_registry.hpp"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// What the recording fake and the device backend share: a fixed number of voices with
// the priority rule, per-sound gain and pitch, and the two group gains. A subclass says
// how a voice starts, stops and ends; the bookkeeping here is the same for both.
//
// The priority rule: a free voice is taken first; when none is free, the new sound takes
// the voice of the lowest-priority sound playing (the oldest of equals) if that priority
// is not above its own, so a burst of equal sounds keeps the newest; otherwise it is
// dropped.
class PooledAudio : public Audio {
public:
    static constexpr int default_voices = 32;

    explicit PooledAudio(int voices = default_voices,
                         const SoundRegistry& sounds = SoundRegistry::global());

    void play(SoundId sound, int priority, bool loop) override;
    void stop(SoundId sound) override;
    void stop_group(int group) override;
    bool is_playing(SoundId sound) const override;
    void set_gain(SoundId sound, double gain) override;
    void set_pitch(SoundId sound, double pitch) override;
    void set_group_gain(int group, double gain) override;
    double length(SoundId sound) const override { return sounds_.length(sound); }
    double remaining(SoundId sound) const override;

    double gain(SoundId sound) const;
    double pitch(SoundId sound) const;
    double group_gain(int group) const;
    // Sound gain times its group's gain: what a voice of it is heard at.
    double effective_gain(SoundId sound) const;
    int voice_count() const { return static_cast<int>(voices_.size()); }
    int voices_in_use() const;
    int playing_copies(SoundId sound) const;

protected:
    enum class Outcome : std::uint8_t { started, took_voice, dropped };
    struct Voice {
        SoundId sound = no_sound;
        int priority = 0;
        bool loop = false;
        std::uint64_t order = 0; // when it started, for the oldest of equals
    };
    struct PlayResult {
        Outcome outcome = Outcome::dropped;
        SoundId replaced = no_sound; // the sound whose voice was taken
    };

    PlayResult start(SoundId sound, int priority, bool loop);
    const Voice& voice(std::size_t slot) const { return voices_[slot]; }
    const SoundRegistry& sounds() const { return sounds_; }

    // Starts the sound on the voice, which is free.
    virtual void voice_start(std::size_t slot, const Voice& voice) = 0;
    // Silences a voice that still plays.
    virtual void voice_stop(std::size_t slot) = 0;
    // The sound's gain or pitch, or its group's gain, changed while the voice plays.
    virtual void voice_retune(std::size_t slot) = 0;
    // A once-played voice has reached its end.
    virtual bool voice_ended(std::size_t slot) const = 0;
    // Seconds until a busy voice is heard to its end (or its loop's), waits included.
    virtual double voice_remaining(std::size_t slot) const = 0;

private:
    struct Settings {
        double gain = 1;
        double pitch = 1;
    };
    bool busy(std::size_t slot) const;
    void stop_copies(SoundId sound);
    Settings settings(SoundId sound) const;
    Settings& settings_for(SoundId sound);
    void retune_where(SoundId sound, int group);

    const SoundRegistry& sounds_;
    std::vector<Voice> voices_;
    std::vector<Settings> settings_;
    double group_gains_[3] = {1, 1, 1};
    std::uint64_t started_ = 0;
};

} // namespace engine
