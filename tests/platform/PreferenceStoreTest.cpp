/*
 * Exercises preference stores at three levels: a contract run against both the memory and the
 * SQLite store, the SQLite store with real files, and the process-wide current store with its
 * default path. The file tests hand data from one store object to the next through the same path,
 * so what a later object reads shows what an earlier one had written out. Damage is made by
 * changing the bytes on disk before a store opens them, and log messages are captured to check
 * what is reported.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "TempDir.h"
#include "platform/Log.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/SqlitePreferenceStore.h"

using namespace bivio;
using bivio::test::TempDir;

namespace {

// Binary mode keeps the bytes exact, which the comparison of a damaged file with its kept copy
// relies on. A file that cannot be opened reads as an empty string.
std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The temporary stream closes at the end of the statement, so the bytes are out before the
// function returns. Existing contents are replaced.
void WriteFile(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
}

// Both implementations keep the same contract.
class StoreContract : public ::testing::TestWithParam<bool> {
  protected:
    // The test parameter picks the implementation: false for memory, true for SQLite. The folder
    // is a member of the fixture, so it outlives a store held in the test body.
    std::unique_ptr<PreferenceStore> Make() {
        if (!GetParam()) return std::make_unique<MemoryPreferenceStore>();
        return std::make_unique<SqlitePreferenceStore>(dir / "prefs.sqlite");
    }
    TempDir dir;
};

TEST_P(StoreContract, TextAndIntegerValuesWithDefaultsAndKinds) {
    auto store = Make();
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_EQ(store->GetString("a", "none"), "none");
    EXPECT_EQ(store->GetInt("a", -7), -7);

    store->SetString("a", "");
    EXPECT_TRUE(store->HasKey("a"));  // empty text is still a key
    EXPECT_EQ(store->GetString("a", "none"), "");
    EXPECT_EQ(store->GetInt("a", 3), 3);  // text is not an integer

    // Written as a subtraction because 2147483648 does not fit a 32-bit int, so the lowest value
    // has no plain literal of that type.
    store->SetInt("a", -2147483647 - 1);
    EXPECT_EQ(store->GetInt("a"), -2147483647 - 1);
    // The integer has replaced the text under the same key, so reading it as text falls back to
    // the default.
    EXPECT_EQ(store->GetString("a", "none"), "none");

    store->DeleteKey("a");
    store->DeleteKey("never-there");
    EXPECT_FALSE(store->HasKey("a"));
    store->Save();
}

INSTANTIATE_TEST_SUITE_P(Stores, StoreContract, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Sqlite" : "Memory"; });

TEST(SqlitePreferenceStore, FlushWritesChangesAndAReopenedStoreReadsThem) {
    TempDir dir;
    auto file = dir / "deep" / "folder" / "prefs.sqlite";  // folders are created
    // The length is given because the text holds a zero byte: a, zero, b and the two bytes of è
    // make 5. Without it the string would stop after the a.
    std::string binary("a\0b\xc3\xa8", 5);
    {
        SqlitePreferenceStore store(file);
        EXPECT_EQ(store.GetMode(), SqlitePreferenceStore::Mode::ReadWrite);
        store.SetString("text", binary);
        store.SetInt("number", 42);
        store.SetString("gone", "x");
        store.Save();
        store.DeleteKey("gone");
        {
            SqlitePreferenceStore other(file);  // the delete is not flushed yet
            EXPECT_EQ(other.GetString("text"), binary);
            EXPECT_EQ(other.GetInt("number"), 42);
            EXPECT_TRUE(other.HasKey("gone"));
        }
        store.SetInt("late", 1);
    }  // a normal end writes what is pending
    SqlitePreferenceStore reopened(file);
    EXPECT_FALSE(reopened.HasKey("gone"));
    EXPECT_EQ(reopened.GetInt("late"), 1);
    EXPECT_EQ(reopened.GetString("text"), binary);
}

TEST(SqlitePreferenceStore, InstallingAnotherStoreWritesOutTheOldOne) {
    TempDir dir;
    PreferenceStore::Install(std::make_shared<SqlitePreferenceStore>(dir / "p.sqlite"));
    PreferenceStore::Current().SetString("k", "v");
    // There is no Save() call: replacing the store has to write out the pending k, since the last
    // check opens the file afresh.
    PreferenceStore::Install(nullptr);
    EXPECT_FALSE(PreferenceStore::Current().HasKey("k"));  // a fresh in-memory store
    EXPECT_EQ(SqlitePreferenceStore(dir / "p.sqlite").GetString("k"), "v");
}

// A file that is no readable store is kept under another name and a fresh store started.
TEST(SqlitePreferenceStore, DamagedFileIsMovedAsideKeptAndReplaced) {
    struct Case {
        const char* name;
        void (*damage)(const std::filesystem::path&);
    };
    const Case cases[] = {
        {"not a database",
         [](const std::filesystem::path& p) { WriteFile(p, std::string(3000, 'x')); }},
        {"wrong table",
         [](const std::filesystem::path& p) {
             {
                 // The inner scope ends the store, so its data is in the file before the bytes are
                 // read and edited.
                 SqlitePreferenceStore s(p);
                 s.SetString("k", "v");
             }
             std::string bytes = ReadFile(p);
             // Rename the value column inside the schema text: the table no longer fits.
             auto at = bytes.find("value NOT NULL");
             // A failed ASSERT returns from this lambda only; the test around it goes on.
             ASSERT_NE(at, std::string::npos);
             // Both words have five letters, so nothing in the file shifts and only the column's
             // name changes.
             bytes.replace(at, 5, "vxxxx");
             WriteFile(p, bytes);
         }},
        {"truncated",
         [](const std::filesystem::path& p) {
             {
                 SqlitePreferenceStore s(p);
                 // 200 values of 900 bytes come to 180,000 bytes, far more than one database page,
                 // so cutting the file in half loses stored pages.
                 for (int i = 0; i < 200; ++i)
                     s.SetString("k" + std::to_string(i), std::string(900, 'v'));
             }
             std::filesystem::resize_file(p, std::filesystem::file_size(p) / 2);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        auto file = dir / "prefs.sqlite";
        c.damage(file);
        std::string damagedBytes = ReadFile(file);

        // Capture starts after the damage is done, so the count of one warning covers only the
        // opening of the damaged file.
        LogCapture capture;
        {
            SqlitePreferenceStore store(file);
            ASSERT_TRUE(store.MovedAside().has_value());
            EXPECT_EQ(store.GetMode(), SqlitePreferenceStore::Mode::ReadWrite);
            EXPECT_EQ(ReadFile(*store.MovedAside()), damagedBytes);
            auto warnings = capture.Texts(LogLevel::Warning);
            ASSERT_EQ(warnings.size(), 1u);
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test. It stops at the bracket, leaving the wording of the reason open.
            EXPECT_EQ(warnings[0].rfind("Preference store " + file.string() + " is damaged (", 0),
                      0u)
                << warnings[0];
            EXPECT_NE(warnings[0].find("; kept it as " + store.MovedAside()->string() +
                                       " and started a fresh one"),
                      std::string::npos)
                << warnings[0];
            EXPECT_FALSE(store.HasKey("k"));
            store.SetString("fresh", "yes");
        }
        // The replacement must itself open as a sound store; otherwise each start would move the
        // file aside again.
        SqlitePreferenceStore again(file);
        EXPECT_FALSE(again.MovedAside().has_value());
        EXPECT_EQ(again.GetString("fresh"), "yes");
    }
}

TEST(SqlitePreferenceStore, UnopenableFileKeepsValuesInMemoryAndFlushFails) {
    TempDir dir;
    WriteFile(dir / "plain-file", "x");
    auto file = dir / "plain-file" / "prefs.sqlite";  // its folder cannot exist
    LogCapture capture;
    SqlitePreferenceStore store(file);
    EXPECT_EQ(store.GetMode(), SqlitePreferenceStore::Mode::MemoryOnly);
    EXPECT_FALSE(store.MovedAside().has_value());
    ASSERT_EQ(capture.Texts(LogLevel::Error).size(), 1u);
    EXPECT_NE(capture.Texts(LogLevel::Error)[0].find("kept in memory for this run"),
              std::string::npos);
    store.SetString("k", "v");
    EXPECT_EQ(store.GetString("k"), "v");
    EXPECT_THROW(store.Save(), PreferenceStoreError);
    EXPECT_EQ(ReadFile(dir / "plain-file"), "x");
}

// Puts an environment variable back at the end of the scope, whether it had a value or was unset.
// Only the name's pointer is kept, so the name must outlive the guard, as a string literal does.
class EnvGuard {
  public:
    explicit EnvGuard(const char* name) : name(name) {
        // The value is copied because a later setenv may invalidate the pointer getenv returns.
        if (const char* v = std::getenv(name)) old = v;
    }
    ~EnvGuard() {
        if (old)
            setenv(name, old->c_str(), 1);
        else
            unsetenv(name);
    }
    void Set(const char* value) {
        // Null unsets the variable, while an empty string sets it to empty; the path test needs
        // both cases.
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }

  private:
    const char* name;
    std::optional<std::string> old;
};

TEST(PreferenceStore, DefaultPathFollowsTheDataFolderRules) {
    EnvGuard xdg("XDG_DATA_HOME"), home("HOME");
    home.Set("/home/reader");
    // Only the absolute /data is used. Unset, empty and relative values all lead to .local/share
    // under HOME.
    struct Row {
        const char* xdg;
        const char* expected;
    } rows[] = {
        {"/data", "/data/bivio/it.app/preferences.sqlite"},
        {nullptr, "/home/reader/.local/share/bivio/it.app/preferences.sqlite"},
        {"", "/home/reader/.local/share/bivio/it.app/preferences.sqlite"},
        {"relative/dir", "/home/reader/.local/share/bivio/it.app/preferences.sqlite"},
    };
    for (const Row& r : rows) {
        xdg.Set(r.xdg);
        EXPECT_EQ(PreferenceStore::DefaultPath("it.app").string(), r.expected)
            << (r.xdg ? r.xdg : "(unset)");
    }
    // The name becomes one folder of the path, so an empty name, a dot name or one with a slash is
    // refused.
    for (const char* bad : {"", ".", "..", "a/b", "../x"})
        EXPECT_THROW(PreferenceStore::DefaultPath(bad), std::invalid_argument) << bad;
}

}  // namespace
