// Small synthesis kit for the generated sounds: oscillators, noise, envelopes and filters over
// plain float buffers.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace soundgen {

using Buffer = std::vector<float>;

struct Rng {
    std::uint32_t state;
    explicit Rng(std::uint32_t seed) : state(seed ? seed : 1u) {}
    float Next();  // -1..1
};

Buffer Silence(int rate, float seconds);
// Adds `src` into `dst` at `at` seconds (wrapping around the end when `wrap`, for seamless loops).
void Mix(Buffer& dst, const Buffer& src, int rate, float at, float gain = 1.0f, bool wrap = false);

// A tone whose frequency follows `freq(t)`, with harmonics of the given strengths.
Buffer Tone(int rate, float seconds, const std::function<float(float)>& freq, const std::vector<float>& harmonics = {1.0f});
Buffer Noise(int rate, float seconds, std::uint32_t seed);

// Envelopes multiply a buffer in place.
void Decay(Buffer& b, int rate, float attack, float halfLife);
void Adsr(Buffer& b, int rate, float attack, float decay, float sustain, float release);
void FadeEdges(Buffer& b, int rate, float in, float out);

// Filters (in place). Frequencies may move with time.
void LowPass(Buffer& b, int rate, const std::function<float(float)>& cutoff);
void HighPass(Buffer& b, int rate, float cutoff);
void BandPass(Buffer& b, int rate, const std::function<float(float)>& centre, float q);

void Normalise(Buffer& b, float peak);
float NoteHz(int midi);

}  // namespace soundgen
