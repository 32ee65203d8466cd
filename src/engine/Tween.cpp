/*
 * Animates values over time. On each step the runner adds the frame time to its tweens and calls
 * Goto, which turns time into eased progress and passes it to the tween's Apply. A sequence is
 * itself a tween whose Apply drives its parts through the same Goto, so adopted parts leave the
 * runner's list. The factories register a tween at once, but it is first stepped in a later frame,
 * which leaves time to set it up. An index by target finds the tweens to kill for an object
 * without a scan of the whole list.
 */
#include "engine/Tween.h"

#include <algorithm>
#include <cmath>

#include "base/Log.h"
#include "engine/CanvasGroup.h"
#include "engine/Element.h"
#include "engine/Engine.h"

namespace bivio {

namespace {
// Slack for frame times summed in floating point, which can land just short of a start or an end.
constexpr float TIME_EPSILON = 1e-5f;
}

// ---------------------------------------------------------------- TweenBase

TweenBase::TweenBase(Object* t, float d) : duration(std::max(0.0f, d)) {
    // An object not yet held by a shared_ptr gives an empty weak handle here, and the tween then
    // counts its target as gone.
    if (t) {
        target = t->weak_from_this();
        targetId = t;
    }
}

TweenBase& TweenBase::SetEase(Ease e) {
    ease = e;
    easeSet = true;
    return *this;
}
TweenBase& TweenBase::SetDelay(float seconds) {
    delay = std::max(0.0f, seconds);
    return *this;
}
TweenBase& TweenBase::OnStart(std::function<void()> f) {
    onStart = std::move(f);
    return *this;
}
TweenBase& TweenBase::OnUpdate(std::function<void()> f) {
    onUpdate = std::move(f);
    return *this;
}
TweenBase& TweenBase::OnComplete(std::function<void()> f) {
    onComplete = std::move(f);
    return *this;
}

Object* TweenBase::Target() const {
    auto t = target.lock();
    return t && t->IsAlive() ? t.get() : nullptr;
}

// Compares addresses without touching the object, so it still matches once the weak handle no
// longer yields the target.
bool TweenBase::Targets(const Object* object) const {
    return targetId && targetId == object;
}

// A tween made without a target never counts as gone.
bool TweenBase::TargetGone() const {
    if (!targetId) return false;
    auto t = target.lock();
    return !t || !t->IsAlive();
}

// A std::exception from a callback is logged and dropped, so the step goes on with the other
// tweens.
void TweenBase::Call(const std::function<void()>& f) {
    if (!f) return;
    try {
        f();
    } catch (const std::exception& e) {
        Log::Error("{}", e.what());
    }
}

// The time includes the delay: with delay 0.5 and duration 2, localTime 1.5 gives t = 1 and p =
// 0.5. Nothing happens before the delay has passed, but a tween that has begun can be sent back
// and is then held at p = 0.
void TweenBase::Goto(double localTime, bool inSequence) {
    if (killed) return;
    double t = localTime - delay;
    if (t < 0 && !begun) return;
    // A callback may drop the last handle to this tween while it is still running.
    auto keep = shared_from_this();
    if (!begun) {
        begun = true;
        Begin();
        Call(onStart);
        if (killed) return;
    }
    float p = duration > 0 ? float(std::clamp(t / duration, 0.0, 1.0)) : 1.0f;
    if (duration > 0 && t + TIME_EPSILON >= duration) p = 1;
    // The sequence already shapes the time of its parts, so a part follows its own ease only if
    // SetEase was called.
    Ease e = inSequence && !easeSet ? Ease::Linear : ease;
    Apply(Evaluate(e, p));
    Call(onUpdate);
    if (p >= 1 && !completed && !killed) Complete();
}

void TweenBase::Complete() {
    // Set before the callback runs; it keeps Goto from completing the tween twice, as a sequence
    // goes on visiting parts that have ended.
    completed = true;
    Call(onComplete);
    NotifyWaiters(false);
}

void TweenBase::Kill(bool complete) {
    if (!IsActive()) return;
    if (complete) {
        // Jumps to the end through Goto, so the callbacks run as in a normal finish. If one of
        // them kills the tween first, completed stays false and the kill below applies.
        elapsed = delay + duration;
        Goto(elapsed, nested);
        if (completed) return;
    }
    killed = true;
    NotifyWaiters(true);
}

void TweenBase::NotifyWaiters(bool deferred) {
    // Resumed routines may add waiters, so the loop runs over a list that has been moved out.
    auto list = std::move(waiters);
    waiters.clear();
    for (auto& w : list) {
        auto r = w.lock();
        if (!r || r->Done()) continue;
        // Waiters of a killed tween resume in the next frame, outside the teardown that
        // killed it.
        if (deferred && engine)
            engine->WaitNextFrame(r);
        else
            r->Resume();
    }
}

void TweenBase::CollectTargets(std::vector<const Object*>& out) const {
    if (targetId) out.push_back(targetId);
}

void TweenWait::await_suspend(Routine::Handle h) const {
    tween->waiters.push_back(h.promise().state);
}

// ---------------------------------------------------------------- punch

PunchTween::PunchTween(Object* target, std::function<Vec3()> g, std::function<void(const Vec3&)> s,
                       Vec3 p, float d, int vibrato, float e, bool snap)
    : TweenBase(target, d),
      get(std::move(g)),
      set(std::move(s)),
      punch(p),
      swings(std::max(2, static_cast<int>(vibrato * d))),
      elasticity(std::clamp(e, 0.0f, 1.0f)),
      snapping(snap) {
    // Shape eases each swing itself, so progress has to arrive linear. The number of swings is
    // vibrato times duration, cut to a whole number: 10 over 0.5 s gives 5. It is at least 2,
    // because the last swing only leads back to the origin.
    ease = Ease::Linear;
}

// Gives the share of the punch to add at progress t. With 5 swings and elasticity 1 the extremes
// are 1, -0.8, 0.6, -0.4 and 0, so t = 0.3 is halfway through the second swing, from 1 to -0.8.
// With elasticity 0 the value never crosses to the other side of the origin.
float PunchTween::Shape(float t, int swings, float elasticity) {
    if (t <= 0 || t >= 1) return 0;
    // Swing k goes from the previous extreme to the next one: outwards at full strength,
    // back through the origin scaled by the elasticity, each weaker than the one before,
    // the last one to the origin.
    float pos = t * swings;
    int k = std::min(static_cast<int>(pos), swings - 1);
    float local = pos - k;
    auto extreme = [&](int i) -> float {
        if (i < 0 || i >= swings - 1) return 0;
        float strength = static_cast<float>(swings - i) / swings;
        return i % 2 == 0 ? strength : -strength * elasticity;
    };
    float from = extreme(k - 1), to = extreme(k);
    return from + (to - from) * Evaluate(Ease::OutQuad, local);
}

// Read when the delay is over, not when the tween is made, so moves made in between count.
void PunchTween::Begin() {
    if (!TargetGone()) origin = get();
}

void PunchTween::Apply(float e) {
    if (TargetGone()) return;
    // Each step is worked out from the origin, not from the current value, so rounding does not
    // build up and the final 0 restores the start.
    float f = Shape(e, swings, elasticity);
    Vec3 v = origin + punch * f;
    // Rounds the result rather than the offset: an origin of 10.4 ends at 10.
    if (snapping) v = {std::round(v.x), std::round(v.y), std::round(v.z)};
    set(v);
}

// ---------------------------------------------------------------- sequence

void Sequence::Adopt(const TweenHandle& t) {
    // From now on the runner skips the part and drops it from its list; the sequence's items keep
    // it alive.
    t->nested = true;
    t->outer = shared_from_this();
    // The outermost sequence is killed with the part's targets from now on.
    TweenHandle top = shared_from_this();
    while (auto o = top->outer.lock()) top = o;
    // The part must already be in items, since a rebuild of the index collects its targets from
    // there.
    if (engine) engine->Tweens().Index(top, t.get());
    // Uses the parts' delays and durations as they are now. A delay changed afterwards counts only
    // once another part is added.
    float end = 0;
    for (auto& i : items)
        if (i.tween)
            end = std::max(end, i.at + i.tween->delay + i.tween->duration);
        else
            end = std::max(end, i.at);
    duration = end;
}

Sequence& Sequence::Append(TweenHandle t) {
    if (!t) return *this;
    // After a part of 1 s, one of 0.5 s starts at 1 and the length becomes 1.5. A Join of 2 s then
    // also starts at 1, and the length becomes 3.
    lastStart = duration;
    items.push_back({duration, t, nullptr});
    Adopt(t);
    return *this;
}

Sequence& Sequence::Join(TweenHandle t) {
    if (!t) return *this;
    items.push_back({lastStart, t, nullptr});
    Adopt(t);
    return *this;
}

Sequence& Sequence::Insert(float at, TweenHandle t) {
    if (!t) return *this;
    at = std::max(0.0f, at);
    // A following Join starts together with this part.
    lastStart = at;
    items.push_back({at, t, nullptr});
    Adopt(t);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> f) {
    // Takes no time: a part appended next starts at the same moment.
    items.push_back({duration, nullptr, std::move(f)});
    return *this;
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> f) {
    at = std::max(0.0f, at);
    items.push_back({at, nullptr, std::move(f)});
    // A callback past the end lengthens the sequence, but lastStart stays, so Join ignores
    // callbacks.
    duration = std::max(duration, at);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    duration += std::max(0.0f, seconds);
    return *this;
}

void Sequence::Apply(float e) {
    // The timeline is clamped to its length: an overshooting ease speeds the parts up but
    // never drives them past their ends.
    float now = std::clamp(e, 0.0f, 1.0f) * duration;
    if (e >= 1) now = duration;
    auto keep = shared_from_this();
    // Callbacks may add items or kill this sequence, so both conditions are checked again on each
    // pass.
    for (std::size_t i = 0; i < items.size() && !killed; ++i) {
        auto& item = items[i];
        if (item.tween) {
            // Parts that have begun are visited on every pass, even after their end, and write
            // their value again. Where two of them set the same property, the one added later
            // wins.
            if (now + TIME_EPSILON >= item.at || item.tween->begun)
                item.tween->Goto(now - item.at, true);
        } else if (!item.fired && now + TIME_EPSILON >= item.at) {
            item.fired = true;
            // A copy, because the callback may add items and so move the vector that holds it.
            auto cb = item.callback;
            Call(cb);
        }
    }
}

bool Sequence::Targets(const Object* object) const {
    if (TweenBase::Targets(object)) return true;
    for (auto& i : items)
        if (i.tween && i.tween->Targets(object)) return true;
    return false;
}

void Sequence::CollectTargets(std::vector<const Object*>& out) const {
    TweenBase::CollectTargets(out);
    for (auto& i : items)
        if (i.tween) i.tween->CollectTargets(out);
}

// ---------------------------------------------------------------- runner

void TweenRunner::Add(const TweenHandle& t) {
    t->engine = &engine;
    // Step compares this with the current frame, so a tween made in frame 10 first moves in frame
    // 11.
    t->createdFrame = engine.FrameCount();
    t->createdOrder = ++added;
    active.push_back(t);
    Index(t);
}

// Files t under the targets of part, or under its own when there is no part. For a part this adds
// just the new entries, under the outermost sequence.
void TweenRunner::Index(const TweenHandle& t, const TweenBase* part) {
    auto file = [&](const TweenHandle& tween, const TweenBase& of) {
        std::vector<const Object*> targets;
        of.CollectTargets(targets);
        for (const Object* o : targets) {
            byTarget[o].push_back(tween);
            ++indexed;
        }
    };
    // Entries of ended tweens pile up, so the index is rebuilt from the active list when it grows
    // too large: with 10 active tweens, once it holds more than 84 entries.
    if (indexed > 2 * active.size() + 64) {
        byTarget.clear();
        indexed = 0;
        bool covered = false;
        for (auto& a : active)
            if (a->IsActive() && !a->nested) {
                file(a, *a);
                covered = covered || a == t;
            }
        // The rebuild has already filed t with all its parts; filing it again would only add
        // duplicates.
        if (covered) return;
    }
    file(t, part ? *part : *t);
}

void TweenRunner::Step(float dt) {
    // Callbacks may add tweens during the loop. The count is fixed beforehand, and each handle is
    // copied because the vector may move.
    std::size_t n = active.size();
    for (std::size_t i = 0; i < n; ++i) {
        auto t = active[i];
        if (!t->IsActive() || t->nested || t->createdFrame >= engine.FrameCount()) continue;
        t->elapsed += dt;
        t->Goto(t->elapsed, false);
    }
    std::erase_if(active, [](auto& t) { return !t->IsActive() || t->nested; });
}

void TweenRunner::KillTarget(const Object* object) {
    auto it = byTarget.find(object);
    if (it == byTarget.end()) return;
    std::vector<TweenHandle> list;
    for (auto& w : it->second)
        if (auto t = w.lock()) list.push_back(std::move(t));
    // The min keeps the unsigned count from wrapping below zero.
    indexed -= std::min(indexed, it->second.size());
    byTarget.erase(it);
    // In the order they were made, as the active list has them.
    std::sort(list.begin(), list.end(),
              [](auto& a, auto& b) { return a->createdOrder < b->createdOrder; });
    // A sequence is filed once for each part on this object; sorting has put those copies side by
    // side.
    list.erase(std::unique(list.begin(), list.end()), list.end());
    // Entries can be out of date, so each is checked again. A part is skipped here because its
    // outermost sequence is filed too, and that is killed as a whole.
    for (auto& t : list)
        if (t->IsActive() && !t->nested && t->Targets(object)) t->Kill();
}

void TweenRunner::KillAll() {
    // The records are emptied before the first kill, so the loop does not depend on them.
    auto list = std::move(active);
    active.clear();
    byTarget.clear();
    indexed = 0;
    for (auto& t : list) t->Kill();
}

// A sequence counts as one, however many parts it has.
std::size_t TweenRunner::ActiveCount() const {
    return std::count_if(active.begin(), active.end(),
                         [](auto& t) { return t->IsActive() && !t->nested; });
}

// ---------------------------------------------------------------- factories

template <class T>
TweenHandle TweenValue(Engine& engine, Object* target, typename ValueTween<T>::Getter g,
                       typename ValueTween<T>::Setter s, T to, float duration) {
    auto t = std::make_shared<ValueTween<T>>(target, std::move(g), std::move(s), to, duration);
    engine.Tweens().Add(t);
    return t;
}
// The template's body is in this source file, so each value type used elsewhere needs an
// instantiation here to link.
template TweenHandle TweenValue<float>(Engine&, Object*, ValueTween<float>::Getter,
                                       ValueTween<float>::Setter, float, float);
template TweenHandle TweenValue<Vec2>(Engine&, Object*, ValueTween<Vec2>::Getter,
                                      ValueTween<Vec2>::Setter, Vec2, float);
template TweenHandle TweenValue<Vec3>(Engine&, Object*, ValueTween<Vec3>::Getter,
                                      ValueTween<Vec3>::Setter, Vec3, float);
template TweenHandle TweenValue<Color>(Engine&, Object*, ValueTween<Color>::Getter,
                                       ValueTween<Color>::Setter, Color, float);

TweenHandle TweenAlpha(CanvasGroup& g, float to, float duration) {
    return TweenValue<float>(
        g.GetEngine(), &g, [&g] { return g.Alpha(); }, [&g](const float& v) { g.SetAlpha(v); }, to,
        duration);
}

TweenHandle TweenPosition(Element& e, Vec3 to, float duration) {
    return TweenValue<Vec3>(
        e.GetEngine(), &e, [&e] { return e.WorldPosition(); },
        [&e](const Vec3& v) { e.SetWorldPosition(v); }, to, duration);
}

TweenHandle TweenPositionY(Element& e, float y, float duration) {
    return TweenValue<float>(
        e.GetEngine(), &e, [&e] { return e.WorldPosition().y; },
        [&e](const float& v) {
            // Reads the position afresh on each step, so x and z can be moved by something else
            // meanwhile.
            Vec3 p = e.WorldPosition();
            p.y = v;
            e.SetWorldPosition(p);
        },
        y, duration);
}

TweenHandle TweenLocalPosition(Element& e, Vec3 to, float duration) {
    return TweenValue<Vec3>(
        e.GetEngine(), &e, [&e] { return e.LocalPosition(); },
        [&e](const Vec3& v) { e.SetLocalPosition(v); }, to, duration);
}

TweenHandle TweenAnchoredPosition(Element& e, Vec2 to, float duration) {
    return TweenValue<Vec2>(
        e.GetEngine(), &e, [&e] { return e.rect.anchoredPosition; },
        [&e](const Vec2& v) { e.rect.anchoredPosition = v; }, to, duration);
}

TweenHandle TweenAnchorMin(Element& e, Vec2 to, float duration) {
    return TweenValue<Vec2>(
        e.GetEngine(), &e, [&e] { return e.rect.anchorMin; },
        [&e](const Vec2& v) { e.rect.anchorMin = v; }, to, duration);
}

TweenHandle TweenAnchorMax(Element& e, Vec2 to, float duration) {
    return TweenValue<Vec2>(
        e.GetEngine(), &e, [&e] { return e.rect.anchorMax; },
        [&e](const Vec2& v) { e.rect.anchorMax = v; }, to, duration);
}

TweenHandle TweenSizeDelta(Element& e, Vec2 to, float duration) {
    return TweenValue<Vec2>(
        e.GetEngine(), &e, [&e] { return e.rect.sizeDelta; },
        [&e](const Vec2& v) { e.rect.sizeDelta = v; }, to, duration);
}

TweenHandle TweenScale(Element& e, Vec3 to, float duration) {
    return TweenValue<Vec3>(
        e.GetEngine(), &e, [&e] { return e.rect.localScale; },
        [&e](const Vec3& v) { e.rect.localScale = v; }, to, duration);
}

TweenHandle TweenScale(Element& e, float to, float duration) {
    return TweenScale(e, Vec3{to, to, to}, duration);
}

TweenHandle PunchPosition(Element& e, Vec3 punch, float duration, int vibrato, float elasticity,
                          bool snapping) {
    // The lambdas hold a bare reference to the element. Passing it as the target too lets
    // PunchTween skip them once it is gone.
    auto t = std::make_shared<PunchTween>(
        &e,
        [&e] {
            return Vec3{e.rect.anchoredPosition, e.rect.localZ};
        },
        [&e](const Vec3& v) {
            e.rect.anchoredPosition = v.XY();
            e.rect.localZ = v.z;
        },
        punch, duration, vibrato, elasticity, snapping);
    e.GetEngine().Tweens().Add(t);
    return t;
}

TweenHandle PunchScale(Element& e, Vec3 punch, float duration, int vibrato, float elasticity) {
    auto t = std::make_shared<PunchTween>(
        &e, [&e] { return e.rect.localScale; }, [&e](const Vec3& v) { e.rect.localScale = v; },
        punch, duration, vibrato, elasticity, false);
    e.GetEngine().Tweens().Add(t);
    return t;
}

TweenHandle TweenFloat(Engine& engine, Object* target, std::function<float()> get,
                       std::function<void(const float&)> set, float to, float duration) {
    return TweenValue<float>(engine, target, std::move(get), std::move(set), to, duration);
}

SequenceHandle NewSequence(Engine& engine, Object* target) {
    auto s = std::make_shared<Sequence>(target);
    // Registering first gives the sequence its engine, which Adopt needs to index parts. Without a
    // delay, a sequence still empty at its first step completes there, so fill it in the frame
    // that makes it.
    engine.Tweens().Add(s);
    return s;
}

}  // namespace bivio
