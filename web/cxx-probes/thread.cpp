// One feature of C++20 (or its library), probed by `scripts/web-deps --probe-cxx`.
// Without emscripten's threads (-pthread) a std::thread cannot start: its constructor throws.
#include <mutex>
#include <thread>
int main() {
    std::mutex m;
    std::lock_guard<std::mutex> hold(m);
    bool ran = false;
    try {
        std::thread t([&] { ran = true; });
        t.join();
    } catch (const std::system_error&) {
    }
    return ran ? 0 : 1;
}
