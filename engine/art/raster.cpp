#include "engine/art/raster.hpp"

#include <cairo.h>
#include <cstring>

namespace engine {

namespace {

void render_into(const SpriteDef& sprite, int frame, cairo_surface_t* surface, double dx) {
    if (!sprite.draw) {
        return;
    }
    cairo_t* cr = cairo_create(surface);
    cairo_translate(cr, dx, 0);
    // Curves flattened to within a third of a pixel look the same and draw much faster.
    cairo_set_tolerance(cr, 0.3);
    cairo_rectangle(cr, 0, 0, sprite.width, sprite.height);
    cairo_clip(cr);
    sprite.draw(cr, frame);
    cairo_destroy(cr);
}

// Copies the surface's rows out to `dest`, whose rows are `stride` pixels apart.
void copy_rows(cairo_surface_t* surface, int width, int height, std::uint32_t* dest, int stride) {
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int from_stride = cairo_image_surface_get_stride(surface);
    for (int row = 0; row < height; ++row) {
        std::memcpy(dest + static_cast<std::ptrdiff_t>(row) * stride,
                    data + static_cast<std::ptrdiff_t>(row) * from_stride,
                    static_cast<std::size_t>(width) * 4);
    }
}

} // namespace

Pixels rasterize(const SpriteDef& sprite, int frame) {
    Pixels px;
    px.width = sprite.width > 0 ? sprite.width : 1;
    px.height = sprite.height > 0 ? sprite.height : 1;
    px.argb.resize(static_cast<std::size_t>(px.width) * static_cast<std::size_t>(px.height));
    rasterize_into(sprite, frame, px.argb.data(), px.width);
    return px;
}

// Cairo draws on a surface of its own: its results may differ in the last bit with the
// rows' alignment, and a frame must come out the same wherever it goes.
void rasterize_into(const SpriteDef& sprite, int frame, std::uint32_t* dest, int stride) {
    const int w = sprite.width > 0 ? sprite.width : 1;
    const int h = sprite.height > 0 ? sprite.height : 1;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    render_into(sprite, frame, surface, 0);
    copy_rows(surface, w, h, dest, stride);
    cairo_surface_destroy(surface);
}

Pixels rasterize_strip(const SpriteDef& sprite) {
    const int w = sprite.width > 0 ? sprite.width : 1;
    const int h = sprite.height > 0 ? sprite.height : 1;
    const int frames = sprite.frames > 0 ? sprite.frames : 1;
    // Frame by frame: one cairo surface may be at most 32767 pixels wide, a strip may not.
    Pixels strip;
    strip.width = w * frames;
    strip.height = h;
    strip.argb.resize(static_cast<std::size_t>(strip.width) * static_cast<std::size_t>(h));
    for (int k = 0; k < frames; ++k) {
        rasterize_into(sprite, k, strip.argb.data() + static_cast<std::ptrdiff_t>(k) * w,
                       strip.width);
    }
    return strip;
}

} // namespace engine
