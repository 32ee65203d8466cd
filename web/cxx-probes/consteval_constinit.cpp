// One feature of C++20 (or its library), probed by `scripts/web-deps --probe-cxx`.
consteval int sq(int x) {
    return x * x;
}
constinit int g = sq(3);
int main() {
    return g == 9 ? 0 : 1;
}
