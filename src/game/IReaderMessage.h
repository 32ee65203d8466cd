// A short message to the reader about something that went wrong (a book that cannot be
// read, a save that cannot be continued), shown over whatever screen is up.
#pragma once

#include <string>

namespace bivio {

class IReaderMessage {
  public:
    virtual ~IReaderMessage() = default;
    virtual void Tell(const std::string& message) = 0;
};

}  // namespace bivio
