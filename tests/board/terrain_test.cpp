#include "assets/sprites/terrain/autotile.hpp"
#include "engine/gfx/recording_canvas.hpp"
#include "game/board/board_types.hpp"
#include "game/board/terrain.hpp"
#include "tests/support/board.hpp"
#include "tests/support/flick.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <set>

namespace {

using game::Colour;
using test::dragon;
using test::flick;
using test::g;

engine::TypeId type(std::string_view name) {
    return game::game_types().require(name);
}

// The instance of `type_name` on tile (col, row).
engine::Instance* at_tile(test::Harness& h, std::string_view type_name, int col, int row) {
    for (engine::Instance* i : h.world().collect(type(type_name))) {
        if (i->x == 64.0 * col && i->y == 64.0 * row) {
            return i;
        }
    }
    return nullptr;
}

int picture(test::Harness& h, std::string_view type_name, int col, int row) {
    const engine::Instance* i = at_tile(h, type_name, col, row);
    return i != nullptr ? static_cast<int>(i->image_index) : -1;
}

// The Part's table: the pictures with at least one counting corner, by edges and
// corners (edges left 1, right 2, up 4, down 8; corners up-left 1, down-left 2,
// up-right 4, down-right 8).
TEST(AutoTile, PictureNumberingFollowsTheTable) {
    struct Row {
        int edges, corners, picture;
    };
    const Row rows[] = {
        {5, 1, 16},   {7, 1, 17},   {13, 1, 18},  {15, 1, 19},  {9, 2, 20},   {11, 2, 21},
        {13, 2, 22},  {15, 2, 23},  {13, 3, 24},  {15, 3, 25},  {6, 4, 26},   {7, 4, 27},
        {14, 4, 28},  {15, 4, 29},  {7, 5, 30},   {15, 5, 31},  {15, 6, 32},  {15, 7, 33},
        {10, 8, 34},  {11, 8, 35},  {14, 8, 36},  {15, 8, 37},  {15, 9, 38},  {11, 10, 39},
        {15, 10, 40}, {15, 11, 41}, {14, 12, 42}, {15, 12, 43}, {15, 13, 44}, {15, 14, 45},
        {15, 15, 46},
    };
    namespace at = assets::terrain;
    for (int e = 0; e < 16; ++e) {
        EXPECT_EQ(at::autotile_picture(e, 0), e);
        // A corner without both of its edges changes nothing.
        EXPECT_EQ(at::autotile_picture(e, 15),
                  at::autotile_picture(e, at::counting_corners(e, 15)));
    }
    std::set<int> seen;
    for (const Row& r : rows) {
        EXPECT_EQ(at::autotile_picture(r.edges, r.corners), r.picture)
            << r.edges << "/" << r.corners;
        const auto shape = at::autotile_shape(r.picture);
        EXPECT_EQ(shape.edges, r.edges);
        EXPECT_EQ(shape.corners, r.corners);
        seen.insert(r.picture);
    }
    EXPECT_EQ(seen.size(), 31u);
}

// Neighbourhoods in a level room of 20 x 11 tiles (1280 x 720: the last row stops 16
// pixels short of the lower border, so it does not touch it).
TEST(AutoTile, NeighbourhoodsAndTheRoomBorder) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        int col, row, picture;
    };
    const std::vector<std::string> block = {
        "....................", "....................", "......###...........",
        "......###...........", "......###...........",
    };
    const Case cases[] = {
        {"lone", {"....", "....", "..#."}, 2, 2, 0},
        {"only a diagonal", {"....", ".#..", "..#."}, 2, 2, 0},
        {"block centre", block, 7, 3, 46},
        {"block top middle", block, 7, 2, 39},
        {"block top left", block, 6, 2, 34},
        {"block top right", block, 8, 2, 20},
        {"block middle left", block, 6, 3, 42},
        {"block bottom right", block, 8, 4, 16},
        {"room corner", {"#..."}, 0, 0, 16},
        {"first row", {"....#..."}, 4, 0, 4},
        {"first column", {"....", "#...", "...."}, 0, 1, 1},
        {"last column", {"....", "...................#"}, 19, 1, 2},
        {"last row, short of the border",
         {".", ".", ".", ".", ".", ".", ".", ".", ".", ".", "....#"},
         4,
         10,
         0},
        // The border gives up and up-right; the wall beside it makes the corner count.
        {"first row, beside a wall", {"..##.."}, 2, 0, 26},
    };
    for (const Case& c : cases) {
        test::Harness h = test::board(c.rows);
        EXPECT_EQ(picture(h, "obj_wall", c.col, c.row), c.picture) << c.what;
    }
}

TEST(AutoTile, OnlyTheSameKindJoins) {
    test::Harness h = test::board({
        "....................",
        "...#%%~*|#..........",
        "....%%..............",
    });
    EXPECT_EQ(picture(h, "obj_wall", 3, 1), 0);    // thorns beside it count as empty
    EXPECT_EQ(picture(h, "obj_wall", 9, 1), 0);    // so does a tower wall
    EXPECT_EQ(picture(h, "obj_thorns", 4, 1), 34); // right, down and the corner
    EXPECT_EQ(picture(h, "obj_water", 6, 1), 0);
    EXPECT_EQ(picture(h, "obj_crystall", 7, 1), 0);
    // The blocking tile is not auto-tiled: it shows image 1.
    test::Harness d = test::board({"....", ".xx."});
    EXPECT_EQ(picture(d, "obj_deny", 1, 1), 1);
}

TEST(WaterGate, PiecesFollowTheGatesBeside) {
    test::Harness h = test::board({"....", ".===.=.", "......"});
    EXPECT_EQ(picture(h, "obj_water_gate", 1, 1), 1);
    EXPECT_EQ(picture(h, "obj_water_gate", 2, 1), 3);
    EXPECT_EQ(picture(h, "obj_water_gate", 3, 1), 2);
    EXPECT_EQ(picture(h, "obj_water_gate", 5, 1), 0);
}

// Each dragon meets each terrain kind, once right beside it (the look-ahead refuses the
// move) and once three tiles away (the slide stops on the tile before it). A dragon
// that passes slides over the terrain on to the wall.
TEST(Terrain, PassesItsOwnColourAndStopsTheOthers) {
    struct Kind {
        char ch;
        std::optional<Colour> passes;
    };
    const Kind kinds[] = {{'#', {}},           {'x', {}},
                          {'|', {}},           {'%', Colour::green},
                          {'~', Colour::blue}, {'*', Colour::yellow}};
    const char letters[] = {' ', 'R', 'G', 'B', 'Y'};
    for (const Kind& k : kinds) {
        for (const Colour c : game::dragon_colours) {
            const char d = letters[game::colour_code(c)];
            const bool passes = k.passes == c;
            for (const int gap : {0, 2}) {
                std::string row = "###" + std::string(1, d) + std::string(gap, '.') +
                                  std::string(2, k.ch) + "....#";
                test::Harness h =
                    test::board({"####################", row, "####################"});
                flick(h, c, 1, 0);
                h.run_until([&] { return !g(h).any_dragon_moving(); }, 200);
                const double expect =
                    passes ? 64.0 * (static_cast<double>(row.size()) - 2) : 64.0 * (3 + gap);
                EXPECT_EQ(dragon(h, c).x, expect) << k.ch << " " << d << " gap " << gap;
                EXPECT_EQ(g(h).movesnumber, passes || gap > 0 ? 1 : 0) << k.ch << " " << d;
            }
        }
    }
}

// The ids of the instances of `type_name` made since `after`.
std::vector<engine::Instance*> made_since(test::Harness& h, std::string_view type_name,
                                          engine::InstanceId after) {
    std::vector<engine::Instance*> out;
    for (engine::Instance* i : h.world().collect(type(type_name))) {
        if (i->id() > after) {
            out.push_back(i);
        }
    }
    return out;
}

engine::InstanceId newest(test::Harness& h) {
    engine::InstanceId id = 0;
    for (const engine::Instance* i : h.world().all_instances()) {
        id = std::max(id, i->id());
    }
    return id;
}

// A splash at the dragon's centre in every frame of the slide for every water tile it
// overlaps, none while it stands in the water or winds up there.
TEST(Terrain, BlueSplashesOncePerWaterTileItOverlaps) {
    test::Harness h = test::board({"####################", "###B~~~#", "####################"});
    engine::Instance& blue = dragon(h, Colour::blue);
    int total = 0;
    int most = 0;
    auto overlapped = [](double x) {
        int n = 0;
        for (int col = 4; col <= 6; ++col) {
            n += (x < 64.0 * col + 64 && x + 64 > 64.0 * col) ? 1 : 0;
        }
        return n;
    };
    h.press(blue.x + 32, blue.y + 32);
    h.run();
    h.release(blue.x + 160, blue.y + 32);
    for (int frame = 0; frame < 120; ++frame) {
        const engine::InstanceId before = newest(h);
        const bool was_sliding = blue.speed != 0;
        h.run();
        const auto splashes = made_since(h, "obj_water_splash", before);
        // Its step saw it sliding if it was before the frame, or if it set off in it.
        const bool moved = was_sliding || blue.x != blue.xprevious;
        const int expect = moved ? overlapped(blue.xprevious) : 0;
        ASSERT_EQ(static_cast<int>(splashes.size()), expect) << "frame " << frame;
        for (const engine::Instance* s : splashes) {
            EXPECT_EQ(s->x, blue.xprevious + 32);
            EXPECT_EQ(s->y, blue.y + 32);
        }
        total += expect;
        most = std::max(most, expect);
    }
    EXPECT_EQ(blue.x, 64.0 * 6); // stands in the water, against the wall
    EXPECT_GT(total, 0);
    EXPECT_EQ(most, 2);
}

TEST(Terrain, LeavesFlyOnlyWhileTheGreenDragonMovesThroughThorns) {
    test::Harness h = test::board({"####################", "###G..%%%%#", "####################"});
    engine::InstanceId before = newest(h);
    h.run(30); // standing beside the thorns
    EXPECT_TRUE(made_since(h, "obj_thorns_leaves", before).empty());
    flick(h, Colour::green, 1, 0);
    h.run_until([&] { return !g(h).any_dragon_moving(); }, 200);
    const auto leaves = made_since(h, "obj_thorns_leaves", before);
    EXPECT_FALSE(leaves.empty());
    for (const engine::Instance* l : leaves) {
        EXPECT_EQ(l->y, 64.0 + 32);
        EXPECT_GE(l->image_angle, 0);
        EXPECT_LE(l->image_angle, 360);
    }
    EXPECT_EQ(dragon(h, Colour::green).x, 64.0 * 9);
    before = newest(h);
    h.run(60); // standing in the thorns
    EXPECT_TRUE(made_since(h, "obj_thorns_leaves", before).empty());
}

// The decoration's numbers, over many tiles: tufts from 8 pixels before the tile to its
// far edge, flowers 12 to 52 pixels in, and no grass where a wall stands on the tile.
TEST(Terrain, ThornDecorationStaysInItsRanges) {
    std::vector<std::string> rows(8, "...%%%%%%%%%%%%%%%%.");
    engine::RoomDef room = test::board_room(rows);
    room.placements.push_back({"obj_wall", 64.0 * 5, 64.0 * 2, nullptr});
    std::vector<engine::RoomDef> rooms{room};
    test::Harness h(game::make_world_with_rooms(std::move(rooms), 7));
    h.world().start_room(0);
    std::set<int> images;
    int flowers[3] = {0, 0, 0};
    for (engine::Instance* i : h.world().collect(type("obj_thorns"))) {
        const auto& t = dynamic_cast<const game::Thorns&>(*i);
        EXPECT_EQ(t.draw_grass, t.x == 64.0 * 5 && t.y == 64.0 * 2 ? 0 : 1);
        for (const auto& tuft : t.thorns_grass_array) {
            EXPECT_GE(tuft.x, t.x - 8);
            EXPECT_LE(tuft.x, t.x + 64);
            EXPECT_GE(tuft.y, t.y - 8);
            EXPECT_LE(tuft.y, t.y + 64);
            images.insert(tuft.image);
        }
        ASSERT_GE(t.flower_random, 0);
        ASSERT_LE(t.flower_random, 10);
        const int n = t.flower_random < 3 ? 2 : t.flower_random <= 6 ? 1 : 0;
        ++flowers[n];
        const double fx[] = {t.flower1_x, t.flower2_x};
        const double fy[] = {t.flower1_y, t.flower2_y};
        for (int f = 0; f < n; ++f) {
            EXPECT_GE(fx[f], t.x + 12);
            EXPECT_LE(fx[f], t.x + 52);
            EXPECT_GE(fy[f], t.y + 12);
            EXPECT_LE(fy[f], t.y + 52);
        }
    }
    EXPECT_EQ(images, (std::set<int>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_GT(flowers[0], 0);
    EXPECT_GT(flowers[1], 0);
    EXPECT_GT(flowers[2], 0);
}

// Grass under the tile, flowers over it.
TEST(Terrain, ThornsDrawGrassThenTileThenFlowers) {
    test::Harness h = test::board({"....", "....%"});
    auto& t = dynamic_cast<game::Thorns&>(*at_tile(h, "obj_thorns", 4, 1));
    t.flower_random = 0; // two flowers
    engine::RecordingCanvas canvas;
    canvas.begin_frame();
    t.on_draw(canvas);
    const auto& sprites = engine::SpriteRegistry::global();
    std::vector<std::string> order;
    for (const auto& c : canvas.calls()) {
        order.push_back(sprites.get(c.sprite.sprite).name);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"spr_bg_cave_grass1", "spr_bg_cave_grass1",
                                               "spr_bg_cave_grass1", "spr_thorns",
                                               "spr_thorns_flower", "spr_thorns_flower"}));
}

TEST(Terrain, WaterGlintsNowAndThen) {
    test::Harness h = test::board({"....", "....~"});
    int glints = 0;
    for (int frame = 0; frame < 410; ++frame) {
        const engine::InstanceId before = newest(h);
        h.run();
        for (const engine::Instance* b : made_since(h, "obj_water_blick", before)) {
            ++glints;
            EXPECT_GE(b->x, 64.0 * 4 + 12);
            EXPECT_LE(b->x, 64.0 * 4 + 52);
            EXPECT_GE(b->y, 64.0 + 12);
            EXPECT_LE(b->y, 64.0 + 52);
            EXPECT_EQ(b->image_xscale, b->image_yscale);
            EXPECT_GE(b->image_xscale, 0.6 - 1e-9);
            EXPECT_LE(b->image_xscale, 1.0 + 1e-9);
            EXPECT_EQ(b->image_speed, 0.5);
        }
    }
    // One every 1 to 41 frames.
    EXPECT_GE(glints, 10);
    EXPECT_LE(glints, 410);
}

// Clips start on their fixed images and last as the table says; in between the strip
// is not drawn.
TEST(Terrain, CrystalFlickerPlaysItsClips) {
    test::Harness h = test::board({"....", "....*"});
    auto* e =
        dynamic_cast<game::CrystallElectricity*>(h.world().first(type("obj_crystall_electricity")));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->x, 64.0 * 4);
    struct Range {
        int lo, hi;
    };
    const std::map<int, Range> clips{{0, {7, 13}}, {7, {9, 19}}, {15, {7, 17}}, {23, {3, 3}},
                                     {24, {3, 3}}, {25, {7, 7}}, {28, {5, 5}}};
    std::set<int> starts;
    int length = 0;
    int pause = 0;
    int first = -1;
    engine::RecordingCanvas canvas;
    const engine::SpriteId strip =
        engine::SpriteRegistry::global().find("spr_crystall_electricity");
    for (int frame = 0; frame < 6000; ++frame) {
        const int was = e->my_animation;
        h.run();
        canvas.begin_frame();
        e->on_draw(canvas);
        ASSERT_EQ(canvas.sprites_of(strip).size(), e->my_animation == 1 ? 1u : 0u);
        if (e->my_animation == 1 && was == 0) {
            first = static_cast<int>(e->image_index);
            ASSERT_TRUE(clips.contains(first)) << first;
            starts.insert(first);
            if (frame > 10) {
                EXPECT_GE(pause, 3);
                EXPECT_LE(pause, 45);
            }
            length = 0;
        }
        if (e->my_animation == 0 && was == 1) {
            EXPECT_GE(length, clips.at(first).lo) << first;
            EXPECT_LE(length, clips.at(first).hi) << first;
            pause = 0;
        }
        ++(e->my_animation == 1 ? length : pause);
    }
    EXPECT_EQ(starts.size(), clips.size());
}

} // namespace
