#include "engine/runtime/world.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace engine {

WorldState::InstanceList::InstanceList(const InstanceList& other) {
    items.reserve(other.items.size());
    for (const auto& inst : other.items) {
        items.push_back(inst->clone());
    }
}

WorldState::InstanceList& WorldState::InstanceList::operator=(const InstanceList& other) {
    if (this == &other) {
        return *this;
    }
    // Slot by slot: an object of the same type takes the other's state in place.
    items.resize(std::min(items.size(), other.items.size()));
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!items[i]->assign_from(*other.items[i])) {
            items[i] = other.items[i]->clone();
        }
    }
    for (std::size_t i = items.size(); i < other.items.size(); ++i) {
        items.push_back(other.items[i]->clone());
    }
    return *this;
}

World::World(TypeRegistry& types, std::vector<RoomDef> rooms)
    : types_(&types), rooms_(std::move(rooms)) {
    types_->finalize();
    buckets_.resize(types_->size());
}

World::~World() = default;

// ---------------------------------------------------------------- savestates

void World::restore(const WorldState& s) {
    // Where every slot keeps its type, the objects are reused in place (see InstanceList),
    // and with what stays put where it stood, the buckets and every list made from types
    // and places still hold; which timers are armed is the restored state's own.
    auto& items = state_.instances.items;
    restore_scratch_.clear();
    bool same_layout = items.size() == s.instances.items.size();
    for (std::size_t i = 0; same_layout && i < items.size(); ++i) {
        const Instance& now = *items[i];
        const Instance& then = *s.instances.items[i];
        same_layout = now.type_ == then.type_ && (!types_->get(now.type_).spec.stays_put() ||
                                                  (now.x == then.x && now.y == then.y));
        restore_scratch_.push_back(items[i].get());
    }
    state_ = s;
    for (std::size_t i = 0; same_layout && i < items.size(); ++i) {
        same_layout = items[i].get() == restore_scratch_[i];
    }
    draw_order_valid_ = false;
    for (auto& inst : items) {
        inst->world_ = this;
    }
    graveyard_.clear();
    if (same_layout) {
        timed_.generation = ~std::uint64_t{0};
    } else {
        ++order_generation_;
        rebuild_buckets();
    }
    has_dead_ = false;
    for (const auto& inst : state_.instances.items) {
        has_dead_ = has_dead_ || inst->destroyed_;
    }
}

void World::seed(std::uint64_t seed) {
    state_.rng.reseed(seed);
    state_.fx_rng.reseed(seed ^ 0xA5A5A5A5DEADBEEFull);
}

// ---------------------------------------------------------------- buckets

void World::rebuild_buckets() {
    buckets_.resize(types_->size());
    for (Bucket& b : buckets_) {
        b.clear(); // keeps its room for the next restore
    }
    for (const auto& inst : state_.instances.items) {
        bucket_add(inst.get());
    }
}

void World::bucket_add(Instance* inst) {
    // Ids grow with creation, so appending keeps creation order, except after a
    // type change, which inserts by id.
    for (const TypeId t : types_->get(inst->type_).lineage) {
        Bucket& b = buckets_[static_cast<std::size_t>(t)];
        if (b.empty() || b.back()->id_ < inst->id_) {
            b.push_back(inst);
        } else {
            const auto at =
                std::lower_bound(b.begin(), b.end(), inst->id_,
                                 [](const Instance* a, InstanceId id) { return a->id_ < id; });
            b.insert(at, inst);
        }
    }
}

void World::bucket_remove(Instance* inst) {
    for (const TypeId t : types_->get(inst->type_).lineage) {
        std::erase(buckets_[static_cast<std::size_t>(t)], inst);
    }
}

void World::sweep() {
    if (!has_dead_) {
        return;
    }
    has_dead_ = false;
    ++order_generation_;
    auto& items = state_.instances.items;
    std::erase_if(state_.owned_particle_types, [&](const WorldState::OwnedParticleType& o) {
        const Instance* owner = find_any(o.owner);
        if (owner != nullptr && !owner->destroyed_) {
            return false;
        }
        state_.particles.type_destroy(o.type);
        return true;
    });
    if (draw_order_valid_) {
        std::erase_if(draw_order_, [](const Instance* i) { return i->destroyed_; });
    }
    for (auto& b : buckets_) {
        std::erase_if(b, [](const Instance* i) { return i->destroyed_; });
    }
    std::erase_if(items, [](const std::unique_ptr<Instance>& i) { return i->destroyed_; });
}

// ---------------------------------------------------------------- instances

namespace {
// The events the phases must deliver: a draw that only draws matters to a real canvas
// alone, which draws every instance anyway.
std::uint32_t handled_by(const Instance& inst, const TypeInfo& info) {
    const std::uint32_t all = inst.handled_events();
    return info.spec.draws_only ? all & ~std::uint32_t{handles_draw} : all;
}
} // namespace

std::unique_ptr<Instance> World::make(TypeId type, double x, double y) {
    const TypeInfo& info = types_->get(type);
    std::unique_ptr<Instance> inst = info.factory();
    inst->world_ = this;
    inst->id_ = state_.next_id++;
    inst->type_ = type;
    inst->handles_ = handled_by(*inst, info);
    inst->depth_ = info.spec.depth;
    inst->mask_ = info.spec.mask;
    inst->visible = info.spec.visible;
    inst->sprite_index = info.sprite;
    inst->x = inst->xstart = inst->xprevious = x;
    inst->y = inst->ystart = inst->yprevious = y;
    return inst;
}

Instance& World::insert(std::unique_ptr<Instance> inst) {
    Instance* raw = inst.get();
    ++order_generation_;
    state_.instances.items.push_back(std::move(inst));
    bucket_add(raw);
    if (draw_order_valid_) {
        // The newest instance draws last among those of its depth.
        const auto at =
            std::partition_point(draw_order_.begin(), draw_order_.end(),
                                 [&](const Instance* o) { return o->depth_ >= raw->depth_; });
        draw_order_.insert(at, raw);
    }
    return *raw;
}

Instance& World::create(TypeId type, double x, double y) {
    Instance& inst = insert(make(type, x, y));
    inst.on_create();
    return inst;
}

Instance& World::change_type(Instance& inst, TypeId type, bool run_create) {
    const TypeInfo& info = types_->get(type);
    std::unique_ptr<Instance> fresh = info.factory();
    static_cast<Instance&>(*fresh) = static_cast<const Instance&>(inst);
    fresh->type_ = type;
    fresh->handles_ = handled_by(*fresh, info);
    fresh->depth_ = info.spec.depth;
    fresh->mask_ = info.spec.mask;
    Instance* raw = fresh.get();
    ++type_changes_;
    ++order_generation_;
    draw_order_valid_ = false;
    for (auto& slot : state_.instances.items) {
        if (slot.get() == &inst) {
            bucket_remove(&inst);
            // The old object may still be running a handler: keep it until the frame ends.
            graveyard_.push_back(std::move(slot));
            slot = std::move(fresh);
            bucket_add(raw);
            break;
        }
    }
    if (run_create) {
        raw->on_create();
    }
    return *raw;
}

Instance* World::find_any(InstanceId id) const {
    const auto& items = state_.instances.items;
    const auto it = std::lower_bound(
        items.begin(), items.end(), id,
        [](const std::unique_ptr<Instance>& a, InstanceId v) { return a->id_ < v; });
    if (it == items.end() || (*it)->id_ != id) {
        return nullptr;
    }
    return it->get();
}

Instance* World::get(Handle h) const {
    if (!h) {
        return nullptr;
    }
    Instance* inst = find_any(h.id);
    return inst && !inst->destroyed_ ? inst : nullptr;
}

int World::count(const Types& types) const {
    int n = 0;
    for (const TypeId t : types.ids()) {
        for (const Instance* inst : buckets_[static_cast<std::size_t>(t)]) {
            n += inst->live() ? 1 : 0;
        }
    }
    return n;
}

Instance* World::first(const Types& types) const {
    for (const TypeId t : types.ids()) {
        for (Instance* inst : buckets_[static_cast<std::size_t>(t)]) {
            if (inst->live()) {
                return inst;
            }
        }
    }
    return nullptr;
}

std::vector<Instance*> World::collect(const Types& types) const {
    std::vector<Instance*> out;
    const auto ids = types.ids();
    for (const TypeId t : ids) {
        for (Instance* inst : buckets_[static_cast<std::size_t>(t)]) {
            if (inst->live()) {
                out.push_back(inst);
            }
        }
    }
    if (ids.size() > 1) {
        // One instance per entry even when the types overlap (a parent and its child).
        std::sort(out.begin(), out.end(),
                  [](const Instance* a, const Instance* b) { return a->id_ < b->id_; });
        out.erase(std::unique(out.begin(), out.end()), out.end());
    }
    return out;
}

std::vector<const Instance*> World::all_instances() const {
    std::vector<const Instance*> out;
    for (const auto& inst : state_.instances.items) {
        if (!inst->destroyed_) {
            out.push_back(inst.get());
        }
    }
    return out;
}

void World::list_timer(Instance& inst) {
    inst.timer_listed_ = true;
    if (timed_.generation != order_generation_) {
        return; // the list is made again from every instance before it is next read
    }
    if (!timed_.members.empty() && timed_.members.back()->id_ > inst.id_) {
        timed_in_order_ = false;
    }
    timed_.members.push_back(&inst);
}

bool World::steps(const Instance& inst) const {
    return (inst.handles_ & handles_step) != 0 &&
           (cosmetic_effects_ || !types_->get(inst.type_).spec.cosmetic_step);
}

const World::PhaseLists& World::phase_lists() {
    PhaseLists& l = lists_;
    if (l.generation == order_generation_) {
        return l;
    }
    l.generation = order_generation_;
    l.steppers.clear();
    l.pointer_crossers.clear();
    l.drawers.clear();
    l.colliders.clear();
    l.anywhere.clear();
    l.moving.clear();
    const auto& items = state_.instances.items;
    for (std::size_t i = 0; i < items.size(); ++i) {
        Instance* inst = items[i].get();
        const TypeInfo& info = types_->get(inst->type_);
        const std::uint32_t h = inst->handles_;
        const auto slot = static_cast<std::uint32_t>(i);
        if (steps(*inst)) {
            l.steppers.push_back(inst);
        }
        if ((h & handles_pointer_cross) != 0) {
            l.pointer_crossers.push_back(inst);
        }
        if ((h & handles_draw) != 0) {
            l.drawers.push_back(inst);
        }
        if (inst->has_mask() && !info.collides_with.empty()) {
            l.colliders.push_back(inst);
        }
        if ((h & handles_anywhere) != 0) {
            l.anywhere.push_back(slot);
        }
        if (!info.spec.fixed) {
            l.moving.push_back(slot);
        }
    }
    // Larger depth draws further back; at one depth, creation order.
    std::stable_sort(l.drawers.begin(), l.drawers.end(),
                     [](const Instance* a, const Instance* b) { return a->depth_ > b->depth_; });
    return l;
}

template <typename F>
void World::each_slot(const std::vector<std::uint32_t>& slots, std::size_t n,
                      std::uint64_t type_changes, F&& fn) {
    auto& items = state_.instances.items;
    std::size_t next = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (type_changes == type_changes_) {
            for (; next < slots.size() && slots[next] < i; ++next) {
            }
            if (next == slots.size()) {
                return;
            }
            i = slots[next];
        }
        fn(*items[i]);
    }
}

template <typename F> void World::each_live(F&& fn) {
    auto& items = state_.instances.items;
    // Instances created during a phase join from the next phase.
    const std::size_t n = items.size();
    for (std::size_t i = 0; i < n; ++i) {
        Instance* inst = items[i].get();
        if (inst->live()) {
            fn(*inst);
        }
    }
}

// ---------------------------------------------------------------- collision queries

namespace {
struct Box {
    double x0, y0, x1, y1; // half-open: [x0, x1) × [y0, y1)
};

Box box_of(const Instance& inst, double x, double y) {
    const MaskRect& m = inst.mask();
    return {x + m.left, y + m.top, x + m.right + 1, y + m.bottom + 1};
}

bool boxes_meet(const Box& a, const Box& b) {
    return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

bool box_holds(const Box& b, double px, double py) {
    return px >= b.x0 && px < b.x1 && py >= b.y0 && py < b.y1;
}

bool pointer_over(const Instance& inst, double px, double py) {
    const MaskRect& m = inst.pointer_box();
    return !m.empty() && px >= inst.x + m.left && px < inst.x + m.right + 1 &&
           py >= inst.y + m.top && py < inst.y + m.bottom + 1;
}
} // namespace

bool World::overlaps(const Instance& a, double ax, double ay, const Instance& b) {
    if (!a.has_mask() || !b.has_mask()) {
        return false;
    }
    return boxes_meet(box_of(a, ax, ay), box_of(b, b.x, b.y));
}

Instance* World::place_meeting(const Instance& self, double x, double y, const Types& types) const {
    if (!self.has_mask()) {
        return nullptr;
    }
    const Box mine = box_of(self, x, y);
    for (const TypeId t : types.ids()) {
        for (Instance* other : buckets_[static_cast<std::size_t>(t)]) {
            if (other != &self && other->live() && other->has_mask() &&
                boxes_meet(mine, box_of(*other, other->x, other->y))) {
                return other;
            }
        }
    }
    return nullptr;
}

Instance* World::at_point(double px, double py, const Types& types) const {
    for (const TypeId t : types.ids()) {
        for (Instance* other : buckets_[static_cast<std::size_t>(t)]) {
            if (other->live() && other->has_mask() &&
                box_holds(box_of(*other, other->x, other->y), px, py)) {
                return other;
            }
        }
    }
    return nullptr;
}

Instance* World::in_rectangle(double x1, double y1, double x2, double y2, const Types& types,
                              const Instance* except) const {
    const Box r{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2) + 1, std::max(y1, y2) + 1};
    for (const TypeId t : types.ids()) {
        for (Instance* other : buckets_[static_cast<std::size_t>(t)]) {
            if (other != except && other->live() && other->has_mask() &&
                boxes_meet(r, box_of(*other, other->x, other->y))) {
                return other;
            }
        }
    }
    return nullptr;
}

// ---------------------------------------------------------------- suspension, counter

void World::suspend_all_except(std::span<const Handle> keep) {
    for (auto& inst : state_.instances.items) {
        const bool kept = std::find(keep.begin(), keep.end(), inst->handle()) != keep.end();
        if (!kept) {
            inst->suspended_ = true;
        }
    }
}

void World::resume_all() {
    for (auto& inst : state_.instances.items) {
        inst->suspended_ = false;
    }
}

void World::set_counter(int value) {
    if (value == 0 && state_.counter != 0) {
        state_.counter_zero_pending = true;
    }
    state_.counter = value;
}

void World::fire_counter_zero() {
    if (!state_.counter_zero_pending) {
        return;
    }
    state_.counter_zero_pending = false;
    each_live([](Instance& inst) {
        if ((inst.handles_ & handles_counter_zero) != 0) {
            inst.on_counter_zero();
        }
    });
}

// ---------------------------------------------------------------- rooms

const RoomDef& World::room_def() const {
    return rooms_.at(static_cast<std::size_t>(state_.room));
}

const std::string& World::room_name() const {
    static const std::string none;
    return state_.room >= 0 ? room_def().name : none;
}

int World::room_index(std::string_view name) const {
    for (std::size_t i = 0; i < rooms_.size(); ++i) {
        if (rooms_[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void World::own_particle_type(const Instance& owner, ParticleTypeId type) {
    if (type != no_particle_type) {
        state_.owned_particle_types.push_back({owner.id(), type});
    }
}

void World::own_image(ImageId image) {
    if (image != no_image) {
        state_.room_images.push_back(image);
    }
}

void World::release_image(ImageId image) {
    if (image == no_image) {
        return;
    }
    std::erase(state_.room_images, image);
    canvas_->image_free(image);
}

void World::start_room(int index) {
    if (index < 0 || index >= room_count()) {
        std::fprintf(stderr, "dragonslide: no room %d\n", index);
        std::abort();
    }
    do_room_start(index);
}

void World::start_room(std::string_view name) {
    const int index = room_index(name);
    if (index < 0) {
        std::fprintf(stderr, "dragonslide: no room named '%.*s'\n", static_cast<int>(name.size()),
                     name.data());
        std::abort();
    }
    do_room_start(index);
}

void World::replace_room(int index, RoomDef def) {
    rooms_.at(static_cast<std::size_t>(index)) = std::move(def);
}

void World::goto_room(int index) {
    if (index >= 0 && index < room_count()) {
        state_.pending_room = index;
    }
}

void World::goto_room(std::string_view name) {
    goto_room(room_index(name));
}

void World::goto_next_room() {
    goto_room(state_.room + 1);
}

void World::goto_previous_room() {
    if (state_.room > 0) {
        goto_room(state_.room - 1);
    }
}

void World::restart_room() {
    goto_room(state_.room);
}

void World::do_room_start(int index) {
    const Phase outer = phase_;
    phase_ = Phase::room_start;
    state_.pending_room = -1;

    // The old room ends: every instance but the persistent ones, suspended ones too,
    // and the images it owned.
    for (auto& inst : state_.instances.items) {
        if (!types_->get(inst->type_).spec.persistent) {
            inst->destroyed_ = true;
            has_dead_ = true;
        }
    }
    sweep();
    for (const ImageId image : state_.room_images) {
        canvas_->image_free(image);
    }
    state_.room_images.clear();

    const RoomDef& def = rooms_.at(static_cast<std::size_t>(index));
    // The sprites the room starts with, so that the canvas keeps them and lets the last
    // room's others go before the new room's art is built.
    std::vector<SpriteId> shown;
    for (const auto& inst : state_.instances.items) {
        shown.push_back(inst->sprite_index);
    }
    for (const Placement& p : def.placements) {
        shown.push_back(types_->get(types_->require(p.type)).sprite);
    }
    std::sort(shown.begin(), shown.end());
    shown.erase(std::unique(shown.begin(), shown.end()), shown.end());
    canvas_->room_start(def.name, shown);
    state_.room = index;
    state_.room_width = def.width;
    state_.room_height = def.height;

    // Every placed instance exists before any placed creation runs.
    std::vector<Handle> placed;
    placed.reserve(def.placements.size());
    for (const Placement& p : def.placements) {
        Instance& inst = insert(make(types_->require(p.type), p.x, p.y));
        placed.push_back(inst.handle());
    }
    for (std::size_t i = 0; i < placed.size(); ++i) {
        if (def.placements[i].setup) {
            if (Instance* inst = get(placed[i])) {
                def.placements[i].setup(*inst);
            }
        }
    }
    for (const Handle h : placed) {
        if (Instance* inst = get(h)) {
            inst->on_create();
        }
    }
    if (def.start_code) {
        def.start_code(*this);
    }
    each_live([](Instance& inst) { inst.on_room_start(); });
    fire_counter_zero();
    sweep();
    phase_ = outer;
}

// ---------------------------------------------------------------- the frame

void World::end_phase() {
    fire_counter_zero();
    sweep();
}

void World::frame(const FrameInput& input) {
    // The contract the whole game rests on: one line per phase.
    // clang-format off
    phase_ = Phase::timers;    phase_timers();      end_phase();
    phase_ = Phase::input;     phase_input(input);  end_phase();
    phase_ = Phase::step;      phase_step();        end_phase();
    phase_ = Phase::motion;    phase_motion();      end_phase();
    phase_ = Phase::collision; phase_collision();   end_phase();
    phase_ = Phase::animation; phase_animation();   end_phase();
    state_.particles.update(state_.fx_rng);
    phase_ = Phase::draw;      phase_draw();        end_phase();
    phase_ = Phase::idle;
    // clang-format on

    audio_->tick();
    graveyard_.clear();
    if (state_.pending_room >= 0) {
        do_room_start(state_.pending_room);
    }
    ++state_.frame;
}

void World::phase_timers() {
    std::vector<Instance*>& timed = timed_.members;
    if (timed_.generation != order_generation_) {
        timed_.generation = order_generation_;
        timed.clear();
        for (const auto& inst : state_.instances.items) {
            inst->timer_listed_ = inst->armed_timers_ != 0;
            if (inst->timer_listed_) {
                timed.push_back(inst.get());
            }
        }
        timed_in_order_ = true;
    } else {
        // Those whose timers have all run out leave until they arm one again.
        std::erase_if(timed, [](Instance* inst) {
            inst->timer_listed_ = inst->armed_timers_ != 0;
            return !inst->timer_listed_;
        });
        if (!timed_in_order_) {
            std::sort(timed.begin(), timed.end(),
                      [](const Instance* a, const Instance* b) { return a->id_ < b->id_; });
            timed_in_order_ = true;
        }
    }
    // Handlers may arm timers of others (appended, past `n`), create, destroy or change
    // types; the listed objects live until the phase ends.
    const std::size_t n = timed.size();
    const std::uint64_t type_changes = type_changes_;
    for (std::size_t k = 0; k < n; ++k) {
        Instance* listed = timed[k];
        Instance* found = type_changes == type_changes_ ? listed : find_any(listed->id_);
        if (found == nullptr || !found->live() || found->armed_timers_ == 0) {
            continue;
        }
        Instance& inst = *found;
        // The counting timers in ascending order, asked again after each handler.
        const auto counting = [&inst](int from) {
            return static_cast<unsigned>(inst.armed_timers_ & ~inst.fresh_timers_) & (~0u << from);
        };
        for (unsigned due = counting(0); due != 0;) {
            const int i = std::countr_zero(due);
            const auto idx = static_cast<std::size_t>(i);
            if (--inst.timers_[idx] == 0) {
                inst.timers_[idx] = -1;
                inst.armed_timers_ = static_cast<std::uint16_t>(inst.armed_timers_ & ~(1u << idx));
                inst.on_timer(i);
                if (!inst.live()) {
                    break;
                }
            }
            due = counting(i + 1);
        }
    }
    if (fresh_timers_armed_) {
        fresh_timers_armed_ = false;
        // Only an armed timer is fresh, and while no instance came or went every armed
        // one is listed.
        if (timed_.generation == order_generation_) {
            for (Instance* inst : timed) {
                inst->fresh_timers_ = 0;
            }
        } else {
            for (auto& inst : state_.instances.items) {
                inst->fresh_timers_ = 0;
            }
        }
    }
}

void World::phase_input(const FrameInput& input) {
    auto& items = state_.instances.items;
    const std::size_t n = items.size();
    auto under_pointer = [&](double px, double py) {
        std::vector<Instance*> hits;
        for (std::size_t i = 0; i < n; ++i) {
            Instance& inst = *items[i];
            if (inst.live() && pointer_over(inst, px, py)) {
                hits.push_back(&inst);
            }
        }
        return hits;
    };
    // An instance's object lives through the phase (the dead are swept after it); only a
    // type change puts a new object behind its id.
    const std::uint64_t type_changes = type_changes_;
    auto to_each = [&](const std::vector<Instance*>& targets, auto&& fn) {
        for (Instance* target : targets) {
            Instance* inst = type_changes == type_changes_ ? target : get(target->handle());
            if (inst && inst->live() && (inst->handles_ & handles_press) != 0) {
                fn(*inst);
            }
        }
    };
    // The events sent to all go to everyone present at the start of the phase, the
    // first n slots, whose type handles them. Until a type changes, those are the
    // listed slots; after it, any slot may hold a new type, so every one is asked.
    auto to_everyone = [&](auto&& fn) {
        // Slots below n are the same in any list made during the phase.
        each_slot(phase_lists().anywhere, n, type_changes, [&](Instance& inst) {
            if (inst.live() && (inst.handles_ & handles_anywhere) != 0) {
                fn(inst);
            }
        });
    };

    // Over-instance events first, in the order they happened.
    bool pressed = false;
    for (const InputEvent& ev : input.events) {
        using K = InputEvent::Kind;
        if (ev.kind == K::move || ev.kind == K::press || ev.kind == K::release) {
            state_.pointer_x = ev.x;
            state_.pointer_y = ev.y;
        }
        if (ev.kind == K::press) {
            state_.button_down = true;
            pressed = true;
            to_each(under_pointer(ev.x, ev.y), [](Instance& i) { i.on_press(); });
        } else if (ev.kind == K::release) {
            state_.button_down = false;
            to_each(under_pointer(ev.x, ev.y), [](Instance& i) { i.on_click(); });
        }
    }
    const double final_x = state_.pointer_x;
    const double final_y = state_.pointer_y;
    for (Instance* crosser : phase_lists().pointer_crossers) {
        Instance* found = type_changes == type_changes_ ? crosser : find_any(crosser->id_);
        if (found == nullptr || !found->live() || found->pointer_box().empty()) {
            continue;
        }
        Instance& inst = *found;
        const bool inside = pointer_over(inst, final_x, final_y);
        if (inside != inst.pointer_inside_) {
            inst.pointer_inside_ = inside;
            if (inside) {
                inst.on_enter();
            } else {
                inst.on_leave();
            }
        }
    }

    // Then the button anywhere; handlers read the pointer where the event happened.
    for (const InputEvent& ev : input.events) {
        using K = InputEvent::Kind;
        if (ev.kind == K::press || ev.kind == K::release) {
            state_.pointer_x = ev.x;
            state_.pointer_y = ev.y;
            if (ev.kind == K::press) {
                to_everyone([](Instance& i) { i.on_press_anywhere(); });
            } else {
                to_everyone([](Instance& i) { i.on_release_anywhere(); });
            }
        }
    }
    state_.pointer_x = final_x;
    state_.pointer_y = final_y;
    if (state_.button_down || pressed) {
        to_everyone([](Instance& i) { i.on_held_anywhere(); });
    }

    // Then the keys.
    for (const InputEvent& ev : input.events) {
        using K = InputEvent::Kind;
        if (ev.kind != K::key_down && ev.kind != K::key_up) {
            continue;
        }
        const bool down = ev.kind == K::key_down;
        if (ev.key == key_shift) {
            state_.shift_held = down;
        } else if (ev.key == key_ctrl) {
            state_.ctrl_held = down;
        }
        const Key k = ev.key;
        if (down) {
            to_everyone([k](Instance& i) { i.on_key_press(k); });
        } else {
            to_everyone([k](Instance& i) { i.on_key_release(k); });
        }
    }
}

void World::phase_step() {
    // A copy: instances created during the phase join from the next one.
    step_scratch_ = phase_lists().steppers;
    const std::uint64_t type_changes = type_changes_;
    for (Instance* listed : step_scratch_) {
        // After a type change an id may stand for a new object.
        Instance* inst = type_changes == type_changes_ ? listed : find_any(listed->id_);
        if (inst && inst->live() && steps(*inst)) {
            inst->on_step();
        }
    }
}

void World::phase_motion() {
    // Fixed terrain never moves: its previous position is where it stands.
    auto& items = state_.instances.items;
    for (const std::uint32_t slot : phase_lists().moving) {
        Instance& inst = *items[slot];
        if (!inst.live()) {
            continue;
        }
        inst.xprevious = inst.x;
        inst.yprevious = inst.y;
        if (inst.speed != 0) {
            inst.x += inst.hspeed();
            inst.y += inst.vspeed();
        }
    }
}

// Each partner type's instances with their boxes sorted by left edge, kept from frame to
// frame: the list is rebuilt only when the type's instances change, and otherwise
// re-sorted from the last order, which is nearly always still in order.
struct World::CollisionCache {
    struct Entry {
        Box box;
        Instance* inst;
    };
    struct Sorted {
        std::vector<Entry> entries;
        std::vector<Instance*> members; // the bucket the entries were made from
        double widest = 0;
        // Every entry stays put: the boxes hold while no instance comes or goes, and
        // whether an entry is live is asked as it is met.
        bool fixed = false;
        std::uint64_t generation = ~std::uint64_t{0};
        std::uint64_t pass = ~std::uint64_t{0};
    };
    struct Pair {
        InstanceId self;
        InstanceId other;
    };
    std::vector<Sorted> by_type;
    std::uint64_t pass = 0;
    std::vector<Pair> pairs;
    std::vector<InstanceId> found;
    // Per colliding type, its partner types that have instances: most have none in a
    // room (a dragon collides with every colour of chain, door and teleport but its own).
    struct Partners {
        std::vector<TypeId> present;
        std::uint64_t generation = ~std::uint64_t{0};
    };
    std::vector<Partners> partners;
};

void World::phase_collision() {
    if (!collision_) {
        collision_ = std::make_unique<CollisionCache>();
        collision_->by_type.resize(types_->size());
        collision_->partners.resize(types_->size());
    }
    CollisionCache& cache = *collision_;
    ++cache.pass;
    // No handler runs before every pair is found, so the boxes are those of the phase's
    // start.
    auto boxes_of = [&](TypeId t) -> const CollisionCache::Sorted& {
        CollisionCache::Sorted& s = cache.by_type[static_cast<std::size_t>(t)];
        if (s.pass == cache.pass) {
            return s;
        }
        s.pass = cache.pass;
        if (s.fixed && s.generation == order_generation_) {
            return s;
        }
        const Bucket& bucket = buckets_[static_cast<std::size_t>(t)];
        bool rebuilt = false;
        if (s.generation != order_generation_) {
            s.generation = order_generation_;
            if (s.members != bucket) {
                s.members = bucket;
                s.entries.clear();
                for (Instance* other : bucket) {
                    if (other->has_mask()) {
                        s.entries.push_back({{}, other});
                    }
                }
                rebuilt = true;
            }
            s.fixed = std::all_of(s.entries.begin(), s.entries.end(), [&](const auto& e) {
                return types_->get(e.inst->type_).spec.stays_put();
            });
        }
        // An instance that is not live gets a box past every edge: it meets nothing and
        // sorts last.
        constexpr double far = std::numeric_limits<double>::infinity();
        double widest = 0; // a local: the stores to the entries cannot alias it
        for (CollisionCache::Entry& e : s.entries) {
            if (s.fixed || e.inst->live()) {
                e.box = box_of(*e.inst, e.inst->x, e.inst->y);
                widest = std::max(widest, e.box.x1 - e.box.x0);
            } else {
                e.box = {far, far, far, far};
            }
        }
        s.widest = widest;
        const auto by_left = [](const CollisionCache::Entry& a, const CollisionCache::Entry& b) {
            return a.box.x0 < b.box.x0;
        };
        if (rebuilt) {
            std::sort(s.entries.begin(), s.entries.end(), by_left);
            return s;
        }
        // Insertion sort: linear on the nearly sorted list of the last frame.
        for (std::size_t i = 1; i < s.entries.size(); ++i) {
            if (!by_left(s.entries[i], s.entries[i - 1])) {
                continue;
            }
            const CollisionCache::Entry e = s.entries[i];
            std::size_t j = i;
            for (; j > 0 && by_left(e, s.entries[j - 1]); --j) {
                s.entries[j] = s.entries[j - 1];
            }
            s.entries[j] = e;
        }
        return s;
    };

    std::vector<CollisionCache::Pair>& pairs = cache.pairs;
    std::vector<InstanceId>& found = cache.found;
    pairs.clear();
    // No handler runs while pairs are found, so the list holds still.
    for (Instance* collider : phase_lists().colliders) {
        if (!collider->live()) {
            continue;
        }
        Instance& inst = *collider;
        CollisionCache::Partners& partners = cache.partners[static_cast<std::size_t>(inst.type_)];
        if (partners.generation != order_generation_) {
            partners.generation = order_generation_;
            partners.present.clear();
            for (const TypeId t : types_->get(inst.type_).collides_with) {
                if (!buckets_[static_cast<std::size_t>(t)].empty()) {
                    partners.present.push_back(t);
                }
            }
        }
        const Box mine = box_of(inst, inst.x, inst.y);
        for (const TypeId t : partners.present) {
            const CollisionCache::Sorted& s = boxes_of(t);
            const double from = mine.x0 - s.widest;
            auto it = std::lower_bound(
                s.entries.begin(), s.entries.end(), from,
                [](const CollisionCache::Entry& e, double v) { return e.box.x0 < v; });
            found.clear();
            for (; it != s.entries.end() && it->box.x0 < mine.x1; ++it) {
                if (it->inst != &inst && boxes_meet(mine, it->box) && it->inst->live()) {
                    found.push_back(it->inst->id_);
                }
            }
            std::sort(found.begin(), found.end());
            for (const InstanceId other : found) {
                pairs.push_back({inst.id_, other});
            }
        }
    }
    // Every pair found is delivered, even if `other` has since moved or been destroyed.
    for (const CollisionCache::Pair& p : pairs) {
        Instance* self = find_any(p.self);
        Instance* other = find_any(p.other);
        if (self && other && self->live()) {
            self->on_collision(*other);
        }
    }
}

void World::phase_animation() {
    const SpriteRegistry& sprites = SpriteRegistry::global();
    // Fixed terrain shows one still picture.
    each_slot(phase_lists().moving, state_.instances.items.size(), type_changes_,
              [&](Instance& inst) {
                  if (!inst.live() || inst.image_speed == 0 || !sprites.valid(inst.sprite_index)) {
                      return;
                  }
                  const int count = sprites.get(inst.sprite_index).frames;
                  const double frames = count > 0 ? count : 1;
                  inst.image_index += inst.image_speed;
                  bool ended = false;
                  if (inst.image_index >= frames) {
                      inst.image_index -= frames * std::floor(inst.image_index / frames);
                      ended = true;
                  } else if (inst.image_index < 0) {
                      inst.image_index += frames * std::ceil(-inst.image_index / frames);
                      if (inst.image_index >= frames) {
                          inst.image_index -= frames;
                      }
                      ended = true;
                  }
                  if (ended && (inst.handles_ & handles_animation_end) != 0) {
                      inst.on_animation_end();
                  }
              });
}

const std::vector<Instance*>& World::draw_order() {
    if (!draw_order_valid_) {
        draw_order_valid_ = true;
        draw_order_.clear();
        for (const auto& inst : state_.instances.items) {
            draw_order_.push_back(inst.get());
        }
        // Larger depth draws further back; at one depth, creation order.
        std::sort(draw_order_.begin(), draw_order_.end(), [](const Instance* a, const Instance* b) {
            return a->depth_ != b->depth_ ? a->depth_ > b->depth_ : a->id_ < b->id_;
        });
    }
    return draw_order_;
}

void World::phase_draw() {
    std::vector<DrawEntry>& entries = draw_entries_;
    entries.clear();
    // Drawing into the world's own null canvas shows nothing, so particle systems (whose
    // drawing changes nothing) are left out, and so are instances whose draw event only
    // draws: their own sprite, or a type's that says so.
    std::vector<ParticleWorld::SystemDepth> systems;
    if (canvas_ != &null_canvas_) {
        systems = state_.particles.systems();
        std::stable_sort(systems.begin(), systems.end(),
                         [](const auto& a, const auto& b) { return a.depth > b.depth; });
    }
    // A system draws after the instances of its depth.
    const bool shown = canvas_ != &null_canvas_;
    auto next_system = systems.begin();
    for (Instance* inst : shown ? draw_order() : phase_lists().drawers) {
        if (!inst->live() || !inst->visible) {
            continue;
        }
        for (; next_system != systems.end() && next_system->depth > inst->depth_; ++next_system) {
            entries.push_back({nullptr, 0, next_system->id});
        }
        entries.push_back({inst, inst->id_, no_particle_system});
    }
    for (; next_system != systems.end(); ++next_system) {
        entries.push_back({nullptr, 0, next_system->id});
    }
    canvas_->begin_frame();
    if (state_.room >= 0 && room_def().background) {
        room_def().background(*this, *canvas_);
    }
    const std::uint64_t type_changes = type_changes_;
    for (const DrawEntry& e : entries) {
        if (e.instance != nullptr) {
            // After a type change in this phase an id may stand for a new object.
            Instance* inst = type_changes == type_changes_ ? e.instance : find_any(e.id);
            if (inst && inst->live() && inst->visible) {
                inst->on_draw(*canvas_);
            }
        } else if (state_.particles.system_exists(e.system)) {
            canvas_->set_blend(Blend::normal);
            state_.particles.draw(e.system, *canvas_);
        }
    }
    canvas_->set_blend(Blend::normal);
    canvas_->end_frame();
}

} // namespace engine
