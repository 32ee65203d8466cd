/*
 * Turns DOT text into a picture through a table of functions, either handed in beforehand or found
 * in a module loaded once per process. DOT output skips all that and returns the text as it came.
 * For the other formats a forked child draws, packs the result into one string of bytes and writes
 * it to a pipe; the parent reads to the end, collects the child's exit status and unpacks.
 * Failures come back as a drawing that is not Ok, with a message. One table of names serves both
 * directions of the format lookup.
 */
#include "author/MapRenderer.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "base/RuntimeModule.h"
#include "base/Utf8.h"

namespace bivio {

namespace {

constexpr std::pair<MapFormat, std::string_view> kNames[] = {{MapFormat::SVG, "svg"},
                                                             {MapFormat::PNG, "png"},
                                                             {MapFormat::PDF, "pdf"},
                                                             {MapFormat::DOT, "dot"}};

// Set through Use; while it is not null it wins over the loaded module.
const MapModuleApi* given = nullptr;

// A drawing handed from the child that made it: whether it is Ok, then the data and each
// message, each as its size and its bytes.
void PutText(std::string& out, std::string_view text) {
    // The size goes out in the machine's own byte order, which is enough because reader and writer
    // are the same program on either side of a fork.
    const std::uint64_t size = text.size();
    out.append(reinterpret_cast<const char*>(&size), sizeof size);
    out.append(text);
}

bool GetText(std::string_view& in, std::string& text) {
    std::uint64_t size = 0;
    if (in.size() < sizeof size) return false;
    std::memcpy(&size, in.data(), sizeof size);
    in.remove_prefix(sizeof size);
    // A size larger than what is left means the bytes were cut short; checking first keeps the
    // text from being quietly shortened.
    if (in.size() < size) return false;
    text.assign(in.substr(0, size));
    in.remove_prefix(size);
    return true;
}

std::string Encode(const MapDrawing& drawing) {
    // An Ok drawing with the data "ab" and no messages takes 11 bytes: the flag, 8 for the size, 2
    // for the text.
    std::string out(1, drawing.Ok ? '1' : '0');
    PutText(out, drawing.Data);
    for (const auto& message : drawing.Messages) PutText(out, message);
    return out;
}

std::optional<MapDrawing> Decode(std::string_view in) {
    if (in.empty()) return std::nullopt;
    MapDrawing drawing;
    drawing.Ok = in[0] == '1';
    in.remove_prefix(1);
    if (!GetText(in, drawing.Data)) return std::nullopt;
    // No count of messages is sent: they run until the bytes end.
    while (!in.empty())
        if (!GetText(in, drawing.Messages.emplace_back())) return std::nullopt;
    return drawing;
}

MapDrawing Failed(std::string message) {
    MapDrawing drawing;
    drawing.Messages.push_back(std::move(message));
    return drawing;
}

// Graphviz does not survive running out of memory (it says "out of memory" and crashes), and
// a large map asks it for gigabytes: the drawing is made in a child process that hands it
// back through a pipe, so that one that dies is told and the program goes on.
MapDrawing DrawApart(const MapModuleApi& api, const std::string& dot, const std::string& engine,
                     const std::string& format) {
    int pipe[2];
    if (pipe2(pipe, O_CLOEXEC) != 0)
        return Failed(std::string("the drawing cannot start: ") + std::strerror(errno));
    // What waits in the buffers would be written twice.
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) {
        // Saved first, since close may change errno.
        const int error = errno;
        close(pipe[0]);
        close(pipe[1]);
        return Failed(std::string("the drawing cannot start: ") + std::strerror(error));
    }
    if (child == 0) {
        close(pipe[0]);
        const std::string out = Encode(api.draw(dot, engine, format));
        // A pipe may take only part of the bytes at a time, so writing resumes from what is done.
        for (std::size_t done = 0; done < out.size();) {
            const ssize_t n = write(pipe[1], out.data() + done, out.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) _exit(1);
            done += std::size_t(n);
        }
        // _exit skips the exit handlers and stream flushing inherited from the parent.
        _exit(0);
    }
    // While the parent held this end open, read would never report the end of the data.
    close(pipe[1]);
    std::string in;
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = read(pipe[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        in.append(buffer, std::size_t(n));
    }
    close(pipe[0]);
    int status = 0;
    // Waiting comes after reading: a child with more to write than the pipe holds would otherwise
    // block forever.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
        if (std::optional<MapDrawing> drawing = Decode(in)) return std::move(*drawing);
    return Failed("the drawing stopped (" +
                  (WIFSIGNALED(status) ? "signal " + std::to_string(WTERMSIG(status))
                                       : "exit status " + std::to_string(WEXITSTATUS(status))) +
                  "), most often for want of memory: draw part of the map with --from LABEL "
                  "--depth N");
}

}  // namespace

std::string_view MapFormatName(MapFormat format) {
    for (const auto& [f, name] : kNames)
        if (f == format) return name;
    return "";
}

std::optional<MapFormat> MapFormatFromName(std::string_view name) {
    for (const auto& [f, n] : kNames)
        if (Utf8::EqualsIgnoreCase(n, name)) return f;
    return std::nullopt;
}

std::optional<MapFormat> MapFormatOfPath(std::string_view path) {
    std::size_t dot = path.rfind('.');
    std::size_t slash = path.rfind('/');
    // In "a.b/map" the dot (1) comes before the slash (3), so it belongs to a directory and gives
    // no format.
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash))
        return std::nullopt;
    return MapFormatFromName(path.substr(dot + 1));
}

MapDrawing MapRenderer::Draw(const std::string& dot, const std::string& engine, MapFormat format) {
    MapDrawing drawing;
    if (format == MapFormat::DOT) {
        drawing.Ok = true;
        drawing.Data = dot;
        return drawing;
    }
    static std::once_flag once;
    static const MapModuleApi* loaded = nullptr;
    static std::string why;
    std::call_once(once, [] {
        using Entry = const MapModuleApi* (*)();
        auto entry = reinterpret_cast<Entry>(RuntimeModule::Find("map", "bivio_map_module", why));
        const MapModuleApi* api = entry ? entry() : nullptr;
        // The version is compared before the table is accepted, so draw is not called through a
        // layout that differs.
        if (api && api->version == MAP_MODULE_VERSION)
            loaded = api;
        else if (entry)
            why = "it is of another build";
    });
    const MapModuleApi* api = given ? given : loaded;
    if (!api) {
        drawing.Messages.push_back("the map module cannot be loaded (" + why + ")");
        return drawing;
    }
    return DrawApart(*api, dot, engine, std::string(MapFormatName(format)));
}

void MapRenderer::Use(const MapModuleApi* api) {
    given = api;
}

}  // namespace bivio
