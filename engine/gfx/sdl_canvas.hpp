#pragma once

#include "engine/gfx/canvas.hpp"
#include "engine/gfx/letterbox.hpp"
#include "engine/gfx/sdl_text.hpp"

#include <SDL.h>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

// The canvas on an SDL renderer. The room is drawn 1:1 into a room-size target
// texture; present() scales the last completed frame into the window, letterboxed.
// There is one room texture: it holds the last completed frame until the next frame
// draws its first pixel, which is when a capture or a screenshot can take it.
// Every texture holds premultiplied colour, so translucent edges stay clean when
// scaled and erase can cut alpha without touching colour. A renderer without custom
// blend modes (SDL's software one) falls back to straight alpha; erase then does
// nothing, which a warning says once.
//
// Sprite art is built into textures when first drawn, and only what a room draws is
// kept: at a room change the last room's art goes at once, but for what the new room's
// instances start with and what the room drew on an earlier visit; of that, what the new
// room has not drawn by the end of its fade-in goes then. Long strips of big frames (the logo, the
// summoned creatures) keep only the frames on screen. Consecutive sprites of one texture and blend
// mode go to the renderer as one batch of triangles.
// A sheet keeps each frame cut to its visible pixels, which saves bytes and fragments
// to blend; on the software renderer frames stay whole.
class SdlCanvas final : public Canvas {
public:
    // The renderer stays the caller's; it must outlive the canvas. Throws
    // std::runtime_error when the renderer cannot make target textures or the fonts
    // are missing.
    explicit SdlCanvas(SDL_Renderer* renderer, int room_width = 1280, int room_height = 720);
    ~SdlCanvas() override;
    SdlCanvas(const SdlCanvas&) = delete;
    SdlCanvas& operator=(const SdlCanvas&) = delete;

    void begin_frame() override;
    void end_frame() override;
    void room_start(std::string_view room, std::span<const SpriteId> shown) override;
    void release_art() override;
    void sprite(const SpriteDraw& d) override;
    void rect(double x1, double y1, double x2, double y2, Colour c, double alpha) override;
    void circle(double x, double y, double radius, Colour c, double alpha) override;
    void text(Font font, double x, double y, std::string_view s, HAlign h, VAlign v, Colour c,
              double alpha) override;
    void set_blend(Blend b) override;
    ImageId surface_create(int width, int height) override;
    void surface_target(ImageId surface) override;
    void surface_reset() override;
    void surface_clear(ImageId surface, Colour c, double alpha) override;
    ImageId image_from_surface(ImageId surface) override;
    ImageId capture_frame() override;
    void image(ImageId image, double x, double y, double xscale, double yscale, Colour tint,
               double alpha) override;
    void image_free(ImageId image) override;
    bool image_exists(ImageId image) const override { return images_.contains(image); }

    // Shows the last completed frame in the window, scaled and letterboxed.
    void present();
    // Where the room lands in the renderer's output.
    Viewport viewport() const;
    // Writes the last completed frame, room size, as a PNG. On failure answers false
    // and says why in `error`. Between frames, like read_frame.
    bool write_png(const std::string& path, std::string& error);
    // The last completed frame's pixels, room size, ARGB row by row; empty on failure,
    // with the reason in `error`. Asked in the middle of a frame, the frame so far.
    std::vector<std::uint32_t> read_frame(std::string& error);
    // Builds, until `budget_ms` has passed (at least one), the textures of the art this
    // room drew on an earlier visit and has not drawn yet on this one; answers whether
    // nothing is left to build. For the loop's idle time, so that a restarted or
    // revisited room does not stall on its art.
    bool prepare_some_sprites(double budget_ms);

    bool premultiplied() const { return premultiplied_; }
    std::size_t live_images() const { return images_.size(); }
    // Sprites with any texture, and the textures' bytes.
    std::size_t sprite_textures() const;
    std::size_t sprite_texture_bytes() const;
    // The texture bytes of each sprite that has any, biggest first: where the art's
    // memory goes.
    std::vector<std::pair<SpriteId, std::size_t>> sprite_texture_sizes() const;
    // The bytes of the room texture, surfaces and images the canvas holds now, the
    // spare ones too.
    std::size_t target_texture_bytes() const;
    // Room-size textures freed and kept for the next surface, image or capture.
    std::size_t spare_targets() const;
    // At most this many: the GL driver may hold on to a freed target's pixels for a
    // while, so making new ones for each light map and capture piles them up, where
    // taking back a spare does not.
    static constexpr std::size_t max_spare_targets = 1;
    // Sprite strips at least this big are kept frame by frame.
    static constexpr std::size_t streamed_bytes = std::size_t{6} << 20;
    // Frames of the new room during which the last room's art may still be drawn.
    static constexpr std::uint64_t release_after = 10;
    // Art not drawn for this many frames goes, looked for every so many frames, unless a
    // capture is on show.
    static constexpr std::uint64_t idle_frames = 300;
    static constexpr std::uint64_t idle_check_every = 30;
    // Sheets at least this big hand their scratch pages back as soon as they are built.
    static constexpr std::size_t scratch_trim_bytes = std::size_t{1} << 20;
    // Frames after a release when the freed pages are handed back once more.
    static constexpr std::uint64_t trim_again_after = 2;
    // Frames a streamed frame stays after it was last drawn.
    static constexpr std::uint64_t keep_streamed = 3;
    // Off for the old way of drawing (every sprite on its own, sampled smoothly, the
    // frame always cleared first), to measure the new beside it.
    void set_batching(bool on);
    // Off to keep every frame whole, transparent margins and all, to compare beside it.
    void set_trimming(bool on);

private:
    struct Image {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        bool surface = false;
        bool nearest = false; // how it is sampled now
        // An image made of a surface and the surface share one texture until either
        // is drawn into, cleared or freed.
        ImageId twin = no_image;
        bool capture = false; // a capture of the room's frame
    };
    struct Spare {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
    };
    // Where one frame's visible pixels are: `src` in page `page` (none when the frame is
    // wholly transparent) shows the part of the frame from (x, y) on, the box around its
    // visible pixels with the transparent pixel kept around that box so that filtering
    // never bleeds in a neighbour, cut to the frame.
    struct Frame {
        int page = -1;
        SDL_Rect src{};
        int x = 0;
        int y = 0;
        bool ready = false; // a streamed frame's page is made when it is drawn
    };
    // One sprite's frames, each cut to its visible pixels, on one or more pages. A
    // streamed sheet has one page per frame instead, made when the frame is drawn.
    struct SpriteSheet {
        std::vector<SDL_Texture*> pages;
        std::vector<Frame> frames;
        int frame_width = 0;
        int frame_height = 0;
        bool streamed = false;
        std::vector<std::uint64_t> page_used; // streamed: the frame each was last drawn
        std::uint64_t used = 0;               // the canvas frame it was last drawn in
        bool linear = false;                  // sampled smoothly: drawn scaled or turned
    };
    // Sprite quads waiting to be drawn in one go: one texture, one blend mode.
    struct Batch {
        SDL_Texture* texture = nullptr;
        Blend blend = Blend::normal;
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
    };

    // A target cleared to transparent: a spare one of the size if there is one.
    SDL_Texture* make_target(int width, int height);
    void release_target(SDL_Texture* texture, int width, int height);
    // Gives the image or surface a texture of its own, with the shared pixels or none.
    void unshare(Image& img, bool keep_pixels);
    SDL_Texture* drawing_target() const;
    // False for erase on a renderer without custom blend modes: such draws are skipped.
    bool blend_available() const {
        return modes_[static_cast<std::size_t>(blend_)] != SDL_BLENDMODE_INVALID;
    }
    void use_blend(SDL_Texture* texture) const;
    void modulate(SDL_Texture* texture, Colour c, double alpha) const;
    SDL_Color vertex_colour(Colour c, double alpha) const;
    SpriteSheet* sheet(SpriteId id);
    SpriteSheet build_sheet(const SpriteDef& def);
    // A texture of the `width` x `height` pixels at the start of `argb`, whose rows are
    // `stride` pixels apart.
    SDL_Texture* make_texture(const std::vector<std::uint32_t>& argb, int width, int height,
                              int stride, const SpriteDef& def);
    // Frame `frame` of the sheet, a streamed one made now if it is not there; null when
    // its page could not be made.
    const Frame* frame_of(SpriteSheet& s, const SpriteDef& def, int frame);
    // Builds frame `frame` on page `frame` alone: a streamed frame, or a sheet's only one.
    void build_alone(SpriteSheet& s, const SpriteDef& def, int frame);
    void set_linear(SpriteSheet& s, bool linear);
    void free_sheet(SpriteSheet& s);
    // Frees the sheets `doomed(id, sheet)` picks, and hands their memory back if any went.
    template <typename Doomed> void release_sheets(Doomed doomed) {
        flush();
        bool freed = false;
        for (auto it = sprites_.begin(); it != sprites_.end();) {
            if (doomed(it->first, it->second)) {
                free_sheet(it->second);
                it = sprites_.erase(it);
                freed = true;
            } else {
                ++it;
            }
        }
        if (freed) {
            hand_back_memory();
        }
    }
    void release_unused(std::uint64_t since);
    void release_idle();
    void hand_back_memory();
    void trim_now();
    void copy(SDL_Texture* from, SDL_Texture* to);
    ImageId add_image(Image img);
    void free_sprites();
    // Draws what the batch holds; every other kind of drawing flushes first.
    void flush();
    // The frame's black, unless the first thing drawn covers the whole room opaque. Put
    // off until something is drawn into the room, which keeps the last frame there
    // for a capture till then.
    void clear_if_pending();
    void begin_draw() {
        flush();
        if (target_ == no_image) {
            clear_if_pending();
        }
    }

    SDL_Renderer* renderer_;
    int room_width_;
    int room_height_;
    bool premultiplied_ = true;
    std::array<SDL_BlendMode, 4> modes_{}; // by Blend
    int max_texture_width_ = 4096;
    int max_texture_height_ = 4096;
    SDL_Texture* room_ = nullptr;
    bool completed_ = false; // a frame has been completed
    bool in_frame_ = false;
    bool warned_capture_ = false;
    std::vector<Spare> spare_targets_;
    ImageId target_ = no_image;
    Blend blend_ = Blend::normal;
    std::unordered_map<ImageId, Image> images_;
    ImageId next_id_ = 0;
    std::unordered_map<SpriteId, SpriteSheet> sprites_;
    std::uint64_t sprite_generation_ = 0;
    std::uint64_t frame_ = 0;      // frames begun
    std::uint64_t room_frame_ = 0; // the frame the current room started in
    bool release_pending_ = false;
    std::uint64_t art_released_at_ = 0; // the frame whose art the next one may let go
    std::uint64_t trim_due_ = 0;        // the frame to hand freed pages back again, if any
    // What each room drew, by name: the art to prepare when it starts again.
    std::unordered_map<std::string, std::vector<SpriteId>> room_art_;
    std::string room_name_;
    std::size_t prepared_upto_ = 0; // of the room's list, looked at
    bool clear_pending_ = false;
    bool batching_ = true;
    bool trimming_ = true;
    // One transparent pixel: stretched over a frame drawn without blending, it clears
    // what the frame's trimmed margins would have replaced.
    SDL_Texture* clear_pixel_ = nullptr;
    Batch batch_;
    std::unique_ptr<SdlText> text_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

} // namespace engine
