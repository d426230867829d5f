#pragma once
// The engine's one seedable source of random numbers.
#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    static void Seed(uint64_t seed);
    // Uniform in [0, 1] (both ends included, as the game's rules expect).
    static float Value();
    // Uniform integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Uniform float in [min, max].
    static float Range(float min, float max);

private:
    static std::mt19937_64& Engine();
};

}  // namespace engine
