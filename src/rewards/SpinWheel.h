// The lucky-spin wheel: the weighted draw of the winning cell and the highlight that runs over the
// eight cells until it stops on it. Kept apart from the screen so the screen only draws it.
#pragma once

#include <functional>
#include <vector>

namespace swish {

// The first cell i whose weight band (s, s + prob(i)] holds r, walking the cells in order with the
// running sum s; `previous` when no band holds r (r = 0, or weights that add up to less than r).
int PickSpinCell(const std::vector<float>& probs, float r, int previous);

// Draws the winning cell: r uniform in [0, 1], drawn again while the cell is one the player may not
// win (an owned ball). Writes the draw log lines. When no cell can be won at all the last pick
// stands, so a broken wheel never hangs the game.
int DrawSpinCell(const std::vector<float>& probs, const std::function<bool(int)>& refused, int previous);

class SpinWheel {
public:
    static constexpr int k_cellCount = 8;
    static constexpr float k_stepSeconds = 0.05f;   // highlight step while running
    static constexpr float k_idleStepSeconds = 1.0f;  // highlight step while idle
    static constexpr float k_minRollSeconds = 3.0f;

    // Starts running towards `rewardIdx`.
    void Start(int rewardIdx);
    // Advances by one frame of `dt` seconds; true on the frame the wheel stops on the reward.
    bool Update(float dt);

    bool rolling() const { return _roll; }
    int current() const { return _current; }
    int rewardIndex() const { return _rewardIdx; }

private:
    void Step() { _current = (_current + 1) % k_cellCount; }

    int _current = 0;
    bool _roll = false;
    float _ut = 0.0f;
    float _rollTime = 0.0f;
    int _rewardIdx = 0;
};

}  // namespace swish
