// One feature of C++20 (or its library), probed by `scripts/web-deps --probe-cxx`.
#include <cstdio>
#include <filesystem>
int main() {
    auto p = std::filesystem::path("/a/b.txt");
    std::printf("%s %d\n", p.filename().c_str(), (int)std::filesystem::exists("/"));
}
