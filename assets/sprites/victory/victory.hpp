#pragma once

#include "engine/gfx/sprite.hpp"

// The parts of the victory and results sprite group, each in its own file.
namespace assets::victory {

void register_panel(engine::SpriteRegistry& reg);   // panel.cpp: panel and captions
void register_stars(engine::SpriteRegistry& reg);   // stars.cpp: big and small stars
void register_buttons(engine::SpriteRegistry& reg); // buttons.cpp: Replay, Next, OK
void register_results(engine::SpriteRegistry& reg); // results.cpp: the results picture

} // namespace assets::victory
