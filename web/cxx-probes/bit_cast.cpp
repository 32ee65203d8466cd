// One feature of C++20 (or its library), probed by `scripts/web-deps --probe-cxx`.
#include <bit>
#include <cstdint>
int main() {
    float f = 1.0f;
    return std::bit_cast<std::uint32_t>(f) == 0x3f800000u ? 0 : 1;
}
