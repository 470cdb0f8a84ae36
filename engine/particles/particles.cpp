/*
 * Simulates and draws short-lived sprite particles grouped into systems. A type is a recipe that
 * emission copies into each new particle, while an emitter supplies the place and, for a stream,
 * the type and count. An update ages and moves the particles, then releases what the dying ones
 * leave behind, then runs the streams; drawing only reads the result. Systems, types and emitters
 * are found by ids from one rising counter, which keeps their vectors sorted for binary search.
 */
#include "engine/particles/particles.hpp"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>
#include <utility>

namespace engine {

namespace {

constexpr double degrees = std::numbers::pi / 180.0;

// A fixed value takes nothing from the generator, so giving a type a real range where it had none
// shifts the later draws from the same Rng.
double draw_from(Rng& rng, double min, double max) {
    return min == max ? min : rng.range(min, max);
}

// A wobble may have either sign: -30 and 30 both give an offset between -30 and 30.
double jitter(Rng& rng, double wobble) {
    return wobble == 0 ? 0 : rng.range(-std::abs(wobble), std::abs(wobble));
}

// How many particles a count releases: n for n > 0, for -n one with a chance of 1 in n.
int release_count(Rng& rng, int n) {
    if (n >= 0) {
        return n;
    }
    // For n = -4 the draw is spread over 0 to 4 and falls below 1 a quarter of the time.
    // Converting before negating keeps the lowest int from overflowing.
    return rng.real(-static_cast<double>(n)) < 1.0 ? 1 : 0;
}

// A point of the unit square [-1, 1]^2, or of the unit disk for an ellipse. Gaussian
// spread puts the edge at three deviations and keeps the point inside the region.
std::pair<double, double> unit_point(Rng& rng, EmitterShape shape, Distribution distribution) {
    // The braces evaluate x before y, which fixes the order of the two draws; plain function
    // arguments would leave it open.
    const auto sample = [&] {
        if (distribution == Distribution::gaussian) {
            return std::pair{std::clamp(rng.gaussian(0, 1.0 / 3.0), -1.0, 1.0),
                             std::clamp(rng.gaussian(0, 1.0 / 3.0), -1.0, 1.0)};
        }
        return std::pair{rng.range(-1, 1), rng.range(-1, 1)};
    };
    auto p = sample();
    if (shape == EmitterShape::rectangle) {
        return p;
    }
    // Rejection keeps the spread's shape; the bound only guards against a freak run.
    for (int tries = 0; tries < 32 && p.first * p.first + p.second * p.second > 1; ++tries) {
        p = sample();
    }
    const double r = std::hypot(p.first, p.second);
    // r exceeds 1 only when the retries ran out; the point is then pulled onto the rim, so (1,
    // 0.75) with r = 1.25 becomes (0.8, 0.6).
    return r > 1 ? std::pair{p.first / r, p.second / r} : p;
}

// Angles run anticlockwise from the right while y grows downwards, hence the minus: 90 degrees
// gives (0, -1), straight up.
void set_unit(Particle& p, double direction) {
    p.shown_direction = direction;
    p.ux = std::cos(direction * degrees);
    p.uy = -std::sin(direction * degrees);
}

// One update of a live particle; false when it has just died.
bool step(Rng& rng, Particle& p) {
    // A particle of life 15 moves in 14 updates and dies in the 15th before moving, so its death
    // effect starts where the previous update left it. This keeps age below life while it lives,
    // which frame() relies on.
    if (++p.age >= p.life) {
        return false;
    }
    const ParticleMotion& m = p.motion;
    // Speeds and sizes stop at 0 rather than turning round.
    p.speed = std::max(0.0, p.speed + m.speed.incr);
    p.size = std::max(0.0, p.size + m.size.incr);
    p.direction += m.direction.incr;
    p.orientation += m.orientation.incr;

    // The wobble goes into a local, not into p.speed, so it is gone by the next update. A speed of
    // 2 with wobble 3 gives between 0 and 5 this time.
    const double speed =
        m.speed.wobble == 0 ? p.speed : std::max(0.0, p.speed + jitter(rng, m.speed.wobble));
    // With a steady direction the unit vector set at birth still holds, which saves a sine and
    // cosine per particle.
    if (m.direction.incr != 0 || m.direction.wobble != 0) {
        set_unit(p, p.direction + jitter(rng, m.direction.wobble));
    }
    // The motion is the particle's own velocity plus all the gravity it has gathered.
    p.gx += m.gravity_x;
    p.gy += m.gravity_y;
    // Gravity is gathered before the move, so a gravity_y of 0.2 adds 0.2 to y in the first update
    // and 0.4 in the second. It leaves the direction alone, so a relative sprite points along its
    // own course, not along its fall.
    p.x += speed * p.ux + p.gx;
    p.y += speed * p.uy + p.gy;

    p.shown_size = m.size.wobble == 0 ? p.size : std::max(0.0, p.size + jitter(rng, m.size.wobble));
    // Reads shown_direction, so it must follow set_unit; a wobbling direction thereby turns a
    // relative sprite too.
    p.shown_angle = p.orientation + jitter(rng, m.orientation.wobble) +
                    (m.orient == Orient::relative ? p.shown_direction : 0);
    return true;
}

} // namespace

// --- ParticleType ---------------------------------------------------------------------

ParticleType::ParticleType() {
    // Asking for a shape registers the built-in ones if needed, so creating a type can add to the
    // global sprite registry.
    shape(ParticleShape::pixel);
}

ParticleType& ParticleType::shape(ParticleShape s) {
    look_.sprite = particle_shape_sprite(s);
    look_.frames = 1;
    look_.image = ParticleImage::still;
    return *this;
}

ParticleType& ParticleType::sprite(SpriteId sprite, ParticleImage image) {
    const SpriteRegistry& registry = SpriteRegistry::global();
    look_.sprite = sprite;
    // The frame count is read once, here, so the sprite must be registered first. An unknown id
    // counts as one frame, and a later redefinition does not reach this type.
    look_.frames = registry.valid(sprite) ? std::max(1, registry.get(sprite).frames) : 1;
    look_.image = image;
    return *this;
}

ParticleType& ParticleType::scale(double x, double y) {
    look_.xscale = x;
    look_.yscale = y;
    return *this;
}

// Shared by the four setters that take a range. The range stays in the type and is used only at
// birth, while the change goes into motion_, which each particle copies.
ParticleType& ParticleType::start(ParticleRange& range, ParticleChange& change, double min,
                                  double max, double incr, double wobble) {
    range = {min, max};
    change = {incr, wobble};
    return *this;
}

ParticleType& ParticleType::size(double min, double max, double incr, double wobble) {
    return start(size_, motion_.size, min, max, incr, wobble);
}

ParticleType& ParticleType::speed(double min, double max, double incr, double wobble) {
    return start(speed_, motion_.speed, min, max, incr, wobble);
}

ParticleType& ParticleType::direction(double min, double max, double incr, double wobble) {
    return start(direction_, motion_.direction, min, max, incr, wobble);
}

ParticleType& ParticleType::orientation(double min, double max, double incr, double wobble,
                                        Orient orient) {
    motion_.orient = orient;
    return start(orientation_, motion_.orientation, min, max, incr, wobble);
}

ParticleType& ParticleType::colour(Colour c) {
    look_.colour = c;
    return *this;
}

ParticleType& ParticleType::alpha(double a) {
    return alpha(a, a, a);
}

ParticleType& ParticleType::alpha(double birth, double death) {
    alpha(birth, death, death);
    // Has to follow the call above, which sets alpha_keys to 1 or 3 itself. With two keys,
    // alpha[1] is the value at death and alpha[2] is not read.
    look_.alpha_keys = 2;
    return *this;
}

ParticleType& ParticleType::alpha(double birth, double middle, double death) {
    look_.alpha[0] = birth;
    look_.alpha[1] = middle;
    look_.alpha[2] = death;
    look_.alpha_keys = birth == middle && middle == death ? 1 : 3;
    return *this;
}

// gravity(0.2, 270) gives a gravity_x of about 0 and a gravity_y of 0.2, down the screen; the sign
// matches set_unit.
ParticleType& ParticleType::gravity(double amount, double direction) {
    motion_.gravity_x = amount * std::cos(direction * degrees);
    motion_.gravity_y = -amount * std::sin(direction * degrees);
    return *this;
}

// Takes the bounds in either order and lifts both to at least 1: life(20, 10) means 10 to 20. A
// life of 0 would mark the particle dead at birth.
ParticleType& ParticleType::life(int min, int max) {
    life_min_ = std::max(1, std::min(min, max));
    life_max_ = std::max(1, std::max(min, max));
    return *this;
}

ParticleType& ParticleType::additive(bool on) {
    look_.additive = on;
    return *this;
}

ParticleType& ParticleType::on_death(ParticleTypeId type, int count) {
    motion_.death_type = type;
    motion_.death_count = count;
    return *this;
}

// --- Particle ---------------------------------------------------------------------------

double Particle::alpha() const {
    // For a live particle t runs from 0 to just under 1. Keys 0.8, 0.8, 0.1 at age 12 of 15 give t
    // = 0.8 and so 0.8 - 0.7 * 0.6 = 0.38.
    const double t = static_cast<double>(age) / static_cast<double>(life);
    switch (look.alpha_keys) {
    case 1:
        return look.alpha[0];
    case 2:
        return look.alpha[0] + (look.alpha[1] - look.alpha[0]) * t;
    default:
        return t < 0.5 ? look.alpha[0] + (look.alpha[1] - look.alpha[0]) * (2 * t)
                       : look.alpha[1] + (look.alpha[2] - look.alpha[1]) * (2 * t - 1);
    }
}

double Particle::frame() const {
    if (has(look.image, ParticleImage::stretched)) {
        // Four frames over a life of 8 give 4 * 5 / 8 = 2.5 at age 5, an offset of 2. Stretched
        // wins when animated is set as well.
        return image + std::floor(look.frames * static_cast<double>(age) / life);
    }
    return has(look.image, ParticleImage::animated) ? image + age : image;
}

} // namespace engine

// --- ParticleWorld ------------------------------------------------------------------------

namespace engine {

namespace {

// Binary search, so the slots must have ascending ids. That holds because new slots are appended
// with a freshly raised last_id_ and erasing keeps the order; inserting or sorting otherwise would
// break the lookups.
template <typename Slots, typename Id> auto* find_by_id(Slots& slots, Id id) {
    const auto it = std::lower_bound(slots.begin(), slots.end(), id,
                                     [](const auto& slot, Id key) { return slot.id < key; });
    return it != slots.end() && it->id == id ? &*it : nullptr;
}

} // namespace

ParticleWorld::System* ParticleWorld::find_system(ParticleSystemId id) {
    return find_by_id(systems_, id);
}

const ParticleWorld::System* ParticleWorld::find_system(ParticleSystemId id) const {
    return find_by_id(systems_, id);
}

const ParticleType* ParticleWorld::find_type(ParticleTypeId id) const {
    const TypeSlot* slot = find_by_id(types_, id);
    return slot ? &slot->type : nullptr;
}

std::pair<ParticleWorld::System*, ParticleWorld::Emitter*>
ParticleWorld::find_emitter(ParticleEmitterId id) {
    // Ids ascend within one system's emitters but not across systems, so each system is searched
    // in turn. The returned pointers last only until systems or emitters are added or removed.
    for (System& s : systems_) {
        if (Emitter* e = find_by_id(s.emitters, id)) {
            return {&s, e};
        }
    }
    return {nullptr, nullptr};
}

ParticleSystemId ParticleWorld::system_create(int depth) {
    System s;
    s.id = ++last_id_;
    s.depth = depth;
    systems_.push_back(std::move(s));
    return last_id_;
}

void ParticleWorld::system_destroy(ParticleSystemId id) {
    std::erase_if(systems_, [id](const System& s) { return s.id == id; });
}

bool ParticleWorld::system_exists(ParticleSystemId id) const {
    return find_system(id) != nullptr;
}

void ParticleWorld::system_clear(ParticleSystemId id) {
    if (System* s = find_system(id)) {
        s->particles.clear();
        // dead counts the entries with life 0 and has to be reset with the list, or the
        // subtraction in particle_count would wrap around.
        s->dead = 0;
    }
}

void ParticleWorld::system_pause(ParticleSystemId id, bool paused) {
    if (System* s = find_system(id)) {
        s->paused = paused;
    }
}

// last_id_ is deliberately left out: restarting it would let ids from before the clear match new
// objects.
void ParticleWorld::clear_all() {
    systems_.clear();
    types_.clear();
}

std::vector<ParticleWorld::SystemDepth> ParticleWorld::systems() const {
    std::vector<SystemDepth> out;
    out.reserve(systems_.size());
    for (const System& s : systems_) {
        out.push_back({s.depth, s.id});
    }
    return out;
}

std::vector<Particle> ParticleWorld::particles(ParticleSystemId id) const {
    std::vector<Particle> out;
    if (const System* s = find_system(id)) {
        std::copy_if(s->particles.begin(), s->particles.end(), std::back_inserter(out),
                     [](const Particle& p) { return p.life > 0; });
    }
    return out;
}

std::size_t ParticleWorld::particle_count(ParticleSystemId id) const {
    const System* s = find_system(id);
    return s ? s->particles.size() - s->dead : 0;
}

ParticleTypeId ParticleWorld::type_create() {
    types_.push_back({++last_id_, ParticleType{}});
    return last_id_;
}

void ParticleWorld::type_destroy(ParticleTypeId id) {
    std::erase_if(types_, [id](const TypeSlot& t) { return t.id == id; });
}

bool ParticleWorld::type_exists(ParticleTypeId id) const {
    return find_type(id) != nullptr;
}

// The reference points into types_, so use it before creating or destroying another type. For a
// dead id the scratch type is reset first, so earlier stray edits do not show.
ParticleType& ParticleWorld::type(ParticleTypeId id) {
    if (TypeSlot* slot = find_by_id(types_, id)) {
        return slot->type;
    }
    scratch_ = ParticleType{};
    return scratch_;
}

ParticleEmitterId ParticleWorld::emitter_create(ParticleSystemId system) {
    System* s = find_system(system);
    if (!s) {
        return no_particle_emitter;
    }
    Emitter e;
    e.id = ++last_id_;
    s->emitters.push_back(e);
    return last_id_;
}

void ParticleWorld::emitter_destroy(ParticleEmitterId id) {
    for (System& s : systems_) {
        std::erase_if(s.emitters, [id](const Emitter& e) { return e.id == id; });
    }
}

bool ParticleWorld::emitter_exists(ParticleEmitterId id) const {
    return std::any_of(systems_.begin(), systems_.end(),
                       [id](const System& s) { return find_by_id(s.emitters, id) != nullptr; });
}

void ParticleWorld::emitter_region(ParticleEmitterId id, double x1, double x2, double y1, double y2,
                                   EmitterShape shape, Distribution distribution) {
    if (Emitter* e = find_emitter(id).second) {
        e->x1 = x1;
        e->x2 = x2;
        e->y1 = y1;
        e->y2 = y2;
        e->shape = shape;
        e->distribution = distribution;
    }
}

void ParticleWorld::burst(Rng& rng, ParticleEmitterId id, ParticleTypeId type, int n) {
    if (const auto [system, emitter] = find_emitter(id); emitter) {
        emit(rng, *system, *emitter, type, n);
    }
}

void ParticleWorld::stream(ParticleEmitterId id, ParticleTypeId type, int n) {
    if (Emitter* e = find_emitter(id).second) {
        e->stream_type = type;
        e->stream_count = n;
    }
}

void ParticleWorld::create_particles(Rng& rng, ParticleSystemId system, double x, double y,
                                     ParticleTypeId type, int n) {
    if (System* s = find_system(system)) {
        // A temporary emitter with no extent makes emit() use the exact position and draw no
        // random placement.
        Emitter point;
        point.x1 = point.x2 = x;
        point.y1 = point.y2 = y;
        emit(rng, *s, point, type, n);
    }
}

Particle ParticleWorld::born(Rng& rng, const ParticleType& t, double x, double y) {
    Particle p;
    p.x = x;
    p.y = y;
    p.look = t.look_;
    p.motion = t.motion_;
    // The order of draws from here to the image decides which random number each value gets, so
    // reordering them changes what a given seed produces.
    p.life = t.life_min_ == t.life_max_ ? t.life_min_ : rng.irange(t.life_min_, t.life_max_);
    p.size = std::max(0.0, draw_from(rng, t.size_.min, t.size_.max));
    p.speed = std::max(0.0, draw_from(rng, t.speed_.min, t.speed_.max));
    p.direction = draw_from(rng, t.direction_.min, t.direction_.max);
    p.orientation = draw_from(rng, t.orientation_.min, t.orientation_.max);
    if (has(t.look_.image, ParticleImage::random_image) && t.look_.frames > 1) {
        p.image = rng.irange(0, t.look_.frames - 1);
    }
    // The shown values are filled in without wobble because a new particle can be drawn before its
    // first step().
    set_unit(p, p.direction);
    p.shown_size = p.size;
    p.shown_angle = p.orientation + (t.motion_.orient == Orient::relative ? p.direction : 0);
    return p;
}

void ParticleWorld::emit(Rng& rng, System& system, const Emitter& e, ParticleTypeId type, int n) {
    const ParticleType* t = find_type(type);
    // A type destroyed in the meantime ends the release before any random draw; streams and death
    // effects that still name it simply produce nothing.
    if (!t) {
        return;
    }
    const int count = release_count(rng, n);
    const bool point = e.x1 == e.x2 && e.y1 == e.y2;
    // Centre and half extents map the unit point onto the region: x1 = 100 and x2 = 140 give cx =
    // 120 and hw = 20, so u = -0.5 lands on x = 110.
    const double cx = (e.x1 + e.x2) / 2;
    const double cy = (e.y1 + e.y2) / 2;
    const double hw = (e.x2 - e.x1) / 2;
    const double hh = (e.y2 - e.y1) / 2;
    for (int i = 0; i < count; ++i) {
        double x = cx;
        double y = cy;
        if (!point) {
            const auto [u, v] = unit_point(rng, e.shape, e.distribution);
            x += u * hw;
            y += v * hh;
        }
        system.particles.push_back(born(rng, *t, x, y));
    }
}

void ParticleWorld::update_system(Rng& rng, System& system) {
    struct Death {
        double x;
        double y;
        ParticleTypeId type;
        int count;
    };
    // Deaths are noted first and released after the loop, since adding particles inside it could
    // reallocate the vector being walked.
    std::vector<Death> deaths;
    for (Particle& p : system.particles) {
        if (p.life == 0 || step(rng, p)) {
            continue;
        }
        if (p.motion.death_count != 0) {
            deaths.push_back({p.x, p.y, p.motion.death_type, p.motion.death_count});
        }
        p.life = 0;
        ++system.dead;
    }
    // Compacting keeps the oldest particles first, so the drawing order holds; doing it
    // only once a quarter is dead keeps its cost to a fraction of a copy per frame.
    if (system.dead * 4 > system.particles.size()) {
        std::erase_if(system.particles, [](const Particle& p) { return p.life == 0; });
        system.dead = 0;
    }
    // Particles released here and by the streams below were not part of the loop above, so they
    // stay at their birthplace until the next update.
    for (const Death& d : deaths) {
        create_particles(rng, system.id, d.x, d.y, d.type, d.count);
    }
    for (const Emitter& e : system.emitters) {
        if (e.stream_count != 0) {
            emit(rng, system, e, e.stream_type, e.stream_count);
        }
    }
}

void ParticleWorld::update(Rng& rng) {
    for (System& s : systems_) {
        if (!s.paused) {
            update_system(rng, s);
        }
    }
}

void ParticleWorld::draw(ParticleSystemId id, Canvas& canvas) const {
    const System* s = find_system(id);
    if (!s) {
        return;
    }
    // Two batches, so the blend mode changes at most twice per system.
    const auto batch = [&](bool additive) {
        for (const Particle& p : s->particles) {
            if (p.life == 0 || p.look.additive != additive || p.look.sprite == no_sprite ||
                p.shown_size <= 0) {
                continue;
            }
            const double alpha = p.alpha();
            if (alpha <= 0) {
                continue;
            }
            SpriteDraw d;
            d.sprite = p.look.sprite;
            d.frame = p.frame();
            d.x = p.x;
            d.y = p.y;
            d.xscale = p.look.xscale * p.shown_size;
            d.yscale = p.look.yscale * p.shown_size;
            d.angle = p.shown_angle;
            d.tint = p.look.colour;
            d.alpha = std::min(1.0, alpha);
            canvas.sprite(d);
        }
    };
    batch(false);
    // Skips both blend changes when no live particle is additive. Otherwise the additive batch
    // lies on top of the normal one whatever the ages, and the canvas is set back to normal
    // blending.
    if (std::any_of(s->particles.begin(), s->particles.end(),
                    [](const Particle& p) { return p.life > 0 && p.look.additive; })) {
        canvas.set_blend(Blend::additive);
        batch(true);
        canvas.set_blend(Blend::normal);
    }
}

} // namespace engine
