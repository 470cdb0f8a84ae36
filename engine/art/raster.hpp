#pragma once

#include "engine/gfx/sprite.hpp"

#include <cstdint>
#include <vector>

namespace engine {

// Pixels of one rendered sprite frame: premultiplied ARGB, 32 bits each, row-major,
// as cairo's ARGB32 format lays them out in memory on a little-endian machine.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> argb;
};

// Renders frame `frame` of a sprite with its draw function. A sprite without one
// renders transparent.
Pixels rasterize(const SpriteDef& sprite, int frame);

// Renders frame `frame` into `dest`, whose rows are `stride` pixels apart: the same pixels
// as rasterize, without a second copy of the frame (which matters for room-size art).
void rasterize_into(const SpriteDef& sprite, int frame, std::uint32_t* dest, int stride);

// Renders every frame side by side in one strip (frame k at x = k × width).
Pixels rasterize_strip(const SpriteDef& sprite);

} // namespace engine
