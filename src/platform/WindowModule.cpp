/*
 * Finds the window module and answers for it when there is none. Get gives the table handed to
 * Use, or else the result of Load, which tries the paths from Candidates in turn. DisplayAvailable
 * and MakeAudio go through Get and fall back to false and to a RecordingAudio.
 */
#include "platform/WindowModule.h"

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <system_error>
#include <vector>

#include "platform/Audio.h"
#include "platform/Log.h"

namespace bivio {

namespace fs = std::filesystem;

namespace {

const WindowModuleApi* given = nullptr;

// The places to look, in order.
std::vector<fs::path> Candidates() {
    std::vector<fs::path> out;
    if (const char* env = std::getenv("BIVIO_WINDOW_MODULE"); env && *env) out.emplace_back(env);
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec && !exe.empty()) {
        out.push_back(exe.parent_path() / BIVIO_WINDOW_MODULE_FILE);
        out.push_back((exe.parent_path() / BIVIO_INSTALLED_WINDOW_MODULE).lexically_normal());
    }
    return out;
}

const WindowModuleApi* Load() {
    std::string tried;
    for (const fs::path& file : Candidates()) {
        std::error_code ec;
        if (!fs::is_regular_file(file, ec)) continue;
        // RTLD_NOW makes an unresolved symbol fail here, where the next candidate can still be
        // tried, rather than at a later call.
        void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            tried += std::string(tried.empty() ? "" : "; ") + dlerror();
            continue;
        }
        using Entry = const WindowModuleApi* (*)();
        auto entry = reinterpret_cast<Entry>(dlsym(handle, "bivio_window_module"));
        const WindowModuleApi* api = entry ? entry() : nullptr;
        if (api && api->version == WINDOW_MODULE_VERSION) return api;  // kept loaded for good
        tried += std::string(tried.empty() ? "" : "; ") + file.string() + " is of another build";
        dlclose(handle);
    }
    Log::Warning("The window module cannot be loaded ({}): no window and no sound",
                 tried.empty() ? "not found" : tried);
    return nullptr;
}

}  // namespace

// `given` is tested first, so Use wins even after a load. The outcome of Load is kept, null
// included, so a failed search is not repeated.
const WindowModuleApi* WindowModule::Get() {
    static std::once_flag once;
    static const WindowModuleApi* loaded = nullptr;
    if (given) return given;
    std::call_once(once, [] { loaded = Load(); });
    return loaded;
}

void WindowModule::Use(const WindowModuleApi* api) {
    given = api;
}

bool WindowModule::DisplayAvailable() {
    // Without a display there is nothing to load the window stack for.
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // With neither variable set this returns before Get, so no library is loaded; a table from Use
    // is asked all the same.
    if (!given && !(x11 && *x11) && !(wayland && *wayland)) return false;
    const WindowModuleApi* api = Get();
    return api && api->displayAvailable();
}

std::shared_ptr<AudioOutput> WindowModule::MakeAudio() {
    if (const WindowModuleApi* api = Get()) return api->makeAudio();
    return std::make_shared<RecordingAudio>();
}

}  // namespace bivio
