// Window positions reach the game in design pixels (origin bottom-left) after the letterbox, and
// SDL's mouse and touch events make one primary pointer.
#include <gtest/gtest.h>

#include <cstdio>

#include <SDL2/SDL.h>

#include "platform/input/Input.h"
#include "platform/input/Letterbox.h"
#include "platform/input/SdlInput.h"
#include "support/TestEngine.h"

namespace swish {
namespace {

TEST(LetterboxTest, FitsTheLayoutWithoutStretching) {
    struct Case {
        glm::ivec2 window;
        glm::ivec4 viewport;
    };
    const Case cases[] = {
        {{640, 960}, {0, 0, 640, 960}},     // the design size itself
        {{1280, 1920}, {0, 0, 1280, 1920}}, // twice as big
        {{1920, 1080}, {600, 0, 720, 1080}},  // landscape: bars left and right
        {{640, 1200}, {0, 120, 640, 960}},  // taller: bars above and below
        {{320, 960}, {0, 240, 320, 480}},   // narrow
    };
    for (const Case& c : cases) {
        const Letterbox box = Letterbox::Fit(c.window);
        EXPECT_EQ(box.viewport, c.viewport) << c.window.x << "x" << c.window.y;
        EXPECT_NEAR(static_cast<float>(box.viewport.z) / box.viewport.w, 640.0f / 960.0f, 0.002f);
    }
}

TEST(LetterboxTest, MapsWindowPositionsToDesignPixelsFromTheBottomLeft) {
    struct Case {
        glm::ivec2 window;
        glm::vec2 windowPoint;  // origin top-left
        glm::vec2 design;       // origin bottom-left
    };
    const Case cases[] = {
        {{640, 960}, {0, 960}, {0, 0}},
        {{640, 960}, {640, 0}, {640, 960}},
        {{640, 960}, {100, 900}, {100, 60}},
        {{1920, 1080}, {960, 540}, {320, 480}},   // centre stays the centre
        {{1920, 1080}, {600, 1080}, {0, 0}},      // bottom-left corner of the picture
        {{1920, 1080}, {1320, 0}, {640, 960}},
        {{1920, 1080}, {100, 540}, {0, 480}},     // on the left bar: clamped to the edge
        {{640, 1200}, {320, 0}, {320, 960}},      // on the top bar
        {{1280, 1920}, {640, 1720}, {320, 100}},  // scaled by two
    };
    for (const Case& c : cases) {
        const glm::vec2 d = Letterbox::Fit(c.window).WindowToDesign(c.windowPoint);
        EXPECT_NEAR(d.x, c.design.x, 0.01f) << c.window.x << "x" << c.window.y << " at " << c.windowPoint.x << "," << c.windowPoint.y;
        EXPECT_NEAR(d.y, c.design.y, 0.01f) << c.window.x << "x" << c.window.y << " at " << c.windowPoint.x << "," << c.windowPoint.y;
    }
}

TEST(LetterboxTest, ClipRectanglesCoverWholeWindowPixels) {
    const Letterbox box = Letterbox::Fit({1920, 1080});  // 1.125 window pixels per design pixel
    EXPECT_EQ(box.DesignRectToWindow({0, 0, 640, 960}), glm::ivec4(600, 0, 720, 1080));
    const glm::ivec4 r = box.DesignRectToWindow({10, 10, 100, 50});
    EXPECT_EQ(r.x, 600 + 11);  // floor(11.25)
    EXPECT_EQ(r.y, 11);
    EXPECT_EQ(r.x + r.z, 600 + 124);  // ceil(123.75)
    EXPECT_EQ(r.y + r.w, 68);         // ceil(67.5)
}

TEST(LetterboxTest, GrowsTheLayoutOnItsShortSideToTheWindowsShape) {
    const struct {
        glm::ivec2 window;
        glm::ivec2 screen;
    } cases[] = {
        {{640, 960}, {640, 960}},     // the layout's own shape
        {{1280, 1920}, {640, 960}},   // the same shape, bigger
        {{1080, 1920}, {640, 1137}},  // taller: as wide as the layout
        {{540, 960}, {640, 1137}},
        {{480, 800}, {640, 1066}},
        {{1536, 2048}, {720, 960}},   // wider: as high as the layout
        {{1280, 720}, {1706, 960}},
        {{0, 0}, {640, 960}},         // no window yet
    };
    for (const auto& c : cases)
        EXPECT_EQ(Letterbox::GrowToShape(c.window), c.screen) << c.window.x << "x" << c.window.y;
}

TEST(LetterboxTest, KeepsAScreenNoTallerThanTheTallestPhoneAndLetsALandscapeOneUseItsWidth) {
    const struct {
        glm::ivec2 screen, limited;
    } cases[] = {
        {{640, 960}, {640, 960}},
        {{720, 960}, {720, 960}},    // a tablet: as it is
        {{641, 1137}, {641, 1137}},  // a phone
        {{1706, 960}, {1706, 960}},  // a landscape window: the court and the screens use its width
        {{640, 2000}, {640, 1493}},  // a strip: the tallest phone's
    };
    for (const auto& c : cases)
        EXPECT_EQ(Letterbox::LimitShape(c.screen), c.limited) << c.screen.x << "x" << c.screen.y;
}

class SdlInputTest : public ::testing::Test {
protected:
    void SetUp() override { SdlInput::Reset(); }
    void TearDown() override { SdlInput::Reset(); }
    test::TestEngine t;
    Letterbox box = Letterbox::Fit({1920, 1080});

    void Send(const SDL_Event& e) { SdlInput::Handle(e, box, &t.engine); }
    static SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.which = which;
        } else {
            e.button.x = x;
            e.button.y = y;
            e.button.button = button;
            e.button.which = which;
        }
        return e;
    }
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
};

TEST_F(SdlInputTest, MousePressDragReleaseIsThePrimaryPointer) {
    Input::BeginFrame();
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 960, 1080));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), glm::vec2(320, 0));
    Input::BeginFrame();
    Send(Mouse(SDL_MOUSEMOTION, 960, 540));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), glm::vec2(320, 480));
    Input::BeginFrame();
    Send(Mouse(SDL_MOUSEBUTTONUP, 960, 0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), glm::vec2(320, 960));
}

// A drag that ends on the bars beside the picture, or outside the window, ends off the picture
// (where the swipe shooter cancels it), not on its nearest edge.
TEST_F(SdlInputTest, ADragReleasedOffThePictureIsReleasedOffIt) {
    const struct {
        glm::ivec2 release;  // window pixels, origin top-left
        bool offPicture;
    } cases[] = {{{100, 540}, true}, {{1900, 300}, true}, {{960, -40}, true}, {{-30, 1200}, true}, {{900, 500}, false}};
    for (const auto& c : cases) {
        Input::BeginFrame();
        Send(Mouse(SDL_MOUSEBUTTONDOWN, 960, 900));
        Input::BeginFrame();
        Send(Mouse(SDL_MOUSEMOTION, c.release.x, c.release.y));
        Send(Mouse(SDL_MOUSEBUTTONUP, c.release.x, c.release.y));
        ASSERT_TRUE(Input::GetMouseButtonUp(0));
        const glm::vec2 p = Input::mousePosition();
        const bool off = p.x < 0.0f || p.x > 640.0f || p.y < 0.0f || p.y > 960.0f;
        EXPECT_EQ(off, c.offPicture) << c.release.x << "," << c.release.y << " -> " << p.x << "," << p.y;
    }
    // A finger lifted on a bar too.
    Input::BeginFrame();
    Send(Finger(SDL_FINGERDOWN, 4, 0.5f, 0.8f));
    Send(Finger(SDL_FINGERUP, 4, 0.02f, 0.5f));
    EXPECT_LT(Input::mousePosition().x, 0.0f);
}

TEST_F(SdlInputTest, OtherButtonsAndSyntheticMouseEventsAreIgnored) {
    Input::BeginFrame();
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 960, 540, SDL_BUTTON_RIGHT));
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 960, 540, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(SdlInputTest, TheFirstFingerOwnsThePointerUntilItLifts) {
    Input::BeginFrame();
    Send(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), glm::vec2(320, 480));
    // A second finger and the mouse do not take over, nor release, the pointer.
    Send(Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f));
    Send(Finger(SDL_FINGERMOTION, 8, 0.1f, 0.1f));
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 700, 100));
    Send(Mouse(SDL_MOUSEMOTION, 700, 100));
    Send(Finger(SDL_FINGERUP, 8, 0.1f, 0.1f));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), glm::vec2(320, 480));
    Input::BeginFrame();
    Send(Finger(SDL_FINGERUP, 7, 0.5f, 0.25f));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::mousePosition(), glm::vec2(320, 720));
}

TEST_F(SdlInputTest, TypedTextBackspaceAndEnterReachTheTextBuffer) {
    Input::Typed().Clear();
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::snprintf(text.text.text, sizeof text.text.text, "%s", "Zo\xc3\xab");
    Send(text);
    for (SDL_Keycode key : {SDLK_BACKSPACE, SDLK_BACKSPACE, SDLK_RETURN}) {
        SDL_Event down{};
        down.type = SDL_KEYDOWN;
        down.key.keysym.sym = key;
        Send(down);
    }
    EXPECT_EQ(Input::Typed().text, "Zo\xc3\xab");
    EXPECT_EQ(Input::Typed().backspaces, 2);
    EXPECT_TRUE(Input::Typed().submit);
    EXPECT_FALSE(Input::backKeyDown());  // typing is not the back key
    Input::Typed().Clear();
}

// The menu keys from the keyboard and a gamepad: each event and what the frame sees of it. A held
// arrow or Tab repeats; a held Return does not; a stick steps once per lean.
TEST_F(SdlInputTest, KeyboardAndGamepadGiveTheMenuKeys) {
    auto key = [](SDL_Keycode sym, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = sym;
        e.key.keysym.mod = mod;
        e.key.repeat = repeat;
        return e;
    };
    auto button = [](Uint8 b) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERBUTTONDOWN;
        e.cbutton.button = b;
        return e;
    };
    auto axis = [](Uint8 a, Sint16 value) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.axis = a;
        e.caxis.value = value;
        return e;
    };
    const struct {
        SDL_Event event;
        const char* seen;  // the keys' names, "back" for the back key, "" for nothing
    } cases[] = {
        {key(SDLK_TAB), "Tab"},
        {key(SDLK_TAB, KMOD_LSHIFT), "Shift+Tab"},
        {key(SDLK_TAB, KMOD_NONE, 1), "Tab"},
        {key(SDLK_UP), "Up"},
        {key(SDLK_DOWN, KMOD_NONE, 1), "Down"},
        {key(SDLK_LEFT), "Left"},
        {key(SDLK_RIGHT), "Right"},
        {key(SDLK_RETURN), "Return"},
        {key(SDLK_KP_ENTER), "Return"},
        {key(SDLK_RETURN, KMOD_NONE, 1), ""},
        {key(SDLK_SPACE), "Space"},
        {key(SDLK_ESCAPE), "back"},
        {key(SDLK_a), ""},
        {button(SDL_CONTROLLER_BUTTON_DPAD_UP), "Up"},
        {button(SDL_CONTROLLER_BUTTON_DPAD_DOWN), "Down"},
        {button(SDL_CONTROLLER_BUTTON_DPAD_LEFT), "Left"},
        {button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT), "Right"},
        {button(SDL_CONTROLLER_BUTTON_A), "Return"},
        {button(SDL_CONTROLLER_BUTTON_B), "back"},
        {button(SDL_CONTROLLER_BUTTON_START), "Pause"},
        {button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER), "Shift+Tab"},
        {button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER), "Tab"},
        {button(SDL_CONTROLLER_BUTTON_Y), ""},
        {axis(SDL_CONTROLLER_AXIS_LEFTY, -30000), "Up"},
        {axis(SDL_CONTROLLER_AXIS_LEFTY, -32000), ""},  // still leaning: no second step
        {axis(SDL_CONTROLLER_AXIS_LEFTY, -15000), ""},  // easing off, not yet back
        {axis(SDL_CONTROLLER_AXIS_LEFTY, -25000), ""},
        {axis(SDL_CONTROLLER_AXIS_LEFTY, 2000), ""},    // back in the middle
        {axis(SDL_CONTROLLER_AXIS_LEFTY, 21000), "Down"},
        {axis(SDL_CONTROLLER_AXIS_LEFTY, -21000), "Up"},  // straight across: a step the other way
        {axis(SDL_CONTROLLER_AXIS_LEFTX, 25000), "Right"},
        {axis(SDL_CONTROLLER_AXIS_LEFTX, -25000), "Left"},
        {axis(SDL_CONTROLLER_AXIS_RIGHTX, 30000), ""},  // the other stick looks around, not at menus
    };
    for (const auto& c : cases) {
        Input::BeginFrame();
        Send(c.event);
        std::string seen = Input::backKeyDown() ? "back" : "";
        for (NavKey k : Input::keysDown()) seen += (seen.empty() ? "" : " ") + std::string(NavKeyName(k));
        EXPECT_EQ(seen, c.seen) << "event " << c.event.type << " key " << c.event.key.keysym.sym << " button "
                                << int(c.event.cbutton.button) << " axis value " << c.event.caxis.value;
    }
    Input::Typed().Clear();
}

TEST_F(SdlInputTest, BackKeysFocusAndClose) {
    struct Case {
        SDL_Keycode key;
        bool back;
    };
    for (const Case c : {Case{SDLK_ESCAPE, true}, Case{SDLK_AC_BACK, true}, Case{SDLK_SPACE, false}}) {
        Input::BeginFrame();
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = c.key;
        Send(e);
        EXPECT_EQ(Input::backKeyDown(), c.back) << c.key;
    }

    Input::BeginFrame();
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 960, 540));
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Send(focus);
    EXPECT_TRUE(t.engine.applicationPaused());
    EXPECT_FALSE(Input::GetMouseButton(0)) << "a press cut off by the focus loss is released";
    focus.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    Send(focus);
    EXPECT_FALSE(t.engine.applicationPaused());

    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    EXPECT_EQ(SdlInput::Handle(close, box, &t.engine), SdlInputAction::Quit);
    EXPECT_TRUE(t.engine.quitRequested());
}

}  // namespace
}  // namespace swish
