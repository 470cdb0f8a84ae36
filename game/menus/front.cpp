/*
 * Runs the screens around the levels: the logo, the main menu with its welcome and credits
 * windows, and the results' OK button. Buttons act in two stages: a press starts the animation and
 * timer 2, and that timer changes the room or opens or closes a window. Two globals tie the parts
 * together: confirm_action keeps the menu buttons shut while a window is pending or open, and
 * seParticles is the particle system that the window, its OK and the butterflies emit into.
 * ControllerMm creates that system on entry, and it has to be ended before the menu is left.
 */
#include "game/menus/front.hpp"

#include "game/board/controller.hpp"
#include "game/board/globals.hpp"
#include "game/board/scenery.hpp"
#include "game/board/sound.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace game {

namespace {

// Ids filled in by register_front_types. The code above it creates and finds instances through
// them, so registration has to run before the menu room starts.
struct FrontTypes {
    engine::TypeId window = engine::no_type;
    engine::TypeId ok = engine::no_type;
    engine::TypeId butter = engine::no_type;
    engine::TypeId credits = engine::no_type;
    engine::TypeId menu = engine::no_type;
};

FrontTypes front_types;

// Front to back: the credits, the butterflies, the front end's particles (10), the OK,
// the welcome window over its veil, then the menu itself.
constexpr int depth_credits = -50;
constexpr int depth_butter = 5;
constexpr int depth_particles = 10;
constexpr int depth_ok = 15;
constexpr int depth_window = 20;
constexpr int depth_buttons = 30;
constexpr int depth_menu = 40;

// The logo's timeline, in frames after the room starts.
constexpr int logo_show = 15;
// These marks count from the room's start, while timers count from when they are set, so on_timer
// uses the differences: 15, then 55 - 15 = 40, then 75 - 55 = 20 frames.
constexpr int logo_hold = 55;
constexpr int logo_fade = 75;
constexpr int logo_last_image = 39;
constexpr int logo_leave_delay = 6;

// About a double tap's second half.
constexpr std::uint64_t window_close_settle = 10;

constexpr int butterflies_per_edge = 6;
constexpr int butterfly_life = 30;

void create_named(engine::World& w, const char* type, double x = 0, double y = 0) {
    w.create(w.types().require(type), x, y);
}

void veil(const engine::World& w, engine::Canvas& canvas, double alpha) {
    canvas.rect(0, 0, w.room_width() - 1, w.room_height() - 1, engine::black, alpha);
}

// A front-end instance's own emitter in seParticles, with the butterfly types.
void butter_setup(engine::Instance& owner, ButterTypes& types, engine::ParticleEmitterId& emitter) {
    // Needs a live seParticles, so it may run only after ControllerMm::on_create has made the
    // system. Each caller owns the types and the emitter it gets and hands them back through
    // butter_release.
    engine::World& w = owner.world();
    types = script_butter_particles(owner);
    emitter = w.particles().emitter_create(globals(w).seParticles);
}

// Resets the handles as well as destroying what they name, because one instance can be released
// twice: end_front_particles may empty a butterfly whose timer 1 releases it again later.
void butter_release(engine::World& w, ButterTypes& types, engine::ParticleEmitterId& emitter) {
    engine::ParticleWorld& pw = w.particles();
    pw.type_destroy(types.butter1);
    pw.type_destroy(types.butter2);
    pw.emitter_destroy(emitter);
    types = {};
    emitter = engine::no_particle_emitter;
}

// The size is the full width of the area, not its radius: 64 at x spans x - 32 to x + 32. The
// emitter's region is set anew for each burst, so it follows a moving owner.
void burst_ellipse(engine::World& w, engine::ParticleEmitterId emitter, engine::ParticleTypeId type,
                   double cx, double cy, double size, int n) {
    engine::ParticleWorld& pw = w.particles();
    pw.emitter_region(emitter, cx - size / 2, cx + size / 2, cy - size / 2, cy + size / 2,
                      engine::EmitterShape::ellipse, engine::Distribution::uniform);
    pw.burst(w.fx_rng(), emitter, type, n);
}

// The cast is unchecked: the type id passed in must be the one registered for T.
template <typename T> void each_of(engine::World& w, engine::TypeId type, auto&& fn) {
    w.for_each(type, [&](engine::Instance& inst) { fn(static_cast<T&>(inst)); });
}

} // namespace

// ------------------------------------------------------------------ the logo

void Logo::on_create() {
    my_alpha = 1;
    visible = false;
    image_index = 0;
    image_speed = 0;
    // In the background the timeline is not started at all; on_step starts it once the program is
    // in front, so the splash is not played unseen.
    waiting = world().in_background() ? 1 : 0;
    if (waiting == 0) {
        set_timer(0, logo_show);
    }
}

// Each timer arms the next: 0 shows the logo, 1 freezes it, 2 starts the fade. The fade runs in
// on_step, which arms timer 3 to leave the room.
void Logo::on_timer(int index) {
    switch (index) {
    case 0:
        visible = true;
        image_index = 0;
        image_speed = 1;
        play_sound(world(), "snd_logo_splash", 0);
        set_timer(1, logo_hold - logo_show);
        break;
    case 1:
        image_index = logo_last_image;
        image_speed = 0;
        set_timer(2, logo_fade - logo_hold);
        break;
    case 2:
        fading = 1;
        break;
    case 3:
        world().goto_next_room();
        break;
    default:
        break;
    }
}

void Logo::on_step() {
    if (waiting == 1 && !world().in_background()) {
        waiting = 0;
        set_timer(0, logo_show);
    }
    // fading goes from 0 to 1 while the alpha falls, then to 2, which ends this part and keeps
    // timer 3 from being armed again on every step.
    if (fading != 1) {
        return;
    }
    my_alpha = std::max(0.0, my_alpha - 0.1);
    // Taking 0.1 from 1 ten times leaves a tiny remainder above zero, so a test for exactly 0
    // would cost an extra step.
    if (my_alpha < 1e-9) {
        fading = 2;
        set_timer(3, logo_leave_delay);
    }
}

// Holds the last image if the animation ends before timer 1 does the same.
void Logo::on_animation_end() {
    image_index = logo_last_image;
    image_speed = 0;
}

// A tap skips the rest of the logo, except while the timeline is still waiting to start. The sound
// is stopped because the skip can come in the middle of it.
void Logo::on_release_anywhere() {
    if (waiting == 1) {
        return;
    }
    world().audio().stop(engine::sound_id("snd_logo_splash"));
    world().goto_next_room();
}

void Logo::on_draw(engine::Canvas& canvas) {
    canvas.sprite(
        {.sprite = sprite_index, .frame = image_index, .x = x, .y = y, .alpha = my_alpha});
}

// ------------------------------------------------------------------ the main menu

void ControllerMm::on_create() {
    engine::World& w = world();
    Globals& g = globals(w);
    // Cleared before the welcome window is created, since that window sets it to 1 in its own
    // on_create; clearing it afterwards would open the buttons behind the window.
    g.confirm_action = 0;
    create_named(w, "obj_fade_in");
    // The system comes first: the welcome window and its butterflies emit into it at
    // their creation. One left over from a visit that did not end it goes now.
    end_front_particles(w);
    g.seParticles = w.particles().system_create(depth_particles);
    if (g.first_start == 1) {
        w.create(front_types.window, w.room_width() / 2.0, w.room_height() / 2.0 - 50);
    }
    std::fill(g.level_result.begin(), g.level_result.end(), 0);
    g.current_level = 0;
}

void ControllerMm::on_key_release(engine::Key key) {
    // The room-skip keys leave the menu too: its particles must not follow into a level.
    engine::World& w = world();
    if (key != 'w' && key != 'q') {
        return;
    }
    const auto* main = w.get_as<ControllerMain>(
        w.first(controller_type()) ? w.first(controller_type())->handle() : engine::Handle{});
    // Acts only when the controller exists and its room_shift is on. This handler just ends the
    // particles and does not change the room itself.
    if (main && main->room_shift == 1) {
        end_front_particles(w);
    }
}

void ControllerMm::on_draw(engine::Canvas& canvas) {
    const TextStyle style{.font = engine::Font::sans_bold_28,
                          .halign = engine::HAlign::centre,
                          .valign = engine::VAlign::top};
    script_text_outline(canvas, style, world().room_width() / 2.0, FrontLayout::caption_y, "Demo",
                        engine::Colour::rgb(0x24161C), engine::Colour::rgb(0xFFD870));
}

// Remembers where and when a window was closed, so that the same tap does not also press the
// button beneath. Closed at frame 100, closed_until is 110 and frames 100 to 109 are covered.
// Without a menu instance it does nothing.
void menu_window_closed(engine::World& w) {
    if (auto* menu = dynamic_cast<ControllerMm*>(w.first(front_types.menu))) {
        menu->closed_at_x = w.pointer_x();
        menu->closed_at_y = w.pointer_y();
        menu->closed_until = w.frame_number() + window_close_settle;
    }
}

namespace {

// Whether `button` stands under the tap that just closed a window.
bool under_closing_tap(const engine::World& w, const engine::Instance& button) {
    // Tests the remembered place, not the present pointer, so only the button lying under the
    // closing tap is held back; the others respond at once.
    const auto* menu = dynamic_cast<const ControllerMm*>(w.first(front_types.menu));
    return menu != nullptr && w.frame_number() < menu->closed_until &&
           w.at_point(menu->closed_at_x, menu->closed_at_y, button.type()) == &button;
}

} // namespace

void draw_main_menu_background(const engine::World&, engine::Canvas& canvas) {
    canvas.sprite({.sprite = engine::sprite_id("spr_main_menu_bg")});
}

// ------------------------------------------------------------------ buttons

void FrontButton::show_idle() {
    set_sprite(engine::sprite_id(idle_));
    image_index = 0;
    image_speed = 0;
}

// Starts the press and leaves the action to timer 2, which each derived button handles in its own
// on_timer. mouse_pressed stays 1 until the derived class clears it, so a button that remains in
// the room has to do so.
void FrontButton::press(int delay) {
    mouse_pressed = 1;
    set_sprite(engine::sprite_id(press_));
    image_index = 0;
    image_speed = 1;
    set_timer(2, delay);
    play_sound(world(), "snd_splash", 1);
}

void FrontButton::on_animation_end() {
    image_index = frame_count() - 1;
    image_speed = 0;
}

// The shadow is the button's own current image tinted black and shifted by shadow_dy_. It is drawn
// first so that the button covers it.
void FrontButton::on_draw(engine::Canvas& canvas) {
    canvas.sprite({.sprite = sprite_index,
                   .frame = image_index,
                   .x = x,
                   .y = y + shadow_dy_,
                   .tint = engine::black,
                   .alpha = shadow_alpha_});
    draw_self(canvas);
}

namespace {

struct MenuLook {
    const char* idle;
    const char* press;
};

// Quit leaves the switch and takes the last return, so every path gives a look. Registration uses
// the idle name too, for the sprite and the mask.
MenuLook look_of(MenuButton::Kind k) {
    switch (k) {
    case MenuButton::Kind::start:
        return {"spr_button_start1", "spr_button_start3"};
    case MenuButton::Kind::options:
        return {"spr_button_options1", "spr_button_options3"};
    case MenuButton::Kind::credits:
        return {"spr_button_credits1", "spr_button_credits3"};
    case MenuButton::Kind::quit:
        break;
    }
    return {"spr_button_quit1", "spr_button_quit3"};
}

} // namespace

// The names are set here because on_create already needs idle_ for show_idle.
MenuButton::MenuButton(Kind kind) : kind_(kind) {
    idle_ = look_of(kind).idle;
    press_ = look_of(kind).press;
}

void MenuButton::on_create() {
    show_idle();
    mouse_pressed = 0;
}

// Only pointer clicks pass through the closing-tap test; Backspace calls act directly.
void MenuButton::on_click() {
    if (!under_closing_tap(world(), *this)) {
        act();
    }
}

void MenuButton::act() {
    engine::World& w = world();
    Globals& g = globals(w);
    // Options asks only for a free menu: its open window keeps the menu busy anyway.
    if (g.confirm_action != 0 || (kind_ != Kind::options && mouse_pressed != 0)) {
        return;
    }
    press();
    switch (kind_) {
    case Kind::start:
    case Kind::quit:
        create_named(w, "obj_fade_out");
        // Ended at the press, ahead of the room change that timer 2 makes, so the menu's system
        // does not outlive the visit.
        end_front_particles(w);
        break;
    case Kind::options:
    case Kind::credits:
        // Set at the press rather than when the window opens, so no other button can act during
        // the delay between the two.
        g.confirm_action = 1;
        break;
    }
}

void MenuButton::on_key_release(engine::Key key) {
    // Only the Quit button answers Backspace. While a window holds confirm_action, act refuses it,
    // so a Backspace for the welcome window's OK does not quit as well.
    if (kind_ == Kind::quit && key == engine::key_backspace) {
        act();
    }
}

void MenuButton::on_timer(int index) {
    if (index != 2) {
        return;
    }
    engine::World& w = world();
    switch (kind_) {
    case Kind::start:
        w.goto_next_room();
        break;
    case Kind::options:
        open_options_window(w, 1); // the button stays pressed until the window closes
        break;
    case Kind::credits:
        w.create(front_types.credits, w.room_width() / 2.0, w.room_height() / 2.0);
        // Credits can go idle as soon as its window opens, because confirm_action keeps the menu
        // shut until WindowCredits::close.
        show_idle();
        mouse_pressed = 0;
        break;
    case Kind::quit:
        // Quit does not end the program here: it goes to the logo room and asks for the
        // background. A Logo created in the background waits there before starting its timeline.
        w.goto_room("logo");
        w.request_background();
        break;
    }
}

// Ends the press that the Options button has kept since timer 2 and records the closing tap. It
// does not touch confirm_action.
void MenuButton::options_closed() {
    show_idle();
    mouse_pressed = 0;
    menu_window_closed(world());
}

// ------------------------------------------------------------------ the welcome window

void DemoStartWindow::on_create() {
    engine::World& w = world();
    globals(w).confirm_action = 1;
    play_sound(w, "snd_demo_start1", 0);
    butter_setup(*this, butter, emitter);
    // Six butterflies from just outside each edge, at random places along it.
    const double rw = w.room_width();
    const double rh = w.room_height();
    engine::Rng& rng = w.fx_rng();
    // Each pass makes one butterfly per edge, 24 in all, and each sets up its own emitter in
    // seParticles at creation.
    for (int i = 0; i < butterflies_per_edge; ++i) {
        w.create(front_types.butter, -32, rng.real(rh));
        w.create(front_types.butter, rw + 32, rng.real(rh));
        w.create(front_types.butter, rng.real(rw), -32);
        w.create(front_types.butter, rng.real(rw), rh + 32);
    }
    my_alpha = 0;
    my_size = 0.1;
    my_blend = 0;
    // The window starts to grow after 25 frames, while the butterflies, which live for 30, are
    // still in flight.
    set_timer(0, 25);
}

void DemoStartWindow::on_timer(int index) {
    if (index == 0) {
        // Tenths added nine times fall a hair short of 1.
        if (my_size < 1 - 1e-9) {
            my_blend = 1;
            my_alpha += 0.1;
            my_size += 0.1;
            burst_ellipse(world(), emitter, butter.butter2, x, y, 64, 16);
            set_timer(0, 1);
        } else {
            set_timer(1, 1);
        }
    } else if (index == 1) {
        my_alpha = 1;
        my_size = 1;
        my_blend = 0;
        // The OK appears only once the window has its full size, so the window cannot be closed
        // while it is still growing.
        world().create(front_types.ok, x, y + 250);
    }
}

void DemoStartWindow::on_draw(engine::Canvas& canvas) {
    veil(world(), canvas, 0.75);
    // Additive blending is used only while the window grows. The canvas keeps its blend mode, so
    // it is set back to normal after the sprite.
    if (my_blend == 1) {
        canvas.set_blend(engine::Blend::additive);
    }
    canvas.sprite({.sprite = sprite_index,
                   .x = x,
                   .y = y,
                   .xscale = my_size,
                   .yscale = my_size,
                   .alpha = std::clamp(my_alpha, 0.0, 1.0)});
    canvas.set_blend(engine::Blend::normal);
}

void DemoStartOk::on_create() {
    // Both names have to be set before show_idle, which reads idle_.
    idle_ = "spr_button_ok1";
    press_ = "spr_button_ok3";
    show_idle();
    mouse_pressed = 0;
    butter_setup(*this, butter, emitter);
}

void DemoStartOk::on_click() {
    if (mouse_pressed != 0) {
        return;
    }
    press();
    play_sound(world(), "snd_demo_start2", 0);
    // Timer 3 runs the shrinking frame by frame alongside timer 2 from press, which ends it by
    // destroying this button.
    set_timer(3, 1);
}

void DemoStartOk::on_key_release(engine::Key key) {
    if (key == engine::key_backspace) {
        on_click();
    }
}

void DemoStartOk::on_timer(int index) {
    engine::World& w = world();
    if (index == 3) {
        // The OK stands 250 below the window's centre, so y - 246 puts the burst 4 below that
        // centre.
        burst_ellipse(w, emitter, butter.butter2, x, y - 246, 128, 32);
        each_of<DemoStartWindow>(w, front_types.window, [](DemoStartWindow& win) {
            // The alpha falls twice as fast as the size: after five runs the window is invisible
            // at about half its size.
            win.my_alpha -= 0.2;
            win.my_size -= 0.1;
        });
        set_timer(3, 1);
    } else if (index == 2) {
        // Frees the menu and records the closing tap together, so the button under the tap does
        // not take it as a press.
        globals(w).confirm_action = 0;
        menu_window_closed(w);
        each_of<DemoStartWindow>(w, front_types.window, [&](DemoStartWindow& win) {
            // Released before destroy, while the window still holds its handles.
            butter_release(w, win.butter, win.emitter);
            win.destroy();
        });
        butter_release(w, butter, emitter);
        destroy();
    }
}

// ------------------------------------------------------------------ butterflies

void SeButter::on_create() {
    engine::World& w = world();
    engine::Rng& rng = w.fx_rng();
    my_size = 0.2 + rng.real(0.8);
    image_index = rng.irange(0, 3);
    image_speed = 0;
    wing_step = 1;
    // Times the first wing turn to the starting image: from image 1 it takes 3 frames to reach 4.
    // After that, on_timer turns the wings every 4 frames, a full sweep between 0 and 4.
    set_timer(0, 4 - static_cast<int>(image_index));
    set_timer(1, butterfly_life);
    butter_setup(*this, butter, emitter);
    // All butterflies head for the room's centre, at a speed of 14 plus a random part of up to 2.
    move_towards(w.room_width() / 2.0, w.room_height() / 2.0, 14 + rng.real(2));
}

void SeButter::on_timer(int index) {
    if (index == 0) {
        wing_step = -wing_step;
        set_timer(0, 4);
    } else if (index == 1) {
        butter_release(world(), butter, emitter);
        destroy();
    }
}

void SeButter::on_step() {
    // The clamp keeps the image within 0 to 4 even if a turn and a step do not fall exactly
    // together.
    image_index = std::clamp(image_index + wing_step, 0.0, 4.0);
    burst_ellipse(world(), emitter, butter.butter1, x, y, 40, 1);
}

void SeButter::on_draw(engine::Canvas& canvas) {
    const engine::World& w = world();
    const double dx = w.room_width() / 2.0 - x;
    const double dy = w.room_height() / 2.0 - y;
    // The image's top points at the centre: up is 90 degrees, y grows downward.
    const double toward = std::atan2(-dy, dx) * 180 / std::numbers::pi;
    canvas.sprite({.sprite = sprite_index,
                   .frame = image_index,
                   .x = x,
                   .y = y,
                   .xscale = my_size,
                   .yscale = my_size,
                   .angle = toward - 90});
}

// ------------------------------------------------------------------ credits

void WindowCredits::on_create() {
    // The Credits button has already set this at its press; setting it here keeps the menu shut
    // however the window came to be created.
    globals(world()).confirm_action = 1;
}

// The one way out for both the tap and Escape: it frees the menu, records the tap for
// under_closing_tap, then destroys the window.
void WindowCredits::close() {
    globals(world()).confirm_action = 0;
    menu_window_closed(world());
    destroy();
}

void WindowCredits::on_release_anywhere() {
    close();
}

void WindowCredits::on_key_release(engine::Key key) {
    if (key == engine::key_escape) {
        close();
    }
}

void WindowCredits::on_draw(engine::Canvas& canvas) {
    veil(world(), canvas, 0.9);
    draw_self(canvas);
}

// ------------------------------------------------------------------ the results' OK

void DemoEndOk::on_create() {
    idle_ = "spr_button_ok1";
    press_ = "spr_button_ok3";
    show_idle();
    mouse_pressed = 0;
    // The results room's fade-in is created along with its button.
    create_named(world(), "obj_fade_in");
}

void DemoEndOk::on_click() {
    if (mouse_pressed != 0) {
        return;
    }
    press();
    // The fade-out runs during the press delay, before timer 2 changes the room.
    create_named(world(), "obj_fade_out");
}

void DemoEndOk::on_key_release(engine::Key key) {
    if (key == engine::key_backspace) {
        on_click();
    }
}

void DemoEndOk::on_timer(int index) {
    if (index == 2) {
        // Goes by name because the results room is the last in the room order, with no next room
        // to go to.
        world().goto_room("main_menu");
    }
}

// ------------------------------------------------------------------ the particles

void end_front_particles(engine::World& w) {
    Globals& g = globals(w);
    each_of<DemoStartWindow>(w, front_types.window,
                             [&](DemoStartWindow& i) { butter_release(w, i.butter, i.emitter); });
    each_of<DemoStartOk>(w, front_types.ok,
                         [&](DemoStartOk& i) { butter_release(w, i.butter, i.emitter); });
    each_of<SeButter>(w, front_types.butter,
                      [&](SeButter& i) { butter_release(w, i.butter, i.emitter); });
    w.particles().system_destroy(g.seParticles);
    g.seParticles = engine::no_particle_system;
}

// ------------------------------------------------------------------ registration

namespace {

// Looks the sprite up in the global registry for its collision box, so the sprites must be
// registered before these types.
engine::TypeSpec button_spec(const char* sprite, int depth) {
    const engine::SpriteRegistry& reg = engine::SpriteRegistry::global();
    engine::TypeSpec spec;
    spec.depth = depth;
    spec.sprite = sprite;
    spec.mask = reg.get(reg.require(sprite)).collision_box();
    return spec;
}

} // namespace

void register_front_types(engine::TypeRegistry& types) {
    engine::TypeSpec logo;
    logo.sprite = "spr_logo";
    types.add<Logo>("obj_logo", logo);

    engine::TypeSpec menu;
    menu.depth = depth_menu;
    front_types.menu = types.add<ControllerMm>("obj_controller_mm", menu);

    using Kind = MenuButton::Kind;
    // The four buttons share one class and differ only by kind. Their names must match those that
    // room_order places in the menu room.
    for (const auto& [name, kind] : {std::pair{"obj_button_start", Kind::start},
                                     std::pair{"obj_button_options", Kind::options},
                                     std::pair{"obj_button_credits", Kind::credits},
                                     std::pair{"obj_button_quit", Kind::quit}}) {
        types.add<MenuButton>(name, button_spec(look_of(kind).idle, depth_buttons), kind);
    }

    engine::TypeSpec window;
    window.depth = depth_window;
    window.sprite = "spr_demo_start_window";
    front_types.window = types.add<DemoStartWindow>("obj_demo_start_window", window);
    front_types.ok =
        types.add<DemoStartOk>("obj_button_demostart_ok", button_spec("spr_button_ok1", depth_ok));

    engine::TypeSpec butter;
    butter.depth = depth_butter;
    butter.sprite = "spr_se_butter";
    front_types.butter = types.add<SeButter>("obj_se_butter", butter);

    engine::TypeSpec credits;
    credits.depth = depth_credits;
    credits.sprite = "spr_window_credits";
    front_types.credits = types.add<WindowCredits>("obj_window_credits", credits);

    // This button belongs to the results room, so its depth stands apart from the menu's order
    // above.
    types.add<DemoEndOk>("obj_button_demoend_ok", button_spec("spr_button_ok1", -2));
}

} // namespace game
