// The previewer screen's logic with a fake screen, a scripted picker and the real game session:
// the result buttons of a folder with one file and of a missing folder, a reader failure shown
// with its line, the folder remembered across two runs through a real SQLite store (toggle on
// and off), a single file fetched as a file:// address, Preview starting a new game of the
// running book (not of the folder examined), and a chapter message that takes the running
// game to its paragraph.
#include <gtest/gtest.h>

#include <deque>
#include <fstream>

#include "base/Log.h"
#include "services/AppInfo.h"
#include "services/EngineServices.h"
#include "services/Picker.h"
#include "services/SqlitePreferenceStore.h"
#include "services/WebRequest.h"
#include "testing/FlowHarness.h"
#include "testing/TempDir.h"
#include "ui/EngineTextResources.h"
#include "ui/author/FileDialog.h"
#include "ui/author/PreviewerController.h"

using namespace bivio;
using namespace bivio::test;
namespace fs = std::filesystem;

namespace {

class FakePanel : public IValidatorPanel {
  public:
    bool visible = true;
    std::string text;
    Event<> close;
    Event<const std::string&> link;
    void SetVisible(bool v) override { visible = v; }
    void SetText(const std::string& t) override { text = t; }
    Event<>& OnCloseClicked() override { return close; }
    Event<const std::string&>& OnLinkClicked() override { return link; }
};

class FakeScreen : public IPreviewerView {
  public:
    struct Result {
        Color color;
        std::string text;
    };
    std::map<BookFile, Result> results;
    std::map<PreviewerButton, bool> usable;
    bool toggle = false;
    std::string version;
    int panelActivations = 0;
    FakePanel panel;
    Event<PreviewerButton> clicked;
    Event<bool> toggled;

    Event<PreviewerButton>& OnClicked() override { return clicked; }
    Event<bool>& OnToggleChanged() override { return toggled; }
    void SetToggle(bool on) override { toggle = on; }
    void SetUsable(PreviewerButton b, bool u) override { usable[b] = u; }
    void SetResult(BookFile f, Color c, const std::string& t) override { results[f] = {c, t}; }
    void SetVersionText(const std::string& t) override { version = t; }
    IValidatorPanel& ActivateValidatorPanel() override {
        ++panelActivations;
        return panel;
    }
    std::string Text(BookFile f) { return results.count(f) ? results[f].text : "-"; }
};

// Answers each pick with the next path of its list (none: cancelled).
class ScriptedPicker : public Picker {
  public:
    std::deque<std::optional<std::string>> answers;
    std::vector<PickRequest> asked;
    std::shared_ptr<PickOperation> Pick(const PickRequest& request) override {
        asked.push_back(request);
        auto pick = std::make_shared<PickOperation>();
        std::optional<std::string> answer;
        if (!answers.empty()) {
            answer = answers.front();
            answers.pop_front();
        }
        pick->Complete(answer);
        return pick;
    }
};

const Color RED = PreviewerController::WITH_MESSAGES_COLOR;
const Color GREEN = PreviewerController::WITHOUT_MESSAGES_COLOR;

class PreviewerScreenTest : public FlowTest {
  protected:
    void SetUp() override {
        FlowTest::SetUp();
        picker = std::make_shared<ScriptedPicker>();
        Picker::Install(picker);
    }
    void TearDown() override {
        Picker::Install(nullptr);
        WebClient::Install(nullptr);
        FlowTest::TearDown();
    }
    // A run of the screen on an engine of its own (a new store is installed by the test).
    struct Run {
        Engine engine;
        FakeScreen screen;
        PreviewerController* controller;
        Run() {
            controller = engine.CreateRoot("Previewer")->AddComponent<PreviewerController>();
            controller->SetView(&screen);
            engine.Frame(1.0f / 60);
        }
        void Frames(int n) {
            for (int i = 0; i < n; ++i) engine.Frame(1.0f / 60);
        }
    };
    void Write(const fs::path& file, const std::string& text) {
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    std::shared_ptr<ScriptedPicker> picker;
    TempDir dir;
    LogCapture quiet;
};

const char* CLEAN_CHAPTER =
    "#1\nInizio.\n@scelta [Avanti] #2\n\n#2\nFine.\n@endOfTheStory [Fine] positivo\n";

}  // namespace

TEST_F(PreviewerScreenTest, AFolderWithOnlyTheChapter) {
    Write(dir / "book/Capitolo.txt", CLEAN_CHAPTER);
    Run run;
    EXPECT_EQ(run.screen.version, "v" + AppInfo::Version());
    EXPECT_FALSE(run.screen.usable[PreviewerButton::RELOAD]);
    EXPECT_FALSE(run.screen.usable[PreviewerButton::PREVIEW]);
    picker->answers = {(dir / "book").string()};
    run.screen.clicked.Invoke(PreviewerButton::FROM_DIR);
    run.Frames(2);
    ASSERT_EQ(picker->asked.size(), 1u);
    EXPECT_EQ(picker->asked[0].title, "Seleziona una directory");
    EXPECT_EQ(picker->asked[0].kind, PickKind::FOLDER);

    EXPECT_EQ(run.screen.results[BookFile::CHAPTER].text, "OK");
    EXPECT_EQ(run.screen.results[BookFile::CHAPTER].color, GREEN);
    EXPECT_FALSE(run.screen.usable[PreviewerButton::CHAPTER_VALIDATOR]);
    for (BookFile f : {BookFile::CHARACTERS, BookFile::META}) {
        EXPECT_EQ(run.screen.results[f].text, "!!!");
        EXPECT_EQ(run.screen.results[f].color, RED);
        const auto& messages = run.controller->Core().ValidatorOf(f).Messages();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].Text(), "Il file non è stato trovato!");
    }
    EXPECT_TRUE(run.screen.usable[PreviewerButton::META_VALIDATOR]);
    EXPECT_TRUE(run.screen.usable[PreviewerButton::RELOAD]);
    EXPECT_TRUE(run.screen.usable[PreviewerButton::PREVIEW]);

    // The message list of a file, then closed by its button.
    run.screen.clicked.Invoke(PreviewerButton::META_VALIDATOR);
    EXPECT_EQ(run.screen.panelActivations, 1);
    EXPECT_TRUE(run.screen.panel.visible);
    EXPECT_EQ(run.screen.panel.text,
              "<color=#D32F2F><b>Errore</b></color>: Il file non è stato trovato!\n\n");
    run.screen.panel.close.Invoke();
    EXPECT_FALSE(run.screen.panel.visible);

    // A cancelled pick changes nothing.
    run.screen.clicked.Invoke(PreviewerButton::FROM_DIR);
    run.Frames(2);
    EXPECT_EQ(run.controller->Core().BaseDir(), (dir / "book").string());
}

TEST_F(PreviewerScreenTest, AMissingFolderAndAFailedChapterAfterAGoodOne) {
    Write(dir / "book/Capitolo.txt", CLEAN_CHAPTER);
    Run run;
    picker->answers = {(dir / "book").string()};
    run.screen.clicked.Invoke(PreviewerButton::FROM_DIR);
    run.Frames(1);
    fs::remove_all(dir / "book");
    run.screen.clicked.Invoke(PreviewerButton::RELOAD);
    run.Frames(1);
    for (BookFile f : {BookFile::CHAPTER, BookFile::CHARACTERS, BookFile::META}) {
        EXPECT_EQ(run.screen.Text(f), "!!!");
        EXPECT_EQ(run.controller->Core().ValidatorOf(f).Messages().at(0).Text(),
                  "La directory non è stata trovata!");
    }
    // The chapter read before is still there to preview.
    EXPECT_TRUE(run.screen.usable[PreviewerButton::PREVIEW]);
}

TEST_F(PreviewerScreenTest, AReaderFailureIsShownWithItsLine) {
    Write(dir / "book/Capitolo.txt", "#1\nUno.\n@scelta [Ancora] #1\n\n#1\nDi nuovo.\n");
    Write(dir / "book/Personaggi.txt", "; nessun personaggio\n");
    Write(dir / "book/Meta.txt", "@titolo [Prova]\n");
    Run run;
    picker->answers = {(dir / "book").string()};
    run.screen.clicked.Invoke(PreviewerButton::FROM_DIR);
    run.Frames(1);
    EXPECT_EQ(run.screen.Text(BookFile::CHAPTER), "!!!");
    EXPECT_EQ(run.screen.Text(BookFile::CHARACTERS), "!!!");  // no character
    EXPECT_EQ(run.controller->Core().ValidatorOf(BookFile::CHARACTERS).Messages().at(0).Text(),
              "Non ci sono personaggi caricati!");
    EXPECT_EQ(run.screen.Text(BookFile::META), "OK");
    run.controller->OpenValidatorView(BookFile::CHAPTER);
    const auto& failure = run.controller->Core().ValidatorOf(BookFile::CHAPTER).Messages().at(0);
    EXPECT_EQ(failure.Line(), 5);
    EXPECT_EQ(run.screen.panel.text.rfind("<color=#D32F2F><b>Errore</b></color> riga 5", 0), 0u)
        << run.screen.panel.text;
}

TEST_F(PreviewerScreenTest, TheFolderIsRememberedAcrossRunsThroughTheStore) {
    Write(dir / "book/Capitolo.txt", CLEAN_CHAPTER);
    const fs::path store = dir / "prefs/preferences.sqlite";
    auto runWithStore = [&](auto&& body) {
        PreferenceStore::Install(std::make_shared<SqlitePreferenceStore>(store));
        {
            Run run;
            body(run);
        }  // leaving: the screen goes with its engine
        PreferenceStore::Install(nullptr);
    };
    // Never a folder: reload unusable, no key written.
    runWithStore([&](Run& run) { EXPECT_FALSE(run.screen.usable[PreviewerButton::RELOAD]); });
    {
        SqlitePreferenceStore check(store);
        EXPECT_FALSE(check.HasKey(Previewer::BASE_DIR));
        EXPECT_FALSE(check.HasKey(Previewer::SHOULD_SAVE));
    }
    // Toggle on: the next run reads the three files at start.
    runWithStore([&](Run& run) {
        picker->answers = {(dir / "book").string()};
        run.screen.clicked.Invoke(PreviewerButton::FROM_DIR);
        run.Frames(1);
        run.screen.toggled.Invoke(true);
    });
    runWithStore([&](Run& run) {
        EXPECT_TRUE(run.screen.toggle);
        EXPECT_EQ(run.screen.Text(BookFile::CHAPTER), "OK");
        EXPECT_EQ(run.screen.Text(BookFile::META), "!!!");
        EXPECT_TRUE(run.screen.usable[PreviewerButton::PREVIEW]);
        run.screen.toggled.Invoke(false);
    });
    // Toggle off: the folder is kept (reload usable) but nothing is read at start.
    runWithStore([&](Run& run) {
        EXPECT_FALSE(run.screen.toggle);
        EXPECT_EQ(run.screen.Text(BookFile::CHAPTER), "-");
        EXPECT_TRUE(run.screen.usable[PreviewerButton::RELOAD]);
        EXPECT_FALSE(run.screen.usable[PreviewerButton::PREVIEW]);
        run.screen.clicked.Invoke(PreviewerButton::RELOAD);
        EXPECT_EQ(run.screen.Text(BookFile::CHAPTER), "OK");
    });
    SqlitePreferenceStore check(store);
    EXPECT_EQ(check.GetString(Previewer::BASE_DIR), (dir / "book").string());
    EXPECT_FALSE(check.HasKey(Previewer::SHOULD_SAVE));
}

TEST_F(PreviewerScreenTest, ASingleFileIsFetchedAsAFileAddress) {
    auto web = std::make_shared<FixedWebClient>();
    WebClient::Install(web);
    const std::string path = "/libri/il mio libro/Capitolo.txt";
    web->Answer("file:///libri/il%20mio%20libro/Capitolo.txt", CLEAN_CHAPTER);
    Run run;
    picker->answers = {path, std::nullopt};
    LogCapture log;
    run.screen.clicked.Invoke(PreviewerButton::CHAPTER);
    run.Frames(2);
    ASSERT_EQ(picker->asked.size(), 1u);
    EXPECT_EQ(picker->asked[0].title, "Title");
    EXPECT_EQ(picker->asked[0].extension, "txt");
    EXPECT_EQ(run.screen.Text(BookFile::CHAPTER), "OK");
    const auto infos = log.Texts(LogLevel::Info);
    EXPECT_NE(
        std::find(infos.begin(), infos.end(), "URL file:///libri/il%20mio%20libro/Capitolo.txt"),
        infos.end());
    // The folder stays as it was.
    EXPECT_TRUE(run.controller->Core().BaseDir().empty());
    // Cancelled: nothing is fetched.
    run.screen.clicked.Invoke(PreviewerButton::META);
    run.Frames(2);
    EXPECT_EQ(web->requested.size(), 1u);
    EXPECT_EQ(run.screen.Text(BookFile::META), "-");
}

TEST_F(PreviewerScreenTest, PreviewStartsTheRunningBookAndAMessageLeadsToItsParagraph) {
    // The book that runs, and another one the previewer examines: paragraph 3 of the latter
    // is reached by nothing, and its character has a statistic the running one lacks.
    Write(dir / "running/Capitolo.txt",
          "#1\n@personaggio imposta viandante\nIn cammino.\n@scelta [Avanti] #3\n\n#3\nTre.\n"
          "@endOfTheStory [Fine] positivo\n");
    Write(dir / "running/Meta.txt", "@titolo [In corso]\n");
    Write(dir / "running/Personaggi.txt",
          "@personaggio inizio viandante\n@caratteristica Passo 1\n@personaggio fine viandante\n");
    Write(dir / "book/Capitolo.txt",
          "#1\n@personaggio imposta eroe\nInizio.\n@scelta [Avanti] #2\n\n#2\nDue.\n"
          "@modificatore PERSONAGGIO Forza +1\n@scelta [Torna] #1\n\n#3\nTre.\n"
          "@scelta [Torna] #1\n");
    Write(dir / "book/Meta.txt", "@titolo [Anteprima]\n");
    Write(dir / "book/Personaggi.txt",
          "@personaggio inizio eroe\n@caratteristica Forza 5\n@personaggio fine eroe\n");
    // A session that reads "Book/" through the engine's resources, as the player's does.
    Engine own;
    SetResources(own, std::make_shared<Resources>(dir.path));
    GetResources(own).SetBookFolder(dir / "running");
    auto session = std::make_shared<EngineTextResources>(own);
    FakeBookView view;
    FakePopups popups;
    GameManager& game =
        GameSession::Build(*own.CreateRoot("Game"), session, {.view = &view, .popups = &popups});
    auto* controller = own.CreateRoot("Previewer")->AddComponent<PreviewerController>();
    FakeScreen screen;
    controller->SetView(&screen);
    own.Frame(1.0f / 60);
    picker->answers = {(dir / "book").string()};
    screen.clicked.Invoke(PreviewerButton::FROM_DIR);
    own.Frame(1.0f / 60);
    ASSERT_EQ(game.Book().Meta->Title, "In corso");
    screen.clicked.Invoke(PreviewerButton::PREVIEW);
    own.Frame(1.0f / 60);
    // A new game of the running book: what the previewer read is only examined.
    ASSERT_EQ(game.GetState(), GameState::STARTED);
    EXPECT_EQ(GetResources(own).BookFolder(), dir / "running");
    EXPECT_EQ(game.Book().Meta->Title, "In corso");
    EXPECT_EQ(game.GetBookController()->CurrentPage()->Text, "In cammino.");
    ASSERT_TRUE(game.GetGameStatus() && game.GetGameStatus()->Character);
    EXPECT_EQ(game.GetGameStatus()->Character->Id(), "viandante");

    // The chapter's message about paragraph 3 is a link to it.
    controller->OpenValidatorView(BookFile::CHAPTER);
    const std::string& text = screen.panel.text;
    EXPECT_NE(text.find("<link=0>riga 11</link>: DEAD LABEL"), std::string::npos) << text;
    screen.panel.link.Invoke("0");
    EXPECT_EQ(game.GetBookController()->CurrentPage()->Label, "3");
    EXPECT_EQ(view.renders.back().label, "3");
}
