#pragma once

#include "engine/runtime/world.hpp"
#include "game/board/colour.hpp"

#include <cstdint>
#include <vector>

namespace game {

// obj_chains_red and its colours, grey included: chains barring one tile. The dragon of
// their colour breaks them by sliding in and slides on; every other dragon stops at them
// as at a wall. Grey chains stop all four and break only under the minotaur.
class Chains : public engine::Object<Chains> {
public:
    explicit Chains(Colour c) : colour(c) {}

    Colour colour;
    int vertical = 0;     // 1: walls above and below, the chains hang across the corridor
    int double_check = 0; // 1: a bumper beside them may still turn a dragon about to break them
    int breaking = 0;     // 1 while a delayed break waits
    double check = -1;    // the breaking dragon's direction when the wait began, -1 none
    int wait_over = 0;    // 1 from the wait's end to the step that decides it
    double ring_size = 1;
    double ring_change = 0.005;

    void on_create() override;
    void on_collision(engine::Instance& other) override;
    void on_timer(int index) override;
    void on_step() override;
    void on_click() override;
    void on_draw(engine::Canvas& canvas) override;

    // The break itself: the break animation starts here and the chains end. Logging is
    // the caller's: the dragon's triplet, or the minotaur's own record.
    void shatter();

private:
    void break_by_dragon();
};

// obj_chains_red_break and its colours: the 16-frame burst of links left by broken chains.
class ChainsBreak : public engine::Object<ChainsBreak> {
public:
    explicit ChainsBreak(Colour c) : colour(c) {}
    Colour colour;

    void on_create() override;
    void on_timer(int index) override;
    void on_draw(engine::Canvas& canvas) override;
};

engine::TypeId chains_type(Colour c);
engine::TypeId chains_break_type(Colour c);

// The rewind of effect_chain_broken by the dragon of colour c: its break animations go
// and the chains stand at (x, y) again.
void undo_chain_broken(engine::World& w, Colour c, int x, int y);

// For the solver: no delayed break waits; and the chains' part of a board's key (colour
// and tile, sorted).
bool chains_quiet(const engine::World& w);
void key_chains(const engine::World& w, std::vector<std::int32_t>& key);

void register_chains_types(engine::TypeRegistry& types);

} // namespace game
