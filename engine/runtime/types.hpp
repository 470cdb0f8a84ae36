#pragma once

#include "engine/gfx/sprite.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class Instance;

using TypeId = std::int32_t;
inline constexpr TypeId no_type = -1;

using InstanceFactory = std::function<std::unique_ptr<Instance>()>;

// What a type declares when it is registered.
struct TypeSpec {
    int depth = 0;
    // Collision box relative to the position, edges included; empty = no mask: the
    // instance never collides and gets no pointer events.
    MaskRect mask{};
    // The sprite an instance starts with (no_sprite for none).
    std::string sprite;
    // Names of the types whose overlap fires this type's collision event. A parent
    // type stands for all its descendants.
    std::vector<std::string> collides_with;
    // A parent type: queries and collisions that name the parent find this type too.
    std::string parent;
    // Survives room changes (the game-wide controller).
    bool persistent = false;
    // Fixed terrain: an instance stays where it was made and shows one still picture
    // (no speed, image_speed 0; its position is never assigned), so motion and
    // animation pass it by and its collision box is worked out once while no instance
    // comes or goes.
    bool fixed = false;
    // Stays where it was made (its position is never assigned) though it may animate and
    // change type (a door, a chain): like fixed terrain's, its collision box is worked out
    // once while no instance comes or goes. Fixed terrain stays too.
    bool stays = false;
    bool stays_put() const { return fixed || stays; }
    // Its draw event only draws (it changes no state), so where nothing is shown (the
    // null canvas) it need not run.
    bool draws_only = false;
    // Its step event only makes looks (a splash), so where cosmetic effects are off (the
    // solver) it does not run.
    bool cosmetic_step = false;
    bool visible = true;
};

struct TypeInfo {
    std::string name;
    TypeId id = no_type;
    TypeSpec spec;
    InstanceFactory factory;
    SpriteId sprite = no_sprite;
    TypeId parent = no_type;
    std::vector<TypeId> collides_with;
    // This type and every ancestor, nearest first.
    std::vector<TypeId> lineage;
};

// Every object type by name. Types are added at start-up; names are resolved (parents,
// collision partners, sprites) by finalize(), which a World calls when it is made.
class TypeRegistry {
public:
    TypeId add(std::string name, TypeSpec spec, InstanceFactory factory);
    template <typename T, typename... Args>
    TypeId add(std::string name, TypeSpec spec, Args... args) {
        return add(std::move(name), std::move(spec), [args...]() -> std::unique_ptr<Instance> {
            return std::make_unique<T>(args...);
        });
    }

    TypeId find(std::string_view name) const;
    // Aborts with the name when the type does not exist.
    TypeId require(std::string_view name) const;
    const TypeInfo& get(TypeId id) const { return types_[static_cast<std::size_t>(id)]; }
    std::size_t size() const { return types_.size(); }
    // True when `type` is `ancestor` or descends from it.
    bool is_a(TypeId type, TypeId ancestor) const;

    // Resolves names; aborts naming the first unknown one. Safe to call again.
    void finalize();
    bool finalized() const { return finalized_; }

private:
    std::vector<TypeInfo> types_;
    // Looked up by a string_view without making a string: the game asks for types by
    // name in its events.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const {
            return std::hash<std::string_view>{}(s);
        }
    };
    std::unordered_map<std::string, TypeId, NameHash, std::equal_to<>> index_;
    bool finalized_ = false;
};

} // namespace engine
