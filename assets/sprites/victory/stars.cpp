#include "assets/sprites/hud/art.hpp"
#include "assets/sprites/victory/victory.hpp"
#include "engine/art/draw.hpp"

#include <cmath>

namespace assets::victory {

using namespace engine::art;
using hud::Metal;

namespace {

constexpr int big_size = 128;
constexpr double big_radius = 58;
constexpr int shine_images = 13;

// Image 0 is the star at rest; images 1 to 12 sweep a band of light across it from the
// upper left, with a twinkle on the top tip while the band passes it.
void draw_big_star(cairo_t* cr, int frame, Metal metal) {
    constexpr double c = big_size / 2.0;
    hud::draw_rating_star(cr, c, c + 2, big_radius, metal);
    if (frame == 0) {
        hud::draw_twinkle(cr, c - 22, c - 14, 7, 0.9);
        return;
    }
    const double t = (frame - 1) / static_cast<double>(shine_images - 2); // 0 to 1
    const double along = -1.1 + 2.2 * t; // the band's place across the star, in radii
    cairo_save(cr);
    hud::rating_star_path(cr, c, c + 2, big_radius);
    cairo_clip(cr);
    cairo_translate(cr, c, c + 2);
    cairo_rotate(cr, std::atan2(1.0, 1.0)); // towards the lower right
    Pattern band = linear((along - 0.35) * big_radius, 0, (along + 0.35) * big_radius, 0);
    band.stop(0, tone::white, 0).stop(0.5, tone::white, 0.85).stop(1, tone::white, 0);
    cairo_set_source(cr, band.get());
    cairo_paint(cr);
    cairo_restore(cr);
    const double peak = 1 - std::abs(t - 0.45) / 0.3;
    if (peak > 0) {
        hud::draw_twinkle(cr, c, c + 2 - big_radius + 8, 11 * peak, peak);
    }
}

void draw_small_star(cairo_t* cr, Metal metal) {
    hud::draw_rating_star(cr, 32, 33, 28, metal);
    if (metal != Metal::purple) {
        hud::draw_twinkle(cr, 22, 26, 4, 0.9);
    }
}

} // namespace

void register_stars(engine::SpriteRegistry& reg) {
    for (const auto& [name, metal] : {std::pair{"spr_star_gold_big", Metal::gold},
                                      std::pair{"spr_star_silver_big", Metal::silver}}) {
        const Metal m = metal;
        reg.add(hud::picture(name, big_size, big_size, shine_images, big_size / 2.0, big_size / 2.0,
                             [m](cairo_t* cr, int frame) { draw_big_star(cr, frame, m); }));
    }
    for (const auto& [name, metal] : {std::pair{"spr_star_purple_small", Metal::purple},
                                      std::pair{"spr_star_silver_small", Metal::silver},
                                      std::pair{"spr_star_gold_small", Metal::gold}}) {
        const Metal m = metal;
        reg.add(hud::picture(name, 64, 64, 1, 32, 32,
                             [m](cairo_t* cr, int) { draw_small_star(cr, m); }));
    }
}

} // namespace assets::victory
