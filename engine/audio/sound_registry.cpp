/*
 * Keeps every sound definition in a vector whose index is the sound's id, with a map from name to
 * id beside it. add() checks the name and group, then stores the definition with its length. A
 * failed lookup gives no_sound or, through require(), aborts the program.
 */
#include "engine/audio/sound_registry.hpp"

#include <cstdio>
#include <cstdlib>

namespace engine {

namespace {

[[noreturn]] void refuse(const std::string& name, const char* why) {
    std::fprintf(stderr, "dragonslide: sound '%s' %s\n", name.c_str(), why);
    std::abort();
}

} // namespace

std::int64_t SoundDef::frames() const {
    return std::visit([](const auto& s) { return synth::frame_count(s); }, source);
}

double SoundDef::length() const {
    return static_cast<double>(frames()) / synth::sample_rate;
}

bool SoundDef::seamless_loop() const {
    // Only a recipe can qualify; for a score the answer is false whatever it holds.
    const auto* recipe = std::get_if<synth::Recipe>(&source);
    return recipe != nullptr && recipe->loop > 0;
}

std::vector<float> SoundDef::render() const {
    return std::visit([](const auto& s) { return synth::render(s); }, source);
}

SoundRegistry& SoundRegistry::global() {
    static SoundRegistry registry;
    return registry;
}

SoundId SoundRegistry::add(SoundDef def) {
    if (!def.name.starts_with("snd_") && !def.name.starts_with("music_")) {
        refuse(def.name, "needs the prefix snd_ or music_");
    }
    if (def.group != group_effects && def.group != group_music) {
        refuse(def.name, "must play in the effects or the music group");
    }
    // Taken now because def is moved from below.
    const double length = def.length();
    if (const SoundId existing = find(def.name); existing != no_sound) {
        // The old id is kept, so ids already handed out now refer to the new definition.
        sounds_[index(existing)] = std::move(def);
        lengths_[index(existing)] = length;
        return existing;
    }
    const auto id = static_cast<SoundId>(sounds_.size());
    index_.emplace(def.name, id);
    sounds_.push_back(std::move(def));
    lengths_.push_back(length);
    return id;
}

SoundId SoundRegistry::find(std::string_view name) const {
    const auto it = index_.find(std::string(name));
    return it == index_.end() ? no_sound : it->second;
}

SoundId SoundRegistry::require(std::string_view name) const {
    const SoundId id = find(name);
    if (id == no_sound) {
        // A string_view need not end in a null, so its length is passed along.
        std::fprintf(stderr, "dragonslide: sound '%.*s' is not defined\n",
                     static_cast<int>(name.size()), name.data());
        std::abort();
    }
    return id;
}

} // namespace engine
