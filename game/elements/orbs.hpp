#pragma once

#include "engine/runtime/world.hpp"
#include "game/board/colour.hpp"

#include <cstdint>
#include <vector>

namespace game {

// obj_orb_red_on / obj_orb_red_off and their colours, grey included: a laser across one
// corridor tile, its two emitters in the neighbouring tiles. Lit, its beam (the mask,
// the whole tile) stops the dragons of other colours while they slide; dark, it stops
// nothing. Switching replaces the instance by the other state's type at the same place.
class Orb : public engine::Object<Orb> {
public:
    Orb(Colour c, bool is_lit) : colour(c), lit(is_lit) {}

    Colour colour;
    bool lit;
    int vertical = 0;     // 1 with a tower wall above and below: the beam runs up and down
    double my_alpha = 1;  // the beam's opacity; its own dragon dims it while passing
    int cblind_frame = 0; // of spr_cblind_orb

    void on_create() override;
    void on_step() override;
    void on_click() override;
    void on_timer(int index) override;
    void on_draw(engine::Canvas& canvas) override;

    // The same orb in the other state, any pending recolour carried over.
    void switch_state();
    // A dark orb's relighting test: its dragon exists and stands on no button of its
    // colour, and no golem wall holds one (grey: no golem wall at all).
    bool may_relight() const;
};

// obj_orb_red_button and its colours, grey included: held down by its dragon or a golem
// wall (grey: a golem wall only), and while down every lit orb of its colour goes dark.
class OrbButton : public engine::Object<OrbButton> {
public:
    explicit OrbButton(Colour c) : colour(c) {}

    Colour colour;
    int paintable = 1; // 0 while held down: no paint then

    bool down() const { return image_index >= 1; }
    // Its dragon or a golem wall stands on it.
    bool held() const;

    void on_create() override;
    void on_step() override;
    void on_click() override;
    void on_timer(int index) override;
    void on_draw(engine::Canvas& canvas) override;
};

engine::TypeId orb_type(Colour c, bool lit);
engine::TypeId orb_button_type(Colour c);

// For the solver: no recolour pending and every button and orb in the state its step
// would leave it; and the orbs' and buttons' part of a board's key (type and tile, the
// buttons' state), sorted.
bool orbs_quiet(const engine::World& w);
void key_orbs(const engine::World& w, std::vector<std::int32_t>& key);

void register_orb_types(engine::TypeRegistry& types);

} // namespace game
