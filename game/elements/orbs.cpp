/*
 * Runs the coloured laser beams and the floor buttons that switch them off. Lit and dark orbs are
 * separate types, so a switch or a recolour replaces the instance. While a button is down, its
 * step turns the lit orbs of its colour dark; it does not light them again, which each dark orb
 * does itself once may_relight allows. Paint drops arm timers through the PaintDrop constants and
 * end in a replacement too. The type ids sit in one shared table that register_orb_types has to
 * fill before the rest is used, and the solver functions test the same conditions as the steps.
 */
#include "game/elements/orbs.hpp"

#include "game/board/board_types.hpp"
#include "game/board/globals.hpp"
#include "game/board/sound.hpp"
#include "game/elements/ink.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace game {

namespace {

using ByColour = std::array<engine::TypeId, 6>; // by colour code

struct OrbTypeIds {
    ByColour lit{}, dark{}, button{};
    // Stays no_type when no tower wall is registered; orbs then count as horizontal.
    engine::TypeId tower_wall = engine::no_type;
};

OrbTypeIds& ids() {
    static OrbTypeIds table;
    return table;
}

// The golem's wall may be registered after the orbs, or not at all.
engine::TypeId golem_wall(const engine::World& w) {
    // The result of the first call is kept, even when it is no_type. Nothing may ask before
    // registration is finished, or a wall registered later would go unnoticed.
    static const engine::TypeId type = w.types().find("obj_golem_wall");
    return type;
}

bool golem_walls_exist(const engine::World& w) {
    const engine::TypeId t = golem_wall(w);
    return t != engine::no_type && w.exists(t);
}

bool golem_wall_on(const engine::Instance& button) {
    const engine::TypeId t = golem_wall(button.world());
    return t != engine::no_type &&
           button.world().place_meeting(button, button.x, button.y, t) != nullptr;
}

// One recolour timer per paint colour, the same for both states so a switch carries it.
constexpr std::array<int, 4> recolour_timers{0, 1, 2, 3};
// Orbs and buttons differ in what they log, not in their timers. Orb::on_timer and orbs_quiet rely
// on this when they ask lit_paint about a dark orb or a button.
constexpr PaintDrop lit_paint{paintable_orb_on, recolour_timers};
constexpr PaintDrop dark_paint{paintable_orb_off, recolour_timers};
constexpr PaintDrop button_paint{paintable_orb_button, recolour_timers};

// While its dragon stands in the beam, the alpha goes 1, 0.9, 0.8 and so on, reaching the floor of
// 0.5 at the fifth step. It jumps back to 1 as soon as the dragon is out.
constexpr double beam_dim_step = 0.1;
constexpr double beam_dim_floor = 0.5;

struct OrbSprites {
    engine::SpriteId lit_end = engine::no_sprite;
    engine::SpriteId dark_end = engine::no_sprite;
    engine::SpriteId beam = engine::no_sprite;
    engine::SpriteId button = engine::no_sprite;
};

// Looked up once; the solver's threads share the table.
const OrbSprites& sprites_of(Colour c) {
    static const std::array<OrbSprites, 6> table = [] {
        const engine::SpriteRegistry& reg = engine::SpriteRegistry::global();
        std::array<OrbSprites, 6> t{};
        for (const Colour k : all_colours) {
            t[colour_slot(k)] = {reg.find(coloured("spr_orb_", k, "_on")),
                                 reg.find(coloured("spr_orb_", k, "_off")),
                                 reg.find(coloured("spr_orb_", k, "_laser")),
                                 reg.find(coloured("spr_orb_", k, "_button"))};
        }
        return t;
    }();
    return table[colour_slot(c)];
}

void draw_piece(engine::Canvas& canvas, engine::SpriteId s, double frame, double x, double y,
                double angle = 0, double alpha = 1) {
    if (s != engine::no_sprite) {
        canvas.sprite({s, frame, x, y, 1, 1, angle, engine::white, alpha});
    }
}

} // namespace

// ---------------------------------------------------------------- orbs

void Orb::on_create() {
    engine::World& w = world();
    const engine::TypeId tower = ids().tower_wall;
    // Moving the tile-sized mask by 64 tests the neighbouring tile on each side. Only tower walls
    // on both make the beam vertical; one alone does not. This is asked once per instance, so the
    // walls have to exist before the orb is created.
    vertical = tower != engine::no_type && w.place_meeting(*this, x, y + 64, tower) != nullptr &&
                       w.place_meeting(*this, x, y - 64, tower) != nullptr
                   ? 1
                   : 0;
    my_alpha = 1;
    // The dark blue orb's symbol differs from every other orb's.
    cblind_frame = colour == Colour::blue && !lit ? 1 : 0;
    if (lit) {
        set_sprite(sprites_of(colour).beam);
        image_speed = 1;
    } else {
        set_sprite(sprites_of(colour).dark_end);
        image_speed = 0;
    }
}

bool Orb::may_relight() const {
    const engine::World& w = world();
    // Grey has no dragon, so a golem wall anywhere in the world, on a button or not, keeps a grey
    // orb dark.
    if (colour == Colour::grey) {
        return !golem_walls_exist(w);
    }
    const engine::Instance* d = w.first(board_types().dragon_of(colour));
    // Without its dragon the orb stays dark, whatever the state of the buttons.
    if (d == nullptr) {
        return false;
    }
    // Placed at the dragon, this orb's tile-sized area meets a button exactly when the
    // dragon stands over it.
    const engine::TypeId button = ids().button[colour_slot(colour)];
    if (w.place_meeting(*this, d->x, d->y, button) != nullptr) {
        return false;
    }
    // The dragon may have left while a golem wall still rests on a button; one covered button of
    // the colour is enough to refuse.
    for (const engine::Instance* b : w.collect(button)) {
        if (golem_wall_on(*b)) {
            return false;
        }
    }
    return true;
}

void Orb::on_step() {
    if (!lit) {
        if (may_relight()) {
            // This destroys the orb, so the step has to stop right after it.
            switch_state();
        }
        return;
    }
    if (colour == Colour::grey) {
        return; // no dragon of its own: always full
    }
    if (world().place_meeting(*this, x, y, board_types().dragon_of(colour)) != nullptr) {
        my_alpha = std::max(beam_dim_floor, my_alpha - beam_dim_step);
    } else {
        my_alpha = 1;
    }
}

void Orb::switch_state() {
    // The new state has to exist before this one goes, since carry reads from one and writes to
    // the other. Green paint armed with 2 frames left sits in timer 1 and continues there with 2.
    engine::Instance& fresh = world().create(orb_type(colour, !lit), x, y);
    // A recolour armed on the old state still happens: its log entry is written.
    (lit ? lit_paint : dark_paint).carry(*this, fresh);
    destroy();
}

void Orb::on_click() {
    (lit ? lit_paint : dark_paint).take(*this, colour);
}

void Orb::on_timer(int index) {
    if (const std::optional<Colour> c = lit_paint.recolour_of(index)) {
        // A recolour keeps the orb lit or dark as it was. If the new colour calls for the other
        // state, the fresh orb's own step or a button that is down switches it afterwards.
        PaintDrop::replace(*this, orb_type(*c, lit));
    }
}

void Orb::on_draw(engine::Canvas& canvas) {
    const OrbSprites& s = sprites_of(colour);
    const engine::SpriteId end = lit ? s.lit_end : s.dark_end;
    // The alpha applies to the beam alone; the end pieces are drawn at full strength. Their frames
    // 0 and 1 belong to the left and right ends, 2 and 3 to the two ends of a vertical beam.
    const double alpha = colour == Colour::grey ? 1 : my_alpha;
    // The beam first, so the emitters cap its ends.
    if (vertical == 0) {
        if (lit) {
            draw_piece(canvas, s.beam, image_index, x + 32, y + 28, 0, alpha);
        }
        draw_piece(canvas, end, 0, x - 8, y + 28);
        draw_piece(canvas, end, 1, x + 72, y + 28);
    } else {
        if (lit) {
            draw_piece(canvas, s.beam, image_index, x + 32, y + 24, 90, alpha);
        }
        draw_piece(canvas, end, 2, x + 32, y + 64);
        draw_piece(canvas, end, 3, x + 32, y - 16);
    }
    if (globals(world()).colorblind == 1) {
        static const engine::SpriteId symbol =
            engine::SpriteRegistry::global().find("spr_cblind_orb");
        const double f = cblind_frame;
        if (vertical == 0) {
            draw_piece(canvas, symbol, f, x - 12, y + 28);
            draw_piece(canvas, symbol, f, x + 76, y + 28);
        } else {
            draw_piece(canvas, symbol, f, x + 32, y + 68);
            draw_piece(canvas, symbol, f, x + 32, y - 20);
        }
    }
}

// ---------------------------------------------------------------- buttons

bool OrbButton::held() const {
    // A grey button skips the dragon test, so only a golem wall can hold it.
    if (colour != Colour::grey &&
        world().place_meeting(*this, x, y, board_types().dragon_of(colour)) != nullptr) {
        return true;
    }
    return golem_wall_on(*this);
}

void OrbButton::on_create() {
    image_index = 0;
    image_speed = 0;
    paintable = 1;
}

void OrbButton::on_step() {
    engine::World& w = world();
    // The holder is measured once, but down() is asked anew in each test, so a press darkens the
    // lasers within the same step. The release comes last and only raises the button. The orbs
    // come back through may_relight, which also looks at the other buttons of the colour.
    const bool holder = held();
    if (!down() && holder) {
        play_sound(w, "snd_beam_off", 0);
        image_index = 1;
        paintable = 0;
    }
    if (down()) {
        // Every step while down, so a laser that lit meanwhile goes dark again.
        w.for_each(ids().lit[colour_slot(colour)],
                   [](engine::Instance& orb) { static_cast<Orb&>(orb).switch_state(); });
    }
    if (down() && !holder) {
        play_sound(w, "snd_beam_on", 0);
        image_index = 0;
        paintable = 1;
    }
}

void OrbButton::on_click() {
    // The gate counts only at the moment of the drop: a button that is down refuses paint, but a
    // recolour armed before the press still fires.
    button_paint.take(*this, colour, paintable == 1);
}

void OrbButton::on_timer(int index) {
    if (const std::optional<Colour> c = button_paint.recolour_of(index)) {
        // The fresh button starts raised and paintable. If a golem wall or the dragon of its new
        // colour is on it, its own step presses it again.
        PaintDrop::replace(*this, orb_button_type(*c));
    }
}

void OrbButton::on_draw(engine::Canvas& canvas) {
    draw_self(canvas);
    if (globals(world()).colorblind == 1) {
        static const engine::SpriteId symbol =
            engine::SpriteRegistry::global().find("spr_cblind_orb_button");
        draw_piece(canvas, symbol, colourblind_frame(colour), x, y);
    }
}

// ---------------------------------------------------------------- types

engine::TypeId orb_type(Colour c, bool lit) {
    return lit ? ids().lit[colour_slot(c)] : ids().dark[colour_slot(c)];
}

engine::TypeId orb_button_type(Colour c) {
    return ids().button[colour_slot(c)];
}

void register_orb_types(engine::TypeRegistry& types) {
    OrbTypeIds& t = ids();
    // Looked up now and not on first use, so tower walls have to be registered before the orbs for
    // vertical beams to be recognised.
    t.tower_wall = types.find("obj_tower_wall");
    for (const Colour c : all_colours) {
        engine::TypeSpec orb;
        orb.depth = 45; // the beam in front of the dragons passing through it
        orb.mask = {0, 0, 63, 63};
        orb.draws_only = true; // its beam and emitters
        orb.stays = true;
        orb.sprite = coloured("spr_orb_", c, "_laser");
        t.lit[colour_slot(c)] = types.add<Orb>(coloured("obj_orb_", c, "_on"), orb, c, true);
        orb.sprite = coloured("spr_orb_", c, "_off");
        t.dark[colour_slot(c)] = types.add<Orb>(coloured("obj_orb_", c, "_off"), orb, c, false);

        engine::TypeSpec button;
        button.depth = 140; // on the floor, over the exits
        button.mask = {0, 0, 63, 63};
        button.stays = true;
        button.sprite = coloured("spr_orb_", c, "_button");
        t.button[colour_slot(c)] =
            types.add<OrbButton>(coloured("obj_orb_", c, "_button"), button, c);
    }
}

// ---------------------------------------------------------------- solver

namespace {

// Built from the id table on first use and then kept, so register_orb_types must have run by that
// time.
const engine::Types& every_orb_and_button() {
    static const engine::Types types([] {
        std::vector<engine::TypeId> all;
        for (const Colour c : all_colours) {
            all.insert(all.end(), {ids().lit[colour_slot(c)], ids().dark[colour_slot(c)],
                                   ids().button[colour_slot(c)]});
        }
        return all;
    }());
    return types;
}

} // namespace

bool orbs_quiet(const engine::World& w) {
    for (const engine::Instance* inst : w.collect(every_orb_and_button())) {
        if (lit_paint.pending(*inst)) {
            return false;
        }
        if (const auto* b = dynamic_cast<const OrbButton*>(inst)) {
            // A button that disagrees with its holder will be pressed or released in its next
            // step.
            if (b->held() != b->down()) {
                return false;
            }
        } else if (const auto& o = static_cast<const Orb&>(*inst); !o.lit) {
            if (o.may_relight()) {
                return false;
            }
        } else {
            // A lit orb is about to go dark while a button of its colour is down. A beam that is
            // still dimming does not count, as that affects only the drawing.
            for (const engine::Instance* b : w.collect(ids().button[colour_slot(o.colour)])) {
                if (static_cast<const OrbButton*>(b)->down()) {
                    return false;
                }
            }
        }
    }
    return true;
}

void key_orbs(const engine::World& w, std::vector<std::int32_t>& key) {
    std::vector<std::array<std::int32_t, 4>> parts;
    for (const engine::Instance* inst : w.collect(every_orb_and_button())) {
        const auto* b = dynamic_cast<const OrbButton*>(inst);
        // The type stands for both colour and lit state. A pressed button of type 40 at (128, 64)
        // gives 128, 64, 40, 1.
        parts.push_back({static_cast<std::int32_t>(std::lround(inst->x)),
                         static_cast<std::int32_t>(std::lround(inst->y)), inst->type(),
                         b != nullptr && b->down() ? 1 : 0});
    }
    // Switches replace instances, so equal boards may list them in different orders; sorting
    // removes that difference. Running recolour timers are not part of the key, so it describes
    // the orbs completely only while orbs_quiet holds.
    std::sort(parts.begin(), parts.end());
    for (const auto& p : parts) {
        key.insert(key.end(), p.begin(), p.end());
    }
}

} // namespace game
