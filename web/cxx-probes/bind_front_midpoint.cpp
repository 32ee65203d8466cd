// One feature of C++20 (or its library), probed by `scripts/web-deps --probe-cxx`.
#include <cmath>
#include <functional>
#include <numeric>
int main() {
    auto f = std::bind_front([](int a, int b) { return a - b; }, 5);
    return (f(5) == 0 && std::midpoint(2, 4) == 3 && std::lerp(0.0, 2.0, 0.5) == 1.0) ? 0 : 1;
}
