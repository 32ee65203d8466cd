/*
 * Joins the input dialog's view to the listener waiting for the answer: the view's confirm event
 * brings the typed text, which is passed on once before the element is destroyed.
 */
#include "ui/dialogs/DialogController.h"

#include "engine/Element.h"

namespace bivio {

void DialogController::Awake() {
    // A view set beforehand is kept; otherwise it must already sit on the same element.
    if (!view) view = GetComponent<DialogView>();
    if (auto* v = view.Get()) {
        v->OnClose.Add([this] { Close(); });
        v->OnConfirm.Add([this](const std::string& input) { EmitOnConfirm(input); });
    }
}

void DialogController::Render(const std::string& title, const std::string& placeholder) {
    if (auto* v = view.Get()) v->Render(title, placeholder);
}

void DialogController::AcceptIntegersOnly() {
    if (auto* v = view.Get())
        if (auto* field = v->Input.Get()) field->contentType = ContentType::IntegerNumber;
}

void DialogController::EmitOnConfirm(const std::string& input) {
    // One answer only, also when a second click lands before the dialog is gone.
    if (answered) return;
    answered = true;
    if (onConfirm.HasSubscribers()) onConfirm.Invoke(input);
    Close();
}

void DialogController::Close() {
    // Also set when closing unanswered, so a confirm that still arrives before the element is gone
    // raises nothing.
    answered = true;
    GetElement().Destroy();
}

}  // namespace bivio
