// The ending ("@endOfTheStory [testo] positivo rank 100"), any letter case.
#pragma once

#include <memory>
#include <string_view>

#include "base/Regex.h"
#include "model/EndOfTheStory.h"

namespace bivio {

class EndOfTheStoryParser {
  public:
    static const Regex reEndOfTheStory;
    static bool IsEndOfTheStory(std::string_view line) { return reEndOfTheStory.IsMatch(line); }
    static std::shared_ptr<EndOfTheStory> GetEndOfTheStory(std::string_view line);
    static std::shared_ptr<EndOfTheStory> Read(const RegexMatch& m);
};

}  // namespace bivio
