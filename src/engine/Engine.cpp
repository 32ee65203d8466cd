/*
 * Runs the frame loop and owns the element tree, with the routines, waits and delayed calls that
 * hang on it. Frame goes through its phases in a fixed order, while calls made in between mostly
 * queue work in lists. A phase moves its list out before walking it, so work that a callback adds
 * lands in a fresh list. Behaviours pass through Awaken, EnableBehaviour, RunStarts,
 * DisableBehaviour and TearDownComponent, and flags on the behaviour keep a repeated call
 * harmless. RequestDestroy marks and queues an object, and RunDestroys tears it down at the end of
 * the frame.
 */
#include "engine/Engine.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_set>

#include "base/Log.h"
#include "engine/Renderer.h"
#include "engine/Tween.h"

namespace bivio {

Engine* Engine::Instance = nullptr;

namespace {
// Slack for comparing summed frame times, so that rounding does not push a wait one frame later: a
// clock at 0.9999999 already reaches a due time of 1.
constexpr double TIME_EPSILON = 1e-6;

// Gives an element itself and a component its element; anything else, null included, gives null.
Element* ElementOf(Object* o) {
    if (auto* e = dynamic_cast<Element*>(o)) return e;
    if (auto* c = dynamic_cast<Component*>(o)) return &c->GetElement();
    return nullptr;
}

// Gone, or asked to go at the end of this frame (itself, its element or an ancestor).
bool Leaving(Object* o) {
    if (!o->IsAlive() || o->IsDestroyRequested()) return true;
    // A request marks only the object it names, so a descendant learns of it by walking up.
    for (Element* e = ElementOf(o); e; e = e->Parent())
        if (e->IsDestroyRequested()) return true;
    return false;
}
}  // namespace

Engine::Engine() : tweens(std::make_unique<TweenRunner>(*this)) {
    if (!Instance) Instance = this;
}

Engine::~Engine() {
    // Set first, so that hooks run by the teardown cannot start routines or have new behaviours
    // awakened.
    tearingDown = true;
    tweens->KillAll();
    // Walks a copy, because an OnDestroy may create a root and reallocate the vector.
    auto rootList = roots;
    for (auto& r : rootList) TearDown(*r);
    roots.clear();
    while (!live.empty()) live.begin()->second->Stop();
    if (Instance == this) Instance = nullptr;
}

template <class F>
void Engine::Guard(Behaviour&, const char*, F&& f) {
    // A std::exception ends this one hook only, and the other behaviours still get their turn.
    // Other thrown types pass through.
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
    // The negated test also turns NaN into 0, which a plain comparison with 0 would let into the
    // clock.
    if (!(dt > 0)) dt = 0;
    ++frameIndex;
    deltaTime = dt * timeScale;
    time += deltaTime;
    // Read before the phases empty these lists. Later phases only ever set the flag to true, and
    // IdleFrames relies on the result.
    lastFrameWorked = busy > 0 || background > 0 || !posted.empty() || !pendingStart.empty();

    phase = FramePhase::Input;
    // An action posted by one of these actions goes to the emptied list and runs in the next
    // frame.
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
    // Asked before Step, since a tween that ends in this very step still counts as work.
    if (tweens->ActiveCount() > 0) lastFrameWorked = true;
    tweens->Step(deltaTime);
    phase = FramePhase::Physics;
    RunPhysics();
    phase = FramePhase::Draw;
    RunDraw();
    phase = FramePhase::EndOfFrame;
    RunEndOfFrame();
    phase = FramePhase::Destroy;
    RunDestroys();
    // Follows the destroys, so that behaviours released there already count as expired.
    CompactBehaviours();
    phase = FramePhase::Idle;
}

void Engine::RunFor(double seconds, float dt) {
    if (!(dt > 0)) return;
    // The end is set on the scaled clock at entry. RunFor(1, 0.25) at a timeScale of 2 aims for
    // time + 2 and gains 0.5 a frame, so 4 frames run. At a timeScale of 0 the end equals the
    // present and no frame runs.
    double end = time + seconds * timeScale;
    while (time + TIME_EPSILON < end) Frame(dt);
}

std::uint64_t Engine::IdleFrames(float dt, std::uint64_t limit) const {
    // These are kinds of work without a due time to compare with. A physics world is stepped at
    // the fixed rate whatever else happens, so having one rules out skipping.
    if (lastFrameWorked || phase != FramePhase::Idle || busy > 0 || background > 0 || physics)
        return 0;
    if (!posted.empty() || !pendingStart.empty() || !pendingAwake.empty() ||
        !endOfFrameWaits.empty() || !pendingDestroy.empty() || tweens->ActiveCount() > 0)
        return 0;
    const ImmediateGui* gui = renderer ? &renderer->Overlay() : &headlessGui;
    if (gui->HasPendingPress()) return 0;
    for (const HookList* hooks : {&updaters, &fixedUpdaters})
        for (const auto& w : hooks->list)
            if (auto b = w.lock(); b && b->started && b->IsActiveAndEnabled() && b->Animating())
                return 0;
    // The earliest due time among waits and delayed calls that still matter. A wait for the next
    // frame is due at minus infinity and so gives a count of 0.
    double due = std::numeric_limits<double>::infinity();
    for (const auto& w : nextFrameWaits)
        if (!w.routine->Done()) due = std::min(due, w.due);
    for (const auto& c : delayedCalls)
        if (auto owner = c.owner.lock(); owner && !Leaving(owner.get())) due = std::min(due, c.due);
    // The clock adds up frame by frame exactly as running the frames would.
    const float step = dt > 0 ? dt * timeScale : 0;
    double t = time;
    std::uint64_t n = 0;
    // With the clock at 0, a step of 0.25 and something due at 1, the sums 0.25, 0.5 and 0.75
    // count 3 frames, and 1.0 breaks out: the frame that does the work is left to Frame. The limit
    // ends the loop when nothing is due or the step is 0.
    while (n < limit) {
        t += step;
        if (t + TIME_EPSILON >= due) break;
        ++n;
    }
    return n;
}

void Engine::SkipFrames(std::uint64_t count, float dt) {
    if (phase != FramePhase::Idle) return;
    if (!(dt > 0)) dt = 0;
    for (std::uint64_t i = 0; i < count; ++i) {
        ++frameIndex;
        deltaTime = dt * timeScale;
        time += deltaTime;
        // The fixed steps keep their phase; with nothing to step they only count.
        if (!(fixedDeltaTime > 0)) continue;
        // Same arithmetic as RunPhysics, with the same reset at the cap, so that later fixed steps
        // fall in the same frames as if these had run. A change to one must be made in the other.
        physicsAccumulator += deltaTime;
        int steps = 0;
        while (physicsAccumulator + TIME_EPSILON >= fixedDeltaTime) {
            if (steps == maxFixedStepsPerFrame) {
                physicsAccumulator = 0;
                break;
            }
            physicsAccumulator -= fixedDeltaTime;
            ++steps;
        }
    }
}

template <class F>
void Engine::HookList::Run(unsigned hook, F&& call) {
    // Behaviours added meanwhile wait for the next frame.
    std::size_t n = list.size();
    // Goes by index and locks each entry afresh, because a hook may add behaviours and reallocate
    // the list.
    for (std::size_t i = 0; i < n; ++i) {
        auto b = list[i].lock();
        // Only counted here and erased after the loop, so that the indices stay valid.
        if (!b || (b->unusedHooks & hook)) {
            ++dropped;
            continue;
        }
        // A behaviour that is inactive or not started yet misses this call but keeps its place.
        if (!b->started || !b->IsActiveAndEnabled()) continue;
        call(*b);
    }
    if (dropped == 0) return;
    std::erase_if(list, [hook](auto& w) {
        auto b = w.lock();
        return !b || (b->unusedHooks & hook);
    });
    dropped = 0;
}

void Engine::RunStarts() {
    // A behaviour first enabled by one of these Start calls goes to the emptied list and starts in
    // the next frame.
    auto list = std::move(pendingStart);
    pendingStart.clear();
    if (!list.empty()) lastFrameWorked = true;
    for (auto& w : list) {
        auto b = w.lock();
        // Disabling and enabling again before the start queues a behaviour twice; the started flag
        // lets only one entry through. One that is disabled now can be dropped, since
        // EnableBehaviour queues it again.
        if (!b || b->started || !b->enableSent || !b->IsActiveAndEnabled()) continue;
        b->started = true;
        Guard(*b, "Start", [&] { b->Start(); });
    }
}

void Engine::RunUpdates() {
    updaters.Run(Behaviour::UPDATE_HOOK,
                 [&](Behaviour& b) { Guard(b, "Update", [&] { b.Update(); }); });
}

void Engine::RunRoutines() {
    auto list = std::move(nextFrameWaits);
    nextFrameWaits.clear();
    std::vector<TimedWait> kept;
    for (auto& w : list) {
        if (w.routine->Done()) continue;
        // The frame test keeps a wait made earlier in this frame, even one of 0 seconds, from
        // ending in it. A wait of 1 second made at time 2 in frame 10 is due at 3 and ends in the
        // first frame from 11 on whose clock gets there.
        if (w.frame < frameIndex && time + TIME_EPSILON >= w.due) {
            lastFrameWorked = true;
            // A routine whose owner is gone ends rather than runs on.
            if (w.routine->owner.expired())
                w.routine->Stop();
            else
                w.routine->Resume();
        } else {
            kept.push_back(std::move(w));
        }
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
        // A call whose owner is leaving is dropped at once, even when its time has not come.
        if (!owner || Leaving(owner.get())) continue;
        if (c.frame < frameIndex && time + TIME_EPSILON >= c.due) {
            lastFrameWorked = true;
            try {
                c.call();
            } catch (const std::exception& e) {
                Log::Error("{}", e.what());
            }
        } else {
            kept.push_back(std::move(c));
        }
    }
    kept.insert(kept.end(), std::make_move_iterator(delayedCalls.begin()),
                std::make_move_iterator(delayedCalls.end()));
    delayedCalls = std::move(kept);
}

void Engine::RunPhysics() {
    if (!(fixedDeltaTime > 0)) return;
    physicsAccumulator += deltaTime;
    int steps = 0;
    // What is left over carries to the next frame: with a step of 0.02, a frame of 0.05 runs 2
    // steps and keeps 0.01.
    while (physicsAccumulator + TIME_EPSILON >= fixedDeltaTime) {
        // Reached only when one more step is due. With a cap of 8 and a step of 0.02, a frame of 1
        // second runs 0.16 seconds of steps and loses the rest.
        if (steps == maxFixedStepsPerFrame) {
            physicsAccumulator = 0;  // drop the backlog rather than fall further behind
            break;
        }
        if (!fixedUpdaters.list.empty()) lastFrameWorked = true;
        fixedUpdaters.Run(Behaviour::FIXED_UPDATE_HOOK,
                          [&](Behaviour& b) { Guard(b, "FixedUpdate", [&] { b.FixedUpdate(); }); });
        if (physics) physics->Step(fixedDeltaTime);
        physicsAccumulator -= fixedDeltaTime;
        ++steps;
    }
}

void Engine::RunDraw() {
    if (renderer) renderer->Draw(*this);
    // OnGui runs without a renderer too, so presses queued on the headless overlay still reach
    // their buttons.
    ImmediateGui& gui = renderer ? renderer->Overlay() : headlessGui;
    gui.BeginPass();
    guiDrawers.Run(Behaviour::GUI_HOOK,
                   [&](Behaviour& b) { Guard(b, "OnGui", [&] { b.OnGui(gui); }); });
    gui.EndPass();
    if (renderer) renderer->EndDraw(*this);
}

void Engine::RunEndOfFrame() {
    // A routine that waits for the end of the frame again while being resumed is kept for the next
    // frame.
    auto list = std::move(endOfFrameWaits);
    endOfFrameWaits.clear();
    if (!list.empty()) lastFrameWorked = true;
    for (auto& r : list) r->Resume();
}

void Engine::RunDestroys() {
    if (pendingDestroy.empty()) return;
    lastFrameWorked = true;
    // Torn-down elements leave their parents' lists in one pass per parent at the end, so
    // that removing many siblings costs as much as the list, not its square.
    std::vector<std::shared_ptr<Object>> parents;
    std::unordered_set<const Element*> seen;
    bool fromRoots = false;
    // An OnDestroy may ask for more destroys; they are carried out in this same phase, until none
    // is left.
    while (!pendingDestroy.empty()) {
        auto list = std::move(pendingDestroy);
        pendingDestroy.clear();
        for (auto& w : list) {
            auto o = w.lock();
            // Skips an object that already went down with its element or an ancestor earlier in
            // the loop.
            if (!o || !o->IsAlive()) continue;
            if (auto* e = dynamic_cast<Element*>(o.get())) {
                TearDown(*e);
                if (!e->parent)
                    fromRoots = true;
                else if (seen.insert(e->parent).second)
                    parents.push_back(e->parent->shared_from_this());
            } else if (auto* c = dynamic_cast<Component*>(o.get())) {
                TearDownComponent(*c, true);
            }
        }
    }
    auto gone = [](const std::shared_ptr<Element>& c) { return c->tornDown; };
    // The parents are held by shared pointers, so one that an earlier erase released is still
    // valid when its turn comes.
    for (auto& p : parents) std::erase_if(static_cast<Element&>(*p).children, gone);
    if (fromRoots) std::erase_if(roots, gone);
}

void Engine::CompactBehaviours() {
    // Sweeps only after the list has about doubled, which keeps the cost per added behaviour low.
    // When a sweep leaves 100 entries, the next comes at 264.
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
// The callback returns true to end the walk and false to go on, which serves both the first match
// and the full list. An element that is inactive or marked for destruction hides its whole
// subtree.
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
    // A repeated request is ignored, so an object is queued once at most.
    if (object.tornDown || object.destroyRequested) return;
    object.destroyRequested = true;
    pendingDestroy.push_back(object.weak_from_this());
}

// Works in passes over the subtree: OnDisable for the active behaviours, then the routines, then
// OnDestroy. Every OnDisable thus runs before the first OnDestroy. The element stays in its
// parent's list or in the roots, and the caller removes it.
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
        // Without detaching, the components stay in their element and are released with it.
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
        if (b->element->ActiveInHierarchy()) DisableBehaviour(*b);
        // A behaviour that was never awakened gets no OnDestroy, so the two hooks come in pairs.
        if (b->awakened) Guard(*b, "OnDestroy", [&] { b->OnDestroy(); });
    }
    StopRoutines(&c);
    tweens->KillTarget(&c);
    c.tornDown = true;
    // Comes last, since it gives up the element's ownership of the component.
    if (detach) std::erase_if(c.element->components, [&](auto& x) { return x.get() == &c; });
}

// ---------------------------------------------------------------- lifecycle

void Engine::OnComponentAdded(Behaviour& b) {
    behaviours.push_back(std::static_pointer_cast<Behaviour>(b.shared_from_this()));
    // Each new behaviour joins all three lists, and HookList::Run weeds out those marked as not
    // using the hook.
    for (HookList* hooks : {&updaters, &fixedUpdaters, &guiDrawers})
        hooks->list.push_back(behaviours.back());
    if (tearingDown) return;
    if (constructionDepth > 0) {
        // The flag also keeps OnActivated from awakening the behaviour while its subtree is still
        // being built.
        b.awaitingConstruction = true;
        pendingAwake.push_back(behaviours.back());
        return;
    }
    // On an inactive element Awake is left to OnActivated.
    if (!b.element->ActiveInHierarchy()) return;
    Awaken(b);
    // Tested after Awake, which may have disabled the behaviour or led to its teardown.
    if (b.enabled && !b.tornDown) EnableBehaviour(b);
}

void Engine::Awaken(Behaviour& b) {
    if (b.awakened || b.tornDown) return;
    // Set before the call, so that an Awake that activates its own element does not run twice.
    b.awakened = true;
    Guard(b, "Awake", [&] { b.Awake(); });
}

void Engine::EnableBehaviour(Behaviour& b) {
    if (b.enableSent || b.tornDown || b.destroyRequested) return;
    // Pairs the hooks: OnEnable is not sent again until DisableBehaviour has cleared the flag.
    b.enableSent = true;
    if (!b.started)
        pendingStart.push_back(std::static_pointer_cast<Behaviour>(b.shared_from_this()));
    Guard(b, "OnEnable", [&] { b.OnEnable(); });
}

// Does nothing for a behaviour that was not sent OnEnable, so callers may go over a whole subtree
// without checking.
void Engine::DisableBehaviour(Behaviour& b) {
    if (!b.enableSent) return;
    b.enableSent = false;
    Guard(b, "OnDisable", [&] { b.OnDisable(); });
}

void Engine::OnActivated(Element& e) {
    if (tearingDown) return;
    auto walk = [&](auto& self, Element& x) -> void {
        // A descendant that is itself switched off stays inactive when its ancestor comes on, so
        // the walk skips that branch.
        if (!x.ActiveSelf() || x.tornDown) return;
        for (auto* c : x.Components()) {
            auto* b = dynamic_cast<Behaviour*>(c);
            // Activity is asked again for each component, because a hook just run may have
            // switched the element off.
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
        // The element that was switched off is let through, as its own flag is already false.
        // Descendants switched off by themselves were inactive before and need no OnDisable.
        if (!x.ActiveSelf() && &x != &e) return;
        for (auto* c : x.Components())
            if (auto* b = dynamic_cast<Behaviour*>(c)) DisableBehaviour(*b);
        for (auto* child : x.Children()) self(self, *child);
    };
    walk(walk, e);
    // These routines end for good: OnActivated does not start them again.
    StopRoutinesIn(e);
}

void Engine::FlushConstruction() {
    auto list = std::move(pendingAwake);
    pendingAwake.clear();
    // All flags are cleared before the first Awake, so that an Awake that activates another new
    // element gets its behaviours awakened at once. The second loop then passes over those, thanks
    // to their own flags.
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
    // Only the outermost scope flushes: when a template builds another inside it, the depth goes
    // from 2 to 1 without effect and then to 0.
    if (--engine.constructionDepth == 0) engine.FlushConstruction();
}

Element* Engine::Instantiate(const Template& tmpl, Element* parent) {
    if (!tmpl.Valid()) {
        Log::Error("Missing template {}", tmpl.name);
        return nullptr;
    }
    // Ends as the function returns, so Awake and OnEnable have run by the time the caller gets the
    // root, unless an outer scope is open.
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
    // The raw address serves only as a map key and lets Forget find the entry after the weak owner
    // has expired.
    state->ownerKey = owner;
    h.promise().state = state;
    live.emplace(state.get(), state);
    routinesByOwner[owner].push_back(state.get());
    return state;
}

RoutineHandle Engine::StartRoutine(Object* owner, Routine routine) {
    // A refused routine gives a state that is already done instead of null, so callers need no
    // special case.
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
    // Resumed here rather than in the next frame, so the routine may already be done when the
    // caller gets its handle.
    state->Resume();
    return state;
}

void Engine::StopRoutines(Object* owner) {
    StopRoutinesOf(owner);
}

void Engine::StopRoutinesOf(const Object* owner) {
    auto it = routinesByOwner.find(owner);
    if (it == routinesByOwner.end()) return;
    // Gathered with shared ownership first, because stopping a routine may reach Forget, which
    // changes the vector being read and may erase its map entry.
    std::vector<std::shared_ptr<RoutineState>> stop;
    for (RoutineState* r : it->second)
        if (auto l = live.find(r); l != live.end()) stop.push_back(l->second);
    for (auto& s : stop) s->Stop();
}

void Engine::StopRoutinesIn(Element& e) {
    if (routinesByOwner.empty()) return;
    e.ForEachInHierarchy([&](Element& x) {
        StopRoutinesOf(&x);
        for (auto& c : x.components) StopRoutinesOf(c.get());
    });
}

void Engine::Forget(RoutineState& r) {
    live.erase(&r);
    if (auto it = routinesByOwner.find(r.ownerKey); it != routinesByOwner.end()) {
        std::erase(it->second, &r);
        // Empty entries are removed so that StopRoutinesIn can return early when no routine is
        // left.
        if (it->second.empty()) routinesByOwner.erase(it);
    }
}

void Engine::WaitNextFrame(std::shared_ptr<RoutineState> r) {
    // Minus infinity passes any clock test, which leaves the frame number as the only condition.
    nextFrameWaits.push_back({std::move(r), frameIndex, -std::numeric_limits<double>::infinity()});
}

void Engine::WaitEndOfFrame(std::shared_ptr<RoutineState> r) {
    endOfFrameWaits.push_back(std::move(r));
}

void Engine::WaitSeconds(std::shared_ptr<RoutineState> r, double seconds) {
    // Counted on the scaled clock: at a timeScale of 0.5, a wait of 1 takes 2 seconds of unscaled
    // frame time, and at 0 it does not end.
    nextFrameWaits.push_back({std::move(r), frameIndex, time + seconds});
}

// ---------------------------------------------------------------- calls

void Engine::Invoke(Object* owner, double delay, std::function<void()> call) {
    if (!owner || !owner->IsAlive() || !call) return;
    // The frame number makes a call with no delay, asked for during a frame, wait for the next
    // one.
    delayedCalls.push_back({owner->weak_from_this(), frameIndex, time + delay, std::move(call)});
}

void Engine::Post(std::function<void()> action) {
    // An empty function is refused here because calling it in Frame would throw.
    if (action) posted.push_back(std::move(action));
}

}  // namespace bivio
