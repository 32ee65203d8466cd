/*
 * Turns the visible part of the element tree into a TextScreen, a list of text blocks and a list
 * of controls, and holds the lookups and the line wrapping that go with it. ComposeTextScreen
 * orders the roots and has one Composer walk them depth first; links are set aside during the walk
 * and numbered in Finish, once the buttons and toggles have their numbers. The lookups then search
 * the finished control list, by number, word or kind. Label text passes through TerminalText,
 * which escapes control characters, and WrapText measures the result without counting its style
 * sequences.
 */
#include "front/text/TextScreen.h"

#include <fmt/format.h>

#include <algorithm>

#include "base/Utf8.h"
#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/Engine.h"
#include "engine/controls/Button.h"
#include "engine/controls/Dropdown.h"
#include "engine/controls/InputField.h"
#include "engine/controls/Label.h"
#include "engine/controls/TextRole.h"
#include "engine/controls/Toggle.h"
#include "engine/controls/UiLayout.h"

namespace bivio {

const char* const TEXT_UNAVAILABLE = "non disponibile";

namespace {

// The most options a drop-down's line lists.
constexpr std::size_t TEXT_LIST_ROWS = 20;

// Null both when the component is absent and when it is disabled, so callers treat a disabled
// control as if the element had none.
template <class T>
T* Enabled(const Element& e) {
    T* c = e.GetComponent<T>();
    return c && c->IsEnabled() ? c : nullptr;
}

std::string OneLine(std::string s) {
    std::replace(s.begin(), s.end(), '\n', ' ');
    return s;
}

// The label's own colour goes in as the base colour, so only runs that markup coloured differently
// get a colour sequence.
std::string LabelText(const Label& label, bool ansi) {
    return TerminalText(ParseRichText(label.text, LabelStyle(label, label.fontSize)),
                        ToRichColor(label.color), ansi);
}

// The first visible label in the element's hierarchy.
std::string FirstLabelText(const Element& e, bool ansi) {
    auto* label = e.GetComponentInChildren<Label>();
    return label ? OneLine(LabelText(*label, ansi)) : std::string();
}

// Call Walk for each root in display order, then Finish once, then take `screen`: until Finish
// runs, the links are missing from it.
class Composer {
  public:
    explicit Composer(bool ansi) : ansi(ansi) {}

    // Visits parents before children, so blocks and controls come out in tree order. Group alphas
    // multiply on the way down: 0.5 inside 0.5 gives 0.25, which still shows, since only zero or
    // less hides a subtree. A branch that handles a row or a control returns without descending,
    // or the labels inside it would be printed a second time as blocks.
    void Walk(Element& e, float parentAlpha) {
        if (!e.ActiveSelf()) return;
        float alpha = parentAlpha;
        if (auto* g = Enabled<CanvasGroup>(e))
            alpha = (g->ignoreParentGroups ? 1 : alpha) * g->Alpha();
        if (alpha <= 0) return;
        const TextRole* role = Enabled<TextRole>(e);

        // Tested before the controls: a row's whole subtree becomes one block, and a button inside
        // it adds its label to the row but is not listed as a control.
        if (role && role->kind == TextRole::Kind::Row) {
            AddRow(e, alpha);
            return;
        }
        if (auto* b = Enabled<Button>(e)) {
            AddClickable(TextControl::Kind::Button, *b, role, FirstLabelText(e, ansi));
            return;
        }
        if (auto* t = Enabled<Toggle>(e)) {
            AddClickable(TextControl::Kind::Toggle, *t, role,
                         FirstLabelText(e, ansi) + (t->IsOn() ? " (sì)" : " (no)"));
            return;
        }
        if (auto* f = Enabled<InputField>(e)) {
            // A field under a blocking group is left out altogether; one that merely refuses input
            // stays listed, with `usable` false.
            if (!CanvasGroup::GroupsTakeInput(e)) return;
            std::string shown;
            if (!f->ShowsPlaceholder()) {
                auto* l = f->textComponent.Get();
                shown = l ? OneLine(LabelText(*l, ansi)) : Utf8::EscapeControls(f->Text());
            } else if (auto* p = f->placeholder.Get()) {
                shown = OneLine(LabelText(*p, ansi));
            }
            // The number 0 keeps the field out of reach of Numbered. The doubled braces print as
            // literal ones, so a field holding Anna reads {Anna}.
            screen.controls.push_back({TextControl::Kind::InputField, Ref<Component>(f), 0,
                                       f->TakesInput(), fmt::format("{{{}}}", shown), "", "",
                                       role && role->kind == TextRole::Kind::Prompt});
            return;
        }
        if (auto* d = Enabled<Dropdown>(e)) {
            if (!CanvasGroup::GroupsTakeInput(e)) return;
            // What the caption shows, as in the window: it may follow more than the choice (the
            // navigator's shows the paragraph the reader is on).
            const Label* caption = d->captionText.Get();
            std::string line =
                fmt::format("<{}>", caption ? OneLine(LabelText(*caption, ansi))
                                            : Utf8::EscapeControls(d->CaptionText()));
            const auto& options = d->Options();
            // A long list shows the options around the chosen one (`pick N` takes any).
            const std::size_t n = options.size();
            std::size_t from = 0, to = n;
            if (n > TEXT_LIST_ROWS) {
                // A negative value is raised to 0 first; cast as it is, it would become a huge
                // index.
                const std::size_t value = static_cast<std::size_t>(std::max(0, d->Value()));
                // Puts ten options before the chosen one, held inside the list. With 50 options,
                // value 30 gives from = min(20, 30) = 20 and lists 21 to 40; value 45 gives
                // min(35, 30) = 30 and lists 31 to 50; value 5 gives 0 and lists 1 to 20.
                from = std::min(value > TEXT_LIST_ROWS / 2 ? value - TEXT_LIST_ROWS / 2 : 0,
                                n - TEXT_LIST_ROWS);
                to = from + TEXT_LIST_ROWS;
            }
            if (from > 0) line += " (…";
            // The parenthesis is opened by option 1 or, when the window starts later, by the
            // ellipsis above; that is why the separator depends on `i > 0` and not on `i > from`.
            for (std::size_t i = from; i < to; ++i)
                line += fmt::format("{}{}: {}", i > 0 ? " | " : " (", i + 1,
                                    Utf8::EscapeControls(options[i]));
            if (to < n) line += " | …";
            if (n > TEXT_LIST_ROWS) line += fmt::format("; {} voci", n);
            // With no options nothing opened a parenthesis, so none is closed.
            if (!options.empty()) line += ")";
            screen.controls.push_back(
                {TextControl::Kind::Dropdown, Ref<Component>(d), 0, d->TakesInput(), line, "", ""});
            return;
        }
        // Unlike the controls, a label does not end the walk: its children are visited too. Links
        // are listed only when something subscribes to their clicks; otherwise they are just part
        // of the text.
        if (auto* label = Enabled<Label>(e); label && !label->text.empty()) {
            std::string text = LabelText(*label, ansi);
            if (!text.empty()) screen.blocks.push_back({label->InstanceId(), text, {}});
            if (label->OnLinkClicked.HasSubscribers()) AddLinks(*label);
        }
        for (Element* child : e.Children()) Walk(*child, alpha);
    }

    TextScreen screen;

  private:
    // Each visible child with a label is an item: its first label names it, the others are
    // its value.
    void AddRow(Element& row, float alpha) {
        // The same content is kept twice: `text` as one string for comparing and rendering,
        // `items` as name and value pairs so that a change can be marked. Labels "Coraggio" and
        // "7" under one child give the text "Coraggio 7" and the item (Coraggio, 7).
        TextBlock block{row.InstanceId(), "", {}};
        for (Element* child : row.Children()) {
            std::vector<std::string> texts;
            CollectLabels(*child, alpha, texts);
            if (texts.empty()) continue;
            std::string value;
            for (std::size_t i = 1; i < texts.size(); ++i) value += (i > 1 ? " " : "") + texts[i];
            if (!block.text.empty()) block.text += " · ";
            block.text += value.empty() ? texts[0] : texts[0] + " " + value;
            block.items.emplace_back(texts[0], value);
        }
        // A row with no visible label leaves no block, not an empty line.
        if (!block.text.empty()) screen.blocks.push_back(std::move(block));
    }

    // Applies the same visibility rules as Walk, starting from the row's alpha, but descends
    // through controls as well, parent label first.
    void CollectLabels(Element& e, float parentAlpha, std::vector<std::string>& texts) {
        if (!e.ActiveSelf()) return;
        float alpha = parentAlpha;
        if (auto* g = Enabled<CanvasGroup>(e))
            alpha = (g->ignoreParentGroups ? 1 : alpha) * g->Alpha();
        if (alpha <= 0) return;
        if (auto* label = Enabled<Label>(e); label && !label->text.empty()) {
            // Plain: the value is compared with the one printed before.
            std::string text = OneLine(LabelText(*label, false));
            if (!text.empty()) texts.push_back(std::move(text));
        }
        for (Element* child : e.Children()) CollectLabels(*child, alpha, texts);
    }

    // One numbered line per stretch of the text inside one link.
    void AddLinks(Label& label) {
        // A link takes input as a button does: not under a layer that blocks the controls
        // (a dialog over the paragraph), and then it is not listed.
        if (!CanvasGroup::GroupsTakeInput(label.GetElement())) return;
        std::vector<std::pair<std::string, std::string>> links;  // (identifier, text)
        bool inLink = false;
        // Markup inside a link splits it into several runs; neighbours with the same identifier
        // are joined, so a half-bold link is still one entry. Plain text in between ends the
        // stretch, and the same identifier after it starts a second entry.
        for (const RichRun& r : ParseRichText(label.text, LabelStyle(label, label.fontSize))) {
            const std::string& id = r.style.link;
            if (id.empty()) {
                inLink = false;
                continue;
            }
            // `links.back()` is reached only while `inLink` is true, which means an entry has
            // already been added.
            if (!inLink || links.back().first != id) links.emplace_back(id, "");
            inLink = true;
            links.back().second += r.kind == RichRun::Kind::Text ? Utf8::EscapeControls(r.text)
                                   : r.kind == RichRun::Kind::Sprite
                                       ? "[" + Utf8::EscapeControls(r.text) + "]"
                                       : " ";
        }
        // Held back with number 0 and the bare text as its line; Finish fills in both.
        for (auto& [id, text] : links)
            this->links.push_back(
                {TextControl::Kind::Link, Ref<Component>(&label), 0, true, text, id, ""});
    }

  public:
    // The links, numbered after the buttons: a paragraph's choices keep the same numbers
    // whether its text has links or not.
    void Finish() {
        // Must follow the last Walk, since `numbered` goes on rising until then: after three
        // buttons, two links become 4 and 5.
        for (TextControl& link : links) {
            link.number = ++numbered;
            link.line = fmt::format("[{}] {} (link)", link.number, link.line);
            screen.controls.push_back(std::move(link));
        }
        links.clear();
    }

  private:
    void AddClickable(TextControl::Kind kind, Selectable& c, const TextRole* role,
                      std::string label) {
        // Under a dialog or a panel: out of reach until it closes, so not listed.
        if (!CanvasGroup::GroupsTakeInput(c.GetElement())) return;
        // An unusable button keeps its line and its number, so the numbers after it do not shift
        // when it is disabled. An unusable entry is dropped: it is chosen by word, and no number
        // depends on it.
        const bool usable = c.TakesInput();
        if (role && role->kind == TextRole::Kind::Entry) {
            if (usable)
                screen.controls.push_back({TextControl::Kind::Entry, Ref<Component>(&c), 0, true,
                                           fmt::format("[{}] {}", role->word, label), "",
                                           role->word});
            return;
        }
        int number = ++numbered;
        std::string line = fmt::format("[{}] {}", number, label);
        // Being unavailable takes the place of the role's note; the two are not shown together.
        if (!usable)
            line += fmt::format(" ({})", TEXT_UNAVAILABLE);
        else if (role && role->kind == TextRole::Kind::Note && !role->note.empty())
            line += fmt::format(" ({})", role->note);
        screen.controls.push_back({kind, Ref<Component>(&c), number, usable, line, "", ""});
    }

    bool ansi;
    // The last number given out, shared by buttons, toggles and links so that a number names one
    // control on the screen.
    int numbered = 0;
    std::vector<TextControl> links;
};

}  // namespace

std::string TerminalText(const std::vector<RichRun>& runs, RichColor baseColor, bool ansi) {
    std::string out;
    for (const auto& r : runs) {
        // The text's own controls are escaped before any style is put around it: the styles
        // are then the only escape sequences, and each character shown takes its column.
        std::string piece = r.kind == RichRun::Kind::Text ? Utf8::EscapeControls(r.text)
                            : r.kind == RichRun::Kind::Sprite
                                ? "[" + Utf8::EscapeControls(r.text) + "]"
                                : "\n";
        // The label's own colour is the page's, not the terminal's: only markup colours show.
        bool coloured = r.style.color != baseColor;
        // Line breaks stay outside any style, so wrapping can split the text at them without
        // meeting a sequence.
        if (!ansi || r.kind == RichRun::Kind::LineBreak ||
            (!r.style.bold && !r.style.italic && !coloured)) {
            out += piece;
            continue;
        }
        std::string codes;
        if (r.style.bold) codes += "1;";
        if (r.style.italic) codes += "3;";
        // Red, green and blue are read from the top three bytes: 0xFF800000 gives 38;2;255;128;0.
        if (coloured)
            codes += fmt::format("38;2;{};{};{};", r.style.color >> 24, (r.style.color >> 16) & 255,
                                 (r.style.color >> 8) & 255);
        // Drops the last semicolon. `codes` cannot be empty here, because the test above let
        // through only runs with at least one style.
        codes.pop_back();
        out += "\x1b[" + codes + "m" + piece + "\x1b[0m";
    }
    return out;
}

// Unwrapped on purpose of comparison: TextPlayer checks this string against the last one printed,
// so a new terminal width alone does not count as a change.
std::string TextScreen::Render() const {
    std::string out;
    for (const auto& b : blocks) out += b.text + "\n";
    return out + RenderControls();
}

// Entries are gathered on one closing line wherever they stand among the controls.
std::string TextScreen::RenderControls() const {
    std::string out, entries;
    for (const auto& c : controls) {
        if (c.kind != TextControl::Kind::Entry)
            out += c.line + "\n";
        else
            entries += (entries.empty() ? "" : " · ") + c.line;
    }
    return entries.empty() ? out : out + entries + "\n";
}

// Fields, drop-downs and entries carry number 0, which the test for a positive number keeps from
// matching. The pointer refers into `controls` and lasts only as long as that list is left alone.
const TextControl* TextScreen::Numbered(int number) const {
    for (const auto& c : controls)
        if (number > 0 && c.number == number) return &c;
    return nullptr;
}

const TextControl* TextScreen::Entry(const std::string& word) const {
    for (const auto& c : controls)
        if (c.kind == TextControl::Kind::Entry && c.word == word) return &c;
    return nullptr;
}

// First in walk order, usable or not; the caller has to check whether it takes input.
const TextControl* TextScreen::First(TextControl::Kind kind) const {
    for (const auto& c : controls)
        if (c.kind == kind) return &c;
    return nullptr;
}

const TextControl* TextScreen::OpenField() const {
    for (const auto& c : controls)
        if (c.kind == TextControl::Kind::InputField && c.usable && c.prompt) return &c;
    return nullptr;
}

namespace {

// The room a piece of text takes on a terminal: its code points, ANSI escapes left out.
int Columns(std::string_view s) {
    int n = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // Skips from the escape to its final letter, which the loop's own increment then steps
        // over: bold "ciao" counts 4.
        if (s[i] == '\x1b' && i + 1 < s.size() && s[i + 1] == '[') {
            i += 2;
            while (i < s.size() && !(s[i] >= '@' && s[i] <= '~')) ++i;
            continue;
        }
        // UTF-8 continuation bytes are not counted, so "è", two bytes long, takes one column.
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) ++n;
    }
    return n;
}

// Fills lines greedily. With width 10 and indent 4, "uno due" uses 7; "tre" would make 11, so it
// goes to a new line after four spaces. A word wider than the line is not split.
void WrapLine(std::string_view line, int width, int indent, std::string& out) {
    int used = 0;
    bool first = true;
    std::size_t i = 0;
    while (i < line.size()) {
        std::size_t end = line.find(' ', i);
        if (end == std::string_view::npos) end = line.size();
        std::string_view word = line.substr(i, end - i);
        i = end + 1;
        if (word.empty() && end < line.size()) {
            // Runs of spaces are the author's: kept while they fit.
            if (used < width) {
                out += ' ';
                ++used;
            }
            continue;
        }
        int w = Columns(word);
        if (!first && used + 1 + w > width) {
            out += '\n' + std::string(indent, ' ');
            used = indent;
        } else if (!first) {
            out += ' ';
            ++used;
        }
        out += word;
        used += w;
        first = false;
    }
}

}  // namespace

std::string WrapText(const std::string& text, int width, int indent) {
    if (width <= 0) return text;
    // At least half the width is left for text: an indent of 16 at width 20 becomes 10.
    indent = std::clamp(indent, 0, width / 2);
    std::string out;
    std::size_t start = 0;
    // Each line of the input is wrapped by itself, and only its continuations are indented. A
    // final newline is kept: the empty line after it adds nothing.
    while (true) {
        std::size_t nl = text.find('\n', start);
        std::string_view line(text.data() + start,
                              (nl == std::string::npos ? text.size() : nl) - start);
        WrapLine(line, width, indent, out);
        if (nl == std::string::npos) break;
        out += '\n';
        start = nl + 1;
    }
    return out;
}

TextScreen ComposeTextScreen(Engine& engine, bool ansi) {
    std::vector<Element*> roots = engine.Roots();
    // Higher sorting orders come later, and so do their numbers; a root without a canvas counts as
    // 0. The sort is stable so that equal roots keep the engine's order and the numbering does not
    // jump between screens.
    std::stable_sort(roots.begin(), roots.end(), [](Element* a, Element* b) {
        auto order = [](Element* e) {
            auto* c = e->GetComponent<Canvas>();
            return c ? c->sortingOrder : 0;
        };
        return order(a) < order(b);
    });
    Composer composer(ansi);
    for (Element* root : roots) composer.Walk(*root, 1);
    composer.Finish();
    return std::move(composer.screen);
}

}  // namespace bivio
