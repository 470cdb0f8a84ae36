/*
 * Checks a canvas that keeps a list of its draw calls, its images and its faults, so that tests
 * can ask what was drawn without a renderer. The first three tests make the calls by hand and read
 * back ids, recorded state and faults. The last one hands the canvas to a running world, where an
 * object makes a surface and the room owns it, and watches from the canvas side how the surface
 * goes and comes back over a restart.
 */
#include "engine/gfx/recording_canvas.hpp"
#include "tests/support/harness.hpp"

#include <gtest/gtest.h>

using engine::Blend;
using engine::DrawCall;
using engine::ImageKind;
using engine::no_image;
using engine::RecordingCanvas;

namespace {

TEST(RecordingCanvas, TracksSurfacesAndImagesExactly) {
    RecordingCanvas c;
    const auto surface = c.surface_create(1280, 720);
    const auto copy = c.image_from_surface(surface);
    const auto capture = c.capture_frame();
    EXPECT_NE(surface, no_image);
    EXPECT_NE(surface, copy);
    EXPECT_NE(copy, capture);
    // Surface, copy and capture each count as one image, while the filter by kind finds the
    // surface alone.
    EXPECT_EQ(c.live_images(), 3u);
    EXPECT_EQ(c.live_images(ImageKind::surface), 1u);
    EXPECT_EQ(c.kind_of(copy), ImageKind::image);
    EXPECT_EQ(c.width_of(capture), 1280);

    c.image_free(surface);
    EXPECT_FALSE(c.image_exists(surface));
    EXPECT_TRUE(c.image_exists(copy)); // an image outlives the surface it came from
    // Freeing an id twice, freeing no_image and freeing an id that was not handed out must neither
    // change the count nor leave a fault, which the last line of the test checks.
    c.image_free(surface);             // again: nothing
    c.image_free(no_image);
    c.image_free(9999);
    EXPECT_EQ(c.live_images(), 2u);

    // Ids are never reused, so a stale id cannot name a new image.
    const auto later = c.surface_create(64, 64);
    EXPECT_GT(later, capture);
    EXPECT_FALSE(c.image_exists(surface));
    EXPECT_TRUE(c.faults().empty());
}

TEST(RecordingCanvas, RecordsBlendAndTargetInForceAtEachCall) {
    RecordingCanvas c;
    const auto light = c.surface_create(1280, 720);
    c.begin_frame();
    c.rect(0, 0, 63, 63, engine::black, 1);
    c.surface_clear(light, engine::black, 0.5);
    c.surface_target(light);
    c.set_blend(Blend::erase);
    c.circle(100, 100, 40, engine::white, 1);
    c.set_blend(Blend::normal);
    c.surface_reset();
    c.image(light, 0, 0, 1, 1, engine::white, 1);
    c.text(engine::Font::sans_bold_28, 640, 20, "Level 3", engine::HAlign::centre,
           engine::VAlign::top, engine::white, 1);
    c.end_frame();

    const auto& calls = c.calls();
    // Rect, surface_clear, circle, image and text make the five entries. Creating a surface,
    // changing the target and setting the blend add none; they only show in the target and blend
    // that later entries carry.
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[0].target, no_image);
    EXPECT_EQ(calls[1].kind, DrawCall::Kind::surface_clear);
    EXPECT_EQ(calls[1].image, light);
    EXPECT_EQ(calls[2].kind, DrawCall::Kind::circle);
    EXPECT_EQ(calls[2].blend, Blend::erase);
    EXPECT_EQ(calls[2].target, light);
    EXPECT_EQ(calls[3].blend, Blend::normal);
    EXPECT_EQ(calls[3].target, no_image);
    // The search matches part of a text: "Level" finds the recorded "Level 3".
    ASSERT_NE(c.find_text("Level"), nullptr);
    EXPECT_EQ(c.find_text("Level")->font, engine::Font::sans_bold_28);
    EXPECT_EQ(c.find_text("Results"), nullptr);
    EXPECT_TRUE(c.faults().empty());

    // The next frame starts a new list.
    c.begin_frame();
    c.end_frame();
    EXPECT_TRUE(c.calls().empty());
    EXPECT_EQ(c.frames(), 2u);
}

TEST(RecordingCanvas, KeepsMisuseAsFaults) {
    struct Case {
        const char* name;
        std::function<void(RecordingCanvas&)> misuse;
    };
    const std::vector<Case> cases{
        {"draw a freed image",
         [](RecordingCanvas& c) {
             const auto img = c.capture_frame();
             c.image_free(img);
             c.image(img, 0, 0, 1, 1, engine::white, 1);
         }},
        {"target a freed surface",
         [](RecordingCanvas& c) {
             const auto s = c.surface_create(8, 8);
             c.image_free(s);
             c.surface_target(s);
         }},
        {"target an image that is no surface",
         [](RecordingCanvas& c) { c.surface_target(c.capture_frame()); }},
        {"end a frame still aimed at a surface",
         [](RecordingCanvas& c) {
             const auto s = c.surface_create(8, 8);
             c.begin_frame();
             c.surface_target(s);
             c.end_frame();
         }},
        {"free the surface being drawn into",
         [](RecordingCanvas& c) {
             const auto s = c.surface_create(8, 8);
             c.surface_target(s);
             c.image_free(s);
         }},
        {"capture a frame being drawn",
         [](RecordingCanvas& c) {
             c.begin_frame();
             // The rect gives the open frame some content before the capture is asked for.
             c.rect(0, 0, 9, 9, engine::white, 1);
             c.capture_frame();
         }},
        {"draw a surface into itself",
         [](RecordingCanvas& c) {
             const auto s = c.surface_create(8, 8);
             c.surface_target(s);
             c.image(s, 0, 0, 1, 1, engine::white, 1);
         }},
    };
    for (const Case& k : cases) {
        // A new canvas for each case keeps faults from adding up. The count must be exactly one,
        // so a misuse reported twice fails as surely as one that goes unnoticed.
        RecordingCanvas c;
        k.misuse(c);
        EXPECT_EQ(c.faults().size(), 1u) << k.name;
    }
}

// A light map as the game keeps one: made on first draw, owned by the room.
class LightMap : public engine::Object<LightMap> {
public:
    void on_draw(engine::Canvas& c) override {
        // Asking the canvas, not comparing with no_image, also covers an id whose surface has
        // since been freed.
        if (!c.image_exists(surface)) {
            surface = c.surface_create(1280, 720);
            // The room frees what it owns when it ends. Without this call the surface would still
            // be live after the restart below.
            world().own_image(surface);
        }
        c.surface_target(surface);
        c.circle(x, y, 50, engine::white, 1);
        // The target must be reset before the surface is drawn, since drawing it into itself is a
        // fault.
        c.surface_reset();
        c.image(surface, 0, 0, 1, 1, engine::white, 1);
    }
    engine::ImageId surface = no_image;
};

TEST(RecordingCanvas, SeesARoomOwnedSurfaceFreedWithTheRoom) {
    engine::TypeRegistry types;
    types.add<LightMap>("obj_light_map", {});
    engine::RoomDef room;
    room.name = "lit";
    room.placements.push_back({"obj_light_map", 10, 10, {}});
    test::Harness h(types, {room});
    RecordingCanvas canvas;
    h.world().set_canvas(&canvas);
    h.world().start_room(0);
    h.run(3);
    EXPECT_EQ(canvas.live_images(ImageKind::surface), 1u) << "made once, reused";
    const auto first = h.world().first(types.require("obj_light_map"));
    // The id is copied out before the restart, so the later check does not go through the
    // instance.
    const auto old = dynamic_cast<LightMap&>(*first).surface;

    h.world().restart_room();
    h.run(); // the restart happens at the end of this frame
    EXPECT_FALSE(canvas.image_exists(old));
    // The old surface is gone and the restarted room has not drawn yet. The next frame makes the
    // new one.
    EXPECT_EQ(canvas.live_images(), 0u);
    h.run();
    EXPECT_EQ(canvas.live_images(ImageKind::surface), 1u);
    EXPECT_TRUE(canvas.faults().empty());
}

} // namespace
