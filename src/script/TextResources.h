// Text resources by path without extension ("Book/Meta"), as the holders load the book's
// files. The folder implementation reads "<root>/Book/Meta.txt"; the app's resource service
// can stand behind the same interface.
#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

namespace bivio {

// A resource the app needs is not there: "Missing Resource " + path.
class ResourceError : public std::runtime_error {
  public:
    explicit ResourceError(const std::string& path)
        : std::runtime_error("Missing Resource " + path), path(path) {}
    const std::string& Path() const { return path; }

  private:
    std::string path;
};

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
