// Reads the book description file (Meta.txt) into a Meta record. Unrecognised lines are
// warnings for the attached validator; a number beyond 32 bits fails the whole reading.
#pragma once

#include <memory>
#include <string_view>

#include "model/Meta.h"
#include "model/Validator.h"

namespace bivio {

class MetaParser {
  public:
    // The validator of the reading in progress (or of the last one); none when not given.
    static std::shared_ptr<bivio::Validator> Validator;

    // Throws ScriptError (file "Meta.txt", line number and line) on a structural failure,
    // and on a file or line beyond the program's limits (model/Limits.h).
    static Meta Parse(std::string_view metaText,
                      std::shared_ptr<bivio::Validator> _validator = nullptr);

    static constexpr std::string_view FILE_NAME = "Meta.txt";
};

}  // namespace bivio
