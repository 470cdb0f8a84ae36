#pragma once

// The parts of the board's sprite group, each in its own file.
namespace assets::board {

void register_dragons();       // dragons.cpp
void register_exits();         // exits.cpp
void register_dragon_trails(); // trails.cpp
void register_markers();       // markers.cpp: aiming arrow, sleep Z, light circle

} // namespace assets::board
