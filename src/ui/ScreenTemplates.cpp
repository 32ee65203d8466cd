/*
 * Registers the builders of the screen layer; nothing is built until a template is instantiated.
 * The five screens here are bare roots with a controller, which serve only where a name has no
 * template yet. The UI template then gathers those five by name for the screen manager, and the
 * audio template loads the effect clips.
 */
#include "ui/ScreenTemplates.h"

#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/Element.h"
#include "engine/Engine.h"
#include "services/EngineServices.h"
#include "services/Resources.h"
#include "ui/AudioManager.h"
#include "ui/FadingUIController.h"
#include "ui/UIManager.h"
#include "ui/UiBuilder.h"
#include "ui/cover/CoverUIController.h"
#include "ui/cover/PopupUIController.h"
#include "ui/dialogs/Modal.h"

namespace bivio::ScreenTemplates {

// The panel covers its whole parent, so the painted ground lies over everything beneath it.
void ModalPanel(Element& root, Color ground) {
    root.rect.Stretch();
    UiBuilder::Paint(root, ground, true);
    root.AddComponent<Modal>();
}

void RegisterAll(TemplateLibrary& library) {
    library.Register(SPLASH, [](Element& root) { Screen<SplashUIController>(root); });
    library.Register(COVER, [](Element& root) { Screen<CoverUIController>(root); });
    library.Register(BOOK, [](Element& root) { Screen<BookUIController>(root); });
    library.Register(POPUP, [](Element& root) {
        auto* popup = Screen<PopupUIController>(root);
        // Drops from above the top edge and rises back out of sight.
        float above = root.GetEngine().screenSize.y * 1.5f;
        // A screen 1920 high gives 2880 for both values.
        popup->Y1 = above;
        popup->Y2 = above;
    });
    library.Register(PREVIEWER, [](Element& root) { Screen<PreviewerUIController>(root); });

    library.Register(UI, [](Element& root) {
        root.rect.Stretch();
        Element* canvas = root.AddChild("Canvas");
        canvas->rect.Stretch();
        canvas->AddComponent<Canvas>();
        auto* manager = root.AddComponent<UIManager>();
        // The names are looked up when the UI is instantiated, not when it is registered, so all
        // five must be in the library by then, and content registered earlier under the same name
        // is what the manager gets.
        auto& templates = root.GetEngine().Templates();
        // Later screens are drawn above earlier ones.
        for (const char* name : {SPLASH, COVER, BOOK, POPUP, PREVIEWER})
            manager->screenTemplates.push_back(templates.Get(name));
    });

    library.Register(AUDIO, [](Element& root) {
        auto* audio = root.AddComponent<AudioManager>();
        // The resources are reached through the root's engine, so the clips load when the sound
        // service is created.
        auto& res = GetResources(root.GetEngine());
        audio->Click = res.TryLoadClip("_Common/Audio/click");
        audio->Checkpoint = res.TryLoadClip("_Common/Audio/checkpoint");
        audio->Footer = res.TryLoadClip("_Common/Audio/footer");
        audio->Badge = res.TryLoadClip("_Common/Audio/badge");
    });
}

}  // namespace bivio::ScreenTemplates
