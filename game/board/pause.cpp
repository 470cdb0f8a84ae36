#include "game/board/pause.hpp"

#include "engine/audio/sound_registry.hpp"
#include "game/board/globals.hpp"

namespace game {

namespace {

engine::TypeId pause_screen_type = engine::no_type;

void pause_board_particles(engine::World& w, bool paused) {
    const Globals& g = globals(w);
    // Systems the victory already ended are simply not there any more.
    for (const engine::ParticleSystemId id :
         {g.DragonParticles, g.BlobParticles, g.BumperParticles}) {
        w.particles().system_pause(id, paused);
    }
}

// Only the first track has its own gain turned by the pause.
void set_track1_gain(engine::World& w, double factor) {
    const engine::SoundId track = engine::SoundRegistry::global().find("music_track1");
    if (track != engine::no_sound && w.audio().is_playing(track)) {
        w.audio().set_gain(track, factor * globals(w).music_vol);
    }
}

} // namespace

void script_pause(engine::Instance& caller) {
    engine::World& w = caller.world();
    Globals& g = globals(w);
    g.paused = 1;
    pause_board_particles(w, true);
    g.spr_paused_capture = w.canvas().capture_frame();
    w.own_image(g.spr_paused_capture); // a room left while paused frees it
    std::vector<engine::Handle> keep{caller.handle()};
    if (const engine::TypeId controller = w.types().find("obj_controller_main");
        controller != engine::no_type) {
        for (engine::Instance* c : w.collect(controller)) {
            keep.push_back(c->handle());
        }
    }
    w.suspend_all_except(keep);
    w.create(pause_screen_type, 0, 0);
    set_track1_gain(w, 0.2);
}

void script_unpause(engine::World& w) {
    Globals& g = globals(w);
    w.for_each(pause_screen_type, [](engine::Instance& s) { s.destroy(); });
    if (g.spr_paused_capture != engine::no_image) {
        w.release_image(g.spr_paused_capture);
        g.spr_paused_capture = engine::no_image;
    }
    w.resume_all();
    g.paused = 0;
    pause_board_particles(w, false);
    set_running_track1_gain(w);
}

void set_running_track1_gain(engine::World& w) {
    set_track1_gain(w, 0.6);
}

void PauseScreen::on_draw(engine::Canvas& canvas) {
    const engine::World& w = world();
    canvas.rect(0, 0, w.room_width() - 1, w.room_height() - 1, engine::black, 1);
    const engine::ImageId capture = globals(w).spr_paused_capture;
    if (capture != engine::no_image) {
        canvas.set_blend(engine::Blend::none); // the picture is drawn opaque
        canvas.image(capture, 0, 0, 1, 1, engine::white, 1);
        canvas.set_blend(engine::Blend::normal);
    }
}

void register_pause_types(engine::TypeRegistry& types) {
    engine::TypeSpec spec;
    // Over the frozen board's particle systems (trails 101, bumper stars 84, ink 9), whose
    // particles are in the picture already; under the summon particles (2), the victory
    // and everything else that opens over the frozen board.
    spec.depth = 8;
    pause_screen_type = types.add<PauseScreen>("obj_pause_screen", spec);
}

} // namespace game
