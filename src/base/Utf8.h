// Unicode helpers for UTF-8 text: lower-casing, trimming white space and caseless equality,
// one code point at a time (simple case mappings, no locale). Invalid bytes pass unchanged.
#pragma once

#include <string>
#include <string_view>

namespace bivio::Utf8 {

// The text with every letter in lower case ("CITTÀ" gives "città").
std::string ToLower(std::string_view text);

// True for the characters with the Unicode White_Space property (ASCII blanks, no-break
// space, the typographic spaces, line and paragraph separators…).
bool IsWhiteSpace(char32_t c);

// The text without white space (as IsWhiteSpace) at either end.
std::string_view Trim(std::string_view text);

// Equal code point by code point, ignoring letter case ("Spada" equals "sPADA").
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

// Where the first byte that does not begin a valid UTF-8 character (RFC 3629: no overlong
// forms, no surrogates, nothing past U+10FFFF) stands; the text's size when every one does.
std::size_t FirstInvalid(std::string_view text);
// The length of the valid character (by the same rules) that starts at `text[i]`, a byte of
// 0x80 or above; 0 when none does.
std::size_t ValidLengthAt(std::string_view text, std::size_t i);

// True for a character that a terminal obeys instead of showing: the C0 controls but the line
// feed and the tab (which the text's layout handles), DEL, and the C1 controls (U+0080 to
// U+009F).
bool IsControl(char32_t c);
// Whether the text holds such a character.
bool HasControls(std::string_view text);
// The text with each such character written as `\xHH`, HH its code in lower-case hexadecimal
// ("\x1b" for ESC, "\x9b" for U+009B), so that it shows instead of acting; everything else,
// bytes that are not UTF-8 included, stays as it is.
std::string EscapeControls(std::string_view text);

}  // namespace bivio::Utf8
