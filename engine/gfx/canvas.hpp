#pragma once

#include "engine/gfx/colour.hpp"
#include "engine/gfx/sprite.hpp"

#include <cstdint>
#include <span>
#include <string_view>

namespace engine {

enum class Blend : std::uint8_t {
    normal,   // source over
    additive, // destination + source × alpha
    erase,    // destination alpha × (1 − source alpha); colour untouched
    none,     // source replaces destination, alpha included
};

enum class Font : std::uint8_t { sans_bold, sans_bold_16, sans_bold_28 };
enum class HAlign : std::uint8_t { left, centre, right };
enum class VAlign : std::uint8_t { top, middle, bottom };

// An image made at run time: an off-screen surface, an image made from one, or a
// capture of the last frame. 0 is no image.
using ImageId = std::int32_t;
inline constexpr ImageId no_image = 0;

struct SpriteDraw {
    SpriteId sprite = no_sprite;
    double frame = 0; // wrapped into the strip by the canvas
    double x = 0;
    double y = 0;
    double xscale = 1;
    double yscale = 1;
    double angle = 0; // degrees, counter-clockwise
    Colour tint = white;
    double alpha = 1;
};

// Everything the game draws goes through this interface. Coordinates are room pixels;
// the current target is the room (or a surface), never the window.
class Canvas {
public:
    virtual ~Canvas() = default;

    virtual void begin_frame() = 0;
    virtual void end_frame() = 0;
    // A new room starts, before its instances are made; `shown` holds the sprites they
    // start with. A renderer may let go at once of the last room's other art, and of the
    // rest once the new room shows it does not draw it.
    virtual void room_start(std::string_view /*room*/, std::span<const SpriteId> /*shown*/) {}
    // Nothing drawn so far is needed until it is drawn again (the board under the victory,
    // which shows a capture of it from then on): a renderer may let go of the art that the
    // next frame does not draw.
    virtual void release_art() {}

    virtual void sprite(const SpriteDraw& d) = 0;
    // Filled rectangle with both corners included: (0, 0, 63, 63) fills 64 × 64 pixels.
    virtual void rect(double x1, double y1, double x2, double y2, Colour c, double alpha) = 0;
    virtual void circle(double x, double y, double radius, Colour c, double alpha) = 0;
    virtual void text(Font font, double x, double y, std::string_view s, HAlign h, VAlign v,
                      Colour c, double alpha) = 0;
    virtual void set_blend(Blend b) = 0;

    // Off-screen surfaces of the given size, cleared to transparent black.
    virtual ImageId surface_create(int width, int height) = 0;
    // Draw into a surface; surface_reset() returns to the room.
    virtual void surface_target(ImageId surface) = 0;
    virtual void surface_reset() = 0;
    virtual void surface_clear(ImageId surface, Colour c, double alpha) = 0;
    // Makes a standalone image from a surface's pixels; the surface stays until freed.
    virtual ImageId image_from_surface(ImageId surface) = 0;
    // The last completed frame as an image.
    virtual ImageId capture_frame() = 0;
    virtual void image(ImageId image, double x, double y, double xscale, double yscale, Colour tint,
                       double alpha) = 0;
    // Frees a surface or an image. Freeing no_image or an unknown id does nothing.
    virtual void image_free(ImageId image) = 0;
    virtual bool image_exists(ImageId image) const = 0;
};

// A canvas that draws nothing: for headless runs that do not inspect drawing.
class NullCanvas : public Canvas {
public:
    void begin_frame() override {}
    void end_frame() override {}
    void sprite(const SpriteDraw&) override {}
    void rect(double, double, double, double, Colour, double) override {}
    void circle(double, double, double, Colour, double) override {}
    void text(Font, double, double, std::string_view, HAlign, VAlign, Colour, double) override {}
    void set_blend(Blend) override {}
    ImageId surface_create(int, int) override { return ++next_; }
    void surface_target(ImageId) override {}
    void surface_reset() override {}
    void surface_clear(ImageId, Colour, double) override {}
    ImageId image_from_surface(ImageId) override { return ++next_; }
    ImageId capture_frame() override { return ++next_; }
    void image(ImageId, double, double, double, double, Colour, double) override {}
    void image_free(ImageId) override {}
    bool image_exists(ImageId id) const override { return id > 0 && id <= next_; }

private:
    ImageId next_ = 0;
};

} // namespace engine
