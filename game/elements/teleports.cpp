#include "game/elements/teleports.hpp"

#include "game/board/board_types.hpp"
#include "game/board/dragons.hpp"
#include "game/board/globals.hpp"
#include "game/board/sound.hpp"
#include "game/elements/ink.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace game {

namespace {

constexpr int side_count = 4;
constexpr int pair_count = 9;
constexpr double tile = 64;
constexpr int trip_frames = 5;
// How far out of the partner's opening a dragon is placed: the first frame's motion at
// the start speed carries it onto the front tile, clear of the teleport.
constexpr double exit_offset = 56;

constexpr std::array<const char*, side_count + 1> side_words{"", "top", "bottom", "left", "right"};

struct TeleportTypeIds {
    std::array<std::array<engine::TypeId, side_count + 1>, 6> part{}; // [colour code][side]
    std::array<engine::TypeId, 6> base{};
    // [pair][half]; [0][0] is the bare rune, the parent of all.
    std::array<std::array<engine::TypeId, 3>, pair_count + 1> rune{};
    engine::TypeId door = engine::no_type;
    engine::TypeId light = engine::no_type;
    engine::TypeId flash_in = engine::no_type;
    engine::TypeId flash_out = engine::no_type;
    engine::TypeId pointer = engine::no_type;
};

TeleportTypeIds& ids() {
    static TeleportTypeIds table;
    return table;
}

engine::TypeId every_rune() {
    return ids().rune[0][0];
}

struct Offset {
    double dx;
    double dy;
};

// What a teleport's opening side decides.
struct Side {
    Offset front;       // the tile next to the opening
    double entry;       // a dragon's direction sliding into the opening
    int exit_movement;  // the movement code of a dragon leaving through it
    double flash_angle; // the flashes at the opening, which face right at 0
    double light_angle; // the light, which faces down at 0
};

const Side& side_of(int side) {
    static constexpr std::array<Side, side_count + 1> sides{{
        {{0, 0}, 0, 0, 0, 0},
        {{0, -tile}, 270, 4, 90, 180}, // top
        {{0, tile}, 90, 3, 270, 0},    // bottom
        {{-tile, 0}, 0, 2, 180, 270},  // left
        {{tile, 0}, 180, 1, 0, 90},    // right
    }};
    return sides[static_cast<std::size_t>(std::clamp(side, 1, side_count))];
}

bool same_direction(double a, double b) {
    const double d = std::fmod(std::fmod(a - b, 360.0) + 360.0, 360.0);
    return d < 1e-9 || d > 360 - 1e-9;
}

// The part whose tile holds the point: sides in the order top, bottom, left, right, and
// within each red to grey; a later match overrides an earlier one.
const TeleportPart* part_at(const engine::World& w, double px, double py) {
    const TeleportPart* found = nullptr;
    for (int side = 1; side <= side_count; ++side) {
        for (const Colour c : all_colours) {
            if (const engine::Instance* p = w.at_point(px, py, ids().part[colour_slot(c)][side])) {
                found = static_cast<const TeleportPart*>(p);
            }
        }
    }
    return found;
}

struct TeleportSprites {
    std::array<engine::SpriteId, 6> base{};
    std::array<engine::SpriteId, 6> light{};
    engine::SpriteId door_v = engine::no_sprite;
    engine::SpriteId door_h = engine::no_sprite;
    engine::SpriteId cblind_v = engine::no_sprite;
    engine::SpriteId cblind_h = engine::no_sprite;
    engine::SpriteId pointer = engine::no_sprite;
};

// Looked up once; the solver's threads share the table.
const TeleportSprites& sprites() {
    static const TeleportSprites table = [] {
        const engine::SpriteRegistry& reg = engine::SpriteRegistry::global();
        TeleportSprites t;
        for (const Colour c : all_colours) {
            t.base[colour_slot(c)] = reg.find(coloured("spr_tp_base_", c));
            t.light[colour_slot(c)] = reg.find(coloured("spr_tp_light_", c));
        }
        t.door_v = reg.find("spr_tp_door_v");
        t.door_h = reg.find("spr_tp_door_h");
        t.cblind_v = reg.find("spr_cblind_teleport_v");
        t.cblind_h = reg.find("spr_cblind_teleport_h");
        t.pointer = reg.find("spr_tp_pointer");
        return t;
    }();
    return table;
}

// What stops a travelling dragon of each colour on the partner's front tile: its
// blockers and the lasers that stop it, and a golem wall once the summons bring one.
const engine::Types& stops_for(Colour c) {
    static const std::array<engine::Types, 6> table = [] {
        const BoardTypes& bt = board_types();
        auto of = [&](std::size_t k) {
            std::vector<engine::TypeId> list = bt.blockers[k];
            list.insert(list.end(), bt.lit_orbs[k].begin(), bt.lit_orbs[k].end());
            list.insert(list.end(), bt.dragons.begin(), bt.dragons.end());
            return engine::Types(std::move(list));
        };
        return std::array<engine::Types, 6>{of(0), of(1), of(2), of(3), of(4), of(5)};
    }();
    return table[colour_slot(c)];
}

engine::TypeId golem_wall(const engine::World& w) {
    static const engine::TypeId type = w.types().find("obj_golem_wall");
    return type;
}

void flash(engine::World& w, engine::TypeId type, double x, double y, int side) {
    if (w.cosmetic_effects()) {
        w.create(type, x, y).image_angle = side_of(side).flash_angle;
    }
}

void remove_pointers(engine::World& w) {
    w.for_each(ids().pointer, [](engine::Instance& p) { p.destroy(); });
}

// A rune keeps a single countdown for whichever paint it took last.
constexpr int repaint_timer = 4;
constexpr PaintDrop rune_paint{paintable_rune,
                               {repaint_timer, repaint_timer, repaint_timer, repaint_timer}};

bool valid_paint(int index) {
    return index >= 0 && index <= 3;
}

} // namespace

// ---------------------------------------------------------------- part and base

void TeleportPart::on_create() {
    engine::World& w = world();
    w.create(ids().door, x, y);
    w.create(ids().light, x + 32, y + 32);
    painted = -1;
    set_timer(0, 1);
}

void TeleportPart::on_timer(int index) {
    if (index == 0) {
        world().change_type(*this, ids().base[colour_slot(colour)], true);
    }
}

// A type change keeps the drawing state, so the base puts on its own colour itself.
void TeleportBase::on_create() {
    set_sprite(sprites().base[colour_slot(colour)]);
    painted = -1;
}

void TeleportBase::on_timer(int index) {
    if (index != 0) {
        return;
    }
    if (valid_paint(painted) && rune_colour(painted) != colour) {
        auto& fresh = static_cast<TeleportBase&>(
            world().change_type(*this, ids().base[colour_slot(rune_colour(painted))], false));
        fresh.set_sprite(sprites().base[colour_slot(fresh.colour)]);
        fresh.painted = -1;
    }
    painted = -1;
}

// ---------------------------------------------------------------- frame and light

void TeleportFrame::on_create() {
    if (const TeleportPart* p = part_at(world(), x + 32, y + 32)) {
        side = p->side;
    }
    set_sprite(side <= 2 ? sprites().door_v : sprites().door_h);
    image_speed = 0.5;
}

void TeleportFrame::on_draw(engine::Canvas& canvas) {
    if (side == 3) {
        // The right-hand frame mirrored onto the tile.
        canvas.sprite({sprite_index, image_index, x + 64, y, -1, 1, 0, engine::white, 1});
    } else {
        draw_self(canvas);
    }
}

void TeleportLight::on_create() {
    if (const TeleportPart* p = part_at(world(), x, y)) {
        colour = p->colour;
        image_angle = side_of(p->side).light_angle;
    }
    set_sprite(sprites().light[colour_slot(colour)]);
    image_speed = 0.5;
    painted = -1;
}

void TeleportLight::on_timer(int index) {
    if (index == 0) {
        if (valid_paint(painted)) {
            recolour(rune_colour(painted));
        }
        painted = -1;
    }
}

void TeleportLight::recolour(Colour c) {
    colour = c;
    set_sprite(sprites().light[colour_slot(c)]);
}

void TeleportLight::cancel_repaint() {
    painted = -1;
    set_timer(0, 0);
}

// ---------------------------------------------------------------- rune

int Rune::colour_index() const {
    return std::clamp(static_cast<int>(std::lround(image_index)), 0, 4);
}

Rune* Rune::partner() const {
    return world().get_as<Rune>(rune_that);
}

void Rune::on_create() {
    const Rune* found = nullptr;
    if (pair != 0) {
        // Exactly one of the other half, or no partner at all.
        const engine::TypeId other =
            ids().rune[static_cast<std::size_t>(pair)][static_cast<std::size_t>(3 - half)];
        if (world().count(other) == 1) {
            found = static_cast<const Rune*>(world().first(other));
        }
    }
    script_tp_rune_create(found);
}

void Rune::script_tp_rune_create(const Rune* partner_rune) {
    rune_that = partner_rune != nullptr ? partner_rune->handle() : engine::Handle{};
    if (const TeleportPart* p = part_at(world(), x + 32, y + 32)) {
        image_index = rune_index(p->colour);
        tp_side = p->side;
    }
    image_speed = 0;
    fake_tp = 0;
    painted = -1;
    point_side = 0;
    if (partner_rune != nullptr) {
        const double px = partner_rune->x;
        const double py = partner_rune->y;
        if (py < y) {
            point_side = px < x ? 1 : px == x ? 2 : 3;
        } else if (py == y) {
            point_side = px < x ? 4 : px > x ? 5 : 0;
        } else {
            point_side = px < x ? 6 : px == x ? 7 : 8;
        }
    }
    if (point_side == 0) {
        fake_tp = 1;
    }
}

void Rune::on_collision(engine::Instance& other) {
    if (auto* d = dynamic_cast<Dragon*>(&other)) {
        script_tp_rune_collision(partner(), *d, rune_index(d->colour));
    }
}

bool Rune::partner_front_blocked(const Rune& p, Colour traveller) const {
    const engine::World& w = world();
    const Offset f = side_of(p.tp_side).front;
    const double fx = p.x + f.dx;
    const double fy = p.y + f.dy;
    if (w.place_meeting(*this, fx, fy, stops_for(traveller)) != nullptr) {
        return true;
    }
    const engine::TypeId golem = golem_wall(w);
    return golem != engine::no_type && w.place_meeting(*this, fx, fy, golem) != nullptr;
}

void Rune::script_tp_rune_collision(const Rune* partner_rune, Dragon& d, int k) {
    if (colour_index() != k) {
        return; // the base stops dragons of other colours
    }
    if (!same_direction(d.direction, side_of(tp_side).entry)) {
        d.meet_wall();
        return;
    }
    engine::World& w = world();
    // Off the board, still counting as moving.
    d.x = 0;
    d.y = w.room_height() + 64;
    d.speed = 0;
    flash(w, ids().flash_in, x + 32, y + 30, tp_side);
    set_timer(k, trip_frames);
    // Anything that would stop the traveller in front of the partner, not only a dragon:
    // coming out there would put it inside it.
    if (fake_tp == 0 &&
        (partner_rune == nullptr || partner_front_blocked(*partner_rune, d.colour))) {
        fake_tp = 1;
    }
    if (fake_tp == 0) {
        flash(w, ids().flash_out, partner_rune->x + 32, partner_rune->y + 28,
              partner_rune->tp_side);
    } else {
        flash(w, ids().flash_out, x + 32, y + 28, tp_side);
    }
}

void Rune::on_timer(int index) {
    if (index == repaint_timer) {
        if (valid_paint(painted)) {
            image_index = painted;
        }
        painted = -1;
        return;
    }
    if (index < 0 || index > 3) {
        return;
    }
    engine::World& w = world();
    auto* d = dynamic_cast<Dragon*>(w.first(board_types().dragon_of(rune_colour(index))));
    // A rewind during the trip may have taken it home already.
    if (d != nullptr && d->x == 0 && d->y == w.room_height() + 64) {
        const Rune* p = partner();
        if (fake_tp == 1 || p == nullptr) {
            const Offset f = side_of(tp_side).front;
            d->stand();
            d->x = x + f.dx;
            d->y = y + f.dy;
        } else {
            const Offset f = side_of(p->tp_side).front;
            d->x = p->x + f.dx / tile * exit_offset;
            d->y = p->y + f.dy / tile * exit_offset;
            d->slide_off(side_of(p->tp_side).exit_movement);
        }
    }
    if (point_side != 0) {
        fake_tp = 0;
    }
}

void Rune::on_press() {
    if (point_side != 0) {
        world().create(ids().pointer, x, y);
    }
}

void Rune::on_leave() {
    remove_pointers(world());
}

void Rune::on_click() {
    engine::World& w = world();
    const Colour own = colour();
    if (const std::optional<Colour> paint = rune_paint.take(*this, own)) {
        painted = rune_index(*paint);
        // The light and the base follow by their own timers; the partner keeps its colour.
        if (auto* light = static_cast<TeleportLight*>(w.at_point(x + 32, y + 24, ids().light))) {
            light->painted = painted;
            light->set_timer(0, PaintDrop::delay);
        }
        if (auto* base = static_cast<TeleportBase*>(
                w.at_point(x + 32, y + 24, ids().base[colour_slot(own)]))) {
            base->painted = painted;
            base->set_timer(0, PaintDrop::delay);
        }
    }
    remove_pointers(w);
}

void Rune::on_draw(engine::Canvas& canvas) {
    draw_self(canvas);
    if (globals(world()).colorblind == 1) {
        const engine::SpriteId symbol = tp_side <= 2 ? sprites().cblind_v : sprites().cblind_h;
        if (symbol != engine::no_sprite) {
            canvas.sprite(
                {symbol, static_cast<double>(colour_index()), x, y, 1, 1, 0, engine::white, 1});
        }
    }
}

void Rune::recolour(Colour c) {
    image_index = rune_index(c);
    painted = -1;
    for (int t = 0; t <= repaint_timer; ++t) {
        set_timer(t, 0);
    }
    // The trips are called off with their timers, so none of them is fake any more.
    if (point_side != 0) {
        fake_tp = 0;
    }
}

// ---------------------------------------------------------------- flashes

void TeleportFlash::on_create() {
    play_sound(world(), "snd_teleport", 0);
}

void TeleportFlash::on_animation_end() {
    destroy();
}

// ---------------------------------------------------------------- pointer

void TeleportPointer::on_create() {
    const engine::World& w = world();
    for (std::size_t p = 1; p <= pair_count; ++p) {
        for (std::size_t h = 1; h <= 2; ++h) {
            const auto* rune =
                static_cast<const Rune*>(w.at_point(x + 32, y + 32, ids().rune[p][h]));
            if (rune == nullptr) {
                continue;
            }
            pointer_color = rune->colour_index();
            pointer_side = rune->point_side;
            if (const engine::Instance* other = w.first(ids().rune[p][3 - h])) {
                other_x = other->x;
                other_y = other->y;
            }
            return;
        }
    }
}

void TeleportPointer::on_draw(engine::Canvas& canvas) {
    script_tp_pointer(canvas, x, y, other_x, other_y, pointer_side, pointer_color);
}

std::vector<PointerPiece> tp_pointer_pieces(double x, double y, double px, double py, int shape) {
    struct Shape {
        int at_rune;
        int vertical; // -1 up, 1 down, 0 none
        int turn;     // image at (x, py), -1 none
        int across;   // -1 left, 1 right, 0 none
        int at_partner;
    };
    static constexpr std::array<Shape, 9> shapes{{
        {0, 0, -1, 0, 0},
        {1, -1, 7, -1, 2}, // up-left
        {1, -1, -1, 0, 0}, // up
        {1, -1, 6, 1, 3},  // up-right
        {3, 0, -1, -1, 2}, // left
        {2, 0, -1, 1, 3},  // right
        {0, 1, 8, -1, 2},  // down-left
        {0, 1, -1, 0, 1},  // down
        {0, 1, 9, 1, 3},   // down-right
    }};
    std::vector<PointerPiece> out;
    if (shape < 1 || shape > 8) {
        return out;
    }
    const Shape& s = shapes[static_cast<std::size_t>(shape)];
    out.push_back({s.at_rune, x, y});
    if (s.vertical != 0) {
        for (double yy = y + tile * s.vertical; s.vertical < 0 ? yy > py : yy < py;
             yy += tile * s.vertical) {
            out.push_back({4, x, yy});
        }
    }
    if (s.turn >= 0) {
        out.push_back({s.turn, x, py});
    }
    if (s.across != 0) {
        for (double xx = x + tile * s.across; s.across < 0 ? xx > px : xx < px;
             xx += tile * s.across) {
            out.push_back({5, xx, py});
        }
    }
    out.push_back({s.at_partner, px, py});
    return out;
}

engine::Colour pointer_tint(int colour_index) {
    static constexpr std::array<std::uint32_t, 5> tints{0xFF8060, 0x00FF00, 0x40A0FF, 0xFFFF00,
                                                        0x808080};
    return engine::Colour::rgb(tints[static_cast<std::size_t>(std::clamp(colour_index, 0, 4))]);
}

void script_tp_pointer(engine::Canvas& canvas, double x, double y, double px, double py, int shape,
                       int colour_index) {
    const engine::SpriteId s = sprites().pointer;
    if (s == engine::no_sprite) {
        return;
    }
    const engine::Colour tint = pointer_tint(colour_index);
    canvas.set_blend(engine::Blend::additive);
    for (const PointerPiece& p : tp_pointer_pieces(x, y, px, py, shape)) {
        canvas.sprite({s, static_cast<double>(p.image), p.x, p.y, 1, 1, 0, tint, 1});
    }
    canvas.set_blend(engine::Blend::normal);
}

// ---------------------------------------------------------------- types

engine::TypeId teleport_part_type(Colour c, int side) {
    return ids().part[colour_slot(c)][static_cast<std::size_t>(std::clamp(side, 1, side_count))];
}

engine::TypeId teleport_base_type(Colour c) {
    return ids().base[colour_slot(c)];
}

engine::TypeId rune_type(int pair, int half) {
    if (pair < 1 || pair > pair_count) {
        return every_rune();
    }
    return ids().rune[static_cast<std::size_t>(pair)][static_cast<std::size_t>(half == 2 ? 2 : 1)];
}

void undo_rune_repaint(engine::World& w, int x, int y, Colour old) {
    const double px = x + 32;
    const double py = y + 24;
    if (auto* rune = static_cast<Rune*>(w.at_point(px, py, every_rune()))) {
        rune->recolour(old);
    }
    if (auto* light = static_cast<TeleportLight*>(w.at_point(px, py, ids().light))) {
        light->recolour(old);
        light->cancel_repaint();
    }
    for (const Colour c : all_colours) {
        if (engine::Instance* base = w.at_point(x + 2, y + 2, ids().base[colour_slot(c)])) {
            // Its creation forgets a pending repaint: the armed timer then changes nothing.
            w.change_type(*base, ids().base[colour_slot(old)], true);
            break;
        }
    }
}

bool teleports_quiet(const engine::World& w) {
    const TeleportTypeIds& t = ids();
    // A part left from the level's start becomes its base in the next frame's timers,
    // before that frame's input: no action can see it, so it does not count.
    for (const Colour c : all_colours) {
        for (const engine::Instance* b : w.collect(t.base[colour_slot(c)])) {
            if (b->timer(0) > 0) {
                return false;
            }
        }
    }
    for (const engine::Instance* l : w.collect(t.light)) {
        if (l->timer(0) > 0) {
            return false;
        }
    }
    for (const engine::Instance* r : w.collect(every_rune())) {
        for (int i = 0; i <= repaint_timer; ++i) {
            if (r->timer(i) > 0) {
                return false;
            }
        }
    }
    return true;
}

void key_teleports(const engine::World& w, std::vector<std::int32_t>& key) {
    std::vector<std::array<std::int32_t, 3>> runes;
    for (const engine::Instance* r : w.collect(every_rune())) {
        runes.push_back({static_cast<std::int32_t>(std::lround(r->x)),
                         static_cast<std::int32_t>(std::lround(r->y)),
                         static_cast<const Rune*>(r)->colour_index()});
    }
    std::sort(runes.begin(), runes.end());
    for (const auto& r : runes) {
        key.insert(key.end(), r.begin(), r.end());
    }
}

void register_teleport_types(engine::TypeRegistry& types) {
    TeleportTypeIds& t = ids();
    constexpr engine::MaskRect whole_tile{0, 0, 63, 63};
    for (const Colour c : all_colours) {
        for (int side = 1; side <= side_count; ++side) {
            engine::TypeSpec part;
            part.mask = whole_tile; // the frame, the light and the rune find it under them
            t.part[colour_slot(c)][static_cast<std::size_t>(side)] = types.add<TeleportPart>(
                coloured("obj_tp_", c,
                         std::string("_") + side_words[static_cast<std::size_t>(side)]),
                part, c, side);
        }
        engine::TypeSpec base;
        base.depth = 59; // over the room's darkness, under the dragons
        base.mask = whole_tile;
        base.sprite = coloured("spr_tp_base_", c);
        t.base[colour_slot(c)] = types.add<TeleportBase>(coloured("obj_tp_base_", c), base, c);
    }

    engine::TypeSpec door;
    door.depth = 56; // the frame in front of the light and the rune
    t.door = types.add<TeleportFrame>("obj_tp_door", door);

    engine::TypeSpec light;
    light.depth = 58;
    light.mask = {-32, -32, 31, 31}; // its tile, so the rewind finds it inside
    light.sprite = "spr_tp_light_grey";
    t.light = types.add<TeleportLight>("obj_tp_light", light);

    std::vector<std::string> dragons;
    for (const Colour c : dragon_colours) {
        dragons.push_back(coloured("obj_dragon_", c));
    }
    engine::TypeSpec rune;
    rune.depth = 57;
    rune.mask = whole_tile;
    rune.sprite = "spr_tp_rune";
    rune.collides_with = dragons;
    t.rune[0][0] = types.add<Rune>("obj_tp_rune_base", rune, 0, 0);
    rune.parent = "obj_tp_rune_base";
    for (int p = 1; p <= pair_count; ++p) {
        for (int h = 1; h <= 2; ++h) {
            t.rune[static_cast<std::size_t>(p)][static_cast<std::size_t>(h)] = types.add<Rune>(
                "obj_tp_rune" + std::to_string(p) + "_" + std::to_string(h), rune, p, h);
        }
    }

    engine::TypeSpec fx;
    fx.depth = 40; // over the dragon coming out
    fx.sprite = "spr_tp_se_in";
    t.flash_in = types.add<TeleportFlash>("obj_tp_se_in", fx);
    fx.sprite = "spr_tp_se_out";
    t.flash_out = types.add<TeleportFlash>("obj_tp_se_out", fx);

    engine::TypeSpec pointer;
    pointer.depth = 30; // a line of light over the board, under the HUD
    t.pointer = types.add<TeleportPointer>("obj_tp_pointer", pointer);
}

} // namespace game
