#pragma once

#include "engine/art/palette.hpp"

#include <cairo.h>
#include <initializer_list>
#include <memory>

namespace engine::art {

// Every outline of the game's art: dark, 2 px wide, drawn outside the shape.
inline constexpr double outline_px = 2.0;

void set_rgb(cairo_t* cr, Rgb c, double alpha = 1.0);

// A shape kept for reuse: fill, outline and shade the same path without building it
// again. Captures (and clears) the current path in user space.
class Path {
public:
    static Path capture(cairo_t* cr);
    // Appends the shape, moved by (dx, dy), to the current path.
    void add(cairo_t* cr, double dx = 0, double dy = 0) const;
    bool empty() const { return !path_; }

private:
    struct Free {
        void operator()(cairo_path_t* p) const { cairo_path_destroy(p); }
    };
    std::unique_ptr<cairo_path_t, Free> path_;
};

// Owns a cairo pattern (gradients).
class Pattern {
public:
    explicit Pattern(cairo_pattern_t* p) : p_(p) {}
    cairo_pattern_t* get() const { return p_.get(); }
    // Colour stop; offsets from 0 to 1.
    Pattern& stop(double offset, Rgb c, double alpha = 1.0);

private:
    struct Free {
        void operator()(cairo_pattern_t* p) const { cairo_pattern_destroy(p); }
    };
    std::unique_ptr<cairo_pattern_t, Free> p_;
};

Pattern radial(double cx, double cy, double r0, double r1);
Pattern linear(double x0, double y0, double x1, double y1);

// --- shapes (they add to the current path) ---
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
void rounded_rect(cairo_t* cr, double x, double y, double w, double h, double r);
// A polygon of n points around (cx, cy), the first one straight up.
void regular_polygon(cairo_t* cr, double cx, double cy, double r, int n, double turn = 0);
// A star of n points; inner radius as a share of the outer one.
void star(cairo_t* cr, double cx, double cy, double r, int n, double inner, double turn = 0);

// --- outlines and fills ---
// Strokes the outline of `p` twice as wide as the visible outline: filling the shape
// afterwards leaves exactly outline_px outside it. Draw every part's outline first,
// then every fill, and overlapping parts keep one clean silhouette.
void outline_under(cairo_t* cr, const Path& p, double width = outline_px);
// Fills `p` and strokes a centred outline over it: for small parts in front.
void fill_outlined(cairo_t* cr, const Path& p, Rgb fill, double width = outline_px * 0.75);

// Soft cel shading: the base tone, a shadow crescent on the side away from the light
// (the shape moved by shadow_dx/dy cuts it), and one hard-edged light patch.
struct Cel {
    double shadow_dx = -2.5; // where the lit part is, relative to the shape
    double shadow_dy = -3.0;
    double light_cx = 0; // light patch, absolute coordinates; radius 0 for none
    double light_cy = 0;
    double light_rx = 0;
    double light_ry = 0;
};
void cel_fill(cairo_t* cr, const Path& p, const Shades& s, const Cel& cel);
// An ellipse shaded in the usual way, lit from the upper left, outlined unless width is
// 0, with or without its light patch. Cheaper than cel_part.
void cel_ellipse(cairo_t* cr, double cx, double cy, double rx, double ry, const Shades& s,
                 double width = outline_px, bool light = true);
Cel cel_for_ellipse(double cx, double cy, double rx, double ry);
// The usual shading for the current path, from its bounding box.
Cel cel_for_path(cairo_t* cr);
// Outlines and shades the current path (and clears it): one solid part of a figure.
void cel_part(cairo_t* cr, const Shades& s, double width = outline_px);

// --- faces ---
struct Eye {
    double cx = 0;
    double cy = 0;
    double rx = 5;
    double ry = 6;
    double open = 1;   // 1 open, 0 shut (a lid line); above 1: wide with a small pupil
    double look_x = 0; // pupil offset as a share of the eye's radius
    double look_y = 0;
    Rgb iris = tone::outline;
    Rgb lid = tone::cream; // skin over the shut part
    bool happy = false;    // shut as a smiling arc instead of a sleepy one
};
void draw_eye(cairo_t* cr, const Eye& e);

// --- colour-blind symbols: they differ by shape, not only by hue ---
enum class Symbol : std::uint8_t { circle, triangle, square, diamond, cross };
Symbol symbol_for(Hue h);
void symbol_path(cairo_t* cr, Symbol s, double cx, double cy, double r);
void draw_symbol(cairo_t* cr, Symbol s, double cx, double cy, double r, Rgb fill);

} // namespace engine::art
