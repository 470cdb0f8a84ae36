/*
 * Keeps object types in a vector whose position is the TypeId, with an index from name to id.
 * Types are added with their parents, collision partners and sprites given as names, so they can
 * arrive in any order. finalize() then resolves those names to ids and builds each type's lineage,
 * which is_a() searches. An unknown name or a parent cycle ends the process with a message.
 */
#include "engine/runtime/types.hpp"

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace engine {

namespace {
[[noreturn]] void die_unknown(std::string_view what, std::string_view name) {
    // A string_view need not end in a null, hence the explicit lengths.
    std::fprintf(stderr, "dragonslide: unknown %.*s '%.*s'\n", static_cast<int>(what.size()),
                 what.data(), static_cast<int>(name.size()), name.data());
    std::abort();
}
} // namespace

TypeId TypeRegistry::add(std::string name, TypeSpec spec, InstanceFactory factory) {
    // Any addition may leave resolved ids and lineages out of date until finalize() runs again.
    finalized_ = false;
    if (const TypeId existing = find(name); existing != no_type) {
        // Adding a known name replaces its spec and factory but keeps the id, so ids already
        // handed out stay valid.
        TypeInfo& info = types_[static_cast<std::size_t>(existing)];
        info.spec = std::move(spec);
        info.factory = std::move(factory);
        return existing;
    }
    TypeInfo info;
    info.name = name;
    info.id = static_cast<TypeId>(types_.size());
    info.spec = std::move(spec);
    info.factory = std::move(factory);
    index_.emplace(std::move(name), info.id);
    types_.push_back(std::move(info));
    return types_.back().id;
}

TypeId TypeRegistry::find(std::string_view name) const {
    // The game asks for the same few names in its events, each time from the same
    // literal: a small cache by the name's address spares hashing it. The address is only
    // a hint; the name itself is compared, so a reused buffer or another registry at the
    // same place finds what the index finds.
    struct Recent {
        const char* data = nullptr;
        TypeId id = no_type;
    };
    thread_local std::array<Recent, 64> recent{};
    // Addresses 512 bytes apart share one of the 64 slots and merely replace each other's entry.
    // Each thread has its own table, so no lock is needed for it.
    Recent& r = recent[(reinterpret_cast<std::uintptr_t>(name.data()) >> 3) % recent.size()];
    if (r.data == name.data() && r.id >= 0 && static_cast<std::size_t>(r.id) < types_.size() &&
        types_[static_cast<std::size_t>(r.id)].name == name) {
        return r.id;
    }
    const auto it = index_.find(name);
    if (it == index_.end()) {
        // Misses aren't cached, so a type added later is found at once.
        return no_type;
    }
    r = {name.data(), it->second};
    return it->second;
}

TypeId TypeRegistry::require(std::string_view name) const {
    const TypeId id = find(name);
    if (id == no_type) {
        die_unknown("object type", name);
    }
    return id;
}

bool TypeRegistry::is_a(TypeId type, TypeId ancestor) const {
    if (type < 0 || ancestor < 0) {
        return false;
    }
    // The lineage starts with the type itself, so a type counts as its own ancestor.
    for (const TypeId t : get(type).lineage) {
        if (t == ancestor) {
            return true;
        }
    }
    return false;
}

void TypeRegistry::finalize() {
    for (TypeInfo& info : types_) {
        info.parent = info.spec.parent.empty() ? no_type : require(info.spec.parent);
        // Cleared before refilling, so a repeated finalize() doesn't pile up duplicates.
        info.collides_with.clear();
        for (const std::string& other : info.spec.collides_with) {
            info.collides_with.push_back(require(other));
        }
        info.sprite = no_sprite;
        if (!info.spec.sprite.empty()) {
            info.sprite = SpriteRegistry::global().find(info.spec.sprite);
            if (info.sprite == no_sprite) {
                die_unknown("sprite", info.spec.sprite);
            }
        }
    }
    // A second pass, because walking up the chain needs every parent resolved first.
    for (TypeInfo& info : types_) {
        info.lineage.clear();
        for (TypeId t = info.id; t != no_type; t = types_[static_cast<std::size_t>(t)].parent) {
            // A chain without a cycle holds each type at most once, so growing past the number of
            // types proves a loop.
            if (info.lineage.size() > types_.size()) {
                std::fprintf(stderr, "dragonslide: type '%s' has a parent cycle\n",
                             info.name.c_str());
                std::abort();
            }
            info.lineage.push_back(t);
        }
    }
    finalized_ = true;
}

} // namespace engine
