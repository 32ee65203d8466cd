// A short message to the reader about something that went wrong (a book that cannot be
// read, a save that cannot be continued), shown over whatever screen is up.
#pragma once

#include <string>

namespace bivio {

// How long a message stays.
enum class Notice {
    // Until it is read, or until the screen it was told over goes.
    OnScreen,
    // The paragraph the reader is on cannot be left: once the message is read the game is
    // kept to continue and the cover comes back.
    EndsReading,
    // Until it is read, whatever screen comes (the progress that cannot be kept).
    UntilRead,
};

class IReaderMessage {
  public:
    virtual ~IReaderMessage() = default;
    virtual void Tell(const std::string& message, Notice kind = Notice::OnScreen) = 0;
    // Takes a message told before off the screen, when it is still there (it no longer
    // holds: the book was mended meanwhile).
    virtual void Withdraw(const std::string& message) { (void)message; }
};

}  // namespace bivio
