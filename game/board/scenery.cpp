/*
 * Draws a board's surroundings: the floor picture, scattered decorations, glowing light sources,
 * the darkness they are cut out of, and the washes, fades and splash laid over them.
 * register_scenery_types has to run first, because it fills the two type lists that
 * LightMap::on_create and release_light_maps walk. A light map reads the walls and the light
 * sources once, when it is created, and afterwards draws only the finished picture. Random choices
 * come from the world's fx_rng, and each drawing that changes the canvas's blend mode sets it back
 * to normal for whatever is drawn next.
 */
#include "game/board/scenery.hpp"

#include "game/board/board_types.hpp"
#include "game/board/sound.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace game {

namespace {

constexpr int tile = 64;

// Depths: the floor's own layers lie under the walls (100), the light map over the
// board and under the dragons (50), so they stay readable in the dark; the light
// sources shine over the map; the fades cover everything, the HUD included.
constexpr int depth_decorations = 200;
constexpr int depth_floor_tint = 190;
constexpr int depth_light_map = 60;
constexpr int depth_light_sources = 55;
// Lower depths are drawn over higher ones, so at 25 the splash covers the dragons at 50.
constexpr int depth_purple_splash = 25;
constexpr int depth_fades = -10000;

constexpr double glow_alpha = 0.3;
// The circle lights about two tiles across; the halo around a source reaches a little
// further onto the floor than the light it cuts out of the darkness.
constexpr double glow_scale = 1.5;
// Opacity of the black before anything is cut out of it; spots that neither a floor square nor a
// light circle reaches keep this value.
constexpr double darkness = 0.95;
// Strength with which a floor square erases the black: under an opaque part of the square, 0.95 *
// (1 - 0.95) leaves about 0.05, so open floor is almost clear while walls stay dark.
constexpr double floor_light = 0.95;
constexpr engine::Colour torch_glow = engine::Colour::rgb(0xFFFF90);

// The light sources, in the order the light map cuts them out.
std::vector<engine::TypeId>& light_source_types() {
    // Filled at registration. Types in this list must derive from LightDecoration, because the
    // light map casts the instances it finds to that class.
    static std::vector<engine::TypeId> types;
    return types;
}

// Holds both light map types, so that release_light_maps reaches whichever of them a room uses.
std::vector<engine::TypeId> light_map_types;

engine::SpriteId lighting_circle() {
    static const engine::SpriteId id = engine::sprite_id("spr_lighting_circle");
    return id;
}

// One run of a floor style's decorations: `count` of them from a strip of `images`.
struct DecorationRun {
    const char* sprite;
    int count;
    int images;
};

// Takes RandomBg's bg_index, which is one more than the floor style: index 1 picks the spr_floor0
// pictures. Index 0 gives an empty list, so nothing is scattered. The image count of a run is the
// upper limit for its random picture and has to fit the sprite's strip.
std::vector<DecorationRun> decoration_set(int bg_index) {
    switch (bg_index) {
    case 1:
        return {{"spr_floor0_deco1", 10, 9}, {"spr_floor0_deco2", 15, 7}};
    case 2:
        return {
            {"spr_floor1_deco1", 8, 7}, {"spr_floor1_deco2", 12, 12}, {"spr_floor1_deco3", 3, 3}};
    case 3:
        return {{"spr_floor2_deco1", 12, 7},
                {"spr_floor2_deco2", 15, 3},
                {"spr_floor2_deco3", 5, 3},
                {"spr_floor2_deco4", 8, 5},
                {"spr_floor2_deco5", 8, 4}};
    default:
        return {};
    }
}

// Opacities step in tenths; counting them keeps ten steps exactly ten.
double step_tenth(double alpha, int direction) {
    // Rounding to whole tenths removes the error that repeated adding of 0.1 builds up: 1.0 less
    // 0.1 ten times leaves a tiny positive rest, and a fade testing for zero would need an
    // eleventh step. Here 0.7 with direction -1 becomes round(6) / 10 = 0.6, and the clamp holds
    // the ends at 0 and 1.
    return std::clamp(std::round(alpha * 10 + direction) / 10, 0.0, 1.0);
}

void fill_room(const engine::Instance& self, engine::Canvas& canvas, engine::Colour c,
               double alpha) {
    const engine::World& w = self.world();
    canvas.rect(0, 0, w.room_width() - 1, w.room_height() - 1, c, alpha);
}

} // namespace

// ---------------------------------------------------------------- floor decorations

void RandomBg::on_create() {
    engine::World& w = world();
    // 1. Free tiles of the scatter area: no wall over the tile's middle. The HUD
    //    column, the top row and everything past column 18 or row 10 stay bare.
    for (int col = 3; col <= 18; ++col) {
        for (int row = 1; row <= 10; ++row) {
            const int cx = col * tile;
            const int cy = row * tile;
            // The walls must already stand when this runs, since the list is not built again. The
            // loops test 16 columns by 10 rows, so at most 160 tiles are kept.
            if (!w.at_point(cx + 31, cy + 31, board_types().wall)) {
                empty_map_tile.push_back({cx, cy});
            }
        }
    }
    // 2. The set of the room's floor style.
    const int style = w.room_def().floor_style;
    // Styles 0, 1 and 2 become 1, 2 and 3; anything else becomes 0, which stands for a floor
    // without decorations.
    bg_index = style >= 0 && style <= 2 ? style + 1 : 0;
    // 3. With no free tile there is nowhere to put anything.
    if (empty_map_tile.empty()) {
        return;
    }
    engine::Rng& rng = w.fx_rng();
    const int last_tile = static_cast<int>(empty_map_tile.size()) - 1;
    for (const DecorationRun& run : decoration_set(bg_index)) {
        const engine::SpriteId sprite = engine::sprite_id(run.sprite);
        for (int i = 0; i < run.count; ++i) {
            // A tile is not taken off the list once used, so several decorations may share one and
            // a single free tile is enough for the whole set.
            const Tile& t = empty_map_tile[static_cast<std::size_t>(rng.irange(0, last_tile))];
            Decoration d;
            d.sprite = sprite;
            d.image = rng.irange(0, run.images - 1);
            // The offset runs from 10 to 63, which keeps the decoration's position inside its
            // 64-pixel tile; a tile at x = 192 gives 202 to 255.
            d.x = t.x + 10 + rng.irange(0, 53);
            d.y = t.y + 10 + rng.irange(0, 53);
            bg_object_array.push_back(d);
        }
    }
}

void RandomBg::on_draw(engine::Canvas& canvas) {
    if (bg_index == 0) {
        return;
    }
    // Drawn in the order they were scattered, so later runs of the set lie over earlier ones where
    // they overlap.
    for (const Decoration& d : bg_object_array) {
        canvas.sprite(
            {d.sprite, static_cast<double>(d.image), d.x, d.y, 1, 1, 0, engine::white, 1});
    }
}

// ---------------------------------------------------------------- light sources

void LightDecoration::draw_lit(engine::Canvas& canvas, engine::Colour picture,
                               engine::Colour glow) const {
    canvas.sprite({sprite_index, image_index, x, y, image_xscale, image_yscale, image_angle,
                   picture, image_alpha});
    // Additive blending brightens what is already on the canvas instead of covering it. The glow
    // sits at the light's centre, not at the instance's corner position, and ignores the
    // instance's own scale and angle.
    canvas.set_blend(engine::Blend::additive);
    canvas.sprite(
        {lighting_circle(), 0, light_x(), light_y(), glow_scale, glow_scale, 0, glow, glow_alpha});
    canvas.set_blend(engine::Blend::normal);
}

void Torch::on_create() {
    image_speed = 0.8;
}

void Torch::on_draw(engine::Canvas& canvas) {
    draw_lit(canvas, engine::white, torch_glow);
}

void Crystal::on_create() {
    engine::Rng& rng = world().fx_rng();
    image_speed = 0;
    my_colour = engine::Colour::rgb(
        rng.choose<std::uint32_t>({0xF0F0A0, 0xF0A0F0, 0xC0A0F0, 0xA0C0F0, 0xF0A0B0, 0xA0F0B0}));
    // Timers 0 and 1 hand over to each other: a rest of 60 to 80 frames, then 15 frames of
    // twinkle. The random part keeps crystals that were created together from twinkling in step.
    set_timer(0, 60 + rng.irange(0, 20));
}

void Crystal::on_timer(int index) {
    if (index == 0) {
        image_speed = 0.5; // the twinkle
        set_timer(1, 15);
    } else if (index == 1) {
        // Going back to the first picture before stopping matters, as the twinkle would otherwise
        // freeze on whichever picture it had reached.
        image_index = 0;
        image_speed = 0;
        set_timer(0, 60 + world().fx_rng().irange(0, 20));
    }
}

void Crystal::on_draw(engine::Canvas& canvas) {
    draw_lit(canvas, my_colour, my_colour);
}

void GlowingShroom::on_create() {
    engine::Rng& rng = world().fx_rng();
    image_speed = 0;
    // With the animation stopped, the picture picked here stays for good and selects one of the
    // four mushrooms.
    image_index = rng.irange(0, 3);
    my_colour = engine::Colour::rgb(rng.choose<std::uint32_t>(
        {0xB0F090, 0xD090F0, 0x90F0D0, 0x90D0F0, 0xA0F090, 0xF090D0, 0xDDDDDD}));
}

void GlowingShroom::on_draw(engine::Canvas& canvas) {
    draw_lit(canvas, my_colour, my_colour);
}

// ---------------------------------------------------------------- light map

void LightMap::on_create() {
    engine::World& w = world();
    engine::Canvas& canvas = w.canvas();
    const int width = w.room_width();
    const int height = w.room_height();
    // The darkness is put together on a temporary surface the size of the room: a sheet of black
    // first, then the floor squares and light circles erased from it. Walls and light sources have
    // to exist by now, because those added later leave no mark on the picture.
    const engine::ImageId light_surface = canvas.surface_create(width, height);
    if (light_surface == engine::no_image) {
        return; // no surface, no darkness: the room simply shows lit
    }
    // From here to surface_reset, drawing goes to the surface and not to the screen.
    canvas.surface_target(light_surface);
    canvas.surface_clear(light_surface, engine::black, 0);
    canvas.set_blend(engine::Blend::normal);
    canvas.rect(0, 0, width - 1, height - 1, engine::black, darkness);
    // Erasing multiplies the darkness by (1 - the picture's opacity x strength).
    canvas.set_blend(engine::Blend::erase);
    static const engine::SpriteId square = engine::sprite_id("spr_light_square");
    for (int ty = 0; ty < height; ty += tile) {
        for (int tx = 0; tx < width; tx += tile) {
            // The test point is the middle of the tile. Wall tiles are skipped and stay dark
            // except where a light circle reaches over them.
            if (!w.at_point(tx + 32, ty + 32, board_types().wall)) {
                canvas.sprite({square, 0, static_cast<double>(tx), static_cast<double>(ty), 1, 1, 0,
                               engine::white, floor_light});
            }
        }
    }
    // Circles erase from what the squares left, so the effects multiply. Where both pictures are
    // opaque, a strength of 0.5 turns the floor's 0.0475 into about 0.024.
    w.for_each(engine::Types(light_source_types()), [&](engine::Instance& source) {
        const auto& s = static_cast<const LightDecoration&>(source);
        canvas.sprite({lighting_circle(), 0, s.light_x(), s.light_y(), 1, 1, 0, engine::white,
                       circle_strength_});
    });
    canvas.set_blend(engine::Blend::normal);
    canvas.surface_reset();
    // The surface is freed once its content has been taken as an image. The room then owns that
    // image, so this class needs no clean-up of its own when the room ends.
    spr_light_capture = canvas.image_from_surface(light_surface);
    canvas.image_free(light_surface);
    w.own_image(spr_light_capture);
}

void release_light_maps(engine::World& w) {
    w.for_each(engine::Types(light_map_types), [&](engine::Instance& inst) {
        auto& map = static_cast<LightMap&>(inst);
        w.release_image(map.spr_light_capture);
        // Clearing the id makes on_draw skip the map from now on, so the released image is not
        // used again. It also makes the field ready to take another picture.
        map.spr_light_capture = engine::no_image;
    });
}

void LightMap::on_draw(engine::Canvas& canvas) {
    if (spr_light_capture != engine::no_image) {
        canvas.image(spr_light_capture, 0, 0, 1, 1, engine::white, 1);
    }
}

// ---------------------------------------------------------------- washes and fades

void FloorTint::on_draw(engine::Canvas& canvas) {
    fill_room(*this, canvas, tint_color, 0.25);
}

// Starting from 1, the tenth step reaches exactly 0 and removes the instance.
void FadeIn::on_step() {
    my_alpha = step_tenth(my_alpha, -1);
    if (my_alpha <= 0) {
        destroy();
    }
}

void FadeIn::on_draw(engine::Canvas& canvas) {
    fill_room(*this, canvas, engine::black, my_alpha);
}

// The clamp in step_tenth stops the opacity at 1, so further steps leave the screen black.
void FadeOut::on_step() {
    my_alpha = step_tenth(my_alpha, 1);
}

void FadeOut::on_draw(engine::Canvas& canvas) {
    fill_room(*this, canvas, engine::black, my_alpha);
}

void PurpleSplash::on_create() {
    image_speed = 0.5;
    play_sound(world(), "snd_dragon_exit", 1);
}

void PurpleSplash::on_animation_end() {
    destroy();
}

// ---------------------------------------------------------------- outlined text

void script_text_outline(engine::Canvas& canvas, const TextStyle& style, double x, double y,
                         std::string_view text, engine::Colour outline, engine::Colour fill) {
    // The ring is drawn before the fill so that the text itself ends up on top. All nine copies
    // share the style's font, alignment and opacity.
    static constexpr std::array<std::array<int, 2>, 8> ring{
        {{0, -2}, {-2, 0}, {2, 0}, {0, 2}, {-1, -1}, {-1, 1}, {1, -1}, {1, 1}}};
    for (const auto& [dx, dy] : ring) {
        canvas.text(style.font, x + dx, y + dy, text, style.halign, style.valign, outline,
                    style.alpha);
    }
    canvas.text(style.font, x, y, text, style.halign, style.valign, fill, style.alpha);
}

// ---------------------------------------------------------------- the room's floor

std::function<void(const engine::World&, engine::Canvas&)> floor_background(int floor_style) {
    // An empty function is the answer for a style without a picture, so the caller must test the
    // result before calling it. This check also keeps the array index below within 0 to 2.
    if (floor_style < 0 || floor_style > 2) {
        return {};
    }
    // Rooms are made before the sprites may exist, so the picture is looked up late.
    return [floor_style](const engine::World& w, engine::Canvas& canvas) {
        static const std::array<engine::SpriteId, 3> pictures{engine::sprite_id("spr_floor0_bg"),
                                                              engine::sprite_id("spr_floor1_bg"),
                                                              engine::sprite_id("spr_floor2_bg")};
        const engine::SpriteId picture = pictures[static_cast<std::size_t>(floor_style)];
        const engine::SpriteDef& def = engine::SpriteRegistry::global().get(picture);
        // The floor is opaque: drawn without blending, and repeated over a larger room.
        canvas.set_blend(engine::Blend::none);
        // Steps by the picture's own size, which must not be zero, and starts a copy wherever room
        // is left: a picture 640 wide in a room 1000 wide is drawn at x = 0 and x = 640.
        for (int y = 0; y < w.room_height(); y += def.height) {
            for (int x = 0; x < w.room_width(); x += def.width) {
                canvas.sprite({picture, 0, static_cast<double>(x), static_cast<double>(y), 1, 1, 0,
                               engine::white, 1});
            }
        }
        canvas.set_blend(engine::Blend::normal);
    };
}

void register_scenery_types(engine::TypeRegistry& types) {
    engine::TypeSpec deco;
    deco.depth = depth_decorations;
    engine::TypeSpec background = deco;
    background.draws_only = true;
    types.add<RandomBg>("obj_random_bg", background);

    std::vector<engine::TypeId>& sources = light_source_types();
    // Emptied first, so that registering again does not list a source type twice and have its
    // circles cut twice.
    sources.clear();
    engine::TypeSpec source;
    source.depth = depth_light_sources;
    source.draws_only = true; // the light map reads the sources; their drawing changes nothing
    for (const char* view : {"front", "side"}) {
        const std::string v = view;
        source.sprite = "spr_torch_" + v;
        sources.push_back(types.add<Torch>("obj_torch_" + v, source));
        source.sprite = "spr_crystal_" + v;
        sources.push_back(types.add<Crystal>("obj_crystal_" + v, source));
        source.sprite = "spr_glowing_shroom_" + v;
        sources.push_back(types.add<GlowingShroom>("obj_glowing_shroom_" + v, source));
    }

    engine::TypeSpec light;
    light.depth = depth_light_map;
    // The last argument is the circle strength: 0.95 cuts nearly all of the black away at a light,
    // 0.5 only half of it.
    light_map_types = {types.add<LightMap>("obj_light2", light, 0.95),
                       types.add<LightMap>("obj_light1", light, 0.5)};

    engine::TypeSpec wash;
    wash.depth = depth_floor_tint;
    types.add<FloorTint>("obj_floor_tint", wash);

    engine::TypeSpec fade;
    fade.depth = depth_fades;
    types.add<FadeIn>("obj_fade_in", fade);
    types.add<FadeOut>("obj_fade_out", fade);

    engine::TypeSpec splash;
    splash.depth = depth_purple_splash;
    splash.sprite = "spr_purple_splash";
    types.add<PurpleSplash>("obj_purple_splash", splash);
}

} // namespace game
