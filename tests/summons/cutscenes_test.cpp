#include "game/board/board_types.hpp"
#include "game/board/pause.hpp"
#include "game/summons/cutscenes.hpp"
#include "game/summons/effects.hpp"
#include "game/summons/magic.hpp"
#include "tests/support/board.hpp"

#include <gtest/gtest.h>

namespace {

using game::SummonKind;
using test::g;

// A red dragon, a red bottle for the salamander and a grey chain for the minotaur.
const std::vector<std::string> rows = {"####################", "#...R...1....K....r#",
                                       "####################"};

test::Harness make() {
    std::vector<engine::RoomDef> rooms{test::board_room(rows, 8, 10, {{'K', "obj_chains_grey"}})};
    test::Harness h(game::make_world_with_rooms(std::move(rooms), 1));
    h.world().start_room(0);
    h.run();
    return h;
}

engine::TypeId type(test::Harness& h, const char* name) {
    return h.world().types().require(name);
}

// The hand-over that starts each scene: the golem released on a free cell, the minotaur
// pressed on the chain, the salamander chosen in the circle, which leaves the board paused.
void cast(test::Harness& h, SummonKind kind) {
    engine::World& w = h.world();
    switch (kind) {
    case SummonKind::golem:
        g(h).summon_casting = 1;
        ASSERT_TRUE(game::place_golem(w, 10 * 64 + 32, 4 * 64 + 32));
        break;
    case SummonKind::minotaur:
        g(h).summon_casting = 1;
        ASSERT_TRUE(game::strike_minotaur(w, 13 * 64 + 32, 64 + 32));
        break;
    case SummonKind::salamander:
        game::script_pause(*w.first(type(h, "obj_button_magic")));
        g(h).summon_casting = 1;
        game::begin_summon(w, kind, 500, 100);
        break;
    }
}

struct Scene {
    SummonKind kind;
    const char* base;
    int resume;         // the frame in which the board runs again
    int length;         // frames from the base's creation to its last, both counted
    const char* frozen; // made by the summon just before the pause, frozen with the board
    bool streaks_run_on;
};

// Counted from the base's creation (frame 0): the board stays paused, dragon and summon
// effect frozen, until the frame the scene ends; then it runs while the band fades for
// 20 frames. Only the salamander's base grants, once, as the board resumes.
TEST(SummonCutscene, HoldsThePauseForItsLengthAndResumesTheBoard) {
    const Scene scenes[] = {
        {SummonKind::golem, "obj_summon_golem_base", 385, 405, "obj_golem_wall", true},
        {SummonKind::minotaur, "obj_summon_minotaur_base", 375, 395, "obj_chains_grey_break",
         false},
        {SummonKind::salamander, "obj_summon_salamander_base", 395, 415, "obj_dragon_red", false},
    };
    for (const Scene& s : scenes) {
        SCOPED_TRACE(s.base);
        test::Harness h = make();
        engine::World& w = h.world();
        const engine::TypeId dragon = game::board_types().dragon_of(game::Colour::red);
        const engine::TypeId base = type(h, s.base);
        const engine::TypeId streak = type(h, "obj_summon_se");
        const engine::TypeId frozen = type(h, s.frozen);
        cast(h, s.kind);
        ASSERT_EQ(w.count(base), 1);
        const int records = g(h).last_action.last_action_index1;
        const bool salamander = s.kind == SummonKind::salamander;
        int frame = 0;
        while (w.exists(base) && frame < 1000) {
            h.run();
            ++frame;
            const bool paused = frame < s.resume;
            ASSERT_EQ(g(h).paused, paused ? 1 : 0) << "frame " << frame;
            ASSERT_EQ(w.exists(dragon), !paused) << "frame " << frame;
            if (frame <= s.resume) { // the break animation plays out once resumed
                ASSERT_EQ(w.exists(frozen), !paused) << "frame " << frame;
            }
            if (salamander) {
                ASSERT_EQ(g(h).salamander_summoned, paused ? 0 : 1) << "frame " << frame;
                ASSERT_EQ(g(h).summon_casting, paused ? 1 : 0) << "frame " << frame;
                ASSERT_EQ(g(h).red_ink, paused ? 0 : 1) << "frame " << frame;
                ASSERT_EQ(g(h).last_action.last_action_index1, records + (paused ? 0 : 1))
                    << "frame " << frame;
            }
            if (frame == s.resume) {
                EXPECT_EQ(w.exists(streak), s.streaks_run_on);
                EXPECT_EQ(w.particles().particle_count(g(h).SummonParticles), 0U);
                for (const char* creature :
                     {"obj_summon_golem", "obj_summon_minotaur", "obj_summon_salamander"}) {
                    EXPECT_EQ(w.count(type(h, creature)), 0) << creature;
                }
            }
        }
        EXPECT_EQ(frame + 1, s.length);
        if (salamander) {
            EXPECT_EQ(w.count(type(h, "obj_ink_bottle_red")), 0);
        }
    }
}

// The scenes name images by number; each strip must hold every image named, and the
// salamander's and the minotaur's end on their last image.
TEST(SummonCutsceneSprites, HoldEveryImageTheScenesName) {
    struct Strip {
        const char* name;
        int frames;
        bool exact;
    };
    const Strip strips[] = {
        {"spr_summon_golem", 40, false},     {"spr_summon_minotaur", 49, true},
        {"spr_summon_salamander", 54, true}, {"spr_summon_m_chains", 4, false},
        {"spr_summon_m_se", 2, false},       {"spr_summon_sl_fire1", 7, false},
        {"spr_summon_sl_fire2", 4, false},
    };
    game::definition(); // every sprite registered
    const engine::SpriteRegistry& reg = engine::SpriteRegistry::global();
    for (const Strip& s : strips) {
        const int frames = reg.get(reg.require(s.name)).frames;
        if (s.exact) {
            EXPECT_EQ(frames, s.frames) << s.name;
        } else {
            EXPECT_GE(frames, s.frames) << s.name;
        }
    }
}

} // namespace
