/*
 * Feeds short character texts to CharacterParser::Parse and compares the map it returns, the
 * messages left in a Validator, the ScriptError it throws and the lines it logs. A start line
 * opens a character, bio and statistic lines fill it, and the end line puts it in the map, so one
 * that is not ended is lost. Unrecognised lines add warnings and reading goes on, while structural
 * faults throw. Ids and Stats flatten the result into plain vectors, so that one comparison covers
 * content and order.
 */
#include <gtest/gtest.h>

#include "base/Debugger.h"
#include "base/Log.h"
#include "script/CharacterParser.h"
#include "script/ScriptError.h"

using namespace bivio;

namespace {

std::vector<std::string> Ids(const CharacterMap& map) {
    std::vector<std::string> out;
    for (const auto& [id, c] : map) out.push_back(id);
    return out;
}

struct StatRow {
    std::string name;
    std::int32_t value;
    bool rank;
    bool operator==(const StatRow&) const = default;
};

// The character holds its statistics by pointer; copying them into StatRow makes the comparison
// one of names, numbers and ranks, not of addresses.
std::vector<StatRow> Stats(const Character& c) {
    std::vector<StatRow> out;
    for (const auto& s : c.Stats) out.push_back({s->Name(), s->Value(), s->HasRank()});
    return out;
}

}  // namespace

TEST(CharacterParser, ReadsCharactersWithBiosAndStatisticsInCompletionOrder) {
    const char* text =
        "; i personaggi\n"
        "@personaggio inizio MAGO\n"
        "@bio nome    Merlino  \n"
        "@BIO Classe mago\n"
        "@bio anni 300 circa\n"
        "@bio nick Il Vecchio\n"
        "@bio nick Barbabianca\n"
        "@caratteristica Magia +12 rank\n"
        "@caratteristica vita -3 RANK\n"
        "  nel testo @caratteristica Fortuna 2\n"
        "@personaggio fine altro\n"  // the id of an end line is not compared
        "@personaggio inizio guerriera\n"
        "@caratteristica forza 9\n"
        "@personaggio fine guerriera\n";
    CharacterMap map = CharacterParser::Parse(text);
    ASSERT_EQ(Ids(map), (std::vector<std::string>{"mago", "guerriera"}));
    EXPECT_EQ(Stats(*map.at("guerriera")), (std::vector<StatRow>{{"forza", 9, false}}));
    // The bio object appears with the first @bio line, so a character without one has a null
    // pointer here.
    EXPECT_EQ(map.at("guerriera")->CharacterBio, nullptr);
    const Character& mage = *map.at("mago");
    EXPECT_EQ(mage.Id(), "mago");
    // Statistic names keep their case, unlike ids; "+12" is read as 12, RANK matches in any case,
    // and @caratteristica is found in the middle of a line.
    EXPECT_EQ(Stats(mage), (std::vector<StatRow>{
                               {"Magia", 12, true}, {"vita", -3, false}, {"Fortuna", 2, false}}));
    ASSERT_NE(mage.CharacterBio, nullptr);
    EXPECT_EQ(mage.CharacterBio->Name, "Merlino");
    EXPECT_EQ(mage.CharacterBio->Job, "mago");
    EXPECT_EQ(mage.CharacterBio->Age, "300 circa");
    EXPECT_EQ(mage.CharacterBio->Nick, "Barbabianca");
    EXPECT_FALSE(mage.CharacterBio->Motto || mage.CharacterBio->History);
}

TEST(CharacterParser, StoryBlocksAreVerbatimAndAppend) {
    CharacterMap map = CharacterParser::Parse(
        "@personaggio inizio Èlfo\n"
        "@bio storia inizio\n"
        "  Nato nel bosco.\n"
        "; non è un commento\n"
        "@caratteristica forza 3\n"
        "\n"
        "@BIO  STORIA  FINE\n"
        "@bio storia inizio\r\n"
        "Poi partì.\r\n"
        "@bio storia fine\r\n"
        "@personaggio fine elfo\n");
    const Character& elf = *map.at("èlfo");
    ASSERT_NE(elf.CharacterBio, nullptr);
    // Inside a block a line is text whatever it looks like, so the comment and the statistic stay
    // in the story and Stats is empty. The second block is added to the first, its CR LF endings
    // stored as LF.
    EXPECT_EQ(elf.CharacterBio->History,
              "  Nato nel bosco.\n; non è un commento\n@caratteristica forza 3\n\nPoi partì.\n");
    EXPECT_TRUE(elf.Stats.empty());
    EXPECT_FALSE(elf.CharacterBio->Name);
}

TEST(CharacterParser, LinesAfterTheEndStillChangeTheCompletedCharacter) {
    CharacterMap map = CharacterParser::Parse(
        "@personaggio inizio a\n@personaggio fine a\n@caratteristica vita 5\n@bio motto Avanti\n"
        "@personaggio inizio b\n@caratteristica vita 1\n");
    ASSERT_EQ(Ids(map), (std::vector<std::string>{"a"}));  // b never ends and is dropped
    // Character a stays current after its end line until b starts, so vita 5 and the motto reach
    // the object already completed.
    EXPECT_EQ(Stats(*map.at("a")), (std::vector<StatRow>{{"vita", 5, false}}));
    EXPECT_EQ(map.at("a")->CharacterBio->Motto, "Avanti");
    EXPECT_TRUE(CharacterParser::Parse("@personaggio inizio a\n@caratteristica x 1\n").empty());
}

TEST(CharacterParser, WarnsOnlyForUnrecognisedLinesWithTheirNumbers) {
    auto v = std::make_shared<Validator>();
    CharacterParser::Parse(
        "@bio nome Nessuno\n@caratteristica orfana 1\n@bio storia inizio\nstoria orfana\n"
        "@bio storia fine\n\n   \n@personaggio inizio a b\n",
        v);
    std::vector<std::pair<std::string, int>> got;
    for (const auto& m : v->Messages()) {
        EXPECT_EQ(m.GetLevel(), Level::WARNING);
        got.emplace_back(m.Text(), m.Line());
    }
    // Without a character the story block is not consumed: its lines go one by one.
    EXPECT_EQ(got, (std::vector<std::pair<std::string, int>>{
                       {"Questa linea non è stata riconosciuta storia orfana", 4},
                       {"Questa linea non è stata riconosciuta @bio storia fine", 5},
                       {"Questa linea non è stata riconosciuta    ", 7},
                       {"Questa linea non è stata riconosciuta @personaggio inizio a b", 8}}));
    EXPECT_EQ(v->CurrentLine(), 0);
}

TEST(CharacterParser, StructuralFaultsFailWithFileAndLine) {
    struct Case {
        const char* text;
        int line;
        const char* bad;
    } cases[] = {
        {"@personaggio inizio a\n@bio storia inizio\nc'era una volta\n", 2, "@bio storia inizio"},
        {"\n@personaggio fine a\n", 2, "@personaggio fine a"},
        {"@personaggio inizio a\n@personaggio fine a\n@personaggio fine a\n", 3,
         "@personaggio fine a"},
        {"@personaggio inizio A\n@personaggio fine A\n@personaggio inizio a\n@personaggio fine a\n",
         4, "@personaggio fine a"},
        {"@personaggio inizio a\n@caratteristica vita -2147483649\n", 2,
         "@caratteristica vita -2147483649"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto v = std::make_shared<Validator>();
        try {
            CharacterParser::Parse(c.text, v);
            FAIL() << "no error";
        } catch (const ScriptError& e) {
            EXPECT_EQ(e.File(), "Personaggi.txt");
            EXPECT_EQ(e.LineNumber(), c.line);
            EXPECT_EQ(e.Line(), c.bad);
            EXPECT_FALSE(e.Message().empty());
        }
        // Passing a validator does not turn a structural fault into a message: it is thrown, and
        // the list stays empty.
        EXPECT_TRUE(v->Messages().empty());
    }
}

TEST(CharacterParser, LogsEveryRecognisedLineOnlyWhileTheSwitchIsOn) {
    const char* text =
        ";c\n@bio nome x\n@personaggio inizio a\n@bio nome Ada\n@bio storia inizio\n;s\n"
        "@bio storia fine\n@caratteristica vita 3\n@personaggio fine a\nboh\n";
    LogCapture startup;  // keeps "Clear Flags" out of the test output
    Debugger debugger;
    {
        LogCapture capture;
        CharacterParser::Parse(text);
        EXPECT_TRUE(capture.Lines().empty());
    }
    debugger.CHARACTER_LOG = true;
    LogCapture capture;
    CharacterParser::Parse(text);
    // Ten lines give seven entries: ";s" and the closing line belong to the story block, logged
    // once at its opening, and "boh" is not recognised.
    EXPECT_EQ(capture.Texts(),
              (std::vector<std::string>{
                  "Comment ;c",
                  "Character Bio @bio nome x",  // logged though nobody is open
                  "Character Start @personaggio inizio a", "Character Bio @bio nome Ada",
                  "Character Bio History @bio storia inizio",
                  "Character Stat @caratteristica vita 3", "Character End @personaggio fine a"}));
}
