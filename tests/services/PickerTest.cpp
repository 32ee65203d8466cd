// The pickers: the desktop's dialog program gets its arguments as a vector (a stand-in program
// records them) and its printed path is the answer; a cancelled or given-up dialog gives
// none. The app's own picker lists folders and the files asked for, opens what is chosen or
// typed, and answers with a folder or a file.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "base/Log.h"
#include "engine/Engine.h"
#include "services/InAppPicker.h"
#include "services/Picker.h"
#include "testing/TempDir.h"

using namespace bivio;
using bivio::test::TempDir;
namespace fs = std::filesystem;

namespace {

struct Host : Behaviour {};

Routine Await(std::shared_ptr<PickOperation> pick, bool& ended) {
    co_await PickOperation::Wait(pick);
    ended = true;
}

// Frames until the pick is done, for at most a few seconds of real time.
bool Settle(Engine& engine, const std::shared_ptr<PickOperation>& pick) {
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!pick->Done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        engine.Frame(1.0f / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    engine.Frame(1.0f / 60);
    return true;
}

// A stand-in dialog program: writes its arguments one a line to `args`, then runs `body`.
fs::path FakeDialog(const TempDir& dir, const std::string& body) {
    fs::path program = dir / "dialog";
    std::ofstream(program) << "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > " +
                                  (dir / "args").string() + "\n" + body + "\n";
    chmod(program.c_str(), 0755);
    return program;
}

std::string Slurp(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

TEST(DesktopPicker, ArgumentsOfEachToolAndRequest) {
    using Tool = DesktopPicker::Tool;
    const PickRequest folder{PickKind::FOLDER, "Seleziona una directory", ""};
    const PickRequest file{PickKind::FILE, "Title", "txt"};
    using Args = std::vector<std::string>;
    EXPECT_EQ(DesktopPicker::Arguments(Tool::ZENITY, folder),
              (Args{"--file-selection", "--title=Seleziona una directory", "--directory"}));
    EXPECT_EQ(DesktopPicker::Arguments(Tool::ZENITY, file),
              (Args{"--file-selection", "--title=Title", "--file-filter=*.txt"}));
    EXPECT_EQ(DesktopPicker::Arguments(Tool::KDIALOG, folder),
              (Args{"--title", "Seleziona una directory", "--getexistingdirectory", "."}));
    EXPECT_EQ(DesktopPicker::Arguments(Tool::KDIALOG, file),
              (Args{"--title", "Title", "--getopenfilename", ".", "*.txt"}));

    EXPECT_EQ(DesktopPicker::ParseAnswer("/home/a/libro\n"), "/home/a/libro");
    EXPECT_EQ(DesktopPicker::ParseAnswer("/home/a/con spazio; e $(rm)\r\n"),
              "/home/a/con spazio; e $(rm)");
    EXPECT_EQ(DesktopPicker::ParseAnswer(""), std::nullopt);
    EXPECT_EQ(DesktopPicker::ParseAnswer("relativo\n"), std::nullopt);
}

TEST(DesktopPicker, RunsTheDialogWithoutAShellAndTakesItsAnswer) {
    TempDir dir;
    LogCapture quiet;
    Engine engine;
    auto* host = engine.CreateRoot("host")->AddComponent<Host>();
    // A title a shell would take apart: it must reach the program as one argument.
    const std::string title = "Seleziona; una $(directory) 'x'";
    {
        DesktopPicker picker(DesktopPicker::Tool::ZENITY,
                             FakeDialog(dir, "echo /tmp/scelta; exit 0").string());
        bool ended = false;
        auto pick = picker.Pick({PickKind::FOLDER, title, ""});
        host->StartRoutine(Await(pick, ended));
        ASSERT_TRUE(Settle(engine, pick));
        EXPECT_TRUE(ended);
        EXPECT_EQ(pick->Result(), "/tmp/scelta");
        EXPECT_EQ(Slurp(dir / "args"), "--file-selection\n--title=" + title + "\n--directory\n");
    }
    {
        // Cancelled: exit status 1, nothing printed.
        DesktopPicker picker(DesktopPicker::Tool::ZENITY, FakeDialog(dir, "exit 1").string());
        auto pick = picker.Pick({PickKind::FILE, "Title", "txt"});
        ASSERT_TRUE(Settle(engine, pick));
        EXPECT_EQ(pick->Result(), std::nullopt);
    }
    {
        // Given up by the routine that waited (its owner gone): the dialog is closed.
        DesktopPicker picker(DesktopPicker::Tool::ZENITY,
                             FakeDialog(dir, "exec sleep 30").string());
        auto pick = picker.Pick({PickKind::FOLDER, "x", ""});
        bool ended = false;
        auto* other = engine.CreateRoot("other")->AddComponent<Host>();
        other->StartRoutine(Await(pick, ended));
        other->GetElement().Destroy();
        ASSERT_TRUE(Settle(engine, pick));
        EXPECT_TRUE(pick->Cancelled());
        EXPECT_FALSE(ended);
        EXPECT_EQ(pick->Result(), std::nullopt);
        // The picker's end waits for its worker, which waits for the dialog: a dialog left
        // open would hold the test for 30 s.
    }
}

namespace {

class FakePickerView : public IPickerView {
  public:
    std::string title, path, problem;
    std::vector<PickerEntry> entries;
    int closed = 0;
    Event<std::size_t> chosen;
    Event<const std::string&> submitted;
    Event<> up, confirm, cancel;
    void Render(const std::string& t, const std::string& p, const std::vector<PickerEntry>& e,
                const std::string& why) override {
        title = t;
        path = p;
        entries = e;
        problem = why;
    }
    void Close() override { ++closed; }
    Event<std::size_t>& OnEntryChosen() override { return chosen; }
    Event<const std::string&>& OnPathSubmitted() override { return submitted; }
    Event<>& OnUp() override { return up; }
    Event<>& OnConfirm() override { return confirm; }
    Event<>& OnCancel() override { return cancel; }

    void Choose(const std::string& name) {
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (entries[i].name == name) return chosen.Invoke(i);
        ADD_FAILURE() << "no entry " << name;
    }
};

// book/ with the three files and a picture, a hidden folder, another folder.
void MakeTree(const TempDir& dir) {
    fs::create_directories(dir / "book/Pix");
    fs::create_directories(dir / ".nascosta");
    fs::create_directories(dir / "altro");
    for (const char* name : {"book/Capitolo.txt", "book/Meta.TXT", "book/note.md", "leggimi.txt"})
        std::ofstream(dir / name) << "x";
}

}  // namespace

TEST(InAppPicker, PicksAFileByItsListOrItsPath) {
    TempDir dir;
    MakeTree(dir);
    FakePickerView view;
    InAppPicker picker([&] { return &view; }, dir.path);
    auto pick = picker.Pick({PickKind::FILE, "Title", "txt"});
    EXPECT_EQ(view.title, "Title");
    EXPECT_EQ(view.path, dir.path.string());
    EXPECT_EQ(view.entries,
              (std::vector<PickerEntry>{{"altro", true}, {"book", true}, {"leggimi.txt", false}}));
    view.Choose("book");
    EXPECT_EQ(view.entries, (std::vector<PickerEntry>{
                                {"Pix", true}, {"Capitolo.txt", false}, {"Meta.TXT", false}}));
    view.confirm.Invoke();  // a file must be chosen
    EXPECT_FALSE(pick->Done());
    view.submitted.Invoke("note.md");
    EXPECT_EQ(view.problem, "Scegli un file .txt");
    view.submitted.Invoke("manca.txt");
    EXPECT_EQ(view.problem, "Percorso non trovato: manca.txt");
    view.up.Invoke();
    EXPECT_EQ(view.path, dir.path.string());
    view.submitted.Invoke("book/../book/Capitolo.txt");
    ASSERT_TRUE(pick->Done());
    EXPECT_EQ(pick->Result(), (dir / "book/Capitolo.txt").string());
    EXPECT_EQ(view.closed, 1);
    // Over: the view's events reach nothing.
    view.cancel.Invoke();
    EXPECT_EQ(view.closed, 1);
}

TEST(InAppPicker, PicksAFolderAndCanBeCancelledOrGivenUp) {
    TempDir dir;
    MakeTree(dir);
    FakePickerView view;
    InAppPicker picker([&] { return &view; }, dir.path);
    auto pick = picker.Pick({PickKind::FOLDER, "Seleziona una directory", ""});
    EXPECT_EQ(view.entries, (std::vector<PickerEntry>{{"altro", true}, {"book", true}}));
    view.submitted.Invoke((dir / "book").string());
    view.confirm.Invoke();
    EXPECT_EQ(pick->Result(), (dir / "book").string());

    auto cancelled = picker.Pick({PickKind::FOLDER, "x", ""});
    view.cancel.Invoke();
    EXPECT_TRUE(cancelled->Done());
    EXPECT_EQ(cancelled->Result(), std::nullopt);

    auto given = picker.Pick({PickKind::FOLDER, "x", ""});
    const int closed = view.closed;
    given->Cancel();
    EXPECT_EQ(given->Result(), std::nullopt);
    EXPECT_EQ(view.closed, closed + 1);
}
