/*
 * Collects swipe ratios after Begin until ten are in, then divides the sensitivity given to Begin
 * by their median. That one value stands for all ten swipes, so the setting must not change during
 * a measurement.
 */
#include "modes/training/SwipeCalibration.h"

#include <algorithm>
#include <cmath>

#include "shooting/SwipeSensitivity.h"

namespace swish {

void SwipeCalibration::Begin(float sensitivity) {
    _begun = true;
    _sensitivity = SwipeSensitivity::Clamp(sensitivity);
    _ratios.clear();
}

void SwipeCalibration::Clear() {
    _begun = false;
    _ratios.clear();
}

void SwipeCalibration::Add(float swipe, float exactSwipe) {
    if (!_begun || Complete()) return;
    if (!std::isfinite(swipe) || !std::isfinite(exactSwipe) || swipe <= 0.0f || exactSwipe <= 0.0f) return;
    _ratios.push_back(swipe / exactSwipe);
}

std::optional<float> SwipeCalibration::MedianRatio() const {
    if (_ratios.empty()) return std::nullopt;
    std::vector<float> sorted = _ratios;
    std::sort(sorted.begin(), sorted.end());
    const std::size_t n = sorted.size();
    // Ten shots are an even count, so the result is the mean of the fifth and sixth.
    return n % 2 == 1 ? sorted[n / 2] : 0.5f * (sorted[n / 2 - 1] + sorted[n / 2]);
}

std::optional<float> SwipeCalibration::Proposed() const {
    if (!Complete()) return std::nullopt;
    // Complete means ten ratios, so the median exists.
    return Propose(*MedianRatio(), _sensitivity);
}

float SwipeCalibration::Propose(float medianRatio, float sensitivity) {
    if (!std::isfinite(medianRatio) || medianRatio <= 0.0f) return SwipeSensitivity::Clamp(sensitivity);
    // Swipes 1.25 times too long at 1.0 give 0.8, before clamping.
    return SwipeSensitivity::Clamp(sensitivity / medianRatio);
}

}  // namespace swish
