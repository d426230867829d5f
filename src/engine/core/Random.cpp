/*
 * All draws come from one shared Mersenne Twister, so seeding it fixes the whole later sequence
 * for a given order of calls.
 */
#include "engine/core/Random.h"

namespace engine {

std::mt19937_64& Random::Engine() {
    static std::mt19937_64 engine(0x5eed);
    return engine;
}

void Random::Seed(uint64_t seed) {
    Engine().seed(seed);
}

float Random::Value() {
    // 24 random bits mapped onto [0, 1] inclusive.
    uint64_t bits = Engine()() >> 40;
    return float(bits) / float((1u << 24) - 1);
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened to 64 bits first: from -2000000000 to 2000000000 the span is 4000000000, more than
    // an int holds.
    uint64_t span = uint64_t(int64_t(maxExclusive) - minInclusive);
    return int(int64_t(minInclusive) + int64_t(Engine()() % span));
}

float Random::Range(float min, float max) {
    return min + (max - min) * Value();
}

}  // namespace engine
