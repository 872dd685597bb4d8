// Editor curves: keyframes with in and out slopes, evaluated at any time, with what happens before
// the first and after the last key. Animations, effects over a lifetime, tuning that varies with a
// parameter, the moving board and basket paths and the camera's flight are drawn with these.
#pragma once

#include <utility>
#include <vector>

namespace swish {

enum class WrapMode {
    Clamp,     // hold the end value
    Loop,      // start again from the first key
    PingPong,  // run back and forth
};

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;   // slope arriving at the key
    float outTangent = 0.0f;  // slope leaving it
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    WrapMode preWrapMode = WrapMode::Clamp;
    WrapMode postWrapMode = WrapMode::Clamp;

    static AnimationCurve Constant(float timeStart, float timeEnd, float value);
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // Flat at both ends: starts and stops gently.
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // Through (time, value) points with straight segments between them.
    static AnimationCurve Linear(const std::vector<std::pair<float, float>>& points);
    // Through the points with slopes smoothed from their neighbours (Catmull-Rom style), wrapping
    // both ways by `wrap`; the end slopes are flat unless the curve loops, in which case they
    // match across the seam so a repeating path has no kink.
    static AnimationCurve Smooth(const std::vector<std::pair<float, float>>& points, WrapMode wrap = WrapMode::Clamp);

    // Inserts in time order; a key at the time of an existing one replaces it. Returns its index.
    int AddKey(Keyframe key);
    int AddKey(float time, float value);  // slopes smoothed from its neighbours
    void RemoveKey(int index);
    const std::vector<Keyframe>& keys() const { return _keys; }
    int length() const { return static_cast<int>(_keys.size()); }
    bool empty() const { return _keys.empty(); }
    // Recomputes the slopes of key `index` as the average of its neighbouring segments.
    void SmoothTangents(int index);

    // Empty: 0 everywhere. One key: its value everywhere.
    float Evaluate(float time) const;

private:
    float Wrap(float time) const;
    std::vector<Keyframe> _keys;
};

}  // namespace swish
