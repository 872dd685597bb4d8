/*
 * Loads a sound file as float samples, keeps the first channel and measures it. The measures turn
 * seconds into sample indexes with the rate, so Load must have succeeded first.
 */
#include "support/WavReader.h"

#include <algorithm>
#include <cmath>

#include <sndfile.h>

namespace swish::test {

bool Wav::Load(const std::filesystem::path& file) {
    SF_INFO info{};
    SNDFILE* f = sf_open(file.c_str(), SFM_READ, &info);
    if (!f) return false;
    rate = info.samplerate;
    channels = info.channels;
    std::vector<float> all(static_cast<std::size_t>(info.frames * info.channels));
    sf_readf_float(f, all.data(), info.frames);
    sf_close(f);
    left.resize(static_cast<std::size_t>(info.frames));
    // Samples are interleaved by channel: in stereo the first channel sits at 0, 2, 4 and so on.
    for (std::size_t i = 0; i < left.size(); ++i) left[i] = all[i * channels];
    return true;
}

float Wav::Peak(double from, double to) const {
    float p = 0.0f;
    const auto a = static_cast<std::size_t>(std::max(0.0, from) * rate);
    const auto b = std::min(left.size(), static_cast<std::size_t>(std::max(0.0, to) * rate));
    for (std::size_t i = a; i < b; ++i) p = std::max(p, std::abs(left[i]));
    return p;
}

std::vector<double> Wav::Onsets(float threshold, double gap) const {
    std::vector<double> out;
    const auto quiet = static_cast<long>(gap * rate);
    // Starting as if silence had already lasted long enough lets a sound at the very first sample
    // count as an onset. Later, the short dips within a wave stay below the gap and start nothing
    // new.
    long silentFor = quiet;
    for (std::size_t i = 0; i < left.size(); ++i) {
        if (std::abs(left[i]) >= threshold) {
            if (silentFor >= quiet) out.push_back(static_cast<double>(i) / rate);
            silentFor = 0;
        } else {
            ++silentFor;
        }
    }
    return out;
}

double Wav::Frequency(double from, double to) const {
    const auto a = static_cast<std::size_t>(from * rate);
    const auto b = std::min(left.size(), static_cast<std::size_t>(to * rate));
    int crossings = 0;
    for (std::size_t i = a + 1; i < b; ++i)
        if ((left[i - 1] < 0.0f) != (left[i] < 0.0f)) ++crossings;
    // A cycle crosses zero twice, so 880 crossings in one second give 440 Hz. An empty range gives
    // 0.
    return b > a ? crossings / 2.0 / (static_cast<double>(b - a) / rate) : 0.0;
}

}  // namespace swish::test
