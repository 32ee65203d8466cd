// Text resources for the tests and the benchmarks: texts held by path ("Book/Capitolo"), or the
// files of a book folder, where "Book/X" is X.txt (read as the player reads them).
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "script/TextResources.h"

namespace bivio::test {

class MapTexts : public ITextResources {
  public:
    std::map<std::string, std::string> texts;
    std::optional<std::string> LoadText(const std::string& path) override {
        auto it = texts.find(path);
        if (it == texts.end()) return std::nullopt;
        return it->second;
    }
};

class BookFolderTexts : public ITextResources {
  public:
    explicit BookFolderTexts(std::filesystem::path dir) : folder(std::move(dir)) {}
    std::optional<std::string> LoadText(const std::string& path) override {
        if (path.rfind("Book/", 0) != 0) return std::nullopt;
        return folder.LoadText(path.substr(5));
    }

  private:
    FolderTextResources folder;
};

}  // namespace bivio::test
