// One feature of C++20 (or its library), probed by `scripts/web-deps --probe-cxx`.
#include <stop_token>
int main() {
    std::stop_source s;
    s.request_stop();
    return s.stop_requested() ? 0 : 1;
}
