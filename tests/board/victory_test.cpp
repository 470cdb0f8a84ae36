/*
 * Plays a level to its end in a test world and checks what follows: the rating in its several
 * places, the shine of the stars, and the ways out by replay, next and room skip. Most tests call
 * finish(), which makes the last move, notes the HUD on the way and stops once the panel is up;
 * the other helpers then read the panel. Drawing and sound are judged from a recording canvas and
 * a fake audio device, which must be attached before the frames of interest run. The last test
 * covers the results room on its own.
 */
#include "engine/audio/fake_audio.hpp"
#include "engine/gfx/recording_canvas.hpp"
#include "game/board/board_types.hpp"
#include "game/board/controller.hpp"
#include "game/board/victory.hpp"
#include "tests/support/board.hpp"

#include <gtest/gtest.h>
#include <string>

namespace {

using game::Colour;
using test::g;

// One slide of the red dragon to the right ends this level, so finish() needs a single drag
// whatever move count a test asks for.
const std::vector<std::string> room = {"####################", "###R......r........#",
                                       "####################"};

engine::TypeId type(test::Harness& h, const char* name) {
    return h.world().types().require(name);
}

// The waits test this for null before they read my_action, because they start polling before the
// victory has appeared.
game::MenuVictory* victory(test::Harness& h) {
    return dynamic_cast<game::MenuVictory*>(h.world().first(type(h, "obj_menu_victory")));
}

// What the HUD shows in a drawn frame: the footprint's image and whether each star is lit.
struct HudStars {
    // Stays -1 when no footprint was drawn, which matches none of the expected frames 0 to 2.
    int footprint = -1;
    bool gold_lit = false;
    bool silver_lit = false;
};

HudStars hud_stars(const engine::RecordingCanvas& c) {
    HudStars s;
    for (const auto* d : c.sprites_of(engine::sprite_id("spr_menu_moves_footprint"))) {
        s.footprint = static_cast<int>(d->sprite.frame);
    }
    // Frame 0 of the sprite is the gold star and any other frame the silver one. A lit star is
    // drawn with a plain white tint, so any other tint reads as unlit.
    for (const auto* d : c.sprites_of(engine::sprite_id("spr_menu_moves_star"))) {
        (d->sprite.frame == 0 ? s.gold_lit : s.silver_lit) = d->sprite.tint == engine::white;
    }
    return s;
}

// Slides the red dragon out as the level's last move, after `before` earlier moves, and
// runs until the panel shows. Answers what the HUD showed once that move counted.
HudStars finish(test::Harness& h, engine::RecordingCanvas& canvas, int before) {
    // Presetting the counter stands in for playing the earlier moves: with before = 7, the one
    // slide below makes it 8.
    g(h).movesnumber = before;
    engine::Instance& red = *h.world().first(game::board_types().dragon_of(Colour::red));
    h.press(red.x + 32, red.y + 32);
    h.run();
    h.release(red.x + 160, red.y + 32);
    // The HUD is read one frame after the count changes and before the wait for the panel, so the
    // answer reflects the last move and not the total before it. These checks are EXPECT because
    // gtest's ASSERT macros cannot be used in a function that returns a value; after a timeout the
    // function still carries on.
    EXPECT_TRUE(h.run_until([&] { return g(h).movesnumber == before + 1; }, 20));
    h.run();
    const HudStars shown = hud_stars(canvas);
    EXPECT_TRUE(h.run_until([&] { return victory(h) && victory(h)->my_action == 1; }, 200));
    h.run();
    return shown;
}

std::vector<engine::Instance*> stars(test::Harness& h) {
    return h.world().collect(type(h, "obj_victory_star"));
}

const char* caption(const engine::RecordingCanvas& c) {
    // The first caption found in this order wins, so a better one would hide a lesser one drawn in
    // the same frame.
    for (const char* name : {"spr_text_excellent", "spr_text_awesome", "spr_text_nice"}) {
        if (!c.sprites_of(engine::sprite_id(name)).empty()) {
            return name;
        }
    }
    return "";
}

// The level controller, live or frozen under the victory.
engine::InstanceId level_menu_id(test::Harness& h) {
    for (const engine::Instance* inst : h.world().all_instances()) {
        // Destroyed controllers are skipped so that an old one on its way out is not taken for its
        // replacement. The replay test relies on this when it compares ids from frame to frame.
        if (inst->type() == game::board_types().level_menu && !inst->destroyed()) {
            return inst->id();
        }
    }
    return 0;
}

// The button must already be in the room: tests call this after finish(), or in the results room
// after a first frame.
engine::Instance& button(test::Harness& h, const char* name) {
    return *h.world().first(type(h, name));
}

// A level room watched by a recording canvas and a recording audio device.
class VictoryScreen : public testing::Test {
protected:
    void SetUp() override {
        h.world().set_canvas(&canvas);
        h.world().set_audio(&audio);
    }

    // Gold within 8 moves and silver within 10, as in the ratings test below. The fixture's tests
    // finish in 1, 3 or 5 moves, so their stored rating is always gold.
    test::Harness h = test::board(room, 8, 10);
    engine::RecordingCanvas canvas;
    engine::FakeAudio audio;
};

TEST(Victory, RatingsAtTheLimitsOnTheHudThePanelAndTheStoredResult) {
    struct Case {
        int moves;
        int stored;
        int footprint;
        bool gold_lit, silver_lit;
        const char* star; // "" for none
        const char* caption;
    };
    // Level 1: gold within 8 moves, silver within 10.
    const Case cases[] = {
        {8, 2, 0, true, true, "spr_star_gold_big", "spr_text_excellent"},
        {9, 1, 1, false, true, "spr_star_silver_big", "spr_text_awesome"},
        {10, 1, 1, false, true, "spr_star_silver_big", "spr_text_awesome"},
        {11, 0, 2, false, false, "", "spr_text_nice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moves);
        // Each case gets its own world, so no move count, stored rating or panel carries over from
        // the case before.
        test::Harness h = test::board(room, 8, 10);
        engine::RecordingCanvas canvas;
        h.world().set_canvas(&canvas);
        const HudStars hud = finish(h, canvas, c.moves - 1);
        EXPECT_EQ(hud.footprint, c.footprint);
        EXPECT_EQ(hud.gold_lit, c.gold_lit);
        EXPECT_EQ(hud.silver_lit, c.silver_lit);
        EXPECT_EQ(g(h).level_result[1], c.stored);
        const auto big = stars(h);
        // Either rating shows its star twice on the panel, and a level without a rating shows
        // none.
        ASSERT_EQ(big.size(), std::string(c.star).empty() ? 0u : 2u);
        for (const engine::Instance* s : big) {
            EXPECT_EQ(s->sprite_index, engine::sprite_id(c.star));
        }
        EXPECT_STREQ(caption(canvas), c.caption);
    }
}

TEST_F(VictoryScreen, ASummonHidesTheStarsButTheStoredRatingCountsMovesOnly) {
    // Four earlier moves and the slide make 5, well within gold, so the stored rating is 2. The
    // summon changes only what is shown: the footprint of an unrated level, no stars and the
    // lowest caption.
    g(h).golem_summoned = 1;
    const HudStars hud = finish(h, canvas, 4);
    EXPECT_EQ(hud.footprint, 2);
    EXPECT_FALSE(hud.gold_lit);
    EXPECT_TRUE(stars(h).empty());
    EXPECT_STREQ(caption(canvas), "spr_text_nice");
    EXPECT_EQ(g(h).level_result[1], 2);
}

TEST_F(VictoryScreen, StarsShineThirteenFramesEveryHundredAndThree) {
    finish(h, canvas, 0);
    const engine::Instance& star = *stars(h).front();
    std::vector<int> shining; // frames since the stars appeared in which one shows
    // Counting starts at 2 because finish() has already run one frame with the panel up. The
    // window closes at 200, before a third shine could start at 60 + 2 * 103 = 266.
    for (int f = 2; f <= 200; ++f) {
        h.run();
        if (star.image_index != 0) {
            shining.push_back(f);
        }
    }
    ASSERT_EQ(shining.size(), 24u); // two shines of 12 lit images (image 0 is plain)
    EXPECT_EQ(shining.front(), 60);
    // Entries 0 to 11 belong to the first shine, so entry 12 is the first lit frame of the second,
    // 163.
    EXPECT_EQ(shining[12], 60 + 103);
}

TEST_F(VictoryScreen, ADoubleClickOnReplayRestartsTheLevelOnce) {
    finish(h, canvas, 2);
    engine::InstanceId menu = level_menu_id(h);
    engine::Instance& replay = button(h, "obj_button_replay");
    h.tap(replay.x, replay.y);
    h.run(3);
    // The second tap comes while the first is still being carried out, and must add neither
    // another fade nor another splash.
    h.tap(replay.x, replay.y);
    h.run();
    EXPECT_EQ(h.world().count(type(h, "obj_fade_out")), 1);
    EXPECT_EQ(audio.count(engine::FakeAudio::Call::play, engine::sound_id("snd_splash")), 1);
    int restarts = 0;
    for (int f = 0; f < 60; ++f) {
        h.run();
        const engine::InstanceId now = level_menu_id(h);
        // A frame with no controller would give id 0 and count as a change too. A total of 1
        // therefore means that the old controller gave way to the new one between two neighbouring
        // frames, and only once.
        restarts += now != menu ? 1 : 0;
        menu = now;
    }
    EXPECT_EQ(restarts, 1);
    // A fresh level: its own four particle systems, nothing paused, the rating kept.
    EXPECT_EQ(h.world().particles().systems().size(), 4u);
    EXPECT_EQ(g(h).paused, 0);
    EXPECT_EQ(g(h).movesnumber, 0);
    EXPECT_EQ(h.world().counter(), 1);
    EXPECT_EQ(g(h).level_result[1], 2);
    EXPECT_EQ(canvas.live_images(engine::ImageKind::capture), 0u);
    EXPECT_FALSE(audio.is_playing(engine::sound_id("snd_level_complete_firework")));
}

TEST_F(VictoryScreen, NextLeavesNoCaptureNoLoopingSoundAndNoLevelParticles) {
    finish(h, canvas, 0);
    const engine::SoundId firework = engine::sound_id("snd_level_complete_firework");
    EXPECT_TRUE(audio.is_playing(firework));
    EXPECT_EQ(
        audio.count(engine::FakeAudio::Call::play, engine::sound_id("snd_level_complete_fanfare")),
        1);
    EXPECT_EQ(canvas.live_images(engine::ImageKind::capture), 1u);
    const game::MenuVictory& v = *victory(h);
    // The ids are copied while the victory still exists, since they are looked up again after its
    // room has been left.
    const engine::ParticleTypeId init = v.victory_particle_init;
    const engine::ParticleTypeId burst = v.victory_particle_burst;
    EXPECT_GT(h.world().particles().particle_count(g(h).SummonParticles), 0u); // fireworks
    engine::Instance& next = button(h, "obj_button_next");
    h.tap(next.x, next.y);
    ASSERT_TRUE(h.run_until([&] { return h.world().room_name() == "after"; }, 20));
    EXPECT_EQ(canvas.live_images(engine::ImageKind::capture), 0u);
    EXPECT_FALSE(audio.is_playing(firework));
    EXPECT_TRUE(h.world().particles().systems().empty());
    EXPECT_FALSE(h.world().particles().type_exists(init));
    EXPECT_FALSE(h.world().particles().type_exists(burst));
    EXPECT_EQ(g(h).paused, 0);
    // The freeze's capture is taken between frames, where the room still holds the last.
    for (const std::string& fault : canvas.faults()) {
        // Only faults that mention a capture fail the test; other faults the canvas noted are let
        // through.
        EXPECT_EQ(fault.find("capture"), std::string::npos) << fault;
    }
}

TEST_F(VictoryScreen, ARoomSkipUnderTheVictoryStopsTheFireworkLoopToo) {
    // The controller object answers the shift and w keys with a room skip. This leaves the level
    // without touching a panel button, so the clean-up cannot depend on the next button being
    // pressed.
    h.world().create(game::controller_type(), 0, 0);
    finish(h, canvas, 0);
    const engine::SoundId firework = engine::sound_id("snd_level_complete_firework");
    ASSERT_TRUE(audio.is_playing(firework));
    h.key_down(engine::key_shift);
    h.key_tap('w');
    h.run();
    EXPECT_EQ(h.world().room_name(), "after");
    EXPECT_FALSE(audio.is_playing(firework));
    EXPECT_EQ(canvas.live_images(engine::ImageKind::capture), 0u);
    EXPECT_TRUE(h.world().particles().systems().empty());
}

TEST_F(VictoryScreen, TheFadingWhiteBandLiesOverTheVeilAndUnderThePanel) {
    // The slide is made by hand because finish() would run one frame past the panel's appearance,
    // and the band is followed from the first frame after it.
    engine::Instance& red = *h.world().first(game::board_types().dragon_of(Colour::red));
    h.press(red.x + 32, red.y + 32);
    h.run();
    h.release(red.x + 160, red.y + 32);
    ASSERT_TRUE(h.run_until([&] { return victory(h) && victory(h)->my_action == 1; }, 200));
    for (int frame = 10; frame < 20; ++frame) {
        SCOPED_TRACE(frame);
        h.run();
        const auto& calls = canvas.calls();
        std::ptrdiff_t veil = -1;
        std::ptrdiff_t band = -1;
        std::ptrdiff_t panel = -1;
        // The position in the call list is the drawing order, so a higher index lies on top. The
        // kinds are told apart by look: a half-transparent black rectangle is the veil, and a
        // white one more than 700 px wide is the band.
        for (std::size_t i = 0; i < calls.size(); ++i) {
            const engine::DrawCall& c = calls[i];
            const auto at = static_cast<std::ptrdiff_t>(i);
            if (c.kind == engine::DrawCall::Kind::rect && c.colour == engine::black &&
                c.alpha == 0.5) {
                veil = at;
            } else if (c.kind == engine::DrawCall::Kind::rect && c.colour == engine::white &&
                       c.x2 - c.x > 700) {
                band = at;
            } else if (c.kind == engine::DrawCall::Kind::sprite &&
                       c.sprite.sprite == engine::sprite_id("spr_menu_victory")) {
                panel = at;
            }
        }
        if (band < 0) {
            break; // gone at frame 20
        }
        EXPECT_LT(veil, band);
        EXPECT_LT(band, panel);
    }
}

TEST(Results, ShowsTheSixRatingsInAnArchAndOkGoesToTheMainMenu) {
    test::Harness h(game::make_world_with_rooms(game::room_order({}), 1));
    // Indexed by level number, so entry 0 is only a filler. Each of the three ratings occurs twice
    // among levels 1 to 6.
    g(h).level_result = {0, 2, 1, 0, 0, 2, 1};
    h.world().start_room("results");
    engine::RecordingCanvas canvas;
    h.world().set_canvas(&canvas);
    h.run();
    // Ordered by stored rating, so that the rating itself picks the sprite: 0 purple, 1 silver, 2
    // gold.
    const char* small[] = {"spr_star_purple_small", "spr_star_silver_small", "spr_star_gold_small"};
    // Row 0 is a filler as well. Levels 1 to 3 climb from y 192 to 96 in steps of 48, and levels 4
    // to 6 come down again as their mirror image.
    const double place[7][2] = {{0, 0},    {192, 192}, {288, 144}, {384, 96},
                                {896, 96}, {992, 144}, {1088, 192}};
    std::vector<const engine::DrawCall*> drawn;
    for (const char* name : small) {
        for (const auto* d : canvas.sprites_of(engine::sprite_id(name))) {
            drawn.push_back(d);
        }
    }
    ASSERT_EQ(drawn.size(), 6u);
    for (int level = 1; level <= 6; ++level) {
        const auto want =
            engine::sprite_id(small[g(h).level_result[static_cast<std::size_t>(level)]]);
        // Sprite and place must match in the same draw call: level 1 has rating 2, so a gold star
        // is wanted at (192, 192). With exactly six stars drawn and six different places, no star
        // can be left over.
        const bool found = std::any_of(drawn.begin(), drawn.end(), [&](const engine::DrawCall* d) {
            return d->sprite.sprite == want && d->sprite.x == place[level][0] &&
                   d->sprite.y == place[level][1];
        });
        EXPECT_TRUE(found) << level;
    }
    engine::Instance& ok = button(h, "obj_button_demoend_ok");
    h.tap(ok.x, ok.y);
    EXPECT_TRUE(h.run_until([&] { return h.world().room_name() == "main_menu"; }, 10));
}

} // namespace
