#pragma once

#include "engine/gfx/canvas.hpp"
#include "engine/runtime/rng.hpp"

#include <cstdint>
#include <vector>

namespace engine {

// Ids of systems, types and emitters come from one counter and are never reused, so a
// stale id is detectably dead. 0 is never a live id.
using ParticleSystemId = std::int32_t;
inline constexpr ParticleSystemId no_particle_system = 0;
using ParticleTypeId = std::int32_t;
inline constexpr ParticleTypeId no_particle_type = 0;
using ParticleEmitterId = std::int32_t;
inline constexpr ParticleEmitterId no_particle_emitter = 0;

enum class ParticleShape : std::uint8_t { pixel, disk, star, ring, sphere, flare, spark, cloud };
inline constexpr int particle_shape_count = 8;

// Adds the built-in shapes (spr_pt_pixel ... spr_pt_cloud: white, centred origin) to
// SpriteRegistry::global(); calling it again redefines them under the same ids.
void register_particle_shapes();
// The sprite of a built-in shape; registers the shapes first if nobody has yet.
SpriteId particle_shape_sprite(ParticleShape shape);

// How a particle drawn with a sprite strip picks its image; combine with |.
enum class ParticleImage : std::uint8_t {
    still = 0,
    animated = 1,     // one image per update, from the first image on
    stretched = 2,    // the strip plays once over the particle's life
    random_image = 4, // the first image is drawn at random
};
constexpr ParticleImage operator|(ParticleImage a, ParticleImage b) {
    return static_cast<ParticleImage>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr bool has(ParticleImage set, ParticleImage flag) {
    return (static_cast<std::uint8_t>(set) & static_cast<std::uint8_t>(flag)) != 0;
}

// Whether the drawing angle is added to the direction of motion.
enum class Orient : std::uint8_t { fixed, relative };

enum class EmitterShape : std::uint8_t { rectangle, ellipse };
enum class Distribution : std::uint8_t { uniform, gaussian };

// A start value is drawn uniformly from [min, max].
struct ParticleRange {
    double min = 0;
    double max = 0;
    bool operator==(const ParticleRange&) const = default;
};

// A value's change per update, and its wobble: a fresh random offset within ±wobble
// every update that does not accumulate, so the shown value never strays more than the
// wobble from its course.
struct ParticleChange {
    double incr = 0;
    double wobble = 0;
    bool operator==(const ParticleChange&) const = default;
};

// What drawing a particle needs; every particle keeps its own copy, so editing its
// type later changes only particles born after the edit.
struct ParticleLook {
    SpriteId sprite = no_sprite;
    int frames = 1;
    ParticleImage image = ParticleImage::still;
    bool additive = false;
    Colour colour = white;
    int alpha_keys = 1;
    double alpha[3] = {1, 1, 1};
    double xscale = 1;
    double yscale = 1;
    bool operator==(const ParticleLook&) const = default;
};

// What an update needs beyond the particle's own state; copied at birth like the look.
struct ParticleMotion {
    ParticleChange size;
    ParticleChange speed;
    ParticleChange direction;
    ParticleChange orientation;
    Orient orient = Orient::fixed;
    double gravity_x = 0; // pixels per frame per frame, y down
    double gravity_y = 0;
    ParticleTypeId death_type = no_particle_type;
    int death_count = 0;
    bool operator==(const ParticleMotion&) const = default;
};

// A particle type: a recipe whose setters follow the parameter list of an effect, e.g.
//   pw.type(t).shape(ParticleShape::star).scale(0.15, 0.15).size(0.8, 1, 0.04, 0.15)
//       .colour(Colour::rgb(0xFFFF60)).alpha(0.8, 0.8, 0.1).speed(4, 5, -0.3)
//       .direction(0, 359).orientation(0, 359, 0, 30, Orient::relative)
//       .gravity(0.2, 270).additive().life(15, 15);
// Unset parameters: pixel shape, scale 1 x 1, size 1, white, opacity 1, no motion, no
// gravity, life 100 frames, normal blending, nothing at death.
class ParticleType {
public:
    ParticleType();

    ParticleType& shape(ParticleShape s);
    ParticleType& sprite(SpriteId sprite, ParticleImage image);
    ParticleType& scale(double x, double y);
    ParticleType& size(double min, double max, double incr = 0, double wobble = 0);
    ParticleType& speed(double min, double max, double incr = 0, double wobble = 0);
    ParticleType& direction(double min, double max, double incr = 0, double wobble = 0);
    ParticleType& orientation(double min, double max, double incr = 0, double wobble = 0,
                              Orient orient = Orient::fixed);
    ParticleType& colour(Colour c);
    // Opacity: constant, birth -> death, or birth -> middle -> death, linear between keys.
    ParticleType& alpha(double a);
    ParticleType& alpha(double birth, double death);
    ParticleType& alpha(double birth, double middle, double death);
    // An acceleration of `amount` pixels per frame, every frame, towards `direction`.
    ParticleType& gravity(double amount, double direction);
    // Frames until death, drawn whole from [min, max]; at least 1.
    ParticleType& life(int min, int max);
    ParticleType& additive(bool on = true);
    // `count` particles of `type` where a particle of this type dies (a count of -n: one
    // with a chance of 1 in n). They take the other type as it is at that moment.
    ParticleType& on_death(ParticleTypeId type, int count);

    bool operator==(const ParticleType&) const = default;

private:
    friend class ParticleWorld;

    ParticleLook look_;
    ParticleMotion motion_;
    ParticleType& start(ParticleRange& range, ParticleChange& change, double min, double max,
                        double incr, double wobble);

    ParticleRange size_{1, 1};
    ParticleRange speed_;
    ParticleRange direction_;
    ParticleRange orientation_;
    int life_min_ = 100;
    int life_max_ = 100;
};

// One live particle. Read-only outside the world (tests and tools look at it).
struct Particle {
    double x = 0;
    double y = 0;
    // Courses, moved by the increments; the shown values add this update's wobble.
    double speed = 0;
    double direction = 0;
    double orientation = 0;
    double size = 0;
    double shown_direction = 0;
    double shown_size = 0;
    double shown_angle = 0; // drawing angle, the direction included when relative
    double ux = 1;          // unit vector of shown_direction, y down
    double uy = 0;
    double gx = 0; // velocity gathered from gravity
    double gy = 0;
    int age = 0;   // updates lived
    int life = 1;  // 0 once dead
    int image = 0; // first image of a sprite strip
    ParticleLook look;
    ParticleMotion motion;

    double alpha() const;
    double frame() const;
    bool operator==(const Particle&) const = default;
};

// Every particle system, type and emitter of the world. A plain value (ids, no
// pointers), so a copy is an exact savestate; every random draw comes from the Rng
// passed in, the world's cosmetic stream.
class ParticleWorld {
public:
    struct SystemDepth {
        int depth;
        ParticleSystemId id;
        bool operator==(const SystemDepth&) const = default;
    };

    // Systems. Calls with an id that no longer exists do nothing.
    ParticleSystemId system_create(int depth);
    void system_destroy(ParticleSystemId id);
    bool system_exists(ParticleSystemId id) const;
    void system_clear(ParticleSystemId id); // removes its particles, keeps its emitters
    // A paused system neither moves its particles nor streams, but is still drawn.
    void system_pause(ParticleSystemId id, bool paused);
    // Destroys every system (with its emitters) and every type.
    void clear_all();
    // Live systems with their depths, in creation order.
    std::vector<SystemDepth> systems() const;
    // A copy of the live particles, oldest first (for tests and tools).
    std::vector<Particle> particles(ParticleSystemId id) const;
    std::size_t particle_count(ParticleSystemId id) const;

    // Types. type() of a dead id hands out a scratch type whose edits go nowhere.
    ParticleTypeId type_create();
    void type_destroy(ParticleTypeId id); // its live particles fly on
    bool type_exists(ParticleTypeId id) const;
    std::size_t type_count() const { return types_.size(); }
    ParticleType& type(ParticleTypeId id);

    // Emitters belong to a system and end with it. Region edges are included.
    ParticleEmitterId emitter_create(ParticleSystemId system);
    void emitter_destroy(ParticleEmitterId id);
    bool emitter_exists(ParticleEmitterId id) const;
    void emitter_region(ParticleEmitterId id, double x1, double x2, double y1, double y2,
                        EmitterShape shape, Distribution distribution);
    // A count n > 0 releases n particles; -n releases one with a chance of 1 in n.
    void burst(Rng& rng, ParticleEmitterId id, ParticleTypeId type, int n);
    // Releases `n` (as for burst) in every update of the system; 0 stops the stream.
    void stream(ParticleEmitterId id, ParticleTypeId type, int n);
    void create_particles(Rng& rng, ParticleSystemId system, double x, double y,
                          ParticleTypeId type, int n);

    // One frame: every system that is not paused ages and moves its particles, releases
    // what dying particles leave behind, then runs its streams.
    void update(Rng& rng);
    // Draws one system, oldest particles first, the additive ones in a second batch.
    void draw(ParticleSystemId id, Canvas& canvas) const;

    bool operator==(const ParticleWorld&) const = default;

private:
    struct Emitter {
        ParticleEmitterId id = no_particle_emitter;
        EmitterShape shape = EmitterShape::rectangle;
        Distribution distribution = Distribution::uniform;
        double x1 = 0;
        double x2 = 0;
        double y1 = 0;
        double y2 = 0;
        ParticleTypeId stream_type = no_particle_type;
        int stream_count = 0;
        bool operator==(const Emitter&) const = default;
    };
    struct System {
        ParticleSystemId id = no_particle_system;
        int depth = 0;
        bool paused = false;
        // Dead particles (life 0) stay in place until enough pile up to compact, so a
        // frame's deaths do not shift every younger particle down.
        std::vector<Particle> particles;
        std::size_t dead = 0;
        std::vector<Emitter> emitters;
        bool operator==(const System&) const = default;
    };
    struct TypeSlot {
        ParticleTypeId id = no_particle_type;
        ParticleType type;
        bool operator==(const TypeSlot&) const = default;
    };

    System* find_system(ParticleSystemId id);
    const System* find_system(ParticleSystemId id) const;
    const ParticleType* find_type(ParticleTypeId id) const;
    // The emitter and the system that owns it, or nulls.
    std::pair<System*, Emitter*> find_emitter(ParticleEmitterId id);
    static Particle born(Rng& rng, const ParticleType& type, double x, double y);
    void emit(Rng& rng, System& system, const Emitter& emitter, ParticleTypeId type, int n);
    void update_system(Rng& rng, System& system);

    std::vector<System> systems_;
    std::vector<TypeSlot> types_; // ascending ids
    ParticleType scratch_;
    std::int32_t last_id_ = 0;
};

} // namespace engine
