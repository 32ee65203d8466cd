// One feature of C++20 (or its library), probed by `scripts/web-deps --probe-cxx`.
#include <memory>
int main() {
    auto p = std::make_shared<int[]>(4);
    return p[0];
}
