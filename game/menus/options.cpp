/*
 * Runs the options window from opening to closing. The opening animation creates the window at its
 * own place when it ends, and the window creates the arrows, checkbox, dots and Back button around
 * its centre. The controls write straight into the option globals, and the arrows also set the
 * audio gains and keep the row of dots in step with the volume. Back's timer starts the closing
 * animation, which destroys the window with its controls, clears the confirm code and tells the
 * opener. The parts find each other through type ids filled at registration, so that has to come
 * first.
 */
#include "game/menus/options.hpp"

#include "assets/sprites/menus/options_layout.hpp"
#include "engine/audio/audio.hpp"
#include "game/board/globals.hpp"
#include "game/board/sound.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace game {

namespace layout = assets::menus::options_layout;

namespace {

struct OptionsTypes {
    engine::TypeId appear = engine::no_type;
    engine::TypeId menu = engine::no_type;
    engine::TypeId disappear = engine::no_type;
    std::array<engine::TypeId, 4> arrows{engine::no_type, engine::no_type, engine::no_type,
                                         engine::no_type};
    engine::TypeId dot = engine::no_type;
    engine::TypeId checkbox = engine::no_type;
    engine::TypeId back = engine::no_type;
};

// Filled by register_options_types; until then each id is no_type.
OptionsTypes options_types;

// What every control of the window answers to, for the closing.
engine::Types window_parts() {
    // The opening and closing animations are left out on purpose: the closing one walks this set
    // to destroy it and must itself live on to finish its fade.
    const OptionsTypes& t = options_types;
    return engine::Types(
        {t.menu, t.arrows[0], t.arrows[1], t.arrows[2], t.arrows[3], t.dot, t.checkbox, t.back});
}

// Fades and stretches step by 0.2; a little slack keeps a sum of fifths from missing 0.
constexpr double alpha_slack = 1e-6;

constexpr int close_frame = 5;
constexpr int gone_frame = 15;
constexpr int first_repeat = 8;
constexpr int repeat = 5;

double row_offset(VolumeRow row) {
    return row == VolumeRow::music ? layout::music_row : layout::sound_row;
}

// Returns a reference into the globals, so assigning to the result changes the stored option.
double& volume_of(Globals& g, VolumeRow row) {
    return row == VolumeRow::music ? g.music_vol : g.sound_vol;
}

// The groups take the new gains at once, with no fade.
void apply_gain(engine::World& w, VolumeRow row) {
    const Globals& g = globals(w);
    if (row == VolumeRow::music) {
        // Music is scaled down against the effects: at a volume of 1 its group gets 0.8, at 0.5 it
        // gets 0.4, while effects take their volume unscaled.
        w.audio().set_group_gain(engine::group_music, 0.8 * g.music_vol);
    } else {
        w.audio().set_group_gain(engine::group_effects, g.sound_vol);
    }
}

// The k-th dot of a row (k from 1), for a window centred at (cx, cy).
void create_dot(engine::World& w, double cx, double cy, VolumeRow row, int k) {
    // The dot works out its index from the dots already standing to its left, so a row has to be
    // filled from k = 1 upward; the k-th dot then gets index k - 1.
    w.create(options_types.dot, cx + layout::dot_x0 + layout::dot_dx * k, cy + row_offset(row));
}

// The black copy a part of the window draws beneath itself.
void draw_shadow(engine::Canvas& canvas, const engine::Instance& i, double dx, double dy,
                 double scale, double alpha) {
    canvas.sprite({.sprite = i.sprite_index,
                   .frame = i.image_index,
                   .x = i.x + dx,
                   .y = i.y + dy,
                   .xscale = scale,
                   .yscale = scale,
                   .tint = engine::black,
                   .alpha = alpha});
}

} // namespace

int volume_tenths(double volume) {
    // Rounds instead of truncating, so a value a hair under 0.3 still reads as 3 and not 2.
    // Volumes outside 0 to 1 are held to the ends of the scale.
    return std::clamp(static_cast<int>(std::lround(volume * 10)), 0, 10);
}

double volume_of_tenths(int tenths) {
    return std::clamp(tenths, 0, 10) / 10.0;
}

engine::Colour volume_dot_tint(int index) {
    static constexpr std::array<std::uint32_t, 10> tints{0x30A0FF, 0x30EEEE, 0x30FFA0, 0x40FF40,
                                                         0x90FF30, 0xB0FF30, 0xFFB030, 0xFF8030,
                                                         0xFF3030, 0xFF0050};
    // The clamp keeps the lookup inside the table: an index below 0 takes the first tint, one
    // above 9 the last.
    return engine::Colour::rgb(tints[static_cast<std::size_t>(std::clamp(index, 0, 9))]);
}

engine::Instance& open_options_window(engine::World& w, int confirm_code) {
    globals(w).confirm_action = confirm_code;
    const double rise = confirm_code == 1 ? 40 : 80;
    return w.create(options_types.appear, w.room_width() / 2.0, w.room_height() / 2.0 - rise);
}

// --- the opening ---

void OptWinAppear::on_create() {
    image_index = 0;
    image_speed = 1;
    my_alpha = 1;
    alpha_step = 0.2;
    alpha_dec = 0;
    play_sound(world(), "snd_menu_appear1", 1);
}

void OptWinAppear::on_animation_end() {
    // Guards against a further animation end during the fade, which would create a second window
    // with a second set of controls.
    if (alpha_dec == 1) {
        return;
    }
    hold_last_image(*this);
    alpha_dec = 1;
    world().create(options_types.menu, x, y);
}

void OptWinAppear::on_step() {
    if (alpha_dec != 1) {
        return;
    }
    my_alpha -= alpha_step;
    // Five steps of 0.2 from 1 leave a tiny positive remainder instead of 0; without the slack
    // this would last one more step and draw with a negative alpha.
    if (my_alpha <= alpha_slack) {
        destroy();
    }
}

void OptWinAppear::on_draw(engine::Canvas& canvas) {
    // The shadow goes as soon as the fade begins, since the window now standing beneath draws its
    // own.
    if (my_alpha >= 1) {
        draw_shadow(canvas, *this, -5, -5, 1, 0.4);
    }
    canvas.sprite(
        {.sprite = sprite_index, .frame = image_index, .x = x, .y = y, .alpha = my_alpha});
}

// --- the window ---

void OptionsMenu::on_create() {
    engine::World& w = world();
    const OptionsTypes& t = options_types;
    // The arrow ids are used by position: music down, music up, sound down, sound up. The table in
    // register_options_types has to keep the same order.
    w.create(t.arrows[0], x + layout::arrow_down_x, y + layout::music_row);
    w.create(t.arrows[1], x + layout::arrow_up_x, y + layout::music_row);
    w.create(t.arrows[2], x + layout::arrow_down_x, y + layout::sound_row);
    w.create(t.arrows[3], x + layout::arrow_up_x, y + layout::sound_row);
    w.create(t.checkbox, x + layout::checkbox.x, y + layout::checkbox.y);
    const Globals& g = globals(w);
    // Counts upward so that each dot finds its left neighbours in place. A volume of 0.3 makes
    // three dots, with indices 0, 1 and 2; a volume of 0 makes none.
    for (int k = 1; k <= volume_tenths(g.sound_vol); ++k) {
        create_dot(w, x, y, VolumeRow::sound, k);
    }
    for (int k = 1; k <= volume_tenths(g.music_vol); ++k) {
        create_dot(w, x, y, VolumeRow::music, k);
    }
    w.create(t.back, x + layout::back.x, y + layout::back.y);
}

void OptionsMenu::on_draw(engine::Canvas& canvas) {
    draw_shadow(canvas, *this, 0, -1, 1.05, 0.4);
    draw_self(canvas);
}

// --- the volume arrows ---

void VolumeArrow::on_create() {
    image_index = 0;
    image_speed = 0;
    // The art points down the scale; the up arrows show it mirrored.
    image_xscale = step_ > 0 ? -1 : 1;
    mouse_pressed = 0;
}

bool VolumeArrow::try_step() {
    engine::World& w = world();
    double& volume = volume_of(globals(w), row_);
    // Works in whole tenths, so 0.7 stepped down goes from 7 to 6 and is stored as 0.6. At either
    // limit it returns before anything is changed.
    const int from = volume_tenths(volume);
    const int to = from + step_;
    if (to < 0 || to > 10) {
        return false;
    }
    volume = volume_of_tenths(to);
    apply_gain(w, row_);
    // The row always shows one dot per tenth: the rightmost goes, or one more comes.
    const double cx = x - (step_ > 0 ? layout::arrow_up_x : layout::arrow_down_x);
    // The arrow recovers the window's centre by taking its own layout offset off its position,
    // because create_dot measures from that centre.
    const double cy = y - row_offset(row_);
    if (step_ < 0) {
        w.for_each(options_types.dot, [&](engine::Instance& i) {
            const auto& dot = static_cast<VolumeDot&>(i);
            // Both rows use the same indices, so the height check limits the search to this
            // arrow's row. Going from 7 to 6 removes the dot with index 6, which is the seventh
            // and rightmost. The cast above relies on the dot type being registered as VolumeDot.
            if (std::abs(dot.y - y) < 1 && dot.image_position == to) {
                i.destroy();
            }
        });
    } else {
        create_dot(w, cx, cy, row_, to);
    }
    // The pressed image stays until the timer finds the arrow released or the row at its limit.
    image_index = 1;
    return true;
}

void VolumeArrow::on_press() {
    // A held arrow steps at once, then at frames 8, 13, 18 and so on. At the limit no timer is
    // started, so holding it there does nothing.
    if (try_step()) {
        mouse_pressed = 1;
        set_timer(0, first_repeat);
    } else {
        image_index = 0;
    }
}

void VolumeArrow::on_timer(int index) {
    if (index != 0) {
        return;
    }
    // After a quick tap the pending timer still fires, finds mouse_pressed at 0 and only restores
    // the idle image without another step.
    if (mouse_pressed == 1 && try_step()) {
        set_timer(0, repeat);
    } else {
        image_index = 0;
    }
}

void VolumeArrow::on_click() {
    // Only a release over the arrow ends the repeat; one elsewhere lets it run on.
    mouse_pressed = 0;
}

// --- the dots ---

void VolumeDot::on_create() {
    engine::World& w = world();
    int found = 0;
    // Probes at multiples of the dot spacing to the left, beginning one spacing away so as not to
    // find itself. The third dot of a row hits two others and gets index 2, which sets both its
    // image and its tint. Probes past the row's left end just find nothing.
    for (int k = 1; k <= layout::dots + 1; ++k) {
        if (w.at_point(x - layout::dot_dx * k, y, options_types.dot) != nullptr) {
            ++found;
        }
    }
    image_position = found;
    image_index = found;
    image_speed = 0;
    image_blend = volume_dot_tint(found);
}

// --- the colour-blind checkbox ---

void ColorblindCheckbox::on_create() {
    image_index = globals(world()).colorblind;
    image_speed = 0;
}

void ColorblindCheckbox::on_click() {
    int& colorblind = globals(world()).colorblind;
    // Any value other than 1 turns into 1, so the flag is 0 or 1 after a click and can serve
    // directly as the image index.
    colorblind = colorblind == 1 ? 0 : 1;
    image_index = colorblind;
    play_sound(world(), "snd_click", 1);
}

// --- Back ---

void ButtonOptionsBack::on_timer(int index) {
    if (index == 2) {
        // Taking off the offset that OptionsMenu::on_create added gives the window's centre, where
        // the closing animation belongs. This button does not remove itself; it goes with the
        // other window parts.
        world().create(options_types.disappear, x - layout::back.x, y - layout::back.y);
    }
}

void ButtonOptionsBack::on_draw(engine::Canvas& canvas) {
    draw_shadow(canvas, *this, 0, -2, 1.1, 0.5);
    draw_self(canvas);
}

// --- the closing ---

void OptWinDisappear::on_create() {
    hold_last_image(*this);
    my_alpha = 0.2;
    alpha_step = 0.2;
    my_yscale = 1;
    play_sound(world(), "snd_menu_appear2", 10);
    // Both timers start together, so the animation outlives the window by 10 frames.
    set_timer(0, close_frame);
    set_timer(1, gone_frame);
}

void OptWinDisappear::on_step() {
    // While timer 0 runs, alpha climbs from 0.2 towards 1, covering the window before it is taken
    // away. Afterwards each step stretches the picture by a tenth and takes 0.2 off alpha, which
    // passes 0 before timer 1 fires; on_draw clamps it for that reason.
    if (timer(0) > 0) {
        my_alpha = std::min(1.0, my_alpha + alpha_step);
    } else {
        my_yscale += 0.1;
        my_alpha -= alpha_step;
    }
}

void OptWinDisappear::on_timer(int index) {
    engine::World& w = world();
    if (index == 1) {
        destroy();
        return;
    }
    if (index != 0) {
        return;
    }
    globals(w).confirm_action = 0;
    w.for_each(window_parts(), [](engine::Instance& i) { i.destroy(); });
    // Whichever opened the window shows itself idle again.
    for (const char* opener : {"obj_button_options", "obj_popup_options"}) {
        const engine::TypeId t = w.types().find(opener);
        if (t == engine::no_type) {
            continue;
        }
        w.for_each(t, [](engine::Instance& i) {
            // OptionsOpener is a separate base beside Instance, so reaching it takes a
            // dynamic_cast; an instance that does not implement it is passed over.
            if (auto* o = dynamic_cast<OptionsOpener*>(&i)) {
                o->options_closed();
            }
        });
    }
}

void OptWinDisappear::on_draw(engine::Canvas& canvas) {
    canvas.sprite({.sprite = sprite_index,
                   .frame = image_index,
                   .x = x,
                   .y = y,
                   .yscale = my_yscale,
                   .alpha = std::clamp(my_alpha, 0.0, 1.0)});
}

// --- registration ---

namespace {

engine::MaskRect sprite_box(const char* sprite) {
    const engine::SpriteRegistry& reg = engine::SpriteRegistry::global();
    return reg.get(reg.require(sprite)).collision_box();
}

} // namespace

void register_options_types(engine::TypeRegistry& types) {
    // Front to back: the closing flare, the controls, the fading opening, the window;
    // all of it over the popup's veil and the frozen board.
    constexpr int depth_window = -300;
    OptionsTypes& t = options_types;

    engine::TypeSpec appear;
    // Smaller depths lie in front: the window is at -300, this at -310, the controls at -320 and
    // the closing animation at -330. The controls therefore show in full while the opening still
    // fades over the window.
    appear.depth = depth_window - 10;
    appear.sprite = "spr_opt_win_appear";
    t.appear = types.add<OptWinAppear>("obj_opt_win_appear", appear);

    engine::TypeSpec menu;
    menu.depth = depth_window;
    menu.sprite = "spr_options_menu";
    t.menu = types.add<OptionsMenu>("obj_options_menu", menu);

    engine::TypeSpec disappear;
    disappear.depth = depth_window - 30;
    disappear.sprite = "spr_opt_win_disappear";
    t.disappear = types.add<OptWinDisappear>("obj_opt_win_disappear", disappear);

    constexpr int depth_controls = depth_window - 20;
    struct ArrowKind {
        const char* name;
        VolumeRow row;
        int step;
    };
    static constexpr std::array<ArrowKind, 4> arrows{{{"obj_music_vol_down", VolumeRow::music, -1},
                                                      {"obj_music_vol_up", VolumeRow::music, 1},
                                                      {"obj_snd_vol_down", VolumeRow::sound, -1},
                                                      {"obj_snd_vol_up", VolumeRow::sound, 1}}};
    for (std::size_t i = 0; i < arrows.size(); ++i) {
        engine::TypeSpec spec;
        spec.depth = depth_controls;
        spec.sprite = "spr_vol_arrow";
        spec.mask = sprite_box("spr_vol_arrow");
        // The row and step are handed on to the VolumeArrow constructor, so one class serves all
        // four types.
        t.arrows[i] = types.add<VolumeArrow>(arrows[i].name, spec, arrows[i].row, arrows[i].step);
    }

    engine::TypeSpec dot;
    dot.depth = depth_controls;
    dot.sprite = "spr_volume_dot";
    // The box reaches 3 pixels each way from the dot's centre, enough for a probe aimed at that
    // centre. A change to the dot spacing has to keep neighbouring boxes apart, or the counted
    // indices would go wrong.
    dot.mask = {-3, -3, 3, 3}; // found by the probes of the dots to its right
    t.dot = types.add<VolumeDot>("obj_volume_dot", dot);

    engine::TypeSpec checkbox;
    checkbox.depth = depth_controls;
    checkbox.sprite = "spr_colorblind_checkbox";
    checkbox.mask = sprite_box("spr_colorblind_checkbox");
    t.checkbox = types.add<ColorblindCheckbox>("obj_colorblind_checkbox", checkbox);

    engine::TypeSpec back;
    back.depth = depth_controls;
    back.sprite = "spr_button_back1";
    back.mask = sprite_box("spr_button_back1");
    t.back = types.add<ButtonOptionsBack>("obj_button_options_back", back);
}

} // namespace game
