// The UI templates of the screen layer: the five screens, the screen manager with its
// canvas, and the sound service. Content of the screens is added by their own templates,
// which build their roots with the two helpers below.
#pragma once

#include "engine/CanvasGroup.h"
#include "engine/Element.h"
#include "engine/Math.h"
#include "engine/TemplateLibrary.h"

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

// The root of a screen: stretched over the canvas, with the canvas group its transitions
// drive, and its controller (given back).
template <class Controller>
Controller* Screen(Element& root) {
    root.rect.Stretch();
    root.AddComponent<CanvasGroup>();
    return root.AddComponent<Controller>();
}

// The root of a modal panel (a dialog, the dice test, the score screen): stretched over the
// screen it opens on, on a `ground` that takes the clicks meant for what is under it, with
// the controls beside it blocked while it is up.
void ModalPanel(Element& root, Color ground);
}  // namespace ScreenTemplates

}  // namespace bivio
