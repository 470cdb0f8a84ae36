#pragma once

#include "engine/gfx/canvas.hpp"
#include "engine/runtime/types.hpp"

#include <array>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <typeinfo>

namespace engine {

class World;

using InstanceId = std::uint32_t;

// A reference to an instance that is checked on use: World::get() answers null once
// the instance is gone. Ids are never reused.
struct Handle {
    InstanceId id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const Handle&) const = default;
};

using Key = int;
// Letters are 'a'..'z', digits '0'..'9'.
inline constexpr Key key_backspace = 8;
inline constexpr Key key_escape = 27;
inline constexpr Key key_shift = 256;
inline constexpr Key key_ctrl = 257;

inline constexpr int timer_count = 12;

// Events a type may leave to the defaults; the phases pass over instances whose type
// does not handle theirs (most of a board is walls, which handle none of them).
enum HandledEvent : std::uint32_t {
    handles_step = 1u << 0,
    handles_draw = 1u << 1,          // more than drawing its own sprite
    handles_pointer_cross = 1u << 2, // on_enter or on_leave
    handles_animation_end = 1u << 3,
    handles_counter_zero = 1u << 4,
    handles_press = 1u << 5,    // on_press or on_click
    handles_anywhere = 1u << 6, // the button or a key anywhere
    handles_all = ~0u,
};

// The base of every object type: the runtime's built-in state and the events. A
// handler may create, destroy, suspend or change the type of any instance, itself
// included; the rest of the running handler still runs.
class Instance {
public:
    virtual ~Instance() = default;
    virtual std::unique_ptr<Instance> clone() const = 0;
    // Takes over the whole state of `other` when it is of the same concrete type, so a
    // restore can reuse the object instead of allocating a clone.
    virtual bool assign_from(const Instance& /*other*/) { return false; }
    // The HandledEvent bits of the concrete type.
    virtual std::uint32_t handled_events() const { return handles_all; }

    InstanceId id() const { return id_; }
    Handle handle() const { return {id_}; }
    TypeId type() const { return type_; }
    const TypeInfo& type_info() const;
    bool is_a(TypeId ancestor) const;
    World& world() const { return *world_; }
    bool destroyed() const { return destroyed_; }
    bool suspended() const { return suspended_; }
    bool live() const { return !destroyed_ && !suspended_; }
    int depth() const { return depth_; }
    const MaskRect& mask() const { return mask_; }
    bool has_mask() const { return !mask_.empty(); }
    // The box that takes the pointer's events (press, click, enter, leave): the mask,
    // unless the instance sets one of its own, such as the picture a player points at.
    const MaskRect& pointer_box() const { return pointer_box_.empty() ? mask_ : pointer_box_; }
    void set_pointer_box(const MaskRect& box) { pointer_box_ = box; }

    // Removes the instance from every query at once; it runs no further event.
    void destroy();

    // Timers: arming with k fires timer i in the timers phase k frames later; k <= 0
    // disarms. timer(i) is the frames left, or -1 when disarmed.
    void set_timer(int i, int frames);
    int timer(int i) const { return timers_[static_cast<std::size_t>(i)]; }

    // Changing the sprite keeps the animation frame.
    void set_sprite(SpriteId s) { sprite_index = s; }
    // Frame count of the current sprite (1 without one).
    int frame_count() const;

    // Motion helpers. Axis directions give exact axis velocities.
    double hspeed() const;
    double vspeed() const;
    void move_towards(double tx, double ty, double sp);

    // Draws the current sprite with the built-in drawing state.
    void draw_self(Canvas& canvas) const;

    // --- events ---
    virtual void on_create() {}
    virtual void on_step() {}
    virtual void on_timer(int /*index*/) {}
    virtual void on_press() {}
    virtual void on_click() {}
    virtual void on_enter() {}
    virtual void on_leave() {}
    virtual void on_press_anywhere() {}
    virtual void on_release_anywhere() {}
    virtual void on_held_anywhere() {}
    virtual void on_key_press(Key) {}
    virtual void on_key_release(Key) {}
    virtual void on_collision(Instance& /*other*/) {}
    virtual void on_animation_end() {}
    virtual void on_room_start() {}
    virtual void on_counter_zero() {}
    virtual void on_draw(Canvas& canvas) { draw_self(canvas); }

    // --- built-in state ---
    double x = 0;
    double y = 0;
    double xstart = 0;
    double ystart = 0;
    double xprevious = 0;
    double yprevious = 0;
    double speed = 0;
    double direction = 0; // degrees: 0 right, 90 up, y grows downward
    SpriteId sprite_index = no_sprite;
    double image_index = 0;
    double image_speed = 1;
    double image_xscale = 1;
    double image_yscale = 1;
    double image_angle = 0; // counter-clockwise degrees
    Colour image_blend = white;
    double image_alpha = 1;
    bool visible = true;

protected:
    Instance() = default;
    Instance(const Instance&) = default;
    Instance& operator=(const Instance&) = default;

private:
    friend class World;

    World* world_ = nullptr;
    InstanceId id_ = 0;
    TypeId type_ = no_type;
    int depth_ = 0;
    MaskRect mask_{};
    MaskRect pointer_box_{};
    std::array<int, timer_count> timers_{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    // Timers armed during this frame's timers phase: not counted down until the next.
    std::uint16_t fresh_timers_ = 0;
    std::uint16_t armed_timers_ = 0; // one bit per timer that is counting down
    bool destroyed_ = false;
    bool suspended_ = false;
    bool pointer_inside_ = false;
    bool timer_listed_ = false;           // in the world's list of instances with timers to count
    std::uint32_t handles_ = handles_all; // handled_events(), kept at hand for the phases
};

// Gives a concrete type its clone; every object type derives from Object<Itself>.
template <typename Derived, typename Base = Instance> class Object : public Base {
public:
    std::unique_ptr<Instance> clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
    bool assign_from(const Instance& other) override {
        if constexpr (std::is_copy_assignable_v<Derived>) {
            if (typeid(other) == typeid(Derived)) {
                static_cast<Derived&>(*this) = static_cast<const Derived&>(other);
                return true;
            }
        }
        return false;
    }
    std::uint32_t handled_events() const override {
        // A handler inherited from Instance names Instance as its class.
        std::uint32_t m = 0;
        if constexpr (!std::is_same_v<decltype(&Derived::on_step), void (Instance::*)()>) {
            m |= handles_step;
        }
        if constexpr (!std::is_same_v<decltype(&Derived::on_draw), void (Instance::*)(Canvas&)>) {
            m |= handles_draw;
        }
        if constexpr (!std::is_same_v<decltype(&Derived::on_enter), void (Instance::*)()> ||
                      !std::is_same_v<decltype(&Derived::on_leave), void (Instance::*)()>) {
            m |= handles_pointer_cross;
        }
        if constexpr (!std::is_same_v<decltype(&Derived::on_animation_end), void (Instance::*)()>) {
            m |= handles_animation_end;
        }
        if constexpr (!std::is_same_v<decltype(&Derived::on_counter_zero), void (Instance::*)()>) {
            m |= handles_counter_zero;
        }
        if constexpr (!std::is_same_v<decltype(&Derived::on_press), void (Instance::*)()> ||
                      !std::is_same_v<decltype(&Derived::on_click), void (Instance::*)()>) {
            m |= handles_press;
        }
        if constexpr (!std::is_same_v<decltype(&Derived::on_press_anywhere),
                                      void (Instance::*)()> ||
                      !std::is_same_v<decltype(&Derived::on_release_anywhere),
                                      void (Instance::*)()> ||
                      !std::is_same_v<decltype(&Derived::on_held_anywhere), void (Instance::*)()> ||
                      !std::is_same_v<decltype(&Derived::on_key_press), void (Instance::*)(Key)> ||
                      !std::is_same_v<decltype(&Derived::on_key_release),
                                      void (Instance::*)(Key)>) {
            m |= handles_anywhere;
        }
        return m;
    }
};

} // namespace engine
