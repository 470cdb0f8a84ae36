#include "game/board/controller.hpp"

#include "engine/audio/sound_registry.hpp"
#include "game/board/globals.hpp"
#include "game/board/level_menu.hpp"
#include "game/board/pause.hpp"
#include "game/board/victory.hpp"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

engine::TypeId controller_type_id = engine::no_type;

constexpr int music_priority = 10;

bool quiet_room(const engine::World& w) {
    const std::string& room = w.room_name();
    return room == "logo" || room == "main_menu";
}

// Seconds as whole frames, rounded up: the timer may not fire before the last sample
// has played.
int frames_of(double seconds) {
    return static_cast<int>(std::ceil(seconds * engine::frames_per_second - 1e-9));
}

// The room-skip keys leave a level like every other way out: its particles end first.
void skip_to(engine::World& w, int room) {
    if (room < 0 || room >= w.room_count()) {
        return;
    }
    leave_victory(w); // safe without a victory: the firework loop must not outlive it
    end_level_particles(w);
    w.goto_room(room);
}

} // namespace

engine::SoundId ControllerMain::current_track() const {
    return music_playing[static_cast<std::size_t>(music_number - 1)];
}

void ControllerMain::on_create() {
    Globals& g = globals(world());
    g.first_start = 1;
    g.colorblind = 0;
    g.music_vol = 0.8;
    g.sound_vol = 0.8;
    // Both sound groups are rendered by the audio service as soon as it opens; the
    // effects group plays at full gain until the options change it.
    const engine::SoundRegistry& sounds = engine::SoundRegistry::global();
    music_playing = {sounds.find("music_track1"), sounds.find("music_track2"),
                     sounds.find("music_track3")};
    music_number = 1;
    room_shift = 0;
}

void ControllerMain::next_slot() {
    music_number = music_number % 3 + 1;
}

void ControllerMain::play_current() {
    const engine::SoundId track = current_track();
    if (track == engine::no_sound) {
        return;
    }
    world().audio().play(track, music_priority, false);
    set_timer(0, frames_of(world().audio().length(track)));
}

void ControllerMain::on_room_start() {
    engine::World& w = world();
    engine::Audio& audio = w.audio();
    const engine::SoundId track = current_track();
    const bool playing = track != engine::no_sound && audio.is_playing(track);
    if (!quiet_room(w) && !playing) {
        play_current();
    } else if (quiet_room(w) && playing) {
        // The logo and the main menu cut the track; the next level starts the next one.
        audio.stop(track);
        next_slot();
        set_timer(0, 0);
    }
    audio.set_group_gain(engine::group_music, 0.8 * globals(w).music_vol);
}

void ControllerMain::on_timer(int index) {
    if (index != 0) {
        return;
    }
    // A track heard late (its samples were not ready when it was asked for) has more
    // than this frame's sound still to come: the timer measures the track as it really
    // plays, so the next one never starts over its end.
    engine::Audio& audio = world().audio();
    const engine::SoundId playing = current_track();
    if (playing != engine::no_sound && audio.is_playing(playing)) {
        if (const int late = frames_of(audio.remaining(playing)) - 1; late > 0) {
            set_timer(0, late);
            return;
        }
    }
    next_slot();
    const engine::SoundId track = current_track();
    if (!quiet_room(world()) && track != engine::no_sound && !world().audio().is_playing(track)) {
        play_current();
    }
}

void ControllerMain::on_key_press(engine::Key key) {
    if (key == engine::key_shift) {
        room_shift = 1;
    }
}

void ControllerMain::on_key_release(engine::Key key) {
    engine::World& w = world();
    if (key == engine::key_shift) {
        room_shift = 0;
    } else if (room_shift == 1 && key == 'w') {
        skip_to(w, w.room() + 1);
    } else if (room_shift == 1 && key == 'q') {
        skip_to(w, w.room() - 1);
    }
}

void controller_room_start(engine::World& w) {
    Globals& g = globals(w);
    g.paused = 0;
    g.spr_paused_capture = engine::no_image;
    const auto all = w.all_instances();
    const bool made = std::any_of(all.begin(), all.end(), [](const engine::Instance* i) {
        return i->type() == controller_type_id;
    });
    if (!made) {
        w.create(controller_type_id, 0, 0);
    }
    set_running_track1_gain(w);
}

engine::TypeId controller_type() {
    return controller_type_id;
}

void register_controller_types(engine::TypeRegistry& types) {
    engine::TypeSpec spec;
    spec.persistent = true;
    spec.visible = false;
    controller_type_id = types.add<ControllerMain>("obj_controller_main", spec);
}

} // namespace game
