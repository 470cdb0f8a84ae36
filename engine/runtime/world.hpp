#pragma once

#include "engine/audio/audio.hpp"
#include "engine/audio/muted_audio.hpp"
#include "engine/gfx/canvas.hpp"
#include "engine/particles/particles.hpp"
#include "engine/runtime/instance.hpp"
#include "engine/runtime/rng.hpp"
#include "engine/runtime/types.hpp"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

inline constexpr int frames_per_second = 30;

// One placed instance of a room: its type and position, and an optional set-up run
// after every placed instance exists and before any creation event runs.
struct Placement {
    std::string type;
    double x = 0;
    double y = 0;
    std::function<void(Instance&)> setup;
};

struct RoomDef {
    std::string name;
    int width = 1280;
    int height = 720;
    std::vector<Placement> placements;
    // Runs after the placed instances' creation, before the room-start event.
    std::function<void(World&)> start_code;
    // Which floor the room shows (-1 none); drawn by `background` before any instance.
    int floor_style = -1;
    std::function<void(const World&, Canvas&)> background;
};

// The game's own global state. The World copies it with every savestate.
class Globals {
public:
    virtual ~Globals() = default;
    virtual std::unique_ptr<Globals> clone() const = 0;
    // Takes over the whole state of `other` when it is of the same type, so a restore
    // can keep the object (and what it has allocated) instead of cloning.
    virtual bool assign_from(const Globals& /*other*/) { return false; }

protected:
    Globals() = default;
    Globals(const Globals&) = default;
    Globals& operator=(const Globals&) = default;
};

// Pointer and key input of one frame, in the order it happened.
struct InputEvent {
    enum class Kind : std::uint8_t { move, press, release, key_down, key_up };
    Kind kind = Kind::move;
    double x = 0;
    double y = 0;
    Key key = 0;
};

struct FrameInput {
    std::vector<InputEvent> events;
    void move(double x, double y) { events.push_back({InputEvent::Kind::move, x, y, 0}); }
    void press(double x, double y) { events.push_back({InputEvent::Kind::press, x, y, 0}); }
    void release(double x, double y) { events.push_back({InputEvent::Kind::release, x, y, 0}); }
    void key_down(Key k) { events.push_back({InputEvent::Kind::key_down, 0, 0, k}); }
    void key_up(Key k) { events.push_back({InputEvent::Kind::key_up, 0, 0, k}); }
};

// A set of types for a query; an ordered list where "first" matters (first type wins).
class Types {
public:
    // One type, the common case, needs no allocation.
    Types(TypeId t) : one_(t), single_(true) {} // NOLINT(google-explicit-constructor)
    Types(std::initializer_list<TypeId> ids) : ids_(ids) {}
    explicit Types(std::vector<TypeId> ids) : ids_(std::move(ids)) {}
    std::span<const TypeId> ids() const {
        return single_ ? std::span<const TypeId>(&one_, 1) : std::span<const TypeId>(ids_);
    }

private:
    std::vector<TypeId> ids_;
    TypeId one_ = no_type;
    bool single_ = false;
};

enum class Phase : std::uint8_t {
    idle,
    timers,
    input,
    step,
    motion,
    collision,
    animation,
    draw,
    room_start
};

// A whole game state: every instance, the room, globals, randomness, particles and
// the counter. Copying it is a savestate.
struct WorldState {
    struct InstanceList {
        std::vector<std::unique_ptr<Instance>> items;
        InstanceList() = default;
        InstanceList(const InstanceList& other);
        InstanceList& operator=(const InstanceList& other);
        InstanceList(InstanceList&&) noexcept = default;
        InstanceList& operator=(InstanceList&&) noexcept = default;
        ~InstanceList() = default;
    };
    struct GlobalsBox {
        std::unique_ptr<Globals> value;
        GlobalsBox() = default;
        GlobalsBox(const GlobalsBox& other) : value(other.value ? other.value->clone() : nullptr) {}
        GlobalsBox& operator=(const GlobalsBox& other) {
            if (this == &other) {
                return *this;
            }
            if (!value || !other.value || !value->assign_from(*other.value)) {
                value = other.value ? other.value->clone() : nullptr;
            }
            return *this;
        }
        GlobalsBox(GlobalsBox&&) noexcept = default;
        GlobalsBox& operator=(GlobalsBox&&) noexcept = default;
        ~GlobalsBox() = default;
    };

    InstanceList instances;
    GlobalsBox globals;
    InstanceId next_id = 1;
    int room = -1;
    int room_width = 1280;
    int room_height = 720;
    int pending_room = -1; // a room change asked for during this frame
    std::uint64_t frame = 0;
    Rng rng{1};    // anything that can change the board
    Rng fx_rng{2}; // looks and sounds only
    ParticleWorld particles;
    int counter = 0;
    bool counter_zero_pending = false;
    double pointer_x = 0;
    double pointer_y = 0;
    bool button_down = false;
    bool shift_held = false;
    bool ctrl_held = false;
    std::vector<ImageId> room_images;
    // Particle types that end with the instance that defined them.
    struct OwnedParticleType {
        InstanceId owner = 0;
        ParticleTypeId type = no_particle_type;
    };
    std::vector<OwnedParticleType> owned_particle_types;
    bool in_background = false;        // from the game's request until the player is back
    bool background_requested = false; // not yet taken by the platform
};

class World {
public:
    World(TypeRegistry& types, std::vector<RoomDef> rooms);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // --- services (not part of the state) ---
    void set_canvas(Canvas* canvas) { canvas_ = canvas ? canvas : &null_canvas_; }
    void set_audio(Audio* audio) { audio_ = audio ? audio : &muted_audio_; }
    Canvas& canvas() { return *canvas_; }
    Audio& audio() { return *audio_; }
    const TypeRegistry& types() const { return *types_; }

    // --- savestates ---
    WorldState snapshot() const { return state_; }
    void restore(const WorldState& s);
    const WorldState& state() const { return state_; }

    // --- the frame ---
    // Runs one logic frame: timers, input, step, motion, collision, end of animation,
    // particles, draw; then a requested room change.
    void frame(const FrameInput& input);
    void frame() { frame(FrameInput{}); }
    std::uint64_t frame_number() const { return state_.frame; }
    Phase phase() const { return phase_; }

    // --- rooms ---
    // Starts a room now (outside a frame): the first room, or a test's.
    void start_room(int index);
    void start_room(std::string_view name);
    // Changes asked for during a frame take effect at the end of that frame.
    void goto_room(int index);
    void goto_room(std::string_view name);
    void goto_next_room();
    void goto_previous_room(); // nothing in the first room
    void restart_room();
    int room() const { return state_.room; }
    const RoomDef& room_def() const;
    const std::string& room_name() const;
    int room_count() const { return static_cast<int>(rooms_.size()); }
    int room_index(std::string_view name) const; // -1 when unknown
    // A new definition for a room (a tool loading a level file); used from its next start.
    void replace_room(int index, RoomDef def);
    const std::vector<RoomDef>& rooms() const { return rooms_; }
    int room_width() const { return state_.room_width; }
    int room_height() const { return state_.room_height; }
    // An image (a capture, a light map) that ends with the room.
    void own_image(ImageId image);
    void release_image(ImageId image);

    // --- instances ---
    // Creates an instance; its creation event runs before this returns.
    Instance& create(TypeId type, double x, double y);
    template <typename T> T& create_as(TypeId type, double x, double y) {
        return dynamic_cast<T&>(create(type, x, y));
    }
    // Replaces an instance's type in place, keeping its id, position and drawing state.
    Instance& change_type(Instance& inst, TypeId type, bool run_create);
    // The instance behind a handle, or null once it has been destroyed.
    Instance* get(Handle h) const;
    template <typename T> T* get_as(Handle h) const { return dynamic_cast<T*>(get(h)); }

    // Queries see live instances only (neither destroyed nor suspended), in creation
    // order. With several types, "first" takes the types in the given order.
    int count(const Types& types) const;
    bool exists(const Types& types) const { return first(types) != nullptr; }
    Instance* first(const Types& types) const;
    template <typename F> void for_each(const Types& types, F&& fn) {
        for (Instance* inst : collect(types)) {
            if (inst->live()) {
                fn(*inst);
            }
        }
    }
    std::vector<Instance*> collect(const Types& types) const;
    // Every instance, live or suspended, in creation order (for dumps and tools).
    std::vector<const Instance*> all_instances() const;

    // --- collision queries ---
    // `self`'s mask placed at (x, y) against instances of the types (self excluded).
    Instance* place_meeting(const Instance& self, double x, double y, const Types& types) const;
    // Instances whose mask holds the point.
    Instance* at_point(double px, double py, const Types& types) const;
    // Instances whose mask meets the rectangle (corners included), but `except`.
    Instance* in_rectangle(double x1, double y1, double x2, double y2, const Types& types,
                           const Instance* except) const;
    static bool overlaps(const Instance& a, double ax, double ay, const Instance& b);

    // --- suspension ---
    void suspend_all_except(std::span<const Handle> keep);
    void suspend_all_except(std::initializer_list<Handle> keep) {
        suspend_all_except(std::span<const Handle>(keep.begin(), keep.size()));
    }
    void resume_all();

    // --- the remaining-dragons counter ---
    int counter() const { return state_.counter; }
    // Setting it to 0 from another value fires the zero event in this frame.
    void set_counter(int value);
    void add_counter(int delta) { set_counter(state_.counter + delta); }

    // --- input state ---
    double pointer_x() const { return state_.pointer_x; }
    double pointer_y() const { return state_.pointer_y; }
    bool button_held() const { return state_.button_down; }
    bool shift_held() const { return state_.shift_held; }
    bool ctrl_held() const { return state_.ctrl_held; }

    // --- everything else ---
    Rng& rng() { return state_.rng; }
    Rng& fx_rng() { return state_.fx_rng; }
    ParticleWorld& particles() { return state_.particles; }
    // A particle type that lives as long as `owner`: it goes when the instance is
    // destroyed, also by the end of its room. Particles already born fly on.
    void own_particle_type(const Instance& owner, ParticleTypeId type);
    void seed(std::uint64_t seed);
    void set_globals(std::unique_ptr<Globals> g) { state_.globals.value = std::move(g); }
    template <typename T> T& globals() { return static_cast<T&>(*state_.globals.value); }
    template <typename T> const T& globals() const {
        return static_cast<const T&>(*state_.globals.value);
    }
    bool has_globals() const { return state_.globals.value != nullptr; }
    // Going to the background is the platform's to carry out (the desktop minimises the
    // window); the game only asks, and learns of the player's return by a call back.
    void request_background() {
        state_.in_background = true;
        state_.background_requested = true;
    }
    bool in_background() const { return state_.in_background; }
    // The platform: true once for each request.
    bool take_background_request() { return std::exchange(state_.background_requested, false); }
    // The platform: the player has brought the application back.
    void return_from_background() {
        state_.in_background = false;
        state_.background_requested = false;
    }
    // Purely cosmetic effects (glints, splashes, trails) can be switched off where only
    // the board matters: the solver. Nothing that can change the board may read this.
    void set_cosmetic_effects(bool on) {
        if (on != cosmetic_effects_) {
            cosmetic_effects_ = on;
            ++order_generation_; // the step list leaves out cosmetic steps while off
        }
    }
    bool cosmetic_effects() const { return cosmetic_effects_; }

private:
    friend class Instance;

    using Bucket = std::vector<Instance*>;

    std::unique_ptr<Instance> make(TypeId type, double x, double y);
    Instance& insert(std::unique_ptr<Instance> inst);
    Instance* find_any(InstanceId id) const;
    void rebuild_buckets();
    void bucket_add(Instance* inst);
    void bucket_remove(Instance* inst);
    void end_phase();
    void sweep();
    void fire_counter_zero();
    void do_room_start(int index);
    template <typename F> void each_live(F&& fn);

    void phase_timers();
    void phase_input(const FrameInput& input);
    void phase_step();
    void phase_motion();
    void phase_collision();
    void phase_animation();
    void phase_draw();
    const std::vector<Instance*>& draw_order();
    // Whether the step phase runs the instance's step event.
    bool steps(const Instance& inst) const;
    // Called as an instance arms a timer while it is not in `timed_`.
    void list_timer(Instance& inst);

    TypeRegistry* types_;
    std::vector<RoomDef> rooms_;
    WorldState state_;
    std::vector<Bucket> buckets_;                      // per type, live and dead, creation order
    std::vector<std::unique_ptr<Instance>> graveyard_; // replaced by a type change
    std::vector<Instance*> restore_scratch_;
    bool has_dead_ = false;
    std::uint64_t type_changes_ = 0;
    // Bumped whenever instances come or go.
    std::uint64_t order_generation_ = 0;
    // Every instance, back to front: kept up to date as instances come and go, sorted
    // again only after a restore or a type change.
    std::vector<Instance*> draw_order_;
    bool draw_order_valid_ = false;
    struct DrawEntry {
        Instance* instance; // null for a particle system
        InstanceId id;
        ParticleSystemId system;
    };
    std::vector<DrawEntry> draw_entries_; // reused from frame to frame
    // The instances (or slots: indices into the instance list) that each phase visits,
    // in creation order, made again in one pass whenever instances have come or gone or
    // a type has changed: what they depend on (types, masks) holds still until then.
    struct PhaseLists {
        std::vector<Instance*> steppers;
        std::vector<Instance*> pointer_crossers;
        std::vector<Instance*> drawers; // into the null canvas, back to front
        // With a mask, of a type that collides with some type.
        std::vector<Instance*> colliders;
        std::vector<std::uint32_t> anywhere; // taking the button or keys anywhere
        std::vector<std::uint32_t> moving;   // every slot but fixed terrain
        std::uint64_t generation = ~std::uint64_t{0};
    };
    PhaseLists lists_;
    const PhaseLists& phase_lists();
    // Calls `fn` with each of the first n slots' instance that `slots` holds while no type
    // has changed since the phase began; after a change any slot may hold a new type, so
    // from then on every slot is offered. `fn` makes its own checks.
    template <typename F>
    void each_slot(const std::vector<std::uint32_t>& slots, std::size_t n,
                   std::uint64_t type_changes, F&& fn);
    // Every instance with a timer counting down (and some whose timers have run out),
    // rebuilt as instances come or go and added to as timers are armed, so the timers
    // phase need not visit the rest. Out of creation order after an addition.
    struct TimedList {
        std::vector<Instance*> members;
        std::uint64_t generation = ~std::uint64_t{0};
    };
    TimedList timed_;
    bool timed_in_order_ = true;
    std::vector<Instance*> step_scratch_;
    bool fresh_timers_armed_ = false; // a timer was armed during this frame's timers phase
    struct CollisionCache;
    std::unique_ptr<CollisionCache> collision_;
    Phase phase_ = Phase::idle;
    NullCanvas null_canvas_;
    MutedAudio muted_audio_; // silent, but sounds keep their lengths
    bool cosmetic_effects_ = true;
    Canvas* canvas_ = &null_canvas_;
    Audio* audio_ = &muted_audio_;
};

} // namespace engine
