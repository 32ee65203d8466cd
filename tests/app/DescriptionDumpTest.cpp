// The description and characters members of `bivio dump`: their JSON forms compared whole,
// and the program on the bundled book and on fixtures.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/BookJson.h"
#include "script/CharacterParser.h"
#include "script/MetaParser.h"

#include "testing/Spawn.h"

using namespace bivio;

namespace {

// The built program with the arguments, through the shared spawn helper (no shell).
bivio::test::SpawnResult Bivio(std::vector<std::string> args) {
    // The helper expects the program as the first element; the list is a copy, so the caller's
    // stays as it was.
    args.insert(args.begin(), BIVIO_BINARY);
    return bivio::test::SpawnAndCapture(args);
}

const std::string fixtures = BIVIO_FIXTURES_DIR;

}  // namespace

TEST(DescriptionJson, MetaMembersAndAbsentOnesAsNull) {
    // The parser is called on the text directly, with no file or program involved. An object
    // without a quantity counts as 1, as "corda" shows, and a rank may be negative.
    EXPECT_EQ(json::MetaToJson(MetaParser::Parse(
                  "@titolo [T]\n@history\n@inventario spada 2\n@inventario corda\n@rank [R] -3\n")),
              json::Json::parse(R"({"Title": "T", "Author": null, "Graphic": null,
                  "Music": null, "Inventory": [{"Id": "spada", "Quantity": 2},
                  {"Id": "corda", "Quantity": 1}], "HasHistory": true,
                  "RankList": [{"Name": "R", "Value": -3}]})"));
    // An empty @inventario gives an empty list, while a description with no @rank gives null:
    // present but empty is kept apart from absent. HasHistory is a plain boolean and never null in
    // either form.
    EXPECT_EQ(json::MetaToJson(MetaParser::Parse("@inventario\n")),
              json::Json::parse(R"({"Title": null, "Author": null, "Graphic": null,
                  "Music": null, "Inventory": [], "HasHistory": false, "RankList": null})"));
}

// "b" is declared first and stays first, so the order is that of the file and not the alphabet.
// One @bio line is enough for the whole object, its other members null; with none, CharacterBio
// itself is null. The story keeps the newline of its last line.
TEST(DescriptionJson, CharactersInMapOrderWithBioOrNull) {
    EXPECT_EQ(json::CharactersToJson(CharacterParser::Parse(
                  "@personaggio inizio b\n@caratteristica Vita 3 rank\n@caratteristica x -1\n"
                  "@personaggio fine b\n@personaggio inizio a\n@bio motto Avanti!\n"
                  "@bio storia inizio\nriga\n@bio storia fine\n@personaggio fine a\n")),
              json::Json::parse(R"([
                  {"Id": "b", "Stats": [{"Name": "Vita", "Value": 3, "HasRank": true},
                                        {"Name": "x", "Value": -1, "HasRank": false}],
                   "CharacterBio": null},
                  {"Id": "a", "Stats": [], "CharacterBio": {"Name": null, "Nick": null,
                   "Job": null, "Motto": "Avanti!", "Age": null, "Sex": null, "Height": null,
                   "Weight": null, "History": "riga\n"}}])"));
}

TEST(DescriptionDump, BundledBookShowsItsDescriptionAndCharacters) {
    auto r = Bivio({"dump", "--validate", std::string(BIVIO_RESOURCES_DIR) + "/Book"});
    ASSERT_EQ(r.status, 0) << r.err;
    auto j = json::Json::parse(r.out);
    EXPECT_EQ(j["Meta"]["Title"], "La Lanterna di Vetrovecchio");
    EXPECT_TRUE(j["Meta"]["HasHistory"].get<bool>());
    EXPECT_FALSE(j["Meta"]["Inventory"].empty());
    // These are lower bounds, so the book can gain ranks without a change here.
    EXPECT_GE(j["Meta"]["RankList"].size(), 2u);
    ASSERT_EQ(j["Characters"].size(), 2u);
    for (const auto& c : j["Characters"]) {
        EXPECT_FALSE(c["CharacterBio"].is_null()) << c["Id"];
        EXPECT_FALSE(c["Stats"].empty());
    }
    // An empty list under each name shows that the file was read and gave no message; a file that
    // was not read has no key.
    EXPECT_EQ(j["Messages"], json::Json::parse(R"({"Capitolo.txt": [], "Meta.txt": [],
                                                    "Personaggi.txt": []})"));
}

TEST(DescriptionDump, AbsentFilesAreNullAndBrokenOnesFailWithTheirLine) {
    auto onlyChapter = Bivio({"dump", "--validate", fixtures + "/dump-bad-pix"});
    ASSERT_EQ(onlyChapter.status, 0) << onlyChapter.err;
    auto j = json::Json::parse(onlyChapter.out);
    // `contains` must come first: indexing a non-const JSON object with a missing key inserts a
    // null, and the second test alone would then pass without the member.
    EXPECT_TRUE(j.contains("Meta") && j["Meta"].is_null());
    EXPECT_TRUE(j.contains("Characters") && j["Characters"].is_null());
    EXPECT_FALSE(j["Messages"].contains("Meta.txt"));

    // The broken book's chapter and description read with a validator; its characters
    // file names one character twice.
    auto broken = Bivio({"dump", "--validate", fixtures + "/broken-book"});
    // Validating does not turn a repeated character into a listed message: the dump fails and
    // prints no partial JSON.
    EXPECT_EQ(broken.status, 1);
    EXPECT_EQ(broken.out, "");
    // (The dump's own log lines about the chapter's missing targets may come first.)
    const std::string diagnostic = "Personaggi.txt:7: error: il personaggio ada è già definito\n";
    // The newline in front makes sure the diagnostic is a full line of its own and the last one;
    // the second form covers an error stream that holds nothing else.
    EXPECT_TRUE(broken.err.ends_with("\n" + diagnostic) || broken.err == diagnostic) << broken.err;
}
