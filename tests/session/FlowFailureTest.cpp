// What the reader meets when the book or a save is at fault: nothing half-changed, a message,
// and the paragraph (or the cover) they were on.
#include <gtest/gtest.h>

#include <fstream>

#include "base/Log.h"
#include "saves/Persistence.h"
#include "services/SqlitePreferenceStore.h"
#include "testing/FlowHarness.h"
#include "testing/TempDir.h"

using namespace bivio;
using namespace bivio::test;

namespace {

using Strings = std::vector<std::string>;

bool StartsWith(const std::vector<std::string>& lines, const std::string& prefix) {
    for (const auto& l : lines)
        if (l.rfind(prefix, 0) == 0) return true;
    return false;
}

// A book folder written by the test.
struct BookDir {
    TempDir dir;
    explicit BookDir(const std::string& chapter) {
        Write("Meta.txt", "@titolo [Prova]\n@history\n");
        Write("Personaggi.txt",
              "@personaggio inizio eroe\n@caratteristica Vita 3\n@personaggio fine eroe\n");
        if (!chapter.empty()) Write("Capitolo.txt", chapter);
    }
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(dir / name, std::ios::binary) << text;
    }
};

struct Snapshot {
    std::string label;
    Strings history;
    std::int32_t vita, forza, monete;
    bool badges;
    bool hasCheckpoint;
    std::string checkpoint;
    bool operator==(const Snapshot&) const = default;
};

Snapshot Take(Flow& flow) {
    auto& store = PreferenceStore::Current();
    return {flow.Label(),
            flow.HistoryLabels(),
            flow.Stat("Vita"),
            flow.Stat("Forza"),
            flow.Item("monete"),
            static_cast<bool>(flow.Status().BadgeList),
            store.HasKey(GameManager::CHECKPOINT_KEY),
            store.GetString(GameManager::CHECKPOINT_KEY)};
}

}  // namespace

// A statistic the character lacks, a modifier aimed at badges, a label that names no
// paragraph, a requirement that cannot be tested on a checkpoint paragraph: each leaves the
// game as it was before the click, and the reader is told the line at fault.
TEST_F(FlowTest, AParagraphChangeThatFailsPutsEverythingBack) {
    const struct {
        std::string choice, failure;
        int line;
    } rows[] = {
        {"Statistica mancante", "error in stat", 96},  // the modifier
        {"Distintivo modificato", "Not used", 101},
        {"Paragrafo mancante", "No paragraph is labelled \"99\"", 92},  // the choice
        {"Requisito impossibile", "error in stat", 107},                // the requirement
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.choice);
        Flow flow(Fixture("flow"));
        flow.game->NewGame();
        flow.Click("Distintivo");
        flow.Click("Rifugio");  // a checkpoint to keep
        flow.Click("Torna");
        flow.Click("Errori");
        const Snapshot before = Take(flow);
        const std::size_t renders = flow.view.renders.size();
        LogCapture log;

        flow.Click(row.choice);
        EXPECT_EQ(Take(flow), before);
        EXPECT_EQ(flow.game->GetState(), GameState::STARTED);
        const std::string where = "Capitolo.txt, riga " + std::to_string(row.line);
        EXPECT_EQ(flow.message.told,
                  Strings{GameManager::MESSAGE_PAGE_FAILED + " (" + where + ")"});
        EXPECT_EQ(flow.message.endingReading, 1);
        EXPECT_TRUE(
            StartsWith(log.Texts(LogLevel::Error),
                       "The paragraph could not be entered, staying on \"20\": Capitolo.txt:" +
                           std::to_string(row.line) + ": " + row.failure))
            << testing::PrintToString(log.Texts(LogLevel::Error));
        EXPECT_FALSE(flow.controller->LastChoice());
        // The paragraph is drawn again from the restored state, its requirement bound to it.
        ASSERT_GT(flow.view.renders.size(), renders);
        EXPECT_EQ(flow.view.renders.back().label, "20");
        EXPECT_TRUE(flow.view.renders.back().choiceable[0]);

        // The reader can go on from here.
        flow.Click("Solo con monete");
        EXPECT_EQ(flow.Label(), "1");
    }
}

TEST_F(FlowTest, AFailingAnswerToAPromptLeavesTheReaderOnThePrompt) {
    BookDir book(
        "#1\n@personaggio imposta eroe\nDomanda.\n"
        "@input-numero [Quanto?] @risultato UGUALE 1 #2 @default #3\n"
        "#2\n@modificatore PERSONAGGIO Fortuna 1\nMai.\n"
        "#3\nAltro.\n@fineDelFile\n");
    Flow flow(book.dir.path);
    flow.game->NewGame();
    flow.Click("Quanto?");
    flow.popups.dialogs.back()->Confirm("1");
    EXPECT_EQ(flow.Label(), "1");
    EXPECT_EQ(flow.HistoryLabels(), Strings{"1"});
    EXPECT_EQ(flow.message.told,
              Strings{GameManager::MESSAGE_PAGE_FAILED + " (Capitolo.txt, riga 6)"});
    flow.Click("Quanto?");  // the same prompt again, another answer
    flow.popups.dialogs.back()->Confirm("2");
    EXPECT_EQ(flow.Label(), "3");
}

TEST_F(FlowTest, AnAnswerThatComesAfterThePageChangedIsIgnored) {
    Flow flow(Fixture("flow"));
    flow.game->NewGame();
    flow.Click("Quanti gradini?");
    flow.Click("Gira la manovella");  // a second kind of choice while the dialog is open
    LogCapture log;
    flow.popups.dialogs.back()->Confirm("99");
    EXPECT_EQ(flow.Label(), "1");
    EXPECT_TRUE(log.Contains(
        LogLevel::Warning,
        "The answer to \"Quanti gradini?\" came after the paragraph changed; it is ignored"));
    flow.popups.dice.back()->end.Invoke(true);
    EXPECT_EQ(flow.Label(), "70");
    flow.popups.dice.back()->end.Invoke(false);  // a second outcome of the same test
    EXPECT_EQ(flow.Label(), "70");
}

TEST_F(FlowTest, AGameThatCannotStartStaysOnTheCover) {
    const struct {
        std::string what, chapter, failure, where;
    } rows[] = {
        {"missing chapter", "", "Missing Resource Book/Capitolo", " (manca il file Capitolo.txt)"},
        {"broken chapter", "#1\nUno.\n#1\nDue.\n@fineDelFile\n",
         "Capitolo.txt:3:", " (Capitolo.txt, riga 3)"},
        {"no first paragraph", "#2\nDue.\n@fineDelFile\n", "No paragraph is labelled \"1\"", ""},
        {"first paragraph fails",
         "#1\n@personaggio imposta eroe\n@modificatore PERSONAGGIO Fortuna 1\nUno.\n@fineDelFile\n",
         "error in stat", " (Capitolo.txt, riga 3)"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        BookDir book(row.chapter);
        Flow flow(book.dir.path);
        flow.Frames(1);
        LogCapture log;
        EXPECT_FALSE(flow.game->NewGame());
        EXPECT_EQ(flow.game->GetState(), GameState::INIT);
        EXPECT_FALSE(flow.game->GetGameStatus());
        EXPECT_EQ(flow.game->GetHistory().Count(), 0u);
        EXPECT_EQ(flow.message.told, Strings{GameManager::MESSAGE_START_FAILED + row.where});
        EXPECT_EQ(flow.message.endingReading, 0);
        EXPECT_TRUE(StartsWith(log.Texts(LogLevel::Error), "The game could not start: "));
        const auto errors = log.Texts(LogLevel::Error);
        EXPECT_TRUE(!errors.empty() && errors.back().find(row.failure) != std::string::npos)
            << testing::PrintToString(errors);
        flow.Frames(2);
        EXPECT_EQ(flow.screens.calls, (Strings{"Show Splash", "Show Cover"}));
    }
}

TEST_F(FlowTest, AFailedStartKeepsTheGameThatWasRunning) {
    BookDir book(
        "#1\n@personaggio imposta eroe\nUno.\n@scelta [Avanti] #2\n#2\nDue.\n@fineDelFile\n");
    Flow flow(book.dir.path);
    flow.game->NewGame();
    flow.Click("Avanti");
    auto bookBefore = flow.controller->GetBook();
    book.Write("Capitolo.txt", "#1\nUno.\n#1\nDoppio.\n@fineDelFile\n");
    EXPECT_FALSE(flow.game->NewGame());
    EXPECT_EQ(flow.game->GetState(), GameState::STARTED);
    EXPECT_EQ(flow.Label(), "2");
    EXPECT_EQ(flow.HistoryLabels(), (Strings{"1", "2"}));
    EXPECT_EQ(flow.controller->GetBook(), bookBefore);
    // Leaving now keeps the game that was running, not the one that failed.
    flow.app.Quit();
    auto records = Persistence::Load(GameManager::CONTINUE_KEY);
    ASSERT_TRUE(records);
    EXPECT_EQ(records->back().CurrentLabel, "2");
}

TEST_F(FlowTest, ContinueOrCheckpointWithoutAReadableSaveStaysOnTheCover) {
    const struct {
        std::string key;
        bool (GameManager::*start)();
        std::string message;
    } kinds[] = {
        {GameManager::CONTINUE_KEY, &GameManager::StartFromContinue,
         GameManager::MESSAGE_NO_CONTINUE},
        {GameManager::CHECKPOINT_KEY, &GameManager::StartFromCheckpoint,
         GameManager::MESSAGE_NO_CHECKPOINT},
    };
    GameStatus stranger;
    stranger.Character = std::make_shared<Character>("sconosciuto");
    History unknownCharacter;
    unknownCharacter.Add(stranger);
    const std::string unknownCharacterSave =
        Persistence::Encrypt(Persistence::Serialize(unknownCharacter.Serialize()));
    const std::string emptySave = Persistence::Encrypt(Persistence::Serialize({}));
    const std::string surrogateSave = Persistence::Encrypt(
        "<ArrayOfGameStatusSerializable><GameStatusSerializable><CurrentLabel>&#xD800;"
        "</CurrentLabel></GameStatusSerializable></ArrayOfGameStatusSerializable>");

    for (const auto& kind : kinds) {
        // stored text (none: no key), whether it is set aside as damaged
        const std::pair<std::optional<std::string>, bool> saves[] = {
            {std::nullopt, false},        {"", false},        {"non è un salvataggio", true},
            {unknownCharacterSave, true}, {emptySave, false}, {surrogateSave, true},
        };
        for (const auto& [text, damaged] : saves) {
            SCOPED_TRACE(kind.key + " " + text.value_or("(none)"));
            PreferenceStore::Install(std::make_shared<MemoryPreferenceStore>());
            if (text) PreferenceStore::Current().SetString(kind.key, *text);
            Flow flow(Fixture("flow"));
            flow.Frames(1);
            LogCapture log;
            EXPECT_FALSE((flow.game->*kind.start)());
            EXPECT_EQ(flow.game->GetState(), GameState::INIT);
            // A damaged save is told as such, with where it is kept; nothing saved, as that.
            EXPECT_EQ(flow.message.told,
                      Strings{damaged ? "La partita salvata è danneggiata: è stata messa da parte "
                                        "e non può essere continuata. È conservata come \"" +
                                            kind.key + ".damaged\"."
                                      : kind.message});
            EXPECT_EQ(flow.screens.calls, (Strings{"Show Splash", "Show Cover"}));
            auto& store = PreferenceStore::Current();
            EXPECT_EQ(store.HasKey(kind.key), text.has_value() && !damaged);
            EXPECT_EQ(store.HasKey(kind.key + ".damaged"), damaged);
            if (damaged) {
                EXPECT_EQ(store.GetString(kind.key + ".damaged"), *text);
                EXPECT_TRUE(StartsWith(log.Texts(LogLevel::Warning),
                                       "THROW LOADING " + kind.key + " - WIPING DATA - "));
            }
        }
    }
}

// Kept in a file, the damaged save is told with the file's path.
TEST_F(FlowTest, ADamagedSaveIsToldWithTheFileItIsKeptIn) {
    TempDir dir;
    const auto file = dir / "prefs.sqlite";
    PreferenceStore::Install(std::make_shared<SqlitePreferenceStore>(file));
    PreferenceStore::Current().SetString(GameManager::CONTINUE_KEY, "non è un salvataggio");
    Flow flow(Fixture("flow"));
    EXPECT_TRUE(flow.game->HasContinue());  // "Continua la lettura" can be pressed
    EXPECT_FALSE(flow.game->StartFromContinue());
    EXPECT_EQ(flow.message.told,
              Strings{"La partita salvata è danneggiata: è stata messa da parte e non può essere "
                      "continuata. È conservata come \"lumeriacorvane.continue.key.damaged\" nel "
                      "file delle preferenze " +
                      file.string() + "."});
    PreferenceStore::Install(nullptr);
    EXPECT_EQ(SqlitePreferenceStore(file).GetString(GameManager::CONTINUE_KEY + ".damaged"),
              "non è un salvataggio");
}

// A sound save of another version of the book: its paragraph is gone. It is set aside like
// an unreadable one (so that the next game does not overwrite it), and the reader is told
// why, not that the book is broken.
TEST_F(FlowTest, ASaveWhoseParagraphTheBookNoLongerHasIsKeptAside) {
    BookDir book(
        "#1\n@personaggio imposta eroe\nUno.\n@scelta [Avanti] #2\n#2\nDue.\n@fineDelFile\n");
    std::string saved;
    {
        Flow flow(book.dir.path);
        flow.game->NewGame();
        flow.Click("Avanti");
        flow.app.Quit();
        saved = PreferenceStore::Current().GetString(GameManager::CONTINUE_KEY);
        ASSERT_FALSE(saved.empty());
    }
    book.Write("Capitolo.txt", "#1\n@personaggio imposta eroe\nUno.\n@fineDelFile\n");
    Flow flow(book.dir.path);
    EXPECT_FALSE(flow.game->StartFromContinue());
    EXPECT_EQ(flow.game->GetState(), GameState::INIT);
    auto& store = PreferenceStore::Current();
    EXPECT_FALSE(store.HasKey(GameManager::CONTINUE_KEY));
    EXPECT_EQ(store.GetString(GameManager::CONTINUE_KEY + ".damaged"), saved);
    EXPECT_EQ(flow.message.told,
              Strings{"La partita salvata riprende dal paragrafo \"2\", che il libro non contiene "
                      "più: è stata messa da parte e non può essere continuata."});
    // A new game is not hindered by it.
    EXPECT_TRUE(flow.game->NewGame());
}

TEST_F(FlowTest, AStoreThatCannotWriteDoesNotStopTheGame) {
    class FullStore : public MemoryPreferenceStore {
        void Save() override { throw PreferenceStoreError("disk full"); }
    };
    PreferenceStore::Install(std::make_shared<FullStore>());
    Flow flow(Fixture("flow"));
    flow.game->NewGame();
    flow.Click("Distintivo");
    LogCapture log;
    flow.Click("Rifugio");  // a checkpoint
    EXPECT_EQ(flow.Label(), "13");
    EXPECT_EQ(flow.Stat("Vita"), 15);
    EXPECT_EQ(flow.message.told, Strings{GameManager::MESSAGE_SAVE_FAILED});
    EXPECT_TRUE(
        log.Contains(LogLevel::Error,
                     "The game could not be saved under lumeriacorvane.checkpoint.key: disk full"));
}

// A change that saves the checkpoint twice, stepping back in between (the second save
// rewrites more of the text than the first), and then fails puts the first text back.
TEST_F(FlowTest, AFailedChangeThatSavedTwicePutsTheSaveBack) {
    Flow flow(Fixture("flow"));
    flow.game->NewGame();
    flow.Click("Distintivo");
    flow.Click("Rifugio");  // a checkpoint, written whole
    flow.Click("Torna");
    flow.Click("Distintivo");
    ASSERT_TRUE(flow.game->SaveCheckpoint());  // written by parts from here on
    auto& store = PreferenceStore::Current();
    const std::string before = store.GetString(GameManager::CHECKPOINT_KEY);
    LogCapture log;
    const bool changed = flow.game->Transact(GameChange::PageChange, [&] {
        flow.game->UpdateHistory();
        flow.game->UpdateHistory();
        ASSERT_TRUE(flow.game->SaveCheckpoint());
        for (int i = 0; i < 3; ++i) ASSERT_TRUE(flow.game->Back());
        // A state unlike any saved before, where the first save kept the old text.
        GameStatus other = flow.game->GetGameStatus()->Clone();
        other.IsFooterShown = !other.IsFooterShown;
        flow.game->UpdateHistory(std::move(other));
        ASSERT_TRUE(flow.game->SaveCheckpoint());
        throw std::runtime_error("a failure after both saves");
    });
    EXPECT_FALSE(changed);
    EXPECT_TRUE(store.GetString(GameManager::CHECKPOINT_KEY) == before);
}
