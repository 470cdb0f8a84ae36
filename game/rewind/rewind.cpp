#include "game/rewind/rewind.hpp"

#include "game/board/board_types.hpp"
#include "game/board/dragons.hpp"
#include "game/board/globals.hpp"
#include "game/bumpers/bumpers.hpp"
#include "game/elements/chains.hpp"
#include "game/elements/doors.hpp"
#include "game/elements/ink.hpp"
#include "game/elements/orbs.hpp"
#include "game/elements/teleports.hpp"
#include "game/summons/effects.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace game {

namespace {

enum class Element : std::uint8_t {
    bumper_bot,
    bumper_top,
    bumper_side,
    chains,
    door,
    rune,
    orb_on,
    orb_off,
    orb_button
};

// A five-colour effect family: its first code and where, from the recorded tile, the
// element is looked for; each family's mask holds that point.
struct Family {
    int base;
    Element element;
    double probe_x, probe_y;
};

constexpr std::array<Family, 9> families{{
    {effect_bumper_bot, Element::bumper_bot, 16, 0},
    {effect_bumper_top, Element::bumper_top, 16, 0},
    {effect_bumper_side, Element::bumper_side, 0, 31},
    {effect_chains, Element::chains, 2, 2},
    {effect_door, Element::door, 2, 2},
    {effect_rune, Element::rune, 32, 24},
    {effect_orb_on, Element::orb_on, 2, 2},
    {effect_orb_off, Element::orb_off, 2, 2},
    {effect_orb_button, Element::orb_button, 12, 12},
}};

std::optional<Family> family_of(int effect) {
    for (const Family& f : families) {
        if (effect >= f.base && effect < f.base + 5) {
            return f;
        }
    }
    return std::nullopt;
}

engine::TypeId type_of(Element e, Colour c) {
    switch (e) {
    case Element::bumper_bot:
        return bumper_type(c, BumperKind::bot);
    case Element::bumper_top:
        return bumper_type(c, BumperKind::top);
    case Element::bumper_side:
        return bumper_type(c, BumperKind::side);
    case Element::chains:
        return chains_type(c);
    case Element::door:
        return door_type(c);
    case Element::orb_on:
        return orb_type(c, true);
    case Element::orb_off:
        return orb_type(c, false);
    case Element::orb_button:
        return orb_button_type(c);
    case Element::rune:
        break;
    }
    return engine::no_type;
}

// What may stand at the probe point now: the element in any dragon colour (a repaint
// never leaves grey behind); an orb lit or dark, since it may have switched since.
std::vector<engine::TypeId> probed_types(Element e) {
    std::vector<engine::TypeId> types;
    for (const Colour c : dragon_colours) {
        if (e == Element::orb_on || e == Element::orb_off) {
            types.push_back(orb_type(c, true));
            types.push_back(orb_type(c, false));
        } else {
            types.push_back(type_of(e, c));
        }
    }
    return types;
}

// Puts the element of a family back at (x, y) in `old`: whatever stands at the probe
// point goes first, then the old colour's element runs its own creation there. A rune
// keeps its instance and takes the old colour back with its light and base.
void replace(engine::World& w, const Family& f, Colour old, int x, int y) {
    if (f.element == Element::rune) {
        undo_rune_repaint(w, x, y, old); // the rune, its light and its base, in place
        return;
    }
    std::vector<engine::Instance*> doomed;
    for (const engine::TypeId t : probed_types(f.element)) {
        if (engine::Instance* inst = w.at_point(x + f.probe_x, y + f.probe_y, t)) {
            doomed.push_back(inst);
        }
    }
    for (engine::Instance* inst : doomed) {
        inst->destroy();
    }
    w.create(type_of(f.element, old), x, y);
}

// A repaint taken back: the family's code names the colour the element had before.
void undo_recolour(engine::World& w, int effect, int x, int y) {
    if (const std::optional<Family> f = family_of(effect)) {
        replace(w, *f, static_cast<Colour>(effect - f->base + 1), x, y);
    }
}

// One side effect of a slide by the dragon of `c`. Codes without an undo (the unused 3,
// the treasure codes no element of this game writes) change nothing.
void undo_effect(engine::World& w, Colour c, const ActionLog::Triplet& t) {
    if (t.effect == effect_bottle_taken) {
        undo_bottle_taken(w, c, t.x, t.y);
    } else if (t.effect == effect_chain_broken) {
        undo_chain_broken(w, c, t.x, t.y);
    } else {
        undo_recolour(w, t.effect, t.x, t.y);
    }
}

Dragon* dragon_of(engine::World& w, Colour c) {
    return static_cast<Dragon*>(w.first(board_types().dragon_of(c)));
}

// The dragon stands still: stopped, idle, its movement code cleared. A press or a
// wind-up under way ends too, or its timers would later slide it off from the wrong
// tile with no movement code.
void stand_still(engine::World& w, Dragon& d) {
    d.speed = 0;
    d.set_sprite(engine::sprite_id(coloured("spr_", d.colour, "_idle")));
    d.image_speed = 0.5;
    globals(w).movement(d.colour) = 0;
    d.set_timer(0, 0);
    d.set_timer(1, 0);
    d.mouseon = 0;
    const engine::TypeId arrows = board_types().select_arrows;
    if (arrows != engine::no_type) {
        for (engine::Instance* a : w.collect(arrows)) {
            if (a->x == d.x && a->y == d.y) {
                a->destroy();
            }
        }
    }
}

// A dragon parked by its exit comes back into play: its splash goes if it has not yet
// counted the dragon out, otherwise the dragon counts in again.
void take_exit_back(engine::World& w, Dragon& d) {
    d.exitting = 0;
    const engine::TypeId splash = board_types().splash[static_cast<std::size_t>(d.colour)];
    if (w.exists(splash)) {
        for (engine::Instance* s : w.collect(splash)) {
            s->destroy();
        }
    } else {
        w.add_counter(1);
    }
}

void undo_slide(engine::World& w, int row, Colour c) {
    Globals& g = globals(w);
    ActionLog& log = g.last_action;
    g.movement(c) = 0;
    if (Dragon* d = dragon_of(w, c)) {
        stand_still(w, *d);
        if (d->x == w.room_width() + 64) {
            take_exit_back(w, *d);
        }
        d->x = log.cell(row, 1);
        d->y = log.cell(row, 2);
        if (log.heading(row) >= 0) {
            d->direction = log.heading(row);
        }
    }
    w.particles().system_clear(g.DragonParticles);
    for (int k = log.cell(row, 3); k >= 1; --k) {
        undo_effect(w, c, log.triplet(row, k));
        log.set(row, 3, k - 1);
    }
    g.movesnumber -= 1;
}

// The effect code a paint record stands for: its element kind's family and the old
// colour code (a dark orb's carries 5 more).
std::optional<int> paint_as_effect(int kind, int former) {
    int base = 0;
    switch (kind) {
    case paint_kind_chains:
        base = effect_chains;
        break;
    case paint_kind_door:
        base = effect_door;
        break;
    case paint_kind_bumper_top:
        base = effect_bumper_top;
        break;
    case paint_kind_bumper_bot:
        base = effect_bumper_bot;
        break;
    case paint_kind_bumper_side:
        base = effect_bumper_side;
        break;
    case paint_kind_rune:
        base = effect_rune;
        break;
    case paint_kind_orb:
        base = former > 5 ? effect_orb_off : effect_orb_on;
        former = former > 5 ? former - 5 : former;
        break;
    case paint_kind_orb_button:
        base = effect_orb_button;
        break;
    default:
        return std::nullopt;
    }
    if (former < 1 || former > 5) {
        return std::nullopt;
    }
    return effect_of_family(base, former);
}

void undo_paint(engine::World& w, int row) {
    ActionLog& log = globals(w).last_action;
    if (const std::optional<int> effect = paint_as_effect(log.cell(row, 3), log.cell(row, 4))) {
        undo_recolour(w, *effect, log.cell(row, 1), log.cell(row, 2));
    }
    log.set(row, 3, 0);
    log.set(row, 4, 0);
}

void undo_summon_record(engine::World& w, int row) {
    undo_summon(w, row);
    ActionLog& log = globals(w).last_action;
    log.set(row, 3, 0);
    log.set(row, 4, 0);
}

// The launch window of a repaint under its own dragon ends with the bumper that carries
// it: an undo that replaced that bumper, or sent the dragon home, takes the window back
// too, or every press would stay refused for the rest of the level.
void settle_launch(engine::World& w) {
    bool carried = false;
    for (const engine::Instance* inst : w.collect(engine::Types(bumper_types()))) {
        const auto& b = static_cast<const Bumper&>(*inst);
        carried = carried || b.launching == 1 || b.launches == 1;
    }
    if (!carried) {
        globals(w).bumper_launch = 0;
    }
}

} // namespace

void script_rewind(engine::World& w) {
    ActionLog& log = globals(w).last_action;
    // A slide the game set off by itself goes back together with the record that set it
    // off: undone alone, it would only start again.
    bool more = true;
    while (more && log.can_undo()) {
        log.script_last_action_index1_dec();
        const int row = log.last_action_index1;
        const int code = log.cell(row, 0);
        if (code >= action_dragon_red && code <= action_dragon_yellow) {
            undo_slide(w, row, static_cast<Colour>(code));
        } else if (code == action_paint) {
            undo_paint(w, row);
        } else if (code == action_summon) {
            undo_summon_record(w, row);
        }
        more = log.follows(row);
    }
    settle_launch(w);
}

} // namespace game
