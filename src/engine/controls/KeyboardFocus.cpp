/*
 * Decides which control has the keyboard and turns keys and typed text into actions on it. `Offer`
 * rebuilds the list of usable controls, and `Move` walks that list, so it must be fed before keys
 * can move the focus. The focused element and the focused input field are held separately: the
 * field receives text, while the element is what a press acts on. Both are checked again on
 * reading, as a control may stop taking input between frames.
 */
#include "engine/controls/KeyboardFocus.h"

#include <algorithm>

#include "engine/controls/Button.h"
#include "engine/controls/Dropdown.h"
#include "engine/controls/InputField.h"
#include "engine/controls/NumberKeys.h"
#include "engine/controls/Toggle.h"

namespace bivio {

namespace {

Selectable* Control(const Element& e) {
    for (Selectable* s : e.GetComponents<Selectable>())
        if (s->IsEnabled()) return s;
    return nullptr;
}

}  // namespace

bool KeyboardFocus::Usable(const Element* e) const {
    if (!e || e->IsDestroyRequested()) return false;
    Selectable* s = Control(*e);
    return s && s->TakesInput();
}

Element* KeyboardFocus::Focused() const {
    Element* e = focused.Get();
    return Usable(e) ? e : nullptr;
}

// The field's own `focused` flag must still be set too, so clearing it elsewhere takes the
// keyboard away from the field.
InputField* KeyboardFocus::Field() const {
    auto* f = dynamic_cast<InputField*>(field.Get());
    return f && f->focused && Usable(&f->GetElement()) ? f : nullptr;
}

// Null takes the focus from the old field but leaves the focused element alone, so callers set
// that themselves.
void KeyboardFocus::FocusField(InputField* f) {
    if (auto* old = dynamic_cast<InputField*>(field.Get()); old && old != f) old->focused = false;
    field = f;
    if (f) {
        f->focused = true;
        focused = &f->GetElement();
    }
}

void KeyboardFocus::Offer(std::vector<Element*> list, std::vector<NumberKeys*> groups,
                          InputField* asking) {
    // A control listed twice keeps its first place only. In A, B, A, C the search in `Move` would
    // find the first A each time, and stepping forward would never get to C.
    controls.clear();
    for (Element* e : list)
        if (Usable(e) &&
            std::find(controls.begin(), controls.end(), Ref<Element>(e)) == controls.end())
            controls.emplace_back(e);
    numbered.clear();
    for (NumberKeys* n : groups) numbered.emplace_back(n);
    // A field that lost its focus (a click elsewhere) no longer has it.
    if (auto* f = dynamic_cast<InputField*>(field.Get());
        f && (!f->focused || !Usable(&f->GetElement())))
        field = nullptr;
    // A field that asks every frame is served once, so it does not pull the focus back after a
    // click elsewhere. One that is not usable yet is not remembered, and can still get the focus
    // later.
    if (asking && asked.Get() != asking && Usable(&asking->GetElement())) {
        asked = asking;
        FocusField(asking);
    }
    if (!Focused()) shown = false;
}

void KeyboardFocus::Clicked(Element* control) {
    shown = false;
    auto* f = control ? control->GetComponent<InputField>() : nullptr;
    if (f && f->IsEnabled() && f->TakesInput()) {
        FocusField(f);
        return;
    }
    FocusField(nullptr);
    focused = control;
}

void KeyboardFocus::Move(int step) {
    if (controls.empty()) return;
    int n = int(controls.size());
    auto at = std::find(controls.begin(), controls.end(), focused);
    // From nothing, forward starts at the first control and backward at the last.
    int i = at == controls.end() ? (step > 0 ? -1 : n) : int(at - controls.begin());
    // The remainder of a negative number is negative in C++, hence the added `n`. With four
    // controls, back from 0 gives -1, then 3; back from nothing starts at 4 and also gives 3.
    i = ((i + step) % n + n) % n;
    Element* next = controls[std::size_t(i)].Get();
    auto* f = next->GetComponent<InputField>();
    FocusField(f && f->IsEnabled() ? f : nullptr);
    focused = next;
    shown = true;
}

void KeyboardFocus::Press(Key key) {
    switch (key) {
        case Key::Next:
            return Move(1);
        case Key::Previous:
            return Move(-1);
        case Key::Backspace:
            if (InputField* f = Field()) f->Backspace();
            return;
        case Key::Submit:
            if (InputField* f = Field()) {
                f->Submit();
                return;
            }
            // Without a field to submit, Enter presses the focused control.
            [[fallthrough]];
        case Key::Press:
            break;
    }
    Element* e = Focused();
    if (!e || Field()) return;  // Space in a field is typed, not pressed
    if (auto* b = e->GetComponent<Button>(); b && b->IsEnabled()) b->Click();
    if (auto* t = e->GetComponent<Toggle>(); t && t->IsEnabled()) t->Click();
    if (auto* d = e->GetComponent<Dropdown>(); d && d->IsEnabled())
        d->IsExpanded() ? d->Hide() : d->Show();
}

void KeyboardFocus::Type(std::string_view text) {
    if (InputField* f = Field()) {
        f->Type(text);
        return;
    }
    for (char c : text) {
        // Choices count from 1, so '0' is skipped and '3' asks for the third. A group that returns
        // false leaves the digit to the one below it.
        if (c < '1' || c > '9') continue;
        // The topmost group that has such a choice takes the key.
        for (auto it = numbered.rbegin(); it != numbered.rend(); ++it)
            if (auto* n = dynamic_cast<NumberKeys*>(it->Get()); n && n->Press(c - '0')) break;
    }
}

}  // namespace bivio
