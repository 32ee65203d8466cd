/*
 * Hands text to SDL's clipboard; a failure is logged and returned as false, not thrown.
 */
#include "front/window/SdlClipboard.h"

#include <SDL.h>

#include "base/Log.h"

namespace bivio {

bool SdlClipboard::SetText(const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        Log::Warning("Cannot copy to the clipboard: {}", SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace bivio
