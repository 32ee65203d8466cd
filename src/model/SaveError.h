// A save that cannot be read or written: bad Base64, a wrong key or padding, text that is
// not a save document, a record that does not fit the book.
#pragma once

#include <stdexcept>

namespace bivio {

class SaveError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace bivio
