/*
 * Finds a module's entry by trying candidate folders in order, and words the reason when none
 * serves. Folders lists the places afresh for each search, Find walks them under a lock until one
 * file both loads and exports the entry, and TableFits judges the version read from the resulting
 * table, adding to the same reason string.
 */
#include "base/RuntimeModule.h"

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string_view>
#include <system_error>
#include <vector>

namespace bivio {

namespace fs = std::filesystem;

namespace {

std::vector<fs::path> Folders() {
    std::vector<fs::path> out;
    if (const char* env = std::getenv("BIVIO_MODULE_DIR"); env && *env) out.emplace_back(env);
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec && !exe.empty()) {
        out.push_back(exe.parent_path());
        out.push_back((exe.parent_path() / BIVIO_INSTALLED_MODULE_DIR).lexically_normal());
    }
    if (const std::string_view tree = BIVIO_BUILD_TREE_MODULES; !tree.empty())
        out.emplace_back(tree);
    return out;
}

}  // namespace

void* RuntimeModule::Find(const std::string& name, const char* entry, std::string& why) {
    // Not recursive: a library whose load-time initialisers called Find would lock it twice on one
    // thread.
    static std::mutex loading;
    std::lock_guard lock(loading);
    const std::string file = "libbivio-" + name + ".so";
    why.clear();
    for (const fs::path& folder : Folders()) {
        std::error_code ec;
        fs::path path = folder / file;
        if (!fs::is_regular_file(path, ec)) continue;
        // RTLD_NOW makes an unresolved function fail here, where the next folder can still be
        // tried, instead of at its first call.
        void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            why += std::string(why.empty() ? "" : "; ") + dlerror();
            continue;
        }
        // An earlier folder's failure stays in `why` even now, so only the returned pointer tells
        // success.
        if (void* symbol = dlsym(handle, entry)) return symbol;  // kept loaded for good
        why += std::string(why.empty() ? "" : "; ") + path.string() + " has no " + entry;
        dlclose(handle);
    }
    if (why.empty()) why = file + " not found";
    return nullptr;
}

bool RuntimeModule::TableFits(const std::string& name, const int* tableVersion, int version,
                              std::string& why) {
    if (tableVersion && *tableVersion != version) {
        why = "libbivio-" + name + ".so is of another build";
        return false;
    }
    if (!tableVersion && why.empty()) why = "libbivio-" + name + ".so gave no table";
    return tableVersion != nullptr;
}

}  // namespace bivio
