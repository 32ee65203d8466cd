/*
 * Filters typed text and keeps the label in step with what the field holds. Typing and backspace
 * edit a copy and pass it to `SetText`, which raises the change event only if the text differs.
 * The character limit and content type are applied only to typed text, so text set by code
 * bypasses both.
 */
#include "engine/controls/InputField.h"

#include <cctype>

#include "base/Regex.h"

namespace bivio {

namespace {
// Counts the bytes that are not UTF-8 continuations (10xxxxxx), so a two-byte letter counts once.
std::size_t CodePoints(std::string_view s) {
    std::size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// The length in bytes of the UTF-8 sequence that starts with `lead`.
std::size_t SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    // A stray continuation or invalid lead byte also gets 1; `Type` recognises it by a length of 1
    // with a value of 0x80 or more.
    return 1;
}
}  // namespace

void InputField::SetText(std::string value) {
    if (value == text) return;
    text = std::move(value);
    Refresh();
    OnValueChanged.Invoke(text);
}

void InputField::SetTextWithoutNotify(std::string value) {
    text = std::move(value);
    Refresh();
}

void InputField::Type(std::string_view typed) {
    if (!TakesInput()) return;
    std::string next = text;
    for (std::size_t i = 0; i < typed.size();) {
        // Capped at the bytes left, so a sequence cut off at the end is not read past the input.
        std::size_t len =
            std::min(SequenceLength(static_cast<unsigned char>(typed[i])), typed.size() - i);
        std::string_view ch = typed.substr(i, len);
        unsigned char c = static_cast<unsigned char>(ch[0]);
        // Only whole, valid characters are typed (what a field holds is always UTF-8): a
        // byte that starts none is dropped, and reading goes on from the next one.
        if (c >= 0x80 && (len == 1 || !Regex::IsValidUtf8(ch))) {
            ++i;
            continue;
        }
        i += len;
        // Checked against the text built so far: with a limit of 5 and 4 held, one more character
        // is taken and the rest of the input is dropped.
        if (characterLimit > 0 && CodePoints(next) >= static_cast<std::size_t>(characterLimit))
            break;
        bool ok = true;
        switch (contentType) {
            case ContentType::IntegerNumber:
                ok = std::isdigit(c) || (c == '-' && next.empty());
                break;
            case ContentType::DecimalNumber:
                // One separator in all: after "1.5" both '.' and ',' are refused.
                ok = std::isdigit(c) || (c == '-' && next.empty()) ||
                     ((c == '.' || c == ',') && next.find_first_of(".,") == std::string::npos);
                break;
            case ContentType::Alphanumeric:
                // Multi-byte characters all pass, since `isalnum` can judge only a single byte.
                ok = len > 1 || std::isalnum(c);
                break;
            default:
                ok = c >= 0x20 || len > 1;
        }
        if (ok) next.append(ch);
    }
    SetText(std::move(next));
}

void InputField::Backspace() {
    if (!TakesInput() || text.empty()) return;
    std::string next = text;
    // Steps back over continuation bytes to the lead byte, so a whole character goes: in a
    // three-byte text of "a" and a two-byte letter, the index moves from 2 to 1.
    std::size_t i = next.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(next[i]) & 0xC0) == 0x80) --i;
    next.erase(i);
    SetText(std::move(next));
}

void InputField::Submit() {
    if (!TakesInput()) return;
    OnSubmit.Invoke(text);
    OnEndEdit.Invoke(text);
}

void InputField::Refresh() {
    if (auto* l = textComponent.Get())
        l->text = contentType == ContentType::Password ? std::string(CodePoints(text), '*') : text;
}

}  // namespace bivio
