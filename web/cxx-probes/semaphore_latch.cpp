// One feature of C++20 (or its library), probed by `scripts/web-deps --probe-cxx`.
#include <latch>
#include <semaphore>
int main() {
    std::binary_semaphore s(1);
    s.acquire();
    std::latch l(1);
    l.count_down();
    return 0;
}
