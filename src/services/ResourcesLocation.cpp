#include "services/ResourcesLocation.h"

#include <cstdlib>
#include <optional>
#include <string_view>
#include <system_error>

namespace bivio {

namespace fs = std::filesystem;

namespace {

// The running program's own file; links resolved, so a link to it elsewhere changes nothing.
std::optional<fs::path> OwnExecutable() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) return std::nullopt;
    return exe;
}

fs::path InstalledFolder(const fs::path& exe) {
    return (exe.parent_path() / BIVIO_INSTALLED_RESOURCES).lexically_normal();
}

// The installed folder of a program at `exe`, when it holds the resources.
std::optional<fs::path> InstalledResourcesDir(const fs::path& exe) {
    fs::path dir = InstalledFolder(exe);
    std::error_code ec;
    if (!fs::is_directory(dir / "_Common", ec)) return std::nullopt;
    return dir;
}

}  // namespace

fs::path AppResourcesDir() {
    if (const char* env = std::getenv("BIVIO_RESOURCES"); env && *env) return env;
    std::optional<fs::path> exe = OwnExecutable();
    if (exe)
        if (auto installed = InstalledResourcesDir(*exe)) return *installed;
    constexpr std::string_view buildTree = BIVIO_BUILD_TREE_RESOURCES;
    if (!buildTree.empty() || !exe) return fs::path(buildTree);
    return InstalledFolder(*exe);
}

}  // namespace bivio
