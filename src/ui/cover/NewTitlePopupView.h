// The new-title popup's element tree as its controller drives it: the layer (alpha, input, and
// the cover's controls under it blocked while it is shown) and the banner's picture, set at the
// picture's own size and shrunk by its box when it is larger.
#pragma once

#include <string>

#include "engine/CanvasGroup.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/controls/Image.h"
#include "ui/cover/NewTitlePopupController.h"
#include "ui/dialogs/Modal.h"

namespace bivio {

class NewTitlePopupView : public Component, public INewTitlePopupView {
  public:
    // The template's picture, kept when the banner's does not come.
    static inline const std::string PLACEHOLDER_PATH = "_Common/Pix/placeholder";

    Ref<CanvasGroup> layer;
    Ref<Image> picture;
    // Enabled only while the popup is shown: a popup still waiting for its picture leaves the
    // cover usable.
    Ref<Modal> modal;

    void SetShown(bool shown) override;
    void SetPicture(PictureRef downloaded) override;
};

}  // namespace bivio
