/*
 * Checks easing curves and the tweens and sequences driven by them. Each Tween test builds an
 * Engine of its own, starts a tween on an element or component, then moves time on by the steps it
 * passes to Frame or RunFor, so that the expected values can be worked out by hand. A tween is
 * held through a handle, which is asked afterwards whether it completed or was killed. The later
 * tests cover what ends a tween early and how a waiting routine learns of it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/CanvasGroup.h"
#include "engine/Engine.h"
#include "engine/Tween.h"
#include "engine/controls/Image.h"

using namespace bivio;

TEST(Ease, ValuesAtKnownPoints) {
    struct Row {
        Ease ease;
        float t, expected;
    };
    const Row rows[] = {
        {Ease::Linear, 0.25f, 0.25f},       {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InQuad, 0.5f, 0.25f},        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},     {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutCubic, 0.75f, 0.9375f}, {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::OutBounce, 0.2f, 0.3025f},   {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::InBack, 0.5f, -0.0876975f},  {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::InOutBack, 0.5f, 0.5f},      {Ease::InOutBack, 0.25f, -0.0996818f},
        {Ease::OutSine, 0.5f, 0.7071068f},  {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InCirc, 0.5f, 0.1339746f},
    };
    for (const auto& r : rows)
        EXPECT_NEAR(Evaluate(r.ease, r.t), r.expected, 1e-5) << EaseName(r.ease) << " " << r.t;
    // The walk relies on the eases being numbered from 0 with InOutBounce last; one declared after
    // it would go unchecked here.
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        auto e = static_cast<Ease>(i);
        // The ends are compared exactly, not within a tolerance, because a tween has to start and
        // land precisely on its two values, even for curves such as InBack that leave the range 0
        // to 1 on the way.
        EXPECT_EQ(Evaluate(e, 0), 0) << EaseName(e);
        EXPECT_EQ(Evaluate(e, 1), 1) << EaseName(e);
        EXPECT_EQ(EaseFromName(EaseName(e)), e);
    }
    EXPECT_EQ(DEFAULT_EASE, Ease::OutQuad);
    // An unknown name gives an empty result rather than falling back to the default ease.
    EXPECT_FALSE(EaseFromName("Wobble"));
}

TEST(Tween, StartsNextFrameUsesTheDefaultEaseAndCompletesOnTime) {
    Engine engine;
    auto* group = engine.CreateRoot("screen")->AddComponent<CanvasGroup>();
    group->SetAlpha(0);
    int completed = 0;
    auto t = TweenAlpha(*group, 1, 1.0f);
    t->OnComplete([&] { ++completed; });
    // Creating the tween changes nothing by itself; the first step comes with the next frame.
    EXPECT_EQ(group->Alpha(), 0);
    engine.Frame(0.5f);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.75f);  // OutQuad at half time
    // These four frames bring the time to 0.9 s, just short of the end, and the fifth one below
    // reaches 1.0 s.
    for (int i = 0; i < 4; ++i) engine.Frame(0.1f);
    EXPECT_EQ(completed, 0);
    engine.Frame(0.1f);
    EXPECT_EQ(group->Alpha(), 1);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(t->IsComplete());
    // One frame past the end shows that the completion callback is not called again.
    engine.Frame(0.1f);
    EXPECT_EQ(completed, 1);
}

TEST(Tween, SequenceTakesOneEaseOverTheWholeTimeline) {
    Engine engine;
    Element* e = engine.CreateRoot("popup");
    auto* group = e->AddComponent<CanvasGroup>();
    e->SetWorldPosition({0, 100, 0});
    auto seq = NewSequence(engine, e);
    seq->Join(TweenAlpha(*group, 0, 0.2f)).Join(TweenPositionY(*e, 600, 0.5f));
    seq->SetEase(Ease::InCubic);
    std::vector<float> alphaAt;
    bool done = false;
    seq->OnComplete([&] { done = true; });
    // Joined parts start together, so the sequence lasts as long as the longer one, 0.5 s and not
    // 0.7 s.
    EXPECT_FLOAT_EQ(seq->Duration(), 0.5f);
    engine.Frame(0.25f);
    // Half of the timeline eased by InCubic is 0.0625 s into it.
    EXPECT_NEAR(e->WorldPosition().y, 100 + 500 * 0.125f, 1e-3);
    // 0.0625 s is 0.3125 of the fade's 0.2 s, which leaves alpha at 0.6875. The figures hold only
    // if the parts run linearly inside the sequence; with the default OutQuad applied to them as
    // well, both would be further along.
    EXPECT_NEAR(group->Alpha(), 1 - 0.0625f / 0.2f, 1e-5);
    engine.Frame(0.25f);
    EXPECT_TRUE(done);
    EXPECT_NEAR(e->WorldPosition().y, 600, 1e-3);
    EXPECT_EQ(group->Alpha(), 0);
}

TEST(Tween, SequenceAppendInsertAndCallbacks) {
    Engine engine;
    Element* e = engine.CreateRoot("view");
    std::vector<std::string> calls;
    auto seq = NewSequence(engine, e);
    // A linear timeline lets the times below be read directly as positions in the sequence.
    seq->SetEase(Ease::Linear);
    seq->AppendCallback([&] { calls.push_back("start"); });
    seq->Append(TweenScale(*e, 1.5f, 0.2f));
    seq->Append(TweenScale(*e, 1.0f, 0.2f * 0.6f));
    seq->InsertCallback(0.1f, [&] { calls.push_back("mid"); });
    seq->Insert(0, TweenAnchoredPosition(*e, {0, 40}, 0.1f));
    // Appended parts add up, 0.2 + 0.12 s. The callbacks take no time, and the part inserted at 0
    // ends at 0.1 s, so it does not lengthen the whole.
    EXPECT_NEAR(seq->Duration(), 0.32f, 1e-6);
    engine.Frame(0.1f);
    // The callbacks run in timeline order, and one lying exactly at the time reached, 0.1 s, is
    // included.
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "mid"}));
    EXPECT_NEAR(e->rect.localScale.x, 1.25f, 1e-5);
    EXPECT_NEAR(e->rect.anchoredPosition.y, 40, 1e-4);
    engine.Frame(0.1f);
    EXPECT_NEAR(e->rect.localScale.x, 1.5f, 1e-5);
    engine.Frame(0.06f);  // the second part starts from where the first ended
    // 0.06 of 0.12 s is halfway from 1.5 to 1.0. Had the second part read its start when the
    // sequence was built, it would run from 1.0 to 1.0 and show 1.0 here.
    EXPECT_NEAR(e->rect.localScale.x, 1.25f, 1e-4);
    engine.Frame(0.06f);
    EXPECT_FLOAT_EQ(e->rect.localScale.x, 1.0f);
    EXPECT_TRUE(seq->IsComplete());
}

TEST(Tween, FromJumpsToTheGivenValueAndReturns) {
    Engine engine;
    Element* e = engine.CreateRoot("popup");
    e->SetWorldPosition({0, 500, 0});
    auto t = TweenPositionY(*e, 2000, 0.5f);
    t->SetEase(Ease::OutBounce).From();
    // From swaps the ends and applies the new start at once, before a frame has run, so the
    // element is not seen at 500 first.
    EXPECT_FLOAT_EQ(e->WorldPosition().y, 2000);
    engine.RunFor(0.5f, 0.05f);
    EXPECT_FLOAT_EQ(e->WorldPosition().y, 500);
}

TEST(Tween, PunchSwingsAndReturnsToWhereItWas) {
    Engine engine;
    Element* e = engine.CreateRoot("stat");
    e->rect.anchoredPosition = {5, 10};
    auto t = PunchPosition(*e, {0, 40, 0}, 0.2f, 19, 2);
    float highest = 10, lowest = 10;
    for (int i = 0; i < 40; ++i) {
        engine.Frame(0.005f);
        highest = std::max(highest, e->rect.anchoredPosition.y);
        lowest = std::min(lowest, e->rect.anchoredPosition.y);
        // The punch has no x part, so x must not drift at all during the swing.
        EXPECT_EQ(e->rect.anchoredPosition.x, 5);
    }
    EXPECT_TRUE(t->IsComplete());
    // Exact equality matters: a small remainder would add up over repeated punches.
    EXPECT_EQ(e->rect.anchoredPosition, (Vec2{5, 10}));
    // The first swing reaches nearly the whole punch, 10 + 40; the tolerance allows for frames
    // that miss the exact peak.
    EXPECT_NEAR(highest, 50, 2);
    EXPECT_LT(lowest, 10);  // swings back past the start
    // The shape is 0 at both ends, which is what brings the target back to its starting place.
    EXPECT_EQ(PunchTween::Shape(0, 4, 1), 0);
    EXPECT_EQ(PunchTween::Shape(1, 4, 1), 0);
    EXPECT_FLOAT_EQ(PunchTween::Shape(0.25f, 4, 1), 1);
}

TEST(Tween, KilledWithItsTargetAndWaitingRoutinesGoOn) {
    Engine engine;
    Element* e = engine.CreateRoot("screen");
    auto* group = e->AddComponent<CanvasGroup>();
    struct Host : Behaviour {};
    // The routine's host sits on a root of its own, so destroying the screen does not take the
    // waiting routine with it.
    auto* host = engine.CreateRoot("host")->AddComponent<Host>();
    bool resumed = false, completed = false;
    auto t = TweenAlpha(*group, 0, 1.0f);
    t->OnComplete([&] { completed = true; });
    // The captures of a coroutine lambda live in the lambda object, not in the coroutine's frame,
    // so it is kept in a named local that outlives the routine.
    auto waiter = [&]() -> Routine {
        co_await t;
        resumed = true;
    };
    host->StartRoutine(waiter());
    engine.Frame(0.1f);
    e->Destroy();
    engine.Frame(0.1f);
    EXPECT_TRUE(t->IsKilled());
    engine.Frame(0.1f);
    EXPECT_TRUE(resumed);
    // Being killed releases the waiter but does not count as completing.
    EXPECT_FALSE(completed);
    EXPECT_EQ(engine.Tweens().ActiveCount(), 0u);
}

TEST(Tween, RoutineResumesWhenTheTweenCompletes) {
    Engine engine;
    Element* e = engine.CreateRoot("screen");
    auto* group = e->AddComponent<CanvasGroup>();
    struct Host : Behaviour {};
    auto* host = e->AddComponent<Host>();
    std::uint64_t resumedIn = 0;
    auto fade = [&]() -> Routine {
        co_await TweenAlpha(*group, 0, 0.3f);
        resumedIn = engine.FrameCount();
    };
    host->StartRoutine(fade());
    engine.RunFor(0.3f, 0.1f);
    // The third frame of 0.1 s both ends the tween and resumes the routine; the wait costs no
    // extra frame.
    EXPECT_EQ(resumedIn, 3u);
}

TEST(Tween, ColourAndKillWithCompletion) {
    Engine engine;
    auto* image = engine.CreateRoot("icon")->AddComponent<Image>();
    auto t = TweenColor(*image, Color{1, 0, 0, 1}, 1.0f);
    t->SetEase(Ease::Linear);
    engine.Frame(0.5f);
    EXPECT_NEAR(image->color.g, 0.5f, 1e-5);
    bool completed = false;
    t->OnComplete([&] { completed = true; });
    // Killing with true jumps to the end value and calls OnComplete immediately, without another
    // frame.
    t->Kill(true);
    EXPECT_TRUE(completed);
    EXPECT_EQ(image->color, (Color{1, 0, 0, 1}));
}

TEST(Tween, KeepsCountingTimeLongAfterAFloatWouldStop) {
    // From 2^25 s on a float no longer grows by a second: the tween would never end.
    constexpr float LONG = 33554432.0f;
    Engine engine;
    auto* group = engine.CreateRoot("screen")->AddComponent<CanvasGroup>();
    group->SetAlpha(0);
    auto t = TweenAlpha(*group, 1, LONG + 16);
    t->SetEase(Ease::Linear);
    // One huge step leaves 16 s to go. Floats at this size are 4 apart, so the one-second frames
    // that follow would be rounded away if elapsed time were kept in a float.
    engine.Frame(LONG);
    EXPECT_TRUE(t->IsActive());
    for (int i = 0; i < 16; ++i) engine.Frame(1);
    EXPECT_TRUE(t->IsComplete());
    EXPECT_EQ(group->Alpha(), 1);
}

TEST(Tween, KilledWithATargetOfOneOfManyAndOnlyThose) {
    // The runner finds a target's tweens without looking at all the others.
    Engine engine;
    Element* root = engine.CreateRoot("screen");
    std::vector<CanvasGroup*> groups;
    std::vector<TweenHandle> tweens;
    for (int i = 0; i < 300; ++i) {
        groups.push_back(root->AddChild("g")->AddComponent<CanvasGroup>());
        // The sequence is given no target itself, so it can only be found through the tween inside
        // it.
        auto seq = NewSequence(engine);
        seq->Append(TweenAlpha(*groups.back(), 0, 1));
        tweens.push_back(seq);
        tweens.push_back(TweenScale(groups.back()->GetElement(), 2.0f, 1));
    }
    // A sequence inside another, given a part only after it was put there.
    auto outer = NewSequence(engine);
    auto inner = NewSequence(engine);
    inner->AppendInterval(1);
    outer->Append(inner);
    // This part starts after the 1 s interval, so its target is destroyed while it is still
    // waiting its turn.
    inner->Append(TweenAlpha(*groups[9], 1, 1));
    engine.Frame(0.1f);
    groups[7]->GetElement().Destroy();
    // Only the component goes here and the element stays, so the fades of 8 and 9 die while their
    // scale tweens, which target the element, run on.
    groups[8]->Destroy();
    groups[9]->Destroy();
    engine.Frame(0.1f);
    for (std::size_t i = 0; i < tweens.size(); ++i) {
        // Sequence and scale of 7, sequences of 8 and 9.
        bool gone = i == 14 || i == 15 || i == 16 || i == 18;
        EXPECT_EQ(tweens[i]->IsKilled(), gone) << i;
    }
    // The loss travels up from the part through the inner sequence to the outer one.
    EXPECT_TRUE(outer->IsKilled());
    engine.RunFor(1);
    EXPECT_EQ(engine.Tweens().ActiveCount(), 0u);
}
