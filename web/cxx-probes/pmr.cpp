// One feature of C++20 (or its library), probed by `scripts/web-deps --probe-cxx`.
#include <memory_resource>
#include <vector>
int main() {
    std::pmr::vector<int> v;
    v.push_back(1);
    return 0;
}
