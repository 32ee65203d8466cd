// One feature of C++20 (or its library), probed by `scripts/web-deps --probe-cxx`.
#include <thread>
int main() {
    std::jthread t([] {});
}
