#include "assets/sprites/board/board.hpp"
#include "engine/art/draw.hpp"
#include "engine/gfx/sprite.hpp"

#include <initializer_list>

namespace assets::board {

using namespace engine::art;

namespace {

engine::SpriteDef marker(const char* name, int w, int h, double ox, double oy,
                         engine::SpriteDrawFn draw) {
    engine::SpriteDef def;
    def.name = name;
    def.width = w;
    def.height = h;
    def.origin_x = ox;
    def.origin_y = oy;
    def.mask_kind = engine::MaskKind::none;
    def.draw = std::move(draw);
    return def;
}

struct Point {
    double x;
    double y;
};

// A white sign with a dark outline and a tinted lower edge: white so the game can tint
// and fade it, outlined so it reads on light floors too.
void white_sign(cairo_t* cr, std::initializer_list<Point> points, Rgb edge, double depth) {
    for (const Point& p : points) {
        cairo_line_to(cr, p.x, p.y);
    }
    cairo_close_path(cr);
    const Path p = Path::capture(cr);
    outline_under(cr, p);
    Cel cel;
    cel.shadow_dx = 0;
    cel.shadow_dy = -depth;
    cel_fill(cr, p, {tone::white, tone::white, edge}, cel);
}

void draw_arrow(cairo_t* cr, int) {
    white_sign(cr, {{3, 9}, {14, 9}, {14, 3}, {29, 16}, {14, 29}, {14, 23}, {3, 23}},
               Rgb::hex(0xC9C3D6), 3);
}

void draw_z(cairo_t* cr, int) {
    white_sign(cr,
               {{7, 6},
                {25, 6},
                {25, 11},
                {14, 21},
                {25, 21},
                {25, 26},
                {7, 26},
                {7, 21},
                {18, 11},
                {7, 11}},
               Rgb::hex(0xBFD2F2), 2);
}

// White light falling off smoothly to nothing at the edge, for additive glows and the
// light map: at scale 1 it lights about two tiles across.
void draw_light(cairo_t* cr, int) {
    Pattern p = radial(64, 64, 0, 64);
    for (int i = 0; i <= 8; ++i) {
        const double t = i / 8.0;
        const double a = (1 - t * t) * (1 - t * t);
        p.stop(t, tone::white, a);
    }
    cairo_set_source(cr, p.get());
    cairo_paint(cr);
}

} // namespace

void register_markers(engine::SpriteRegistry& reg) {
    reg.add(marker("spr_select_arrow", 32, 32, 0, 16, draw_arrow));
    reg.add(marker("spr_sleep_z", 32, 32, 16, 16, draw_z));
    reg.add(marker("spr_lighting_circle", 128, 128, 64, 64, draw_light));
}

} // namespace assets::board
