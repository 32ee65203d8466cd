// How the text mode shows an element that is more than a label or a button; the window
// ignores it. The screens set it where they know what an element means to the reader.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Element.h"

namespace bivio {

class TextRole : public Component {
  public:
    enum class Kind {
        // A button shown with `note` after its label while it can be pressed ("entro 6
        // secondi").
        Note,
        // A button that is not one of the screen's numbered choices: listed on one line with
        // the others of its kind as `[word] label`, pressed by typing `word`, left out while
        // it cannot be pressed.
        Entry,
        // A row of values: each child with a label is one item, its first label the name and
        // the others the value ("Coraggio 6"), all on one line; the text mode marks a value
        // that changed since the row was last printed ("Coraggio 6 → 7").
        Row,
        // An input field that asks the reader a question: while it takes input, a line that
        // is not a command is its answer.
        Prompt,
    };
    Kind kind = Kind::Note;
    std::string note;
    std::string word;
};

// The element's role, added when it has none.
inline TextRole& TextRoleOf(Element& element) {
    auto* role = element.GetComponent<TextRole>();
    return role ? *role : *element.AddComponent<TextRole>();
}

}  // namespace bivio
