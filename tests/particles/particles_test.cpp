/*
 * Drives a ParticleWorld one update at a time and compares its particles, or the sprites it draws,
 * with values worked out by hand. Tests usually set up a type, release particles through an
 * emitter or directly at a point, run updates, then read the survivors or draw into a recording
 * canvas. Random behaviour is checked by bounds and by statistics over many releases. The
 * generator is passed into the calls that may need it, so tests can also compare its state to
 * prove that nothing was drawn from it.
 */
#include "engine/particles/particles.hpp"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <vector>

namespace engine {
namespace {

// Keeps sprites and blend changes in two separate lists, each in call order. A test can therefore
// check the order within either list, but not where a blend change fell among the sprites.
class RecordingCanvas : public NullCanvas {
public:
    void sprite(const SpriteDraw& d) override { sprites.push_back(d); }
    void set_blend(Blend b) override { blends.push_back(b); }

    std::vector<SpriteDraw> sprites;
    std::vector<Blend> blends;
};

// GoogleTest builds a new fixture for each test, so the world, the generator and the system start
// afresh and no test depends on another's particles or random draws.
class Particles : public ::testing::Test {
protected:
    ParticleTypeId make_type() { return pw.type_create(); }
    ParticleType& type(ParticleTypeId id) { return pw.type(id); }
    void run(int updates) {
        for (int i = 0; i < updates; ++i) {
            pw.update(rng);
        }
    }
    // Returns a copy, so a list taken before an update can still be compared with the state after
    // it.
    std::vector<Particle> live() const { return pw.particles(sys); }
    std::vector<SpriteDraw> drawn(ParticleSystemId id) const {
        RecordingCanvas canvas;
        pw.draw(id, canvas);
        return canvas.sprites;
    }

    // Must stay declared before sys: members are initialised in declaration order, and the
    // initialiser of sys calls into pw.
    ParticleWorld pw;
    // The fixed seed gives a test the same sequence on each run, so the statistical bounds below
    // do not fail now and then by chance. Changing the seed or the order of draws changes the
    // samples.
    Rng rng{20270101};
    ParticleSystemId sys = pw.system_create(0);
};

// --- release counts ----------------------------------------------------------------------

TEST_F(Particles, PositiveCountReleasesExactlyThatMany) {
    const ParticleTypeId t = make_type();
    const ParticleEmitterId e = pw.emitter_create(sys);
    pw.emitter_region(e, 0, 10, 0, 10, EmitterShape::rectangle, Distribution::uniform);
    // Clearing before both kinds of release lets the count be compared with n itself. Zero is
    // included because it must release nothing, not fall into the chance rule of negative counts.
    for (const int n : {0, 1, 7, 100}) {
        pw.system_clear(sys);
        pw.burst(rng, e, t, n);
        EXPECT_EQ(pw.particle_count(sys), static_cast<std::size_t>(n)) << "burst " << n;
        pw.system_clear(sys);
        pw.create_particles(rng, sys, 5, 5, t, n);
        EXPECT_EQ(pw.particle_count(sys), static_cast<std::size_t>(n)) << "create " << n;
    }
}

TEST_F(Particles, NegativeCountReleasesOneWithChanceOneInN) {
    const ParticleTypeId t = make_type();
    // No update runs in this test, so nothing ages or dies and the final count is the number of
    // successful releases.
    type(t).life(1000, 1000);
    const ParticleEmitterId e = pw.emitter_create(sys);
    constexpr int calls = 20000;
    for (const int n : {1, 2, 3, 10}) {
        pw.system_clear(sys);
        int most_at_once = 0;
        for (int i = 0; i < calls; ++i) {
            const std::size_t before = pw.particle_count(sys);
            pw.burst(rng, e, t, -n);
            most_at_once =
                std::max(most_at_once, static_cast<int>(pw.particle_count(sys) - before));
        }
        // Each call is one trial with chance 1/n, so the total is binomial. For n = 10 that is
        // 2000 expected with sigma sqrt(1800), about 42.4, and a tolerance of about 170. For n = 1
        // sigma is 0 and the remaining 0.5 demands exactly 20000.
        const double p = 1.0 / n;
        const double expected = calls * p;
        const double sigma = std::sqrt(calls * p * (1 - p));
        EXPECT_LE(most_at_once, 1) << "-" << n;
        EXPECT_NEAR(static_cast<double>(pw.particle_count(sys)), expected, 4 * sigma + 0.5)
            << "-" << n;
    }
}

TEST_F(Particles, StreamReleasesEveryUpdateUntilStopped) {
    const ParticleTypeId t = make_type();
    // The life outlasts the eight updates, so the count shows releases alone: 4 updates of 3 make
    // 12, and it stays at 12 once a count of 0 has stopped the stream.
    type(t).life(1000, 1000);
    const ParticleEmitterId e = pw.emitter_create(sys);
    pw.stream(e, t, 3);
    run(4);
    EXPECT_EQ(pw.particle_count(sys), 12u);
    pw.stream(e, t, 0);
    run(4);
    EXPECT_EQ(pw.particle_count(sys), 12u);

    pw.system_clear(sys);
    // Longer than the 10000 updates that follow; with the earlier life of 1000 the oldest
    // particles would die and pull the count down.
    type(t).life(20000, 20000);
    pw.stream(e, t, -10);
    run(10000);
    // One chance in ten over 10000 updates gives 1000, with sigma sqrt(10000 * 0.1 * 0.9) = 30, so
    // four sigma allow 880 to 1120.
    EXPECT_NEAR(static_cast<double>(pw.particle_count(sys)), 1000, 4 * 30);
}

// --- birth values --------------------------------------------------------------------------

TEST_F(Particles, StartValuesStayInTheirRangesAndFillThem) {
    const ParticleTypeId t = make_type();
    type(t).size(0.5, 1.5).speed(2, 3).direction(70, 110).orientation(10, 20).life(18, 24);
    pw.create_particles(rng, sys, 0, 0, t, 4000);
    // The getters are lambdas without captures, which convert to plain function pointers, so one
    // loop can check fields of different types as doubles.
    struct Field {
        const char* name;
        double (*get)(const Particle&);
        double min;
        double max;
    };
    const Field fields[] = {
        {"size", [](const Particle& p) { return p.size; }, 0.5, 1.5},
        {"speed", [](const Particle& p) { return p.speed; }, 2, 3},
        {"direction", [](const Particle& p) { return p.direction; }, 70, 110},
        {"orientation", [](const Particle& p) { return p.orientation; }, 10, 20},
        {"life", [](const Particle& p) { return static_cast<double>(p.life); }, 18, 24},
    };
    for (const Field& f : fields) {
        // Starting values far outside the ranges make an empty system fail: lo would stay at 1e9
        // and miss the spread check below.
        double lo = 1e9;
        double hi = -1e9;
        for (const Particle& p : live()) {
            lo = std::min(lo, f.get(p));
            hi = std::max(hi, f.get(p));
        }
        EXPECT_GE(lo, f.min) << f.name;
        EXPECT_LE(hi, f.max) << f.name;
        // Spread over the whole range, not stuck at one end.
        EXPECT_LT(lo, f.min + 0.05 * (f.max - f.min) + 1e-9) << f.name;
        // Five percent of the range is allowed at each end. Size must get below 0.55 and above
        // 1.45; life is whole, so between 18 and 24 the bounds 18.3 and 23.7 require both end
        // values to turn up.
        EXPECT_GT(hi, f.max - 0.05 * (f.max - f.min) - 1e-9) << f.name;
    }
}

TEST_F(Particles, EmitterRegionsHoldEveryParticle) {
    struct Case {
        EmitterShape shape;
        Distribution distribution;
    };
    // Order matters: each gaussian case is measured against the uniform case of the same shape
    // just before it, whose result is carried over in uniform_spread.
    const Case cases[] = {{EmitterShape::rectangle, Distribution::uniform},
                          {EmitterShape::rectangle, Distribution::gaussian},
                          {EmitterShape::ellipse, Distribution::uniform},
                          {EmitterShape::ellipse, Distribution::gaussian}};
    const ParticleTypeId t = make_type();
    const ParticleEmitterId e = pw.emitter_create(sys);
    // Centre (150, 70), half extents 50 and 20.
    double uniform_spread = 0;
    for (const Case& c : cases) {
        pw.system_clear(sys);
        pw.emitter_region(e, 100, 200, 50, 90, c.shape, c.distribution);
        pw.burst(rng, e, t, 3000);
        double spread = 0;
        for (const Particle& p : live()) {
            // Scales the offset from the centre by the half extents, so the region's edge lies at
            // 1 on both axes and the same checks serve both shapes.
            const double u = (p.x - 150) / 50;
            const double v = (p.y - 70) / 20;
            ASSERT_LE(std::abs(u), 1 + 1e-9);
            ASSERT_LE(std::abs(v), 1 + 1e-9);
            // The box check alone would let corners through: u = v = 0.9 lies inside the
            // rectangle, but its squares add up to 1.62, outside the ellipse.
            if (c.shape == EmitterShape::ellipse) {
                ASSERT_LE(u * u + v * v, 1 + 1e-9);
            }
            // The mean squared distance from the centre measures how widely the particles lie. An
            // even rectangle gives about 2/3, so the gaussian one has to stay under about 1/3.
            spread += u * u + v * v;
        }
        spread /= 3000;
        if (c.distribution == Distribution::uniform) {
            uniform_spread = spread;
        } else {
            EXPECT_LT(spread, uniform_spread * 0.5) << "gaussian gathers towards the centre";
        }
    }
}

// --- over the life ---------------------------------------------------------------------------

TEST_F(Particles, AlphaKeysAtBirthMiddleAndDeath) {
    struct Case {
        int keys;
        double a;
        double b;
        double c;
        double birth;
        double middle;
        double last; // at age 19 of 20
    };
    // With two keys alpha runs straight from a to b over the life: at age 19 of 20 it is 1 - 0.9 *
    // 0.95 = 0.145. With three keys b is reached at half life, so age 19 is nine tenths of the way
    // from b to c, 0.8 - 0.7 * 0.9 = 0.17.
    const Case cases[] = {
        {1, 0.4, 0, 0, 0.4, 0.4, 0.4},
        {2, 1, 0.1, 0, 1, 0.55, 1 - 0.9 * 0.95},
        {3, 0.8, 0.8, 0.1, 0.8, 0.8, 0.8 - 0.7 * 0.9},
        {3, 0, 1, 0, 0, 1, 0.1},
    };
    for (const Case& c : cases) {
        pw.system_clear(sys);
        const ParticleTypeId t = make_type();
        ParticleType& pt = type(t).life(20, 20);
        if (c.keys == 1) {
            pt.alpha(c.a);
        } else if (c.keys == 2) {
            pt.alpha(c.a, c.b);
        } else {
            pt.alpha(c.a, c.b, c.c);
        }
        pw.create_particles(rng, sys, 0, 0, t, 1);
        // Counts an undrawn particle as alpha 0, so the case that is born invisible holds whether
        // the world skips such a sprite or draws it with alpha 0.
        const auto alpha_now = [&] {
            const auto d = drawn(sys);
            return d.empty() ? 0.0 : d[0].alpha;
        };
        EXPECT_NEAR(alpha_now(), c.birth, 1e-9) << c.keys << " keys, birth";
        run(10);
        EXPECT_NEAR(alpha_now(), c.middle, 1e-9) << c.keys << " keys, middle";
        // Stops at age 19, the last one that can be seen; one more update would reach the life of
        // 20 and remove the particle.
        run(9);
        EXPECT_NEAR(alpha_now(), c.last, 1e-9) << c.keys << " keys, last frame";
    }
}

// Age starts at 0 and grows by one per update, so a life of 15 leaves the particle alive at age 14
// and the 15th update removes it.
TEST_F(Particles, ParticleDiesExactlyAfterItsLife) {
    const ParticleTypeId t = make_type();
    type(t).life(15, 15);
    pw.create_particles(rng, sys, 0, 0, t, 1);
    run(14);
    ASSERT_EQ(pw.particle_count(sys), 1u);
    EXPECT_EQ(live()[0].age, 14);
    run(1);
    EXPECT_EQ(pw.particle_count(sys), 0u);
}

TEST_F(Particles, DeathReleasesTheOtherTypeWhereTheParticleDies) {
    const ParticleTypeId drop = make_type();
    type(drop).colour(Colour::rgb(0xA00000)).life(50, 50);
    const ParticleTypeId blob = make_type();
    type(blob).speed(2, 2).direction(0, 0).gravity(0.5, 270).life(5, 5).on_death(drop, 3);
    pw.create_particles(rng, sys, 10, 20, blob, 1);
    run(4);
    ASSERT_EQ(pw.particle_count(sys), 1u);
    // Taken after the fourth of five updates. The drops must appear exactly here, so the update in
    // which the blob dies must not move it first, although it has speed and gravity.
    const double x = live()[0].x;
    const double y = live()[0].y;
    // The drop takes its type as it is when the blob dies.
    type(drop).colour(Colour::rgb(0x0050A0));
    run(1);
    // The blob is gone and its three drops are in the list within the same update: 1 - 1 + 3.
    ASSERT_EQ(pw.particle_count(sys), 3u);
    for (const Particle& p : live()) {
        EXPECT_DOUBLE_EQ(p.x, x);
        EXPECT_DOUBLE_EQ(p.y, y);
        EXPECT_EQ(p.life, 50);
        EXPECT_EQ(p.look.colour, Colour::rgb(0x0050A0));
    }
    // Without its death type a dying particle leaves nothing.
    pw.system_clear(sys);
    pw.create_particles(rng, sys, 0, 0, blob, 1);
    // The blob type still names drop as its death type. The fifth update must cope with an id that
    // no longer exists and simply remove the blob.
    pw.type_destroy(drop);
    run(5);
    EXPECT_EQ(pw.particle_count(sys), 0u);
}

TEST_F(Particles, GravityIsGatheredOnTopOfTheOwnMotion) {
    struct Case {
        double speed;
        double direction;
        double gravity_direction;
        double dx_per_update; // own motion
        double gx;            // unit gravity pull
        double gy;
    };
    const Case cases[] = {
        {0, 0, 270, 0, 0, 1}, // straight down
        {3, 0, 270, 3, 0, 1}, // thrown right, falls
        {0, 0, 90, 0, 0, -1}, // up
        {0, 0, 180, 0, -1, 0},
    };
    for (const Case& c : cases) {
        pw.system_clear(sys);
        const ParticleTypeId t = make_type();
        type(t)
            .speed(c.speed, c.speed)
            .direction(c.direction, c.direction)
            .gravity(0.2, c.gravity_direction);
        pw.create_particles(rng, sys, 100, 100, t, 1);
        for (int k = 1; k <= 10; ++k) {
            run(1);
            // Gravity adds to the pull before the particle moves, so update k falls 0.2 * k and
            // the total is 0.2 * (1 + ... + k): 0.2, then 0.6, and 11 after ten. The particle
            // thrown right ends at (130, 111).
            const double fall = 0.2 * k * (k + 1) / 2;
            EXPECT_NEAR(live()[0].x, 100 + c.dx_per_update * k + c.gx * fall, 1e-9);
            EXPECT_NEAR(live()[0].y, 100 + c.gy * fall, 1e-9);
        }
    }
}

TEST_F(Particles, DirectionsAreDegreesCounterClockwiseWithYDown) {
    struct Case {
        double direction;
        double dx;
        double dy;
    };
    // The step is (cos, -sin) of the direction, since y grows downwards: 90 moves up the screen
    // and 270 down. At speed 2, 45 degrees gives about 1.414 right and 1.414 up.
    const Case cases[] = {{0, 1, 0},
                          {90, 0, -1},
                          {180, -1, 0},
                          {270, 0, 1},
                          {45, std::numbers::sqrt2 / 2, -std::numbers::sqrt2 / 2}};
    for (const Case& c : cases) {
        pw.system_clear(sys);
        const ParticleTypeId t = make_type();
        type(t).speed(2, 2).direction(c.direction, c.direction);
        pw.create_particles(rng, sys, 0, 0, t, 1);
        run(1);
        EXPECT_NEAR(live()[0].x, 2 * c.dx, 1e-9) << c.direction;
        EXPECT_NEAR(live()[0].y, 2 * c.dy, 1e-9) << c.direction;
    }
}

TEST_F(Particles, IncrementsChangeCoursesAndSpeedStopsAtZero) {
    const ParticleTypeId t = make_type();
    type(t).speed(1, 1, -0.3).size(1, 1, 0.1).direction(0, 0, 10).orientation(5, 5, -2);
    pw.create_particles(rng, sys, 0, 0, t, 1);
    run(3);
    const Particle p = live()[0];
    // Three updates take speed from 1 to 0.1, size to 1.3, direction to 30 and orientation from 5
    // to -1, which is kept negative and not wrapped to 359.
    EXPECT_NEAR(p.speed, 0.1, 1e-9);
    EXPECT_NEAR(p.size, 1.3, 1e-9);
    EXPECT_NEAR(p.direction, 30, 1e-9);
    EXPECT_NEAR(p.orientation, -1, 1e-9);
    run(5);
    // The fourth update would make the speed -0.2. It has to stop at exactly 0, otherwise the
    // particle would fly backwards; the direction goes on turning, yet the position stays put.
    EXPECT_EQ(live()[0].speed, 0);
    const double x = live()[0].x;
    const double y = live()[0].y;
    run(5);
    EXPECT_EQ(live()[0].x, x);
    EXPECT_EQ(live()[0].y, y);
}

TEST_F(Particles, WobbleStaysWithinItsBoundOfTheCourse) {
    const ParticleTypeId t = make_type();
    // The fourth argument is the wobble. Its sign does not matter: -0.2 still has to reach both
    // below 0.82 and above 1.18.
    type(t).size(1, 1, 0, -0.2).orientation(40, 40, 0, 30).life(500, 500);
    pw.create_particles(rng, sys, 0, 0, t, 50);
    double lo = 10;
    double hi = -10;
    for (int i = 0; i < 100; ++i) {
        run(1);
        for (const Particle& p : live()) {
            // The stored size stays exactly 1 while shown_size varies around it. If the wobble
            // were added to the stored value, it would pile up over the updates and leave its
            // bound.
            ASSERT_EQ(p.size, 1);
            ASSERT_LE(std::abs(p.shown_size - 1), 0.2 + 1e-12);
            ASSERT_LE(std::abs(p.shown_angle - 40), 30 + 1e-12);
            lo = std::min(lo, p.shown_size);
            hi = std::max(hi, p.shown_size);
        }
    }
    EXPECT_LT(lo, 0.82);
    EXPECT_GT(hi, 1.18);
}

TEST_F(Particles, EditingATypeChangesOnlyParticlesBornAfterwards) {
    const ParticleTypeId t = make_type();
    type(t).colour(Colour::rgb(0xFF0000)).speed(1, 1).life(30, 30).scale(0.5, 0.5);
    pw.create_particles(rng, sys, 0, 0, t, 1);
    // Changes the type while the first particle is alive. That one must keep the colour, speed,
    // life and blend it was born with, which means a particle carries its own values instead of
    // looking them up in the type.
    type(t).colour(Colour::rgb(0x0000FF)).speed(4, 4).life(10, 10).scale(2, 2).additive();
    pw.create_particles(rng, sys, 0, 0, t, 1);
    run(1);
    ASSERT_EQ(pw.particle_count(sys), 2u);
    const std::vector<Particle> now = live();
    // Relies on the list being in order of birth, oldest first.
    const Particle& old_one = now[0];
    const Particle& new_one = now[1];
    EXPECT_EQ(old_one.look.colour, Colour::rgb(0xFF0000));
    EXPECT_NEAR(old_one.x, 1, 1e-9);
    EXPECT_EQ(old_one.life, 30);
    EXPECT_FALSE(old_one.look.additive);
    EXPECT_EQ(new_one.look.colour, Colour::rgb(0x0000FF));
    EXPECT_NEAR(new_one.x, 4, 1e-9);
    EXPECT_EQ(new_one.life, 10);
    // A destroyed type leaves its particles flying.
    pw.type_destroy(t);
    run(1);
    EXPECT_EQ(pw.particle_count(sys), 2u);
    // A destroyed type can no longer release anything: the count stays at 2 although five are
    // asked for.
    pw.create_particles(rng, sys, 0, 0, t, 5);
    EXPECT_EQ(pw.particle_count(sys), 2u);
}

// --- sprites and drawing -----------------------------------------------------------------

TEST_F(Particles, DrawingUsesShapeScaleTintAndAngle) {
    const ParticleTypeId t = make_type();
    type(t)
        .shape(ParticleShape::star)
        .scale(0.15, 0.3)
        .size(2, 2)
        .colour(Colour::rgb(0xFFFF60))
        .direction(100, 100)
        .orientation(20, 20, 0, 0, Orient::relative);
    pw.create_particles(rng, sys, 30, 40, t, 1);
    // Drawn without an update, so these are the birth values. Scale is multiplied by size, 0.15 *
    // 2 = 0.3 and 0.3 * 2 = 0.6, and a relative orientation is added to the direction, 100 + 20 =
    // 120.
    const auto d = drawn(sys);
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].sprite, SpriteRegistry::global().find("spr_pt_star"));
    EXPECT_DOUBLE_EQ(d[0].x, 30);
    EXPECT_DOUBLE_EQ(d[0].y, 40);
    EXPECT_DOUBLE_EQ(d[0].xscale, 0.3);
    EXPECT_DOUBLE_EQ(d[0].yscale, 0.6);
    EXPECT_DOUBLE_EQ(d[0].angle, 120);
    EXPECT_EQ(d[0].tint, Colour::rgb(0xFFFF60));
}

TEST_F(Particles, AdditiveParticlesAreDrawnInOneBatchAfterTheNormalOnes) {
    const ParticleTypeId plain = make_type();
    type(plain).shape(ParticleShape::disk);
    const ParticleTypeId glow = make_type();
    type(glow).shape(ParticleShape::flare).additive();

    RecordingCanvas none_additive;
    pw.create_particles(rng, sys, 0, 0, plain, 2);
    pw.draw(sys, none_additive);
    // With no additive particle the blend mode is not touched at all.
    EXPECT_TRUE(none_additive.blends.empty());

    pw.create_particles(rng, sys, 0, 0, glow, 2);
    // Born after the glowing ones, yet it must be drawn before them: the first three sprites are
    // the disks, and the flares follow.
    pw.create_particles(rng, sys, 0, 0, plain, 1);
    RecordingCanvas mixed;
    pw.draw(sys, mixed);
    ASSERT_EQ(mixed.sprites.size(), 5u);
    const SpriteId disk = particle_shape_sprite(ParticleShape::disk);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(mixed.sprites[static_cast<std::size_t>(i)].sprite, disk);
    }
    // One switch for the whole batch and one back, so that later drawing does not inherit the
    // additive mode.
    EXPECT_EQ(mixed.blends, (std::vector<Blend>{Blend::additive, Blend::normal}));
}

TEST_F(Particles, SpriteStripFrames) {
    SpriteDef strip;
    strip.name = "test_particle_strip";
    strip.width = 8;
    strip.height = 8;
    strip.frames = 4;
    const SpriteId id = SpriteRegistry::global().add(strip);

    struct Case {
        ParticleImage image;
        int age;
        double frame; // for a first image of 0
    };
    // Plain animation shows the age itself as the frame, even past the four images. Stretched
    // animation spreads the strip over the life, age * 4 / 20 rounded down: age 10 gives 2, and
    // age 19 gives 3.8 and so 3.
    const Case cases[] = {
        {ParticleImage::still, 7, 0},
        {ParticleImage::animated, 7, 7}, // the canvas wraps it into the strip
        {ParticleImage::animated | ParticleImage::stretched, 0, 0},
        {ParticleImage::animated | ParticleImage::stretched, 10, 2},
        {ParticleImage::animated | ParticleImage::stretched, 19, 3},
    };
    for (const Case& c : cases) {
        pw.system_clear(sys);
        const ParticleTypeId t = make_type();
        type(t).sprite(id, c.image).life(20, 20);
        pw.create_particles(rng, sys, 0, 0, t, 1);
        run(c.age);
        const auto d = drawn(sys);
        ASSERT_EQ(d.size(), 1u);
        EXPECT_EQ(d[0].sprite, id);
        EXPECT_DOUBLE_EQ(d[0].frame, c.frame) << static_cast<int>(c.image) << " age " << c.age;
    }

    pw.system_clear(sys);
    const ParticleTypeId t = make_type();
    type(t).sprite(id, ParticleImage::random_image);
    pw.create_particles(rng, sys, 0, 0, t, 400);
    // 400 particles over four images average 100 each with a deviation of about 8.7, so more than
    // 50 holds easily unless an image is neglected. The range is asserted first because the frame
    // is used as an index.
    std::vector<int> seen(4);
    for (const SpriteDraw& d : drawn(sys)) {
        ASSERT_GE(d.frame, 0);
        ASSERT_LT(d.frame, 4);
        ++seen[static_cast<std::size_t>(d.frame)];
    }
    for (const int n : seen) {
        EXPECT_GT(n, 50);
    }
}

// --- systems ------------------------------------------------------------------------------

TEST_F(Particles, PausedSystemStandsStillButIsDrawn) {
    const ParticleTypeId t = make_type();
    type(t).shape(ParticleShape::disk).speed(1, 1).life(10, 10);
    const ParticleEmitterId e = pw.emitter_create(sys);
    pw.stream(e, t, 1);
    run(3);
    const std::vector<Particle> before = live();
    const Rng rng_before = rng;
    pw.system_pause(sys, true);
    // Twice the life of 10: had the paused system aged, its three particles would be dead. The
    // unchanged generator shows that the stream did not draw from it either.
    run(20);
    EXPECT_EQ(live(), before);
    EXPECT_EQ(rng, rng_before);
    EXPECT_EQ(drawn(sys).size(), before.size());
    pw.system_pause(sys, false);
    run(1);
    EXPECT_EQ(live()[0].age, before[0].age + 1);
}

TEST_F(Particles, MissingIdsAreIgnored) {
    const ParticleTypeId t = make_type();
    const ParticleSystemId other = pw.system_create(5);
    const ParticleEmitterId e = pw.emitter_create(other);
    pw.create_particles(rng, sys, 0, 0, t, 2);
    pw.system_destroy(other);
    // Taken after the valid release, which may itself draw numbers, so that the comparison at the
    // end covers just the ignored calls.
    const Rng rng_before = rng;

    pw.system_destroy(other);
    pw.system_destroy(no_particle_system);
    pw.system_destroy(12345);
    EXPECT_TRUE(pw.system_exists(sys));
    EXPECT_FALSE(pw.system_exists(other));
    EXPECT_FALSE(pw.emitter_exists(e));
    EXPECT_EQ(pw.emitter_create(other), no_particle_emitter);
    pw.burst(rng, e, t, 10);
    pw.stream(e, t, 10);
    pw.create_particles(rng, other, 0, 0, t, 10);
    pw.create_particles(rng, sys, 0, 0, 999, 10);
    // The reference for an unknown id can be written to, but doing so must not bring the type into
    // being.
    pw.type(999).life(3, 3);
    EXPECT_FALSE(pw.type_exists(999));
    RecordingCanvas canvas;
    pw.draw(other, canvas);
    EXPECT_TRUE(canvas.sprites.empty());
    EXPECT_EQ(rng, rng_before);
    EXPECT_EQ(pw.particle_count(sys), 2u);
    EXPECT_EQ(pw.systems(), (std::vector<ParticleWorld::SystemDepth>{{0, sys}}));
}

TEST_F(Particles, SystemsListInCreationOrderAndClearKeepsEmitters) {
    const ParticleSystemId trails = pw.system_create(101);
    const ParticleSystemId summons = pw.system_create(2);
    const ParticleSystemId bumpers = pw.system_create(84);
    pw.system_destroy(summons);
    // The depths 0, 101, 84 are unsorted on purpose: systems are listed in creation order, and
    // removing one leaves the order of the rest alone.
    EXPECT_EQ(pw.systems(),
              (std::vector<ParticleWorld::SystemDepth>{{0, sys}, {101, trails}, {84, bumpers}}));

    const ParticleTypeId t = make_type();
    const ParticleEmitterId e = pw.emitter_create(trails);
    pw.stream(e, t, 2);
    run(2);
    pw.system_clear(trails);
    EXPECT_EQ(pw.particle_count(trails), 0u);
    // Clearing took the particles but not the emitter or its stream, so the next update releases
    // two again.
    run(1);
    EXPECT_EQ(pw.particle_count(trails), 2u);

    pw.clear_all();
    EXPECT_TRUE(pw.systems().empty());
    EXPECT_FALSE(pw.type_exists(t));
    EXPECT_FALSE(pw.emitter_exists(e));
    // Numbering carries on after clear_all, so an id kept from before cannot come to mean a new
    // system.
    EXPECT_NE(pw.system_create(0), sys) << "ids are never reused";
}

TEST_F(Particles, CopyRunsOnIdentically) {
    // Fireworks-like: a stream of sparks that burst into wobbling, falling flares.
    const ParticleTypeId burst = make_type();
    type(burst)
        .shape(ParticleShape::flare)
        .size(0.8, 1.2, -0.002, 0.1)
        .speed(0.5, 3, -0.02, 0.2)
        .direction(0, 359, 1, 5)
        .orientation(0, 359, 2, 10, Orient::relative)
        .gravity(0.1, 270)
        .alpha(1, 1, 0)
        .additive()
        .life(40, 60);
    const ParticleTypeId spark = make_type();
    type(spark).shape(ParticleShape::spark).size(0.8, 1.2, 0, 0.5).life(10, 16).on_death(burst, 30);
    const ParticleEmitterId e = pw.emitter_create(sys);
    pw.emitter_region(e, 100, 1180, 50, 210, EmitterShape::rectangle, Distribution::gaussian);
    pw.stream(e, spark, -3);
    // Sparks live at most 16 updates, so those of the first 24 have burst by now and the copy is
    // taken with flares in flight.
    run(40);

    // World and generator are copied together; a copied world with a different generator state
    // would soon drift away.
    ParticleWorld copy = pw;
    Rng copy_rng = rng;
    for (int i = 0; i < 60; ++i) {
        pw.update(rng);
        copy.update(copy_rng);
        // Both worlds get the same edit after the same update. Flares born later take the new
        // colour, so the copy must release from its own types.
        type(burst).colour(i % 2 ? Colour::rgb(0xFF60FF) : Colour::rgb(0x60FFFF));
        copy.type(burst).colour(i % 2 ? Colour::rgb(0xFF60FF) : Colour::rgb(0x60FFFF));
    }
    // Keeps the comparison from passing on nearly empty worlds. A spark every three updates, each
    // leaving 30 flares for about 50 updates, comes to some 500 alive.
    ASSERT_GT(pw.particle_count(sys), 100u);
    EXPECT_TRUE(pw == copy);
    EXPECT_EQ(rng, copy_rng);
    RecordingCanvas a;
    RecordingCanvas b;
    pw.draw(sys, a);
    copy.draw(sys, b);
    ASSERT_EQ(a.sprites.size(), b.sprites.size());
    for (std::size_t i = 0; i < a.sprites.size(); ++i) {
        // Compared exactly, without tolerance: equal state and equal steps must give the same
        // numbers to the last bit.
        EXPECT_EQ(a.sprites[i].x, b.sprites[i].x);
        EXPECT_EQ(a.sprites[i].alpha, b.sprites[i].alpha);
        EXPECT_EQ(a.sprites[i].tint, b.sprites[i].tint);
    }
}

} // namespace
} // namespace engine
