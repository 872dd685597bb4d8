// Frame and fixed-step time, read by everything that moves. The engine writes it once per frame;
// during a fixed step `deltaTime` is the fixed step, as physics code expects.
#pragma once

namespace swish {

struct Time {
    static inline float deltaTime = 0.0f;          // scaled time of this frame (fixed step inside FixedUpdate)
    static inline float unscaledDeltaTime = 0.0f;  // real time of this frame
    static inline float timeScale = 1.0f;
    static inline float fixedDeltaTime = 0.02f;
    // Longest real frame the engine accepts; a longer one (a stall, a debugger) is cut to this, so
    // the fixed steps cannot spiral.
    static inline float maximumDeltaTime = 0.25f;
    static inline double time = 0.0;                // scaled seconds since start
    static inline double unscaledTime = 0.0;        // real seconds since start
    static inline double timeSinceLevelLoad = 0.0;  // scaled seconds since the current scene loaded
    static inline double fixedTime = 0.0;
    static inline long frameCount = 0;
    static inline bool inFixedTimeStep = false;

    static void Reset() {
        deltaTime = unscaledDeltaTime = 0.0f;
        timeScale = 1.0f;
        fixedDeltaTime = 0.02f;
        maximumDeltaTime = 0.25f;
        time = unscaledTime = timeSinceLevelLoad = fixedTime = 0.0;
        frameCount = 0;
        inFixedTimeStep = false;
    }
};

}  // namespace swish
