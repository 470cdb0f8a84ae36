#pragma once

#include "engine/audio/audio.hpp"
#include "engine/audio/synth.hpp"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

namespace engine {

// A sound of the game: its name (`snd_...` for effects, `music_...` for tracks), its group
// and what it is rendered from. Its length is known from the recipe or score alone.
struct SoundDef {
    std::string name;
    int group = group_effects;
    std::variant<synth::Recipe, synth::Score> source;

    std::int64_t frames() const;
    // Exactly frames() / 44100 seconds: the rendered sample count, not an estimate.
    double length() const;
    bool seamless_loop() const;
    // Mono samples at synth::sample_rate, peak-normalised.
    std::vector<float> render() const;
};

// Every sound of the game, defined once at start-up.
class SoundRegistry {
public:
    static SoundRegistry& global();

    // Adds a sound; a second definition under one name replaces the first. Aborts on a
    // name without its prefix or a group other than effects or music.
    SoundId add(SoundDef def);
    // The id of a sound, or no_sound.
    SoundId find(std::string_view name) const;
    // The id of a sound that must exist; aborts with the name when it does not.
    SoundId require(std::string_view name) const;
    const SoundDef& get(SoundId id) const { return sounds_[static_cast<std::size_t>(id)]; }
    bool valid(SoundId id) const {
        return id >= 0 && static_cast<std::size_t>(id) < sounds_.size();
    }
    std::size_t size() const { return sounds_.size(); }
    // Length in seconds, 0 for an unknown id.
    double length(SoundId id) const { return valid(id) ? lengths_[index(id)] : 0.0; }
    // The sound's group, 0 for an unknown id.
    int group(SoundId id) const { return valid(id) ? get(id).group : 0; }

private:
    static std::size_t index(SoundId id) { return static_cast<std::size_t>(id); }
    std::vector<SoundDef> sounds_;
    std::vector<double> lengths_;
    std::unordered_map<std::string, SoundId> index_;
};

inline SoundId sound_id(std::string_view name) {
    return SoundRegistry::global().require(name);
}

} // namespace engine
