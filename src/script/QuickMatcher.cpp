#include "script/QuickMatcher.h"

#include <array>
#include <cstring>
#include <tuple>

namespace bivio {
namespace {

using A = QuickMatcher::Answer;

// What a character is to \s, \w and \d (which, with Unicode properties, take letters, digits
// and spaces of every script). ASCII is known exactly, and so is Latin-1's upper half (the
// accented letters of Italian, "è", "à"...: letters, but for the signs "×" and "÷"); any other
// non-ASCII character is unknown, and the matcher leaves the line to the pattern.
enum class Class : std::uint8_t { Space, Digit, Letter, Other, Unknown };

constexpr std::array<Class, 256> byteClass = [] {
    std::array<Class, 256> t{};
    for (int c = 0; c < 256; ++c) {
        Class k = Class::Other;
        if ((c >= 9 && c <= 13) || c == ' ')
            k = Class::Space;
        else if (c >= '0' && c <= '9')
            k = Class::Digit;
        else if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_')
            k = Class::Letter;
        else if (c >= 0x80)
            k = Class::Unknown;  // 0xC3 is looked at with the byte after it
        t[c] = k;
    }
    return t;
}();

struct Char {
    Class kind;
    std::uint8_t size;  // in bytes
};

inline Char ClassAt(std::string_view s, std::size_t i) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c == 0xC3 && i + 1 < s.size()) {
        const auto d = static_cast<unsigned char>(s[i + 1]);
        return {d == 0x97 || d == 0xB7 ? Class::Other : Class::Letter, 2};
    }
    return {byteClass[c], 1};
}

inline bool IsWord(Class c) {
    return c == Class::Digit || c == Class::Letter;
}

// Far below the engine's match limit: a line answered within it would never reach the limit
// in the engine either, and a line beyond it goes to the engine, limit and all.
constexpr int STEP_BUDGET = 4096;

// One matching of a pattern on a line.
struct Context {
    std::string_view line;
    RegexMatch& m;
    std::size_t begin = 0;
    int steps = 0;

    std::size_t Size() const { return line.size(); }
    bool OverBudget() { return ++steps > STEP_BUDGET; }
};

// A keyword written into the pattern, as a template argument.
template <std::size_t N>
struct Text {
    constexpr Text(const char (&text)[N]) {
        for (std::size_t i = 0; i < N; ++i) chars[i] = text[i];
    }
    constexpr std::string_view View() const { return {chars, N - 1}; }
    char chars[N];
};

// The steps a pattern is made of; a pattern is a chain of them, tried in the engine's order
// (greedy, giving back on failure), the first way through winning, and an unsure step on the
// way before it making the whole answer unsure.
template <Text T>
struct Lit {};     // the text, case-sensitive
struct Spaces {};  // \s*
template <int G>
struct Word {};  // (\w+)
template <int G>
struct Digits {};  // (\d+)
template <int G>
struct OptSign {};  // ([-+])?
template <int G>
struct SignedInt {};  // ([-+]?\d+)
template <int G>
struct Bracket {};  // \[(.*)\]
template <int G>
struct Label {};  // (\w+(?:-\w+)*)
template <int G>
struct Decimal {};  // (\d*\.?\d*)
// The caseless patterns' steps (ASCII letters compared without case):
template <Text T>
struct ILit {};  // the text
template <int G, Text A, Text B>
struct Either {};  // (a|b)
template <int G, Text T>
struct OptILit {};  // (t)?
template <int G>
struct LazyBracket {};  // \[(.*?)\]
struct LazyAny {};      // .*?
template <int G>
struct OptSignedDigits {};  // ([\+\-]\d+)?
template <int G>
struct OptSignedInt {};  // ([-+]?\d+)?
template <int G>
struct OptBracket {};  // (?:\[(.*)\])?

template <class... Steps>
struct Chain;

// Whether the first step of a chain can match at a space (or match nothing): where it cannot,
// \s* before it need not give back spaces, as every shorter run would fail.
template <class... Steps>
constexpr bool MayStartAtSpace = false;
template <>
constexpr bool MayStartAtSpace<> = true;
template <int G, class... R>
constexpr bool MayStartAtSpace<Decimal<G>, R...> = true;
template <int G, class... R>
constexpr bool MayStartAtSpace<OptSign<G>, R...> = MayStartAtSpace<R...>;
// The steps that may match nothing: \s* before them gives back as the engine does.
template <int G, Text T, class... R>
constexpr bool MayStartAtSpace<OptILit<G, T>, R...> = true;
template <class... R>
constexpr bool MayStartAtSpace<LazyAny, R...> = true;
template <int G, class... R>
constexpr bool MayStartAtSpace<OptSignedDigits<G>, R...> = true;
template <int G, class... R>
constexpr bool MayStartAtSpace<OptSignedInt<G>, R...> = true;
template <int G, class... R>
constexpr bool MayStartAtSpace<OptBracket<G>, R...> = true;

template <>
struct Chain<> {
    static A At(Context& c, std::size_t pos) {
        c.m.Set(0, c.begin, pos);
        return A::Yes;
    }
};

template <Text T, class... R>
struct Chain<Lit<T>, R...> {
    static A At(Context& c, std::size_t pos) {
        constexpr std::string_view text = T.View();
        if (c.line.compare(pos, text.size(), text) != 0) return A::No;
        return Chain<R...>::At(c, pos + text.size());
    }
};

template <class... R>
struct Chain<Spaces, R...> {
    static A At(Context& c, std::size_t pos) {
        std::size_t end = pos;
        for (; end < c.Size(); ++end) {
            Class k = ClassAt(c.line, end).kind;
            if (k == Class::Unknown) return A::Unsure;
            if (k != Class::Space) break;
        }
        if constexpr (!MayStartAtSpace<R...>) {
            return Chain<R...>::At(c, end);
        } else {
            // Spaces are single bytes, so every shorter run ends on a character.
            for (std::size_t k = end + 1; k-- > pos;) {
                if (c.OverBudget()) return A::Unsure;
                if (A a = Chain<R...>::At(c, k); a != A::No) return a;
            }
            return A::No;
        }
    }
};

// \w+ or \d+ into group G.
template <bool digits, int G, class... R>
A Run(Context& c, std::size_t pos) {
    std::size_t end = pos;
    bool ascii = true;
    while (end < c.Size()) {
        Char ch = ClassAt(c.line, end);
        if (ch.kind == Class::Unknown) return A::Unsure;
        if (digits ? ch.kind != Class::Digit : !IsWord(ch.kind)) break;
        ascii = ascii && ch.size == 1;
        end += ch.size;
    }
    if (end == pos) return A::No;
    c.m.Set(G, pos, end);
    if (A a = Chain<R...>::At(c, end); a != A::No) return a;
    // Characters are given back one by one for ASCII runs only.
    if (!ascii) return A::Unsure;
    for (std::size_t k = end - 1; k > pos; --k) {
        if (c.OverBudget()) return A::Unsure;
        c.m.Set(G, pos, k);
        if (A a = Chain<R...>::At(c, k); a != A::No) return a;
    }
    return A::No;
}

template <int G, class... R>
struct Chain<Word<G>, R...> {
    static A At(Context& c, std::size_t pos) { return Run<false, G, R...>(c, pos); }
};

template <int G, class... R>
struct Chain<Digits<G>, R...> {
    static A At(Context& c, std::size_t pos) { return Run<true, G, R...>(c, pos); }
};

inline bool IsSign(Context& c, std::size_t pos) {
    return pos < c.Size() && (c.line[pos] == '-' || c.line[pos] == '+');
}

template <int G, class... R>
struct Chain<OptSign<G>, R...> {
    static A At(Context& c, std::size_t pos) {
        if (IsSign(c, pos)) {
            c.m.Set(G, pos, pos + 1);
            if (A a = Chain<R...>::At(c, pos + 1); a != A::No) return a;
        }
        c.m.Unset(G);
        return Chain<R...>::At(c, pos);
    }
};

template <int G, class... R>
struct Chain<SignedInt<G>, R...> {
    static A At(Context& c, std::size_t pos) {
        // Without the sign, the digits would have to start on the sign itself.
        const std::size_t from = IsSign(c, pos) ? pos + 1 : pos;
        std::size_t end = from;
        while (end < c.Size()) {
            Class k = ClassAt(c.line, end).kind;
            if (k == Class::Unknown) return A::Unsure;
            if (k != Class::Digit) break;
            ++end;
        }
        for (std::size_t k = end; k > from; --k) {
            if (c.OverBudget()) return A::Unsure;
            c.m.Set(G, pos, k);
            if (A a = Chain<R...>::At(c, k); a != A::No) return a;
        }
        return A::No;
    }
};

template <int G, class... R>
struct Chain<Bracket<G>, R...> {
    static A At(Context& c, std::size_t pos) {
        const std::size_t n = c.Size();
        if (pos >= n || c.line[pos] != '[') return A::No;
        const char* data = c.line.data();
        // "." takes every character but a line feed, which a line read from a file never
        // holds.
        if (std::memchr(data + pos, '\n', n - pos)) return A::Unsure;
        // ".*" takes the rest of the line, then gives it back up to each "]" in turn.
        for (std::size_t q = n; q > pos + 1;) {
            const void* hit = memrchr(data + pos + 1, ']', q - pos - 1);
            if (!hit) break;
            q = static_cast<std::size_t>(static_cast<const char*>(hit) - data);
            if (c.OverBudget()) return A::Unsure;
            c.m.Set(G, pos + 1, q);
            if (A a = Chain<R...>::At(c, q + 1); a != A::No) return a;
        }
        return A::No;
    }
};

// Where what follows a label or a decimal fails on its longest form, the pattern decides:
// giving back parts of them is not done here.
inline A GivenBackUnsure(A a) {
    return a == A::No ? A::Unsure : a;
}

template <int G, class... R>
struct Chain<Label<G>, R...> {
    static A At(Context& c, std::size_t pos) {
        std::size_t end = pos;
        for (;;) {
            const std::size_t wordStart = end;
            while (end < c.Size()) {
                Char ch = ClassAt(c.line, end);
                if (ch.kind == Class::Unknown) return A::Unsure;
                if (!IsWord(ch.kind)) break;
                end += ch.size;
            }
            if (end == wordStart) {
                // The first word is needed; after a "-", the "-" is given back.
                if (wordStart == pos) return A::No;
                end = wordStart - 1;
                break;
            }
            if (end < c.Size() && c.line[end] == '-')
                ++end;
            else
                break;
        }
        c.m.Set(G, pos, end);
        if constexpr (sizeof...(R) == 0)
            return Chain<>::At(c, end);
        else
            return GivenBackUnsure(Chain<R...>::At(c, end));
    }
};

template <int G, class... R>
struct Chain<Decimal<G>, R...> {
    static A At(Context& c, std::size_t pos) {
        std::size_t end = pos;
        auto digits = [&] {
            while (end < c.Size()) {
                Class k = ClassAt(c.line, end).kind;
                if (k == Class::Unknown) return false;
                if (k != Class::Digit) break;
                ++end;
            }
            return true;
        };
        if (!digits()) return A::Unsure;
        if (end < c.Size() && c.line[end] == '.') {
            ++end;
            if (!digits()) return A::Unsure;
        }
        c.m.Set(G, pos, end);
        return GivenBackUnsure(Chain<R...>::At(c, end));
    }
};

// `text` at `pos` without case. Two non-ASCII characters fold onto ASCII letters (the long s
// onto "s", the Kelvin sign onto "k"), so a non-ASCII byte where the text has a letter leaves
// the answer to the pattern; it never equals a sign.
inline A CaselessAt(const Context& c, std::size_t pos, std::string_view text) {
    auto lower = [](unsigned char ch) {
        return ch >= 'A' && ch <= 'Z' ? static_cast<unsigned char>(ch - 'A' + 'a') : ch;
    };
    // A folded character is never shorter than the letter it folds onto.
    if (c.Size() - pos < text.size()) return A::No;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto ch = static_cast<unsigned char>(c.line[pos + i]);
        const auto want = static_cast<unsigned char>(text[i]);
        if (ch >= 0x80) return lower(want) >= 'a' && lower(want) <= 'z' ? A::Unsure : A::No;
        if (lower(ch) != lower(want)) return A::No;
    }
    return A::Yes;
}

template <Text T, class... R>
struct Chain<ILit<T>, R...> {
    static A At(Context& c, std::size_t pos) {
        constexpr std::string_view text = T.View();
        if (A a = CaselessAt(c, pos, text); a != A::Yes) return a;
        return Chain<R...>::At(c, pos + text.size());
    }
};

template <int G, Text X, Text Y, class... R>
struct Chain<Either<G, X, Y>, R...> {
    static A At(Context& c, std::size_t pos) {
        // The alternatives in order: the first way through wins.
        for (std::string_view text : {X.View(), Y.View()}) {
            A a = CaselessAt(c, pos, text);
            if (a == A::Unsure) return a;
            if (a == A::No) continue;
            c.m.Set(G, pos, pos + text.size());
            if (a = Chain<R...>::At(c, pos + text.size()); a != A::No) return a;
        }
        return A::No;
    }
};

template <int G, Text T, class... R>
struct Chain<OptILit<G, T>, R...> {
    static A At(Context& c, std::size_t pos) {
        constexpr std::string_view text = T.View();
        A a = CaselessAt(c, pos, text);
        if (a == A::Unsure) return a;
        if (a == A::Yes) {
            c.m.Set(G, pos, pos + text.size());
            if (A rest = Chain<R...>::At(c, pos + text.size()); rest != A::No) return rest;
        }
        c.m.Unset(G);
        return Chain<R...>::At(c, pos);
    }
};

template <int G, class... R>
struct Chain<LazyBracket<G>, R...> {
    static A At(Context& c, std::size_t pos) {
        const std::size_t n = c.Size();
        if (pos >= n || c.line[pos] != '[') return A::No;
        const char* data = c.line.data();
        if (std::memchr(data + pos, '\n', n - pos)) return A::Unsure;
        // ".*?" takes nothing first, then reaches to each "]" in turn.
        for (std::size_t from = pos + 1; from < n;) {
            const void* hit = std::memchr(data + from, ']', n - from);
            if (!hit) break;
            const auto q = static_cast<std::size_t>(static_cast<const char*>(hit) - data);
            if (c.OverBudget()) return A::Unsure;
            c.m.Set(G, pos + 1, q);
            if (A a = Chain<R...>::At(c, q + 1); a != A::No) return a;
            from = q + 1;
        }
        return A::No;
    }
};

template <class... R>
struct Chain<LazyAny, R...> {
    static A At(Context& c, std::size_t pos) {
        const std::size_t n = c.Size();
        if (std::memchr(c.line.data() + pos, '\n', n - pos)) return A::Unsure;
        // One character more at each try, up to the end of the line.
        for (std::size_t p = pos;;) {
            if (c.OverBudget()) return A::Unsure;
            if (A a = Chain<R...>::At(c, p); a != A::No) return a;
            if (p == n) return A::No;
            ++p;
            while (p < n && (static_cast<unsigned char>(c.line[p]) & 0xC0) == 0x80) ++p;
        }
    }
};

template <int G, class... R>
struct Chain<OptSignedDigits<G>, R...> {
    static A At(Context& c, std::size_t pos) {
        if (IsSign(c, pos)) {
            std::size_t end = pos + 1;
            while (end < c.Size()) {
                Class k = ClassAt(c.line, end).kind;
                if (k == Class::Unknown) return A::Unsure;
                if (k != Class::Digit) break;
                ++end;
            }
            for (std::size_t k = end; k > pos + 1; --k) {
                if (c.OverBudget()) return A::Unsure;
                c.m.Set(G, pos, k);
                if (A a = Chain<R...>::At(c, k); a != A::No) return a;
            }
        }
        c.m.Unset(G);
        return Chain<R...>::At(c, pos);
    }
};

template <int G, class... R>
struct Chain<OptSignedInt<G>, R...> {
    static A At(Context& c, std::size_t pos) {
        if (A a = Chain<SignedInt<G>, R...>::At(c, pos); a != A::No) return a;
        c.m.Unset(G);
        return Chain<R...>::At(c, pos);
    }
};

template <int G, class... R>
struct Chain<OptBracket<G>, R...> {
    static A At(Context& c, std::size_t pos) {
        if (A a = Chain<Bracket<G>, R...>::At(c, pos); a != A::No) return a;
        c.m.Unset(G);
        return Chain<R...>::At(c, pos);
    }
};

template <class Step>
constexpr bool IsCaseless = false;
template <Text T>
constexpr bool IsCaseless<ILit<T>> = true;

// A whole pattern: anchored at the start ("^"), or tried wherever its first step, a
// keyword, stands, left to right.
template <bool anchored, int groups, class... Steps>
A Whole(std::string_view line, RegexMatch& m) {
    Context c{line, m};
    if constexpr (anchored) {
        m.Reset(line, groups);
        return Chain<Steps...>::At(c, 0);
    } else {
        // A caseless keyword is looked for by its "@", which has no other case.
        using First = std::tuple_element_t<0, std::tuple<Steps...>>;
        constexpr std::string_view keyword = [] {
            if constexpr (IsCaseless<First>)
                return std::string_view("@");
            else
                return []<Text T>(Lit<T>*) { return T.View(); }(static_cast<First*>(nullptr));
        }();
        std::size_t at = line.find(keyword);
        // Most lines hold no keyword of the pattern: the groups are not even made.
        if (at == std::string_view::npos) return A::No;
        m.Reset(line, groups);
        for (; at != std::string_view::npos; at = line.find(keyword, at + 1)) {
            if (c.OverBudget()) return A::Unsure;
            c.begin = at;
            if (A a = Chain<Steps...>::At(c, at); a != A::No) return a;
        }
        return A::No;
    }
}

using P = QuickMatcher::Pattern;
using Fn = A (*)(std::string_view, RegexMatch&);

constexpr std::array<Fn, static_cast<std::size_t>(P::EndOfTheStory) + 1> matchers{
    // ^\s*;
    Whole<true, 1, Spaces, Lit<";">>,
    // ^\s*#\s*(\w+(?:-\w+)*)
    Whole<true, 2, Spaces, Lit<"#">, Spaces, Label<1>>,
    // @inventario\s*(\w+)
    Whole<false, 2, Lit<"@inventario">, Spaces, Word<1>>,
    // ^\s*@personaggio\s*imposta\s*(\w+)
    Whole<true, 2, Spaces, Lit<"@personaggio">, Spaces, Lit<"imposta">, Spaces, Word<1>>,
    // ^\s*@personaggio\s*rimuovi\s*
    Whole<true, 1, Spaces, Lit<"@personaggio">, Spaces, Lit<"rimuovi">, Spaces>,
    // ^\s*@personaggio\s*mostra\s*
    Whole<true, 1, Spaces, Lit<"@personaggio">, Spaces, Lit<"mostra">, Spaces>,
    // ^\s*@personaggio\s*nascondi\s*
    Whole<true, 1, Spaces, Lit<"@personaggio">, Spaces, Lit<"nascondi">, Spaces>,
    // ^\s*@scelta\s*\[(.*)\]\s*#(\w+(?:-\w+)*)
    Whole<true, 3, Spaces, Lit<"@scelta">, Spaces, Bracket<1>, Spaces, Lit<"#">, Label<2>>,
    // ^\s*@scelta-timer\s*\[(.*)\]\s*#(\w+(?:-\w+)*)\s*(\d*\.?\d*)
    Whole<true, 4, Spaces, Lit<"@scelta-timer">, Spaces, Bracket<1>, Spaces, Lit<"#">, Label<2>,
          Spaces, Decimal<3>>,
    // @modificatore\s*(\w+)\s*(\w+)\s*([-+])?(\d+)
    Whole<false, 5, Lit<"@modificatore">, Spaces, Word<1>, Spaces, Word<2>, Spaces, OptSign<3>,
          Digits<4>>,
    // ^\s*@pix\s*(\w+)\s*(\w+)
    Whole<true, 3, Spaces, Lit<"@pix">, Spaces, Word<1>, Spaces, Word<2>>,
    // ^\s*@salvataggio
    Whole<true, 1, Spaces, Lit<"@salvataggio">>,
    // @dopoModifica\s*(\w+)\s*(\w+)\s*(\w+)\s*([-+]?\d+)\s*#(\w+(?:-\w+)*)
    Whole<false, 6, Lit<"@dopoModifica">, Spaces, Word<1>, Spaces, Word<2>, Spaces, Word<3>, Spaces,
          SignedInt<4>, Spaces, Lit<"#">, Label<5>>,
    // @dopoScelta\s*(\w+)\s*(\w+)\s*([-+])?(\d+)
    Whole<false, 5, Lit<"@dopoScelta">, Spaces, Word<1>, Spaces, Word<2>, Spaces, OptSign<3>,
          Digits<4>>,
    // @req\s*(\w+)\s*(\w+)\s*(\w+)\s*(\d+)
    Whole<false, 5, Lit<"@req">, Spaces, Word<1>, Spaces, Word<2>, Spaces, Word<3>, Spaces,
          Digits<4>>,
    // Without case: @scelta-acquisto\s*\[(.*)\]\s*#((?>\w+(?:-\w+)*))\s*(\w+)
    Whole<false, 4, ILit<"@scelta-acquisto">, Spaces, Bracket<1>, Spaces, Lit<"#">, Label<2>,
          Spaces, Word<3>>,
    // Without case: @input-numero\s*\[(.*?)\].*?\s*@default\s*#(\w+(?:-\w+)*)
    Whole<false, 3, ILit<"@input-numero">, Spaces, LazyBracket<1>, LazyAny, Spaces,
          ILit<"@default">, Spaces, Lit<"#">, Label<2>>,
    // Without case: @input-testo\s*\[(.*?)\].*?\s*@default\s*#(\w+(?:-\w+)*)
    Whole<false, 3, ILit<"@input-testo">, Spaces, LazyBracket<1>, LazyAny, Spaces, ILit<"@default">,
          Spaces, Lit<"#">, Label<2>>,
    // Without case: @prova-dadi\s*\[(.*)\]\s*(\w+)\s*(\w+)\s*(\d+)d(\d+)([\+\-]\d+)?\s*(\w+)
    // \s*(\d+)\s*success\s*#(\w+(?:-\w+)*)\s*fail\s*#(\w+(?:-\w+)*)
    Whole<false, 11, ILit<"@prova-dadi">, Spaces, Bracket<1>, Spaces, Word<2>, Spaces, Word<3>,
          Spaces, Digits<4>, ILit<"d">, Digits<5>, OptSignedDigits<6>, Spaces, Word<7>, Spaces,
          Digits<8>, Spaces, ILit<"success">, Spaces, Lit<"#">, Label<9>, Spaces, ILit<"fail">,
          Spaces, Lit<"#">, Label<10>>,
    // Without case: @distintivo\s*(\w+)\s*\[(.*)\]\s*([-+]?\d+)\s*(?:\[(.*)\])?
    Whole<false, 5, ILit<"@distintivo">, Spaces, Word<1>, Spaces, Bracket<2>, Spaces, SignedInt<3>,
          Spaces, OptBracket<4>>,
    // Without case: @endOfTheStory\s*\[(.*)\]\s*(positivo|negativo)\s*(rank)?\s*([+-]?\d+)?
    Whole<false, 5, ILit<"@endOfTheStory">, Spaces, Bracket<1>, Spaces,
          Either<2, "positivo", "negativo">, Spaces, OptILit<3, "rank">, Spaces, OptSignedInt<4>>,
};

}  // namespace

QuickMatcher::Answer QuickMatcher::Match(Pattern pattern, std::string_view line, RegexMatch& m) {
    return matchers[static_cast<std::size_t>(pattern)](line, m);
}

bool QuickMatcher::MatchInto(Pattern pattern, const Regex& re, RegexMatch& m,
                             std::string_view line) {
    switch (Match(pattern, line, m)) {
        case Answer::Yes:
            return true;
        case Answer::No:
            return false;
        case Answer::Unsure:
            break;
    }
    return re.MatchInto(m, line, 0, true);
}

}  // namespace bivio
