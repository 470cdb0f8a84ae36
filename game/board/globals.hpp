#pragma once

#include "engine/gfx/canvas.hpp"
#include "engine/particles/particles.hpp"
#include "engine/runtime/json.hpp"
#include "engine/runtime/world.hpp"
#include "game/board/action_log.hpp"
#include "game/board/colour.hpp"

#include <array>
#include <memory>
#include <typeinfo>

namespace game {

// The game's shared state, by the game's own names. Per-level values are reset by the
// level controller at every level start; options and ratings live for the whole run.
class Globals : public engine::Globals {
public:
    std::unique_ptr<engine::Globals> clone() const override {
        return std::make_unique<Globals>(*this);
    }
    bool assign_from(const engine::Globals& other) override {
        if (typeid(other) != typeid(*this)) {
            return false;
        }
        *this = static_cast<const Globals&>(other);
        return true;
    }

    // Per level.
    int moves_gold = 0;
    int moves_silver = 0;
    int current_level = 0;
    int red_movement = 0, green_movement = 0, blue_movement = 0, yellow_movement = 0;
    int red_paint = 0, green_paint = 0, blue_paint = 0, yellow_paint = 0;
    int paint_taken = 0; // 1 once an element took this paint mode's drop: one per release
    int red_ink = 0, green_ink = 0, blue_ink = 0, yellow_ink = 0;
    int movesnumber = 0;
    int bumper_launch = 0; // a repaint's slide record is written, its push still to come
    int idlemode = 0;
    int summon_casting = 0;
    int confirm_action = 0;
    ActionLog last_action;
    int golem_summoned = 0;
    int minotaur_summoned = 0;
    int salamander_summoned = 0;
    engine::ParticleSystemId DragonParticles = engine::no_particle_system;
    engine::ParticleSystemId BlobParticles = engine::no_particle_system;
    engine::ParticleSystemId BumperParticles = engine::no_particle_system;
    engine::ParticleSystemId SummonParticles = engine::no_particle_system;
    engine::ParticleSystemId seParticles = engine::no_particle_system;

    // Whole run.
    int first_start = 1;
    int colorblind = 0;
    double music_vol = 0.8;
    double sound_vol = 0.8;
    std::array<int, 7> level_result{}; // indexed 1 to 6: 2 gold, 1 silver, 0 none
    int paused = 0;
    engine::ImageId spr_paused_capture = engine::no_image;

    // "This colour's" global, for the families that read them.
    int& movement(Colour c) {
        return pick(c, red_movement, green_movement, blue_movement, yellow_movement);
    }
    int& paint(Colour c) { return pick(c, red_paint, green_paint, blue_paint, yellow_paint); }
    int& ink(Colour c) { return pick(c, red_ink, green_ink, blue_ink, yellow_ink); }
    bool any_dragon_moving() const {
        return red_movement != 0 || green_movement != 0 || blue_movement != 0 ||
               yellow_movement != 0 || bumper_launch != 0;
    }

    void write_json(engine::JsonWriter& j) const;

private:
    static int& pick(Colour c, int& r, int& g, int& b, int& y) {
        switch (c) {
        case Colour::red:
            return r;
        case Colour::green:
            return g;
        case Colour::blue:
            return b;
        case Colour::yellow:
        case Colour::grey:
            break;
        }
        return y;
    }
};

inline Globals& globals(engine::World& w) {
    return w.globals<Globals>();
}
inline const Globals& globals(const engine::World& w) {
    return w.globals<Globals>();
}

} // namespace game
