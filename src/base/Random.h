// Every random draw of the app comes from here, so one seed (`--seed N`) fixes a whole run.
// Seeded from the system at start; the same seed gives the same draws on every machine.
#pragma once

#include <cstdint>

namespace bivio {

class Random {
  public:
    static void InitState(std::uint64_t seed);
    // A number in [0, 1).
    static float Value();
    // A number in [min, max) for floats; an integer in [min, max) (min when max <= min).
    static float Range(float min, float max);
    static int Range(int min, int max);
    // The next raw 32-bit draw.
    static std::uint32_t Next();
};

}  // namespace bivio
