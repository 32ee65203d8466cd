// What one reading of a script file hands down to its line readers: the validator their
// messages go to and the file name its failures carry. Passed as an argument, never kept in
// a static, so that books can be read on many threads at once.
#pragma once

#include <memory>
#include <string_view>

#include "model/Validator.h"

namespace bivio {

struct ReadContext {
    // None: a word that names no value fails the whole reading instead of being reported.
    std::shared_ptr<bivio::Validator> validator;
    // "Capitolo.txt", "Meta.txt", "Personaggi.txt"; empty for a line read on its own.
    std::string_view file;

    bivio::Validator* Messages() const { return validator.get(); }
};

}  // namespace bivio
