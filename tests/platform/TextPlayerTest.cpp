/*
 * Drives an app through the text player: commands come from one string stream, screens go to
 * another, and the tests compare the printed text with the events the controls' callbacks record.
 * SmallScreen builds a scene of mixed controls for this. Timed builds a scene whose Timeline notes
 * the frame and time of scheduled work, so that long waits can be checked against stepping each
 * frame. The remaining tests cover terminal styling, seeded random draws and the listing of a long
 * drop-down.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <sstream>

#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/CanvasGroup.h"
#include "platform/Dropdown.h"
#include "platform/Engine.h"
#include "platform/InputField.h"
#include "platform/Label.h"
#include "platform/Random.h"
#include "platform/TextPlayer.h"
#include "platform/Tween.h"

using namespace bivio;

namespace {

// Quits the app on the back key, as the app's lifecycle does.
struct QuitOnBack : Behaviour {
    void Update() override {
        if (Application::Instance->BackKeyDown()) Application::Instance->Quit();
    }
};

Label* AddLabel(Element& parent, const char* name, std::string text) {
    auto* l = parent.AddChild(name)->AddComponent<Label>();
    l->text = std::move(text);
    return l;
}

// The caption is a label on a child element, not a property of the button. The button is returned
// so that the caller can attach a callback or disable it.
Button* AddButton(Element& parent, const char* name, std::string caption) {
    Element* e = parent.AddChild(name);
    AddLabel(*e, "caption", std::move(caption));
    return e->AddComponent<Button>();
}

// A small screen: a text, two buttons (one that cannot be clicked), an input field with a
// placeholder and a drop-down; and a screen faded out that must not show.
struct SmallScreen {
    // The application is built from the engine, so the engine has to be declared first; members
    // are then destroyed in the reverse order.
    Engine engine;
    Application app{engine};
    Label* text;
    CanvasGroup* group;
    InputField* field;
    Dropdown* dropdown;
    std::vector<std::string> events;
    double clickedAt = -1;

    // The callbacks capture this, so a SmallScreen has to stay at the address where it was built.
    SmallScreen() {
        Element* root = engine.CreateRoot("Book");
        root->AddComponent<QuitOnBack>();
        group = root->AddComponent<CanvasGroup>();
        text = AddLabel(*root, "text", "Sei nella <b>sala</b> <sprite name=torcia>");
        Button* north = AddButton(*root, "north", "Vai a <i>nord</i>");
        north->OnClick.Add([this] {
            events.push_back("north@" + std::to_string(engine.FrameCount()));
            text->text = "Sei a nord";
            // A transition: the next command waits for it.
            TweenAlpha(*group, 0.5f, 1.0f);
        });
        // A button that cannot be clicked is printed as [x] and takes no number, so the next one
        // is [2] and not [3].
        AddButton(*root, "door", "Porta chiusa")->interactable = false;
        Button* again = AddButton(*root, "again", "Guarda");
        again->OnClick.Add([this] { clickedAt = engine.Time(); });

        Element* input = root->AddChild("input");
        field = input->AddComponent<InputField>();
        // The integer type drops other characters from what is typed: 4x2 is submitted as 42.
        field->contentType = ContentType::IntegerNumber;
        field->placeholder = AddLabel(*input, "placeholder", "Un numero");
        field->textComponent = AddLabel(*input, "typed", "");
        field->OnSubmit.Add([this](const std::string& s) { events.push_back("submit " + s); });

        Element* list = root->AddChild("list");
        dropdown = list->AddComponent<Dropdown>();
        dropdown->AddOptions({"uno", "due"});
        // The callback's value counts from zero while the command counts from one, so pick 2 is
        // recorded as pick 1.
        dropdown->OnValueChanged.Add(
            [this](int v) { events.push_back("pick " + std::to_string(v)); });

        Element* hidden = engine.CreateRoot("Cover");
        hidden->AddComponent<CanvasGroup>()->SetAlpha(0);
        AddLabel(*hidden, "title", "Copertina");
    }

    // Plays a whole script and returns what was printed. The streams and options are local, which
    // is enough because the player ends inside the call. With quitAtEnd false the scene stays
    // running for further checks.
    std::string Play(const std::string& commands, bool quitAtEnd = true) {
        std::istringstream in(commands);
        std::ostringstream out;
        TextPlayerOptions o;
        o.commands = &in;
        o.out = &out;
        o.quitAtEnd = quitAtEnd;
        TextPlayer player(engine, app, o);
        EXPECT_EQ(player.Run(), 0);
        return out.str();
    }
};

}  // namespace

TEST(TextPlayer, PrintsTheScreenAppliesCommandsAndQuitsAtTheEnd) {
    SmallScreen s;
    int quits = 0;
    s.app.OnQuitting.Add([&] { ++quits; });
    // Two buttons carry numbers and the list has two options, so 3 and pick 9 are out of range;
    // they and the unknown word balla get the hint. A command that leaves the screen as it was,
    // such as 2 or wait 0.5, prints only its echo.
    std::string out = s.Play(
        "# notes are skipped\n1\n2\n  # even indented\nballa\n3\ntype 4x2\npick 2\npick 9\nwait "
        "0.5\n");
    const std::string hint = std::string(TEXT_PLAYER_HINT) + "\n";
    // A screen is printed again only after a change, and the output closes with an empty prompt
    // once the commands run out.
    EXPECT_EQ(out,
              "Sei nella sala [torcia]\n"
              "[1] Vai a nord\n"
              "[x] Porta chiusa\n"
              "[2] Guarda\n"
              "{Un numero}\n"
              "<uno> (1: uno | 2: due)\n"
              "> 1\n"
              "Sei a nord\n"
              "[1] Vai a nord\n"
              "[x] Porta chiusa\n"
              "[2] Guarda\n"
              "{Un numero}\n"
              "<uno> (1: uno | 2: due)\n"
              "> 2\n"
              "> balla\n" +
                  hint + "> 3\n" + hint +
                  "> type 4x2\n"
                  "Sei a nord\n"
                  "[1] Vai a nord\n"
                  "[x] Porta chiusa\n"
                  "[2] Guarda\n"
                  "{42}\n"
                  "<uno> (1: uno | 2: due)\n"
                  "> pick 2\n"
                  "Sei a nord\n"
                  "[1] Vai a nord\n"
                  "[x] Porta chiusa\n"
                  "[2] Guarda\n"
                  "{42}\n"
                  "<due> (1: uno | 2: due)\n"
                  "> pick 9\n" +
                  hint + "> wait 0.5\n> \n");
    EXPECT_EQ(s.events, (std::vector<std::string>{"north@4", "submit 42", "pick 1"}));
    // The second click waited for the one-second fade the first one started.
    EXPECT_GT(s.clickedAt, 1.0);
    EXPECT_TRUE(s.app.IsQuitting());
    EXPECT_EQ(quits, 1);
}

TEST(TextPlayer, CanLeaveTheAppRunningAfterTheLastCommand) {
    // As before a screenshot: the screen the commands reach stays, settled.
    SmallScreen s;
    std::string out = s.Play("1\n", false);
    EXPECT_FALSE(s.app.IsQuitting());
    EXPECT_EQ(s.events, (std::vector<std::string>{"north@4"}));
    EXPECT_NE(out.find("Sei a nord\n"), std::string::npos) << out;
    EXPECT_FLOAT_EQ(s.group->Alpha(), 0.5f);  // its fade has run to the end
}

namespace {

// Things due at far-apart times: a routine waiting for seconds, a delayed call that starts a
// routine stepping every frame for a while and a tween; each notes the frame and the time.
struct Timeline : Behaviour {
    // Both vectors belong to the Timed that built the scene; this component only adds to them.
    std::vector<std::string>* notes = nullptr;
    std::vector<double>* times = nullptr;
    double first = 0, second = 0;
    void Note(const std::string& what) {
        Engine& e = GetEngine();
        // Six decimals are much finer than a frame, so notes from different frames never read the
        // same.
        notes->push_back(what + "@" + std::to_string(e.FrameCount()) + ":" +
                         fmt::format("{:.6f}", e.Time()));
        times->push_back(e.Time());
    }
    Routine Waits() {
        co_await Seconds{first};
        Note("seconds");
    }
    // Gives four notes in four successive frames, since each is followed by a wait for the next
    // frame.
    Routine Steps() {
        for (int i = 0; i < 4; ++i) {
            Note("step");
            co_await NextFrame{};
        }
    }
    // The delay is narrowed to float, which costs nothing here: 2000.5 and 599990 are both exact
    // as floats.
    void Start() override {
        StartRoutine(Waits());
        Invoke(
            [this] {
                Note("call");
                StartRoutine(Steps());
                TweenScale(GetElement(), 2.0f, 0.05f)->OnComplete([this] { Note("tween"); });
            },
            float(second));
    }
};

struct Timed {
    Engine engine;
    Application app{engine};
    std::vector<std::string> notes;
    std::vector<double> times;
    Timed(double first, double second) {
        // The fields are filled in after the component is added. That works because Start(), which
        // reads first and second, runs later, when the engine steps.
        auto* t = engine.CreateRoot("clock")->AddComponent<Timeline>();
        t->notes = &notes;
        t->times = &times;
        t->first = first;
        t->second = second;
    }
};

}  // namespace

TEST(TextPlayer, ALongWaitSkipsIdleFramesWithTheSameOutcomeAsSteppingThem) {
    Timed played(1000.25, 2000.5);
    std::istringstream in("wait 3000\n");
    std::ostringstream out;
    TextPlayerOptions o;
    o.commands = &in;
    o.out = &out;
    o.quitAtEnd = false;
    TextPlayer(played.engine, played.app, o).Run();
    // One note from the waiting routine, one from the call, four steps and one from the tween make
    // seven.
    ASSERT_EQ(played.notes.size(), 7u);

    // Every frame stepped, up to the same frame.
    Timed stepped(1000.25, 2000.5);
    while (stepped.engine.FrameCount() < played.engine.FrameCount()) stepped.engine.Frame(o.step);
    // The notes carry frame numbers and times, so equality means that skipping neither lost an
    // event nor moved one by a frame.
    EXPECT_EQ(played.notes, stepped.notes);
    // The doubles are compared exactly: skipped frames must add up to the same rounded clock value
    // as stepped ones.
    EXPECT_EQ(played.engine.Time(), stepped.engine.Time());
}

TEST(TextPlayer, AWaitLongerThanAFloatCountsEnds) {
    // A float clock stops growing by a sixtieth at 2^19 s.
    Timed played(550000, 599990);
    std::istringstream in("wait 600000\n");
    std::ostringstream out;
    TextPlayerOptions o;
    o.commands = &in;
    o.out = &out;
    o.quitAtEnd = false;
    TextPlayer(played.engine, played.app, o).Run();
    ASSERT_EQ(played.notes.size(), 7u);
    // Each in the first frame of its time (counted from the frame that started them).
    const double frame = o.step;
    // The wait begins in the first frame, when the clock already shows one step. The two bounds
    // are one step apart, so they allow a single frame.
    EXPECT_GE(played.times[0], 550000 + frame);
    EXPECT_LT(played.times[0], 550000 + 2 * frame);
    EXPECT_GE(played.times[1], 599990 + frame);
    EXPECT_LT(played.times[1], 599990 + 2 * frame);
    EXPECT_GE(played.engine.Time(), 600000);
}

TEST(TextPlayer, TerminalTextShowsMarkupStylesOnlyWithAnsi) {
    auto runs = ParseRichText("a <b>b</b> <color=red>c</color> <i>d</i>");
    EXPECT_EQ(TerminalText(runs, RichRgba(0, 0, 0), false), "a b c d");
    // Each styled run opens with its own code and closes with a reset: 1 is bold, 3 is italic, and
    // 38;2;255;0;0 is red as a 24-bit colour.
    EXPECT_EQ(TerminalText(runs, RichRgba(0, 0, 0), true),
              "a \x1b[1mb\x1b[0m \x1b[38;2;255;0;0mc\x1b[0m \x1b[3md\x1b[0m");
}

TEST(Random, SameSeedSameDraws) {
    Random::InitState(42);
    std::vector<int> a;
    for (int i = 0; i < 5; ++i) a.push_back(Random::Range(1, 7));
    float v = Random::Value();
    // After seeding again, the draws must be made in the same order as before: five ranges, then
    // one value.
    Random::InitState(42);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Random::Range(1, 7), a[i]);
    EXPECT_EQ(Random::Value(), v);
    for (int i = 0; i < 1000; ++i) {
        int r = Random::Range(1, 7);
        // The upper end is excluded, so Range(1, 7) gives 1 to 6 like a die.
        ASSERT_TRUE(r >= 1 && r < 7);
        float f = Random::Value();
        ASSERT_TRUE(f >= 0 && f < 1);
    }
}

TEST(TextPlayer, ALongDropDownListsTheOptionsAroundTheChosenOneAndPicksAny) {
    Engine engine;
    Application app{engine};
    auto* dropdown = engine.CreateRoot("list")->AddComponent<Dropdown>();
    std::vector<std::string> labels;
    for (int i = 1; i <= 100; ++i) labels.push_back("p" + std::to_string(i));
    dropdown->AddOptions(labels);
    // Values count from zero, so 49 chooses p50. Setting it without notice fires no change event.
    dropdown->SetValueWithoutNotify(49);
    std::string line = ComposeTextScreen(engine, false).controls.at(0).line;
    // Twenty options are listed around the chosen one: ten before it (40 to 49), p50 itself and
    // nine after it (51 to 59). An ellipsis stands at each end that is cut off.
    std::string expected = "<p50> (… | 40: p40";
    for (int i = 41; i <= 59; ++i)
        expected += " | " + std::to_string(i) + ": p" + std::to_string(i);
    expected += " | …; 100 voci)";
    EXPECT_EQ(line, expected);
    dropdown->SetValueWithoutNotify(0);
    line = ComposeTextScreen(engine, false).controls.at(0).line;
    // Nothing comes before the first option, so the list shifts to 1 to 20, still twenty long, and
    // has an ellipsis only at its end.
    EXPECT_EQ(line.rfind("<p1> (1: p1 | 2: p2 | ", 0), 0u) << line;
    EXPECT_NE(line.find(" | 20: p20 | …; 100 voci)"), std::string::npos) << line;

    // Option 100 is outside the listed twenty, yet it can be picked by its number; it becomes
    // value 99.
    std::istringstream in("pick 100\n");
    std::ostringstream out;
    TextPlayerOptions o;
    o.commands = &in;
    o.out = &out;
    TextPlayer player(engine, app, o);
    player.Run();
    EXPECT_EQ(dropdown->Value(), 99);
}
