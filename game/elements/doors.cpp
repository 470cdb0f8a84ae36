/*
 * Opens a coloured door when the dragon of its colour overlaps it while moving, and shuts it once
 * that dragon is gone. The sprite animation is the door's state: the step starts and stops it
 * through image_speed, and closed() and open() read the frame back. The step also keeps the flag
 * that decides whether a click may paint the door. The solver's functions read the same frame to
 * tell whether a board has settled and to key it. Registration fills the type tables, so it must
 * run before any lookup here.
 */
#include "game/elements/doors.hpp"

#include "game/board/board_types.hpp"
#include "game/board/globals.hpp"
#include "game/board/sound.hpp"
#include "game/elements/ink.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace game {

namespace {

// Recolour timers by paint colour: red, green, blue, yellow.
constexpr PaintDrop door_paint{paintable_door, {0, 1, 2, 3}};

std::array<engine::TypeId, 6>& type_table() {
    static std::array<engine::TypeId, 6> t{};
    return t;
}

std::vector<engine::TypeId>& type_list() {
    static std::vector<engine::TypeId> list;
    return list;
}

// Built on the first call and then kept, so that call must come after the door types are
// registered.
const engine::Types& every_door() {
    static const engine::Types types(type_list());
    return types;
}

int shown(const engine::Instance& door) {
    return static_cast<int>(std::lround(door.image_index));
}

} // namespace

bool Door::closed() const {
    return shown(*this) == 0;
}

// Rounding sets the threshold: with 5 frames the door counts as open from image_index 3.5 up, and
// as closed below 0.5.
bool Door::open() const {
    return shown(*this) == frame_count() - 1;
}

void Door::on_create() {
    // Upright when it stands between walls above and below, else across.
    const engine::TypeId wall = world().types().find("obj_wall");
    const bool between = wall != engine::no_type &&
                         world().place_meeting(*this, x, y + 64, wall) != nullptr &&
                         world().place_meeting(*this, x, y - 64, wall) != nullptr;
    set_sprite(engine::SpriteRegistry::global().find(
        coloured("spr_door_", colour, between ? "_open_v" : "_open_h")));
    image_index = 0;
    image_speed = 0;
    paintable = 1;
}

void Door::on_step() {
    if (colour == Colour::grey) {
        return;
    }
    const engine::TypeId own = board_types().dragon_of(colour);
    const engine::Instance* d = world().place_meeting(*this, x, y, own);
    // Looked up across the whole board, because a dragon that has left the door must still show
    // whether it is moving.
    const engine::Instance* any = world().first(own);
    const bool moves = any != nullptr && any->speed != 0;
    const bool inside = d != nullptr;
    // Between image 0 and the last nothing applies: a run always completes.
    if (inside && closed() && moves) {
        play_sound(world(), "snd_door_open", 0);
        image_speed = 1;
        paintable = 0;
    } else if (inside && open()) {
        image_speed = 0;
        // Paint stays refused from the start of opening until a step finds the door open and its
        // dragon gone.
        paintable = 0;
    } else if (!inside && open()) {
        paintable = 1;
        if (moves) {
            image_speed = -1;
            play_sound(world(), "snd_door_close", 0);
        } else {
            // With the dragon already at rest elsewhere, the door snaps shut in one step, without
            // animation or sound.
            image_index = 0;
            image_speed = 0;
        }
    } else if (!inside && closed()) {
        // Ends the backward run started above once the frame rounds to 0.
        image_speed = 0;
    }
}

void Door::on_timer(int index) {
    if (const auto c = door_paint.recolour_of(index)) {
        PaintDrop::replace(*this, door_type(*c));
    }
}

void Door::on_click() {
    door_paint.take(*this, colour, paintable == 1);
}

void Door::on_draw(engine::Canvas& canvas) {
    canvas.sprite({sprite_index, image_index, x + 6, y + 4, 0.9, 0.9, 0, engine::black, 0.4});
    draw_self(canvas);
    static const engine::SpriteId symbol =
        engine::SpriteRegistry::global().find("spr_cblind_doors");
    if (globals(world()).colorblind == 1 && closed() && symbol != engine::no_sprite) {
        canvas.sprite({symbol, static_cast<double>(colourblind_frame(colour)), x + 32, y + 32, 1, 1,
                       0, engine::white, 1});
    }
}

engine::TypeId door_type(Colour c) {
    return type_table()[static_cast<std::size_t>(c)];
}

bool doors_quiet(const engine::World& w) {
    for (const engine::Instance* inst : w.collect(every_door())) {
        const auto& door = static_cast<const Door&>(*inst);
        if (door.image_speed != 0) {
            return false;
        }
        // An open door without its dragon will shut on its next step, so the board is not settled
        // yet. Grey doors are exempt because their step changes nothing.
        if (door.open() && door.colour != Colour::grey &&
            w.place_meeting(door, door.x, door.y, board_types().dragon_of(door.colour)) ==
                nullptr) {
            return false;
        }
    }
    return true;
}

void key_doors(const engine::World& w, std::vector<std::int32_t>& key) {
    std::vector<std::array<std::int32_t, 4>> parts;
    for (const engine::Instance* inst : w.collect(every_door())) {
        parts.push_back({static_cast<std::int32_t>(std::lround(inst->x)),
                         static_cast<std::int32_t>(std::lround(inst->y)), inst->type(),
                         shown(*inst)});
    }
    // Sorting makes the key independent of collection order. A closed door at (128, 64) adds 128,
    // 64, its type id and 0.
    std::sort(parts.begin(), parts.end());
    for (const auto& p : parts) {
        key.insert(key.end(), p.begin(), p.end());
    }
}

void register_door_types(engine::TypeRegistry& types) {
    // Emptied first so that registering again does not list doors twice; the table's slots are
    // simply overwritten.
    type_list().clear();
    for (const Colour c : all_colours) {
        engine::TypeSpec spec;
        spec.depth = 55; // under the dragons passing through, over the room's darkness
        // The whole tile: the rewind probes doors a few pixels in from the corner.
        spec.mask = engine::MaskRect{0, 0, 63, 63};
        spec.sprite = coloured("spr_door_", c, "_open_h");
        spec.stays = true;
        const engine::TypeId id = types.add<Door>(coloured("obj_door_", c), spec, c);
        type_table()[static_cast<std::size_t>(c)] = id;
        type_list().push_back(id);
    }
}

} // namespace game
