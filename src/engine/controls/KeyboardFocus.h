// The keyboard's way through the controls of a screen, apart from any window so that tests
// drive it: Tab and the arrows move the focus along the controls that take input (in the
// order they are drawn), Enter or Space press the focused one, the number keys press the nth
// usable choice, and typing goes to the input field that has the focus. A field that asks
// for the focus when it shows (a dialog's) gets it. The window feeds it every frame.
#pragma once

#include <string_view>
#include <vector>

#include "engine/Element.h"

namespace bivio {

class InputField;
class NumberKeys;

class KeyboardFocus {
  public:
    enum class Key { Next, Previous, Press, Submit, Backspace };

    // What the screen offers this frame: its controls in drawing order, the groups the
    // number keys press (the topmost last), and a field that asks for the focus, if any.
    void Offer(std::vector<Element*> controls, std::vector<NumberKeys*> numbered,
               InputField* asking = nullptr);
    // The pointer pressed and released on `control` (null: on nothing that takes input).
    void Clicked(Element* control);

    void Press(Key key);
    // Typed text: to the focused field; without one, a digit presses a numbered choice.
    void Type(std::string_view text);

    // The control with the focus, if it still takes input.
    Element* Focused() const;
    InputField* Field() const;
    // The focus is drawn once the keyboard moved it; a click hides it again.
    bool Shown() const { return shown && Focused(); }

  private:
    bool Usable(const Element* e) const;
    void Move(int step);
    void FocusField(InputField* field);
    std::vector<Ref<Element>> controls;
    std::vector<Ref<Component>> numbered;
    Ref<Element> focused;
    Ref<Component> field;
    Ref<Component> asked;  // the field that asked last, so that it asks once
    bool shown = false;
};

}  // namespace bivio
