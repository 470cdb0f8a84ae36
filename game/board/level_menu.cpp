/*
 * Sets up a level, runs it and closes it. The start code puts the move limits into the globals and
 * creates the controller, whose creation resets the per-level values, builds the HUD and makes the
 * particle systems. After that the controller reacts to events: its timer switches idle mode on,
 * input switches it off, and the counter reaching zero brings up the victory menu. The particle
 * system ids live in the globals, so whichever code destroys a system must also clear its id.
 */
#include "game/board/level_menu.hpp"

#include "game/board/board_types.hpp"
#include "game/board/globals.hpp"
#include "game/board/hud.hpp"
#include "game/board/scenery.hpp"

#include <string>

namespace game {

namespace {

constexpr int idle_frames = 900;

engine::TypeId type_named(const engine::World& w, std::string_view name) {
    return w.types().require(name);
}

void create_named(engine::World& w, std::string_view name, double x, double y) {
    w.create(type_named(w, name), x, y);
}

} // namespace

// Destroys the summon system as well, which on_counter_zero leaves running. Each id is cleared
// right after its system is destroyed, so no later code can use a stale one.
void end_level_particles(engine::World& w) {
    Globals& g = globals(w);
    for (engine::ParticleSystemId* id :
         {&g.DragonParticles, &g.BlobParticles, &g.BumperParticles, &g.SummonParticles}) {
        w.particles().system_destroy(*id);
        *id = engine::no_particle_system;
    }
}

// The dragons must already be on the board, because the counter is set from how many exist now.
// The move limits are not touched here: level_start_code writes them before it creates this
// object.
void LevelMenu::on_create() {
    engine::World& w = world();
    Globals& g = globals(w);
    // 1. Per-level flags.
    for (const Colour c : dragon_colours) {
        g.movement(c) = 0;
        g.paint(c) = 0;
        g.ink(c) = 0;
    }
    g.movesnumber = 0;
    g.bumper_launch = 0;
    g.idlemode = 0;
    g.summon_casting = 0;
    g.confirm_action = 0;
    // 2. An empty log.
    g.last_action.reset();
    // 3. The dragons to bring out.
    w.set_counter(w.count(engine::Types(board_types().dragons)));
    // 4. Fade-in, light map, floor decorations.
    create_named(w, "obj_fade_in", 0, 0);
    create_named(w, "obj_light2", 0, 0);
    create_named(w, "obj_random_bg", 0, 0);
    // 5. The HUD buttons.
    create_named(w, "obj_button_popup", 48, 16);
    create_named(w, "obj_button_help", 50, 80);
    create_named(w, "obj_button_magic", 48, 140);
    create_named(w, "obj_button_rewind", 48, 212);
    // 6. The level's particle systems.
    g.DragonParticles = w.particles().system_create(101);
    g.BlobParticles = w.particles().system_create(9);
    g.BumperParticles = w.particles().system_create(84);
    g.SummonParticles = w.particles().system_create(2);
    // 7. One ink slot per colour with a bottle on the board, no gaps.
    ink_slot_y = 288;
    // With only red and green bottles on the board, red takes y 288, green takes 351, and the next
    // free slot is 414. A colour whose bottle type is not registered is skipped before exists is
    // asked about it.
    for (const Colour c : {Colour::red, Colour::yellow, Colour::green, Colour::blue}) {
        const engine::TypeId bottle = w.types().find(coloured("obj_ink_bottle_", c));
        if (bottle != engine::no_type && w.exists(bottle)) {
            create_named(w, coloured("obj_bottle_", c, "_menu"), 48, ink_slot_y);
            ink_slot_y += 63;
        }
    }
    // 8. The idle timer.
    set_timer(0, idle_frames);
    // 9. Summons.
    bool chains = false;
    // One chain of any colour is enough. It sets the minotaur flag to 0, and a board without
    // chains sets it to -1; both are below 1, so no_summon_used holds at the start of either kind
    // of level.
    for (const Colour c : all_colours) {
        const engine::TypeId t = w.types().find(coloured("obj_chains_", c));
        chains = chains || (t != engine::no_type && w.exists(t));
    }
    g.minotaur_summoned = chains ? 0 : -1;
    g.salamander_summoned = 0;
    g.golem_summoned = 0;
    // 10. The help pointer, once per run.
    if (g.first_start == 1) {
        create_named(w, "obj_help_pointer", 50, 80);
        g.first_start = 0;
    }
}

// While a dragon moves, a repaint's push is pending or a summon is being cast, the wait starts
// again at the full 900 frames. Once idle mode is on the timer is not set here; on_held_anywhere
// does that.
void LevelMenu::on_timer(int index) {
    if (index != 0) {
        return;
    }
    Globals& g = globals(world());
    if (!g.any_dragon_moving() && g.summon_casting == 0) {
        g.idlemode = 1;
    } else {
        set_timer(0, idle_frames);
    }
}

void LevelMenu::on_held_anywhere() {
    globals(world()).idlemode = 0;
    set_timer(0, idle_frames);
}

// The counter began as the number of dragons. The summon system is kept, so summon particles can
// outlast the victory, and end_level_particles removes it later.
void LevelMenu::on_counter_zero() {
    engine::World& w = world();
    Globals& g = globals(w);
    w.create(type_named(w, "obj_menu_victory"), w.room_width() / 2.0, w.room_height() / 2.0);
    for (engine::ParticleSystemId* id :
         {&g.DragonParticles, &g.BlobParticles, &g.BumperParticles}) {
        w.particles().system_destroy(*id);
        *id = engine::no_particle_system;
    }
}

void LevelMenu::on_key_release(engine::Key key) {
    if (key == 'c') {
        Globals& g = globals(world());
        // Any value other than 1 becomes 1, so the setting can only be 0 or 1 after a toggle.
        g.colorblind = g.colorblind == 1 ? 0 : 1;
    }
}

void LevelMenu::on_draw(engine::Canvas& canvas) {
    draw_hud(world(), canvas);
}

// The values are copied out of the level first, so the returned function stays valid after the
// LevelData is gone and can run again for a restart.
std::function<void(engine::World&)> level_start_code(const LevelData& level) {
    const int gold = level.moves_gold;
    const int silver = level.moves_silver;
    const int number = level.level;
    const auto wall_tint = level.wall_tint;
    const auto floor_tint = level.floor_tint;
    return [=](engine::World& w) {
        Globals& g = globals(w);
        g.moves_gold = gold;
        g.moves_silver = silver;
        w.create(board_types().level_menu, 0, 0);
        if (wall_tint) {
            const engine::Colour tint = engine::Colour::rgb(*wall_tint);
            // This reaches only walls that already exist, so the start code has to run after the
            // board's instances are placed.
            w.for_each(board_types().wall,
                       [&](engine::Instance& wall) { wall.image_blend = tint; });
        }
        if (floor_tint) {
            w.create_as<FloorTint>(w.types().require("obj_floor_tint"), 0, 0).tint_color =
                engine::Colour::rgb(*floor_tint);
        }
        // Set last, so code that runs during the creations above still reads the previous level's
        // number.
        g.current_level = number;
    };
}

// Must run before any level's start code, which creates the controller through the id stored here.
void register_level_menu_types(engine::TypeRegistry& types) {
    engine::TypeSpec spec;
    spec.depth = -100; // the HUD column draws over the board
    spec.draws_only = true;
    board_types().level_menu = types.add<LevelMenu>("obj_level_menu", spec);
}

} // namespace game
