// One feature of C++20 (or its library), probed by `scripts/web-deps --probe-cxx`.
#include <chrono>
int main() {
    using namespace std::chrono;
    year_month_day d{year{2024} / March / 1};
    return d.ok() ? 0 : 1;
}
