#include "script/EnumHelper.h"

#include "base/Regex.h"

namespace bivio::detail {

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    // Member names are ASCII: a word equals one when it has the same length and its bytes
    // fold to the same ASCII letters. Non-ASCII bytes never fold onto ASCII letters except
    // through special cases (the Kelvin sign, the long s) that no member name contains
    // besides "K"/"S" spelled in ASCII; those are compared with the regex engine's folding.
    // A character that folds onto an ASCII letter takes two bytes or more: a word no longer
    // than the name matches it byte for byte or not at all.
    if (a.size() < b.size()) return false;
    if (a.size() == b.size()) {
        bool same = true;
        for (std::size_t i = 0; i < a.size() && same; ++i) {
            unsigned char x = static_cast<unsigned char>(a[i]);
            unsigned char y = static_cast<unsigned char>(b[i]);
            if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x - 'A' + 'a');
            if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y - 'A' + 'a');
            same = x == y;
        }
        return same;
    }
    bool ascii = true;
    for (char c : a) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    if (ascii) return false;
    // Rare path: let PCRE2's Unicode case folding decide.
    std::string pattern = "^(?:";
    for (char c : b) {
        if (c == '_' || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
            pattern += c;
        else
            return false;
    }
    pattern += ")$";
    return Regex(pattern, Regex::IgnoreCase).IsMatch(a);
}

std::string UnknownValueMessage(std::string_view word, std::span<const std::string_view> names) {
    std::string out =
        "Valore <b>" + std::string(word) + "</b> non riconosciuto, valori accettati: ";
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i) out += " - ";
        out += names[i];
    }
    return out;
}

}  // namespace bivio::detail
