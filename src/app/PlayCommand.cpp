// `bivio play [DIR]` (and `bivio [DIR]`): plays a book, the bundled one without DIR, in the
// window, or in the terminal with --text or when there is no display to open a window on.
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/Command.h"
#include "app/PlayerOptions.h"
#include "app/Preferences.h"
#include "base/Debugger.h"
#include "base/Event.h"
#include "base/Log.h"
#include "base/TerminalOutput.h"
#include "base/TerminationSignals.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "front/Player.h"
#include "front/WindowModule.h"
#include "services/AppInfo.h"
#include "services/Audio.h"
#include "services/EngineServices.h"
#include "services/InAppPicker.h"
#include "services/Picker.h"
#include "services/Resources.h"
#include "services/WebRequest.h"
#include "session/GameManager.h"
#include "session/ports/IApplication.h"
#include "ui/PlayerScene.h"
#include "ui/PlayerTemplates.h"
#include "ui/ReaderMessage.h"
#include "ui/ScreenTemplates.h"
#include "ui/UIController.h"
#include "ui/UIManager.h"
#include "ui/UrlOpener.h"
#include "ui/author/LiveReload.h"
#include "ui/author/PickerPanel.h"
#include "ui/author/PreviewerController.h"

namespace bivio {
namespace {

namespace fs = std::filesystem;

struct PlayArgs {
    std::string dir;
    std::vector<std::string> debug;
    bool watch = false;
    PlayerOptions player;
};

// The developer's switches by name.
const std::map<std::string, bool Debugger::*>& Switches() {
    static const std::map<std::string, bool Debugger::*> switches{
        {"AUTO_PREVIEW", &Debugger::AUTO_PREVIEW},
        {"FOOTER_ANIM", &Debugger::FOOTER_ANIM},
        {"SCREENS_TRANSACTION", &Debugger::SCREENS_TRANSACTION},
        {"GO_BOOK", &Debugger::GO_BOOK},
        {"GAME_STATUS", &Debugger::GAME_STATUS},
        {"SERIALIZATION", &Debugger::SERIALIZATION},
        {"RESET_NEW_BANNER_CACHE", &Debugger::RESET_NEW_BANNER_CACHE},
        {"CHAPTER_LOG", &Debugger::CHAPTER_LOG},
        {"CHARACTER_LOG", &Debugger::CHARACTER_LOG},
        {"META_LOG", &Debugger::META_LOG},
    };
    return switches;
}

PlayArgs& Args() {
    static PlayArgs args;
    return args;
}

// The platform's app as the game flow sees it.
class ApplicationPort : public IApplication {
  public:
    explicit ApplicationPort(Application& app) : app(app) {}
    bool BackKeyPressed() const override { return app.BackKeyDown(); }
    void Quit() override { app.Quit(); }
    Event<>& OnQuitting() override { return app.OnQuitting; }

  private:
    Application& app;
};

// The network and the address opener of a run, given back when it ends (the web client's
// end waits for its workers). Text mode prints addresses where there is no display to open
// them on, and prints what it shares; so does a screenshot run, which never starts a browser.
class OutsideServices {
  public:
    OutsideServices(bool text, bool screenshot) {
        WebClient::Install(WindowModule::MakeWebClient());
        if (screenshot || (text && !WindowModule::DisplayAvailable()))
            IUrlOpener::Install(std::make_shared<PrintingUrlOpener>(terminal));
        else if (text)
            IUrlOpener::Install(
                std::make_shared<PrintingUrlOpener>(terminal, std::make_shared<XdgUrlOpener>()));
        else
            IUrlOpener::Install(std::make_shared<XdgUrlOpener>());
    }
    ~OutsideServices() {
        IUrlOpener::Install(nullptr);
        WebClient::Install(nullptr);
    }
    OutsideServices(const OutsideServices&) = delete;
    OutsideServices& operator=(const OutsideServices&) = delete;

  private:
    // What the printing opener prints is the book's or the publisher's address.
    TerminalOutput terminal{std::cout};
};

// A stable name for a folder: its own name and a hash of its whole path.
std::string FolderKey(const fs::path& dir) {
    std::uint64_t h = 1469598103934665603ull;  // FNV-1a
    for (unsigned char c : dir.string()) h = (h ^ c) * 1099511628211ull;
    std::string name;
    for (char c : dir.filename().string())
        name += (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_') ? c : '_';
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
    return (name.empty() ? "book" : name) + "-" + std::string(hex, 8);
}

int Play(const PlayArgs& args) {
    fs::path bundled = fs::path(ResourcesDir()) / "Book";
    fs::path dir = args.dir.empty() ? bundled : fs::path(args.dir);
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        std::cerr << "bivio: " << dir.string() << " is not a book folder\n";
        return 2;
    }
    dir = fs::weakly_canonical(dir, ec);
    // Every book keeps its own saves: the keys are the same for all books, and a save of one
    // book cannot be continued in another.
    if (fs::weakly_canonical(bundled, ec) != dir)
        SetDefaultPreferencesPath(
            PreferenceStore::DefaultPath(AppInfo::ApplicationId()).parent_path() / "books" /
            FolderKey(dir) / "preferences.sqlite");
    ProgramPreferences();

    const bool text = args.player.text ||
                      (!WindowModule::DisplayAvailable() && args.player.window.screenshot.empty());
    // The terminal and the screenshots stay silent.
    const bool silent = text || !args.player.window.screenshot.empty();
    StartPlayerLog(args.player);
    int status = 0;
    {
        // A signal to end (the terminal closed, Ctrl-C, a kill) quits the game as the reader
        // would, so the reading is saved; the program then ends as the signal says (main).
        TerminationSignals::Catch signals;
        OutsideServices outside(text, !args.player.window.screenshot.empty());
        Debugger debugger;
        for (const auto& name : args.debug) debugger.*Switches().at(name) = true;
        Engine engine;
        Application app(engine);
        ApplicationPort port(app);
        auto resources = std::make_shared<Resources>(ResourcesDir());
        resources->SetBookFolder(dir);
        SetResources(engine, resources);
        if (silent)
            SetAudio(engine, std::make_shared<RecordingAudio>());
        else
            SetAudio(engine, WindowModule::MakeAudio());
        PlayerScene scene = PlayerScene::Build(engine);
        scene.game->SetApplication(&port);
        if (args.watch)
            scene.game->GetElement().AddComponent<LiveReload>()->Watch(dir, scene.game,
                                                                       scene.message);
        // The author's pickers: the desktop's dialog in a window, the app's own in the terminal,
        // in screenshots and where the desktop has none.
        std::shared_ptr<Picker> desktop;
        if (!text && args.player.window.screenshot.empty()) desktop = DesktopPicker::Find();
        // The app's own picker starts beside the book played, which it then lists.
        Picker::Install(desktop ? desktop
                                : std::make_shared<InAppPicker>(
                                      PickerPanel::Factory(engine, PlayerTemplates::IN_APP_PICKER),
                                      dir.parent_path()));
        Ref<PreviewerController> previewer;
        if (UIController* screen = UIManager::Find(ScreenTemplates::PREVIEWER))
            previewer = screen->GetComponent<PreviewerController>();
        if (previewer) previewer->SetApplication(&port);
        PlayerOptions options = args.player;
        options.text = text;
        // The pictures that texts show inline by name (a property's, the dice's) are the
        // book's footer icons.
        options.renderer.spriteFolder = "Book/UI/Footer";
        status = RunPlayer(engine, app, options);
        Picker::Install(nullptr);
        if (previewer) previewer->SetApplication(nullptr);
        scene.game->SetApplication(nullptr);
    }
    StaticEvents::ResetAll();
    return status;
}

void AddPlayArguments(CLI::App& command, PlayArgs& args) {
    command.add_option("DIR", args.dir,
                       "Folder of the book (Capitolo.txt, Meta.txt, Personaggi.txt, pictures); "
                       "the bundled book without it");
    AddPlayerOptions(command, args.player);
    std::vector<std::string> names;
    for (const auto& [name, member] : Switches()) names.push_back(name);
    command.add_flag("--watch", args.watch,
                     "Read the book again when one of its three files is saved, and go on at the "
                     "same paragraph");
    command.add_option("--debug", args.debug, "Turn a developer's debug switch on (repeatable)")
        ->check(CLI::IsMember(names))
        ->type_name("SWITCH");
}

CommandRegistration registration(10, [](CLI::App& app, int& result) {
    CLI::App* play = app.add_subcommand("play", "Play a book (the bundled one without DIR)");
    AddPlayArguments(*play, Args());
    play->fallthrough();  // --prefs after the command name
    play->callback([&result] { result = Play(Args()); });
    // `bivio [DIR]` plays too.
    AddPlayArguments(app, Args());
    SetDefaultCommand([&result] { result = Play(Args()); });
});

}  // namespace
}  // namespace bivio
