/*
 * Plays small boards frame by frame to check how lasers and their buttons act on dragons and on
 * paint. Boards are drawn as text rows, and pieces that share a tile with another are added by
 * pixel position. A test then flicks a dragon or drops paint from a HUD icon, runs until the
 * dragons rest, and compares positions, type names, sounds and the action log. A laser's lit and
 * dark states are separate types, so its state is read from the type found on its tile. Switching
 * and repainting take further frames, which is why many checks run the world on after a slide or a
 * drop.
 */
#include "engine/audio/fake_audio.hpp"
#include "game/board/board_types.hpp"
#include "game/elements/ink.hpp"
#include "game/elements/orbs.hpp"
#include "tests/support/board.hpp"
#include "tests/support/flick.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using game::Colour;
using test::dragon;
using test::flick;
using test::g;
using Call = engine::FakeAudio::Call;

// Lower case stands for a lit orb and upper case for a dark one, while q, p and n are buttons.
// Grey has no dark entry here.
const std::map<char, std::string> orb_legend{
    {'o', "obj_orb_red_on"},      {'O', "obj_orb_red_off"},     {'c', "obj_orb_blue_on"},
    {'C', "obj_orb_blue_off"},    {'k', "obj_orb_grey_on"},     {'q', "obj_orb_red_button"},
    {'p', "obj_orb_blue_button"}, {'n', "obj_orb_grey_button"},
};

// Positions are pixels of the tile's top left corner, so column 3 of row 1 is written 192, 64.
struct Extra {
    const char* type;
    double x, y;
};

// A board whose legend knows the orbs and buttons; `extra` stands on tiles the grid
// already fills (a dragon on its button, a dragon in a beam).
test::Harness orb_board(const std::vector<std::string>& rows,
                        const std::vector<Extra>& extra = {}) {
    std::vector<engine::RoomDef> rooms{test::board_room(rows, 8, 10, orb_legend)};
    // The extras must be in the room before it is moved into the world, since starting the room is
    // what places them.
    for (const Extra& e : extra) {
        rooms[0].placements.push_back({e.type, e.x, e.y, {}});
    }
    test::Harness h(game::make_world_with_rooms(std::move(rooms), 1));
    h.world().start_room(0);
    return h;
}

// Waits for dragons only. A button or laser that reacts to the dragon's last step may need another
// frame, so callers run on before they look at one. The result is false if something still moves
// when the limit of 400 is reached.
bool settle(test::Harness& h) {
    return h.run_until([&] { return !g(h).any_dragon_moving(); }, 400);
}

int count(test::Harness& h, const std::string& name) {
    return h.world().count(h.world().types().require(name));
}

// The one orb or button on a tile: its type's name, or "" when none, "stacked" when more.
std::string element_at(test::Harness& h, double x, double y) {
    // Lit orbs, dark orbs and buttons of every colour are searched together, so that a switch or
    // recolour which left the old element under the new one shows up as two.
    std::vector<engine::TypeId> all;
    for (const Colour c : game::all_colours) {
        all.insert(all.end(),
                   {game::orb_type(c, true), game::orb_type(c, false), game::orb_button_type(c)});
    }
    std::vector<engine::Instance*> found;
    for (engine::Instance* i : h.world().collect(engine::Types(all))) {
        // Exact comparison works because elements stand on whole multiples of 64, which a double
        // holds exactly.
        if (i->x == x && i->y == y) {
            found.push_back(i);
        }
    }
    if (found.size() > 1) {
        return "stacked";
    }
    return found.empty() ? "" : found[0]->type_info().name;
}

// The dragon starts in column 3 and the orb stands in column 8. A dragon stopped by the orb rests
// in column 7, at x 448; one that passes runs on to column 18, at x 1152, against the wall in
// column 19.
std::string corridor(char dragon, char orb) {
    std::string row = "###.....?..........#";
    row[3] = dragon;
    row[8] = orb;
    return row;
}

// Blocking depends on both colour and state: red is stopped by lit blue, blue passes lit blue, and
// a dark red orb lets blue through. Grey stops both dragons tried.
TEST(Orb, ALitOrbStopsOtherColoursWhileTheySlideAndItsOwnPassesDimmingIt) {
    struct Case {
        char dragon;
        char orb;
        Colour colour;
        double stop_x;
        bool passes;
    };
    const Case cases[] = {
        {'R', 'c', Colour::red, 7 * 64, false},  {'B', 'o', Colour::blue, 7 * 64, false},
        {'R', 'k', Colour::red, 7 * 64, false},  {'B', 'k', Colour::blue, 7 * 64, false},
        {'R', 'o', Colour::red, 18 * 64, true},  {'B', 'c', Colour::blue, 18 * 64, true},
        {'B', 'O', Colour::blue, 18 * 64, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.dragon) + c.orb);
        test::Harness h =
            orb_board({std::string(20, '#'), corridor(c.dragon, c.orb), std::string(20, '#')});
        engine::Instance& d = dragon(h, c.colour);
        flick(h, c.colour, 1, 0);
        double lowest_alpha = 1;
        // The dimming shows only while the dragon is in the beam, so the lowest alpha is gathered
        // during the slide. The point (544, 96) is the middle of the orb's tile. With no lit red
        // orb there the cast gives null and the value stays 1.
        ASSERT_TRUE(h.run_until(
            [&] {
                if (const auto* o = dynamic_cast<const game::Orb*>(h.world().at_point(
                        8 * 64 + 32, 96, engine::Types(game::orb_type(Colour::red, true))))) {
                    lowest_alpha = std::min(lowest_alpha, o->my_alpha);
                }
                return !g(h).any_dragon_moving();
            },
            400));
        EXPECT_EQ(d.x, c.stop_x);
        EXPECT_EQ(d.y, 64);
        if (c.orb == 'o' && c.passes) {
            EXPECT_EQ(lowest_alpha, 0.5);
            h.run();
            const auto& o =
                static_cast<const game::Orb&>(*h.world().first(game::orb_type(Colour::red, true)));
            EXPECT_EQ(o.my_alpha, 1);
        }
        // An unchanged log cursor shows that the slide was never recorded, which the position
        // alone could not tell. The 10 frames leave time for a wind-up to end, as a slide is not
        // logged before that.
        if (!c.passes) {
            // Against the beam the look-ahead refuses a new start.
            const int cursor = g(h).last_action.last_action_index1;
            flick(h, c.colour, 1, 0);
            h.run(10);
            EXPECT_EQ(d.x, c.stop_x);
            EXPECT_EQ(g(h).last_action.last_action_index1, cursor);
        }
    }
}

TEST(Orb, ABeamLightingOverAStandingDragonLeavesItThereAndHoldsItUntilItGoesDark) {
    // Red stands on its button, so the red laser over blue is dark.
    test::Harness h = orb_board(
        {
            "####################",
            "###q...............#",
            "####################",
            "#.........O........#",
            "#..................#",
            "####################",
        },
        {{"obj_dragon_red", 192, 64}, {"obj_dragon_blue", 640, 192}});
    engine::Instance& blue = dragon(h, Colour::blue);
    // The button has to notice the dragon placed on it and darken the laser before the starting
    // state means anything.
    h.run(2);
    ASSERT_EQ(element_at(h, 640, 192), "obj_orb_red_off");

    flick(h, Colour::red, 1, 0); // off the button: the laser lights over blue
    ASSERT_TRUE(settle(h));
    h.run(2);
    EXPECT_EQ(element_at(h, 640, 192), "obj_orb_red_on");
    EXPECT_EQ(blue.x, 640);
    EXPECT_EQ(blue.y, 192);
    EXPECT_EQ(blue.speed, 0);

    const int cursor = g(h).last_action.last_action_index1;
    // Right, left and down lead to open floor, so there it is the beam that refuses the start. Up
    // is closed by the wall in row 2 in any case.
    for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
        flick(h, Colour::blue, dx, dy);
        h.run(10);
        EXPECT_EQ(blue.x, 640);
        EXPECT_EQ(blue.y, 192);
        EXPECT_EQ(g(h).blue_movement, 0);
    }
    EXPECT_EQ(g(h).last_action.last_action_index1, cursor);

    // The wall in column 2 stops red in column 3, exactly on the button.
    flick(h, Colour::red, -1, 0); // back onto the button: dark again, blue is free
    ASSERT_TRUE(settle(h));
    h.run(2);
    EXPECT_EQ(element_at(h, 640, 192), "obj_orb_red_off");
    // The same flick was refused while the beam was lit. Now blue goes one tile down, to y 256,
    // where the wall of row 5 stops it.
    flick(h, Colour::blue, 0, 1);
    ASSERT_TRUE(settle(h));
    EXPECT_EQ(blue.y, 256);
}

TEST(OrbButton, HeldByItsDragonItDarkensEveryLaserOfItsColourEachStepUntilItLeaves) {
    test::Harness h = orb_board(
        {
            "####################",
            "###q...............#",
            "####################",
            "#...o....o....c....#",
            "#..................#",
            "####################",
        },
        {{"obj_dragon_red", 192, 64}});
    // Attached before the first frame, because that is when the button goes down and plays its
    // sound.
    engine::FakeAudio audio;
    h.world().set_audio(&audio);
    h.run();
    // The reference is used until the dragon has left, so going down and coming up must change
    // this button's state and not replace the instance.
    auto& button =
        static_cast<game::OrbButton&>(*h.world().first(game::orb_button_type(Colour::red)));
    EXPECT_TRUE(button.down());
    EXPECT_EQ(button.paintable, 0);
    EXPECT_EQ(count(h, "obj_orb_red_on"), 0);
    EXPECT_EQ(count(h, "obj_orb_red_off"), 2);
    EXPECT_EQ(count(h, "obj_orb_blue_on"), 1);
    // A laser lit meanwhile goes dark at the button's next step.
    h.world().create(game::orb_type(Colour::red, true), 12 * 64, 256);
    h.run();
    EXPECT_EQ(count(h, "obj_orb_red_on"), 0);
    EXPECT_EQ(count(h, "obj_orb_red_off"), 3);

    flick(h, Colour::red, 1, 0);
    // The button is up before the slide has ended, and the lasers are counted one frame later. All
    // three light again, including the one created while the button was held.
    ASSERT_TRUE(h.run_until([&] { return !button.down(); }, 60));
    EXPECT_EQ(button.paintable, 1);
    h.run();
    EXPECT_EQ(count(h, "obj_orb_red_on"), 3);
    ASSERT_TRUE(settle(h));
    // One sound per press or release, not per laser: two lasers went dark at first and a third
    // later, yet the off sound played once.
    EXPECT_EQ(audio.count(Call::play, engine::sound_id("snd_beam_off")), 1);
    EXPECT_EQ(audio.count(Call::play, engine::sound_id("snd_beam_on")), 1);
}

TEST(OrbButton, ADragonSlidingOverItDarkensItsLasersOnlyWhileOnIt) {
    test::Harness h = orb_board({
        "####################",
        "###R...q...........#",
        "####################",
        "#...o..............#",
        "####################",
    });
    flick(h, Colour::red, 1, 0);
    bool went_dark = false;
    ASSERT_TRUE(h.run_until(
        [&] {
            // Once seen, the dark laser stays noted. By the time the slide ends it is lit again,
            // so a check made only afterwards would miss it.
            went_dark = went_dark || count(h, "obj_orb_red_off") == 1;
            return !g(h).any_dragon_moving();
        },
        400));
    EXPECT_TRUE(went_dark);
    h.run();
    EXPECT_EQ(count(h, "obj_orb_red_on"), 1);
    EXPECT_EQ(dragon(h, Colour::red).x, 18 * 64);
}

// ---- Paint: red, green and blue ink in the HUD (red 288, green 351, blue 414).

constexpr double icon_cx = 48 + 32;

double icon_y(Colour c) {
    return c == Colour::red ? 288 : c == Colour::green ? 351 : 414;
}

// Takes two frames, the press in one and the release in the next. The position is the tile's
// corner, and adding 32 aims at its middle. The recolour comes three frames after the release.
void drop(test::Harness& h, Colour paint, double x, double y) {
    h.press(icon_cx, icon_y(paint) + 32);
    h.run();
    h.release(x + 32, y + 32);
    h.run();
}

// The icons must exist already, so a board used with this needs a bottle of each of the three
// colours, drawn as 1, 2 and 3.
void fill_icons(test::Harness& h) {
    for (const Colour c : {Colour::red, Colour::green, Colour::blue}) {
        game::bottle_icon(h.world(), c)->fill();
    }
}

// A record reads 5, position, kind and former state. The kind is 7 for an orb and 8 for a button.
// Lit blue gives 3 whether red or green is dropped on it, and dark blue gives 8, so the last
// number tells what was there before and not the new paint.
TEST(OrbPaint, OrbsAndButtonsTakePaintInTheirOwnStateAndLogIt) {
    struct Case {
        const char* name;
        double y;
        Colour paint;
        std::vector<int> row; // empty: refused
        const char* becomes;
    };
    const Case cases[] = {
        // Red stands on its button: the new red laser goes dark at once.
        {"lit blue, red", 64, Colour::red, {5, 1024, 64, 7, 3, 0, 0}, "obj_orb_red_off"},
        {"lit blue, green", 64, Colour::green, {5, 1024, 64, 7, 3, 0, 0}, "obj_orb_green_on"},
        {"dark blue, green", 128, Colour::green, {5, 1024, 128, 7, 8, 0, 0}, "obj_orb_green_off"},
        {"blue button, red", 192, Colour::red, {5, 1024, 192, 8, 3, 0, 0}, "obj_orb_red_button"},
        {"lit grey, blue", 256, Colour::blue, {5, 1024, 256, 7, 5, 0, 0}, "obj_orb_blue_on"},
        {"lit blue, its own", 64, Colour::blue, {}, "obj_orb_blue_on"},
        {"held red button", 320, Colour::green, {}, "obj_orb_red_button"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No blue or green dragon: a dark orb of those colours stays dark.
        test::Harness h = orb_board(
            {
                "####################",
                "###.............c..#",
                "###.............C..#",
                "###.............p..#",
                "###.............k..#",
                "###.............q..#",
                "######1.2.3........#",
                "####################",
            },
            {{"obj_dragon_red", 1024, 320}});
        fill_icons(h);
        // This frame lets the red dragon press its button. The held button must be down before the
        // drop, or the paint would not be refused.
        h.run();
        drop(h, c.paint, 1024, c.y);
        if (c.row.empty()) {
            EXPECT_EQ(g(h).last_action.last_action_index1, 0);
        } else {
            const auto& row = g(h).last_action.row(0);
            EXPECT_EQ(std::vector<int>(row.begin(), row.begin() + 7), c.row);
        }
        // A drop takes a row in the log but does not count as a move.
        EXPECT_EQ(g(h).movesnumber, 0);
        h.run(3);
        EXPECT_EQ(element_at(h, 1024, c.y), c.becomes);
        // The std::string makes this a comparison of text; two plain character pointers would
        // compare addresses.
        if (c.becomes == std::string("obj_orb_red_button")) {
            // Repainted, a button comes back up.
            EXPECT_EQ(static_cast<game::OrbButton*>(
                          h.world().at_point(1024 + 12, c.y + 12,
                                             engine::Types(game::orb_button_type(Colour::red))))
                          ->paintable,
                      c.y == 320 ? 0 : 1);
        }
    }
}

// Lighting and darkening swap the orb for one of another type, so the pending recolour has to pass
// to the replacement with its remaining time. Otherwise the orb would stay blue.
TEST(OrbPaint, AnOrbSwitchedWhileARecolourIsPendingCarriesIt) {
    test::Harness h = orb_board({
        "####################",
        "###B...........c...#",
        "###............p...#",
        "######1.2.3........#",
        "####################",
    });
    fill_icons(h);
    h.run();
    drop(h, Colour::red, 15 * 64, 64);
    // The blue dragon steps onto its button before the recolour comes.
    engine::Instance& blue = dragon(h, Colour::blue);
    // Set by hand because a slide over 12 tiles would outlast the three frames, and it would also
    // add its own row to the log.
    blue.x = 15 * 64;
    blue.y = 128;
    h.run(2);
    EXPECT_EQ(element_at(h, 15 * 64, 64), "obj_orb_blue_off");
    h.run();
    EXPECT_EQ(element_at(h, 15 * 64, 64), "obj_orb_red_off");
    h.run(3); // no red dragon: it stays dark
    EXPECT_EQ(element_at(h, 15 * 64, 64), "obj_orb_red_off");
    // The record was written at the drop, so it holds 3 for lit blue even though the orb was dark
    // when the colour changed.
    const auto& row = g(h).last_action.row(0);
    EXPECT_EQ(std::vector<int>(row.begin(), row.begin() + 5), (std::vector<int>{5, 960, 64, 7, 3}));
}

} // namespace
