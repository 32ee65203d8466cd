// One feature of C++20 (or its library), probed by `scripts/web-deps --probe-cxx`.
#include <experimental/coroutine>
namespace sc = std::experimental;
struct R {
    struct promise_type {
        R get_return_object() { return {}; }
        sc::suspend_never initial_suspend() { return {}; }
        sc::suspend_never final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() {}
    };
};
R f() {
    co_return;
}
int main() {
    f();
}
