#pragma once

#include "engine/runtime/types.hpp"
#include "game/board/colour.hpp"

#include <array>
#include <vector>

namespace game {

// Type ids the board reads often, indexed by colour code (0 unused) where coloured.
// Filled once when the game's types are registered.
struct BoardTypes {
    std::array<engine::TypeId, 6> dragon{};
    std::array<engine::TypeId, 6> exit{};
    std::array<engine::TypeId, 6> splash{};
    engine::TypeId wall = engine::no_type;
    engine::TypeId level_menu = engine::no_type;
    engine::TypeId select_arrows = engine::no_type;
    engine::TypeId sleep_z = engine::no_type;
    // What stops a dragon of each colour, in the look-ahead's order; the lit orbs that
    // stop it, apart, since they only stop a dragon that is moving.
    std::array<std::vector<engine::TypeId>, 6> blockers;
    std::array<std::vector<engine::TypeId>, 6> lit_orbs;
    std::vector<engine::TypeId> dragons; // the four dragon types

    engine::TypeId dragon_of(Colour c) const { return dragon[static_cast<std::size_t>(c)]; }
};

BoardTypes& board_types();

} // namespace game
