#include "engine/audio/fake_audio.hpp"
#include "game/board/board_types.hpp"
#include "game/elements/ink.hpp"
#include "tests/support/board.hpp"
#include "tests/support/flick.hpp"

#include <array>
#include <gtest/gtest.h>
#include <optional>

namespace {

using game::Colour;
using test::dragon;
using test::flick;
using test::g;
using Call = engine::FakeAudio::Call;

bool settle(test::Harness& h) {
    return h.run_until([&] { return !g(h).any_dragon_moving() && game::ink_at_rest(h.world()); },
                       400);
}

engine::TypeId type(test::Harness& h, const std::string& name) {
    return h.world().types().require(name);
}

int count(test::Harness& h, const std::string& name) {
    return h.world().count(type(h, name));
}

int plays(const engine::FakeAudio& audio, const char* sound) {
    return audio.count(Call::play, engine::sound_id(sound));
}

game::BottleIcon& icon(test::Harness& h, Colour c) {
    game::BottleIcon* i = game::bottle_icon(h.world(), c);
    EXPECT_NE(i, nullptr);
    return *i;
}

bool icon_full(test::Harness& h, Colour c) {
    return icon(h, c).sprite_index == engine::sprite_id(game::coloured("spr_bottle_", c));
}

// Red takes the bottle in its row; blue slides over the red one in its own row first.
const std::vector<std::string> two_rows = {
    "####################",
    "###R..1............#",
    "###B..1............#",
    "####################",
};

TEST(InkBottle, OnlyItsOwnDragonTakesItAndTheTripletJoinsTheSlide) {
    test::Harness h = test::board(two_rows);
    engine::FakeAudio audio;
    h.world().set_audio(&audio);
    ASSERT_EQ(count(h, "obj_bottle_red_menu"), 1); // one icon for two red bottles
    flick(h, Colour::blue, 1, 0);
    ASSERT_TRUE(settle(h));
    EXPECT_EQ(count(h, "obj_ink_bottle_red"), 2);
    EXPECT_EQ(g(h).last_action.row(0), (std::vector<int>{3, 192, 128, 0, 0, 0, 0}));

    flick(h, Colour::red, 1, 0);
    ASSERT_TRUE(h.run_until([&] { return count(h, "obj_ink_bottle_red") == 1; }, 60));
    EXPECT_EQ(count(h, "obj_sparkle_red"), 1);
    EXPECT_EQ(count(h, "obj_ink_splash_red"), 1);
    EXPECT_EQ(plays(audio, "snd_ink_paint"), 1);
    EXPECT_EQ(plays(audio, "snd_bottle_taken"), 1);
    EXPECT_EQ(g(h).red_ink, 0); // the ink is still on its way
    // The bottle's tile on the red slide record, as triplet 1; the slide goes on.
    EXPECT_EQ(g(h).last_action.row(1), (std::vector<int>{1, 192, 64, 1, 1, 384, 64}));
    EXPECT_NE(g(h).red_movement, 0);

    ASSERT_TRUE(settle(h));
    EXPECT_EQ(g(h).red_ink, 1);
    EXPECT_TRUE(icon_full(h, Colour::red));
    EXPECT_EQ(audio.count(Call::stop, engine::sound_id("snd_bottle_taken")), 1);
    EXPECT_EQ(plays(audio, "snd_bottle_ding"), 1);
    EXPECT_EQ(g(h).movesnumber, 2);
    EXPECT_EQ(g(h).last_action.last_action_index1, 2);
}

TEST(InkBottle, TheIconFillsAlsoWhenTheSparkleHandlesTheContactFirst) {
    // Handlers run in creation order: an icon made after the sparkle hears of the
    // contact after the sparkle has already ended.
    test::Harness h = test::board(two_rows);
    flick(h, Colour::red, 1, 0);
    ASSERT_TRUE(h.run_until([&] { return count(h, "obj_sparkle_red") == 1; }, 60));
    game::BottleIcon& old_icon = icon(h, Colour::red);
    const double ix = old_icon.x;
    const double iy = old_icon.y;
    old_icon.destroy();
    h.world().create(type(h, "obj_bottle_red_menu"), ix, iy);
    ASSERT_TRUE(settle(h));
    EXPECT_EQ(g(h).red_ink, 1);
    EXPECT_TRUE(icon_full(h, Colour::red));
}

// The red icon stands in slot 0 at (48, 288).
constexpr double icon_cx = 48 + 32;
constexpr double icon_cy = 288 + 32;

TEST(PaintMode, APressOnAFullIconStartsItAndItsReleaseEndsIt) {
    test::Harness h = test::board(two_rows);
    engine::FakeAudio audio;
    h.world().set_audio(&audio);
    // Empty: nothing.
    h.press(icon_cx, icon_cy);
    h.run();
    EXPECT_EQ(g(h).red_paint, 0);
    EXPECT_EQ(count(h, "obj_blob_red"), 0);
    h.release(icon_cx, icon_cy);
    h.run();

    icon(h, Colour::red).fill();
    for (int round = 0; round < 2; ++round) { // ink is never used up
        h.press(icon_cx, icon_cy);
        h.run();
        EXPECT_EQ(g(h).red_paint, 1);
        ASSERT_EQ(count(h, "obj_blob_red"), 1);
        h.move(600, 200);
        h.run();
        const engine::Instance* blob = h.world().first(type(h, "obj_blob_red"));
        EXPECT_EQ(blob->x, 600);
        EXPECT_EQ(blob->y, 200);
        h.release(600, 200);
        h.run();
        EXPECT_EQ(g(h).red_paint, 0);
        EXPECT_EQ(count(h, "obj_blob_red"), 0);
        EXPECT_GE(count(h, "obj_ink_splash_red"), 1);
        EXPECT_EQ(plays(audio, "snd_ink_paint"), round + 1);
        EXPECT_EQ(g(h).red_ink, 1);
    }
    EXPECT_EQ(g(h).last_action.last_action_index1, 0);
}

TEST(PaintMode, TheBlobEndsOnEveryRelease) {
    enum class Way { over_it, moved_away_in_the_release_frame, tapped_in_one_frame };
    for (const Way way :
         {Way::over_it, Way::moved_away_in_the_release_frame, Way::tapped_in_one_frame}) {
        SCOPED_TRACE(static_cast<int>(way));
        test::Harness h = test::board(two_rows);
        icon(h, Colour::red).fill();
        const int splashes = count(h, "obj_ink_splash_red"); // the filling's
        h.press(icon_cx, icon_cy);
        if (way == Way::tapped_in_one_frame) {
            h.release(900, 500);
        } else {
            h.run();
            if (way == Way::moved_away_in_the_release_frame) {
                h.move(900, 500); // faster than the blob's step
            }
            h.release(way == Way::over_it ? icon_cx : 900, way == Way::over_it ? icon_cy : 500);
        }
        h.run();
        EXPECT_EQ(count(h, "obj_blob_red"), 0);
        EXPECT_EQ(g(h).red_paint, 0);
        EXPECT_EQ(count(h, "obj_ink_splash_red"), splashes + 1);
    }
}

// ---- The paint drop, through a stand-in element that follows the rule.

struct FakeIds {
    std::array<engine::TypeId, 6> by_colour{};
};
FakeIds& fake_ids() {
    static FakeIds ids;
    return ids;
}

// Chains' log values, recolour timers in the bumpers' order (blue 1, green 2, yellow 3,
// red 4).
constexpr game::PaintDrop fake_paint{game::paintable_chains, {4, 2, 1, 3}};

class FakeChains : public engine::Object<FakeChains> {
public:
    explicit FakeChains(Colour c) : colour(c) {}
    Colour colour;
    void on_click() override { fake_paint.take(*this, colour); }
    void on_timer(int index) override {
        if (const std::optional<Colour> c = fake_paint.recolour_of(index)) {
            game::PaintDrop::replace(*this, fake_ids().by_colour[static_cast<std::size_t>(*c)]);
        }
    }
};

engine::TypeRegistry& fake_types() {
    static engine::TypeRegistry& types = []() -> engine::TypeRegistry& {
        static engine::TypeRegistry copy = game::game_types();
        for (const Colour c : game::all_colours) {
            engine::TypeSpec spec;
            spec.mask = {0, 0, 63, 63};
            fake_ids().by_colour[static_cast<std::size_t>(c)] =
                copy.add<FakeChains>(game::coloured("obj_fake_chains_", c), spec, c);
        }
        copy.finalize();
        return copy;
    }();
    return types;
}

// A long corridor for red; blue and grey fake chains below it; a bottle of each paint
// used, out of every dragon's way, for their icons (red 288, green 351, blue 414).
const std::vector<std::string> paint_board = {
    "####################", "###R..............##", "###.............c.##",
    "###.............k.##", "######1.2.3.......##", "####################",
};
constexpr double chains_x = 16 * 64;
constexpr double blue_y = 2 * 64;
constexpr double grey_y = 3 * 64;

test::Harness paint_harness() {
    std::vector<engine::RoomDef> rooms{test::board_room(
        paint_board, 8, 10, {{'c', "obj_fake_chains_blue"}, {'k', "obj_fake_chains_grey"}})};
    auto world = std::make_unique<engine::World>(fake_types(), std::move(rooms));
    world->seed(1);
    world->set_globals(std::make_unique<game::Globals>());
    test::Harness h(std::move(world));
    h.world().start_room(0);
    for (const Colour c : {Colour::red, Colour::green, Colour::blue}) {
        icon(h, c).fill();
    }
    return h;
}

double icon_y(Colour c) {
    return c == Colour::red ? 288 : c == Colour::green ? 351 : 414;
}

// Press on the icon, release over the tile: two frames.
void drop(test::Harness& h, Colour paint, double x, double y) {
    h.press(icon_cx, icon_y(paint) + 32);
    h.run();
    h.release(x + 32, y + 32);
    h.run();
}

Colour colour_at(test::Harness& h, double x, double y) {
    const engine::Instance* e =
        h.world().at_point(x + 32, y + 32, engine::Types([&] {
                               std::vector<engine::TypeId> all;
                               for (const Colour c : game::all_colours) {
                                   all.push_back(fake_ids().by_colour[static_cast<std::size_t>(c)]);
                               }
                               return all;
                           }()));
    return e != nullptr ? static_cast<const FakeChains*>(e)->colour : Colour::grey;
}

TEST(PaintDrop, RecordWhileAllStandTripletOnTheSlideRecordOtherwise) {
    struct Case {
        const char* name;
        int when; // 0 all still, 1 red slides, 2 red winds up after a slide, 3 winds up first
        Colour paint;
        double y;
        std::vector<int> row; // the row the drop wrote
        int row_index;
        int cursor_after;
        Colour becomes;
    };
    const int x = static_cast<int>(chains_x);
    const int by = static_cast<int>(blue_y);
    const int gy = static_cast<int>(grey_y);
    const Case cases[] = {
        {"still: red on blue", 0, Colour::red, blue_y, {5, x, by, 1, 3, 0, 0}, 0, 1, Colour::red},
        {"still: blue on grey",
         0,
         Colour::blue,
         grey_y,
         {5, x, gy, 1, 5, 0, 0},
         0,
         1,
         Colour::blue},
        {"sliding: red on blue",
         1,
         Colour::red,
         blue_y,
         {1, 192, 64, 1, 21, x, by},
         0,
         1,
         Colour::red},
        {"sliding: green on grey",
         1,
         Colour::green,
         grey_y,
         {1, 192, 64, 1, 23, x, gy},
         0,
         1,
         Colour::green},
        // The wind-up's record is not written yet: the drop joins the slide before it.
        {"wind-up after a slide",
         2,
         Colour::red,
         blue_y,
         {1, 192, 64, 1, 21, x, by},
         0,
         2,
         Colour::red},
        // No slide record to join: a record of its own, then the slide's.
        {"wind-up on an empty log",
         3,
         Colour::red,
         blue_y,
         {5, x, by, 1, 3, 0, 0},
         0,
         2,
         Colour::red},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::Harness h = paint_harness();
        if (c.when == 2) {
            flick(h, Colour::red, 0, 1);
            ASSERT_TRUE(settle(h));
            flick(h, Colour::red, 0, -1); // back up: winding up
        } else if (c.when == 1 || c.when == 3) {
            flick(h, Colour::red, 1, 0);
            if (c.when == 1) {
                h.run(8); // past the wind-up
            }
        }
        ASSERT_EQ(g(h).red_movement != 0, c.when != 0);
        drop(h, c.paint, chains_x, c.y);
        EXPECT_EQ(g(h).movesnumber, c.when == 1 || c.when == 2 ? 1 : 0);
        const auto& row = g(h).last_action.row(c.row_index);
        EXPECT_EQ(std::vector<int>(row.begin(), row.begin() + 7), c.row);
        // Still the old colour for the 3 frames, then the new one.
        const Colour before = colour_at(h, chains_x, c.y);
        h.run(2);
        EXPECT_EQ(colour_at(h, chains_x, c.y), before);
        h.run();
        EXPECT_EQ(colour_at(h, chains_x, c.y), c.paint);
        ASSERT_TRUE(settle(h));
        EXPECT_EQ(g(h).last_action.last_action_index1, c.cursor_after);
        EXPECT_EQ(colour_at(h, chains_x, c.y), c.becomes);
    }
}

TEST(PaintDrop, RefusedDropsChangeNothing) {
    test::Harness h = paint_harness();
    engine::FakeAudio audio;
    h.world().set_audio(&audio);
    drop(h, Colour::blue, chains_x, blue_y); // its own colour
    drop(h, Colour::red, 600, 400);          // bare floor
    h.run(5);
    EXPECT_EQ(colour_at(h, chains_x, blue_y), Colour::blue);
    EXPECT_EQ(g(h).last_action.last_action_index1, 0);
    EXPECT_EQ(g(h).last_action.row(0), (std::vector<int>(7, 0)));
    // The blob still splashes with its sound each time.
    EXPECT_EQ(plays(audio, "snd_ink_paint"), 2);
}

TEST(PaintDrop, ASecondDropWhileARecolourIsPendingIsRefused) {
    test::Harness h = paint_harness();
    drop(h, Colour::red, chains_x, blue_y);
    // Within the 3 frames: pressed on the green icon, released over the same chains.
    drop(h, Colour::green, chains_x, blue_y);
    EXPECT_EQ(g(h).last_action.last_action_index1, 1);
    h.run(3);
    int on_tile = 0;
    for (const Colour c : game::all_colours) {
        on_tile += h.world().count(fake_ids().by_colour[static_cast<std::size_t>(c)]);
    }
    EXPECT_EQ(on_tile, 2); // the red chains and the grey ones: nothing stacked
    EXPECT_EQ(colour_at(h, chains_x, blue_y), Colour::red);
    // The new chains take paint again.
    drop(h, Colour::green, chains_x, blue_y);
    EXPECT_EQ(g(h).last_action.last_action_index1, 2);
    EXPECT_EQ(g(h).last_action.row(1), (std::vector<int>{5, 1024, 128, 1, 1, 0, 0}));
}

// ---- Two bottles of one colour: each brings its own ink, and its undo takes back only
// its own.

const std::vector<std::string> two_bottles = {
    "####################", "###R..1............#", "###...............1#",
    "###................#", "####################",
};

TEST(InkUndo, TwoBottlesOfOneColourEachOwnTheirInk) {
    test::Harness h = test::board(two_bottles);
    flick(h, Colour::red, 1, 0); // takes (384, 64)
    ASSERT_TRUE(settle(h));
    flick(h, Colour::red, 0, 1); // takes (1152, 128)
    ASSERT_TRUE(settle(h));
    ASSERT_EQ(icon(h, Colour::red).arrivals, 2);
    ASSERT_EQ(count(h, "obj_ink_bottle_red"), 0);

    game::undo_bottle_taken(h.world(), Colour::red, 1152, 128);
    EXPECT_EQ(g(h).red_ink, 1); // the first bottle's ink is still there
    EXPECT_TRUE(icon_full(h, Colour::red));
    EXPECT_EQ(count(h, "obj_ink_bottle_red"), 1);

    game::undo_bottle_taken(h.world(), Colour::red, 384, 64);
    EXPECT_EQ(g(h).red_ink, 0);
    EXPECT_FALSE(icon_full(h, Colour::red));
    EXPECT_EQ(count(h, "obj_ink_bottle_red"), 2);
}

TEST(InkUndo, OnlyTheUndoneBottlesSparkleIsTakenBack) {
    // Red slides left: the far bottle's ink is still flying when the near one's starts.
    const std::vector<std::string> one_row = {
        "####################",
        "###.......1....1..R#",
        "####################",
    };
    test::Harness h = test::board(one_row);
    const engine::Instance& red = dragon(h, Colour::red);
    flick(h, Colour::red, -1, 0);
    ASSERT_TRUE(
        h.run_until([&] { return count(h, "obj_sparkle_red") == 2 && red.x <= 640 - 64; }, 80));
    game::undo_bottle_taken(h.world(), Colour::red, 640, 64);
    ASSERT_EQ(count(h, "obj_sparkle_red"), 1);
    EXPECT_EQ(
        static_cast<const game::Sparkle*>(h.world().first(type(h, "obj_sparkle_red")))->bottle_x,
        960);
    ASSERT_TRUE(settle(h));
    EXPECT_EQ(g(h).red_ink, 1); // the far one arrived
    EXPECT_EQ(icon(h, Colour::red).arrivals, 1);
    EXPECT_EQ(count(h, "obj_ink_bottle_red"), 1);
}

} // namespace
