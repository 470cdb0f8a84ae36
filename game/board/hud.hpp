#pragma once

#include "engine/gfx/canvas.hpp"
#include "engine/runtime/world.hpp"
#include "game/board/globals.hpp"

namespace game {

// A level's rating, as `level_result` stores it.
enum class Rating : int { none = 0, silver = 1, gold = 2 };

// What the move count alone earns: the rating a finished level stores.
Rating moves_rating(const Globals& g);
// No summon's effect stands. A level without chains keeps the minotaur at -1.
bool no_summon_used(const Globals& g);
// What the HUD, the victory's stars and its caption show: a summon costs the stars.
Rating shown_rating(const Globals& g);

// The HUD column's background and, at its foot, the move counter with both limits.
// The level controller draws it from the globals every frame.
void draw_hud(const engine::World& w, engine::Canvas& canvas);

} // namespace game
