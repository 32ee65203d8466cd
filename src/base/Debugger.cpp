/*
 * Registers the first Debugger built as the shared instance, and unregisters it when destroyed.
 */
#include "base/Debugger.h"

#include "base/Log.h"

namespace bivio {

Debugger* Debugger::Instance = nullptr;

Debugger::Debugger() {
    if (!Instance) Instance = this;
    ClearAllFlags();
}

Debugger::~Debugger() {
    // Destroying a later, unregistered instance must leave the first one in place.
    if (Instance == this) Instance = nullptr;
}

void Debugger::ClearAllFlags() {
    Log::Info("Clear Flags");
    AUTO_PREVIEW = FOOTER_ANIM = SCREENS_TRANSACTION = GO_BOOK = GAME_STATUS = false;
    SERIALIZATION = RESET_NEW_BANNER_CACHE = CHAPTER_LOG = CHARACTER_LOG = META_LOG = false;
}

}  // namespace bivio
