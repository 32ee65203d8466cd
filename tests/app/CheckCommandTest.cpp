// `bivio check` end to end: the built program on fixture books, output compared whole.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace {

namespace fs = std::filesystem;

struct Run {
    int status;
    std::string out;
    std::string err;
};

std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

Run Bivio(const std::string& args) {
    auto dir = fs::temp_directory_path() / ("bivio-check-test-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::string cmd = std::string("'") + BIVIO_BINARY + "' " + args + " >'" +
                      (dir / "out").string() + "' 2>'" + (dir / "err").string() + "'";
    int raw = std::system(cmd.c_str());
    Run r{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, Slurp(dir / "out"), Slurp(dir / "err")};
    fs::remove_all(dir);
    return r;
}

const std::string fixtures = BIVIO_FIXTURES_DIR;

// A book folder written by the test.
class Book {
  public:
    explicit Book(const std::string& name)
        : root(fs::temp_directory_path() / (name + "-" + std::to_string(::getpid()))) {
        fs::remove_all(root);
        fs::create_directories(root);
    }
    ~Book() { fs::remove_all(root); }
    Book& Write(const std::string& file, const std::string& text) {
        std::ofstream(root / file, std::ios::binary) << text;
        return *this;
    }
    std::string Path() const { return root.string(); }

  private:
    fs::path root;
};

}  // namespace

TEST(CheckCommand, BrokenBookGivesEveryMessageInOrderAndFails) {
    auto r = Bivio("check " + fixtures + "/broken-book");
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
    EXPECT_EQ(r.err,
              "Capitolo.txt: 9 errori, 1 avviso; Personaggi.txt: 1 errore, 0 avvisi; Meta.txt: 0 "
              "errori, 3 avvisi\n");
}

TEST(CheckCommand, JsonFormatHoldsTheSameMessagesPerFile) {
    auto text = Bivio("check " + fixtures + "/broken-book");
    auto r = Bivio("check --format json " + fixtures + "/broken-book");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, text.err);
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
    EXPECT_EQ(j["Personaggi.txt"], nlohmann::ordered_json::parse(R"([{"Level": "ERROR",
        "Text": "il personaggio ada è già definito", "Line": 7}])"));
}

TEST(CheckCommand, UnreadableFilesAreReportedAndTheOthersStillChecked) {
    Book book("bivio-check-partial");
    book.Write("Capitolo.txt", "#1\n@endOfTheStory [Fine] positivo\n");
    auto r = Bivio("check " + book.Path());
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out,
              "Personaggi.txt: error: Il file non è stato trovato!\n"
              "Meta.txt: error: Il file non è stato trovato!\n");

    auto gone = Bivio("check " + book.Path() + "/sparita");
    EXPECT_EQ(gone.status, 1);
    EXPECT_EQ(gone.out,
              "Capitolo.txt: error: La directory non è stata trovata!\n"
              "Personaggi.txt: error: La directory non è stata trovata!\n"
              "Meta.txt: error: La directory non è stata trovata!\n");
    EXPECT_EQ(gone.err,
              "Capitolo.txt: 1 errore, 0 avvisi; Personaggi.txt: 1 errore, 0 avvisi; Meta.txt: 1 "
              "errore, 0 avvisi\n");
}

TEST(CheckCommand, WarningsFailOnlyWithWerror) {
    Book book("bivio-check-warnings");
    book.Write("Capitolo.txt", "#1\n@endOfTheStory [Fine] positivo\n")
        .Write("Personaggi.txt", "; nessuno\n")
        .Write("Meta.txt", "@titolo [T]\n");
    auto r = Bivio("check " + book.Path());
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "Personaggi.txt: warning: Non ci sono personaggi caricati!\n");
    EXPECT_EQ(r.err,
              "Capitolo.txt: 0 errori, 0 avvisi; Personaggi.txt: 0 errori, 1 avviso; Meta.txt: 0 "
              "errori, 0 avvisi\n");
    EXPECT_EQ(Bivio("check --werror " + book.Path()).status, 1);
}

TEST(CheckCommand, BundledBookIsClean) {
    auto r = Bivio("check --werror " + std::string(BIVIO_RESOURCES_DIR) + "/Book");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "");
}

TEST(CheckCommand, BadUsageAndHelp) {
    EXPECT_EQ(Bivio("check").status, 2);
    EXPECT_EQ(Bivio("check --format xml " + fixtures + "/broken-book").status, 2);
    EXPECT_EQ(Bivio("check --frobnicate " + fixtures + "/broken-book").status, 2);
    auto help = Bivio("check --help");
    EXPECT_EQ(help.status, 0);
    for (const char* needle : {"--werror", "--format", "Exit status", "FILE:LINE: LEVEL: TEXT"})
        EXPECT_NE(help.out.find(needle), std::string::npos) << needle;
}
