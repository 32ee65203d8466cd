// One feature of C++20 (or its library), probed by `scripts/web-deps --probe-cxx`.
#include <compare>
#include <string>
int main() {
    auto c = std::string("a") <=> std::string("b");
    return c < 0 ? 0 : 1;
}
