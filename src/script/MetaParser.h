// Reads the book description file (Meta.txt) into a Meta record. Unrecognised lines, and a
// rank table out of rising order, are warnings for the attached validator; a number beyond
// 32 bits fails the whole reading.
#pragma once

#include <memory>
#include <string_view>

#include "model/Meta.h"
#include "model/Validator.h"
#include "script/ReadContext.h"

namespace bivio {

class MetaParser {
  public:
    static constexpr std::string_view FILE_NAME = "Meta.txt";

    // Throws ScriptError (the context's file, line number and line) on a structural failure,
    // on text that is not UTF-8, and on a file or line beyond the program's limits
    // (model/Limits.h). Readings with contexts of their own may run on several threads.
    static Meta Parse(std::string_view metaText, const ReadContext& context);
    // The same with the file name "Meta.txt".
    static Meta Parse(std::string_view metaText,
                      std::shared_ptr<bivio::Validator> _validator = nullptr);
};

}  // namespace bivio
