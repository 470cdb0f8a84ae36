/*
 * Draws through SdlCanvas on a real renderer and checks the pixels read back, the number of sprite
 * textures held and the bytes they take. Most tests open a Screen, skip if there is none, and then
 * either draw small frames by hand or run a game world on the canvas. Pixels are read after a
 * frame has ended, and comparisons run the same drawing twice with one switch changed, such as
 * batching or trimming. Sprites come from a registry shared by the whole process, so the game's
 * definition is asked for before a screen opens.
 */
#include "engine/gfx/sdl_canvas.hpp"
#include "engine/gfx/sdl_window.hpp"
#include "game/board/board_types.hpp"
#include "game/game.hpp"
#include "tests/support/board.hpp"

#include <SDL.h>
#include <cairo.h>
#if defined(DS_SANITIZE)
#include <sanitizer/lsan_interface.h>
#endif
#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

// The canvas on a real renderer, in SDL's off-screen video: skipped where there is
// none, or where the renderer lacks the blend modes that batching is for.

namespace {

// The GL driver keeps a few allocations of its own to the end of the process; they are
// not ours to free, so the leak checker looks away while a screen is open.
struct DriverAllocations {
#if defined(DS_SANITIZE)
    // Allocations made between this call and the matching enable are not reported as leaks. The
    // pairs may nest, so two screens open at once would still balance.
    DriverAllocations() {
        __lsan_disable();
    }
    ~DriverAllocations() {
        __lsan_enable();
    }
    // A copy would run the destructor without having run the constructor, and so enable the
    // checker once too often.
    DriverAllocations(const DriverAllocations&) = delete;
    DriverAllocations& operator=(const DriverAllocations&) = delete;
#endif
};

// The order of the members matters. The driver guard is built first and destroyed last, so it
// spans the life of the window and its renderer; the canvas is built from the window's renderer
// and goes before it.
struct Screen {
    DriverAllocations driver;
    engine::SdlWindow window;
    engine::SdlCanvas canvas;
    explicit Screen(const engine::WindowOptions& o) : window(o), canvas(window.renderer()) {}
};

// Gives null both when the window or renderer cannot be made, which throws, and when the canvas is
// not premultiplied. Callers must test for null and skip.
std::unique_ptr<Screen> open_screen() {
    game::definition(); // every sprite registered
    // The final 0 means do not overwrite: a video driver already set in the environment wins.
    SDL_setenv("SDL_VIDEODRIVER", "offscreen", 0);
    engine::WindowOptions o;
    o.hidden = true;
    o.vsync = false;
    o.offscreen_ok = true;
    try {
        auto screen = std::make_unique<Screen>(o);
        if (!screen->canvas.premultiplied()) {
            return nullptr;
        }
        return screen;
    } catch (const std::exception&) {
        return nullptr;
    }
}

// Scale, angle, tint and alpha keep the defaults of SpriteDraw.
engine::SpriteDraw at(const char* sprite, double frame, double x, double y) {
    engine::SpriteDraw d;
    d.sprite = engine::sprite_id(sprite);
    d.frame = frame;
    d.x = x;
    d.y = y;
    return d;
}

// An empty list still makes a complete frame, which lets a test pass time without drawing a
// sprite.
void one_frame(engine::SdlCanvas& c, const std::vector<engine::SpriteDraw>& draws) {
    c.begin_frame();
    for (const engine::SpriteDraw& d : draws) {
        c.sprite(d);
    }
    c.end_frame();
}

TEST(SdlCanvas, BatchedSpritesDrawTheSamePixelsAsOneByOne) {
    const std::unique_ptr<Screen> screen = open_screen();
    if (!screen) {
        GTEST_SKIP() << "no off-screen renderer with custom blend modes";
    }
    engine::SdlCanvas& c = screen->canvas;
    // Rooms that draw every kind of thing: a lit level with its light map, HUD, water and
    // trails, the main menu with its welcome window and text, the logo.
    for (const char* room : {"cave_water_rb", "main_menu", "logo", "rb_6b_3c_2i"}) {
        SCOPED_TRACE(room);
        // Indexed by the batched flag: seen[0] holds the frames drawn one by one, seen[1] the
        // batched ones.
        std::vector<std::vector<std::uint32_t>> seen[2];
        for (const bool batched : {true, false}) {
            c.set_batching(batched);
            // Each mode gets a new world made with the same arguments, so the two runs can be
            // compared frame by frame.
            auto world = game::make_world(3, room);
            world->set_canvas(&c);
            world->start_room(room);
            for (int f = 1; f <= 40; ++f) {
                world->frame();
                // Samples frames 8, 16, 24, 32 and 40, five for each mode.
                if (f % 8 == 0) {
                    std::string error;
                    seen[batched].push_back(c.read_frame(error));
                    ASSERT_FALSE(seen[batched].back().empty()) << error;
                }
            }
            world->set_canvas(nullptr);
        }
        for (std::size_t i = 0; i < seen[0].size(); ++i) {
            const auto& a = seen[0][i];
            const auto& b = seen[1][i];
            int worst = 0;
            std::size_t differing = 0;
            for (std::size_t p = 0; p < a.size(); ++p) {
                int d = 0;
                // Shifts 0, 8 and 16 pick the blue, green and red bytes; alpha in the top byte is
                // left out.
                for (int shift = 0; shift < 24; shift += 8) {
                    d = std::max(d, std::abs(static_cast<int>(a[p] >> shift & 0xFF) -
                                             static_cast<int>(b[p] >> shift & 0xFF)));
                }
                worst = std::max(worst, d);
                differing += d != 0;
            }
            // One differing pixel is enough to fail. The worst channel difference is only
            // reported, to tell a rounding step from a wrong picture, and i = 0 stands for frame
            // 8.
            EXPECT_EQ(differing, 0u) << "frame " << 8 * (i + 1) << ", worst " << worst;
        }
    }
}

TEST(SdlCanvas, KeepsOnlyTheArtOfTheRoomItDrawsAndPreparesItForTheNextVisit) {
    const std::unique_ptr<Screen> screen = open_screen();
    if (!screen) {
        GTEST_SKIP() << "no off-screen renderer with custom blend modes";
    }
    engine::SdlCanvas& c = screen->canvas;
    const auto floor = at("spr_floor0_bg", 0, 0, 0);
    const auto wall = at("spr_wall", 3, 64, 64);
    const auto water = at("spr_water", 5, 128, 64);
    const auto button = at("spr_button_help", 0, 50, 80);
    const auto starts_with = [](std::initializer_list<engine::SpriteDraw> draws) {
        std::vector<engine::SpriteId> ids;
        for (const engine::SpriteDraw& d : draws) {
            ids.push_back(d.sprite);
        }
        return ids;
    };
    // The second argument lists the sprites the room is known to start with. Here it is empty, so
    // what is held afterwards comes from drawing.
    c.room_start("one", {});
    one_frame(c, {floor, wall, button});
    EXPECT_EQ(c.sprite_textures(), 3u);

    // The next room starts with the button and the wall: the floor goes before the new
    // room draws anything; the wall, which it does not draw after all, once its fade-in
    // is over.
    c.room_start("two", starts_with({button, wall}));
    // The list names the button and the wall, so those two stay and the floor is dropped by
    // room_start itself, before a frame is drawn.
    EXPECT_EQ(c.sprite_textures(), 2u);
    // Starting at 1, the loop draws one frame fewer than release_after. The undrawn wall is
    // therefore still held beside the water and the button, and the single frame after the loop is
    // the one that releases it.
    for (std::uint64_t f = 1; f < engine::SdlCanvas::release_after; ++f) {
        one_frame(c, {water, button});
    }
    EXPECT_EQ(c.sprite_textures(), 3u);
    one_frame(c, {water, button});
    EXPECT_EQ(c.sprite_textures(), 2u);

    // Back in the first room, its art is kept or built in the spare time before it is
    // drawn; the water, which it never drew, goes at once.
    c.room_start("one", {});
    // Of the water and the button, only the button was drawn on the first visit to this room, so
    // it alone is kept.
    EXPECT_EQ(c.sprite_textures(), 1u);
    // With a budget of 0 the work is reported as unfinished. With 1000 it finishes, and the floor
    // and the wall are back beside the button although no frame has been drawn.
    EXPECT_FALSE(c.prepare_some_sprites(0));
    EXPECT_TRUE(c.prepare_some_sprites(1000));
    EXPECT_EQ(c.sprite_textures(), 3u);
    // In room "two" the same number of frames released a sprite that was listed but not drawn.
    // Here the floor and the button, known from an earlier visit, must survive it.
    for (std::uint64_t f = 0; f < engine::SdlCanvas::release_after; ++f) {
        one_frame(c, {wall});
    }
    EXPECT_EQ(c.sprite_textures(), 3u) << "the prepared art stays with its room";

    // A first visit that draws what it was not known to builds it again.
    c.room_start("three", {});
    // This room has neither a list nor an earlier visit, so nothing carries over, not even the
    // wall that was on screen a moment ago.
    EXPECT_EQ(c.sprite_textures(), 0u);
    one_frame(c, {floor});
    EXPECT_EQ(c.sprite_textures(), 1u);
}

// A sheet not drawn for a while goes and is built again when next drawn, but not while a
// capture stands in for a frozen room (the pause), whose art comes back with it.
TEST(SdlCanvas, ArtNotDrawnForAWhileGoesUnlessACaptureIsOnShow) {
    const std::unique_ptr<Screen> screen = open_screen();
    if (!screen) {
        GTEST_SKIP() << "no off-screen renderer with custom blend modes";
    }
    engine::SdlCanvas& c = screen->canvas;
    const auto wall = at("spr_wall", 3, 64, 64);
    const auto button = at("spr_button_help", 0, 50, 80);
    // Idle art is looked for only every idle_check_every frames, so a sheet that has just passed
    // idle_frames may have to wait for the next check. The sum covers the longest wait.
    constexpr std::uint64_t a_while =
        engine::SdlCanvas::idle_frames + engine::SdlCanvas::idle_check_every;
    c.room_start("one", {});
    one_frame(c, {wall, button});
    for (std::uint64_t f = 0; f < a_while; ++f) {
        one_frame(c, {button});
    }
    // The button was drawn in each of those frames and stays; the wall is gone until the next
    // frame draws it again.
    EXPECT_EQ(c.sprite_textures(), 1u);
    one_frame(c, {wall, button});
    EXPECT_EQ(c.sprite_textures(), 2u);

    const engine::ImageId paused = c.capture_frame();
    for (std::uint64_t f = 0; f < a_while; ++f) {
        c.begin_frame();
        // Only the capture is drawn, for as long as it took to lose the wall above, yet both
        // sheets must still be there afterwards.
        c.image(paused, 0, 0, 1, 1, engine::white, 1);
        c.end_frame();
    }
    EXPECT_EQ(c.sprite_textures(), 2u);
    c.image_free(paused);
    // One check interval is enough once the capture is freed; the full a_while need not pass
    // again.
    for (std::uint64_t f = 0; f < engine::SdlCanvas::idle_check_every; ++f) {
        one_frame(c, {});
    }
    EXPECT_EQ(c.sprite_textures(), 0u);
}

TEST(SdlCanvas, LongStripsOfBigFramesKeepOnlyTheFramesOnScreen) {
    const std::unique_ptr<Screen> screen = open_screen();
    if (!screen) {
        GTEST_SKIP() << "no off-screen renderer with custom blend modes";
    }
    engine::SdlCanvas& c = screen->canvas;
    const engine::SpriteDef& logo =
        engine::SpriteRegistry::global().get(engine::sprite_id("spr_logo"));
    // A whole frame is counted with two extra pixels in each direction and four bytes a pixel: a
    // 100 by 50 frame would take 102 × 52 × 4 = 21216 bytes.
    const std::size_t frame_bytes =
        static_cast<std::size_t>(logo.width + 2) * static_cast<std::size_t>(logo.height + 2) * 4;
    // The test only means something if the whole strip reaches the size from which frames are
    // streamed, so a smaller logo stops it here.
    ASSERT_GE(frame_bytes * static_cast<std::size_t>(logo.frames),
              engine::SdlCanvas::streamed_bytes);
    c.room_start("logo", {});
    for (int k = 0; k < logo.frames; ++k) {
        one_frame(c, {at("spr_logo", k, 640, 360)});
        // Checked after each step, so that the limit holds while the strip plays and not just at
        // its end.
        EXPECT_LE(c.sprite_texture_bytes(), engine::SdlCanvas::keep_streamed * frame_bytes)
            << "frame " << k;
    }
    // Drawing the same image again and again lets the other streamed frames go. What remains may
    // be smaller than frame_bytes, because trimming cuts the empty margins.
    for (int f = 0; f < 10; ++f) { // held on its last image
        one_frame(c, {at("spr_logo", logo.frames - 1, 640, 360)});
    }
    EXPECT_GT(c.sprite_texture_bytes(), 0u);
    EXPECT_LE(c.sprite_texture_bytes(), frame_bytes); // that frame alone, trimmed
}

} // namespace

namespace {

TEST(SdlCanvas, SdlsOwnSoftwareRendererDrawsEveryRoomOneByOne) {
    game::definition();
    SDL_setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // The hint has to be in place before the renderer is created. The screen is built here and not
    // by open_screen, which turns away a canvas that is not premultiplied.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    engine::WindowOptions o;
    o.hidden = true;
    o.offscreen_ok = true;
    std::unique_ptr<Screen> screen;
    try {
        screen = std::make_unique<Screen>(o);
    } catch (const std::exception&) {
    }
    // Hints belong to the whole process, so this one is changed straight after the attempt,
    // whether or not it threw, and before the skip below can leave the test.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "");
    // A hint is only a request, so the renderer that was really made is asked for its name.
    if (!screen || screen->window.renderer_name() != "software") {
        GTEST_SKIP() << "no off-screen software renderer";
    }
    // It shows its frames through the window's own framebuffer, no GL driver under it.
    EXPECT_STREQ(SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION), "0");
    for (const char* room : {"main_menu", "cave_water_rb"}) {
        auto world = game::make_world(3, room);
        world->set_canvas(&screen->canvas);
        world->start_room(room);
        for (int f = 0; f < 12; ++f) {
            world->frame();
            // Presenting each frame takes it on to the window as well, a step that reading pixels
            // back does not need.
            screen->canvas.present();
        }
        std::string error;
        // Only a successful read is asked for here; the picture itself is not compared.
        EXPECT_FALSE(screen->canvas.read_frame(error).empty()) << room << ": " << error;
        world->set_canvas(nullptr);
    }
}

} // namespace

namespace {

constexpr engine::Colour red{255, 0, 0};
constexpr engine::Colour blue{0, 0, 255};
// Pixels read back are packed with alpha in the top byte, then red, green and blue.
constexpr std::uint32_t opaque_red = 0xFFFF0000u;
constexpr std::uint32_t opaque_blue = 0xFF0000FFu;

// Reads the whole frame and picks one pixel, row by row at 1280 a row: (640, 360) is element 360 ×
// 1280 + 640 = 461440. A failed read is reported and gives 0, which equals neither opaque colour,
// so the caller's comparison fails too.
std::uint32_t pixel(engine::SdlCanvas& c, int x, int y) {
    std::string error;
    const std::vector<std::uint32_t> px = c.read_frame(error);
    EXPECT_FALSE(px.empty()) << error;
    return px.empty() ? 0 : px[static_cast<std::size_t>(y) * 1280 + static_cast<std::size_t>(x)];
}

// Draws a complete frame of its own, so it must not be called inside an open frame, and it
// replaces the last completed one. The pixel at (4, 4) lies within the 16 by 16 surfaces used
// below as well as within a full capture.
std::uint32_t shown(engine::SdlCanvas& c, engine::ImageId image) {
    c.begin_frame();
    c.image(image, 0, 0, 1, 1, engine::white, 1);
    c.end_frame();
    return pixel(c, 4, 4);
}

TEST(SdlCanvas, ACaptureHoldsTheLastCompletedFrameUntilTheNextOneDraws) {
    const std::unique_ptr<Screen> screen = open_screen();
    if (!screen) {
        GTEST_SKIP() << "no off-screen renderer with custom blend modes";
    }
    engine::SdlCanvas& c = screen->canvas;
    c.begin_frame();
    c.rect(0, 0, 1279, 719, red, 1);
    c.end_frame();
    // Taken between frames, so it holds the red frame just ended.
    const engine::ImageId between = c.capture_frame();
    c.begin_frame();
    const engine::ImageId before_drawing = c.capture_frame(); // the frame has drawn nothing
    const engine::ImageId surface = c.surface_create(16, 16); // nor does this draw into it
    c.surface_clear(surface, blue, 1);
    // Work on a surface, even clearing it to blue, leaves the open frame undrawn, so this capture
    // still shows the red frame.
    const engine::ImageId still = c.capture_frame();
    c.rect(0, 0, 1279, 719, blue, 1);
    c.end_frame();
    // Proves that the frame really turned blue; otherwise red captures would show nothing. It must
    // come before the calls to shown, which draw over the frame.
    EXPECT_EQ(pixel(c, 640, 360), opaque_blue);
    for (const engine::ImageId capture : {between, before_drawing, still}) {
        EXPECT_EQ(shown(c, capture), opaque_red) << "capture " << capture;
    }
}

TEST(SdlCanvas, AnImageOfASurfaceKeepsItsPixelsWhateverTheSurfaceDoesNext) {
    const std::unique_ptr<Screen> screen = open_screen();
    if (!screen) {
        GTEST_SKIP() << "no off-screen renderer with custom blend modes";
    }
    engine::SdlCanvas& c = screen->canvas;
    // A case runs `then` once the image has been taken from a red surface. The flags say which of
    // the two ids must still exist, and surface_shows is only looked at if the surface lives,
    // hence the 0 where it is freed.
    struct Case {
        const char* name;
        std::function<void(engine::SdlCanvas&, engine::ImageId surface, engine::ImageId image)>
            then;
        bool surface_lives;
        bool image_lives;
        std::uint32_t surface_shows;
    };
    auto paint_blue = [](engine::SdlCanvas& k, engine::ImageId s, engine::ImageId) {
        k.surface_target(s);
        // The far corner is included, so 0 to 15 covers all 16 pixels each way.
        k.rect(0, 0, 15, 15, blue, 1);
        k.surface_reset();
    };
    const std::vector<Case> cases{
        {"nothing", [](engine::SdlCanvas&, engine::ImageId, engine::ImageId) {}, true, true,
         opaque_red},
        {"the surface freed",
         [](engine::SdlCanvas& k, engine::ImageId s, engine::ImageId) { k.image_free(s); }, false,
         true, 0},
        {"the image freed",
         [](engine::SdlCanvas& k, engine::ImageId, engine::ImageId i) { k.image_free(i); }, true,
         false, opaque_red},
        {"the surface drawn over", paint_blue, true, true, opaque_blue},
        {"the surface cleared",
         [](engine::SdlCanvas& k, engine::ImageId s, engine::ImageId) {
             k.surface_clear(s, blue, 1);
         },
         true, true, opaque_blue},
        {"a second image, then the surface drawn over",
         [&](engine::SdlCanvas& k, engine::ImageId s, engine::ImageId i) {
             // The second image is taken while the first still exists, so one painting must leave
             // two images red. The first is checked by the loop below.
             const engine::ImageId second = k.image_from_surface(s);
             paint_blue(k, s, i);
             EXPECT_EQ(shown(k, second), opaque_red);
             k.image_free(second);
         },
         true, true, opaque_blue},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const engine::ImageId surface = c.surface_create(16, 16);
        c.surface_clear(surface, red, 1);
        const engine::ImageId image = c.image_from_surface(surface);
        k.then(c, surface, image);
        ASSERT_EQ(c.image_exists(surface), k.surface_lives);
        ASSERT_EQ(c.image_exists(image), k.image_lives);
        if (k.image_lives) {
            // The image must be red in each case where it lives, whatever colour the surface has
            // by then.
            EXPECT_EQ(shown(c, image), opaque_red);
        }
        if (k.surface_lives) {
            EXPECT_EQ(shown(c, surface), k.surface_shows);
        }
        c.image_free(surface);
        c.image_free(image);
    }
}

TEST(SdlCanvas, ALitLevelHoldsOneLightMapTextureBesideTheRoomHoweverOftenItRestarts) {
    const std::unique_ptr<Screen> screen = open_screen();
    if (!screen) {
        GTEST_SKIP() << "no off-screen renderer with custom blend modes";
    }
    engine::SdlCanvas& c = screen->canvas;
    // One full-size target takes 1280 × 720 × 4 = 3686400 bytes. The size_t operand makes the
    // product a size_t rather than an int.
    constexpr std::size_t room_bytes = std::size_t{1280} * 720 * 4;
    auto world = game::make_world(3, "cave_water_rb");
    world->set_canvas(&c);
    world->start_room("cave_water_rb");
    for (int restart = 0; restart < 6; ++restart) {
        SCOPED_TRACE(restart);
        for (int f = 0; f < 12; ++f) {
            world->frame();
        }
        // Exactly two targets, the room and the light map. A light map left behind by an earlier
        // restart would make three.
        EXPECT_EQ(c.target_texture_bytes(), 2 * room_bytes);
        world->restart_room();
        // The restart happens at the end of this frame, when the old light map may already be gone
        // and the new one not yet made. Hence an upper limit here, not an exact size.
        world->frame();
        EXPECT_LE(c.target_texture_bytes(), 2 * room_bytes);
    }
    world->set_canvas(nullptr);
}

// The victory shows the board as a capture: the light map's texture becomes the capture
// and the board's art goes, so the panel never sits on top of the level's memory.
TEST(SdlCanvas, TheVictoryLetsTheBoardsArtAndLightMapGo) {
    const std::unique_ptr<Screen> screen = open_screen();
    if (!screen) {
        GTEST_SKIP() << "no off-screen renderer with custom blend modes";
    }
    engine::SdlCanvas& c = screen->canvas;
    constexpr std::size_t room_bytes = std::size_t{1280} * 720 * 4;
    test::Harness h =
        test::board({"####################", "###R......r........#", "####################"});
    h.world().set_canvas(&c);
    // Adds a light to the board, so that there is a light map whose texture can later be given up.
    h.world().create(h.world().types().require("obj_light2"), 0, 0);
    h.run(12);
    ASSERT_EQ(c.target_texture_bytes(), 2 * room_bytes) << "the room and its light map";
    // Tells whether the canvas holds a texture for the sprite now, not whether the last frame drew
    // it.
    const auto drawn = [&](const char* sprite) {
        const auto sizes = c.sprite_texture_sizes();
        return std::any_of(sizes.begin(), sizes.end(),
                           [&](const auto& e) { return e.first == engine::sprite_id(sprite); });
    };
    ASSERT_TRUE(drawn("spr_wall"));

    // This local name hides the colour constant `red` for the rest of the test.
    engine::Instance& red = *h.world().first(game::board_types().dragon_of(game::Colour::red));
    h.press(red.x + 32, red.y + 32);
    h.run();
    // A drag of 128 pixels to the right, from x + 32 to x + 160, with one run between press and
    // release. The position is read anew for each call.
    h.release(red.x + 160, red.y + 32);
    const engine::TypeId victory = h.world().types().require("obj_menu_victory");
    // The limit of 300 makes the test fail instead of waiting for ever if the victory does not
    // appear.
    ASSERT_TRUE(h.run_until([&] { return h.world().exists(victory); }, 300));
    h.run(40);
    // The total is the same as before the victory, but the second target is now the capture. A
    // light map kept beside it would make three.
    EXPECT_EQ(c.target_texture_bytes(), 2 * room_bytes) << "the room and the capture";
    EXPECT_FALSE(drawn("spr_wall"));
    EXPECT_TRUE(drawn("spr_menu_victory"));
    h.world().set_canvas(nullptr);
}

} // namespace

namespace {

// Art with wide transparent margins, each frame in another place: in the middle,
// against the right and bottom edges, nowhere, against the left and top edges; with
// soft edges and translucency that filtering spreads. `shown` picks which of those the
// sprite's frames are.
engine::SpriteId margins_sprite(const char* name, int width, int height, double origin_x,
                                double origin_y, std::vector<int> shown) {
    const int frames = static_cast<int>(shown.size());
    // The drawing function keeps its own copy of `shown`, because frames can be drawn after this
    // function has returned.
    return engine::SpriteRegistry::global().add(
        engine::unmasked_sprite(name, width, height, frames, origin_x, origin_y,
                                [width, height, shown](cairo_t* cr, int frame) {
                                    switch (shown[static_cast<std::size_t>(frame)]) {
                                    case 0:
                                        cairo_set_source_rgba(cr, 0.9, 0.3, 0.1, 1);
                                        // The fractional centre and radius give the disc partly
                                        // covered edge pixels, and the half-transparent bar
                                        // crosses its right side.
                                        cairo_arc(cr, 14.3, 17.6, 5.2, 0, 2 * M_PI);
                                        cairo_fill(cr);
                                        cairo_set_source_rgba(cr, 0.1, 0.8, 0.3, 0.5);
                                        cairo_rectangle(cr, 17, 12, 9, 4);
                                        cairo_fill(cr);
                                        break;
                                    case 1:
                                        cairo_set_source_rgba(cr, 0.2, 0.4, 1, 0.8);
                                        // Begins 7.5 and 8.5 pixels inside the right and bottom
                                        // edges and runs past both. In a 48 by 40 frame it goes
                                        // from (40.5, 31.5) to (50.5, 41.5), so the frame cuts it
                                        // off.
                                        cairo_rectangle(cr, width - 7.5, height - 8.5, 10, 10);
                                        cairo_fill(cr);
                                        break;
                                    case 3:
                                        cairo_set_source_rgba(cr, 1, 1, 0.2, 1);
                                        cairo_set_line_width(cr, 2.5);
                                        // Enters through the left edge and leaves through the top
                                        // one, so the art touches both.
                                        cairo_move_to(cr, -2, 6);
                                        cairo_line_to(cr, 12, -3);
                                        cairo_stroke(cr);
                                        break;
                                    // Value 2 ends here and leaves the frame empty, the case in
                                    // which trimming finds no visible pixel.
                                    default:
                                        break;
                                    }
                                }));
}

TEST(SdlCanvas, TrimmedFramesDrawTheSamePixelsAsWholeOnes) {
    const std::unique_ptr<Screen> screen = open_screen();
    if (!screen) {
        GTEST_SKIP() << "no off-screen renderer with custom blend modes";
    }
    engine::SdlCanvas& c = screen->canvas;
    // A sheet of small frames, a single frame and a strip of frames so big that each is
    // made when drawn, each drawn at whole and fractional places, apart and over one
    // another.
    const engine::SpriteId art = margins_sprite("test_margins", 48, 40, 19.5, 13, {0, 1, 2, 3});
    margins_sprite("test_margins_single", 48, 40, 19.5, 13, {1});
    margins_sprite("test_margins_big", 1100, 520, 1090.5, 500, {0, 2, 1, 3});
    std::vector<engine::SpriteDraw> placed;
    // Place 0 is at whole pixels, and the next two add fractions. Frame 2 of test_margins at place
    // 1 lies at x = 100 + 300 + 0.37 = 400.37 and y = 100 + 110.61 = 210.61. Together the loops
    // place 27 sprites.
    for (int place = 0; place < 3; ++place) {
        for (int frame = 0; frame < 4; ++frame) {
            placed.push_back(
                at("test_margins", frame, 100 + 150 * frame + 0.37 * place, 100 + 110.61 * place));
            placed.push_back(at("test_margins_big", frame, 1150 + 30 * frame + 0.37 * place,
                                500 + 60.61 * place));
        }
        placed.push_back(at("test_margins_single", 0, 750 + 0.37 * place, 100 + 110.61 * place));
    }
    struct Case {
        const char* name;
        double xscale;
        double yscale;
        double angle;
        engine::Colour tint;
        double alpha;
        engine::Blend blend;
    };
    const engine::Colour pale{200, 220, 140};
    const Case cases[] = {
        {"1:1", 1, 1, 0, engine::white, 1, engine::Blend::normal},
        {"mirrored", -1, 1, 0, engine::white, 1, engine::Blend::normal},
        {"flipped", 1, -1, 0, engine::white, 1, engine::Blend::normal},
        {"mirrored and flipped", -1, -1, 0, engine::white, 1, engine::Blend::normal},
        {"scaled", 2.5, 1.75, 0, engine::white, 1, engine::Blend::normal},
        {"shrunk and mirrored", -0.6, 0.8, 0, engine::white, 1, engine::Blend::normal},
        {"turned", 1, 1, 33, engine::white, 1, engine::Blend::normal},
        {"turned, scaled and flipped", 1.5, -2, -100, engine::white, 1, engine::Blend::normal},
        {"tinted and translucent", 1, 1, 0, pale, 0.6, engine::Blend::normal},
        {"turned, tinted, translucent", -1, 1, 45, pale, 0.4, engine::Blend::normal},
        {"additive", 1, 1, 0, engine::white, 0.7, engine::Blend::additive},
        {"additive scaled", -2, 2, 0, pale, 1, engine::Blend::additive},
        {"erase", 1, 1, 0, engine::white, 1, engine::Blend::erase},
        {"erase turned", 1.25, 1, 70, engine::white, 0.8, engine::Blend::erase},
        {"unblended", 1, 1, 0, engine::white, 1, engine::Blend::none},
        {"unblended, mirrored, turned", -1.5, 1.5, 20, engine::white, 1, engine::Blend::none},
    };
    auto draw = [&](const Case& k) {
        c.begin_frame();
        // A coloured backdrop gives the additive and erase cases something to change.
        c.rect(0, 0, 1279, 719, {90, 60, 120}, 1);
        c.set_blend(k.blend);
        // Each draw is copied, so one case's scale and tint do not reach the next.
        for (engine::SpriteDraw d : placed) {
            d.xscale = k.xscale;
            d.yscale = k.yscale;
            d.angle = k.angle;
            d.tint = k.tint;
            d.alpha = k.alpha;
            c.sprite(d);
        }
        // The blend is put back so that the next call lays its backdrop normally.
        c.set_blend(engine::Blend::normal);
        c.end_frame();
        std::string error;
        std::vector<std::uint32_t> px = c.read_frame(error);
        EXPECT_FALSE(px.empty()) << error;
        return px;
    };
    for (const bool batched : {true, false}) {
        for (const Case& k : cases) {
            SCOPED_TRACE(std::string(k.name) + (batched ? ", batched" : ", one by one"));
            c.set_batching(batched);
            // Both versions are drawn under the same batching mode, so trimming is the only
            // difference between them.
            c.set_trimming(false);
            const std::vector<std::uint32_t> whole = draw(k);
            c.set_trimming(true);
            const std::vector<std::uint32_t> trimmed = draw(k);
            ASSERT_EQ(whole.size(), trimmed.size());
            // A scaled or turned copy's corners and texture coordinates come out of float
            // arithmetic a little apart for a part of the frame, which may move a filtered
            // sample by a step; a 1:1 copy must not change at all.
            const bool exact = std::abs(k.xscale) == 1 && std::abs(k.yscale) == 1 && k.angle == 0;
            // Mirrored and flipped copies count as exact because the scale is taken without its
            // sign; 2.5 × 1.75 or a turn of 33 gets the tolerance of 1.
            const int tolerance = exact ? 0 : 1;
            int worst = 0;
            std::size_t at = 0;
            for (std::size_t p = 0; p < whole.size(); ++p) {
                // Alpha is compared too, unlike in the batching test, which stops at 24 bits.
                for (int shift = 0; shift < 32; shift += 8) {
                    const int d = std::abs(static_cast<int>(whole[p] >> shift & 0xFF) -
                                           static_cast<int>(trimmed[p] >> shift & 0xFF));
                    if (d > worst) {
                        worst = d;
                        // Remembers the worst pixel for the message, where index 461440 reads as
                        // (640, 360). The name hides the helper `at` inside this block.
                        at = p;
                    }
                }
            }
            EXPECT_LE(worst, tolerance)
                << "at (" << at % 1280 << ", " << at / 1280 << "): " << std::hex << whole[at]
                << " drawn whole, " << trimmed[at] << " trimmed";
        }
    }

    // The trimmed frames hold far fewer bytes than the whole ones.
    std::size_t bytes[2] = {};
    for (const bool trim : {false, true}) {
        c.set_trimming(trim);
        // The pixels are ignored; the draw is there to have the textures built under the chosen
        // trimming.
        draw(cases[0]);
        bytes[trim] = c.sprite_texture_bytes();
    }
    EXPECT_GT(bytes[false], 0u);
    // Trimming must save more than half of the bytes.
    EXPECT_LT(bytes[true] * 2, bytes[false]);

    // Whole or trimmed, a mirror image is the art reflected about its origin: placed
    // where the origin falls between pixels, pixel (x, y) of the reflection is pixel
    // (2 × 600.5 − 1 − x, y) of the art, and likewise down from 300.
    auto alone = [&](int frame, double xscale, double yscale) {
        c.begin_frame();
        c.rect(0, 0, 1279, 719, {90, 60, 120}, 1);
        engine::SpriteDraw d;
        d.sprite = art;
        d.frame = frame;
        // The art's origin is at 19.5, so at 600.5 its left edge falls on the whole pixel 581, and
        // a mirrored copy spans 572 to 620. No filtering blurs either, which is why they can be
        // compared exactly.
        d.x = 600.5;
        d.y = 300;
        d.xscale = xscale;
        d.yscale = yscale;
        c.sprite(d);
        c.end_frame();
        std::string error;
        return c.read_frame(error);
    };
    for (const bool trim : {false, true}) {
        c.set_trimming(trim);
        for (int frame = 0; frame < 4; ++frame) {
            const std::vector<std::uint32_t> plain = alone(frame, 1, 1);
            for (const auto& [xs, ys] : {std::pair{-1, 1}, {1, -1}, {-1, -1}}) {
                SCOPED_TRACE(::testing::Message() << "frame " << frame << ", scales " << xs << " "
                                                  << ys << (trim ? ", trimmed" : ", whole"));
                const std::vector<std::uint32_t> mirrored = alone(frame, xs, ys);
                ASSERT_EQ(mirrored.size(), plain.size());
                std::size_t differing = 0;
                // The window holds the art in all its reflections: x from 572 to 629 and y from
                // 273 to 327 at most.
                for (int y = 250; y < 350; ++y) {
                    for (int x = 540; x < 660; ++x) {
                        // An axis that is not mirrored is read at its own coordinate. Mirrored, x
                        // = 572 is compared with 628, the last column of the plain art.
                        const int from_x = xs < 0 ? 1200 - x : x;
                        const int from_y = ys < 0 ? 599 - y : y;
                        differing += mirrored[static_cast<std::size_t>(y * 1280 + x)] !=
                                     plain[static_cast<std::size_t>(from_y * 1280 + from_x)];
                    }
                }
                EXPECT_EQ(differing, 0u);
            }
        }
    }
}

} // namespace
