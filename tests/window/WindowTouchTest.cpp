// A touch screen on the real window: the window library's finger events, pushed into its queue
// while the game runs in this process under a virtual X display, throw the ball as a mouse drag
// does; a second finger on the screen at the same time changes nothing, and the mouse events the
// library makes up from the first finger are not counted twice. Skipped where no virtual display
// can be started.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/Game.h"
#include "app/Options.h"
#include "platform/input/Input.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/StateReport.h"
#include "shooting/SwipeShooter.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace swish {
namespace {

bool HaveTool(const char* name) {
    const std::string probe = std::string("command -v ") + name + " >/dev/null 2>&1";
    return std::system(probe.c_str()) == 0;
}

// The window is the layout's own size, so design pixels are window pixels (y down here).
constexpr float kWidth = 640.0f, kHeight = 960.0f;
// Where the first ball of training stands, and the exact swipe for it (power 40: 0.4 x 728 - 40 x 0.9).
constexpr glm::vec2 kBall{320.0f, 765.0f};
constexpr float kDrag = 255.0f;
constexpr SDL_TouchID kScreen = 3;

void Finger(Uint32 type, SDL_FingerID finger, glm::vec2 at) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = kScreen;
    e.tfinger.fingerId = finger;
    e.tfinger.x = at.x / kWidth;
    e.tfinger.y = at.y / kHeight;
    e.tfinger.pressure = 1.0f;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

// What the window library sends besides (and ahead of the finger's own event) for the first
// finger on a touch screen.
void MouseFromTouch(Uint32 type, glm::vec2 at) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.which = SDL_TOUCH_MOUSEID;
        e.motion.x = static_cast<Sint32>(at.x);
        e.motion.y = static_cast<Sint32>(at.y);
        e.motion.state = SDL_BUTTON_LMASK;
    } else {
        e.button.which = SDL_TOUCH_MOUSEID;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = static_cast<Sint32>(at.x);
        e.button.y = static_cast<Sint32>(at.y);
    }
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

int Shots() {
    const nlohmann::ordered_json report = StateReport::Collect();
    return report.contains("player") ? report["player"].value("shots", -1) : -1;
}

// The touches, frame by frame once the ball is ready: what to push before a frame, and what the
// game must show by then.
class TouchPlay {
public:
    void BeforeFrame(long frame) {
        Engine* engine = Engine::current();
        SwipeShooter* shooter = engine ? engine->FindObjectOfType<SwipeShooter>() : nullptr;
        if (!shooter) return;
        if (_stage == Stage::WaitFirstBall || _stage == Stage::WaitSecondBall) {
            // The ball risen and the camera settled, then a few frames more.
            if (!shooter->ballIsReady) {
                _readyFrames = 0;
                return;
            }
            if (++_readyFrames < 10) return;
            _start = frame;
            _stage = _stage == Stage::WaitFirstBall ? Stage::Throw : Stage::SecondFinger;
        }
        const long t = frame - _start;
        if (_stage == Stage::Throw) Throw(t, *shooter);
        else if (_stage == Stage::SecondFinger) SecondFingerSwipe(t, *shooter);
        else if (_stage == Stage::Done && t > 3) engine->Quit();
    }
    bool done() const { return _stage == Stage::Done; }
    int shotsAfterThrow = -1;

private:
    enum class Stage { WaitFirstBall, Throw, WaitSecondBall, SecondFinger, Done };

    // The first finger presses on the ball; a second lands beside it, wanders and lifts while the
    // first drags up; the first lets go: one shot, the first finger's swipe.
    void Throw(long t, SwipeShooter& shooter) {
        constexpr int kSteps = 8;
        const glm::vec2 second{140.0f, 500.0f};
        if (t == 0) {
            MouseFromTouch(SDL_MOUSEBUTTONDOWN, kBall);
            Finger(SDL_FINGERDOWN, 1, kBall);
        } else if (t == 2) {
            Finger(SDL_FINGERDOWN, 2, second);
        } else if (t >= 3 && t < 3 + kSteps) {
            const float f = static_cast<float>(t - 2) / kSteps;
            const glm::vec2 at = kBall - glm::vec2(0.0f, kDrag * f);
            MouseFromTouch(SDL_MOUSEMOTION, at);
            Finger(SDL_FINGERMOTION, 1, at);
            Finger(SDL_FINGERMOTION, 2, second + glm::vec2(20.0f * f, -300.0f * f));
        } else if (t == 3 + kSteps) {
            Finger(SDL_FINGERUP, 2, second + glm::vec2(20.0f, -300.0f));
        } else if (t == 5 + kSteps) {
            EXPECT_TRUE(Input::GetMouseButton(0)) << "the second finger's lift is not the first finger's";
            EXPECT_TRUE(shooter.isTouched()) << "the drag goes on";
            EXPECT_EQ(Shots(), 0);
            const glm::vec2 top = kBall - glm::vec2(0.0f, kDrag);
            MouseFromTouch(SDL_MOUSEBUTTONUP, top);
            Finger(SDL_FINGERUP, 1, top);
        } else if (t == 8 + kSteps) {
            shotsAfterThrow = Shots();
            _stage = Stage::WaitSecondBall;
        }
    }

    // The first finger rests on the ball; a second makes the exact swipe from it and lifts; then
    // the first lifts where it pressed. A resting finger is a tap, which does not throw.
    void SecondFingerSwipe(long t, SwipeShooter& shooter) {
        constexpr int kSteps = 8;
        if (t == 0) {
            MouseFromTouch(SDL_MOUSEBUTTONDOWN, kBall);
            Finger(SDL_FINGERDOWN, 5, kBall);
        } else if (t == 2) {
            Finger(SDL_FINGERDOWN, 6, kBall + glm::vec2(4.0f, 0.0f));
        } else if (t >= 3 && t < 3 + kSteps) {
            const float f = static_cast<float>(t - 2) / kSteps;
            Finger(SDL_FINGERMOTION, 6, kBall + glm::vec2(4.0f, -kDrag * f));
        } else if (t == 3 + kSteps) {
            Finger(SDL_FINGERUP, 6, kBall + glm::vec2(4.0f, -kDrag));
        } else if (t == 5 + kSteps) {
            EXPECT_EQ(Shots(), shotsAfterThrow) << "the second finger's swipe threw nothing";
            EXPECT_EQ(shooter.CurPos().y, shooter.BeginPos().y) << "the drag is still where the first finger rests";
            MouseFromTouch(SDL_MOUSEBUTTONUP, kBall);
            Finger(SDL_FINGERUP, 5, kBall);
        } else if (t == 8 + kSteps) {
            EXPECT_EQ(Shots(), shotsAfterThrow) << "a finger lifted where it pressed is a tap";
            EXPECT_FALSE(shooter.isTouched());
            _stage = Stage::Done;
        }
    }

    Stage _stage = Stage::WaitFirstBall;
    int _readyFrames = 0;
    long _start = 0;
};

TEST(WindowTouch, AFingerThrowsTheBallAndASecondFingerChangesNothing) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        // Once more, inside a virtual display of its own.
        if (!HaveTool("xvfb-run")) GTEST_SKIP() << "needs a display or xvfb-run";
        const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
        const test::ProgramResult run = test::RunProgram(
            "/bin/sh", {"-c", "timeout 200 xvfb-run -a -s '-screen 0 1280x1024x24' \"$SELF\" --gtest_filter=WindowTouch.*"},
            {{"SELF", self}});
        ASSERT_NE(run.exitCode, 124) << "the touch run did not end within 200 s\n" << run.out << run.err;
        EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
        EXPECT_NE(run.out.find("[  PASSED  ] 1 test"), std::string::npos) << run.out;
        return;
    }

    test::TempDir dir;
    const std::filesystem::path report = dir / "report.json";
    const std::vector<std::string> args = {"swish", "--mode", "training", "--seed", "1", "--fixed-dt", "0.0166667",
                                           "--frames", "1500", "--native-host", "offline", "--data-dir",
                                           (dir / "data").string(), "--report", report.string()};
    std::vector<const char*> argv;
    for (const std::string& a : args) argv.push_back(a.c_str());
    std::string error;
    std::optional<Options> options = ParseOptions(static_cast<int>(argv.size()), argv.data(), error);
    ASSERT_TRUE(options) << error;

    TouchPlay play;
    const int status = RunGame(*options, [&](long frame) { play.BeforeFrame(frame); });
    ASSERT_EQ(status, 0);
    EXPECT_TRUE(play.done()) << "the touches did not all play within the run";
    EXPECT_EQ(play.shotsAfterThrow, 1) << "the first finger's swipe threw once";

    std::ifstream in(report);
    const nlohmann::json r = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(r.is_discarded()) << "no report";
    EXPECT_EQ(r["player"]["shots"], 1);
    EXPECT_NEAR(r["training"]["lastShot"]["drag"].get<double>(), kDrag, 1.0) << "the first finger's swipe, whole";
}

}  // namespace
}  // namespace swish
