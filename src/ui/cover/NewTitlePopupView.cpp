/*
 * Shows or hides the popup through its group's alpha and input flags, so the element itself stays
 * active, and swaps in the downloaded picture.
 */
#include "ui/cover/NewTitlePopupView.h"

namespace bivio {

void NewTitlePopupView::SetShown(bool shown) {
    if (auto* group = layer.Get()) {
        group->SetAlpha(shown ? 1 : 0);
        group->blocksRaycasts = shown;
        group->interactable = shown;
    }
    if (auto* m = modal.Get()) m->SetEnabled(shown);
}

void NewTitlePopupView::SetPicture(PictureRef downloaded) {
    auto* image = picture.Get();
    // Without a picture the template's stays, with its own colour and size.
    if (!image || !downloaded) return;
    image->picture = std::move(downloaded);
    image->color = Color::White();
    image->SetNativeSize();
}

}  // namespace bivio
