#include <gtest/gtest.h>

#include "base/Debugger.h"
#include "base/Log.h"
#include "engine/Engine.h"
#include "engine/WaitForAll.h"
#include "engine/controls/Button.h"
#include "ui/ScreenTemplates.h"
#include "ui/UIController.h"
#include "ui/UIManager.h"
#include "ui/cover/CoverUIController.h"
#include "ui/cover/PopupUIController.h"

using namespace bivio;

namespace {

constexpr float DT = 0.05f;

// The app's screen layer on a headless engine, with every transition event written down.
struct Screens {
    Engine engine;
    UIManager* manager;
    std::vector<std::string> events;
    Screens() {
        ScreenTemplates::RegisterAll(engine.Templates());
        engine.Instantiate(ScreenTemplates::UI);
        manager = UIManager::Instance;
        auto note = [this](const char* what) {
            return [this, what](UIController& c) { events.push_back(what + (" " + c.Id())); };
        };
        manager->OnBeforeShow.Add(note("before-show"));
        manager->OnAfterShow.Add(note("after-show"));
        manager->OnBeforeHide.Add(note("before-hide"));
        manager->OnAfterHide.Add(note("after-hide"));
    }
    CanvasGroup& Group(const std::string& name) { return *UIManager::Find(name)->cg; }
    // Starts a routine on the manager and runs frames until it ends; the frames it took.
    int Run(Routine r, int limit = 200) {
        RoutineHandle h = manager->StartRoutine(std::move(r));
        int frames = 0;
        while (!h->Done() && frames < limit) {
            engine.Frame(DT);
            ++frames;
        }
        return frames;
    }
};

void ExpectOff(CanvasGroup& g) {
    EXPECT_EQ(g.Alpha(), 0);
    EXPECT_FALSE(g.blocksRaycasts);
    EXPECT_FALSE(g.interactable);
}

void ExpectOn(CanvasGroup& g) {
    EXPECT_EQ(g.Alpha(), 1);
    EXPECT_TRUE(g.blocksRaycasts);
    EXPECT_TRUE(g.interactable);
    EXPECT_FALSE(g.inputPaused);
}

}  // namespace

TEST(UIManager, CreatesTheFiveScreensInvisibleAndRegistered) {
    Screens s;
    EXPECT_EQ(UIManager::Names(),
              (std::vector<std::string>{"Splash", "Cover", "Book", "Popup", "Previewer"}));
    for (const auto& name : UIManager::Names()) {
        SCOPED_TRACE(name);
        ExpectOff(s.Group(name));
        EXPECT_TRUE(UIManager::Find(name)->GetElement().ActiveInHierarchy());
        // Under the canvas, in template order (later ones drawn above).
        EXPECT_EQ(UIManager::Find(name)->GetElement().Parent(), &s.manager->canvas->GetElement());
    }
    EXPECT_EQ(UIManager::Find("Previewer")->GetElement().SiblingIndex(), 4u);
}

TEST(UIManager, UnknownNameEndsInTheSameFrameAndRaisesNothing) {
    Screens s;
    RoutineHandle show = s.manager->StartRoutine(s.manager->Show("Nope"));
    RoutineHandle hide = s.manager->StartRoutine(s.manager->Hide("Nope"));
    EXPECT_TRUE(show->Done());
    EXPECT_TRUE(hide->Done());
    EXPECT_TRUE(s.events.empty());
}

TEST(UIManager, FadingScreenShowsOverOneSecondWithTheDefaultEase) {
    Screens s;
    RoutineHandle h = s.manager->StartRoutine(s.manager->Show("Splash"));
    EXPECT_EQ(s.events, std::vector<std::string>{"before-show Splash"});
    CanvasGroup& g = s.Group("Splash");
    // Blocks the pointer from the first step of the fade, but takes clicks only after it; its
    // controls keep their look meanwhile.
    EXPECT_EQ(g.Alpha(), 0);
    EXPECT_TRUE(g.inputPaused);
    EXPECT_TRUE(g.interactable);
    EXPECT_TRUE(g.blocksRaycasts);
    for (int i = 0; i < 10; ++i) s.engine.Frame(DT);
    EXPECT_FLOAT_EQ(g.Alpha(), 0.75f);  // OutQuad at half time
    for (int i = 0; i < 9; ++i) s.engine.Frame(DT);
    EXPECT_FALSE(h->Done());
    EXPECT_TRUE(g.inputPaused);
    s.engine.Frame(DT);
    EXPECT_TRUE(h->Done());
    ExpectOn(g);
    EXPECT_EQ(s.events, (std::vector<std::string>{"before-show Splash", "after-show Splash"}));
}

TEST(UIManager, HideAllTakesAboutASecondAndRaisesBothEventsForEveryScreen) {
    Screens s;
    s.Run(s.manager->Show("Popup"));
    s.events.clear();
    int frames = s.Run(s.manager->HideAll());
    // The fading screens take their full second although they are already invisible; the
    // routine notices the end in the frame after the last hide.
    EXPECT_GE(frames * DT, 1.0f - 1e-4);
    EXPECT_LE(frames * DT, 1.0f + 2 * DT);
    int before = 0, after = 0;
    for (const auto& e : s.events) {
        before += e.starts_with("before-hide ");
        after += e.starts_with("after-hide ");
    }
    EXPECT_EQ(before, 5);
    EXPECT_EQ(after, 5);
    std::vector<std::string> firstFive(s.events.begin(), s.events.begin() + 5);
    EXPECT_EQ(firstFive, (std::vector<std::string>{"before-hide Splash", "before-hide Cover",
                                                   "before-hide Book", "before-hide Popup",
                                                   "before-hide Previewer"}));
    for (const auto& name : UIManager::Names()) ExpectOff(s.Group(name));
}

TEST(UIManager, FirstRegistrationOfANameWins) {
    Screens s;
    UIController* first = UIManager::Find("Cover");
    Element* second =
        s.engine.Instantiate(ScreenTemplates::COVER, &s.manager->canvas->GetElement());
    EXPECT_EQ(UIManager::Find("Cover"), first);
    // The second one going away leaves the first registered.
    second->Destroy();
    s.engine.Frame(DT);
    EXPECT_EQ(UIManager::Find("Cover"), first);
    // A screen that is gone gives its name up.
    first->GetElement().Destroy();
    s.engine.Frame(DT);
    EXPECT_EQ(UIManager::Find("Cover"), nullptr);
    EXPECT_EQ(UIManager::Names().size(), 4u);
}

// Nothing on a screen that is coming or going is pressed: a second press of what was just
// pressed would act again on a screen the reader is leaving.
TEST(UIManager, AScreenTakesNoClicksWhileItFadesInOrOut) {
    Screens s;
    for (const char* name : {"Cover", "Popup"}) {
        SCOPED_TRACE(name);
        Element* screen = &UIManager::Find(name)->GetElement();
        auto* button = screen->AddChild("button")->AddComponent<Button>();
        int clicks = 0;
        button->OnClick.Add([&] { ++clicks; });
        EXPECT_FALSE(button->Click());  // invisible screens ignore input
        RoutineHandle show = s.manager->StartRoutine(s.manager->Show(name));
        int frames = 0;
        for (; !show->Done(); ++frames) {
            EXPECT_FALSE(button->Click()) << "frame " << frames << " of the show";
            // Drawn as it will be once the screen is on, not greyed as if disabled.
            EXPECT_TRUE(button->IsInteractable()) << "frame " << frames << " of the show";
            s.engine.Frame(DT);
        }
        EXPECT_TRUE(button->Click());
        RoutineHandle hide = s.manager->StartRoutine(s.manager->Hide(name));
        for (frames = 0; !hide->Done(); ++frames) {
            EXPECT_FALSE(button->Click()) << "frame " << frames << " of the hide";
            EXPECT_TRUE(s.Group(name).blocksRaycasts);  // what is under it gets no clicks either
            s.engine.Frame(DT);
        }
        EXPECT_FALSE(button->Click());
        EXPECT_EQ(clicks, 1);
    }
}

TEST(UIManager, HiddenScreenStillRunsItsWholeHide) {
    Screens s;
    int frames = s.Run(s.manager->Hide("Book"));
    EXPECT_EQ(frames, 20);
    EXPECT_EQ(s.events, (std::vector<std::string>{"before-hide Book", "after-hide Book"}));
    // A screen whose element is inactive is not hidden at all.
    UIManager::Find("Book")->GetElement().SetActive(false);
    s.events.clear();
    RoutineHandle h = s.manager->StartRoutine(s.manager->Hide("Book"));
    EXPECT_TRUE(h->Done());
    EXPECT_TRUE(s.events.empty());
}

TEST(PopupUIController, DropsInWithABounceAndRisesOut) {
    Screens s;
    auto* popup = static_cast<PopupUIController*>(UIManager::Find("Popup"));
    Element& e = popup->GetElement();
    float rest = s.engine.screenSize.y / 2;
    RoutineHandle show = s.manager->StartRoutine(s.manager->Show("Popup"));
    EXPECT_FLOAT_EQ(e.WorldPosition().y, popup->Y1);  // jumps up, then drops
    float lowest = popup->Y1;
    int frames = 0;
    while (!show->Done()) {
        s.engine.Frame(DT);
        ++frames;
        lowest = std::min(lowest, e.WorldPosition().y);
    }
    EXPECT_EQ(frames, 16);  // 0.8 s: the fade is the longer part
    EXPECT_FLOAT_EQ(e.WorldPosition().y, rest);
    EXPECT_GE(lowest, rest - 1e-3);  // a bounce lands, it never sinks below
    ExpectOn(s.Group("Popup"));

    RoutineHandle hide = s.manager->StartRoutine(s.manager->Hide("Popup"));
    s.engine.Frame(0.25f);
    // InCubic over the whole 0.5 s sequence: a quarter of a second in is 1/8 of the way.
    EXPECT_NEAR(e.WorldPosition().y, rest + (popup->Y2 - rest) * 0.125f, 0.5f);
    EXPECT_NEAR(s.Group("Popup").Alpha(), 1 - 0.0625f / 0.2f, 1e-4);
    EXPECT_TRUE(s.Group("Popup").inputPaused);
    s.engine.Frame(0.25f);
    EXPECT_TRUE(hide->Done());
    EXPECT_FLOAT_EQ(e.WorldPosition().y, popup->Y2);
    ExpectOff(s.Group("Popup"));
}

TEST(UIManager, PreviewerSwitchesAtOnce) {
    Screens s;
    RoutineHandle h = s.manager->StartRoutine(s.manager->Show("Previewer"));
    EXPECT_TRUE(h->Done());
    ExpectOn(s.Group("Previewer"));
    EXPECT_EQ(s.events,
              (std::vector<std::string>{"before-show Previewer", "after-show Previewer"}));
}

TEST(UIManager, OverlappingTransitionsOfOneScreenBothRun) {
    Screens s;
    RoutineHandle show = s.manager->StartRoutine(s.manager->Show("Cover"));
    s.engine.Frame(DT);
    RoutineHandle hide = s.manager->StartRoutine(s.manager->Hide("Cover"));
    for (int i = 0; i < 25 && !(show->Done() && hide->Done()); ++i) s.engine.Frame(DT);
    EXPECT_TRUE(show->Done());
    EXPECT_TRUE(hide->Done());
    EXPECT_EQ(s.events.size(), 4u);
    ExpectOff(s.Group("Cover"));  // the hide ended last
}

TEST(UIManager, AShowStartedDuringAHideLeavesTheScreenOnOnceBothEnd) {
    Screens s;
    s.Run(s.manager->Show("Cover"));
    RoutineHandle hide = s.manager->StartRoutine(s.manager->Hide("Cover"));
    for (int i = 0; i < 10; ++i) s.engine.Frame(DT);
    RoutineHandle show = s.manager->StartRoutine(s.manager->Show("Cover"));
    while (!hide->Done()) s.engine.Frame(DT);
    EXPECT_TRUE(s.Group("Cover").inputPaused);  // the show still runs
    EXPECT_TRUE(s.Group("Cover").blocksRaycasts);
    while (!show->Done()) s.engine.Frame(DT);
    ExpectOn(s.Group("Cover"));
}

// A transition whose routine is dropped (its screen made inactive half way) does not leave
// the screen deaf for good.
TEST(UIManager, AScreenMadeInactiveDuringItsShowTakesClicksWhenBack) {
    Screens s;
    UIController* cover = UIManager::Find("Cover");
    auto* button = cover->GetElement().AddChild("button")->AddComponent<Button>();
    s.manager->StartRoutine(s.manager->Show("Cover"));
    s.engine.Frame(DT);
    cover->GetElement().SetActive(false);
    s.engine.Frame(DT);
    cover->GetElement().SetActive(true);
    EXPECT_FALSE(cover->InTransition());
    EXPECT_TRUE(button->Click());
}

TEST(UIManager, SecondManagerDestroysItself) {
    Screens s;
    Element* second = s.engine.Instantiate(ScreenTemplates::UI);
    EXPECT_EQ(UIManager::Instance, s.manager);
    EXPECT_TRUE(second->IsDestroyRequested());
    s.engine.Frame(DT);
    EXPECT_EQ(UIManager::Names().size(), 5u);
    EXPECT_EQ(UIManager::Instance, s.manager);
}

TEST(UIManager, DebugOverlayButtonsFollowTheSwitch) {
    Debugger debugger;
    Screens s;
    s.engine.Frame(DT);
    EXPECT_EQ(s.engine.HeadlessGui().buttonFontSize, 50);
    EXPECT_TRUE(s.engine.HeadlessGui().buttons.empty());
    debugger.SCREENS_TRANSACTION = true;
    s.engine.HeadlessGui().Press("Show Previewer");
    s.engine.Frame(DT);
    EXPECT_EQ(s.engine.HeadlessGui().buttons,
              (std::vector<std::string>{"Show Splash", "Hide Splash", "Show Cover", "Hide Cover",
                                        "Show Book", "Hide Book", "Show Popup", "Hide Popup",
                                        "Show Previewer", "Hide Previewer"}));
    ExpectOn(s.Group("Previewer"));
}

TEST(CoverUIController, ButtonOpensThePopup) {
    Screens s;
    auto* cover = static_cast<CoverUIController*>(UIManager::Find("Cover"));
    // The cover's template sets the button before the cover starts.
    auto* button = cover->GetElement().AddChild("start")->AddComponent<Button>();
    cover->button = button;
    s.Run(s.manager->Show("Cover"));
    EXPECT_TRUE(button->Click());
    EXPECT_EQ(s.events.back(), "before-show Popup");
}

TEST(WaitForAll, EndsInTheFirstFrameAllHaveEndedOrAtOnceWithNone) {
    Engine engine;
    struct Host : Behaviour {};
    auto* host = engine.CreateRoot("host")->AddComponent<Host>();
    RoutineHandle none = host->StartRoutine(StartRoutines(host, {}));
    EXPECT_TRUE(none->Done());

    auto wait = [](int frames) -> Routine {
        for (int i = 0; i < frames; ++i) co_await NextFrame{};
    };
    Element* other = engine.CreateRoot("other");
    auto* otherHost = other->AddComponent<Host>();
    std::vector<Routine> list;
    list.push_back(wait(2));
    list.push_back(wait(100));
    WaitForAll all(otherHost, std::move(list));
    EXPECT_EQ(all.Remaining(), 2);
    RoutineHandle h = host->StartRoutine(all.Wait());
    engine.Frame(DT);
    engine.Frame(DT);
    EXPECT_EQ(all.Remaining(), 1);
    // Routines that end because their context goes count as ended.
    other->Destroy();
    engine.Frame(DT);
    EXPECT_EQ(all.Remaining(), 0);
    EXPECT_FALSE(h->Done());
    engine.Frame(DT);
    EXPECT_TRUE(h->Done());
}
