// Runs the built `bivio` with arguments and standard input, and collects what it prints.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "testing/TempDir.h"

namespace bivio::test {

struct RunResult {
    int status = -1;
    std::string out, err;
};

// Runs `program` (looked up on the PATH) with the arguments; `env` holds extra NAME=VALUE
// entries for its environment.
inline RunResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                            const std::vector<std::string>& env = {},
                            const std::string& input = "") {
    TempDir dir;
    auto in = dir / "in", out = dir / "out", err = dir / "err";
    std::ofstream(in, std::ios::binary) << input;
    pid_t child = fork();
    if (child == 0) {
        int fds[3] = {open(in.c_str(), O_RDONLY), open(out.c_str(), O_WRONLY | O_CREAT, 0600),
                      open(err.c_str(), O_WRONLY | O_CREAT, 0600)};
        for (int i = 0; i < 3; ++i) dup2(fds[i], i);
        for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execvp(program.c_str(), argv.data());
        _exit(127);
    }
    RunResult r;
    int status = 0;
    waitpid(child, &status, 0);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    auto slurp = [](const std::filesystem::path& p) {
        std::ifstream f(p, std::ios::binary);
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    };
    r.out = slurp(out);
    r.err = slurp(err);
    return r;
}

// Whether the leak checker itself crashed as the program exited: its stop-the-world tracer
// faults now and then, after the program's own work is done, on a program that loaded a
// library with thread-local data at run time (the dice's physics): it reads the library's
// dynamic TLS wrongly. That says nothing of the program, whose run is judged as if it had
// ended well.
inline bool LeakCheckerCrashed(const RunResult& r) {
    return r.status != 0 && r.err.find("Tracer caught signal") != std::string::npos &&
           r.err.find("LeakSanitizer has encountered a fatal error") != std::string::npos;
}

// The log a run that showed screens wrote beside its --prefs FILE in `dir`.
inline std::string ReadLog(const TempDir& dir) {
    std::ifstream f(dir / "bivio.log", std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// The built `bivio` in a terminal of its own (a pseudo-terminal), as a person runs it: its
// standard input and output are the terminal, stderr goes to a file. `ReadUntil` collects
// what it prints; the program is ended when the object goes.
class BivioInTerminal {
  public:
    BivioInTerminal(const std::vector<std::string>& args, const std::vector<std::string>& env) {
        master = posix_openpt(O_RDWR | O_NOCTTY);
        if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return;
        const std::string slave = ptsname(master);
        const std::string errFile = (dir / "err").string();
        pid = fork();
        if (pid == 0) {
            setsid();
            int fd = open(slave.c_str(), O_RDWR);
            int err = open(errFile.c_str(), O_WRONLY | O_CREAT, 0600);
            if (fd < 0 || err < 0) _exit(127);
            // Line ends as the program writes them ("\n", not "\r\n").
            termios mode{};
            if (tcgetattr(fd, &mode) == 0) {
                mode.c_oflag &= ~static_cast<tcflag_t>(OPOST);
                tcsetattr(fd, TCSANOW, &mode);
            }
            dup2(fd, 0);
            dup2(fd, 1);
            dup2(err, 2);
            for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
            std::vector<char*> argv{const_cast<char*>(BIVIO_BINARY)};
            for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            execv(BIVIO_BINARY, argv.data());
            _exit(127);
        }
    }
    ~BivioInTerminal() {
        if (pid > 0) {
            kill(pid, SIGKILL);
            Wait();
        }
        if (master >= 0) close(master);
    }
    BivioInTerminal(const BivioInTerminal&) = delete;
    BivioInTerminal& operator=(const BivioInTerminal&) = delete;

    // Reads what the program prints until `text` has come (true) or `seconds` have passed.
    bool ReadUntil(const std::string& text, double seconds) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (out.find(text) == std::string::npos) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                end - std::chrono::steady_clock::now());
            if (left.count() <= 0) return false;
            pollfd fd{master, POLLIN, 0};
            if (poll(&fd, 1, static_cast<int>(left.count())) <= 0) continue;
            char buffer[4096];
            ssize_t n = read(master, buffer, sizeof buffer);
            if (n <= 0) return false;  // the program ended
            out.append(buffer, static_cast<std::size_t>(n));
        }
        return true;
    }
    void Type(const std::string& line) {
        const std::string text = line + "\n";
        if (write(master, text.data(), text.size()) < 0) return;
    }
    // Its exit status, once it ended; -1 when it was killed.
    int Wait() {
        int status = 0;
        if (pid > 0 && waitpid(pid, &status, 0) == pid) {
            pid = 0;
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        return -1;
    }
    std::string Err() const {
        std::ifstream f(dir / "err", std::ios::binary);
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    }

    std::string out;

  private:
    TempDir dir;
    int master = -1;
    pid_t pid = 0;
};

inline RunResult RunBivio(const std::vector<std::string>& args, const std::string& input = "",
                          const std::vector<std::string>& env = {}) {
    return RunProgram(BIVIO_BINARY, args, env, input);
}

}  // namespace bivio::test
