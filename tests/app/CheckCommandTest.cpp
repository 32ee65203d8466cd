// `bivio check` end to end: the built program on fixture books, output compared whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include <sys/stat.h>

#include "base/Log.h"
#include "engine/Engine.h"
#include "model/Limits.h"
#include "script/ChapterParser.h"
#include "script/CharacterController.h"
#include "script/MetaController.h"
#include "script/ScriptError.h"
#include "services/EngineServices.h"
#include "services/Resources.h"
#include "testing/Spawn.h"
#include "ui/EngineTextResources.h"

namespace {

namespace fs = std::filesystem;

// The built program with the arguments, through the shared spawn helper (no shell).
bivio::test::SpawnResult Bivio(std::vector<std::string> args) {
    // The program comes first, since the spawn helper gets the whole command line as one list.
    // `args` is taken by value, so the insertion changes this copy only.
    args.insert(args.begin(), BIVIO_BINARY);
    return bivio::test::SpawnAndCapture(args);
}

const std::string fixtures = BIVIO_FIXTURES_DIR;

// A book folder written by the test.
class Book {
  public:
    // The process id keeps test processes that run side by side apart. Within one process the same
    // name means the same folder, so two books of one name must not be alive together: the later
    // constructor would empty the folder of the earlier.
    explicit Book(const std::string& name)
        : root(fs::temp_directory_path() / (name + "-" + std::to_string(::getpid()))) {
        // Clears what a run that ended before its destructor may have left, since process ids come
        // round again.
        fs::remove_all(root);
        fs::create_directories(root);
    }
    // Links are removed, not followed, so a book file linked to /dev/zero is cleaned up like the
    // others. What a test writes outside the folder through "../" stays and must be removed by
    // that test.
    ~Book() { fs::remove_all(root); }
    // Replaces the whole file. The stream is a temporary that closes at the end of the statement,
    // so the text is on disk before a program is started on it. Zero bytes inside `text` are
    // written too, because the string carries its length. The returned reference lets calls be
    // chained.
    Book& Write(const std::string& file, const std::string& text) {
        std::ofstream(root / file, std::ios::binary) << text;
        return *this;
    }
    std::string Path() const { return root.string(); }
    fs::path Root() const { return root; }

  private:
    fs::path root;
};

// The first failure of the player's reading of the book in `dir`: the description and the
// characters as the book screen reads them, then the chapter as a new game does, through
// the engine's resources; empty when all three read.
std::string PlayerReadingError(const fs::path& dir) {
    using namespace bivio;
    // Declared first, hence destroyed last: it stays in place through the whole reading and the
    // taking down of the engine.
    LogCapture quiet;
    Engine engine;
    auto resources = std::make_shared<Resources>(BIVIO_RESOURCES_DIR);
    // The folder must be set before the first text is loaded. The "Book/" names below are resource
    // names: the files lie directly in `dir`, with no "Book" folder inside it.
    resources->SetBookFolder(dir);
    SetResources(engine, resources);
    auto text = std::make_shared<EngineTextResources>(engine);
    try {
        // The order decides which failure is returned when several files are bad: description,
        // then characters, then chapter. It is not the order in which `check` prints its files.
        MetaController(text).Init();
        CharacterController(text).InitCharacterDictionary("Book/Personaggi");
        auto chapter = text->LoadText("Book/Capitolo");
        // This text equals no expected diagnostic, nor the empty string of a good reading, so a
        // chapter that does not load fails either comparison.
        if (!chapter) return "no chapter";
        ChapterParser::Parse(*chapter);
    } catch (const ScriptError& e) {
        // Has the form of a `check` line without its newline, for example "Capitolo.txt:3: error:
        // ...", so that callers can compare the two directly. An exception of another type is not
        // caught here and fails the test that called.
        return e.Diagnostic();
    }
    return "";
}

}  // namespace

TEST(CheckCommand, BrokenBookGivesEveryMessageInOrderAndFails) {
    auto r = Bivio({"check", fixtures + "/broken-book"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out,
              "Capitolo.txt:4: error: Valore <b>sopra</b> non riconosciuto, valori accettati: UP "
              "- DOWN\n"
              "Capitolo.txt:3: warning: Paragrafo #1 contiene nel testo simboli riservati, "
              "controllare la linea: 'Sei davanti alla porta della torre. Scrivi a "
              "autore@esempio.it se ti perdi.'\n"
              "Capitolo.txt:6: error: Questa @scelta referenzia un paragrafo che non c'è. "
              "Paragrafo #1 Scelta [Scala] -> #manca\n"
              "Capitolo.txt:7: error: Questa @scelta referenzia un paragrafo che non c'è. "
              "Paragrafo #1 Scelta [Scala, di nuovo] -> #manca\n"
              "Capitolo.txt:9: error: Il paragrafo #2 è senza scelte nè finali\n"
              "Capitolo.txt:11: error: Questo @modificatore referenzia un paragrafo che non c'è. "
              "Paragrafo #2Modificatore PERSONAGGIO forza -> #fine-forza\n"
              "Capitolo.txt:13: error: Il paragrafo #3 è senza scelte nè finali\n"
              "Capitolo.txt:17: error: Il paragrafo #4 contiene più finali\n"
              "Capitolo.txt:13: error: DEAD LABEL: Questo paragrafo non è referenziato da nessun "
              "elemento #3\n"
              "Capitolo.txt:17: error: DEAD LABEL: Questo paragrafo non è referenziato da nessun "
              "elemento #4\n"
              "Personaggi.txt:7: error: il personaggio ada è già definito\n"
              "Meta.txt:3: warning: Questa linea non è stata riconosciuta @autore Senza "
              "parentesi\n"
              "Meta.txt:5: warning: Questa linea non è stata riconosciuta @rank [Senza numero]\n"
              "Meta.txt:6: warning: Questa linea non è stata riconosciuta    \n");
    // The counts go to the error stream, leaving only messages on the output. They add up with the
    // lines above: the chapter has errors at 4, 6, 7, 9, 11, 13, 17 and again at 13 and 17, which
    // makes 9, and one warning at 3. One takes the singular, "1 avviso", while zero and more take
    // the plural.
    EXPECT_EQ(r.err,
              "Capitolo.txt: 9 errori, 1 avviso; Personaggi.txt: 1 errore, 0 avvisi; Meta.txt: 0 "
              "errori, 3 avvisi\n");
}

TEST(CheckCommand, JsonFormatHoldsTheSameMessagesPerFile) {
    auto text = Bivio({"check", fixtures + "/broken-book"});
    auto r = Bivio({"check", "--format", "json", fixtures + "/broken-book"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, text.err);
    // Only the ordered type keeps the keys as printed. The plain one sorts them, which would put
    // Meta.txt before Personaggi.txt and break the comparison of `files`.
    auto j = nlohmann::ordered_json::parse(r.out);
    std::vector<std::string> files;
    for (const auto& [file, messages] : j.items()) files.push_back(file);
    EXPECT_EQ(files, (std::vector<std::string>{"Capitolo.txt", "Personaggi.txt", "Meta.txt"}));
    // Rebuild the text lines from the JSON: the two outputs say the same thing.
    std::string lines;
    for (const auto& [file, messages] : j.items())
        for (const auto& m : messages) {
            std::string level = m["Level"];
            for (char& c : level) c = static_cast<char>(std::tolower(c));
            lines += file + ":" + std::to_string(m["Line"].get<int>()) + ": " + level + ": " +
                     m["Text"].get<std::string>() + "\n";
        }
    EXPECT_EQ(lines, text.out);
    // Compares one message as a whole, so that a member the loop above does not look at would show
    // up here.
    EXPECT_EQ(j["Personaggi.txt"], nlohmann::ordered_json::parse(R"([{"Level": "ERROR",
        "Text": "il personaggio ada è già definito", "Line": 7}])"));
}

// The chapter is good and gives no message, while each absent file gives an error of its own. Such
// an error concerns the file as a whole, so no line number follows the name.
TEST(CheckCommand, UnreadableFilesAreReportedAndTheOthersStillChecked) {
    Book book("bivio-check-partial");
    book.Write("Capitolo.txt", "#1\n@endOfTheStory [Fine] positivo\n");
    auto r = Bivio({"check", book.Path()});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out,
              "Personaggi.txt: error: Il file non è stato trovato!\n"
              "Meta.txt: error: Il file non è stato trovato!\n");

    // With the folder itself absent the text speaks of the directory, and it is repeated for each
    // of the three files, so the counts still name them all.
    auto gone = Bivio({"check", book.Path() + "/sparita"});
    EXPECT_EQ(gone.status, 1);
    EXPECT_EQ(gone.out,
              "Capitolo.txt: error: La directory non è stata trovata!\n"
              "Personaggi.txt: error: La directory non è stata trovata!\n"
              "Meta.txt: error: La directory non è stata trovata!\n");
    EXPECT_EQ(gone.err,
              "Capitolo.txt: 1 errore, 0 avvisi; Personaggi.txt: 1 errore, 0 avvisi; Meta.txt: 1 "
              "errore, 0 avvisi\n");
}

// The characters file holds a single line that declares nobody and is not itself reported, so the
// only message is the warning about having no characters. The same book then gives status 0 or 1
// depending on the option alone.
TEST(CheckCommand, WarningsFailOnlyWithWerror) {
    Book book("bivio-check-warnings");
    book.Write("Capitolo.txt", "#1\n@endOfTheStory [Fine] positivo\n")
        .Write("Personaggi.txt", "; nessuno\n")
        .Write("Meta.txt", "@titolo [T]\n");
    auto r = Bivio({"check", book.Path()});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "Personaggi.txt: warning: Non ci sono personaggi caricati!\n");
    EXPECT_EQ(r.err,
              "Capitolo.txt: 0 errori, 0 avvisi; Personaggi.txt: 0 errori, 1 avviso; Meta.txt: 0 "
              "errori, 0 avvisi\n");
    EXPECT_EQ(Bivio({"check", "--werror", book.Path()}).status, 1);
}

TEST(CheckCommand, ControlCharactersWarnAtTheirLineAndAreQuotedEscaped) {
    // What would set the terminal's title, write its clipboard, clear it, or a C1 sequence,
    // in the title, a paragraph, a choice, a badge and a character's name; a tab is fine.
    Book book("bivio-check-controls");
    // The name in Personaggi.txt is split into two literals because a hex escape takes every hex
    // digit after it: joined, "\x9b2" would be read as one escape. The bytes C2 9B are the UTF-8
    // form of U+009B, and the message shows that code point, \x9b, rather than the two bytes.
    book.Write("Capitolo.txt",
               "#1\nLa sala\x1b[2J\x1b[H\tè vuota.\n@distintivo d [Eroe\x07] 1\n"
               "@scelta [Esci\x1b]52;c;ZWNobw==\x07] #2\n#2\n@endOfTheStory [Fine] positivo\n")
        .Write("Personaggi.txt",
               "@personaggio inizio ada\n@bio nome Ada\xc2\x9b"
               "2J\n@caratteristica forza 1\n"
               "@personaggio fine ada\n")
        .Write("Meta.txt", "@titolo [Il faro\x1b]0;preso\x07]\n@autore [Ada]\n");
    auto r = Bivio({"check", book.Path()});
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string warning = ": warning: Questa linea contiene ";
    EXPECT_EQ(
        r.out,
        "Capitolo.txt:2" + warning +
            "un carattere di controllo (\\x1b), controllare la linea: "
            "'La sala\\x1b[2J\\x1b[H\tè vuota.'\n"
            "Capitolo.txt:3" +
            warning +
            "un carattere di controllo (\\x07), controllare la linea: "
            "'@distintivo d [Eroe\\x07] 1'\n"
            "Capitolo.txt:4" +
            warning +
            "caratteri di controllo (\\x1b, \\x07), controllare la linea: "
            "'@scelta [Esci\\x1b]52;c;ZWNobw==\\x07] #2'\n"
            "Personaggi.txt:2" +
            warning +
            "un carattere di controllo (\\x9b), controllare la linea: '@bio nome Ada\\x9b2J'\n"
            "Meta.txt:1" +
            warning +
            "caratteri di controllo (\\x1b, \\x07), controllare la linea: "
            "'@titolo [Il faro\\x1b]0;preso\\x07]'\n");
    EXPECT_EQ(Bivio({"check", "--werror", book.Path()}).status, 1);
    // A message that quotes a line is shown escaped too, whatever added it.
    book.Write("Meta.txt", "@autore \x1b]0;x\x07\n");
    // Only Meta.txt has changed, so the warnings of the other two files are printed again; hence
    // the search for one line instead of a comparison of the whole.
    r = Bivio({"check", book.Path()});
    EXPECT_NE(r.out.find("Meta.txt:1: warning: Questa linea non è stata riconosciuta @autore "
                         "\\x1b]0;x\\x07\n"),
              std::string::npos)
        << r.out;
    // Covers the whole output, the quoted chapter and character lines included: no raw escape may
    // reach the terminal.
    EXPECT_EQ(r.out.find('\x1b'), std::string::npos) << r.out;
}

TEST(CheckCommand, BundledBookIsClean) {
    // With --werror a mere warning would give status 1 as well.
    auto r = Bivio({"check", "--werror", std::string(BIVIO_RESOURCES_DIR) + "/Book"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "");
}

TEST(CheckCommand, BadUsageAndHelp) {
    EXPECT_EQ(Bivio({"check"}).status, 2);
    // The fixture is one that fails with 1 when it is checked, so a status of 2 shows that the
    // arguments were refused before the book counted.
    EXPECT_EQ(Bivio({"check", "--format", "xml", fixtures + "/broken-book"}).status, 2);
    EXPECT_EQ(Bivio({"check", "--frobnicate", fixtures + "/broken-book"}).status, 2);
    auto help = Bivio({"check", "--help"});
    EXPECT_EQ(help.status, 0);
    for (const char* needle : {"--werror", "--format", "Exit status", "FILE:LINE: LEVEL: TEXT"})
        EXPECT_NE(help.out.find(needle), std::string::npos) << needle;
}

TEST(CheckCommand, WhatThePlayerRefusesFailsTheCheckWithTheSameMessage) {
    using namespace std::literals;
    const std::string notUtf8 =
        "error: Il testo non è UTF-8 valido: salvare il file con la codifica UTF-8";
    const std::string chapter = "#1\n@endOfTheStory [Fine] positivo\n";
    const std::string characters =
        "@personaggio inizio ada\n@caratteristica vita 3\n"
        "@bio storia inizio\nc'era una volta\n@bio storia fine\n"
        "@personaggio fine ada\n";
    // The ranks must rise, 10 then 20: the other way round they would give a warning, and the
    // unspoilt book would fail its --werror run below.
    const std::string meta = "@titolo [T]\n@rank [Lume] 10\n@rank [Faro] 20\n";
    // `spoil` turns a good book on disk into a bad one. `diagnostic` has no newline, because it is
    // compared both with the player's error and, with a newline added, with the program's output.
    struct Case {
        const char* what;
        std::function<void(Book&)> spoil;
        std::string diagnostic;
    };
    const Case cases[] = {
        {"a chapter in Latin-1",
         [&](Book& b) { b.Write("Capitolo.txt", chapter + "citt\xE0 vecchia\n"); },
         "Capitolo.txt:3: " + notUtf8},
        {"a chapter in UTF-16 with its byte-order mark",
         [&](Book& b) {
             // Little-endian "#1" and a newline after the mark. The literal is split because "\01"
             // would be a single octal escape, and the `s` suffix keeps the zero bytes, at the
             // first of which a plain C string would end.
             b.Write("Capitolo.txt",
                     "\xFF\xFE#\0"
                     "1\0\n\0"s);
         },
         "Capitolo.txt:1: " + notUtf8},
        {"a chapter of random bytes",
         [&](Book& b) { b.Write("Capitolo.txt", "\x89PNG\r\n\x1A\n\0\0\0\rIHDR\xC8\x01"s); },
         "Capitolo.txt:1: " + notUtf8},
        {"a bad byte after the end of a story",
         [&](Book& b) {
             std::string spoilt = characters;
             spoilt.replace(spoilt.find("fine\n"), 5, "fine\xE0\n");
             b.Write("Personaggi.txt", spoilt);
         },
         "Personaggi.txt:5: " + notUtf8},
        {"a description with a UTF-32 byte-order mark",
         [&](Book& b) { b.Write("Meta.txt", "\xFF\xFE\0\0@\0\0\0"s); }, "Meta.txt:1: " + notUtf8},
        {"a chapter that links out of the book's folder",
         [&](Book& b) {
             // The target is a valid chapter, so only its place outside the folder can be the
             // reason for the refusal.
             b.Write("../fuori-" + std::to_string(getpid()) + ".txt", chapter);
             // A link cannot be created over an existing file, so the good chapter goes first.
             fs::remove(b.Root() / "Capitolo.txt");
             fs::create_symlink(b.Root() / ".." / ("fuori-" + std::to_string(getpid()) + ".txt"),
                                b.Root() / "Capitolo.txt");
         },
         "Capitolo.txt: error: È un collegamento a un file fuori dalla cartella del libro: "
         "copiare il file nella cartella al posto del collegamento"},
        {"a chapter that is a named pipe",
         [&](Book& b) {
             fs::remove(b.Root() / "Capitolo.txt");
             // Mode 0600 lets the owner read it, so the refusal is about the kind of file and not
             // about permissions.
             ASSERT_EQ(mkfifo((b.Root() / "Capitolo.txt").c_str(), 0600), 0);
         },
         "Capitolo.txt: error: Non è un file normale ma una cartella, una pipe o un dispositivo: "
         "mettere al suo posto il file di testo"},
        {"characters linked to /dev/zero",
         [&](Book& b) {
             fs::remove(b.Root() / "Personaggi.txt");
             // The expected message is the one about links out of the folder, not the one about
             // devices: where the link leads is what gets reported.
             fs::create_symlink("/dev/zero", b.Root() / "Personaggi.txt");
         },
         "Personaggi.txt: error: È un collegamento a un file fuori dalla cartella del libro: "
         "copiare il file nella cartella al posto del collegamento"},
        {"a chapter beyond the largest script",
         [&](Book& b) { fs::resize_file(b.Root() / "Capitolo.txt", (16u << 20) + 1); },
         "Capitolo.txt: error: File troppo grande (16777217 byte, il massimo è 16777216)"},
    };
    {
        // The unspoilt book must satisfy both readers, or the failures below would prove nothing.
        // The block ends the life of this book before the loop creates others in the same folder.
        Book good("bivio-check-agree");
        good.Write("Capitolo.txt", chapter)
            .Write("Personaggi.txt", characters)
            .Write("Meta.txt", meta);
        ASSERT_EQ(Bivio({"check", "--werror", good.Path()}).status, 0);
        ASSERT_EQ(PlayerReadingError(good.Root()), "");
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Book book("bivio-check-agree");
        book.Write("Capitolo.txt", chapter)
            .Write("Personaggi.txt", characters)
            .Write("Meta.txt", meta);
        c.spoil(book);
        auto r = Bivio({"check", book.Path()});
        EXPECT_EQ(r.status, 1);
        // The comparison is of the whole output, so the two files left alone must add no message.
        EXPECT_EQ(r.out, c.diagnostic + "\n");
        EXPECT_EQ(PlayerReadingError(book.Root()), c.diagnostic);
        // Must come after both readings, which need the link's target, and before the book is
        // destroyed, since the path goes through its folder. In the cases that wrote no such file,
        // nothing is removed and no error is raised.
        fs::remove(book.Root() / ".." / ("fuori-" + std::to_string(getpid()) + ".txt"));
    }
}

TEST(CheckCommand, RanksOutOfRisingOrderWarnAndFailWithWerror) {
    Book book("bivio-check-ranks");
    book.Write("Capitolo.txt", "#1\n@endOfTheStory [Fine] positivo rank\n")
        .Write("Personaggi.txt", "@personaggio inizio a\n@personaggio fine a\n")
        .Write("Meta.txt", "@titolo [T]\n@rank [Lanterna] 71\n@rank [Fuoco fatuo] 30\n");
    auto r = Bivio({"check", book.Path()});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out,
              "Meta.txt:3: warning: La tabella dei rank non è in ordine crescente: il rank \"Fuoco "
              "fatuo\" (30) viene dopo \"Lanterna\" (71)\n");
    EXPECT_EQ(Bivio({"check", "--werror", book.Path()}).status, 1);
    // The play stays as it is: the table is read in file order.
    EXPECT_EQ(PlayerReadingError(book.Root()), "");
}
