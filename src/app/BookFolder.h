// A book folder's three files read as the player reads them (size cap, encodings, no links out
// of the folder), for the author's commands that run the game's rules on a book.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "script/TextResources.h"

namespace bivio {

// The three files' texts under the names the game's readers ask for ("Book/Capitolo", …).
class BookTexts : public ITextResources {
  public:
    std::map<std::string, std::string> texts;
    std::optional<std::string> LoadText(const std::string& path) override;
};

// What stops the reading, as the check words it: "Capitolo.txt: error: …".
struct UnreadableBook {
    std::string diagnostic;
};

// Throws UnreadableBook when a file is missing or cannot be read.
BookTexts ReadBookFolder(const std::filesystem::path& dir);

}  // namespace bivio
