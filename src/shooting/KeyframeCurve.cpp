/*
 * Builds keyframed curves from points and reads them as cubic Hermite segments. Both builders
 * insert every point through AddKey with flat slopes and fill the slopes in a second pass, because
 * a slope depends on the sorted neighbours. Evaluate first folds the time into the key range, then
 * finds its segment by binary search, so code that edits the keys directly must keep them in time
 * order.
 */
#include "shooting/KeyframeCurve.h"

#include <algorithm>
#include <cmath>

namespace swish {

KeyframeCurve KeyframeCurve::Linear(const std::vector<std::pair<float, float>>& points) {
    KeyframeCurve c;
    for (const auto& [t, v] : points) c.AddKey({t, v, 0.0f, 0.0f});
    // With both slopes of a segment equal to its rise over run, the cubic collapses to a straight
    // line. Two keys at the same time get slope 0 instead of a division by zero.
    for (std::size_t i = 0; i + 1 < c.keys.size(); ++i) {
        const float dt = c.keys[i + 1].time - c.keys[i].time;
        const float slope = dt > 0.0f ? (c.keys[i + 1].value - c.keys[i].value) / dt : 0.0f;
        c.keys[i].outTangent = slope;
        c.keys[i + 1].inTangent = slope;
    }
    return c;
}

KeyframeCurve KeyframeCurve::Smooth(const std::vector<std::pair<float, float>>& points, CurveWrap wrap) {
    KeyframeCurve c;
    c.preWrap = c.postWrap = wrap;
    for (const auto& [t, v] : points) c.AddKey({t, v, 0.0f, 0.0f});
    const std::size_t n = c.keys.size();
    if (n < 2) return c;
    const float period = c.keys.back().time - c.keys.front().time;
    for (std::size_t i = 0; i < n; ++i) {
        float slope = 0.0f;
        if (i > 0 && i + 1 < n) {
            const float dt = c.keys[i + 1].time - c.keys[i - 1].time;
            slope = dt > 0.0f ? (c.keys[i + 1].value - c.keys[i - 1].value) / dt : 0.0f;
        } else if (wrap == CurveWrap::Loop && n > 2 && period > 0.0f) {
            // The ends meet: take the slope across the seam from the second and the next-to-last key.
            const float dt = (c.keys[1].time - c.keys[0].time) + (c.keys[n - 1].time - c.keys[n - 2].time);
            // Treats the last and first key as one point, so the curve joins without a kink if
            // their values agree. Keys (0,0), (1,2), (3,1), (4,0) give dt = 1 + 1 and slope (2 -
            // 1) / 2 = 0.5 at both ends.
            slope = dt > 0.0f ? (c.keys[1].value - c.keys[n - 2].value) / dt : 0.0f;
        }
        c.keys[i].inTangent = c.keys[i].outTangent = slope;
    }
    return c;
}

void KeyframeCurve::AddKey(CurveKey key) {
    // A key with an already used time goes after the existing one, so at that exact time the curve
    // reads the key added last.
    auto at = std::upper_bound(keys.begin(), keys.end(), key.time,
                               [](float t, const CurveKey& k) { return t < k.time; });
    keys.insert(at, key);
}

float KeyframeCurve::WrapTime(float time) const {
    const float start = keys.front().time;
    const float end = keys.back().time;
    const float length = end - start;
    if (length <= 0.0f) return start;
    // Times inside the range take the Clamp branch, so the exact end time reads the last key
    // rather than looping to the first.
    const CurveWrap wrap = time < start ? preWrap : (time > end ? postWrap : CurveWrap::Clamp);
    switch (wrap) {
        case CurveWrap::Clamp:
            return std::clamp(time, start, end);
        case CurveWrap::Loop: {
            float u = std::fmod(time - start, length);
            // fmod keeps the sign of its input: with keys from 1 to 3, time 0 gives -1, which
            // becomes 1 and reads time 2.
            if (u < 0.0f) u += length;
            return start + u;
        }
        case CurveWrap::PingPong: {
            float u = std::fmod(time - start, 2.0f * length);
            if (u < 0.0f) u += 2.0f * length;
            return start + (u <= length ? u : 2.0f * length - u);
        }
    }
    return time;
}

float KeyframeCurve::Evaluate(float time) const {
    if (keys.empty()) return 0.0f;
    if (keys.size() == 1) return keys.front().value;
    const float t = WrapTime(time);
    auto hi = std::upper_bound(keys.begin(), keys.end(), t,
                               [](float x, const CurveKey& k) { return x < k.time; });
    if (hi == keys.begin()) return keys.front().value;
    if (hi == keys.end()) return keys.back().value;
    const CurveKey& a = *(hi - 1);
    const CurveKey& b = *hi;
    const float dt = b.time - a.time;
    if (dt <= 0.0f) return b.value;
    // Cubic Hermite segment: matches both values and both slopes.
    const float s = (t - a.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    // Slopes are per unit of time while s runs from 0 to 1, hence the factor dt.
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace swish
