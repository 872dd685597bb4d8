// Scripted pointer input for UI tests: the same path the headless game takes (an input script
// delivered once per frame), so a test taps and drags exactly as a player's finger would.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Time.h"

namespace swish::test {

class ScriptedPointer {
public:
    explicit ScriptedPointer(Engine& engine) {
        engine.AddHook(EnginePhase::Input, [this] {
            Input::BeginFrame();
            _script.Deliver(Time::unscaledTime);
        });
    }
    // Adds events from script text; times are seconds from now.
    void Queue(const std::string& text) {
        std::string error;
        auto parsed = InputScript::Parse(text, &error);
        ASSERT_TRUE(parsed) << error;
        for (InputEvent e : parsed->events()) {
            e.time += Time::unscaledTime;
            _script.Add(e);
        }
    }
    // A press and a release at one point on consecutive frames.
    void Tap(glm::vec2 p, double after = 0.0) {
        Queue(Line(after, "down", p) + Line(after + 0.02, "up", p));
    }
    void Drag(glm::vec2 from, glm::vec2 to, int steps = 8, double after = 0.0) {
        std::string s = Line(after, "down", from);
        for (int i = 1; i <= steps; ++i) s += Line(after + 0.02 * i, "move", from + (to - from) * (float(i) / steps));
        s += Line(after + 0.02 * (steps + 1), "up", to);
        Queue(s);
    }
    bool finished() const { return _script.finished(); }

private:
    static std::string Line(double t, const char* kind, glm::vec2 p) {
        return std::to_string(t) + " " + kind + " " + std::to_string(p.x) + " " + std::to_string(p.y) + "\n";
    }
    InputScript _script;
};

}  // namespace swish::test
