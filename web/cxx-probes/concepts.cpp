// One feature of C++20 (or its library), probed by `scripts/web-deps --probe-cxx`.
#include <concepts>
template <std::integral T>
T twice(T t) {
    return 2 * t;
}
int main() {
    return twice(0);
}
