/*
 * Checks how the engine's clock turns frames into fixed steps and scaled time, and how routines
 * start, wait, nest and stop. Each test builds its own TestEngine, drives frames by hand with Step
 * or RunFor, and compares counters, times or a log with worked values. StartCoroutine runs a
 * routine at once up to its first wait, so the expected counts include one pass made before any
 * Step.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/runtime/Engine.h"
#include "platform/runtime/Time.h"
#include "support/TestEngine.h"

using namespace swish;

namespace {

class Counter : public Behaviour {
public:
    int fixed = 0;
    void FixedUpdate() override { ++fixed; }
};

class Host : public Behaviour {};

}  // namespace

TEST(Time, FixedStepsPerFrame) {
    struct Case {
        float frame;
        int frames;
        int expectedSteps;
    };
    // 0.02 s steps: short frames accumulate, long frames run several, a stall is cut to 0.25 s
    // (plus the 1/60 s left over from the first frame: 13 steps, not 250).
    for (const Case c : {Case{0.02f, 10, 10}, Case{0.01f, 10, 5}, Case{1.0f / 60.0f, 60, 50}, Case{0.05f, 4, 10},
                         Case{5.0f, 1, 13}}) {
        test::TestEngine t;
        auto* counter = GameObject::Create("c")->AddComponent<Counter>();
        t.Step();  // Start runs; the first frame's steps count too
        // Dropping the count here keeps the time already accumulated: 1/60 s is less than one 0.02
        // s step, so about 0.0167 s carries over. Ten frames of 0.01 s then hold 0.1167 s, which
        // gives 5 steps with the rest left waiting.
        counter->fixed = 0;
        t.Step(c.frames, c.frame);
        EXPECT_EQ(counter->fixed, c.expectedSteps) << "frame " << c.frame << " x" << c.frames;
    }
}

TEST(Time, ScaleAppliesToDeltaButNotToUnscaled) {
    test::TestEngine t;
    Time::timeScale = 0.5f;
    t.Step(10, 0.1f);
    EXPECT_NEAR(Time::time, 0.5, 1e-6);
    EXPECT_NEAR(Time::unscaledTime, 1.0, 1e-6);
    EXPECT_FLOAT_EQ(Time::deltaTime, 0.05f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime, 0.1f);
}

TEST(Routines, WaitForSecondsFollowsTimeScale) {
    for (float scale : {0.0f, 0.5f, 1.0f}) {
        test::TestEngine t;
        Time::timeScale = scale;
        auto* host = GameObject::Create("h")->AddComponent<Host>();
        double scaledDone = -1, realDone = -1;
        // The result goes in as a reference parameter and not as a capture, because this lambda is
        // a temporary that is gone after the statement, while the routine is still waiting.
        host->StartCoroutine([](double& out) -> Routine {
            co_await WaitForSeconds(1.0f);
            out = Time::unscaledTime;
        }(scaledDone));
        host->StartCoroutine([](double& out) -> Routine {
            co_await WaitForSecondsRealtime(1.0f);
            out = Time::unscaledTime;
        }(realDone));
        // Three seconds cover the slowest finite wait, 1 / 0.5 = 2 s of unscaled time; the 0.101
        // tolerance allows one whole 0.1 s frame of lateness plus rounding.
        t.RunFor(3.0, 0.1f);
        EXPECT_NEAR(realDone, 1.0, 0.101) << "scale " << scale;
        if (scale == 0.0f)
            EXPECT_EQ(scaledDone, -1) << "never resumes while time stands still";
        else
            EXPECT_NEAR(scaledDone, 1.0 / scale, 0.101) << "scale " << scale;
    }
}

TEST(Routines, FramesUntilNestingAndEndOfFrame) {
    test::TestEngine t;
    auto* host = GameObject::Create("h")->AddComponent<Host>();
    std::vector<std::string> log;
    bool flag = false;
    auto child = [&]() -> Routine {
        log.push_back("child start");
        co_await NextFrame();
        log.push_back("child end");
    };
    // A lambda's captures live in the lambda, not in the routine: keep it alive while it runs.
    auto script = [&]() -> Routine {
        log.push_back("run at once");
        co_await NextFrame();
        log.push_back("frame " + std::to_string(Time::frameCount));
        co_await child();
        log.push_back("after child " + std::to_string(Time::frameCount));
        co_await WaitUntil([&] { return flag; });
        log.push_back("flag");
        co_await WaitForEndOfFrame();
        log.push_back("end of frame " + std::to_string(Time::frameCount));
    };
    host->StartCoroutine(script());
    EXPECT_EQ(log, (std::vector<std::string>{"run at once"}));
    t.Step();  // frame 1
    t.Step();  // frame 2: child ends, parent goes on in the same frame
    t.Step(3);
    flag = true;
    t.Step();  // frame 6
    EXPECT_EQ(log, (std::vector<std::string>{"run at once", "frame 1", "child start", "child end", "after child 2",
                                             "flag", "end of frame 6"}));
}

TEST(Routines, StoppedSinglyAllAndWithOwner) {
    test::TestEngine t;
    auto* go = GameObject::Create("h");
    auto* host = go->AddComponent<Host>();
    int a = 0, b = 0;
    auto loop = [](int& n) -> Routine {
        for (;;) {
            ++n;
            co_await NextFrame();
        }
    };
    const RoutineId ra = host->StartCoroutine(loop(a));
    host->StartCoroutine(loop(b));
    t.Step(2);
    host->StopCoroutine(ra);
    t.Step(2);
    // Each loop counts once on starting and once a frame: a gets 1 + 2 before it is stopped, b
    // gets 1 + 4.
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 5);
    host->SetEnabled(false);  // disabling stops the rest
    t.Step(2);
    EXPECT_EQ(b, 5);
    EXPECT_EQ(t.engine.RoutineCount(), 0u);
    host->SetEnabled(true);
    host->StartCoroutine(loop(a));
    GameObject::Destroy(go);
    t.Step(2);
    // The restarted loop counted once inside StartCoroutine, taking a from 3 to 4; its owner was
    // destroyed before the next frame, so nothing more is added.
    EXPECT_EQ(a, 4);
    EXPECT_EQ(t.engine.RoutineCount(), 0u);
}

TEST(Routines, ARoutineCanStopItselfAndAllOthers) {
    test::TestEngine t;
    auto* host = GameObject::Create("h")->AddComponent<Host>();
    int ticks = 0;
    auto counting = [&]() -> Routine {
        for (;;) {
            ++ticks;
            co_await NextFrame();
        }
    };
    auto stopping = [&]() -> Routine {
        co_await NextFrame();
        host->StopAllCoroutines();
        ticks += 100;  // still runs to its next suspension
        co_await NextFrame();
        ticks += 1000;
    };
    host->StartCoroutine(counting());
    host->StartCoroutine(stopping());
    t.Step(3);
    // counting was started first and resumes first: 1 at the start, 2 in frame 1, then stopping
    // adds 100. The 1000 is not added, since the wait after StopAllCoroutines does not come back.
    EXPECT_EQ(ticks, 102);
}
