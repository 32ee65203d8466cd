// `bivio play DIR --watch` end to end in text mode: the book's check is told at start, the
// reader goes to the broken paragraph, the chapter is mended on disk while the game runs, and
// the next screen has no message left and the reader still on that paragraph; and the same
// with the previewer, opened from the settings panel on the broken book, its messages read,
// the book played from it and mended. The commands come through a pipe, one at a time, so
// that the file can be edited between two of them.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "testing/TempDir.h"

namespace fs = std::filesystem;

namespace {

std::string Slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class Player {
  public:
    Player(const std::vector<std::string>& args, const fs::path& outFile) : out(outFile) {
        int fds[2];
        if (pipe(fds) != 0) return;
        pid = fork();
        if (pid == 0) {
            dup2(fds[0], 0);
            int o = open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            dup2(o, 1);
            int e = open((outFile.string() + ".err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            dup2(e, 2);
            close(fds[1]);
            std::vector<char*> argv{const_cast<char*>(BIVIO_BINARY)};
            for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            setenv("DISPLAY", "", 1);
            execv(BIVIO_BINARY, argv.data());
            _exit(127);
        }
        close(fds[0]);
        input = fds[1];
    }
    ~Player() {
        if (input >= 0) close(input);
        if (pid > 0) {
            int status = 0;
            for (int i = 0; i < 200; ++i) {
                if (waitpid(pid, &status, WNOHANG) == pid) return;
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
        }
    }
    // The last screen printed (from the last command echoed or the start).
    std::string LastScreen() const {
        std::string now = Slurp(out);
        auto at = now.size() > 3 ? now.rfind("\n> ", now.size() - 4) : std::string::npos;
        return at == std::string::npos ? now : now.substr(at);
    }
    void Send(const std::string& line) {
        std::string l = line + "\n";
        ASSERT_EQ(write(input, l.data(), l.size()), ssize_t(l.size()));
    }
    // Waits until the output holds `text` `count` times; the output so far.
    std::string AwaitOutput(const std::string& text, int count = 1) {
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        std::string now;
        while (std::chrono::steady_clock::now() < end) {
            now = Slurp(out);
            int seen = 0;
            for (auto at = now.find(text); at != std::string::npos; at = now.find(text, at + 1))
                ++seen;
            if (seen >= count) return now;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        ADD_FAILURE() << "no \"" << text << "\" x" << count << " in:\n" << now;
        return now;
    }

  private:
    fs::path out;
    pid_t pid = -1;
    int input = -1;
};

// The screen's words with its line breaks read as blanks: paragraphs and messages are
// wrapped to the terminal's width.
std::string Flat(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

}  // namespace

TEST(Watch, AMendedChapterTakesItsMessagesAwayAndTheReaderStays) {
    bivio::test::TempDir dir;
    fs::copy(fs::path(BIVIO_FIXTURES_DIR) / "watch-book", dir / "book",
             fs::copy_options::recursive);
    const fs::path out = dir / "out.txt";
    Player player({"play", (dir / "book").string(), "--watch", "--text", "--debug", "GO_BOOK",
                   "--prefs", (dir / "prefs.sqlite").string()},
                  out);
    const std::string PROMPT = "\n> ";
    const std::string MESSAGE =
        "Il controllo del libro ha trovato:\nCapitolo.txt:12: error: Questa @scelta referenzia un "
        "paragrafo che non c'è. Paragrafo #2 Scelta [Oltre] -> #manca";
    // The check's message at start, over the first paragraph.
    std::string screen = player.AwaitOutput(PROMPT);
    EXPECT_NE(Flat(screen).find(Flat(MESSAGE)), std::string::npos) << screen;
    // The message does not hold the reader up: it stays on screen while they play on.
    player.Send("1");  // "Sali"
    screen = player.AwaitOutput(PROMPT, 2);
    EXPECT_NE(screen.rfind("La lanterna del faro."), std::string::npos) << screen;

    // An edit that leaves the mistake: the new text, and the message again.
    const fs::path chapter = dir / "book/Capitolo.txt";
    auto edit = [&](const std::string& from, const std::string& to) {
        std::string text = Slurp(chapter);
        text.replace(text.find(from), from.size(), to);
        std::ofstream(chapter, std::ios::binary | std::ios::trunc) << text;
    };
    edit("La lanterna del faro.", "La lanterna accesa del faro.");
    player.Send("wait 1");
    screen = player.AwaitOutput(PROMPT, 3);
    std::string last = screen.substr(screen.rfind("> wait 1"));
    EXPECT_NE(last.find("La lanterna accesa del faro."), std::string::npos) << last;
    EXPECT_NE(Flat(last).find(Flat(MESSAGE)), std::string::npos) << last;

    // Mended while the message is on screen: it goes, the reader stays on paragraph 2 (its
    // modifier not applied again): the paragraph, not printed again, keeps its two ways
    // out, and the message's button is gone.
    edit("#manca", "#1");
    player.Send("wait 1");
    screen = player.AwaitOutput(PROMPT, 4);
    last = screen.substr(screen.rfind("> wait 1"));
    EXPECT_EQ(last.find("Il controllo del libro"), std::string::npos) << last;
    EXPECT_NE(last.find("[1] Scendi\n[2] Oltre\n"), std::string::npos) << last;
    EXPECT_EQ(last.find("Ho capito"), std::string::npos) << last;
    player.Send("quit");
}

TEST(Watch, ThePreviewerReadsTheBrokenBookItsMessagesGoOnceMendedAndTheReaderStays) {
    bivio::test::TempDir dir;
    const fs::path book = dir / "book";
    fs::copy(fs::path(BIVIO_FIXTURES_DIR) / "watch-book", book, fs::copy_options::recursive);
    Player player({"play", book.string(), "--watch", "--text", "--debug", "GO_BOOK", "--prefs",
                   (dir / "prefs.sqlite").string()},
                  dir / "out.txt");
    int prompts = 1;
    std::string screen = player.AwaitOutput("\n> ");
    // Sends a command and gives back the screen it printed.
    auto send = [&](const std::string& line) {
        player.Send(line);
        player.AwaitOutput("\n> ", ++prompts);
        // A screen that did not change is not printed again.
        std::string printed = player.LastScreen();
        if (std::count(printed.begin(), printed.end(), '\n') > 2) screen = printed;
        return screen;
    };
    // Presses the usable button `label` of the screen shown: a line "[N] label", or an entry
    // "[word] label" of the entries' line.
    auto press = [&](const std::string& label) {
        for (std::size_t at = screen.find("] " + label); at != std::string::npos;
             at = screen.find("] " + label, at + 1)) {
            const std::size_t end = at + 2 + label.size();
            const bool whole = end == screen.size() || screen[end] == '\n' ||
                               screen.compare(end, 3, " \u00b7") == 0;
            const std::size_t open = screen.rfind('[', at);
            if (!whole || open == std::string::npos) continue;
            return send(screen.substr(open + 1, at - open - 1));
        }
        ADD_FAILURE() << "no usable \"" << label << "\" in:\n" << screen;
        return screen;
    };
    press("Ho capito");
    press("Menu");
    press("Anteprima del libro");
    press("Scegli la cartella del libro");
    EXPECT_NE(screen.find("Seleziona una directory"), std::string::npos) << screen;
    send("type " + book.string());
    press("Conferma");
    // The chapter has a message; the characters and the description have none.
    const auto chapter = screen.find("Leggi Capitolo.txt\n[");
    ASSERT_NE(chapter, std::string::npos) << screen;
    EXPECT_EQ(screen.substr(screen.find("] ", chapter), 6), "] !!!\n") << screen;
    EXPECT_NE(screen.find("Leggi Personaggi.txt\n[7] OK (non disponibile)\n"), std::string::npos)
        << screen;
    EXPECT_NE(screen.find("Leggi Meta.txt\n[9] OK (non disponibile)\n"), std::string::npos)
        << screen;
    press("!!!");
    EXPECT_NE(Flat(screen).find("Errore riga 12: Questa @scelta referenzia un paragrafo che non "
                                "c'è. Paragrafo #2 Scelta [Oltre] -> #manca"),
              std::string::npos)
        << screen;
    press("Chiudi");
    press("Gioca il libro dal paragrafo 1");
    press("Sali");
    EXPECT_NE(screen.find("La lanterna del faro."), std::string::npos) << screen;

    // Mended on disk while the book is played: the reader stays on paragraph 2, and the
    // previewer read again finds nothing.
    std::string text = Slurp(book / "Capitolo.txt");
    text.replace(text.find("#manca"), 6, "#1");
    std::ofstream(book / "Capitolo.txt", std::ios::binary | std::ios::trunc) << text;
    send("wait 1");
    EXPECT_NE(Slurp(dir / "bivio.log").find("The book was read again; the game is at \"2\""),
              std::string::npos);
    // The paragraph is not printed again: the last one printed is still the second.
    const std::string all = player.AwaitOutput("\n> ", prompts);
    EXPECT_GT(all.rfind("La lanterna del faro."), all.rfind("La porta del faro.")) << all;
    press("Menu");
    EXPECT_EQ(screen.find("Il controllo del libro"), std::string::npos) << screen;
    press("Anteprima del libro");
    press("Rileggi la cartella");
    EXPECT_NE(screen.find("Leggi Capitolo.txt\n[5] OK (non disponibile)\n"), std::string::npos)
        << screen;
    EXPECT_EQ(screen.find("!!!"), std::string::npos) << screen;
    player.Send("quit");
}
