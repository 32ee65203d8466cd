// The biography page of the character sheet: the character's full picture, name, nickname,
// occupation, motto, age, sex, height, weight and story. Its buttons play the click and raise
// events; the controller decides what they lead to.
#pragma once

#include <string>

#include "base/Event.h"
#include "engine/Component.h"
#include "engine/controls/Button.h"
#include "engine/controls/Image.h"
#include "engine/controls/Label.h"
#include "model/Character.h"

namespace bivio {

class ScrollViewController;

class CharacterSheetBioView : public Behaviour {
  public:
    static inline const std::string FULL_FOLDER = "Book/Pix/";
    static inline const std::string AVATAR_FOLDER = "Book/UI/Footer/";
    static inline const std::string PLACEHOLDER_PATH = "_Common/UI/Footer/placeholder-avatar";
    // What an absent age or height, and an absent sex or weight, read as.
    static inline const std::string UNKNOWN_FEMININE = "sconosciuta";
    static inline const std::string UNKNOWN_MASCULINE = "sconosciuto";

    Ref<ScrollViewController> scrollViewController;
    Event<> OnClose, OnStat;
    Ref<Button> CloseBtn;
    Ref<Button> GoStatBtn;
    Ref<bivio::Image> AvatarBio;
    Ref<Label> Name, Nick, Job, Motto, Age, Sex, Height, Weight, History;

    // Binds the buttons and finds the main scroll area (logging when there is none).
    void Awake() override;

    // The picture "Book/Pix/<id>-full", else the footer's avatar, else the placeholder (the
    // template's picture stays when none is found); the biography's fields, an absent one
    // empty or, for the four measures, unknown; then a scroll to the top. The name is the
    // id when the biography gives none (or there is no biography), and is followed by a
    // comma when the page's nickname label is empty at the time.
    void Render(const Character& character);
    void ScrollToTop();

    void Close();
    void GoStat();
};

}  // namespace bivio
