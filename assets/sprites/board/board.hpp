#pragma once

#include "engine/gfx/sprite.hpp"

// The parts of the board's sprite group, each in its own file.
namespace assets::board {

void register_dragons(engine::SpriteRegistry& reg);       // dragons.cpp
void register_exits(engine::SpriteRegistry& reg);         // exits.cpp
void register_dragon_trails(engine::SpriteRegistry& reg); // trails.cpp
void register_markers(engine::SpriteRegistry& reg);       // markers.cpp: arrow, sleep Z, light

} // namespace assets::board
