/*
 * Drives a tree of elements and their components through the fixed phases of a frame, from posted
 * actions and input to drawing and destruction. Behaviours are queued for Start when enabled and
 * then stepped through a list of weak references. Routines, delayed calls and posted actions wait
 * in queues that are moved out before they run, so work added meanwhile waits for a later pass.
 * Destroy only marks and queues an object; the last phase tears it down, sending its callbacks and
 * stopping its routines and tweens.
 */
#include "platform/Engine.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/Log.h"
#include "platform/Renderer.h"
#include "platform/Tween.h"

namespace bivio {

Engine* Engine::Instance = nullptr;

namespace {
// Slack for comparing summed frame times with a due time. A hundred steps of 0.01f add up to
// slightly less than 1, and without the slack a wait of 1 second would end a frame late.
constexpr double TIME_EPSILON = 1e-6;

Element* ElementOf(Object* o) {
    if (auto* e = dynamic_cast<Element*>(o)) return e;
    if (auto* c = dynamic_cast<Component*>(o)) return &c->GetElement();
    return nullptr;
}

// Gone, or asked to go at the end of this frame (itself, its element or an ancestor).
bool Leaving(Object* o) {
    if (!o->IsAlive() || o->IsDestroyRequested()) return true;
    for (Element* e = ElementOf(o); e; e = e->Parent())
        if (e->IsDestroyRequested()) return true;
    return false;
}
}  // namespace

Engine::Engine() : tweens(std::make_unique<TweenRunner>(*this)) {
    if (!Instance) Instance = this;
}

Engine::~Engine() {
    // From here on added behaviours are not awakened, activation is ignored and StartRoutine
    // returns a finished handle, even when teardown callbacks ask for them.
    tearingDown = true;
    tweens->KillAll();
    // Walked as a copy, because a callback that creates a root would change `roots` under the
    // loop.
    auto rootList = roots;
    for (auto& r : rootList) TearDown(*r);
    roots.clear();
    while (!live.empty()) live.begin()->second->Stop();
    if (Instance == this) Instance = nullptr;
}

// Logs a std::exception and goes on, so one failing callback does not keep the other behaviours
// from their turn.
template <class F>
void Engine::Guard(Behaviour&, const char*, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Error("{}", e.what());
    }
}

// ---------------------------------------------------------------- frame

void Engine::Frame(float dt) {
    // A frame run from inside a frame would step everything twice over: a caller's bug.
    if (phase != FramePhase::Idle) {
        Log::Error("Frame started inside a frame");
        return;
    }
    // The negated test turns NaN into 0 as well as negative steps. A frame of 0 still runs its
    // phases.
    if (!(dt > 0)) dt = 0;
    // Raised before any phase runs. Waits noted between frames thus carry an older index and may
    // end in this frame, while those noted during it must wait for a later one.
    ++frameIndex;
    deltaTime = dt * timeScale;
    time += deltaTime;

    phase = FramePhase::Input;
    // An action that posts another one adds it to the emptied list, so it runs in the next frame
    // and cannot prolong this loop.
    auto actions = std::move(posted);
    posted.clear();
    for (auto& a : actions) a();
    if (renderer) renderer->Input(*this);
    OnInput.Invoke();

    phase = FramePhase::Start;
    RunStarts();
    phase = FramePhase::Update;
    RunUpdates();
    phase = FramePhase::Routines;
    RunRoutines();
    phase = FramePhase::DelayedCalls;
    RunDelayedCalls();
    phase = FramePhase::Tweens;
    tweens->Step(deltaTime);
    phase = FramePhase::Physics;
    RunPhysics();
    phase = FramePhase::Draw;
    RunDraw();
    phase = FramePhase::EndOfFrame;
    RunEndOfFrame();
    phase = FramePhase::Destroy;
    RunDestroys();
    CompactBehaviours();
    phase = FramePhase::Idle;
}

void Engine::RunFor(float seconds, float dt) {
    if (!(dt > 0)) return;
    // The end is in scaled time, as is `time`. At timeScale 2, RunFor(1, 0.1) aims 2 ahead and
    // moves 0.2 a frame, so it takes ten frames; at timeScale 0 it runs none.
    double end = time + seconds * timeScale;
    while (time + TIME_EPSILON < end) Frame(dt);
}

void Engine::RunStarts() {
    auto list = std::move(pendingStart);
    pendingStart.clear();
    for (auto& w : list) {
        auto b = w.lock();
        // A behaviour disabled since it was queued is dropped here, and EnableBehaviour queues it
        // again later. Testing `started` skips the second entry of one that was disabled and
        // enabled again before its Start.
        if (!b || b->started || !b->enableSent || !b->IsActiveAndEnabled()) continue;
        b->started = true;
        Guard(*b, "Start", [&] { b->Start(); });
    }
}

void Engine::RunUpdates() {
    // The count is fixed before the loop, so behaviours added by an Update are not visited in this
    // pass. Indexing also stays valid when the vector grows, which iterators would not.
    std::size_t n = behaviours.size();
    for (std::size_t i = 0; i < n; ++i) {
        auto b = behaviours[i].lock();
        if (!b || !b->started || !b->IsActiveAndEnabled()) continue;
        Guard(*b, "Update", [&] { b->Update(); });
    }
}

void Engine::RunRoutines() {
    auto list = std::move(nextFrameWaits);
    nextFrameWaits.clear();
    std::vector<TimedWait> kept;
    for (auto& w : list) {
        if (w.routine->Done()) continue;
        // The frame test keeps a wait from ending in the frame it began in, even one of 0 seconds.
        // The time test then holds it until due: 0.5 seconds asked for at time 2 ends at 2.5.
        if (w.frame < frameIndex && time + TIME_EPSILON >= w.due)
            w.routine->Resume();
        else
            kept.push_back(std::move(w));
    }
    // Waits added while resuming belong to later frames; keep them after the older ones.
    kept.insert(kept.end(), std::make_move_iterator(nextFrameWaits.begin()),
                std::make_move_iterator(nextFrameWaits.end()));
    nextFrameWaits = std::move(kept);
}

void Engine::RunDelayedCalls() {
    auto list = std::move(delayedCalls);
    delayedCalls.clear();
    std::vector<DelayedCall> kept;
    for (auto& c : list) {
        auto owner = c.owner.lock();
        // Calls of a missing or leaving owner are dropped for good. The locked pointer keeps the
        // owner alive during the call.
        if (!owner || Leaving(owner.get())) continue;
        if (c.frame < frameIndex && time + TIME_EPSILON >= c.due) {
            try {
                c.call();
            } catch (const std::exception& e) {
                Log::Error("{}", e.what());
            }
        } else {
            kept.push_back(std::move(c));
        }
    }
    // Calls made just now may have added others; joining them to the kept ones saves them from the
    // assignment below.
    kept.insert(kept.end(), std::make_move_iterator(delayedCalls.begin()),
                std::make_move_iterator(delayedCalls.end()));
    delayedCalls = std::move(kept);
}

void Engine::RunPhysics() {
    if (!(fixedDeltaTime > 0)) return;
    // Time that does not fill a step is carried over. With a fixed step of 0.02, a frame of 0.05
    // runs two steps and leaves 0.01 for the next.
    physicsAccumulator += deltaTime;
    int steps = 0;
    while (physicsAccumulator + TIME_EPSILON >= fixedDeltaTime) {
        if (steps == maxFixedStepsPerFrame) {
            physicsAccumulator = 0;  // drop the backlog rather than fall further behind
            break;
        }
        std::size_t n = behaviours.size();
        for (std::size_t i = 0; i < n; ++i) {
            auto b = behaviours[i].lock();
            if (!b || !b->started || !b->IsActiveAndEnabled()) continue;
            Guard(*b, "FixedUpdate", [&] { b->FixedUpdate(); });
        }
        if (physics) physics->Step(fixedDeltaTime);
        physicsAccumulator -= fixedDeltaTime;
        ++steps;
    }
}

void Engine::RunDraw() {
    if (renderer) renderer->Draw(*this);
    // Without a renderer OnGui still runs, on a GUI that the engine holds itself.
    ImmediateGui& gui = renderer ? renderer->Overlay() : headlessGui;
    gui.BeginPass();
    std::size_t n = behaviours.size();
    for (std::size_t i = 0; i < n; ++i) {
        auto b = behaviours[i].lock();
        if (!b || !b->started || !b->IsActiveAndEnabled()) continue;
        Guard(*b, "OnGui", [&] { b->OnGui(gui); });
    }
    gui.EndPass();
    if (renderer) renderer->EndDraw(*this);
}

void Engine::RunEndOfFrame() {
    // A routine that waits for the end of the frame again lands in the emptied list and resumes a
    // frame later.
    auto list = std::move(endOfFrameWaits);
    endOfFrameWaits.clear();
    for (auto& r : list) r->Resume();
}

void Engine::RunDestroys() {
    // Repeats until the queue stays empty, since teardown callbacks may ask for more objects to be
    // destroyed; those go in the same frame.
    while (!pendingDestroy.empty()) {
        auto list = std::move(pendingDestroy);
        pendingDestroy.clear();
        for (auto& w : list) {
            auto o = w.lock();
            if (!o || !o->IsAlive()) continue;
            if (auto* e = dynamic_cast<Element*>(o.get())) {
                TearDown(*e);
                // The element leaves its owner's list only after TearDown, which still needs its
                // place in the tree to tell what is active and which routines lie below it.
                auto& from = e->parent ? e->parent->children : roots;
                std::erase_if(from, [&](auto& c) { return c.get() == e; });
            } else if (auto* c = dynamic_cast<Component*>(o.get())) {
                TearDownComponent(*c, true);
            }
        }
    }
}

void Engine::CompactBehaviours() {
    // Sweeping waits until the list has doubled since the last sweep, plus 64, which spreads its
    // cost over many additions. After a sweep that kept 100 entries, the next comes at 264.
    if (behaviours.size() < 2 * behavioursAtCompaction + 64) return;
    std::erase_if(behaviours, [](auto& w) { return w.expired(); });
    behavioursAtCompaction = behaviours.size();
}

// ---------------------------------------------------------------- tree

Element* Engine::CreateRoot(std::string name) {
    auto e = std::shared_ptr<Element>(new Element(*this, std::move(name)));
    roots.push_back(e);
    return e.get();
}

std::vector<Element*> Engine::Roots() const {
    std::vector<Element*> out;
    for (auto& r : roots) out.push_back(r.get());
    return out;
}

namespace {
// Visits parents before children and skips an inactive or leaving element with its whole subtree.
// `found` returns true to end the search and false to go on, so one walk serves both finding the
// first match and collecting them all.
template <class F>
bool WalkTagged(const Element& e, std::string_view tag, F&& found) {
    if (!e.ActiveSelf() || e.IsDestroyRequested()) return false;
    if (e.tag == tag && found(const_cast<Element*>(&e))) return true;
    for (std::size_t i = 0; i < e.ChildCount(); ++i)
        if (WalkTagged(*e.Child(i), tag, found)) return true;
    return false;
}
}  // namespace

Element* Engine::FindWithTag(std::string_view tag) const {
    Element* result = nullptr;
    for (auto& r : roots)
        if (WalkTagged(*r, tag, [&](Element* e) {
                result = e;
                return true;
            }))
            break;
    return result;
}

std::vector<Element*> Engine::FindAllWithTag(std::string_view tag) const {
    std::vector<Element*> out;
    for (auto& r : roots)
        WalkTagged(*r, tag, [&](Element* e) {
            out.push_back(e);
            return false;
        });
    return out;
}

void Engine::Destroy(Object* object) {
    if (object) RequestDestroy(*object);
}

void Engine::RequestDestroy(Object& object) {
    // The flag keeps a second request from queueing the object twice.
    if (object.tornDown || object.destroyRequested) return;
    object.destroyRequested = true;
    pendingDestroy.push_back(object.weak_from_this());
}

// The order matters: active behaviours of the subtree get OnDisable first, then routines stop, and
// only then does OnDestroy run component by component. An OnDisable callback therefore runs before
// any part of this subtree is marked as torn down by the second walk.
void Engine::TearDown(Element& e) {
    if (e.tornDown) return;
    if (e.ActiveInHierarchy()) {
        e.ForEachInHierarchy([&](Element& x) {
            if (!x.ActiveInHierarchy()) return;
            for (auto* c : x.Components())
                if (auto* b = dynamic_cast<Behaviour*>(c)) DisableBehaviour(*b);
        });
    }
    StopRoutinesIn(e);
    e.ForEachInHierarchy([&](Element& x) {
        for (auto* c : x.Components()) TearDownComponent(*c, false);
        x.tornDown = true;
        tweens->KillTarget(&x);
    });
    // Routines that an OnDestroy started on the leaving elements end with them too.
    StopRoutinesIn(e);
}

void Engine::TearDownComponent(Component& c, bool detach) {
    if (c.tornDown) return;
    if (auto* b = dynamic_cast<Behaviour*>(&c)) {
        // Needed for a component destroyed on its own. Within a subtree teardown, a behaviour
        // already disabled has `enableSent` cleared, and the call returns at once.
        if (b->element->ActiveInHierarchy()) DisableBehaviour(*b);
        // A behaviour that never got Awake, such as one on an element that was never active, gets
        // no OnDestroy either.
        if (b->awakened) Guard(*b, "OnDestroy", [&] { b->OnDestroy(); });
    }
    StopRoutines(&c);
    tweens->KillTarget(&c);
    c.tornDown = true;
    if (detach) std::erase_if(c.element->components, [&](auto& x) { return x.get() == &c; });
}

// ---------------------------------------------------------------- lifecycle

void Engine::OnComponentAdded(Behaviour& b) {
    behaviours.push_back(std::static_pointer_cast<Behaviour>(b.shared_from_this()));
    if (tearingDown) return;
    // While a template is being built, behaviours are parked until FlushConstruction, so that
    // their Awake finds the finished tree instead of a half-built one.
    if (constructionDepth > 0) {
        b.awaitingConstruction = true;
        pendingAwake.push_back(behaviours.back());
        return;
    }
    if (!b.element->ActiveInHierarchy()) return;
    Awaken(b);
    // Tested after Awake, which may have switched the behaviour off.
    if (b.enabled && !b.tornDown) EnableBehaviour(b);
}

void Engine::Awaken(Behaviour& b) {
    if (b.awakened || b.tornDown) return;
    b.awakened = true;
    Guard(b, "Awake", [&] { b.Awake(); });
}

void Engine::EnableBehaviour(Behaviour& b) {
    if (b.enableSent || b.tornDown || b.destroyRequested) return;
    // Set before the callback runs, so an OnEnable that leads back here returns at once instead of
    // being sent twice.
    b.enableSent = true;
    if (!b.started)
        pendingStart.push_back(std::static_pointer_cast<Behaviour>(b.shared_from_this()));
    Guard(b, "OnEnable", [&] { b.OnEnable(); });
}

void Engine::DisableBehaviour(Behaviour& b) {
    if (!b.enableSent) return;
    b.enableSent = false;
    Guard(b, "OnDisable", [&] { b.OnDisable(); });
}

void Engine::OnActivated(Element& e) {
    if (tearingDown) return;
    auto walk = [&](auto& self, Element& x) -> void {
        if (!x.ActiveSelf() || x.tornDown) return;
        for (auto* c : x.Components()) {
            auto* b = dynamic_cast<Behaviour*>(c);
            // Activity is asked again for each component, because an Awake or OnEnable just run
            // may have deactivated the element.
            if (!b || b->awaitingConstruction || !x.ActiveInHierarchy()) continue;
            Awaken(*b);
            if (b->enabled) EnableBehaviour(*b);
        }
        for (auto* child : x.Children()) self(self, *child);
    };
    walk(walk, e);
}

void Engine::OnDeactivated(Element& e) {
    auto walk = [&](auto& self, Element& x) -> void {
        // The starting element is let through although its own flag may already be off. Inactive
        // elements below it are skipped with their subtrees.
        if (!x.ActiveSelf() && &x != &e) return;
        for (auto* c : x.Components())
            if (auto* b = dynamic_cast<Behaviour*>(c)) DisableBehaviour(*b);
        for (auto* child : x.Children()) self(self, *child);
    };
    walk(walk, e);
    StopRoutinesIn(e);
}

void Engine::FlushConstruction() {
    auto list = std::move(pendingAwake);
    pendingAwake.clear();
    // The flags are cleared for the whole batch before the first Awake, so an Awake that activates
    // another new element lets OnActivated reach its behaviours. The second loop then does no
    // harm, as Awaken and EnableBehaviour ignore repeats.
    for (auto& w : list)
        if (auto b = w.lock()) b->awaitingConstruction = false;
    for (auto& w : list) {
        auto b = w.lock();
        if (!b || b->tornDown || !b->element->ActiveInHierarchy()) continue;
        Awaken(*b);
        if (b->enabled) EnableBehaviour(*b);
    }
}

Engine::ConstructionScope::ConstructionScope(Engine& e) : engine(e) {
    ++engine.constructionDepth;
}

Engine::ConstructionScope::~ConstructionScope() {
    // Only the outermost scope flushes, so templates instantiated inside another are awakened
    // together with it.
    if (--engine.constructionDepth == 0) engine.FlushConstruction();
}

Element* Engine::Instantiate(const Template& tmpl, Element* parent) {
    if (!tmpl.Valid()) {
        Log::Error("Missing template {}", tmpl.name);
        return nullptr;
    }
    ConstructionScope scope(*this);
    Element* root = parent ? parent->AddChild(tmpl.name) : CreateRoot(tmpl.name);
    tmpl.build(*root);
    return root;
}

Element* Engine::Instantiate(std::string_view templateName, Element* parent) {
    return Instantiate(templates.Get(templateName), parent);
}

// ---------------------------------------------------------------- routines

std::shared_ptr<RoutineState> Engine::Track(Routine::Handle h, Object* owner) {
    auto state = std::make_shared<RoutineState>();
    state->engine = this;
    state->handle = h;
    state->owner = owner->weak_from_this();
    h.promise().state = state;
    // This entry holds the state until Forget erases it by its address.
    live.emplace(state.get(), state);
    return state;
}

RoutineHandle Engine::StartRoutine(Object* owner, Routine routine) {
    // Callers get a handle even when nothing starts, one already marked as done.
    auto finished = [] {
        auto s = std::make_shared<RoutineState>();
        s->done = true;
        return s;
    };
    if (!routine.Valid()) return finished();
    Element* e = owner ? ElementOf(owner) : nullptr;
    if (!owner || !owner->IsAlive() || !e || !e->ActiveInHierarchy() || tearingDown) {
        Log::Warning("Routine not started: {} is not active",
                     e ? "\"" + e->name + "\"" : "its owner");
        return finished();
    }
    auto state = Track(routine.Release(), owner);
    // The first stretch of the routine runs here, before the caller receives the handle.
    state->Resume();
    return state;
}

void Engine::StopRoutines(Object* owner) {
    // Collected before stopping, because a stopped routine may leave `live` and upset the
    // iteration. Routines whose owner has expired are swept up as well.
    std::vector<std::shared_ptr<RoutineState>> stop;
    for (auto& [p, s] : live)
        if (s->Owner() == owner || s->owner.expired()) stop.push_back(s);
    for (auto& s : stop) s->Stop();
}

void Engine::StopRoutinesIn(Element& e) {
    std::vector<std::shared_ptr<RoutineState>> stop;
    for (auto& [p, s] : live) {
        Object* o = s->Owner();
        Element* oe = o ? ElementOf(o) : nullptr;
        // Routines without an owner element are stopped too, whichever element is being left.
        if (!oe || oe == &e || oe->IsChildOf(&e)) stop.push_back(s);
    }
    for (auto& s : stop) s->Stop();
}

void Engine::Forget(RoutineState& r) {
    live.erase(&r);
}

void Engine::WaitNextFrame(std::shared_ptr<RoutineState> r) {
    // A due time of minus infinity leaves just the frame test in RunRoutines, so this wait ends
    // even while timeScale is 0.
    nextFrameWaits.push_back({std::move(r), frameIndex, -std::numeric_limits<double>::infinity()});
}

void Engine::WaitEndOfFrame(std::shared_ptr<RoutineState> r) {
    endOfFrameWaits.push_back(std::move(r));
}

void Engine::WaitSeconds(std::shared_ptr<RoutineState> r, float seconds) {
    nextFrameWaits.push_back({std::move(r), frameIndex, time + seconds});
}

// ---------------------------------------------------------------- calls

void Engine::Invoke(Object* owner, float delay, std::function<void()> call) {
    if (!owner || !owner->IsAlive() || !call) return;
    // The delay counts in scaled time, and even a delay of 0 runs in a later frame.
    delayedCalls.push_back({owner->weak_from_this(), frameIndex, time + delay, std::move(call)});
}

void Engine::Post(std::function<void()> action) {
    // No owner is kept, unlike in Invoke, so the action runs at the next Input phase whatever has
    // been destroyed by then.
    if (action) posted.push_back(std::move(action));
}

}  // namespace bivio
