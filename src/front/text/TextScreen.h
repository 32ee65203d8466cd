// The visible element tree as terminal text: the labels of the visible screens top to bottom
// (tree order, layers by their canvas order), then one line per control, then the entries
// (see TextRole) on one line. Buttons and toggles are numbered 1, 2, … in tree order,
// whether they can be pressed or not, so that a button keeps its number while the screen
// stays: `[N] label` for one that can be pressed (with its role's note: `[N] label (note)`),
// `[N] label (non disponibile)` for one that cannot. The links of a label that has a handler
// of `OnLinkClicked` come after them, numbered on: `[N] text (link)`. A control under a layer
// that blocks the controls (a dialog over the paragraph) is not listed, and takes no number.
// An input field shows as `{text or placeholder}`, a drop-down as `<choice> (1: a | 2: b)`
// (a long one lists the twenty options around the chosen one, and how many there are), the
// entries as `[word] label · [word] label`. An element is visible when it is active and
// its canvas groups' alpha is above 0.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/Object.h"
#include "engine/controls/RichText.h"

namespace bivio {

class Engine;
class Component;

// What a control that cannot be pressed says after its label.
extern const char* const TEXT_UNAVAILABLE;

// One piece of text: a label, or a row of values (TextRole::Kind::Row).
struct TextBlock {
    std::uint64_t source = 0;  // the instance id of the label, or of the row's element
    std::string text;
    // A row's items, name and value; `text` shows them as "name value · name value".
    std::vector<std::pair<std::string, std::string>> items;
    bool operator==(const TextBlock&) const = default;
};

struct TextControl {
    enum class Kind { Button, Toggle, InputField, Dropdown, Link, Entry };
    Kind kind;
    Ref<Component> control;  // for a link, its label
    int number = 0;          // 1, 2, … for buttons, toggles and links; 0 otherwise
    bool usable = false;     // it can be pressed (or typed into) now
    std::string line;        // for an entry, `[word] label`
    std::string link;        // the identifier of a link
    std::string word;        // the word that presses an entry
    bool prompt = false;     // an input field that asks a question (TextRole::Kind::Prompt)
};

struct TextScreen {
    std::vector<TextBlock> blocks;
    std::vector<TextControl> controls;

    // The blocks, each on its own line, then the control lines and the entries' line.
    std::string Render() const;
    // The control lines and the entries' line alone.
    std::string RenderControls() const;
    const TextControl* Numbered(int number) const;
    const TextControl* Entry(const std::string& word) const;
    const TextControl* First(TextControl::Kind kind) const;
    // The first field asking a question that takes what is typed now, if any.
    const TextControl* OpenField() const;
};

// With `ansi`, bold, italics and the colours the markup sets are written as ANSI escapes.
TextScreen ComposeTextScreen(Engine& engine, bool ansi);

// Runs as terminal text: ANSI styles with `ansi`, plain otherwise; sprites as "[name]". The
// runs' own control characters are escaped (Utf8::EscapeControls), so that the styles are the
// only escape sequences in it.
std::string TerminalText(const std::vector<RichRun>& runs, RichColor baseColor, bool ansi);

// `text` wrapped at word boundaries to lines of at most `width` characters (code points; ANSI
// escapes take no room); its own line breaks stay. A word longer than a line stands alone on
// its line. Lines after the first of each wrapped line start with `indent` spaces.
std::string WrapText(const std::string& text, int width, int indent = 0);

}  // namespace bivio
