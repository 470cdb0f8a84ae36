#pragma once

#include "engine/particles/particles.hpp"
#include "engine/runtime/world.hpp"

#include <cstdint>
#include <vector>

namespace game {

// What the three summons do to the board. Each takes effect once per level and writes
// one summon record; none counts a move. The golem and the minotaur are aimed on the
// running board by their pointers; the salamander's grant comes at the end of its
// cutscene.

// Column 1 of the golem's record: the only golem there is.
inline constexpr int golem_variant_plain = 1;

// Column 4 of the salamander's record.
inline constexpr int salamander_took_bottle = 1; // a red bottle stood on the board; it was taken
inline constexpr int salamander_new_icon = 2;    // neither bottle nor icon: a full icon was made
inline constexpr int salamander_filled_icon = 3; // no bottle but an icon: it got one more ink
// Columns 5 and 6 of the salamander's record: the red ink as it stood before the summon,
// for the undo. Column 6 is the red icon's count of ink arrivals, -1 when there was none.
inline constexpr int salamander_red_ink_before = 5;
inline constexpr int salamander_icon_before = 6;

// The golem's cell rule. A cell (its top-left corner) is free when no instance's
// collision box overlaps it; orb buttons do not count, so the wall can hold one down.
bool golem_cell_free(const engine::World& w, double cell_x, double cell_y);
// The whole rule for a release at (px, py): its cell is free and the point lies in the
// placement bounds, clear of the HUD column and the room's bottom edge.
bool golem_cell_allowed(const engine::World& w, double px, double py);

// The golem's release at (px, py), the minotaur's press at (px, py). Either way the cast
// ends: `summon_casting` 0 and the magic button released. A hit applies the effect,
// writes and commits the record, sets the summon's flag and, with `cutscene`, creates
// the summon's base at the room centre (once its type exists), which pauses the board.
// A miss costs nothing. Both answer whether they hit. Headless callers (the solver,
// tests) pass `cutscene` false to get the effect alone.
bool place_golem(engine::World& w, double px, double py, bool cutscene = true);
bool strike_minotaur(engine::World& w, double px, double py, bool cutscene = true);

// The salamander's red ink, called by its base at the end of the cutscene, right after
// the board resumes: a red bottle on the board is taken and its ink fills the red icon;
// without a bottle the red icon gets the ink, or a full red icon is made when there is
// none. Writes the record, sets `salamander_summoned` and ends the cast.
void salamander_grant(engine::World& w);

// Takes back the summon whose record is in `row` of the action log: the board, the HUD
// and the summon's flag as they stood before it. Leaves the log itself alone.
void undo_summon(engine::World& w, int row);

// For the solver: the summon flags and the golem walls' tiles, sorted.
void key_summons(const engine::World& w, std::vector<std::int32_t>& key);

// obj_summon_g_pointer: the golem's aim. It waits out of sight for the first release,
// places the golem there or misses, and ends; meanwhile it lights every free cell.
class GolemPointer : public engine::Object<GolemPointer> {
public:
    int active = 0;
    int particle_spawn = 0;
    double pos_x = 0, pos_y = 0;
    double square_size = 1;
    double square_change = 0.01;
    engine::ParticleTypeId Summon_Particle = engine::no_particle_type;

    void on_create() override;
    void on_release_anywhere() override;
    void on_draw(engine::Canvas& canvas) override;
};

// obj_summon_m_pointer: the minotaur's aim. The first frame the button is down it strikes
// the chain under the pointer, any colour, or misses, and ends. While it waits every
// chain shows its ring.
class MinotaurPointer : public engine::Object<MinotaurPointer> {
public:
    int active = 0;
    int minotaur_chain_type = 0;
    int particle_spawn = 0;
    double pos_x = 0, pos_y = 0;
    engine::ParticleTypeId Summon_Particle = engine::no_particle_type;

    void on_create() override;
    void on_held_anywhere() override;
};

// obj_golem_wall: the golem's block on one cell. It stops every dragon and holds down an
// orb button under it, which it marks with a pulsing glow of the button's colour.
class GolemWall : public engine::Object<GolemWall> {
public:
    double glow_alpha = 0.8;
    double glow_alpha_step = 0.01;

    void on_step() override;
    void on_draw(engine::Canvas& canvas) override;
};

void register_summon_effect_types(engine::TypeRegistry& types);

} // namespace game
