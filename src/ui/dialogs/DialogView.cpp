#include "ui/dialogs/DialogView.h"

#include "engine/controls/TextRole.h"

namespace bivio {

void DialogView::Start() {
    if (auto* b = ConfirmBtn.Get()) b->OnClick.Add([this] { Confirm(); });
    if (auto* b = CloseBtn.Get()) b->OnClick.Add([this] { OnClose.Invoke(); });
    // Enter in the field confirms like the button.
    if (auto* f = Input.Get()) f->OnSubmit.Add([this](const std::string&) { Confirm(); });
}

void DialogView::Render(const std::string& title, const std::string& placeholder) {
    if (auto* l = Title.Get()) l->text = title;
    if (auto* l = Placeholder.Get()) l->text = placeholder;
    // In text mode the reader's next line is the answer.
    if (auto* f = Input.Get()) TextRoleOf(f->GetElement()).kind = TextRole::Kind::Prompt;
}

void DialogView::Confirm() {
    std::string text = Input ? Input->Text() : std::string();
    OnConfirm.Invoke(text);
}

}  // namespace bivio
