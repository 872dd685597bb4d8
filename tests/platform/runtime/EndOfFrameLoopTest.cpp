#include <gtest/gtest.h>

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Coroutine.h"
#include "support/TestEngine.h"

namespace swish {
namespace {

class Host : public Behaviour {};

// A routine that waits for the end of the frame over and over runs once per frame, at its end.
TEST(Routines, WaitingForTheEndOfFrameInALoopRunsOncePerFrame) {
    test::TestEngine t;
    auto* host = GameObject::Create("h")->AddComponent<Host>();
    std::vector<long> frames;
    auto nested = [&]() -> Routine {
        co_await WaitForEndOfFrame();
        frames.push_back(-Time::frameCount);
    };
    auto looping = [&]() -> Routine {
        for (int i = 0; i < 3; ++i) {
            co_await WaitForEndOfFrame();
            frames.push_back(Time::frameCount);
        }
        // A child begun at the end of a frame waits for the next frame's end as well.
        co_await nested();
        co_await WaitForEndOfFrame();
        frames.push_back(Time::frameCount);
    };
    host->StartCoroutine(looping());
    t.Step(6);
    EXPECT_EQ(frames, (std::vector<long>{1, 2, 3, -4, 5}));
}

}  // namespace
}  // namespace swish
