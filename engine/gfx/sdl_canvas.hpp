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
#include <vector>

namespace engine {

// The canvas on an SDL renderer. The room is drawn 1:1 into a room-size target
// texture; present() scales the last completed frame into the window, letterboxed.
// Every texture holds premultiplied colour, so translucent edges stay clean when
// scaled and erase can cut alpha without touching colour. A renderer without custom
// blend modes (SDL's software one) falls back to straight alpha; erase then does
// nothing, which a warning says once.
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
    void sprite(const SpriteDraw& d) override;
    void rect(double x1, double y1, double x2, double y2, Colour c, double alpha) override;
    void circle(double x, double y, double radius, Colour c, double alpha) override;
    void text(Font font, double x, double y, std::string_view s, HAlign h, VAlign v, Colour c,
              double alpha) override;
    void set_blend(Blend b) override { blend_ = b; }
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
    // and says why in `error`.
    bool write_png(const std::string& path, std::string& error);
    // Builds the textures of every registered sprite now rather than on first use.
    void prepare_sprites();
    // Builds textures of sprites not drawn yet until `budget_ms` has passed (at least
    // one); answers whether every sprite has its texture. For the loop's idle time, so
    // the first frame of a room does not stall on drawing its art.
    bool prepare_some_sprites(double budget_ms);

    bool premultiplied() const { return premultiplied_; }
    std::size_t live_images() const { return images_.size(); }
    std::size_t sprite_textures() const { return sprites_.size(); }

private:
    struct Image {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        bool surface = false;
    };
    // One sprite's frames in a grid on one or more pages, each frame with a
    // transparent pixel around it so filtering never bleeds in a neighbour.
    struct SpriteSheet {
        std::vector<SDL_Texture*> pages;
        int frame_width = 0;
        int frame_height = 0;
        int columns = 1;
        int per_page = 1;
    };

    SDL_Texture* make_target(int width, int height);
    SDL_Texture* drawing_target() const;
    // False for erase on a renderer without custom blend modes: such draws are skipped.
    bool blend_available() const {
        return modes_[static_cast<std::size_t>(blend_)] != SDL_BLENDMODE_INVALID;
    }
    void use_blend(SDL_Texture* texture) const;
    void modulate(SDL_Texture* texture, Colour c, double alpha) const;
    SDL_Color vertex_colour(Colour c, double alpha) const;
    const SpriteSheet* sheet(SpriteId id);
    SpriteSheet build_sheet(const SpriteDef& def);
    void copy(SDL_Texture* from, SDL_Texture* to);
    ImageId add_image(Image img);
    void free_sprites();

    SDL_Renderer* renderer_;
    int room_width_;
    int room_height_;
    bool premultiplied_ = true;
    std::array<SDL_BlendMode, 4> modes_{}; // by Blend
    int max_texture_width_ = 4096;
    int max_texture_height_ = 4096;
    std::array<SDL_Texture*, 2> room_{}; // drawn into alternately
    int current_ = 0;                    // the room texture being drawn
    int completed_ = -1;                 // the last completed frame, -1 before the first
    ImageId target_ = no_image;
    Blend blend_ = Blend::normal;
    std::unordered_map<ImageId, Image> images_;
    ImageId next_id_ = 0;
    std::unordered_map<SpriteId, SpriteSheet> sprites_;
    std::uint64_t sprite_generation_ = 0;
    std::size_t prepared_upto_ = 0; // sprites below this id have been looked at
    std::unique_ptr<SdlText> text_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

} // namespace engine
