// One feature of C++20 (or its library), probed by `scripts/web-deps --probe-cxx`.
#include <algorithm>
#include <cstdio>
#include <ranges>
#include <vector>
int main() {
    std::vector<int> v{3, 1, 2};
    std::ranges::sort(v);
    for (int x : v | std::views::filter([](int i) { return i > 1; })) std::printf("%d", x);
    std::puts("");
}
