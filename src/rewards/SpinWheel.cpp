/*
 * Draws a prize cell by weight and runs the highlight round the wheel until it rests on a given
 * cell. The draw and the motion are separate: Start is told where to stop, and Update, called once
 * a frame, gets there step by step.
 */
#include "rewards/SpinWheel.h"

#include "core/Log.h"
#include "core/Random.h"

namespace swish {

int PickSpinCell(const std::vector<float>& probs, float r, int previous) {
    double s = 0.0;
    for (std::size_t i = 0; i < probs.size(); ++i) {
        const double p = probs[i];
        // With weights 0.2, 0.3, 0.5 and r = 0.4, the first band ends at 0.2 and the second covers
        // 0.2 to 0.5, so cell 1 is picked. A weight of 0 gives an empty band that holds no r.
        if (s < r && r <= s + p) return static_cast<int>(i);
        s += p;
    }
    return previous;
}

int DrawSpinCell(const std::vector<float>& probs, const std::function<bool(int)>& refused, int previous) {
    bool anyWinnable = false;
    for (std::size_t i = 0; i < probs.size(); ++i)
        if (probs[i] > 0.0f && !refused(static_cast<int>(i))) anyWinnable = true;

    int index = previous;
    do {
        const float r = Random::Value();
        DebugLine("********random prob: ", r);
        index = PickSpinCell(probs, r, index);
    } while (anyWinnable && (index < 0 || index >= static_cast<int>(probs.size()) || refused(index)));
    if (!anyWinnable) Log("spin wheel has no cell that can be won; keeping the drawn cell");
    DebugLine("********reward index: ", index);
    return index;
}

// `rewardIdx` must lie in 0 to 7, or the highlight never meets it and the wheel keeps running.
// _current is left alone, so the run begins at the idle position.
void SpinWheel::Start(int rewardIdx) {
    _rewardIdx = rewardIdx;
    _roll = true;
    _rollTime = 0.0f;
}

bool SpinWheel::Update(float dt) {
    _ut += dt;
    if (!_roll) {
        if (_ut >= k_idleStepSeconds) {
            Step();
            _ut = 0.0f;
        }
        return false;
    }
    if (_ut >= k_stepSeconds) {
        Step();
        _ut = 0.0f;
    }
    _rollTime += dt;
    // After 3 seconds the wheel still runs on to the reward cell, up to one more lap: 8 steps of
    // at least 0.05 s, about 0.4 s at high frame rates.
    if (_rollTime >= k_minRollSeconds && _current == _rewardIdx) {
        _roll = false;
        _rollTime = 0.0f;
        return true;
    }
    return false;
}

}  // namespace swish
