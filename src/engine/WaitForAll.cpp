/*
 * Runs each routine inside a wrapper coroutine that owns a counting token, and lets a polling
 * coroutine watch the shared count.
 */
#include "engine/WaitForAll.h"

#include "engine/Engine.h"

namespace bivio {

namespace {

// Counts one routine down when the wrapper's frame goes, however it goes.
class Countdown {
  public:
    explicit Countdown(std::shared_ptr<int> c) : counter(std::move(c)) {}
    // Taking the pointer empties the source, so a moved-from token counts nothing. The token is
    // moved into the coroutine's frame, and without this each routine would be counted more than
    // once.
    Countdown(Countdown&& other) noexcept : counter(std::move(other.counter)) {}
    Countdown(const Countdown&) = delete;
    ~Countdown() {
        if (counter) --*counter;
    }

  private:
    std::shared_ptr<int> counter;
};

Routine Wrap(Routine routine, [[maybe_unused]] Countdown countdown) {
    co_await routine;
}

Routine WaitUntilZero(std::shared_ptr<int> counter) {
    while (*counter > 0) co_await NextFrame{};
}

Engine* EngineOf(Object* o) {
    if (auto* e = dynamic_cast<Element*>(o)) return &e->GetEngine();
    if (auto* c = dynamic_cast<Component*>(o)) return &c->GetEngine();
    return nullptr;
}

}  // namespace

// The count holds the full number before any wrapper starts: with three routines it is 3, so a
// first one that ends immediately leaves 2, not 0.
WaitForAll::WaitForAll(Object* context, std::vector<Routine> routines)
    : counter(std::make_shared<int>(static_cast<int>(routines.size()))) {
    Engine* engine = context ? EngineOf(context) : nullptr;
    for (auto& r : routines) {
        Routine wrapper = Wrap(std::move(r), Countdown(counter));
        if (engine) engine->StartRoutine(context, std::move(wrapper));
    }
}

Routine WaitForAll::Wait() const {
    return WaitUntilZero(counter);
}

Routine StartRoutines(Object* context, std::vector<Routine> routines) {
    return WaitForAll(context, std::move(routines)).Wait();
}

}  // namespace bivio
