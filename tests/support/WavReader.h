// Reads a captured mix back for measurement: per-channel samples and simple measures of what was
// heard (loudness over time, separate bursts, pitch).
#pragma once

#include <filesystem>
#include <vector>

namespace swish::test {

struct Wav {
    int rate = 0;
    int channels = 0;
    std::vector<float> left;  // first channel

    bool Load(const std::filesystem::path& file);
    double seconds() const { return rate ? static_cast<double>(left.size()) / rate : 0.0; }
    // Peak level between two moments.
    float Peak(double from, double to) const;
    // Moments at which sound starts after at least `gap` seconds below `threshold`.
    std::vector<double> Onsets(float threshold = 0.02f, double gap = 0.01) const;
    // Frequency from zero crossings between two moments.
    double Frequency(double from, double to) const;
};

}  // namespace swish::test
