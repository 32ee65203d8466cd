// The UI templates of the screen layer: the five screens, the screen manager with its
// canvas, and the sound service. Content of the screens is added by their own templates.
#pragma once

#include "platform/TemplateLibrary.h"

namespace bivio {

namespace ScreenTemplates {
inline constexpr const char* SPLASH = "Splash";
inline constexpr const char* COVER = "Cover";
inline constexpr const char* BOOK = "Book";
inline constexpr const char* POPUP = "Popup";
inline constexpr const char* PREVIEWER = "Previewer";
// The screen manager, with the canvas the screens are created under.
inline constexpr const char* UI = "UI";
// The sound service with the four effect clips.
inline constexpr const char* AUDIO = "Audio";

// Registers all of them (a name already registered keeps its first template).
void RegisterAll(TemplateLibrary& library);
}  // namespace ScreenTemplates

}  // namespace bivio
