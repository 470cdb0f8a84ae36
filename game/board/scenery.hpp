#pragma once

#include "engine/runtime/world.hpp"

#include <functional>
#include <string_view>
#include <vector>

namespace game {

// obj_random_bg: floor decorations scattered once over the free tiles of the play area,
// from the set of the room's floor style.
class RandomBg : public engine::Object<RandomBg> {
public:
    struct Tile {
        int x = 0;
        int y = 0;
    };
    struct Decoration {
        int image = 0;
        engine::SpriteId sprite = engine::no_sprite;
        double x = 0;
        double y = 0;
    };

    std::vector<Tile> empty_map_tile;
    std::vector<Decoration> bg_object_array;
    int bg_index = 0; // 1 to 3 for floor styles 0 to 2; 0 draws nothing

    void on_create() override;
    void on_draw(engine::Canvas& canvas) override;
};

// What the light-giving decorations share. They stand on their tile like every board
// element (the position is its top-left corner); picture, glow and light are centred
// 32 pixels in.
class LightDecoration : public engine::Instance {
public:
    double light_x() const { return x + 32; }
    double light_y() const { return y + 32; }

protected:
    // The picture in `picture`, then the glow added over it in `glow`.
    void draw_lit(engine::Canvas& canvas, engine::Colour picture, engine::Colour glow) const;
};

// obj_torch_front, obj_torch_side: a burning torch, drawn untinted with a warm glow.
class Torch : public engine::Object<Torch, LightDecoration> {
public:
    void on_create() override;
    void on_draw(engine::Canvas& canvas) override;
};

// obj_crystal_front, obj_crystal_side: a crystal in one of six tints that twinkles
// every two or three seconds.
class Crystal : public engine::Object<Crystal, LightDecoration> {
public:
    engine::Colour my_colour = engine::white;
    void on_create() override;
    void on_timer(int index) override;
    void on_draw(engine::Canvas& canvas) override;
};

// obj_glowing_shroom_front, obj_glowing_shroom_side: one of four mushrooms in one of
// seven tints.
class GlowingShroom : public engine::Object<GlowingShroom, LightDecoration> {
public:
    engine::Colour my_colour = engine::white;
    void on_create() override;
    void on_draw(engine::Canvas& canvas) override;
};

// obj_light2 and obj_light1: the room's darkness with the floor and the light sources
// cut out of it, built once into an image that the room owns.
class LightMap : public engine::Object<LightMap> {
public:
    explicit LightMap(double circle_strength) : circle_strength_(circle_strength) {}
    engine::ImageId spr_light_capture = engine::no_image;
    void on_create() override;
    void on_draw(engine::Canvas& canvas) override;

private:
    double circle_strength_;
};

// Frees the light maps' pictures: for the victory, which shows a capture of the board
// from then on, so that the capture can take a light map's place.
void release_light_maps(engine::World& w);

// obj_floor_tint: a coloured wash over the floor.
class FloorTint : public engine::Object<FloorTint> {
public:
    engine::Colour tint_color = engine::white;
    void on_draw(engine::Canvas& canvas) override;
};

// obj_fade_in: black that clears in 10 frames, then goes.
class FadeIn : public engine::Object<FadeIn> {
public:
    double my_alpha = 1;
    void on_step() override;
    void on_draw(engine::Canvas& canvas) override;
};

// obj_fade_out: black that closes in 10 frames and stays until the room changes.
class FadeOut : public engine::Object<FadeOut> {
public:
    double my_alpha = 0;
    void on_step() override;
    void on_draw(engine::Canvas& canvas) override;
};

// obj_purple_splash: a one-shot splash where a summon acts; it counts no dragon out.
class PurpleSplash : public engine::Object<PurpleSplash> {
public:
    void on_create() override;
    void on_animation_end() override;
};

// How a text is set: what the caller would otherwise have chosen before drawing.
struct TextStyle {
    engine::Font font = engine::Font::sans_bold;
    engine::HAlign halign = engine::HAlign::left;
    engine::VAlign valign = engine::VAlign::top;
    double alpha = 1;
};

// Draws `text` with a ring of eight copies in `outline` (2 pixels out along the axes,
// 1 on the diagonals), then once at (x, y) in `fill`.
void script_text_outline(engine::Canvas& canvas, const TextStyle& style, double x, double y,
                         std::string_view text, engine::Colour outline, engine::Colour fill);

// The background of a level room of floor style 0, 1 or 2; empty for any other value.
std::function<void(const engine::World&, engine::Canvas&)> floor_background(int floor_style);

void register_scenery_types(engine::TypeRegistry& types);

} // namespace game
