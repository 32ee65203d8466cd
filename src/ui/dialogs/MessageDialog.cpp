/*
 * Runs the one-button notice: a click leads to `Close`, and whichever of `Close` and `Dismiss`
 * comes first settles it.
 */
#include "ui/dialogs/MessageDialog.h"

#include "engine/Element.h"

namespace bivio {

void MessageDialog::Start() {
    if (auto* b = CloseBtn.Get()) b->OnClick.Add([this] { Close(); });
}

void MessageDialog::Render(const std::string& title, const std::string& body,
                           const std::string& button) {
    if (auto* l = TitleTxt.Get()) l->text = title;
    if (auto* l = BodyTxt.Get()) l->text = body;
    if (auto* l = ButtonTxt.Get()) l->text = button;
}

void MessageDialog::Close() {
    if (closed) return;
    closed = true;
    GetElement().Destroy();
    // `closed` is already set, so a listener that calls `Close` or `Dismiss` again changes
    // nothing.
    if (OnClose.HasSubscribers()) OnClose.Invoke();
}

void MessageDialog::Dismiss() {
    if (closed) return;
    closed = true;
    GetElement().Destroy();
}

}  // namespace bivio
