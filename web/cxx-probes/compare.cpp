// One feature of C++20 (or its library), probed by `scripts/web-deps --probe-cxx`.
#include <compare>
struct P {
    int a;
    auto operator<=>(const P&) const = default;
};
int main() {
    return (P{1} < P{2}) ? 0 : 1;
}
