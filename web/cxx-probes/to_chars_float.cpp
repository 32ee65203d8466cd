// One feature of C++20 (or its library), probed by `scripts/web-deps --probe-cxx`.
#include <charconv>
#include <string_view>
int main() {
    char b[32];
    auto r = std::to_chars(b, b + 32, 0.1f);
    return std::string_view(b, r.ptr - b) == "0.1" ? 0 : 1;
}
