// The score screen of a book in the real window, for the screenshot test and for a look by
// eye: plays the book headless to its first paragraph, gives the game a character and the
// badges, opens the score screen of the book's best ranked ending as the book controller
// does, then renders --frames frames and writes the last one to --screenshot.
#include <CLI/CLI.hpp>

#include <iostream>
#include <memory>

#include "base/Debugger.h"
#include "base/Event.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "front/Player.h"
#include "front/WindowModule.h"
#include "model/BadgeList.h"
#include "model/EndOfTheStory.h"
#include "rules/Transition.h"
#include "services/Audio.h"
#include "services/EngineServices.h"
#include "services/MemoryPreferenceStore.h"
#include "services/PreferenceStore.h"
#include "services/Resources.h"
#include "session/BookController.h"
#include "session/GameManager.h"
#include "ui/PlayerScene.h"
#include "ui/book/BookScreen.h"
#include "ui/score/Score.h"

using namespace bivio;

namespace {

// The ranked ending with the most points.
std::shared_ptr<EndOfTheStory> BestRankedEnding(const Book& book) {
    // Stays null when the book has no ranked ending. Only a strictly higher Final replaces the
    // current best, so on a tie the first one met wins: with 10, 30 and 30 the result is the first
    // 30. Choices that are not endings fail the cast and are passed over.
    std::shared_ptr<EndOfTheStory> best;
    for (const auto& [label, page] : book.Pages)
        for (const auto& choice : page->Choices)
            if (auto ending = std::dynamic_pointer_cast<EndOfTheStory>(choice))
                if (ending->HasRank && (!best || ending->Final > best->Final)) best = ending;
    return best;
}

int Run(const std::string& resourcesDir, const std::string& bookDir, const std::string& character,
        bool allActions, bool rate, PlayerOptions options) {
    Debugger debugger;
    // Installed before the scene is built, so the game started here saves into memory and not into
    // a player's stored preferences.
    PreferenceStore::Install(std::make_shared<MemoryPreferenceStore>());
    int status = 0;
    {
        Engine engine;
        Application app(engine);
        auto resources = std::make_shared<Resources>(resourcesDir);
        resources->SetBookFolder(bookDir);
        SetResources(engine, resources);
        SetAudio(engine, std::make_shared<RecordingAudio>());
        PlayerScene scene = PlayerScene::Build(engine);
        // Engine time runs on here and again after NewGame, so that the start-up and then the
        // first paragraph can settle before the next step relies on them.
        engine.RunFor(2.5f);
        if (!scene.game->NewGame()) {
            std::cerr << "The book cannot be started\n";
            return 1;
        }
        engine.RunFor(2.5f);
        GameManager& game = *scene.game;
        // The character and badges go in after NewGame, which sets up the play state, and before
        // the rules run below, because those work on a clone taken at that moment.
        game.SetCharacter(character);
        auto badges = std::make_shared<BadgeList>();
        badges->Add(std::make_shared<Badge>("gatti", "Amico dei gatti", 5, ""));
        badges->Add(std::make_shared<Badge>("campana", "Voce della campana", 5, ""));
        game.SetBadges(badges);
        BookController* controller = game.GetBookController();
        // A missing controller gives a null ending as well, so both cases end in the same message
        // and exit status 1.
        auto ending = controller ? BestRankedEnding(*controller->GetBook()) : nullptr;
        if (!ending) {
            std::cerr << "The book has no ranked ending\n";
            return 1;
        }
        // What the rules give the score screen when the reader takes that ending.
        Step step = Transition::Choose(controller->Data(),
                                       PlayState{game.GetGameStatus()->Clone(), nullptr}, ending,
                                       game.GetState());
        const auto* asked = step.Find<effect::ShowScore>();
        if (!asked) {
            std::cerr << "The ranked ending gives no score screen\n";
            return 1;
        }
        controller->CreateScore(*asked, [] {});
        // Either lookup may come back null; the two flags then do nothing and the window still
        // opens.
        Element* canvas = engine.FindWithTag(GameManager::UICANVAS_TAG);
        Score* score = canvas ? canvas->GetComponentInChildren<Score>() : nullptr;
        if (score && allActions)
            score->settings = {"libri@example.org", "https://example.org/libri/",
                               "https://example.org", "https://social.example/libri"};
        if (score && rate) {
            // Gives the newly created screen one frame before the prompt is opened on it. The
            // addresses are already set by then.
            engine.Frame(1.0f / 60);
            score->Rate();
        }
        // Chosen only now, since everything up to here ran without a window.
        WindowModule::Use(bivio_window_module());  // linked in
        status = RunPlayer(engine, app, options);
    }
    // The inner block has ended, so the engine and its scene are already destroyed when the static
    // events and the store are taken away from under them.
    StaticEvents::ResetAll();
    PreferenceStore::Install(nullptr);
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Shows the score screen of a book in a window"};
    std::string resourcesDir = BIVIO_RESOURCES_DIR;
    // Built from the compiled-in folder, not from --resources: giving that option alone changes
    // the resources but still plays the bundled book.
    std::string bookDir = std::string(BIVIO_RESOURCES_DIR) + "/Book";
    std::string character = "tobia";
    PlayerOptions options;
    bool allActions = false, rate = false;
    cli.add_flag("--all-actions", allActions, "Set example addresses, so every action shows");
    cli.add_flag("--rate", rate, "Open the review prompt");
    cli.add_option("--resources", resourcesDir, "The app's resources folder");
    cli.add_option("--book", bookDir, "The book folder");
    cli.add_option("--character", character, "The character the game ends with");
    cli.add_option("--screenshot", options.window.screenshot, "Write the last frame to this PNG");
    cli.add_option("--frames", options.window.frames, "Frames to render before the screenshot");
    cli.add_option("--width", options.window.width, "Window width");
    cli.add_option("--height", options.window.height, "Window height");
    // Returns from main by itself on --help or a bad option, so Run sees only parsed values.
    CLI11_PARSE(cli, argc, argv);
    return Run(resourcesDir, bookDir, character, allActions, rate, options);
}
