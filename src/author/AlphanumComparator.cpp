#include "author/AlphanumComparator.h"

#include <unicode/utf8.h>

#include <cstring>
#include <string>

#include "author/IcuModule.h"

namespace bivio {

namespace {

// A decimal digit of any script, and its value; without ICU, ASCII's.
bool IsDigit(char32_t c) {
    const IcuApi* icu = Icu();
    return icu ? icu->u_isdigit(static_cast<UChar32>(c)) != 0 : c >= '0' && c <= '9';
}
int DigitValue(char32_t c) {
    const IcuApi* icu = Icu();
    return icu ? icu->u_charDigitValue(static_cast<UChar32>(c)) : static_cast<int>(c - '0');
}

struct Chunk {
    std::string_view text;
    bool digits = false;
};

char32_t At(std::string_view s, std::size_t i, std::size_t& next) {
    UChar32 c = 0;
    int32_t pos = static_cast<int32_t>(i);
    U8_NEXT(reinterpret_cast<const uint8_t*>(s.data()), pos, static_cast<int32_t>(s.size()), c);
    next = static_cast<std::size_t>(pos);
    // A byte that is no UTF-8 counts as a character of its own that is no digit.
    return c < 0 ? 0xFFFD : static_cast<char32_t>(c);
}

Chunk NextChunk(std::string_view s, std::size_t& pos) {
    std::size_t start = pos, next = pos;
    char32_t first = At(s, pos, next);
    pos = next;
    while (pos < s.size()) {
        char32_t c = At(s, pos, next);
        if (!AlphanumComparator::InChunk(c, first)) break;
        pos = next;
    }
    return {s.substr(start, pos - start), IsDigit(first)};
}

// Runs of any length compare by value: leading zeros go, then the longer is larger, then the
// digits in order. Each digit counts by its value, whichever script writes it.
int CompareNumbers(std::string_view a, std::string_view b) {
    auto values = [](std::string_view s) {
        std::string digits;
        for (std::size_t i = 0, next = 0; i < s.size(); i = next) {
            int v = DigitValue(At(s, i, next));
            if (digits.empty() && v == 0) continue;
            digits += static_cast<char>('0' + v);
        }
        return digits;
    };
    std::string x = values(a), y = values(b);
    if (x.size() != y.size()) return x.size() < y.size() ? -1 : 1;
    int c = x.compare(y);
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

}  // namespace

void AlphanumComparator::Closer::operator()(UCollator* c) const {
    Icu()->ucol_close(c);
}

AlphanumComparator::AlphanumComparator() {
    const IcuApi* icu = Icu();
    if (!icu) return;
    const char* locale = icu->uloc_getDefault();
    // The C locale is no culture: it gets the root order rather than the POSIX one, which
    // would put every capital before every small letter.
    if (!locale || std::strcmp(locale, "en_US_POSIX") == 0 || std::strcmp(locale, "c") == 0)
        locale = "";
    UErrorCode status = U_ZERO_ERROR;
    UCollator* made = icu->ucol_open(locale, &status);
    if (U_FAILURE(status)) {
        if (made) icu->ucol_close(made);
        made = nullptr;
    }
    collator.reset(made);
}

AlphanumComparator::~AlphanumComparator() = default;
AlphanumComparator::AlphanumComparator(AlphanumComparator&&) noexcept = default;
AlphanumComparator& AlphanumComparator::operator=(AlphanumComparator&&) noexcept = default;

bool AlphanumComparator::InChunk(char32_t ch, char32_t otherCh) {
    return IsDigit(ch) == IsDigit(otherCh);
}

int AlphanumComparator::Compare(std::string_view x, std::string_view y) const {
    std::size_t i = 0, j = 0;
    while (i < x.size() || j < y.size()) {
        if (i >= x.size()) return -1;
        if (j >= y.size()) return 1;
        Chunk a = NextChunk(x, i), b = NextChunk(y, j);
        int result = 0;
        if (a.digits && b.digits) {
            result = CompareNumbers(a.text, b.text);
        } else if (collator) {
            UErrorCode status = U_ZERO_ERROR;
            result = Icu()->ucol_strcollUTF8(collator.get(), a.text.data(),
                                             static_cast<int32_t>(a.text.size()), b.text.data(),
                                             static_cast<int32_t>(b.text.size()), &status);
            if (U_FAILURE(status)) result = a.text.compare(b.text);
        } else {
            result = a.text.compare(b.text);
        }
        if (result != 0) return result < 0 ? -1 : 1;
    }
    return 0;
}

}  // namespace bivio
