// One feature of C++20 (or its library), probed by `scripts/web-deps --probe-cxx`.
#include <cstdio>
#include <source_location>
int main() {
    auto l = std::source_location::current();
    std::printf("%u\n", l.line());
}
