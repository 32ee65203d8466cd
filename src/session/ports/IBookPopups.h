// Creates the book screen's dialogs and popups from their templates (the input dialog and
// the badge and score screens under the book screen's canvas, the dice test at the top of
// the scene). Each lives until the reader closes it; the game flow uses what it gets only
// right after the call. None when it cannot be made (a fault of ours, reported where it
// happens). The screens implement it.
#pragma once

#include "session/ports/IBadgeEarned.h"
#include "session/ports/IClosingCard.h"
#include "session/ports/IInputDialog.h"
#include "session/ports/IMinigameDice.h"
#include "session/ports/IScore.h"

namespace bivio {

class IBookPopups {
  public:
    virtual ~IBookPopups() = default;
    virtual IInputDialog* CreateInputDialog() = 0;
    virtual IMinigameDice* CreateMinigameDice() = 0;
    virtual IBadgeEarned* CreateBadgeEarned() = 0;
    virtual IScore* CreateScore() = 0;
    // None where the story goes straight back to the cover (headless).
    virtual IClosingCard* CreateClosingCard() { return nullptr; }
};

}  // namespace bivio
