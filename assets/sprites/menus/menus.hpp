#pragma once

#include "engine/art/draw.hpp"
#include "engine/gfx/sprite.hpp"

// The parts of the menus sprite group, each in its own file.
namespace assets::menus {

// The menus' wood and brass, the same as the victory panel's.
inline constexpr engine::art::Shades wood{engine::art::Rgb::hex(0xB98452),
                                          engine::art::Rgb::hex(0x8C5B35),
                                          engine::art::Rgb::hex(0x5B3920)};
inline constexpr engine::art::Shades brass{engine::art::Rgb::hex(0xFFEBA6),
                                           engine::art::Rgb::hex(0xD9A544),
                                           engine::art::Rgb::hex(0x8A5F22)};

// Darkens the top of a sunken shape: `colour` at `alpha` along `top`, clear `depth` below.
void top_shade(cairo_t* cr, const engine::art::Path& shape, double top, double depth,
               engine::art::Rgb colour, double alpha);

// options_window.cpp: the options window with its opening and closing animations.
void register_options_window(engine::SpriteRegistry& reg);
// options_controls.cpp: volume arrows and dots, the colour-blind checkbox, Back.
void register_options_controls(engine::SpriteRegistry& reg);

} // namespace assets::menus
