// One feature of C++20 (or its library), probed by `scripts/web-deps --probe-cxx`.
#include <charconv>
#include <cstdio>
int main() {
    char b[32];
    auto r = std::to_chars(b, b + 32, -42);
    *r.ptr = 0;
    std::puts(b);
}
