// One feature of C++20 (or its library), probed by `scripts/web-deps --probe-cxx`.
#include <iterator>
#include <memory>
#include <vector>
int main() {
    std::vector<int> v{1};
    return (std::ssize(v) == 1 && std::to_address(v.begin()) == v.data()) ? 0 : 1;
}
