// Reading whole chapters: paragraphs, text, the commands that set paragraph fields, the
// diagnostic log, the validator's messages and the structural failures.
#include <gtest/gtest.h>

#include "base/Debugger.h"
#include "base/Log.h"
#include "model/Book.h"
#include "script/ChapterParser.h"
#include "script/ScriptError.h"

using namespace bivio;

namespace {

// Takes the keys in the map's own iteration order, so one comparison checks both which paragraphs
// were stored and their order.
std::vector<std::string> Labels(const PageMap& pages) {
    std::vector<std::string> out;
    for (const auto& [label, page] : pages) out.push_back(label);
    return out;
}

// Hands back the error the reading throws. A reading that succeeds is recorded with ADD_FAILURE,
// since FAIL cannot be used in a function that returns a value, and the "none" error lets the
// caller's checks go on.
ScriptError ParseError(std::string_view text, std::shared_ptr<Validator> v = nullptr) {
    try {
        ChapterParser::Parse(text, std::move(v));
    } catch (const ScriptError& e) {
        return e;
    }
    ADD_FAILURE() << "reading did not fail";
    return ScriptError("none");
}

}  // namespace

TEST(ChapterParser, ParagraphsKeepChapterOrderAndTrimmedText) {
    auto pages = ChapterParser::Parse(
        "#10\n"
        "  Prima riga.\n"
        "\n"
        "b\n"
        "\n"
        "# 2 resto ignorato\n"
        "a\r\n\r\nb\rc\n"
        "#1\n"
        "@scelta [Torna] #10\n"
        "@fineDelFile\n"
        "#99\n"
        "dopo la fine\n");
    // The order is that of the text: sorting would give 1, 2, 10 as numbers or 1, 10, 2 as
    // strings. Label 99 is absent because it comes after @fineDelFile.
    EXPECT_EQ(Labels(pages), (std::vector<std::string>{"10", "2", "1"}));
    EXPECT_EQ(pages.at("10")->Text, "Prima riga.\n\nb");
    EXPECT_EQ(pages.at("2")->Text, "a\n\nb\nc");
    EXPECT_EQ(pages.at("1")->Text, "");
    EXPECT_EQ(pages.at("10")->SourceLine, 1);
    EXPECT_EQ(pages.at("1")->SourceLine, 11);
    EXPECT_EQ(pages.at("1")->Choices.at(0)->SourceLine, 12);
}

TEST(ChapterParser, MissingEndLineKeepsTheLastParagraph) {
    auto pages = ChapterParser::Parse("#1\nuno\n#2\nil finale dell'autore\n");
    EXPECT_EQ(Labels(pages), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(pages.at("2")->Text, "il finale dell'autore");
}

TEST(ChapterParser, EmptyParagraphsAreNotStoredAndTextBeforeTheFirstLabelIs) {
    // The byte order mark must not reach the text of the first paragraph. The first #1 holds a
    // checkpoint, a badge and an inventory command but no text, and still counts as empty, so the
    // second #1 is no duplicate. A picture is enough to keep #2.
    auto pages = ChapterParser::Parse(
        "\xEF\xBB\xBFPrefazione\n"
        "#1\n@salvataggio\n@distintivo eroe [Eroe] 5\n@inventario svuota\n"
        "#1\nOra sì\n"
        "#2\n@pix down Mappa\n"
        "@fineDelFile");
    EXPECT_EQ(Labels(pages), (std::vector<std::string>{"", "1", "2"}));
    EXPECT_EQ(pages.at("")->Text, "Prefazione");
    EXPECT_FALSE(pages.at("1")->IsCheckpoint);  // the stored "1" is the second one
    EXPECT_EQ(pages.at("2")->PixDown, Pix(PixPos::DOWN, "mappa"));
    EXPECT_TRUE(ChapterParser::Parse("").empty());
}

TEST(ChapterParser, ParagraphCommandsSetTheirFieldsAndTheLastOneWins) {
    auto pages = ChapterParser::Parse(
        "#1\n"
        "@pix up Bosco\n@pix UP Torre\n@pix DOWN mappa\n"
        "@personaggio imposta Mago\n@personaggio nascondi\n@personaggio imposta GUERRIERA\n"
        "@personaggio mostra\n@personaggio rimuovi\n"
        "@salvataggio\n"
        "@inventario Svuota\n"
        "@distintivo Primo [Uno] 1\n@DISTINTIVO Eroe [ Eroe del bosco ] +10 [Hai salvato il "
        "bosco.]\n"
        "@scelta [a] #2\n@modificatore PERSONAGGIO vita 1\n@scelta-timer [b] #3 4\n"
        "@modificatore PERSONAGGIO forza +2\n"
        "@fineDelFile\n");
    const Page& p = *pages.at("1");
    // Position words match in any case, so "UP Torre" replaces "up Bosco"; names are stored in
    // lower case.
    EXPECT_EQ(p.PixUp, Pix(PixPos::UP, "torre"));
    EXPECT_EQ(p.PixDown, Pix(PixPos::DOWN, "mappa"));
    // Hiding, showing and removing leave the id of the last imposta line in place, while the
    // commands themselves queue up in line order.
    EXPECT_EQ(p.CharacterId, "guerriera");
    EXPECT_EQ(p.CharacterCommands,
              (std::vector<CharacterCommand>{CharacterCommand::SET, CharacterCommand::HIDE,
                                             CharacterCommand::SET, CharacterCommand::SHOW,
                                             CharacterCommand::REMOVE}));
    EXPECT_TRUE(p.IsCheckpoint);
    EXPECT_EQ(p.InventoryCommand, InventoryCommand::SVUOTA);
    ASSERT_TRUE(p.Badge);
    // The second badge replaces the first whole. Its id is lowered, the spaces inside the brackets
    // are trimmed and "+10" is read as 10.
    EXPECT_EQ(*p.Badge, Badge("eroe", "Eroe del bosco", 10, "Hai salvato il bosco."));
    // Choices and modifiers add up instead of replacing, each in its own list, so the modifier
    // between the two choices does not shift the timed one from index 1.
    ASSERT_EQ(p.Choices.size(), 2u);
    EXPECT_EQ(p.Choices[1]->Kind(), ChoiceKind::TimedChoice);
    ASSERT_EQ(p.PageModifiers.size(), 2u);
    EXPECT_EQ(p.PageModifiers[1].Name, "forza");
    EXPECT_EQ(p.Text, "");
}

TEST(ChapterParser, UnknownWordsGoToTheValidatorWithTheirLine) {
    auto validator = std::make_shared<Validator>();
    auto pages = ChapterParser::Parse(
        "#1\ntesto\n@pix sopra bosco\n@inventario riempi\n@fineDelFile\n", validator);
    // With a validator the unknown word becomes a message and reading goes on with a fallback: UP
    // for the position, SVUOTA for the inventory. Without one the same @pix line throws, as a row
    // of the next test shows.
    EXPECT_EQ(pages.at("1")->PixUp, Pix(PixPos::UP, "bosco"));
    EXPECT_EQ(pages.at("1")->InventoryCommand, InventoryCommand::SVUOTA);
    EXPECT_EQ(
        validator->Messages(),
        (std::vector<ValidatorMessage>{
            {Level::ERROR, "Valore <b>sopra</b> non riconosciuto, valori accettati: UP - DOWN", 3},
            {Level::ERROR, "Valore <b>riempi</b> non riconosciuto, valori accettati: SVUOTA", 4}}));
}

TEST(ChapterParser, StructuralFailuresCarryFileLineAndText) {
    struct Row {
        std::string text;
        int line;
        std::string lineText;
        std::string message;
    };
    const std::vector<Row> rows{
        {"#1\nuno\n#2\ndue\n#1\nancora\n@fineDelFile\n", 5, "#1",
         "Etichetta #1 duplicata: il paragrafo esiste già alla riga 1"},
        {"#1\ntesto\n@pix sopra bosco\n", 3, "@pix sopra bosco",
         "Valore <b>sopra</b> non riconosciuto, valori accettati: UP - DOWN"},
        {"#1\n@scelta-timer [x] #2\n", 2, "@scelta-timer [x] #2", "Numero mancante"},
        {"#1\n@distintivo a [b] 99999999999\n", 2, "@distintivo a [b] 99999999999",
         "il numero 99999999999 non sta in 32 bit"},
        {"#1\nok\ncitt\xE0 in Latin-1\n", 3, "citt\xE0 in Latin-1",
         "Il testo non è UTF-8 valido: salvare il file con la codifica UTF-8"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.text);
        auto e = ParseError(r.text);
        EXPECT_EQ(e.File(), "Capitolo.txt");
        EXPECT_EQ(e.LineNumber(), r.line);
        EXPECT_EQ(e.Line(), r.lineText);
        EXPECT_EQ(e.Message(), r.message);
        EXPECT_EQ(e.Diagnostic(),
                  "Capitolo.txt:" + std::to_string(r.line) + ": error: " + r.message);
    }
    // An empty duplicate passes unnoticed; so does a duplicate after the end line.
    EXPECT_NO_THROW(ChapterParser::Parse("#1\nuno\n#1\n@salvataggio\n@fineDelFile\n#1\nx\n"));
}

TEST(ChapterParser, PathologicalLinesFailInsteadOfBeingMisread) {
    // A dice line whose word backtracks beyond the engine's limits is reported, not read as
    // text.
    std::string line =
        "@prova-dadi [x] " + std::string(30000, '7') + " MAGGIORE 1 success #1 fail #2";
    // If the dice line were quietly taken as text, nothing would be thrown and ParseError would
    // fail the test.
    auto e = ParseError("#1\n" + line + "\n");
    EXPECT_EQ(e.LineNumber(), 2);
    EXPECT_EQ(e.Message(), "Riga troppo complessa da leggere: dividerla o accorciarla");
}

TEST(ChapterParser, ChapterLogWritesEveryRecognisedLineOnlyWhileOn) {
    const std::string chapter =
        "; nota\n"
        "#1\n"
        "Testo non loggato\n"
        "@scelta [Vai] #2 @dopoScelta INVENTARIO monete +5 @req PERSONAGGIO vita MAGGIORE 0\n"
        "@modificatore PERSONAGGIO vita 3 @dopoModifica PERSONAGGIO vita MINORE 1 #3\n"
        "#2\n"
        "@pix up bosco\n"
        "@endOfTheStory [Fine] positivo\n"
        "@fineDelFile\n";
    {
        LogCapture quiet;
        ChapterParser::Parse(chapter);
        EXPECT_TRUE(quiet.Lines().empty());
    }
    // The capture has to start before the Debugger is made, because making it writes "Clear
    // Flags", the first line expected below.
    LogCapture capture;
    Debugger debugger;
    debugger.CHAPTER_LOG = true;
    ChapterParser::Parse(chapter);
    // A label line logs the label being left, not the one it opens: empty at #1, "1" at #2.
    // Compound lines log themselves first and then their parts, and plain text such as "Testo non
    // loggato" is absent.
    EXPECT_EQ(
        capture.Texts(),
        (std::vector<std::string>{
            "Clear Flags",
            "Comment ; nota",
            "Label Line #1 Label ",
            "Choice @scelta [Vai] #2 @dopoScelta INVENTARIO monete +5 @req PERSONAGGIO vita "
            "MAGGIORE 0",
            "AFTER CHOICE INVENTARIO . monete . False . +5",
            "REQUIREMENT PERSONAGGIO - vita - MAGGIORE - 0",
            "Modifier @modificatore PERSONAGGIO vita 3 @dopoModifica PERSONAGGIO vita MINORE 1 #3",
            "PageModifier PERSONAGGIO vita  3",
            "AfterPageModifier PERSONAGGIO vita MINORE 1 #3",
            "Label Line #2 Label 1",
            "Pix @pix up bosco",
            "EndOfTheStory Line @endOfTheStory [Fine] positivo",
            "EndOfFile Line @fineDelFile",
        }));
}

TEST(ChapterParser, PageNumbersKeepGrowingAcrossReadings) {
    const std::string chapter = "intro\n#1\nuno\n#2\ndue\n";
    auto first = ChapterParser::Parse(chapter);
    auto second = ChapterParser::Parse(chapter);
    // The placeholder before the first label takes a number too.
    EXPECT_EQ(first.at("1")->Id + 1, first.at("2")->Id);
    // If the placeholder gets n, #1 gets n+1, #2 gets n+2 and the second reading starts at n+3.
    // Differences are compared, not values, since earlier readings in the same process may have
    // moved the count.
    EXPECT_EQ(first.at("")->Id + 1, first.at("1")->Id);
    EXPECT_EQ(second.at("")->Id, first.at("2")->Id + 1);
}

TEST(ChapterParser, ReadChapterBuildsLinksAndBacklinks) {
    Book book(
        ChapterParser::Parse("#1\n@scelta [a] #2\n@scelta [b] #2\n@input-numero [n] @risultato "
                             "UGUALE 1 #3 @default #2\n#2\n@endOfTheStory [f] positivo\n"
                             "@endOfTheStory [g] negativo\n#3\n@scelta [c] #1\n@fineDelFile\n"),
        "Undefined");
    book.CreateBacklinks();
    // Paragraph 1 points to 2 three times, by two choices and by the prompt's default, yet 2 is
    // listed once and gets a single backlink. The two endings of paragraph 2 likewise give one
    // "End".
    EXPECT_EQ(Book::GetAllLabels(*book.GetPage("1")), (std::vector<std::string>{"2", "3"}));
    EXPECT_EQ(Book::GetAllLabels(*book.GetPage("2")), (std::vector<std::string>{"End"}));
    EXPECT_EQ(book.GetPage("2")->Backlinks, (std::vector<std::string>{"1"}));
    EXPECT_EQ(book.GetPage("1")->Backlinks, (std::vector<std::string>{"3"}));
}
