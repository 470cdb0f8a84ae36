#pragma once

#include "engine/runtime/world.hpp"
#include "game/board/colour.hpp"

#include <cstdint>
#include <vector>

namespace game {

class Dragon;

// A teleport is a gate on one tile with one opening: its side, 1 top, 2 bottom, 3 left,
// 4 right. The layout places a part (colour and side) and a rune on the tile; the part
// puts up the frame and the light and, one frame later, becomes the base.

// The rune colour index: red 0, green 1, blue 2, yellow 3, grey 4.
constexpr int rune_index(Colour c) {
    return colour_code(c) - 1;
}
constexpr Colour rune_colour(int index) {
    return static_cast<Colour>(index + 1);
}

// obj_tp_red_top and its nineteen siblings (colour x opening side).
class TeleportPart : public engine::Object<TeleportPart> {
public:
    TeleportPart(Colour c, int opening) : colour(c), side(opening) {}

    Colour colour;
    int side;
    int painted = -1;

    void on_create() override;
    void on_timer(int index) override;
    void on_draw(engine::Canvas&) override {}
};

// obj_tp_base_red and its colours: the body. Dragons of other colours stop at it (their
// blocker lists); the grey one stops all four.
class TeleportBase : public engine::Object<TeleportBase> {
public:
    explicit TeleportBase(Colour c) : colour(c) {}

    Colour colour;
    int painted = -1; // rune colour index of a pending repaint, -1 none

    void on_create() override;
    void on_timer(int index) override;
};

// obj_tp_door: the frame around the opening.
class TeleportFrame : public engine::Object<TeleportFrame> {
public:
    int side = 2;

    void on_create() override;
    void on_draw(engine::Canvas& canvas) override;
};

// obj_tp_light: the teleport's coloured light, at the tile's centre, turned to its side.
class TeleportLight : public engine::Object<TeleportLight> {
public:
    Colour colour = Colour::grey;
    int painted = -1;

    void on_create() override;
    void on_timer(int index) override;

    // Shows the light of colour c at once.
    void recolour(Colour c);
    // Forgets a pending repaint: painted -1 and timer 0 off. The rewind of a rune's
    // repaint needs it, or the light would still turn to the undone colour.
    void cancel_repaint();
};

// obj_tp_rune_base and the eighteen paired runes obj_tp_rune1_1 ... obj_tp_rune9_2: the
// rune carries the teleport's behaviour. It receives its dragon, times the trip and
// takes the paint. Its colour is its image (the rune colour index).
class Rune : public engine::Object<Rune> {
public:
    // pair 1 to 9 and half 1 or 2; pair 0 is the bare rune, which has no partner.
    Rune(int pair_id, int pair_half) : pair(pair_id), half(pair_half) {}

    int pair;
    int half;
    engine::Handle rune_that; // the partner, or none
    int tp_side = 0;
    // Where the partner lies: 1 up-left, 2 up, 3 up-right, 4 left, 5 right, 6 down-left,
    // 7 down, 8 down-right; 0 without a partner or on the same position.
    int point_side = 0;
    int fake_tp = 0; // 1 while the trip under way is fake; for good without a partner
    int painted = -1;

    int colour_index() const;
    Colour colour() const { return rune_colour(colour_index()); }
    Rune* partner() const;

    void on_create() override;
    void on_collision(engine::Instance& other) override;
    void on_timer(int index) override;
    void on_press() override;
    void on_leave() override;
    void on_click() override;
    void on_draw(engine::Canvas& canvas) override;

    void script_tp_rune_create(const Rune* partner);
    void script_tp_rune_collision(const Rune* partner, Dragon& d, int k);

    // Shows colour c at once, its pending repaint and trips called off (the rewind).
    void recolour(Colour c);

private:
    bool partner_front_blocked(const Rune& partner, Colour traveller) const;
};

// obj_tp_se_in and obj_tp_se_out: the entry and exit flashes, one run of their animation.
class TeleportFlash : public engine::Object<TeleportFlash> {
public:
    void on_create() override;
    void on_animation_end() override;
};

// obj_tp_pointer: while the button is held on a rune with a partner, the L-shaped line of
// light from the rune along its column to the partner's row, then along that row.
class TeleportPointer : public engine::Object<TeleportPointer> {
public:
    int pointer_color = 0;
    int pointer_side = 1;
    double other_x = 0;
    double other_y = 0;

    void on_create() override;
    void on_draw(engine::Canvas& canvas) override;
};

// One piece of the pointer's line: an image of spr_tp_pointer at a tile position.
struct PointerPiece {
    int image;
    double x;
    double y;
    bool operator==(const PointerPiece&) const = default;
};

// The pieces from the rune at (x, y) to the partner at (px, py), for a shape 1 to 8, in
// drawing order.
std::vector<PointerPiece> tp_pointer_pieces(double x, double y, double px, double py, int shape);
// Draws them additively in the tint of the rune colour index.
void script_tp_pointer(engine::Canvas& canvas, double x, double y, double px, double py, int shape,
                       int colour_index);
engine::Colour pointer_tint(int colour_index);

engine::TypeId teleport_part_type(Colour c, int side);
engine::TypeId teleport_base_type(Colour c);
// pair 0 for obj_tp_rune_base.
engine::TypeId rune_type(int pair, int half);

// The rewind of a rune's repaint at the recorded (x, y): the rune, its light and its
// base show `old` again, in place, and nothing of the repaint stays pending.
void undo_rune_repaint(engine::World& w, int x, int y, Colour old);

// For the solver: no trip or repaint pending; and the runes' colours by tile, sorted.
bool teleports_quiet(const engine::World& w);
void key_teleports(const engine::World& w, std::vector<std::int32_t>& key);

void register_teleport_types(engine::TypeRegistry& types);

} // namespace game
