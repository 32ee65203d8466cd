// A compiled PCRE2 pattern with UTF and Unicode properties on (so \w matches accented
// letters): compiled on first use, JIT-compiled where the machine allows once it is used
// often. Make once (class-wide constants) and match many times, from any thread. Matches search
// anywhere unless the pattern itself starts with "^".
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct pcre2_real_code_8;

namespace bivio {

// Matching gave up (match, depth or heap limit, out of memory) before it could tell whether
// the subject matches.
class RegexLimitError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class RegexMatch {
  public:
    // Group 0 is the whole match. An unset group reads as empty.
    std::string_view Group(std::size_t i) const;
    std::string GroupStr(std::size_t i) const { return std::string(Group(i)); }
    bool HasGroup(std::size_t i) const;
    std::size_t Begin(std::size_t i = 0) const;
    std::size_t End(std::size_t i = 0) const;
    std::size_t GroupCount() const { return count; }

    // For a matcher that agrees with a pattern without running it: `groups` groups (the
    // pattern's captures and the whole match), every one unset until Set.
    void Reset(std::string_view matched, std::size_t groups);
    void Set(std::size_t i, std::size_t begin, std::size_t end) { Spans()[i] = {begin, end}; }
    void Unset(std::size_t i) { Spans()[i] = {unset, unset}; }

  private:
    friend class Regex;
    using Span = std::pair<std::size_t, std::size_t>;
    static constexpr std::size_t unset = static_cast<std::size_t>(-1);
    // Most patterns have few groups: their spans live inline, with no allocation per match.
    static constexpr std::size_t inlineSpans = 12;
    Span* Spans() { return count <= inlineSpans ? small.data() : large.data(); }
    const Span* Spans() const { return count <= inlineSpans ? small.data() : large.data(); }
    std::string_view subject;
    std::size_t count = 0;
    std::array<Span, inlineSpans> small{};
    std::vector<Span> large;
};

class Regex {
  public:
    enum Options : unsigned { None = 0, IgnoreCase = 1 };

    // A pattern that does not compile is a bug of ours: it throws std::logic_error.
    explicit Regex(std::string_view pattern, unsigned options = None);
    ~Regex();
    Regex(const Regex&) = delete;
    Regex& operator=(const Regex&) = delete;
    Regex(Regex&& other) noexcept;

    // Subjects must be valid UTF-8 when `trustedUtf8` is set (the caller checked the whole
    // text once); otherwise an invalid subject simply does not match. A subject on which the
    // engine hits its limits throws RegexLimitError.
    bool IsMatch(std::string_view subject, bool trustedUtf8 = false) const;
    std::optional<RegexMatch> Match(std::string_view subject, std::size_t offset = 0,
                                    bool trustedUtf8 = false) const;
    // Match into an existing record (no copy of it); false, and `m` unspecified, on no match.
    bool MatchInto(RegexMatch& m, std::string_view subject, std::size_t offset = 0,
                   bool trustedUtf8 = false) const;
    // Every non-overlapping match, left to right.
    std::vector<RegexMatch> Matches(std::string_view subject, bool trustedUtf8 = false) const;

    const std::string& Pattern() const { return pattern; }

    // True when the bytes are valid UTF-8.
    static bool IsValidUtf8(std::string_view text);

  private:
    int Run(std::string_view subject, std::size_t offset, bool trusted) const;
    pcre2_real_code_8* Code() const;
    void Compile() const;
    void Jit() const;
    std::string pattern;
    unsigned options;
    // Compiled on first use; given machine code once it is used often.
    mutable std::once_flag compiled;
    mutable pcre2_real_code_8* code = nullptr;
    mutable std::size_t groups = 0;
    mutable std::atomic<unsigned> uses{0};
    mutable std::atomic<pcre2_real_code_8*> jitted{nullptr};
};

}  // namespace bivio
