/*
 * Shows the four arrows around a pressed dragon and the Z that drifts up from a sleeping one. The
 * arrows live by a step counter: they grow in, follow the pointer, and from count 25 fade for five
 * steps until the drawing removes them. A release jumps the counter to 25, so early and late
 * endings share the same fade. The arrows move nothing; the dragon works out its own direction
 * from the pointer.
 */
#include "game/board/arrows.hpp"

#include "game/board/board_types.hpp"

#include <cmath>

namespace game {

namespace {
constexpr double highlighted_size = 1.2;
constexpr double plain_size = 0.6;
} // namespace

void SelectArrows::highlight(int side) {
    // Both tables are in side order, right, left, down, up, so entry i belongs to side i + 1. Side
    // 0 matches no entry and leaves all four plain.
    double* sizes[] = {&arrowsize_right, &arrowsize_left, &arrowsize_bot, &arrowsize_top};
    double* alphas[] = {&arrowalpha_right, &arrowalpha_left, &arrowalpha_bot, &arrowalpha_top};
    for (int i = 0; i < 4; ++i) {
        const bool chosen = side == i + 1;
        *sizes[i] = chosen ? highlighted_size : plain_size;
        *alphas[i] = chosen ? 1 : plain_size;
    }
}

void SelectArrows::grow_all(double by) {
    for (double* v : {&arrowsize_right, &arrowsize_left, &arrowsize_top, &arrowsize_bot,
                      &arrowalpha_right, &arrowalpha_left, &arrowalpha_top, &arrowalpha_bot}) {
        *v += by;
    }
}

void SelectArrows::on_step() {
    // A press and release in one frame (a quick tap) create the arrows after that frame's
    // release went out; the button being up already means it came, so take it now.
    if (timer == 0 && !world().button_held()) {
        // At count 0 mouseon still has its starting 1, so this release picks no side and just
        // moves the counter on to the fade.
        on_release_anywhere();
    }
    leaving = timer == 29; // drawn once more, then gone
    const double px = world().pointer_x();
    const double py = world().pointer_y();
    mouseon = (x < px && px < x + 64 && y < py && py < y + 64) ? 1 : 0;
    if (mouseon == 0 && released == 0 && timer < 25) {
        const double cx = x + 32;
        const double cy = y + 32;
        // The longer axis wins and a tie goes to vertical, the same test as in Dragon::aim. The
        // two must agree, or the lit arrow would differ from the slide.
        if (std::fabs(cx - px) > std::fabs(cy - py)) {
            movement_side = cx < px ? 1 : 2;
        } else {
            movement_side = cy < py ? 3 : 4;
        }
        highlight(movement_side);
    } else if (mouseon == 1 && released == 0 && timer >= 5 && timer <= 24) {
        movement_side = 0;
        highlight(0);
    } else if (released == 0 && timer <= 5) {
        // With the pointer still on the tile this runs at counts 0 to 4: 0.1 plus five times 0.1
        // reaches the plain 0.6.
        grow_all(0.1);
    } else if (released == 0 && timer >= 25) {
        grow_all(-0.1);
    } else if (released == 1) {
        // Over counts 25 to 29 the chosen arrow swells from 1.2 to about 1.7 while the others
        // shrink from 0.6 to about 0.1.
        double* sizes[] = {&arrowsize_right, &arrowsize_left, &arrowsize_bot, &arrowsize_top};
        for (int i = 0; i < 4; ++i) {
            *sizes[i] += movement_side == i + 1 ? 0.1 : -0.1;
        }
        for (double* a : {&arrowalpha_right, &arrowalpha_left, &arrowalpha_top, &arrowalpha_bot}) {
            *a -= 0.1;
        }
    }
    timer += 1;
}

void SelectArrows::on_release_anywhere() {
    if (mouseon == 0) {
        released = 1;
        highlight(movement_side);
    }
    timer = 25;
}

void SelectArrows::on_draw(engine::Canvas& canvas) {
    static const engine::SpriteId arrow = engine::SpriteRegistry::global().find("spr_select_arrow");
    if (leaving) {
        destroy(); // after this frame's drawing, as if removed at its end
    }
    // A pointer that leaves the tile only after count 24 gets no side, so a release then has no
    // arrow to show.
    if (arrow == engine::no_sprite || (released == 1 && movement_side == 0)) {
        return;
    }
    struct One {
        int side;
        double ax, ay, angle, size, alpha;
    };
    const One arrows[] = {{1, x + 64, y + 32, 0, arrowsize_right, arrowalpha_right},
                          {2, x, y + 32, 180, arrowsize_left, arrowalpha_left},
                          {4, x + 32, y, 90, arrowsize_top, arrowalpha_top},
                          {3, x + 32, y + 64, 270, arrowsize_bot, arrowalpha_bot}};
    for (const One& a : arrows) {
        canvas.sprite({arrow, 0, a.ax, a.ay, a.size, a.size, a.angle, engine::white, a.alpha});
    }
    if (released == 1) {
        for (const One& a : arrows) {
            if (a.side == movement_side) {
                canvas.set_blend(engine::Blend::additive);
                canvas.sprite(
                    {arrow, 0, a.ax, a.ay, a.size, a.size, a.angle, engine::white, a.alpha});
                canvas.set_blend(engine::Blend::normal);
            }
        }
    }
}

void SleepZ::on_create() {
    speed = 1;
    direction = 90;
    // The sway turns one degree a step: about 12 steps to the left, then 20 to the right, then
    // left again until timer 1 ends it at 42 frames.
    set_timer(0, 12);
    set_timer(1, 42);
}

void SleepZ::on_timer(int index) {
    if (index == 0) {
        angle = -angle;
        set_timer(0, 20);
    } else if (index == 1) {
        destroy();
    }
}

void SleepZ::on_step() {
    self_size += 0.02;
    self_alpha -= 0.01;
    direction += angle;
    speed += 0.03;
}

void SleepZ::on_draw(engine::Canvas& canvas) {
    static const engine::SpriteId z = engine::SpriteRegistry::global().find("spr_sleep_z");
    if (z != engine::no_sprite) {
        // Rising straight up is direction 90, so taking 90 off keeps the Z upright and lets it
        // tilt with the sway.
        canvas.sprite(
            {z, 0, x, y, self_size, self_size, direction - 90, engine::white, self_alpha});
    }
}

void register_arrow_types(engine::TypeRegistry& types) {
    engine::TypeSpec arrows;
    arrows.depth = 30;
    board_types().select_arrows = types.add<SelectArrows>("obj_select_arrows", arrows);
    engine::TypeSpec z;
    z.depth = 20;
    board_types().sleep_z = types.add<SleepZ>("obj_sleep_z", z);
}

} // namespace game
