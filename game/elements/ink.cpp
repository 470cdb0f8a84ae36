/*
 * Turns ink bottles on the board into paint that recolours elements. A dragon touching a bottle of
 * its colour replaces it with a sparkle, which flies to the HUD icon of that colour; the arrival
 * fills the icon and raises the ink flag. Pressing a full icon switches that paint on in the
 * globals and creates a blob that follows the pointer while the button is held. An element's click
 * handler then goes through PaintDrop, which arms a recolour timer, marks the release as used and
 * writes the action log. Rewinding a taken bottle undoes whichever stage its ink has reached.
 */
#include "game/elements/ink.hpp"

#include "game/board/board_types.hpp"
#include "game/board/globals.hpp"
#include "game/board/sound.hpp"

#include <algorithm>
#include <utility>

namespace game {

namespace {

// The ink colours have no grey; tables are indexed by colour code.
using ByColour = std::array<engine::TypeId, 6>;

// Entries start value-initialised, and register_ink_types fills those of dragon_colours only, so a
// lookup for grey yields no ink type.
struct InkTypeIds {
    ByColour bottle{}, sparkle{}, icon{}, blob{}, splash{};
};

InkTypeIds& ink_type_ids() {
    static InkTypeIds ids;
    return ids;
}

engine::TypeId of(const ByColour& table, Colour c) {
    return table[static_cast<std::size_t>(c)];
}

struct InkSprites {
    engine::SpriteId icon_empty = engine::no_sprite;
    engine::SpriteId icon_full = engine::no_sprite;
};

// Looked up once; the solver's threads share the table.
const InkSprites& sprites_of(Colour c) {
    // The initialiser runs once, on the first call, and C++ makes other threads wait for it. The
    // sprites have to be in the registry before that; slots outside dragon_colours keep no_sprite.
    static const std::array<InkSprites, 6> table = [] {
        const engine::SpriteRegistry& reg = engine::SpriteRegistry::global();
        std::array<InkSprites, 6> t{};
        for (const Colour k : dragon_colours) {
            t[static_cast<std::size_t>(k)] = {reg.find(coloured("spr_bottle_", k, "_menu_gray")),
                                              reg.find(coloured("spr_bottle_", k))};
        }
        return t;
    }();
    return table[static_cast<std::size_t>(c)];
}

void draw_cblind(const engine::Instance& self, Colour c, engine::Canvas& canvas) {
    static const engine::SpriteId symbol = engine::SpriteRegistry::global().find("spr_cblind_ink");
    if (globals(self.world()).colorblind == 1 && symbol != engine::no_sprite) {
        canvas.sprite({symbol, static_cast<double>(colourblind_frame(c)), self.x, self.y, 1, 1, 0,
                       engine::white, 1});
    }
}

// Splashes are decoration: a world with cosmetic effects off gets none, so no game state may
// depend on one existing.
void splash_at(engine::World& w, Colour c, double x, double y) {
    if (w.cosmetic_effects()) {
        w.create(of(ink_type_ids().splash, c), x, y);
    }
}

// A slide record is the only one that takes triplets.
bool newest_is_slide(const ActionLog& log) {
    const int code = log.cell(log.newest_row(), 0);
    // The range test relies on the dragon action codes running without a gap from red to yellow.
    return log.can_undo() && code >= action_dragon_red && code <= action_dragon_yellow;
}

// Emits blob particles of the ink (`count` as for a burst) from the ellipse; the types
// are made on first use.
void emit_ink(engine::Instance& owner, Colour colour, InkTypes& types,
              engine::ParticleEmitterId& emitter, double x1, double x2, double y1, double y2,
              int count) {
    engine::World& w = owner.world();
    engine::ParticleWorld& pw = w.particles();
    const engine::ParticleSystemId system = globals(w).BlobParticles;
    // Tested before anything is made, so a world without cosmetic effects or without the blob
    // system gets neither a particle type nor an emitter.
    if (!w.cosmetic_effects() || !pw.system_exists(system)) {
        return;
    }
    if (types.blob == engine::no_particle_type) {
        types = script_ink_particles(owner, colour);
    }
    // The owner's emitter id starts as no_particle_emitter, so the first call creates the emitter
    // and writes the id back through the reference. The region is set again on each call because
    // the owner moves.
    if (!pw.emitter_exists(emitter)) {
        emitter = pw.emitter_create(system);
    }
    pw.emitter_region(emitter, x1, x2, y1, y2, engine::EmitterShape::ellipse,
                      engine::Distribution::uniform);
    pw.burst(w.fx_rng(), emitter, types.blob, count);
}

} // namespace

// ---------------------------------------------------------------- the paint drop

std::optional<Colour> PaintDrop::offered(const engine::World& w, Colour own) {
    const Globals& g = globals(w);
    // One release paints one element, even where two pictures share the pointer.
    if (g.paint_taken == 1) {
        return std::nullopt;
    }
    // At most one is on: only a press on a full icon sets one, its release clears it.
    const std::array<int, 4> flags{g.red_paint, g.green_paint, g.blue_paint, g.yellow_paint};
    // The flags sit in colour-code order, with red as code 1 at index 0. The first flag that is on
    // settles the answer: with green on, a red element is offered green and a green one nothing.
    for (const Colour c : dragon_colours) {
        if (flags[static_cast<std::size_t>(colour_code(c) - 1)] == 1) {
            return c != own ? std::optional<Colour>(c) : std::nullopt;
        }
    }
    return std::nullopt;
}

bool PaintDrop::pending(const engine::Instance& self) const {
    // An entry of -1 names no timer and is skipped before the timer is read.
    return std::any_of(timers.begin(), timers.end(),
                       [&](int t) { return t >= 0 && self.timer(t) > 0; });
}

bool PaintDrop::may_take(const engine::Instance& self, bool gate_open) const {
    return gate_open && !pending(self);
}

void PaintDrop::schedule(engine::Instance& self, Colour paint) const {
    // With timers {4, 2, 1, 3}, blue has code 3, so index 2 picks timer 1, which is set to 3
    // frames.
    const int t = timers[static_cast<std::size_t>(colour_code(paint) - 1)];
    if (t >= 0) {
        self.set_timer(t, delay);
    }
    // Set even when the colour has no timer. Further elements are offered nothing until
    // BottleIcon::on_press resets it.
    globals(self.world()).paint_taken = 1;
}

void PaintDrop::log(engine::World& w, int x, int y, int former) const {
    Globals& g = globals(w);
    // Both conditions are needed: a dragon can be moving while the newest record is a paint
    // record, and that one cannot hold a triplet.
    if (g.any_dragon_moving() && newest_is_slide(g.last_action)) {
        g.last_action.append_triplet(effect_of_family(what.effect_base, former), x, y);
    } else {
        // A dark orb that was green (code 2) is logged as 2 + 5 = 7, a lit one as 2, so one column
        // tells colour and state.
        g.last_action.new_record(action_paint, x, y, what.kind, former + what.code_offset);
    }
}

std::optional<Colour> PaintDrop::take(engine::Instance& self, Colour own, bool gate_open) const {
    // may_take has to be asked before schedule, because the timer armed there would itself count
    // as pending. The log gets the code of `own`, the colour the element still has until the timer
    // fires.
    const std::optional<Colour> paint = offered(self.world(), own);
    if (!paint || !may_take(self, gate_open)) {
        return std::nullopt;
    }
    schedule(self, *paint);
    log(self.world(), static_cast<int>(self.x), static_cast<int>(self.y), colour_code(own));
    return paint;
}

std::optional<Colour> PaintDrop::recolour_of(int timer) const {
    for (const Colour c : dragon_colours) {
        // The first match in dragon_colours wins, so a timer shared by all four colours would give
        // the same answer whichever paint was dropped.
        if (timers[static_cast<std::size_t>(colour_code(c) - 1)] == timer) {
            return c;
        }
    }
    return std::nullopt;
}

void PaintDrop::carry(const engine::Instance& from, engine::Instance& to) const {
    for (const int t : timers) {
        if (t >= 0 && from.timer(t) > 0) {
            // The remaining count goes over, not the full delay: a recolour with 2 frames left
            // still has 2 on the new instance.
            to.set_timer(t, from.timer(t));
        }
    }
}

engine::Instance& PaintDrop::replace(engine::Instance& self, engine::TypeId type) {
    // Only the position is passed on. Timers, image and other state of the old instance are lost
    // unless the caller copies them, as an orb switch does with carry.
    engine::Instance& fresh = self.world().create(type, self.x, self.y);
    self.destroy();
    return fresh;
}

// ---------------------------------------------------------------- bottle

void InkBottle::on_create() {
    // The glint wanders over the glass at its own pace.
    image_speed = 0.2;
}

void InkBottle::on_collision(engine::Instance& other) {
    if (other.type() != board_types().dragon_of(colour)) {
        return;
    }
    engine::World& w = world();
    splash_at(w, colour, x + 32, y + 32);
    // The sparkle starts at the bottle's own position, not at the tile's centre, because it keeps
    // these coordinates as bottle_x and bottle_y. They match the ones logged below, which lets
    // undo_bottle_taken find the right sparkle.
    w.create(of(ink_type_ids().sparkle, colour), x, y);
    play_sound(w, "snd_ink_paint", 1);
    // The taking dragon's own record, also when another dragon has written a newer one.
    globals(w).last_action.append_triplet_for(colour_code(colour), effect_bottle_taken,
                                              static_cast<int>(x), static_cast<int>(y));
    destroy();
}

void InkBottle::on_draw(engine::Canvas& canvas) {
    canvas.sprite({sprite_index, image_index, x, y + 32, 1, 0.5, 0, engine::black, 0.4});
    draw_self(canvas);
    draw_cblind(*this, colour, canvas);
}

// ---------------------------------------------------------------- sparkle

void Sparkle::on_create() {
    bottle_x = static_cast<int>(x);
    bottle_y = static_cast<int>(y);
    const BottleIcon* icon = bottle_icon(world(), colour);
    if (icon == nullptr) {
        // Nowhere to fly: the level made no icon for this colour.
        destroy();
        return;
    }
    // Aimed once, never corrected.
    move_towards(icon->x, icon->y, 2);
    image_speed = 0.5;
    set_timer(0, 5);
    play_sound(world(), "snd_bottle_taken", 0);
}

void Sparkle::on_timer(int index) {
    if (index == 0) {
        // The speed starts at 2 and grows by 4, first after 5 frames and then every 7: 2, 6, 10,
        // 14. Setting the timer again here keeps the acceleration going until the sparkle ends.
        speed += 4;
        set_timer(0, 7);
    }
}

void Sparkle::on_step() {
    emit_ink(*this, colour, particles, emitter, x + 30, x + 35, y + 30, y + 35, 1);
}

// Handles only the sparkle's half of the arrival, its sounds and its end. The ink flag is raised
// by the icon's own handler, so each type has to keep the other in its collides_with list.
void Sparkle::on_collision(engine::Instance& other) {
    if (other.type() != of(ink_type_ids().icon, colour)) {
        return;
    }
    engine::World& w = world();
    w.audio().stop(engine::sound_id("snd_bottle_taken"));
    play_sound(w, "snd_bottle_ding", 0);
    end();
}

// The emitter belongs to the particle world, so destroying the instance alone would leave it
// behind. Arrival and rewind both come through here for that reason.
void Sparkle::end() {
    world().particles().emitter_destroy(emitter);
    emitter = engine::no_particle_emitter;
    destroy();
}

// ---------------------------------------------------------------- HUD icon

void BottleIcon::on_create() {
    set_sprite(sprites_of(colour).icon_empty);
    image_index = 0;
    image_speed = 0;
}

// The sparkle may have ended first in this collision phase; the pair still arrives.
void BottleIcon::on_collision(engine::Instance& other) {
    if (other.type() == of(ink_type_ids().sparkle, colour)) {
        fill();
    }
}

void BottleIcon::fill() {
    splash_at(world(), colour, x + 32, y + 32);
    set_sprite(sprites_of(colour).icon_full);
    image_index = 0;
    ++arrivals;
    globals(world()).ink(colour) = 1;
}

void BottleIcon::drain() {
    // After two arrivals the first drain leaves 1 and changes nothing else; the second reaches 0
    // and empties the icon. Without the clamp, a drain at 0 would leave -1, and a later fill and
    // drain would miss 0 and keep the icon full.
    arrivals = std::max(0, arrivals - 1);
    if (arrivals == 0) {
        set_sprite(sprites_of(colour).icon_empty);
        image_index = 0;
        globals(world()).ink(colour) = 0;
    }
}

void BottleIcon::on_press() {
    Globals& g = globals(world());
    if (g.ink(colour) != 1) {
        return;
    }
    g.paint(colour) = 1;
    // A successful drop left this at 1, so each press has to open a new one. The ink flag is not
    // touched: painting does not empty the icon.
    g.paint_taken = 0;
    world().create(of(ink_type_ids().blob, colour), world().pointer_x(), world().pointer_y());
}

// Elements have to handle their click before this runs, since offered finds no colour once the
// flag is down.
void BottleIcon::on_release_anywhere() {
    globals(world()).paint(colour) = 0;
}

void BottleIcon::on_draw(engine::Canvas& canvas) {
    draw_self(canvas);
    draw_cblind(*this, colour, canvas);
}

// ---------------------------------------------------------------- blob

void Blob::on_create() {
    image_speed = 0.3; // a slow wobble
}

void Blob::on_step() {
    // Every release ends paint mode, also one that lands off the blob (a fast flick) or
    // comes in the frame of the press, before the blob could hear of it.
    if (!world().button_held()) {
        end();
        return;
    }
    x = world().pointer_x();
    y = world().pointer_y();
    emit_ink(*this, colour, particles, emitter, x - 5, x + 5, y - 5, y + 5, -3);
}

void Blob::on_click() {
    end();
}

void Blob::end() {
    // The step and the click can both try to end the blob in one frame; without this test the
    // splash and the sound would come twice.
    if (destroyed()) {
        return;
    }
    engine::World& w = world();
    splash_at(w, colour, x, y);
    play_sound(w, "snd_ink_paint", 1);
    w.particles().emitter_destroy(emitter);
    emitter = engine::no_particle_emitter;
    destroy();
}

// ---------------------------------------------------------------- splash

void InkSplash::on_animation_end() {
    destroy();
}

// ---------------------------------------------------------------- helpers

BottleIcon* bottle_icon(engine::World& w, Colour c) {
    return static_cast<BottleIcon*>(w.first(of(ink_type_ids().icon, c)));
}

void undo_bottle_taken(engine::World& w, Colour c, int x, int y) {
    bool flying = false;
    w.for_each(of(ink_type_ids().sparkle, c), [&](engine::Instance& inst) {
        auto& s = static_cast<Sparkle&>(inst);
        // Testing `flying` ends at most one sparkle, so one rewind takes back one bottle's ink.
        if (!flying && s.bottle_x == x && s.bottle_y == y) {
            s.end();
            flying = true;
        }
    });
    // Ink in flight has not been counted as an arrival, so draining the icon for it would take
    // away another bottle's ink. The clear empties the whole blob system, which the trails of all
    // colours share.
    if (flying) {
        w.particles().system_clear(globals(w).BlobParticles);
    } else if (BottleIcon* icon = bottle_icon(w, c)) {
        icon->drain();
    }
    w.create(of(ink_type_ids().bottle, c), x, y);
}

bool ink_at_rest(const engine::World& w) {
    const InkTypeIds& ids = ink_type_ids();
    // Bottles wait for a dragon and blobs change no ink flag, but a flying sparkle will still
    // raise one when it arrives.
    return std::none_of(dragon_colours.begin(), dragon_colours.end(),
                        [&](Colour c) { return w.exists(of(ids.sparkle, c)); });
}

void ink_key(const engine::World& w, std::vector<std::int32_t>& key) {
    const Globals& g = globals(w);
    for (const Colour c : dragon_colours) {
        std::vector<std::pair<std::int32_t, std::int32_t>> standing;
        for (const engine::Instance* b : w.collect(of(ink_type_ids().bottle, c))) {
            standing.emplace_back(static_cast<std::int32_t>(b->x), static_cast<std::int32_t>(b->y));
        }
        // A rewind re-creates bottles in another order; the board is the same.
        std::sort(standing.begin(), standing.end());
        // The count ahead of each list keeps the colours apart: one bottle of the first colour at
        // (64, 128) and none of the other three gives 1, 64, 128, 0, 0, 0 before the flags.
        key.push_back(static_cast<std::int32_t>(standing.size()));
        for (const auto& [bx, by] : standing) {
            key.push_back(bx);
            key.push_back(by);
        }
    }
    key.insert(key.end(), {g.red_ink, g.green_ink, g.blue_ink, g.yellow_ink});
}

// ---------------------------------------------------------------- registration

void register_ink_types(engine::TypeRegistry& types) {
    InkTypeIds& ids = ink_type_ids();
    constexpr engine::MaskRect tile{0, 0, 63, 63};
    for (const Colour c : dragon_colours) {
        const auto i = static_cast<std::size_t>(c);

        engine::TypeSpec bottle;
        bottle.depth = 57; // over the room's darkness, under the dragons
        bottle.mask = tile;
        bottle.sprite = coloured("spr_ink_bottle_", c);
        bottle.collides_with = {coloured("obj_dragon_", c)};
        ids.bottle[i] = types.add<InkBottle>(coloured("obj_ink_bottle_", c), bottle, c);

        // The HUD draws at -100; ink in flight and the paint show over it.
        engine::TypeSpec icon;
        icon.depth = -110;
        icon.mask = tile;
        icon.sprite = coloured("spr_bottle_", c, "_menu_gray");
        // Partners are given by name because the sparkle type is added only after the icon. A
        // changed type name has to be changed in its partner's list as well.
        icon.collides_with = {coloured("obj_sparkle_", c)};
        ids.icon[i] = types.add<BottleIcon>(coloured("obj_bottle_", c, "_menu"), icon, c);

        engine::TypeSpec sparkle;
        sparkle.depth = -112;
        sparkle.mask = {16, 16, 47, 47}; // the middle of its tile, where it shines
        sparkle.sprite = coloured("spr_sparkle_", c);
        sparkle.collides_with = {coloured("obj_bottle_", c, "_menu")};
        ids.sparkle[i] = types.add<Sparkle>(coloured("obj_sparkle_", c), sparkle, c);

        engine::TypeSpec blob;
        blob.depth = -120;
        blob.mask = {-16, -16, 16, 16}; // centred on the pointer
        blob.sprite = coloured("spr_blob_", c);
        ids.blob[i] = types.add<Blob>(coloured("obj_blob_", c), blob, c);

        engine::TypeSpec splash;
        splash.depth = -115;
        splash.sprite = coloured("spr_ink_splash_", c);
        ids.splash[i] = types.add<InkSplash>(coloured("obj_ink_splash_", c), splash);
    }
}

} // namespace game
