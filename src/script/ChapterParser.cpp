#include "script/ChapterParser.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "base/Debugger.h"
#include "base/Log.h"
#include "base/Utf8.h"
#include "model/Limits.h"
#include "script/BadgeParser.h"
#include "script/BuyChoiceParser.h"
#include "script/CheckpointParser.h"
#include "script/ChoiceParser.h"
#include "script/CommentParser.h"
#include "script/EndOfFileParser.h"
#include "script/EndOfTheStoryParser.h"
#include "script/InputRequestNumberParser.h"
#include "script/InputRequestTextParser.h"
#include "script/InventoryCommandParser.h"
#include "script/LabelParser.h"
#include "script/LineReader.h"
#include "script/MinigameDiceParser.h"
#include "script/ModifierParser.h"
#include "script/PageCharacterParserHide.h"
#include "script/PageCharacterParserRemove.h"
#include "script/PageCharacterParserSet.h"
#include "script/PageCharacterParserShow.h"
#include "script/PixParser.h"
#include "script/ScriptError.h"
#include "script/TimedChoiceParser.h"

namespace bivio {

namespace {

// Trims the page's text (unless `trimmed` says it is) and stores it under its label unless it
// is empty. A failure names the paragraph's own label line, not the line being read when the
// paragraph is closed.
void StorePage(const std::shared_ptr<Page>& page, PageMap& pages, std::string_view labelLine,
               std::string_view file, bool trimmed = false) {
    if (!trimmed) {
        std::string_view text = Utf8::Trim(page->Text);
        if (text.size() != page->Text.size()) page->Text = std::string(text);
    }
    if (page->IsEmpty()) return;
    if (pages.size() >= Limits::MAX_PAGES && !pages.find(page->Label))
        throw ScriptError(std::string(file), page->SourceLine, std::string(labelLine),
                          "Troppi paragrafi: il massimo è " + std::to_string(Limits::MAX_PAGES));
    if (pages.insert(page->Label, page)) return;
    if (const auto* first = pages.find(page->Label)) {
        throw ScriptError(std::string(file), page->SourceLine, std::string(labelLine),
                          "Etichetta #" + page->Label +
                              " duplicata: il paragrafo esiste già alla riga " +
                              std::to_string((*first)->SourceLine));
    }
}

// What one reading of a chapter holds while it goes: the paragraphs stored so far and the
// one being written.
struct ChapterRead {
    ChapterRead(const ReadContext& context, std::string_view file) : context(context), file(file) {}

    const ReadContext& context;
    std::string_view file;
    PageMap pages;
    std::shared_ptr<Page> current = std::make_shared<Page>();
    std::string_view currentLabelLine;
    // The current page's text lines gather here, in a buffer kept from page to page, and
    // the page gets its trimmed text once, when it is closed.
    std::string text;
    std::size_t textLines = 0;
    int lineNumber = 0;
    bool ended = false;

    void AddChoice(std::shared_ptr<Choice> choice) {
        if (current->Choices.size() >= Limits::MAX_CHOICES_PER_PAGE)
            throw ScriptError("Troppe scelte nel paragrafo #" + current->Label + " (il massimo è " +
                              std::to_string(Limits::MAX_CHOICES_PER_PAGE) +
                              "): dividerlo in più paragrafi");
        // Paragraphs usually offer a few choices: room for them is made once.
        if (current->Choices.empty()) current->Choices.reserve(4);
        choice->SourceLine = lineNumber;
        current->Choices.push_back(std::move(choice));
    }
    void AddText(std::string_view line) {
        if (++textLines > Limits::MAX_LINES_PER_PAGE)
            throw ScriptError("Troppe righe di testo nel paragrafo #" + current->Label +
                              " (il massimo è " + std::to_string(Limits::MAX_LINES_PER_PAGE) +
                              "): dividerlo in più paragrafi");
        text.append(line);
        text.push_back('\n');
    }
    void Close() {
        current->Text.assign(Utf8::Trim(text));
        text.clear();
        textLines = 0;
        StorePage(current, pages, currentLabelLine, file, true);
    }
};

using ReadLineFn = void (*)(ChapterRead&, const RegexMatch&, std::string_view line);

// What the pre-test needs of a line before a kind's pattern can match it.
enum class Need : std::uint8_t {
    Nothing,        // text: any line
    LeadSemicolon,  // ";" as the first character after the leading white space
    LeadHash,       // "#" there
    KeywordFirst,   // "@" and the keyword there
    Keyword,        // "@" and the keyword anywhere
};

// Everything the reader knows of one line kind, in the order the kinds are tested.
struct KindRow {
    LineKind kind;
    std::string_view name;
    std::string_view logPrefix;  // text lines are not logged
    Need need;
    std::string_view keyword;  // after "@"
    // ASCII letters of the keyword compared without case (the pattern ignores case).
    bool caseless;
    const Regex* pattern;
    ReadLineFn read;
};

constexpr std::size_t kindCount = static_cast<std::size_t>(LineKind::Text) + 1;

using R = ChapterRead;
using M = RegexMatch;
using L = std::string_view;

constexpr std::array<KindRow, kindCount> kinds{{
    {LineKind::Comment, "Comment", "Comment ", Need::LeadSemicolon, "", false,
     &CommentParser::reComment, [](R&, const M&, L) {}},
    {LineKind::EndOfFile, "EndOfFile", "EndOfFile Line ", Need::KeywordFirst, "fineDelFile", false,
     &EndOfFileParser::reEnd,
     [](R& r, const M&, L) {
         r.Close();
         r.ended = true;
     }},
    {LineKind::Label, "Label", "Label Line ", Need::LeadHash, "", false, &LabelParser::reLabel,
     [](R& r, const M& m, L line) {
         r.Close();
         r.current = std::make_shared<Page>(LabelParser::Read(m));
         r.current->SourceLine = r.lineNumber;
         r.currentLabelLine = line;
     }},
    {LineKind::InventoryCommand, "InventoryCommand", "Inventory Command ", Need::Keyword,
     "inventario", false, &InventoryCommandParser::reInventoryCommand,
     [](R& r, const M& m, L) {
         r.current->InventoryCommand = InventoryCommandParser::Read(m, r.context);
     }},
    {LineKind::CharacterSet, "CharacterSet", "Character Set ", Need::KeywordFirst, "personaggio",
     false, &PageCharacterParserSet::reCharacterSet,
     [](R& r, const M& m, L) {
         r.current->CharacterId = PageCharacterParserSet::Read(m);
         r.current->CharacterCommands.push_back(CharacterCommand::SET);
     }},
    {LineKind::CharacterRemove, "CharacterRemove", "Character Remove ", Need::KeywordFirst,
     "personaggio", false, &PageCharacterParserRemove::reCharacterRemove,
     [](R& r, const M&, L) { r.current->CharacterCommands.push_back(CharacterCommand::REMOVE); }},
    {LineKind::CharacterShow, "CharacterShow", "Character Show ", Need::KeywordFirst, "personaggio",
     false, &PageCharacterParserShow::reCharacterShow,
     [](R& r, const M&, L) { r.current->CharacterCommands.push_back(CharacterCommand::SHOW); }},
    {LineKind::CharacterHide, "CharacterHide", "Character Hide ", Need::KeywordFirst, "personaggio",
     false, &PageCharacterParserHide::reCharacterHide,
     [](R& r, const M&, L) { r.current->CharacterCommands.push_back(CharacterCommand::HIDE); }},
    {LineKind::Choice, "Choice", "Choice ", Need::KeywordFirst, "scelta", false,
     &ChoiceParser::reChoice,
     [](R& r, const M& m, L line) { r.AddChoice(ChoiceParser::Read(m, line, r.context)); }},
    {LineKind::TimedChoice, "TimedChoice", "TimedChoice ", Need::KeywordFirst, "scelta-timer",
     false, &TimedChoiceParser::reTimedChoice,
     [](R& r, const M& m, L line) { r.AddChoice(TimedChoiceParser::Read(m, line, r.context)); }},
    {LineKind::BuyChoice, "BuyChoice", "Buy Choice ", Need::Keyword, "scelta-acquisto", true,
     &BuyChoiceParser::reBuyChoice,
     [](R& r, const M& m, L) { r.AddChoice(BuyChoiceParser::Read(m)); }},
    {LineKind::Modifier, "Modifier", "Modifier ", Need::Keyword, "modificatore", false,
     &ModifierParser::reModifier,
     [](R& r, const M& m, L line) {
         r.current->PageModifiers.push_back(ModifierParser::Read(m, line, r.context));
         r.current->PageModifiers.back().SourceLine = r.lineNumber;
     }},
    {LineKind::Pix, "Pix", "Pix ", Need::KeywordFirst, "pix", false, &PixParser::rePix,
     [](R& r, const M& m, L) {
         auto pix = PixParser::Read(m, r.context);
         if (pix.PixPos == PixPos::UP)
             r.current->PixUp = std::move(pix);
         else
             r.current->PixDown = std::move(pix);
     }},
    {LineKind::Checkpoint, "Checkpoint", "Checkpoint ", Need::KeywordFirst, "salvataggio", false,
     &CheckpointParser::reCheckpoint, [](R& r, const M&, L) { r.current->IsCheckpoint = true; }},
    {LineKind::InputNumber, "InputNumber", "Input Number ", Need::Keyword, "input-numero", true,
     &InputRequestNumberParser::reInput,
     [](R& r, const M& m, L line) {
         r.AddChoice(InputRequestNumberParser::Read(m, line, r.context));
     }},
    {LineKind::InputText, "InputText", "Input Text ", Need::Keyword, "input-testo", true,
     &InputRequestTextParser::reInput,
     [](R& r, const M& m, L line) {
         r.AddChoice(InputRequestTextParser::Read(m, line, r.context));
     }},
    {LineKind::MinigameDice, "MinigameDice", "MinigameDice ", Need::Keyword, "prova-dadi", true,
     &MinigameDiceParser::reDice,
     [](R& r, const M& m, L) { r.AddChoice(MinigameDiceParser::Read(m, r.context)); }},
    {LineKind::Badge, "Badge", "Badge ", Need::Keyword, "distintivo", true, &BadgeParser::reBadge,
     [](R& r, const M& m, L) { r.current->Badge = BadgeParser::Read(m); }},
    {LineKind::EndOfTheStory, "EndOfTheStory", "EndOfTheStory Line ", Need::Keyword,
     "endOfTheStory", true, &EndOfTheStoryParser::reEndOfTheStory,
     [](R& r, const M& m, L) { r.AddChoice(EndOfTheStoryParser::Read(m)); }},
    {LineKind::Text, "Text", "", Need::Nothing, "", false, nullptr,
     [](R& r, const M&, L line) { r.AddText(line); }},
}};

constexpr bool InTestingOrder() {
    for (std::size_t i = 0; i < kinds.size(); ++i)
        if (static_cast<std::size_t>(kinds[i].kind) != i) return false;
    return true;
}
static_assert(InTestingOrder(), "one row per kind, in the order of LineKind");
static_assert(kindCount <= 32, "the pre-test keeps one bit per kind");

// ---- The exact pre-test -------------------------------------------------------------
// Every pattern of a command needs its keyword written after "@" (case-sensitive, or ASCII
// letters compared without case for the caseless ones), and the anchored ones need "@",
// "#" or ";" as the first character after the leading white space. A line is scanned once
// for these facts, and a pattern that cannot match is not run. The facts are necessary
// conditions only, so the result is always that of the patterns themselves:
// - leading white space: PCRE2's \s takes the ASCII blanks 9-13 and 32, and with Unicode
//   properties some non-ASCII spaces; a non-ASCII first character leaves the lead unknown.
// - caseless keywords: the only non-ASCII characters that fold onto ASCII letters are the
//   long s (U+017F, onto s) and the Kelvin sign (U+212A, onto k); a line holding one of
//   them leaves every caseless keyword possible.

using KindSet = std::uint32_t;  // one bit per kind

constexpr char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The kinds whose table rows say `test` of them.
template <class Test>
constexpr KindSet KindsWhere(Test test) {
    KindSet set = 0;
    for (std::size_t i = 0; i < kinds.size(); ++i)
        if (test(kinds[i])) set |= KindSet{1} << i;
    return set;
}

constexpr KindSet leadSemicolonKinds =
    KindsWhere([](const KindRow& k) { return k.need == Need::LeadSemicolon; });
constexpr KindSet leadHashKinds =
    KindsWhere([](const KindRow& k) { return k.need == Need::LeadHash; });
constexpr KindSet keywordFirstKinds =
    KindsWhere([](const KindRow& k) { return k.need == Need::KeywordFirst; });
constexpr KindSet keywordAnywhereKinds =
    KindsWhere([](const KindRow& k) { return k.need == Need::Keyword; });
constexpr KindSet caselessKinds = KindsWhere([](const KindRow& k) { return k.caseless; });

// The kinds whose keyword begins with each lower-case ASCII letter.
constexpr std::array<KindSet, 26> kindsByLetter = [] {
    std::array<KindSet, 26> byLetter{};
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        if (kinds[i].keyword.empty()) continue;
        char first = AsciiLower(kinds[i].keyword[0]);
        if (first >= 'a' && first <= 'z') byLetter[first - 'a'] |= KindSet{1} << i;
    }
    return byLetter;
}();

bool StartsWithKeyword(std::string_view s, const KindRow& k) {
    if (s.size() < k.keyword.size()) return false;
    if (!k.caseless) return s.starts_with(k.keyword);
    for (std::size_t i = 0; i < k.keyword.size(); ++i)
        if (AsciiLower(s[i]) != AsciiLower(k.keyword[i])) return false;
    return true;
}

// The kinds whose keyword may follow an "@" at `rest`.
KindSet KeywordsAt(std::string_view rest) {
    if (rest.empty()) return 0;
    char first = AsciiLower(rest[0]);
    if (first < 'a' || first > 'z') return 0;
    KindSet found = 0;
    for (KindSet candidates = kindsByLetter[first - 'a']; candidates;
         candidates &= candidates - 1) {
        int i = std::countr_zero(candidates);
        if (StartsWithKeyword(rest, kinds[i])) found |= KindSet{1} << i;
    }
    return found;
}

enum class Lead { Other, Semicolon, Hash, At, Unknown };

// The kinds whose pattern may match the line.
KindSet PossibleKinds(std::string_view line, bool nonAscii) {
    std::size_t i = 0;
    while (i < line.size() && ((line[i] >= 9 && line[i] <= 13) || line[i] == ' ')) ++i;
    Lead lead = Lead::Other;
    if (i < line.size()) {
        unsigned char c = static_cast<unsigned char>(line[i]);
        lead = c >= 0x80  ? Lead::Unknown
               : c == ';' ? Lead::Semicolon
               : c == '#' ? Lead::Hash
               : c == '@' ? Lead::At
                          : Lead::Other;
    }
    auto leadIs = [&](Lead l) { return lead == l || lead == Lead::Unknown; };
    KindSet keywords = 0;
    for (std::size_t at = line.find('@'); at != std::string_view::npos; at = line.find('@', at + 1))
        keywords |= KeywordsAt(line.substr(at + 1));
    if (nonAscii && (line.find("\xC5\xBF") != std::string_view::npos ||
                     line.find("\xE2\x84\xAA") != std::string_view::npos))
        keywords |= caselessKinds;
    KindSet possible = keywords & keywordAnywhereKinds;
    if (leadIs(Lead::At)) possible |= keywords & keywordFirstKinds;
    if (leadIs(Lead::Semicolon)) possible |= leadSemicolonKinds;
    if (leadIs(Lead::Hash)) possible |= leadHashKinds;
    return possible;
}

struct Marks {
    bool any = false;       // "@", "#" or ";" somewhere
    bool nonAscii = false;  // a byte of 0x80 or above somewhere
};

// One pass over the line, sixteen bytes at a time (the last block overlapping the one before
// it, so only lines shorter than sixteen bytes are looked at byte by byte).
Marks FindMarks(std::string_view line) {
    const char* p = line.data();
    const std::size_t n = line.size();
    Marks m;
#if defined(__SSE2__)
    if (n >= 16) {
        const __m128i at = _mm_set1_epi8('@'), hash = _mm_set1_epi8('#'), semi = _mm_set1_epi8(';');
        int any = 0, high = 0;
        auto block = [&](const char* b) {
            __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b));
            __m128i hit = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, at), _mm_cmpeq_epi8(v, hash)),
                                       _mm_cmpeq_epi8(v, semi));
            any |= _mm_movemask_epi8(hit);
            high |= _mm_movemask_epi8(v);
        };
        std::size_t i = 0;
        for (; i + 16 <= n; i += 16) block(p + i);
        if (i < n) block(p + n - 16);
        m.any = any != 0;
        m.nonAscii = high != 0;
        return m;
    }
#endif
    for (std::size_t i = 0; i < n; ++i) {
        m.any = m.any || p[i] == '@' || p[i] == '#' || p[i] == ';';
        m.nonAscii = m.nonAscii || static_cast<unsigned char>(p[i]) >= 0x80;
    }
    return m;
}

void ClassifyMarked(LineClass& out, std::string_view line, const Marks& marks, bool trustedUtf8) {
    out.kind = LineKind::Text;
    // Every kind but text needs "@", "#" or ";": a line without them is text, exactly.
    if (!marks.any) return;
    // The possible kinds in testing order; the first whose pattern matches wins.
    for (KindSet possible = PossibleKinds(line, marks.nonAscii); possible;
         possible &= possible - 1) {
        const KindRow& k = kinds[std::countr_zero(possible)];
        if (k.pattern->MatchInto(out.match, line, 0, trustedUtf8)) {
            out.kind = k.kind;
            return;
        }
    }
}

}  // namespace

std::string_view LineKindName(LineKind kind) {
    auto i = static_cast<std::size_t>(kind);
    return i < kinds.size() ? kinds[i].name : std::string_view("Text");
}

LineClass ChapterParser::Classify(std::string_view line, bool trustedUtf8) {
    LineClass c;
    Classify(c, line, trustedUtf8);
    return c;
}

void ChapterParser::Classify(LineClass& out, std::string_view line, bool trustedUtf8) {
    ClassifyMarked(out, line, FindMarks(line), trustedUtf8);
}

void ChapterParser::AddPage(const std::shared_ptr<Page>& page, PageMap& pages) {
    StorePage(page, pages, {}, FILE_NAME);
}

PageMap ChapterParser::Parse(std::string_view chapterText,
                             std::shared_ptr<bivio::Validator> validator) {
    return Parse(chapterText, ReadContext{std::move(validator), FILE_NAME});
}

PageMap ChapterParser::Parse(std::string_view chapterText, const ReadContext& context) {
    const std::string_view fileName = context.file.empty() ? FILE_NAME : context.file;
    const std::string file(fileName);
    bivio::Validator* v = context.Messages();
    ChapterRead read(context, fileName);
    // A paragraph takes a few hundred bytes: the index of a long chapter is made big enough
    // at once instead of growing through a dozen rehashes.
    read.pages.reserve(std::min(chapterText.size() / 512, Limits::MAX_PAGES));
    // Every line the reader gives is valid UTF-8 (it refuses the others), so the patterns
    // can trust it; it finds the pre-test's marks in the pass that finds the line's end.
    LineReader reader(chapterText, fileName, "@#;", v);
    std::string_view line;
    LineClass c;
    while (!read.ended && reader.Next(line)) {
        const int n = reader.LineNumber();
        read.lineNumber = n;
        if (v) v->SetCurrentLine(n);
        try {
            // Most lines are text without a mark: they go to the page at once.
            if (!reader.HasMark()) {
                read.AddText(line);
                continue;
            }
            ClassifyMarked(c, line, Marks{true, reader.HasNonAscii()}, true);
            const KindRow& kind = kinds[static_cast<std::size_t>(c.kind)];
            if (c.kind != LineKind::Text && Debugger::On(&Debugger::CHAPTER_LOG)) {
                std::string entry(kind.logPrefix);
                entry += line;
                // A label line names the paragraph it closes.
                if (c.kind == LineKind::Label) entry += " Label " + read.current->Label;
                Log::Info(entry);
            }
            kind.read(read, c.match, line);
        } catch (const ScriptError& e) {
            if (!e.File().empty()) throw;
            throw e.At(file, n, std::string(line));
        } catch (const RegexLimitError&) {
            throw ScriptError(file, n, std::string(line),
                              "Riga troppo complessa da leggere: dividerla o accorciarla");
        }
    }
    // A chapter that ends without "@fineDelFile" keeps its last paragraph: the author's
    // text is not thrown away for a missing closing line.
    if (!read.ended) read.Close();
    if (v) v->SetCurrentLine(0);
    return std::move(read.pages);
}

}  // namespace bivio
