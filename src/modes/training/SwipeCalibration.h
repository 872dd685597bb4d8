// The swipe calibration of the training court: ten shots from one spot, each swipe's length
// against the length the exact shot needs from there, and from their typical (median) ratio the
// sensitivity that would make the player's natural swipe the exact one. Bookkeeping only: the
// training controller feeds it and its screen shows it.
#pragma once

#include <optional>
#include <vector>

namespace swish {

class SwipeCalibration {
public:
    static constexpr int k_Shots = 10;

    // A fresh measurement at the sensitivity the swipes are made with.
    void Begin(float sensitivity);
    void Clear();
    bool Begun() const { return _begun; }
    bool Complete() const { return _begun && shots() >= k_Shots; }

    // One launched swipe: its upward length in pixels and the exact shot's at the same
    // sensitivity. Nothing is counted before Begin, after the tenth, or without a usable length.
    void Add(float swipe, float exactSwipe);

    int shots() const { return static_cast<int>(_ratios.size()); }
    float sensitivity() const { return _sensitivity; }
    const std::vector<float>& ratios() const { return _ratios; }
    // The middle of the swipe-to-exact ratios so far; one wild swipe does not move it.
    std::optional<float> MedianRatio() const;
    // The proposed setting once every shot is in.
    std::optional<float> Proposed() const;

    // The setting at which a swipe `medianRatio` times the exact one, made at `sensitivity`,
    // throws the exact shot: sensitivity / ratio, on the setting's grid and within its range.
    static float Propose(float medianRatio, float sensitivity);

private:
    bool _begun = false;
    float _sensitivity = 1.0f;
    std::vector<float> _ratios;
};

}  // namespace swish
