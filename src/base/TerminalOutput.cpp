#include "base/TerminalOutput.h"

#include "base/Utf8.h"

namespace bivio {

namespace {

// The length of the SGR sequence that starts at `text[i]` (an ESC), 0 when none does; in
// `partial`, whether the text ends inside what may still become one.
std::size_t StyleAt(std::string_view text, std::size_t i, bool& partial) {
    partial = false;
    std::size_t j = i + 1;
    if (j == text.size()) {
        partial = true;
        return 0;
    }
    if (text[j] != '[') return 0;
    for (++j; j < text.size(); ++j) {
        const char c = text[j];
        if (c == 'm') return j + 1 - i;
        if (c != ';' && (c < '0' || c > '9')) return 0;
    }
    partial = true;
    return 0;
}

}  // namespace

std::string TerminalSafe(std::string_view text, bool styles) {
    if (!styles) return Utf8::EscapeControls(text);
    std::string out;
    std::size_t from = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\x1b') continue;
        bool partial = false;
        const std::size_t n = StyleAt(text, i, partial);
        if (n == 0) continue;
        out += Utf8::EscapeControls(text.substr(from, i - from));
        out += text.substr(i, n);
        i += n - 1;
        from = i + 1;
    }
    return out + Utf8::EscapeControls(text.substr(from));
}

void TerminalOutput::Buffer::Forward(bool all) {
    std::size_t end = pending.size();
    if (styles && !all) {
        // A style sequence cut by the end of what came so far waits for the rest.
        const std::size_t esc = pending.rfind('\x1b');
        bool partial = false;
        if (esc != std::string::npos && StyleAt(pending, esc, partial) == 0 && partial) end = esc;
    }
    // A C1 character cut after its first byte, likewise.
    if (!all && end > 0 && end == pending.size() && pending.back() == '\xc2') --end;
    if (end == 0) return;
    to << TerminalSafe(std::string_view(pending).substr(0, end), styles);
    pending.erase(0, end);
}

TerminalOutput::Buffer::int_type TerminalOutput::Buffer::overflow(int_type c) {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    pending += traits_type::to_char_type(c);
    Forward(false);
    return c;
}

std::streamsize TerminalOutput::Buffer::xsputn(const char* s, std::streamsize n) {
    pending.append(s, static_cast<std::size_t>(n));
    Forward(false);
    return n;
}

int TerminalOutput::Buffer::sync() {
    Forward(true);
    to.flush();
    return to ? 0 : -1;
}

TerminalOutput::TerminalOutput(std::ostream& to, bool styles)
    : std::ostream(nullptr), buffer(std::make_unique<Buffer>(to, styles)) {
    rdbuf(buffer.get());
}

TerminalOutput::~TerminalOutput() {
    buffer->Forward(true);
}

}  // namespace bivio
