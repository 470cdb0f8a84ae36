/*
 * Builds shapes as cairo paths and paints them in layers. The shape functions append to the
 * context's current path and paint nothing. Path takes that path over so it can be put back for
 * each layer, since cairo's fill, stroke and clip consume it. Shaded parts go from back to front:
 * a double-width outline, the dark tone, the base tone, the light patch. Colour and line settings
 * outlast a call unless it saves and restores them.
 */
#include "engine/art/draw.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::art {

namespace {
constexpr double pi = std::numbers::pi;
} // namespace

void set_rgb(cairo_t* cr, Rgb c, double alpha) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

// Takes the whole current path, including anything left over from before, so start from an empty
// path when capturing one shape. Clearing it keeps the captured shape out of the next fill or
// stroke.
Path Path::capture(cairo_t* cr) {
    Path p;
    p.path_.reset(cairo_copy_path(cr));
    cairo_new_path(cr);
    return p;
}

void Path::add(cairo_t* cr, double dx, double dy) const {
    if (!path_) {
        return;
    }
    if (dx == 0 && dy == 0) {
        cairo_append_path(cr, path_.get());
        return;
    }
    // Cairo transforms points as they are appended and its save/restore does not cover the path,
    // so the shape stays moved after the translation is undone.
    cairo_save(cr);
    cairo_translate(cr, dx, dy);
    cairo_append_path(cr, path_.get());
    cairo_restore(cr);
}

Pattern& Pattern::stop(double offset, Rgb c, double alpha) {
    cairo_pattern_add_color_stop_rgba(p_.get(), offset, c.r, c.g, c.b, alpha);
    return *this;
}

Pattern radial(double cx, double cy, double r0, double r1) {
    return Pattern(cairo_pattern_create_radial(cx, cy, r0, cx, cy, r1));
}

Pattern linear(double x0, double y0, double x1, double y1) {
    return Pattern(cairo_pattern_create_linear(x0, y0, x1, y1));
}

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    // A zero scale would put the context into an error state, so a flat ellipse adds nothing.
    if (rx <= 0 || ry <= 0) {
        return;
    }
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * pi);
    cairo_close_path(cr);
    cairo_restore(cr);
}

void rounded_rect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Held to half the shorter side so the corners fit: w = 10, h = 4, r = 3 gives r = 2. The
    // straight sides come from cairo_arc, which joins each arc to the one before.
    r = std::min({r, w / 2, h / 2});
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -pi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, pi / 2);
    cairo_arc(cr, x + r, y + h - r, r, pi / 2, pi);
    cairo_arc(cr, x + r, y + r, r, pi, 3 * pi / 2);
    cairo_close_path(cr);
}

void regular_polygon(cairo_t* cr, double cx, double cy, double r, int n, double turn) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < n; ++i) {
        // y grows downwards, so -pi / 2 points straight up and growing angles turn clockwise: n =
        // 4 gives top, right, bottom, left.
        const double a = turn - pi / 2 + 2 * pi * i / n;
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

void star(cairo_t* cr, double cx, double cy, double r, int n, double inner, double turn) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < 2 * n; ++i) {
        const double a = turn - pi / 2 + pi * i / n;
        const double rr = (i % 2 == 0) ? r : r * inner;
        cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
    }
    cairo_close_path(cr);
}

void outline_under(cairo_t* cr, const Path& p, double width) {
    p.add(cr);
    set_rgb(cr, tone::outline);
    cairo_set_line_width(cr, 2 * width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void fill_outlined(cairo_t* cr, const Path& p, Rgb fill, double width) {
    p.add(cr);
    set_rgb(cr, fill);
    cairo_fill_preserve(cr);
    set_rgb(cr, tone::outline);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// Paints inside a clip: dark everywhere, then the shape moved by the shadow offset in the base
// tone. A negative offset puts that copy up and to the left, leaving a dark crescent at the lower
// right. The current path must be empty on entry, or it would join the clip.
void cel_fill(cairo_t* cr, const Path& p, const Shades& s, const Cel& cel) {
    cairo_save(cr);
    p.add(cr);
    cairo_clip(cr);
    set_rgb(cr, s.dark);
    cairo_paint(cr);
    p.add(cr, cel.shadow_dx, cel.shadow_dy);
    set_rgb(cr, s.base);
    cairo_fill(cr);
    if (cel.light_rx > 0 && cel.light_ry > 0) {
        ellipse(cr, cel.light_cx, cel.light_cy, cel.light_rx, cel.light_ry);
        set_rgb(cr, s.light);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

// Everything scales with the radii: 10 by 10 around (0, 0) gives a shadow offset of (-1.6, -2) and
// a light patch at (-3.8, -4.5) with radii 3.8 and 2.8.
Cel cel_for_ellipse(double cx, double cy, double rx, double ry) {
    Cel c;
    c.shadow_dx = -rx * 0.16;
    c.shadow_dy = -ry * 0.2;
    c.light_cx = cx - rx * 0.38;
    c.light_cy = cy - ry * 0.45;
    c.light_rx = rx * 0.38;
    c.light_ry = ry * 0.28;
    return c;
}

// Only reads the path, so it has to run before a capture clears it. An empty path has all-zero
// extents, which makes the light radii 0 and lets cel_fill skip the patch.
Cel cel_for_path(cairo_t* cr) {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    cairo_path_extents(cr, &x1, &y1, &x2, &y2);
    return cel_for_ellipse((x1 + x2) / 2, (y1 + y2) / 2, (x2 - x1) / 2, (y2 - y1) / 2);
}

void cel_part(cairo_t* cr, const Shades& s, double width) {
    const Cel cel = cel_for_path(cr);
    const Path p = Path::capture(cr);
    outline_under(cr, p, width);
    cel_fill(cr, p, s, cel);
}

void cel_ellipse(cairo_t* cr, double cx, double cy, double rx, double ry, const Shades& s,
                 double width, bool light) {
    // Same look as cel_part without a clip (the costly part of shading): the lit part is
    // an ellipse moved towards the light and shrunk so that it touches the outline on
    // the lit side, and the light patch lies inside the shape by construction.
    const Cel cel = cel_for_ellipse(cx, cy, rx, ry);
    ellipse(cr, cx, cy, rx, ry);
    if (width > 0) {
        const Path p = Path::capture(cr);
        outline_under(cr, p, width);
        p.add(cr);
    }
    set_rgb(cr, s.dark);
    cairo_fill(cr);
    // Centre and radius change by the same half offset, so the left and top edges stay put: with
    // cx = 0 and rx = 10 the lit part spans -10 to 8.4, leaving 1.6 of shadow on the right.
    ellipse(cr, cx + cel.shadow_dx / 2, cy + cel.shadow_dy / 2, rx + cel.shadow_dx / 2,
            ry + cel.shadow_dy / 2);
    set_rgb(cr, s.base);
    cairo_fill(cr);
    if (light) {
        ellipse(cr, cel.light_cx, cel.light_cy, cel.light_rx, cel.light_ry);
        set_rgb(cr, s.light);
        cairo_fill(cr);
    }
}

void draw_eye(cairo_t* cr, const Eye& e) {
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    set_rgb(cr, tone::outline);
    if (e.open <= 0.08) {
        // Shut: a sleepy sagging arc, or a smiling one.
        const double bend = e.happy ? -e.ry * 0.75 : e.ry * 0.55;
        cairo_move_to(cr, e.cx - e.rx * 0.95, e.cy);
        cairo_curve_to(cr, e.cx - e.rx * 0.4, e.cy + bend, e.cx + e.rx * 0.4, e.cy + bend,
                       e.cx + e.rx * 0.95, e.cy);
        cairo_set_line_width(cr, 1.9);
        cairo_stroke(cr);
        cairo_restore(cr);
        return;
    }
    // Above 1 the eye grows by half the excess while the iris shrinks: open = 1.4 makes the radii
    // 1.2 times as large and the iris 1.2 / 1.4, about 0.86, of its usual size.
    const double wide = std::max(1.0, e.open);
    const double rx = e.rx * (1 + (wide - 1) * 0.5);
    const double ry = e.ry * (1 + (wide - 1) * 0.5);
    ellipse(cr, e.cx, e.cy, rx, ry);
    const Path eye = Path::capture(cr);
    // Above a lowered lid the eye has no rim: the lid is skin.
    const double lid_y = e.cy - ry + 2 * ry * (1 - std::min(1.0, e.open));
    // Keeps the rim's stroke to the part below lid_y, which lies at the top of the eye for open =
    // 1 and at its centre for 0.5.
    cairo_save(cr);
    cairo_rectangle(cr, e.cx - rx - 2, lid_y - 0.5, 2 * rx + 4, 2 * ry + 4);
    cairo_clip(cr);
    outline_under(cr, eye, 1.0);
    cairo_restore(cr);
    // Iris: big and dark for a friendly look, smaller when startled.
    const double shrink = 1.0 / wide;
    const double ix = e.cx + e.look_x * rx * 0.3;
    const double iy = e.cy + ry * 0.08 + e.look_y * ry * 0.25;
    const double irx = rx * 0.78 * shrink;
    const double iry = ry * 0.82 * shrink;
    cairo_save(cr);
    eye.add(cr);
    set_rgb(cr, tone::white);
    // Clipping costs; only a lid or an iris looking far aside needs it.
    const bool inside = std::abs(ix - e.cx) + irx <= rx && std::abs(iy - e.cy) + iry <= ry;
    // At open = 1 a level gaze reaches 0.08 + 0.82 = 0.9 of ry and needs no clip; look_x = 1
    // reaches 0.3 + 0.78 = 1.08 of rx and does. The clip also bounds the pupil and catch-lights.
    if (e.open < 1 || !inside) {
        cairo_clip_preserve(cr);
    }
    cairo_fill(cr);
    ellipse(cr, ix, iy, irx, iry);
    set_rgb(cr, e.iris);
    cairo_fill(cr);
    ellipse(cr, ix, iy + iry * 0.1, irx * 0.62, iry * 0.64);
    set_rgb(cr, tone::outline);
    cairo_fill(cr);
    // Two catch-lights, upper left big, lower right small.
    ellipse(cr, ix - irx * 0.32, iy - iry * 0.38, irx * 0.42, iry * 0.36);
    set_rgb(cr, tone::white);
    cairo_fill(cr);
    ellipse(cr, ix + irx * 0.38, iy + iry * 0.42, irx * 0.18, iry * 0.16);
    cairo_fill(cr);
    cairo_restore(cr);
    if (e.open < 1) {
        // The lid comes down from the top, a little wider than the eye so no rim of the
        // eye's antialiased edge shows around it.
        cairo_save(cr);
        cairo_rectangle(cr, e.cx - rx - 3, e.cy - ry - 3, 2 * rx + 6, lid_y - (e.cy - ry) + 3);
        cairo_clip(cr);
        ellipse(cr, e.cx, e.cy, rx + 1.3, ry + 1.3);
        set_rgb(cr, e.lid);
        cairo_fill(cr);
        cairo_restore(cr);
        // Half the eye's width at the lid's height, from the ellipse equation: open = 0.2 puts
        // lid_y 0.6 ry below the centre and gives 0.8 rx. The max keeps a rounding error from
        // reaching the root as a negative.
        const double half = rx * std::sqrt(std::max(0.0, 1 - std::pow((lid_y - e.cy) / ry, 2)));
        cairo_move_to(cr, e.cx - half - 0.8, lid_y);
        cairo_curve_to(cr, e.cx - half * 0.4, lid_y + 1.2, e.cx + half * 0.4, lid_y + 1.2,
                       e.cx + half + 0.8, lid_y);
        set_rgb(cr, tone::outline);
        cairo_set_line_width(cr, 1.6);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

Symbol symbol_for(Hue h) {
    // Listed in the order of cblind_index, not of Hue: blue (1) gets the triangle and green (2)
    // the square.
    static constexpr Symbol by_index[] = {Symbol::circle, Symbol::triangle, Symbol::square,
                                          Symbol::diamond, Symbol::cross};
    return by_index[cblind_index(h)];
}

void symbol_path(cairo_t* cr, Symbol s, double cx, double cy, double r) {
    switch (s) {
    case Symbol::circle:
        ellipse(cr, cx, cy, r * 0.85, r * 0.85);
        break;
    case Symbol::triangle:
        // Lowered a little so it looks centred.
        regular_polygon(cr, cx, cy + r * 0.15, r * 1.05, 3);
        break;
    case Symbol::square:
        rounded_rect(cr, cx - r * 0.75, cy - r * 0.75, r * 1.5, r * 1.5, r * 0.15);
        break;
    case Symbol::diamond:
        regular_polygon(cr, cx, cy, r, 4);
        break;
    case Symbol::cross: {
        const double a = r * 0.32;
        cairo_new_sub_path(cr);
        cairo_move_to(cr, cx - a, cy - r);
        cairo_line_to(cr, cx + a, cy - r);
        cairo_line_to(cr, cx + a, cy - a);
        cairo_line_to(cr, cx + r, cy - a);
        cairo_line_to(cr, cx + r, cy + a);
        cairo_line_to(cr, cx + a, cy + a);
        cairo_line_to(cr, cx + a, cy + r);
        cairo_line_to(cr, cx - a, cy + r);
        cairo_line_to(cr, cx - a, cy + a);
        cairo_line_to(cr, cx - r, cy + a);
        cairo_line_to(cr, cx - r, cy - a);
        cairo_line_to(cr, cx - a, cy - a);
        cairo_close_path(cr);
        break;
    }
    }
}

void draw_symbol(cairo_t* cr, Symbol s, double cx, double cy, double r, Rgb fill) {
    symbol_path(cr, s, cx, cy, r);
    const Path p = Path::capture(cr);
    outline_under(cr, p);
    p.add(cr);
    set_rgb(cr, fill);
    cairo_fill(cr);
}

} // namespace engine::art
