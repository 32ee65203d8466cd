/*
 * Pick returns a PickOperation at once, and Wait checks it every frame until it is done.
 * DesktopPicker runs zenity or kdialog as a child process writing to a pipe; a worker thread for
 * each pick reads the pipe, reaps the child and completes the operation. The result therefore
 * crosses threads, and is written once, before the done flag is set.
 */
#include "services/Picker.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <utility>

#include "base/Log.h"

extern char** environ;

namespace bivio {

namespace {

std::shared_ptr<Picker>& CurrentPicker() {
    static std::shared_ptr<Picker> picker;
    return picker;
}

// Until a picker is installed every pick is cancelled at once.
class NoPicker : public Picker {
  public:
    std::shared_ptr<PickOperation> Pick(const PickRequest&) override {
        Log::Warning("No folder or file picker is available");
        auto pick = std::make_shared<PickOperation>();
        pick->Complete(std::nullopt);
        return pick;
    }
};

// Cancels the pick when the routine waiting for it is stopped before it was done.
class PickGuard {
  public:
    explicit PickGuard(std::shared_ptr<PickOperation> pick) : pick(std::move(pick)) {}
    ~PickGuard() {
        if (!pick->Done()) pick->Cancel();
    }
    PickGuard(const PickGuard&) = delete;
    PickGuard& operator=(const PickGuard&) = delete;

  private:
    std::shared_ptr<PickOperation> pick;
};

std::optional<std::string> OnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    // After the last folder start is one past the size, which ends the loop.
    while (start <= dirs.size()) {
        std::size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        std::string dir = dirs.substr(start, end - start);
        if (!dir.empty()) {
            std::string file = dir + "/" + name;
            // Folders usually pass the X_OK test as well, hence the second check.
            if (access(file.c_str(), X_OK) == 0 && !std::filesystem::is_directory(file))
                return file;
        }
        start = end + 1;
    }
    return std::nullopt;
}

bool HasDisplay() {
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        // A variable that is set but empty counts as unset.
        return v && *v;
    };
    return set("DISPLAY") || set("WAYLAND_DISPLAY");
}

}  // namespace

void PickOperation::Complete(std::optional<std::string> path) {
    // Only the first caller gets past the exchange, so a cancel and a worker finishing together
    // cannot both write the result. The release store comes after that write, so a thread that
    // loads the flag with acquire sees the whole path.
    if (claimed.exchange(true)) return;
    result = std::move(path);
    done.store(true, std::memory_order_release);
}

void PickOperation::Cancel() {
    cancelled.store(true, std::memory_order_relaxed);
    // The hook may complete the pick itself, in which case the call below does nothing. For a
    // desktop dialog it only signals the child, and the worker's later answer is ignored.
    if (onCancel) onCancel();
    Complete(std::nullopt);
}

Routine PickOperation::Wait(std::shared_ptr<PickOperation> pick) {
    if (!pick) co_return;
    // The guard lives in the coroutine's frame, so destroying the suspended routine cancels the
    // pick.
    PickGuard guard(pick);
    while (!pick->Done()) co_await NextFrame{};
}

Picker& Picker::Current() {
    auto& picker = CurrentPicker();
    if (!picker) picker = std::make_shared<NoPicker>();
    return *picker;
}

void Picker::Install(std::shared_ptr<Picker> picker) {
    // The new picker is in place before the old one is destroyed, which for a DesktopPicker can
    // take as long as its dialogs stay open.
    auto old = std::exchange(CurrentPicker(), std::move(picker));
    old.reset();
}

DesktopPicker::DesktopPicker(Tool tool, std::string program)
    : tool(tool), program(std::move(program)) {}

DesktopPicker::~DesktopPicker() {
    // A worker reads until its child's output ends, so this blocks while a dialog is open.
    for (auto& worker : workers)
        if (worker.joinable()) worker.join();
}

std::shared_ptr<DesktopPicker> DesktopPicker::Find() {
    if (!HasDisplay()) return nullptr;
    const char* desktop = std::getenv("XDG_CURRENT_DESKTOP");
    // The variable can hold a list separated by colons, so "KDE" is searched for within it.
    const bool kde = desktop && std::string(desktop).find("KDE") != std::string::npos;
    auto zenity = OnPath("zenity"), kdialog = OnPath("kdialog");
    if (kdialog && (kde || !zenity))
        return std::make_shared<DesktopPicker>(Tool::KDIALOG, *kdialog);
    if (zenity) return std::make_shared<DesktopPicker>(Tool::ZENITY, *zenity);
    return nullptr;
}

std::vector<std::string> DesktopPicker::Arguments(Tool tool, const PickRequest& request) {
    const bool folder = request.kind == PickKind::FOLDER;
    if (tool == Tool::ZENITY) {
        // Each argument reaches the program as it is, with no shell between, so a title with
        // spaces or quotes needs no escaping.
        std::vector<std::string> args{"--file-selection", "--title=" + request.title};
        if (folder)
            args.push_back("--directory");
        else if (!request.extension.empty())
            args.push_back("--file-filter=*." + request.extension);
        return args;
    }
    // kdialog takes the starting folder before the filter; none is given, so the current one.
    std::vector<std::string> args{"--title", request.title};
    if (folder) {
        args.insert(args.end(), {"--getexistingdirectory", "."});
    } else {
        args.insert(args.end(), {"--getopenfilename", "."});
        if (!request.extension.empty()) args.push_back("*." + request.extension);
    }
    return args;
}

std::optional<std::string> DesktopPicker::ParseAnswer(const std::string& printed) {
    std::string line = printed.substr(0, printed.find('\n'));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Only an absolute path counts as an answer: "/home/libro\n" gives "/home/libro", while any
    // other text gives none.
    if (line.empty() || line[0] != '/') return std::nullopt;
    return line;
}

std::shared_ptr<PickOperation> DesktopPicker::Pick(const PickRequest& request) {
    auto pick = std::make_shared<PickOperation>();
    std::vector<std::string> args = Arguments(tool, request);
    args.insert(args.begin(), program);
    int out[2];
    // With O_CLOEXEC the child keeps only the copy made as its standard output, and other programs
    // started meanwhile do not inherit the write end and hold the pipe open.
    if (pipe2(out, O_CLOEXEC) != 0) {
        Log::Error("The picker cannot be started: {}", std::strerror(errno));
        pick->Complete(std::nullopt);
        return pick;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    std::vector<char*> argv;
    // These pointers lead into the strings of args, which must stay unchanged until the spawn
    // returns.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawn returns its error number, so that value is logged and not errno.
    int failed = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // While this process held the write end open, the worker's read would never report the end.
    close(out[1]);
    if (failed != 0) {
        close(out[0]);
        Log::Error("The picker {} cannot be started: {}", program, std::strerror(failed));
        pick->Complete(std::nullopt);
        return pick;
    }
    // The dialog closes when the pick is given up; the worker then reaps it. It is signalled
    // only while it has not been reaped, so that no other process that takes its id is.
    struct Child {
        std::mutex lock;
        bool reaped = false;
    };
    auto child = std::make_shared<Child>();
    pick->onCancel = [pid, child] {
        std::lock_guard<std::mutex> hold(child->lock);
        if (!child->reaped) kill(pid, SIGTERM);
    };
    workers.emplace_back([pick, pid, child, fd = out[0]] {
        std::string printed;
        char buffer[4096];
        for (;;) {
            ssize_t n = read(fd, buffer, sizeof buffer);
            // Output beyond the limit is still read but dropped, so that the child cannot block on
            // a full pipe.
            if (n > 0 && printed.size() < 65536) printed.append(buffer, std::size_t(n));
            if (n == 0 || (n < 0 && errno != EINTR)) break;
        }
        close(fd);
        siginfo_t info{};
        // WNOWAIT waits for the exit but leaves the child unreaped, so its id stays taken. The
        // long wait thus needs no lock, and a cancel can still signal the child; only the short
        // reaping below holds it.
        while (waitid(P_PID, id_t(pid), &info, WEXITED | WNOWAIT) < 0 && errno == EINTR) {
        }
        int status = 0;
        {
            std::lock_guard<std::mutex> hold(child->lock);
            child->reaped = true;
            while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
        }
        // A cancelled dialog exits with 1 and prints nothing.
        const bool picked = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        pick->Complete(picked ? ParseAnswer(printed) : std::nullopt);
    });
    return pick;
}

}  // namespace bivio
