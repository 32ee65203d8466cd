// One feature of C++20 (or its library), probed by `scripts/web-deps --probe-cxx`.
#include <string>
int main() {
    std::u8string s = u8"é";
    return s.size() == 2 ? 0 : 1;
}
