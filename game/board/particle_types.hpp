#pragma once

#include "engine/particles/particles.hpp"
#include "engine/runtime/world.hpp"
#include "game/board/colour.hpp"

namespace game {

// Each script defines particle types for the instance that runs it, which keeps the
// ids. Types live in the world's particle state and are copied with savestates.

// The trail flies against the slide: the direction for a movement code.
double trail_direction(int movement);

// script_reddragon_particles, script_greendragon_particles, ... (one family).
struct DragonTrailTypes {
    engine::ParticleTypeId main = engine::no_particle_type;  // flame, mud, water, spark
    engine::ParticleTypeId extra = engine::no_particle_type; // leaf, bubble
};
DragonTrailTypes script_dragon_particles(engine::World& w, Colour c, int movement);
// Brings the trail's direction (and orientation) up to the movement code of the moment.
void aim_dragon_particles(engine::World& w, Colour c, const DragonTrailTypes& t, int movement);
// The trail's area relative to the dragon and what one frame releases.
struct TrailEmission {
    double x1, x2, y1, y2;
    int main_count;
    int extra_count; // -n: one with a chance of 1 in n
};
TrailEmission trail_emission(Colour c);

// script_redink_particles and its colours: a blob that dies into one ink drop.
struct InkTypes {
    engine::ParticleTypeId blob = engine::no_particle_type;
    engine::ParticleTypeId ink = engine::no_particle_type;
};
InkTypes script_ink_particles(engine::World& w, Colour c);

engine::ParticleTypeId script_bumper_particles(engine::World& w);
struct ButterTypes {
    engine::ParticleTypeId butter1 = engine::no_particle_type;
    engine::ParticleTypeId butter2 = engine::no_particle_type;
};
ButterTypes script_butter_particles(engine::World& w);
engine::ParticleTypeId script_salamander_particles(engine::World& w);
engine::ParticleTypeId script_summon_particles(engine::World& w);

// The scripts as an instance runs them: the types are its own and go with it (when it
// is destroyed or its room ends), so restarts and repaints leave none behind.
DragonTrailTypes script_dragon_particles(engine::Instance& owner, Colour c, int movement);
InkTypes script_ink_particles(engine::Instance& owner, Colour c);
engine::ParticleTypeId script_bumper_particles(engine::Instance& owner);
ButterTypes script_butter_particles(engine::Instance& owner);
engine::ParticleTypeId script_salamander_particles(engine::Instance& owner);
engine::ParticleTypeId script_summon_particles(engine::Instance& owner);

} // namespace game
