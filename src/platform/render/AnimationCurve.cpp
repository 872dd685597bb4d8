/*
 * Builds and samples curves made of cubic segments between keys. Evaluate folds the requested time
 * into the keyed range through Wrap, finds the surrounding pair by binary search and blends their
 * values and slopes. That search needs the keys in time order, which the constructor and AddKey
 * keep. Slopes are stored in the keys, so adding or removing a key leaves its neighbours' slopes
 * as they were until SmoothTangents is called on them.
 */
#include "platform/render/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace swish {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : _keys(std::move(keys)) {
    // Stable, so keys sharing a time keep their given order and form a jump: with values 0 then 5
    // at time 1, the curve arrives at 0 and reads 5 from time 1 on.
    std::stable_sort(_keys.begin(), _keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float v) {
    return AnimationCurve({{t0, v, 0.0f, 0.0f}, {t1, v, 0.0f, 0.0f}});
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    if (t1 == t0) return AnimationCurve({{t0, v1, 0.0f, 0.0f}});
    const float slope = (v1 - v0) / (t1 - t0);
    return AnimationCurve({{t0, v0, 0.0f, slope}, {t1, v1, slope, 0.0f}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    if (t1 == t0) return AnimationCurve({{t0, v1, 0.0f, 0.0f}});
    return AnimationCurve({{t0, v0, 0.0f, 0.0f}, {t1, v1, 0.0f, 0.0f}});
}

namespace {
std::vector<Keyframe> Flat(const std::vector<std::pair<float, float>>& points) {
    std::vector<Keyframe> keys;
    keys.reserve(points.size());
    for (const auto& [t, v] : points) keys.push_back({t, v, 0.0f, 0.0f});
    return keys;
}
}  // namespace

AnimationCurve AnimationCurve::Linear(const std::vector<std::pair<float, float>>& points) {
    // The constructor sorts the points, so slopes are worked out from c's keys and not from the
    // caller's order.
    AnimationCurve c(Flat(points));
    auto& k = c._keys;
    for (std::size_t i = 0; i + 1 < k.size(); ++i) {
        const float dt = k[i + 1].time - k[i].time;
        const float slope = dt > 0.0f ? (k[i + 1].value - k[i].value) / dt : 0.0f;
        k[i].outTangent = slope;
        k[i + 1].inTangent = slope;
    }
    return c;
}

AnimationCurve AnimationCurve::Smooth(const std::vector<std::pair<float, float>>& points, WrapMode wrap) {
    AnimationCurve c(Flat(points));
    c.preWrapMode = c.postWrapMode = wrap;
    auto& k = c._keys;
    const std::size_t n = k.size();
    if (n < 2) return c;
    const float period = k.back().time - k.front().time;
    for (std::size_t i = 0; i < n; ++i) {
        float slope = 0.0f;
        if (i > 0 && i + 1 < n) {
            const float dt = k[i + 1].time - k[i - 1].time;
            slope = dt > 0.0f ? (k[i + 1].value - k[i - 1].value) / dt : 0.0f;
        } else if (wrap == WrapMode::Loop && n > 2 && period > 0.0f) {
            // The ends meet: take the slope across the seam from the second and the next-to-last key.
            const float dt = (k[1].time - k[0].time) + (k[n - 1].time - k[n - 2].time);
            // For (0,0), (1,2), (3,1), (4,0) this gives (2 - 1) / (1 + 1) = 0.5 at both ends.
            slope = dt > 0.0f ? (k[1].value - k[n - 2].value) / dt : 0.0f;
        }
        k[i].inTangent = k[i].outTangent = slope;
    }
    return c;
}

int AnimationCurve::AddKey(Keyframe key) {
    // Finds the first key not earlier than the new one; only an exactly equal time counts as a
    // replacement.
    auto it = std::lower_bound(_keys.begin(), _keys.end(), key.time,
                               [](const Keyframe& k, float t) { return k.time < t; });
    if (it != _keys.end() && it->time == key.time) {
        *it = key;
        return static_cast<int>(it - _keys.begin());
    }
    it = _keys.insert(it, key);
    return static_cast<int>(it - _keys.begin());
}

int AnimationCurve::AddKey(float time, float value) {
    const int i = AddKey(Keyframe{time, value, 0.0f, 0.0f});
    SmoothTangents(i);
    return i;
}

void AnimationCurve::RemoveKey(int index) {
    if (index >= 0 && index < length()) _keys.erase(_keys.begin() + index);
}

void AnimationCurve::SmoothTangents(int i) {
    if (i < 0 || i >= length()) return;
    const int n = length();
    float slope = 0.0f;
    if (n > 1) {
        // At either end the missing neighbour is the key itself, so the slope is that of the
        // single adjoining segment.
        const Keyframe& a = _keys[std::max(i - 1, 0)];
        const Keyframe& b = _keys[std::min(i + 1, n - 1)];
        if (b.time > a.time) slope = (b.value - a.value) / (b.time - a.time);
    }
    _keys[i].inTangent = _keys[i].outTangent = slope;
}

// Needs at least one key, as front and back are read unchecked.
float AnimationCurve::Wrap(float t) const {
    const float start = _keys.front().time, end = _keys.back().time;
    const float span = end - start;
    if (span <= 0.0f) return start;
    // Both ends count as inside, so a looping curve sampled exactly at its last key gives that
    // key's value, not the first's.
    const WrapMode mode = t < start ? preWrapMode : (t > end ? postWrapMode : WrapMode::Clamp);
    switch (mode) {
    case WrapMode::Clamp: return std::clamp(t, start, end);
    case WrapMode::Loop: {
        float u = std::fmod(t - start, span);
        // fmod keeps the sign of its input: with keys from 0 to 4, time -1 gives -1, then 3.
        if (u < 0.0f) u += span;
        return start + u;
    }
    case WrapMode::PingPong: {
        float u = std::fmod(t - start, 2.0f * span);
        if (u < 0.0f) u += 2.0f * span;
        // The second half of the doubled span runs backwards: over 0 to 4, time 5 maps to 8 - 5 =
        // 3.
        return start + (u <= span ? u : 2.0f * span - u);
    }
    }
    return t;
}

float AnimationCurve::Evaluate(float time) const {
    if (_keys.empty()) return 0.0f;
    if (_keys.size() == 1 || !std::isfinite(time)) return _keys.front().value;
    const float t = Wrap(time);
    auto hi = std::upper_bound(_keys.begin(), _keys.end(), t, [](float v, const Keyframe& k) { return v < k.time; });
    if (hi == _keys.begin()) return _keys.front().value;
    if (hi == _keys.end()) return _keys.back().value;
    const Keyframe& a = *(hi - 1);
    const Keyframe& b = *hi;
    const float dt = b.time - a.time;
    if (dt <= 0.0f) return b.value;
    // Cubic Hermite between the two keys with their slopes scaled to the segment.
    const float s = (t - a.time) / dt, s2 = s * s, s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    // An infinite slope on either side of the segment holds the earlier value until the next key;
    // blending it would give infinities or NaN.
    if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;  // a step
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace swish
