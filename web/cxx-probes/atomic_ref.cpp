// One feature of C++20 (or its library), probed by `scripts/web-deps --probe-cxx`.
#include <atomic>
int main() {
    int x = 0;
    std::atomic_ref<int> r(x);
    r.store(1);
    std::atomic<int> a{0};
    a.notify_one();
    return x == 1 ? 0 : 1;
}
