#include "base/Random.h"

#include <random>

namespace bivio {

namespace {
std::mt19937& Generator() {
    static std::mt19937 g{std::random_device{}()};
    return g;
}
}  // namespace

void Random::InitState(std::uint64_t seed) {
    // Both halves of the seed count.
    std::seed_seq seq{std::uint32_t(seed), std::uint32_t(seed >> 32)};
    Generator().seed(seq);
}

std::uint32_t Random::Next() {
    return std::uint32_t(Generator()());
}

// The distributions are written out rather than taken from <random>, whose results may
// differ between library versions.
float Random::Value() {
    return float(Next() >> 8) * (1.0f / 16777216.0f);
}

float Random::Range(float min, float max) {
    return min + (max - min) * Value();
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    std::uint64_t span = std::uint64_t(std::int64_t(max) - min);
    return int(std::int64_t(min) + std::int64_t((std::uint64_t(Next()) * span) >> 32));
}

}  // namespace bivio
