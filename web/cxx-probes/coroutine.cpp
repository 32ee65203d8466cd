// One feature of C++20 (or its library), probed by `scripts/web-deps --probe-cxx`.
#include <coroutine>
struct R {
    struct promise_type {
        R get_return_object() { return {}; }
        std::suspend_never initial_suspend() { return {}; }
        std::suspend_never final_suspend() noexcept { return {}; }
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
