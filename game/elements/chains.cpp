#include "game/elements/chains.hpp"

#include "game/board/board_types.hpp"
#include "game/board/globals.hpp"
#include "game/board/sound.hpp"
#include "game/bumpers/bumpers.hpp"
#include "game/elements/ink.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace game {

namespace {

constexpr double tile = 64;
constexpr int break_timer = 3;
constexpr int break_delay = 2; // frames a bumper beside the chains has to turn the dragon
constexpr int end_timer = 0;   // break animation: its end
constexpr int sound_timer = 1; // break animation: its sound, one frame in
constexpr int break_length = 16;

// The recolour timers: red, green, blue, yellow. Timer 3 is the delayed break.
constexpr PaintDrop chains_paint{paintable_chains, {4, 5, 6, 7}};

struct ChainsIds {
    std::array<engine::TypeId, 6> chains{};
    std::array<engine::TypeId, 6> broken{};
};

ChainsIds& ids() {
    static ChainsIds table;
    return table;
}

struct Looks {
    engine::SpriteId v = engine::no_sprite;
    engine::SpriteId h = engine::no_sprite;
};

// Looked up once; the solver's threads share the table.
const Looks& looks_of(Colour c) {
    static const std::array<Looks, 6> table = [] {
        const engine::SpriteRegistry& reg = engine::SpriteRegistry::global();
        std::array<Looks, 6> t{};
        for (const Colour k : all_colours) {
            t[colour_slot(k)] = {reg.find(coloured("spr_chains_", k, "_break_v")),
                                 reg.find(coloured("spr_chains_", k, "_break_h"))};
        }
        return t;
    }();
    return table[colour_slot(c)];
}

// Walls above and below the tile: the corridor runs left to right.
bool walled(const engine::Instance& self) {
    const engine::World& w = self.world();
    const engine::TypeId wall = board_types().wall;
    return w.at_point(self.x + tile / 2, self.y - tile / 2, wall) != nullptr &&
           w.at_point(self.x + tile / 2, self.y + tile * 1.5, wall) != nullptr;
}

engine::SpriteId look(Colour c, bool vertical) {
    return vertical ? looks_of(c).v : looks_of(c).h;
}

// The shadow under chains and their break alike.
void draw_shadow(const engine::Instance& self, engine::Canvas& canvas) {
    canvas.sprite({self.sprite_index, self.image_index, self.x + 4, self.y + 15, 0.9, 0.8, 0,
                   engine::black, 0.4});
}

// Bumpers that can turn a dragon about to reach the chains from the side they stand.
engine::Types bumpers_of(std::initializer_list<BumperKind> kinds) {
    std::vector<engine::TypeId> list;
    for (const Colour c : all_colours) {
        for (const BumperKind k : kinds) {
            list.push_back(bumper_type(c, k));
        }
    }
    return engine::Types(std::move(list));
}

} // namespace

// ---------------------------------------------------------------- chains

void Chains::on_create() {
    engine::World& w = world();
    vertical = walled(*this) ? 1 : 0;
    set_sprite(look(colour, vertical == 1));
    image_index = 0;
    image_speed = 0;
    if (colour != Colour::grey) {
        if (vertical == 1) {
            static const engine::Types across = bumpers_of({BumperKind::top, BumperKind::bot});
            double_check = w.place_meeting(*this, x - tile, y, across) != nullptr ||
                                   w.place_meeting(*this, x + tile, y, across) != nullptr
                               ? 1
                               : 0;
        } else {
            static const engine::Types side = bumpers_of({BumperKind::side});
            double_check = w.place_meeting(*this, x, y - tile, side) != nullptr ||
                                   w.place_meeting(*this, x, y + tile, side) != nullptr
                               ? 1
                               : 0;
        }
    }
}

void Chains::on_collision(engine::Instance& other) {
    if (colour == Colour::grey || other.type() != board_types().dragon_of(colour)) {
        return;
    }
    if (double_check == 0) {
        break_by_dragon();
    } else if (breaking == 0) {
        breaking = 1;
        check = other.direction;
        set_timer(break_timer, break_delay);
    }
}

void Chains::on_timer(int index) {
    if (index == break_timer) {
        // A bumper's bump may fall in this same frame: decide in the step, once every
        // timer has run, whatever the order the two were made in.
        wait_over = 1;
        return;
    }
    if (const auto c = chains_paint.recolour_of(index)) {
        // A recolour landing while the wait runs would close the chains round their
        // dragon: it waits for the outcome, and broken chains take no paint.
        if (breaking == 1) {
            set_timer(index, 1);
            return;
        }
        PaintDrop::replace(*this, chains_type(*c));
    }
}

void Chains::on_step() {
    if (wait_over == 0) {
        return;
    }
    wait_over = 0;
    const engine::Instance* dragon = world().first(board_types().dragon_of(colour));
    // The dragon must still be on its way in: turned by a bumper, or sent home by an
    // undo inside the wait, it leaves the chains whole.
    if (dragon != nullptr && dragon->direction == check &&
        world().place_meeting(*this, x, y, dragon->type()) != nullptr) {
        break_by_dragon();
    } else {
        breaking = 0;
        check = -1;
    }
}

void Chains::break_by_dragon() {
    // The breaking dragon's own record takes the triplet, also when another dragon has
    // written a newer one.
    globals(world()).last_action.append_triplet_for(colour_code(colour), effect_chain_broken,
                                                    static_cast<int>(x), static_cast<int>(y));
    shatter();
}

void Chains::shatter() {
    world().create(chains_break_type(colour), x, y);
    destroy();
}

void Chains::on_click() {
    // Repainted while their dragon waits in them, they would close round it.
    chains_paint.take(*this, colour, breaking == 0);
}

void Chains::on_draw(engine::Canvas& canvas) {
    draw_shadow(*this, canvas);
    draw_self(canvas);
    engine::World& w = world();
    static const engine::SpriteId symbol =
        engine::SpriteRegistry::global().find("spr_cblind_chains");
    if (globals(w).colorblind == 1 && symbol != engine::no_sprite) {
        const double sx = vertical == 1 ? x + 34 : x + 32;
        const double sy = vertical == 1 ? y + 40 : y + 50;
        canvas.sprite({symbol, static_cast<double>(colourblind_frame(colour)), sx, sy, 1, 1, 0,
                       engine::white, 1});
    }
    // The minotaur's target picker rings every chain on the board.
    const engine::TypeId pointer = w.types().find("obj_summon_m_pointer");
    if (pointer == engine::no_type || !w.exists(pointer)) {
        return;
    }
    static const engine::SpriteId ring = engine::SpriteRegistry::global().find("spr_lighting_ring");
    if (ring != engine::no_sprite) {
        canvas.set_blend(engine::Blend::additive);
        canvas.sprite({ring, 0, x + 32, y + 32, 0.7 * ring_size, 0.7 * ring_size, 0,
                       engine::Colour::rgb(0xFFA0FF), 0.25 * ring_size});
        canvas.set_blend(engine::Blend::normal);
    }
    ring_size += ring_change;
    if (ring_size > 1.2 || ring_size < 0.9) {
        ring_change = -ring_change;
    }
}

// ---------------------------------------------------------------- break animation

void ChainsBreak::on_create() {
    set_sprite(look(colour, walled(*this)));
    image_index = 0;
    image_speed = 1;
    set_timer(end_timer, break_length);
    set_timer(sound_timer, 1);
}

void ChainsBreak::on_timer(int index) {
    if (index == end_timer) {
        destroy();
        return;
    }
    if (index == sound_timer) {
        engine::Rng& rng = world().fx_rng();
        if (rng.real(10) < 3.3) {
            play_sound(world(), "snd_chains_break1", 0);
        } else if (rng.real(10) > 6.6) {
            play_sound(world(), "snd_chains_break2", 0);
        } else {
            play_sound(world(), "snd_chains_break3", 0);
        }
    }
}

void ChainsBreak::on_draw(engine::Canvas& canvas) {
    draw_shadow(*this, canvas);
    draw_self(canvas);
}

// ---------------------------------------------------------------- the rest

engine::TypeId chains_type(Colour c) {
    return ids().chains[colour_slot(c)];
}

engine::TypeId chains_break_type(Colour c) {
    return ids().broken[colour_slot(c)];
}

void undo_chain_broken(engine::World& w, Colour c, int x, int y) {
    for (engine::Instance* b : w.collect(chains_break_type(c))) {
        b->destroy();
    }
    w.create(chains_type(c), x, y);
}

namespace {

const engine::Types& every_chains() {
    static const engine::Types types(
        std::vector<engine::TypeId>(ids().chains.begin() + 1, ids().chains.end()));
    return types;
}

} // namespace

bool chains_quiet(const engine::World& w) {
    const auto waits = [](const engine::Instance* i) {
        return static_cast<const Chains&>(*i).breaking != 0;
    };
    const auto all = w.collect(every_chains());
    return std::none_of(all.begin(), all.end(), waits);
}

void key_chains(const engine::World& w, std::vector<std::int32_t>& key) {
    std::vector<std::array<std::int32_t, 3>> parts;
    for (const engine::Instance* inst : w.collect(every_chains())) {
        parts.push_back({static_cast<std::int32_t>(std::lround(inst->x)),
                         static_cast<std::int32_t>(std::lround(inst->y)), inst->type()});
    }
    std::sort(parts.begin(), parts.end());
    for (const auto& p : parts) {
        key.insert(key.end(), p.begin(), p.end());
    }
}

void register_chains_types(engine::TypeRegistry& types) {
    for (const Colour c : all_colours) {
        engine::TypeSpec chains;
        chains.depth = 56; // over the room's darkness, under the dragons
        chains.mask = {0, 0, 63, 63};
        chains.sprite = coloured("spr_chains_", c, "_break_h");
        chains.stays = true;
        if (c != Colour::grey) {
            chains.collides_with = {coloured("obj_dragon_", c)};
        }
        ids().chains[colour_slot(c)] = types.add<Chains>(coloured("obj_chains_", c), chains, c);

        engine::TypeSpec broken;
        broken.depth = 56;
        broken.sprite = chains.sprite;
        ids().broken[colour_slot(c)] =
            types.add<ChainsBreak>(coloured("obj_chains_", c, "_break"), broken, c);
    }
}

} // namespace game
