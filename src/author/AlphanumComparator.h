// The natural order of paragraph labels for the navigator's list: a run of digits compares by
// its value, any other run by the locale's collation (ICU), so 2-bis comes after 2 and before
// 10, and 01 equals 1.
#pragma once

#include <memory>
#include <string_view>

struct UCollator;

namespace bivio {

class AlphanumComparator {
  public:
    // Collates with the process's locale (the root order under C or POSIX); without a
    // collator (ICU could not make one) the non-digit runs compare by code point.
    AlphanumComparator();
    ~AlphanumComparator();
    AlphanumComparator(AlphanumComparator&&) noexcept;
    AlphanumComparator& operator=(AlphanumComparator&&) noexcept;

    // Negative when x sorts first, 0 when they are equal in this order, positive otherwise.
    int Compare(std::string_view x, std::string_view y) const;
    bool operator()(std::string_view x, std::string_view y) const { return Compare(x, y) < 0; }

    // Both decimal digits, or both not.
    static bool InChunk(char32_t ch, char32_t otherCh);

  private:
    struct Closer {
        void operator()(UCollator* c) const;
    };
    std::unique_ptr<UCollator, Closer> collator;
};

}  // namespace bivio
