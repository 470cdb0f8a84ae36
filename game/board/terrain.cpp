/*
 * Builds the board's tiles and the short effects that play on them. register_terrain_types must
 * run before any tile is created, since it stores the wall type and the effect types that the
 * tiles look up. On creation, walls, thorns, crystal tiles and water pick a picture from their
 * neighbours through script_tile. After that, timers and steps add leaves, glints and splashes,
 * which remove themselves when their animation ends, while the electricity stays and switches
 * itself on and off.
 */
#include "game/board/terrain.hpp"

#include "assets/sprites/terrain/autotile.hpp"
#include "game/board/board_types.hpp"

namespace game {

namespace {

namespace at = assets::terrain;

// The effect types the terrain creates, looked up once at registration.
struct EffectTypes {
    engine::TypeId thorns_leaves = engine::no_type;
    engine::TypeId water_blick = engine::no_type;
    engine::TypeId water_splash = engine::no_type;
    engine::TypeId crystall_electricity = engine::no_type;
    engine::TypeId water_gate = engine::no_type;
};

// One shared record, written by register_terrain_types and read whenever a tile creates an effect
// or a water gate looks for its neighbours.
EffectTypes& effect_types() {
    static EffectTypes types;
    return types;
}

// Stops the strip on the tile's auto-tiled picture.
void take_tile_picture(engine::Instance& self) {
    // The strip holds the different joins and not an animation, so it has to stand still or the
    // tile would run through them.
    self.image_speed = 0;
    self.image_index = script_tile(self);
}

// The dragon of `colour` when it overlaps the tile while sliding, else null.
const engine::Instance* sliding_dragon_over(const engine::Instance& self, Colour colour) {
    // A dragon at rest on the tile has speed 0 and gives null, so effects appear only while it
    // moves.
    const engine::Instance* d =
        self.world().place_meeting(self, self.x, self.y, board_types().dragon_of(colour));
    return d != nullptr && d->speed != 0 ? d : nullptr;
}

} // namespace

// Collects the tiles of the same type once, tests the eight surrounding places against them and
// turns the answers into two bit masks, from which autotile_picture chooses the picture. The
// result reflects the neighbours present at the time of the call, so tiles that should join must
// already exist.
int script_tile(const engine::Instance& self) {
    const engine::World& w = self.world();
    const engine::SpriteRegistry& sprites = engine::SpriteRegistry::global();
    // The distance to a neighbour is the sprite's width; 64 stands in when the tile has no valid
    // sprite.
    const double size =
        sprites.valid(self.sprite_index) ? sprites.get(self.sprite_index).width : 64;
    const std::vector<engine::Instance*> kin = w.collect(self.type());
    // Only the very same type joins: a child type (a tower wall under obj_wall) does not.
    auto present = [&](double dx, double dy) {
        for (const engine::Instance* other : kin) {
            // This tile is asked about as if it stood one step away, and it must not count as its
            // own neighbour.
            if (other != &self && other->type() == self.type() &&
                engine::World::overlaps(self, self.x + dx * size, self.y + dy * size, *other)) {
                return true;
            }
        }
        return false;
    };
    bool left = present(-1, 0);
    bool right = present(1, 0);
    bool up = present(0, -1);
    bool down = present(0, 1);
    bool up_left = present(-1, -1);
    bool down_left = present(-1, 1);
    bool up_right = present(1, -1);
    bool down_right = present(1, 1);
    // The room's border counts as a neighbour.
    if (self.x - size < 0) {
        left = up_left = down_left = true;
    }
    // In a room 1280 wide, a tile of 64 at x = 1216 gives 1281 and touches the border, while one
    // at x = 1152 gives 1217 and does not. The diagonals on that side are set too, so the border
    // acts like a full row of tiles.
    if (self.x + size + 1 > w.room_width()) {
        right = up_right = down_right = true;
    }
    if (self.y - size < 0) {
        up = up_left = up_right = true;
    }
    if (self.y + size + 1 > w.room_height()) {
        down = down_left = down_right = true;
    }
    const int edges = (left ? at::edge_left : 0) | (right ? at::edge_right : 0) |
                      (up ? at::edge_up : 0) | (down ? at::edge_down : 0);
    const int corners =
        (up_left ? at::corner_up_left : 0) | (down_left ? at::corner_down_left : 0) |
        (up_right ? at::corner_up_right : 0) | (down_right ? at::corner_down_right : 0);
    return at::autotile_picture(edges, corners);
}

void Wall::on_create() {
    take_tile_picture(*this);
}

void Thorns::on_create() {
    take_tile_picture(*this);
    engine::Rng& r = world().fx_rng();
    // Thorns that share their place with a wall get no grass, as the tufts would spread over it.
    draw_grass = world().place_meeting(*this, x, y, board_types().wall) != nullptr ? 0 : 1;
    for (Tuft& t : thorns_grass_array) {
        // Offsets run from -8 to 64, so tufts may reach beyond the tile's edges and soften its
        // outline.
        t.x = x - 8 + r.irange(0, 72);
        t.y = y - 8 + r.irange(0, 72);
        t.image = r.irange(0, 6);
    }
    // One roll decides both flowers: of the 11 values, 0 to 6 give a first flower and 0 to 2 a
    // second one as well. on_draw repeats the same limits, so the two places must change together
    // or a flower would be drawn without a position set for it here.
    flower_random = r.irange(0, 10);
    if (flower_random <= 6) {
        flower1_x = x + 12 + r.irange(0, 40);
        flower1_y = y + 12 + r.irange(0, 40);
        flower1_angle = r.irange(0, 360);
    }
    if (flower_random < 3) {
        flower2_x = x + 12 + r.irange(0, 40);
        flower2_y = y + 12 + r.irange(0, 40);
        flower2_angle = r.irange(0, 360);
    }
    set_timer(0, 2);
}

void Thorns::on_timer(int index) {
    if (index != 0 || !world().cosmetic_effects()) {
        return;
    }
    if (const engine::Instance* d = sliding_dragon_over(*this, Colour::green)) {
        engine::Instance& leaves =
            world().create(effect_types().thorns_leaves, d->x + 32, d->y + 32);
        leaves.image_angle = world().fx_rng().irange(0, 360);
    }
    // Set again whether or not a dragon was there, so the check repeats every second frame. With
    // cosmetic effects off, the early return leaves the timer unset.
    set_timer(0, 2);
}

void Thorns::on_draw(engine::Canvas& canvas) {
    static const engine::SpriteId grass =
        engine::SpriteRegistry::global().find("spr_bg_cave_grass1");
    static const engine::SpriteId flower =
        engine::SpriteRegistry::global().find("spr_thorns_flower");
    // The order gives the layers: grass below the brambles, flowers above them. A picture missing
    // from the registry is left out.
    if (draw_grass == 1 && grass != engine::no_sprite) {
        for (const Tuft& t : thorns_grass_array) {
            canvas.sprite({grass, static_cast<double>(t.image), t.x, t.y});
        }
    }
    draw_self(canvas);
    if (flower == engine::no_sprite) {
        return;
    }
    if (flower_random <= 6) {
        canvas.sprite({flower, 0, flower1_x, flower1_y, 1, 1, flower1_angle});
    }
    if (flower_random < 3) {
        canvas.sprite({flower, 0, flower2_x, flower2_y, 1, 1, flower2_angle});
    }
}

void Crystall::on_create() {
    take_tile_picture(*this);
    // The electricity is an instance of its own because it needs another depth: it shows over the
    // darkness, while the tile lies under it.
    world().create(effect_types().crystall_electricity, x, y);
}

void Water::on_create() {
    take_tile_picture(*this);
    set_timer(0, 1 + world().fx_rng().irange(0, 40));
}

void Water::on_timer(int index) {
    if (index != 0 || !world().cosmetic_effects()) {
        return;
    }
    engine::Rng& r = world().fx_rng();
    const double gx = x + 12 + r.irange(0, 40);
    const double gy = y + 12 + r.irange(0, 40);
    engine::Instance& blick = world().create(effect_types().water_blick, gx, gy);
    const double scale = r.choose({0.6, 0.7, 0.8, 0.9, 1.0});
    blick.image_xscale = scale;
    blick.image_yscale = scale;
    blick.image_speed = 0.5;
    // A new random wait of 1 to 41 frames for each glint, so that neighbouring water tiles do not
    // sparkle together.
    set_timer(0, 1 + r.irange(0, 40));
}

void Water::on_step() {
    // Runs each step, and each tile checks for itself: a dragon sliding across two water tiles
    // leaves a splash from both.
    if (const engine::Instance* d = sliding_dragon_over(*this, Colour::blue)) {
        world().create(effect_types().water_splash, d->x + 32, d->y + 32);
    }
}

namespace {

// The flicker clips: first image and length in frames (base + random 0 to spread).
struct Clip {
    int first;
    int base;
    int spread;
};
// At half a picture per frame, the first clip's 7 to 13 frames advance by at most 6.5 pictures,
// which stays short of picture 7, where the second clip begins.
constexpr std::array<Clip, 7> flicker_clips{
    {{0, 7, 6}, {7, 9, 10}, {15, 7, 10}, {23, 3, 0}, {24, 3, 0}, {25, 7, 0}, {28, 5, 0}}};

} // namespace

void CrystallElectricity::on_create() {
    image_speed = 0;
    my_animation = 0;
    set_timer(0, 3);
}

void CrystallElectricity::on_timer(int index) {
    if (!world().cosmetic_effects()) {
        return;
    }
    engine::Rng& r = world().fx_rng();
    if (index == 0) {
        // The upper bound 6 is the last index of flicker_clips and must follow the size of that
        // array.
        const Clip& c = flicker_clips[static_cast<std::size_t>(r.irange(0, 6))];
        my_animation = 1;
        image_speed = 0.5;
        image_index = c.first;
        set_timer(1, c.base + r.irange(0, c.spread));
    } else if (index == 1) {
        my_animation = 0;
        image_speed = 0;
        // Timer 0 starts a clip and timer 1 ends it, then the crystal is dark for 3 to 45 frames;
        // on_draw shows nothing while my_animation is 0.
        set_timer(0, 3 + r.irange(0, 42));
    }
}

void CrystallElectricity::on_draw(engine::Canvas& canvas) {
    if (my_animation != 1) {
        return;
    }
    canvas.set_blend(engine::Blend::additive);
    canvas.sprite({sprite_index, image_index, x, y, 1, 1, 0, engine::Colour::rgb(0xFFFFD8), 0.7});
    canvas.set_blend(engine::Blend::normal);
}

void WaterGate::on_create() {
    image_speed = 0;
    const engine::TypeId gate = effect_types().water_gate;
    int picture = 0;
    // A gate to the right adds 1 and one to the left adds 2, so a lone gate shows picture 0 and a
    // finished row of three shows 1, 3 and 2. Only gates that exist at this moment count.
    if (world().place_meeting(*this, x + 64, y, gate) != nullptr) {
        picture += 1;
    }
    if (world().place_meeting(*this, x - 64, y, gate) != nullptr) {
        picture += 2;
    }
    image_index = picture;
}

void StillTile::on_create() {
    image_speed = 0;
    // The picture is fixed for the whole type by the last argument of its registration: 1 for
    // obj_deny, 0 for obj_tower_wall.
    image_index = picture_;
}

void OneShotEffect::on_animation_end() {
    destroy();
}

void register_terrain_types(engine::TypeRegistry& types) {
    // Every tile keeps its place and its auto-tiled picture.
    auto tile = [](const char* sprite, int depth) {
        // The mask covers the full 64 by 64 tile whatever the sprite's outline, so overlap tests
        // work on whole tiles.
        engine::TypeSpec spec;
        spec.depth = depth;
        spec.mask = {0, 0, 63, 63};
        spec.sprite = sprite;
        spec.fixed = true;
        return spec;
    };
    // Stored for others as well: the thorns' grass test and the scenery's search for free floor
    // both ask for this type.
    board_types().wall = types.add<Wall>("obj_wall", tile("spr_wall", 100));
    types.add<Thorns>("obj_thorns", tile("spr_thorns", 100));
    types.add<Crystall>("obj_crystall", tile("spr_crystall", 100));
    engine::TypeSpec water = tile("spr_water", 100);
    water.cosmetic_step = true; // the splash under a swimming dragon
    types.add<Water>("obj_water", water);
    types.add<StillTile>("obj_deny", tile("spr_deny", 100), 1);
    // It stops dragons: as a kind of wall it is in every dragon's blockers.
    engine::TypeSpec tower = tile("spr_tower_wall", 100);
    tower.parent = "obj_wall";
    types.add<StillTile>("obj_tower_wall", tower, 0);

    EffectTypes& fx = effect_types();
    // Stands on the wall it is set into; its water runs down over the tile below.
    fx.water_gate = types.add<WaterGate>("obj_water_gate", tile("spr_water_gate", 99));
    auto effect = [](const char* sprite, int depth) {
        engine::TypeSpec spec;
        spec.depth = depth;
        spec.sprite = sprite;
        return spec;
    };
    // Glints, flickers and splashes show over the room's darkness (depth 60) and under
    // the dragons (50).
    constexpr int over_the_dark = 59;
    fx.crystall_electricity = types.add<CrystallElectricity>(
        "obj_crystall_electricity", effect("spr_crystall_electricity", over_the_dark));
    fx.water_blick =
        types.add<OneShotEffect>("obj_water_blick", effect("spr_water_blick", over_the_dark));
    fx.water_splash =
        types.add<OneShotEffect>("obj_water_splash", effect("spr_water_splash", over_the_dark));
    // Over the dragon pushing through the brambles.
    fx.thorns_leaves =
        types.add<OneShotEffect>("obj_thorns_leaves", effect("spr_thorns_leaves", 45));
}

} // namespace game
