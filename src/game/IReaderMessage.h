// A short message to the reader about something that went wrong (a book that cannot be
// read, a save that cannot be continued), shown over whatever screen is up.
#pragma once

#include <string>

namespace bivio {

class IReaderMessage {
  public:
    virtual ~IReaderMessage() = default;
    // `endsReading`: the paragraph the reader is on cannot be left; once the message is read
    // the game is kept to continue and the cover comes back.
    virtual void Tell(const std::string& message, bool endsReading = false) = 0;
};

}  // namespace bivio
