/*
 * Runs the built program's `save` command as a child process and judges it by its exit status, its
 * two output streams and what it leaves on disk. The expected text comes from Persistence,
 * SaveCipher and SqlitePreferenceStore called inside the test, so the binary and the library code
 * must agree byte for byte. Status 0 means done, 1 an input or store that was refused with a
 * message, 2 an incomplete command line.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "RunUnprivileged.h"
#include "saves/Persistence.h"
#include "saves/SaveCipher.h"
#include "services/SqlitePreferenceStore.h"
#include "testing/RunBivio.h"

using namespace bivio;
using test::RunBivio;
using test::RunBivioUnprivileged;
namespace fs = std::filesystem;

namespace {

// Has no newline at its end: the tests add one wherever the text passes through a standard stream.
// The `&amp;` must come back still escaped.
const std::string DOC =
    "<?xml version=\"1.0\" encoding=\"utf-16\"?>\n"
    "<ArrayOfGameStatusSerializable>\n"
    "  <GameStatusSerializable>\n"
    "    <CurrentLabel>a &amp; b</CurrentLabel>\n"
    "    <IsFooterShown>true</IsFooterShown>\n"
    "  </GameStatusSerializable>\n"
    "</ArrayOfGameStatusSerializable>";

TEST(SaveCommand, EncodeAndDecodeAreEachOthersReverse) {
    auto encoded = RunBivio({"save", "encode"}, DOC + "\n");
    ASSERT_EQ(encoded.status, 0) << encoded.err;
    // The input's final newline must not be encrypted, or this would differ from Encrypt(DOC). The
    // comparison also needs encryption to give the same result each time: a random salt or initial
    // vector would break it.
    EXPECT_EQ(encoded.out, Persistence::Encrypt(DOC) + "\n");
    // The encoded text goes back with its newline still on, so decoding has to accept one after
    // the Base64.
    auto decoded = RunBivio({"save", "decode"}, encoded.out);
    ASSERT_EQ(decoded.status, 0) << decoded.err;
    EXPECT_EQ(decoded.out, DOC + "\n");
}

TEST(SaveCommand, ShowPrintsTheSaveUnderAKeyOfTheStoreGiven) {
    bivio::test::TempDir dir;
    auto file = (dir / "prefs.sqlite").string();
    {
        // The inner block closes the store before a child process opens the same file.
        SqlitePreferenceStore store(file);
        store.SetString("lumeriacorvane.continue.key", Persistence::Encrypt(DOC));
        store.SetString("empty", "");
        store.SetInt("number", 1);
        // Valid Base64, so it gets as far as the cipher: 4 characters of 6 bits make 24 bits, the
        // 3 bytes named in the message below.
        store.SetString("broken", "AAAA");
    }
    // `--prefs` must work both after the subcommand and before it.
    for (const auto& args :
         {std::vector<std::string>{"save", "show", "lumeriacorvane.continue.key", "--prefs", file},
          std::vector<std::string>{"--prefs", file, "save", "show",
                                   "lumeriacorvane.continue.key"}}) {
        auto shown = RunBivio(args);
        EXPECT_EQ(shown.status, 0) << shown.err;
        EXPECT_EQ(shown.out, DOC + "\n");
    }
    struct Case {
        std::string key, message;
    } cases[] = {
        {"absent", "bivio save show: nothing is stored under absent\n"},
        {"empty", "bivio save show: empty holds no save (empty or not text)\n"},
        {"number", "bivio save show: number holds no save (empty or not text)\n"},
        {"broken", "bivio save show: not a save: 3 bytes is no whole number of cipher blocks\n"},
    };
    for (const Case& c : cases) {
        auto r = RunBivio({"save", "show", c.key, "--prefs", file});
        EXPECT_EQ(r.status, 1) << c.key;
        EXPECT_EQ(r.err, c.message);
        EXPECT_EQ(r.out, "");
    }
    auto missing = RunBivio({"save", "show", "k", "--prefs", (dir / "none.sqlite").string()});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err,
              "bivio save show: no preference store at " + (dir / "none.sqlite").string() + "\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "none.sqlite"));  // looking creates nothing
}

// Looking changes nothing: a damaged store is reported and left where it is, a store in a
// read-only folder is read, and what is no file is refused at once.
TEST(SaveCommand, ShowLooksIntoTheStoreWithoutChangingIt) {
    bivio::test::TempDir dir;
    auto damaged = dir / "damaged.sqlite";
    std::ofstream(damaged) << std::string(3000, 'x');
    // The listing reveals files added, renamed or removed; the size check in the loop covers the
    // damaged file itself.
    auto before = test::Listing(dir.path);
    // The second run decodes from standard input, so merely naming a damaged store must not alter
    // it either. Status and message are left to the run after the loop.
    for (const auto& args :
         {std::vector<std::string>{"save", "show", "k", "--prefs", damaged.string()},
          std::vector<std::string>{"--prefs", damaged.string(), "save", "decode"}}) {
        auto r = RunBivio(args, Persistence::Encrypt(DOC));
        EXPECT_EQ(test::Listing(dir.path), before) << args[1];
        EXPECT_EQ(fs::file_size(damaged), 3000u);
    }
    auto shown = RunBivio({"save", "show", "k", "--prefs", damaged.string()});
    EXPECT_EQ(shown.status, 1);
    EXPECT_EQ(shown.err, "bivio save show: the preference store " + damaged.string() +
                             " is damaged (file is not a database); it is left as it is\n");

    auto pipe = dir / "pipe.sqlite";
    // Nobody writes to this pipe, so a plain open for reading would block and the test would hang;
    // the file's type has to be checked first.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0644), 0);
    auto piped = RunBivio({"save", "show", "k", "--prefs", pipe.string()});
    EXPECT_EQ(piped.status, 1);
    EXPECT_EQ(piped.err, "bivio save show: cannot read the preference store " + pipe.string() +
                             ": not a regular file\n");

    auto folder = dir / "read-only";
    fs::create_directory(folder);
    {
        SqlitePreferenceStore store(folder / "prefs.sqlite");
        store.SetString("lumeriacorvane.continue.key", Persistence::Encrypt(DOC));
    }
    chmod(folder.c_str(), 0555);
    auto readOnly = RunBivioUnprivileged({"save", "show", "lumeriacorvane.continue.key", "--prefs",
                                          (folder / "prefs.sqlite").string()});
    // Restored before the checks, so the folder's contents can be deleted even when one fails.
    chmod(folder.c_str(), 0755);
    EXPECT_EQ(readOnly.status, 0) << readOnly.err;
    EXPECT_EQ(readOnly.out, DOC + "\n");
    // Reading must leave no journal or other SQLite side file behind.
    EXPECT_EQ(test::Listing(folder), std::vector<std::string>{"prefs.sqlite"});
}

TEST(SaveCommand, ClearErrorsForWhatIsNoSave) {
    // The decode cases fail one stage later each time: no text, bad Base64, wrong key, wrong root
    // element.
    struct Case {
        const char* command;
        std::string input, message;
    } cases[] = {
        {"decode", "", "bivio save decode: no save text on standard input\n"},
        {"decode", "@@@@", "bivio save decode: not Base64: unexpected character at position 0\n"},
        {"decode", SaveCipher("another1phrase2here").Encrypt(DOC),
         "bivio save decode: not a save of this build: wrong key or bad padding\n"},
        {"decode", Persistence::Encrypt("<html />"),
         "bivio save decode: not a save document: the root element is <html>, not "
         "<ArrayOfGameStatusSerializable>\n"},
        {"encode", "<ArrayOfGameStatusSerializable>",
         "bivio save encode: not a save document: malformed XML at line 1: Start-end tags "
         "mismatch\n"},
    };
    for (const Case& c : cases) {
        auto r = RunBivio({"save", c.command}, c.input);
        EXPECT_EQ(r.status, 1) << c.input;
        EXPECT_EQ(r.err, c.message);
        EXPECT_EQ(r.out, "");
    }
    EXPECT_EQ(RunBivio({"save"}).status, 2);
    EXPECT_EQ(RunBivio({"save", "show"}).status, 2);
    EXPECT_EQ(RunBivio({"save", "decode", "--help"}).status, 0);
}

}  // namespace
