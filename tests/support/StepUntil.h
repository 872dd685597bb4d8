// Steps a test engine until a condition holds, for answers that come from a real server on another
// thread or process. Bounded by real time so that a broken answer fails the test instead of
// hanging it; it never sleeps.
#pragma once

#include <chrono>
#include <functional>

#include "support/TestEngine.h"

namespace swish::test {

inline bool StepUntil(TestEngine& t, const std::function<bool()>& done, double maxRealSeconds = 5.0) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(maxRealSeconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        t.Step();
    }
    return true;
}

}  // namespace swish::test
