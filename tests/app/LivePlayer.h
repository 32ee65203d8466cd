// What the tests of saving under way share: a generated book that is a ring of numbered
// paragraphs (checkpoints every fourth, an ending every tenth), a program run as a child fed
// line by line and stopped at will, and the last paragraph a store's save holds.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "saves/Persistence.h"
#include "services/SqlitePreferenceStore.h"

namespace bivio::test {

// `paragraphs` paragraphs "Paragrafo N." in a ring, each with "Avanti" to the next (the first
// also with "Salta" to a way round the second, which gives a coin); every fourth a checkpoint,
// every tenth also an ending "Fine N"; a statistic that counts the steps, and `more` others that
// make each play state, and so the saves, longer.
inline void WriteRingBook(const std::filesystem::path& dir, int paragraphs, int more = 0) {
    std::filesystem::create_directories(dir);
    std::string chapter;
    for (int i = 1; i <= paragraphs; ++i) {
        const std::string n = std::to_string(i);
        chapter += "#" + n + "\n";
        if (i == 1) chapter += "@personaggio imposta nina\n@personaggio mostra\n";
        if (i % 4 == 0) chapter += "@salvataggio\n";
        chapter += "@modificatore PERSONAGGIO passi +1\nParagrafo " + n + ".\n";
        chapter += "@scelta [Avanti] #" + std::to_string(i % paragraphs + 1) + "\n";
        if (i == 1) chapter += "@scelta [Salta] #" + std::to_string(paragraphs + 1) + "\n";
        if (i % 10 == 0) chapter += "@endOfTheStory [Fine " + n + "] positivo\n";
        chapter += "\n";
    }
    // The way round the second paragraph, with a coin that is in every state after it.
    chapter += "#" + std::to_string(paragraphs + 1) +
               "\n@modificatore INVENTARIO moneta 1\nUna scorciatoia.\n@scelta [Avanti] #3\n\n";
    std::ofstream(dir / "Capitolo.txt", std::ios::binary) << chapter << "@fineDelFile\n";
    std::ofstream(dir / "Meta.txt", std::ios::binary) << "@titolo [Anello]\n@history\n";
    std::string stats = "@caratteristica passi 0\n";
    for (int i = 0; i < more; ++i)
        stats += "@caratteristica caratteristica-piuttosto-lunga-" + std::to_string(i) + " " +
                 std::to_string(1000000 + i) + "\n";
    std::ofstream(dir / "Personaggi.txt", std::ios::binary) << "@personaggio inizio nina\n"
                                                            << stats << "@personaggio fine nina\n";
}

inline std::string Slurp(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A program running as a child: its standard input a pipe the test writes lines to, its output
// and errors in files.
class Child {
  public:
    Child(const std::vector<std::string>& args, const std::filesystem::path& outFile,
          const std::vector<std::string>& env = {})
        : out(outFile) {
        int fds[2];
        if (pipe(fds) != 0) return;
        pid = fork();
        if (pid == 0) {
            dup2(fds[0], 0);
            dup2(open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 1);
            dup2(open((outFile.string() + ".err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 2);
            close(fds[1]);
            for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
            std::vector<char*> argv;
            for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            execvp(argv[0], argv.data());
            _exit(127);
        }
        close(fds[0]);
        input = fds[1];
    }
    ~Child() {
        if (input >= 0) close(input);
        if (pid > 0 && !status) {
            kill(pid, SIGKILL);
            Wait();
        }
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    pid_t Pid() const { return pid; }
    void Send(const std::string& line) {
        std::string l = line + "\n";
        if (write(input, l.data(), l.size()) != ssize_t(l.size())) failedToSend = true;
    }
    // True once the output holds `text` `count` times, within `seconds`.
    bool Await(const std::string& text, int count = 1, double seconds = 60) const {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        do {
            const std::string now = Slurp(out);
            int seen = 0;
            for (auto at = now.find(text); at != std::string::npos; at = now.find(text, at + 1))
                ++seen;
            if (seen >= count) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        } while (std::chrono::steady_clock::now() < end);
        return false;
    }
    std::string Output() const { return Slurp(out); }
    std::string Errors() const { return Slurp(out.string() + ".err"); }
    // The wait status, once the child has ended (it is waited for at most `seconds`).
    std::optional<int> Wait(double seconds = 60) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!status && pid > 0) {
            int s = 0;
            if (waitpid(pid, &s, WNOHANG) == pid) {
                status = s;
                break;
            }
            if (std::chrono::steady_clock::now() > end) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return status;
    }
    bool failedToSend = false;

  private:
    std::filesystem::path out;
    pid_t pid = -1;
    int input = -1;
    std::optional<int> status;
};

// The labels of the play states saved under `key` (none when the save cannot be read), looked
// at without changing the store.
inline std::optional<std::vector<std::string>> SavedLabels(const std::filesystem::path& prefs,
                                                           const std::string& key) {
    SqlitePreferenceStore::Options look;
    look.inspect = true;
    SqlitePreferenceStore store(prefs, look);
    const std::string text = store.GetString(key);
    if (text.empty()) return std::vector<std::string>{};
    try {
        std::vector<std::string> labels;
        for (const auto& record : Persistence::Deserialize(Persistence::Decrypt(text)))
            labels.push_back(record.CurrentLabel.value_or(""));
        return labels;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace bivio::test
