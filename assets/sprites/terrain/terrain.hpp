#pragma once

#include "engine/gfx/sprite.hpp"

// The parts of the terrain's sprite group, each in its own file.
namespace assets::terrain {

void register_blocks(engine::SpriteRegistry& reg);  // blocks.cpp: the four 47-picture strips
void register_pieces(engine::SpriteRegistry& reg);  // pieces.cpp: deny, tower wall, water gate
void register_effects(engine::SpriteRegistry& reg); // effects.cpp: leaves, glints, flicker, ...

} // namespace assets::terrain
