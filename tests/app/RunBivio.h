// Runs the built `bivio` with arguments and standard input, and collects what it prints.
#pragma once

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../platform/TempDir.h"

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

inline RunResult RunBivio(const std::vector<std::string>& args, const std::string& input = "",
                          const std::vector<std::string>& env = {}) {
    return RunProgram(BIVIO_BINARY, args, env, input);
}

}  // namespace bivio::test
