// The content of the cover screen: the book's cover and title pictures, "di " and the author,
// "v" and the app's version, the particle effect and the title music. The music starts
// before the cover is shown and fades out over ten seconds when it is hidden; the particles
// live while it is shown. The start button gives way to the popup while that is open. When
// the preference store has something to say (progress cannot be saved, a damaged file was set
// aside), the cover says it under the button. While the news banner is pending, each showing
// makes a new-title popup from `NewTitlePop` and starts its picture's download; each showing
// also refreshes the remote settings when they are more than an hour old.
#pragma once

#include <string>

#include "base/Event.h"
#include "engine/Component.h"
#include "engine/Element.h"
#include "engine/Picture.h"
#include "engine/TemplateLibrary.h"
#include "engine/controls/Button.h"
#include "engine/controls/Image.h"
#include "engine/controls/Label.h"

namespace bivio {

class UIController;

class Cover : public Behaviour {
  public:
    static inline const std::string COVER_PATH = "Book/UI/cover";
    static inline const std::string TITLE_PATH = "Book/UI/cover-title";
    static inline const std::string PARTICLES_PATH = "Book/SFX/cover-particles";

    Ref<Image> cover;
    Ref<Image> title;
    Ref<Label> Author;
    Ref<Label> Version;
    // The title as text: shown when the book has no title picture, and always there for the
    // text of the screen (the text mode reads it).
    Ref<Label> TitleText;
    // The button that opens the popup.
    Ref<Button> startButton;
    // What the preference store has to tell the reader; hidden when it has nothing.
    Ref<Label> StoreNotice;
    // The particle effect's picture; none when the book has no effect.
    PictureRef particlesTemplate;
    Ref<Element> particlesInstance;
    // The new-title popup (carries a NewTitlePopupController); none: no popup.
    Template NewTitlePop;

    void Awake() override;
    // The description is read by the book screen, made after the cover: the texts are set
    // once every screen exists.
    void Start() override;
    void OnDestroy() override;

    void Render();
    void SetCover();
    void SetTitle();
    void SetAuthor();
    void SetVersion();
    void SetStoreNotice();
    // The popup of the pending banner, if one is pending; its picture starts downloading.
    void ShowNewTitlePopup();

    void OnBeforeShow(UIController& controller);
    void OnBeforeHide(UIController& controller);

    bool IsShown() const { return shown; }

  private:
    HandlerId beforeShow = 0, beforeHide = 0, afterHide = 0;
    bool shown = false;
};

}  // namespace bivio
