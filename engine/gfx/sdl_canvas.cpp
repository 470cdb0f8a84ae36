/*
 * Draws through an SDL renderer into a room-size texture or an off-screen surface; present then
 * copies the finished room into the window's letterbox. Sprites are rasterized into textures when
 * first needed, and unscaled copies collect in one batch, which flush must send out before the
 * render target changes, something else is drawn or a sprite texture goes. begin_frame only marks
 * the room for clearing. Frame numbers stamped on the sheets decide which art is released after a
 * room change, on request or after long disuse. A surface and the image made from it may share one
 * texture until the surface changes.
 */
#include "engine/gfx/sdl_canvas.hpp"

#include "engine/art/raster.hpp"

#include <algorithm>
#include <cairo.h>
#include <cmath>
#include <cstdio>
#include <cstring>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <numbers>
#include <stdexcept>

namespace engine {

namespace {

// Rounds to the nearest step, so 0.5 gives 127.5 and then 128. The clamp comes first because a
// value out of range would not fit the byte.
std::uint8_t unit_to_byte(double v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0));
}

std::uint8_t scale_byte(std::uint8_t v, double f) {
    return static_cast<std::uint8_t>(std::lround(v * std::clamp(f, 0.0, 1.0)));
}

// The order must follow Blend's enumerators, since use_blend indexes the array with the enum's
// value. The source factor is one, not source alpha, because the colours arrive already multiplied
// by it.
std::array<SDL_BlendMode, 4> premultiplied_modes() {
    constexpr auto add = SDL_BLENDOPERATION_ADD;
    return {
        // normal: source over
        SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, add,
                                   SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, add),
        // additive: the source is already multiplied by its alpha
        SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE, add,
                                   SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE, add),
        // erase: colour untouched, alpha × (1 − source alpha)
        SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE, add,
                                   SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, add),
        SDL_BLENDMODE_NONE,
    };
}

// Straight alpha, for renderers without custom blend modes.
std::array<SDL_BlendMode, 4> straight_modes() {
    // Erase has no built-in counterpart, so the invalid mode holds its place and keeps the order
    // of Blend.
    return {SDL_BLENDMODE_BLEND, SDL_BLENDMODE_ADD, SDL_BLENDMODE_INVALID, SDL_BLENDMODE_NONE};
}

// Divides each colour by its alpha with rounding: colour 64 at alpha 128 gives (16320 + 64) / 128
// = 128. Alpha 0 is skipped because it cannot be divided by, alpha 255 because nothing would
// change, and the minimum holds back a colour larger than its alpha.
void unpremultiply(std::vector<std::uint32_t>& argb) {
    for (std::uint32_t& p : argb) {
        const std::uint32_t a = p >> 24;
        if (a == 0 || a == 255) {
            continue;
        }
        auto un = [a](std::uint32_t c) {
            return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a);
        };
        p = a << 24 | un(p >> 16 & 0xFF) << 16 | un(p >> 8 & 0xFF) << 8 | un(p & 0xFF);
    }
}

} // namespace

SdlCanvas::SdlCanvas(SDL_Renderer* renderer, int room_width, int room_height)
    : renderer_(renderer), room_width_(room_width), room_height_(room_height) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
        if ((info.flags & SDL_RENDERER_TARGETTEXTURE) == 0) {
            throw std::runtime_error(std::string("the renderer '") + info.name +
                                     "' cannot draw into textures");
        }
        if (info.max_texture_width > 0) {
            max_texture_width_ = info.max_texture_width;
        }
        if (info.max_texture_height > 0) {
            max_texture_height_ = info.max_texture_height;
        }
    }
    room_ = make_target(room_width_, room_height_);
    if (!room_) {
        throw std::runtime_error(std::string("cannot make the room texture: ") + SDL_GetError());
    }
    // Probe the custom modes on a real texture: a renderer reports them only by failing.
    modes_ = premultiplied_modes();
    for (const SDL_BlendMode m : modes_) {
        if (SDL_SetTextureBlendMode(room_, m) != 0 ||
            SDL_SetRenderDrawBlendMode(renderer_, m) != 0) {
            premultiplied_ = false;
        }
    }
    // One refused mode switches all four to straight alpha: texture pixels, tints and fades are
    // prepared for one convention at a time, so the two kinds cannot be mixed.
    if (!premultiplied_) {
        modes_ = straight_modes();
        std::fprintf(stderr,
                     "dragonslide: the renderer '%s' has no custom blend modes; "
                     "translucent edges are approximate and erasing does nothing\n",
                     info.name ? info.name : "?");
    }
    batching_ = premultiplied_; // the batches rely on the premultiplied blend modes
    // SDL's software renderer steps through a scaled or turned copy's source by the
    // source's own size, so a cut frame would come out a little apart there: it keeps
    // whole frames.
    trimming_ = premultiplied_;
    // One transparent pixel, stretched over a frame, lets sprite() blank the margins that trimming
    // cut away. Without the texture, sprite() leaves that step out.
    clear_pixel_ =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
    if (clear_pixel_) {
        const std::uint32_t transparent = 0;
        SDL_UpdateTexture(clear_pixel_, nullptr, &transparent, 4);
    }
    text_ = std::make_unique<SdlText>(renderer_, premultiplied_);
    SDL_SetRenderTarget(renderer_, room_);
}

// The renderer is not destroyed here and must outlive the canvas, since its textures are destroyed
// through it.
SdlCanvas::~SdlCanvas() {
    text_.reset();
    // This flushes the waiting batch, which may be aimed at a surface, so it has to come before
    // the surfaces' textures are destroyed.
    free_sprites();
    for (auto& [id, img] : images_) {
        // If surface 3 and image 4 share a texture, it is destroyed at 3, the lower id, and passed
        // over at 4.
        if (img.twin == no_image || id < img.twin) { // a shared texture goes once
            SDL_DestroyTexture(img.texture);
        }
    }
    for (const Spare& spare : spare_targets_) {
        SDL_DestroyTexture(spare.texture);
    }
    if (clear_pixel_) {
        SDL_DestroyTexture(clear_pixel_);
    }
    SDL_DestroyTexture(room_);
}

// Takes a spare of exactly the same size before asking SDL for a new texture. Either way the
// result is cleared to transparent black, so a reused one shows nothing of its earlier life, and
// the render target is put back as it was. Answers null when no texture can be made.
SDL_Texture* SdlCanvas::make_target(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    SDL_Texture* t = nullptr;
    const auto spare =
        std::find_if(spare_targets_.begin(), spare_targets_.end(),
                     [&](const Spare& s) { return s.width == width && s.height == height; });
    if (spare != spare_targets_.end()) {
        t = spare->texture;
        spare_targets_.erase(spare);
    } else {
        t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width,
                              height);
    }
    if (!t) {
        return nullptr;
    }
    // image() may have left a spare sampling nearest; linear is the state that unshare records for
    // a texture fresh from here.
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    SDL_Texture* before = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, t);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    SDL_SetRenderTarget(renderer_, before);
    return t;
}

// Takes over the texture, which stays in the list until make_target picks it or it is pushed out.
// New ones join at the back, so at the limit the one that has waited longest goes.
void SdlCanvas::release_target(SDL_Texture* texture, int width, int height) {
    if (spare_targets_.size() >= max_spare_targets) {
        SDL_DestroyTexture(spare_targets_.front().texture);
        spare_targets_.erase(spare_targets_.begin());
    }
    spare_targets_.push_back({texture, width, height});
}

std::size_t SdlCanvas::spare_targets() const {
    return spare_targets_.size();
}

// Gives a surface its own texture before it changes, while the image made from it keeps the old
// one. Called by surface_target, which needs the old pixels copied over, and by surface_clear,
// which overwrites them and so saves the copy.
void SdlCanvas::unshare(Image& img, bool keep_pixels) {
    if (img.twin == no_image) {
        return;
    }
    const auto twin = images_.find(img.twin);
    img.twin = no_image;
    if (twin == images_.end()) {
        return;
    }
    twin->second.twin = no_image;
    SDL_Texture* own = make_target(img.width, img.height);
    if (!own) {
        std::fprintf(stderr, "dragonslide: cannot make a %d x %d surface: %s\n", img.width,
                     img.height, SDL_GetError());
        return; // the two go on sharing: the image takes later drawing along
    }
    if (keep_pixels) {
        copy(img.texture, own);
    }
    img.texture = own;
    img.nearest = false;
}
// Turns target_ into a texture and falls back to the room if the id is no longer live. Steps that
// switch the render target for a moment use it to get back.
SDL_Texture* SdlCanvas::drawing_target() const {
    if (target_ != no_image) {
        if (const auto it = images_.find(target_); it != images_.end()) {
            return it->second.texture;
        }
    }
    return room_;
}

// SDL keeps the blend mode in two places: on the texture for copies and textured geometry, on the
// renderer for fills and geometry without a texture. Null picks the second.
void SdlCanvas::use_blend(SDL_Texture* texture) const {
    const SDL_BlendMode m = modes_[static_cast<std::size_t>(blend_)];
    if (texture) {
        SDL_SetTextureBlendMode(texture, m);
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, m);
    }
}

// The tint and fade stay on the texture after the copy, so they are set anew before each use.
// White at alpha 0.5 gives 128 in all four channels with premultiplied pixels, but 255, 255, 255
// and 128 with straight ones.
void SdlCanvas::modulate(SDL_Texture* texture, Colour c, double alpha) const {
    const double a = std::clamp(alpha, 0.0, 1.0);
    // Premultiplied sources carry alpha in their colour, so the tint must fade with it.
    const double f = premultiplied_ ? a : 1.0;
    SDL_SetTextureColorMod(texture, scale_byte(c.r, f), scale_byte(c.g, f), scale_byte(c.b, f));
    SDL_SetTextureAlphaMod(texture, unit_to_byte(a));
}

// The same sums as modulate, so a batched sprite and one copied on its own come out with the same
// tint.
SDL_Color SdlCanvas::vertex_colour(Colour c, double alpha) const {
    const double a = std::clamp(alpha, 0.0, 1.0);
    const double f = premultiplied_ ? a : 1.0;
    return {scale_byte(c.r, f), scale_byte(c.g, f), scale_byte(c.b, f), unit_to_byte(a)};
}

// ---------------------------------------------------------------- frames

void SdlCanvas::begin_frame() {
    // Sprites still waiting belong to the target they were queued for, so they go out before the
    // target changes.
    flush();
    ++frame_;
    target_ = no_image;
    blend_ = Blend::normal;
    SDL_SetRenderTarget(renderer_, room_);
    // Putting the clear off lets capture_frame still find the last frame in the room texture, and
    // lets an opaque sprite over the whole room take the clear's place.
    clear_pending_ = true;
    in_frame_ = true;
}

void SdlCanvas::end_frame() {
    flush();
    if (target_ != no_image) {
        surface_reset();
    }
    clear_if_pending(); // a frame that drew nothing shows black
    completed_ = true;
    in_frame_ = false;
    text_->end_frame();
    // Streamed sheets lose single pages, not the whole sheet. With ready reset, frame_of builds
    // the frame again when it is next drawn. The flush above has already sent out any sprite that
    // used such a page.
    for (auto& [id, s] : sprites_) {
        if (!s.streamed) {
            continue;
        }
        for (std::size_t k = 0; k < s.pages.size(); ++k) {
            if (s.pages[k] && s.page_used[k] + keep_streamed <= frame_) {
                SDL_DestroyTexture(s.pages[k]);
                s.pages[k] = nullptr;
                s.frames[k].ready = false;
            }
        }
    }
    // The second half of what room_start began: after release_after frames the new room has shown
    // what it draws, and sheets not used since it started can go.
    if (release_pending_ && frame_ >= room_frame_ + release_after) {
        release_pending_ = false;
        release_unused(room_frame_);
    }
    // Zero means no request. A request made in frame 50 does nothing at the end of 50; at the end
    // of 51 it frees the sheets last used in 50 or before, so one whole frame has shown what is
    // still wanted.
    if (art_released_at_ != 0 && frame_ > art_released_at_) {
        release_unused(art_released_at_);
        art_released_at_ = 0;
    }
    if (frame_ % idle_check_every == 0) {
        release_idle();
    }
    if (trim_due_ != 0 && frame_ >= trim_due_) {
        trim_due_ = 0;
        trim_now();
    }
}

// The freed pages go back to the system now and once more a few frames later: the GL
// driver lets go of a texture's pixels only when the frames that drew it are done, and
// until pages are handed back the resident size never falls.
void SdlCanvas::hand_back_memory() {
    trim_now();
    trim_due_ = frame_ + trim_again_after;
}

// With a C library other than glibc this does nothing, and freed memory goes back when the
// allocator chooses.
void SdlCanvas::trim_now() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

// Art not drawn for a while (a splash, a chain's break, a dragon that left) goes; what
// comes back is built again on the spot, a few milliseconds. A capture on show stands for
// a frozen room, whose art is all wanted again when it goes.
void SdlCanvas::release_idle() {
    if (frame_ < idle_frames || std::any_of(images_.begin(), images_.end(),
                                            [](const auto& e) { return e.second.capture; })) {
        return;
    }
    // Streamed sheets are left out because end_frame already drops their pages one by one.
    release_sheets([&](SpriteId, const SpriteSheet& s) {
        return !s.streamed && s.used + idle_frames <= frame_;
    });
}

Viewport SdlCanvas::viewport() const {
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return letterbox(w, h, room_width_, room_height_);
}

void SdlCanvas::present() {
    begin_draw();
    SDL_SetRenderTarget(renderer_, nullptr);
    int out_w = 0;
    int out_h = 0;
    SDL_GetRendererOutputSize(renderer_, &out_w, &out_h);
    const Viewport v = viewport();
    // When the room covers the output, as 1280 x 720 does at 1920 x 1080, the copy overwrites
    // every pixel and the clear can be saved. Before the first finished frame there is no copy, so
    // the window has to be cleared.
    const bool whole = completed_ && v.x <= 0 && v.y <= 0 && v.width >= out_w && v.height >= out_h;
    if (!whole || !batching_) { // the bars, where the room leaves some
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
    }
    if (completed_) {
        const SDL_Rect dst{v.x, v.y, v.width, v.height};
        SDL_Texture* room = room_;
        if (batching_) {
            // At the room's own size texels and pixels line up, so nearest gives the same picture;
            // any other size needs linear.
            const bool one_to_one = v.width == room_width_ && v.height == room_height_;
            SDL_SetTextureScaleMode(room, one_to_one ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
        }
        // Blending is off because erase may have lowered the room's alpha, which would let the
        // black behind it show through.
        SDL_SetTextureBlendMode(room, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(room, 255, 255, 255);
        SDL_SetTextureAlphaMod(room, 255);
        SDL_RenderCopy(renderer_, room, nullptr, &dst);
    }
    SDL_RenderPresent(renderer_);
    SDL_SetRenderTarget(renderer_, drawing_target());
}

// ---------------------------------------------------------------- sprites

void SdlCanvas::free_sheet(SpriteSheet& s) {
    for (SDL_Texture*& t : s.pages) {
        if (t) {
            SDL_DestroyTexture(t);
            t = nullptr;
        }
    }
}

// The batch holds a bare pointer to one of these textures, so it has to be drawn before they are
// destroyed.
void SdlCanvas::free_sprites() {
    flush();
    for (auto& [id, s] : sprites_) {
        free_sheet(s);
    }
    sprites_.clear();
}

// Counts sprites that hold at least one texture, not the textures: a sprite packed into three
// pages counts once.
std::size_t SdlCanvas::sprite_textures() const {
    return static_cast<std::size_t>(
        std::count_if(sprites_.begin(), sprites_.end(), [](const auto& entry) {
            const auto& pages = entry.second.pages;
            return std::any_of(pages.begin(), pages.end(), [](SDL_Texture* t) { return t; });
        }));
}

namespace {

// Worked out from the size at 4 bytes a pixel, the format the canvas creates its textures in;
// whatever the driver adds is not in it. Null counts as 0, so pages that were dropped can be
// passed in.
std::size_t texture_bytes(SDL_Texture* t) {
    int w = 0;
    int h = 0;
    if (!t || SDL_QueryTexture(t, nullptr, nullptr, &w, &h) != 0) {
        return 0;
    }
    return static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
}

} // namespace

std::vector<std::pair<SpriteId, std::size_t>> SdlCanvas::sprite_texture_sizes() const {
    std::vector<std::pair<SpriteId, std::size_t>> sizes;
    for (const auto& [id, s] : sprites_) {
        std::size_t bytes = 0;
        for (SDL_Texture* t : s.pages) {
            bytes += texture_bytes(t);
        }
        if (bytes > 0) {
            sizes.emplace_back(id, bytes);
        }
    }
    // Largest first, and equal sizes by id, so the order is the same on each call.
    std::sort(sizes.begin(), sizes.end(), [](const auto& a, const auto& b) {
        return a.second != b.second ? a.second > b.second : a.first < b.first;
    });
    return sizes;
}

std::size_t SdlCanvas::sprite_texture_bytes() const {
    std::size_t bytes = 0;
    for (const auto& entry : sprite_texture_sizes()) {
        bytes += entry.second;
    }
    return bytes;
}

std::size_t SdlCanvas::target_texture_bytes() const {
    std::size_t bytes = 0;
    bytes += texture_bytes(room_);
    for (const auto& [id, img] : images_) {
        // A shared texture is counted once, at the lower of the two ids, as in the destructor.
        if (img.twin == no_image || id < img.twin) {
            bytes += texture_bytes(img.texture);
        }
    }
    for (const Spare& spare : spare_targets_) {
        bytes += texture_bytes(spare.texture);
    }
    return bytes;
}

// Expects premultiplied pixels, with the stride in pixels; SDL wants it in bytes, hence the times
// 4. The caller owns the texture and must cope with null.
SDL_Texture* SdlCanvas::make_texture(const std::vector<std::uint32_t>& argb, int width, int height,
                                     int stride, const SpriteDef& def) {
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                       SDL_TEXTUREACCESS_STATIC, width, height);
    if (!t) {
        std::fprintf(stderr, "dragonslide: cannot make the texture of %s: %s\n", def.name.c_str(),
                     SDL_GetError());
        return nullptr;
    }
    if (premultiplied_) {
        SDL_UpdateTexture(t, nullptr, argb.data(), stride * 4);
    } else {
        // The conversion works in place, and argb belongs to the caller, so a copy is converted.
        std::vector<std::uint32_t> straight = argb;
        unpremultiply(straight);
        SDL_UpdateTexture(t, nullptr, straight.data(), stride * 4);
    }
    // Art drawn 1:1 on whole pixels samples the same either way; nearest is cheaper.
    SDL_SetTextureScaleMode(t, batching_ ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    return t;
}

namespace {

struct Box {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

// The smallest box around the pixels of a `width` x `height` frame, rows `stride` apart,
// that are not transparent black; empty when none is.
Box visible_box(const std::uint32_t* px, int width, int height, int stride) {
    int left = width;
    int right = -1;
    int top = -1;
    int bottom = -1;
    for (int row = 0; row < height; ++row) {
        const std::uint32_t* line = px + static_cast<std::ptrdiff_t>(row) * stride;
        int first = 0;
        while (first < width && line[first] == 0) {
            ++first;
        }
        if (first == width) {
            continue;
        }
        int last = width - 1;
        // Needs no lower bound: the row is known to hold a visible pixel at first, where the
        // search stops at the latest.
        while (line[last] == 0) {
            --last;
        }
        top = top < 0 ? row : top;
        bottom = row;
        left = std::min(left, first);
        right = std::max(right, last);
    }
    if (bottom < 0) {
        return {};
    }
    return {left, top, right - left + 1, bottom - top + 1};
}

// Copies a `w` x `h` block, rows `from_stride` apart, into `dest` at (x + 1, y + 1),
// leaving the pixel around it as it is (transparent).
void copy_block(const std::uint32_t* from, int from_stride, int w, int h,
                std::vector<std::uint32_t>& dest, int stride, int x, int y) {
    for (int row = 0; row < h; ++row) {
        std::memcpy(dest.data() +
                        static_cast<std::size_t>(y + 1 + row) * static_cast<std::size_t>(stride) +
                        static_cast<std::size_t>(x + 1),
                    from + static_cast<std::size_t>(row) * static_cast<std::size_t>(from_stride),
                    static_cast<std::size_t>(w) * 4);
    }
}

// Where a box goes, border and all.
struct Slot {
    int page = 0;
    int x = 0;
    int y = 0;
};

struct PageSize {
    int width = 0;
    int height = 0;
};

// Lays the boxes out in the given order on shelves at most `width` wide, a new page where
// a shelf would pass `max_height`; answers the pages' area. `slots` and `pages`, where
// given, receive the layout.
std::size_t shelve(const std::vector<Box>& boxes, const std::vector<std::size_t>& order, int width,
                   int max_height, std::vector<Slot>* slots, std::vector<PageSize>* pages) {
    // Two boxes of 10 x 5 and 6 x 4 take 12 x 7 and 8 x 6 with their borders. At width 20 they
    // share a shelf, for a page of 20 x 7 = 140; at width 12 the second starts a new shelf, for 12
    // x 13 = 156.
    std::size_t area = 0;
    int page = 0;
    int page_w = 0;
    int x = 0;
    int y = 0;
    int shelf = 0;
    auto next_shelf = [&] {
        y += shelf;
        x = 0;
        shelf = 0;
    };
    auto close_page = [&] {
        next_shelf();
        area += static_cast<std::size_t>(page_w) * static_cast<std::size_t>(y);
        if (pages) {
            pages->push_back({page_w, y});
        }
        ++page;
        page_w = 0;
        y = 0;
    };
    for (const std::size_t i : order) {
        const int w = boxes[i].w + 2;
        const int h = boxes[i].h + 2;
        // A box at the start of a shelf is placed even if it is wider than the limit, so no empty
        // shelf is opened for it.
        if (x > 0 && x + w > width) {
            next_shelf();
        }
        // The larger of the two heights counts, because this box may raise its shelf. A page that
        // is still empty is not closed, so a tall box cannot leave empty pages behind.
        if (page_w > 0 && y + std::max(shelf, h) > max_height) {
            close_page();
        }
        // Slots are indexed like boxes, not by position in order, so entries of boxes left out of
        // order stay untouched.
        if (slots) {
            (*slots)[i] = {page, x, y};
        }
        x += w;
        shelf = std::max(shelf, h);
        page_w = std::max(page_w, x);
    }
    if (page_w > 0) {
        close_page();
    }
    return area;
}

// Where a box packed with its border at (x, y) of a page is drawn from, and where that
// part lies in the frame: the box and its border, but no more of the border than lies
// inside the frame, which is all a copy of the whole frame would have covered.
struct Placed {
    SDL_Rect src{};
    int x = 0;
    int y = 0;
};

// A 10 x 4 box at (0, 3) of a 32 x 32 frame, packed at (0, 0), is drawn from (1, 0) with size 11 x
// 6 and lies at (0, 2) in the frame. Its left border is outside the frame and left out; the other
// three sides are kept.
Placed place(const Box& b, int x, int y, int frame_width, int frame_height) {
    const int x0 = std::max(b.x - 1, 0);
    const int y0 = std::max(b.y - 1, 0);
    const int x1 = std::min(b.x + b.w + 1, frame_width);
    const int y1 = std::min(b.y + b.h + 1, frame_height);
    return {{x + 1 + x0 - b.x, y + 1 + y0 - b.y, x1 - x0, y1 - y0}, x0, y0};
}

} // namespace

// Chooses one of three ways to hold a sprite: a large animation gets a page per frame, built when
// drawn; a single frame gets a texture cut to its size; the rest are packed together into as few
// wasted pixels as the search below finds.
SdlCanvas::SpriteSheet SdlCanvas::build_sheet(const SpriteDef& def) {
    SpriteSheet s;
    s.frame_width = std::max(def.width, 1);
    s.frame_height = std::max(def.height, 1);
    s.linear = !batching_;
    const int frames = std::max(def.frames, 1);
    const int cell_w = s.frame_width + 2;
    const int cell_h = s.frame_height + 2;
    // The sheet goes back without frames, and sprite() draws nothing for it. sheet() stores it all
    // the same, so the message is not printed again at each draw.
    if (cell_w > max_texture_width_ || cell_h > max_texture_height_) {
        std::fprintf(stderr, "dragonslide: sprite %s (%d x %d) is larger than a texture may be\n",
                     def.name.c_str(), def.width, def.height);
        return s;
    }
    const auto count = static_cast<std::size_t>(frames);
    s.frames.assign(count, Frame{});
    const std::size_t bytes =
        static_cast<std::size_t>(cell_w) * static_cast<std::size_t>(cell_h) * count * 4;
    if (frames > 1 && bytes >= streamed_bytes) {
        s.streamed = true;
        s.pages.assign(count, nullptr);
        s.page_used.assign(count, 0);
        return s;
    }
    if (frames == 1) {
        s.pages.assign(1, nullptr);
        build_alone(s, def, 0);
        return s;
    }

    // Each frame's visible box, kept aside till the layout is known. Whole frames are
    // drawn straight into their page instead.
    std::vector<Box> boxes(count, Box{0, 0, s.frame_width, s.frame_height});
    std::vector<std::size_t> kept_at(count);
    std::vector<std::uint32_t> kept;
    std::vector<std::size_t> order;
    if (trimming_) {
        std::vector<std::uint32_t> one(static_cast<std::size_t>(s.frame_width) *
                                       static_cast<std::size_t>(s.frame_height));
        // Room for whole frames, so the boxes are never moved; only what is written to
        // takes memory.
        kept.reserve(one.size() * count);
        for (std::size_t k = 0; k < count; ++k) {
            rasterize_into(def, static_cast<int>(k), one.data(), s.frame_width);
            const Box b = visible_box(one.data(), s.frame_width, s.frame_height, s.frame_width);
            boxes[k] = b;
            // It also stays out of order, so it takes up no room in a page.
            if (b.w == 0) {
                continue; // wholly transparent: drawn as nothing
            }
            order.push_back(k);
            kept_at[k] = kept.size();
            // Only the box's columns are kept, row after row without gaps, which is why copy_block
            // is later given b.w as the row distance.
            for (int row = 0; row < b.h; ++row) {
                const auto from = one.begin() + (b.y + row) * s.frame_width + b.x;
                kept.insert(kept.end(), from, from + b.w);
            }
        }
    } else {
        for (std::size_t k = 0; k < count; ++k) {
            order.push_back(k);
        }
    }
    for (Frame& f : s.frames) {
        f.ready = true;
    }
    if (order.empty()) {
        return s;
    }
    // Shelves of the tallest boxes first, as wide as wastes least.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return boxes[a].h > boxes[b].h; });
    int widest = 0;
    int all_w = 0;
    for (const std::size_t k : order) {
        widest = std::max(widest, boxes[k].w + 2);
        all_w += boxes[k].w + 2;
    }
    int width = widest;
    std::size_t least = 0;
    // Tries the widths from the widest box to all boxes in one row, as far as a texture allows,
    // and adds up the area without storing a layout. Only a smaller area replaces the best so far,
    // so among equals the narrowest wins.
    for (int w = widest; w <= std::min(all_w, max_texture_width_); ++w) {
        const std::size_t area = shelve(boxes, order, w, max_texture_height_, nullptr, nullptr);
        if (least == 0 || area < least) {
            least = area;
            width = w;
        }
    }
    std::vector<Slot> slots(count);
    std::vector<PageSize> sizes;
    // The same call with the chosen width, this time to record the places and page sizes.
    shelve(boxes, order, width, max_texture_height_, &slots, &sizes);

    std::vector<std::uint32_t> page;
    for (std::size_t p = 0; p < sizes.size(); ++p) {
        const PageSize size = sizes[p];
        // Zeros leave a transparent pixel around each box, so that linear sampling at its edge
        // does not pick up a neighbour. One buffer serves the pages in turn, so their pixels are
        // not all held at once.
        page.assign(static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height),
                    0);
        for (const std::size_t k : order) {
            const Slot& slot = slots[k];
            if (slot.page != static_cast<int>(p)) {
                continue;
            }
            const Box& b = boxes[k];
            if (trimming_) {
                copy_block(kept.data() + kept_at[k], b.w, b.w, b.h, page, size.width, slot.x,
                           slot.y);
            } else {
                rasterize_into(def, static_cast<int>(k),
                               page.data() + (slot.y + 1) * size.width + slot.x + 1, size.width);
            }
            const Placed placed = place(b, slot.x, slot.y, s.frame_width, s.frame_height);
            Frame& f = s.frames[k];
            f.page = slot.page;
            f.src = placed.src;
            f.x = placed.x;
            f.y = placed.y;
        }
        // A failed page is pushed as null, so the page numbers in the frames still fit; sprite()
        // skips a frame whose page is null.
        s.pages.push_back(make_texture(page, size.width, size.height, size.width, def));
    }
    return s;
}

// Drawn straight into a whole cell, which is then cut in place to the frame's box: a
// frame is never copied, which matters for room-size art.
void SdlCanvas::build_alone(SpriteSheet& s, const SpriteDef& def, int frame) {
    const auto k = static_cast<std::size_t>(frame);
    Frame& f = s.frames[k];
    const int cell_w = s.frame_width + 2;
    const int cell_h = s.frame_height + 2;
    std::vector<std::uint32_t> cell(
        static_cast<std::size_t>(cell_w) * static_cast<std::size_t>(cell_h), 0);
    // The offset steps over the top border row and the left border pixel, so the frame lands at
    // (1, 1) of the cell.
    rasterize_into(def, frame, cell.data() + cell_w + 1, cell_w);
    const Box b = trimming_
                      ? visible_box(cell.data() + cell_w + 1, s.frame_width, s.frame_height, cell_w)
                      : Box{0, 0, s.frame_width, s.frame_height};
    f.ready = true;
    // A negative page tells sprite() there is nothing to draw. For a wholly transparent frame it
    // stays so, with ready set, and the frame is not rasterized again while its page is kept.
    f.page = -1;
    if (b.w == 0) {
        return;
    }
    // The box with its border starts at (b.x, b.y) of the cell; each row moves to an
    // earlier place than it was, so the rows go in order.
    const int w = b.w + 2;
    const int h = b.h + 2;
    // In a cell 12 wide, a box 4 wide at (3, 2) makes rows of 6: row 1 moves from offset 39 to
    // offset 6. Source and destination may overlap, hence memmove.
    for (int row = 0; row < h; ++row) {
        std::memmove(cell.data() + static_cast<std::ptrdiff_t>(row) * w,
                     cell.data() + static_cast<std::ptrdiff_t>(b.y + row) * cell_w + b.x,
                     static_cast<std::size_t>(w) * 4);
    }
    cell.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    s.pages[k] = make_texture(cell, w, h, w, def);
    if (!s.pages[k]) {
        f.ready = false; // tried again when next drawn
        return;
    }
    // A streamed sheet may have been switched to linear before this page existed, while
    // make_texture starts a page at nearest when batching.
    if (s.linear) {
        SDL_SetTextureScaleMode(s.pages[k], SDL_ScaleModeLinear);
    }
    const Placed p = place(b, 0, 0, s.frame_width, s.frame_height);
    f.page = frame;
    f.src = p.src;
    f.x = p.x;
    f.y = p.y;
}

const SdlCanvas::Frame* SdlCanvas::frame_of(SpriteSheet& s, const SpriteDef& def, int frame) {
    const auto k = static_cast<std::size_t>(frame);
    if (k >= s.frames.size()) {
        return nullptr;
    }
    if (s.streamed) {
        // Stamped on each use, not just when built, because end_frame measures a page's age from
        // its last draw.
        s.page_used[k] = frame_;
        if (!s.frames[k].ready) {
            build_alone(s, def, frame);
        }
    }
    return &s.frames[k];
}

// The sampling mode belongs to the texture, so sprites already queued from it must be drawn before
// it changes. sprite() only asks for linear, so a sheet drawn scaled or turned once stays that way
// until it is rebuilt.
void SdlCanvas::set_linear(SpriteSheet& s, bool linear) {
    if (s.linear == linear) {
        return;
    }
    flush();
    s.linear = linear;
    for (SDL_Texture* t : s.pages) {
        if (t) {
            SDL_SetTextureScaleMode(t, linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        }
    }
}

SdlCanvas::SpriteSheet* SdlCanvas::sheet(SpriteId id) {
    const SpriteRegistry& reg = SpriteRegistry::global();
    if (!reg.valid(id)) {
        return nullptr;
    }
    // A new generation means the registry has changed since the sheets were built, so the sheets
    // and the notes on which room draws what are dropped before anything is looked up.
    if (reg.generation() != sprite_generation_) {
        free_sprites();
        sprite_generation_ = reg.generation();
        room_art_.clear();
        prepared_upto_ = 0;
    }
    auto it = sprites_.find(id);
    if (it == sprites_.end()) {
        it = sprites_.emplace(id, build_sheet(reg.get(id))).first;
        std::size_t bytes = 0;
        for (SDL_Texture* t : it->second.pages) {
            bytes += texture_bytes(t);
        }
        // Big art leaves its scratch pages free but resident; a room's first frame, which
        // builds all its art, would pile them up.
        if (bytes >= scratch_trim_bytes) {
            trim_now();
        }
    }
    return &it->second;
}

void SdlCanvas::room_start(std::string_view room, std::span<const SpriteId> shown) {
    flush();
    room_name_ = room;
    // The dividing line between two rooms: if one starts in frame 200, a sheet stamped 200 or
    // lower has not been drawn in it, since sprite() stamps at least 201 from here on.
    room_frame_ = frame_;
    release_pending_ = true;
    prepared_upto_ = 0;
    // The last room's art goes before the new room builds its own: the two rooms' art side
    // by side was the peak. What the new room draws that it was not known to is built again
    // under its fade-in.
    const auto known = room_art_.find(room_name_);
    // A sprite is needed if the caller lists it or if it was drawn during an earlier stay in the
    // room of this name, which sprite() notes in room_art_.
    const auto needed = [&](SpriteId id) {
        return std::find(shown.begin(), shown.end(), id) != shown.end() ||
               (known != room_art_.end() &&
                std::find(known->second.begin(), known->second.end(), id) != known->second.end());
    };
    release_sheets([&](SpriteId id, const SpriteSheet& s) { return !s.streamed && !needed(id); });
}

void SdlCanvas::release_art() {
    // What the next frame still draws stays (the room's floor goes on under the capture).
    art_released_at_ = std::max<std::uint64_t>(frame_, 1);
}

// Art not drawn since frame `since`: the last room's that this one has not drawn since it
// started, or the board's under the victory.
void SdlCanvas::release_unused(std::uint64_t since) {
    release_sheets([&](SpriteId, const SpriteSheet& s) { return s.used <= since; });
}

// Builds the art this room drew on earlier visits, a little on each call, and answers true once
// the list is done or if there is none. Calling it until then spares the first draw of each sprite
// the wait.
bool SdlCanvas::prepare_some_sprites(double budget_ms) {
    const auto known = room_art_.find(room_name_);
    if (known == room_art_.end()) {
        return true;
    }
    const std::vector<SpriteId>& art = known->second;
    const Uint64 start = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    while (prepared_upto_ < art.size()) {
        const SpriteId id = art[prepared_upto_++];
        // Streamed sheets are passed over because their frames are built when drawn, and sheets
        // already used in this room because they need no stamp.
        if (SpriteSheet* s = sheet(id); s && !s->streamed && s->used <= room_frame_) {
            s->used = std::max(frame_, room_frame_ + 1); // kept for this room, as if drawn
            // The clock is read after a sheet is done, so even a budget of 0 gets one done per
            // call, and a large one can overrun the budget.
            if (static_cast<double>(SDL_GetPerformanceCounter() - start) * 1000 / frequency >=
                budget_ms) {
                break;
            }
        }
    }
    return prepared_upto_ >= art.size();
}

// Sheets are built and sampled differently with and without batching, so they are all dropped and
// come back as they are drawn. Without the premultiplied blend modes the setting stays off
// whatever is asked.
void SdlCanvas::set_batching(bool on) {
    flush();
    batching_ = on && premultiplied_;
    free_sprites();
}

void SdlCanvas::set_trimming(bool on) {
    flush();
    trimming_ = on && premultiplied_;
    free_sprites();
}

void SdlCanvas::flush() {
    if (batch_.indices.empty()) {
        return;
    }
    // use_blend reads blend_, which may have changed since the batch was begun, so the batch's own
    // mode is put in for the call and the current one restored.
    const Blend before = blend_;
    blend_ = batch_.blend;
    use_blend(batch_.texture);
    blend_ = before;
    // Draws into whatever target is set at this moment, which is why a change of target needs a
    // flush first.
    SDL_RenderGeometry(renderer_, batch_.texture, batch_.vertices.data(),
                       static_cast<int>(batch_.vertices.size()), batch_.indices.data(),
                       static_cast<int>(batch_.indices.size()));
    batch_.vertices.clear();
    batch_.indices.clear();
}

void SdlCanvas::clear_if_pending() {
    if (!clear_pending_) {
        return;
    }
    clear_pending_ = false;
    // The clear may fall due while a surface is the target, so the room is made the target for it
    // and the surface is set again afterwards.
    if (SDL_GetRenderTarget(renderer_) != room_) {
        SDL_SetRenderTarget(renderer_, room_);
    }
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    if (target_ != no_image) {
        SDL_SetRenderTarget(renderer_, drawing_target());
    }
}

void SdlCanvas::set_blend(Blend b) {
    // No flush is needed here: the batch remembers its own mode, and sprite() starts a new one
    // when the modes differ.
    blend_ = b;
}

void SdlCanvas::sprite(const SpriteDraw& d) {
    SpriteSheet* s = sheet(d.sprite);
    if (!s || s->frames.empty() || d.xscale == 0 || d.yscale == 0 || d.alpha <= 0 ||
        !blend_available()) {
        return;
    }
    const SpriteDef& def = SpriteRegistry::global().get(d.sprite);
    const int frames = std::max(def.frames, 1);
    // The remainder keeps its sign, so negative frames need the step below: frame -0.5 of 4 floors
    // to -1 and becomes 3.
    int k = static_cast<int>(std::floor(d.frame)) % frames;
    if (k < 0) {
        k += frames;
    }
    // True at the sheet's first use in this room, so the list is searched once and not on each
    // draw. It has to be tested before the stamp below is renewed.
    if (s->used <= room_frame_) {
        std::vector<SpriteId>& art = room_art_[room_name_];
        if (std::find(art.begin(), art.end(), d.sprite) == art.end()) {
            art.push_back(d.sprite);
        }
    }
    s->used = std::max(frame_, room_frame_ + 1);
    const double sx = std::abs(d.xscale);
    const double sy = std::abs(d.yscale);
    const bool exact = sx == 1 && sy == 1 && d.angle == 0;
    if (!exact && batching_) {
        set_linear(*s, true);
    }
    const Frame* f = frame_of(*s, def, k);
    if (!f) {
        return;
    }
    SDL_Texture* t = f->page >= 0 ? s->pages[static_cast<std::size_t>(f->page)] : nullptr;
    if (f->page >= 0 && !t) {
        return; // its page could not be made
    }
    const int fw = s->frame_width;
    const int fh = s->frame_height;
    // Mirroring happens about the origin, so the origin's place in the flipped image
    // is measured from the other edge, and so is the drawn part's.
    const double ox = (d.xscale < 0 ? fw - def.origin_x : def.origin_x) * sx;
    const double oy = (d.yscale < 0 ? fh - def.origin_y : def.origin_y) * sy;
    // A frame 64 wide with its origin at 10, drawn at x = 200 with xscale -2, has ox = (64 - 10) *
    // 2 = 108 and so left = 92; the origin still falls on 92 + 108 = 200.
    double left = d.x - ox;
    double top = d.y - oy;
    if (exact) {
        left = std::round(left); // unscaled art stays pixel-sharp
        top = std::round(top);
    }
    const SDL_FRect whole{static_cast<float>(left), static_cast<float>(top),
                          static_cast<float>(fw * sx), static_cast<float>(fh * sy)};
    // An opaque copy over the whole room makes the frame's black needless.
    if (batching_ && clear_pending_ && target_ == no_image && blend_ == Blend::none && exact &&
        d.tint == white && d.alpha >= 1 && whole.x <= 0 && whole.y <= 0 &&
        whole.x + whole.w >= static_cast<float>(room_width_) &&
        whole.y + whole.h >= static_cast<float>(room_height_)) {
        // Under Blend::none even transparent pixels replace what was there, and margins cut from
        // the frame are blanked below, so nothing of the last frame is left.
        clear_pending_ = false;
    }
    if (target_ == no_image) {
        clear_if_pending();
    }
    const int flip =
        (d.xscale < 0 ? SDL_FLIP_HORIZONTAL : 0) | (d.yscale < 0 ? SDL_FLIP_VERTICAL : 0);
    const SDL_FPoint pivot{static_cast<float>(ox), static_cast<float>(oy)};
    const bool cut = !t || f->x != 0 || f->y != 0 || f->src.w != fw || f->src.h != fh;
    if (blend_ == Blend::none && cut && clear_pixel_) {
        // Copied whole, the frame would have replaced its transparent margins too.
        flush();
        // The same rectangle, angle and pivot as the whole frame would have had. This runs even
        // for a frame with no texture, whose copy is nothing but margin.
        SDL_SetTextureBlendMode(clear_pixel_, SDL_BLENDMODE_NONE);
        SDL_RenderCopyExF(renderer_, clear_pixel_, nullptr, &whole, -d.angle, &pivot,
                          SDL_FLIP_NONE);
    }
    if (!t) {
        return;
    }
    const SDL_Rect src = f->src;
    // Places the visible part in the mirrored frame: a part 20 wide at 5 in a frame of 64 moves to
    // 64 - 5 - 20 = 39.
    const int fx = d.xscale < 0 ? fw - f->x - src.w : f->x;
    const int fy = d.yscale < 0 ? fh - f->y - src.h : f->y;
    const SDL_FRect dst{static_cast<float>(left + fx * sx), static_cast<float>(top + fy * sy),
                        static_cast<float>(src.w * sx), static_cast<float>(src.h * sy)};
    // The renderer scales and turns its own copies in ways a batch cannot match pixel
    // for pixel; those few go on their own.
    const bool batched = batching_ && exact;
    if (!batched) {
        flush();
        // SDL measures the pivot from the corner of the copied part, not of the whole frame, so
        // the part's offset comes off. With ox = 108, fx = 39 and a scale of 2 that is 108 - 78 =
        // 30, and the part's left edge at 170 plus 30 is again x = 200.
        const SDL_FPoint centre{static_cast<float>(ox - fx * sx), static_cast<float>(oy - fy * sy)};
        use_blend(t);
        modulate(t, d.tint, d.alpha);
        // SDL turns clockwise for a positive angle, while SpriteDraw counts counter-clockwise,
        // hence the minus.
        SDL_RenderCopyExF(renderer_, t, &src, &dst, -d.angle, &centre,
                          static_cast<SDL_RendererFlip>(flip));
        return;
    }
    // A batch is one texture and one blend mode; a change of either sends out what has collected,
    // which keeps the order of drawing.
    if (batch_.texture != t || batch_.blend != blend_) {
        flush();
        batch_.texture = t;
        batch_.blend = blend_;
    }
    int tw = 0;
    int th = 0;
    SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
    // Geometry takes texture coordinates from 0 to 1, so the pixel positions are divided by the
    // page's size. Mirroring swaps them and leaves the corners where they are.
    float u0 = static_cast<float>(src.x) / static_cast<float>(tw);
    float u1 = static_cast<float>(src.x + src.w) / static_cast<float>(tw);
    float v0 = static_cast<float>(src.y) / static_cast<float>(th);
    float v1 = static_cast<float>(src.y + src.h) / static_cast<float>(th);
    if (d.xscale < 0) {
        std::swap(u0, u1);
    }
    if (d.yscale < 0) {
        std::swap(v0, v1);
    }
    // Tint and alpha travel with the vertices, so sprites that differ in them can share a batch;
    // SDL_RenderGeometry ignores the texture's own modulation.
    const SDL_Color col = vertex_colour(d.tint, d.alpha);
    const auto base = static_cast<int>(batch_.vertices.size());
    batch_.vertices.push_back({{dst.x, dst.y}, col, {u0, v0}});
    batch_.vertices.push_back({{dst.x + dst.w, dst.y}, col, {u1, v0}});
    batch_.vertices.push_back({{dst.x + dst.w, dst.y + dst.h}, col, {u1, v1}});
    batch_.vertices.push_back({{dst.x, dst.y + dst.h}, col, {u0, v1}});
    // Split along the same diagonal as the renderer's own copies, for the same pixels.
    batch_.indices.insert(batch_.indices.end(),
                          {base, base + 1, base + 3, base + 1, base + 2, base + 3});
}

// ---------------------------------------------------------------- shapes and text

void SdlCanvas::rect(double x1, double y1, double x2, double y2, Colour c, double alpha) {
    begin_draw();
    // Under Blend::none an alpha of 0 still has an effect, as it overwrites the pixels with
    // transparency.
    if ((alpha <= 0 && blend_ != Blend::none) || !blend_available()) {
        return;
    }
    // The corners may come in either order. The 1 added below counts the far corner's pixel, so
    // two equal corners fill one pixel.
    const double left = std::min(x1, x2);
    const double top = std::min(y1, y2);
    const SDL_FRect r{static_cast<float>(left), static_cast<float>(top),
                      static_cast<float>(std::max(x1, x2) - left + 1),
                      static_cast<float>(std::max(y1, y2) - top + 1)};
    const SDL_Color col = vertex_colour(c, alpha);
    use_blend(nullptr);
    SDL_SetRenderDrawColor(renderer_, col.r, col.g, col.b, col.a);
    SDL_RenderFillRectF(renderer_, &r);
}

void SdlCanvas::circle(double x, double y, double radius, Colour c, double alpha) {
    begin_draw();
    if (radius <= 0 || (alpha <= 0 && blend_ != Blend::none) || !blend_available()) {
        return;
    }
    // A fan for the inside and a one-pixel rim fading out, which antialiases the edge.
    const int n =
        std::clamp(static_cast<int>(std::ceil(2 * std::numbers::pi * radius / 3)), 12, 512);
    // The edge has a point for about every 3 pixels of its length: radius 30 gives 62.8 and so 63
    // points, while radius 3 is raised to 12. Below a radius of 0.5 the inner ring shrinks to the
    // centre.
    const double inner = std::max(radius - 0.5, 0.0);
    const double outer = radius + 0.5;
    const SDL_Color full = vertex_colour(c, alpha);
    // With straight alpha this keeps the circle's colour at alpha 0, so the rim fades out without
    // darkening; with premultiplied alpha it is all zeros.
    const SDL_Color none = vertex_colour(c, 0);
    vertices_.clear();
    indices_.clear();
    auto vertex = [&](double vx, double vy, SDL_Color col) {
        vertices_.push_back({{static_cast<float>(vx), static_cast<float>(vy)}, col, {0, 0}});
    };
    vertex(x, y, full);
    for (int i = 0; i < n; ++i) {
        const double a = 2 * std::numbers::pi * i / n;
        vertex(x + inner * std::cos(a), y + inner * std::sin(a), full);
        vertex(x + outer * std::cos(a), y + outer * std::sin(a), none);
    }
    for (int i = 0; i < n; ++i) {
        // Vertex 0 is the centre, followed by pairs of inner and outer points. The remainder joins
        // the last segment to the first: with 12 points, i = 11 links 23 and 24 to 1 and 2.
        const int in0 = 1 + 2 * i;
        const int out0 = in0 + 1;
        const int in1 = 1 + 2 * ((i + 1) % n);
        const int out1 = in1 + 1;
        // Three triangles a segment: one from the centre to the inner ring, and two for the strip
        // of rim outside it.
        indices_.insert(indices_.end(), {0, in0, in1, in0, out0, out1, in0, out1, in1});
    }
    use_blend(nullptr);
    SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
}

void SdlCanvas::text(Font font, double x, double y, std::string_view s, HAlign h, VAlign v,
                     Colour c, double alpha) {
    begin_draw();
    if (s.empty() || alpha <= 0 || !blend_available()) {
        return;
    }
    const int skip = text_->line_skip(font);
    const int lines = 1 + static_cast<int>(std::count(s.begin(), s.end(), '\n'));
    // The last line adds its own height and the ones before it a full skip: 3 lines of height 20
    // with a skip of 24 make 68, so middle alignment at y = 100 starts at 66.
    const int block = text_->line(font, "").height + (lines - 1) * skip;
    double top = y;
    if (v == VAlign::middle) {
        top = y - block / 2.0;
    } else if (v == VAlign::bottom) {
        top = y - block;
    }
    std::size_t start = 0;
    for (int i = 0; i < lines; ++i) {
        // Without a further newline, find answers npos and the minimum makes the end of the string
        // the line's end. start then passes the end, but the count of lines stops the loop before
        // it is used.
        const std::size_t end = std::min(s.find('\n', start), s.size());
        const SdlText::Line& line = text_->line(font, s.substr(start, end - start));
        start = end + 1;
        // A line without a texture draws nothing but still takes up its row, as the height comes
        // from i.
        if (line.texture) {
            double left = x;
            if (h == HAlign::centre) {
                left = x - line.width / 2.0;
            } else if (h == HAlign::right) {
                left = x - line.width;
            }
            const SDL_FRect dst{static_cast<float>(std::round(left)),
                                static_cast<float>(std::round(top + i * skip)),
                                static_cast<float>(line.width), static_cast<float>(line.height)};
            use_blend(line.texture);
            modulate(line.texture, c, alpha);
            SDL_RenderCopyF(renderer_, line.texture, nullptr, &dst);
        }
    }
}

// ---------------------------------------------------------------- surfaces and images

ImageId SdlCanvas::add_image(Image img) {
    // Ids start at 1 and are not given out again, so a stale id cannot reach a newer image and
    // no_image stays free to mean none.
    const ImageId id = ++next_id_;
    images_.emplace(id, img);
    return id;
}

ImageId SdlCanvas::surface_create(int width, int height) {
    flush();
    SDL_Texture* t = make_target(width, height);
    if (!t) {
        std::fprintf(stderr, "dragonslide: cannot make a %d x %d surface: %s\n", width, height,
                     SDL_GetError());
        return no_image;
    }
    // Records the size that make_target really used, so that release_target later files the
    // texture under its true size.
    return add_image({t, std::max(width, 1), std::max(height, 1), true});
}

void SdlCanvas::surface_target(ImageId surface) {
    flush();
    const auto it = images_.find(surface);
    if (it == images_.end() || !it->second.surface) {
        return;
    }
    unshare(it->second, true); // the image made of it keeps what it showed
    target_ = surface;
    SDL_SetRenderTarget(renderer_, it->second.texture);
}

void SdlCanvas::surface_reset() {
    flush();
    // Cleared first, so that drawing_target answers the room.
    target_ = no_image;
    SDL_SetRenderTarget(renderer_, drawing_target());
}

void SdlCanvas::surface_clear(ImageId surface, Colour c, double alpha) {
    flush();
    const auto it = images_.find(surface);
    if (it == images_.end() || !it->second.surface) {
        return;
    }
    unshare(it->second, false);
    // Uses the same convention as the drawing, so a translucent clear colour is stored
    // premultiplied when the surface's other pixels are.
    const SDL_Color col = vertex_colour(c, alpha);
    SDL_SetRenderTarget(renderer_, it->second.texture);
    SDL_SetRenderDrawColor(renderer_, col.r, col.g, col.b, col.a);
    SDL_RenderClear(renderer_);
    SDL_SetRenderTarget(renderer_, drawing_target());
}

// Replaces the target's pixels with an exact copy: blending is off, and any tint or fade left on
// the source by an earlier draw is reset. Both textures should be the same size, as the copy
// stretches to fill.
void SdlCanvas::copy(SDL_Texture* from, SDL_Texture* to) {
    SDL_SetRenderTarget(renderer_, to);
    SDL_SetTextureBlendMode(from, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(from, 255, 255, 255);
    SDL_SetTextureAlphaMod(from, 255);
    SDL_RenderCopy(renderer_, from, nullptr, nullptr);
    SDL_SetRenderTarget(renderer_, drawing_target());
}

ImageId SdlCanvas::image_from_surface(ImageId surface) {
    flush();
    const auto it = images_.find(surface);
    if (it == images_.end() || !it->second.surface) {
        return no_image;
    }
    Image& from = it->second;
    // The image shares the surface's pixels until one of them changes or goes; a surface
    // freed right after (the light map) thus never needs a second texture.
    if (from.twin == no_image && surface != target_) {
        const ImageId id = add_image({from.texture, from.width, from.height, false});
        images_.at(surface).twin = id;
        images_.at(id).twin = surface;
        return id;
    }
    SDL_Texture* t = make_target(from.width, from.height);
    if (!t) {
        return no_image;
    }
    copy(from.texture, t);
    return add_image({t, from.width, from.height, false});
}

ImageId SdlCanvas::capture_frame() {
    flush();
    // Once the clear is no longer pending, the room holds this frame's drawing and not the last
    // finished frame. The warning is printed a single time.
    if (in_frame_ && !clear_pending_ && !warned_capture_) {
        warned_capture_ = true;
        std::fprintf(stderr, "dragonslide: a frame was captured while being drawn; the "
                             "capture shows it as drawn so far\n");
    }
    SDL_Texture* t = make_target(room_width_, room_height_);
    if (!t) {
        return no_image;
    }
    // Before the first finished frame the capture stays as make_target left it, transparent.
    if (completed_) {
        copy(room_, t);
    }
    Image img{t, room_width_, room_height_, false};
    // While an image with this mark exists, release_idle frees nothing.
    img.capture = true;
    return add_image(img);
}

void SdlCanvas::image(ImageId image, double x, double y, double xscale, double yscale, Colour tint,
                      double alpha) {
    const auto it = images_.find(image);
    if (it == images_.end() || image == target_ || xscale == 0 || yscale == 0) {
        return;
    }
    if (!blend_available()) {
        return;
    }
    begin_draw();
    Image& img = it->second;
    // A 1:1 copy on whole pixels (the light map, the pause picture) samples nearest.
    const bool exact =
        std::abs(xscale) == 1 && std::abs(yscale) == 1 && x == std::round(x) && y == std::round(y);
    if (img.twin != no_image) {
        // Set to the opposite of what is wanted, so that the test below sees a difference and sets
        // the mode again.
        img.nearest = !exact; // its twin may have sampled the texture the other way
    }
    if (batching_ && img.nearest != exact) {
        img.nearest = exact;
        SDL_SetTextureScaleMode(img.texture, exact ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    }
    const double w = img.width * xscale;
    const double h = img.height * yscale;
    // A negative scale extends the image to the left or upwards: 50 pixels at x = 100 and xscale
    // -1 cover 50 to 100. The rectangle is made positive and the flip does the mirroring.
    const SDL_FRect dst{static_cast<float>(std::min(x, x + w)),
                        static_cast<float>(std::min(y, y + h)), static_cast<float>(std::abs(w)),
                        static_cast<float>(std::abs(h))};
    const int flip = (xscale < 0 ? SDL_FLIP_HORIZONTAL : 0) | (yscale < 0 ? SDL_FLIP_VERTICAL : 0);
    use_blend(img.texture);
    modulate(img.texture, tint, alpha);
    SDL_RenderCopyExF(renderer_, img.texture, nullptr, &dst, 0, nullptr,
                      static_cast<SDL_RendererFlip>(flip));
}

void SdlCanvas::image_free(ImageId image) {
    flush();
    const auto it = images_.find(image);
    if (it == images_.end()) {
        return;
    }
    // An image without a twin looks up no_image, which is not in the table, so its texture goes to
    // the spares.
    if (const auto twin = images_.find(it->second.twin); twin != images_.end()) {
        twin->second.twin = no_image; // the twin keeps the texture
    } else {
        release_target(it->second.texture, it->second.width, it->second.height);
    }
    images_.erase(it);
    // A freed target would leave SDL drawing into a spare texture, so drawing goes back to the
    // room.
    if (image == target_) {
        surface_reset();
    }
}

// ---------------------------------------------------------------- screenshots

std::vector<std::uint32_t> SdlCanvas::read_frame(std::string& error) {
    flush();
    if (!completed_) {
        error = "no frame has been drawn yet";
        return {};
    }
    std::vector<std::uint32_t> px(static_cast<std::size_t>(room_width_) *
                                  static_cast<std::size_t>(room_height_));
    // SDL reads from the current render target, so the room has to be set for the reading and the
    // earlier target put back.
    SDL_SetRenderTarget(renderer_, room_);
    const int read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(),
                                          room_width_ * 4);
    SDL_SetRenderTarget(renderer_, drawing_target());
    if (read != 0) {
        error = std::string("cannot read the frame back: ") + SDL_GetError();
        return {};
    }
    return px;
}

bool SdlCanvas::write_png(const std::string& path, std::string& error) {
    std::vector<std::uint32_t> px = read_frame(error);
    if (px.empty()) {
        return false;
    }
    // The window shows the room opaque, whatever erase did to its alpha.
    for (std::uint32_t& p : px) {
        p |= 0xFF000000u;
    }
    // Cairo works on px directly and does not copy it, so the vector must stay alive and in place
    // until the surface is destroyed.
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(px.data()), CAIRO_FORMAT_ARGB32, room_width_, room_height_,
        room_width_ * 4);
    // A surface that could not be made carries its error along and the write returns it, so one
    // check covers both steps.
    const cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        error = "cannot write " + path + ": " + cairo_status_to_string(status);
        return false;
    }
    return true;
}

} // namespace engine
