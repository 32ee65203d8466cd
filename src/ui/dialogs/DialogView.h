// The input dialog's controls: the question, the hint of the empty field, the field, and the
// confirm and close buttons, turned into `OnConfirm` (with the text as typed) and `OnClose`.
// The buttons are wired when the view starts, the frame after the dialog was created.
#pragma once

#include <string>

#include "base/Event.h"
#include "engine/Component.h"
#include "engine/controls/Button.h"
#include "engine/controls/InputField.h"
#include "engine/controls/Label.h"

namespace bivio {

class DialogView : public Behaviour {
  public:
    Ref<Label> Title;
    Ref<Label> Placeholder;
    Ref<InputField> Input;
    Ref<Button> ConfirmBtn;
    Ref<Button> CloseBtn;

    Event<const std::string&> OnConfirm;
    Event<> OnClose;

    void Start() override;
    void Render(const std::string& title, const std::string& placeholder);

  private:
    void Confirm();
};

}  // namespace bivio
