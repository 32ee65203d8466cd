#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <tuple>

#include <sys/stat.h>
#include <unistd.h>

#include "author/Previewer.h"
#include "base/Log.h"

using namespace bivio;
namespace fs = std::filesystem;

namespace {

using Row = std::tuple<Level, std::string, int>;
constexpr Level E = Level::ERROR;
constexpr Level W = Level::WARNING;

// Copies the messages into plain tuples, in the validator's order, so the rows stay usable after
// the Previewer that owned the validator is gone.
std::vector<Row> Rows(const Validator& v) {
    std::vector<Row> out;
    for (const auto& m : v.Messages()) out.emplace_back(m.GetLevel(), m.Text(), m.Line());
    return out;
}

// A new Previewer for each call keeps the messages of one text out of the next, which matters
// where a test calls this several times.
std::vector<Row> CheckChapter(const std::string& text) {
    LogCapture quiet;
    Previewer p;
    p.ProcessChapter(text);
    return Rows(p.ValidatorOf(BookFile::CHAPTER));
}

// A folder that lives as long as the object. It must be created inside a running test, because
// current_test_info() is null elsewhere and the folder's name is built from it.
class TempDir {
  public:
    TempDir() {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        // Test name plus process id keeps tests that run at the same time in separate folders. The
        // remove_all below clears what an interrupted run with the same id may have left.
        root = fs::temp_directory_path() /
               (std::string("bivio-previewer-") + info->name() + "-" + std::to_string(getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
    }
    // remove_all deletes symbolic links themselves and does not follow them, so a link to a device
    // or to a file elsewhere leaves its target alone.
    ~TempDir() { fs::remove_all(root); }
    // Binary mode keeps the bytes exactly as given, which the encoding tests need. The temporary
    // stream closes at the end of the statement, so the content is on disk before a reader opens
    // it.
    void Write(const std::string& name, const std::string& bytes) {
        std::ofstream(root / name, std::ios::binary) << bytes;
    }
    std::string Path() const { return root.string(); }
    fs::path root;
};

}  // namespace

// No text, comments alone, and a label followed at once by the end marker count the same: no
// paragraph was loaded.
TEST(ValidateChapter, EmptyChapterGivesOneWarningOnly) {
    for (const char* text : {"", "; solo commenti\n", "#1\n@fineDelFile\n"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(CheckChapter(text),
                  (std::vector<Row>{{W, "Non ci sono paragrafi caricati!", 0}}));
    }
}

TEST(ValidateChapter, NoFirstParagraphStopsAfterTheReadersMessages) {
    // Broken in every way the check knows, yet only the start warning follows the reader's.
    EXPECT_EQ(CheckChapter("#2\nTesto @ riservato\n@pix sopra mappa\n@scelta [Via] #99\n"
                           "#3\n@endOfTheStory [a] positivo\n@endOfTheStory [b] negativo\n"),
              (std::vector<Row>{
                  {E, "Valore <b>sopra</b> non riconosciuto, valori accettati: UP - DOWN", 3},
                  {W, "Paragrafo di partenza #1 non trovato!", 0}}));
}

TEST(ValidateChapter, TextBeforeTheFirstLabelHasNoLabelAndIsDead) {
    LogCapture quiet;
    Previewer p;
    p.ProcessChapter("; intro\nC'era una volta\n#1\n@endOfTheStory [Fine] positivo\n");
    const auto& pages = *p.Pages();
    // This has to be an ASSERT: at() below throws when the key is absent.
    ASSERT_TRUE(pages.contains(""));
    const std::string id = std::to_string(pages.at("")->Id);
    EXPECT_EQ(Rows(p.ValidatorOf(BookFile::CHAPTER)),
              (std::vector<Row>{
                  {E,
                   "Questo paragrafo con Id " + id +
                       " non ha etichetta, hai inserito del testo all'inizio del file prima "
                       "dell'etichetta?",
                   2},
                  {E, "Il paragrafo # è senza scelte nè finali", 2},
                  {E, "DEAD LABEL: Questo paragrafo non è referenziato da nessun elemento #", 2}}));
}

// Choices here lead back to #1, which exists, so no missing-target error mixes with the rows under
// test. The errors carry the line of the label, not that of the choice or ending.
TEST(ValidateChapter, WaysOutAndEndings) {
    // Timed choices do not count as a way out, even when there are two of them.
    EXPECT_EQ(
        CheckChapter("#1\nCorri!\n@scelta-timer [Scappa] #1 3\n@scelta-timer [Resta] #1 .5\n"),
        (std::vector<Row>{{E, "Il paragrafo #1 è senza scelte nè finali", 1}}));
    EXPECT_EQ(CheckChapter("#1\n@scelta [Ancora] #1\n@endOfTheStory [Fine] positivo\n"),
              (std::vector<Row>{{E, "Il paragrafo #1 contiene sia scelte che un finale", 1}}));
    // With a choice and two endings, the error about several endings takes the place of the one
    // about mixing choices and endings.
    EXPECT_EQ(CheckChapter("#1\n@scelta [Ancora] #1\n@endOfTheStory [A] positivo\n"
                           "@endOfTheStory [B] negativo\n"),
              (std::vector<Row>{{E, "Il paragrafo #1 contiene più finali", 1}}));
    // One ending alone, a prompt, or a dice test is a way out.
    EXPECT_EQ(CheckChapter("#1\n@endOfTheStory [Fine] negativo rank 10\n"), std::vector<Row>{});
    EXPECT_EQ(CheckChapter("#1\n@input-numero [Quanti?] @default #1\n"), std::vector<Row>{});
    EXPECT_EQ(CheckChapter("#1\n@input-testo [Nome?] @default #1\n"), std::vector<Row>{});
    EXPECT_EQ(CheckChapter("#1\n@prova-dadi [Tira] personaggio forza 2d6 maggiore 7 "
                           "success #1 fail #1\n"),
              std::vector<Row>{});
}

TEST(ValidateChapter, ReservedSymbolWarnsOncePerTextLineWithItsFileLine) {
    EXPECT_EQ(CheckChapter("#1\n  Scrivi a info@esempio.it\n@scelta [Via] #2\nPoi\n"
                           "@scelta senza parentesi\n\n#2\n@endOfTheStory [Fine] positivo\n"),
              (std::vector<Row>{
                  {W,
                   "Paragrafo #1 contiene nel testo simboli riservati, controllare la linea: "
                   "'Scrivi a info@esempio.it'",
                   2},
                  {W,
                   "Paragrafo #1 contiene nel testo simboli riservati, controllare la linea: "
                   "'@scelta senza parentesi'",
                   5}}));
}

TEST(ValidateChapter, MissingTargetsAreReportedPerReferenceWithTheirLines) {
    EXPECT_EQ(
        CheckChapter(
            "#1\n"
            "@scelta [A] #9\n"
            "@scelta [B] #9\n"
            "@scelta-acquisto [C] #9 oro\n"
            "@scelta-timer [D] #8 2\n"
            "@input-numero [Quanti?] @risultato maggiore 3 #7 @default #6\n"
            "@input-testo [Parola?] @default #1 @risultato uguale apriti #5\n"
            "@prova-dadi [Tira] personaggio forza 1d6 maggiore 3 success #4 fail #3\n"
            "#5\n"
            "@modificatore personaggio forza -1 @dopoModifica personaggio forza minore 1 #12\n"
            "@scelta [Torna] #1\n"),
        (std::vector<Row>{
            {E,
             "Questo @input-numero referenzia un paragrafo che non c'è. Paragrafo #1 Input "
             "[Quanti?] -> default #6",
             6},
            {E,
             "Questo @input-numero referenzia un paragrafo che non c'è. Paragrafo #1 Scelta "
             "[Quanti?] -> #7",
             6},
            {E,
             "Questa @prova-dadi success referenzia un paragrafo che non c'è. Paragrafo #1 "
             "[Tira] -> success #4",
             8},
            {E,
             "Questa @prova-dadi fail referenzia un paragrafo che non c'è. Paragrafo #1 [Tira] "
             "-> fail #3",
             8},
            {E, "Questa @scelta referenzia un paragrafo che non c'è. Paragrafo #1 Scelta [A] -> #9",
             2},
            {E, "Questa @scelta referenzia un paragrafo che non c'è. Paragrafo #1 Scelta [B] -> #9",
             3},
            {E, "Questa @scelta referenzia un paragrafo che non c'è. Paragrafo #1 Scelta [C] -> #9",
             4},
            {E,
             "Questa @scelta-timer referenzia un paragrafo che non c'è. Paragrafo #1 Scelta [D] "
             "-> #8",
             5},
            {E,
             "Questo @modificatore referenzia un paragrafo che non c'è. Paragrafo "
             "#5Modificatore PERSONAGGIO forza -> #12",
             10}}));
}

TEST(ValidateChapter, DeadParagraphsAreThoseNothingNames) {
    // 1 is never dead though nothing names it; 2 is reached by its own choice, 3 by a
    // jump, 4 by a text prompt's default, 5 by a dice failure; 6 by nothing.
    EXPECT_EQ(
        CheckChapter("#1\n@modificatore inventario oro +1 @dopoModifica inventario oro "
                     "maggiore 5 #3\n@input-testo [Chi?] @default #4\n"
                     "#2\n@scelta [Ancora] #2\n"
                     "#3\n@prova-dadi [Tira] inventario oro 1d6 maggiore 3 success #4 fail #5\n"
                     "#4\n@endOfTheStory [Fine] positivo\n"
                     "#5\n@endOfTheStory [Fine] negativo\n"
                     "#6\n@endOfTheStory [Fine] negativo\n"),
        (std::vector<Row>{
            {E, "DEAD LABEL: Questo paragrafo non è referenziato da nessun elemento #6", 12}}));
}

// A key that matches no record is not an error: the list keeps its two items and the first stays
// unmarked.
TEST(Previewer, FindAndMarkAsReachedMarksTheFirstRecordOnly) {
    PageMap pages;
    pages.insert("a", std::make_shared<Page>("a"));
    pages.insert("b", std::make_shared<Page>("b"));
    Previewer::CoupleList couples(pages);
    Previewer::FindAndMarkAsReached(couples, "b");
    Previewer::FindAndMarkAsReached(couples, "B");
    Previewer::FindAndMarkAsReached(couples, "zzz");
    ASSERT_EQ(couples.Items.size(), 2u);
    EXPECT_FALSE(couples.Items[0].IsReached);
    EXPECT_TRUE(couples.Items[1].IsReached);
}

// A character that is opened but not closed does not count as loaded. Reusing p also shows that a
// new call replaces the earlier messages of that file: the warning is gone after the second
// ProcessCharacter.
TEST(Previewer, CharactersNeedAtLeastOneAndTheDescriptionHasNoCheck) {
    LogCapture quiet;
    Previewer p;
    p.ProcessCharacter("; nessuno\n@personaggio inizio a\n");
    EXPECT_EQ(Rows(p.ValidatorOf(BookFile::CHARACTERS)),
              (std::vector<Row>{{W, "Non ci sono personaggi caricati!", 0}}));
    p.ProcessCharacter("@personaggio inizio a\n@personaggio fine a\n");
    EXPECT_TRUE(p.ValidatorOf(BookFile::CHARACTERS).Messages().empty());
    p.ProcessMeta("\n");
    EXPECT_TRUE(p.ValidatorOf(BookFile::META).Messages().empty());
    p.ProcessMeta("boh\n");
    EXPECT_EQ(Rows(p.ValidatorOf(BookFile::META)),
              (std::vector<Row>{{W, "Questa linea non è stata riconosciuta boh", 1}}));
}

TEST(Previewer, StructuralFailuresBecomeErrorsWithTheirLineAndKeepTheLastResult) {
    LogCapture quiet;
    Previewer p;
    p.ProcessChapter("#1\n@endOfTheStory [Fine] positivo\n");
    ASSERT_TRUE(p.Pages());
    p.ProcessChapter("#1\nuno\n@scelta [x] #1\n#1\ndue\n");
    auto rows = Rows(p.ValidatorOf(BookFile::CHAPTER));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(std::get<0>(rows[0]), E);
    EXPECT_EQ(std::get<2>(rows[0]), 4);
    // The pages are still those of the first call: the text "uno" from the failed chapter must not
    // show up in them.
    EXPECT_EQ(p.Pages()->size(), 1u);
    EXPECT_EQ(p.Pages()->at("1")->Text, "");

    p.ProcessCharacter("@personaggio inizio a\n@bio storia inizio\nstoria\n");
    rows = Rows(p.ValidatorOf(BookFile::CHARACTERS));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(std::get<2>(rows[0]), 2);
    p.ProcessMeta("riga\n@rank [x] 99999999999\n");
    rows = Rows(p.ValidatorOf(BookFile::META));
    ASSERT_EQ(rows.size(), 2u);  // the reader's warning stays before the failure
    EXPECT_EQ(rows[0], (Row{W, "Questa linea non è stata riconosciuta riga", 1}));
    EXPECT_EQ(std::get<0>(rows[1]), E);
    EXPECT_EQ(std::get<2>(rows[1]), 2);
}

TEST(Previewer, TryReadAllTextNamesWhatItCannotRead) {
    TempDir dir;
    fs::create_directories(dir.root / "cartella.txt");
    // Opening a pipe for reading normally blocks until a writer appears, so a reader that opened
    // it before looking at its type would hang this test.
    ASSERT_EQ(mkfifo((dir.root / "pipe.txt").c_str(), 0600), 0);
    // A device reached through a link gets the message about links leading outside, not the one
    // about devices: where the link leads is what decides.
    fs::create_symlink("/dev/zero", dir.root / "zero.txt");
    // This file lies beside the temporary folder, not in it, so TempDir will not delete it; the
    // test does so after the loop. The process id keeps its name apart from that of another run.
    dir.Write("../fuori-" + std::to_string(getpid()) + ".txt", "fuori");
    fs::create_symlink(dir.root / ".." / ("fuori-" + std::to_string(getpid()) + ".txt"),
                       dir.root / "fuori.txt");
    const std::string notAFile =
        "Non è un file normale ma una cartella, una pipe o un dispositivo: mettere al suo posto "
        "il file di testo";
    const std::string outside =
        "È un collegamento a un file fuori dalla cartella del libro: copiare il file nella "
        "cartella al posto del collegamento";
    struct Case {
        std::string path;
        std::string message;
    } cases[] = {
        {dir.Path() + "/manca.txt", "Il file non è stato trovato!"},
        {dir.Path() + "/non-c-e/Capitolo.txt", "La directory non è stata trovata!"},
        {dir.Path() + "/cartella.txt", notAFile},
        {dir.Path() + "/pipe.txt", notAFile},  // refused without waiting for a writer
        {dir.Path() + "/zero.txt", outside},
        {dir.Path() + "/fuori.txt", outside},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // A new Validator per case, so the expected single row cannot include messages from the
        // case before.
        Validator v;
        EXPECT_EQ(Previewer::TryReadAllText(c.path, v), std::nullopt);
        EXPECT_EQ(Rows(v), (std::vector<Row>{{E, c.message, 0}}));
    }
    fs::remove(dir.root / ".." / ("fuori-" + std::to_string(getpid()) + ".txt"));
    // Bytes come as they are, for the readers to check: no byte is replaced.
    dir.Write("latino.txt", "citt\xE0");
    Validator v;
    // A lone E0 byte is à in Latin-1 but an unfinished sequence in UTF-8. Here it comes back
    // unchanged and without a message.
    EXPECT_EQ(Previewer::TryReadAllText(dir.Path() + "/latino.txt", v), "citt\xE0");
    EXPECT_TRUE(v.Messages().empty());
}

// The second file holds zero bytes, so it needs the s suffix: as a plain C string it would end at
// the first of them.
TEST(Previewer, TextThatIsNotUtf8IsAnErrorAtItsLineInEveryFile) {
    using namespace std::literals;
    const std::string message =
        "Il testo non è UTF-8 valido: salvare il file con la codifica UTF-8";
    TempDir dir;
    dir.Write("Capitolo.txt", "#1\n@endOfTheStory [Fine] positivo\ncitt\xE0\n");
    // A byte-order mark of UTF-16 is refused like any other text that is not UTF-8.
    dir.Write("Personaggi.txt", "\xFF\xFE@\0p\0e\0r\0\n\0"s);
    dir.Write("Meta.txt", "@titolo [T]\n\n@autore [Caf\xC3\xA9]\n@musica [\xC0\x80]\n");
    LogCapture quiet;
    Previewer p;
    p.ProcessAll(dir.Path());
    EXPECT_EQ(Rows(p.ValidatorOf(BookFile::CHAPTER)), (std::vector<Row>{{E, message, 3}}));
    EXPECT_EQ(Rows(p.ValidatorOf(BookFile::CHARACTERS)), (std::vector<Row>{{E, message, 1}}));
    EXPECT_EQ(Rows(p.ValidatorOf(BookFile::META)), (std::vector<Row>{{E, message, 4}}));
}

TEST(Previewer, ProcessAllReadsTheThreeFilesInOrderAndGoesOnAfterFailures) {
    TempDir dir;
    dir.Write("Capitolo.txt", "#1\n@endOfTheStory [Fine] positivo\n@fineDelFile\n");
    dir.Write("Personaggi.txt",
              "@personaggio inizio a\n@personaggio fine a\n@personaggio fine a\n");
    Previewer p;
    std::vector<BookFile> order;
    // The listener has to be added before ProcessAll, which reports the results while it runs.
    p.OnValidatorResult.Add([&](BookFile f, const Validator&) { order.push_back(f); });
    LogCapture capture;
    p.ProcessAll(dir.Path());
    EXPECT_EQ(order,
              (std::vector<BookFile>{BookFile::CHAPTER, BookFile::CHARACTERS, BookFile::META}));
    EXPECT_TRUE(p.ValidatorOf(BookFile::CHAPTER).Messages().empty());
    ASSERT_EQ(p.ValidatorOf(BookFile::CHARACTERS).Messages().size(), 1u);
    EXPECT_EQ(p.ValidatorOf(BookFile::CHARACTERS).Messages()[0].Line(), 3);
    EXPECT_EQ(Rows(p.ValidatorOf(BookFile::META)),
              (std::vector<Row>{{E, "Il file non è stato trovato!", 0}}));
    // Messages also go to the log, at Info level even for an error; the severity is in the text's
    // prefix.
    EXPECT_TRUE(capture.Contains(LogLevel::Info, "[ERROR]: Il file non è stato trovato!"));

    // A folder that is gone: every file says so, and the last results stay.
    p.ProcessAll(dir.Path() + "/sparita");
    for (BookFile f : {BookFile::CHAPTER, BookFile::CHARACTERS, BookFile::META})
        EXPECT_EQ(Rows(p.ValidatorOf(f)),
                  (std::vector<Row>{{E, "La directory non è stata trovata!", 0}}));
    // The pages from the first run are still there, although the chapter could not be read this
    // time.
    EXPECT_TRUE(p.Pages() && p.Pages()->contains("1"));
}

TEST(Previewer, ALargeChapterMappedGivesTheMessagesOfOneRead) {
    // Over the size from which the command-line check maps the chapter: a reserved symbol
    // deep in the text (its line is found in the kept text), a missing target, a dead
    // paragraph.
    std::string chapter;
    for (int i = 1; chapter.size() <= Resources::MAP_FROM; ++i)
        chapter += "#" + std::to_string(i) + "\nC'era una città, perché no.\n@scelta [Avanti] #" +
                   std::to_string(i + 1) + "\n\n";
    // Nothing may name #9999 if it is to be dead, so the loop has to end before paragraph 9998,
    // whose choice would lead to it.
    chapter += "#9999\nScrivi a info@esempio.it\n@scelta [Torna] #1\n@fineDelFile\n";
    TempDir dir;
    dir.Write("Capitolo.txt", chapter);
    dir.Write("Personaggi.txt", "@personaggio inizio a\n@personaggio fine a\n");
    LogCapture quiet;
    Previewer read, mapped;
    // Mapping is switched on for one of the two, and before ProcessAll, so the same files go
    // through both ways of reading.
    mapped.MapLargeFiles(true);
    read.ProcessAll(dir.Path());
    mapped.ProcessAll(dir.Path());
    const auto rows = Rows(read.ValidatorOf(BookFile::CHAPTER));
    EXPECT_EQ(Rows(mapped.ValidatorOf(BookFile::CHAPTER)), rows);
    EXPECT_NE(std::find_if(rows.begin(), rows.end(),
                           [](const Row& r) {
                               return std::get<1>(r).find("info@esempio.it") != std::string::npos &&
                                      std::get<2>(r) > 1000;
                           }),
              rows.end());
    // At least three rows: the reserved symbol, the missing target and the dead paragraph.
    EXPECT_GT(rows.size(), 2u);
}
