// The frame loop and the owner of the element tree. The app calls `Frame(dt)` once per
// displayed frame; tests call it with chosen frame times. Order within a frame:
//   input → Start of behaviours enabled since the last frame → Update → routines waiting for
//   the next frame (and for seconds) → delayed calls → tweens → fixed physics steps →
//   draw (tree, then the immediate-mode overlay) → routines waiting for the end of the frame
//   → deferred destroys.
// Work started between two frames (by a test, or at start-up) belongs to the next frame.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "base/Event.h"
#include "engine/Component.h"
#include "engine/Element.h"
#include "engine/ImmediateGui.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/TemplateLibrary.h"

namespace bivio {

class Renderer;
class TweenRunner;

enum class FramePhase {
    Idle,
    Input,
    Start,
    Update,
    Routines,
    DelayedCalls,
    Tweens,
    Physics,
    Draw,
    EndOfFrame,
    Destroy
};

// The physics world, stepped at a fixed rate after the tweens.
class FixedStepper {
  public:
    virtual ~FixedStepper() = default;
    virtual void Step(float fixedDeltaTime) = 0;
};

class Engine {
  public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine of the run (the first one created that is still alive).
    static Engine* Instance;

    // One frame of `dt` seconds (unscaled).
    void Frame(float dt);
    // Frames until `seconds` of frame time have passed, `dt` at a time.
    void RunFor(double seconds, float dt = 1.0f / 60);

    // How many of the next frames of `dt` (at most `limit`) would do nothing: the last frame
    // ran nothing that was due, nothing is due before them (no routine, delayed call, tween,
    // posted action, start or destroy, no busy or background work) and no behaviour animates. Such
    // frames only repeat what the last one did, so `SkipFrames` may stand for them: a long wait
    // jumps to the next thing due instead of stepping idle frames.
    std::uint64_t IdleFrames(float dt, std::uint64_t limit) const;
    // Advances the frame count and the clock exactly as `count` such frames of `dt` would.
    void SkipFrames(std::uint64_t count, float dt);

    std::uint64_t FrameCount() const { return frameIndex; }
    // Frame time of the current frame, scaled by `timeScale`.
    float DeltaTime() const { return deltaTime; }
    // Scaled frame time accumulated since the engine started.
    double Time() const { return time; }
    float timeScale = 1;
    FramePhase Phase() const { return phase; }

    // Size of the drawing surface in UI units (the renderer keeps it up to date).
    Vec2 screenSize{1080, 1920};

    // Elements.
    Element* CreateRoot(std::string name);
    std::vector<Element*> Roots() const;
    // The first active element that carries `tag` (depth-first over the roots in creation
    // order), skipping elements whose destruction is pending; null when there is none.
    Element* FindWithTag(std::string_view tag) const;
    std::vector<Element*> FindAllWithTag(std::string_view tag) const;
    // Asks for the removal of an element or component at the end of the frame.
    void Destroy(Object* object);

    // Templates.
    TemplateLibrary& Templates() { return templates; }
    // Builds the template's subtree under `parent` (a root when null) and returns its root;
    // null, with an error logged, for a template that is not registered. Awake and OnEnable
    // of the new behaviours run once the whole subtree is built.
    Element* Instantiate(const Template& tmpl, Element* parent = nullptr);
    Element* Instantiate(std::string_view templateName, Element* parent = nullptr);
    // While one is alive, new behaviours wait for its end to be awakened (nesting allowed).
    class ConstructionScope {
      public:
        explicit ConstructionScope(Engine& engine);
        ~ConstructionScope();
        ConstructionScope(const ConstructionScope&) = delete;
        ConstructionScope& operator=(const ConstructionScope&) = delete;

      private:
        Engine& engine;
    };

    // Routines.
    RoutineHandle StartRoutine(Object* owner, Routine routine);
    void StopRoutines(Object* owner);
    std::size_t RunningRoutineCount() const { return live.size(); }

    // Delayed calls: `call` runs in the delayed-call phase of the first frame at least
    // `delay` seconds later; it is dropped when `owner` is gone (or being destroyed) by then.
    void Invoke(Object* owner, double delay, std::function<void()> call);
    // Runs `action` in the input phase of the next frame (the way fake input enters).
    void Post(std::function<void()> action);
    // Raised in the input phase of every frame (the renderer's event loop listens here).
    Event<> OnInput;

    TweenRunner& Tweens() { return *tweens; }

    // Work under way that a scripted player lets finish before its next command, as tweens
    // are (dice still rolling): each piece of work adds one while it lasts.
    void AddBusy() { ++busy; }
    void RemoveBusy() {
        if (busy > 0) --busy;
    }
    bool IsBusy() const { return busy > 0; }
    // Work in the background (a web request that no screen waits for): a scripted player
    // lets it finish as well, so that its runs come out the same every time, but a person's
    // screen does not wait for it. Counted like busy work otherwise (no frame is skipped).
    void AddBackgroundWork() { ++background; }
    void RemoveBackgroundWork() {
        if (background > 0) --background;
    }
    bool HasBackgroundWork() const { return background > 0; }

    // Drawing: without a renderer the overlay passes go to the recording GUI.
    void SetRenderer(Renderer* r) { renderer = r; }
    Renderer* GetRenderer() const { return renderer; }
    RecordingGui& HeadlessGui() { return headlessGui; }

    // Physics.
    float fixedDeltaTime = 0.02f;
    // Fixed steps per frame at most, so a long frame cannot stall the loop.
    int maxFixedStepsPerFrame = 8;
    void SetPhysics(FixedStepper* stepper) { physics = stepper; }

    // Services of the layers above (services/EngineServices: the resources, the sound
    // output), one of each type, kept as long as the engine: null when none is set.
    template <class T>
    T* FindService() const {
        auto it = services.find(std::type_index(typeid(T)));
        return it == services.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    template <class T>
    void SetService(std::shared_ptr<T> service) {
        services[std::type_index(typeid(T))] = std::move(service);
    }

  private:
    friend class Element;
    friend class Component;
    friend class Behaviour;
    friend class RoutineState;
    friend struct NextFrame;
    friend struct EndOfFrame;
    friend struct Seconds;
    friend struct RoutineWait;
    friend struct Routine::Awaiter;
    friend class TweenRunner;
    friend class TweenBase;

    struct TimedWait {
        std::shared_ptr<RoutineState> routine;
        std::uint64_t frame;
        double due;
    };
    struct DelayedCall {
        std::weak_ptr<Object> owner;
        std::uint64_t frame;
        double due;
        std::function<void()> call;
    };

    // Lifecycle plumbing used by Element and Component.
    void OnComponentAdded(Behaviour& b);
    void OnActivated(Element& e);    // became active in hierarchy
    void OnDeactivated(Element& e);  // stopped being active in hierarchy
    void EnableBehaviour(Behaviour& b);
    void DisableBehaviour(Behaviour& b);
    void Awaken(Behaviour& b);
    void RequestDestroy(Object& object);
    void TearDown(Element& e);
    void TearDownComponent(Component& c, bool detach);
    void StopRoutinesIn(Element& e);
    void FlushConstruction();
    template <class F>
    void Guard(Behaviour& b, const char* hook, F&& f);

    // Routine plumbing.
    void WaitNextFrame(std::shared_ptr<RoutineState> r);
    void WaitEndOfFrame(std::shared_ptr<RoutineState> r);
    void WaitSeconds(std::shared_ptr<RoutineState> r, double seconds);
    void Forget(RoutineState& r);
    std::shared_ptr<RoutineState> Track(Routine::Handle h, Object* owner);

    // Behaviours that override one of the per-frame hooks, in creation order; one whose base
    // hook ran leaves the list.
    struct HookList {
        std::vector<std::weak_ptr<Behaviour>> list;
        std::size_t dropped = 0;
        template <class F>
        void Run(unsigned hook, F&& call);
    };
    void StopRoutinesOf(const Object* owner);

    void RunStarts();
    void RunUpdates();
    void RunRoutines();
    void RunDelayedCalls();
    void RunPhysics();
    void RunDraw();
    void RunEndOfFrame();
    void RunDestroys();
    void CompactBehaviours();

    std::vector<std::shared_ptr<Element>> roots;
    std::vector<std::weak_ptr<Behaviour>> behaviours;
    std::size_t behavioursAtCompaction = 0;
    HookList updaters, fixedUpdaters, guiDrawers;
    std::vector<std::weak_ptr<Behaviour>> pendingStart;
    std::vector<std::weak_ptr<Behaviour>> pendingAwake;
    int constructionDepth = 0;
    std::vector<std::weak_ptr<Object>> pendingDestroy;

    std::unordered_map<RoutineState*, std::shared_ptr<RoutineState>> live;
    // The live routines by the object they belong to, so that the teardown of an element
    // stops its own without looking at every other routine.
    std::unordered_map<const Object*, std::vector<RoutineState*>> routinesByOwner;
    std::vector<TimedWait> nextFrameWaits;
    std::vector<std::shared_ptr<RoutineState>> endOfFrameWaits;
    std::vector<DelayedCall> delayedCalls;
    std::vector<std::function<void()>> posted;

    TemplateLibrary templates;
    std::unique_ptr<TweenRunner> tweens;
    Renderer* renderer = nullptr;
    RecordingGui headlessGui;
    FixedStepper* physics = nullptr;
    double physicsAccumulator = 0;
    std::unordered_map<std::type_index, std::shared_ptr<void>> services;

    int busy = 0;
    int background = 0;
    // Whether the last frame ran anything that was due (see IdleFrames).
    bool lastFrameWorked = true;
    std::uint64_t frameIndex = 0;
    float deltaTime = 0;
    double time = 0;
    FramePhase phase = FramePhase::Idle;
    bool tearingDown = false;
};

}  // namespace bivio
