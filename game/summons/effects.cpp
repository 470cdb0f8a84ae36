/*
 * Carries out the three summons on the board, takes them back, and describes them to the solver. A
 * pointer object turns the player's click into a point and passes it to apply_golem or
 * apply_minotaur, which end the cast even on a miss and, on a hit, fill the current row of the
 * action log, change the board and then advance the log. The salamander has no pointer here:
 * salamander_grant does the same work in one call. undo_summon reads back the cells those
 * functions wrote, so the column meanings must change on both sides together. wall_type is shared
 * by placing, undoing and keying, and register_summon_effect_types must have filled it first.
 */
#include "game/summons/effects.hpp"

#include "game/board/globals.hpp"
#include "game/board/particle_types.hpp"
#include "game/elements/chains.hpp"
#include "game/elements/ink.hpp"
#include "game/elements/orbs.hpp"
#include "game/summons/magic.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

namespace game {

namespace {

constexpr double cell = 64;
constexpr int depth_wall = 56;    // over the room's darkness, under the dragons
constexpr int depth_pointer = 45; // the cell highlight shows over the board
constexpr double out_of_sight = 500;

// The block of cells the golem's pointer lights: columns 4 to 17, rows 1 to 9.
constexpr int highlight_first_column = 4, highlight_last_column = 17;
constexpr int highlight_first_row = 1, highlight_last_row = 9;
constexpr engine::Colour highlight_tint = engine::Colour::rgb(0xFFB0FF);

// The two layers drawn over a golem wall: under is blended normally at a fixed alpha, over is
// added on top at the wall's pulsing alpha. The table below is indexed directly by colour_code
// with no range check, so a new colour code needs its own entry; entry 0 is only a filler.
struct GlowColours {
    engine::Colour under;
    engine::Colour over;
};
// By colour code: what an orb button under the wall shows through it.
constexpr std::array<GlowColours, 6> glow_of{
    {{},
     {engine::Colour::rgb(0xFF1010), engine::Colour::rgb(0xFF4040)},
     {engine::Colour::rgb(0x00FF00), engine::Colour::rgb(0x00FF00)},
     {engine::Colour::rgb(0x4090FF), engine::Colour::rgb(0x60B0FF)},
     {engine::Colour::rgb(0xFFFF00), engine::Colour::rgb(0xFFFF60)},
     {engine::Colour::rgb(0xCCCCCC), engine::Colour::rgb(0xDDDDDD)}}};

// The red ink's HUD icon and its slot rule: the icons of the other colours come first.
constexpr double icon_x = 48, first_slot_y = 288, slot_step = 63;

// Holds no_type until registration, then the id that apply_golem creates, undo_summon destroys and
// key_summons collects.
engine::TypeId wall_type = engine::no_type;

// Gives the left or top edge of the cell holding p: 200 / 64 is 3.125, floored to 3, so the result
// is 192. Flooring also sends negative values outward, so -1 gives -64.
double cell_of(double p) {
    return std::floor(p / cell) * cell;
}

// Types looked up by name: they belong to families registered elsewhere, or later.
engine::TypeId type_named(const engine::World& w, const char* name) {
    return w.types().find(name);
}

// A name that is not registered creates nothing and reports nothing, so a missing splash or
// cutscene base does not stop the summon itself.
void create_named(engine::World& w, const char* name, double x, double y) {
    const engine::TypeId t = type_named(w, name);
    if (t != engine::no_type) {
        w.create(t, x, y);
    }
}

// The summon particles where the pointer acted (`count` as for a burst).
void burst_at(engine::World& w, engine::ParticleTypeId type, double px, double py, int count) {
    engine::ParticleWorld& pw = w.particles();
    const engine::ParticleSystemId system = globals(w).BlobParticles;
    if (!w.cosmetic_effects() || !pw.system_exists(system) || !pw.type_exists(type)) {
        return;
    }
    // The emitter lives only for this one burst over a 10 by 10 pixel square around the point;
    // destroying it here keeps emitters from piling up in the shared system.
    const engine::ParticleEmitterId e = pw.emitter_create(system);
    pw.emitter_region(e, px - 5, px + 5, py - 5, py + 5, engine::EmitterShape::rectangle,
                      engine::Distribution::uniform);
    pw.burst(w.fx_rng(), e, type, count);
    pw.emitter_destroy(e);
}

// Hit or miss, the cast is over and the magic button takes clicks again.
void end_cast(engine::World& w) {
    globals(w).summon_casting = 0;
    // The cast below relies on this name being registered for ButtonMagic or a class derived from
    // it.
    const engine::TypeId button = type_named(w, "obj_button_magic");
    if (button != engine::no_type) {
        w.for_each(button,
                   [](engine::Instance& b) { static_cast<ButtonMagic&>(b).mouse_pressed = 0; });
    }
}

void start_cutscene(engine::World& w, const char* base) {
    create_named(w, base, w.room_width() / 2.0, w.room_height() / 2.0);
}

bool is_orb_button(engine::TypeId t) {
    return std::any_of(all_colours.begin(), all_colours.end(),
                       [t](Colour c) { return orb_button_type(c) == t; });
}

engine::TypeId bottle_type(const engine::World& w) {
    // The static keeps the result of the first call for the rest of the run, so the bottle type
    // must be registered before anything asks for it; a no_type found too early would stick.
    // red_icon_type works the same way.
    static const engine::TypeId t = type_named(w, "obj_ink_bottle_red");
    return t;
}

engine::TypeId red_icon_type(const engine::World& w) {
    static const engine::TypeId t = type_named(w, "obj_bottle_red_menu");
    return t;
}

} // namespace

// ------------------------------------------------------------------ the golem

namespace {

// The right and bottom edges are exclusive. A mask of 0 to 63 on an instance at x 128 becomes 128
// to 192, hence the + 1 in occupied().
struct Box {
    double x0, y0, x1, y1;
};

// What the golem cannot stand on: every collision box but an orb button's.
std::vector<Box> occupied(const engine::World& w) {
    std::vector<Box> boxes;
    for (const engine::Instance* inst : w.all_instances()) {
        if (!inst->live() || !inst->has_mask() || is_orb_button(inst->type())) {
            continue;
        }
        const engine::MaskRect& m = inst->mask();
        boxes.push_back(
            {inst->x + m.left, inst->y + m.top, inst->x + m.right + 1, inst->y + m.bottom + 1});
    }
    return boxes;
}

bool cell_clear(const std::vector<Box>& boxes, double cell_x, double cell_y) {
    // Strict comparisons let neighbours touch: a box from 128 to 192 blocks the cell at 128 but
    // not the one at 192, because 192 < 192 is false.
    return std::none_of(boxes.begin(), boxes.end(), [&](const Box& b) {
        return b.x0 < cell_x + cell && cell_x < b.x1 && b.y0 < cell_y + cell && cell_y < b.y1;
    });
}

} // namespace

bool golem_cell_free(const engine::World& w, double cell_x, double cell_y) {
    // Gathers the boxes afresh for a single question. Code that tests many cells should gather
    // them once and call cell_clear, as GolemPointer::on_draw does.
    return cell_clear(occupied(w), cell_x, cell_y);
}

bool golem_cell_allowed(const engine::World& w, double px, double py) {
    // The margins are tested on the exact point, the occupancy on the whole cell around it. In a
    // room 768 high, py must be below 688.
    return px > 127 && py > 63 && px < w.room_width() - 64 && py < w.room_height() - 80 &&
           golem_cell_free(w, cell_of(px), cell_of(py));
}

namespace {

// A pointer takes no pointer events of its own and draws only what it lights.
void wait_out_of_sight(engine::Instance& pointer, engine::ParticleTypeId& particles) {
    engine::World& w = pointer.world();
    if (w.cosmetic_effects()) {
        particles = script_summon_particles(pointer);
    }
    // Only x moves, which is enough to hide the pointer; the click handlers read the world's
    // pointer position and the golem's highlight uses fixed cells, so neither depends on it.
    pointer.x = w.room_width() + out_of_sight;
}

bool apply_golem(engine::World& w, engine::ParticleTypeId particles, double px, double py,
                 bool cutscene) {
    // Decided before anything changes, since the new wall has a mask and would itself make the
    // cell occupied.
    const bool hit = golem_cell_allowed(w, px, py);
    burst_at(w, particles, px, py, hit ? 1 : -4);
    end_cast(w);
    if (!hit) {
        return false;
    }
    const double cx = cell_of(px), cy = cell_of(py);
    Globals& g = globals(w);
    ActionLog& log = g.last_action;
    const int row = log.last_action_index1;
    // The row keeps the kind and variant but not the wall's position, which the undo does not need
    // because it removes every wall. The cells are written before the log's indexes are advanced
    // below.
    log.set(row, 0, action_summon);
    log.set(row, 1, golem_variant_plain);
    log.set(row, 2, 0);
    log.set(row, 3, summon_kind_golem);
    if (w.cosmetic_effects()) {
        create_named(w, "obj_purple_splash", cx, cy);
    }
    w.create(wall_type, cx, cy);
    g.golem_summoned = 1;
    log.script_last_action_indexes_inc();
    if (cutscene) {
        start_cutscene(w, "obj_summon_golem_base");
    }
    return true;
}

bool apply_minotaur(engine::World& w, engine::ParticleTypeId particles, double px, double py,
                    bool cutscene) {
    Chains* found = nullptr;
    // The first colour in all_colours with a chain at the point wins, so at most one chain is
    // broken per strike.
    for (const Colour c : all_colours) {
        found = static_cast<Chains*>(w.at_point(px, py, chains_type(c)));
        if (found != nullptr) {
            break;
        }
    }
    burst_at(w, particles, px, py, found != nullptr ? 5 : 1);
    end_cast(w);
    if (found == nullptr) {
        return false;
    }
    const Colour colour = found->colour;
    // The logged corner comes from the click, not from the chain: a click at (200, 130) stores
    // (192, 128). The undo recreates the chain there, so it returns to its old place only if it
    // stood on the cell grid.
    const double cx = cell_of(px), cy = cell_of(py);
    Globals& g = globals(w);
    ActionLog& log = g.last_action;
    const int row = log.last_action_index1;
    log.set(row, 0, action_summon);
    log.set(row, 1, static_cast<int>(cx));
    log.set(row, 2, static_cast<int>(cy));
    log.set(row, 3, summon_kind_minotaur);
    log.set(row, 4, colour_code(colour));
    w.create(chains_break_type(colour), cx, cy);
    found->destroy();
    g.minotaur_summoned = 1;
    log.script_last_action_indexes_inc();
    if (cutscene) {
        start_cutscene(w, "obj_summon_minotaur_base");
    }
    return true;
}

} // namespace

bool place_golem(engine::World& w, double px, double py, bool cutscene) {
    // Applies the same rules and log entry as a click, but without a pointer object and with no
    // particle type to burst.
    return apply_golem(w, engine::no_particle_type, px, py, cutscene);
}

bool strike_minotaur(engine::World& w, double px, double py, bool cutscene) {
    return apply_minotaur(w, engine::no_particle_type, px, py, cutscene);
}

void GolemPointer::on_create() {
    wait_out_of_sight(*this, Summon_Particle);
}

void GolemPointer::on_release_anywhere() {
    engine::World& w = world();
    const double px = w.pointer_x(), py = w.pointer_y();
    pos_x = cell_of(px);
    pos_y = cell_of(py);
    active = golem_cell_allowed(w, px, py) ? 1 : 0;
    particle_spawn = active == 1 ? 1 : -4;
    // Gone before the cutscene's pause, so nothing is left waiting for a release.
    destroy();
    // Summon_Particle is still read after destroy(), so this handler relies on the object's memory
    // outlasting the call. The rule is checked again inside apply_golem; the result above only
    // fills the pointer's own fields.
    apply_golem(w, Summon_Particle, px, py, true);
    w.particles().type_destroy(Summon_Particle); // its burst flies on
}

void GolemPointer::on_draw(engine::Canvas& canvas) {
    static const engine::SpriteId light = engine::sprite_id("spr_light_square1");
    // Collected once per draw and reused for all 126 cells, 14 columns by 9 rows.
    const std::vector<Box> boxes = occupied(world());
    canvas.set_blend(engine::Blend::additive);
    for (int row = highlight_first_row; row <= highlight_last_row; ++row) {
        for (int col = highlight_first_column; col <= highlight_last_column; ++col) {
            const double cx = col * cell, cy = row * cell;
            if (cell_clear(boxes, cx, cy)) {
                canvas.sprite({.sprite = light,
                               .x = cx + cell / 2,
                               .y = cy + cell / 2,
                               .xscale = 0.25 * square_size,
                               .yscale = 0.25 * square_size,
                               .tint = highlight_tint,
                               .alpha = 0.3 * square_size});
            }
        }
    }
    canvas.set_blend(engine::Blend::normal);
    // One value drives both size and brightness: at 1.0 the light has scale 0.25 and alpha 0.3, at
    // 1.2 scale 0.3 and alpha 0.36. It advances per draw, not per step, so the pulse follows the
    // drawing rate.
    square_size += square_change;
    if (square_size > 1.2 || square_size < 0.7) {
        square_change = -square_change;
    }
}

// ------------------------------------------------------------------ the minotaur

void MinotaurPointer::on_create() {
    wait_out_of_sight(*this, Summon_Particle);
}

void MinotaurPointer::on_held_anywhere() {
    engine::World& w = world();
    const double px = w.pointer_x(), py = w.pointer_y();
    pos_x = cell_of(px);
    pos_y = cell_of(py);
    // Goes first so that a button kept down strikes once. A miss uses up the pointer as well.
    destroy();
    active = apply_minotaur(w, Summon_Particle, px, py, true) ? 1 : 0;
    particle_spawn = active == 1 ? 5 : 1;
    w.particles().type_destroy(Summon_Particle);
}

// ------------------------------------------------------------------ the wall

void GolemWall::on_step() {
    glow_alpha += glow_alpha_step;
    // Clamping before the turn puts the next step back inside the range. With a step of 0.02, a
    // value of 1.01 becomes 1 and then 0.98; without the clamp, an overshoot could flip the sign
    // twice and stick at the edge.
    if (glow_alpha > 1) {
        glow_alpha = 1;
        glow_alpha_step = -glow_alpha_step;
    } else if (glow_alpha < 0.6) {
        glow_alpha = 0.6;
        glow_alpha_step = -glow_alpha_step;
    }
}

void GolemWall::on_draw(engine::Canvas& canvas) {
    static const engine::SpriteId glow1 = engine::sprite_id("spr_golem_wall_glow1");
    static const engine::SpriteId glow2 = engine::sprite_id("spr_golem_wall_glow2");
    draw_self(canvas);
    const engine::World& w = world();
    for (const Colour c : all_colours) {
        // Probes the centre of the wall's cell, since x and y are its top left corner.
        if (w.at_point(x + cell / 2, y + cell / 2, orb_button_type(c)) == nullptr) {
            continue;
        }
        const GlowColours& glow = glow_of[static_cast<std::size_t>(colour_code(c))];
        canvas.sprite({.sprite = glow1, .x = x, .y = y, .tint = glow.under, .alpha = 0.8});
        canvas.set_blend(engine::Blend::additive);
        canvas.sprite({.sprite = glow2, .x = x, .y = y, .tint = glow.over, .alpha = glow_alpha});
        // Reset inside the loop, so that the next under layer and whatever is drawn after the wall
        // are not added to the picture.
        canvas.set_blend(engine::Blend::normal);
    }
}

// ------------------------------------------------------------------ the salamander

void salamander_grant(engine::World& w) {
    Globals& g = globals(w);
    ActionLog& log = g.last_action;
    const int row = log.last_action_index1;
    // Fetched before the grant touches anything: the log needs the ink and arrivals as they were,
    // with -1 for no icon, and the same pointer later decides whether an icon must be created.
    BottleIcon* icon = bottle_icon(w, Colour::red);
    log.set(row, 0, action_summon);
    log.set(row, 3, summon_kind_salamander);
    log.set(row, salamander_red_ink_before, g.red_ink);
    log.set(row, salamander_icon_before, icon != nullptr ? icon->arrivals : -1);

    // Only the bottle that the record names is taken, so that its undo puts back all
    // that went; the newest of them, as its undo expects.
    engine::Instance* bottle = nullptr;
    // Keeps the last bottle that collect() returns, so which one is taken depends on that order.
    for (engine::Instance* b : w.collect(bottle_type(w))) {
        bottle = b;
    }
    if (bottle != nullptr) {
        log.set(row, 1, static_cast<int>(bottle->x));
        log.set(row, 2, static_cast<int>(bottle->y));
        log.set(row, 4, salamander_took_bottle);
        bottle->destroy();
    } else {
        // Reached only when no bottle was on the board; a taken bottle decides the variant whether
        // or not the icon existed.
        log.set(row, 4, icon != nullptr ? salamander_filled_icon : salamander_new_icon);
    }
    if (icon == nullptr) {
        // Each icon of another colour pushes the red one down a slot. With yellow and blue present
        // n is 2, giving y = 288 + 63 * 2 = 414.
        int n = 0;
        for (const Colour c : {Colour::yellow, Colour::green, Colour::blue}) {
            n += bottle_icon(w, c) != nullptr ? 1 : 0;
        }
        w.create(red_icon_type(w), icon_x, first_slot_y + slot_step * n);
    }
    // Comes after the creation above so that a new icon can be filled too, and after the log has
    // stored the earlier values.
    w.for_each(red_icon_type(w), [](engine::Instance& i) { static_cast<BottleIcon&>(i).fill(); });
    g.summon_casting = 0;
    g.salamander_summoned = 1;
    log.script_last_action_indexes_inc();
}

// ------------------------------------------------------------------ the undo

void undo_summon(engine::World& w, int row) {
    Globals& g = globals(w);
    const ActionLog& log = g.last_action;
    switch (log.cell(row, 3)) {
    case summon_kind_golem:
        g.golem_summoned = 0;
        w.for_each(wall_type, [](engine::Instance& i) { i.destroy(); });
        break;
    case summon_kind_minotaur: {
        const int code = log.cell(row, 4);
        // Guards the cast to Colour: a code outside the range recreates no chain, though the
        // summoned flag is still cleared.
        if (code >= colour_code(Colour::red) && code <= colour_code(Colour::grey)) {
            w.create(chains_type(static_cast<Colour>(code)), log.cell(row, 1), log.cell(row, 2));
        }
        g.minotaur_summoned = 0;
        break;
    }
    case summon_kind_salamander: {
        g.salamander_summoned = 0;
        g.red_paint = 0;
        const int variant = log.cell(row, 4);
        // The summon brought the icon itself, so the icon goes and the ink drops to zero; the
        // break skips the draining meant for an icon that stays.
        if (variant == salamander_new_icon) {
            w.for_each(red_icon_type(w), [](engine::Instance& i) { i.destroy(); });
            g.red_ink = 0;
            break;
        }
        // One ink arrival taken back: ink that came in before the summon, or that was
        // still on its way then, stays.
        if (BottleIcon* icon = bottle_icon(w, Colour::red)) {
            icon->drain();
        } else {
            // With no icon left to drain, the ink count stored by salamander_grant is the
            // fallback.
            g.red_ink = log.cell(row, salamander_red_ink_before);
        }
        if (variant == salamander_took_bottle) {
            w.create(bottle_type(w), log.cell(row, 1), log.cell(row, 2));
        }
        break;
    }
    default:
        break;
    }
}

// ------------------------------------------------------------------ the solver

void key_summons(const engine::World& w, std::vector<std::int32_t>& key) {
    const Globals& g = globals(w);
    key.insert(key.end(), {g.golem_summoned, g.minotaur_summoned, g.salamander_summoned});
    std::vector<std::pair<std::int32_t, std::int32_t>> walls;
    for (const engine::Instance* wall : w.collect(wall_type)) {
        walls.emplace_back(static_cast<std::int32_t>(wall->x), static_cast<std::int32_t>(wall->y));
    }
    // Sorting makes the key independent of creation order: walls at (192, 128) and (128, 64) give
    // 128, 64, 192, 128 whichever was placed first, so equal boards compare equal.
    std::sort(walls.begin(), walls.end());
    for (const auto& [wx, wy] : walls) {
        key.push_back(wx);
        key.push_back(wy);
    }
}

// ------------------------------------------------------------------ registration

void register_summon_effect_types(engine::TypeRegistry& types) {
    engine::TypeSpec pointer;
    pointer.depth = depth_pointer;
    types.add<GolemPointer>("obj_summon_g_pointer", pointer);
    types.add<MinotaurPointer>("obj_summon_m_pointer", pointer);

    engine::TypeSpec wall;
    wall.depth = depth_wall;
    // Covers the full 64 pixel cell, so occupied() sees a placed wall and no second golem fits
    // there.
    wall.mask = {0, 0, 63, 63};
    wall.sprite = "spr_golem_wall";
    wall_type = types.add<GolemWall>("obj_golem_wall", wall);
}

} // namespace game
