/*
 * Fills in the message box and turns the first answer into one event; `answered` is shared by all
 * three ways out, so later clicks raise nothing.
 */
#include "ui/dialogs/YesNoDialog.h"

namespace bivio {

void YesNoDialog::Render(const std::string& title, const std::string& body,
                         const std::string& leftText, const std::string& rightText,
                         bool hasCancel) {
    if (auto* l = TitleTxt.Get()) l->text = title;
    if (auto* l = BodyTxt.Get()) l->text = body;
    if (auto* l = NoTxt.Get()) {
        if (leftText.empty()) {
            // `Render` only ever hides: a later call with a text does not bring the button back.
            if (Element* button = l->GetElement().Parent()) button->SetActive(false);
        } else {
            l->text = leftText;
        }
    }
    if (auto* l = YesTxt.Get()) l->text = rightText;
    if (!hasCancel)
        if (auto* c = CancelBtn.Get()) c->SetActive(false);
}

void YesNoDialog::Yes() {
    if (answered) return;
    answered = true;
    // Listeners run while the dialog's element has not yet been told to go.
    if (OnYes.HasSubscribers()) OnYes.Invoke();
    Close();
}

void YesNoDialog::No() {
    if (answered) return;
    answered = true;
    if (OnNo.HasSubscribers()) OnNo.Invoke();
    Close();
}

void YesNoDialog::Close() {
    // Closing by cancel counts as an answer too, so a yes or no after it is ignored.
    answered = true;
    GetElement().Destroy();
}

}  // namespace bivio
