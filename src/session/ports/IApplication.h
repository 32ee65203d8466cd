// The running app as the game flow sees it: the back key of this frame, quitting, and the
// platform's notice that the app is quitting. The app implements it.
#pragma once

#include "base/Event.h"

namespace bivio {

class IApplication {
  public:
    virtual ~IApplication() = default;
    // The back key (Escape, the phone's back button) was pressed in this frame.
    virtual bool BackKeyPressed() const = 0;
    // Ends the app; it then raises OnQuitting.
    virtual void Quit() = 0;
    // Raised once when the app is about to end, whatever made it end.
    virtual Event<>& OnQuitting() = 0;
};

}  // namespace bivio
