#include "script/ChapterParser.h"

#include <array>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "model/Limits.h"
#include "platform/Debugger.h"
#include "platform/Log.h"
#include "platform/Utf8.h"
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

std::shared_ptr<Validator> ChapterParser::Validator;

namespace {

constexpr std::array<std::string_view, 20> kindNames{
    "Comment",         "EndOfFile",     "Label",         "InventoryCommand", "CharacterSet",
    "CharacterRemove", "CharacterShow", "CharacterHide", "Choice",           "TimedChoice",
    "BuyChoice",       "Modifier",      "Pix",           "Checkpoint",       "InputNumber",
    "InputText",       "MinigameDice",  "Badge",         "EndOfTheStory",    "Text"};

// The log prefix of each kind (text lines are not logged).
constexpr std::array<std::string_view, 20> logPrefixes{"Comment ",
                                                       "EndOfFile Line ",
                                                       "Label Line ",
                                                       "Inventory Command ",
                                                       "Character Set ",
                                                       "Character Remove ",
                                                       "Character Show ",
                                                       "Character Hide ",
                                                       "Choice ",
                                                       "TimedChoice ",
                                                       "Buy Choice ",
                                                       "Modifier ",
                                                       "Pix ",
                                                       "Checkpoint ",
                                                       "Input Number ",
                                                       "Input Text ",
                                                       "MinigameDice ",
                                                       "Badge ",
                                                       "EndOfTheStory Line ",
                                                       ""};

// ---- The exact pre-test -------------------------------------------------------------
// Every pattern of a command needs a keyword written after "@" (case-sensitive, or ASCII
// letters compared without case for the caseless ones), and the anchored ones need "@",
// "#" or ";" as the first character after the leading white space. A line is scanned once
// for these facts, and a pattern that cannot match is not run. The facts are necessary
// conditions only, so the result is always that of the patterns themselves:
// - leading white space: PCRE2's \s takes the ASCII blanks 9-13 and 32, and with Unicode
//   properties some non-ASCII spaces; a non-ASCII first character leaves the lead unknown.
// - caseless keywords: the only non-ASCII characters that fold onto ASCII letters are the
//   long s (U+017F, onto s) and the Kelvin sign (U+212A, onto k); a line holding one of
//   them leaves every caseless keyword possible.

enum Keyword : std::uint32_t {
    kFineDelFile,
    kInventario,
    kPersonaggio,
    kScelta,
    kSceltaTimer,
    kSceltaAcquisto,
    kModificatore,
    kPix,
    kSalvataggio,
    kInputNumero,
    kInputTesto,
    kProvaDadi,
    kDistintivo,
    kEndOfTheStory,
    kKeywordCount
};

struct KeywordSpec {
    std::string_view word;  // after "@"
    bool caseless;
};

constexpr std::array<KeywordSpec, kKeywordCount> keywords{{
    {"fineDelFile", false},
    {"inventario", false},
    {"personaggio", false},
    {"scelta", false},
    {"scelta-timer", false},
    {"scelta-acquisto", true},
    {"modificatore", false},
    {"pix", false},
    {"salvataggio", false},
    {"input-numero", true},
    {"input-testo", true},
    {"prova-dadi", true},
    {"distintivo", true},
    {"endOfTheStory", true},
}};

enum class Lead { Other, Semicolon, Hash, At, Unknown };

struct LineFeatures {
    Lead lead = Lead::Other;
    std::uint32_t found = 0;  // one bit per Keyword
    bool foldsToAscii = false;

    bool Has(Keyword k) const {
        return (found >> k) & 1u || (keywords[k].caseless && foldsToAscii);
    }
    bool LeadIs(Lead l) const { return lead == l || lead == Lead::Unknown; }
    bool Anchored(Keyword k) const { return LeadIs(Lead::At) && Has(k); }
};

constexpr char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool StartsWithCaseless(std::string_view s, std::string_view word) {
    if (s.size() < word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (AsciiLower(s[i]) != AsciiLower(word[i])) return false;
    return true;
}

// The keywords that may follow an "@" at `rest`, by their first letter.
std::uint32_t KeywordsAt(std::string_view rest) {
    if (rest.empty()) return 0;
    std::uint32_t found = 0;
    auto test = [&](Keyword k) {
        const auto& keyword = keywords[k];
        if (keyword.caseless ? StartsWithCaseless(rest, keyword.word)
                             : rest.starts_with(keyword.word))
            found |= 1u << k;
    };
    switch (AsciiLower(rest[0])) {
        case 'f':
            test(kFineDelFile);
            break;
        case 'i':
            test(kInventario);
            test(kInputNumero);
            test(kInputTesto);
            break;
        case 'p':
            test(kPersonaggio);
            test(kPix);
            test(kProvaDadi);
            break;
        case 's':
            test(kScelta);
            test(kSceltaTimer);
            test(kSceltaAcquisto);
            test(kSalvataggio);
            break;
        case 'm':
            test(kModificatore);
            break;
        case 'd':
            test(kDistintivo);
            break;
        case 'e':
            test(kEndOfTheStory);
            break;
        default:
            break;
    }
    return found;
}

LineFeatures Scan(std::string_view line, bool nonAscii) {
    LineFeatures f;
    std::size_t i = 0;
    while (i < line.size() && ((line[i] >= 9 && line[i] <= 13) || line[i] == ' ')) ++i;
    if (i < line.size()) {
        unsigned char c = static_cast<unsigned char>(line[i]);
        f.lead = c >= 0x80  ? Lead::Unknown
                 : c == ';' ? Lead::Semicolon
                 : c == '#' ? Lead::Hash
                 : c == '@' ? Lead::At
                            : Lead::Other;
    }
    for (std::size_t at = line.find('@'); at != std::string_view::npos; at = line.find('@', at + 1))
        f.found |= KeywordsAt(line.substr(at + 1));
    f.foldsToAscii = nonAscii && (line.find("\xC5\xBF") != std::string_view::npos ||
                                  line.find("\xE2\x84\xAA") != std::string_view::npos);
    return f;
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

}  // namespace

std::string_view LineKindName(LineKind kind) {
    auto i = static_cast<std::size_t>(kind);
    return i < kindNames.size() ? kindNames[i] : std::string_view("Text");
}

LineClass ChapterParser::Classify(std::string_view line, bool trustedUtf8) {
    LineClass c;
    Classify(c, line, trustedUtf8);
    return c;
}

namespace {

void ClassifyMarked(LineClass& out, std::string_view line, const Marks& marks, bool trustedUtf8) {
    out.kind = LineKind::Text;
    // Every kind but text needs "@", "#" or ";": a line without them is text, exactly.
    if (!marks.any) return;
    const LineFeatures f = Scan(line, marks.nonAscii);
    auto test = [&](bool possible, const Regex& re) {
        return possible && re.MatchInto(out.match, line, 0, trustedUtf8);
    };
    auto is = [&](LineKind kind) { out.kind = kind; };

    if (test(f.LeadIs(Lead::Semicolon), CommentParser::reComment)) return is(LineKind::Comment);
    if (test(f.Anchored(kFineDelFile), EndOfFileParser::reEnd)) return is(LineKind::EndOfFile);
    if (test(f.LeadIs(Lead::Hash), LabelParser::reLabel)) return is(LineKind::Label);
    if (test(f.Has(kInventario), InventoryCommandParser::reInventoryCommand))
        return is(LineKind::InventoryCommand);
    if (f.Anchored(kPersonaggio)) {
        if (test(true, PageCharacterParserSet::reCharacterSet)) return is(LineKind::CharacterSet);
        if (test(true, PageCharacterParserRemove::reCharacterSet))
            return is(LineKind::CharacterRemove);
        if (test(true, PageCharacterParserShow::reCharacterShow))
            return is(LineKind::CharacterShow);
        if (test(true, PageCharacterParserHide::reCharacterHide))
            return is(LineKind::CharacterHide);
    }
    if (test(f.Anchored(kScelta), ChoiceParser::reChoice)) return is(LineKind::Choice);
    if (test(f.Anchored(kSceltaTimer), TimedChoiceParser::reTimedChoice))
        return is(LineKind::TimedChoice);
    if (test(f.Has(kSceltaAcquisto), BuyChoiceParser::reBuyChoice)) return is(LineKind::BuyChoice);
    if (test(f.Has(kModificatore), ModifierParser::reModifier)) return is(LineKind::Modifier);
    if (test(f.Anchored(kPix), PixParser::rePix)) return is(LineKind::Pix);
    if (test(f.Anchored(kSalvataggio), CheckpointParser::reCheckpoint))
        return is(LineKind::Checkpoint);
    if (test(f.Has(kInputNumero), InputRequestNumberParser::reInput))
        return is(LineKind::InputNumber);
    if (test(f.Has(kInputTesto), InputRequestTextParser::reInput)) return is(LineKind::InputText);
    if (test(f.Has(kProvaDadi), MinigameDiceParser::reDice)) return is(LineKind::MinigameDice);
    if (test(f.Has(kDistintivo), BadgeParser::reBadge)) return is(LineKind::Badge);
    if (test(f.Has(kEndOfTheStory), EndOfTheStoryParser::reEndOfTheStory))
        return is(LineKind::EndOfTheStory);
}

}  // namespace

void ChapterParser::Classify(LineClass& out, std::string_view line, bool trustedUtf8) {
    ClassifyMarked(out, line, FindMarks(line), trustedUtf8);
}

void ChapterParser::AddPage(const std::shared_ptr<Page>& page, PageMap& pages) {
    AddPage(page, pages, {});
}

void ChapterParser::AddPage(const std::shared_ptr<Page>& page, PageMap& pages,
                            std::string_view labelLine) {
    std::string_view trimmed = Utf8::Trim(page->Text);
    if (trimmed.size() != page->Text.size()) page->Text = std::string(trimmed);
    if (page->IsEmpty()) return;
    if (pages.size() >= Limits::MAX_PAGES && !pages.find(page->Label))
        throw ScriptError(std::string(FILE_NAME), page->SourceLine, std::string(labelLine),
                          "Troppi paragrafi: il massimo è " + std::to_string(Limits::MAX_PAGES));
    if (pages.insert(page->Label, page)) return;
    if (const auto* first = pages.find(page->Label)) {
        throw ScriptError(std::string(FILE_NAME), page->SourceLine, std::string(labelLine),
                          "Etichetta #" + page->Label +
                              " duplicata: il paragrafo esiste già alla riga " +
                              std::to_string((*first)->SourceLine));
    }
}

PageMap ChapterParser::Parse(std::string_view chapterText,
                             std::shared_ptr<bivio::Validator> validator) {
    PageMap pages;
    Validator = std::move(validator);
    bivio::Validator* v = Validator.get();
    const std::string file(FILE_NAME);

    auto current = std::make_shared<Page>();
    std::string_view currentLabelLine;
    // The current page's text lines gather here, in a buffer kept from page to page, and
    // the page gets its trimmed text once, when it is closed.
    std::string text;
    LineReader reader(chapterText, FILE_NAME);
    // Paragraphs usually offer a few choices: room for them is made once.
    auto addChoice = [&](std::shared_ptr<Choice> choice) {
        if (current->Choices.empty()) current->Choices.reserve(4);
        choice->SourceLine = reader.LineNumber();
        current->Choices.push_back(std::move(choice));
    };
    auto close = [&] {
        current->Text.assign(Utf8::Trim(text));
        text.clear();
        AddPage(current, pages, currentLabelLine);
    };
    bool ended = false;
    std::string_view line;
    LineClass c;
    while (!ended && reader.Next(line)) {
        const int n = reader.LineNumber();
        if (v) v->SetCurrentLine(n);
        // Each line is checked once, and only when it has bytes beyond ASCII; from then on
        // the patterns can trust it.
        const Marks marks = FindMarks(line);
        if (marks.nonAscii && !Regex::IsValidUtf8(line))
            throw ScriptError(file, n, std::string(line),
                              "Il testo non è UTF-8 valido: salvare il file con la codifica UTF-8");
        try {
            ClassifyMarked(c, line, marks, true);
            if (c.kind != LineKind::Text && Debugger::On(&Debugger::CHAPTER_LOG)) {
                std::string entry = std::string(logPrefixes[static_cast<std::size_t>(c.kind)]);
                entry += line;
                if (c.kind == LineKind::Label) entry += " Label " + current->Label;
                Log::Info(entry);
            }
            const RegexMatch* m = &c.match;
            switch (c.kind) {
                case LineKind::Comment:
                    break;
                case LineKind::EndOfFile:
                    close();
                    ended = true;
                    break;
                case LineKind::Label:
                    close();
                    current = std::make_shared<Page>(LabelParser::Read(*m));
                    current->SourceLine = n;
                    currentLabelLine = line;
                    break;
                case LineKind::InventoryCommand:
                    current->InventoryCommand = InventoryCommandParser::Read(*m);
                    break;
                case LineKind::CharacterSet:
                    current->CharacterId = PageCharacterParserSet::Read(*m);
                    current->CharacterCommands.push_back(CharacterCommand::SET);
                    break;
                case LineKind::CharacterRemove:
                    current->CharacterCommands.push_back(CharacterCommand::REMOVE);
                    break;
                case LineKind::CharacterShow:
                    current->CharacterCommands.push_back(CharacterCommand::SHOW);
                    break;
                case LineKind::CharacterHide:
                    current->CharacterCommands.push_back(CharacterCommand::HIDE);
                    break;
                case LineKind::Choice:
                    addChoice(ChoiceParser::Read(*m, line));
                    break;
                case LineKind::TimedChoice:
                    addChoice(TimedChoiceParser::Read(*m, line));
                    break;
                case LineKind::BuyChoice:
                    addChoice(BuyChoiceParser::Read(*m));
                    break;
                case LineKind::Modifier:
                    current->PageModifiers.push_back(ModifierParser::Read(*m, line));
                    current->PageModifiers.back().SourceLine = n;
                    break;
                case LineKind::Pix: {
                    auto pix = PixParser::Read(*m);
                    if (pix.PixPos == PixPos::UP)
                        current->PixUp = std::move(pix);
                    else
                        current->PixDown = std::move(pix);
                    break;
                }
                case LineKind::Checkpoint:
                    current->IsCheckpoint = true;
                    break;
                case LineKind::InputNumber:
                    addChoice(InputRequestNumberParser::Read(*m, line));
                    break;
                case LineKind::InputText:
                    addChoice(InputRequestTextParser::Read(*m, line));
                    break;
                case LineKind::MinigameDice:
                    addChoice(MinigameDiceParser::Read(*m));
                    break;
                case LineKind::Badge:
                    current->Badge = BadgeParser::Read(*m);
                    break;
                case LineKind::EndOfTheStory:
                    addChoice(EndOfTheStoryParser::Read(*m));
                    break;
                case LineKind::Text:
                    text.append(line);
                    text.push_back('\n');
                    break;
            }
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
    if (!ended) close();
    if (v) v->SetCurrentLine(0);
    return pages;
}

}  // namespace bivio
