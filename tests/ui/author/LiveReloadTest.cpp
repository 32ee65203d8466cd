// Live reload on a fixture book copied to a temporary folder and edited while a game runs:
// the game goes on at the same paragraph with the play state the new rules give, the check's
// messages are told and taken back once mended, and a paragraph taken out of the book is told
// while the game stays on the last one that is still there.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "base/Log.h"
#include "rules/Replay.h"
#include "testing/FlowHarness.h"
#include "testing/TempDir.h"
#include "ui/author/LiveReload.h"

using namespace bivio;
using namespace bivio::test;
namespace fs = std::filesystem;

namespace {

class Messages : public FakeMessage {
  public:
    std::vector<std::string> withdrawn;
    void Withdraw(const std::string& message) override { withdrawn.push_back(message); }
};

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void Replace(const fs::path& file, const std::string& from, const std::string& to) {
    std::string text = Read(file);
    auto at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

class LiveReloadTest : public FlowTest {
  protected:
    void SetUp() override {
        FlowTest::SetUp();
        fs::copy(Fixture("navigator"), dir.path, fs::copy_options::recursive);
        flow.emplace(dir.path);
        flow->game->SetReaderMessage(&messages);
        ASSERT_TRUE(flow->game->NewGame());
        reload = flow->game->GetElement().AddComponent<LiveReload>();
        reload->Watch(dir.path, flow->game, &messages);
        flow->Frames(2);
    }
    // Frames until the reload has run (the files must stay still a moment first).
    void AwaitReload() {
        const int before = reload->Reloads();
        for (int i = 0; i < 120 && reload->Reloads() == before; ++i) flow->Frames(1);
        ASSERT_GT(reload->Reloads(), before);
    }
    TempDir dir;
    LogCapture quiet;
    Messages messages;
    std::optional<Flow> flow;
    LiveReload* reload = nullptr;
};

}  // namespace

TEST_F(LiveReloadTest, GoesOnAtTheSameParagraphWithTheNewRulesAndTellsTheCheck) {
    // The book checks clean but for paragraph 01, which nothing reaches.
    ASSERT_EQ(messages.told.size(), 1u);
    EXPECT_NE(messages.told[0].find("Capitolo.txt:30: error: DEAD LABEL"), std::string::npos)
        << messages.told[0];
    messages.told.clear();
    flow->Click("Al due");
    flow->Click("Al due-bis");
    ASSERT_EQ(flow->Stat("Forza"), 6);

    Replace(dir / "Capitolo.txt", "@modificatore PERSONAGGIO Forza +1",
            "@modificatore PERSONAGGIO Forza +3");
    Replace(dir / "Capitolo.txt", "@scelta [Al venti] #20\n@scelta [Indietro] #1",
            "@scelta [Al venti] #20\n@scelta [Indietro] #1\n@scelta [Perso] #manca");
    AwaitReload();
    EXPECT_EQ(flow->Label(), "2-bis");
    EXPECT_EQ(flow->Stat("Forza"), 8);
    EXPECT_EQ(flow->HistoryLabels(), (std::vector<std::string>{"1", "2", "2-bis"}));
    EXPECT_EQ(flow->game->GetState(), GameState::STARTED);
    EXPECT_EQ(flow->view.renders.back().label, "2-bis");
    ASSERT_EQ(messages.told.size(), 1u);
    const std::string told = messages.told[0];
    EXPECT_NE(told.find("Capitolo.txt:14: error: Questa @scelta referenzia un paragrafo che non "
                        "c'è. Paragrafo #10 Scelta [Perso] -> #manca"),
              std::string::npos)
        << told;

    // Mended: the message goes, and only paragraph 01's is told again.
    Replace(dir / "Capitolo.txt", "\n@scelta [Perso] #manca", "");
    AwaitReload();
    EXPECT_EQ(messages.withdrawn.back(), told);
    ASSERT_EQ(messages.told.size(), 2u);
    EXPECT_EQ(messages.told[1].find("#manca"), std::string::npos);
    EXPECT_EQ(flow->Label(), "2-bis");
    // The reader plays on in the new book.
    flow->Click("Al venti");
    EXPECT_EQ(flow->Label(), "20");
}

TEST_F(LiveReloadTest, AParagraphTakenOutIsToldAndTheGameStaysOnTheLastThatIsThere) {
    flow->Click("Al due");
    flow->Click("Al due-bis");
    Replace(dir / "Capitolo.txt", "#2-bis\nIl due-bis.\n@scelta [Al venti] #20\n", "");
    AwaitReload();
    EXPECT_EQ(flow->Label(), "2");
    EXPECT_EQ(flow->Stat("Forza"), 6);
    EXPECT_EQ(flow->HistoryLabels(), (std::vector<std::string>{"1", "2"}));
    ASSERT_FALSE(messages.told.empty());
    const std::string& told = messages.told.back();
    EXPECT_EQ(told.rfind("Il libro è stato ricaricato.\nIl paragrafo \"2-bis\" non c'è più.\n"
                         "Resti al paragrafo \"2\".",
                         0),
              0u)
        << told;
}

TEST_F(LiveReloadTest, AChapterThatCannotBeReadKeepsTheGame) {
    flow->Click("Al due");
    Replace(dir / "Capitolo.txt", "\n#2-bis\n", "\n#10\n");  // a second paragraph 10
    AwaitReload();
    EXPECT_EQ(flow->Label(), "2");
    ASSERT_FALSE(messages.told.empty());
    EXPECT_EQ(
        messages.told.back().rfind("Il libro non può essere ricaricato: Capitolo.txt, riga", 0), 0u)
        << messages.told.back();
}

TEST(ReplayHistory, TakesTheAfterChoiceEffectOfTheChoiceThatLeadsOn) {
    LogCapture quiet;
    TempDir dir;
    std::ofstream(dir / "Capitolo.txt")
        << "#1\n@personaggio imposta eroe\nInizio.\n@scelta [Via] #2 @dopoScelta PERSONAGGIO "
           "Forza +4\n\n#2\nDue.\n@scelta [Torna] #1\n@fineDelFile\n";
    std::ofstream(dir / "Meta.txt") << "@history\n";
    std::ofstream(dir / "Personaggi.txt")
        << "@personaggio inizio eroe\n@caratteristica Forza 1\n@personaggio fine eroe\n";
    test::BookFolderTexts texts(dir.path);
    BookData book = BookData::Read(texts);
    History history;
    for (const char* label : {"1", "2", "1", "2"}) {
        GameStatus s;
        s.CurrentLabel = label;
        history.Push(std::move(s));
    }
    ReplayResult r = ReplayHistory(book, history, true);
    ASSERT_TRUE(r.Page);
    EXPECT_EQ(r.Page->Label, "2");
    // Paragraph 1 sets the character afresh; the last choice's effect then adds 4.
    EXPECT_EQ(r.Status.Character->Get("Forza"), 5);
    EXPECT_EQ(r.Replayed.Count(), 4u);
    EXPECT_FALSE(r.Failure);
    // A book that keeps no history enters only the last paragraph, from its saved state.
    ReplayResult last = ReplayHistory(book, history, false);
    EXPECT_EQ(last.Replayed.Count(), 1u);
    EXPECT_EQ(last.Page->Label, "2");
}
