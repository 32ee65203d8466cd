#include "engine/Routine.h"

#include "base/Log.h"
#include "engine/Engine.h"

namespace bivio {

Routine Routine::promise_type::get_return_object() {
    return Routine(Handle::from_promise(*this));
}

void Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    if (auto& s = h.promise().state) s->finished = true;
}

void Routine::promise_type::unhandled_exception() {
    // A failing routine ends; the failure goes to the log like any other error of the app.
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error("{}", e.what());
    } catch (...) {
        Log::Error("Routine failed");
    }
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle) handle.destroy();
        handle = other.handle;
        other.handle = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle) handle.destroy();
}

bool Routine::Awaiter::await_suspend(Handle awaiting) {
    auto self = awaiting.promise().state;
    auto owner = self->owner.lock();
    if (!owner || !owner->IsAlive()) return false;
    child = self->engine->StartRoutine(owner.get(), std::move(routine));
    if (child->Done()) return false;
    child->AddWaiter(self);
    return true;
}

RoutineState::~RoutineState() {
    if (handle) handle.destroy();
}

Object* RoutineState::Owner() const {
    auto o = owner.lock();
    return o ? o.get() : nullptr;
}

void RoutineState::Resume() {
    if (done || stopped || !handle) return;
    running = true;
    handle.resume();
    running = false;
    if (finished || stopped) Finish();
}

void RoutineState::Stop() {
    if (done) return;
    stopped = true;
    // A routine that stops itself (its owner made inactive from inside it) finishes when it
    // next suspends.
    if (!running) Finish();
}

void RoutineState::Finish() {
    if (done) return;
    done = true;
    // The frame's promise may hold the last reference to this record.
    std::shared_ptr<RoutineState> keep;
    if (auto it = engine->live.find(this); it != engine->live.end()) keep = it->second;
    if (handle) {
        auto h = handle;
        handle = {};
        h.destroy();
    }
    engine->Forget(*this);
    auto list = std::move(waiters);
    waiters.clear();
    for (auto& w : list) {
        auto waiter = w.lock();
        if (!waiter || waiter->done) continue;
        // A waiter of a stopped routine resumes in the next frame rather than in the middle
        // of the teardown that stopped it.
        if (stopped)
            engine->WaitNextFrame(waiter);
        else
            waiter->Resume();
    }
}

void RoutineState::AddWaiter(std::shared_ptr<RoutineState> waiter) {
    waiters.push_back(std::move(waiter));
}

void NextFrame::await_suspend(Routine::Handle h) const {
    auto& s = h.promise().state;
    s->engine->WaitNextFrame(s);
}

void EndOfFrame::await_suspend(Routine::Handle h) const {
    auto& s = h.promise().state;
    s->engine->WaitEndOfFrame(s);
}

void Seconds::await_suspend(Routine::Handle h) const {
    auto& s = h.promise().state;
    s->engine->WaitSeconds(s, seconds);
}

void RoutineWait::await_suspend(Routine::Handle h) const {
    target->AddWaiter(h.promise().state);
}

}  // namespace bivio
