#include "engine/audio/fake_audio.hpp"
#include "engine/gfx/recording_canvas.hpp"
#include "game/board/board_types.hpp"
#include "game/board/dragons.hpp"
#include "game/bumpers/bumpers.hpp"
#include "game/game.hpp"
#include "game/levels/rooms.hpp"
#include "game/solver/solver.hpp"
#include "tests/support/board.hpp"
#include "tests/support/flick.hpp"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace {

using game::BumperKind;
using game::Colour;
using test::dragon;
using test::flick;
using test::g;

constexpr double tile = 64;

// A closed 7 x 7 room, columns 7 to 13 and rows 2 to 8, around the tile C = (10, 5).
constexpr int cx = 10;
constexpr int cy = 5;
std::vector<std::string> room() {
    std::vector<std::string> rows(11, std::string(20, '#'));
    for (int r = 2; r <= 8; ++r) {
        for (int c = 7; c <= 13; ++c) {
            rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = '.';
        }
    }
    return rows;
}
void put(std::vector<std::string>& rows, int col, int row, char ch) {
    rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] = ch;
}

game::Bumper& place(test::Harness& h, Colour c, BumperKind k, int col, int row) {
    return h.world().create_as<game::Bumper>(game::bumper_type(c, k), tile * col, tile * row);
}

bool settle(test::Harness& h) {
    return h.run_until([&] { return game::board_quiet(h.world()); }, 600);
}

int tile_of(double v) {
    return static_cast<int>(std::lround(v / tile));
}

struct Dir {
    int dx, dy;
};
constexpr Dir right{1, 0}, left{-1, 0}, down{0, 1}, up{0, -1};

// Where each kind stands to act on C, and where it pushes.
struct KindCase {
    const char* name;
    BumperKind kind;
    bool facing_left;
    Dir push;
};
constexpr KindCase bottom{"bottom", BumperKind::bot, false, down};
constexpr KindCase top{"top", BumperKind::top, false, up};
constexpr KindCase side_right{"side facing right", BumperKind::side, false, right};
constexpr KindCase side_left{"side facing left", BumperKind::side, true, left};

// The bumper acting on C: bottom and right-facing side bumpers stand on C, a top
// bumper on the tile below it, a left-facing side bumper on the wall right of it.
game::Bumper& place_on_c(test::Harness& h, Colour c, const KindCase& k) {
    const int col = k.facing_left ? cx + 1 : cx;
    const int row = k.kind == BumperKind::top ? cy + 1 : cy;
    return place(h, c, k.kind, col, row);
}
std::vector<std::string> room_for(const KindCase& k) {
    std::vector<std::string> rows = room();
    if (k.facing_left) {
        put(rows, cx + 1, cy, '#');
    }
    return rows;
}

TEST(BumpCycle, IntendedOutcomeForEveryKindAndArrival) {
    struct Case {
        KindCase k;
        Dir arrival;
        bool push_blocked;
        Dir end; // tiles from C where the dragon comes to rest, 3 away at the walls
    };
    const auto ahead = [](Dir d) { return Dir{3 * d.dx, 3 * d.dy}; };
    const auto back = [](Dir d) { return Dir{-3 * d.dx, -3 * d.dy}; };
    std::vector<Case> cases;
    for (const KindCase& k : {bottom, top, side_right, side_left}) {
        const Dir p = k.push;
        const Dir across1{p.dy, p.dx};
        const Dir across2{-p.dy, -p.dx};
        if (!k.facing_left) { // its wall stands right behind a left-facing one
            cases.push_back({k, p, false, ahead(p)}); // A = P: goes on
            cases.push_back({k, p, true, {0, 0}});    // and stays, pinned against the wall
        }
        cases.push_back({k, {-p.dx, -p.dy}, false, ahead(p)}); // A = -P: sent back
        for (const Dir a : {across1, across2}) {
            cases.push_back({k, a, false, ahead(p)}); // turned
            cases.push_back({k, a, true, back(a)});   // stopped, then reversed
        }
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.k.name) + " arrival " + std::to_string(c.arrival.dx) + "," +
                     std::to_string(c.arrival.dy) + (c.push_blocked ? " blocked" : ""));
        std::vector<std::string> rows = room_for(c.k);
        put(rows, cx - 3 * c.arrival.dx, cy - 3 * c.arrival.dy, 'R');
        if (c.push_blocked) {
            put(rows, cx + c.k.push.dx, cy + c.k.push.dy, '#');
        }
        test::Harness h = test::board(rows);
        place_on_c(h, Colour::grey, c.k);
        flick(h, Colour::red, c.arrival.dx, c.arrival.dy);
        ASSERT_TRUE(settle(h));
        const game::Dragon& red = dragon(h, Colour::red);
        EXPECT_EQ(tile_of(red.x) - cx, c.end.dx);
        EXPECT_EQ(tile_of(red.y) - cy, c.end.dy);
        EXPECT_EQ(red.x, tile * tile_of(red.x));
        EXPECT_EQ(red.y, tile * tile_of(red.y));
        // Bumps and reversals are no moves and write nothing.
        EXPECT_EQ(g(h).movesnumber, 1);
        EXPECT_EQ(g(h).last_action.last_action_index1, 1);
        EXPECT_EQ(g(h).last_action.row(0)[3], 0);
    }
}

TEST(BumpCycle, OwnColourPassesAndGreyTurnsEveryone) {
    for (const Colour bumper : game::all_colours) {
        for (const Colour d : game::dragon_colours) {
            SCOPED_TRACE(std::string(game::colour_name(bumper)) + " bumper, " +
                         std::string(game::colour_name(d)) + " dragon");
            std::vector<std::string> rows = room();
            put(rows, cx - 3, cy, "RGBY"[game::colour_code(d) - 1]);
            test::Harness h = test::board(rows);
            const game::Bumper& b = place(h, bumper, BumperKind::bot, cx, cy);
            EXPECT_EQ(b.acts_on(d), bumper != d);
            flick(h, d, 1, 0);
            ASSERT_TRUE(settle(h));
            const bool turned = bumper != d;
            EXPECT_EQ(tile_of(dragon(h, d).x), turned ? cx : cx + 3);
            EXPECT_EQ(tile_of(dragon(h, d).y), turned ? cy + 3 : cy);
        }
    }
}

TEST(BumpCycle, SideBumperFacesLeftWithAWallOnItsRightDecidedOnceAtCreation) {
    test::Harness h = test::board(room_for(side_left));
    const game::Bumper& on_wall = place(h, Colour::grey, BumperKind::side, cx + 1, cy);
    const game::Bumper& on_floor = place(h, Colour::grey, BumperKind::side, cx, cy + 2);
    EXPECT_EQ(on_wall.leftside, 1);
    EXPECT_EQ(on_floor.leftside, 0);
    // A wall made later does not turn it round.
    h.world().create(game::board_types().wall, tile * cx, tile * (cy + 2));
    h.run();
    EXPECT_EQ(on_floor.leftside, 0);
}

// Runs frames until the bumper's trigger test hits; that frame is T.
void run_to_trigger(test::Harness& h, const game::Bumper& b) {
    ASSERT_TRUE(h.run_until([&] { return b.bumping == 1; }, 200));
}

TEST(BumpCycle, TimelineFromTriggerToRest) {
    for (const bool blocked : {false, true}) {
        SCOPED_TRACE(blocked ? "push blocked" : "push free");
        std::vector<std::string> rows = room();
        put(rows, cx - 3, cy, 'R');
        if (blocked) {
            put(rows, cx, cy + 1, '#');
        }
        test::Harness h = test::board(rows);
        engine::FakeAudio audio;
        h.world().set_audio(&audio);
        game::Bumper& b = place(h, Colour::blue, BumperKind::bot, cx, cy);
        const engine::SpriteId idle = b.sprite_index;
        const game::Dragon& red = dragon(h, Colour::red);
        flick(h, Colour::red, 1, 0);
        run_to_trigger(h, b); // T
        EXPECT_FALSE(b.busy());
        h.run(2); // T+2: still on its way
        EXPECT_EQ(red.direction, 0);
        EXPECT_EQ(g(h).red_movement, 1);
        h.run(); // T+3: the bump
        EXPECT_EQ(red.x, tile * cx);
        EXPECT_EQ(red.direction, 270);
        EXPECT_TRUE(b.busy());
        EXPECT_NE(b.sprite_index, idle);
        EXPECT_EQ(audio.count(engine::FakeAudio::Call::play, engine::sound_id("snd_bumper")), 1);
        for (const auto& e : audio.log()) {
            if (e.call == engine::FakeAudio::Call::set_pitch) {
                EXPECT_GE(e.value, 0.7);
                EXPECT_LT(e.value, 1.3);
            }
        }
        EXPECT_EQ(h.world().particles().particle_count(g(h).BumperParticles), 7u);
        if (blocked) { // stopped on C against the wall
            EXPECT_EQ(red.speed, 0);
            EXPECT_EQ(red.y, tile * cy);
        } else {
            EXPECT_EQ(red.speed, 8);
        }
        h.run(3); // T+6
        EXPECT_TRUE(b.busy());
        EXPECT_EQ(red.direction, 270);
        h.run(); // T+7: the reversal test
        EXPECT_FALSE(b.busy());
        EXPECT_EQ(red.direction, blocked ? 180 : 270);
        h.run(17); // T+24
        EXPECT_EQ(b.bumping, 1);
        EXPECT_FALSE(game::board_quiet(h.world()));
        h.run(); // T+25: at rest
        EXPECT_EQ(b.bumping, 0);
        EXPECT_EQ(b.sprite_index, idle);
        EXPECT_EQ(b.image_speed, 0.5);
        EXPECT_EQ(g(h).movesnumber, 1);
    }
}

TEST(BumpCycle, AMissRestsNextFrameAndADragonStillThereStartsTheNextCycleAtOnce) {
    std::vector<std::string> rows = room();
    put(rows, cx, cy + 2, 'R');
    test::Harness h = test::board(rows);
    game::Bumper& b = place(h, Colour::grey, BumperKind::bot, cx, cy);
    // Standing 40 pixels below C: inside the trigger zone, outside the confirm zone.
    game::Dragon& red = dragon(h, Colour::red);
    red.y = tile * cy + 40;
    run_to_trigger(h, b);
    h.run(3); // T+3: nobody to bump
    EXPECT_EQ(b.bumping, 1);
    EXPECT_EQ(b.timer(6), 1);
    h.run(); // T+4: reset, and the step of the same frame triggers again
    EXPECT_EQ(b.bumping, 1);
    EXPECT_EQ(b.timer(5), 3);
    EXPECT_EQ(red.y, tile * cy + 40);
    EXPECT_EQ(red.speed, 0);
}

TEST(BumpCycle, PinnedDragonIsBumpedAgainEvery25FramesAndTheBoardCountsAsQuiet) {
    std::vector<std::string> rows = room();
    put(rows, cx, cy - 3, 'R');
    put(rows, cx, cy + 1, '#');
    test::Harness h = test::board(rows);
    engine::FakeAudio audio;
    h.world().set_audio(&audio);
    const game::Bumper& b = place(h, Colour::grey, BumperKind::bot, cx, cy);
    flick(h, Colour::red, 0, 1);
    ASSERT_TRUE(settle(h));
    const int bumps = audio.count(engine::FakeAudio::Call::play, engine::sound_id("snd_bumper"));
    h.run(100);
    EXPECT_EQ(audio.count(engine::FakeAudio::Call::play, engine::sound_id("snd_bumper")),
              bumps + 4);
    EXPECT_EQ(b.bumping, 1);
    EXPECT_EQ(tile_of(dragon(h, Colour::red).y), cy);
    EXPECT_EQ(g(h).red_movement, 0);
}

// Red slid down into a grey bottom bumper on C and pinned there by what stands below C
// (a wall or a dragon), `phase` frames after the board came to rest.
test::Harness pinned_red(char below, int phase) {
    std::vector<std::string> rows = room();
    put(rows, cx, cy - 3, 'R');
    put(rows, cx, cy + 1, below);
    test::Harness h = test::board(rows);
    place(h, Colour::grey, BumperKind::bot, cx, cy);
    flick(h, Colour::red, 0, 1);
    EXPECT_TRUE(settle(h));
    h.run(phase);
    return h;
}

// A dragon pinned in a bumper is re-bumped every 25 frames. A move of it started at
// any point of that cycle is never clobbered: the bumper leaves it alone while it is
// held and while it winds up, so it never slides with its movement code cleared.
TEST(BumpCycle, AMoveOfAPinnedDragonStartedAtAnyPhaseKeepsItsMovementCode) {
    for (int phase = 0; phase < 25; ++phase) {
        SCOPED_TRACE(phase);
        test::Harness h = pinned_red('#', phase);
        const game::Dragon& red = dragon(h, Colour::red);
        flick(h, Colour::red, -1, 0);
        for (int f = 0; f < 80; ++f) {
            h.run();
            ASSERT_FALSE(red.speed != 0 && g(h).red_movement == 0) << "frame " << f;
        }
    }
}

// Red pinned in a bottom bumper on top of blue: every re-bump knocks red into blue. A
// knock that lands during blue's wind-up clears blue's movement code, and that wind-up
// then ends in nothing: no slide, no record, no move.
TEST(BumpCycle, AWindUpKnockedByAPinnedNeighbourEndsWithoutASlide) {
    int knocked = 0;
    for (int phase = 0; phase < 25; ++phase) {
        SCOPED_TRACE(phase);
        test::Harness h = pinned_red('B', phase);
        const game::Dragon& blue = dragon(h, Colour::blue);
        flick(h, Colour::blue, 1, 0);
        bool wound = false; // the press was taken: red may be moving and refuse it
        bool off = false;   // the code cleared while the wind-up still runs
        for (int f = 0; f < 80; ++f) {
            wound = wound || blue.timer(1) > 0;
            off = off || (g(h).blue_movement == 0 && blue.timer(1) > 0);
            h.run();
            ASSERT_FALSE(blue.speed != 0 && g(h).blue_movement == 0) << "frame " << f;
            ASSERT_GE(blue.y, tile * (cy + 1)) << "frame " << f;
        }
        knocked += off ? 1 : 0;
        // A slide that takes blue away frees red, whose fall is then a move of its own.
        const int red_fell = dragon(h, Colour::red).y > tile * cy ? 1 : 0;
        EXPECT_EQ(g(h).movesnumber, (wound && !off ? 2 : 1) + red_fell);
        EXPECT_EQ(g(h).last_action.last_action_index1, g(h).movesnumber);
        if (off) {
            EXPECT_EQ(blue.x, tile * cx);
        }
    }
    EXPECT_GT(knocked, 0); // some phases do land the knock inside the wind-up
}

TEST(BumpCycle, WithTwoDragonsInTheConfirmZoneTheLastTestedIsPushed) {
    struct Case {
        Colour bumper;
        KindCase k;
        Colour at_bump, at_reversal;
    };
    const Case cases[] = {{Colour::yellow, bottom, Colour::red, Colour::red},
                          {Colour::yellow, top, Colour::blue, Colour::red},
                          {Colour::yellow, side_right, Colour::blue, Colour::blue},
                          {Colour::grey, bottom, Colour::blue, Colour::blue}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(game::colour_name(c.bumper)) + " " + c.k.name);
        std::vector<std::string> rows = room();
        put(rows, 7, 2, 'R');
        put(rows, 13, 8, 'B');
        test::Harness h = test::board(rows);
        // Both stand on C, last moved across the push so that the reversal test acts.
        const double across = c.k.kind == BumperKind::side ? 90 : 0;
        for (const Colour d : {Colour::red, Colour::blue}) {
            dragon(h, d).x = tile * cx;
            dragon(h, d).y = tile * cy;
            dragon(h, d).direction = across;
        }
        const game::Bumper& b = place_on_c(h, c.bumper, c.k);
        const double push =
            c.k.kind == BumperKind::side ? 0 : (c.k.kind == BumperKind::bot ? 270 : 90);
        const double reversed = across == 0 ? 180 : 270;
        run_to_trigger(h, b);
        h.run(3);
        EXPECT_EQ(dragon(h, c.at_bump).direction, push);
        EXPECT_EQ(dragon(h, c.at_bump == Colour::red ? Colour::blue : Colour::red).direction,
                  across);
        h.run(4);
        EXPECT_EQ(dragon(h, c.at_reversal).direction, reversed);
    }
}

TEST(BumpCycle, ADragonAtTopSpeedLeavesTheBumpAtItsStartSpeed) {
    // A long run along row 1 to a bottom bumper at its far end.
    std::vector<std::string> rows(11, std::string(20, '#'));
    for (int c = 3; c <= 18; ++c) {
        put(rows, c, 1, '.');
    }
    for (int r = 2; r <= 9; ++r) {
        put(rows, 17, r, '.');
    }
    put(rows, 3, 1, 'R');
    test::Harness h = test::board(rows);
    const game::Bumper& b = place(h, Colour::grey, BumperKind::bot, 17, 1);
    const game::Dragon& red = dragon(h, Colour::red);
    flick(h, Colour::red, 1, 0);
    run_to_trigger(h, b);
    EXPECT_EQ(red.speed, 18);
    h.run(3);
    EXPECT_EQ(red.speed, 8);
    EXPECT_EQ(red.direction, 270);
    EXPECT_EQ(red.x, tile * 17);
}

TEST(BumperLooks, IdleSwingsBackAndForthAndNeitherStripWraps) {
    std::vector<std::string> rows = room();
    put(rows, cx - 3, cy, 'R');
    test::Harness h = test::board(rows);
    const game::Bumper& b = place(h, Colour::grey, BumperKind::top, cx, cy + 1);
    double low = 1e9, high = -1e9;
    for (int f = 0; f < 120; ++f) {
        h.run();
        low = std::min(low, b.image_index);
        high = std::max(high, b.image_index);
        EXPECT_LT(b.image_index, b.frame_count());
    }
    EXPECT_GE(low, 0);
    EXPECT_GE(high, 9); // 19 frames at half speed
    // The bump strip runs from image 1 to the reset without coming round again.
    flick(h, Colour::red, 1, 0);
    run_to_trigger(h, b);
    h.run(3);
    double last = b.image_index;
    while (b.bumping == 1) {
        h.run();
        if (b.bumping == 1) {
            EXPECT_GT(b.image_index, last);
            last = b.image_index;
        }
    }
}

TEST(BumperLooks, ShadowBodyAndSymbolMirroredForTheLeftFacingSide) {
    test::Harness h = test::board(room_for(side_left));
    engine::RecordingCanvas canvas;
    h.world().set_canvas(&canvas);
    const game::Bumper& lft = place(h, Colour::green, BumperKind::side, cx + 1, cy);
    const game::Bumper& rgt = place(h, Colour::green, BumperKind::side, cx - 2, cy);
    const engine::SpriteId symbol = engine::sprite_id("spr_cblind_bumper_h");
    for (const int colorblind : {0, 1}) {
        g(h).colorblind = colorblind;
        h.run();
        for (const game::Bumper* b : {&lft, &rgt}) {
            const bool mirrored = b == &lft;
            std::vector<const engine::DrawCall*> own;
            for (const engine::DrawCall* c : canvas.sprites_of(b->sprite_index)) {
                if (c->sprite.x == b->x) {
                    own.push_back(c);
                }
            }
            ASSERT_GE(own.size(), 2u);
            // Shadow, then body.
            const engine::SpriteDraw& shadow = own[own.size() - 2]->sprite;
            const engine::SpriteDraw& body = own.back()->sprite;
            EXPECT_EQ(shadow.xscale, mirrored ? -1.1 : 1.1);
            EXPECT_EQ(shadow.tint, engine::black);
            EXPECT_EQ(body.xscale, mirrored ? -1 : 1);
            EXPECT_EQ(body.x, b->x);
        }
        const auto symbols = canvas.sprites_of(symbol);
        ASSERT_EQ(symbols.size(), colorblind == 1 ? 2u : 0u);
        for (const engine::DrawCall* c : symbols) {
            EXPECT_TRUE(c->sprite.x == lft.x + 8 || c->sprite.x == rgt.x);
            EXPECT_EQ(c->sprite.frame, 2); // green
        }
    }
}

TEST(BumperShape, EverySpriteOfTheFamilyAndMasksWhereTheUndoLooks) {
    game::game_types(); // registers every sprite: ctest runs each test in a process of its own
    for (const Colour c : game::all_colours) {
        for (const char* s : {"_ib", "_it", "_is", "_bb", "_bt", "_bs"}) {
            EXPECT_NE(engine::SpriteRegistry::global().find(game::coloured("spr_bumper_", c, s)),
                      engine::no_sprite);
        }
    }
    for (const char* s : {"spr_cblind_bumper_v", "spr_cblind_bumper_h"}) {
        EXPECT_EQ(engine::SpriteRegistry::global().get(engine::sprite_id(s)).frames, 5);
    }
    test::Harness h = test::board(room());
    for (const BumperKind k : {BumperKind::bot, BumperKind::top, BumperKind::side}) {
        const game::Bumper& b = place(h, Colour::yellow, k, cx, cy);
        const bool side = k == BumperKind::side;
        EXPECT_EQ(h.world().at_point(b.x + (side ? 0 : 16), b.y + (side ? 31 : 0),
                                     game::bumper_type(Colour::yellow, k)),
                  &b);
    }
}

// Through the level loader: a left-facing side bumper and a top bumper stand on wall
// tiles (a second layer over the first), a right-facing one on the floor.
TEST(BumperShape, LevelFilesPlaceBumpersOnTheTilesWhoseEdgeTheyStandOn) {
    const std::string text = "room bumper_test\nlevel 3\nmoves_gold 1\nmoves_silver 2\n"
                             "size 1280 192\nfloor 0\nstatus draft\n\nlegend\nW obj_wall\n"
                             "R obj_dragon_red\nr obj_exit_red\nt obj_bumper_grey_top\n"
                             "s obj_bumper_blue_side\n\nlayer\n"
                             "WWWWWWWWWWWWWWWWWWWW\n"
                             "WWWR.s..r.....W....W\n"
                             "WWWWWWWWWWWWWWWWWWWW\n\nlayer\n"
                             "....................\n"
                             "..............s.....\n"
                             "...........t........\n";
    const game::LevelResult r = game::parse_level(text, "bumpers.level", [](std::string_view n) {
        return game::game_types().find(n) != engine::no_type;
    });
    ASSERT_TRUE(r.level) << (r.errors.empty() ? "" : r.errors[0].text());
    test::Harness h(game::make_world_with_rooms({game::level_room(*r.level)}, 1));
    h.world().start_room(0);
    std::vector<const game::Bumper*> sides;
    for (engine::Instance* i :
         h.world().collect(game::bumper_type(Colour::blue, BumperKind::side))) {
        sides.push_back(dynamic_cast<const game::Bumper*>(i));
    }
    ASSERT_EQ(sides.size(), 2u);
    EXPECT_EQ(sides[0]->x, 5 * tile);
    EXPECT_EQ(sides[0]->leftside, 0);
    EXPECT_EQ(sides[1]->x, 14 * tile);
    EXPECT_EQ(sides[1]->leftside, 1);
    const engine::Instance* t = h.world().first(game::bumper_type(Colour::grey, BumperKind::top));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->y, 2 * tile);
}

TEST(BumperSolver, KeyHoldsTypeTileAndFacingWhateverTheCreationOrder) {
    const auto key_of = [](std::initializer_list<std::pair<Colour, int>> bumpers) {
        test::Harness h = test::board(room_for(side_left));
        for (const auto& [c, col] : bumpers) {
            place(h, c, BumperKind::side, col, cy);
        }
        return game::board_key(h.world());
    };
    EXPECT_EQ(key_of({{Colour::red, 8}, {Colour::grey, 9}}),
              key_of({{Colour::grey, 9}, {Colour::red, 8}}));
    EXPECT_NE(key_of({{Colour::red, 8}}), key_of({{Colour::blue, 8}}));
    EXPECT_NE(key_of({{Colour::red, 8}}), key_of({{Colour::red, 9}}));
}

} // namespace
