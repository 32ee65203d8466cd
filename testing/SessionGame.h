// One headless game session for the benchmarks: the player's session (game manager, book
// controller, the rules' moves) over screens that do what the real ones ask of the play
// state (the view tests every requirement while it makes the buttons), on a generated
// chapter of 400 paragraphs plus two paragraphs with five modifiers and three requirements
// each, entered in turn by `Change`.
#pragma once

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "base/Log.h"
#include "engine/Engine.h"
#include "services/MemoryPreferenceStore.h"
#include "session/BookController.h"
#include "session/GameManager.h"
#include "session/GameSession.h"
#include "session/ports/IBookPopups.h"
#include "session/ports/IBookView.h"
#include "session/ports/ICharacterFooter.h"
#include "session/ports/IHeaderController.h"
#include "testing/ChapterGenerator.h"
#include "testing/TextStubs.h"

namespace bivio::bench {

// Plays a book held in memory by going back and forth between two paragraphs that name each other
// as `next`. The constructor of `Game` assembles the texts, builds the session over the small
// screens below and starts it on bench-a. `Change` then fires the view's click event with choice
// 0, so the order of the choices written here matters: the first must lead to `next`. The screens
// add what they read to counters, and the popups end the program if one is asked for.
std::string Paragraph(const std::string& label, const std::string& next) {
    // The requirements are chosen to stay met over many visits: Forza starts at 10 and gains 1
    // each time against a limit of 1, monete starts at 3 and gains 2, and Vita falls from
    // 1000000000, well below 2000000000.
    return "#" + label +
           "\n"
           "Il vento porta l'odore del mare e della pioggia. Davanti a te il sentiero si divide:\n"
           "a sinistra sale verso la <b>torre</b>, a destra scende verso il fiume.\n"
           "@modificatore PERSONAGGIO Forza +1\n"
           "@modificatore PERSONAGGIO Vita -1\n"
           "@modificatore INVENTARIO monete +2\n"
           "@modificatore INVENTARIO spada 1\n"
           "@modificatore PERSONAGGIO Astuzia +1\n"
           "@scelta [Sali verso la torre] #" +
           next +
           " @req PERSONAGGIO Forza MAGGIORE 1\n"
           "@scelta [Paga il barcaiolo] #" +
           next +
           " @req INVENTARIO monete MAGGIORE_UGUALE 1\n"
           "@scelta [Corri] #" +
           next +
           " @req PERSONAGGIO Vita MINORE 2000000000\n"
           "@scelta [Torna indietro] #1\n\n";
}

struct View : IBookView {
    Event<std::shared_ptr<Choice>> clicked;
    int clickable = 0;
    void Render(const Page& page) override {
        // IsChoiceable is asked for each choice, met or not, so a drawing costs the full set of
        // tests.
        for (const auto& choice : page.Choices) clickable += choice->IsChoiceable() ? 1 : 0;
    }
    Event<std::shared_ptr<Choice>>& OnChoiceButtonClicked() override { return clicked; }
};
struct Header : IHeaderController {
    std::size_t seen = 0;
    void Render(const Page& page, const std::string& title) override {
        seen += page.Label.size() + title.size();
    }
};
struct Footer : ICharacterFooter {
    std::int64_t sum = 0;
    void Show() override {}
    // Calls `done` before returning, so whatever follows the hide needs no further frame.
    void Hide(std::function<void()> done) override { done(); }
    void Render(const std::shared_ptr<Character>& c) override {
        // There may be no character to show; the sum is then left as it was.
        if (c)
            for (const auto& stat : c->Stats) sum += stat->Value();
    }
};
// The bench paragraphs ask for no dialog, dice, badge or score, so a call here means the run has
// left its path; aborting is better than timing something else.
struct Popups : IBookPopups {
    IInputDialog* CreateInputDialog() override { std::abort(); }
    IMinigameDice* CreateMinigameDice() override { std::abort(); }
    IBadgeEarned* CreateBadgeEarned() override { std::abort(); }
    IScore* CreateScore() override { std::abort(); }
};

struct Game {
    explicit Game(bool hasHistory) {
        // The quiet log and the fresh store are in place before the session is built, so building
        // it already runs with them.
        Log::SetQuiet(true);
        PreferenceStore::Install(std::make_shared<MemoryPreferenceStore>());
        auto texts = std::make_shared<test::MapTexts>();
        std::string chapter = bench::GenerateChapter(400);
        // Cuts the text from its last end marker on, so that the two added paragraphs come before
        // the marker, which is then written again. Without a marker in the generated text, erase
        // would throw.
        chapter.erase(chapter.rfind("@fineDelFile"));
        chapter += Paragraph("bench-a", "bench-b") + Paragraph("bench-b", "bench-a");
        chapter += "@fineDelFile\n";
        texts->texts["Book/Capitolo"] = chapter;
        texts->texts["Book/Personaggi"] =
            "@personaggio inizio eroe\n"
            "@caratteristica Forza 10 rank\n@caratteristica Vita 1000000000 rank\n"
            "@caratteristica Astuzia 3\n@caratteristica Fortuna 4\n@caratteristica Magia 5\n"
            "@personaggio fine eroe\n";
        // The @history line is the only difference between the two kinds of game, so their timings
        // can be compared.
        texts->texts["Book/Meta"] = std::string("@titolo [Il bivio]\n@inventario monete 3\n") +
                                    (hasHistory ? "@history\n" : "");
        // The ports hold addresses of this object's own members, so the screens must live as long
        // as the session uses them.
        GamePorts ports{.view = &view, .popups = &popups, .header = &header, .footer = &footer};
        game = &GameSession::Build(*engine->CreateRoot("GameManager"), texts, ports);
        controller = game->GetBookController();
        // Starting from a status goes straight to bench-a, without playing through the generated
        // paragraphs. A refused start aborts, since `Change` needs a current page.
        GameStatus status;
        status.CurrentLabel = "bench-a";
        status.Character = controller->Data().GetCopyOfCharacter("eroe");
        if (!game->StartFromStatus(std::move(status))) std::abort();
    }
    ~Game() {
        // The engine goes first, while the screens, the static events and the store are still
        // there for anything that is torn down with it.
        engine.reset();
        StaticEvents::ResetAll();
        PreferenceStore::Install(nullptr);
    }
    // Clicks the first choice of the current paragraph (to the other bench paragraph).
    void Change() { view.clicked.Invoke(controller->CurrentPage()->Choices[0]); }

    View view;
    Header header;
    Footer footer;
    Popups popups;
    // Declared after the screens and created before the constructor's body runs, which needs it
    // for the root object.
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    // Plain pointers into the built session; nothing here deletes them, and they are not to be
    // used once the engine is gone.
    GameManager* game = nullptr;
    BookController* controller = nullptr;
};

}  // namespace bivio::bench
