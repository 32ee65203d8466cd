// One feature of C++20 (or its library), probed by `scripts/web-deps --probe-cxx`.
#include <cstdio>
#include <stdexcept>
int main() {
    try {
        throw std::runtime_error("x");
    } catch (const std::exception& e) {
        std::puts(e.what());
        return 0;
    }
    return 1;
}
