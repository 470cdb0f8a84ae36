#pragma once

#include "engine/gfx/canvas.hpp"

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One drawing call as the recording canvas saw it, with the blend mode and target in
// force at the time.
struct DrawCall {
    enum class Kind : std::uint8_t { sprite, rect, circle, text, image, surface_clear };
    Kind kind = Kind::sprite;
    Blend blend = Blend::normal;
    ImageId target = no_image; // no_image is the room
    SpriteDraw sprite{};       // sprite
    double x = 0;              // rect: first corner; circle: centre; text, image: position
    double y = 0;
    double x2 = 0; // rect: second corner
    double y2 = 0;
    double radius = 0;
    double xscale = 1; // image
    double yscale = 1;
    Colour colour = white; // rect, circle, text, surface_clear; image: tint
    double alpha = 1;
    Font font = Font::sans_bold;
    HAlign halign = HAlign::left;
    VAlign valign = VAlign::top;
    std::string text;
    ImageId image = no_image; // image, surface_clear
};

enum class ImageKind : std::uint8_t { surface, image, capture };

// A canvas for tests: keeps the calls of the current frame (begin_frame starts a new
// list) and tracks every surface and image exactly, so a test can ask whether a light
// map was freed or a capture exists. Misuse that a real renderer would silently
// tolerate or crash on (drawing a freed image, targeting a missing surface, ending a
// frame still aimed at a surface) is kept as a list of faults.
class RecordingCanvas final : public Canvas {
public:
    explicit RecordingCanvas(int room_width = 1280, int room_height = 720)
        : room_width_(room_width), room_height_(room_height) {}

    void begin_frame() override;
    void end_frame() override;
    void sprite(const SpriteDraw& d) override;
    void rect(double x1, double y1, double x2, double y2, Colour c, double alpha) override;
    void circle(double x, double y, double radius, Colour c, double alpha) override;
    void text(Font font, double x, double y, std::string_view s, HAlign h, VAlign v, Colour c,
              double alpha) override;
    void set_blend(Blend b) override { blend_ = b; }
    ImageId surface_create(int width, int height) override;
    void surface_target(ImageId surface) override;
    void surface_reset() override { target_ = no_image; }
    void surface_clear(ImageId surface, Colour c, double alpha) override;
    ImageId image_from_surface(ImageId surface) override;
    ImageId capture_frame() override;
    void image(ImageId image, double x, double y, double xscale, double yscale, Colour tint,
               double alpha) override;
    void image_free(ImageId image) override;
    bool image_exists(ImageId image) const override { return images_.contains(image); }

    // --- what was recorded ---
    const std::vector<DrawCall>& calls() const { return calls_; }
    std::size_t count(DrawCall::Kind kind) const;
    // The first text call whose string contains `part`, or null.
    const DrawCall* find_text(std::string_view part) const;
    // Calls of sprite `sprite`, in order.
    std::vector<const DrawCall*> sprites_of(SpriteId sprite) const;
    void clear() { calls_.clear(); }

    Blend blend() const { return blend_; }
    ImageId target() const { return target_; }
    bool in_frame() const { return in_frame_; }
    std::size_t frames() const { return frames_; }

    // --- surfaces and images ---
    std::size_t live_images() const { return images_.size(); }
    std::size_t live_images(ImageKind kind) const;
    // The kind of a live image; asking about a dead one is a fault of the test.
    ImageKind kind_of(ImageId image) const { return images_.at(image).kind; }
    int width_of(ImageId image) const { return images_.at(image).width; }
    int height_of(ImageId image) const { return images_.at(image).height; }

    const std::vector<std::string>& faults() const { return faults_; }

private:
    struct ImageInfo {
        ImageKind kind;
        int width;
        int height;
    };

    DrawCall& record(DrawCall::Kind kind);
    ImageId add_image(ImageKind kind, int width, int height);
    void fault(std::string message);

    int room_width_;
    int room_height_;
    std::vector<DrawCall> calls_;
    std::map<ImageId, ImageInfo> images_;
    std::vector<std::string> faults_;
    ImageId next_id_ = 0;
    ImageId target_ = no_image;
    Blend blend_ = Blend::normal;
    bool in_frame_ = false;
    std::size_t frames_ = 0;
};

} // namespace engine
