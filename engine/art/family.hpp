#pragma once

#include "engine/art/palette.hpp"
#include "engine/gfx/sprite.hpp"

#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace engine::art {

// Draws frame `frame` of one family design in colour `hue`.
using FamilyDrawFn = std::function<void(cairo_t*, int frame, Hue hue)>;

// The pattern with "{c}" replaced by the colour word: "spr_{c}_idle" -> "spr_red_idle".
std::string family_name(std::string_view pattern, Hue hue);

// Registers one sprite per colour from one drawing function. `shape` gives the size,
// frames, origin and mask; its name and draw function are ignored. Nothing is drawn
// here: each sprite's draw function calls `draw` with its colour later.
void add_family(SpriteRegistry& registry, std::string_view pattern, std::span<const Hue> hues,
                const SpriteDef& shape, const FamilyDrawFn& draw);

} // namespace engine::art
