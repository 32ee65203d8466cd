// One feature of C++20 (or its library), probed by `scripts/web-deps --probe-cxx`.
#include <charconv>
#include <cstdio>
int main() {
    const char s[] = "1234";
    int v = 0;
    auto r = std::from_chars(s, s + 4, v);
    std::printf("%d\n", v);
    return r.ec != std::errc{};
}
