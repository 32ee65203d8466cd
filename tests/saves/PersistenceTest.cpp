/*
 * Runs the save layer against a preference store that the test can inspect. Records built from
 * History or GameStatus go in through Save, come back through Load, and are compared as serialized
 * text. Persistence works on whichever store is installed at the moment, so a test can write to
 * that store directly to plant a bad text, or read from it to see what was kept. The cases move
 * from the plain round trip to the limits, to absent and unreadable saves, and end with a real
 * SQLite file.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "SaveFixtures.h"
#include "base/Log.h"
#include "model/History.h"
#include "model/Limits.h"
#include "model/SaveError.h"
#include "saves/Persistence.h"
#include "services/MemoryPreferenceStore.h"
#include "services/SqlitePreferenceStore.h"
#include "testing/TempDir.h"

using namespace bivio;

namespace {

constexpr const char* KEY = "lumeriacorvane.continue.key";

// GoogleTest builds a new fixture object for each test, so each one starts with an empty store and
// a flush count of zero.
class PersistenceTest : public ::testing::Test {
  protected:
    void SetUp() override { PreferenceStore::Install(store); }
    // The installed store outlives a single test, so it is taken out again; otherwise the next
    // test could read this one's saves.
    void TearDown() override { PreferenceStore::Install(nullptr); }

    // Both states come from one GameStatus changed between the two adds. This relies on Add
    // keeping its own copy of the inventory: the 5 gold set afterwards belongs to the second state
    // only.
    Persistence::Records TwoStates() {
        History history;
        GameStatus gs;
        gs.Character = characters->GetCopyOfCharacter("eroe");
        gs.Inventory = std::make_shared<Inventory>();
        history.Add(gs);
        gs.CurrentLabel = "2";
        gs.Inventory->Set("oro", 5);
        history.Add(gs);
        return history.Serialize();
    }

    // Held by its concrete type, because the tests need Flushes() as well as the general store
    // interface.
    std::shared_ptr<MemoryPreferenceStore> store = std::make_shared<MemoryPreferenceStore>();
    std::shared_ptr<CharacterController> characters = test::Characters();
};

TEST_F(PersistenceTest, SaveStoresTheEncryptedDocumentAndLoadReadsItBack) {
    auto records = TwoStates();
    // The last argument decides whether the store is flushed: with false the count stays at 0,
    // with true the same save brings it to 1.
    Persistence::Save(KEY, records, false);
    EXPECT_EQ(store->Flushes(), 0);
    Persistence::Save(KEY, records, true);
    EXPECT_EQ(store->Flushes(), 1);

    std::string stored = store->GetString(KEY);
    EXPECT_EQ(Persistence::Decrypt(stored), Persistence::Serialize(records));
    // A result of npos means that no character lies outside the Base64 alphabet, so the stored
    // text has no line breaks either.
    EXPECT_EQ(stored.find_first_not_of(
                  "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
              std::string::npos);

    auto loaded = Persistence::Load(KEY);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(Persistence::Serialize(*loaded), Persistence::Serialize(records));
    History history;
    history.Deserialize(*loaded, test::SourceOf(characters));
    // Pop hands back the newest state, the one with 5 gold.
    EXPECT_EQ(history.Pop().Inventory->Get("oro"), 5);
}

TEST_F(PersistenceTest, TheLongestHistoryIsSavedAndLoadedAndALongerSaveIsRefused) {
    // A reading longer than a save holds: what is saved is its newest states, whole.
    History history;
    GameStatus gs;
    gs.Character = characters->GetCopyOfCharacter("eroe");
    gs.Inventory = std::make_shared<Inventory>();
    // The bound is inclusive, so this adds one state more than the limit. With a limit of 5000 the
    // labels run from "0" to "5000"; state "0" is the one dropped, which is why the loaded save
    // begins at "1".
    for (std::size_t i = 0; i <= Limits::MAX_HISTORY; ++i) {
        gs.CurrentLabel = std::to_string(i);
        gs.Inventory->Set("oro", static_cast<int>(i));
        history.Add(gs);
    }
    Persistence::Save(KEY, history.Serialize(), true);
    auto loaded = Persistence::Load(KEY);
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->size(), Limits::MAX_HISTORY);
    EXPECT_EQ(loaded->front().CurrentLabel, "1");
    History back;
    back.Deserialize(*loaded, test::SourceOf(characters));
    // The newest state carries gold equal to the limit, which shows that the cut was made at the
    // old end.
    EXPECT_EQ(back.Pop().Inventory->Get("oro"), static_cast<int>(Limits::MAX_HISTORY));

    // A document with one state more than a save holds is no save of this program.
    std::string document = Persistence::Serialize(*loaded);
    const std::string record =
        "<GameStatusSerializable><CurrentLabel>x</CurrentLabel>"
        "</GameStatusSerializable>";
    // The search text starts with "<", so it cannot match inside the root tag
    // <ArrayOfGameStatusSerializable>; the extra record lands before the first real one and makes
    // 5001.
    document.insert(document.find("<GameStatusSerializable>"), record);
    try {
        Persistence::Deserialize(document);
        ADD_FAILURE() << "a save too long was read";
    } catch (const SaveError& e) {
        EXPECT_STREQ(e.what(), "save too long: more than 5000 play states");
    }
}

TEST(Persistence, ADocumentOfTheLargestSizeIsSavedAndReadBack) {
    // Its refusal one byte beyond is in SaveCipherTest.
    std::string largest(Limits::MAX_SAVE_BYTES, 'a');
    EXPECT_EQ(Persistence::Decrypt(Persistence::Encrypt(largest)).size(), Limits::MAX_SAVE_BYTES);
}

// Exists only asks whether the key is there, while Load gives nothing for a missing key and for an
// empty text alike. A true Exists therefore does not promise that Load returns records.
TEST_F(PersistenceTest, AbsentOrEmptyMeansNothingSavedAndRemoveDeletes) {
    EXPECT_FALSE(Persistence::Exists(KEY));
    EXPECT_FALSE(Persistence::Load(KEY));
    store->SetString(KEY, "");
    EXPECT_TRUE(Persistence::Exists(KEY));
    EXPECT_FALSE(Persistence::Load(KEY));
    Persistence::Remove(KEY);
    EXPECT_FALSE(Persistence::Exists(KEY));
}

TEST_F(PersistenceTest, LoadFailsOnUnreadableTextAndChangesNothing) {
    // Each text fails one stage later than the one before: the first at Base64, the second
    // decrypts but has the wrong root element, the third has the right root but never closes it.
    const std::string texts[] = {"not base64!", Persistence::Encrypt("<Other />"),
                                 Persistence::Encrypt("<ArrayOfGameStatusSerializable>")};
    for (const std::string& text : texts) {
        store->SetString(KEY, text);
        EXPECT_THROW(Persistence::Load(KEY), SaveError) << text;
        // Load must leave the text in place when it throws, since WipeDamaged later copies it from
        // there.
        EXPECT_EQ(store->GetString(KEY), text);
    }
}

TEST_F(PersistenceTest, WipeDamagedKeepsTheUnreadableTextAside) {
    LogCapture capture;
    store->SetString(KEY, "garbage one");
    EXPECT_EQ(Persistence::WipeDamaged(KEY, "not Base64"), std::string(KEY) + ".damaged");
    EXPECT_FALSE(store->HasKey(KEY));
    EXPECT_EQ(store->GetString(std::string(KEY) + ".damaged"), "garbage one");
    EXPECT_EQ(store->Flushes(), 1);  // the copy and the removal are written together
    EXPECT_EQ(capture.Texts(LogLevel::Warning),
              (std::vector<std::string>{
                  "THROW LOADING lumeriacorvane.continue.key - WIPING DATA - not Base64",
                  "The unreadable save lumeriacorvane.continue.key is kept under "
                  "lumeriacorvane.continue.key.damaged"}));

    // Another unreadable text never overwrites an earlier copy; the same one is not doubled.
    store->SetString(KEY, "garbage two");
    // ".damaged" already holds a different text, so the copy goes to the next numbered key.
    EXPECT_EQ(Persistence::WipeDamaged(KEY, "x"), std::string(KEY) + ".damaged.2");
    store->SetString(KEY, "garbage one");
    // This text equals the one already under ".damaged", so that key is returned and no third copy
    // is made.
    EXPECT_EQ(Persistence::WipeDamaged(KEY, "x"), std::string(KEY) + ".damaged");
    EXPECT_EQ(store->GetString(std::string(KEY) + ".damaged.2"), "garbage two");

    // With nothing stored under the key there is nothing to set aside, and no key is returned.
    EXPECT_EQ(Persistence::WipeDamaged("absent.key", "x"), std::nullopt);
}

// A store that cannot write keeps the unreadable save set aside in memory: the reader is told
// there is nothing to continue, and the next flush that can write takes the change along.
TEST(Persistence, WipeDamagedOnAStoreThatCannotWriteStillSetsTheSaveAside) {
    // Only the writing step is replaced; keys and values still live in memory, so the result can
    // be inspected after the failed flush.
    class FullStore : public MemoryPreferenceStore {
        void Save() override { throw PreferenceStoreError("disk full"); }
    };
    auto store = std::make_shared<FullStore>();
    PreferenceStore::Install(store);
    store->SetString(KEY, "garbage");
    LogCapture capture;
    std::optional<std::string> kept;
    // WipeDamaged has to catch the store's error itself and log it, and still return the key of
    // the copy.
    EXPECT_NO_THROW(kept = Persistence::WipeDamaged(KEY, "not Base64"));
    PreferenceStore::Install(nullptr);
    EXPECT_EQ(kept, std::string(KEY) + ".damaged");
    EXPECT_FALSE(store->HasKey(KEY));
    EXPECT_EQ(store->GetString(std::string(KEY) + ".damaged"), "garbage");
    EXPECT_TRUE(capture.Contains(LogLevel::Error,
                                 "The unreadable save lumeriacorvane.continue.key was set aside "
                                 "but not written yet: disk full"));
}

TEST(Persistence, SavesSurviveInTheSqliteStore) {
    bivio::test::TempDir dir;
    auto characters = test::Characters();
    GameStatus gs;
    gs.CurrentLabel = "42";
    gs.Character = characters->GetCopyOfCharacter("eroe");
    PreferenceStore::Install(std::make_shared<SqlitePreferenceStore>(dir / "p.sqlite"));
    Persistence::Save(KEY, {gs.Serialize()}, true);
    // A second store object on the same file replaces the first, so what Load returns has been
    // read from disk and not from the first store's memory.
    PreferenceStore::Install(std::make_shared<SqlitePreferenceStore>(dir / "p.sqlite"));
    auto loaded = Persistence::Load(KEY);
    // Uninstalled before the ASSERT, which would leave the test early and skip any cleanup placed
    // after it.
    PreferenceStore::Install(nullptr);
    ASSERT_TRUE(loaded && loaded->size() == 1);
    EXPECT_EQ((*loaded)[0].CurrentLabel, "42");
}

}  // namespace
