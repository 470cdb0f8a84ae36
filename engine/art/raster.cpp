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

Pixels copy_out(cairo_surface_t* surface, int width, int height) {
    cairo_surface_flush(surface);
    Pixels px;
    px.width = width;
    px.height = height;
    px.argb.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int row = 0; row < height; ++row) {
        std::memcpy(
            px.argb.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(width),
            data + static_cast<std::ptrdiff_t>(row) * stride, static_cast<std::size_t>(width) * 4);
    }
    return px;
}

} // namespace

Pixels rasterize(const SpriteDef& sprite, int frame) {
    const int w = sprite.width > 0 ? sprite.width : 1;
    const int h = sprite.height > 0 ? sprite.height : 1;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    render_into(sprite, frame, surface, 0);
    Pixels px = copy_out(surface, w, h);
    cairo_surface_destroy(surface);
    return px;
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
        const Pixels one = rasterize(sprite, k);
        for (int row = 0; row < h; ++row) {
            std::memcpy(strip.argb.data() +
                            static_cast<std::size_t>(row) * static_cast<std::size_t>(strip.width) +
                            static_cast<std::size_t>(k) * static_cast<std::size_t>(w),
                        one.argb.data() +
                            static_cast<std::size_t>(row) * static_cast<std::size_t>(w),
                        static_cast<std::size_t>(w) * 4);
        }
    }
    return strip;
}

} // namespace engine
