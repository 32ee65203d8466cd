// One feature of C++20 (or its library), probed by `scripts/web-deps --probe-cxx`.
#include <cstdio>
#include <numbers>
int main() {
    std::printf("%f\n", std::numbers::pi);
}
