// Text resources by path without extension ("Book/Meta"), as the holders load the book's
// files. The folder implementation reads "<root>/Book/Meta.txt"; the app's resource service
// can stand behind the same interface.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/ResourceError.h"

namespace bivio {

class ITextResources {
  public:
    virtual ~ITextResources() = default;
    // The whole text, or none when there is no such resource.
    virtual std::optional<std::string> LoadText(const std::string& path) = 0;
};

class FolderTextResources : public ITextResources {
  public:
    explicit FolderTextResources(std::filesystem::path root) : root(std::move(root)) {}
    // Paths that are absolute or climb out with ".." name nothing.
    std::optional<std::string> LoadText(const std::string& path) override;

  private:
    std::filesystem::path root;
};

}  // namespace bivio
