#include "game/rewind/button.hpp"

#include "engine/audio/audio.hpp"
#include "game/board/board_types.hpp"
#include "game/board/globals.hpp"
#include "game/board/sound.hpp"
#include "game/rewind/rewind.hpp"

namespace game {

namespace {

constexpr int undo_delay = 4;    // frames from the click to the undo
constexpr int refresh_every = 5; // frames between two looks at the log
constexpr double press_speed = 0.5;
constexpr int image_ready = 0;
constexpr int image_nothing = 1;
constexpr int image_hover = 2;
constexpr int image_press = 3;

constexpr int depth_button = -140;
// Over the board and the HUD column, under the windows and the summon circle.
constexpr int depth_sweep = -190;

constexpr int sweep_step = 192;
constexpr int sweep_bars = 20;
constexpr int bar_width = 20;
constexpr engine::Colour sweep_colour = engine::Colour::rgb(0xEE30EE);

engine::TypeId sweep_type = engine::no_type;

bool something_to_undo(const engine::World& w) {
    return globals(w).last_action.can_undo();
}

void still(engine::Instance& i, int frame) {
    i.image_index = frame;
    i.image_speed = 0;
}

engine::MaskRect sprite_box(const char* name) {
    const engine::SpriteRegistry& reg = engine::SpriteRegistry::global();
    return reg.get(reg.require(name)).collision_box();
}

} // namespace

// ------------------------------------------------------------------ the button

void ButtonRewind::show_ready() {
    still(*this, something_to_undo(world()) ? image_ready : image_nothing);
}

void ButtonRewind::on_create() {
    show_ready();
    mouse_on = 0;
    mouse_pressed = 0;
    set_timer(1, refresh_every);
}

void ButtonRewind::on_timer(int index) {
    if (index == 0) {
        script_rewind(world());
        return;
    }
    if (index == 1) {
        if (mouse_pressed == 0 && mouse_on == 0) {
            show_ready();
        }
        set_timer(1, refresh_every);
    }
}

void ButtonRewind::on_enter() {
    mouse_on = 1;
    if (mouse_pressed == 0 && something_to_undo(world())) {
        still(*this, image_hover);
    }
}

void ButtonRewind::on_leave() {
    mouse_on = 0;
    if (mouse_pressed == 0) {
        show_ready();
    }
}

bool ButtonRewind::takes_click() const {
    const engine::World& w = world();
    const Globals& g = globals(w);
    // An undo still to come counts as well: the press animation may end before it, and a
    // second undo would then be granted on the strength of the same record.
    return mouse_pressed == 0 && timer(0) < 0 && g.red_paint == 0 && g.green_paint == 0 &&
           g.blue_paint == 0 && g.yellow_paint == 0 && g.summon_casting == 0 &&
           !w.exists(board_types().select_arrows) && something_to_undo(w);
}

void ButtonRewind::on_click() {
    if (!takes_click()) {
        return;
    }
    mouse_pressed = 1;
    image_index = image_press;
    image_speed = press_speed;
    set_timer(0, undo_delay);
    world().create(sweep_type, 0, 0);
}

// A chord let go all at once may release Ctrl a moment before Z: Ctrl held when Z went
// down counts as well as Ctrl held when it comes up.
void ButtonRewind::on_key_press(engine::Key key) {
    if (key == 'z') {
        z_with_ctrl = world().ctrl_held();
    }
}

void ButtonRewind::on_key_release(engine::Key key) {
    if (key == 'z') {
        const bool chord = z_with_ctrl || world().ctrl_held();
        z_with_ctrl = false;
        if (chord) {
            on_click();
        }
    }
}

void ButtonRewind::on_animation_end() {
    if (mouse_pressed == 0) {
        return;
    }
    mouse_pressed = 0;
    const bool can = something_to_undo(world());
    still(*this, !can ? image_nothing : (mouse_on == 1 ? image_hover : image_ready));
}

// ------------------------------------------------------------------ the sweep

void RewindSweep::on_create() {
    engine::World& w = world();
    w.audio().stop_group(engine::group_effects);
    play_sound(w, "snd_rewind", 0);
}

void RewindSweep::on_step() {
    x_step += sweep_step;
    if (x_step > world().room_width() + 256) {
        destroy();
    }
}

void RewindSweep::on_draw(engine::Canvas& canvas) {
    const engine::World& w = world();
    const double left = w.room_width() - x_step;
    const double bottom = w.room_height();
    canvas.set_blend(engine::Blend::additive);
    // Brightest in the middle, fading to both edges.
    for (int i = 1; i <= sweep_bars; ++i) {
        const double alpha = 0.08 * (i <= sweep_bars / 2 ? i : sweep_bars + 1 - i);
        canvas.rect(left + (i - 1) * bar_width, 0, left + i * bar_width - 1, bottom, sweep_colour,
                    alpha);
    }
    canvas.set_blend(engine::Blend::normal);
}

void register_rewind_types(engine::TypeRegistry& types) {
    engine::TypeSpec button;
    button.depth = depth_button;
    button.sprite = "spr_button_rewind";
    button.mask = sprite_box("spr_button_rewind");
    types.add<ButtonRewind>("obj_button_rewind", button);

    engine::TypeSpec sweep;
    sweep.depth = depth_sweep;
    sweep_type = types.add<RewindSweep>("obj_rewind_se", sweep);
}

} // namespace game
