/*
 * Registers the built-in particle shapes, rasterises the first frame of each and checks that it
 * can be centred, tinted and blended, then checks that registering twice leaves the ids alone.
 */
#include "engine/art/raster.hpp"
#include "engine/particles/particles.hpp"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>

namespace engine {
namespace {

std::uint32_t alpha_of(std::uint32_t argb) {
    return argb >> 24;
}

// Premultiplied white: every colour channel equals the alpha.
bool is_white(std::uint32_t argb) {
    // Half transparent white is 0x80808080 here; 0x80FFFFFF would fail, as its channels exceed its
    // alpha.
    const std::uint32_t a = alpha_of(argb);
    return ((argb >> 16) & 0xFF) == a && ((argb >> 8) & 0xFF) == a && (argb & 0xFF) == a;
}

TEST(ParticleShapes, EveryShapeIsACentredTintableImage) {
    register_particle_shapes();
    for (int k = 0; k < particle_shape_count; ++k) {
        // Counting through the shapes needs enum values that run from 0 without gaps.
        const auto shape = static_cast<ParticleShape>(k);
        const SpriteId id = particle_shape_sprite(shape);
        ASSERT_TRUE(SpriteRegistry::global().valid(id)) << k;
        const SpriteDef& def = SpriteRegistry::global().get(id);
        SCOPED_TRACE(def.name);
        // Dividing by 2.0 keeps the half pixel: a width of 7 needs an origin of 3.5.
        EXPECT_EQ(def.origin_x, def.width / 2.0);
        EXPECT_EQ(def.origin_y, def.height / 2.0);
        EXPECT_EQ(def.mask_kind, MaskKind::none);

        const Pixels px = rasterize(def, 0);
        const auto at = [&](int x, int y) {
            // Pixels are stored row by row from the top left.
            return px.argb[static_cast<std::size_t>(y * px.width + x)];
        };
        // The sphere is shaded grey on purpose; everything else is pure white.
        if (shape != ParticleShape::sphere) {
            for (const std::uint32_t p : px.argb) {
                ASSERT_TRUE(is_white(p));
            }
        }
        // Takes the strongest pixel of the middle row, so a shape that is hollow at its centre
        // still passes.
        std::uint32_t strongest = 0;
        for (int x = 0; x < px.width; ++x) {
            strongest = std::max(strongest, alpha_of(at(x, px.height / 2)));
        }
        EXPECT_GT(strongest, 128u) << "clearly visible across its middle";
        if (shape != ParticleShape::pixel) {
            EXPECT_EQ(alpha_of(at(0, 0)), 0u) << "corner transparent";
            EXPECT_EQ(alpha_of(at(px.width - 1, px.height - 1)), 0u) << "corner transparent";
        }
    }
}

TEST(ParticleShapes, RegisteringAgainKeepsTheIds) {
    const SpriteId disk = particle_shape_sprite(ParticleShape::disk);
    register_particle_shapes();
    EXPECT_EQ(SpriteRegistry::global().find("spr_pt_disk"), disk);
}

} // namespace
} // namespace engine
