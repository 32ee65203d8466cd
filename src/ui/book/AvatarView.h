// The character's avatar in the footer: its picture ("Book/UI/Footer/<id>-avatar", or the
// placeholders), and a button that plays the click and raises `AvatarClicked`.
#pragma once

#include <string>

#include "base/Event.h"
#include "engine/Component.h"
#include "engine/controls/Button.h"
#include "engine/controls/Image.h"
#include "engine/controls/Label.h"

namespace bivio {

class AvatarView : public Behaviour {
  public:
    static inline const std::string FOLDER = "Book/UI/Footer/";
    static inline const std::string PLACEHOLDER_PATH = "_Common/UI/Footer/placeholder-avatar";
    static inline const std::string EMPTY_PATH = "_Common/UI/Footer/empty-avatar";
    // The word that presses the avatar in text mode.
    static inline const std::string TEXT_WORD = "scheda";

    // Raised when the avatar is clicked (the avatar controller opens the character sheet).
    static inline StaticEvent<> AvatarClicked;

    Ref<bivio::Image> image;
    Ref<bivio::Button> button;
    // The character's name under the picture (may be absent).
    Ref<Label> caption;

    void Awake() override;
    // The picture of `characterId`, and `name` under it (the id when empty).
    void Render(const std::string& characterId, const std::string& name = {});
    void Clear();
    void HandleClick();
};

}  // namespace bivio
