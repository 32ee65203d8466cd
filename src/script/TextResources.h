// Text resources by path without extension ("Book/Meta"), as the holders load the book's
// files. The folder implementation reads "<root>/Book/Meta.txt"; the app's resource service
// can stand behind the same interface. Every implementation reads a book file with
// Resources::ReadTextFile and BookFileText, so the player and the author's tools accept and
// refuse the same files.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "services/ResourceError.h"
#include "services/Resources.h"

namespace bivio {

class ITextResources {
  public:
    virtual ~ITextResources() = default;
    // The whole text, or none when there is no such resource. A file that is there but is
    // no readable book file throws ScriptError (see BookFileText).
    virtual std::optional<std::string> LoadText(const std::string& path) = 0;
};

class FolderTextResources : public ITextResources {
  public:
    explicit FolderTextResources(std::filesystem::path root) : root(std::move(root)) {}
    // Paths that are absolute or climb out with ".." name nothing; links out of the root
    // are refused.
    std::optional<std::string> LoadText(const std::string& path) override;

  private:
    std::filesystem::path root;
};

// Why a book file that is there cannot be read, in the words shown to the author and the
// reader; empty for a file that was read or is missing.
std::string BookFileProblem(const TextFileRead& read);

// The text of a book file read with Resources::ReadTextFile (with Limits::MAX_SCRIPT_BYTES):
// none when it is missing; for any other failure a ScriptError of the file (its name, no
// line) with BookFileProblem.
std::optional<std::string> BookFileText(TextFileRead read);
// The same, leaving the text where the read keeps it.
std::optional<std::string_view> BookFileView(const TextFileRead& read);

}  // namespace bivio
