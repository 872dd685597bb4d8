// The game's random numbers. One seeded generator for the whole process, so a headless run with
// `--seed N` replays the same match.
#pragma once

#include <cstdint>
#include <random>

namespace swish {

class Random {
public:
    static void Seed(std::uint64_t seed);

    // Uniform integer in [a, b): b is excluded. Returns a when b <= a.
    static int Range(int a, int b);
    // Uniform integer in [a, b]: both ends included. Returns a when b < a.
    static int RangeInclusive(int a, int b);
    // Uniform float between a and b; either end may come out.
    static float Range(float a, float b);
    // Uniform float in [0, 1].
    static float Value();

    static std::mt19937_64& Engine();
    // The computer hand's own generator, seeded along with the game's: what the hand draws never
    // moves the game's draws, so a run it played plays the same again from its recorded input.
    static std::mt19937_64& HandEngine();
};

}  // namespace swish
