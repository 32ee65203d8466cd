#include "script/LineReader.h"

#include <algorithm>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "base/Utf8.h"
#include "model/Limits.h"
#include "model/Validator.h"
#include "script/ScriptError.h"

namespace bivio {

LineReader::LineReader(std::string_view t, std::string_view f, std::string_view m, Validator* v)
    : text(t), file(f), validator(v) {
    if (text.size() > Limits::MAX_SCRIPT_BYTES)
        throw ScriptError(file, 0, {},
                          "File troppo grande (" + std::to_string(text.size()) +
                              " byte, il massimo è " + std::to_string(Limits::MAX_SCRIPT_BYTES) +
                              ")");
    std::copy_n(m.begin(), std::min(m.size(), std::size(marks)), marks);
    if (text.starts_with("\xEF\xBB\xBF")) pos = 3;
    // Line ends are ASCII and so never inside a character: the first invalid byte of the
    // whole text is the first of the first line that is not UTF-8.
    invalidAt = pos + Utf8::FirstInvalid(text.substr(pos));
}

bool LineReader::Next(std::string_view& line) {
    // Without a validator nothing is said of controls, and the pass does not look for them.
    return validator ? Read<true>(line) : Read<false>(line);
}

namespace {

// Whether the line holds a C1 control (U+0080 to U+009F: 0xC2 and a byte up to 0x9F).
bool HasC1(std::string_view line) {
    const char* p = line.data();
    const char* end = p + line.size();
    while (
        (p = static_cast<const char*>(std::memchr(p, '\xC2', static_cast<std::size_t>(end - p))))) {
        if (++p < end && static_cast<unsigned char>(*p) <= 0x9F) return true;
    }
    return false;
}

}  // namespace

template <bool controls>
bool LineReader::Read(std::string_view& line) {
    if (pos >= text.size()) return false;
    const char* p = text.data() + pos;
    const std::size_t rest = text.size() - pos;
    // The line's end, its marks and its non-ASCII bytes are found in one pass, sixteen bytes
    // at a time.
    std::size_t i = 0, length = rest;
    bool mark = false, high = false, control = false;
#if defined(__SSE2__)
    const __m128i lf = _mm_set1_epi8('\n'), cr = _mm_set1_epi8('\r');
    const __m128i m0 = _mm_set1_epi8(marks[0]), m1 = _mm_set1_epi8(marks[1]),
                  m2 = _mm_set1_epi8(marks[2]);
    const __m128i lastC0 = _mm_set1_epi8(0x1F), tab = _mm_set1_epi8('\t'),
                  del = _mm_set1_epi8(0x7F);
    // Marks and high bytes of the whole blocks are gathered as vectors and looked at once;
    // only the line ends are tested block by block.
    __m128i marksSeen = _mm_setzero_si128(), bytesSeen = _mm_setzero_si128(),
            controlsSeen = _mm_setzero_si128();
    auto marksOf = [&](__m128i v) {
        return _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, m0), _mm_cmpeq_epi8(v, m1)),
                            _mm_cmpeq_epi8(v, m2));
    };
    auto endsOf = [&](__m128i v) {
        return _mm_or_si128(_mm_cmpeq_epi8(v, lf), _mm_cmpeq_epi8(v, cr));
    };
    // The C0 controls but the tab, and DEL (the line ends are cut off by the caller); the C1
    // ones are non-ASCII, looked for only in a line that has such bytes.
    auto controlsOf = [&](__m128i v) {
        const __m128i c0 = _mm_cmpeq_epi8(_mm_min_epu8(v, lastC0), v);
        return _mm_or_si128(_mm_andnot_si128(_mm_cmpeq_epi8(v, tab), c0), _mm_cmpeq_epi8(v, del));
    };
    for (; i + 16 <= rest; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        const __m128i marked = marksOf(v);
        const auto ends = static_cast<unsigned>(_mm_movemask_epi8(endsOf(v)));
        if (ends) {
            const int at = __builtin_ctz(ends);
            const unsigned before = (1u << at) - 1;
            mark = (static_cast<unsigned>(_mm_movemask_epi8(marked)) & before) != 0;
            high = (static_cast<unsigned>(_mm_movemask_epi8(v)) & before) != 0;
            if constexpr (controls)
                control = (static_cast<unsigned>(_mm_movemask_epi8(controlsOf(v))) & before) != 0;
            length = i + static_cast<std::size_t>(at);
            break;
        }
        marksSeen = _mm_or_si128(marksSeen, marked);
        bytesSeen = _mm_or_si128(bytesSeen, v);
        if constexpr (controls) controlsSeen = _mm_or_si128(controlsSeen, controlsOf(v));
    }
    mark = mark || _mm_movemask_epi8(marksSeen) != 0;
    high = high || _mm_movemask_epi8(bytesSeen) != 0;
    control = control || _mm_movemask_epi8(controlsSeen) != 0;
    if (i + 16 > rest)
#endif
    {
        for (; i < rest; ++i) {
            const char c = p[i];
            if (c == '\n' || c == '\r') {
                length = i;
                break;
            }
            mark = mark || c == marks[0] || c == marks[1] || c == marks[2];
            high = high || static_cast<unsigned char>(c) >= 0x80;
            if constexpr (controls)
                control = control || Utf8::IsControl(static_cast<unsigned char>(c));
        }
    }
    const std::size_t end = pos + length;
    line = text.substr(pos, length);
    hasMark = mark;
    nonAscii = high;
    pos = end + 1;
    if (end < text.size() && text[end] == '\r' && pos < text.size() && text[pos] == '\n') ++pos;
    ++lineNumber;
    const bool valid = end <= invalidAt;
    // The line holds the text's first invalid byte: the next one is looked for past it, so
    // a caller that goes on after the error gets each later line judged on its own.
    if (!valid)
        invalidAt = pos < text.size() ? pos + Utf8::FirstInvalid(text.substr(pos)) : text.size();
    if (line.size() > Limits::MAX_LINE_BYTES)
        throw ScriptError(file, lineNumber, std::string(line),
                          "Riga troppo lunga (" + std::to_string(line.size()) +
                              " byte, il massimo è " + std::to_string(Limits::MAX_LINE_BYTES) +
                              "): dividerla o accorciarla");
    if (!valid) throw ScriptError(file, lineNumber, std::string(line), std::string(NOT_UTF8));
    if constexpr (controls)
        if (control || (high && HasC1(line))) WarnControls(line);
    return true;
}

void LineReader::WarnControls(std::string_view line) const {
    // Each control once, in the order they come, as the terminal shows them.
    std::string codes;
    int count = 0;
    std::string_view seen[32 + 1 + 32];
    for (std::size_t i = 0; i < line.size(); ++i) {
        const auto b = static_cast<unsigned char>(line[i]);
        std::size_t n = 0;
        if (b < 0x80)
            n = Utf8::IsControl(b) ? 1 : 0;
        else if (b == 0xC2 && i + 1 < line.size() &&
                 static_cast<unsigned char>(line[i + 1]) <= 0x9F)
            n = 2;  // U+0080 to U+009F (the line is valid UTF-8: a continuation byte follows)
        if (n == 0) continue;
        const std::string_view control = line.substr(i, n);
        i += n - 1;
        if (std::find(seen, seen + count, control) != seen + count) continue;
        seen[count++] = control;
        codes += (codes.empty() ? "" : ", ") + Utf8::EscapeControls(control);
    }
    if (count == 0) return;
    validator->AddWarning(std::string("Questa linea contiene ") +
                              (count == 1 ? "un carattere" : "caratteri") + " di controllo (" +
                              codes + "), controllare la linea: '" + Utf8::EscapeControls(line) +
                              "'",
                          lineNumber);
}

}  // namespace bivio
