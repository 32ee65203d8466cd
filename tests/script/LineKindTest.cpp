// Which kind each line is read as, in the order the kinds are tested, and the exactness of
// the reader's pre-test against testing every pattern in turn.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "script/ChapterParser.h"
#include "script/LineReader.h"
#include "script/ParserHelper.h"
#include "testing/ChapterGenerator.h"

using namespace bivio;

namespace {

// The plain definition: the first kind whose pattern matches, every pattern tried in turn.
LineKind ReferenceKind(std::string_view line) {
    // The order of this list is the rule under test, which is why it is a vector and not a map. A
    // line may match several patterns: "@scelta [Vai] #2 @inventario svuota" has the form of a
    // choice too, but InventoryCommand stands before Choice and wins. Moving an entry changes how
    // such lines are read, and a new kind needs its place here as well as in the parser.
    const std::vector<std::pair<LineKind, std::function<bool(std::string_view)>>> order{
        {LineKind::Comment, ParserHelper::IsComment},
        {LineKind::EndOfFile, ParserHelper::IsEndOfFile},
        {LineKind::Label, ParserHelper::IsLabel},
        {LineKind::InventoryCommand, ParserHelper::IsInventoryCommand},
        {LineKind::CharacterSet, ParserHelper::IsCharacterSet},
        {LineKind::CharacterRemove, ParserHelper::IsCharacterRemove},
        {LineKind::CharacterShow, ParserHelper::IsCharacterShow},
        {LineKind::CharacterHide, ParserHelper::IsCharacterHide},
        {LineKind::Choice, ParserHelper::IsChoice},
        {LineKind::TimedChoice, ParserHelper::IsTimedChoice},
        {LineKind::BuyChoice, ParserHelper::IsBuyChoice},
        {LineKind::Modifier, ParserHelper::IsModifier},
        {LineKind::Pix, ParserHelper::IsPix},
        {LineKind::Checkpoint, ParserHelper::IsCheckpoint},
        {LineKind::InputNumber, ParserHelper::IsInputRequestNumber},
        {LineKind::InputText, ParserHelper::IsInputRequestText},
        {LineKind::MinigameDice, ParserHelper::IsMinigameDice},
        {LineKind::Badge, ParserHelper::IsBadge},
        {LineKind::EndOfTheStory, ParserHelper::IsEndOfTheStory},
    };
    for (const auto& [kind, is] : order)
        if (is(line)) return kind;
    // Text has no pattern of its own; it is what remains when the whole list has failed.
    return LineKind::Text;
}

struct Row {
    std::string line;
    LineKind kind;
};

// Built at the first call and kept for the rest of the run, so both tests share one table by
// reference. Many rows come in near pairs that mark the edge of a pattern: "@scelta [Vai] #2" is a
// choice, while "@scelta [Vai]", with no target, falls back to text.
const std::vector<Row>& Rows() {
    static const std::vector<Row> rows{
        // Comments win over everything.
        {"; una nota", LineKind::Comment},
        {"   ; @scelta [Vai] #2", LineKind::Comment},
        {"\t;", LineKind::Comment},
        {"testo; con punto e virgola", LineKind::Text},
        // End of file: only alone on its line.
        {"@fineDelFile", LineKind::EndOfFile},
        {"  @fineDelFile   ", LineKind::EndOfFile},
        {"@fineDelFile.", LineKind::Text},
        {"@FINEDELFILE", LineKind::Text},
        // Labels.
        {"#12-a", LineKind::Label},
        {"# 12 fine", LineKind::Label},
        {"#5 @salvataggio", LineKind::Label},
        {"#città", LineKind::Label},
        {"#", LineKind::Text},
        {"#-a", LineKind::Text},
        {"testo #3", LineKind::Text},
        // Inventory: anywhere in any line, even a choice.
        {"@inventario svuota", LineKind::InventoryCommand},
        {"Poi @inventario SVUOTA tutto", LineKind::InventoryCommand},
        {"@scelta [Vai] #2 @inventario svuota", LineKind::InventoryCommand},
        {"@inventario", LineKind::Text},
        // Character commands: no space needed, only the verb's beginning is tested.
        {"@personaggio imposta Mago", LineKind::CharacterSet},
        {"@personaggioimpostamago", LineKind::CharacterSet},
        {"@personaggio rimuovi", LineKind::CharacterRemove},
        {"@personaggio mostrare", LineKind::CharacterShow},
        {"  @personaggio nascondi", LineKind::CharacterHide},
        {"@personaggio saluta", LineKind::Text},
        {"x @personaggio mostra", LineKind::Text},
        // Choices.
        {"@scelta [Vai a nord] #2", LineKind::Choice},
        {"@scelta[Vai]#2 e poi", LineKind::Choice},
        {"@scelta [Vai] #2 @modificatore PERSONAGGIO vita 1", LineKind::Choice},
        {"@scelta [Vai]", LineKind::Text},
        {"@SCELTA [Vai] #2", LineKind::Text},
        {"@scelta-timer [Corri] #3 10", LineKind::TimedChoice},
        {"@scelta-acquisto [Compra] #4 spada", LineKind::BuyChoice},
        {"@SCELTA-ACQUISTO [Compra] #4 spada", LineKind::BuyChoice},
        {"testo @scelta-acquisto [Compra] #4 spada", LineKind::BuyChoice},
        {"@scelta-acquisto [Compra] #4", LineKind::Text},
        // Modifiers: anywhere, case-sensitive keyword.
        {"@modificatore PERSONAGGIO vita -2", LineKind::Modifier},
        {"Perdi @modificatore INVENTARIO monete 3", LineKind::Modifier},
        {"@Modificatore PERSONAGGIO vita 2", LineKind::Text},
        {"@dopoModifica PERSONAGGIO vita MINORE 1 #9", LineKind::Text},
        // Pictures and checkpoints.
        {"@pix up bosco", LineKind::Pix},
        {"@pix sopra bosco", LineKind::Pix},
        {"@pix bosco", LineKind::Pix},  // backtracking splits the word: position "bosc", name "o"
        {"@pix", LineKind::Text},
        {"@salvataggio", LineKind::Checkpoint},
        {"@salvataggio ora", LineKind::Checkpoint},
        // Prompts, dice, badge, ending: anywhere, any case.
        {"@input-numero [Quanti?] @default #5", LineKind::InputNumber},
        {"@INPUT-NUMERO [Quanti?] @risultato UGUALE 3 #4 @DEFAULT #5", LineKind::InputNumber},
        {"@input-numero [Quanti?]", LineKind::Text},
        {"@input-testo [Chi?] @default #5", LineKind::InputText},
        {"@prova-dadi [Salta] PERSONAGGIO forza 2D6+1 MAGGIORE 7 SUCCESS #4 FAIL #5",
         LineKind::MinigameDice},
        {"@distintivo eroe [Eroe] 10", LineKind::Badge},
        {"@Distintivo eroe [Eroe] -5 [Sei un eroe]", LineKind::Badge},
        {"@endOfTheStory [Fine] positivo", LineKind::EndOfTheStory},
        {"@ENDOFTHESTORY [Fine] NEGATIVO rank 10", LineKind::EndOfTheStory},
        // Caseless keywords fold with Unicode rules: the long s folds onto s.
        {"@input-te\xC5\xBFto [Chi?] @default #5", LineKind::InputText},
        // Leading white space of any script.
        {"\xC2\xA0@pix up bosco", LineKind::Pix},
        {"\xE3\x80\x80#7", LineKind::Label},
        // Text.
        {"", LineKind::Text},
        {"Il bosco è silenzioso.", LineKind::Text},
        {"@req PERSONAGGIO vita MAGGIORE 1", LineKind::Text},
        {"mail@example.com", LineKind::Text},
    };
    return rows;
}

}  // namespace

TEST(LineKind, EachLineIsReadAsTheFirstKindThatMatches) {
    for (const auto& row : Rows()) {
        SCOPED_TRACE(row.line);
        // Kinds are compared by name, so that a failure prints a word and not the number of an
        // enumerator.
        EXPECT_EQ(LineKindName(ChapterParser::Classify(row.line).kind), LineKindName(row.kind));
        // The reference is held to the same table as the parser. The next test has no expected
        // kinds of its own and relies on the reference for lines that nobody has classified by
        // hand.
        EXPECT_EQ(LineKindName(ReferenceKind(row.line)), LineKindName(row.kind));
    }
}

TEST(LineKind, PreTestGivesTheAnswerOfEveryPatternInTurn) {
    // Table rows, every line of a generated book, and variants of each that move, change
    // the case of, or disguise the command keyword.
    std::vector<std::string> lines;
    for (const auto& row : Rows()) lines.push_back(row.line);
    std::string book = bench::GenerateChapter(300, 7);
    LineReader reader(book);
    // The reader hands out views, so each line is copied into a string of its own before the
    // variants are made.
    for (std::string_view l; reader.Next(l);) lines.emplace_back(l);
    // A fixed seed picks the same prefixes at every run, so a failing line can be met again.
    bench::SplitMix64 rng(99);
    // White space in front, including the no-break space and the em space, may leave the kind as
    // it was. The others can change it: ";" makes the line a comment, "#" can make it a label, and
    // "x " moves the command away from the start.
    const std::vector<std::string> prefixes{"",   " ", "\t", "\xC2\xA0",
                                            "x ", ";", "#",  "\xE2\x80\x83"};
    // The size is taken before the loop because each pass adds three lines; testing against
    // lines.size() would make variants of variants without end.
    std::size_t base = lines.size();
    for (std::size_t i = 0; i < base; ++i) {
        // This must be a copy: the push_back calls below may move the vector's storage, and a
        // reference into it would dangle.
        std::string l = lines[i];
        std::string upper = l;
        // Just the ASCII letters change. Every byte of a longer UTF-8 character is 0x80 or above,
        // so accented letters stay whole and the line stays valid.
        for (auto& c : upper)
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        lines.push_back(upper);
        lines.push_back(prefixes[rng.Below(static_cast<std::uint32_t>(prefixes.size()))] + l);
        std::string folded = l;
        if (auto p = folded.find('s'); p != std::string::npos) folded.replace(p, 1, "\xC5\xBF");
        if (auto p = folded.find('k'); p != std::string::npos) folded.replace(p, 1, "\xE2\x84\xAA");
        lines.push_back(folded);
    }
    for (const auto& l : lines) {
        SCOPED_TRACE(l);
        // The second argument tells Classify whether the line is valid UTF-8, worked out here for
        // each line, whereas the table test leaves it to its default. The right kind of a variant
        // does not matter here, just that both sides agree, and the first disagreement ends the
        // test.
        ASSERT_EQ(LineKindName(ChapterParser::Classify(l, Regex::IsValidUtf8(l)).kind),
                  LineKindName(ReferenceKind(l)));
    }
}
