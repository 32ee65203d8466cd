// A character's biography as the characters file gives it: free texts, each absent until
// the file sets it (age, height and weight are kept exactly as written, not as numbers).
#pragma once

#include <optional>
#include <string>

namespace bivio {

struct CharacterBio {
    std::optional<std::string> Name;
    std::optional<std::string> Nick;
    std::optional<std::string> Job;
    std::optional<std::string> Motto;
    std::optional<std::string> Age;
    std::optional<std::string> Sex;
    std::optional<std::string> Height;
    std::optional<std::string> Weight;
    // The background story; every line of it ends with a line feed.
    std::optional<std::string> History;
};

}  // namespace bivio
