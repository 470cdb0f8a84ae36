/*
 * Checks teleport gates by sending dragons through them and comparing where they come out, what is
 * logged and what is drawn. A board is built from text rows plus gates, each made of a coloured
 * part and a rune on the same tile, and runs two frames so that the parts become bases, frames and
 * lights. A trip parks the dragon below the room for five frames, then puts it before the partner
 * gate, or back where it entered if the trip is fake. Later tests repaint gates, follow the line
 * drawn between partners, and let the solver use a trip.
 */
#include "engine/audio/fake_audio.hpp"
#include "engine/gfx/recording_canvas.hpp"
#include "game/board/board_types.hpp"
#include "game/elements/ink.hpp"
#include "game/elements/teleports.hpp"
#include "game/solver/solver.hpp"
#include "tests/support/board.hpp"
#include "tests/support/flick.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using game::Colour;
using test::g;

// Column and row count tiles. In gate_board the type is a full name such as obj_dragon_blue, while
// room_with uses just its first letter as a character of the grid, so there it is written R or B.
struct Piece {
    std::string type;
    int col;
    int row;
};

// A teleport: its part (colour and opening) and, on the same tile, its rune.
struct Gate {
    std::string part;
    // The runes rune1_1 and rune1_2 are the two halves of one pair. A gate with obj_tp_rune_base
    // belongs to no pair, and an empty name places no rune.
    std::string rune;
    int col;
    int row;
};

// Builds a level and not a room, because part and rune share a tile and need a layer each: the
// part goes on 0, the rune and the extras on 1.
test::Harness gate_board(const std::vector<std::string>& rows, const std::vector<Gate>& gates,
                         const std::vector<Piece>& extra = {}) {
    game::LevelData level = test::board_level(rows);
    auto place = [&](const std::string& type, int col, int row, int layer) {
        // The position is given twice, in tiles and in pixels, and the two must agree.
        level.placements.push_back({type, col, row, layer, 64.0 * col, 64.0 * row});
    };
    for (const Gate& gate : gates) {
        place(gate.part, gate.col, gate.row, 0);
        if (!gate.rune.empty()) {
            place(gate.rune, gate.col, gate.row, 1);
        }
    }
    for (const Piece& p : extra) {
        place(p.type, p.col, p.row, 1);
    }
    test::Harness h = test::level_board(level);
    // A test therefore never sees the first two frames, and anything it attaches to the world
    // afterwards, such as audio, misses them too.
    h.run(2); // the parts have turned into their bases
    return h;
}

// The floor spans columns 3 to 18 and rows 1 to 9. Expected end positions such as (12, 9), (3, 2)
// and (18, 8) are the tiles at its walls.
const std::vector<std::string> open_room = {
    "####################", "###................#", "###................#", "###................#",
    "###................#", "###................#", "###................#", "###................#",
    "###................#", "###................#", "####################", "####################",
};

// The pieces must lie inside the grid and have a type that is not empty, since the character is
// written without a check.
std::vector<std::string> room_with(std::vector<Piece> pieces) {
    std::vector<std::string> rows = open_room;
    for (const Piece& p : pieces) {
        rows[static_cast<std::size_t>(p.row)][static_cast<std::size_t>(p.col)] = p.type[0];
    }
    return rows;
}

// Red at (4, 2) faces A, a red gate open to the left at (8, 2); its partner B, a red gate
// open at the bottom, stands at (12, 5).
const Gate gate_a{"obj_tp_red_left", "obj_tp_rune1_1", 8, 2};
// The tile before A's opening is (7, 2) and the one before B's is (12, 6). A dragon leaving B
// slides on down to (12, 9), and one leaving A slides left to (3, 2).
const Gate gate_b{"obj_tp_red_bottom", "obj_tp_rune1_2", 12, 5};

// The transit spot's row, below the room.
bool in_transit(test::Harness& h, const engine::Instance& d) {
    return d.x == 0 && d.y == h.world().room_height() + 64;
}

// A dragon in transit still counts as moving, so this waits through a whole trip and the slide
// after it, not just up to the gate.
bool settle(test::Harness& h) {
    return h.run_until([&] { return !g(h).any_dragon_moving(); }, 400);
}

struct Spot {
    double x;
    double y;
    // Compares exactly, which suits positions that are whole pixels.
    bool operator==(const Spot&) const = default;
};

Spot at(const engine::Instance& i) {
    return {i.x, i.y};
}

// Gives the tile's top left corner, where a dragon at rest on it stands: tile(12, 9) is (768,
// 576).
Spot tile(int col, int row) {
    return {64.0 * col, 64.0 * row};
}

// GoogleTest finds this through the namespace of Spot and uses it in failure messages; without it
// a mismatch would be printed as raw bytes. It must stay in the same namespace as the type.
void PrintTo(const Spot& s, std::ostream* os) {
    *os << "(" << s.x << ", " << s.y << ")";
}

// Asking for obj_tp_rune_base also finds a rune placed under a numbered name. The tile must hold a
// rune, because the result is dereferenced at once.
const game::Rune& rune_on(test::Harness& h, int col, int row) {
    return *static_cast<const game::Rune*>(h.world().at_point(
        64.0 * col + 32, 64.0 * row + 32, h.world().types().require("obj_tp_rune_base")));
}

// The pointers are good only while the instances live, so take a new list after frames that may
// destroy some.
std::vector<const engine::Instance*> all_of(test::Harness& h, const std::string& type) {
    std::vector<const engine::Instance*> out;
    for (const engine::Instance* i : h.world().collect(h.world().types().require(type))) {
        out.push_back(i);
    }
    return out;
}

TEST(Teleport, TheAssembledGateIsABaseAFrameALightAndARune) {
    test::Harness h = gate_board(open_room, {gate_a, gate_b});
    EXPECT_EQ(all_of(h, "obj_tp_red_left").size(), 0u);
    ASSERT_EQ(all_of(h, "obj_tp_base_red").size(), 2u);
    ASSERT_EQ(all_of(h, "obj_tp_door").size(), 2u);
    // The lights come in the order the gates were placed, so the first belongs to A and the second
    // to B.
    const auto lights = all_of(h, "obj_tp_light");
    ASSERT_EQ(lights.size(), 2u);
    // The light at the tile's centre, turned to the opening.
    EXPECT_EQ(at(*lights[0]), (Spot{8 * 64 + 32, 2 * 64 + 32}));
    EXPECT_EQ(lights[0]->image_angle, 270);
    EXPECT_EQ(lights[1]->image_angle, 0);
    const game::Rune& a = rune_on(h, 8, 2);
    const game::Rune& b = rune_on(h, 12, 5);
    EXPECT_EQ(a.partner(), &b);
    EXPECT_EQ(b.partner(), &a);
    // Side 3 is an opening to the left and side 2 one at the bottom.
    EXPECT_EQ(a.tp_side, 3);
    EXPECT_EQ(b.tp_side, 2);
    // This is the direction of the partner as seen from the rune: 8 for down and right, 1 for up
    // and left. The same numbers choose the shape of the pointer line.
    EXPECT_EQ(a.point_side, 8);
    EXPECT_EQ(b.point_side, 1);
    EXPECT_EQ(a.fake_tp, 0);
    EXPECT_EQ(a.colour_index(), 0);
}

TEST(Teleport, ADragonGoesThroughAPairAndBackComingOutFiveFramesLaterAtStartSpeed) {
    test::Harness h = gate_board(room_with({{"R", 4, 2}}), {gate_a, gate_b});
    engine::FakeAudio audio;
    h.world().set_audio(&audio);
    game::Dragon& red = test::dragon(h, Colour::red);

    test::flick(h, Colour::red, 1, 0);
    // Both effects and both sounds are due in the frame of entry, so they are checked here and not
    // when the dragon comes out.
    ASSERT_TRUE(h.run_until([&] { return in_transit(h, red); }, 100));
    EXPECT_EQ(red.speed, 0);
    EXPECT_EQ(g(h).red_movement, 1); // still moving: nobody else may start
    EXPECT_EQ(audio.count(engine::FakeAudio::Call::play, engine::sound_id("snd_teleport")), 2);
    const auto in = all_of(h, "obj_tp_se_in");
    const auto out = all_of(h, "obj_tp_se_out");
    ASSERT_EQ(in.size(), 1u);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(at(*in[0]), (Spot{8 * 64 + 32, 2 * 64 + 30}));
    EXPECT_EQ(in[0]->image_angle, 180);
    EXPECT_EQ(at(*out[0]), (Spot{12 * 64 + 32, 5 * 64 + 28}));
    EXPECT_EQ(out[0]->image_angle, 270);

    // Four frames must still find the dragon parked and the fifth must bring it out, which fixes
    // the length of the trip from both sides.
    h.run(4);
    EXPECT_TRUE(in_transit(h, red));
    h.run();
    // Placed 56 pixels out and carried onto the front tile by the first frame's motion.
    EXPECT_EQ(at(red), (Spot{12 * 64, 6 * 64}));
    // B's tile starts at y 320. Adding 56 gives 376, and one frame at speed 8 gives 384, the top
    // of row 6. A different start speed would leave the dragon off the grid.
    EXPECT_EQ(red.speed, 8);
    EXPECT_EQ(red.direction, 270);
    // The movement value follows the exit and not the flick: red went in moving right, which is 1,
    // and comes out moving down, which is 3.
    EXPECT_EQ(g(h).red_movement, 3);
    ASSERT_TRUE(settle(h));
    EXPECT_EQ(at(red), tile(12, 9));

    // Back up into the bottom opening, out of A to the left.
    test::flick(h, Colour::red, 0, -1);
    ASSERT_TRUE(h.run_until([&] { return in_transit(h, red); }, 100));
    h.run(5);
    EXPECT_EQ(at(red), (Spot{7 * 64, 2 * 64}));
    EXPECT_EQ(red.direction, 180);
    EXPECT_EQ(g(h).red_movement, 2);
    ASSERT_TRUE(settle(h));
    EXPECT_EQ(at(red), tile(3, 2));

    // Two slides, no triplets: trips are not logged.
    EXPECT_EQ(g(h).movesnumber, 2);
    EXPECT_EQ(g(h).last_action.last_action_index1, 2);
    EXPECT_EQ(g(h).last_action.cell(0, 3), 0);
    EXPECT_EQ(g(h).last_action.cell(1, 3), 0);
}

// A trip is fake when the rune has no single partner, or when something on the partner's front
// tile would stop this dragon. Chains of the dragon's own colour and a blue exit do not stop red,
// so those trips are real.
TEST(Teleport, AFakeTripPutsTheDragonBackOnTheTileItEnteredFrom) {
    struct Case {
        const char* name;
        std::vector<Gate> gates;
        std::vector<Piece> on_front; // on B's front tile (12, 6)
        bool fake;
    };
    const Gate lone{"obj_tp_red_left", "obj_tp_rune_base", 8, 2};
    const Gate other_pair{"obj_tp_red_bottom", "obj_tp_rune2_2", 12, 5};
    // Carries the same half as B, so A finds two candidates. Colour and opening play no part in
    // the pairing.
    const Gate second_b{"obj_tp_blue_top", "obj_tp_rune1_2", 15, 8};
    std::vector<Case> cases = {
        {"a bare rune", {lone, gate_b}, {}, true},
        {"its pair's other half missing", {gate_a, other_pair}, {}, true},
        {"two of its pair's other half", {gate_a, gate_b, second_b}, {}, true},
        {"a dragon before the partner", {gate_a, gate_b}, {{"obj_dragon_blue", 12, 6}}, true},
        {"grey chains before the partner", {gate_a, gate_b}, {{"obj_chains_grey", 12, 6}}, true},
        {"a wall before the partner", {gate_a, gate_b}, {{"obj_wall", 12, 6}}, true},
        {"a blue laser before the partner", {gate_a, gate_b}, {{"obj_orb_blue_on", 12, 6}}, true},
        {"a blue exit before the partner", {gate_a, gate_b}, {{"obj_exit_blue", 12, 6}}, false},
        {"red chains before the partner", {gate_a, gate_b}, {{"obj_chains_red", 12, 6}}, false},
    };
    // Once the summons bring the golem's wall it stops a trip too.
    if (game::game_types().find("obj_golem_wall") != engine::no_type) {
        cases.push_back({"a golem wall before the partner",
                         {gate_a, gate_b},
                         {{"obj_golem_wall", 12, 6}},
                         true});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::Harness h = gate_board(room_with({{"R", 4, 2}}), c.gates, c.on_front);
        game::Dragon& red = test::dragon(h, Colour::red);
        test::flick(h, Colour::red, 1, 0);
        // A fake trip goes through the transit spot as well, so reaching it does not yet tell
        // which kind it is.
        ASSERT_TRUE(h.run_until([&] { return in_transit(h, red); }, 100));
        const auto out = all_of(h, "obj_tp_se_out");
        ASSERT_EQ(out.size(), 1u);
        // In a fake trip the outgoing effect plays at A, the gate just entered, so the outcome is
        // already fixed at entry.
        EXPECT_EQ(at(*out[0]),
                  c.fake ? (Spot{8 * 64 + 32, 2 * 64 + 28}) : (Spot{12 * 64 + 32, 5 * 64 + 28}));
        h.run(5);
        // The dragon comes back at rest, with its idle sprite and no movement. If the movement
        // stayed set, the other dragons could not start.
        if (c.fake) {
            EXPECT_EQ(at(red), tile(7, 2));
            EXPECT_EQ(red.speed, 0);
            EXPECT_EQ(g(h).red_movement, 0);
            EXPECT_EQ(red.sprite_index, engine::SpriteRegistry::global().find("spr_red_idle"));
        } else {
            ASSERT_TRUE(settle(h));
            EXPECT_EQ(at(red), tile(12, 9));
        }
    }
}

// Blue on (12, 6) blocks B's front tile, so the first trip is fake. The mark on the rune must be
// cleared by the time red is back, and once blue has slid away the same flick has to go through.
TEST(Teleport, AFakeTripIsDecidedAtEachEntryAndTheNextTripCanBeReal) {
    test::Harness h = gate_board(room_with({{"R", 4, 2}, {"B", 12, 6}}), {gate_a, gate_b});
    game::Dragon& red = test::dragon(h, Colour::red);
    test::flick(h, Colour::red, 1, 0);
    ASSERT_TRUE(settle(h));
    ASSERT_EQ(at(red), tile(7, 2));
    EXPECT_EQ(rune_on(h, 8, 2).fake_tp, 0);

    test::flick(h, Colour::blue, 1, 0); // out of the way
    ASSERT_TRUE(settle(h));
    test::flick(h, Colour::red, 1, 0);
    ASSERT_TRUE(settle(h));
    EXPECT_EQ(at(red), tile(12, 9));
}

TEST(Teleport, ARewindDuringTheTripLeavesTheDragonWhereTheRewindPutIt) {
    test::Harness h = gate_board(room_with({{"R", 4, 2}}), {gate_a, gate_b});
    game::Dragon& red = test::dragon(h, Colour::red);
    test::flick(h, Colour::red, 1, 0);
    // Red has to be caught exactly on the tile before the gate, so that the undo is asked for just
    // ahead of the entry and takes effect during the trip.
    ASSERT_TRUE(h.run_until([&] { return red.x == 7 * 64; }, 100)); // it enters next frame
    h.key_down(engine::key_ctrl);
    h.key_tap('z');
    h.key_up(engine::key_ctrl);
    h.run();
    ASSERT_TRUE(in_transit(h, red));
    h.run(4); // the undo comes a frame before the trip's end
    EXPECT_EQ(at(red), tile(4, 2));
    // These frames run past the moment when the trip would have ended. Its end must leave the
    // dragon alone, or red would jump to B after the undo.
    h.run(3);
    EXPECT_EQ(at(red), tile(4, 2));
    EXPECT_EQ(red.speed, 0);
    EXPECT_EQ(g(h).red_movement, 0);
    EXPECT_EQ(g(h).movesnumber, 0);

    // A second trip shows that the interrupted one left nothing behind in the gates.
    test::flick(h, Colour::red, 1, 0);
    ASSERT_TRUE(settle(h));
    EXPECT_EQ(at(red), tile(12, 9));
}

// Runs four gate and dragon pairs against four approaches. Only the red dragon moving into the red
// opening is carried; the others rest on the tile next to the base. The grey gate carries neither
// red nor yellow.
TEST(Teleport, ABaseStopsOtherColoursOnEverySideAndItsOwnOffTheOpening) {
    // G at (10, 5) opens to the left; its partner at (15, 8) opens to the right, so a
    // dragon carried through ends against the east wall at (18, 8).
    struct Approach {
        const char* name;
        int col, row, dx, dy;
        // Where the dragon rests if it is not carried.
        Spot stop;
        bool opening;
    };
    const Approach approaches[] = {
        {"from above", 10, 2, 0, 1, tile(10, 4), false},
        {"from below", 10, 8, 0, -1, tile(10, 6), false},
        {"from the right", 14, 5, -1, 0, tile(11, 5), false},
        {"into the opening", 6, 5, 1, 0, tile(9, 5), true},
    };
    struct Case {
        const char* gate;
        Colour dragon;
        bool carries; // through the opening
    };
    const Case cases[] = {
        {"obj_tp_red_left", Colour::red, true},
        {"obj_tp_red_left", Colour::blue, false},
        {"obj_tp_grey_left", Colour::red, false},
        {"obj_tp_grey_left", Colour::yellow, false},
    };
    for (const Case& c : cases) {
        for (const Approach& a : approaches) {
            SCOPED_TRACE(std::string(c.gate) + " " + std::string(game::colour_name(c.dragon)) +
                         " " + a.name);
            test::Harness h = gate_board(
                open_room,
                {{c.gate, "obj_tp_rune1_1", 10, 5}, {"obj_tp_red_right", "obj_tp_rune1_2", 15, 8}},
                {{game::coloured("obj_dragon_", c.dragon), a.col, a.row}});
            game::Dragon& d = test::dragon(h, c.dragon);
            test::flick(h, c.dragon, a.dx, a.dy);
            ASSERT_TRUE(settle(h));
            EXPECT_EQ(at(d), c.carries && a.opening ? tile(18, 8) : a.stop);
            // A slide that ends at the base and one that goes through the pair both count as a
            // single move.
            EXPECT_EQ(g(h).movesnumber, 1);
        }
    }
}

// How far a dragon reaches into the gate in the frame of contact depends on its speed, and so on
// the length of its run. Trying each start distance covers the different depths of contact.
TEST(Teleport, EverySideAtEverySpeedTakesItsDragonInThroughTheOpeningAndStopsItOffIt) {
    // The partner at (15, 8) opens to the right: a dragon carried through ends at (18, 8).
    struct Case {
        const char* part;
        int col, row; // the gate
        int dx, dy;   // the approach
        bool carried;
    };
    const Case cases[] = {
        {"obj_tp_red_left", 18, 5, 1, 0, true},  {"obj_tp_red_right", 3, 5, -1, 0, true},
        {"obj_tp_red_top", 10, 9, 0, 1, true},   {"obj_tp_red_bottom", 10, 1, 0, -1, true},
        {"obj_tp_red_top", 18, 5, 1, 0, false},  {"obj_tp_red_bottom", 3, 5, -1, 0, false},
        {"obj_tp_red_left", 10, 9, 0, 1, false}, {"obj_tp_red_right", 10, 1, 0, -1, false},
    };
    for (const Case& c : cases) {
        // From next to the gate back to the far wall: the dragon meets it at every speed
        // from 8 to 18.
        for (int d = 1;; ++d) {
            const int col = c.col - c.dx * d;
            const int row = c.row - c.dy * d;
            // The only way out of the loop: it ends when the start tile leaves the floor. A gate
            // in column 18 gets starts from column 17 back to 3, which is 15 boards, and one in
            // row 9 gets 8.
            if (col < 3 || col > 18 || row < 1 || row > 9) {
                break;
            }
            SCOPED_TRACE(std::string(c.part) + " from " + std::to_string(d) + " tiles");
            test::Harness h = gate_board(open_room,
                                         {{c.part, "obj_tp_rune1_1", c.col, c.row},
                                          {"obj_tp_red_right", "obj_tp_rune1_2", 15, 8}},
                                         {{"obj_dragon_red", col, row}});
            game::Dragon& red = test::dragon(h, Colour::red);
            test::flick(h, Colour::red, c.dx, c.dy);
            ASSERT_TRUE(settle(h));
            // A dragon that meets the wrong side rests one tile short. With the gate in column 18
            // and a run to the right, that is column 17.
            EXPECT_EQ(at(red), c.carried ? tile(18, 8) : tile(c.col - c.dx, c.row - c.dy));
        }
    }
}

// ---- Paint: red, green and blue ink in the HUD (red 288, green 351, blue 414).

double icon_y(Colour c) {
    return c == Colour::red ? 288 : c == Colour::green ? 351 : 414;
}

void press_icon(test::Harness& h, Colour paint) {
    h.press(48 + 32, icon_y(paint) + 32);
    h.run();
}

// Takes the target in tiles and aims at its middle. The release lands in the second frame, and the
// colour changes three frames after that.
void drop(test::Harness& h, Colour paint, int col, int row) {
    press_icon(h, paint);
    h.release(64.0 * col + 32, 64.0 * row + 32);
    h.run();
}

// The board with ink bottles of red, green and blue under the bottom wall, full icons.
test::Harness paint_board(std::vector<Piece> dragons, std::vector<Gate> gates) {
    std::vector<std::string> rows = room_with(std::move(dragons));
    // The bottles are there to give the HUD its icons. This row is open from column 3 to 7, so a
    // dragon sliding down in those columns would leave the nine-row room and might take a bottle;
    // the paint tests avoid that.
    rows[10] = "###1.2.3############";
    test::Harness h = gate_board(rows, gates);
    for (const Colour c : {Colour::red, Colour::green, Colour::blue}) {
        game::bottle_icon(h.world(), c)->fill();
    }
    return h;
}

const engine::Instance* base_at(test::Harness& h, int col, int row) {
    // The base's type changes with its colour, so each colour is tried until one is found. The
    // result is null if the tile has no base.
    for (const Colour c : game::all_colours) {
        if (const engine::Instance* b = h.world().at_point(
                64.0 * col + 2, 64.0 * row + 2, engine::Types(game::teleport_base_type(c)))) {
            return b;
        }
    }
    return nullptr;
}

std::string base_on(test::Harness& h, int col, int row) {
    const engine::Instance* b = base_at(h, col, row);
    return b != nullptr ? b->type_info().name : "";
}

Colour light_on(test::Harness& h, int col, int row) {
    // The tile must hold a light, as the result is used without a check.
    return static_cast<const game::TeleportLight*>(
               h.world().at_point(64.0 * col + 32, 64.0 * row + 24,
                                  h.world().types().require("obj_tp_light")))
        ->colour;
}

TEST(TeleportPaint, ARuneItsLightAndItsBaseTakeThePaintInPlaceThreeFramesOn) {
    struct Case {
        const char* part;
        Colour paint;
        // Red is logged as 1, blue as 3 and grey as 5. This is the colour before the drop, which
        // is what an undo needs to put back.
        int former; // column 4 of the record; 0: refused
        Colour becomes;
    };
    const Case cases[] = {
        {"obj_tp_red_left", Colour::blue, 1, Colour::blue},
        {"obj_tp_red_left", Colour::red, 0, Colour::red},
        {"obj_tp_grey_left", Colour::red, 5, Colour::red},
        {"obj_tp_blue_left", Colour::green, 3, Colour::green},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.part) + " " + std::string(game::colour_name(c.paint)));
        test::Harness h = paint_board({}, {{c.part, "obj_tp_rune1_1", 8, 2}, gate_b});
        const game::Rune& a = rune_on(h, 8, 2);
        // Kept to show that the base is still the same instance after its type has changed. The
        // rune is likewise held by reference across the recolour.
        const engine::InstanceId base_id = base_at(h, 8, 2)->id();
        const int before = a.colour_index();
        drop(h, c.paint, 8, 2);
        if (c.former == 0) {
            EXPECT_EQ(g(h).last_action.last_action_index1, 0);
        } else {
            const auto& row = g(h).last_action.row(0);
            EXPECT_EQ(std::vector<int>(row.begin(), row.begin() + 7),
                      (std::vector<int>{5, 8 * 64, 2 * 64, 6, c.former, 0, 0}));
        }
        EXPECT_EQ(g(h).movesnumber, 0);
        // The old colour must last two more frames and be gone on the third; rune, light and base
        // then change together.
        h.run(2);
        EXPECT_EQ(a.colour_index(), before);
        h.run();
        EXPECT_EQ(a.colour_index(), game::rune_index(c.becomes));
        EXPECT_EQ(light_on(h, 8, 2), c.becomes);
        EXPECT_EQ(base_on(h, 8, 2), game::coloured("obj_tp_base_", c.becomes));
        EXPECT_EQ(base_at(h, 8, 2)->id(), base_id);     // recoloured in place
        EXPECT_EQ(rune_on(h, 12, 5).colour_index(), 0); // the partner keeps its colour
    }
}

TEST(TeleportPaint, ASecondDropWhileTheRecolourIsPendingIsRefused) {
    test::Harness h = paint_board({}, {gate_a, gate_b});
    drop(h, Colour::blue, 8, 2);
    // This release comes two frames after the first one, while blue is still a frame away. It must
    // neither write a record nor replace the waiting colour.
    drop(h, Colour::green, 8, 2);
    EXPECT_EQ(g(h).last_action.last_action_index1, 1);
    h.run(3);
    EXPECT_EQ(rune_on(h, 8, 2).colour_index(), game::rune_index(Colour::blue));
    EXPECT_EQ(light_on(h, 8, 2), Colour::blue);
    EXPECT_EQ(base_on(h, 8, 2), "obj_tp_base_blue");
}

// Only the colour of the gate a dragon enters decides. With A blue and B still red, blue goes in
// at A and leaves through red B, red goes in at B and leaves through blue A, but red is stopped at
// A.
TEST(TeleportPaint, ARepaintedGateCarriesItsNewColourOutOfTheUnchangedPartner) {
    struct Case {
        const char* name;
        Piece dragon;
        int dx, dy;
        Spot end;
    };
    const Case cases[] = {
        {"blue into A, out of B", {"B", 4, 2}, 1, 0, tile(12, 9)},
        {"red into B, out of A", {"R", 12, 9}, 0, -1, tile(3, 2)},
        {"red stopped at A", {"R", 4, 2}, 1, 0, tile(7, 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::Harness h = paint_board({c.dragon}, {gate_a, gate_b});
        drop(h, Colour::blue, 8, 2);
        h.run(3);
        const Colour colour = c.dragon.type == "B" ? Colour::blue : Colour::red;
        game::Dragon& d = test::dragon(h, colour);
        test::flick(h, colour, c.dx, c.dy);
        ASSERT_TRUE(settle(h));
        EXPECT_EQ(at(d), c.end);
    }
}

TEST(TeleportPaint, ADropDuringTheSlideIsATripletAndTheOldColourStillCarriesMeanwhile) {
    test::Harness h = paint_board({{"R", 4, 2}}, {gate_a, gate_b});
    game::Dragon& red = test::dragon(h, Colour::red);
    test::flick(h, Colour::red, 1, 0);
    // Red must be close enough to enter before the recolour, yet far enough away for the two
    // frames of the drop. At x 420 it has less than half a tile to go to 448, the tile before the
    // gate.
    ASSERT_TRUE(h.run_until([&] { return red.x >= 420; }, 100));
    drop(h, Colour::blue, 8, 2);
    ASSERT_EQ(red.y, 128); // not yet in
    h.run();
    EXPECT_TRUE(in_transit(h, red)); // still red for two more frames: it takes red in
    ASSERT_TRUE(settle(h));
    // A has turned blue while red was in transit, and red still comes out of B: the trip does not
    // look at the entry gate's colour again.
    EXPECT_EQ(at(red), tile(12, 9));
    EXPECT_EQ(rune_on(h, 8, 2).colour_index(), game::rune_index(Colour::blue));
    // A drop made during a slide adds a triplet to that slide's record instead of taking a row of
    // its own. The count in column 3 becomes 1, followed by the change and the gate's position,
    // 512 and 128.
    const auto& row = g(h).last_action.row(0);
    EXPECT_EQ(std::vector<int>(row.begin(), row.begin() + 7),
              (std::vector<int>{1, 4 * 64, 2 * 64, 1, 29, 8 * 64, 2 * 64}));
    EXPECT_EQ(g(h).movesnumber, 1);
}

TEST(TeleportPaint, TheRewindPutsRuneLightAndBaseBackWithNothingLeftPending) {
    test::Harness h = paint_board({}, {gate_a, gate_b});
    drop(h, Colour::blue, 8, 2);
    // One frame after the drop the recolour is still two frames away, so the undo meets a waiting
    // change and not a finished one.
    h.run();
    game::undo_rune_repaint(h.world(), 8 * 64, 2 * 64, Colour::red);
    // Runs past the frame in which blue was due. A timer left running would repaint the gate here.
    h.run(5);
    EXPECT_EQ(rune_on(h, 8, 2).colour_index(), 0);
    EXPECT_EQ(light_on(h, 8, 2), Colour::red);
    EXPECT_EQ(base_on(h, 8, 2), "obj_tp_base_red");
    EXPECT_TRUE(game::teleports_quiet(h.world()));
}

// ---- The partner pointer

TEST(TeleportPointer, TheLineFollowsTheGridFromTheRuneToItsPartner) {
    using P = game::PointerPiece;
    struct Case {
        const char* name;
        double px, py;
        int shape;
        // Each piece is a frame of the strip and a position. The line first runs up or down to the
        // partner's row, then across to its column, one piece per tile. For up-left that is 2
        // tiles up and 3 across, plus the starting tile: 6 pieces.
        std::vector<P> pieces;
    };
    // The rune stands at (640, 320).
    const Case cases[] = {
        {"up-left",
         448,
         192,
         1,
         {{1, 640, 320},
          {4, 640, 256},
          {7, 640, 192},
          {5, 576, 192},
          {5, 512, 192},
          {2, 448, 192}}},
        {"down-right",
         768,
         512,
         8,
         {{0, 640, 320},
          {4, 640, 384},
          {4, 640, 448},
          {9, 640, 512},
          {5, 704, 512},
          {3, 768, 512}}},
        {"straight up, next tile", 640, 256, 2, {{1, 640, 320}, {0, 640, 256}}},
        {"diagonal neighbour up-right", 704, 256, 3, {{1, 640, 320}, {6, 640, 256}, {3, 704, 256}}},
        {"left in the row",
         448,
         320,
         4,
         {{3, 640, 320}, {5, 576, 320}, {5, 512, 320}, {2, 448, 320}}},
        {"down-left", 576, 448, 6, {{0, 640, 320}, {4, 640, 384}, {8, 640, 448}, {2, 576, 448}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(game::tp_pointer_pieces(640, 320, c.px, c.py, c.shape), c.pieces) << c.name;
    }
}

// The tint comes from the held rune and not from its partner: the same pair gives a red line when
// held at B and a grey one when held at A.
TEST(TeleportPointer, HoldingARuneShowsTheLineInItsTintUntilThePointerLeavesOrLetsGo) {
    const Gate grey_a{"obj_tp_grey_left", "obj_tp_rune1_1", 8, 2};
    test::Harness h =
        gate_board(open_room, {grey_a, gate_b, {"obj_tp_red_top", "obj_tp_rune_base", 5, 7}});
    const engine::TypeId pointer = h.world().types().require("obj_tp_pointer");
    const engine::SpriteId strip = engine::SpriteRegistry::global().find("spr_tp_pointer");
    engine::RecordingCanvas canvas;
    h.world().set_canvas(&canvas);

    h.press(12 * 64 + 20, 5 * 64 + 20); // B, red, with A up-left
    h.run();
    const auto* p = static_cast<const game::TeleportPointer*>(h.world().first(pointer));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->pointer_color, 0);
    // A lies up and left of B, so this is 1, the same number that selects the first shape in the
    // test above.
    EXPECT_EQ(p->pointer_side, 1);
    EXPECT_EQ(p->other_x, 8 * 64);
    EXPECT_EQ(p->other_y, 2 * 64);
    const auto pieces = canvas.sprites_of(strip);
    ASSERT_EQ(pieces.size(), 8u); // two ends, two uprights, the turn, three across
    for (const engine::DrawCall* call : pieces) {
        EXPECT_EQ(call->blend, engine::Blend::additive);
        EXPECT_EQ(call->sprite.tint, engine::Colour::rgb(0xFF8060));
    }
    h.move(12 * 64 + 40, 5 * 64 + 40); // still on the rune
    h.run();
    EXPECT_TRUE(h.world().exists(pointer));
    // The tile is 64 pixels wide, so 70 is just past its right edge. The line must end although
    // the button is still down.
    h.move(12 * 64 + 70, 5 * 64 + 40); // off it
    h.run();
    EXPECT_FALSE(h.world().exists(pointer));
    h.release(12 * 64 + 70, 5 * 64 + 40);
    h.run();

    h.press(8 * 64 + 32, 2 * 64 + 32); // A, grey
    h.run();
    ASSERT_TRUE(h.world().exists(pointer));
    for (const engine::DrawCall* call : canvas.sprites_of(strip)) {
        EXPECT_EQ(call->sprite.tint, engine::Colour::rgb(0x808080));
    }
    // Lets go while still on the rune, the other way for the line to end.
    h.release(8 * 64 + 32, 2 * 64 + 32);
    h.run();
    EXPECT_FALSE(h.world().exists(pointer));

    h.press(5 * 64 + 32, 7 * 64 + 32); // a rune without a partner shows nothing
    h.run();
    EXPECT_FALSE(h.world().exists(pointer));
    EXPECT_TRUE(canvas.sprites_of(strip).empty());
}

// ---- The solver

TEST(TeleportSolver, TheSolverTakesTheTripWhenItIsTheOnlyWayOut) {
    // Red's pocket is closed but for A; B lets it out into the exit's corridor.
    const std::vector<std::string> rows = {
        "####################", "###R...#############", "#########.##########",
        "#######.....r#######", "####################",
    };
    test::Harness h = gate_board(rows, {{"obj_tp_red_left", "obj_tp_rune1_1", 6, 1},
                                        {"obj_tp_red_bottom", "obj_tp_rune1_2", 9, 2}});
    // The board must be at rest before it is given to the solver, with no gate still assembling.
    EXPECT_TRUE(game::board_quiet(h.world()));
    game::SolveOptions options;
    options.threads = 2;
    const game::SolveResult r = game::solve(h.world(), options);
    // The first move takes red into A at (6, 1), out of B and down to (9, 3), where the wall stops
    // it. The second takes it right to the exit at (12, 3). The trip belongs to the first move and
    // adds none. The assertion also guards the two lookups in the solution below.
    ASSERT_EQ(r.optimum, 2);
    EXPECT_EQ(r.unsettled, 0u);
    EXPECT_EQ(game::move_text(r.solution[0]), "red right");
    EXPECT_EQ(game::move_text(r.solution[1]), "red right");
}

} // namespace
