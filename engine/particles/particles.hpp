#pragma once

#include <cstdint>
#include <vector>

#include "engine/gfx/canvas.hpp"
#include "engine/runtime/rng.hpp"

namespace engine {

using ParticleSystemId = std::int32_t;
inline constexpr ParticleSystemId no_particle_system = 0;

// Placeholder until the particle facility lands: systems with depths, nothing in them.
class ParticleWorld {
public:
    struct SystemDepth {
        int depth;
        ParticleSystemId id;
    };

    ParticleSystemId system_create(int depth) {
        systems_.push_back({depth, ++next_});
        return next_;
    }
    void system_destroy(ParticleSystemId id) {
        std::erase_if(systems_, [id](const SystemDepth& s) { return s.id == id; });
    }
    bool system_exists(ParticleSystemId id) const {
        for (const auto& s : systems_) {
            if (s.id == id) {
                return true;
            }
        }
        return false;
    }
    void clear_all() { systems_.clear(); }
    // Live systems with their depths, in creation order.
    std::vector<SystemDepth> systems() const { return systems_; }
    void update(Rng&) {}
    void draw(ParticleSystemId, Canvas&) const {}

private:
    std::vector<SystemDepth> systems_;
    ParticleSystemId next_ = 0;
};

} // namespace engine
