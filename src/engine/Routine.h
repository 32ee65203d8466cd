// Resumable routines: C++20 coroutines that the engine steps once per frame. A routine
// belongs to an object of the element tree and ends with it (destroyed, or its element made
// inactive). Inside a routine:
//   co_await NextFrame{};        resume in the next frame, after Update
//   co_await EndOfFrame{};       resume after this frame has been drawn
//   co_await Seconds{0.5f};      resume in the first frame at least 0.5 s of frame time later
//   co_await OtherRoutine();     start another routine on the same owner and wait for its end
//   co_await handle;             wait for an already started routine (RoutineHandle)
// Starting a routine runs it at once up to its first wait, as the screens rely on: a
// transition with nothing to do ends in the same frame.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>
#include <vector>

#include "engine/Object.h"

namespace bivio {

class Engine;
class Element;
class RoutineState;

// The shared record of one routine: whether it has ended, and who waits for it.
using RoutineHandle = std::shared_ptr<RoutineState>;

class Routine {
  public:
    struct promise_type {
        std::shared_ptr<RoutineState> state;
        Routine get_return_object();
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            void await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle(other.handle) { other.handle = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool Valid() const { return static_cast<bool>(handle); }

    // Awaiting a routine that was not started yet starts it on the awaiting routine's owner.
    struct Awaiter {
        Routine& routine;
        std::shared_ptr<RoutineState> child;
        bool await_ready() const noexcept { return false; }
        bool await_suspend(Handle awaiting);
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() & { return {*this, nullptr}; }
    Awaiter operator co_await() && { return {*this, nullptr}; }

  private:
    friend class RoutineState;
    friend class Engine;
    explicit Routine(Handle h) : handle(h) {}
    Handle Release() {
        auto h = handle;
        handle = {};
        return h;
    }
    Handle handle;
};

class RoutineState {
  public:
    ~RoutineState();
    // True once the routine has run to its end or has been stopped.
    bool Done() const { return done; }
    bool Stopped() const { return stopped; }
    Object* Owner() const;

  private:
    friend class Routine;
    friend class Engine;
    friend struct NextFrame;
    friend struct EndOfFrame;
    friend struct Seconds;
    friend struct RoutineWait;
    friend class TweenBase;
    void Resume();
    void Finish();
    void Stop();
    void AddWaiter(std::shared_ptr<RoutineState> waiter);

    Engine* engine = nullptr;
    Routine::Handle handle;
    std::weak_ptr<Object> owner;
    const Object* ownerKey = nullptr;  // the owner's address, the engine's index by owner
    std::vector<std::weak_ptr<RoutineState>> waiters;
    bool running = false;
    bool finished = false;  // reached its final suspension
    bool done = false;
    bool stopped = false;
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct Seconds {
    double seconds;
    explicit Seconds(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Waiting for a started routine: `co_await handle` resumes when it ends (at once if it has).
struct RoutineWait {
    std::shared_ptr<RoutineState> target;
    bool await_ready() const noexcept { return !target || target->Done(); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
inline RoutineWait operator co_await(const RoutineHandle& handle) {
    return {handle};
}

}  // namespace bivio
