/*
 * Implements the instance operations that need the world, the sprite registry or some
 * trigonometry. Destruction and timers only mark state here and notify the owning World through
 * its private members, leaving the rest to the world.
 */
#include "engine/runtime/instance.hpp"

#include "engine/runtime/world.hpp"

#include <cmath>

namespace engine {

namespace {

// cos and sin of a direction in degrees, exact on the four axes.
void unit_vector(double degrees, double& cx, double& sy) {
    // Brings any angle into one turn, so -90 becomes 270 and meets the exact cases below.
    double d = std::fmod(degrees, 360.0);
    if (d < 0) {
        d += 360.0;
    }
    if (d == 0) {
        cx = 1;
        sy = 0;
    } else if (d == 90) {
        cx = 0;
        sy = 1;
    } else if (d == 180) {
        cx = -1;
        sy = 0;
    } else if (d == 270) {
        cx = 0;
        sy = -1;
    } else {
        const double r = d * 3.14159265358979323846 / 180.0;
        cx = std::cos(r);
        sy = std::sin(r);
    }
}

} // namespace

const TypeInfo& Instance::type_info() const {
    return world_->types().get(type_);
}

bool Instance::is_a(TypeId ancestor) const {
    return world_->types().is_a(type_, ancestor);
}

void Instance::destroy() {
    if (!destroyed_) {
        // Only flags the object, so a handler that destroys its own instance can go on running. A
        // second call does nothing.
        destroyed_ = true;
        world_->has_dead_ = true;
    }
}

void Instance::set_timer(int i, int frames) {
    if (i < 0 || i >= timer_count) {
        return;
    }
    const auto idx = static_cast<std::size_t>(i);
    // Zero and negative counts are both stored as -1, matching the cleared bit in armed_timers_.
    timers_[idx] = frames > 0 ? frames : -1;
    const auto bit = static_cast<std::uint16_t>(1u << idx);
    armed_timers_ =
        static_cast<std::uint16_t>(frames > 0 ? armed_timers_ | bit : armed_timers_ & ~bit);
    // timer_listed_ keeps an instance from being listed twice when it arms several timers.
    if (frames > 0 && !timer_listed_ && world_) {
        world_->list_timer(*this);
    }
    // Only an armed timer is counted, so only one counts as fresh.
    if (frames > 0 && world_ && world_->phase() == Phase::timers) {
        fresh_timers_ = static_cast<std::uint16_t>(fresh_timers_ | (1u << idx));
        world_->fresh_timers_armed_ = true;
    }
}

int Instance::frame_count() const {
    const SpriteRegistry& sprites = SpriteRegistry::global();
    if (!sprites.valid(sprite_index)) {
        return 1;
    }
    const int n = sprites.get(sprite_index).frames;
    return n > 0 ? n : 1;
}

double Instance::hspeed() const {
    double cx = 0;
    double sy = 0;
    unit_vector(direction, cx, sy);
    return speed * cx;
}

double Instance::vspeed() const {
    double cx = 0;
    double sy = 0;
    unit_vector(direction, cx, sy);
    // Negated because y grows downward while 90 degrees points up: speed 2 at 90 gives -2.
    return -speed * sy;
}

void Instance::move_towards(double tx, double ty, double sp) {
    const double dx = tx - x;
    const double dy = ty - y;
    // Already at the target, so there is no angle to compute and the old direction stays.
    if (dx == 0 && dy == 0) {
        speed = sp;
        return;
    }
    if (dy == 0) {
        direction = dx > 0 ? 0 : 180;
    } else if (dx == 0) {
        direction = dy < 0 ? 90 : 270;
    } else {
        // Flipping dy turns screen coordinates into counter-clockwise degrees. A target at dx = 1,
        // dy = 1 gives -45, which becomes 315 below.
        direction = std::atan2(-dy, dx) * 180.0 / 3.14159265358979323846;
        if (direction < 0) {
            direction += 360.0;
        }
    }
    speed = sp;
}

void Instance::draw_self(Canvas& canvas) const {
    if (sprite_index == no_sprite) {
        return;
    }
    canvas.sprite({sprite_index, image_index, x, y, image_xscale, image_yscale, image_angle,
                   image_blend, image_alpha});
}

} // namespace engine
