/*
 * Runs the scripts that define the particle types and compares each resulting type with one built
 * by hand from the engine's setters. A table pairs a function that runs a script and picks one id
 * with a function that builds the expected type, and the loop at the end calls them in that order.
 * The order counts for the ink blobs, whose expectation needs the id of the drop made in the same
 * script call. A second test checks the angle at which trails fly.
 */
#include "game/board/particle_types.hpp"
#include "tests/support/board.hpp"

#include <functional>
#include <gtest/gtest.h>

namespace {

using engine::Orient;
using engine::ParticleImage;
using engine::ParticleShape;
using engine::ParticleType;
using engine::ParticleTypeId;
using game::Colour;

engine::Colour rgb(std::uint32_t c) {
    return engine::Colour::rgb(c);
}

engine::SpriteId sprite(const char* name) {
    return engine::sprite_id(name);
}

// Every type a script defines, row by row as the effects were designed; the trails for a
// dragon sliding right (d = 180, the red trail turned o = 90).
TEST(ParticleTypes, EveryScriptDefinesItsRowsValues) {
    // Only red and its exit are on the board, yet the scripts of all four colours are run, so they
    // have to work without a dragon of their colour.
    test::Harness h =
        test::board({"####################", "#R................r#", "####################"});
    engine::World& w = h.world();
    engine::ParticleWorld& pw = w.particles();
    // A row's made function has a side effect: it runs a whole script, even if that defines two
    // types, and returns the one id the row is about. Since expected is called afterwards, it can
    // use what made left behind.
    struct Row {
        const char* name;
        std::function<ParticleTypeId()> made;
        std::function<ParticleType(ParticleTypeId made)> expected;
    };
    const auto trail = [&](Colour c, bool extra) {
        // The colour and the flag are captured by value because they are parameters of the outer
        // lambda and are gone when the table calls this one.
        return [&w, c, extra] {
            // Movement code 1 is the slide to the right, for which trail_direction gives 180, the
            // middle of ranges such as 160 to 200 below.
            const game::DragonTrailTypes t = game::script_dragon_particles(w, c, 1);
            return extra ? t.extra : t.main;
        };
    };
    ParticleTypeId blob_drop = engine::no_particle_type; // what the last blob dies into
    const auto ink = [&](Colour c, bool blob) {
        return [&w, &blob_drop, c, blob] {
            const game::InkTypes t = game::script_ink_particles(w, c);
            // Stored on each call, whichever id is wanted, so a blob row's own call supplies the
            // drop that its expectation names.
            blob_drop = t.ink;
            return blob ? t.blob : t.ink;
        };
    };
    const auto ink_drop = [](std::uint32_t colour) {
        // One builder serves all four drops, which differ in colour alone.
        return [colour](ParticleTypeId) {
            ParticleType t;
            t.shape(ParticleShape::disk)
                .scale(0.1, 0.11)
                .size(1.3, 1.5, 0.1)
                .colour(rgb(colour))
                .alpha(1, 0.1)
                .orientation(0, 359, 0, 0, Orient::relative)
                .life(12, 16);
            return t;
        };
    };
    // The blob dies into the drop its script made with it.
    const auto ink_blob = [&blob_drop](std::uint32_t colour) {
        // The drop's id must be captured by reference: the table is built before any script has
        // run, and a copy would hold no_particle_type for good.
        return [colour, &blob_drop](ParticleTypeId) {
            ParticleType t;
            t.shape(ParticleShape::disk)
                .scale(0.1, 0.12)
                .size(0.8, 1, 0.004)
                .colour(rgb(colour))
                .alpha(1)
                .speed(4, 5, -0.3)
                .direction(0, 359)
                .orientation(0, 359, 0, 0, Orient::relative)
                .on_death(blob_drop, 1)
                .life(12, 15);
            return t;
        };
    };
    // Setters that a row leaves out count too: the expected type keeps its default there, and the
    // script's type has to equal it.
    const Row rows[] = {
        {"red_Dragon_Particle", trail(Colour::red, false),
         [](ParticleTypeId) {
             // Flight and image are a quarter turn apart: direction is 180 give or take 20,
             // orientation 90 give or take 20.
             ParticleType t;
             t.sprite(sprite("spr_red_trail"), ParticleImage::random_image)
                 .scale(0.8, 0.8)
                 .size(1.2, 2, -0.02, -0.2)
                 .alpha(1, 1, 0.1)
                 .speed(2, 3, -0.1)
                 .direction(160, 200)
                 .orientation(70, 110)
                 .additive()
                 .life(18, 24);
             return t;
         }},
        {"green_Dragon_Particle_Mud", trail(Colour::green, false),
         [](ParticleTypeId) {
             // The mud gets no speed or direction; only its orientation, 180 give or take 30,
             // follows the slide.
             ParticleType t;
             t.shape(ParticleShape::cloud)
                 .scale(0.25, 0.25)
                 .size(0.5, 1.5)
                 .colour(rgb(0x405010))
                 .alpha(1, 1, 0.1)
                 .orientation(150, 210, 0, 0, Orient::relative)
                 .life(18, 24);
             return t;
         }},
        {"green_Dragon_Particle_Leaf", trail(Colour::green, true),
         [](ParticleTypeId) {
             // Any orientation from 0 to 359 is allowed, so unlike the mud the leaf ignores which
             // way the dragon slides.
             ParticleType t;
             t.sprite(sprite("spr_green_leaf"), ParticleImage::random_image)
                 .size(0.3, 0.6)
                 .alpha(1, 1, 0.1)
                 .orientation(0, 359, 1, 10)
                 .life(20, 26);
             return t;
         }},
        {"blue_Dragon_Particle_Water", trail(Colour::blue, false),
         [](ParticleTypeId) {
             // Equal ends, 180 and 180, leave the orientation no random spread.
             ParticleType t;
             t.shape(ParticleShape::disk)
                 .scale(0.25, 0.2)
                 .size(1, 1.2, 0.05)
                 .colour(rgb(0x2070A0))
                 .alpha(0.25, 0.25, 0.05)
                 .orientation(180, 180)
                 .life(18, 24);
             return t;
         }},
        {"blue_Dragon_Particle_Bubble", trail(Colour::blue, true),
         [](ParticleTypeId) {
             // Of blue's two types only the bubble is given a speed and a direction.
             ParticleType t;
             t.shape(ParticleShape::ring)
                 .scale(0.1, 0.1)
                 .size(0.5, 1.5, 0.1, 0.5)
                 .colour(rgb(0xFFFFFF))
                 .alpha(0.4)
                 .speed(2, 3, -0.1, 0.5)
                 .direction(160, 200)
                 .life(18, 24);
             return t;
         }},
        {"yellow_Dragon_Particle", trail(Colour::yellow, false),
         [](ParticleTypeId) {
             // Combines two image flags where the red trail uses random_image alone, and sets
             // neither alpha nor orientation.
             ParticleType t;
             t.sprite(sprite("spr_yellow_trail"),
                      ParticleImage::animated | ParticleImage::random_image)
                 .scale(1, 1)
                 .size(1.2, 1.6, -0.05, 0.1)
                 .speed(2, 3, -0.1)
                 .direction(160, 200)
                 .additive()
                 .life(15, 18);
             return t;
         }},
        {"red_Ink_Particle", ink(Colour::red, false), ink_drop(0xA00000)},
        {"green_Ink_Particle", ink(Colour::green, false), ink_drop(0x30D010)},
        {"blue_Ink_Particle", ink(Colour::blue, false), ink_drop(0x0050A0)},
        {"yellow_Ink_Particle", ink(Colour::yellow, false), ink_drop(0xD0D010)},
        {"red_Blob_Particle", ink(Colour::red, true), ink_blob(0xE02020)},
        {"green_Blob_Particle", ink(Colour::green, true), ink_blob(0x40E020)},
        {"blue_Blob_Particle", ink(Colour::blue, true), ink_blob(0x0070E0)},
        {"yellow_Blob_Particle", ink(Colour::yellow, true), ink_blob(0xE0E030)},
        {"Bumper_Particle", [&] { return game::script_bumper_particles(w); },
         [](ParticleTypeId) {
             // Both ends of the life range are 15, so stars born together also end together.
             ParticleType t;
             t.shape(ParticleShape::star)
                 .scale(0.15, 0.15)
                 .size(0.8, 1, 0.04, 0.15)
                 .colour(rgb(0xFFFF60))
                 .alpha(0.8, 0.8, 0.1)
                 .speed(4, 5, -0.3)
                 .direction(0, 359)
                 .orientation(0, 359, 0, 30, Orient::relative)
                 .gravity(0.2, 270)
                 .additive()
                 .life(15, 15);
             return t;
         }},
        {"butter1_Particle", [&] { return game::script_butter_particles(w).butter1; },
         [](ParticleTypeId) {
             // Both butter types come from the same script and share their colour; this one starts
             // slowly, at 1 to 1.5, and butter2 at 16 to 30.
             ParticleType t;
             t.shape(ParticleShape::spark)
                 .scale(0.3, 0.3)
                 .size(0.6, 1.4, 0.005)
                 .colour(rgb(0xFFA0C0))
                 .alpha(1, 0.1)
                 .speed(1, 1.5, -0.1)
                 .direction(0, 359)
                 .life(18, 24);
             return t;
         }},
        {"butter2_Particle", [&] { return game::script_butter_particles(w).butter2; },
         [](ParticleTypeId) {
             ParticleType t;
             t.shape(ParticleShape::flare)
                 .scale(0.8, 0.8)
                 .size(1, 1.5, 0.05)
                 .colour(rgb(0xFFA0C0))
                 .alpha(1, 1, 0.1)
                 .speed(16, 30, -0.8)
                 .direction(0, 359)
                 .additive()
                 .life(15, 24);
             return t;
         }},
        {"Salamander_Particle", [&] { return game::script_salamander_particles(w); },
         [](ParticleTypeId) {
             // Directions run from 60 to 120, a fan around 90 instead of the full circle that the
             // bumper and summon types use.
             ParticleType t;
             t.shape(ParticleShape::pixel)
                 .colour(rgb(0xD0B055))
                 .alpha(1, 1, 0.1)
                 .speed(6, 12, -0.3)
                 .direction(60, 120, 0, 30)
                 .life(30, 40);
             return t;
         }},
        {"Summon_Particle", [&] { return game::script_summon_particles(w); },
         [](ParticleTypeId) {
             // The zero angles do not make the orientation call redundant, as it also passes
             // Orient::relative.
             ParticleType t;
             t.shape(ParticleShape::sphere)
                 .scale(0.6, 0.1)
                 .size(0.7, 1.4, 0.04, 0.15)
                 .colour(rgb(0xFF50C0))
                 .alpha(1, 1, 0.1)
                 .speed(6, 12, -0.3)
                 .direction(0, 359)
                 .orientation(0, 0, 0, 0, Orient::relative)
                 .additive()
                 .life(18, 24);
             return t;
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const ParticleTypeId id = row.made();
        // Ends the test at an id that does not exist, before the type is looked up.
        ASSERT_TRUE(pw.type_exists(id));
        // A mismatch is reported as a bare false without the differing values; the trace names the
        // row.
        EXPECT_TRUE(pw.type(id) == row.expected(id));
    }
}

// The trail's direction against each movement code, with the red trail's turn.
TEST(ParticleTypes, TrailsFlyAgainstEveryMovementCode) {
    struct Case {
        int movement;
        double d;
    };
    // Codes 0 and 2 share the angle 0, so a dragon at rest, code 0, has a defined direction as
    // well.
    for (const Case c : {Case{0, 0}, Case{1, 180}, Case{2, 0}, Case{3, 90}, Case{4, 270}}) {
        SCOPED_TRACE(c.movement);
        EXPECT_EQ(game::trail_direction(c.movement), c.d);
    }
}

} // namespace
