/*
 * Forwards sprite definitions to the engine, builds rough round outlines for the scenery drawings,
 * and registers the scenery sprites by handing one registry to the floor, decoration and light
 * parts in turn.
 */
#include "assets/sprites/scenery/scenery.hpp"

#include "assets/sprites/sprites.hpp"

#include <cmath>
#include <numbers>
#include <vector>

namespace assets {

namespace scenery {

engine::SpriteDef unmasked(const char* name, int w, int h, int frames, double ox, double oy,
                           engine::SpriteDrawFn draw) {
    return engine::unmasked_sprite(name, w, h, frames, ox, oy, std::move(draw));
}

// Calls rng once for the rotation and once per point, so changing n shifts the numbers that later
// shapes on the same generator get. n must be at least 1, because mid takes a remainder by the
// point count.
void blob(cairo_t* cr, engine::Rng& rng, double cx, double cy, double r, int n, double jag,
          double squash) {
    struct P {
        double x, y;
    };
    std::vector<P> pts;
    const double turn = rng.real(2 * std::numbers::pi);
    for (int i = 0; i < n; ++i) {
        const double a = turn + 2 * std::numbers::pi * i / n;
        const double rr = r * (1 + rng.range(-jag, jag));
        pts.push_back({cx + std::cos(a) * rr, cy + std::sin(a) * rr * squash});
    }
    // Curves through the midpoints, with the points as controls: round and closed.
    auto mid = [&](std::size_t i) {
        const P& a = pts[i % pts.size()];
        const P& b = pts[(i + 1) % pts.size()];
        return P{(a.x + b.x) / 2, (a.y + b.y) / 2};
    };
    const P start = mid(0);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, start.x, start.y);
    // The last step, i equal to n, wraps to point 0 and ends on mid(0), where the curve began.
    for (std::size_t i = 1; i <= pts.size(); ++i) {
        const P& c = pts[i % pts.size()];
        const P m = mid(i);
        cairo_curve_to(cr, c.x, c.y, c.x, c.y, m.x, m.y);
    }
    cairo_close_path(cr);
}

} // namespace scenery

void register_scenery_sprites(engine::SpriteRegistry& reg) {
    scenery::register_floors(reg);
    scenery::register_decorations(reg);
    scenery::register_lights(reg);
}

} // namespace assets
