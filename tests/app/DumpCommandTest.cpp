// `bivio dump` end to end: the built program on fixture books.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include <sys/stat.h>

#include "testing/Spawn.h"
#include "testing/TempDir.h"

namespace {

// The built program with the arguments, through the shared spawn helper (no shell).
bivio::test::SpawnResult Bivio(std::vector<std::string> args) {
    // Puts the program in front of its arguments, as the helper expects, in a copy of the list.
    args.insert(args.begin(), BIVIO_BINARY);
    return bivio::test::SpawnAndCapture(args);
}

const std::string fixtures = BIVIO_FIXTURES_DIR;
const std::string book = std::string(BIVIO_RESOURCES_DIR) + "/Book";

}  // namespace

// Without --validate the first bad value ends the dump. The output stays empty, so a reader of the
// JSON never gets half a book.
TEST(DumpCommand, UnknownPicturePositionFailsWithItsLine) {
    auto r = Bivio({"dump", fixtures + "/dump-bad-pix"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err,
              "Capitolo.txt:3: error: Valore <b>sopra</b> non riconosciuto, valori accettati: UP - "
              "DOWN\n");
}

TEST(DumpCommand, ValidateReportsTheMessageAndGoesOn) {
    auto r = Bivio({"dump", "--validate", fixtures + "/dump-bad-pix"});
    ASSERT_EQ(r.status, 0) << r.err;
    auto j = nlohmann::json::parse(r.out);
    // The same text and line as in the failing run, now as data next to the pages.
    EXPECT_EQ(j["Messages"], nlohmann::json::parse(R"({"Capitolo.txt": [{"Level": "ERROR",
        "Text": "Valore <b>sopra</b> non riconosciuto, valori accettati: UP - DOWN", "Line": 3}]})"));
    ASSERT_EQ(j["Pages"].size(), 2u);
    // An unknown position does not lose the picture: the page still has "bosco", at UP.
    EXPECT_EQ(j["Pages"][0]["PixUp"],
              nlohmann::json::parse(R"({"PixPos": "UP", "Name": "bosco"})"));
    // Backlinks hold the labels of the paragraphs that lead to this one, here "1" for the second
    // page.
    EXPECT_EQ(j["Pages"][1]["Backlinks"], nlohmann::json::parse(R"(["1"])"));
}

TEST(DumpCommand, BundledBookDumpsEveryParagraphInOrder) {
    auto r = Bivio({"dump", book});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    auto j = nlohmann::json::parse(r.out);
    EXPECT_FALSE(j.contains("Messages"));
    std::vector<std::string> labels;
    // A set, so the comparison below asks that each kind occurs at least once and that no other
    // does, however many choices there are.
    std::set<std::string> kinds;
    // Negative means that no page has been seen yet: the first must have Id 1, and each later one
    // the Id before it plus one.
    int previousId = -1;
    for (const auto& page : j["Pages"]) {
        labels.push_back(page["Label"]);
        // Pages are numbered in reading order; the placeholder before "1" took the first.
        EXPECT_EQ(page["Id"].get<int>(), previousId < 0 ? 1 : previousId + 1);
        previousId = page["Id"];
        for (const auto& c : page["Choices"]) kinds.insert(c["Kind"]);
    }
    // The bundled book numbers its paragraphs 1, 2, 3... in the order they are written.
    std::vector<std::string> expected;
    // Built from the number of labels found, so it catches gaps and wrong order but not a short
    // book; the lower bound of 40 is there for that.
    for (size_t i = 1; i <= labels.size(); ++i) expected.push_back(std::to_string(i));
    EXPECT_GE(labels.size(), 40u);
    EXPECT_EQ(labels, expected);
    EXPECT_EQ(kinds,
              (std::set<std::string>{"Choice", "TimedChoice", "BuyChoice", "InputRequestNumber",
                                     "InputRequestText", "MinigameDiceData", "EndOfTheStory"}));

    auto validated = Bivio({"dump", "--validate", book});
    ASSERT_EQ(validated.status, 0);
    EXPECT_EQ(
        nlohmann::json::parse(validated.out)["Messages"],
        nlohmann::json::parse(R"({"Capitolo.txt": [], "Meta.txt": [], "Personaggi.txt": []})"));
}

// Status 1 is for a book that cannot be dumped and 2 for wrong arguments. The absent chapter is
// reported in the name of the command, with the folder as it was given, and not as a message at a
// line of a script.
TEST(DumpCommand, MissingChapterAndBadUsage) {
    auto noChapter = Bivio({"dump", fixtures + "/dump-empty-dir"});
    EXPECT_EQ(noChapter.status, 1);
    EXPECT_EQ(noChapter.err, "bivio dump: no Capitolo.txt in '" + fixtures + "/dump-empty-dir'\n");
    EXPECT_EQ(Bivio({"dump", fixtures + "/no-such-folder"}).status, 1);
    EXPECT_EQ(Bivio({"dump"}).status, 2);
    EXPECT_EQ(Bivio({"dump", "--frobnicate", book}).status, 2);
    auto help = Bivio({"dump", "--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--validate"), std::string::npos);
}

TEST(DumpCommand, FilesThatAreNoBookFilesAreRefusedAtOnce) {
    // A pipe would block the reading for ever and /dev/zero never ends: both are refused
    // before anything is read.
    bivio::test::TempDir dir;
    std::ofstream(dir / "Meta.txt") << "@titolo [T]\n";
    // Nothing ever writes to this pipe, so a program that opened it for reading would hang the
    // test rather than fail it.
    ASSERT_EQ(mkfifo((dir / "Capitolo.txt").c_str(), 0600), 0);
    auto pipe = Bivio({"dump", dir.path.string()});
    EXPECT_EQ(pipe.status, 1);
    EXPECT_EQ(pipe.out, "");
    EXPECT_EQ(pipe.err,
              "Capitolo.txt: error: Non è un file normale ma una cartella, una pipe o un "
              "dispositivo: mettere al suo posto il file di testo\n");
    // The chapter must be good from here on, or it would be refused again before the characters
    // could be.
    std::filesystem::remove(dir / "Capitolo.txt");
    std::ofstream(dir / "Capitolo.txt") << "#1\n@endOfTheStory [Fine] positivo\n";
    std::filesystem::create_symlink("/dev/zero", dir / "Personaggi.txt");
    auto zero = Bivio({"dump", dir.path.string()});
    EXPECT_EQ(zero.status, 1);
    // The link is refused for leading out of the folder, with the same text that `check` prints
    // for it.
    EXPECT_EQ(zero.err,
              "Personaggi.txt: error: È un collegamento a un file fuori dalla cartella del libro: "
              "copiare il file nella cartella al posto del collegamento\n");
}
