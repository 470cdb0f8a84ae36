#pragma once

#include "engine/gfx/sprite.hpp"

// The parts of the ink sprite group, each in its own file.
namespace assets::ink {

void register_bottles(engine::SpriteRegistry& reg); // bottles.cpp: board bottles, HUD icons
void register_effects(engine::SpriteRegistry& reg); // effects.cpp: sparkle, blob, splash

} // namespace assets::ink
