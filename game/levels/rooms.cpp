/*
 * Turns parsed levels into engine rooms and strings them into the game's room order.
 * load_embedded_levels parses and sorts the levels, level_room maps one of them onto a RoomDef,
 * and room_order sets the results between the logo and menu rooms and the results room. Start code
 * is wrapped last, so the controller's room start runs ahead of whatever a room brings itself.
 */
#include "game/levels/rooms.hpp"

#include "game/board/controller.hpp"
#include "game/board/globals.hpp"
#include "game/board/level_menu.hpp"
#include "game/board/scenery.hpp"
#include "game/board/victory.hpp"
#include "game/levels/embedded.hpp"
#include "game/menus/front.hpp"

#include <algorithm>

namespace game {

// The start code returned here is unwrapped. room_order relies on that: its closing loop wraps
// every room, so calling game_level_room there would run the controller start twice.
engine::RoomDef level_room(const LevelData& level) {
    engine::RoomDef room;
    room.name = level.room;
    room.width = level.width;
    room.height = level.height;
    room.floor_style = level.floor_style;
    room.background = floor_background(level.floor_style);
    for (const LevelPlacement& p : level.placements) {
        // The layer number is dropped; only the order of the list, layer 0 first, carries it on.
        room.placements.push_back({p.type, p.x, p.y, nullptr});
    }
    room.start_code = level_start_code(level);
    return room;
}

LevelSet load_embedded_levels(const engine::TypeRegistry& types) {
    LevelSet set;
    // A type name counts as known only once registered, so the types must be registered before the
    // levels are loaded.
    const KnownType known = [&](std::string_view name) {
        return types.find(name) != engine::no_type;
    };
    for (const EmbeddedLevel& e : embedded_levels()) {
        LevelResult r = parse_level(e.text, e.file, known);
        // A level that fails to parse does not stop the rest, so the set can hold both levels and
        // errors.
        set.errors.insert(set.errors.end(), r.errors.begin(), r.errors.end());
        if (r.level) {
            set.levels.push_back(std::move(*r.level));
        }
    }
    // Stable, so levels sharing a number keep their embedded order.
    std::stable_sort(set.levels.begin(), set.levels.end(),
                     [](const LevelData& a, const LevelData& b) { return a.level < b.level; });
    return set;
}

namespace {

// Whichever room the game starts in makes the game-wide controller, before anything
// of the room reads the options; every room starts with the board live.
void with_controller_start(engine::RoomDef& room) {
    // The old start code moves into the new one, which then replaces it. It may be empty, as for
    // the menu and results rooms, hence the test before the call.
    room.start_code = [own = std::move(room.start_code)](engine::World& w) {
        controller_room_start(w);
        if (own) {
            own(w);
        }
    };
}

} // namespace

engine::RoomDef game_level_room(const LevelData& level) {
    engine::RoomDef room = level_room(level);
    with_controller_start(room);
    return room;
}

std::vector<engine::RoomDef> room_order(const std::vector<LevelData>& levels) {
    std::vector<engine::RoomDef> rooms;
    engine::RoomDef logo;
    logo.name = "logo";
    logo.placements.push_back({"obj_logo", logo.width / 2.0, logo.height / 2.0, nullptr});
    logo.start_code = [](engine::World& w) {
        Globals& g = globals(w);
        for (const Colour c : dragon_colours) {
            g.paint(c) = 0;
        }
    };
    rooms.push_back(logo);
    engine::RoomDef menu;
    menu.name = "main_menu";
    menu.placements.push_back({"obj_controller_mm", 0, 0, nullptr});
    const char* buttons[] = {"obj_button_start", "obj_button_options", "obj_button_credits",
                             "obj_button_quit"};
    for (int i = 0; i < 4; ++i) {
        menu.placements.push_back({buttons[i], FrontLayout::button_x,
                                   FrontLayout::first_button_y + FrontLayout::button_gap * i,
                                   nullptr});
    }
    menu.background = draw_main_menu_background;
    rooms.push_back(menu);
    for (const LevelData& level : levels) {
        rooms.push_back(level_room(level));
    }
    engine::RoomDef results;
    results.name = "results";
    results.placements.push_back({"obj_result", 0, 0, nullptr});
    results.placements.push_back({"obj_button_demoend_ok", 640, 640, nullptr});
    results.background = draw_results_background;
    rooms.push_back(results);
    for (engine::RoomDef& room : rooms) {
        with_controller_start(room);
    }
    return rooms;
}

} // namespace game
