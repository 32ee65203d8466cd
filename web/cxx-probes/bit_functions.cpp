// One feature of C++20 (or its library), probed by `scripts/web-deps --probe-cxx`.
#include <bit>
#include <cstdint>
int main() {
    std::uint64_t u = 8;
    return (std::countr_zero(u) == 3 && std::popcount(u) == 1 && std::has_single_bit(u) &&
            std::bit_width(u) == 4 && std::endian::native == std::endian::little)
               ? 0
               : 1;
}
