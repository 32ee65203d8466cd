// Fixture books played through the real game manager and book controller, with fake screens.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "base/Log.h"
#include "saves/Persistence.h"
#include "services/SqlitePreferenceStore.h"
#include "testing/FlowHarness.h"
#include "testing/TempDir.h"

using namespace bivio;
using namespace bivio::test;

namespace {

using Strings = std::vector<std::string>;

const std::string BOOK_TITLE = "Il bivio di prova";

int Count(const LogCapture& log, LogLevel level, const std::string& text) {
    auto lines = log.Texts(level);
    return static_cast<int>(std::count(lines.begin(), lines.end(), text));
}

Strings SavedLabels(const std::string& key) {
    Strings labels;
    auto records = Persistence::Load(key);
    if (records)
        for (const auto& r : *records) labels.push_back(r.CurrentLabel.value_or("?"));
    return labels;
}

}  // namespace

TEST_F(FlowTest, StartUpShowsTheSplashThenTheCover) {
    Flow flow(Fixture("flow"), {.boot = false});
    flow.Frames(1);
    EXPECT_EQ(flow.screens.calls, Strings{"Show Splash"});
    flow.Frames(1);  // the cover waits for the splash to end
    EXPECT_EQ(flow.screens.calls, (Strings{"Show Splash", "Show Cover"}));
    EXPECT_EQ(flow.game->GetState(), GameState::INIT);
    EXPECT_FALSE(flow.game->GetGameStatus());
}

// A store another window of the book holds is told once, at start-up.
TEST_F(FlowTest, StartUpTellsOnceThatTheBookIsOpenElsewhere) {
    class SharedStore : public MemoryPreferenceStore {
        std::optional<std::string> OpenElsewhere() const override { return "aperto altrove"; }
    };
    PreferenceStore::Install(std::make_shared<SharedStore>());
    Flow flow(Fixture("flow"));
    flow.Frames(3);
    flow.game->NewGame();
    flow.Click("Avanti");
    EXPECT_EQ(flow.message.told, Strings{"aperto altrove"});
}

TEST_F(FlowTest, GoBookStartsANewGameAtOnce) {
    debugger->GO_BOOK = true;
    Flow flow(Fixture("flow"));
    EXPECT_EQ(flow.game->GetState(), GameState::STARTED);
    EXPECT_EQ(flow.Label(), "1");
    EXPECT_EQ(flow.screens.calls, Strings{"HideAll"});
    flow.Frames(1);
    EXPECT_EQ(flow.screens.calls, (Strings{"HideAll", "Show Book"}));
}

TEST_F(FlowTest, EveryNewGameStartsAtTheFirstParagraphWithTheStartingInventory) {
    Flow flow(Fixture("flow"));
    ASSERT_TRUE(flow.game->NewGame());
    EXPECT_EQ(flow.game->GetState(), GameState::STARTED);
    EXPECT_EQ(flow.Label(), "1");
    EXPECT_EQ(flow.Status().Character->Id(), "eroe");
    EXPECT_EQ(flow.Item("monete"), 5);  // 3 from the description, 2 from paragraph 1
    EXPECT_EQ(flow.Item("corda"), 1);
    EXPECT_EQ(flow.HistoryLabels(), Strings{"1"});
    // Header, paragraph and footer, once each; the footer sees the game still starting.
    EXPECT_EQ(flow.header.renders, Strings{"1|" + BOOK_TITLE});
    ASSERT_EQ(flow.view.renders.size(), 1u);
    EXPECT_EQ(flow.footer.renders, Strings{"1|eroe|STARTING"});

    flow.Click("Compra una spada");
    EXPECT_EQ(flow.Label(), "4");
    EXPECT_EQ(flow.Item("spada"), 1);
    EXPECT_EQ(flow.footer.renders.back(), "4|eroe|STARTED");

    ASSERT_TRUE(flow.game->NewGame());
    EXPECT_EQ(flow.Label(), "1");
    EXPECT_EQ(flow.Item("monete"), 5);
    EXPECT_EQ(flow.Item("spada"), 0);
    EXPECT_EQ(flow.HistoryLabels(), Strings{"1"});
    EXPECT_EQ(flow.game->Book().Meta->Inventory->Clone()->Get("monete"), 3);
    EXPECT_NE(flow.Status().Inventory.get(), &*flow.game->Book().Meta->Inventory);
}

TEST_F(FlowTest, PlainTimedAndAlternateChoicesLeadToTheirLabel) {
    Flow flow(Fixture("flow"));
    flow.game->NewGame();
    const std::pair<std::string, std::string> rows[] = {
        {"Avanti", "2"}, {"Corri", "3"}, {"Compra una spada", "4"}};
    for (const auto& [text, label] : rows) {
        flow.Click(text);
        EXPECT_EQ(flow.Label(), label) << text;
        flow.Click("Torna");
        EXPECT_EQ(flow.Label(), "1");
    }
}

TEST_F(FlowTest, PromptsAreAnsweredThroughTheDialog) {
    Flow flow(Fixture("flow"));
    flow.game->NewGame();
    const struct {
        std::string prompt, answer, label;
    } rows[] = {
        {"Quanti gradini?", "99", "50"}, {"Quanti gradini?", " abc", "51"},
        {"Quanti gradini?", "7", "52"},  {"La parola?", "MARE", "60"},
        {"La parola?", "mare ", "61"},   {"La parola?", "", "61"},
    };
    for (const auto& row : rows) {
        std::size_t before = flow.popups.dialogs.size();
        flow.Click(row.prompt);
        ASSERT_EQ(flow.popups.dialogs.size(), before + 1);
        FakeInputDialog& dialog = *flow.popups.dialogs.back();
        EXPECT_EQ(dialog.title, row.prompt);
        EXPECT_EQ(dialog.placeholder, "Inserisci il testo...");
        EXPECT_EQ(flow.Label(), "1");  // nothing moves until the answer
        dialog.Confirm(row.answer);
        EXPECT_EQ(flow.Label(), row.label) << row.prompt << " " << row.answer;
        flow.Click("Torna");
    }
}

TEST_F(FlowTest, DiceTestsGoToSuccessOrFailure) {
    Flow flow(Fixture("flow"));
    flow.game->NewGame();
    for (bool passed : {true, false}) {
        flow.Click("Gira la manovella");
        ASSERT_FALSE(flow.popups.dice.empty());
        FakeDice& dice = *flow.popups.dice.back();
        EXPECT_EQ(dice.name, "Forza");
        // value, reference, number of dice, sides, modifier
        EXPECT_EQ(dice.numbers, (std::vector<std::int32_t>{5, 7, 2, 6, 1}));
        EXPECT_EQ(flow.Label(), "1");
        dice.end.Invoke(passed);
        EXPECT_EQ(flow.Label(), passed ? "70" : "71");
        flow.Click("Torna");
    }
}

TEST_F(FlowTest, ADiceTestOnAMissingEntityGoesStraightToSuccess) {
    Flow flow(Fixture("flow"));
    flow.game->NewGame();
    LogCapture log;
    flow.Click("Prova del distintivo");  // no badge earned yet: no badge list
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Entity does not exist, fallback to success"));
    EXPECT_TRUE(flow.popups.dice.empty());
    // Paragraph 8 is entered as it is: its jump is not tested, all its modifiers apply.
    EXPECT_EQ(flow.Label(), "8");
    EXPECT_EQ(flow.Stat("Vita"), -10);
    EXPECT_EQ(flow.Stat("Astuzia"), 3);
    EXPECT_EQ(flow.Item("corda"), 0);
}

TEST_F(FlowTest, AConditionalJumpSkipsTheParagraph) {
    Flow flow(Fixture("flow"));
    flow.game->NewGame();
    flow.Click("Il ponte");
    EXPECT_EQ(flow.Label(), "81");
    EXPECT_EQ(flow.HistoryLabels(), (Strings{"1", "81"}));
    EXPECT_EQ(flow.Stat("Vita"), -10);   // the jumping modifier, applied once
    EXPECT_EQ(flow.Stat("Astuzia"), 2);  // the one before it is not applied
    EXPECT_EQ(flow.Item("corda"), 1);    // nor the one after
    EXPECT_EQ(flow.Stat("Forza"), 15);   // the paragraph jumped to is entered normally
    for (const auto& r : flow.view.renders) EXPECT_NE(r.label, "8");
}

TEST_F(FlowTest, TheAfterChoiceEffectLandsOnTheNextParagraphAndNotInItsHistoryEntry) {
    Flow flow(Fixture("flow"));
    flow.game->NewGame();
    flow.Click("Avanti");
    EXPECT_EQ(flow.Label(), "2");
    EXPECT_EQ(flow.Stat("Vita"), 7);
    EXPECT_EQ(flow.Stat("Forza"), 6);
    const GameStatus& entry = flow.game->GetHistory().Entries().back();
    EXPECT_EQ(entry.CurrentLabel, "2");
    EXPECT_EQ(entry.Character->Get("Vita"), 10);
    EXPECT_EQ(entry.Character->Get("Forza"), 5);

    // Entered again by going back, paragraph 2 applies its own effects but not the choice's.
    flow.Click("Distintivo");
    ASSERT_TRUE(flow.game->Back());
    EXPECT_EQ(flow.Label(), "2");
    EXPECT_EQ(flow.Stat("Vita"), 10);
    EXPECT_EQ(flow.Stat("Forza"), 6);
    EXPECT_EQ(flow.HistoryLabels(), (Strings{"1", "2"}));
}

TEST_F(FlowTest, CharacterCommandsAndEmptyingTheInventory) {
    Flow flow(Fixture("flow"));
    flow.game->NewGame();
    flow.Click("Cambio");
    EXPECT_EQ(flow.Status().Character->Id(), "mago");
    EXPECT_EQ(flow.Stat("Magia"), 7);
    flow.Click("Entrambi");  // set and remove: no character
    EXPECT_FALSE(flow.Status().Character);
    EXPECT_EQ(flow.footer.renders.back(), "10|-|STARTED");
    flow.Click("Torna");
    EXPECT_EQ(flow.Stat("Vita"), 10);  // a fresh copy of the template
    flow.Click("Svuota");              // a modifier adds a sword, then the inventory is emptied
    ASSERT_TRUE(flow.Status().Inventory);
    EXPECT_TRUE(flow.Status().Inventory->Items.empty());
}

TEST_F(FlowTest, ABadgeIsAnnouncedOnlyTheFirstTime) {
    Flow flow(Fixture("flow"));
    flow.game->NewGame();
    flow.Click("Distintivo");
    ASSERT_EQ(flow.popups.badges.size(), 1u);
    const FakeBadgePopup& popup = *flow.popups.badges[0];
    EXPECT_EQ(popup.id, "coraggio");
    EXPECT_EQ(popup.text, "Coraggioso");
    EXPECT_EQ(popup.value, 5);
    EXPECT_EQ(popup.description, "Hai mostrato coraggio.");
    flow.Click("Ancora");
    EXPECT_EQ(flow.popups.badges.size(), 1u);
    ASSERT_TRUE(flow.Status().BadgeList);
    ASSERT_EQ(flow.Status().BadgeList->Badges.size(), 1u);
    // The play state holds its own copy of the book's badge.
    EXPECT_NE(flow.Status().BadgeList->Badges[0], flow.controller->CurrentPage()->Badge);
    EXPECT_EQ(flow.game->GetEntity(EntityType::DISTINTIVO)->Get("coraggio"), 1);
}

TEST_F(FlowTest, BackReplaysThePreviousParagraphFromTheStateItWasEnteredWith) {
    Flow flow(Fixture("flow"));
    flow.game->NewGame();
    EXPECT_FALSE(flow.game->CanGoBack());
    flow.Click("Distintivo");
    flow.Click("Rifugio");
    EXPECT_TRUE(flow.game->CanGoBack());
    ASSERT_TRUE(flow.game->Back());
    EXPECT_EQ(flow.Label(), "12");
    EXPECT_EQ(flow.popups.badges.size(), 2u);  // the restored copy predates the badge
    EXPECT_EQ(flow.HistoryLabels(), (Strings{"1", "12"}));
    ASSERT_TRUE(flow.game->Back());
    EXPECT_EQ(flow.Label(), "1");
    EXPECT_FALSE(flow.Status().BadgeList);
    EXPECT_FALSE(flow.game->CanGoBack());

    // On "1" again through a loop: still no going back, though the history is longer.
    flow.Click("Avanti");
    flow.Click("Torna");
    EXPECT_EQ(flow.HistoryLabels(), (Strings{"1", "2", "1"}));
    EXPECT_FALSE(flow.game->CanGoBack());
}

TEST_F(FlowTest, ACheckpointIsSavedWhenAChoiceEntersItButNotByTheFirstParagraph) {
    Flow flow(Fixture("flow"));
    LogCapture log;
    flow.game->NewGame();  // paragraph 1 is a checkpoint
    EXPECT_FALSE(flow.game->HasCheckpoint());
    flow.Click("Distintivo");
    flow.Click("Rifugio");
    EXPECT_TRUE(flow.game->HasCheckpoint());
    EXPECT_EQ(Count(log, LogLevel::Info, "HISTORY SAVED WITH KEY lumeriacorvane.checkpoint.key"),
              1);
    EXPECT_EQ(SavedLabels(GameManager::CHECKPOINT_KEY), (Strings{"1", "12", "13"}));

    // Going back into a checkpoint paragraph saves again (here paragraph 1).
    flow.Click("Torna");
    flow.game->Back();
    flow.game->Back();
    EXPECT_EQ(flow.Label(), "12");
    flow.game->Back();
    EXPECT_EQ(flow.Label(), "1");
    EXPECT_EQ(SavedLabels(GameManager::CHECKPOINT_KEY), Strings{"1"});

    // Back to the one of paragraph 13; a new game keeps it; restarting from it gives its
    // entry state, its effects again and the saved history, and the start saves nothing.
    flow.Click("Distintivo");
    flow.Click("Rifugio");
    EXPECT_EQ(SavedLabels(GameManager::CHECKPOINT_KEY), (Strings{"1", "12", "13"}));
    flow.game->NewGame();
    flow.Click("Compra una spada");
    int saves = Count(log, LogLevel::Info, "HISTORY SAVED WITH KEY lumeriacorvane.checkpoint.key");
    ASSERT_TRUE(flow.game->StartFromCheckpoint());
    EXPECT_EQ(flow.Label(), "13");
    EXPECT_EQ(flow.Stat("Vita"), 15);
    EXPECT_EQ(flow.Item("spada"), 0);
    EXPECT_EQ(flow.game->GetEntity(EntityType::DISTINTIVO)->Get("coraggio"), 1);
    EXPECT_EQ(flow.HistoryLabels(), (Strings{"1", "12", "13"}));
    EXPECT_EQ(Count(log, LogLevel::Info, "HISTORY SAVED WITH KEY lumeriacorvane.checkpoint.key"),
              saves);
    EXPECT_EQ(flow.footer.renders.back(), "13|eroe|STARTING");
}

// The reading is kept as it goes, so that a reader cut off (a crash, a kill) finds it at the
// paragraph they were on: every change of a started game writes the save to continue, in one
// flush with the checkpoint's on a checkpoint paragraph; a change that fails writes nothing.
TEST_F(FlowTest, EveryParagraphChangeSavesTheReadingToContinueInOneFlush) {
    auto store = std::make_shared<MemoryPreferenceStore>();
    PreferenceStore::Install(store);
    Flow flow(Fixture("flow"));
    flow.game->NewGame();
    EXPECT_EQ(SavedLabels(GameManager::CONTINUE_KEY), Strings{"1"});
    const struct {
        std::function<void()> act;
        Strings continued, checkpoint;
    } steps[] = {
        {[&] { flow.Click("Distintivo"); }, {"1", "12"}, {}},
        {[&] { flow.Click("Rifugio"); }, {"1", "12", "13"}, {"1", "12", "13"}},
        {[&] { flow.game->Back(); }, {"1", "12"}, {"1", "12", "13"}},
        {[&] { flow.Click("Ancora"); }, {"1", "12", "12"}, {"1", "12", "13"}},
        {[&] {
             flow.game->Transact(GameChange::PageChange, [&] {
                 flow.game->UpdateHistory();
                 throw std::runtime_error("a change that fails");
             });
         },
         {"1", "12", "12"},
         {"1", "12", "13"}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.continued.back());
        const int flushes = store->Flushes();
        step.act();
        EXPECT_EQ(SavedLabels(GameManager::CONTINUE_KEY), step.continued);
        EXPECT_EQ(SavedLabels(GameManager::CHECKPOINT_KEY), step.checkpoint);
        EXPECT_LE(store->Flushes(), flushes + 1);
    }
    // A checkpoint and the reading are one text when they hold the same history.
    flow.Click("Rifugio");
    EXPECT_EQ(store->GetString(GameManager::CONTINUE_KEY),
              store->GetString(GameManager::CHECKPOINT_KEY));

    // The ending is no paragraph to continue from: the save keeps the one before it.
    flow.Click("Finale semplice");
    const std::string before = store->GetString(GameManager::CONTINUE_KEY);
    flow.Click("Fine");
    EXPECT_EQ(flow.game->GetState(), GameState::FINISHED);
    EXPECT_EQ(store->GetString(GameManager::CONTINUE_KEY), before);
}

TEST_F(FlowTest, ContinueRestoresTheSavedParagraphThroughTheEncryptedStoreOfTheNextRun) {
    TempDir dir;
    const auto file = dir / "preferences.sqlite";
    PreferenceStore::Install(std::make_shared<SqlitePreferenceStore>(file));
    {
        Flow flow(Fixture("flow"));
        flow.game->NewGame();
        flow.Click("Avanti");
        EXPECT_EQ(flow.Stat("Vita"), 7);
        flow.app.backKey = true;
        flow.Frames(1);
        EXPECT_EQ(flow.app.quits, 1);
    }
    PreferenceStore::Install(nullptr);
    StaticEvents::ResetAll();
    auto store = std::make_shared<SqlitePreferenceStore>(file);
    PreferenceStore::Install(store);
    const std::string stored = store->GetString(GameManager::CONTINUE_KEY);
    EXPECT_EQ(Persistence::Decrypt(stored).rfind("<?xml", 0), 0u);
    EXPECT_EQ(stored.find("CurrentLabel"), std::string::npos);

    Flow flow(Fixture("flow"));
    flow.Frames(1);  // the cover is up
    EXPECT_TRUE(flow.game->HasContinue());
    ASSERT_TRUE(flow.game->StartFromContinue());
    EXPECT_EQ(flow.game->GetState(), GameState::STARTED);
    EXPECT_EQ(flow.Label(), "2");
    EXPECT_EQ(flow.Stat("Vita"), 10);  // the entry state: the choice's effect is not applied
    EXPECT_EQ(flow.Stat("Forza"), 6);  // the paragraph's own effect is applied again
    EXPECT_EQ(flow.HistoryLabels(), (Strings{"1", "2"}));
    flow.Frames(1);
    EXPECT_EQ(flow.screens.calls, (Strings{"Show Splash", "Show Cover", "HideAll", "Show Book"}));
}

TEST_F(FlowTest, ABookWithoutHistoryKeepsOneEntry) {
    Flow flow(Fixture("flow-nohistory"));
    flow.game->NewGame();
    for (const char* label : {"2", "3"}) {
        flow.Click(flow.controller->CurrentPage()->Choices[0]->Text);
        EXPECT_EQ(flow.Label(), label);
        EXPECT_EQ(flow.HistoryLabels(), Strings{label});
        EXPECT_FALSE(flow.game->CanGoBack());
    }
    ASSERT_TRUE(flow.game->SaveCurrent());
    EXPECT_EQ(SavedLabels(GameManager::CONTINUE_KEY), Strings{"3"});

    // A longer save read by this book keeps only its last entry.
    History longer;
    for (const char* label : {"1", "2", "3"}) {
        GameStatus gs;
        gs.CurrentLabel = label;
        longer.Add(gs);
    }
    Persistence::Save(GameManager::CONTINUE_KEY, longer.Serialize(), true);
    auto loaded = flow.game->Load(GameManager::CONTINUE_KEY);
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->Count(), 1u);
    EXPECT_EQ(loaded->Entries()[0].CurrentLabel, "3");
}

TEST_F(FlowTest, EndingsCloseTheStoryTheRankedOneAfterTheScoreScreen) {
    Flow flow(Fixture("flow"));
    flow.game->NewGame();
    flow.Click("Distintivo");
    flow.Click("Rifugio");
    flow.Click("Finale semplice");
    flow.Frames(2);
    flow.screens.calls.clear();
    flow.Click("Fine");
    EXPECT_TRUE(flow.popups.scores.empty());
    EXPECT_EQ(flow.game->GetState(), GameState::FINISHED);
    EXPECT_EQ(flow.Status().CurrentLabel, "");
    flow.Frames(1);
    EXPECT_EQ(flow.screens.calls, (Strings{"HideAll", "Show Cover"}));

    flow.game->NewGame();
    flow.Click("Distintivo");
    flow.Click("Rifugio");
    flow.Click("Finale con punteggio");
    flow.Click("Fine gloriosa");
    ASSERT_EQ(flow.popups.scores.size(), 1u);
    EXPECT_EQ(flow.game->GetState(), GameState::STARTED);  // until the score screen closes
    const FakeScore& score = *flow.popups.scores[0];
    EXPECT_EQ(score.final, 7);
    EXPECT_EQ(score.ranks, (CoupleList{{{10, "Novizio"}, {20, "Esperto"}, {30, "Maestro"}}}));
    EXPECT_EQ(score.badges, (CoupleList{{{5, "Coraggioso"}, {4, "Saggio"}}}));
    EXPECT_EQ(score.stats, (CoupleList{{{5, "Forza"}, {15, "Vita"}}}));  // ranked ones only
    flow.popups.scores[0]->close.Invoke();
    EXPECT_EQ(flow.game->GetState(), GameState::FINISHED);
}

TEST_F(FlowTest, LeavingRightAfterAnEndingKeepsTheOlderSave) {
    Flow flow(Fixture("flow"));
    flow.game->NewGame();
    flow.Click("Distintivo");
    flow.Click("Rifugio");
    flow.Click("Finale semplice");
    ASSERT_TRUE(flow.game->SaveCurrent());
    const std::string older = PreferenceStore::Current().GetString(GameManager::CONTINUE_KEY);
    flow.Click("Fine");
    LogCapture log;
    flow.app.Quit();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "SAVE CALLED WHEN STATE <> STARTED!"));
    EXPECT_EQ(PreferenceStore::Current().GetString(GameManager::CONTINUE_KEY), older);
}

TEST_F(FlowTest, TheBackKeyQuitsAndSavesTheGameToContinue) {
    Flow flow(Fixture("flow"));
    LogCapture log;
    flow.app.backKey = true;  // on the cover: quits, nothing to save
    flow.Frames(1);
    EXPECT_EQ(flow.app.quits, 1);
    EXPECT_FALSE(flow.game->HasContinue());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "SAVE CALLED WHEN STATE <> STARTED!"));

    flow.app.backKey = false;
    flow.game->NewGame();
    flow.Click("Avanti");
    flow.Frames(1);
    EXPECT_EQ(flow.app.quits, 1);
    flow.app.backKey = true;
    flow.Frames(1);
    EXPECT_EQ(flow.app.quits, 2);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "HISTORY SAVED WITH KEY lumeriacorvane.continue.key"));
    EXPECT_EQ(SavedLabels(GameManager::CONTINUE_KEY), (Strings{"1", "2"}));
}
