/*
 * Plays scripted commands against small element trees built in code, then compares the printed
 * transcript, the events recorded by the controls' handlers and the engine's clock with exact
 * expectations. The two screen fixtures own their engine and app, and their Play methods feed a
 * string to a TextPlayer and return what it printed. The engine outlives the player, so tests can
 * still read frame counts, control values and recorded events after the run. Transcripts and frame
 * numbers are matched literally, so a control added to a shared fixture changes several tests.
 * Wrapping, terminal styling, drop-down lines and seeded random draws are checked by direct calls.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <sstream>

#include "base/Random.h"
#include "engine/Application.h"
#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/Engine.h"
#include "engine/Tween.h"
#include "engine/controls/Button.h"
#include "engine/controls/Dropdown.h"
#include "engine/controls/InputField.h"
#include "engine/controls/Label.h"
#include "engine/controls/TextRole.h"
#include "front/text/TextPlayer.h"
#include "services/WebRequest.h"

using namespace bivio;

namespace {

// Quits the app on the back key, as the app's lifecycle does.
struct QuitOnBack : Behaviour {
    void Update() override {
        if (Application::Instance->BackKeyDown()) Application::Instance->Quit();
    }
};

// Puts the label on a new child, which leaves the parent free to carry a control of its own. The
// returned pointer is borrowed from the tree; the fixtures keep some of them to change the text
// during play.
Label* AddLabel(Element& parent, const char* name, std::string text) {
    auto* l = parent.AddChild(name)->AddComponent<Label>();
    l->text = std::move(text);
    return l;
}

// The caption is a label on a child of the button's element. Tests that rewrite a caption rely on
// this, reaching it with GetComponentInChildren from the button's element.
Button* AddButton(Element& parent, const char* name, std::string caption) {
    Element* e = parent.AddChild(name);
    AddLabel(*e, "caption", std::move(caption));
    return e->AddComponent<Button>();
}

// A small screen: a text, two buttons (one that cannot be clicked), an input field with a
// placeholder and a drop-down; and a screen faded out that must not show.
struct SmallScreen {
    // Declared before the app, which takes a reference to it, so the app is also destroyed first.
    Engine engine;
    Application app{engine};
    Label* text;
    CanvasGroup* group;
    InputField* field;
    Dropdown* dropdown;
    std::vector<std::string> events;
    // Stays negative if the button is never clicked, so the test's check for a time above 1.0 also
    // catches a lost click.
    double clickedAt = -1;

    SmallScreen() {
        Element* root = engine.CreateRoot("Book");
        root->AddComponent<QuitOnBack>();
        group = root->AddComponent<CanvasGroup>();
        text = AddLabel(*root, "text", "Sei nella <b>sala</b> <sprite name=torcia>");
        Button* north = AddButton(*root, "north", "Vai a <i>nord</i>");
        // The handlers capture this, so the fixture must stay where it was constructed. The frame
        // number in the event pins down when the click arrived, not just that it did.
        north->OnClick.Add([this] {
            events.push_back("north@" + std::to_string(engine.FrameCount()));
            text->text = "Sei a nord";
            // A transition: the next command waits for it.
            TweenAlpha(*group, 0.5f, 1.0f);
        });
        // A choice that cannot be clicked still takes its number: it is listed as 2 and the button
        // after it stays 3.
        AddButton(*root, "door", "Porta chiusa")->interactable = false;
        Button* again = AddButton(*root, "again", "Guarda");
        again->OnClick.Add([this] { clickedAt = engine.Time(); });

        Element* input = root->AddChild("input");
        field = input->AddComponent<InputField>();
        // The content type filters what is typed: the command "type 4x2" loses its x and reaches
        // OnSubmit as "42".
        field->contentType = ContentType::IntegerNumber;
        field->placeholder = AddLabel(*input, "placeholder", "Un numero");
        // Starts empty, which is why the first screens show the placeholder as {Un numero} until
        // something is typed.
        field->textComponent = AddLabel(*input, "typed", "");
        field->OnSubmit.Add([this](const std::string& s) { events.push_back("submit " + s); });

        Element* list = root->AddChild("list");
        dropdown = list->AddComponent<Dropdown>();
        dropdown->AddOptions({"uno", "due"});
        // The handler gets an index counted from zero while commands count from one, so "pick 2"
        // is recorded as "pick 1".
        dropdown->OnValueChanged.Add(
            [this](int v) { events.push_back("pick " + std::to_string(v)); });

        // A second root that is active but fully transparent. The exact transcript would fail if
        // its title were printed.
        Element* hidden = engine.CreateRoot("Cover");
        hidden->AddComponent<CanvasGroup>()->SetAlpha(0);
        AddLabel(*hidden, "title", "Copertina");
    }

    // Runs the whole script before returning. The options hold plain pointers to the two local
    // streams, so these are declared before the player and outlive it. With quitAtEnd false the
    // app is left running for the caller to inspect.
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
    // The two lines starting with # leave no echo, even when indented. "1" clicks, "2" is refused,
    // "balla" and the out-of-range "pick 9" get the hint, and "3" clicks a button that changes
    // nothing on screen, so nothing is redrawn after its echo.
    std::string out = s.Play(
        "# notes are skipped\n1\n2\n  # even indented\nballa\n3\ntype 4x2\npick 2\npick 9\nwait "
        "0.5\n");
    const std::string hint = std::string(TEXT_PLAYER_HINT) + "\n";
    // Printed as one block whenever any control or text has changed, including the lines that
    // stayed the same: here at the start and after "1", "type 4x2" and "pick 2".
    const std::string controls =
        "[1] Vai a nord\n"
        "[2] Porta chiusa (non disponibile)\n"
        "[3] Guarda\n";
    // A text that stays is not printed again: after the first move only the controls change.
    EXPECT_EQ(out, std::string(TEXT_PLAYER_WELCOME) + "\n" + "Sei nella sala [torcia]\n" +
                       controls +
                       "{Un numero}\n"
                       "<uno> (1: uno | 2: due)\n"
                       "> 1\n\n"
                       "Sei a nord\n" +
                       controls +
                       "{Un numero}\n"
                       "<uno> (1: uno | 2: due)\n"
                       "> 2\n"
                       "La scelta 2 non è disponibile.\n"
                       "> balla\n" +
                       hint + "> 3\n" + "> type 4x2\n\n" + controls +
                       "{42}\n"
                       "<uno> (1: uno | 2: due)\n"
                       "> pick 2\n\n" +
                       controls +
                       "{42}\n"
                       "<due> (1: uno | 2: due)\n"
                       "> pick 9\n" +
                       hint + "> wait 0.5\n> \n");
    // Refused and misunderstood commands must leave no event. The first click has to land exactly
    // in frame 4, so a change in how many frames the player runs before its first command shows up
    // here.
    EXPECT_EQ(s.events, (std::vector<std::string>{"north@4", "submit 42", "pick 1"}));
    // The click on "Guarda" waited for the one-second fade the first one started.
    EXPECT_GT(s.clickedAt, 1.0);
    EXPECT_TRUE(s.app.IsQuitting());
    // Counts the notifications as well as checking the flag, so quitting twice would fail.
    EXPECT_EQ(quits, 1);
}

namespace {

// An entry is reached by its word instead of a number: it prints as "[scheda] Tobia" and takes no
// place in the numbering of the choices. TextRoleOf gives a reference, so the role is edited in
// place on the button's element.
Button* AddEntry(Element& parent, const char* name, std::string caption, const char* word) {
    Button* b = AddButton(parent, name, std::move(caption));
    TextRole& role = TextRoleOf(b->GetElement());
    role.kind = TextRole::Kind::Entry;
    role.word = word;
    return b;
}

// A paragraph as the book screen shows it: a title, the text, a row of statistics, choices
// (a timed one, an ending), the avatar and the menu as entries; and a prompt that opens over
// it, blocking its controls.
struct PageScreen {
    Engine engine;
    Application app{engine};
    std::vector<std::string> events;
    Label* text;
    Label* courage;
    Button* jump;
    CanvasGroup* book;
    Element* dialog;

    PageScreen() {
        Element* root = engine.CreateRoot("Book");
        root->AddComponent<QuitOnBack>();
        // Switching this group's interactable flag off takes all the book's buttons out of reach
        // at once, without touching each button's own flag. A choice disabled earlier is therefore
        // still disabled when the group comes back.
        book = root->AddComponent<CanvasGroup>();
        AddLabel(*root, "title", "La Lanterna");
        text = AddLabel(*root, "text", "Grifo sta salendo.");
        Element* stats = root->AddChild("stats");
        // A row prints its children on one line, each as its labels joined by a space, with a dot
        // between them: "Coraggio 6 · Salute 7".
        TextRoleOf(*stats).kind = TextRole::Kind::Row;
        Element* c = stats->AddChild("courage");
        AddLabel(*c, "name", "Coraggio");
        courage = AddLabel(*c, "value", "6");
        Element* h = stats->AddChild("health");
        AddLabel(*h, "name", "Salute");
        AddLabel(*h, "value", "7");
        jump = AddButton(*root, "jump", "Salta dalla finestra");
        // The note follows the caption in brackets while the button can be clicked; once it
        // cannot, "(non disponibile)" takes its place.
        TextRoleOf(jump->GetElement()).note = "entro 6 secondi";
        // Changes a text, a statistic and a button in one click, so a single redraw has to show
        // the new sentence, the mark "6 → 7" and the unavailable choice together.
        AddButton(*root, "stay", "Resta")->OnClick.Add([this] {
            text->text = "Grifo ti vede.";
            courage->text = "7";
            // As a countdown that runs out: the button stays, and keeps its number.
            jump->interactable = false;
        });
        // The dialog does not exist yet when this handler is added. It is read through this at the
        // time of the click, when the constructor has long set it.
        AddButton(*root, "ask", "Rispondi")->OnClick.Add([this] {
            dialog->SetActive(true);
            book->interactable = false;
        });
        AddEntry(*root, "avatar", "Tobia", "scheda")->OnClick.Add([this] {
            events.push_back("scheda");
        });
        // A disabled entry is left out of the list and its word is not understood, unlike a
        // disabled choice, which stays listed and is refused by number.
        AddEntry(*root, "menu", "Menu", "menu")->interactable = false;

        dialog = engine.CreateRoot("Dialog");
        dialog->AddComponent<Canvas>()->sortingOrder = 10;
        AddLabel(*dialog, "question", "Quanti rintocchi?");
        Element* input = dialog->AddChild("input");
        auto* field = input->AddComponent<InputField>();
        // As a prompt the field takes a bare line as its answer, so "7" is submitted rather than
        // read as a choice. Buttons beside it are then reached with "press 1".
        TextRoleOf(*input).kind = TextRole::Kind::Prompt;
        field->placeholder = AddLabel(*input, "placeholder", "Inserisci il testo...");
        field->textComponent = AddLabel(*input, "typed", "");
        // Undoes both steps of the "ask" handler; leaving out the second would keep the book's
        // controls blocked after the dialog is gone. The two handlers below capture it by value
        // because this local ends with the constructor.
        auto close = [this] {
            dialog->SetActive(false);
            book->interactable = true;
        };
        field->OnSubmit.Add([this, close](const std::string& typed) {
            events.push_back("answer " + typed);
            close();
        });
        AddButton(*dialog, "cancel", "Annulla")->OnClick.Add([this, close] {
            events.push_back("annulla");
            close();
        });
        // Starts closed, so the first screen is the book alone until "ask" opens the dialog.
        dialog->SetActive(false);
    }

    // A width of zero leaves the option at its default; a positive one is supplied as a function
    // that returns it, which is the form the player asks for.
    std::string Play(const std::string& commands, int width = 0) {
        std::istringstream in(commands);
        std::ostringstream out;
        TextPlayerOptions o;
        o.commands = &in;
        o.out = &out;
        if (width > 0) o.width = [width] { return width; };
        TextPlayer player(engine, app, o);
        EXPECT_EQ(player.Run(), 0);
        return out.str();
    }
};

}  // namespace

TEST(TextPlayer, ChoicesKeepTheirNumbersEntriesHaveTheirWordsAndAPromptTakesABareLine) {
    PageScreen s;
    // "2" disables choice 1, so the following "1" is refused. "scheda" runs its handler without a
    // redraw and "menu" only earns the hint. "3" opens the prompt, where "help" is still a command
    // but "7" is the answer; the second "3" reopens it and "press 1" cancels.
    std::string out = s.Play("2\n1\nscheda\nmenu\n3\nhelp\n7\n3\npress 1\n");
    const std::string entries = "[scheda] Tobia\n";
    EXPECT_EQ(out, std::string(TEXT_PLAYER_WELCOME) +
                       "\n"
                       "La Lanterna\n"
                       "Grifo sta salendo.\n"
                       "Coraggio 6 · Salute 7\n"
                       "[1] Salta dalla finestra (entro 6 secondi)\n"
                       "[2] Resta\n"
                       "[3] Rispondi\n" +
                       entries +
                       // The title stays and is not repeated; the change is marked.
                       "> 2\n\n"
                       "Grifo ti vede.\n"
                       "Coraggio 6 → 7 · Salute 7\n"
                       "[1] Salta dalla finestra (non disponibile)\n"
                       "[2] Resta\n"
                       "[3] Rispondi\n" +
                       entries +
                       "> 1\n"
                       "La scelta 1 non è disponibile.\n"
                       "> scheda\n"
                       // A menu that does nothing is not there to be pressed.
                       "> menu\n" +
                       TEXT_PLAYER_HINT +
                       "\n"
                       // The prompt over the page: the page is not repeated, its controls
                       // are out of reach and not listed.
                       "> 3\n\n"
                       "Quanti rintocchi?\n"
                       "{Inserisci il testo...}\n"
                       "[1] Annulla\n" +
                       TEXT_PLAYER_ANSWER +
                       "\n"
                       "> help\n" +
                       TEXT_PLAYER_HELP +
                       // A number is the answer while the prompt is open.
                       "> 7\n\n"
                       "[1] Salta dalla finestra (non disponibile)\n"
                       "[2] Resta\n"
                       "[3] Rispondi\n" +
                       entries +
                       // Opened again, the prompt is printed again (the field keeps what
                       // this one was given).
                       "> 3\n\nQuanti rintocchi?\n{7}\n[1] Annulla\n" + TEXT_PLAYER_ANSWER +
                       "\n> press 1\n\n" +
                       "[1] Salta dalla finestra (non disponibile)\n"
                       "[2] Resta\n"
                       "[3] Rispondi\n" +
                       entries + "> \n");
    // The two ways of closing the prompt are told apart here: the submitted answer first, the
    // cancel button second.
    EXPECT_EQ(s.events, (std::vector<std::string>{"scheda", "answer 7", "annulla"}));
}

TEST(TextPlayer, ARowMarksTheChangesOfEachPositionWhateverTheNamesAre) {
    // Two statistics may share a name: only the one that changed is marked.
    PageScreen s;
    // Climbs from the value label to its statistic and then to the row, and takes the second
    // statistic. The first label found there is its name, because the fixture adds the name before
    // the value; swapping them would overwrite the 7 instead.
    s.courage->GetElement()
        .Parent()
        ->Parent()
        ->Children()[1]
        ->GetComponentInChildren<Label>()
        ->text = "Coraggio";
    std::string out = s.Play("2\n");
    EXPECT_NE(out.find("Grifo sta salendo.\nCoraggio 6 · Coraggio 7\n"), std::string::npos) << out;
    // Matching by name could compare the second statistic's 7 with the first one's 6. By position,
    // 6 against 7 is marked and 7 against 7 is not.
    EXPECT_NE(out.find("Grifo ti vede.\nCoraggio 6 → 7 · Coraggio 7\n"), std::string::npos) << out;
}

namespace {

// Waits in the background for a request that some frames later gets its answer, then shows it.
struct BackgroundFetch : Behaviour {
    // Shared between this component, which completes it, and the routine waiting on it.
    std::shared_ptr<WebRequest> request = std::make_shared<WebRequest>("https://x.example/");
    Label* shown = nullptr;
    int framesToAnswer = 30;
    void Start() override { StartRoutine(Fetch()); }
    void Update() override {
        // The counter goes on below zero afterwards, so the equality holds in one update only and
        // the request is completed once.
        if (--framesToAnswer == 0) request->Complete({.ok = true, .body = "risposta"});
    }
    Routine Fetch() {
        co_await WebRequest::Wait(request, WebRequest::Kind::Background);
        // The label is first used here, after the wait, so the test may set it once the component
        // has been added.
        shown->text = request->Response().body;
    }
};

}  // namespace

TEST(TextPlayer, ACommandFileWaitsForABackgroundRequestThatIsNotBusyWork) {
    SmallScreen s;
    auto* fetch = s.text->GetElement().AddComponent<BackgroundFetch>();
    fetch->shown = s.text;
    // Two frames let the routine start and reach its wait, well short of the 30 updates that bring
    // the answer. Without them there would be no background work to observe yet.
    s.engine.Frame(1.0f / 60);
    s.engine.Frame(1.0f / 60);
    // Not busy work: a person's screen would not wait for it.
    EXPECT_FALSE(s.engine.IsBusy());
    EXPECT_TRUE(s.engine.HasBackgroundWork());
    // A command file plays the same every time: its first screen comes with the answer.
    std::string out = s.Play("");
    EXPECT_EQ(out.find("Sei nella sala"), std::string::npos) << out;
    EXPECT_NE(out.find(std::string(TEXT_PLAYER_WELCOME) + "\nrisposta\n"), std::string::npos)
        << out;
    EXPECT_FALSE(s.engine.HasBackgroundWork());
}

TEST(TextPlayer, TextIsWrappedToTheWidthWithChoicesIndentedUnderTheirLabel) {
    PageScreen s;
    s.text->text = "Grifo sta salendo le scale.\n\nLa finestra dà sul rio.";
    std::string out = s.Play("", 16);
    // "Grifo sta salendo" would take 17 columns, one too many, so it breaks after "sta". The empty
    // line between paragraphs is kept. Continuations of a choice are indented by 4, the width of
    // "[1] ", and that indent counts towards the 16.
    EXPECT_NE(out.find("Grifo sta\nsalendo le\nscale.\n\nLa finestra dà\nsul rio.\n"
                       "Coraggio 6 ·\nSalute 7\n"
                       "[1] Salta dalla\n    finestra\n    (entro 6\n    secondi)\n"),
              std::string::npos)
        << out;
}

TEST(TextPlayer, WrapTextBreaksAtSpacesCountingCharactersNotBytesOrEscapes) {
    struct Case {
        const char* text;
        int width, indent;
        const char* wrapped;
    };
    // "uno due" fills a width of 7 exactly, so the limit is inclusive. "città è" is 7 characters
    // but 9 bytes, and would break too early at 8 if bytes were counted. The bold word with " e"
    // shows 11 columns, its two escapes adding 8 bytes that must not count. A word longer than the
    // width stays whole, and a trailing space is dropped.
    const Case cases[] = {
        {"uno due tre", 7, 0, "uno due\ntre"},
        {"uno due tre", 0, 0, "uno due tre"},  // no width: as it is
        {"città è là", 8, 0, "città è\nlà"},   // accented letters take one column
        {"\x1b[1mgrassetto\x1b[0m e", 11, 0, "\x1b[1mgrassetto\x1b[0m e"},
        {"precipitevolissimevolmente sì", 10, 0, "precipitevolissimevolmente\nsì"},
        {"a\n\nb c", 1, 0, "a\n\nb\nc"},
        {"[1] Salta dalla finestra", 12, 4, "[1] Salta\n    dalla\n    finestra"},
        {"fine ", 10, 0, "fine"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WrapText(c.text, c.width, c.indent), c.wrapped) << c.text << " at " << c.width;
}

TEST(TextPlayer, CanLeaveTheAppRunningAfterTheLastCommand) {
    // As before a screenshot: the screen the commands reach stays, settled.
    SmallScreen s;
    // No command follows the click, so nothing but the player's own settling can bring the fade to
    // its end before Play returns.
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
    // Both lists belong to the Timed struct and must be set before the first note is taken.
    std::vector<std::string>* notes = nullptr;
    std::vector<double>* times = nullptr;
    double first = 0, second = 0;
    // The text form, with frame number and six decimals, lets two runs be compared as lists; the
    // raw time is kept beside it for range checks.
    void Note(const std::string& what) {
        Engine& e = GetEngine();
        notes->push_back(what + "@" + std::to_string(e.FrameCount()) + ":" +
                         fmt::format("{:.6f}", e.Time()));
        times->push_back(e.Time());
    }
    Routine Waits() {
        co_await Seconds{first};
        Note("seconds");
    }
    // Gives four notes in successive frames. While it runs no frame is idle, so a skip that jumped
    // over one would change the frame numbers noted.
    Routine Steps() {
        for (int i = 0; i < 4; ++i) {
            Note("step");
            co_await NextFrame{};
        }
    }
    // Both delays count from the same frame. A full run leaves seven notes: one for the seconds,
    // one for the call, four steps and one for the tween. The call's delay is narrowed to float,
    // which holds the values used here, 2000.5 and 599990, exactly.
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
    // The component gets the addresses of this struct's vectors, so a Timed must not be moved. The
    // delays are filled in before any frame runs, as Start reads them.
    Timed(double first, double second) {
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
    // Seven notes show that everything due within the 3000 seconds has happened; comparing two
    // equally incomplete runs would prove little.
    ASSERT_EQ(played.notes.size(), 7u);

    // Every frame stepped, up to the same frame.
    Timed stepped(1000.25, 2000.5);
    while (stepped.engine.FrameCount() < played.engine.FrameCount()) stepped.engine.Frame(o.step);
    EXPECT_EQ(played.notes, stepped.notes);
    // Compared without a tolerance: skipping has to arrive at the very same double as adding the
    // step frame by frame.
    EXPECT_EQ(played.engine.Time(), stepped.engine.Time());
}

// At 2^19 = 524288 neighbouring floats are 1/16 apart, so adding 1/60, less than half of that,
// rounds back to the same value and the wait would never end. Both due times lie beyond that
// point.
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
    // Stops the test here if notes are missing, since the lines below index the list.
    ASSERT_EQ(played.notes.size(), 7u);
    // Each in the first frame of its time (counted from the frame that started them).
    const double frame = o.step;
    // The allowed range is one frame wide: due 550000 seconds after the starting frame, the note
    // may come neither before that nor a whole frame late.
    EXPECT_GE(played.times[0], 550000 + frame);
    EXPECT_LT(played.times[0], 550000 + 2 * frame);
    EXPECT_GE(played.times[1], 599990 + frame);
    EXPECT_LT(played.times[1], 599990 + 2 * frame);
    EXPECT_GE(played.engine.Time(), 600000);
}

TEST(TextPlayer, TerminalTextShowsMarkupStylesOnlyWithAnsi) {
    // Black is passed as the base colour, and text in it gets no colour sequence; red becomes
    // 38;2;255;0;0. Each styled run ends with a reset, so no style leaks into the plain spaces
    // between.
    auto runs = ParseRichText("a <b>b</b> <color=red>c</color> <i>d</i>");
    EXPECT_EQ(TerminalText(runs, RichRgba(0, 0, 0), false), "a b c d");
    EXPECT_EQ(TerminalText(runs, RichRgba(0, 0, 0), true),
              "a \x1b[1mb\x1b[0m \x1b[38;2;255;0;0mc\x1b[0m \x1b[3md\x1b[0m");
}

TEST(TextPlayer, ControlCharactersShowEscapedAndOnlyTheMarkupsOwnStylesReachTheTerminal) {
    // A book's text that would set the window's title, write the clipboard, clear the screen
    // or start a C1 sequence, in every kind of text the screen prints, and in a command.
    const std::string raw[] = {"\x1b]", "\x07", "\x1b[31m", "\x1b[2J", "\xc2\x9b", "\x7f"};
    // Bold and reset are absent from the list of forbidden sequences because the markup's own <b>
    // produces them when ansi is on. Everything listed must be missing in both modes.
    for (bool ansi : {false, true}) {
        SmallScreen s;
        s.text->text = "Sala\x1b]0;preso\x07 <b>vuota</b> \x1b[31mrossa\x1b[0m";
        // The text is child 0 of the root, so child 1 is the first button; the fixture's order of
        // construction matters here.
        s.text->GetElement().Parent()->Children()[1]->GetComponentInChildren<Label>()->text =
            "Vai\x1b]52;c;ZWNobw==\x07";
        s.dropdown->ClearOptions();
        // The literal is split because a hex escape takes every hex digit that follows, and the 2
        // of "2J" would become part of it.
        s.dropdown->AddOptions(
            {"uno\xc2\x9b"
             "2J",
             "due\x7f"});
        // An unknown command is echoed after the prompt, so what is typed needs the same escaping
        // as the screen.
        std::istringstream in("balla\x1b[2J\n");
        std::ostringstream out;
        TextPlayerOptions o;
        o.commands = &in;
        o.out = &out;
        o.ansi = ansi;
        TextPlayer player(s.engine, s.app, o);
        player.Run();
        const std::string printed = out.str();
        for (const std::string& r : raw)
            EXPECT_EQ(printed.find(r), std::string::npos) << ::testing::PrintToString(r) << printed;
        const std::string bold = ansi ? "\x1b[1mvuota\x1b[0m" : "vuota";
        // The reset after "vuota" comes from the markup and is real when ansi is on, while the one
        // written in the text after "rossa" must come out as visible characters.
        EXPECT_NE(printed.find("Sala\\x1b]0;preso\\x07 " + bold + " \\x1b[31mrossa\\x1b[0m\n"),
                  std::string::npos)
            << printed;
        EXPECT_NE(printed.find("[1] Vai\\x1b]52;c;ZWNobw==\\x07\n"), std::string::npos) << printed;
        EXPECT_NE(printed.find("(1: uno\\x9b2J | 2: due\\x7f)"), std::string::npos) << printed;
        EXPECT_NE(printed.find("> balla\\x1b[2J\n"), std::string::npos) << printed;
    }
}

TEST(Random, SameSeedSameDraws) {
    Random::InitState(42);
    std::vector<int> a;
    for (int i = 0; i < 5; ++i) a.push_back(Random::Range(1, 7));
    float v = Random::Value();
    // Seeding again restarts the sequence. The draws must then be made in the same order, five
    // ranges and one value, for the results to match.
    Random::InitState(42);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Random::Range(1, 7), a[i]);
    EXPECT_EQ(Random::Value(), v);
    for (int i = 0; i < 1000; ++i) {
        int r = Random::Range(1, 7);
        // The upper bound is excluded: Range(1, 7) gives 1 to 6, like a die.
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
    // Index 49 is the fiftieth option, "p50".
    dropdown->SetValueWithoutNotify(49);
    std::string line = ComposeTextScreen(engine, false).controls.at(0).line;
    // Twenty of the hundred options are listed: ten before the chosen 50, from 40 to 49, then 50
    // itself and nine after it, up to 59. An ellipsis marks each cut end.
    std::string expected = "<p50> (… | 40: p40";
    for (int i = 41; i <= 59; ++i)
        expected += " | " + std::to_string(i) + ": p" + std::to_string(i);
    expected += " | …; 100 voci)";
    EXPECT_EQ(line, expected);
    // At the start of the list the twenty shift to 1 to 20 instead of shrinking, and only the far
    // end is cut.
    dropdown->SetValueWithoutNotify(0);
    line = ComposeTextScreen(engine, false).controls.at(0).line;
    EXPECT_EQ(line.rfind("<p1> (1: p1 | 2: p2 | ", 0), 0u) << line;
    EXPECT_NE(line.find(" | 20: p20 | …; 100 voci)"), std::string::npos) << line;

    // Option 100 is not among those listed around the first, yet it can be picked; its index is
    // 99.
    std::istringstream in("pick 100\n");
    std::ostringstream out;
    TextPlayerOptions o;
    o.commands = &in;
    o.out = &out;
    TextPlayer player(engine, app, o);
    player.Run();
    EXPECT_EQ(dropdown->Value(), 99);
}
