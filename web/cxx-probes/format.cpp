// One feature of C++20 (or its library), probed by `scripts/web-deps --probe-cxx`.
#include <cstdio>
#include <format>
int main() {
    std::puts(std::format("{} {}", 1, "x").c_str());
}
