// A keyframed curve evaluated at a time, with what happens before the first and after the last
// key (hold, repeat, or swing back). Board and basket paths and the camera flight are drawn with
// these; the values live in the court and level data.
#pragma once

#include <vector>

namespace swish {

enum class CurveWrap { Clamp, Loop, PingPong };

struct CurveKey {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;   // slope arriving at this key
    float outTangent = 0.0f;  // slope leaving it
};

class KeyframeCurve {
public:
    std::vector<CurveKey> keys;  // kept in time order by AddKey
    CurveWrap preWrap = CurveWrap::Clamp;
    CurveWrap postWrap = CurveWrap::Clamp;

    KeyframeCurve() = default;

    // A curve through (time, value) pairs with straight segments between them.
    static KeyframeCurve Linear(const std::vector<std::pair<float, float>>& points);
    // A curve through the points whose slopes are smoothed (Catmull-Rom style); the end slopes are
    // flat unless the curve repeats, in which case they match the opposite end.
    static KeyframeCurve Smooth(const std::vector<std::pair<float, float>>& points,
                                CurveWrap wrap = CurveWrap::Clamp);

    void AddKey(CurveKey key);
    // An empty curve reads 0 everywhere; one key reads its value everywhere.
    float Evaluate(float time) const;
    bool empty() const { return keys.empty(); }

private:
    float WrapTime(float time) const;
};

}  // namespace swish
