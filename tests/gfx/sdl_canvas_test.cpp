#include "engine/gfx/sdl_canvas.hpp"
#include "engine/gfx/sdl_window.hpp"
#include "game/board/board_types.hpp"
#include "game/game.hpp"
#include "tests/support/board.hpp"

#include <SDL.h>
#if defined(DS_SANITIZE)
#include <sanitizer/lsan_interface.h>
#endif
#include <algorithm>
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
    DriverAllocations() {
        __lsan_disable();
    }
    ~DriverAllocations() {
        __lsan_enable();
    }
    DriverAllocations(const DriverAllocations&) = delete;
    DriverAllocations& operator=(const DriverAllocations&) = delete;
#endif
};

struct Screen {
    DriverAllocations driver;
    engine::SdlWindow window;
    engine::SdlCanvas canvas;
    explicit Screen(const engine::WindowOptions& o) : window(o), canvas(window.renderer()) {}
};

std::unique_ptr<Screen> open_screen() {
    game::definition(); // every sprite registered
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

engine::SpriteDraw at(const char* sprite, double frame, double x, double y) {
    engine::SpriteDraw d;
    d.sprite = engine::sprite_id(sprite);
    d.frame = frame;
    d.x = x;
    d.y = y;
    return d;
}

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
        std::vector<std::vector<std::uint32_t>> seen[2];
        for (const bool batched : {true, false}) {
            c.set_batching(batched);
            auto world = game::make_world(3, room);
            world->set_canvas(&c);
            world->start_room(room);
            for (int f = 1; f <= 40; ++f) {
                world->frame();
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
                for (int shift = 0; shift < 24; shift += 8) {
                    d = std::max(d, std::abs(static_cast<int>(a[p] >> shift & 0xFF) -
                                             static_cast<int>(b[p] >> shift & 0xFF)));
                }
                worst = std::max(worst, d);
                differing += d != 0;
            }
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
    c.room_start("one", {});
    one_frame(c, {floor, wall, button});
    EXPECT_EQ(c.sprite_textures(), 3u);

    // The next room starts with the button and the wall: the floor goes before the new
    // room draws anything; the wall, which it does not draw after all, once its fade-in
    // is over.
    c.room_start("two", starts_with({button, wall}));
    EXPECT_EQ(c.sprite_textures(), 2u);
    for (std::uint64_t f = 1; f < engine::SdlCanvas::release_after; ++f) {
        one_frame(c, {water, button});
    }
    EXPECT_EQ(c.sprite_textures(), 3u);
    one_frame(c, {water, button});
    EXPECT_EQ(c.sprite_textures(), 2u);

    // Back in the first room, its art is kept or built in the spare time before it is
    // drawn; the water, which it never drew, goes at once.
    c.room_start("one", {});
    EXPECT_EQ(c.sprite_textures(), 1u);
    EXPECT_FALSE(c.prepare_some_sprites(0));
    EXPECT_TRUE(c.prepare_some_sprites(1000));
    EXPECT_EQ(c.sprite_textures(), 3u);
    for (std::uint64_t f = 0; f < engine::SdlCanvas::release_after; ++f) {
        one_frame(c, {wall});
    }
    EXPECT_EQ(c.sprite_textures(), 3u) << "the prepared art stays with its room";

    // A first visit that draws what it was not known to builds it again.
    c.room_start("three", {});
    EXPECT_EQ(c.sprite_textures(), 0u);
    one_frame(c, {floor});
    EXPECT_EQ(c.sprite_textures(), 1u);
}

TEST(SdlCanvas, LongStripsOfBigFramesKeepOnlyTheFramesOnScreen) {
    const std::unique_ptr<Screen> screen = open_screen();
    if (!screen) {
        GTEST_SKIP() << "no off-screen renderer with custom blend modes";
    }
    engine::SdlCanvas& c = screen->canvas;
    const engine::SpriteDef& logo =
        engine::SpriteRegistry::global().get(engine::sprite_id("spr_logo"));
    const std::size_t frame_bytes =
        static_cast<std::size_t>(logo.width + 2) * static_cast<std::size_t>(logo.height + 2) * 4;
    ASSERT_GE(frame_bytes * static_cast<std::size_t>(logo.frames),
              engine::SdlCanvas::streamed_bytes);
    c.room_start("logo", {});
    for (int k = 0; k < logo.frames; ++k) {
        one_frame(c, {at("spr_logo", k, 640, 360)});
        EXPECT_LE(c.sprite_texture_bytes(), engine::SdlCanvas::keep_streamed * frame_bytes)
            << "frame " << k;
    }
    for (int f = 0; f < 10; ++f) { // held on its last image
        one_frame(c, {at("spr_logo", logo.frames - 1, 640, 360)});
    }
    EXPECT_EQ(c.sprite_texture_bytes(), frame_bytes);
}

} // namespace

namespace {

TEST(SdlCanvas, SdlsOwnSoftwareRendererDrawsEveryRoomOneByOne) {
    game::definition();
    SDL_setenv("SDL_VIDEODRIVER", "offscreen", 0);
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    engine::WindowOptions o;
    o.hidden = true;
    o.offscreen_ok = true;
    std::unique_ptr<Screen> screen;
    try {
        screen = std::make_unique<Screen>(o);
    } catch (const std::exception&) {
    }
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "");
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
            screen->canvas.present();
        }
        std::string error;
        EXPECT_FALSE(screen->canvas.read_frame(error).empty()) << room << ": " << error;
        world->set_canvas(nullptr);
    }
}

} // namespace

namespace {

constexpr engine::Colour red{255, 0, 0};
constexpr engine::Colour blue{0, 0, 255};
constexpr std::uint32_t opaque_red = 0xFFFF0000u;
constexpr std::uint32_t opaque_blue = 0xFF0000FFu;

std::uint32_t pixel(engine::SdlCanvas& c, int x, int y) {
    std::string error;
    const std::vector<std::uint32_t> px = c.read_frame(error);
    EXPECT_FALSE(px.empty()) << error;
    return px.empty() ? 0 : px[static_cast<std::size_t>(y) * 1280 + static_cast<std::size_t>(x)];
}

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
    const engine::ImageId between = c.capture_frame();
    c.begin_frame();
    const engine::ImageId before_drawing = c.capture_frame(); // the frame has drawn nothing
    const engine::ImageId surface = c.surface_create(16, 16); // nor does this draw into it
    c.surface_clear(surface, blue, 1);
    const engine::ImageId still = c.capture_frame();
    c.rect(0, 0, 1279, 719, blue, 1);
    c.end_frame();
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
    constexpr std::size_t room_bytes = std::size_t{1280} * 720 * 4;
    auto world = game::make_world(3, "cave_water_rb");
    world->set_canvas(&c);
    world->start_room("cave_water_rb");
    for (int restart = 0; restart < 6; ++restart) {
        SCOPED_TRACE(restart);
        for (int f = 0; f < 12; ++f) {
            world->frame();
        }
        EXPECT_EQ(c.target_texture_bytes(), 2 * room_bytes);
        world->restart_room();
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
    h.world().create(h.world().types().require("obj_light2"), 0, 0);
    h.run(12);
    ASSERT_EQ(c.target_texture_bytes(), 2 * room_bytes) << "the room and its light map";
    const auto drawn = [&](const char* sprite) {
        const auto sizes = c.sprite_texture_sizes();
        return std::any_of(sizes.begin(), sizes.end(),
                           [&](const auto& e) { return e.first == engine::sprite_id(sprite); });
    };
    ASSERT_TRUE(drawn("spr_wall"));

    engine::Instance& red = *h.world().first(game::board_types().dragon_of(game::Colour::red));
    h.press(red.x + 32, red.y + 32);
    h.run();
    h.release(red.x + 160, red.y + 32);
    const engine::TypeId victory = h.world().types().require("obj_menu_victory");
    ASSERT_TRUE(h.run_until([&] { return h.world().exists(victory); }, 300));
    h.run(40);
    EXPECT_EQ(c.target_texture_bytes(), 2 * room_bytes) << "the room and the capture";
    EXPECT_FALSE(drawn("spr_wall"));
    EXPECT_TRUE(drawn("spr_menu_victory"));
    h.world().set_canvas(nullptr);
}

} // namespace
