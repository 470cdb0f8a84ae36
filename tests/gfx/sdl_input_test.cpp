/*
 * Feeds hand-made SDL events to an InputTranslator and compares what comes out as one line of
 * text. Small helpers build single events, the fixture's feed hands them over in order and takes
 * the resulting frame, and describe turns that frame into words such as "press 640,360; ". An
 * expected string therefore fixes the kind, order and number of events as well as their
 * coordinates. The last test checks the key mapping directly, without a translator.
 */
#include "engine/gfx/sdl_input.hpp"

#include <gtest/gtest.h>
#include <sstream>

using engine::InputEvent;
using engine::InputTranslator;
using Kind = engine::InputEvent::Kind;

namespace {

// Events built by hand: SDL's video is never started.
SDL_Event mouse_button(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT,
                       Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    // SDL_TOUCH_MOUSEID here marks a mouse event that SDL made from a touch; the default 0 stands
    // for a real mouse.
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event mouse_motion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    // SDL gives finger positions as fractions of the window, not as pixels: 0.5 across 2000 px is
    // window x 1000.
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event key(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    return e;
}

// Streamed rather than concatenated: GCC 12 at -O3 warns falsely on the temporaries of
// a literal + std::string.
std::string describe(const engine::FrameInput& in) {
    std::ostringstream out;
    for (const InputEvent& e : in.events) {
        // Indexed by the value of Kind, so the words must keep the order in which Kind lists its
        // values.
        const char* names[] = {"move", "press", "release", "down", "up"};
        out << names[static_cast<int>(e.kind)] << ' ';
        if (e.kind == Kind::key_down || e.kind == Kind::key_up) {
            out << e.key;
        } else {
            // The cast drops fractions, which lets the expected strings hold whole numbers.
            out << static_cast<int>(e.x) << ',' << static_cast<int>(e.y);
        }
        out << "; ";
    }
    return out.str();
}

class InputTest : public ::testing::Test {
protected:
    // The height fits at scale 1, so (2000 - 1280) / 2 = 360 px remain on each side: window x 400
    // is game x 40.
    void SetUp() override { in.set_window_size(2000, 720); } // bars of 360 px left and right
    std::string feed(std::initializer_list<SDL_Event> events) {
        for (const SDL_Event& e : events) {
            in.handle(e);
        }
        // Taking the frame also empties it, so a second feed in the same test shows only its own
        // events.
        return describe(in.take());
    }
    InputTranslator in{1280, 720};
};

TEST_F(InputTest, LeftButtonMapsThroughTheLetterbox) {
    EXPECT_EQ(feed({mouse_motion(400, 100), mouse_button(SDL_MOUSEBUTTONDOWN, 1000, 360),
                    mouse_button(SDL_MOUSEBUTTONUP, 1000, 360)}),
              "move 40,100; press 640,360; release 640,360; ");
    // Other buttons are not the game's.
    EXPECT_EQ(feed({mouse_button(SDL_MOUSEBUTTONDOWN, 500, 5, SDL_BUTTON_RIGHT),
                    mouse_button(SDL_MOUSEBUTTONUP, 500, 5, SDL_BUTTON_MIDDLE)}),
              "");
}

TEST_F(InputTest, MovesBetweenOtherEventsCollapseToTheLatest) {
    // Only neighbouring moves merge. The press stands between the two runs, so each keeps its last
    // position: 420 - 360 = 60 before it and 440 - 360 = 80 after it.
    EXPECT_EQ(feed({mouse_motion(400, 1), mouse_motion(410, 2), mouse_motion(420, 3),
                    mouse_button(SDL_MOUSEBUTTONDOWN, 420, 3), mouse_motion(430, 4),
                    mouse_motion(440, 5)}),
              "move 60,3; press 60,3; move 80,5; ");
}

TEST_F(InputTest, ALostReleaseDoesNotMakeASecondPress) {
    // The second press at 420 is dropped because the button still counts as held, and the second
    // release because it no longer does.
    EXPECT_EQ(
        feed({mouse_button(SDL_MOUSEBUTTONDOWN, 400, 0), mouse_button(SDL_MOUSEBUTTONDOWN, 420, 0),
              mouse_button(SDL_MOUSEBUTTONUP, 420, 0), mouse_button(SDL_MOUSEBUTTONUP, 420, 0)}),
        "press 40,0; release 60,0; ");
}

TEST_F(InputTest, TheFirstFingerIsTheButtonAndSyntheticMouseEventsAreIgnored) {
    // Finger 7 goes down at 0.5 * 2000 - 360 = 640 and leaves at 0.25 * 2000 - 360 = 140. Had the
    // synthetic events counted, a second move or press would show up between these.
    EXPECT_EQ(
        feed({finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f),
              // what SDL makes of the same touch for mouse users
              mouse_motion(1000, 360, SDL_TOUCH_MOUSEID),
              mouse_button(SDL_MOUSEBUTTONDOWN, 1000, 360, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
              // a second finger changes nothing
              finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f), finger(SDL_FINGERMOTION, 8, 0.8f, 0.8f),
              finger(SDL_FINGERUP, 8, 0.8f, 0.8f), finger(SDL_FINGERMOTION, 7, 0.25f, 0.5f),
              finger(SDL_FINGERUP, 7, 0.25f, 0.5f),
              mouse_button(SDL_MOUSEBUTTONUP, 500, 360, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)}),
        "press 640,360; move 140,360; release 140,360; ");
    // Once the first finger is up, the next touch is the button again.
    EXPECT_EQ(feed({finger(SDL_FINGERDOWN, 9, 0.18f, 0.0f), finger(SDL_FINGERUP, 9, 0.18f, 0.0f)}),
              "press 0,0; release 0,0; ");
}

TEST_F(InputTest, KeysArriveOnceWithoutRepeats) {
    // Both control keys share code 257, so the right one's release appears although the left one
    // was pressed. 122 is 'z', and F1 has no game key and gives nothing.
    EXPECT_EQ(feed({key(SDL_KEYDOWN, SDLK_LCTRL), key(SDL_KEYDOWN, SDLK_z),
                    key(SDL_KEYDOWN, SDLK_z, 1), key(SDL_KEYDOWN, SDLK_z, 1),
                    key(SDL_KEYUP, SDLK_z), key(SDL_KEYDOWN, SDLK_F1), key(SDL_KEYUP, SDLK_RCTRL)}),
              "down 257; down 122; up 122; up 257; ");
}

TEST(KeyFromSdl, MapsTheGameKeysAndNothingElse) {
    // An empty optional marks a key that must not reach the game.
    const std::vector<std::pair<SDL_Keycode, std::optional<engine::Key>>> cases{
        {SDLK_a, 'a'},
        {SDLK_z, 'z'},
        {SDLK_0, '0'},
        {SDLK_9, '9'},
        {SDLK_KP_0, '0'},
        {SDLK_KP_7, '7'},
        {SDLK_BACKSPACE, engine::key_backspace},
        {SDLK_ESCAPE, engine::key_escape},
        {SDLK_LSHIFT, engine::key_shift},
        {SDLK_RSHIFT, engine::key_shift},
        {SDLK_LCTRL, engine::key_ctrl},
        {SDLK_RCTRL, engine::key_ctrl},
        {SDLK_RETURN, std::nullopt},
        {SDLK_SPACE, std::nullopt},
        {SDLK_F5, std::nullopt},
        {SDLK_KP_ENTER, std::nullopt},
        {SDLK_LALT, std::nullopt},
    };
    for (const auto& [sym, expected] : cases) {
        EXPECT_EQ(engine::key_from_sdl(sym), expected) << SDL_GetKeyName(sym);
    }
}

} // namespace
