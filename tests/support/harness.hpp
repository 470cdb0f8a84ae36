#pragma once

#include "engine/runtime/world.hpp"

#include <functional>
#include <memory>
#include <vector>

namespace test {

// A headless world driven like a player would: pointer and key events queue up and
// take effect in the next frame's input phase, in the order given.
class Harness {
public:
    Harness(engine::TypeRegistry& types, std::vector<engine::RoomDef> rooms, std::uint64_t seed = 1)
        : world_(std::make_unique<engine::World>(types, std::move(rooms))) {
        world_->seed(seed);
    }
    explicit Harness(std::unique_ptr<engine::World> world) : world_(std::move(world)) {}

    engine::World& world() { return *world_; }

    void move(double x, double y) { pending_.move(x, y); }
    void press(double x, double y) { pending_.press(x, y); }
    void release(double x, double y) { pending_.release(x, y); }
    void tap(double x, double y) {
        press(x, y);
        release(x, y);
    }
    void key_down(engine::Key k) { pending_.key_down(k); }
    void key_up(engine::Key k) { pending_.key_up(k); }
    void key_tap(engine::Key k) {
        key_down(k);
        key_up(k);
    }

    void run(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            world_->frame(pending_);
            pending_.events.clear();
        }
    }

    // Runs until the condition holds (checked before each frame) or the bound runs
    // out; answers whether it held.
    bool run_until(const std::function<bool()>& done, int max_frames) {
        for (int i = 0; i < max_frames; ++i) {
            if (done()) {
                return true;
            }
            run();
        }
        return done();
    }

private:
    std::unique_ptr<engine::World> world_;
    engine::FrameInput pending_;
};

} // namespace test
