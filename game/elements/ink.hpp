#pragma once

#include "engine/runtime/world.hpp"
#include "game/board/action_log.hpp"
#include "game/board/colour.hpp"
#include "game/board/particle_types.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace game {

// ---- The paint drop: what every paintable element does in its click handler.

// What an element kind writes to the action log when it takes paint.
struct Paintable {
    int kind;            // column 3 of a paint record
    int effect_base;     // first code of its triplet family
    int code_offset = 0; // added to the former colour code in column 4 (5 for a dark orb)
};

inline constexpr Paintable paintable_chains{paint_kind_chains, effect_chains};
inline constexpr Paintable paintable_door{paint_kind_door, effect_door};
inline constexpr Paintable paintable_bumper_top{paint_kind_bumper_top, effect_bumper_top};
inline constexpr Paintable paintable_bumper_bot{paint_kind_bumper_bot, effect_bumper_bot};
inline constexpr Paintable paintable_bumper_side{paint_kind_bumper_side, effect_bumper_side};
inline constexpr Paintable paintable_rune{paint_kind_rune, effect_rune};
inline constexpr Paintable paintable_orb_on{paint_kind_orb, effect_orb_on};
inline constexpr Paintable paintable_orb_off{paint_kind_orb, effect_orb_off, 5};
inline constexpr Paintable paintable_orb_button{paint_kind_orb_button, effect_orb_button};

// One paintable element kind: what it logs and which of its timers carries the recolour
// to each paint colour. An element keeps one PaintDrop constant and calls it, e.g.
//   constexpr PaintDrop chains_paint{paintable_chains, {4, 2, 1, 3}};
//   void Chains::on_click() { chains_paint.take(*this, colour); }
//   void Chains::on_timer(int i) {
//       if (const auto c = chains_paint.recolour_of(i)) PaintDrop::replace(*this, type_of(*c));
//   }
// An element with its own logging (a bumper under its own dragon) uses the steps apart:
// offered, may_take, schedule, then log or its own record.
struct PaintDrop {
    static constexpr int delay = 3; // frames from the drop to the recolour

    Paintable what;
    // The recolour timer of each paint colour: red, green, blue, yellow (-1 for none). An
    // element that keeps a single countdown for every colour (a rune) names one timer
    // four times and remembers the colour itself.
    std::array<int, 4> timers;

    // The paint colour that is on when it differs from `own`; grey takes all four. A rune
    // passes its current colour. None once another element took this release's drop.
    static std::optional<Colour> offered(const engine::World& w, Colour own);
    // Any of the element's recolours is counting down.
    bool pending(const engine::Instance& self) const;
    // The gate is open and no recolour is pending: a second drop inside the delay would
    // replace the pending recolour while its log entry stays.
    bool may_take(const engine::Instance& self, bool gate_open = true) const;
    // Arms the recolour to `paint`, `delay` frames on; the release's drop is taken.
    void schedule(engine::Instance& self, Colour paint) const;
    // The log entry of a drop on the element at (x, y), whose colour code was `former`:
    // a new paint record while every dragon stands still, otherwise a triplet on the
    // newest record. A triplet belongs on a slide record only: while the newest record
    // is none (nothing to undo, or a paint or summon record) a paint record is written.
    void log(engine::World& w, int x, int y, int former) const;
    // The whole drop: offered, may_take, schedule, log. Answers the paint taken, or none
    // for a refused drop, which changes nothing.
    std::optional<Colour> take(engine::Instance& self, Colour own, bool gate_open = true) const;
    // The paint colour a fired timer stands for (for a timer named once).
    std::optional<Colour> recolour_of(int timer) const;
    // Carries pending recolours over to an instance that replaces `from` (an orb switch).
    void carry(const engine::Instance& from, engine::Instance& to) const;
    // The recolour: a fresh instance of `type` at the element's position runs its own
    // creation; the element ends.
    static engine::Instance& replace(engine::Instance& self, engine::TypeId type);
};

// ---- Ink: bottles on the board, sparkles, HUD bottle icons, paint blobs, splashes.

// obj_ink_bottle_red and its colours: taken by the dragon of its colour.
class InkBottle : public engine::Object<InkBottle> {
public:
    explicit InkBottle(Colour c) : colour(c) {}
    Colour colour;

    void on_create() override;
    void on_collision(engine::Instance& other) override;
    void on_draw(engine::Canvas& canvas) override;
};

// obj_sparkle_red and its colours: the taken ink flying to its HUD icon.
class Sparkle : public engine::Object<Sparkle> {
public:
    explicit Sparkle(Colour c) : colour(c) {}
    Colour colour;
    // The tile of the bottle it came from: the rewind removes this bottle's sparkle only.
    int bottle_x = 0;
    int bottle_y = 0;
    InkTypes particles;
    engine::ParticleEmitterId emitter = engine::no_particle_emitter;

    void on_create() override;
    void on_timer(int index) override;
    void on_step() override;
    void on_collision(engine::Instance& other) override;
    // Ends with its emitter.
    void end();
};

// obj_bottle_red_menu and its colours: the HUD icon, empty or full.
class BottleIcon : public engine::Object<BottleIcon> {
public:
    explicit BottleIcon(Colour c) : colour(c) {}
    Colour colour;
    // Inks that reached the icon and were not taken back: the icon stays full while one
    // remains, so undoing one of two bottles of a colour keeps the other's ink.
    int arrivals = 0;

    void on_create() override;
    void on_collision(engine::Instance& other) override;
    void on_press() override;
    void on_release_anywhere() override;
    void on_draw(engine::Canvas& canvas) override;

    // A sparkle's arrival (also the salamander's red ink): splash, full, ink flag 1.
    void fill();
    // Takes one arrival back; the last one leaves the icon empty and the ink flag 0.
    void drain();
};

// obj_blob_red and its colours: the paint under the pointer while paint mode is on.
class Blob : public engine::Object<Blob> {
public:
    explicit Blob(Colour c) : colour(c) {}
    Colour colour;
    InkTypes particles;
    engine::ParticleEmitterId emitter = engine::no_particle_emitter;

    void on_create() override;
    void on_step() override;
    void on_click() override;
    // Splash, sound, gone.
    void end();
};

// obj_ink_splash_red and its colours: one run of its animation.
class InkSplash : public engine::Object<InkSplash> {
public:
    void on_animation_end() override;
};

// The HUD icon of a colour, if the level has one.
BottleIcon* bottle_icon(engine::World& w, Colour c);

// The rewind of a taken bottle (effect_bottle_taken at (x, y)): the bottle stands there
// again. If its sparkle still flies, that sparkle alone goes (and the ink trails with
// it); if its ink arrived, that arrival is taken back from the icon.
void undo_bottle_taken(engine::World& w, Colour c, int x, int y);

// For the solver: no ink is on its way to the HUD.
bool ink_at_rest(const engine::World& w);
// For the solver: the bottles still standing and the four ink flags.
void ink_key(const engine::World& w, std::vector<std::int32_t>& key);

void register_ink_types(engine::TypeRegistry& types);

} // namespace game
