/*
 * Builds the game's shared data once per process and makes worlds from it. game_types() fills the
 * type registry on first use, definition() loads the built-in levels against that registry and
 * derives the room order, and make_world() copies those rooms into a new world, seeds it and
 * starts a room. Both shared objects are function-local statics, so the first caller pays for the
 * set-up and later callers get the same object.
 */
#include "game/game.hpp"

#include "assets/sounds/sounds.hpp"
#include "assets/sprites/sprites.hpp"
#include "game/board/arrows.hpp"
#include "game/board/controller.hpp"
#include "game/board/dragons.hpp"
#include "game/board/globals.hpp"
#include "game/board/level_menu.hpp"
#include "game/board/pause.hpp"
#include "game/board/scenery.hpp"
#include "game/board/terrain.hpp"
#include "game/board/victory.hpp"
#include "game/bumpers/bumpers.hpp"
#include "game/elements/chains.hpp"
#include "game/elements/doors.hpp"
#include "game/elements/ink.hpp"
#include "game/elements/orbs.hpp"
#include "game/elements/teleports.hpp"
#include "game/levels/rooms.hpp"
#include "game/menus/front.hpp"
#include "game/menus/help.hpp"
#include "game/menus/options.hpp"
#include "game/menus/popup.hpp"
#include "game/rewind/button.hpp"
#include "game/summons/cutscenes.hpp"
#include "game/summons/effects.hpp"
#include "game/summons/magic.hpp"

#include <cstdio>
#include <cstdlib>

namespace game {

namespace {

// Runs once, from the initialiser in game_types(), and must be complete before finalize() is
// called there.
void register_types(engine::TypeRegistry& types) {
    register_terrain_types(types);
    register_dragon_types(types);
    register_level_menu_types(types);
    register_arrow_types(types);
    register_pause_types(types);
    register_controller_types(types);
    register_victory_types(types);
    register_scenery_types(types);
    register_options_types(types);
    register_popup_types(types);
    register_ink_types(types);
    register_front_types(types);
    register_bumper_types(types);
    register_door_types(types);
    register_orb_types(types);
    register_chains_types(types);
    register_teleport_types(types);
    register_help_types(types);
    register_magic_types(types);
    register_summon_effect_types(types);
    register_cutscene_types(types);
    register_rewind_types(types);
    // Last: what depends on every other family.
    finish_dragon_types(types);
}

// A level error ends the process: all errors are printed first, one per line, and then exit(1)
// runs, so no caller sees a Definition built from a set with errors.
Definition build() {
    Definition d;
    LevelSet levels = load_embedded_levels(game_types());
    if (!levels.errors.empty()) {
        for (const LevelError& e : levels.errors) {
            std::fprintf(stderr, "%s\n", e.text().c_str());
        }
        std::exit(1);
    }
    d.levels = std::move(levels.levels);
    // Reads d.levels, because levels.levels has just been moved from.
    d.rooms = room_order(d.levels);
    return d;
}

} // namespace

engine::TypeRegistry& game_types() {
    static engine::TypeRegistry& types = []() -> engine::TypeRegistry& {
        // Metadata only: nothing is drawn or rendered here.
        assets::register_sprites();
        engine::register_particle_shapes();
        assets::register_sounds();
        assets::register_music();
        // Static as well, because the lambda returns a reference to it that must outlive the call.
        static engine::TypeRegistry registry;
        register_types(registry);
        registry.finalize();
        return registry;
    }();
    return types;
}

// Seeds the world and gives it fresh globals but starts no room; that is left to the caller, as in
// make_world().
std::unique_ptr<engine::World> make_world_with_rooms(std::vector<engine::RoomDef> rooms,
                                                     std::uint64_t seed) {
    auto world = std::make_unique<engine::World>(game_types(), std::move(rooms));
    world->seed(seed);
    world->set_globals(std::make_unique<Globals>());
    return world;
}

Definition& definition() {
    static Definition d = build();
    return d;
}

std::unique_ptr<engine::World> make_world(std::uint64_t seed, std::string_view room) {
    // The rooms are copied into the by-value parameter, so the shared Definition keeps its own
    // list.
    auto world = make_world_with_rooms(definition().rooms, seed);
    if (room.empty()) {
        world->start_room(0);
    } else {
        world->start_room(room);
    }
    return world;
}

void write_globals(const engine::World& world, engine::JsonWriter& out) {
    if (world.has_globals()) {
        globals(world).write_json(out);
    }
}

} // namespace game
