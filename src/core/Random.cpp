/*
 * Draws the game's numbers from one process-wide generator and keeps a second one for the computer
 * hand, both reset from a single seed. Until Seed is called they start from a fixed constant, so
 * unseeded runs repeat as well.
 */
#include "core/Random.h"

namespace swish {

namespace {
// Mixed into the seed so that the two generators do not start from the same state.
constexpr std::uint64_t kHandSalt = 0x9e3779b97f4a7c15ULL;

std::mt19937_64& Generator() {
    static std::mt19937_64 gen(0x5eed5eedULL);
    return gen;
}
std::mt19937_64& HandGenerator() {
    static std::mt19937_64 gen(0x5eed5eedULL ^ kHandSalt);
    return gen;
}
}  // namespace

void Random::Seed(std::uint64_t seed) {
    Generator().seed(seed);
    HandGenerator().seed(seed ^ kHandSalt);
}

std::mt19937_64& Random::Engine() { return Generator(); }

std::mt19937_64& Random::HandEngine() { return HandGenerator(); }

int Random::Range(int a, int b) {
    if (b <= a) return a;
    // The distribution includes both ends, so b - 1 keeps b out: Range(0, 3) gives 0, 1 or 2.
    std::uniform_int_distribution<int> d(a, b - 1);
    return d(Generator());
}

int Random::RangeInclusive(int a, int b) {
    if (b < a) return a;
    std::uniform_int_distribution<int> d(a, b);
    return d(Generator());
}

float Random::Range(float a, float b) {
    // Equal ends return without a draw, so the generator does not advance.
    if (a == b) return a;
    const float lo = a < b ? a : b;
    const float hi = a < b ? b : a;
    // uniform_real_distribution is half-open; nudging the top end lets hi itself come out.
    std::uniform_real_distribution<float> d(lo, std::nextafter(hi, hi + 1.0f));
    float v = d(Generator());
    return v > hi ? hi : v;
}

float Random::Value() { return Range(0.0f, 1.0f); }

}  // namespace swish
