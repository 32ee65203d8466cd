/*
 * Steps a headless engine by hand and checks in which frame and phase coroutine routines, delayed
 * calls and component hooks run. A routine runs at once up to its first wait, then the matching
 * phase of a later Frame resumes it, until it ends, throws or loses its owner. Trace stamps each
 * step with frame and phase, and At builds the expected stamps in the same format. The last tests
 * record the order of a whole frame and the refusal of a nested one.
 */
#include <gtest/gtest.h>

#include "base/Log.h"
#include "engine/Engine.h"

using namespace bivio;

namespace {

// Has no behaviour of its own; it is there to own routines and delayed calls, which end with their
// owner.
struct Host : Behaviour {};

// Notes each step of a routine with the frame and phase it ran in.
struct Trace {
    explicit Trace(Engine& e) : engine(e) {}
    Engine& engine;
    std::vector<std::string> lines;
    // The stamp is read from the engine at the moment of the call, so a note such as "next" made
    // in frame 1 becomes "next@1:" followed by the number of the phase.
    void Note(std::string what) {
        lines.push_back(what + "@" + std::to_string(engine.FrameCount()) + ":" +
                        std::to_string(static_cast<int>(engine.Phase())));
    }
};

constexpr int IDLE = static_cast<int>(FramePhase::Idle);
constexpr int ROUTINES = static_cast<int>(FramePhase::Routines);
constexpr int END = static_cast<int>(FramePhase::EndOfFrame);

// Holds the trace by reference across its waits, so the trace must live until the routine has
// ended.
Routine Steps(Trace& t) {
    t.Note("begin");
    co_await NextFrame{};
    t.Note("next");
    co_await EndOfFrame{};
    t.Note("eof");
    // Requested while the end-of-frame phase is already running, so it waits for that phase of the
    // following frame: "eof" falls in frame 1 and "eof2" in frame 2.
    co_await EndOfFrame{};
    t.Note("eof2");
}

std::string At(const char* what, int frame, int phase) {
    return std::string(what) + "@" + std::to_string(frame) + ":" + std::to_string(phase);
}

}  // namespace

TEST(Routine, RunsAtOnceToItsFirstWaitThenOncePerPhase) {
    Engine engine;
    Trace t{engine};
    auto* host = engine.CreateRoot("host")->AddComponent<Host>();
    // No frame has run yet, so the first step is stamped with frame 0 and the idle phase.
    RoutineHandle h = host->StartRoutine(Steps(t));
    EXPECT_EQ(t.lines, std::vector<std::string>{At("begin", 0, IDLE)});
    engine.Frame(0.1f);
    engine.Frame(0.1f);
    EXPECT_EQ(t.lines, (std::vector<std::string>{At("begin", 0, IDLE), At("next", 1, ROUTINES),
                                                 At("eof", 1, END), At("eof2", 2, END)}));
    EXPECT_TRUE(h->Done());
    EXPECT_EQ(engine.RunningRoutineCount(), 0u);
}

TEST(Routine, NextFrameRequestedInsideAFrameWaitsForTheFollowingOne) {
    Engine engine;
    Trace t{engine};
    struct Starter : Behaviour {
        Trace* t;
        void Update() override {
            // Update comes before the routines phase of the same frame, so a NextFrame asked for
            // here could be met in frame 1 by mistake; "next" must carry frame 2. The check of the
            // count starts the routine just once.
            if (GetEngine().FrameCount() == 1) StartRoutine(Steps(*t));
        }
    };
    auto* s = engine.CreateRoot("host")->AddComponent<Starter>();
    s->t = &t;
    engine.Frame(0.1f);
    engine.Frame(0.1f);
    engine.Frame(0.1f);
    EXPECT_EQ(t.lines[0], At("begin", 1, static_cast<int>(FramePhase::Update)));
    EXPECT_EQ(t.lines[1], At("next", 2, ROUTINES));
}

TEST(Routine, SecondsAndWaitingOnAnotherRoutine) {
    Engine engine;
    Trace t{engine};
    auto* host = engine.CreateRoot("host")->AddComponent<Host>();
    auto inner = [](Trace& t) -> Routine {
        co_await Seconds{0.25f};
        t.Note("inner");
    };
    // A coroutine lambda reaches its captures through the closure object, so the lambda has to be
    // a named variable that outlives the routine; a temporary would be gone after the first wait.
    auto outer = [&](Trace& t) -> Routine {
        co_await inner(t);
        t.Note("outer");
        // This wait begins in frame 3, at 0.3 s, and is due at 0.55 s, which frame 6 reaches.
        // Counted from the exact 0.25 s it would be due at 0.5 s, in frame 5.
        co_await inner(t);
        t.Note("outer2");
    };
    host->StartRoutine(outer(t));
    for (int i = 0; i < 6; ++i) engine.Frame(0.1f);
    // 0.25 s have passed in frame 3 (0.3 s); the waiting routine resumes right after.
    EXPECT_EQ(t.lines,
              (std::vector<std::string>{At("inner", 3, ROUTINES), At("outer", 3, ROUTINES),
                                        At("inner", 6, ROUTINES), At("outer2", 6, ROUTINES)}));
}

TEST(Routine, AwaitingAFinishedRoutineContinuesInTheSameStep) {
    Engine engine;
    Trace t{engine};
    auto* host = engine.CreateRoot("host")->AddComponent<Host>();
    auto nothing = []() -> Routine { co_return; };
    auto outer = [&]() -> Routine {
        // The awaited routine has no wait of its own, so the outer one never suspends and is done
        // before StartRoutine returns.
        co_await nothing();
        t.Note("after");
    };
    RoutineHandle h = host->StartRoutine(outer());
    EXPECT_TRUE(h->Done());
    EXPECT_EQ(t.lines, std::vector<std::string>{At("after", 0, IDLE)});
}

TEST(Routine, EndsWithItsOwnerAndCannotStartOnAnInactiveOne) {
    Engine engine;
    int steps = 0;
    auto forever = [&]() -> Routine {
        while (true) {
            ++steps;
            co_await NextFrame{};
        }
    };
    Element* a = engine.CreateRoot("a");
    auto* host = a->AddComponent<Host>();
    RoutineHandle h = host->StartRoutine(forever());
    engine.Frame(0.1f);
    // One step ran inside StartRoutine and one in the frame.
    EXPECT_EQ(steps, 2);
    a->SetActive(false);  // deactivation ends the routines on the element
    EXPECT_TRUE(h->Stopped());
    engine.Frame(0.1f);
    EXPECT_EQ(steps, 2);

    LogCapture capture;
    // The caller still gets a usable handle, already done, and the body is not entered: the count
    // stays at 2.
    RoutineHandle none = host->StartRoutine(forever());
    EXPECT_TRUE(none->Done());
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(capture.Texts(LogLevel::Warning),
              std::vector<std::string>{"Routine not started: \"a\" is not active"});

    a->SetActive(true);
    // Starting makes the third step. Destroy only marks the element, so the frame still resumes
    // the routine for the fourth.
    RoutineHandle again = host->StartRoutine(forever());
    a->Destroy();
    engine.Frame(0.1f);  // runs once more, then the destruction at the end of the frame ends it
    EXPECT_EQ(steps, 4);
    EXPECT_TRUE(again->Done());
    EXPECT_EQ(engine.RunningRoutineCount(), 0u);
}

TEST(Routine, WaiterOfAStoppedRoutineResumesNextFrame) {
    Engine engine;
    Trace t{engine};
    Element* other = engine.CreateRoot("other");
    auto* otherHost = other->AddComponent<Host>();
    auto* host = engine.CreateRoot("host")->AddComponent<Host>();
    auto forever = []() -> Routine {
        while (true) co_await NextFrame{};
    };
    RoutineHandle child = otherHost->StartRoutine(forever());
    auto waiter = [&]() -> Routine {
        // Awaits the handle of a routine that already runs on another element, so the child can be
        // stopped without its waiter being stopped.
        co_await child;
        t.Note("resumed");
    };
    host->StartRoutine(waiter());
    engine.Frame(0.1f);
    // The child is stopped when the element is destroyed at the end of frame 2, after that frame's
    // routines phase, so the waiter can resume in frame 3 at the earliest.
    other->Destroy();
    engine.Frame(0.1f);
    EXPECT_TRUE(t.lines.empty());
    engine.Frame(0.1f);
    EXPECT_EQ(t.lines, std::vector<std::string>{At("resumed", 3, ROUTINES)});
}

TEST(Routine, RoutineThatDeactivatesItsOwnElementStopsAtItsNextWait) {
    Engine engine;
    int after = 0;
    Element* e = engine.CreateRoot("e");
    auto* host = e->AddComponent<Host>();
    auto self = [&]() -> Routine {
        e->SetActive(false);
        ++after;  // still runs: the routine ends at its next wait
        co_await NextFrame{};
        ++after;
    };
    // The body runs inside this call up to its wait, so the element is already inactive when
    // StartRoutine returns.
    RoutineHandle h = host->StartRoutine(self());
    engine.Frame(0.1f);
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(h->Done());
}

TEST(Routine, FailingRoutineIsLoggedAndEnds) {
    Engine engine;
    LogCapture capture;
    auto* host = engine.CreateRoot("host")->AddComponent<Host>();
    auto failing = []() -> Routine {
        co_await NextFrame{};
        throw std::runtime_error("boom");
    };
    RoutineHandle h = host->StartRoutine(failing());
    // The exception must not leave Frame; it ends the routine and goes to the log as an error.
    engine.Frame(0.1f);
    EXPECT_TRUE(h->Done());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "boom"));
}

TEST(DelayedCall, RunsAfterItsDelayAndIsDroppedWithItsOwner) {
    Engine engine;
    std::vector<std::string> calls;
    auto* keep = engine.CreateRoot("keep")->AddComponent<Host>();
    Element* gone = engine.CreateRoot("gone");
    auto* dropped = gone->AddComponent<Host>();
    keep->Invoke([&] { calls.push_back("keep@" + std::to_string(engine.FrameCount())); }, 1.0f);
    dropped->Invoke([&] { calls.push_back("gone"); }, 1.0f);
    // Even a delay of 0 is not called inside Invoke but in the next frame. Though queued last, it
    // runs before the call that is due after 1 s, in frame 2.
    keep->Invoke([&] { calls.push_back("zero@" + std::to_string(engine.FrameCount())); }, 0);
    gone->SetActive(false);  // an inactive owner still gets its call…
    engine.Frame(0.5f);
    // Destruction itself waits for the end of frame 2, but the call due in that frame is already
    // dropped.
    gone->Destroy();  // …but not a destroyed one
    engine.Frame(0.5f);
    engine.Frame(0.5f);
    EXPECT_EQ(calls, (std::vector<std::string>{"zero@1", "keep@2"}));
}

TEST(Engine, FrameOrderAcrossPhases) {
    std::vector<std::string> order;
    Engine engine;
    struct Recorder : Behaviour {
        std::vector<std::string>* order;
        void Start() override { order->push_back("start"); }
        void Update() override { order->push_back("update"); }
        void FixedUpdate() override { order->push_back("fixed"); }
        void OnGui(ImmediateGui& gui) override {
            order->push_back("gui");
            if (gui.Button("Go")) order->push_back("pressed");
        }
    };
    Element* e = engine.CreateRoot("e");
    auto* r = e->AddComponent<Recorder>();
    r->order = &order;
    auto routine = [&]() -> Routine {
        co_await NextFrame{};
        order.push_back("next");
        co_await EndOfFrame{};
        order.push_back("eof");
    };
    // Also gets "start" out of the way, so the recorded frame holds only what recurs or is queued
    // below.
    engine.Frame(0.01f);  // starts the recorder; too short for a fixed step
    order.clear();
    // Everything queued from here on waits for the one frame below. The sources are queued in
    // another order than they run in, so the list shows the engine's order of phases.
    r->StartRoutine(routine());
    r->Invoke([&] { order.push_back("delayed"); }, 0);
    engine.Post([&] { order.push_back("input"); });
    engine.HeadlessGui().Press("Go");
    Element* doomed = engine.CreateRoot("doomed");
    struct Dying : Behaviour {
        std::vector<std::string>* order;
        void OnDestroy() override { order->push_back("destroy"); }
    };
    doomed->AddComponent<Dying>()->order = &order;
    doomed->Destroy();
    engine.Frame(0.02f);
    EXPECT_EQ(order, (std::vector<std::string>{"input", "update", "next", "delayed", "fixed", "gui",
                                               "pressed", "eof", "destroy"}));
    EXPECT_EQ(engine.HeadlessGui().buttons, std::vector<std::string>{"Go"});
}

TEST(Engine, AFrameInsideAFrameIsRefused) {
    Engine engine;
    struct Nested : Behaviour {
        // The inner call is refused with an error and the outer frame goes on, so the count stays
        // at 1 instead of recursing.
        void Update() override { GetEngine().Frame(0.1f); }
    };
    engine.CreateRoot("n")->AddComponent<Nested>();
    LogCapture capture;
    engine.Frame(0.1f);
    EXPECT_EQ(engine.FrameCount(), 1u);
    EXPECT_EQ(capture.Texts(LogLevel::Error),
              std::vector<std::string>{"Frame started inside a frame"});
}
