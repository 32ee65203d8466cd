// The hand-written matchers against the patterns they stand for: wherever a matcher answers,
// the answer and every group are the pattern's, on table lines, every line of a generated
// book and variants of them that put spaces, letters and digits of other scripts, brackets,
// signs and dashes where the patterns look.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Regex.h"
#include "script/BadgeParser.h"
#include "script/BuyChoiceParser.h"
#include "script/CheckpointParser.h"
#include "script/ChoiceParser.h"
#include "script/CommentParser.h"
#include "script/EndOfTheStoryParser.h"
#include "script/InputRequestNumberParser.h"
#include "script/InputRequestTextParser.h"
#include "script/InventoryCommandParser.h"
#include "script/LabelParser.h"
#include "script/LineReader.h"
#include "script/MinigameDiceParser.h"
#include "script/ModifierParser.h"
#include "script/PageCharacterParserHide.h"
#include "script/PageCharacterParserRemove.h"
#include "script/PageCharacterParserSet.h"
#include "script/PageCharacterParserShow.h"
#include "script/PixParser.h"
#include "script/QuickMatcher.h"
#include "script/TimedChoiceParser.h"
#include "testing/ChapterGenerator.h"

using namespace bivio;
using Q = QuickMatcher;

namespace {

// Ties a matcher's pattern id to the regex whose answers it has to reproduce.
struct Pair {
    Q::Pattern pattern;
    // Not owned: it points at a static member of the parser class that uses the pattern.
    const Regex* re;
};

// Compare walks this table, so a pattern with no row here goes untested in both tests below. The
// rows store just the addresses of the regexes and copy none of them.
const std::vector<Pair>& Pairs() {
    static const std::vector<Pair> pairs{
        {Q::Pattern::Comment, &CommentParser::reComment},
        {Q::Pattern::Label, &LabelParser::reLabel},
        {Q::Pattern::InventoryCommand, &InventoryCommandParser::reInventoryCommand},
        {Q::Pattern::CharacterSet, &PageCharacterParserSet::reCharacterSet},
        {Q::Pattern::CharacterRemove, &PageCharacterParserRemove::reCharacterRemove},
        {Q::Pattern::CharacterShow, &PageCharacterParserShow::reCharacterShow},
        {Q::Pattern::CharacterHide, &PageCharacterParserHide::reCharacterHide},
        {Q::Pattern::Choice, &ChoiceParser::reChoice},
        {Q::Pattern::TimedChoice, &TimedChoiceParser::reTimedChoice},
        {Q::Pattern::Modifier, &ModifierParser::reModifier},
        {Q::Pattern::Pix, &PixParser::rePix},
        {Q::Pattern::Checkpoint, &CheckpointParser::reCheckpoint},
        {Q::Pattern::OnModified, &ModifierParser::reOnModified},
        {Q::Pattern::OnChoice, &ChoiceParser::reOnChoice},
        {Q::Pattern::Requirement, &ChoiceParser::reReq},
        {Q::Pattern::BuyChoice, &BuyChoiceParser::reBuyChoice},
        {Q::Pattern::InputNumber, &InputRequestNumberParser::reInput},
        {Q::Pattern::InputText, &InputRequestTextParser::reInput},
        {Q::Pattern::MinigameDice, &MinigameDiceParser::reDice},
        {Q::Pattern::Badge, &BadgeParser::reBadge},
        {Q::Pattern::EndOfTheStory, &EndOfTheStoryParser::reEndOfTheStory},
    };
    return pairs;
}

// Writes a match as text, so that a failed comparison shows the groups side by side. A match over
// bytes 0 to 8 whose second group took no part becomes "2:[0,8)-". Offsets are used instead of the
// captured text because two groups can hold equal text at different places, and a group that
// matched nothing, "[3,3)", must differ from one that is unset, "-".
std::string Groups(const RegexMatch& m) {
    std::string out = std::to_string(m.GroupCount()) + ":";
    for (std::size_t i = 0; i < m.GroupCount(); ++i)
        out += m.HasGroup(i)
                   ? "[" + std::to_string(m.Begin(i)) + "," + std::to_string(m.End(i)) + ")"
                   : "-";
    return out;
}

// Checks every pair on the line; counts the answers the matchers left to the patterns.
void Compare(const std::string& line, std::size_t& unsure) {
    for (const auto& [pattern, re] : Pairs()) {
        // Declared inside the loop so that no pair sees groups left over from the one before.
        RegexMatch quick;
        const Q::Answer answer = Q::Match(pattern, line, quick);
        // Unsure is an allowed answer and says nothing about the line, so there is nothing to
        // compare; it is merely counted, and the caller decides how many are too many.
        if (answer == Q::Answer::Unsure) {
            ++unsure;
            continue;
        }
        // Adds the regex source to a failure message, which together with the caller's trace of
        // the line identifies the failing pair.
        SCOPED_TRACE(re->Pattern());
        RegexMatch full;
        bool matched = false;
        // The engine may stop at its backtracking limit. A definite answer from the matcher is
        // then a failure, because it claims a result the pattern itself could not give.
        try {
            matched = re->MatchInto(full, line, 0, true);
        } catch (const RegexLimitError&) {
            ADD_FAILURE() << "the pattern gave up where the matcher answered";
            continue;
        }
        // A failed ASSERT returns from Compare alone, not from the test, and skips the remaining
        // pairs for this line. Callers that want to stop must look at HasFatalFailure.
        ASSERT_EQ(answer == Q::Answer::Yes, matched);
        if (matched) {
            // Groups have a meaning just after a match, so on a shared "no" neither object is
            // looked at.
            ASSERT_EQ(Groups(quick), Groups(full));
        }
    }
}

// Holds accepted lines next to near misses that differ by a space, a sign, a bracket or a missing
// part, such as "#12-a" beside "#12--a". A new form in a pattern deserves both kinds here, since
// the variants below are derived from these lines too.
const std::vector<std::string>& TableLines() {
    // Some literals are split in two on purpose: a hex escape takes in as many hex digits as
    // follow it, so a "7" or a "c" written straight after "\x83" or "\xBF" would become part of
    // the escape.
    static const std::vector<std::string> lines{
        "; nota",
        "  ;",
        "#12-a",
        "# 12 fine",
        "#5 @salvataggio",
        "#città",
        "#12--a",
        "#12-",
        "#-a",
        "#",
        "\t#\t7-b-c ",
        "@inventario svuota",
        "Poi @inventario SVUOTA tutto",
        "@inventario",
        "@inventario @inventario x",
        "@personaggio imposta Mago",
        "@personaggioimpostamago",
        "@personaggio rimuovi  ",
        "@personaggio mostrare",
        "  @personaggio nascondi\t",
        "@scelta [Vai a nord] #2",
        "@scelta[Vai]#2 e poi",
        "@scelta [a] b] #3",
        "@scelta [a] #3] #x",
        "@scelta [a] #3] c",
        "@scelta [a] # 3",
        "@scelta [Vai]",
        "@scelta [[x]] #4 @req PERSONAGGIO vita MAGGIORE 12",
        "@scelta [Vai] #2 @dopoScelta INVENTARIO monete -3",
        "@scelta [Vai] #2 @dopoScelta INVENTARIO monete3",
        "@scelta [Vai] #2 @dopoScelta INVENTARIOmonete 3",
        "@scelta [Vai] #2 @dopoScelta A 12",
        "@scelta [Vai] #2 @req A B 12",
        "@scelta [Vai] #2 @req A B C",
        "@scelta [Vai] #2 @req @req A B C 1",
        "@scelta-timer [Corri] #3 10",
        "@scelta-timer [Corri] #3 1.5.2",
        "@scelta-timer [Corri] #3-b .5",
        "@scelta-timer [Corri] #3 x",
        "@modificatore PERSONAGGIO vita -2",
        "@modificatore PERSONAGGIO vita3",
        "@modificatore PERSONAGGIO 12",
        "@modificatore PERSONAGGIO vita +-2",
        "@modificatore A B C @modificatore D E 5",
        "@modificatore PERSONAGGIO vita 1 @dopoModifica PERSONAGGIO vita MINORE 1 #9",
        "@dopoModifica PERSONAGGIO vita MINORE -1 #9-a",
        "@dopoModifica PERSONAGGIO vita MINORE 12#9",
        "@dopoModifica P v M 1 # 9",
        "@pix up bosco",
        "@pix bosco",
        "@pix b",
        "@pix up bosco.",
        "@pix  up  ",
        "@salvataggio ora",
        // Letters, spaces and digits of other scripts where the patterns look.
        "@pix up città",
        "@pix up \xC3\x97 x",
        "\xC2\xA0@pix up bosco",
        "#\xE2\x80\x83"
        "7",
        "#7\xD9\xA3",
        "@scelta [x] \xE2\x80\x83#2",
        "@scelta [x] #2\xE2\x80\x83",
        "@modificatore PERSONAGGIO vita 2\xD9\xA3",
        "@modificatore PERSONAGGIO \xC5\xBF 2",
        "@scelta-timer [x] #2 3\xC3\xA0",
        // The caseless kinds: keywords in other cases, letters that fold onto ASCII ones.
        "@scelta-acquisto [Spada] #12 spada",
        "@SCELTA-Acquisto[Spada]#12-b spada",
        "@scelta-acquisto [Spada] #12",
        "@scelta-acquisto [a] b] #3 c] #4 d",
        "@\xC5\xBF"
        "celta-acquisto [Spada] #12 spada",
        "@input-numero [Quanti?] @risultato UGUALE 3 #4 @default #5",
        "@INPUT-numero [Quanti?] x] @Default#5-a @default #6",
        "@input-numero [Quanti?] @default",
        "@input-numero [a] @default # 5",
        "@input-numero [a] @defaul\xC5\xBF #5 @default #6",
        "@input-testo [Nome?] @risultato UGUALE mago #4 @default #5",
        "@input-testo [Nome?]@default#5",
        "@prova-dadi [Salta] PERSONAGGIO forza 2d6 MAGGIORE 6 success #47 fail #44",
        "@PROVA-DADI [Salta] PERSONAGGIO forza 2D6+1 MAGGIORE 6 SUCCESS #47 FAIL #44-b",
        "@prova-dadi [Salta] PERSONAGGIO forza2d6-12 MAGGIORE 6 success#47 fail#44",
        "@prova-dadi [Salta] PERSONAGGIO forza 2d6 MAGGIORE 6 success #47 fai",
        "@prova-dadi [Salta] PERSONAGGIO forza 2d6 MAGGIORE 6 \xC5\xBFuccess #47 fail #44",
        "@distintivo coraggio [Coraggioso] 10 [Per chi osa]",
        "@DISTINTIVO coraggio [Coraggioso] -10",
        "@distintivo coraggio [a] 5 [b] 6",
        "@distintivo coraggio [a] [b] 6 [c",
        "@distintivo coraggio [a] x",
        "@endOfTheStory [Fine] positivo rank 100",
        "@ENDOFTHESTORY [Fine] NEGATIVO",
        "@endOfTheStory [Fine] positivorank-5",
        "@endOfTheStory [Fine] negativo 7",
        "@endOfTheStory [Fine] neutro",
        "@endOfTheStory [Fine] positivo ran\xE2\x84\xAA 3",
        "@endOftheStory [a] positivo] negativo rank",
    };
    return lines;
}

}  // namespace

// Builds the input in three layers: the table, the lines of a generated chapter, and three altered
// copies of each of those. The whole set then goes through Compare.
TEST(QuickMatcher, AgreesWithThePatternsWhereItAnswers) {
    std::vector<std::string> lines = TableLines();
    std::string book = bench::GenerateChapter(400, 11);
    LineReader reader(book);
    // The reader hands out views; emplace_back copies them into strings that can be altered and
    // kept.
    for (std::string_view l; reader.Next(l);) lines.emplace_back(l);
    // Each entry goes in whole, so multi-byte characters are never split. Complete commands such
    // as "@default #3" are included to put a second candidate match into a line.
    const std::vector<std::string> inserts{" ",           "\t",          "\xC2\xA0", "\xE2\x80\x83",
                                           "à",           "\xC3\x97",    "\xD9\xA3", "\xC5\xBF",
                                           "-",           "]",           "[",        "#",
                                           "+",           "3",           "x",        "@req A b C 2",
                                           "_",           "@dopoScelta", ".",        "\xE2\x80\xA8",
                                           "@default #3", "d",           "S",        "K",
                                           "\xE2\x84\xAA"};
    // A fixed seed gives the same variants on each run, so a failure can be reproduced.
    bench::SplitMix64 rng(5);
    // Taken before the loop because the loop appends to lines; testing against lines.size() would
    // make it alter its own output without end.
    const std::size_t base = lines.size();
    for (std::size_t i = 0; i < base; ++i) {
        for (int variant = 0; variant < 3; ++variant) {
            // A copy, so the original stays in the set and its other variants start from it
            // unaltered.
            std::string l = lines[i];
            // One or two edits per variant. The second works on the result of the first, so it may
            // meet a line that has just become empty.
            for (int edits = 1 + static_cast<int>(rng.Below(2)); edits > 0; --edits) {
                // The + 1 lets the position equal the length, which means appending at the end of
                // the line.
                std::size_t at =
                    l.empty() ? 0 : rng.Below(static_cast<std::uint32_t>(l.size() + 1));
                // Edits go between characters, so the line stays valid UTF-8.
                while (at < l.size() && (static_cast<unsigned char>(l[at]) & 0xC0) == 0x80) ++at;
                // At the end of the line there is no character to erase, so such an edit becomes
                // an insertion whatever the draw says.
                if (rng.Chance(300) && at < l.size()) {
                    std::size_t end = at + 1;
                    // Takes the continuation bytes along with the first one: erasing "à" removes
                    // two bytes, "x" just one.
                    while (end < l.size() && (static_cast<unsigned char>(l[end]) & 0xC0) == 0x80)
                        ++end;
                    l.erase(at, end - at);
                } else {
                    l.insert(at, inserts[rng.Below(static_cast<std::uint32_t>(inserts.size()))]);
                }
            }
            lines.push_back(l);
        }
    }
    std::size_t unsure = 0;
    for (const auto& l : lines) {
        SCOPED_TRACE(l);
        // Checks the edits above rather than the matchers: a position inside a character would
        // show up here as broken UTF-8, before any pattern is tried.
        ASSERT_TRUE(Regex::IsValidUtf8(l));
        Compare(l, unsure);
        // Without this a single mismatch would be followed by reports from many other lines, as
        // Compare returns to the loop after a fatal failure.
        if (HasFatalFailure()) return;
    }
    // The point of the matchers: the lines as books write them seldom need the patterns.
    EXPECT_LT(unsure, lines.size() * Pairs().size() / 20);
}

TEST(QuickMatcher, LeavesLongSearchesToThePattern) {
    // Lines whose backtracking the engine limits: the matcher must not answer where the
    // engine would give up, nor spend the engine's time itself.
    std::string words(20000, 'a');
    // Compare needs a counter, but its value is not checked here: on these lines Unsure is a
    // perfectly good answer.
    std::size_t unsure = 0;
    // The long runs are placed where a pattern can divide them in many ways, such as 5000 closing
    // brackets before a "#" with no target, or 10000 digits ahead of a "#".
    for (const std::string& l :
         {"@modificatore " + words, "@req " + words + " " + words, "@pix " + words + ".",
          "@scelta [" + std::string(5000, ']') + " #", "#" + words + "-",
          "@dopoModifica a b c " + std::string(10000, '1') + "#"}) {
        // Shortened so that a failure does not print a line of thousands of characters.
        SCOPED_TRACE(l.substr(0, 30));
        // No HasFatalFailure check follows, so a mismatch on one line still lets the others be
        // compared.
        Compare(l, unsure);
    }
}
