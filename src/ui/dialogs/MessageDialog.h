// A notice to the reader with one button: a title, a message, and `OnClose` raised once when
// the button is pressed, after which the notice is gone. `Dismiss` takes it away unanswered.
#pragma once

#include <string>

#include "base/Event.h"
#include "engine/Component.h"
#include "engine/controls/Button.h"
#include "engine/controls/Label.h"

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
    // Gone without `OnClose`: the reader has moved on without answering.
    void Dismiss();
    // Answered or dismissed (it goes at the end of the frame).
    bool IsClosed() const { return closed; }

  private:
    bool closed = false;
};

}  // namespace bivio
