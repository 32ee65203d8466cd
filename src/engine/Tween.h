// Tweens: a value driven from where it is to a target over a duration with an ease, advanced
// once per frame by the engine (a tween made during a frame starts moving in the next one).
// Sequences place tweens and callbacks on one timeline (`Append` after the end, `Join` beside
// the last one, `Insert` at a time) and take one ease for the whole timeline; a tween inside
// a sequence moves linearly on it unless it sets its own ease. A tween is killed with its
// target (when that is destroyed), and a routine can wait for it: `co_await tween;`.
#pragma once

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/Ease.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace bivio {

class Engine;
class Element;
class CanvasGroup;

class TweenBase : public std::enable_shared_from_this<TweenBase> {
  public:
    virtual ~TweenBase() = default;

    TweenBase& SetEase(Ease e);
    TweenBase& SetDelay(float seconds);
    TweenBase& OnStart(std::function<void()> f);
    TweenBase& OnUpdate(std::function<void()> f);
    TweenBase& OnComplete(std::function<void()> f);
    // Swaps the ends: the value jumps to the given target now and moves back to where it was.
    virtual TweenBase& From() { return *this; }

    // Stops the tween where it is; with `complete`, first moves it to its end (callbacks run).
    void Kill(bool complete = false);

    float Duration() const { return duration; }
    double Elapsed() const { return elapsed; }
    Ease GetEase() const { return ease; }
    bool IsComplete() const { return completed; }
    bool IsKilled() const { return killed; }
    bool IsActive() const { return !completed && !killed; }
    // The target whose destruction kills the tween (may be none).
    Object* Target() const;

  protected:
    friend class TweenRunner;
    friend class Sequence;
    friend struct TweenWait;
    TweenBase(Object* target, float duration);

    // Called once, when the tween first moves: capture the start value.
    virtual void Begin() {}
    // Sets the value at the eased fraction `e` of the change.
    virtual void Apply(float e) = 0;
    virtual bool Targets(const Object* object) const;
    bool TargetGone() const;

    // Moves to `localTime` seconds after the tween's start (delay included).
    void Goto(double localTime, bool inSequence);
    // Every target whose destruction kills this tween (a sequence's parts' too).
    virtual void CollectTargets(std::vector<const Object*>& out) const;
    void Complete();
    void NotifyWaiters(bool deferred);
    void Call(const std::function<void()>& f);

    Engine* engine = nullptr;
    std::weak_ptr<Object> target;
    const Object* targetId = nullptr;
    float duration;
    float delay = 0;
    // Time is added up in double: a float stops growing once it is large enough.
    double elapsed = 0;
    Ease ease = DEFAULT_EASE;
    bool easeSet = false;
    bool begun = false;
    bool completed = false;
    bool killed = false;
    bool nested = false;
    std::uint64_t createdFrame = 0;
    std::uint64_t createdOrder = 0;
    // The sequence this one is a part of, if any.
    std::weak_ptr<TweenBase> outer;
    std::function<void()> onStart, onUpdate, onComplete;
    std::vector<std::weak_ptr<RoutineState>> waiters;
};

using TweenHandle = std::shared_ptr<TweenBase>;

// A value read and written through two functions.
template <class T>
class ValueTween : public TweenBase {
  public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;
    ValueTween(Object* target, Getter g, Setter s, T to, float duration)
        : TweenBase(target, duration), get(std::move(g)), set(std::move(s)), end(to) {}

    TweenBase& From() override {
        if (TargetGone()) return *this;
        T here = get();
        start = end;
        end = here;
        fromSet = true;
        set(start);
        return *this;
    }

  protected:
    void Begin() override {
        if (!fromSet && !TargetGone()) start = get();
    }
    void Apply(float e) override {
        if (TargetGone()) return;
        set(Lerp(start, end, e));
    }

  private:
    static T Lerp(const T& a, const T& b, float t) {
        if constexpr (std::is_arithmetic_v<T>)
            return static_cast<T>(a + (b - a) * t);
        else
            return T::Lerp(a, b, t);
    }
    Getter get;
    Setter set;
    T start{};
    T end;
    bool fromSet = false;
};

// Shakes a vector value away from where it is and back, with shrinking swings.
class PunchTween : public TweenBase {
  public:
    PunchTween(Object* target, std::function<Vec3()> g, std::function<void(const Vec3&)> s,
               Vec3 punch, float duration, int vibrato, float elasticity, bool snapping);

    // The offset (as a fraction of the punch) at elapsed fraction `t`.
    static float Shape(float t, int swings, float elasticity);

  protected:
    void Begin() override;
    void Apply(float e) override;

  private:
    std::function<Vec3()> get;
    std::function<void(const Vec3&)> set;
    Vec3 punch;
    Vec3 origin;
    int swings;
    float elasticity;
    bool snapping;
};

class Sequence : public TweenBase {
  public:
    Sequence(Object* target) : TweenBase(target, 0) {}

    Sequence& Append(TweenHandle t);
    Sequence& Join(TweenHandle t);
    Sequence& Insert(float at, TweenHandle t);
    Sequence& AppendCallback(std::function<void()> f);
    Sequence& InsertCallback(float at, std::function<void()> f);
    Sequence& AppendInterval(float seconds);

  protected:
    void Apply(float e) override;
    bool Targets(const Object* object) const override;
    void CollectTargets(std::vector<const Object*>& out) const override;

  private:
    struct Item {
        float at;
        TweenHandle tween;
        std::function<void()> callback;
        bool fired = false;
    };
    void Adopt(const TweenHandle& t);
    std::vector<Item> items;
    float lastStart = 0;
};

using SequenceHandle = std::shared_ptr<Sequence>;

// Advances the engine's tweens; the engine owns one.
class TweenRunner {
  public:
    explicit TweenRunner(Engine& engine) : engine(engine) {}
    void Add(const TweenHandle& t);
    void Step(float dt);
    // Kills every tween whose target (or a part's target) is `object`.
    void KillTarget(const Object* object);
    void KillAll();
    std::size_t ActiveCount() const;

  private:
    friend class Sequence;
    // Files `tween` under each of its targets (those of `part` only, when given), for
    // KillTarget.
    void Index(const TweenHandle& tween, const TweenBase* part = nullptr);
    Engine& engine;
    std::vector<TweenHandle> active;
    // The tweens by target: KillTarget looks only at those of its object. Entries of tweens
    // that ended are dropped when the index has grown well past the active list.
    std::unordered_map<const Object*, std::vector<std::weak_ptr<TweenBase>>> byTarget;
    std::size_t indexed = 0;
    std::uint64_t added = 0;
};

struct TweenWait {
    TweenHandle tween;
    bool await_ready() const noexcept { return !tween || !tween->IsActive(); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
inline TweenWait operator co_await(const TweenHandle& t) {
    return {t};
}
inline TweenWait operator co_await(const SequenceHandle& t) {
    return {t};
}

// Tweens of the element tree's properties. Each is registered with the target's engine.
// A value read and written through two functions, for a float, a vector or a colour (the
// controls' colour tweens are made with it).
template <class T>
TweenHandle TweenValue(Engine& engine, Object* target, typename ValueTween<T>::Getter get,
                       typename ValueTween<T>::Setter set, T to, float duration);
TweenHandle TweenAlpha(CanvasGroup& group, float to, float duration);
TweenHandle TweenPosition(Element& element, Vec3 to, float duration);
TweenHandle TweenPositionY(Element& element, float y, float duration);
TweenHandle TweenLocalPosition(Element& element, Vec3 to, float duration);
TweenHandle TweenAnchoredPosition(Element& element, Vec2 to, float duration);
TweenHandle TweenAnchorMin(Element& element, Vec2 to, float duration);
TweenHandle TweenAnchorMax(Element& element, Vec2 to, float duration);
TweenHandle TweenSizeDelta(Element& element, Vec2 to, float duration);
TweenHandle TweenScale(Element& element, Vec3 to, float duration);
TweenHandle TweenScale(Element& element, float to, float duration);
// Punches the element's anchored position (x, y) away and back.
TweenHandle PunchPosition(Element& element, Vec3 punch, float duration, int vibrato = 10,
                          float elasticity = 1, bool snapping = false);
TweenHandle PunchScale(Element& element, Vec3 punch, float duration, int vibrato = 10,
                       float elasticity = 1);
TweenHandle TweenFloat(Engine& engine, Object* target, std::function<float()> get,
                       std::function<void(const float&)> set, float to, float duration);
SequenceHandle NewSequence(Engine& engine, Object* target = nullptr);

}  // namespace bivio
