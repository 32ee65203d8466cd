// One feature of C++20 (or its library), probed by `scripts/web-deps --probe-cxx`.
#include <string>
#include <vector>
constexpr int f() {
    std::vector<int> v{1, 2};
    std::string s = "ab";
    return (int)(v.size() + s.size());
}
static_assert(f() == 4);
int main() {}
