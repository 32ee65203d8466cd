// A notice to the reader with one button: a title, a message, and `OnClose` raised once when
// the button is pressed, after which the notice is gone.
#pragma once

#include <string>

#include "platform/Button.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Label.h"

namespace bivio {

class MessageDialog : public Behaviour {
  public:
    Ref<Label> TitleTxt;
    Ref<Label> BodyTxt;
    Ref<Label> ButtonTxt;
    Ref<Button> CloseBtn;

    Event<> OnClose;

    void Start() override;
    void Render(const std::string& title, const std::string& body, const std::string& button);
    void Close();

  private:
    bool closed = false;
};

}  // namespace bivio
