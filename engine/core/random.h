#pragma once
// The seeded random source of the current World: a run with the same seed draws the same numbers.
#include <cstdint>
#include <random>

namespace engine {

class RandomSource {
public:
    explicit RandomSource(uint32_t seed = 1) : engine_(seed) {}
    void Seed(uint32_t seed) { engine_.seed(seed); }
    // Uniform in [0, 1], both ends included.
    float Value();
    // Uniform integer in [min, max); min when max <= min.
    int Range(int min, int max);
    // Uniform in [min, max], both ends included.
    float Range(float min, float max);

private:
    std::mt19937 engine_;
};

class Random {
public:
    static void InitState(uint32_t seed);
    static float value();
    static int Range(int min, int max);
    static float Range(float min, float max);
};

}  // namespace engine
