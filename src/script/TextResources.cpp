#include "script/TextResources.h"

#include <fstream>
#include <sstream>

namespace bivio {

std::optional<std::string> FolderTextResources::LoadText(const std::string& path) {
    std::filesystem::path relative(path + ".txt");
    if (path.empty() || relative.is_absolute() || relative.has_root_name()) return std::nullopt;
    for (const auto& part : relative)
        if (part == "..") return std::nullopt;
    std::error_code ec;
    std::filesystem::path file = root / relative;
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return text.str();
}

}  // namespace bivio
