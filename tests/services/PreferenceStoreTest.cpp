#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "base/Log.h"
#include "services/MemoryPreferenceStore.h"
#include "services/SqlitePreferenceStore.h"
#include "testing/TempDir.h"
#include "testing/WithoutPrivileges.h"

using namespace bivio;
using bivio::test::TempDir;
using bivio::test::WithoutPrivileges;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

const std::string UNWRITABLE_START =
    "I progressi non possono essere salvati: il file delle preferenze ";

// Ends the test run with SIGALRM when a step hangs (a store that blocks on its file).
struct Deadline {
    explicit Deadline(unsigned seconds) { alarm(seconds); }
    ~Deadline() { alarm(0); }
};

// A store at `file` holding "k" = "v", written out and closed.
void MakeStore(const fs::path& file) {
    SqlitePreferenceStore store(file);
    store.SetString("k", "v");
}

std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteFile(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
}

// Both implementations keep the same contract.
class StoreContract : public ::testing::TestWithParam<bool> {
  protected:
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

    store->SetInt("a", -2147483647 - 1);
    EXPECT_EQ(store->GetInt("a"), -2147483647 - 1);
    EXPECT_EQ(store->GetString("a", "none"), "none");

    store->DeleteKey("a");
    store->DeleteKey("never-there");
    EXPECT_FALSE(store->HasKey("a"));
    store->Save();
}

INSTANTIATE_TEST_SUITE_P(Stores, StoreContract, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Sqlite" : "Memory"; });

TEST_P(StoreContract, ReplacingTheTailKeepsTheRestAndChangesTheRevision) {
    auto store = Make();
    EXPECT_EQ(store->Revision("s"), 0u);
    store->SetString("s", "abcdef");
    const auto first = store->Revision("s");
    EXPECT_NE(first, 0u);
    store->ReplaceTail("s", 4, "XY!");
    EXPECT_EQ(store->GetString("s"), "abcdXY!");
    EXPECT_NE(store->Revision("s"), first);
    store->ReplaceTail("s", 99, "+");  // beyond the end: all is kept
    EXPECT_EQ(store->GetString("s"), "abcdXY!+");
    store->ReplaceTail("s", 0, "new");
    EXPECT_EQ(store->GetString("s"), "new");
    EXPECT_EQ(store->Revision("other"), 0u);
    const auto before = store->Revision("s");
    store->Splice("s", "N", 1);  // a new head over what follows the first byte
    EXPECT_EQ(store->GetString("s"), "New");
    EXPECT_NE(store->Revision("s"), before);
    store->Splice("s", "", 99);
    EXPECT_EQ(store->GetString("s"), "");
    store->Save();
}

namespace {

// A long text of `size` bytes whose bytes depend on their place only (two of them share
// their prefix), ended by a mark of `version`.
std::string LongText(std::size_t size, int version) {
    std::string text(size, ' ');
    for (std::size_t i = 0; i < size; ++i) text[i] = char('a' + (i / 997 + i) % 26);
    return text + "#" + std::to_string(version);
}

std::size_t Pieces(const fs::path& file, const std::string& key) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT count(*) FROM preference_chunks WHERE key = ?1", -1, &stmt,
                       nullptr);
    sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    std::size_t n = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int(stmt, 0) : 999;
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return n;
}

void Exec(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    sqlite3_close(db);
}

}  // namespace

// A long text is kept in pieces; growing, shrinking, replaced by a short text or a number
// or removed, it reads back the same after every flush.
TEST(SqlitePreferenceStore, LongTextsAreKeptInPiecesAndReadBackWhole) {
    TempDir dir;
    const fs::path file = dir / "prefs.sqlite";
    const std::size_t piece = SqlitePreferenceStore::CHUNK_BYTES;
    std::string expected;
    const struct {
        std::size_t keep;  // kept by ReplaceTail; npos: SetString
        std::size_t size;
        std::size_t pieces;
        // First its head cut off at `drop` and "ab|" put before (Splice), then `keep` bytes of
        // that kept.
        std::size_t drop = 0;
    } steps[] = {
        {std::string::npos, 3 * piece + 10, 4},  // in pieces at once
        {3 * piece + 10, 5 * piece, 6},          // grown at its end
        {2 * piece + 7, 2 * piece + 100, 3},     // cut and grown again
        {std::string::npos, 20, 0},              // short again: a plain value
        {10, piece + 1, 2},                      // long from a short one
        {std::string::npos, 6 * piece, 7},
        // Its head cut off and its end grown: the pieces between stay, those before are
        // emptied (the new head goes in the first).
        {3 * piece, 4 * piece + 5, 6, piece + 100},
        {2 * piece, 5 * piece, 9, 2 * piece},
        {4 * piece, 5 * piece + 1, 9},  // grown at its end again, past the emptied pieces
        {piece / 2, piece + 9, 2, 7},   // no piece kept whole: written again whole
    };
    int version = 0;
    for (const auto& step : steps) {
        SCOPED_TRACE(version);
        {
            SqlitePreferenceStore store(file);
            ASSERT_EQ(store.GetString("save"), expected);
            std::string next = LongText(step.size, ++version);
            if (step.keep == std::string::npos) {
                store.SetString("save", next);
            } else if (step.drop > 0) {
                // The text after its new head of 3 bytes is the old one from `drop`.
                next = "ab|" + expected.substr(step.drop, step.keep - 3) + next.substr(step.keep);
                store.Splice("save", "ab|", step.drop);
                store.ReplaceTail("save", step.keep, std::string_view(next).substr(step.keep));
            } else {
                next = expected.substr(0, step.keep) + next.substr(step.keep);
                store.ReplaceTail("save", step.keep, std::string_view(next).substr(step.keep));
            }
            store.SetString("short", "s" + std::to_string(version));
            expected = next;
            ASSERT_TRUE(store.GetString("save") == expected);
        }
        EXPECT_EQ(Pieces(file, "save"), step.pieces);
        SqlitePreferenceStore reopened(file);
        const std::string back = reopened.GetString("save");
        EXPECT_TRUE(back == expected)
            << back.size() << " bytes read back, " << expected.size() << " written, the same up to "
            << std::mismatch(back.begin(), back.end(), expected.begin(), expected.end()).first -
                   back.begin();
        EXPECT_EQ(reopened.GetString("short"), "s" + std::to_string(version));
    }
    {
        SqlitePreferenceStore store(file);
        store.SetInt("save", 7);
    }
    EXPECT_EQ(Pieces(file, "save"), 0u);
    EXPECT_EQ(SqlitePreferenceStore(file).GetInt("save"), 7);
    {
        SqlitePreferenceStore store(file);
        store.SetString("save", LongText(2 * piece, 9));
        store.Save();
        store.DeleteKey("save");
    }
    EXPECT_EQ(Pieces(file, "save"), 0u);
    EXPECT_FALSE(SqlitePreferenceStore(file).HasKey("save"));
}

// A file of an earlier build (one table, long texts whole in it) is read as it is; a plain
// value written over pieces by such a build wins over them.
TEST(SqlitePreferenceStore, StoresOfEarlierBuildsAreReadAndTheirPlainValuesWin) {
    TempDir dir;
    const fs::path file = dir / "prefs.sqlite";
    const std::string whole = LongText(3 * SqlitePreferenceStore::CHUNK_BYTES, 1);
    Exec(file,
         "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT "
         "ROWID; INSERT INTO preferences VALUES ('save', '" +
             whole + "'), ('n', 3);");
    {
        SqlitePreferenceStore store(file);
        EXPECT_EQ(store.GetString("save"), whole);
        EXPECT_EQ(store.GetInt("n"), 3);
        store.ReplaceTail("save", 10, "!");
    }
    EXPECT_EQ(SqlitePreferenceStore(file).GetString("save"), whole.substr(0, 10) + "!");

    // An earlier build writes the key again: its one row is the value, the pieces are stale.
    {
        SqlitePreferenceStore store(file);
        store.SetString("save", whole);
    }
    ASSERT_GT(Pieces(file, "save"), 0u);
    Exec(file, "INSERT OR REPLACE INTO preferences VALUES ('save', 'vecchio')");
    {
        SqlitePreferenceStore store(file);
        EXPECT_EQ(store.GetString("save"), "vecchio");
    }
    EXPECT_EQ(Pieces(file, "save"), 0u);
    EXPECT_EQ(SqlitePreferenceStore(file).GetString("save"), "vecchio");

    // Pieces out of order are a damaged store.
    Exec(file, "INSERT INTO preference_chunks VALUES ('gap', 1, 'x')");
    SqlitePreferenceStore damaged(file);
    EXPECT_TRUE(damaged.MovedAside().has_value());
}

// Two programs on one file (two players of one book): each flush reads again what the other
// wrote since, and writes its own changes over it; an update merges with the file's text as
// it is then; a long text changed at its end by turns is never made of both.
TEST(SqlitePreferenceStore, TwoStoresOnOneFileWriteOverWhatTheOtherWroteNeverMixed) {
    TempDir dir;
    const fs::path file = dir / "prefs.sqlite";
    SqlitePreferenceStore a(file), b(file);
    a.SetString("a", "1");
    a.Save();
    b.SetString("b", "2");
    b.Save();
    EXPECT_EQ(b.GetString("a"), "1");
    EXPECT_EQ(a.GetString("b"), "");  // until its next flush
    a.SetInt("n", 3);
    a.Save();
    EXPECT_EQ(a.GetString("b"), "2");

    auto add = [](const std::string& line) {
        return [line](const std::string& now) { return now + line + "\n"; };
    };
    a.Update("endings", add("x"));
    EXPECT_EQ(a.GetString("endings"), "x\n");
    b.Update("endings", add("y"));
    a.Save();
    b.Save();
    a.Update("endings", add("z"));
    a.Save();
    EXPECT_EQ(SqlitePreferenceStore(file).GetString("endings"), "x\ny\nz\n");

    // Each writes its own long text whole, then changes its end.
    const std::size_t piece = SqlitePreferenceStore::CHUNK_BYTES;
    std::string textA = LongText(5 * piece, 1), textB = std::string(5 * piece, 'b');
    a.SetString("save", textA);
    a.Save();
    b.SetString("save", textB);
    b.Save();
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        SqlitePreferenceStore& writer = i % 2 ? b : a;
        std::string& text = i % 2 ? textB : textA;
        const std::size_t keep = text.size() - piece / 2;
        text = text.substr(0, keep) + "fine " + std::to_string(i);
        writer.ReplaceTail("save", keep, std::string_view(text).substr(keep));
        writer.Save();
        EXPECT_TRUE(SqlitePreferenceStore(file).GetString("save") == text);
    }
}

// The first store opened for writing holds the file; one opened while it does is told, once,
// that the book is open elsewhere (the reader of a second window on the same book).
TEST(SqlitePreferenceStore, AStoreOpenedWhileAnotherHoldsTheFileSaysSo) {
    TempDir dir;
    const fs::path file = dir / "prefs.sqlite";
    {
        SqlitePreferenceStore first(file);
        EXPECT_EQ(first.OpenElsewhere(), std::nullopt);
        SqlitePreferenceStore::Options look;
        look.inspect = true;
        EXPECT_EQ(SqlitePreferenceStore(file, look).OpenElsewhere(), std::nullopt);
        SqlitePreferenceStore second(file);
        EXPECT_EQ(second.OpenElsewhere(),
                  "Questo libro è aperto anche in un'altra finestra: le due letture si salvano "
                  "nello stesso file, " +
                      file.string() +
                      ", e \"Continua la lettura\" riprende quella salvata per "
                      "ultima.");
        EXPECT_EQ(second.Problem(), std::nullopt);
    }
    EXPECT_EQ(SqlitePreferenceStore(file).OpenElsewhere(), std::nullopt);
}

TEST(SqlitePreferenceStore, FlushWritesChangesAndAReopenedStoreReadsThem) {
    TempDir dir;
    auto file = dir / "deep" / "folder" / "prefs.sqlite";  // folders are created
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
                 SqlitePreferenceStore s(p);
                 s.SetString("k", "v");
             }
             std::string bytes = ReadFile(p);
             // Rename the value column inside the schema text: the table no longer fits.
             auto at = bytes.find("value NOT NULL");
             ASSERT_NE(at, std::string::npos);
             bytes.replace(at, 5, "vxxxx");
             WriteFile(p, bytes);
         }},
        {"truncated",
         [](const std::filesystem::path& p) {
             {
                 SqlitePreferenceStore s(p);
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

        LogCapture capture;
        {
            SqlitePreferenceStore store(file);
            ASSERT_TRUE(store.MovedAside().has_value());
            EXPECT_EQ(store.GetMode(), SqlitePreferenceStore::Mode::ReadWrite);
            EXPECT_EQ(ReadFile(*store.MovedAside()), damagedBytes);
            auto warnings = capture.Texts(LogLevel::Warning);
            ASSERT_EQ(warnings.size(), 1u);
            EXPECT_EQ(warnings[0].rfind("Preference store " + file.string() + " is damaged (", 0),
                      0u)
                << warnings[0];
            EXPECT_NE(warnings[0].find("; kept it as " + store.MovedAside()->string() +
                                       " and started a fresh one"),
                      std::string::npos)
                << warnings[0];
            EXPECT_FALSE(store.HasKey("k"));
            EXPECT_EQ(store.Problem(),
                      "Il file delle preferenze era danneggiato: è stato conservato come " +
                          store.MovedAside()->string() + " e ne è stato creato uno nuovo.");
            store.SetString("fresh", "yes");
        }
        SqlitePreferenceStore again(file);
        EXPECT_FALSE(again.MovedAside().has_value());
        EXPECT_EQ(again.Problem(), std::nullopt);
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
    EXPECT_NE(capture.Texts(LogLevel::Error)[0].find("preferences are kept in memory"),
              std::string::npos);
    store.SetString("k", "v");
    EXPECT_EQ(store.GetString("k"), "v");
    EXPECT_THROW(store.Save(), PreferenceStoreError);
    EXPECT_EQ(ReadFile(dir / "plain-file"), "x");
}

// Whatever keeps a store from being written, what it held stays readable when it can be read,
// a failed flush leaves the file as it was, the reader is told why, and every later flush
// tries again: once the file can be written, the changes go in beside what it held.
TEST(SqlitePreferenceStore, AStoreThatCannotBeWrittenIsToldReadAndTriedAgain) {
    using Step = void (*)(const fs::path& dir, const fs::path& file);
    struct Case {
        const char* name;
        Step block, unblock;
        bool readable;  // its values can be read meanwhile
    };
    const Case cases[] = {
        {"read-only file", [](const fs::path&, const fs::path& f) { chmod(f.c_str(), 0444); },
         [](const fs::path&, const fs::path& f) { chmod(f.c_str(), 0644); }, true},
        {"read-only folder", [](const fs::path& d, const fs::path&) { chmod(d.c_str(), 0555); },
         [](const fs::path& d, const fs::path&) { chmod(d.c_str(), 0755); }, true},
        {"a folder in its place",
         [](const fs::path&, const fs::path& f) {
             fs::rename(f, f.string() + ".away");
             fs::create_directory(f);
         },
         [](const fs::path&, const fs::path& f) {
             fs::remove(f);
             fs::rename(f.string() + ".away", f);
         },
         false},
        {"a pipe in its place",
         [](const fs::path&, const fs::path& f) {
             fs::rename(f, f.string() + ".away");
             ASSERT_EQ(mkfifo(f.c_str(), 0644), 0);
         },
         [](const fs::path&, const fs::path& f) {
             fs::remove(f);
             fs::rename(f.string() + ".away", f);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        auto file = dir / "prefs.sqlite";
        MakeStore(file);
        {
            WithoutPrivileges unprivileged;
            Deadline deadline(60);  // a pipe must never be waited on
            c.block(dir.path, file);
            LogCapture capture;
            SqlitePreferenceStore store(file);
            EXPECT_EQ(store.GetMode(), c.readable ? SqlitePreferenceStore::Mode::ReadOnly
                                                  : SqlitePreferenceStore::Mode::MemoryOnly);
            EXPECT_EQ(store.GetString("k"), c.readable ? "v" : "");
            EXPECT_EQ(store.Problem(), UNWRITABLE_START + file.string() + " non è scrivibile.");
            ASSERT_EQ(capture.Texts(LogLevel::Error).size(), 1u);
            EXPECT_EQ(
                capture.Texts(LogLevel::Error)[0].rfind("Preference store " + file.string(), 0),
                0u);
            store.SetString("new", "n");
            store.SetString("k", "changed");
            EXPECT_THROW(store.Save(), PreferenceStoreError);
            EXPECT_THROW(store.Save(), PreferenceStoreError);
            EXPECT_EQ(store.GetString("k"), "changed");
            c.unblock(dir.path, file);
            {
                SqlitePreferenceStore other(file);  // the failed flushes changed nothing
                EXPECT_EQ(other.GetString("k"), "v");
                EXPECT_FALSE(other.HasKey("new"));
            }
            store.DeleteKey("gone-anyway");
            store.Save();
            EXPECT_EQ(store.GetMode(), SqlitePreferenceStore::Mode::ReadWrite);
            EXPECT_EQ(store.Problem(), std::nullopt);
        }
        SqlitePreferenceStore again(file);
        EXPECT_EQ(again.GetString("k"), "changed");
        EXPECT_EQ(again.GetString("new"), "n");
    }
}

// What the file held is kept when the store could not read it at first: the flush that can
// write at last adds the changes to it.
TEST(SqlitePreferenceStore, AStoreThatCouldNotBeReadKeepsTheFilesValuesWhenItCanWrite) {
    TempDir dir;
    auto file = dir / "prefs.sqlite";
    {
        SqlitePreferenceStore first(file);
        first.SetString("save", "kept");
        first.SetString("k", "old");
    }
    fs::rename(file, dir / "aside");
    fs::create_directory(file);
    LogCapture capture;
    SqlitePreferenceStore store(file);
    ASSERT_EQ(store.GetMode(), SqlitePreferenceStore::Mode::MemoryOnly);
    store.SetString("k", "new");
    EXPECT_THROW(store.Save(), PreferenceStoreError);
    fs::remove(file);
    fs::rename(dir / "aside", file);
    store.Save();
    EXPECT_EQ(store.GetString("save"), "kept");  // now readable in this run as well
    EXPECT_EQ(store.GetString("k"), "new");
    EXPECT_EQ(SqlitePreferenceStore(file).GetString("save"), "kept");
}

// Another program writing the file makes a flush fail after the wait, the reader told; the
// next flush once it is done writes.
TEST(SqlitePreferenceStore, AFileLockedByAnotherWriterFailsTheFlushUntilItIsFree) {
    TempDir dir;
    auto file = dir / "prefs.sqlite";
    MakeStore(file);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(
        sqlite3_exec(other, "BEGIN IMMEDIATE; INSERT OR REPLACE INTO preferences VALUES ('o', 1)",
                     nullptr, nullptr, nullptr),
        SQLITE_OK);
    SqlitePreferenceStore::Options options;
    options.busyTimeout = 50ms;
    SqlitePreferenceStore store(file, options);
    EXPECT_EQ(store.GetString("k"), "v");
    EXPECT_EQ(store.Problem(), std::nullopt);
    store.SetString("k", "mine");
    LogCapture capture;
    EXPECT_THROW(store.Save(), PreferenceStoreError);
    EXPECT_EQ(store.Problem(), UNWRITABLE_START + file.string() + " non è scrivibile.");
    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    store.Save();
    EXPECT_EQ(store.Problem(), std::nullopt);
    SqlitePreferenceStore again(file);
    EXPECT_EQ(again.GetString("k"), "mine");
    EXPECT_EQ(again.GetInt("o"), 1);
}

// `save show` looks with an inspecting store: it reads what can be read, reports damage, and
// leaves the folder exactly as it was.
TEST(SqlitePreferenceStore, AnInspectingStoreReadsAndChangesNothing) {
    struct Case {
        const char* name;
        void (*make)(const fs::path& dir, const fs::path& file);
        SqlitePreferenceStore::Mode mode;
        bool damaged;
    };
    const Case cases[] = {
        {"sound", [](const fs::path&, const fs::path& f) { MakeStore(f); },
         SqlitePreferenceStore::Mode::ReadOnly, false},
        {"in a read-only folder",
         [](const fs::path& d, const fs::path& f) {
             MakeStore(f);
             chmod(d.c_str(), 0555);
         },
         SqlitePreferenceStore::Mode::ReadOnly, false},
        {"damaged",
         [](const fs::path&, const fs::path& f) { WriteFile(f, std::string(3000, 'x')); },
         SqlitePreferenceStore::Mode::MemoryOnly, true},
        {"a pipe", [](const fs::path&, const fs::path& f) { mkfifo(f.c_str(), 0644); },
         SqlitePreferenceStore::Mode::MemoryOnly, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        auto file = dir / "prefs.sqlite";
        {
            WithoutPrivileges unprivileged;
            Deadline deadline(60);
            c.make(dir.path, file);
            auto before = test::Listing(dir.path);
            std::string bytes = fs::is_regular_file(file) ? ReadFile(file) : "";
            {
                LogCapture capture;
                SqlitePreferenceStore::Options options;
                options.inspect = true;
                SqlitePreferenceStore store(file, options);
                EXPECT_EQ(store.GetMode(), c.mode);
                EXPECT_EQ(store.GetString("k"),
                          c.mode == SqlitePreferenceStore::Mode::ReadOnly ? "v" : "");
                EXPECT_EQ(store.Damage().has_value(), c.damaged);
                EXPECT_FALSE(store.MovedAside().has_value());
            }
            EXPECT_EQ(test::Listing(dir.path), before);
            if (!bytes.empty()) {
                EXPECT_TRUE(ReadFile(file) == bytes) << "the file was changed";
            }
            chmod(dir.path.c_str(), 0755);
        }
    }
}

class EnvGuard {
  public:
    explicit EnvGuard(const char* name) : name(name) {
        if (const char* v = std::getenv(name)) old = v;
    }
    ~EnvGuard() {
        if (old)
            setenv(name, old->c_str(), 1);
        else
            unsetenv(name);
    }
    void Set(const char* value) {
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
    for (const char* bad : {"", ".", "..", "a/b", "../x"})
        EXPECT_THROW(PreferenceStore::DefaultPath(bad), std::invalid_argument) << bad;
}

}  // namespace
