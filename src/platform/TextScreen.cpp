/*
 * Turns the element tree into the text and control lines a terminal shows. ComposeTextScreen
 * orders the roots and sends them through one Composer, whose Walk goes down the tree carrying the
 * alpha and collects label text and controls. One counter runs through all the roots, so a number
 * names one control on the whole screen. Labels pass through TerminalText, which writes parsed
 * rich text plain or with ANSI codes. Render, Numbered and First read the finished screen without
 * going back to the tree.
 */
#include "platform/TextScreen.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/CanvasGroup.h"
#include "platform/Dropdown.h"
#include "platform/Engine.h"
#include "platform/InputField.h"
#include "platform/Label.h"
#include "platform/Toggle.h"
#include "platform/UiLayout.h"

namespace bivio {

namespace {

// The most options a drop-down's line lists.
constexpr std::size_t TEXT_LIST_ROWS = 20;

// Gives null for a disabled component too, so Walk treats a disabled control as absent and goes on
// to the element's children.
template <class T>
T* Enabled(const Element& e) {
    T* c = e.GetComponent<T>();
    return c && c->IsEnabled() ? c : nullptr;
}

std::string OneLine(std::string s) {
    std::replace(s.begin(), s.end(), '\n', ' ');
    return s;
}

std::string LabelText(const Label& label, bool ansi) {
    return TerminalText(ParseRichText(label.text, LabelStyle(label, label.fontSize)),
                        ToRichColor(label.color), ansi);
}

// The first visible label in the element's hierarchy.
std::string FirstLabelText(const Element& e, bool ansi) {
    auto* label = e.GetComponentInChildren<Label>();
    return label ? OneLine(LabelText(*label, ansi)) : std::string();
}

class Composer {
  public:
    explicit Composer(bool ansi) : ansi(ansi) {}

    // Adds the element and what lies below it in tree order. A control ends the descent, so that
    // labels inside it are not printed a second time as page text; a plain label does not. If one
    // element has several controls, the first one tested wins.
    void Walk(Element& e, float parentAlpha) {
        if (!e.ActiveSelf()) return;
        float alpha = parentAlpha;
        // Group alphas multiply on the way down: 0.5 inside 0.5 gives 0.25. A group with
        // `ignoreParentGroups` starts again from 1.
        if (auto* g = Enabled<CanvasGroup>(e))
            alpha = (g->ignoreParentGroups ? 1 : alpha) * g->Alpha();
        if (alpha <= 0) return;

        if (auto* b = Enabled<Button>(e)) {
            AddClickable(TextControl::Kind::Button, b, b->TakesInput(), FirstLabelText(e, ansi));
            return;
        }
        if (auto* t = Enabled<Toggle>(e)) {
            AddClickable(TextControl::Kind::Toggle, t, t->TakesInput(),
                         FirstLabelText(e, ansi) + (t->IsOn() ? " (sì)" : " (no)"));
            return;
        }
        if (auto* f = Enabled<InputField>(e)) {
            std::string shown;
            if (!f->ShowsPlaceholder()) {
                auto* l = f->textComponent.Get();
                shown = l ? OneLine(LabelText(*l, ansi)) : f->Text();
            } else if (auto* p = f->placeholder.Get()) {
                shown = OneLine(LabelText(*p, ansi));
            }
            // Input fields and drop-downs get number 0 and leave the counter alone, since they are
            // not picked by number.
            screen.controls.push_back({TextControl::Kind::InputField, Ref<Component>(f), 0,
                                       fmt::format("{{{}}}", shown), ""});
            return;
        }
        if (auto* d = Enabled<Dropdown>(e)) {
            std::string line = fmt::format("<{}>", d->CaptionText());
            const auto& options = d->Options();
            // A long list shows the options around the chosen one (`pick N` takes any).
            const std::size_t n = options.size();
            std::size_t from = 0, to = n;
            if (n > TEXT_LIST_ROWS) {
                const std::size_t value = static_cast<std::size_t>(std::max(0, d->Value()));
                // Lists ten options before the chosen one where the ends allow it. With 50
                // options, value 30 gives min(20, 30) = 20, so entries 21 to 40; value 48 gives
                // min(38, 30) = 30, so 31 to 50. For value 3 the unsigned subtraction would wrap,
                // so the test gives 0 instead.
                from = std::min(value > TEXT_LIST_ROWS / 2 ? value - TEXT_LIST_ROWS / 2 : 0,
                                n - TEXT_LIST_ROWS);
                to = from + TEXT_LIST_ROWS;
            }
            if (from > 0) line += " (…";
            // Option 0 opens the bracket; when the list starts later, the line above has already
            // opened it and a bar follows.
            for (std::size_t i = from; i < to; ++i)
                line += fmt::format("{}{}: {}", i > 0 ? " | " : " (", i + 1, options[i]);
            if (to < n) line += " | …";
            if (n > TEXT_LIST_ROWS) line += fmt::format("; {} voci", n);
            if (!options.empty()) line += ")";
            screen.controls.push_back(
                {TextControl::Kind::Dropdown, Ref<Component>(d), 0, line, ""});
            return;
        }
        if (auto* label = Enabled<Label>(e); label && !label->text.empty()) {
            std::string text = LabelText(*label, ansi);
            if (!text.empty()) screen.text += text + "\n";
            if (label->OnLinkClicked.HasSubscribers()) AddLinks(*label);
        }
        for (Element* child : e.Children()) Walk(*child, alpha);
    }

    TextScreen screen;

  private:
    // One numbered line per stretch of the text inside one link.
    void AddLinks(Label& label) {
        std::vector<std::pair<std::string, std::string>> links;  // (identifier, text)
        bool inLink = false;
        for (const RichRun& r : ParseRichText(label.text, LabelStyle(label, label.fontSize))) {
            const std::string& id = r.style.link;
            if (id.empty()) {
                inLink = false;
                continue;
            }
            // Styling inside a link splits it into several runs, which are joined while the
            // identifier stays the same. Text outside a link ends the stretch: "a" and "b" in link
            // x, "c" in none, "d" in x give two lines, "ab" and "d".
            if (!inLink || links.back().first != id) links.emplace_back(id, "");
            inLink = true;
            links.back().second += r.kind == RichRun::Kind::Text     ? r.text
                                   : r.kind == RichRun::Kind::Sprite ? "[" + r.text + "]"
                                                                     : " ";
        }
        // A link takes input as a button does: not under a layer that blocks the controls
        // (a dialog over the paragraph).
        bool usable = CanvasGroup::GroupsTakeInput(label.GetElement());
        for (auto& [id, text] : links) {
            int number = usable ? ++numbered : 0;
            std::string mark = usable ? std::to_string(number) : "x";
            screen.controls.push_back({TextControl::Kind::Link, Ref<Component>(&label), number,
                                       fmt::format("[{}] {} (link)", mark, text), id});
        }
    }

    // A control that takes no input shows x and uses up no number, so the usable ones are numbered
    // without gaps.
    void AddClickable(TextControl::Kind kind, Component* c, bool usable, std::string label) {
        int number = usable ? ++numbered : 0;
        std::string mark = usable ? std::to_string(number) : "x";
        screen.controls.push_back(
            {kind, Ref<Component>(c), number, fmt::format("[{}] {}", mark, label), ""});
    }

    bool ansi;
    int numbered = 0;
};

}  // namespace

std::string TerminalText(const std::vector<RichRun>& runs, RichColor baseColor, bool ansi) {
    std::string out;
    for (const auto& r : runs) {
        std::string piece = r.kind == RichRun::Kind::Text     ? r.text
                            : r.kind == RichRun::Kind::Sprite ? "[" + r.text + "]"
                                                              : "\n";
        // The label's own colour is the page's, not the terminal's: only markup colours show.
        bool coloured = r.style.color != baseColor;
        if (!ansi || r.kind == RichRun::Kind::LineBreak ||
            (!r.style.bold && !r.style.italic && !coloured)) {
            out += piece;
            continue;
        }
        std::string codes;
        if (r.style.bold) codes += "1;";
        if (r.style.italic) codes += "3;";
        // Red is in the top byte, then green and blue; the lowest byte is left out. 0xFF8000FF
        // gives 38;2;255;128;0.
        if (coloured)
            codes += fmt::format("38;2;{};{};{};", r.style.color >> 24, (r.style.color >> 16) & 255,
                                 (r.style.color >> 8) & 255);
        // Drops the last semicolon: "1;3;" becomes "1;3". `codes` is not empty here, because a run
        // without any style took the branch above.
        codes.pop_back();
        out += "\x1b[" + codes + "m" + piece + "\x1b[0m";
    }
    return out;
}

std::string TextScreen::Render() const {
    std::string out = text;
    for (const auto& c : controls) out += c.line + "\n";
    return out;
}

// Controls that cannot be picked by number carry 0, so asking for 0 finds nothing. The result
// points into `controls` and is valid while that vector is unchanged.
const TextControl* TextScreen::Numbered(int number) const {
    for (const auto& c : controls)
        if (number > 0 && c.number == number) return &c;
    return nullptr;
}

const TextControl* TextScreen::First(TextControl::Kind kind) const {
    for (const auto& c : controls)
        if (c.kind == kind) return &c;
    return nullptr;
}

TextScreen ComposeTextScreen(Engine& engine, bool ansi) {
    std::vector<Element*> roots = engine.Roots();
    // The stable sort keeps roots of equal order as the engine lists them. A root without a canvas
    // counts as 0.
    std::stable_sort(roots.begin(), roots.end(), [](Element* a, Element* b) {
        auto order = [](Element* e) {
            auto* c = e->GetComponent<Canvas>();
            return c ? c->sortingOrder : 0;
        };
        return order(a) < order(b);
    });
    Composer composer(ansi);
    for (Element* root : roots) composer.Walk(*root, 1);
    return std::move(composer.screen);
}

}  // namespace bivio
