#include "engine/art/raster.hpp"
#include "engine/audio/fake_audio.hpp"
#include "engine/gfx/recording_canvas.hpp"
#include "game/board/board_types.hpp"
#include "game/board/scenery.hpp"
#include "tests/support/board.hpp"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <set>
#include <utility>

namespace {

using engine::DrawCall;

engine::TypeId type(std::string_view name) {
    return game::game_types().require(name);
}

// A level room with a room after it, started on `canvas` so that what the level's
// creation draws off screen is recorded too.
test::Harness started(engine::RoomDef room, engine::Canvas* canvas = nullptr) {
    engine::RoomDef after;
    after.name = "after";
    test::Harness h(game::make_world_with_rooms({std::move(room), after}, 7));
    h.world().set_canvas(canvas);
    h.world().start_room(0);
    return h;
}

// Walls around the standard play area, a few inside it, and a dragon on a free tile.
const std::vector<std::string> walled = {
    "####################", "###R..........#....#", "###...##.........r.#", "###...............##",
    "####################", "###..#.............#", "###................#", "###.....###........#",
    "###................#", "###.............#..#", "####################",
};

game::RandomBg& decorations(test::Harness& h) {
    return dynamic_cast<game::RandomBg&>(*h.world().first(type("obj_random_bg")));
}

TEST(FloorDecorations, LieOnFreeTilesOfTheScatterAreaWithTheirFloorStylesSet) {
    struct Case {
        int floor_style;
        std::vector<std::pair<std::string, int>> runs; // strip, how many, in order
        int images_of_first;
    };
    const Case cases[] = {
        {0, {{"spr_floor0_deco1", 10}, {"spr_floor0_deco2", 15}}, 9},
        {1, {{"spr_floor1_deco1", 8}, {"spr_floor1_deco2", 12}, {"spr_floor1_deco3", 3}}, 7},
        {2,
         {{"spr_floor2_deco1", 12},
          {"spr_floor2_deco2", 15},
          {"spr_floor2_deco3", 5},
          {"spr_floor2_deco4", 8},
          {"spr_floor2_deco5", 8}},
         7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.floor_style);
        engine::RoomDef room = test::board_room(walled);
        room.floor_style = c.floor_style;
        test::Harness h = started(room);
        const game::RandomBg& bg = decorations(h);
        EXPECT_EQ(bg.bg_index, c.floor_style + 1);

        // Free means no wall over the tile's middle; the dragon's tile is free.
        std::set<std::pair<int, int>> free;
        for (int col = 3; col <= 18; ++col) {
            for (int row = 1; row <= 10; ++row) {
                if (walled[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] != '#') {
                    free.insert({col * 64, row * 64});
                }
            }
        }
        std::set<std::pair<int, int>> listed;
        for (const auto& t : bg.empty_map_tile) {
            listed.insert({t.x, t.y});
        }
        EXPECT_EQ(listed, free);
        EXPECT_EQ(bg.empty_map_tile.size(), free.size()); // each tile once

        std::size_t k = 0;
        for (const auto& [strip, count] : c.runs) {
            const engine::SpriteId sprite = engine::sprite_id(strip);
            const int images = engine::SpriteRegistry::global().get(sprite).frames;
            for (int i = 0; i < count; ++i, ++k) {
                ASSERT_LT(k, bg.bg_object_array.size());
                const auto& d = bg.bg_object_array[k];
                EXPECT_EQ(d.sprite, sprite) << k;
                EXPECT_GE(d.image, 0);
                EXPECT_LT(d.image, images);
                // 10 to 63 pixels into a free tile: never in the HUD column.
                const int tx = static_cast<int>(d.x) / 64 * 64;
                const int ty = static_cast<int>(d.y) / 64 * 64;
                EXPECT_TRUE(free.contains({tx, ty})) << d.x << "," << d.y;
                EXPECT_GE(d.x - tx, 10);
                EXPECT_GE(d.y - ty, 10);
                EXPECT_GE(d.x, 192);
            }
        }
        EXPECT_EQ(bg.bg_object_array.size(), k);
        EXPECT_EQ(engine::SpriteRegistry::global().get(bg.bg_object_array[0].sprite).frames,
                  c.images_of_first);
    }
}

TEST(FloorDecorations, NoneWithoutAFreeTileOrAKnownFloorStyle) {
    // Every tile of the scatter area walled: nothing to pick from, nothing placed. The
    // dragon and its exit stand in the top row, outside the scatter area.
    std::vector<std::string> full(11, "####################");
    full[0] = "###R.r##############";
    engine::RoomDef room = test::board_room(full);
    test::Harness h = started(room);
    EXPECT_TRUE(decorations(h).empty_map_tile.empty());
    EXPECT_TRUE(decorations(h).bg_object_array.empty());
    engine::RecordingCanvas canvas;
    h.world().set_canvas(&canvas);
    h.run(1);
    EXPECT_TRUE(canvas.sprites_of(engine::sprite_id("spr_floor0_deco1")).empty());

    // An open room scatters over all 160 tiles; a room of no floor style draws nothing.
    room = test::board_room({"###R.r"});
    room.floor_style = -1;
    test::Harness open = started(room);
    EXPECT_EQ(decorations(open).empty_map_tile.size(), 160u);
    EXPECT_EQ(decorations(open).bg_index, 0);
    EXPECT_TRUE(decorations(open).bg_object_array.empty());
}

TEST(LightMap, IsBuiltOffScreenOnceAndLivesExactlyAsLongAsItsRoom) {
    engine::RoomDef room = test::board_room(walled);
    // A torch on the top wall, a mushroom on the floor, and a dimmer second map.
    room.placements.push_back({"obj_torch_front", 320, 0, nullptr});
    room.placements.push_back({"obj_glowing_shroom_side", 640, 384, nullptr});
    room.placements.push_back({"obj_light1", 0, 0, nullptr});
    engine::RecordingCanvas canvas;
    test::Harness h = started(room, &canvas);
    engine::World& w = h.world();

    // The surfaces are gone, the two images stay, the room owns them.
    EXPECT_EQ(canvas.live_images(engine::ImageKind::surface), 0u);
    ASSERT_EQ(canvas.live_images(engine::ImageKind::image), 2u);
    std::vector<engine::ImageId> maps;
    for (const char* name : {"obj_light1", "obj_light2"}) {
        const auto* map = dynamic_cast<const game::LightMap*>(w.first(type(name)));
        ASSERT_NE(map, nullptr) << name;
        ASSERT_TRUE(canvas.image_exists(map->spr_light_capture)) << name;
        EXPECT_EQ(canvas.width_of(map->spr_light_capture), 1280);
        EXPECT_EQ(canvas.height_of(map->spr_light_capture), 720);
        maps.push_back(map->spr_light_capture);
    }
    EXPECT_TRUE(canvas.faults().empty());

    // What went into the surfaces: per map the darkness, one light square per tile
    // whose middle no wall covers (the 16-pixel strip's row included), one circle per
    // light source at the map's strength; all but the darkness erase.
    int free_tiles = 0;
    for (int row = 0; row < 12; ++row) {
        for (int col = 0; col < 20; ++col) {
            free_tiles +=
                row >= 11 ||
                walled[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] != '#';
        }
    }
    const engine::SpriteId square = engine::sprite_id("spr_light_square");
    const engine::SpriteId circle = engine::sprite_id("spr_lighting_circle");
    int darkness = 0;
    int squares = 0;
    std::vector<double> circles;
    for (const DrawCall& c : canvas.calls()) {
        if (c.target == engine::no_image) {
            continue;
        }
        if (c.kind == DrawCall::Kind::rect) {
            ++darkness;
            EXPECT_EQ(c.blend, engine::Blend::normal);
            EXPECT_EQ(c.colour, engine::black);
            EXPECT_DOUBLE_EQ(c.alpha, 0.95);
        } else if (c.kind == DrawCall::Kind::sprite) {
            EXPECT_EQ(c.blend, engine::Blend::erase);
            if (c.sprite.sprite == square) {
                ++squares;
                EXPECT_DOUBLE_EQ(c.sprite.alpha, 0.95);
            } else if (c.sprite.sprite == circle) {
                circles.push_back(c.sprite.alpha);
            }
        }
    }
    EXPECT_EQ(darkness, 2);
    EXPECT_EQ(squares, 2 * free_tiles);
    EXPECT_EQ(circles, (std::vector<double>{0.5, 0.5, 0.95, 0.95})); // light1 is placed first
    EXPECT_EQ(canvas.blend(), engine::Blend::normal);
    EXPECT_EQ(canvas.target(), engine::no_image);

    // Every frame shows the finished maps over the room.
    h.run(1);
    int shown = 0;
    for (const DrawCall& c : canvas.calls()) {
        if (c.kind == DrawCall::Kind::image && c.target == engine::no_image) {
            shown += c.image == maps[0] || c.image == maps[1];
            EXPECT_EQ(c.x, 0);
            EXPECT_EQ(c.y, 0);
        }
    }
    EXPECT_EQ(shown, 2);

    w.goto_next_room();
    h.run(1);
    EXPECT_FALSE(canvas.image_exists(maps[0]));
    EXPECT_FALSE(canvas.image_exists(maps[1]));
    EXPECT_EQ(canvas.live_images(), 0u);
    EXPECT_TRUE(canvas.faults().empty());
}

// The darkness left in a light map after its recorded drawing, composed pixel by pixel
// as the renderer does it: the cover, then each erase multiplying what is left by
// (1 - the picture's opacity × strength).
std::vector<double> composed_darkness(const engine::RecordingCanvas& canvas, int width,
                                      int height) {
    std::vector<double> d(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    for (const DrawCall& c : canvas.calls()) {
        if (c.target == engine::no_image) {
            continue;
        }
        if (c.kind == DrawCall::Kind::rect) {
            std::fill(d.begin(), d.end(), c.alpha);
        }
        if (c.kind != DrawCall::Kind::sprite) {
            continue;
        }
        const engine::SpriteDef& def = engine::SpriteRegistry::global().get(c.sprite.sprite);
        const engine::Pixels px = engine::rasterize(def, 0);
        const int left = static_cast<int>(std::lround(c.sprite.x - def.origin_x));
        const int top = static_cast<int>(std::lround(c.sprite.y - def.origin_y));
        for (int y = std::max(top, 0); y < std::min(top + px.height, height); ++y) {
            for (int x = std::max(left, 0); x < std::min(left + px.width, width); ++x) {
                const std::uint32_t p =
                    px.argb[static_cast<std::size_t>((y - top) * px.width + (x - left))];
                d[static_cast<std::size_t>(y * width + x)] *=
                    1 - (p >> 24) / 255.0 * c.sprite.alpha;
            }
        }
    }
    return d;
}

TEST(LightMap, LightsOpenFloorEvenlyAcrossTilesAndLeavesWallsDark) {
    engine::RecordingCanvas canvas;
    test::Harness h = started(test::board_room(walled), &canvas);
    const std::vector<double> d = composed_darkness(canvas, 1280, 720);
    auto at = [&](int x, int y) { return d[static_cast<std::size_t>(y * 1280 + x)]; };
    // What the middle of a floor tile keeps: the floor's own light, as ever.
    const double floor = at(6 * 64 + 32, 6 * 64 + 32);
    EXPECT_NEAR(floor, 0.95 * (1 - 0.95 * 0.64), 1.5 / 255);

    // Row 6 is open floor from column 3 to 18: no dip at any tile edge on it, nor
    // down column 12, which is open from row 5 to 9.
    for (int x = 3 * 64 + 16; x < 19 * 64 - 16; ++x) {
        ASSERT_NEAR(at(x, 6 * 64 + 32), floor, 1.5 / 255) << "x " << x;
    }
    for (int y = 5 * 64 + 16; y < 10 * 64 - 16; ++y) {
        ASSERT_NEAR(at(12 * 64 + 32, y), floor, 1.5 / 255) << "y " << y;
    }
    // Walls stay under the full darkness a little way in from the floor, and the light
    // fades out steadily across the wall's edge.
    for (const auto& [x, y] :
         {std::pair{32, 6 * 64 + 32}, std::pair{3 * 64 - 9, 6 * 64 + 32},
          std::pair{9 * 64 + 32, 7 * 64 + 32}, std::pair{6 * 64 + 32, 4 * 64 + 32}}) {
        EXPECT_DOUBLE_EQ(at(x, y), 0.95) << x << ", " << y;
    }
    for (int x = 3 * 64 - 8; x < 3 * 64 + 8; ++x) {
        EXPECT_GE(at(x, 6 * 64 + 32), at(x + 1, 6 * 64 + 32)) << "x " << x;
    }
    EXPECT_TRUE(canvas.faults().empty());
}

TEST(Fades, TheFadeInIsGoneAtFrameTenTheFadeOutStaysBlack) {
    test::Harness h = started(test::board_room(walled));
    engine::World& w = h.world();
    const engine::TypeId fade_in = type("obj_fade_in");
    auto& out = w.create_as<game::FadeOut>(type("obj_fade_out"), 0, 0);
    ASSERT_TRUE(w.exists(fade_in));
    EXPECT_DOUBLE_EQ(out.my_alpha, 0);
    h.run(9);
    ASSERT_TRUE(w.exists(fade_in));
    EXPECT_NEAR(dynamic_cast<game::FadeIn*>(w.first(fade_in))->my_alpha, 0.1, 1e-12);
    EXPECT_NEAR(out.my_alpha, 0.9, 1e-12);
    h.run(1);
    EXPECT_FALSE(w.exists(fade_in));
    EXPECT_DOUBLE_EQ(out.my_alpha, 1);
    h.run(100);
    EXPECT_DOUBLE_EQ(out.my_alpha, 1);

    // It covers the whole room at its opacity.
    engine::RecordingCanvas canvas;
    w.set_canvas(&canvas);
    h.run(1);
    bool covered = false;
    for (const DrawCall& c : canvas.calls()) {
        covered =
            covered || (c.kind == DrawCall::Kind::rect && c.x == 0 && c.y == 0 && c.x2 == 1279 &&
                        c.y2 == 719 && c.colour == engine::black && c.alpha == 1);
    }
    EXPECT_TRUE(covered);
}

TEST(PurpleSplash, PlaysOnceWithItsSoundAndCountsNoDragonOut) {
    test::Harness h = started(test::board_room(walled));
    engine::World& w = h.world();
    engine::FakeAudio audio;
    w.set_audio(&audio);
    const int dragons = w.counter();
    w.create(type("obj_purple_splash"), 320, 320);
    EXPECT_EQ(audio.count(engine::FakeAudio::Call::play, engine::sound_id("snd_dragon_exit")), 1);
    h.run(23); // 12 images at half speed
    EXPECT_TRUE(w.exists(type("obj_purple_splash")));
    h.run(1);
    EXPECT_FALSE(w.exists(type("obj_purple_splash")));
    EXPECT_EQ(w.counter(), dragons);
}

TEST(TextOutline, EightOutlineCopiesAroundThenTheFill) {
    engine::RecordingCanvas canvas;
    canvas.begin_frame();
    const engine::Colour ring = engine::Colour::rgb(0x202020);
    const engine::Colour fill = engine::Colour::rgb(0xFFE0A0);
    const game::TextStyle style{engine::Font::sans_bold_28, engine::HAlign::centre,
                                engine::VAlign::middle, 0.5};
    game::script_text_outline(canvas, style, 100, 50, "Demo", ring, fill);
    const int offsets[9][2] = {{0, -2}, {-2, 0}, {2, 0}, {0, 2}, {-1, -1},
                               {-1, 1}, {1, -1}, {1, 1}, {0, 0}};
    ASSERT_EQ(canvas.calls().size(), 9u);
    for (std::size_t i = 0; i < 9; ++i) {
        const DrawCall& c = canvas.calls()[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(c.kind, DrawCall::Kind::text);
        EXPECT_EQ(c.text, "Demo");
        EXPECT_EQ(c.x, 100 + offsets[i][0]);
        EXPECT_EQ(c.y, 50 + offsets[i][1]);
        EXPECT_EQ(c.colour, i < 8 ? ring : fill);
        EXPECT_EQ(c.font, style.font);
        EXPECT_EQ(c.halign, style.halign);
        EXPECT_EQ(c.valign, style.valign);
        EXPECT_EQ(c.alpha, 0.5);
    }
    canvas.end_frame();
}

} // namespace
