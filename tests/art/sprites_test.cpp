#include "assets/sprites/sprites.hpp"
#include "engine/art/draw.hpp"
#include "engine/art/family.hpp"
#include "engine/art/raster.hpp"
#include "engine/gfx/sprite.hpp"

#include <algorithm>
#include <cairo.h>
#include <gtest/gtest.h>
#include <set>
#include <string>

namespace {

using engine::SpriteRegistry;
using engine::art::Hue;

// The game's sprites in a registry of their own: other suites add test sprites to the
// global one.
const SpriteRegistry& sprites() {
    static const SpriteRegistry reg = [] {
        SpriteRegistry r;
        assets::register_sprites(r);
        return r;
    }();
    return reg;
}

const engine::SpriteDef& sprite(const std::string& name) {
    const engine::SpriteId id = sprites().find(name);
    EXPECT_NE(id, engine::no_sprite) << name;
    return sprites().get(id);
}

int max_alpha(const engine::Pixels& px) {
    std::uint32_t a = 0;
    for (const std::uint32_t p : px.argb) {
        a = std::max(a, p >> 24);
    }
    return static_cast<int>(a);
}

TEST(Sprites, EveryOneHasAShapeAndDrawsItsFirstAndLastFrame) {
    const auto& reg = sprites();
    ASSERT_GT(reg.size(), 0u);
    std::set<std::string> names;
    for (std::size_t i = 0; i < reg.size(); ++i) {
        const auto& d = reg.get(static_cast<engine::SpriteId>(i));
        SCOPED_TRACE(d.name);
        EXPECT_TRUE(names.insert(d.name).second);
        EXPECT_EQ(d.name.rfind("spr_", 0), 0u);
        EXPECT_GT(d.width, 0);
        EXPECT_GT(d.height, 0);
        EXPECT_GE(d.frames, 1);
        ASSERT_TRUE(d.draw);
        // Visibly drawn, not a faint leftover: a quarter of full opacity somewhere.
        EXPECT_GE(max_alpha(engine::rasterize(d, 0)), 64);
        EXPECT_GE(max_alpha(engine::rasterize(d, d.frames - 1)), 64);
    }
}

TEST(Sprites, RegisteringAgainRedefinesUnderTheSameIds) {
    SpriteRegistry reg;
    assets::register_sprites(reg);
    const std::size_t count = reg.size();
    const engine::SpriteId wave = reg.find("spr_blue_wave");
    assets::register_sprites(reg);
    EXPECT_EQ(reg.size(), count);
    EXPECT_EQ(reg.find("spr_blue_wave"), wave);
}

TEST(DragonSprites, EveryColourHasItsStripsWithTheFrameCountsTheGameTimesBy) {
    struct Case {
        const char* pattern;
        int frames;
    };
    // Wave: 16 frames at half speed fill the 32 frames before the idle look returns.
    // Sleep: the loop restarts at frame 4 every 27 frames at a third of a frame per
    // frame, so 4..12. Wind-ups: 6 frames, since the animation advances before the draw:
    // the 5-frame wind-up shows 1..5 and the 5-frame landing 4..0.
    static constexpr Case cases[] = {
        {"spr_{c}_idle", 8},      {"spr_{c}_wave", 16},   {"spr_{c}_sleep", 13},
        {"spr_{c}_go_right", 6},  {"spr_{c}_go_left", 6}, {"spr_{c}_move_right", 8},
        {"spr_{c}_move_left", 8}, {"spr_{c}_move_up", 8}, {"spr_{c}_move_down", 8},
        {"spr_exit_{c}", 1},      {"spr_{c}_splash", 16},
    };
    for (const Hue hue : engine::art::dragon_hues) {
        for (const Case& c : cases) {
            const std::string name = engine::art::family_name(c.pattern, hue);
            SCOPED_TRACE(name);
            EXPECT_EQ(sprite(name).frames, c.frames);
        }
        const bool green = hue == Hue::green;
        for (const char* vertical : {"spr_{c}_go_up", "spr_{c}_go_down"}) {
            const std::string name = engine::art::family_name(vertical, hue);
            EXPECT_EQ(sprites().find(name) != engine::no_sprite, !green) << name;
        }
        EXPECT_EQ(sprites().find(engine::art::family_name("spr_{c}_go_vert", hue)) !=
                      engine::no_sprite,
                  green);
    }
}

TEST(DragonSprites, MaskIsExactlyTheOwnTile) {
    for (const Hue hue : engine::art::dragon_hues) {
        for (const char* p : {"spr_{c}_idle", "spr_{c}_wave", "spr_{c}_sleep", "spr_{c}_go_right",
                              "spr_{c}_go_left", "spr_{c}_move_right", "spr_{c}_move_left",
                              "spr_{c}_move_up", "spr_{c}_move_down"}) {
            const auto& d = sprite(engine::art::family_name(p, hue));
            SCOPED_TRACE(d.name);
            EXPECT_EQ(d.width, 64);
            EXPECT_EQ(d.height, 64);
            EXPECT_EQ(d.origin_x, 0);
            EXPECT_EQ(d.origin_y, 0);
            EXPECT_EQ(d.collision_box(), (engine::MaskRect{0, 0, 63, 63}));
        }
    }
}

TEST(DragonSprites, ColoursComeOutDifferentFromOneDesign) {
    const auto red = engine::rasterize(sprite("spr_red_idle"), 0);
    for (const char* other : {"spr_green_idle", "spr_blue_idle", "spr_yellow_idle"}) {
        EXPECT_NE(engine::rasterize(sprite(other), 0).argb, red.argb) << other;
    }
}

TEST(MarkerSprites, OriginsAreWhereTheGamePlacesThem) {
    struct Case {
        const char* name;
        double ox;
        double oy;
    };
    static constexpr Case cases[] = {
        {"spr_select_arrow", 0, 16},     // inner base of an arrow pointing right
        {"spr_sleep_z", 16, 16},         // centre
        {"spr_lighting_circle", 64, 64}, // centre; 128 across lights two tiles at scale 1
        {"spr_cblind_exit", 32, 32},     // drawn at the exit tile's centre
        {"spr_red_splash", 32, 32},      // the exit tile's top-left inside a wider burst
    };
    for (const Case& c : cases) {
        const auto& d = sprite(c.name);
        EXPECT_EQ(d.origin_x, c.ox) << c.name;
        EXPECT_EQ(d.origin_y, c.oy) << c.name;
    }
    EXPECT_EQ(sprite("spr_lighting_circle").width, 128);
}

TEST(ColourBlindSymbols, DifferInShapeFrameByFrame) {
    std::set<engine::art::Symbol> shapes;
    for (const Hue hue : engine::art::all_hues) {
        shapes.insert(engine::art::symbol_for(hue));
    }
    EXPECT_EQ(shapes.size(), engine::art::all_hues.size());

    const auto& cb = sprite("spr_cblind_exit");
    ASSERT_EQ(cb.frames, 4);
    std::set<std::vector<std::uint32_t>> frames;
    for (int k = 0; k < cb.frames; ++k) {
        frames.insert(engine::rasterize(cb, k).argb);
    }
    EXPECT_EQ(frames.size(), 4u);
}

TEST(ColourFamily, OneDrawingFunctionServesEveryColourUnderItsOwnName) {
    SpriteRegistry reg;
    engine::SpriteDef shape;
    shape.width = 4;
    shape.height = 4;
    shape.frames = 2;
    std::vector<std::pair<int, Hue>> calls;
    engine::art::add_family(
        reg, "spr_{c}_thing_{c}", engine::art::dragon_hues, shape,
        [&calls](cairo_t*, int frame, Hue hue) { calls.emplace_back(frame, hue); });
    EXPECT_TRUE(calls.empty()) << "registration must not draw";
    ASSERT_EQ(reg.size(), 4u);
    const engine::SpriteDef& blue = reg.get(reg.find("spr_blue_thing_blue"));
    EXPECT_EQ(blue.frames, 2);
    engine::rasterize(blue, 1);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], std::make_pair(1, Hue::blue));
}

} // namespace

// A strip wider than one cairo surface may be still renders, every frame in its place.
TEST(Rasterize, StripsWiderThanOneSurfaceRenderEveryFrame) {
    engine::SpriteDef wide;
    wide.name = "spr_test_wide_strip";
    wide.width = 1000;
    wide.height = 4;
    wide.frames = 40;
    wide.draw = [](cairo_t* cr, int frame) {
        cairo_rectangle(cr, frame, 0, 1, 1); // one pixel, moving with the frame
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_fill(cr);
    };
    const engine::Pixels strip = engine::rasterize_strip(wide);
    ASSERT_EQ(strip.width, 40000);
    for (int k = 0; k < 40; ++k) {
        const std::size_t at = static_cast<std::size_t>(k * 1000 + k);
        EXPECT_EQ(strip.argb[at], 0xFFFFFFFFu) << k;
    }
}

// Rendering into a bigger buffer gives exactly the frame's own pixels, in place, and
// leaves the rest alone: a frame looks the same wherever a sheet puts it.
TEST(Rasterize, IntoABufferGivesTheFramesPixelsInPlace) {
    const engine::SpriteDef& def = sprite("spr_red_splash");
    for (const int frame : {0, def.frames / 2}) {
        const engine::Pixels one = engine::rasterize(def, frame);
        const int stride = def.width + 5;
        std::vector<std::uint32_t> page(static_cast<std::size_t>(stride * (def.height + 4)),
                                        0x01020304u);
        engine::rasterize_into(def, frame, page.data() + 2 * stride + 3, stride);
        for (int y = 0; y < def.height + 4; ++y) {
            for (int x = 0; x < stride; ++x) {
                const bool inside = y >= 2 && y < def.height + 2 && x >= 3 && x < def.width + 3;
                const std::uint32_t want =
                    inside ? one.argb[static_cast<std::size_t>((y - 2) * def.width + x - 3)]
                           : 0x01020304u;
                ASSERT_EQ(page[static_cast<std::size_t>(y * stride + x)], want)
                    << "frame " << frame << " at " << x << ", " << y;
            }
        }
    }
}
