// The visible element tree as terminal text: the labels of the visible screens top to bottom
// (tree order, layers by their canvas order), then one line per control: `[N] label` for a
// button that can be clicked (numbered 1, 2, … in tree order), `[x] label` for one that
// cannot, `{text or placeholder}` for an input field, `<choice> (1: a | 2: b)` for a
// drop-down (a long one lists the twenty options around the chosen one, and how many there
// are), and `[N] text (link)` for each link of a label whose links can be clicked (one
// with a handler of `OnLinkClicked`; `[x] text (link)` while a group over it blocks input). An
// element is visible when it is active and its canvas groups' alpha is above 0.
#pragma once

#include <string>
#include <vector>

#include "platform/Object.h"
#include "platform/RichText.h"

namespace bivio {

class Engine;
class Component;

struct TextControl {
    enum class Kind { Button, Toggle, InputField, Dropdown, Link };
    Kind kind;
    Ref<Component> control;  // for a link, its label
    int number = 0;          // 1, 2, … for usable buttons, toggles and links; 0 otherwise
    std::string line;
    std::string link;  // the identifier of a link
};

struct TextScreen {
    std::string text;  // the labels, each ending with a line break
    std::vector<TextControl> controls;

    // Text, then the control lines.
    std::string Render() const;
    const TextControl* Numbered(int number) const;
    const TextControl* First(TextControl::Kind kind) const;
};

// With `ansi`, bold, italics and the colours the markup sets are written as ANSI escapes.
TextScreen ComposeTextScreen(Engine& engine, bool ansi);

// Runs as terminal text: ANSI styles with `ansi`, plain otherwise; sprites as "[name]".
std::string TerminalText(const std::vector<RichRun>& runs, RichColor baseColor, bool ansi);

}  // namespace bivio
