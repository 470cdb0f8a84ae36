/*
 * Runs a small engine world one frame at a time and checks which events reach which instances, in
 * what order, and what state is left behind. Tests create tagged probes, queue input or change
 * state, run frames through the harness, and then read a shared log whose entries look like
 * "1:step". A shared hook lets a test act from inside a handler, where destruction, type changes
 * and timer arming are most delicate. Log and hook are static, so they outlive a single test: the
 * fixture resets both, while tests without the fixture have to look after them themselves.
 */
#include "engine/gfx/recording_canvas.hpp"
#include "tests/engine/probe.hpp"
#include "tests/support/harness.hpp"

#include <algorithm>
#include <gtest/gtest.h>

using engine::Handle;
using engine::Instance;
using test::Probe;

namespace {

// Gives each test a fresh registry, harness and started room 0. The probe log and hook are static
// and belong to no instance, so they are reset here and not by construction.
class WorldTest : public ::testing::Test {
protected:
    void SetUp() override {
        Probe::log.clear();
        // The hook goes before the room starts, so starting it cannot call code from an earlier
        // test.
        Probe::hook = nullptr;
        h.world().start_room(0);
        // Starting the room may itself log events; the second clear lets a test count from an
        // empty log.
        Probe::log.clear();
    }
    // Hooks capture locals of the test body by reference. Those are gone once the body returns, so
    // a hook left in place would touch dead variables when the next event fires.
    void TearDown() override { Probe::hook = nullptr; }

    // The tag is set after creation has returned, so whatever a probe logs while being created
    // carries tag 0, as in "0:create". Tests that must ignore such entries clear the log after
    // calling this.
    Probe& make(engine::TypeId type, double x, double y, int tag) {
        auto& p = h.world().create_as<Probe>(type, x, y);
        p.tag = tag;
        return p;
    }
    // Everything one frame logged for a tag, in order.
    std::vector<std::string> frame_of(int tag) {
        std::vector<std::string> out;
        const std::string prefix = std::to_string(tag) + ":";
        for (const auto& e : Probe::log) {
            // A match at position 0 is a starts-with test, and the colon in the prefix keeps tag 1
            // from matching "10:step". The prefix is cut off, so "1:timer0" comes back as
            // "timer0".
            if (e.rfind(prefix, 0) == 0) {
                out.push_back(e.substr(prefix.size()));
            }
        }
        return out;
    }

    // Must stay declared before the harness: members are built in declaration order, and the
    // harness takes this registry in its initializer.
    test::ProbeTypes types;
    test::Harness h{types.registry, test::ProbeTypes::rooms()};
};

// Puts one cause for each phase into a single frame, so that the log of tag 1 spells out the order
// of the phases.
TEST_F(WorldTest, PhasesRunInTheGameOrder) {
    Probe& a = make(types.animated, 0, 0, 1);
    a.set_timer(0, 1);
    a.image_index = 3.5; // wraps this frame
    // These two overlap from 510 to 563 on both axes and lie far from the pointer, so they add a
    // collision without adding pointer events.
    make(types.tile, 500, 500, 2);
    make(types.tile, 510, 510, 3);
    Probe::log.clear();
    h.press(5, 5);
    // The key's character code becomes part of the event name: 'h' is 104, hence key_press_104 and
    // key_release_104 below.
    h.key_tap('h');
    h.run();
    EXPECT_EQ(frame_of(1),
              (std::vector<std::string>{"timer0", "press_anywhere", "held", "key_press_104",
                                        "key_release_104", "step", "animation_end", "draw"}));
    // Ids go up by one with each creation, so the first probe's id plus 2 is the probe tagged 3.
    // Step has to come before collision.
    EXPECT_LT(test::position("2:step"), test::position("2:collide_" + std::to_string(a.id() + 2)));
    EXPECT_LT(test::position("2:collide_3"), test::position("1:animation_end"));
}

TEST_F(WorldTest, CollisionPairsAreCollectedBeforeAnyHandlerRuns) {
    // The first handler moves its partner away and destroys itself; the partner's own
    // pair was found before and is still delivered, with the dead instance as other.
    Probe& a = make(types.tile, 0, 0, 1);
    // Boxes 0..63 and 32..95 share columns 32 to 63, so both directions of the pair are found
    // before the hook separates them.
    Probe& b = make(types.tile, 32, 0, 2);
    const Handle ha = a.handle(); // `a` is freed by the end of the frame
    // Runs inside the first probe's collision handler. Capturing the partner by reference is fine
    // here because the hook destroys the other probe, not this one.
    Probe::hook = [&](Probe& self, const std::string& event) {
        if (self.tag == 1 && event.rfind("collide", 0) == 0) {
            b.x = 1000;
            self.destroy();
        }
    };
    h.run();
    EXPECT_EQ(test::entries("collide_" + std::to_string(b.id())).size(), 1u);
    // Uses the id kept in the handle, since the reference to the first probe no longer points at a
    // live object after the frame.
    EXPECT_EQ(test::entries("collide_" + std::to_string(ha.id)).size(), 1u);
    EXPECT_EQ(h.world().get(ha), nullptr);
}

TEST_F(WorldTest, OverInstanceInputComesFirstAndReachesEveryInstanceUnderThePointer) {
    make(types.tile, 0, 0, 1);
    make(types.tile, 32, 32, 2); // overlaps the first at (40, 40)
    make(types.ghost, 0, 0, 3);  // no mask: no pointer events over it
    Probe::log.clear();
    // The point lies inside 0..63 as well as 32..95, so both tiles are under the pointer. One tap
    // covers press and release within a single frame.
    h.tap(40, 40);
    h.run();
    for (const int tag : {1, 2}) {
        const auto f = frame_of(tag);
        // Asserted, not just expected, because the lines after it index into the list and would
        // read past its end if events were missing.
        ASSERT_GE(f.size(), 5u);
        EXPECT_EQ(f[0], "press");
        EXPECT_EQ(f[1], "click");
        EXPECT_EQ(f[2], "enter");
    }
    // Compares the second tile with the first on purpose: the events over instances are finished
    // for both tiles before the first press_anywhere goes out, so the two kinds are separate
    // passes and not interleaved per instance.
    EXPECT_LT(test::position("2:click"), test::position("1:press_anywhere"));
    EXPECT_LT(test::position("1:press_anywhere"), test::position("1:release_anywhere"));
    const auto ghost = frame_of(3);
    // Without a mask the ghost is never under the pointer, yet the anywhere events ignore position
    // and still reach it.
    EXPECT_EQ(std::count(ghost.begin(), ghost.end(), "press"), 0);
    EXPECT_EQ(std::count(ghost.begin(), ghost.end(), "press_anywhere"), 1);
}

// The box covers x 64 to 127. The pointer goes outside, to the first column, to the last pixel and
// out again at 128, with a frame run after each move. Staying inside must not raise a second
// enter.
TEST_F(WorldTest, EnterAndLeaveFollowThePointer) {
    make(types.tile, 64, 0, 1);
    h.move(10, 10);
    h.run();
    h.move(64, 10); // the box's first column
    h.run();
    h.move(127, 63); // its last pixel
    h.run();
    h.move(128, 10);
    h.run();
    EXPECT_EQ(test::entries("enter").size(), 1u);
    EXPECT_EQ(test::entries("leave").size(), 1u);
    EXPECT_LT(test::position("1:enter"), test::position("1:leave"));
}

// A pointer box of its own takes the pointer's events in place of the mask; the mask
// still collides and answers point queries.
TEST_F(WorldTest, APointerBoxApartFromTheMaskTakesThePointer) {
    Probe& p = make(types.tile, 64, 0, 1);
    // The box is relative to the instance, so with the probe at x 64 it covers x 128 to 159 and y
    // 16 to 31, while the mask covers x 64 to 127.
    p.set_pointer_box({64, 16, 95, 31}); // right of the mask, on the next tile
    Probe::log.clear();
    h.tap(100, 20); // inside the mask only
    h.run();
    h.tap(130, 20); // inside the pointer box only
    h.run();
    // Leaves the pointer box, which gives the single leave. Had the mask counted too, the first
    // tap would have added an enter and a leave of its own.
    h.move(200, 20);
    h.run();
    EXPECT_EQ(test::entries("click").size(), 1u);
    EXPECT_EQ(test::entries("press").size(), 1u);
    EXPECT_EQ(test::entries("enter").size(), 1u);
    EXPECT_EQ(test::entries("leave").size(), 1u);
    // Point queries go by the mask, so their answers are the reverse of the pointer events: a hit
    // at 100 and nothing at 130.
    EXPECT_EQ(h.world().at_point(100, 20, types.tile), &p);
    EXPECT_EQ(h.world().at_point(130, 20, types.tile), nullptr);
}

// Three pointer events are queued for one frame. The release handler must read 20, the place of
// its own event, and not 30, where the pointer ends up; after the frame the world reports the
// final position.
TEST_F(WorldTest, HandlersReadThePointerWhereTheirEventHappened) {
    Probe& p = make(types.ghost, 0, 0, 1);
    std::vector<double> seen;
    Probe::hook = [&](Probe& self, const std::string& event) {
        if (event == "release_anywhere") {
            seen.push_back(self.world().pointer_x());
        }
    };
    h.press(10, 0);
    h.release(20, 0);
    h.move(30, 0);
    h.run();
    EXPECT_EQ(seen, std::vector<double>{20});
    EXPECT_EQ(p.world().pointer_x(), 30);
    EXPECT_FALSE(p.world().button_held());
}

// One timer setting and the frame in which it should fire, counting the first frame run after
// arming as 1.
struct TimerCase {
    int armed_with;
    int fires_after; // frames; 0 = never
};

class TimerRule : public WorldTest, public ::testing::WithParamInterface<TimerCase> {};

// Runs frames until the timer has fired or 40 have passed. The limit lies above the longest count
// of 30, so fired_at still being 0 means the timer did not fire at all.
TEST_P(TimerRule, ArmedWithKFiresKFramesLater) {
    Probe& p = make(types.ghost, 0, 0, 1);
    p.set_timer(3, GetParam().armed_with);
    int fired_at = 0;
    for (int f = 1; f <= 40 && fired_at == 0; ++f) {
        h.run();
        if (!test::entries("timer3").empty()) {
            fired_at = f;
        }
    }
    EXPECT_EQ(fired_at, GetParam().fires_after);
}

// A count of 1 fires in the very next frame, and zero or negative counts do not fire.
INSTANTIATE_TEST_SUITE_P(Counts, TimerRule,
                         ::testing::Values(TimerCase{1, 1}, TimerCase{5, 5}, TimerCase{29, 29},
                                           TimerCase{30, 30}, TimerCase{0, 0}, TimerCase{-3, 0}));

// Traced by frame: the first timer goes 2, 1 and fires in frame 2, where it re-arms itself and
// sets the second probe's timer to 1. That one is left alone for the rest of the phase and fires
// in frame 3. The same happens again in frames 4 and 5.
TEST_F(WorldTest, TimerArmedInTheTimersPhaseWaitsForTheNextFrame) {
    // A repeating timer (re-armed by its own handler) fires every k frames, and one
    // armed on a later instance during the timers phase is not counted this frame.
    Probe& a = make(types.ghost, 0, 0, 1);
    Probe& b = make(types.ghost, 0, 0, 2);
    a.set_timer(0, 2);
    Probe::hook = [&](Probe& self, const std::string& event) {
        if (event == "timer0" && self.tag == 1) {
            self.set_timer(0, 2);
            // A timer that is not running reads below zero, so the second probe is armed again
            // only after its last count has run out.
            if (b.timer(1) < 0) {
                b.set_timer(1, 1);
            }
        }
    };
    std::vector<int> a_frames;
    std::vector<int> b_frames;
    for (int f = 1; f <= 6; ++f) {
        // Cleared for each frame, so finding an entry means that it was logged in frame f.
        Probe::log.clear();
        h.run();
        if (test::position("1:timer0") >= 0) {
            a_frames.push_back(f);
        }
        if (test::position("2:timer1") >= 0) {
            b_frames.push_back(f);
        }
    }
    EXPECT_EQ(a_frames, (std::vector<int>{2, 4, 6}));
    EXPECT_EQ(b_frames, (std::vector<int>{3, 5}));
}

// The timers are armed as 7, 2, 11 and must fire as 2, 7, 11: the order follows the timer's
// number, not the time of arming. The first frame just counts, which is why a bare step and draw
// come first.
TEST_F(WorldTest, TimersDueTogetherFireInAscendingOrder) {
    Probe& p = make(types.ghost, 0, 0, 1);
    p.set_timer(7, 2);
    p.set_timer(2, 2);
    p.set_timer(11, 2);
    h.run(2);
    EXPECT_EQ(frame_of(1), (std::vector<std::string>{"step", "draw", "timer2", "timer7", "timer11",
                                                     "step", "draw"}));
}

// Directions are degrees, counter-clockwise on a screen whose y grows downwards, so 90 moves up
// with dy of -8. Values outside 0 to 360 wrap: -90 acts as 270, 450 as 90 and 540 as 180.
// Positions are compared exactly, without a tolerance.
TEST_F(WorldTest, MotionUsesExactAxisVelocities) {
    struct Case {
        double direction, dx, dy;
    };
    const Case cases[] = {{0, 8, 0},   {90, 0, -8},  {180, -8, 0}, {270, 0, 8},
                          {-90, 0, 8}, {450, 0, -8}, {360, 8, 0},  {540, -8, 0}};
    for (const Case& c : cases) {
        Probe& p = make(types.ghost, 64, 64, 1);
        p.speed = 8;
        p.direction = c.direction;
        h.run();
        EXPECT_EQ(p.x, 64 + c.dx) << c.direction;
        EXPECT_EQ(p.y, 64 + c.dy) << c.direction;
        p.destroy();
    }
}

// The target covers columns 128 to 191. At x 64 the mover covers 64 to 127 and shares none of
// them; at 65 it reaches 128 and shares one. Finding the hit in the frame of that move shows that
// collision sees the position after motion.
TEST_F(WorldTest, MotionComesBeforeCollisionAndTouchingIsNotOverlapping) {
    Probe& mover = make(types.tile, 0, 0, 1);
    make(types.tile, 128, 0, 2);
    mover.speed = 64;
    mover.direction = 0;
    h.run(); // now at 64: touching, not overlapping
    // The target was created right after the mover, so its id is the mover's plus one.
    EXPECT_TRUE(test::entries("collide_" + std::to_string(mover.id() + 1)).empty());
    mover.speed = 1;
    h.run(); // at 65: one pixel column overlaps, seen in the same frame
    EXPECT_EQ(test::entries("collide_" + std::to_string(mover.id() + 1)).size(), 1u);
}

TEST_F(WorldTest, CollisionQueriesAreEdgeInclusive) {
    Probe& a = make(types.tile, 0, 0, 1);
    Probe& b = make(types.tile, 64, 0, 2);
    engine::World& w = h.world();
    // Asks whether the first tile would hit something if it stood at the given place. At its own
    // place it must not find itself, and its neighbour merely touches it.
    EXPECT_EQ(w.place_meeting(a, 0, 0, types.tile), nullptr);
    EXPECT_EQ(w.place_meeting(a, 64, 0, types.tile), &b);
    // Shifted by one pixel the box covers 1 to 64 and shares column 64 with the neighbour.
    EXPECT_EQ(w.place_meeting(a, 1, 0, types.tile), &b);
    EXPECT_EQ(w.at_point(63, 63, types.tile), &a);
    EXPECT_EQ(w.at_point(64, 0, types.tile), &b);
    EXPECT_EQ(w.at_point(128, 0, types.tile), nullptr);
    // The last argument leaves the first tile out of the search, so columns 60 to 63 hold nothing
    // else. Widening the rectangle to 64 brings in the neighbour's first column.
    EXPECT_EQ(w.in_rectangle(60, 10, 63, 20, types.tile, &a), nullptr);
    EXPECT_EQ(w.in_rectangle(60, 10, 64, 20, types.tile, &a), &b);
    // An instance without a mask neither meets others nor is found by a point, even at a spot that
    // a tile covers.
    Probe& ghost = make(types.ghost, 0, 0, 3);
    EXPECT_EQ(w.place_meeting(ghost, 0, 0, types.tile), nullptr);
    EXPECT_EQ(w.at_point(1, 1, types.ghost), nullptr);
}

// A probe made during the step phase can be found at once but gets no step in that phase. It does
// take part in the phases after it, so it is drawn in its first frame.
TEST_F(WorldTest, CreationIsImmediateAndJoinsFromTheNextPhase) {
    Probe& parent = make(types.ghost, 0, 0, 1);
    int seen_tag_at_return = -1;
    Probe::hook = [&](Probe& self, const std::string& event) {
        // The tag and frame checks limit the hook to a single creation; without the frame check,
        // each later step of the parent would add another child.
        if (self.tag == 1 && event == "step" && h.world().frame_number() == 0) {
            Probe& child = h.world().create_as<Probe>(types.ghost, 5, 5);
            seen_tag_at_return = static_cast<int>(test::position("0:create"));
            child.tag = 2;
            EXPECT_EQ(h.world().count(types.ghost), 2); // findable at once
        }
    };
    h.run();
    EXPECT_GE(seen_tag_at_return, 0); // creation ran before create returned
    EXPECT_EQ(std::count(Probe::log.begin(), Probe::log.end(), "2:step"), 0); // not this step
    EXPECT_EQ(std::count(Probe::log.begin(), Probe::log.end(), "2:draw"), 1); // but this draw
    (void)parent;
}

// Destroying takes the instance out of counts and lookups immediately, while the object itself
// stays usable until its handler has returned. By the end of the frame the handle resolves to
// null, and no draw was delivered.
TEST_F(WorldTest, DestroyInsideOwnHandlerLeavesQueriesAtOnce) {
    Probe& p = make(types.tile, 0, 0, 1);
    // Taken beforehand because the reference cannot be used once the frame has freed the probe.
    const Handle hp = p.handle();
    bool rest_ran = false;
    Probe::hook = [&](Probe& self, const std::string& event) {
        if (event == "step") {
            self.destroy();
            EXPECT_EQ(h.world().count(types.tile), 0);
            EXPECT_EQ(h.world().first(types.tile), nullptr);
            rest_ran = true;
        }
    };
    h.run();
    EXPECT_TRUE(rest_ran);
    EXPECT_EQ(h.world().get(hp), nullptr);
    EXPECT_EQ(std::count(Probe::log.begin(), Probe::log.end(), "1:draw"), 0);
    // Ids are never reused.
    EXPECT_GT(make(types.tile, 0, 0, 2).id(), hp.id);
}

// In the first frame the timer counts from 3 to 2, then the step suspends the probe before motion
// is applied, so x stays 0. Both values must hold through ten frames with input.
TEST_F(WorldTest, SuspensionFreezesEverythingAndHidesFromQueries) {
    Probe& keep = make(types.ghost, 0, 0, 1);
    Probe& frozen = make(types.tile, 0, 0, 2);
    frozen.set_timer(0, 3);
    frozen.speed = 4;
    const auto system = h.world().particles().system_create(10);
    Probe::hook = [&](Probe& self, const std::string& event) {
        // Suspension can hit an instance inside its own handler.
        if (self.tag == 2 && event == "step" && h.world().frame_number() == 0) {
            h.world().suspend_all_except({keep.handle()});
        }
    };
    h.run(); // suspended during its own step: moves no more
    Probe::log.clear();
    h.tap(1, 1);
    h.key_tap('a');
    h.run(10);
    EXPECT_TRUE(frame_of(2).empty());
    EXPECT_EQ(frozen.timer(0), 2);
    EXPECT_EQ(frozen.x, 0);
    // A suspended instance is hidden from searches by type, but its handle still resolves to it.
    EXPECT_EQ(h.world().count(types.tile), 0);
    EXPECT_NE(h.world().get(frozen.handle()), nullptr);
    EXPECT_TRUE(h.world().particles().system_exists(system));
    // Created while others are suspended: live.
    Probe& late = make(types.tile, 0, 0, 3);
    EXPECT_EQ(h.world().count(types.tile), 1);
    h.world().resume_all();
    // The timer goes on from 2 and fires in the second frame, and two frames at speed 4 bring x to
    // 8: the count resumes where it stopped.
    h.run(2);
    EXPECT_EQ(std::count(Probe::log.begin(), Probe::log.end(), "2:timer0"), 1);
    EXPECT_EQ(frozen.x, 8);
    (void)late;
}

TEST_F(WorldTest, ExactlyOneDrawPerFrame) {
    make(types.ghost, 0, 0, 1);
    // Runs several frames in one call; each must add one draw and no more.
    h.run(7);
    EXPECT_EQ(test::entries("draw").size(), 7u);
}

// The sprite has four frames, so the index wraps at 4 and at 0. Going up, 3.5 + 0.5 gives 4 and
// wraps to 0; going down, 0.5 - 1 gives -0.5 and wraps to 3.5. Wrapping in either direction raises
// animation_end, and a speed of 0 does not.
TEST_F(WorldTest, AnimationWrapsBothWaysAndSurvivesASpriteChange) {
    struct Case {
        double start, speed, after;
        bool ended;
    };
    const Case cases[] = {{0, 1, 1, false}, {3, 1, 0, true},      {3.5, 0.5, 0, true},
                          {0, -1, 3, true}, {0.5, -1, 3.5, true}, {2, 0.25, 2.25, false},
                          {1, 0, 1, false}};
    for (const Case& c : cases) {
        Probe& p = make(types.animated, 0, 0, 1);
        p.image_index = c.start;
        p.image_speed = c.speed;
        Probe::log.clear();
        h.run();
        EXPECT_DOUBLE_EQ(p.image_index, c.after) << c.start << " " << c.speed;
        EXPECT_EQ(!test::entries("animation_end").empty(), c.ended) << c.start << " " << c.speed;
        // Removes the case's probe so that the next case finds only its own events in the log.
        p.destroy();
    }
    Probe& p = make(types.animated, 0, 0, 1);
    p.image_index = 2;
    p.image_speed = 0;
    p.set_sprite(engine::sprite_id("spr_test_four"));
    // Setting the sprite must leave the index where it was instead of starting again at 0.
    EXPECT_EQ(p.image_index, 2);
}

// The counter goes down by one at each animation wrap. Reaching zero raises an event in the same
// frame, after animation_end and before draw.
TEST_F(WorldTest, CounterZeroFiresInTheFrameItIsReached) {
    Probe& p = make(types.animated, 0, 0, 1);
    h.world().set_counter(2);
    p.image_index = 3;
    Probe::hook = [&](Probe&, const std::string& event) {
        if (event == "animation_end") {
            h.world().add_counter(-1);
        }
    };
    h.run(); // 2 -> 1
    EXPECT_TRUE(test::entries("counter_zero").empty());
    h.run(3); // 1 -> 0 at the next wrap
    // The three frames above took the index from 0 back to 3, so the wrap that brings the counter
    // to 0 falls in the next single frame.
    Probe::log.clear();
    h.run();
    ASSERT_EQ(test::entries("counter_zero").size(), 1u);
    EXPECT_LT(test::position("1:animation_end"), test::position("1:counter_zero"));
    EXPECT_LT(test::position("1:counter_zero"), test::position("1:draw"));
    Probe::log.clear();
    // Eight frames wrap the four-frame sprite twice more and push the counter below zero, so this
    // shows that the event belongs to reaching zero and not to being there.
    h.run(8); // stays at or below zero: no second event
    EXPECT_TRUE(test::entries("counter_zero").empty());
}

// A persistent instance is carried into the next room as the same object: the handle stays valid,
// no create event is logged, and room_start tells it about the change. The ghost stays behind and
// is gone.
TEST_F(WorldTest, PersistentInstanceSurvivesRoomChangesWithoutARecreation) {
    Probe& k = make(types.keeper, 0, 0, 1);
    k.set_timer(0, 5);
    make(types.ghost, 0, 0, 2);
    const Handle hk = k.handle();
    Probe::log.clear();
    h.world().goto_room("second");
    EXPECT_EQ(h.world().room(), 0); // not before the frame ends
    h.run(2);
    EXPECT_EQ(h.world().room_name(), "second");
    EXPECT_EQ(h.world().room_width(), 640);
    ASSERT_NE(h.world().get(hk), nullptr);
    EXPECT_EQ(h.world().count(types.ghost), 0);
    EXPECT_EQ(test::entries("create").size(), 0u);
    EXPECT_EQ(std::count(Probe::log.begin(), Probe::log.end(), "1:room_start"), 1);
    // Two frames ran, one on each side of the change, so 5 has become 3.
    EXPECT_EQ(k.timer(0), 3); // kept counting across the change
}

// A particle type can be tied to an instance and is then removed along with it, whether that
// instance is destroyed or left behind by a room change. A type without an owner survives both.
TEST_F(WorldTest, OwnedParticleTypesGoWithTheirInstanceOrItsRoomButNotBefore) {
    engine::World& w = h.world();
    engine::ParticleWorld& pw = w.particles();
    Probe& dies = make(types.ghost, 0, 0, 1);
    Probe& stays = make(types.ghost, 0, 0, 2);
    Probe& keeper = make(types.keeper, 0, 0, 3);
    const engine::ParticleTypeId a = pw.type_create();
    const engine::ParticleTypeId b = pw.type_create();
    const engine::ParticleTypeId c = pw.type_create();
    const engine::ParticleTypeId free = pw.type_create();
    w.own_particle_type(dies, a);
    w.own_particle_type(stays, b);
    w.own_particle_type(keeper, c);
    dies.destroy();
    EXPECT_TRUE(pw.type_exists(a)); // usable to the end of the phase that destroyed it
    h.run();
    EXPECT_FALSE(pw.type_exists(a));
    EXPECT_TRUE(pw.type_exists(b));
    w.goto_room("second");
    h.run();
    EXPECT_FALSE(pw.type_exists(b));
    EXPECT_TRUE(pw.type_exists(c)); // a persistent owner keeps its types
    EXPECT_TRUE(pw.type_exists(free));
    // What remains is the type of the persistent owner and the unowned one.
    EXPECT_EQ(pw.type_count(), 2u);
}

// The room is requested in the step phase, yet the same frame still draws the old room's probe
// before the change happens. Asking for the room before the first one changes nothing.
TEST_F(WorldTest, RoomChangeTakesEffectAtTheEndOfTheFrame) {
    Probe& p = make(types.ghost, 0, 0, 1);
    Probe::hook = [&](Probe&, const std::string& event) {
        if (event == "step") {
            h.world().goto_next_room();
        }
    };
    h.run();
    EXPECT_EQ(std::count(Probe::log.begin(), Probe::log.end(), "1:draw"), 1);
    EXPECT_EQ(h.world().room(), 1);
    (void)p;
    Probe::hook = nullptr;
    h.world().goto_previous_room();
    h.run();
    EXPECT_EQ(h.world().room(), 0);
    h.world().goto_previous_room(); // nothing before the first room
    h.run();
    EXPECT_EQ(h.world().room(), 0);
}

// Each creation handler must already count all five tiles, so placed instances can look each other
// up while being created.
TEST_F(WorldTest, AllPlacedInstancesExistBeforeAnyPlacedCreationRuns) {
    std::vector<engine::RoomDef> rooms(1);
    rooms[0].name = "placed";
    for (int i = 0; i < 5; ++i) {
        rooms[0].placements.push_back({"tile", 64.0 * i, 0, nullptr});
    }
    std::vector<int> counts;
    std::vector<std::string> order;
    rooms[0].start_code = [&](engine::World&) { order.push_back("start_code"); };
    Probe::hook = [&](Probe& self, const std::string& event) {
        if (event == "create") {
            counts.push_back(self.world().count(types.tile));
            order.push_back("create");
        } else if (event == "room_start") {
            order.push_back("room_start");
        }
    };
    // A second world, separate from the fixture's, with its own room list. The hook therefore asks
    // self.world() and not the harness.
    engine::World w(types.registry, rooms);
    w.start_room(0);
    EXPECT_EQ(counts, (std::vector<int>{5, 5, 5, 5, 5}));
    // Entries 0 to 4 are the five creations, so the room's start code comes sixth and room_start
    // follows it.
    EXPECT_EQ(order[5], "start_code");
    EXPECT_EQ(order[6], "room_start");
}

// Changing the type keeps the id, position and running timers, and the lookups by type follow at
// once. Work goes on with the returned reference, because another object may now stand behind the
// id.
TEST_F(WorldTest, TypeChangeKeepsIdentity) {
    Probe& p = make(types.ghost, 100, 50, 7);
    p.set_timer(2, 9);
    const Handle hp = p.handle();
    Instance& changed = h.world().change_type(p, types.tile, false);
    EXPECT_EQ(h.world().get(hp), &changed);
    EXPECT_EQ(changed.type(), types.tile);
    EXPECT_EQ(changed.x, 100);
    EXPECT_EQ(changed.timer(2), 9);
    EXPECT_TRUE(changed.has_mask());
    EXPECT_EQ(h.world().count(types.ghost), 0);
    EXPECT_EQ(h.world().first(types.tile), &changed);
    Probe::log.clear();
    // With true as the last argument the creation handler runs for the new type. It logs tag 0
    // because the tag is a field of the probe and not part of the kept state.
    h.world().change_type(changed, types.ghost, true);
    // The new type's own fields start fresh; identity and built-in state stay.
    EXPECT_EQ(Probe::log, std::vector<std::string>{"0:create"});
}

// The set of colliding instances must be up to date after a type change, a plain assignment to x
// and a restore, although none of these creates or destroys an instance through the usual calls.
TEST_F(WorldTest, CollisionsFollowTypeChangesAndRestoresBetweenFrames) {
    engine::World& w = h.world();
    Probe& ghost = make(types.ghost, 10, 10, 1);
    const Probe& other = make(types.tile, 0, 0, 2);
    h.run(); // the colliders of this frame are known from here on
    const engine::WorldState before = w.snapshot();
    const std::string hit_by_1 = "2:collide_" + std::to_string(ghost.id());
    // Runs one frame and counts exact matches of an entry, so each check stands for that frame
    // alone.
    const auto meetings = [&](const std::string& entry) {
        Probe::log.clear();
        h.run();
        return std::count(Probe::log.begin(), Probe::log.end(), entry);
    };
    EXPECT_EQ(meetings(hit_by_1), 0);
    Probe& tile = static_cast<Probe&>(w.change_type(ghost, types.tile, false));
    // The new object starts with tag 0, and the entries compared below expect 1.
    tile.tag = 1;
    EXPECT_EQ(meetings(hit_by_1), 1);
    EXPECT_EQ(meetings("1:collide_" + std::to_string(other.id())), 1);
    tile.x = 500; // moved by assignment
    EXPECT_EQ(meetings(hit_by_1), 0);
    w.restore(before);
    // The restored ghost stands at (10, 10) over the tile again but has no mask, so there must be
    // no hit.
    EXPECT_EQ(meetings(hit_by_1), 0);
}

// A query for a parent type also finds its children. A list of types is tried in order, so with no
// ghost present the second entry supplies the answer.
TEST_F(WorldTest, ParentTypesStandForTheirChildrenAndOrderedQueriesTakeTheFirstType) {
    Probe& child = make(types.child, 0, 0, 1);
    Probe& tile = make(types.tile, 64, 0, 2);
    engine::World& w = h.world();
    EXPECT_EQ(w.count(types.tile), 2);
    EXPECT_EQ(w.count(types.child), 1);
    EXPECT_EQ(w.first({types.tile}), &child);
    EXPECT_EQ(w.first({types.ghost, types.child}), &child);
    // The child matches both entries of the list but is collected once, which gives 2 and not 3.
    EXPECT_EQ(w.collect({types.tile, types.child}).size(), 2u);
    h.run(); // the tile collides with the child through the parent
    EXPECT_EQ(
        std::count(Probe::log.begin(), Probe::log.end(), "2:collide_" + std::to_string(child.id())),
        0); // touching only
    // Moving from 64 to 63 makes the tile share one column with the child's box of 0 to 63.
    tile.x = 63;
    h.run();
    EXPECT_EQ(
        std::count(Probe::log.begin(), Probe::log.end(), "2:collide_" + std::to_string(child.id())),
        1);
}

// Shift goes down without coming up, so it must still read as held after the frame, until key_up
// is delivered. The release of 'w' is named by its code, 119.
TEST_F(WorldTest, KeysReachLiveInstancesAndTrackShiftAndCtrl) {
    make(types.ghost, 0, 0, 1);
    h.key_down(engine::key_shift);
    h.key_tap('w');
    h.run();
    EXPECT_TRUE(h.world().shift_held());
    EXPECT_FALSE(h.world().ctrl_held());
    EXPECT_GE(test::position("1:key_release_119"), 0);
    h.key_up(engine::key_shift);
    h.run();
    EXPECT_FALSE(h.world().shift_held());
}

// Held is raised once per frame while the button is down: three frames give 3, and the frame with
// the release adds none. A tap presses and releases within one frame but still counts as one held.
TEST_F(WorldTest, HeldFiresWhileTheButtonIsDownAndForATap) {
    make(types.ghost, 0, 0, 1);
    h.press(0, 0);
    h.run(3);
    EXPECT_EQ(test::entries("held").size(), 3u);
    h.release(0, 0);
    h.run(2);
    EXPECT_EQ(test::entries("held").size(), 3u);
    h.tap(0, 0);
    h.run();
    EXPECT_EQ(test::entries("held").size(), 4u);
}

} // namespace

// A type that handles nothing after its creation, like a wall: phases pass it over.
class Stone : public engine::Object<Stone> {
public:
    // Creation is not part of the handled-event set, so overriding this still leaves the set at 0.
    void on_create() override {}
};

namespace {

// A harness standing in one empty room of `types`.
test::Harness one_room(engine::TypeRegistry& types) {
    engine::RoomDef room;
    room.name = "r";
    test::Harness h(types, {room});
    h.world().start_room(0);
    return h;
}

} // namespace

// Phases visit instances by what their type handles, so this membership must follow an instance
// when its type changes and when a snapshot is restored.
TEST(HandledEvents, PhasesFollowTheTypeAcrossTypeChangesAndRestores) {
    EXPECT_EQ(Stone().handled_events(), 0u);
    EXPECT_EQ(Probe().handled_events(),
              engine::handles_step | engine::handles_draw | engine::handles_pointer_cross |
                  engine::handles_animation_end | engine::handles_counter_zero |
                  engine::handles_press | engine::handles_anywhere);
    engine::TypeRegistry types;
    engine::TypeSpec spec;
    spec.mask = {0, 0, 63, 63};
    const engine::TypeId probe = types.add<Probe>("probe", spec);
    const engine::TypeId stone = types.add<Stone>("stone", spec);
    test::Harness h = one_room(types);
    engine::World& w = h.world();
    auto& a = w.create_as<Probe>(probe, 0, 0);
    a.tag = 1;
    Instance& b = w.create(stone, 100, 0);
    const Handle ha = a.handle();
    const Handle hb = b.handle();
    const engine::WorldState saved = w.snapshot();
    // Runs one frame and checks that exactly these tags stepped and then drew, in the given order.
    const auto stepped = [&](std::initializer_list<int> tags) {
        Probe::log.clear();
        h.run();
        std::vector<std::string> want;
        for (const int t : tags) {
            want.push_back(std::to_string(t) + ":step");
        }
        EXPECT_EQ(test::entries("step"), want);
        for (std::string& w : want) {
            // Both words have four letters, so replacing the last four turns "1:step" into
            // "1:draw".
            w.replace(w.size() - 4, 4, "draw");
        }
        EXPECT_EQ(test::entries("draw"), want); // into the null canvas
    };
    stepped({1});
    // Swaps the roles: the probe becomes a stone and the stone a probe, so the step must move from
    // tag 1 to tag 2. The new probe gets its tag by hand because it starts at 0.
    w.change_type(*w.get(ha), stone, false);
    static_cast<Probe&>(w.change_type(*w.get(hb), probe, false)).tag = 2;
    stepped({2});
    // The restored objects are reused where the type matches and cloned where not.
    w.restore(saved);
    stepped({1});
    w.restore(saved);
    Probe::log.clear();
    h.move(10, 10); // the pointer crosses into the restored probe only
    h.run();
    // A position of -1 means that the entry was not found. The point (10, 10) lies in the box from
    // 0 to 63 and not in the stone's, which begins at 100.
    EXPECT_NE(test::position("1:enter"), -1);
}

// Being passed over by the event phases must not stop an instance from being drawn: with no draw
// handler, its sprite still reaches the canvas once.
TEST(HandledEvents, AnInstanceThatHandlesNothingStillShowsItsSpriteOnARealCanvas) {
    engine::TypeRegistry types;
    const engine::TypeId stone = types.add<Stone>("stone", {});
    test::Harness h = one_room(types);
    engine::World& w = h.world();
    w.create(stone, 100, 0).sprite_index = 0;
    engine::RecordingCanvas canvas;
    w.set_canvas(&canvas);
    h.run();
    EXPECT_EQ(canvas.count(engine::DrawCall::Kind::sprite), 1u);
}

namespace {

// Log entries of the probe tagged `tag` that begin with `event`.
long logged(int tag, const std::string& event) {
    // Matches by prefix, so "collide" counts hits with any partner, whatever id follows the name.
    const std::string prefix = std::to_string(tag) + ":" + event;
    return std::count_if(Probe::log.begin(), Probe::log.end(),
                         [&](const std::string& e) { return e.rfind(prefix, 0) == 0; });
}

} // namespace

// Fixed terrain, and a type that only stays put, keep their collision boxes between
// changes of instances; a restore, a suspension or a type change must still be seen.
class StaysPut : public ::testing::TestWithParam<bool> {};

// One probe meets a stone whose box may be kept between frames. Each step changes the scene in a
// different way and then runs a frame; a box that was not refreshed would show up as a wrong hit
// count.
TEST_P(StaysPut, CollidesWhereItStandsAcrossRestoresSuspensionAndTypeChanges) {
    engine::TypeRegistry types;
    engine::TypeSpec put;
    put.mask = {0, 0, 63, 63};
    (GetParam() ? put.fixed : put.stays) = true;
    const engine::TypeId stone = types.add<Stone>("stone", put);
    engine::TypeSpec loose;
    loose.mask = put.mask;
    // A child of the stone type without either flag: free to move, yet still a collision partner
    // for the probe through its parent.
    loose.parent = "stone";
    const engine::TypeId pebble = types.add<Stone>("pebble", loose);
    engine::TypeSpec probe_spec;
    probe_spec.mask = {0, 0, 63, 63};
    probe_spec.collides_with = {"stone"};
    const engine::TypeId probe = types.add<Probe>("probe", probe_spec);
    test::Harness h = one_room(types);
    engine::World& w = h.world();
    auto& p = w.create_as<Probe>(probe, 10, 0);
    p.tag = 1;
    const Handle hp = p.handle();
    const auto hits = [&] {
        Probe::log.clear();
        h.run();
        return logged(1, "collide");
    };
    EXPECT_EQ(hits(), 0); // no stone yet: a partner type without instances
    Instance* s = &w.create(stone, 0, 0);
    EXPECT_EQ(hits(), 1);
    const engine::WorldState saved = w.snapshot();
    s->destroy();
    // The stone now covers 300 to 363 while the probe covers 10 to 73, so a hit here would come
    // from the destroyed stone's box.
    w.create(stone, 300, 0);
    EXPECT_EQ(hits(), 0);
    // The probe is looked up by handle each time, since a restore may put a different object
    // behind the same id.
    w.get(hp)->x = 310;
    EXPECT_EQ(hits(), 1);
    // The restore reuses the new stone's object for the old stone, at its old place.
    w.restore(saved);
    EXPECT_EQ(hits(), 1);
    w.get(hp)->x = 310;
    // The probe is back at 310, where the newer stone stood before the restore. A hit here would
    // mean that its old box was still in use.
    EXPECT_EQ(hits(), 0);
    w.get(hp)->x = 10;
    EXPECT_EQ(hits(), 1);
    w.suspend_all_except({hp});
    EXPECT_EQ(hits(), 0);
    w.resume_all();
    EXPECT_EQ(hits(), 1);
    // Loose, the stone moves: one frame to 64, still over the probe, then clear of it.
    s = w.first(stone);
    ASSERT_NE(s, nullptr);
    Instance& moved = w.change_type(*s, pebble, false);
    // Motion comes before collision: the first frame puts the box at 64 to 127, over the probe's
    // 10 to 73, and the second at 128, clear of it.
    moved.speed = 64;
    EXPECT_EQ(hits(), 1);
    EXPECT_EQ(w.first(stone)->x, 64);
    EXPECT_EQ(hits(), 0);
}

INSTANTIATE_TEST_SUITE_P(FixedTerrainOrStaying, StaysPut, ::testing::Bool());

// Timers of different instances fire in the order the instances were created, even though the
// second is armed first. The snapshot is taken with both at 1, so the frame after each restore
// must fire them again in that order.
TEST_F(WorldTest, TimersFollowCreationOrderRestoresAndTypeChanges) {
    engine::World& w = h.world();
    Probe& a = make(types.ghost, 0, 0, 1);
    Probe& b = make(types.ghost, 0, 0, 2);
    const Handle ha = a.handle();
    h.run();
    b.set_timer(0, 2); // armed in the other order
    a.set_timer(0, 2);
    h.run();
    const engine::WorldState saved = w.snapshot();
    Probe::log.clear();
    h.run();
    EXPECT_EQ(test::entries("timer0"), (std::vector<std::string>{"1:timer0", "2:timer0"}));
    h.run();
    w.restore(saved); // every slot as it was: only the timers differ
    Probe::log.clear();
    h.run();
    EXPECT_EQ(test::entries("timer0"), (std::vector<std::string>{"1:timer0", "2:timer0"}));
    // Armed again once its timers have run out.
    w.get(ha)->set_timer(1, 1);
    Probe::log.clear();
    h.run();
    EXPECT_EQ(test::entries("timer1"), std::vector<std::string>{"1:timer1"});
    // The new object behind the id takes over the counting timer (its tag starts at 0).
    w.get(ha)->set_timer(2, 2);
    h.run();
    w.change_type(*w.get(ha), types.tile, false);
    Probe::log.clear();
    h.run();
    EXPECT_EQ(test::entries("timer2"), std::vector<std::string>{"0:timer2"});
    // The first instance is a tile by now, so this restore has to bring back its type and tag
    // along with the count of its timer.
    w.restore(saved);
    Probe::log.clear();
    h.run();
    EXPECT_EQ(test::entries("timer0"), (std::vector<std::string>{"1:timer0", "2:timer0"}));
}

// The button anywhere reaches only types that take it, yet an instance whose type a
// handler changes during the event gets it as it would have before.
TEST(HandledEvents, ATypeChangedDuringTheButtonAnywhereStillGetsIt) {
    engine::TypeRegistry types;
    const engine::TypeId probe = types.add<Probe>("probe", {});
    const engine::TypeId stone = types.add<Stone>("stone", {});
    test::Harness h = one_room(types);
    engine::World& w = h.world();
    w.create_as<Probe>(probe, 0, 0).tag = 1;
    // Creation order matters: the stone to be changed comes after the probe whose handler changes
    // it, so its turn in the event is still ahead. A third stone stays unchanged and must log
    // nothing.
    const Handle later = w.create(stone, 0, 0).handle();
    w.create(stone, 0, 0);
    Probe::log.clear();
    Probe::hook = [&](Probe& self, const std::string& event) {
        // The type check makes the change happen once; without it the handler would ask for it
        // again on later presses.
        if (self.tag == 1 && event == "press_anywhere" && w.get(later)->type() == stone) {
            w.change_type(*w.get(later), probe, false);
        }
    };
    h.press(5, 5);
    h.run();
    // There is no fixture teardown here, so the hook and its references to locals must be dropped
    // by hand.
    Probe::hook = nullptr;
    EXPECT_EQ(Probe::log,
              (std::vector<std::string>{"1:press_anywhere", "0:press_anywhere", "1:held", "0:held",
                                        "1:step", "0:step", "1:draw", "0:draw"}));
}

namespace {

// A type that cannot be assigned, so a restore must clone it into a new object.
class Sealed : public engine::Object<Sealed> {
public:
    explicit Sealed(int mark) : mark_(mark) {}
    // The const member removes copy assignment but leaves copy construction, which is what makes a
    // clone possible and writing in place impossible.
    const int mark_;
};

} // namespace

// Queries after a restore find the restored objects, whether the restore could write
// over the old objects in place (same type in every slot) or had to make new ones.
TEST(Savestate, QueriesFindTheRestoredObjects) {
    engine::TypeRegistry types;
    const engine::TypeId stone = types.add<Stone>("stone", {});
    // The 7 is handed on to the constructor, which has no default for its argument.
    const engine::TypeId sealed = types.add<Sealed>("sealed", {}, 7);
    test::Harness h = one_room(types);
    engine::World& w = h.world();
    w.create(stone, 1, 0);
    w.create(sealed, 2, 0);
    const engine::WorldState saved = w.snapshot();
    // Both positions are changed after the snapshot, so reading 1 and 2 below proves that the
    // restored values are seen.
    w.first(stone)->x = 10;
    w.first(sealed)->x = 20;
    w.restore(saved);
    const std::vector<const Instance*> all = w.all_instances();
    ASSERT_EQ(all.size(), 2u);
    // Compares addresses: a lookup by type that still held a replaced object would differ from the
    // list of all instances.
    EXPECT_EQ(w.first(stone), all[0]);
    EXPECT_EQ(w.first(sealed), all[1]);
    EXPECT_EQ(w.first(stone)->x, 1);
    EXPECT_EQ(w.first(sealed)->x, 2);
    EXPECT_EQ(w.count(sealed), 1);
}

// Two types share one class and differ only in the cosmetic flag. Switching effects off, on and
// off again between frames must take effect in the next frame each time, and the ordinary probe
// steps throughout.
TEST(HandledEvents, ACosmeticStepRunsOnlyWhileCosmeticEffectsAreOn) {
    engine::TypeRegistry types;
    engine::TypeSpec looks;
    looks.cosmetic_step = true;
    const engine::TypeId splasher = types.add<Probe>("splasher", looks);
    const engine::TypeId probe = types.add<Probe>("probe", {});
    test::Harness h = one_room(types);
    engine::World& w = h.world();
    w.create_as<Probe>(splasher, 0, 0).tag = 1;
    w.create_as<Probe>(probe, 0, 0).tag = 2;
    const auto stepped = [&] {
        Probe::log.clear();
        h.run();
        return test::entries("step");
    };
    w.set_cosmetic_effects(false);
    EXPECT_EQ(stepped(), std::vector<std::string>{"2:step"});
    w.set_cosmetic_effects(true);
    EXPECT_EQ(stepped(), (std::vector<std::string>{"1:step", "2:step"}));
    w.set_cosmetic_effects(false);
    EXPECT_EQ(stepped(), std::vector<std::string>{"2:step"});
}
