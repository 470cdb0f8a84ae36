#include "game/bumpers/bumpers.hpp"

#include "engine/audio/sound_registry.hpp"
#include "game/board/board_types.hpp"
#include "game/board/dragons.hpp"
#include "game/board/globals.hpp"
#include "game/board/particle_types.hpp"
#include "game/board/sound.hpp"
#include "game/elements/ink.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <span>
#include <string>

namespace game {

namespace {

constexpr double tile = 64;
constexpr int trigger_delay = 3;  // trigger to bump
constexpr int reversal_delay = 4; // bump to reversal test
constexpr int rest_delay = 22;    // bump to reset
constexpr int idle_turn = 19;     // frames between two turns of the idle animation
constexpr int stars = 7;
constexpr int wind_up_timer = 1; // the dragon's: armed from its release to its slide start

constexpr std::array<BumperKind, 3> kinds{BumperKind::bot, BumperKind::top, BumperKind::side};

// Masks, by kind, relative to the bumper's position on its mount line. The trigger
// and confirm zones are this mask moved, so its extents decide which crossings a
// bumper catches:
// - across the push, the middle half of the tile it acts on (16 to 47): a dragon
//   coming from either side at any speed is still on that tile 3 frames after the
//   trigger, so the snap puts it there;
// - along the push, long enough that a dragon at 18 pixels a frame going the push's
//   way is still in the confirm zone 3 frames after it entered the trigger zone, yet
//   short enough that a pushed dragon has left the confirm zone by the reversal test
//   and that a dragon standing on a neighbouring tile meets no trigger zone.
// They hold the points where the undo looks for a bumper: (16, 0), or (0, 31) for side
// bumpers, whose one mask serves both facings.
constexpr engine::MaskRect mask_bot{16, -9, 47, 23};
constexpr engine::MaskRect mask_top{16, -28, 47, 20};
constexpr engine::MaskRect mask_side{-9, 16, 29, 47};

const char* kind_word(BumperKind k) {
    switch (k) {
    case BumperKind::bot:
        return "bot";
    case BumperKind::top:
        return "top";
    case BumperKind::side:
        break;
    }
    return "side";
}

std::size_t index_of(Colour c, BumperKind k) {
    return (static_cast<std::size_t>(c) - 1) * kinds.size() + static_cast<std::size_t>(k);
}

// Filled when the types are registered, before any world runs.
std::array<engine::TypeId, 15>& type_table() {
    static std::array<engine::TypeId, 15> table{};
    return table;
}
std::vector<engine::TypeId>& type_list() {
    static std::vector<engine::TypeId> list;
    return list;
}

struct Sprites {
    engine::SpriteId idle = engine::no_sprite;
    engine::SpriteId bump = engine::no_sprite;
};

const Sprites& sprites_of(Colour c, BumperKind k) {
    static const std::array<Sprites, 15> table = [] {
        std::array<Sprites, 15> t{};
        const engine::SpriteRegistry& reg = engine::SpriteRegistry::global();
        for (const Colour colour : all_colours) {
            for (const BumperKind kind : kinds) {
                const std::string suffix = std::string(1, kind_word(kind)[0]);
                auto& s = t[index_of(colour, kind)];
                s.idle = reg.find(coloured("spr_bumper_", colour, "_i" + suffix));
                s.bump = reg.find(coloured("spr_bumper_", colour, "_b" + suffix));
            }
        }
        return t;
    }();
    return table[index_of(c, k)];
}

// The dragons' slide sprites, by colour code and movement code.
engine::SpriteId slide_sprite(Colour c, int movement) {
    static const std::array<std::array<engine::SpriteId, 5>, 5> table = [] {
        std::array<std::array<engine::SpriteId, 5>, 5> t{};
        const char* dirs[5] = {"", "_right", "_left", "_down", "_up"};
        for (const Colour colour : dragon_colours) {
            for (std::size_t m = 1; m <= 4; ++m) {
                t[static_cast<std::size_t>(colour)][m] = engine::SpriteRegistry::global().find(
                    coloured("spr_", colour, std::string("_move") + dirs[m]));
            }
        }
        return t;
    }();
    return table[static_cast<std::size_t>(c)][static_cast<std::size_t>(movement)];
}

// The dragons a bumper looks for, in the order of its confirm-zone tests.
std::span<const Colour> test_order(Colour c, BumperKind k, bool reversal) {
    static constexpr std::array<Colour, 3> not_red{Colour::blue, Colour::green, Colour::yellow};
    static constexpr std::array<Colour, 3> not_green{Colour::red, Colour::blue, Colour::yellow};
    static constexpr std::array<Colour, 3> not_blue{Colour::red, Colour::green, Colour::yellow};
    static constexpr std::array<Colour, 3> blue_first{Colour::blue, Colour::red, Colour::green};
    static constexpr std::array<Colour, 3> red_first{Colour::red, Colour::blue, Colour::green};
    static constexpr std::array<Colour, 4> all{Colour::red, Colour::blue, Colour::green,
                                               Colour::yellow};
    switch (c) {
    case Colour::red:
        return not_red;
    case Colour::green:
        return not_green;
    case Colour::blue:
        return not_blue;
    case Colour::yellow:
        // Yellow's order differs by kind, and for the top bumper between its two looks.
        if (k == BumperKind::bot || (k == BumperKind::top && reversal)) {
            return blue_first;
        }
        return red_first;
    case Colour::grey:
        break;
    }
    return all;
}

// dragon_met's own numbering.
int met_code(Colour c) {
    switch (c) {
    case Colour::red:
        return 1;
    case Colour::blue:
        return 2;
    case Colour::green:
        return 3;
    default:
        return 4;
    }
}

// The recolour timers: red 4, green 2, blue 1, yellow 3. Its own colour is never
// offered, so one set serves every colour.
const PaintDrop& paint_drop(BumperKind k) {
    static constexpr std::array<int, 4> timers{4, 2, 1, 3};
    static constexpr std::array<PaintDrop, 3> drops{{{paintable_bumper_bot, timers},
                                                     {paintable_bumper_top, timers},
                                                     {paintable_bumper_side, timers}}};
    return drops[static_cast<std::size_t>(k)];
}

// Where its own dragon stands to be set off by the new colour, from its position.
struct OwnZone {
    double dx, dy;
};
OwnZone own_zone(BumperKind k) {
    switch (k) {
    case BumperKind::bot:
        return {16, 4};
    case BumperKind::top:
        return {16, -4};
    case BumperKind::side:
        break;
    }
    return {0, 31};
}

} // namespace

struct Bumper::Geometry {
    struct Push {
        double direction;
        int movement;
    };
    // The reversal test sends a dragon whose stored direction is `from` on as `to`.
    struct Reversal {
        double from;
        Push to;
    };
    struct Box {
        double x1, x2, y1, y2;
    };
    struct Scaled {
        Offset at;
        double xscale, yscale;
    };
    Offset trigger, confirm;
    Push push;
    std::array<Reversal, 2> reversals;
    Box burst;
    Scaled shadow;
    bool mirrored;
    bool upright_symbol; // spr_cblind_bumper_v, else _h
    Offset symbol;
    // The drawn pad on the tile it acts on, where a player points to paint it.
    engine::MaskRect pad;
};

const Bumper::Geometry& Bumper::geometry() const {
    return geometry_of(kind, leftside == 1);
}

const Bumper::Geometry& Bumper::geometry_of(BumperKind kind, bool facing_left) {
    using G = Geometry;
    static constexpr std::array<G::Reversal, 2> across{{{0, {180, 2}}, {180, {0, 1}}}};
    static constexpr std::array<G::Reversal, 2> upright{{{90, {270, 3}}, {270, {90, 4}}}};
    static constexpr std::array<G, 4> table{{
        // bottom
        {.trigger = {0, 32},
         .confirm = {0, 8},
         .push = {270, 3},
         .reversals = across,
         .burst = {28, 36, -4, 4},
         .shadow = {{-3, 2}, 1.1, 0.6},
         .mirrored = false,
         .upright_symbol = true,
         .symbol = {0, -38},
         .pad = {4, 0, 59, 33}},
        // top: its confirm zone lies below it, away from its push
        {.trigger = {0, -32},
         .confirm = {0, 6},
         .push = {90, 4},
         .reversals = across,
         .burst = {28, 36, -16, -8},
         .shadow = {{-3, -2}, 1.1, 0.6},
         .mirrored = false,
         .upright_symbol = true,
         .symbol = {0, -25},
         .pad = {4, -34, 59, -1}},
        // side, facing right
        {.trigger = {32, 0},
         .confirm = {2, 0},
         .push = {0, 1},
         .reversals = upright,
         .burst = {-4, 4, 28, 36},
         .shadow = {{0, 16}, 1.1, 0.7},
         .mirrored = false,
         .upright_symbol = false,
         .symbol = {0, 7},
         .pad = {0, 4, 33, 59}},
        // side, facing left: drawn mirrored about its mount line
        {.trigger = {-32, 0},
         .confirm = {-2, 0},
         .push = {180, 2},
         .reversals = upright,
         .burst = {-4, 4, 28, 36},
         .shadow = {{0, 16}, -1.1, 0.7},
         .mirrored = true,
         .upright_symbol = false,
         .symbol = {8, 7},
         .pad = {-34, 4, -1, 59}},
    }};
    if (kind == BumperKind::side) {
        return table[facing_left ? 3 : 2];
    }
    return table[kind == BumperKind::bot ? 0 : 1];
}

Dragon* Bumper::dragon_in(const Offset& zone, Colour c) const {
    auto* d = dynamic_cast<Dragon*>(
        world().place_meeting(*this, x + zone.dx, y + zone.dy, board_types().dragon_of(c)));
    // A dragon that the player holds or that winds up is a move under way: pushed then,
    // it would stop at once and start its slide with its movement code cleared.
    if (d == nullptr || d->mouseon == 1 || d->timer(wind_up_timer) > 0) {
        return nullptr;
    }
    return d;
}

bool Bumper::dragon_in_trigger_zone() const {
    for (const Colour c : dragon_colours) {
        if (acts_on(c) && dragon_in(geometry().trigger, c) != nullptr) {
            return true;
        }
    }
    return false;
}

void Bumper::on_create() {
    if (kind == BumperKind::side) {
        leftside = wall_on_right() ? 1 : 0;
    }
    set_pointer_box(geometry().pad);
    rest();
    direction_overload = 0;
    if (world().cosmetic_effects()) {
        Bumper_Particle = script_bumper_particles(*this);
    }
}

void Bumper::on_step() {
    // A standing dragon triggers it too: it does not ask whether the dragon moves.
    if (bumping == 0 && dragon_in_trigger_zone()) {
        set_timer(5, trigger_delay);
        bumping = 1;
        // Whoever stands still now, in the trigger zone or beside it, and is pushed later
        // in this cycle is set off by the bumper, not by a slide of its own.
        standing = 0;
        for (const Colour c : dragon_colours) {
            const engine::Instance* d = world().first(board_types().dragon_of(c));
            if (d != nullptr && d->speed == 0 && globals(world()).movement(c) == 0) {
                standing |= 1 << colour_code(c);
            }
        }
    }
    // A launch that finds nobody to push ends at once rather than lock the board.
    if (bumping == 0) {
        end_launch();
    }
}

void Bumper::end_launch() {
    if (launching == 1) {
        launching = 0;
        globals(world()).bumper_launch = 0;
    }
}

bool Bumper::wall_on_right() const {
    return world().place_meeting(*this, x + 32, y, board_types().wall) != nullptr;
}

Dragon* Bumper::own_dragon() const {
    if (colour == Colour::grey) {
        return nullptr;
    }
    const OwnZone z = own_zone(kind);
    Dragon* d = dynamic_cast<Dragon*>(
        world().place_meeting(*this, x + z.dx, y + z.dy, board_types().dragon_of(colour)));
    // The own-dragon zone reaches neighbouring tiles; only a dragon that the new bumper
    // will push (it lies in that one's trigger zone) is launched by the repaint.
    const Offset& trigger = geometry_of(kind, kind == BumperKind::side && wall_on_right()).trigger;
    if (d == nullptr || dragon_in(trigger, colour) != d) {
        return nullptr;
    }
    return d;
}

void Bumper::on_click() {
    engine::World& w = world();
    const PaintDrop& drop = paint_drop(kind);
    const std::optional<Colour> paint = PaintDrop::offered(w, colour);
    if (!paint || !drop.may_take(*this, !busy())) {
        return;
    }
    drop.schedule(*this, *paint);
    const int bx = static_cast<int>(x);
    const int by = static_cast<int>(y);
    Globals& g = globals(w);
    Dragon* d = g.any_dragon_moving() ? nullptr : own_dragon();
    if (d == nullptr) {
        drop.log(w, bx, by, colour_code(colour));
        return;
    }
    // The slide this repaint starts: the dragon's record with this bumper as its one
    // triplet, a move, and the dragon counted as moving until the new bumper pushes it.
    ActionLog& log = g.last_action;
    log.set(log.last_action_index1, 5, bx);
    log.set(log.last_action_index1, 6, by);
    log.new_record(colour_code(colour), static_cast<int>(d->x), static_cast<int>(d->y), 1,
                   effect_of_family(drop.what.effect_base, colour_code(colour)));
    g.movesnumber += 1;
    g.bumper_launch = 1;
    launches = 1;
}

void Bumper::on_timer(int index) {
    switch (index) {
    case 0:
        if (bumping == 0) {
            image_speed = -image_speed;
            set_timer(0, idle_turn);
        }
        break;
    case 5:
        bump();
        break;
    case 6: // the reset
        set_sprite(sprites_of(colour, kind).idle);
        rest();
        break;
    case 7:
        reversal_test();
        break;
    default:
        if (const std::optional<Colour> c = paint_drop(kind).recolour_of(index)) {
            auto& fresh = static_cast<Bumper&>(PaintDrop::replace(*this, bumper_type(*c, kind)));
            fresh.launching = launches | launching; // a launch not yet made goes on
        }
        break;
    }
}

Dragon* Bumper::confirm(bool reversal) {
    Dragon* found = nullptr;
    for (const Colour c : test_order(colour, kind, reversal)) {
        if (Dragon* d = dragon_in(geometry().confirm, c)) {
            found = d;
            dragon_met = met_code(c);
        }
    }
    return found;
}

void Bumper::bump() {
    Dragon* d = confirm(false);
    if (d == nullptr) {
        set_timer(6, 1); // a miss: at rest again next frame
        end_launch();
        return;
    }
    const Geometry& g = geometry();
    engine::World& w = world();
    paintable = 0;
    set_sprite(sprites_of(colour, kind).bump);
    image_index = 1;
    image_speed = 1;
    if (w.cosmetic_effects()) {
        static const engine::SoundId sound = engine::sound_id("snd_bumper");
        w.audio().set_pitch(sound, 0.7 + w.fx_rng().real(0.6));
        play_sound(w, "snd_bumper", 0);
    }
    direction_overload = d->direction;
    push(*d, g.push.direction, g.push.movement);
    end_launch();
    burst_stars();
    set_timer(6, rest_delay);
    set_timer(7, reversal_delay);
    dragon_met = 0;
}

void Bumper::burst_stars() {
    engine::World& w = world();
    engine::ParticleWorld& pw = w.particles();
    const engine::ParticleSystemId system = globals(w).BumperParticles;
    if (!w.cosmetic_effects() || !pw.system_exists(system)) {
        return;
    }
    if (!pw.emitter_exists(Bumper_Emitter)) {
        Bumper_Emitter = pw.emitter_create(system);
    }
    const Geometry::Box& b = geometry().burst;
    pw.emitter_region(Bumper_Emitter, x + b.x1, x + b.x2, y + b.y1, y + b.y2,
                      engine::EmitterShape::ellipse, engine::Distribution::uniform);
    pw.burst(w.fx_rng(), Bumper_Emitter, Bumper_Particle, stars);
}

void Bumper::reversal_test() {
    // The dragon found now need not be the one pushed at the bump; the stored direction
    // is always that one's.
    if (Dragon* d = confirm(true)) {
        for (const Geometry::Reversal& r : geometry().reversals) {
            if (direction_overload == r.from) {
                push(*d, r.to.direction, r.to.movement);
                break;
            }
        }
    }
    paintable = 1;
    dragon_met = 0;
}

// The rest state, at creation and at every reset: the idle animation from its first
// image, swinging round every 19 frames.
void Bumper::rest() {
    image_index = 0;
    image_speed = 0.5;
    set_timer(0, idle_turn);
    bumping = 0;
    paintable = 1;
    dragon_met = 0;
}

// Snapped to the grid as a stop snaps it, then sliding on from its start speed. Its
// animation, timers and exit state stay as they were. A push goes unlogged as part of
// the dragon's slide, unless the dragon stood still before.
void Bumper::push(Dragon& d, double direction, int movement) {
    d.x = std::round(d.x / tile) * tile;
    d.y = std::round(d.y / tile) * tile;
    log_standing_push(d, movement);
    d.direction = direction;
    d.speed = d.base_speed;
    d.set_sprite(slide_sprite(d.colour, movement));
    globals(world()).movement(d.colour) = movement;
}

namespace {

// Whether a push sends the dragon off its tile in this frame: nothing that stands still
// blocks the next tile, no lit laser stops it, and a dragon in that tile is sliding out
// of the way of this one's first step.
bool leaves_tile(const Dragon& d, int movement) {
    static constexpr std::array<std::array<double, 2>, 5> unit{
        {{0, 0}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}}};
    const auto& [ux, uy] = unit[static_cast<std::size_t>(movement)];
    const engine::World& w = d.world();
    const BoardTypes& bt = board_types();
    const auto c = static_cast<std::size_t>(d.colour);
    std::vector<engine::TypeId> still;
    for (const engine::TypeId t : bt.blockers[c]) {
        if (std::find(bt.dragons.begin(), bt.dragons.end(), t) == bt.dragons.end()) {
            still.push_back(t);
        }
    }
    const double nx = d.x + ux * tile;
    const double ny = d.y + uy * tile;
    if (w.place_meeting(d, nx, ny, engine::Types(std::move(still))) != nullptr) {
        return false;
    }
    const engine::Types orbs(bt.lit_orbs[c]);
    if (!bt.lit_orbs[c].empty() && (w.place_meeting(d, nx, ny, orbs) != nullptr ||
                                    w.place_meeting(d, d.x, d.y, orbs) != nullptr)) {
        return false;
    }
    for (const engine::TypeId t : bt.dragons) {
        const engine::Instance* o = t != d.type() ? w.first(t) : nullptr;
        if (o == nullptr || !engine::World::overlaps(d, nx, ny, *o)) {
            continue;
        }
        // Both move in the same motion phase: compare where each will be.
        if (o->speed == 0 || engine::World::overlaps(d, d.x + ux * d.base_speed - o->hspeed(),
                                                     d.y + uy * d.base_speed - o->vspeed(), *o)) {
            return false;
        }
    }
    return true;
}

} // namespace

// A standing dragon set off because its way has come free (a dragon, chains or a golem
// wall went away, or a repaint made this bumper act on it while another dragon moves)
// would move without a record, and rewinding everything could not bring it back: the
// push is written as its own slide, one move, following the record that freed it. A push
// into a blocker moves nothing and writes nothing; a launch has its record already.
void Bumper::log_standing_push(const Dragon& d, int movement) {
    const int bit = 1 << colour_code(d.colour);
    if ((standing & bit) == 0 || launching == 1) {
        return;
    }
    if (!leaves_tile(d, movement)) {
        return;
    }
    standing &= ~bit;
    Globals& g = globals(world());
    g.last_action.new_follow_up_record(colour_code(d.colour), static_cast<int>(d.x),
                                       static_cast<int>(d.y), d.direction);
    g.movesnumber += 1;
}

void Bumper::on_draw(engine::Canvas& canvas) {
    const Geometry& g = geometry();
    canvas.sprite({sprite_index, image_index, x + g.shadow.at.dx, y + g.shadow.at.dy,
                   g.shadow.xscale, g.shadow.yscale, 0, engine::black, 0.4});
    if (g.mirrored) {
        canvas.sprite({sprite_index, image_index, x, y, -1, 1, 0, engine::white, 1});
    } else {
        draw_self(canvas);
    }
    if (globals(world()).colorblind == 1) {
        static const engine::SpriteId upright =
            engine::SpriteRegistry::global().find("spr_cblind_bumper_v");
        static const engine::SpriteId across =
            engine::SpriteRegistry::global().find("spr_cblind_bumper_h");
        canvas.sprite({g.upright_symbol ? upright : across,
                       static_cast<double>(colourblind_frame(colour)), x + g.symbol.dx,
                       y + g.symbol.dy, 1, 1, 0, engine::white, 1});
    }
}

void register_bumper_types(engine::TypeRegistry& types) {
    type_list().clear();
    for (const Colour c : all_colours) {
        for (const BumperKind k : kinds) {
            const std::string kind = kind_word(k);
            engine::TypeSpec spec;
            spec.depth = 54; // over the room's darkness and the wall lights, under the dragons
            spec.mask = k == BumperKind::side  ? mask_side
                        : k == BumperKind::bot ? mask_bot
                                               : mask_top;
            spec.sprite = coloured("spr_bumper_", c, "_i" + kind.substr(0, 1));
            spec.stays = true;
            type_table()[index_of(c, k)] =
                types.add<Bumper>(coloured("obj_bumper_", c, "_" + kind), spec, c, k);
            type_list().push_back(type_table()[index_of(c, k)]);
        }
    }
}

engine::TypeId bumper_type(Colour c, BumperKind k) {
    return type_table()[index_of(c, k)];
}

const std::vector<engine::TypeId>& bumper_types() {
    return type_list();
}

namespace {

// Made once, on the first ask after the types are registered.
const engine::Types& every_bumper() {
    static const engine::Types types(bumper_types());
    return types;
}

} // namespace

bool bumpers_quiet(const engine::World& w) {
    for (const engine::Instance* inst : w.collect(every_bumper())) {
        const auto& b = static_cast<const Bumper&>(*inst);
        // A dragon pinned in it against a blocker is bumped again at every reset, and
        // nothing changes: that counts as quiet.
        if (b.bumping != 0 && !(b.settling() && b.dragon_in_trigger_zone())) {
            return false;
        }
    }
    return true;
}

void key_bumpers(const engine::World& w, std::vector<std::int32_t>& key) {
    std::vector<std::array<std::int32_t, 4>> parts;
    for (const engine::Instance* inst : w.collect(every_bumper())) {
        const auto& b = static_cast<const Bumper&>(*inst);
        parts.push_back({static_cast<std::int32_t>(std::lround(b.x)),
                         static_cast<std::int32_t>(std::lround(b.y)), b.type(), b.leftside});
    }
    std::sort(parts.begin(), parts.end());
    for (const auto& p : parts) {
        key.insert(key.end(), p.begin(), p.end());
    }
}

} // namespace game
