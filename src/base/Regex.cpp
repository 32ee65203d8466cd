#define PCRE2_CODE_UNIT_WIDTH 8
#include "base/Regex.h"

#include "base/Utf8.h"

#include <utility>

#include <pcre2.h>

#include <cstring>
#include <stdexcept>

namespace bivio {
namespace {

// One match-data block per thread, large enough for every pattern we use.
constexpr std::uint32_t maxPairs = 64;

pcre2_match_data* ThreadMatchData() {
    thread_local struct Holder {
        pcre2_match_data* data = pcre2_match_data_create(maxPairs, nullptr);
        ~Holder() { pcre2_match_data_free(data); }
    } holder;
    return holder.data;
}

// A JIT stack that grows up to 1 MiB, so long lines with repeated groups still match
// instead of running out of the small default stack; and a match limit a tenth of the
// library's default: script lines need a few thousand steps, and a pathological one
// (nested repeats over a long word) then gives up in a fraction of a second, not seconds.
pcre2_match_context* ThreadMatchContext() {
    thread_local struct Holder {
        pcre2_match_context* context = pcre2_match_context_create(nullptr);
        pcre2_jit_stack* stack = pcre2_jit_stack_create(32 * 1024, 1024 * 1024, nullptr);
        Holder() {
            pcre2_jit_stack_assign(context, nullptr, stack);
            pcre2_set_match_limit(context, 1'000'000);
        }
        ~Holder() {
            pcre2_match_context_free(context);
            pcre2_jit_stack_free(stack);
        }
    } holder;
    return holder.context;
}

bool IsUtfError(int rc) {
    return rc <= PCRE2_ERROR_UTF8_ERR1 && rc >= PCRE2_ERROR_UTF8_ERR21;
}

}  // namespace

std::string_view RegexMatch::Group(std::size_t i) const {
    if (i >= count || Spans()[i].first == unset) return {};
    return subject.substr(Spans()[i].first, Spans()[i].second - Spans()[i].first);
}

bool RegexMatch::HasGroup(std::size_t i) const {
    return i < count && Spans()[i].first != unset;
}

std::size_t RegexMatch::Begin(std::size_t i) const {
    return i < count ? Spans()[i].first : unset;
}

std::size_t RegexMatch::End(std::size_t i) const {
    return i < count ? Spans()[i].second : unset;
}

void RegexMatch::Reset(std::string_view matched, std::size_t groups) {
    subject = matched;
    count = groups;
    if (groups > inlineSpans) large.resize(groups);
    Span* spans = Spans();
    for (std::size_t i = 0; i < groups; ++i) spans[i] = {unset, unset};
}

Regex::Regex(std::string_view p, unsigned o) : pattern(p), options(o) {}

// Compiled on first use: the patterns are class-wide constants, and a command that reads no
// script (`--version`) should not pay for compiling them all at start.
pcre2_real_code_8* Regex::Code() const {
    std::call_once(compiled, [this] { Compile(); });
    return code;
}

void Regex::Compile() const {
    std::uint32_t flags = PCRE2_UTF | PCRE2_UCP;
    if (options & IgnoreCase) flags |= PCRE2_CASELESS;
    int err = 0;
    PCRE2_SIZE offset = 0;
    code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(), flags, &err,
                         &offset, nullptr);
    if (!code) {
        PCRE2_UCHAR buf[256];
        pcre2_get_error_message(err, buf, sizeof buf);
        throw std::logic_error("bad pattern '" + pattern + "' at " + std::to_string(offset) + ": " +
                               reinterpret_cast<const char*>(buf));
    }
    std::uint32_t count = 0;
    pcre2_pattern_info(code, PCRE2_INFO_CAPTURECOUNT, &count);
    if (count + 1 > maxPairs) throw std::logic_error("too many groups in '" + pattern + "'");
    groups = count + 1;
}

// A pattern used this often gets machine code of its own: compiling it costs some tens of
// matches, which a short book never makes, and a long one makes thousands of times over.
constexpr unsigned JIT_AFTER_USES = 64;

// The machine-code copy is made once, by the use that reaches the count, and published whole:
// matches on other threads go on with the interpreted code meanwhile.
void Regex::Jit() const {
    pcre2_real_code_8* copy = pcre2_code_copy(Code());
    if (copy && pcre2_jit_compile(copy, PCRE2_JIT_COMPLETE) == 0)
        jitted.store(copy, std::memory_order_release);
    else
        pcre2_code_free(copy);  // no JIT on this machine: the interpreter stays
}

Regex::~Regex() {
    pcre2_code_free(code);
    pcre2_code_free(jitted.load());
}

Regex::Regex(Regex&& other) noexcept : pattern(std::move(other.pattern)), options(other.options) {
    // This one compiles again on first use (patterns move while they are built, not later).
    pcre2_code_free(std::exchange(other.code, nullptr));
    pcre2_code_free(other.jitted.exchange(nullptr));
}

int Regex::Run(std::string_view subject, std::size_t offset, bool trusted) const {
    pcre2_real_code_8* fast = jitted.load(std::memory_order_acquire);
    pcre2_real_code_8* interpreted = fast ? nullptr : Code();
    if (!fast && uses.fetch_add(1, std::memory_order_relaxed) + 1 == JIT_AFTER_USES) Jit();
    auto* text = reinterpret_cast<PCRE2_SPTR>(subject.data());
    // A checked subject goes straight to the machine code, past the general entry's checks.
    int rc = fast && trusted ? pcre2_jit_match(fast, text, subject.size(), offset, 0,
                                               ThreadMatchData(), ThreadMatchContext())
                             : pcre2_match(fast ? fast : interpreted, text, subject.size(), offset,
                                           trusted ? PCRE2_NO_UTF_CHECK : 0, ThreadMatchData(),
                                           ThreadMatchContext());
    if (rc >= 0 || rc == PCRE2_ERROR_NOMATCH || (!trusted && IsUtfError(rc))) return rc;
    // A match or depth limit reached on a pathological subject: not a "no match", which
    // would silently read the line as something else.
    PCRE2_UCHAR buf[256];
    pcre2_get_error_message(rc, buf, sizeof buf);
    throw RegexLimitError(std::string("pattern '") + pattern +
                          "' could not finish: " + reinterpret_cast<const char*>(buf));
}

bool Regex::IsMatch(std::string_view subject, bool trusted) const {
    return Run(subject, 0, trusted) >= 0;
}

bool Regex::MatchInto(RegexMatch& m, std::string_view subject, std::size_t offset,
                      bool trusted) const {
    if (offset > subject.size()) return false;
    int rc = Run(subject, offset, trusted);
    if (rc < 0) return false;
    PCRE2_SIZE* ov = pcre2_get_ovector_pointer(ThreadMatchData());
    m.subject = subject;
    m.count = groups;
    if (groups > RegexMatch::inlineSpans) m.large.resize(groups);
    RegexMatch::Span* spans = m.Spans();
    for (std::size_t i = 0; i < groups; ++i) {
        if (i < static_cast<std::size_t>(rc) && ov[2 * i] != PCRE2_UNSET)
            spans[i] = {ov[2 * i], ov[2 * i + 1]};
        else
            spans[i] = {RegexMatch::unset, RegexMatch::unset};
    }
    return true;
}

std::optional<RegexMatch> Regex::Match(std::string_view subject, std::size_t offset,
                                       bool trusted) const {
    std::optional<RegexMatch> m(std::in_place);
    if (!MatchInto(*m, subject, offset, trusted)) m.reset();
    return m;
}

std::vector<RegexMatch> Regex::Matches(std::string_view subject, bool trusted) const {
    std::vector<RegexMatch> out;
    std::size_t pos = 0;
    while (pos <= subject.size()) {
        auto m = Match(subject, pos, trusted);
        if (!m) break;
        std::size_t end = m->End(0);
        if (end == m->Begin(0)) {
            // Empty match: step over one whole UTF-8 character.
            ++end;
            while (end < subject.size() &&
                   (static_cast<unsigned char>(subject[end]) & 0xC0) == 0x80)
                ++end;
        }
        out.push_back(std::move(*m));
        pos = end;
        trusted = true;  // the subject was checked (or trusted) on the first call
    }
    return out;
}

bool Regex::IsValidUtf8(std::string_view text) {
    // The rules the engine checks.
    return Utf8::FirstInvalid(text) == text.size();
}

}  // namespace bivio
