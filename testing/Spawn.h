// Runs a program (looked up on the PATH, no shell) with extra NAME=VALUE environment entries
// and waits for it; gives its exit status, or -1 when it could not start or did not exit.
// SpawnAndCapture also collects what it prints.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace bivio::test {

namespace detail {

inline int Spawn(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv,
                 const posix_spawn_file_actions_t* actions) {
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> env(extraEnv);
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], actions, nullptr, argv.data(), envp.data()) != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace detail

inline int SpawnAndWait(const std::vector<std::string>& args,
                        const std::vector<std::string>& extraEnv = {}) {
    return detail::Spawn(args, extraEnv, nullptr);
}

struct SpawnResult {
    int status = -1;
    std::string out, err;
};

// As SpawnAndWait, with standard input empty and standard output and error collected.
inline SpawnResult SpawnAndCapture(const std::vector<std::string>& args,
                                   const std::vector<std::string>& extraEnv = {}) {
    std::string dir = (std::filesystem::temp_directory_path() / "bivio-spawn-XXXXXX").string();
    if (!mkdtemp(dir.data())) return {};
    const std::string out = dir + "/out", err = dir + "/err";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    SpawnResult r;
    r.status = detail::Spawn(args, extraEnv, &actions);
    posix_spawn_file_actions_destroy(&actions);
    auto slurp = [](const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    };
    r.out = slurp(out);
    r.err = slurp(err);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return r;
}

}  // namespace bivio::test
