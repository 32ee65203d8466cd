// One feature of C++20 (or its library), probed by `scripts/web-deps --probe-cxx`.
#include <charconv>
int main() {
    const char s[] = "3.25";
    float v = 0;
    auto r = std::from_chars(s, s + 4, v, std::chars_format::fixed);
    return r.ec == std::errc{} && v == 3.25f ? 0 : 1;
}
