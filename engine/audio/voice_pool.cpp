/*
 * Shares a fixed number of voice slots among the sounds that are asked to play, and keeps gain and
 * pitch per sound and gain per group. start() takes an idle slot or pushes out the weakest voice,
 * and the device work goes through the voice_ calls, which name a slot. A slot whose sound has run
 * out keeps its entry until it is reused or stopped, so a slot's sound alone does not mean it is
 * heard; busy() decides that.
 */
#include "engine/audio/voice_pool.hpp"

#include <algorithm>

namespace engine {

namespace {

// The device refuses a pitch of zero; nothing in the game asks for one.
constexpr double lowest_pitch = 0.01;

// Group numbers index group_gains_, so they are checked here before each access.
bool known_group(int group) {
    return group == group_effects || group == group_music;
}

} // namespace

// At least one voice is made, so start() can count on finding a slot to weigh.
PooledAudio::PooledAudio(int voices, const SoundRegistry& sounds)
    : sounds_(sounds), voices_(static_cast<std::size_t>(std::max(voices, 1))) {}

bool PooledAudio::busy(std::size_t slot) const {
    const Voice& v = voices_[slot];
    // A looping voice stays busy until it is stopped or replaced, without asking whether it has
    // ended.
    return v.sound != no_sound && (v.loop || !voice_ended(slot));
}

PooledAudio::PlayResult PooledAudio::start(SoundId sound, int priority, bool loop) {
    if (!sounds_.valid(sound)) {
        return {};
    }
    std::size_t chosen = voices_.size();
    std::size_t weakest = voices_.size();
    for (std::size_t slot = 0; slot < voices_.size(); ++slot) {
        if (!busy(slot)) {
            chosen = slot;
            break;
        }
        const Voice& v = voices_[slot];
        // The weakest voice has the lowest priority and, among equals, the earliest start. With
        // priorities 2, 1, 1 started as 5th, 7th and 6th, the third slot is chosen.
        if (weakest == voices_.size() || v.priority < voices_[weakest].priority ||
            (v.priority == voices_[weakest].priority && v.order < voices_[weakest].order)) {
            weakest = slot;
        }
    }
    PlayResult result{Outcome::started, no_sound};
    if (chosen == voices_.size()) {
        // Only a strictly higher priority holds its voice; a newcomer of equal priority takes it.
        if (voices_[weakest].priority > priority) {
            return {};
        }
        chosen = weakest;
        // The displaced sound has to be noted before its slot is overwritten below.
        result = {Outcome::took_voice, voices_[chosen].sound};
        voice_stop(chosen);
    }
    voices_[chosen] = {sound, priority, loop, ++started_};
    voice_start(chosen, voices_[chosen]);
    return result;
}

void PooledAudio::play(SoundId sound, int priority, bool loop) {
    start(sound, priority, loop);
}

void PooledAudio::stop(SoundId sound) {
    stop_copies(sound);
}

void PooledAudio::stop_copies(SoundId sound) {
    for (std::size_t slot = 0; slot < voices_.size(); ++slot) {
        if (voices_[slot].sound == sound && sound != no_sound) {
            // The device is told to stop only what still sounds, but the slot is cleared either
            // way.
            if (busy(slot)) {
                voice_stop(slot);
            }
            voices_[slot] = {};
        }
    }
}

void PooledAudio::stop_group(int group) {
    for (std::size_t slot = 0; slot < voices_.size(); ++slot) {
        if (voices_[slot].sound != no_sound && sounds_.group(voices_[slot].sound) == group) {
            // This clears all slots with the same sound, so later copies are not met again. The
            // number is passed by value and survives the clearing of its own slot.
            stop_copies(voices_[slot].sound);
        }
    }
}

bool PooledAudio::is_playing(SoundId sound) const {
    return playing_copies(sound) > 0;
}

int PooledAudio::playing_copies(SoundId sound) const {
    int copies = 0;
    for (std::size_t slot = 0; slot < voices_.size(); ++slot) {
        copies += voices_[slot].sound == sound && sound != no_sound && busy(slot) ? 1 : 0;
    }
    return copies;
}

double PooledAudio::remaining(SoundId sound) const {
    double longest = 0;
    for (std::size_t slot = 0; slot < voices_.size(); ++slot) {
        if (voices_[slot].sound == sound && sound != no_sound && busy(slot)) {
            // With several copies playing, the one with the longest time left counts; with none
            // the answer is 0.
            longest = std::max(longest, voice_remaining(slot));
        }
    }
    return longest;
}

int PooledAudio::voices_in_use() const {
    int used = 0;
    for (std::size_t slot = 0; slot < voices_.size(); ++slot) {
        used += busy(slot) ? 1 : 0;
    }
    return used;
}

PooledAudio::Settings PooledAudio::settings(SoundId sound) const {
    const auto at = static_cast<std::size_t>(sound);
    // A sound never adjusted has no entry and gets the defaults, without growing the table.
    return sound >= 0 && at < settings_.size() ? settings_[at] : Settings{};
}

// Grows the table up to the sound's number, so the setters check valid() before they call it.
PooledAudio::Settings& PooledAudio::settings_for(SoundId sound) {
    const auto at = static_cast<std::size_t>(sound);
    if (at >= settings_.size()) {
        settings_.resize(at + 1);
    }
    return settings_[at];
}

// Matches by sound or by group. Group 0 stands for no group, and no_sound matches nothing because
// empty slots are skipped.
void PooledAudio::retune_where(SoundId sound, int group) {
    for (std::size_t slot = 0; slot < voices_.size(); ++slot) {
        const SoundId playing = voices_[slot].sound;
        if (playing != no_sound && busy(slot) &&
            (playing == sound || (group != 0 && sounds_.group(playing) == group))) {
            voice_retune(slot);
        }
    }
}

void PooledAudio::set_gain(SoundId sound, double gain) {
    if (sounds_.valid(sound)) {
        // The value is stored before the retune, so that it is in place when voice_retune() runs.
        settings_for(sound).gain = std::max(gain, 0.0);
        retune_where(sound, 0);
    }
}

void PooledAudio::set_pitch(SoundId sound, double pitch) {
    if (sounds_.valid(sound)) {
        settings_for(sound).pitch = std::max(pitch, lowest_pitch);
        retune_where(sound, 0);
    }
}

void PooledAudio::set_group_gain(int group, double gain) {
    if (known_group(group)) {
        group_gains_[group] = std::max(gain, 0.0);
        retune_where(no_sound, group);
    }
}

double PooledAudio::gain(SoundId sound) const {
    return settings(sound).gain;
}
double PooledAudio::pitch(SoundId sound) const {
    return settings(sound).pitch;
}

double PooledAudio::group_gain(int group) const {
    return known_group(group) ? group_gains_[group] : 1.0;
}

double PooledAudio::effective_gain(SoundId sound) const {
    // The two gains multiply: 0.5 for the sound and 0.8 for its group give 0.4. An unknown group
    // counts as 1.
    return gain(sound) * group_gain(sounds_.group(sound));
}

} // namespace engine
