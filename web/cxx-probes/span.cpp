// One feature of C++20 (or its library), probed by `scripts/web-deps --probe-cxx`.
#include <cstdio>
#include <span>
int main() {
    int a[3]{1, 2, 3};
    std::span<int> s(a);
    std::printf("%zu\n", s.size());
}
