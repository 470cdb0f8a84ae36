/*
 * Defines the look of the board's particles: dragon trails, ink, bumper stars, butter, salamander
 * and summon effects. Each effect has a function that creates its types in the particle world and
 * returns their ids, with nothing yet responsible for them. A second overload takes an instance,
 * calls the first and registers the ids as owned by that instance. Dragon trails differ in one
 * way: their angles depend on the movement, so a separate function sets them and can be called
 * again on the same types.
 */
#include "game/board/particle_types.hpp"

#include <string>

namespace game {

namespace {

using EColour = engine::Colour;
using engine::Orient;
using engine::ParticleImage;
using engine::ParticleShape;

engine::SpriteId sprite(std::string_view name) {
    return engine::sprite_id(name);
}

struct InkColours {
    std::uint32_t blob, drop;
};

// Yellow has no case of its own and shares the default with grey.
InkColours ink_colours(game::Colour c) {
    switch (c) {
    case game::Colour::red:
        return {0xE02020, 0xA00000};
    case game::Colour::green:
        return {0x40E020, 0x30D010};
    case game::Colour::blue:
        return {0x0070E0, 0x0050A0};
    default:
        return {0xE0E030, 0xD0D010};
    }
}

} // namespace

// The trail points against the movement, with 0 to the right and 90 up: moving right (1) gives
// 180, moving down (3) gives 90. The default covers moving left (2), whose trail points right, and
// also code 0, when the dragon has no movement.
double trail_direction(int movement) {
    switch (movement) {
    case 1:
        return 180;
    case 3:
        return 90;
    case 4:
        return 270;
    default:
        return 0;
    }
}

// Changes only direction and orientation, so existing types can be aimed again for a new slide
// without being rebuilt. The colour must be the one the types were created for, because it decides
// which ids and settings are touched.
void aim_dragon_particles(engine::World& w, game::Colour c, const DragonTrailTypes& t,
                          int movement) {
    engine::ParticleWorld& pw = w.particles();
    const double d = trail_direction(movement);
    switch (c) {
    case game::Colour::red: {
        // Moving down gives d = 90, so red particles fly between 70 and 110 while their sprite is
        // turned between -20 and 20. The quarter turn keeps the sprite lined up with its flight.
        const double o = d - 90;
        pw.type(t.main).direction(d - 20, d + 20).orientation(o - 20, o + 20);
        break;
    }
    // Only the cloud is aimed. The leaves in t.extra keep the full random orientation they were
    // created with.
    case game::Colour::green:
        pw.type(t.main).orientation(d - 30, d + 30, 0, 0, Orient::relative);
        break;
    case game::Colour::blue:
        // The disk is wider than it is high (0.25 by 0.2), so it is turned exactly along the
        // trail. The rings are what spreads, 20 degrees to either side.
        pw.type(t.main).orientation(d, d);
        pw.type(t.extra).direction(d - 20, d + 20);
        break;
    default:
        pw.type(t.main).direction(d - 20, d + 20);
        break;
    }
}

// The ids returned here have no owner. t.extra is created for green and blue only; for red and
// yellow it keeps its default value.
DragonTrailTypes script_dragon_particles(engine::World& w, game::Colour c, int movement) {
    engine::ParticleWorld& pw = w.particles();
    DragonTrailTypes t;
    t.main = pw.type_create();
    switch (c) {
    case game::Colour::red:
        pw.type(t.main)
            .sprite(sprite("spr_red_trail"), ParticleImage::random_image)
            .scale(0.8, 0.8)
            .size(1.2, 2, -0.02, -0.2)
            .alpha(1, 1, 0.1)
            .speed(2, 3, -0.1)
            .additive()
            .life(18, 24);
        break;
    case game::Colour::green:
        pw.type(t.main)
            .shape(ParticleShape::cloud)
            .scale(0.25, 0.25)
            .size(0.5, 1.5)
            .colour(EColour::rgb(0x405010))
            .alpha(1, 1, 0.1)
            .life(18, 24);
        t.extra = pw.type_create();
        pw.type(t.extra)
            .sprite(sprite("spr_green_leaf"), ParticleImage::random_image)
            .size(0.3, 0.6)
            .alpha(1, 1, 0.1)
            .orientation(0, 359, 1, 10)
            .life(20, 26);
        break;
    case game::Colour::blue:
        pw.type(t.main)
            .shape(ParticleShape::disk)
            .scale(0.25, 0.2)
            .size(1, 1.2, 0.05)
            .colour(EColour::rgb(0x2070A0))
            .alpha(0.25, 0.25, 0.05)
            .life(18, 24);
        t.extra = pw.type_create();
        pw.type(t.extra)
            .shape(ParticleShape::ring)
            .scale(0.1, 0.1)
            .size(0.5, 1.5, 0.1, 0.5)
            .colour(EColour::rgb(0xFFFFFF))
            .alpha(0.4)
            .speed(2, 3, -0.1, 0.5)
            .life(18, 24);
        break;
    default:
        pw.type(t.main)
            .sprite(sprite("spr_yellow_trail"),
                    ParticleImage::animated | ParticleImage::random_image)
            .scale(1, 1)
            .size(1.2, 1.6, -0.05, 0.1)
            .speed(2, 3, -0.1)
            .additive()
            .life(15, 18);
        break;
    }
    // Aiming comes after the switch because blue also aims t.extra, which must exist by then.
    aim_dragon_particles(w, c, t, movement);
    return t;
}

// The values fill the struct by position, so reordering its fields would silently change every
// trail. The last value is 0 for red and yellow, the colours that script_dragon_particles gives no
// second type.
TrailEmission trail_emission(game::Colour c) {
    switch (c) {
    case game::Colour::red:
        return {12, 52, 12, 52, 2, 0};
    case game::Colour::green:
        return {16, 48, 30, 56, 4, 1};
    case game::Colour::blue:
        return {16, 48, 24, 56, 5, -5};
    default:
        return {22, 42, 22, 42, 1, 0};
    }
}

InkTypes script_ink_particles(engine::World& w, game::Colour c) {
    engine::ParticleWorld& pw = w.particles();
    const InkColours colours = ink_colours(c);
    InkTypes t;
    // The ink type is created before the blob because the blob's on_death needs its id. Each blob
    // that dies leaves one ink particle in its place, in the darker drop colour.
    t.ink = pw.type_create();
    pw.type(t.ink)
        .shape(ParticleShape::disk)
        .scale(0.1, 0.11)
        .size(1.3, 1.5, 0.1)
        .colour(EColour::rgb(colours.drop))
        .alpha(1, 0.1)
        .orientation(0, 359, 0, 0, Orient::relative)
        .life(12, 16);
    t.blob = pw.type_create();
    pw.type(t.blob)
        .shape(ParticleShape::disk)
        .scale(0.1, 0.12)
        .size(0.8, 1, 0.004)
        .colour(EColour::rgb(colours.blob))
        .alpha(1)
        .speed(4, 5, -0.3)
        .direction(0, 359)
        .orientation(0, 359, 0, 0, Orient::relative)
        .on_death(t.ink, 1)
        .life(12, 15);
    return t;
}

engine::ParticleTypeId script_bumper_particles(engine::World& w) {
    engine::ParticleWorld& pw = w.particles();
    const engine::ParticleTypeId t = pw.type_create();
    // The stars burst in all directions, then gravity at 270 pulls them down. Equal life bounds
    // make them all last exactly 15 frames.
    pw.type(t)
        .shape(ParticleShape::star)
        .scale(0.15, 0.15)
        .size(0.8, 1, 0.04, 0.15)
        .colour(EColour::rgb(0xFFFF60))
        .alpha(0.8, 0.8, 0.1)
        .speed(4, 5, -0.3)
        .direction(0, 359)
        .orientation(0, 359, 0, 30, Orient::relative)
        .gravity(0.2, 270)
        .additive()
        .life(15, 15);
    return t;
}

// Two independent layers in one colour: slow sparks at speed 1 to 1.5 that stay near their origin,
// and flares at 16 to 30 that shoot outwards and brake hard.
ButterTypes script_butter_particles(engine::World& w) {
    engine::ParticleWorld& pw = w.particles();
    ButterTypes t;
    t.butter1 = pw.type_create();
    pw.type(t.butter1)
        .shape(ParticleShape::spark)
        .scale(0.3, 0.3)
        .size(0.6, 1.4, 0.005)
        .colour(EColour::rgb(0xFFA0C0))
        .alpha(1, 0.1)
        .speed(1, 1.5, -0.1)
        .direction(0, 359)
        .life(18, 24);
    t.butter2 = pw.type_create();
    pw.type(t.butter2)
        .shape(ParticleShape::flare)
        .scale(0.8, 0.8)
        .size(1, 1.5, 0.05)
        .colour(EColour::rgb(0xFFA0C0))
        .alpha(1, 1, 0.1)
        .speed(16, 30, -0.8)
        .direction(0, 359)
        .additive()
        .life(15, 24);
    return t;
}

engine::ParticleTypeId script_salamander_particles(engine::World& w) {
    engine::ParticleWorld& pw = w.particles();
    const engine::ParticleTypeId t = pw.type_create();
    // The directions from 60 to 120 form a fan centred on 90, so the particles shoot upwards.
    pw.type(t)
        .shape(ParticleShape::pixel)
        .colour(EColour::rgb(0xD0B055))
        .alpha(1, 1, 0.1)
        .speed(6, 12, -0.3)
        .direction(60, 120, 0, 30)
        .life(30, 40);
    return t;
}

engine::ParticleTypeId script_summon_particles(engine::World& w) {
    engine::ParticleWorld& pw = w.particles();
    const engine::ParticleTypeId t = pw.type_create();
    // The sphere is stretched 6 to 1 (0.6 by 0.1). Relative orientation with no offset turns its
    // long side along the flight, so each particle reads as a streak away from the centre.
    pw.type(t)
        .shape(ParticleShape::sphere)
        .scale(0.6, 0.1)
        .size(0.7, 1.4, 0.04, 0.15)
        .colour(EColour::rgb(0xFF50C0))
        .alpha(1, 1, 0.1)
        .speed(6, 12, -0.3)
        .direction(0, 359)
        .orientation(0, 0, 0, 0, Orient::relative)
        .additive()
        .life(18, 24);
    return t;
}

namespace {

// Hands the id back so that the callers can register and return it in one expression.
engine::ParticleTypeId owned(engine::Instance& owner, engine::ParticleTypeId t) {
    owner.world().own_particle_type(owner, t);
    return t;
}

} // namespace

// Passing the world instead of the instance selects the other overload, so this does not call
// itself. The braces fill the result by position: main first, then extra.
DragonTrailTypes script_dragon_particles(engine::Instance& owner, Colour c, int movement) {
    const DragonTrailTypes t = script_dragon_particles(owner.world(), c, movement);
    return {owned(owner, t.main), owned(owner, t.extra)};
}

// The order here is blob, then ink, the reverse of the order in which the types are created.
InkTypes script_ink_particles(engine::Instance& owner, Colour c) {
    const InkTypes t = script_ink_particles(owner.world(), c);
    return {owned(owner, t.blob), owned(owner, t.ink)};
}

engine::ParticleTypeId script_bumper_particles(engine::Instance& owner) {
    return owned(owner, script_bumper_particles(owner.world()));
}

ButterTypes script_butter_particles(engine::Instance& owner) {
    const ButterTypes t = script_butter_particles(owner.world());
    return {owned(owner, t.butter1), owned(owner, t.butter2)};
}

engine::ParticleTypeId script_salamander_particles(engine::Instance& owner) {
    return owned(owner, script_salamander_particles(owner.world()));
}

engine::ParticleTypeId script_summon_particles(engine::Instance& owner) {
    return owned(owner, script_summon_particles(owner.world()));
}

} // namespace game
