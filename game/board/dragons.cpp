/*
 * Runs a dragon from press to landing or exit, and registers the dragon, exit and splash types. A
 * press arms the dragon, a release elsewhere aims it, a short wind-up follows, and then the slide
 * runs until a collision or its exit ends it. The movement code in the globals (0 for none, 1 to 4
 * for a side) links these stages: aim sets it, a knock clears it, and the trail and collisions
 * read it. Registration takes two passes, because what blocks a dragon can be listed only once the
 * other types exist.
 */
#include "game/board/dragons.hpp"

#include "game/board/board_types.hpp"
#include "game/board/globals.hpp"
#include "game/board/sound.hpp"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

constexpr int press_window = 30; // frames a press waits for its release
constexpr int wind_up_frames = 5;
constexpr int speed_tick = 8; // frames between two accelerations
constexpr double tile = 64;

// The sprites of one dragon colour, looked up once.
struct DragonSprites {
    engine::SpriteId idle, wave, sleep;
    std::array<engine::SpriteId, 5> go;   // by movement code
    std::array<engine::SpriteId, 5> move; // by movement code
};

// Fills entries 1 to 4; entry 0 stays blank, since code 0 means no movement. Green has one wind-up
// sprite for both vertical ways: code 3 gives "spr_red_go_down" for red but "spr_green_go_vert"
// for green.
DragonSprites look_up_sprites(Colour c) {
    DragonSprites s{};
    auto id = [&](std::string_view what) {
        return engine::SpriteRegistry::global().find(coloured("spr_", c, what));
    };
    s.idle = id("_idle");
    s.wave = id("_wave");
    s.sleep = id("_sleep");
    const char* dirs[5] = {"", "_right", "_left", "_down", "_up"};
    for (std::size_t m = 1; m <= 4; ++m) {
        const bool vertical = m >= 3;
        s.go[m] = id(c == Colour::green && vertical ? std::string("_go_vert")
                                                    : std::string("_go") + dirs[m]);
        s.move[m] = id(std::string("_move") + dirs[m]);
    }
    return s;
}

// Valid for the four dragon colours; the slots for 0 and grey stay blank. The ids are fixed on the
// first call, so the sprites must be registered before it.
const DragonSprites& sprites_of(Colour c) {
    // Built once, thread-safe: the solver runs worlds on several threads.
    static const std::array<DragonSprites, 6> table = [] {
        std::array<DragonSprites, 6> t{};
        for (const Colour dc : dragon_colours) {
            t[static_cast<std::size_t>(dc)] = look_up_sprites(dc);
        }
        return t;
    }();
    return table[static_cast<std::size_t>(c)];
}

// Brings the angle into 0 to 360 first, so -90 becomes 270 and gives 3 (down). The comparisons are
// exact, and an angle off the four axes counts as up.
int movement_of_direction(double direction) {
    const double d = std::fmod(std::fmod(direction, 360.0) + 360.0, 360.0);
    if (d == 0) {
        return 1;
    }
    if (d == 180) {
        return 2;
    }
    if (d == 270) {
        return 3;
    }
    return 4;
}

} // namespace

// Angles run anticlockwise while y grows downwards, so 90 is up and 270 is down. Codes other than
// 1 to 3 give up.
double Dragon::direction_of(int movement) {
    switch (movement) {
    case 1:
        return 0;
    case 2:
        return 180;
    case 3:
        return 270;
    default:
        return 90;
    }
}

// One row per colour, 64 apart, so dragons parked in the same column beside the room never
// overlap.
int Dragon::parking_y(Colour c) {
    switch (c) {
    case Colour::red:
        return 0;
    case Colour::blue:
        return 64;
    case Colour::yellow:
        return 128;
    default:
        return 192;
    }
}

void Dragon::on_create() {
    // The code lives in the globals and outlasts the dragon object, so a new dragon has to clear
    // what an earlier one of its colour left.
    globals(world()).movement(colour) = 0;
    image_speed = 0.5;
    set_timer(4, 30);
}

void Dragon::on_press() {
    // The press gate: still, nobody else moving, no summon being cast.
    const Globals& g = globals(world());
    if (speed != 0 || g.any_dragon_moving() || g.summon_casting != 0) {
        return;
    }
    mouseon = 1;
    if (board_types().select_arrows != engine::no_type) {
        world().create(board_types().select_arrows, x, y);
    }
    // When this runs out timer 0 clears mouseon, and a later release no longer aims.
    set_timer(0, press_window);
}

// A release over the dragon comes before the release anywhere: it cancels the move.
void Dragon::on_click() {
    mouseon = 0;
}

void Dragon::on_release_anywhere() {
    // The release may belong to a press elsewhere; mouseon tells whether this dragon was the one
    // pressed.
    if (mouseon == 1) {
        aim();
    }
    mouseon = 0;
}

void Dragon::aim() {
    const double px = world().pointer_x();
    const double py = world().pointer_y();
    const double cx = x + 32;
    const double cy = y + 32;
    int code = 0;
    double dx = 0;
    double dy = 0;
    // For a dragon at (128, 64) the centre is (160, 96). A pointer at (300, 120) is 140 away
    // across and 24 down, so the code is 1 and dx is 64.
    if (std::fabs(cx - px) > std::fabs(cy - py)) {
        code = cx < px ? 1 : 2;
        dx = cx < px ? tile : -tile;
    } else { // a tie is vertical
        code = cy < py ? 3 : 4;
        dy = cy < py ? tile : -tile;
    }
    // Looks one tile ahead. A blocked dragon stays as it is: no code, no wind-up, no record.
    if (script_dragon_collision_check(*this, x, y, colour_code(colour), dx, dy) != 0) {
        return;
    }
    // The code is set while speed is still 0, so a knock during the wind-up is handled as a hit on
    // a moving dragon and cancels the move.
    globals(world()).movement(colour) = code;
    set_sprite(sprites_of(colour).go[static_cast<std::size_t>(code)]);
    image_index = 0;
    image_speed = 1;
    set_timer(1, wind_up_frames);
}

void Dragon::start_slide() {
    Globals& g = globals(world());
    const int code = g.movement(colour);
    // A knock from another dragon during the wind-up cleared the code: the move is off,
    // with no record and no move counted.
    if (code == 0) {
        return;
    }
    // Must come before speed and direction change: the undo needs the tile and the heading from
    // before the slide.
    g.last_action.new_slide_record(colour_code(colour), static_cast<int>(x), static_cast<int>(y),
                                   direction);
    g.movesnumber += 1;
    image_speed = 0.8;
    speed = base_speed;
    direction = direction_of(code);
    set_sprite(sprites_of(colour).move[static_cast<std::size_t>(code)]);
    // The particle types are made for the first slide and afterwards only turned to the new
    // direction.
    if (trail.main == engine::no_particle_type) {
        trail = script_dragon_particles(*this, colour, code);
    } else {
        aim_dragon_particles(world(), colour, trail, code);
    }
    set_timer(2, speed_tick);
}

void Dragon::look_idle() {
    // A dragon that slides again before timer 3 fires keeps its moving sprite.
    if (speed == 0 && sprite_index != sprites_of(colour).idle) {
        set_sprite(sprites_of(colour).idle);
        image_speed = 0.5;
    }
}

// Timer 0 ends a press, 1 ends the wind-up, 2 accelerates, 3 returns to the idle look, 4 checks
// for idle mode every 30 frames and 5 loops the sleep.
void Dragon::on_timer(int index) {
    Globals& g = globals(world());
    switch (index) {
    case 0:
        mouseon = 0;
        break;
    case 1:
        start_slide();
        break;
    case 2:
        // 8 for 8 frames, then +2 every 8 frames up to 18: the test lets 16 pass.
        if (speed > 0 && speed <= 2 * base_speed) {
            speed += 2;
        }
        set_timer(2, speed_tick);
        break;
    case 3:
        look_idle();
        break;
    case 4:
        if (g.idlemode == 1) {
            set_sprite(sprites_of(colour).sleep);
            image_index = 0;
            image_speed = 0.5;
            // The first sleep loop makes no Z; after that the flag flips each time, so a Z comes
            // every second loop, 54 frames apart.
            sleep_z_create = 0;
            set_timer(5, 9);
        } else {
            set_timer(4, 30);
        }
        break;
    case 5:
        if (g.idlemode == 1) {
            set_sprite(sprites_of(colour).sleep);
            // Skips the falling-asleep images: 27 frames at a third of an image each play 9 images
            // from image 4 on, then the loop restarts here.
            image_index = 4;
            image_speed = 1.0 / 3.0;
            set_timer(5, 27);
            if (sleep_z_create == 1 && board_types().sleep_z != engine::no_type) {
                const bool red = colour == Colour::red;
                world().create(board_types().sleep_z, x + (red ? 24 : 32), y + (red ? 16 : 0));
            }
            sleep_z_create = 1 - sleep_z_create;
        } else {
            // Waking plays the start of the sleep backwards: 8 frames at -0.5 go from image 4 to
            // 0, just as timer 3 brings the idle look. Timer 4 then takes up the check for idle
            // mode again.
            image_index = 4;
            image_speed = -0.5;
            set_timer(3, 8);
            set_timer(4, 30);
        }
        break;
    default:
        break;
    }
}

void Dragon::on_step() {
    if (speed != 0 && world().cosmetic_effects()) {
        emit_trail();
    }
    // Tested on every step, moving or not, so a dragon that came to rest on its exit is still
    // taken.
    exit_test();
}

void Dragon::emit_trail() {
    engine::World& w = world();
    engine::ParticleWorld& pw = w.particles();
    const engine::ParticleSystemId system = globals(w).DragonParticles;
    if (!pw.system_exists(system)) {
        return;
    }
    // A slide begun by slide_off sets up no trail, so the particle types may still have to be made
    // here.
    if (trail.main == engine::no_particle_type) {
        trail = script_dragon_particles(*this, colour, globals(w).movement(colour));
    }
    // After a bumper or a teleport the trail follows the new direction.
    aim_dragon_particles(w, colour, trail, globals(w).movement(colour));
    // Made on first use, and again whenever the old emitter no longer exists.
    if (!pw.emitter_exists(trail_emitter)) {
        trail_emitter = pw.emitter_create(system);
    }
    const TrailEmission e = trail_emission(colour);
    pw.emitter_region(trail_emitter, x + e.x1, x + e.x2, y + e.y1, y + e.y2,
                      engine::EmitterShape::ellipse, engine::Distribution::uniform);
    pw.burst(w.fx_rng(), trail_emitter, trail.main, e.main_count);
    if (trail.extra != engine::no_particle_type && e.extra_count != 0) {
        pw.burst(w.fx_rng(), trail_emitter, trail.extra, e.extra_count);
    }
}

void Dragon::exit_test() {
    const engine::TypeId exit_type = board_types().exit[static_cast<std::size_t>(colour)];
    const engine::Instance* exit = world().first(exit_type);
    if (exit == nullptr || exitting == 1) {
        return;
    }
    // The window is 20 pixels wide and the top speed is 18 a step, so a sliding dragon cannot jump
    // over its exit between two steps.
    if (std::fabs(x - exit->x) < 10 && std::fabs(y - exit->y) < 10) {
        // Set for good here: it stops a second splash and keeps stop_on_grid from moving the
        // parked dragon.
        exitting = 1;
        globals(world()).movement(colour) = 0;
        speed = 0;
        // A dragon that stopped on its exit leaves one step later: a press or a wind-up
        // begun in between must not send it sliding from its parking spot.
        mouseon = 0;
        set_timer(0, 0);
        set_timer(1, 0);
        x = world().room_width() + 64;
        y = parking_y(colour);
        image_index = 0;
        image_speed = 0;
        // Placed at the exit's own position, since x and y already hold the parking spot.
        world().create(board_types().splash[static_cast<std::size_t>(colour)], exit->x, exit->y);
    }
}

void Dragon::stop_on_grid() {
    // A dragon hit during its wind-up has speed 0: it skips the landing and the snap, and just
    // loses its movement code below.
    if (exitting == 0 && speed != 0) {
        // The wind-up played backwards is the landing.
        set_sprite(
            sprites_of(colour).go[static_cast<std::size_t>(movement_of_direction(direction))]);
        // Counts the images of the sprite set just above, so the sprite has to be changed first.
        image_index = frame_count() - 1;
        image_speed = -1;
        speed = 0;
        // A step is at most 18 pixels, less than half a tile, so rounding returns to the tile
        // before the obstacle: 142 / 64 is 2.2, which gives 2 and x = 128.
        x = std::round(x / tile) * tile;
        y = std::round(y / tile) * tile;
    }
    globals(world()).movement(colour) = 0;
}

void Dragon::meet_wall() {
    stop_on_grid();
    // Five frames let the landing play as long as the wind-up did, before the idle look returns.
    set_timer(3, 5);
}

// Stops at once with no landing, and leaves x and y alone, so the caller must already have put the
// dragon on its tile.
void Dragon::stand() {
    globals(world()).movement(colour) = 0;
    speed = 0;
    set_sprite(sprites_of(colour).idle);
    image_speed = 0.5;
}

// Starts at base speed with no wind-up and no look-ahead. It writes no record and counts no move;
// that is left to the caller. The movement must be 1 to 4.
void Dragon::slide_off(int movement) {
    globals(world()).movement(colour) = movement;
    direction = direction_of(movement);
    speed = base_speed;
    set_sprite(sprites_of(colour).move[static_cast<std::size_t>(movement)]);
}

void Dragon::on_collision(engine::Instance& other) {
    const BoardTypes& bt = board_types();
    const auto& orbs = bt.lit_orbs[static_cast<std::size_t>(colour)];
    const bool is_orb = std::find(orbs.begin(), orbs.end(), other.type()) != orbs.end();
    // A lit orb does not disturb a dragon at rest on it. Without this test the dragon would go
    // through the landing code again and again.
    if (is_orb && speed <= 0) {
        return;
    }
    const bool is_dragon =
        std::find(bt.dragons.begin(), bt.dragons.end(), other.type()) != bt.dragons.end();
    if (is_dragon) {
        // In a crash both dragons can come through here: the one with code 0 waves, the one on the
        // move squeaks and stops.
        if (globals(world()).movement(colour) == 0) {
            // Standing and hit: wave instead of stopping.
            set_sprite(sprites_of(colour).wave);
            image_index = 0;
            set_timer(3, 32);
            return;
        }
        engine::Rng& r = world().fx_rng();
        if (r.real(3) <= 1) {
            play_sound(world(), "snd_dragon_squeak1", 0);
        } else {
            play_sound(world(), r.real(3) >= 2 ? "snd_dragon_squeak2" : "snd_dragon_squeak3", 0);
        }
    }
    // Reached by everything else in the dragon's collides_with list, which finish_dragon_types
    // builds from the blockers and the lit orbs.
    meet_wall();
}

void Dragon::on_draw(engine::Canvas& canvas) {
    static const engine::SpriteId light =
        engine::SpriteRegistry::global().find("spr_lighting_circle");
    if (light != engine::no_sprite) {
        canvas.set_blend(engine::Blend::additive);
        canvas.sprite({light, 0, x + 32, y + 32, 0.6, 0.6, 0, engine::white, 0.5});
        canvas.set_blend(engine::Blend::normal);
    }
    const DragonSprites& s = sprites_of(colour);
    // The sprite decides the shadow. Blue's sleep is left out of the resting set, so a sleeping
    // blue dragon keeps the full-size shadow it has when moving.
    const bool resting = sprite_index == s.idle || sprite_index == s.wave ||
                         (sprite_index == s.sleep && colour != Colour::blue);
    if (colour == Colour::green || resting) {
        canvas.sprite({sprite_index, image_index, x, y + 32, 1, 0.5, 0, engine::black, 0.4});
    } else if (colour == Colour::blue) {
        canvas.sprite({sprite_index, image_index, x, y + 4, 1, 1, 0, engine::black, 0.25});
    } else {
        canvas.sprite({sprite_index, image_index, x + 6, y + 42, 0.8, 0.4, 0, engine::black, 0.4});
    }
    // Drawn last, so the dragon covers its own glow and shadow.
    draw_self(canvas);
}

// Returns 1 when the way is blocked and 0 when it is free. The colour code must be 1 to 4, since
// no other row of the blocker tables is filled. For x = 128 and dx = 64 the dragon's mask is tried
// at 192.
int script_dragon_collision_check(const engine::Instance& self, double x, double y, int colour_code,
                                  double dx, double dy) {
    const BoardTypes& bt = board_types();
    const auto c = static_cast<std::size_t>(colour_code);
    engine::World& w = self.world();
    if (w.place_meeting(self, x + dx, y + dy, engine::Types(bt.blockers[c])) != nullptr) {
        return 1;
    }
    // Lit orbs are tried on the dragon's own tile too: a dragon can rest where an orb is lit, and
    // must not start a slide from there.
    if (!bt.lit_orbs[c].empty() &&
        (w.place_meeting(self, x + dx, y + dy, engine::Types(bt.lit_orbs[c])) != nullptr ||
         w.place_meeting(self, x, y, engine::Types(bt.lit_orbs[c])) != nullptr)) {
        return 1;
    }
    return 0;
}

void ExitSplash::on_create() {
    play_sound(world(), "snd_dragon_exit", 1);
}

void ExitSplash::on_animation_end() {
    // The counter drops when the splash has played out, not when the dragon reaches the exit, so
    // anything waiting on it waits for the animation too.
    world().add_counter(-1);
    destroy();
}

void Exit::on_draw(engine::Canvas& canvas) {
    draw_self(canvas);
    if (globals(world()).colorblind == 1) {
        static const engine::SpriteId symbol =
            engine::SpriteRegistry::global().find("spr_cblind_exit");
        if (symbol != engine::no_sprite) {
            // The symbol frames do not follow the colour codes: blue has code 3 but frame 1.
            canvas.sprite({symbol, static_cast<double>(colourblind_frame(colour)), x + 32, y + 32,
                           1, 1, 0, engine::white, 1});
        }
    }
}

} // namespace game

namespace game {

void register_dragon_types(engine::TypeRegistry& types) {
    BoardTypes& bt = board_types();
    // Emptied first, so registering again does not list the dragons twice.
    bt.dragons.clear();
    for (const Colour c : dragon_colours) {
        const auto i = static_cast<std::size_t>(c);
        engine::TypeSpec dragon;
        dragon.depth = 50;
        // Both ends count, making 64 pixels: a dragon at x = 128 covers 128 to 191 and does not
        // touch a neighbour at 192.
        dragon.mask = {0, 0, 63, 63}; // exactly its own tile
        dragon.sprite = coloured("spr_", c, "_idle");
        dragon.draws_only = true; // its glow and shadow
        bt.dragon[i] = types.add<Dragon>(coloured("obj_dragon_", c), dragon, c);
        bt.dragons.push_back(bt.dragon[i]);

        engine::TypeSpec exit;
        exit.depth = 150;
        exit.mask = {0, 0, 63, 63}; // no dragon collides with it; the golem's cell test does
        exit.sprite = coloured("spr_exit_", c);
        exit.draws_only = true;
        bt.exit[i] = types.add<Exit>(coloured("obj_exit_", c), exit, c);

        engine::TypeSpec splash;
        splash.depth = 40;
        splash.sprite = coloured("spr_", c, "_splash");
        bt.splash[i] = types.add<ExitSplash>(coloured("obj_", c, "_splash"), splash);
    }
}

// Must run after register_dragon_types and after the obstacle types are registered, because it
// looks them up by name and reads the dragon ids.
void finish_dragon_types(engine::TypeRegistry& types) {
    BoardTypes& bt = board_types();
    // A name that is not registered is passed over silently, so a misspelt or late type simply
    // does not block.
    auto add_if = [&](std::vector<engine::TypeId>& list, const std::string& name) {
        const engine::TypeId t = types.find(name);
        if (t != engine::no_type) {
            list.push_back(t);
        }
    };
    for (const Colour c : dragon_colours) {
        const auto i = static_cast<std::size_t>(c);
        auto& blockers = bt.blockers[i];
        auto& orbs = bt.lit_orbs[i];
        blockers.clear();
        orbs.clear();
        add_if(blockers, "obj_wall");
        for (const Colour other : dragon_colours) {
            if (other != c) {
                blockers.push_back(bt.dragon[static_cast<std::size_t>(other)]);
            }
        }
        // Chains, doors and teleport bases of every colour but its own, grey included.
        for (const char* kind : {"obj_chains_", "obj_door_", "obj_tp_base_"}) {
            for (const Colour e : all_colours) {
                if (e != c) {
                    add_if(blockers, coloured(kind, e));
                }
            }
        }
        // Just the lit types are listed; an unlit orb, or a lit one of the dragon's own colour,
        // does not stop it.
        for (const Colour e : all_colours) {
            if (e != c) {
                add_if(orbs, coloured("obj_orb_", e, "_on"));
            }
        }
        // Terrain it cannot cross, and the blocking tiles.
        if (c != Colour::green) {
            add_if(blockers, "obj_thorns");
        }
        if (c != Colour::blue) {
            add_if(blockers, "obj_water");
        }
        if (c != Colour::yellow) {
            add_if(blockers, "obj_crystall");
        }
        add_if(blockers, "obj_deny");
        add_if(blockers, "obj_golem_wall");

        const engine::TypeId id = bt.dragon[i];
        // Works on a copy of the first pass's spec, so depth, mask and sprite carry over and just
        // the collision list is new.
        engine::TypeSpec spec = types.get(id).spec;
        spec.collides_with.clear();
        // The same two lists feed the look-ahead and the collisions, so what stops a slide also
        // refuses its start.
        for (const engine::TypeId t : blockers) {
            spec.collides_with.push_back(types.get(t).name);
        }
        for (const engine::TypeId t : orbs) {
            spec.collides_with.push_back(types.get(t).name);
        }
        // Adds the type again under its own name. bt.dragon and the lists built above are not
        // refreshed, so this relies on the id staying the same.
        types.add<Dragon>(types.get(id).name, spec, c);
    }
}

} // namespace game
