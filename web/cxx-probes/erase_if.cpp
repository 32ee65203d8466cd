// One feature of C++20 (or its library), probed by `scripts/web-deps --probe-cxx`.
#include <map>
#include <vector>
int main() {
    std::vector<int> v{1, 2, 3};
    std::erase_if(v, [](int i) { return i == 2; });
    std::map<int, int> m{{1, 1}};
    std::erase_if(m, [](auto& p) { return p.first == 1; });
    return (v.size() == 2 && m.empty()) ? 0 : 1;
}
