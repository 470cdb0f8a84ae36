/*
 * Takes the place of a renderer by appending drawing calls to a list and keeping a table of live
 * surfaces and images, with no pixels made. Calls are stamped by record with the blend mode and
 * target in force, and ids come from add_image. Misuse adds a line to faults_ and the run goes on;
 * a call that names an unusable id is left out of the list. The list stays readable after
 * end_frame, until begin_frame or clear empties it.
 */
#include "engine/gfx/recording_canvas.hpp"

#include <algorithm>

namespace engine {

void RecordingCanvas::fault(std::string message) {
    faults_.push_back(std::move(message));
}

// The reference points into calls_, which the next record may move as it grows, so callers fill in
// their fields at once and do not keep it.
DrawCall& RecordingCanvas::record(DrawCall::Kind kind) {
    DrawCall& c = calls_.emplace_back();
    c.kind = kind;
    c.blend = blend_;
    c.target = target_;
    return c;
}

// Ids count up from 1 and are not used again, so a freed id stays unknown and no_image is not
// handed out.
ImageId RecordingCanvas::add_image(ImageKind kind, int width, int height) {
    const ImageId id = ++next_id_;
    images_.emplace(id, ImageInfo{kind, width, height});
    return id;
}

void RecordingCanvas::begin_frame() {
    if (in_frame_) {
        fault("begin_frame inside a frame");
    }
    // The list and the target start over here, while images, faults and the frame count carry on
    // from frame to frame.
    calls_.clear();
    in_frame_ = true;
    target_ = no_image;
}

void RecordingCanvas::end_frame() {
    if (!in_frame_) {
        fault("end_frame outside a frame");
    }
    if (target_ != no_image) {
        fault("frame ended while drawing into surface " + std::to_string(target_));
        target_ = no_image;
    }
    in_frame_ = false;
    ++frames_;
}

void RecordingCanvas::sprite(const SpriteDraw& d) {
    record(DrawCall::Kind::sprite).sprite = d;
}

void RecordingCanvas::rect(double x1, double y1, double x2, double y2, Colour c, double alpha) {
    DrawCall& r = record(DrawCall::Kind::rect);
    r.x = x1;
    r.y = y1;
    r.x2 = x2;
    r.y2 = y2;
    r.colour = c;
    r.alpha = alpha;
}

void RecordingCanvas::circle(double x, double y, double radius, Colour c, double alpha) {
    DrawCall& r = record(DrawCall::Kind::circle);
    r.x = x;
    r.y = y;
    r.radius = radius;
    r.colour = c;
    r.alpha = alpha;
}

void RecordingCanvas::text(Font font, double x, double y, std::string_view s, HAlign h, VAlign v,
                           Colour c, double alpha) {
    DrawCall& r = record(DrawCall::Kind::text);
    r.font = font;
    r.x = x;
    r.y = y;
    // Copied, because the view may point at a string that is gone when a test reads the call.
    r.text = std::string(s);
    r.halign = h;
    r.valign = v;
    r.colour = c;
    r.alpha = alpha;
}

ImageId RecordingCanvas::surface_create(int width, int height) {
    // A bad size is noted but still gets an id, so the caller can go on to target and free the
    // surface.
    if (width <= 0 || height <= 0) {
        fault("surface of size " + std::to_string(width) + " x " + std::to_string(height));
    }
    return add_image(ImageKind::surface, width, height);
}

void RecordingCanvas::surface_target(ImageId surface) {
    const auto it = images_.find(surface);
    // A wrong id leaves the earlier target in force, and what is drawn next is recorded against
    // that one.
    if (it == images_.end() || it->second.kind != ImageKind::surface) {
        fault("target " + std::to_string(surface) + " is not a live surface");
        return;
    }
    target_ = surface;
}

void RecordingCanvas::surface_clear(ImageId surface, Colour c, double alpha) {
    const auto it = images_.find(surface);
    if (it == images_.end() || it->second.kind != ImageKind::surface) {
        fault("clear of " + std::to_string(surface) + ", not a live surface");
        return;
    }
    DrawCall& r = record(DrawCall::Kind::surface_clear);
    r.image = surface;
    r.colour = c;
    r.alpha = alpha;
}

ImageId RecordingCanvas::image_from_surface(ImageId surface) {
    const auto it = images_.find(surface);
    if (it == images_.end() || it->second.kind != ImageKind::surface) {
        fault("image from " + std::to_string(surface) + ", not a live surface");
        return no_image;
    }
    return add_image(ImageKind::image, it->second.width, it->second.height);
}

ImageId RecordingCanvas::capture_frame() {
    // A renderer with one room texture has overdrawn the last frame by then.
    if (in_frame_ && std::any_of(calls_.begin(), calls_.end(), [](const DrawCall& c) {
            // Drawing into surfaces does not count: it leaves the room as the last frame left it,
            // so a capture after it passes without a fault.
            return c.target == no_image && c.kind != DrawCall::Kind::surface_clear;
        })) {
        fault("capture of a frame being drawn");
    }
    return add_image(ImageKind::capture, room_width_, room_height_);
}

void RecordingCanvas::image(ImageId image, double x, double y, double xscale, double yscale,
                            Colour tint, double alpha) {
    if (!images_.contains(image)) {
        fault("draw of image " + std::to_string(image) + ", which does not exist");
        return;
    }
    // no_image has no entry in images_, so drawing to the room cannot match here. The call is
    // still recorded after the fault.
    if (image == target_) {
        fault("image " + std::to_string(image) + " drawn into itself");
    }
    DrawCall& r = record(DrawCall::Kind::image);
    r.image = image;
    r.x = x;
    r.y = y;
    r.xscale = xscale;
    r.yscale = yscale;
    r.colour = tint;
    r.alpha = alpha;
}

void RecordingCanvas::image_free(ImageId image) {
    // erase answers 0 for no_image and for ids already freed, so freeing twice passes without a
    // fault.
    if (images_.erase(image) > 0 && image == target_) {
        fault("surface " + std::to_string(image) + " freed while it was the target");
        target_ = no_image;
    }
}

std::size_t RecordingCanvas::count(DrawCall::Kind kind) const {
    return static_cast<std::size_t>(std::count_if(
        calls_.begin(), calls_.end(), [kind](const DrawCall& c) { return c.kind == kind; }));
}

// The pointer, like those from sprites_of, leads into calls_ and may dangle after the next
// recorded call, begin_frame or clear.
const DrawCall* RecordingCanvas::find_text(std::string_view part) const {
    for (const DrawCall& c : calls_) {
        if (c.kind == DrawCall::Kind::text && c.text.find(part) != std::string::npos) {
            return &c;
        }
    }
    return nullptr;
}

std::vector<const DrawCall*> RecordingCanvas::sprites_of(SpriteId sprite) const {
    std::vector<const DrawCall*> out;
    for (const DrawCall& c : calls_) {
        if (c.kind == DrawCall::Kind::sprite && c.sprite.sprite == sprite) {
            out.push_back(&c);
        }
    }
    return out;
}

std::size_t RecordingCanvas::live_images(ImageKind kind) const {
    return static_cast<std::size_t>(
        std::count_if(images_.begin(), images_.end(),
                      [kind](const auto& entry) { return entry.second.kind == kind; }));
}

} // namespace engine
