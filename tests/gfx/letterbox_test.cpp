#include "engine/gfx/letterbox.hpp"

#include <gtest/gtest.h>

using engine::letterbox;
using engine::Viewport;
using engine::window_to_room;

namespace {

struct PointCase {
    double wx, wy; // window
    double rx, ry; // room
};

struct WindowCase {
    const char* name;
    int width, height;
    Viewport expected;
    std::vector<PointCase> points;
};

class LetterboxTest : public ::testing::TestWithParam<WindowCase> {};

TEST_P(LetterboxTest, PlacesTheRoomAndMapsThePointerBack) {
    const WindowCase& c = GetParam();
    const Viewport v = letterbox(c.width, c.height, 1280, 720);
    EXPECT_EQ(v, c.expected);
    for (const PointCase& p : c.points) {
        const auto r = window_to_room(p.wx, p.wy, v, 1280, 720);
        EXPECT_NEAR(r.x, p.rx, 1e-9) << "window point " << p.wx << ", " << p.wy;
        EXPECT_NEAR(r.y, p.ry, 1e-9) << "window point " << p.wx << ", " << p.wy;
    }
}

// Points in the bars are not clamped: they map outside the room, on the line through
// the room's own scale, so drags that leave the picture keep their direction.
INSTANTIATE_TEST_SUITE_P(
    Windows, LetterboxTest,
    ::testing::Values(
        WindowCase{"RoomSize",
                   1280,
                   720,
                   {0, 0, 1280, 720},
                   {{0, 0, 0, 0}, {640, 360, 640, 360}, {1279, 719, 1279, 719}}},
        WindowCase{"FullHd",
                   1920,
                   1080,
                   {0, 0, 1920, 1080},
                   {{0, 0, 0, 0}, {960, 540, 640, 360}, {1920, 1080, 1280, 720}, {3, 3, 2, 2}}},
        // 1000 × 562.5 rounds to 563 rows: the bars are 218 and 219 rows.
        WindowCase{"SquareBarsTopAndBottom",
                   1000,
                   1000,
                   {0, 218, 1000, 563},
                   {{0, 218, 0, 0},
                    {500, 218 + 563 / 2.0, 640, 360},
                    {1000, 781, 1280, 720},
                    {500, 100, 640, -118 * 720 / 563.0},
                    {500, 999, 640, 781 * 720 / 563.0}}},
        WindowCase{
            "WideBarsLeftAndRight",
            2000,
            720,
            {360, 0, 1280, 720},
            {{360, 0, 0, 0}, {1000, 360, 640, 360}, {100, 360, -260, 360}, {1999, 719, 1639, 719}}},
        WindowCase{"SmallerThanTheRoom",
                   640,
                   480,
                   {0, 60, 640, 360},
                   {{0, 60, 0, 0}, {320, 240, 640, 360}, {640, 420, 1280, 720}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Letterbox, DegenerateWindowsDoNotDivideByZero) {
    const Viewport none = letterbox(0, 0, 1280, 720);
    EXPECT_EQ(none.width, 0);
    const auto r = window_to_room(5, 7, none, 1280, 720);
    EXPECT_EQ(r.x, 5);
    EXPECT_EQ(r.y, 7);
    // A one-pixel-high window still shows a (very thin) room, never a negative size.
    const Viewport thin = letterbox(1280, 1, 1280, 720);
    EXPECT_GE(thin.width, 1);
    EXPECT_EQ(thin.height, 1);
}

TEST(Letterbox, TheViewportAlwaysFitsAndKeepsTheAspect) {
    for (int w = 200; w <= 2600; w += 97) {
        for (int h = 150; h <= 1600; h += 89) {
            const Viewport v = letterbox(w, h, 1280, 720);
            ASSERT_GE(v.x, 0);
            ASSERT_GE(v.y, 0);
            ASSERT_LE(v.x + v.width, w);
            ASSERT_LE(v.y + v.height, h);
            // One side fills the window; the bars on the other are even within a pixel.
            ASSERT_TRUE(v.width == w || v.height == h) << w << " x " << h;
            ASSERT_LE(std::abs((w - v.width - v.x) - v.x), 1);
            ASSERT_LE(std::abs((h - v.height - v.y) - v.y), 1);
            ASSERT_NEAR(static_cast<double>(v.width) / v.height, 1280.0 / 720.0,
                        1.0 / std::min(v.width, v.height) * 2);
        }
    }
}

} // namespace
