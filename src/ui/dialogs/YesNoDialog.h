// A message box with a yes (right) button, an optional no (left) button and an optional
// cancel button; it raises `OnYes` or `OnNo` once and closes. The template binds the right
// button to `Yes`, the left to `No` and cancel to `Close`.
#pragma once

#include <string>

#include "base/Event.h"
#include "engine/Component.h"
#include "engine/Element.h"
#include "engine/controls/Label.h"

namespace bivio {

class YesNoDialog : public Behaviour {
  public:
    Ref<Label> TitleTxt;
    Ref<Label> BodyTxt;
    Ref<Label> YesTxt;
    // The label of the left-hand button; the button is its parent element.
    Ref<Label> NoTxt;
    Ref<Element> CancelBtn;

    Event<> OnYes;
    Event<> OnNo;

    // An empty `leftText` hides the left-hand button; `hasCancel` false hides cancel.
    void Render(const std::string& title, const std::string& body, const std::string& leftText,
                const std::string& rightText, bool hasCancel);
    void Yes();
    void No();
    void Close();

  private:
    bool answered = false;
};

}  // namespace bivio
