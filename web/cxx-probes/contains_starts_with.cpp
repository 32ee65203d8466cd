// One feature of C++20 (or its library), probed by `scripts/web-deps --probe-cxx`.
#include <map>
#include <string>
#include <unordered_set>
int main() {
    std::string s = "hello";
    std::map<int, int> m{{1, 1}};
    std::unordered_set<int> u{2};
    return (s.starts_with("he") && s.ends_with('o') && m.contains(1) && u.contains(2)) ? 0 : 1;
}
