/*
 * Builds sounds as plain vectors of samples: tones and noise make a buffer, envelopes and filters
 * rework it in place, and Mix adds it into another at a time offset. A buffer does not carry its
 * sample rate, so the caller has to pass the same one at each step of a sound. Sums are not
 * clipped on the way; Normalise sets the final level.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace soundgen {

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

// An xorshift generator: a state of zero would stay zero for ever, which is why the constructor
// replaces a zero seed with 1. Dividing by 2^31 maps the 32-bit state to 0..2 before the shift to
// -1..1.
float Rng::Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state) / 2147483648.0f - 1.0f;
}

Buffer Silence(int rate, float seconds) { return Buffer(static_cast<std::size_t>(std::max(0.0f, seconds) * rate), 0.0f); }

// `dst` never grows: without `wrap`, samples outside it are dropped. With it, a sound starting at
// sample 95 of 100 puts its sample 7 at index 2.
void Mix(Buffer& dst, const Buffer& src, int rate, float at, float gain, bool wrap) {
    const auto start = static_cast<long>(at * rate);
    for (std::size_t i = 0; i < src.size(); ++i) {
        long j = start + static_cast<long>(i);
        if (wrap && !dst.empty()) j %= static_cast<long>(dst.size());
        if (j < 0 || j >= static_cast<long>(dst.size())) continue;
        dst[static_cast<std::size_t>(j)] += src[i] * gain;
    }
}

Buffer Tone(int rate, float seconds, const std::function<float(float)>& freq, const std::vector<float>& harmonics) {
    Buffer b = Silence(rate, seconds);
    // The phase is summed in cycles, sample by sample, so a moving frequency bends the wave
    // without jumps.
    double phase = 0.0;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const float t = static_cast<float>(i) / rate;
        phase += freq(t) / rate;
        float v = 0.0f;
        for (std::size_t h = 0; h < harmonics.size(); ++h) v += harmonics[h] * std::sin(kTau * static_cast<float>(phase * (h + 1)));
        b[i] = v;
    }
    return b;
}

Buffer Noise(int rate, float seconds, std::uint32_t seed) {
    Rng r(seed);
    Buffer b = Silence(rate, seconds);
    for (float& v : b) v = r.Next();
    return b;
}

// Rises in a straight line during `attack`, then halves every `halfLife` seconds; an attack of 0
// starts at full level.
void Decay(Buffer& b, int rate, float attack, float halfLife) {
    for (std::size_t i = 0; i < b.size(); ++i) {
        const float t = static_cast<float>(i) / rate;
        const float a = attack > 0.0f ? std::min(1.0f, t / attack) : 1.0f;
        b[i] *= a * std::pow(0.5f, std::max(0.0f, t - attack) / halfLife);
    }
}

void Adsr(Buffer& b, int rate, float attack, float decay, float sustain, float release) {
    const float total = static_cast<float>(b.size()) / rate;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const float t = static_cast<float>(i) / rate;
        float e;
        if (t < attack)
            e = t / attack;
        else if (t < attack + decay)
            e = 1.0f - (1.0f - sustain) * (t - attack) / decay;
        else
            e = sustain;
        if (t > total - release) e *= std::max(0.0f, (total - t) / release);
        b[i] *= e;
    }
}

void FadeEdges(Buffer& b, int rate, float in, float out) {
    const auto n = static_cast<float>(b.size());
    for (std::size_t i = 0; i < b.size(); ++i) {
        const float t = static_cast<float>(i) / rate;
        const float left = (n - static_cast<float>(i)) / rate;
        float e = 1.0f;
        if (in > 0.0f) e = std::min(e, t / in);
        if (out > 0.0f) e = std::min(e, left / out);
        b[i] *= e;
    }
}

void LowPass(Buffer& b, int rate, const std::function<float(float)>& cutoff) {
    float y = 0.0f;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const float fc = std::clamp(cutoff(static_cast<float>(i) / rate), 10.0f, rate * 0.45f);
        const float a = 1.0f - std::exp(-kTau * fc / rate);
        y += a * (b[i] - y);
        b[i] = y;
    }
}

// What the low-pass takes away is the high part, so a filtered copy is subtracted.
void HighPass(Buffer& b, int rate, float cutoff) {
    Buffer low = b;
    LowPass(low, rate, [cutoff](float) { return cutoff; });
    for (std::size_t i = 0; i < b.size(); ++i) b[i] -= low[i];
}

void BandPass(Buffer& b, int rate, const std::function<float(float)>& centre, float q) {
    // State-variable filter: cheap and stable for moving centres.
    float low = 0.0f, band = 0.0f;
    for (std::size_t i = 0; i < b.size(); ++i) {
        // The centre is capped at a fifth of the rate, 4410 Hz at 22050.
        const float fc = std::clamp(centre(static_cast<float>(i) / rate), 20.0f, rate * 0.2f);
        const float f = 2.0f * std::sin(std::numbers::pi_v<float> * fc / rate);
        const float high = b[i] - low - band / q;
        band += f * high;
        low += f * band;
        b[i] = band;
    }
}

void Normalise(Buffer& b, float peak) {
    float m = 0.0f;
    for (float v : b) m = std::max(m, std::abs(v));
    // A silent buffer stays as it is, which avoids dividing by zero.
    if (m <= 0.0f) return;
    for (float& v : b) v *= peak / m;
}

float NoteHz(int midi) { return 440.0f * std::pow(2.0f, (midi - 69) / 12.0f); }

}  // namespace soundgen
