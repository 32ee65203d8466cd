// The book that ships with the program: it checks clean, it still shows every command of the
// three script languages, and every picture, sound and record its screens ask for is there and
// decodes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "services/Resources.h"
#include "testing/RunBivio.h"

namespace {

using bivio::ResourceKind;
using bivio::Resources;
using bivio::test::RunBivio;
using Json = nlohmann::json;

const std::string bookDir = std::string(BIVIO_RESOURCES_DIR) + "/Book";

// Runs the program's own dump command on the book and parses what it prints, so the tests below
// see the book as the program reads it. A bad exit status is recorded with EXPECT because the
// ASSERT macros only work in functions returning void; output that is not JSON then makes the
// parse throw, which fails the calling test.
Json DumpBundledBook() {
    auto r = RunBivio({"dump", bookDir});
    EXPECT_EQ(r.status, 0) << r.err;
    return Json::parse(r.out);
}

// Works byte by byte. The lambda takes unsigned char because tolower is undefined for negative
// values, which a plain char may hold for bytes above 127.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

}  // namespace

TEST(BundledBook, CheckPrintsNoMessage) {
    // The summary is expected on standard error and nothing on standard output. The comparison is
    // exact, so a single warning, a different file order or a reworded summary fails the test.
    auto r = RunBivio({"check", "--werror", bookDir});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err,
              "Capitolo.txt: 0 errori, 0 avvisi; Personaggi.txt: 0 errori, 0 avvisi; Meta.txt: 0 "
              "errori, 0 avvisi\n");
}

// The book is the reference example authors copy from: losing a command in an edit would
// leave it undemonstrated without any check failing.
TEST(BundledBook, ShowsEveryCommandOfTheScripts) {
    // The loops only collect what the pages use; the comparisons come after them. The elements are
    // read through const references, where indexing a missing key is undefined, so each key read
    // here has to be present in the dump, with null standing for an absent part.
    Json book = DumpBundledBook();
    std::set<std::string> kinds, characterCommands, requirementOn, afterChoiceOn, jumpRules;
    std::set<std::string> modifierForms, endings, pixPositions;
    bool checkpoint = false, badgeWithDescription = false, inventoryReset = false;
    for (const Json& page : book["Pages"]) {
        for (const Json& c : page["Choices"]) {
            std::string kind = c["Kind"];
            kinds.insert(kind);
            // The null test has to come first: indexing a const null value by key throws.
            if (!c["Requirement"].is_null()) requirementOn.insert(c["Requirement"]["EntityType"]);
            if (!c["AfterChoice"].is_null()) afterChoiceOn.insert(c["AfterChoice"]["EntityType"]);
            // Success and rank are joined into one word pair: a successful ending with a rank
            // gives "positivo rank", a failed one without gives "negativo".
            if (kind == "EndOfTheStory")
                endings.insert(std::string(c["Success"] ? "positivo" : "negativo") +
                               (c["HasRank"] ? " rank" : ""));
            if (kind == "InputRequestNumber" || kind == "InputRequestText") {
                EXPECT_GE(c["Labels"].size(), 2u) << "a prompt with several results";
            }
        }
        for (const Json& m : page["PageModifiers"]) {
            // ShouldSet is looked at before the sign, so setting a value to -2 counts as "set".
            // Without it, -2 is "minus", while 3 and also 0 are "plus".
            modifierForms.insert(m["ShouldSet"] ? "set" : (m["Value"] < 0 ? "minus" : "plus"));
            if (!m["AfterPageModifier"].is_null()) jumpRules.insert(m["AfterPageModifier"]["Rule"]);
        }
        for (const Json& cc : page["CharacterCommands"]) characterCommands.insert(cc);
        for (const char* slot : {"PixUp", "PixDown"})
            if (!page[slot].is_null()) pixPositions.insert(page[slot]["PixPos"]);
        // One page with the feature is enough, since each flag stays true once raised.
        checkpoint |= page["IsCheckpoint"].get<bool>();
        inventoryReset |= page["InventoryCommand"] == "SVUOTA";
        badgeWithDescription |= !page["Badge"].is_null() && page["Badge"]["Description"] != "";
    }
    // Equality works both ways: a kind that disappears from the book fails, and so does a new one
    // until it is added to this list.
    EXPECT_EQ(kinds,
              (std::set<std::string>{"Choice", "TimedChoice", "BuyChoice", "InputRequestNumber",
                                     "InputRequestText", "MinigameDiceData", "EndOfTheStory"}));
    EXPECT_EQ(characterCommands, (std::set<std::string>{"SET", "REMOVE", "SHOW", "HIDE"}));
    const std::set<std::string> allEntities{"PERSONAGGIO", "INVENTARIO", "DISTINTIVO"};
    EXPECT_EQ(requirementOn, allEntities);
    EXPECT_EQ(afterChoiceOn, (std::set<std::string>{"PERSONAGGIO", "INVENTARIO"}));
    EXPECT_EQ(modifierForms, (std::set<std::string>{"set", "plus", "minus"}));
    EXPECT_GE(jumpRules.size(), 2u);
    // This also rules out the other two combinations: a successful ending without a rank, or a
    // failed one with it.
    EXPECT_EQ(endings, (std::set<std::string>{"positivo rank", "negativo"}));
    EXPECT_EQ(pixPositions, (std::set<std::string>{"UP", "DOWN"}));
    EXPECT_TRUE(checkpoint);
    EXPECT_TRUE(inventoryReset);
    EXPECT_TRUE(badgeWithDescription);

    const Json& meta = book["Meta"];
    for (const char* field : {"Title", "Author", "Graphic", "Music"})
        EXPECT_FALSE(meta[field].get<std::string>().empty()) << field;
    EXPECT_TRUE(meta["HasHistory"].get<bool>());
    EXPECT_FALSE(meta["Inventory"].empty());
    // The score screen walks the ranks in file order and expects rising thresholds.
    ASSERT_GE(meta["RankList"].size(), 2u);
    // The comparison is strict, so thresholds 0, 10, 10 fail at i = 2.
    for (size_t i = 1; i < meta["RankList"].size(); ++i)
        EXPECT_LT(meta["RankList"][i - 1]["Value"], meta["RankList"][i]["Value"]);

    // Both characters answer to the same statistic names: the rules read statistics by name,
    // and a name one of them lacks fails the paragraph that uses it.
    ASSERT_EQ(book["Characters"].size(), 2u);
    // Keyed by character Id, so with two characters the first and last entries are the two sets of
    // names compared after the loop.
    std::map<std::string, std::set<std::string>> statNames;
    std::set<bool> rankFlags;
    for (const Json& c : book["Characters"]) {
        for (const Json& s : c["Stats"]) {
            statNames[c["Id"]].insert(s["Name"].get<std::string>());
            rankFlags.insert(s["HasRank"].get<bool>());
        }
        // The type is tested first because get<std::string>() throws on a value that is not a
        // string.
        for (const auto& [field, value] : c["CharacterBio"].items())
            EXPECT_TRUE(value.is_string() && !value.get<std::string>().empty())
                << c["Id"] << " " << field;
    }
    EXPECT_EQ(statNames.begin()->second, statNames.rbegin()->second);
    // Both kinds of statistic must appear, counted over the two characters together.
    EXPECT_EQ(rankFlags, (std::set<bool>{false, true}));
}

TEST(BundledBook, HasEveryResourceItsScreensAskFor) {
    Json book = DumpBundledBook();
    // Starts with the paths that don't depend on the dump; the loops add those built from names in
    // the book. Paths have no extension, and the set keeps a picture shared by several pages from
    // being checked twice.
    std::set<std::string> pictures{"Book/UI/cover",
                                   "Book/UI/cover-title",
                                   "Book/UI/background",
                                   "Book/Icons/icon-adaptive",
                                   "Book/SFX/cover-particles",
                                   "_Common/Pix/placeholder",
                                   "_Common/UI/Footer/placeholder-avatar",
                                   "_Common/UI/Footer/empty-avatar",
                                   "_Common/UI/Footer/placeholder",
                                   "_Common/Icons/placeholder-adaptive"};
    for (const Json& page : book["Pages"]) {
        for (const char* slot : {"PixUp", "PixDown"})
            if (!page[slot].is_null())
                pictures.insert("Book/Pix/" + page[slot]["Name"].get<std::string>());
        if (!page["Badge"].is_null())
            pictures.insert("Book/UI/Badges/" + page["Badge"]["Id"].get<std::string>());
    }
    for (const Json& c : book["Characters"]) {
        std::string id = c["Id"];
        pictures.insert("Book/Pix/" + id + "-full");
        pictures.insert("Book/UI/Footer/" + id + "-avatar");
        // The name is lowercased to form the path, so a statistic "Abc" needs the picture
        // "Book/UI/Footer/abc".
        for (const Json& s : c["Stats"]) pictures.insert("Book/UI/Footer/" + Lower(s["Name"]));
    }

    Resources resources(BIVIO_RESOURCES_DIR);
    for (const std::string& path : pictures) {
        // An ASSERT, since the file is dereferenced just below: the first missing picture ends the
        // test.
        auto file = resources.Resolve(path, ResourceKind::Picture);
        ASSERT_TRUE(file) << path;
        // Phone-sized art: a picture that grew past this is worth a second look.
        EXPECT_LT(std::filesystem::file_size(*file), 400u * 1024u) << path;
        auto texture = resources.TryLoadTexture(path);
        ASSERT_TRUE(texture) << path << " does not decode";
        EXPECT_GT(texture->width, 0) << path;
    }
    // Every picture of the folder is loaded into the game's library; none is unused weight
    // except the characters' portraits, which the character sheet asks for by name.
    for (const auto& entry : std::filesystem::directory_iterator(bookDir + "/Pix"))
        EXPECT_TRUE(pictures.count("Book/Pix/" + entry.path().stem().string()))
            << entry.path().filename() << " is named by no paragraph or character";

    // The music is only looked up here, not decoded as the pictures are.
    EXPECT_TRUE(resources.Resolve("Book/Audio/music", ResourceKind::Sound));
    auto appInfo = resources.TryLoadSettings("Book/AppInfo");
    ASSERT_TRUE(appInfo);
    EXPECT_TRUE((*appInfo)["AppleId"].is_string());
    EXPECT_TRUE((*appInfo)["GoogleId"].is_string());
}
