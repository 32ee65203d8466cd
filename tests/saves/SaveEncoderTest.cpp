// The save written by parts is the save written whole, byte for byte, whatever the history
// did between two saves; a store that another writer changed gets the whole text again.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "model/History.h"
#include "model/Limits.h"
#include "saves/Persistence.h"
#include "saves/SaveCipher.h"
#include "saves/SaveDocument.h"
#include "saves/SaveEncoder.h"
#include "services/MemoryPreferenceStore.h"
#include "services/SqlitePreferenceStore.h"
#include "testing/TempDir.h"

using namespace bivio;

namespace {

constexpr const char* KEY = "lumeriacorvane.checkpoint.key";

// A state whose record length varies with `i` (so the records fall across cipher blocks and
// Base64 groups every way).
GameStatus State(std::size_t i) {
    GameStatus gs;
    gs.CurrentLabel = std::to_string(i * 7919 % 100'003);
    gs.IsFooterShown = i % 3 == 0;
    if (i % 4) {
        gs.Inventory = std::make_shared<Inventory>();
        gs.Inventory->Set("oro", static_cast<int>(i % 1000));
        if (i % 5 == 0) gs.Inventory->Set("spada & scudo <\r>", 1);
    }
    return gs;
}

// The text of the whole save of the history's newest `kept` states.
std::string Whole(const History& history, std::size_t kept) {
    std::vector<GameStatusSerializable> records;
    for (std::size_t i = history.Count() - kept; i < history.Count(); ++i)
        records.push_back(history.Entries()[i].Serialize());
    return Persistence::Encrypt(SaveDocument::Write(records));
}

// How many records the text under KEY holds, after checking it is the whole save of them.
std::size_t CheckSaved(const PreferenceStore& store, const History& history) {
    const std::string text = store.GetString(KEY);
    const std::size_t kept = SaveDocument::Read(Persistence::Decrypt(text)).size();
    EXPECT_LE(kept, Limits::MAX_HISTORY);
    EXPECT_EQ(text, Whole(history, kept)) << "after " << history.Count() << " states";
    return kept;
}

}  // namespace

TEST(SaveEncoder, SavesByPartsAreTheWholeSaveWhateverTheHistoryDid) {
    MemoryPreferenceStore store;
    SaveEncoder encoder;
    History history;
    std::size_t next = 0;
    // Grow, step back, grow again, step back to nothing, clear: each followed by a save.
    const struct {
        int push, pop;
    } moves[] = {{1, 0}, {1, 0},  {5, 0}, {0, 1}, {0, 2},  {3, 0},  {0, 1}, {9, 0},
                 {1, 1}, {0, 12}, {0, 3}, {2, 0}, {40, 0}, {0, 39}, {1, 0}};
    for (const auto& m : moves) {
        for (int i = 0; i < m.push; ++i) history.Add(State(next++));
        for (int i = 0; i < m.pop && history.Count() > 0; ++i) history.Pop();
        encoder.Write(store, KEY, history, Persistence::Cipher());
        EXPECT_EQ(CheckSaved(store, history), history.Count());
    }
    // A history cleared and started again shares no entry with what was saved.
    history.Clear();
    history.Add(State(1));
    encoder.Write(store, KEY, history, Persistence::Cipher());
    EXPECT_EQ(CheckSaved(store, history), 1u);
}

TEST(SaveEncoder, WhatItReplacedPutsTheOldTextBack) {
    MemoryPreferenceStore store;
    SaveEncoder encoder;
    History history;
    for (std::size_t i = 0; i < 30; ++i) history.Add(State(i));
    encoder.Write(store, KEY, history, Persistence::Cipher());
    const std::string before = store.GetString(KEY);
    ASSERT_TRUE(encoder.Follows(store, KEY));

    history.Pop();
    history.Add(State(99));
    history.Add(State(100));
    SaveEncoder::Replaced replaced = encoder.Write(store, KEY, history, Persistence::Cipher());
    ASSERT_TRUE(replaced.known);
    // Only the end changed.
    EXPECT_GT(replaced.keep, before.size() / 2);
    EXPECT_LT(replaced.oldTail.size(), before.size() / 4);
    store.ReplaceTail(KEY, replaced.keep, replaced.oldTail);
    EXPECT_EQ(store.GetString(KEY), before);
    // The store no longer holds what the encoder wrote: the next save is whole and right.
    EXPECT_FALSE(encoder.Follows(store, KEY));
    encoder.Write(store, KEY, history, Persistence::Cipher());
    EXPECT_EQ(CheckSaved(store, history), history.Count());
}

TEST(SaveEncoder, AnotherWriterOfTheKeyGetsTheWholeTextWritten) {
    test::TempDir dir;
    SqlitePreferenceStore store(dir / "preferences.sqlite");
    SaveEncoder encoder;
    History history;
    for (std::size_t i = 0; i < 10; ++i) history.Add(State(i));
    encoder.Write(store, KEY, history, Persistence::Cipher());
    store.SetString(KEY, "altro");
    history.Add(State(10));
    SaveEncoder::Replaced replaced = encoder.Write(store, KEY, history, Persistence::Cipher());
    EXPECT_FALSE(replaced.known);
    EXPECT_EQ(CheckSaved(store, history), 11u);
    // Written out and read back, by parts as whole.
    history.Add(State(11));
    encoder.Write(store, KEY, history, Persistence::Cipher());
    store.Save();
    SqlitePreferenceStore reopened(dir / "preferences.sqlite");
    EXPECT_EQ(CheckSaved(reopened, history), 12u);
}

// Past the most a save holds, the oldest states go a step at a time; the save stays the
// whole save of its newest states, in memory and in the file (whose pieces of the states let
// go are emptied, the others kept), written out after every save.
TEST(SaveEncoder, ALongReadingSavesItsNewestStates) {
    for (bool inFile : {false, true}) {
        SCOPED_TRACE(inFile ? "SQLite" : "memory");
        bivio::test::TempDir dir;
        std::unique_ptr<PreferenceStore> store;
        if (inFile)
            store = std::make_unique<SqlitePreferenceStore>(dir / "preferences.sqlite");
        else
            store = std::make_unique<MemoryPreferenceStore>();
        SaveEncoder encoder;
        History history;
        std::size_t saved = 0, drops = 0;
        for (std::size_t i = 0; i < Limits::MAX_HISTORY + 3 * SaveEncoder::DROP_STEP; ++i) {
            history.Add(State(i));
            encoder.Write(*store, KEY, history, Persistence::Cipher());
            store->SaveUnsynced();
            // Checked whole where it counts: when states were let go, and now and then.
            const std::size_t now = encoder.Records();
            if (now < saved || i % 1500 == 0) {
                drops += now < saved;
                const std::size_t kept = CheckSaved(*store, history);
                EXPECT_EQ(kept, now);
                if (inFile) {
                    SqlitePreferenceStore::Options look;
                    look.inspect = true;
                    EXPECT_EQ(CheckSaved(SqlitePreferenceStore(dir / "preferences.sqlite", look),
                                         history),
                              now);
                }
                if (history.Count() > Limits::MAX_HISTORY)
                    EXPECT_GE(kept, Limits::MAX_HISTORY - 2 * SaveEncoder::DROP_STEP);
                else
                    EXPECT_EQ(kept, history.Count());
            }
            saved = now;
        }
        EXPECT_GE(drops, 2u);
        EXPECT_EQ(CheckSaved(*store, history), saved);
    }
}
