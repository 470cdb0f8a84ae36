#pragma once

#include "engine/runtime/world.hpp"

#include <functional>
#include <string>
#include <vector>

namespace test {

// An object type that writes every event it gets into a shared log, and lets a test
// hook any event to act inside it.
class Probe : public engine::Object<Probe> {
public:
    using Hook = std::function<void(Probe&, const std::string& event)>;
    static inline std::vector<std::string> log;
    static inline Hook hook;

    int tag = 0;

    void note(const std::string& event) {
        log.push_back(std::to_string(tag) + ":" + event);
        if (hook) {
            hook(*this, event);
        }
    }

    void on_create() override { note("create"); }
    void on_step() override { note("step"); }
    void on_timer(int i) override { note("timer" + std::to_string(i)); }
    void on_press() override { note("press"); }
    void on_click() override { note("click"); }
    void on_enter() override { note("enter"); }
    void on_leave() override { note("leave"); }
    void on_press_anywhere() override { note("press_anywhere"); }
    void on_release_anywhere() override { note("release_anywhere"); }
    void on_held_anywhere() override { note("held"); }
    void on_key_press(engine::Key k) override { note("key_press_" + std::to_string(k)); }
    void on_key_release(engine::Key k) override { note("key_release_" + std::to_string(k)); }
    void on_collision(engine::Instance& other) override {
        note("collide_" + std::to_string(other.id()));
    }
    void on_animation_end() override { note("animation_end"); }
    void on_room_start() override { note("room_start"); }
    void on_counter_zero() override { note("counter_zero"); }
    void on_draw(engine::Canvas&) override { note("draw"); }
};

// A registry of probe types: "tile" (64 × 64 mask, collides with tiles), "ghost" (no
// mask), "keeper" (persistent) and "sprite4" (a 4-frame sprite).
struct ProbeTypes {
    engine::TypeRegistry registry;
    engine::TypeId tile, ghost, keeper, child, animated;

    ProbeTypes();
    static std::vector<engine::RoomDef> rooms();
};

// Log entries of one event, in order ("1:step" → only those ending in ":step").
std::vector<std::string> entries(const std::string& event);
// Index of an entry in the log, or -1.
int position(const std::string& entry);

} // namespace test
