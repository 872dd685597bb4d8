// A fresh engine for one test, stepped with a fixed clock.
#pragma once

#include "platform/input/Input.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Time.h"

namespace swish::test {

class TestEngine {
public:
    TestEngine() { Input::Reset(); }
    Engine engine;

    // Runs `n` frames of `dt` real seconds each.
    void Step(int n = 1, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) engine.Frame(dt);
    }
    // Runs frames of `dt` until `seconds` of real time have passed.
    void RunFor(double seconds, float dt = 1.0f / 60.0f) {
        const double end = Time::unscaledTime + seconds - 1e-9;
        while (Time::unscaledTime < end) engine.Frame(dt);
    }
};

}  // namespace swish::test
