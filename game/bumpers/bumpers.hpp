#pragma once

#include "engine/particles/particles.hpp"
#include "engine/runtime/world.hpp"
#include "game/board/colour.hpp"

#include <array>
#include <cstdint>
#include <vector>

namespace game {

class Dragon;

// Bottom bumpers push a dragon down, top bumpers up, side bumpers right (or left).
enum class BumperKind : std::uint8_t { bot, top, side };

// A bumper is a pad mounted on a tile's edge, and its position is that tile's corner:
// - bottom: on the tile's top edge, hanging into the tile; it turns dragons on its
//   own tile;
// - top: on the tile's top edge, standing up out of it (usually out of a wall); it
//   turns dragons on the tile above;
// - side: on the tile's left edge. It faces left when its own tile is a wall and then
//   turns dragons on the tile to the left; otherwise it faces right and turns dragons
//   on its own tile.
// The mask spans the middle half of the acted-on tile across the push and reaches
// from the mount line along it, so that the trigger and confirm zones catch a dragon
// crossing that tile at any speed from any side, keep a blocked one for the reversal
// test and let a freely pushed one go (bumpers.cpp says how long it is, and why).
//
// The bump cycle: a dragon it acts on in the trigger zone arms the bump 3 frames
// later; the bump snaps the dragon found in the confirm zone to the grid and pushes it
// on at its start speed; 4 frames later a dragon still there is sent back the way it
// came; 22 frames after the bump the bumper is at rest again. Nothing of it is logged.
class Bumper : public engine::Object<Bumper> {
public:
    Bumper(Colour c, BumperKind k) : colour(c), kind(k) {}

    Colour colour;
    BumperKind kind;
    int paintable = 1;             // 0 from a bump to its reversal test
    int bumping = 0;               // 1 from the trigger to the reset
    double direction_overload = 0; // the pushed dragon's direction before the bump
    int dragon_met = 0;            // what the current look found: 1 red, 2 blue, 3 green, 4 yellow
    int leftside = 0;              // side bumpers: 1 facing left, decided at creation
    engine::ParticleTypeId Bumper_Particle = engine::no_particle_type;
    engine::ParticleEmitterId Bumper_Emitter = engine::no_particle_emitter;
    // Repainted under its own standing dragon: the dragon's slide record is written and
    // the bumper that replaces this one launches it.
    int launches = 0;
    // Made by such a repaint: its first bump or miss ends the launch window.
    int launching = 0;
    // One bit per colour code: the dragons it acts on that stood still in its trigger zone
    // when the cycle began. Moving one of them is that dragon's own slide, logged as one.
    int standing = 0;

    // Paint is refused while this holds: from a bump to its reversal test.
    bool busy() const { return paintable == 0; }
    // Whether it turns the dragon of that colour: grey turns all four, the others all
    // but their own.
    bool acts_on(Colour dragon) const { return colour == Colour::grey || dragon != colour; }
    // Between its reversal test (or a miss) and the reset: nothing more happens before
    // the reset.
    bool settling() const { return bumping == 1 && timer(5) < 0 && timer(7) < 0; }
    // Whether a dragon it acts on overlaps its trigger zone. A dragon that the player
    // holds or that winds up counts in no zone: its move is under way.
    bool dragon_in_trigger_zone() const;

    void on_create() override;
    void on_step() override;
    void on_timer(int index) override;
    // The paint drop.
    void on_click() override;
    void on_draw(engine::Canvas& canvas) override;

private:
    struct Offset {
        double dx, dy;
    };
    struct Geometry;
    const Geometry& geometry() const;
    static const Geometry& geometry_of(BumperKind kind, bool facing_left);
    // Decides a side bumper's facing: left when a wall stands on its right.
    bool wall_on_right() const;
    void bump();
    void burst_stars();
    void reversal_test();
    void rest();
    // The dragon of that colour in the zone at `zone` from its position, unless it is
    // held or winding up.
    Dragon* dragon_in(const Offset& zone, Colour c) const;
    // Tests the confirm zone for the dragons it acts on, in the given order; the last
    // one found is the one acted on.
    Dragon* confirm(bool reversal);
    void push(Dragon& dragon, double direction, int movement);
    void log_standing_push(const Dragon& dragon, int movement);
    // The dragon of its own colour standing in it, whom a repaint sets off.
    Dragon* own_dragon() const;
    void end_launch();
};

void register_bumper_types(engine::TypeRegistry& types);

// The bumper type of a colour and kind (obj_bumper_red_bot and the like).
engine::TypeId bumper_type(Colour c, BumperKind k);
const std::vector<engine::TypeId>& bumper_types();

// For the solver: every bumper has settled, counting one that keeps re-bumping a dragon
// pinned in it as steady; and the bumpers' part of a board's key (type, tile, facing),
// in an order that does not depend on when they were made.
bool bumpers_quiet(const engine::World& w);
void key_bumpers(const engine::World& w, std::vector<std::int32_t>& key);

} // namespace game
