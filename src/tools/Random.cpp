#include "tools/Random.h"

#include <chrono>
#include <cmath>

namespace fl {

namespace {

uint32_t TimeSeed() {
    auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    auto bits = static_cast<uint64_t>(ticks);
    return static_cast<uint32_t>(bits ^ (bits >> 32));
}

// Largest generator integer behind `value`, i.e. 2^31 - 2.
constexpr int32_t VALUE_MAX_DRAW = 2147483646;
// Largest float below 1; the top draws round up to 1 when converted to float.
constexpr float BELOW_ONE = 0x1.fffffep-1f;

}  // namespace

std::mt19937 Random::_systemRandom{TimeSeed()};

void Random::Seed(uint32_t seed) {
    _systemRandom.seed(seed);
}

float Random::value() {
    std::uniform_int_distribution<int32_t> draw(0, VALUE_MAX_DRAW);
    // Scale in double (exact), then keep the float strictly below 1.
    auto result = static_cast<float>(static_cast<double>(draw(_systemRandom)) * 0x1p-31);
    return result < 1.0f ? result : BELOW_ONE;
}

float Random::Range(float min, float max) {
    float result = (max - min) * value() + min;
    // Rounding can land exactly on max for wide or offset ranges; max stays excluded.
    if (min < max && result >= max)
        return std::nextafter(max, min);
    return result;
}

int Random::Range(int min, int max) {
    if (max <= min)
        return min;
    std::uniform_int_distribution<int> draw(min, max - 1);
    return draw(_systemRandom);
}

int Random::IndexByWeights(std::span<const float> weights) {
    if (weights.empty())
        return -1;
    float total = 0.0f;
    for (float weight : weights)
        total += weight;
    float roll = Range(0.0f, total);
    float passed = 0.0f;
    for (size_t i = 0; i < weights.size(); ++i) {
        if (weights[i] >= roll - passed)
            return static_cast<int>(i);
        passed += weights[i];
    }
    // Only reachable through float rounding in the running sum.
    return static_cast<int>(weights.size()) - 1;
}

}  // namespace fl
